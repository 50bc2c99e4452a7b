#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "input/loadcase_checks.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using V = std::vector<std::int32_t>;
constexpr int kNw = 103;

// A loadcase table as the solution control reader leaves it: nlc rows, all
// columns 0 but column 47 (-1); IDSUB rows (row, id) for the user's rows.
struct Loadcases {
    V isub;
    V idsub;
    V intspc;
    std::array<CharBlock<72>, 20> slabel{};
    int nlc = 0;
    int ncb = 0;
    int ndl = 0;
    int last_id = 0;
    int nerr = -1;
    int nwarn = 0;

    Loadcases(std::vector<int> ids, int cb_rows, int dl_rows)
        : nlc(static_cast<int>(ids.size()) + cb_rows + dl_rows), ncb(cb_rows), ndl(dl_rows) {
        isub.assign(static_cast<std::size_t>(nlc) * kNw, 0);
        idsub.assign(static_cast<std::size_t>(nlc) * 2, 0);
        intspc.assign(static_cast<std::size_t>(4 * cb_rows), 0);
        for (int r = 1; r <= nlc; ++r) w(r, 47) = -1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            idsub[2 * i] = static_cast<std::int32_t>(i + 1);
            idsub[2 * i + 1] = ids[i];
            last_id = std::max(last_id, ids[i]);
        }
    }
    std::int32_t& w(int row, int col) { return isub[static_cast<std::size_t>(row - 1) * kNw + (col - 1)]; }
    void set(int row, std::initializer_list<std::pair<int, int>> cols) {
        for (const auto& [c, v] : cols) w(row, c) = v;
    }
    std::int32_t id(int row) const { return idsub[static_cast<std::size_t>(2 * row - 1)]; }
    std::int32_t spc(int row, int col) const { return intspc[static_cast<std::size_t>(4 * (row - 1) + col - 1)]; }
    std::string label(int r) const { return std::string(slabel[static_cast<std::size_t>(r - 1)].trimmed()); }
    void run() { kv12a1(isub, idsub, intspc, slabel, kNw, nlc, ncb, ndl, last_id, nerr, nwarn); }
};

// Column numbers of the loadcase table used by the tests.
enum Col : int {
    SPC = 1, MPC = 2, METHOD = 6, DLOAD = 18, MODES = 19, FREQ = 23, ASET = 38, MODTRK = 47,
    QSET = 49, KIND = 50, LOADSEQ = 51, TSTEP = 52, IC = 53, RANDOM = 57,
};

class LoadcaseCommandCheck : public PrintedRunTest {};

TEST_F(LoadcaseCommandCheck, StaticLoadcaseWithMethodCreatesNothing) {
    Loadcases lc({7}, 0, 0);
    lc.set(1, {{SPC, 1}, {METHOD, 10}});
    lc.run();
    EXPECT_EQ(lc.nerr, 0);
    EXPECT_EQ(lc.ncb, 0);
    EXPECT_EQ(lc.ndl, 0);
    EXPECT_EQ(lc.w(1, METHOD), 10);
    EXPECT_EQ(lc.w(1, MODES), 0);
    EXPECT_TRUE(codes().empty());
}

TEST_F(LoadcaseCommandCheck, FrequencyLoadcaseWithMethodGetsItsModesLoadcase) {
    Loadcases lc({7}, 0, 1);
    lc.set(1, {{SPC, 1}, {MPC, 3}, {METHOD, 10}, {DLOAD, 5}, {FREQ, 6}});
    lc.run();
    EXPECT_EQ(lc.nerr, 0);
    EXPECT_EQ(lc.ndl, 1);
    EXPECT_EQ(lc.ncb, 0);
    EXPECT_EQ(lc.last_id, 8);
    // The created row 2: id 8, the user's SPC, MPC and METHOD, kind 2.
    EXPECT_EQ(lc.idsub[2], 2);
    EXPECT_EQ(lc.id(2), 8);
    EXPECT_EQ(lc.w(2, SPC), 1);
    EXPECT_EQ(lc.w(2, MPC), 3);
    EXPECT_EQ(lc.w(2, METHOD), 10);
    EXPECT_EQ(lc.w(2, MODTRK), 0);
    EXPECT_EQ(lc.w(2, KIND), 2);
    EXPECT_EQ(lc.w(2, DLOAD), 0);
    // The user's loadcase loses them and names the new loadcase.
    EXPECT_EQ(lc.w(1, SPC), 0);
    EXPECT_EQ(lc.w(1, MPC), 0);
    EXPECT_EQ(lc.w(1, METHOD), 0);
    EXPECT_EQ(lc.w(1, MODES), 8);
    EXPECT_EQ(lc.w(1, DLOAD), 5);
    EXPECT_EQ(lc.label(2), "MODES FOR METHOD OF LOADCASE 7");
    EXPECT_EQ(lc.label(1), "");
}

