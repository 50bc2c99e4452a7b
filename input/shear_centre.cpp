// Shear-centre offsets of thin-walled library sections (kv12pb, kv12b1).
#include "input/shear_centre.hpp"

#include <array>
#include <cmath>
#include <stdexcept>

#include "input/section_library.hpp"

namespace kelvora {
namespace {

ShapeCentres shape_i(std::span<const double> d) {
    // H, b1, b2, tw, t1, t2: flange 1 at y = 0, flange 2 at y = H.
    const double h = d[0], b1 = d[1], b2 = d[2], tw = d[3], t1 = d[4], t2 = d[5];
    const double hw = h - t1 - t2;
    ShapeCentres c;
    const double a = t1 * b1 + tw * hw + t2 * b2;
    c.yc = (t1 * b1 * t1 / 2.0 + tw * hw * (t1 + hw / 2.0) + t2 * b2 * (h - t2 / 2.0)) / a;
    // Each plate weighted by its own second moment about the web axis.
    const double w1 = b1 * b1 * b1 * t1 / 12.0;
    const double ww = tw * tw * tw * hw / 12.0;
    const double w2 = b2 * b2 * b2 * t2 / 12.0;
    c.ys = (w1 * t1 / 2.0 + ww * (t1 + hw / 2.0) + w2 * (h - t2 / 2.0)) / (w1 + ww + w2);
    return c;
}

ShapeCentres shape_t(std::span<const double> d) {
    // bf, H, tf, ts; y from the free end of the stem.
    const double bf = d[0], h = d[1], tf = d[2], ts = d[3];
    const double hs = h - tf;
    ShapeCentres c;
    c.yc = (bf * tf * (h - tf / 2.0) + ts * hs * hs / 2.0) / (bf * tf + ts * hs);
    const double wf = tf * bf * bf * bf / 12.0;
    const double ws = hs * ts * ts * ts / 12.0;
    c.ys = (wf * (h - tf / 2.0) + ws * hs / 2.0) / (wf + ws);
    return c;
}

ShapeCentres shape_chan1(std::span<const double> d, int variant) {
    // c (flange beyond the web), tw, hw, H; z from the back of the web, y
    // from mid-height.
    const double cw = d[0], tw = d[1], hw = d[2], h = d[3];
    const double tf = (h - hw) / 2.0;
    ShapeCentres c;
    const double a = tw * hw + 2.0 * tf * (cw + tw);
    c.zc = (tf * (cw + tw) * (cw + tw) + hw * tw * tw / 2.0) / a;
    const double iy = ((cw + tw) * h * h * h - cw * hw * hw * hw) / 12.0;
    const double b = variant == 0 ? cw : cw + tw / 2.0;
    c.zs = tw / 2.0 - tf * (h - tf) * (h - tf) * b * b / (4.0 * iy);
    return c;
}

ShapeCentres shape_l(std::span<const double> d) {
    // W, H, th (horizontal leg), tv (vertical leg).
    const double w = d[0], h = d[1], th = d[2], tv = d[3];
    ShapeCentres c;
    const double a = w * th + tv * (h - th);
    c.zc = (w * w * th + tv * tv * (h - th)) / (2.0 * a);
    c.yc = (h * h * tv + th * th * (w - tv)) / (2.0 * a);
    const double iyy = (h * h * h * tv + (w - tv) * th * th * th) / 12.0 +
                       h * tv * (c.yc - h / 2.0) * (c.yc - h / 2.0) +
                       th * (w - tv) * (c.yc - th / 2.0) * (c.yc - th / 2.0);
    const double izz = (w * w * w * th + (h - th) * tv * tv * tv) / 12.0 +
                       w * th * (c.zc - w / 2.0) * (c.zc - w / 2.0) +
                       tv * (h - th) * (c.zc - tv / 2.0) * (c.zc - tv / 2.0);
    c.zs = tv / 2.0 + (w / 2.0) * ((w - tv) * th * th * th / 12.0) / iyy;
    c.ys = th / 2.0 + (h / 2.0) * ((h - th) * tv * tv * tv / 12.0) / izz;
    return c;
}

ShapeCentres shape_hat(std::span<const double> d) {
    // H, t, W, B.
    const double h = d[0], t = d[1], w = d[2], b = d[3];
    ShapeCentres c;
    const double a = (2.0 * h + w - 2.0 * t) * t + 2.0 * t * b;
    c.yc = (((h - t / 2.0) * (w - 2.0 * t) + h * h) * t + b * t * t) / a;
    const double iz = (b * b * b * t + t * t * t * h) / 6.0 + (w - 2.0 * t) * (w - 2.0 * t) * (w - 2.0 * t) * t / 12.0 +
                      2.0 * t * ((w + b) * (w + b) * b / 4.0 + h * (w - t) * (w - t) / 4.0);
    const double h2 = h - 2.0 * t;
    c.ys = h - t / 2.0 +
           t * (h2 * (h2 * (w - t) * (w - t) / 2.0 + (w - t) * (w + b) * b / 2.0) -
                (h - t) * (w / 2.0 + 2.0 * b / 3.0) * b * b) /
               iz;
    return c;
}

ShapeCentres shape_box1(std::span<const double> d) {
    // W, H, t3 top wall, t4 bottom wall, t5 wall at z = W, t6 wall at z = 0.
    const double w = d[0], h = d[1], t3 = d[2], t4 = d[3], t5 = d[4], t6 = d[5];
    const double wi = w - t5 - t6, hi = h - t3 - t4;
    const double hm = h - (t3 + t4) / 2.0, wm = w - (t5 + t6) / 2.0;
    ShapeCentres c;
    const double a = t5 * (h - t4) + t6 * h + t3 * wi + t4 * (w - t6);
    c.zc = ((2.0 * w - t5) * t5 * (h - t4) + (w - t5 + t6) * t3 * wi + (w + t6) * t4 * (w - t6) +
            t6 * t6 * h) /
           (2.0 * a);
    c.yc = ((2.0 * h - t3) * t3 * wi + t6 * h * h + (h * h - t4 * t4) * t5 + t4 * t4 * (w - t6)) /
           (2.0 * a);
    const double iy = h * h * h * w / 12.0 + w * h * (h / 2.0 - c.yc) * (h / 2.0 - c.yc) -
                      wi * hi * hi * hi / 12.0 -
                      wi * hi * (hi / 2.0 + t4 - c.yc) * (hi / 2.0 + t4 - c.yc);
    const double iz = w * w * w * h / 12.0 + w * h * (w / 2.0 - c.zc) * (w / 2.0 - c.zc) -
                      hi * wi * wi * wi / 12.0 -
                      hi * wi * (wi / 2.0 + t6 - c.zc) * (wi / 2.0 + t6 - c.zc);
    const double yc = c.yc, zc = c.zc;
    if (std::abs(t5 - t6) / t5 < 1e-8) {
        c.zs = zc;
    } else {
        const double g = h - t3;
        const double q1 = (g / 2.0 - yc) * t6 * g / (2.0 * iy);
        const double q2 = wi * q1 + (t4 / 2.0 - yc) * t4 * wi * wi / (2.0 * iy);
        const double q3 = q1 + (t4 / 2.0 - yc) * t4 * wi / iy;
        const double q4 = g * q3 + (g * g * g / 6.0 - yc * g * g / 2.0) * t5 / iy;
        const double u = (g - yc) * g * g / 2.0 - g * g * g / 6.0;
        const double n = ((u * t6 * t5 / iy + t6 * q4) * t4 + t5 * q2 * t6) * t3 +
                         ((q3 + (g / 2.0 - yc) * t5 * g / iy) * w +
                          (h - t3 / 2.0 - yc) * w * w * t3 / (2.0 * iy)) *
                             t4 * t5 * t6;
        const double dd = -(((t3 * wi + t4 * w) * t6 + g * t3 * t4) * t5 + t3 * t4 * t6 * g);
        const double q0 = n / dd;
        c.zs = t6 / 2.0 - hm * (q2 + wi * q0) - wm * (q4 + g * q0);
    }
    if (std::abs(t3 - t4) / t3 < 1e-8) {
        c.ys = yc;
    } else {
        const double av = w - t5;
        const double p1 = (av / 2.0 - zc) * t4 * av / (2.0 * iz);
        const double p2 = p1 + (t6 / 2.0 - zc) * t6 * hi / iz;
        const double p3 = hi * p1 + (t6 / 2.0 - zc) * t6 * hi * hi / (2.0 * iz);
        const double p4 = av * p2 + (av * av * av / 6.0 - zc * av * av / 2.0) * t3 / iz;
        const double v = (av - zc) * av * av / 2.0 - av * av * av / 6.0;
        const double n = ((v * t4 * t3 / iz + t4 * p4) * t6 + t3 * p3 * t4) * t5 +
                         ((p2 + (av / 2.0 - zc) * t3 * av / iz) * h +
                          (w - t5 / 2.0 - zc) * h * h * t5 / (2.0 * iz)) *
                             t6 * t3 * t4;
        const double dd = ((t5 * hi + t6 * h) * t4 + av * t5 * t6) * t3 + t5 * t6 * t4 * av;
        const double p0 = -n / dd;
        c.ys = t4 / 2.0 - wm * (p3 + hi * p0) - hm * (p4 + av * p0);
    }
    return c;
}

}  // namespace

ShapeCentres kv12b1(ThinWalledShape shape, int variant, std::span<const double> dims) {
    const std::size_t need =
        shape == ThinWalledShape::I || shape == ThinWalledShape::Box1 ? 6 : 4;
    if (dims.size() < need) throw std::invalid_argument("kv12b1: too few shape dimensions");
    switch (shape) {
    case ThinWalledShape::I:
        return shape_i(dims);
    case ThinWalledShape::T:
        return shape_t(dims);
    case ThinWalledShape::Chan1:
        return shape_chan1(dims, variant);
    case ThinWalledShape::Z:
        return {};  // centroid and shear centre both at the origin
    case ThinWalledShape::Box1:
        return shape_box1(dims);
    case ThinWalledShape::Hat:
        return shape_hat(dims);
    case ThinWalledShape::L:
        return shape_l(dims);
    }
    return {};
}

void kv12pb(int library, int type, std::span<const double> dims, int /*row*/, double& off1,
            double& off2, int /*unit*/, int& iflag, int& /*iwarn*/) {
    iflag = 0;
    off1 = 0.0;
    off2 = 0.0;
    auto D = [&](int k) { return dims[static_cast<std::size_t>(k - 1)]; };
    auto given = [&](int n) {
        std::array<double, 6> s{};
        for (int k = 0; k < n; ++k) s[static_cast<std::size_t>(k)] = D(k + 1);
        return s;
    };
    using S = ThinWalledShape;
    if (library == kCslib1) {
        // The CSLIB1 shapes are CSLIB2 shapes with y and z exchanged.
        switch (type) {
        case cslib1::kRail: {
            const ShapeCentres c = kv12b1(S::I, 0,
                                          std::array<double, 6>{D(2) + D(5) + D(4), 2.0 * D(1) + D(6),
                                                                2.0 * D(3) + D(6), D(6), D(2), D(4)});
            off2 = c.yc - c.ys;
            break;
        }
        case cslib1::kTee: {
            const ShapeCentres c =
                kv12b1(S::T, 0, std::array<double, 4>{2.0 * D(1) + D(4), D(3) + D(2), D(2), D(4)});
            off2 = c.yc - c.ys;
            break;
        }
        case cslib1::kAngle: {
            const ShapeCentres c =
                kv12b1(S::L, 0, std::array<double, 4>{D(1) + D(4), D(3) + D(2), D(2), D(4)});
            off1 = c.zc - c.zs;
            off2 = c.yc - c.ys;
            break;
        }
        default:
            break;
        }
        return;
    }
    if (library != kCslib2) return;
    switch (type) {
    case cslib2::kI: {
        const ShapeCentres c = kv12b1(S::I, 0, given(6));
        off1 = c.yc - c.ys;
        break;
    }
    case cslib2::kChan: {
        const ShapeCentres c = kv12b1(
            S::Chan1, 0, std::array<double, 4>{D(1) - D(3), D(3), D(2) - 2.0 * D(4), D(2)});
        off2 = c.zc - c.zs;
        break;
    }
    case cslib2::kT: {
        const ShapeCentres c = kv12b1(S::T, 0, given(4));
        off1 = c.yc - c.ys;
        break;
    }
    case cslib2::kT1: {
        const ShapeCentres c =
            kv12b1(S::T, 0, std::array<double, 4>{D(1), D(2) + D(3), D(3), D(4)});
        off2 = c.yc - c.ys;
        break;
    }
    case cslib2::kChan1: {
        const ShapeCentres c = kv12b1(S::Chan1, 1, given(4));
        off2 = c.zc - c.zs;
        break;
    }
    case cslib2::kZ:
        break;  // both offsets 0
    case cslib2::kChan2: {
        const ShapeCentres c = kv12b1(
            S::Chan1, 0, std::array<double, 4>{D(3) - D(2), D(2), D(4) - 2.0 * D(1), D(4)});
        off1 = c.zc - c.zs;
        break;
    }
    case cslib2::kT2: {
        const ShapeCentres c = kv12b1(S::T, 0, given(4));
        off1 = -(c.yc - c.ys);
        break;
    }
    case cslib2::kBox1: {
        const ShapeCentres c = kv12b1(S::Box1, 0, given(6));
        off1 = c.yc - c.ys;
        off2 = c.zc - c.zs;
        break;
    }
    case cslib2::kHat: {
        const ShapeCentres c = kv12b1(S::Hat, 0, given(4));
        off1 = c.yc - c.ys;
        break;
    }
    case cslib2::kL: {
        const ShapeCentres c = kv12b1(S::L, 0, given(4));
        off1 = c.yc - c.ys;
        off2 = c.zc - c.zs;
        break;
    }
    default:
        break;
    }
}

}  // namespace kelvora
