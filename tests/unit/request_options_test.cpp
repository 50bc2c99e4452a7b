// Options of output requests (kv12co), the storers into the loadcase and
// LOADCOM tables (kv12p0, kv12po, kv12p1), the column fills (kv12fc,
// kv12fb) and the thermal-LOADCOM check (kv12ct).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/request_options.hpp"
#include "card_fixture.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class RequestTest : public StatementFixture {
protected:
    // Splits a statement the way the solution control reader does, and
    // makes the option words: field 3 upper-cased, field 4 upper-cased or
    // "ALL" when field 4 is empty.
    void split(const std::string& statement) {
        image_ = statement;
        image_.resize(256, ' ');
        fields_.clear();
        int nfield = 0;
        int errs = 0;
        kv12is(image_, 256, fields_, 8, nfield, 20, errs);
        ASSERT_EQ(errs, 0) << statement;
        opt_ = std::string(fields_.cval_trimmed(3));
        opt2_ = fields_.indx(4) == kFieldEmpty ? std::string("ALL") : std::string(fields_.cval_trimmed(4));
    }

    std::string image_;
    CardFields fields_ = CardFields::statement();
    std::string opt_;
    std::string opt2_;
};

// ---------------------------------------------------------------- kv12co

struct OptionCase {
    std::string statement;
    int kind;
    int iparen;
    int value;
    int next;
    int media;
    int irand;
    std::array<int, 4> flags;  // PSDF, ATOC, CRMS, CORF
    int sort;
    std::vector<int> codes;  // messages of KV12CO in order
};

class OptionReaderTest : public RequestTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionReaderTest, ReadsOptionsAndValue) {
    const OptionCase& c = GetParam();
    split(c.statement);
    int iparen = 0, value = 99, next = 99, media = 99, irand = 99;
    int psdf = 9, atoc = 9, crms = 9, corf = 9;
    int ipostf = 1, ipost = 2;  // a format is chosen: the media change nothing
    std::array<std::int32_t, 10> ipflg;
    ipflg.fill(7);
    int ierr = 0, iwarn = 0;
    kv12co(image_, fields_, iparen, value, next, media, ipostf, ipost, irand, psdf, atoc, crms, corf,
           c.kind, ipflg, ierr, iwarn, 118);
    EXPECT_EQ(iparen, c.iparen);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(media, c.media);
    EXPECT_EQ(irand, c.irand);
    EXPECT_EQ((std::array<int, 4>{psdf, atoc, crms, corf}), c.flags);
    EXPECT_EQ(ipflg[0], c.sort);
    for (std::size_t k = 1; k < ipflg.size(); ++k) EXPECT_EQ(ipflg[k], 0);
    EXPECT_EQ(ipostf, 1);
    EXPECT_EQ(ipost, 2);

    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, c.codes);
    for (const std::string& r : p.routines) EXPECT_EQ(r, "KV12CO");
    int errors = 0, warnings = 0;
    for (int code : c.codes) (code < 0 ? warnings : errors) += 1;
    EXPECT_EQ(ierr, errors);
    EXPECT_EQ(iwarn, warnings);
}

constexpr int kOrd = kRequestOrdinary;
constexpr int kCross = kRequestCross;
constexpr int kPlain = kRequestPlain;

