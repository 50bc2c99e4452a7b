// Optimizer parameter defaults, the DOPT name table, the DOPT/DAPPROX line
// check kv12cd and the design-entry branches of the bulk-data prescan.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "card_from_texts.hpp"
#include "input/bulk_prescan.hpp"
#include "input/card_fields.hpp"
#include "input/card_reader.hpp"
#include "input/optimizer_parameters.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

TEST(OptimizerDefaults, TableHoldsTheStatedValues) {
    std::array<std::int32_t, 60> io{};
    std::array<double, 60> ro{};
    std::array<std::int32_t, 29> ap{};
    std::array<std::int32_t, 20> is{};
    std::array<double, 20> rs{};
    optimizer_defaults(io, ro, ap, is, rs);

    const std::vector<std::pair<int, int>> ints = {
        {1, 10}, {2, 0},  {8, -1},  {11, 2}, {14, 100}, {18, 1},  {22, -1}, {24, 3},
        {26, 15}, {27, 1}, {28, 1},  {29, 1}, {30, -1},  {32, 2},  {34, 2},  {35, 1},
        {36, 1}, {37, 1}, {39, -1}, {40, -1}, {41, 2},  {43, 1},  {50, 1},  {53, -1}, {60, 0}};
    for (auto [w, v] : ints) EXPECT_EQ(io[w - 1], v) << "IOPRM " << w;

    const std::vector<std::pair<int, double>> reals = {
        {1, 0.5},     {2, 0.1},     {5, 0.005},  {10, 1.0E+36}, {11, 1.0E+36}, {14, 1.0E-5},
        {15, 1.0E-6}, {17, 0.0},    {19, 0.75},  {21, 0.0001},  {25, 1.0},     {27, 500.0},
        {29, 0.25},   {30, 0.125},  {31, -1.0},  {45, 0.01},    {46, 1.0},     {50, -1.0},
        {51, -1.0},   {53, -0.4},   {54, 1.0},   {59, 0.03},    {60, 0.0}};
    for (auto [w, v] : reals) EXPECT_DOUBLE_EQ(ro[w - 1], v) << "ROPRM " << w;
    // DVGTOL is 1/6 in double precision; RFROZE is 0.02 held in single
    // precision.
    EXPECT_EQ(ro[15], 1.0 / 6.0);
    EXPECT_EQ(ro[15], 0.16666666666666666);
    EXPECT_EQ(ro[31], 0.019999999552965164);
    EXPECT_NE(ro[31], 0.02);

    for (int w = 1; w <= 29; ++w) {
        const bool zero = w == 3 || w == 10 || w == 12 || w == 13 || w == 16 || w == 27 || w == 29;
        EXPECT_EQ(ap[w - 1], zero ? 0 : 1) << "IAPPRX " << w;
    }
    for (int w = 1; w <= 20; ++w) {
        EXPECT_EQ(is[w - 1], (w >= 8 && w <= 14) ? 10 : 20) << "ISCRN " << w;
        const double want = w == 7 ? -100.0 : (w >= 8 && w <= 14) ? -1.0 : -0.5;
        EXPECT_EQ(rs[w - 1], want) << "RSCRN " << w;
    }
}

TEST(OptimizerDefaults, ShortApproximationTableStaysInside) {
    std::array<std::int32_t, 60> io{};
    std::array<double, 60> ro{};
    std::array<std::int32_t, 12> ap{};
    std::array<std::int32_t, 20> is{};
    std::array<double, 20> rs{};
    optimizer_defaults(io, ro, ap, is, rs);
    EXPECT_EQ(ap[2], 0);
    EXPECT_EQ(ap[9], 0);
    EXPECT_EQ(ap[10], 1);
    EXPECT_EQ(ap[11], 0);
}

TEST(OptimizerNames, EveryNameFindsItsOwnWord) {
    for (const OptimizerParameterName& p : optimizer_parameter_names()) {
        const OptimizerParameterName* found = dopt_parameter(p.name);
        ASSERT_NE(found, nullptr) << p.name;
        EXPECT_EQ(found->word, p.word) << p.name;
        EXPECT_EQ(found->table, p.table) << p.name;
    }
    // 59 integer names, CHKSIZE, 60 real names.
    EXPECT_EQ(optimizer_parameter_names().size(), 120u);
}

