// Coordinate systems, vector transforms and element frames.
#include "util/transforms.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "run/fatal.hpp"
#include "util/util_messages.hpp"

namespace kelvora {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;

constexpr double kDegree = 0.017453292519943295;

// A span too short for what the routine reads or writes is a caller's
// programming error; stop rather than touch memory outside it.
void need(std::size_t have, std::int64_t want, const char* routine) {
    if (want > 0 && have < static_cast<std::uint64_t>(want))
        kv0998(std::string(" PROGRAMMING ERROR IN ") + routine);
}

Vec3 load3(std::span<const double> v, const char* routine) {
    need(v.size(), 3, routine);
    return {v[0], v[1], v[2]};
}

void store3(std::span<double> v, const Vec3& a, const char* routine) {
    need(v.size(), 3, routine);
    v[0] = a[0];
    v[1] = a[1];
    v[2] = a[2];
}

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Unit vector of w; false (u untouched) when |w|^2 is not positive.
bool unit(const Vec3& w, Vec3& u) {
    const double s = dot(w, w);
    if (!(s > 0.0)) return false;
    const double l = std::sqrt(s);
    u = {w[0] / l, w[1] / l, w[2] / l};
    return true;
}

constexpr Mat3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

Vec3 axis(const Mat3& t, int j) { return {t[3 * j], t[3 * j + 1], t[3 * j + 2]}; }

void set_axis(Mat3& t, int j, const Vec3& a) {
    t[3 * j] = a[0];
    t[3 * j + 1] = a[1];
    t[3 * j + 2] = a[2];
}

Vec3 times(const Mat3& t, const Vec3& v) {  // T * v
    return {t[0] * v[0] + t[3] * v[1] + t[6] * v[2], t[1] * v[0] + t[4] * v[1] + t[7] * v[2],
            t[2] * v[0] + t[5] * v[1] + t[8] * v[2]};
}

Vec3 times_t(const Mat3& t, const Vec3& v) {  // T' * v
    return {dot(axis(t, 0), v), dot(axis(t, 1), v), dot(axis(t, 2), v)};
}

// The stored axes and origin of system row cd (already checked).
Mat3 stored_axes(std::span<const double> rcotrm, int cd) {
    Mat3 t;
    const std::size_t base = static_cast<std::size_t>(cd - 1) * 12;
    for (int i = 0; i < 9; ++i) t[i] = rcotrm[base + i];
    return t;
}

Vec3 origin(std::span<const double> rcotrm, int cd) {
    const std::size_t base = static_cast<std::size_t>(cd - 1) * 12 + 9;
    return {rcotrm[base], rcotrm[base + 1], rcotrm[base + 2]};
}

// Cylindrical axes at x: radial (from the axis through the origin, normal
// to it), tangential, axial. On the axis the stored axes are kept.
Mat3 cylindrical_axes(const Mat3& r, const Vec3& o, const Vec3& x) {
    const Vec3 e3 = axis(r, 2);
    Vec3 e1, e2;
    if (!unit(sub(x, o), e1) || !unit(cross(e3, e1), e2) || !unit(cross(e2, e3), e1)) return r;
    Mat3 t;
    set_axis(t, 0, e1);
    set_axis(t, 1, e2);
    set_axis(t, 2, e3);
    return t;
}

// Spherical axes at x: radial, polar (growing theta), azimuthal. At the
// origin the stored axes are taken in the order z, x, y; on the z axis the
// radial direction, the stored x axis and their cross product.
Mat3 spherical_axes(const Mat3& r, const Vec3& o, const Vec3& x) {
    Mat3 t;
    Vec3 e1, e2, e3;
    if (!unit(sub(x, o), e1)) {
        set_axis(t, 0, axis(r, 2));
        set_axis(t, 1, axis(r, 0));
        set_axis(t, 2, axis(r, 1));
        return t;
    }
    if (!unit(cross(axis(r, 2), e1), e3)) {
        e2 = axis(r, 0);
        if (!unit(cross(e1, e2), e3)) e3 = axis(r, 1);
    } else if (!unit(cross(e3, e1), e2)) {
        e2 = axis(r, 0);
    }
    set_axis(t, 0, e1);
    set_axis(t, 1, e2);
    set_axis(t, 2, e3);
    return t;
}

enum class Frame { Ok, BadRow, BadType };

// The matrix of system row cd (>= 1) at x; the type on BadType.
Frame frame_at(int cd, std::span<const int> idcord, std::span<const double> rcotrm,
               const Vec3& x, Mat3& t, int& type) {
    if (cd < 1 || static_cast<std::size_t>(cd) * 4 > idcord.size() ||
        static_cast<std::size_t>(cd) * 12 > rcotrm.size())
        return Frame::BadRow;
    type = idcord[static_cast<std::size_t>(cd - 1) * 4 + 1];
    const Mat3 r = stored_axes(rcotrm, cd);
    switch (type) {
        case 2:
        case 5:
            t = r;
            return Frame::Ok;
        case 1:
        case 4:
            t = cylindrical_axes(r, origin(rcotrm, cd), x);
            return Frame::Ok;
        case 3:
        case 6:
            t = spherical_axes(r, origin(rcotrm, cd), x);
            return Frame::Ok;
        default:
            return Frame::BadType;
    }
}

// Applies T or T' to n 3-vectors stride doubles apart.
template <bool Transposed>
void apply_strided(std::span<const double> t, std::span<const double> in, std::span<double> out,
                   int n, int stride, const char* routine) {
    if (n <= 0) return;
    need(t.size(), 9, routine);
    if (stride < 0) kv0998(std::string(" PROGRAMMING ERROR IN ") + routine);
    const std::int64_t last = static_cast<std::int64_t>(n - 1) * stride + 3;
    need(in.size(), last, routine);
    need(out.size(), last, routine);
    Mat3 m;
    for (int i = 0; i < 9; ++i) m[i] = t[i];
    for (std::int64_t k = 0; k < n; ++k) {
        const std::size_t p = static_cast<std::size_t>(k * stride);
        const Vec3 v = {in[p], in[p + 1], in[p + 2]};
        const Vec3 w = Transposed ? times_t(m, v) : times(m, v);
        out[p] = w[0];
        out[p + 1] = w[1];
        out[p + 2] = w[2];
    }
}

void frame_from_points(std::span<const double> p1, std::span<const double> p2,
                       std::span<const double> p3, std::span<double> t, int& status,
                       const char* routine) {
    const Vec3 a = load3(p1, routine);
    const Vec3 b = load3(p2, routine);
    const Vec3 c = load3(p3, routine);
    need(t.size(), 9, routine);
    Vec3 ex{}, e13{}, ez{};
    double d = 0.0;
    kv0471(ex, a, b, d, status);
    if (status != 0) return;
    for (int i = 0; i < 3; ++i) t[i] = ex[i];
    kv0471(e13, a, c, d, status);
    if (status != 0) return;
    kv0472(ex, e13, ez, d, status);
    if (status != 0) return;
    const Vec3 ey = cross(ez, ex);
    for (int i = 0; i < 3; ++i) {
        t[3 + i] = ey[i];
        t[6 + i] = ez[i];
    }
}

}  // namespace

