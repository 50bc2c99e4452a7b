// The entry counts and recodings of the bulk-data prescan, run over small
// bulk data sections through kv12sc. Expected values are what the readers
// will store: one row per element, property, ply, station, member, ...
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/card_normaliser.hpp"
#include "input/constraint_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/dynamic_load_reader.hpp"
#include "input/entry_counts.hpp"
#include "input/input_echo.hpp"
#include "prescan_fixture.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kDeck = 31;

// A prescan over a bulk data section (the lines after BEGIN BULK).
class EntryCountsTest : public PrescanFixture {
protected:
    void SetUp() override {
        PrescanFixture::SetUp();
        dm_init(1000000);
        wire_prescan(400, -7, 4 * 64, kDeck);
    }

    void run(const std::string& bulk) { prescan_text(bulk, "scratch.dat"); }
    std::vector<int> codes() const {
        return {icard_.begin(), icard_.begin() + ps_.nicard};
    }
};

struct CountCase {
    const char* name;
    const char* bulk;             // lines after BEGIN BULK, ENDDATA added
    std::vector<int> icard;       // the codes written, 999 included
    std::map<int, int> a;         // kvc12a words
    std::map<int, int> d;         // kvc12d words
    int errors;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class EntryCountCases : public EntryCountsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EntryCountCases, CountsAndCodes) {
    const CountCase& c = GetParam();
    run(std::string(c.bulk) + "ENDDATA\n");
    EXPECT_EQ(codes(), c.icard);
    for (const auto& [word, value] : c.a) EXPECT_EQ(kvc12a(word), value) << "kvc12a word " << word;
    for (const auto& [word, value] : c.d) EXPECT_EQ(kvc12d(word), value) << "kvc12d word " << word;
    EXPECT_EQ(ps_.ierr, c.errors);
}

