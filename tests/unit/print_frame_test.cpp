// The page frame, centred titles, the echo module's messages and the card
// image writers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "print/card_image.hpp"
#include "print/echo_messages.hpp"
#include "print/page.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class PrintFrame : public PrintedRunTest {};

const std::vector<std::string> kTitleError = {
    std::string(10, ' ') + "********* PROGRAMMING ERROR *********",
    "       LENGTH OF SPECIFIED TITLE WAS MORE THAN COLUMN",
    "       AVAILABLE IN THE OUTPUT FILE. SKIP TITLE. ",
    "",
};

TEST_F(PrintFrame, TitleCentredOrReportedByPageWidth) {
    struct Case {
        int page_width;
        int length;
        int indent;  // 0: the error block
    };
    // 80-column class: (80 - 78) / 2 = 1; a 79- or 80-character title does
    // not fit. Width 100 counts as the 132-column class.
    const Case cases[] = {{80, 78, 1}, {80, 79, 0}, {80, 80, 0}, {80, 10, 35},
                          {132, 131, 0}, {132, 130, 1}, {100, 10, 61}, {80, 0, 40}, {132, 0, 66}};
    for (const Case& c : cases) {
        kvc12p(1) = c.page_width;
        const std::string title(static_cast<std::size_t>(c.length), 'T');
        const std::vector<std::string> got = centred_title_lines(title, c.length, false);
        if (c.indent == 0) {
            EXPECT_EQ(got, kTitleError) << c.page_width << " " << c.length;
        } else {
            const std::vector<std::string> want = {"", std::string(1 + c.indent, ' ') + title, ""};
            EXPECT_EQ(got, want) << c.page_width << " " << c.length;
        }
    }
}

TEST_F(PrintFrame, RulerSitsOverTheCardImages) {
    kvc12p(1) = 132;
    kv15tt("ABC", 3, 1, 1);
    EXPECT_EQ(kvc12p(3), 1);
    const Lines got = lines();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[3],
              std::string(27, ' ') +
                  "1------12------23------34------45------56------67------78------89------9X------X");
    EXPECT_EQ(got[4], "");
    kvc12p(1) = 80;
    const std::vector<std::string> narrow = centred_title_lines("ABC", 3, true);
    EXPECT_EQ(narrow[3].substr(0, 2), " 1");
}

TEST_F(PrintFrame, TitleModesOfTheSingleTitle) {
    kvc12p(1) = 80;
    kv15tt("X", 1, 2, 1);
    kv15tt("X", 1, 100, 1);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(kvc12p(3), 0);
    kv15tt("X", 1, 3, 0);  // title alone, no new page
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_EQ(kvc12p(3), 0);
}

