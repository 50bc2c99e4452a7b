#include "util/small_dense.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "run/fatal.hpp"

namespace kelvora {
namespace {

using M3 = std::array<double, 9>;

// Checks A t_j = ev_j t_j for every column and that t is orthonormal.
void expect_eigen_pairs(const M3& a, const std::array<double, 3>& ev, const M3& t, double tol) {
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            double av = 0.0;
            for (int k = 0; k < 3; ++k) av += a[3 * k + i] * t[3 * j + k];
            EXPECT_NEAR(av, ev[j] * t[3 * j + i], tol) << "pair " << j + 1 << " row " << i + 1;
        }
        for (int m = 0; m < 3; ++m) {
            double p = 0.0;
            for (int k = 0; k < 3; ++k) p += t[3 * j + k] * t[3 * m + k];
            EXPECT_NEAR(p, j == m ? 1.0 : 0.0, 1e-12);
        }
    }
}

struct EigenCase {
    const char* what;
    M3 a;
    std::array<double, 3> sorted;
};

TEST(SmallDense, JacobiEigenvaluesOfKnownMatrices) {
    const EigenCase cases[] = {
        {"block with 2x2 coupling", {2, 1, 0, 1, 2, 0, 0, 0, 5}, {1, 3, 5}},
        {"repeated eigenvalue", {4, 1, 1, 1, 4, 1, 1, 1, 4}, {3, 3, 6}},
        {"indefinite", {0, 1, 0, 1, 0, 0, 0, 0, 0}, {-1, 0, 1}},
        // [[2,-1,0],[-1,2,-1],[0,-1,2]]: 2 - sqrt2, 2, 2 + sqrt2.
        {"tridiagonal", {2, -1, 0, -1, 2, -1, 0, -1, 2},
         {2 - std::sqrt(2.0), 2, 2 + std::sqrt(2.0)}},
        // Large entries: the scaling keeps the test relative.
        {"scaled by 1e8", {2e8, 1e8, 0, 1e8, 2e8, 0, 0, 0, 5e8}, {1e8, 3e8, 5e8}},
    };
    for (const EigenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const M3 a = c.a;
        std::array<double, 3> ev{};
        M3 t{};
        kv04pv(ev, t, a);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(a[i], c.a[i]);  // input unchanged
        std::array<double, 3> s = ev;
        std::sort(s.begin(), s.end());
        const double scale = std::max(std::fabs(c.sorted[0]), std::fabs(c.sorted[2]));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], c.sorted[i], 1e-9 * scale);
        expect_eigen_pairs(c.a, ev, t, 1e-9 * scale);
    }
}

