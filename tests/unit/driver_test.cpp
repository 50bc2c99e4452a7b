#include <gtest/gtest.h>
#include <omp.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/external_program.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "run/process_hooks.hpp"
#include "run/program_entry.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

int lines_containing(const std::vector<std::string>& lines, std::string_view text) {
    int n = 0;
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

const std::string kEndLine132 = std::string(55, ' ') + "***** END OF OUTPUT *****";
const std::string kEndLine80 = std::string(29, ' ') + "***** END OF OUTPUT *****";

class DriverTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // A small run: the unit tests never allocate the default 200 MB.
        run_sizes.lenvec = 1000000;
        run_sizes.buffer_count = 4;
        run_sizes.buffer_words = 1024;
        out_.emplace(6);
        term_.emplace(0);
    }
    Lines output() const { return out_->lines(); }
    Lines terminal() const { return term_->lines(); }

    // A deck of one rod, the smallest model that passes the input phase, as
    // the deck of a run named "run" in the current directory, with the
    // printed output captured anew.
    void start_one_rod_run() {
        write_text_file("run.dat", "CEND\nBEGIN BULK\n" + kOneRodBulk);
        unit_attach(kvc11i(3), std::fopen("run.dat", "r"), true, "run.dat");
        ASSERT_TRUE(kvc03n.set("run"));
        out_.emplace(6);
    }

    std::optional<UnitCapture> out_;
    std::optional<UnitCapture> term_;
};

// Test phases: each returns the error count set for it and counts its calls.
int g_errors[3];
int g_calls[3];
int phase_a(DriverState&) { ++g_calls[0]; return g_errors[0]; }
int phase_b(DriverState&) { ++g_calls[1]; return g_errors[1]; }
int phase_c(DriverState&) { ++g_calls[2]; return g_errors[2]; }

TEST_F(DriverTest, FirstFailingPhaseEndsTheSequence) {
    const Phase phases[] = {{"AAAAAA", 12, phase_a}, {"BBBBBB", 14, phase_b}, {"", 16, phase_c}};
    struct Case {
        int errors[3];
        bool ok;
        int ierr, module;
        int calls[3];
        int recorded_a, recorded_b;
    };
    const Case cases[] = {
        {{0, 0, 0}, true, 0, 0, {1, 1, 1}, 1, 1},
        {{0, 2, 0}, false, 2, 14, {1, 1, 0}, 1, 0},
        {{5, 0, 0}, false, 5, 12, {1, 0, 0}, 0, 0},
        {{0, 0, 1}, false, 1, 16, {1, 1, 1}, 1, 1},
    };
    kvc12e(1) = 1;  // the phase log prints each record
    for (const auto& c : cases) {
        out_.emplace(6);
        for (int k = 0; k < 3; ++k) {
            g_errors[k] = c.errors[k];
            g_calls[k] = 0;
        }
        DriverState state;
        EXPECT_EQ(run_phases(phases, state), c.ok);
        EXPECT_EQ(state.ierr, c.ierr);
        EXPECT_EQ(state.failing_module, c.module);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(g_calls[k], c.calls[k]) << "phase " << k;
        const auto lines = output();
        EXPECT_EQ(lines_containing(lines, "AAAAAA"), c.recorded_a);
        EXPECT_EQ(lines_containing(lines, "BBBBBB"), c.recorded_b);
        // A blank label records nothing.
        EXPECT_EQ(lines_containing(lines, "CPU TIME SPENT IN MODULE"), c.recorded_a + c.recorded_b);
    }
}

TEST_F(DriverTest, DeckSizesReplaceTheEnvironmentOnlyWithoutErrors) {
    struct Case {
        DeckSizes deck;
        int errors;
        std::int64_t lenvec, buffers, words;
        int threads;
    };
    const RunSizes env{7000, 32, 512, 2};
    const Case cases[] = {
        {{}, 0, 7000, 32, 512, 2},
        {{900000, 1, 0, 0, 0, 0, 0}, 0, 900000, 32, 512, 2},
        {{900000, 2, 0, 0, 0, 0, 0}, 0, 7000, 32, 512, 2},   // two LENVEC statements
        {{0, 0, 64, 999, 1, 0, 0}, 0, 7000, 64, 512, 2},     // count only
        {{0, 0, 64, 4096, 2, 0, 0}, 0, 7000, 64, 4096, 2},   // count and size
        {{0, 0, 0, 0, 0, 8, 1}, 0, 7000, 32, 512, 8},
        {{900000, 1, 64, 4096, 2, 8, 1}, 1, 7000, 32, 512, 2},  // errors: all ignored
    };
    for (const auto& c : cases) {
        run_sizes = env;
        apply_deck_sizes(c.deck, c.errors);
        EXPECT_EQ(run_sizes.lenvec, c.lenvec);
        EXPECT_EQ(run_sizes.buffer_count, c.buffers);
        EXPECT_EQ(run_sizes.buffer_words, c.words);
        EXPECT_EQ(run_sizes.threads, c.threads);
    }
}

