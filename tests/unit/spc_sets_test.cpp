// SPCADD flattening: the count pass kv12s1 and the expansion kv12sa.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"
#include "set_combination_fixture.hpp"
#include "input/spc_sets.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using D = std::vector<double>;
constexpr int kLsub = 4;  // loadcase rows of the tests: word 1 SPC set, word 2 MPC set
constexpr std::int32_t kSentinel = -77777;
constexpr double kDblSentinel = -7.5e33;

// Loadcase table selecting the given SPC sets, one loadcase each.
V isub_of(const std::vector<int>& spc) {
    V t;
    for (int s : spc) t.insert(t.end(), {s, 0, 0, 0});
    return t;
}

// Set directory of 3-word rows (number, id, entries read), ids ascending.
V dir_of(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    V t;
    for (std::size_t i = 0; i < ids.size(); ++i) t.insert(t.end(), {static_cast<int>(i) + 1, ids[i], 1});
    return t;
}

// Point-list rows (set, component code or nothing, list end) from
// (set, component, points) triples; heat rows have no component.
struct Listed {
    V rows, list;
    int n = 0;
};
Listed listed_of(const std::vector<std::pair<std::pair<int, int>, V>>& rows, bool heat) {
    Listed l;
    for (const auto& [head, pts] : rows) {
        ++l.n;
        l.list.insert(l.list.end(), pts.begin(), pts.end());
        l.rows.push_back(head.first);
        if (!heat) l.rows.push_back(head.second);
        l.rows.push_back(static_cast<int>(l.list.size()));
    }
    return l;
}

// All tables of both steps, held as the driver holds the named arrays.
struct SpcTables {
    V isub;
    int nsub = 0;
    V idspc1, idhspc;
    Adds adds, hadds;
    V ispc1, ispcgd, ihspc1, ihspcg, ispc2, ihspc2;
    D rspc2, rhspc2;
    SpcTableCounts counts;

    int nspcs() const { return static_cast<int>(idspc1.size() / 3); }
    int nhspcs() const { return static_cast<int>(idhspc.size() / 3); }

    // kv12s1 with the counters preset to the current counts.
    SpcTableCounts predict(int& nerr) const {
        SpcTableCounts k = counts;
        kv12s1(isub, idspc1, idhspc, adds.rows, adds.members, hadds.rows, hadds.members, ispc1,
               ispc2, ispcgd, ihspc1, ihspc2, ihspcg, kLsub, nsub, nspcs(), nhspcs(), adds.n,
               static_cast<int>(adds.members.size()), hadds.n,
               static_cast<int>(hadds.members.size()), k, 3, nerr);
        return k;
    }
};

// Plays the driver: enlarges every table to the prediction, with
// sentinels behind, runs kv12sa over exactly the enlarged room and checks
// that nothing behind it was written.
int expand(SpcTables& t, const SpcTableCounts& k, int unit) {
    const auto u1 = grow(t.ispc1, 3u * k.spc1, kSentinel), ug = grow(t.ispcgd, 1u * k.spcgd, kSentinel);
    const auto uh1 = grow(t.ihspc1, 2u * k.hspc1, kSentinel), uhg = grow(t.ihspcg, 1u * k.hspcg, kSentinel);
    const auto u2 = grow(t.ispc2, 3u * k.spc2, kSentinel), uh2 = grow(t.ihspc2, 2u * k.hspc2, kSentinel);
    const auto ur = grow(t.rspc2, 1u * k.spc2, kDblSentinel), uhr = grow(t.rhspc2, 1u * k.hspc2, kDblSentinel);
    auto sp = [](auto& v, std::size_t n) { return std::span(v.data(), n); };
    int nerr = -1;
    kv12sa(t.isub, t.idspc1, t.idhspc, t.adds.rows, t.adds.members, t.hadds.rows, t.hadds.members,
           sp(t.ispc1, u1), sp(t.ispcgd, ug), sp(t.ihspc1, uh1), sp(t.ihspcg, uhg), sp(t.ispc2, u2),
           sp(t.ihspc2, uh2), sp(t.rspc2, ur), sp(t.rhspc2, uhr), kLsub, t.nsub, t.nspcs(), t.nhspcs(),
           t.adds.n, static_cast<int>(t.adds.members.size()), t.hadds.n,
           static_cast<int>(t.hadds.members.size()), t.counts, k, 3, unit, nerr);
    EXPECT_TRUE(sentinels_intact(t.ispc1, u1, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.ispcgd, ug, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.ihspc1, uh1, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.ihspcg, uhg, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.ispc2, u2, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.ihspc2, uh2, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.rspc2, ur, kDblSentinel));
    EXPECT_TRUE(sentinels_intact(t.rhspc2, uhr, kDblSentinel));
    return nerr;
}

