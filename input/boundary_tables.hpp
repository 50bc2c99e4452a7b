// Boundary conditions and per-kind loadcase tables: the loadcases grouped by
// boundary condition (so the solvers factorize each distinct one once), one
// record per loadcase in the table of its analysis kind, the numbering of
// the modes, vector slots and excitation frequencies the solvers produce,
// and the rows of the static loadcases that direct matrix input loads name.
//
// Tables are runs of rows of nw 32-bit integers (row r, column c at
// t[(r-1)*nw + (c-1)]); rows and columns count from 1. Selections in ISUB
// are the internal rows the loadcase resolution left there.
#pragma once

#include <cstdint>
#include <span>

#include "input/loadcase_analysis_type.hpp"

namespace kelvora {

// What kv12bc reads. isub: the loadcase table (row width nwsub, nsub rows).
// ieigr: EIGR rows (6 words: 1 id, 2 number of modes, 4 method code), reigr
// (3 doubles per row: 1, 2 frequency bounds) and iieigr (3 words per row).
// seqi: nsubc combination coefficients per loadcase, in loadcase order.
// idfreq: the FREQUENCY list (nwfreq words per row, row number in word 1,
// nfqset rows); igfreq: 2 words per frequency set (2 = number of
// frequencies). igrav (2 words, id in 1), icent (3 words, id in 1).
// imigp: direct matrix input loads (5 words per row); its column 3, a count
// of static loadcases, is rewritten with the ISTLOD row. ideigr (optional,
// 3 words per row, id in word 2): the METHOD list, so that messages name
// the EIGR identification rather than its list row.
struct ClassTableInputs {
    std::span<std::int32_t> isub;
    int nwsub = 103;
    int nsub = 0;
    std::span<const std::int32_t> ieigr;
    int neigr = 0;
    std::span<const double> reigr;
    std::span<const std::int32_t> iieigr;
    std::span<const double> seqi;
    int nsubc = 0;
    std::span<const std::int32_t> idfreq;
    int nwfreq = 3;
    int nfqset = 0;
    std::span<const std::int32_t> igfreq;
    std::span<const std::int32_t> igrav;
    int ngrav = 0;
    std::span<const std::int32_t> icent;
    int ncent = 0;
    std::span<std::int32_t> imigp;
    int nmigp = 0;
    std::span<const std::int32_t> ideigr;
    int nideigr = 0;
};

// What kv12bc fills, with the row widths of kvc11a (words 21, 2, 3, 18, 19,
// 20, 24, 25). ibcdef has room for bc_capacity rows, irdlod for rd_capacity
// rows, ihbcdf (4 words per row) for the heat loadcases; the kind tables
// for the loadcases of their kind; rdylod and rbklod 2 doubles per row;
// ilodpt 2 words per loadcase; seq nsubc doubles per static loadcase.
struct ClassTables {
    std::span<std::int32_t> ibcdef;
    int nwbc = 17;
    int bc_capacity = 0;
    std::span<std::int32_t> ihbcdf;
    std::span<std::int32_t> istlod;
    int nwst = 9;
    std::span<std::int32_t> idylod;
    int nwdy = 16;
    std::span<double> rdylod;
    std::span<std::int32_t> ilodpt;
    std::span<double> seq;
    std::span<std::int32_t> ihtlod;
    int nwht = 3;
    std::span<std::int32_t> iddlod;
    int nwdd = 7;
    std::span<std::int32_t> idmlod;
    int nwdm = 10;
    std::span<std::int32_t> irdlod;
    int nwrd = 10;
    int rd_capacity = 0;
    std::span<std::int32_t> ibklod;
    int nwbk = 14;
    std::span<double> rbklod;
};

// The counts kv12bc returns; counters 1 to 14 in the order of the kvc12a
// words the input phase stores them in (71, 219, 72, 73, 220, 113, 143,
// 144, 148, 149, 155, 156, 157, 278).
struct ClassTableResults {
    int nrdlod = 0;  // reduction records (IRDLOD rows used)
    int nbcdef = 0;  // boundary conditions (IBCDEF rows used)
    int nhbcdf = 0;  // heat boundary conditions (IHBCDF rows used)
    int total_modes = 0;            // 1: normal modes of all IDYLOD rows
    int total_buckling_modes = 0;   // 2: buckling modes of all IBKLOD rows
    int max_static_per_bc = 0;      // 3
    int max_subspace_modes = 0;     // 4: largest SUB subspace, normal modes
    int max_subspace_buckling = 0;  // 5: largest SUB subspace, buckling
    int max_heat_per_bc = 0;        // 6
    int max_direct_per_bc = 0;      // 7
    int max_modal_per_bc = 0;       // 8
    int direct_positions = 0;       // 9: sum of IDDLOD column 5
    int modal_positions = 0;        // 10: sum of IDMLOD column 6
    int direct_groups = 0;          // 11: end of IDDLOD column 6 numbering
    int modal_groups_damped = 0;    // 12: end of IDMLOD column 7 numbering
    int modal_groups_undamped = 0;  // 13: end of IDMLOD column 10 numbering
    int max_modal_dylod_row = 0;    // 14: largest IDYLOD row a modal loadcase uses
};

// The per-loadcase boundary and kind tables, run by the input phase as the
// last step of the loadcase cross-reference (after the loadcase resolution
// and the frequency lists), with the tables above and the loadcase counts
// by kind (counts: static, normal modes, heat, direct and modal frequency,
// buckling). mode_count: the largest mode number the design responses name
// (used for an open Lanczos/XSV mode count). bailout, solver: PARAM BAILOUT
// and PARAM SOLVER (a static and a normal-modes loadcase may share a
// boundary condition when either is 1). Every result is written (zeros
// first). nerr is cleared on entry and counts the errors (the caller adds
// it to the phase's error total): an XSV method on a buckling loadcase
// (129418, continued as Lanczos), a modal or buckling loadcase whose MODES
// or STATLOAD loadcase is not a normal-modes or static one (left out of the
// tables), more ASET boundary conditions than rd_capacity. Internal
// inconsistencies (a direct input load naming a static loadcase beyond the
// static count, a FREQUENCY selection missing from the list, a table too
// small for its rows) end the run through the fatal stop (129238).
void kv12bc(ClassTableInputs& in, ClassTables& out, const LoadcaseCounts& counts, int mode_count,
            int bailout, int solver, ClassTableResults& res, int& nerr);

}  // namespace kelvora