TEST_F(DriverTest, RunInitialisationSetsUpTheRun) {
    kvc11a(5) = 40;
    kvc12p(1) = 80;
    for (int w = 1; w <= 21; ++w) kvc41s(w) = 7;
    run_sizes.threads = 3;
    DriverState state;
    EXPECT_EQ(kv1100(state), 0);

    EXPECT_EQ(kvc11a(5), 22);
    EXPECT_EQ(kvc11a(10), 20000);
    EXPECT_EQ(kvc12p(1), 132);
    EXPECT_EQ(kvc12p(2), 64);
    EXPECT_EQ(kvc12a(83), 1);
    for (int w : {1, 5, 15, 20, 21}) EXPECT_EQ(kvc41s(w), 0) << w;
    EXPECT_TRUE(dm_ready());
    EXPECT_EQ(kv02lv(), 1000000);
    EXPECT_EQ(omp_get_max_threads(), 3);
    EXPECT_EQ(kv03_pool_count(), 4);
    EXPECT_EQ(kv03_pool_size(), 1024);

    // The library tables exist, released, 25 rows of 5 and of 7 integers,
    // row 12 the shell section.
    const DmArrayInfo lib = dm_info("LIBTAB");
    const DmArrayInfo isp = dm_info("ISPTAB");
    EXPECT_EQ(lib.state, DmState::Released);
    EXPECT_EQ(isp.state, DmState::Released);
    EXPECT_EQ(lib.length, 125);
    EXPECT_EQ(isp.length, 175);
    const std::int32_t* l = wi(lib.position);
    const std::int32_t* s = wi(isp.position);
    EXPECT_EQ(l[11 * 5], 3);
    EXPECT_EQ(s[11 * 7], 103);
    EXPECT_EQ(s[11 * 7 + 1], 101);
    EXPECT_EQ(l[0], 0);
}

TEST_F(DriverTest, DeckRunSizesAreReadBeforeTheWorkArray) {
    struct Case {
        std::string deck;
        int early_errors;
        std::int64_t lenvec;
        int threads;
    };
    const std::vector<Case> cases = {
        {"CEND\nBEGIN BULK\nENDDATA\n", 0, 1000000, 1},
        {"LENVEC 1500000\nTHREADS 2\nCEND\nBEGIN BULK\nENDDATA\n", 0, 1500000, 2},
        // Two LENVEC statements: an error, and no run size changes.
        {"LENVEC 1500000\nLENVEC 1200000\nTHREADS 2\nCEND\nBEGIN BULK\nENDDATA\n", 1, 1000000, 1},
        // A length of 0 after its multiplier is an error as well.
        {"LENVEC 0K\nCEND\nBEGIN BULK\nENDDATA\n", 1, 1000000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck);
        const ScratchDir dir;
        run_sizes.lenvec = 1000000;
        run_sizes.threads = 1;
        write_text_file("run.dat", c.deck);
        unit_attach(kvc11i(3), std::fopen("run.dat", "r"), true, "run.dat");
        DriverState state;
        EXPECT_EQ(kv1100(state), 0);
        EXPECT_EQ(state.early_errors, c.early_errors);
        EXPECT_EQ(kv02lv(), c.lenvec);
        EXPECT_EQ(omp_get_max_threads(), c.threads);
        // The deck is read again from its first line by the input phase.
        std::string first;
        ASSERT_TRUE(unit_read(kvc11i(3), first));
        EXPECT_EQ(first, c.deck.substr(0, c.deck.find('\n')));
        // The shape limit tables exist from the start, released.
        EXPECT_EQ(dm_info("RLIMIT").length, 288);
        EXPECT_EQ(dm_info("PLIMIT").length, 144);
        EXPECT_EQ(dm_info("RLIMIT").state, DmState::Released);
        EXPECT_EQ(dm_info("PLIMIT").state, DmState::Released);
        reset_run_state();
        out_.emplace(6);
        term_.emplace(0);
        run_sizes.buffer_count = 4;
        run_sizes.buffer_words = 1024;
    }
}

