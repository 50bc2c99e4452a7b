#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "input/loadcase_analysis_type.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using V = std::vector<std::int32_t>;
constexpr int kNw = 103;
constexpr int kNw2 = 27;

// One loadcase: its identification and the columns it sets.
struct Case {
    int id;
    std::map<int, int> cols;
    std::map<int, int> isub2 = {};
};

// The tables of a solution control and room for every selection list.
struct Deck {
    explicit Deck(const std::vector<Case>& cases) {
        nlc = static_cast<int>(cases.size());
        isub.assign(static_cast<std::size_t>(nlc) * kNw, 0);
        isub2.assign(static_cast<std::size_t>(nlc) * kNw2, 0);
        idsub.assign(static_cast<std::size_t>(nlc) * 2, 0);
        for (int r = 0; r < nlc; ++r) {
            idsub[2 * r + 1] = cases[r].id;
            for (auto [c, v] : cases[r].cols) isub[r * kNw + c - 1] = v;
            for (auto [w, v] : cases[r].isub2) isub2[r * kNw2 + w - 1] = v;
        }
        store.resize(22, V(static_cast<std::size_t>(3 * (nlc + 1)), 0));
        SelectionList* all[] = {&lists.spc1, &lists.mpc,  &lists.load, &lists.temp, &lists.grav,
                                &lists.cent, &lists.eigr, &lists.hspc, &lists.hmpc, &lists.heat,
                                &lists.dloa, &lists.freq, &lists.tdmp, &lists.aset, &lists.qset,
                                &lists.lseq, &lists.incd, &lists.tstp, &lists.dlds, &lists.defm,
                                &lists.rand, &lists.rcrs};
        for (int i = 0; i < 22; ++i) all[i]->rows = store[i];
        iwork.assign(static_cast<std::size_t>(2 * nlc), 0);
    }
    int run(int random_commands = 0, int ianals = 0, int gravity_mode = 0) {
        int cnerr = 0;
        kv12cn(isub, kNw, nlc, 0, counts, 0, 0, cnerr);
        lists.rand.length = random_commands;
        kv12ac(counts, nlc, kNw, kNw2, idsub, isub, isub2, iwork, 3, lists, ianals,
               gravity_mode, nll1as, nerr, nwarn);
        return nerr;
    }
    int at(int row, int col) const { return isub[(row - 1) * kNw + col - 1]; }
    static V ids(const SelectionList& l) {
        V out;
        for (int r = 0; r < l.length; ++r) out.push_back(l.rows[3 * r + 1]);
        return out;
    }
    int nlc = 0;
    V isub, isub2, idsub, iwork;
    std::vector<V> store;
    LoadcaseLists lists;
    LoadcaseCounts counts;
    int nll1as = 0, nerr = -1, nwarn = 0;
};

bool has_line(const Lines& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

class LoadcaseAnalysisType : public ::testing::Test {
protected:
    FreshRun run_;
};

TEST(LoadcaseTypeDecision, SelectionsGiveTheirType) {
    // columns: 6 METHOD, 16 HEAT, 18 DLOAD, 19 MODES, 48 STATLOAD, 52 TSTEP
    struct Row {
        std::map<int, int> cols;
        int type;
    };
    const std::vector<Row> rows = {
        {{}, 1},
        {{{6, 1}}, 2},
        {{{16, 4}}, 3},
        {{{18, 2}}, 4},
        {{{18, 2}, {19, 9}}, 5},
        {{{6, 1}, {48, 3}}, 6},
        {{{18, 2}, {52, 5}}, 7},
        {{{18, 2}, {19, 9}, {52, 5}}, 8},
        {{{19, 9}}, -129090},
        {{{48, 3}}, -129311},
        {{{52, 5}}, -129361},
        {{{6, 1}, {16, 4}}, 2},  // METHOD is decided first
        {{{16, 4}, {18, 2}}, 3},
    };
    for (const Row& r : rows) {
        V row(kNw, 0);
        for (auto [c, v] : r.cols) row[c - 1] = v;
        EXPECT_EQ(loadcase_type(row), r.type);
    }
}

TEST_F(LoadcaseAnalysisType, CountsTreatInconsistentRowsAsStatic) {
    Deck d({{1, {}},
            {2, {{6, 1}}},
            {3, {{19, 2}}},  // MODES without DLOAD
            {4, {{18, 5}, {19, 2}}},
            {5, {{6, 1}, {48, 1}}},
            {6, {{16, 3}}},
            {7, {{18, 5}, {52, 1}}}});
    LoadcaseCounts c;
    int nerr = 0;
    kv12cn(d.isub, kNw, d.nlc, 2, c, 0, 0, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(c.static_cases, 2);
    EXPECT_EQ(c.normal_modes, 1);
    EXPECT_EQ(c.modal_frequency, 1);
    EXPECT_EQ(c.buckling, 1);
    EXPECT_EQ(c.heat, 1);
    EXPECT_EQ(c.direct_transient, 1);
    EXPECT_EQ(c.static_plus_combinations, 4);
    EXPECT_EQ(c.loadcases_plus_combinations, 9);
}

TEST_F(LoadcaseAnalysisType, CountChecksOfRequestsAboveFirstLoadcase) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {}}, {2, {{16, 3}}}, {3, {{6, 1}}}});
    LoadcaseCounts c;
    int nerr = 0;
    kv12cn(d.isub, kNw, d.nlc, 0, c, 1, 1, nerr);
    EXPECT_EQ(nerr, 2);
    const Lines l = out.lines();
    EXPECT_TRUE(has_line(l, "LOADCASES IT IS NOT ALLOWED TO HAVE MPC OR SPC ABOVE "));
    EXPECT_TRUE(has_line(l, "THE ESE OUTPUT REQUEST MUST NOT APPEAR ABOVE "));

    Deck heat_only({{1, {{16, 3}}}});
    nerr = 0;
    kv12cn(heat_only.isub, kNw, 1, 0, c, 1, 1, nerr);
    EXPECT_EQ(nerr, 0);
}

TEST_F(LoadcaseAnalysisType, ModesWithoutDloadIsAnError) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {{1, 4}}}, {5, {{19, 3}}}});
    EXPECT_EQ(d.run(), 1);
    EXPECT_TRUE(has_line(out.lines(), "LOADCASE #        5 REFERENCES MODES #       3"));
    EXPECT_TRUE(has_line(out.lines(), "BUT, IT DOES NOT REFERENCES A DLOAD."));
    EXPECT_EQ(d.at(1, 22), 1);
    EXPECT_EQ(d.at(2, 22), 0) << "the row keeps its type column";
    EXPECT_EQ(d.lists.spc1.length, 0) << "no lists after an error";
}

TEST_F(LoadcaseAnalysisType, StatloadWithoutMethodIsAnError) {
    UnitCapture out(kvc11i(4));
    Deck d({{7, {{48, 1}}}});
    EXPECT_EQ(d.run(), 1);
    const Lines l = out.lines();
    EXPECT_TRUE(has_line(l, "IN LOACASE #       7"));
    EXPECT_TRUE(has_line(l, "BEEN SPECIFIED, BUT \"METHOD\" WAS NOT GIVEN. "));
}

TEST_F(LoadcaseAnalysisType, ModalFrequencyTakesConstraintsOfItsModesLoadcase) {
    Deck d({{1, {{6, 10}, {1, 11}, {2, 12}}},
            {2, {{18, 5}, {19, 1}, {1, 99}, {2, 98}, {23, 4}}}});
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(d.at(2, 22), 5);
    EXPECT_EQ(d.at(2, 1), 11);
    EXPECT_EQ(d.at(2, 2), 12);
}

TEST_F(LoadcaseAnalysisType, ModesNamingAnotherKindOrNothing) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {}}, {2, {{18, 5}, {19, 1}, {23, 4}}}, {3, {{18, 5}, {19, 8}, {23, 4}}}});
    EXPECT_EQ(d.run(), 3);
    const Lines l = out.lines();
    EXPECT_TRUE(has_line(l, "LOADCASE #        1 REFERENCED IN LOADCASE #       2"));
    EXPECT_TRUE(has_line(l, "FREQUENCY LOADCASE #        8 REFERENCED IN LOACASE #       3"));
}

