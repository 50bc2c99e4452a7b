#include "run/driver.hpp"

#include <omp.h>

#include <array>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/input_driver.hpp"
#include "input/run_size_statements.hpp"
#include "print/echo_driver.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "run/program_entry.hpp"
#include "util/timers.hpp"

namespace kelvora {

namespace {

constexpr int kRlimitLength = 288;  // doubles of RLIMIT
constexpr int kPlimitLength = 144;  // doubles of PLIMIT

// The input phase (module 12) with the main driver's variables. The
// errors of the early run-size reading join its error count.
int input_phase(DriverState& state) {
    int ierr = state.ierr;
    kv1200(state.irstrt, state.icycle, state.ichkpt, state.ianals, state.ipform, state.slabel,
           state.clabel, state.iecho, state.iters, state.ipost, state.iextmx, state.dprint,
           state.imprnt, state.mass, state.volume, state.summary, state.dresp2, state.isnsout,
           state.dynoutput, state.postoutput, state.dvgrid, state.perturbation, state.shape,
           state.graph, state.idesop, state.design, state.itopo, state.shapeck, state.tapelb,
           state.tsmooth, state.iscrpr, state.isurf, state.isspre, ierr, state.iwarn, state.info);
    ierr += state.early_errors;
    state.icycst = state.icycle;
    state.restart_without_model = ierr == 0 && state.icycle == -1;
    return ierr;
}

// The input echo with the problem summaries (print mode 0), and the
// updated-data print before the design cycles (print mode 1), module 15.
int echo_phase(DriverState& state, int print_mode) {
    int ierr = 0;
    kv1500(ierr, state.iecho, state.summary, state.postoutput, state.perturbation, state.itopo,
           state.ipost, state.tapelb, state.shapeck, state.tsmooth, state.ipform, state.icycle,
           print_mode);
    return ierr;
}
int input_echo_phase(DriverState& state) { return echo_phase(state, 0); }
int updated_data_phase(DriverState& state) { return echo_phase(state, 1); }

// The phases before the design-cycle loop. The model, design and check
// phases join the tables as their modules are built.
constexpr std::array<Phase, 2> kStartPhases{{
    {"", 11, kv1100},
    {"READ  ", 12, input_phase},
}};
// Preprocessing, the design model, the mesh smoothing and the shape check
// take their places before the echo phases as their modules are built.
constexpr std::array<Phase, 2> kModelPhases{{
    {"PRINTI", 15, input_echo_phase},
    {"PRINTU", 15, updated_data_phase},
}};

}  // namespace

std::span<const Phase> start_phases() { return kStartPhases; }
std::span<const Phase> model_phases() { return kModelPhases; }

bool run_phases(std::span<const Phase> phases, DriverState& state) {
    for (const Phase& phase : phases) {
        const int errors = phase.run(state);
        if (errors != 0) {
            state.ierr = errors;
            state.failing_module = phase.module;
            return false;
        }
        if (!phase.label.empty()) kv09tm(phase.label);
    }
    return true;
}

void kv0000(DriverState& state) {
    if (run_phases(start_phases(), state)) {
        // A restart from cycle 0 has no model to preprocess: the run goes to
        // the finish block. Otherwise the model phases and, with them, the
        // design-cycle loop.
        if (!state.restart_without_model) run_phases(model_phases(), state);
    }
    kv9900(state);
    kv09tm("FINISH");
    // The exit code follows the errors of the run: those that ended the
    // phase sequence and every error message the tally counted, so that an
    // output listing errors never ends with status 0.
    kvc00e(1) = state.ierr != 0 || tally_holds_errors() ? 1 : 0;
}

void kv0000() {
    DriverState state;
    kv0000(state);
}

void apply_deck_sizes(const DeckSizes& deck, int errors) {
    if (errors != 0) return;
    if (deck.lenvec_count == 1) run_sizes.lenvec = deck.lenvec;
    if (deck.iobuff_form == 1 || deck.iobuff_form == 2) run_sizes.buffer_count = deck.buffer_count;
    if (deck.iobuff_form == 2) run_sizes.buffer_words = deck.buffer_words;
    if (deck.threads_count >= 1) run_sizes.threads = deck.threads;
}

int kv1100(DriverState& state) {
    reset_run_commons();
    for (int w = 1; w <= 15; ++w) kvc41s(w) = 0;
    kvc41s(20) = 0;
    kvc41s(21) = 0;

    // The deck's LENVEC, IOBUFF and THREADS statements, read before the
    // work array exists; with an error none of them changes a run size.
    state.early_errors = 0;
    if (unit_is_open(kvc11i(3))) {
        DeckSizes deck;
        int early = 0;
        kv12lv(deck, kvc11i(3), early);
        apply_deck_sizes(deck, early);
        state.early_errors = early;
    }

    dm_init(run_sizes.lenvec);
    omp_set_num_threads(run_sizes.threads);
    kv03_pool_init(run_sizes.buffer_count, run_sizes.buffer_words);
    kv11lb();
    // The shape limit tables; their built-in limits are filled by the shape
    // check's initialisation.
    kv02is("RLIMIT", kRlimitLength, -3);
    kv02is("PLIMIT", kPlimitLength, -3);
    kv02rl("RLIMIT");
    kv02rl("PLIMIT");
    return 0;
}

void kv11lb() {
    const int row_width = kvc11a(11);
    const int rows = kvc11a(12);
    const int isp_width = kvc11a(14);
    if (rows <= 0) return;
    kv02is("LIBTAB", row_width * rows, -1);
    kv02is("ISPTAB", isp_width * rows, -1);
    // Row 12 is the shell section: property type 3 (PSHELL) with the output
    // codes 103 and 101.
    constexpr int kShellRow = 12;
    if (rows >= kShellRow) {
        wi(ij("LIBTAB"))[(kShellRow - 1) * row_width] = 3;
        std::int32_t* isp = wi(ij("ISPTAB")) + (kShellRow - 1) * isp_width;
        isp[0] = 103;
        isp[1] = 101;
    }
    kv02rl("LIBTAB");
    kv02rl("ISPTAB");
}

}  // namespace kelvora
