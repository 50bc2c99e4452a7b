#include "util/transforms.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using V3 = std::array<double, 3>;
using M3 = std::array<double, 9>;

const double kS3 = std::sqrt(3.0);

// A fresh run whose printed output is captured.
struct PrintedOutput : FreshRun, UnitCapture {
    PrintedOutput() : UnitCapture(kvc11i(4)) {}
};

// Systems: 1 rectangular turned 90 degrees about z with origin (1, 2, 3);
// 2 cylindrical along basic z with origin (1, 1, 0); 3 spherical at the
// basic origin; 4 an unknown type; 5 cylindrical (type 4) whose axis is
// basic x; 6 spherical (type 6) shifted to (0, 0, 10).
struct Systems {
    std::vector<int> idcord = {101, 2, 0, 11, 102, 1, 0, 12, 103, 3, 0, 13,
                               104, 7, 0, 14, 105, 4, 0, 15, 106, 6, 0, 16};
    std::vector<double> rcotrm = {
        0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3,   // 1
        1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0,    // 2
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,    // 3
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,    // 4
        0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,    // 5
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10};  // 6
};

void expect_vec(std::span<const double> got, std::span<const double> want, double tol = 1e-12) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << "word " << i + 1;
}

// ---------------------------------------------------------------- kernels

// T: the rotation of 90 degrees about z (axes (0,1,0), (-1,0,0), (0,0,1)).
const M3 kTurn = {0, 1, 0, -1, 0, 0, 0, 0, 1};

TEST(Transforms, StridedKernelsApplyMatrixAndTranspose) {
    // Two vectors 4 apart; word 4 and 8 are filler that must stay.
    const std::vector<double> in = {1, 0, 0, -7, 0, 2, 3, -9};
    std::vector<double> t_v(8, 0.0), tt_v(8, 0.0);
    t_v[3] = -7;
    t_v[7] = -9;
    tt_v[3] = -7;
    tt_v[7] = -9;
    kv0412(kTurn, in, t_v, 2, 4);
    kv0411(kTurn, in, tt_v, 2, 4);
    // T v: x -> y, y -> -x.
    expect_vec(t_v, std::vector<double>{0, 1, 0, -7, -2, 0, 3, -9});
    // T' v: components along the turned axes.
    expect_vec(tt_v, std::vector<double>{0, -1, 0, -7, 2, 0, 3, -9});
}

TEST(Transforms, StridedKernelsWorkInPlaceAndInvertEachOther) {
    std::vector<double> v = {0.3, -1.2, 2.5, 4.0, 0.1, -0.7};
    const std::vector<double> start = v;
    const M3 t = {0.6, 0.8, 0, -0.8, 0.6, 0, 0, 0, 1};
    kv0412(t, v, v, 2, 3);
    EXPECT_NEAR(v[0], 0.6 * 0.3 - 0.8 * -1.2, 1e-15);
    EXPECT_NEAR(v[1], 0.8 * 0.3 + 0.6 * -1.2, 1e-15);
    kv0411(t, v, v, 2, 3);
    expect_vec(v, start, 1e-14);
}

TEST(Transforms, StridedKernelsIgnoreNonPositiveCounts) {
    std::vector<double> v = {1, 2, 3};
    for (int n : {0, -1}) {
        kv0411(kTurn, v, v, n, 3);
        kv0412(kTurn, v, v, n, 3);
        kv0410(v, kTurn, v, n, 1);
    }
    expect_vec(v, std::vector<double>{1, 2, 3});
}

TEST(Transforms, StridedKernelsStopOnShortArrays) {
    std::vector<double> v(5, 0.0);
    EXPECT_THROW(kv0412(kTurn, v, v, 2, 3), FatalStop);
    EXPECT_THROW(kv0411(std::span<const double>(kTurn.data(), 8), v, v, 1, 3), FatalStop);
}

TEST(Transforms, RowBlockTimesMatrix) {
    // X is 2 x 3 stored with leading dimension 3; row 3 is filler.
    const std::vector<double> x = {1, 2, -5, 0, 3, -5, 0, 4, -5};
    std::vector<double> y = x;
    kv0410(x, kTurn, y, 2, 3);
    // Row (1,0,0) * T = first row of T = (0,-1,0); row (2,3,4) * T =
    // (3, -2, 4).
    expect_vec(y, std::vector<double>{0, 3, -5, -1, -2, -5, 0, 4, -5});
    kv0410(y, kTurn, y, 2, 3);  // in place: a second turn
    expect_vec(y, std::vector<double>{-1, -2, -5, 0, -3, -5, 0, 4, -5});
}

