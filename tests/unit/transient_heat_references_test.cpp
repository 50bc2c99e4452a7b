// Cross-reference of the transient loads, the DMIG terms and the heat loads.
#include "input/transient_heat_references.hpp"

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
// Grid rows (internal index, id) for ascending ids.
V grid_dir(const V& ids) {
    V t;
    for (std::size_t i = 0; i < ids.size(); ++i) t.insert(t.end(), {static_cast<int>(i) + 1, ids[i]});
    return t;
}
XrefTable view(V& v, int nw) { return {v, nw, static_cast<int>(v.size()) / nw}; }

class TransientHeatReferences : public ScratchRunTest {
protected:
    Lines body() const { return message_body(printed(), true); }
    std::vector<int> codes() const { return printed_messages(printed()).codes; }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }
};

// ---- kv12tl ----------------------------------------------------------

struct Transient {
    V idgrid, iddare, iddely, iddtbl, idload, idgrav, idtemp, iddlds, idlseq, idtstp, idincd;
    V itlod1, itlod2, idlods, ildlod, ilseq, itstep, incond;
    int run() {
        TransientDirectories d{view(idgrid, 2), view(iddare, 3), view(iddely, 3),
                               view(iddtbl, 4), view(idload, 3), view(idgrav, 3),
                               view(idtemp, 3), view(iddlds, 3), view(idlseq, 3),
                               view(idtstp, 3), view(idincd, 3)};
        TransientEntries e{view(itlod1, 8), view(itlod2, 7), view(idlods, 3), view(ildlod, 1),
                           view(ilseq, 4), view(itstep, 3), view(incond, 3)};
        int ierr = 17;  // cleared on entry
        kv12tl(d, e, ierr);
        return ierr;
    }
};

