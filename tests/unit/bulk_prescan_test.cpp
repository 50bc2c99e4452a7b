// The frame of the bulk-data prescan: statement codes per line, field-size
// checks, unrecognised lines, the immediate returns, the comments file, the
// transient-data rejection, ICARD$ capacity and the repositioning of the
// deck copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/card_normaliser.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "prescan_fixture.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr int kDeck = 31;
constexpr int kScratch = 32;
constexpr int kComments = 34;

class BulkPrescanTest : public PrescanFixture {
protected:
    void SetUp() override {
        PrescanFixture::SetUp();
        dm_init(1000000);
        wire_prescan(200, -7, 4 * 64, kDeck);
    }

    void run(const std::string& bulk) { prescan_text(bulk, "scratch.dat"); }
    std::vector<int> codes() const { return {icard_.begin(), icard_.begin() + ps_.nicard}; }
    int count_lines_with(std::string_view piece) const {
        int n = 0;
        for (const std::string& line : printed())
            if (line.find(piece) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(BulkPrescanTest, OnlyEnddataGivesTheEndCodeAndRepositionsTheCopy) {
    run("ENDDATA\n");
    EXPECT_EQ(codes(), std::vector<int>{999});
    EXPECT_EQ(ps_.first_icard, 999);
    EXPECT_EQ(ps_.ierr, 0);
    // The copy now holds the bulk data and is read again from after BEGIN BULK.
    std::string next;
    ASSERT_TRUE(unit_read(kScratch, next));
    EXPECT_EQ(next, "ENDDATA");
}

TEST_F(BulkPrescanTest, CodesPerLine) {
    struct Case {
        const char* name;
        const char* bulk;
        std::vector<int> codes;
        int skipped;
    };
    const Case cases[] = {
        {"blank and comment lines", "\n$ remark\nGRID,1\n   \nENDDATA\n", {1, 999}, 3},
        {"continuation lines", "RBE2,1,1,123,2\n,3\n+,4\nENDDATA\n", {40, 0, 0, 999}, 0},
        {"echo switches", "ECHOOFF\nGRID,1\nECHOON\nENDDATA\n", {159, 1, 158, 999}, 0},
        {"load prefix and lseq", "LOADSET,1,1.0,1.0,2\nLSEQ,1,2,3\nENDDATA\n", {340, 356, 999}, 0},
        {"unrecognised", "GRID,1\nXYZ,1,2\nENDDATA\n", {1, 998, 999}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        run(c.bulk);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ps_.nskipped, c.skipped);
    }
}

TEST_F(BulkPrescanTest, LargeFieldPairIsOneCard) {
    run("GRID*   1               0               1.0             2.0             \n"
        "*       3.0             0\n"
        "ENDDATA\n");
    EXPECT_EQ(codes(), (std::vector<int>{1, 999}));
    EXPECT_EQ(ps_.ngrids, 1);
    EXPECT_EQ(ps_.ierr, 0);
}

TEST_F(BulkPrescanTest, UnrecognisedLineNamesTheEntryBefore) {
    run("GRID,1\nXYZ,1,2\nENDDATA\n");
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  120001"));
    EXPECT_TRUE(printed_contains("     UNRECOGNIZED DATA WAS FOUND AFTER GRID      ."));
    const Lines lines = printed();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     LABEL IS XYZ       "), lines.end());
    // The error-position note names line 2 of the bulk data.
    EXPECT_TRUE(printed_contains("DETECTED IN KV12SC.  SEE LINE        2."));
}

TEST_F(BulkPrescanTest, NineDigitIntegerIsTooLong) {
    run("GRID,123456789\nENDDATA\n");
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  120031"));
    EXPECT_TRUE(printed_contains("     INVALID INTEGER VALUE ON FREE FORMAT DATA ENTRY : GRID      "));
    EXPECT_TRUE(printed_contains("     INTEGER MUST BE WITHIN 8 DIGITS."));
    bool card = false;
    for (const std::string& line : printed())
        if (line.size() == 258 && line.rfind("  GRID,123456789", 0) == 0) card = true;
    EXPECT_TRUE(card) << "the card image follows as two blanks and 256 characters";
    // Still counted as its entry.
    EXPECT_EQ(ps_.ngrids, 1);
}

TEST_F(BulkPrescanTest, EightDigitIntegersAreAccepted) {
    run("GRID,99999999,,1.0,2.0,3.0\nGRID,1,-99999999\nENDDATA\n");
    EXPECT_FALSE(printed_contains("120031"));
}

TEST_F(BulkPrescanTest, TenDigitIntegerIsCaughtByTheCopier) {
    run("GRID,1234567890\nENDDATA\n");
    EXPECT_TRUE(printed_contains("ERROR CODE =  129292"));
    EXPECT_TRUE(printed_contains("ERROR CODE =  120033"));
    EXPECT_GE(ps_.ierr, 1);
}

TEST_F(BulkPrescanTest, NineCharacterTextInField3IsTooLongButField10IsExempt) {
    run("GRID,1,ABCDEFGHI,1.0,2.0,3.0\nGRID,2,,1.0,2.0,3.0,,,,ABCDEFGHIJ\nENDDATA\n");
    EXPECT_EQ(count_lines_with("ERROR CODE =  120032"), 1);
    EXPECT_TRUE(printed_contains("     INVALID CHARACTER DATA ON GRID        FIELD #        3"));
}

TEST_F(BulkPrescanTest, MissingEnddataReturnsAtOnceWithoutCounts) {
    kvc12a(10) = 55;
    run("CROD,1,1,1,2\n");
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  120041"));
    EXPECT_TRUE(printed_contains("     NO ENDDATA STATEMENT IN THE INPUT DATA."));
    EXPECT_EQ(kvc12a(10), 55);
    EXPECT_EQ(codes(), std::vector<int>{4});
}

TEST_F(BulkPrescanTest, SecondBeginReturnsAtOnce) {
    kvc12a(10) = 55;
    run("CROD,1,1,1,2\nBEGIN BULK\nCROD,2,1,1,2\nENDDATA\n");
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_EQ(ps_.current_code, -98);
    EXPECT_TRUE(printed_contains("ERROR CODE =  120045"));
    EXPECT_EQ(kvc12a(10), 55);
}

TEST_F(BulkPrescanTest, TransientEntriesAreRejectedOnceAtTheEnd) {
    run("TSTEP,1,10,0.1\nTIC,1,1,1\nTSTEP,2,10,0.1\nENDDATA\n");
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_EQ(kvc12a(235), 2);
    EXPECT_EQ(kvc12a(237), 1);
    const Lines lines = printed();
    const Lines block = {
        "",
        "     ERROR MESSAGE FROM SUBROUTINE KV12SC",
        "     ERROR CODE = 100000",
        "     TRANSIENT OR FREQUENCY RESPONSE ANALYSIS BULK DATA ",
        "     \"LSEQ\", \"TLOAD1\", \"TLOAD2\",\"TSTEP\", \"TIC\" OR \"DLOAD\" ",
        "     WERE FOUND. THESE COMMANDS ARE NOT SUPPORTED IN THIS ",
        "     VERSION. PLEASE DELETE THESE DATA. ",
        "",
    };
    ASSERT_GE(lines.size(), block.size());
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end());
    EXPECT_EQ(count_lines_with("ERROR CODE = 100000"), 1);
    // The block passes the run-wide tally.
    bool tallied = false;
    for (const std::string& line : tally_summary_lines())
        if (line.find("  100000") != std::string::npos) tallied = true;
    EXPECT_TRUE(tallied);
}

TEST_F(BulkPrescanTest, CommentsFileHoldsTheCommentLines) {
    ps_.comments_switch = 1;
    run("$ first   \nGRID,1\n$ second\nENDDATA\n");
    EXPECT_EQ(ps_.ncomments, 2);
    EXPECT_EQ(read_text_file("job.comments"), "$ first\n$ second\n");
}

TEST_F(BulkPrescanTest, NoCommentsFileWithoutCommentsOrSwitch) {
    ps_.comments_switch = 1;
    run("GRID,1\nENDDATA\n");
    EXPECT_FALSE(fs::exists("job.comments"));
    TearDown();
    SetUp();
    run("$ first\nENDDATA\n");
    EXPECT_FALSE(fs::exists("job.comments"));
    EXPECT_EQ(ps_.nskipped, 1);
}

TEST_F(BulkPrescanTest, FullStatementCodeListStopsTheRun) {
    ps_.icard = std::span<std::int32_t>(icard_).first(2);
    EXPECT_THROW(run("GRID,1\nGRID,2\nGRID,3\nENDDATA\n"), FatalStop);
    // Nothing was written beyond the list.
    EXPECT_EQ(icard_[2], -7);
}

TEST_F(BulkPrescanTest, ExactlyFullStatementCodeListIsEnough) {
    ps_.icard = std::span<std::int32_t>(icard_).first(3);
    run("GRID,1\nGRID,2\nENDDATA\n");
    EXPECT_EQ(codes(), (std::vector<int>{1, 1, 999}));
}

TEST_F(BulkPrescanTest, IncludedFileIsMarkedAndItsLinesNumberedFromOne) {
    write_text_file("inc.dat", "GRID,1\nXYZ\n");
    run("GRID,5\nINCLUDE 'inc.dat'\nGRID,6\nENDDATA\n");
    EXPECT_EQ(codes(), (std::vector<int>{1, 328, 1, 998, 329, 1, 999}));
    EXPECT_EQ(ps_.ngrids, 3);
    EXPECT_EQ(ps_.ierr, 1);
    // The unrecognised line is line 2 of the included file.
    EXPECT_TRUE(printed_contains("DETECTED IN KV12SC.  SEE LINE        2."));
    EXPECT_FALSE(printed_contains("129232"));
}

TEST_F(BulkPrescanTest, EchoSwitchFieldsMustBeBlank) {
    run("ECHOON,1\nENDDATA\n");
    EXPECT_EQ(codes(), (std::vector<int>{158, 999}));
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  129002"));
}

TEST_F(BulkPrescanTest, PositionNoteOfAnEchoedBulkSectionGivesOnlyTheLine) {
    ps_.iecho = 2;  // the bulk data are echoed
    run("GRID,1\nXYZ\nENDDATA\n");
    EXPECT_TRUE(printed_contains("DETECTED IN KV12SC. SEE LINE        2."));
    EXPECT_FALSE(printed_contains(" DATA LINE IS:"));
}

TEST_F(BulkPrescanTest, LineNumbersStartFromTheDriversValue) {
    ps_.line_number = 10;
    run("GRID,1\nXYZ\nENDDATA\n");
    EXPECT_TRUE(printed_contains("SEE LINE       12."));
    EXPECT_EQ(ps_.line_number, 13);
}

TEST_F(BulkPrescanTest, CommentsUnitWritesAndCloses) {
    kv12up(0, kComments, 1, 1, "$ one   ");
    kv12up(0, kComments, 1, 2, "$ two");
    kv12up(1, kComments, 1, 2, "");
    EXPECT_FALSE(unit_is_open(kComments));
    EXPECT_EQ(read_text_file("job.comments"), "$ one\n$ two\n");
    kv12up(0, kComments, 0, 1, "$ ignored");
    EXPECT_FALSE(unit_is_open(kComments));
}


TEST_F(BulkPrescanTest, BlankNameFieldWithDataIsUnrecognised) {
    run("GRID,1\n   X\nENDDATA\n");
    EXPECT_EQ(codes(), (std::vector<int>{1, 998, 999}));
    EXPECT_TRUE(printed_contains("ERROR CODE =  120001"));
}

TEST_F(BulkPrescanTest, BindingTakesTheNamedArraysWhole) {
    kv02is("ICARD$", 50, -1);
    kv02is("IOPRM", 60, -1);
    kv02is("ROPRM", 60, -3);
    kv02is("IDDARE", 30, -1);
    BulkPrescan ps;
    bind_prescan_arrays(ps);
    EXPECT_EQ(ps.icard.size(), 50u);
    EXPECT_EQ(ps.ioprm.size(), 60u);
    EXPECT_EQ(ps.roprm.size(), 60u);
    EXPECT_EQ(ps.iddare.capacity(), 10);
    EXPECT_TRUE(ps.iset.words.empty());
    ps.roprm[59] = 2.5;
    EXPECT_EQ(wd(ij("ROPRM"))[59], 2.5);
}


TEST_F(BulkPrescanTest, EnddataAndIncludeInsideAnIncludedFileEndNothing) {
    write_text_file("inc.dat", "GRID,1\nENDDATA\nINCLUDE 'other.dat'\nGRID,2\n");
    run("INCLUDE 'inc.dat'\nGRID,3\nENDDATA\n");
    // Neither refused line is in the deck copy, so neither has an entry.
    EXPECT_EQ(codes(), (std::vector<int>{328, 1, 1, 329, 1, 999}));
    EXPECT_EQ(ps_.ngrids, 3);
    EXPECT_TRUE(printed_contains("ERROR CODE =  129626"));
    EXPECT_TRUE(printed_contains("ERROR CODE =  129625"));
    EXPECT_EQ(ps_.ierr, 2);
}

TEST(PrescanTable, RowsOutsideTheArrayStopTheRun) {
    std::vector<std::int32_t> words(7, 0);
    PrescanTable t{words, 3, 0};
    EXPECT_EQ(t.capacity(), 2);
    t.at(2, 3) = 5;
    EXPECT_EQ(words[5], 5);
    EXPECT_THROW(t.at(3, 1), FatalStop);
    EXPECT_THROW(t.at(1, 4), FatalStop);
    EXPECT_THROW(t.at(0, 1), FatalStop);
}

}  // namespace
}  // namespace kelvora