TEST_F(PrintFrame, RepeatedTitleCountsBodyLines) {
    kvc12p(1) = 80;
    int counter = 5;
    std::vector<int> title_calls;
    for (int call = 1; call <= 12; ++call) {
        const std::size_t before = lines().size();
        kv15hp("HEAD", 4, 0, 1, counter, 5);
        if (lines().size() > before) title_calls.push_back(call);
    }
    EXPECT_EQ(title_calls, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(kvc12p(3), 3);

    int frozen = 5;
    kv15hp("HEAD", 4, 2, 1, frozen, 5);
    EXPECT_EQ(frozen, 5);
    int above = 9;  // never equals the limit: the title never repeats
    kv15hp("HEAD", 4, 0, 0, above, 5);
    EXPECT_EQ(above, 10);
}

TEST_F(PrintFrame, EchoMessagesByCode) {
    kv1599("KV15DT", -159999);
    kv1599("KV15DT", 150005);
    kv1599("KV15DT", 150031);
    const Lines got = lines();
    const std::vector<std::string> want = {
        "",
        "     WARNING MESSAGE FROM SUBROUTINE     KV15DT",
        "     WARNING CODE = 159999",
        "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***",
        "     REACHED LOGICALLY IMPOSSIBLE IF BLOCK.",
        "",
        "",
        "     ERROR MESSAGE FROM SUBROUTINE     KV15DT",
        "     ERROR CODE = 150005",
        "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***",
        "     ***** UNDEFINED ERROR MESSAGE *****",
        "",
        "",
        "     ERROR MESSAGE FROM SUBROUTINE     KV15DT",
        "     ERROR CODE = 150031",
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(tally_count(-159999), 1);
    EXPECT_EQ(tally_count(150031), 1);
}

std::string blank_card() { return std::string(kCardWidth, ' '); }

TEST_F(PrintFrame, FieldWritersPlaceByLayoutAndMode) {
    std::string line = blank_card();
    kv15cc("GRID", line, 1, 0);
    kv15ci(0, line, 2, 0, 1);  // zero in mode 1: blank
    kv15ci(0, line, 3, 0, 0);  // zero in mode 0: "0" in the last column
    kv15ci(123456789, line, 4, 0, 0);
    kv15cr(1.0e-16, line, 5, 0, 1);
    kv15cr(2.0e-15, line, 6, 0, 1);
    kv15cr(1.5, line, 7, 0, 2);  // mode 2 never writes
    kv15ci(-42, line, 10, 0, 0);
    EXPECT_EQ(line.substr(0, 8), "GRID    ");
    EXPECT_EQ(line.substr(8, 8), std::string(8, ' '));
    EXPECT_EQ(line.substr(16, 8), "       0");
    EXPECT_EQ(line.substr(24, 8), "********");
    EXPECT_EQ(line.substr(32, 8), std::string(8, ' '));
    EXPECT_EQ(line.substr(40, 8), "2.000-15");
    EXPECT_EQ(line.substr(48, 8), std::string(8, ' '));
    EXPECT_EQ(line.substr(72, 8), "     -42");

    std::string large = blank_card();
    kv15cr(1.5, large, 6, 1, 0);
    kv15ci(7, large, 1, 1, 0);   // not written in the large layout
    kv15ci(7, large, 10, 1, 0);  // nor field 10
    kv15ci(7, large, 3, 2, 0);   // nor any other layout
    EXPECT_EQ(large.substr(8, 16), "1.50000000000000");
    EXPECT_EQ(large.substr(0, 8), std::string(8, ' '));
    EXPECT_EQ(large.substr(24), std::string(56, ' '));
}

// Real fields of a card image: the text fills the field, fixed point while
// the integer digits fit (one decimal more for a value without sign; a value
// that leaves no room for a decimal ends with its point), else the exponent
// form without the letter E; tiny values print as 0.0.
TEST_F(PrintFrame, RealFieldsFillTheirField) {
    struct Case {
        double value;
        int layout;  // 0: field 3 (columns 17-24), 1: field 3 (columns 25-40)
        const char* text;
    };
    const Case cases[] = {
        {0.0, 0, "     0.0"},
        {4.0e-31, 0, "     0.0"},
        {0.5, 0, "0.500000"},
        {-0.5, 0, "-0.50000"},
        {0.01, 0, "0.010000"},
        {12.5, 0, "12.50000"},
        {-12.5, 0, "-12.5000"},
        {123456.0, 0, "123456.0"},
        {-123456.0, 0, "-123456."},  // six integer digits and a sign: no decimal
        {-1234567.0, 0, "-1.235+6"},
        {12345.678, 0, "12345.68"},
        {1234567.0, 0, "1.2346+6"},
        {0.001, 0, "1.0000-3"},
        {-0.001, 0, "-1.000-3"},
        {1.0e-10, 0, "1.000-10"},
        {1.0e15, 0, "1.000+15"},
        {1.5, 1, "1.50000000000000"},
        {0.25, 1, "0.25000000000000"},
        {-0.25, 1, "-0.2500000000000"},
        {1.0e-5, 1, "1.000000000000-5"},
    };
    for (const Case& c : cases) {
        std::string line = blank_card();
        kv15cr(c.value, line, 3, c.layout, 0);
        const std::size_t start = c.layout == 0 ? 16 : 24;
        const std::size_t width = c.layout == 0 ? 8 : 16;
        EXPECT_EQ(line.substr(start, width), c.text) << c.value;
        EXPECT_EQ(line.substr(0, start), std::string(start, ' ')) << c.value;
        EXPECT_EQ(line.substr(start + width), std::string(80 - start - width, ' ')) << c.value;
    }
}

TEST_F(PrintFrame, DefaultValuesLeaveTheFieldBlank) {
    std::string text(8, '?');
    kv15wr(0.0, 0.0, 1.0e-8, text);
    EXPECT_EQ(text, std::string(8, ' '));
    kv15wr(0.5, 0.0, 1.0e-8, text);
    EXPECT_EQ(text, "0.500000");
}

TEST_F(PrintFrame, CardWriterForms) {
    kvc12p(1) = 80;
    std::string line = blank_card();
    int counter = 0;
    kv15wt(line, "T", 1, 3, 0, counter, 50);  // a blank card flush left: empty record
    kv15wt(line, "T", 1, 1, 0, counter, 50);  // form 1 at 80 columns: one blank
    kv15wt(line, "T", 1, 2, 0, counter, 50);  // form 2: no title, counter unchanged
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(lines(), (Lines{"", " ", " "}));

    kvc12p(1) = 132;
    kv15cc("FORCE", line, 1, 0);
    counter = 50;
    kv15wt(line, "FORCES", 6, 1, 1, counter, 50);
    const Lines got = lines();
    ASSERT_EQ(got.size(), 3u + 5u + 1u);
    EXPECT_EQ(got[4], std::string(1 + 63, ' ') + "FORCES");
    EXPECT_EQ(got.back(), std::string(27, ' ') + "FORCE");
    EXPECT_EQ(counter, 1);
}

TEST_F(PrintFrame, CardWriterFilesTheUpdatedDeck) {
    UnitCapture deck(kvc11i(5));
    std::string line = blank_card();
    kv15cc("ENDDATA", line, 1, 0);
    int counter = 0;
    kv15wt(line, "T", 1, 100, 0, counter, 5);
    EXPECT_EQ(deck.lines(), (Lines{"ENDDATA"}));
    EXPECT_TRUE(lines().empty());
}

TEST_F(PrintFrame, ListPager) {
    int first = 0;
    int last = 0;
    kv15ct(0, 4, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(kv15sc(0, 4, first, last), 0);

    kv15ct(10, 4, first, last);
    std::vector<std::pair<int, int>> pages = {{first, last}};
    while (kv15sc(10, 4, first, last) == 1) pages.emplace_back(first, last);
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{1, 4}, {5, 8}, {9, 10}}));
}

}  // namespace
}  // namespace kelvora
