#include "util/array_print.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace kelvora {
namespace {

using Lines = std::vector<std::string>;

// Collects the lines written to a unit while it lives, without trailing
// blanks.
class Capture {
public:
    explicit Capture(int unit) : file_(std::tmpfile()) { unit_attach(unit, file_, false); }
    ~Capture() {
        reset_units();
        std::fclose(file_);
    }
    Lines lines() {
        std::fflush(file_);
        std::rewind(file_);
        Lines out;
        std::string line;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            if (c == '\n') {
                out.push_back(rtrim(line));
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        if (!line.empty()) out.push_back(rtrim(line));
        return out;
    }

private:
    static std::string rtrim(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::FILE* file_;
};

class ArrayPrint : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_commons();
        reset_units();
    }
    void TearDown() override { reset_all_commons(); }
};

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
        Capture out(kvc11i(4));
        kv04pr("IX", kInts.data(), 2, 3, c.type);
        EXPECT_EQ(out.lines(), c.lines) << c.type;
    }
}

TEST_F(ArrayPrint, DoublesAndEightByteIntegers) {
    const std::vector<double> d = {1.0, -2.5};
    {
        Capture out(kvc11i(4));
        kv04pr("XM", d.data(), 1, 2, -3);
        const Lines expected = {"", " ---------- DOUBLE PRECISION ARRAY \"XM\" ----------",
                                "     ROWS =       1     COLUMNS =       2", " ROW          1",
                                "      1:  1.0000E+00 -2.5000E+00"};
        EXPECT_EQ(out.lines(), expected);
    }
    const std::vector<std::int64_t> l = {12345678901LL, -7};
    {
        Capture out(kvc11i(4));
        kv04pr("NC14B", l.data(), 2, 1, 5);
        const Lines expected = {"", " ---------- INTEGER*8 ARRAY \"NC14B\" ----------",
                                "     ROWS =       2     COLUMNS =       1", " COLUMN       1",
                                "      1:12345678901         -7"};
        EXPECT_EQ(out.lines(), expected);
    }
    {
        Capture out(kvc11i(4));
        kv04wd("RLAMDA", d.data(), 2, 1, 3);
        kv04wl("NC30B", l.data(), 1, 2, -1);
        const Lines lines = out.lines();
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
        Capture out(kvc11i(4));
        kv04wi("NC30A", v.data(), 12, 1, 1);
        const Lines lines = out.lines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[4], "      1:       1          2          3          4          5          6"
                            "          7          8          9         10");
        EXPECT_EQ(lines[5], "     11:      11         12");
    }
    kvc12p(1) = 80;
    {
        Capture out(kvc11i(4));
        kv04wi("NC30A", v.data(), 12, 1, 1);
        const Lines lines = out.lines();
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[4], "      1:       1          2          3          4          5");
        EXPECT_EQ(lines[5], "      6:       6          7          8          9         10");
        EXPECT_EQ(lines[6], "     11:      11         12");
        for (const auto& l : lines) EXPECT_LE(l.size(), 80u);
    }
}

TEST_F(ArrayPrint, NothingForEmptyShapesOrOtherTypes) {
    Capture out(kvc11i(4));
    kv04pr("IX", kInts.data(), 0, 3, 1);
    kv04pr("IX", kInts.data(), 2, -1, 3);
    kv04pr("IX", kInts.data(), 2, 3, 2);
    kv04pr("IX", kInts.data(), 2, 3, 0);
    kv04wi("IX", kInts.data(), 0, 0, 1);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(ArrayPrint, BannerAsName) {
    const std::int32_t ierr = 0;
    Capture out(kvc11i(4));
    kv04pr("******** START OF SOLVER ********", &ierr, 1, 1, 1);
    const Lines lines = out.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], " ---------- INTEGER ARRAY \"******** START OF SOLVER ********\" ----------");
    EXPECT_EQ(lines[4], "      1:       0");
}

}  // namespace
}  // namespace kelvora
