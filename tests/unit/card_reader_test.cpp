// The field conversion, the statement parser, the file-name statements and
// the card reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "card_fixture.hpp"
#include "data/unit_table.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class ReaderTest : public CardStateTest {
protected:
    int count(std::string_view piece) const {
        const std::string t = printed_->text();
        int n = 0;
        for (std::size_t p = t.find(piece); p != std::string::npos; p = t.find(piece, p + 1)) ++n;
        return n;
    }
};

// ---------------------------------------------------------------- kv12i1

struct Conversion {
    std::string text;
    int kind;
    double r;
    int i;
    int err;
};

class FieldConversionTest : public ReaderTest {
protected:
    void convert(const std::string& text, int lcwork = 16) {
        cwork_.assign(static_cast<std::size_t>(lcwork), 'x');
        kv12i1(text, r_, i_, std::span<char>(cwork_.data(), cwork_.size()), kind_, err_);
    }
    std::string cwork() const { return cwork_.substr(0, cwork_.find_last_not_of(' ') + 1); }
    std::string cwork_;
    double r_ = -1.0;
    std::int32_t i_ = -1;
    int kind_ = -1;
    int err_ = -1;
};

TEST_F(FieldConversionTest, NumbersAndTexts) {
    const std::vector<Conversion> cases = {
        {"12", 2, 12.0, 12, 0},
        {"-7", 2, -7.0, -7, 0},
        {"+5", 2, 5.0, 5, 0},
        {"  12", 2, 12.0, 12, 0},
        {"0", 2, 0.0, 0, 0},
        {"999999999", 2, 999999999.0, 999999999, 0},
        {"1.5", 1, 1.5, 1, 0},
        {"+.5", 1, 0.5, 0, 0},
        {"5.", 1, 5.0, 5, 0},
        {"-2.7", 1, -2.7, -2, 0},
        {"1.5E3", 1, 1500.0, 1500, 0},
        {"1.5e3", 1, 1500.0, 1500, 0},
        {"1.5-3", 1, 0.0015, 0, 0},
        {"1.5D-3", 1, 0.0015, 0, 0},
        {"1.5E+3", 1, 1500.0, 1500, 0},
        {"1+3", 1, 1000.0, 1000, 0},
        {"-1.25-1", 1, -0.125, 0, 0},
        {"1E5", 1, 100000.0, 100000, 0},
        {"2.-2", 1, 0.02, 0, 0},
        {"1234567890.", 1, 1234567890.0, 1234567890, 0},
        {"3.0E9", 1, 3.0e9, 2147483647, 0},
        {"-3.0E9", 1, -3.0e9, -2147483647, 0},
        {"1.0E31", 1, 1.0e31, 2147483647, 0},
        {"1.0E-300", 1, 1.0e-300, 0, 0},
        {"ABC", 3, 0.0, 0, 0},
        {"+A1", 3, 0.0, 0, 0},
        {"1A", 3, 0.0, 0, 0},
        {"+", 3, 0.0, 0, 0},
        {"1.0E", 3, 0.0, 0, 0},
        {"1.0+", 3, 0.0, 0, 0},
        {"1.0E+", 3, 0.0, 0, 0},
        {"1 2", 3, 0.0, 0, 0},
        // malformed numbers are texts, never a wrong value
        {"1.2.3", 3, 0.0, 0, 0},
        {"1-2-3", 3, 0.0, 0, 0},
        {"--5", 3, 0.0, 0, 0},
        {"+-5", 3, 0.0, 0, 0},
        {"-", 3, 0.0, 0, 0},
        {".", 3, 0.0, 0, 0},
        {"-.E3", 3, 0.0, 0, 0},
        {"1.5E3.2", 3, 0.0, 0, 0},
        {"1.5E-3D", 3, 0.0, 0, 0},
        // empty fields
        {",", 0, 0.0, 0, 0},
        {"  ,12", 0, 0.0, 0, 0},
        {"   ", 0, 0.0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        convert(c.text);
        EXPECT_EQ(kind_, c.kind);
        EXPECT_EQ(err_, c.err);
        EXPECT_DOUBLE_EQ(r_, c.r);
        EXPECT_EQ(i_, c.i);
        if (c.kind != 0) {
            // Every field has its text, from its first non-blank character.
            const std::string t = c.text.substr(c.text.find_first_not_of(' '));
            EXPECT_EQ(cwork(), t);
        }
    }
    EXPECT_EQ(count("ERROR CODE"), 0);
}

TEST_F(FieldConversionTest, NumbersTooLarge) {
    convert("0000000001");  // ten digits
    EXPECT_EQ(err_, 2);
    EXPECT_EQ(kind_, kFieldInteger);
    EXPECT_TRUE(printed_->contains("     ERROR MESSAGE FROM SUBROUTINE     KV12I1\n"
                                   "     ERROR CODE =  129292\n"
                                   "     THE INTEGER VALUE WHICH HAVE MORE THAN 9 DIGIT WAS\n"
                                   "     FOUND.  PLEASE CORRECT THE VALUE.\n"));
    convert("1.0E32");  // exponent above 31: an error without a message
    EXPECT_EQ(err_, 2);
    EXPECT_EQ(count("ERROR CODE"), 1);
    convert("1.0-32");
    EXPECT_EQ(err_, 0);
    EXPECT_DOUBLE_EQ(r_, 1.0e-32);
}

TEST_F(FieldConversionTest, TextLongerThanTheWorkText) {
    convert("ABCDEFGHIJ", 8);
    EXPECT_EQ(err_, 1);
    const Lines out = printed_->lines();
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[1], "     ERROR MESSAGE FROM SUBROUTINE     KV12I1");
    EXPECT_EQ(out[2], "     ERROR CODE =  129184");
    EXPECT_EQ(out[out.size() - 3], "   ABCDEFGHIJ");
    EXPECT_EQ(out[out.size() - 2], "    N=10");
    EXPECT_EQ(out[out.size() - 1], "    LCVAL=8");
    // The report is printed for the first 50 errors of the run; the error is
    // returned every time.
    for (int k = 0; k < 60; ++k) {
        convert("ABCDEFGHIJ", 8);
        EXPECT_EQ(err_, 1);
    }
    EXPECT_EQ(count("ERROR CODE =  129184"), 50);
}

