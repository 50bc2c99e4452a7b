#include "util/tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;

class Tables : public RunTest {};

// Rows of width 3 whose key (word 2) is the given list; words 1 and 3 carry
// the row number and its negative so that moved rows stay recognisable.
Ints rows_with_keys(const Ints& keys) {
    Ints t;
    for (std::size_t r = 0; r < keys.size(); ++r) {
        t.push_back(static_cast<std::int32_t>(r + 1));
        t.push_back(keys[r]);
        t.push_back(-static_cast<std::int32_t>(r + 1));
    }
    return t;
}

TEST_F(Tables, Kv0431FindsTheFirstOfEqualKeys) {
    struct Case {
        Ints keys;
        int key;
        int row;
    };
    const std::vector<Case> cases = {
        {{}, 5, 0},
        {{5}, 5, 1},
        {{5}, 4, 0},
        {{1, 2, 2, 2, 3}, 2, 2},
        {{1, 2, 2, 2, 3}, 3, 5},
        {{1, 2, 2, 2, 3}, 0, 0},
        {{1, 2, 2, 2, 3}, 4, 0},
        // more than six rows: the bisection must keep the lower half on an
        // equal middle key
        {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 7, 1},
        {{1, 3, 5, 7, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 11}, 9, 5},
        {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}, 33, 17},
        {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}, 1, 1},
        {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}, 18, 0},
        {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}, 34, 0},
        {{-5, -5, -2, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4}, 0, 4},
        {{-5, -5, -2, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4}, 4, 11},
    };
    for (const auto& c : cases) {
        const Ints t = rows_with_keys(c.keys);
        EXPECT_EQ(kv0431(t.data(), 3, static_cast<int>(c.keys.size()), 2, c.key), c.row)
            << "key " << c.key << " in " << c.keys.size() << " rows";
    }
}

TEST_F(Tables, Kv0431FirstOfEqualKeysInLongRuns) {
    // A run of equal keys placed at every position of tables of many sizes:
    // the row found is always the first row of the run.
    for (int n = 1; n <= 70; ++n) {
        for (int first = 1; first <= n; ++first) {
            const int last = std::min(n, first + (n % 9));
            Ints keys;
            for (int r = 1; r <= n; ++r) keys.push_back(r < first ? 10 * r : (r <= last ? 10 * first : 10 * r + 5));
            ASSERT_EQ(kv0431(keys.data(), 1, n, 1, 10 * first), first) << n << " " << first;
            ASSERT_EQ(kv0431(keys.data(), 1, n, 1, 10 * first + 1), 0);
        }
    }
}

TEST_F(Tables, Kv0431OrderCheckAtDiagLevelEight) {
    const Lines fault = {"", " *** PROGRAMMING ERROR IN KV0431 *** ",
                         "   DUPLICATION OR UNSOTED ID FOUND ", ""};
    struct Case {
        int level;
        Ints keys;
        int key;
        int row;
        bool reported;
    };
    const std::vector<Case> cases = {
        {8, {1, 2, 3}, 2, 2, false},
        {8, {1, 2, 2}, 2, 2, true},   // a repeat is a fault too
        {9, {3, 1, 2}, 3, 1, true},   // searches all the same
        {7, {3, 1, 2}, 3, 1, false},  // below the level: no check
        {8, {5}, 5, 1, false},
    };
    for (const auto& c : cases) {
        kvc12e(12) = c.level;
        UnitCapture out(kvc11i(4));
        EXPECT_EQ(kv0431(c.keys.data(), 1, static_cast<int>(c.keys.size()), 1, c.key), c.row);
        EXPECT_EQ(out.lines(), c.reported ? fault : Lines{});
    }
}

