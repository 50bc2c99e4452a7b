#include "input/element_tables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "element_reader_fixture.hpp"
#include "input/element_reader.hpp"
#include "input/input_arrays.hpp"
#include "run/commons.hpp"
#include "tests/unit/test_support.hpp"

namespace kelvora {
namespace {

// IDPROP rows (row, pid, type, ordinal).
std::vector<int> props(std::initializer_list<std::pair<int, int>> pid_type) {
    std::vector<int> out;
    int r = 0;
    for (auto [pid, type] : pid_type) out.insert(out.end(), {++r, pid, type, r});
    return out;
}

struct ShellCase {
    const char* name;
    int theta_int;
    double theta_real;
    int flag_in;
    double angle_in;
    int flag_out;
    double angle_out;
};

class ShellOrientation : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellOrientation, QuadAndTriaAlike) {
    const ShellCase& c = GetParam();
    std::vector<int> idq4{1, 0, 11}, iquad4{7, 1, 2, 3, 4, c.flag_in};
    std::vector<double> rquad4{c.angle_in, 0.25};
    std::vector<int> idtri3{1, 0, 21}, itria3{7, 1, 2, 3, c.flag_in};
    std::vector<double> rtria3{c.angle_in, 0.5};
    std::vector<int> idc4(3), ic4(6), idc3(3), ic3(5);
    std::vector<double> rc4(2), rc3(2);
    const std::vector<int> idprop = props({{7, 3}});
    ShellTableCounts n;
    kv12sp(idq4, iquad4, rquad4, idtri3, itria3, rtria3, idc4, ic4, rc4, idc3, ic3, rc3, idprop,
           1, 1, n, 1, c.theta_int, c.theta_real);
    EXPECT_EQ(n.quad4, 1);
    EXPECT_EQ(n.tria3, 1);
    EXPECT_EQ(n.comp4, 0);
    EXPECT_EQ(n.comp3, 0);
    EXPECT_EQ(iquad4[5], c.flag_out);
    EXPECT_EQ(itria3[4], c.flag_out);
    EXPECT_DOUBLE_EQ(rquad4[0], c.angle_out);
    EXPECT_DOUBLE_EQ(rtria3[0], c.angle_out);
    EXPECT_DOUBLE_EQ(rquad4[1], 0.25);
    EXPECT_DOUBLE_EQ(rtria3[1], 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    ElementTables, ShellOrientation,
    ::testing::Values(ShellCase{"NoThetaBlankStays", -2, 0.0, -2, 0.0, -2, 0.0},
                      ShellCase{"RealThetaFillsBlank", -1, 30.0, -2, 0.0, -1, 30.0},
                      ShellCase{"RealThetaKeepsOwnAngle", -1, 30.0, -1, 12.0, -1, 12.0},
                      ShellCase{"RealThetaKeepsOwnSystem", -1, 30.0, 4, 0.0, 4, 0.0},
                      ShellCase{"IntegerThetaFillsBlank", 5, 0.0, -2, 0.0, 5, 0.0},
                      ShellCase{"IntegerZeroThetaFillsBlank", 0, 0.0, -2, 0.0, 0, 0.0},
                      ShellCase{"IntegerThetaKeepsOwnAngle", 5, 0.0, -1, 9.0, -1, 9.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementTables, SecondOfThreeQuadsMovesToCompositeTables) {
    // pid 8 is both a PSHELL and a PCOMP: composite.
    std::vector<int> idq4{1, 0, 101, 2, 0, 102, 3, 0, 103};
    std::vector<int> iquad4{7, 1, 2, 3, 4, -2, 8, 5, 6, 7, 8, -2, 7, 9, 10, 11, 12, 3};
    std::vector<double> rquad4{0.0, 0.1, 0.0, 0.2, 0.0, 0.3};
    std::vector<int> idtri3, itria3;
    std::vector<double> rtria3;
    std::vector<int> idc4(9, -9), ic4(18, -9), idc3, ic3;
    std::vector<double> rc4(6, -9.0), rc3;
    const std::vector<int> idprop = props({{7, 3}, {8, 3}, {8, 13}});
    ShellTableCounts n;
    kv12sp(idq4, iquad4, rquad4, idtri3, itria3, rtria3, idc4, ic4, rc4, idc3, ic3, rc3, idprop,
           3, 0, n, 3, -1, 45.0);
    EXPECT_EQ(n.quad4, 2);
    EXPECT_EQ(n.comp4, 1);
    EXPECT_EQ(n.tria3, 0);
    EXPECT_EQ(n.comp3, 0);
    EXPECT_EQ(std::vector<int>(idq4.begin(), idq4.begin() + 6),
              (std::vector<int>{1, 0, 101, 3, 0, 103}));
    EXPECT_EQ(std::vector<int>(iquad4.begin(), iquad4.begin() + 12),
              (std::vector<int>{7, 1, 2, 3, 4, -1, 7, 9, 10, 11, 12, 3}));
    EXPECT_EQ(std::vector<double>(rquad4.begin(), rquad4.begin() + 4),
              (std::vector<double>{45.0, 0.1, 0.0, 0.3}));
    EXPECT_EQ(std::vector<int>(idc4.begin(), idc4.begin() + 3), (std::vector<int>{2, 0, 102}));
    EXPECT_EQ(std::vector<int>(ic4.begin(), ic4.begin() + 6),
              (std::vector<int>{8, 5, 6, 7, 8, -1}));
    EXPECT_EQ(std::vector<double>(rc4.begin(), rc4.begin() + 2),
              (std::vector<double>{45.0, 0.2}));
}

TEST(ElementTables, CompositeTriaGoesToItsOwnTwin) {
    std::vector<int> idq4, iquad4, idc4, ic4;
    std::vector<double> rquad4, rc4;
    std::vector<int> idtri3{1, 0, 5}, itria3{9, 1, 2, 3, -2};
    std::vector<double> rtria3{0.0, 0.0};
    std::vector<int> idc3(3), ic3(5);
    std::vector<double> rc3(2);
    const std::vector<int> idprop = props({{9, 13}});
    ShellTableCounts n;
    kv12sp(idq4, iquad4, rquad4, idtri3, itria3, rtria3, idc4, ic4, rc4, idc3, ic3, rc3, idprop,
           0, 1, n, 1, -2, 0.0);
    EXPECT_EQ(n.tria3, 0);
    EXPECT_EQ(n.comp3, 1);
    EXPECT_EQ(ic3, (std::vector<int>{9, 1, 2, 3, -2}));
    EXPECT_EQ(idc3, (std::vector<int>{1, 0, 5}));
}

class ScalarConversion : public ::testing::Test {
protected:
    FreshRun run;
    UnitCapture cap{6};
};

TEST_F(ScalarConversion, ElementIdFreeAndTakenIds) {
    // CELAS2 10 (pid 10 free), CELAS2 20 and 30 (PBAR 20 and PSHELL 30
    // exist), largest property id 57.
    std::vector<int> idprop = props({{-10, 5}, {20, 2}, {-20, 5}, {57, 3}, {-30, 5}, {30, 3}});
    std::vector<int> ielas{-10, 1, 1, 2, 1, 4, 3, 1, 0, 0, -20, 2, 1, 0, 0, -30, 3, 2, 0, 0};
    int info = 3;
    kv12e2(ielas, idprop, 4, 6, 6, info);
    EXPECT_EQ(info, 5);
    EXPECT_EQ(idprop[1], 10);
    EXPECT_EQ(idprop[9], 58);
    EXPECT_EQ(idprop[17], 59);
    EXPECT_EQ(ielas[0], 10);
    EXPECT_EQ(ielas[5], 4);
    EXPECT_EQ(ielas[10], 58);
    EXPECT_EQ(ielas[15], 59);
    const Lines expected{
        "",
        "     INFORMATIONAL MESSAGE FROM SUBROUTINE     KV12E2",
        "",
        "     CELAS1 AND PELAS DATA WERE CREATED TO REPLACE CELAS2 ",
        "     DATA. THE ID USED FOR CELAS1 IS THE SAME AS THE CELAS2.",
        "     THE ID OF PELAS COULD BE EITHER THE SAME AS THE CELAS2",
        "     OR AN ARBITRARY NUMBER. ",
        "     THE ID USED.",
        "     NOTE: THE USEFULNESS OF THE PELAS ID IS THAT WITH IT",
        "     THE PROPERTIES OF THE CELAS2 ELEMENT CAN BE DESIGNED",
        "     BY REFERENCING THE PELAS.",
        "",
        "     TOTAL NUMBER OF PELAS CREATED FOR CELAS2:       3",
        "     TOTAL NUMBER OF PELAS CREATED FOR CELAS2 THAT USE CELAS2 ID:              1",
        "     TOTAL NUMBER OF PELAS CREATED FOR CELAS2 THAT DO NOT USE CELAS2 ID:       2",
        "",
    };
    EXPECT_EQ(cap.lines(), expected);
}

TEST_F(ScalarConversion, OtherKindsUseTheirOwnNamesAndCodes) {
    std::vector<int> idprop = props({{-7, 9}, {-8, 10}});
    std::vector<int> idamp{-7, 1, 1, 0, 0};
    std::vector<int> imass{-8, 1, 1, 0, 0};
    int info = 0;
    kv12d2(idamp, idprop, 1, 2, 6, info);
    EXPECT_EQ(idprop[1], 7);
    EXPECT_EQ(idprop[5], -8);  // a PMASS row is not the damper's business
    kv12m2(imass, idprop, 1, 2, 6, info);
    EXPECT_EQ(idprop[5], 8);
    EXPECT_EQ(idamp[0], 7);
    EXPECT_EQ(imass[0], 8);
    EXPECT_EQ(info, 4);
    EXPECT_TRUE(cap.contains("     INFORMATIONAL MESSAGE FROM SUBROUTINE     KV12D2\n"));
    EXPECT_TRUE(cap.contains("     TOTAL NUMBER OF PDAMP CREATED FOR CDAMP2:       1\n"));
    EXPECT_TRUE(cap.contains("     BY REFERENCING THE PMASS.\n"));
    EXPECT_TRUE(cap.contains("     CMASS1 AND PMASS DATA WERE CREATED TO REPLACE CMASS2 \n"));
}

TEST_F(ScalarConversion, NothingCreatedWritesNothing) {
    std::vector<int> idprop = props({{5, 5}, {-3, 2}});
    std::vector<int> ielas{5, 1, 1, 0, 0};
    int info = 0;
    kv12e2(ielas, idprop, 1, 2, 6, info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(idprop[5], -3);
    EXPECT_EQ(ielas[0], 5);
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(ScalarConversion, PlaceholderWithoutElementChangesOnlyTheProperty) {
    std::vector<int> idprop = props({{-4, 5}});
    std::vector<int> ielas{-5, 1, 1, 0, 0};
    int info = 0;
    kv12e2(ielas, idprop, 1, 1, 6, info);
    EXPECT_EQ(idprop[1], 4);
    EXPECT_EQ(ielas[0], -5);
}

// CELAS2 entries read by the real element reader, then given their final
// property ids: the second entry names PID 5 (field 10), so the first
// entry's created PELAS cannot take its element id 5.
class ScalarConversionFromDeck : public ElementReaderFixture {};

TEST_F(ScalarConversionFromDeck, Celas2WithoutPelasGetsFreeIdAndInformationalBlock) {
    static constexpr int kPropWidth = 22;
    static constexpr ElementArray kArrays[] = {
        {"IDELAS", Cnt::NELAS, 3, false},
        {"IELAS1", Cnt::NELAS, 5, false},
        {"IDPROP", Cnt::NPROP, 4, false},
        {"PROP", Cnt::NPROPR, kPropWidth, true},
    };
    pwords_.prop_width = kPropWidth;
    load_counted("CELAS2,5,10.0,1,1,2,1\nCELAS2,6,1.0,1,1,2,1,,,5\nCELAS2,9,2.0,1,1\n", kArrays);
    words_.nspt = ps_.ispont.size();
    run();
    ASSERT_EQ(ierr(), 0);
    std::vector<int> ielas = ints("IELAS1");
    std::vector<int> idprop = ints("IDPROP");
    ASSERT_EQ(ielas.size(), 15u);
    ASSERT_EQ(idprop.size(), 12u);
    EXPECT_EQ(ielas[0], -5);
    EXPECT_EQ(ielas[5], 5);
    EXPECT_EQ(ielas[10], -9);
    int info = 0;
    UnitCapture cap(kvc11i(4));
    kv12e2(ielas, idprop, 3, 3, kvc11i(4), info);
    EXPECT_EQ(info, 2);
    // Largest id 5: the first created PELAS takes 6, the one of element 9
    // takes 9.
    EXPECT_EQ(idprop[1], 6);
    EXPECT_EQ(idprop[5], 5);
    EXPECT_EQ(idprop[9], 9);
    EXPECT_EQ(ielas[0], 6);
    EXPECT_EQ(ielas[5], 5);
    EXPECT_EQ(ielas[10], 9);
    const Lines lines = cap.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "     TOTAL NUMBER OF PELAS CREATED FOR CELAS2:       2");
    EXPECT_EQ(lines[lines.size() - 3],
              "     TOTAL NUMBER OF PELAS CREATED FOR CELAS2 THAT USE CELAS2 ID:              1");
    EXPECT_EQ(lines[lines.size() - 2],
              "     TOTAL NUMBER OF PELAS CREATED FOR CELAS2 THAT DO NOT USE CELAS2 ID:       1");
    EXPECT_EQ(lines[1], "     INFORMATIONAL MESSAGE FROM SUBROUTINE     KV12E2");
}

struct MassCase {
    const char* name;
    void (*edit)(DiagonalMassModel&, std::vector<int>&, std::vector<double>&);
    int flag;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();

class DiagonalMass : public ::testing::TestWithParam<MassCase> {};

TEST_P(DiagonalMass, Flag) {
    // A CBAR without pins or offsets, a CONM2 with equal moments of inertia,
    // a CQUAD4 without offset, one composite CQUAD4 on PROP row 1.
    std::vector<int> ibeam{1, 1, 2, 0, 0, 0}, icomp4{1, 1, 2, 3, 4, -2}, idprop{1, 5, 13, 1};
    std::vector<double> rbeam(9, 0.0), rconm2{0, 0, 0, 2.0, 1.5, 0, 1.5, 0, 0, 1.5};
    std::vector<double> rquad4{0.0, 0.0}, rcomp4{0.0, 0.0}, prop(10, 0.0);
    DiagonalMassModel m;
    m.nbar = 1;
    m.nconm2 = 1;
    m.nquad4 = 1;
    m.ncomp4 = 1;
    m.nidprop = 1;
    m.prop_width = 10;
    m.coupmass = -1;
    std::vector<int> ints;
    std::vector<double> reals;
    const MassCase& c = GetParam();
    m.ibeam = ibeam;
    m.rbeam = rbeam;
    m.rconm2 = rconm2;
    m.rquad4 = rquad4;
    m.icomp4 = icomp4;
    m.rcomp4 = rcomp4;
    m.idprop = idprop;
    m.prop = prop;
    c.edit(m, ints, reals);
    EXPECT_EQ(kv12cm(m), c.flag);
}

std::vector<double> g_reals;
std::vector<int> g_ints;

INSTANTIATE_TEST_SUITE_P(
    ElementTables, DiagonalMass,
    ::testing::Values(
        MassCase{"Lumped", [](DiagonalMassModel&, std::vector<int>&, std::vector<double>&) {}, 1},
        MassCase{"CoupmassDefault",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     m.coupmass = 1;
                 },
                 0},
        MassCase{"CoupmassZero",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     m.coupmass = 0;
                 },
                 1},
        MassCase{"OneCbeam",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) { m.nbeam = 1; },
                 0},
        MassCase{"Cmass",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     m.ncmass = 1;
                 },
                 0},
        MassCase{"M2uu",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) { m.nm2uu = 2; },
                 0},
        MassCase{"PinFlag",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_ints = {1, 1, 2, 0, 456, 0};
                     m.ibeam = g_ints;
                 },
                 0},
        MassCase{"BarOffset",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0, 0, 0, 0, 0, 0, 0, 0, 0.1};
                     m.rbeam = g_reals;
                 },
                 0},
        MassCase{"BarOrientationVectorDoesNotCount",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {1, 0, 0, 0, 0, 0, 0, 0, 0};
                     m.rbeam = g_reals;
                 },
                 1},
        MassCase{"ProductOfInertia",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0, 0, 0, 2.0, 1.5, 0.1, 1.5, 0, 0, 1.5};
                     m.rconm2 = g_reals;
                 },
                 0},
        MassCase{"UnequalInertia",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0, 0, 0, 2.0, 1.5, 0, 1.5, 0, 0, 1.6};
                     m.rconm2 = g_reals;
                 },
                 0},
        MassCase{"ConmOffset",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0, 0.2, 0, 2.0, 1.5, 0, 1.5, 0, 0, 1.5};
                     m.rconm2 = g_reals;
                 },
                 0},
        MassCase{"NanInertiaCounts",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0, 0, 0, 2.0, 1.5, kNan, 1.5, 0, 0, 1.5};
                     m.rconm2 = g_reals;
                 },
                 0},
        MassCase{"QuadOffset",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0.0, -0.01};
                     m.rquad4 = g_reals;
                 },
                 0},
        MassCase{"CompositeOffsetCancelsLaminate",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     // offset 0.5 + z0 -1.0 + half of 1.0
                     g_reals = {0, 0, 0, -1.0, 0, 0, 0, 1.0, 0, 0};
                     m.prop = g_reals;
                     static const std::vector<double> r{0.0, 0.5};
                     m.rcomp4 = r;
                 },
                 1},
        MassCase{"CompositeLaminateOffset",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     g_reals = {0, 0, 0, -1.0, 0, 0, 0, 1.0, 0, 0};
                     m.prop = g_reals;
                 },
                 0},
        MassCase{"Pconm3Inertia",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     static const std::vector<int> id{1, 5, 6, 1};
                     g_reals = {0, 0, 0, 1.0, 1.0, 0, 2.0, 0, 0, 1.0};
                     m.idprop = id;
                     m.prop = g_reals;
                     m.nconm3 = 1;
                     m.ncomp4 = 0;
                 },
                 0},
        MassCase{"Pconm3IgnoredWithoutConm3",
                 [](DiagonalMassModel& m, std::vector<int>&, std::vector<double>&) {
                     static const std::vector<int> id{1, 5, 6, 1};
                     g_reals = {0, 0, 0, 1.0, 1.0, 0, 2.0, 0, 0, 1.0};
                     m.idprop = id;
                     m.prop = g_reals;
                     m.ncomp4 = 0;
                 },
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvora
