// The topology design cross-reference kv12nt and the re-indexing kv12t7.
#include "design/topology_references.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

constexpr int kIsubWidth = 22;

// An ISUB table whose rows carry only their analysis type (word 22).
Table isub_of(const std::vector<int>& types) {
    Table t(types.size() * kIsubWidth, 0);
    for (std::size_t i = 0; i < types.size(); ++i) t[i * kIsubWidth + (kIsubWidth - 1)] = types[i];
    return t;
}

// A 15-word IDMT row from its PID and symmetry reference.
Table idmt_rows(const std::vector<std::pair<int, int>>& rows) {
    Table t;
    for (const auto& [pid, sym] : rows) {
        Table r(15, 0);
        r[1] = pid;
        r[5] = sym;
        t.insert(t.end(), r.begin(), r.end());
    }
    return t;
}

// One model and topology design, complete and consistent:
//   properties 30, 10, 20 (internal 1, 2, 3, not in id order); grids 100,
//   200, 300; loadcases 11 (static), 12 (type 2), 13 (transient) and the
//   combination 21; one static subcase, N1 = 2, N2 = 1.
//   TPROP 1 on property 20 with symmetry entry 7, TPROP 2 on 30 without;
//   symmetry entries 7 and 8 (8 named by no TPROP).
//   TRESP1 5 DDISP grids 100, 300; 6 MASS property 10; 7 DISP 100 THRU 300.
//   TOBJ on response 6 at loadcase 12; TCONS on 7 (loadcases 11 and 21)
//   and on 5 (bound row 3, all loadcases).
struct Model {
    Table idprop{1, 30, 0, 0, 2, 10, 0, 0, 3, 20, 0, 0};
    Table idmat{1, 1, 0, 0};
    Table isub = isub_of({1, 2, 7});
    Table idsub{1, 11, 2, 12, 3, 13};
    Table idsubc{1, 21};
    Table ilodpt{1, 1, 2, 1, 3, 1};
    Table iwk = Table(6, -9);
    Table idgrid{1, 100, 2, 200, 3, 300};
    Table iddmt{1, 1, 2, 2};
    Table idmt = idmt_rows({{20, 7}, {30, 0}});
    Table idtrs1{1, 5, 2, 6, 3, 7};
    Table itrs1a{100, 300, 10, 100, -1, 300};
    Table itres1{11, 1, 0, 1, 1, 2, 0,  //
                 1, 1, 0, 0, 3, 3, 0,   //
                 3, 0, 0, 3, 4, 6, 0};
    Table itobj{0, 6, 12, 12, 0};
    Table itcons{1, 7, 2, 5};
    Table iindex;
    Table itbnd{1, 2, 3, 3, 0, 0};
    Table itboun{11, 21, 0};
    Table idtsym{1, 1, 1, 7, 2, 3, 1, 8};

    TopologyReferenceCounts n{};

    Model() {
        n.nprop = 3;
        n.nmat = 1;
        n.nsub = 3;
        n.nsubc = 1;
        n.nstlod = 1;
        n.ndylod = 1;
        n.nhtlod = 0;
        n.nddlod = 0;
        n.ndmlod = 0;
        n.nstcmb = 2;
        n.lsub = kIsubWidth;
        n.ntprop = 2;
        n.ntres1 = 3;
        n.ntrs1a = 6;
        n.ntcons = 2;
        n.ntindx = 0;
        n.ntbnd = 3;
        n.npts = 3;
        n.ntboun = 3;
        n.ntsym = 2;
    }

    TopologyReferenceTables tables() {
        return {idprop, idmat, isub,   idsub,  idsubc, ilodpt, iwk,    idgrid, iddmt,  idmt,
                idtrs1, itrs1a, itres1, itobj, itcons, iindex, itbnd, itboun, idtsym};
    }

    // Runs kv12nt; iwarn starts at 10.
    void run() {
        iwarn = 10;
        nerr = -1;
        kv12nt(tables(), n, iwarn, nerr);
    }
    int iwarn = 0;
    int nerr = 0;
};

class TopologyReferencesTest : public ScratchRunTest {
protected:
    std::vector<int> codes() const { return printed_messages(printed()).codes; }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }
    // The printed lines that start with `head` after five blanks.
    Lines lines_from(std::string_view head) const {
        Lines out;
        for (std::string l : printed()) {
            l.erase(l.find_last_not_of(' ') + 1);
            if (l.rfind("     " + std::string(head), 0) == 0) out.push_back(l);
        }
        return out;
    }
};

