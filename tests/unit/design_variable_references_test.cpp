// The design-variable cross-reference kv12dv and the design-relation
// cross-reference kv12dp on hand-built tables.
#include "design/design_variable_references.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;
using Reals = std::vector<double>;

// Eight character codes of a name, blank-filled.
Ints name8(std::string_view s) {
    Ints out(8, ' ');
    for (std::size_t i = 0; i < s.size() && i < 8; ++i) out[i] = static_cast<unsigned char>(s[i]);
    return out;
}

class DesignReferencesTest : public ScratchRunTest {
protected:
    std::vector<int> codes() const { return printed_messages(printed()).codes; }
    Lines undefined_lines() const {
        Lines out;
        for (const std::string& l : printed())
            if (l.rfind("     UNDEFINED", 0) == 0) out.push_back(l);
        return out;
    }
};

// ---- kv12dv ---------------------------------------------------------------------

class Kv12dvTest : public DesignReferencesTest {
protected:
    // n design variables with ids, RDV row r = (10r, ...), ICDV word 1 = r.
    void variables(const Ints& ids) {
        iddv.clear();
        rdv.clear();
        icdv.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            iddv.insert(iddv.end(), {r, ids[i]});
            rdv.insert(rdv.end(), {10.0 * r, -1.0, 1.0, 0.5, 0.1});
            Ints label(8, 0);
            label[0] = r;
            icdv.insert(icdv.end(), label.begin(), label.end());
        }
        idv.assign(ids.size(), 0);
        n.ndv = static_cast<int>(ids.size());
    }
    // DLINK entries: dependent id, constant, term ids.
    void link(int dependent, double c, const Ints& terms) {
        const int first = static_cast<int>(idci.size()) + 1;
        for (const int t : terms) {
            idci.push_back(t);
            rci.push_back(1.0);
        }
        ilink.insert(ilink.end(), {dependent, first, static_cast<int>(idci.size())});
        c0.push_back(c);
        c0w.push_back(0.0);
        n.nlink += 1;
        n.nlinki = static_cast<int>(idci.size());
        n.ndvi = n.ndv - n.nlink;
    }
    void run() {
        if (n.nlink == 0) n.ndvi = n.ndv;
        n.nddvst = static_cast<int>(iddvst.size() / 2);
        n.ndvst = static_cast<int>(idvst.size() / 3);
        n.ndvst1 = static_cast<int>(idvst1.size() / 2);
        kv12dv(iddv, rdv, icdv, ilink, c0, c0w, idci, rci, iddvst, idvst, idvst1, idv, n, ierr);
    }

    Ints iddv, icdv, ilink, idci, iddvst, idvst, idvst1, idv;
    Reals rdv, c0, c0w, rci;
    DesignVariableCounts n;
    int ierr = 0;
};

TEST_F(Kv12dvTest, DependentVariablesMoveBehindTheIndependentOnes) {
    variables({1, 2, 3});
    link(2, 0.7, {1, 3});
    run();
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(codes(), std::vector<int>{});
    // Rows 1, 3, 2: DESVAR 1 internal 1, DESVAR 3 internal 2, DESVAR 2 internal 3.
    EXPECT_EQ(iddv, (Ints{1, 1, 3, 2, 2, 3}));
    EXPECT_EQ(rdv[5], 30.0);
    EXPECT_EQ(rdv[10], 20.0);
    EXPECT_EQ(icdv[8], 3);
    EXPECT_EQ(icdv[16], 2);
    EXPECT_EQ(ilink, (Ints{3, 1, 2}));
    EXPECT_EQ(idci, (Ints{1, 2}));
    EXPECT_EQ(c0, (Reals{0.7}));
    EXPECT_EQ(c0w, (Reals{0.7}));
}

TEST_F(Kv12dvTest, ConstantsFollowTheOrderOfTheDependentVariables) {
    variables({1, 2, 3, 4});
    link(2, 0.2, {1});
    link(3, 0.3, {4});
    run();
    EXPECT_EQ(ierr, 0);
    // Partition: row 2 (id 2) swaps with row 4 (id 4); row 3 (id 3) is last
    // unexamined and stays: rows 1, 4, 3, 2.
    EXPECT_EQ(iddv, (Ints{1, 1, 4, 2, 3, 3, 2, 4}));
    EXPECT_EQ(c0, (Reals{0.3, 0.2}));
    EXPECT_EQ(ilink, (Ints{4, 1, 1, 3, 2, 2}));
}