// ------------------------------------------------------- points, kv0451

struct PointCase {
    const char* what;
    int system;
    V3 given;
    V3 basic;
};

TEST(Transforms, PointsInSystemsBecomeBasicPoints) {
    Systems s;
    const PointCase cases[] = {
        {"basic copies", 0, {4, 5, 6}, {4, 5, 6}},
        {"rectangular: origin plus turned axes", 1, {1, 0, 2}, {1, 3, 5}},
        {"cylindrical r=2 theta=90", 2, {2, 90, 5}, {1, 3, 5}},
        {"cylindrical r=2 theta=0", 2, {2, 0, -1}, {3, 1, -1}},
        {"cylindrical r=4 theta=30", 2, {4, 30, 0}, {1 + 2 * kS3, 3, 0}},
        {"spherical on x", 3, {2, 90, 0}, {2, 0, 0}},
        {"spherical on z", 3, {2, 0, 45}, {0, 0, 2}},
        {"spherical theta=60 phi=90", 3, {4, 60, 90}, {0, 2 * kS3, 2}},
        {"spherical theta=120 phi=180", 3, {2, 120, 180}, {-kS3, 0, -1}},
        {"cylindrical about basic x", 5, {1, 0, 2}, {2, 1, 0}},
        {"cylindrical about basic x theta=90", 5, {3, 90, -1}, {-1, 0, 3}},
        {"shifted spherical", 6, {1, 180, 0}, {0, 0, 9}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        V3 q{-99, -99, -99};
        kv0451(c.system, s.idcord, s.rcotrm, c.given, q);
        expect_vec(q, c.basic);
        V3 same = c.given;  // in place
        kv0451(c.system, s.idcord, s.rcotrm, same, same);
        expect_vec(same, c.basic);
    }
}

TEST(Transforms, PointInUnknownSystemKindIsReported) {
    Systems s;
    PrintedOutput out;
    V3 q{7, 8, 9};
    kv0451(4, s.idcord, s.rcotrm, V3{1, 2, 3}, q);
    expect_vec(q, V3{7, 8, 9});
    EXPECT_TRUE(out.contains("INVALID COORDINATE TYPE :       7"));
    EXPECT_TRUE(out.contains("\"KV0451\""));
}

// -------------------------------------------------- frames at a point

struct FrameCase {
    const char* what;
    int system;
    V3 point;
    M3 frame;  // axes in basic, by columns
};

TEST(Transforms, SystemMatrixAtPoint) {
    Systems s;
    const double h = std::sqrt(0.5);
    const FrameCase cases[] = {
        {"rectangular copies the stored axes", 1, {9, 9, 9}, kTurn},
        // Cylindrical: radial from the axis through (1,1,0), tangential,
        // axial.
        {"cylindrical on +y side", 2, {1, 3, 7}, {0, 1, 0, -1, 0, 0, 0, 0, 1}},
        {"cylindrical at 45 degrees", 2, {3, 3, -2}, {h, h, 0, -h, h, 0, 0, 0, 1}},
        {"cylindrical on the axis keeps stored axes", 2, {1, 1, 5}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"cylindrical about basic x", 5, {4, 0, 2}, {0, 0, 1, 0, -1, 0, 1, 0, 0}},
        // Spherical: radial, polar (growing theta), azimuthal.
        {"spherical on x", 3, {2, 0, 0}, {1, 0, 0, 0, 0, -1, 0, 1, 0}},
        {"spherical on y", 3, {0, 3, 0}, {0, 1, 0, 0, 0, -1, -1, 0, 0}},
        {"spherical at the origin: z, x, y", 3, {0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 0}},
        {"spherical on the z axis", 3, {0, 0, 3}, {0, 0, 1, 1, 0, 0, 0, 1, 0}},
        {"shifted spherical below its origin", 6, {0, 0, 5}, {0, 0, -1, 1, 0, 0, 0, -1, 0}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        M3 t{};
        t.fill(-5);
        kv0441(c.system, 6, s.idcord, s.rcotrm, c.point, t);
        expect_vec(t, c.frame);
    }
}

TEST(Transforms, SphericalFrameMatchesAnalyticAxes) {
    Systems s;
    const double angles[][2] = {{30, 45}, {150, 200}, {89, 359}, {10, -60}};
    for (const auto& a : angles) {
        const double th = a[0] * M_PI / 180, ph = a[1] * M_PI / 180;
        const double r = 2.5;
        const V3 x = {r * std::sin(th) * std::cos(ph), r * std::sin(th) * std::sin(ph),
                      r * std::cos(th)};
        M3 t{};
        kv0441(3, 6, s.idcord, s.rcotrm, x, t);
        const M3 want = {std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph), std::cos(th),
                         std::cos(th) * std::cos(ph), std::cos(th) * std::sin(ph), -std::sin(th),
                         -std::sin(ph), std::cos(ph), 0};
        expect_vec(t, want, 1e-12);
    }
}

// The frame at a point is the normalised derivative of the point with
// respect to the system's coordinates: checks kv0441 against kv0451.
TEST(Transforms, FrameAxesFollowTheCoordinateLines) {
    Systems s;
    struct Case {
        int system;
        V3 coords;  // in the system
    };
    const Case cases[] = {{2, {2.0, 35, 1}}, {5, {1.5, 200, -3}}, {3, {3.0, 40, 70}},
                          {6, {1.2, 130, 250}}};
    const double d = 1e-6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        V3 x{};
        kv0451(c.system, s.idcord, s.rcotrm, c.coords, x);
        M3 t{};
        kv0441(c.system, 6, s.idcord, s.rcotrm, x, t);
        for (int k = 0; k < 3; ++k) {
            V3 cp = c.coords, cm = c.coords;
            cp[k] += d;
            cm[k] -= d;
            V3 xp{}, xm{};
            kv0451(c.system, s.idcord, s.rcotrm, cp, xp);
            kv0451(c.system, s.idcord, s.rcotrm, cm, xm);
            V3 g{xp[0] - xm[0], xp[1] - xm[1], xp[2] - xm[2]};
            const double len = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
            for (double& v : g) v /= len;
            expect_vec(std::span<const double>(t.data() + 3 * k, 3), g, 1e-8);
        }
    }
}

