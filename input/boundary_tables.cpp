// Boundary conditions and per-kind loadcase tables.
#include "input/boundary_tables.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr char kRoutine[] = "KV12BC";
constexpr double kTwoPi = 6.283185308;

// Loadcase table columns.
constexpr int kSpc = 1;
constexpr int kMpc = 2;
constexpr int kLoad = 3;
constexpr int kTemp = 4;
constexpr int kGrav = 5;
constexpr int kMethod = 6;
constexpr int kCent = 14;
constexpr int kHeat = 16;
constexpr int kDload = 18;
constexpr int kModes = 19;
constexpr int kType = 22;
constexpr int kFrequency = 23;
constexpr int kSdamping = 24;
constexpr int kAset = 38;
constexpr int kKaasens = 41;
constexpr int kMaasens = 42;
constexpr int kMaauser = 43;
constexpr int kSuport = 44;
constexpr int kModtrk = 47;
constexpr int kStatload = 48;
constexpr int kQset = 49;
constexpr int kCreatedKind = 50;
constexpr int kDeform = 55;
constexpr int kEsload = 103;

// An internal inconsistency: the message for program debugging and the stop.
[[noreturn]] void program_error(int n) {
    kv1299(kRoutine, 129238);
    kv0998(" PROGRAM ERROR " + std::to_string(n) + " FROM KV12BC ");
}

// Rows of nw words over a span, addressed from 1; an address outside the
// span is a fault of the caller (the tables are sized from the counts).
template <class T>
struct View {
    std::span<T> t;
    int nw = 1;
    T& operator()(int r, int c) const {
        const std::size_t k = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(nw) +
                              static_cast<std::size_t>(c - 1);
        if (r < 1 || c < 1 || c > nw || k >= t.size()) program_error(4);
        return t[k];
    }
    int rows() const { return nw > 0 ? static_cast<int>(t.size() / static_cast<std::size_t>(nw)) : 0; }
    void clear_row(int r) const {
        for (int c = 1; c <= nw; ++c) (*this)(r, c) = T{};
    }
};
using IView = View<std::int32_t>;
using CView = View<const std::int32_t>;
using DView = View<double>;
using CDView = View<const double>;

// The data of one eigenvalue method (row mr of IEIGR, 0 for none).
struct Method {
    int row = 0;
    int id = 0;      // IEIGR column 1
    int nmodes = 0;  // IEIGR column 2
    int code = 0;    // IEIGR column 4
    std::array<int, 3> ii{};
    double f1 = 0.0, f2 = 0.0;
};

// Subspace size of method SUB for n modes.
int subspace(int n) { return kvc12e(93) + (n > 8 ? n + 8 : 2 * n); }

class ClassTableBuilder {
public:
    ClassTableBuilder(ClassTableInputs& in, ClassTables& out, const LoadcaseCounts& counts, int mode_count,
                      int bailout, int solver, ClassTableResults& res, int& nerr)
        : in_(in), out_(out), counts_(counts), mode_count_(mode_count),
          share_(bailout == 1 || solver == 1), res_(res), nerr_(nerr),
          isub_{in.isub, in.nwsub},
          ieigr_{in.ieigr, 6},
          reigr_{in.reigr, 3},
          iieigr_{in.iieigr, 3},
          idfreq_{in.idfreq, in.nwfreq},
          igfreq_{in.igfreq, 2},
          igrav_{in.igrav, 2},
          icent_{in.icent, 3},
          imigp_{in.imigp, 5},
          ideigr_{in.ideigr, 3},
          bc_{out.ibcdef, out.nwbc},
          hbc_{out.ihbcdf, 4},
          st_{out.istlod, out.nwst},
          dy_{out.idylod, out.nwdy},
          rdy_{out.rdylod, 2},
          pt_{out.ilodpt, 2},
          ht_{out.ihtlod, out.nwht},
          dd_{out.iddlod, out.nwdd},
          dm_{out.idmlod, out.nwdm},
          rd_{out.irdlod, out.nwrd},
          bk_{out.ibklod, out.nwbk},
          rbk_{out.rbklod, 2} {}