TEST_F(Kv12dvTest, LinkFaults) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, Ints>> links;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{"own term", {{2, {2, 1}}}, {120019}},
                          Case{"term twice", {{2, {1, 1}}}, {120022}},
                          Case{"dependent twice", {{2, {1}}, {2, {3}}}, {120023}}}) {
        TearDown();
        SetUp();
        iddv.clear(), ilink.clear(), idci.clear(), rci.clear(), c0.clear(), c0w.clear();
        n = DesignVariableCounts{};
        ierr = 0;
        variables({1, 2, 3});
        for (const auto& [dep, terms] : c.links) link(dep, 0.0, terms);
        run();
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(ierr, static_cast<int>(c.codes.size())) << c.name;
    }
}

TEST_F(Kv12dvTest, UndefinedLinkReferences) {
    variables({1, 2});
    link(9, 0.0, {1, 8});
    run();
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED DVAR #       9 REFERENCED IN DLINK",
                                        "     UNDEFINED DVAR #       8 REFERENCED IN DLINK"}));
    EXPECT_EQ(ilink[0], 9);  // a whole-column reference keeps the id
    EXPECT_EQ(idci, (Ints{1, 0}));
    EXPECT_EQ(ierr, 2);
}

TEST_F(Kv12dvTest, RepeatedDesignVariableIds) {
    variables({4, 4});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129999, 120020}));
    EXPECT_TRUE(printed_contains("       DVAR NUMBER       4 IS DEFINED MORE THAN ONCE."));
    EXPECT_EQ(ierr, 2);
    EXPECT_TRUE(printed_contains("DUPLICATED INDEPENDENT DESIGN VARIABLE #       4 ON DVAR ENTRY."));
}

TEST_F(Kv12dvTest, DiscreteSets) {
    // DESVAR 1 names set 5 (a DVSET), DESVAR 2 set 6 (a DVSET1), DESVAR 3
    // set 7 (none), DESVAR 4 is "INT" and dependent.
    variables({1, 2, 3, 4});
    idv = {5, 6, 7, -1};
    iddvst = {1, 5, 2, 6, 3, 7};
    idvst = {5, 1, 3};
    idvst1 = {6, 10};
    link(4, 0.0, {1});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129353, 129354}));
    EXPECT_EQ(ierr, 2);
    EXPECT_TRUE(printed_contains("DISCRETE DESIGN VARIABLE SET # :       7 WAS SPECIFIED"));
    EXPECT_TRUE(printed_contains("IN THE DVAR ID # :       3. HOWEVER, DVSET WAS NOT"));
    EXPECT_TRUE(printed_contains("THE DVAR ID # :       4 WAS SPECIFIED AS DEPENDENT"));
    EXPECT_EQ(idv, (Ints{1, 2, 3, -1}));
}

TEST_F(Kv12dvTest, DiscreteDependentVariableNamingASet) {
    variables({1, 2});
    idv = {0, 5};
    iddvst = {1, 5};
    idvst = {5, 1, 2};
    link(2, 0.0, {1});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129354}));
    EXPECT_EQ(idv, (Ints{0, 1}));
}

// ---- kv12dp ---------------------------------------------------------------------

