// kv12dc: the response, constraint and objective cross-reference over a
// small design model built by hand.
#include "design/response_references.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

// Eight character codes of a name, blank-padded.
Table name_codes(std::string_view name) {
    Table out(8, ' ');
    for (std::size_t k = 0; k < name.size() && k < 8; ++k) out[k] = static_cast<unsigned char>(name[k]);
    return out;
}

// ISUB records of 22 words with the analysis kind in word 22.
Table loadcase_records(const std::vector<int>& kinds) {
    Table out;
    for (const int kind : kinds) {
        Table rec(22, 0);
        rec[21] = kind;
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

// The model: three first-kind responses, two second-kind responses, one
// DRESPU, two DCONS, a DOBJ; loadcases 1 and 2 (static), 5 (normal modes),
// 7 (transient) and the subcase combination 100.
struct Model {
    // Responses.
    Table idrsp1{1, 30, 2, 10, 3, 20};
    Table iresp1{
        1,  0, 0, 0, 0, 0, 0,  // MASS of the whole model: no attributes
        5,  0, 0, 0, 1, 2, 0,  // STRESS of elements 500, 501
        11, 0, 0, 0, 3, 4, 0,  // DDISP of grids 42, 41
    };
    Table irsp1a{500, 501, 42, 41};
    Table nd{0, 0, 0};
    Table idrsp2{1, 40, 2, 15};
    Table iresp2{
        7,  0, 1, 1, 1, 2, 1, 2, 1, 1, 0,  // DRESP2 on equation 7
        -1, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0,  // DRESP3 with a user routine
    };
    Table irsp2d{101};
    Table irsp2t{0, 6};
    Table nx = [] {
        Table t = name_codes("len");
        t.resize(16, 0);
        return t;
    }();
    Table irsp2r{10, 0, 20, 100, 30, 5};
    Table irsp2n{41, 3};
    Table idrspu{1, 50};
    // Constraints and objective.
    Table idcons{1, 20, 2, 15};
    Table idbnd{1, 1, 2, 3, 0, 0, 0, 0, 0, 0};
    Table ibound{0, 1, 5};
    Table iobj{30, 30, 2, 2, 0};
    Table isysid;
    // Directories.
    Table ideqn{1, 3, 2, 7};
    Table iddv{1, 100, 2, 101};
    Table idelem{1, 0, 0, 501, 2, 0, 0, 500};
    Table idgrid{1, 41, 2, 42};
    Table id3grd{1, 41, 2, 42};
    Table idprop;
    Table idmat;
    Table kwork = [] {
        Table t = name_codes("CYCLE");
        t.push_back(3);
        Table len = name_codes("LEN");
        len.push_back(4);
        t.insert(t.end(), len.begin(), len.end());
        return t;
    }();
    // Loadcases.
    Table idsub{1, 1, 2, 2, 3, 5, 4, 7};
    Table isub = loadcase_records({1, 1, 2, 7});
    Table ilodpt{1, 1, 1, 2, 2, 1, 3, 1};
    Table idsubc{1, 100};
    Table iwk = Table(32, 0);

    ResponseReferenceCounts n = [] {
        ResponseReferenceCounts c;
        c.ndcons = 2;
        c.ndbnd = 5;
        c.nbound = 3;
        c.ndeqn = 2;
        c.ndv = 2;
        c.ndrsp1 = 3;
        c.ndrs1a = 4;
        c.ndrsp2 = 2;
        c.ndrs2d = 1;
        c.ndrs2t = 2;
        c.ndrs2r = 3;
        c.ndrs2n = 1;
        c.nsub = 4;
        c.nsubc = 1;
        c.nstlod = 2;  // combinations follow the two static subcases
        c.ndylod = 1;
        c.nstcmb = 3;  // normal-modes loadcases follow statics and combinations
        c.npts = 2;
        c.ngrds = 2;
        c.nelem = 2;
        c.ndrspu = 1;
        c.lsub = 22;
        c.ndtabl = 2;
        return c;
    }();

    ResponseReferenceResult run() {
        n.nsysid = static_cast<int>(isysid.size() / 5);
        ResponseReferenceArrays a;
        a.idcons = idcons;
        a.idbnd = idbnd;
        a.ibound = ibound;
        a.ideqn = ideqn;
        a.iobj = iobj;
        a.iddv = iddv;
        a.idrsp1 = idrsp1;
        a.iresp1 = iresp1;
        a.irsp1a = irsp1a;
        a.nd = nd;
        a.idrsp2 = idrsp2;
        a.iresp2 = iresp2;
        a.irsp2d = irsp2d;
        a.irsp2t = irsp2t;
        a.nx = nx;
        a.irsp2r = irsp2r;
        a.irsp2n = irsp2n;
        a.idsub = idsub;
        a.idsubc = idsubc;
        a.ilodpt = ilodpt;
        a.isub = isub;
        a.idgrid = idgrid;
        a.id3grd = id3grd;
        a.idprop = idprop;
        a.idelem = idelem;
        a.iwk = iwk;
        a.idrspu = idrspu;
        a.idmat = idmat;
        a.isysid = isysid;
        a.kwork = kwork;
        return kv12dc(a, n);
    }
};

class ResponseReferences : public PrintedRunTest {
protected:
    // The printed lines that are not message headers, without trailing blanks.
    Lines body() const { return message_body(lines(), true); }
    bool printed(std::string_view piece) const {
        for (const std::string& l : lines())
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ResponseReferences, IdentifiersBecomePositions) {
    Model m;
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{}) << testing::PrintToString(lines());
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.objective, 1);
    // Elements 500 and 501 are rows 2 and 1 of IDELEM, grids 42 and 41 rows
    // 2 and 1 of IDGRID.
    EXPECT_EQ(m.irsp1a, (Table{2, 1, 2, 1}));
    // Equation 7 is the second DEQATN; the named table argument takes the
    // row of its label, the given constant stays.
    EXPECT_EQ(m.iresp2[0], 2);
    EXPECT_EQ(m.iresp2[11], -1);
    EXPECT_EQ(m.irsp2t, (Table{4, 6}));
    EXPECT_EQ(m.irsp2d, (Table{2}));
    // DRESP1 10 and 20 are IDRSP1 rows 2 and 3; loadcase 100 is the first
    // combination (2 + 1), loadcase 5 the first normal-modes loadcase (3 + 1).
    EXPECT_EQ(m.irsp2r, (Table{2, 0, 3, 3, 1, 4}));
    EXPECT_EQ(m.irsp2n, (Table{1, 3}));
    // The objective: response 30 is IDRSP1 row 1, loadcase 2 static number 2.
    EXPECT_EQ(m.iobj, (Table{1, 30, 2, 2, 0}));
    // DCONS on response 20 (first-kind row 3) and on response 15 (second-kind
    // row 2, so IDBND row 3 + 2); loadcase 5 becomes 4, "all" stays 0.
    EXPECT_EQ(m.idbnd, (Table{0, 0, 0, 0, 1, 1, 0, 0, 2, 3}));
    EXPECT_EQ(m.ibound, (Table{0, 1, 4}));
    // Directories back in row order; ID3GRD a copy of IDGRID.
    EXPECT_EQ(m.idrsp1, (Table{1, 30, 2, 10, 3, 20}));
    EXPECT_EQ(m.idrsp2, (Table{1, 40, 2, 15}));
    EXPECT_EQ(m.idelem, (Table{1, 0, 0, 501, 2, 0, 0, 500}));
    EXPECT_EQ(m.id3grd, m.idgrid);
}

TEST_F(ResponseReferences, ResponsesThatNeedAnAttributeList) {
    struct Case {
        int type;
        bool reported;
    };
    for (const Case c : {Case{5, true}, Case{3, true}, Case{22, true}, Case{1, false}, Case{7, false},
                         Case{10, false}, Case{23, false}, Case{25, false}, Case{26, false}}) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        Model m;
        m.iresp1[0] = c.type;  // row 1 (id 30) has no attribute
        const ResponseReferenceResult r = m.run();
        EXPECT_EQ(r.errors, c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(codes(), std::vector<int>{129587});
            EXPECT_TRUE(printed("DRESP1 ID :       30.")) << testing::PrintToString(lines());
        }
    }
}

