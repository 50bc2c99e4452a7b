#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

using Records = std::vector<std::string>;

struct Case {
    const char* format;
    std::vector<FVal> values;
    Records expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.format; }

class FortranFormatTable : public ::testing::TestWithParam<Case> {};

TEST_P(FortranFormatTable, ProducesRecords) {
    const Case& c = GetParam();
    EXPECT_EQ(fformat(c.format, c.values), c.expected) << c.format;
}

const double kInf = std::numeric_limits<double>::infinity();

// Every expected record is worked out by hand from Fortran's editing rules.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, FortranFormatTable,
    ::testing::Values(
        // Integers: right-aligned, minus sign, asterisks on overflow, Iw.m.
        Case{"(I5)", {123}, {"  123"}},
        Case{"(I5)", {-1234}, {"-1234"}},
        Case{"(I5)", {123456}, {"*****"}},
        Case{"(I3)", {-100}, {"***"}},
        Case{"(I2)", {0}, {" 0"}},
        Case{"(I6.3)", {7}, {"   007"}},
        Case{"(I6.3)", {-7}, {"  -007"}},
        Case{"(I4.0)", {0}, {"    "}},
        Case{"(I12)", {-9000000000LL}, {" -9000000000"}},
        // Fixed point: rounding, optional leading zero, negative zero.
        Case{"(F10.3)", {-3.14159}, {"    -3.142"}},
        Case{"(F10.3)", {-0.0004}, {"    -0.000"}},
        Case{"(F10.3)", {-0.0}, {"    -0.000"}},
        Case{"(F6.3)", {-0.5}, {"-0.500"}},
        Case{"(F5.3)", {-0.5}, {"-.500"}},
        Case{"(F4.3)", {0.5}, {".500"}},
        Case{"(F5.1)", {123456.0}, {"*****"}},
        Case{"(F6.0)", {3.0}, {"    3."}},
        Case{"(1P,F8.2)", {1.5}, {"   15.00"}},
        // Exponent form: 0.ddd by default, d.ddd with 1P, three-digit rule.
        Case{"(1PE12.4)", {123.456}, {"  1.2346E+02"}},
        Case{"(1PE12.4)", {-0.00123456}, {" -1.2346E-03"}},
        Case{"(1PE12.4)", {9.99996}, {"  1.0000E+01"}},
        Case{"(1PE12.4)", {0.0}, {"  0.0000E+00"}},
        Case{"(2PE12.4)", {123.456}, {"  12.346E+01"}},
        Case{"(-1PE12.4)", {123.456}, {"  0.0123E+04"}},
        Case{"(E13.6)", {1234567.0}, {" 0.123457E+07"}},
        Case{"(E13.6)", {-0.5}, {"-0.500000E+00"}},
        Case{"(E12.6)", {-0.5}, {"-.500000E+00"}},
        Case{"(E13.6)", {0.0}, {" 0.000000E+00"}},
        Case{"(E12.4)", {0.99996}, {"  0.1000E+01"}},
        Case{"(E13.6)", {1.0e100}, {" 0.100000+101"}},
        Case{"(E13.6)", {1.0e-100}, {" 0.100000E-99"}},
        Case{"(E13.6)", {1.5e-120}, {" 0.150000-119"}},
        Case{"(E12.4E3)", {1.0e5}, {" 0.1000E+006"}},
        Case{"(E10.4E1)", {1.0e10}, {"**********"}},
        Case{"(E8.4)", {1.0}, {"********"}},
        Case{"(D12.4)", {1.0}, {"  0.1000D+01"}},
        Case{"(ES12.4)", {123.456}, {"  1.2346E+02"}},
        Case{"(ES12.4)", {-0.000123456}, {" -1.2346E-04"}},
        // General form across the 0.1 and 10**d boundaries.
        Case{"(G13.6)", {0.1}, {" 0.100000    "}},
        Case{"(G13.6)", {0.099999996}, {" 0.100000    "}},
        Case{"(G13.6)", {0.09999}, {" 0.999900E-01"}},
        Case{"(G13.6)", {1.0}, {"  1.00000    "}},
        Case{"(G13.6)", {-5.25}, {" -5.25000    "}},
        Case{"(G13.6)", {123456.0}, {"  123456.    "}},
        Case{"(G13.6)", {999999.4}, {"  999999.    "}},
        Case{"(G13.6)", {999999.6}, {" 0.100000E+07"}},
        Case{"(G13.6)", {1.0e6}, {" 0.100000E+07"}},
        Case{"(G13.6)", {9.9999996}, {"  10.0000    "}},
        Case{"(G13.6)", {0.0}, {"  0.00000    "}},
        Case{"(1P,G13.6)", {1.0e7}, {" 1.000000E+07"}},
        Case{"(1P,G13.6)", {2.5}, {"  2.50000    "}},
        Case{"(G14.7E3)", {1.0e8}, {"0.1000000E+009"}},
        Case{"(G8.2)", {7}, {"       7"}},
        // Non-finite values.
        Case{"(F10.3)", {kInf}, {"  Infinity"}},
        Case{"(F5.1)", {-kInf}, {" -Inf"}},
        Case{"(E12.4)", {std::nan("")}, {"         NaN"}},
        // Text: cut to the leftmost w characters, or right-aligned.
        Case{"(A5)", {"ABCDEFG"}, {"ABCDE"}},
        Case{"(A8)", {"ABC"}, {"     ABC"}},
        Case{"(A)", {"ABC"}, {"ABC"}},
        Case{"(A3)", {"ABC"}, {"ABC"}},
        // Literals, Hollerith, sign control.
        Case{"('IT''S',A)", {"!"}, {"IT'S!"}},
        Case{"(\"SAY \"\"HI\"\"\")", {}, {"SAY \"HI\""}},
        Case{"(5HHELLO,I2)", {3}, {"HELLO 3"}},
        Case{"(SP,I4,F6.1,SS,I3)", {5, 1.5, 5}, {"  +5  +1.5  5"}},
        // Positioning: X, T, TL, TR; skipped columns only count when
        // something is written after them.
        Case{"(5X,'A',T3,'B',TR2,'C',TL1,'D')", {}, {"  B  D"}},
        Case{"('AB',5X)", {}, {"AB"}},
        Case{"(I3,2X,I3)", {1, 2}, {"  1    2"}},
        Case{"(T10,'X',T2,'Y')", {}, {" Y       X"}},
        // Records: '/' and repeated slashes.
        Case{"('A',/,'B',//,'C')", {}, {"A", "B", "", "C"}},
        Case{"(/,5X,A)", {}, {"", ""}},
        Case{"(/,5X,A)", {"TXT"}, {"", "     TXT"}},
        Case{"(1X,'LINE',2/)", {}, {" LINE", "", ""}},
        // Outer parentheses are optional.
        Case{"5X,'ERROR CODE =',I7", {31220}, {"     ERROR CODE =  31220"}},
        // Nested groups and repeat counts.
        Case{"(2(I2,3(I1)))", {1, 2, 3, 4, 5, 6, 7, 8}, {" 1234 5678"}},
        Case{"(1X,3(A2,'|'))", {"A", "B", "C"}, {"  A| B| C|"}},
        // The output ends at a data descriptor with no value left; the text
        // in front of it is still written.
        Case{"(I3,' END',I3,' MORE')", {5}, {"  5 END"}},
        Case{"(I3,:,' MORE')", {5}, {"  5"}},
        Case{"(I3)", {}, {""}},
        // Format reversion: a new record, from the last top-level group (or
        // the whole format) with its repeat count.
        Case{"(10I8)",
             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
             {"       1       2       3       4       5       6       7       8       9      10",
              "      11      12      13      14      15      16      17      18      19      20",
              "      21      22      23"}},
        Case{"('H',I2,(1X,I2))", {1, 2, 3, 4}, {"H 1  2", "  3", "  4"}},
        Case{"('X',2(I2))", {1, 2, 3}, {"X 1 2", " 3"}},
        Case{"(1P,E10.3,(F6.1))", {1.0, 2.0, 3.0}, {" 1.000E+00  20.0", "  30.0"}}));