class Kv12dpTest : public DesignReferencesTest {
protected:
    void SetUp() override {
        DesignReferencesTest::SetUp();
        libtab.assign(5 * 25, 0);
        n.libtab_width = 5;
        n.libtab_rows = 25;
        n.unit = kvc11i(4);
    }
    // Properties (id, kind), rows numbered in the given order.
    void properties(const std::vector<std::pair<int, int>>& rows) {
        idprop.clear();
        int r = 0;
        for (const auto& [id, kind] : rows) idprop.insert(idprop.end(), {++r, id, kind, 0});
        n.nprop = r;
    }
    // Design variables with ids (internal numbers 1, 2, ...), sorted on the id.
    void variables(const Ints& ids) {
        iddv.clear();
        int r = 0;
        for (const int id : ids) iddv.insert(iddv.end(), {++r, id});
        n.ndv = r;
    }
    void run() {
        DesignRelationTables t;
        t.ideqn = ideqn;
        t.iddv = iddv;
        t.idvgrd = idvgrd;
        t.iddp1 = iddp1;
        t.idp1 = idp1;
        t.idp1dv = idp1dv;
        t.iddp2 = iddp2;
        t.idp2 = idp2;
        t.idp2dv = idp2dv;
        t.idp2tb = idp2tb;
        t.nc = nc;
        t.iddp3 = iddp3;
        t.idp3 = idp3;
        t.idp3dv = idp3dv;
        t.idcord = idcord;
        t.idgrid = idgrid;
        t.id3grd = id3grd;
        t.idprop = idprop;
        t.idvgrc = idvgrc;
        t.idomn = idomn;
        t.idoml = idoml;
        t.idomdv = idomdv;
        t.libtab = libtab;
        t.itpgrp = itpgrp;
        t.itpgrd = itpgrd;
        t.itpgrn = itpgrn;
        t.iprset = iprset;
        t.ictabl = ictabl;
        t.kwork = kwork;
        t.iddspl = iddspl;
        t.idsplt = idsplt;
        t.idspdv = idspdv;
        t.idspnv = idspnv;
        t.idsplk = idsplk;
        t.iddslc = iddslc;
        t.idslcv = idslcv;
        kv12dp(t, n, ierr);
    }

    Ints ideqn, iddv, idvgrd, iddp1, idp1, idp1dv, iddp2, idp2, idp2dv, idp2tb, nc, iddp3, idp3,
        idp3dv, idcord, idgrid, id3grd, idprop, idvgrc, idomn, idoml, idomdv, libtab, itpgrp,
        itpgrd, itpgrn, iprset, ictabl, kwork, iddspl, idsplt, idspdv, idspnv, idsplk, iddslc,
        idslcv;
    DesignRelationCounts n;
    int ierr = 0;
};

TEST_F(Kv12dpTest, Dvprop1PropertiesAndVariables) {
    properties({{20, 2}, {10, 3}, {20, 13}});
    variables({1, 2});
    iddp1 = {1, 5, 2, 6, 3, 7};
    idp1 = {10, 4, 1, 1, 20, 4, 2, 2, 99, 4, 3, 3};
    idp1dv = {1, 2, 9};
    n.ndvp1 = 3;
    n.ndvp1d = 3;
    run();
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(codes(), (std::vector<int>{129438, 129999, 129999}));
    EXPECT_TRUE(printed_contains("ABOVE PID LISTED IN DVPROP1/2 WERE FOUND IN MULTIPLE"));
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED PROPERTY #      99 REFERENCED IN DVPROP1 #       7",
                                        "     UNDEFINED DVAR #       9 REFERENCED IN DVPROP1"}));
    EXPECT_EQ(idp1, (Ints{2, 4, 1, 1, 0, 4, 2, 2, 0, 4, 3, 3}));
    EXPECT_EQ(idp1dv, (Ints{1, 2, 0}));
    EXPECT_EQ(iddp1, (Ints{1, 5, 2, 6, 3, 7}));
    // The property directory is back in internal order.
    EXPECT_EQ(idprop, (Ints{1, 20, 2, 0, 2, 10, 3, 0, 3, 20, 13, 0}));
}

TEST_F(Kv12dpTest, RepeatedRelationIdsAreReported) {
    properties({{10, 3}});
    iddp1 = {0, 5, 0, 5};
    idp1 = {10, 4, 1, 1, 10, 5, 2, 2};
    n.ndvp1 = 2;
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129999}));
    EXPECT_TRUE(printed_contains("       DVPROP1 NUMBER       5 IS DEFINED MORE THAN ONCE."));
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(iddp1, (Ints{1, 5, 2, 5}));
    EXPECT_EQ(idp1, (Ints{1, 4, 1, 1, 1, 5, 2, 2}));
}

