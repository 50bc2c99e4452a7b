// Static load cross-reference: grid, coordinate-system, element and load set
// ids of the static load tables become internal numbers, undefined ones are
// reported and cleared.
#include "input/static_load_references.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "data/data_manager.hpp"
#include "input/load_reader.hpp"
#include "input/pressure_load_reader.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

// A small model: grids 10, 20, 30 (internal 1..3), scalar point 40
// (internal 4), coordinate systems 5 and 7 (internal 1, 2), elements 100,
// 200, 300 (positions 1..3), load sets 11, 12, 13 (internal 1..3) and
// DEFORM set 50 (internal 1). Internal numbers differ from the ids so that a
// field left unresolved is seen.
class StaticLoadReferences : public ScratchRunTest {
protected:
    Table idgrid = {1, 10, 2, 20, 3, 30, 4, 40};
    Table id3grd = {1, 10, 2, 20, 3, 30};
    Table idcord = {1, 2, 1, 5, 2, 1, 1, 7};
    Table idelem = {1, 3, 1, 100, 2, 3, 2, 200, 3, 12, 1, 300};
    Table idload = {1, 11, 2, 12, 3, 13};
    Table iddefm = {1, 50};
    Table iforc, imomt, iforc1, imomt1, ispcd, jspcd, iplod1, iploda, iplodx, iplod2, ipld2g,
        iplod4, iplod5, ipld5g, jdefme;

    StaticLoadTables tables() {
        StaticLoadTables t;
        t.idgrid = idgrid;
        t.nidgrid = rows(idgrid, 2);
        t.id3grd = id3grd;
        t.nid3grd = rows(id3grd, 2);
        t.idcord = idcord;
        t.ncord = rows(idcord, 4);
        t.idelem = idelem;
        t.numel = rows(idelem, 4);
        t.idload = idload;
        t.nidload = rows(idload, 2);
        t.iddefm = iddefm;
        t.niddefm = rows(iddefm, 2);
        t.iforc = iforc;
        t.nforc = rows(iforc, 3);
        t.imomt = imomt;
        t.nmomt = rows(imomt, 3);
        t.iforc1 = iforc1;
        t.nforc1 = rows(iforc1, 4);
        t.imomt1 = imomt1;
        t.nmomt1 = rows(imomt1, 4);
        t.ispcd = ispcd;
        t.nspcd = rows(ispcd, 2);
        t.jspcd = jspcd;
        t.njspcd = rows(jspcd, 2);
        t.iplod1 = iplod1;
        t.nplod1 = rows(iplod1, 4);
        t.iploda = iploda;
        t.nploda = rows(iploda, 3);
        t.iplodx = iplodx;
        t.nplodx = rows(iplodx, 5);
        t.iplod2 = iplod2;
        t.nplod2 = rows(iplod2, 3);
        t.ipld2g = ipld2g;
        t.npld2g = rows(ipld2g, 1);
        t.iplod4 = iplod4;
        t.nplod4 = rows(iplod4, 6);
        t.iplod5 = iplod5;
        t.nplod5 = rows(iplod5, 4);
        t.ipld5g = ipld5g;
        t.npld5g = rows(ipld5g, 1);
        t.jdefme = jdefme;
        t.ndefme = rows(jdefme, 2);
        return t;
    }
    static int rows(const Table& t, int nw) { return static_cast<int>(t.size()) / nw; }

    int run() {
        StaticLoadTables t = tables();
        int ierr = 77;  // cleared by the step
        kv12fp(t, ierr);
        return ierr;
    }

    // The lines of the messages without headers and empty lines.
    Lines body() const { return message_body(printed()); }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }
};

