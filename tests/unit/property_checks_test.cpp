// Checks of PSHELL MID3 materials, PCOMP layers and laminate totals, and
// PSOLID material coordinate systems.
#include "input/property_checks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "tests/unit/test_support.hpp"

namespace kelvora {
namespace {

constexpr int kLip = 8;
constexpr int kLp = 10;

struct Layer {
    int mat = 0;        // material index, 0 for none
    double t = 0.0;     // thickness
    int findex = 0;     // failure-index request
};

struct Pcomp {
    int pid = 0;
    std::vector<Layer> layers;  // stored layers
    int count = -1;             // layer count of column 8 (default: stored layers)
    int symmetric = 0;
    int theory = 0;
    double tref = 0.0;
};

// A small model built the way the readers and the cross-reference leave it:
// material indexes in IPROP, PCOMP layers chained through column 4 with the
// further layer rows after the property rows.
struct Model {
    std::vector<int> idprop, iprop, idmat;
    std::vector<double> prop, rmat1, rmat2, rmat8;
    int nmat1 = 0, nmat2 = 0, nmat8 = 0;
    std::vector<Pcomp> pcomps;
    std::vector<int> pcomp_rows;

    int add_material(int type, int id, int row) {
        const int index = static_cast<int>(idmat.size() / 4) + 1;
        idmat.insert(idmat.end(), {index, type, row, id});
        return index;
    }
    int mat1(int id, double g, double rho, double alpha, double st = 0, double sc = 0,
             double ss = 0) {
        rmat1.insert(rmat1.end(), {1.0, 0.0, g, rho, alpha, 0.0, st, sc, ss, 0.0});
        return add_material(1, id, ++nmat1);
    }
    int mat2(int id, double rho) {
        std::vector<double> r(15, 0.0);
        r[6] = rho;
        rmat2.insert(rmat2.end(), r.begin(), r.end());
        return add_material(2, id, ++nmat2);
    }
    int mat8(int id, double g1z, double g2z, double rho, double a1 = 0, double a2 = 0,
             std::vector<double> allow = {0, 0, 0, 0, 0}) {
        std::vector<double> r(18, 0.0);
        r[4] = g1z;
        r[5] = g2z;
        r[6] = rho;
        r[7] = a1;
        r[8] = a2;
        for (int j = 0; j < 5; ++j) r[10 + j] = allow[j];
        rmat8.insert(rmat8.end(), r.begin(), r.end());
        return add_material(8, id, ++nmat8);
    }
    int mat9(int id) { return add_material(9, id, 1); }

    int nprop() const { return static_cast<int>(idprop.size() / 4); }
    int niprop() const { return static_cast<int>(iprop.size() / kLip); }
    int nmat() const { return static_cast<int>(idmat.size() / 4); }

    int add_row(int type, int pid) {
        const int row = nprop() + 1;
        idprop.insert(idprop.end(), {row, pid, type, 0});
        iprop.resize(iprop.size() + kLip, 0);
        prop.resize(prop.size() + kLp, 0.0);
        return row;
    }
    int& ip(int row, int col) { return iprop[(row - 1) * kLip + col - 1]; }
    double& p(int row, int col) { return prop[(row - 1) * kLp + col - 1]; }

    void pshell(int pid, int mid3) { ip(add_row(3, pid), 3) = mid3; }
    void psolid(int pid, int cid) { ip(add_row(4, pid), 2) = cid; }
    int pcomp(const Pcomp& c) {
        const int row = add_row(13, c.pid);
        pcomps.push_back(c);
        pcomp_rows.push_back(row);
        return row;
    }
    // Appends the further layer rows of every PCOMP and links the chains.
    void finish() {
        for (std::size_t k = 0; k < pcomps.size(); ++k) {
            const Pcomp& c = pcomps[k];
            int row = pcomp_rows[k];
            ip(row, 5) = c.theory;
            ip(row, 6) = c.symmetric;
            ip(row, 8) = c.count >= 0 ? c.count : static_cast<int>(c.layers.size());
            p(row, 6) = c.tref;
            for (std::size_t l = 0; l < c.layers.size(); ++l) {
                if (l > 0) {
                    iprop.resize(iprop.size() + kLip, 0);
                    prop.resize(prop.size() + kLp, 0.0);
                    const int next = niprop();
                    ip(row, 4) = next;
                    row = next;
                }
                ip(row, 1) = c.layers[l].mat;
                ip(row, 3) = c.layers[l].findex;
                p(row, 1) = c.layers[l].t;
            }
        }
    }