INSTANTIATE_TEST_SUITE_P(
    Options, OptionReaderTest,
    ::testing::Values(
        // media
        OptionCase{"STRESS(PRINT) = ALL", kOrd, 2, -1, -1, 1, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PUNCH) = ALL", kOrd, 2, -1, -1, 2, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PLOT) = ALL", kOrd, 2, -1, -1, 3, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PRINT,PUNCH) = ALL", kOrd, 2, -1, -1, 4, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PUNCH, PRINT) = ALL", kOrd, 2, -1, -1, 4, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PRINT,PLOT) = 5", kOrd, 2, 5, -1, 5, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PLOT PRINT) = 5", kOrd, 2, 5, -1, 5, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PUNCH,PLOT) = 5", kOrd, 2, 5, -1, 2, 0, {0, 0, 0, 0}, 0, {129470}},
        OptionCase{"STRESS(PLOT,PUNCH) = 5", kOrd, 2, 5, -1, 3, 0, {0, 0, 0, 0}, 0, {129470}},
        OptionCase{"STRESS(PRINT,PLOT,PLOT) = 5", kOrd, 2, 5, -1, 5, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PRINT,PUNCH,PUNCH) = 5", kOrd, 2, 5, -1, 4, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PUNCH,PRINT,PLOT) = 5", kOrd, 2, 5, -1, 4, 0, {0, 0, 0, 0}, 0, {129470}},
        OptionCase{"STRESS(PLOT,PRINT,PUNCH) = 5", kOrd, 2, 5, -1, 5, 0, {0, 0, 0, 0}, 0, {129470}},
        OptionCase{"stress(print) = all", kOrd, 2, -1, -1, 1, 0, {0, 0, 0, 0}, 0, {}},
        // value and next value
        OptionCase{"STRESS(PRINT) = NONE", kOrd, 2, 0, -1, 1, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"DISP(PRINT) = 5, 9", kOrd, 2, 5, 9, 1, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"DISP(PRINT) = ALL 9", kOrd, 2, -1, 9, 1, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"DISP(PRINT) = 5 FOO", kOrd, 2, 5, -1, 1, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(PRINT) = FOO", kOrd, 2, -2, -1, 1, 0, {0, 0, 0, 0}, 0, {129471}},
        OptionCase{"STRESS(PRINT) =", kOrd, 2, -2, -1, 1, 0, {0, 0, 0, 0}, 0, {129471}},
        OptionCase{"STRESS(PRINT)", kOrd, 2, -3, -1, 1, 0, {0, 0, 0, 0}, 0, {129471}},
        OptionCase{"STRESS(PRINT = 5", kOrd, 1, 5, -1, 1, 0, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS() = 8", kOrd, 2, 8, -1, 0, 0, {0, 0, 0, 0}, 0, {}},
        // sort
        OptionCase{"STRESS(PRINT,SORT2) = 5", kOrd, 2, 5, -1, 1, 0, {0, 0, 0, 0}, 2, {}},
        OptionCase{"STRESS(SORT1) = 5", kOrd, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 1, {}},
        OptionCase{"STRESS(SORT1,SORT2) = 5", kOrd, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 1, {129553}},
        OptionCase{"STRESS(SORT2,SORT1) = 5", kOrd, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 2, {129553}},
        OptionCase{"STRESS(SORT2,SORT2) = 5", kOrd, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 2, {129554}},
        // random printing
        OptionCase{"STRESS(RPRINT) = 5", kOrd, 2, 5, -1, 0, 1, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(RPUNCH) = 5", kOrd, 2, 5, -1, 0, 2, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(RPRINT,RPUNCH) = 5", kOrd, 2, 5, -1, 0, 3, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(RPUNCH,RPRINT) = 5", kOrd, 2, 5, -1, 0, 3, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(NORPRINT) = 5", kOrd, 2, 5, -1, 0, -1, {0, 0, 0, 0}, 0, {}},
        OptionCase{"STRESS(NORPRINT,RPRINT) = 5", kOrd, 2, 5, -1, 0, -1, {0, 0, 0, 0}, 0, {129553}},
        OptionCase{"STRESS(NORPRINT,RPUNCH) = 5", kOrd, 2, 5, -1, 0, -1, {0, 0, 0, 0}, 0, {129553}},
        OptionCase{"STRESS(RPRINT,NORPRINT) = 5", kOrd, 2, 5, -1, 0, 1, {0, 0, 0, 0}, 0, {129553}},
        OptionCase{"STRESS(RPRINT,RPRINT) = 5", kOrd, 2, 5, -1, 0, 1, {0, 0, 0, 0}, 0, {129554}},
        OptionCase{"STRESS(RPRINT,RPUNCH,RPUNCH) = 5", kOrd, 2, 5, -1, 0, 3, {0, 0, 0, 0}, 0, {129554}},
        OptionCase{"STRESS(NORPRINT,NORPRINT) = 5", kOrd, 2, 5, -1, 0, -1, {0, 0, 0, 0}, 0, {129554}},
        // random responses by request kind
        OptionCase{"STRESS(PSDF,ATOC,CRMS) = 5", kOrd, 2, 5, -1, 0, 0, {1, 1, 1, 0}, 0, {}},
        OptionCase{"STRESS(RALL) = 5", kOrd, 2, 5, -1, 0, 0, {1, 1, 1, 0}, 0, {}},
        OptionCase{"STRESS(PSDF,RALL) = 5", kOrd, 2, 5, -1, 0, 0, {1, 1, 1, 0}, 0, {129555}},
        OptionCase{"STRESS(PSDF,PSDF) = 5", kOrd, 2, 5, -1, 0, 0, {1, 0, 0, 0}, 0, {129555}},
        OptionCase{"STRESS(CORF) = 5", kOrd, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 0, {129576}},
        OptionCase{"RCROSS(RALL) = 5", kCross, 2, 5, -1, 0, 0, {1, 0, 0, 1}, 0, {}},
        OptionCase{"RCROSS(PSDF,CORF) = 5", kCross, 2, 5, -1, 0, 0, {1, 0, 0, 1}, 0, {}},
        OptionCase{"RCROSS(CORF,RALL) = 5", kCross, 2, 5, -1, 0, 0, {1, 0, 0, 1}, 0, {129555}},
        OptionCase{"RCROSS(CORF,CORF) = 5", kCross, 2, 5, -1, 0, 0, {0, 0, 0, 1}, 0, {129555}},
        OptionCase{"RCROSS(ATOC,CRMS) = 5", kCross, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 0, {129576, 129576}},
        OptionCase{"SVECTOR(PSDF) = 5", kPlain, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 0, {129576}},
        OptionCase{"SVECTOR(RALL,CORF) = 5", kPlain, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 0, {129576, 129576}},
        // unknown words: one warning per statement; options after the "="
        // are never read as options
        OptionCase{"STRESS(FOO,PRINT,BAR,FOO) = 5", kOrd, 2, 5, -1, 1, 0, {0, 0, 0, 0}, 0, {-129472}},
        OptionCase{"STRESS(12) = 5", kOrd, 2, 5, -1, 0, 0, {0, 0, 0, 0}, 0, {-129472}},
        OptionCase{"STRESS(PRINT) = 5, PUNCH", kOrd, 2, 5, -1, 1, 0, {0, 0, 0, 0}, 0, {}}));