TEST(Transforms, InvalidSystemRowGivesIdentityAndMessage) {
    Systems s;
    const M3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int row : {0, -3, 7}) {
        SCOPED_TRACE(row);
        PrintedOutput out;
        M3 t{};
        t.fill(4);
        kv0441(row, 6, s.idcord, s.rcotrm, V3{1, 2, 3}, t);
        expect_vec(t, identity);
        EXPECT_TRUE(out.contains("\"KV0441\""));
        EXPECT_TRUE(out.contains("ERROR CODE =  44101"));
        EXPECT_TRUE(out.contains("INVALID INTERNAL COORDINATE NUMBER :" +
                            std::string(row < 0 ? "      " : "       ") + std::to_string(row)));
    }
}

TEST(Transforms, UnknownSystemTypeGivesIdentityAndMessage) {
    Systems s;
    PrintedOutput out;
    M3 t{};
    t.fill(4);
    kv0441(4, 6, s.idcord, s.rcotrm, V3{1, 2, 3}, t);
    expect_vec(t, M3{1, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_TRUE(out.contains("ERROR CODE =  44102"));
    EXPECT_TRUE(out.contains("INVALID COORDINATE TYPE :       7"));
}

TEST(Transforms, FramesAreProperRotations) {
    Systems s;
    const V3 points[] = {{0.3, -2, 1}, {5, 1, -4}, {-1, -1, 0.5}};
    for (int sys : {1, 2, 3, 5, 6}) {
        for (const V3& x : points) {
            M3 t{};
            kv0441(sys, 6, s.idcord, s.rcotrm, x, t);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double p = 0;
                    for (int k = 0; k < 3; ++k) p += t[3 * i + k] * t[3 * j + k];
                    EXPECT_NEAR(p, i == j ? 1.0 : 0.0, 1e-13);
                }
            const double det = t[0] * (t[4] * t[8] - t[7] * t[5]) -
                               t[3] * (t[1] * t[8] - t[7] * t[2]) +
                               t[6] * (t[1] * t[5] - t[4] * t[2]);
            EXPECT_NEAR(det, 1.0, 1e-13) << "system " << sys;
        }
    }
}

// ---------------------------------------------- vectors between systems

TEST(Transforms, VectorsBetweenSystemAndBasic) {
    Systems s;
    const V3 x = {1, 3, 7};  // on the +y side of cylindrical system 2
    // A radial unit vector of system 2 is basic +y there.
    V3 w{};
    kv0452(2, s.idcord, s.rcotrm, x, V3{1, 0, 0}, w);
    expect_vec(w, V3{0, 1, 0});
    kv0452(2, s.idcord, s.rcotrm, x, V3{0, 2, 0}, w);
    expect_vec(w, V3{-2, 0, 0});
    // Basic +y seen in system 1 (turned 90 degrees) is its x axis.
    kv0442(1, s.idcord, s.rcotrm, x, V3{0, 5, 0}, w);
    expect_vec(w, V3{5, 0, 0});
    // Row 0 copies both ways.
    kv0442(0, s.idcord, s.rcotrm, x, V3{1, 2, 3}, w);
    expect_vec(w, V3{1, 2, 3});
    kv0452(0, s.idcord, s.rcotrm, x, V3{3, 2, 1}, w);
    expect_vec(w, V3{3, 2, 1});
}

TEST(Transforms, RoundTripBasicSystemBasic) {
    Systems s;
    const V3 v = {0.7, -1.9, 2.2};
    const V3 points[] = {{2, -1, 4}, {-3, 0.5, 1}, {0.1, 0.2, -6}};
    for (int sys : {0, 1, 2, 3, 5, 6}) {
        for (const V3& x : points) {
            V3 w = v;
            kv0442(sys, s.idcord, s.rcotrm, x, w, w);  // in place
            kv0452(sys, s.idcord, s.rcotrm, x, w, w);
            expect_vec(w, v, 1e-13);
        }
    }
}

TEST(Transforms, VectorsInUnknownSystemTypeAreReportedAndLeft) {
    Systems s;
    PrintedOutput out;
    V3 w{8, 8, 8};
    kv0452(4, s.idcord, s.rcotrm, V3{1, 1, 1}, V3{1, 2, 3}, w);
    expect_vec(w, V3{8, 8, 8});
    EXPECT_TRUE(out.contains("\"KV0452\""));
    EXPECT_TRUE(out.contains("ERROR CODE =  45201"));
    kv0442(4, s.idcord, s.rcotrm, V3{1, 1, 1}, V3{1, 2, 3}, w);
    expect_vec(w, V3{8, 8, 8});
    EXPECT_TRUE(out.contains("\"KV0442\""));
    EXPECT_TRUE(out.contains("ERROR CODE =  44201"));
}

TEST(Transforms, VectorFromSystemToSystem) {
    Systems s;
    const V3 x = {1, 3, 7};
    V3 out{};
    // Radial of cylinder 2 at x is basic +y, the x axis of system 1.
    kv0443(2, 1, s.idcord, s.rcotrm, x, V3{1, 0, 0}, out);
    expect_vec(out, V3{1, 0, 0});
    // Tangential of cylinder 2 there is basic -x, the y axis of system 1.
    kv0443(2, 1, s.idcord, s.rcotrm, x, V3{0, 1, 0}, out);
    expect_vec(out, V3{0, 1, 0});
    kv0443(3, 3, s.idcord, s.rcotrm, x, V3{4, 5, 6}, out);
    expect_vec(out, V3{4, 5, 6});
}

TEST(Transforms, TensorIntoBasic) {
    Systems s;
    // diag(1, 2, 3) along the axes of system 1: basic x is its -y axis,
    // basic y its x axis, so basic diag(2, 1, 3).
    M3 b = {1, 0, 0, 0, 2, 0, 0, 0, 3};
    kv0446(1, 6, s.idcord, s.rcotrm, V3{0, 0, 0}, b);
    expect_vec(b, M3{2, 0, 0, 0, 1, 0, 0, 0, 3});
    // A shear component along the turned axes (x'y' = 1) changes sign:
    // x' = y, y' = -x, so the basic xy component is -1.
    M3 shear = {0, 1, 0, 1, 0, 0, 0, 0, 0};
    kv0446(1, 6, s.idcord, s.rcotrm, V3{0, 0, 0}, shear);
    expect_vec(shear, M3{0, -1, 0, -1, 0, 0, 0, 0, 0});
    M3 same = {1, 2, 3, 2, 5, 6, 3, 6, 9};
    const M3 before = same;
    kv0446(0, 6, s.idcord, s.rcotrm, V3{0, 0, 0}, same);
    expect_vec(same, before);
}

TEST(Transforms, GridDisplacementSystemMatrix) {
    Systems s;
    const std::vector<int> igcord = {0, 0, 0, 2};
    const std::vector<double> xyzd = {5, 5, 5, 1, 3, 7};
    M3 t{};
    kv0440(1, 2, 6, igcord, s.idcord, xyzd, s.rcotrm, t);
    expect_vec(t, M3{1, 0, 0, 0, 1, 0, 0, 0, 1});
    kv0440(2, 2, 6, igcord, s.idcord, xyzd, s.rcotrm, t);
    expect_vec(t, M3{0, 1, 0, -1, 0, 0, 0, 0, 1});
    for (int k : {0, 3}) {
        PrintedOutput out;
        M3 kept{};
        kept.fill(6);
        kv0440(k, 2, 6, igcord, s.idcord, xyzd, s.rcotrm, kept);
        expect_vec(kept, M3{6, 6, 6, 6, 6, 6, 6, 6, 6});
        EXPECT_TRUE(out.contains("\"KV0440\""));
        EXPECT_TRUE(out.contains("ERROR CODE =  44001"));
    }
}

// ------------------------------------------ unit vectors and frames

TEST(Transforms, UnitVectorBetweenPoints) {
    struct Case {
        V3 a, b, u;
        double d;
        int status;
    };
    const Case cases[] = {
        {{1, 1, 1}, {4, 5, 1}, {0.6, 0.8, 0}, 5, 0},
        {{0, 0, 0}, {0, 0, -2}, {0, 0, -1}, 2, 0},
        // Coincident: raw difference, squared distance, status 47101.
        {{2, 3, 4}, {2, 3, 4}, {0, 0, 0}, 0, 47101},
    };
    for (const Case& c : cases) {
        V3 u{9, 9, 9};
        double d = -1;
        int status = 12345;
        kv0471(u, c.a, c.b, d, status);
        expect_vec(u, c.u);
        EXPECT_DOUBLE_EQ(d, c.d);
        EXPECT_EQ(status, c.status);
    }
}

TEST(Transforms, UnitNormalOfTwoVectors) {
    struct Case {
        V3 a, b, c;
        double length;
        int status;
    };
    const Case cases[] = {
        {{2, 0, 0}, {0, 3, 0}, {0, 0, 1}, 6, 0},
        {{0, 0, 1}, {0, 4, 0}, {-1, 0, 0}, 4, 0},
        {{1, 2, 3}, {2, 4, 6}, {7, 7, 7}, 0, 47201},  // parallel: c untouched
        {{0, 0, 0}, {1, 0, 0}, {7, 7, 7}, 0, 47201},
    };
    for (const Case& k : cases) {
        V3 c{7, 7, 7};
        double length = -1;
        int status = 12345;
        kv0472(k.a, k.b, c, length, status);
        expect_vec(c, k.c);
        EXPECT_DOUBLE_EQ(length, k.length);
        EXPECT_EQ(status, k.status);
    }
}

TEST(Transforms, ElementFrameFromThreePoints) {
    struct Case {
        V3 p1, p2, p3;
        M3 frame;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        // x along basic y, the third point above: z = y x z-dir = basic x.
        {{1, 1, 1}, {1, 3, 1}, {1, 1, 4}, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
        // The third point only fixes the plane: y points to its side.
        {{0, 0, 0}, {3, 0, 0}, {7, -2, 0}, {1, 0, 0, 0, -1, 0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        PrintedOutput out;
        M3 t{};
        int status = 12345;
        kv04tx(c.p1, c.p2, c.p3, t, status);
        EXPECT_EQ(status, 0);
        expect_vec(t, c.frame);
        M3 tz{};
        kv04tz(c.p1, c.p2, c.p3, tz, status);
        EXPECT_EQ(status, 0);
        expect_vec(tz, c.frame);
        EXPECT_EQ(out.text(), "");
    }
}

TEST(Transforms, DegenerateElementFrames) {
    struct Case {
        const char* what;
        V3 p1, p2, p3;
        int status;
    };
    const Case cases[] = {
        {"first two coincide", {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, 47101},
        {"first and third coincide", {1, 2, 3}, {2, 2, 3}, {1, 2, 3}, 47101},
        {"collinear", {0, 0, 0}, {1, 1, 1}, {3, 3, 3}, 47201},
        {"second and third coincide", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 47201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintedOutput out;
        M3 t{};
        int status = 0;
        kv04tz(c.p1, c.p2, c.p3, t, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.text(), "");
        status = 0;
        kv04tx(c.p1, c.p2, c.p3, t, status);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(out.contains("\"KV04TX\""));
        EXPECT_TRUE(out.contains("ERROR CODE =  49301"));
        EXPECT_TRUE(out.contains("     INVALID ELEMENT COORDINATE SYSTEM.\n"));
        EXPECT_EQ(tally_error_count(), 1);
    }
}

}  // namespace
}  // namespace kelvora
