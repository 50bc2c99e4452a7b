// Reference resolvers: linear-search replacement over one and three tables,
// property references by type, loadcase numbering, row moves that follow
// DLINK references and the design-variable checks.
#include "design/reference_resolvers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/entry_codes.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

class ReferenceResolvers : public ScratchRunTest {
protected:
    // The lines after the message headers that name an undefined item.
    Lines undefined_lines() const {
        Lines out;
        for (const std::string& l : printed())
            if (l.rfind("     UNDEFINED", 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<int> codes() const { return printed_messages(printed()).codes; }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }
};

// Item directory: internal number in word 1, id in word 2.
const Table kItems{1, 10, 2, 20, 3, 30};

TEST_F(ReferenceResolvers, WholeColumnKeepsUnresolvedIdsAndSkipsBlanks) {
    struct Case {
        const char* name;
        int ref;
        int expected;
        int errors;
    };
    for (const Case& c : {Case{"found", 20, 2, 0}, Case{"first row", 10, 1, 0},
                          Case{"blank", 0, 0, 0}, Case{"negative", -5, -5, 0},
                          Case{"undefined", 99, 99, 1}}) {
        Table r{7, c.ref, 8, 30};
        int nerr = 4;
        kv12n4("GRID", kItems, 2, 3, 1, 2, "DVGRID", r, 2, 2, 2, nerr);
        EXPECT_EQ(r, (Table{7, c.expected, 8, 3})) << c.name;
        EXPECT_EQ(nerr, 4 + c.errors) << c.name;
    }
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED GRID #      99 REFERENCED IN DVGRID"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12N4"}));
    EXPECT_EQ(codes(), (std::vector<int>{129999}));
}

TEST_F(ReferenceResolvers, EmptyTargetReportsEveryPositiveReference) {
    Table r{5, 0, 6};
    int nerr = 0;
    kv12n4("DVAR", {}, 2, 0, 1, 2, "DLINK", r, 1, 3, 1, nerr);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(r, (Table{5, 0, 6}));
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED DVAR #       5 REFERENCED IN DLINK",
                                        "     UNDEFINED DVAR #       6 REFERENCED IN DLINK"}));
}

TEST_F(ReferenceResolvers, SearchTakesTheFirstRowOfARepeatedKey) {
    const Table t{5, 10, 6, 10};
    Table r{10};
    int nerr = 0;
    kv12n4("GRID", t, 2, 2, 1, 2, "X", r, 1, 1, 1, nerr);
    EXPECT_EQ(r[0], 5);
}

TEST_F(ReferenceResolvers, ListAndSingleWordMembersClearUnresolvedReferences) {
    Table list{30, 99, 0, -1, 10};
    int nerr = 0;
    kv12n3("DVAR", kItems, 2, 3, 1, 2, "DVPROP3", list, 5, nerr);
    EXPECT_EQ(list, (Table{3, 0, 0, -1, 1}));
    EXPECT_EQ(nerr, 1);

    Table row{7, 20, 88};
    kv12n8("GRID", kItems, 2, 3, 1, 2, "GRDPNT", row, 2, nerr);
    kv12n8("GRID", kItems, 2, 3, 1, 2, "GRDPNT", row, 3, nerr);
    EXPECT_EQ(row, (Table{7, 2, 0}));
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED DVAR #      99 REFERENCED IN DVPROP3",
                                        "     UNDEFINED GRID #      88 REFERENCED IN GRDPNT"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12N3", "KV12N8"}));
}

TEST_F(ReferenceResolvers, ListCountIsCutToTheSpan) {
    Table list{20, 30};
    int nerr = 0;
    kv12n3("DVAR", kItems, 2, 3, 1, 2, "E", std::span<std::int32_t>(list).first(1), 5, nerr);
    EXPECT_EQ(list, (Table{2, 30}));
}

// Three response tables: A has 2 rows, B 1, C 2.
const Table kA{1, 11, 2, 12};
const Table kB{1, 21};
const Table kC{1, 31, 2, 32};

