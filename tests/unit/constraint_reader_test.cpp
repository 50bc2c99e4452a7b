// The constraint reader kv12rs through the bulk reader harness: set
// resolution and skipping, the structural and heat transfer kinds, SPC,
// SPC1, SPCD and SPCADD, the internal constraint sets, continuation routing.
#include "input/constraint_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"

namespace kelvora {
namespace {

class ConstraintReaderTest : public ConstraintReaderFixture {};

// ---- SPC1 --------------------------------------------------------------------------

struct Spc1Case {
    const char* name;
    const char* bulk;
    V ispc1;   // rows of 3
    V ispcgd;
    std::vector<int> codes;
};

class Spc1Forms : public ConstraintReaderTest, public ::testing::WithParamInterface<Spc1Case> {};

TEST_P(Spc1Forms, StoresRowsAndIds) {
    const Spc1Case& c = GetParam();
    prepare(c.bulk, Sets{.spc = {5}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(head("ISPC1", static_cast<int>(c.ispc1.size())), c.ispc1);
    EXPECT_EQ(w_.ispc1 * 3, static_cast<int>(c.ispc1.size()));
    EXPECT_EQ(head("ISPCGD", static_cast<int>(c.ispcgd.size())), c.ispcgd);
    EXPECT_EQ(w_.ispcgd, static_cast<int>(c.ispcgd.size()));
}

INSTANTIATE_TEST_SUITE_P(
    ConstraintReader, Spc1Forms,
    ::testing::Values(
        Spc1Case{"List", "SPC1,5,123,10,11,12\nENDDATA\n", {5, 123, 3}, {10, 11, 12}, {}},
        Spc1Case{"Thru", "SPC1,5,123,10,THRU,13\nENDDATA\n", {5, 123, 4}, {10, -11, -12, -13}, {}},
        Spc1Case{"ThruOfOne", "SPC1,5,123,10,thru,10\nENDDATA\n", {5, 123, 1}, {10}, {}},
        Spc1Case{"Continuation", "SPC1,5,123,10,11\n+,20,21\nENDDATA\n", {5, 123, 4}, {10, 11, 20, 21}, {}},
        Spc1Case{"TwoEntriesOneSet", "SPC1,5,1,10\nSPC1,5,2,11,12\nENDDATA\n",
                 {5, 1, 1, 5, 2, 3}, {10, 11, 12}, {}},
        Spc1Case{"DataAfterBlank", "SPC1,5,123,10,,12\n+,20\nENDDATA\n", {}, {}, {129019}},
        Spc1Case{"SidNotInteger", "SPC1,A,123,10\n+,20\nENDDATA\n", {}, {}, {129268, 129002}},
        Spc1Case{"SetNotSelected", "SPC1,6,123,10,X\n+,20\nENDDATA\n", {}, {}, {}},
        Spc1Case{"ComponentMissingOnGrid", "SPC1,5,,10\nENDDATA\n", {}, {}, {129412}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstraintReaderTest, Spc1CountsEveryEntryOfItsSet) {
    prepare("SPC1,5,1,10\nSPC1,5,2,11\nSPC1,7,3,12\nENDDATA\n", Sets{.spc = {5}});
    run();
    EXPECT_EQ(entries_read("IDSPC1", 5), 2);
    EXPECT_EQ(w_.ispc1, 2);
}

TEST_F(ConstraintReaderTest, ThruIdsAreCheckedAgainstScalarPoints) {
    // 10 and 11 are scalar points: a blank component is right for them;
    // 12 is none, reported by the THRU check.
    prepare("SPOINT,10,11\nSPC1,5,,10,THRU,12\nENDDATA\n", Sets{.spc = {5}});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129412}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1222"}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, -11, -12}));
    EXPECT_EQ(ierr(), 1);
}

TEST_F(ConstraintReaderTest, HeatTransferSpc1) {
    prepare("SPC1,7,,30,THRU,32\nSPC1,7,,40,41\n+,42\nENDDATA\n", Sets{.hspc = {7}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("IHSPC1", 4), (V{7, 3, 7, 6}));
    EXPECT_EQ(head("IHSPCG", 6), (V{30, 31, 32, 40, 41, 42}));
    EXPECT_EQ(w_.ispc1, 0);
    EXPECT_EQ(entries_read("IDHSPC", 7), 2);
}

// ---- SPC ------------------------------------------------------------------------------

TEST_F(ConstraintReaderTest, SpcPairsAndEnforcedValues) {
    // Pair 1 has a value, pair 2 none; the second entry's value 0.0 makes
    // no ISPC2 row.
    prepare("SPC,5,10,123,0.5,11,456\nSPC,5,12,3,0.0\nENDDATA\n", Sets{.spc = {5}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPC1", 9), (V{5, 123, 1, 5, 456, 2, 5, 3, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, 11, 12}));
    EXPECT_EQ(w_.ispc2, 1);
    EXPECT_EQ(head("ISPC2", 3), (V{5, 10, 123}));
    EXPECT_EQ(dhead("RSPC2", 1), (D{0.5}));
}

struct SpcFault {
    const char* name;
    const char* bulk;
    std::vector<int> codes;
};

class SpcFaults : public ConstraintReaderTest, public ::testing::WithParamInterface<SpcFault> {};

TEST_P(SpcFaults, ReportAndStoreNothing) {
    prepare(GetParam().bulk, Sets{.spc = {5}});
    run();
    EXPECT_EQ(codes(), GetParam().codes);
    EXPECT_EQ(w_.ispc1, 0);
    EXPECT_EQ(w_.ispcgd, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ConstraintReader, SpcFaults,
    ::testing::Values(SpcFault{"SecondGridWithoutComponent", "SPC,5,10,1,,11\nENDDATA\n", {129412, 129016}},
                      SpcFault{"ComponentWithoutGrid", "SPC,5,10,1,,,2\nENDDATA\n", {129016}},
                      SpcFault{"ScalarPointWithComponent", "SPOINT,50\nSPC,5,50,1\nENDDATA\n", {129094}},
                      SpcFault{"GridWithoutComponent", "SPC,5,10\nENDDATA\n", {129412}},
                      SpcFault{"ContinuationOfFailedEntry", "SPC,5,10\n+,,11,1,0.0\nENDDATA\n", {129412}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstraintReaderTest, SpcContinuationAddsPairs) {
    prepare("SPC,5,10,1\n+,,11,2,0.0,12,3,0.0\nENDDATA\n", Sets{.spc = {5}}, 2);
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPC1", 9), (V{5, 1, 1, 5, 2, 2, 5, 3, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, 11, 12}));
}

TEST_F(ConstraintReaderTest, SpcContinuationBeyondTheArraysIsReported) {
    // The arrays hold only the main line's pair: the continuation's pair is
    // refused with an error instead of being written past them.
    prepare("SPC,5,10,1\n+,,11,2,0.0\nENDDATA\n", Sets{.spc = {5}}, -1);
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129016}));
    EXPECT_EQ(w_.ispc1, 1);
    EXPECT_EQ(ierr(), 1);
}

TEST_F(ConstraintReaderTest, HeatTransferSpc) {
    prepare("SPC,7,10,,300.0,11,,0.0\nSPC,7,12,,,13\nENDDATA\n", Sets{.hspc = {7}});
    run();
    // The second entry names grid 13 without a temperature field.
    EXPECT_EQ(codes(), (std::vector<int>{129016}));
    EXPECT_EQ(head("IHSPC1", 4), (V{7, 1, 7, 2}));
    EXPECT_EQ(head("IHSPCG", 2), (V{10, 11}));
    EXPECT_EQ(w_.ihspc2, 1);
    EXPECT_EQ(head("IHSPC2", 2), (V{7, 10}));
    EXPECT_EQ(dhead("RHSPC2", 1), (D{300.0}));
}

// ---- SPCD -------------------------------------------------------------------------------

TEST_F(ConstraintReaderTest, SpcdTermsStructural) {
    prepare("SPCD,3,10,1,0.25,11,2\n+,,12,3,-1.5\nENDDATA\n", Sets{.load = {3}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPCD", 2), (V{3, 3}));
    EXPECT_EQ(head("JSPCD", 6), (V{10, 1, 11, 2, 12, 3}));
    EXPECT_EQ(dhead("RSPCD", 3), (D{0.25, 0.0, -1.5}));
    EXPECT_EQ(entries_read("IDLOAD", 3), 1);
}

TEST_F(ConstraintReaderTest, SpcdTermsHeatTransfer) {
    prepare("SPCD,3,10,,20.0,11,,30.0\nENDDATA\n", Sets{.heat = {3}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("IHSPCD", 2), (V{3, 2}));
    EXPECT_EQ(head("JHSPCD", 2), (V{10, 11}));
    EXPECT_EQ(dhead("RHSPCD", 2), (D{20.0, 30.0}));
    EXPECT_EQ(w_.ispcd, 0);
}

// ---- A set selected by a structural and a heat transfer loadcase -------------------

TEST_F(ConstraintReaderTest, SetOfBothKindsIsStructuralForEveryEntry) {
    prepare("SPC1,5,123,10\nSPC,5,11,1\nSPCD,5,10,1,1.0\nMPC,5,10,1,1.0,11,2,-1.0\n"
            "SPCADD,8,5\nMPCADD,9,5\nENDDATA\n",
            Sets{.spc = {5, 8}, .hspc = {5, 8}, .mpc = {5, 9}, .hmpc = {5, 9}, .load = {5}, .heat = {5}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(w_.ispc1, 2);
    EXPECT_EQ(w_.ispcd, 1);
    EXPECT_EQ(w_.impc, 1);
    EXPECT_EQ(w_.ispcad, 1);
    EXPECT_EQ(w_.impcad, 1);
    EXPECT_EQ(w_.ihspc1 + w_.ihspcd + w_.ihmpc + w_.ispcah + w_.impcah, 0);
    EXPECT_EQ(entries_read("IDSPC1", 5), 2);
    EXPECT_EQ(entries_read("IDHSPC", 5), 0);
    EXPECT_EQ(entries_read("IDLOAD", 5), 1);
    EXPECT_EQ(entries_read("IDHEAT", 5), 0);
    EXPECT_EQ(entries_read("IDMPC", 5), 1);
    EXPECT_EQ(entries_read("IDHMPC", 5), 0);
}

// ---- SPCADD -------------------------------------------------------------------------------

struct AddCase {
    const char* name;
    const char* bulk;
    V rows;     // ISPCAD rows of 4
    V members;  // ISPCAS
    std::vector<int> codes;
};

class SpcaddForms : public ConstraintReaderTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(SpcaddForms, RowsMembersAndMessages) {
    const AddCase& c = GetParam();
    prepare(c.bulk, Sets{.spc = {1, 100, 101}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(head("ISPCAD", static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(w_.ispcad * 4, static_cast<int>(c.rows.size()));
    EXPECT_EQ(head("ISPCAS", static_cast<int>(c.members.size())), c.members);
    EXPECT_EQ(w_.ispcas, static_cast<int>(c.members.size()));
}

INSTANTIATE_TEST_SUITE_P(
    ConstraintReader, SpcaddForms,
    ::testing::Values(
        AddCase{"Members", "SPCADD,100,1,2,3\nENDDATA\n", {1, 100, 1, 3}, {1, 2, 3}, {}},
        AddCase{"OverTwoLines", "SPCADD,100,1,2,3,4,5,6,7\n+,8,9\nENDDATA\n", {1, 100, 1, 9},
                {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        AddCase{"DataAfterBlankOnContinuation", "SPCADD,100,1,2,3,4\n+,8\nENDDATA\n", {1, 100, 1, 4},
                {1, 2, 3, 4}, {129019}},
        AddCase{"DataAfterBlankOnMainLine", "SPCADD,100,1,2,,4\nENDDATA\n", {1, 100, 0, 0}, {}, {129019}},
        AddCase{"OwnSidAsMember", "SPCADD,100,1,100\nENDDATA\n", {}, {}, {129294}},
        AddCase{"RepeatedMemberIsKept", "SPCADD,100,1,2,1\nENDDATA\n", {1, 100, 1, 3}, {1, 2, 1}, {129269}},
        AddCase{"RepeatedAcrossLines", "SPCADD,100,1,2,3,4,5,6,7\n+,2\nENDDATA\n", {1, 100, 1, 8},
                {1, 2, 3, 4, 5, 6, 7, 2}, {129269}},
        AddCase{"TwoWithOneSid", "SPCADD,100,1\nSPCADD,100,2\nENDDATA\n", {1, 100, 1, 1, 2, 100, 0, 0},
                {1}, {129270}},
        AddCase{"SidIsMemberOfAnother", "SPCADD,100,101\nSPCADD,101,1\nENDDATA\n", {1, 100, 1, 1}, {101},
                {129294}},
        AddCase{"SidNotInteger", "SPCADD,X,1\n+,2\nENDDATA\n", {}, {}, {129268, 129002}},
        AddCase{"SetNotSelected", "SPCADD,200,1,1\nENDDATA\n", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstraintReaderTest, RepeatedMemberIsReportedByTheCombinationRoutine) {
    prepare("SPCADD,100,1,2,1\nENDDATA\n", Sets{.spc = {100}});
    run();
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12R2"}));
    EXPECT_TRUE(output_contains("Si NUMBER :"));
}

TEST_F(ConstraintReaderTest, OwnSidAsMemberWithoutConflictList) {
    // Without the conflict list a member equal to the SID is found by the
    // entry's own check, on the main line and on a continuation line.
    prepare("SPCADD,100,100\nSPCADD,101,1,2,3,4,5,6,7\n+,101\nENDDATA\n", Sets{.spc = {100, 101}});
    w_.nespca = 0;
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129267, 129267}));
    EXPECT_EQ(head("ISPCAD", 8), (V{1, 100, 0, 0, 2, 101, 1, 7}));
}

TEST_F(ConstraintReaderTest, HeatTransferSpcadd) {
    prepare("SPCADD,100,1,2\nENDDATA\n", Sets{.hspc = {100}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPCAH", 4), (V{1, 100, 1, 2}));
    EXPECT_EQ(head("ISPASH", 2), (V{1, 2}));
    EXPECT_EQ(w_.ispcad, 0);
}

// ---- Internal constraint sets ---------------------------------------------------------------

TEST_F(ConstraintReaderTest, FirstStoredSpc1MakesTheCombinationOfItsInternalSet) {
    // Internal set 900 = SPC set 5 with the a-set constraints of set 901.
    prepare("SPC1,5,1,10\nSPC1,5,2,11\nENDDATA\n", Sets{.spc = {5, 900, 901}, .intspc = {{900, 5, 0, 901}}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(w_.ispcad, 1);
    EXPECT_EQ(head("ISPCAD", 4), (V{1, 900, 1, 2}));
    EXPECT_EQ(head("ISPCAS", 2), (V{5, 901}));
    EXPECT_EQ(entries_read("IDSPC1", 900), 1);
    EXPECT_EQ(entries_read("IDSPC1", 5), 2);
    EXPECT_EQ(head("INTSPC", 4), (V{900, -5, 0, 901}));
}

TEST_F(ConstraintReaderTest, SpcaddInternalSetSharesTheSpcaddMembers) {
    prepare("SPCADD,100,1,2,3,4,5,6,7\n+,8\nENDDATA\n",
            Sets{.spc = {100, 900}, .intspc = {{900, 100, 0, 901}}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPCAD", 8), (V{1, 100, 1, 8, 2, 900, 1, 9}));
    EXPECT_EQ(head("ISPCAS", 9), (V{1, 2, 3, 4, 5, 6, 7, 8, 901}));
    EXPECT_EQ(entries_read("IDSPC1", 900), 1);
}

// ---- Continuation routing, SNORM -------------------------------------------------------------

TEST_F(ConstraintReaderTest, ContinuationOfSnormIsAnError) {
    prepare("SNORM,1,10\n+,1.0\nSPC1,5,1,10\nENDDATA\n", Sets{.spc = {5}});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129466}));
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(w_.ispc1, 1);
}

TEST_F(ConstraintReaderTest, EntriesSpreadOverTheDeckStayInOrder) {
    prepare("SPC1,5,1,10\nSPOINT,99\nSPC1,5,2,11\n+,12\nENDDATA\n", Sets{.spc = {5}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPC1", 6), (V{5, 1, 1, 5, 2, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, 11, 12}));
}

}  // namespace
}  // namespace kelvora
