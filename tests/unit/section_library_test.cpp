// The beam cross-section library: type lookup by name, the section-constant
// service of the library types, the section constants of PBARL and PBEAML
// sections and the shear-centre offsets of thin-walled sections.
//
// Expected constants are worked out by hand from the section figures
// (plates with the parallel-axis rule, Bredt's formula for closed tubes)
// or from the closed formulas of the library types.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "design/user_libraries.hpp"
#include "input/section_constants.hpp"
#include "input/section_library.hpp"
#include "input/shear_centre.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr double kK = 10.0 * 1.3 / 15.3;  // shear factor of a rectangle, nu = 0.3
constexpr double kPi = 3.1415927;        // the library's value of pi
constexpr double kKeep = -777.0;         // a slot value that must survive
const double kNotWritten = std::numeric_limits<double>::quiet_NaN();

// Message codes printed (warnings negative) in the given text.
std::vector<int> message_codes(const std::string& text) {
    std::vector<int> out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t e = text.find("ERROR CODE =", pos);
        const std::size_t w = text.find("WARNING CODE =", pos);
        const std::size_t p = std::min(e, w);
        if (p == std::string::npos) return out;
        const bool warning = p == w;
        const std::size_t v = p + (warning ? 14 : 12);
        out.push_back((warning ? -1 : 1) * std::stoi(text.substr(v)));
        pos = v;
    }
}

void expect_close(double actual, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_EQ(actual, kKeep) << what << " must be left as it was";
        return;
    }
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::abs(expected))) << what;
}

class SectionLibraryTest : public ScratchRunTest {
protected:
    std::vector<int> codes() const { return message_codes(printed_text()); }
};

// ---- Type lookup ----------------------------------------------------------------

struct LookupCase {
    int kind;
    int library;
    const char* name;
    int type;  // 0: unknown, reported
};

TEST_F(SectionLibraryTest, TypeByName) {
    const LookupCase cases[] = {
        {1, 1, "TUBE", 4},   {1, 2, "TUBE", 2},    {2, 2, "TUBE2", 2},  {2, 2, "RODX", 1},
        {1, 2, "I", 3},      {1, 2, "I1", 11},     {1, 2, "IBEAM", 0},  {1, 1, "I", 0},
        {1, 1, "IBEAM", 8},  {1, 2, "CHAN", 4},    {1, 2, "CHAN1", 12}, {1, 2, "CHAN2", 14},
        {1, 2, "CHANX", 0},  {1, 2, "BOX", 6},     {1, 1, "BOX", 0},    {1, 2, "BOX1", 16},
        {1, 1, "BOX3", 6},   {1, 1, "BOX4", 7},    {1, 2, "BOX3", 0},   {2, 2, "ZED", 13},
        {2, 2, "HATS", 18},  {1, 2, "TEE", 0},     {1, 1, "TEE", 10},   {1, 2, "T", 5},
        {1, 2, "T1", 10},    {1, 2, "T2", 15},     {1, 2, "L", 0},      {2, 2, "L", 19},
        {2, 2, "L     ", 19}, {1, 2, "LX", 0},     {2, 2, "LX", 0},     {1, 1, "ANGLE", 11},
        {1, 1, "SQUARE", 1}, {1, 1, "CIRCLE", 3},  {1, 1, "SPAR", 5},   {1, 1, "RAIL", 9},
        {2, 2, "HEXA", 17},  {2, 2, "CROSS", 8},   {2, 2, "H", 9},      {2, 2, "BAR", 7},
        // Only the first six characters take part.
        {1, 1, "SQUAREX", 1}, {1, 1, "RECTANGLE", 2},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.library) + " " + c.name);
        reset_tally();
        const std::size_t before = printed_text().size();
        int type = -5, ierr = 3, iwarn = 4, info = 5;
        kv12bl(c.kind, c.library, type, c.name, ierr, iwarn, info);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(iwarn, 4);
        EXPECT_EQ(info, 5);
        const std::string printed = printed_text().substr(before);
        if (c.type != 0) {
            EXPECT_EQ(ierr, 3);
            EXPECT_TRUE(message_codes(printed).empty());
        } else {
            EXPECT_EQ(ierr, 4);
            EXPECT_EQ(message_codes(printed),
                      (std::vector<int>{c.library == 1 ? 129327 : 129548}));
            EXPECT_NE(printed.find(c.kind == 2 ? "PBEAML" : "PBARL"), std::string::npos);
        }
    }
}