TEST_F(ResponseReferences, RangeTypesKeepTheirIdentifiers) {
    Model m;
    m.iresp1 = {3, 0, 0, 0, 1, 3, 0,  // DISP of 42 THRU 41: expanded by the design phase
                5, 0, 0, 0, 4, 4, 0,  // STRESS of an empty element set (-2)
                1, 0, 0, 0, 0, 0, 0};
    m.irsp1a = {42, -1, 41, -2};
    m.run();
    EXPECT_EQ(m.irsp1a, (Table{42, -1, 41, -2}));
}

TEST_F(ResponseReferences, PropertyAndMaterialAttributes) {
    Model m;
    // MASS of property 8 (PSHELL) and of material 9; STRESS of property 8.
    m.iresp1 = {1, 1, 0, 0, 1, 1, 0,
                1, 2, 0, 0, 2, 2, 0,
                5, 1, 0, 0, 3, 4, 0};
    m.irsp1a = {8, 9, 8, 77};
    m.nd = {3, 0, 3};
    m.idprop = {1, 6, 2, 0, 2, 8, 3, 0};  // row, id, type
    m.n.nprop = 2;
    m.idmat = {1, 0, 0, 4, 2, 0, 0, 9};  // id in word 4
    m.n.nmat = 2;
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(m.irsp1a, (Table{2, 2, 2, 0}));
    // Property 77 does not exist.
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(codes(), std::vector<int>{129999});
    // IDPROP back on its rows.
    EXPECT_EQ(m.idprop, (Table{1, 6, 2, 0, 2, 8, 3, 0}));
}