const CountCase kCountCases[] = {
    // Solids: a CHEXA is a CHEX20 once a mid-side grid appears (G9 on the
    // first continuation, or anything on the second).
    {"chexa_eight_nodes", "CHEXA,1,1,1,2,3,4,5,6\n,7,8\n", {9, 0, 999}, {{16, 1}, {18, 0}}, {}, 0},
    {"chexa_g9", "CHEXA,1,1,1,2,3,4,5,6\n,7,8,9,10,11,12,13,14\n,15,16,17,18,19,20\n",
     {10, 0, 0, 999}, {{16, 0}, {18, 1}}, {}, 0},
    {"chexa_second_continuation", "CHEXA,1,1,1,2,3,4,5,6\n,7,8\n,15\n", {10, 0, 0, 999},
     {{16, 0}, {18, 1}}, {}, 0},
    {"ctetra_ten_nodes", "CTETRA,1,1,1,2,3,4,5,6\n,7,8,9,10\n", {309, 0, 999}, {{162, 1}, {21, 0}},
     {}, 0},
    {"ctet10_four_nodes", "CTET10,1,1,1,2,3,4\n", {12, 999}, {{21, 1}, {162, 0}}, {}, 0},
    {"cquadr_as_cquad4", "CQUADR,1,1,1,2,3,4\nCTRIAR,2,1,1,2,3\n", {2, 7, 999}, {{12, 1}, {13, 1}},
     {}, 0},
    // PLOAD4: with G1 a PLOAD4, else a PLOAD2 that a direction turns into PLOAD5.
    {"pload4_g1", "PLOAD4,1,10,1.0,,,,5,7\n", {33, 999}, {{53, 1}, {51, 0}, {52, 0}}, {}, 0},
    {"pload4_as_pload2", "PLOAD4,1,10,1.0\n", {32, 999}, {{51, 1}, {52, 1}, {53, 0}}, {}, 0},
    {"pload4_thru", "PLOAD4,1,11,1.0,,,,THRU,20\n", {32, 999}, {{51, 1}, {52, 10}}, {}, 0},
    {"pload4_to_pload5", "PLOAD4,1,11,1.0,,,,THRU,20\n,0,1.0,0.0,0.0\n", {34, 0, 999},
     {{51, 0}, {52, 0}, {54, 1}, {55, 10}}, {}, 0},
    {"pload4_descending_thru", "PLOAD4,1,20,1.0,,,,THRU,11\n", {32, 999}, {{51, 1}, {52, 2}}, {},
     1},
    {"pload2_thru", "PLOAD2,1,1.0,5,THRU,9\n", {32, 999}, {{51, 1}, {52, 5}}, {}, 0},
    {"pload2_list", "PLOAD2,1,1.0,5,6,7\n,8,9\n", {32, 0, 999}, {{51, 1}, {52, 5}}, {}, 0},
    {"pload2_descending", "PLOAD2,1,1.0,9,THRU,5\n", {32, 999}, {{52, 2}}, {}, 1},
    // Properties: rows, plies and stations.
    {"pcomp_three_plies", "PCOMP,1\n,1,0.1,0.0,YES,1,0.1,45.0,YES\n,1,0.1,90.0,YES\n",
     {311, 0, 0, 999}, {{165, 1}, {28, 3}}, {}, 0},
    {"pdamp_four", "PDAMP,1,1.0,2,2.0,3,3.0,4,4.0\n", {88, 999}, {{165, 4}, {28, 4}}, {}, 0},
    {"pelas_two", "PELAS,1,1.0,,,2,2.0\n", {18, 999}, {{165, 2}}, {}, 0},
    {"celas2_own_row", "CELAS2,1,100.0,1,1,2,1\n", {321, 999}, {{19, 1}, {165, 1}}, {}, 0},
    {"pbeaml_three_stations",
     "PBEAML,1,1,CSLIB2,TUBE\n,1.0,0.5,0.0,YES,0.5,0.8,0.4,0.0\n,NO,1.0,0.6,0.3\n",
     {376, 0, 0, 999}, {{165, 1}, {28, 4}}, {}, 0},
    // Coordinate systems, temperatures, constraints.
    {"cord1r_two_systems", "CORD1R,1,1,2,3,2,4,5,6\n", {43, 999}, {{1, 2}, {4, 2}}, {}, 0},
    {"tempd_four_sets", "TEMPD,1,10.0,2,20.0,3,30.0,4,40.0\n", {23, 999}, {{37, 4}}, {}, 0},
    {"spc1_thru", "SPC1,1,123,10,THRU,20\n", {35, 999}, {{58, 1}, {59, 11}}, {}, 0},
    {"spc1_list_and_continuation", "SPC1,1,123,10,11,12\n,13,14\n", {35, 0, 999},
     {{58, 1}, {59, 5}}, {}, 0},
    {"spc1_descending", "SPC1,1,123,20,THRU,10\n", {35, 999}, {{59, 2}}, {}, 1},
    {"spc_triples", "SPC,1,1,123,0.0,2,456,0.5\n", {310, 999}, {{58, 2}, {59, 2}, {267, 1}}, {},
     0},
    {"qset3_thru", "QSET3,1,0,10,THRU,19\n", {349, 999}, {{224, 1}, {225, 10}}, {}, 0},
    {"rbe2_grids", "RBE2,1,1,123,2,3,4\n,5,6\n", {40, 0, 999}, {{26, 1}, {27, 5}}, {}, 0},
    // Non-structural mass lists.
    {"nsm1_thru", "NSM1,1,PSHELL,0.5,10,THRU,20\n", {378, 999}, {{316, 1}, {317, 12}}, {}, 0},
    {"nsm1_thru_by", "NSM1,1,PSHELL,0.5,10,THRU,20,BY,5\n", {378, 999}, {{317, 4}}, {}, 0},
    {"nsm1_all", "NSM1,1,PSHELL,0.5,ALL\n", {378, 999}, {{317, 1}}, {}, 0},
    {"nsm1_descending", "NSM1,1,PSHELL,0.5,20,THRU,10\n", {378, 999}, {{317, 3}}, {}, 1},
    // Eigenvalues and design entries.
    {"eigrl_roots", "EIGRL,1,,,12\nEIGR,2,MGIV,,,,7\n", {352, 41, 999}, {{40, 2}, {175, 19}}, {},
     0},
    {"dtable_labels", "DTABLE,A,1.0,B,2.0\n,C,3.0\n", {59, 0, 999}, {}, {{24, 4}}, 0},
    {"dlink_terms", "DLINK,10,0.0,1.0,1,2.0,2,3.0\n,3,1.0,4,1.0\n", {54, 0, 999}, {},
     {{3, 1}, {4, 4}}, 0},
    {"desvar_and_dlink", "DESVAR,1,A,1.0\nDVAR,2,B,1.0\nDLINK,2,0.0,1.0,1,1.0\n", {53, 53, 54, 999},
     {}, {{1, 2}, {2, 1}, {3, 1}}, 0},
    {"dresp1_and_dresp2", "DRESP1,1,R1,DISP,,,1,10\nDRESP2,2,R2,5\n,DESVAR,1,2,3\n,DRESP1,1\n",
     {56, 57, 0, 0, 999}, {}, {{5, 1}, {6, 1}, {7, 1}, {8, 3}, {10, 1}, {12, 2}}, 0},
    {"dresp1_unknown_type", "DRESP1,1,R1,BOGUS\n", {56, 999}, {}, {{5, 1}, {6, 0}}, 1},
    // DVPROP2 list keywords go by their first 6 (DESVAR, DTABLE) or 4 (DVAR)
    // characters, as the reader takes them: every listed item is counted.
    {"dvprop2_keyword_prefixes", "DVPROP2,1,10,4,1\n,DESVARS,1,2\n,DVARX,3\n,DTABLE1,A,B,C\n",
     {61, 0, 0, 0, 999}, {}, {{17, 1}, {18, 3}, {19, 3}}, 0},
    {"dvprop2_exact_keywords", "DVPROP2,1,10,4,1\n,DESVAR,1,2\n,,5\n,DTABLE,A\n", {61, 0, 0, 0, 999}, {},
     {{17, 1}, {18, 3}, {19, 1}}, 0},
    // Names recognised before the letter dispatch, and synonyms.
    {"loadx_is_load", "LOADX,1,1.0,1.0,2\n", {340, 999}, {}, {}, 0},
    {"echo_switches", "ECHOOFF\nECHOON\n", {159, 158, 999}, {}, {}, 0},
    {"support1_synonym", "SUPPORT1,1,10,123\nSUPORT1,1,11,123\n", {322, 322, 999},
     {{178, 2}, {179, 2}}, {}, 0},
    {"dvprel1_synonym", "DVPREL1,7,PSHELL,1,4\n,1,1.0\n", {60, 0, 999}, {}, {{15, 1}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Entries, EntryCountCases, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryCountsTest, ElementsStartAtTheDriversCountAndSizeTheTopologyWords) {
    ps_.elements_known = 5;
    run("CROD,1,1,1,2\nCBAR,2,1,1,2,0.0,0.0,1.0\nGENEL,3\nCBUSH,4,1,1,2\nENDDATA\n");
    EXPECT_EQ(ps_.nelements, 9);
    EXPECT_EQ(kvc12t(6), 9);
    EXPECT_EQ(kvc12t(7), 9);
    EXPECT_EQ(kvc12a(10), 1);
    EXPECT_EQ(kvc12a(11), 1);
    EXPECT_EQ(kvc12a(189), 1);
    EXPECT_EQ(kvc12a(266), 1);
}

// Counts that a few lines of legal ranges or root counts (eight digits at
// most) can push past a 32-bit integer: the line that would do so is an
// error (120003 with its entry) and adds nothing, so the count stays the
// sum of the lines before it and never wraps.
struct WideCountCase {
    const char* line;  // adds 99999999 each time
    int code;          // its entry code
    int word;          // the kvc12a count word
    const char* name;  // the entry as the message names it
};

void PrintTo(const WideCountCase& c, std::ostream* os) { *os << c.name; }

class WideCounts : public EntryCountsTest, public ::testing::WithParamInterface<WideCountCase> {};

TEST_P(WideCounts, CountBeyondA32BitIntegerIsAnErrorOfTheLine) {
    const WideCountCase& c = GetParam();
    constexpr int kFits = 21;  // 21 * 99999999 < 2**31 - 1 < 22 * 99999999
    std::string bulk;
    for (int k = 0; k <= kFits; ++k) bulk += std::string(c.line) + "\n";
    run(bulk + "ENDDATA\n");
    EXPECT_EQ(kvc12a(c.word), kFits * 99999999);
    EXPECT_EQ(ps_.ierr, 1);
    const std::vector<int> written = codes();
    EXPECT_EQ(std::count(written.begin(), written.end(), c.code), kFits + 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  120003"));
    EXPECT_TRUE(printed_contains(std::string("     SOMETHING WRONG ON ") + c.name));
}

INSTANTIATE_TEST_SUITE_P(Entries, WideCounts,
                         ::testing::Values(WideCountCase{"PLOAD2,1,1.0,1,THRU,99999999", 32, 52, "PLOAD2"},
                                           WideCountCase{"SPC1,1,123,1,THRU,99999999", 35, 59, "SPC1"},
                                           WideCountCase{"USET1,U6,1,1,THRU,99999999", 368, 291, "USET1"},
                                           WideCountCase{"EIGRL,1,,,99999999", 352, 175, "EIGRL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryCountsTest, AnEmptySectionLeavesAllCountsZeroAndOneDtableRow) {
    kvc12a(200) = 77;  // a word the prescan does not own stays as it is
    run("ENDDATA\n");
    EXPECT_EQ(codes(), std::vector<int>{999});
    EXPECT_EQ(kvc12a(1), 0);
    EXPECT_EQ(kvc12a(28), 0);
    EXPECT_EQ(kvc12a(200), 77);
    EXPECT_EQ(kvc12a(83), 1);
    EXPECT_EQ(kvc12d(24), 1);
    EXPECT_EQ(kvc12t(14), 1);
    // STTHICK and STPOWER of the optimizer parameters go to the run values.
    EXPECT_DOUBLE_EQ(kvc12r(27), -0.4);
    EXPECT_DOUBLE_EQ(kvc12r(28), 1.0);
    EXPECT_EQ(ps_.ngrids, 0);
    EXPECT_EQ(ps_.ierr, 0);
}

TEST_F(EntryCountsTest, PropertyRowWidthIsTheWidestEntryAndStaysAt22) {
    // From a narrow start the entries widen the row to what they need.
    kvc11a(5) = 0;
    run("PROD,1,1,1.0\nPSHELL,2,1,0.1\nENDDATA\n");
    EXPECT_EQ(ps_.property_width, 6);
    EXPECT_EQ(kvc12a(165), 2);
    EXPECT_EQ(kvc12t(14), 3);
}

TEST_F(EntryCountsTest, PropertyRowWidthStartsFromTheRunWidth) {
    // A CDAMP2 alone stores its damping value in a PROP row: the width never
    // falls below the run's start width.
    run("CDAMP2,10,2.5,1,1,2,1\nENDDATA\n");
    EXPECT_EQ(ps_.property_width, 22);
}

TEST(PropertyWidth, WidthRules) {
    struct Case {
        int code;
        int before;
        int after;
    };
    const Case cases[] = {
        {14, 0, 2},   {15, 2, 16},  {16, 16, 16}, {18, 0, 3},   {321, 0, 3},  {65, 3, 10},
        {67, 10, 16}, {75, 0, 4},   {84, 0, 4},   {90, 0, 2},   {311, 6, 11}, {327, 0, 22},
        {345, 0, 22}, {376, 11, 22}, {365, 16, 17}, {386, 6, 10}, {17, 6, 6},   {88, 2, 2},
        {342, 0, 0},  {383, 4, 4},  {14, 22, 22}, {16, 22, 22},
    };
    for (const Case& c : cases) {
        int width = c.before;
        kv12gn(c.code, width);
        EXPECT_EQ(width, c.after) << "code " << c.code << " from " << c.before;
    }
}

TEST_F(EntryCountsTest, PropertyWidthWithoutARuleIsReported) {
    int width = 4;
    kv12gn(1, width);
    EXPECT_EQ(width, 4);
    EXPECT_TRUE(printed_contains("ERROR CODE =  129990"));
    EXPECT_TRUE(printed_contains(" IDCARD NUMBER IS NOT IDENTIFIED!"));
}

TEST_F(EntryCountsTest, CtriaSixBecomeCtriaThreeWithT6tot3) {
    run("PARAM,T6TOT3,1\nCTRIA6,1,1,1,2,3,4,5,6\nCTRIA6,2,1,1,2,3,4,5,6\nENDDATA\n");
    EXPECT_EQ(kvc12a(13), 2);
    EXPECT_EQ(kvc12a(15), 0);
    EXPECT_EQ(ps_.t6tot3, 1);
    EXPECT_EQ(ps_.info, 1);
    EXPECT_EQ(ps_.ierr, 0);
    EXPECT_TRUE(printed_contains("WARNING CODE =  129643"));
    EXPECT_TRUE(printed_contains("THERE ARE        2 CTRIA6 ELEMENTS EXISTS."));
}

TEST_F(EntryCountsTest, CtriaSixWithoutT6tot3IsAnError) {
    run("CTRIA6,1,1,1,2,3,4,5,6\nENDDATA\n");
    EXPECT_EQ(kvc12a(15), 1);
    EXPECT_EQ(kvc12a(13), 0);
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  129644"));
}

TEST_F(EntryCountsTest, Cquad8IsCountedRefusedAndTallied) {
    run("CQUAD8,1,1,1,2,3,4,5,6\n,7,8\nENDDATA\n");
    EXPECT_EQ(kvc12a(14), 1);
    EXPECT_EQ(ps_.ierr, 1);
    EXPECT_TRUE(printed_contains(" THE QUAD8 ELEMENT IS NOT AVIALABLE AT THIS TIME."));
    bool tallied = false;
    for (const std::string& line : tally_summary_lines())
        if (line.find(std::to_string(kQuad8RefusalCode)) != std::string::npos) tallied = true;
    EXPECT_TRUE(tallied);
}

TEST_F(EntryCountsTest, FullCountSwitchChangesResponseItems) {
    // Fields 8 and 10 given, 9 blank: every non-blank field, or only the
    // leading ones.
    run("DRESP1,1,R1,DISP,,,1,10,,12\nENDDATA\n");
    EXPECT_EQ(kvc12d(6), 2);
}

TEST_F(EntryCountsTest, ConsecutiveResponseItemsWithoutTheFullCount) {
    ps_.full_count = 0;
    run("DRESP1,1,R1,DISP,,,1,10,,12\nENDDATA\n");
    EXPECT_EQ(kvc12d(6), 1);
}

TEST_F(EntryCountsTest, GrdsetIsStoredAndCheckedOnce) {
    run("GRDSET,,1,,,,2,345\nGRDSET,,0,,,,0\nENDDATA\n");
    EXPECT_EQ(igdset_, (std::vector<std::int32_t>{1, 0, 0, 0}));
    EXPECT_TRUE(printed_contains("ERROR CODE =  120006"));
    EXPECT_TRUE(printed_contains("ERROR CODE =  120005"));
    EXPECT_TRUE(printed_contains("ONLY ONE GRDSET     ENTRY IS ALLOWED."));
    EXPECT_EQ(ps_.ierr, 2);
}

TEST_F(EntryCountsTest, BarorVectorIsStoredAndAZeroVectorRefused) {
    run("BAROR,,7,,,0.0,0.0,1.0\nBEAMOR,,8,,,0.0,0.0,0.0\nENDDATA\n");
    EXPECT_EQ(ibemor_, (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(rbemor_, (std::vector<double>{0.0, 0.0, 1.0}));
    EXPECT_EQ(igbmor_, (std::vector<std::int32_t>{8, 0}));
    EXPECT_EQ(ps_.has_baror, 1);
    EXPECT_EQ(ps_.has_beamor, 1);
    EXPECT_TRUE(printed_contains("ERROR CODE =  129252"));
    EXPECT_EQ(ps_.ierr, 1);
}

TEST_F(EntryCountsTest, DconsKindsEnterTheSumOnce) {
    run("DCONS,STRESS,0.5\nDCONS,STRESS,0.5\nDCONS,SURFACE\nDCONS,1,R1,,1.0\nENDDATA\n");
    EXPECT_EQ(ps_.dcons_kinds, 1 + 4);
    EXPECT_TRUE(printed_contains("ERROR CODE =  129146"));
    EXPECT_EQ(kvc12d(13), 1);
    EXPECT_EQ(kvc12d(14), 1);
    EXPECT_EQ(ps_.ierr, 1);
}

TEST_F(EntryCountsTest, ScalarElementConnectionsWithComponentZeroNeedScalarPoints) {
    run("CELAS1,1,1,101,0,102,1\nCMASS2,2,1.0,103,0\nENDDATA\n");
    // 101 and 103 connect with component 0; 102 names a component.
    EXPECT_EQ(kvc12a(19), 1);
    EXPECT_EQ(kvc12a(115), 1);
    EXPECT_EQ(kvc12a(165), 1);
    // Two scalar points are created and counted with the grids.
    EXPECT_EQ(ps_.ngrids_before_spoints, 0);
    EXPECT_EQ(ps_.ngrids, 2);
}

TEST_F(EntryCountsTest, SpointRangesEnterTheScalarPointList) {
    run("SPOINT,5,THRU,8\nSPOINT,20,21\nENDDATA\n");
    EXPECT_EQ(ps_.nspoint_ids, 6);
    EXPECT_EQ(ps_.ierr, 0);
}

TEST_F(EntryCountsTest, SpointRangeFaults) {
    run("SPOINT,5,THRU,5\nSPOINT,5,THRU\nENDDATA\n");
    EXPECT_TRUE(printed_contains("ERROR CODE =  129093"));
    EXPECT_TRUE(printed_contains("ERROR CODE =  129016"));
    EXPECT_EQ(ps_.nspoint_ids, 0);
}


// ---- The counts against the rows the readers store ---------------------------------
// The bulk data is prescanned, the readers' arrays are created exactly as
// large as the counts say, and the real reader runs over it: a count that
// is too small shows as message 129016 and a cut list.

class CountsSizeReaders : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        constraint_reader.reset();
        frequency_reader.reset();
    }
    void TearDown() override {
        constraint_reader.reset();
        frequency_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // A set table of rows (number, id, 0) of the given width, the id in
    // column key, ascending.
    static int set_table(std::string_view name, int width, int key, std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return numbered_table(name, ids, width, key);
    }

    // Prescans the bulk text and installs the constraint reader over arrays
    // sized by the counts. spc / hspc / aset / qset: the selected sets;
    // intspc: internal constraint set rows (internal set, SPC set, a-set,
    // constraint set of the a-set).
    void prepare_constraints(std::string_view bulk, std::vector<int> spc, std::vector<int> hspc,
                             std::vector<int> aset, std::vector<int> qset,
                             std::vector<std::array<int, 4>> intspc = {}) {
        for (const std::array<int, 4>& row : intspc) intspc_.insert(intspc_.end(), row.begin(), row.end());
        intspc_.resize(intspc_.size() + 4, 0);
        BulkPrescan& ps = prescan();
        ps.intspc.words = intspc_;
        ps.intspc.width = 4;
        ps.intspc.rows = static_cast<int>(intspc.size());
        load(bulk);
        cw_ = ConstraintDriverWords{};
        cw_.nspcs = set_table("IDSPC1", 3, 2, spc);
        cw_.nhspcs = set_table("IDHSPC", 3, 2, hspc);
        cw_.nasets = set_table("IDASET", 3, 2, aset);
        cw_.nqsets = set_table("IDQSET", 3, 2, qset);
        create_ints("INTSPC", static_cast<int>(intspc_.size()));
        const IntRows t("INTSPC", 1);
        for (std::size_t k = 0; k < intspc_.size(); ++k) t(static_cast<int>(k) + 1) = intspc_[k];
        cw_.nintspc = static_cast<int>(intspc.size());
        cw_.nspt = ps.ispont.size();
        create_ints("ISPNT", ps.nspoint_ids);
        create_ints("ISPC1", 3 * kvc12a(58));
        create_ints("ISPCGD", kvc12a(59));
        create_ints("IHSPC1", 2 * kvc12a(58));
        create_ints("IHSPCG", kvc12a(59));
        create_ints("ISPC2", 3 * kvc12a(267));
        create_dbls("RSPC2", kvc12a(267));
        create_ints("IHSPC2", 2 * kvc12a(267));
        create_dbls("RHSPC2", kvc12a(267));
        create_ints("ISPCAD", 4 * static_cast<int>(intspc.size()));
        create_ints("ISPCAS", 2 * static_cast<int>(intspc.size()));
        create_ints("IASET", 3 * kvc12a(178));
        create_ints("IASETG", 2 * kvc12a(179));
        create_ints("IQSET", 2 * kvc12a(224));
        create_ints("IQSETG", 2 * kvc12a(225));
        create_ints("IUSET", 2 * kvc12a(290));
        create_ints("IUSETG", 2 * kvc12a(291));
        reader(9) = [this](BulkReadContext& c) { kv12rs(c, cw_); };
    }

    // Prescans the bulk text and installs the frequency-response reader over
    // table arrays sized by the counts; every table id given is requested.
    void prepare_tables(std::string_view bulk, std::vector<int> tdmp, std::vector<int> dtbl,
                        std::vector<int> trt1) {
        load(bulk);
        fw_ = FrequencyDriverWords{};
        create_ints("ITBDMP", 4 * kvc12a(124));
        create_dbls("TABDMP", 2 * kvc12a(125));
        create_ints("ITABL1", 3 * kvc12a(129));
        create_dbls("TABLE1", 2 * kvc12a(130));
        create_ints("ITABL2", 3 * kvc12a(131));
        create_dbls("RTABL2", kvc12a(131));
        create_dbls("TABLE2", 2 * kvc12a(132));
        create_ints("ITABL3", 3 * kvc12a(133));
        create_dbls("RTABL3", 2 * kvc12a(133));
        create_dbls("TABLE3", 2 * kvc12a(134));
        create_ints("ITRND1", 5 * kvc12a(302));
        create_dbls("RTRND1", 2 * kvc12a(303));
        fw_.idtdmp_rows = set_table("IDTDMP", 3, 2, tdmp);
        fw_.iddtbl_rows = set_table("IDDTBL", 4, 4, dtbl);
        fw_.idtrt1_rows = set_table("IDTRT1", 3, 2, trt1);
        reader(7) = [this](BulkReadContext& c) { kv12rf(c, fw_); };
    }

    std::vector<std::int32_t> intspc_;
    ConstraintDriverWords cw_;
    FrequencyDriverWords fw_;
};

// SPC continuation lines carry one (grid, component) pair in fields 3/4
// and, optionally, one in fields 6/7: each grid is a constraint row and a
// grid reference of its own.
struct SpcCase {
    const char* name;
    const char* bulk;
    bool heat;  // the set is a heat transfer set
    int rows;   // rows (and grid references) of the whole entry
};

void PrintTo(const SpcCase& c, std::ostream* os) { *os << c.name; }

class SpcContinuationCounts : public CountsSizeReaders,
                              public ::testing::WithParamInterface<SpcCase> {};

TEST_P(SpcContinuationCounts, EveryPairHasItsRow) {
    const SpcCase& c = GetParam();
    prepare_constraints(c.bulk, c.heat ? std::vector<int>{} : std::vector<int>{5},
                        c.heat ? std::vector<int>{5} : std::vector<int>{}, {}, {});
    EXPECT_EQ(kvc12a(58), c.rows);
    EXPECT_EQ(kvc12a(59), c.rows);
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(c.heat ? cw_.ihspc1 : cw_.ispc1, c.rows);
    EXPECT_EQ(c.heat ? cw_.ihspcg : cw_.ispcgd, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Prescan, SpcContinuationCounts,
    ::testing::Values(
        SpcCase{"TwoPairsOnTheContinuation", "SPC,5,10,1\n+,,11,2,0.0,12,3,0.0\nENDDATA\n", false, 3},
        SpcCase{"OnePairPerContinuation",
                "SPC,5,10,1,,11,2\n+,,12,3,0.0\n+,,13,4\nENDDATA\n", false, 4},
        SpcCase{"HeatTransfer", "SPC,5,10,,300.0\n+,,11,,0.0,12,,0.0\nENDDATA\n", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ASET2 and QSET2 continuation lines are (grid, component) pairs in fields
// 2/3, 4/5, 6/7, 8/9: one member per grid, also where the component is
// blank (a scalar point). An a-set that an internal constraint set names is
// also stored as one constraint row per grid.
struct PairSetCase {
    const char* name;
    const char* bulk;
    int word;      // member count word: 179 (ASET2) or 225 (QSET2)
    int members;   // (grid, component) pairs of the entry
    int copies;    // constraint rows and grid references of the internal set
};

void PrintTo(const PairSetCase& c, std::ostream* os) { *os << c.name; }

class PairSetContinuationCounts : public CountsSizeReaders,
                                  public ::testing::WithParamInterface<PairSetCase> {};

TEST_P(PairSetContinuationCounts, EveryGridIsAMember) {
    const PairSetCase& c = GetParam();
    // INTSPC: internal set 900 (no SPC set of its own) for the a-set 1,
    // whose constraints form set 901.
    prepare_constraints(c.bulk, {900, 901}, {}, {1}, {2}, {{900, 0, 1, 901}});
    EXPECT_EQ(kvc12a(c.word), c.members);
    EXPECT_EQ(kvc12a(58), c.copies);
    EXPECT_EQ(kvc12a(59), c.copies);
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(c.word == 179 ? cw_.iasetg : cw_.iqsetg, c.members);
    EXPECT_EQ(cw_.ispc1, c.copies);
    EXPECT_EQ(cw_.ispcgd, c.copies);
}

INSTANTIATE_TEST_SUITE_P(
    Prescan, PairSetContinuationCounts,
    ::testing::Values(
        PairSetCase{"Aset2ScalarPoints", "SPOINT,20,21\nASET2,1,10,123\n+,20,,21,,22,1\nENDDATA\n",
                    179, 4, 4},
        PairSetCase{"Aset2FourPairs", "ASET2,1,10,123\n+,20,1,21,2,22,3,23,4\nENDDATA\n", 179, 5, 5},
        PairSetCase{"Aset2TwoContinuations",
                    "SPOINT,30\nASET2,1,10,1,11,2\n+,20,3\n+,30,0,31,6\nENDDATA\n", 179, 5, 5},
        PairSetCase{"Qset2ScalarPoints", "SPOINT,20,21\nQSET2,2,10,1\n+,20,,21\nENDDATA\n", 225, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// USET1 stores its grid G1 and, with THRU, every grid of the range up to G2;
// a descending range is an input error and stores G1 alone.
struct Uset1Case {
    const char* name;
    const char* bulk;
    int count;   // the member count
    int stored;  // the members the reader stores
    int errors;  // errors of the prescan
};

void PrintTo(const Uset1Case& c, std::ostream* os) { *os << c.name; }

class Uset1Counts : public CountsSizeReaders, public ::testing::WithParamInterface<Uset1Case> {};

TEST_P(Uset1Counts, ThruRangeMembers) {
    const Uset1Case& c = GetParam();
    prepare_constraints(c.bulk, {}, {}, {}, {});
    EXPECT_EQ(kvc12a(290), 1);
    EXPECT_EQ(kvc12a(291), c.count);
    EXPECT_EQ(prescan().ierr, c.errors);
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(cw_.iusetg, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Prescan, Uset1Counts,
    ::testing::Values(Uset1Case{"Range", "USET1,U6,1,10,THRU,20\nENDDATA\n", 11, 11, 0},
                      Uset1Case{"RangeOfOne", "USET1,U6,1,10,THRU,10\nENDDATA\n", 1, 1, 0},
                      Uset1Case{"ListAndContinuation", "USET1,U6,1,10,11,12\n+,13\nENDDATA\n", 4, 4, 0},
                      Uset1Case{"Descending", "USET1,U6,1,20,THRU,10\nENDDATA\n", 2, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The x-y tables store every pair of a continuation line whose x and y are
// both numbers; a pair holding SKIP is passed over wherever it stands, and
// ENDT ends the list.
struct TableCase {
    const char* name;
    const char* bulk;
    int word;    // the point count word
    int points;  // the points of the table
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class TablePointCounts : public CountsSizeReaders, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TablePointCounts, PairsAroundSkip) {
    const TableCase& c = GetParam();
    prepare_tables(c.bulk, {5}, {5}, {5});
    EXPECT_EQ(kvc12a(c.word), c.points);
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    const int stored = c.word == 125   ? fw_.tbdmp_points
                       : c.word == 130 ? fw_.tabl1_points
                       : c.word == 132 ? fw_.tabl2_points
                       : c.word == 134 ? fw_.tabl3_points
                                       : fw_.trnd1_points;
    EXPECT_EQ(stored, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Prescan, TablePointCounts,
    ::testing::Values(
        TableCase{"Tabled1SkipPair", "TABLED1,5\n+,1.,1.,SKIP,SKIP,2.,2.,ENDT\nENDDATA\n", 130, 2},
        TableCase{"Tabled2SkipInY", "TABLED2,5,0.5\n+,1.,1.,2.,skip,3.,3.,ENDT\nENDDATA\n", 132, 2},
        TableCase{"Tabled3TwoSkips",
                  "TABLED3,5,0.5,2.0\n+,1.,1.,SKIP,SKIP,SKIP,SKIP,2.,2.\n+,3.,3.,ENDT\nENDDATA\n", 134, 3},
        TableCase{"Tabdmp1SkipPair", "TABDMP1,5\n+,0.,0.01,SKIP,SKIP,10.,0.02,ENDT\nENDDATA\n", 125, 2},
        TableCase{"Tabrnd1SkipPair", "TABRND1,5\n+,0.,1.,SKIP,SKIP,10.,2.,20.,3.\n+,30.,4.,ENDT\nENDDATA\n",
                  303, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvora
