#include <gtest/gtest.h>

#include "run/commons.hpp"

namespace kelvora {

TEST(Commons, ResetGivesStartValues) {
    kvc12p(1) = 80;
    kvc12a(83) = 0;
    reset_all_commons();
    EXPECT_EQ(kvc12p(1), 132);
    EXPECT_EQ(kvc12p(2), 64);
    EXPECT_EQ(kvc12a(83), 1);
    EXPECT_EQ(kvc11i(4), 6);
    EXPECT_EQ(kvc00c(1), '\t');
    EXPECT_EQ(kvc00c(3), '/');
    EXPECT_EQ(kvc00v(1), 10);
}

TEST(Commons, CharBlockRefusesOverlongValues) {
    Kvc12f f;
    EXPECT_TRUE(f.set("abc"));
    EXPECT_EQ(f.trimmed(), "abc");
    EXPECT_FALSE(f.set(std::string(61, 'x')));
}

}  // namespace kelvora
