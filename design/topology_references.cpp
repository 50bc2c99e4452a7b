// kv12nt, the topology design cross-reference, and kv12t7.
#include "design/topology_references.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "design/reference_resolvers.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12NT";

// Row widths of the tables.
constexpr int kIdpropWidth = 4;
constexpr int kIdgridWidth = 2;
constexpr int kDirWidth = 2;     // IDDMT, IDTRS1, IDSUB, IDSUBC, ILODPT, ITCONS, ITBND
constexpr int kIdmtWidth = 15;
constexpr int kItres1Width = 7;
constexpr int kIindexWidth = 4;
constexpr int kIdtsymWidth = 4;
constexpr int kItobjWords = 5;
constexpr int kAnalysisTypeWord = 22;  // of an ISUB record

// Response type codes of ITRES1 word 1.
constexpr int kMass = 1;
constexpr int kDisp = 3;  // DISP and RELDISP
constexpr int kRelativeOffset = 100;  // added to word 4 of a RELDISP
constexpr int kThru = -1;

bool grid_list_type(int t) { return (t >= 11 && t <= 13) || (t >= 18 && t <= 20); }
bool random_type(int t) { return t >= 30 && t <= 35; }

// Word (row, col) of a table whose rows the caller has bounded.
template <class T>
T& at(std::span<T> t, int nw, int row, int col) {
    return t[table_index(nw, row, col)];
}

// Word (row, col) of a table, 0 outside it.
std::int32_t word_or_zero(std::span<const std::int32_t> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return 0;
    const std::size_t k = table_index(nw, row, col);
    return k < t.size() ? t[k] : 0;
}

// First row of a table (nrow rows) whose word col equals key; 0 if none.
int first_row(std::span<const std::int32_t> t, int nw, int nrow, int col, int key) {
    for (int r = 1; r <= nrow; ++r)
        if (at(t, nw, r, col) == key) return r;
    return 0;
}

void message(std::string_view routine, int code, int a1 = 0, int a2 = 0) {
    const std::array<int, 2> iarg{a1, a2};
    kv1299(routine, code, iarg);
}

void sort_rows(std::span<std::int32_t> t, int nw, int nrow, int keycol) {
    if (nrow > 0) kv0433(t.data(), nw, nrow, keycol);
}

// The response of a TOBJ or TINDEX: the internal number of the first
// TRESP1 whose id is `id`, or 0 after the undefined-response report.
int objective_response(std::span<const std::int32_t> idtrs1, int nres, int id,
                       std::string_view entry, int& nerr) {
    if (const int r = first_row(idtrs1, kDirWidth, nres, 2, id); r > 0)
        return at(idtrs1, kDirWidth, r, 1);
    if (id == 0) return 0;
    kv1299(kRoutine, 129999);
    fprint(kvc11i(4), "(5X,A,I8,A)", "UNDEFINED RESPONSE #", id, " REFERENCED IN " + std::string(entry));
    ++nerr;
    return 0;
}

// Steps on the TRESP1 lists: the list faults and the ids of the lists that
// the topology phase reads as internal numbers.
void response_lists(const TopologyReferenceTables& t, const TopologyReferenceCounts& n, int nres,
                    int nprop, int& nerr) {
    const int nitems = rows_held(t.itrs1a.size(), 1, n.ntrs1a);
    const int npts = rows_held(t.idgrid.size(), kIdgridWidth, n.npts);
    const auto item = [&](int p) { return word_or_zero(t.itrs1a, 1, p, 1); };
    for (int i = 1; i <= nres; ++i) {
        const int type = at(t.itres1, kItres1Width, i, 1);
        const int kind = at(t.itres1, kItres1Width, i, 2);
        const int p = at(t.itres1, kItres1Width, i, 5);
        const int q = at(t.itres1, kItres1Width, i, 6);
        const int rid = at(t.idtrs1, kDirWidth, i, 2);
        if (type == kMass && p == 0 && kind == 1) {
            message(kRoutine, 129581, rid);
            ++nerr;
        }
        if (type == kDisp || grid_list_type(type)) {
            if (p == 0 && q == 0) {
                message(kRoutine, 129581, rid);
                ++nerr;
            } else {
                if (type == kDisp && at(t.itres1, kItres1Width, i, 4) > kRelativeOffset) {
                    if (q - p != 1) {
                        message(kRoutine, 129582, rid);
                        ++nerr;
                    } else if (item(p) == item(q)) {
                        message(kRoutine, 129585, rid);
                        ++nerr;
                    }
                }
                if (item(q) == kThru) {
                    message(kRoutine, 129583, rid);
                    ++nerr;
                }
            }
        }
        if (p == 0) continue;
        const bool property_list = type == kMass && kind == 1;
        const bool grid_list = grid_list_type(type) || random_type(type);
        if (!property_list && !grid_list) continue;
        for (int pos = std::max(p, 1); pos <= std::min(q, nitems); ++pos) {
            if (property_list)
                kv12n8("PROPERTY", t.idprop, kIdpropWidth, nprop, 1, 2, "TRESP1", t.itrs1a, pos, nerr);
            else
                kv12n8("GRID OR SPOINT", t.idgrid, kIdgridWidth, npts, 1, 2, "TRESP1", t.itrs1a, pos,
                       nerr);
        }
    }
}

