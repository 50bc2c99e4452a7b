// DCONS, DOBJ, DSCREEN, DMATCH, DMATCH2 and DINDEX through the bulk reader
// harness: the entries' handlers run in the design reader loop of kv12rr.
#include "design/constraint_objective_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_reader_fixture.hpp"

namespace kelvora {

namespace {

constexpr int kPassedOver[] = {55, 71};
constexpr double kNoLower = -1.0e30;
constexpr double kNoUpper = 1.0e30;

}  // namespace

class ConstraintObjectiveReaderTest : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        constraint_objective_reader.reset();
    }
    void TearDown() override {
        constraint_objective_reader.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text and creates the arrays as the driver does from
    // the prescan's counts; `responses` rows of IDBND and the loadcases of
    // IDSUB (ascending).
    void prepare(std::string_view bulk, int responses = 10, const std::vector<std::int32_t>& loadcases = {1, 2}) {
        load(bulk);
        create_ints("IDCONS", 2 * kvc12d(14));
        create_ints("IDBND", 2 * responses);
        create_ints("IBOUND", kvc12d(13));
        create_dbls("RBOUND", 2 * kvc12d(13));
        create_ints("IOBJ", 5);
        create_ints("ICOBJ", 8);
        create_ints("ISCRN", 20);
        create_dbls("RSCRN", 20);
        create_ints("ISYSID", 5 * kvc12d(28));
        create_dbls("RSYSID", 2 * kvc12d(28));
        if (!loadcases.empty()) numbered_table("IDSUB", loadcases, 2);
        constraint_objective_reader.ndmatch = prescan().ndmatch_items;
        read_with(13, "KV12RR", constraint_objective_handlers(), kPassedOver, 129307);
    }
};

// ---- DCONS ----------------------------------------------------------------------