void kv0410(std::span<const double> x, std::span<const double> t, std::span<double> y, int n,
            int ld) {
    if (n <= 0) return;
    need(t.size(), 9, "KV0410");
    if (ld < 1) kv0998(" PROGRAMMING ERROR IN KV0410");
    const std::int64_t last = 2 * static_cast<std::int64_t>(ld) + n;
    need(x.size(), last, "KV0410");
    need(y.size(), last, "KV0410");
    Mat3 m;
    for (int i = 0; i < 9; ++i) m[i] = t[i];
    const std::size_t l = static_cast<std::size_t>(ld);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const Vec3 v = {x[i], x[i + l], x[i + 2 * l]};
        const Vec3 w = times_t(m, v);
        y[i] = w[0];
        y[i + l] = w[1];
        y[i + 2 * l] = w[2];
    }
}

void kv0411(std::span<const double> t, std::span<const double> in, std::span<double> out, int n,
            int stride) {
    apply_strided<true>(t, in, out, n, stride, "KV0411");
}

void kv0412(std::span<const double> t, std::span<const double> in, std::span<double> out, int n,
            int stride) {
    apply_strided<false>(t, in, out, n, stride, "KV0412");
}

void kv0441(int cd, int /*ncord*/, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<double> t) {
    need(t.size(), 9, "KV0441");
    const Vec3 p = load3(x, "KV0441");
    Mat3 m = kIdentity;
    int type = 0;
    switch (frame_at(cd, idcord, rcotrm, p, m, type)) {
        case Frame::Ok:
            break;
        case Frame::BadRow: {
            const int iarg[] = {cd};
            kv0499("0441", 44101, iarg);
            m = kIdentity;
            break;
        }
        case Frame::BadType: {
            const int iarg[] = {type};
            kv0499("0441", 44102, iarg);
            m = kIdentity;
            break;
        }
    }
    for (int i = 0; i < 9; ++i) t[i] = m[i];
}

void kv0440(int k, int ngrid, int ncord, std::span<const int> igcord,
            std::span<const int> idcord, std::span<const double> xyzd,
            std::span<const double> rcotrm, std::span<double> t) {
    if (k < 1 || k > ngrid) {
        const int iarg[] = {k, ngrid};
        kv0499("0440", 44001, iarg);
        return;
    }
    const std::size_t g = static_cast<std::size_t>(k - 1);
    need(igcord.size(), 2 * static_cast<std::int64_t>(k), "KV0440");
    need(xyzd.size(), 3 * static_cast<std::int64_t>(k), "KV0440");
    need(t.size(), 9, "KV0440");
    const int cd = igcord[2 * g + 1];
    if (cd == 0) {
        for (int i = 0; i < 9; ++i) t[i] = kIdentity[i];
        return;
    }
    kv0441(cd, ncord, idcord, rcotrm, xyzd.subspan(3 * g, 3), t);
}

void kv0442(int cd, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<const double> v, std::span<double> w) {
    const Vec3 in = load3(v, "KV0442");
    need(w.size(), 3, "KV0442");
    if (cd == 0) {
        store3(w, in, "KV0442");
        return;
    }
    Mat3 m;
    int type = 0;
    switch (frame_at(cd, idcord, rcotrm, load3(x, "KV0442"), m, type)) {
        case Frame::Ok:
            store3(w, times_t(m, in), "KV0442");
            return;
        case Frame::BadRow: {
            const int iarg[] = {cd};
            kv0499("0442", 44101, iarg);
            store3(w, in, "KV0442");
            return;
        }
        case Frame::BadType: {
            const int iarg[] = {type};
            kv0499("0442", 44201, iarg);
            return;
        }
    }
}

void kv0452(int cd, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<const double> v, std::span<double> w) {
    const Vec3 in = load3(v, "KV0452");
    need(w.size(), 3, "KV0452");
    if (cd == 0) {
        store3(w, in, "KV0452");
        return;
    }
    Mat3 m;
    int type = 0;
    switch (frame_at(cd, idcord, rcotrm, load3(x, "KV0452"), m, type)) {
        case Frame::Ok:
            store3(w, times(m, in), "KV0452");
            return;
        case Frame::BadRow: {
            const int iarg[] = {cd};
            kv0499("0452", 44101, iarg);
            store3(w, in, "KV0452");
            return;
        }
        case Frame::BadType: {
            const int iarg[] = {type};
            kv0499("0452", 45201, iarg);
            return;
        }
    }
}