TEST_F(LoadcaseCommandCheck, TransientLoadcaseWithMethodGetsKindThree) {
    Loadcases lc({1, 4}, 0, 1);
    lc.set(2, {{DLOAD, 5}, {TSTEP, 2}, {METHOD, 10}});
    lc.run();
    EXPECT_EQ(lc.nerr, 0);
    EXPECT_EQ(lc.ndl, 1);
    EXPECT_EQ(lc.id(3), 5);
    EXPECT_EQ(lc.w(3, KIND), 3);
    EXPECT_EQ(lc.w(3, METHOD), 10);
    EXPECT_EQ(lc.w(2, MODES), 5);
    EXPECT_EQ(lc.label(3), "MODES FOR METHOD OF LOADCASE 4");
}

struct CommandCase {
    const char* name;
    std::vector<std::pair<int, int>> cols;
    std::vector<int> codes;
    int created;  // modes loadcases created
};

class LoadcaseCommandTable : public LoadcaseCommandCheck,
                             public ::testing::WithParamInterface<CommandCase> {};

TEST_P(LoadcaseCommandTable, ReportsIncompatibleCommands) {
    const CommandCase& c = GetParam();
    Loadcases lc({3, 12}, 1, 1);
    for (const auto& [col, v] : c.cols) lc.w(2, col) = v;
    lc.run();
    int errors = 0;
    for (int code : c.codes) errors += code > 0 ? 1 : 0;
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(lc.nerr, errors);
    EXPECT_EQ(lc.ncb + lc.ndl, c.created);
    // The messages name the loadcase id.
    if (!c.codes.empty()) {
        EXPECT_TRUE(out_->contains("INCOMPATIBLE COMMAND REQUESTED IN LOADCASE# :      12"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadcaseCommandTable,
    ::testing::Values(
        CommandCase{"dload_alone", {{DLOAD, 5}}, {129373}, 0},
        CommandCase{"dload_method_alone", {{DLOAD, 5}, {METHOD, 2}}, {129373}, 0},
        CommandCase{"freq_without_dload", {{FREQ, 6}}, {129568}, 0},
        CommandCase{"tstep_without_dload", {{TSTEP, 6}}, {129568}, 0},
        CommandCase{"mixed_activators", {{DLOAD, 5}, {FREQ, 6}, {TSTEP, 2}, {METHOD, 9}}, {129374}, 1},
        CommandCase{"loadseq_in_frequency", {{DLOAD, 5}, {FREQ, 6}, {LOADSEQ, 2}}, {129374}, 0},
        CommandCase{"ic_in_frequency", {{DLOAD, 5}, {FREQ, 6}, {IC, 2}}, {129374}, 0},
        CommandCase{"random_in_static", {{RANDOM, 4}}, {129569}, 0},
        CommandCase{"rcross_in_static", {{67, 4}}, {129569}, 0},
        CommandCase{"qset_without_cbmethod", {{QSET, 4}, {ASET, 2}, {METHOD, 3}}, {129340}, 0},
        CommandCase{"cbmethod_without_aset", {{MODES, -30}, {QSET, 4}, {METHOD, 3}}, {129340}, 0},
        CommandCase{"cbmethod_without_method", {{MODES, -30}, {QSET, 4}, {ASET, 3}}, {129340}, 0},
        CommandCase{"modes_with_aset", {{MODES, 3}, {ASET, 2}, {DLOAD, 5}, {FREQ, 6}}, {129340}, 0},
        CommandCase{"modes_with_method", {{MODES, 3}, {METHOD, 2}, {DLOAD, 5}, {FREQ, 6}}, {129372}, 0},
        CommandCase{"modes_with_qset_and_method", {{MODES, 3}, {QSET, 2}, {METHOD, 2}}, {129340, 129372}, 0},
        CommandCase{"valid_modal_frequency", {{MODES, 3}, {DLOAD, 5}, {FREQ, 6}}, {}, 0},
        CommandCase{"valid_component_modes", {{MODES, -30}, {QSET, 4}, {ASET, 3}, {METHOD, 2}}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadcaseCommandCheck, ModesWithMethodIsAnErrorWithItsText) {
    Loadcases lc({5}, 0, 0);
    lc.set(1, {{MODES, 2}, {METHOD, 1}, {DLOAD, 3}, {FREQ, 4}});
    lc.run();
    EXPECT_EQ(lc.nerr, 1);
    EXPECT_EQ(codes(), std::vector<int>{129372});
    EXPECT_TRUE(out_->contains("\"MODES\" AND \"METHOD\" EXIST IN THIS LOADCASE."));
    EXPECT_TRUE(out_->contains("THESE COMMANDS CAN NOT BE COMBINED."));
}

TEST_F(LoadcaseCommandCheck, RandomPrintRequestOutsideFrequencyResponseIsWarnedAndRemoved) {
    Loadcases lc({9}, 0, 0);
    lc.set(1, {{72, 3}, {73, 3}, {58, 0}});  // STRESS random print and post
    lc.run();
    EXPECT_EQ(lc.nerr, 0);
    EXPECT_EQ(lc.nwarn, 1);
    EXPECT_EQ(codes(), std::vector<int>{-129570});
    EXPECT_TRUE(out_->contains("IN THE PARENTHESIS OF STRESS    RESPONSE, THIS IS"));
    EXPECT_EQ(lc.w(1, 72), 0);
    EXPECT_EQ(lc.w(1, 73), 0);
}

TEST_F(LoadcaseCommandCheck, EveryRandomPrintPairIsWarnedWithItsName) {
    Loadcases lc({9}, 0, 0);
    // ACCE print, DISP post, VELO print; RCROSS (66, 67) is no print request.
    lc.set(1, {{58, 1}, {61, 1}, {74, 2}});
    lc.run();
    EXPECT_EQ(lc.nwarn, 3);
    EXPECT_EQ(codes(), (std::vector<int>{-129570, -129570, -129570}));
    EXPECT_TRUE(out_->contains("PARENTHESIS OF ACCE      RESPONSE"));
    EXPECT_TRUE(out_->contains("PARENTHESIS OF DISP      RESPONSE"));
    EXPECT_TRUE(out_->contains("PARENTHESIS OF VELO      RESPONSE"));
    for (int c = 58; c <= 75; ++c) EXPECT_EQ(lc.w(1, c), 0) << c;
}

TEST_F(LoadcaseCommandCheck, RandomAndPrintInStaticGiveErrorAndWarning) {
    Loadcases lc({9}, 0, 0);
    lc.set(1, {{RANDOM, 1}, {60, 1}});
    lc.run();
    EXPECT_EQ(codes(), (std::vector<int>{129569, -129570}));
    EXPECT_EQ(lc.nerr, 1);
    EXPECT_EQ(lc.nwarn, 1);
}

TEST_F(LoadcaseCommandCheck, ChecksRunEvenWhenNoRowIsReserved) {
    Loadcases lc({1, 2, 3}, 0, 0);
    lc.set(1, {{QSET, 4}});
    lc.set(2, {{FREQ, 6}});
    lc.set(3, {{MODES, 1}, {ASET, 5}});
    lc.run();
    EXPECT_EQ(codes(), (std::vector<int>{129340, 129568, 129340}));
    EXPECT_EQ(lc.nerr, 3);
    EXPECT_EQ(lc.ncb + lc.ndl, 0);
}

TEST_F(LoadcaseCommandCheck, ComponentModesShareInternalConstraintSets) {
    Loadcases lc({1, 2, 3, 4}, 4, 0);
    const std::pair<int, int> spc_aset[] = {{1, 5}, {1, 5}, {1, 6}, {0, 7}};
    for (int i = 1; i <= 4; ++i)
        lc.set(i, {{SPC, spc_aset[i - 1].first}, {ASET, spc_aset[i - 1].second}, {MPC, 10 + i},
                   {QSET, 9}, {METHOD, 20}, {MODES, -30}});
    lc.run();
    ASSERT_EQ(lc.nerr, 0);
    EXPECT_EQ(lc.ncb, 4);
    EXPECT_EQ(lc.ndl, 0);
    EXPECT_EQ(lc.last_id, 8);
    // INTSPC: (internal set, SPC set, ASET, set of the ASET alone).
    const int expected[4][4] = {{-1, 1, 5, -4}, {-1, 1, 5, -4}, {-2, 1, 6, -5}, {-3, 0, 7, -3}};
    for (int k = 1; k <= 4; ++k)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(lc.spc(k, c), expected[k - 1][c - 1]) << k << "," << c;
    for (int i = 1; i <= 4; ++i) {
        const int r = 4 + i;
        EXPECT_EQ(lc.id(r), 4 + i);
        EXPECT_EQ(lc.w(i, MODES), 4 + i);
        EXPECT_EQ(lc.w(r, SPC), expected[i - 1][0]);
        EXPECT_EQ(lc.w(r, MPC), 10 + i);
        EXPECT_EQ(lc.w(r, METHOD), 30);
        EXPECT_EQ(lc.w(r, MODTRK), 0);
        EXPECT_EQ(lc.w(r, KIND), 1);
        EXPECT_EQ(lc.w(r, ASET), 0);
        // The user's loadcase keeps its commands.
        EXPECT_EQ(lc.w(i, METHOD), 20);
        EXPECT_EQ(lc.w(i, QSET), 9);
        EXPECT_EQ(lc.w(i, MPC), 10 + i);
        EXPECT_EQ(lc.label(r), "MODES FOR CBMETHOD OF LOADCASE " + std::to_string(i));
    }
}

TEST_F(LoadcaseCommandCheck, CreatedRowsMixInOrderOfNeed) {
    Loadcases lc({10, 20, 30}, 1, 1);
    lc.set(1, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}, {SPC, 2}});
    lc.set(2, {{SPC, 4}, {ASET, 5}, {QSET, 9}, {METHOD, 20}, {MODES, -30}});
    lc.run();
    ASSERT_EQ(lc.nerr, 0);
    EXPECT_EQ(lc.ndl, 1);
    EXPECT_EQ(lc.ncb, 1);
    EXPECT_EQ(lc.id(4), 31);
    EXPECT_EQ(lc.w(4, KIND), 2);
    EXPECT_EQ(lc.id(5), 32);
    EXPECT_EQ(lc.w(5, KIND), 1);
    EXPECT_EQ(lc.w(5, SPC), -1);
    EXPECT_EQ((V{lc.spc(1, 1), lc.spc(1, 2), lc.spc(1, 3), lc.spc(1, 4)}), (V{-1, 4, 5, -2}));
    EXPECT_EQ(lc.label(4), "MODES FOR METHOD OF LOADCASE 10");
    EXPECT_EQ(lc.label(5), "MODES FOR CBMETHOD OF LOADCASE 20");
}

TEST_F(LoadcaseCommandCheck, NoRowIsWrittenBeyondTheReservation) {
    Loadcases lc({1, 2}, 0, 1);
    for (int i = 1; i <= 2; ++i) lc.set(i, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}, {SPC, 1}});
    const V idsub_before = lc.idsub;
    lc.run();
    EXPECT_EQ(lc.ndl, 1);
    EXPECT_EQ(lc.nerr, 1);
    EXPECT_EQ(codes(), std::vector<int>{129999});
    EXPECT_TRUE(out_->contains("NO ROW IS LEFT FOR THE MODES LOADCASE OF LOADCASE #       2"));
    // The second loadcase keeps its commands and names no loadcase.
    EXPECT_EQ(lc.w(2, MODES), 0);
    EXPECT_EQ(lc.w(2, METHOD), 3);
    EXPECT_EQ(lc.w(2, SPC), 1);
    EXPECT_EQ(lc.last_id, 3);
    EXPECT_EQ(lc.isub.size(), static_cast<std::size_t>(3 * kNw));
}

TEST_F(LoadcaseCommandCheck, CreatedIdsStopAtTheLargestInteger) {
    // Created loadcases take the ids after the last one issued: the first
    // gets 2147483647, the next finds no id left. That is an error, the
    // loadcase keeps its commands, and no id wraps around.
    Loadcases lc({5, 2147483646}, 1, 1);
    lc.set(1, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}});
    lc.set(2, {{ASET, 5}, {QSET, 9}, {METHOD, 20}, {MODES, -30}});
    lc.run();
    EXPECT_EQ(lc.nerr, 1);
    EXPECT_EQ(lc.ndl, 1);
    EXPECT_EQ(lc.ncb, 0);
    EXPECT_EQ(lc.last_id, 2147483647);
    EXPECT_EQ(lc.id(3), 2147483647);
    EXPECT_EQ(lc.w(1, MODES), 2147483647);
    EXPECT_EQ(lc.w(2, MODES), -30);
    EXPECT_EQ(lc.w(2, METHOD), 20);
    EXPECT_EQ(codes(), std::vector<int>{129999});
    EXPECT_TRUE(out_->contains("NO ID IS LEFT FOR THE MODES LOADCASE OF LOADCASE #2147483646"));

    // With the largest id already issued, a frequency loadcase gets none.
    Loadcases full({2147483647}, 0, 1);
    full.set(1, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}, {SPC, 1}});
    full.run();
    EXPECT_EQ(full.nerr, 1);
    EXPECT_EQ(full.ndl, 0);
    EXPECT_EQ(full.last_id, 2147483647);
    EXPECT_EQ(full.w(1, MODES), 0);
    EXPECT_EQ(full.w(1, METHOD), 3);
    EXPECT_EQ(full.w(1, SPC), 1);
}

TEST_F(LoadcaseCommandCheck, ComponentModesNeedTheirOwnReservation) {
    // One row reserved for a DLOAD loadcase cannot take a component-modes one.
    Loadcases lc({1}, 0, 1);
    lc.set(1, {{ASET, 5}, {QSET, 9}, {METHOD, 20}, {MODES, -30}});
    lc.run();
    EXPECT_EQ(lc.nerr, 1);
    EXPECT_EQ(lc.ncb, 0);
    EXPECT_EQ(lc.ndl, 0);
    EXPECT_EQ(lc.w(1, MODES), -30);
}

TEST_F(LoadcaseCommandCheck, LabelsOnlyForTheFirstTwentyRows) {
    std::vector<int> ids;
    for (int i = 1; i <= 25; ++i) ids.push_back(i);
    Loadcases lc(ids, 0, 1);
    lc.set(25, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}});
    lc.run();
    EXPECT_EQ(lc.ndl, 1);
    EXPECT_EQ(lc.id(26), 26);
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(lc.label(r), "") << r;
}

TEST_F(LoadcaseCommandCheck, LargeIdsAreRightAlignedInEightColumns) {
    Loadcases lc({12345, 9999}, 0, 2);
    lc.set(1, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}});
    lc.set(2, {{DLOAD, 5}, {FREQ, 6}, {METHOD, 3}});
    lc.run();
    EXPECT_EQ(lc.label(3), "MODES FOR METHOD OF LOADCASE    12345");
    EXPECT_EQ(lc.label(4), "MODES FOR METHOD OF LOADCASE 9999");
    EXPECT_EQ(lc.id(3), 12346);
    EXPECT_EQ(lc.id(4), 12347);
}

