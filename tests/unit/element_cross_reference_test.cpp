// Element directory, element reference resolution, repeated ids, rigid
// elements and property type checks of the element step.
#include "input/element_cross_reference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

// A small model: grids 1, 2, 3, 99 missing; scalar point 50; coordinate
// system 4 at IDCORD row 1; properties (IDPROP ascending on the PID).
class ElementCrossReference : public ScratchRunTest {
protected:
    Table id3grd{1, 1, 2, 2, 3, 3};
    Table idgrid{1, 1, 2, 2, 3, 3, 4, 50};
    Table idcord{1, 1, 1, 4};
    // (row, pid, type, ordinal): PSHELL 5 row 1, PBAR 5 row 2, PBAR 6 row 3,
    // PROD 7 row 4, PELAS 8 row 5, PCOMP 9 row 6.
    Table idprop{1, 5, 3, 1, 2, 5, 2, 1, 3, 6, 2, 2, 4, 7, 1, 1, 5, 8, 5, 1, 6, 9, 13, 1};
    Table idelem;
    ElementModel m;
    // Tables the kinds point to (kept alive by the fixture).
    std::vector<Table> store;

    void SetUp() override {
        ScratchRunTest::SetUp();
        store.reserve(64);
        m.id3grd = id3grd;
        m.nid3grd = 3;
        m.idgrid = idgrid;
        m.nidgrid = 4;
        m.idcord = idcord;
        m.nidcord = 1;
        m.idprop = idprop;
        m.nidprop = 6;
    }
    std::span<std::int32_t> keep(Table t) {
        store.push_back(std::move(t));
        return store.back();
    }
    // A kind of elements with ids and connectivity rows.
    void add(ElementKindTables& k, const std::vector<int>& ids, Table conn) {
        Table id;
        for (int e : ids) id.insert(id.end(), {0, 0, e});
        k.id = keep(id);
        k.conn = keep(std::move(conn));
        k.n = static_cast<int>(ids.size());
    }
    void add_rigid(RigidKindTables& k, const std::vector<int>& ids, Table table) {
        Table id;
        for (int e : ids) id.insert(id.end(), {0, e});
        k.id = keep(id);
        k.table = keep(std::move(table));
        k.n = static_cast<int>(ids.size());
    }
    int run(int numel) {
        idelem.assign(static_cast<std::size_t>(numel) * 4, 0);
        m.idelem = idelem;
        m.numel = numel;
        int ierr = -5;
        kv12el(m, ierr);
        return ierr;
    }
    Lines body() const {
        Lines out;
        for (const std::string& l : printed())
            if (l.rfind("     UNDEFINED", 0) == 0 || l.find("DEFINED MORE THAN ONCE") != std::string::npos)
                out.push_back(l);
        return out;
    }
    static Table vec(std::span<const std::int32_t> s) { return Table(s.begin(), s.end()); }
};

TEST_F(ElementCrossReference, UndefinedGridOnRodIsReportedAndCleared) {
    add(m.rod, {100}, {7, 1, 99});
    EXPECT_EQ(run(1), 1);
    EXPECT_EQ(vec(m.rod.conn), (Table{4, 1, 0}));
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      99 REFERENCED IN ROD #     100"}));
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1231"}));
}

TEST_F(ElementCrossReference, DirectoryInTypeCodeOrderThenSortedById) {
    add(m.elas1, {20}, {8, 50, 1, 2, 0});
    add(m.quad4, {10}, {5, 1, 2, 3, 2, -2});
    add(m.rod, {30}, {7, 1, 2});
    EXPECT_EQ(run(3), 0);
    // Positions: ROD 1 (code 1), QUAD4 2 (code 3), ELAS1 3 (code 10).
    EXPECT_EQ(idelem, (Table{2, 3, 1, 10, 3, 10, 1, 20, 1, 1, 1, 30}));
    EXPECT_EQ(vec(m.rod.id), (Table{1, 1, 30}));
    EXPECT_EQ(vec(m.quad4.id), (Table{1, 2, 10}));
    EXPECT_EQ(vec(m.elas1.id), (Table{1, 3, 20}));
    // Scalar point 50 is point 4; PELAS 8 is row 5; the shell marker stays.
    EXPECT_EQ(vec(m.elas1.conn), (Table{5, 4, 1, 2, 0}));
    EXPECT_EQ(vec(m.quad4.conn), (Table{1, 1, 2, 3, 2, -2}));
    // IDPROP back in row order.
    EXPECT_EQ(idprop, (Table{1, 5, 3, 1, 2, 5, 2, 1, 3, 6, 2, 2, 4, 7, 1, 1, 5, 8, 5, 1, 6, 9, 13, 1}));
}

