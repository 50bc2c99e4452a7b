// Cross-reference of the frequency-response and random-response entries and
// the element response checks of RCROSS.
#include "input/frequency_load_references.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvora {
namespace {

using V = std::vector<std::int32_t>;

// Set directory rows (internal number, id, spare) for ascending ids.
V set_dir(const V& ids) {
    V t;
    for (std::size_t i = 0; i < ids.size(); ++i) t.insert(t.end(), {static_cast<int>(i) + 1, ids[i], 0});
    return t;
}

// Every table of the step, owned here; views() gives the step its spans.
struct Tables {
    V idgrid, iddloa, idfreq, idtdmp, iddare, iddely, iddphs, iddtbl, idload, idgrav, idelem,
        idrand, idrcrs, idtrt1, idsub, isub;
    V irlod1, irlod2, irlod3, ifreq, ifreq1, ifreq2, iarea, idelay, iphase, itbdmp, itabl1,
        itabl2, itabl3, itabl4, irndps, irndt1, ircros, itrnd1;
    static constexpr int kIsubWidth = 103;

    static XrefTable view(V& v, int nw) { return {v, nw, static_cast<int>(v.size()) / nw}; }

    FrequencyDirectories dirs() {
        FrequencyDirectories d;
        d.idgrid = view(idgrid, 2);
        d.iddloa = view(iddloa, 3);
        d.idfreq = view(idfreq, 3);
        d.idtdmp = view(idtdmp, 3);
        d.iddare = view(iddare, 3);
        d.iddely = view(iddely, 3);
        d.iddphs = view(iddphs, 3);
        d.iddtbl = view(iddtbl, 4);
        d.idload = view(idload, 3);
        d.idgrav = view(idgrav, 3);
        d.idelem = view(idelem, 4);
        d.idrand = view(idrand, 3);
        d.idrcrs = view(idrcrs, 3);
        d.idtrt1 = view(idtrt1, 3);
        d.idsub = view(idsub, 2);
        d.isub = view(isub, kIsubWidth);
        return d;
    }
    FrequencyEntries entries() {
        FrequencyEntries e;
        e.irlod1 = view(irlod1, 8);
        e.irlod2 = view(irlod2, 8);
        e.irlod3 = view(irlod3, 3);
        e.ifreq = view(ifreq, 3);
        e.ifreq1 = view(ifreq1, 2);
        e.ifreq2 = view(ifreq2, 2);
        e.iarea = view(iarea, 3);
        e.idelay = view(idelay, 3);
        e.iphase = view(iphase, 3);
        e.itbdmp = view(itbdmp, 4);
        e.itabl1 = view(itabl1, 3);
        e.itabl2 = view(itabl2, 3);
        e.itabl3 = view(itabl3, 3);
        e.itabl4 = view(itabl4, 3);
        e.irndps = view(irndps, 4);
        e.irndt1 = view(irndt1, 2);
        e.ircros = view(ircros, 8);
        e.itrnd1 = view(itrnd1, 5);
        return e;
    }
    // Loadcases with ids and analysis types, in loadcase order.
    void loadcases(const std::vector<std::pair<int, int>>& lcs) {
        idsub.clear();
        isub.assign(lcs.size() * kIsubWidth, 0);
        for (std::size_t r = 0; r < lcs.size(); ++r) {
            idsub.insert(idsub.end(), {static_cast<int>(r) + 1, lcs[r].first});
            isub[r * kIsubWidth + 21] = lcs[r].second;
        }
    }
    // Grids (internal index, id) for ascending ids.
    void grids(const V& ids) {
        idgrid.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) idgrid.insert(idgrid.end(), {static_cast<int>(i) + 1, ids[i]});
    }
    // Elements (internal number, type code, 0, id) ascending on the id.
    void elements(const std::vector<std::pair<int, int>>& id_type) {
        idelem.clear();
        for (std::size_t i = 0; i < id_type.size(); ++i)
            idelem.insert(idelem.end(), {static_cast<int>(i) + 1, id_type[i].second, 0, id_type[i].first});
    }
    void run(int& nwarn, int& ierr) {
        FrequencyDirectories d = dirs();
        FrequencyEntries e = entries();
        kv12df(d, e, nwarn, ierr);
    }
};

