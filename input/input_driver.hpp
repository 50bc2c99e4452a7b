// The input phase driver: turns the input deck into the named arrays and
// COMMON values that the later phases read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "input/input_arrays.hpp"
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
// renumbering or the property checks ends the phase early. At the normal
// end (no error counted): the restart warning, the releases and deletions
// of the array table, the whole-model checks (a model without a grid, an
// element or a property, a bulk data section without entries among them, is
// error 120049), the counts, maxima, options and PARAM values written to
// kvc12a, kvc12d, kvc12t and kvc12r, and the closing check of the work
// array. However the phase ends, the scratch copy is deleted (also when a
// fatal stop passes through).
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

// End of the input phase ------------------------------------------------------

// Element size maxima of a model (kvc12a words 74 to 77): s1 and s2 start
// at 6 and 21, s3 at 1 and s4 at 6 and each is raised to the value of
// every element family the deck holds (bars and beams 12/78; beams with
// warping 14/105; RBE3 6(n+1)/36(n+1) with n its largest grid count;
// RSPLINE 18; QUAD4, TRIA3 and their composite forms 24/300/1028/12; shear
// panels 12/78 and s4 12; QUAD8 and TRIA6 78/1785/864/27; HEXA, PENTA and
// TETRA 24/300/2268/24; HEX20 63/2016/10206/63; TET10 30/465/1620/30;
// TRIAX6 18/171/171/18; GENEL the reader's largest size and packed size;
// CHBDY s4 12). The user-matrix maxima (words 208 and 209): s5 the
// largest order and s6 the largest packed size of the K2UU and M2UU
// matrices, 0 without them.
struct ElementSizeMaxima {
    int s1 = 6, s2 = 21, s3 = 1, s4 = 6;
    int s5 = 0, s6 = 0;
};
struct ElementSizeInputs {
    int rbe3_largest = 0;   // largest grid count of one RBE3
    int genel_size = 0;     // largest nUI + nUD of one GENEL
    int genel_packed = 0;   // its packed size
    int k2uu_files = 0, k2uu_order = 0, k2uu_packed = 0;
    int m2uu_files = 0, m2uu_order = 0, m2uu_packed = 0;
};
ElementSizeMaxima element_size_maxima(const InputCounts& counts, const ElementSizeInputs& in);

// Structural element total: bars and beams, rods, TRIA3, TRIA6, QUAD4,
// QUAD8, TETRA, PENTA, HEXA, HEX20, TET10, composite QUAD4 and TRIA3, and
// TRIAX6.
int structural_element_total(const InputCounts& counts);

// Pressure-load total (kvc12a word 48): PLOADA, PLOAD1 and PLOAD4 entries,
// the PLOAD2 and PLOAD5 element references (pld2g, pld5g: the list length
// plus the list parts that LOAD copies address again) and PLOADX1 entries.
int pressure_load_total(const InputCounts& counts, int pld2g, int pld5g);

// The restart warning: a restart from a design cycle (icycle > 0) of a
// model with frequency responses (ndresp1 > 0) and EIGR entries, with
// mode tracking on in a loadcase (tracked > 0), or with loadcases left
// untracked (untracked < neigr) while PARAM MODTRK is on: warning -129175
// under "KV1200", iwarn + 1.
void input_restart_warning(int icycle, int ndresp1, int neigr, int tracked, int untracked,
                           int modtrk, int& iwarn);

// The whole-model checks of the end of the phase, in their fixed order.
// Each error adds 1 to ierr and each warning 1 to iwarn, printed under
// "KV1200"; PARAM EOF, the lumped-mass word and the first eigenvector
// response count are corrected as the checks say.
struct EndCheckValues {
    int ngrid = 0, nelem = 0, nprop = 0;  // 120049 when one is 0
    int nhmat = 0;                        // heat-transfer materials
    int heat_loadcases = 0;
    int structural_elements = 0;
    int nshear = 0, ntriax = 0, ntet10 = 0, nhex20 = 0;
    int topology = 0;                     // 1 in a topology design run
    int diag26 = 0;                       // DIAG level of module 26
    int dynamic_or_buckling = 0;          // frequency, buckling and transient loadcases
    int ese_request = 0;                  // element strain-energy output requests
    int eigvec1 = 0, eigvec2 = 0;         // eigenvector response counts (corrected)
    int tracked = 0;                      // loadcases with mode tracking on
    int inertia = 0;                      // inertia responses
    int ianals = 0;                       // run type
    int lumped_mass = 0;                  // kvc12a word 164 (corrected)
};
void input_end_checks(EndCheckValues& v, ParamBlock& params, int& ierr, int& iwarn);

}  // namespace kelvora