TEST_F(ElementCrossReference, ScalarPointCountsOnlyWhereSpointsAreAllowed) {
    add(m.rod, {1}, {7, 50, 2});
    add(m.elas1, {2}, {8, 50, 1, 0, 0});
    EXPECT_EQ(run(2), 1);
    EXPECT_EQ(vec(m.rod.conn), (Table{4, 0, 2}));
    EXPECT_EQ(vec(m.elas1.conn), (Table{5, 4, 1, 0, 0}));
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      50 REFERENCED IN ROD #       1"}));
}

TEST_F(ElementCrossReference, ShellOrientationAndBarOrientationGrid) {
    struct Case {
        const char* name;
        int field;
        int expected;
        int errors;
    };
    for (const Case& c : {Case{"angle", -1, -1, 0}, Case{"blank", -2, -2, 0},
                          Case{"system", 4, 1, 0}, Case{"undefined system", 8, 0, 1}}) {
        add(m.quad4, {1}, {5, 1, 2, 3, 2, c.field});
        add(m.bar, {2}, {5, 1, 2, 0, 0, c.field});
        const int ierr = run(2);
        EXPECT_EQ(m.quad4.conn[5], c.expected) << c.name;
        // Column 6 of a CBAR is a grid: a positive 4 or 8 is undefined there.
        EXPECT_EQ(m.bar.conn[5], c.field > 0 ? 0 : c.field) << c.name;
        EXPECT_EQ(ierr, c.errors + (c.field > 0 ? 1 : 0)) << c.name;
    }
}

TEST_F(ElementCrossReference, SharedPropertyIdTakesTheKindsTypeAndSingleWrongTypeIsReported) {
    add(m.bar, {1}, {5, 1, 2, 0, 0, 3});
    add(m.quad4, {2, 3}, {5, 1, 2, 3, 2, -2, 6, 1, 2, 3, 2, -2});
    EXPECT_EQ(run(3), 1);
    EXPECT_EQ(m.bar.conn[0], 2);      // PBAR 5
    EXPECT_EQ(m.quad4.conn[0], 1);    // PSHELL 5
    EXPECT_EQ(m.quad4.conn[6], 3);    // PBAR 6, the only entry of its id
    EXPECT_EQ(m.bar.conn[5], 3);      // orientation grid 3
    const PrintedMessages pm = printed_messages(printed());
    EXPECT_EQ(pm.codes, (std::vector<int>{120044}));
    EXPECT_EQ(pm.routines, (std::vector<std::string>{"KV1237"}));
    EXPECT_NE(printed_text().find("WRONG TYPE OF PROPERTY FOR THIS ELEMENT."), std::string::npos)
        << printed_text();
}

TEST_F(ElementCrossReference, CompositeAcceptedOnlyWhereTheKindTakesIt) {
    add(m.quad8, {1}, {9, 1, 2, 3, 1, 2, 3, 1, 2, -2});
    add(m.comp4, {2}, {9, 1, 2, 3, 1, -2});
    add(m.quad4, {3}, {9, 1, 2, 3, 1, -2});
    EXPECT_EQ(run(3), 1);
    EXPECT_EQ(m.quad8.conn[0], 6);
    EXPECT_EQ(m.comp4.conn[0], 6);
    EXPECT_EQ(printed_messages(printed()).codes, (std::vector<int>{120044}));
}

TEST_F(ElementCrossReference, UndefinedPropertyIsCleared) {
    add(m.rod, {11}, {70, 1, 2});
    EXPECT_EQ(run(1), 1);
    EXPECT_EQ(m.rod.conn[0], 0);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED PROD #      70 REFERENCED IN ROD #      11"}));
}

TEST_F(ElementCrossReference, RepeatedIdsOverKindsAndWithinRigidKinds) {
    add(m.rod, {7}, {7, 1, 2});
    add(m.quad4, {7}, {5, 1, 2, 3, 2, -2});
    // Two RBE2 with id 7 as well: reported once under RBE2, not against
    // the CROD.
    add_rigid(m.rbe2, {7, 7}, {1, 0, 0, 2, 0, 0});
    EXPECT_EQ(run(2), 2);
    EXPECT_EQ(body(), (Lines{"       ELEMENT NUMBER       7 IS DEFINED MORE THAN ONCE.",
                             "       RBE2 NUMBER       7 IS DEFINED MORE THAN ONCE."}));
}

TEST_F(ElementCrossReference, RigidListsResolveBetweenRunningEnds) {
    // RBE2 41: independent 1, dependents 2, 3; RBE2 42: independent 3, none.
    m.jrbe2 = keep({2, 3});
    add_rigid(m.rbe2, {41, 42}, {1, 0, 2, 3, 0, 2});
    // RBE3 43: reference grid 3, weights on 1..2 of JRBE3, UM rows 1..1 of JRBE3U.
    m.jrbe3 = keep({1, 77});
    m.jrbe3u = keep({2, 123});
    add_rigid(m.rbe3, {43}, {1, 2, 3, 0, 1, 1});
    EXPECT_EQ(run(0), 1);
    EXPECT_EQ(vec(m.rbe2.table), (Table{1, 0, 2, 3, 0, 2}));
    EXPECT_EQ(vec(m.jrbe2), (Table{2, 3}));
    EXPECT_EQ(vec(m.jrbe3), (Table{1, 0}));
    EXPECT_EQ(vec(m.jrbe3u), (Table{2, 123}));
    EXPECT_EQ(vec(m.rbe2.id), (Table{1, 41, 2, 42}));
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      77 REFERENCED IN RBE3 #      43"}));
}

