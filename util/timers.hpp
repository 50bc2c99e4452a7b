// Clocks, the phase log and the step stopwatches.
//
// The timing lines go to the printed output (kvc11i word 4) when the DIAG
// level of module 01 (kvc12e word 1) is 1 or more, and to the terminal
// (kvc11i word 1) when that of module 08 is 2 or more:
//
//      CPU TIME SPENT IN MODULE READ     :      0.12 SEC.   TOTAL:      0.15 SEC.
//      ELAPSED TIME IN MODULE   READ     :      0.20 SEC.   TOTAL:      0.31 SEC.
//
// (3X, the texts, the label padded to 9 characters, then F10.2 for the time
// since the previous record and F10.2 for the total.) The elapsed-time line
// follows on the printed output from DIAG level 2 of module 01 and on the
// terminal from level 4 of module 08.
#pragma once

#include <string_view>

namespace kelvora {

// Processor seconds used by the run so far (all threads).
double kv00tm();
inline void kv00tm(double& t) { t = kv00tm(); }

// Wall-clock seconds since the first call (0 at the first call).
double kv00ct();

// Times of one record: processor and wall-clock seconds since the previous
// record and since the start.
struct TimeMark {
    double cpu_delta = 0.0;
    double cpu_total = 0.0;
    double wall_delta = 0.0;
    double wall_total = 0.0;
};

// The main driver's phase log: records the phase label with the times since
// the previous phase and the run totals, and prints them as above.
void kv09tm(std::string_view label);

// Sub-step timer: records the label with the times since the previous
// record and since the start of the stopwatch, printed as above. A blank
// label restarts the stopwatch and prints nothing. Labels have 6, 8 or 9
// characters as the callers choose.
void kv04tm(std::string_view label);

// Stopwatch slots 1..10. Active only when the DIAG level of module 01 is 1
// or more or that of module 08 is 2 or more; otherwise it does nothing.
//   mode 1  starts the slot's processor clock;
//   mode 2  adds the processor time since that start to the slot;
//   mode 5  starts the slot's processor and wall clocks;
//   mode 6  adds the processor and wall time since that start to the slot;
//   mode -1 or -2 prints the slot's processor time under the label;
//   any other negative mode prints its processor and elapsed time.
// A slot outside 1..10 or another mode ends the run.
void kv04bw(std::string_view label, int slot, int mode);

// The last records of kv09tm and kv04tm, and the totals of a stopwatch slot
// (cpu_total and wall_total), for tests and summaries.
TimeMark last_phase_mark();
TimeMark last_step_mark();
TimeMark stopwatch_slot(int slot);

// Forgets the phase log, the sub-step stopwatch and the slots (tests).
void reset_timers();

}  // namespace kelvora
