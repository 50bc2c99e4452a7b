// Small dense matrices: symmetric 3x3 eigenproblem and in-place inverses.
#include "util/small_dense.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/fatal.hpp"

extern "C" {
void dgeequ_(const int* m, const int* n, const double* a, const int* lda, double* r, double* c,
             double* rowcnd, double* colcnd, double* amax, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work,
             const int* lwork, int* info);
}

namespace kelvora {

namespace {

constexpr double kOffDiagonalTolerance = 2.0e-10;
constexpr double kDiagonalChange = 1.0e-15;
constexpr int kMaxRotations = 100;
constexpr double kDeterminantRatio = 1.0e-36;

void need_matrix(std::size_t have, int n, int lda, const char* routine) {
    if (lda < n) kv0998(std::string(" PROGRAMMING ERROR IN ") + routine);
    const std::int64_t want = static_cast<std::int64_t>(n - 1) * lda + n;
    if (have < static_cast<std::uint64_t>(want))
        kv0998(std::string(" PROGRAMMING ERROR IN ") + routine);
}

// Orders 2 and 3 by cofactors; false (a unchanged) when singular.
bool invert_by_cofactors(std::span<double> a, int n, int lda) {
    const std::size_t l = static_cast<std::size_t>(lda);
    auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(j) * l + i]; };
    double sum = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) sum += std::fabs(at(i, j));
    if (n == 2) {
        const double a11 = at(0, 0), a21 = at(1, 0), a12 = at(0, 1), a22 = at(1, 1);
        const double det = a11 * a22 - a12 * a21;
        if (!(std::fabs(det) > kDeterminantRatio * sum)) return false;
        at(0, 0) = a22 / det;
        at(1, 0) = -a21 / det;
        at(0, 1) = -a12 / det;
        at(1, 1) = a11 / det;
        return true;
    }
    double m[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = at(i, j);
    double c[3][3];  // cofactors
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            c[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    const double det = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
    if (!(std::fabs(det) > kDeterminantRatio * sum)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) at(i, j) = c[j][i] / det;
    return true;
}

// Any order through LAPACK on an equilibrated copy; false (a unchanged) when
// singular or when the inverse is not finite.
bool invert_by_lu(std::span<double> a, int n, int lda) {
    const std::size_t nn = static_cast<std::size_t>(n);
    const std::size_t l = static_cast<std::size_t>(lda);
    std::vector<double> s(nn * nn), r(nn), c(nn), work(std::max<std::size_t>(nn * 64, 1));
    std::vector<int> ipiv(nn);
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) {
            const double v = a[j * l + i];
            if (!std::isfinite(v)) return false;
            s[j * nn + i] = v;
        }
    int info = 0;
    double rowcnd = 0.0, colcnd = 0.0, amax = 0.0;
    dgeequ_(&n, &n, s.data(), &n, r.data(), c.data(), &rowcnd, &colcnd, &amax, &info);
    if (info != 0) return false;  // a zero row or column
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) s[j * nn + i] *= r[i] * c[j];
    dgetrf_(&n, &n, s.data(), &n, ipiv.data(), &info);
    if (info != 0) return false;
    const double tolerance = static_cast<double>(n) * DBL_EPSILON;
    for (std::size_t i = 0; i < nn; ++i)
        if (!(std::fabs(s[i * nn + i]) > tolerance)) return false;
    const int lwork = static_cast<int>(work.size());
    dgetri_(&n, s.data(), &n, ipiv.data(), work.data(), &lwork, &info);
    if (info != 0) return false;
    // (R A C)^-1 = C^-1 A^-1 R^-1, so A^-1 = C (R A C)^-1 R.
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) {
            s[j * nn + i] *= c[i] * r[j];
            if (!std::isfinite(s[j * nn + i])) return false;
        }
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) a[j * l + i] = s[j * nn + i];
    return true;
}

}  // namespace

