// The set-table stage of the input phase: LOAD combinations flattened into
// the static load tables, gravity sets merged into the static load sets
// (gravity mode 0), SPCADD and MPCADD combinations flattened, every set
// that the deck asks for without bulk data reported, and every set
// directory reduced to (internal number, set id) per row.
#pragma once

#include <cstdint>
#include <vector>

#include "input/input_arrays.hpp"

namespace kelvora {

struct SetTableWords {
    int diag = 0;                 // DIAG level of module 12
    int igmeth = 0;               // gravity option of the executive section
    int loadck = 0;               // PARAM LOADCK
    // Heat transfer loadcase ids that IDTEMP holds (ascending): their rows
    // need no bulk data.
    std::vector<std::int32_t> heat_temp_ids;
    int transient_loadcases = 0;  // direct + modal transient loadcases
    bool report_missing_sets = true;  // the reports of sets without bulk data
};

// What the stage leaves for the end of the phase besides the counts: the
// PLOAD2 and PLOAD5 element references (the list lengths plus the list
// parts that the copies of the LOAD expansion address again; the lists
// themselves never grow).
struct SetTableResults {
    int pld2g_refs = 0;
    int pld5g_refs = 0;
};

// The stage. counts: the driver's counts, set to what the tables hold
// afterwards. ierr is added to; false when the phase ends (ierr > 0 after
// the flattening or after the reports of missing sets).
bool set_table_stage(InputCounts& counts, const SetTableWords& w, int& ierr, int& iwarn,
                     SetTableResults* results = nullptr);

}  // namespace kelvora
