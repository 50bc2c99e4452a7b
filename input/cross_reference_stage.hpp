// The cross-reference stages of the input phase, after the set tables:
//   model      duplicate entries, grids and coordinate systems, GRDPNT,
//              materials and properties, elements, loads, constraints and
//              symmetry planes: every id reference becomes a row position;
//   loadcase   the loadcase records and SET lists against the directories,
//              the frequency lists and the boundary-condition and class
//              tables of the loadcases;
//   checks     the solution-control request warnings, the property and
//              material checks, the pointer checks and the mass-model flag.
#pragma once

#include "input/input_arrays.hpp"
#include "input/loadcase_analysis_type.hpp"
#include "input/param_reader.hpp"

namespace kelvora {

struct CrossReferenceWords {
    int diag = 0;                   // DIAG level of module 12
    int topology = 0;               // 1 in a topology design run
    int ianals = 0;                 // run type
    LoadcaseCounts kinds;           // loadcases by kind
    int ignored_continuations = 0;  // CQUAD4/CTRIA3 continuation lines skipped
    int ifmax = 0;                  // 1 when a PCOMP ply asks for IFMAX output
    int failure_theory = 0;         // 1 stress, 2 strain, 3 both
    int freq_workspace = 0;         // frequencies the FREQ readers foresee
    int nll1as = 0;                 // static loadcases marked for inertia relief
    int thickness = 0;              // THICKNESS request flag (-1 requested)
    int density = 0;                // DENSITY request flag
    int m2uu_files = 0;             // M2UU matrices of the executive section
    int compat = 0;                 // compatibility option of the SOL statement
    int split = 0;                  // 1 when a design relation asked for SPLIT
    int match = 0;                  // match mode: 1 DMATCH, 2 DINDEX, 3 both, 0 none
    int response_modes = 0;         // highest mode number a design response names

    // Results.
    int tsmoot = -1;                // PARAM TSMOOT, settled by the model stage
    int findex_mode = 0;            // FINDEX kinds of the PCOMPs
    int npshel = 0, npsold = 0, npcomp = 0, npaxis = 0;
    int mass_model = 0;             // 1 when a lumped mass is possible
    int used_frequencies = 0;
    int used_discrete_values = 0;   // values of the discrete set groups
    int objective = 0;              // 1 when the design model has an objective
};

// The model cross-reference stage. Never ends the phase: its errors are
// added to ierr.
void model_cross_reference(InputCounts& counts, ParamBlock& params, CrossReferenceWords& w,
                           int& ierr, int& iwarn);

// The loadcase cross-reference stage. False when the loadcase resolution
// counted errors (the phase ends at once); the errors of the later steps
// are added to ierr.
bool loadcase_cross_reference(InputCounts& counts, ParamBlock& params, CrossReferenceWords& w,
                              int& ierr, int& iwarn);

// The checks after the design cross-reference. False when the phase ends
// (ierr > 0 after the renumbering or after the property checks).
bool model_checks(InputCounts& counts, ParamBlock& params, CrossReferenceWords& w, int& ierr,
                  int& iwarn);

}  // namespace kelvora
