#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

// Captures the printed output (6) and the terminal (0).
class FatalTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        printed_.emplace(kvc11i(4));
        terminal_.emplace(kvc11i(1));
    }
    std::optional<UnitCapture> printed_;
    std::optional<UnitCapture> terminal_;
};

TEST_F(FatalTest, Kv0998ThrowsWithItsText) {
    try {
        kv0998(" PROGRAMMING ERROR IN KV21RD");
        FAIL() << "kv0998 returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " PROGRAMMING ERROR IN KV21RD");
        EXPECT_STREQ(stop.what(), " PROGRAMMING ERROR IN KV21RD");
    }
    // Nothing is printed before main reports the stop.
    EXPECT_TRUE(printed_->lines().empty());
    EXPECT_TRUE(terminal_->lines().empty());
}

TEST_F(FatalTest, Kv0098ThrowsWithBlankText) {
    try {
        kv0098();
        FAIL() << "kv0098 returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " ");
    }
}

struct ReportCase {
    const char* name;
    const char* text;
    bool near_singular;
    Lines printed;
    Lines terminal;
};

class FatalReport : public FatalTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(FatalReport, PrintsTallyTextAndTerminalLines) {
    const ReportCase& c = GetParam();
    int s = 0;
    kv9999(30811, s);
    kvc00e(2) = c.near_singular ? 1 : 0;
    EXPECT_EQ(report_fatal_stop(FatalStop(c.text)), 1);
    EXPECT_EQ(kvc00e(1), 1);
    Lines printed = {"", " ***** THE FOLLOWING ERRORS WERE GENERATED DURING THE RUN:", "",
                     "         CODE        COUNT", "        30811            1"};
    printed.insert(printed.end(), c.printed.begin(), c.printed.end());
    EXPECT_EQ(printed_->lines(), printed);
    EXPECT_EQ(terminal_->lines(), c.terminal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FatalReport,
    ::testing::Values(
        ReportCase{"WithText",
                   " PROGRAMMING ERROR IN KV21RD",
                   false,
                   {" ***** FATAL ERROR:", "        PROGRAMMING ERROR IN KV21RD"},
                   {" !!! THERE WAS 1 FATAL ERROR !!!"}},
        ReportCase{"TextWithoutLeadingBlank",
                   "ABORT   KV15F0",
                   false,
                   {" ***** FATAL ERROR:", "       ABORT   KV15F0"},
                   {" !!! THERE WAS 1 FATAL ERROR !!!"}},
        ReportCase{"BlankText", " ", false, {}, {" !!! THERE WAS 1 FATAL ERROR !!!"}},
        ReportCase{"EmptyText", "", false, {}, {" !!! THERE WAS 1 FATAL ERROR !!!"}},
        ReportCase{"NearSingular",
                   "50",
                   true,
                   {" ***** FATAL ERROR:", "       50"},
                   {std::string(kNearSingularNote), " !!! THERE WAS 1 FATAL ERROR !!!"}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(FatalTest, NothingCountedPrintsOnlyTheText) {
    EXPECT_EQ(report_fatal_stop(FatalStop(" ERROR IN KV50R1")), 1);
    EXPECT_EQ(printed_->lines(), (Lines{" ***** FATAL ERROR:", "        ERROR IN KV50R1"}));
}

TEST_F(FatalTest, ClosedPrintedOutputFallsBackToTerminal) {
    unit_detach(kvc11i(4));  // closes the printed output
    EXPECT_EQ(report_fatal_stop(FatalStop("X")), 1);
    EXPECT_EQ(terminal_->lines(),
              (Lines{" ***** FATAL ERROR:", "       X", " !!! THERE WAS 1 FATAL ERROR !!!"}));
}

TEST_F(FatalTest, CarrierBringsStopOutOfParallelRegion) {
    FatalCarrier carrier;
    int done = 0;
#pragma omp parallel for reduction(+ : done)
    for (int k = 0; k < 64; ++k) {
        carrier.run([&] {
            if (k == 17) kv0998(" PARALLEL PROGRAMMING ERROR: ABORT KV5000-700");
            ++done;
        });
    }
    EXPECT_TRUE(carrier.failed());
    EXPECT_LT(done, 64);
    try {
        carrier.rethrow();
        FAIL() << "rethrow returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " PARALLEL PROGRAMMING ERROR: ABORT KV5000-700");
    }
}

TEST_F(FatalTest, CarrierWithoutFailureDoesNothing) {
    FatalCarrier carrier;
    int done = 0;
#pragma omp parallel for reduction(+ : done)
    for (int k = 0; k < 16; ++k) carrier.run([&] { ++done; });
    EXPECT_FALSE(carrier.failed());
    EXPECT_EQ(done, 16);
    EXPECT_NO_THROW(carrier.rethrow());
}

}  // namespace
}  // namespace kelvora
