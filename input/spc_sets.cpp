// SPCADD flattening: checks and counts (kv12s1), then the expansion
// (kv12sa), and the helpers the MPCADD flattening shares with them.
#include "input/spc_sets.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

bool set_selected(std::span<const std::int32_t> isub, int lsub, int nsub, int col, int s) {
    const int n = std::min<int>(nsub, lsub > 0 ? static_cast<int>(isub.size()) / lsub : 0);
    if (n <= 0) return false;
    return kv04si(isub.data(), lsub, n, col, s) != 0;
}

void check_combination_nesting(const SetCombinations& adds, std::string_view routine, int code,
                               int& nerr) {
    if (adds.nrows < 2) return;
    for (int a = 1; a <= adds.nrows; ++a) {
        adds.for_each_member(a, [&](int row, int member) {
            for (int b = 1; b <= adds.nrows; ++b) {
                if (member != adds.id(b)) continue;
                const std::array<int, 2> iarg{member, adds.id(row)};
                kv1299(routine, code, iarg);
                ++nerr;
            }
        });
    }
}

void check_expansion_count(int unit, std::string_view routine, std::string_view produced_label,
                           int produced, std::string_view predicted_label, int predicted,
                           int& nerr) {
    if (produced == predicted) return;
    ++nerr;
    kv1299(routine, 129999);
    unit_write(unit, "");
    fprint(unit, "(5X,A,A8,A,I8)", "COUNTER NUMBERS DO NOT MATCH. ", produced_label, "=",
           produced);
    fprint(unit, "(5X,A8,A,I8)", predicted_label, "=", predicted);
    unit_write(unit, "");
}

namespace {

constexpr std::string_view kCheckRoutine = "KV12S1";
constexpr std::string_view kExpandRoutine = "KV12SA";
constexpr int kNestedCode = 129272;
constexpr int kClashCode = 129271;
// ISUB word of the SPC set a loadcase selects.
constexpr int kSelectColumn = 1;
constexpr int kDirKey = 2;
constexpr int kDirMark = 3;

// Length of row r's list: its last position less the last position of the
// row before (0 before the first row); never below 0.
int list_length(std::span<const std::int32_t> t, int nw, int endcol, int r) {
    const int before = r > 1 ? t[table_index(nw, r - 1, endcol)] : 0;
    return std::max(0, t[table_index(nw, r, endcol)] - before);
}

// What the lookup says about the rows of set s.
struct RowSet {
    bool listed;    // the rows take part (always without a directory lookup)
    bool selected;  // some loadcase selects s
    int dirrow;     // its directory row (0 without a lookup)
};

RowSet classify(int s, const SetLookup& l) {
    RowSet k{true, false, 0};
    if (l.lookup) {
        const int n = rows_held(l.dir.size(), l.ndir, l.ndirrows);
        k.dirrow = n > 0 ? kv0431(l.dir.data(), l.ndir, n, kDirKey, s) : 0;
        k.listed = k.dirrow != 0;
    }
    if (k.listed) k.selected = set_selected(l.isub, l.lsub, l.nsub, l.select_col, s);
    return k;
}

}  // namespace

void count_combined_copies(std::span<const std::int32_t> rows, int nw, int nrows, int endcol,
                           const SetLookup& lookup, const SetCombinations& adds,
                           std::string_view routine, int clash_code, int& rowcount,
                           int* listcount, std::span<std::int32_t> mark_dir, int& nerr) {
    const int n = rows_held(rows.size(), nw, nrows);
    for (int r = 1; r <= n; ++r) {
        const int s = rows[table_index(nw, r, 1)];
        const RowSet k = classify(s, lookup);
        if (!k.listed) continue;
        if (!k.selected && k.dirrow > 0 && lookup.ndir >= kDirMark) {
            const std::size_t w = table_index(lookup.ndir, k.dirrow, kDirMark);
            if (w < mark_dir.size() && mark_dir[w] > 0) mark_dir[w] = -mark_dir[w];
        }
        const int len = endcol > 0 ? list_length(rows, nw, endcol, r) : 0;
        bool relabel = !k.selected;
        for (int a = 1; a <= adds.nrows; ++a) {
            if (adds.id(a) == s) {
                const std::array<int, 1> iarg{s};
                kv1299(routine, clash_code, iarg);
                ++nerr;
            }
            adds.for_each_member(a, [&](int, int member) {
                if (member != s) return;
                if (relabel) {
                    relabel = false;
                    return;
                }
                ++rowcount;
                if (listcount != nullptr) *listcount += len;
            });
        }
    }
}