TEST_F(TopologyReferencesTest, ConsistentModelIsResolvedThroughout) {
    Model m;
    m.run();
    EXPECT_EQ(m.nerr, 0);
    EXPECT_EQ(codes(), (std::vector<int>{-129533}));
    EXPECT_EQ(m.iwarn, 11);
    EXPECT_TRUE(printed_contains("TSYM ENTRY ID        8 WAS DEFINED, BUT IS NOT"));
    // TPROP: internal property and symmetry entry.
    EXPECT_EQ(m.idmt, idmt_rows({{3, 1}, {1, 0}}));
    EXPECT_EQ(m.iddmt, (Table{1, 1, 2, 2}));
    // TRESP1 lists: DDISP grids and MASS properties become internal
    // numbers, the DISP list keeps ids and THRU.
    EXPECT_EQ(m.itrs1a, (Table{1, 3, 2, 100, -1, 300}));
    EXPECT_EQ(m.idtrs1, (Table{1, 5, 2, 6, 3, 7}));
    // TOBJ: response 6 is TRESP1 row 2, loadcase 12 is the first of type 2,
    // after the N1 = 2 static loadcases.
    EXPECT_EQ(m.itobj, (Table{2, 6, 3, 12, 0}));
    // Bound loadcases: 11 static, 21 the combination after the one static
    // subcase; the 0 (all loadcases) is left alone.
    EXPECT_EQ(m.itboun, (Table{1, 2, 0}));
    // ITBND by response: response 5 (row 1) has bound row 3, response 7
    // (row 3) bound rows 1 to 2, response 6 none.
    EXPECT_EQ(m.itbnd, (Table{3, 3, 0, 0, 1, 2}));
    // The model tables are back in their own order.
    EXPECT_EQ(m.idprop, (Table{1, 30, 0, 0, 2, 10, 0, 0, 3, 20, 0, 0}));
    EXPECT_EQ(m.idsub, (Table{1, 11, 2, 12, 3, 13}));
    EXPECT_EQ(m.idtsym, (Table{1, 1, 1, 7, 2, 3, 1, 8}));
}

TEST_F(TopologyReferencesTest, WithoutTpropEverySymmetryEntryIsUnreferenced) {
    Model m;
    m.n.ntprop = 0;
    m.run();
    EXPECT_EQ(m.nerr, 1);
    EXPECT_EQ(codes(), (std::vector<int>{129304, -129533, -129533}));
    EXPECT_EQ(m.iwarn, 12);
    EXPECT_EQ(m.idmt, idmt_rows({{20, 7}, {30, 0}}));
    EXPECT_EQ(routines().front(), "KV12NT");
}

TEST_F(TopologyReferencesTest, TpropFaults) {
    Model m;
    m.iddmt = {1, 4, 2, 4};                   // the same TPROP id twice
    m.idmt = idmt_rows({{99, 9}, {30, -2}});  // property 99 and symmetry 9 undefined
    m.run();
    EXPECT_EQ(m.nerr, 3);
    EXPECT_TRUE(printed_contains("  TPROP NUMBER       4 IS DEFINED MORE THAN ONCE."));
    EXPECT_EQ(lines_from("UNDEFINED"),
              (Lines{"     UNDEFINED PROPERTY #      99 REFERENCED IN TPROP #       4",
                     "     UNDEFINED SYMMETRY #       9 REFERENCED IN TPROP #       4"}));
    // Undefined references become 0, a negative symmetry reference stays.
    EXPECT_EQ(m.idmt, idmt_rows({{0, 0}, {1, -2}}));
    EXPECT_EQ(m.iddmt, (Table{1, 4, 2, 4}));
    // Neither symmetry entry is named now.
    EXPECT_EQ(m.iwarn, 12);
}

TEST_F(TopologyReferencesTest, Tresp1ListFaults) {
    struct Case {
        const char* name;
        Table row;    // ITRES1 row 1 (the other rows as in the model)
        Table items;  // ITRS1A positions 1 and 2 (the rest as in the model)
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"DISP without list", {3, 0, 0, 3, 0, 0, 0}, {100, 300}, {129581}},
        {"DDISP without list", {12, 1, 0, 3, 0, 0, 0}, {100, 300}, {129581}},
        {"MASS by property without list", {1, 1, 0, 0, 0, 0, 0}, {100, 300}, {129581}},
        {"MASS without property list", {1, 0, 0, 0, 0, 0, 0}, {100, 300}, {}},
        {"RMS response without list", {30, 1, 0, 3, 0, 0, 0}, {100, 300}, {}},
        {"RELDISP with three items", {3, 0, 0, 103, 1, 3, 0}, {100, 300}, {129582}},
        {"RELDISP with one item", {3, 0, 0, 103, 1, 1, 0}, {100, 300}, {129582}},
        {"RELDISP with equal grids", {3, 0, 0, 103, 1, 2, 0}, {100, 100}, {129585}},
        {"RELDISP accepted", {3, 0, 0, 103, 1, 2, 0}, {100, 300}, {}},
        {"DISP ending with THRU", {3, 0, 0, 3, 1, 2, 0}, {100, -1}, {129583}},
        {"RELDISP ending with THRU", {3, 0, 0, 103, 1, 2, 0}, {100, -1}, {129583}},
    };
    for (const Case& c : cases) {
        Model m;
        std::copy(c.row.begin(), c.row.end(), m.itres1.begin());
        m.itrs1a[0] = c.items[0];
        m.itrs1a[1] = c.items[1];
        printed_.emplace(kvc11i(4));
        m.run();
        std::vector<int> got = codes();
        got.erase(std::remove(got.begin(), got.end(), -129533), got.end());
        EXPECT_EQ(got, c.codes) << c.name;
        EXPECT_EQ(m.nerr, static_cast<int>(c.codes.size())) << c.name;
        if (!c.codes.empty()) {
            EXPECT_TRUE(printed_contains("DATA STATEMENT : TRESP1    TRESP ID:        5.")) << c.name;
        }
    }
}

