#include "util/bulk_fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace kelvora {
namespace {

struct FieldCase {
    double value;
    int width;
    std::string text;
};

TEST(BulkFields, QuotedExamples) {
    const std::vector<FieldCase> cases = {
        // fixed point from 0.01 to 1
        {0.5, 8, "0.500000"},
        {-0.5, 8, "-0.50000"},
        {1.0, 8, "1.000000"},
        {0.01, 8, "0.010000"},
        // fixed point above 1
        {1.5, 8, "1.500000"},
        {123.456, 8, "123.4560"},
        {100.0, 8, "100.0000"},
        {12345.678, 8, "12345.68"},
        {-123456.7, 8, "-123457."},  // six integer digits: no decimal, ends with the point
        // exponent form, one, two and three exponent digits
        {1234567.0, 8, "1.2346+6"},
        {-1234567.0, 8, "-1.235+6"},
        {1.0e20, 8, "1.000+20"},
        {1.0e35, 8, "1.000+35"},
        {-1.0e35, 8, "-1.00+35"},
        {1.5e120, 8, "1.50+120"},
        {0.005, 8, "5.0000-3"},
        {1.0e-5, 8, "1.0000-5"},
        {1.234e-5, 8, "1.2340-5"},
        {-1.234e-5, 8, "-1.234-5"},
        {1.0e-10, 8, "1.000-10"},
        {1.5e-12, 8, "1.500-12"},
        {1.234e-15, 8, "1.234-15"},
        // zero and magnitudes below 1.0E-30
        {0.0, 8, "     0.0"},
        {-1.0e-31, 8, "     0.0"},
        {0.0, 16, "             0.0"},
        // fields narrower than 8
        {1.5, 7, "*******"},
        {1.5, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kv04rx(c.value, c.width), c.text) << c.value << " in " << c.width;
        EXPECT_EQ(kv04r8(c.value, c.width), c.text) << c.value << " in " << c.width;
    }
}

TEST(BulkFields, RoundingThatAddsADigit) {
    const std::vector<FieldCase> cases = {
        // rounding to w-e-3 decimals would add an integer digit: one fewer
        {99999.99, 8, "100000.0"},
        {-9999.999, 8, "-10000.0"},
        // decimal exponent 9 rounding up to 10 takes the two-digit width
        {9999999999.0, 8, "1.000+10"},
        {9990000000.0, 8, "9.9900+9"},
        {9999600000.0, 8, "1.000+10"},  // within half a unit of the negative form
        {-9999999999.0, 8, "-1.00+10"},
    };
    for (const auto& c : cases) EXPECT_EQ(kv04rx(c.value, c.width), c.text) << c.value;
}

TEST(BulkFields, LargeFields) {
    const std::vector<FieldCase> cases = {
        {1.5, 16, "1.50000000000000"},
        {-0.5, 16, "-0.5000000000000"},
        {1.0e-10, 16, "1.00000000000-10"},
        {-2.5e25, 16, "-2.5000000000+25"},
    };
    for (const auto& c : cases) EXPECT_EQ(kv04rx(c.value, c.width), c.text) << c.value;
    // Past 80 characters the field is blank.
    const std::string wide = kv04rx(2.0, 90);
    ASSERT_EQ(wide.size(), 90u);
    EXPECT_EQ(wide.substr(80), std::string(10, ' '));
    EXPECT_EQ(wide.substr(0, 2), "2.");
}

// The card text read back: the exponent letter goes before the last sign
// that follows a digit.
double read_back(const std::string& text) {
    std::string s = text;
    const std::size_t mark = s.find_last_of("+-");
    if (mark != std::string::npos && mark > 0 && s[mark - 1] != ' ') s.insert(mark, "E");
    return std::strtod(s.c_str(), nullptr);
}

// Half a unit of the last digit the text shows.
double half_unit(const std::string& text) {
    const std::size_t point = text.find('.');
    std::size_t end = text.find_first_of("+-", point);
    const int exponent = end == std::string::npos ? 0 : std::atoi(text.c_str() + end);
    if (end == std::string::npos) end = text.size();
    const int decimals = static_cast<int>(end - point - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

TEST(BulkFields, EveryMagnitudeFillsTheFieldAndRoundsCorrectly) {
    for (int width : {8, 16}) {
        for (int p = -29; p <= 150; ++p) {
            for (double m : {1.0, 1.23456789, 4.99999999, 9.99999999}) {
                for (double sign : {1.0, -1.0}) {
                    const double v = sign * m * std::pow(10.0, p);
                    const std::string text = kv04rx(v, width);
                    ASSERT_EQ(text.size(), static_cast<std::size_t>(width)) << v;
                    ASSERT_EQ(text.find_first_of("*E"), std::string::npos) << v << " -> " << text;
                    ASSERT_NE(text.find('.'), std::string::npos) << v << " -> " << text;
                    // At least two significant digits even in 8 columns.
                    const double half = half_unit(text);
                    ASSERT_LE(half, 0.06 * std::fabs(v)) << v << " -> " << text;
                    ASSERT_LE(std::fabs(read_back(text) - v), half * (1 + 1e-6) + 4e-16 * std::fabs(v))
                        << v << " -> " << text;
                }
            }
        }
    }
}

TEST(BulkFields, ValuesThatFitNoFormAndCharacterFields) {
    EXPECT_EQ(kv04rx(std::numeric_limits<double>::infinity(), 8), "********");
    EXPECT_EQ(kv04rx(std::numeric_limits<double>::quiet_NaN(), 8), "********");
    char field[8];
    kv04rx(-0.5, std::span<char>(field, 8));
    EXPECT_EQ(std::string(field, 8), "-0.50000");
    kv04r8(1.5e-12, std::span<char>(field, 8));
    EXPECT_EQ(std::string(field, 8), "1.500-12");
}

TEST(BulkFields, Kv04riPolarToRectangular) {
    struct Case {
        double r;
        double a;
        double x;
        double y;
    };
    const std::vector<Case> cases = {
        {2.0, 0.0, 2.0, 0.0},
        {2.0, 90.0, 0.0, 2.0},
        {1.0, 30.0, std::sqrt(3.0) / 2.0, 0.5},
        {1.0, 180.0, -1.0, 0.0},
        {3.0, -45.0, 3.0 / std::sqrt(2.0), -3.0 / std::sqrt(2.0)},
    };
    for (const auto& c : cases) {
        double x = 99.0;
        double y = 99.0;
        kv04ri(c.r, c.a, x, y);
        EXPECT_NEAR(x, c.x, 1e-14) << c.a;
        EXPECT_NEAR(y, c.y, 1e-14) << c.a;
    }
    double x = 0.0;
    double y = 1.0;
    kv04ri(-4.0, 0.0, x, y);
    EXPECT_EQ(x, -4.0);  // an angle of exactly 0 is exact
    EXPECT_EQ(y, 0.0);
}

}  // namespace
}  // namespace kelvora
