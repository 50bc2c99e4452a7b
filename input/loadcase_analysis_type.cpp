// Analysis type per loadcase and the selection lists of the loadcases.
#include "input/loadcase_analysis_type.hpp"

#include <algorithm>
#include <vector>

#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"
#include "data/unit_table.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutineAc = "KV12AC";
constexpr std::string_view kRoutineCn = "KV12CN";

// Word c (1-based) of row r (1-based) of a table of rows of nw words.
inline std::int32_t& word(std::span<std::int32_t> t, int nw, int r, int c) {
    return t[static_cast<std::size_t>(r - 1) * nw + (c - 1)];
}
inline std::int32_t word(std::span<const std::int32_t> t, int nw, int r, int c) {
    return t[static_cast<std::size_t>(r - 1) * nw + (c - 1)];
}

inline int room_of(const SelectionList& list, int nwl) {
    return nwl > 0 ? static_cast<int>(list.rows.size()) / nwl : 0;
}

// First and last ISUB2 option word of random output kind k (1..9): three
// words per kind, two for RCROSS (kind 5).
inline int option_first(int k) { return k <= 5 ? 3 * k - 2 : 3 * k - 3; }
inline int option_last(int k) { return k < 5 ? 3 * k : (k == 5 ? 14 : 3 * k - 1); }

bool any_option(std::span<const std::int32_t> isub2, int nw2, int r, int k) {
    for (int w = option_first(k); w <= option_last(k); ++w) {
        if (w > nw2) break;
        const auto at = static_cast<std::size_t>(r - 1) * nw2 + (w - 1);
        if (at < isub2.size() && isub2[at] != 0) return true;
    }
    return false;
}

// Keeps the first of each run of equal words listcol in rows 1..n of a list
// sorted on that word; returns the count kept.
int distinct_rows(std::span<std::int32_t> rows, int nwl, int n, int listcol) {
    if (n < 2) return n;
    int kept = 1;
    for (int r = 2; r <= n; ++r) {
        if (word(rows, nwl, r, listcol) == word(rows, nwl, kept, listcol)) continue;
        ++kept;
        word(rows, nwl, kept, listcol) = word(rows, nwl, r, listcol);
    }
    return kept;
}

void report_list_full(std::string_view kind) {
    fprint(kvc11i(4), "(' *** PROGRAM ERROR: NO ROOM LEFT IN THE ',A,' SELECTION LIST')", kind);
}

}  // namespace

int loadcase_type(std::span<const std::int32_t> row) {
    const bool method = row[5] != 0, heat = row[15] != 0, dload = row[17] != 0;
    const bool modes = row[18] != 0, statload = row[47] != 0, tstep = row[51] != 0;
    if (method && !statload) return kNormalModes;
    if (heat) return kHeatTransfer;
    if (dload && !modes && !tstep) return kDirectFrequency;
    if (dload && modes && !tstep) return kModalFrequency;
    if (!dload && row[18] > 0) return -129090;
    if (method && statload) return kBuckling;
    if (statload && !method) return -129311;
    if (dload && tstep && !modes) return kDirectTransient;
    if (dload && tstep && modes) return kModalTransient;
    if (!dload && tstep) return -129361;
    return kStatic;
}

void kv12cn(std::span<const std::int32_t> isub, int nw, int nlc, int ncomb,
            LoadcaseCounts& counts, int spc_mpc_above_first, int ese_above_first, int& nerr) {
    counts = LoadcaseCounts{};
    for (int r = 1; r <= nlc; ++r) {
        switch (loadcase_type(isub.subspan(static_cast<std::size_t>(r - 1) * nw, nw))) {
            case kNormalModes: ++counts.normal_modes; break;
            case kHeatTransfer: ++counts.heat; break;
            case kDirectFrequency: ++counts.direct_frequency; break;
            case kModalFrequency: ++counts.modal_frequency; break;
            case kBuckling: ++counts.buckling; break;
            case kDirectTransient: ++counts.direct_transient; break;
            case kModalTransient: ++counts.modal_transient; break;
            default: break;
        }
    }
    counts.static_cases = nlc - counts.normal_modes - counts.heat - counts.direct_frequency -
                          counts.modal_frequency - counts.buckling - counts.direct_transient -
                          counts.modal_transient;
    counts.static_plus_combinations = counts.static_cases + std::max(ncomb, 0);
    counts.loadcases_plus_combinations = nlc + std::max(ncomb, 0);
    if (spc_mpc_above_first != 0 && counts.heat > 0 &&
        counts.loadcases_plus_combinations != counts.heat) {
        kv1299(kRoutineCn, 129073);
        ++nerr;
    }
    if (ese_above_first != 0 && counts.static_cases > 0 && counts.normal_modes > 0) {
        kv1299(kRoutineCn, 129212);
        ++nerr;
    }
}

