// Material directories, property numbering, reference resolution and the
// duplicate and material-kind checks of the property step.
#include "input/property_cross_reference.hpp"

#include "input/design_property_lookup.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/messages.hpp"
#include "tests/unit/test_support.hpp"

namespace kelvora {
namespace {

constexpr int kLip = 8;
constexpr std::array<int, 8> kStatic{1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 8> kHeat{0, 0, 1, 0, 0, 0, 0, 0};
constexpr std::array<int, 8> kStaticAndHeat{1, 0, 1, 0, 0, 0, 0, 0};

// A deck as the readers leave it: ids in the kind tables, property rows in
// reading order with the ids of their references, PCOMP layer rows after
// the property rows.
struct Deck {
    std::vector<int> mat1, mat2, mat3, mat8, mat9, mat4, mat5;  // ids
    std::vector<int> idcord;                                    // 4 per system, sorted on id
    std::vector<int> idprop, iprop;
    std::vector<int> idfndx, jfindx;
    // Results.
    std::vector<int> idmat, idhmat, t1, t2, t3, t8, t9, t4, t5;
    int npshel = -1, npsold = -1, npcomp = -1, npaxis = -1, kinds = 0, nerr = -1;

    int add(int type, int pid, std::vector<int> cols = {}) {
        const int row = static_cast<int>(idprop.size() / 4) + 1;
        idprop.insert(idprop.end(), {0, pid, type, 0});
        cols.resize(kLip, 0);
        iprop.insert(iprop.end(), cols.begin(), cols.end());
        return row;
    }
    // A PCOMP: materials and coordinate systems of the stored layers.
    int pcomp(int pid, std::vector<int> mats, int count, int sym, int theory = 0,
              std::vector<int> cords = {}) {
        const int own = add(13, pid, {mats[0], 0, 0, 0, theory, sym, cords.empty() ? 0 : cords[0],
                                      count});
        pending.push_back({own, mats, cords});
        return own;
    }
    struct Pending {
        int own;
        std::vector<int> mats, cords;
    };
    std::vector<Pending> pending;
    int niprop() const { return static_cast<int>(iprop.size() / kLip); }
    int nprop() const { return static_cast<int>(idprop.size() / 4); }
    int& ip(int row, int col) { return iprop[(row - 1) * kLip + col - 1]; }

    static std::vector<int> kind(const std::vector<int>& ids) {
        std::vector<int> t;
        for (int id : ids) t.insert(t.end(), {0, 0, id});
        return t;
    }

    void run(std::array<int, 8> loadcases, bool heat_kept = true) {
        for (const Pending& p : pending) {
            int row = p.own;
            for (std::size_t l = 1; l < p.mats.size(); ++l) {
                iprop.resize(iprop.size() + kLip, 0);
                ip(row, 4) = niprop();
                row = niprop();
                ip(row, 1) = p.mats[l];
                ip(row, 2) = p.mats[l];
                if (l < p.cords.size()) ip(row, 7) = p.cords[l];
            }
            ip(p.own, 2) = p.mats[0];
        }
        MaterialCounts c;
        c.nmat1 = static_cast<int>(mat1.size());
        c.nmat2 = static_cast<int>(mat2.size());
        c.nmat3 = static_cast<int>(mat3.size());
        c.nmat8 = static_cast<int>(mat8.size());
        c.nmat9 = static_cast<int>(mat9.size());
        c.nmat = c.nmat1 + c.nmat2 + c.nmat3 + c.nmat8 + c.nmat9;
        c.nmat4 = static_cast<int>(mat4.size());
        c.nmat5 = static_cast<int>(mat5.size());
        c.nhmat = heat_kept ? c.nmat4 + c.nmat5 : 0;
        idmat.assign(4 * c.nmat, 0);
        idhmat.assign(4 * c.nhmat, 0);
        t1 = kind(mat1), t2 = kind(mat2), t3 = kind(mat3), t8 = kind(mat8), t9 = kind(mat9);
        t4 = kind(mat4), t5 = kind(mat5);
        kv12mp(static_cast<int>(idcord.size() / 4), kLip, nprop(), niprop(), c, loadcases, idcord,
               idprop, iprop, idmat, t1, t2, t3, t8, t9, idhmat, t4, t5, idfndx, jfindx, npshel,
               npsold, npcomp, npaxis, static_cast<int>(idfndx.size() / 2), kinds, nerr);
    }
    // IPROP row of the property with this id and type (IDPROP is sorted on id).
    int row_of(int pid, int type) const {
        for (std::size_t r = 0; r < idprop.size(); r += 4)
            if (idprop[r + 1] == pid && idprop[r + 2] == type) return idprop[r];
        return 0;
    }
};

class PropertyCrossReference : public ::testing::Test {
protected:
    FreshRun run_;
};

TEST_F(PropertyCrossReference, BuildsBothDirectoriesKindByKind) {
    Deck d;
    d.mat1 = {10, 5};
    d.mat8 = {7};
    d.mat4 = {10};  // shares the MAT1's id: another id space
    d.run(kStaticAndHeat);
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(d.idmat, (std::vector<int>{1, 1, 1, 10, 2, 1, 2, 5, 3, 8, 1, 7}));
    EXPECT_EQ(d.t1, (std::vector<int>{1, 1, 10, 2, 2, 5}));
    EXPECT_EQ(d.t8, (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(d.idhmat, (std::vector<int>{1, 4, 1, 10}));
    EXPECT_EQ(d.t4, (std::vector<int>{1, 1, 10}));
}

TEST_F(PropertyCrossReference, OneStructuralIdSpaceAcrossKinds) {
    Deck d;
    d.mat1 = {10};
    d.mat8 = {10};
    d.run(kStatic);
    EXPECT_EQ(d.nerr, 1);
    EXPECT_EQ(tally_count(129999), 1);
    // Back in index order after the duplicate check.
    EXPECT_EQ(d.idmat, (std::vector<int>{1, 1, 1, 10, 2, 8, 1, 10}));
}

TEST_F(PropertyCrossReference, ResolvesReferencesAndNumbersPropertiesByType) {
    Deck d;
    d.mat1 = {10};
    d.mat8 = {7};
    d.idcord = {1, 5, 0, 200};
    d.add(3, 100, {10, 7, 0, 0, 200});
    d.add(2, 50, {10});
    d.add(3, 101, {7, 0, 0, 0, 0});
    d.add(4, 60, {10, 200});
    d.run(kStatic);
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(std::vector<int>(d.iprop.begin(), d.iprop.begin() + 5),
              (std::vector<int>{1, 2, 0, 0, 1}));
    EXPECT_EQ(d.ip(4, 1), 1);
    EXPECT_EQ(d.ip(4, 2), 1);
    // Sorted on property id: 50, 60, 100, 101; ordinals within each type.
    EXPECT_EQ(d.idprop, (std::vector<int>{2, 50, 2, 1, 4, 60, 4, 1, 1, 100, 3, 1, 3, 101, 3, 2}));
    EXPECT_EQ(d.npshel, 2);
    EXPECT_EQ(d.npsold, 1);
    EXPECT_EQ(d.npcomp, 0);
    EXPECT_EQ(d.npaxis, 0);
}

TEST_F(PropertyCrossReference, UndefinedReferenceBecomesZeroAndCounts) {
    Deck d;
    d.mat1 = {10};
    d.add(1, 5, {11});
    d.add(4, 6, {10, 300});
    d.run(kStatic);
    EXPECT_EQ(d.nerr, 2);
    EXPECT_EQ(tally_count(129999), 2);
    EXPECT_EQ(d.ip(1, 1), 0);
    EXPECT_EQ(d.ip(2, 2), 0);
}

TEST_F(PropertyCrossReference, NoPropertiesGiveZeroCounts) {
    Deck d;
    d.mat1 = {10};
    d.run(kStatic);
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(d.npshel + d.npsold + d.npcomp + d.npaxis, 0);
}

TEST_F(PropertyCrossReference, UnknownTypeCodeIsReportedNotCounted) {
    Deck d;
    d.mat1 = {10};
    d.mat4 = {10};
    d.add(25, 1, {10, 10});
    UnitCapture out(kvc11i(4));
    d.run(kHeat);
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(d.ip(1, 1), 10);  // nothing of the row resolved
    EXPECT_EQ(out.trimmed_lines(),
              (Lines{"", " *** ERROR FOR PROGRAM DEBBUGING ***", " FROM: KV12MP.",
                     " UNKNOW PROPERTY TYPE NUMBER:      25", "",
                     " *** ERROR FOR PROGRAM DEBBUGING ***", " FROM: KV12MP.",
                     " UNKNOW HEAT PROPERTY TYPE NUMBER:      25"}));
}

TEST_F(PropertyCrossReference, SymmetricPcompWalksHalfItsLayers) {
    Deck d;
    d.mat1 = {10};
    d.mat8 = {7};
    d.mat9 = {9};
    d.idcord = {1, 5, 0, 200};
    // Six layers, symmetric: three stored; the second has no material, so
    // the MAT9 of the third is reported as layer 3.
    const int own = d.pcomp(30, {10, 0, 9}, 6, 1, 0, {200, 0, 200});
    d.run(kStatic);
    EXPECT_EQ(d.nerr, 1);
    EXPECT_EQ(tally_count(129165), 1);
    const int second = d.ip(own, 4);
    const int third = d.ip(second, 4);
    EXPECT_EQ(d.ip(own, 1), 1);
    EXPECT_EQ(d.ip(own, 7), 1);
    EXPECT_EQ(d.ip(third, 1), 3);
    EXPECT_EQ(d.ip(third, 7), 1);
    EXPECT_EQ(d.npcomp, 1);
}

TEST_F(PropertyCrossReference, FindexReferencesRaiseTheKindsFlag) {
    Deck d;
    d.mat8 = {7};
    d.idfndx = {1, 40, 2, 20};
    d.jfindx = {2, 1};  // entry 1 (id 40) is a FINDEXN, entry 2 (id 20) a FINDEX
    d.pcomp(1, {7}, 1, 0, -40);
    d.pcomp(2, {7}, 1, 0, -20);
    d.pcomp(3, {7}, 1, 0, -99);
    d.run(kStatic);
    EXPECT_EQ(d.kinds, 3);
    EXPECT_EQ(d.nerr, 1);  // FINDEX 99 undefined
    EXPECT_EQ(d.ip(d.row_of(1, 13), 5), -1);
    EXPECT_EQ(d.ip(d.row_of(2, 13), 5), -2);
    EXPECT_EQ(d.ip(d.row_of(3, 13), 5), 0);
    EXPECT_EQ(d.idfndx, (std::vector<int>{1, 40, 2, 20}));
}

TEST_F(PropertyCrossReference, HeatMaterialsOnlyWithHeatLoadcases) {
    for (bool heat_kept : {true, false}) {
        reset_run_state();
        Deck d;
        d.mat1 = {10};
        d.mat4 = {11};
        d.add(3, 100, {10, 0, 0, 10});  // MID1 again in the heat column
        d.add(7, 101, {11});
        d.run(heat_kept ? kHeat : kStatic, heat_kept);
        EXPECT_EQ(d.nerr, heat_kept ? 1 : 0);
        EXPECT_EQ(d.ip(1, 4), heat_kept ? 0 : 10);
        EXPECT_EQ(d.ip(2, 1), heat_kept ? 1 : 11);
    }
}

TEST_F(PropertyCrossReference, Mat4WithTheShellMaterialIdResolvesTheHeatColumn) {
    Deck d;
    d.mat1 = {10};
    d.mat4 = {10};
    d.add(3, 100, {10, 0, 0, 10});
    d.run(kHeat);
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(d.ip(1, 4), 1);
}

// --- material kinds ---------------------------------------------------------

struct KindCase {
    const char* name;
    int type;
    std::vector<int> cols;  // material ids
    int errors;
};

class MaterialKinds : public PropertyCrossReference,
                      public ::testing::WithParamInterface<KindCase> {};

// Ids: 1 MAT1, 2 MAT2, 3 MAT3, 8 MAT8, 9 MAT9.
TEST_P(MaterialKinds, StructuralCheck) {
    const KindCase& c = GetParam();
    Deck d;
    d.mat1 = {1};
    d.mat2 = {2};
    d.mat3 = {3};
    d.mat8 = {8};
    d.mat9 = {9};
    d.add(c.type, 77, c.cols);
    d.run(kStatic);
    EXPECT_EQ(d.nerr, c.errors);
    EXPECT_EQ(tally_count(129053), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialKinds,
    ::testing::Values(KindCase{"ProdMat1", 1, {1}, 0}, KindCase{"ProdMat8", 1, {8}, 1},
                      KindCase{"PbarMat2", 2, {2}, 1}, KindCase{"PsolidMat9", 4, {9}, 0},
                      KindCase{"PsolidMat8", 4, {8}, 1}, KindCase{"PaxisMat3", 14, {3}, 0},
                      KindCase{"PshearMat3", 8, {3}, 1},
                      KindCase{"PshellMat1Mat2Mat8", 3, {1, 2, 8}, 0},
                      KindCase{"PshellSecondMat9", 3, {1, 9, 9}, 2},
                      KindCase{"PshellNoMid1SkipsAll", 3, {0, 9}, 0},
                      KindCase{"PelasUnchecked", 5, {9}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyCrossReference, HeatCheckRefusesMat5OnBars) {
    Deck d;
    d.mat4 = {4};
    d.mat5 = {5};
    d.add(2, 1, {0, 5});
    d.add(3, 2, {0, 0, 0, 5});
    d.add(7, 3, {5});
    d.run(kHeat);
    EXPECT_EQ(d.nerr, 2);
    EXPECT_EQ(tally_count(129053), 2);
}

// --- duplicated property ids -----------------------------------------------

struct DupCase {
    const char* name;
    std::vector<int> types;  // all with one id
    int code;
    int errors;
};

class DuplicateProperties : public PropertyCrossReference,
                            public ::testing::WithParamInterface<DupCase> {};

TEST_P(DuplicateProperties, ComparesEveryPairOfARun) {
    const DupCase& c = GetParam();
    std::vector<int> idprop;
    int row = 0;
    for (int t : c.types) idprop.insert(idprop.end(), {++row, 5, t, 1});
    idprop.insert(idprop.end(), {++row, 6, c.types[0], 1});  // another id
    int nerr = 0;
    kv1255(idprop, row, nerr);
    EXPECT_EQ(nerr, c.errors);
    if (c.code != 0) {
        EXPECT_EQ(tally_count(c.code), c.errors);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateProperties,
    ::testing::Values(DupCase{"TwoPshells", {3, 3}, 129432, 1},
                      DupCase{"PshellPcomp", {3, 13}, 129436, 1},
                      DupCase{"PcompPshell", {13, 3}, 129436, 1},
                      DupCase{"PelasPelash", {5, 12}, 129437, 1},
                      DupCase{"PbarPshellAccepted", {2, 3}, 0, 0},
                      DupCase{"ThreePbarsThreePairs", {2, 2, 2}, 129432, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --- property lookups by id --------------------------------------------------

// Sorted on the id (column 2): id 5 once, id 8 as a PBAR and a PCOMP, id 9.
const std::vector<int> kDirectory = {1, 5, 2, 0, 2, 8, 2, 0, 3, 8, 13, 0, 4, 9, 1, 0};

struct LookupCase {
    const char* name;
    int nw, keycol, sel, id, selval;
    int pos, flag, code;  // code: message expected, 0 for none
};

class PropertyLookup : public PropertyCrossReference,
                       public ::testing::WithParamInterface<LookupCase> {};

TEST_P(PropertyLookup, FindsOrSelectsTheRow) {
    const LookupCase& c = GetParam();
    int pos = 99, flag = 99;
    kv1246(kDirectory, c.nw, 4, c.keycol, c.sel, c.id, c.selval, pos, flag);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(flag, c.flag);
    if (c.code != 0) {
        EXPECT_EQ(tally_count(c.code), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyLookup,
    ::testing::Values(LookupCase{"Unique", 4, 2, 0, 5, 0, 1, 0, 0},
                      LookupCase{"UniqueWhateverType", 4, 2, 3, 9, 13, 4, 0, 0},
                      LookupCase{"Absent", 4, 2, 0, 7, 0, 0, 0, 0},
                      LookupCase{"ColumnSelects", 4, 2, 3, 8, 13, 3, 0, 0},
                      LookupCase{"ColumnSelectsNone", 4, 2, 3, 8, 4, -1, 0, 0},
                      LookupCase{"TypeSelects", 4, 2, -2, 8, 2, 2, 0, 0},
                      LookupCase{"TypeNegative", 4, 2, -2, 8, -1, -1, 0, 0},
                      LookupCase{"TypeMissing", 4, 2, -2, 8, 0, -1, 1, 129439},
                      LookupCase{"ModeZero", 4, 2, 0, 8, 0, -1, 1, 129433},
                      LookupCase{"ModeMinusOne", 4, 2, -1, 8, 0, -1, 1, 129438},
                      LookupCase{"UnknownMode", 4, 2, -3, 8, 0, 0, 1, 129990},
                      LookupCase{"KeyOutsideRow", 4, 5, 0, 8, 0, 0, 1, 129990},
                      LookupCase{"SelectionOutsideRow", 4, 2, 5, 8, 0, 0, 1, 129990}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyCrossReference, PropsetRowsBecomePropertyRows) {
    const std::vector<int> idprop = {1, 10, 3, 1, 2, 20, 2, 1, 3, 20, 3, 1};
    std::vector<int> iprset = {100, 3, 20, 101, 2, 10, 102, 2, 99, 103, 1, 0};
    int nerr = 7;
    UnitCapture out(kvc11i(4));
    kv1254(idprop, 4, 3, 1, 2, 3, "PROPSET", iprset, 3, 4, 3, 1, nerr);
    EXPECT_EQ(iprset, (std::vector<int>{100, 3, 3, 101, 2, 1, 102, 2, 0, 103, 1, 0}));
    EXPECT_EQ(nerr, 1);
    EXPECT_TRUE(out.contains("  UNDEFINED PBAR     #      99 REFERENCED IN PROPSET #     102"))
        << out.text();
}

TEST_F(PropertyCrossReference, NsmListsBecomePropertyRows) {
    const std::vector<int> idprop = {1, 10, 3, 1, 2, 20, 2, 1, 3, 20, 3, 1};
    const std::vector<int> insm = {1, 2, 3, 2, 3, 2};  // ids 1-2 PSHELL, id 3 PBAR
    std::vector<int> jnsm = {10, 20, 30};
    const std::vector<int> insml = {1, 1, 2};
    std::vector<int> jnsml = {10};  // a PSHELL named as a PBAR
    int nerr = 7;
    UnitCapture out(kvc11i(4));
    kv1260(idprop, insm, jnsm, insml, jnsml, 3, 2, 1, nerr);
    EXPECT_EQ(jnsm, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(jnsml, (std::vector<int>{0}));
    EXPECT_EQ(nerr, 2);
    EXPECT_TRUE(out.contains("UNDEFINED PBAR       #      30     REFERENCED IN NSM")) << out.text();
    EXPECT_TRUE(out.contains("PROPERTY ID  #       10 WHOSE TYPE IS  PBAR")) << out.text();
}

}  // namespace
}  // namespace kelvora