TEST_F(ResponseReferences, UndefinedAttributesAreReportedAndCleared) {
    Model m;
    m.irsp1a = {500, 999, 42, 43};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(m.irsp1a, (Table{2, 0, 2, 0}));
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED ELEMENT #     999 REFERENCED IN DRESP1",
                             "     UNDEFINED GRID OR SPOINT #      43 REFERENCED IN DRESP1"}));
}

TEST_F(ResponseReferences, DrespgKindOutsideItsRangeStopsTheRun) {
    Model m;
    m.iresp1[14] = 22;  // row 3 becomes a DRESPG of kind 0
    EXPECT_THROW(m.run(), FatalStop);
}

TEST_F(ResponseReferences, DrespgGridsAreGridPositions) {
    Model m;
    m.iresp1[14] = 22;
    m.iresp1[17] = 1;  // LENGTH
    m.run();
    EXPECT_EQ(m.irsp1a, (Table{2, 1, 2, 1}));
}

TEST_F(ResponseReferences, SameIdentifierInTwoResponseKindsIsAClash) {
    Model m;
    m.idrsp2 = {1, 10, 2, 15};  // DRESP2 10 and DRESP1 10
    m.idrspu = {1, 15};         // DRESPU 15 and DRESP3 15
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), (std::vector<int>{129999, 129999}));
    const Lines b = body();
    EXPECT_EQ(b, (Lines{"     A DRESP1 AND A DRESP2/3 BOTH HAVE THE SAME RID:      10.",
                        "     A DRESP2/3 AND A DRESPU BOTH HAVE THE SAME RID:      15."}));
    EXPECT_EQ(r.errors, 2);
    // A blank line closes the clash report.
    EXPECT_TRUE(lines().back().empty() || lines()[lines().size() - 2].empty());
}

TEST_F(ResponseReferences, Dresp1AndDrespuClash) {
    Model m;
    m.idrspu = {1, 20};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(body(), (Lines{"     A DRESP1 AND A DRESPU BOTH HAVE THE SAME RID:      20."}));
    EXPECT_EQ(r.errors, 1);
}

