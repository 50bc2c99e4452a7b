// Grid numbering, coordinate-system directory and references, the GRDPNT
// grid and the topology symmetry entries.
#include "input/grid_cross_reference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "data/data_manager.hpp"
#include "input/grid_reader.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

class GridCrossReference : public ScratchRunTest {
protected:
    Lines body() const {
        Lines out;
        for (const std::string& l : printed()) {
            if (l.empty() || l.find("ERROR MESSAGE FROM SUBROUTINE") != std::string::npos ||
                l.find("ERROR CODE =") != std::string::npos)
                continue;
            out.push_back(l);
        }
        return out;
    }
};

// Coordinate tables of one model: CORD1R 5 (grids 10, 30, 20), CORD2C 3
// (basic reference), CORD2R 8 (referring to itself); GRIDs 20 and 10 and the
// scalar point 30.
struct Model {
    Table idgrid = {0, 20, 0, 10, 0, 30};
    Table id3grd = {0, 20, 0, 10};
    Table igcord = {0, 5, 7, 3, 0, 0};
    Table idcord = Table(12, 0);
    Table idc1r = {0, 0, 5}, icrd1r = {10, 30, 20};
    Table idc2c = {0, 0, 3}, icrd2c = {0};
    Table idc2r = {0, 0, 8}, icrd2r = {8};
    std::array<CoordKind, 6> kinds() {
        return {CoordKind{}, CoordKind{1, idc1r, icrd1r}, CoordKind{},
                CoordKind{1, idc2c, icrd2c}, CoordKind{1, idc2r, icrd2r}, CoordKind{}};
    }
};