TEST_F(ElementCrossReference, Rbe1ListsInTwoPassesAndRsplineList) {
    // RBE1 51: independent rows 1..2 of JRBE1I, dependent rows 1..1 of
    // JRBE1; RBE1 52: independent row 3, dependent row 2.
    m.jrbe1 = keep({2, 0, 91, 0});
    m.jrbe1i = keep({1, 0, 92, 0, 3, 0});
    add_rigid(m.rbe1, {51, 52}, {1, 1, 1, 2, 2, 2, 3, 3});
    m.jrspl = keep({3, 0, 93, 0});
    add_rigid(m.rspline, {53}, {1, 2, 0});
    EXPECT_EQ(run(0), 3);
    EXPECT_EQ(vec(m.jrbe1), (Table{2, 0, 0, 0}));
    EXPECT_EQ(vec(m.jrbe1i), (Table{1, 0, 0, 0, 3, 0}));
    EXPECT_EQ(vec(m.jrspl), (Table{3, 0, 0, 0}));
    // All dependent lists before the independent ones.
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      91 REFERENCED IN RBE1 #      52",
                             "     UNDEFINED GRID #      92 REFERENCED IN RBE1 #      51",
                             "     UNDEFINED GRID #      93 REFERENCED IN RSPLINE #      53"}));
}

TEST_F(ElementCrossReference, GeneralElementsAndUserMatricesResolveTheirLists) {
    m.igenli = keep({1, 1, 50, 2});
    m.igenld = keep({3, 1});
    add(m.genel, {60}, {1, 2, 1, 1, 0, 0, 0, 0, 0});
    m.ik2uug = keep({2, 1, 88, 1});
    add(m.k2uu, {61}, {1, 2, 0, 0, 0});
    EXPECT_EQ(run(2), 1);
    EXPECT_EQ(vec(m.igenli), (Table{1, 1, 4, 2}));
    EXPECT_EQ(vec(m.igenld), (Table{3, 1}));
    EXPECT_EQ(vec(m.ik2uug), (Table{2, 1, 0, 1}));
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID OR SPOINT #      88 REFERENCED IN K2UU #      61"}));
}

TEST_F(ElementCrossReference, UserMatrixPropertiesAreResolvedEntryByEntry) {
    // PK2UU 12 shares its id with a PSHELL; 77 is no property.
    Table props{1, 12, 3, 1, 2, 12, 18, 1};
    m.idprop = props;
    m.nidprop = 2;
    m.ik2uug = keep({0, 0});
    add(m.k2uu, {61, 62, 63}, {0, 0, 0, 0, 12, 0, 0, 0, 0, 77, 0, 0, 0, 0, 0});
    EXPECT_EQ(run(3), 1);
    EXPECT_EQ(vec(m.k2uu.conn), (Table{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(body(), (Lines{"     UNDEFINED PK2UU #      77 REFERENCED IN K2UU #      62"}));
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1253"}));
}

TEST_F(ElementCrossReference, ContinuationWarningAndCounterMismatchAreNotErrors) {
    add(m.rod, {1}, {7, 1, 2});
    m.extra_shell_lines = 2;
    // NUMEL one larger than the rows registered.
    EXPECT_EQ(run(2), 0);
    EXPECT_EQ(printed_messages(printed()).codes, (std::vector<int>{-129622, 120107}));
    EXPECT_NE(printed_text().find("3 WARNING WERE COUNTED"), std::string::npos);
    EXPECT_NE(printed_text().find("COUNTER ISTIC =        2. DOES NOT MATCH WITH NUMEL+1."),
              std::string::npos);
}

TEST_F(ElementCrossReference, DirectoryTooSmallForAKind) {
    add(m.rod, {1}, {7, 1, 2});
    add(m.quad4, {2, 3}, {5, 1, 2, 3, 2, -2, 5, 1, 2, 3, 2, -2});
    run(2);
    const std::vector<int> codes = printed_messages(printed()).codes;
    EXPECT_EQ(codes.front(), 129999);
    EXPECT_NE(printed_text().find("THE GLOBAL ID TABLE IS TOO SMALL TO INCLUDE ID'S OF QUAD4"),
              std::string::npos);
    // The ROD is registered, the QUAD4 not (its row keeps id 0 and sorts
    // first).
    EXPECT_EQ(idelem, (Table{2, 0, 0, 0, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace kelvora
