#include "util/timers.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

// Spends some processor time.
double burn() {
    volatile double x = 0.0;
    for (int i = 0; i < 2000000; ++i) x = x + 1.0 / (i + 1);
    return x;
}

class Timers : public RunTest {};

const std::regex kCpuLine(
    R"(   CPU TIME SPENT IN MODULE (\S.{8}): *[0-9]+\.[0-9]{2} SEC\.   TOTAL: *[0-9]+\.[0-9]{2} SEC\.)");
const std::regex kWallLine(
    R"(   ELAPSED TIME IN MODULE   (\S.{8}): *[0-9]+\.[0-9]{2} SEC\.   TOTAL: *[0-9]+\.[0-9]{2} SEC\.)");

TEST_F(Timers, ClocksDoNotGoBack) {
    const double c0 = kv00tm();
    const double w0 = kv00ct();
    burn();
    double c1 = 0.0;
    kv00tm(c1);
    const double w1 = kv00ct();
    EXPECT_GE(c0, 0.0);
    EXPECT_GE(w0, 0.0);
    EXPECT_GT(c1, c0);
    EXPECT_GE(w1, w0);
}

TEST_F(Timers, PhaseLogRecordsDeltasAndTotals) {
    kv09tm("READ  ");
    const TimeMark a = last_phase_mark();
    burn();
    kv09tm("PREPRO");
    const TimeMark b = last_phase_mark();
    EXPECT_GT(b.cpu_delta, 0.0);
    EXPECT_GE(b.wall_delta, 0.0);
    EXPECT_GE(b.cpu_total, a.cpu_total + b.cpu_delta - 1e-9);
    EXPECT_GE(b.wall_total, a.wall_total);
    EXPECT_LE(b.cpu_delta, b.cpu_total);
}

TEST_F(Timers, PhaseLinesFollowTheDiagLevels) {
    struct Case {
        int diag01;
        int diag08;
        int out_lines;   // lines on the printed output
        int term_lines;  // lines on the terminal
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {0, 1, 0, 0},
        {0, 2, 0, 1}, {0, 4, 0, 2}, {2, 2, 2, 1},
    };
    for (const auto& c : cases) {
        kvc12e(1) = c.diag01;
        kvc12e(8) = c.diag08;
        for (bool phase : {true, false}) {
            UnitCapture out(kvc11i(4));
            UnitCapture term(kvc11i(1));
            if (phase)
                kv09tm("CHECK ");
            else
                kv04tm("CHECK ");
            const Lines o = out.lines();
            const Lines t = term.lines();
            ASSERT_EQ(static_cast<int>(o.size()), c.out_lines) << c.diag01 << " " << c.diag08;
            ASSERT_EQ(static_cast<int>(t.size()), c.term_lines) << c.diag01 << " " << c.diag08;
            for (const Lines* lines : {&o, &t}) {
                std::smatch m;
                if (!lines->empty()) {
                    ASSERT_TRUE(std::regex_match((*lines)[0], m, kCpuLine)) << (*lines)[0];
                    EXPECT_EQ(m[1].str(), "CHECK    ");
                }
                if (lines->size() > 1) {
                    ASSERT_TRUE(std::regex_match((*lines)[1], m, kWallLine)) << (*lines)[1];
                }
            }
        }
    }
}

TEST_F(Timers, StepLabelsOfAnyLengthAndReset) {
    kvc12e(1) = 1;
    UnitCapture out(kvc11i(4));
    kv04tm("ND");
    kv04tm("SENSIT01");
    kv04tm("HEATPR001");
    kv04tm("      ");  // restarts the stopwatch, prints nothing
    const TimeMark reset = last_step_mark();
    EXPECT_EQ(reset.cpu_total, 0.0);
    burn();
    kv04tm("AFTER");
    const TimeMark after = last_step_mark();
    EXPECT_GT(after.cpu_delta, 0.0);
    EXPECT_DOUBLE_EQ(after.cpu_delta, after.cpu_total);  // one record since the restart
    const Lines lines = out.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 38), "   CPU TIME SPENT IN MODULE ND       :");
    EXPECT_EQ(lines[1].substr(0, 38), "   CPU TIME SPENT IN MODULE SENSIT01 :");
    EXPECT_EQ(lines[2].substr(0, 38), "   CPU TIME SPENT IN MODULE HEATPR001:");
    EXPECT_EQ(lines[3].substr(0, 38), "   CPU TIME SPENT IN MODULE AFTER    :");
}

TEST_F(Timers, StopwatchSlots) {
    // Inactive at the default DIAG levels: nothing is timed or printed.
    {
        UnitCapture out(kvc11i(4));
        kv04bw("TP16CK", 6, 5);
        burn();
        kv04bw("TP16CK", 6, 6);
        kv04bw("TP16CK", 6, -3);
        EXPECT_EQ(stopwatch_slot(6).cpu_total, 0.0);
        EXPECT_TRUE(out.lines().empty());
    }
    kvc12e(1) = 1;
    UnitCapture out(kvc11i(4));
    // Modes 5 and 6 time processor and wall clock, 1 and 2 processor only.
    kv04bw("ADJOINT-PSEUDO D.P.", 4, 5);
    kv04bw("CPUONLY", 2, 1);
    burn();
    kv04bw("ADJOINT-PSEUDO D.P.", 4, 6);
    kv04bw("CPUONLY", 2, 2);
    const TimeMark four = stopwatch_slot(4);
    const TimeMark two = stopwatch_slot(2);
    EXPECT_GT(four.cpu_total, 0.0);
    EXPECT_GT(four.wall_total, 0.0);
    EXPECT_GT(two.cpu_total, 0.0);
    EXPECT_EQ(two.wall_total, 0.0);
    // Slots add up over several start and stop pairs.
    kv04bw("ADJOINT-PSEUDO D.P.", 4, 5);
    burn();
    kv04bw("ADJOINT-PSEUDO D.P.", 4, 6);
    EXPECT_GT(stopwatch_slot(4).cpu_total, four.cpu_total);
    EXPECT_TRUE(out.lines().empty());

    kv04bw("ADJOINT-PSEUDO D.P.", 4, -3);
    kv04bw("CPUONLY", 2, -1);
    const Lines lines = out.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex(R"(   CPU TIME SPENT IN ADJOINT-PSEUDO D\.P\.: *[0-9.]+ SEC\.   ELAPSED TIME: *[0-9.]+ SEC\.)")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(   CPU TIME SPENT IN CPUONLY  : *[0-9.]+ SEC\.)")))
        << lines[1];
}

TEST_F(Timers, StopwatchRejectsBadSlotsAndModes) {
    for (int slot : {0, 11, -1}) EXPECT_THROW(kv04bw("X", slot, 5), FatalStop) << slot;
    for (int mode : {0, 3, 4, 7}) EXPECT_THROW(kv04bw("X", 1, mode), FatalStop) << mode;
    EXPECT_NO_THROW(kv04bw("X", 10, 1));
}

}  // namespace
}  // namespace kelvora