TEST_F(DriverTest, EarlyErrorsFailTheRunAfterTheInputPhase) {
    const ScratchDir dir;
    write_text_file("run.dat", "LENVEC 1500000\nLENVEC 1200000\nANALYSIS\nCEND\nFOOBAR = 1\nBEGIN BULK\nENDDATA\n");
    unit_attach(kvc11i(3), std::fopen("run.dat", "r"), true, "run.dat");
    ASSERT_TRUE(kvc03n.set("run"));
    DriverState state;
    kv0000(state);
    // The early error and the input phase's own error are both counted.
    EXPECT_EQ(state.ierr, 2);
    EXPECT_EQ(state.failing_module, 12);
    EXPECT_EQ(kvc00e(1), 1);
    EXPECT_EQ(tally_count(120005), 1);
    EXPECT_EQ(tally_count(120001), 1);
}

// The exit code follows the tally: an error message that no phase counted
// (the phases all pass) still makes it 1; warnings do not.
TEST_F(DriverTest, ExitCodeIsOneWhenTheTallyHoldsAnErrorCode) {
    struct Case {
        std::vector<int> counted;  // codes counted before the phases run
        int exit_code;
    };
    const std::vector<Case> cases = {{{}, 0}, {{-129025, -110001}, 0}, {{-129025, 129292}, 1}};
    for (const Case& c : cases) {
        const ScratchDir dir;
        reset_tally();
        start_one_rod_run();
        int suppress = 0;
        for (int code : c.counted) kv9999(code, suppress);
        DriverState state;
        kv0000(state);
        EXPECT_EQ(state.ierr, 0);
        EXPECT_EQ(kvc00e(1), c.exit_code);
        EXPECT_EQ(lines_containing(output(), "THE FOLLOWING ERRORS WERE GENERATED DURING THE RUN:"),
                  c.exit_code);
    }
}

TEST_F(DriverTest, RestartFromCycleZeroEndsWithoutAModel) {
    const ScratchDir dir;
    write_text_file("run.dat", "RESTART 0\nCEND\nFOOBAR = 1\nBEGIN BULK\nGRIDDLE\nENDDATA\n");
    unit_attach(kvc11i(3), std::fopen("run.dat", "r"), true, "run.dat");
    ASSERT_TRUE(kvc03n.set("run"));
    DriverState state;
    kv0000(state);
    EXPECT_EQ(state.ierr, 0);
    EXPECT_EQ(state.icycle, -1);
    EXPECT_TRUE(state.restart_without_model);
    EXPECT_EQ(kvc00e(1), 0);
    const auto lines = output();
    EXPECT_EQ(lines_containing(lines, "ERROR CODE"), 0);
    EXPECT_EQ(lines_containing(lines, "END OF OUTPUT"), 1);
}

TEST_F(DriverTest, FinishBlockLines) {
    const std::string fatal3 = " !!! THERE WERE 3 FATAL ERRORS !!!";
    const std::string note(kNearSingularNote);
    struct Case {
        int ierr, width, near_singular;
        std::vector<std::string> output, terminal;
    };
    const std::vector<Case> cases = {
        {0, 132, 0, {kEndLine132}, {}},
        {0, 80, 0, {kEndLine80}, {}},
        {3, 132, 0, {fatal3, kEndLine132}, {fatal3}},
        {3, 80, 1, {fatal3, kEndLine80}, {note, fatal3}},
        {0, 132, 1, {kEndLine132}, {note}},
    };
    for (const auto& c : cases) {
        out_.emplace(6);
        term_.emplace(0);
        kvc12p(1) = c.width;
        kvc00e(2) = c.near_singular;
        DriverState state;
        state.ierr = c.ierr;
        kv9900(state);
        EXPECT_EQ(output(), c.output);
        EXPECT_EQ(terminal(), c.terminal);
    }
}

TEST_F(DriverTest, FinishPrintsTheMessageSummaryFirst) {
    int suppress = 0;
    kv9999(-110001, suppress);
    DriverState state;
    kv9900(state);
    const auto lines = output();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines_containing(lines, "THE FOLLOWING WARNINGS WERE GENERATED DURING THE RUN:"), 1);
    EXPECT_EQ(lines.back(), kEndLine132);
}

