// The input phase driver: its stages from the deck copy to the model
// arrays, the set tables and the cross-reference, the early ends, the
// stage labels, the free-space bounds and the analysis parameter defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/input_arrays.hpp"
#include "input/input_driver.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/messages.hpp"
#include "run/program_entry.hpp"
#include "input_phase_fixture.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// The phase called with values the phase must overwrite in its result words.
struct PhaseArgs : InputPhaseCall {
    PhaseArgs() {
        idesop = 5;
        itopo = 3;
        ishape = 9;
        itapel = 9;
        itsmoo = 9;
    }
};

// A bulk data section of a clamped bar with a tip load: seven entries, one
// comment line.
const std::string kBulk =
    "BEGIN BULK\n"
    "$ two grids and one bar\n"
    "GRID    1               0.0     0.0     0.0\n"
    "GRID    2               250.0   0.0     0.0\n"
    "CBAR    1       1       1       2       0.0     1.0     0.0\n"
    "PBAR    1       1       800.0   26667.  106667. 75000.\n"
    "MAT1    1       210000.0        0.3\n"
    "SPC1    1       123456  1\n"
    "FORCE   10      2       0       1000.0  0.0     0.0     -1.0\n"
    "ENDDATA\n";

bool exists(std::string_view name) {
    const DmArrayInfo i = dm_info(name);
    return i.state != DmState::Absent && i.state != DmState::Deleted;
}

bool scratch_copy_left() {
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind("TOLMAXS", 0) == 0) return true;
    return false;
}

int line_index(const Lines& lines, std::string_view text) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].find(text) != std::string::npos) return static_cast<int>(k);
    return -1;
}

class InputDriverTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        run_sizes.lenvec = 2000000;
        run_sizes.buffer_count = 4;
        run_sizes.buffer_words = 1024;
    }
    // The run initialisation on the deck, then the input phase.
    void run(const std::string& deck) {
        write_text_file("run.dat", deck);
        unit_attach(kvc11i(3), std::fopen("run.dat", "r"), true, "run.dat");
        DriverState state;
        ASSERT_EQ(kv1100(state), 0);
        early_errors_ = state.early_errors;
        a_.run();
    }
    PhaseArgs a_;
    int early_errors_ = 0;
};