TEST_F(ResponseReferences, DuplicatedResponseIdentifiers) {
    Model m;
    m.idrsp2 = {1, 40, 2, 40};
    m.idcons = {1, 20, 2, 40};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{129999});
    EXPECT_EQ(body(), (Lines{"       DRESP2/3 NUMBER      40 IS DEFINED MORE THAN ONCE."}));
    EXPECT_EQ(r.errors, 1);
}

TEST_F(ResponseReferences, MissingObjectiveWithDesignVariablesEndsAtOnce) {
    Model m;
    m.iobj = {0, 0, 0, 0, 0};
    m.idelem = {1, 0, 0, 501, 2, 0, 0, 500};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{120034});
    EXPECT_EQ(body(), (Lines{"     ONE DOBJ/DMATCH ENTRY NEEDS TO BE DEFINED IN THE", "     INPUT DATA."}));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.objective, 0);
    // Nothing after the objective step: bounds untouched, IDELEM still on
    // the element identifier.
    EXPECT_EQ(m.ibound, (Table{0, 1, 5}));
    EXPECT_EQ(m.idbnd, (Table{1, 1, 2, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.idelem, (Table{2, 0, 0, 500, 1, 0, 0, 501}));
}

TEST_F(ResponseReferences, NoObjectiveWithoutDesignVariablesGoesOn) {
    Model m;
    m.iobj = {0, 0, 0, 0, 0};
    m.n.ndv = 0;
    m.n.ndrs2d = 0;
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.objective, 0);
    EXPECT_EQ(m.ibound, (Table{0, 1, 4}));
}

TEST_F(ResponseReferences, ObjectiveAlsoConstrainedEndsAtOnce) {
    Model m;
    m.iobj = {20, 20, 0, 0, 0};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{120042});
    EXPECT_TRUE(printed("THE RESPONSE ID       20 IS FOUND ON BOTH DOBJ & DCONS.")) << testing::PrintToString(lines());
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(m.ibound, (Table{0, 1, 5}));
}

TEST_F(ResponseReferences, ObjectivePositionsOfTheThreeResponseKinds) {
    struct Case {
        int rid;
        int position;
    };
    for (const Case c : {Case{10, 2}, Case{15, 3 + 2}, Case{50, -1}}) {
        SCOPED_TRACE(c.rid);
        TearDown();
        SetUp();
        Model m;
        m.idcons = {1, 20, 2, 40};
        m.iobj = {c.rid, c.rid, 5, 5, 1};
        const ResponseReferenceResult r = m.run();
        EXPECT_EQ(r.errors, 0) << testing::PrintToString(lines());
        EXPECT_EQ(m.iobj, (Table{c.position, c.rid, 4, 5, 1}));
    }
}

TEST_F(ResponseReferences, ObjectiveOnATransientLoadcase) {
    Model m;
    m.iobj = {30, 30, 7, 7, 0};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{129379});
    EXPECT_EQ(r.errors, 1);
}

TEST_F(ResponseReferences, DconsLoadcaseFaults) {
    struct Case {
        const char* name;
        int loadcase;
        std::vector<int> codes;
        const char* line;
    };
    const Case cases[] = {
        {"undefined", 9, {120025}, "     NONEXISTENT LOADCASE/COM #        9"},
        {"transient", 7, {129378}, "     TRANSIENT ANALYSIS IS NOT AVAILABLE FOR OPTIMIZATION.     DCONS RID :       15."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Model m;
        m.ibound = {0, 1, c.loadcase};
        const ResponseReferenceResult r = m.run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(r.errors, 1);
        EXPECT_TRUE(printed(c.line)) << testing::PrintToString(lines());
        if (c.loadcase == 9) {
            EXPECT_TRUE(printed("     REFERENCED ON DCONS #       15."));
        }
    }
}

TEST_F(ResponseReferences, LaterZeroLoadcaseOfADconsIsNonexistent) {
    Model m;
    m.ibound = {0, 1, 0};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{120025});
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(m.ibound, (Table{0, 1, 0}));
}