TEST_F(Kv12dpTest, Dvprop2EquationsAndTableConstants) {
    properties({{10, 3}});
    variables({3});
    ideqn = {0, 100, 0, 50};
    n.ndeqn = 2;
    iddp2 = {1, 8, 2, 9};
    idp2 = {10, 5, 100, 1, 1, 1, 4, 10, 6, 77, 0, 0, 0, 0};
    idp2dv = {3};
    idp2tb = {0, 0, 7, 0};
    for (const char* s : {"area", "CYCLE", "", "THICK"}) {
        const Ints w = name8(s);
        nc.insert(nc.end(), w.begin(), w.end());
    }
    n.ndvp2 = 2;
    n.ndvp2d = 1;
    n.ndvp2t = 4;
    // Two DTABLE constants and the built-in CYCLE.
    n.ndtabl = 3;
    ictabl.assign(8 * 3, 0);
    for (const char* s : {"WIDTH", "AREA"}) {
        const Ints w = name8(s);
        kwork.insert(kwork.end(), w.begin(), w.end());
        kwork.push_back(static_cast<int>(kwork.size() / 9) + 1);
    }
    kwork.resize(9 * 3, 0);
    run();
    EXPECT_EQ(ideqn, (Ints{2, 50, 1, 100}));
    EXPECT_EQ(idp2[2], 1);
    EXPECT_EQ(idp2[9], 0);
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED EQUAT #      77 REFERENCED IN DVPROP2 #       9"}));
    EXPECT_EQ(idp2dv, (Ints{1}));
    // AREA is row 2 of RTABL, CYCLE the last row, 7 stays, THICK is unknown.
    EXPECT_EQ(idp2tb, (Ints{2, 3, 7, 0}));
    EXPECT_TRUE(printed_contains("DTABLE NAME : THICK    WHICH IS USED IN THE  DVPROP2"));
    EXPECT_TRUE(printed_contains("ENTRY WAS NOT DEFINED IN THE DTABLE ENTRY."));
    EXPECT_EQ(Ints(ictabl.begin() + 16, ictabl.end()), name8("CYCLE"));
    EXPECT_EQ(Ints(kwork.begin(), kwork.begin() + 8), name8("AREA"));
    EXPECT_EQ(kwork[8], 2);
    EXPECT_EQ(kwork[17], 3);
    EXPECT_EQ(kwork[26], 1);
    EXPECT_EQ(ierr, 2);
}

TEST_F(Kv12dpTest, TableNamesListedAtDiagNine) {
    n.ndtabl = 2;
    n.diag = 9;
    ictabl.assign(16, 0);
    kwork = name8("ZETA");
    kwork.push_back(1);
    kwork.resize(18, 0);
    run();
    const auto row = [](const char* name, int r) {
        std::string s = std::string(" DTABLE = ") + name;
        s.resize(18, ' ');
        std::string num = std::to_string(r);
        return s + "  " + std::string(8 - num.size(), ' ') + num;
    };
    const Lines expected{" ------------ BEFORE REORDER-----------", row("ZETA", 1), row("CYCLE", 2),
                         " ------------ AFTER REORDER-----------", row("CYCLE", 2), row("ZETA", 1)};
    Lines got;
    for (std::string l : printed()) {
        l.erase(l.find_last_not_of(' ') + 1);
        if (l.find("REORDER") != std::string::npos || l.find("DTABLE =") != std::string::npos) got.push_back(l);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(Kv12dpTest, Dvprop3PropertyKindFromTheSectionType) {
    properties({{40, 2}, {40, 3}, {41, 3}});
    variables({1, 2});
    libtab[static_cast<std::size_t>(5 * 16)] = 3;  // library 17: a plate section
    iddp3 = {1, 1, 2, 2, 3, 3};
    idp3 = {4, 40, 1, 3, 0, 17, 40, 4, 4, 0, 2, 99, 5, 5, 0};
    idp3dv = {1, 0, 2, 2, 7};
    n.ndvp3 = 3;
    n.ndvp3d = 5;
    run();
    EXPECT_EQ(idp3[1], 1);  // TUBE: the PBAR
    EXPECT_EQ(idp3[6], 2);  // library 17: the PSHELL
    EXPECT_EQ(idp3[11], 0);
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED PROPERTY #      99 REFERENCED IN DVPROP3 #       3",
                                        "     UNDEFINED DVAR #       7 REFERENCED IN DVPROP3"}));
    EXPECT_EQ(idp3dv, (Ints{1, 0, 2, 2, 0}));
    EXPECT_EQ(ierr, 2);
}