TEST_F(RequestTest, OptionMessagesNameTheStatement) {
    split("STRESS(SORT1,SORT2) = 5");
    int iparen = 0, value = 0, next = 0, media = 0, ipostf = 0, ipost = 0, irand = 0;
    int psdf = 0, atoc = 0, crms = 0, corf = 0, ierr = 0, iwarn = 0;
    std::array<std::int32_t, 10> ipflg{};
    kv12co(image_, fields_, iparen, value, next, media, ipostf, ipost, irand, psdf, atoc, crms, corf,
           kRequestOrdinary, ipflg, ierr, iwarn, 118);
    EXPECT_NE(text().find("     DATA STATEMENT : STRESS    \n"), std::string::npos) << text();
}

TEST_F(RequestTest, WithoutParenthesesNothingIsResplit) {
    // A "(" inside a "$" comment does not make options either.
    for (const std::string statement : {"STRESS = ALL", "STRESS = ALL $ (PUNCH) = 5"}) {
        split("STRESS = 7 PUNCH");
        const std::string before(fields_.cval(3));
        int iparen = 5, value = 0, next = 0, media = 9, ipostf = 0, ipost = 0, irand = 9;
        int psdf = 9, atoc = 9, crms = 9, corf = 9, ierr = 0, iwarn = 0;
        std::array<std::int32_t, 3> ipflg{4, 4, 4};
        kv12co(statement, fields_, iparen, value, next, media, ipostf, ipost, irand, psdf, atoc, crms,
               corf, kRequestOrdinary, ipflg, ierr, iwarn, 118);
        EXPECT_EQ(iparen, 5) << statement;
        EXPECT_EQ(value, -3);
        EXPECT_EQ(next, -1);
        EXPECT_EQ(media, 0);
        EXPECT_EQ(irand, 0);
        EXPECT_EQ(psdf + atoc + crms + corf, 0);
        EXPECT_EQ(ipflg, (std::array<std::int32_t, 3>{0, 0, 0}));
        EXPECT_EQ(fields_.cval(3), before);  // the caller's split stays
        EXPECT_EQ(ipostf, 0);
        EXPECT_EQ(ipost, 0);
        EXPECT_EQ(ierr + iwarn, 0);
    }
    EXPECT_TRUE(messages().codes.empty());
}

struct FormatCase {
    std::string statement;
    int ipostf_in, ipost_in;
    int ipostf, ipost;
};

class OutputFormatTest : public RequestTest, public ::testing::WithParamInterface<FormatCase> {};

// A request that asks for a punch or plot file chooses the post format of a
// run that has none: PUNCH the punch format 7, PLOT the OUTPUT2 format 5.
TEST_P(OutputFormatTest, MediaChooseTheFormatOnlyWhenNoneIsChosen) {
    const FormatCase& c = GetParam();
    split(c.statement);
    int iparen = 0, value = 0, next = 0, media = 0, irand = 0;
    int psdf = 0, atoc = 0, crms = 0, corf = 0, ierr = 0, iwarn = 0;
    int ipostf = c.ipostf_in, ipost = c.ipost_in;
    std::array<std::int32_t, 10> ipflg{};
    kv12co(image_, fields_, iparen, value, next, media, ipostf, ipost, irand, psdf, atoc, crms, corf,
           kRequestOrdinary, ipflg, ierr, iwarn, 118);
    EXPECT_EQ(ipostf, c.ipostf);
    EXPECT_EQ(ipost, c.ipost);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OutputFormatTest,
    ::testing::Values(FormatCase{"FORCE(PUNCH) = ALL", 0, 0, 1, 7},
                      FormatCase{"FORCE(PRINT,PUNCH) = ALL", 0, 0, 1, 7},
                      FormatCase{"FORCE(PLOT) = ALL", 0, 0, 1, 5},
                      FormatCase{"FORCE(PRINT,PLOT) = ALL", 0, 0, 1, 5},
                      FormatCase{"FORCE(PRINT) = ALL", 0, 0, 0, 0},
                      FormatCase{"FORCE(RPUNCH) = ALL", 0, 0, 1, 7},
                      FormatCase{"FORCE(RPRINT,RPUNCH) = ALL", 0, 0, 1, 7},
                      FormatCase{"FORCE(RPRINT) = ALL", 0, 0, 0, 0},
                      FormatCase{"FORCE(PRINT,RPUNCH) = ALL", 0, 0, 0, 0},
                      FormatCase{"FORCE(PUNCH) = ALL", 0, 2, 0, 2},
                      FormatCase{"FORCE(PLOT) = ALL", 1, 0, 1, 0}));