// Step on the TCONS bound rows: every loadcase id becomes its internal
// loadcase number.
void bound_loadcases(const TopologyReferenceTables& t, const TopologyReferenceCounts& n, int nsub,
                     int nsubc, int nbnd, int ncons, int& nerr) {
    const int nboun = rows_held(t.itboun.size(), 1, n.ntboun);
    const int out = kvc11i(4);
    const int last = std::min(n.ntcons, nbnd);
    for (int j = 1; j <= last; ++j) {
        const int a = at(t.itbnd, kDirWidth, j, 1);
        const int b = at(t.itbnd, kDirWidth, j, 2);
        if (a == 0) continue;
        const int rid = j <= ncons ? at(t.itcons, kDirWidth, j, 2) : 0;
        for (int r = std::max(a, 1); r <= std::min(b, nboun); ++r) {
            std::int32_t& lc = t.itboun[static_cast<std::size_t>(r - 1)];
            if (lc == 0) continue;
            const int x = nsub > 0 ? kv0431(t.idsub.data(), kDirWidth, nsub, 2, lc) : 0;
            if (x > 0) {
                const int m = word_or_zero(t.ilodpt, kDirWidth, x, 2);
                const int type = word_or_zero(t.isub, n.lsub, x, kAnalysisTypeWord);
                const int offsets[] = {0, n.nstcmb, n.ndylod, n.nhtlod, n.nddlod, n.ndmlod};
                if (type >= 1 && type <= 6) {
                    int o = 0;
                    for (int k = 0; k < type; ++k) o += offsets[k];
                    lc = m + o;
                } else if (type == 7 || type == 8) {
                    kv1299("KV12N6", 129379);
                    ++nerr;
                } else {
                    unit_write(out, " ERROR FROM KV12NT");
                    unit_write(out, " UNDEFINED ANALYSIS TYPE");
                    unit_write(out, " ERROR FOR PROGRAM DEBUGGING.");
                }
                continue;
            }
            const int y = nsubc > 0 ? kv0431(t.idsubc.data(), kDirWidth, nsubc, 2, lc) : 0;
            if (y > 0) {
                lc = y + n.nstlod;
                continue;
            }
            message(kRoutine, 129315, lc, rid);
            ++nerr;
        }
    }
}

}  // namespace