void kv04pv(std::span<double> ev, std::span<double> t, std::span<const double> a) {
    if (ev.size() < 3 || t.size() < 9 || a.size() < 9) kv0998(" PROGRAMMING ERROR IN KV04PV");
    double b[3][3];
    double scale = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Symmetric by construction: the mean of the two triangles.
            b[i][j] = 0.5 * (a[3 * j + i] + a[3 * i + j]);
            scale = std::max(scale, std::fabs(a[3 * j + i]));
        }
    double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (scale == 0.0) {
        for (int i = 0; i < 3; ++i) ev[i] = 0.0;
    } else {
        for (auto& row : b)
            for (double& x : row) x /= scale;
        // Pairs in tie order: the later of equal candidates wins.
        static constexpr int kPairs[3][3] = {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}};
        for (int rotation = 0; rotation < kMaxRotations; ++rotation) {
            int pick = 0;
            double largest = -1.0;
            for (int k = 0; k < 3; ++k) {
                const double m = std::fabs(b[kPairs[k][0]][kPairs[k][1]]);
                if (m >= largest) {
                    largest = m;
                    pick = k;
                }
            }
            if (largest < kOffDiagonalTolerance) break;
            const int p = kPairs[pick][0], q = kPairs[pick][1], r = kPairs[pick][2];
            const double theta = 0.5 * std::atan2(2.0 * b[p][q], b[p][p] - b[q][q]);
            const double c = std::cos(theta), s = std::sin(theta);
            const double old[3] = {b[0][0], b[1][1], b[2][2]};
            const double app = b[p][p], aqq = b[q][q], apq = b[p][q];
            const double arp = b[r][p], arq = b[r][q];
            b[p][p] = c * c * app + 2.0 * c * s * apq + s * s * aqq;
            b[q][q] = s * s * app - 2.0 * c * s * apq + c * c * aqq;
            b[p][q] = b[q][p] = 0.0;
            b[r][p] = b[p][r] = c * arp + s * arq;
            b[r][q] = b[q][r] = -s * arp + c * arq;
            for (int i = 0; i < 3; ++i) {
                const double vp = v[i][p], vq = v[i][q];
                v[i][p] = c * vp + s * vq;
                v[i][q] = -s * vp + c * vq;
            }
            bool settled = true;
            for (int i = 0; i < 3; ++i)
                if (std::fabs(b[i][i] - old[i]) > kDiagonalChange * std::fabs(b[i][i]))
                    settled = false;
            if (settled) break;
        }
        for (int i = 0; i < 3; ++i) ev[i] = b[i][i] * scale;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) t[3 * j + i] = v[i][j];
}

void kv04mi(std::span<double> a, int n, int lda, int& status) {
    status = 1;
    if (n <= 0) return;
    need_matrix(a.size(), n, lda, "KV04MI");
    const bool ok = (n == 2 || n == 3) ? invert_by_cofactors(a, n, lda) : invert_by_lu(a, n, lda);
    status = ok ? 1 : 2;
}

void kv04iv(std::span<double> a, int n, int lda, int& status) {
    kv04mi(a, n, lda, status);
}

void kv04mk(std::span<double> a, std::span<double> work, std::span<int> ipiv, int n, int lda,
            int& status) {
    status = 1;
    if (n <= 0) return;
    need_matrix(a.size(), n, lda, "KV04MK");
    if (work.size() < static_cast<std::size_t>(n) || ipiv.size() < static_cast<std::size_t>(n))
        kv0998(" PROGRAMMING ERROR IN KV04MK");
    int info = 0;
    dgetrf_(&n, &n, a.data(), &lda, ipiv.data(), &info);
    if (info != 0) {
        status = 2;
        return;
    }
    const int lwork = static_cast<int>(std::min<std::size_t>(work.size(), 0x7fffffff));
    dgetri_(&n, a.data(), &lda, ipiv.data(), work.data(), &lwork, &info);
    status = info == 0 ? 1 : 2;
}

}  // namespace kelvora