// ---------------------------------------------------------------- tables

constexpr int kNsub = 3;
constexpr int kNsubc = 2;
constexpr int kLisub = 103;
constexpr int kLisubc = 14;
constexpr std::int32_t kUntouched = 99;

// A cell written by a storer: table 'L' (ISUB) or 'C' (ISUBC), record,
// column, value.
struct Cell {
    char table;
    int record;
    int column;
    int value;
};

class StorerTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        isub_.assign(kNsub * kLisub, kUntouched);
        isubc_.assign(kNsubc * kLisubc, kUntouched);
    }
    RequestTarget target(int mode, int above, int lcase, int lcom) {
        RequestTarget t;
        t.isub = isub_;
        t.isubc = isubc_;
        t.nsub = kNsub;
        t.nsubc = kNsubc;
        t.lisub = kLisub;
        t.lisubc = kLisubc;
        t.mode = mode;
        t.above = above;
        t.lcase = lcase;
        t.lcom = lcom;
        return t;
    }
    // Both tables must hold exactly the cells given, kUntouched elsewhere.
    void expect_tables(const std::vector<Cell>& cells) {
        std::vector<std::int32_t> isub(kNsub * kLisub, kUntouched), isubc(kNsubc * kLisubc, kUntouched);
        for (const Cell& c : cells) {
            if (c.table == 'L') isub[(c.record - 1) * kLisub + c.column - 1] = c.value;
            else isubc[(c.record - 1) * kLisubc + c.column - 1] = c.value;
        }
        for (int r = 1; r <= kNsub; ++r)
            for (int col = 1; col <= kLisub; ++col)
                EXPECT_EQ(isub_[(r - 1) * kLisub + col - 1], isub[(r - 1) * kLisub + col - 1])
                    << "ISUB record " << r << " column " << col;
        for (int r = 1; r <= kNsubc; ++r)
            for (int col = 1; col <= kLisubc; ++col)
                EXPECT_EQ(isubc_[(r - 1) * kLisubc + col - 1], isubc[(r - 1) * kLisubc + col - 1])
                    << "ISUBC record " << r << " column " << col;
    }
    // Every loadcase record (and LOADCOM record when com is not 0) in one
    // column.
    static void all_records(std::vector<Cell>& cells, int col, int value, int com = 0) {
        for (int r = 1; r <= kNsub; ++r) cells.push_back({'L', r, col, value});
        if (com != 0)
            for (int r = 1; r <= kNsubc; ++r) cells.push_back({'C', r, com, value});
    }
    std::vector<std::int32_t> isub_;
    std::vector<std::int32_t> isubc_;
};

// ---------------------------------------------------------------- kv12p0

struct P0Case {
    std::string name;
    int mode, above;
    int value, media;
    int lc_print, lc_punch, com_print, com_punch;
    std::vector<Cell> cells;
    std::vector<int> codes;
    std::vector<std::string> routines;
};

class StoreByMediaTest : public StorerTest, public ::testing::WithParamInterface<P0Case> {};

TEST_P(StoreByMediaTest, StoresByMedia) {
    const P0Case& c = GetParam();
    int iwarn = 0, ierr = 0;
    kv12p0(target(c.mode, c.above, c.above == 0 ? 1 : 2, 2), c.value, c.media, c.lc_print,
           c.lc_punch, c.com_print, c.com_punch, iwarn, ierr);
    std::vector<Cell> cells = c.cells;
    // Above the first loadcase the written columns are filled everywhere.
    if (c.name.rfind("above", 0) == 0) {
        cells.clear();
        for (const Cell& w : c.cells) all_records(cells, w.column, w.value, w.table == 'C' ? 0 : w.record);
    }
    expect_tables(cells);
    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, c.codes);
    EXPECT_EQ(p.routines, c.routines);
    int errors = 0, warnings = 0;
    for (int code : c.codes) (code < 0 ? warnings : errors) += 1;
    EXPECT_EQ(ierr, errors);
    EXPECT_EQ(iwarn, warnings);
}