TEST_F(DriverTest, WholeRunEndsWithEndOfOutputAndSetsTheExitCode) {
    // Errors counted before the finish make the exit code 1.
    for (const auto& [ierr, exit_code] : std::vector<std::pair<int, int>>{{0, 0}, {2, 1}}) {
        const ScratchDir dir;
        start_one_rod_run();
        kvc00e(1) = 5;
        DriverState state;
        state.ierr = ierr;
        kv0000(state);
        EXPECT_EQ(kvc00e(1), exit_code);
        const auto lines = output();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), kEndLine132);
        EXPECT_EQ(lines_containing(lines, "END OF OUTPUT"), 1);
        EXPECT_EQ(lines_containing(lines, "FATAL ERRORS"), ierr != 0 ? 1 : 0);
        EXPECT_FALSE(dm_ready());  // the work array is given back at the finish
    }
}

TEST_F(DriverTest, UpdatedDesignFileAtRestartAndFinish) {
    {
        const ScratchDir dir;
        ASSERT_TRUE(kvc03n.set("job"));

        kv0600(0);
        EXPECT_FALSE(std::filesystem::exists("job.OPT"));
        kv0600(1);  // a missing file gets the end record
        EXPECT_EQ(read_text_file("job.OPT"), "/\n");

        std::ofstream("job.OPT") << "DVAR 1\n";
        kv0600(1);  // an existing file is left as it is
        EXPECT_EQ(read_text_file("job.OPT"), "DVAR 1\n");

        struct Case {
            int ierr, ndv, opthis;
            bool appended;
        };
        const Case cases[] = {
            {1, 1, 1, false},  // errors
            {0, 0, 1, false},  // no design variables
            {0, 1, 0, false},  // OPTHIS off
            {0, 1, 1, true},
        };
        for (const auto& c : cases) {
            std::ofstream("job.OPT") << "DVAR 1\n";
            kvc12d(1) = c.ndv;
            DriverState state;
            state.ierr = c.ierr;
            state.opthis = c.opthis;
            kv9900(state);
            EXPECT_EQ(read_text_file("job.OPT"), c.appended ? "DVAR 1\n/\n" : "DVAR 1\n");
        }
    }
}

TEST(ProcessHooks, SingleProcessRun) {
    EXPECT_EQ(jn09me(), 0);
    EXPECT_EQ(jn09np(), 1);
    std::int32_t value = 17, status = -4;
    kv09xi(value, 1, status);
    EXPECT_EQ(value, 17);
    EXPECT_EQ(status, 0);
    std::vector<std::int32_t> iv{1, 2, 3};
    std::vector<double> dv{1.5, 2.5};
    kv09bi(iv, 0);
    kv09bd(dv);
    kv09ri(7, iv);
    kv09rd(7, dv);
    EXPECT_EQ(iv, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(dv, (std::vector<double>{1.5, 2.5}));
    int source = 9;
    kv09qs(source);
    EXPECT_EQ(source, 0);
}

TEST(ExternalProgram, StartsWithoutShellAndReportsStatus) {
    using K = ProgramStatus::Kind;
    struct Case {
        std::vector<std::string> argv;
        K kind;
        int code;
    };
    const std::vector<Case> cases = {
        {{"/bin/true"}, K::Exited, 0},
        {{"/bin/false"}, K::Exited, 1},
        // Arguments arrive one by one, blanks kept: $0 = x, $# = 2.
        {{"/bin/sh", "-c", "exit $#", "x", "a b", "c"}, K::Exited, 2},
        {{"/bin/sh", "-c", "test \"$1\" = \"a b;c\"", "x", "a b;c"}, K::Exited, 0},
        {{"/bin/sh", "-c", "kill -TERM $$"}, K::Signalled, SIGTERM},
        {{"/no/such/program"}, K::NotStarted, ENOENT},
        // No search of PATH: a bare name is a file of the working directory.
        {{"kelvora_no_such_program"}, K::NotStarted, ENOENT},
        {{}, K::NotStarted, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.empty() ? std::string("(empty)") : c.argv.back());
        const ProgramStatus st = kv02sw(c.argv);
        EXPECT_EQ(st.kind, c.kind);
        EXPECT_EQ(st.code, c.code);
        EXPECT_EQ(st.ok(), c.kind == K::Exited && c.code == 0);
    }
}

TEST(ExternalProgram, SplitsCommandLinesAtBlanks) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"prog KVUSR1.txt KVUSR2.txt 0", {"prog", "KVUSR1.txt", "KVUSR2.txt", "0"}},
        {"  ./user   a\tb  ", {"./user", "a", "b"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(split_command_line(line), words) << line;
}

}  // namespace
}  // namespace kelvora
