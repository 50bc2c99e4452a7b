// Problem summaries: golden texts of a small static model at 132 and 80
// columns, the choice of layout and page, every analysis count line, the
// optimization, topology and load case blocks and their gates.
#include "print/problem_summary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "test_support.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The objective tables as the input phase creates them (zero-filled).
struct Objective {
    std::array<std::int32_t, 5> iobj{};
    std::array<std::int32_t, 8> icobj{};
    std::array<std::int32_t, 5> itobj{};
    std::array<std::int32_t, 8> itcobj{};

    static void put_label(std::array<std::int32_t, 8>& words, std::string_view label) {
        for (std::size_t k = 0; k < 8; ++k) words[k] = k < label.size() ? static_cast<unsigned char>(label[k]) : ' ';
    }
};

class ProblemSummaryTest : public RunTest {
protected:
    // The counts the input phase leaves for the small static model: 4 GRID,
    // one CQUAD4 on a PSHELL, one MAT1, one SPC1, one FORCE, one static
    // loadcase selecting SPC and LOAD.
    static void small_static_model() {
        kvc12a(2) = 4;    // points
        kvc12a(154) = 4;  // GRID entries
        kvc12a(12) = 1;   // CQUAD4
        kvc12a(9) = 1;    // non-rigid elements
        kvc12a(28) = 1;   // property rows
        kvc12a(165) = 1;  // property entries
        kvc12a(32) = 1;   // MAT1
        kvc12a(31) = 1;   // materials
        kvc12a(42) = 1;   // FORCE
        kvc12a(58) = 1;   // SPC1
        kvc12a(65) = 1;   // loadcases
        kvc12a(66) = 1;   // static
        kvc12a(69) = 1;   // static plus combinations
        kvc12a(70) = 1;   // loadcases plus combinations
    }

    void summary(int design_kind, int unit, std::span<const std::int32_t> tpc16t = {}) {
        kv15sm(obj_.iobj, obj_.icobj, obj_.itobj, obj_.itcobj, problem_summary_counts(tpc16t), design_kind, unit);
    }

    // The lines of the block that starts with the line holding title (its
    // three leading empty lines excluded) up to, not including, the next
    // block's leading empty lines.
    static Lines block(const Lines& all, std::string_view title) {
        Lines out;
        std::size_t k = 0;
        while (k < all.size() && all[k].find(title) == std::string::npos) ++k;
        for (; k < all.size(); ++k) {
            if (k + 1 < all.size() && all[k].empty() && all[k + 1].empty()) break;
            out.push_back(all[k]);
        }
        return out;
    }

    Objective obj_;
};

TEST_F(ProblemSummaryTest, SmallStaticModelAt132Columns) {
    small_static_model();
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines expected = {
        "",
        sp(55) + "ANALYSIS PROBLEM SUMMARY",
        "",
        sp(45) + "NUMBER OF GRID POINTS:" + sp(15) + "       4",
        sp(45) + "NUMBER OF CQUAD4->PSHELL ELEMENTS:" + sp(3) + "       1",
        sp(45) + "TOTAL NUMBER OF NON RIGID ELEMENTS:" + sp(2) + "       1",
        sp(45) + "NUMBER OF ELEMENT PROPERTIES:" + sp(8) + "       1",
        sp(45) + "NUMBER OF MATERIALS:" + sp(17) + "       1",
        "",
        "",
        "",
        sp(57) + "LOAD CASES SUMMARY",
        "",
        sp(44) + "NUMBER OF STATIC LOAD CASES:" + sp(12) + "       1",
        sp(44) + "TOTAL NUMBER OF LOAD CASES:" + sp(13) + "       1",
        "",
    };
    EXPECT_EQ(printed.lines(), expected);
    EXPECT_EQ(kvc12p(3), 1) << "a new page is started on the printed output";
    // Count lines end at indent + label width + 8.
    EXPECT_EQ(expected[3].size(), 45u + 37u + 8u);
    EXPECT_EQ(expected[13].size(), 44u + 40u + 8u);
}