// In the "above" cases a cell {'L', com, column, value} stands for the column
// filled over every loadcase record with LOADCOM column com (0: none).
INSTANTIATE_TEST_SUITE_P(
    Media, StoreByMediaTest,
    ::testing::Values(
        P0Case{"print", 0, 1, 5, 1, 9, 28, 3, 9, {{'L', 2, 9, 5}}, {}, {}},
        P0Case{"punch", 0, 1, 5, 2, 9, 28, 3, 9, {{'L', 2, 28, 5}}, {}, {}},
        P0Case{"plot", 0, 1, 5, 3, 9, 28, 3, 9, {{'L', 2, 28, 5}}, {}, {}},
        P0Case{"none", 0, 1, -1, 0, 9, 28, 3, 9, {{'L', 2, 9, -1}, {'L', 2, 28, -1}}, {}, {}},
        P0Case{"print_punch", 0, 1, 0, 4, 9, 28, 3, 9, {{'L', 2, 9, 0}, {'L', 2, 28, 0}}, {}, {}},
        P0Case{"print_plot", 0, 1, 6, 5, 9, 28, 3, 9, {{'L', 2, 9, 6}, {'L', 2, 28, 6}}, {}, {}},
        P0Case{"bad_value", 0, 1, -2, 1, 9, 28, 3, 9, {}, {129990}, {"KV12P0"}},
        P0Case{"bad_media", 0, 1, 5, 6, 9, 28, 3, 9, {}, {129990}, {"KV12P0"}},
        P0Case{"above_print", 0, 0, 5, 1, 9, 28, 3, 9, {{'L', 3, 9, 5}}, {}, {}},
        P0Case{"above_both", 0, 0, -1, 0, 9, 28, 3, 9, {{'L', 3, 9, -1}, {'L', 9, 28, -1}}, {}, {}},
        P0Case{"above_no_pair", 0, 0, 7, 0, 72, 73, 0, 0, {{'L', 0, 72, 7}, {'L', 0, 73, 7}}, {}, {}},
        P0Case{"loadcom_print", 1, 1, 5, 1, 8, 27, 2, 8, {{'C', 2, 2, 5}}, {}, {}},
        P0Case{"loadcom_punch", 1, 1, 5, 2, 8, 27, 2, 8, {{'C', 2, 8, 5}}, {}, {}},
        P0Case{"loadcom_both", 1, 1, -1, 4, 8, 27, 2, 8, {{'C', 2, 2, -1}, {'C', 2, 8, -1}}, {}, {}},
        P0Case{"loadcom_plot_print", 1, 1, 5, 5, 8, 27, 2, 8, {}, {129990}, {"KV12P0"}},
        P0Case{"loadcom_no_pair", 1, 1, 5, 1, 62, 63, 0, 0, {}, {-129186}, {"KV12RC"}},
        P0Case{"loadcom_second_svector", 1, 1, 5, 1, 13, 32, 0, 0, {}, {}, {}},
        P0Case{"other_mode", 2, 1, 5, 1, 9, 28, 3, 9, {}, {}, {}}),
    [](const ::testing::TestParamInfo<P0Case>& info) { return info.param.name; });

// ---------------------------------------------------------------- kv12po

struct PoCase {
    std::string name;
    std::string statement;
    int mode, above, post;
    std::vector<Cell> cells;  // above cases: see StoreWithoutOptionsTest
    std::vector<int> codes;
};

class StoreWithoutOptionsTest : public StorerTest, public ::testing::WithParamInterface<PoCase> {};

// FORCE: loadcase set and post columns 8 and 27, LOADCOM columns 2 and 8.
TEST_P(StoreWithoutOptionsTest, StoresTheValueOfField3) {
    const PoCase& c = GetParam();
    split(c.statement);
    int iwarn = 0, ierr = 0;
    kv12po(target(c.mode, c.above, c.above == 0 ? 1 : 2, 2), fields_, opt_, opt2_, c.post, 8, 27, 2, 8,
           iwarn, ierr);
    expect_tables(c.cells);
    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, c.codes);
    for (const std::string& r : p.routines) EXPECT_EQ(r, "KV12PO");
    EXPECT_EQ(ierr, static_cast<int>(c.codes.size()));
    EXPECT_EQ(iwarn, 0);
}

