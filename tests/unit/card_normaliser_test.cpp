// The card-image normaliser: comment lines, TAB stops, fixed, free and
// large-field cards, the hand-back of a line, equation packing, and the
// small lexer routines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "card_fixture.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

// A field as the tests expect it: kind, text (without trailing blanks) and,
// for numbers, the values.
struct F {
    int kind;
    std::string text;
    double r = 0.0;
    int i = 0;
};

class NormaliserTest : public CardStateTest {
protected:

    // One call as the card reader makes it: a 256-character line, LSHORT 8.
    void normalise(const std::string& line, int ictype = 1, bool clear = true) {
        string_ = line;
        string_.resize(256, ' ');
        if (clear) fields_.clear();
        kv12in(string_, 256, fields_, 8, nfield_, ictype, iread_, converr_);
    }

    void expect_fields(const std::vector<F>& want) {
        for (std::size_t k = 1; k <= want.size(); ++k) {
            const F& w = want[k - 1];
            const int f = static_cast<int>(k);
            EXPECT_EQ(fields_.indx(f), w.kind) << "field " << f;
            EXPECT_EQ(std::string(fields_.cval_trimmed(f)), w.text) << "field " << f;
            if (w.kind == kFieldReal || w.kind == kFieldInteger) {
                EXPECT_DOUBLE_EQ(fields_.rval(f), w.r) << "field " << f;
                EXPECT_EQ(fields_.ival(f), w.i) << "field " << f;
            }
        }
    }

    CardFields fields_ = CardFields::bulk();
    std::string string_;
    int nfield_ = -1;
    int iread_ = 0;
    int converr_ = -9;
};

// Fixed 8-column fields from texts.
std::string fixed(const std::vector<std::string>& f, int width = 8) {
    std::string s;
    for (const auto& t : f) {
        std::string c = t;
        c.resize(static_cast<std::size_t>(width), ' ');
        s += c;
    }
    return s;
}

TEST_F(NormaliserTest, CommentAndEmptyLinesGiveNoFields) {
    const std::vector<std::string> lines = {
        "", "      ", "\t\t ", "  \r", "\r", "$ remark", "   $ remark", "\t$ remark", " \t $"};
    for (const auto& line : lines) {
        normalise(line);
        EXPECT_EQ(fields_.cval(1)[0], '$') << "[" << line << "]";
        EXPECT_EQ(nfield_, 0) << "[" << line << "]";
        EXPECT_EQ(converr_, 0);
        EXPECT_EQ(fields_.indx(1), kFieldEmpty);
    }
}