TEST_F(ProblemSummaryTest, SmallStaticModelAt80Columns) {
    small_static_model();
    kvc12p(1) = 80;
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines expected = {
        "",
        sp(29) + "ANALYSIS PROBLEM SUMMARY",
        "",
        sp(19) + "NUMBER OF GRID POINTS:" + sp(15) + "       4",
        sp(19) + "NUMBER OF CQUAD4->PSHELL ELEMENTS:" + sp(3) + "       1",
        sp(19) + "TOTAL NUMBER OF NON RIGID ELEMENTS:" + sp(2) + "       1",
        sp(19) + "NUMBER OF ELEMENT PROPERTIES:" + sp(8) + "       1",
        sp(19) + "NUMBER OF MATERIALS:" + sp(17) + "       1",
        "",
        "",
        "",
        sp(31) + "LOAD CASES SUMMARY",
        "",
        sp(18) + "NUMBER OF STATIC LOAD CASES:" + sp(12) + "       1",
        sp(18) + "TOTAL NUMBER OF LOAD CASES:" + sp(13) + "       1",
        "",
    };
    EXPECT_EQ(printed.lines(), expected);
    EXPECT_EQ(kvc12p(3), 1);
    for (const std::string& line : expected) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(ProblemSummaryTest, TerminalGetsTheNarrowLayoutAndNoPage) {
    small_static_model();
    UnitCapture printed(kvc11i(4));
    UnitCapture terminal(kvc11i(1));
    ASSERT_EQ(kvc12p(1), 132);
    summary(0, kvc11i(1));
    EXPECT_TRUE(printed.lines().empty());
    EXPECT_EQ(kvc12p(3), 0) << "no page for the terminal";
    const Lines lines = terminal.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], sp(29) + "ANALYSIS PROBLEM SUMMARY");
    EXPECT_EQ(lines[3], sp(19) + "NUMBER OF GRID POINTS:" + sp(15) + "       4");
}

// Only a page width of exactly 80 narrows the printed output.
TEST_F(ProblemSummaryTest, LayoutByPageWidth) {
    struct Case {
        int width;
        int heading_indent;
    };
    for (const Case c : {Case{80, 29}, Case{100, 55}, Case{132, 55}, Case{79, 55}}) {
        RunTest::SetUp();
        small_static_model();
        kvc12p(1) = c.width;
        UnitCapture printed(kvc11i(4));
        summary(0, kvc11i(4));
        const Lines lines = printed.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], sp(c.heading_indent) + "ANALYSIS PROBLEM SUMMARY") << "width " << c.width;
    }
}

