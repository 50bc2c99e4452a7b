// Section constants of the library cross-sections (kv04lb, kv12lb).
#include "input/section_constants.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "design/user_libraries.hpp"
#include "input/input_messages.hpp"
#include "input/section_library.hpp"
#include "util/util_messages.hpp"

namespace kelvora {
namespace {

// The constants of the library formulas, as the section library has always
// used them.
constexpr double kPi = 3.1415927;
constexpr double kInverseTwoPi = 0.1591549;
constexpr double kSparShear = 0.8600000143051147;  // 0.86 in single precision
constexpr double kSquareTorsion = 0.1406;
constexpr double kRectTorsionSlope = 0.1148462;
constexpr double kIbeamSixth = 0.166667;

// Dimensions each built-in type reads and results it writes.
constexpr std::array<int, 15> kBuiltinDims{0, 1, 2, 1, 2, 3, 3, 4, 4, 6, 4, 4, 1, 2, 3};
constexpr std::array<int, 15> kBuiltinResults{0, 4, 5, 4, 4, 6, 6, 6, 6, 6, 6, 7, 3, 3, 3};

constexpr int kFirstUserType = 15;
constexpr int kLastUserType = 25;
// Room for a user type's dimensions and results.
constexpr std::size_t kUserWords = 16;

void report_04lb(int code, int type) {
    const int iarg[] = {type};
    kv0499("04LB", code, iarg);
}

// Types 1 to 14 of kv04lb; sp holds enough words.
void builtin_constants(int type, std::span<const double> dim, double nu, std::span<double> sp) {
    auto D = [&](int k) { return dim[static_cast<std::size_t>(k - 1)]; };
    auto SP = [&](int k) -> double& { return sp[static_cast<std::size_t>(k - 1)]; };
    const double k = 10.0 * (1.0 + nu) / (12.0 + 11.0 * nu);
    switch (type) {
    case 1: {  // SQUARE
        const double a = D(1);
        SP(1) = a * a;
        SP(2) = a * a * a * a / 12.0;
        SP(3) = kSquareTorsion * a * a * a * a;
        SP(4) = k * SP(1);
        break;
    }
    case 2: {  // RECT
        const double b = D(1), h = D(2);
        SP(1) = b * h;
        SP(2) = b * h * h * h / 12.0;
        SP(3) = h * b * b * b / 12.0;
        const double l = b >= h ? b : h;
        const double s = b >= h ? h : b;
        SP(4) = (kSquareTorsion + kRectTorsionSlope * std::atan(l / s - 1.0)) * s * s * s * l;
        SP(5) = k * SP(1);
        break;
    }
    case 3: {  // CIRCLE
        const double r = D(1) / 2.0;
        SP(1) = kPi * r * r;
        SP(2) = SP(1) * r * r / 4.0;
        SP(3) = SP(1) * r * r / 2.0;
        SP(4) = 6.0 * SP(1) * (1.0 + nu) / (7.0 + 6.0 * nu);
        break;
    }
    case 4: {  // TUBE: inner diameter and wall
        const double d = D(1), t = D(2);
        SP(1) = kPi * (d + t) * t;
        SP(2) = kPi / 8.0 *
                (d * d * d * t + 3.0 * d * d * t * t + 4.0 * d * t * t * t + 2.0 * t * t * t * t);
        SP(3) = 2.0 * SP(2);
        const double m = d / (d + 2.0 * t);
        const double q = 1.0 + m * m;
        SP(4) = 6.0 * SP(1) * (1.0 + nu) * q * q /
                ((7.0 + 6.0 * nu) * q * q + (20.0 + 12.0 * nu) * m * m);
        break;
    }
    case 5: {  // SPAR: cap area, web height, web thickness
        const double c = D(1), h = D(2), t = D(3);
        SP(1) = h * t + 2.0 * c;
        SP(2) = h * h * h * t / 12.0 + kInverseTwoPi * c * c + 0.5 * c * h * h;
        SP(3) = kInverseTwoPi * c * c + t * t * t * h / 12.0;
        SP(4) = t * t * t * h / 3.0;
        SP(5) = kSparShear * SP(1);
        const double p = 2.0 * c / (h * t);
        const double p2 = p * p, p3 = p2 * p;
        SP(6) = 10.0 * SP(1) * (1.0 + nu) * (1.0 + 3.0 * p) * (1.0 + 3.0 * p) /
                (12.0 + 72.0 * p + 150.0 * p2 + 90.0 * p3 +
                 nu * (11.0 + 66.0 * p + 135.0 * p2 + 90.0 * p3));
        break;
    }
    case 6:    // BOX3: walls of one thickness all round
    case 7: {  // BOX4: top and bottom walls tf, side walls tw
        const double b = D(1), tf = D(2), h = D(3);
        const double tw = type == 6 ? D(2) : D(4);
        const double bo = b + 2.0 * tw, ho = h + 2.0 * tf;
        SP(1) = bo * ho - b * h;
        SP(2) = (ho * ho * ho * bo - h * h * h * b) / 12.0;
        SP(3) = (bo * bo * bo * ho - b * b * b * h) / 12.0;
        SP(4) = 2.0 * (b + tw) * (b + tw) * (h + tf) * (h + tf) * tf * tw /
                ((b + tw) * tw + (h + tf) * tf);
        SP(5) = 2.0 * k * bo * tf;
        SP(6) = 2.0 * k * ho * tw;
        break;
    }
    case 8: {  // IBEAM: flange overhang, flange thickness, web height, web thickness
        const double c = D(1), tf = D(2), hw = D(3), tw = D(4);
        const double bf = 2.0 * c + tw, ho = hw + 2.0 * tf;
        SP(1) = 2.0 * tf * bf + tw * hw;
        SP(2) = (ho * ho * ho * bf - (bf - tw) * hw * hw * hw) / 12.0;
        SP(3) = kIbeamSixth * tf * bf * bf * bf + hw * tw * tw * tw / 12.0;
        SP(4) = (2.0 * tf * tf * tf * bf + tw * tw * tw * hw) / 3.0;
        SP(5) = 2.0 * k * bf * tf;
        SP(6) = k * ho * tw;
        break;
    }
    case 9: {  // RAIL: flange 1 (c1, t1), flange 2 (c2, t2), web (hw, tw)
        const double c1 = D(1), t1 = D(2), c2 = D(3), t2 = D(4), hw = D(5), tw = D(6);
        const double b1 = 2.0 * c1 + tw, b2 = 2.0 * c2 + tw;
        const double a1 = t1 * b1, aw = tw * hw, a2 = t2 * b2;
        const double ho = hw + t1 + t2;
        SP(1) = a1 + aw + a2;
        const double zc = (a1 * t1 / 2.0 + aw * (t1 + hw / 2.0) + a2 * (ho - t2 / 2.0)) / SP(1);
        const double e1 = zc - t1 / 2.0, ew = t1 + hw / 2.0 - zc, e2 = ho - t2 / 2.0 - zc;
        SP(2) = (t1 * t1 * a1 + hw * hw * aw + t2 * t2 * a2) / 12.0 + a1 * e1 * e1 + aw * ew * ew +
                a2 * e2 * e2;
        SP(3) = (b1 * b1 * a1 + tw * tw * aw + b2 * b2 * a2) / 12.0;
        SP(4) = (t1 * t1 * a1 + tw * tw * aw + t2 * t2 * a2) / 3.0;
        SP(5) = k * (a1 + a2);
        SP(6) = k * ho * tw;
        break;
    }
    case 10: {  // TEE: flange overhang, flange thickness, stem height, stem thickness
        const double c = D(1), tf = D(2), hs = D(3), ts = D(4);
        const double bf = 2.0 * c + ts, af = tf * bf, as = ts * hs, ho = hs + tf;
        SP(1) = af + as;
        const double zc = (af * (ho - tf / 2.0) + as * hs / 2.0) / SP(1);
        const double ef = ho - tf / 2.0 - zc, es = hs / 2.0 - zc;
        SP(2) = (hs * hs * as + tf * tf * af) / 12.0 + af * ef * ef + as * es * es;
        SP(3) = (bf * bf * af + ts * ts * as) / 12.0;
        SP(4) = (tf * tf * af + ts * ts * as) / 3.0;
        SP(5) = k * af;
        SP(6) = k * ho * ts;
        break;
    }
    case 11: {  // ANGLE: leg 1 (c1 beyond leg 2, t1 thick), leg 2 (c2 beyond leg 1, t2 thick)
        const double c1 = D(1), t1 = D(2), c2 = D(3), t2 = D(4);
        const double l1 = c1 + t2, a1 = t1 * l1, a2 = t2 * c2;
        SP(1) = a1 + a2;
        const double yc = (a1 * l1 / 2.0 + a2 * t2 / 2.0) / SP(1);
        const double zc = (a1 * t1 / 2.0 + a2 * (t1 + c2 / 2.0)) / SP(1);
        SP(2) = (c2 * c2 * a2 + t1 * t1 * a1) / 12.0 + a1 * (zc - t1 / 2.0) * (zc - t1 / 2.0) +
                a2 * (zc - t1 - c2 / 2.0) * (zc - t1 - c2 / 2.0);
        SP(3) = (l1 * l1 * a1 + t2 * t2 * a2) / 12.0 + a1 * (yc - l1 / 2.0) * (yc - l1 / 2.0) +
                a2 * (yc - t2 / 2.0) * (yc - t2 / 2.0);
        SP(4) = a1 * (l1 / 2.0 - yc) * (t1 / 2.0 - zc) +
                a2 * (t2 / 2.0 - yc) * (t1 + c2 / 2.0 - zc);
        SP(5) = (t1 * t1 * a1 + t2 * t2 * a2) / 3.0;
        SP(6) = k * l1 * t1;
        SP(7) = k * (c2 + t1) * t2;
        break;
    }
    case 12: {  // one plate
        const double t = D(1);
        SP(1) = t;
        SP(2) = t * t * t / 12.0;
        SP(3) = 5.0 * t / 6.0;
        break;
    }
    case 13: {  // two equal faces about a core
        const double t = D(1), hc = D(2);
        SP(1) = 2.0 * t;
        SP(2) = t * t * t / 6.0 + t * (t + hc) * (t + hc) / 2.0;
        SP(3) = hc;
        break;
    }
    case 14: {  // two faces with a gap
        const double t1 = D(1), t2 = D(2), g = D(3);
        const double y = (t1 * t1 / 2.0 + t2 * (t1 + g + t2 / 2.0)) / (t1 + t2);
        SP(1) = t1 + t2;
        SP(2) = t1 * t1 * t1 / 12.0 + t2 * t2 * t2 / 12.0 + t1 * (y - t1 / 2.0) * (y - t1 / 2.0) +
                t2 * (t1 + g + t2 / 2.0 - y) * (t1 + g + t2 / 2.0 - y);
        SP(3) = g;
        break;
    }
    default:
        break;
    }
}

// ---- kv12lb ----------------------------------------------------------------

// Output slots (PROP columns) of kv12lb, 1-based.
constexpr int kSlotNsm = 1, kSlotArea = 2, kSlotJ = 3, kSlotI1 = 4, kSlotI2 = 5, kSlotI12 = 6,
              kSlotAs1 = 7, kSlotAs2 = 8;
constexpr int kSlotC = 9;  // C y, C z, D y, D z, E y, E z, F y, F z follow

class Row {
public:
    explicit Row(std::span<double> row) : row_(row) {}
    double& operator()(int slot) { return row_[static_cast<std::size_t>(slot - 1)]; }
    double operator()(int slot) const { return row_[static_cast<std::size_t>(slot - 1)]; }
    // Points C, D, E, F (y, z each).
    void points(double cy, double cz, double dy, double dz, double ey, double ez, double fy,
                double fz) {
        three_points(cy, cz, dy, dz, ey, ez);
        (*this)(kSlotC + 6) = fy;
        (*this)(kSlotC + 7) = fz;
    }
    void three_points(double cy, double cz, double dy, double dz, double ey, double ez) {
        (*this)(kSlotC) = cy;
        (*this)(kSlotC + 1) = cz;
        (*this)(kSlotC + 2) = dy;
        (*this)(kSlotC + 3) = dz;
        (*this)(kSlotC + 4) = ey;
        (*this)(kSlotC + 5) = ez;
    }
    // The four corners (y0, z0), (y0, -z0), (-y0, -z0), (-y0, z0).
    void corners(double y0, double z0) { points(y0, z0, y0, -z0, -y0, -z0, -y0, z0); }

private:
    std::span<double> row_;
};

// Where the results of kv04lb go: slots 2..8 (0: not written).
struct Placement {
    int area, torsion, i1, i2, i12, as1, as2;
};

void place(Row& row, const std::array<double, 8>& sp, const Placement& p) {
    auto SP = [&](int k) { return sp[static_cast<std::size_t>(k - 1)]; };
    row(kSlotArea) = SP(p.area);
    row(kSlotJ) = SP(p.torsion);
    row(kSlotI1) = SP(p.i1);
    row(kSlotI2) = SP(p.i2);
    if (p.i12 != 0) row(kSlotI12) = SP(p.i12);
    row(kSlotAs1) = SP(p.as1);
    row(kSlotAs2) = SP(p.as2);
}

std::array<double, 8> library_constants(int type, std::array<double, 6> dims) {
    std::array<double, 8> sp{};
    int status = 0;
    kv04lb(type, dims, kSectionPoisson, sp, status);
    return sp;
}

void reject() { kv1299("KV12LB", 129329); }

// CSLIB1 sections. Returns the status.
int library1(int type, std::span<const double> csd, Row& row) {
    using namespace cslib1;
    auto D = [&](int k) { return csd[static_cast<std::size_t>(k - 1)]; };
    const std::array<double, 8> sp =
        library_constants(type, {D(1), D(2), D(3), D(4), D(5), D(6)});
    switch (type) {
    case kSquare:
    case kCircle:
    case kTube:
        place(row, sp, {1, 3, 2, 2, 0, 4, 4});
        break;
    case kRect:
        place(row, sp, {1, 4, 3, 2, 0, 5, 5});
        break;
    case kAngle:
        place(row, sp, {1, 5, 3, 2, 4, 7, 6});
        break;
    default:
        place(row, sp, {1, 4, 3, 2, 0, 5, 6});
        break;
    }
    switch (type) {
    case kSquare:
        row.corners(D(1) / 2.0, D(1) / 2.0);
        break;
    case kRect:
        row.corners(D(1) / 2.0, D(2) / 2.0);
        break;
    case kCircle: {
        const double r = D(1) / 2.0;
        row.points(0.0, r, r, 0.0, 0.0, -r, -r, 0.0);
        break;
    }
    case kTube: {
        const double r = D(1) / 2.0 + D(2);
        row.points(0.0, r, r, 0.0, 0.0, -r, -r, 0.0);
        break;
    }
    case kSpar:
        row.three_points(0.0, D(2) / 2.0, 0.0, -D(2) / 2.0, 0.0, 0.0);
        break;
    case kBox3:
        row.corners(D(1) / 2.0 + D(2), D(3) / 2.0 + D(2));
        break;
    case kBox4:
        row.corners(D(1) / 2.0 + D(4), D(3) / 2.0 + D(2));
        break;
    case kIbeam:
        row.corners(D(1) + D(4) / 2.0, D(2) + D(3) / 2.0);
        break;
    case kRail: {
        // zc above the outer face of flange 1.
        const double tw = D(6);
        const double a1 = D(2) * (2.0 * D(1) + tw), aw = tw * D(5), a2 = D(4) * (2.0 * D(3) + tw);
        const double h = D(2) + D(5) + D(4);
        const double zc =
            (a1 * D(2) / 2.0 + aw * (D(2) + D(5) / 2.0) + a2 * (h - D(4) / 2.0)) / (a1 + aw + a2);
        row.points(D(3) + tw / 2.0, h - zc, D(1) + tw / 2.0, -zc, -(D(1) + tw / 2.0), -zc,
                   -(D(3) + tw / 2.0), h - zc);
        break;
    }
    case kTee: {
        // zc above the free end of the stem.
        const double af = D(2) * (2.0 * D(1) + D(4)), as = D(4) * D(3);
        const double h = D(3) + D(2);
        const double zc = (af * (h - D(2) / 2.0) + as * D(3) / 2.0) / (af + as);
        row.points(D(1) + D(4) / 2.0, h - zc, 0.0, -zc, -(D(1) + D(4) / 2.0), h - zc, 0.0, 0.0);
        break;
    }
    case kAngle: {
        // yc, zc from the outer faces y = 0 and z = 0.
        const double l1 = D(1) + D(4), a1 = D(2) * l1, a2 = D(4) * D(3);
        const double yc = (a1 * l1 / 2.0 + a2 * D(4) / 2.0) / (a1 + a2);
        const double zc = (a1 * D(2) / 2.0 + a2 * (D(2) + D(3) / 2.0)) / (a1 + a2);
        row.points(-yc, D(2) + D(3) - zc, D(1) + D(4) - yc, -zc, -yc, -zc, 0.0, -zc);
        break;
    }
    default:
        break;
    }
    return 0;
}

// The thickness tests of the CSLIB2 types: false when a member of the
// section is left without positive thickness.
bool library2_dimensions_hold(int type, std::span<const double> csd) {
    using namespace cslib2;
    auto D = [&](int k) { return csd[static_cast<std::size_t>(k - 1)]; };
    switch (type) {
    case kTube:
        return D(1) - D(2) > 0.0;
    case kI:
        return (D(2) - D(4)) / 2.0 > 0.0 && (D(3) - D(4)) / 2.0 > 0.0 && D(1) - D(5) - D(6) > 0.0;
    case kT:
    case kT2:
        return (D(1) - D(4)) / 2.0 > 0.0 && D(2) - D(3) > 0.0;
    case kBox:
        return D(1) - 2.0 * D(4) > 0.0 && D(2) - 2.0 * D(3) > 0.0;
    case kH:
        return (D(3) - D(4)) / 2.0 > 0.0;
    case kT1:
        return (D(1) - D(4)) / 2.0 > 0.0;
    case kI1:
    case kChan1:
    case kZ:
        return (D(4) - D(3)) / 2.0 > 0.0;
    case kL:
        return D(2) - D(3) > 0.0 && D(1) - D(4) > 0.0;
    case kChan:
        return D(2) - 2.0 * D(4) > 0.0 && D(1) - D(3) > 0.0;
    case kCross:
        return D(1) / 2.0 > 0.0;
    case kChan2:
        return D(4) - 2.0 * D(1) > 0.0 && D(3) - D(2) > 0.0;
    case kBox1:
        return D(2) - D(3) - D(4) > 0.0 && D(1) - D(5) - D(6) > 0.0;
    case kHexa:
        return D(2) - 2.0 * D(1) > 0.0;
    case kHat:
        return D(3) - 2.0 * D(2) > 0.0 && D(1) - 2.0 * D(2) > 0.0;
    default:  // ROD, BAR
        return true;
    }
}

// CSLIB2 sections. Returns the status.
int library2(int type, std::span<const double> csd, Row& row) {
    using namespace cslib2;
    auto D = [&](int k) { return csd[static_cast<std::size_t>(k - 1)]; };
    if (!library2_dimensions_hold(type, csd)) {
        reject();
        return 1;
    }
    SectionGeometry g;
    cslib2_geometry(type, csd, g);  // the plate types; ROD and TUBE have none
    const double k = kRectangleShearFactor;
    const double k56 = 5.0 / 6.0;
    switch (type) {
    // ---- through the CSLIB1 shapes
    case kRod:
    case kTube: {
        const std::array<double, 8> sp =
            type == kRod ? library_constants(cslib1::kCircle, {2.0 * D(1), 0, 0, 0, 0, 0})
                         : library_constants(cslib1::kTube, {2.0 * D(2), D(1) - D(2), 0, 0, 0, 0});
        place(row, sp, {1, 3, 2, 2, 0, 4, 4});
        const double r = D(1);
        row.points(r, 0.0, 0.0, r, -r, 0.0, 0.0, -r);
        break;
    }
    case kI: {
        const std::array<double, 8> sp =
            library_constants(cslib1::kRail, {(D(2) - D(4)) / 2.0, D(5), (D(3) - D(4)) / 2.0,
                                              D(6), D(1) - D(5) - D(6), D(4)});
        place(row, sp, {1, 4, 2, 3, 0, 6, 5});
        row.points(D(1) - g.yc, D(3) / 2.0, -g.yc, D(2) / 2.0, -g.yc, -D(2) / 2.0, D(1) - g.yc,
                   -D(3) / 2.0);
        break;
    }
    case kT:
    case kT2: {
        const std::array<double, 8> sp =
            library_constants(cslib1::kTee, {(D(1) - D(4)) / 2.0, D(3), D(2) - D(3), D(4), 0, 0});
        place(row, sp, {1, 4, 2, 3, 0, 6, 5});
        if (type == kT) {
            const double yt = g.yc;  // from the free end of the stem at y = 0
            row.points(D(2) - yt, 0.0, D(2) - yt, D(1) / 2.0, -yt, 0.0, D(2) - yt, -D(1) / 2.0);
        } else {
            const double yt = D(2) - g.yc;  // the stem ends at y = DIM2
            row.points(yt, D(4) / 2.0, -(D(2) - yt), D(1) / 2.0, -(D(2) - yt), -D(1) / 2.0, yt,
                       -D(4) / 2.0);
        }
        break;
    }
    case kBox: {
        const std::array<double, 8> sp = library_constants(
            cslib1::kBox4, {D(1) - 2.0 * D(4), D(3), D(2) - 2.0 * D(3), D(4), 0, 0});
        place(row, sp, {1, 4, 2, 3, 0, 6, 5});
        row.points(D(2) / 2.0, D(1) / 2.0, -D(2) / 2.0, D(1) / 2.0, -D(2) / 2.0, -D(1) / 2.0,
                   D(2) / 2.0, -D(1) / 2.0);
        break;
    }
    case kBar: {
        const std::array<double, 8> sp = library_constants(cslib1::kRect, {D(1), D(2), 0, 0, 0, 0});
        place(row, sp, {1, 4, 2, 3, 0, 5, 5});
        row.points(D(2) / 2.0, D(1) / 2.0, -D(2) / 2.0, D(1) / 2.0, -D(2) / 2.0, -D(1) / 2.0,
                   D(2) / 2.0, -D(1) / 2.0);
        break;
    }
    case kH: {
        const std::array<double, 8> sp = library_constants(
            cslib1::kIbeam, {(D(3) - D(4)) / 2.0, D(2) / 2.0, D(1), D(4), 0, 0});
        place(row, sp, {1, 4, 3, 2, 0, 5, 6});
        const double w = (D(1) + D(2)) / 2.0;
        row.points(D(3) / 2.0, w, -D(3) / 2.0, w, -D(3) / 2.0, -w, D(3) / 2.0, -w);
        break;
    }
    case kT1: {
        const std::array<double, 8> sp =
            library_constants(cslib1::kTee, {(D(1) - D(4)) / 2.0, D(3), D(2), D(4), 0, 0});
        place(row, sp, {1, 4, 3, 2, 0, 5, 6});
        const double zt = g.zc;  // from the free end of the stem at z = 0
        const double top = D(2) + D(3) - zt;
        row.points(0.0, top, -D(1) / 2.0, top, 0.0, -zt, D(1) / 2.0, top);
        break;
    }
    case kI1: {
        const std::array<double, 8> sp = library_constants(
            cslib1::kIbeam, {D(1) / 2.0, (D(4) - D(3)) / 2.0, D(3), D(2), 0, 0});
        place(row, sp, {1, 4, 2, 3, 0, 6, 5});
        const double w = (D(1) + D(2)) / 2.0;
        row.points(D(4) / 2.0, w, -D(4) / 2.0, w, -D(4) / 2.0, -w, D(4) / 2.0, -w);
        break;
    }
    case kL: {
        const std::array<double, 8> sp = library_constants(
            cslib1::kAngle, {D(2) - D(3), D(4), D(1) - D(4), D(3), 0, 0});
        place(row, sp, {1, 5, 3, 2, 4, 6, 7});
        row.points(D(2) - g.yc, D(4) - g.zc, -g.yc, D(1) - g.zc, -g.yc, -g.zc, D(2) - g.yc, -g.zc);
        break;
    }
    // ---- computed from the plates directly
    case kChan:
        row(kSlotArea) = g.area;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotJ) = ((2.0 * D(1) - D(3)) * D(4) * D(4) * D(4) + (D(2) - D(4)) * D(3) * D(3) * D(3)) / 3.0;
        row(kSlotAs1) = k56 * D(3) * D(2);
        row(kSlotAs2) = k56 * 2.0 * D(4) * D(1);
        row.points(D(2) / 2.0, D(1) - g.zc, -D(2) / 2.0, D(1) - g.zc, -D(2) / 2.0, -g.zc,
                   D(2) / 2.0, -g.zc);
        break;
    case kCross: {
        row(kSlotArea) = g.area;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotJ) = (D(2) * D(2) * D(2) * D(3) + D(4) * D(4) * D(4) * (D(1) + D(2))) / 3.0;
        row(kSlotAs1) = k56 * D(4) * (D(1) + D(2));
        row(kSlotAs2) = k56 * D(2) * D(3);
        const double w = (D(1) + D(2)) / 2.0;
        row.points(D(3) / 2.0, 0.0, 0.0, w, -D(3) / 2.0, 0.0, 0.0, -w);
        break;
    }
    case kChan1: {
        const double tf = (D(4) - D(3)) / 2.0;
        row(kSlotArea) = g.area;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotJ) = ((2.0 * D(1) + D(2)) * tf * tf * tf + (tf + D(3)) * D(2) * D(2) * D(2)) / 3.0;
        row(kSlotAs1) = k56 * D(2) * D(4);
        row(kSlotAs2) = k56 * 2.0 * tf * (D(1) + D(2));
        const double top = D(1) + D(2) - g.zc;
        row.points(D(4) / 2.0, top, -D(4) / 2.0, top, -D(4) / 2.0, -g.zc, D(4) / 2.0, -g.zc);
        break;
    }
    case kZ: {
        const double tf = (D(4) - D(3)) / 2.0;
        row(kSlotArea) = g.area;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotI12) = g.i12;
        row(kSlotJ) = (tf * tf * tf * (2.0 * D(1) + D(2)) + D(2) * D(2) * D(2) * (tf + D(3))) / 3.0;
        row(kSlotAs1) = k56 * D(4) * D(2);
        row(kSlotAs2) = k56 * 2.0 * (D(1) + D(2)) * tf;
        row.points(D(4) / 2.0, D(2) / 2.0, -D(4) / 2.0, D(1) + D(2) / 2.0, -D(4) / 2.0,
                   -D(2) / 2.0, D(4) / 2.0, -(D(1) + D(2) / 2.0));
        break;
    }
    case kChan2:
        row(kSlotArea) = g.area;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotJ) = ((2.0 * D(3) - D(2)) * D(1) * D(1) * D(1) + (D(4) - D(1)) * D(2) * D(2) * D(2)) / 3.0;
        row(kSlotAs1) = k56 * 2.0 * D(1) * D(3);
        row(kSlotAs2) = k56 * D(2) * D(4);
        row.points(D(3) - g.yc, D(4) / 2.0, -g.yc, D(4) / 2.0, -g.yc, -D(4) / 2.0, D(3) - g.yc,
                   -D(4) / 2.0);
        break;
    case kBox1: {
        const double hm = D(2) - (D(3) + D(4)) / 2.0;
        const double wm = D(1) - (D(5) + D(6)) / 2.0;
        const double am = hm * wm;
        row(kSlotArea) = g.area;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotJ) = 4.0 * am * am / (hm / D(6) + hm / D(5) + wm / D(3) + wm / D(4));
        if (D(5) == D(6) || D(3) == D(4)) {
            row(kSlotI12) = 0.0;
            row(kSlotAs1) = 2.0 * k * D(2) * D(5);
            row(kSlotAs2) = 2.0 * k * D(1) * D(3);
        } else {
            row(kSlotI12) = g.i12;
            row(kSlotAs1) = k56 * (D(3) + D(4)) * D(1);
            row(kSlotAs2) = k56 * (D(5) + D(6)) * D(2);
        }
        row.points(D(2) - g.yc, D(1) - g.zc, -g.yc, D(1) - g.zc, -g.yc, -g.zc, D(2) - g.yc,
                   -g.zc);
        break;
    }
    case kHexa: {
        const double a = g.area;
        row(kSlotArea) = a;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotI12) = 0.0;
        row(kSlotJ) = a * a * a * a / (40.0 * (g.i1 + g.i2));
        row(kSlotAs1) = k56 * a;
        row(kSlotAs2) = k56 * a;
        row.points(D(3) / 2.0, 0.0, -D(3) / 2.0, 0.0, 0.0, D(2) / 2.0, 0.0, -D(2) / 2.0);
        break;
    }
    case kHat: {
        const double a = g.area;
        row(kSlotArea) = a;
        row(kSlotI1) = g.i1;
        row(kSlotI2) = g.i2;
        row(kSlotI12) = 0.0;
        row(kSlotJ) = a * D(2) * D(2) / 3.0;
        row(kSlotAs1) = 2.0 * D(2) * (D(4) + D(2)) + D(3) * D(2);
        row(kSlotAs2) = 2.0 * D(2) * D(1);
        const double brim = D(3) / 2.0 + D(4);
        row.points(D(1) - g.yc, D(3) / 2.0, -g.yc, brim, -g.yc, -brim, D(1) - g.yc, -D(3) / 2.0);
        break;
    }
    default:
        break;
    }
    return 0;
}

int library_dimension_count(int library, int type) {
    int ndim = 0;
    std::string lname, tname;
    kv12nd(library, type, ndim, lname, tname);
    return ndim;
}

}  // namespace

void kv04lb(int type, std::span<const double> dim, double nu, std::span<double> sp, int& status) {
    if (type < 1 || type > kLastUserType) {
        status = 1;
        report_04lb(49303, type);
        report_04lb(49302, type);
        return;
    }
    status = 0;
    if (type < kFirstUserType) {
        const auto t = static_cast<std::size_t>(type);
        if (dim.size() < static_cast<std::size_t>(kBuiltinDims[t]) ||
            sp.size() < static_cast<std::size_t>(kBuiltinResults[t]))
            throw std::invalid_argument("kv04lb: too few dimensions or results for type " +
                                        std::to_string(type));
        builtin_constants(type, dim, nu, sp);
        return;
    }
    std::array<double, kUserWords> d{};
    std::copy_n(dim.begin(), std::min(dim.size(), kUserWords), d.begin());
    std::array<double, kUserWords> prop{};
    double user_nu = nu;
    kvlb(type, d.data(), user_nu, prop.data(), status);
    std::copy_n(prop.begin(), std::min(sp.size(), kUserWords), sp.begin());
    if (status == 2)
        report_04lb(49304, type);
    else if (status != 0)
        report_04lb(49302, type);
}