TEST_F(LoadcaseAnalysisType, PsdPrintingWithoutRandomIsAnError) {
    UnitCapture out(kvc11i(4));
    // DISP (kind 2): pair in columns 60 and 61, options in words 4 to 6.
    Deck d({{1, {{18, 5}, {23, 4}, {57, 3}, {60, 1}, {61, 1}}, {{5, 1}}},
            {2, {{18, 5}, {23, 4}, {60, 1}, {61, 1}}, {{5, 1}}}});
    EXPECT_EQ(d.run(1), 1);
    const Lines l = out.lines();
    EXPECT_TRUE(has_line(l, "DATA STATEMENT  : DISP"));
    EXPECT_TRUE(has_line(l, "LOADCASE NUMBER :        2"));
    EXPECT_EQ(d.at(1, 60), 1);
    EXPECT_EQ(d.at(2, 60), 0);
    EXPECT_EQ(d.at(2, 61), 0);
}

TEST_F(LoadcaseAnalysisType, RandomWithoutPrintingIsAWarning) {
    UnitCapture out(kvc11i(4));
    // STRESS (kind 8): pair 72/73, options words 21 to 23.
    Deck d({{1, {{18, 5}, {23, 4}, {57, 3}}, {{22, 1}}}});
    EXPECT_EQ(d.run(1), 0);
    EXPECT_EQ(d.nwarn, 1);
    EXPECT_TRUE(has_line(out.lines(), "DATA STATEMENT  : STRESS"));
    EXPECT_EQ(Deck::ids(d.lists.rand), (V{3}));
}

TEST_F(LoadcaseAnalysisType, NonFrequencyRowsLoseRandomSelections) {
    Deck d({{1, {{57, 3}, {60, 1}, {75, 2}}, {{1, 1}, {26, 1}}}});
    EXPECT_EQ(d.run(1), 0);
    EXPECT_EQ(d.at(1, 57), 0);
    EXPECT_EQ(d.at(1, 60), 0);
    EXPECT_EQ(d.at(1, 75), 0);
    EXPECT_EQ(d.isub2[0], 0);
    EXPECT_EQ(d.isub2[25], 0);
}

TEST_F(LoadcaseAnalysisType, AsetAgainstSuport1) {
    struct Row {
        int ianals;
        int aset;
        int errors;
        int static_aset;
    };
    for (const Row& r : {Row{0, 7, 1, 7}, Row{4, 7, 0, 0}, Row{0, 8, 0, 7}, Row{0, 0, 0, 7}}) {
        UnitCapture out(kvc11i(4));
        Deck d({{1, {{44, 7}}}, {2, {{6, 1}, {38, r.aset}}}});
        EXPECT_EQ(d.run(0, r.ianals), r.errors) << r.ianals << " " << r.aset;
        EXPECT_EQ(d.at(1, 38), r.static_aset);
        if (r.errors) {
            EXPECT_TRUE(has_line(out.lines(), "SOLUTION CONTROL ASET        7 OF LOADCASE        2"));
            EXPECT_TRUE(has_line(out.lines(), "SOLUTION CONTROL SUPORT1        7 OF LOADCASE        1"));
        }
    }
    Deck d({{1, {{44, -1}}}});
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(d.nll1as, 1);
    EXPECT_EQ(d.at(1, 38), 0);
}

TEST_F(LoadcaseAnalysisType, BucklingSharingMethodWithModes) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {}}, {2, {{6, 4}}}, {3, {{6, 4}, {48, 1}}}});
    EXPECT_EQ(d.run(), 1);
    EXPECT_TRUE(has_line(out.lines(), "THE SAME METHOD ID.  CHECK THE FOLLOWING:"));
    Deck ok({{1, {}}, {2, {{6, 4}}}, {3, {{6, 5}, {48, 1}}}});
    EXPECT_EQ(ok.run(), 0);
    EXPECT_EQ(Deck::ids(ok.lists.eigr), (V{4, 5}));
}