// The structural SPC1 tables of the worked example: loadcases select 10
// and 100; row 1 (10, 123) on points 1, 2; row 2 (20, 3) on point 5;
// SPCADD 100 = 10 + 20, SPCADD 200 = 20.
SpcTables example() {
    SpcTables t;
    t.isub = isub_of({10, 100});
    t.nsub = 2;
    t.idspc1 = dir_of({10, 20, 100, 200});
    t.adds = adds_of({{100, {10, 20}}, {200, {20}}});
    const Listed l = listed_of({{{10, 123}, {1, 2}}, {{20, 3}, {5}}}, false);
    t.ispc1 = l.rows;
    t.ispcgd = l.list;
    t.counts.spc1 = l.n;
    t.counts.spcgd = static_cast<int>(l.list.size());
    return t;
}

class SpcSets : public ::testing::Test {
protected:
    FreshRun run_;
    UnitCapture out_{kvc11i(4)};
};

TEST_F(SpcSets, WorkedExamplePredictsAndExpands) {
    SpcTables t = example();
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(k.spc1, 4);
    EXPECT_EQ(k.spcgd, 6);
    EXPECT_EQ(k.spc2, 0);
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(t.counts, k);
    EXPECT_EQ(first_words(t.ispc1, 12), (V{10, 123, 2, 100, 3, 3, 100, 123, 5, 200, 3, 6}));
    EXPECT_EQ(first_words(t.ispcgd, 6), (V{1, 2, 5, 1, 2, 5}));
    EXPECT_TRUE(out_.text().empty());
}

TEST_F(SpcSets, CountPassChangesOnlyTheCounters) {
    const SpcTables t = example();
    SpcTables copy = t;
    int nerr = -1;
    (void)copy.predict(nerr);
    EXPECT_EQ(copy.ispc1, t.ispc1);
    EXPECT_EQ(copy.ispcgd, t.ispcgd);
    EXPECT_EQ(copy.counts, t.counts);
}

// One set (7, points 3 and 4, component 12) under varying selections and
// SPCADD entries; the expected table is (set, component, list end) rows.
struct MembershipCase {
    const char* name;
    std::vector<int> selected;
    std::vector<std::pair<int, std::vector<int>>> adds;
    V rows;  // ISPC1 after the expansion
    V list;  // ISPCGD after the expansion
};

void PrintTo(const MembershipCase& c, std::ostream* os) { *os << c.name; }

