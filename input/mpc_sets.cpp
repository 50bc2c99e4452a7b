// MPCADD flattening: checks, counts and directory marks (kv12m1), then the
// expansion and the directory rebuild (kv12ma). The traversal is the one of
// the SPCADD flattening, with the MPC set in ISUB word 2.
#include "input/mpc_sets.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "input/spc_sets.hpp"
#include "util/table_rows.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kCheckRoutine = "KV12M1";
constexpr std::string_view kExpandRoutine = "KV12MA";
constexpr int kNestedCode = 129441;
constexpr int kClashCode = 129440;
// ISUB word of the MPC set a loadcase selects.
constexpr int kSelectColumn = 2;
// Directory words: internal number, set id, entries read (negative: marked).
constexpr int kDirNumber = 1;
constexpr int kDirKey = 2;
constexpr int kDirMark = 3;

// Directory rows whose mark word is 0 or more.
int unmarked_rows(std::span<const std::int32_t> dir, int ndir, int nrows) {
    if (ndir < kDirMark) return rows_held(dir.size(), ndir, nrows);
    int kept = 0;
    const int n = rows_held(dir.size(), ndir, nrows);
    for (int d = 1; d <= n; ++d)
        if (dir[table_index(ndir, d, kDirMark)] >= 0) ++kept;
    return kept;
}

// Copies the unmarked rows of dir, in order, into target numbered 1, 2, ...;
// returns the rows written (never past the end of target).
int rebuild_directory(std::span<const std::int32_t> dir, int ndir, int nrows,
                      std::span<std::int32_t> target) {
    const int n = rows_held(dir.size(), ndir, nrows);
    int written = 0;
    for (int d = 1; d <= n; ++d) {
        const std::int32_t mark = ndir >= kDirMark ? dir[table_index(ndir, d, kDirMark)] : 0;
        if (mark < 0) continue;
        if (table_index(ndir, written + 1, ndir) >= target.size()) break;
        ++written;
        target[table_index(ndir, written, kDirNumber)] = written;
        target[table_index(ndir, written, kDirKey)] = dir[table_index(ndir, d, kDirKey)];
        for (int c = kDirMark; c <= ndir; ++c) target[table_index(ndir, written, c)] = dir[table_index(ndir, d, c)];
    }
    return written;
}

}  // namespace

void kv12m1(std::span<const std::int32_t> isub, std::span<std::int32_t> idmpc,
            std::span<std::int32_t> idhmpc, std::span<const std::int32_t> impc,
            std::span<const std::int32_t> ihmpc, std::span<const std::int32_t> impcad,
            std::span<const std::int32_t> impcas, std::span<const std::int32_t> impcah,
            std::span<const std::int32_t> impash, int lsub, int nsub, int ndir, int nmpcs,
            int nhmpcs, MpcTableCounts& counts, int nmpcad, int nempca, int nmpcah, int nempah,
            int& ndirm, int& ndirh, int& nerr) {
    nerr = 0;
    const SetCombinations adds(impcad, nmpcad, impcas, nempca);
    const SetCombinations hadds(impcah, nmpcah, impash, nempah);
    const SetLookup mpc{isub, lsub, nsub, kSelectColumn, true, idmpc, ndir, nmpcs};
    const SetLookup hmpc{isub, lsub, nsub, kSelectColumn, true, idhmpc, ndir, nhmpcs};

    check_combination_nesting(adds, kCheckRoutine, kNestedCode, nerr);
    check_combination_nesting(hadds, kCheckRoutine, kNestedCode, nerr);

    const MpcTableCounts entry = counts;
    if (entry.mpc > 0 && adds.nrows > 0)
        count_combined_copies(impc, 2, entry.mpc, 2, mpc, adds, kCheckRoutine, kClashCode,
                              counts.mpc, &counts.mpcg, idmpc, nerr);
    if (entry.hmpc > 0 && hadds.nrows > 0)
        count_combined_copies(ihmpc, 2, entry.hmpc, 2, hmpc, hadds, kCheckRoutine, kClashCode,
                              counts.hmpc, &counts.hmpcg, idhmpc, nerr);

    ndirm = unmarked_rows(idmpc, ndir, nmpcs);
    ndirh = unmarked_rows(idhmpc, ndir, nhmpcs);
}

void kv12ma(std::span<const std::int32_t> isub, std::span<const std::int32_t> idmpc,
            std::span<const std::int32_t> idhmpc, std::span<std::int32_t> impc,
            std::span<std::int32_t> jmpc, std::span<std::int32_t> ihmpc,
            std::span<std::int32_t> jhmpc, std::span<double> rmpc, std::span<double> rhmpc,
            std::span<const std::int32_t> impcad, std::span<const std::int32_t> impcas,
            std::span<const std::int32_t> impcah, std::span<const std::int32_t> impash,
            std::span<std::int32_t> idmpct, std::span<std::int32_t> idhmpt, int lsub, int nsub,
            int ndir, int nmpcs, int nhmpcs, MpcTableCounts& counts,
            const MpcTableCounts& predicted, int nmpcad, int nempca, int nmpcah, int nempah,
            int& ndirm, int& ndirh, int unit, int& nerr) {
    nerr = 0;
    const SetCombinations adds(impcad, nmpcad, impcas, nempca);
    const SetCombinations hadds(impcah, nmpcah, impash, nempah);
    const SetLookup mpc{isub, lsub, nsub, kSelectColumn, true, idmpc, ndir, nmpcs};
    const SetLookup hmpc{isub, lsub, nsub, kSelectColumn, true, idhmpc, ndir, nhmpcs};

    if (counts.mpc > 0 && adds.nrows > 0) {
        expand_combined_rows(CombinedTable{impc, 2, 2, jmpc, 2, rmpc, true}, counts.mpc,
                             &counts.mpcg, mpc, adds);
        check_expansion_count(unit, kExpandRoutine, "  NMPC ", counts.mpc, " KMPC ",
                              predicted.mpc, nerr);
        check_expansion_count(unit, kExpandRoutine, " NMPCG ", counts.mpcg, " KMPCG ",
                              predicted.mpcg, nerr);
    }
    if (counts.hmpc > 0 && hadds.nrows > 0) {
        expand_combined_rows(CombinedTable{ihmpc, 2, 2, jhmpc, 1, rhmpc, true}, counts.hmpc,
                             &counts.hmpcg, hmpc, hadds);
        check_expansion_count(unit, kExpandRoutine, "  NHMPC ", counts.hmpc, " KHMPC ",
                              predicted.hmpc, nerr);
        check_expansion_count(unit, kExpandRoutine, " NHMPCG ", counts.hmpcg, " KHMPCG ",
                              predicted.hmpcg, nerr);
    }
    if (nmpcs > 0) {
        const int written = rebuild_directory(idmpc, ndir, nmpcs, idmpct);
        check_expansion_count(unit, kExpandRoutine, "  IN  ", written, " IN ", ndirm, nerr);
        ndirm = written;
    }
    if (nhmpcs > 0) {
        const int written = rebuild_directory(idhmpc, ndir, nhmpcs, idhmpt);
        check_expansion_count(unit, kExpandRoutine, "  IN  ", written, " IN ", ndirh, nerr);
        ndirh = written;
    }
}

}  // namespace kelvora