TEST(SmallDense, JacobiKeepsDiagonalOrderUnsorted) {
    const M3 a = {3, 0, 0, 0, 1, 0, 0, 0, 2};
    std::array<double, 3> ev{};
    M3 t{};
    kv04pv(ev, t, a);
    EXPECT_EQ(ev, (std::array<double, 3>{3, 1, 2}));
    EXPECT_EQ(t, (M3{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(SmallDense, JacobiOneRotationInThePlane) {
    // [[1,1,0],[1,1,0],[0,0,7]]: one rotation of 45 degrees in (1,2) gives
    // the values 2, 0, 7 in that order.
    const M3 a = {1, 1, 0, 1, 1, 0, 0, 0, 7};
    std::array<double, 3> ev{};
    M3 t{};
    kv04pv(ev, t, a);
    EXPECT_NEAR(ev[0], 2.0, 1e-14);
    EXPECT_NEAR(ev[1], 0.0, 1e-14);
    EXPECT_NEAR(ev[2], 7.0, 1e-14);
    const double h = std::sqrt(0.5);
    const M3 want = {h, h, 0, -h, h, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(t[i], want[i], 1e-14);
}

TEST(SmallDense, JacobiZeroMatrix) {
    const M3 a{};
    std::array<double, 3> ev = {5, 5, 5};
    M3 t{};
    t.fill(3);
    kv04pv(ev, t, a);
    EXPECT_EQ(ev, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(t, (M3{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// ------------------------------------------------------------- inverses

struct InverseCase {
    const char* what;
    int n, lda;
    std::vector<double> a;    // lda x n by columns
    std::vector<double> inv;  // lda x n by columns (padding as in a)
};

std::vector<InverseCase> inverse_cases() {
    return {
        {"order 1", 1, 1, {4}, {0.25}},
        // [[4,7],[2,6]]^-1 = [[0.6,-0.7],[-0.2,0.4]]; padding row of -1.
        {"order 2 padded", 2, 3, {4, 2, -1, 7, 6, -1}, {0.6, -0.2, -1, -0.7, 0.4, -1}},
        // [[1,2,3],[0,1,4],[5,6,0]]^-1 = [[-24,18,5],[20,-15,-4],[-5,4,1]].
        {"order 3", 3, 3, {1, 0, 5, 2, 1, 6, 3, 4, 0}, {-24, 20, -5, 18, -15, 4, 5, -4, 1}},
        // Two 2x2 blocks [[4,3],[1,1]] and [[2,1],[1,1]] with inverses
        // [[1,-3],[-1,4]] and [[1,-1],[-1,2]]; the padding row (9) stays.
        {"order 4 padded",
         4,
         5,
         {4, 1, 0, 0, 9, 3, 1, 0, 0, 9, 0, 0, 2, 1, 9, 0, 0, 1, 1, 9},
         {1, -1, 0, 0, 9, -3, 4, 0, 0, 9, 0, 0, 1, -1, 9, 0, 0, -1, 2, 9}},
        // A permutation needs row interchanges: its inverse is its transpose.
        {"order 4 permutation",
         4,
         4,
         {0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0},
         {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
        // Widely different scales are not singular.
        {"order 4 badly scaled",
         4,
         4,
         {1e20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e-20},
         {1e-20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e20}},
    };
}

void expect_near_rel(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12 * std::max(1.0, std::fabs(want[i]))) << "word " << i;
}

TEST(SmallDense, InversesOfKnownMatrices) {
    for (const InverseCase& c : inverse_cases()) {
        SCOPED_TRACE(c.what);
        std::vector<double> a = c.a;
        int status = 0;
        kv04mi(a, c.n, c.lda, status);
        EXPECT_EQ(status, 1);
        expect_near_rel(a, c.inv);

        a = c.a;
        status = 0;
        kv04iv(a, c.n, c.lda, status);
        EXPECT_EQ(status, 1);
        expect_near_rel(a, c.inv);

        a = c.a;
        std::vector<double> work(c.n);
        std::vector<int> ipiv(c.n);
        status = 0;
        kv04mk(a, work, ipiv, c.n, c.lda, status);
        EXPECT_EQ(status, 1);
        expect_near_rel(a, c.inv);
    }
}

TEST(SmallDense, SingularMatricesAreReportedAndLeftAlone) {
    struct Case {
        const char* what;
        int n;
        std::vector<double> a;
    };
    const Case cases[] = {
        {"order 1 zero", 1, {0}},
        {"order 2 dependent", 2, {1, 2, 2, 4}},
        {"order 3 zero column", 3, {1, 2, 3, 0, 0, 0, 4, 5, 7}},
        // Determinant 1e-40 against an entry sum of 2: singular by the
        // cofactor test although not exactly zero.
        {"order 2 tiny determinant", 2, {1, 0, 0, 1e-40}},
        {"order 4 dependent rows", 4,
         {1, 2, 3, 5, 2, 1, 3, 4, 3, 1, 4, 5, 4, 2, 6, 8}},  // row 4 = row 2 + row 3
        {"order 4 zero row", 4, {1, 0, 3, 4, 2, 0, 3, 5, 3, 0, 4, 6, 4, 0, 6, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> a = c.a;
        int status = 0;
        kv04mi(a, c.n, c.n, status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(a, c.a);
    }
}

TEST(SmallDense, LuInverseReportsExactSingularity) {
    std::vector<double> a = {1, 2, 2, 4};
    std::vector<double> work(2);
    std::vector<int> ipiv(2);
    int status = 0;
    kv04mk(a, work, ipiv, 2, 2, status);
    EXPECT_EQ(status, 2);
}

TEST(SmallDense, ShortArraysStopTheRun) {
    std::vector<double> a(8, 1.0);
    int status = 0;
    EXPECT_THROW(kv04mi(a, 3, 3, status), FatalStop);
    EXPECT_THROW(kv04mi(a, 3, 2, status), FatalStop);  // lda below n
    std::array<double, 3> ev{};
    M3 t{};
    EXPECT_THROW(kv04pv(ev, t, std::span<const double>(a.data(), 8)), FatalStop);
}

}  // namespace
}  // namespace kelvora