// Every analysis line with its label and its COMMON word, in printing order:
// each word is given a distinct count, and the lines must come in the order
// of the table with the count of their own word.
TEST_F(ProblemSummaryTest, EveryAnalysisCountLineInOrder) {
    enum Block { A, D14, T17 };
    struct Row {
        const char* label;
        Block block;
        int word;
    };
    const std::vector<Row> rows = {
        {"NUMBER OF GRID POINTS:", A, 154},
        {"NUMBER OF SPOINTS:", A, 153},
        {"NUMBER OF LOCAL COORDINATE SYSTEMS:", A, 1},
        {"NUMBER OF CROD ELEMENTS:", A, 10},
        {"NUMBER OF CBAR ELEMENTS:", A, 11},
        {"NUMBER OF CBEAM ELEMENTS:", A, 216},
        {"NUMBER OF CQUAD4->PSHELL ELEMENTS:", A, 12},
        {"NUMBER OF CQUAD4->PCOMP ELEMENTS:", A, 169},
        {"NUMBER OF CTRIA3->PSHELL ELEMENTS:", A, 13},
        {"NUMBER OF CTRIA3->PCOMP ELEMENTS:", A, 170},
        {"NUMBER OF CSHEAR ELEMENTS:", A, 112},
        {"NUMBER OF CHEXA ELEMENTS:", A, 16},
        {"NUMBER OF CPENTA ELEMENTS:", A, 17},
        {"NUMBER OF CTETRA ELEMENTS:", A, 21},
        {"NUMBER OF CHEXA/CHEX20 ELEMENTS:", A, 18},
        {"NUMBER OF CELAS1/2 ELEMENTS:", A, 19},
        {"NUMBER OF CONM2 ELEMENTS:", A, 20},
        {"NUMBER OF CONM3 ELEMENTS:", A, 22},
        {"NUMBER OF CHBDY ELEMENTS:", A, 86},
        {"NUMBER OF CDAMP1/2 ELEMENTS:", A, 114},
        {"NUMBER OF CMASS1/2 ELEMENTS:", A, 115},
        {"NUMBER OF CVISC ELEMENTS:", A, 116},
        {"NUMBER OF TET10 ELEMENTS:", A, 162},
        {"NUMBER OF TRIAX6 ELEMENTS:", A, 171},
        {"NUMBER OF GENEL ELEMENTS:", A, 189},
        {"NUMBER OF K2UU ELEMENTS:", A, 198},
        {"NUMBER OF M2UU ELEMENTS:", A, 203},
        {"NUMBER OF CVECTOR ELEMENTS:", A, 211},
        {"NUMBER OF CBUSH ELEMENTS:", A, 266},
        {"NUMBER OF CGAP ELEMENTS:", A, 327},
        {"TOTAL NUMBER OF NON RIGID ELEMENTS:", A, 9},
        {"NUMBER OF RIGID BAR ELEMENTS:", A, 24},
        {"NUMBER OF RIGID ROD ELEMENTS:", A, 25},
        {"NUMBER OF RBE1 ELEMENTS:", A, 213},
        {"NUMBER OF RBE2 ELEMENTS:", A, 26},
        {"NUMBER OF RBE3 ELEMENTS:", A, 185},
        {"NUMBER OF RSPLINE ELEMENTS:", A, 183},
        {"NUMBER OF ELEMENT PROPERTIES:", A, 165},
        {"NUMBER OF MATERIALS:", A, 31},
        {"NUMBER OF DEGREES OF FREEDOM:", D14, 4},
        {"NUMBER OF THERMAL DEGREES OF FREEDOM:", T17, 4},
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int value = 100 + static_cast<int>(k);
        switch (rows[k].block) {
            case A: kvc12a(rows[k].word) = value; break;
            case D14: kvc14a(rows[k].word) = value; break;
            case T17: kvc17a(rows[k].word) = value; break;
        }
    }
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines lines = printed.lines();
    ASSERT_GE(lines.size(), 3 + rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::string label = rows[k].label;
        ASSERT_LE(label.size(), 37u);
        label.resize(37, ' ');
        EXPECT_EQ(lines[3 + k], sp(45) + label + "     " + std::to_string(100 + k)) << rows[k].label;
    }
    // The load cases block follows directly.
    EXPECT_EQ(lines[3 + rows.size()], "");
    EXPECT_EQ(lines[6 + rows.size()], sp(57) + "LOAD CASES SUMMARY");
}

// Words the summary does not print (CQUAD8, CTRIA6, MAT1 and point counts,
// the FORCE and SPC1 counts) never give a line.
TEST_F(ProblemSummaryTest, WordsOutsideTheTablesPrintNothing) {
    for (int w : {2, 14, 15, 28, 32, 42, 58, 65, 69}) kvc12a(w) = 3;
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines expected = {"", sp(55) + "ANALYSIS PROBLEM SUMMARY", "", "", "", "", sp(57) + "LOAD CASES SUMMARY", "", ""};
    EXPECT_EQ(printed.lines(), expected);
}

