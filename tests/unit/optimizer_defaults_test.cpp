// The optimizer parameter defaults that depend on the kind of design
// (kv12do) and the order check of XSV1, XSV2, XSV3.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "design/optimizer_defaults.hpp"
#include "input/optimizer_parameters.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class OptimizerDefaultsTest : public PrintedRunTest {
protected:
    void SetUp() override {
        PrintedRunTest::SetUp();
        kio.fill(0);
        kro.fill(0);
        rdmt.clear();
        iwarn = 0;
        ierr = 77;
        std::array<std::int32_t, 29> iapprx{};
        std::array<std::int32_t, 20> iscrn{};
        std::array<double, 20> rscrn{};
        optimizer_defaults(io, ro, iapprx, iscrn, rscrn);
    }

    // IOPRM / ROPRM word k (1-based), and the deck giving word k.
    std::int32_t& i(int k) { return io[static_cast<std::size_t>(k - 1)]; }
    double& r(int k) { return ro[static_cast<std::size_t>(k - 1)]; }
    void give_int(int k, std::int32_t v) {
        i(k) = v;
        kio[static_cast<std::size_t>(k - 1)] = 1;
    }
    void give_real(int k, double v) {
        r(k) = v;
        kro[static_cast<std::size_t>(k - 1)] = 1;
    }

    void run(int topology, int ndtgrid = 0, int split = 0, int matching = 0, double xsv1 = 10.0,
             double xsv2 = 2.4, double xsv3 = 1.7) {
        kv12do(io, ro, kio, kro, rdmt, xsv1, xsv2, xsv3, static_cast<int>(rdmt.size() / kRdmtWidth),
               topology, ndtgrid, split, matching, iwarn, ierr);
    }

    std::array<std::int32_t, 60> io{};
    std::array<double, 60> ro{};
    std::array<std::int32_t, 60> kio{};
    std::array<std::int32_t, 60> kro{};
    std::vector<double> rdmt;
    int iwarn = 0;
    int ierr = 77;  // set by kv12do
};

TEST(OptimizerMatchingKind, FromTheCounts) {
    struct Case {
        int matching, all, want;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 1}, {3, 3, 1}, {0, 2, 2}, {1, 2, 3}, {2, 5, 3},
        // Fewer rows in all than in matching cannot happen; it is no kind.
        {2, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optimizer_matching_kind(c.matching, c.all), c.want) << c.matching << " " << c.all;
}

TEST_F(OptimizerDefaultsTest, SizingDesignWithoutDoptKeepsTheInitialValues) {
    const auto io0 = io;
    const auto ro0 = ro;
    run(0);
    EXPECT_EQ(io, io0);
    EXPECT_EQ(ro, ro0);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(iwarn, 0);
    EXPECT_TRUE(codes().empty());
}

TEST_F(OptimizerDefaultsTest, TopologyDesignWithoutDopt) {
    // Two TPROP rows: the first gave none of its minimum, DELT and DTMIN,
    // the second gave its DELT.
    rdmt.assign(2 * kRdmtWidth, 0.0);
    for (int w : {2, 3, 4}) rdmt[static_cast<std::size_t>(w - 1)] = -1.0;
    rdmt[kRdmtWidth + 1] = -1.0;
    rdmt[kRdmtWidth + 2] = 0.3;
    rdmt[kRdmtWidth + 3] = -1.0;
    run(1);
    EXPECT_EQ(i(1), 15);   // DESMAX
    EXPECT_EQ(i(11), 3);   // ITRMOP
    EXPECT_EQ(i(12), 1);   // OPTM
    EXPECT_EQ(i(14), 100); // ITMAX
    EXPECT_EQ(i(16), 3);   // METHOD follows OPTM 1
    EXPECT_EQ(r(3), 0.001);
    EXPECT_EQ(r(4), 0.001);
    EXPECT_EQ(r(6), 0.0001);
    EXPECT_EQ(r(12), 0.001);
    EXPECT_EQ(r(18), 0.5);
    EXPECT_EQ(r(19), 0.75);
    EXPECT_EQ(r(21), 0.0);   // TMIN
    EXPECT_EQ(r(22), 1.0E-6);  // DELT
    EXPECT_EQ(r(23), 0.2);   // DTMIN
    EXPECT_EQ(r(48), 1.0E-5);
    EXPECT_EQ(r(49), 1.0E-5);
    EXPECT_EQ(rdmt[1], 0.0);
    EXPECT_EQ(rdmt[2], 1.0E-6);
    EXPECT_EQ(rdmt[3], 0.2);
    EXPECT_EQ(rdmt[kRdmtWidth + 1], 0.0);
    EXPECT_EQ(rdmt[kRdmtWidth + 2], 0.3);
    EXPECT_EQ(rdmt[kRdmtWidth + 3], 0.2);
    // Words outside 2..4 are not touched.
    EXPECT_EQ(rdmt[0], 0.0);
    EXPECT_EQ(rdmt[4], 0.0);
    EXPECT_EQ(ierr, 0);
}