void expand_combined_rows(const CombinedTable& t, int& rowcount, int* listcount,
                          const SetLookup& lookup, const SetCombinations& adds) {
    const int n = rows_held(t.rows.size(), t.nw, rowcount);
    const bool lists = t.endcol > 0 && listcount != nullptr;
    const int listheld = lists ? rows_held(t.list.size(), t.lw, *listcount) : 0;
    int nrow = rowcount;
    int nlist = lists ? *listcount : 0;
    for (int r = 1; r <= n; ++r) {
        const int s = t.rows[table_index(t.nw, r, 1)];
        const RowSet k = classify(s, lookup);
        if (!k.listed) continue;
        const int first = lists ? (r > 1 ? t.rows[table_index(t.nw, r - 1, t.endcol)] : 0) + 1 : 0;
        const int len = lists ? list_length(t.rows, t.nw, t.endcol, r) : 0;
        bool relabel = !k.selected;
        adds.for_each_membership(s, [&](int addid) {
            if (relabel) {
                relabel = false;
                t.rows[table_index(t.nw, r, 1)] = addid;
                return;
            }
            // Room for the new row, its list and the values.
            if (table_index(t.nw, nrow + 1, t.nw) >= t.rows.size()) return;
            if (lists) {
                if (len > 0 && (first < 1 || first + len - 1 > listheld)) return;
                const auto end = static_cast<std::size_t>(nlist) + static_cast<std::size_t>(len);
                if (end * static_cast<std::size_t>(t.lw) > t.list.size()) return;
                if (t.has_values && end > t.values.size()) return;
            } else if (t.has_values && static_cast<std::size_t>(nrow) >= t.values.size()) {
                return;
            }
            ++nrow;
            for (int c = 1; c <= t.nw; ++c) t.rows[table_index(t.nw, nrow, c)] = t.rows[table_index(t.nw, r, c)];
            t.rows[table_index(t.nw, nrow, 1)] = addid;
            if (lists) {
                for (int p = first; p < first + len; ++p) {
                    ++nlist;
                    for (int c = 1; c <= t.lw; ++c)
                        t.list[table_index(t.lw, nlist, c)] = t.list[table_index(t.lw, p, c)];
                    if (t.has_values) t.values[table_index(1, nlist, 1)] = t.values[table_index(1, p, 1)];
                }
                t.rows[table_index(t.nw, nrow, t.endcol)] = nlist;
            } else if (t.has_values) {
                t.values[table_index(1, nrow, 1)] = t.values[table_index(1, r, 1)];
            }
        });
    }
    rowcount = nrow;
    if (lists) *listcount = nlist;
}

void kv12s1(std::span<const std::int32_t> isub, std::span<const std::int32_t> idspc1,
            std::span<const std::int32_t> idhspc, std::span<const std::int32_t> ispcad,
            std::span<const std::int32_t> ispcas, std::span<const std::int32_t> ispcah,
            std::span<const std::int32_t> ispash, std::span<const std::int32_t> ispc1,
            std::span<const std::int32_t> ispc2, std::span<const std::int32_t> /*ispcgd*/,
            std::span<const std::int32_t> ihspc1, std::span<const std::int32_t> ihspc2,
            std::span<const std::int32_t> /*ihspcg*/, int lsub, int nsub, int nspcs, int nhspcs,
            int nspcad, int nespca, int nspcah, int nespah, SpcTableCounts& counts, int ndir,
            int& nerr) {
    nerr = 0;
    const SetCombinations adds(ispcad, nspcad, ispcas, nespca);
    const SetCombinations hadds(ispcah, nspcah, ispash, nespah);
    // Point-list rows are counted only for sets in their directory; value
    // rows without a lookup.
    const SetLookup spc{isub, lsub, nsub, kSelectColumn, true, idspc1, ndir, nspcs};
    const SetLookup hspc{isub, lsub, nsub, kSelectColumn, true, idhspc, ndir, nhspcs};
    const SetLookup values{isub, lsub, nsub, kSelectColumn, false, {}, ndir, 0};

    check_combination_nesting(adds, kCheckRoutine, kNestedCode, nerr);
    check_combination_nesting(hadds, kCheckRoutine, kNestedCode, nerr);

    // Only the rows present on entry are read; the counters grow meanwhile.
    const SpcTableCounts entry = counts;
    if (entry.spc1 > 0 && adds.nrows > 0)
        count_combined_copies(ispc1, 3, entry.spc1, 3, spc, adds, kCheckRoutine, kClashCode,
                              counts.spc1, &counts.spcgd, {}, nerr);
    if (entry.hspc1 > 0 && hadds.nrows > 0)
        count_combined_copies(ihspc1, 2, entry.hspc1, 2, hspc, hadds, kCheckRoutine, kClashCode,
                              counts.hspc1, &counts.hspcg, {}, nerr);
    if (entry.spc2 > 0 && adds.nrows > 0)
        count_combined_copies(ispc2, 3, entry.spc2, 0, values, adds, kCheckRoutine, kClashCode,
                              counts.spc2, nullptr, {}, nerr);
    if (entry.hspc2 > 0 && hadds.nrows > 0)
        count_combined_copies(ihspc2, 2, entry.hspc2, 0, values, hadds, kCheckRoutine,
                              kClashCode, counts.hspc2, nullptr, {}, nerr);
}

void kv12sa(std::span<const std::int32_t> isub, std::span<const std::int32_t> idspc1,
            std::span<const std::int32_t> idhspc, std::span<const std::int32_t> ispcad,
            std::span<const std::int32_t> ispcas, std::span<const std::int32_t> ispcah,
            std::span<const std::int32_t> ispash, std::span<std::int32_t> ispc1,
            std::span<std::int32_t> ispcgd, std::span<std::int32_t> ihspc1,
            std::span<std::int32_t> ihspcg, std::span<std::int32_t> ispc2,
            std::span<std::int32_t> ihspc2, std::span<double> rspc2, std::span<double> rhspc2,
            int lsub, int nsub, int nspcs, int nhspcs, int nspcad, int nespca, int nspcah,
            int nespah, SpcTableCounts& counts, const SpcTableCounts& predicted, int ndir,
            int unit, int& nerr) {
    nerr = 0;
    const SetCombinations adds(ispcad, nspcad, ispcas, nespca);
    const SetCombinations hadds(ispcah, nspcah, ispash, nespah);
    const SetLookup spc{isub, lsub, nsub, kSelectColumn, true, idspc1, ndir, nspcs};
    const SetLookup hspc{isub, lsub, nsub, kSelectColumn, true, idhspc, ndir, nhspcs};
    const SetLookup values{isub, lsub, nsub, kSelectColumn, false, {}, ndir, 0};

    if (counts.spc1 > 0 && adds.nrows > 0) {
        expand_combined_rows(CombinedTable{ispc1, 3, 3, ispcgd, 1, {}, false}, counts.spc1,
                             &counts.spcgd, spc, adds);
        check_expansion_count(unit, kExpandRoutine, "  NSPC1 ", counts.spc1, " KSPC1 ",
                              predicted.spc1, nerr);
        check_expansion_count(unit, kExpandRoutine, " NSPCGD ", counts.spcgd, " KSPCGD ",
                              predicted.spcgd, nerr);
    }
    if (counts.hspc1 > 0 && hadds.nrows > 0) {
        expand_combined_rows(CombinedTable{ihspc1, 2, 2, ihspcg, 1, {}, false}, counts.hspc1,
                             &counts.hspcg, hspc, hadds);
        check_expansion_count(unit, kExpandRoutine, " NHSPC1 ", counts.hspc1, " KHSPC1 ",
                              predicted.hspc1, nerr);
        check_expansion_count(unit, kExpandRoutine, " NHSPCG ", counts.hspcg, " KHSPCG ",
                              predicted.hspcg, nerr);
    }
    if (counts.spc2 > 0 && adds.nrows > 0) {
        expand_combined_rows(CombinedTable{ispc2, 3, 0, {}, 1, rspc2, true}, counts.spc2, nullptr,
                             values, adds);
        check_expansion_count(unit, kExpandRoutine, "  NSPC2 ", counts.spc2, " KSPC2 ",
                              predicted.spc2, nerr);
    }
    if (counts.hspc2 > 0 && hadds.nrows > 0) {
        expand_combined_rows(CombinedTable{ihspc2, 2, 0, {}, 1, rhspc2, true}, counts.hspc2,
                             nullptr, values, hadds);
        check_expansion_count(unit, kExpandRoutine, " NHSPC2 ", counts.hspc2, " KHSPC2 ",
                              predicted.hspc2, nerr);
    }
}

}  // namespace kelvora