class SpcMembership : public SpcSets, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(SpcMembership, RowsFollowTheExpansionRule) {
    const MembershipCase& c = GetParam();
    SpcTables t;
    t.isub = isub_of(c.selected);
    t.nsub = static_cast<int>(c.selected.size());
    std::vector<int> ids{7};
    for (const auto& a : c.adds) ids.push_back(a.first);
    t.idspc1 = dir_of(ids);
    t.adds = adds_of(c.adds);
    const Listed l = listed_of({{{7, 12}, {3, 4}}}, false);
    t.ispc1 = l.rows;
    t.ispcgd = l.list;
    t.counts.spc1 = 1;
    t.counts.spcgd = 2;
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    ASSERT_EQ(nerr, 0);
    EXPECT_EQ(k.spc1, static_cast<int>(c.rows.size() / 3));
    EXPECT_EQ(k.spcgd, static_cast<int>(c.list.size()));
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ispc1, static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(first_words(t.ispcgd, static_cast<int>(c.list.size())), c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpcMembership,
    ::testing::Values(
        // Not selected, one SPCADD: relabelled, no growth.
        MembershipCase{"UnselectedInOne", {100}, {{100, {7}}}, {100, 12, 2}, {3, 4}},
        // Selected, two SPCADD entries: kept, one copy each.
        MembershipCase{"SelectedInTwo", {7, 100, 200}, {{100, {7}}, {200, {7}}},
                       {7, 12, 2, 100, 12, 4, 200, 12, 6}, {3, 4, 3, 4, 3, 4}},
        // Not selected, two SPCADD entries: the first takes the row, the
        // second a copy; set 7 is gone.
        MembershipCase{"UnselectedInTwo", {100, 200}, {{100, {7}}, {200, {7}}},
                       {100, 12, 2, 200, 12, 4}, {3, 4, 3, 4}},
        // Listed twice in one SPCADD: a duplicate copy.
        MembershipCase{"TwiceInOne", {100}, {{100, {7, 7}}}, {100, 12, 2, 100, 12, 4}, {3, 4, 3, 4}},
        // Selected and named by no SPCADD: untouched.
        MembershipCase{"NamedByNone", {7}, {{100, {8}}}, {7, 12, 2}, {3, 4}},
        // An SPCADD without members changes nothing.
        MembershipCase{"EmptySpcadd", {7}, {{100, {}}}, {7, 12, 2}, {3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpcSets, RowOfASetMissingFromTheDirectoryIsLeftAlone) {
    SpcTables t;
    t.isub = isub_of({100});
    t.nsub = 1;
    t.idspc1 = dir_of({100});  // set 7 not in the directory
    t.adds = adds_of({{100, {7}}});
    const Listed l = listed_of({{{7, 12}, {3}}}, false);
    t.ispc1 = l.rows;
    t.ispcgd = l.list;
    t.counts.spc1 = 1;
    t.counts.spcgd = 1;
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    EXPECT_EQ(k, t.counts);
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ispc1, 3), (V{7, 12, 1}));
}

TEST_F(SpcSets, EnforcedValuesAreCopiedWithTheirRows) {
    // SPC 7: point 3 component 1 value 0.25, point 4 component 2 value -1.5
    // (only nonzero values reach ISPC2); 7 selected, SPCADD 100 and 200 name it.
    SpcTables t;
    t.isub = isub_of({7, 100, 200});
    t.nsub = 3;
    t.idspc1 = dir_of({7, 100, 200});
    t.adds = adds_of({{100, {7}}, {200, {9, 7}}});
    t.ispc2 = {7, 3, 1, 7, 4, 2};
    t.rspc2 = {0.25, -1.5};
    t.counts.spc2 = 2;
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    EXPECT_EQ(k.spc2, 6);
    EXPECT_EQ(k.spc1, 0);
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ispc2, 18),
              (V{7, 3, 1, 7, 4, 2, 100, 3, 1, 200, 3, 1, 100, 4, 2, 200, 4, 2}));
    EXPECT_EQ(first_words(t.rspc2, 6), (D{0.25, -1.5, 0.25, 0.25, -1.5, -1.5}));
}

TEST_F(SpcSets, ValueRowsNeedNoDirectoryRow) {
    // ISPC2 rows are expanded without a directory lookup, so an empty
    // directory does not stop them, while the SPC1 row is left alone.
    SpcTables t;
    t.isub = isub_of({100});
    t.nsub = 1;
    t.adds = adds_of({{100, {7}}});
    t.ispc1 = {7, 1, 1};
    t.ispcgd = {3};
    t.ispc2 = {7, 3, 1};
    t.rspc2 = {2.0};
    t.counts = {1, 1, 0, 0, 1, 0};
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    EXPECT_EQ(k, t.counts);
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ispc1, 3), (V{7, 1, 1}));
    EXPECT_EQ(first_words(t.ispc2, 3), (V{100, 3, 1}));
}

TEST_F(SpcSets, HeatAndStructuralTablesExpandIndependently) {
    // Heat SPCADD 300 names the structural set 7 and the heat set 8; the
    // structural SPCADD 100 names the heat set 8.
    SpcTables t;
    t.isub = isub_of({100, 300});
    t.nsub = 2;
    t.idspc1 = dir_of({7, 100});
    t.idhspc = dir_of({8, 300});
    t.adds = adds_of({{100, {8}}});
    t.hadds = adds_of({{300, {7, 8}}});
    t.ispc1 = {7, 123, 1};
    t.ispcgd = {11};
    t.ihspc1 = {8, 2};
    t.ihspcg = {21, -22};
    t.ihspc2 = {8, 23};
    t.rhspc2 = {300.0};
    t.counts = {1, 1, 1, 2, 0, 1};
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(k, t.counts);  // relabels only
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ispc1, 3), (V{7, 123, 1}));
    EXPECT_EQ(first_words(t.ihspc1, 2), (V{300, 2}));
    EXPECT_EQ(first_words(t.ihspcg, 2), (V{21, -22}));
    EXPECT_EQ(first_words(t.ihspc2, 2), (V{300, 23}));
}

