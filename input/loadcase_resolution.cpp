// Loadcase resolution: selections to rows, SET kinds and SET members.
#include "input/loadcase_resolution.hpp"

#include <array>
#include <vector>

#include "data/unit_table.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"
#include "util/vectors.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12LC";

inline std::int32_t& at(LoadcaseTable& t, int r, int c) {
    return t.t[static_cast<std::size_t>(r - 1) * t.nw + (c - 1)];
}
inline std::int32_t at(const LoadcaseTable& t, int r, int c) {
    return t.t[static_cast<std::size_t>(r - 1) * t.nw + (c - 1)];
}

void write_undefined(std::string_view kind, int id, std::string_view entry, int owner) {
    const int out = kvc11i(4);
    fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", kind, " #", id, " REFERENCED IN ", entry,
           " #", owner);
    unit_write(out, "");
}

// Resolves columns c1..c2 of every loadcase row in an identification list.
void resolve_columns(std::string_view kind, const LoadcaseTable& list, LoadcaseTables& tb, int c1,
                     int c2, int& nerr) {
    kv1231(kind, list.t.data(), list.nw, list.n, 1, 2, "LOADCASE", tb.isub.t.data(), tb.isub.nw,
           tb.isub.n, c1, c2, tb.idsub.t.data(), tb.idsub.nw, tb.idsub.n, 2, nerr);
}

void program_error(std::string_view table, int column) {
    const int out = kvc11i(4);
    unit_write(out, " PROGRAMMING ERROR IN KV12LC");
    fprint(out, "(A,A,A,I8)", " UNABLE TO RENUMBER ", table, "`S ROW #", column);
    kv0998("PROGRAM ERROR DETECTED IN KV12LC");
}

bool member_of(int c, std::initializer_list<int> cols) {
    for (int x : cols)
        if (x == c) return true;
    return false;
}

}  // namespace

void kv1261(std::string_view kind, const LoadcaseTable& idset, const LoadcaseTable& iset,
            std::string_view referrer, LoadcaseTable& isub, int c1, int c2, const LoadcaseTable& idsub,
            int idcol, int& nerr) {
    for (int c = c1; c <= c2; ++c) {
        for (int r = 1; r <= isub.n; ++r) {
            std::int32_t& f = at(isub, r, c);
            if (f <= 0) continue;
            const int p = idset.n > 0 ? kv0431(idset.t.data(), idset.nw, idset.n, 2, f) : 0;
            if (p != 0) {
                const int row = at(idset, p, 1);
                f = (row >= 1 && row <= iset.n && at(iset, row, 2) == 0) ? -1 : row;
                continue;
            }
            kv1299("KV1261", 129999);
            write_undefined(kind, f, referrer, at(idsub, r, idcol));
            f = 0;
            ++nerr;
        }
    }
}