TEST_F(NormaliserTest, FixedFieldCardsAreCutIntoTenFields) {
    struct Case {
        std::string line;
        std::vector<F> want;
        int nfield;
    };
    const std::vector<Case> cases = {
        // name upper-cased, numbers converted, text kept as written
        {fixed({"grid", "12", "", "1.5", "-2.", "3.5E1", "abc", "123456", "", "+G1"}),
         {{3, "GRID"}, {2, "12", 12.0, 12}, {0, ""}, {1, "1.5", 1.5, 1}, {1, "-2.", -2.0, -2},
          {1, "3.5E1", 35.0, 35}, {3, "abc"}, {2, "123456", 123456.0, 123456}, {0, ""}, {3, "+G1"}},
         10},
        // the name field is left-justified
        {"  CBAR  7", {{3, "CBAR"}, {2, "7", 7.0, 7}}, 2},
        // a remark behind "$" is cut off: only GRID and 1 remain
        {"GRID    1        $ a remark 5 6 7", {{3, "GRID"}, {2, "1", 1.0, 1}, {0, ""}}, 2},
        // a blank name field marks a continuation line
        {"        1.0", {{3, "+"}, {1, "1.0", 1.0, 1}}, 2},
        // TAB in column 1: continuation, next character in column 9
        {"\tABC", {{3, "+"}, {3, "ABC"}}, 2},
        // TAB stops every 8 columns: GRID, 1, an empty field 3, 1.0
        {"GRID\t1\t\t1.0", {{3, "GRID"}, {2, "1", 1.0, 1}, {0, ""}, {1, "1.0", 1.0, 1}}, 4},
        // a data field whose characters are spread inside its 8 columns
        {"MAT1    1          2.1+5", {{3, "MAT1"}, {2, "1", 1.0, 1}, {1, "2.1+5", 210000.0, 210000}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        normalise(c.line);
        EXPECT_EQ(converr_, 0);
        EXPECT_EQ(nfield_, c.nfield);
        expect_fields(c.want);
        EXPECT_FALSE(card_normaliser.text_dropped);
    }
}

TEST_F(NormaliserTest, ImageIsTheExpandedLineWithTheNameInUpperCase) {
    normalise("  grid\t1\t\tx $ remark");
    EXPECT_EQ(string_.substr(0, 32), "GRID    1               x       ");
    EXPECT_EQ(string_.find_first_not_of(' ', 32), std::string::npos);
    EXPECT_EQ(std::string(fields_.cval_trimmed(4)), "x");  // data keep their case
}

TEST_F(NormaliserTest, TextBehindColumn80IsIgnoredWithAMark) {
    // 80 columns used, then more text: the ten fields are kept as they are.
    const std::string card = fixed({"GRID", "1", "", "1.0", "2.0", "3.0", "", "", "", "+C1"});
    normalise(card + "XYZ");
    EXPECT_EQ(nfield_, 10);
    EXPECT_EQ(std::string(fields_.cval_trimmed(10)), "+C1");
    EXPECT_TRUE(card_normaliser.text_dropped);
    EXPECT_EQ(string_.find_first_not_of(' ', 80), std::string::npos);

    // Blanks or a "$" remark behind column 80 lose nothing.
    normalise(card + "      ");
    EXPECT_FALSE(card_normaliser.text_dropped);
    normalise(card + "  $ a remark");
    EXPECT_FALSE(card_normaliser.text_dropped);
    // A TAB that would pass column 80, then text.
    normalise(card + "\tX");
    EXPECT_TRUE(card_normaliser.text_dropped);

    // Free-field lines are cut at column 80 of the line as well.
    std::string free = "GRID,1,," + std::string(72, ' ') + "1.0,2.0";
    normalise(free);
    EXPECT_TRUE(card_normaliser.text_dropped);
    EXPECT_EQ(fields_.indx(4), kFieldEmpty);
}

TEST_F(NormaliserTest, FreeFieldLines) {
    struct Case {
        std::string line;
        std::vector<F> want;
        int nfield;
    };
    const std::vector<Case> cases = {
        {"grid,1,,2.5", {{3, "GRID"}, {2, "1", 1.0, 1}, {0, ""}, {1, "2.5", 2.5, 2}}, 4},
        {"  CQUAD4, 10 ,  1,abc", {{3, "CQUAD4"}, {2, "10", 10.0, 10}, {2, "1", 1.0, 1}, {3, "abc"}}, 4},
        // a line that begins with a comma is a continuation line
        {",1,,x", {{3, "+"}, {2, "1", 1.0, 1}, {0, ""}, {3, "x"}}, 4},
        // ten fields, the last the continuation mark
        {"PBAR,1,2,3,4,5,6,7,8,+P", {{3, "PBAR"}, {2, "1", 1.0, 1}, {2, "2", 2.0, 2}, {2, "3", 3.0, 3},
                                     {2, "4", 4.0, 4}, {2, "5", 5.0, 5}, {2, "6", 6.0, 6}, {2, "7", 7.0, 7},
                                     {2, "8", 8.0, 8}, {3, "+P"}}, 10},
        // a comma only behind column 9 does not make the line free-field
        {"FORCE   1       2,3", {{3, "FORCE"}, {2, "1", 1.0, 1}, {3, "2,3"}}, 3},
        // sixteen characters fit a free field
        {"GRID,ABCDEFGHIJKLMNOP", {{3, "GRID"}, {3, "ABCDEFGHIJKLMNOP"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        normalise(c.line);
        EXPECT_EQ(converr_, 0);
        EXPECT_EQ(nfield_, c.nfield);
        expect_fields(c.want);
        EXPECT_FALSE(card_normaliser.text_dropped);
    }
}

TEST_F(NormaliserTest, FreeFieldLongerThanSixteenIsAFieldError) {
    // 20 characters in field 3: error 1 in that field, nothing cut silently.
    normalise("GRID,7,1.2345678901234567890,3.0");
    EXPECT_EQ(converr_, 1);
    EXPECT_EQ(card_normaliser.failed_field, 3);
    EXPECT_EQ(fields_.ival(2), 7);
    EXPECT_EQ(fields_.indx(3), kFieldEmpty);
    EXPECT_EQ(fields_.indx(4), kFieldEmpty);
    EXPECT_EQ(std::string(fields_.cval_trimmed(1)), "GRID");  // the entry can be named
    EXPECT_EQ(nfield_, 2);
}

TEST_F(NormaliserTest, FreeFieldBeyondTheTenthIsMarked) {
    normalise("GRID,1,2,3,4,5,6,7,8,+C,99");
    EXPECT_EQ(nfield_, 10);
    EXPECT_TRUE(card_normaliser.text_dropped);
    normalise("GRID,1,2,3,4,5,6,7,8,+C,");  // a closing comma loses nothing
    EXPECT_FALSE(card_normaliser.text_dropped);
}

TEST_F(NormaliserTest, FieldTenUnderTheCardTypes) {
    const std::string line = fixed({"PARAM", "X", "", "", "", "", "", "", "", "12"});
    normalise(line, 1);  // a continuation mark: text
    EXPECT_EQ(fields_.indx(10), kFieldText);
    EXPECT_EQ(fields_.ival(10), 0);
    normalise(line, 0);  // a value
    EXPECT_EQ(fields_.indx(10), kFieldInteger);
    EXPECT_EQ(fields_.ival(10), 12);
}

TEST_F(NormaliserTest, NumberTooLargeEndsTheCard) {
    // Ten digits in field 3: error 2, fields before it stay, CVAL(1) names
    // the entry by the first 8 characters of the image.
    normalise("GRID,5,1234567890,1.0");
    EXPECT_EQ(converr_, 2);
    EXPECT_EQ(card_normaliser.failed_field, 3);
    EXPECT_EQ(fields_.ival(2), 5);
    EXPECT_EQ(fields_.indx(3), kFieldEmpty);
    EXPECT_EQ(fields_.cval(1).substr(0, 8), "GRID    ");

    // In field 10 under ictype 0 the error comes back negative.
    normalise(fixed({"PARAM", "1", "", "", "", "", "", "", "", "1.0E40"}), 0);
    EXPECT_EQ(converr_, -2);
    EXPECT_EQ(fields_.ival(2), 1);
}

TEST_F(NormaliserTest, ContinuationWithBadFieldKeepsItsMark) {
    // The name image of a blank-name continuation line is "+": the card is
    // still a continuation line, not taken for a blank line.
    normalise("        1.0E99");
    EXPECT_EQ(converr_, 2);
    EXPECT_EQ(fields_.cval(1)[0], '+');
}

TEST_F(NormaliserTest, LargeFieldCardTakesTwoLines) {
    const std::string first = "GRID*   " + fixed({"101", "", "1.5", "-2.25"}, 16) + "*G1";
    const std::string second = "*G1     " + fixed({"3.0", "0", "123456", "7"}, 16) + "+NEXT";
    normalise(first);
    EXPECT_EQ(card_normaliser.idbl, 1);
    EXPECT_EQ(nfield_, 5);
    EXPECT_EQ(iread_, 0);
    normalise(second, 1, false);
    EXPECT_EQ(card_normaliser.idbl, 0);
    EXPECT_EQ(iread_, 0);
    EXPECT_EQ(nfield_, 10);
    expect_fields({{3, "GRID*"}, {2, "101", 101.0, 101}, {0, ""}, {1, "1.5", 1.5, 1}, {1, "-2.25", -2.25, -2},
                   {1, "3.0", 3.0, 3}, {2, "0", 0.0, 0}, {2, "123456", 123456.0, 123456}, {2, "7", 7.0, 7},
                   {3, "+NEXT"}});
}

TEST_F(NormaliserTest, CommentBetweenLargeFieldLinesKeepsTheName) {
    normalise("GRID*   " + fixed({"1", "", "1.0", "2.0"}, 16));
    normalise("$ between the two lines", 1, false);
    EXPECT_EQ(fields_.cval(1)[0], '$');
    EXPECT_EQ(card_normaliser.jcomm, 1);
    normalise("\t\t", 1, false);  // a blank line is a comment line too
    normalise("*       " + fixed({"3.0"}, 16), 1, false);
    EXPECT_EQ(std::string(fields_.cval_trimmed(1)), "GRID*");
    EXPECT_DOUBLE_EQ(fields_.rval(5), 2.0);
    EXPECT_DOUBLE_EQ(fields_.rval(6), 3.0);
    EXPECT_EQ(card_normaliser.idbl, 0);
    EXPECT_EQ(card_normaliser.jcomm, 0);
}

TEST_F(NormaliserTest, MissingSecondLineIsHandedBack) {
    normalise("GRID*   " + fixed({"1", "", "1.0", "2.0"}, 16));
    const std::string next = "cbar    7       ";
    normalise(next, 1, false);
    EXPECT_EQ(iread_, 1);
    EXPECT_EQ(card_normaliser.idbl, 0);
    // The card holds fields 1 to 5 of the first line.
    EXPECT_EQ(std::string(fields_.cval_trimmed(1)), "GRID*");
    EXPECT_DOUBLE_EQ(fields_.rval(5), 2.0);
    EXPECT_EQ(fields_.indx(6), kFieldEmpty);
    // The next call reads the saved line, whatever it is given.
    normalise("ignored", 1, true);
    EXPECT_EQ(iread_, 0);
    expect_fields({{3, "CBAR"}, {2, "7", 7.0, 7}});
}

TEST_F(NormaliserTest, StatementLinesAreOnlyRestored) {
    normalise("GRID*   " + fixed({"1"}, 16));
    normalise("ECHO = SORT", 1, false);
    ASSERT_EQ(iread_, 1);
    fields_.clear();
    string_.assign(256, 'x');
    kv12in(string_, 256, fields_, 8, nfield_, 2, iread_, converr_);
    EXPECT_EQ(iread_, 0);
    EXPECT_EQ(string_.substr(0, 12), "ECHO = SORT ");
    EXPECT_EQ(nfield_, 0);
    EXPECT_EQ(fields_.indx(1), kFieldEmpty);
}

TEST_F(NormaliserTest, FreeFieldLargeFieldCard) {
    // Free fields map one value to one field: four data fields per line.
    normalise("GRID*,5,,1.0,2.0,*A");
    EXPECT_EQ(card_normaliser.idbl, 1);
    normalise("*A,3.0,,,,+B", 1, false);
    expect_fields({{3, "GRID*"}, {2, "5", 5.0, 5}, {0, ""}, {1, "1.0", 1.0, 1}, {1, "2.0", 2.0, 2},
                   {1, "3.0", 3.0, 3}, {0, ""}, {0, ""}, {0, ""}, {3, "+B"}});
}

TEST_F(NormaliserTest, EquationLinesArePackedWithoutBlanks) {
    // Fixed form: id in columns 9-16, ten non-blank characters from column 17.
    normalise("DEQATN  10      F1(A) = A*2.");
    EXPECT_EQ(card_normaliser.ieqsw, 1);
    expect_fields({{3, "DEQATN"}, {2, "10", 10.0, 10}, {3, "F1(A)=A*"}, {3, "2."}});
    EXPECT_EQ(nfield_, 4);

    // A continuation goes on from field 2; "+" for a blank name field.
    normalise("        +B*C - D", 1, true);
    EXPECT_EQ(card_normaliser.ieqsw, 2);
    expect_fields({{3, "+"}, {3, "+B*C-D"}});
    EXPECT_EQ(nfield_, 2);

    // A free-field continuation: "+" from the leading comma.
    normalise(",(X, Y)", 1, true);
    EXPECT_EQ(card_normaliser.ieqsw, 2);
    expect_fields({{3, "+"}, {3, "(X,Y)"}});

    // Any other line ends the equation.
    normalise("GRID    1", 1, true);
    EXPECT_EQ(card_normaliser.ieqsw, 0);
    expect_fields({{3, "GRID"}, {2, "1", 1.0, 1}});

    // Comma form: id behind the first comma, text behind the second.
    normalise("deqatn,7,G(U,V)=U/V", 1, true);
    expect_fields({{3, "DEQATN"}, {2, "7", 7.0, 7}, {3, "G(U,V)=U"}, {3, "/V"}});

    // FINDEX lines are packed the same way.
    normalise("FINDEX  3       MAX(S1,S2)", 1, true);
    EXPECT_EQ(card_normaliser.ieqsw, 1);
    expect_fields({{3, "FINDEX"}, {2, "3", 3.0, 3}, {3, "MAX(S1,S"}, {3, "2)"}});
}

TEST_F(NormaliserTest, EquationTextBeyondTheTenthFieldIsMarked) {
    // Comma form: 71 characters of text fill fields 3..10 (64) and lose 7.
    normalise("DEQATN,1," + std::string(71, 'A'));
    EXPECT_EQ(nfield_, 10);
    EXPECT_TRUE(card_normaliser.text_dropped);
    normalise("DEQATN,1," + std::string(64, 'A'));
    EXPECT_EQ(nfield_, 10);
    EXPECT_FALSE(card_normaliser.text_dropped);
}

TEST_F(NormaliserTest, NameFieldConversion) {
    struct Case {
        std::string text;
        int kind;
        std::string cwork;
    };
    const std::vector<Case> cases = {
        {"GRID", 3, "GRID"}, {"  \tCBAR", 3, "CBAR"}, {",X", 0, ""}, {"  ,", 0, ""}, {"123", 3, "123"},
        {"+C1", 3, "+C1"}};
    for (const auto& c : cases) {
        std::array<char, 16> cw;
        cw.fill('x');
        double r = 9.0;
        std::int32_t i = 9;
        int kind = -1;
        int err = -1;
        kv12i5(c.text, r, i, cw, kind, err);
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(err, 0);
        EXPECT_EQ(r, 0.0);
        EXPECT_EQ(i, 0);
        std::string got(cw.data(), cw.size());
        got.erase(got.find_last_not_of(' ') + 1);
        EXPECT_EQ(got, c.cwork) << c.text;
    }
}

TEST_F(NormaliserTest, NameFieldTooLongIsReported) {
    std::array<char, 8> cw;
    double r;
    std::int32_t i;
    int kind = -1;
    int err = 0;
    kv12i5("ABCDEFGHIJ", r, i, cw, kind, err);
    EXPECT_EQ(err, 1);
    const Lines out = printed_->lines();
    ASSERT_GE(out.size(), 3u);
    EXPECT_TRUE(printed_->contains("     ERROR MESSAGE FROM SUBROUTINE     KV12I5"));
    EXPECT_TRUE(printed_->contains("     ERROR CODE =  129184"));
    EXPECT_EQ(out[out.size() - 3], "   ABCDEFGHIJ");
    EXPECT_EQ(out[out.size() - 2], "    N=10");
    EXPECT_EQ(out[out.size() - 1], "    LCVAL=8");
}

TEST_F(NormaliserTest, LargeFieldTracking) {
    struct Case {
        int idbl_in;
        std::string string;
        std::string cval1;
        int idbl_out;
        int nextra_out;
        int firsthalf;
    };
    const std::vector<Case> cases = {
        {0, "GRID*   1", "GRID*", 1, 1, 1},
        {0, "GRID    1", "GRID", 0, 7, 0},
        {0, "ABCDEFGH*", "ABCDEFGH*", 0, 7, 0},  // "*" only in the first 8 characters counts
        {1, "  *       3.0", "GRID*", 2, 7, 0},
        {1, "$ remark", "$RID*", 1, 7, 0},
        {2, "*", "*", 2, 7, 0},
    };
    for (const auto& c : cases) {
        int idbl = c.idbl_in;
        int nextra = 7;
        int firsthalf = -1;
        kv12ds(c.string, c.cval1, idbl, nextra, firsthalf);
        EXPECT_EQ(idbl, c.idbl_out) << c.string;
        EXPECT_EQ(nextra, c.nextra_out) << c.string;
        EXPECT_EQ(firsthalf, c.firsthalf) << c.string;
    }
}

TEST(LexerHelpers, UpperCaseAndCharacterCodes) {
    std::string s = "grid*abc-z{";
    kv12lu(s, 8);
    EXPECT_EQ(s, "GRID*ABC-z{");
    kv12lu(s, 100);  // cut to the text
    EXPECT_EQ(s, "GRID*ABC-Z{");

    std::array<std::int32_t, 4> codes{};
    kv12ui("aZ1 ", codes);
    EXPECT_EQ(codes, (std::array<std::int32_t, 4>{65, 90, 49, 32}));
    std::array<std::int32_t, 2> few{};
    EXPECT_THROW(kv12ui("abc", few), std::out_of_range);
}

}  // namespace
}  // namespace kelvora
