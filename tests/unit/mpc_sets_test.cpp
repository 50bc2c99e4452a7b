// MPCADD flattening and the MPC directory rebuild: kv12m1 and kv12ma.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"
#include "set_combination_fixture.hpp"
#include "input/mpc_sets.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using D = std::vector<double>;
constexpr int kLsub = 4;  // loadcase rows of the tests: word 2 the MPC set
constexpr std::int32_t kSentinel = -66666;
constexpr double kDblSentinel = -6.5e33;

V isub_of(const std::vector<int>& mpc) {
    V t;
    for (int s : mpc) t.insert(t.end(), {0, s, 0, 0});
    return t;
}

// Directory rows (number, id, entries read) from (id, entries) pairs,
// sorted on the id.
V dir_of(std::vector<std::pair<int, int>> rows) {
    std::sort(rows.begin(), rows.end());
    V t;
    for (std::size_t i = 0; i < rows.size(); ++i)
        t.insert(t.end(), {static_cast<int>(i) + 1, rows[i].first, rows[i].second});
    return t;
}

// One equation: its set and terms (point, component, coefficient).
struct Term {
    int point, component;
    double coef;
};
struct Equation {
    int set;
    std::vector<Term> terms;
};

struct MpcTables {
    V isub;
    int nsub = 0;
    V idmpc, idhmpc;
    Adds adds, hadds;
    V impc, jmpc, ihmpc, jhmpc;
    D rmpc, rhmpc;
    MpcTableCounts counts;

    int nmpcs() const { return static_cast<int>(idmpc.size() / 3); }
    int nhmpcs() const { return static_cast<int>(idhmpc.size() / 3); }

    void add(const Equation& e, bool heat) {
        V& rows = heat ? ihmpc : impc;
        V& terms = heat ? jhmpc : jmpc;
        D& coefs = heat ? rhmpc : rmpc;
        for (const Term& t : e.terms) {
            terms.push_back(t.point);
            if (!heat) terms.push_back(t.component);
            coefs.push_back(t.coef);
        }
        rows.insert(rows.end(), {e.set, static_cast<int>(coefs.size())});
        (heat ? counts.hmpc : counts.mpc) += 1;
        (heat ? counts.hmpcg : counts.mpcg) = static_cast<int>(coefs.size());
    }

    MpcTableCounts predict(int& ndirm, int& ndirh, int& nerr) {
        MpcTableCounts k = counts;
        kv12m1(isub, idmpc, idhmpc, impc, ihmpc, adds.rows, adds.members, hadds.rows,
               hadds.members, kLsub, nsub, 3, nmpcs(), nhmpcs(), k, adds.n,
               static_cast<int>(adds.members.size()), hadds.n,
               static_cast<int>(hadds.members.size()), ndirm, ndirh, nerr);
        return k;
    }
};

// The rebuilt directories, as the driver creates them (3 x rows, none when
// no rows), with sentinels behind.
struct Rebuilt {
    V idmpct, idhmpt;
};

