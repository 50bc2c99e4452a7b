// Run option and design list commands of the solution control reader:
// option words, TIMES, TSURF, SSOL, DVBASIS, AUTORIB, the matrix requests
// K2GG, K2PP, M2GG and P2G, and the ignored commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "card_fixture.hpp"
#include "data/data_manager.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/solution_reader.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class OptionTest : public StatementFixture {
protected:
    void SetUp() override {
        StatementFixture::SetUp();
        dm_init(200000);
        kv02is("IGFLAG", kLidprm, -1);
        kv02is("ISURF", 11, -1);
        kv02is("IDVBAS", 2 * 3, -1);
        kv02is("RDVBAS", 2 * 3, -3);
        kv02is("IARIB", 2 * 3, -1);
        kv02is("RARIB", 5 * 3, -3);
        kv02is("IK2GG", kMatrixRequestWidth * 3, -1);
        kv02is("IK2PP", kMatrixRequestWidth * 3, -1);
        kv02is("IM2GG", kMatrixRequestWidth * 3, -1);
        kv02is("IP2G", kMatrixRequestWidth * 3, -1);
        kv02is("IDMIG", 10 * 6, -1);
        ctx.bind_arrays();
        // The reader's start values of the topology surface list.
        ctx.isurf[1] = 1;
        ctx.isurf[2] = 35;
    }

    void run(int entry, const std::string& statement) {
        if (!split_statement(ctx, entry, statement)) return;
        EXPECT_EQ(kv12rc_option(ctx, entry), 1) << statement;
        ctx.lcard = entry;
    }

    SolutionContext ctx;
};

// ------------------------------------------------------------ option words

using Word = int SolutionContext::*;

struct WordCase {
    std::string statement;
    int entry;
    Word word;
    int start;  // value before the statement
    int want;   // value after it
};

class OptionWordTest : public OptionTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(OptionWordTest, SetsTheWord) {
    const WordCase& c = GetParam();
    ctx.*(c.word) = c.start;
    run(c.entry, c.statement);
    EXPECT_EQ(ctx.*(c.word), c.want) << c.statement;
    EXPECT_EQ(ctx.iwarn, 0);
}

constexpr int kUnset = 55;  // a start value that no word gives