TEST_F(ProblemSummaryTest, CountTooWideForEightColumns) {
    kvc12a(154) = 123456789;
    kvc12a(31) = 99999999;
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines lines = printed.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], sp(45) + "NUMBER OF GRID POINTS:" + sp(15) + "********");
    EXPECT_EQ(lines[4], sp(45) + "NUMBER OF MATERIALS:" + sp(17) + "99999999");
}

// A sizing design at 132 columns: objective with its label, every count.
TEST_F(ProblemSummaryTest, OptimizationSummaryAt132Columns) {
    small_static_model();
    kvc12d(1) = 12;   // all design variables
    kvc12d(2) = 10;   // independent
    kvc12d(3) = 2;    // dependent
    kvc16d(27) = 3;   // discrete
    kvc16d(1) = 4;    // shape
    kvc16d(6) = 5;    // direct responses
    kvc16d(7) = 6;    // synthetic responses
    kvc16d(4) = 7;    // potential constraints
    obj_.iobj[4] = 0;
    Objective::put_label(obj_.icobj, "WEIGHT");
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines expected = {
        sp(53) + "OPTIMIZATION PROBLEM SUMMARY",
        "",
        sp(44) + "OBJECTIVE FUNCTION:       MINIMIZE" + sp(5) + "WEIGHT  ",
        sp(44) + "NUMBER OF INDEPENDENT DESIGN VARIABLES:" + "      10",
        sp(44) + "NUMBER OF DESCRETE    DESIGN VARIABLES:" + "       3",
        sp(44) + "NUMBER OF DEPENDENT   DESIGN VARIABLES:" + "       2",
        sp(44) + "TOTAL NUMBER OF DESIGN VARIABLES:" + sp(6) + "      12",
        sp(44) + "NUMBER OF SHAPE DESIGN VARIABLES:" + sp(6) + "       4",
        sp(44) + "NUMBER OF DIRECT RESPONSES:" + sp(12) + "       5",
        sp(44) + "NUMBER OF SYNTHETIC RESPONSES:" + sp(9) + "       6",
        sp(44) + "NUMBER OF POTENTIAL CONSTRAINTS:" + sp(7) + "       7",
    };
    const Lines lines = printed.lines();
    EXPECT_EQ(block(lines, "OPTIMIZATION PROBLEM SUMMARY"), expected);
    // Three empty lines before the block; the analysis block before them.
    const auto at = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(at, lines.end());
    const auto pos = static_cast<std::size_t>(at - lines.begin());
    ASSERT_GE(pos, 4u);
    EXPECT_EQ(lines[pos - 4], sp(45) + "NUMBER OF MATERIALS:" + sp(17) + "       1");
    EXPECT_EQ(lines[pos - 3] + lines[pos - 2] + lines[pos - 1], "");
    EXPECT_TRUE(printed.contains(sp(57) + "LOAD CASES SUMMARY"));
}

TEST_F(ProblemSummaryTest, OptimizationSummaryAt80ColumnsSpellsDiscrete) {
    kvc12p(1) = 80;
    kvc12d(2) = 2;
    kvc16d(27) = 1;
    obj_.iobj[4] = 1;
    Objective::put_label(obj_.icobj, "STIFF123");
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines expected = {
        sp(27) + "OPTIMIZATION PROBLEM SUMMARY",
        "",
        sp(18) + "OBJECTIVE FUNCTION:       MAXIMIZE" + sp(5) + "STIFF123",
        sp(18) + "NUMBER OF INDEPENDENT DESIGN VARIABLES:" + "       2",
        sp(18) + "NUMBER OF DISCRETE    DESIGN VARIABLES:" + "       1",
    };
    EXPECT_EQ(block(printed.lines(), "OPTIMIZATION PROBLEM SUMMARY"), expected);
}

