// LOAD combination sets: the directory of the sets that dynamic loads name
// (kv12a4), the checks and row counts before the expansion (kv12l1, kv12l2)
// and the expansion of the combinations into the static load tables
// (kv12ll).
#include "input/load_combinations.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "input/spc_sets.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "util/fortran_format.hpp"
#include "util/tables.hpp"
#include "util/transforms.hpp"

namespace kelvora {

namespace {

constexpr std::array<StaticLoadLayout, kStaticLoadKinds> kLayouts = {{
    {"IFORC", "RFORC", 3, 4, 25, 1, " NFORC  ", " KFORC  "},
    {"IFORC1", "RFORC1", 4, 1, 26, 1, " NFORC1 ", " KFORC1 "},
    {"IMOMT", "RMOMT", 3, 4, 27, 1, " NMOMT  ", " KMOMT  "},
    {"IMOMT1", "RMOMT1", 4, 1, 28, 1, " NMOMT1 ", " KMOMT1 "},
    {"IPLOD1", "PLOAD1", 4, 4, 30, 2, " NPLOD1 ", " KPLOD1 "},
    {"IPLOD2", "PLOAD2", 3, 1, 32, 1, " NPLOD2 ", " KPLOD2 "},
    {"IPLOD4", "PLOAD4", 6, 4, 33, 1, " NPLOD4 ", " KPLOD4 "},
    {"IPLODX", "PLOADX", 5, 3, 315, 2, " NPLODX ", " KPLOTX "},
    {"IPLOD5", "PLOAD5", 4, 4, 34, 1, " NPLOD5 ", " KPLOD5 "},
    {"IPLODA", "PLOADA", 3, 5, 31, 2, " NPLODA ", " KPLODA "},
}};
constexpr StaticLoadLayout kGravLayout = {"IGRAV", "GRAV", 2, 4, 29, 0, " NGRAV  ", " KGRAV  "};
constexpr std::string_view kLepNLabel = " NBGRAV ";
constexpr std::string_view kLepKLabel = " KBGRAV ";
constexpr std::string_view kPrsdNLabel = " NPRSDS ";
constexpr std::string_view kPrsdKLabel = " KPRSDS ";

constexpr int kLoadEntryCode = 340;  // LOAD
constexpr int kFailureLimit = 100;   // 129481 reports per load table
constexpr int kGravityMarker = 2;    // IDPRSD: a combination with gravity members
constexpr int kPressureMarker = 1;   // IDPRSD: a member set that carries pressures

std::size_t at(int nw, int r, int c) {
    return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(nw) +
           static_cast<std::size_t>(c - 1);
}

// Rows that the array holds.
int capacity(std::span<const std::int32_t> t, int nw) {
    return nw > 0 ? static_cast<int>(t.size() / static_cast<std::size_t>(nw)) : 0;
}
int capacity(const LoadRows& r) { return capacity(r.t, r.nw); }
int rows_held(const LoadRows& r) { return std::clamp(r.n, 0, capacity(r)); }

// Rows of a pair that both arrays hold.
int capacity(const LoadTablePair& p, const StaticLoadLayout& lay) {
    const int ni = capacity(p.ids, lay.int_width);
    const int nr = static_cast<int>(p.vals.size() / static_cast<std::size_t>(lay.real_width));
    return std::min(ni, nr);
}

// Row of the set id key in a three-word list (ascending on word 2), 0 when
// absent.
int find_set(const LoadRows& list, int key) {
    const int n = rows_held(list);
    return n > 0 ? kv0431(list.t.data(), list.nw, n, 2, key) : 0;
}
// The same among the first n rows only.
int find_set(const LoadRows& list, int n, int key) {
    n = std::clamp(n, 0, capacity(list));
    return n > 0 ? kv0431(list.t.data(), list.nw, n, 2, key) : 0;
}

// A set is selected when a loadcase's word 3 or a dynamic load names it.
bool selected(std::span<const std::int32_t> isub, int lsub, int nsub, const LoadRows& idelod,
              int s) {
    const int n = lsub >= 3 ? std::min<int>(nsub, capacity(isub, lsub)) : 0;
    if (n > 0 && kv04si(isub.data(), lsub, n, 3, s) != 0) return true;
    return find_set(idelod, s) != 0;
}

// The member positions of LOAD entry e, or an empty range (first 0, last
// below first, or outside ISLOAD).
struct Members {
    int first = 0;
    int last = -1;
};
Members members_of(const LoadCombinationTables& c, int e) {
    const int first = c.iload[at(4, e, 3)];
    const int last = c.iload[at(4, e, 4)];
    if (first <= 0 || last < first) return {};
    const int held = static_cast<int>(std::min(c.isload.size(), c.rsload.size()));
    return {first, std::min(last, held)};
}
int loads_held(const LoadCombinationTables& c) {
    const int n = std::min<int>(c.nload, capacity(c.iload, 4));
    return std::clamp(n, 0, static_cast<int>(c.rload.size()));
}

// The four list-directed lines of a set missing from its directory.
void missing_set_lines(std::string_view kind_line, int id) {
    const int out = kvc11i(4);
    unit_write(out, " " + std::string(" ERROR FROM KV12A4"));
    unit_write(out, " " + std::string(" ERROR FOR PROGRAM DEBUGGING"));
    unit_write(out, " " + std::string(kind_line));
    unit_write(out, " " + std::string(" TABLE. SET NUMBER IS") + edit_i(id, 12));
}

// The block of a produced count that differs from the predicted one: the
// 129999 header of KV12LL, the counter line and the prediction.
void counter_mismatch(std::string_view nlabel, int produced, std::string_view klabel,
                      int predicted, int& nerr) {
    check_expansion_count(kvc11i(4), "KV12LL", nlabel, produced, klabel, predicted, nerr);
}

// Numbers LEP$ word 1 in row order and sorts it on the GRAV set id.
void number_and_sort_lep(LoadRows& lep) {
    const int n = rows_held(lep);
    if (n <= 0) return;
    kv0432(lep.t.data(), lep.nw, n, 1, 1);
    kv0433(lep.t.data(), lep.nw, n, 2);
}

// ---- Coordinate systems for the gravity sums ----------------------------

// A frame in the RCOTRM layout (axes x, y, z in basic, then the origin),
// with its type code (1..6; 2 for the basic system).
struct SystemFrame {
    int type = 2;
    std::array<double, 12> rows{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
};

enum class FrameStatus { Ok, Undefined, Unbuildable };

// Builds the frames of coordinate systems named by their external ids from
// the tables the readers filled, following reference systems and the
// location systems of defining grids. A chain deeper than the number of
// systems is a cycle.
class FrameBuilder {
public:
    explicit FrameBuilder(const CoordinateSystemTables& c) : c_(c) {
        for (int k = 0; k < 6; ++k) nsys_ += std::max(0, c_.nidc[k]);
    }

