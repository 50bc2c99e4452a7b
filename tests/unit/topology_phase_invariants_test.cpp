// Whole-phase invariants of the input phase on a topology design deck that
// holds every topology entry: no message, every named array handed over or
// given back exactly once, no guard word damaged, the topology tables as
// the reader stores them, their references turned into positions by the
// topology cross-reference (properties and symmetry entries of TPROP, the
// grids and properties of the TRESP1 lists, the responses and loadcases of
// the objective and of the bounds), and the optimizer defaults of a
// topology run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/input_arrays.hpp"
#include "input/input_driver.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/fatal.hpp"
#include "input_phase_support.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using input_phase_support::alive;
using input_phase_support::deck_text;
using input_phase_support::InputPhaseDeckTest;
using input_phase_support::real_table;
using input_phase_support::RealTable;
using input_phase_support::table;
using input_phase_support::Table;

// The deck of the deck tests.
std::string topology_deck() { return deck_text("topology_every_entry.dat"); }

// The deck with one piece of text replaced (the piece must be there).
std::string deck_with(std::string deck, std::string_view from, std::string_view to) {
    const std::size_t at = deck.find(from);
    EXPECT_NE(at, std::string::npos) << "deck lacks: " << from;
    if (at != std::string::npos) deck.replace(at, from.size(), to);
    return deck;
}

// The row of a table whose column `key` holds v; 0 when none does.
int row_with(const Table& t, int key, std::int32_t v) {
    for (int r = 1; r <= t.rows; ++r)
        if (t(r, key) == v) return r;
    return 0;
}

// The 8 character codes of a label row as text.
std::string label(const Table& t, int r) {
    std::string s;
    for (int c = 1; c <= 8; ++c) s.push_back(static_cast<char>(t(r, c)));
    return s;
}

constexpr int kTypeWord = 22;  // analysis type of an ISUB record

class TopologyPhaseInvariantsTest : public InputPhaseDeckTest {
protected:
    // The run initialisation on the deck (with an executive line put in
    // front), then the input phase.
    void run(const std::string& executive = "") { run_deck(executive + topology_deck()); }
    // The internal loadcase number of a loadcase id: its place among the
    // loadcases of its analysis type (ILODPT word 2 of its IDSUB row) after
    // the loadcases of the types before its own; the static loadcases
    // count with the subcase combinations.
    int internal_loadcase(int id) const {
        const Table idsub = table("IDSUB", 2);
        const Table isub = table("ISUB", kvc11a(16));
        const Table ilodpt = table("ILODPT", 2);
        const int x = row_with(idsub, 2, id);
        EXPECT_GT(x, 0) << "loadcase " << id;
        if (x == 0) return -1;
        std::array<int, 7> per_type{};
        for (int r = 1; r <= idsub.rows; ++r) {
            const int t = isub(r, kTypeWord);
            if (t >= 1 && t <= 6) ++per_type[static_cast<std::size_t>(t)];
        }
        per_type[1] += table("IDSUBC", 2).rows;
        const int type = isub(x, kTypeWord);
        int offset = 0;
        for (int t = 1; t < type; ++t) offset += per_type[static_cast<std::size_t>(t)];
        return ilodpt(x, 2) + offset;
    }

    // The id (word 2) of the row of an id table whose word 1 is `position`;
    // -1 when no row has it.
    static int id_at(std::string_view name, int width, int position, int id_word = 2) {
        const Table t = table(name, width);
        const int r = row_with(t, 1, position);
        return r == 0 ? -1 : t(r, id_word);
    }
};

// ---------------------------------------------------------------------------
// The phase as a whole

TEST_F(TopologyPhaseInvariantsTest, EveryTopologyEntryPassesTheInputPhaseWithoutAMessage) {
    run();
    expect_no_message({"FOR PROGRAM DEBUGGING", "UNDEFINED", "CHECKED FOR RTYPE"});
    EXPECT_EQ(a_.itopo, 1);
    // Static, normal modes, modal frequency response, static, buckling.
    const Table idsub = table("IDSUB", 2);
    const Table isub = table("ISUB", kvc11a(16));
    const std::map<int, int> types = {{10, 1}, {20, 2}, {30, 5}, {40, 1}, {50, 6}};
    for (const auto& [id, type] : types) {
        const int x = row_with(idsub, 2, id);
        ASSERT_GT(x, 0) << id;
        EXPECT_EQ(isub(x, kTypeWord), type) << "loadcase " << id;
    }
    // A topology run hands the design counts back as 0 (the deck has no
    // sizing design, but the tabled-constant count holds its extra slot
    // during the phase).
    for (int w = 1; w <= 50; ++w) EXPECT_EQ(kvc12d(w), 0) << "kvc12d word " << w;
}