TEST_F(InputDriverTest, CleanDeckRunsEveryStageAndLeavesTheirArrays) {
    a_.slabel[3].set("OLD LABEL");
    a_.clabel[0].set("OLD COMBINATION");
    run("$ executive\nANALYSIS\nCEND\nTITLE = BAR\nSET 1 = 1 THRU 3\n"
        "LOADCASE 1\n  LABEL = FIRST\n  SPC = 1\n  LOAD = 10\n"
        "LOADCASE 2\n  SPC = 1\n  LOAD = 10\n" +
        kBulk);
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_EQ(a_.iwarn, 0);
    EXPECT_EQ(a_.ianals, 2);
    // Start values of the arguments the stages fill.
    EXPECT_EQ(a_.isolop, 0);
    EXPECT_EQ(a_.itopo, 0);
    // TSMOOT settled by the symmetry step: on, as the deck has no TSYM.
    EXPECT_EQ(a_.itsmoo, 1);
    EXPECT_EQ(a_.itapel, 1);
    EXPECT_EQ(a_.ishape, 0);
    // Run words: the reader's defaults, TVAR passed in at -1.
    EXPECT_EQ(a_.iters, -1);
    EXPECT_EQ(a_.iopt12, -1);
    EXPECT_EQ(a_.imprnt, -1);
    EXPECT_EQ(a_.iopt16, 1);
    EXPECT_EQ(a_.iopt17, 1);
    EXPECT_EQ(a_.iopt24, 1);
    EXPECT_EQ(a_.isnsout, 0);
    // TVAR not given: the default of a run without topology design.
    EXPECT_EQ(a_.idesop, 2);
    const std::array<int, 11> tsurf{1, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(a_.isurf, tsurf);
    EXPECT_EQ(a_.slabel[0].trimmed(), "FIRST");
    EXPECT_EQ(a_.slabel[1].trimmed(), "");
    EXPECT_EQ(a_.slabel[3].trimmed(), "");
    EXPECT_EQ(a_.clabel[0].trimmed(), "");
    EXPECT_EQ(kvc00t.sub(1, 3), "BAR");

    // Loadcase tables: two loadcases; the SET with its three members.
    EXPECT_EQ(dm_info("IDSUB").length, 2 * 2);
    EXPECT_EQ(dm_info("ISUB").length, 103 * 2);
    // ISUB2 is a table of the phase only.
    EXPECT_FALSE(exists("ISUB2"));
    EXPECT_EQ(dm_info("IDSET").length, 2);
    EXPECT_EQ(dm_info("ISET").length, 2);
    EXPECT_EQ(dm_info("JSET").length, 3);
    EXPECT_EQ(wi(ij("IDSUB"))[1], 1);
    EXPECT_EQ(wi(ij("IDSUB"))[3], 2);
    EXPECT_EQ(dm_info("IDECHO").length, 187);
    EXPECT_EQ(dm_info("IDPRM").length, 100);
    // No LOADCOM: no combination tables.
    for (std::string_view name : {"IDSUBC", "ISUBC", "SEQI$"}) EXPECT_FALSE(exists(name)) << name;
    // Work arrays of the stages are gone.
    for (std::string_view name : {"KSET$", "IGFLAG", "ISURF", "IWORK$"})
        EXPECT_FALSE(exists(name)) << name;

    // The code list of the bulk lines is deleted once the set tables are done.
    EXPECT_FALSE(exists("ICARD$"));
    // The set directories of the two loadcases: SPC set 1 and LOAD set 10,
    // one row each of (internal number, set id).
    ASSERT_TRUE(exists("IDSPC1"));
    EXPECT_EQ(dm_info("IDSPC1").length, 2);
    EXPECT_EQ(wi(ij("IDSPC1"))[0], 1);
    EXPECT_EQ(wi(ij("IDSPC1"))[1], 1);
    ASSERT_TRUE(exists("IDLOAD"));
    EXPECT_EQ(dm_info("IDLOAD").length, 2);
    EXPECT_EQ(wi(ij("IDLOAD"))[1], 10);
    // Both loadcases are static: word 22 of their records.
    EXPECT_EQ(wi(ij("ISUB"))[21], 1);
    EXPECT_EQ(wi(ij("ISUB"))[103 + 21], 1);
    // No other set kind is selected.
    for (std::string_view name : {"IDMPC", "IDTEMP", "IDGRAV", "IDEIGR", "IDDLOA", "IDHSPC"})
        EXPECT_FALSE(exists(name)) << name;
    // The FORCE row refers to its load set and grid by position.
    ASSERT_TRUE(exists("IFORC"));
    EXPECT_EQ(wi(ij("IFORC"))[0], 1);
    EXPECT_EQ(wi(ij("IFORC"))[1], 2);
    EXPECT_EQ(dm_info("IOPRM").length, 60);
    EXPECT_EQ(dm_info("ROPRM").length, 60);
    EXPECT_EQ(dm_info("IAPPRX").length, kvc11a(9));
    EXPECT_EQ(dm_info("ISCRN").length, 20);
    // Identifier tables without rows are deleted by their fits.
    for (std::string_view name : {"IDLLOD", "IDSPCA", "IDHSPA", "IDMPCA", "IDHMPA"})
        EXPECT_FALSE(exists(name)) << name;
    // The property row width: the run's start width, which the PBAR entry
    // (16 words) does not widen.
    EXPECT_EQ(kvc11a(5), 22);
    // The limit tables: ILIMIT was the phase's own, the others are handed
    // on released.
    EXPECT_FALSE(exists("ILIMIT"));
    EXPECT_EQ(dm_info("RLIMIT").state, DmState::Released);
    EXPECT_EQ(dm_info("PLIMIT").state, DmState::Released);
    // At the end of the phase no array of the phase is still reserved.
    for (const InputArray& a : input_array_table()) {
        const DmState st = dm_info(a.name).state;
        EXPECT_TRUE(st != DmState::Writing && st != DmState::Reading) << a.name;
    }
    // Model arrays from the counts: two grids, one bar element.
    EXPECT_EQ(dm_info("IDGRID").length, 2 * 2);
    EXPECT_EQ(dm_info("IDELEM").length, 4 * 1);
    EXPECT_TRUE(exists("IDBEAM"));

    EXPECT_FALSE(scratch_copy_left());
    EXPECT_FALSE(unit_is_open(kvc11j(18)));
}

TEST_F(InputDriverTest, StageLabelsFollowTheStageOrderFromLevelFive) {
    const std::vector<std::string> labels = {"MODULE KV12SE", "MODULE KV12SS", "MODULE KV12RC",
                                             "MODULE KV12SC", "MODULE LOADCA"};
    run("DIAG = 11, 125\nANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n" + kBulk);
    ASSERT_EQ(a_.ierr, 0);
    const Lines lines = printed();
    int previous = -1;
    for (const auto& label : labels) {
        const int at = line_index(lines, label);
        EXPECT_GT(at, previous) << label;
        previous = at;
    }
}

TEST_F(InputDriverTest, NoStageLabelsBelowLevelFive) {
    run("DIAG = 11, 124\nANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n" + kBulk);
    ASSERT_EQ(a_.ierr, 0);
    for (std::string_view label : {"KV12SE", "KV12SS", "KV12RC", "KV12SC", "LOADCA"})
        EXPECT_EQ(line_index(printed(), label), -1) << label;
}

// Each early end stops the phase at its test; what was built before stays,
// nothing after it is made, and the scratch copy is deleted.
TEST_F(InputDriverTest, EarlyEndsStopAtTheirTests) {
    struct Case {
        std::string name;
        std::string deck;
        int ierr;
        int code;  // a message that must have been counted (0: none)
        int icycle;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"executive error", "FOO = 1\nCEND\nLOADCASE 1\n" + kBulk, 1, 120101, 0, {},
         {"ICARD$", "IDSUB", "IOPRM"}},
        {"restart from cycle 0", "RESTART 0\nCEND\nFOOBAR = 1\nBEGIN BULK\nGRIDDLE\nENDDATA\n", 0,
         0, -1, {}, {"ICARD$", "IDSUB", "IOPRM"}},
        {"solution control error", "ANALYSIS\nCEND\nFOOBAR = 1\nLOADCASE 1\n" + kBulk, 1,
         120001, 0, {"IDSUB", "ICARD$", "IOPRM"}, {"ILIMIT", "IDGRID"}},
        {"sensitivity without output", "SENSITIVITY\nCEND\nLOADCASE 1\n  SPC = 1\n" + kBulk, 1,
         129134, 0, {"IDSUB", "IOPRM"}, {"ILIMIT", "IDGRID"}},
        {"bulk data error",
         "ANALYSIS\nCEND\nLOADCASE 1\nBEGIN BULK\nGRID    1               0.0     0.0     0.0\n"
         "GRIDDLE 2\nENDDATA\n",
         1, 120001, 0, {"ICARD$", "IOPRM"}, {"ILIMIT", "IDGRID"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        a_ = PhaseArgs{};
        run(c.deck);
        EXPECT_EQ(a_.ierr, c.ierr);
        if (c.code != 0) {
            EXPECT_EQ(tally_count(c.code), 1);
        }
        EXPECT_EQ(a_.icycle, c.icycle);
        for (const auto& name : c.present) EXPECT_TRUE(exists(name)) << name;
        for (const auto& name : c.absent) EXPECT_FALSE(exists(name)) << name;
        EXPECT_FALSE(scratch_copy_left());
        EXPECT_FALSE(unit_is_open(kvc11j(18)));
    }
}

TEST_F(InputDriverTest, SensitivityRunWithItsOutputHasNoError) {
    run("SENSITIVITY\nCEND\nSENSITIVITY = BOTH\nLOADCASE 1\n  SPC = 1\n" + kBulk);
    EXPECT_EQ(tally_count(129134), 0);
    EXPECT_NE(a_.isnsout, 0);
}

// User libraries are loaded after a clean prescan, never in a CHECK run: a
// library that cannot be loaded is an error only when loading is tried.
TEST_F(InputDriverTest, UserLibrariesLoadOnlyOutsideCheckRuns) {
    struct Case {
        std::string run_type;
        int ierr;
        int failures;
    };
    const Case cases[] = {{"CHECK", 0, 0}, {"ANALYSIS", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run_type);
        TearDown();
        SetUp();
        a_ = PhaseArgs{};
        run(c.run_type + "\nDLIB = /no/such/library.so\nCEND\nLOADCASE 1\n" + kBulk);
        EXPECT_EQ(a_.ierr, c.ierr);
        EXPECT_EQ(tally_count(129532), c.failures);
        // A failed load ends the phase before the model arrays.
        EXPECT_EQ(exists("IDGRID"), c.failures == 0);
    }
}

TEST_F(InputDriverTest, ReduceMakesTheRunTypeFour) {
    run("REDUCE\nCEND\nLOADCASE 1\n" + kBulk);
    EXPECT_EQ(a_.ianals, 4);
}

TEST_F(InputDriverTest, DirectoryPrintAtModuleTwoLevelOne) {
    run("DIAG = 21\nANALYSIS\nCEND\nLOADCASE 1\n" + kBulk);
    const Lines lines = printed();
    const std::string blank60(60, ' ');
    for (const std::string& line : {" DIRXSV =" + blank60, " DIRDAF =" + blank60,
                                    " DIRSAF =" + blank60, " USERNM = " + blank60,
                                    " UFDATA = " + blank60})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Bytes of a user matrix file, little-endian records framed by their byte
// counts: the header (order in word 2), the degrees of freedom, the rows of
// the upper triangle.
void write_matrix(const std::string& path, std::int32_t n) {
    std::vector<unsigned char> b;
    auto i32 = [&](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(u >> (8 * k)));
    };
    auto f64 = [&](double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int k = 0; k < 8; ++k) b.push_back(static_cast<unsigned char>(u >> (8 * k)));
    };
    i32(16);
    for (std::int32_t v : {1, n, 0, 0}) i32(v);
    i32(16);
    i32(8 * n);
    for (std::int32_t k = 1; k <= n; ++k) {
        i32(k);
        i32(1);
    }
    i32(8 * n);
    for (std::int32_t row = 1; row <= n; ++row) {
        i32(8 * (n - row + 1));
        for (std::int32_t col = row; col <= n; ++col) f64(row == col ? 2.0 : -1.0);
        i32(8 * (n - row + 1));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

TEST_F(InputDriverTest, UserMatrixOfOrderThreeSizesItsTablesAndDumps) {
    write_matrix("k.mat", 3);
    // The matrix couples grids 1 to 3: the model has all three.
    const std::string bulk = kBulk.substr(0, kBulk.rfind("ENDDATA")) +
                             "GRID    3               500.0   0.0     0.0\nENDDATA\n";
    run("DIAG = 127\nANALYSIS\nK2UU = k.mat\nCEND\nLOADCASE 1\n" + bulk);
    EXPECT_EQ(a_.ierr, 0);

    EXPECT_EQ(dm_info("K2UUI").length, 60);
    EXPECT_EQ(dm_info("IK2UU").length, 5);
    EXPECT_EQ(dm_info("IDK2UU").length, 3);
    EXPECT_EQ(dm_info("IK2UUG").length, 6);
    EXPECT_EQ(dm_info("RK2UU").length, 12);
    EXPECT_FALSE(exists("IM2UUG"));
    // The six values of the packed triangle, diagonal first.
    const double* r = wd(ij("RK2UU"));
    EXPECT_EQ(r[0], 2.0);
    EXPECT_EQ(r[1], -1.0);
    EXPECT_EQ(wi(ij("IDK2UU"))[2], 99999998);
    // The dump shows the six values as one row of six columns.
    const Lines lines = printed();
    const int head = line_index(lines, "ARRAY \"RK2UU\"");
    ASSERT_GE(head, 0);
    ASSERT_LT(head + 1, static_cast<int>(lines.size()));
    EXPECT_NE(lines[static_cast<std::size_t>(head + 1)].find("ROWS =       1     COLUMNS =       6"),
              std::string::npos);
}

TEST(FreeSpaceBounds, SinglePrecisionArithmetic) {
    struct Case {
        std::int64_t f;
        std::int64_t code_list;
        int rows, third;
    };
    const Case cases[] = {
        // 1000 x 0.01 in single precision rounds to 10: 8 rows, not 7.
        {1000, 198, 8, 48},
        {0, 0, 0, 0},
        {10, 0, 0, 0},
        {100, 18, 0, 3},
        {50000000, 9999998, 499998, 2499998},
    };
    for (const auto& c : cases) {
        const FreeSpaceBounds b = free_space_bounds(c.f);
        EXPECT_EQ(b.code_list, c.code_list) << c.f;
        EXPECT_EQ(b.table_rows, c.rows) << c.f;
        EXPECT_EQ(b.third, c.third) << c.f;
    }
}

TEST(MatchMode, ClassOfTheMatchEntries) {
    struct Case {
        int x, y, mode;
    };
    const Case cases[] = {{0, 0, 0}, {2, 2, 1}, {0, 3, 2}, {1, 3, 3}, {3, 1, 0}, {0, -1, 0}};
    for (const auto& c : cases) EXPECT_EQ(match_mode(c.x, c.y), c.mode) << c.x << " " << c.y;
}

TEST(ParamBlock, DefaultsAndDestinations) {
    ParamBlock p;
    struct IntCase {
        std::string_view key;
        int value;
        ParamDest dest;
        int where;
    };
    const IntCase ints[] = {
        {"SOLVER", 1, ParamDest::Kvc12a, 83},  {"EOF", -1, ParamDest::Kvc12a, 111},
        {"COUPMA", 1, ParamDest::Kvc12a, 85},  {"GRDPNT", -1, ParamDest::Kvc12a, 210},
        {"THETA", -2, ParamDest::Kvc12a, 260}, {"XSVMAX", 4096, ParamDest::Kvc12a, 298},
        {"SHAPEC", 0, ParamDest::Argument, 28}, {"TAPELB", 1, ParamDest::Argument, 29},
        {"TSMOOT", -1, ParamDest::Argument, 30}, {"IPRM5", 0, ParamDest::Kvc12a, 257},
        {"GSDIRE", 1, ParamDest::Kvc12a, 328}, {"INREL", 0, ParamDest::Stage, 0},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(p.ivalue(c.key), c.value) << c.key;
        const int row = ParamBlock::row(c.key, ParamType::Integer);
        ASSERT_GE(row, 0) << c.key;
        EXPECT_EQ(param_defaults()[static_cast<std::size_t>(row)].dest, c.dest) << c.key;
        EXPECT_EQ(param_defaults()[static_cast<std::size_t>(row)].where, c.where) << c.key;
    }
    struct RealCase {
        std::string_view key;
        double value;
        int where;
    };
    const RealCase reals[] = {
        {"WTMASS", 1.0, 1}, {"MAXRAT", 1.0e7, 3}, {"TBETA", 1.0 / 3.0, 9}, {"TGAMA", 0.5, 10},
        {"XSV1", 10.0, 13}, {"XSV2", 2.4, 14},    {"XSV3", 1.7, 15},       {"THETA", 0.0, 21},
        {"SPCFTO", 1.0e-8, 25}, {"PRCONT", 0.001, 26},
    };
    for (const auto& c : reals) {
        EXPECT_EQ(p.rvalue(c.key), c.value) << c.key;
        const int row = ParamBlock::row(c.key, ParamType::Real);
        ASSERT_GE(row, 0) << c.key;
        EXPECT_EQ(param_defaults()[static_cast<std::size_t>(row)].dest, ParamDest::Kvc12r);
        EXPECT_EQ(param_defaults()[static_cast<std::size_t>(row)].where, c.where) << c.key;
    }
    // MODACC and RESVEC are one value.
    p.ivalue("RESVEC") = 1;
    EXPECT_EQ(p.ivalue("MODACC"), 1);
    p.reset();
    EXPECT_EQ(p.ivalue("MODACC"), 0);
    EXPECT_EQ(ParamBlock::row("NOSUCH", ParamType::Integer), -1);
    EXPECT_EQ(ParamBlock::row("WTMASS", ParamType::Integer), -1);
    // Every key fits the reader's six characters and names one value of
    // each kind at most.
    for (std::size_t k = 0; k < param_defaults().size(); ++k) {
        const ParamDefault& d = param_defaults()[k];
        EXPECT_LE(d.key.size(), 6u) << d.key;
        EXPECT_EQ(ParamBlock::row(d.key, d.type), static_cast<int>(k)) << d.key;
    }
}

// ---- The stages after reading -----------------------------------------------

// A bulk section of two bars on three grids (no loads, no constraints);
// `extra` entries go in front of ENDDATA.
std::string bars(const std::string& extra) {
    return "BEGIN BULK\n"
           "GRID    1               0.0     0.0     0.0\n"
           "GRID    2               250.0   0.0     0.0\n"
           "GRID    3               500.0   0.0     0.0\n"
           "CBAR    1       1       1       2       0.0     1.0     0.0\n"
           "CBAR    2       1       2       3       0.0     1.0     0.0\n"
           "PBAR    1       1       800.0   26667.  106667. 75000.\n"
           "MAT1    1       210000.0        0.3\n" +
           extra + "ENDDATA\n";
}

std::vector<std::int32_t> words_of(std::string_view name) {
    const std::int64_t n = dm_info(name).length;
    const std::int32_t* w = wi(ij(name));
    return {w, w + n};
}

// With LOAD, SPCADD and MPCADD entries every stage records its label, in
// the order of the stages.
TEST_F(InputDriverTest, EveryStageLabelInTheStageOrder) {
    run("DIAG = 11, 125\nANALYSIS\nCEND\nLOADCASE 1\n  SPC = 100\n  MPC = 200\n  LOAD = 2\n" +
        bars("SPC1    1       123456  1\n"
             "SPCADD  100     1\n"
             "MPC     5       3       1       1.0     2       1       -1.0\n"
             "MPCADD  200     5\n"
             "LOAD    2       1.0     1.0     10\n"
             "FORCE   10      3       0       1000.0  0.0     0.0     -1.0\n"));
    ASSERT_EQ(a_.ierr, 0);
    const Lines lines = printed();
    int previous = -1;
    for (std::string_view label : {"KV12SE", "KV12SS", "KV12RC", "KV12SC", "LOADCA", "BULKRE",
                                   "KV12SP", "KV12LL", "KV12SA", "KV12MA", "KV12CR", "RENUM "}) {
        const int at = line_index(lines, "MODULE " + std::string(label));
        EXPECT_GT(at, previous) << label;
        previous = at;
    }
    // The SPC1 row of set 1 now belongs to SPCADD set 100, the MPC
    // equation of set 5 to MPCADD set 200: both directories hold the
    // combined set, which their rows name by position.
    EXPECT_EQ(words_of("IDSPC1"), (std::vector<std::int32_t>{1, 1, 2, 100}));
    EXPECT_EQ(wi(ij("ISPC1"))[0], 2);
    EXPECT_EQ(words_of("IDMPC"), (std::vector<std::int32_t>{1, 200}));
    EXPECT_EQ(wi(ij("IMPC"))[0], 1);
}

// Loadcases select LOAD sets 10 and 30, a LOAD entry names set 20 as a
// member: the load set directory lists all three once, in order.
TEST_F(InputDriverTest, LoadSetDirectoryTakesTheMembersOfLoadEntries) {
    run("ANALYSIS\nCEND\nLOADCASE 1\n  LOAD = 10\nLOADCASE 2\n  LOAD = 30\n" +
        bars("LOAD    10      1.0     2.0     20\n"
             "FORCE   20      3       0       1.0     0.0     0.0     -1.0\n"
             "FORCE   30      3       0       1.0     0.0     0.0     -1.0\n"));
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_EQ(words_of("IDLOAD"), (std::vector<std::int32_t>{1, 10, 2, 20, 3, 30}));
    // FORCE 20 is not selected itself: its row becomes the row of LOAD 10,
    // its value scaled by 1.0 x 2.0.
    ASSERT_EQ(dm_info("IFORC").length, 2 * 3);
    EXPECT_EQ(wi(ij("IFORC"))[0], 1);
    EXPECT_EQ(wd(ij("RFORC"))[0], 2.0);
    EXPECT_EQ(wi(ij("IFORC"))[3], 3);
    EXPECT_EQ(wd(ij("RFORC"))[4], 1.0);
}

// A transient loadcase is one error, printed through the message tally,
// and the phase ends at its next test (after the bulk prescan).
TEST_F(InputDriverTest, TransientLoadcaseIsRejected) {
    run("ANALYSIS\nCEND\nLOADCASE 1\n  DLOAD = 1\n  TSTEP = 2\n" + bars(""));
    EXPECT_GE(a_.ierr, 1);
    EXPECT_EQ(tally_count(100000), 1);
    const Lines lines = printed();
    const int head = line_index(lines, "     ERROR MESSAGE FROM SUBROUTINE KV1200");
    ASSERT_GE(head, 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(head + 1)], "     ERROR CODE = 100000");
    EXPECT_EQ(lines[static_cast<std::size_t>(head + 2)],
              "     TRANSIENT LOADCASE WAS APPEARED IN THE SOLUTION CONTROL.");
    EXPECT_EQ(lines[static_cast<std::size_t>(head + 3)],
              "     TRANSIENT ANALYSIS IS NOT SUPPORTED IN THIS VERSION. ");
    EXPECT_EQ(lines[static_cast<std::size_t>(head + 4)], "     PLEASE DELETE THESE LOADCASE. ");
    EXPECT_FALSE(exists("IDGRID"));
}

// Two CQUAD4: the first with a PCOMP moves to the composite tables, the
// second (PSHELL) stays; both parts keep their order.
TEST_F(InputDriverTest, CompositeShellsMoveToTheirOwnTables) {
    run("ANALYSIS\nCEND\nLOADCASE 1\n  DISP = ALL\nBEGIN BULK\n"
        "GRID    1               0.0     0.0     0.0\n"
        "GRID    2               1.0     0.0     0.0\n"
        "GRID    3               1.0     1.0     0.0\n"
        "GRID    4               0.0     1.0     0.0\n"
        "CQUAD4  11      20      1       2       3       4\n"
        "CQUAD4  12      10      1       2       3       4\n"
        "PSHELL  10      1       0.1     1\n"
        "PCOMP   20\n"
        "+       1       0.1     0.0     YES\n"
        "MAT1    1       2.1E5           0.3     7.85E-9\n"
        "ENDDATA\n");
    EXPECT_EQ(a_.ierr, 0);
    ASSERT_TRUE(exists("IDCMP4"));
    EXPECT_EQ(dm_info("IDCMP4").length, 3);
    EXPECT_EQ(dm_info("ICOMP4").length, 6);
    EXPECT_EQ(wi(ij("IDCMP4"))[2], 11);
    ASSERT_TRUE(exists("IDQ4"));
    EXPECT_EQ(dm_info("IDQ4").length, 3);
    EXPECT_EQ(wi(ij("IDQ4"))[2], 12);
    EXPECT_FALSE(exists("IDCMP3"));
}

// A frequency-response loadcase with METHOD needs its modes computed in a
// loadcase of their own: one is added after it (identifier 2, the largest
// given plus 1), normal modes, with its label; the requesting loadcase
// becomes modal frequency response.
TEST_F(InputDriverTest, FrequencyLoadcaseWithMethodGetsItsModesLoadcase) {
    run("ANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n  DLOAD = 5\n  FREQ = 7\n  METHOD = 1\n" +
        bars("SPC1    1       123456  1\n"
             "EIGRL   1                       4\n"
             "RLOAD1  5       6                       8\n"
             "DAREA   6       3       3       1.0\n"
             "TABLED1 8\n"
             "+       0.0     1.0     1000.0  1.0     ENDT\n"
             "FREQ1   7       10.0    10.0    5\n"));
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_EQ(words_of("IDSUB"), (std::vector<std::int32_t>{1, 1, 2, 2}));
    EXPECT_EQ(wi(ij("ISUB"))[21], 5);
    EXPECT_EQ(wi(ij("ISUB"))[103 + 21], 2);
    EXPECT_EQ(a_.slabel[1].trimmed().substr(0, 29), "MODES FOR METHOD OF LOADCASE ");
    // The frequency list of FREQ1 set 7: 10, 20, ..., 60.
    ASSERT_TRUE(exists("RGFREQ"));
    ASSERT_EQ(dm_info("RGFREQ").length, 6);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(wd(ij("RGFREQ"))[k], 10.0 * (k + 1)) << k;
}

// At DIAG 7 the merge of the SPC sets that SPCADD entries name is announced
// and the merged directory dumped: the selected set 100 and its member 1.
TEST_F(InputDriverTest, SpcDirectoryMergeIsAnnouncedAtLevelSeven) {
    run("DIAG = 127\nANALYSIS\nCEND\nLOADCASE 1\n  SPC = 100\n" +
        bars("SPC1    1       123456  1\nSPCADD  100     1\n"));
    EXPECT_EQ(a_.ierr, 0);
    const Lines lines = printed();
    const int at = line_index(lines, " IDSPC1 AND IDSPCA ARE MARGED. ");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(at)].rfind("  IDSPC1", 0), 0u);
    EXPECT_NE(line_index(lines, "ARRAY \"IDSPC1\""), -1);
    EXPECT_EQ(line_index(lines, " IDMPC AND IDMPCA ARE MARGED. "), -1);
    EXPECT_EQ(words_of("IDSPC1"), (std::vector<std::int32_t>{1, 1, 2, 100}));
}

// A loadcase combination: its factors go from SEQI$ (per loadcase) to SEQ
// (per static loadcase), and SEQI$ is gone at the end of the phase.
TEST_F(InputDriverTest, CombinationFactorsMoveToTheStaticLoadcaseTable) {
    run("ANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\nLOADCASE 2\n  SPC = 1\n"
        "  LOAD = 20\nLOADCOM 3\n  LOADSEQ = 1.5, 2.0\n" +
        bars("SPC1    1       123456  1\n"
             "FORCE   10      3       0       1.0     0.0     0.0     -1.0\n"
             "FORCE   20      3       0       1.0     0.0     1.0     0.0\n"));
    EXPECT_EQ(a_.ierr, 0);
    EXPECT_FALSE(exists("SEQI$"));
    ASSERT_TRUE(exists("SEQ"));
    ASSERT_EQ(dm_info("SEQ").length, 2);
    EXPECT_EQ(wd(ij("SEQ"))[0], 1.5);
    EXPECT_EQ(wd(ij("SEQ"))[1], 2.0);
    EXPECT_EQ(dm_info("SEQ").state, DmState::Released);
}


// ---- End of the input phase ----------------------------------------------------

InputCounts counts_of(std::initializer_list<std::pair<Cnt, int>> values) {
    InputCounts c;
    for (const auto& [k, v] : values) c[k] = v;
    return c;
}

