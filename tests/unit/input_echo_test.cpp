#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "input/card_fields.hpp"
#include "input/input_echo.hpp"
#include "print/page.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

const std::string kRuler =
    " 1------12------23------34------45------56------67------78------89------9X------X";

class InputEchoTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_commons();
        reset_units();
        reset_tally();
        echo_state.reset();
        out_ = std::tmpfile();
        unit_attach(kvc11i(4), out_, true);
    }
    void TearDown() override {
        reset_units();
        reset_all_commons();
        reset_tally();
        echo_state.reset();
    }
    Lines output() const { return stream_lines(out_); }
    void clear_output() {
        out_ = std::tmpfile();
        unit_attach(kvc11i(4), out_, true);
    }
    std::FILE* out_ = nullptr;
};

// A bulk card: name and data fields as given, the rest blank.
CardFields card(const std::vector<std::string>& texts) {
    CardFields f = CardFields::bulk();
    for (std::size_t k = 0; k < texts.size(); ++k) f.set_cval(static_cast<int>(k + 1), texts[k]);
    return f;
}

CardFields statement(const std::string& word) {
    CardFields f = CardFields::statement();
    f.set_cval(1, word);
    return f;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST_F(InputEchoTest, PageRoutineOnlyAdvancesThePageNumber) {
    EXPECT_EQ(kvc12p(3), 0);
    kv1510();
    kv1510();
    EXPECT_EQ(kvc12p(3), 2);
    EXPECT_TRUE(output().empty());
}

TEST_F(InputEchoTest, FirstLineStartsAPageWithTheCentredHeading) {
    struct Case {
        int width;
        std::size_t title_column, section_column;
    };
    for (const Case c : {Case{132, 46, 44}, Case{80, 20, 18}}) {
        SCOPED_TRACE(c.width);
        echo_state.reset();
        clear_output();
        kvc12p(1) = c.width;
        kvc12p(3) = 0;
        kv12ec("ANALYSIS   ", statement("ANALYSIS"), kEchoStatement);
        const Lines expected{
            "",
            "",
            blanks(c.title_column - 1) + "***   I N P U T   D A T A    E C H O   ***",
            "",
            blanks(c.section_column - 1) + "---  EXECUTIVE & SOLUTION CONTROL SECTION  ---",
            "",
            "",
            " ANALYSIS",
        };
        EXPECT_EQ(output(), expected);
        EXPECT_EQ(kvc12p(3), 1);
        EXPECT_EQ(echo_state.ieh, 1);
        EXPECT_EQ(echo_state.iline, 8);
    }
}

TEST_F(InputEchoTest, BeginBulkStartsTheBulkSectionOnANewPage) {
    for (const auto& [width, column] : std::vector<std::pair<int, std::size_t>>{{132, 54}, {80, 28}}) {
        SCOPED_TRACE(width);
        kvc12p(1) = width;
        echo_state.ieh = 1;  // heading already printed
        echo_state.iline = 20;
        kvc12p(3) = 3;
        clear_output();
        kv12ec("BEGIN BULK", statement("BEGIN"), kEchoStatement);
        const Lines expected{"", "", blanks(column - 1) + "---  BULKDATA SECTION  ---", "", "", " BEGIN BULK"};
        EXPECT_EQ(output(), expected);
        EXPECT_EQ(kvc12p(3), 4);
        EXPECT_EQ(echo_state.iline, 5);
    }
}

TEST_F(InputEchoTest, PageBreaksAfterLinesPerPageLessSeven) {
    kvc12p(2) = 40;  // a page holds 33 echo lines
    kv12ec("CEND", statement("CEND"), kEchoStatement);  // heading + line 8
    ASSERT_EQ(kvc12p(3), 1);
    for (int line = 9; line <= 33; ++line) kv12ec("CEND", statement("CEND"), kEchoStatement);
    EXPECT_EQ(kvc12p(3), 1);
    EXPECT_EQ(echo_state.iline, 33);
    const std::size_t before = output().size();
    kv12ec("LAST", statement("LAST"), kEchoStatement);
    EXPECT_EQ(kvc12p(3), 2);
    EXPECT_EQ(echo_state.iline, 1);
    const Lines after = output();
    ASSERT_EQ(after.size(), before + 3);
    EXPECT_EQ(after[before], "");
    EXPECT_EQ(after[before + 1], "");
    EXPECT_EQ(after[before + 2], " LAST");
}

TEST_F(InputEchoTest, CardLinesAreEchoedAsTheirNormalisedFields) {
    echo_state.ieh = 1;
    struct Case {
        const char* what;
        std::vector<std::string> fields;
        int kind;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"small field: ten 8-column fields, longer texts cut at 8",
         {"GRID", "1", "", "0.0", "1234567890", "0.0", "", "", "", "+A"},
         kEchoSmallCard,
         " GRID    1               0.0     12345678" "0.0                             +A      "},
        {"large field first line: 8 + 4 x 16 columns",
         {"GRID*", "1", "", "0.0", "1.5"},
         kEchoLargeFirst,
         " GRID*   1                               0.0             1.5             "},
        {"large field second line: mark, 4 x 16 + 8 columns",
         {"GRID*", "1", "", "0.0", "1.5", "2.5", "", "", "123456", "+B"},
         kEchoLargeSecond,
         " *       2.5                                             123456          +B      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear_output();
        kv12ec("ignored for cards", card(c.fields), c.kind);
        EXPECT_EQ(output(), Lines{c.expected});
    }
}

TEST_F(InputEchoTest, CommentCardIsEchoedAsTheLine) {
    echo_state.ieh = 1;
    for (const int kind : {kEchoSmallCard, kEchoLargeFirst, kEchoLargeSecond}) {
        clear_output();
        kv12ec("$ A COMMENT   ", card({"$"}), kind);
        EXPECT_EQ(output(), Lines{" $ A COMMENT"});
    }
}

TEST_F(InputEchoTest, EchoTableLookup) {
    std::vector<std::int32_t> table(kEchoTableSize, 0);
    table[0] = 1;    // code 1
    table[98] = 1;   // code 99
    table[99] = 1;   // code 300
    table[186] = 1;  // code 387
    struct Case {
        int icard, lcard, flag, errors;
    };
    const std::vector<Case> cases{
        {1, 0, 1, 0},     {2, 0, 0, 0},   {99, 5, 1, 0},  {300, 0, 1, 0},  {387, 0, 1, 0},
        {0, 300, 1, 0},   // continuation line: the code of its entry
        {-4, 1, 1, 0},    {0, 2, 0, 0},
        {188, 0, 0, 0},   // no echo slot: not selected
        {299, 0, 0, 0},   {998, 0, 0, 0}, {388, 0, 0, 0}, {0, 998, 0, 0},
        {0, 0, 0, 1},     // neither code: an error, not echoed
        {-1, -3, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.icard) + " " + std::to_string(c.lcard));
        reset_tally();
        int flag = 1;  // a stale value never survives
        int errors = 0;
        kv12e3(table, c.icard, c.lcard, flag, errors);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(tally_count(129410), c.errors);
    }
}