// Every named array of the table is released or deleted as the table says,
// once: a second release or a delete of a missing array would have stopped
// the phase, and nothing is left reserved. The topology tables are handed
// over to the topology phases.
TEST_F(TopologyPhaseInvariantsTest, EveryArrayIsReleasedOrDeletedExactlyOnce) {
    run();
    ASSERT_EQ(a_.ierr, 0);
    EXPECT_EQ(arrays_out_of_step(), std::vector<std::string>{});
    for (std::string_view gone : {"ICARD$", "IWK"}) EXPECT_FALSE(alive(dm_info(gone).state)) << gone;
    for (std::string_view kept :
         {"IDDMT", "IDMT", "RDMT", "IDTRS1", "ICTRS1", "ITRES1", "ITRS1A", "ITOBJ", "ITCOBJ", "ITCONS",
          "ITBND", "ITBOUN", "RTBOUN", "IDTSYM", "IDTS1", "IDTS2", "IDTS3", "ITSYM1", "ITSYM2", "ITSYM3",
          "RTSYM1", "RTSYM2", "RTSYM3", "IOPRM", "ROPRM", "IDPROP", "IDGRID", "ISUB", "IDSUB"})
        EXPECT_EQ(dm_info(kept).state, DmState::Released) << kept;
}

// Nothing was written past an array's length: the guard words of every
// array and of the end of the area are intact after the phase, and the
// checks after every reader and step (DIAG 6 and up) found nothing.
TEST_F(TopologyPhaseInvariantsTest, NoGuardWordIsDamaged) {
    run("DIAG = 126\n");
    expect_guard_words_intact();
}

// ---------------------------------------------------------------------------
// The topology tables after the phase

class TopologyTablesAfterThePhase : public TopologyPhaseInvariantsTest {
protected:
    void SetUp() override {
        TopologyPhaseInvariantsTest::SetUp();
        run();
        ASSERT_EQ(a_.ierr, 0);
    }
};

// The arrays sized by the prescan's topology counts hold exactly what the
// readers stored: one row per entry, one ITRS1A word per list item, one
// bound row per loadcase group.
TEST_F(TopologyTablesAfterThePhase, TablesHoldOneRowPerEntry) {
    const std::vector<std::pair<std::string_view, std::int64_t>> lengths = {
        {"IDDMT", 3 * 2},   {"IDMT", 3 * 15},  {"RDMT", 3 * 18},   {"IDTRS1", 21 * 2}, {"ICTRS1", 21 * 8},
        {"ITRES1", 21 * 7}, {"ITRS1A", 27},    {"ITCONS", 4 * 2},  {"ITBND", 21 * 2},  {"ITBOUN", 6},
        {"RTBOUN", 6 * 2},  {"ITOBJ", 5},      {"ITCOBJ", 8},      {"IDTSYM", 3 * 4},  {"IDTS1", 3},
        {"IDTS2", 3},       {"IDTS3", 3},      {"ITSYM1", 9},      {"ITSYM2", 7},      {"ITSYM3", 7},
        {"RTSYM1", 7},      {"RTSYM2", 16},    {"RTSYM3", 7}};
    for (const auto& [name, length] : lengths) EXPECT_EQ(dm_length(name), length) << name;
    // The topology counts handed back: symmetry entries (all, by kind),
    // TPROP, the element count twice, list items, TRESP1, TINDEX terms,
    // TCONS, ITBND rows (one per TRESP1), bound rows.
    const std::map<int, int> topology_counts = {{1, 3}, {2, 1},  {3, 1},  {4, 1},  {5, 3},  {6, 4}, {7, 4},
                                                {8, 27}, {9, 21}, {10, 0}, {11, 4}, {12, 21}, {13, 6}};
    for (const auto& [w, n] : topology_counts) EXPECT_EQ(kvc12t(w), n) << "kvc12t word " << w;
    // The last list ends on the last ITRS1A word; the last bound row is the
    // last ITBOUN word.
    EXPECT_EQ(table("ITRES1", 7)(21, 6), 27);
    int last_bound = 0;
    const Table itbnd = table("ITBND", 2);
    for (int r = 1; r <= itbnd.rows; ++r) last_bound = std::max(last_bound, itbnd(r, 2));
    EXPECT_EQ(last_bound, 6);
}