TEST(OptimizerNames, ComparisonLengths) {
    using T = OptimizerTable;
    struct Case {
        std::string_view name;
        bool found;
        T table;
        int word;
    };
    const Case cases[] = {
        {"DELP", true, T::Real, 1},        {"DELPXYZ", true, T::Real, 1},
        {"DEL", false, T::Real, 0},        {"OPTGRID", true, T::Integer, 13},
        {"OPTGRI", true, T::Integer, 13},  {"CHKSIZE", true, T::Integer, 22},
        {"FILTER", true, T::Integer, 22},  {"CHKSIZ", false, T::Integer, 0},
        {"DVINIT", true, T::Real, 17},     {"DVINIT2", true, T::Integer, 27},
        {"DVINITX", false, T::Real, 0},    {"SK2UU", true, T::Integer, 9},
        {"SK2UUX", false, T::Integer, 0},  {"IFDM", true, T::Integer, 20},
        {"IFDMX", false, T::Integer, 0},   {"PMULTD", true, T::Real, 43},
        {"PMULT", true, T::Real, 58},      {"CMAXELEMENT", true, T::Integer, 39},
        {"CMAXELE", false, T::Integer, 0}, {"STTHICK", true, T::Real, 53},
        {"STTHIC", false, T::Real, 0},     {"dvtol", true, T::Real, 10},
        {"ITMAXIMUM", true, T::Integer, 14}, {"ISRMET", true, T::Integer, 23},
        {"", false, T::Real, 0},
    };
    for (const Case& c : cases) {
        const OptimizerParameterName* p = dopt_parameter(c.name);
        ASSERT_EQ(p != nullptr, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(p->table, c.table) << c.name;
        EXPECT_EQ(p->word, c.word) << c.name;
    }
}

TEST(OptimizerLineCheck, Kv12cd) {
    struct Case {
        const char* what;
        int line_code;
        int entry_code;
        CardFields fields;
        int want;
    };
    const std::vector<Case> cases = {
        {"DOPT blank", 55, 0, card({"DOPT"}), 0},
        {"DOPT 5", 55, 0, card({"DOPT", "5"}), 0},
        {"DOPT 0", 55, 0, card({"DOPT", "0"}), 120003},
        {"DOPT -1", 55, 0, card({"DOPT", "-1"}), 120003},
        {"DOPT real", 55, 0, card({"DOPT", "2.0"}), 120003},
        {"DOPT text", 55, 0, card({"DOPT", "ABC"}), 120003},
        {"DAPPROX ints", 71, 0, card({"DAPPROX", "1", "", "0", "", "", "", "", "", "2"}), 0},
        {"DAPPROX real", 71, 0, card({"DAPPROX", "1", "", "", "", "", "", "", "", "2.5"}), 120003},
        {"DAPPROX text", 71, 0, card({"DAPPROX", "", "X"}), 120003},
        {"DAPPROX cont", 0, 71, card({"+", "1", "0", "1"}), 0},
        {"DAPPROX cont real", 0, 71, card({"+", "1", "0.5"}), 120003},
        {"pair real", 0, 55, card({"+", "DELP", "0.3"}), 0},
        {"pair real given int", 0, 55, card({"+", "DELP", "1"}), 120003},
        {"pair int", 0, 55, card({"+", "ITMAX", "50", "CONV1", "0.01"}), 0},
        {"pair int given real", 0, 55, card({"+", "ITMAX", "50.0"}), 120003},
        {"pair blank value", 0, 55, card({"+", "ITMAX"}), 120003},
        {"unknown name", 0, 55, card({"+", "XYZ", "1"}), 120003},
        {"name not text", 0, 55, card({"+", "12", "1"}), 120003},
        {"blank name, value", 0, 55, card({"+", "", "1"}), 120003},
        {"stops at blank name", 0, 55, card({"+", "ITMAX", "5", "", "", "XYZ", "1.5"}), 0},
        {"fourth pair checked", 0, 55,
         card({"+", "ITMAX", "5", "DELP", "0.1", "IPRINT", "1", "XYZ", "1"}), 120003},
        {"DVINIT int", 0, 55, card({"+", "DVINIT", "2"}), 0},
        {"DVINIT real", 0, 55, card({"+", "DVINIT", "2.0"}), 120003},
        {"DVINIT 3", 0, 55, card({"+", "DVINIT", "3"}), 120003},
        {"DVINIT -1", 0, 55, card({"+", "DVINIT", "-1"}), 0},
        {"other code", 1, 0, card({"GRID", "X"}), 0},
        {"other continuation", 0, 1, card({"+", "X"}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(kv12cd(c.line_code, c.entry_code, c.fields), c.want) << c.what;
}

// Accepted values and result codes of the pair check: one pair per case.
TEST(OptimizerLineCheck, AcceptedValues) {
    struct Case {
        const char* name;
        const char* value;  // "" a blank value field
        int want;
    };
    const Case cases[] = {
        {"IPRINT", "7", 0},        {"IPRINT", "8", 120003},    {"IPRINT", "-1", 120003},
        {"IUGRAD", "1", 0},        {"IUGRAD", "2", 120003},    {"BASIS", "0", 0},
        {"BASIS", "-1", 120003},   {"IMATCH", "9", 0},         {"IMATCH", "12", 129145},
        {"IMATCH", "-1", 129145},  {"IMATCH", "1.0", 120003},  {"ICOMPAPP", "1", 0},
        {"ICOMPAPP", "2", 129174}, {"SGENEL", "2", 129223},    {"SK2UU", "-1", 129223},
        {"SM2UU", "1", 0},         {"SM2UU", "3", 129223},     {"ADJOIN", "-1", 0},
        {"ADJOIN", "2", 129224},   {"ADJOINT", "2", 129224},   {"ITRMOP", "0", 120003},
        {"ITRMOP", "10", 0},       {"ITRMOP", "11", 120003},   {"OPTM", "2", 120003},
        {"OPTGRID", "1", 0},       {"OPTGRID", "5", 120003},   {"ITMAX", "0", 120003},
        {"ITMAX", "1", 0},         {"ICNVDV", "-50", 0},       {"METHOD", "7", 0},
        {"ISCALE", "-3", 0},       {"IGRAD", "9", 0},          {"ISMETH", "2", 120003},
        {"IFDM", "1", 0},          {"TINDEX", "3", 0},         {"TINDEX", "4", 120003},
        {"TINDEXM", "2", 0},       {"FILTER", "", 0},          {"FILTER", "-5", 0},
        {"FILTER", "1.5", 120003}, {"CHKSIZE", "", 0},         {"ISRMET", "4", 0},
        {"ISRMET", "5", 120003},   {"ISRMAX", "0", 120003},    {"IREDCA", "", 0},
        {"IREDCA", "2.5", 0},      {"IREDCA", "ABC", 0},       {"NFROZE", "-1", 120003},
        {"NFROZE", "0", 0},        {"DVINIT2", "3", 0},        {"DVINIT2", "4", 120003},
        {"DISCRE", "-1", 120003},  {"NDISCR", "0", 0},         {"DSTART", "-2", 0},
        {"DSTART", "-3", 120003},  {"IPEN", "2", 120003},      {"ISENVAR", "0", 120003},
        {"ISENVAR", "2", 0},       {"TSYMID", "-4", 0},        {"TSYMCOM", "", 0},
        {"FILLMET", "", 0},        {"FILLMET", "1.0", 120003}, {"ISHLAPP", "2", 120003},
        {"SPLIT", "3", 0},         {"SPLIT", "4", 120003},     {"LAMASNS", "3", 120003},
        {"CMAXELEM", "0", 120003}, {"CNGROUP", "1", 0},        {"SYMMET", "0", 120003},
        {"SYMMET", "1", 0},        {"MODAPP", "2", 120003},    {"DR1MV", "0", 0},
        {"DINDEX", "4", 120003},   {"DINDEXM", "0", 0},        {"RSHLAPP", "-1", 120003},
        {"RCOMPAPP", "0", 0},      {"TENOPT", "-1", 0},        {"TENOPT", "2", 120003},
        {"ISDMAX", "-1", 120003},  {"DNSHIS", "1", 0},         {"DVARHIS", "3", 120003},
        {"OPTHIS", "2", 120003},   {"CATOPT", "2", 0},         {"STMAXN", "-1", 120003},
        {"IOPR54", "-9", 0},       {"IOPR60", "1", 0},         {"IOPR12", "1", 0},
        {"IOPR55", "1.0", 120003}, {"ROPR60", "-2.5", 0},      {"ROPR7", "1.0", 0},
        {"ROPR60", "1", 120003},
        // Reals.
        {"DELP", "0.3", 0},        {"DELP", "0.0", 0},         {"DELP", "-0.1", 120003},
        {"DELP", "1", 120003},     {"CONVLC", "1.0", 0},       {"DVTOL", "-1.0", 120003},
        {"FDCHU", "0.0", 120003},  {"FDCHU", "1.0E-4", 0},     {"FDCHMU", "-1.0", 120003},
        {"RELAX1", "-5.0", 0},     {"RELAX2", "-1.0", 0},      {"REDUC3", "1.0", 0},
        {"REDUC3", "0.0", 0},      {"REDUC3", "0.5", 120003},  {"CANGLE", "-1.0", 120003},
        {"FILT1", "1.0", 0},       {"FILT2", "1.1", 120003},   {"FILT3", "-0.1", 120003},
        {"ASYM1", "0.0", 0},       {"ASYM1", "0.1", 120003},   {"RFROZE", "0.5", 0},
        {"RFROZE", "0.6", 120003}, {"BDMEM", "100.0", 0},      {"BDMEM", "100.1", 120003},
        {"DDAMIN", "-0.1", 120003},{"PENLTD", "0.0", 120003},  {"PMULTD", "2.0", 0},
        {"PMULTD", "0.0", 120003}, {"PMULT", "0.0", 0},        {"SMIN", "0.0", 0},
        {"DXFRAC", "0.0", 120003}, {"RMATCH", "0.1", 0},       {"CMINSIZE", "0.0", 120003},
        {"CPERCENT", "50.0", 0},   {"CPERCENT", "101.0", 120003}, {"STTHICK", "0.0", 120003},
        {"STTHICK", "-2.0", 0},    {"STPOWER", "-1.0", 120003},{"CBUMP", "-9.0", 0},
        {"PENALT", "-1.0", 120003},{"RPERT2", "0.0", 0},
        // Name recognition: the listed letters, whole words for BASIS,
        // DVINIT and SYMMET, six letters for ICOMPAPP.
        {"DELPXYZ", "0.3", 0},     {"BASISX", "0", 120003},    {"DVINITX", "1", 120003},
        {"SYMMETRY", "1", 120003}, {"ICOMPAXY", "1", 0},       {"ICOMP", "1", 120003},
        {"OPTGRI", "0", 120003},   {"IFDMX", "0", 0},          {"SK2UUX", "0", 0},
        {"DESMAX", "10", 120003},  {"DVINIT2", "1", 0},        {"iprint", "3", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv12cd(0, kCodeDopt, card({"+", c.name, c.value})), c.want) << c.name << " " << c.value;
}

TEST(OptimizerLineCheck, FirstFaultOfTheLine) {
    // The first faulty pair decides the result.
    EXPECT_EQ(kv12cd(0, kCodeDopt, card({"+", "ITMAX", "5", "IMATCH", "12", "ADJOIN", "3"})), 129145);
    EXPECT_EQ(kv12cd(0, kCodeDopt, card({"+", "ADJOIN", "3", "IMATCH", "12"})), 129224);
    EXPECT_EQ(kv12cd(0, kCodeDopt, card({"+", "IPRINT", "8", "IMATCH", "12"})), 120003);
    // A blank name followed by a value ends the line with 120003 after the
    // pairs before it passed.
    EXPECT_EQ(kv12cd(0, kCodeDopt, card({"+", "ITMAX", "5", "", "3", "IMATCH", "12"})), 120003);
}

// The prescan state with its optimizer tables.
class DesignPrescanTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        design_entry_tally.reset();
        printed_.reset();
        printed_.emplace(kvc11i(4));
        ps = BulkPrescan{};
        ioprm = {};
        roprm = {};
        kioprm = {};
        kroprm = {};
        iapprx = {};
        iscrn = {};
        rscrn = {};
        ps.ioprm = ioprm;
        ps.roprm = roprm;
        ps.kioprm = kioprm;
        ps.kroprm = kroprm;
        ps.iapprx = iapprx;
        ps.iapprx_length = 29;
        ps.iscrn = iscrn;
        ps.rscrn = rscrn;
        ps.stress_ratio = 7;
        prescan_design_defaults(ps);
    }
    void TearDown() override {
        printed_.reset();
        design_entry_tally.reset();
        RunTest::TearDown();
    }

    // One line: a first line of the entry `code`, or (code 0) a continuation
    // line of the entry in progress.
    void line(int code, CardFields f) {
        if (code != 0) {
            ps.line_code = code;
            ps.continuation = 0;
        } else {
            ps.line_code = 0;
            ++ps.continuation;
        }
        ps.fields = f;
        prescan_design_line(ps);
        if (code != 0) ps.current_code = code;
    }
    std::vector<int> codes() const { return signed_codes(printed_->lines()); }

    std::array<std::int32_t, 60> ioprm{};
    std::array<double, 60> roprm{};
    std::array<std::int32_t, 60> kioprm{};
    std::array<std::int32_t, 60> kroprm{};
    std::array<std::int32_t, 29> iapprx{};
    std::array<std::int32_t, 20> iscrn{};
    std::array<double, 20> rscrn{};
    BulkPrescan ps;
    std::optional<UnitCapture> printed_;
};

TEST_F(DesignPrescanTest, WithoutDoptTheDefaultsStay) {
    prescan_design_checks(ps);
    EXPECT_EQ(ioprm[13], 100);
    EXPECT_EQ(roprm[26], 500.0);
    EXPECT_EQ(ps.stress_ratio, 0);
    for (int k = 0; k < 60; ++k) {
        EXPECT_EQ(kioprm[k], 0);
        EXPECT_EQ(kroprm[k], 0);
    }
    EXPECT_EQ(ioprm[27], 1);  // DISCRE stays 1 with DSTART -1
    EXPECT_EQ(ioprm[29], -1);
    EXPECT_EQ(ps.ierr + ps.iwarn, 0);
    EXPECT_TRUE(codes().empty());
}

TEST_F(DesignPrescanTest, DoptFieldTwo) {
    line(55, card({"DOPT"}));
    EXPECT_EQ(ioprm[0], 10);
    EXPECT_EQ(kioprm[0], 0);
    line(55, card({"DOPT", "25"}));
    EXPECT_EQ(ioprm[0], 25);
    EXPECT_EQ(kioprm[0], 1);
    // The second DOPT entry is reported and still overwrites.
    EXPECT_EQ(codes(), (std::vector<int>{120005}));
    EXPECT_EQ(ps.ierr, 1);
}

TEST_F(DesignPrescanTest, DoptFieldTwoBelowOneIsReported) {
    line(55, card({"DOPT", "0"}));
    EXPECT_EQ(codes(), (std::vector<int>{120003}));
    EXPECT_EQ(ps.ierr, 1);
    EXPECT_TRUE(printed_->contains("SOMETHING WRONG ON DOPT"));
}

TEST_F(DesignPrescanTest, PairsSetTheirWordsAndFlags) {
    line(55, card({"DOPT", "5"}));
    line(0, card({"+", "ITMAX", "40", "DELP", "0.25", "CHKSIZE", "3", "dvtol", "0.5"}));
    line(0, card({"+", "STTHICK", "-0.2", "", "", "IPRINT", "9"}));
    EXPECT_EQ(ioprm[13], 40);
    EXPECT_EQ(kioprm[13], 1);
    EXPECT_EQ(roprm[0], 0.25);
    EXPECT_EQ(kroprm[0], 1);
    EXPECT_EQ(ioprm[21], 3);
    EXPECT_EQ(roprm[9], 0.5);
    EXPECT_EQ(roprm[52], -0.2);
    // Pairs after the first blank name are not taken.
    EXPECT_EQ(ioprm[1], 0);
    EXPECT_EQ(kioprm[1], 0);
    EXPECT_EQ(ps.ierr, 0);
}

TEST_F(DesignPrescanTest, SpecialParameters) {
    struct Case {
        const char* name;
        const char* value;
        int iword;   // IOPRM word checked (0 none)
        int ivalue;
        int rword;   // ROPRM word checked (0 none)
        double rvalue;
        int grid_opt;
        int errors;  // the line check rejects values out of range
    };
    const Case cases[] = {
        {"OPTGRID", "0", 13, 1, 0, 0.0, 1, 0},
        {"OPTGRID", "1", 13, 0, 0, 0.0, 0, 0},
        {"OPTGRID", "5", 13, 0, 0, 0.0, -1, 1},
        {"DVINIT", "2", 0, 0, 17, 2.0, -1, 0},
        {"DVINIT", "-1", 0, 0, 17, -1.0, -1, 0},
        {"DVINIT", "0", 0, 0, 17, 0.0, -1, 0},
        {"DVINIT", "3", 0, 0, 17, 0.0, -1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        ps.grid_opt = -1;
        line(55, card({"DOPT"}));
        line(0, card({"+", c.name, c.value}));
        if (c.iword != 0) {
            EXPECT_EQ(ioprm[c.iword - 1], c.ivalue) << c.name << " " << c.value;
            EXPECT_EQ(kioprm[c.iword - 1], 1) << c.name << " " << c.value;
        }
        if (c.rword != 0) {
            EXPECT_EQ(roprm[c.rword - 1], c.rvalue) << c.name << " " << c.value;
            EXPECT_EQ(kroprm[c.rword - 1], 1) << c.name << " " << c.value;
        }
        EXPECT_EQ(ps.grid_opt, c.grid_opt) << c.name << " " << c.value;
        EXPECT_EQ(ps.ierr, c.errors) << c.name << " " << c.value;
        TearDown();
    }
}

TEST_F(DesignPrescanTest, StressRatioMethod) {
    line(55, card({"DOPT"}));
    line(0, card({"+", "ISRMET", "2"}));
    EXPECT_EQ(ioprm[22], 2);
    EXPECT_EQ(ps.stress_ratio, 1);
    line(0, card({"+", "ISRMET", "0"}));
    EXPECT_EQ(ps.stress_ratio, 0);
    EXPECT_TRUE(codes().empty());
}

TEST_F(DesignPrescanTest, StressRatioOffWithSensitivityOutput) {
    ps.sens_print = 3;
    line(55, card({"DOPT"}));
    line(0, card({"+", "ISRMET", "1"}));
    EXPECT_EQ(ioprm[22], 0);
    EXPECT_EQ(kioprm[22], 1);
    EXPECT_EQ(ps.stress_ratio, 0);
    EXPECT_EQ(codes(), (std::vector<int>{-129318}));
    EXPECT_EQ(ps.iwarn, 1);
    EXPECT_EQ(ps.ierr, 0);
}

TEST_F(DesignPrescanTest, UnknownNameIsReportedAndTheNextPairTaken) {
    line(55, card({"DOPT"}));
    line(0, card({"+", "NOSUCH", "1", "ITMAX", "7"}));
    EXPECT_EQ(ioprm[13], 7);
    // Once by the line check, once by the pair loop.
    EXPECT_EQ(codes(), (std::vector<int>{120003, 120003}));
    EXPECT_EQ(ps.ierr, 2);
}

TEST_F(DesignPrescanTest, FaultyValueOfAKnownNameIsStillStored) {
    line(55, card({"DOPT"}));
    line(0, card({"+", "DELP", "2"}));
    EXPECT_EQ(roprm[0], 2.0);
    EXPECT_EQ(codes(), (std::vector<int>{120003}));
}

TEST_F(DesignPrescanTest, OutOfRangeValuesAreReportedAndStored) {
    line(55, card({"DOPT"}));
    line(0, card({"+", "IMATCH", "12", "ADJOIN", "2"}));
    // Only the first fault of a line is reported.
    EXPECT_EQ(codes(), (std::vector<int>{129145}));
    EXPECT_EQ(ps.ierr, 1);
    EXPECT_EQ(ioprm[4], 12);
    EXPECT_EQ(ioprm[7], 2);
    EXPECT_EQ(kioprm[4], 1);
    line(0, card({"+", "ADJOIN", "2"}));
    line(0, card({"+", "SGENEL", "3"}));
    line(0, card({"+", "ICOMPAPP", "4"}));
    line(0, card({"+", "IPRINT", "8"}));
    EXPECT_EQ(codes(), (std::vector<int>{129145, 129224, 129223, 129174, 120003}));
    EXPECT_EQ(ps.ierr, 5);
    EXPECT_EQ(ioprm[1], 8);
    EXPECT_TRUE(printed_->contains("ERROR IN PARAMETER \"IMATCH\" IN DOPT ENTRY STATEMENT."));
    EXPECT_TRUE(printed_->contains("VALUE SHOULD BE -1, 0 OR 1."));
}

TEST_F(DesignPrescanTest, BlankNameWithAValueEndsTheLine) {
    line(55, card({"DOPT"}));
    line(0, card({"+", "ITMAX", "30", "", "0.5", "DELP", "0.2"}));
    EXPECT_EQ(codes(), (std::vector<int>{120003}));
    EXPECT_EQ(ps.ierr, 1);
    EXPECT_EQ(ioprm[13], 30);
    EXPECT_EQ(kioprm[13], 1);
    EXPECT_EQ(roprm[0], 0.5);  // the pair after the blank name is not taken
    EXPECT_EQ(kroprm[0], 0);
}

TEST_F(DesignPrescanTest, RealParameterStoredAndFlagged) {
    line(55, card({"DOPT"}));
    line(0, card({"+", "DELP", "0.3"}));
    EXPECT_EQ(roprm[0], 0.3);
    EXPECT_EQ(kroprm[0], 1);
    EXPECT_TRUE(codes().empty());
}

TEST_F(DesignPrescanTest, DapproxLines) {
    line(71, card({"DAPPROX", "0", "1", "", "", "", "", "", "", "7"}));
    EXPECT_EQ(iapprx[0], 0);
    EXPECT_EQ(iapprx[1], 1);
    EXPECT_EQ(iapprx[2], 0);  // blank field 4 leaves the default
    EXPECT_EQ(iapprx[8], 7);
    line(0, card({"+", "5", "", "", "", "", "", "", "", "6"}));
    EXPECT_EQ(iapprx[9], 5);    // field 2 of the first continuation: word 10
    EXPECT_EQ(iapprx[17], 6);   // field 10: word 18
    line(0, card({"+", "8"}));
    EXPECT_EQ(iapprx[18], 8);   // second continuation, field 2: word 19
    EXPECT_EQ(ps.ierr, 0);
    // Third continuation: fields 2 and 3 are words 28 and 29, field 4 would
    // be word 30, beyond the 29 words.
    line(0, card({"+", "3", "4", "1"}));
    EXPECT_EQ(iapprx[27], 3);
    EXPECT_EQ(iapprx[28], 4);
    EXPECT_EQ(codes(), (std::vector<int>{120003}));
    EXPECT_EQ(ps.ierr, 1);
}

TEST_F(DesignPrescanTest, EndChecksOfTheParameters) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> pairs;
        int nprocesses;
        int ndvshape;
        std::vector<int> want_codes;
        std::vector<std::pair<int, int>> want_words;
    };
    const std::vector<Case> cases = {
        {"ISRMET in a parallel run", {{"ISRMET", "1"}}, 2, 0, {-129320}, {{23, 0}}},
        {"ISRMET serial", {{"ISRMET", "1"}}, 1, 0, {}, {{23, 1}}},
        {"TENOPT without ISDMAX", {{"TENOPT", "1"}}, 1, 0, {129620}, {}},
        {"TENOPT with ISDMAX", {{"TENOPT", "1"}, {"ISDMAX", "4"}}, 1, 0, {}, {}},
        {"TENOPT and ISRMET", {{"TENOPT", "1"}, {"ISRMET", "1"}}, 1, 0, {129619, 129620}, {}},
        {"DISCRE 0", {{"DISCRE", "0"}}, 1, 0, {}, {{28, 0}, {30, -2}}},
        {"DSTART -2", {{"DSTART", "-2"}}, 1, 0, {}, {{28, 0}, {30, -2}}},
        // BASIS takes 0 or 1: the line check reports -1 while reading.
        {"BASIS -1 with DVSHAPE", {{"BASIS", "-1"}}, 1, 2, {120003, 129290}, {}},
        {"BASIS -1 without DVSHAPE", {{"BASIS", "-1"}}, 1, 0, {120003}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        ps.nprocesses = c.nprocesses;
        ps.ndvshape = c.ndvshape;
        line(55, card({"DOPT"}));
        for (auto [name, value] : c.pairs) line(0, card({"+", name, value}));
        prescan_design_checks(ps);
        EXPECT_EQ(codes(), c.want_codes) << c.what;
        for (auto [w, v] : c.want_words) EXPECT_EQ(ioprm[w - 1], v) << c.what << " word " << w;
        TearDown();
    }
}

TEST_F(DesignPrescanTest, ObjectiveRules) {
    struct Line {
        int code;
        std::vector<std::string_view> fields;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        int topology_after;
        std::vector<int> want_codes;
    };
    const std::vector<Case> cases = {
        {"TOBJ alone turns topology on", {{337, {"TOBJ", "1"}}}, 1, {}},
        {"TINDEX alone turns topology on", {{338, {"TINDEX", "1"}}}, 1, {}},
        {"DOBJ then TOBJ", {{52, {"DOBJ", "1"}}, {337, {"TOBJ", "1"}}}, 0, {129275, -129274}},
        {"TOBJ then DOBJ", {{337, {"TOBJ", "1"}}, {52, {"DOBJ", "1"}}}, 0, {-129274}},
        {"TOBJ and TINDEX", {{337, {"TOBJ", "1"}}, {338, {"TINDEX", "1"}}}, 1, {129263}},
        {"TINDEX and TOBJ", {{338, {"TINDEX", "1"}}, {337, {"TOBJ", "1"}}}, 1, {129263}},
        {"DMATCH and DOBJ", {{308, {"DMATCH", "1"}}, {52, {"DOBJ", "1"}}}, 0, {129141}},
        {"DOBJ and DINDEX", {{52, {"DOBJ", "1"}}, {375, {"DINDEX", "1"}}}, 0, {129141}},
        {"two DMATCH", {{308, {"DMATCH", "1"}}, {308, {"DMATCH", "2"}}}, 0, {129140}},
        {"DMATCH and DMATCH2", {{308, {"DMATCH", "1"}}, {374, {"DMATCH2", "2"}}}, 0, {129140}},
        {"DINDEX and DMATCH", {{375, {"DINDEX", "1"}}, {308, {"DMATCH", "2"}}}, 0, {}},
        {"TOBJ then DMATCH", {{337, {"TOBJ", "1"}}, {308, {"DMATCH", "1"}}}, 0, {-129273, -129274}},
        {"DMATCH then TOBJ", {{308, {"DMATCH", "1"}}, {337, {"TOBJ", "1"}}}, 0, {129275, -129274}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Line& l : c.lines) {
            line(l.code, card(l.fields));
        }
        prescan_design_checks(ps);
        EXPECT_EQ(ps.topology, c.topology_after) << c.what;
        EXPECT_EQ(codes(), c.want_codes) << c.what;
        TearDown();
    }
}

TEST_F(DesignPrescanTest, TopologyFlagAlreadySetIsKept) {
    ps.topology = 2;
    line(52, card({"DOBJ", "1"}));
    line(337, card({"TOBJ", "1"}));
    prescan_design_checks(ps);
    EXPECT_EQ(ps.topology, 2);
    EXPECT_EQ(codes(), (std::vector<int>{129275}));
}

TEST_F(DesignPrescanTest, MatchAndIndexItems) {
    // DMATCH: non-zero fields 2, 5, 8 up to the first zero; continuation
    // lines the same.
    line(308, card({"DMATCH", "11", "", "", "12", "", "", "0"}));
    line(0, card({"+", "13", "", "", "14", "", "", "15"}));
    EXPECT_EQ(ps.d(28), 5);
    EXPECT_EQ(ps.ndmatch_items, 5);
    // DINDEX counts into the word of all three kinds only.
    line(375, card({"DINDEX", "21", "", "", "0", "", "", "22"}));
    EXPECT_EQ(ps.d(28), 6);
    EXPECT_EQ(ps.ndmatch_items, 5);
    // TINDEX items go to the topology word.
    line(338, card({"TINDEX", "1", "", "", "2", "", "", "3"}));
    line(0, card({"+", "4"}));
    EXPECT_EQ(ps.t(10), 4);
}

TEST_F(DesignPrescanTest, Dmatch2Items) {
    line(374, card({"DMATCH2", "0", "", "", "", "7"}));
    line(0, card({"+", "3", "", "", "", "4"}));
    EXPECT_EQ(ps.d(28), 3);
    EXPECT_EQ(ps.ndmatch_items, 3);
}

TEST_F(DesignPrescanTest, OtherEntriesAreOnlyCoded) {
    line(58, card({"DSCREEN", "STRESS", "-0.3"}));
    line(1, card({"GRID", "1"}));
    line(0, card({"+", "XYZ", "1"}));
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(iscrn[0], 20);
    EXPECT_EQ(rscrn[6], -100.0);
}

}  // namespace
}  // namespace kelvora