TEST_F(ReferenceResolvers, ThreeTablesTellTheirValuesApart) {
    const ResolverTable a{kA, 2, 2, 1, 2}, b{kB, 2, 1, 1, 2}, c{kC, 2, 2, 1, 2};
    struct Case {
        int ref;
        int expected;
        int errors;
    };
    for (const Case& k : {Case{12, 2, 0}, Case{21, 3, 0}, Case{32, -2, 0}, Case{0, 0, 0},
                          Case{-4, 0, 1}, Case{99, 0, 1}}) {
        Table v{k.ref, 55};
        int nerr = 0;
        kv12n5("RESPONSE", a, b, c, "DOBJ", v, 1, nerr);
        EXPECT_EQ(v, (Table{k.expected, 55})) << k.ref;
        EXPECT_EQ(nerr, k.errors) << k.ref;
    }
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED RESPONSE #      -4 REFERENCED IN DOBJ",
                                        "     UNDEFINED RESPONSE #      99 REFERENCED IN DOBJ"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12N5", "KV12N5"}));
}

TEST_F(ReferenceResolvers, MatchRowsTakeTheValueInWordOneAndKeepTheReference) {
    const ResolverTable a{kA, 2, 2, 1, 2}, b{kB, 2, 1, 1, 2}, c{kC, 2, 2, 1, 2};
    Table t{0, 11, 1, 1, 1, 0, 21, 2, 2, 2, 9, 77, 3, 3, 3};
    int nerr = 0;
    for (int l = 1; l <= 3; ++l) kv12nr("RESPONSE", a, b, c, "DMATCH", t, l, nerr);
    EXPECT_EQ(t, (Table{1, 11, 1, 1, 1, 3, 21, 2, 2, 2, 9, 0, 3, 3, 3}));
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12NR"}));
}

// Loadcases (ISUB word 22 the analysis type), their directory (ascending on
// the id), the pointer table and two subcase combinations.
class LoadcaseNumberingTest : public ReferenceResolvers {
protected:
    struct Loadcase {
        int id, type, pos;
    };
    const std::vector<Loadcase> cases{{10, 1, 1}, {20, 1, 2}, {30, 1, 3}, {40, 1, 4},
                                      {50, 2, 1}, {60, 2, 3}, {70, 7, 1}, {80, 0, 1},
                                      {90, 3, 1}, {95, 6, 2}};
    Table isub, idsub, ptr;
    const Table isubc{1, 100, 2, 200};
    LoadcaseNumbering lc;

    void SetUp() override {
        ReferenceResolvers::SetUp();
        int k = 0;
        for (const Loadcase& c : cases) {
            ++k;
            Table rec(22, 0);
            rec[21] = c.type;
            isub.insert(isub.end(), rec.begin(), rec.end());
            idsub.insert(idsub.end(), {k, c.id});
            ptr.insert(ptr.end(), {k, c.pos});
        }
        lc.isub = isub;
        lc.isubw = 22;
        lc.idsub = idsub;
        lc.nsub = static_cast<int>(cases.size());
        lc.isubc = isubc;
        lc.ncomb = 2;
        lc.pointers = ptr;
        // 4 static subcases and 2 combinations: K = 6; 3 normal modes, 1 heat,
        // 2, 5 loadcases of types 4 and 5.
        lc.s = 4;
        lc.k = 6;
        lc.l2 = 3;
        lc.l3 = 1;
        lc.l4 = 2;
        lc.l5 = 5;
    }
};

TEST_F(LoadcaseNumberingTest, StaticCombinationsThenTheOtherTypes) {
    struct Case {
        int id;
        int expected;
    };
    for (const Case& c : {Case{30, 3}, Case{100, 5}, Case{200, 6}, Case{50, 7}, Case{60, 9},
                          Case{90, 1 + 6 + 3}, Case{95, 2 + 6 + 3 + 1 + 2 + 5}, Case{0, 0}}) {
        Table rec{1, 2, c.id, 4};
        int nerr = 0;
        kv12n6(lc, rec, nerr);
        EXPECT_EQ(rec, (Table{1, 2, c.expected, 4})) << c.id;
        EXPECT_EQ(nerr, 0) << c.id;
    }
    EXPECT_TRUE(printed().empty());
}

TEST_F(LoadcaseNumberingTest, TransientUnknownAndBadTypeStoreNothing) {
    Table rec{0, 0, 70};
    int nerr = 0;
    kv12n6(lc, rec, nerr);
    EXPECT_EQ(rec[2], 70);
    EXPECT_EQ(nerr, 1);
    rec[2] = 123;
    kv12n6(lc, rec, nerr);
    EXPECT_EQ(rec[2], 123);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(codes(), (std::vector<int>{129379, 120026}));
    EXPECT_TRUE(printed_contains("TRANSIENT ANALYSIS IS NOT AVAILABLE FOR OPTIMIZATION."));
    EXPECT_TRUE(printed_contains("NONEXISTENT LOADCASE/COM #      123"));
    rec[2] = 80;
    kv12n6(lc, rec, nerr);
    EXPECT_EQ(rec[2], 80);
    EXPECT_EQ(nerr, 2);
    const Lines all = printed();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ((Lines{all.end() - 3, all.end()}),
              (Lines{" ERROR FROM KV12N6", " UNDEFINED ANALYSIS TYPE",
                     " ERROR FOR PROGRAM DEBUGGING."}));
}

TEST_F(LoadcaseNumberingTest, RowMemberReadsWordFourAndWritesWordThree) {
    Table t{0, 0, 0, 0, 9, 9, 0, 60, 7, 7, 0, 200};
    int nerr = 0;
    kv12nl(lc, t, 4, 2, nerr);
    kv12nl(lc, t, 4, 3, nerr);
    kv12nl(lc, t, 4, 1, nerr);
    EXPECT_EQ(t, (Table{0, 0, 0, 0, 9, 9, 9, 60, 7, 7, 6, 200}));
    EXPECT_EQ(nerr, 0);
}

// Property directory (row, PID, type, ordinal) ascending on the PID: PSHELL
// 5 row 1, PBAR 5 row 2, PBAR 6 row 3, PROD 7 row 4.
const Table kProps{1, 5, 3, 1, 2, 5, 2, 1, 3, 6, 2, 2, 4, 7, 1, 1};

TEST_F(ReferenceResolvers, PropertyColumnsChooseByTypeAmongRepeatedIds) {
    struct Case {
        const char* type;
        int pid;
        int expected;
        int errors;
    };
    for (const Case& c : {Case{"PSHELL", 5, 1, 0}, Case{"PBAR", 5, 2, 0},
                          Case{"PSHELL", 6, 3, 0},  // single row taken whatever its type
                          Case{"PROD", 5, 0, 1},    // repeated id, none of the type
                          Case{"PSHELL", 99, 0, 1}, Case{"PSHELL", 0, 0, 0},
                          Case{"PSHELL", -3, -3, 0}}) {
        Table conn{c.pid, 1, 2};
        const Table ids{0, 0, 41};
        int nerr = 0;
        kv1253(c.type, kProps, 4, 4, 1, 2, 3, "QUAD4", conn, 3, 1, 1, 1, ids, 3, 3, nerr);
        EXPECT_EQ(conn, (Table{c.expected, 1, 2})) << c.type << ' ' << c.pid;
        EXPECT_EQ(nerr, c.errors) << c.type << ' ' << c.pid;
    }
    EXPECT_EQ(undefined_lines(),
              (Lines{"     UNDEFINED PROD #       5 REFERENCED IN QUAD4 #      41",
                     "     UNDEFINED PSHELL #      99 REFERENCED IN QUAD4 #      41"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1253", "KV1253"}));
}

TEST_F(ReferenceResolvers, EveryElementPropertyNamePicksItsOwnTypeAmongRepeatedIds) {
    // PID 5 held by one property of every type 1..20 (row r has type r).
    Table dir;
    for (int r = 1; r <= 20; ++r) dir.insert(dir.end(), {r, 5, r, 1});
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"PROD", 1}, Case{"PBAR", 2}, Case{"PSHELL", 3}, Case{"PSOLID", 4},
                          Case{"PELAS", 5}, Case{"PCONM3", 6}, Case{"PHBDY", 7},
                          Case{"PSHEAR", 8}, Case{"PDAMP", 9}, Case{"PMASS", 10},
                          Case{"PVISC", 11}, Case{"PCOMP", 13}, Case{"PAXIS", 14},
                          Case{"PVECTOR", 15}, Case{"PBEAM", 16}, Case{"PBUSH", 17},
                          Case{"PK2UU", 18}, Case{"PM2UU", 19}, Case{"PGAP", 20}}) {
        Table conn{5};
        const Table ids{0, 0, 1};
        int nerr = 0;
        kv1253(c.name, dir, 4, 20, 1, 2, 3, "E", conn, 1, 1, 1, 1, ids, 3, 3, nerr);
        EXPECT_EQ(conn[0], c.code) << c.name;
        EXPECT_EQ(nerr, 0) << c.name;
    }
}

