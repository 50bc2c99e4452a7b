// Blank components of (point, component) pairs and the spring element ends.
#include "input/component_checks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

// Three grids (internal 1..3, ids 101, 102, 103) and scalar points 4 and 5.
constexpr int kGrids = 3;

class ComponentChecks : public ScratchRunTest {
protected:
    // ID3GRD as the grid step leaves it: ascending on the id, column 1 the
    // internal index (here not equal to the row).
    Table id3grd = {3, 101, 1, 102, 2, 103};

    std::vector<int> codes() const { return printed_messages(printed()).codes; }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }

    // The text lines of the messages, without headers and empty lines.
    Lines body() const { return message_body(printed()); }

    // The four lines of message 129097 for an entry (ten-character name) and
    // a grid id.
    static Lines blank_grid(const std::string& entry10, const std::string& id8) {
        return {"     FORMAT ERROR WAS DETECTED.", "     DATA STATEMENT : " + entry10 + ".",
                "     GRID " + id8 + " DOES NOT CORRESPONDS TO A SCALAR POINT,",
                "     COMPONENT NUMBER SHOULD NOT BE ZERO OR BLANK."};
    }

    static std::string fatal_text(const std::function<void()>& f) {
        try {
            f();
        } catch (const FatalStop& e) {
            return e.what();
        }
        return "(no fatal stop)";
    }
};

TEST_F(ComponentChecks, BlankComponentOnScalarPointBecomesOne) {
    // Rows (set, point, component): scalar point blank, scalar point with a
    // component, no point, grid with a component.
    Table t = {7, 4, 0, 7, 5, 3, 7, 0, 0, 7, 2, 6};
    int ierr = 0;
    kv12c2("DAREA", t, 3, 4, 2, 3, kGrids, id3grd, ierr);
    EXPECT_EQ(t, (Table{7, 4, 1, 7, 5, 3, 7, 0, 0, 7, 2, 6}));
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(printed().empty());
}

TEST_F(ComponentChecks, BlankComponentOnGridIsACountedInputError) {
    // Grid 2 (id 103) and grid 3 (id 101) blank, scalar point 5 blank.
    Table t = {2, 0, 5, 0, 3, 0};
    int ierr = 4;  // the phase total is raised, not replaced
    EXPECT_NO_THROW(kv12c2("MPC", t, 2, 3, 1, 2, kGrids, id3grd, ierr));
    EXPECT_EQ(ierr, 6);
    EXPECT_EQ(t, (Table{2, 0, 5, 1, 3, 0}));  // grids stay blank
    EXPECT_EQ(codes(), (std::vector<int>{129097, 129097}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12C2", "KV12C2"}));
    Lines want = blank_grid("MPC       ", "     103");
    for (const std::string& l : blank_grid("MPC       ", "     101")) want.push_back(l);
    EXPECT_EQ(body(), want);
}

TEST_F(ComponentChecks, GridWithoutIdTableIsNamedByItsNumber) {
    Table t = {0, 2, 0};
    int ierr = 0;
    kv12c2("DELAY", t, 3, 1, 2, 3, kGrids, {}, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(body(), blank_grid("DELAY     ", "       2"));
}

// Every table of pairs that kv12pc checks: a scalar point with a blank
// component becomes component 1, a grid with a blank component is message
// 129097 naming the entry, and the step goes on to the next table.
TEST_F(ComponentChecks, EveryPairTableOfTheStep) {
    struct Case {
        std::string entry10;
        std::function<void(ComponentTables&, Table&)> bind;
        int nw, pcol, ccol;
    };
    const std::vector<Case> cases = {
        {"CDAMP1    ", [](ComponentTables& c, Table& t) { c.idamp1 = t; c.ndamp = 1; }, 5, 2, 3},
        {"CMASS1    ", [](ComponentTables& c, Table& t) { c.imass1 = t; c.nmass = 1; }, 5, 4, 5},
        {"GENEL     ", [](ComponentTables& c, Table& t) { c.igenli = t; c.ngenli = 1; }, 2, 1, 2},
        {"GENEL     ", [](ComponentTables& c, Table& t) { c.igenld = t; c.ngenld = 1; }, 2, 1, 2},
        {"RLOAD3    ", [](ComponentTables& c, Table& t) { c.irlod3 = t; c.nrlod3 = 1; }, 3, 2, 3},
        {"DAREA     ", [](ComponentTables& c, Table& t) { c.iarea = t; c.narea = 1; }, 3, 2, 3},
        {"DELAY     ", [](ComponentTables& c, Table& t) { c.idelay = t; c.ndelay = 1; }, 3, 2, 3},
        {"DPHASE    ", [](ComponentTables& c, Table& t) { c.iphase = t; c.nphase = 1; }, 3, 2, 3},
        {"MPC       ", [](ComponentTables& c, Table& t) { c.jmpc = t; c.nmpcg = 1; }, 2, 1, 2},
        {"SPCD      ", [](ComponentTables& c, Table& t) { c.jspcd = t; c.njspcd = 1; }, 2, 1, 2},
        {"SPC       ", [](ComponentTables& c, Table& t) { c.ispc2 = t; c.nspc2 = 1; }, 3, 2, 3},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imigk = t; c.nmigk = 1; }, 5, 3, 4},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imige = t; c.nmige = 1; }, 5, 3, 4},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imigm = t; c.nmigm = 1; }, 5, 3, 4},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imigkl = t; c.nmigkl = 1; }, 2, 1, 2},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imigel = t; c.nmigel = 1; }, 2, 1, 2},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imigml = t; c.nmigml = 1; }, 2, 1, 2},
        {"DMIG      ", [](ComponentTables& c, Table& t) { c.imigpl = t; c.nmigpl = 1; }, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry10);
        for (const bool grid : {false, true}) {
            reset_tally();
            const std::size_t before = printed().size();
            Table t(static_cast<std::size_t>(c.nw), 9);  // other words must stay
            t[c.pcol - 1] = grid ? 1 : 5;
            t[c.ccol - 1] = 0;
            ComponentTables ct;
            ct.ngrid = kGrids;
            ct.id3grd = id3grd;
            c.bind(ct, t);
            int ierr = 0;
            kv12pc(ct, ierr);
            Table want(static_cast<std::size_t>(c.nw), 9);
            want[c.pcol - 1] = grid ? 1 : 5;
            want[c.ccol - 1] = grid ? 0 : 1;
            EXPECT_EQ(t, want);
            EXPECT_EQ(ierr, grid ? 1 : 0);
            const Lines all = printed();
            const Lines added(all.begin() + static_cast<long>(before), all.end());
            if (grid) {
                const PrintedMessages m = printed_messages(added);
                EXPECT_EQ(m.codes, (std::vector<int>{129097}));
                EXPECT_EQ(m.routines, (std::vector<std::string>{"KV12C2"}));
                const Lines text = blank_grid(c.entry10, "     102");
                ASSERT_GE(added.size(), 7u);
                EXPECT_EQ(Lines(added.begin() + 3, added.begin() + 7), text);
            } else {
                EXPECT_TRUE(added.empty());
            }
        }
    }
}

