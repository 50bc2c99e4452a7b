#include "util/vectors.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;
using Reals = std::vector<double>;

TEST(Vectors, FillsSetExactlyNWords) {
    struct Case {
        int n;
        int set;  // words set to the value
    };
    for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{4, 4}}) {
        Reals d(5, 7.0);
        kv04dz(d.data(), c.n, -1.5);
        Reals dx(5, 7.0);
        kv04dx(dx.data(), static_cast<std::int64_t>(c.n), -1.5);
        Ints iv(5, 7);
        kv04iz(iv.data(), c.n, -2);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(d[k], k < c.set ? -1.5 : 7.0);
            EXPECT_EQ(dx[k], k < c.set ? -1.5 : 7.0);
            EXPECT_EQ(iv[k], k < c.set ? -2 : 7);
        }
    }
}

TEST(Vectors, CopiesIncludingAListMovedDownInOneArray) {
    const Reals src = {1.0, 2.0, 3.0};
    Reals dst(4, 0.0);
    kv04cd(src.data(), dst.data(), 3);
    EXPECT_EQ(dst, (Reals{1.0, 2.0, 3.0, 0.0}));
    kv04cd(src.data(), dst.data(), 0);
    kv04cd(src.data(), dst.data(), -1);
    EXPECT_EQ(dst, (Reals{1.0, 2.0, 3.0, 0.0}));
    Reals shifted = {0.0, 1.0, 2.0, 3.0};
    kv04cx(shifted.data() + 1, shifted.data(), 3);
    EXPECT_EQ(shifted, (Reals{1.0, 2.0, 3.0, 3.0}));

    Ints list = {9, 9, 1, 2, 3, 4};
    kv0438(list.data() + 2, list.data(), 4);  // target before source
    EXPECT_EQ(list, (Ints{1, 2, 3, 4, 3, 4}));
    Ints up = {1, 2, 3, 4, 0, 0};
    kv043x(up.data(), up.data() + 2, 4);  // target behind source
    EXPECT_EQ(up, (Ints{1, 2, 1, 2, 3, 4}));
    kv0438(up.data(), up.data() + 1, 0);
    EXPECT_EQ(up, (Ints{1, 2, 1, 2, 3, 4}));
}

TEST(Vectors, Kv0409Transposes) {
    // A is 2 x 3 by columns: [1 3 5; 2 4 6]; B = A' is 3 x 2: [1 2; 3 4; 5 6].
    const Reals a = {1, 2, 3, 4, 5, 6};
    Reals b(6, 0.0);
    kv0409(a.data(), b.data(), 2, 3);
    EXPECT_EQ(b, (Reals{1, 3, 5, 2, 4, 6}));
    // Larger than one tile: B(j, i) = A(i, j).
    const int m = 45;
    const int n = 70;
    Reals big(m * n);
    for (int k = 0; k < m * n; ++k) big[k] = k;
    Reals t(m * n, -1.0);
    kv0409(big.data(), t.data(), m, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) ASSERT_EQ(t[j + n * i], big[i + m * j]);
}

TEST(Vectors, Kv04tdTransposesInPlace) {
    Reals a = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // by columns
    kv04td(a.data(), 3);
    EXPECT_EQ(a, (Reals{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    Reals one = {5.0};
    kv04td(one.data(), 1);
    EXPECT_EQ(one, (Reals{5.0}));
}

}  // namespace
}  // namespace kelvora