// TPROP: IDDMT numbers the entries; IDMT word 2 is the row of IDPROP of the
// property named, word 6 the row of IDTSYM of the symmetry entry named
// (field 9, or the DOPT parameter TSYMID 13 when blank); the rule and the
// check size as read.
TEST_F(TopologyTablesAfterThePhase, DesignablePropertiesReferencePropertyAndSymmetryRows) {
    const Table iddmt = table("IDDMT", 2);
    const Table idmt = table("IDMT", 15);
    const Table idprop = table("IDPROP", 4);
    const Table idtsym = table("IDTSYM", 4);
    ASSERT_EQ(idprop.rows, 3);
    ASSERT_EQ(idtsym.rows, 3);
    struct Tprop {
        int id, pid, rule, tsym, chksize;
    };
    const std::array<Tprop, 3> tprops = {{{101, 5, 0, 11, 2}, {102, 6, 1, 12, 1}, {103, 7, 0, 13, 1}}};
    for (int n = 1; n <= 3; ++n) {
        const Tprop& t = tprops[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE("TPROP " + std::to_string(t.id));
        EXPECT_EQ(iddmt(n, 1), n);
        EXPECT_EQ(iddmt(n, 2), t.id);
        EXPECT_EQ(idmt(n, 1), t.rule);
        EXPECT_EQ(idmt(n, 7), t.chksize);
        // A position of IDPROP, not the id.
        const int p = idmt(n, 2);
        EXPECT_GE(p, 1);
        EXPECT_LE(p, idprop.rows);
        EXPECT_EQ(id_at("IDPROP", 4, p), t.pid);
        const int s = idmt(n, 6);
        EXPECT_GE(s, 1);
        EXPECT_LE(s, idtsym.rows);
        EXPECT_EQ(id_at("IDTSYM", 4, s, 4), t.tsym);
        for (int w : {3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(idmt(n, w), 0) << "word " << w;
    }
    // The properties by position: the three TPROPs name three different rows.
    EXPECT_NE(idmt(1, 2), idmt(2, 2));
    EXPECT_NE(idmt(1, 2), idmt(3, 2));
    EXPECT_NE(idmt(2, 2), idmt(3, 2));
}

// RDMT as the reader stores it (rule values, filters) and as the topology
// defaults complete it: MMIN, DELM and DMMIN left blank (-1.0) take TMIN
// (0.0 when not given), DELT (0.3 from DOPT) and DTMIN (0.2).
TEST_F(TopologyTablesAfterThePhase, DesignablePropertyValuesTakeTheTopologyDefaults) {
    const RealTable rdmt = real_table("RDMT", 18);
    ASSERT_EQ(rdmt.rows, 3);
    //            INIT  MMIN  DELM  DMMIN RV1  RV2     RV3     FILT1 FILT2  FILT3  SMIN
    const std::array<std::array<double, 11>, 3> expected = {{
        {0.5, 0.0, 0.3, 0.2, 3.5, 1.0e-5, 0.0, 0.6, 0.3, 0.2, 0.1},
        {0.4, 0.01, 0.2, 0.05, 0.5, 1.0e-4, 1.0e-3, 0.4, 0.25, 0.125, 0.0},
        {0.6, 0.02, 0.3, 0.2, 3.0, 1.0e-6, 0.0, 0.45, 0.25, 0.125, 0.0},
    }};
    const std::array<int, 11> words = {1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
    for (int n = 1; n <= 3; ++n)
        for (std::size_t k = 0; k < words.size(); ++k)
            EXPECT_DOUBLE_EQ(rdmt(n, words[k]), expected[static_cast<std::size_t>(n - 1)][k])
                << "TPROP row " << n << " word " << words[k];
    for (int n = 1; n <= 3; ++n)
        for (int w : {8, 9, 10, 11, 16, 17, 18}) EXPECT_EQ(rdmt(n, w), 0.0) << "row " << n << " word " << w;
}

// The optimizer parameters of a topology run without DESMAX: DESMAX 15,
// OPTM 1 and then METHOD 3, the topology convergence and move-limit values;
// what DOPT gave stays.
TEST_F(TopologyTablesAfterThePhase, OptimizerParametersTakeTheTopologyDefaults) {
    const Table io = table("IOPRM", 1);
    const RealTable ro = real_table("ROPRM", 1);
    ASSERT_EQ(io.rows, 60);
    ASSERT_EQ(ro.rows, 60);
    const std::map<int, int> integer = {{1, 15}, {11, 3}, {12, 1}, {14, 100}, {16, 3},
                                        {22, 1}, {33, 13}, {34, 1}};
    for (const auto& [w, v] : integer) EXPECT_EQ(io(w, 1), v) << "IOPRM word " << w;
    const std::map<int, double> real = {{3, 0.001},  {4, 0.001},  {6, 1.0e-4}, {12, 0.001}, {18, 0.5},
                                        {19, 0.75},  {21, 0.0},   {22, 0.3},   {23, 0.2},   {28, 0.45},
                                        {45, 0.05},  {48, 1.0e-5}, {49, 1.0e-5}};
    for (const auto& [w, v] : real) EXPECT_DOUBLE_EQ(ro(w, 1), v) << "ROPRM word " << w;
}

// TRESP1: the directory, the labels, the type codes, item kinds and word 4
// of every response kind.
TEST_F(TopologyTablesAfterThePhase, ResponsesHoldTheirTypes) {
    const Table idtrs1 = table("IDTRS1", 2);
    const Table ictrs1 = table("ICTRS1", 8);
    const Table itres1 = table("ITRES1", 7);
    ASSERT_EQ(itres1.rows, 21);
    struct Response {
        std::string_view label;
        int type, kind, word4;
    };
    const std::array<Response, 21> responses = {{
        {"TOTMASS ", 1, 0, 0},  {"ShellMF ", 1, 1, 0}, {"DISPS   ", 3, 0, 3},  {"DISPALL ", 3, 0, 1},
        {"RELD    ", 3, 0, 103}, {"FREQ1   ", 7, 1, 1}, {"COMPL   ", 10, 1, 0}, {"INERT   ", 25, 1, 1},
        {"BUCKLE  ", 26, 1, 1}, {"DD      ", 11, 1, 3}, {"DV      ", 12, 1, 3}, {"DA      ", 13, 1, 3},
        {"MD      ", 18, 1, 3}, {"MV      ", 19, 1, 3}, {"MA      ", 20, 1, 3}, {"RMSD    ", 30, 1, 3},
        {"RMSV    ", 31, 1, 3}, {"RMSA    ", 32, 1, 3}, {"PSDD    ", 33, 1, 3}, {"PSDV    ", 34, 1, 3},
        {"PSDA    ", 35, 1, 3},
    }};
    for (int n = 1; n <= 21; ++n) {
        const Response& r = responses[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE("TRESP1 " + std::to_string(200 + n));
        EXPECT_EQ(idtrs1(n, 1), n);
        EXPECT_EQ(idtrs1(n, 2), 200 + n);
        EXPECT_EQ(label(ictrs1, n), r.label);
        EXPECT_EQ(itres1(n, 1), r.type);
        EXPECT_EQ(itres1(n, 2), r.kind);
        EXPECT_EQ(itres1(n, 3), 0);
        EXPECT_EQ(itres1(n, 4), r.word4);
        EXPECT_EQ(itres1(n, 7), 0);
    }
}

// The TRESP1 item lists: a MASS list by property holds IDPROP positions,
// the lists of the dynamic, RMS and PSD responses IDGRID positions; the
// DISP and RELDISP lists keep their grid ids, THRU (-1) and ALL (-2).
TEST_F(TopologyTablesAfterThePhase, ResponseListsHoldPropertyAndGridPositions) {
    const Table itres1 = table("ITRES1", 7);
    const Table itrs1a = table("ITRS1A", 1);
    const Table idgrid = table("IDGRID", 2);
    const Table idprop = table("IDPROP", 4);
    ASSERT_EQ(idgrid.rows, 12);
    enum class Items { None, Properties, Ids, Grids };
    struct List {
        Items items;
        std::vector<int> expected;  // ids as the deck gives them
    };
    const std::map<int, List> lists = {
        {201, {Items::None, {}}},
        {202, {Items::Properties, {5, 7}}},
        {203, {Items::Ids, {13, -1, 16, 23, -1, 26}}},
        {204, {Items::Ids, {-2}}},
        {205, {Items::Ids, {13, 23}}},
        {206, {Items::None, {}}},
        {207, {Items::None, {}}},
        {208, {Items::None, {}}},
        {209, {Items::None, {}}},
        {210, {Items::Grids, {13, 16, 23, 26}}},
        {211, {Items::Grids, {13}}},
        {212, {Items::Grids, {16}}},
        {213, {Items::Grids, {13}}},
        {214, {Items::Grids, {16}}},
        {215, {Items::Grids, {23}}},
        {216, {Items::Grids, {13}}},
        {217, {Items::Grids, {16}}},
        {218, {Items::Grids, {23, 26}}},
        {219, {Items::Grids, {13}}},
        {220, {Items::Grids, {16}}},
        {221, {Items::Grids, {26}}},
    };
    int next = 1;  // the lists follow each other in deck order
    for (const auto& [rid, list] : lists) {
        SCOPED_TRACE("TRESP1 " + std::to_string(rid));
        const int n = rid - 200;
        const int p = itres1(n, 5);
        const int q = itres1(n, 6);
        if (list.items == Items::None) {
            EXPECT_EQ(p, 0);
            EXPECT_EQ(q, 0);
            continue;
        }
        ASSERT_EQ(p, next);
        ASSERT_EQ(q - p + 1, static_cast<int>(list.expected.size()));
        ASSERT_LE(q, itrs1a.rows);
        next = q + 1;
        for (int k = p; k <= q; ++k) {
            const int want = list.expected[static_cast<std::size_t>(k - p)];
            const int item = itrs1a(k, 1);
            switch (list.items) {
                case Items::Ids: EXPECT_EQ(item, want) << "item " << k; break;
                case Items::Properties:
                    EXPECT_GE(item, 1);
                    EXPECT_LE(item, idprop.rows);
                    EXPECT_EQ(id_at("IDPROP", 4, item), want) << "item " << k;
                    break;
                case Items::Grids:
                    EXPECT_GE(item, 1);
                    EXPECT_LE(item, idgrid.rows);
                    EXPECT_EQ(id_at("IDGRID", 2, item), want) << "item " << k;
                    break;
                case Items::None: break;
            }
        }
    }
    // Grid ids 11-16 and 21-26 are the positions 1-12 in id order.
    const std::map<int, int> positions = {{13, 3}, {16, 6}, {23, 9}, {26, 12}};
    for (const auto& [id, position] : positions) EXPECT_EQ(id_at("IDGRID", 2, position), id);
}

// TOBJ: word 1 the internal number of response 207, word 3 the internal
// number of loadcase 10, word 4 its id; the name as given.
TEST_F(TopologyTablesAfterThePhase, ObjectiveReferencesResponseAndLoadcasePositions) {
    const Table itobj = table("ITOBJ", 5);
    ASSERT_EQ(itobj.rows, 1);
    EXPECT_EQ(itobj(1, 1), 7);
    EXPECT_EQ(itobj(1, 2), 207);
    EXPECT_EQ(itobj(1, 3), internal_loadcase(10));
    EXPECT_EQ(itobj(1, 3), 1);
    EXPECT_EQ(itobj(1, 4), 10);
    EXPECT_EQ(itobj(1, 5), 0);
    EXPECT_EQ(label(table("ITCOBJ", 8), 1), "COMPLY  ");
}

// TCONS: the directory in deck order; ITBND re-indexed by the internal
// response number; every bound row's loadcase an internal loadcase number
// (0 for all loadcases); the bounds with the open ends of omitted values.
TEST_F(TopologyTablesAfterThePhase, BoundsReferenceResponseRowsAndInternalLoadcases) {
    const Table itcons = table("ITCONS", 2);
    ASSERT_EQ(itcons.rows, 4);
    const std::array<int, 4> constrained = {202, 203, 205, 206};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(itcons(n, 1), n);
        EXPECT_EQ(itcons(n, 2), constrained[static_cast<std::size_t>(n - 1)]);
    }
    // Row r of ITBND: the bound rows of the TCONS on response r.
    const Table itbnd = table("ITBND", 2);
    ASSERT_EQ(itbnd.rows, 21);
    const std::map<int, std::pair<int, int>> ranges = {{2, {1, 1}}, {3, {2, 4}}, {5, {5, 5}}, {6, {6, 6}}};
    for (int r = 1; r <= 21; ++r) {
        const auto it = ranges.find(r);
        const std::pair<int, int> want = it == ranges.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(itbnd(r, 1), want.first) << "response " << r;
        EXPECT_EQ(itbnd(r, 2), want.second) << "response " << r;
    }
    // Static loadcases first (10, 40), then the normal-modes loadcase 20;
    // the buckling loadcase 50 after every loadcase of types 1 to 5.
    const Table itboun = table("ITBOUN", 1);
    ASSERT_EQ(itboun.rows, 6);
    const std::array<int, 6> loadcases = {0, internal_loadcase(10), internal_loadcase(40),
                                          internal_loadcase(50), 0, internal_loadcase(20)};
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(itboun(b, 1), loadcases[static_cast<std::size_t>(b - 1)]) << "bound row " << b;
    EXPECT_EQ(itboun(2, 1), 1);
    EXPECT_EQ(itboun(3, 1), 2);
    EXPECT_EQ(itboun(6, 1), 3);
    EXPECT_GT(itboun(4, 1), 3);
    const int nsub = table("IDSUB", 2).rows;
    EXPECT_LE(itboun(4, 1), nsub);

    const RealTable rtboun = real_table("RTBOUN", 2);
    const std::array<std::pair<double, double>, 6> bounds = {
        {{-1.0e30, 0.3}, {-1.0, 1.0}, {-2.0, 2.0}, {-3.0, 3.0}, {-0.5, 0.5}, {1.0, 1.0e30}}};
    for (int b = 1; b <= 6; ++b) {
        EXPECT_DOUBLE_EQ(rtboun(b, 1), bounds[static_cast<std::size_t>(b - 1)].first) << b;
        EXPECT_DOUBLE_EQ(rtboun(b, 2), bounds[static_cast<std::size_t>(b - 1)].second) << b;
    }
}

// The symmetry entries: the directory in deck order, each kind's rows as
// its lines give them, grids and systems as positions, the DOPT defaults
// TSYMCOM 1 and TSYMTOL 0.05 where the fabrication line leaves them blank.
TEST_F(TopologyTablesAfterThePhase, SymmetryEntriesHoldTheirLinesAndPositions) {
    const Table idtsym = table("IDTSYM", 4);
    ASSERT_EQ(idtsym.rows, 3);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(idtsym(s, 1), s);
        EXPECT_EQ(idtsym(s, 2), s);  // kinds 1, 2, 3 in deck order
        EXPECT_EQ(idtsym(s, 3), 1);
        EXPECT_EQ(idtsym(s, 4), 10 + s);
    }
    const std::array<std::string_view, 3> dirs = {"IDTS1", "IDTS2", "IDTS3"};
    for (int k = 0; k < 3; ++k) {
        const Table d = table(dirs[static_cast<std::size_t>(k)], 3);
        ASSERT_EQ(d.rows, 1);
        EXPECT_EQ(d(1, 1), 1);
        EXPECT_EQ(d(1, 2), k + 1);
        EXPECT_EQ(d(1, 3), 11 + k);
    }

    // TSYM1 11: grids 11, 13, 14 as positions, N 2, CZ (23) and MXY (13),
    // TSYMCOM 1, punch option 1 ("NO").
    const Table it1 = table("ITSYM1", 9);
    const std::array<int, 3> grids = {11, 13, 14};
    for (int w = 1; w <= 3; ++w) {
        EXPECT_GE(it1(1, w), 1);
        EXPECT_EQ(id_at("ID3GRD", 2, it1(1, w)), grids[static_cast<std::size_t>(w - 1)]) << "word " << w;
    }
    const std::array<int, 6> tail1 = {2, 23, 13, 0, 1, 1};
    for (int w = 4; w <= 9; ++w) EXPECT_EQ(it1(1, w), tail1[static_cast<std::size_t>(w - 4)]) << "word " << w;
    const std::array<double, 7> r1 = {0.02, 1.0, 0.0, 0.0, 0.5, 0.002, 1.0};
    const RealTable rt1 = real_table("RTSYM1", 7);
    for (int w = 1; w <= 7; ++w) EXPECT_DOUBLE_EQ(rt1(1, w), r1[static_cast<std::size_t>(w - 1)]) << w;

    // TSYM2 12: system 9 as a position of IDCORD, N 4, EX (31), TSYMCOM 2,
    // punch option 0 ("YES").
    const Table it2 = table("ITSYM2", 7);
    EXPECT_GE(it2(1, 1), 1);
    EXPECT_EQ(id_at("IDCORD", 4, it2(1, 1), 4), 9);
    const std::array<int, 6> tail2 = {4, 31, 0, 0, 2, 0};
    for (int w = 2; w <= 7; ++w) EXPECT_EQ(it2(1, w), tail2[static_cast<std::size_t>(w - 2)]) << "word " << w;
    const std::array<double, 16> r2 = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0,
                                       0.0, 0.05, 0.0, 1.0, 0.0, 1.0, 0.001, 0.0};
    const RealTable rt2 = real_table("RTSYM2", 16);
    for (int w = 1; w <= 16; ++w) EXPECT_DOUBLE_EQ(rt2(1, w), r2[static_cast<std::size_t>(w - 1)]) << w;

    // TSYM3 13: basic system, plane 1, FX (41) and MYZ (11), TSYMCOM from
    // DOPT, punch option 0 (blank).
    const Table it3 = table("ITSYM3", 7);
    const std::array<int, 7> w3 = {0, 1, 41, 11, 0, 1, 0};
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(it3(1, w), w3[static_cast<std::size_t>(w - 1)]) << "word " << w;
    const std::array<double, 7> r3 = {0.05, 0.0, 0.0, 1.0, 0.25, 0.001, 0.0};
    const RealTable rt3 = real_table("RTSYM3", 7);
    for (int w = 1; w <= 7; ++w) EXPECT_DOUBLE_EQ(rt3(1, w), r3[static_cast<std::size_t>(w - 1)]) << w;
}

// ---------------------------------------------------------------------------
// Variants of the deck

// TINDEX in place of TOBJ (the two exclude each other): the terms of the
// first line and of the continuation line with their weights and
// operators, each response an internal response number, each loadcase an
// internal loadcase number (blank: the first loadcase); the objective row
// marks the index.
TEST_F(TopologyPhaseInvariantsTest, IndexObjectiveReferencesResponseAndLoadcasePositions) {
    run_deck(deck_with(topology_deck(), "TOBJ,207,COMPLY,10,MIN\n",
                       "TINDEX,207,10,2.0,207,40,MULT,206,,DIV\n+,208,20,0.5,209,50,0.25\n"));
    expect_no_message({"FOR PROGRAM DEBUGGING", "UNDEFINED", "CHECKED FOR RTYPE"});
    const Table itobj = table("ITOBJ", 5);
    const std::array<int, 5> marker = {0, -1, 0, 0, 0};
    for (int w = 1; w <= 5; ++w) EXPECT_EQ(itobj(1, w), marker[static_cast<std::size_t>(w - 1)]) << w;
    EXPECT_EQ(label(table("ITCOBJ", 8), 1), "        ");

    const Table iindex = table("IINDEX", 4);
    const RealTable rindex = real_table("RINDEX", 2);
    ASSERT_EQ(iindex.rows, 5);
    ASSERT_EQ(rindex.rows, 5);
    struct Term {
        int response, rid, loadcase;
        double weight, op;
    };
    const std::array<Term, 5> terms = {{{7, 207, 10, 2.0, 0.0},
                                        {7, 207, 40, 1.0, 1.0},
                                        {6, 206, 10, 1.0, 2.0},
                                        {8, 208, 20, 0.5, 0.0},
                                        {9, 209, 50, 0.25, 0.0}}};
    for (int r = 1; r <= 5; ++r) {
        const Term& t = terms[static_cast<std::size_t>(r - 1)];
        SCOPED_TRACE("term " + std::to_string(r));
        EXPECT_EQ(iindex(r, 1), t.response);
        EXPECT_EQ(iindex(r, 2), t.rid);
        EXPECT_EQ(iindex(r, 3), internal_loadcase(t.loadcase));
        EXPECT_EQ(iindex(r, 4), t.loadcase);
        EXPECT_DOUBLE_EQ(rindex(r, 1), t.weight);
        EXPECT_DOUBLE_EQ(rindex(r, 2), t.op);
    }
    EXPECT_EQ(iindex(1, 3), 1);
    EXPECT_EQ(iindex(2, 3), 2);
    EXPECT_EQ(iindex(4, 3), 3);
}

// The symmetry entries in another deck order (TSYM3, TSYM2, TSYM1): the
// directory and each kind's directory still agree, and every TPROP names
// the row of its own symmetry entry.
TEST_F(TopologyPhaseInvariantsTest, SymmetryEntriesInAnyOrderKeepTheirReferences) {
    std::string deck = topology_deck();
    const std::size_t a = deck.find("TSYM1,11");
    const std::size_t b = deck.find("TSYM2,12");
    const std::size_t c = deck.find("TSYM3,13");
    const std::size_t e = deck.find("$ Objective and bounds");
    ASSERT_TRUE(a < b && b < c && c < e && e != std::string::npos);
    deck = deck.substr(0, a) + deck.substr(c, e - c) + deck.substr(b, c - b) + deck.substr(a, b - a) +
           deck.substr(e);
    run_deck(deck);
    expect_no_message({"FOR PROGRAM DEBUGGING", "UNDEFINED", "CHECKED FOR RTYPE"});
    const Table idtsym = table("IDTSYM", 4);
    ASSERT_EQ(idtsym.rows, 3);
    const std::array<std::string_view, 3> dirs = {"IDTS1", "IDTS2", "IDTS3"};
    for (int k = 1; k <= 3; ++k) {
        const Table d = table(dirs[static_cast<std::size_t>(k - 1)], 3);
        ASSERT_EQ(d.rows, 1);
        const int s = d(1, 2);
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 3);
        EXPECT_EQ(idtsym(s, 1), s);
        EXPECT_EQ(idtsym(s, 2), k);
        EXPECT_EQ(idtsym(s, 3), 1);
        EXPECT_EQ(idtsym(s, 4), 10 + k);
        EXPECT_EQ(d(1, 3), 10 + k);
    }
    const Table idmt = table("IDMT", 15);
    for (int n = 1; n <= 3; ++n) {
        const int s = idmt(n, 6);
        ASSERT_GE(s, 1) << "TPROP row " << n;
        ASSERT_LE(s, 3) << "TPROP row " << n;
        EXPECT_EQ(idtsym(s, 4), 10 + n) << "TPROP row " << n;
    }
}

// With TSYMID 0 the TPROP without field 9 names no symmetry entry (word 6
// stays 0); symmetry entry 13 is then named by no TPROP, which is a
// warning, and the phase goes on.
TEST_F(TopologyPhaseInvariantsTest, SymmetryEntryNamedByNoTpropIsOnlyAWarning) {
    run_deck(deck_with(topology_deck(), "+,TSYMID,13,", "+,TSYMID,0,"));
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_EQ(a_.iwarn, 1);
    const std::string out = printed_text();
    EXPECT_NE(out.find("WARNING CODE =  129533"), std::string::npos) << out;
    EXPECT_NE(out.find("TSYM ENTRY ID       13 WAS DEFINED, BUT IS NOT"), std::string::npos) << out;
    EXPECT_EQ(out.find("ERROR CODE"), std::string::npos) << out;
    const Table idmt = table("IDMT", 15);
    EXPECT_EQ(idmt(3, 6), 0);
    EXPECT_EQ(id_at("IDTSYM", 4, idmt(1, 6), 4), 11);
    EXPECT_EQ(id_at("IDTSYM", 4, idmt(2, 6), 4), 12);
}

// DESMAX, TMIN and DTMIN given on DOPT stay; the TPROP words left blank
// take them.
TEST_F(TopologyPhaseInvariantsTest, GivenParametersKeepTheirValues) {
    run_deck(deck_with(topology_deck(), "\nDOPT\n+,TSYMID", "\nDOPT,25\n+,TMIN,0.05,DTMIN,0.15\n+,TSYMID"));
    expect_no_message({"FOR PROGRAM DEBUGGING", "UNDEFINED", "CHECKED FOR RTYPE"});
    EXPECT_EQ(table("IOPRM", 1)(1, 1), 25);
    const RealTable ro = real_table("ROPRM", 1);
    EXPECT_DOUBLE_EQ(ro(21, 1), 0.05);
    EXPECT_DOUBLE_EQ(ro(22, 1), 0.3);
    EXPECT_DOUBLE_EQ(ro(23, 1), 0.15);
    const RealTable rdmt = real_table("RDMT", 18);
    const std::array<std::array<double, 3>, 3> limits = {{{0.05, 0.3, 0.15}, {0.01, 0.2, 0.05}, {0.02, 0.3, 0.15}}};
    for (int n = 1; n <= 3; ++n)
        for (int w = 2; w <= 4; ++w)
            EXPECT_DOUBLE_EQ(rdmt(n, w), limits[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(w - 2)])
                << "TPROP row " << n << " word " << w;
}

}  // namespace
}  // namespace kelvora