    int pp() {
        int nerr = 0;
        kv12pp(idprop, iprop, prop, idmat, rmat1, rmat2, rmat8, nprop(), niprop(), kLip, kLp,
               nmat(), nmat1, nmat2, nmat8, nerr);
        return nerr;
    }
    int nwarn = 0;
    int p4(int ntemp = 0, int findexck = 0, int cm1she = 0) {
        finish();
        int nerr = 0;
        kv12p4(idprop, iprop, prop, idmat, rmat1, rmat2, rmat8, nprop(), niprop(), kLip, kLp,
               nmat(), nmat1, nmat2, nmat8, ntemp, findexck, cm1she, nerr, nwarn);
        return nerr;
    }
};

class PropertyChecks : public ::testing::Test {
protected:
    FreshRun run_;
};

// --- PSHELL transverse-shear material -------------------------------------

struct Mid3Case {
    const char* name;
    int kind;  // 1, 2, 8, 9, or 0 for no MID3
    double a, b;  // MAT1: G; MAT8: G1Z, G2Z
    int code;     // message expected, 0 for none
};

class PshellMid3 : public PropertyChecks, public ::testing::WithParamInterface<Mid3Case> {};

TEST_P(PshellMid3, ChecksTheShearModuli) {
    const Mid3Case& c = GetParam();
    Model m;
    int index = 0;
    if (c.kind == 1) index = m.mat1(21, c.a, 1.0, 0.0);
    if (c.kind == 2) index = m.mat2(21, 1.0);
    if (c.kind == 8) index = m.mat8(21, c.a, c.b, 1.0);
    m.pshell(17, index);
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(m.pp(), c.code != 0 ? 1 : 0);
    if (c.code != 0) {
        EXPECT_EQ(tally_count(c.code), 1);
    } else {
        EXPECT_TRUE(out.text().empty());
    }
    if (c.code == 129070) {
        EXPECT_TRUE(out.contains("MAT1       21; PSHELL       17"));
    }
    if (c.code == 129072) {
        EXPECT_TRUE(out.contains("MAT8        21; PSHELL      17"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PshellMid3,
    ::testing::Values(Mid3Case{"Mat1Positive", 1, 5.0, 0, 0},
                      Mid3Case{"Mat1Zero", 1, 0.0, 0, 129070},
                      Mid3Case{"Mat1Negative", 1, -1.0, 0, 129070},
                      Mid3Case{"Mat2Unchecked", 2, 0, 0, 0},
                      Mid3Case{"Mat8Positive", 8, 1.0, 2.0, 0},
                      Mid3Case{"Mat8G2zBlank", 8, 1.0, 0.0, 129072},
                      Mid3Case{"Mat8BothNegativeOnce", 8, -1.0, -1.0, 129072},
                      Mid3Case{"NoMid3", 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyChecks, PshellMid3OfAnotherKindWritesTheDirectLines) {
    Model m;
    m.pshell(17, m.mat9(21));
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(m.pp(), 1);
    EXPECT_EQ(out.trimmed_lines(), (Lines{"", "      ERROR FROM KV12PP.",
                                          "      INCORRECT MATERIAL TYPE FOR MID3",
                                          "      PSHELL ID IS :          17", ""}));
}

// --- PCOMP laminate totals -------------------------------------------------

TEST_F(PropertyChecks, SymmetricLaminateDoublesTheStoredLayers) {
    for (int cm1she : {0, 1}) {
        reset_run_state();
        Model m;
        const int a = m.mat1(1, 1.0, 2.0, 0.0);
        const int row =
            m.pcomp({5, {{a, 0.1}, {a, 0.1}, {a, 0.1}}, 6, 1, 0, 0.0});
        EXPECT_EQ(m.p4(0, 0, cm1she), 0);
        EXPECT_NEAR(m.p(row, 8), 0.6, 1e-12);
        EXPECT_NEAR(m.p(row, 9), 2.0, 1e-12);
        // MAT1 layers only: shear stiffness unless CM1SHE asks otherwise.
        EXPECT_EQ(m.p(row, 10), cm1she ? 0.0 : 1.0);
    }
}

struct TotalsCase {
    const char* name;
    std::vector<std::vector<Layer>> laminates;  // built in this order
    double thickness, density, shear;           // of the last laminate
};

class LaminateTotals : public PropertyChecks, public ::testing::WithParamInterface<TotalsCase> {};

// Materials: index 1 MAT1 rho 2, 2 MAT8 with shear rho 6, 3 MAT2 rho 4,
// 4 MAT1 rho 8, 5 MAT9.
TEST_P(LaminateTotals, ThicknessDensityAndShearFlag) {
    const TotalsCase& c = GetParam();
    Model m;
    m.mat1(1, 1.0, 2.0, 0.0);
    m.mat8(2, 1.0, 1.0, 6.0);
    m.mat2(3, 4.0);
    m.mat1(4, 1.0, 8.0, 0.0);
    m.mat9(5);
    int row = 0;
    int pid = 1;
    for (const auto& layers : c.laminates) row = m.pcomp({pid++, layers});
    m.p(row, 8) = m.p(row, 9) = m.p(row, 10) = 99.0;
    EXPECT_EQ(m.p4(), 0);
    EXPECT_NEAR(m.p(row, 8), c.thickness, 1e-12);
    EXPECT_NEAR(m.p(row, 9), c.density, 1e-12);
    EXPECT_EQ(m.p(row, 10), c.shear);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaminateTotals,
    ::testing::Values(
        // (1*2 + 3*6) / 4
        TotalsCase{"WeightedMean", {{{1, 1.0}, {2, 3.0}}}, 4.0, 5.0, 1.0},
        TotalsCase{"Mat2Density", {{{3, 1.0}, {1, 1.0}}}, 2.0, 3.0, 0.0},
        TotalsCase{"OtherKindWeighsNothing", {{{5, 1.0}, {1, 1.0}}}, 2.0, 1.0, 0.0},
        // A layer without a material takes the density of the layer before it.
        TotalsCase{"NoMaterialTakesPreviousLayer", {{{1, 1.0}, {0, 1.0}}}, 2.0, 2.0, 0.0},
        // ... but never that of another laminate's last layer.
        TotalsCase{"NoMaterialStartsFromZeroInEachPcomp",
                   {{{4, 1.0}}, {{0, 1.0}, {1, 1.0}}}, 2.0, 1.0, 0.0},
        TotalsCase{"ZeroThicknessGivesZeroDensity", {{{1, 0.0}, {1, 0.0}}}, 0.0, 0.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyChecks, NoLayersLeavesZeroTotals) {
    Model m;
    const int row = m.pcomp({7, {{0, 0.5}}, 0});
    m.p(row, 9) = 99.0;
    EXPECT_EQ(m.p4(), 0);
    EXPECT_EQ(m.p(row, 8), 0.0);
    EXPECT_EQ(m.p(row, 9), 0.0);
}

TEST_F(PropertyChecks, BrokenLayerChainStopsTheRun) {
    Model m;
    const int a = m.mat1(1, 1.0, 2.0, 0.0);
    m.pcomp({7, {{a, 0.5}, {a, 0.5}}, 3});  // three layers claimed, two linked
    m.finish();
    int nerr = 0, nwarn = 0;
    try {
        kv12p4(m.idprop, m.iprop, m.prop, m.idmat, m.rmat1, m.rmat2, m.rmat8, m.nprop(),
               m.niprop(), kLip, kLp, m.nmat(), m.nmat1, m.nmat2, m.nmat8, 0, 0, 0, nerr, nwarn);
        ADD_FAILURE() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " KV21P4: POINTER INCORRECT");
    }
    EXPECT_EQ(nerr, 1);
}

// --- PCOMP layer messages --------------------------------------------------

struct LayerCase {
    const char* name;
    int kind;                    // 1 MAT1, 8 MAT8
    std::vector<double> values;  // MAT1: G rho A ST SC SS; MAT8: G1Z G2Z rho A1 A2 XT XC YT YC S
    int theory;
    int findex;
    int findexck;
    std::vector<int> codes;      // messages expected, one error each
    int request_after;           // failure-index request left in the layer row
};

class LayerMessages : public PropertyChecks, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMessages, ReportsEachFaultOfTheLayer) {
    const LayerCase& c = GetParam();
    Model m;
    const auto& v = c.values;
    const int other = m.mat1(30, 1.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    const int index = c.kind == 1 ? m.mat1(40, v[0], v[1], v[2], v[3], v[4], v[5])
                                  : m.mat8(40, v[0], v[1], v[2], v[3], v[4],
                                           {v[5], v[6], v[7], v[8], v[9]});
    // The faulty material sits in layer 3, after a layer without material.
    const int row =
        m.pcomp({12, {{other, 1.0}, {0, 1.0}, {index, 1.0, c.findex}}, -1, 0, c.theory});
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(m.p4(0, c.findexck), static_cast<int>(c.codes.size()));
    for (int code : c.codes) EXPECT_EQ(tally_count(code), 1) << code;
    if (!c.codes.empty()) {
        EXPECT_TRUE(out.contains("  3 OF PCOMP      12")) << out.text();
    }
    const int third = m.ip(m.ip(m.ip(row, 4), 4), 3);
    EXPECT_EQ(third, c.request_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMessages,
    ::testing::Values(
        LayerCase{"Mat8Sound", 8, {1, 1, 1, 0, 0, 100, -100, 50, -50, 10}, 1, 1, 0, {}, 1},
        LayerCase{"Mat8NegativeG1z", 8, {-1, 1, 1, 0, 0, 1, 1, 1, 1, 1}, 0, 0, 0, {129160}, 0},
        LayerCase{"Mat8OneShearBlank", 8, {1, 0, 1, 0, 0, 1, 1, 1, 1, 1}, 0, 0, 0, {129172}, 0},
        LayerCase{"Mat8HillMismatch", 8, {1, 1, 1, 0, 0, 100, -100, 50, -40, 10}, 1, 1, 0,
                  {129162}, 1},
        LayerCase{"Mat8MissingAllowable", 8, {1, 1, 1, 0, 0, 1, 1, 1, 1, 0}, 2, 1, 0, {129163},
                  1},
        LayerCase{"Mat8MissingAllowableFindexckNo", 8, {1, 1, 1, 0, 0, 1, 1, 1, 1, 0}, 2, 1, 1,
                  {}, 0},
        LayerCase{"Mat8NoTheoryNoAllowableCheck", 8, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 0,
                  {}, 1},
        LayerCase{"Mat1MissingAllowable", 1, {1, 1, 0, 0, -1, 1}, 3, 1, 0, {129164}, 1},
        LayerCase{"Mat1MissingAllowableFindexckNo", 1, {1, 1, 0, 0, -1, 1}, 3, 1, 1, {}, 0},
        LayerCase{"Mat1HillMismatch", 1, {1, 1, 0, 2, -1, 1}, 1, 1, 0, {129167}, 1},
        LayerCase{"Mat1NoRequestNoCheck", 1, {1, 1, 0, 0, 0, 0}, 1, 0, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyChecks, ShearTermsMustBeOnAllOrNoneOfTheMat8Layers) {
    Model m;
    const int with = m.mat8(1, 1.0, 1.0, 1.0);
    const int without = m.mat8(2, 0.0, 0.0, 1.0);
    const int row = m.pcomp({9, {{with, 1.0}, {without, 1.0}}});
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(m.p4(), 1);
    EXPECT_EQ(tally_count(129159), 1);
    EXPECT_TRUE(out.contains("THERE ARE   1 MAT8 OUT OF   2 THAT HAVE")) << out.text();
    EXPECT_EQ(m.p(row, 10), 1.0);
}

struct ThermalCase {
    const char* name;
    int ntemp;
    double tref;
    int errors, warnings;
};

class ThermalTerms : public PropertyChecks, public ::testing::WithParamInterface<ThermalCase> {};

TEST_P(ThermalTerms, ChecksAlphaOnlyWithTemperatureSets) {
    const ThermalCase& c = GetParam();
    Model m;
    const int hot = m.mat1(1, 1.0, 1.0, 1e-5);
    const int cold = m.mat8(2, 0.0, 0.0, 1.0);
    m.pcomp({9, {{hot, 1.0}, {cold, 1.0}}, -1, 0, 0, c.tref});
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(m.p4(c.ntemp), c.errors);
    EXPECT_EQ(m.nwarn, c.warnings);
    EXPECT_EQ(tally_count(129169), c.errors);
    EXPECT_EQ(tally_count(-129170), c.warnings);
    if (c.errors) {
        EXPECT_TRUE(out.contains("THERE ARE   1 MATERIAL OUT OF   2 THAT HAVE"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThermalTerms,
                         ::testing::Values(ThermalCase{"NoTemperatureSets", 0, 0.0, 0, 0},
                                           ThermalCase{"TrefGiven", 1, 20.0, 1, 0},
                                           ThermalCase{"TrefBlank", 2, 0.0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- PSOLID material coordinate system ------------------------------------

struct CordCase {
    const char* name;
    int type;      // system type code
    int cid;       // reference in the PSOLID
    bool matches;  // IDCORD column 1 equals the row
    int errors;
};

class PsolidCord : public PropertyChecks, public ::testing::WithParamInterface<CordCase> {};

TEST_P(PsolidCord, MaterialSystemMustBeRectangular) {
    const CordCase& c = GetParam();
    Model m;
    std::vector<int> idcord = {1, 5, 1, 100, c.matches ? 2 : 7, c.type, 1, 200};
    m.psolid(33, c.cid);
    UnitCapture out(kvc11i(4));
    int nerr = 2;  // errors already counted stay
    kv12mc(idcord, 2, m.idprop, m.iprop, kLip, m.nprop(), m.niprop(), nerr);
    EXPECT_EQ(nerr, 2 + c.errors);
    EXPECT_EQ(tally_count(128002), c.errors);
    if (c.errors) {
        EXPECT_TRUE(out.contains("IN PSOLID  #       33."));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PsolidCord,
                         ::testing::Values(CordCase{"Cord1r", 2, 2, true, 0},
                                           CordCase{"Cord2r", 5, 2, true, 0},
                                           CordCase{"Cord2c", 4, 2, true, 1},
                                           CordCase{"Cord1s", 3, 2, true, 1},
                                           CordCase{"NoSystem", 4, 0, true, 0},
                                           CordCase{"BeyondTable", 4, 3, true, 0},
                                           CordCase{"RowMismatch", 4, 2, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvora
