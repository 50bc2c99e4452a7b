#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/loadcase_set_lists.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using V = std::vector<std::int32_t>;

// Three-word rows (row number, identification, spare) from identifications.
V rows_of(const V& ids) {
    V t;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        t.push_back(static_cast<std::int32_t>(i + 1));
        t.push_back(ids[i]);
        t.push_back(-7);
    }
    return t;
}

struct MergeCase {
    const char* name;
    V a;
    V b;
    V expected;  // identifications of the merged list, in order
};

class SetListMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SetListMerge, UnionIsAscendingDistinctAndNumbered) {
    FreshRun run;
    const MergeCase& c = GetParam();
    const V a = rows_of(c.a), b = rows_of(c.b);
    const int na = static_cast<int>(c.a.size()), nb = static_cast<int>(c.b.size());
    const int room = na + nb;
    V target(static_cast<std::size_t>(3 * room + 3), -99);
    V j(na + 1), k(nb + 1), l(room + 1);
    int merged = -5;
    kv12a2(a, 3, na, 2, b, 3, nb, 2, target, 3, room, 2, j, k, l, merged);
    ASSERT_EQ(merged, static_cast<int>(c.expected.size()));
    for (int r = 0; r < merged; ++r) {
        EXPECT_EQ(target[3 * r], r + 1) << "row " << r + 1;
        EXPECT_EQ(target[3 * r + 1], c.expected[r]) << "row " << r + 1;
        EXPECT_EQ(target[3 * r + 2], -99) << "column 3 is not written";
    }
    EXPECT_EQ(target[3 * merged], -99) << "nothing written behind the merged rows";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetListMerge,
    ::testing::Values(MergeCase{"requested_and_dynamic", {10, 30}, {20, 30}, {10, 20, 30}},
                      MergeCase{"only_bulk", {}, {5}, {5}},
                      MergeCase{"only_requested", {3, 8}, {}, {3, 8}},
                      MergeCase{"both_empty", {}, {}, {}},
                      MergeCase{"disjoint_interleaved", {1, 4, 9}, {2, 3, 10}, {1, 2, 3, 4, 9, 10}},
                      MergeCase{"identical", {7, 8}, {7, 8}, {7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetListMerge, TwoMergesInSequenceGiveTheLoadList) {
    FreshRun run;
    // Requested 10 and 30; dynamic loads name 20 and 30; no LOAD combination
    // entries name further sets.
    const V requested = rows_of({10, 30}), dynamic = rows_of({20, 30});
    V first(12, 0), j(4), k(4), l(4);
    int n1 = 0;
    kv12a2(requested, 3, 2, 2, dynamic, 3, 2, 2, first, 3, 4, 2, j, k, l, n1);
    ASSERT_EQ(n1, 3);
    EXPECT_EQ((V(first.begin(), first.begin() + 9)), (V{1, 10, 0, 2, 20, 0, 3, 30, 0}));
}

TEST(SetListMerge, TargetTooSmallIsCutToItsRoom) {
    FreshRun run;
    UnitCapture out(kvc11i(4));
    const V a = rows_of({1, 3}), b = rows_of({2, 4});
    V target(6 + 3, -1), j(2), k(2), l(4);
    int merged = 0;
    kv12a2(a, 3, 2, 2, b, 3, 2, 2, target, 3, 2, 2, j, k, l, merged);
    EXPECT_EQ(merged, 2);
    EXPECT_EQ(target[1], 1);
    EXPECT_EQ(target[4], 2);
    EXPECT_EQ(target[6], -1) << "no write past the room";
}

TEST(SetListCompaction, ZeroKeyRowsAreDropped) {
    struct Case {
        V keys;
        V kept;
    };
    const std::vector<Case> cases = {
        {{4, 0, 0, 7, 0}, {4, 7}}, {{0, 0}, {}}, {{1, 2, 3}, {1, 2, 3}}, {{0, 5}, {5}}, {{}, {}}};
    for (const Case& c : cases) {
        V t;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            t.push_back(100 + static_cast<int>(i));
            t.push_back(200 + static_cast<int>(i));
            t.push_back(c.keys[i]);
        }
        int n = -1;
        kv12a5(t, 3, static_cast<int>(c.keys.size()), 3, n);
        ASSERT_EQ(n, static_cast<int>(c.kept.size()));
        for (int r = 0; r < n; ++r) {
            EXPECT_EQ(t[3 * r + 2], c.kept[r]);
            // the row's other words move with its key
            EXPECT_EQ(t[3 * r + 1] - t[3 * r], 100);
        }
    }
    V t{1, 2, 3};
    int n = 9;
    kv12a5(t, 3, 0, 3, n);
    EXPECT_EQ(n, 0);
}

TEST(ComponentModesSpc, NegativeSelectionsOfTrailingRowsMoveAboveBase) {
    const int nw = 4;
    V isub{-3, 0, 0, 0, /*row 2*/ -1, 0, 0, 0, /*row 3*/ 5, 0, 0, 0};
    int nerr = 17;
    kv12a8(isub, nw, 3, 2, 100, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(isub[0], -3) << "rows before the trailing ones stay";
    EXPECT_EQ(isub[4], 101);
    EXPECT_EQ(isub[8], 5);

    nerr = 17;
    kv12a8(isub, nw, 3, 0, 100, nerr);
    EXPECT_EQ(nerr, 17) << "no trailing rows: the count is not touched";
    EXPECT_EQ(isub[0], -3);
}

}  // namespace
}  // namespace kelvora