TEST_F(SpcSets, HeatCopiesKeepNegatedRangeIdsAndTemperatures) {
    SpcTables t;
    t.isub = isub_of({8, 300, 301});
    t.nsub = 3;
    t.idhspc = dir_of({8, 300, 301});
    t.hadds = adds_of({{300, {8}}, {301, {8}}});
    t.ihspc1 = {8, 3};
    t.ihspcg = {5, -6, -7};
    t.ihspc2 = {8, 5};
    t.rhspc2 = {20.0};
    t.counts = {0, 0, 1, 3, 0, 1};
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    EXPECT_EQ(k, (SpcTableCounts{0, 0, 3, 9, 0, 3}));
    EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ihspc1, 6), (V{8, 3, 300, 6, 301, 9}));
    EXPECT_EQ(first_words(t.ihspcg, 9), (V{5, -6, -7, 5, -6, -7, 5, -6, -7}));
    EXPECT_EQ(first_words(t.ihspc2, 6), (V{8, 5, 300, 5, 301, 5}));
    EXPECT_EQ(first_words(t.rhspc2, 3), (D{20.0, 20.0, 20.0}));
}

TEST_F(SpcSets, SpcaddIdOfAnSpcSetIsReportedPerRowAndSpcadd) {
    // Set 100 owns two SPC1 rows and one SPC row; two SPCADD entries carry
    // id 100: 2 x 2 + 1 x 2 messages.
    SpcTables t;
    t.isub = isub_of({100});
    t.nsub = 1;
    t.idspc1 = dir_of({5, 100});
    t.adds = adds_of({{100, {5}}, {100, {5}}});
    t.ispc1 = {100, 1, 1, 100, 2, 2};
    t.ispcgd = {1, 2};
    t.ispc2 = {100, 1, 1};
    t.rspc2 = {1.0};
    t.counts = {2, 2, 0, 0, 1, 0};
    int nerr = -1;
    (void)t.predict(nerr);
    EXPECT_EQ(nerr, 6);
    const Lines lines = out_.lines();
    const std::string text = out_.text();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     ERROR CODE =  129271"), 6);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     SPCADD SID   :      100"), 6);
    EXPECT_NE(text.find("     ERROR MESSAGE FROM SUBROUTINE     KV12S1\n"
                        "     ERROR CODE =  129271\n"
                        "     SPCADD SID   :      100\n"
                        "     THE SAME ID (SID) WAS FOUND IN SPCADD CARD AND\n"
                        "     SINGLE-POINT CONSTRAINT SET (SPC OR SPC1) CARD.\n"
                        "\n"),
              std::string::npos);
    EXPECT_EQ(tally_error_count(), 6);
}