INSTANTIATE_TEST_SUITE_P(
    Options, OptionWordTest,
    ::testing::Values(
        WordCase{"DESIGN = NONE", 25, &SolutionContext::design, kUnset, 0},
        WordCase{"DESIGN = PROPERTY", 25, &SolutionContext::design, kUnset, 1},
        WordCase{"DESIGN = SHAPE", 25, &SolutionContext::design, kUnset, 2},
        WordCase{"DESIGN = GRID", 25, &SolutionContext::design, kUnset, 2},
        WordCase{"DESIGN = BOTH", 25, &SolutionContext::design, kUnset, 3},
        WordCase{"DESIGN = ALL", 25, &SolutionContext::design, kUnset, 3},
        WordCase{"DESIGN = MATERIAL", 25, &SolutionContext::design, kUnset, 4},
        WordCase{"DESIGN = SIZE", 25, &SolutionContext::design, kUnset, kUnset},
        WordCase{"DPRINT = 5", 26, &SolutionContext::dprint, -1, 5},
        WordCase{"DPRINT = FLAST", 26, &SolutionContext::dprint, kUnset, -4},
        WordCase{"DPRINT = FIRST", 26, &SolutionContext::dprint, kUnset, -2},
        WordCase{"DPRINT = LAST", 26, &SolutionContext::dprint, kUnset, -3},
        WordCase{"DPRINT = ALL", 26, &SolutionContext::dprint, kUnset, -1},
        WordCase{"DPRINT = NONE", 26, &SolutionContext::dprint, kUnset, 0},
        WordCase{"DPRINT = 2.5", 26, &SolutionContext::dprint, -1, -1},
        WordCase{"MPRINT = FIRST", 48, &SolutionContext::imprnt, kUnset, -2},
        WordCase{"MPRINT = 3", 48, &SolutionContext::imprnt, kUnset, 3},
        WordCase{"UPRINT = LAST", 83, &SolutionContext::uprint, kUnset, -3},
        WordCase{"UPRINT = 7", 83, &SolutionContext::uprint, kUnset, 7},
        WordCase{"MASS = YES", 30, &SolutionContext::mass, 0, 1},
        WordCase{"MASS = NONE", 30, &SolutionContext::mass, 1, 0},
        WordCase{"MASS = Y", 30, &SolutionContext::mass, kUnset, kUnset},
        WordCase{"VOLUME = YES", 31, &SolutionContext::volume, 0, 1},
        WordCase{"SUMMARY = NO", 32, &SolutionContext::summary, 1, 0},
        WordCase{"DRESP2 = NO", 33, &SolutionContext::dresp2, 1, 0},
        WordCase{"GRAPH = NO", 56, &SolutionContext::graph, 1, 0},
        WordCase{"GRAPH = YES", 56, &SolutionContext::graph, 0, 1},
        WordCase{"SENSITIVITY = NONE", 34, &SolutionContext::sensitivity, kUnset, 0},
        WordCase{"SENSITIVITY = PRINT", 34, &SolutionContext::sensitivity, kUnset, 1},
        WordCase{"SENSITIVITY = POST", 34, &SolutionContext::sensitivity, kUnset, 2},
        WordCase{"SENSITIVITY = BOTH", 34, &SolutionContext::sensitivity, kUnset, 3},
        WordCase{"DYNOUTPUT = REAL", 36, &SolutionContext::dynoutput, kUnset, 0},
        WordCase{"DYNOUTPUT = IMAG", 36, &SolutionContext::dynoutput, kUnset, 0},
        WordCase{"DYNOUTPUT = RECTANGULAR", 36, &SolutionContext::dynoutput, kUnset, 0},
        WordCase{"DYNOUTPUT = MAGNITUDE", 36, &SolutionContext::dynoutput, kUnset, 1},
        WordCase{"DYNOUTPUT = PHASE", 36, &SolutionContext::dynoutput, kUnset, 1},
        WordCase{"DYNOUTPUT = POLAR", 36, &SolutionContext::dynoutput, kUnset, 1},
        WordCase{"POSTOUTPUT = BASIC", 42, &SolutionContext::postoutput, kUnset, 0},
        WordCase{"POSTOUTPUT = GLOBAL", 42, &SolutionContext::postoutput, kUnset, 1},
        WordCase{"POSTOUTPUT = GENERALIZED", 42, &SolutionContext::postoutput, kUnset, 1},
        WordCase{"DVGRID = PRINT", 44, &SolutionContext::dvgrid, kUnset, 1},
        WordCase{"DVGRID = NONE", 44, &SolutionContext::dvgrid, kUnset, 0},
        WordCase{"SHAPE = POST", 45, &SolutionContext::shape, kUnset, 1},
        WordCase{"SHAPE = NONE", 45, &SolutionContext::shape, kUnset, 0},
        WordCase{"BASIS = POST", 46, &SolutionContext::perturbation, kUnset, 1},
        WordCase{"PERTURBATION = NONE", 46, &SolutionContext::perturbation, kUnset, 0},
        WordCase{"TVAR = PRINT", 61, &SolutionContext::tvar, kUnset, 1},
        WordCase{"TVAR = ALL", 61, &SolutionContext::tvar, kUnset, 1},
        WordCase{"TVAR = USER", 61, &SolutionContext::tvar, kUnset, 2},
        WordCase{"TVAR = NONE", 61, &SolutionContext::tvar, kUnset, 0},
        WordCase{"ECHOON", 58, &SolutionContext::echosw, 0, 1},
        WordCase{"ECHOOFF", 59, &SolutionContext::echosw, 1, -1}));

// ------------------------------------------------------------- SENSITIVITY

struct SensitivityCase {
    std::string statement;
    int start;
    int topology;
    int warnings;
};

class SensitivityTest : public OptionTest, public ::testing::WithParamInterface<SensitivityCase> {};

// Asking for sensitivity output in a topology design run is warned about.
TEST_P(SensitivityTest, WarnsInATopologyRun) {
    const SensitivityCase& c = GetParam();
    ctx.sensitivity = c.start;
    ctx.topology = c.topology;
    run(34, c.statement);
    EXPECT_EQ(ctx.iwarn, c.warnings);
    EXPECT_EQ(messages().codes, std::vector<int>(c.warnings, -129291));
}