// Duplicate bulk entries.
class DuplicateEntries : public LoadcaseCommandCheck {};

TEST_F(DuplicateEntries, PointTwiceInOneHeatSetIsOneError) {
    const V ihspc1{5, 3};
    const V ihspcg{12, 7, 12};
    DuplicateCheckTables t;
    t.ihspc1 = ihspc1;
    t.nhspc1 = 1;
    t.ihspcg = ihspcg;
    t.nhspcg = 3;
    int ierr = 4;
    kv12cr(t, ierr);
    EXPECT_EQ(ierr, 5);
    EXPECT_EQ(codes(), std::vector<int>{129131});
    EXPECT_TRUE(out_->contains("DUPLICATION ERROR ON SPC1      #       5."));
    EXPECT_TRUE(out_->contains("GRID #       12 DOF #        0"));
}

TEST_F(DuplicateEntries, HeatSetsAcrossRowsAndFromSpcadd) {
    // Rows: set 5 {12}, set 6 {12}, set 5 {12, 8}, set 9 {8, 8}; set 9 comes
    // from a heat SPCADD, so only set 5 repeats point 12 (positions 1 and 3).
    const V ihspc1{5, 1, 6, 2, 5, 4, 9, 6};
    const V ihspcg{12, 12, 12, 8, 8, 8};
    const V ispcah{1, 9, 0, 0};
    DuplicateCheckTables t;
    t.ihspc1 = ihspc1;
    t.nhspc1 = 4;
    t.ihspcg = ihspcg;
    t.nhspcg = 6;
    t.ispcah = ispcah;
    t.nspcah = 1;
    int ierr = 0;
    kv12cr(t, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(codes(), std::vector<int>{129131});
    EXPECT_TRUE(out_->contains("GRID #       12"));
}

TEST_F(DuplicateEntries, RepeatedSetIdsGivePairsOfMessages) {
    const V igrav{4, 0, 4, 0, 2, 0, 4, 0};
    const V ieigr{3, 10, 0, 3, 0, 0, 3, 5, 0, 1, 0, 0};
    const V icent{1, 0, 0, 2, 0, 0};
    DuplicateCheckTables t;
    t.igrav = igrav;
    t.ngrav = 4;
    t.ieigr = ieigr;
    t.neigr = 2;
    t.icent = icent;
    t.ncent = 2;
    int ierr = 10;
    kv12cr(t, ierr);
    EXPECT_EQ(ierr, 14);
    EXPECT_EQ(codes(), (std::vector<int>{129283, 129283, 129283, 129283}));
    EXPECT_TRUE(out_->contains("DUPLICATION ERROR ON EIGR      SID #:       3."));
    EXPECT_TRUE(out_->contains("SID OF GRAV       CARD MUST BE UNIQUE."));
}

TEST_F(DuplicateEntries, NothingToReportLeavesTheTotal) {
    const V igrav{4, 0};
    const V jspcd{1, 2, 1, 2};
    const V impc{1, 1};
    const V jmpc{1, 1, 1, 1};
    DuplicateCheckTables t;
    t.igrav = igrav;
    t.ngrav = 1;
    t.jspcd = jspcd;
    t.njspcd = 2;
    t.impc = impc;
    t.nimpc = 1;
    t.jmpc = jmpc;
    t.njmpc = 2;
    int ierr = 3;
    kv12cr(t, ierr);
    EXPECT_EQ(ierr, 3);
    EXPECT_TRUE(codes().empty());
    int ndup = 7;
    kv1294(jspcd, 2, 2, ndup);
    EXPECT_EQ(ndup, 0);
    ndup = 7;
    kv1292(jmpc, 2, 2, impc, 2, 1, ndup);
    EXPECT_EQ(ndup, 0);
}

}  // namespace
}  // namespace kelvora