TEST(ElementSizeMaxima, EachFamilyRaisesItsValues) {
    struct Case {
        const char* what;
        InputCounts counts;
        ElementSizeInputs in;
        std::array<int, 4> s;
    };
    ElementSizeInputs rbe3;
    rbe3.rbe3_largest = 4;
    ElementSizeInputs genel_big;
    genel_big.genel_size = 40;
    genel_big.genel_packed = 820;
    ElementSizeInputs genel_small;
    genel_small.genel_size = 3;
    genel_small.genel_packed = 6;
    const Case cases[] = {
        {"nothing", counts_of({}), {}, {6, 21, 1, 6}},
        {"rods only", counts_of({{Cnt::NROD, 3}}), {}, {6, 21, 1, 6}},
        {"bars", counts_of({{Cnt::NBAR, 1}}), {}, {12, 78, 1, 6}},
        {"gaps", counts_of({{Cnt::NGAP, 2}}), {}, {12, 78, 1, 6}},
        {"warping beams", counts_of({{Cnt::NBEAM, 1}}), {}, {14, 105, 1, 6}},
        {"RBE3 of 4 grids", counts_of({{Cnt::NRBE3, 1}}), rbe3, {30, 180, 1, 6}},
        {"RSPLINE", counts_of({{Cnt::NRSPL, 1}}), {}, {18, 21, 1, 6}},
        {"composite TRIA3", counts_of({{Cnt::NCOMP3, 1}}), {}, {24, 300, 1028, 12}},
        {"shear panels", counts_of({{Cnt::NSHEAR, 1}}), {}, {12, 78, 1, 12}},
        {"TRIA6", counts_of({{Cnt::NTRIA6, 1}}), {}, {78, 1785, 864, 27}},
        {"PENTA", counts_of({{Cnt::NPENTA, 1}}), {}, {24, 300, 2268, 24}},
        {"HEX20 and QUAD4", counts_of({{Cnt::NHEX20, 1}, {Cnt::NQUAD4, 1}}), {}, {63, 2016, 10206, 63}},
        {"TET10", counts_of({{Cnt::NTET10, 1}}), {}, {30, 465, 1620, 30}},
        {"TRIAX6", counts_of({{Cnt::NTRIAX, 1}}), {}, {18, 171, 171, 18}},
        {"large GENEL", counts_of({{Cnt::NGENEL, 1}}), genel_big, {40, 820, 1, 6}},
        {"small GENEL", counts_of({{Cnt::NGENEL, 1}}), genel_small, {6, 21, 1, 6}},
        {"CHBDY", counts_of({{Cnt::NHBDY, 1}}), {}, {6, 21, 1, 12}},
        {"QUAD8 and shear", counts_of({{Cnt::NQUAD8, 1}, {Cnt::NSHEAR, 1}}), {}, {78, 1785, 864, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ElementSizeMaxima m = element_size_maxima(c.counts, c.in);
        EXPECT_EQ((std::array<int, 4>{m.s1, m.s2, m.s3, m.s4}), c.s);
        EXPECT_EQ(m.s5, 0);
        EXPECT_EQ(m.s6, 0);
    }
}

TEST(ElementSizeMaxima, UserMatricesGiveTheLargestOrderAndPackedSize) {
    ElementSizeInputs in;
    in.k2uu_files = 2;
    in.k2uu_order = 12;
    in.k2uu_packed = 78;
    ElementSizeMaxima m = element_size_maxima(InputCounts{}, in);
    EXPECT_EQ(m.s5, 12);
    EXPECT_EQ(m.s6, 78);
    // A larger M2UU matrix raises both.
    in.m2uu_files = 1;
    in.m2uu_order = 30;
    in.m2uu_packed = 465;
    m = element_size_maxima(InputCounts{}, in);
    EXPECT_EQ(m.s5, 30);
    EXPECT_EQ(m.s6, 465);
    // A smaller one leaves the K2UU values.
    in.m2uu_order = 3;
    in.m2uu_packed = 6;
    m = element_size_maxima(InputCounts{}, in);
    EXPECT_EQ(m.s5, 12);
    EXPECT_EQ(m.s6, 78);
    // Without files the sizes do not count.
    in.k2uu_files = 0;
    in.m2uu_files = 0;
    m = element_size_maxima(InputCounts{}, in);
    EXPECT_EQ(m.s5, 0);
    EXPECT_EQ(m.s6, 0);
}

TEST(EndOfPhaseTotals, StructuralElementsAndPressureLoads) {
    const InputCounts c = counts_of({{Cnt::NBAR, 1}, {Cnt::NROD, 2}, {Cnt::NTRIA3, 3},
                                     {Cnt::NTRIA6, 4}, {Cnt::NQUAD4, 5}, {Cnt::NQUAD8, 6},
                                     {Cnt::NTETRA, 7}, {Cnt::NPENTA, 8}, {Cnt::NHEXA, 9},
                                     {Cnt::NHEX20, 10}, {Cnt::NTET10, 11}, {Cnt::NCOMP4, 12},
                                     {Cnt::NCOMP3, 13}, {Cnt::NTRIAX, 14},
                                     // not structural elements of the total
                                     {Cnt::NSHEAR, 100}, {Cnt::NELAS, 100}, {Cnt::NBEAM, 100}});
    EXPECT_EQ(structural_element_total(c), 105);

    const InputCounts p = counts_of({{Cnt::NPLODA, 1}, {Cnt::NPLOD1, 2}, {Cnt::NPLD2G, 50},
                                     {Cnt::NPLOD4, 4}, {Cnt::NPLD5G, 60}, {Cnt::NPLODX, 8},
                                     {Cnt::NPLOD2, 100}, {Cnt::NPLOD5, 100}});
    // The PLOAD2 and PLOAD5 parts are the element references handed in.
    EXPECT_EQ(pressure_load_total(p, 3, 5), 1 + 2 + 3 + 4 + 5 + 8);
    EXPECT_EQ(pressure_load_total(InputCounts{}, 0, 0), 0);
}

class EndChecksTest : public ScratchRunTest {
protected:
    // A complete static model: no check fires.
    static EndCheckValues clean() {
        EndCheckValues v;
        v.ngrid = 2;
        v.nelem = 1;
        v.nprop = 1;
        v.structural_elements = 1;
        v.ianals = 2;
        v.lumped_mass = 1;
        return v;
    }
    std::vector<int> run_checks(EndCheckValues& v, ParamBlock& p) {
        ierr_ = 0;
        iwarn_ = 0;
        const std::size_t before = printed().size();
        input_end_checks(v, p, ierr_, iwarn_);
        Lines lines = printed();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        const PrintedMessages m = printed_messages(lines);
        for (const std::string& r : m.routines) EXPECT_EQ(r, "KV1200");
        return m.codes;
    }
    int ierr_ = 0;
    int iwarn_ = 0;
};

TEST_F(EndChecksTest, CompleteModelPassesAndEofBecomesNo) {
    EndCheckValues v = clean();
    ParamBlock p;
    EXPECT_EQ(p.ivalue("EOF"), -1);
    EXPECT_TRUE(run_checks(v, p).empty());
    EXPECT_EQ(ierr_, 0);
    EXPECT_EQ(iwarn_, 0);
    EXPECT_EQ(p.ivalue("EOF"), 0);
    EXPECT_EQ(v.lumped_mass, 1);
}

TEST_F(EndChecksTest, EachCheckGivesItsMessage) {
    struct Case {
        const char* what;
        std::function<void(EndCheckValues&, ParamBlock&)> set;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"no grid", [](EndCheckValues& v, ParamBlock&) { v.ngrid = 0; }, {120049}},
        {"no element", [](EndCheckValues& v, ParamBlock&) { v.nelem = 0; }, {120049}},
        {"no property", [](EndCheckValues& v, ParamBlock&) { v.nprop = 0; }, {120049}},
        {"empty model, one message",
         [](EndCheckValues& v, ParamBlock&) { v.ngrid = v.nelem = v.nprop = 0; }, {120049}},
        {"heat loadcases without heat materials",
         [](EndCheckValues& v, ParamBlock&) { v.heat_loadcases = 1; }, {129076}},
        {"heat loadcases with heat materials",
         [](EndCheckValues& v, ParamBlock&) { v.heat_loadcases = 1; v.nhmat = 1; }, {}},
        {"shear panels in heat transfer",
         [](EndCheckValues& v, ParamBlock&) { v.heat_loadcases = 1; v.nhmat = 1; v.nshear = 2; },
         {-129077}},
        {"EOF with DIAG 26",
         [](EndCheckValues& v, ParamBlock& p) { p.ivalue("EOF") = 1; v.diag26 = 1; }, {129138}},
        {"DIAG 26 with dynamic loadcases",
         [](EndCheckValues& v, ParamBlock&) { v.diag26 = 1; v.dynamic_or_buckling = 1; }, {129139}},
        {"EOF with the block solver",
         [](EndCheckValues&, ParamBlock& p) { p.ivalue("EOF") = 1; p.ivalue("SOLVER") = 2; },
         {-129068}},
        {"EOF with strain energy output",
         [](EndCheckValues& v, ParamBlock& p) { p.ivalue("EOF") = 1; v.ese_request = 1; },
         {-129205}},
        {"block solver and strain energy: EOF already off",
         [](EndCheckValues& v, ParamBlock& p) {
             p.ivalue("EOF") = 1;
             p.ivalue("SOLVER") = 2;
             v.ese_request = 1;
         },
         {-129068}},
        {"TRIAX6 only",
         [](EndCheckValues& v, ParamBlock&) { v.ntriax = 3; v.structural_elements = 3; }, {}},
        {"TRIAX6 and a QUAD4",
         [](EndCheckValues& v, ParamBlock&) { v.ntriax = 3; v.structural_elements = 4; },
         {-129200}},
        {"eigenvector responses untracked",
         [](EndCheckValues& v, ParamBlock&) { v.eigvec2 = 1; }, {-129203}},
        {"eigenvector responses with PARAM MODTRK",
         [](EndCheckValues& v, ParamBlock& p) { v.eigvec1 = 1; p.ivalue("MODTRK") = 1; }, {}},
        {"inertia without a reference point",
         [](EndCheckValues& v, ParamBlock&) { v.inertia = 1; }, {129228}},
        {"inertia with GRDPNT 0",
         [](EndCheckValues& v, ParamBlock& p) { v.inertia = 1; p.ivalue("GRDPNT") = 0; }, {}},
        {"HEX20 with lumped mass",
         [](EndCheckValues& v, ParamBlock& p) { v.nhex20 = 1; p.ivalue("COUPMA") = 0; }, {-129204}},
        {"HEX20 with coupled mass", [](EndCheckValues& v, ParamBlock&) { v.nhex20 = 1; }, {}},
        {"every error at once, in order",
         [](EndCheckValues& v, ParamBlock& p) {
             v.nprop = 0;
             v.heat_loadcases = 1;
             v.nshear = 1;
             p.ivalue("EOF") = 1;
             v.diag26 = 1;
             v.dynamic_or_buckling = 2;
             v.inertia = 1;
         },
         {120049, 129076, -129077, 129138, 129139, 129228}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndCheckValues v = clean();
        ParamBlock p;
        c.set(v, p);
        const std::vector<int> codes = run_checks(v, p);
        EXPECT_EQ(codes, c.codes);
        int errors = 0;
        int warnings = 0;
        for (int code : c.codes) (code > 0 ? errors : warnings) += 1;
        EXPECT_EQ(ierr_, errors);
        EXPECT_EQ(iwarn_, warnings);
    }
}

TEST_F(EndChecksTest, CorrectionsOfTheChecks) {
    {
        // The block solver turns EOF off.
        EndCheckValues v = clean();
        ParamBlock p;
        p.ivalue("EOF") = 1;
        p.ivalue("SOLVER") = 2;
        run_checks(v, p);
        EXPECT_EQ(p.ivalue("EOF"), 0);
    }
    {
        // EOF stays on with the sparse solver and no strain energy request.
        EndCheckValues v = clean();
        ParamBlock p;
        p.ivalue("EOF") = 1;
        run_checks(v, p);
        EXPECT_EQ(p.ivalue("EOF"), 1);
    }
    {
        // TET10 with COUPMASS 0: no lumped mass.
        EndCheckValues v = clean();
        ParamBlock p;
        v.ntet10 = 1;
        p.ivalue("COUPMA") = 0;
        run_checks(v, p);
        EXPECT_EQ(v.lumped_mass, 0);
    }
    {
        // The sparse solver drops the first eigenvector response count of
        // an analysis run, silently.
        EndCheckValues v = clean();
        ParamBlock p;
        v.eigvec1 = 4;
        p.ivalue("MODTRK") = 1;
        EXPECT_TRUE(run_checks(v, p).empty());
        EXPECT_EQ(v.eigvec1, 0);
        v.eigvec1 = 4;
        v.ianals = 0;
        run_checks(v, p);
        EXPECT_EQ(v.eigvec1, 4);
    }
}

TEST_F(EndChecksTest, RestartWarningWithModeTracking) {
    struct Case {
        int icycle, ndresp1, neigr, tracked, untracked, modtrk;
        bool warned;
    };
    const Case cases[] = {
        {2, 1, 1, 1, 0, 0, true},    // a loadcase tracks its modes
        {2, 1, 3, 0, 1, 1, true},    // loadcases untracked, PARAM MODTRK on
        {2, 1, 3, 0, 1, 0, false},   // PARAM MODTRK off
        {2, 1, 1, 0, 1, 1, false},   // every EIGR tracked
        {0, 1, 1, 1, 0, 0, false},   // no restart
        {-1, 1, 1, 1, 0, 0, false},  // restart from cycle 0
        {2, 0, 1, 1, 0, 0, false},   // no design responses
        {2, 1, 0, 1, 0, 0, false},   // no EIGR
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icycle * 1000 + c.tracked * 100 + c.untracked * 10 + c.modtrk);
        const std::size_t before = printed().size();
        int iwarn = 0;
        input_restart_warning(c.icycle, c.ndresp1, c.neigr, c.tracked, c.untracked, c.modtrk, iwarn);
        Lines lines = printed();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(iwarn, c.warned ? 1 : 0);
        EXPECT_EQ(signed_codes(lines), c.warned ? std::vector<int>{-129175} : std::vector<int>{});
    }
}

TEST_F(InputDriverTest, EndOfPhaseWritesCountsOptionsAndParameters) {
    run("ANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\n"
        "BEGIN BULK\n"
        "PARAM   GRDPNT  3\n"
        "PARAM   EPSEIG  1.0E-5\n"
        "GRID    1               0.0     0.0     0.0\n"
        "GRID    2               1.0     0.0     0.0\n"
        "GRID    3               1.0     1.0     0.0\n"
        "GRID    4               0.0     1.0     0.0\n"
        "CQUAD4  1       5       1       2       3       4\n"
        "PSHELL  5       1       0.1     1\n"
        "MAT1    1       2.1E5           0.3\n"
        "SPC1    1       123456  1       4\n"
        "PLOAD2  10      -1.0    1\n"
        "ENDDATA\n");
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    // Counts: four grids, one element, one loadcase of one static kind.
    EXPECT_EQ(kvc12a(2), 4);
    EXPECT_EQ(kvc12a(9), 1);
    EXPECT_EQ(kvc12a(65), 1);
    EXPECT_EQ(kvc12a(66), 1);
    EXPECT_EQ(kvc12a(69), 1);
    EXPECT_EQ(kvc12a(70), 1);
    EXPECT_EQ(kvc12a(41), 1);  // one LOAD set
    EXPECT_EQ(kvc12a(57), 1);  // one SPC set
    EXPECT_EQ(kvc12a(29), 1);  // one PSHELL
    // Shell maxima; no user matrices.
    EXPECT_EQ(kvc12a(74), 24);
    EXPECT_EQ(kvc12a(75), 300);
    EXPECT_EQ(kvc12a(76), 1028);
    EXPECT_EQ(kvc12a(77), 12);
    EXPECT_EQ(kvc12a(208), 0);
    EXPECT_EQ(kvc12a(209), 0);
    // Pressure loads: the PLOAD2 row refers to one element.
    EXPECT_EQ(kvc12a(48), 1);
    EXPECT_EQ(kvc12a(250), 187);
    EXPECT_EQ(kvc12a(263), 100);
    EXPECT_EQ(kvc12a(311), 1);
    // Parameters: given ones, the defaults, EOF not given handed back as 0.
    EXPECT_EQ(kvc12a(210), 3);
    EXPECT_EQ(kvc12a(85), 1);
    EXPECT_DOUBLE_EQ(kvc12r(4), 1.0e-5);
    EXPECT_DOUBLE_EQ(kvc12r(1), 1.0);
    EXPECT_EQ(kvc12a(83), 1);
    EXPECT_EQ(kvc12a(111), 0);
}


TEST_F(InputDriverTest, PressureLoadTotalCountsTheElementsOfLoadCopies) {
    // PLOAD2 set 10 on elements 1 and 2 is a member of two LOAD sets: the
    // second reference copies the row, which addresses the same two
    // elements again, so the total is 2 + 2 references.
    run("ANALYSIS\nCEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 100\nLOADCASE 2\n  SPC = 1\n  LOAD = 200\n"
        "BEGIN BULK\n"
        "GRID    1               0.0     0.0     0.0\n"
        "GRID    2               1.0     0.0     0.0\n"
        "GRID    3               1.0     1.0     0.0\n"
        "GRID    4               0.0     1.0     0.0\n"
        "GRID    5               2.0     0.0     0.0\n"
        "GRID    6               2.0     1.0     0.0\n"
        "CQUAD4  1       5       1       2       3       4\n"
        "CQUAD4  2       5       2       5       6       3\n"
        "PSHELL  5       1       0.1     1\n"
        "MAT1    1       2.1E5           0.3\n"
        "SPC1    1       123456  1       4\n"
        "PLOAD2  10      -1.0    1       THRU    2\n"
        "LOAD    100     1.0     1.0     10\n"
        "LOAD    200     1.0     2.0     10\n"
        "ENDDATA\n");
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    EXPECT_EQ(kvc12a(51), 2);  // two PLOAD2 rows
    EXPECT_EQ(kvc12a(52), 2);  // the element list is shared, not copied
    EXPECT_EQ(kvc12a(48), 4);
}


TEST_F(InputDriverTest, ScalarPointsFollowTheGridsOnce) {
    // Two GRIDs and the scalar points 30 and 12 (ids out of order): four
    // points, the scalar points in rows 3 and 4 with their mark, position
    // and flags, numbered after the GRIDs.
    run("ANALYSIS\nCEND\nLOADCASE 1\n  DISP = ALL\n"
        "BEGIN BULK\n"
        "GRID    5               1.0     2.0     3.0\n"
        "GRID    9               4.0     5.0     6.0\n"
        "SPOINT  30      12\n"
        "CROD    1       10      5       9\n"
        "PROD    10      1       1.0\n"
        "MAT1    1       2.1E5           0.3\n"
        "CELAS2  2       100.0   5       1       30\n"
        "CELAS2  3       100.0   9       1       12\n"
        "ENDDATA\n");
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    EXPECT_EQ(kvc12a(2), 4);
    EXPECT_EQ(kvc12a(153), 2);
    EXPECT_EQ(kvc12a(154), 2);
    const std::int32_t* igridp = wi(ij("IGRIDP"));
    ASSERT_EQ(dm_info("IGRIDP").length, 4);
    EXPECT_EQ(std::count(igridp, igridp + 4, 23456), 2);
    // IDGRID sorted on the id: (internal index, id); the scalar points take
    // the indexes 3 and 4 after the GRIDs, in the ascending order of the
    // prescan's scalar point list.
    ASSERT_EQ(dm_info("IDGRID").length, 8);
    const std::int32_t* idgrid = wi(ij("IDGRID"));
    EXPECT_EQ((std::vector<std::int32_t>(idgrid, idgrid + 8)),
              (std::vector<std::int32_t>{1, 5, 2, 9, 3, 12, 4, 30}));
    for (int r = 2; r < 4; ++r) {
        EXPECT_EQ(igridp[r], 23456);
        const double* xyz = wd(ij("XYZI")) + 3 * r;
        EXPECT_EQ(xyz[0], 0.0);
        EXPECT_EQ(xyz[1], 0.0);
        EXPECT_EQ(xyz[2], 0.0);
        const std::int32_t* idi = wi(ij("IDI")) + 6 * r;
        EXPECT_EQ((std::vector<std::int32_t>(idi, idi + 6)),
                  (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1}));
    }
    EXPECT_EQ(wd(ij("XYZI"))[3], 4.0);
}