// ---------------------------------------------------------------- kv12is

struct StatementCase {
    std::string line;
    std::vector<std::pair<int, std::string>> fields;  // kind and text
    int errors = 0;  // errors the line counts
};

class StatementTest : public ReaderTest {
protected:
    void parse(const std::string& line, int lcwork = 20) {
        string_ = line;
        string_.resize(256, ' ');
        fields_.clear();
        kv12is(string_, 256, fields_, 8, nfield_, lcwork, errcount_);
    }
    void expect(const std::vector<std::pair<int, std::string>>& want) {
        ASSERT_EQ(nfield_, static_cast<int>(want.size()));
        for (int k = 1; k <= nfield_; ++k) {
            EXPECT_EQ(fields_.indx(k), want[k - 1].first) << "field " << k;
            EXPECT_EQ(std::string(fields_.cval_trimmed(k)), want[k - 1].second) << "field " << k;
        }
    }
    CardFields fields_ = CardFields::statement();
    std::string string_;
    int nfield_ = -1;
    int errcount_ = 0;
};

TEST_F(StatementTest, WordsCommasAndEquals) {
    const std::vector<StatementCase> cases = {
        {"SET 1 = 1,2,3", {{3, "SET"}, {2, "1"}, {3, "="}, {2, "1"}, {2, "2"}, {2, "3"}}},
        {"disp(print) = all", {{3, "DISP(PRINT)"}, {3, "="}, {3, "ALL"}}},
        {"ECHO=SORT", {{3, "ECHO"}, {3, "="}, {3, "SORT"}}},
        {"LINE = 60, 132", {{3, "LINE"}, {3, "="}, {2, "60"}, {2, "132"}}},
        {"A,,B", {{3, "A"}, {0, ""}, {3, "B"}}},
        {"SET 2 = 4, 5,", {{3, "SET"}, {2, "2"}, {3, "="}, {2, "4"}, {2, "5"}}},
        {"LOADCASE\t7 $ first case", {{3, "LOADCASE"}, {2, "7"}}},
        {"DIAG = 1.5-3", {{3, "DIAG"}, {3, "="}, {1, "1.5-3"}}},
        // a one-character first word is a word of its own
        {"3 4 5", {{2, "3"}, {2, "4"}, {2, "5"}}},
        // a number too large is kept as text; an integer of more than nine
        // digits is reported (129292) and so counts as an error of the line
        {"LENVEC = 12345678901", {{3, "LENVEC"}, {3, "="}, {3, "12345678901"}}, 1},
        {"CEND,-2147483649", {{3, "CEND"}, {3, "-2147483649"}}, 1},
        // a real whose exponent is too large is reported by no message: the
        // statement's checks refuse the text
        {"DIAG = 1.0E40", {{3, "DIAG"}, {3, "="}, {3, "1.0E40"}}, 0},
        {"ID A,B", {{3, "ID"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        errcount_ = 0;
        const int printed = count("ERROR CODE =  129292");
        parse(c.line);
        expect(c.fields);
        EXPECT_EQ(errcount_, c.errors);
        EXPECT_EQ(count("ERROR CODE =  129292") - printed, c.errors);
    }
}

TEST_F(StatementTest, BlankAndCommentLinesGiveNoFields) {
    for (const std::string line : {"", "      ", "$ a remark", "   $", "\t\r"}) {
        parse(line);
        EXPECT_EQ(nfield_, 0) << line;
        EXPECT_EQ(fields_.indx(1), kFieldEmpty);
    }
}

TEST_F(StatementTest, LineIsReturnedExpandedInUpperCase) {
    parse("set\t1 = a\rb $ x");
    EXPECT_EQ(string_.substr(0, 16), "SET     1 = A B ");
    EXPECT_EQ(string_.find_first_not_of(' ', 16), std::string::npos);
}

TEST_F(StatementTest, RestOfLineAsText) {
    const std::vector<StatementCase> cases = {
        {"TITLE = Beam, with  two loads",
         {{3, "TITLE"}, {3, "="}, {3, "BEAM, WITH  TWO LOAD"}, {3, "S"}}},
        {"SUBTITLE=x", {{3, "SUBTITLE"}, {3, "="}, {3, "X"}}},
        {"DIRXSV = /tmp/a b", {{3, "DIRXSV"}, {3, "="}, {3, "/TMP/A B"}}},
        {"ESLDISP = 3, /lib/esl one.so", {{3, "ESLDISP"}, {3, "="}, {3, "3, /LIB/ESL ONE.SO"}}},
        // INCLUDE: the rest behind the word, already after field 1
        {"INCLUDE 'my file.dat'", {{3, "INCLUDE"}, {3, "'MY FILE.DAT'"}}},
        {"INCLUDE = a.dat", {{3, "INCLUDE"}, {3, "A.DAT"}}},
        // no "=": the rest begins behind the statement word
        {"LABEL first one", {{3, "LABEL"}, {3, "FIRST"}, {3, "FIRST ONE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        parse(c.line);
        expect(c.fields);
        EXPECT_EQ(errcount_, 0);
    }
}

TEST_F(StatementTest, FieldLongerThanTheWorkTextIsAnError) {
    parse("SET 1 = ABCDEFGHIJKLMNOPQ, 2", 16);
    EXPECT_EQ(errcount_, 1);
    EXPECT_EQ(std::string(fields_.cval(1).substr(0, 8)), "SET 1 = ");
    EXPECT_EQ(nfield_, 3);
    EXPECT_TRUE(printed_->contains("ERROR CODE =  129184"));
}

TEST_F(StatementTest, MoreWordsThanFieldsStopsAtCapacity) {
    std::string line = "SET 9 =";
    for (int k = 1; k <= 45; ++k) line += " " + std::to_string(k);
    parse(line);
    EXPECT_EQ(nfield_, 40);
    EXPECT_EQ(errcount_, 1);
    EXPECT_EQ(fields_.ival(40), 37);  // SET, 9, "=", then members 1..37
    EXPECT_TRUE(printed_->contains("     ERROR MESSAGE FROM SUBROUTINE     KV12IS\n"
                                   "     ERROR CODE =  120003\n"
                                   "     SOMETHING WRONG ON UNKNOWN   \n"));

    // The same for text kept as the rest of the line (bulk arrays: 20 x 16).
    CardFields small = CardFields::bulk();
    std::string title = "TITLE = " + std::string(400, 'T');
    title.resize(256, ' ');
    int nfield = 0;
    int errs = 0;
    kv12is(title, 256, small, 8, nfield, 16, errs, 106);
    EXPECT_EQ(nfield, 18);  // TITLE, "=" and 248 characters in 16 pieces
    EXPECT_EQ(errs, 0);
    std::string wide = "TITLE = " + std::string(330, 'T');
    int nf2 = 0;
    kv12is(wide, 340, small, 8, nf2, 16, errs, 106);
    EXPECT_EQ(nf2, 20);
    EXPECT_EQ(errs, 1);
    EXPECT_TRUE(printed_->contains("     SOMETHING WRONG ON TITLE     \n"));
}

// ---------------------------------------------------------------- kv12di

TEST_F(ReaderTest, FileNameStatements) {
    struct Case {
        std::string line;
        int code;
        std::string name;
        int id;
    };
    const std::vector<Case> good = {
        {"DIRXSV = /tmp/scratch", 210, "/tmp/scratch/", 0},
        {"DIRALL=/tmp/x/", 213, "/tmp/x/", 0},
        {"KVUSER = ./resp_prog", 217, "./resp_prog", 0},
        {"UFDATA = field.dat  $ the field points", 224, "field.dat", 0},
        {"K2UU1 = 5, Stiff.dat", 227, "Stiff.dat/", 5},
        {"M2UU1 =12 ,mass.dat", 228, "mass.dat/", 12},
        {"ESLDISP = 3, /opt/my libs/esl.so $ comment", 229, "/opt/my libs/esl.so", 3},
        {"ESLCONF = 4 , conf file.txt", 230, "conf file.txt", 4},
        {"ESLOAD = 7, 'a$b.dat' $ quoted", 96, "'a$b.dat'", 7},
        {"DIRDAF = " + std::string(59, 'd'), 211, std::string(59, 'd') + "/", 0},
        {"DIRSAF = " + std::string(59, 'd') + "/", 212, std::string(59, 'd') + "/", 0},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.line);
        std::string name = "old";
        int id = -1;
        int errs = 0;
        kv12di(c.line, c.code, name, id, errs);
        EXPECT_EQ(errs, 0);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(id, c.id);
    }
    EXPECT_EQ(count("ERROR CODE"), 0);

    const std::vector<std::pair<std::string, int>> bad = {
        {"DIRXSV /tmp/scratch", 210},                     // no "="
        {"DIRXSV =    ", 210},                            // no name
        {"DIRXSV = $ only a comment", 210},               // no name before the remark
        {"DIRXSV = /tmp/a b", 210},                       // a blank inside
        {"DIRDAF = " + std::string(60, 'd'), 211},        // 60 characters without "/"
        {"DIRDAF = " + std::string(61, 'd'), 211},
        {"ESLDISP = 1.5, lib.so", 229},                   // id not an integer
        {"ESLDISP = 1 2, lib.so", 229},                   // blank inside the id
        {"ESLDISP = 12 lib.so", 229},                     // no comma
        {"ESLDISP = , lib.so", 229},                      // no id
        {"ESLDISP = 3,   ", 229},                         // no name
        {"K2UU1 = 123456789012345678, a", 227},           // id of 18 characters
        {"K2UU1 = 1234567890, a", 227},                   // id too large
    };
    for (const auto& [line, code] : bad) {
        SCOPED_TRACE(line);
        std::string name = "old";
        int id = -1;
        int errs = 0;
        kv12di(line, code, name, id, errs);
        EXPECT_EQ(errs, 1);
        EXPECT_EQ(name, "");
        EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(count("     ERROR MESSAGE FROM SUBROUTINE     KV12DI\n     ERROR CODE =  129199\n"),
              static_cast<int>(bad.size()));
    EXPECT_TRUE(printed_->contains("     SYNTAX ERROR ON COMMAND DIRXSV    .\n"
                                   "     CHECK SYNTAX, LENGTH OF DIRECTORY OR BLANKS.\n"));
}

TEST(CardReaderLimits, LimitsAndClearing) {
    int a, b, c, d, e, f, g;
    kv12i3(a, b, c, d, e, f, g);
    EXPECT_EQ((std::array<int, 7>{a, b, c, d, e, f, g}), (std::array<int, 7>{20, 20, 20, 256, 16, 20, 8}));
    CardFields fields = CardFields::bulk();
    fields.set(20, kFieldReal, 2.5, 2, "2.5");
    fields.set(1, kFieldText, 0.0, 0, "GRID");
    kv12i4(fields);
    for (int k : {1, 20}) {
        EXPECT_EQ(fields.indx(k), 0);
        EXPECT_EQ(fields.rval(k), 0.0);
        EXPECT_EQ(fields.ival(k), 0);
        EXPECT_EQ(fields.cval(k), std::string(16, ' '));
    }
    EXPECT_THROW(fields.indx(21), std::out_of_range);
    EXPECT_THROW(fields.rval(0), std::out_of_range);
}

// ---------------------------------------------------------------- kv12i8

class CardReadTest : public ReaderTest {
protected:
    static constexpr int kUnit = 41;

    void deck(const std::string& text) {
        std::FILE* f = std::tmpfile();
        std::fputs(text.c_str(), f);
        std::rewind(f);
        unit_attach(kUnit, f, true);
    }
    bool read(int ictype = 1, int icard = 1, int lcard = 1) {
        return kv12i8(buf_, string_, fields_, nfield_, 8, 256, icard, lcard, echotab_, iecho_, echosw_,
                      kUnit, lineno_, ncomm_, nextra_, ictype, cardkind_, warn_, err_);
    }
    std::string name() const { return std::string(fields_.cval_trimmed(1)); }

    std::string buf_;
    std::string string_;
    CardFields fields_ = CardFields::bulk();
    std::vector<std::int32_t> echotab_ = std::vector<std::int32_t>(187, 0);
    int nfield_ = 0;
    int iecho_ = 0;
    int echosw_ = 0;
    int lineno_ = 0;
    int ncomm_ = 0;
    int nextra_ = 0;
    int cardkind_ = -1;
    int warn_ = 0;
    int err_ = 0;
};

TEST_F(CardReadTest, ReadsCardsSkipsCommentsAndStopsAtTheEnd) {
    deck("$ a model\n"
         "GRID    1               0.0     1.0\n"
         "\n"
         "   $ indented remark\n"
         "CQUAD4,10,1,1,2,3,4\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(name(), "GRID");
    EXPECT_EQ(nfield_, 5);
    EXPECT_EQ(lineno_, 2);
    EXPECT_EQ(ncomm_, 1);
    EXPECT_EQ(cardkind_, 0);
    ASSERT_TRUE(read());
    EXPECT_EQ(name(), "CQUAD4");
    EXPECT_EQ(fields_.ival(7), 4);
    EXPECT_EQ(fields_.indx(8), kFieldEmpty);  // cleared since the GRID card
    EXPECT_EQ(lineno_, 5);
    EXPECT_EQ(ncomm_, 3);
    EXPECT_EQ(err_, 0);
    EXPECT_FALSE(read());
    EXPECT_EQ(err_, 1);
    EXPECT_EQ(lineno_, 5);
    EXPECT_TRUE(printed_->contains("     ERROR MESSAGE FROM SUBROUTINE     KV12I8\n"
                                   "     ERROR CODE =  120000\n"
                                   "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***\n"
                                   "     ERROR OCCURRED DURING READING OF INPUT DATA.\n"));
}

TEST_F(CardReadTest, LargeFieldCardWithACommentBetween) {
    deck("GRID*   " "12              " "                " "1.0             " "2.0             " "*G\n"
         "$ between\n"
         "*G      " "3.0             \n"
         "CBAR    5\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(name(), "GRID*");
    EXPECT_EQ(cardkind_, 2);
    EXPECT_EQ(lineno_, 3);
    EXPECT_EQ(ncomm_, 1);
    EXPECT_EQ(nextra_, 2);  // so that lineno - nextra is the card's first line
    EXPECT_EQ(fields_.ival(2), 12);
    EXPECT_DOUBLE_EQ(fields_.rval(6), 3.0);
    ASSERT_TRUE(read());
    EXPECT_EQ(name(), "CBAR");
    EXPECT_EQ(cardkind_, 0);
    EXPECT_EQ(fields_.indx(6), kFieldEmpty);
}

TEST_F(CardReadTest, MissingSecondLineReturnsTheFirstAndKeepsTheNext) {
    deck("GRID*   " "12              " "                " "1.0             " "2.0\n"
         "CBAR    5\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(name(), "GRID*");
    EXPECT_EQ(cardkind_, 2);
    EXPECT_EQ(nfield_, 5);
    EXPECT_DOUBLE_EQ(fields_.rval(5), 2.0);
    EXPECT_EQ(lineno_, 2);
    EXPECT_EQ(card_reader.iread, 1);
    ASSERT_TRUE(read());  // the kept line, read without reading the unit
    EXPECT_EQ(name(), "CBAR");
    EXPECT_EQ(lineno_, 2);
    EXPECT_EQ(cardkind_, 0);
    EXPECT_EQ(fields_.indx(5), kFieldEmpty);
    EXPECT_FALSE(read());
}

TEST_F(CardReadTest, ConversionErrorsAreReportedForBulkCards) {
    deck("GRID,5,1.2345678901234567890,3.0\n"
         "GRID,6,1234567890\n"
         "        1.0E40\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(err_, 1);
    EXPECT_EQ(name(), "GRID");
    EXPECT_EQ(fields_.ival(2), 5);
    EXPECT_TRUE(printed_->contains("     ERROR MESSAGE FROM SUBROUTINE     KV12IN\n"
                                   "     ERROR CODE =  120002\n"
                                   "     FORMAT ERROR WAS DETECTED.\n"
                                   "     DATA STATEMENT : GRID       , FIELD #:   3\n"
                                   "     INVALID ENTRY.\n"));
    ASSERT_TRUE(read());
    EXPECT_EQ(err_, 2);
    EXPECT_TRUE(printed_->contains("     ERROR CODE =  129292\n"));
    EXPECT_TRUE(printed_->contains("     ERROR CODE =  120033\n"
                                   "     INTEGER OR REAL NUMBER TOO LARGE ON GRID      \n"));
    // A continuation line names the entry it continues (lcard 2: CQUAD4).
    ASSERT_TRUE(read(1, 0, 2));
    EXPECT_EQ(err_, 3);
    EXPECT_EQ(name(), "+");
    EXPECT_TRUE(printed_->contains("     INTEGER OR REAL NUMBER TOO LARGE ON CQUAD4    \n"));
}

TEST_F(CardReadTest, ConversionErrorsAreNotReportedUnderTypeZero) {
    deck("GRID,5,1.2345678901234567890,3.0\n");
    ASSERT_TRUE(read(0));
    EXPECT_EQ(err_, 0);
    EXPECT_EQ(count("ERROR CODE"), 0);
}

TEST_F(CardReadTest, TextThatDoesNotFitTheCardIsAWarning) {
    const std::string card = "GRID    1               1.0     2.0     3.0" + std::string(29, ' ') + "+G1     ";
    ASSERT_EQ(card.size(), 80u);
    deck(card + "XYZ\n" + card + "$ fine\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(warn_, 1);
    EXPECT_EQ(err_, 0);
    EXPECT_EQ(std::string(fields_.cval_trimmed(10)), "+G1");
    EXPECT_TRUE(printed_->contains("     WARNING MESSAGE FROM SUBROUTINE     KV12IN\n"
                                   "     WARNING CODE =  120002\n"
                                   "     FORMAT ERROR WAS DETECTED.\n"
                                   "     DATA STATEMENT : GRID       , FIELD #:  11\n"));
    ASSERT_TRUE(read());
    EXPECT_EQ(warn_, 1);
}

TEST_F(CardReadTest, StatementLines) {
    deck("\n"
         "$ remark\n"
         "SET 1 = 1, 2\n"
         "include 'more.dat'\n"
         "ECHO = NONE\n");
    ASSERT_TRUE(read(2));
    EXPECT_EQ(ncomm_, 2);
    EXPECT_EQ(nfield_, 5);
    EXPECT_EQ(name(), "SET");
    EXPECT_EQ(fields_.ival(5), 2);
    // INCLUDE is returned as read, with nothing parsed.
    ASSERT_TRUE(read(2));
    EXPECT_EQ(nfield_, 0);
    EXPECT_EQ(fields_.indx(1), kFieldEmpty);
    EXPECT_EQ(string_.substr(0, 18), "include 'more.dat'");
    ASSERT_TRUE(read(2));
    EXPECT_EQ(name(), "ECHO");
    EXPECT_EQ(lineno_, 5);
    EXPECT_EQ(err_, 0);
}

TEST_F(CardReadTest, StatementLineWithAStarIsNotALargeFieldCard) {
    deck("ECHO* = SORT\nLINE = 50\n");
    ASSERT_TRUE(read(2));
    EXPECT_EQ(name(), "ECHO*");
    EXPECT_EQ(cardkind_, 0);
    ASSERT_TRUE(read(2));
    EXPECT_EQ(name(), "LINE");
}

TEST_F(CardReadTest, InvalidCardTypeIsReported) {
    deck("GRID    1\n");
    EXPECT_FALSE(read(3));
    EXPECT_EQ(err_, 1);
    EXPECT_TRUE(printed_->contains("     ERROR CODE =  129421\n"));
}

TEST_F(CardReadTest, EchoShowsTheNormalisedLines) {
    deck("grid,7,,1.5\n"
         "GRID*   " "8               " "                " "2.5\n"
         "*\n");
    echosw_ = 1;
    ASSERT_TRUE(read());
    ASSERT_TRUE(read());
    const Lines out = printed_->trimmed_lines();
    // The free-field card as ten 8-column fields; the large-field card as its
    // two lines of 16-column fields.
    EXPECT_NE(std::find(out.begin(), out.end(), " GRID    7               1.5"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), " GRID*   8                               2.5"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), " *"), out.end());
}

TEST_F(CardReadTest, EchoOfTheSelectedEntriesOnly) {
    deck("GRID    1\n        7\nCBAR    2\n");
    iecho_ = 5;
    echotab_[0] = 1;  // GRID (code 1) selected, CBAR (code 3) not
    ASSERT_TRUE(read(1, 1, 0));
    ASSERT_TRUE(read(1, 0, 1));  // a continuation line: echoed as its entry is
    ASSERT_TRUE(read(1, 3, 1));
    const Lines out = printed_->trimmed_lines();
    EXPECT_NE(std::find(out.begin(), out.end(), " GRID    1"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), " +       7"), out.end());
    EXPECT_FALSE(printed_->contains(" CBAR"));
}

TEST_F(CardReadTest, EndInsideALargeFieldCard) {
    deck("GRID*   1\n");
    EXPECT_FALSE(read());
    EXPECT_EQ(err_, 1);
    EXPECT_EQ(card_reader.idbl, 0);
    EXPECT_EQ(card_normaliser.idbl, 0);
    // The next deck starts afresh.
    deck("CBAR    3\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(name(), "CBAR");
    EXPECT_EQ(cardkind_, 0);
}

}  // namespace
}  // namespace kelvora