TEST_F(Tables, Kv0433SortsWholeRowsByTheKeyColumn) {
    struct Case {
        int nw;
        int keycol;
        Ints table;
        Ints sorted;
    };
    const std::vector<Case> cases = {
        {1, 1, {4, -1, 9, 0, 4}, {-1, 0, 4, 4, 9}},
        {2, 2, {1, 30, 2, 10, 3, 20}, {2, 10, 3, 20, 1, 30}},
        {2, 1, {2, 10, 3, 20, 1, 30}, {1, 30, 2, 10, 3, 20}},
        {3, 3, {1, 0, 300, 2, 0, 100, 3, 0, 200, 4, 0, -7}, {4, 0, -7, 2, 0, 100, 3, 0, 200, 1, 0, 300}},
        {4, 1, {9, 1, 1, 1, 8, 2, 2, 2}, {8, 2, 2, 2, 9, 1, 1, 1}},
        {2, 2, {1, 5}, {1, 5}},
        {2, 2, {}, {}},
    };
    for (auto c : cases) {
        kv0433(c.table.data(), c.nw, static_cast<int>(c.table.size()) / c.nw, c.keycol);
        EXPECT_EQ(c.table, c.sorted);
    }
}

TEST_F(Tables, Kv0433SortsAndRestoresALargeTable) {
    // Sorted on the id word and back on the row word, as the printers do.
    const int n = 5000;
    Ints t;
    for (int r = 1; r <= n; ++r) {
        t.push_back(r);
        t.push_back(static_cast<std::int32_t>((r * 7919L) % 10007));
    }
    const Ints original = t;
    kv0433(t.data(), 2, n, 2);
    for (int r = 1; r < n; ++r) ASSERT_LT(t[2 * r - 1], t[2 * r + 1]);
    for (int r = 0; r < n; ++r) ASSERT_EQ(t[2 * r + 1], static_cast<std::int32_t>((t[2 * r] * 7919L) % 10007));
    kv0433(t.data(), 2, n, 1);
    EXPECT_EQ(t, original);
}

TEST_F(Tables, SortRowWidthAboveSixtyFourEndsTheRun) {
    Ints t(65 * 2, 0);
    UnitCapture out(kvc11i(4));
    EXPECT_THROW(kv0433(t.data(), 65, 2, 1), FatalStop);
    EXPECT_NE(out.text().find("49204"), std::string::npos);
    EXPECT_THROW(kv04q8(t.data(), 65, 2, 1), FatalStop);
    Ints ok(64 * 2, 0);
    EXPECT_NO_THROW(kv0433(ok.data(), 64, 2, 64));
}

TEST_F(Tables, Kv0436RemovesRepeats) {
    struct Case {
        Ints list;
        Ints kept;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{4}, {4}},
        {{4, 4}, {4}},
        {{1, 1, 2, 3, 3, 3}, {1, 2, 3}},
        {{-3, -3, 0, 7, 8, 8}, {-3, 0, 7, 8}},
        {{1, 2, 3}, {1, 2, 3}},
    };
    for (auto c : cases) {
        const int n = static_cast<int>(c.list.size());
        int m = -99;
        kv0436(c.list.data(), n, m);
        ASSERT_EQ(m, static_cast<int>(c.kept.size()));
        EXPECT_EQ(Ints(c.list.begin(), c.list.begin() + m), c.kept);
    }
}

TEST_F(Tables, Kv0437Union) {
    struct Case {
        Ints a;
        Ints b;
        int nmax;
        Ints c;      // the values written
        int nc;
        int status;
    };
    const std::vector<Case> cases = {
        {{}, {}, 5, {}, 0, 0},
        {{}, {2, 4}, 5, {2, 4}, 2, 0},
        {{1, 3}, {}, 5, {1, 3}, 2, 0},
        {{1, 3, 5}, {2, 3, 6}, 5, {1, 2, 3, 5, 6}, 5, 0},
        {{1, 2}, {1, 2}, 2, {1, 2}, 2, 0},
        {{1, 3, 5}, {2, 4, 6}, 4, {1, 2, 3, 4}, 6, 1},  // union longer than the capacity
        {{1, 3, 5}, {2, 3}, 3, {1, 2, 3}, 4, 1},        // one value too many
        {{1, 2, 3}, {}, 2, {1, 2}, 3, 1},              // a list longer than the capacity
    };
    for (const auto& c : cases) {
        Ints out(8, -1);
        int nc = -99;
        UnitCapture msg(kvc11i(4));
        const int status = kv0437(c.a.data(), static_cast<int>(c.a.size()), c.b.data(),
                                  static_cast<int>(c.b.size()), out.data(), c.nmax, nc);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(nc, c.nc);
        const int written = std::min(nc, c.nmax);
        EXPECT_EQ(Ints(out.begin(), out.begin() + written), c.c);
        EXPECT_EQ(out[c.nmax], -1) << "written past the capacity";
        EXPECT_EQ(msg.text().find("43701") != std::string::npos, c.status != 0);
    }
}