class FrequencyLoadReferences : public ScratchRunTest {
protected:
    // The printed lines that are neither empty nor part of a message header.
    Lines body() const { return message_body(printed(), true); }
    std::vector<int> codes() const { return printed_messages(printed()).codes; }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }
};

TEST_F(FrequencyLoadReferences, DeckWithoutDynamicEntriesPrintsNothing) {
    Tables t;
    int nwarn = 4, ierr = 9;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nwarn, 4);
    EXPECT_TRUE(printed().empty());
}

TEST_F(FrequencyLoadReferences, TabledDirectoryIsSortedAndNumberedAndRloadTablesPointAtIt) {
    Tables t;
    // Directory as the prescan leaves it: (garbage, kind, row in ITABLn, id).
    t.iddtbl = {0, 2, 1, 700, 0, 1, 1, 300, 0, 4, 1, 500};
    t.idload = set_dir({5});
    // RLOAD1 SID 10: load set 5, tables 500 and 700.
    t.irlod1 = {10, 5, 0, 0, 0, 500, 700, 0};
    t.iddloa = set_dir({10});
    t.itabl1 = {300, 0, 0};
    t.itabl2 = {700, 0, 0};
    t.itabl4 = {500, 0, 0};
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(t.iddtbl, (V{1, 1, 1, 300, 2, 4, 1, 500, 3, 2, 1, 700}));
    EXPECT_EQ(t.irlod1, (V{1, 1, 0, 0, 0, 2, 3, 0}));
    EXPECT_EQ(t.itabl1[0], 1);
    EXPECT_EQ(t.itabl2[0], 3);
    EXPECT_EQ(t.itabl4[0], 2);
    EXPECT_TRUE(printed().empty());
}

// One undefined reference per case: the table, its column, the kind and
// entry names on the line, and the owner id printed.
struct UndefinedCase {
    const char* name;
    V Tables::*table;
    int nw;
    int col;
    const char* line;
};

class FrequencyUndefined : public FrequencyLoadReferences,
                           public ::testing::WithParamInterface<UndefinedCase> {};