void kv12lb(int kind, int library, int type, int ndim, std::span<const double> csd,
            std::span<double> row_words, int& status) {
    if (ndim < 1 || ndim > 15 || csd.size() < static_cast<std::size_t>(std::max(ndim + 1, 6)) ||
        row_words.size() < 16)
        throw std::invalid_argument("kv12lb: dimension count or array length out of range");
    status = 0;
    Row row(row_words);
    if (library == kCslib1 || library == kCslib2) {
        row(kSlotNsm) = csd[static_cast<std::size_t>(ndim)];
        const int count = library == kCslib1 ? cslib1::kTypeCount : cslib2::kTypeCount;
        if (type < 1 || type > count) {
            status = 1;
        } else {
            // A member without positive size makes no section (and would
            // divide by a zero area further on).
            const int n = library_dimension_count(library, type);
            bool positive = true;
            for (int k = 0; k < n; ++k)
                if (!(csd[static_cast<std::size_t>(k)] > 0.0)) positive = false;
            if (!positive) {
                reject();
                status = 1;
            } else {
                status = library == kCslib1 ? library1(type, csd, row) : library2(type, csd, row);
            }
        }
    }
    if (kind == kSectionOfPbarl) {
        // A bar with a significant product of area gets no shear areas.
        if (std::abs(row(kSlotI12)) > 1e-6 * std::abs(row(kSlotI1) + row(kSlotI2))) {
            row(kSlotAs1) = 0.0;
            row(kSlotAs2) = 0.0;
        } else {
            row(kSlotI12) = 0.0;
        }
    }
}

}  // namespace kelvora