struct BadCase {
    const char* format;
    std::vector<FVal> values;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.format; }

class FortranFormatErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FortranFormatErrors, Throw) {
    const BadCase& c = GetParam();
    EXPECT_THROW(fformat(c.format, c.values), std::invalid_argument) << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Invalid, FortranFormatErrors,
    ::testing::Values(BadCase{"(I5", {1}}, BadCase{"I5)", {1}}, BadCase{"(Q5)", {1}},
                      BadCase{"(F10)", {1.0}}, BadCase{"(I)", {1}}, BadCase{"('ABC)", {}},
                      BadCase{"(F10.3)", {1}}, BadCase{"(I5)", {1.0}}, BadCase{"(A5)", {1}},
                      BadCase{"(E12.4)", {"X"}},
                      // No data descriptor to take the values: would never end.
                      BadCase{"('A')", {1}},
                      // Scale factor out of range for E editing.
                      BadCase{"(6PE12.4)", {1.0}}, BadCase{"(-4PE12.4)", {1.0}}));

TEST(FortranFormat, LineJoinsRecords) {
    EXPECT_EQ(fline("(I2,/,I2)", 1, 2), " 1\n 2");
    EXPECT_EQ(fline("(1X,A,I7)", "CODE", 12), " CODE     12");
}

TEST(FortranFormat, SingleEditDescriptors) {
    EXPECT_EQ(edit_i(42, 8), "      42");
    EXPECT_EQ(edit_i(5, 4, 2), "  05");
    EXPECT_EQ(edit_f(2.5, 6, 2), "  2.50");
    EXPECT_EQ(edit_f(2.5, 8, 2, 1), "   25.00");
    EXPECT_EQ(edit_e(-1234.56, 12, 4), " -0.1235E+04");
    EXPECT_EQ(edit_e(-1234.56, 12, 4, 0, 1), " -1.2346E+03");
    EXPECT_EQ(edit_e(1234.56, 12, 4, 3), " 0.1235E+004");
    EXPECT_EQ(edit_es(0.0, 10, 3), " 0.000E+00");
    EXPECT_EQ(edit_g(0.5, 10, 3), " 0.500    ");
    EXPECT_EQ(edit_g(5000.0, 10, 3), " 0.500E+04");
    EXPECT_EQ(edit_a("AB", 4), "  AB");
    EXPECT_EQ(edit_a("ABCDEF", 4), "ABCD");
    EXPECT_EQ(edit_a("ABC"), "ABC");
}

}  // namespace
}  // namespace kelvora