TEST_F(SectionLibraryTest, LookupOutsideTheLibrariesDoesNothing) {
    const std::array<std::array<int, 2>, 4> cases{{{1, 0}, {2, 3}, {0, 1}, {3, 2}}};
    for (const auto& [kind, library] : cases) {
        int type = -5, ierr = 0, iwarn = 0, info = 0;
        kv12bl(kind, library, type, "ROD", ierr, iwarn, info);
        EXPECT_EQ(type, -5);
        EXPECT_EQ(ierr, 0);
    }
    EXPECT_TRUE(codes().empty());
}

// ---- kv04lb -----------------------------------------------------------------------

struct LibraryCase {
    const char* name;
    int type;
    std::vector<double> dims;
    std::vector<double> sp;  // expected SP1..
};

TEST_F(SectionLibraryTest, LibraryTypeConstants) {
    const double rect_j = 2.0 * (0.1406 + 0.1148462 * std::atan(1.0));
    const LibraryCase cases[] = {
        {"square of side 2", 1, {2.0}, {4.0, 16.0 / 12.0, 2.2496, 4.0 * kK}},
        {"rect 2 by 1", 2, {2.0, 1.0}, {2.0, 2.0 / 12.0, 8.0 / 12.0, rect_j, 2.0 * kK}},
        {"rect 1 by 2", 2, {1.0, 2.0}, {2.0, 8.0 / 12.0, 2.0 / 12.0, rect_j, 2.0 * kK}},
        {"circle of diameter 2", 3, {2.0}, {kPi, kPi / 4.0, kPi / 2.0, 6.0 * kPi * 1.3 / 8.8}},
        // Inner diameter 2, wall 1: the annulus between radii 1 and 2.
        {"tube", 4, {2.0, 1.0}, {3.0 * kPi, 3.75 * kPi, 7.5 * kPi}},
        // Web 1 by 0.2 with two caps of 0.5.
        {"spar", 5, {0.5, 1.0, 0.2},
         {1.2, 0.2 / 12.0 + 0.1591549 * 0.25 + 0.25, 0.1591549 * 0.25 + 0.008 / 12.0, 0.008 / 3.0,
          0.8600000143051147 * 1.2}},
        // Flanges 1.2 wide, 0.1 thick; web 1 high, 0.2 thick.
        {"ibeam", 8, {0.5, 0.1, 1.0, 0.2},
         {0.44, (1.728 * 1.2 - 1.0) / 12.0, 0.166667 * 0.1 * 1.728 + 0.008 / 12.0,
          (2.0 * 0.001 * 1.2 + 0.008) / 3.0, 2.0 * kK * 0.12, kK * 1.2 * 0.2}},
        // Equal legs 2.3 long, 0.3 thick.
        {"equal angle", 11, {2.0, 0.3, 2.0, 0.3},
         {1.29, 0.6296052325581393, 0.6296052325581393, -0.3690697674418603, 0.0387,
          kK * 2.3 * 0.3, kK * 2.3 * 0.3}},
        {"plate", 12, {0.6}, {0.6, 0.216 / 12.0, 0.5}},
        {"two faces", 13, {0.1, 1.0}, {0.2, 0.001 / 6.0 + 0.1 * 1.21 / 2.0, 1.0}},
        // Faces 0.1 and 0.2 with a gap of 1: centroid 0.245 / 0.3 above the
        // outer face of the first.
        {"two faces with a gap", 14, {0.1, 0.2, 1.0},
         {0.3, 0.001 / 12.0 + 0.008 / 12.0 + 0.1 * std::pow(0.245 / 0.3 - 0.05, 2) +
                   0.2 * std::pow(1.2 - 0.245 / 0.3, 2),
          1.0}},
    };
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 8> sp{};
        int status = -1;
        kv04lb(c.type, c.dims, kSectionPoisson, sp, status);
        EXPECT_EQ(status, 0);
        for (std::size_t k = 0; k < c.sp.size(); ++k)
            EXPECT_NEAR(sp[k], c.sp[k], 1e-12 * std::max(1.0, std::abs(c.sp[k]))) << "SP" << k + 1;
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(SectionLibraryTest, Box3IsBox4WithEqualWalls) {
    std::array<double, 8> box3{}, box4{};
    int s3 = -1, s4 = -1;
    kv04lb(6, std::array<double, 3>{1.0, 0.1, 2.0}, 0.3, box3, s3);
    kv04lb(7, std::array<double, 4>{1.0, 0.1, 2.0, 0.1}, 0.3, box4, s4);
    EXPECT_EQ(s3, 0);
    EXPECT_EQ(s4, 0);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(box3[k], box4[k]) << "SP" << k + 1;
    // Outer 1.2 by 2.2 less the hole 1 by 2; Bredt's J on the mid-line 1.1 by 2.1.
    EXPECT_NEAR(box3[0], 2.64 - 2.0, 1e-12);
    EXPECT_NEAR(box3[3], 4.0 * std::pow(1.1 * 2.1, 2) / (2.0 * 1.1 / 0.1 + 2.0 * 2.1 / 0.1), 1e-12);
}

TEST_F(SectionLibraryTest, LibraryTypeFailures) {
    kvclba.reset();
    struct Failure {
        int type;
        int status;
        std::vector<int> codes;
    };
    const Failure cases[] = {
        {0, 1, {49303, 49302}},
        {26, 1, {49303, 49302}},
        {18, 2, {49304}},  // no user library bound
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.type);
        const std::size_t before = printed_text().size();
        std::array<double, 8> sp{};
        int status = -1;
        kv04lb(c.type, std::array<double, 6>{1, 1, 1, 1, 1, 1}, 0.3, sp, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(message_codes(printed_text().substr(before)), c.codes);
    }
}

// ---- kv12lb: section constants --------------------------------------------------

struct ConstantsCase {
    const char* name;
    int kind;
    int library;
    int type;
    std::vector<double> dims;  // DIM1..DIMn
    // A, J, I1, I2, I12, AS1, AS2 (NaN: the slot keeps its value)
    std::array<double, 7> expected;
};

std::array<double, 16> csd_of(const std::vector<double>& dims, double nsm) {
    std::array<double, 16> csd{};
    for (std::size_t k = 0; k < dims.size(); ++k) csd[k] = dims[k];
    csd[dims.size()] = nsm;
    return csd;
}

TEST_F(SectionLibraryTest, ConstantsPerType) {
    const double nw = kNotWritten;
    const double bar_j = (0.1406 + 0.1148462 * std::atan(1.0)) * 8.0 * 4.0;
    const ConstantsCase cases[] = {
        {"CSLIB1 square of side 2", 1, 1, cslib1::kSquare, {2.0},
         {4.0, 2.2496, 4.0 / 3.0, 4.0 / 3.0, nw, 3.3986928104575163, 3.3986928104575163}},
        {"CSLIB1 equal angle", 1, 1, cslib1::kAngle, {2.0, 0.3, 2.0, 0.3},
         {1.29, 0.0387, 0.6296052325581393, 0.6296052325581393, -0.3690697674418603,
          kK * 2.3 * 0.3, kK * 2.3 * 0.3}},
        {"ROD radius 1", 1, 2, cslib2::kRod, {1.0},
         {kPi, kPi / 2.0, kPi / 4.0, kPi / 4.0, nw, 6.0 * kPi * 1.3 / 8.8, 6.0 * kPi * 1.3 / 8.8}},
        // Radii 2 and 1.
        {"TUBE", 1, 2, cslib2::kTube, {2.0, 1.0},
         {3.0 * kPi, 7.5 * kPi, 3.75 * kPi, 3.75 * kPi, nw, 5.845520768129771, 5.845520768129771}},
        // 4 high (y) by 2 wide (z).
        {"BAR", 1, 2, cslib2::kBar, {2.0, 4.0},
         {8.0, bar_j, 2.0 * 64.0 / 12.0, 4.0 * 8.0 / 12.0, nw, 8.0 * kK, 8.0 * kK}},
        // 4 wide, 6 high; top and bottom 0.5, sides 0.25; J by Bredt.
        {"BOX", 1, 2, cslib2::kBox, {4.0, 6.0, 0.5, 0.25},
         {6.5, 4.0 * std::pow(3.75 * 5.5, 2) / (2.0 * 3.75 / 0.5 + 2.0 * 5.5 / 0.25),
          (864.0 - 437.5) / 12.0, (384.0 - 214.375) / 12.0, nw, 2.0 * kK * 6.0 * 0.25,
          2.0 * kK * 4.0 * 0.5}},
        // H 10; flanges 6 by 1 and 4 by 0.8; web 0.5.
        {"I", 1, 2, cslib2::kI, {10.0, 6.0, 4.0, 0.5, 1.0, 0.8},
         {13.3, (6.0 + 0.25 * 4.1 + 0.64 * 3.2) / 3.0, 202.30358145363414, 22.352083333333336, nw,
          kK * 10.0 * 0.5, kK * 9.2}},
        // Flange 6 by 0.8 on a stem 9.2 by 0.5.
        {"T", 1, 2, cslib2::kT, {6.0, 10.0, 0.8, 0.5},
         {9.4, (0.64 * 4.8 + 0.25 * 4.6) / 3.0, 91.4247375886525, 14.495833333333346, nw,
          kK * 10.0 * 0.5, kK * 4.8}},
        {"T2 is T turned over", 1, 2, cslib2::kT2, {6.0, 10.0, 0.8, 0.5},
         {9.4, (0.64 * 4.8 + 0.25 * 4.6) / 3.0, 91.4247375886525, 14.495833333333346, nw,
          kK * 10.0 * 0.5, kK * 4.8}},
        // Legs 6 by 0.4 and 0.5 by 3.6.
        {"L as a PBEAML section", 1, 2, cslib2::kL, {4.0, 6.0, 0.5, 0.4},
         {4.2, 0.278, 15.01607142857143, 6.090285714285716, -5.657142857142858,
          kK * 6.0 * 0.4, kK * 4.0 * 0.5}},
        {"L as a PBARL section", 0, 2, cslib2::kL, {4.0, 6.0, 0.5, 0.4},
         {4.2, 0.278, 15.01607142857143, 6.090285714285716, -5.657142857142858, 0.0, 0.0}},
        // Flanges 3 by 0.6, web 6.8 by 0.4.
        {"CHAN", 1, 2, cslib2::kChan, {3.0, 8.0, 0.4, 0.6},
         {6.32, (5.6 * 0.216 + 7.4 * 0.064) / 3.0, 59.87306666666665, 5.354697046413501, nw,
          5.0 / 6.0 * 0.4 * 8.0, 5.0 / 6.0 * 2.0 * 0.6 * 3.0}},
        // Plate 6 by 1 crossed by arms 0.5 by 2.
        {"CROSS", 1, 2, cslib2::kCross, {4.0, 1.0, 6.0, 0.5},
         {8.0, (6.0 + 0.125 * 5.0) / 3.0, 18.041666666666664, 5.666666666666667, nw,
          5.0 / 6.0 * 0.5 * 5.0, 5.0 / 6.0 * 6.0}},
        // Web 7 by 0.5, flanges 2 by 0.5; I12 = -DIM1 tf (tf + DIM3)(DIM1 + DIM2)/2.
        {"Z", 1, 2, cslib2::kZ, {2.0, 0.5, 6.0, 7.0},
         {5.5, 0.4583333333333333, 35.458333333333336, 3.864583333333333,
          -2.0 * 0.5 * 6.5 * 2.5 / 2.0, 5.0 / 6.0 * 7.0 * 0.5, 5.0 / 6.0 * 2.0 * 2.5 * 0.5}},
        {"Z as a PBARL section", 0, 2, cslib2::kZ, {2.0, 0.5, 6.0, 7.0},
         {5.5, 0.4583333333333333, 35.458333333333336, 3.864583333333333, -8.125, 0.0, 0.0}},
        // Rectangle 2 by 4 with two triangles of base 2 and height 1.
        {"HEXA", 1, 2, cslib2::kHexa, {1.0, 6.0, 2.0},
         {10.0, 1.0e4 / (40.0 * (3.0 + 65.0 / 3.0)), 3.0, 65.0 / 3.0, 0.0, 5.0 / 6.0 * 10.0,
          5.0 / 6.0 * 10.0}},
        {"HAT", 1, 2, cslib2::kHat, {4.0, 0.5, 5.0, 1.0},
         {7.0, 7.0 * 0.25 / 3.0, 14.145833333333332, 32.083333333333336, 0.0,
          2.0 * 0.5 * 1.5 + 2.5, 2.0 * 0.5 * 4.0}},
        // Top and bottom walls equal: I12 0 and the shear areas of k.
        {"BOX1 with equal top and bottom", 1, 2, cslib2::kBox1, {5.0, 8.0, 0.6, 0.6, 0.3, 0.5},
         {11.44, 4.0 * std::pow(7.4 * 4.6, 2) / (7.4 / 0.5 + 7.4 / 0.3 + 4.6 / 0.6 + 4.6 / 0.6),
          103.28213333333333, 40.35153193473192, 0.0, 2.0 * kK * 8.0 * 0.3,
          2.0 * kK * 5.0 * 0.6}},
        {"BOX1 with four walls", 1, 2, cslib2::kBox1, {5.0, 8.0, 0.6, 0.4, 0.3, 0.5},
         {10.6, 4.0 * std::pow(7.5 * 4.6, 2) / (7.5 / 0.5 + 7.5 / 0.3 + 4.6 / 0.6 + 4.6 / 0.4),
          92.17389937106915, 39.00589937106916, 1.1094339622641507, 5.0 / 6.0 * 1.0 * 5.0,
          5.0 / 6.0 * 0.8 * 8.0}},
    };
    for (const ConstantsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 16> row;
        row.fill(kKeep);
        const int n = static_cast<int>(c.dims.size());
        int status = -1;
        kv12lb(c.kind, c.library, c.type, n, csd_of(c.dims, 0.25), row, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(row[0], 0.25) << "NSM";
        const char* names[] = {"A", "J", "I1", "I2", "I12", "AS1", "AS2"};
        for (std::size_t k = 0; k < 7; ++k) {
            double expected = c.expected[k];
            // A PBARL has a definite I12: tiny values become 0.
            if (c.kind == 0 && k == 4 && std::isnan(expected)) expected = 0.0;
            expect_close(row[k + 1], expected, names[k]);
        }
    }
    EXPECT_TRUE(codes().empty());
}

struct PointsCase {
    const char* name;
    int library;
    int type;
    std::vector<double> dims;
    std::array<double, 8> points;  // C, D, E, F (y, z each)
};

TEST_F(SectionLibraryTest, StressRecoveryPoints) {
    const double i_yc = 4.1075187969924825;  // centroid of the I below from flange 1
    const double t_yc = 7.153191489361703;   // of the T from the end of its stem
    const double l_yc = 1.8214285714285716, l_zc = 1.0571428571428572;
    const double chan_zc = 0.940506329113924;
    const PointsCase cases[] = {
        {"square of side 2", 1, cslib1::kSquare, {2.0}, {1, 1, 1, -1, -1, -1, -1, 1}},
        {"circle", 1, cslib1::kCircle, {2.0}, {0, 1, 1, 0, 0, -1, -1, 0}},
        {"tube", 1, cslib1::kTube, {2.0, 0.5}, {0, 1.5, 1.5, 0, 0, -1.5, -1.5, 0}},
        // Flanges 1.2 wide, 0.1 thick on a web 1 high.
        {"ibeam", 1, cslib1::kIbeam, {0.5, 0.1, 1.0, 0.2}, {0.6, 0.6, 0.6, -0.6, -0.6, -0.6, -0.6, 0.6}},
        // The equal angle: centroid 0.6848837209302325 from both outer faces.
        {"angle", 1, cslib1::kAngle, {2.0, 0.3, 2.0, 0.3},
         {-0.6848837209302325, 2.3 - 0.6848837209302325, 2.3 - 0.6848837209302325,
          -0.6848837209302325, -0.6848837209302325, -0.6848837209302325, 0.0,
          -0.6848837209302325}},
        {"ROD", 2, cslib2::kRod, {1.5}, {1.5, 0, 0, 1.5, -1.5, 0, 0, -1.5}},
        {"I", 2, cslib2::kI, {10.0, 6.0, 4.0, 0.5, 1.0, 0.8},
         {10.0 - i_yc, 2.0, -i_yc, 3.0, -i_yc, -3.0, 10.0 - i_yc, -2.0}},
        {"T", 2, cslib2::kT, {6.0, 10.0, 0.8, 0.5},
         {10.0 - t_yc, 0.0, 10.0 - t_yc, 3.0, -t_yc, 0.0, 10.0 - t_yc, -3.0}},
        {"T2", 2, cslib2::kT2, {6.0, 10.0, 0.8, 0.5},
         {t_yc, 0.25, -(10.0 - t_yc), 3.0, -(10.0 - t_yc), -3.0, t_yc, -0.25}},
        {"CHAN", 2, cslib2::kChan, {3.0, 8.0, 0.4, 0.6},
         {4.0, 3.0 - chan_zc, -4.0, 3.0 - chan_zc, -4.0, -chan_zc, 4.0, -chan_zc}},
        {"L", 2, cslib2::kL, {4.0, 6.0, 0.5, 0.4},
         {6.0 - l_yc, 0.4 - l_zc, -l_yc, 4.0 - l_zc, -l_yc, -l_zc, 6.0 - l_yc, -l_zc}},
        {"HEXA", 2, cslib2::kHexa, {1.0, 6.0, 2.0}, {1, 0, -1, 0, 0, 3, 0, -3}},
        // Centroid 2.25 above the brims.
        {"HAT", 2, cslib2::kHat, {4.0, 0.5, 5.0, 1.0}, {1.75, 2.5, -2.25, 3.5, -2.25, -3.5, 1.75, -2.5}},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 16> row{};
        int status = -1;
        kv12lb(1, c.library, c.type, static_cast<int>(c.dims.size()), csd_of(c.dims, 0.0), row,
               status);
        EXPECT_EQ(status, 0);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_NEAR(row[8 + k], c.points[k], 1e-12) << "point value " << k + 1;
    }
}

TEST_F(SectionLibraryTest, SparLeavesPointF) {
    std::array<double, 16> row;
    row.fill(kKeep);
    int status = -1;
    kv12lb(1, 1, cslib1::kSpar, 3, csd_of({0.5, 1.0, 0.2}, 0.0), row, status);
    EXPECT_EQ(status, 0);
    const std::array<double, 6> cde{0.0, 0.5, 0.0, -0.5, 0.0, 0.0};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(row[8 + k], cde[k]);
    EXPECT_EQ(row[14], kKeep);
    EXPECT_EQ(row[15], kKeep);
}

TEST_F(SectionLibraryTest, PbarlZeroesATinyProductOfArea) {
    // ROD writes no I12: a PBARL sets a negligible one to 0, keeps the shear areas.
    std::array<double, 16> row{};
    row[5] = 1e-12;
    int status = -1;
    kv12lb(0, 2, cslib2::kRod, 1, csd_of({1.0}, 0.0), row, status);
    EXPECT_EQ(row[5], 0.0);
    EXPECT_GT(row[6], 0.0);
    // A PBEAML section leaves the row as computed.
    row[5] = 1e-12;
    kv12lb(1, 2, cslib2::kRod, 1, csd_of({1.0}, 0.0), row, status);
    EXPECT_EQ(row[5], 1e-12);
}

struct RejectCase {
    const char* name;
    int library;
    int type;
    std::vector<double> dims;
    int status;
    bool reported;  // 129329 under KV12LB
};

TEST_F(SectionLibraryTest, RejectedSections) {
    const RejectCase cases[] = {
        {"TUBE without wall", 2, cslib2::kTube, {1.0, 1.0}, 1, true},
        {"TUBE with a thin wall", 2, cslib2::kTube, {1.0, 0.999999}, 0, false},
        {"I with a web as wide as flange 1", 2, cslib2::kI, {10.0, 0.5, 4.0, 0.5, 1.0, 0.8}, 1, true},
        {"I without web height", 2, cslib2::kI, {1.8, 6.0, 4.0, 0.5, 1.0, 0.8}, 1, true},
        {"CHAN without web height", 2, cslib2::kChan, {3.0, 1.2, 0.4, 0.6}, 1, true},
        {"HEXA without rectangle", 2, cslib2::kHexa, {3.0, 6.0, 2.0}, 1, true},
        {"L without leg", 2, cslib2::kL, {4.0, 0.5, 0.5, 0.4}, 1, true},
        {"BOX1 without hole", 2, cslib2::kBox1, {5.0, 1.0, 0.6, 0.4, 0.3, 0.5}, 1, true},
        {"a zero dimension", 2, cslib2::kBar, {2.0, 0.0}, 1, true},
        {"a negative dimension", 1, cslib1::kSquare, {-2.0}, 1, true},
        {"type outside CSLIB1", 1, 12, {1.0}, 1, false},
        {"type outside CSLIB2", 2, 20, {1.0}, 1, false},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = printed_text().size();
        std::array<double, 16> row;
        row.fill(kKeep);
        int status = -1;
        kv12lb(1, c.library, c.type, static_cast<int>(c.dims.size()), csd_of(c.dims, 0.5), row,
               status);
        EXPECT_EQ(status, c.status);
        const std::string printed = printed_text().substr(before);
        EXPECT_EQ(message_codes(printed), c.reported ? std::vector<int>{129329} : std::vector<int>{});
        if (c.reported) {
            EXPECT_NE(printed.find("KV12LB"), std::string::npos);
        }
        EXPECT_EQ(row[0], 0.5);
        if (c.status != 0) {
            for (std::size_t k = 1; k < 16; ++k) EXPECT_EQ(row[k], kKeep) << "slot " << k + 1;
        }
    }
}

TEST_F(SectionLibraryTest, OtherLibraryComputesNothing) {
    std::array<double, 16> row;
    row.fill(kKeep);
    int status = -1;
    kv12lb(1, 3, 1, 1, csd_of({1.0}, 0.5), row, status);
    EXPECT_EQ(status, 0);
    for (double v : row) EXPECT_EQ(v, kKeep);
}

// ---- kv12pb: shear-centre offsets -------------------------------------------------

struct OffsetCase {
    const char* name;
    int library;
    int type;
    std::vector<double> dims;
    double off1;
    double off2;
};

TEST_F(SectionLibraryTest, ShearCentreOffsets) {
    const OffsetCase cases[] = {
        {"T", 2, cslib2::kT, {6.0, 10.0, 0.8, 0.5}, -2.413753034926886, 0.0},
        {"T2", 2, cslib2::kT2, {6.0, 10.0, 0.8, 0.5}, 2.413753034926886, 0.0},
        {"CHAN1", 2, cslib2::kChan1, {2.0, 0.5, 8.0, 10.0}, 0.0, 1.3890159214092141},
        {"CHAN of the same shape", 2, cslib2::kChan, {2.5, 10.0, 0.5, 1.0}, 0.0, 1.2140921409214092},
        // CHAN2 uses the CHAN shape along y.
        {"CHAN2", 2, cslib2::kChan2, {1.0, 0.5, 2.5, 10.0}, 1.2140921409214092, 0.0},
        // T1 uses the T shape along z: flange 6 by 0.8 on a stem 9.2 by 0.5.
        {"T1", 2, cslib2::kT1, {6.0, 9.2, 0.8, 0.5}, 0.0, -2.413753034926886},
        // TEE of CSLIB1 is the same T with y and z exchanged.
        {"TEE", 1, cslib1::kTee, {2.75, 0.8, 9.2, 0.5}, 0.0, -2.413753034926886},
        {"Z", 2, cslib2::kZ, {2.0, 0.5, 6.0, 7.0}, 0.0, 0.0},
        {"I with equal flanges", 2, cslib2::kI, {10.0, 6.0, 6.0, 0.5, 1.0, 1.0}, 0.0, 0.0},
        {"BOX1 with equal walls", 2, cslib2::kBox1, {5.0, 8.0, 0.6, 0.6, 0.5, 0.5}, 0.0, 0.0},
        // Worked through the thin-walled closed-cell formulas step by step.
        {"BOX1 with four walls", 2, cslib2::kBox1, {5.0, 8.0, 0.6, 0.4, 0.3, 0.5},
         -0.35246490342088155, 0.527071519550891},
        {"BOX1 with equal top and bottom", 2, cslib2::kBox1, {5.0, 8.0, 0.6, 0.6, 0.3, 0.5}, 0.0,
         0.5053455611089923},
        {"ROD", 2, cslib2::kRod, {1.0}, 0.0, 0.0},
        {"BOX", 2, cslib2::kBox, {4.0, 6.0, 0.5, 0.25}, 0.0, 0.0},
        {"HEXA", 2, cslib2::kHexa, {1.0, 6.0, 2.0}, 0.0, 0.0},
        {"IBEAM", 1, cslib1::kIbeam, {0.5, 0.1, 1.0, 0.2}, 0.0, 0.0},
        {"other library", 3, 1, {1.0, 1.0, 1.0, 1.0}, 0.0, 0.0},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 16> dims{};
        std::copy(c.dims.begin(), c.dims.end(), dims.begin());
        double off1 = -9.0, off2 = -9.0;
        int iflag = -1, iwarn = 0;
        kv12pb(c.library, c.type, dims, 1, off1, off2, 6, iflag, iwarn);
        EXPECT_NEAR(off1, c.off1, 1e-12);
        EXPECT_NEAR(off2, c.off2, 1e-12);
        EXPECT_EQ(iflag, 0);
        EXPECT_EQ(iwarn, 0);
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(SectionLibraryTest, Box1OffsetVanishesAlongTheSymmetricAxis) {
    std::array<double, 16> dims{5.0, 8.0, 0.6, 0.4, 0.5, 0.5};  // DIM5 = DIM6
    double off1 = 0.0, off2 = -9.0;
    int iflag = 0, iwarn = 0;
    kv12pb(2, cslib2::kBox1, dims, 1, off1, off2, 6, iflag, iwarn);
    EXPECT_NE(off1, 0.0);
    EXPECT_EQ(off2, 0.0);
    dims = {5.0, 8.0, 0.6, 0.6, 0.3, 0.5};  // DIM3 = DIM4
    kv12pb(2, cslib2::kBox1, dims, 1, off1, off2, 6, iflag, iwarn);
    EXPECT_EQ(off1, 0.0);
    EXPECT_NE(off2, 0.0);
}

TEST_F(SectionLibraryTest, CslibOneShapesAreCslibTwoShapesTurned) {
    // RAIL is the I shape and ANGLE the L shape with y and z exchanged.
    std::array<double, 16> rail{1.5, 0.6, 2.0, 0.8, 8.0, 0.4};
    std::array<double, 16> i{0.6 + 8.0 + 0.8, 3.4, 4.4, 0.4, 0.6, 0.8};
    std::array<double, 16> angle{3.6, 0.5, 5.5, 0.4};
    std::array<double, 16> l{4.0, 6.0, 0.5, 0.4};
    double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    int iflag = 0, iwarn = 0;
    kv12pb(1, cslib1::kRail, rail, 1, a1, a2, 6, iflag, iwarn);
    kv12pb(2, cslib2::kI, i, 1, b1, b2, 6, iflag, iwarn);
    EXPECT_EQ(a1, 0.0);
    EXPECT_NE(a2, 0.0);
    EXPECT_NEAR(a2, b1, 1e-14);
    kv12pb(1, cslib1::kAngle, angle, 1, a1, a2, 6, iflag, iwarn);
    kv12pb(2, cslib2::kL, l, 1, b1, b2, 6, iflag, iwarn);
    EXPECT_NE(a1, 0.0);
    EXPECT_NEAR(a1, b2, 1e-14);
    EXPECT_NEAR(a2, b1, 1e-14);
}

TEST_F(SectionLibraryTest, ThinWalledAngleAndHat) {
    // L of legs 6 by 0.4 and 4 by 0.5 (W = 4, H = 6): the shear centre lies
    // near the legs' crossing, corrected by the flanges' own bending.
    const double w = 4.0, h = 6.0, th = 0.5, tv = 0.4;
    const double a = w * th + tv * (h - th);
    const double zc = (w * w * th + tv * tv * (h - th)) / (2 * a);
    const double yc = (h * h * tv + th * th * (w - tv)) / (2 * a);
    // Second moments of the two legs about the centroid.
    const double iyy = tv * h * h * h / 12 + tv * h * std::pow(yc - h / 2, 2) +
                       (w - tv) * th * th * th / 12 + (w - tv) * th * std::pow(yc - th / 2, 2);
    const double izz = th * w * w * w / 12 + th * w * std::pow(zc - w / 2, 2) +
                       (h - th) * tv * tv * tv / 12 + (h - th) * tv * std::pow(zc - tv / 2, 2);
    const double zs = tv / 2 + w / 2 * ((w - tv) * th * th * th / 12) / iyy;
    const double ys = th / 2 + h / 2 * ((h - th) * tv * tv * tv / 12) / izz;
    const ShapeCentres l = kv12b1(ThinWalledShape::L, 0, std::array<double, 4>{w, h, th, tv});
    EXPECT_NEAR(l.yc, 1.8214285714285716, 1e-14);
    EXPECT_NEAR(l.zc, 1.0571428571428572, 1e-14);
    EXPECT_NEAR(l.ys, ys, 1e-14);
    EXPECT_NEAR(l.zs, zs, 1e-14);
    // HAT 4 high, wall 0.5, crown 5 wide, brims 1: centroid 2.25 above the brims.
    const ShapeCentres hat = kv12b1(ThinWalledShape::Hat, 0, std::array<double, 4>{4.0, 0.5, 5.0, 1.0});
    EXPECT_NEAR(hat.yc, 2.25, 1e-14);
    EXPECT_EQ(hat.zc, 0.0);
    EXPECT_EQ(hat.zs, 0.0);
    // An open hat has its shear centre outside the crown, above it.
    EXPECT_GT(hat.ys, 4.0);
}

TEST_F(SectionLibraryTest, GeometryOfThePlateTypes) {
    struct Area {
        int type;
        std::vector<double> dims;
        double area;
    };
    const Area cases[] = {
        {cslib2::kH, {2.0, 1.0, 4.0, 0.5}, 2 * 4 * 0.5 + 2 * 0.5},
        {cslib2::kT1, {3.0, 4.0, 0.5, 0.4}, 1.6 + 1.5},
        {cslib2::kI1, {1.0, 0.5, 4.0, 5.0}, 2 * 1.5 * 0.5 + 0.5 * 4.0},
        {cslib2::kChan1, {1.0, 0.5, 4.0, 5.0}, 2 * 1.5 * 0.5 + 0.5 * 4.0},
        {cslib2::kChan2, {0.5, 0.4, 2.0, 6.0}, 2 * 0.5 * 2.0 + 0.4 * 5.0},
    };
    for (const Area& c : cases) {
        SCOPED_TRACE(c.type);
        SectionGeometry g;
        ASSERT_TRUE(cslib2_geometry(c.type, c.dims, g));
        EXPECT_NEAR(g.area, c.area, 1e-14);
    }
    SectionGeometry g;
    g.area = -1.0;
    EXPECT_FALSE(cslib2_geometry(cslib2::kRod, std::array<double, 1>{1.0}, g));
    EXPECT_FALSE(cslib2_geometry(cslib2::kI, std::array<double, 4>{1, 1, 1, 1}, g));
    EXPECT_EQ(g.area, -1.0);
}

}  // namespace
}  // namespace kelvora