TEST_F(ComponentChecks, BothEndsOfDampersAndMassesAreChecked) {
    // Two CDAMP1 rows: (prop, P1, C1, P2, C2).
    Table damp = {1, 4, 0, 5, 0, 1, 0, 0, 3, 2};
    Table mass = {1, 2, 1, 5, 0};
    ComponentTables ct;
    ct.ngrid = kGrids;
    ct.idamp1 = damp;
    ct.ndamp = 2;
    ct.imass1 = mass;
    ct.nmass = 1;
    int ierr = 0;
    kv12pc(ct, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(damp, (Table{1, 4, 1, 5, 1, 1, 0, 0, 3, 2}));
    EXPECT_EQ(mass, (Table{1, 2, 1, 5, 1}));
}

TEST_F(ComponentChecks, Spc1RowOfScalarPointsGetsComponentOne) {
    // Rows (set, component, last position): row 1 points 4, 5; row 2 point
    // 5 with component 3; row 3 point 4.
    Table ispc1 = {1, 0, 2, 1, 3, 3, 2, 0, 4};
    const Table ispcgd = {4, 5, 5, 4};
    ComponentTables ct;
    ct.ngrid = kGrids;
    ct.ispc1 = ispc1;
    ct.nspc1 = 3;
    ct.ispcgd = ispcgd;
    int ierr = 0;
    kv12pc(ct, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ispc1, (Table{1, 1, 2, 1, 3, 3, 2, 1, 4}));
    EXPECT_TRUE(printed().empty());
}

TEST_F(ComponentChecks, Spc1RowWithGridsReportsEachGridAndKeepsBlank) {
    // Row 1: points 4 (scalar), 3 and 2 (grids, ids 101 and 103), blank
    // component. Row 2: grid 1 with component 123 (untouched). Row 3: point
    // 5, blank.
    Table ispc1 = {1, 0, 3, 2, 123, 4, 1, 0, 5};
    const Table ispcgd = {4, 3, 2, 1, 5};
    ComponentTables ct;
    ct.ngrid = kGrids;
    ct.id3grd = id3grd;
    ct.ispc1 = ispc1;
    ct.nspc1 = 3;
    ct.ispcgd = ispcgd;
    int ierr = 1;
    EXPECT_NO_THROW(kv12pc(ct, ierr));
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(ispc1, (Table{1, 0, 3, 2, 123, 4, 1, 1, 5}));
    EXPECT_EQ(codes(), (std::vector<int>{129097, 129097}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12PC", "KV12PC"}));
    Lines want = blank_grid("SPC1      ", "     101");
    for (const std::string& l : blank_grid("SPC1      ", "     103")) want.push_back(l);
    EXPECT_EQ(body(), want);
}

// The spring table: each case is one CELAS1 end (point, component) with the
// property type of the element; the outcome is the new component, the
// message code (0 none) or a fatal stop text.
TEST_F(ComponentChecks, SpringEndAgainstPropertyType) {
    struct Case {
        int point, comp, type;
        int want_comp;
        int code;
        std::string fatal;
    };
    const std::vector<Case> cases = {
        // no point: nothing, whatever the type
        {0, 0, 5, 0, 0, ""},
        {0, 0, 12, 0, 0, ""},
        {0, 2, 3, 2, 0, ""},
        // scalar point, blank
        {4, 0, 5, 1, 0, ""},
        {4, 0, 12, 0, 0, ""},
        {4, 0, 3, 0, 0, "PROGRAM ERROR DETECTED IN KV12C1"},
        // scalar point, component given
        {5, 2, 5, 2, 129102, ""},
        {5, 2, 12, 2, 129102, ""},
        {5, 2, 3, 2, 129102, ""},
        // grid, blank
        {1, 0, 5, 0, 129103, ""},
        {1, 0, 12, 0, 0, ""},
        {1, 0, 3, 0, 0, "PROGRAM ERROR: WRONG PROP TYPE FOR CELAS: KV12C1"},
        // grid, component given
        {2, 3, 5, 3, 0, ""},
        {2, 3, 12, 3, 129104, ""},
        {2, 3, 3, 3, 0, "PROGRAM ERROR WRONG PROP. TYPE FOR CELAS: KV12C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << "/" << c.comp << "/" << c.type);
        reset_tally();
        const std::size_t before = printed().size();
        // Element 31 on property row 2 (property id 8); the other end grounded.
        Table ielas1 = {2, c.point, c.comp, 0, 0};
        const Table idelas = {1, 1, 31};
        const Table idprop = {1, 7, 5, 1, 2, 8, c.type, 1};
        int ierr = 0;
        const std::string text = fatal_text([&] {
            kv12c1(ielas1, 1, 2, 3, kGrids, idprop, idelas, ierr);
        });
        if (!c.fatal.empty()) {
            EXPECT_EQ(text, c.fatal);
            continue;
        }
        EXPECT_EQ(text, "(no fatal stop)");
        EXPECT_EQ(ielas1[2], c.want_comp);
        EXPECT_EQ(ierr, c.code != 0 ? 1 : 0);
        const Lines all = printed();
        const PrintedMessages m =
            printed_messages(Lines(all.begin() + static_cast<long>(before), all.end()));
        EXPECT_EQ(m.codes, c.code != 0 ? std::vector<int>{c.code} : std::vector<int>{});
        if (c.code != 0) {
            EXPECT_EQ(m.routines, (std::vector<std::string>{"KV12C1"}));
        }
    }
}

TEST_F(ComponentChecks, SpringMessagesNameElementAndProperty) {
    // Element 31: grid with blank component on PELAS 8 (129103); element
    // 32: grid 2 with component 1 on PELASH 9 (129104); element 33: scalar
    // point with component 4 (129102).
    Table ielas1 = {1, 1, 0, 0, 0, 2, 2, 1, 0, 0, 1, 0, 0, 5, 4};
    const Table idelas = {1, 1, 31, 2, 2, 32, 3, 3, 33};
    const Table idprop = {1, 8, 5, 1, 2, 9, 12, 1};
    ComponentTables ct;
    ct.ngrid = kGrids;
    ct.ielas1 = ielas1;
    ct.nelas = 3;
    ct.idelas = idelas;
    ct.idprop = idprop;
    int ierr = 0;
    kv12pc(ct, ierr);
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(codes(), (std::vector<int>{129103, 129104, 129102}));
    const Lines want = {
        "     POINT REFERENCED BY CELAS1       31 IS A GRID POINT.",
        "     CELAS1 IS ALSO REFERENCING PELAS       8 WHICH INDICATES",
        "     THAT THIS IS AN STRUCTURAL ELEMENT. BUT, THE GRID ",
        "     COMPONENT IS BLANK. EITHER THE CELAS1 SHOULD POINT TO",
        "     A PELASH PROPERTY ENTRY, THE THE GRID'S COMPONENT",
        "     NUMBER IS MISSING OR CELAS1 SHOULD BE POINTING ",
        "     AN SPOINT RATHER THAN A GRID.",
        "     COMPONENT OF GRID POINT REFERENCED BY CELAS1       32",
        "     IS NON ZERO. THIS IS NOT ALLOWED FOR A THERMAL CELAS1,",
        "     NOTE THAT THE CELAS1 IS REFERENCING PELASH       9.",
        "     LEAVE BLANK FIELDS 5 AND 7 OF CELAS1.",
        "     POINT REFERENCED BY CELAS1       33 IS A SCALAR POINT.",
        "     BUT, IT'S COMPONENT IS NONZERO.",
    };
    EXPECT_EQ(body(), want);
}

TEST_F(ComponentChecks, NothingToCheckChangesNothing) {
    ComponentTables ct;
    ct.ngrid = kGrids;
    int ierr = 2;
    kv12pc(ct, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_TRUE(printed().empty());
}

TEST_F(ComponentChecks, ShortTableIsAWrongCall) {
    Table t = {4, 0};
    int ierr = 0;
    EXPECT_THROW(kv12c2("DAREA", t, 3, 1, 2, 3, kGrids, id3grd, ierr), FatalStop);
}

}  // namespace
}  // namespace kelvora