TEST_F(ProblemSummaryTest, ObjectiveLineByKind) {
    struct Case {
        int matching;     // kvc12d word 28
        int sense;        // IOBJ word 5
        std::string line; // empty: no objective line
    };
    const std::vector<Case> cases = {
        {0, 0, "OBJECTIVE FUNCTION:       MINIMIZE     MASS    "},
        {0, 1, "OBJECTIVE FUNCTION:       MAXIMIZE     MASS    "},
        {0, 2, ""},
        {0, -1, ""},
        {3, 0, "OBJECTIVE FUNCTION:          MATCHING RESPONSES"},
        {3, 1, "OBJECTIVE FUNCTION:          MATCHING RESPONSES"},
        {1, 7, "OBJECTIVE FUNCTION:          MATCHING RESPONSES"},
    };
    for (const Case& c : cases) {
        RunTest::SetUp();
        kvc12d(2) = 1;
        kvc12d(28) = c.matching;
        obj_ = Objective{};
        obj_.iobj[4] = c.sense;
        Objective::put_label(obj_.icobj, "MASS");
        UnitCapture printed(kvc11i(4));
        summary(0, kvc11i(4));
        const Lines b = block(printed.lines(), "OPTIMIZATION PROBLEM SUMMARY");
        ASSERT_GE(b.size(), 3u);
        const std::string independent = sp(44) + "NUMBER OF INDEPENDENT DESIGN VARIABLES:       1";
        if (c.line.empty()) {
            EXPECT_EQ(b[2], independent) << "sense " << c.sense;
        } else {
            EXPECT_EQ(b[2], sp(44) + c.line) << "matching " << c.matching << " sense " << c.sense;
            ASSERT_GE(b.size(), 4u);
            EXPECT_EQ(b[3], independent);
        }
    }
}

// A matching objective needs no objective tables at all; a table too short
// for word 5 gives no line; missing or zero label characters are blanks.
TEST_F(ProblemSummaryTest, ShortOrZeroObjectiveTables) {
    kvc12d(2) = 1;
    {
        kvc12d(28) = 1;
        UnitCapture printed(kvc11i(4));
        kv15sm({}, {}, {}, {}, problem_summary_counts(), 0, kvc11i(4));
        EXPECT_TRUE(printed.contains(sp(44) + "OBJECTIVE FUNCTION:          MATCHING RESPONSES"));
    }
    {
        kvc12d(28) = 0;
        const std::array<std::int32_t, 4> short_iobj{0, 0, 0, 0};
        UnitCapture printed(kvc11i(4));
        kv15sm(short_iobj, {}, {}, {}, problem_summary_counts(), 0, kvc11i(4));
        EXPECT_FALSE(printed.contains("OBJECTIVE FUNCTION:"));
        EXPECT_TRUE(printed.contains("NUMBER OF INDEPENDENT DESIGN VARIABLES:"));
    }
    {
        const std::array<std::int32_t, 5> iobj{0, 0, 0, 0, 0};
        const std::array<std::int32_t, 3> label{'A', 0, 'C'};
        UnitCapture printed(kvc11i(4));
        kv15sm(iobj, label, {}, {}, problem_summary_counts(), 0, kvc11i(4));
        EXPECT_TRUE(printed.contains(sp(44) + "OBJECTIVE FUNCTION:       MINIMIZE     A C     \n"));
        EXPECT_EQ(printed.text().find('\0'), std::string::npos);
    }
}

// The design summary is gated on the independent count alone.
TEST_F(ProblemSummaryTest, NoOptimizationBlockWithoutIndependentVariables) {
    small_static_model();
    kvc12d(1) = 5;
    kvc12d(3) = 5;
    kvc16d(6) = 2;
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    EXPECT_FALSE(printed.contains("OPTIMIZATION"));
    EXPECT_FALSE(printed.contains("DESIGN VARIABLES"));
    EXPECT_EQ(printed.lines().size(), 16u);
}

std::vector<std::int32_t> tpc16t_words(int independent, int dependent, int total, int sw, int designable, int responses,
                                       int constraints) {
    std::vector<std::int32_t> w(50, 0);
    w[36 - 1] = independent;
    w[37 - 1] = dependent;
    w[38 - 1] = total;
    w[41 - 1] = sw;
    w[43 - 1] = designable;
    w[6 - 1] = responses;
    w[4 - 1] = constraints;
    return w;
}

TEST_F(ProblemSummaryTest, TopologySummaryDesignableElements) {
    small_static_model();
    obj_.itobj[4] = 0;
    Objective::put_label(obj_.itcobj, "COMPLY");
    const std::vector<std::int32_t> t = tpc16t_words(40, 35, 75, 0, 0, 2, 1);
    UnitCapture printed(kvc11i(4));
    summary(1, kvc11i(4), t);
    const Lines expected = {
        sp(53) + "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY",
        "",
        sp(44) + "OBJECTIVE FUNCTION:          MINIMIZE" + sp(5) + "COMPLY  ",
        sp(44) + "NUMBER OF INDEPENDENT DESIGNABLE ELEMENTS:" + "      40",
        sp(44) + "NUMBER OF DESIGNABLE ELEMENTS:" + sp(12) + "      35",
        sp(44) + "NUMBER OF TOPOLOGY RESPONSES:" + sp(13) + "       2",
        sp(44) + "NUMBER OF POTENTIAL TOPOLOGY CONSTRAINTS:" + sp(1) + "       1",
    };
    EXPECT_EQ(block(printed.lines(), "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY"), expected);
    const Lines lines = printed.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), sp(53) + "OPTIMIZATION PROBLEM SUMMARY"), 0);
}

TEST_F(ProblemSummaryTest, TopologySummaryDesignVariablesAt80Columns) {
    kvc12p(1) = 80;
    kvc12t(10) = 2;  // TINDEX entries
    obj_.itobj[4] = 1;
    const std::vector<std::int32_t> t = tpc16t_words(6, 4, 10, 1, 120, 0, 0);
    UnitCapture printed(kvc11i(4));
    summary(1, kvc11i(4), t);
    const Lines expected = {
        sp(22) + "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY",
        "",
        sp(18) + "OBJECTIVE FUNCTION:    MINIMIZE COMBINED RESPONSES",
        sp(18) + "NUMBER OF INDEPENDENT DESIGN VARIABLES:" + sp(3) + "       6",
        sp(18) + "NUMBER OF DEPENDENT   DESIGN VARIABLES:" + sp(3) + "       4",
        sp(18) + "TOTAL NUMBER OF DESIGN VARIABLES:" + sp(9) + "      10",
        sp(18) + "NUMBER OF DESIGNABLE ELEMENTS:" + sp(12) + "     120",
    };
    EXPECT_EQ(block(printed.lines(), "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY"), expected);
}

// The dependent and total lines follow the total count (word 38): without
// it they are left out, even with a dependent count; the objective line
// reads word 5 of the topology tables.
TEST_F(ProblemSummaryTest, TopologyGatesAndObjective) {
    obj_.itobj[4] = 1;
    Objective::put_label(obj_.itcobj, "FREQ1");
    obj_.iobj[4] = 0;
    Objective::put_label(obj_.icobj, "WRONG");
    const std::vector<std::int32_t> t = tpc16t_words(6, 4, 0, 1, 9, 0, 0);
    UnitCapture printed(kvc11i(4));
    summary(1, kvc11i(4), t);
    const Lines expected = {
        sp(53) + "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY",
        "",
        sp(44) + "OBJECTIVE FUNCTION:          MAXIMIZE" + sp(5) + "FREQ1   ",
        sp(44) + "NUMBER OF INDEPENDENT DESIGN VARIABLES:" + sp(3) + "       6",
        sp(44) + "NUMBER OF DESIGNABLE ELEMENTS:" + sp(12) + "       9",
    };
    EXPECT_EQ(block(printed.lines(), "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY"), expected);
}

// Each design kind reads only its own counts; another kind writes neither.
TEST_F(ProblemSummaryTest, DesignKindChoosesTheSummary) {
    kvc12d(2) = 3;
    const std::vector<std::int32_t> t = tpc16t_words(5, 0, 5, 0, 0, 0, 0);
    struct Case {
        int kind;
        bool optimization;
        bool topology;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{-1, false, false}}) {
        UnitCapture printed(kvc11i(4));
        summary(c.kind, kvc11i(4), t);
        EXPECT_EQ(printed.contains(sp(53) + "OPTIMIZATION PROBLEM SUMMARY"), c.optimization) << c.kind;
        EXPECT_EQ(printed.contains("TOPOLOGY OPTIMIZATION PROBLEM SUMMARY"), c.topology) << c.kind;
        EXPECT_TRUE(printed.contains(sp(57) + "LOAD CASES SUMMARY")) << c.kind;
    }
    // A topology run without independent topology variables has no block.
    UnitCapture printed(kvc11i(4));
    summary(1, kvc11i(4), tpc16t_words(0, 3, 3, 0, 0, 1, 1));
    EXPECT_FALSE(printed.contains("TOPOLOGY"));
}

TEST_F(ProblemSummaryTest, EveryLoadCaseLine) {
    kvc12a(66) = 2;
    kvc12a(68) = 3;
    kvc12a(67) = 5;
    kvc12a(245) = 1;
    kvc12a(98) = 6;
    kvc12a(146) = 7;
    kvc12a(147) = 8;
    kvc12a(218) = 9;
    kvc12a(70) = 41;
    kvc12a(246) = 11;  // transient counts are not summarised
    kvc12a(247) = 12;
    UnitCapture printed(kvc11i(4));
    summary(0, kvc11i(4));
    const Lines expected = {
        sp(57) + "LOAD CASES SUMMARY",
        "",
        sp(44) + "NUMBER OF STATIC LOAD CASES:" + sp(12) + "       2",
        sp(44) + "NUMBER OF STATIC LOADCOM LOAD CASES:" + sp(4) + "       3",
        sp(44) + "NUMBER OF USER FREQUENCY LOAD CASES:" + sp(4) + "       1",
        sp(44) + "NUMBER OF INTERNAL FREQUENCY LOAD CASES:" + "       4",
        sp(44) + "NUMBER OF HEAT TRANSFER LOAD CASES:" + sp(5) + "       6",
        sp(44) + "NUMBER OF DIRECT DYNAMIC LOAD CASES:" + sp(4) + "       7",
        sp(44) + "NUMBER OF MODAL  DYNAMIC LOAD CASES:" + sp(4) + "       8",
        sp(44) + "NUMBER OF BUCKLING LOAD CASES:" + sp(10) + "       9",
        sp(44) + "TOTAL NUMBER OF LOAD CASES:" + sp(13) + "      41",
        "",
    };
    const Lines lines = printed.lines();
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<std::ptrdiff_t>(expected.size()), lines.end()), expected);
}

TEST_F(ProblemSummaryTest, FrequencyLoadCaseLines) {
    struct Case {
        int modes;  // word 67
        int user;   // word 245
        std::vector<std::string> lines;
    };
    const std::string user = sp(44) + "NUMBER OF USER FREQUENCY LOAD CASES:" + sp(4);
    const std::string internal = sp(44) + "NUMBER OF INTERNAL FREQUENCY LOAD CASES:";
    const std::vector<Case> cases = {
        {0, 0, {}},
        {3, 3, {user + "       3"}},
        {2, 0, {user + "       0", internal + "       2"}},
        {4, 1, {user + "       1", internal + "       3"}},
    };
    for (const Case& c : cases) {
        RunTest::SetUp();
        kvc12a(67) = c.modes;
        kvc12a(245) = c.user;
        kvc12a(70) = c.modes;
        UnitCapture printed(kvc11i(4));
        summary(0, kvc11i(4));
        const Lines all = printed.lines();
        const auto heading = std::find(all.begin(), all.end(), sp(57) + "LOAD CASES SUMMARY");
        ASSERT_NE(heading, all.end());
        ASSERT_LE(heading + 2, all.end());
        EXPECT_EQ(*(heading + 1), "");
        const Lines b(heading + 2, all.end());
        std::vector<std::string> expected = c.lines;
        if (c.modes != 0) expected.push_back(sp(44) + "TOTAL NUMBER OF LOAD CASES:" + sp(13) + edit_i(c.modes, 8));
        expected.push_back("");
        EXPECT_EQ(b, expected) << "modes " << c.modes << " user " << c.user;
    }
}