// A plate model with APRINT = LAST, the request for the last design cycle
// (-3), with or without a sizing design model.
std::string aprint_last_deck(bool with_design) {
    const std::string model =
        "GRID    1               0.0     0.0     0.0\n"
        "GRID    2               1.0     0.0     0.0\n"
        "GRID    3               1.0     1.0     0.0\n"
        "GRID    4               0.0     1.0     0.0\n"
        "CQUAD4  1       5       1       2       3       4\n"
        "PSHELL  5       1       0.1     1\n"
        "MAT1    1       2.1E5           0.3     7.85E-9\n"
        "SPC1    1       123456  1       4\n"
        "PLOAD2  10      -1.0    1\n";
    const std::string design =
        "DESVAR,1,THICK,0.1,0.01,1.0\n"
        "DVPROP1,20,5,4\n"
        "+,1,1.0\n"
        "DRESP1,1,MASS,MASS\n"
        "DOBJ,1\n";
    return "CEND\nAPRINT = LAST\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\nBEGIN BULK\n" + model +
           (with_design ? design : "") + "ENDDATA\n";
}

TEST_F(InputDriverTest, DesignCycleRequestStaysWithAnObjective) {
    run(aprint_last_deck(true));
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    EXPECT_EQ(a_.iters, -3);
    EXPECT_EQ(kvc12d(1), 1);
}