TEST_P(FrequencyUndefined, IsReportedZeroedAndCounted) {
    const UndefinedCase& c = GetParam();
    Tables t;
    // Every directory defines the id 7 only; the entry refers to 8.
    for (V Tables::*d : {&Tables::iddloa, &Tables::idfreq, &Tables::idtdmp, &Tables::iddare,
                         &Tables::iddely, &Tables::iddphs, &Tables::idload, &Tables::idgrav,
                         &Tables::idrand, &Tables::idrcrs, &Tables::idtrt1})
        t.*d = set_dir({7});
    t.iddtbl = {0, 1, 1, 7};
    t.grids({7});
    t.loadcases({{7, 4}});
    V& row = t.*c.table;
    row.assign(static_cast<std::size_t>(c.nw), 0);
    row[0] = 7;  // the SID (a defined set)
    row[static_cast<std::size_t>(c.col - 1)] = 8;
    if (c.col == 1) row[0] = 8;
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(row[static_cast<std::size_t>(c.col - 1)], 0);
    EXPECT_EQ(body(), (Lines{c.line}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1231"}));
    EXPECT_EQ(codes(), (std::vector<int>{129999}));
}

#define U(table, nw, col, text) UndefinedCase{#table "_" #col, &Tables::table, nw, col, text}
INSTANTIATE_TEST_SUITE_P(
    Entries, FrequencyUndefined,
    ::testing::Values(
        U(irlod1, 8, 2, "     UNDEFINED LOAD SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 3, "     UNDEFINED DAREA SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 4, "     UNDEFINED DELAY SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 5, "     UNDEFINED DPHASE SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 6, "     UNDEFINED TABLED SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 7, "     UNDEFINED TABLED SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 8, "     UNDEFINED GRAV SET #       8 REFERENCED IN RLOAD1 #       7"),
        U(irlod1, 8, 1, "     UNDEFINED DLOAD SET #       8 REFERENCED IN RLOAD1 #       8"),
        U(irlod2, 8, 3, "     UNDEFINED DAREA SET #       8 REFERENCED IN RLOAD2 #       7"),
        U(irlod2, 8, 1, "     UNDEFINED DLOAD SET #       8 REFERENCED IN RLOAD2 #       8"),
        U(irlod3, 3, 2, "     UNDEFINED GRID #       8 REFERENCED IN RLOAD3 #       7"),
        U(irlod3, 3, 1, "     UNDEFINED DLOAD SET #       8 REFERENCED IN RLOAD3 #       8"),
        U(iarea, 3, 2, "     UNDEFINED GRID #       8 REFERENCED IN DAREA #       7"),
        U(iarea, 3, 1, "     UNDEFINED DAREA SET #       8 REFERENCED IN DAREA #       8"),
        U(idelay, 3, 2, "     UNDEFINED GRID #       8 REFERENCED IN DELAY #       7"),
        U(idelay, 3, 1, "     UNDEFINED DELAY SET #       8 REFERENCED IN DELAY #       8"),
        U(iphase, 3, 2, "     UNDEFINED GRID #       8 REFERENCED IN DPHASE #       7"),
        U(iphase, 3, 1, "     UNDEFINED DPHASE SET #       8 REFERENCED IN DPHASE #       8"),
        U(ifreq, 3, 1, "     UNDEFINED FREQUENCY #       8 REFERENCED IN FREQ #       8"),
        U(ifreq1, 2, 1, "     UNDEFINED FREQUENCY #       8 REFERENCED IN FREQ1 #       8"),
        U(ifreq2, 2, 1, "     UNDEFINED FREQUENCY #       8 REFERENCED IN FREQ2 #       8"),
        U(itbdmp, 4, 1, "     UNDEFINED TABDMP1 SET #       8 REFERENCED IN TABDMP1 #       8"),
        U(itabl1, 3, 1, "     UNDEFINED TABLED  SET #       8 REFERENCED IN TABLED1 #       8"),
        U(itabl3, 3, 1, "     UNDEFINED TABLED  SET #       8 REFERENCED IN TABLED3 #       8"),
        U(irndps, 4, 2, "     UNDEFINED LOADCASE #       8 REFERENCED IN RANDPS #       7"),
        U(irndps, 4, 4, "     UNDEFINED TABRND1 #       8 REFERENCED IN RANDPS #       7"),
        U(irndps, 4, 1, "     UNDEFINED RANDOM SET #       8 REFERENCED IN RANDPS #       8"),
        U(irndt1, 2, 1, "     UNDEFINED RANDOM SET #       8 REFERENCED IN RANDT1 #       8"),
        U(ircros, 8, 1, "     UNDEFINED RCROSS SET #       8 REFERENCED IN RCROSS #       8"),
        U(ircros, 8, 3, "     UNDEFINED GRID OR SPOINT #       8 REFERENCED IN RCROSS #       7"),
        U(itrnd1, 5, 1, "     UNDEFINED TABRND1 SET #       8 REFERENCED IN TABRND1 #       8")),
    [](const ::testing::TestParamInfo<UndefinedCase>& i) { return std::string(i.param.name); });
#undef U

TEST_F(FrequencyLoadReferences, DefinedReferencesBecomeInternalNumbersAndBlanksStay) {
    Tables t;
    t.grids({11, 22, 33});
    t.iddloa = set_dir({100, 200});
    t.iddare = set_dir({40, 41});
    t.iddely = set_dir({50});
    t.iddphs = set_dir({60});
    t.idgrav = set_dir({70});
    t.idfreq = set_dir({3, 9});
    t.idtdmp = set_dir({15});
    // RLOAD2 SID 200: DAREA 41, DELAY 50, no DPHASE, no tables, GRAV 70.
    t.irlod2 = {200, 0, 41, 50, 0, 0, 0, 70};
    // RLOAD3 SID 100 on grid 33, component 4.
    t.irlod3 = {100, 33, 4};
    t.iarea = {41, 22, 3, 40, 11, 1};
    t.idelay = {50, 33, 2};
    t.iphase = {60, 0, 0};
    t.ifreq = {9, 0, 0};
    t.ifreq1 = {3, 0};
    t.ifreq2 = {9, 0};
    t.itbdmp = {15, 0, 0, 0};
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(t.irlod2, (V{2, 0, 2, 1, 0, 0, 0, 1}));
    EXPECT_EQ(t.irlod3, (V{1, 3, 4}));
    EXPECT_EQ(t.iarea, (V{2, 2, 3, 1, 1, 1}));
    EXPECT_EQ(t.idelay, (V{1, 3, 2}));
    EXPECT_EQ(t.iphase, (V{1, 0, 0}));
    EXPECT_EQ(t.ifreq[0], 2);
    EXPECT_EQ(t.ifreq1[0], 1);
    EXPECT_EQ(t.ifreq2[0], 2);
    EXPECT_EQ(t.itbdmp[0], 1);
}

TEST_F(FrequencyLoadReferences, RandpsLoadcasesMustBeFrequencyResponse) {
    Tables t;
    // Loadcases 5 static, 6 direct frequency, 7 modal frequency, 8 modes.
    t.loadcases({{5, 1}, {6, 4}, {7, 5}, {8, 2}});
    t.idrand = set_dir({1});
    t.idtrt1 = set_dir({90});
    // J static (field 3), K frequency; J frequency, K normal modes; J
    // undefined, K modal frequency; both blank.
    t.irndps = {1, 5, 6, 90, 1, 7, 8, 0, 1, 99, 7, 0, 1, 0, 0, 0};
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(t.irndps, (V{1, 1, 2, 1, 1, 3, 4, 0, 1, 0, 3, 0, 1, 0, 0, 0}));
    EXPECT_EQ(codes(), (std::vector<int>{129999, 129658, 129658}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1231", "KV12DF", "KV12DF"}));
    const Lines want = {
        "     UNDEFINED LOADCASE #      99 REFERENCED IN RANDPS #       1",
        "     DATA ENTRY  : RANDPS",
        "     FIELD NUMBER:       3",
        "     LOADCASE ID :       5",
        "     THIS LOADCASE SPECIFIED ABOVE DATA ENTRY MUST BE",
        "     FREQUENCY RESPONSE.",
        "     DATA ENTRY  : RANDPS",
        "     FIELD NUMBER:       4",
        "     LOADCASE ID :       8",
        "     THIS LOADCASE SPECIFIED ABOVE DATA ENTRY MUST BE",
        "     FREQUENCY RESPONSE.",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(FrequencyLoadReferences, RcrossConvertsGridsAndElementsAndChecksItems) {
    Tables t;
    t.grids({5, 6});
    // Element 30 a CQUAD4 (type 3), 40 a CONM2 (type 11), 50 a CQUAD4 with
    // PCOMP (type 20).
    t.elements({{30, 3}, {40, 11}, {50, 20}});
    t.idrcrs = set_dir({12, 13});
    // Row 1: DISP of grid 6 and STRESS item 3 of element 30 (accepted).
    // Row 2: STRESS item 2 of element 30 (error) and FORCE of element 40
    //        (no such response).
    // Row 3: STRESS item 6 of element 50 (warning), STRESS of element 99
    //        (undefined).
    // Row 4: a blank grid of ACCEL and a blank triple.
    t.ircros = {12, 2, 6, 1, 7, 30, 3, 0,
                13, 7, 30, 2, 3, 40, 1, 0,
                12, 7, 50, 6, 7, 99, 3, 0,
                13, 1, 0, 0, 0, 0, 0, 0};
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(nwarn, 1);
    EXPECT_EQ(t.ircros, (V{1, 2, 2, 1, 7, 1, 3, 0,
                           2, 7, 1, 2, 3, 2, 1, 0,
                           1, 7, 3, 6, 7, 0, 3, 0,
                           2, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(codes(), (std::vector<int>{129565, 129567, -129566, 129999}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12IT", "KV12IT", "KV12IT", "KV12DF"}));
    const Lines want = {
        "     INVALID ITEM CODE        2 WAS ENTERED FOR CQUAD4",
        "     IN THE RCROSS ENTRY NUMBER :       13.",
        "     ELEMENT ID #       40 WHOSE TYPE IS CONM2      WAS SELECTED",
        "     IN DATA STATEMENT : RCROSS OF ID # :       13",
        "     DOES NOT HAVE REQUESTED RESPONSE.",
        "     ITEM CODE        6 FOR CQUAD4     IS NOT AVAILABLE, THUS",
        "     CROSS-POWER SPECTRAL DENSITY OR CROSS-CORRELATION",
        "     FUNCTION WILL NOT BE CALCULATED.",
        "     UNDEFINED ELEMENT #      99 REFERENCED IN RCROSS #      12",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(FrequencyLoadReferences, BlankElementOfAnElementResponseIsNoReference) {
    Tables t;
    t.elements({{30, 1}});
    t.idrcrs = set_dir({12});
    // STRESS with a blank element, FORCE of CROD 30 item 3 (warning).
    t.ircros = {12, 7, 0, 3, 3, 30, 3, 0};
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nwarn, 1);
    EXPECT_EQ(t.ircros, (V{1, 7, 0, 3, 3, 1, 3, 0}));
    EXPECT_EQ(codes(), (std::vector<int>{-129566}));
}

TEST_F(FrequencyLoadReferences, TabrndTablesAreLeftWhenNoTableIsReferenced) {
    Tables t;
    t.itrnd1 = {77, 0, 0, 0, 0};
    int nwarn = 0, ierr = 0;
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(t.itrnd1[0], 77);
    t.idtrt1 = set_dir({70, 77});
    t.run(nwarn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(t.itrnd1[0], 2);
}

TEST_F(FrequencyLoadReferences, TableShorterThanItsRowsStopsTheRun) {
    Tables t;
    t.irlod1 = {1, 2, 3};
    FrequencyDirectories d = t.dirs();
    FrequencyEntries e = t.entries();
    e.irlod1.n = 1;  // 8 words needed, 3 given
    int nwarn = 0, ierr = 0;
    EXPECT_THROW(kv12df(d, e, nwarn, ierr), FatalStop);
}

// ---- kv12it ----------------------------------------------------------

struct ItemCase {
    int rtype;
    int etype;
    int item;
    int code;  // 0 accepted, 129565, -129566, 129567 or 129990
    const char* entry;  // entry name printed, "" when none
};

class ItemRules : public FrequencyLoadReferences,
                  public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemRules, DecideAsTheElementAllows) {
    const ItemCase& c = GetParam();
    int ierr = 0, nwarn = 0;
    kv12it(c.rtype, c.etype, c.item, 44, 1234, ierr, nwarn);
    const bool error = c.code > 0;
    EXPECT_EQ(ierr, error ? 1 : 0);
    EXPECT_EQ(nwarn, c.code < 0 ? 1 : 0);
    if (c.code == 0) {
        EXPECT_TRUE(printed().empty());
        return;
    }
    EXPECT_EQ(codes(), (std::vector<int>{c.code}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12IT"}));
    if (*c.entry != '\0') {
        EXPECT_TRUE(printed_contains(std::string(" ") + c.entry + " ")) << c.entry;
    }
}

constexpr int F = 3, SN = 6, SS = 7;
INSTANTIATE_TEST_SUITE_P(
    Table, ItemRules,
    ::testing::Values(
        // ROD
        ItemCase{F, 1, 3, -129566, "CROD"}, ItemCase{F, 1, 2, 0, ""},
        ItemCase{SS, 1, 4, -129566, "CROD"}, ItemCase{SN, 1, 5, -129566, "CROD"},
        ItemCase{SS, 1, 6, 0, ""}, ItemCase{SS, 1, 2, 0, ""},
        // CBAR
        ItemCase{F, 2, 9, 0, ""}, ItemCase{SS, 2, 9, -129566, "CBAR"},
        ItemCase{SN, 2, 16, -129566, "CBAR"}, ItemCase{SS, 2, 10, 0, ""},
        // QUAD4, TRIA3
        ItemCase{F, 3, 8, 129565, "CQUAD4"}, ItemCase{F, 3, 9, 129565, "CQUAD4"},
        ItemCase{F, 3, 2, 0, ""}, ItemCase{SS, 3, 10, 129565, "CQUAD4"},
        ItemCase{SS, 3, 3, 0, ""}, ItemCase{SN, 4, 2, 129565, "CTRIA3"},
        ItemCase{F, 4, 9, 129565, "CTRIA3"}, ItemCase{SS, 4, 8, 0, ""},
        // HEXA, PENTA, TETRA, TET10: blocks of 21 from item 4 on
        ItemCase{SS, 7, 2, -129566, "CHEXA"}, ItemCase{SS, 7, 1, 0, ""},
        ItemCase{SS, 7, 3, 0, ""}, ItemCase{SS, 7, 6, -129566, "CHEXA"},
        ItemCase{SS, 7, 9, 0, ""}, ItemCase{SN, 8, 16, -129566, "CPENTA"},
        ItemCase{SS, 8, 24, 0, ""}, ItemCase{SS, 12, 27, -129566, "CTETRA"},
        ItemCase{SS, 12, 30, 0, ""}, ItemCase{SS, 19, 43, -129566, "CTET10"},
        ItemCase{SS, 19, 44, 0, ""}, ItemCase{SS, 7, -3, 0, ""},
        ItemCase{F, 7, 2, 0, ""}, ItemCase{F, 19, 6, 0, ""},
        // HEX20: no blocks
        ItemCase{SS, 9, 22, -129566, "CHEX20"}, ItemCase{SS, 9, 27, 0, ""},
        ItemCase{SN, 9, 2, -129566, "CHEX20"}, ItemCase{F, 9, 2, 0, ""},
        // CELAS
        ItemCase{F, 10, 2, 0, ""}, ItemCase{F, 10, 3, 129565, "CELAS1"},
        ItemCase{SS, 10, 1, 129565, "CELAS1"}, ItemCase{SS, 10, 2, 0, ""},
        // CSHEAR
        ItemCase{SS, 15, 4, -129566, "CSHEAR"}, ItemCase{F, 15, 4, 0, ""},
        // QUAD4 and TRIA3 with PCOMP
        ItemCase{F, 20, 5, 0, ""}, ItemCase{F, 20, 8, 0, ""},
        ItemCase{F, 20, 6, 129565, "CQUAD4"}, ItemCase{SS, 20, 2, 129565, "CQUAD4"},
        ItemCase{SS, 20, 6, -129566, "CQUAD4"}, ItemCase{SN, 21, 7, -129566, "CTRIA3"},
        ItemCase{SS, 21, 3, 0, ""}, ItemCase{F, 21, 1, 129565, "CTRIA3"},
        // CBEAM: (item - 2) mod 11 of 8 or 9
        ItemCase{SS, 27, 10, -129566, "CBEAM"}, ItemCase{SS, 27, 11, -129566, "CBEAM"},
        ItemCase{SS, 27, 12, 0, ""}, ItemCase{SS, 27, 21, -129566, "CBEAM"},
        ItemCase{SS, 27, 1, 0, ""}, ItemCase{SS, 27, -9, 0, ""}, ItemCase{F, 27, 10, 0, ""},
        // Elements without the response
        ItemCase{F, 11, 1, 129567, "CONM2"}, ItemCase{SS, 13, 1, 129567, "CONM3"},
        ItemCase{SS, 14, 1, 129567, "CHBDY"}, ItemCase{F, 16, 1, 129567, "CDAMP1"},
        ItemCase{F, 17, 1, 129567, "CMASS1"}, ItemCase{F, 18, 1, 129567, "CVISC"},
        ItemCase{SN, 22, 1, 129567, "CTRIAX6"}, ItemCase{F, 23, 1, 129567, "GENEL"},
        ItemCase{F, 26, 1, 129567, "CVECTOR"}, ItemCase{SS, 28, 1, 129567, "CBUSH"},
        // No rule
        ItemCase{F, 5, 1, 129990, ""}, ItemCase{SS, 6, 1, 129990, ""},
        ItemCase{SS, 24, 1, 129990, ""}, ItemCase{F, 25, 1, 129990, ""},
        ItemCase{SS, 0, 1, 129990, ""}));

TEST_F(FrequencyLoadReferences, ElementWithoutItemRuleNamesTheRequest) {
    int ierr = 0, nwarn = 0;
    kv12it(7, 5, 17, 44, 1234, ierr, nwarn);
    EXPECT_EQ(ierr, 1);
    const Lines want = {
        "     ITEM CODE      17 OF ELEMENT ID #    1234",
        "     IN THE RCROSS ENTRY NUMBER :      44 CANNOT BE CHECKED,",
        "     ELEMENT TYPE CODE       5 HAS NO RESPONSE ITEM RULE.",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(FrequencyLoadReferences, OtherResponseTypesAreNotChecked) {
    int ierr = 0, nwarn = 0;
    for (int type : {0, 1, 2, 4, 5, 8}) kv12it(type, 11, 1, 1, 1, ierr, nwarn);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nwarn, 0);
    EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace kelvora
