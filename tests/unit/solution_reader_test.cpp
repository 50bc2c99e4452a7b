// The solution control reader: loadcase structure, SET lists, static load
// selections, the duplicate check, echo, markers and the end of the section.
#include "input/solution_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/card_reader.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "tests/unit/test_support.hpp"

namespace kelvora {
namespace {

constexpr int kDeckUnit = 37;
constexpr int kComment = -1;  // a line without an ICARD$ entry

// One solution control line and its ICARD$ entry.
struct Line {
    int entry;
    std::string text;
};

bool contains(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

class SolutionReaderTest : public ScratchRunTest {
protected:
    // Writes the executive section, the lines and BEGIN BULK to a deck,
    // creates the arrays as the input driver does (sized from the lines,
    // SET lists generously) and runs the reader.
    void read(const std::vector<Line>& lines, int iecho = 0, int echosw = 0, int mxmember = 400) {
        dm_init(400000);
        std::string deck = "ID TEST\nSOL 101\nCEND\n";
        std::vector<int> entries;
        int nsub = 0, nsubc = 0, nset = 0;
        for (const Line& l : lines) {
            deck += l.text + "\n";
            if (l.entry != kComment) entries.push_back(l.entry);
            nsub += l.entry == 2;
            nsubc += l.entry == 3;
            nset += l.entry == 1;
        }
        deck += "BEGIN BULK\n";
        entries.push_back(kEntryBeginBulk);
        write_text_file("deck.dat", deck);
        unit_attach(kDeckUnit, std::fopen("deck.dat", "r"), true, "deck.dat");

        nsub = std::max(nsub, 1);
        const int mxsubc = std::max(nsubc, 1);
        kv02is("ICARD$", static_cast<int>(entries.size()), -1);
        kv02is("IDSET", 2 * std::max(nset, 1), -1);
        kv02is("ISET", 2 * std::max(nset, 1), -1);
        kv02is("JSET", mxmember, -1);
        kv02is("KSET$", mxmember, -1);
        kv02is("IDSUB", 2 * nsub, -1);
        kv02is("ISUB", kLisub * nsub, -1);
        kv02is("ISUB2", kLisub2 * nsub, -1);
        kv02is("IDSUBC", 2 * mxsubc, -1);
        kv02is("ISUBC", kLisubc * mxsubc, -1);
        kv02is("SEQI$", mxsubc * nsub, -3);
        kv02is("IGFLAG", kLidprm, -1);
        kv02is("IDECHO", 187, -1);
        kv02is("ISURF", 11, -1);
        kv02is("IDMIG", 40, -1);
        kv02is("IK2GG", kMatrixRequestWidth * 4, -1);
        kv02is("IK2PP", kMatrixRequestWidth * 4, -1);

        ctx.mxsubc = mxsubc;
        ctx.bind_arrays();
        for (std::size_t k = 0; k < entries.size(); ++k) ctx.icard[static_cast<int>(k) + 1] = entries[k];
        ctx.ncard = static_cast<int>(entries.size());
        ctx.ic = 1;
        ctx.icode = entries[0];
        ctx.nsub = nsub;
        ctx.nsubc = nsubc;
        ctx.iecho = iecho;
        ctx.echosw = echosw;
        ctx.unit_in = kDeckUnit;
        ctx.unit_out = kvc11i(4);
        kv12rc(ctx);
    }

    // The codes of the messages printed, warnings negative.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const std::string& line : printed()) {
            for (std::string_view head : {"ERROR CODE =", "WARNING CODE ="}) {
                const std::size_t at = line.find(head);
                if (at == std::string::npos) continue;
                const int code = std::stoi(line.substr(at + head.size()));
                out.push_back(head[0] == 'W' ? -code : code);
            }
        }
        return out;
    }

    std::vector<int> set_members(int k) {
        std::vector<int> out;
        for (int i = 0; i < ctx.iset(2, k); ++i) out.push_back(ctx.jset[ctx.iset(1, k) + i]);
        return out;
    }

    std::vector<int> column(int col) {
        std::vector<int> out;
        for (int row = 1; row <= ctx.nsub; ++row) out.push_back(ctx.isub(col, row));
        return out;
    }