TEST_F(StaticLoadReferences, ResolvesEveryReferenceOfEveryTable) {
    iforc = {12, 20, 7, 11, 30, 0};
    imomt = {13, 10, 5};
    iforc1 = {11, 10, 20, 30};
    imomt1 = {12, 30, 20, 10};
    iplod1 = {11, 300, 4, 1};
    iploda = {13, 200, 5};
    iplodx = {12, 100, 10, 30, -9};
    iplod2 = {11, 1, 2, 13, 3, 3};
    ipld2g = {300, 100, 200};
    iplod4 = {12, 200, 20, 30, 7, -1};
    iplod5 = {13, 1, 2, 5};
    ipld5g = {200, 300};
    jdefme = {50, 100};
    ispcd = {12, 2, 11, 3};
    jspcd = {40, 0, 10, 3, 30, 1};
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(body().empty());
    EXPECT_EQ(iforc, (Table{2, 2, 2, 1, 3, 0}));
    EXPECT_EQ(imomt, (Table{3, 1, 1}));
    EXPECT_EQ(iforc1, (Table{1, 1, 2, 3}));
    EXPECT_EQ(imomt1, (Table{2, 3, 2, 1}));
    EXPECT_EQ(iplod1, (Table{1, 3, 4, 1}));      // type and scale words untouched
    EXPECT_EQ(iploda, (Table{3, 2, 1}));
    EXPECT_EQ(iplodx, (Table{2, 1, 1, 3, -9}));  // column 5 untouched
    EXPECT_EQ(iplod2, (Table{1, 1, 2, 3, 3, 3}));  // list positions untouched
    EXPECT_EQ(ipld2g, (Table{3, 1, 2}));
    EXPECT_EQ(iplod4, (Table{2, 2, 2, 3, 2, -1}));
    EXPECT_EQ(iplod5, (Table{3, 1, 2, 1}));
    EXPECT_EQ(ipld5g, (Table{2, 3}));
    EXPECT_EQ(jdefme, (Table{1, 1}));
    EXPECT_EQ(ispcd, (Table{2, 2, 1, 3}));
    EXPECT_EQ(jspcd, (Table{4, 0, 1, 3, 3, 1}));  // components untouched
}

TEST_F(StaticLoadReferences, BlankCoordinateSystemStaysZeroWithoutMessage) {
    iforc = {11, 10, 0};
    imomt = {11, 20, 0};
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(iforc, (Table{1, 1, 0}));
    EXPECT_EQ(imomt, (Table{1, 2, 0}));
    EXPECT_TRUE(printed().empty());
}

TEST_F(StaticLoadReferences, ScalarPointIsNoGridForForceButIsForSpcd) {
    iforc = {11, 40, 0};
    ispcd = {12, 1};
    jspcd = {40, 0};
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      40 REFERENCED IN FORCE #      11"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1231"}));
    EXPECT_EQ(printed_messages(printed()).codes, (std::vector<int>{129999}));
    EXPECT_EQ(iforc, (Table{1, 0, 0}));
    EXPECT_EQ(jspcd, (Table{4, 0}));
    EXPECT_EQ(ispcd, (Table{2, 1}));
}

TEST_F(StaticLoadReferences, UndefinedReferencesOfEachKindNameTheirEntries) {
    iforc = {11, 99, 8};
    imomt = {12, 98, 9};
    iforc1 = {13, 10, 97, 20};
    imomt1 = {11, 96, 20, 30};
    iplod1 = {12, 999, 0, 0};
    iplod4 = {13, 998, 95, 10, 6, 0};
    iplod5 = {11, 0, 0, 4};
    iploda = {12, 997, 3};
    iplodx = {13, 996, 94, 20, 0};
    jdefme = {50, 995};
    ispcd = {11, 1};
    jspcd = {93, 1};
    EXPECT_EQ(run(), 17);
    const Lines want = {
        "     UNDEFINED GRID #      99 REFERENCED IN FORCE #      11",
        "     UNDEFINED COORDINATE #       8 REFERENCED IN FORCE #      11",
        "     UNDEFINED GRID #      98 REFERENCED IN MOMENT #      12",
        "     UNDEFINED COORDINATE #       9 REFERENCED IN MOMENT #      12",
        "     UNDEFINED GRID #      97 REFERENCED IN FORCE1 #      13",
        "     UNDEFINED GRID #      96 REFERENCED IN MOMENT1 #      11",
        "     UNDEFINED ELEMENT #     999 REFERENCED IN PLOAD1 #      12",
        "     UNDEFINED ELEMENT #     998 REFERENCED IN PLOAD4 #      13",
        "     UNDEFINED GRID #      95 REFERENCED IN PLOAD4 #      13",
        "     UNDEFINED COORDINATE #       6 REFERENCED IN PLOAD4 #      13",
        "     UNDEFINED COORDINATE #       4 REFERENCED IN PLOAD5 #      11",
        "     UNDEFINED ELEMENT #     997 REFERENCED IN PLOADA #      12",
        "     UNDEFINED COORDINATE #       3 REFERENCED IN PLOADA #      12",
        "     UNDEFINED ELEMENT #     996 REFERENCED IN PLOADX1 #      13",
        "     UNDEFINED GRID #      94 REFERENCED IN PLOADX1 #      13",
        "     UNDEFINED ELEMENT #     995 REFERENCED IN DEFORM #      50",
        "     UNDEFINED GRID OR SPOINT #      93 REFERENCED IN SPCD #      11",
    };
    // 17 messages: the FORCE1/MOMENT1 ids are checked column by column.
    EXPECT_EQ(body(), want);
    EXPECT_EQ(iforc, (Table{1, 0, 0}));
    EXPECT_EQ(iforc1, (Table{3, 1, 0, 2}));
    EXPECT_EQ(iplod4, (Table{3, 0, 0, 1, 0, 0}));
    EXPECT_EQ(iplodx, (Table{3, 0, 0, 2, 0}));
    EXPECT_EQ(jspcd, (Table{0, 1}));
}

TEST_F(StaticLoadReferences, UndefinedPload2ElementInThreeSetsGivesThreeMessages) {
    // Three PLOAD2 entries of sets 11, 12, 13, each listing element 777.
    iplod2 = {11, 1, 2, 12, 3, 4, 13, 5, 5};
    ipld2g = {100, 777, 777, 200, 777};
    EXPECT_EQ(run(), 3);
    const Lines want = {"     UNDEFINED ELEMENT #     777 REFERENCED IN PLOAD2/4 #      11",
                        "     UNDEFINED ELEMENT #     777 REFERENCED IN PLOAD2/4 #      12",
                        "     UNDEFINED ELEMENT #     777 REFERENCED IN PLOAD2/4 #      13"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(routines(), (std::vector<std::string>(3, "KV1249")));
    EXPECT_EQ(ipld2g, (Table{1, 0, 0, 2, 0}));
    EXPECT_EQ(iplod2, (Table{1, 1, 2, 2, 3, 4, 3, 5, 5}));
}

TEST_F(StaticLoadReferences, SharedPload2ListIsReportedOnceForTheFirstOwner) {
    // Row 2 is a copy made by a LOAD combination: same list range.
    iplod2 = {11, 1, 2, 13, 1, 2};
    ipld2g = {300, 555};
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED ELEMENT #     555 REFERENCED IN PLOAD2/4 #      11"}));
    EXPECT_EQ(ipld2g, (Table{3, 0}));
}

TEST_F(StaticLoadReferences, Pload5ListUsesItsOwnEntryName) {
    iplod5 = {12, 1, 1, 0};
    ipld5g = {444};
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED ELEMENT #     444 REFERENCED IN PLOAD4/5 #      12"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1249"}));
}

TEST_F(StaticLoadReferences, CopiedForceWithUndefinedGridIsReportedForEachRow) {
    // Row 1 as read, rows 2 and 3 copied into the combined sets 12 and 13.
    iforc = {11, 88, 0, 12, 88, 0, 13, 88, 0};
    EXPECT_EQ(run(), 3);
    const Lines want = {"     UNDEFINED GRID #      88 REFERENCED IN FORCE #      11",
                        "     UNDEFINED GRID #      88 REFERENCED IN FORCE #      12",
                        "     UNDEFINED GRID #      88 REFERENCED IN FORCE #      13"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(iforc, (Table{1, 0, 0, 2, 0, 0, 3, 0, 0}));
}

TEST_F(StaticLoadReferences, UndefinedLoadSetsAreReportedLastWithTheirEntryNames) {
    iforc = {91, 77, 0};
    iplodx = {92, 100, 10, 20, 0};
    ispcd = {93, 1};
    jspcd = {10, 2};
    jdefme = {94, 100};
    EXPECT_EQ(run(), 5);
    const Lines want = {
        "     UNDEFINED GRID #      77 REFERENCED IN FORCE #      91",
        "     UNDEFINED LOAD SET #      91 REFERENCED IN FORCE #      91",
        "     UNDEFINED LOAD SET #      92 REFERENCED IN PLOADX #      92",
        "     UNDEFINED LOAD SET #      93 REFERENCED IN SPCD #      93",
        "     UNDEFINED LOAD SET #      94 REFERENCED IN DEFORM #      94",
    };
    EXPECT_EQ(body(), want);
    EXPECT_EQ(iforc, (Table{0, 0, 0}));
    EXPECT_EQ(iplodx, (Table{0, 1, 1, 2, 0}));
    EXPECT_EQ(ispcd, (Table{0, 1}));
    EXPECT_EQ(jspcd, (Table{1, 2}));
    EXPECT_EQ(jdefme, (Table{0, 1}));
}

TEST_F(StaticLoadReferences, SpcdEntriesOwnConsecutiveRows) {
    // Entry 1 owns rows 1..2, entry 2 none (last row below its first),
    // entry 3 row 3.
    ispcd = {11, 2, 12, 2, 13, 3};
    jspcd = {20, 1, 66, 2, 67, 3};
    EXPECT_EQ(run(), 2);
    const Lines want = {"     UNDEFINED GRID OR SPOINT #      66 REFERENCED IN SPCD #      11",
                        "     UNDEFINED GRID OR SPOINT #      67 REFERENCED IN SPCD #      13"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(jspcd, (Table{2, 1, 0, 2, 0, 3}));
    EXPECT_EQ(ispcd, (Table{1, 2, 2, 2, 3, 3}));
}

TEST_F(StaticLoadReferences, NoStaticLoadsNoMessage) {
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(printed().empty());
}

TEST_F(StaticLoadReferences, WideIdPrintsAsAsterisks) {
    iforc = {11, 123456789, 0};
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #******** REFERENCED IN FORCE #      11"}));
}

TEST_F(StaticLoadReferences, ShortTableIsAWrongCall) {
    iforc = {11, 10};  // two words for a row of three
    StaticLoadTables t = tables();
    t.nforc = 1;
    int ierr = 0;
    EXPECT_THROW(kv12fp(t, ierr), FatalStop);
}

TEST_F(StaticLoadReferences, ListOwnedByNoRowCountsWithoutMessage) {
    // Owner ranges that do not cover position 2.
    Table list = {100, 321, 200};
    const Table owner = {11, 1, 1, 12, 3, 3};
    int ierr = 4;  // added to
    kv1249("ELEMENT", idelem, 4, 3, 1, 4, "PLOAD2/4", list, 3, 1, 1, 3, owner, 3, 2, 2, 3, ierr);
    EXPECT_EQ(ierr, 5);
    EXPECT_EQ(list, (Table{1, 0, 2}));
    EXPECT_TRUE(printed().empty());
}

TEST_F(StaticLoadReferences, ListChecksOnlyTheGivenPositions) {
    Table list = {999, 100, 998, -5};
    const Table owner = {11, 1, 4};
    int ierr = 0;
    kv1249("ELEMENT", idelem, 4, 3, 1, 4, "PLOAD2/4", list, 4, 1, 2, 4, owner, 3, 1, 2, 3, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(list, (Table{999, 1, 0, -5}));  // position 1 outside, -5 skipped
    EXPECT_EQ(body(), (Lines{"     UNDEFINED ELEMENT #     998 REFERENCED IN PLOAD2/4 #      11"}));
}

// The tables as the load reader fills them from a deck, then resolved.
class StaticLoadDeck : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        load_reader.reset();
    }
    void TearDown() override {
        load_reader.reset();
        BulkReaderHarness::TearDown();
    }
    static std::span<std::int32_t> array(std::string_view name, int words) {
        return {wi(ij(name)), static_cast<std::size_t>(words)};
    }
};

TEST_F(StaticLoadDeck, ReaderTablesAreResolvedAndUndefinedOnesNamed) {
    load("FORCE,11,10,5,2.0,1.0,0.0,0.0\n"
         "PLOAD2,12,3.0,100,THRU,102\n"
         "PLOAD4,11,200,10.0\n"
         "FORCE,12,99,,1.0,1.0,0.0,0.0\n"
         "ENDDATA\n");
    LoadDriverWords w;
    create_ints("IFORC", 3 * kvc12a(42));
    create_dbls("RFORC", 4 * kvc12a(42));
    create_ints("IPLOD2", 3 * 2);
    create_dbls("PLOAD2", 2);
    create_ints("IPLD2G", 4);
    create_ints("IPLOD4", 6 * std::max(kvc12a(53), 1));
    create_dbls("PLOAD4", 4 * std::max(kvc12a(53), 1));
    for (const char* name : {"IDLOAD", "IDPRSD"}) numbered_table(name, {11, 12});
    w.nload_sets = w.nprsd_load = 2;
    reader(6) = [&w](BulkReadContext& c) { kv12rl(c, w); };
    run();
    ASSERT_EQ(ierr(), 0);
    ASSERT_EQ(w.nforc, 2);
    ASSERT_EQ(w.nplod2, 2);  // the PLOAD4 without face grid is a PLOAD2 row
    ASSERT_EQ(w.npld2g, 4);

    const std::vector<std::int32_t> id3grd = {1, 10};
    const std::vector<std::int32_t> idcord = {1, 2, 1, 5};
    // Elements 100 and 102 (positions 2 and 3) and 200 (position 1); 101
    // is not defined.
    const std::vector<std::int32_t> idelem = {2, 3, 1, 100, 3, 3, 2, 102, 1, 12, 1, 200};
    StaticLoadTables t;
    t.idgrid = id3grd;
    t.nidgrid = 1;
    t.id3grd = id3grd;
    t.nid3grd = 1;
    t.idcord = idcord;
    t.ncord = 1;
    t.idelem = idelem;
    t.numel = 3;
    t.idload = array("IDLOAD", 6);
    t.nidload = 2;
    t.idload_nw = 3;  // not yet shrunk: the id is still in column 2
    t.iforc = array("IFORC", 6);
    t.nforc = w.nforc;
    t.iplod2 = array("IPLOD2", 6);
    t.nplod2 = w.nplod2;
    t.ipld2g = array("IPLD2G", 4);
    t.npld2g = w.npld2g;
    int nerr = -1;
    kv12fp(t, nerr);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(ints("IFORC"), (std::vector<std::int32_t>{1, 1, 1, 2, 0, 0}));
    EXPECT_EQ(ints("IPLD2G"), (std::vector<std::int32_t>{2, 0, 3, 1}));
    EXPECT_EQ(ints("IPLOD2"), (std::vector<std::int32_t>{2, 1, 3, 1, 4, 4}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1231", "KV1249"}));
    EXPECT_TRUE(output_contains("     UNDEFINED GRID #      99 REFERENCED IN FORCE #      12\n"));
    EXPECT_TRUE(
        output_contains("     UNDEFINED ELEMENT #     101 REFERENCED IN PLOAD2/4 #      12\n"));
}

}  // namespace
}  // namespace kelvora