TEST_F(TopologyReferencesTest, UndefinedListItemsAreReportedByTheResolver) {
    Model m;
    m.itrs1a = {100, 999, 77, 100, -1, 300};
    m.run();
    EXPECT_EQ(m.nerr, 2);
    EXPECT_EQ(lines_from("UNDEFINED"), (Lines{"     UNDEFINED GRID OR SPOINT #     999 REFERENCED IN TRESP1",
                                             "     UNDEFINED PROPERTY #      77 REFERENCED IN TRESP1"}));
    EXPECT_EQ(m.itrs1a, (Table{1, 0, 0, 100, -1, 300}));
}

TEST_F(TopologyReferencesTest, RepeatedResponseId) {
    Model m;
    m.idtrs1 = {1, 5, 2, 5, 3, 7};
    m.itobj = {0, 7, 0, 0, 0};
    m.itcons = {1, 5, 2, 5};
    m.run();
    EXPECT_TRUE(printed_contains("  TRESP1 NUMBER       5 IS DEFINED MORE THAN ONCE."));
    EXPECT_EQ(m.idtrs1, (Table{1, 5, 2, 5, 3, 7}));
    // The objective takes the first row of its id.
    EXPECT_EQ(m.itobj[0], 3);
    // Both TCONS name response 5, found in row 1: the later range wins.
    EXPECT_EQ(m.itbnd, (Table{3, 3, 0, 0, 0, 0}));
    EXPECT_EQ(m.nerr, 1);
}

TEST_F(TopologyReferencesTest, ObjectiveResponseUndefined) {
    Model m;
    m.itobj = {0, 99, 11, 11, 0};
    m.run();
    EXPECT_EQ(m.nerr, 1);
    EXPECT_EQ(lines_from("UNDEFINED"), (Lines{"     UNDEFINED RESPONSE #      99 REFERENCED IN TOBJ"}));
    EXPECT_EQ(m.itobj, (Table{0, 99, 1, 11, 0}));
}

TEST_F(TopologyReferencesTest, ObjectiveLoadcaseFaultsComeFromTheResolver) {
    Model m;
    m.itobj = {0, 6, 13, 13, 0};
    m.run();
    EXPECT_EQ(m.nerr, 1);
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12NT", "KV12N6"}));
    EXPECT_EQ(codes(), (std::vector<int>{-129533, 129379}));
    EXPECT_EQ(m.itobj, (Table{2, 6, 13, 13, 0}));
}

TEST_F(TopologyReferencesTest, ConstrainedObjectiveEndsTheWork) {
    Model m;
    m.itobj = {0, 7, 12, 12, 0};
    m.run();
    EXPECT_EQ(m.nerr, 1);
    EXPECT_TRUE(printed_contains("THE RESPONSE ID        7 IS FOUND ON BOTH DOBJ & DCONS."));
    // The bounds are left as read...
    EXPECT_EQ(m.itboun, (Table{11, 21, 0}));
    EXPECT_EQ(m.itbnd, (Table{1, 2, 3, 3, 0, 0}));
    // ...and the model tables are in their own order again.
    EXPECT_EQ(m.idprop, (Table{1, 30, 0, 0, 2, 10, 0, 0, 3, 20, 0, 0}));
}

TEST_F(TopologyReferencesTest, TindexTermsInsteadOfTobj) {
    Model m;
    m.n.ntindx = 3;
    m.iindex = {0, 5, 0, 11,  //
                0, 99, 0, 21,  //
                0, 0, 0, 12};
    m.itobj = {0, -1, 0, 0, 0};
    m.run();
    EXPECT_EQ(m.nerr, 1);
    EXPECT_EQ(lines_from("UNDEFINED"), (Lines{"     UNDEFINED RESPONSE #      99 REFERENCED IN TINDEX"}));
    EXPECT_EQ(m.iindex, (Table{1, 5, 1, 11, 0, 99, 2, 21, 0, 0, 3, 12}));
    EXPECT_EQ(m.itobj, (Table{0, -1, 0, 0, 0}));
}