TEST_F(ResponseReferences, Dresp1lLoadcaseFaults) {
    struct Case {
        int loadcase;
        int code;
    };
    for (const Case c : {Case{7, 129377}, Case{9, 129061}}) {
        SCOPED_TRACE(c.loadcase);
        TearDown();
        SetUp();
        Model m;
        m.irsp2r[3] = c.loadcase;
        const ResponseReferenceResult r = m.run();
        EXPECT_EQ(codes(), std::vector<int>{c.code});
        EXPECT_EQ(r.errors, 1);
        EXPECT_TRUE(printed(c.code == 129377 ? "DRESP2 ID :       40." : "DRESP2 OR DRESP3 #       40."))
            << testing::PrintToString(lines());
    }
}

TEST_F(ResponseReferences, UnknownTableLabel) {
    Model m;
    m.nx = name_codes("xyz");
    m.nx.resize(16, 0);
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{129618});
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(printed("DTABLE NAME : XYZ      WHICH IS USED IN THE  DRESP2"))
        << testing::PrintToString(lines());
    EXPECT_EQ(m.irsp2t, (Table{0, 6}));
}

TEST_F(ResponseReferences, UndefinedSecondKindReferences) {
    Model m;
    m.iresp2[0] = 8;      // no such equation
    m.irsp2d = {102};     // no such design variable
    m.irsp2r[0] = 11;     // no such DRESP1
    m.irsp2n[0] = 43;     // no such grid
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(r.errors, 4);
    EXPECT_EQ(codes(), (std::vector<int>{129999, 129999, 129999, 129999}));
    EXPECT_EQ(m.iresp2[0], 0);
    EXPECT_EQ(m.irsp2d, (Table{0}));
    EXPECT_EQ(m.irsp2r[0], 11);
    EXPECT_EQ(m.irsp2n[0], 43);
}

TEST_F(ResponseReferences, MatchingRowsArePositionedAndChecked) {
    Model m;
    m.iobj = {0, -1, 0, 0, 0};
    m.isysid = {0, 30, 0, 1, 1,   //
                0, 15, 0, 100, 1,  // constrained by a DCONS
                0, 50, 0, 5, 2,    //
                0, 30, 0, 1, 2};   // the first row's pair again
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(r.objective, 1);
    EXPECT_EQ(codes(), (std::vector<int>{129142, 129143}));
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(m.isysid, (Table{1, 30, 1, 1, 1, 5, 15, 3, 100, 1, -1, 50, 4, 5, 2, 1, 30, 1, 1, 2}));
    EXPECT_TRUE(printed("RESPONSE ID       15 IS FOUND BOTH ON DMATCH & DCONS.")) << testing::PrintToString(lines());
    // The objective of a matching run is left alone.
    EXPECT_EQ(m.iobj, (Table{0, -1, 0, 0, 0}));
}

TEST_F(ResponseReferences, TwoDconsOnOneResponse) {
    Model m;
    m.idcons = {1, 20, 2, 20};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{120027});
    EXPECT_TRUE(printed("ID #       20 REFERENCED TWICE OR MORE ON DCONS")) << testing::PrintToString(lines());
    EXPECT_EQ(r.errors, 1);
}

TEST_F(ResponseReferences, DconsOnADrespuIsUndefinedAsAConstraint) {
    Model m;
    m.idcons = {1, 20, 2, 50};
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(codes(), std::vector<int>{129999});
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(m.idbnd, (Table{0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
}

TEST_F(ResponseReferences, CountsBeyondTheArraysAreCut) {
    Model m;
    m.n.ndrsp1 = 50;
    m.n.ndrs1a = 50;
    m.n.nsub = 50;
    const ResponseReferenceResult r = m.run();
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(m.irsp1a, (Table{2, 1, 2, 1}));
}

TEST_F(ResponseReferences, ShortWorkArrayIsAProgrammingError) {
    Model m;
    m.iwk = Table(2, 0);
    EXPECT_THROW(m.run(), FatalStop);
}

}  // namespace
}  // namespace kelvora