TEST_F(InputDriverTest, DesignCycleRequestWithoutObjectiveBecomesAll) {
    run(aprint_last_deck(false));
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    EXPECT_EQ(a_.iters, -1);
    EXPECT_EQ(kvc12d(1), 0);
}

// A Lanczos method without a mode count leaves the count open until the
// extraction and asks at least for the highest mode number the design
// responses name: DRESP1 FREQ of mode 3 asks for three modes.
TEST_F(InputDriverTest, OpenModeCountFollowsTheDesignResponses) {
    run("CEND\nLOADCASE 1\n  SPC = 1\n  METHOD = 1\n" +
        bars("SPC1    1       123456  1\n"
             "EIGRL,1,0.0,1000.0\n"
             "DESVAR,1,AREA,800.0,100.0,2000.0\n"
             "DVPROP1,20,1,4\n"
             "+,1,1.0\n"
             "DRESP1,1,F3,FREQ,,,3\n"
             "DRESP1,2,MASS,MASS\n"
             "DOBJ,2\n"));
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    ASSERT_TRUE(exists("IDYLOD"));
    const std::int32_t* dylod = wi(ij("IDYLOD"));
    EXPECT_EQ(dylod[5], -1);  // open mode count
    EXPECT_EQ(dylod[3], 3);   // modes asked for
}

