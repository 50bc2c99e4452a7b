// Frequency lists of the FREQ, FREQ1 and FREQ2 sets and discrete value
// lists of the DVSET and DVSET1 sets: generation, sorting and thinning,
// the single-entry exception of the frequency sets, and overflow reports
// that come before any write.
#include "input/frequency_lists.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;
using Reals = std::vector<double>;

constexpr double kGuard = -777.0;  // marks words that must stay untouched

// The frequency input of a run and the lists kv12fq builds from it.
struct FreqRun {
    Ints ifreq;   // set, first, last
    Reals freqs;
    Ints ifreq1;  // set, NDF
    Reals freq1;  // F1, DF
    Ints ifreq2;  // set, NF
    Reals freq2;  // F1, F2
    Ints idfreq;  // set number, set id
    Ints igfreq;
    Reals rgfreq;
    int capacity = 0;
    int nused = -1;
    int ierr = -1;

    // Adds a FREQ entry of set k with the given values.
    void freq(int k, const Reals& v) {
        const int first = static_cast<int>(freqs.size()) + 1;
        freqs.insert(freqs.end(), v.begin(), v.end());
        ifreq.insert(ifreq.end(), {k, first, static_cast<int>(freqs.size())});
    }
    void freq1e(int k, double f1, double df, int ndf) {
        ifreq1.insert(ifreq1.end(), {k, ndf});
        freq1.insert(freq1.end(), {f1, df});
    }
    void freq2e(int k, double f1, double f2, int nf) {
        ifreq2.insert(ifreq2.end(), {k, nf});
        freq2.insert(freq2.end(), {f1, f2});
    }
    // Sets 1..ids.size() with the given set ids.
    void sets(const Ints& ids) {
        idfreq.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) idfreq.insert(idfreq.end(), {static_cast<int>(i) + 1, ids[i]});
    }
    // Runs with a list array of the given capacity and guard words behind it.
    void run(int cap) {
        capacity = cap;
        const int nsets = static_cast<int>(idfreq.size()) / 2;
        igfreq.assign(2 * nsets, -5);
        rgfreq.assign(static_cast<std::size_t>(cap) + 3, kGuard);
        kv12fq(ifreq, freqs, ifreq1, freq1, ifreq2, freq2, idfreq, igfreq,
               std::span<double>(rgfreq.data(), static_cast<std::size_t>(cap)),
               static_cast<int>(ifreq.size()) / 3, static_cast<int>(freqs.size()),
               static_cast<int>(ifreq1.size()) / 2, static_cast<int>(ifreq2.size()) / 2, nsets, cap,
               nused, ierr);
    }
    // The values of set k as IGFREQ points to them.
    Reals values(int k) const {
        const int first = igfreq[2 * (k - 1)];
        const int n = igfreq[2 * (k - 1) + 1];
        return Reals(rgfreq.begin() + first - 1, rgfreq.begin() + first - 1 + n);
    }
    bool guards_intact(int from) const {
        for (std::size_t i = static_cast<std::size_t>(from); i < rgfreq.size(); ++i)
            if (rgfreq[i] != kGuard) return false;
        return true;
    }
};

class FrequencyLists : public ScratchRunTest {
protected:
    Lines body() const { return message_body(printed()); }
};

TEST_F(FrequencyLists, Freq1AloneGivesEqualStepsFromTheFirstPosition) {
    FreqRun f;
    f.sets({10});
    f.freq1e(1, 10.0, 5.0, 3);
    f.run(20);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.nused, 4);
    EXPECT_EQ(f.igfreq, (Ints{1, 4}));
    EXPECT_EQ(f.values(1), (Reals{10.0, 15.0, 20.0, 25.0}));
    EXPECT_TRUE(f.guards_intact(4));
}

TEST_F(FrequencyLists, Freq1ValuesAreComputedNotAccumulated) {
    FreqRun f;
    f.sets({1});
    f.freq1e(1, 0.1, 0.1, 9);
    f.run(10);
    for (int j = 0; j <= 9; ++j) EXPECT_EQ(f.rgfreq[j], 0.1 + j * 0.1) << j;
}

TEST_F(FrequencyLists, Freq2AloneGivesLogarithmicSteps) {
    FreqRun f;
    f.sets({2});
    f.freq2e(1, 1.0, 100.0, 2);
    f.run(3);
    EXPECT_EQ(f.ierr, 0);
    ASSERT_EQ(f.igfreq, (Ints{1, 3}));
    EXPECT_EQ(f.rgfreq[0], 1.0);  // F1 exactly
    EXPECT_NEAR(f.rgfreq[1], 10.0, 1e-12);
    EXPECT_NEAR(f.rgfreq[2], 100.0, 1e-10);
}

TEST_F(FrequencyLists, SingleEntrySetKeepsItsOrderTwoEntriesAreSorted) {
    FreqRun f;
    f.sets({1, 2});
    f.freq(1, {30.0, 20.0, 10.0});
    f.freq(2, {30.0, 20.0, 10.0});
    f.freq1e(2, 12.0, 4.0, 1);  // 12, 16
    f.run(20);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.values(1), (Reals{30.0, 20.0, 10.0}));
    EXPECT_EQ(f.values(2), (Reals{10.0, 12.0, 16.0, 20.0, 30.0}));
    EXPECT_EQ(f.igfreq, (Ints{1, 3, 4, 5}));
    EXPECT_EQ(f.nused, 8);
}

TEST_F(FrequencyLists, ValuesCloserThanTheThresholdAreDropped) {
    struct Case {
        double f1;
        Reals want;
    };
    // t = (largest - smallest) * 1e-5, about 0.0001 here.
    const std::vector<Case> cases = {{100.0005, {100.0, 100.0005, 110.0005}},
                                     {100.00005, {100.0, 110.00005}}};
    for (const Case& c : cases) {
        FreqRun f;
        f.sets({1});
        f.freq(1, {100.0});
        f.freq1e(1, c.f1, 10.0, 1);
        f.run(10);
        EXPECT_EQ(f.ierr, 0);
        EXPECT_EQ(f.values(1), c.want) << c.f1;
        EXPECT_EQ(f.nused, static_cast<int>(c.want.size()));
    }
}

TEST_F(FrequencyLists, EqualValuesOfARangeZeroSetAreAllKept) {
    FreqRun f;
    f.sets({1});
    f.freq(1, {50.0});
    f.freq(1, {50.0});
    f.run(4);
    EXPECT_EQ(f.values(1), (Reals{50.0, 50.0}));
}

TEST_F(FrequencyLists, SetsFollowOneAnotherAndIgnoreUnresolvedEntries) {
    FreqRun f;
    f.sets({5, 9, 12});
    f.freq1e(3, 1.0, 1.0, 1);   // set 3: 1, 2
    f.freq(1, {7.0});           // set 1: 7
    f.freq(0, {99.0});          // an unresolved entry belongs to no set
    f.freq2e(2, 2.0, 8.0, 2);   // set 2: 2, 4, 8
    f.freq1e(0, 500.0, 1.0, 4);
    f.run(10);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.igfreq, (Ints{1, 1, 2, 3, 5, 2}));
    EXPECT_EQ(f.nused, 6);
    EXPECT_EQ(f.values(1), (Reals{7.0}));
    EXPECT_EQ(f.values(3), (Reals{1.0, 2.0}));
    ASSERT_EQ(f.values(2).size(), 3u);
    EXPECT_NEAR(f.values(2)[1], 4.0, 1e-12);
}

TEST_F(FrequencyLists, SetWithoutValuesIsReported) {
    FreqRun f;
    f.sets({5, 9, 12});
    f.freq(1, {7.0});
    f.ifreq.insert(f.ifreq.end(), {2, 2, 1});  // an entry of set 2 listing nothing
    f.freq1e(2, 3.0, 1.0, -1);                 // and one generating nothing
    f.run(10);
    EXPECT_EQ(f.ierr, 2);  // sets 9 and 12
    EXPECT_EQ(f.igfreq, (Ints{1, 1, 2, 0, 2, 0}));
    EXPECT_EQ(f.nused, 1);
    EXPECT_EQ(body(), (Lines{"     NO FREQUENCY IS DEFINED FOR FREQ SET #       9",
                             "     NO FREQUENCY IS DEFINED FOR FREQ SET #      12"}));
    const PrintedMessages m = printed_messages(printed());
    EXPECT_EQ(m.codes, (std::vector<int>{129999, 129999}));
    EXPECT_EQ(m.routines, (std::vector<std::string>{"KV12FQ", "KV12FQ"}));
}

TEST_F(FrequencyLists, OverflowIsReportedBeforeAnythingOfTheSetIsWritten) {
    FreqRun f;
    f.sets({5, 9, 12});
    f.freq1e(1, 10.0, 5.0, 3);   // 4 values
    f.freq(2, {1.0, 2.0, 3.0});  // 3 more: 7 > 5
    f.freq(3, {4.0});
    f.run(5);
    EXPECT_EQ(f.ierr, 1);
    EXPECT_EQ(f.nused, 5);
    EXPECT_EQ(f.values(1), (Reals{10.0, 15.0, 20.0, 25.0}));
    EXPECT_EQ(f.igfreq, (Ints{1, 4, 5, 0, -5, -5}));  // set 3 left unset
    EXPECT_TRUE(f.guards_intact(4));                  // nothing of set 2, nothing beyond
    EXPECT_EQ(body(), (Lines{"     THE FREQUENCY LIST IS TOO SMALL FOR FREQ SET #       9",
                             "     THE REQUIRED DIMENSION IS       7, THE AVAILABLE IS       5"}));
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV12FQ"}));
}

TEST_F(FrequencyLists, ExactFitIsNoOverflow) {
    FreqRun f;
    f.sets({5});
    f.freq(1, {1.0, 2.0, 3.0});
    f.run(3);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.nused, 3);
    EXPECT_TRUE(f.guards_intact(3));
}

TEST_F(FrequencyLists, EntryPositionsOutsideTheValuesEndTheRun) {
    FreqRun f;
    f.sets({5});
    f.freqs = {1.0};
    f.ifreq = {1, 1, 2};
    EXPECT_THROW(f.run(4), FatalStop);
}

// The discrete value input of a run and the lists kv12d1 builds from it.
struct DvRun {
    Ints idvst;   // set id, first, last
    Reals dvset;
    Ints idvst1;  // set id, N
    Reals dvset1; // V1, V2, DV
    Ints iddvst;  // number, set id
    Ints igdvst;
    Reals rgdvst;
    int nddvst = 0, nused = -1, nref = -1, ierr = -1;

    void dv(int id, const Reals& v) {
        const int first = static_cast<int>(dvset.size()) + 1;
        dvset.insert(dvset.end(), v.begin(), v.end());
        idvst.insert(idvst.end(), {id, first, static_cast<int>(dvset.size())});
    }
    void dv1(int id, double v1, double v2, double d, int n) {
        idvst1.insert(idvst1.end(), {id, n});
        dvset1.insert(dvset1.end(), {v1, v2, d});
    }
    void refs(const Ints& ids) {
        iddvst.clear();
        for (int id : ids) iddvst.insert(iddvst.end(), {0, id});
    }
    void run(int cap) {
        nddvst = static_cast<int>(iddvst.size()) / 2;
        igdvst.assign(iddvst.size(), -5);
        rgdvst.assign(static_cast<std::size_t>(cap) + 3, kGuard);
        kv12d1(idvst, dvset, idvst1, dvset1, iddvst, igdvst,
               std::span<double>(rgdvst.data(), static_cast<std::size_t>(cap)),
               static_cast<int>(idvst.size()) / 3, static_cast<int>(dvset.size()),
               static_cast<int>(idvst1.size()) / 2, nddvst, cap, nused, nref, ierr);
    }
    Reals values(int r) const {
        const int first = igdvst[2 * (r - 1)];
        const int n = igdvst[2 * (r - 1) + 1];
        return Reals(rgdvst.begin() + first - 1, rgdvst.begin() + first - 1 + n);
    }
};

TEST_F(FrequencyLists, OneDiscreteEntryIsSorted) {
    DvRun d;
    d.dv(3, {3.0, 1.0, 2.0});
    d.refs({3});
    d.run(5);
    EXPECT_EQ(d.ierr, 0);
    EXPECT_EQ(d.values(1), (Reals{1.0, 2.0, 3.0}));
    EXPECT_EQ(d.nused, 3);
}

TEST_F(FrequencyLists, Dvset1AddsTheEndValueWhenItIsBeyondTheLastStep) {
    struct Case {
        double v1, v2, dv;
        int n;
        int count;
        double last;
    };
    const std::vector<Case> cases = {
        {1.0, 2.0, 0.3, 3, 5, 2.0},    // 1.0 1.3 1.6 1.9, then 2.0
        {0.0, 1.0, 0.25, 4, 5, 1.0},   // the last step is V2 itself
        {1.0, 2.0, 0.3, 5, 6, 2.5},    // the steps pass V2: no end value
        {5.0, 5.0, 1.0, 0, 1, 5.0},    // one value
    };
    for (const Case& c : cases) {
        DvRun d;
        d.dv1(4, c.v1, c.v2, c.dv, c.n);
        d.refs({4});
        d.run(10);
        EXPECT_EQ(d.ierr, 0);
        const Reals v = d.values(1);
        ASSERT_EQ(static_cast<int>(v.size()), c.count) << c.n;
        for (int j = 0; j <= c.n && j < c.count; ++j) EXPECT_EQ(v[j], c.v1 + j * c.dv);
        EXPECT_DOUBLE_EQ(v.back(), c.last);
    }
}

TEST_F(FrequencyLists, RepeatedReferencesAreMergedAndGatheredOnce) {
    DvRun d;
    d.dv(7, {9.0, 8.0});
    d.dv(5, {1.0});
    d.dv1(7, 10.0, 11.0, 1.0, 1);  // 10, 11
    d.refs({7, 7, 5, 7});
    d.run(10);
    EXPECT_EQ(d.ierr, 0);
    EXPECT_EQ(d.nddvst, 2);
    EXPECT_EQ(d.nref, 4);
    EXPECT_EQ(Ints(d.iddvst.begin(), d.iddvst.begin() + 4), (Ints{1, 5, 2, 7}));
    EXPECT_EQ(Ints(d.igdvst.begin(), d.igdvst.begin() + 4), (Ints{1, 1, 2, 4}));
    EXPECT_EQ(d.values(1), (Reals{1.0}));
    EXPECT_EQ(d.values(2), (Reals{8.0, 9.0, 10.0, 11.0}));
    EXPECT_EQ(d.nused, 5);
}

TEST_F(FrequencyLists, DiscreteCloseValuesAreDropped) {
    DvRun d;
    d.dv(1, {0.0, 100.0, 50.0, 50.0005, 50.002});  // t = 0.001
    d.refs({1});
    d.run(10);
    EXPECT_EQ(d.values(1), (Reals{0.0, 50.0, 50.002, 100.0}));
}

TEST_F(FrequencyLists, ReferencedSetWithoutEntriesIsEmpty) {
    DvRun d;
    d.dv(1, {2.0});
    d.refs({4, 1});
    d.run(4);
    EXPECT_EQ(d.ierr, 0);
    EXPECT_EQ(d.igdvst, (Ints{1, 1, 2, 0}));
    EXPECT_EQ(d.nused, 1);
}

TEST_F(FrequencyLists, NoReferencesDoNothing) {
    DvRun d;
    d.dv(1, {2.0});
    d.run(4);
    EXPECT_EQ(d.ierr, 0);
    EXPECT_EQ(d.nused, 0);
    EXPECT_EQ(d.nref, 0);
    EXPECT_EQ(d.nddvst, 0);
    EXPECT_TRUE(printed().empty());
}

TEST_F(FrequencyLists, DiscreteOverflowIsReportedBeforeAnythingOfTheSetIsWritten) {
    DvRun d;
    d.dv(1, {1.0, 2.0});
    d.dv1(2, 0.0, 1.0, 0.5, 2);  // 0, 0.5, 1: 3 more, 5 > 4
    d.dv(3, {9.0});
    d.refs({3, 2, 1});
    d.run(4);
    EXPECT_EQ(d.ierr, 1);
    EXPECT_EQ(d.nused, 4);
    EXPECT_EQ(d.values(1), (Reals{1.0, 2.0}));
    EXPECT_EQ(d.igdvst, (Ints{1, 2, 3, 0, -5, -5}));
    for (std::size_t i = 2; i < d.rgdvst.size(); ++i) EXPECT_EQ(d.rgdvst[i], kGuard) << i;
    // The references stay merged and numbered, without marks.
    EXPECT_EQ(d.iddvst, (Ints{1, 1, 2, 2, 3, 3}));
    const Lines want = {"     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***",
                        "     ARRAY SIZE ERROR WAS FOUND IN DVSET :        2",
                        "     SCANNED SIZE FOR TOTAL DISCRETE VALUES ARE:        4",
                        "     ACTUAL SIZE OF DISCRETE VALUES ARE:        5"};
    EXPECT_EQ(body(), want);
    const PrintedMessages m = printed_messages(printed());
    EXPECT_EQ(m.codes, (std::vector<int>{129345}));
    EXPECT_EQ(m.routines, (std::vector<std::string>{"KV12D1"}));
}

}  // namespace
}  // namespace kelvora