void kv12nt(const TopologyReferenceTables& t, const TopologyReferenceCounts& n, int& iwarn,
            int& nerr) {
    nerr = 0;
    const int nprop = rows_held(t.idprop.size(), kIdpropWidth, n.nprop);
    const int nsub = rows_held(t.idsub.size(), kDirWidth, n.nsub);
    const int nsubc = rows_held(t.idsubc.size(), kDirWidth, n.nsubc);
    const int ntprop = std::min(rows_held(t.iddmt.size(), kDirWidth, n.ntprop),
                                rows_held(t.idmt.size(), kIdmtWidth, n.ntprop));
    const int nsym = rows_held(t.idtsym.size(), kIdtsymWidth, n.ntsym);
    const int nresid = rows_held(t.idtrs1.size(), kDirWidth, n.ntres1);
    const int nres = std::min(nresid, rows_held(t.itres1.size(), kItres1Width, n.ntres1));
    const int ncons = rows_held(t.itcons.size(), kDirWidth, n.ntcons);
    const int nbnd = rows_held(t.itbnd.size(), kDirWidth, n.ntbnd);

    sort_rows(t.idprop, kIdpropWidth, nprop, 2);

    // The designable properties and their symmetry entries.
    if (n.ntprop > 0) {
        kv1230("TPROP", t.iddmt.data(), kDirWidth, ntprop, 1, 2, nerr);
        sort_rows(t.iddmt, kDirWidth, ntprop, 1);
        kv1231("PROPERTY", t.idprop.data(), kIdpropWidth, nprop, 1, 2, "TPROP", t.idmt.data(),
               kIdmtWidth, ntprop, 2, 2, t.iddmt.data(), kDirWidth, ntprop, 2, nerr);
        sort_rows(t.idtsym, kIdtsymWidth, nsym, 4);
        kv1231("SYMMETRY", t.idtsym.data(), kIdtsymWidth, nsym, 1, 4, "TPROP", t.idmt.data(),
               kIdmtWidth, ntprop, 6, 6, t.iddmt.data(), kDirWidth, ntprop, 2, nerr);
    } else {
        kv1299(kRoutine, 129304);
        ++nerr;
    }

    // Symmetry entries that no TPROP names.
    sort_rows(t.idtsym, kIdtsymWidth, nsym, 1);
    std::vector<char> named(static_cast<std::size_t>(nsym) + 1, 0);
    for (int i = 1; i <= ntprop; ++i) {
        const int s = at(t.idmt, kIdmtWidth, i, 6);
        if (s >= 1 && s <= nsym) named[static_cast<std::size_t>(s)] = 1;
    }
    for (int s = 1; s <= nsym; ++s) {
        if (named[static_cast<std::size_t>(s)] != 0) continue;
        message(kRoutine, -129533, at(t.idtsym, kIdtsymWidth, s, 4));
        ++iwarn;
    }

    // The responses.
    if (n.ntres1 > 0) {
        kv1230("TRESP1", t.idtrs1.data(), kDirWidth, nresid, 1, 2, nerr);
        sort_rows(t.idtrs1, kDirWidth, nresid, 1);
        response_lists(t, n, nres, nprop, nerr);
    }

    const LoadcaseNumbering lc{t.isub,   n.lsub,   t.idsub,   nsub,      t.idsubc,
                               nsubc,    t.ilodpt, n.nstlod,  n.ndylod,  n.nhtlod,
                               n.nddlod, n.ndmlod, n.nstcmb};
    bool objective_constrained = false;
    if (n.ntindx == 0) {
        // The objective of a TOBJ.
        if (t.itobj.size() >= static_cast<std::size_t>(kItobjWords)) {
            const int rid = t.itobj[1];
            if (rid > 0) t.itobj[0] = objective_response(t.idtrs1, nresid, rid, "TOBJ  ", nerr);
            kv12n6(lc, t.itobj, nerr);
            if (rid > 0 && first_row(t.itcons, kDirWidth, ncons, 2, rid) > 0) {
                message(kRoutine, 120042, rid);
                ++nerr;
                objective_constrained = true;
            }
        }
    } else {
        // The objective of TINDEX terms.
        const int nterms = rows_held(t.iindex.size(), kIindexWidth, n.ntindx);
        for (int i = 1; i <= nterms; ++i) {
            const int rid = at(t.iindex, kIindexWidth, i, 2);
            at(t.iindex, kIindexWidth, i, 1) = objective_response(t.idtrs1, nresid, rid, "TINDEX ", nerr);
            kv12nl(lc, t.iindex, kIindexWidth, i, nerr);
        }
    }

    if (!objective_constrained) {
        bound_loadcases(t, n, nsub, nsubc, nbnd, ncons, nerr);
        kv12t7("CONSTRAINT", t.itbnd, kDirWidth, nbnd, t.iwk, t.itcons, kDirWidth, ncons, 2,
               "RESPONSE", t.idtrs1, kDirWidth, nresid, 2, nerr);
    }

    // The model tables go back to their own order also when the objective
    // check ended the work early: later steps search them by row.
    sort_rows(t.idsub, kDirWidth, nsub, 1);
    sort_rows(t.idsubc, kDirWidth, nsubc, 1);
    sort_rows(t.idprop, kIdpropWidth, nprop, 1);
}

void kv12t7(std::string_view name1, std::span<std::int32_t> ta, int nca, int nra,
            std::span<std::int32_t> tb, std::span<const std::int32_t> tc, int ncc, int nrc, int kc,
            std::string_view name2, std::span<const std::int32_t> td, int ncd, int nrd, int kd,
            int& err) {
    const int na = rows_held(ta.size(), nca, nra);
    if (na <= 0) return;
    require_table_rows("KV12T7", "TB", tb.size(), nca, na);
    const std::size_t words = static_cast<std::size_t>(na) * static_cast<std::size_t>(nca);
    std::copy_n(ta.begin(), words, tb.begin());
    std::fill_n(ta.begin(), words, 0);

    const int nc = std::min(rows_held(tc.size(), ncc, nrc), na);
    const int nd = rows_held(td.size(), ncd, nrd);
    const int out = kvc11i(4);
    for (int j = 1; j <= nc; ++j) {
        const int key = word_or_zero(tc, ncc, j, kc);
        const int r = kd >= 1 && kd <= ncd ? first_row(td, ncd, nd, kd, key) : 0;
        if (r > 0) {
            if (r > na) continue;  // TD row without a TA row: nothing to receive it
            std::copy_n(tb.begin() + static_cast<std::ptrdiff_t>(table_index(nca, j, 1)), nca,
                        ta.begin() + static_cast<std::ptrdiff_t>(table_index(nca, r, 1)));
            continue;
        }
        kv1299(kRoutine, 129999);
        fprint(out, "(5X,A,A,A,I8,A,A,A)", "UNDEFINED ", name2, " #", key, " REFERENCED IN ", name1, " ");
        unit_write(out, "     ONLY TRESP1 RESPONSES CAN BE CONSTRAINED WITH TCONS.  ");
        unit_write(out, "     NO TRESP1 CORRSPOND TO THIS RESPONSE NUMBER WAS GIVEN");
        ++err;
    }
}

}  // namespace kelvora