// The discrete value sets of the design variables become one sorted value
// group per distinct set: DESVAR 1 and 3 name DVSET 10 (three values),
// DESVAR 2 names DVSET1 11 (0.0 to 1.0 in steps of 0.25: five values).
TEST_F(InputDriverTest, DiscreteSetsBecomeSortedValueGroups) {
    run("CEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\n" +
        bars("SPC1    1       123456  1\n"
             "FORCE   10      3       0       1.0     0.0     0.0     -1.0\n"
             "DESVAR,1,A1,800.0,100.0,2000.0\n"
             "+,10\n"
             "DESVAR,2,A2,0.5,0.0,1.0\n"
             "+,11\n"
             "DESVAR,3,A3,800.0,100.0,2000.0\n"
             "+,10\n"
             "DVSET,10,0.2,0.05,0.1\n"
             "DVSET1,11,0.0,1.0,0.25\n"
             "DVPROP1,20,1,4\n"
             "+,1,1.0\n"
             "DRESP1,1,MASS,MASS\n"
             "DOBJ,1\n"));
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    EXPECT_EQ(kvc12a(232), 8);  // values in all groups
    EXPECT_EQ(kvc12a(227), 2);  // distinct sets
    ASSERT_TRUE(exists("RGDVST"));
    ASSERT_EQ(dm_info("RGDVST").length, 8);
    const double* v = wd(ij("RGDVST"));
    const double expected[] = {0.05, 0.1, 0.2, 0.0, 0.25, 0.5, 0.75, 1.0};
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(v[k], expected[k], 1e-12) << k;
    // Each group: its first position in RGDVST and its value count.
    EXPECT_EQ(words_of("IGDVST"), (std::vector<std::int32_t>{1, 3, 4, 5}));
}