// Plays the driver around kv12ma: enlarges the tables to the prediction,
// creates the rebuilt directories, runs the expansion over exactly that
// room and checks that nothing behind it was written.
int expand(MpcTables& t, const MpcTableCounts& k, int& ndirm, int& ndirh, Rebuilt& d, int unit) {
    const auto u1 = grow(t.impc, 2u * k.mpc, kSentinel), ug = grow(t.jmpc, 2u * k.mpcg, kSentinel);
    const auto ur = grow(t.rmpc, 1u * k.mpcg, kDblSentinel);
    const auto uh1 = grow(t.ihmpc, 2u * k.hmpc, kSentinel), uhg = grow(t.jhmpc, 1u * k.hmpcg, kSentinel);
    const auto uhr = grow(t.rhmpc, 1u * k.hmpcg, kDblSentinel);
    const auto ud = grow(d.idmpct, 3u * static_cast<unsigned>(ndirm), kSentinel);
    const auto udh = grow(d.idhmpt, 3u * static_cast<unsigned>(ndirh), kSentinel);
    auto sp = [](auto& v, std::size_t n) { return std::span(v.data(), n); };
    int nerr = -1;
    kv12ma(t.isub, t.idmpc, t.idhmpc, sp(t.impc, u1), sp(t.jmpc, ug), sp(t.ihmpc, uh1),
           sp(t.jhmpc, uhg), sp(t.rmpc, ur), sp(t.rhmpc, uhr), t.adds.rows, t.adds.members,
           t.hadds.rows, t.hadds.members, sp(d.idmpct, ud), sp(d.idhmpt, udh), kLsub, t.nsub, 3,
           t.nmpcs(), t.nhmpcs(), t.counts, k, t.adds.n, static_cast<int>(t.adds.members.size()),
           t.hadds.n, static_cast<int>(t.hadds.members.size()), ndirm, ndirh, unit, nerr);
    EXPECT_TRUE(sentinels_intact(t.impc, u1, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.jmpc, ug, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.rmpc, ur, kDblSentinel));
    EXPECT_TRUE(sentinels_intact(t.ihmpc, uh1, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.jhmpc, uhg, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.rhmpc, uhr, kDblSentinel));
    EXPECT_TRUE(sentinels_intact(d.idmpct, ud, kSentinel));
    EXPECT_TRUE(sentinels_intact(d.idhmpt, udh, kSentinel));
    return nerr;
}

class MpcSets : public ::testing::Test {
protected:
    FreshRun run_;
    UnitCapture out_{kvc11i(4)};
};