    FrameStatus frame(int cid, SystemFrame& f) const { return build(cid, 0, f); }

private:
    FrameStatus build(int cid, int depth, SystemFrame& f) const {
        f = SystemFrame{};
        if (cid == 0) return FrameStatus::Ok;
        int kind = -1, row = 0;
        for (int k = 0; k < 6 && kind < 0; ++k) {
            const int n = std::min(c_.nidc[k], capacity(c_.idc[k], 3));
            for (int r = 1; r <= n; ++r) {
                if (c_.idc[k][at(3, r, 3)] != cid) continue;
                kind = k;
                row = r;
                break;
            }
        }
        if (kind < 0) return FrameStatus::Undefined;
        if (depth > nsys_) return FrameStatus::Unbuildable;
        std::array<double, 9> abc{};
        if (kind < 3) {
            const auto& g = c_.icrd1[kind];
            if (capacity(g, 3) < row) return FrameStatus::Unbuildable;
            for (int p = 0; p < 3; ++p) {
                if (!grid_position(g[at(3, row, p + 1)], depth,
                                   std::span<double>(abc).subspan(3 * p, 3)))
                    return FrameStatus::Unbuildable;
            }
        } else {
            const int k2 = kind - 3;
            if (capacity(c_.icrd2[k2], 1) < row || c_.rcrd2[k2].size() < 9u * row)
                return FrameStatus::Unbuildable;
            const int rid = c_.icrd2[k2][at(1, row, 1)];
            std::copy_n(c_.rcrd2[k2].begin() + 9 * (row - 1), 9, abc.begin());
            if (rid != 0) {
                SystemFrame ref;
                if (build(rid, depth + 1, ref) != FrameStatus::Ok) return FrameStatus::Unbuildable;
                for (int p = 0; p < 3; ++p) to_basic(ref, std::span<double>(abc).subspan(3 * p, 3));
            }
        }
        if (!three_point_frame(abc, f)) return FrameStatus::Unbuildable;
        f.type = kind + 1;
        return FrameStatus::Ok;
    }

    // The basic position of GRID gid, or false.
    bool grid_position(int gid, int depth, std::span<double> x) const {
        const int n = std::min({c_.ngrid, capacity(c_.id3grd, 2), capacity(c_.igcord, 2),
                                static_cast<int>(c_.xyzi.size() / 3)});
        const int r = n > 0 ? kv04si(c_.id3grd.data(), 2, n, 2, gid) : 0;
        if (r == 0) return false;
        std::copy_n(c_.xyzi.begin() + 3 * (r - 1), 3, x.begin());
        const int cp = c_.igcord[at(2, r, 1)];
        if (cp == 0) return true;
        SystemFrame loc;
        if (build(cp, depth + 1, loc) != FrameStatus::Ok) return false;
        to_basic(loc, x);
        return true;
    }

    // A point given in the frame's system (rectangular, cylindrical or
    // spherical coordinates) as a basic point, in place.
    static void to_basic(const SystemFrame& f, std::span<double> p) {
        const std::array<int, 4> idcord{1, f.type, 1, 0};
        kv0451(1, idcord, f.rows, p, p);
    }

    // The frame of three basic points: A the origin, B on the z axis, C in
    // the x-z plane. False for coincident or collinear points.
    static bool three_point_frame(const std::array<double, 9>& abc, SystemFrame& f) {
        const std::span<const double> a(abc.data(), 3), b(abc.data() + 3, 3), c(abc.data() + 6, 3);
        std::array<double, 3> z{}, xp{}, y{}, x{};
        double d = 0.0, len = 0.0;
        int status = 0;
        kv0471(z, a, b, d, status);
        if (status != 0) return false;
        kv0471(xp, a, c, d, status);
        if (status != 0) return false;
        kv0472(z, xp, y, len, status);
        if (status != 0) return false;
        kv0472(y, z, x, len, status);
        if (status != 0) return false;
        std::copy(x.begin(), x.end(), f.rows.begin());
        std::copy(y.begin(), y.end(), f.rows.begin() + 3);
        std::copy(z.begin(), z.end(), f.rows.begin() + 6);
        std::copy(a.begin(), a.end(), f.rows.begin() + 9);
        return true;
    }