TEST_F(OptimizerDefaultsTest, TopologyDefaultsLeaveGivenParameters) {
    give_int(1, 40);
    give_int(12, 0);
    give_int(11, 7);
    give_real(22, 0.05);
    give_real(21, 0.01);
    give_real(48, 0.002);
    rdmt.assign(kRdmtWidth, 0.0);
    rdmt[1] = rdmt[2] = rdmt[3] = -1.0;
    run(1);
    EXPECT_EQ(i(1), 40);
    EXPECT_EQ(i(12), 0);
    EXPECT_EQ(i(11), 7);
    EXPECT_EQ(i(16), 0);  // OPTM 0: METHOD stays
    EXPECT_EQ(r(22), 0.05);
    EXPECT_EQ(r(21), 0.01);
    EXPECT_EQ(r(48), 0.002);
    EXPECT_EQ(r(49), 1.0E-5);
    // The TPROP words take the parameters as they stand after the defaults.
    EXPECT_EQ(rdmt[1], 0.01);
    EXPECT_EQ(rdmt[2], 0.05);
    EXPECT_EQ(rdmt[3], 0.2);
}

TEST_F(OptimizerDefaultsTest, GivenMethodIsKeptWithOptm) {
    give_int(16, 2);
    run(1);
    EXPECT_EQ(i(12), 1);
    EXPECT_EQ(i(16), 2);
}

TEST_F(OptimizerDefaultsTest, TopographyAndSplitSwitchOptmOn) {
    struct Case {
        const char* what;
        int ndtgrid, split;
        bool optm_given;
        int want_optm, want_method;
    };
    const Case cases[] = {
        {"DTGRID", 2, 0, false, 1, 3},
        {"split", 0, 1, false, 1, 3},
        {"neither", 0, 0, false, 0, 0},
        {"OPTM given 0", 3, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.optm_given) give_int(12, 0);
        run(0, c.ndtgrid, c.split);
        EXPECT_EQ(i(12), c.want_optm) << c.what;
        EXPECT_EQ(i(16), c.want_method) << c.what;
        TearDown();
    }
}

TEST_F(OptimizerDefaultsTest, MatchingWithIndexSwitchesImatchOff) {
    give_int(5, 1);
    give_real(6, 0.01);  // CONVDV given: kept
    run(0, 0, 0, 3);
    EXPECT_EQ(i(5), 0);
    EXPECT_EQ(iwarn, 1);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(codes(), (std::vector<int>{-129597}));
    EXPECT_EQ(printed_messages(lines()).routines, (std::vector<std::string>{"KV12DO"}));
    const Lines body = message_body(lines(), true);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0], "     DOPT PARAMETER \"IMATCH\" WAS SET TO 1, BUT IT IS");
    EXPECT_EQ(body[1], "     SWITCHED TO 0 SINCE BOTH DMATCH/DMATCH2 AND DINDEX");
    EXPECT_EQ(body[2], "     EXIST.");
    EXPECT_EQ(r(4), 1.0E-6);
    EXPECT_EQ(r(6), 0.01);
    EXPECT_EQ(r(48), 1.0E-6);
}

