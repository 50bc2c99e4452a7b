// Whole-phase invariants of the input phase on a deck that holds every
// sizing and shape design entry the design readers take: no message, every
// named array handed over or given back exactly once, no guard word
// damaged, and the design tables holding positions after the
// cross-reference: design variables as rows of IDDV, grids as rows of
// IDGRID/ID3GRD, properties as rows of IDPROP, responses as positions of
// the response directories, loadcases as loadcase numbers of the run.
//
// The deck gives its entries identification numbers that differ from the
// positions the cross-reference gives them (grids 11-19, elements 21-28,
// design variables 101-114, responses 51-81, loadcases 10-40), so a
// reference left unresolved cannot pass for a position.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/data_manager.hpp"
#include "input/input_arrays.hpp"
#include "input/input_driver.hpp"
#include "run/commons.hpp"
#include "input_phase_support.hpp"

namespace kelvora {
namespace {

using input_phase_support::alive;
using input_phase_support::real_table;
using input_phase_support::RealTable;
using input_phase_support::span_cols;
using input_phase_support::table;
using input_phase_support::Table;

std::string design_deck() { return input_phase_support::deck_text("design_every_entry.dat"); }

class DesignPhaseInvariantsTest : public input_phase_support::InputPhaseDeckTest {
protected:
    // The run initialisation on the deck (with an executive line put in
    // front), then the input phase.
    void run(const std::string& executive = "") { run_deck(executive + design_deck()); }
};

// ---------------------------------------------------------------------------
// The phase as a whole

TEST_F(DesignPhaseInvariantsTest, DesignDeckPassesTheInputPhaseWithoutAMessage) {
    run();
    expect_no_message({"ERROR FOR DEBUGGING", "UNDEFINED", "DEFINED MORE THAN ONCE"});
    const std::string out = printed_text();
    // The one DVPROP4 becomes two DVPROP1 relations (ply thickness and
    // angle) numbered from the largest DVPROP1 id (101) plus 1.
    EXPECT_TRUE(printed_contains("       2 DVPROP1 DATA WILL BE CREATED TO REPLACE")) << out;
    EXPECT_TRUE(printed_contains("       1 DVPROP4 DATA.")) << out;
    EXPECT_TRUE(printed_contains("     102 AND IS INCREMENTED BY 1.")) << out;
    // The design counts handed on: 14 DESVAR, one made dependent by the
    // DLINK.
    EXPECT_EQ(kvc12d(1), 14);
    EXPECT_EQ(kvc12d(2), 13);
    EXPECT_EQ(kvc12d(3), 1);
}

// Every named array of the table is released or deleted as the table says,
// once; the work arrays of the design cross-reference are gone, the design
// tables the design phase reads are handed over released.
TEST_F(DesignPhaseInvariantsTest, EveryArrayIsReleasedOrDeletedExactlyOnce) {
    run();
    ASSERT_EQ(a_.ierr, 0);
    EXPECT_EQ(arrays_out_of_step(), std::vector<std::string>{});
    for (std::string_view gone : {"ICARD$", "NC$", "ND$", "NX$", "KWORK$", "IWK", "C0W$", "IDCONS"})
        EXPECT_FALSE(alive(dm_info(gone).state)) << gone;
    for (std::string_view kept :
         {"IDDV", "RDV", "ICDV", "IDV", "ILINK", "C0", "IDCI", "RCI", "IDDP1", "IDP1", "RDP1", "IDP1DV",
          "RDP1CI", "IDDP2", "IDP2", "IDP2DV", "IDP2TB", "IDDP3", "IDP3", "IDP3DV", "RDP3DV", "IDEQN",
          "IEQATN", "RTABL", "ICTABL", "IDVGRD", "RDVGRD", "IDVGRC", "RDVGRC", "IDOMN", "IDOML", "IDOMDV",
          "ITPGRP", "RTPGRP", "IDSPLT", "IDSPDV", "IDSPLK", "IDSLCT", "IDSLCV", "IDFNDX", "IFINDX",
          "IDRSP1", "IRESP1", "IRSP1A", "IDRSP2", "IRESP2", "IRSP2D", "IRSP2T", "IRSP2R", "IRSP2N",
          "IDRSPU", "IDBND", "IBOUND", "RBOUND", "IOBJ", "ISCRN", "RSCRN", "IOPRM", "ROPRM",
          "IDVST", "DVSET", "IDVST1", "DVSET1", "IDDVST"})
        EXPECT_EQ(dm_info(kept).state, DmState::Released) << kept;
}

// Nothing was written past an array's length: the guard words of every
// array and of the end of the area are intact after the phase, and the
// checks after every reader and step (DIAG 6 and up) found nothing.
TEST_F(DesignPhaseInvariantsTest, NoGuardWordIsDamaged) {
    run("DIAG = 126\n");
    expect_guard_words_intact();
}

// ---------------------------------------------------------------------------
// The design tables after the phase

class DesignTablesAfterThePhase : public DesignPhaseInvariantsTest {
protected:
    void SetUp() override {
        DesignPhaseInvariantsTest::SetUp();
        run();
        ASSERT_EQ(a_.ierr, 0);
        // Directories: position (word 1) -> identification number.
        dv_id = ids("IDDV", 2, 2);
        grid_id = ids("ID3GRD", 2, 2);
        prop_id = ids("IDPROP", 4, 2);
        elem_id = ids("IDELEM", 4, 4);
        eqn_id = ids("IDEQN", 2, 2);
        resp1_id = ids("IDRSP1", 2, 2);
        resp2_id = ids("IDRSP2", 2, 2);
        ndv = static_cast<int>(dv_id.size());
        ngrids = table("ID3GRD", 2).rows;
        nprops = table("IDPROP", 4).rows;
        neqns = table("IDEQN", 2).rows;
        nresp1 = table("IDRSP1", 2).rows;
        nresp2 = table("IDRSP2", 2).rows;
        ASSERT_EQ(ndv, 14);
        ASSERT_EQ(ngrids, 9);
        ASSERT_EQ(nprops, 6);
        ASSERT_EQ(neqns, 2);
        ASSERT_EQ(nresp1, 9);  // eight DRESP1 and one DRESPG
        ASSERT_EQ(nresp2, 2);  // one DRESP2 and one DRESP3
    }

    // Word 1 -> word `id_word` of every row of a directory; every word 1 a
    // distinct row number.
    static std::map<int, int> ids(std::string_view name, int width, int id_word) {
        const Table t = table(name, width);
        std::map<int, int> m;
        for (int r = 1; r <= t.rows; ++r) {
            EXPECT_GE(t(r, 1), 1) << name << " row " << r;
            EXPECT_LE(t(r, 1), t.rows) << name << " row " << r;
            EXPECT_TRUE(m.emplace(t(r, 1), t(r, id_word)).second) << name << " position " << t(r, 1) << " twice";
        }
        return m;
    }
    // The identification number behind a position; -1 for a position that
    // is not a row of the directory (an unresolved or stray reference).
    static int id_at(const std::map<int, int>& m, int position) {
        const auto it = m.find(position);
        return it == m.end() ? -1 : it->second;
    }
    // The position of an identification number; 0 when it is not there.
    static int position_of(const std::map<int, int>& m, int id) {
        for (const auto& [position, value] : m)
            if (value == id) return position;
        return 0;
    }
    // The identification numbers behind the positions first..last of a
    // one-word list.
    static std::vector<int> list_ids(const std::map<int, int>& m, std::string_view list, int first, int last) {
        const Table t = table(list, 1);
        std::vector<int> out;
        EXPECT_GE(first, 1) << list;
        EXPECT_LE(last, t.rows) << list;
        if (first < 1 || last > t.rows) return out;
        for (int k = first; k <= last; ++k) out.push_back(id_at(m, t(k, 1)));
        return out;
    }
    // Rows of the relation directory in internal order: the row n whose
    // word 2 is id.
    static int relation_row(std::string_view directory, int id) {
        const Table t = table(directory, 2);
        for (int r = 1; r <= t.rows; ++r)
            if (t(r, 2) == id) {
                EXPECT_EQ(t(r, 1), r) << directory << " is back in internal order";
                return r;
            }
        ADD_FAILURE() << directory << " has no relation " << id;
        return 0;
    }
    // The 8 character codes of a label row, as text without trailing blanks.
    static std::string label(const Table& t, int row) {
        std::string s;
        for (int c = 1; c <= 8; ++c) s += static_cast<char>(t(row, c));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    std::map<int, int> dv_id, grid_id, prop_id, elem_id, eqn_id, resp1_id, resp2_id;
    int ndv = 0, ngrids = 0, nprops = 0, neqns = 0, nresp1 = 0, nresp2 = 0;
};

// The loadcase numbers of the run: the static loadcase 10 first, then its
// combinations 30 and 40, then the normal-modes loadcase 20.
constexpr int kStatic10 = 1, kCombination30 = 2, kCombination40 = 3, kModes20 = 4;

TEST_F(DesignTablesAfterThePhase, DesignVariablesAreSortedWithTheDependentOneLast) {
    // IDDV back in internal order; the internal numbers put the 13
    // independent variables first, the DLINK's dependent 109 last (the
    // partition swaps it with the last row, 114).
    const Table iddv = table("IDDV", 2);
    for (int r = 1; r <= iddv.rows; ++r) EXPECT_EQ(iddv(r, 1), r) << "IDDV row " << r;
    EXPECT_EQ(position_of(dv_id, 109), 14);
    EXPECT_EQ(position_of(dv_id, 114), 9);
    for (int id = 101; id <= 108; ++id) EXPECT_EQ(position_of(dv_id, id), id - 100) << id;
    // The data rows moved with their variables: RDV (initial value and
    // bounds) and the label.
    const RealTable rdv = real_table("RDV", 5);
    const Table icdv = table("ICDV", 8);
    ASSERT_EQ(rdv.rows, 14);
    EXPECT_DOUBLE_EQ(rdv(14, 1), 0.1);
    EXPECT_DOUBLE_EQ(rdv(14, 2), 0.01);
    EXPECT_DOUBLE_EQ(rdv(14, 3), 1.0);
    EXPECT_EQ(label(icdv, 14), "DEP");
    EXPECT_DOUBLE_EQ(rdv(9, 1), 0.1);
    EXPECT_DOUBLE_EQ(rdv(9, 2), 0.05);
    EXPECT_EQ(label(icdv, 9), "SPLV");
    // DESVAR 102 gives DELX and DXMIN itself; the others take the DOPT
    // defaults (0.5 and 0.1).
    const int v102 = position_of(dv_id, 102);
    EXPECT_DOUBLE_EQ(rdv(v102, 4), 0.5);
    EXPECT_DOUBLE_EQ(rdv(v102, 5), 0.05);
    EXPECT_DOUBLE_EQ(rdv(position_of(dv_id, 107), 5), 0.1);
}

TEST_F(DesignTablesAfterThePhase, LinkReferencesInternalDesignVariables) {
    // DLINK 109 = 0.0 + 0.5 * (0.5 * 103 + 0.5 * 105 + 0.5 * 110 + 0.5 * 111).
    const Table ilink = table("ILINK", 3);
    ASSERT_EQ(ilink.rows, 1);
    EXPECT_EQ(id_at(dv_id, ilink(1, 1)), 109);
    EXPECT_EQ(ilink(1, 2), 1);
    EXPECT_EQ(ilink(1, 3), 4);
    EXPECT_EQ(list_ids(dv_id, "IDCI", 1, 4), (std::vector<int>{103, 105, 110, 111}));
    const RealTable rci = real_table("RCI", 1);
    const RealTable c0 = real_table("C0", 1);
    const RealTable rdv = real_table("RDV", 5);
    ASSERT_EQ(rci.rows, 4);
    ASSERT_EQ(c0.rows, 1);
    // The link holds at the initial design: the dependent variable's initial
    // value is C0 plus the terms at the independent variables' values.
    const Table idci = table("IDCI", 1);
    double value = c0(1, 1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(rci(k, 1), 0.25) << "term " << k;
        value += rci(k, 1) * rdv(idci(k, 1), 1);
    }
    EXPECT_NEAR(value, rdv(ilink(1, 1), 1), 1e-12);
}

TEST_F(DesignTablesAfterThePhase, DiscreteVariablesReferenceTheirSetRows) {
    const Table idv = table("IDV", 1);
    const Table iddvst = table("IDDVST", 2);
    ASSERT_EQ(idv.rows, 14);
    // The set reference row of a variable (IDV holds IDDVST word 1).
    const auto set_of = [&](int id) {
        const int ref = idv(position_of(dv_id, id), 1);
        for (int r = 1; r <= iddvst.rows; ++r)
            if (iddvst(r, 1) == ref) return iddvst(r, 2);
        return -1;
    };
    EXPECT_EQ(set_of(101), 5);  // DVSET 5
    EXPECT_EQ(set_of(102), 6);  // DVSET1 6
    EXPECT_EQ(idv(position_of(dv_id, 104), 1), -1);  // integer
    for (int id : {103, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114})
        EXPECT_EQ(idv(position_of(dv_id, id), 1), 0) << id;
    // DVSET 5: nine values, the last two from its continuation line.
    const Table idvst = table("IDVST", 3);
    ASSERT_EQ(idvst.rows, 1);
    EXPECT_EQ(idvst(1, 1), 5);
    EXPECT_EQ(idvst(1, 3) - idvst(1, 2) + 1, 9);
    const RealTable dvset = real_table("DVSET", 1);
    ASSERT_GE(dvset.rows, idvst(1, 3));
    EXPECT_DOUBLE_EQ(dvset(idvst(1, 2), 1), 0.05);
    EXPECT_DOUBLE_EQ(dvset(idvst(1, 3), 1), 0.5);
    // DVSET1 6: 1.0 to 5.0 in steps of 1.0, four increments.
    const Table idvst1 = table("IDVST1", 2);
    ASSERT_EQ(idvst1.rows, 1);
    EXPECT_EQ(idvst1(1, 1), 6);
    EXPECT_EQ(idvst1(1, 2), 4);
}

TEST_F(DesignTablesAfterThePhase, PropertyRelationsReferencePropertiesAndDesignVariables) {
    // DVPROP1: the two of the deck and the two made from the DVPROP4 (ply 1
    // thickness 101 and angle 501), in reading order.
    struct Relation1 {
        int id, pid, fid;
        std::vector<int> dvs;
    };
    const std::vector<Relation1> dvprop1 = {
        {100, 10, 4, {101}}, {101, 12, 4, {110, 111}}, {102, 11, 101, {105}}, {103, 11, 501, {106}}};
    const Table idp1 = table("IDP1", 4);
    const RealTable rdp1ci = real_table("RDP1CI", 1);
    ASSERT_EQ(idp1.rows, 4);
    for (const Relation1& e : dvprop1) {
        SCOPED_TRACE("DVPROP1 " + std::to_string(e.id));
        const int n = relation_row("IDDP1", e.id);
        ASSERT_GT(n, 0);
        EXPECT_EQ(id_at(prop_id, idp1(n, 1)), e.pid);
        EXPECT_EQ(idp1(n, 2), e.fid);
        EXPECT_EQ(list_ids(dv_id, "IDP1DV", idp1(n, 3), idp1(n, 4)), e.dvs);
        for (int k = idp1(n, 3); k <= idp1(n, 4) && k <= rdp1ci.rows; ++k) EXPECT_DOUBLE_EQ(rdp1ci(k, 1), 1.0);
    }
    // DVPROP2 110: PBAR 20 area = equation 200 of DESVAR 102 and the table
    // constant CA.
    const Table idp2 = table("IDP2", 7);
    ASSERT_EQ(idp2.rows, 1);
    const int n2 = relation_row("IDDP2", 110);
    ASSERT_EQ(n2, 1);
    EXPECT_EQ(id_at(prop_id, idp2(1, 1)), 20);
    EXPECT_EQ(idp2(1, 2), 4);
    EXPECT_EQ(id_at(eqn_id, idp2(1, 3)), 200);
    EXPECT_EQ(list_ids(dv_id, "IDP2DV", idp2(1, 4), idp2(1, 5)), std::vector<int>{102});
    ASSERT_EQ(idp2(1, 6), idp2(1, 7));
    const int constant = table("IDP2TB", 1)(idp2(1, 6), 1);
    ASSERT_GE(constant, 1);
    ASSERT_LE(constant, table("ICTABL", 8).rows);
    EXPECT_EQ(label(table("ICTABL", 8), constant), "CA");
    EXPECT_DOUBLE_EQ(real_table("RTABL", 1)(constant, 1), 1.0);
    // DVPROP3 120: a TUBE on PBAR 21 of DESVAR 103 and 109; 121: the
    // library section 15 (a DLIB of kind PBAR) on PBAR 22 of DESVAR 104 and
    // the constant 0.5.
    const Table idp3 = table("IDP3", 5);
    const Table idp3dv = table("IDP3DV", 1);
    const RealTable rdp3dv = real_table("RDP3DV", 1);
    ASSERT_EQ(idp3.rows, 2);
    const int tube = relation_row("IDDP3", 120);
    const int library = relation_row("IDDP3", 121);
    ASSERT_GT(tube, 0);
    ASSERT_GT(library, 0);
    EXPECT_EQ(idp3(tube, 1), 4);
    EXPECT_EQ(id_at(prop_id, idp3(tube, 2)), 21);
    EXPECT_EQ(list_ids(dv_id, "IDP3DV", idp3(tube, 3), idp3(tube, 4)), (std::vector<int>{103, 109}));
    EXPECT_EQ(idp3(library, 1), 15);
    EXPECT_EQ(id_at(prop_id, idp3(library, 2)), 22);
    ASSERT_EQ(idp3(library, 4) - idp3(library, 3), 1);
    EXPECT_EQ(id_at(dv_id, idp3dv(idp3(library, 3), 1)), 104);
    EXPECT_EQ(idp3dv(idp3(library, 4), 1), 0);
    EXPECT_DOUBLE_EQ(rdp3dv(idp3(library, 4), 1), 0.5);
    // The library row that chose the property kind: DLIB 15 is a PBAR (2).
    const Table libtab = table("LIBTAB", kvc11a(11));
    ASSERT_GE(libtab.rows, 15);
    EXPECT_EQ(libtab(15, 1), 2);
}

TEST_F(DesignTablesAfterThePhase, ShapeEntriesReferenceGridsAndDesignVariables) {
    // DVGRID: DESVAR 107 moves grid 15 along z in the basic system.
    const Table idvgrd = table("IDVGRD", 4);
    ASSERT_EQ(idvgrd.rows, 1);
    EXPECT_EQ(id_at(dv_id, idvgrd(1, 1)), 107);
    EXPECT_EQ(id_at(grid_id, idvgrd(1, 2)), 15);
    EXPECT_EQ(idvgrd(1, 3), 0);
    EXPECT_EQ(idvgrd(1, 4), 0);
    // DVGRIDC: DESVAR 108 moves grid 18 along the line from 17 to 19, with
    // the edge 17-19.
    const Table idvgrc = table("IDVGRC", 12);
    ASSERT_EQ(idvgrc.rows, 1);
    EXPECT_EQ(id_at(dv_id, idvgrc(1, 1)), 108);
    for (auto [column, grid] : {std::pair{2, 18}, {4, 17}, {5, 19}, {6, 17}, {7, 19}})
        EXPECT_EQ(id_at(grid_id, idvgrc(1, column)), grid) << "IDVGRC column " << column;
    EXPECT_EQ(idvgrc(1, 8), 1);
    // DOMAIN 1: a QUAD4 over the corner grids 11, 13, 19, 17; its grid list
    // named all nine grids, the corner grids are dropped and the list
    // packed to the front; its design variable is 112.
    const Table idomn = table("IDOMN", 31);
    ASSERT_EQ(idomn.rows, 1);
    EXPECT_EQ(idomn(1, 4), 3);
    EXPECT_EQ(idomn(1, 9), 4);
    const std::vector<int> corners = {id_at(grid_id, idomn(1, 10)), id_at(grid_id, idomn(1, 11)),
                                      id_at(grid_id, idomn(1, 12)), id_at(grid_id, idomn(1, 13))};
    EXPECT_EQ(corners, (std::vector<int>{11, 13, 19, 17}));
    EXPECT_EQ(idomn(1, 5), 1);
    EXPECT_EQ(idomn(1, 6), 5);
    EXPECT_EQ(table("IDOML", 1).rows, 5);
    EXPECT_EQ(list_ids(grid_id, "IDOML", idomn(1, 5), idomn(1, 6)), (std::vector<int>{12, 14, 15, 16, 18}));
    EXPECT_EQ(list_ids(dv_id, "IDOMDV", idomn(1, 30), idomn(1, 31)), std::vector<int>{112});
}

TEST_F(DesignTablesAfterThePhase, TopographyRegionReferencesItsPropertyAndGrids) {
    // DTGRID 1 on PSHELL 12, its designable grid 19, its excluded grid 16.
    const Table itpgrp = table("ITPGRP", 25);
    ASSERT_EQ(itpgrp.rows, 1);
    EXPECT_EQ(itpgrp(1, 2), 1);
    EXPECT_EQ(itpgrp(1, 3), 3);
    EXPECT_EQ(id_at(prop_id, itpgrp(1, 4)), 12);
    EXPECT_EQ(itpgrp(1, 5), 1);   // PERTM blank, SHAPE without DIMEN2/3: BASIC
    EXPECT_EQ(itpgrp(1, 8), 1);   // CONE
    EXPECT_EQ(itpgrp(1, 19), 12);  // MZX
    EXPECT_EQ(itpgrp(1, 23), 2);  // UPPER
    EXPECT_EQ(itpgrp(1, 14), 1);
    EXPECT_EQ(itpgrp(1, 15), 1);
    EXPECT_EQ(itpgrp(1, 16), 1);
    EXPECT_EQ(itpgrp(1, 17), 1);
}

TEST_F(DesignTablesAfterThePhase, SplitAndSelectionReferencePropertiesAndDesignVariables) {
    // DSPLIT 1 of PSHELL 10: DVAR 114, COARSE NGROUP 2, linked PSHELL 12.
    const Table idsplt = table("IDSPLT", 20);
    ASSERT_EQ(idsplt.rows, 1);
    EXPECT_EQ(id_at(prop_id, idsplt(1, 1)), 10);
    EXPECT_EQ(idsplt(1, 2), 3);
    EXPECT_EQ(idsplt(1, 4), 1);
    EXPECT_EQ(list_ids(dv_id, "IDSPDV", idsplt(1, 3), idsplt(1, 3) + idsplt(1, 4) - 1), std::vector<int>{114});
    EXPECT_EQ(idsplt(1, 6), -1);  // no NDVAR line
    EXPECT_EQ(idsplt(1, 7), 2);
    EXPECT_EQ(idsplt(1, 10), 2);
    EXPECT_EQ(idsplt(1, 18), 1);
    EXPECT_EQ(list_ids(prop_id, "IDSPLK", idsplt(1, 17), idsplt(1, 17) + idsplt(1, 18) - 1),
              std::vector<int>{12});
    // DSELECT 1: DESVAR 113.
    const Table idslct = table("IDSLCT", 4);
    ASSERT_EQ(idslct.rows, 1);
    EXPECT_EQ(list_ids(dv_id, "IDSLCV", idslct(1, 3), idslct(1, 4)), std::vector<int>{113});
}

TEST_F(DesignTablesAfterThePhase, FirstKindResponsesHoldTheirAttributes) {
    // One row per DRESP1 and DRESPG in deck order.
    const std::vector<int> order = {51, 52, 53, 54, 55, 56, 57, 58, 61};
    for (int r = 1; r <= nresp1; ++r) EXPECT_EQ(id_at(resp1_id, r), order[static_cast<std::size_t>(r - 1)]) << r;
    const Table iresp1 = table("IRESP1", 7);
    const Table irsp1a = table("IRSP1A", 1);
    ASSERT_EQ(iresp1.rows, 9);
    const auto attributes = [&](int r) {
        std::vector<int> v;
        if (iresp1(r, 5) <= 0) return v;
        for (int k = iresp1(r, 5); k <= iresp1(r, 6) && k <= irsp1a.rows; ++k) v.push_back(irsp1a(k, 1));
        return v;
    };
    // Word 1 the type, word 2 the class, word 4 ATTA or the mode.
    const std::vector<std::array<int, 3>> head = {{1, 0, 0}, {5, 1, 7}, {3, 0, 3}, {7, 1, 1}, {2, 1, 0},
                                                  {3, 0, 3}, {4, 0, 1}, {3, 0, 3}, {22, 0, 1}};
    for (int r = 1; r <= 9; ++r) {
        const auto& h = head[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(iresp1(r, 1), h[0]) << "row " << r;
        EXPECT_EQ(iresp1(r, 2), h[1]) << "row " << r;
        EXPECT_EQ(iresp1(r, 4), h[2]) << "row " << r;
    }
    // MASS and FREQ have no attributes.
    EXPECT_TRUE(attributes(1).empty());
    EXPECT_TRUE(attributes(4).empty());
    // Properties, elements and DRESPG grids are positions now.
    ASSERT_EQ(attributes(2).size(), 1u);
    EXPECT_EQ(id_at(prop_id, attributes(2)[0]), 20);
    ASSERT_EQ(attributes(5).size(), 1u);
    EXPECT_EQ(id_at(prop_id, attributes(5)[0]), 10);
    ASSERT_EQ(attributes(7).size(), 1u);
    EXPECT_EQ(id_at(elem_id, attributes(7)[0]), 26);
    ASSERT_EQ(attributes(9).size(), 2u);
    EXPECT_EQ(id_at(grid_id, attributes(9)[0]), 15);
    EXPECT_EQ(id_at(grid_id, attributes(9)[1]), 18);
    // Displacements keep their grid identifiers (with THRU as -1) for the
    // design phase; the GSET response took the members of SET 50.
    EXPECT_EQ(attributes(3), std::vector<int>{19});
    EXPECT_EQ(attributes(6), (std::vector<int>{13, 16, 19}));
    EXPECT_EQ(attributes(8), (std::vector<int>{11, -1, 13}));
}

TEST_F(DesignTablesAfterThePhase, SecondKindResponsesReferenceTheirArguments) {
    const Table iresp2 = table("IRESP2", 11);
    ASSERT_EQ(iresp2.rows, 2);
    EXPECT_EQ(id_at(resp2_id, 1), 71);
    EXPECT_EQ(id_at(resp2_id, 2), 72);
    // DRESP2 71: equation 201 of DESVAR 101, the constant CB, the
    // displacement of grid 19 component 3, and DRESP1 53 and 52.
    EXPECT_EQ(id_at(eqn_id, iresp2(1, 1)), 201);
    EXPECT_EQ(list_ids(dv_id, "IRSP2D", iresp2(1, 3), iresp2(1, 4)), std::vector<int>{101});
    ASSERT_EQ(iresp2(1, 5), iresp2(1, 6));
    const int constant = table("IRSP2T", 1)(iresp2(1, 5), 1);
    ASSERT_GE(constant, 1);
    EXPECT_EQ(label(table("ICTABL", 8), constant), "CB");
    const Table irsp2r = table("IRSP2R", 2);
    const Table irsp2n = table("IRSP2N", 2);
    ASSERT_EQ(iresp2(1, 8) - iresp2(1, 7), 1);
    EXPECT_EQ(id_at(resp1_id, irsp2r(iresp2(1, 7), 1)), 53);
    EXPECT_EQ(id_at(resp1_id, irsp2r(iresp2(1, 8), 1)), 52);
    EXPECT_EQ(irsp2r(iresp2(1, 7), 2), 0);
    ASSERT_EQ(iresp2(1, 9), iresp2(1, 10));
    EXPECT_EQ(id_at(grid_id, irsp2n(iresp2(1, 9), 1)), 19);
    EXPECT_EQ(irsp2n(iresp2(1, 9), 2), 3);
    // DRESP3 72: the built-in AVG2 over DRESP1 52 in loadcase 10 and in the
    // combination 30.
    EXPECT_EQ(iresp2(2, 1), 0);
    EXPECT_EQ(iresp2(2, 11), 6);
    ASSERT_EQ(iresp2(2, 8) - iresp2(2, 7), 1);
    for (auto [k, lc] : {std::pair{0, kStatic10}, {1, kCombination30}}) {
        EXPECT_EQ(id_at(resp1_id, irsp2r(iresp2(2, 7) + k, 1)), 52);
        EXPECT_EQ(irsp2r(iresp2(2, 7) + k, 2), lc);
    }
}

TEST_F(DesignTablesAfterThePhase, ConstraintsAndObjectiveReferenceResponsesAndLoadcases) {
    // IDBND: one row per response, DRESP1 and DRESPG rows first.
    const Table idbnd = table("IDBND", 2);
    ASSERT_EQ(idbnd.rows, nresp1 + nresp2);
    const std::map<int, std::pair<int, int>> bounds = {
        {52, {1, 3}}, {53, {4, 4}}, {54, {5, 5}}, {55, {6, 6}}, {71, {7, 7}}, {61, {8, 8}}};
    for (int r = 1; r <= idbnd.rows; ++r) {
        const int id = r <= nresp1 ? id_at(resp1_id, r) : id_at(resp2_id, r - nresp1);
        const auto it = bounds.find(id);
        const std::pair<int, int> want = it == bounds.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(std::pair(idbnd(r, 1), idbnd(r, 2)), want) << "response " << id;
    }
    // The bound rows' loadcases as loadcase numbers (0: all loadcases) and
    // their bounds (blank: -1.0E30 and 1.0E30).
    const Table ibound = table("IBOUND", 1);
    const RealTable rbound = real_table("RBOUND", 2);
    ASSERT_EQ(ibound.rows, 8);
    const std::vector<int> loadcases = {kStatic10, kCombination30, kCombination40, kStatic10, kModes20, 0,
                                        kStatic10, 0};
    const std::vector<std::pair<double, double>> limits = {{-200.0, 200.0}, {-250.0, 250.0}, {-300.0, 300.0},
                                                           {-1.0, 1.0},     {5.0, 1.0e30},   {-1.0e30, 100.0},
                                                           {-1.0e30, 10.0}, {0.5, 2.0}};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(ibound(k, 1), loadcases[static_cast<std::size_t>(k - 1)]) << "bound row " << k;
        EXPECT_DOUBLE_EQ(rbound(k, 1), limits[static_cast<std::size_t>(k - 1)].first) << "bound row " << k;
        EXPECT_DOUBLE_EQ(rbound(k, 2), limits[static_cast<std::size_t>(k - 1)].second) << "bound row " << k;
    }
    // The objective: minimise the mass response 51 in the first loadcase.
    const Table iobj = table("IOBJ", 5);
    ASSERT_EQ(iobj.rows, 1);
    EXPECT_EQ(id_at(resp1_id, iobj(1, 1)), 51);
    EXPECT_EQ(iobj(1, 2), 51);
    EXPECT_EQ(iobj(1, 3), kStatic10);
    EXPECT_EQ(iobj(1, 4), 10);
    EXPECT_EQ(iobj(1, 5), 0);
    EXPECT_EQ(label(table("ICOBJ", 8), 1), "WEIGHT");
    // The user response keeps its bounds.
    const RealTable respub = real_table("RESPUB", 2);
    ASSERT_EQ(respub.rows, 1);
    EXPECT_DOUBLE_EQ(respub(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(respub(1, 2), 10.0);
}

// The values the readers stored beside the references, with the defaults
// the entries leave to the DOPT parameters (DELP 0.3 and DPMIN 0.05 given,
// DELX 0.5 and DXMIN 0.1 initial) and to the property kinds.
TEST_F(DesignTablesAfterThePhase, ReadValuesReachTheTables) {
    // DVPROP1 limits (PMIN, C0, DELP, DPMIN): PMIN 1.0E-10 for a PSHELL
    // thickness (field 4); the DVPROP4 ply gives 1.0E-4 for its thickness
    // and leaves -1.0E35 to its angle.
    const RealTable rdp1 = real_table("RDP1", 4);
    ASSERT_EQ(rdp1.rows, 4);
    const std::vector<std::array<double, 4>> rdp1_rows = {
        {1.0e-10, 0.0, 0.3, 0.05}, {1.0e-10, 0.0, 0.3, 0.05}, {1.0e-4, 0.0, 0.3, 0.05}, {-1.0e35, 0.0, 0.3, 0.05}};
    for (int n = 1; n <= 4; ++n)
        for (int w = 1; w <= 4; ++w)
            EXPECT_DOUBLE_EQ(rdp1(n, w), rdp1_rows[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(w - 1)])
                << "RDP1 row " << n << " word " << w;
    // DVPROP2 (PMIN, DELP, DPMIN) of a PBAR area; DVPROP3 PMIN, DELP and
    // DPMIN six times.
    const RealTable rdp2 = real_table("RDP2", 3);
    EXPECT_DOUBLE_EQ(rdp2(1, 1), 1.0e-10);
    EXPECT_DOUBLE_EQ(rdp2(1, 2), 0.3);
    EXPECT_DOUBLE_EQ(rdp2(1, 3), 0.05);
    const RealTable rdp3 = real_table("RDP3", 8);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_DOUBLE_EQ(rdp3(n, 1), 1.0e-10);
        EXPECT_DOUBLE_EQ(rdp3(n, 2), 0.3);
        for (int w = 3; w <= 8; ++w) EXPECT_DOUBLE_EQ(rdp3(n, w), 0.05) << "RDP3 row " << n << " word " << w;
        EXPECT_EQ(table("IDP3", 5)(n, 5), 0);
    }
    // DLIB 15: LIBTAB (kind, fields 4 to 7), ISPTAB the continuation.
    const Table libtab = table("LIBTAB", kvc11a(11));
    const Table isptab = table("ISPTAB", kvc11a(14));
    ASSERT_GE(libtab.rows, 15);
    ASSERT_GE(isptab.rows, 15);
    for (int w = 1; w <= 5; ++w) EXPECT_EQ(libtab(15, w), (std::array<int, 5>{2, 2, 1, 2, 4})[w - 1]) << w;
    for (int w = 1; w <= 6; ++w) EXPECT_EQ(isptab(15, w), (std::array<int, 6>{1, 2, 0, 0, 0, 0})[w - 1]) << w;
    // Shape vectors: DVGRID (COEFF, N1, N2, N3), DVGRIDC from two grids.
    const RealTable rdvgrd = real_table("RDVGRD", 4);
    const RealTable rdvgrc = real_table("RDVGRC", 4);
    for (int w = 1; w <= 4; ++w) {
        EXPECT_DOUBLE_EQ(rdvgrd(1, w), (std::array<double, 4>{1.0, 0.0, 0.0, 1.0})[w - 1]) << w;
        EXPECT_DOUBLE_EQ(rdvgrc(1, w), (std::array<double, 4>{1.0, 0.0, 0.0, 0.0})[w - 1]) << w;
    }
    // DTGRID: ROUND 1.0, SHAPE DIMEN1 0.5, DVAR INIT 0.001 with the initial
    // bounds and move limits, PERT along z, SYM tolerance and BEADFR values.
    const RealTable rtpgrp = real_table("RTPGRP", 18);
    const std::array<double, 16> tpg = {1.0, 0.5, 0.0,   0.0, 0.001, -1.0,  1.0, 1.0e-4,
                                        0.2, 1.0, 0.0, 0.0, 1.0, 0.001, 0.5, 0.005};
    for (int w = 1; w <= 16; ++w) EXPECT_DOUBLE_EQ(rtpgrp(1, w), tpg[static_cast<std::size_t>(w - 1)]) << w;
    EXPECT_EQ(label(table("ITPGRL", 8), 1), "BEAD");
    // DSPLIT values not given, DSELECT defaults (EXACT, AVG, 0.005).
    const RealTable rdsplt = real_table("RDSPLT", 3);
    for (int w = 1; w <= 3; ++w) EXPECT_DOUBLE_EQ(rdsplt(1, w), -9.999999848243207e30) << w;
    EXPECT_EQ(table("IDSPLT", 20)(1, 19), 1);
    const Table idslct = table("IDSLCT", 4);
    EXPECT_EQ(idslct(1, 1), 1);
    EXPECT_EQ(idslct(1, 2), 1);
    const RealTable rdslct = real_table("RDSLCT", 2);
    EXPECT_DOUBLE_EQ(rdslct(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(rdslct(1, 2), 0.005);
    // Equation and function-index texts: upper case, no blanks, then blanks.
    const auto text = [](std::string_view name, int row) {
        const Table t = table(name, kvc11a(10));
        std::string s;
        for (int k = 1; k <= t.width && t(row, k) != 32; ++k) s += static_cast<char>(t(row, k));
        return s;
    };
    const int eq200 = position_of(eqn_id, 200);
    const int eq201 = position_of(eqn_id, 201);
    ASSERT_GT(eq200, 0);
    ASSERT_GT(eq201, 0);
    EXPECT_EQ(text("IEQATN", eq200), "A(X,C)=X*C");
    EXPECT_EQ(text("IEQATN", eq201), "F(X,C,U,R,S)=X*C+U+R+S");
    EXPECT_EQ(text("IFINDX", 1), "FI(S1,S2)=S1+S2");
    EXPECT_EQ(table("JFINDX", 1)(1, 1), 1);
    // The table constants and the built-in CYCLE in the last row.
    const Table ictabl = table("ICTABL", 8);
    ASSERT_EQ(ictabl.rows, 3);
    EXPECT_EQ(label(ictabl, 1), "CA");
    EXPECT_EQ(label(ictabl, 2), "CB");
    EXPECT_EQ(label(ictabl, 3), "CYCLE");
    EXPECT_DOUBLE_EQ(real_table("RTABL", 1)(2, 1), 2.0);
    // Labels of variables and responses.
    EXPECT_EQ(label(table("ICDV", 8), position_of(dv_id, 101)), "T10");
    EXPECT_EQ(label(table("ICRSP1", 8), 1), "WEIGHT");
    EXPECT_EQ(label(table("ICRSP2", 8), 1), "SYN");
    EXPECT_EQ(label(table("ICRSPU", 8), 1), "USER");
    // Screening: STRESS retains 10 at -0.3; the others keep their initial
    // values (20 at -0.5 for DISP, 20 at -100.0 for DRESPG, 10 at -1.0 for
    // MASS).
    const Table iscrn = table("ISCRN", 1);
    const RealTable rscrn = real_table("RSCRN", 1);
    for (auto [category, nstr, trs] : {std::tuple{1, 20, -0.5}, {2, 10, -0.3}, {7, 20, -100.0}, {8, 10, -1.0}}) {
        EXPECT_EQ(iscrn(category, 1), nstr) << category;
        EXPECT_DOUBLE_EQ(rscrn(category, 1), trs) << category;
    }
    // DOPT: DESMAX 20, DELP, DPMIN and CONV1 given; OPTM made 1 by the
    // topography region and the split, hence METHOD 3; DAPPROX word 1.
    const Table ioprm = table("IOPRM", 1);
    const RealTable roprm = real_table("ROPRM", 1);
    EXPECT_EQ(ioprm(1, 1), 20);
    EXPECT_EQ(ioprm(12, 1), 1);
    EXPECT_EQ(ioprm(16, 1), 3);
    EXPECT_DOUBLE_EQ(roprm(1, 1), 0.3);
    EXPECT_DOUBLE_EQ(roprm(2, 1), 0.05);
    EXPECT_DOUBLE_EQ(roprm(3, 1), 0.005);
    const Table kroprm = table("KROPRM", 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(kroprm(k, 1), 1) << k;
    EXPECT_EQ(kroprm(4, 1), 0);
    const Table iapprx = table("IAPPRX", 1);
    ASSERT_GE(iapprx.rows, 1);
    EXPECT_EQ(iapprx(1, 1), 1);
}

// Every reference column the cross-reference rewrites: a row of its
// directory (0 only where nothing is referenced), and as many resolved
// references as the deck gives.
TEST_F(DesignTablesAfterThePhase, EveryDesignReferenceIsARowInRange) {
    struct Column {
        std::string_view name;
        int width;
        std::vector<int> cols;
        int limit;
        int references;  // positive values expected
    };
    const int nbound = table("IBOUND", 1).rows;
    const std::vector<Column> columns = {
        {"IDP1DV", 1, {1}, ndv, 5},
        {"IDP2DV", 1, {1}, ndv, 1},
        {"IDP3DV", 1, {1}, ndv, 3},
        {"IDCI", 1, {1}, ndv, 4},
        {"ILINK", 3, {1}, ndv, 1},
        {"IDVGRD", 4, {1}, ndv, 1},
        {"IDVGRC", 12, {1}, ndv, 1},
        {"IDOMDV", 1, {1}, ndv, 1},
        {"IDSPDV", 1, {1}, ndv, 1},
        {"IDSLCV", 1, {1}, ndv, 1},
        {"IRSP2D", 1, {1}, ndv, 1},
        {"IDP1", 4, {1}, nprops, 4},
        {"IDP2", 7, {1}, nprops, 1},
        {"IDP3", 5, {2}, nprops, 2},
        {"IDSPLT", 20, {1}, nprops, 1},
        {"IDSPLK", 1, {1}, nprops, 1},
        {"ITPGRP", 25, {4}, nprops, 1},
        {"IDVGRD", 4, {2}, ngrids, 1},
        {"IDVGRC", 12, {2, 4, 5, 6, 7}, ngrids, 5},
        {"IDOMN", 31, {10, 11, 12, 13, 14, 15, 16, 17, 28, 29}, ngrids, 4},
        {"IDOML", 1, {1}, ngrids, 5},
        {"IRSP2N", 2, {1}, ngrids, 1},
        {"IDP2", 7, {3}, neqns, 1},
        {"IRESP2", 11, {1}, neqns, 1},
        {"IRSP2R", 2, {1}, nresp1, 4},
        {"IOBJ", 5, {1}, nresp1 + nresp2, 1},
        {"IDBND", 2, {1, 2}, nbound, 12},
        {"IBOUND", 1, {1}, 4, 6},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(std::string(c.name));
        const Table t = table(c.name, c.width);
        ASSERT_GT(t.rows, 0);
        EXPECT_EQ(expect_in_range(t, c.cols, c.limit, c.name), c.references);
    }
}

// The DTGRID grid lists keep the grids the DGRID and NDGRID lines gave, as
// positions of the grids.
TEST_F(DesignTablesAfterThePhase, TopographyGridListsAreHandedOn) {
    // The fill check after reading compares each list with the length the
    // reader used: both lists must survive it, as ITPGRP points into them.
    ASSERT_TRUE(alive(dm_info("ITPGRD").state));
    ASSERT_TRUE(alive(dm_info("ITPGRN").state));
    const Table itpgrp = table("ITPGRP", 25);
    ASSERT_EQ(itpgrp.rows, 1);
    EXPECT_EQ(list_ids(grid_id, "ITPGRD", itpgrp(1, 14), itpgrp(1, 15)), std::vector<int>{19});
    EXPECT_EQ(list_ids(grid_id, "ITPGRN", itpgrp(1, 16), itpgrp(1, 17)), std::vector<int>{16});
    for (std::string_view list : {"ITPGRD", "ITPGRN"}) {
        SCOPED_TRACE(std::string(list));
        const Table t = table(list, 1);
        ASSERT_EQ(t.rows, 1);
        EXPECT_EQ(expect_in_range(t, {1}, ngrids, list), 1);
    }
}

}  // namespace
}  // namespace kelvora
