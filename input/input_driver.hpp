// The input phase driver: turns the input deck into the named arrays and
// COMMON values that the later phases read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "input/param_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

// The input phase. The arguments are the main driver's variables, read and
// written by the stages that own them:
//   irstrt    restart request (RESTART statement)
//   icycle    design cycle to restart from; -1 after a RESTART from cycle
//             0, which ends the phase right after the executive stage with
//             no model (the main driver then skips the model phases)
//   ichkpt    checkpoint request (CHKPNT)
//   ianals    run type: 0 design, 1 check, 2 analysis, 3 sensitivity, 4 reduce
//   isolop    compatibility option of the SOL statement (cleared at entry)
//   slabel, clabel  loadcase and combination labels (blanked at entry)
//   iecho     echo request (the ECHO statement)
//   iters     design-cycle request (APRINT word)
//   ipost     post-processing format code
//   iextmx    external-matrix code (EXTERNAL statement)
//   iopt12    DPRINT word; imprnt MPRINT word
//   iopt14..iopt17  MASS, VOLUME, SUMMARY and DRESP2 words
//   isnsout   SENSITIVITY word (sensitivity output request)
//   iopt19..iopt24  DYNOUTPUT, POSTOUTPUT, DVGRID, BASIS/PERTURBATION,
//             SHAPE and GRAPH words
//   idesop    TVAR word (design variable output; -1 at entry)
//   iopt26    DESIGN word
//   itopo     topology flag (0 at entry)
//   ishape    shape-check level; itapel PARAM TAPELB; itsmoo PARAM TSMOOT
//             (-1 at entry)
//   iscrpr    stress-ratio flag of the bulk prescan; isurf (11 words) the
//             TSURF options; isspre result of the solution control prescan
//   ierr, iwarn, info  the run's error, warning and information counts,
//             added to (never cleared)
//
// Stages, in their fixed order: the scratch copy of the deck and its first
// pass up to BEGIN BULK; the job name and the title page; the executive
// control section (kv12se), the driver's own DIAG level and the user
// matrix files; the solution control prescan (kv12ss) into a statement code
// list taken from the free space, the solution control arrays and the
// solution control reader (kv12rc); the optimizer parameter tables, a
// fresh code list and the identifier tables of the bulk prescan (kv12sc),
// the counts it leaves, the fits of its tables, the user shared libraries
// (after a clean prescan, never in a CHECK run), the limit tables and the
// model arrays; the bulk readers and the steps right after them; the fill
// checks; the set tables (LOAD, SPCADD and MPCADD combinations flattened,
// directories compacted); the model, loadcase and dynamic cross-reference;
// the property, pointer and mass-model checks; and, at a normal end, the
// counts written to COMMON and the arrays released or deleted. An error
// count above 0 after the deck copy, an error after the executive stage, a
// solution control section without a line, an error count above 0 after
// the bulk prescan, after the readers or after the set tables, an error of
// the loadcase cross-reference, or an error count above 0 after the
// renumbering or the property checks ends the phase early. A bulk data
// section without entries ends it after the fill checks.
// However the phase ends, the scratch copy is deleted (also when a fatal
// stop passes through).
//
// With the DIAG level of module 12 at 5 or more the stages record their
// timer labels ("KV12SE", "KV12SS", "KV12RC", "KV12SC", "LOADCA", "BULKRE",
// "KV12SP", "KV12LL", "KV12SA", "KV12MA", "KV12CR", "RENUM "), printed
// as the DIAG levels of modules 01 and 08 ask; at 6 or more the read-only
// check runs after each stage routine and its count is added to ierr; at
// 7 and 8 or more the stages dump their arrays.
void kv1200(int& irstrt, int& icycle, int& ichkpt, int& ianals, int& isolop,
            std::span<CharBlock<72>, 20> slabel, std::span<CharBlock<72>, 10> clabel, int& iecho,
            int& iters, int& ipost, int& iextmx, int& iopt12, int& imprnt, int& iopt14,
            int& iopt15, int& iopt16, int& iopt17, int& isnsout, int& iopt19, int& iopt20,
            int& iopt21, int& iopt22, int& iopt23, int& iopt24, int& idesop, int& iopt26,
            int& itopo, int& ishape, int& itapel, int& itsmoo, int& iscrpr, std::span<int, 11> isurf,
            int& isspre, int& ierr, int& iwarn, int& info);

// Free-space bounds ---------------------------------------------------------

// The three sizes the bulk prescan stage takes from the free space f of the
// work array: each is f in single precision times its single-precision
// factor, less 2, rounded to single precision and truncated toward zero
// (0.2 the statement code list, 0.01 the rows of each identifier table,
// 0.05 the prescan's own bound). A result below 0 is taken as 0.
struct FreeSpaceBounds {
    std::int64_t code_list = 0;
    int table_rows = 0;
    int third = 0;
};
FreeSpaceBounds free_space_bounds(std::int64_t f);

// The design-model class of the match entries: x DMATCH and DMATCH2 items,
// y the items of DINDEX, DMATCH and DMATCH2 entries together. 1 when x > 0
// and x = y; 2 when x = 0 and y > 0; 3 when 0 < x < y; 0 otherwise.
int match_mode(int x, int y);

}  // namespace kelvora