TEST_F(GridCrossReference, BuildsDirectoryNumbersGridsAndResolvesReferences) {
    Model m;
    const auto kinds = m.kinds();
    int ierr = 4;
    kv12gc(3, 2, 3, m.idgrid, m.id3grd, m.igcord, m.idcord, kinds, ierr);
    // Directory (index, type, kind row, CID), sorted on the CID.
    EXPECT_EQ(m.idcord, (Table{2, 4, 1, 3, 1, 2, 1, 5, 3, 5, 1, 8}));
    EXPECT_EQ(m.idc1r, (Table{1, 1, 5}));
    EXPECT_EQ(m.idc2c, (Table{1, 2, 3}));
    EXPECT_EQ(m.idc2r, (Table{1, 3, 8}));
    // CP 7 undefined; CD 5 and 3 become directory indexes 1 and 2.
    EXPECT_EQ(m.igcord, (Table{0, 1, 0, 2, 0, 0}));
    EXPECT_EQ(m.id3grd, (Table{2, 10, 1, 20}));
    EXPECT_EQ(m.idgrid, (Table{2, 10, 1, 20, 3, 30}));
    // The scalar point 30 is no GRID for a CORD1R.
    EXPECT_EQ(m.icrd1r, (Table{2, 0, 1}));
    EXPECT_EQ(m.icrd2c, (Table{0}));
    EXPECT_EQ(m.icrd2r, (Table{3}));
    EXPECT_EQ(ierr, 2);
    const Lines want = {"     UNDEFINED COORDINATE #       7 REFERENCED IN GRID #      10",
                        "     UNDEFINED GRID #      30 REFERENCED IN CORD1R #       5"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1231", "KV1231"}));
}

TEST_F(GridCrossReference, RepeatedIdsOfGridsAndScalarPoints) {
    const std::string grid = "       GRID NUMBER      10 IS DEFINED MORE THAN ONCE.";
    const std::string both = "       GRID AND/OR SPOINT NUMBER      10 IS DEFINED MORE THAN ONCE.";
    struct Case {
        const char* what;
        Table grids;     // GRID ids
        Table spoints;   // scalar point ids
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"grid twice, no scalar points", {10, 10}, {}, {grid}},
        {"grid twice and a scalar point", {10, 10}, {40}, {grid, both}},
        {"scalar point equal to a grid", {10, 20}, {10}, {both}},
        {"all distinct", {10, 20}, {30}, {}},
    };
    for (const Case& c : cases) {
        const std::size_t seen = printed().size();
        const int ng = static_cast<int>(c.grids.size());
        const int nt = ng + static_cast<int>(c.spoints.size());
        Table id3grd, idgrid;
        for (int id : c.grids) id3grd.insert(id3grd.end(), {0, id});
        idgrid = id3grd;
        for (int id : c.spoints) idgrid.insert(idgrid.end(), {0, id});
        Table igcord(2 * nt, 0), idcord;
        const std::array<CoordKind, 6> kinds{};
        int ierr = 0;
        kv12gc(nt, ng, 0, idgrid, id3grd, igcord, idcord, kinds, ierr);
        EXPECT_EQ(ierr, static_cast<int>(c.lines.size())) << c.what;
        Lines got;
        const Lines all = printed();
        for (std::size_t k = seen; k < all.size(); ++k)
            if (const std::string& l = all[k]; l.find("DEFINED MORE THAN ONCE") != std::string::npos) got.push_back(l);
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST_F(GridCrossReference, CoordinateSystemsOfAllKindsShareOneIdSpace) {
    Table idgrid, id3grd, igcord;
    Table idcord(8, 0);
    Table idc1c = {0, 0, 4}, icrd1c = {0, 0, 0};
    Table idc2r = {0, 0, 4}, icrd2r = {0};
    const std::array<CoordKind, 6> kinds = {CoordKind{1, idc1c, icrd1c}, CoordKind{},
                                            CoordKind{}, CoordKind{},
                                            CoordKind{1, idc2r, icrd2r}, CoordKind{}};
    int ierr = 0;
    kv12gc(0, 0, 2, idgrid, id3grd, igcord, idcord, kinds, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(body(), (Lines{"       COORDINATE NUMBER       4 IS DEFINED MORE THAN ONCE."}));
}

TEST_F(GridCrossReference, SystemCountMismatchIsReportedNotCounted) {
    Table idgrid, id3grd, igcord;
    Table idcord(8, 0);
    Table idc2r = {0, 0, 4}, icrd2r = {0};
    const std::array<CoordKind, 6> kinds = {CoordKind{}, CoordKind{}, CoordKind{},
                                            CoordKind{}, CoordKind{1, idc2r, icrd2r},
                                            CoordKind{}};
    int ierr = 0;
    kv12gc(0, 0, 2, idgrid, id3grd, igcord, idcord, kinds, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(printed_messages(printed()).codes, (std::vector<int>{120108}));
    EXPECT_TRUE(printed_contains("COUNTER ISTIC =        2. DOES NOT MATCH WITH NCORD+1."));
}

TEST_F(GridCrossReference, GridPointParameter) {
    const Table id3grd = {2, 10, 1, 20};  // sorted on the id
    struct Case {
        int in, out, errors;
    };
    for (const Case& c : std::vector<Case>{{-1, -1, 0}, {0, 0, 0}, {20, 1, 0}, {10, 2, 0},
                                           {30, 0, 1}}) {
        int g = c.in, ierr = 7;
        kv12gp(2, id3grd, g, ierr);
        EXPECT_EQ(g, c.out) << c.in;
        EXPECT_EQ(ierr, c.errors) << c.in;
    }
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      30 REFERENCED IN GRDPNT"}));
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV12N8"}));
}

// Symmetry entries: TSYM1 5 (grids 10, 99, 20, no type), TSYM2 6 (system
// 8, typed), TSYM3 5 (system 4, real column 2 only) and TSYM3 9 (system 77,
// typed). Grids 10 and 20, systems 8 and 4.
struct Symmetry {
    Table id3grd = {2, 10, 1, 20};
    Table idcord = {1, 2, 1, 8, 2, 5, 1, 4};
    Table idtsym = Table(16, 0);
    Table idts1 = {0, 0, 5}, idts2 = {0, 0, 6}, idts3 = {0, 0, 5, 0, 0, 9};
    Table itsym1 = {10, 99, 20, 0, 0, 0, 0, 0, 0};
    Table itsym2 = {8, 0, 1, 0, 0, 0, 0};
    Table itsym3 = {4, 0, 0, 0, 0, 0, 0, 77, 0, 0, 1, 0, 0, 0};
    std::vector<double> rtsym1 = std::vector<double>(7, 0.0);
    std::vector<double> rtsym2 = std::vector<double>(16, 0.0);
    std::vector<double> rtsym3 = {0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    void run(int ntsym, int& msmooth, int& nwarn, int& ierr) {
        kv12ts(2, 2, ntsym, ntsym > 0 ? 1 : 0, ntsym > 0 ? 1 : 0, ntsym > 0 ? 2 : 0, id3grd,
               idcord, idtsym, idts1, idts2, idts3, itsym1, itsym2, itsym3, rtsym1, rtsym2,
               rtsym3, msmooth, nwarn, ierr);
    }
};

TEST_F(GridCrossReference, SymmetryEntriesAreRegisteredResolvedAndChecked) {
    Symmetry s;
    int msmooth = -1, nwarn = 0, ierr = 3;
    s.run(4, msmooth, nwarn, ierr);
    EXPECT_EQ(msmooth, 0);
    EXPECT_EQ(nwarn, 0);
    EXPECT_EQ(ierr, 4);
    EXPECT_EQ(s.idtsym, (Table{1, 1, 1, 5, 2, 2, 1, 6, 3, 3, 1, 5, 4, 3, 2, 9}));
    EXPECT_EQ(s.idts1, (Table{1, 1, 5}));
    EXPECT_EQ(s.idts2, (Table{1, 2, 6}));
    EXPECT_EQ(s.idts3, (Table{1, 3, 5, 2, 4, 9}));
    EXPECT_EQ(s.itsym1, (Table{2, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.itsym2, (Table{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(s.itsym3, (Table{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(s.idcord, (Table{1, 2, 1, 8, 2, 5, 1, 4}));  // back in index order
    const Lines want = {"       SYMMETRY NUMBER       5 IS DEFINED MORE THAN ONCE.",
                        "     UNDEFINED GRID #      99 REFERENCED IN TSYM1 #       5",
                        "     TSYM1 ENTRY ID        5 WAS DEFINED WITHOUT SPECIFING ",
                        "     SYMMETRY TYPE. AT LEAST ONE SYMMETRY TYPE MUST BE",
                        "     SPECIFIED IN THE CONTINUATION LINE. ",
                        "     UNDEFINED COORDINATE #      77 REFERENCED IN TSYM3 #       9"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(printed_messages(printed()).codes,
              (std::vector<int>{129999, 129999, 129534, 129999}));
}

// A TSYM2 without a fabrication type names its symmetry by its three-reals
// line (RTSYM2 column 11); a value of its first line (column 2) does not.
TEST_F(GridCrossReference, UntypedTsym2IsNamedByItsThreeReals) {
    struct Case {
        int column;  // 1-based RTSYM2 column set to 1.0
        bool reported;
    };
    for (const Case& c : {Case{11, false}, Case{2, true}}) {
        SCOPED_TRACE(c.column);
        Symmetry s;
        s.itsym2[2] = 0;  // no type word
        s.rtsym2[static_cast<std::size_t>(c.column - 1)] = 1.0;
        s.itsym1[4] = 1;  // TSYM1 typed, no message of its own
        const std::size_t seen = printed().size();
        int msmooth = -1, nwarn = 0, ierr = 0;
        s.run(4, msmooth, nwarn, ierr);
        Lines lines = printed();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(seen));
        const std::vector<int> codes = printed_messages(lines).codes;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 129535), c.reported ? 1 : 0);
    }
}

TEST_F(GridCrossReference, MeshSmoothingSwitch) {
    struct Case {
        int ntsym, in, out, warnings;
    };
    const std::vector<Case> cases = {
        {0, -1, 1, 0}, {4, -1, 0, 0}, {4, 1, 1, 1}, {4, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        Symmetry s;
        int msmooth = c.in, nwarn = 2, ierr = 0;
        const std::size_t seen = printed().size();
        s.run(c.ntsym, msmooth, nwarn, ierr);
        EXPECT_EQ(msmooth, c.out) << c.ntsym << " " << c.in;
        EXPECT_EQ(nwarn, 2 + c.warnings) << c.ntsym << " " << c.in;
        const Lines all = printed();
        const Lines mine(all.begin() + static_cast<long>(seen), all.end());
        const std::vector<int> codes = signed_codes(mine);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), -129305), c.warnings);
        if (c.ntsym == 0) {
            EXPECT_EQ(s.idtsym, Table(16, 0));
        }
    }
}

TEST_F(GridCrossReference, TablesTooShortForTheCountsStopTheRun) {
    Table idgrid = {0, 10}, id3grd = {0, 10, 0, 20}, igcord = {0, 0}, idcord;
    const std::array<CoordKind, 6> kinds{};
    int ierr = 0;
    EXPECT_THROW(kv12gc(2, 2, 0, idgrid, id3grd, igcord, idcord, kinds, ierr), FatalStop);
    EXPECT_EQ(id3grd, (Table{0, 10, 0, 20}));
}

class GridCrossReferenceDeck : public BulkReaderHarness {};

TEST_F(GridCrossReferenceDeck, GridGivenTwiceInTheDeck) {
    load("GRID,4,,0.0,0.0,0.0,,\nGRID,9,5,1.0,0.0,0.0\nGRID,4,,2.0,0.0,0.0\n"
         "CORD2R,5,,0.0,0.0,0.0,0.0,0.0,1.0\n,1.0,0.0,0.0\nENDDATA\n");
    for (const char* name : {"IDGRID", "ID3GRD", "IGCORD"}) create_ints(name, 6);
    create_dbls("XYZI", 9);
    create_ints("IGRIDP", 3);
    create_ints("IDI", 18);
    create_ints("IGMOVE", 2);
    create_dbls("RGMOVE", 7);
    create_ints("ISPNT", 1);
    run();
    ASSERT_EQ(ierr(), 0);
    auto words = [](const char* name, int n) {
        return std::span<std::int32_t>(wi(ij(name)), static_cast<std::size_t>(n));
    };
    // One rectangular system, id 5, with the basic system as reference.
    Table idcord = {0, 0, 0, 0}, idc2r = {0, 0, 5}, icrd2r = {0};
    const std::array<CoordKind, 6> kinds = {CoordKind{}, CoordKind{}, CoordKind{},
                                            CoordKind{}, CoordKind{1, idc2r, icrd2r},
                                            CoordKind{}};
    int nerr = 0;
    kv12gc(3, 3, 1, words("IDGRID", 6), words("ID3GRD", 6), words("IGCORD", 6), idcord, kinds,
           nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(ints("ID3GRD"), (Table{1, 4, 3, 4, 2, 9}));
    EXPECT_EQ(ints("IDGRID"), (Table{1, 4, 3, 4, 2, 9}));
    EXPECT_EQ(ints("IGCORD"), (Table{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(codes(), (std::vector<int>{129999}));
    bool named = false;
    for (const std::string& l : output())
        named = named || l == "       GRID NUMBER       4 IS DEFINED MORE THAN ONCE.";
    EXPECT_TRUE(named);
}


TEST_F(GridCrossReference, ScalarPointsBecomeTheRowsAfterTheGrids) {
    // Two GRIDs already read (their rows hold 7s), two scalar points.
    const Table ispont = {40, 15};
    Table idgrid(8, 7), igcord(8, 7), igridp(4, 7), idi(24, 7);
    std::vector<double> xyzi(12, 7.0);
    int nerr = 3;
    kv12gs(ispont, idgrid, igcord, xyzi, igridp, idi, 2, 2, 4, nerr);
    EXPECT_EQ(nerr, 3);  // not touched
    // Column 1 of IDGRID is left for the numbering.
    EXPECT_EQ(idgrid, (Table{7, 7, 7, 7, 7, 40, 7, 15}));
    EXPECT_EQ(igcord, (Table{7, 7, 7, 7, 0, 0, 0, 0}));
    EXPECT_EQ(igridp, (Table{7, 7, 23456, 23456}));
    EXPECT_EQ(idi, (Table{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  //
                          0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(xyzi, (std::vector<double>{7, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GridCrossReference, NoScalarPointRowsWithoutMorePointsThanGrids) {
    Table idgrid(4, 7), igcord(4, 7), igridp(2, 7), idi(12, 7);
    std::vector<double> xyzi(6, 7.0);
    int nerr = 0;
    kv12gs({}, idgrid, igcord, xyzi, igridp, idi, 0, 2, 2, nerr);
    EXPECT_EQ(idgrid, Table(4, 7));
    EXPECT_EQ(igridp, Table(2, 7));
    EXPECT_EQ(idi, Table(12, 7));
}

TEST_F(GridCrossReference, ScalarPointRowsBeyondATableAreAProgrammingError) {
    // Three points asked for, room for two in XYZI: nothing is written past
    // its end; the run stops.
    const Table ispont = {40};
    Table idgrid(6, 0), igcord(6, 0), igridp(3, 0), idi(18, 0);
    std::vector<double> xyzi(6, 0.0);
    int nerr = 0;
    EXPECT_THROW(kv12gs(ispont, idgrid, igcord, xyzi, igridp, idi, 1, 2, 3, nerr), FatalStop);
    EXPECT_EQ(igridp, Table(3, 0));
}

}  // namespace
}  // namespace kelvora