TEST_F(MpcSets, UnselectedSetMovesIntoItsMpcaddAndLeavesTheDirectory) {
    // Set 30 (one equation, two terms) is named by MPCADD 300, which a
    // loadcase selects; 30 itself is selected by nothing.
    MpcTables t;
    t.isub = isub_of({300});
    t.nsub = 1;
    t.idmpc = dir_of({{30, 1}, {300, 1}});
    t.adds = adds_of({{300, {30}}});
    t.add({30, {{1, 1, 1.0}, {2, 2, -1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(k, t.counts);  // no growth
    EXPECT_EQ(ndirm, 1);
    EXPECT_EQ(ndirh, 0);
    EXPECT_EQ(t.idmpc, (V{1, 30, -1, 2, 300, 1}));  // 30 marked
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.impc, 2), (V{300, 2}));
    EXPECT_EQ(first_words(t.jmpc, 4), (V{1, 1, 2, 2}));
    EXPECT_EQ(first_words(d.idmpct, 3), (V{1, 300, 1}));  // renumbered
    EXPECT_EQ(ndirm, 1);
    EXPECT_EQ(ndirh, 0);
    EXPECT_TRUE(out_.text().empty());
}

TEST_F(MpcSets, SelectedSetKeepsItsEquationsAndGetsCopiesWithAllTerms) {
    MpcTables t;
    t.isub = isub_of({30, 300, 400});
    t.nsub = 3;
    t.idmpc = dir_of({{30, 2}, {300, 1}, {400, 1}});
    t.adds = adds_of({{300, {30}}, {400, {30}}});
    t.add({30, {{1, 1, 1.0}, {2, 3, -0.5}}}, false);
    t.add({30, {{4, 6, 2.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(k, (MpcTableCounts{6, 0, 9, 0}));
    EXPECT_EQ(ndirm, 3);
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 0);
    EXPECT_EQ(t.counts, k);
    // Equation 1 copied to 300 and 400, then equation 2.
    EXPECT_EQ(first_words(t.impc, 12), (V{30, 2, 30, 3, 300, 5, 400, 7, 300, 8, 400, 9}));
    EXPECT_EQ(first_words(t.jmpc, 18),
              (V{1, 1, 2, 3, 4, 6, 1, 1, 2, 3, 1, 1, 2, 3, 4, 6, 4, 6}));
    EXPECT_EQ(first_words(t.rmpc, 9), (D{1.0, -0.5, 2.0, 1.0, -0.5, 1.0, -0.5, 2.0, 2.0}));
    EXPECT_EQ(first_words(d.idmpct, 9), (V{1, 30, 2, 2, 300, 1, 3, 400, 1}));
}

TEST_F(MpcSets, DirectoryRowsWithoutEquationsOrEntriesAreNeverMarked) {
    // 10: not selected, no bulk entry (word 3 = 0), but it owns an
    // equation: 0 stays 0. 20: not selected, no equation: not marked.
    // 30: not selected, owns an equation: marked and dropped.
    MpcTables t;
    t.isub = isub_of({300});
    t.nsub = 1;
    t.idmpc = dir_of({{10, 0}, {20, 1}, {30, 1}, {300, 1}});
    t.adds = adds_of({{300, {10, 30}}});
    t.add({10, {{1, 1, 1.0}}}, false);
    t.add({30, {{2, 1, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(t.idmpc, (V{1, 10, 0, 2, 20, 1, 3, 30, -1, 4, 300, 1}));
    EXPECT_EQ(ndirm, 3);
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 0);
    EXPECT_EQ(first_words(d.idmpct, 9), (V{1, 10, 0, 2, 20, 1, 3, 300, 1}));
    EXPECT_EQ(first_words(t.impc, 4), (V{300, 1, 300, 2}));
}

TEST_F(MpcSets, SetMarkedOnceWhateverItsEquationCount) {
    MpcTables t;
    t.isub = isub_of({300});
    t.nsub = 1;
    t.idmpc = dir_of({{30, 3}, {300, 1}});
    t.adds = adds_of({{300, {30}}});
    for (int e = 0; e < 3; ++e) t.add({30, {{e + 1, 1, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    (void)t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(t.idmpc[2], -3);
    EXPECT_EQ(ndirm, 1);
}

TEST_F(MpcSets, HeatEquationsCarryPointsOnly) {
    MpcTables t;
    t.isub = isub_of({8, 80});
    t.nsub = 2;
    t.idhmpc = dir_of({{8, 1}, {80, 1}});
    t.hadds = adds_of({{80, {8, 8}}});
    t.add({8, {{5, 0, 1.0}, {6, 0, -2.0}}}, true);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(k, (MpcTableCounts{0, 3, 0, 6}));
    EXPECT_EQ(ndirh, 2);
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.ihmpc, 6), (V{8, 2, 80, 4, 80, 6}));
    EXPECT_EQ(first_words(t.jhmpc, 6), (V{5, 6, 5, 6, 5, 6}));
    EXPECT_EQ(first_words(t.rhmpc, 6), (D{1.0, -2.0, 1.0, -2.0, 1.0, -2.0}));
    EXPECT_EQ(first_words(d.idhmpt, 6), (V{1, 8, 1, 2, 80, 1}));
}

TEST_F(MpcSets, HeatMpcaddLeavesStructuralSetsAlone) {
    // The heat MPCADD names the structural set 30; there is no structural
    // MPCADD, so the structural directory is only renumbered.
    MpcTables t;
    t.isub = isub_of({80});
    t.nsub = 1;
    t.idmpc = dir_of({{30, 1}});
    t.idhmpc = dir_of({{80, 1}});
    t.hadds = adds_of({{80, {30}}});
    t.add({30, {{1, 1, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(k, t.counts);
    EXPECT_EQ(t.idmpc, (V{1, 30, 1}));
    EXPECT_EQ(ndirm, 1);
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 0);
    EXPECT_EQ(first_words(t.impc, 2), (V{30, 1}));
    EXPECT_EQ(first_words(d.idmpct, 3), (V{1, 30, 1}));
    EXPECT_EQ(first_words(d.idhmpt, 3), (V{1, 80, 1}));
}

TEST_F(MpcSets, MpcaddIdOfAnMpcSetIsReportedPerEquationAndMpcadd) {
    MpcTables t;
    t.isub = isub_of({300});
    t.nsub = 1;
    t.idmpc = dir_of({{30, 1}, {300, 2}});
    t.adds = adds_of({{300, {30}}});
    t.add({300, {{1, 1, 1.0}}}, false);
    t.add({300, {{2, 1, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    (void)t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(nerr, 2);
    EXPECT_NE(out_.text().find("     ERROR MESSAGE FROM SUBROUTINE     KV12M1\n"
                               "     ERROR CODE =  129440\n"
                               "     MPCADD SID   :      300\n"
                               "     THE SAME ID (SID) WAS FOUND IN MPCADD CARD AND\n"
                               "     MULTIPLE-POINT CONSTRAINT SET MPC CARD.\n"
                               "\n"),
              std::string::npos);
    const Lines lines = out_.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     ERROR CODE =  129440"), 2);
}

TEST_F(MpcSets, MpcaddNamingAnotherMpcaddIsReported) {
    MpcTables t;
    t.isub = isub_of({300});
    t.nsub = 1;
    t.adds = adds_of({{300, {400}}, {400, {30}}});
    int ndirm = -1, ndirh = -1, nerr = -1;
    (void)t.predict(ndirm, ndirh, nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_NE(out_.text().find("     ERROR CODE =  129441\n"
                               "     MPCADD WHOSE SID VALUE IS      400 IS CALLED BY ANOTHER\n"
                               "     MPCADD CARD WHOSE SID VALUE IS      300.\n"
                               "     Si MAY NOT BE ID NUMBER OF ANOTHER MPCADD. \n"
                               "\n"),
              std::string::npos);
}

TEST_F(MpcSets, DirectoryCountMismatchIsReportedUnderItsLabels) {
    MpcTables t;
    t.isub = isub_of({300});
    t.nsub = 1;
    t.idmpc = dir_of({{30, 1}, {300, 1}});
    t.adds = adds_of({{300, {30}}});
    t.add({30, {{1, 1, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    ndirm = 2;  // room for two rows, one is written
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 1);
    EXPECT_EQ(ndirm, 1);
    EXPECT_EQ(out_.lines(), (Lines{"", "     ERROR MESSAGE FROM SUBROUTINE     KV12MA",
                                   "     ERROR CODE =  129999", "",
                                   "     COUNTER NUMBERS DO NOT MATCH.     IN  =       1",
                                   "          IN =       2", ""}));
}

TEST_F(MpcSets, EquationCountMismatchLabels) {
    MpcTables t;
    t.isub = isub_of({30, 300});
    t.nsub = 2;
    t.idmpc = dir_of({{30, 1}, {300, 1}});
    t.adds = adds_of({{300, {30}}});
    t.add({30, {{1, 1, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    k.mpc += 1;
    k.mpcg += 1;
    Rebuilt d;
    EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 2);
    const Lines lines = out_.lines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[4], "     COUNTER NUMBERS DO NOT MATCH.    NMPC =       2");
    EXPECT_EQ(lines[5], "        KMPC =       3");
    EXPECT_EQ(lines[11], "     COUNTER NUMBERS DO NOT MATCH.   NMPCG =       2");
    EXPECT_EQ(lines[12], "       KMPCG =       3");
}

TEST_F(MpcSets, NoRoomForACopyLeavesItOut) {
    MpcTables t;
    t.isub = isub_of({30, 300});
    t.nsub = 2;
    t.idmpc = dir_of({{30, 1}, {300, 1}});
    t.adds = adds_of({{300, {30}}});
    t.add({30, {{1, 1, 1.0}, {2, 2, 1.0}}}, false);
    int ndirm = -1, ndirh = -1, nerr = -1;
    const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
    ASSERT_EQ(k, (MpcTableCounts{2, 0, 4, 0}));
    // Room for the equation row but one term short.
    const auto u1 = grow(t.impc, 4, kSentinel), ug = grow(t.jmpc, 6, kSentinel);
    const auto ur = grow(t.rmpc, 4, kDblSentinel);
    V idmpct(6 + kSpare, kSentinel);
    nerr = -1;
    kv12ma(t.isub, t.idmpc, t.idhmpc, std::span(t.impc.data(), u1), std::span(t.jmpc.data(), ug), {},
           {}, std::span(t.rmpc.data(), ur), {}, t.adds.rows, t.adds.members, {}, {},
           std::span(idmpct.data(), 6), {}, kLsub, t.nsub, 3, t.nmpcs(), 0, t.counts, k, t.adds.n,
           static_cast<int>(t.adds.members.size()), 0, 0, ndirm, ndirh, kvc11i(4), nerr);
    EXPECT_TRUE(sentinels_intact(t.impc, u1, kSentinel));
    EXPECT_TRUE(sentinels_intact(t.jmpc, ug, kSentinel));
    EXPECT_EQ(t.counts, (MpcTableCounts{1, 0, 2, 0}));
    EXPECT_EQ(nerr, 2);
}

TEST_F(MpcSets, PredictedCountsEqualProducedCountsInMixedCases) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Lcg g(seed);
        MpcTables t;
        std::vector<int> selected;
        std::vector<std::pair<int, int>> dir, hdir;
        for (int s = 1; s <= 6; ++s) {
            if (g.below(3) == 0) selected.push_back(s);
            dir.emplace_back(s, g.below(3));
            hdir.emplace_back(s, g.below(3));
        }
        std::vector<std::pair<int, std::vector<int>>> adds, hadds;
        for (int a = 101; a <= 100 + g.below(4); ++a) {
            std::vector<int> mem;
            for (int m = g.below(5); m > 0; --m) mem.push_back(1 + g.below(6));
            adds.emplace_back(a, mem);
            selected.push_back(a);
            dir.emplace_back(a, 1);
        }
        for (int a = 201; a <= 200 + g.below(3); ++a) {
            std::vector<int> mem;
            for (int m = g.below(4); m > 0; --m) mem.push_back(1 + g.below(6));
            hadds.emplace_back(a, mem);
            selected.push_back(a);
            hdir.emplace_back(a, 1);
        }
        t.isub = isub_of(selected);
        t.nsub = static_cast<int>(selected.size());
        t.idmpc = dir_of(dir);
        t.idhmpc = dir_of(hdir);
        t.adds = adds_of(adds);
        t.hadds = adds_of(hadds);
        for (int e = g.below(6); e > 0; --e) {
            Equation q{1 + g.below(6), {}};
            for (int m = 1 + g.below(3); m > 0; --m) q.terms.push_back({1 + g.below(40), 1 + g.below(6), 0.5 * m});
            t.add(q, false);
        }
        for (int e = g.below(4); e > 0; --e) t.add({1 + g.below(6), {{1 + g.below(40), 0, 1.0}}}, true);
        const MpcTables before = t;
        int ndirm = -1, ndirh = -1, nerr = -1;
        const MpcTableCounts k = t.predict(ndirm, ndirh, nerr);
        ASSERT_EQ(nerr, 0);
        const int predm = ndirm, predh = ndirh;
        Rebuilt d;
        EXPECT_EQ(expand(t, k, ndirm, ndirh, d, kvc11i(4)), 0);
        EXPECT_EQ(t.counts, k);
        EXPECT_EQ(ndirm, predm);
        EXPECT_EQ(ndirh, predh);
        // Equations in place keep their term ends and terms.
        for (int r = 0; r < before.counts.mpc; ++r) EXPECT_EQ(t.impc[2 * r + 1], before.impc[2 * r + 1]);
        EXPECT_EQ(first_words(t.jmpc, 2 * before.counts.mpcg), first_words(before.jmpc, 2 * before.counts.mpcg));
        if (k.mpc > 0) {
            EXPECT_EQ(t.impc[2 * k.mpc - 1], k.mpcg);
        }
        // Every equation's set is in the rebuilt directory, unless it is a
        // set that no loadcase selects and no MPCADD names (its equations
        // serve nothing and stay behind under their own id).
        auto named = [&](int s) {
            return std::find(t.adds.members.begin(), t.adds.members.end(), s) != t.adds.members.end();
        };
        auto chosen = [&](int s) { return std::find(selected.begin(), selected.end(), s) != selected.end(); };
        for (int r = 0; r < k.mpc; ++r) {
            const int s = t.impc[2 * r];
            bool found = false;
            for (int q = 0; q < ndirm; ++q) found = found || d.idmpct[3 * q + 1] == s;
            EXPECT_TRUE(found || (!chosen(s) && !named(s))) << "equation " << r + 1 << " set " << s;
            EXPECT_FALSE(!chosen(s) && named(s)) << "equation " << r + 1 << " set " << s;
        }
        for (int q = 0; q < ndirm; ++q) EXPECT_EQ(d.idmpct[3 * q], q + 1);
    }
    EXPECT_TRUE(out_.text().empty());
}

// MPC and MPCADD entries read from a deck by the constraint reader, then
// flattened with the arrays enlarged and created as the input driver does.
class MpcSetsFromDeck : public ConstraintReaderFixture {};

std::span<std::int32_t> iarr(std::string_view name) {
    const DmArrayInfo i = dm_info(name);
    return {wi(i.position), static_cast<std::size_t>(i.length)};
}
std::span<double> darr(std::string_view name) {
    const DmArrayInfo i = dm_info(name);
    return {wd(i.position), static_cast<std::size_t>(i.length)};
}
void enlarge(std::string_view name, int len) {
    if (dm_info(name).length < len) kv02ep(name, len);
}

TEST_F(MpcSetsFromDeck, MpcaddSetTakesTheEquationsOfItsMembers) {
    UnitCapture out(kvc11i(4));
    prepare("MPC,30,1,1,1.0,2,2,-1.0\n"
            "MPC,40,3,3,2.0,4,1,-2.0\n"
            "MPCADD,300,30,40\n"
            "ENDDATA\n",
            Sets{.mpc = {30, 40, 300}});
    run();
    ASSERT_EQ(ierr(), 0);
    ASSERT_EQ(w_.impcad, 1);
    const V isub = isub_of({40, 300});  // 40 selected directly too
    MpcTableCounts k{w_.impc, w_.ihmpc, w_.jmpc, w_.jhmpc};
    const MpcTableCounts entry = k;
    ASSERT_EQ(entry, (MpcTableCounts{2, 0, 4, 0}));
    int ndirm = -1, ndirh = -1, nerr = -1;
    kv12m1(isub, iarr("IDMPC"), iarr("IDHMPC"), iarr("IMPC"), iarr("IHMPC"), iarr("IMPCAD"),
           iarr("IMPCAS"), iarr("IMPCAH"), iarr("IMPASH"), kLsub, 2, 3, w_.nmpcs, w_.nhmpcs, k,
           w_.impcad, w_.impcas, w_.impcah, w_.impash, ndirm, ndirh, nerr);
    ASSERT_EQ(nerr, 0);
    EXPECT_EQ(k, (MpcTableCounts{3, 0, 6, 0}));
    EXPECT_EQ(ndirm, 2);  // 30 leaves the directory
    enlarge("IMPC", 2 * k.mpc);
    enlarge("JMPC", 2 * k.mpcg);
    enlarge("RMPC", k.mpcg);
    create_ints("IDMPCT", 3 * ndirm);
    MpcTableCounts n = entry;
    kv12ma(isub, iarr("IDMPC"), iarr("IDHMPC"), iarr("IMPC"), iarr("JMPC"), iarr("IHMPC"),
           iarr("JHMPC"), darr("RMPC"), darr("RHMPC"), iarr("IMPCAD"), iarr("IMPCAS"),
           iarr("IMPCAH"), iarr("IMPASH"), iarr("IDMPCT"), {}, kLsub, 2, 3, w_.nmpcs, w_.nhmpcs,
           n, k, w_.impcad, w_.impcas, w_.impcah, w_.impash, ndirm, ndirh, kvc11i(4), nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(n, k);
    EXPECT_EQ(ihead("IMPC", 6), (V{300, 2, 40, 4, 300, 6}));
    EXPECT_EQ(ihead("JMPC", 12), (V{1, 1, 2, 2, 3, 3, 4, 1, 3, 3, 4, 1}));
    EXPECT_EQ(dhead("RMPC", 6), (D{1.0, -1.0, 2.0, -2.0, 2.0, -2.0}));
    EXPECT_EQ(ihead("IDMPCT", 6), (V{1, 40, 1, 2, 300, 1}));
    EXPECT_TRUE(out.text().empty());
}

}  // namespace
}  // namespace kelvora