void kv0443(int from, int to, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<const double> in, std::span<double> out) {
    Vec3 v = load3(in, "KV0443");
    need(out.size(), 3, "KV0443");
    if (from != to) {
        kv0452(from, idcord, rcotrm, x, v, v);
        kv0442(to, idcord, rcotrm, x, v, v);
    }
    store3(out, v, "KV0443");
}

void kv0446(int cd, int ncord, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<double> b) {
    need(b.size(), 9, "KV0446");
    if (cd == 0) return;
    Mat3 t;
    kv0441(cd, ncord, idcord, rcotrm, x, t);
    // B := T B T', column by column: C = B T', then B = T C.
    Mat3 bm, c{}, r{};
    for (int i = 0; i < 9; ++i) bm[i] = b[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i + 3 * j] += bm[i + 3 * k] * t[j + 3 * k];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i + 3 * j] += t[i + 3 * k] * c[k + 3 * j];
    for (int i = 0; i < 9; ++i) b[i] = r[i];
}

void kv0451(int k, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> p, std::span<double> q) {
    const Vec3 in = load3(p, "KV0451");
    need(q.size(), 3, "KV0451");
    if (k == 0) {
        store3(q, in, "KV0451");
        return;
    }
    if (k < 1 || static_cast<std::size_t>(k) * 4 > idcord.size() ||
        static_cast<std::size_t>(k) * 12 > rcotrm.size()) {
        const int iarg[] = {k};
        kv0499("0451", 44101, iarg);
        store3(q, in, "KV0451");
        return;
    }
    const int type = idcord[static_cast<std::size_t>(k - 1) * 4 + 1];
    Vec3 local;
    switch (type) {
        case 2:
        case 5:
            local = in;
            break;
        case 1:
        case 4: {
            const double th = in[1] * kDegree;
            local = {in[0] * std::cos(th), in[0] * std::sin(th), in[2]};
            break;
        }
        case 3:
        case 6: {
            const double th = in[1] * kDegree;
            const double ph = in[2] * kDegree;
            local = {in[0] * std::sin(th) * std::cos(ph), in[0] * std::sin(th) * std::sin(ph),
                     in[0] * std::cos(th)};
            break;
        }
        default: {
            const int iarg[] = {type};
            kv0499("0451", 44102, iarg);
            return;
        }
    }
    const Vec3 o = origin(rcotrm, k);
    const Vec3 d = times(stored_axes(rcotrm, k), local);
    store3(q, {o[0] + d[0], o[1] + d[1], o[2] + d[2]}, "KV0451");
}

void kv0471(std::span<double> u, std::span<const double> a, std::span<const double> b,
            double& d, int& status) {
    const Vec3 w = sub(load3(b, "KV0471"), load3(a, "KV0471"));
    need(u.size(), 3, "KV0471");
    const double s = dot(w, w);
    if (!(s > 0.0)) {
        store3(u, w, "KV0471");
        d = s;
        status = 47101;
        return;
    }
    d = std::sqrt(s);
    store3(u, {w[0] / d, w[1] / d, w[2] / d}, "KV0471");
    status = 0;
}

void kv0472(std::span<const double> a, std::span<const double> b, std::span<double> c,
            double& length, int& status) {
    const Vec3 w = cross(load3(a, "KV0472"), load3(b, "KV0472"));
    need(c.size(), 3, "KV0472");
    const double s = dot(w, w);
    if (!(s > 0.0)) {
        length = s;
        status = 47201;
        return;
    }
    length = std::sqrt(s);
    store3(c, {w[0] / length, w[1] / length, w[2] / length}, "KV0472");
    status = 0;
}

void kv04tx(std::span<const double> p1, std::span<const double> p2, std::span<const double> p3,
            std::span<double> t, int& status) {
    frame_from_points(p1, p2, p3, t, status, "KV04TX");
    if (status != 0) kv0499("04TX", 49301);
}

void kv04tz(std::span<const double> p1, std::span<const double> p2, std::span<const double> p3,
            std::span<double> t, int& status) {
    frame_from_points(p1, p2, p3, t, status, "KV04TZ");
}

}  // namespace kelvora