TEST_F(ConstraintObjectiveReaderTest, DconsStoresOneOrTwoBoundRowsFromTheFirstLine) {
    prepare("DCONS,10,1,-5.0,5.0\nDCONS,11,,,5.0,2,-1.0\nDCONS,12,all,0.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(ints("IDCONS"), (Ids{1, 10, 2, 11, 3, 12}));
    EXPECT_EQ(head("IDBND", 6), (Ids{1, 1, 2, 3, 4, 4}));
    // A blank or "ALL" loadcase stands for all loadcases (0).
    EXPECT_EQ(ints("IBOUND"), (Ids{1, 0, 2, 0}));
    // Blank bounds stand for -1.0E30 and 1.0E30.
    EXPECT_EQ(dbls("RBOUND"), (Vals{-5.0, 5.0, kNoLower, 5.0, -1.0, kNoUpper, 0.5, kNoUpper}));
    const ConstraintObjectiveReaderState& st = constraint_objective_reader;
    EXPECT_EQ(st.indcns, 3);
    EXPECT_EQ(st.inrsp, 3);
    EXPECT_EQ(st.inbnds, 4);
}

TEST_F(ConstraintObjectiveReaderTest, DconsContinuationAddsBoundRowsToItsEntry) {
    prepare("DCONS,10,1,0.0,1.0,2,0.0,2.0\n+,,3,0.0,3.0,4,,4.0\n+,,5,-5.0\nDCONS,12,7,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(head("IDBND", 4), (Ids{1, 5, 6, 6}));
    EXPECT_EQ(ints("IBOUND"), (Ids{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(dbls("RBOUND"),
              (Vals{0.0, 1.0, 0.0, 2.0, 0.0, 3.0, kNoLower, 4.0, -5.0, kNoUpper, 1.0, kNoUpper}));
}

struct DconsErrorCase {
    const char* name;
    const char* bulk;
    Codes codes;
};

TEST_F(ConstraintObjectiveReaderTest, DconsFaultsAreReported) {
    const DconsErrorCase cases[] = {
        {"both bounds blank", "DCONS,10,1\nENDDATA\n", {129016}},
        {"lower above upper", "DCONS,10,1,10.0,5.0\nENDDATA\n", {129017}},
        {"second lower above upper", "DCONS,10,1,1.0,5.0,2,3.0,2.0\nENDDATA\n", {129017}},
        {"second loadcase without bounds", "DCONS,10,1,1.0,5.0,2\nENDDATA\n", {129016}},
        {"second bounds without loadcase", "DCONS,10,1,1.0,5.0,,3.0\nENDDATA\n", {129016}},
        {"loadcase word other than ALL", "DCONS,10,SOME,1.0,5.0\nENDDATA\n", {129014}},
        {"ALL with a second loadcase", "DCONS,10,ALL,1.0,5.0,2,1.0\nENDDATA\n", {129015}},
        {"same loadcase twice on the first line", "DCONS,10,4,1.0,5.0,4,1.0,6.0\nENDDATA\n", {129144}},
        // ALL takes no continuation line; the first line's blank field 6
        // also refuses the continuation's data.
        {"ALL with a continuation", "DCONS,10,ALL,1.0,5.0\n+,,3,1.0,2.0\nENDDATA\n", {129015, 129020}},
        {"data after a blank field 6", "DCONS,10,1,1.0,5.0\n+,,3,1.0,2.0\nENDDATA\n", {129020}},
        {"continuation loadcase without bounds", "DCONS,10,1,1.0,5.0,2,1.0\n+,,3,,,4,1.0\nENDDATA\n", {129008}},
        {"continuation lower above upper", "DCONS,10,1,1.0,5.0,2,1.0\n+,,3,9.0,2.0\nENDDATA\n", {129017}},
        {"unknown keyword form", "DCONS,STRAIN\nENDDATA\n", {120002}},
        {"continuation after the keyword form", "DCONS,STRESS\n+,,3,1.0,2.0\nENDDATA\n", {129020}},
    };
    for (const DconsErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
    }
}

TEST_F(ConstraintObjectiveReaderTest, KeywordFormStoresNothing) {
    prepare("DCONS,STRESS\nDCONS,gstress\nDCONS,10,1,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(head("IDCONS", 2), (Ids{1, 10}));
    EXPECT_EQ(head("IDBND", 2), (Ids{1, 1}));
    EXPECT_EQ(head("IBOUND", 1), (Ids{1}));
    EXPECT_EQ(constraint_objective_reader.indcns, 1);
    EXPECT_EQ(constraint_objective_reader.inbnds, 1);
}

TEST_F(ConstraintObjectiveReaderTest, RepeatedLoadcaseOnAContinuationNamesTheResponseAndLoadcase) {
    prepare("DCONS,10,3,1.0,2.0,4,1.0,2.0\n+,,3,0.0,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129144});
    EXPECT_TRUE(output_contains("ERROR IN DCONS")) << output_text();
    // RID 10 and loadcase 3 fill the message.
    bool named = false;
    for (const std::string& line : output())
        if (line.find("ERROR IN DCONS") != std::string::npos)
            named = line.find(" 10;") != std::string::npos && line.find(" 3 IS") != std::string::npos;
    EXPECT_TRUE(named) << output_text();
    // The row is stored before the check.
    EXPECT_EQ(head("IDBND", 2), (Ids{1, 3}));
    EXPECT_EQ(ints("IBOUND"), (Ids{3, 4, 3}));
}

TEST_F(ConstraintObjectiveReaderTest, MoreDconsEntriesThanResponsesIsAnErrorPerEntryBeyond) {
    prepare("DCONS,10,1,1.0\nDCONS,11,1,1.0\nDCONS,12,1,1.0\nENDDATA\n", 1);
    run();
    EXPECT_EQ(codes(), (Codes{120035, 120035}));
    // IDCONS keeps every entry; only the first has bounds.
    EXPECT_EQ(ints("IDCONS"), (Ids{1, 10, 2, 11, 3, 12}));
    EXPECT_EQ(ints("IDBND"), (Ids{1, 1}));
    EXPECT_EQ(constraint_objective_reader.inrsp, 1);
    EXPECT_EQ(dbls("RBOUND"), (Vals{1.0, kNoUpper, 0.0, 0.0, 0.0, 0.0}));
}

TEST_F(ConstraintObjectiveReaderTest, ContinuationOfAFaultyFirstLineStoresNothingElsewhere) {
    // The first entry is stored; the second fails on its first line, so its
    // continuation must not extend the first entry's bounds.
    prepare("DCONS,10,1,1.0,2.0,2,1.0\nDCONS,11,1,5.0,2.0,2,1.0\n+,,3,1.0,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129017});
    EXPECT_EQ(head("IDBND", 4), (Ids{1, 2, 0, 0}));
    EXPECT_EQ(head("IBOUND", 5), (Ids{1, 2, 0, 0, 0}));
}

TEST_F(ConstraintObjectiveReaderTest, ContinuationOfTheFirstDconsAfterAFaultyFirstLineDoesNotCrash) {
    prepare("DCONS,10,1,5.0,2.0,2,1.0\n+,,3,1.0,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129017});
    EXPECT_EQ(head("IDBND", 2), (Ids{0, 0}));
}

TEST_F(ConstraintObjectiveReaderTest, SecondLoadcaseZeroHasItsOwnBoundRow) {
    // A second group whose loadcase is 0 (all loadcases) is a bound row of
    // its own: the prescan counts it and the reader stores it.
    prepare("DCONS,10,1,1.0,2.0,0,1.0,3.0\nENDDATA\n");
    ASSERT_EQ(kvc12d(13), 2);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IBOUND"), (Ids{1, 0}));
    EXPECT_EQ(dbls("RBOUND"), (Vals{1.0, 2.0, 1.0, 3.0}));
    EXPECT_EQ(head("IDBND", 2), (Ids{1, 2}));
}

// ---- DOBJ -------------------------------------------------------------------------

std::vector<std::int32_t> char_codes(std::string_view text) {
    return std::vector<std::int32_t>(text.begin(), text.end());
}

TEST_F(ConstraintObjectiveReaderTest, DobjStoresResponseLoadcaseSenseAndName) {
    prepare("DOBJ,5,WEIGHT,,MAX\nENDDATA\n", 10, {4, 8});
    run();
    EXPECT_EQ(codes(), Codes{});
    // Blank loadcase: the first loadcase of IDSUB.
    EXPECT_EQ(ints("IOBJ"), (Ids{5, 5, 4, 4, 1}));
    EXPECT_EQ(ints("ICOBJ"), char_codes("WEIGHT  "));
}

TEST_F(ConstraintObjectiveReaderTest, DobjWithLoadcaseAndBlankSenseMinimizes) {
    prepare("DOBJ,7,,8\nENDDATA\n", 10, {4, 8});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IOBJ"), (Ids{7, 7, 8, 8, 0}));
    EXPECT_EQ(ints("ICOBJ"), char_codes("        "));
}

TEST_F(ConstraintObjectiveReaderTest, DobjFaults) {
    prepare("DOBJ,5,W,,BEST\nDOBJ,6,W\nDOBJ,7,W,,min\n+,1\nENDDATA\n", 10, {4});
    run();
    // BEST: nothing but the default loadcase stored. The third DOBJ meets
    // the second's objective; DOBJ takes no continuation line.
    EXPECT_EQ(codes(), (Codes{129010, 120051, 129307}));
    EXPECT_EQ(ints("IOBJ"), (Ids{6, 6, 4, 4, 0}));
}

// ---- DSCREEN ---------------------------------------------------------------------

TEST(ScreeningCategory, WordsAreComparedOnTheirOwnLength) {
    struct Case {
        const char* word;
        int category;
    };
    const Case cases[] = {
        {"DISP", 1},    {"DISPLACE", 1}, {"STRESS", 2}, {"STRAIN", 3},  {"FORCE", 4},   {"EQUA", 5},
        {"EQUATION", 0}, {"TEMP", 6},    {"DRESPG", 7}, {"MASS", 8},    {"VOLUME", 9},  {"SENERGY", 10},
        {"FREQ", 11},   {"RFREQ", 12},   {"INERTIA", 13}, {"LAMA", 14}, {"GSTRESS", 0}, {"DIS", 0},
        {"", 0},        {"EQUA    ", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(screening_category(c.word), c.category) << c.word;
}

TEST_F(ConstraintObjectiveReaderTest, DscreenSetsTheCategoryWords) {
    prepare("DSCREEN,STRESS,-0.3,15\nDSCREEN,lama,,4\nDSCREEN,FREQ,-2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    const Ids iscrn = ints("ISCRN");
    const Vals rscrn = dbls("RSCRN");
    EXPECT_EQ(iscrn[1], 15);
    EXPECT_EQ(rscrn[1], -0.3);
    EXPECT_EQ(iscrn[13], 4);
    EXPECT_EQ(rscrn[13], 0.0);  // blank TRS keeps the initial value
    EXPECT_EQ(iscrn[10], 0);
    EXPECT_EQ(rscrn[10], -2.0);
}

TEST_F(ConstraintObjectiveReaderTest, DscreenFaults) {
    prepare(
        "DSCREEN,STRESS,-0.3,15\nDSCREEN,STRESS,-0.4,16\nDSCREEN,GSTRESS,-0.1\nDSCREEN,DISP,0.5,3\n"
        "DSCREEN,TEMP,-1.0\n+,1\nENDDATA\n");
    run();
    // The second STRESS entry is reported and its values are the ones kept;
    // a positive threshold fails the field check and stores nothing.
    EXPECT_EQ(codes(), (Codes{129022, 129007, 129002, 129307}));
    EXPECT_EQ(ints("ISCRN")[1], 16);
    EXPECT_EQ(dbls("RSCRN")[1], -0.4);
    EXPECT_EQ(ints("ISCRN")[0], 0);
    EXPECT_EQ(dbls("RSCRN")[5], -1.0);
}

// ---- DMATCH, DMATCH2, DINDEX ---------------------------------------------------------

TEST_F(ConstraintObjectiveReaderTest, DmatchRowsFromTriplesOnFirstAndContinuationLines) {
    prepare("DMATCH,3,2,10.0,4,,20.0,5,1,30.0\n+,6,,40.0\nENDDATA\n", 10, {1, 2});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ISYSID"), (Ids{0, 3, 0, 2, 1, 0, 4, 0, 1, 1, 0, 5, 0, 1, 1, 0, 6, 0, 1, 1}));
    EXPECT_EQ(dbls("RSYSID"), (Vals{10.0, 1.0, 20.0, 1.0, 30.0, 1.0, 40.0, 1.0}));
    EXPECT_EQ(ints("IOBJ"), (Ids{0, -1, 0, 0, 0}));
    EXPECT_EQ(ints("ICOBJ"), char_codes("        "));
    EXPECT_EQ(constraint_objective_reader.insys, 4);
}

TEST_F(ConstraintObjectiveReaderTest, DmatchGroupFaults) {
    prepare("DMATCH,3,2,10.0,4\nDMATCH,3,2,10.0,,,,5,1,30.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129008, 129265}));
    EXPECT_EQ(constraint_objective_reader.insys, 0);
    EXPECT_EQ(ints("IOBJ"), (Ids{0, 0, 0, 0, 0}));
}

TEST_F(ConstraintObjectiveReaderTest, Dmatch2RowsWithWeights) {
    prepare("DMATCH2,3,2,10.0,2.5,4,,20.0\n+,5,1,30.0,0.5\nENDDATA\n", 10, {1, 2});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ISYSID"), (Ids{0, 3, 0, 2, 1, 0, 4, 0, 1, 1, 0, 5, 0, 1, 1}));
    EXPECT_EQ(dbls("RSYSID"), (Vals{10.0, 2.5, 20.0, 1.0, 30.0, 0.5}));
    EXPECT_EQ(ints("IOBJ"), (Ids{0, -1, 0, 0, 0}));
}

TEST_F(ConstraintObjectiveReaderTest, Dmatch2GroupFault) {
    prepare("DMATCH2,3,2,10.0,,4\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129008});
    EXPECT_EQ(constraint_objective_reader.insys, 0);
}

TEST_F(ConstraintObjectiveReaderTest, DindexRowsFollowTheMatchingRows) {
    prepare("DMATCH,3,2,10.0\nDINDEX,7,1,0.5,8,9,0.25\n+,9,9,2.0\nENDDATA\n", 10, {1, 2});
    ASSERT_EQ(constraint_objective_reader.ndmatch, 1);
    run();
    // Loadcase 9 of the first line does not exist: reported, row kept; the
    // continuation line's loadcases are not checked.
    EXPECT_EQ(codes(), Codes{129316});
    EXPECT_TRUE(output_contains("DATA STATEMENT : DINDEX    FIELD NUMBER :        6")) << output_text();
    EXPECT_EQ(ints("ISYSID"), (Ids{0, 3, 0, 2, 1, 0, 7, 0, 1, 2, 0, 8, 0, 9, 2, 0, 9, 0, 9, 2}));
    EXPECT_EQ(dbls("RSYSID"), (Vals{10.0, 1.0, 0.0, 0.5, 0.0, 0.25, 0.0, 2.0}));
    EXPECT_EQ(constraint_objective_reader.indin, 3);
    EXPECT_EQ(ints("IOBJ"), (Ids{0, -1, 0, 0, 0}));
}

TEST_F(ConstraintObjectiveReaderTest, Field10HoldsTheThirdValue) {
    prepare("DMATCH,3,1,10.0,4,1,20.0,5,1,ABC\nDINDEX,6,1,1.5\n+,7,2,2.5,8,2,-3.0\nENDDATA\n");
    run();
    // A text in field 10 fails the value check of DMATCH; a real in field
    // 10 of a DINDEX continuation is the third triple's value.
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_EQ(constraint_objective_reader.insys, 0);
    EXPECT_EQ(constraint_objective_reader.indin, 3);
    // DINDEX rows follow the three DMATCH rows the prescan counted.
    EXPECT_EQ(int_row("ISYSID", 5, 6), (Ids{0, 8, 0, 2, 2}));
    EXPECT_EQ(dbl_row("RSYSID", 2, 6), (Vals{0.0, -3.0}));
}

TEST_F(ConstraintObjectiveReaderTest, DindexFirstLineValueMustNotBeZero) {
    prepare("DINDEX,7,1,0.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_EQ(constraint_objective_reader.indin, 0);
}

TEST_F(ConstraintObjectiveReaderTest, DoptAndDapproxLinesArePassedOver) {
    prepare("DOPT,DESMAX,5\nDCONS,10,1,1.0\nDAPPROX,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDCONS"), (Ids{1, 10}));
}

}  // namespace kelvora