TEST_F(TransientHeatReferences, TransientReferencesBecomeInternalNumbers) {
    Transient t;
    t.idgrid = grid_dir({100, 200});
    t.iddare = set_dir({1, 2});
    t.iddely = set_dir({3});
    t.iddtbl = {1, 1, 1, 40, 2, 2, 1, 41};  // as numbered by the frequency step
    t.idload = set_dir({5});
    t.idgrav = set_dir({6});
    t.idtemp = set_dir({7});
    t.iddlds = set_dir({10, 11, 12, 20});
    t.idlseq = set_dir({30});
    t.idtstp = set_dir({31});
    t.idincd = set_dir({32});
    t.itlod1 = {11, 2, 3, 41, 99, 5, 6, 7};
    t.itlod2 = {12, 1, 0, 99, 5, 0, 7};
    // One DLOAD (SID 20) combining three transient sets.
    t.idlods = {20, 1, 3};
    t.ildlod = {10, 11, 12};
    t.ilseq = {30, 2, 5, 7};
    t.itstep = {31, 0, 0};
    t.incond = {32, 200, 3};
    EXPECT_EQ(t.run(), 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(t.itlod1, (V{2, 2, 1, 2, 99, 1, 1, 1}));
    EXPECT_EQ(t.itlod2, (V{3, 1, 0, 99, 1, 0, 1}));
    EXPECT_EQ(t.idlods, (V{4, 1, 3}));
    EXPECT_EQ(t.ildlod, (V{1, 2, 3}));
    EXPECT_EQ(t.ilseq, (V{1, 2, 1, 1}));
    EXPECT_EQ(t.itstep[0], 1);
    EXPECT_EQ(t.incond, (V{1, 2, 3}));
}

TEST_F(TransientHeatReferences, TransientUndefinedReferencesNameTheirEntry) {
    Transient t;
    t.idgrid = grid_dir({100});
    t.iddtbl = {1, 1, 1, 40};
    t.iddlds = set_dir({10});
    t.idincd = set_dir({32});
    // TLOAD1 SID 10 with an undefined table 45 and DAREA 8.
    t.itlod1 = {10, 8, 0, 45, 0, 0, 0, 0};
    // TLOAD2 SID 9 (undefined) with column 4 (not a table) holding 45.
    t.itlod2 = {9, 0, 0, 45, 0, 0, 0};
    // DLOAD 10 of components 10 and 13 (undefined); more components than
    // DLOAD entries.
    t.idlods = {10, 1, 2};
    t.ildlod = {10, 13};
    // TIC SID 33 (undefined) on grid 101 (undefined).
    t.incond = {33, 101, 0};
    EXPECT_EQ(t.run(), 6);
    const Lines want = {
        "     UNDEFINED DAREA SET #       8 REFERENCED IN TLOAD1 #      10",
        "     UNDEFINED TABLED SET #      45 REFERENCED IN TLOAD1 #      10",
        "     UNDEFINED DLOAD SET #       9 REFERENCED IN TLOAD2 #       9",
        "     UNDEFINED TLOAD SET #      13 REFERENCED IN DLOAD #      13",
        "     UNDEFINED GRID #     101 REFERENCED IN TIC #      33",
        "     UNDEFINED TIC SET #      33 REFERENCED IN TIC #      33",
    };
    EXPECT_EQ(body(), want);
    EXPECT_EQ(t.itlod1, (V{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.itlod2, (V{0, 0, 0, 45, 0, 0, 0}));
    EXPECT_EQ(t.ildlod, (V{1, 0}));
    EXPECT_EQ(t.incond, (V{0, 0, 0}));
}

TEST_F(TransientHeatReferences, LseqAndTstepUndefinedSets) {
    Transient t;
    t.ilseq = {30, 2, 5, 7};
    t.itstep = {31, 0, 0};
    EXPECT_EQ(t.run(), 5);
    const Lines want = {
        "     UNDEFINED DAREA SET #       2 REFERENCED IN LSEQ #      30",
        "     UNDEFINED LOAD SET #       5 REFERENCED IN LSEQ #      30",
        "     UNDEFINED TEMP SET #       7 REFERENCED IN LSEQ #      30",
        "     UNDEFINED LSEQ SET #      30 REFERENCED IN LSEQ #      30",
        "     UNDEFINED TSTEP SET #      31 REFERENCED IN TSTEP #      31",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(TransientHeatReferences, TransientCountIsTheStepsOwn) {
    // The count is cleared on entry and holds only this step's errors, so
    // that the caller adds it to its total exactly once.
    Transient t;
    t.itstep = {31, 0, 0};
    EXPECT_EQ(t.run(), 1);
    Transient clean;
    EXPECT_EQ(clean.run(), 0);
}

// ---- kv12dm ----------------------------------------------------------

// A name table row of 15 words holding the name one character per word.
V name_row(const std::string& name) {
    V row(15, 0);
    for (int k = 0; k < 8; ++k) row[k] = k < static_cast<int>(name.size()) ? name[k] : ' ';
    return row;
}

struct Dmig {
    V names[4], columns[4], terms[4];
    int widths[4] = {5, 5, 5, 4};
    int run(V& idgrid) {
        DmigKindTables k[4];
        for (int i = 0; i < 4; ++i)
            k[i] = {view(names[i], 15), view(columns[i], widths[i]), view(terms[i], 2)};
        int ierr = 9;
        const XrefTable g = view(idgrid, 2);
        kv12dm(g, k[0], k[1], k[2], k[3], ierr);
        return ierr;
    }
};

TEST_F(TransientHeatReferences, DmigGridsBecomeInternalIndicesAndUndefinedNameTheMatrix) {
    V idgrid = grid_dir({10, 20, 30});
    Dmig m;
    // K2GG matrix "KAA": one column on grid 20 with terms on 10 and 30.
    m.names[0] = name_row("KAA");
    m.columns[0] = {1, 2, 20, 1, 1};
    m.terms[0] = {10, 1, 30, 3};
    // K2PP: two matrices; the second ("KPP2") has column grid 25 and a
    // term on 26, both undefined, and a blank term grid.
    m.names[1] = name_row("KPP1");
    const V second = name_row("KPP2");
    m.names[1].insert(m.names[1].end(), second.begin(), second.end());
    m.columns[1] = {1, 1, 10, 1, 1, 2, 2, 25, 2, 2};
    m.terms[1] = {20, 1, 26, 1, 0, 0};
    // P2G: column grid position is not a grid; terms only.
    m.names[3] = name_row("PG");
    m.columns[3] = {1, 1, 999, 1};
    m.terms[3] = {30, 0};
    EXPECT_EQ(m.run(idgrid), 2);
    EXPECT_EQ(m.columns[0], (V{1, 2, 2, 1, 1}));
    EXPECT_EQ(m.terms[0], (V{1, 1, 3, 3}));
    EXPECT_EQ(m.columns[1], (V{1, 1, 1, 1, 1, 2, 2, 0, 2, 2}));
    EXPECT_EQ(m.terms[1], (V{2, 1, 0, 1, 0, 0}));
    EXPECT_EQ(m.columns[3], (V{1, 1, 999, 1}));
    EXPECT_EQ(m.terms[3], (V{3, 0}));
    EXPECT_EQ(codes(), (std::vector<int>{129514, 129514}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12DM", "KV12DM"}));
    const Lines want = {
        "     DATA STATEMENT : DMIG          NAME : KPP2",
        "     REFERENCED GRID ID       25",
        "     DOES NOT EXIST IN THE MODEL. GRID ID SPECIFIED IN",
        "     DMIG NEED TO BE DEFINED IN THE MODEL.",
        "     DATA STATEMENT : DMIG          NAME : KPP2",
        "     REFERENCED GRID ID       26",
        "     DOES NOT EXIST IN THE MODEL. GRID ID SPECIFIED IN",
        "     DMIG NEED TO BE DEFINED IN THE MODEL.",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(TransientHeatReferences, DmigColumnWithTermsOutsideItsTableTouchesNothingElse) {
    V idgrid = grid_dir({10});
    Dmig m;
    m.names[2] = name_row("MGG");
    // Terms 2..4 of a two-term table: only term 2 exists.
    m.columns[2] = {2, 3, 0, 0, 1};
    m.terms[2] = {10, 1, 10, 2};
    EXPECT_EQ(m.run(idgrid), 0);
    EXPECT_EQ(m.terms[2], (V{10, 1, 1, 2}));
}

// ---- kv12hq ----------------------------------------------------------

struct Heat {
    V idgrid, id3grd, idelem, iqbdy1, jqbdy1, iqbdy2, iqhbdy, iqvect, jqvect, iqvol, jqvol,
        ihspcd, jhspcd, idheat;
    int run() {
        HeatTables tb{view(idgrid, 2), view(id3grd, 2), view(idelem, 4), view(iqbdy1, 3),
                      view(jqbdy1, 1), view(iqbdy2, 2), view(iqhbdy, 6), view(iqvect, 3),
                      view(jqvect, 1), view(iqvol, 3), view(jqvol, 1), view(ihspcd, 2),
                      view(jhspcd, 1), view(idheat, 3)};
        int ierr = 5;
        kv12hq(tb, ierr);
        return ierr;
    }
};

TEST_F(TransientHeatReferences, HeatLoadsResolveElementsGridsAndSets) {
    Heat h;
    // Grids 1, 2, 3 and scalar point 50 (in IDGRID only).
    h.idgrid = grid_dir({1, 2, 3, 50});
    h.id3grd = grid_dir({1, 2, 3});
    h.idelem = {1, 3, 0, 100, 2, 3, 0, 200, 3, 4, 0, 300, 4, 4, 0, 400};
    h.idheat = set_dir({7, 8});
    // QBDY1 SID 7 listing five elements, one (999) undefined.
    h.iqbdy1 = {7, 1, 5};
    h.jqbdy1 = {100, 200, 999, 300, 400};
    h.iqbdy2 = {8, 300};
    // QHBDY on grids 1..3 and scalar point 50 (grids only: undefined).
    h.iqhbdy = {7, 0, 1, 2, 3, 50};
    h.iqvect = {8, 1, 1};
    h.jqvect = {400};
    h.iqvol = {7, 1, 2};
    h.jqvol = {100, 200};
    // Heat SPCDs: SID 7 on grid 3 and scalar point 50; SID 9 (undefined)
    // on grid 2.
    h.ihspcd = {7, 2, 9, 3};
    h.jhspcd = {3, 50, 2};
    EXPECT_EQ(h.run(), 3);
    EXPECT_EQ(h.jqbdy1, (V{1, 2, 0, 3, 4}));
    EXPECT_EQ(h.iqbdy1, (V{1, 1, 5}));
    EXPECT_EQ(h.iqbdy2, (V{2, 3}));
    EXPECT_EQ(h.iqhbdy, (V{1, 0, 1, 2, 3, 0}));
    EXPECT_EQ(h.jqvect, (V{4}));
    EXPECT_EQ(h.iqvect[0], 2);
    EXPECT_EQ(h.jqvol, (V{1, 2}));
    EXPECT_EQ(h.jhspcd, (V{3, 4, 2}));
    EXPECT_EQ(h.ihspcd, (V{1, 2, 0, 3}));
    const Lines want = {
        "     UNDEFINED ELEMENT #     999 REFERENCED IN QBDY1 #       7",
        "     UNDEFINED GRID #      50 REFERENCED IN QHBDY #       7",
        "     UNDEFINED HEAT SET #       9 REFERENCED IN SPCD-HT #       9",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(TransientHeatReferences, HeatSpcdRowsTakeConsecutiveRanges) {
    Heat h;
    h.idgrid = grid_dir({1, 5});
    h.idheat = set_dir({7});
    // An empty row between two rows does not make the third row convert
    // the first row's grids again.
    h.ihspcd = {7, 1, 7, 0, 7, 2};
    h.jhspcd = {5, 1};
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(h.jhspcd, (V{2, 1}));
}

TEST_F(TransientHeatReferences, HeatListsNeedBothTables) {
    Heat h;
    h.iqbdy1 = {0, 1, 1};  // no element list, no heat set
    EXPECT_EQ(h.run(), 0);
    EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace kelvora
