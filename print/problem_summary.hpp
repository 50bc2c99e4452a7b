// The problem summaries of the printed output: the analysis model, the
// optimization or topology optimization problem, and the load cases by
// analysis kind, written from the counts that the input, preprocessing and
// design phases leave in the COMMON blocks.
//
// Every count line is written only when its count is non-zero (the few
// exceptions are noted with the counts below), so a summary lists what the
// model holds.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Counts of the analysis model (kvc12a unless noted).
struct AnalysisSummaryCounts {
    int grids = 0;               // kvc12a 154
    int spoints = 0;             // 153
    int coordinate_systems = 0;  // 1
    int crod = 0;                // 10
    int cbar = 0;                // 11
    int cbeam = 0;               // 216
    int cquad4_pshell = 0;       // 12
    int cquad4_pcomp = 0;        // 169
    int ctria3_pshell = 0;       // 13
    int ctria3_pcomp = 0;        // 170
    int cshear = 0;              // 112
    int chexa = 0;               // 16 (8-node)
    int cpenta = 0;              // 17
    int ctetra = 0;              // 21
    int chex20 = 0;              // 18 (20-node CHEXA)
    int celas = 0;               // 19
    int conm2 = 0;               // 20
    int conm3 = 0;               // 22
    int chbdy = 0;               // 86
    int cdamp = 0;               // 114
    int cmass = 0;               // 115
    int cvisc = 0;               // 116
    int tet10 = 0;               // 162
    int triax6 = 0;              // 171
    int genel = 0;               // 189
    int k2uu = 0;                // 198
    int m2uu = 0;                // 203
    int cvector = 0;             // 211
    int cbush = 0;               // 266
    int cgap = 0;                // 327
    int non_rigid_total = 0;     // 9
    int rbar = 0;                // 24
    int rrod = 0;                // 25
    int rbe1 = 0;                // 213
    int rbe2 = 0;                // 26
    int rbe3 = 0;                // 185
    int rspline = 0;             // 183
    int properties = 0;          // 165
    int materials = 0;           // 31
    int dofs = 0;                // kvc14a 4
    int thermal_dofs = 0;        // kvc17a 4
};

// Counts of a sizing or shape design (design kind 0).
struct DesignSummaryCounts {
    int independent = 0;            // kvc12d 2; the summary is written when non-zero
    int discrete = 0;               // kvc16d 27
    int dependent = 0;              // kvc12d 3
    int total = 0;                  // kvc12d 1
    int shape = 0;                  // kvc16d 1
    int direct_responses = 0;       // kvc16d 6
    int synthetic_responses = 0;    // kvc16d 7
    int potential_constraints = 0;  // kvc16d 4
    int system_identification = 0;  // kvc12d 28: non-zero makes the objective a matching
};

// Counts of a topology design (design kind 1).
struct TopologySummaryCounts {
    int independent = 0;            // tpc16t 36; the summary is written when non-zero
    int dependent = 0;              // tpc16t 37
    int total = 0;                  // tpc16t 38
    int variables_switch = 0;       // tpc16t 41: 0 when words 36 and 37 count designable elements
    int designable = 0;             // tpc16t 43
    int responses = 0;              // tpc16t 6
    int potential_constraints = 0;  // tpc16t 4
    int tindex_entries = 0;         // kvc12t 10: non-zero makes the objective a combination
};

// Load cases by analysis kind (kvc12a).
struct LoadCaseSummaryCounts {
    int static_cases = 0;      // 66
    int normal_modes = 0;      // 67 (user and internal frequency load cases)
    int loadcom = 0;           // 68
    int total = 0;             // 70
    int heat_transfer = 0;     // 98
    int direct_dynamic = 0;    // 146
    int modal_dynamic = 0;     // 147
    int buckling = 0;          // 218
    int user_frequency = 0;    // 245
};

struct ProblemSummaryCounts {
    AnalysisSummaryCounts analysis;
    DesignSummaryCounts design;
    TopologySummaryCounts topology;
    LoadCaseSummaryCounts load_cases;
};

// The counts as the COMMON blocks hold them now: kvc12a, kvc14a, kvc17a,
// kvc12d, kvc16d and kvc12t word 10. The topology design counts live in the
// topology block tpc16t, handed over as its words (word k at tpc16t[k - 1]);
// words the span does not reach count 0.
ProblemSummaryCounts problem_summary_counts(std::span<const std::int32_t> tpc16t = {});

// Writes the problem summaries on unit: the analysis summary, then for
// design kind 0 the optimization summary (when there are independent design
// variables) or for design kind 1 the topology summary (when there are
// independent topology variables), then the load cases summary and one empty
// line. A design kind other than 0 or 1 writes neither design summary.
//
// On the printed output unit (kvc11i word 4) a new page is started first.
// The 80-column layout is used when the page width (kvc12p word 1) is
// exactly 80 or when unit is another unit such as the terminal; the
// 132-column layout otherwise.
//
// The objective tables: iobj/itobj word 5 (0 minimize, 1 maximize, anything
// else no objective line) and icobj/itcobj words 1-8, the objective's label
// one character per word (the low byte). The sizing tables serve design kind
// 0, the topology tables design kind 1; a table that is not needed may be
// empty. A table too short for the words read gives no objective line (iobj,
// itobj) or a blank-filled label (icobj, itcobj); a zero character word
// prints as a blank.
void kv15sm(std::span<const std::int32_t> iobj, std::span<const std::int32_t> icobj,
            std::span<const std::int32_t> itobj, std::span<const std::int32_t> itcobj,
            const ProblemSummaryCounts& counts, int design_kind, int unit);

}  // namespace kelvora