TEST_F(TopologyReferencesTest, BoundLoadcaseFaults) {
    Model m;
    m.itboun = {13, 55, 0};
    m.itbnd = {1, 2, 3, 3, 0, 0};
    m.run();
    EXPECT_EQ(m.nerr, 2);
    EXPECT_EQ(codes(), (std::vector<int>{-129533, 129379, 129315}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12NT", "KV12N6", "KV12NT"}));
    EXPECT_TRUE(printed_contains("NONEXISTENT LOADCASE/COM #       55"));
    EXPECT_EQ(m.itboun, (Table{13, 55, 0}));
}

TEST_F(TopologyReferencesTest, UndefinedAnalysisTypeIsADebuggingReport) {
    Model m;
    m.isub = isub_of({1, 9, 7});
    m.itboun = {12, 21, 0};
    m.run();
    EXPECT_EQ(m.nerr, 0);
    EXPECT_TRUE(printed_contains(" ERROR FROM KV12NT\n UNDEFINED ANALYSIS TYPE\n ERROR FOR PROGRAM DEBUGGING."));
    EXPECT_EQ(m.itboun, (Table{12, 2, 0}));
}

TEST_F(TopologyReferencesTest, LoadcaseNumbersOfEveryAnalysisType) {
    // Six loadcases, one of each type 1 to 6, each first of its type; two
    // combinations; 3 static subcases, N1 = 5, N2..N5 = 2, 3, 4, 5.
    Model m;
    m.isub = isub_of({1, 2, 3, 4, 5, 6});
    m.idsub = {1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6, 16};
    m.ilodpt = {1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1};
    m.idsubc = {1, 21, 2, 22};
    m.n.nsub = 6;
    m.n.nsubc = 2;
    m.n.nstlod = 3;
    m.n.nstcmb = 5;
    m.n.ndylod = 2;
    m.n.nhtlod = 3;
    m.n.nddlod = 4;
    m.n.ndmlod = 5;
    m.itboun = {11, 12, 13, 14, 15, 16, 21, 22};
    m.n.ntboun = 8;
    m.itbnd = {1, 8, 0, 0, 0, 0};
    m.run();
    EXPECT_EQ(m.nerr, 0);
    EXPECT_EQ(m.itboun, (Table{1, 6, 8, 11, 15, 20, 4, 5}));
}

TEST_F(TopologyReferencesTest, TconsOnAnUndefinedResponse) {
    Model m;
    m.itcons = {1, 99, 2, 5};
    m.run();
    EXPECT_EQ(m.nerr, 1);
    EXPECT_EQ(codes(), (std::vector<int>{-129533, 129999}));
    Lines out = printed();
    for (std::string& l : out) l.erase(l.find_last_not_of(' ') + 1);
    const auto undefined =
        std::find(out.begin(), out.end(), "     UNDEFINED RESPONSE #      99 REFERENCED IN CONSTRAINT");
    ASSERT_NE(undefined, out.end());
    ASSERT_LT(undefined + 2, out.end());
    EXPECT_EQ(*(undefined + 1), "     ONLY TRESP1 RESPONSES CAN BE CONSTRAINED WITH TCONS.");
    EXPECT_EQ(*(undefined + 2), "     NO TRESP1 CORRSPOND TO THIS RESPONSE NUMBER WAS GIVEN");
    EXPECT_EQ(m.itbnd, (Table{3, 3, 0, 0, 0, 0}));
}

TEST_F(TopologyReferencesTest, MoreTconsThanBoundRows) {
    Model m;
    m.n.ntcons = 3;
    m.itcons = {1, 7, 2, 5, 3, 5};
    m.itbnd = {1, 2};  // one row only
    m.n.ntbnd = 1;
    m.iwk = {-9, -9};
    m.run();
    EXPECT_EQ(m.nerr, 0);
    // Only the first TCONS is treated; response 7 is TRESP1 row 3, which
    // has no ITBND row to receive it.
    EXPECT_EQ(m.itbnd, (Table{0, 0}));
    EXPECT_EQ(m.itboun, (Table{1, 2, 0}));
}

TEST(TopologyReindex, RowsFollowTheirKeys) {
    Table ta{1, 2, 3, 4, 5, 6};
    Table tb(6, 0);
    const Table tc{1, 30, 2, 10};
    const Table td{7, 10, 8, 20, 9, 30};
    int err = 2;
    kv12t7("CONSTRAINT", ta, 2, 3, tb, tc, 2, 2, 2, "RESPONSE", td, 2, 3, 2, err);
    EXPECT_EQ(err, 2);
    EXPECT_EQ(ta, (Table{3, 4, 0, 0, 1, 2}));
    EXPECT_EQ(tb, (Table{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace kelvora
