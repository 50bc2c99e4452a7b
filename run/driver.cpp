#include "run/driver.hpp"

#include <omp.h>

#include <array>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "input/input_driver.hpp"
#include "run/commons.hpp"
#include "run/program_entry.hpp"
#include "util/timers.hpp"

namespace kelvora {

namespace {

// The input phase (module 12) with the main driver's variables. Results
// that the main driver does not keep yet stay local until the stages that
// set them and the phases that read them exist.
int input_phase(DriverState& state) {
    int irstrt = 0, icycle = 0, ichkpt = 0, ianals = 0, iecho = 0, iters = 0, iextmx = 0;
    int iopt12 = 0, imprnt = 0, iopt14 = 0, iopt15 = 0, iopt16 = 0, iopt17 = 0, isnsout = 0;
    int iopt19 = 0, iopt20 = 0, iopt21 = 0, iopt22 = 0, iopt23 = 0, iopt24 = 0;
    int idesop = 0, iopt26 = 0, itopo = 0, iscrpr = 0, isspre = 0;
    std::array<int, 11> isurf{};
    int ierr = state.ierr;
    kv1200(irstrt, icycle, ichkpt, ianals, state.ipform, state.slabel, state.clabel, iecho, iters,
           state.ipost, iextmx, iopt12, imprnt, iopt14, iopt15, iopt16, iopt17, isnsout, iopt19,
           iopt20, iopt21, iopt22, iopt23, iopt24, idesop, iopt26, itopo, state.shapeck,
           state.tapelb, state.tsmooth, iscrpr, isurf, isspre, ierr, state.iwarn, state.info);
    return ierr;
}

// The phases before the design-cycle loop. The model, design and check
// phases join this table as their modules are built.
constexpr std::array<Phase, 2> kStartPhases{{
    {"", 11, kv1100},
    {"READ  ", 12, input_phase},
}};

}  // namespace

std::span<const Phase> start_phases() { return kStartPhases; }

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
    run_phases(start_phases(), state);
    // The design-cycle loop joins here with the element, solution and design
    // phases.
    kv9900(state);
    kv09tm("FINISH");
    kvc00e(1) = state.ierr != 0 ? 1 : 0;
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

int kv1100(DriverState&) {
    reset_run_commons();
    for (int w = 1; w <= 15; ++w) kvc41s(w) = 0;
    kvc41s(20) = 0;
    kvc41s(21) = 0;

    // The deck's LENVEC, IOBUFF and THREADS statements are read here, before
    // the work array exists, once the executive-control reader is part of
    // the program; apply_deck_sizes then takes their values.
    dm_init(run_sizes.lenvec);
    omp_set_num_threads(run_sizes.threads);
    kv03_pool_init(run_sizes.buffer_count, run_sizes.buffer_words);
    kv11lb();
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