void kv1238(std::string_view kind, SelectionList& list, int nwl,
            const std::array<int, 8>& icode, int listcol, std::string_view /*referrer*/,
            std::span<const std::int32_t> isub, int nw, int nlc, int col) {
    const int room = room_of(list, nwl);
    int n = 0;
    bool full = false;
    for (int r = 1; r <= nlc; ++r) {
        const int t = word(isub, nw, r, 22);
        if (t < 1 || t > 8 || icode[t - 1] != 1) continue;
        const int v = word(isub, nw, r, col);
        if (v == 0) continue;
        if (n >= room) {
            full = true;
            continue;
        }
        ++n;
        word(list.rows, nwl, n, listcol) = v;
    }
    if (full) report_list_full(kind);
    if (n >= 2) {
        kv0433(list.rows.data(), nwl, n, listcol);
        n = distinct_rows(list.rows, nwl, n, listcol);
    }
    list.length = n;
}

int kv1240(const SelectionList& a, const SelectionList& b, int nwl, int col,
           std::span<std::int32_t> scratch) {
    if (a.length <= 0 || b.length <= 0) return 0;
    const int n = a.length + b.length;
    if (static_cast<int>(scratch.size()) < n) {
        // Not enough scratch: compare directly instead of losing values.
        std::vector<std::int32_t> work(static_cast<std::size_t>(n));
        return kv1240(a, b, nwl, col, work);
    }
    for (int r = 1; r <= a.length; ++r) scratch[r - 1] = word(a.rows, nwl, r, col);
    for (int r = 1; r <= b.length; ++r) scratch[a.length + r - 1] = word(b.rows, nwl, r, col);
    kv0453(scratch.data(), n);
    for (int i = 1; i < n; ++i) {
        if (scratch[i] == scratch[i - 1]) return scratch[i];
    }
    return 0;
}

void kv1241(std::span<const std::int32_t> idsub, int nwd, int nheat, int idcol,
            SelectionList& temp, int nwl, int listcol, std::span<const std::int32_t> isub,
            int nw, int nlc) {
    const int room = room_of(temp, nwl);
    int n = 0;
    bool full = false;
    for (int r = 1; r <= nheat && r <= nlc; ++r) {
        if (n >= room) {
            full = true;
            break;
        }
        ++n;
        word(temp.rows, nwl, n, listcol) = word(idsub, nwd, r, idcol);
    }
    const int first = n;
    for (int r = 1; r <= nlc; ++r) {
        const int v = word(isub, nw, r, 4);
        if (v == 0) continue;
        bool known = false;
        // Skip the heat transfer identifications and values appended already,
        // so that the room of one row per loadcase always suffices.
        for (int i = 1; i <= n && !known; ++i) known = word(temp.rows, nwl, i, listcol) == v;
        if (known) continue;
        if (n >= room) {
            full = true;
            continue;
        }
        ++n;
        word(temp.rows, nwl, n, listcol) = v;
    }
    if (full) report_list_full("TEMP");
    const int appended = n - first;
    if (appended >= 2) {
        auto tail = temp.rows.subspan(static_cast<std::size_t>(first) * nwl);
        kv0433(tail.data(), nwl, appended, listcol);
        n = first + distinct_rows(tail, nwl, appended, listcol);
    }
    temp.length = n;
}

