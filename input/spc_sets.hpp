// SPCADD flattening of the input phase: after these two steps every SPC set,
// whether a loadcase selects it directly or only through an SPCADD, is a
// plain group of rows in the SPC tables carrying that set's own
// identification, so later phases never look at SPCADD entries again.
//
// Tables (rows of 32-bit integers, row r word c at t[(r-1)*nw + c-1]):
//   ISUB    loadcase table, row length lsub; word 1 the SPC set selected
//   IDSPC1  structural SPC set directory, row length ndir (3): internal
//           number, set id (ascending), spare; IDHSPC the heat twin
//   ISPCAD  4: own row, SPCADD set id, first and last member position in
//           ISPCAS (first = 0: no members); ISPCAH/ISPASH the heat twins
//   ISPC1   3: set, component code, last position of its point list in ISPCGD
//   ISPC2   3: set, point, component code; RSPC2 its nonzero enforced value
//   IHSPC1  2: heat set, last position in IHSPCG;  IHSPC2 2: heat set, point;
//           RHSPC2 its temperature
//
// A set S is selected when some ISUB row holds S in word 1. Its memberships
// are visited in SPCADD row order and, within a row, in member order. Each
// membership copies every row of S under the SPCADD's id, except that the
// first membership of a set that is not selected relabels the row instead.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// The combination entries of one kind (SPCADD or MPCADD, structural or
// heat) as both flattening steps read them: nrows rows of 4 words (own row,
// combined set id, first and last member position) and the member list of
// nmembers ids. Member positions outside the list are ignored.
struct SetCombinations {
    std::span<const std::int32_t> rows;
    int nrows = 0;
    std::span<const std::int32_t> members;
    int nmembers = 0;

    SetCombinations(std::span<const std::int32_t> r, int nr, std::span<const std::int32_t> m,
                    int nm)
        : rows(r),
          nrows(std::max(0, std::min<int>(nr, static_cast<int>(r.size() / 4)))),
          members(m),
          nmembers(std::max(0, std::min<int>(nm, static_cast<int>(m.size())))) {}

    // The combined set id of row a (1-based).
    int id(int a) const { return rows[static_cast<std::size_t>(a - 1) * 4 + 1]; }
    // Calls f(a, member) for every member position of row a, in order.
    template <class F>
    void for_each_member(int a, F&& f) const {
        const std::size_t base = static_cast<std::size_t>(a - 1) * 4;
        const int first = rows[base + 2];
        if (first == 0) return;
        const int lo = std::max(first, 1), hi = std::min<int>(rows[base + 3], nmembers);
        for (int p = lo; p <= hi; ++p) f(a, members[static_cast<std::size_t>(p - 1)]);
    }
    // Calls f(combined id) for every membership of set s: rows in order,
    // within a row the member positions in order.
    template <class F>
    void for_each_membership(int s, F&& f) const {
        for (int a = 1; a <= nrows; ++a)
            for_each_member(a, [&](int row, int member) {
                if (member == s) f(id(row));
            });
    }
};

// True when some of the nsub rows of the loadcase table (row length lsub)
// holds set s in word col.
bool set_selected(std::span<const std::int32_t> isub, int lsub, int nsub, int col, int s);

// How the flattening steps classify the set s of a table row: selected when
// an ISUB row holds it in word select_col; with lookup, a row whose set is
// not in the directory (row length ndir, ndirrows rows, id in word 2) is
// left alone.
struct SetLookup {
    std::span<const std::int32_t> isub;
    int lsub = 0;
    int nsub = 0;
    int select_col = 1;
    bool lookup = false;
    std::span<const std::int32_t> dir{};
    int ndir = 3;
    int ndirrows = 0;
};

// First pass over rows 1..nrows of a table (row length nw; endcol the word
// holding the end of the row's list, 0 when the rows own no list). For each
// row whose set the lookup accepts: message clash_code (argument: the set)
// under routine for every combination whose own id is the row's set, one
// error each; one row added to rowcount, and the row's list length to
// *listcount, for every membership that copies. With a non-empty mark_dir
// (the directory, writable), word 3 of the directory row of a set that no
// loadcase selects is negated where it is positive.
void count_combined_copies(std::span<const std::int32_t> rows, int nw, int nrows, int endcol,
                           const SetLookup& lookup, const SetCombinations& adds,
                           std::string_view routine, int clash_code, int& rowcount,
                           int* listcount, std::span<std::int32_t> mark_dir, int& nerr);

// A table as the second pass writes it: rows of nw words whose word endcol
// (0: none) ends the row's list in a companion table of lw words a position,
// and values (has_values) one per list position, or one per row when the
// rows own no list.
struct CombinedTable {
    std::span<std::int32_t> rows;
    int nw = 0;
    int endcol = 0;
    std::span<std::int32_t> list{};
    int lw = 1;
    std::span<double> values{};
    bool has_values = false;
};