void kv12lc(LoadcaseTables& tb, ResolutionLists& ls, int ifmax, int failure_kind, int ianals,
            int auto_support, int& nll1as, int& nwarn, int& nerr) {
    nerr = 0;
    const int nlc = tb.isub.n, nset = tb.idset.n;
    std::vector<int> kinds(static_cast<std::size_t>(std::max(nset, 0)) + 1, 0);

    // 1: the SET directory, sorted on the identification.
    if (nset > 0) {
        kv0432(tb.idset.t.data(), 2, nset, 1, 1);
        kv0433(tb.idset.t.data(), 2, nset, 2);
        kv1234("SET", tb.idset.t.data(), 2, nset, 2, nerr);
    }

    // 2: per loadcase.
    for (int r = 1; r <= nlc; ++r) {
        const int type = at(tb.isub, r, 22);
        std::int32_t* row = &at(tb.isub, r, 1);
        const std::int32_t* owner = &at(tb.idsub, r, 1);
        auto one = [&](std::string_view kind, const LoadcaseTable& list, int c) {
            kv1231(kind, list.t.data(), list.nw, list.n, 1, 2, "LOADCASE", row, tb.isub.nw, 1, c,
                   c, owner, tb.idsub.nw, 1, 2, nerr);
        };
        if (type == 3) {
            one("SPC1-HT", ls.hspc, 1);
            one("MPC-HT", ls.hmpc, 2);
        } else {
            one("SPC1", ls.spc1, 1);
            one("MPC", ls.mpc, 2);
        }
        if (type == 4 || type == 5) one("DLOAD", ls.dloa, 18);
        if (type == 7 || type == 8) one("DLOAD", ls.dlds, 18);

        // The output check is evaluated for each loadcase on its own.
        if (ifmax == 1 && ((failure_kind == 1 && row[8] == 0) ||
                           (failure_kind == 2 && row[9] == 0))) {
            kv1299(kRoutine, -129336, std::array<int, 1>{failure_kind});
            ++nwarn;
        }

        const int random = row[56];
        if (random != 0) {
            bool wanted = false;
            for (int w : {2, 5, 8, 11, 14, 16, 19, 22, 25}) {
                if (w <= tb.isub2.nw && r <= tb.isub2.n && at(tb.isub2, r, w) != 0) wanted = true;
            }
            if (wanted) {
                bool found = false;
                for (int k = 1; k <= ls.irndt1.n && !found; ++k) {
                    const int p = at(ls.irndt1, k, 1);
                    found = p >= 1 && p <= ls.rand.n && at(ls.rand, p, 2) == random;
                }
                if (!found) {
                    kv1299(kRoutine, 129586, std::array<int, 1>{random});
                    ++nerr;
                }
            }
        }

        if (ianals != 4 && type == 1 && auto_support == 1 && row[43] == 0) {
            row[43] = -1;
            ++nll1as;
        }
    }

    // 3: whole-table references.
    auto sets = [&](int c1, int c2) {
        kv1261("SET", tb.idset, tb.iset, "LOADCASE", tb.isub, c1, c2, tb.idsub, 2, nerr);
    };
    resolve_columns("LOAD", ls.load, tb, 3, 3, nerr);
    resolve_columns("TEMP", ls.temp, tb, 4, 4, nerr);
    resolve_columns("GRAV", ls.grav, tb, 5, 5, nerr);
    resolve_columns("CENT", ls.cent, tb, 14, 14, nerr);
    resolve_columns("EIGR", ls.eigr, tb, 6, 6, nerr);
    resolve_columns("DEFORM", ls.defm, tb, 55, 55, nerr);
    sets(7, 13);
    sets(15, 15);
    resolve_columns("HEAT", ls.heat, tb, 16, 16, nerr);
    sets(17, 17);
    resolve_columns("MODES", tb.idsub, tb, 19, 19, nerr);
    sets(20, 21);
    resolve_columns("FREQUENCY", ls.freq, tb, 23, 23, nerr);
    resolve_columns("SDAMPING", ls.tdmp, tb, 24, 24, nerr);
    sets(25, 25);
    sets(26, 37);
    resolve_columns("ASET", ls.aset, tb, 38, 38, nerr);
    if (ls.issp.n > 0) {
        kv1233("SET", tb.idset.t.data(), 2, nset, 1, 2, "LOADCASE", tb.isub.t.data(), tb.isub.nw,
               nlc, 45, 46, tb.idsub.t.data(), "DVSHAPE", ls.issp.t.data(), ls.issp.nw, 1, 2,
               nerr);
    }
    if (ls.vbas.n > 0) {
        kv1231("SET", tb.idset.t.data(), 2, nset, 1, 2, "DVBASIS", ls.vbas.t.data(), ls.vbas.nw,
               ls.vbas.n, 2, 2, ls.vbas.t.data(), ls.vbas.nw, ls.vbas.n, 1, nerr);
    }
    resolve_columns("STATLOAD", tb.idsub, tb, 48, 48, nerr);
    resolve_columns("QSET", ls.qset, tb, 49, 49, nerr);
    resolve_columns("LOADSEQ", ls.lseq, tb, 51, 51, nerr);
    resolve_columns("TSTEP", ls.tstp, tb, 52, 52, nerr);
    resolve_columns("IC", ls.incd, tb, 53, 53, nerr);
    sets(54, 54);
    resolve_columns("RANDOM", ls.rand, tb, 57, 57, nerr);
    resolve_columns("RCROSS", ls.rcrs, tb, 66, 67, nerr);
    for (auto [c1, c2] : {std::pair{58, 65}, std::pair{68, 75}, std::pair{84, 85},
                          std::pair{87, 90}, std::pair{92, 93}, std::pair{95, 96},
                          std::pair{98, 99}, std::pair{101, 101}}) {
        sets(c1, c2);
    }

    // 4: combinations.
    const int ncomb = tb.isubc.n;
    if (ncomb > 0) {
        kv0432(tb.idsubc.t.data(), 2, ncomb, 1, 1);
        for (auto [c1, c2] : {std::pair{1, 6}, std::pair{7, 12}}) {
            kv1231("SET", tb.idset.t.data(), 2, nset, 1, 2, "LOADCOM", tb.isubc.t.data(),
                   tb.isubc.nw, ncomb, c1, c2, tb.idsubc.t.data(), 2, ncomb, 2, nerr);
        }
    }

    // 5: DTGRID SET references.
    for (int k = 1; k <= ls.itpgrp.n; ++k) {
        if (at(ls.itpgrp, k, 3) != -3) continue;
        std::int32_t* row = &at(ls.itpgrp, k, 1);
        kv1231("SET", tb.idset.t.data(), 2, nset, 1, 2, "DTGRID", row, ls.itpgrp.nw, 1, 4, 4,
               row, ls.itpgrp.nw, 1, 2, nerr);
    }

    // 6: back to row order.
    if (nset > 0) kv0433(tb.idset.t.data(), 2, nset, 1);

    // 7: SET kinds, the first reference fixing the kind.
    auto mark = [&](std::int32_t& ref, int kind) {
        if (ref <= 0 || ref > nset) return;
        int& k = kinds[static_cast<std::size_t>(ref)];
        if (k == 0) {
            k = kind;
        } else if (k != kind) {
            kv1299(kRoutine, 121001, std::array<int, 1>{at(tb.idset, ref, 2)});
            ref = 0;
            ++nerr;
        }
    };
    auto mark_shape = [&](int first, int last) {
        if (first <= 0 || last < first) return;
        for (int k = first; k <= last && k <= ls.issp.n; ++k) mark(at(ls.issp, k, 2), 1);
    };
    if (nset > 0) {
        for (int c = 1; c <= tb.isub.nw; ++c) {
            if (c > 103) program_error("ISUB", c);
            for (int r = 1; r <= nlc; ++r) {
                const int t = at(tb.isub, r, 22);
                std::int32_t& f = at(tb.isub, r, c);
                if (c == 45) {
                    if (t == 1) mark_shape(at(tb.isub, r, 45), at(tb.isub, r, 46));
                } else if (t == 2 && member_of(c, {13, 25, 32, 37})) {
                    mark(f, 3);
                } else if (t == 5 && member_of(c, {84, 85})) {
                    mark(f, 3);
                } else if ((t == 4 || t == 5) && member_of(c, {92, 93, 95, 96, 98, 99, 101})) {
                    mark(f, 4);
                } else if (member_of(c, {8, 9, 10, 25, 27, 28, 29, 37, 62, 63, 70, 71, 72, 73})) {
                    if (!(t == 2 && (c == 25 || c == 37))) mark(f, 2);
                } else if (t == 2 && member_of(c, {89, 90})) {
                    mark(f, 2);
                } else if (t != 2 && t != 6 &&
                           member_of(c, {7,  11, 12, 15, 17, 20, 21, 26, 30, 31, 33, 34, 35,
                                         36, 54, 58, 59, 60, 61, 64, 65, 68, 69, 74, 75})) {
                    mark(f, 1);
                } else if (t == 2 && member_of(c, {87, 88})) {
                    mark(f, 1);
                }
            }
        }
        for (int c = 1; c <= tb.isubc.nw && ncomb > 0; ++c) {
            if (c > 14) program_error("ISUBC", c);
            for (int r = 1; r <= ncomb; ++r) {
                std::int32_t& f = at(tb.isubc, r, c);
                if (member_of(c, {1, 5, 7, 11})) mark(f, 1);
                else if (member_of(c, {2, 3, 4, 8, 9, 10})) mark(f, 2);
                else if (c == 13) mark_shape(at(tb.isubc, r, 13), at(tb.isubc, r, 14));
            }
        }
        for (int k = 1; k <= ls.vbas.n; ++k) mark(at(ls.vbas, k, 2), 1);
        for (int k = 1; k <= ls.itpgrp.n; ++k) {
            if (at(ls.itpgrp, k, 3) == -3) mark(at(ls.itpgrp, k, 4), 2);
        }
    }

    // 8: members of grid and element sets. Undefined members are warned about.
    for (int k = 1; k <= nset; ++k) {
        const int kind = kinds[static_cast<std::size_t>(k)];
        if (kind != 1 && kind != 2) continue;
        const int first = at(tb.iset, k, 1), count = at(tb.iset, k, 2);
        if (count <= 0 || first < 1 || first + count - 1 > tb.jset.n) continue;
        const LoadcaseTable& dir = kind == 1 ? tb.idgrid : tb.idelem;
        const int keycol = kind == 1 ? 2 : 4;
        const std::string_view name = kind == 1 ? "GRID OR SPOINT" : "ELEMENT";
        std::int32_t* members = &tb.jset.t[static_cast<std::size_t>(first - 1)];
        int invalid = 0;
        for (int m = 0; m < count; ++m) {
            const int v = members[m];
            const int p = (v > 0 && dir.n > 0) ? kv0431(dir.t.data(), dir.nw, dir.n, keycol, v) : 0;
            if (p != 0) {
                members[m] = at(dir, p, 1);
                continue;
            }
            if (v > 0) {
                kv1299(kRoutine, -129999);
                write_undefined(name, v, "SET", at(tb.idset, k, 2));
                ++nwarn;
            }
            members[m] = 0;
            ++invalid;
        }
        if (invalid == 0) continue;
        const int left = kv0439(members, count);
        at(tb.iset, k, 2) = left;
        if (left == 0) {
            kv1299(kRoutine, kind == 1 ? 121003 : 121004, std::array<int, 1>{at(tb.idset, k, 2)});
            ++nerr;
        }
    }

    // 9: the model directories back in row order.
    if (tb.idgrid.n > 0) kv0433(tb.idgrid.t.data(), 2, tb.idgrid.n, 1);
    if (tb.idgrid.n == tb.id3grd.n) {
        if (tb.idgrid.n > 0) kv0438(tb.idgrid.t.data(), tb.id3grd.t.data(), 2 * tb.idgrid.n);
    } else if (tb.id3grd.n > 0) {
        kv0433(tb.id3grd.t.data(), 2, tb.id3grd.n, 1);
    }
    if (tb.idelem.n > 0) kv0433(tb.idelem.t.data(), 4, tb.idelem.n, 1);
    for (LoadcaseTable* t : {&ls.grav, &ls.cent, &ls.eigr}) {
        if (t->n > 0) kv0433(t->t.data(), t->nw, t->n, 1);
    }
}

}  // namespace kelvora