TEST_F(InputEchoTest, BulkNoteForACardThatWasNotEchoedReprintsItUnderTheRuler) {
    const CardFields grid = card({"GRID", "1", "", "0.0", "A"});
    kv1280("KV12RG", "", 123, kNoteNotEchoed, "GRID    1               0.0     A", grid);
    const Lines expected{
        "",
        " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RG.  SEE LINE      123.",
        " DATA LINE IS:",
        "",
        kRuler,
        " GRID    1               0.0     A" + blanks(47),  // 81 columns
        "",
    };
    EXPECT_EQ(output(), expected);
}

TEST_F(InputEchoTest, BulkNoteReprintsFreeFieldAndCommentLinesAsTheyStand) {
    kv1280("KV12SC", "", 7, kNoteNotEchoed, "GRID,1,,0.0,A   ", card({"GRID", "1", "", "0.0", "A"}));
    EXPECT_EQ(output(), (Lines{"", " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SC.  SEE LINE        7.",
                               " DATA LINE IS:", "", " GRID,1,,0.0,A"}));
    clear_output();
    kv1280("KV12SC", "", 7, kNoteNotEchoed, "$ NOTE   ", card({"$"}));
    EXPECT_EQ(output(), (Lines{"", " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SC.  SEE LINE        7.",
                               " DATA LINE IS:", "", kRuler, " $ NOTE", ""}));
}