TEST_F(OptimizerDefaultsTest, MatchingKinds) {
    struct Case {
        int kind;
        int imatch;
        int want_imatch;
        double want_conv2;
        int want_warnings;
    };
    const Case cases[] = {
        {0, 2, 2, 0.001, 0},   {1, 2, 2, 1.0E-6, 0}, {2, 2, 2, 0.001, 0},
        {3, 2, 0, 1.0E-6, 1},  {3, 0, 0, 1.0E-6, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        i(5) = c.imatch;
        run(0, 0, 0, c.kind);
        EXPECT_EQ(i(5), c.want_imatch) << "kind " << c.kind;
        EXPECT_EQ(r(4), c.want_conv2) << "kind " << c.kind;
        EXPECT_EQ(r(6), c.want_conv2) << "kind " << c.kind;
        EXPECT_EQ(r(48), c.want_conv2) << "kind " << c.kind;
        EXPECT_EQ(iwarn, c.want_warnings) << "kind " << c.kind;
        TearDown();
    }
}

TEST_F(OptimizerDefaultsTest, MatchingDefaultsOnlyOutsideTopology) {
    run(1, 0, 0, 1);
    EXPECT_EQ(r(4), 0.001);
    EXPECT_EQ(r(48), 1.0E-5);
}

TEST_F(OptimizerDefaultsTest, TensorOption) {
    struct Case {
        const char* what;
        bool given;
        int tenopt;
        bool rshlapp_given;
        int want45, want46;
    };
    const Case cases[] = {
        {"TENOPT 1", true, 1, false, 1, 1},
        {"TENOPT 1, RSHLAPP given 0", true, 1, true, 0, 1},
        {"TENOPT 0", true, 0, false, 0, 0},
        {"TENOPT -1", true, -1, false, 0, 0},
        // A word of 1 that the deck did not give does not count.
        {"not given", false, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.given)
            give_int(47, c.tenopt);
        else
            i(47) = c.tenopt;
        if (c.rshlapp_given) give_int(45, 0);
        run(0);
        EXPECT_EQ(i(45), c.want45) << c.what;
        EXPECT_EQ(i(46), c.want46) << c.what;
        TearDown();
    }
}

TEST_F(OptimizerDefaultsTest, TpropWordsOfSizingDesign) {
    rdmt.assign(kRdmtWidth, -1.0);
    run(0);
    EXPECT_EQ(rdmt[1], 1.0E-4);  // TMIN initial value
    EXPECT_EQ(rdmt[2], 0.5);     // DELT
    EXPECT_EQ(rdmt[3], 0.1);     // DTMIN
    EXPECT_EQ(rdmt[0], -1.0);
    EXPECT_EQ(rdmt[4], -1.0);
}

TEST_F(OptimizerDefaultsTest, SolverParameterOrder) {
    struct Case {
        double x1, x2, x3;
        std::vector<int> want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {10.0, 2.4, 1.7, {}},
        {10.0, 10.0, 1.7, {129422}},
        {2.0, 2.4, 1.7, {129422}},
        {10.0, 2.4, 2.4, {129424}},
        {2.0, 3.0, 2.0, {129422, 129423}},
        {1.0, 2.0, 3.0, {129422, 129423, 129424}},
        {nan, 2.4, 1.7, {}},
        {10.0, nan, nan, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        ierr = 5;
        run(0, 0, 0, 0, c.x1, c.x2, c.x3);
        EXPECT_EQ(codes(), c.want) << c.x1 << " " << c.x2 << " " << c.x3;
        EXPECT_EQ(ierr, static_cast<int>(c.want.size())) << c.x1 << " " << c.x2 << " " << c.x3;
        TearDown();
    }
}

TEST_F(OptimizerDefaultsTest, OrderMessageShowsBothValues) {
    run(0, 0, 0, 0, 10.0, 10.0, 1.7);
    const Lines body = message_body(lines(), true);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0], "     PARAMETER \"XSV1\" MUST BE GREATER THAN \"XSV2\"");
    EXPECT_EQ(body[1], "     XSV1 =   1.00000E+01");
    EXPECT_EQ(body[2], "     XSV2 =   1.00000E+01");
    EXPECT_EQ(printed_messages(lines()).routines, (std::vector<std::string>{"KV12DO"}));
}

TEST_F(OptimizerDefaultsTest, ShortTablesStopTheRun) {
    std::array<std::int32_t, 59> short_io{};
    EXPECT_THROW(kv12do(short_io, ro, kio, kro, rdmt, 10.0, 2.4, 1.7, 0, 0, 0, 0, 0, iwarn, ierr),
                 FatalStop);
    rdmt.assign(kRdmtWidth, -1.0);
    EXPECT_THROW(kv12do(io, ro, kio, kro, rdmt, 10.0, 2.4, 1.7, 2, 0, 0, 0, 0, iwarn, ierr),
                 FatalStop);
}

}  // namespace
}  // namespace kelvora