// EVECT responses go to kvc12d word 33; without mode tracking they draw the
// warning on tracking modes (-129203).
TEST_F(InputDriverTest, EigenvectorResponseIsCountedAndWarned) {
    run("CEND\nLOADCASE 1\n  SPC = 1\n  METHOD = 1\n" +
        bars("SPC1    1       123456  1\n"
             "EIGRL,1,,,3\n"
             "DESVAR,1,AREA,800.0,100.0,2000.0\n"
             "DVPROP1,20,1,4\n"
             "+,1,1.0\n"
             "DRESP1,1,EV,EVECT,1,,3,2\n"
             "DRESP1,2,MASS,MASS\n"
             "DOBJ,2\n"));
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    EXPECT_EQ(signed_codes(printed()), (std::vector<int>{-129203}));
    EXPECT_EQ(kvc12d(33), 1);
    EXPECT_EQ(kvc12d(34), 0);
}

// At DIAG 8 the design tables are dumped once more after their
// cross-reference, before the end of the renumbering, in the order of the
// design dump list.
TEST_F(InputDriverTest, DesignTablesAreDumpedAfterTheirCrossReference) {
    run("DIAG = 128\nCEND\nLOADCASE 1\n  SPC = 1\n  LOAD = 10\n" +
        bars("SPC1    1       123456  1\n"
             "FORCE   10      3       0       1.0     0.0     0.0     -1.0\n"
             "DESVAR,1,AREA,800.0,100.0,2000.0\n"
             "DVPROP1,20,1,4\n"
             "+,1,1.0\n"
             "DRESP1,1,MASS,MASS\n"
             "DRESP1,2,TIP,DISP,,,3,3\n"
             "DCONS,2,,-1.0,1.0\n"
             "DOBJ,1\n"));
    ASSERT_EQ(a_.ierr, 0) << printed_text();
    const Lines lines = printed();
    const int start = line_index(lines, "\"******** RENUMBERING ********\"");
    const int end = line_index(lines, "\"******** END OF RENUMBERING ********\"");
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    const auto after_start = [&](std::string_view name) {
        const std::string title = "ARRAY \"" + std::string(name) + "\"";
        for (int k = start; k < end; ++k)
            if (lines[static_cast<std::size_t>(k)].find(title) != std::string::npos) return k;
        return -1;
    };
    int previous = start;
    for (std::string_view name : {"IDCONS", "IDBND", "IOBJ", "IDDV", "RDV", "IOPRM", "IRESP1", "IDP1"}) {
        const int at = after_start(name);
        EXPECT_GT(at, previous) << name;
        previous = std::max(previous, at);
    }
}

}  // namespace
}  // namespace kelvora