    void run() {
        nsub_ = in_.nsub;
        for (int l = 1; l <= nsub_; ++l) pt_.clear_row(l);
        structural_conditions();
        attached_conditions();
        heat_conditions();
        kind_tables();
        static_rows();
        direct_input_loads();
        buckling_rows();
        normal_modes_rows();
        combinations();
        heat_rows();
        reduction_flags();
        direct_frequency_rows();
        modal_frequency_rows();
        res_.nbcdef = nbc_;
        res_.nhbcdf = nhb_;
        res_.nrdlod = nrd_;
        for (int b = 1; b <= nbc_; ++b) {
            res_.max_static_per_bc = std::max(res_.max_static_per_bc, bc_(b, 4));
            res_.max_direct_per_bc = std::max(res_.max_direct_per_bc, bc_(b, 8));
            res_.max_modal_per_bc = std::max(res_.max_modal_per_bc, bc_(b, 10));
        }
        for (int h = 1; h <= nhb_; ++h) res_.max_heat_per_bc = std::max(res_.max_heat_per_bc, hbc_(h, 4));
    }

private:
    int type(int l) const { return isub_(l, kType); }
    bool loadcase_row(int l) const { return l >= 1 && l <= nsub_; }

    // Row of a table whose column 1 equals the selection, searched from the
    // first row; 0 for no selection or none found.
    static int row_of(const CView& t, int n, int sel) {
        if (sel <= 0) return 0;
        for (int r = 1; r <= n; ++r)
            if (t(r, 1) == sel) return r;
        return 0;
    }

    Method method_of(int l) const {
        Method m;
        m.row = row_of(ieigr_, in_.neigr, isub_(l, kMethod));
        if (m.row == 0) return m;
        m.id = ieigr_(m.row, 1);
        m.nmodes = ieigr_(m.row, 2);
        m.code = ieigr_(m.row, 4);
        for (int c = 1; c <= 3; ++c) m.ii[static_cast<std::size_t>(c - 1)] = iieigr_(m.row, c);
        m.f1 = reigr_(m.row, 1);
        m.f2 = reigr_(m.row, 2);
        return m;
    }

    // The EIGR identification of a method for messages.
    int method_id(const Method& m) const {
        if (m.id >= 1 && m.id <= in_.nideigr) return ideigr_(m.id, 2);
        return m.id;
    }

    // A loadcase whose MODES or STATLOAD loadcase cannot give it a boundary
    // condition stays out of the tables; it is counted as an error.
    void unplaced(int l, const char* what) {
        ++nerr_;
        const int out = kvc11i(4);
        kv1299(kRoutine, 129999);
        fprint(out, "(5X,A,I8,A,A,A)", "THE LOADCASE IN ROW", l, " HAS NO VALID ", what,
               " LOADCASE; IT GETS NO BOUNDARY CONDITION.");
        unit_write(out, "");
    }

    // Structural boundary conditions of the static, normal-modes and direct
    // frequency-response loadcases (and of the transient ones, which have no
    // table of their own).
    void structural_conditions() {
        for (int l = 1; l <= nsub_; ++l) {
            const int t = type(l);
            if (t == kHeatTransfer || t == kModalFrequency || t == kBuckling) continue;
            const bool automatic = isub_(l, kSuport) == -1;
            const int spc = isub_(l, kSpc), mpc = isub_(l, kMpc), c43 = isub_(l, kMaauser);
            const int aset = automatic ? 0 : isub_(l, kAset);
            const int marker = automatic ? 6 : 0;
            const int qset = isub_(l, kQset);
            const int count_col = t == kStatic ? 4 : t == kNormalModes ? 6 : t == kDirectFrequency ? 8 : 10;
            int b = 0;
            if (qset == 0) {
                for (int r = 1; r <= nbc_ && b == 0; ++r) {
                    if (bc_(r, 1) != spc || bc_(r, 2) != mpc || bc_(r, 11) != aset ||
                        bc_(r, 17) != marker || bc_(r, 13) != c43)
                        continue;
                    // A QSET row is a boundary condition of its own.
                    if (bc_(r, 16) != 0) continue;
                    if (!share_ && t == kStatic && bc_(r, 6) > 0) continue;
                    if (!share_ && t == kNormalModes && bc_(r, 4) > 0) continue;
                    b = r;
                }
            }
            if (b != 0) {
                bc_(b, count_col) += 1;
            } else {
                if (nbc_ >= out_.bc_capacity) program_error(4);
                b = ++nbc_;
                bc_.clear_row(b);
                bc_(b, 1) = spc;
                bc_(b, 2) = mpc;
                bc_(b, 11) = aset;
                bc_(b, 13) = c43;
                bc_(b, 16) = qset;
                bc_(b, 17) = marker;
                if (t == kStatic || t == kNormalModes || t == kDirectFrequency) bc_(b, count_col) = 1;
                if (aset != 0) bc_(b, 12) = open_reduction(l, b, aset);
            }
            pt_(l, 1) = b;
        }
    }

    // A reduction record for boundary condition b opened by loadcase l.
    int open_reduction(int l, int b, int aset) {
        if (nrd_ >= out_.rd_capacity) {
            ++nerr_;
            const int out = kvc11i(4);
            kv1299(kRoutine, 129999);
            fprint(out, "(5X,A,I8,A)", "THE LOADCASES NEED MORE THAN", out_.rd_capacity,
                   " REDUCTION (ASET) RECORDS.");
            fprint(out, "(5X,A,I8,A)", "THE ASET OF THE LOADCASE IN ROW", l, " IS NOT KEPT.");
            unit_write(out, "");
            return 0;
        }
        const int r = ++nrd_;
        rd_.clear_row(r);
        rd_(r, 1) = aset;
        rd_(r, 2) = b;
        rd_(r, 6) = isub_(l, kModes);
        rd_(r, 9) = isub_(l, kMaauser);
        return r;
    }

    // Modal frequency-response loadcases take the boundary condition of
    // their MODES loadcase, buckling loadcases that of their STATLOAD one.
    void attached_conditions() {
        for (int l = 1; l <= nsub_; ++l) {
            const int t = type(l);
            if (t != kModalFrequency && t != kBuckling) continue;
            const bool modal = t == kModalFrequency;
            const int owner = isub_(l, modal ? kModes : kStatload);
            const int want = modal ? kNormalModes : kStatic;
            if (!loadcase_row(owner) || type(owner) != want || pt_(owner, 1) <= 0) {
                unplaced(l, modal ? "MODES" : "STATLOAD");
                continue;
            }
            const int b = pt_(owner, 1);
            bc_(b, modal ? 10 : 15) += 1;
            pt_(l, 1) = b;
        }
    }

    // Heat boundary conditions: the same SPC and MPC share one.
    void heat_conditions() {
        for (int l = 1; l <= nsub_; ++l) {
            if (type(l) != kHeatTransfer) continue;
            const int spc = isub_(l, kSpc), mpc = isub_(l, kMpc);
            int h = 0;
            for (int r = 1; r <= nhb_ && h == 0; ++r)
                if (hbc_(r, 1) == spc && hbc_(r, 2) == mpc) h = r;
            if (h != 0) {
                hbc_(h, 4) += 1;
            } else {
                if (nhb_ >= counts_.heat) program_error(4);
                h = ++nhb_;
                hbc_.clear_row(h);
                hbc_(h, 1) = spc;
                hbc_(h, 2) = mpc;
                hbc_(h, 4) = 1;
            }
            pt_(l, 1) = h;
        }
    }

