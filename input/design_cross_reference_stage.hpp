// The design steps of the input phase's cross-reference stages: the
// optimizer defaults of the model cross-reference, the cross-reference of
// the design model (design variables and links, relations, responses,
// constraints and objective, topology entries), the design-domain grid
// lists and the PSHELL bending-entry check.
#pragma once

#include "input/cross_reference_stage.hpp"
#include "input/input_arrays.hpp"
#include "input/param_reader.hpp"

namespace kelvora {

// kv12do with the PARAM XSV values, the TPROP and topography group counts,
// the split flag (1 also when DSPLIT entries exist) and the match mode; its
// errors are added to ierr.
void optimizer_defaults_step(const InputCounts& c, ParamBlock& params, CrossReferenceWords& w,
                             int& ierr, int& iwarn);

// The design work arrays, kv12dv (when design variables exist), kv12dp,
// kv12dc (the objective flag into w.objective) and, in a topology run,
// kv12nt, with the deletions of the readers' work arrays and the DIAG 8
// dumps. Errors go to ierr; the caller ends the phase when ierr > 0.
void design_cross_reference(const InputCounts& c, CrossReferenceWords& w, int& ierr, int& iwarn);

// Deletes the work arrays of the design cross-reference (IWK, C0W$).
void delete_design_work_arrays();

// kv12dd: the design-domain grid lists without their corner grids; IDOML
// is contracted and NDOML follows when the lists became shorter.
void design_domain_lists(InputCounts& c, const CrossReferenceWords& w, int& ierr);

// kv12cp under PARAM SHELLCK.
void shell_bending_check(const InputCounts& c, ParamBlock& params, const CrossReferenceWords& w,
                         int& ierr);

}  // namespace kelvora