INSTANTIATE_TEST_SUITE_P(Options, SensitivityTest,
                         ::testing::Values(SensitivityCase{"SENSITIVITY = PRINT", 0, 1, 1},
                                           SensitivityCase{"SENSITIVITY = POST", 0, 1, 1},
                                           SensitivityCase{"SENSITIVITY = BOTH", 0, 1, 1},
                                           SensitivityCase{"SENSITIVITY = NONE", 3, 1, 0},
                                           SensitivityCase{"SENSITIVITY = 5", 1, 1, 1},
                                           SensitivityCase{"SENSITIVITY = 5", 0, 1, 0},
                                           SensitivityCase{"SENSITIVITY = BOTH", 0, 0, 0}));

// ------------------------------------------------------------------- TIMES

struct TimesCase {
    std::string statement;
    int diag01;
    int diag08;
    int want01;
    int want08;
};

class TimesTest : public OptionTest, public ::testing::WithParamInterface<TimesCase> {};

TEST_P(TimesTest, SetsUnsetDiagLevels) {
    const TimesCase& c = GetParam();
    ctx.diag01 = c.diag01;
    ctx.diag08 = c.diag08;
    run(57, c.statement);
    EXPECT_EQ(ctx.diag01, c.want01);
    EXPECT_EQ(ctx.diag08, c.want08);
    EXPECT_EQ(ctx.ierr, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, TimesTest,
                         ::testing::Values(TimesCase{"TIMES = PRINT", 0, 0, 2, 0},
                                           TimesCase{"TIMES = SCREEN", 0, 0, 0, 7},
                                           TimesCase{"TIMES = SCREEN", 0, 3, 0, 3},
                                           TimesCase{"TIMES = BOTH", 0, 0, 2, 7},
                                           TimesCase{"TIMES = BOTH", 5, 0, 5, 7},
                                           TimesCase{"TIMES = NONE", 0, 0, 0, 0}));

// ------------------------------------------------------------- TSURF, SSOL

struct SurfaceCase {
    std::string statement;
    int tsurface;  // cycle of the executive TSURFACE statement
    std::vector<int> isurf;
    std::vector<int> codes;
};

class TsurfTest : public OptionTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(TsurfTest, FillsTheSurfaceList) {
    const SurfaceCase& c = GetParam();
    ctx.tsurface = c.tsurface;
    for (int k = 3; k <= 11; ++k) ctx.isurf[k] = 99;
    run(63, c.statement);
    std::vector<int> got;
    for (int k = 1; k <= 11; ++k) got.push_back(ctx.isurf[k]);
    EXPECT_EQ(got, c.isurf);
    EXPECT_EQ(messages().codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TsurfTest,
    ::testing::Values(
        SurfaceCase{"TSURF = YES, 10, 20", 0, {2, 10, 20, 99, 99, 99, 99, 99, 99, 99, 99}, {}},
        SurfaceCase{"TSURF = YES", 0, {1, 35, 99, 99, 99, 99, 99, 99, 99, 99, 99}, {}},
        SurfaceCase{"TSURF = YES,1,2,3,4,5,6,7,8,9,10",
                    0,
                    {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    {}},
        SurfaceCase{"TSURF = NO", 0, {0, 0, 99, 99, 99, 99, 99, 99, 99, 99, 99}, {}},
        SurfaceCase{"TSURF = NO", 2, {0, 0, 99, 99, 99, 99, 99, 99, 99, 99, 99}, {129325}},
        // 14 fields are not read (and fail the syntax check).
        SurfaceCase{"TSURF = YES,1,2,3,4,5,6,7,8,9,10,11",
                    0,
                    {1, 35, 99, 99, 99, 99, 99, 99, 99, 99, 99},
                    {120003}}));

struct SsolCase {
    std::string statement;
    int ssolid;
    int start;
    int want;
    std::vector<int> codes;
};

class SsolTest : public OptionTest, public ::testing::WithParamInterface<SsolCase> {};

TEST_P(SsolTest, SetsTheSolidWord) {
    const SsolCase& c = GetParam();
    ctx.ssolid = c.ssolid;
    ctx.ssol = c.start;
    run(71, c.statement);
    EXPECT_EQ(ctx.ssol, c.want);
    EXPECT_EQ(messages().codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(Options, SsolTest,
                         ::testing::Values(SsolCase{"SSOL = YES", 0, 0, 1, {}},
                                           SsolCase{"SSOL = YES, FIXNODE", 0, 0, 2, {}},
                                           SsolCase{"SSOL = NO", 0, 5, 0, {}},
                                           SsolCase{"SSOL = NO", 1, 5, 0, {129414}},
                                           SsolCase{"SSOL = MAYBE", 0, 5, 5, {120003}}));

// -------------------------------------------------------- DVBASIS, AUTORIB

TEST_F(OptionTest, DvbasisEntriesTakeTheirDefaults) {
    run(64, "DVBASIS = 4");
    run(64, "DVBASIS = 5, -0.5, 0.75, 9");
    run(64, "DVBASIS = 6, 1, X");
    EXPECT_EQ(ctx.ndvbas, 3);
    EXPECT_EQ(ctx.idvbas(1, 1), 4);
    EXPECT_EQ(ctx.idvbas(2, 1), -1);
    EXPECT_DOUBLE_EQ(ctx.rdvbas(1, 1), -2.0);
    EXPECT_DOUBLE_EQ(ctx.rdvbas(2, 1), 2.0);
    EXPECT_EQ(ctx.idvbas(1, 2), 5);
    EXPECT_EQ(ctx.idvbas(2, 2), 9);
    EXPECT_DOUBLE_EQ(ctx.rdvbas(1, 2), -0.5);
    EXPECT_DOUBLE_EQ(ctx.rdvbas(2, 2), 0.75);
    // Fields 4 and 5 of the wrong kind: errors naming DVBASIS, values not set.
    EXPECT_EQ(messages().codes, (std::vector<int>{120002, 120002}));
    EXPECT_NE(text().find("DATA STATEMENT : DVBASIS    , FIELD #:   4"), std::string::npos);
    EXPECT_NE(text().find("DATA STATEMENT : DVBASIS    , FIELD #:   5"), std::string::npos);
    EXPECT_DOUBLE_EQ(ctx.rdvbas(1, 3), 0.0);
    EXPECT_DOUBLE_EQ(ctx.rdvbas(2, 3), 0.0);
}

TEST_F(OptionTest, AutoribEntries) {
    run(72, "AUTORIB = 3, 1.0, 2.0, 3.0, 4.0, 5.0");
    run(72, "AUTORIB = 4, 1.5, 2.5, 3.5, 4.5, 5.5, 7");
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(ctx.narib, 2);
    EXPECT_EQ(ctx.iarib(1, 1), 3);
    EXPECT_EQ(ctx.iarib(2, 1), 1);
    EXPECT_EQ(ctx.iarib(1, 2), 4);
    EXPECT_EQ(ctx.iarib(2, 2), 7);
    for (int j = 1; j <= 5; ++j) {
        EXPECT_DOUBLE_EQ(ctx.rarib(j, 1), j);
        EXPECT_DOUBLE_EQ(ctx.rarib(j, 2), j + 0.5);
    }
}

// -------------------------------------------------------- matrix requests

std::vector<int> codes_of(const std::string& name8) {
    return std::vector<int>(name8.begin(), name8.end());
}

TEST_F(OptionTest, MatrixRequestsFillTheirListsAndTheDmigList) {
    run(77, "k2gg = kmat");
    run(80, "P2G = PLOAD1");
    run(77, "K2GG = KMAT2");
    run(79, "M2GG = MMAT");
    run(78, "K2PP = KPP");
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(ctx.nk2gg, 2);
    EXPECT_EQ(ctx.nk2pp, 1);
    EXPECT_EQ(ctx.nm2gg, 1);
    EXPECT_EQ(ctx.np2g, 1);
    EXPECT_EQ(ctx.ndmig, 5);
    auto row = [](const DmInts& a, int width, int n) {
        std::vector<int> out;
        for (int j = 1; j <= width; ++j) out.push_back(a(j, n));
        return out;
    };
    EXPECT_EQ(row(ctx.ik2gg, 8, 1), codes_of("KMAT    "));
    EXPECT_EQ(row(ctx.ik2gg, 8, 2), codes_of("KMAT2   "));
    EXPECT_EQ(row(ctx.ip2g, 8, 1), codes_of("PLOAD1  "));
    EXPECT_EQ(row(ctx.im2gg, 8, 1), codes_of("MMAT    "));
    EXPECT_EQ(row(ctx.ik2pp, 8, 1), codes_of("KPP     "));
    // IDMIG: the name, the kind (1 K2GG, 2 K2PP, 3 M2GG, 4 P2G) and the row
    // within the kind, in statement order.
    const std::vector<std::pair<std::string, std::pair<int, int>>> want = {
        {"KMAT    ", {1, 1}}, {"PLOAD1  ", {4, 1}}, {"KMAT2   ", {1, 2}},
        {"MMAT    ", {3, 1}}, {"KPP     ", {2, 1}}};
    for (int m = 1; m <= 5; ++m) {
        std::vector<int> expected = codes_of(want[m - 1].first);
        expected.push_back(want[m - 1].second.first);
        expected.push_back(want[m - 1].second.second);
        EXPECT_EQ(row(ctx.idmig, 10, m), expected) << m;
    }
}

TEST_F(OptionTest, MatrixRequestFaults) {
    run(77, "K2GG = KMATRIX12");  // nine characters: the first eight are kept
    ctx.nlcase = 1;               // below the first LOADCASE
    run(79, "M2GG = MM");
    run(78, "K2PP = 12");          // also below it, and not a name: nothing stored
    EXPECT_EQ(messages().codes, (std::vector<int>{129517, 129501, 129501, 120003}));
    EXPECT_NE(text().find("     SOLUTION CONTROL COMMAND : M2GG      \n"), std::string::npos);
    EXPECT_EQ(ctx.nk2gg, 1);
    EXPECT_EQ(ctx.nm2gg, 1);
    EXPECT_EQ(ctx.nk2pp, 0);
    EXPECT_EQ(ctx.ndmig, 2);
    std::vector<int> name;
    for (int j = 1; j <= 8; ++j) name.push_back(ctx.ik2gg(j, 1));
    EXPECT_EQ(name, codes_of("KMATRIX1"));
}

// -------------------------------------------------------- ignored commands

struct IgnoredCase {
    std::string statement;
    int entry;
    int code;
    std::string routine;
    std::string line;  // a line of the message text
};

class IgnoredTest : public OptionTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredTest, WarnsAndChangesNothing) {
    const IgnoredCase& c = GetParam();
    const int design = ctx.design, dprint = ctx.dprint, echosw = ctx.echosw;
    run(c.entry, c.statement);
    const PrintedMessages p = messages();
    EXPECT_EQ(p.codes, std::vector<int>{c.code});
    EXPECT_EQ(p.routines, std::vector<std::string>{c.routine});
    EXPECT_NE(text().find(c.line), std::string::npos) << text();
    EXPECT_EQ(ctx.iwarn, 1);
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(ctx.design, design);
    EXPECT_EQ(ctx.dprint, dprint);
    EXPECT_EQ(ctx.echosw, echosw);
}

INSTANTIATE_TEST_SUITE_P(
    Options, IgnoredTest,
    ::testing::Values(
        IgnoredCase{"MAXLINE = 100", 84, -129550, "KV12RC", "     MAXLINE COMMAND IS IGNORED. \n"},
        IgnoredCase{"SEALL = ALL", 88, -129590, "KV12SS",
                    "     SOLUTION CONTROL COMMAND SEALL      WILL BE IGNORED.\n"},
        IgnoredCase{"SUPER = 1", 89, -129590, "KV12SS",
                    "     SOLUTION CONTROL COMMAND SUPER      WILL BE IGNORED.\n"}));

// The frame routes exactly the run-option entries here; every other entry
// is refused without touching anything.
TEST_F(OptionTest, ServesExactlyTheRunOptionEntries) {
    const std::set<int> mine = {25, 26, 30, 31, 32, 33, 34, 36, 42, 44, 45, 46, 48, 56, 57,
                                58, 59, 61, 63, 64, 71, 72, 77, 78, 79, 80, 83, 84, 88, 89};
    std::set<int> routed;
    for (int entry = -1; entry <= 999; ++entry) {
        if (kv12rc_branch_of(entry) == 3) routed.insert(entry);
        if (mine.count(entry) == 0) {
            EXPECT_EQ(kv12rc_option(ctx, entry), 0) << entry;
        }
    }
    EXPECT_EQ(routed, mine);
    EXPECT_EQ(ctx.ierr + ctx.iwarn, 0);
    EXPECT_EQ(messages().codes, std::vector<int>{});
}

}  // namespace
}  // namespace kelvora