TEST_F(SpcSets, SpcaddNamingAnotherSpcaddIsReported) {
    SpcTables t;
    t.isub = isub_of({100});
    t.nsub = 1;
    t.idspc1 = dir_of({5, 100, 200});
    t.adds = adds_of({{100, {5, 200}}, {200, {5}}});
    int nerr = -1;
    (void)t.predict(nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_NE(out_.text().find("     ERROR MESSAGE FROM SUBROUTINE     KV12S1\n"
                               "     ERROR CODE =  129272\n"
                               "     SPCADD WHOSE SID VALUE IS      200 IS CALLED BY ANOTHER\n"
                               "     SPCADD CARD WHOSE SID VALUE IS      100.\n"
                               "     Si MAY NOT BE ID NUMBER OF ANOTHER SPCADD. \n"
                               "\n"),
              std::string::npos);
}

TEST_F(SpcSets, HeatSpcaddNestingIsCheckedAmongHeatEntriesOnly) {
    // The heat SPCADD 300 names 100, which is a structural SPCADD id only:
    // no message. Heat SPCADD 301 names heat SPCADD 300: one.
    SpcTables t;
    t.adds = adds_of({{100, {5}}, {101, {6}}});
    t.hadds = adds_of({{300, {100}}, {301, {300}}});
    int nerr = -1;
    (void)t.predict(nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_TRUE(out_.contains("SPCADD WHOSE SID VALUE IS      300 IS CALLED BY ANOTHER"));
    EXPECT_FALSE(out_.contains("SID VALUE IS      100 IS CALLED"));
}

TEST_F(SpcSets, OneSpcaddIsNotCheckedForNesting) {
    SpcTables t;
    t.adds = adds_of({{100, {100}}});
    int nerr = -1;
    (void)t.predict(nerr);
    EXPECT_EQ(nerr, 0);
}

TEST_F(SpcSets, WrongPredictionIsReportedWithBothCounters) {
    SpcTables t = example();
    int nerr = -1;
    SpcTableCounts k = t.predict(nerr);
    k.spcgd += 1;  // room for one more position than the expansion uses
    EXPECT_EQ(expand(t, k, kvc11i(4)), 1);
    EXPECT_EQ(t.counts.spcgd, 6);  // the produced count is kept
    EXPECT_EQ(out_.lines(), (Lines{"", "     ERROR MESSAGE FROM SUBROUTINE     KV12SA",
                                   "     ERROR CODE =  129999", "",
                                   "     COUNTER NUMBERS DO NOT MATCH.  NSPCGD =       6",
                                   "      KSPCGD =       7", ""}));
    EXPECT_EQ(tally_error_count(), 1);
}

TEST_F(SpcSets, ShortLabelsAreRightAlignedInEightColumns) {
    SpcTables t = example();
    int nerr = -1;
    SpcTableCounts k = t.predict(nerr);
    k.spc1 += 2;
    (void)expand(t, k, kvc11i(4));
    const Lines lines = out_.lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], "     COUNTER NUMBERS DO NOT MATCH.   NSPC1 =       4");
    EXPECT_EQ(lines[5], "       KSPC1 =       6");
}

TEST_F(SpcSets, TooLittleRoomWritesNothingBeyondItAndIsReported) {
    // The driver made room for one appended row less than needed: the last
    // copy is left out, the counts say what the arrays hold.
    SpcTables t = example();
    int nerr = -1;
    const SpcTableCounts k = t.predict(nerr);
    SpcTableCounts room = k;
    room.spc1 -= 1;
    room.spcgd -= 1;
    const auto u1 = grow(t.ispc1, 3u * room.spc1, kSentinel);
    const auto ug = grow(t.ispcgd, 1u * room.spcgd, kSentinel);
    nerr = -1;
    kv12sa(t.isub, t.idspc1, t.idhspc, t.adds.rows, t.adds.members, {}, {},
           std::span(t.ispc1.data(), u1), std::span(t.ispcgd.data(), ug), {}, {}, {}, {}, {}, {},
           kLsub, t.nsub, t.nspcs(), 0, t.adds.n, static_cast<int>(t.adds.members.size()), 0, 0,
           t.counts, k, 3, kvc11i(4), nerr);
    EXPECT_TRUE(sentinels_intact(t.ispc1, u1, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.ispcgd, ug, kSentinel));
    EXPECT_EQ(t.counts.spc1, 3);
    EXPECT_EQ(t.counts.spcgd, 5);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(first_words(t.ispc1, 9), (V{10, 123, 2, 100, 3, 3, 100, 123, 5}));
    EXPECT_TRUE(out_.contains("     COUNTER NUMBERS DO NOT MATCH.   NSPC1 =       3"));
}

