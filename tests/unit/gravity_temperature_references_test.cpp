// Gravity links of the loadcases and frequency-response loads, and the
// GRAV, RFORCE, TEMP, TEMPD and EIGR references.
#include "input/gravity_temperature_references.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

constexpr int kIsubWidth = 6;

// GRAV sets 10 and 20 and the LOAD combinations 40 (members 10, 20) and 45
// (members 10, 7) with GRAV members; LEP$ is given unsorted.
class GravityLinks : public ScratchRunTest {
protected:
    Table lep{4, 45, 0, 3, 40, 0, 1, 10, 0, 2, 20, 0};
    Table idprsd;
    Table isub, idsub;
    Table irlod1, irlod2;
    Table iload{1, 40, 1, 2, 2, 45, 3, 4, 3, 50, 5, 5};
    Table isload{10, 20, 10, 7, 8};
    int nlc = 0;

    void loadcase(int id, int load, int grav) {
        ++nlc;
        Table rec(kIsubWidth, 0);
        rec[2] = load;
        rec[4] = grav;
        isub.insert(isub.end(), rec.begin(), rec.end());
        idsub.insert(idsub.end(), {nlc, id});
    }
    static Table rload(int set, int grav) {
        Table r(8, 0);
        r[0] = 1;
        r[1] = set;
        r[7] = grav;
        return r;
    }
    int run() {
        int nerr = -3;
        kv12gv(isub, nlc, kIsubWidth, idsub, lep, 3, 4, idprsd,
               static_cast<int>(idprsd.size() / 3), irlod1, static_cast<int>(irlod1.size() / 8),
               irlod2, static_cast<int>(irlod2.size() / 8), iload, 3, isload, nerr);
        return nerr;
    }
    int grav_of(int lc) const { return isub[static_cast<std::size_t>(lc - 1) * kIsubWidth + 4]; }
    std::vector<int> codes() const { return printed_messages(printed()).codes; }
};

TEST_F(GravityLinks, GravitySetChosenByLoadBecomesTheLoadcasesGravitySet) {
    loadcase(1, 10, 0);
    loadcase(2, 40, 0);
    loadcase(3, 8, 0);
    loadcase(4, 0, 20);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(grav_of(1), 10);
    EXPECT_EQ(grav_of(2), 40);
    EXPECT_EQ(grav_of(3), 0);
    EXPECT_EQ(grav_of(4), 20);
    // Sorted on the id, every marker 1.
    EXPECT_EQ(lep, (Table{1, 10, 1, 2, 20, 1, 3, 40, 1, 4, 45, 1}));
    EXPECT_TRUE(printed().empty());
}

TEST_F(GravityLinks, GravityFromBothCommandsOrAnUnknownGravitySetIsAnError) {
    loadcase(1, 10, 20);
    loadcase(2, 0, 30);
    loadcase(3, 10, 0);  // after an error no gravity set is taken from LOAD
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(codes(), (std::vector<int>{129479, 129480}));
    EXPECT_EQ(grav_of(1), 20);
    EXPECT_EQ(grav_of(3), 0);
    EXPECT_TRUE(printed_contains("     LOADCASE              ID  :        1"));
    EXPECT_TRUE(printed_contains("     SOLUTION CONTROL LOAD ID  :       10"));
    EXPECT_TRUE(printed_contains("     SOLUTION CONTROL GRAV ID  :       30"));
    EXPECT_TRUE(printed_contains("HOWEVER, ABOVE GRAVITY WAS NOT FOUND IN BULK DATA."));
}

TEST_F(GravityLinks, DynamicLoadSetsGetTheirGravitySetNumber) {
    idprsd = {0, 45, 2, 0, 40, 1, 0, 50, 2};
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(idprsd, (Table{4, 45, 2, 0, 40, 1, 0, 50, 2}));
    EXPECT_EQ(printed(), (Lines{" ERROR FROM KV12GV", " ERROR FOR PROGRAM DEBUGGING",
                                " A GRAV SET NUMBER IS NOT IN THE IDBGRV",
                                " TABLE. SET NUMBER IS      50"}));
}

TEST_F(GravityLinks, FrequencyLoadsSeparateTheirGravityPart) {
    irlod1 = rload(40, 0);                       // all members gravity
    const Table second = rload(45, 0);           // one member is no gravity set
    irlod1.insert(irlod1.end(), second.begin(), second.end());
    const Table own = rload(40, 20);             // GRAV set given: left alone
    irlod1.insert(irlod1.end(), own.begin(), own.end());
    irlod2 = rload(10, 0);                       // a plain GRAV set as static load
    const Table plain = rload(8, 0);
    irlod2.insert(irlod2.end(), plain.begin(), plain.end());
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(irlod1[1], 0);
    EXPECT_EQ(irlod1[7], 40);
    EXPECT_EQ(irlod1[9], 45);
    EXPECT_EQ(irlod1[15], 45);
    EXPECT_EQ(irlod1[17], 40);
    EXPECT_EQ(irlod1[23], 20);
    EXPECT_EQ(irlod2[1], 10);
    EXPECT_EQ(irlod2[7], 10);
    EXPECT_EQ(irlod2[9], 8);
    EXPECT_EQ(irlod2[15], 0);
    EXPECT_EQ(printed(),
              (Lines{"", "     ERROR MESSAGE FROM SUBROUTINE     KV12GV", "     ERROR CODE =  129999",
                     "", "     STATIC LOAD ID       10 REFERENCED IN RLOADx WAS USED",
                     "     AS GRAVITY ID.", ""}));
    EXPECT_TRUE(codes().size() == 1u);
}

TEST_F(GravityLinks, NoLoadCombinationsLeaveTheFrequencyLoadsAlone) {
    irlod1 = rload(10, 0);
    int nerr = -1;
    kv12gv(isub, 0, kIsubWidth, idsub, lep, 3, 4, idprsd, 0, irlod1, 1, irlod2, 0, iload, 0,
           isload, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(irlod1, rload(10, 0));
}

TEST_F(GravityLinks, NothingHappensWithoutGravitySets) {
    loadcase(1, 10, 30);
    irlod1 = rload(10, 0);
    int nerr = -1;
    kv12gv(isub, nlc, kIsubWidth, idsub, lep, 3, 0, idprsd, 0, irlod1, 1, irlod2, 0, iload, 3,
           isload, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(grav_of(1), 30);
    EXPECT_EQ(lep[0], 4);
    EXPECT_TRUE(printed().empty());
}

// Grids 1, 3 and scalar point 50 (IDGRID); coordinate systems 9 (index 1)
// and 4 (index 2), IDCORD ascending on the CID; the set directories.
class TemperatureReferences : public ScratchRunTest {
protected:
    Table idgrid{1, 1, 2, 3, 3, 50};
    Table id3grd{1, 1, 2, 3};
    Table idcord{2, 1, 1, 4, 1, 2, 1, 9};
    Table idgrav{1, 7};
    Table idcent{1, 8};
    Table idtemp{1, 11};
    Table ideigr{1, 31};
    Table igrav, icent, itemp, itempd, ieigr, ieigrl;

    int run() {
        int nerr = -2;
        kv12tg(3, 2, 2, static_cast<int>(igrav.size() / 2), static_cast<int>(icent.size() / 3),
               static_cast<int>(itemp.size() / 4), static_cast<int>(itempd.size()), 1,
               static_cast<int>(ieigr.size() / 6), idgrid, id3grd, idcord, igrav, idgrav, icent,
               idcent, itemp, itempd, idtemp, ieigr, ideigr, ieigrl, 1,
               static_cast<int>(ieigrl.size() / 2), 1, 1, nerr);
        return nerr;
    }
    Lines undefined_lines() const {
        Lines out;
        for (const std::string& l : printed())
            if (l.rfind("     UNDEFINED", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(TemperatureReferences, EveryReferenceBecomesItsInternalNumber) {
    igrav = {7, 4};
    icent = {8, 3, 9};
    itemp = {11, 1, 3, 0};
    itempd = {11};
    ieigr = {31, 0, 0, 0, 0, 0};
    ieigrl = {50, 5, 1, 6};
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(igrav, (Table{1, 2}));
    EXPECT_EQ(icent, (Table{1, 2, 1}));
    EXPECT_EQ(itemp, (Table{1, 1, 2, 0}));
    EXPECT_EQ(itempd, (Table{1}));
    EXPECT_EQ(ieigr, (Table{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ieigrl, (Table{3, 5, 1, 6}));
    EXPECT_EQ(idcord, (Table{1, 2, 1, 9, 2, 1, 1, 4}));
    EXPECT_TRUE(printed().empty());
}

TEST_F(TemperatureReferences, UndefinedReferencesAreReportedCountedAndCleared) {
    igrav = {6, 5};
    icent = {8, 50, 9};
    itemp = {11, 50, 3, 0};
    itempd = {12};
    ieigr = {33, 0, 0, 0, 0, 0};
    ieigrl = {77, 0, 3, 0};
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(igrav, (Table{0, 0}));
    EXPECT_EQ(icent, (Table{1, 0, 1}));
    EXPECT_EQ(itemp, (Table{1, 0, 2, 0}));
    EXPECT_EQ(itempd, (Table{0}));
    EXPECT_EQ(ieigr, (Table{0, 0, 0, 0, 0, 0}));
    // An undefined normalisation point does not keep its id.
    EXPECT_EQ(ieigrl, (Table{0, 0, 2, 0}));
    EXPECT_EQ(undefined_lines(),
              (Lines{"     UNDEFINED COORDINATE #       5 REFERENCED IN GRAV #       6",
                     "     UNDEFINED GRAV SET #       6 REFERENCED IN GRAV #       6",
                     "     UNDEFINED GRID #      50 REFERENCED IN RFORCE #       8",
                     "     UNDEFINED GRID #      50 REFERENCED IN TEMP #      11",
                     "     UNDEFINED TEMP #      12 REFERENCED IN TEMPD #      12",
                     "     UNDEFINED GRID OR SPOINT #      77 REFERENCED IN EIGR",
                     "     UNDEFINED METHOD #      33 REFERENCED IN EIGR #      33"}));
    const PrintedMessages pm = printed_messages(printed());
    EXPECT_EQ(pm.routines, (std::vector<std::string>{"KV1231", "KV1231", "KV1231", "KV1231",
                                                     "KV1231", "KV12N4", "KV1231"}));
}

TEST_F(TemperatureReferences, OnlyCoordinateSystemsRestoresTheirIndexOrder) {
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(idcord, (Table{1, 2, 1, 9, 2, 1, 1, 4}));
    EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace kelvora