TEST_F(InputEchoTest, BulkNoteForAnEchoedCardFromAnIncludeFile) {
    kv1280("KV12RG", "models/wing.inc   ", 45, kNoteEchoed, "GRID 1", card({"GRID", "1"}));
    const Lines expected{
        "",
        " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RG. SEE LINE       45.",
        "",
        "     CHECK THE FOLLOWING INCLUDE FILE:",
        "     models/wing.inc",
        "",
    };
    EXPECT_EQ(output(), expected);
}

TEST_F(InputEchoTest, BulkNotesAreSilencedAtDiagLevelThreeButStatementNotesAreNot) {
    kvc12e(12) = 3;
    kv1280("KV12RG", "", 1, kNoteNotEchoed, "GRID 1", card({"GRID", "1"}));
    EXPECT_TRUE(output().empty());
    kv1290("KV12SE", "DIAG = 7", 3, "", kNoteEchoed);
    EXPECT_EQ(output().size(), 3u);
}

TEST_F(InputEchoTest, StatementNotes) {
    kv1290("KV12SE", "FOO = 1        ", 4, "", kNoteNotEchoed);
    EXPECT_EQ(output(), (Lines{"", " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SE.  SEE LINE        4.",
                               " DATA LINE IS:", "", kRuler, " FOO = 1"}));
    clear_output();
    kv1290("KV12RC", "LOADCASE 5", 12, "case.inc", kNoteEchoed);
    EXPECT_EQ(output(), (Lines{"", " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RC. SEE LINE       12.", "",
                               "     CHECK THE FOLLOWING INCLUDE FILE:", "     case.inc", ""}));
}

TEST_F(InputEchoTest, CardNoteKindAndLineFollowTheEcho) {
    std::vector<std::int32_t> table(kEchoTableSize, 0);
    table[0] = 1;  // GRID (code 1) selected
    struct Case {
        const char* what;
        int icard, iecho, echosw, cardkind, lineno, nextra;
        bool echoed;
        int line;
    };
    const std::vector<Case> cases{
        {"echo off", 1, 0, 0, 0, 10, 0, false, 10},
        {"echo of the selected entries", 1, 5, 0, 0, 10, 0, true, 10},
        {"entry not selected", 2, 5, 0, 0, 10, 0, false, 10},
        {"sorted echo only (below 5)", 1, 4, 0, 0, 10, 0, false, 10},
        {"echo switch", 2, 0, 1, 0, 10, 0, true, 10},
        {"large-field card: its first line", 1, 0, 0, 2, 10, 3, false, 7},
        {"extra lines of a small card do not count", 1, 0, 0, 0, 10, 3, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear_output();
        int errors = 1;
        kv1281("KV12RG", "", "GRID 1", card({"GRID", "1"}), table, c.icard, 0, c.iecho, c.echosw,
               c.cardkind, c.lineno, c.nextra, 0, 0, errors, 0);
        const Lines lines = output();
        ASSERT_GE(lines.size(), 2u);
        const std::string middle = c.echoed ? ". SEE LINE " : ".  SEE LINE ";
        char number[16];
        std::snprintf(number, sizeof number, "%8d", c.line);
        EXPECT_EQ(lines[1], " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RG" + middle + number + ".");
        EXPECT_EQ(lines.size() > 2 && lines[2] == " DATA LINE IS:", !c.echoed);
    }
}

TEST_F(InputEchoTest, CardNoteOnlyWhenACountChanged) {
    const std::vector<std::int32_t> table(kEchoTableSize, 0);
    int errors = 2;
    kv1281("KV12RG", "", "GRID 1", card({"GRID", "1"}), table, 1, 0, 0, 0, 0, 5, 0, 3, 3, errors, 2);
    EXPECT_TRUE(output().empty());
    kv1281("KV12RG", "", "GRID 1", card({"GRID", "1"}), table, 1, 0, 0, 0, 0, 5, 0, 4, 3, errors, 2);
    EXPECT_FALSE(output().empty());  // a warning was counted
}

}  // namespace
}  // namespace kelvora