// The counts are taken from the COMMON words named for them.
TEST_F(ProblemSummaryTest, CountsFromTheCommonBlocks) {
    kvc12d(1) = 11;
    kvc12d(2) = 12;
    kvc12d(3) = 13;
    kvc12d(28) = 14;
    kvc16d(1) = 21;
    kvc16d(4) = 22;
    kvc16d(6) = 23;
    kvc16d(7) = 24;
    kvc16d(27) = 25;
    kvc12t(10) = 31;
    kvc12a(66) = 41;
    kvc12a(67) = 42;
    kvc12a(68) = 43;
    kvc12a(70) = 44;
    kvc12a(98) = 45;
    kvc12a(146) = 46;
    kvc12a(147) = 47;
    kvc12a(218) = 48;
    kvc12a(245) = 49;
    const ProblemSummaryCounts c = problem_summary_counts(tpc16t_words(51, 52, 53, 54, 55, 56, 57));
    EXPECT_EQ(c.design.total, 11);
    EXPECT_EQ(c.design.independent, 12);
    EXPECT_EQ(c.design.dependent, 13);
    EXPECT_EQ(c.design.system_identification, 14);
    EXPECT_EQ(c.design.shape, 21);
    EXPECT_EQ(c.design.potential_constraints, 22);
    EXPECT_EQ(c.design.direct_responses, 23);
    EXPECT_EQ(c.design.synthetic_responses, 24);
    EXPECT_EQ(c.design.discrete, 25);
    EXPECT_EQ(c.topology.tindex_entries, 31);
    EXPECT_EQ(c.topology.independent, 51);
    EXPECT_EQ(c.topology.dependent, 52);
    EXPECT_EQ(c.topology.total, 53);
    EXPECT_EQ(c.topology.variables_switch, 54);
    EXPECT_EQ(c.topology.designable, 55);
    EXPECT_EQ(c.topology.responses, 56);
    EXPECT_EQ(c.topology.potential_constraints, 57);
    EXPECT_EQ(c.load_cases.static_cases, 41);
    EXPECT_EQ(c.load_cases.normal_modes, 42);
    EXPECT_EQ(c.load_cases.loadcom, 43);
    EXPECT_EQ(c.load_cases.total, 44);
    EXPECT_EQ(c.load_cases.heat_transfer, 45);
    EXPECT_EQ(c.load_cases.direct_dynamic, 46);
    EXPECT_EQ(c.load_cases.modal_dynamic, 47);
    EXPECT_EQ(c.load_cases.buckling, 48);
    EXPECT_EQ(c.load_cases.user_frequency, 49);
    // Without the topology block its counts are 0; a short block reads 0
    // beyond its end.
    EXPECT_EQ(problem_summary_counts().topology.independent, 0);
    const std::vector<std::int32_t> short_block(37, 7);
    const ProblemSummaryCounts s = problem_summary_counts(short_block);
    EXPECT_EQ(s.topology.independent, 7);
    EXPECT_EQ(s.topology.dependent, 7);
    EXPECT_EQ(s.topology.total, 0);
    EXPECT_EQ(s.topology.designable, 0);
}

}  // namespace
}  // namespace kelvora
