// The degree-of-freedom set entries ASET2, ASET3, QSET2, QSET3, SUPORT1,
// USET and USET1 of the constraint reader kv12rs through the bulk reader
// harness.
#include "input/dof_set_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"

namespace kelvora {
namespace {

class DofSetReaderTest : public ConstraintReaderFixture {};

struct DofCase {
    const char* name;
    const char* bulk;
    const char* table;  // IASET, IQSET or IUSET
    int width;          // its row width
    V rows;
    V pairs;            // grid, component
    std::vector<int> codes;
};

class DofSetForms : public DofSetReaderTest, public ::testing::WithParamInterface<DofCase> {};

TEST_P(DofSetForms, RowsPairsAndMessages) {
    const DofCase& c = GetParam();
    prepare(c.bulk, Sets{.aset = {1}, .qset = {2}});
    run();
    const std::string table(c.table);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(head(table, static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(head(table + "G", static_cast<int>(c.pairs.size())), c.pairs);
    const int used = table == "IASET" ? w_.iaset : table == "IQSET" ? w_.iqset : w_.iuset;
    const int pairs = table == "IASET" ? w_.iasetg : table == "IQSET" ? w_.iqsetg : w_.iusetg;
    EXPECT_EQ(used * c.width, static_cast<int>(c.rows.size()));
    EXPECT_EQ(pairs * 2, static_cast<int>(c.pairs.size()));
}

INSTANTIATE_TEST_SUITE_P(
    DofSetReader, DofSetForms,
    ::testing::Values(
        DofCase{"Aset3Thru", "ASET3,1,123,10,THRU,13\nENDDATA\n", "IASET", 3, {1, 4, 0},
                {10, 123, 11, 123, 12, 123, 13, 123}, {}},
        DofCase{"Aset3ListAndContinuation", "ASET3,1,3,10,11\n+,20,21\nENDDATA\n", "IASET", 3, {1, 4, 0},
                {10, 3, 11, 3, 20, 3, 21, 3}, {}},
        DofCase{"Aset2Pairs", "ASET2,1,10,123,11,456,12,1\nENDDATA\n", "IASET", 3, {1, 3, 0},
                {10, 123, 11, 456, 12, 1}, {}},
        DofCase{"Aset2Continuation", "ASET2,1,10,123\n+,20,1,21,2\nENDDATA\n", "IASET", 3, {1, 3, 0},
                {10, 123, 20, 1, 21, 2}, {}},
        DofCase{"Suport1IsKindOne", "SUPORT1,1,10,123\nSUPPORT1,1,11,456\nENDDATA\n", "IASET", 3,
                {1, 1, 1, 1, 2, 1}, {10, 123, 11, 456}, {}},
        DofCase{"Suport1TakesNoContinuation", "SUPORT1,1,10,123\n+,11,1\nENDDATA\n", "IASET", 3, {1, 1, 1},
                {10, 123}, {129466}},
        DofCase{"PairAfterBlankField", "ASET2,1,10,123,,,12,1\nENDDATA\n", "IASET", 3, {}, {}, {129019}},
        DofCase{"ListDataAfterBlank", "QSET3,2,1,10,,11\nENDDATA\n", "IQSET", 2, {}, {}, {129019}},
        DofCase{"Qset2Pairs", "QSET2,2,10,1,11,2\nENDDATA\n", "IQSET", 2, {2, 2}, {10, 1, 11, 2}, {}},
        DofCase{"Qset3List", "QSET3,2,6,10,11,12\nENDDATA\n", "IQSET", 2, {2, 3}, {10, 6, 11, 6, 12, 6}, {}},
        DofCase{"Qset2SetNotSelected", "QSET2,9,10,X\n+,Y\nENDDATA\n", "IQSET", 2, {}, {}, {}},
        DofCase{"Uset1LowerCaseName", "USET1,u6,3,10,11\nENDDATA\n", "IUSET", 2, {6, 2}, {10, 3, 11, 3}, {}},
        DofCase{"Uset1OtherName", "USET1,U5,3,10,11\n+,12\nENDDATA\n", "IUSET", 2, {}, {}, {-129539}},
        DofCase{"UsetPairs", "USET,U6,10,1,11,2\n+,12,3\nENDDATA\n", "IUSET", 2, {6, 3},
                {10, 1, 11, 2, 12, 3}, {}},
        DofCase{"UsetOtherNameCountsFieldErrors", "USET,U1,10,1,X\nENDDATA\n", "IUSET", 2, {}, {},
                {129002, -129539}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DofSetReaderTest, UsetFieldErrorsCountEvenWhenTheSetIsIgnored) {
    prepare("USET,U1,10,1,X\nENDDATA\n", Sets{});
    run();
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(ctx().iwarn, 1);
}

TEST_F(DofSetReaderTest, ThruIdsNotScalarPointsAreReportedByTheThruCheck) {
    prepare("SPOINT,10,11\nASET3,1,,10,THRU,12\nENDDATA\n", Sets{.aset = {1}});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129412}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1222"}));
    // The pair stays stored.
    EXPECT_EQ(head("IASETG", 6), (V{10, 0, 11, 0, 12, 0}));
}

TEST_F(DofSetReaderTest, Uset1ThruBeyondItsArrayIsCutAndReported) {
    // The prescan counts the eleven ids of the range; a list cut to three
    // takes the first three and refuses the rest.
    prepare("USET1,U6,1,10,THRU,20\nENDDATA\n", Sets{});
    ASSERT_EQ(kvc12a(291), 11);
    kv02ct("IUSETG", 6);
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129016}));
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(w_.iusetg, 3);
    EXPECT_EQ(head("IUSETG", 6), (V{10, 1, 11, 1, 12, 1}));
    EXPECT_EQ(head("IUSET", 2), (V{6, 3}));
}

TEST_F(DofSetReaderTest, Aset2OfAnInternalSetIsAlsoAConstraintSet) {
    // INTSPC: internal set 900 of SPC set 0, a-set 1, a-set constraints 901.
    prepare("ASET2,1,10,123,11,456\n+,12,1\nENDDATA\n",
            Sets{.spc = {900, 901}, .aset = {1}, .intspc = {{900, 0, 1, 901}}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("IASETG", 6), (V{10, 123, 11, 456, 12, 1}));
    EXPECT_EQ(w_.ispc1, 3);
    EXPECT_EQ(head("ISPC1", 9), (V{901, 123, 1, 901, 456, 2, 901, 1, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, 11, 12}));
    EXPECT_EQ(entries_read("IDSPC1", 901), 1);
    EXPECT_EQ(entries_read("IDASET", 1), 1);
}

TEST_F(DofSetReaderTest, Aset3OfAnInternalSetIsStoredAsAnSpc1List) {
    prepare("ASET3,1,12,10,THRU,12\nENDDATA\n", Sets{.spc = {901}, .aset = {1}, .intspc = {{900, 0, 1, 901}}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPC1", 3), (V{901, 12, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, -11, -12}));
    EXPECT_EQ(entries_read("IDSPC1", 901), 1);
}

}  // namespace
}  // namespace kelvora