    // The next row of a kind table, cleared; more rows than its kind's
    // count is an internal inconsistency.
    static int next_row(const IView& t, int& n, int count) {
        if (n >= count) program_error(4);
        ++n;
        t.clear_row(n);
        return n;
    }

    // Kind tables grouped by boundary condition, loadcase order within.
    void kind_tables() {
        dd_first_.assign(static_cast<std::size_t>(nbc_) + 1, 0);
        dd_count_.assign(static_cast<std::size_t>(nbc_) + 1, 0);
        dm_first_.assign(static_cast<std::size_t>(nbc_) + 1, 0);
        dm_count_.assign(static_cast<std::size_t>(nbc_) + 1, 0);
        for (int b = 1; b <= nbc_; ++b) {
            bc_(b, 3) = nst_ + 1;
            bc_(b, 5) = ndy_ + 1;
            bc_(b, 7) = ndd_ + 1;
            bc_(b, 9) = ndm_ + 1;
            bc_(b, 14) = nbk_ + 1;
            dd_first_[static_cast<std::size_t>(b)] = ndd_ + 1;
            dm_first_[static_cast<std::size_t>(b)] = ndm_ + 1;
            for (int l = 1; l <= nsub_; ++l) {
                const int t = type(l);
                if (t == kHeatTransfer || pt_(l, 1) != b) continue;
                int r = 0;
                switch (t) {
                    case kStatic:
                        r = next_row(st_, nst_, counts_.static_cases);
                        st_(r, 1) = l;
                        st_(r, 5) = b;
                        break;
                    case kNormalModes:
                        r = next_row(dy_, ndy_, counts_.normal_modes);
                        dy_(r, 1) = l;
                        dy_(r, 3) = b;
                        break;
                    case kDirectFrequency:
                        r = next_row(dd_, ndd_, counts_.direct_frequency);
                        dd_(r, 1) = l;
                        dd_(r, 3) = b;
                        dd_count_[static_cast<std::size_t>(b)] += 1;
                        break;
                    case kModalFrequency:
                        r = next_row(dm_, ndm_, counts_.modal_frequency);
                        dm_(r, 1) = l;
                        dm_(r, 4) = b;
                        dm_count_[static_cast<std::size_t>(b)] += 1;
                        break;
                    case kBuckling:
                        r = next_row(bk_, nbk_, counts_.buckling);
                        bk_(r, 1) = l;
                        bk_(r, 3) = b;
                        break;
                    default:
                        break;
                }
            }
        }
    }

    void static_rows() {
        for (int s = 1; s <= nst_; ++s) {
            const int l = st_(s, 1);
            st_(s, 2) = isub_(l, kLoad);
            st_(s, 3) = isub_(l, kTemp);
            st_(s, 4) = row_of(igrav_, in_.ngrav, isub_(l, kGrav));
            st_(s, 6) = row_of(icent_, in_.ncent, isub_(l, kCent));
            st_(s, 7) = isub_(l, kDeform);
            st_(s, 8) = bc_(st_(s, 5), 17);
            st_(s, 9) = isub_(l, kEsload);
            pt_(l, 2) = s;
        }
    }

    // Column 3 of a direct matrix input load counts the static loadcases in
    // loadcase order; it becomes that loadcase's ISTLOD row.
    void direct_input_loads() {
        if (in_.nmigp <= 0) return;
        std::vector<int> statics;
        for (int l = 1; l <= nsub_; ++l)
            if (type(l) == kStatic) statics.push_back(l);
        for (int r = 1; r <= in_.nmigp; ++r) {
            std::int32_t& k = imigp_(r, 3);
            if (k <= 0) continue;
            if (k > counts_.static_cases || k > static_cast<int>(statics.size())) program_error(3);
            k = pt_(statics[static_cast<std::size_t>(k - 1)], 2);
        }
    }