TEST_F(Kv12dpTest, ShapeVariablesAndGrids) {
    variables({5, 6});
    idgrid = {2, 200, 1, 100};
    id3grd = {2, 200, 1, 100};
    n.npts = 2;
    n.ngrds = 2;
    idcord = {1, 0, 0, 7, 2, 0, 0, 3};
    n.ncsys = 2;
    idvgrd = {6, 100, 7, 0, 5, 300, 0, 0, 9, 200, 4, 1};
    n.ndvgrd = 3;
    idvgrc = {5, 200, 3, 100, 200, 0, 0, 1, 0, 0, 0, 0};
    n.ndvgrc = 1;
    run();
    EXPECT_EQ(idvgrd, (Ints{2, 1, 1, 0, 1, 300, 0, 0, 9, 2, 4, 1}));
    EXPECT_EQ(idvgrc, (Ints{1, 2, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED DVAR #       9 REFERENCED IN DVGRID",
                                        "     UNDEFINED GRID #     300 REFERENCED IN DVGRID",
                                        "     UNDEFINED COORDINATE #       4 REFERENCED IN DVGRID"}));
    EXPECT_EQ(ierr, 3);
    // Grid directories stay sorted on the grid id; coordinate systems go back.
    EXPECT_EQ(idgrid, (Ints{1, 100, 2, 200}));
    EXPECT_EQ(id3grd, (Ints{1, 100, 2, 200}));
    EXPECT_EQ(idcord, (Ints{1, 0, 0, 7, 2, 0, 0, 3}));
}

TEST_F(Kv12dpTest, GridDirectoryOfOtherLengthIsSortedOnItsOwn) {
    idgrid = {3, 300, 1, 100, 2, 200};
    id3grd = {2, 200, 1, 100};
    n.npts = 3;
    n.ngrds = 2;
    run();
    EXPECT_EQ(id3grd, (Ints{1, 100, 2, 200}));
    EXPECT_EQ(idgrid, (Ints{1, 100, 2, 200, 3, 300}));
}

TEST_F(Kv12dpTest, DomainGridsAndVariables) {
    variables({5});
    id3grd = {1, 100, 2, 200};
    idgrid = id3grd;
    n.npts = n.ngrds = 2;
    idomn.assign(31, 0);
    idomn[0] = 1;
    idomn[1] = 40;
    idomn[9] = 100;
    idomn[10] = 200;
    idomn[27] = 200;
    idomn[16] = 999;
    n.ndomn = 1;
    idoml = {200, 100};
    n.ndoml = 2;
    idomdv = {5, 6};
    n.ndomdv = 2;
    run();
    EXPECT_EQ(idomn[9], 1);
    EXPECT_EQ(idomn[10], 2);
    EXPECT_EQ(idomn[27], 2);
    EXPECT_EQ(idomn[16], 999);
    EXPECT_EQ(idoml, (Ints{2, 1}));
    EXPECT_EQ(idomdv, (Ints{1, 6}));
    EXPECT_EQ(ierr, 2);
}