std::vector<Cell> filled(std::initializer_list<std::array<int, 3>> columns) {
    // {loadcase column, LOADCOM column, value}
    std::vector<Cell> cells;
    for (const auto& c : columns) {
        for (int r = 1; r <= kNsub; ++r) cells.push_back({'L', r, c[0], c[2]});
        for (int r = 1; r <= kNsubc; ++r) cells.push_back({'C', r, c[1], c[2]});
    }
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoreWithoutOptionsTest,
    ::testing::Values(
        PoCase{"set_with_post", "FORCE = 5", 0, 1, -1, {{'L', 2, 8, 5}, {'L', 2, 27, -1}}, {}},
        PoCase{"set_without_post", "FORCE = 5", 0, 1, 0, {{'L', 2, 8, 5}, {'L', 2, 27, 0}}, {}},
        PoCase{"all", "FORCE = ALL", 0, 1, 0, {{'L', 2, 8, -1}, {'L', 2, 27, 0}}, {}},
        PoCase{"none", "FORCE = NONE", 0, 1, -1, {{'L', 2, 8, 0}, {'L', 2, 27, 0}}, {}},
        PoCase{"post_set", "FORCE = POST 7", 0, 1, -1, {{'L', 2, 27, 7}}, {}},
        PoCase{"post_alone", "FORCE = POST", 0, 1, -1, {{'L', 2, 27, -1}}, {}},
        PoCase{"post_word", "FORCE = POST FOO", 0, 1, -1, {{'L', 2, 27, 0}}, {}},
        PoCase{"post_without_post", "FORCE = POST 7", 0, 1, 0, {{'L', 2, 27, 7}}, {129338}},
        PoCase{"both_set", "FORCE = BOTH 4", 0, 1, -1, {{'L', 2, 8, 4}, {'L', 2, 27, 4}}, {}},
        PoCase{"both_all", "FORCE = BOTH, ALL", 0, 1, -1, {{'L', 2, 8, -1}, {'L', 2, 27, -1}}, {}},
        PoCase{"both_word", "FORCE = BOTH FOO", 0, 1, -1, {{'L', 2, 8, 0}, {'L', 2, 27, 0}}, {}},
        PoCase{"both_without_post", "FORCE = BOTH 4", 0, 1, 0, {{'L', 2, 8, 4}, {'L', 2, 27, 4}}, {129338}},
        PoCase{"other_word", "FORCE = XYZ", 0, 1, -1, {}, {}},
        PoCase{"real_value", "FORCE = 1.5", 0, 1, -1, {}, {}},
        PoCase{"above_all", "FORCE = ALL", 0, 0, -1, filled({{8, 2, -1}, {27, 8, -1}}), {}},
        PoCase{"above_set", "FORCE = 3", 0, 0, 0, filled({{8, 2, 3}, {27, 8, 0}}), {}},
        PoCase{"above_post", "FORCE = POST 6", 0, 0, -1, filled({{27, 8, 6}}), {}},
        PoCase{"above_post_word", "FORCE = POST FOO", 0, 0, -1, {{'L', 1, 27, 0}}, {}},
        PoCase{"above_both_word", "FORCE = BOTH FOO", 0, 0, -1, {{'L', 1, 8, 0}, {'L', 1, 27, 0}}, {}},
        PoCase{"loadcom_set", "FORCE = 5", 1, 1, -1, {{'C', 2, 2, 5}, {'C', 2, 8, -1}}, {}},
        PoCase{"loadcom_all", "FORCE = ALL", 1, 1, 0, {{'C', 2, 2, -1}, {'C', 2, 8, 0}}, {}},
        PoCase{"loadcom_post", "FORCE = POST 3", 1, 1, 0, {{'C', 2, 8, 3}}, {129338}},
        PoCase{"loadcom_post_word", "FORCE = POST FOO", 1, 1, -1, {{'C', 2, 8, 0}}, {}},
        PoCase{"loadcom_both", "FORCE = BOTH 3", 1, 1, -1, {{'C', 2, 2, 3}, {'C', 2, 8, 3}}, {}},
        PoCase{"loadcom_both_word", "FORCE = BOTH FOO", 1, 1, -1, {{'C', 2, 2, 0}, {'C', 2, 8, 0}}, {}},
        PoCase{"loadcom_none", "FORCE = NONE", 1, 1, -1, {{'C', 2, 2, 0}, {'C', 2, 8, 0}}, {}},
        PoCase{"loadcom_other_word", "FORCE = XYZ", 1, 1, -1, {{'C', 2, 2, 0}}, {}}),
    [](const ::testing::TestParamInfo<PoCase>& info) { return info.param.name; });

TEST_F(StorerTest, RequestWithoutLoadcomPlaceWarns) {
    split("OLOAD = ALL");
    int iwarn = 0, ierr = 0;
    kv12po(target(1, 1, 2, 2), fields_, opt_, opt2_, -1, 11, 30, 0, 0, iwarn, ierr);
    // The second value of DISP (column 13) has no LOADCOM place and no message.
    kv12po(target(1, 1, 2, 2), fields_, opt_, opt2_, -1, 13, 32, 0, 0, iwarn, ierr);
    expect_tables({});
    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, std::vector<int>{-129186});
    EXPECT_EQ(p.routines, std::vector<std::string>{"KV12RC"});
    EXPECT_EQ(iwarn, 1);
    EXPECT_EQ(ierr, 0);
}

// ---------------------------------------------------------------- kv12p1

struct P1Case {
    std::string name;
    std::string statement;
    int post;
    std::array<int, 3> values;  // first (87), second (88), third (13 and 32)
    std::vector<int> codes;
};

class StoreTwoValuesTest : public StorerTest, public ::testing::WithParamInterface<P1Case> {};

