// The multipoint constraint entries MPC and MPCADD of the constraint reader
// kv12rs through the bulk reader harness.
#include "input/mpc_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"

namespace kelvora {
namespace {

class MpcReaderTest : public ConstraintReaderFixture {};

// ---- MPC --------------------------------------------------------------------------------

struct MpcCase {
    const char* name;
    const char* bulk;
    V impc;    // rows of 2
    V jmpc;    // rows of 2
    D rmpc;
    std::vector<int> codes;
};

class MpcForms : public MpcReaderTest, public ::testing::WithParamInterface<MpcCase> {};

TEST_P(MpcForms, EquationTerms) {
    const MpcCase& c = GetParam();
    prepare(c.bulk, Sets{.mpc = {5}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(w_.impc * 2, static_cast<int>(c.impc.size()));
    EXPECT_EQ(head("IMPC", static_cast<int>(c.impc.size())), c.impc);
    EXPECT_EQ(w_.jmpc, static_cast<int>(c.rmpc.size()));
    EXPECT_EQ(head("JMPC", static_cast<int>(c.jmpc.size())), c.jmpc);
    EXPECT_EQ(dhead("RMPC", static_cast<int>(c.rmpc.size())), c.rmpc);
}

INSTANTIATE_TEST_SUITE_P(
    MpcReader, MpcForms,
    ::testing::Values(
        MpcCase{"TwoTerms", "MPC,5,10,1,1.0,11,2,-1.0\nENDDATA\n", {5, 2}, {10, 1, 11, 2}, {1.0, -1.0}, {}},
        MpcCase{"SecondCoefficientBlank", "MPC,5,10,1,1.0,11,2\nENDDATA\n", {5, 1}, {10, 1}, {1.0}, {-129121}},
        MpcCase{"ContinuationWithZeroCoefficient",
                "MPC,5,10,1,1.0,11,2,-1.0\n+,,12,3,0.0,13,4,2.0\nENDDATA\n", {5, 3}, {10, 1, 11, 2, 13, 4},
                {1.0, -1.0, 2.0}, {-129121}},
        MpcCase{"TwoEntriesFollowEachOther", "MPC,5,10,1,1.0,11,2,-1.0\nMPC,5,12,3,2.0,13,3,0.5\nENDDATA\n",
                {5, 2, 5, 4}, {10, 1, 11, 2, 12, 3, 13, 3}, {1.0, -1.0, 2.0, 0.5}, {}},
        MpcCase{"FirstCoefficientZero", "MPC,5,10,1,0.0,11,2,-1.0\n+,,12,3,1.0\nENDDATA\n", {}, {}, {},
                {129002}},
        MpcCase{"SecondGridRequired", "MPC,5,10,1,1.0\nENDDATA\n", {}, {}, {}, {129002}},
        MpcCase{"SetNotSelected", "MPC,6,10,1,0.0\n+,,X\nENDDATA\n", {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MpcReaderTest, ScalarPointsTakeNoComponent) {
    prepare("SPOINT,50\nMPC,5,50,,1.0,10,1,2.0\nMPC,5,50,1,1.0,10,1,2.0\nENDDATA\n", Sets{.mpc = {5}});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129094}));
    EXPECT_EQ(w_.impc, 1);
    EXPECT_EQ(head("JMPC", 4), (V{50, 0, 10, 1}));
}

TEST_F(MpcReaderTest, WarningRaisesIwarnAndReportsTheLine) {
    prepare("MPC,5,10,1,1.0,11,2\nENDDATA\n", Sets{.mpc = {5}});
    run();
    EXPECT_EQ(ctx().iwarn, 1);
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(reported_lines(), (std::vector<int>{1}));
}

struct HeatMpcCase {
    const char* name;
    const char* bulk;
    V ihmpc;
    V jhmpc;
    D rhmpc;
    std::vector<int> codes;
};

class HeatMpcForms : public MpcReaderTest, public ::testing::WithParamInterface<HeatMpcCase> {};

TEST_P(HeatMpcForms, EquationTerms) {
    const HeatMpcCase& c = GetParam();
    prepare(c.bulk, Sets{.hmpc = {6}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(head("IHMPC", static_cast<int>(c.ihmpc.size())), c.ihmpc);
    EXPECT_EQ(w_.jhmpc, static_cast<int>(c.jhmpc.size()));
    EXPECT_EQ(head("JHMPC", static_cast<int>(c.jhmpc.size())), c.jhmpc);
    EXPECT_EQ(dhead("RHMPC", static_cast<int>(c.rhmpc.size())), c.rhmpc);
    EXPECT_EQ(w_.impc, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MpcReader, HeatMpcForms,
    ::testing::Values(
        HeatMpcCase{"TwoTerms", "MPC,6,10,,1.0,11,,-1.0\nENDDATA\n", {6, 2}, {10, 11}, {1.0, -1.0}, {}},
        HeatMpcCase{"ComponentGiven", "MPC,6,10,1,1.0,11,,-1.0\nENDDATA\n", {}, {}, {}, {129002}},
        HeatMpcCase{"ContinuationGridWithoutCoefficient", "MPC,6,10,,1.0,11,,-1.0\n+,,12,,2.0,13\nENDDATA\n",
                    {6, 2}, {10, 11}, {1.0, -1.0}, {129008}},
        HeatMpcCase{"ContinuationZeroCoefficient", "MPC,6,10,,1.0,11,,-1.0\n+,,12,,2.0,13,,0.0\nENDDATA\n",
                    {6, 3}, {10, 11, 12}, {1.0, -1.0, 2.0}, {-129121}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- MPCADD --------------------------------------------------------------------------------

struct MpcaddCase {
    const char* name;
    const char* bulk;
    V rows;     // IMPCAD rows of 4
    V members;  // IMPCAS
    std::vector<int> codes;
};

class MpcaddForms : public MpcReaderTest, public ::testing::WithParamInterface<MpcaddCase> {};

TEST_P(MpcaddForms, RowsMembersAndMessages) {
    const MpcaddCase& c = GetParam();
    prepare(c.bulk, Sets{.mpc = {5, 200, 201}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(w_.impcad * 4, static_cast<int>(c.rows.size()));
    EXPECT_EQ(head("IMPCAD", static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(w_.impcas, static_cast<int>(c.members.size()));
    EXPECT_EQ(head("IMPCAS", static_cast<int>(c.members.size())), c.members);
}

INSTANTIATE_TEST_SUITE_P(
    MpcReader, MpcaddForms,
    ::testing::Values(
        MpcaddCase{"Members", "MPCADD,200,5,6\nENDDATA\n", {1, 200, 1, 2}, {5, 6}, {}},
        MpcaddCase{"Continuation", "MPCADD,200,1,2,3,4,5,6,7\n+,8\nENDDATA\n", {1, 200, 1, 8},
                   {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        MpcaddCase{"OwnSid", "MPCADD,200,200\nENDDATA\n", {}, {}, {129428}},
        MpcaddCase{"TwoWithOneSid", "MPCADD,200,5\nMPCADD,200,6\nENDDATA\n", {1, 200, 1, 1, 2, 200, 0, 0},
                   {5}, {129430}},
        MpcaddCase{"SidIsMemberOfAnother", "MPCADD,200,201\nMPCADD,201,5\nENDDATA\n", {1, 200, 1, 1}, {201},
                   {129428}},
        MpcaddCase{"RepeatedMember", "MPCADD,200,5,6,7,8,9,10,11\n+,6\nENDDATA\n", {1, 200, 1, 8},
                   {5, 6, 7, 8, 9, 10, 11, 6}, {129269}},
        MpcaddCase{"DataAfterBlank", "MPCADD,200,5\n+,6\nENDDATA\n", {1, 200, 1, 1}, {5}, {129019}},
        MpcaddCase{"SidNotInteger", "MPCADD,1.5,5\nENDDATA\n", {}, {}, {129268, 129002}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MpcReaderTest, OwnSidAsMemberWithoutConflictList) {
    prepare("MPCADD,200,5,200\nENDDATA\n", Sets{.mpc = {200}});
    w_.nempca = 0;
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129429}));
    EXPECT_EQ(head("IMPCAD", 4), (V{1, 200, 0, 0}));
    EXPECT_EQ(w_.impcas, 0);
}

TEST_F(MpcReaderTest, HeatTransferMpcadd) {
    prepare("MPCADD,300,7,8\nENDDATA\n", Sets{.hmpc = {300}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("IMPCAH", 4), (V{1, 300, 1, 2}));
    EXPECT_EQ(head("IMPASH", 2), (V{7, 8}));
    EXPECT_EQ(w_.impcad, 0);
}

}  // namespace
}  // namespace kelvora