    const CoordinateSystemTables& c_;
    int nsys_ = 0;
};

// The gravity vector v, given along the axes of system cid, in basic
// components. The stored axes are used whatever the kind of the system, as
// the gravity loads of preprocessing use them. On failure the reason is
// reported under KV12LL, one error is counted and false returned.
bool gravity_to_basic(const FrameBuilder& frames, int cid, int gset, int lset,
                      std::array<double, 3>& v, int& nerr) {
    if (cid == 0) return true;
    SystemFrame f;
    const FrameStatus st = frames.frame(cid, f);
    if (st == FrameStatus::Ok) {
        kv0412(std::span<const double>(f.rows.data(), 9), v, v, 1, 3);
        return true;
    }
    ++nerr;
    kv1299("KV12LL", 129999);
    const int out = kvc11i(4);
    if (st == FrameStatus::Undefined) {
        fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", "COORDINATE", " #", cid,
               " REFERENCED IN ", "GRAV", " #", gset);
    } else {
        fprint(out, "(5X,A,I8,A,I8,A)", "COORDINATE #", cid, " OF GRAV #", gset,
               " CANNOT BE EVALUATED.");
    }
    fprint(out, "(5X,A,I8,A)", "THE GRAV IS NOT ADDED TO LOAD #", lset, ".");
    unit_write(out, "");
    return false;
}

}  // namespace

const StaticLoadLayout& static_load_layout(StaticLoad kind) {
    return kLayouts[static_cast<std::size_t>(kind)];
}
const StaticLoadLayout& grav_layout() { return kGravLayout; }

// ---- kv12a4 ------------------------------------------------------------------

void kv12a4(const LoadRows& idload, const LoadRows& idelod, const LoadRows& idgrav,
            const LoadRows& idegrv, const LoadRows& idtemp, const LoadRows& idetem,
            LoadRows& idprsd, int igmeth) {
    const int room = capacity(idprsd);
    const int nw = idprsd.nw;
    // One block: copy the ids of the list, resolve them when a directory is
    // given, then sort the block on the id.
    auto block = [&](int start, const LoadRows& list, const LoadRows* dir,
                     std::string_view kind_line) {
        const int n = std::min(rows_held(list), room - start);
        for (int i = 1; i <= n; ++i) {
            const int r = start + i;
            const int id = list.t[at(list.nw, i, 2)];
            idprsd.t[at(nw, r, 2)] = id;
            if (dir == nullptr) continue;
            const int p = find_set(*dir, id);
            if (p > 0)
                idprsd.t[at(nw, r, 1)] = dir->t[at(dir->nw, p, 1)];
            else
                missing_set_lines(kind_line, id);
        }
        if (n > 1) kv0433(idprsd.t.data() + static_cast<std::size_t>(start) * nw, nw, n, 2);
        return std::max(n, 0);
    };
    int start = block(0, idelod, &idload, " A LOAD SET NUMBER IS NOT IN THE IDLOAD");
    if (rows_held(idegrv) > 0)
        start += block(start, idegrv, igmeth == 1 ? &idgrav : nullptr,
                       " A GRAV SET NUMBER IS NOT IN THE IDGRAV");
    if (rows_held(idetem) > 0)
        start += block(start, idetem, &idtemp, " A TEMP SET NUMBER IS NOT IN THE IDTEMP");
    idprsd.n = std::max(idprsd.n, start);
}

// ---- kv12l1 ------------------------------------------------------------------

void kv12l1(std::span<const std::int32_t> isub, int lsub, int nsub, LoadExpansionTables& loads,
            const LoadRows& idload, const LoadRows& idelod, LoadCombinationTables& comb,
            LoadRows& idprsd, int loadck, int igmeth, int& nextra, int& nerr) {
    nerr = 0;
    nextra = 0;
    number_and_sort_lep(loads.lep);
    // GRAV sets are load sets only in gravity mode 0.
    const int nlep = igmeth == 0 ? rows_held(loads.lep) : 0;
    const int nload = loads_held(comb);
    const int nfirst = std::min(rows_held(idelod), rows_held(idprsd));

    // A member that names another LOAD combination would contribute
    // nothing: the combinations are not expanded again.
    for (int e = 1; e <= nload; ++e) {
        const Members m = members_of(comb, e);
        for (int p = m.first; p <= m.last; ++p) {
            const int member = comb.isload[static_cast<std::size_t>(p - 1)];
            if (kv04si(comb.iload.data(), 4, nload, 2, member) == 0) continue;
            const std::array<int, 2> iarg{kLoadEntryCode, member};
            kv1299("KV12L1", 129296, iarg);
            ++nerr;
        }
    }

    for (int k = 0; k < kStaticLoadKinds; ++k) {
        const StaticLoadLayout& lay = kLayouts[static_cast<std::size_t>(k)];
        LoadTablePair& tab = loads.kind[static_cast<std::size_t>(k)];
        const bool pressure = k >= static_cast<int>(StaticLoad::Pload1);
        const int nrow = std::clamp(tab.n, 0, capacity(tab.ids, lay.int_width));
        int failures = 0;
        int running = tab.k;
        bool stopped = false;
        for (int r = 1; r <= nrow && !stopped; ++r) {
            const int s = tab.ids[at(lay.int_width, r, 1)];
            if (nlep > 0 && find_set(loads.lep, s) != 0) {
                const std::array<int, 1> iarg{s};
                kv1299("KV12L1", 129481, iarg);
                if (++failures >= kFailureLimit) {
                    stopped = true;
                    continue;
                }
            }
            if (find_set(idload, s) == 0) continue;
            const bool sel = selected(isub, lsub, nsub, idelod, s);
            bool first_taken = sel;  // an unselected set's first match takes the row over
            for (int e = 1; e <= nload; ++e) {
                if (loadck == 0 && comb.iload[at(4, e, 2)] == s) {
                    const std::array<int, 3> iarg{lay.entry_code, 2, s};
                    kv1299("KV12L1", 129266, iarg);
                    ++nerr;
                }
                const Members m = members_of(comb, e);
                for (int p = m.first; p <= m.last; ++p) {
                    if (comb.isload[static_cast<std::size_t>(p - 1)] != s) continue;
                    if (first_taken)
                        ++running;
                    else
                        first_taken = true;
                    if (!pressure) continue;
                    const int q = find_set(idprsd, nfirst, s);
                    if (q > 0 && idprsd.t[at(idprsd.nw, q, 3)] == 0)
                        idprsd.t[at(idprsd.nw, q, 3)] = kPressureMarker;
                }
            }
        }
        if (!stopped) tab.k = running;
        nerr += failures;
    }

    // Gravity members: each combination with at least one gets one GRAV row
    // and one LEP$ row of its own.
    const int ngrav = std::clamp(loads.grav.n, 0, capacity(loads.grav.ids, kGravLayout.int_width));
    if (igmeth != 0 || ngrav <= 0) return;
    int count = 0;
    for (int r = 1; r <= ngrav; ++r) {
        const int g = loads.grav.ids[at(kGravLayout.int_width, r, 1)];
        if (find_set(idload, g) == 0) continue;
        for (int e = 1; e <= nload; ++e) {
            std::int32_t& lid = comb.iload[at(4, e, 2)];
            if (std::abs(lid) == g) {
                const std::array<int, 1> iarg{g};
                kv1299("KV12L1", 129478, iarg);
                ++nerr;
            }
            if (lid < 0) continue;  // counted already
            const Members m = members_of(comb, e);
            for (int p = m.first; p <= m.last; ++p) {
                if (comb.isload[static_cast<std::size_t>(p - 1)] != g) continue;
                ++count;
                const int q = find_set(idprsd, nfirst, lid);
                if (q > 0) {
                    std::int32_t& marker = idprsd.t[at(idprsd.nw, q, 3)];
                    if (marker == 0 || marker == kGravityMarker)
                        marker = kGravityMarker;
                    else
                        ++nextra;
                }
                lid = -lid;
                break;
            }
        }
    }
    loads.grav.k += count;
    loads.lep_k += count;
    for (int e = 1; e <= nload; ++e) {
        std::int32_t& lid = comb.iload[at(4, e, 2)];
        lid = std::abs(lid);
    }
}

// ---- kv12l2 ------------------------------------------------------------------

void kv12l2(LoadExpansionTables& loads, int igmeth, int& nerr) {
    nerr = 0;
    if (igmeth != 0) return;
    number_and_sort_lep(loads.lep);
    if (rows_held(loads.lep) <= 0) return;
    for (int k = 0; k < kStaticLoadKinds; ++k) {
        const StaticLoadLayout& lay = kLayouts[static_cast<std::size_t>(k)];
        const LoadTablePair& tab = loads.kind[static_cast<std::size_t>(k)];
        const int nrow = std::clamp(tab.n, 0, capacity(tab.ids, lay.int_width));
        int reports = 0;
        for (int r = 1; r <= nrow && reports < kFailureLimit; ++r) {
            const int s = tab.ids[at(lay.int_width, r, 1)];
            if (find_set(loads.lep, s) == 0) continue;
            const std::array<int, 1> iarg{s};
            kv1299("KV12L2", 129481, iarg);
            ++reports;
        }
        nerr += reports;
    }
}

// ---- kv12ll ------------------------------------------------------------------

namespace {

// Expands one simple load table. Returns nothing; sets the N counter,
// raises the element-reference count of PLOAD2/PLOAD5 and reports a count
// that differs from the prediction.
void expand_table(std::span<const std::int32_t> isub, int lsub, int nsub,
                  const StaticLoadLayout& lay, LoadTablePair& tab, int* refs,
                  const LoadCombinationTables& comb, const LoadRows& idload,
                  const LoadRows& idelod, int& nerr) {
    const int iw = lay.int_width;
    const int rw = lay.real_width;
    const int room = capacity(tab, lay);
    const int n0 = std::clamp(tab.n, 0, room);
    if (n0 <= 0) return;
    const int nload = loads_held(comb);
    int produced = n0;  // rows the expansion makes, refused ones included
    std::array<double, 5> v{};

    // Appends a copy of row r under set l with the scaled values of v.
    auto append = [&](int r, int l, double factor) {
        ++produced;
        if (produced > room) return;
        const int a = produced;
        std::copy_n(tab.ids.begin() + static_cast<std::ptrdiff_t>(at(iw, r, 1)), iw,
                    tab.ids.begin() + static_cast<std::ptrdiff_t>(at(iw, a, 1)));
        tab.ids[at(iw, a, 1)] = l;
        for (int c = 1; c <= rw; ++c)
            tab.vals[at(rw, a, c)] = c <= lay.scaled ? v[c - 1] * factor : v[c - 1];
        if (refs != nullptr) *refs += std::max(0, tab.ids[at(iw, a, 3)] - tab.ids[at(iw, a, 2)] + 1);
    };

    for (int r = 1; r <= n0; ++r) {
        const int s = tab.ids[at(iw, r, 1)];
        if (find_set(idload, s) == 0) continue;
        const bool sel = selected(isub, lsub, nsub, idelod, s);
        for (int c = 1; c <= rw; ++c) v[c - 1] = tab.vals[at(rw, r, c)];
        bool taken = sel;
        for (int e = 1; e <= nload; ++e) {
            const Members m = members_of(comb, e);
            if (m.last < m.first) continue;
            const int l = comb.iload[at(4, e, 2)];
            const double overall = comb.rload[static_cast<std::size_t>(e - 1)];
            for (int p = m.first; p <= m.last; ++p) {
                if (comb.isload[static_cast<std::size_t>(p - 1)] != s) continue;
                const double factor = overall * comb.rsload[static_cast<std::size_t>(p - 1)];
                if (taken) {
                    append(r, l, factor);
                    continue;
                }
                taken = true;
                tab.ids[at(iw, r, 1)] = l;
                for (int c = 1; c <= lay.scaled; ++c) tab.vals[at(rw, r, c)] = v[c - 1] * factor;
            }
        }
    }
    tab.n = std::min(produced, room);
    if (produced != tab.k) counter_mismatch(lay.n_label, produced, lay.k_label, tab.k, nerr);
}

// The gravity part of the expansion (gravity mode 0).
void expand_gravity(LoadExpansionTables& loads, const LoadCombinationTables& comb,
                    const LoadRows& idload, const LoadRows& idelod, LoadRows& idprsd,
                    const CoordinateSystemTables& coords, int& nerr) {
    LoadTablePair& gt = loads.grav;
    const int iw = kGravLayout.int_width;
    const int rw = kGravLayout.real_width;
    const int room = capacity(gt, kGravLayout);
    const int n0 = std::clamp(gt.n, 0, room);
    if (n0 <= 0) return;
    LoadRows& lep = loads.lep;
    const int lep_room = capacity(lep);
    const int lep0 = rows_held(lep);
    const int prsd_room = capacity(idprsd);
    const int nfirst = std::min(rows_held(idelod), rows_held(idprsd));
    const int nload = loads_held(comb);
    const FrameBuilder frames(coords);
    int produced = n0;
    int lep_produced = lep0;
    int prsd_wanted = rows_held(idprsd);

    for (int r = 1; r <= n0; ++r) {
        const int g = gt.ids[at(iw, r, 1)];
        if (find_set(idload, g) == 0) continue;
        const int cid = gt.ids[at(iw, r, 2)];
        std::array<double, 3> vec{};
        for (int c = 0; c < 3; ++c) vec[c] = gt.vals[at(rw, r, 1)] * gt.vals[at(rw, r, c + 2)];
        for (int e = 1; e <= nload; ++e) {
            const Members m = members_of(comb, e);
            if (m.last < m.first) continue;
            const int l = comb.iload[at(4, e, 2)];
            const double overall = comb.rload[static_cast<std::size_t>(e - 1)];
            for (int p = m.first; p <= m.last; ++p) {
                if (comb.isload[static_cast<std::size_t>(p - 1)] != g) continue;
                const double factor = overall * comb.rsload[static_cast<std::size_t>(p - 1)];
                std::array<double, 3> add{vec[0] * factor, vec[1] * factor, vec[2] * factor};
                // The combination's own row, appended earlier in this step.
                int own = 0;
                for (int a = n0 + 1; a <= std::min(produced, room) && own == 0; ++a)
                    if (gt.ids[at(iw, a, 1)] == l) own = a;
                if (own > 0) {
                    // Members in different systems are summed in basic.
                    std::int32_t& rcid = gt.ids[at(iw, own, 2)];
                    if (rcid != cid) {
                        std::array<double, 3> sum{gt.vals[at(rw, own, 2)], gt.vals[at(rw, own, 3)],
                                                  gt.vals[at(rw, own, 4)]};
                        if (rcid != 0) {
                            if (!gravity_to_basic(frames, rcid, l, l, sum, nerr)) continue;
                            rcid = 0;
                            for (int c = 0; c < 3; ++c) gt.vals[at(rw, own, c + 2)] = sum[c];
                        }
                        if (!gravity_to_basic(frames, cid, g, l, add, nerr)) continue;
                    }
                    for (int c = 0; c < 3; ++c) gt.vals[at(rw, own, c + 2)] += add[c];
                    continue;
                }
                const int q = find_set(idprsd, nfirst, l);
                if (q > 0) {
                    const int marker = idprsd.t[at(idprsd.nw, q, 3)];
                    if (marker != 0 && marker != kGravityMarker) {
                        ++prsd_wanted;
                        if (prsd_wanted <= prsd_room) {
                            idprsd.t[at(idprsd.nw, prsd_wanted, 2)] = l;
                            idprsd.t[at(idprsd.nw, prsd_wanted, 3)] = kGravityMarker;
                            idprsd.n = prsd_wanted;
                        }
                    }
                }
                ++produced;
                if (produced <= room) {
                    gt.ids[at(iw, produced, 1)] = l;
                    gt.ids[at(iw, produced, 2)] = cid;
                    gt.vals[at(rw, produced, 1)] = 1.0;
                    for (int c = 0; c < 3; ++c) gt.vals[at(rw, produced, c + 2)] = add[c];
                }
                ++lep_produced;
                if (lep_produced <= lep_room) {
                    lep.t[at(lep.nw, lep_produced, 1)] = lep_produced;
                    lep.t[at(lep.nw, lep_produced, 2)] = l;
                    lep.t[at(lep.nw, lep_produced, 3)] = 1;
                }
            }
        }
    }
    lep.n = std::min(lep_produced, lep_room);
    gt.n = std::min(produced, room);
    if (lep_produced != loads.lep_k)
        counter_mismatch(kLepNLabel, lep_produced, kLepKLabel, loads.lep_k, nerr);
    if (produced != gt.k) counter_mismatch(kGravLayout.n_label, produced, kGravLayout.k_label, gt.k, nerr);
    if (prsd_wanted > prsd_room) counter_mismatch(kPrsdNLabel, prsd_wanted, kPrsdKLabel, prsd_room, nerr);
}

}  // namespace

void kv12ll(std::span<const std::int32_t> isub, int lsub, int nsub, LoadExpansionTables& loads,
            const LoadCombinationTables& comb, const LoadRows& idload, const LoadRows& idelod,
            LoadRows& idprsd, const CoordinateSystemTables& coords, int igmeth, int& nerr) {
    nerr = 0;
    for (int k = 0; k < kStaticLoadKinds; ++k) {
        int* refs = nullptr;
        if (k == static_cast<int>(StaticLoad::Pload2)) refs = &loads.pld2g_refs;
        if (k == static_cast<int>(StaticLoad::Pload5)) refs = &loads.pld5g_refs;
        expand_table(isub, lsub, nsub, kLayouts[static_cast<std::size_t>(k)],
                     loads.kind[static_cast<std::size_t>(k)], refs, comb, idload, idelod, nerr);
    }
    if (igmeth == 0) expand_gravity(loads, comb, idload, idelod, idprsd, coords, nerr);
}

}  // namespace kelvora