TEST_F(Tables, Kv0437TargetMayBeTheFirstList) {
    Ints buf = {1, 4, 9, 0, 0, 0, 0};
    const Ints b = {2, 4, 5, 10};
    int nc = 0;
    EXPECT_EQ(kv0437(buf.data(), 3, b.data(), 4, buf.data(), 7, nc), 0);
    ASSERT_EQ(nc, 6);
    EXPECT_EQ(Ints(buf.begin(), buf.begin() + 6), (Ints{1, 2, 4, 5, 9, 10}));
}

TEST_F(Tables, Kv04isIntersection) {
    struct Case {
        Ints a;
        Ints b;
        int nmax;
        Ints c;
        int nc;
        int status;
    };
    const std::vector<Case> cases = {
        {{}, {1, 2}, 4, {}, 0, 0},
        {{1, 2}, {}, 4, {}, 0, 0},
        {{1, 3, 5, 7}, {3, 4, 5, 8}, 4, {3, 5}, 2, 0},
        {{1, 2, 3}, {4, 5}, 4, {}, 0, 0},
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 2, {1, 2}, 4, 1},  // counts all, writes what fits
    };
    for (const auto& c : cases) {
        Ints out(6, -1);
        int nc = -99;
        EXPECT_EQ(kv04is(c.a.data(), static_cast<int>(c.a.size()), c.b.data(),
                         static_cast<int>(c.b.size()), out.data(), c.nmax, nc),
                  c.status);
        EXPECT_EQ(nc, c.nc);
        EXPECT_EQ(Ints(out.begin(), out.begin() + std::min(nc, c.nmax)), c.c);
        EXPECT_EQ(out[c.nmax], -1);
    }
    // The output may be list b itself.
    Ints b = {2, 3, 5, 7, 11};
    const Ints a = {3, 7, 11, 13};
    int nc = 0;
    EXPECT_EQ(kv04is(a.data(), 4, b.data(), 5, b.data(), 5, nc), 0);
    EXPECT_EQ(nc, 3);
    EXPECT_EQ(Ints(b.begin(), b.begin() + 3), (Ints{3, 7, 11}));
}

TEST_F(Tables, Kv0439DropsZeros) {
    Ints list = {0, 3, 0, 4, 5, 0};
    EXPECT_EQ(kv0439(list.data(), 6), 3);
    EXPECT_EQ(list, (Ints{3, 4, 5, 4, 5, 0}));  // words behind the count as they were
    Ints none = {1, 2};
    EXPECT_EQ(kv0439(none.data(), 2), 2);
    EXPECT_EQ(kv0439(none.data(), 0), 0);
}

TEST_F(Tables, Kv0447ReportsEveryRepeat) {
    Ints list = {1, 2, 2, 3, 3, 3};
    int m = 0;
    int ierr = 1;
    UnitCapture out(kvc11i(4));
    kv0447("GRID", list.data(), 6, m, ierr);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(ierr, 4);
    EXPECT_EQ(Ints(list.begin(), list.begin() + 3), (Ints{1, 2, 3}));
    const Lines expected = {"", " ***** ERROR: REPEATED GRID #       2 *****",
                            "", " ***** ERROR: REPEATED GRID #       3 *****",
                            "", " ***** ERROR: REPEATED GRID #       3 *****"};
    EXPECT_EQ(out.lines(), expected);

    Ints empty;
    kv0447("GRID", empty.data(), 0, m, ierr);
    EXPECT_EQ(m, 0);
    Ints one = {8};
    kv0447("GRID", one.data(), 1, m, ierr);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(ierr, 4);
}

TEST_F(Tables, Kv0453SortsShortAndLongLists) {
    for (int n : {0, 1, 2, 5, 100, 101, 1000}) {
        Ints list;
        for (int i = 0; i < n; ++i) list.push_back(static_cast<std::int32_t>((i * 37) % 23 - 11));
        Ints expected = list;
        std::sort(expected.begin(), expected.end());
        kv0453(list.data(), n);
        EXPECT_EQ(list, expected) << n;
    }
    Ints neg = {3, 1, 2};
    kv0453(neg.data(), -1);
    EXPECT_EQ(neg, (Ints{3, 1, 2}));
}