TEST_F(LoadcaseAnalysisType, ModesSwapOutputColumns) {
    Deck d({{1, {{6, 1}, {25, 3}, {89, 4}, {37, 5}, {90, 6}}}});
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(d.at(1, 25), 4);
    EXPECT_EQ(d.at(1, 89), 3);
    EXPECT_EQ(d.at(1, 37), 6);
    EXPECT_EQ(d.at(1, 90), 5);
}

TEST_F(LoadcaseAnalysisType, ListsAreAscendingDistinctAndNumbered) {
    Deck d({{1, {{1, 5}, {3, 20}}}, {2, {{1, 3}, {3, 10}}}, {3, {{1, 5}, {3, 20}}},
            {4, {{6, 9}, {1, 4}}}});
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(Deck::ids(d.lists.spc1), (V{3, 4, 5}));
    EXPECT_EQ(Deck::ids(d.lists.load), (V{10, 20}));
    EXPECT_EQ(d.lists.spc1.rows[0], 1);
    EXPECT_EQ(d.lists.spc1.rows[3], 2);
    EXPECT_EQ(d.lists.spc1.rows[6], 3);
    EXPECT_EQ(d.lists.heat.length, 0);
}

TEST_F(LoadcaseAnalysisType, NoStaticLoadcaseLeavesStaticListsEmpty) {
    Deck d({{1, {{6, 1}, {3, 4}, {5, 4}, {14, 4}, {55, 4}}}});
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(d.lists.load.length, 0);
    EXPECT_EQ(d.lists.grav.length, 0);
    EXPECT_EQ(d.lists.cent.length, 0);
    EXPECT_EQ(d.lists.defm.length, 0);
}

TEST_F(LoadcaseAnalysisType, GravityListNumberedOnlyInGravityMode1) {
    for (int mode : {0, 1}) {
        Deck d({{1, {{5, 30}}}});
        EXPECT_EQ(d.run(0, 0, mode), 0);
        EXPECT_EQ(Deck::ids(d.lists.grav), (V{30}));
        EXPECT_EQ(d.lists.grav.rows[0], mode == 1 ? 1 : 0);
    }
}

TEST_F(LoadcaseAnalysisType, HeatAndLoadSharingAnIdentification) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {{16, 11}}}, {2, {{3, 11}}}});
    EXPECT_EQ(d.run(), 1);
    EXPECT_TRUE(has_line(out.lines(), "HEAT AND LOAD COMMANDS CAN NOT HAVE SAME IDS."));
    EXPECT_TRUE(has_line(out.lines(), "THE COMMON ID IS       11."));
}

TEST_F(LoadcaseAnalysisType, TempListWithHeatTransferStartsWithHeatLoadcases) {
    Deck d({{4, {{16, 11}}}, {2, {{4, 9}}}, {3, {{4, 6}}}, {6, {{4, 4}}}});
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(Deck::ids(d.lists.temp), (V{4, 6, 9}));
}

TEST_F(LoadcaseAnalysisType, FrequencyAndSdampingChecks) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {{24, 3}}}, {2, {{18, 5}}}, {3, {{6, 1}}}, {4, {{18, 5}, {19, 3}, {23, 1}, {24, 3}}}});
    EXPECT_EQ(d.run(), 2);
    const Lines l = out.lines();
    EXPECT_TRUE(has_line(l, "LOADCASE        1 REFERENCE SDAMPING        3 ."));
    EXPECT_TRUE(has_line(l, "TSTEP = SID (TRANSIENT) IS MISSING FOR LOADCASE        2."));
    EXPECT_EQ(Deck::ids(d.lists.tdmp), (V{3}));
}

TEST_F(LoadcaseAnalysisType, BucklingNeedsAStaticLoadcase) {
    UnitCapture out(kvc11i(4));
    Deck d({{1, {{6, 2}}}, {2, {{6, 3}, {48, 1}}}});
    EXPECT_EQ(d.run(), 1);
    EXPECT_TRUE(has_line(out.lines(), "STATIC LOADCASE #        1 REFERENCED IN LOACASE #       2"));
}

}  // namespace
}  // namespace kelvora