TEST_F(Kv12dpTest, DtgridRegionsAndShapeLine) {
    properties({{10, 3}, {20, 3}, {20, 13}});
    id3grd = {1, 100};
    idgrid = id3grd;
    n.npts = n.ngrds = 1;
    idomn.assign(31 * 2, 0);
    idomn[0] = 1;
    idomn[1] = 400;
    idomn[31] = 2;
    idomn[32] = 300;
    n.ndomn = 2;
    // Rows: DOMAIN 300; unknown DOMAIN; PSHELL 10 without a SHAPE line;
    // PCOMP 20 (shared id); PROPERTY 20 (shared id, kind 0); ESET left alone.
    const std::vector<std::array<int, 4>> rows{{5, -2, 300, 0},  {6, -2, 999, 0}, {7, 3, 10, -1},
                                               {8, 13, 20, 0},   {9, 0, 20, 0},   {10, -3, 55, 0}};
    for (const auto& r : rows) {
        Ints row(25, 0);
        row[1] = r[0];
        row[2] = r[1];
        row[3] = r[2];
        row[4] = -1;
        row[7] = r[3];
        row[8] = 100;
        itpgrp.insert(itpgrp.end(), row.begin(), row.end());
    }
    n.ntpgrp = 6;
    itpgrd = {100, 5};
    n.ntpgrd = 2;
    run();
    const auto word = [&](int row, int w) { return itpgrp[static_cast<std::size_t>((row - 1) * 25 + w - 1)]; };
    EXPECT_EQ(word(1, 4), 2);
    EXPECT_EQ(word(2, 4), 0);
    EXPECT_EQ(word(3, 4), 1);
    EXPECT_EQ(word(4, 4), 3);
    EXPECT_EQ(word(5, 4), 0);
    EXPECT_EQ(word(6, 4), 55);
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(word(r, 5), 0) << r;
        EXPECT_EQ(word(r, 9), 1) << r;
    }
    EXPECT_EQ(codes(), (std::vector<int>{129457, 129999, 129433, 129999}));
    EXPECT_TRUE(printed_contains("DTGRID CARD REQUIRES THE CONTINUATION LINE OF KEYWORD"));
    EXPECT_EQ(undefined_lines(), (Lines{"     UNDEFINED DOMAIN #     999 REFERENCED IN DTGRID #       6",
                                        "     UNDEFINED GRID #       5 REFERENCED IN DTGRID"}));
    EXPECT_EQ(itpgrd, (Ints{1, 5}));
    EXPECT_EQ(ierr, 4);
    // IDOMN back in internal order.
    EXPECT_EQ(idomn[1], 400);
    EXPECT_EQ(idomn[32], 300);
}

TEST_F(Kv12dpTest, DsplitMasterAndLinkedProperties) {
    properties({{10, 3}, {20, 2}, {30, 3}});
    variables({4});
    // DSPLIT 1: any type, master PSHELL 10, linked PBAR 20 (kinds differ).
    // DSPLIT 2: PSHELL, master 30, linked 20 (a PBAR: not of the type).
    Ints row1(20, 0), row2(20, 0);
    row1[0] = 10;
    row1[16] = 1;
    row1[17] = 1;
    row2[0] = 30;
    row2[1] = 3;
    row2[16] = 2;
    row2[17] = 1;
    idsplt = row1;
    idsplt.insert(idsplt.end(), row2.begin(), row2.end());
    iddspl = {1, 71, 2, 72};
    idsplk = {20, 20};
    idspdv = {4};
    n.ndsplt = 2;
    n.ndsplk = 2;
    n.ndspdv = 1;
    run();
    EXPECT_EQ(idsplt[0], 1);
    EXPECT_EQ(idsplt[20], 3);
    EXPECT_EQ(idsplk, (Ints{2, 0}));
    EXPECT_EQ(idspdv, (Ints{1}));
    EXPECT_EQ(codes(), (std::vector<int>{129999, 129621}));
    EXPECT_TRUE(printed_contains("MASTER PROPERTY ID :       10 PROPERTY TYPE : PSHELL"));
    EXPECT_TRUE(printed_contains("LINKED PROPERTY ID :       20 PROPERTY TYPE : PBAR"));
    EXPECT_TRUE(printed_contains("ARE SPECIFIED IN DSPLIT ID :       71. BOTH MASTER"));
    EXPECT_EQ(ierr, 2);
}

TEST_F(Kv12dpTest, DselectDirectoryAndVariables) {
    variables({2, 5});
    iddslc = {0, 9, 0, 3, 0, 9};
    idslcv = {5, 2, 8};
    n.ndslct = 3;
    n.ndslcv = 3;
    run();
    EXPECT_EQ(iddslc, (Ints{2, 3, 1, 9, 3, 9}));
    EXPECT_EQ(idslcv, (Ints{2, 1, 0}));
    EXPECT_EQ(codes(), (std::vector<int>{129999, 129999}));
    EXPECT_TRUE(printed_contains("       DSELECT NUMBER       9 IS DEFINED MORE THAN ONCE."));
    EXPECT_EQ(ierr, 2);
}

TEST_F(Kv12dpTest, EmptyModelDoesNothing) {
    run();
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(printed().empty() || printed_messages(printed()).codes.empty());
}

}  // namespace
}  // namespace kelvora