void kv12ac(const LoadcaseCounts& c, int nlc, int nw, int nw2, std::span<std::int32_t> idsub,
            std::span<std::int32_t> isub, std::span<std::int32_t> isub2,
            std::span<std::int32_t> iwork, int nwl, LoadcaseLists& lists, int ianals,
            int gravity_mode, int& nll1as, int& nerr, int& nwarn) {
    nerr = 0;
    const bool random_commands = lists.rand.length > 0;
    auto id_of = [&](int r) { return word(idsub, 2, r, 2); };
    auto col = [&](int r, int k) -> std::int32_t& { return word(isub, nw, r, k); };

    // 1 to 3: type code and the random-response outputs.
    for (int r = 1; r <= nlc; ++r) {
        const int lc = id_of(r);
        const int type = loadcase_type(isub.subspan(static_cast<std::size_t>(r - 1) * nw, nw));
        if (type == -129090) {
            kv1299(kRoutineAc, 129090, std::array<int, 2>{lc, col(r, 19)});
            ++nerr;
        } else if (type == -129311) {
            kv1299(kRoutineAc, 129311, std::array<int, 1>{lc});
            ++nerr;
        } else if (type == -129361) {
            kv1299(kRoutineAc, 129361, std::array<int, 2>{lc, col(r, 52)});
            ++nerr;
        } else {
            col(r, 22) = type;
        }
        const bool frequency = type == kDirectFrequency || type == kModalFrequency;
        const bool have_isub2 = static_cast<std::size_t>(r) * nw2 <= isub2.size();
        if (frequency) {
            for (int k = 1; k <= 9; ++k) {
                std::int32_t& a = col(r, 56 + 2 * k);
                std::int32_t& b = col(r, 57 + 2 * k);
                const bool options = have_isub2 && any_option(isub2, nw2, r, k);
                if (col(r, 57) != 0) {
                    if (a == 0 && b == 0 && options) {
                        kv1299(kRoutineAc, -129558, std::array<int, 2>{k, lc});
                        ++nwarn;
                    }
                } else if (a != 0 || b != 0) {
                    if (options) {
                        kv1299(kRoutineAc, 129557, std::array<int, 2>{k, lc});
                        ++nerr;
                    }
                    a = 0;
                    b = 0;
                }
            }
        } else {
            if (col(r, 57) > 0) col(r, 57) = 0;
            if (random_commands && have_isub2) {
                for (int w = 1; w <= std::min(26, nw2); ++w) word(isub2, nw2, r, w) = 0;
            }
            for (int k = 58; k <= 75; ++k) col(r, k) = 0;
        }
    }

    // 4: the loadcase directory's row numbers.
    kv0432(idsub.data(), 2, nlc, 1, 1);

    // 5: METHOD shared with buckling, ASET against SUPORT1, mode set columns.
    for (int r = 1; r <= nlc; ++r) {
        const int type = col(r, 22);
        if (type == kBuckling) {
            for (int m = 1; m <= nlc; ++m) {
                if (col(m, 22) != kNormalModes || col(m, 6) != col(r, 6)) continue;
                kv1299(kRoutineAc, 129310,
                       std::array<int, 4>{col(m, 6), id_of(m), col(r, 6), id_of(r)});
                ++nerr;
            }
        } else if (type == kStatic && ianals != 4) {
            for (int m = 1; m <= nlc; ++m) {
                if (col(m, 22) != kNormalModes || col(m, 38) == 0 || col(m, 38) != col(r, 44))
                    continue;
                kv1299(kRoutineAc, 129210,
                       std::array<int, 4>{col(m, 38), id_of(m), col(r, 44), id_of(r)});
                ++nerr;
            }
            if (col(r, 44) > 0) col(r, 38) = col(r, 44);
            if (col(r, 44) == -1) ++nll1as;
        } else if (type == kNormalModes) {
            std::swap(col(r, 25), col(r, 89));
            std::swap(col(r, 37), col(r, 90));
        }
    }

    if (nerr != 0) return;

    // 6: the lists.
    const std::span<const std::int32_t> cisub = isub;
    auto build = [&](std::string_view kind, SelectionList& list, bool gate,
                     std::array<int, 8> icode, int column) {
        if (!gate) {
            list.length = 0;
            return;
        }
        kv1238(kind, list, nwl, icode, 2, "LOADCASE", cisub, nw, nlc, column);
    };
    const int st = c.static_cases, mo = c.normal_modes, ht = c.heat;
    const int df = c.direct_frequency, mf = c.modal_frequency, bu = c.buckling;
    const int dt = c.direct_transient, mt = c.modal_transient;
    const std::array<int, 8> structural{1, 1, 0, 1, 0, 0, 1, 0};
    const std::array<int, 8> statics{1, 0, 0, 0, 0, 0, 0, 0};
    const std::array<int, 8> frequency{0, 0, 0, 1, 1, 0, 0, 0};
    const std::array<int, 8> transient{0, 0, 0, 0, 0, 0, 1, 1};
    const std::array<int, 8> heat{0, 0, 1, 0, 0, 0, 0, 0};
    build("SPC", lists.spc1, mo + st + df > 0, structural, 1);
    build("MPC", lists.mpc, mo + st + df > 0, structural, 2);
    build("LOAD", lists.load, st > 0, statics, 3);
    build("GRAV", lists.grav, st > 0, statics, 5);
    build("CENT", lists.cent, st > 0, statics, 14);
    build("DEFORM", lists.defm, st > 0, statics, 55);
    build("METHOD", lists.eigr, mo + bu > 0, {0, 1, 0, 0, 0, 1, 0, 0}, 6);
    build("ASET", lists.aset, mo + st > 0, {1, 1, 0, 0, 0, 0, 0, 0}, 38);
    build("QSET", lists.qset, mo > 0, {0, 1, 0, 0, 0, 0, 0, 0}, 49);
    build("SPC", lists.hspc, ht > 0, heat, 1);
    build("MPC", lists.hmpc, ht > 0, heat, 2);
    build("HEAT", lists.heat, ht > 0, heat, 16);
    if (ht > 0) {
        kv1241(idsub, 2, ht, 2, lists.temp, nwl, 2, cisub, nw, nlc);
    } else {
        build("TEMP", lists.temp, true, statics, 4);
    }
    build("DLOAD", lists.dloa, df + mf > 0, frequency, 18);
    build("FREQUENCY", lists.freq, df + mf > 0, frequency, 23);
    build("RANDOM", lists.rand, df + mf > 0 && random_commands, frequency, 57);
    // RCROSS: column 67 when given, else column 66, of the frequency loadcases.
    lists.rcrs.length = 0;
    if (df + mf > 0) {
        const int room = room_of(lists.rcrs, nwl);
        int n = 0;
        for (int r = 1; r <= nlc; ++r) {
            if (col(r, 22) != kDirectFrequency && col(r, 22) != kModalFrequency) continue;
            const int v = col(r, 67) != 0 ? col(r, 67) : col(r, 66);
            if (v == 0) continue;
            if (n >= room) {
                report_list_full("RCROSS");
                break;
            }
            ++n;
            word(lists.rcrs.rows, nwl, n, 2) = v;
        }
        if (n >= 2) {
            kv0433(lists.rcrs.rows.data(), nwl, n, 2);
            n = distinct_rows(lists.rcrs.rows, nwl, n, 2);
        }
        lists.rcrs.length = n;
    }
    build("IC", lists.incd, dt + mt > 0, transient, 53);
    build("TSTEP", lists.tstp, dt + mt > 0, transient, 52);
    build("DLOAD", lists.dlds, dt + mt > 0, transient, 18);
    build("LOADSEQ", lists.lseq, dt + mt > 0, transient, 51);
    build("SDAMPING", lists.tdmp, mf + mt > 0, {0, 0, 0, 0, 1, 0, 0, 1}, 24);

    // 7: row numbers of the lists.
    for (SelectionList* l : {&lists.spc1, &lists.mpc, &lists.load, &lists.temp, &lists.grav,
                             &lists.cent, &lists.eigr, &lists.hspc, &lists.hmpc, &lists.heat,
                             &lists.dloa, &lists.freq, &lists.tdmp, &lists.aset, &lists.qset,
                             &lists.lseq, &lists.incd, &lists.tstp, &lists.dlds, &lists.defm,
                             &lists.rand, &lists.rcrs}) {
        if (l->length <= 0) continue;
        if (l == &lists.grav && gravity_mode != 1) continue;
        kv0432(l->rows.data(), nwl, l->length, 1, 1);
    }

    // 8: identifications shared by heat transfer and structural lists.
    if (st + mo + df + dt > 0 && ht > 0) {
        struct Pair {
            const SelectionList* a;
            const SelectionList* b;
            int code;
        };
        for (const Pair& p : {Pair{&lists.heat, &lists.load, 129035},
                              Pair{&lists.mpc, &lists.hmpc, 129095},
                              Pair{&lists.spc1, &lists.hspc, 129096}}) {
            const int common = kv1240(*p.a, *p.b, nwl, 2, iwork);
            if (common == 0) continue;
            kv1299(kRoutineAc, p.code, std::array<int, 1>{common});
            ++nerr;
        }
    }

    // 9: FREQUENCY required, SDAMPING only in modal loadcases.
    for (int r = 1; r <= nlc; ++r) {
        const int type = col(r, 22);
        if ((type == kDirectFrequency || type == kModalFrequency) && col(r, 23) == 0) {
            kv1299(kRoutineAc, 129108, std::array<int, 1>{id_of(r)});
            ++nerr;
        }
        if (type != kModalFrequency && type != kModalTransient && type >= 1 && type <= 8 &&
            col(r, 24) != 0) {
            kv1299(kRoutineAc, 129100, std::array<int, 2>{id_of(r), col(r, 24)});
            ++nerr;
        }
    }

    // 10: the loadcases named by MODES and STATLOAD.
    for (int r = 1; r <= nlc; ++r) {
        const int type = col(r, 22);
        if (type == kModalFrequency || type == kModalTransient) {
            const int modes = col(r, 19);
            bool found = false;
            for (int m = 1; m <= nlc; ++m) {
                if (id_of(m) != modes) continue;
                if (col(m, 22) == kNormalModes) {
                    col(r, 1) = col(m, 1);
                    col(r, 2) = col(m, 2);
                    found = true;
                } else {
                    kv1299(kRoutineAc, 129362, std::array<int, 2>{modes, id_of(r)});
                    ++nerr;
                }
            }
            if (!found) {
                kv1299(kRoutineAc, 129089, std::array<int, 2>{modes, id_of(r)});
                ++nerr;
            }
        } else if (type == kBuckling) {
            const int statload = col(r, 48);
            bool ok = false;
            for (int m = 1; m <= nlc; ++m) {
                if (id_of(m) == statload && col(m, 22) == kStatic) ok = true;
            }
            if (!ok) {
                kv1299(kRoutineAc, 129308, std::array<int, 2>{statload, id_of(r)});
                ++nerr;
            }
        }
    }
}

}  // namespace kelvora