// SVECTOR: the value into 87 and 88, the second value into 13 and 32.
TEST_P(StoreTwoValuesTest, StoresThreeValuesIntoFourColumns) {
    const P1Case& c = GetParam();
    split(c.statement);
    int iwarn = 0, ierr = 0;
    kv12p1(target(0, 1, 3, 1), fields_, opt_, opt2_, c.post, 87, 88, 13, 32, 0, 0, iwarn, ierr);
    expect_tables({{'L', 3, 87, c.values[0]},
                   {'L', 3, 88, c.values[1]},
                   {'L', 3, 13, c.values[2]},
                   {'L', 3, 32, c.values[2]}});
    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, c.codes);
    for (const std::string& r : p.routines) EXPECT_EQ(r, "KV12P1");
    EXPECT_EQ(ierr, static_cast<int>(c.codes.size()));
    EXPECT_EQ(iwarn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoreTwoValuesTest,
    ::testing::Values(P1Case{"set_with_post", "SVECTOR = 5", -1, {5, -1, -1}, {}},
                      P1Case{"set_without_post", "SVECTOR = 5", 0, {5, 0, -1}, {}},
                      P1Case{"set_and_second", "SVECTOR = 5, 9", 0, {5, 0, 9}, {}},
                      P1Case{"all", "SVECTOR = ALL", -1, {-1, -1, -1}, {}},
                      P1Case{"all_and_second", "SVECTOR = ALL 4", 0, {-1, 0, 4}, {}},
                      P1Case{"post_set", "SVECTOR = POST 4 6", -1, {0, 4, 6}, {}},
                      P1Case{"post_set_alone", "SVECTOR = POST 4", -1, {0, 4, -1}, {}},
                      P1Case{"post_alone", "SVECTOR = POST", -1, {0, -1, -1}, {}},
                      P1Case{"post_word", "SVECTOR = POST FOO 6", -1, {0, 0, 0}, {}},
                      P1Case{"post_without_post", "SVECTOR = POST 4 6", 0, {0, 4, 6}, {129338}},
                      P1Case{"both_set", "SVECTOR = BOTH 4 6", -1, {4, 4, 6}, {}},
                      P1Case{"both_all", "SVECTOR = BOTH ALL", -1, {-1, -1, -1}, {}},
                      P1Case{"both_word", "SVECTOR = BOTH FOO 6", -1, {0, 0, 0}, {}},
                      P1Case{"both_without_post", "SVECTOR = BOTH 2", 0, {2, 2, -1}, {129338}},
                      P1Case{"none", "SVECTOR = NONE", -1, {0, 0, 0}, {}},
                      P1Case{"other_word", "SVECTOR = YES", -1, {0, 0, 0}, {}}),
    [](const ::testing::TestParamInfo<P1Case>& info) { return info.param.name; });

TEST_F(StorerTest, TwoValuesAboveTheFirstLoadcaseFillEveryRecord) {
    split("ESE = 5, 8");
    int iwarn = 0, ierr = 0;
    kv12p1(target(0, 0, 1, 1), fields_, opt_, opt2_, -1, 25, 37, 89, 90, 0, 0, iwarn, ierr);
    std::vector<Cell> cells;
    all_records(cells, 25, 5);
    all_records(cells, 37, -1);
    all_records(cells, 89, 8);
    all_records(cells, 90, 8);
    expect_tables(cells);
    EXPECT_EQ(ierr + iwarn, 0);
}

TEST_F(StorerTest, TwoValuesInsideALoadcomWarn) {
    split("SVECTOR = ALL");
    int iwarn = 0, ierr = 0;
    kv12p1(target(1, 1, 2, 2), fields_, opt_, opt2_, -1, 25, 37, 89, 90, 0, 0, iwarn, ierr);
    kv12p1(target(1, 1, 2, 2), fields_, opt_, opt2_, -1, 13, 32, 87, 88, 0, 0, iwarn, ierr);
    expect_tables({});
    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, std::vector<int>{-129186});
    EXPECT_EQ(p.routines, std::vector<std::string>{"KV12P1"});
    EXPECT_EQ(iwarn, 1);
}

// ---------------------------------------------------------------- fills

TEST_F(StorerTest, FillWritesOneColumnOfEveryRecord) {
    kv12fc(isub_, isubc_, 4, 12, 6, kNsub, kNsubc, kLisub, kLisubc);
    std::vector<Cell> cells;
    all_records(cells, 12, 4, 6);
    expect_tables(cells);

    isub_.assign(isub_.size(), kUntouched);
    isubc_.assign(isubc_.size(), kUntouched);
    kv12fc(isub_, isubc_, 4, 12, 0, kNsub, kNsubc, kLisub, kLisubc);  // no LOADCOM column
    kv12fc(isub_, isubc_, 4, 11, 6, kNsub, 0, kLisub, kLisubc);       // no LOADCOM record
    cells.clear();
    all_records(cells, 12, 4);
    all_records(cells, 11, 4);
    expect_tables(cells);
}

TEST_F(StorerTest, RangeFillWritesTheGivenRecords) {
    kv12fb(isub_, isubc_, -1, 47, 13, 1, kLisub, kLisubc, 2, 3, 2, 2);
    kv12fb(isub_, isubc_, 6, 45, 14, 0, kLisub, kLisubc, 1, 1, 1, 2);  // LOADCOM switch off
    expect_tables({{'L', 2, 47, -1}, {'L', 3, 47, -1}, {'C', 2, 13, -1}, {'L', 1, 45, 6}});
}