    SolutionContext ctx;
};

// Loadcase structure ---------------------------------------------------------

struct StructureCase {
    const char* name;
    std::vector<Line> lines;
    std::vector<int> codes;
    // Checks the tables; `column` gives ISUB column c of every row, `text`
    // the printed output.
    std::function<void(const std::function<std::vector<int>(int)>& column, const std::string& text,
                       SolutionContext&)>
        check;
};

class LoadcaseStructure : public SolutionReaderTest,
                          public ::testing::WithParamInterface<StructureCase> {};

TEST_P(LoadcaseStructure, StoresRowsAndReports) {
    const StructureCase& c = GetParam();
    read(c.lines);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(ctx.ierr, static_cast<int>(std::count_if(c.codes.begin(), c.codes.end(),
                                                       [](int k) { return k > 0; })));
    c.check([this](int col) { return column(col); }, printed_text(), ctx);
}

INSTANTIATE_TEST_SUITE_P(
    SolutionReader, LoadcaseStructure,
    ::testing::Values(
        // Without LOADCASE one loadcase, identifier 1, holds everything.
        StructureCase{"NoLoadcase",
                      {{11, "LOAD = 5"}, {14, "SPC = 2"}, {12, "GRAV = 4"}},
                      {},
                      [](const auto& column, const std::string&, SolutionContext& x) {
                          EXPECT_EQ(x.idsub(1, 1), 1);
                          EXPECT_EQ(x.idsub(2, 1), 1);
                          EXPECT_EQ(column(3), std::vector<int>{5});
                          EXPECT_EQ(column(1), std::vector<int>{2});
                          EXPECT_EQ(column(5), std::vector<int>{4});
                          EXPECT_EQ(column(47), std::vector<int>{-1});
                          EXPECT_EQ(x.nspcab, 1);
                          EXPECT_EQ(x.nlcase, 0);
                      }},
        // Settings above the first loadcase go into every row; a loadcase
        // overrides its own row only, and the next starts from the global
        // values again.
        StructureCase{"GlobalCopiedIntoEachLoadcase",
                      {{14, "SPC = 2"},
                       {11, "LOAD = 1"},
                       {13, "TEMP = 9"},
                       {2, "LOADCASE 1"},
                       {2, "LOADCASE 2"},
                       {11, "LOAD = 7"},
                       {2, "LOADCASE = 3"}},
                      {},
                      [](const auto& column, const std::string&, SolutionContext& x) {
                          EXPECT_EQ(column(1), (std::vector<int>{2, 2, 2}));
                          EXPECT_EQ(column(3), (std::vector<int>{1, 7, 1}));
                          EXPECT_EQ(column(4), (std::vector<int>{9, 9, 9}));
                          EXPECT_EQ(column(47), (std::vector<int>{-1, -1, -1}));
                          for (int r = 1; r <= 3; ++r) {
                              EXPECT_EQ(x.idsub(1, r), r);
                              EXPECT_EQ(x.idsub(2, r), r);
                          }
                          EXPECT_EQ(x.nspcab, 1);
                          EXPECT_EQ(x.nlcase, 3);
                          EXPECT_EQ(x.lcid, 3);
                      }},
        StructureCase{"LoadcaseNumbersOutOfOrder",
                      {{2, "LOADCASE 10"}, {2, "LOADCASE 5"}},
                      {129107},
                      [](const auto&, const std::string& text, SolutionContext& x) {
                          EXPECT_EQ(x.idsub(2, 1), 10);
                          EXPECT_EQ(x.idsub(2, 2), 5);
                          EXPECT_TRUE(contains(text, "THE LOADCASE NUMBERS SHOULD BE IN INCREASING ORDER."));
                          EXPECT_TRUE(contains(text, "ERROR WAS DETECTING WHILE READING LOADCASE        5."));
                          EXPECT_TRUE(contains(text, "PREVIOUS LOADCASE IS        10."));
                      }},
        StructureCase{"LoadcaseNumberTwice",
                      {{2, "LOADCASE 10"}, {2, "LOADCASE 10"}},
                      {129107, 120015},
                      [](const auto&, const std::string&, SolutionContext& x) { EXPECT_EQ(x.lcase, 2); }},
        StructureCase{"LoadcomNumberOfALoadcase",
                      {{2, "LOADCASE 10"}, {2, "LOADCASE 20"}, {3, "LOADCOM 10"}, {3, "LOADCOM = 30"}},
                      {120015},
                      [](const auto&, const std::string&, SolutionContext& x) {
                          EXPECT_EQ(x.idsubc(1, 1), 1);
                          EXPECT_EQ(x.idsubc(2, 1), 10);
                          EXPECT_EQ(x.idsubc(1, 2), 2);
                          EXPECT_EQ(x.idsubc(2, 2), 30);
                          EXPECT_EQ(x.nlcom, 2);
                          EXPECT_EQ(x.inlcom, 1);
                      }},
        StructureCase{"LoadcomNumberRepeated",
                      {{2, "LOADCASE 1"}, {3, "LOADCOM 40"}, {3, "LOADCOM 40"}},
                      {120015},
                      [](const auto&, const std::string&, SolutionContext&) {}},
        // Coefficients are matched from the right: three after four
        // loadcases fill loadcases 2..4, loadcase 1 keeps its value.
        StructureCase{"LoadseqFromTheRight",
                      {{2, "LOADCASE 1"},
                       {2, "LOADCASE 2"},
                       {2, "LOADCASE 3"},
                       {2, "LOADCASE 4"},
                       {3, "LOADCOM 100"},
                       {4, "LOADSEQ = 0.5, 2.0, 3.0"}},
                      {},
                      [](const auto&, const std::string&, SolutionContext& x) {
                          EXPECT_EQ(x.seqi(1, 1), 0.0);
                          EXPECT_EQ(x.seqi(1, 2), 0.5);
                          EXPECT_EQ(x.seqi(1, 3), 2.0);
                          EXPECT_EQ(x.seqi(1, 4), 3.0);
                      }},
        StructureCase{"LoadseqMoreCoefficientsThanLoadcases",
                      {{2, "LOADCASE 1"},
                       {2, "LOADCASE 2"},
                       {3, "LOADCOM 100"},
                       {4, "LOADSEQ 9.0 1.5 2.5"},
                       {3, "LOADCOM 200"},
                       {4, "LOADSEQ = 0.0, 4.0"}},
                      {},
                      [](const auto&, const std::string&, SolutionContext& x) {
                          EXPECT_EQ(x.seqi(1, 1), 1.5);
                          EXPECT_EQ(x.seqi(1, 2), 2.5);
                          EXPECT_EQ(x.seqi(2, 1), 0.0);
                          EXPECT_EQ(x.seqi(2, 2), 4.0);
                      }},
        // A LOADCOM may weight one thermal loadcase, by 1.0.
        StructureCase{"ThermalLoadcasesInLoadcoms",
                      {{2, "LOADCASE 1"},
                       {13, "TEMP = 1"},
                       {2, "LOADCASE 2"},
                       {13, "TEMP = 2"},
                       {2, "LOADCASE 3"},
                       {11, "LOAD = 3"},
                       {3, "LOADCOM 10"},
                       {4, "LOADSEQ = 1.0, 1.0, 1.0"},
                       {3, "LOADCOM 20"},
                       {4, "LOADSEQ = 1.0, 0.5, 1.0"},
                       {3, "LOADCOM 30"},
                       {4, "LOADSEQ = 0.0, 2.0, 1.0"}},
                      {120030, 120030, -128003, -128003},
                      [](const auto&, const std::string& text, SolutionContext& x) {
                          EXPECT_EQ(x.iwarn, 2);
                          EXPECT_TRUE(contains(text, "REFERENCED BY ONE LOADCOM ENTRY.  LOADCOM #       10."));
                          EXPECT_TRUE(contains(text, "REFERENCED BY ONE LOADCOM ENTRY.  LOADCOM #       20."));
                          EXPECT_TRUE(contains(text, "IN LOADCOM #       20."));
                          EXPECT_TRUE(contains(text, "IN LOADCOM #       30."));
                      }},
        // A matrix name may serve one K2GG, K2PP, M2GG or P2G only.
        StructureCase{"DmigNameUsedTwice",
                      {{77, "K2GG = KAAX"}, {77, "K2GG = KBB"}, {78, "K2PP = kaax"}, {77, "K2GG = KAAX"}},
                      {129503, 129503},
                      [](const auto&, const std::string& text, SolutionContext& x) {
                          EXPECT_EQ(x.ndmig, 4);
                          EXPECT_TRUE(contains(text, "DMIG NAME : KAAX"));
                          EXPECT_FALSE(contains(text, "DMIG NAME : KBB"));
                          // Sorted by name: KAAX rows first.
                          EXPECT_EQ(x.idmig(1, 1), 'K');
                          EXPECT_EQ(x.idmig(3, 4), 'B');
                      }},
        StructureCase{"LoadseqWithoutCoefficients",
                      {{2, "LOADCASE 1"}, {3, "LOADCOM 5"}, {4, "LOADSEQ ="}},
                      {120003},
                      [](const auto&, const std::string&, SolutionContext& x) { EXPECT_EQ(x.seqi(1, 1), 0.0); }},
        StructureCase{"LoadTwiceInALoadcase",
                      {{2, "LOADCASE 7"}, {11, "LOAD = 1"}, {11, "LOAD = 2"}},
                      {128005},
                      [](const auto&, const std::string&, SolutionContext& x) { EXPECT_EQ(x.isub(3, 1), 2); }},
        StructureCase{"LoadTwiceAboveTheFirstLoadcase",
                      {{11, "LOAD = 1"}, {11, "LOAD = 2"}, {2, "LOADCASE 1"}, {11, "LOAD = 3"}},
                      {129109},
                      [](const auto&, const std::string&, SolutionContext&) {}},
        StructureCase{"SpcInsideLoadcom",
                      {{2, "LOADCASE 1"}, {3, "LOADCOM 5"}, {14, "SPC = 3"}},
                      {120038},
                      [](const auto&, const std::string&, SolutionContext&) {}},
        // Every label is kept, also past the 20 printed ones; "L=" alone is
        // a blank label.
        StructureCase{"LabelsOfEveryLoadcase",
                      [] {
                          std::vector<Line> l;
                          for (int k = 1; k <= 21; ++k) l.push_back({2, "LOADCASE " + std::to_string(k)});
                          l.push_back({5, "LABEL = LAST ONE"});
                          l.push_back({3, "LOADCOM 100"});
                          l.push_back({5, "LABEL = COMBINED"});
                          return l;
                      }(),
                      {},
                      [](const auto&, const std::string&, SolutionContext& x) {
                          ASSERT_GE(x.slabel.size(), 21u);
                          EXPECT_EQ(x.slabel[20].substr(0, 9), "LAST ONE ");
                          EXPECT_EQ(x.slabel[20].size(), static_cast<std::size_t>(kLabelLength));
                          EXPECT_EQ(x.slabel[0], std::string(kLabelLength, ' '));
                          EXPECT_EQ(x.clabel[0].substr(0, 9), "COMBINED ");
                      }},
        StructureCase{"LabelLEqualsIsBlank",
                      {{5, "LABEL = L="}},
                      {},
                      [](const auto&, const std::string&, SolutionContext& x) {
                          EXPECT_EQ(x.slabel[0], std::string(kLabelLength, ' '));
                      }}),
    [](const ::testing::TestParamInfo<StructureCase>& info) { return std::string(info.param.name); });

// SET lists --------------------------------------------------------------------

struct SetCase {
    const char* name;
    std::vector<Line> lines;
    std::vector<int> ids;                   // IDSET(2, k)
    std::vector<std::vector<int>> members;  // members of SET k in JSET
};

class SetLists : public SolutionReaderTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetLists, StoresMembersInStatementOrder) {
    const SetCase& c = GetParam();
    read(c.lines);
    ASSERT_EQ(ctx.inset, static_cast<int>(c.ids.size()));
    int position = 1;
    int total = 0;
    for (int k = 1; k <= ctx.inset; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ctx.idset(1, k), k);
        EXPECT_EQ(ctx.idset(2, k), c.ids[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(ctx.iset(1, k), position);
        EXPECT_EQ(set_members(k), c.members[static_cast<std::size_t>(k - 1)]);
        position += ctx.iset(2, k);
        total += ctx.iset(2, k);
    }
    EXPECT_EQ(ctx.incomp, total);
}

INSTANTIATE_TEST_SUITE_P(
    SolutionReader, SetLists,
    ::testing::Values(
        SetCase{"ThruWithExcept", {{1, "SET 3 = 1 THRU 5 EXCEPT 2 4, 8"}}, {3}, {{1, 3, 5, 8}}},
        SetCase{"DescendingRangeAddsNothing", {{1, "SET 4 = 5 THRU 2"}}, {4}, {{5}}},
        SetCase{"AllHasNoMember", {{1, "SET 5 = ALL"}}, {5}, {{}}},
        SetCase{"RepeatsKeptUnsorted", {{1, "SET 6 = 10, 20, 10, 7"}}, {6}, {{10, 20, 10, 7}}},
        // An EXCEPT value that is no member removes nothing.
        SetCase{"ExceptOutsideTheRange", {{1, "SET 1 = 1 THRU 5 EXCEPT 9"}}, {1}, {{1, 2, 3, 4, 5}}},
        SetCase{"ExceptTwiceTheSameValue", {{1, "SET 2 = 1 THRU 4 EXCEPT 2 2"}}, {2}, {{1, 3, 4}}},
        // The first value at or above the range's end ends the EXCEPT list
        // and is a member again, even when it is one already.
        SetCase{"ExceptListEndsAtTheRangeEnd",
                {{1, "SET 2 = 1 THRU 6 EXCEPT 3 5 6 12"}},
                {2},
                {{1, 2, 4, 6, 6, 12}}},
        SetCase{"ContinuationLine",
                {{1, "SET 7 = 1, 2,"}, {0, "3 THRU 5, 9"}},
                {7},
                {{1, 2, 3, 4, 5, 9}}},
        SetCase{"ContinuationKeepsTheRangeEnd",
                {{1, "SET 8 = 1 THRU 10"}, {0, "3, EXCEPT 4 5 20"}},
                {8},
                {{1, 2, 3, 6, 7, 8, 9, 10, 3, 20}}},
        SetCase{"SeveralSets",
                {{1, "SET 1 = 4 5"}, {2, "LOADCASE 1"}, {1, "SET 2 = ALL"}, {1, "SET 9 = 3 THRU 6"}},
                {1, 2, 9},
                {{4, 5}, {}, {3, 4, 5, 6}}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(SolutionReaderTest, AllAmongOtherMembersEndsTheStatement) {
    // The prescan refuses ALL beside other members and counts one member
    // for SET 1; the reader must not store more than that.
    read({{1, "SET 1 = 1 ALL 2 3"}, {1, "SET 2 = 7"}}, 0, 0, 2);
    EXPECT_EQ(ctx.iset(2, 1), 0);
    EXPECT_EQ(ctx.iset(1, 2), 2);
    EXPECT_EQ(set_members(2), std::vector<int>{7});
}

TEST_F(SolutionReaderTest, SetMembersBeyondTheirListStopTheRun) {
    // The prescan sized the member lists for fewer members than are stored.
    EXPECT_THROW(read({{1, "SET 1 = 1 THRU 50"}}, 0, 0, 10), FatalStop);
}

// Statement branches on a prepared loadcase ------------------------------------

class SolutionBranchTest : public SolutionReaderTest {
protected:
    // Reads an empty section, then hands one statement to a branch.
    void statement(int entry, std::string text) {
        ctx.string = text;
        ctx.str2 = text;
        ctx.fields.clear();
        kv12is(ctx.string, 256, ctx.fields, 8, ctx.nfield, 20, ctx.ierr, entry + 100);
        ctx.icode = entry;
        kv12rc_loadcase(ctx, entry);
        ctx.lcard = entry;
    }
};

struct GuardCase {
    const char* name;
    int LoadcaseKinds::*flag;
    int entry;
    const char* text;
    int code;
    int column;  // ISUB column that the statement writes when not refused
    bool stored;
};

class StaticLoadGuards : public SolutionBranchTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(StaticLoadGuards, RefuseIncompatibleLoadcases) {
    const GuardCase& c = GetParam();
    read({{2, "LOADCASE 44"}});
    ASSERT_EQ(ctx.ierr, 0);
    ctx.kinds.*(c.flag) = 1;
    statement(c.entry, c.text);
    EXPECT_EQ(codes(), std::vector<int>{c.code});
    EXPECT_EQ(ctx.isub(c.column, 1), c.stored ? 8 : 0);
    // The loadcase identifier is the second integer argument.
    EXPECT_TRUE(printed_contains("44"));
}

INSTANTIATE_TEST_SUITE_P(
    SolutionReader, StaticLoadGuards,
    ::testing::Values(GuardCase{"LoadAfterFrequency", &LoadcaseKinds::iffreq, 11, "LOAD = 8", 129074, 3, false},
                      GuardCase{"LoadAfterMethod", &LoadcaseKinds::ifmeth, 11, "LOAD = 8", 129074, 3, false},
                      // GRAV and TEMP are stored all the same.
                      GuardCase{"GravAfterModes", &LoadcaseKinds::ifmode, 12, "GRAV = 8", 129074, 5, true},
                      GuardCase{"TempAfterEsload", &LoadcaseKinds::ifesl, 13, "TEMP = 8", 129074, 4, true},
                      GuardCase{"SpcAfterModes", &LoadcaseKinds::ifmode, 14, "SPC = 8", 129091, 1, false},
                      GuardCase{"MpcAfterStatload", &LoadcaseKinds::ifstat, 15, "MPC = 8", 129312, 2, false}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(SolutionBranchTest, StaticLoadClearsTheDynamicColumns) {
    read({{2, "LOADCASE 1"}});
    for (int c : {6, 13, 16, 38, 53, 57, 66, 67, 100}) ctx.isub(c, 1) = 5;
    statement(13, "TEMP = 3");
    EXPECT_EQ(ctx.isub(4, 1), 3);
    for (int c : {6, 13, 16, 38, 53, 57, 66, 67}) EXPECT_EQ(ctx.isub(c, 1), 0) << c;
    EXPECT_EQ(ctx.isub(100, 1), 5);
    EXPECT_EQ(ctx.kinds.iftemp, 1);

    // GRAV leaves the random and cross-spectral columns; a REDUCE run keeps
    // the ASET column.
    for (int c : {38, 57, 66, 67}) ctx.isub(c, 1) = 5;
    ctx.ianals = 4;
    statement(12, "GRAV = 2");
    for (int c : {38, 57, 66, 67}) EXPECT_EQ(ctx.isub(c, 1), 5) << c;
}

TEST_F(SolutionBranchTest, LoadseqRefusesWeightsOfDynamicLoadcases) {
    struct Case {
        int column;  // METHOD, HEAT or DLOAD column of loadcase 2
        const char* text;
        int errors;
        double second;  // SEQI$(1, 2) afterwards
    };
    for (const Case& c : {Case{6, "LOADSEQ = 1.0, 2.0", 1, 2.0}, Case{16, "LOADSEQ = 1.0, 2.0", 1, 2.0},
                          Case{18, "LOADSEQ = 1.0, 2.0", 1, 2.0}, Case{18, "LOADSEQ = 1.0, 0.0", 0, 0.0},
                          Case{18, "LOADSEQ = 2.5", 1, 2.5}, Case{18, "LOADSEQ 0.0 3.0", 1, 3.0}}) {
        reset_run_state();
        printed_.emplace(kvc11i(4));
        ctx = SolutionContext{};
        read({{2, "LOADCASE 1"}, {2, "LOADCASE 2"}, {3, "LOADCOM 9"}});
        ctx.isub(c.column, 2) = 5;
        statement(4, c.text);
        EXPECT_EQ(codes(), std::vector<int>(static_cast<std::size_t>(c.errors), 120016)) << c.text;
        // The coefficient is stored all the same.
        EXPECT_EQ(ctx.seqi(1, 2), c.second) << c.text;
    }
}

TEST_F(SolutionReaderTest, DmigRowsAreDumpedAtLevelNine) {
    ctx.diag12 = 9;
    read({{77, "K2GG = KB"}, {77, "K2GG = KA"}});
    const Lines out = printed();
    const auto before = std::find(out.begin(), out.end(), " ------------ BEFORE REORDER----------- ");
    const auto after = std::find(out.begin(), out.end(), " ------------ AFTER REORDER----------- ");
    ASSERT_NE(before, out.end());
    ASSERT_NE(after, out.end());
    EXPECT_LT(before, after);
    EXPECT_NE(before[1].find(" INDMIG = "), std::string::npos);
    EXPECT_NE(before[2].find("KB"), std::string::npos);
    EXPECT_NE(after[1].find("KA"), std::string::npos);
    EXPECT_TRUE(codes().empty());
}

TEST_F(SolutionBranchTest, DispInAHeatLoadcaseIsIgnored) {
    read({{2, "LOADCASE 3"}});
    ctx.kinds.ifheat = 1;
    statement(16, "DISP = ALL");
    EXPECT_EQ(codes(), std::vector<int>{-129075});
    EXPECT_EQ(ctx.iwarn, 1);
    EXPECT_EQ(ctx.isub(7, 1), 0);
}

TEST_F(SolutionReaderTest, DispStoresPrintAndFirstValueColumns) {
    read({{16, "DISP = 5"}, {2, "LOADCASE 1"}, {2, "LOADCASE 2"}, {16, "DISP(PRINT,SORT2) = 6"}});
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(column(7), (std::vector<int>{5, 6}));
    EXPECT_EQ(column(87), (std::vector<int>{5, 6}));
    // Without a POST statement nothing goes to the post column of "= 5".
    EXPECT_EQ(ctx.isub(26, 1), 0);
    // SORT2 and the random print pair of the loadcase with options.
    EXPECT_EQ(column(77), (std::vector<int>{0, 2}));
    EXPECT_EQ(ctx.isub(60, 2), 6);
    EXPECT_EQ(ctx.isub(61, 2), 6);
}

TEST_F(SolutionReaderTest, DispOptionsInALoadcomLeaveTheLoadcaseRowAlone) {
    // The loadcase row in force inside a LOADCOM is the previous loadcase's.
    read({{2, "LOADCASE 1"}, {3, "LOADCOM 9"}, {16, "DISP(PRINT,SORT2,PSDF) = 6"}});
    EXPECT_EQ(ctx.isub(77, 1), 0);
    EXPECT_EQ(ctx.isub2(4, 1), 0);
}

TEST_F(SolutionReaderTest, AprintWords) {
    struct Case {
        const char* text;
        int iters;
    };
    for (const Case& c : {Case{"APRINT = FLAST", -4}, Case{"APRINT = 5", 5}, Case{"APRINT = NONE", 0},
                          Case{"APRINT = ALL", -1}, Case{"APRINT = FIRST", -2}, Case{"APRINT = LAST", -3},
                          Case{"APRINT = XYZ", -1}}) {
        reset_run_state();
        printed_.emplace(kvc11i(4));
        ctx = SolutionContext{};
        read({{10, c.text}});
        EXPECT_EQ(ctx.iters, c.iters) << c.text;
    }
}

// The duplicate and compatibility check -----------------------------------------

TEST_F(SolutionReaderTest, DuplicateCheck) {
    struct Case {
        const char* name;
        std::vector<int> set;  // slots already flagged
        int slot;
        int id;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {"First", {}, 3, 7, {}},
        {"TwiceInLoadcase", {3}, 3, 7, {128005}},
        {"TwiceAboveFirst", {3}, 3, 0, {129109}},
        {"MethodAfterLoad", {3}, 6, 7, {120048}},
        {"LoadAfterMethod", {6}, 3, 7, {120048}},
        {"CentrifugalAfterMethod", {6}, 14, 7, {120048}},
        {"TempAfterMethodTwice", {6, 4}, 4, 7, {128005, 120048}},
        {"SpcAfterMethod", {6}, 1, 7, {}},
    };
    for (const Case& c : cases) {
        reset_run_state();
        printed_.emplace(kvc11i(4));
        std::vector<std::int32_t> flags(kLidprm, 0);
        for (int s : c.set) flags[static_cast<std::size_t>(s - 1)] = 1;
        int ierr = 0;
        kv1291(flags, c.slot, c.id, ierr);
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(ierr, static_cast<int>(c.codes.size())) << c.name;
        EXPECT_EQ(flags[static_cast<std::size_t>(c.slot - 1)], 1) << c.name;
    }
}

TEST_F(SolutionReaderTest, StatementMessageNamesTheStatement) {
    std::array<int, 10> iarg{};
    std::array<double, 10> rarg{};
    int ierr = 0;
    kv1296("KV12RC", 0, ierr, 11, iarg, rarg);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(codes().empty());
    kv1296("KV12RC", 120003, ierr, 11, iarg, rarg);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(iarg[0], 111);
    EXPECT_EQ(codes(), std::vector<int>{120003});
}

// Frame ------------------------------------------------------------------------

TEST_F(SolutionReaderTest, CommentLinesHaveNoEntry) {
    read({{kComment, "$ a comment"}, {11, "LOAD = 3"}, {kComment, ""}, {kComment, "   $ indented"},
          {14, "SPC = 4"}});
    EXPECT_EQ(ctx.nskip, 3);
    EXPECT_EQ(ctx.ic, ctx.ncard);
    EXPECT_EQ(ctx.icode, kEntryBeginBulk);
    EXPECT_EQ(ctx.isub(3, 1), 3);
    EXPECT_EQ(ctx.isub(1, 1), 4);
}

TEST_F(SolutionReaderTest, RunWordsGetTheirDefaults) {
    ctx.iters = 9;
    ctx.summary = 0;
    ctx.nspcab = 4;
    read({});
    EXPECT_EQ(ctx.iters, -1);
    EXPECT_EQ(ctx.dprint, -1);
    EXPECT_EQ(ctx.imprnt, -1);
    EXPECT_EQ(ctx.summary, 1);
    EXPECT_EQ(ctx.dresp2, 1);
    EXPECT_EQ(ctx.graph, 1);
    EXPECT_EQ(ctx.nspcab, 0);
    EXPECT_EQ(ctx.isurf[1], 1);
    EXPECT_EQ(ctx.isurf[2], 35);
    for (int k = 3; k <= 11; ++k) EXPECT_EQ(ctx.isurf[k], 0);
}

TEST_F(SolutionReaderTest, EchoFollowsTheModeAndTheSwitch) {
    struct Case {
        int iecho;
        int echosw;
        bool echoed;
        int bulk_switch;
    };
    for (const Case& c : {Case{1, 0, false, -1}, Case{1, 1, true, -1}, Case{2, 0, true, 1},
                          Case{3, -1, false, 1}, Case{5, 0, true, 0}}) {
        reset_run_state();
        printed_.emplace(kvc11i(4));
        ctx = SolutionContext{};
        read({{11, "LOAD = 1234567"}}, c.iecho, c.echosw);
        EXPECT_EQ(printed_contains("LOAD = 1234567"), c.echoed) << c.iecho << " " << c.echosw;
        EXPECT_EQ(ctx.echosw, c.bulk_switch) << c.iecho << " " << c.echosw;
    }
}

TEST_F(SolutionReaderTest, EchoListRaisesTheEchoMode) {
    read({{9, "ECHO = SORT(GRID, CBAR)"}}, 1);
    EXPECT_EQ(ctx.iecho, 4);
    EXPECT_EQ(ctx.echosw, -1);
    EXPECT_EQ(ctx.idecho[1], 1);
    EXPECT_EQ(ctx.idecho[3], 1);
    EXPECT_EQ(ctx.idecho[2], 0);
}

TEST_F(SolutionReaderTest, ErrorIsFollowedByItsPositionNote) {
    // Not echoed: the note reprints the line under the column ruler. The
    // second LOAD is line 5 of the deck (ID, SOL, CEND, LOAD, LOAD).
    read({{11, "LOAD = 1"}, {11, "LOAD = 2"}});
    EXPECT_EQ(codes(), std::vector<int>{129109});
    const Lines out = printed();
    const auto at = std::find(out.begin(), out.end(),
                              " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RC.  SEE LINE        5.");
    ASSERT_NE(at, out.end());
    ASSERT_GE(out.end() - at, 5);
    EXPECT_EQ(at[1], " DATA LINE IS:");
    EXPECT_EQ(at[3], " 1------12------23------34------45------56------67------78------89------9X------X");
    EXPECT_EQ(at[4], " LOAD = 2");
}

TEST_F(SolutionReaderTest, EchoedErrorLineGetsTheShortNote) {
    read({{11, "LOAD = 1"}, {11, "LOAD = 2"}}, 2);
    EXPECT_TRUE(printed_contains(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RC. SEE LINE        5."));
    EXPECT_FALSE(printed_contains(" DATA LINE IS:"));
}

TEST_F(SolutionReaderTest, UnknownEntryStopsTheRun) {
    EXPECT_THROW(read({{150, "LOAD = 1"}}), FatalStop);
}

TEST_F(SolutionReaderTest, EndOfFileBeforeTheLastEntry) {
    dm_init(100000);
    write_text_file("deck.dat", "CEND\nLOAD = 1\n");
    unit_attach(kDeckUnit, std::fopen("deck.dat", "r"), true, "deck.dat");
    kv02is("ICARD$", 3, -1);
    kv02is("IDSUB", 2, -1);
    kv02is("ISUB", kLisub, -1);
    kv02is("ISUB2", kLisub2, -1);
    kv02is("IGFLAG", kLidprm, -1);
    ctx.bind_arrays();
    ctx.icard[1] = 11;
    ctx.icard[2] = 11;
    ctx.icard[3] = kEntryBeginBulk;
    ctx.ncard = 3;
    ctx.icode = 11;
    ctx.unit_in = kDeckUnit;
    ctx.unit_out = kvc11i(4);
    ctx.iecho = 2;
    kv12rc(ctx);
    EXPECT_EQ(codes(), std::vector<int>{120000});
    EXPECT_EQ(ctx.ierr, 1);
    // No end processing: the echo switch stays as it came in.
    EXPECT_EQ(ctx.echosw, 0);
}

TEST_F(SolutionReaderTest, IncludeMarkersNameTheFileOfLaterErrors) {
    read({{kEntryInclude, "INCLUDE 'sub/more.dat'"},
          {11, "LOAD = 1"},
          {11, "LOAD = 2"},
          {kEntryIncludeEnd, "INCLUDF, 12"},
          {14, "SPC = 1"},
          {14, "SPC = 1"}});
    EXPECT_EQ(codes(), (std::vector<int>{129109, 129109}));
    EXPECT_TRUE(printed_contains("     CHECK THE FOLLOWING INCLUDE FILE:\n     sub/more.dat\n"));
    EXPECT_EQ(ctx.lineno, 15);
}

TEST_F(SolutionReaderTest, IncludeMarkerWithoutNameStopsTheRun) {
    EXPECT_THROW(read({{kEntryInclude, "INCLUDE"}}), FatalStop);
    EXPECT_TRUE(printed_contains("31101"));
}

}  // namespace
}  // namespace kelvora
