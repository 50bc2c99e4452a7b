// Whole-phase invariants of the input phase on a deck that holds every
// entry the model, load, constraint, dynamic and heat readers take: no
// message, every named array handed over or given back exactly once, the
// predicted counts equal to the rows stored, no guard word damaged, and
// every reference column of the model tables a row position in range, 0 or
// a negative flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/data_manager.hpp"
#include "input/input_arrays.hpp"
#include "input/input_driver.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "input_phase_support.hpp"

namespace kelvora {
namespace {

using input_phase_support::alive;
using input_phase_support::span_cols;
using input_phase_support::table;
using input_phase_support::Table;

// The deck of the deck tests.
std::string every_entry_deck() { return input_phase_support::deck_text("input_every_entry.dat"); }

class InputPhaseInvariantsTest : public input_phase_support::InputPhaseDeckTest {
protected:
    // The run initialisation on the deck (with an executive line put in
    // front), then the input phase.
    void run(const std::string& executive = "") { run_deck(executive + every_entry_deck()); }
};

// ---------------------------------------------------------------------------
// The phase as a whole

TEST_F(InputPhaseInvariantsTest, EveryEntryDeckPassesTheInputPhaseWithoutAMessage) {
    run();
    expect_no_message();
    // One heat transfer loadcase and eight structural ones: static, two
    // normal modes, three modal frequency response, static, normal modes.
    const Table isub = table("ISUB", kvc11a(16));
    ASSERT_GE(isub.rows, 9);
    const std::array<int, 9> types = {3, 1, 2, 2, 5, 5, 5, 1, 2};
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(isub(k, 22), types[static_cast<std::size_t>(k - 1)]) << "loadcase " << k;
}

// (a) Every named array of the table is released or deleted as the table
// says, once: a second release or a delete of a missing array would have
// stopped the phase, and nothing is left reserved.
TEST_F(InputPhaseInvariantsTest, EveryArrayIsReleasedOrDeletedExactlyOnce) {
    run();
    ASSERT_EQ(a_.ierr, 0);
    EXPECT_EQ(arrays_out_of_step(), std::vector<std::string>{});
    // The line code list and the readers' work tables are gone; the model
    // tables the later phases read are handed over released.
    for (std::string_view gone : {"ICARD$", "ISPNT", "SEQI$", "ILIMIT", "INTSPC"})
        EXPECT_FALSE(alive(dm_info(gone).state)) << gone;
    for (std::string_view kept : {"IDELEM", "IDGRID", "IDPROP", "IPROP", "IDMAT", "IQUAD4", "IHEX20", "IGENEL",
                                  "IRBE3", "IFORC", "ISPC1", "ISUB", "IDSUB", "IRLOD1", "IQVOL", "IHSPC1"})
        EXPECT_EQ(dm_info(kept).state, DmState::Released) << kept;
}

// (c) Nothing was written past an array's length: the guard words of every
// array and of the end of the area are intact after the phase, and the
// checks after every reader and step (DIAG 6 and up) found nothing.
TEST_F(InputPhaseInvariantsTest, NoGuardWordIsDamaged) {
    run("DIAG = 126\n");
    expect_guard_words_intact();
}

// (b) The prescan's predicted counts equal the rows the readers stored. At
// DIAG 9 the phase prints the count summary (predicted, stored) and a block
// per fill-checked array (initial, final).
TEST_F(InputPhaseInvariantsTest, PredictedCountsEqualStoredRows) {
    run("DIAG = 129\n");
    ASSERT_EQ(a_.ierr, 0);
    const Lines lines = printed();

    // The count summary: " NAME , INNAME = predicted stored".
    const std::regex summary(R"(^ +([A-Z0-9]+) *, *[A-Z0-9]+,? *=? +(-?\d+) +(-?\d+) *$)");
    std::map<std::string, std::pair<int, int>> count;
    for (const std::string& l : lines) {
        std::smatch m;
        if (std::regex_match(l, m, summary)) count[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
    }
    ASSERT_GE(count.size(), 70u);
    // The structural SPC and MPC tables are sized for the structural and
    // the heat transfer entries together; the heat counts are copies.
    const std::map<std::string, std::string> shared = {
        {"NSPC1", "NHSPC1"}, {"NSPCGD", "NHSPCG"}, {"NSPCD", "NHSPCD"}, {"NSPCDG", "NHSPDG"},
        {"NMPC", "NHMPC"},   {"NMPCG", "NHMPCG"},  {"NSPC2", "NHSPC2"}};
    for (const auto& [name, pair] : count) {
        const auto& [predicted, stored] = pair;
        if (name == "NEIGRL") {
            // Predicted: the roots wanted by every EIGR and EIGRL (4 + 4 +
            // 2); stored: the rows reserved for the normalisation points,
            // ND of the one EIGR that normalises to a point.
            EXPECT_EQ(predicted, 10) << name;
            EXPECT_EQ(stored, 2) << name;
            continue;
        }
        if (auto s = shared.find(name); s != shared.end()) {
            ASSERT_TRUE(count.count(s->second)) << s->second;
            EXPECT_EQ(predicted, stored + count[s->second].second) << name << " and " << s->second;
            continue;
        }
        if (std::find_if(shared.begin(), shared.end(), [&](const auto& p) { return p.second == name; }) !=
            shared.end())
            continue;
        EXPECT_EQ(predicted, stored) << name;
    }
    // Entries of every kind were stored.
    for (std::string_view name : {"NFORC", "NPLD5G", "NDEFME", "NQVOL", "NRBE3G", "NASET", "NQSET", "NRLOD3",
                                  "LFREQS", "LTABL4", "NCROSS", "LTRND1"})
        EXPECT_GT(count[std::string(name)].second, 0) << name;

    // The fill blocks: " NAME  initial  final  YES|NO  YES|NO".
    const std::regex block(R"(^ ([A-Z0-9$]+) +(-?\d+) +(-?\d+) +(YES|NO) +(YES|NO) *$)");
    // Every block in order (the load tables are checked again after the
    // LOAD, SPCADD and MPCADD expansions), and the last block of each name.
    std::vector<std::pair<std::string, std::pair<int, int>>> blocks;
    std::map<std::string, std::pair<int, int>> fill;
    for (const std::string& l : lines) {
        std::smatch m;
        if (std::regex_match(l, m, block)) {
            fill[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
            blocks.emplace_back(m[1], std::make_pair(std::stoi(m[2]), std::stoi(m[3])));
        }
    }
    // Arrays whose size is a bound by design: the set directories (sized
    // by the requests of the solution control or the free space), the
    // shell tables split into PSHELL and PCOMP rows, the SPC and MPC tables
    // shared with their heat transfer entries, the normalisation points,
    // and the loadcase tables built after reading.
    const auto bound = [](const std::string& n) {
        static const std::vector<std::string> sized = {
            "IDCMP4", "ICOMP4", "RCOMP4", "IDCMP3", "ICOMP3", "RCOMP3", "IDQ4",   "IQUAD4", "RQUAD4",
            "IDTRI3", "ITRIA3", "RTRIA3", "ISPC1",  "ISPCGD", "IMPC",   "JMPC",   "RMPC",   "ISPCD",
            "JSPCD",  "RSPCD",  "IHSPC1", "IHSPCG", "IHMPC",  "JHMPC",  "RHMPC",  "IHSPCD", "JHSPCD",
            "RHSPCD", "ISPC2",  "RSPC2",  "IHSPC2", "RHSPC2", "IEIGRL", "RGFREQ", "IBCDEF", "IRDLOD"};
        return n.rfind("ID", 0) == 0 || std::find(sized.begin(), sized.end(), n) != sized.end();
    };
    ASSERT_GE(fill.size(), 100u);
    for (const auto& [name, pair] : blocks) {
        const auto& [initial, final_] = pair;
        EXPECT_LE(final_, initial) << name;
        if (!bound(name)) {
            EXPECT_EQ(initial, final_) << name;
        }
    }
    // The shell split: two CQUAD4 and two CTRIA3 predicted, one of each on
    // PSHELL and one on PCOMP.
    EXPECT_EQ(fill["IQUAD4"], std::make_pair(2, 1));
    EXPECT_EQ(fill["ICOMP4"], std::make_pair(2, 1));
    EXPECT_EQ(fill["ITRIA3"], std::make_pair(2, 1));
    EXPECT_EQ(fill["ICOMP3"], std::make_pair(2, 1));
    EXPECT_EQ(printed_text().find("ISIZE1 IS SMALLER THAN ISIZE2"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The two element kinds that the deck above leaves out, each on a model of
// its own: a shear panel brings a warning in a run with a heat transfer
// loadcase, an axisymmetric ring one beside other elements.

TEST_F(InputPhaseInvariantsTest, ShearPanelModelPassesWithItsReferencesResolved) {
    run_deck("ANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\nBEGIN BULK\n"
             "GRID,1,,0.0,0.0,0.0\nGRID,2,,1.0,0.0,0.0\nGRID,3,,1.0,1.0,0.0\nGRID,4,,0.0,1.0,0.0\n"
             "CSHEAR,7,12,1,2,3,4\nPSHEAR,12,1,0.01\nMAT1,1,2.1E5,,0.3,7.85E-9\n"
             "SPC1,1,123456,1,4\nFORCE,10,3,0,1.0,1.0,0.0,0.0\nENDDATA\n");
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_EQ(a_.iwarn, 0);
    EXPECT_EQ(printed_text().find("CODE ="), std::string::npos);
    const Table shear = table("ISHEAR", 5);
    ASSERT_EQ(shear.rows, 1);
    EXPECT_EQ(shear(1, 1), 1);  // the only property
    // Grid positions in reading order.
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(shear(1, c), c - 1);
    const Table ids = table("IDSP", 3);
    ASSERT_EQ(ids.rows, 1);
    EXPECT_EQ(ids(1, 2), 1);
    EXPECT_EQ(ids(1, 3), 7);
    // The shear panel's material is the only structural material.
    const Table idprop = table("IDPROP", 4);
    ASSERT_EQ(idprop.rows, 1);
    EXPECT_EQ(idprop(1, 3), 8);
    EXPECT_EQ(table("IPROP", kvc11a(4))(1, 1), 1);
}

TEST_F(InputPhaseInvariantsTest, AxisymmetricModelPassesWithItsReferencesResolved) {
    run_deck("ANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\nBEGIN BULK\n"
             "GRID,1,,1.0,0.0,0.0\nGRID,2,,1.5,0.0,0.0\nGRID,3,,2.0,0.0,0.0\n"
             "GRID,4,,1.5,0.0,0.5\nGRID,5,,1.0,0.0,1.0\nGRID,6,,1.0,0.0,0.5\n"
             "CTRIAX6,13,14,6,2,3,4,5,1\nPAXIS,14,3\n"
             "MAT3,3,1.0E5,1.0E5,1.0E5,0.3,0.3,0.3,7.8E-9\n+,,,3.8E4\n"
             "SPC1,1,123456,6,5\nPLOADX1,10,13,7.0,,6,3\nENDDATA\n");
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_EQ(a_.iwarn, 0);
    EXPECT_EQ(printed_text().find("CODE ="), std::string::npos);
    const Table triax = table("ITRIAX", 7);
    ASSERT_EQ(triax.rows, 1);
    EXPECT_EQ(triax(1, 1), 1);
    // Corners first (G1, G3, G5), then the mid-side grids (G2, G4, G6).
    const std::array<int, 6> grids = {6, 3, 5, 2, 4, 1};
    for (int c = 2; c <= 7; ++c) EXPECT_EQ(triax(1, c), grids[static_cast<std::size_t>(c - 2)]) << c;
    // PLOADX1: load set row, element position, the two edge grids.
    const Table ploadx = table("IPLODX", 5);
    ASSERT_EQ(ploadx.rows, 1);
    EXPECT_EQ(ploadx(1, 1), 1);
    EXPECT_EQ(ploadx(1, 2), 1);
    EXPECT_EQ(ploadx(1, 3), 6);
    EXPECT_EQ(ploadx(1, 4), 3);
    // PAXIS names the MAT3, the only structural material.
    EXPECT_EQ(table("IDPROP", 4)(1, 3), 14);
    EXPECT_EQ(table("IPROP", kvc11a(4))(1, 1), 1);
}

// ---------------------------------------------------------------------------
// (d) References after the phase

class ReferencesAfterThePhase : public InputPhaseInvariantsTest {
protected:
    void SetUp() override {
        InputPhaseInvariantsTest::SetUp();
        run();
        ASSERT_EQ(a_.ierr, 0);
        npoints = table("IDGRID", 2).rows;
        ngrids = table("ID3GRD", 2).rows;
        nsystems = table("IDCORD", 4).rows;
        nprops = table("IDPROP", 4).rows;
        nmats = table("IDMAT", 4).rows;
        nhmats = table("IDHMAT", 4).rows;
        nelems = table("IDELEM", 4).rows;
        ASSERT_GT(npoints, ngrids);  // the scalar points
        ASSERT_EQ(nsystems, 6);
    }
    int npoints = 0, ngrids = 0, nsystems = 0, nprops = 0, nmats = 0, nhmats = 0, nelems = 0;
};

// The model tables are created from the prescan counts and not fitted
// afterwards: their rows must be exactly the entries of the deck, each
// stored by its reader.
TEST_F(ReferencesAfterThePhase, ModelTablesHoldOneRowPerDeckEntry) {
    // Entries of the deck by name (free-field lines, continuations "+").
    std::map<std::string, int> deck;
    std::istringstream in(every_entry_deck());
    bool bulk = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("BEGIN BULK", 0) == 0) bulk = true;
        if (!bulk || line.empty() || line[0] == '$' || line[0] == '+') continue;
        ++deck[line.substr(0, line.find(','))];
    }
    const auto n = [&deck](std::initializer_list<std::string_view> names) {
        int total = 0;
        for (std::string_view name : names) total += deck[std::string(name)];
        return total;
    };
    struct Rows {
        std::string_view table;
        int width;
        int expected;
    };
    const std::vector<Rows> rows = {
        {"IROD", 3, n({"CROD"})},
        {"IBEAM", 6, n({"CBAR"})},
        {"IGBEAM", 8, n({"CBEAM"})},
        {"IHEXA", 9, n({"CHEXA"})},
        {"IPENTA", 7, n({"CPENTA"})},
        {"ITETRA", 5, n({"CTETRA"})},
        {"IHEX20", 22, n({"CHEX20"})},
        {"ITET10", 11, n({"CTET10"})},
        {"IELAS1", 5, n({"CELAS1", "CELAS2"})},
        {"IDAMP1", 5, n({"CDAMP1", "CDAMP2"})},
        {"IMASS1", 5, n({"CMASS1", "CMASS2"})},
        {"IVISC1", 3, n({"CVISC"})},
        {"ICONM2", 2, n({"CONM2"})},
        {"ICONM3", 2, n({"CONM3"})},
        {"IHBDY", 10, n({"CHBDY"})},
        {"IVECT", 4, n({"CVECTOR"})},
        {"IBUSH", 6, n({"CBUSH"})},
        {"IGAP", 5, n({"CGAP"})},
        {"IGENEL", 9, n({"GENEL"})},
        {"IRBAR", 6, n({"RBAR"})},
        {"IRROD", 4, n({"RROD"})},
        {"IRBE2", 3, n({"RBE2"})},
        {"IRBE3", 6, n({"RBE3"})},
        {"IRBE1", 4, n({"RBE1"})},
        {"IRSPL", 3, n({"RSPLINE"})},
        {"IDCORD", 4, n({"CORD1C", "CORD1R", "CORD1S", "CORD2C", "CORD2R", "CORD2S"})},
        {"ID3GRD", 2, n({"GRID"})},
        {"IDMAT", 4, n({"MAT1", "MAT2", "MAT3", "MAT8", "MAT9"})},
        {"IDHMAT", 4, n({"MAT4", "MAT5"})},
    };
    for (const Rows& r : rows) {
        EXPECT_GT(r.expected, 0) << r.table;
        EXPECT_EQ(dm_info(r.table).length, static_cast<std::int64_t>(r.expected) * r.width) << r.table;
    }
    // The shells split into PSHELL and PCOMP tables.
    EXPECT_EQ(table("IQUAD4", 6).rows + table("ICOMP4", 6).rows, n({"CQUAD4"}));
    EXPECT_EQ(table("ITRIA3", 5).rows + table("ICOMP3", 5).rows, n({"CTRIA3"}));
    // Scalar points follow the grids: two ids on one SPOINT line.
    EXPECT_EQ(npoints - ngrids, 2);
    // Every element of every kind is in the directory once.
    EXPECT_EQ(nelems, n({"CROD", "CBAR", "CBEAM", "CQUAD4", "CTRIA3", "CHEXA", "CPENTA", "CTETRA",
                         "CHEX20", "CTET10", "CELAS1", "CELAS2", "CDAMP1", "CDAMP2", "CMASS1",
                         "CMASS2", "CVISC", "CONM2", "CONM3", "CHBDY", "CVECTOR", "CBUSH", "CGAP", "GENEL"}));
    // The property entries, the cross-section library entries as PBAR and
    // PBEAM, and one property made for each CELAS2, CDAMP2 and CMASS2.
    EXPECT_EQ(nprops, n({"PSHELL", "PCOMP", "PSHEAR", "PSOLID", "PAXIS", "PROD", "PBAR", "PBARL", "PBEAM",
                         "PBEAML", "PCONM3", "PELAS", "PDAMP", "PMASS", "PVISC", "PBUSH", "PGAP", "PVECTOR",
                         "PHBDY", "PELASH", "PK2UU", "PM2UU", "CELAS2", "CDAMP2", "CMASS2"}));
}

TEST_F(ReferencesAfterThePhase, ElementDirectoryNumbersEveryElementOnce) {
    const Table idelem = table("IDELEM", 4);
    ASSERT_GT(nelems, 30);
    std::vector<int> seen(static_cast<std::size_t>(nelems) + 1, 0);
    for (int r = 1; r <= nelems; ++r) {
        const int pos = idelem(r, 1);
        ASSERT_GE(pos, 1);
        ASSERT_LE(pos, nelems);
        ++seen[static_cast<std::size_t>(pos)];
        EXPECT_GE(idelem(r, 2), 1);
        EXPECT_LE(idelem(r, 2), 29);
        EXPECT_GE(idelem(r, 3), 1);
    }
    for (int k = 1; k <= nelems; ++k) EXPECT_EQ(seen[static_cast<std::size_t>(k)], 1) << "position " << k;
}

TEST_F(ReferencesAfterThePhase, ElementConnectivityHoldsPositions) {
    struct Kind {
        std::string_view id, conn;
        int width;
        bool property;
        std::vector<int> grid, point, system;
    };
    const std::vector<Kind> kinds = {
        {"IDROD", "IROD", 3, true, span_cols(2, 3), {}, {}},
        {"IDBEAM", "IBEAM", 6, true, {2, 3, 6}, {}, {}},
        {"IDQ4", "IQUAD4", 6, true, span_cols(2, 5), {}, {6}},
        {"IDTRI3", "ITRIA3", 5, true, span_cols(2, 4), {}, {5}},
        {"IDHEXA", "IHEXA", 9, true, span_cols(2, 9), {}, {}},
        {"IDPENT", "IPENTA", 7, true, span_cols(2, 7), {}, {}},
        {"IDH20", "IHEX20", 22, true, span_cols(2, 22), {}, {}},
        {"IDELAS", "IELAS1", 5, true, {}, {2, 4}, {}},
        {"IDCNM2", "ICONM2", 2, false, {1}, {}, {2}},
        {"IDTET", "ITETRA", 5, true, span_cols(2, 5), {}, {}},
        {"IDCNM3", "ICONM3", 2, true, {2}, {}, {}},
        {"IDHBDY", "IHBDY", 10, true, span_cols(3, 6), span_cols(7, 10), {}},
        {"IDDAMP", "IDAMP1", 5, true, {}, {2, 4}, {}},
        {"IDMASS", "IMASS1", 5, true, {}, {2, 4}, {}},
        {"IDVISC", "IVISC1", 3, true, span_cols(2, 3), {}, {}},
        {"IDTE10", "ITET10", 11, true, span_cols(2, 11), {}, {}},
        {"IDCMP4", "ICOMP4", 6, true, span_cols(2, 5), {}, {6}},
        {"IDCMP3", "ICOMP3", 5, true, span_cols(2, 4), {}, {5}},
        {"IDVECT", "IVECT", 4, true, span_cols(2, 4), {}, {}},
        {"IDGBEM", "IGBEAM", 8, true, {2, 3, 6}, span_cols(7, 8), {}},
        {"IDBUSH", "IBUSH", 6, true, span_cols(2, 4), {}, span_cols(5, 6)},
        {"IDGAP", "IGAP", 5, true, span_cols(2, 3), {}, {5}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(k.conn));
        const Table conn = table(k.conn, k.width);
        const Table ids = table(k.id, 3);
        ASSERT_GT(conn.rows, 0);
        ASSERT_EQ(ids.rows, conn.rows);
        // The id table: rows numbered, positions in the element directory.
        for (int r = 1; r <= ids.rows; ++r) {
            EXPECT_EQ(ids(r, 1), r);
            EXPECT_GE(ids(r, 2), 1);
            EXPECT_LE(ids(r, 2), nelems);
        }
        if (k.property) {
            EXPECT_EQ(expect_in_range(conn, {1}, nprops, "property"), conn.rows);
        }
        // Grid columns: the grids the deck names, all resolved.
        if (!k.grid.empty()) {
            EXPECT_GT(expect_in_range(conn, k.grid, npoints, "grid"), 0);
        }
        // Ambient points of CHBDY and the scalar points of CBEAM are not
        // given in the deck: 0 there.
        if (!k.point.empty()) {
            const int given = expect_in_range(conn, k.point, npoints, "grid or scalar point");
            if (k.conn != "IHBDY" && k.conn != "IGBEAM") {
                EXPECT_GT(given, 0);
            }
        }
        if (!k.system.empty()) expect_in_range(conn, k.system, nsystems, "coordinate system");
    }
    // Every grid field of the solid and shell elements was given, so none is
    // left unresolved.
    for (auto [name, width, c1, c2] : {std::tuple{"IHEX20", 22, 2, 21}, std::tuple{"ITET10", 11, 2, 11},
                                       std::tuple{"IQUAD4", 6, 2, 5}}) {
        const Table t = table(name, width);
        for (int r = 1; r <= t.rows; ++r)
            for (int c = c1; c <= c2; ++c) EXPECT_GT(t(r, c), 0) << name << " row " << r << " column " << c;
    }
    // The general element's point lists.
    const Table genel = table("IGENEL", 9);
    ASSERT_EQ(genel.rows, 1);
    const Table ui = table("IGENLI", 2);
    const Table ud = table("IGENLD", 2);
    EXPECT_EQ(genel(1, 2) - genel(1, 1) + 1, 3);
    EXPECT_EQ(genel(1, 4) - genel(1, 3) + 1, 2);
    EXPECT_EQ(expect_in_range(ui, {1}, npoints, "GENEL UI point"), 3);
    EXPECT_EQ(expect_in_range(ud, {1}, npoints, "GENEL UD point"), 2);
}

TEST_F(ReferencesAfterThePhase, RigidElementsReferenceGridPositions) {
    EXPECT_EQ(expect_in_range(table("IRROD", 4), {1, 2}, ngrids, "RROD grid"), 2);
    EXPECT_EQ(expect_in_range(table("IRBAR", 6), {1, 2}, ngrids, "RBAR grid"), 2);

    const Table rbe2 = table("IRBE2", 3);
    ASSERT_EQ(rbe2.rows, 1);
    EXPECT_EQ(expect_in_range(rbe2, {1}, ngrids, "RBE2 independent grid"), 1);
    const Table jrbe2 = table("JRBE2", 1);
    ASSERT_GE(jrbe2.rows, rbe2(1, 3));
    for (int k = 1; k <= rbe2(1, 3); ++k) {
        EXPECT_GE(jrbe2(k, 1), 1);
        EXPECT_LE(jrbe2(k, 1), ngrids);
    }

    const Table rbe3 = table("IRBE3", 6);
    ASSERT_EQ(rbe3.rows, 1);
    EXPECT_EQ(expect_in_range(rbe3, {3}, ngrids, "RBE3 reference grid"), 1);
    const Table jrbe3 = table("JRBE3", 1);
    for (int k = rbe3(1, 1); k <= rbe3(1, 2); ++k) {
        ASSERT_GE(k, 1);
        ASSERT_LE(k, jrbe3.rows);
        EXPECT_GE(jrbe3(k, 1), 1);
        EXPECT_LE(jrbe3(k, 1), ngrids);
    }

    const Table rspl = table("IRSPL", 3);
    ASSERT_EQ(rspl.rows, 1);
    const Table jrspl = table("JRSPL", 2);
    for (int k = rspl(1, 1); k <= rspl(1, 2); ++k) {
        ASSERT_GE(k, 1);
        ASSERT_LE(k, jrspl.rows);
        EXPECT_GE(jrspl(k, 1), 1);
        EXPECT_LE(jrspl(k, 1), ngrids);
    }

    const Table rbe1 = table("IRBE1", 4);
    ASSERT_EQ(rbe1.rows, 1);
    EXPECT_GT(expect_in_range(table("JRBE1", 2), {1}, ngrids, "RBE1 independent grid"), 0);
    EXPECT_GT(expect_in_range(table("JRBE1I", 2), {1}, ngrids, "RBE1 dependent grid"), 0);
}

TEST_F(ReferencesAfterThePhase, GridsAndPropertiesReferenceSystemsAndMaterials) {
    // CP and CD of every point: a system row or 0 (basic).
    const Table igcord = table("IGCORD", 2);
    ASSERT_GE(igcord.rows, ngrids);
    EXPECT_GT(expect_in_range(igcord, {1, 2}, nsystems, "coordinate system"), 0);

    // Material directories numbered in building order.
    const Table idmat = table("IDMAT", 4);
    ASSERT_EQ(nmats, 5);
    for (int r = 1; r <= nmats; ++r) EXPECT_EQ(idmat(r, 1), r);
    ASSERT_EQ(nhmats, 4);

    // The property directory in IPROP order, then each property's material,
    // heat material and coordinate system columns.
    const Table idprop = table("IDPROP", 4);
    const int iwidth = kvc11a(4);
    const Table iprop = table("IPROP", iwidth);
    ASSERT_GT(nprops, 10);
    int materials = 0, heat = 0;
    const auto check = [&](int row, std::initializer_list<int> mat, std::initializer_list<int> hmat,
                           std::initializer_list<int> sys) {
        for (int c : mat) {
            const int v = iprop(row, c);
            if (v > 0) ++materials;
            EXPECT_LE(v, nmats) << "IPROP row " << row << " material column " << c;
        }
        for (int c : hmat) {
            const int v = iprop(row, c);
            if (v > 0) ++heat;
            EXPECT_LE(v, nhmats) << "IPROP row " << row << " heat material column " << c;
        }
        for (int c : sys) EXPECT_LE(iprop(row, c), nsystems) << "IPROP row " << row << " system column " << c;
    };
    for (int k = 1; k <= nprops; ++k) {
        EXPECT_EQ(idprop(k, 1), k);
        const int row = idprop(k, 1);
        ASSERT_LE(row, iprop.rows);
        switch (idprop(k, 3)) {
            case 1: case 2: case 14: case 16: check(row, {1}, {2}, {}); break;
            case 3: check(row, {1, 2, 3}, {4}, {5}); break;
            case 4: check(row, {1}, {3}, {2}); break;
            case 6: check(row, {}, {}, {1}); break;
            case 7: check(row, {}, {1}, {}); break;
            case 8: check(row, {1}, {}, {}); break;
            case 13: {
                // Every layer of the chain: first layer in the own row.
                int layer = row;
                int n = 0;
                while (layer > 0 && n < iprop(row, 8)) {
                    ASSERT_LE(layer, iprop.rows);
                    check(layer, {1}, {2}, {7});
                    layer = iprop(layer, 4);
                    ++n;
                }
                EXPECT_EQ(n, 2);
                break;
            }
            default: break;
        }
    }
    EXPECT_GT(materials, 5);
    EXPECT_GT(heat, 3);
}

TEST_F(ReferencesAfterThePhase, StaticLoadsReferenceSetsGridsSystemsAndElements) {
    const int nload = table("IDLOAD", 2).rows;
    ASSERT_GT(nload, 0);
    struct Load {
        std::string_view name;
        int width;
        std::vector<int> grid, system, element;
    };
    const std::vector<Load> loads = {
        {"IFORC", 3, {2}, {3}, {}},         {"IMOMT", 3, {2}, {3}, {}},
        {"IFORC1", 4, span_cols(2, 4), {}, {}}, {"IMOMT1", 4, span_cols(2, 4), {}, {}},
        {"IPLOD1", 4, {}, {}, {2}},         {"IPLODA", 3, {}, {3}, {2}},
        {"IPLOD4", 6, {3, 4}, {5}, {2}},
        {"IPLOD2", 3, {}, {}, {}},          {"IPLOD5", 4, {}, {4}, {}},
    };
    for (const Load& l : loads) {
        SCOPED_TRACE(std::string(l.name));
        const Table t = table(l.name, l.width);
        ASSERT_GT(t.rows, 0);
        EXPECT_EQ(expect_in_range(t, {1}, nload, "load set"), t.rows);
        if (!l.grid.empty()) {
            EXPECT_GT(expect_in_range(t, l.grid, npoints, "grid"), 0);
        }
        if (!l.system.empty()) expect_in_range(t, l.system, nsystems, "coordinate system");
        if (!l.element.empty()) {
            EXPECT_EQ(expect_in_range(t, l.element, nelems, "element"), t.rows);
        }
    }
    // The element lists of PLOAD2 and PLOAD5.
    for (std::string_view list : {"IPLD2G", "IPLD5G"}) {
        const Table t = table(list, 1);
        ASSERT_GT(t.rows, 0) << list;
        EXPECT_EQ(expect_in_range(t, {1}, nelems, "element"), t.rows) << list;
    }
    // Enforced displacement and element deformation.
    EXPECT_EQ(expect_in_range(table("ISPCD", 2), {1}, nload, "load set"), 1);
    EXPECT_EQ(expect_in_range(table("JSPCD", 2), {1}, npoints, "grid"), 1);
    const Table jdefme = table("JDEFME", 2);
    EXPECT_EQ(expect_in_range(jdefme, {1}, table("IDDEFM", 2).rows, "DEFORM set"), 1);
    EXPECT_EQ(expect_in_range(jdefme, {2}, nelems, "element"), 1);
}

TEST_F(ReferencesAfterThePhase, ConstraintsReferenceSetsAndPoints) {
    // Table, its set list, its point list (words per point), and the
    // column that holds the row's last position in the point list.
    struct Constraint {
        std::string_view table, directory, points;
        int width, point_width, last_column;
    };
    for (const Constraint& c : std::vector<Constraint>{{"ISPC1", "IDSPC1", "ISPCGD", 3, 1, 3},
                                                       {"IMPC", "IDMPC", "JMPC", 2, 2, 2},
                                                       {"IASET", "IDASET", "IASETG", 3, 2, 2},
                                                       {"IQSET", "IDQSET", "IQSETG", 2, 2, 2},
                                                       {"IHSPC1", "IDHSPC", "IHSPCG", 2, 1, 2},
                                                       {"IHMPC", "IDHMPC", "JHMPC", 2, 1, 2}}) {
        SCOPED_TRACE(std::string(c.table));
        const Table t = table(c.table, c.width);
        ASSERT_GT(t.rows, 0);
        const int nsets = table(c.directory, 2).rows;
        ASSERT_GT(nsets, 0);
        EXPECT_EQ(expect_in_range(t, {1}, nsets, "set"), t.rows);
        // The point lists up to the last row's end: every point resolved.
        const Table p = table(c.points, c.point_width);
        const int last = t(t.rows, c.last_column);
        ASSERT_GT(last, 0);
        ASSERT_LE(last, p.rows);
        for (int k = 1; k <= last; ++k) {
            EXPECT_GE(p(k, 1), 1) << c.points << " entry " << k;
            EXPECT_LE(p(k, 1), npoints) << c.points << " entry " << k;
        }
    }
}

TEST_F(ReferencesAfterThePhase, EnforcedValueConstraintsReferenceSetsAndPoints) {
    // SPC entries with a value: set and point of every row resolved.
    // The structural table also holds the copies that the SPCADD sets
    // made of the member set's rows.
    const Table spc2 = table("ISPC2", 3);
    ASSERT_GE(spc2.rows, 1);
    EXPECT_EQ(expect_in_range(spc2, {1}, table("IDSPC1", 2).rows, "SPC set"), spc2.rows);
    EXPECT_EQ(expect_in_range(spc2, {2}, npoints, "grid"), spc2.rows);
    const Table hspc2 = table("IHSPC2", 2);
    ASSERT_EQ(hspc2.rows, 1);
    EXPECT_EQ(expect_in_range(hspc2, {1}, table("IDHSPC", 2).rows, "heat SPC set"), 1);
    EXPECT_EQ(expect_in_range(hspc2, {2}, npoints, "grid"), 1);
}

TEST_F(ReferencesAfterThePhase, LoadcaseSelectionsAreRowsOfTheirLists) {
    const Table isub = table("ISUB", kvc11a(16));
    ASSERT_GE(isub.rows, 9);
    const auto rows = [](std::string_view name) { return table(name, 2).rows; };
    struct Selection {
        int column;
        std::string_view list;
    };
    const std::vector<Selection> structural = {
        {1, "IDSPC1"}, {2, "IDMPC"},   {3, "IDLOAD"},  {4, "IDTEMP"},  {5, "IDGRAV"},
        {6, "IDEIGR"}, {14, "IDCENT"}, {23, "IDFREQ"}, {24, "IDTDMP"}, {38, "IDASET"},
        {49, "IDQSET"}, {55, "IDDEFM"}, {57, "IDRAND"}};
    for (int lc = 1; lc <= isub.rows; ++lc) {
        const bool heat = isub(lc, 22) == 3;
        for (const Selection& s : structural) {
            std::string_view list = s.list;
            if (heat && s.column == 1) list = "IDHSPC";
            if (heat && s.column == 2) list = "IDHMPC";
            EXPECT_LE(isub(lc, s.column), rows(list)) << "loadcase row " << lc << " column " << s.column;
        }
        if (heat) {
            EXPECT_LE(isub(lc, 16), rows("IDHEAT")) << "loadcase row " << lc;
        }
        if (isub(lc, 22) == 4 || isub(lc, 22) == 5) {
            EXPECT_LE(isub(lc, 18), rows("IDDLOA")) << "loadcase row " << lc;
        }
    }
    // What the deck selects is resolved, not dropped to 0.
    for (auto [lc, col] : {std::pair{1, 1}, {1, 2}, {1, 16}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {8, 5}, {2, 14},
                           {2, 55}, {3, 6}, {4, 6}, {4, 38}, {4, 49}, {5, 18}, {5, 23}, {5, 24}, {5, 57},
                           {6, 18}, {7, 18}, {9, 6}})
        EXPECT_GT(isub(lc, col), 0) << "loadcase row " << lc << " column " << col;
}

}  // namespace
}  // namespace kelvora
