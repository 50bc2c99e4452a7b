// The set-table stage of the input phase: LOAD combinations flattened into
// the static load tables, gravity sets merged into the static load sets
// (gravity mode 0), SPCADD and MPCADD combinations flattened, every set
// that the deck asks for without bulk data reported, and every set
// directory reduced to (internal number, set id) per row.
#pragma once

#include "input/input_arrays.hpp"

namespace kelvora {

struct SetTableWords {
    int diag = 0;                 // DIAG level of module 12
    int igmeth = 0;               // gravity option of the executive section
    int loadck = 0;               // PARAM LOADCK
    int heat_loadcases = 0;       // leading IDTEMP rows that are heat loadcases
    int transient_loadcases = 0;  // direct + modal transient loadcases
    bool report_missing_sets = true;  // the reports of sets without bulk data
};

// The stage. counts: the driver's counts, set to what the tables hold
// afterwards. ierr is added to; false when the phase ends (ierr > 0 after
// the flattening or after the reports of missing sets).
bool set_table_stage(InputCounts& counts, const SetTableWords& w, int& ierr, int& iwarn);

}  // namespace kelvora
