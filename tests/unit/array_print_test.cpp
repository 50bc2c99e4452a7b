#include "util/array_print.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class ArrayPrint : public RunTest {};

const std::vector<std::int32_t> kInts = {1, 2, 3, 4, 5, 6};  // 2 x 3 by columns

TEST_F(ArrayPrint, IntegersByColumnAndByRow) {
    struct Case {
        int type;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {1,
         {"", " ---------- INTEGER ARRAY \"IX\" ----------",
          "     ROWS =       2     COLUMNS =       3",
          " COLUMN       1", "      1:       1          2",
          " COLUMN       2", "      1:       3          4",
          " COLUMN       3", "      1:       5          6"}},
        {-1,
         {"", " ---------- INTEGER ARRAY \"IX\" ----------",
          "     ROWS =       2     COLUMNS =       3",
          " ROW          1", "      1:       1          3          5",
          " ROW          2", "      1:       2          4          6"}},
    };
    for (const auto& c : cases) {
        UnitCapture out(kvc11i(4));
        kv04pr("IX", kInts.data(), 2, 3, c.type);
        EXPECT_EQ(out.trimmed_lines(), c.lines) << c.type;
    }
}

TEST_F(ArrayPrint, DoublesAndEightByteIntegers) {
    const std::vector<double> d = {1.0, -2.5};
    {
        UnitCapture out(kvc11i(4));
        kv04pr("XM", d.data(), 1, 2, -3);
        const Lines expected = {"", " ---------- DOUBLE PRECISION ARRAY \"XM\" ----------",
                                "     ROWS =       1     COLUMNS =       2", " ROW          1",
                                "      1:  1.0000E+00 -2.5000E+00"};
        EXPECT_EQ(out.trimmed_lines(), expected);
    }
    const std::vector<std::int64_t> l = {12345678901LL, -7};
    {
        UnitCapture out(kvc11i(4));
        kv04pr("NC14B", l.data(), 2, 1, 5);
        const Lines expected = {"", " ---------- INTEGER*8 ARRAY \"NC14B\" ----------",
                                "     ROWS =       2     COLUMNS =       1", " COLUMN       1",
                                "      1:12345678901         -7"};
        EXPECT_EQ(out.trimmed_lines(), expected);
    }
    {
        UnitCapture out(kvc11i(4));
        kv04wd("RLAMDA", d.data(), 2, 1, 3);
        kv04wl("NC30B", l.data(), 1, 2, -1);
        const Lines lines = out.trimmed_lines();
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[1], " ---------- DOUBLE PRECISION ARRAY \"RLAMDA\" ----------");
        EXPECT_EQ(lines[4], "      1:  1.0000E+00 -2.5000E+00");
        EXPECT_EQ(lines[6], " ---------- INTEGER*8 ARRAY \"NC30B\" ----------");
        EXPECT_EQ(lines[9], "      1:12345678901         -7");
    }
}

TEST_F(ArrayPrint, TenValuesALineOrFiveOnEightyColumns) {
    std::vector<std::int32_t> v(12);
    for (int k = 0; k < 12; ++k) v[k] = k + 1;
    {
        UnitCapture out(kvc11i(4));
        kv04wi("NC30A", v.data(), 12, 1, 1);
        const Lines lines = out.trimmed_lines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[4], "      1:       1          2          3          4          5          6"
                            "          7          8          9         10");
        EXPECT_EQ(lines[5], "     11:      11         12");
    }
    kvc12p(1) = 80;
    {
        UnitCapture out(kvc11i(4));
        kv04wi("NC30A", v.data(), 12, 1, 1);
        const Lines lines = out.trimmed_lines();
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[4], "      1:       1          2          3          4          5");
        EXPECT_EQ(lines[5], "      6:       6          7          8          9         10");
        EXPECT_EQ(lines[6], "     11:      11         12");
        for (const auto& l : lines) EXPECT_LE(l.size(), 80u);
    }
}

TEST_F(ArrayPrint, NothingForEmptyShapesOrOtherTypes) {
    UnitCapture out(kvc11i(4));
    kv04pr("IX", kInts.data(), 0, 3, 1);
    kv04pr("IX", kInts.data(), 2, -1, 3);
    kv04pr("IX", kInts.data(), 2, 3, 2);
    kv04pr("IX", kInts.data(), 2, 3, 0);
    kv04wi("IX", kInts.data(), 0, 0, 1);
    EXPECT_TRUE(out.trimmed_lines().empty());
}

TEST_F(ArrayPrint, BannerAsName) {
    const std::int32_t ierr = 0;
    UnitCapture out(kvc11i(4));
    kv04pr("******** START OF SOLVER ********", &ierr, 1, 1, 1);
    const Lines lines = out.trimmed_lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], " ---------- INTEGER ARRAY \"******** START OF SOLVER ********\" ----------");
    EXPECT_EQ(lines[4], "      1:       0");
}

}  // namespace
}  // namespace kelvora