    void buckling_rows() {
        int modes = 0;
        int slot = 3 * counts_.static_cases + 1;
        for (int k = 1; k <= nbk_; ++k) {
            const int l = bk_(k, 1);
            const int statload = isub_(l, kStatload);
            bk_(k, 10) = pt_(statload, 2);
            const Method m = method_of(l);
            bk_(k, 2) = m.row;
            int code = m.code;
            if (code == 5) {
                ++nerr_;
                kv1299(kRoutine, 129418, std::array<int, 1>{method_id(m)});
                code = 3;
            }
            bk_(k, 9) = code;
            const int n = std::max(1, m.nmodes);
            bk_(k, 5) = modes + 1;
            bk_(k, 4) = n;
            modes += n;
            bk_(k, 6) = modes;
            int slots = n;
            if (code == 1) {
                slots = subspace(n);
                res_.max_subspace_buckling = std::max(res_.max_subspace_buckling, slots);
            }
            bk_(k, 7) = slot;
            bk_(k, 8) = slots;
            slot += slots;
            if (code == 3) {
                rbk_(k, 1) = m.f1;
                rbk_(k, 2) = m.f2;
            }
            for (int c = 1; c <= 3; ++c) bk_(k, 10 + c) = m.ii[static_cast<std::size_t>(c - 1)];
            bk_(k, 14) = isub_(l, kModtrk);
            pt_(l, 2) = k;
        }
        res_.total_buckling_modes = modes;
    }

    void normal_modes_rows() {
        int first_mode = 1, slot = 1, total = 0;
        for (int k = 1; k <= ndy_; ++k) {
            const int l = dy_(k, 1);
            const Method m = method_of(l);
            dy_(k, 2) = m.row;
            const int code = isub_(l, kAset) != 0 ? 4 : m.code;
            dy_(k, 10) = isub_(l, kModtrk);
            dy_(k, 16) = isub_(l, kCreatedKind);
            // A created modes loadcase reuses the modes of an earlier one with
            // the same method, boundary condition and mode tracking.
            int j = 0;
            if (dy_(k, 16) != 0)
                for (int r = 1; r < k && j == 0; ++r)
                    if (dy_(r, 2) == m.row && dy_(r, 3) == dy_(k, 3) && dy_(r, 10) == dy_(k, 10)) j = r;
            if (j != 0) {
                for (int c : {4, 5, 8, 11, 12, 13, 15}) dy_(k, c) = 0;
                dy_(k, 6) = -1;
                dy_(k, 9) = -j;
                dy_(k, 7) = dy_(k - 1, 7) + dy_(k - 1, 8);
                dy_(k, 14) = -std::abs(dy_(k - 1, 14));
                rdy_(k, 1) = 0.0;
                rdy_(k, 2) = 0.0;
                pt_(l, 2) = j;
                continue;
            }
            dy_(k, 9) = code;
            dy_(k, 11) = m.ii[0];
            dy_(k, 13) = m.ii[2];
            int n = m.nmodes;
            if ((code == 3 || code == 5) && n <= 0 && m.ii[0] >= 2) {
                // The number of modes stays open until the extraction.
                dy_(k, 6) = -1;
                dy_(k, 4) = std::max(1, mode_count_);
                for (int c : {5, 7, 8, 12}) dy_(k, c) = 0;
                dy_(k, 14) = slot;
                slot += 1;
            } else {
                n = std::max(1, n);
                dy_(k, 4) = n;
                dy_(k, 12) = n;
                dy_(k, 5) = first_mode;
                first_mode += n;
                dy_(k, 6) = first_mode - 1;
                total += n;
                int slots = n;
                if (code == 1) {
                    slots = subspace(n);
                    res_.max_subspace_modes = std::max(res_.max_subspace_modes, slots);
                }
                dy_(k, 7) = slot;
                dy_(k, 8) = slots;
                slot += slots;
                dy_(k, 14) = 1 - slot;
            }
            const double w1 = kTwoPi * m.f1, w2 = kTwoPi * m.f2;
            rdy_(k, 1) = m.f1 < 0.0 ? -(w1 * w1) : w1 * w1;
            rdy_(k, 2) = w2 * w2;
            pt_(l, 2) = k;
        }
        res_.total_modes = total;
    }

    void combinations() {
        const int nc = in_.nsubc;
        if (nc <= 0) return;
        CDView seqi{in_.seqi, nc};
        DView seq{out_.seq, nc};
        for (int s = 1; s <= nst_; ++s) {
            const int l = st_(s, 1);
            for (int c = 1; c <= nc; ++c) seq(s, c) = seqi(l, c);
        }
    }

    void heat_rows() {
        for (int h = 1; h <= nhb_; ++h) {
            hbc_(h, 3) = nht_ + 1;
            for (int l = 1; l <= nsub_; ++l) {
                if (type(l) != kHeatTransfer || pt_(l, 1) != h) continue;
                const int r = next_row(ht_, nht_, counts_.heat);
                ht_(r, 1) = l;
                ht_(r, 3) = h;
            }
        }
        for (int r = 1; r <= nht_; ++r) {
            const int l = ht_(r, 1);
            ht_(r, 2) = isub_(l, kHeat);
            pt_(l, 2) = r;
        }
    }

    void reduction_flags() {
        for (int l = 1; l <= nsub_; ++l) {
            if (type(l) == kHeatTransfer || isub_(l, kAset) <= 0) continue;
            const int b = pt_(l, 1);
            if (b <= 0 || bc_(b, 12) <= 0) continue;
            const int rd = bc_(b, 12);
            if (isub_(l, kKaasens) != 0) rd_(rd, 7) = 1;
            if (isub_(l, kMaasens) != 0) rd_(rd, 8) = 1;
        }
        for (int rd = 1; rd <= nrd_; ++rd) {
            const int m = rd_(rd, 6);
            if (m != 0) rd_(rd, 6) = loadcase_row(m) ? pt_(m, 2) : 0;
        }
    }

    // Number of excitation frequencies of a FREQUENCY selection.
    int frequencies(int sel, int error) const {
        const int p = (sel > 0 && in_.nfqset > 0)
                          ? kv0431(in_.idfreq.data(), in_.nwfreq, in_.nfqset, 1, sel)
                          : 0;
        if (p == 0) program_error(error);
        return igfreq_(p, 2);
    }

    // Puts rows first..first+n-1 in ascending order of less(): each position
    // in turn exchanges with the first smallest row at or after it; the
    // columns cols move and ILODPT column 2 follows the loadcases.
    void selection_sort(const IView& t, int first, int n, std::initializer_list<int> cols,
                        const std::function<bool(int, int)>& less) {
        const int last = first + n - 1;
        for (int p = first; p < last; ++p) {
            int q = p;
            for (int r = p + 1; r <= last; ++r)
                if (less(r, q)) q = r;
            if (q == p) continue;
            for (int c : cols) std::swap(t(p, c), t(q, c));
            pt_(t(p, 1), 2) = p;
            pt_(t(q, 1), 2) = q;
        }
    }

    void direct_frequency_rows() {
        for (int k = 1; k <= ndd_; ++k) {
            const int l = dd_(k, 1);
            dd_(k, 2) = isub_(l, kDload);
            dd_(k, 4) = isub_(l, kFrequency);
            dd_(k, 5) = frequencies(dd_(k, 4), 1);
            pt_(l, 2) = k;
        }
        for (int b = 1; b <= nbc_; ++b) {
            const int n = dd_count_[static_cast<std::size_t>(b)];
            if (n < 2) continue;
            selection_sort(dd_, dd_first_[static_cast<std::size_t>(b)], n, {1, 2, 3, 4, 5},
                           [&](int r, int q) { return dd_(r, 4) < dd_(q, 4); });
        }
        int sum = 0, groups = 0;
        for (int k = 1; k <= ndd_; ++k) {
            dd_(k, 7) = 1 + sum;
            sum += dd_(k, 5);
            if (k == 1 || dd_(k, 3) != dd_(k - 1, 3) || dd_(k, 4) != dd_(k - 1, 4)) groups += dd_(k, 5);
            dd_(k, 6) = groups - dd_(k, 5) + 1;
        }
        res_.direct_positions = sum;
        res_.direct_groups = groups;
    }

    void modal_frequency_rows() {
        for (int k = 1; k <= ndm_; ++k) {
            const int l = dm_(k, 1);
            dm_(k, 2) = isub_(l, kDload);
            dm_(k, 3) = pt_(isub_(l, kModes), 2);
            res_.max_modal_dylod_row = std::max(res_.max_modal_dylod_row, dm_(k, 3));
            dm_(k, 5) = isub_(l, kFrequency);
            dm_(k, 6) = frequencies(dm_(k, 5), 2);
            dm_(k, 8) = isub_(l, kSdamping);
            pt_(l, 2) = k;
        }
        for (int b = 1; b <= nbc_; ++b) {
            const int n = dm_count_[static_cast<std::size_t>(b)];
            if (n < 2) continue;
            selection_sort(dm_, dm_first_[static_cast<std::size_t>(b)], n, {1, 2, 3, 4, 5, 6, 8},
                           [&](int r, int q) {
                               const std::array<int, 3> a{dm_(r, 3), dm_(r, 5), dm_(r, 8)};
                               const std::array<int, 3> c{dm_(q, 3), dm_(q, 5), dm_(q, 8)};
                               return a < c;
                           });
        }
        int sum = 0, undamped = 0, damped = 0;
        for (int k = 1; k <= ndm_; ++k) {
            dm_(k, 9) = 1 + sum;
            sum += dm_(k, 6);
            const bool fresh = k == 1 || dm_(k, 4) != dm_(k - 1, 4) || dm_(k, 3) != dm_(k - 1, 3) ||
                               dm_(k, 5) != dm_(k - 1, 5);
            if (fresh) undamped += dm_(k, 6);
            if (fresh || dm_(k, 8) != dm_(k - 1, 8)) damped += dm_(k, 6);
            dm_(k, 10) = undamped - dm_(k, 6) + 1;
            dm_(k, 7) = damped - dm_(k, 6) + 1;
        }
        res_.modal_positions = sum;
        res_.modal_groups_undamped = undamped;
        res_.modal_groups_damped = damped;
    }

    ClassTableInputs& in_;
    ClassTables& out_;
    const LoadcaseCounts& counts_;
    int mode_count_;
    bool share_;
    ClassTableResults& res_;
    int& nerr_;
    IView isub_;
    CView ieigr_;
    CDView reigr_;
    CView iieigr_;
    CView idfreq_;
    CView igfreq_;
    CView igrav_;
    CView icent_;
    IView imigp_;
    CView ideigr_;
    IView bc_, hbc_, st_, dy_;
    DView rdy_;
    IView pt_, ht_, dd_, dm_, rd_, bk_;
    DView rbk_;
    int nsub_ = 0;
    int nbc_ = 0, nhb_ = 0, nrd_ = 0;
    int nst_ = 0, ndy_ = 0, ndd_ = 0, ndm_ = 0, nbk_ = 0, nht_ = 0;
    std::vector<int> dd_first_, dd_count_, dm_first_, dm_count_;
};

}  // namespace

void kv12bc(ClassTableInputs& in, ClassTables& out, const LoadcaseCounts& counts, int mode_count,
            int bailout, int solver, ClassTableResults& res, int& nerr) {
    nerr = 0;
    res = ClassTableResults{};
    ClassTableBuilder builder(in, out, counts, mode_count, bailout, solver, res, nerr);
    builder.run();
}

}  // namespace kelvora