TEST_F(SpcSets, PredictedCountsEqualProducedCountsInMixedCases) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Lcg g(seed);
        SpcTables t;
        // Sets 1..6, SPCADD ids 101..104 (structural) and 201..203 (heat).
        std::vector<int> selected;
        for (int s = 1; s <= 6; ++s)
            if (g.below(3) == 0) selected.push_back(s);
        std::vector<std::pair<int, std::vector<int>>> adds, hadds;
        for (int a = 101; a <= 100 + 1 + g.below(4); ++a) {
            std::vector<int> mem;
            for (int m = g.below(5); m > 0; --m) mem.push_back(1 + g.below(6));
            adds.emplace_back(a, mem);
            selected.push_back(a);
        }
        for (int a = 201; a <= 200 + g.below(4); ++a) {
            std::vector<int> mem;
            for (int m = g.below(4); m > 0; --m) mem.push_back(1 + g.below(6));
            hadds.emplace_back(a, mem);
            selected.push_back(a);
        }
        t.isub = isub_of(selected);
        t.nsub = static_cast<int>(selected.size());
        t.idspc1 = dir_of({1, 2, 3, 4, 5, 6});
        t.idhspc = dir_of({1, 2, 3, 4, 5, 6});
        t.adds = adds_of(adds);
        t.hadds = adds_of(hadds);
        std::vector<std::pair<std::pair<int, int>, V>> rows, hrows;
        for (int r = g.below(6); r > 0; --r) {
            V pts;
            for (int p = g.below(4); p > 0; --p) pts.push_back(1 + g.below(50));
            rows.push_back({{1 + g.below(6), 1 + g.below(6)}, pts});
        }
        for (int r = g.below(4); r > 0; --r) hrows.push_back({{1 + g.below(6), 0}, {1 + g.below(50)}});
        const Listed l = listed_of(rows, false), hl = listed_of(hrows, true);
        t.ispc1 = l.rows;
        t.ispcgd = l.list;
        t.ihspc1 = hl.rows;
        t.ihspcg = hl.list;
        for (int r = g.below(4); r > 0; --r) {
            t.ispc2.insert(t.ispc2.end(), {1 + g.below(6), 1 + g.below(50), 1 + g.below(6)});
            t.rspc2.push_back(0.5 * r);
        }
        for (int r = g.below(3); r > 0; --r) {
            t.ihspc2.insert(t.ihspc2.end(), {1 + g.below(6), 1 + g.below(50)});
            t.rhspc2.push_back(10.0 * r);
        }
        t.counts = {l.n, static_cast<int>(l.list.size()), hl.n, static_cast<int>(hl.list.size()),
                    static_cast<int>(t.ispc2.size() / 3), static_cast<int>(t.ihspc2.size() / 2)};
        const SpcTables before = t;
        int nerr = -1;
        const SpcTableCounts k = t.predict(nerr);
        ASSERT_EQ(nerr, 0);
        EXPECT_EQ(expand(t, k, kvc11i(4)), 0);
        EXPECT_EQ(t.counts, k);
        // Rows that existed keep their place, component and list.
        for (int r = 0; r < l.n; ++r) {
            EXPECT_EQ(t.ispc1[3 * r + 1], before.ispc1[3 * r + 1]);
            EXPECT_EQ(t.ispc1[3 * r + 2], before.ispc1[3 * r + 2]);
        }
        EXPECT_EQ(first_words(t.ispcgd, static_cast<int>(l.list.size())), l.list);
        // Lists stay contiguous and end where the table ends.
        for (int r = 1; r < k.spc1; ++r) EXPECT_GE(t.ispc1[3 * r + 2], t.ispc1[3 * r - 1]);
        if (k.spc1 > 0) {
            EXPECT_EQ(t.ispc1[3 * k.spc1 - 1], k.spcgd);
        }
        // No row keeps the id of a set that is not selected but belongs to
        // an SPCADD.
        auto member = [&](const Adds& a, int s) {
            return std::find(a.members.begin(), a.members.end(), s) != a.members.end();
        };
        auto chosen = [&](int s) { return std::find(selected.begin(), selected.end(), s) != selected.end(); };
        for (int r = 0; r < k.spc1; ++r) {
            const int s = t.ispc1[3 * r];
            EXPECT_FALSE(!chosen(s) && member(t.adds, s)) << "row " << r + 1;
        }
        for (int r = 0; r < k.hspc1; ++r) {
            const int s = t.ihspc1[2 * r];
            EXPECT_FALSE(!chosen(s) && member(t.hadds, s)) << "heat row " << r + 1;
        }
    }
    EXPECT_TRUE(out_.text().empty());
}

// The same flattening over the arrays that the constraint reader fills
// from a deck, enlarged as the input driver enlarges them.
class SpcSetsFromDeck : public ConstraintReaderFixture {};

