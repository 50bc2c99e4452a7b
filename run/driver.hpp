// The main driver: runs the phase drivers of the modules in their fixed
// order, records a six-character label with its time after each phase, and
// ends with the finish block.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "run/commons.hpp"

namespace kelvora {

// What the main driver keeps across phases and design cycles. Phases read
// and update it; later phases add their members here.
struct DriverState {
    int ierr = 0;            // error count that ended the phase sequence
    int iwarn = 0;           // the run's warning count
    int info = 0;            // the run's information count
    int failing_module = 0;  // module number of the phase that failed (0: none)

    int icycle = 0;   // current design cycle
    int icycst = 0;   // the cycle right after the input phase (ICYC0 of topology)
    int iacycl = 0;   // approximate problems run so far
    int ipform = 0;   // SOL option value returned by the input phase
    int irstrt = 0;   // restart cycle (0: no restart)
    int opthis = 0;   // DOPT OPTHIS: 1 keeps every cycle's design in the .OPT file

    double obj = 0.0;     // objective of the current cycle
    double objold = 0.0;  // objective of the previous cycle
    double vmax = 0.0;    // largest constraint violation of the cycle
    double gcmax = 0.0;   // largest constraint of a topology cycle
    int irscon = 0;       // soft-convergence flag handed to the update
    int imlact = 0;       // set to 0 before every screening
    int icsmat = 1;       // 1 at the start of the run
    int istrec = 0;       // record-storage mode of the stress recovery
    int icsrec = 0;       // record-storage mode of the complex stress recovery

    int shapeck = 0;  // PARAM SHAPECK: shape-check mode (0 to 5)
    int tapelb = 0;   // PARAM TAPELB
    int tsmooth = 0;  // PARAM TSMOOTH (0 OFF, 1 ON)
    int ipost = 0;    // POST code (5 OUTPUT2, 7 PUNCH, ...)

    // LABEL texts of the subcases (label p for loadcase position p) and of
    // the subcase combinations, blank when none was given.
    std::array<CharBlock<72>, 20> slabel{};
    std::array<CharBlock<72>, 10> clabel{};

    // Errors of the early run-size reading (LENVEC, IOBUFF, THREADS) in the
    // run initialisation: the run goes through the input phase, whose error
    // count they join, and fails after it.
    int early_errors = 0;

    // What the input phase hands to the later phases (the arguments of
    // kv1200 that are not kept above).
    int ichkpt = 0;      // checkpoint request
    int ianals = 0;      // run type: 0 design, 1 check, 2 analysis, 3 sensitivity, 4 reduce
    int iecho = 0;       // echo request
    int iters = 0;       // design-cycle request (APRINT word)
    int iextmx = 0;      // external-matrix code (greater than 0: external-matrix solution)
    int dprint = 0;      // DPRINT word
    int imprnt = 0;      // MPRINT word
    int mass = 0;        // MASS word
    int volume = 0;      // VOLUME word
    int summary = 0;     // SUMMARY word
    int dresp2 = 0;      // DRESP2 word
    int isnsout = 0;     // SENSITIVITY word (sensitivity output request)
    int dynoutput = 0;   // DYNOUTPUT word
    int postoutput = 0;  // POSTOUTPUT word
    int dvgrid = 0;      // DVGRID word
    int perturbation = 0;  // BASIS/PERTURBATION word
    int shape = 0;       // SHAPE word
    int graph = 0;       // GRAPH word
    int idesop = 0;      // TVAR word (design variable output)
    int design = 0;      // DESIGN word
    int itopo = 0;       // 1: topology design run
    int iscrpr = 0;      // stress-ratio flag of the bulk prescan
    std::array<int, 11> isurf{};  // TSURF options
    int isspre = 0;      // result of the solution control prescan
    // A RESTART from cycle 0: the input phase read the executive section
    // only and built no model; the model phases are not run.
    bool restart_without_model = false;
};

// One phase of the fixed sequence: its driver returns the phase's error
// count; on success the label (six characters) is recorded with its time; a
// blank label records nothing. module is the number recorded as the failing
// module when the phase returns errors.
struct Phase {
    std::string_view label;
    int module;
    int (*run)(DriverState&);
};

// The phases before the design-cycle loop, in run order: the run
// initialisation and the input phase. Only phases whose modules exist are
// listed; each later module adds its row.
std::span<const Phase> start_phases();
// The phases that work on the model the input phase built (preprocessing
// and what follows); skipped after a restart from cycle 0. Each later
// module adds its row.
std::span<const Phase> model_phases();

// Runs phases in order until one returns a non-zero error count: that count
// goes to state.ierr and the phase's module to state.failing_module. Returns
// true when every phase succeeded.
bool run_phases(std::span<const Phase> phases, DriverState& state);

// The main driver: the phase sequence, then the finish block (kv9900, the
// label "FINISH", and the exit code in kvc00e word 1: 1 when errors were
// counted, else 0).
void kv0000();
// The same with a caller's state (tests, restarts).
void kv0000(DriverState& state);

// Run initialisation (module 11): start values of every COMMON block other
// than those of the program entry, kvc41s words 1 to 15, 20 and 21 cleared,
// the deck's LENVEC, IOBUFF and THREADS statements (read from the deck unit
// when it is open; their errors go to state.early_errors and then change
// no run size), the work array with its catalogue, the thread count, the
// I/O buffer pool, the start-up tables LIBTAB and ISPTAB, and the shape
// limit tables RLIMIT (288 doubles) and PLIMIT (144 doubles), released.
// Returns its error count (0).
int kv1100(DriverState& state);

// The deck's early run-size statements (LENVEC, IOBUFF, THREADS), as read
// before the work array exists.
struct DeckSizes {
    std::int64_t lenvec = 0;
    int lenvec_count = 0;        // LENVEC statements seen
    std::int64_t buffer_count = 0;
    std::int64_t buffer_words = 0;
    int iobuff_form = 0;         // 0 none, 1 count only, 2 count and size
    int threads = 0;
    int threads_count = 0;       // THREADS statements seen
};
// Replaces the run sizes of the environment by the deck's values when the
// reading counted no error: the length when exactly one LENVEC statement was
// seen, the buffer count for IOBUFF form 1 or 2 and the size for form 2, the
// thread count when a THREADS statement was seen. With errors nothing
// changes.
void apply_deck_sizes(const DeckSizes& deck, int errors);

// The start-up tables of the cross-section library: LIBTAB (kvc11a word 12
// rows of word 11 integers) and ISPTAB (rows of word 14 integers), created,
// filled and released.
void kv11lb();

// Finish block (module 99): the end record of the updated design file, the
// message summaries, the nearly-singular note and the fatal-error count line
// on the terminal (the count line also on the printed output), the release
// of the buffer pool and the work array, and the end-of-output line.
void kv9900(DriverState& state);

// Restart from a design cycle: with OPTHIS 1 makes sure the updated design
// file exists, writing the end record "/" into a new one.
void kv0600(int opthis);

}  // namespace kelvora
