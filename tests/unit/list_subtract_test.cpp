// kv04sa: taking the entries of one ascending list out of another.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run/fatal.hpp"
#include "test_support.hpp"
#include "util/list_subtract.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;

class ListSubtractTest : public PrintedRunTest {};

struct SubtractCase {
    const char* name;
    Ints a;
    Ints b;
    Ints kept;
    int errors;
};

TEST_F(ListSubtractTest, KeepsTheEntriesNotListed) {
    const SubtractCase cases[] = {
        {"every_other", {1, 2, 3, 4}, {2, 4}, {1, 3}, 0},
        {"nothing_to_remove", {1, 2, 3}, {}, {1, 2, 3}, 0},
        {"no_common_entry", {5, 6}, {1, 2, 7}, {5, 6}, 0},
        {"all_removed", {5, 6}, {5, 6}, {}, 0},
        {"empty_list", {}, {1}, {}, 0},
        {"interleaved", {2, 4, 6, 8, 10}, {1, 4, 5, 10, 11}, {2, 6, 8}, 0},
        {"negative_entries", {-3, -1, 2}, {-3}, {-1, 2}, 0},
        // A 0 already in the list is taken out as well: the counts disagree.
        {"list_held_a_zero", {0, 4, 5}, {5}, {4}, 1},
    };
    for (const SubtractCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ints a = c.a;
        int m = -1;
        int errors = 2;
        kv04sa(a, static_cast<int>(a.size()), c.b, static_cast<int>(c.b.size()), m, errors);
        EXPECT_EQ(m, static_cast<int>(c.kept.size()));
        EXPECT_EQ(Ints(a.begin(), a.begin() + m), c.kept);
        EXPECT_EQ(errors, 2 + c.errors);
        EXPECT_EQ(codes().size(), static_cast<std::size_t>(c.errors));
        TearDown();
    }
}

TEST_F(ListSubtractTest, OnlyTheCountedPartsAreRead) {
    // Entries past na and nb take no part; words behind the list stay.
    Ints a = {1, 2, 3, 99};
    const Ints b = {3, 99};
    int m = 0;
    int errors = 0;
    kv04sa(a, 3, b, 1, m, errors);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[3], 99);
    EXPECT_EQ(errors, 0);
}

TEST_F(ListSubtractTest, NoEntriesGiveZero) {
    Ints a = {7};
    const Ints b = {7};
    int m = 5;
    int errors = 0;
    kv04sa(a, 0, b, 1, m, errors);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(a[0], 7);
    kv04sa(a, -1, b, 1, m, errors);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(errors, 0);
}

TEST_F(ListSubtractTest, MismatchMessageUnderKv12dd) {
    Ints a = {0, 4, 5};
    const Ints b = {5};
    int m = 0;
    int errors = 0;
    kv04sa(a, 3, b, 1, m, errors);
    EXPECT_EQ(printed_messages(lines()).routines, (std::vector<std::string>{"KV12DD"}));
    const Lines body = message_body(lines(), true);
    const Lines want = {
        "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***",
        "     SOMETHING IS WRONG: NC0 IS        2",
        "     AND NC1 IS        1 NC0 SHOULD BE",
        "     EQUAL NC1.",
    };
    EXPECT_EQ(body, want);
}

TEST_F(ListSubtractTest, CountBeyondTheArrayStopsTheRun) {
    Ints a = {1, 2};
    const Ints b = {1};
    int m = 0;
    int errors = 0;
    EXPECT_THROW(kv04sa(a, 3, b, 1, m, errors), FatalStop);
    EXPECT_THROW(kv04sa(a, 2, b, 2, m, errors), FatalStop);
}

}  // namespace
}  // namespace kelvora