std::span<std::int32_t> iarr(std::string_view name) {
    const DmArrayInfo i = dm_info(name);
    return {wi(i.position), static_cast<std::size_t>(i.length)};
}
// Extends a named array to len values when it holds fewer, as the driver does.
void enlarge(std::string_view name, int len) {
    if (dm_info(name).length < len) kv02ep(name, len);
}
std::span<double> darr(std::string_view name) {
    const DmArrayInfo i = dm_info(name);
    return {wd(i.position), static_cast<std::size_t>(i.length)};
}

TEST_F(SpcSetsFromDeck, SpcaddSetsTakeTheRowsOfTheirMembers) {
    UnitCapture out(kvc11i(4));
    prepare("SPC1,10,123,1,2\n"
            "SPC1,20,3,5\n"
            "SPC,20,7,2,0.0,8,1,0.125\n"
            "SPCADD,100,10,20\n"
            "SPCADD,200,20\n"
            "ENDDATA\n",
            Sets{.spc = {10, 20, 100, 200}});
    run();
    ASSERT_EQ(ierr(), 0);
    ASSERT_EQ(w_.ispcad, 2);
    // Loadcases select 10 and 100.
    const V isub = isub_of({10, 100});
    SpcTableCounts k{w_.ispc1, w_.ispcgd, w_.ihspc1, w_.ihspcg, w_.ispc2, w_.ihspc2};
    const SpcTableCounts entry = k;
    EXPECT_EQ(entry.spc1, 4);   // two SPC1 and two SPC triples
    EXPECT_EQ(entry.spcgd, 5);
    EXPECT_EQ(entry.spc2, 1);   // only the nonzero value
    int nerr = -1;
    kv12s1(isub, iarr("IDSPC1"), iarr("IDHSPC"), iarr("ISPCAD"), iarr("ISPCAS"),
           iarr("ISPCAH"), iarr("ISPASH"), iarr("ISPC1"), iarr("ISPC2"), iarr("ISPCGD"),
           iarr("IHSPC1"), iarr("IHSPC2"), iarr("IHSPCG"), kLsub, 2, w_.nspcs, w_.nhspcs,
           w_.ispcad, w_.ispcas, w_.ispcah, w_.ispash, k, 3, nerr);
    ASSERT_EQ(nerr, 0);
    // Set 20 (not selected) moves to 100 and is copied to 200; set 10
    // (selected) is copied to 100.
    EXPECT_EQ(k.spc1, 8);
    EXPECT_EQ(k.spcgd, 10);
    EXPECT_EQ(k.spc2, 2);
    enlarge("ISPC1", 3 * k.spc1);
    enlarge("ISPCGD", k.spcgd);
    enlarge("ISPC2", 3 * k.spc2);
    enlarge("RSPC2", k.spc2);
    SpcTableCounts n = entry;
    kv12sa(isub, iarr("IDSPC1"), iarr("IDHSPC"), iarr("ISPCAD"), iarr("ISPCAS"),
           iarr("ISPCAH"), iarr("ISPASH"), iarr("ISPC1"), iarr("ISPCGD"), iarr("IHSPC1"),
           iarr("IHSPCG"), iarr("ISPC2"), iarr("IHSPC2"), darr("RSPC2"), darr("RHSPC2"), kLsub, 2,
           w_.nspcs, w_.nhspcs, w_.ispcad, w_.ispcas, w_.ispcah, w_.ispash, n, k, 3, kvc11i(4),
           nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(n, k);
    const V sets = [&] {
        V s;
        const IntRows t("ISPC1", 3);
        for (int r = 1; r <= n.spc1; ++r) s.push_back(t(r, 1));
        return s;
    }();
    // Rows in place: 10, 20->100, the SPC triples of 20 -> 100; then the
    // copies: 10 -> 100, 20 -> 200, and the triples -> 200.
    EXPECT_EQ(sets, (V{10, 100, 100, 100, 100, 200, 200, 200}));
    EXPECT_EQ(int_row("ISPC2", 3, 1), (V{100, 8, 1}));
    EXPECT_EQ(int_row("ISPC2", 3, 2), (V{200, 8, 1}));
    EXPECT_EQ(dhead("RSPC2", 2), (D{0.125, 0.125}));
    EXPECT_EQ(ihead("ISPCGD", 10), (V{1, 2, 5, 7, 8, 1, 2, 5, 7, 8}));
    EXPECT_TRUE(out.text().empty());
}

}  // namespace
}  // namespace kelvora