// A row of width 10 with an 8-character name in words 1..8 (one character a
// word), a kind in word 9 and a number in word 10.
void add_named_row(Ints& t, const std::string& name, int number) {
    std::string padded = name;
    padded.resize(8, ' ');
    for (char ch : padded) t.push_back(static_cast<unsigned char>(ch));
    t.push_back(1);
    t.push_back(number);
}

TEST_F(Tables, EightCharacterKeysSortAndSearch) {
    Ints t;
    const std::vector<std::string> names = {"KAAX", "CYCLE", "K2GG", "\xE9TAGE", "ALPHA", "KAA", "ALPHA2"};
    for (std::size_t i = 0; i < names.size(); ++i) add_named_row(t, names[i], static_cast<int>(i + 1));
    const int n = static_cast<int>(names.size());
    kv04q8(t.data(), 10, n, 1);
    // Byte order: blanks before letters and digits, a byte above 127 last.
    std::vector<int> order;
    for (int r = 0; r < n; ++r) order.push_back(t[r * 10 + 9]);
    EXPECT_EQ(order, (std::vector<int>{5, 7, 2, 3, 6, 1, 4}));

    struct Case {
        std::string key;
        int row;
    };
    const std::vector<Case> cases = {
        {"ALPHA", 1}, {"ALPHA2  ", 2}, {"KAA", 5}, {"KAAX", 6}, {"\xE9TAGE", 7},
        {"KA", 0},    {"ZULU", 0},     {"", 0},
    };
    kvc12e(12) = 8;
    UnitCapture out(kvc11i(4));
    for (const auto& c : cases) EXPECT_EQ(kv04b8(t.data(), 10, n, 1, c.key), c.row) << c.key;
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(Tables, Kv04b8FirstOfEqualKeysAndOrderCheck) {
    Ints t;
    for (const char* name : {"A", "B", "B", "B", "B", "B", "B", "B", "C"}) add_named_row(t, name, 0);
    kvc12e(12) = 8;
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(kv04b8(t.data(), 10, 9, 1, "B"), 2);
    const Lines fault = {"", " *** PROGRAMMING ERROR IN KV04B8 *** ",
                         "   DUPLICATION OR UNSORTED KEYS FOUND ", ""};
    EXPECT_EQ(out.lines(), fault);
}

TEST_F(Tables, Kv04qrMovesTheLeadingRowWordsWithTheKeys) {
    std::vector<double> keys = {3.5, -1.0, 2.0, -1.0};
    // Row stride 3; the first two words travel, word 3 stays.
    Ints table = {1, 10, 100, 2, 20, 200, 3, 30, 300, 4, 40, 400};
    kv04qr(keys.data(), table.data(), 3, 2, 4);
    EXPECT_EQ(keys, (std::vector<double>{-1.0, -1.0, 2.0, 3.5}));
    EXPECT_EQ(table, (Ints{2, 20, 100, 4, 40, 200, 3, 30, 300, 1, 10, 400}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> with_nan = {2.0, nan, 1.0};
    Ints rows = {1, 2, 3};
    kv04qr(with_nan.data(), rows.data(), 1, 1, 3);
    EXPECT_EQ(with_nan[0], 1.0);
    EXPECT_EQ(with_nan[1], 2.0);
    EXPECT_TRUE(std::isnan(with_nan[2]));
    EXPECT_EQ(rows, (Ints{3, 1, 2}));

    UnitCapture out(kvc11i(4));
    Ints wide(17 * 2, 0);
    std::vector<double> two = {1.0, 0.0};
    EXPECT_THROW(kv04qr(two.data(), wide.data(), 17, 17, 2), FatalStop);
    EXPECT_NE(out.text().find("49204"), std::string::npos);
}

TEST_F(Tables, LinearSearches) {
    const Ints t = {5, 1, 7, 2, 5, 3};  // 3 rows of 2
    EXPECT_EQ(kv04si(t.data(), 2, 3, 1, 5), 1);
    EXPECT_EQ(kv04si(t.data(), 2, 3, 2, 3), 3);
    EXPECT_EQ(kv04si(t.data(), 2, 3, 2, 9), 0);
    EXPECT_EQ(kv04si(t.data(), 2, 0, 1, 5), 0);
    EXPECT_EQ(kv04lm(t.data(), 6, 5), 1);
    EXPECT_EQ(kv04lm(t.data(), 6, 3), 6);
    EXPECT_EQ(kv04lm(t.data(), 5, 3), 0);
    EXPECT_EQ(kv04lm(t.data(), 0, 5), 0);
}

TEST_F(Tables, Kv04doFindsRowAndColumnOrStops) {
    const Ints t = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 9};
    const TablePos p = kv04do(t.data(), 2, 9);
    EXPECT_EQ(p.row, 2);
    EXPECT_EQ(p.column, 3);
    EXPECT_EQ(kv04do(t.data(), 2, 6).column, 6);
    try {
        kv04do(t.data(), 2, 12);
        FAIL() << "no stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " ERROR IN KV04DO");
    }
}

TEST_F(Tables, ColumnHelpers) {
    Ints t(6, 0);  // 3 rows of 2
    kv0432(t.data(), 2, 3, 2, 7);
    EXPECT_EQ(t, (Ints{0, 7, 0, 8, 0, 9}));
    kv0435(t.data(), 2, 3, 1, -4);
    EXPECT_EQ(t, (Ints{-4, 7, -4, 8, -4, 9}));
    Ints target(9, 0);  // 3 rows of 3
    kv0434(t.data(), 2, 2, target.data(), 3, 3, 3);
    EXPECT_EQ(target, (Ints{0, 0, 7, 0, 0, 8, 0, 0, 9}));
    EXPECT_THROW(kv0432(t.data(), 2, 3, 3, 1), FatalStop);  // column outside the row
}

TEST_F(Tables, Kv0461ComponentCodes) {
    struct Case {
        int code;
        int count;
        Ints list;
    };
    const std::vector<Case> cases = {
        {0, 0, {}},
        {123456, 6, {1, 2, 3, 4, 5, 6}},
        {654321, 6, {1, 2, 3, 4, 5, 6}},
        {456, 3, {4, 5, 6}},
        {1256, 4, {1, 2, 5, 6}},
        {1246, 4, {1, 2, 4, 6}},
        {31, 2, {1, 3}},
        {6, 1, {6}},
        {654322, -1, {}},   // above 654321
        {1234567, -1, {}},
        {-1, -1, {}},
        {7, -1, {}},        // digit above 6
        {120, -1, {}},      // digit 0
        {1121, -1, {}},     // repeated digit
        {11, -1, {}},
    };
    for (const auto& c : cases) {
        Ints list(6, -9);
        const int count = kv0461(c.code, list.data());
        EXPECT_EQ(count, c.count) << c.code;
        Ints expected = c.list;
        expected.resize(6, -9);
        EXPECT_EQ(list, expected) << c.code;
    }
}

TEST_F(Tables, Kv0462PairsAndZeros) {
    struct Case {
        Ints list;
        int pairs;
        int zeros;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{0}, 0, 0},
        {{0, 0}, 0, 1},           // the last entry is never counted as a zero
        {{1, 0}, 0, 0},
        {{1, 2, 1, 0, 2, 1}, 4, 1},
        {{3, 3, 3, 3}, 6, 0},
        {{0, 5, 0, 5, 0}, 1, 2},
    };
    for (const auto& c : cases) {
        Ints list = c.list;
        int pairs = -1;
        int zeros = -1;
        kv0462(list.data(), static_cast<int>(list.size()), pairs, zeros);
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(zeros, c.zeros);
        EXPECT_EQ(list, c.list);
    }
    // Larger lists count the same way: 200 entries, values 1..4 each 50 times.
    Ints big;
    for (int i = 0; i < 200; ++i) big.push_back(i % 4 + 1);
    int pairs = 0;
    int zeros = 0;
    kv0462(big.data(), 200, pairs, zeros);
    EXPECT_EQ(pairs, 4 * 50 * 49 / 2);
    EXPECT_EQ(zeros, 0);
}

}  // namespace
}  // namespace kelvora