TEST_F(ReferenceResolvers, PropertyColumnRangeIsResolvedColumnByColumn) {
    Table conn{7, 99, 0, 6, 5, 98};
    const Table ids{0, 0, 1, 0, 0, 2};
    int nerr = 0;
    kv1253("PROPERTY", kProps, 4, 4, 1, 2, -2, "GEN", conn, 3, 2, 2, 3, ids, 3, 3, nerr);
    // Column 1 untouched; pid 5 repeated with no type wanted: 129439 from
    // the lookup; 99 and 98 undefined, column 2 reported before column 3.
    EXPECT_EQ(conn, (Table{7, 0, 0, 6, 0, 0}));
    EXPECT_EQ(nerr, 3);
    EXPECT_EQ(undefined_lines(),
              (Lines{"     UNDEFINED PROPERTY #      99 REFERENCED IN GEN #       1",
                     "     UNDEFINED PROPERTY #      98 REFERENCED IN GEN #       2"}));
    EXPECT_EQ(codes(), (std::vector<int>{129999, 129439, 129999}));
}

TEST_F(ReferenceResolvers, PropertyTypeWithoutCodeIsReportedAndWorkGoesOn) {
    Table conn{7};
    const Table ids{0, 0, 3};
    int nerr = 0;
    kv1253("QQQQ", kProps, 4, 4, 1, 2, 3, "X", conn, 1, 1, 1, 1, ids, 3, 3, nerr);
    EXPECT_EQ(conn[0], 4);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(codes(), (std::vector<int>{129435}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1253"}));
}

TEST_F(ReferenceResolvers, RelationRowsTakeTheirPropertyTypeFromTheSectionType) {
    // Library table: one word per library number, number 17 a PSHELL, 18 a PBAR.
    Table lib(20, 0);
    lib[16] = 3;
    lib[17] = 2;
    // Rows: section type, PID (column 2).
    Table rel{3, 5, 13, 5, 17, 5, 18, 5, 40, 6, 2, 77};
    const Table ids{0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6};
    int nerr = 0;
    kv1257("PROPERTY", kProps, 4, 4, 1, 2, -2, "DVPROP3", rel, 2, 6, 2, ids, 3, 3, lib, 1, 20,
           nerr);
    EXPECT_EQ(rel, (Table{3, 2, 13, 1, 17, 1, 18, 2, 40, 3, 2, 0}));
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(undefined_lines(),
              (Lines{"     UNDEFINED PROPERTY #      77 REFERENCED IN DVPROP3 #       6"}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1257"}));
}

TEST_F(ReferenceResolvers, ReferencedRowsMoveToTheEndWithTheirParallelRows) {
    struct Case {
        const char* name;
        Table links;  // dependent ids in column 1
        Table order;  // resulting ids of A
    };
    for (const Case& c : {Case{"none", {}, {1, 2, 3, 4}}, Case{"one", {2, 0}, {1, 4, 3, 2}},
                          Case{"two", {1, 0, 2, 0}, {4, 3, 2, 1}},
                          Case{"last", {4, 0}, {1, 2, 3, 4}}}) {
        Table a, e, f;
        std::vector<double> d;
        for (int i = 1; i <= 4; ++i) {
            a.insert(a.end(), {i * 100, i});
            for (int k = 0; k < 5; ++k) d.push_back(i + 0.1 * k);
            for (int k = 0; k < 8; ++k) e.push_back(i * 10 + k);
            f.push_back(-i);
        }
        kv12n1(a, 2, 4, c.links, 2, static_cast<int>(c.links.size() / 2), 1, d, 5, e, 8, f);
        for (int r = 0; r < 4; ++r) {
            const int id = c.order[r];
            EXPECT_EQ(a[2 * r + 1], id) << c.name << r;
            EXPECT_EQ(a[2 * r], id * 100) << c.name << r;
            EXPECT_DOUBLE_EQ(d[5 * r + 4], id + 0.4) << c.name << r;
            EXPECT_EQ(e[8 * r + 7], id * 10 + 7) << c.name << r;
            EXPECT_EQ(f[r], -id) << c.name << r;
        }
    }
}

TEST_F(ReferenceResolvers, ConstantsFollowTheMovedDependentVariables) {
    // DLINK rows: dependent id 4 (C0 0.4), dependent id 2 (C0 0.2).
    std::vector<double> x{0.4, 0.2}, s(2, 0.0);
    const Table b{4, 2};
    const Table a{1, 1, 3, 3, 2, 2, 4, 4};
    kv12n2(x, s, b, 1, a, 2, 2, 4, 2);
    EXPECT_EQ(x, (std::vector<double>{0.2, 0.4}));
}

TEST_F(ReferenceResolvers, ConstraintRowsFollowTheirResponses) {
    Table p{11, 12, 21, 22, 31, 32};
    Table o(6, 0);
    const Table q{300, 100, 999};
    const Table r1{1, 100, 2, 200};
    const Table r2{1, 300};
    int nerr = 0;
    kv12n7("CONSTRAINT", p, 3, o, q, 1, 1, "RESPONSE", r1, 2, 2, 2, r2, 2, 2, 1, nerr);
    EXPECT_EQ(p, (Table{21, 22, 0, 0, 11, 12}));
    EXPECT_EQ(o, (Table{11, 12, 21, 22, 31, 32}));
    EXPECT_EQ(nerr, 1);
    const Lines all = printed();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ((Lines{all.end() - 4, all.end()}),
              (Lines{"     UNDEFINED CONSTRAINT #     999 REFERENCED IN RESPONSE  ",
                     "     ONLY DRESP1, DRESP2, DRESP3 OR DRESPG RESPONSES CAN BE CONSTRAINED",
                     "     WITH DCONS. EITHER DRESPU WAS CONTRAINED OR NO DRESP1-2-3 WAS GIVEN",
                     ""}));
}

TEST_F(ReferenceResolvers, DesignVariableLinkChecks) {
    // DLINK 1: dependent 5, terms 1..3 = {1, 2, 1}; DLINK 2: dependent 6,
    // terms {5, 3}; DLINK 3: dependent 5 again, term {2}.
    const Table links{5, 1, 3, 6, 4, 5, 5, 6, 6};
    const Table terms{1, 2, 1, 5, 3, 2};
    const Table dir{1, 101, 2, 102, 3, 103, 5, 105, 6, 106};
    int nerr = 0;
    kv12n9(links, 3, terms, 6, dir, 5, nerr);
    EXPECT_EQ(nerr, 4);
    EXPECT_EQ(codes(), (std::vector<int>{120019, 120019, 120022, 120023}));
    EXPECT_TRUE(printed_contains("DEPENDENT DESIGN VARIABLE #     105 IS REFERENCED"));
    EXPECT_TRUE(printed_contains("INDEPENDENT DESIGN VARIABLE #     101"));
    EXPECT_TRUE(printed_contains("DUPLICATED DEPENDENT DESIGN VARIABLE #     105."));
}

TEST_F(ReferenceResolvers, DuplicatedDesignVariableIdsAfterSortingOnTheInternalNumber) {
    Table dir{3, 30, 1, 10, 2, 10, 5, 40, 4, 40};
    int nerr = 0;
    kv12nz(dir, 5, 2, nerr);
    EXPECT_EQ(dir, (Table{1, 10, 2, 10, 3, 30, 4, 40, 5, 40}));
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(codes(), (std::vector<int>{120020, 120021}));
    EXPECT_TRUE(printed_contains("DUPLICATED INDEPENDENT DESIGN VARIABLE #      10 ON DVAR ENTRY."));
    EXPECT_TRUE(printed_contains("DUPLICATED DEPENDENT DESIGN VARIABLE #      40 ON DLINK ENTRY."));
}

TEST_F(ReferenceResolvers, ValueInThreeRowsIsReportedOncePerPair) {
    const Table t{1, 7, 2, 8, 3, 7, 4, 7};
    int nerr = 0;
    kv12nc(t, 2, 4, 2, kv12tb("DCONS"), nerr);
    EXPECT_EQ(nerr, 3);
    EXPECT_EQ(codes(), (std::vector<int>{120027, 120027, 120027}));
    EXPECT_TRUE(printed_contains("ID #        7 REFERENCED TWICE OR MORE ON DCONS      ."));
}

}  // namespace
}  // namespace kelvora