// Second pass over the rows present on entry (rowcount): the first
// membership of a set that is not selected relabels the row, every other
// membership appends a copy under the combination's id with a copy of the
// row's list and values at the end of the companion tables. rowcount and
// *listcount come in as the current counts and go out as the counts now
// held. An append that does not fit the spans is left out (the counts stay
// what the arrays hold, and the comparison with the prediction reports it).
void expand_combined_rows(const CombinedTable& t, int& rowcount, int* listcount,
                          const SetLookup& lookup, const SetCombinations& adds);

// Reports (message code under routine, arguments member and calling id) every
// member of a combination that is the id of a combination of the same kind,
// the calling one included; one error each. Runs only with two or more
// combinations.
void check_combination_nesting(const SetCombinations& adds, std::string_view routine, int code,
                               int& nerr);

// Compares a count the expansion produced with the count the first pass
// predicted. On a difference prints the 129999 header of routine (kv1299)
// and writes on unit (the printed output) "COUNTER NUMBERS DO NOT MATCH."
// with both labelled counts, and adds one error.
void check_expansion_count(int unit, std::string_view routine, std::string_view produced_label,
                           int produced, std::string_view predicted_label, int predicted,
                           int& nerr);

// Row counts and list lengths of the SPC tables (the six counters the two
// steps pass, in this order).
struct SpcTableCounts {
    int spc1 = 0;   // rows of ISPC1    (NSPC1 / KSPC1)
    int spcgd = 0;  // length of ISPCGD (NSPCGD / KSPCGD)
    int hspc1 = 0;  // rows of IHSPC1   (NHSPC1 / KHSPC1)
    int hspcg = 0;  // length of IHSPCG (NHSPCG / KHSPCG)
    int spc2 = 0;   // rows of ISPC2    (NSPC2 / KSPC2)
    int hspc2 = 0;  // rows of IHSPC2   (NHSPC2 / KHSPC2)
    friend bool operator==(const SpcTableCounts&, const SpcTableCounts&) = default;
};

// First pass, called by the input driver after the readers and the set list
// merges when there is at least one SPCADD or heat SPCADD entry (nspcad or
// nspcah > 0), with counts preset to the current table counts. Reports
// SPCADD entries naming another SPCADD (129272) and SPCADD ids that are also
// SPC/SPC1 set ids (129271) under "KV12S1", one error each, and raises
// counts to the rows and list lengths the expansion will produce. Changes
// nothing else. nespca / nespah are the lengths of ISPCAS / ISPASH.
// The driver enlarges the tables to the returned counts and calls kv12sa
// only when nerr is 0.
void kv12s1(std::span<const std::int32_t> isub, std::span<const std::int32_t> idspc1,
            std::span<const std::int32_t> idhspc, std::span<const std::int32_t> ispcad,
            std::span<const std::int32_t> ispcas, std::span<const std::int32_t> ispcah,
            std::span<const std::int32_t> ispash, std::span<const std::int32_t> ispc1,
            std::span<const std::int32_t> ispc2, std::span<const std::int32_t> ispcgd,
            std::span<const std::int32_t> ihspc1, std::span<const std::int32_t> ihspc2,
            std::span<const std::int32_t> ihspcg, int lsub, int nsub, int nspcs, int nhspcs,
            int nspcad, int nespca, int nspcah, int nespah, SpcTableCounts& counts, int ndir,
            int& nerr);

// Second pass, called by the input driver after it enlarged the SPC tables
// to the counts of kv12s1 (predicted) and only when kv12s1 counted no error.
// Relabels and appends rows as the expansion rule says, never writing past
// the end of a span; counts receives the rows and lengths now in the tables
// (the driver stores them). A count differing from its prediction is
// reported on unit ("COUNTER NUMBERS DO NOT MATCH.", 129999 under "KV12SA")
// and counts one error.
void kv12sa(std::span<const std::int32_t> isub, std::span<const std::int32_t> idspc1,
            std::span<const std::int32_t> idhspc, std::span<const std::int32_t> ispcad,
            std::span<const std::int32_t> ispcas, std::span<const std::int32_t> ispcah,
            std::span<const std::int32_t> ispash, std::span<std::int32_t> ispc1,
            std::span<std::int32_t> ispcgd, std::span<std::int32_t> ihspc1,
            std::span<std::int32_t> ihspcg, std::span<std::int32_t> ispc2,
            std::span<std::int32_t> ihspc2, std::span<double> rspc2, std::span<double> rhspc2,
            int lsub, int nsub, int nspcs, int nhspcs, int nspcad, int nespca, int nspcah,
            int nespah, SpcTableCounts& counts, const SpcTableCounts& predicted, int ndir,
            int unit, int& nerr);

}  // namespace kelvora