TEST_F(StorerTest, WritesOutsideATableStopTheRun) {
    EXPECT_THROW(kv12fc(isub_, isubc_, 1, 8, 0, kNsub + 1, 0, kLisub, kLisubc), FatalStop);
    EXPECT_THROW(kv12fc(isub_, isubc_, 1, kLisub + 1, 0, 1, 0, kLisub, kLisubc), FatalStop);
    EXPECT_THROW(kv12fb(isub_, isubc_, 1, 8, 2, 1, kLisub, kLisubc, 1, 1, 1, kNsubc + 1), FatalStop);
    int iwarn = 0, ierr = 0;
    EXPECT_THROW(kv12p0(target(0, 1, kNsub + 1, 1), 5, 1, 9, 28, 3, 9, iwarn, ierr), FatalStop);
    EXPECT_THROW(kv12p0(target(1, 1, 1, kNsubc + 1), 5, 1, 8, 27, 2, 8, iwarn, ierr), FatalStop);
}

// ---------------------------------------------------------------- kv12ct

struct Combination {
    int id;
    std::vector<double> coefficients;  // one per loadcase
};

struct ThermalCase {
    std::string name;
    std::vector<int> temp;  // ISUB column 4 of each loadcase
    std::vector<Combination> loadcoms;
    int nerr, nwarn;
    std::vector<int> error_ids, warning_ids;
};

class ThermalLoadcomTest : public RunTest, public ::testing::WithParamInterface<ThermalCase> {};

TEST_P(ThermalLoadcomTest, CountsThermalLoadcasesPerLoadcom) {
    const ThermalCase& c = GetParam();
    const int nsub = static_cast<int>(c.temp.size());
    const int nsubc = static_cast<int>(c.loadcoms.size());
    const int mxsubc = std::max(1, nsubc);
    std::vector<std::int32_t> isub(static_cast<std::size_t>(nsub) * kLisub, 0);
    for (int l = 1; l <= nsub; ++l) isub[(l - 1) * kLisub + 3] = c.temp[l - 1];
    std::vector<std::int32_t> idsubc;
    std::vector<double> seqi(static_cast<std::size_t>(mxsubc) * nsub, 0.0);
    for (int k = 1; k <= nsubc; ++k) {
        idsubc.push_back(k);
        idsubc.push_back(c.loadcoms[k - 1].id);
        for (int l = 1; l <= nsub; ++l) seqi[(l - 1) * mxsubc + k - 1] = c.loadcoms[k - 1].coefficients[l - 1];
    }
    std::array<std::int32_t, 20> idlc{};
    int nerr = -5, nwarn = -5, ierr = 2, iwarn = 3;
    kv12ct(isub, idsubc, seqi, nsub, nsubc, mxsubc, idlc, kLisub, nerr, nwarn, ierr, iwarn);
    EXPECT_EQ(nerr, c.nerr);
    EXPECT_EQ(nwarn, c.nwarn);
    EXPECT_EQ(ierr, 2 + c.nerr);
    EXPECT_EQ(iwarn, 3 + c.nwarn);
    std::vector<int> errors(idlc.begin(), idlc.begin() + c.nerr);
    std::vector<int> warnings(idlc.begin() + 10, idlc.begin() + 10 + c.nwarn);
    EXPECT_EQ(errors, c.error_ids);
    EXPECT_EQ(warnings, c.warning_ids);
}

std::vector<Combination> many(int n, int first_id, std::vector<double> coefficients) {
    std::vector<Combination> out;
    for (int k = 0; k < n; ++k) out.push_back({first_id + k, coefficients});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Loadcoms, ThermalLoadcomTest,
    ::testing::Values(
        ThermalCase{"no_loadcom", {5, 6}, {}, 0, 0, {}, {}},
        ThermalCase{"one_thermal_unit", {5, 0}, {{31, {1.0, 2.0}}}, 0, 0, {}, {}},
        ThermalCase{"two_thermal_one_half", {5, 6}, {{31, {1.0, 0.5}}}, 1, 1, {31}, {31}},
        ThermalCase{"zero_coefficient_not_counted", {5, 6}, {{31, {1.0, 0.0}}}, 0, 0, {}, {}},
        ThermalCase{"no_temp_set", {0, 0, 7}, {{40, {2.0, 3.0, 1.0}}}, 0, 0, {}, {}},
        ThermalCase{"each_loadcom_named",
                    {5, 6, 0},
                    {{31, {1.0, 1.0, 0.0}}, {32, {0.0, 0.0, 4.0}}, {33, {2.0, 1.0, 1.0}}},
                    2, 1, {31, 33}, {33}},
        ThermalCase{"ten_errors_stop", {5, 6}, many(11, 100, {1.0, 1.0}), 10, 0,
                    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, {}},
        ThermalCase{"ten_warnings_stop",
                    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                    {{50, std::vector<double>(12, 0.5)}}, 0, 10, {},
                    {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}}),
    [](const ::testing::TestParamInfo<ThermalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kelvora
