// The reader stage of the input phase and the steps right after it.
//
// The reader stage walks the bulk data lines of ICARD$ in deck order and
// hands each run of lines to the one reader that owns the current line's
// entry code (bulk_driver_loop). Before the loop it resets the readers'
// state, clears the stored counts, sets the starting words of the line
// stream and of the analysis parameters, and writes the scalar point rows of
// the grid tables (kv12gs). The set-table rows that the load, constraint, dynamic
// and transient readers search come from the set directory counts. After
// the loop it deletes the internal constraint sets INTSPC (only the
// constraint reader reads them), copies every reader's row counters into
// the stored counts of InputCounts, and, when no error was counted, it
// tidies what the readers left:
//   - repeated scalar point ids (ISPNT sorted, kv12c3, ISPNT deleted);
//   - ISPONT contracted to its distinct ids;
//   - IDECHO and IDPRM released;
//   - the shape-check option settled between PARAM SHAPECK and DIAG 19;
//   - with gravity option 1, IDPRSD keeps its rows in use (kv12a5);
//   - the read-only checks "MARK A", "MARK B" and "KV12A5", the IDPRSD dumps;
//   - the CQUAD4 and CTRIA3 elements with a PCOMP property moved to the
//     composite tables (kv12sp, PARAM THETA applied), every table fitted,
//     NQUAD4 / NTRIA3 then counting the other elements, NCOMP4 / NCOMP3
//     the composite ones.
// A loop that stops at a code no reader owns is a programming error that
// ends the run (the rest of the bulk data would be lost silently).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "input/constraint_reader.hpp"
#include "input/coordinate_reader.hpp"
#include "input/dynamic_load_reader.hpp"
#include "input/element_reader.hpp"
#include "input/heat_load_reader.hpp"
#include "input/input_arrays.hpp"
#include "input/load_reader.hpp"
#include "input/nsm_reader.hpp"
#include "input/param_reader.hpp"
#include "input/property_reader.hpp"
#include "input/transient_load_reader.hpp"

namespace kelvora {

// The driver's words of the reader stage. The inputs come from the bulk
// prescan and the earlier stages; the reader words further down are filled
// by the stage and keep what the readers leave for the later stages.
// What the design and topology readers take from the prescan and leave.
struct DesignReaderWords {
    // In (bulk prescan).
    int max_dvprop1_id = 0;  // largest DVPROP1 identifier
    int ndvprop4 = 0;        // DVPROP4 entries
    int ndvprop4_vars = 0;   // DVPROP1 relations the DVPROP4 entries make
    int ndmatch_items = 0;   // DMATCH and DMATCH2 rows of ISYSID
    // Out.
    int split = 0;           // 1 when a property relation asked for SPLIT
    int evect = 0;           // EVECT responses read (0 or 1)
    int revect = 0;          // REVECT responses read (0 or 1)
    int inertia = 0;         // INERTIA responses read (0 or 1)
    int ndrespg = 0;         // DRESPG entries
    int ndresp3 = 0;         // DRESP3 entries
    int highest_mode = 0;    // highest mode number a response names
    int discrete_values = 0; // values of the discrete sets (DVSET, DVSET1)
};

struct ReaderStageWords {
    // ---- From the bulk prescan ----
    int first_code = 999;                   // entry code of the first bulk line
    std::array<std::int32_t, 4> igdset{};   // GRDSET record (1, CP, CD, PS); word 1 0: none
    int has_baror = 0;                      // BAROR record
    std::array<std::int32_t, 2> ibemor{};
    std::array<double, 3> rbemor{};
    int has_beamor = 0;                     // BEAMOR record
    std::array<std::int32_t, 2> igbmor{};
    std::array<double, 3> rgbmor{};
    int t6tot3 = 0;                         // 1 when CTRIA6 entries are read as CTRIA3

    // ---- Driver words ----
    int preceding = 0;    // lines of the deck in front of the first bulk line
    int deck_unit = 0;    // unit of the deck copy, positioned at the first bulk line
    int iecho = 0;        // the run's echo option
    int echo_switch = 0;  // 1 after ECHOON, -1 after ECHOOFF (in and out)
    int igmeth = 0;       // gravity set option of the executive section
    int sol_level = 0;    // compatibility option of the SOL statement
    int diag = 0;         // DIAG level of module 12
    int diag90 = 0;       // the driver's copy of DIAG 90 (in and out: PARAM MSMOOT may raise it)
    // The heat transfer loadcase ids that IDTEMP holds beside the TEMP set
    // selections (ascending); their rows are no temperature sets.
    std::vector<std::int32_t> heat_temp_ids;

    // ---- What the readers leave ----
    ElementDriverWords elements;
    PropertyDriverWords properties;
    NsmDriverWords nsm;
    MethodWords methods;
    LoadDriverWords loads;              // static loads, temperatures, pressures
    ConstraintDriverWords constraints;  // SPC, MPC and degree-of-freedom sets
    FrequencyDriverWords frequency;     // frequency-response and random loads, tables
                                        // (freq_workspace sizes the frequency lists)
    HeatLoadDriverWords heat_loads;     // heat loads
    TransientDriverWords transient;     // transient loads, time steps, initial conditions
    int rbe3_slots = 0;    // JRBE3 slots in use
    int rbe3_largest = 0;  // largest slot count of one RBE3
    DesignReaderWords design;  // design and topology readers
};

// The reader stage and, when it counted no error, the steps right after
// reading. counts: the prescan counts and the set directory rows (read;
// the scalar point and load-set directory counts may change, NINTSP
// becomes 0 with INTSPC deleted) and the stored counts (cleared, then set
// from the readers). params: the analysis parameter values (PARAM lines
// overwrite them). ierr, iwarn, info: the run's counts, added to.
// Returns false when the input phase ends here (ierr > 0 after reading).
bool input_reader_stage(ReaderStageWords& words, ParamBlock& params, InputCounts& counts,
                        int& ierr, int& iwarn, int& info);

// kv12c3: the repeated ids of the ascending scalar point list ispnt (its
// first n entries). Every id equal to the last distinct id is a repeat:
// message 129425 before the first, a line "     SPOINT REPEATED ID : " with
// the id in 8 columns for each, and after the walk the total lines. The
// distinct ids move to the front of the list. nrep := the number of
// repeats (0 for fewer than 2 entries); the caller counts them as errors.
void kv12c3(std::span<std::int32_t> ispnt, int n, int& nrep);

}  // namespace kelvora
