// The shape design entries of the design-variable reader through the bulk
// reader harness: DVGRID, DVGRIDC with its edge line, and DTGRID with its
// keyword continuation lines.
#include "design/shape_variable_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design_reader_fixture.hpp"

namespace kelvora {
namespace {

class ShapeVariableReaderTest : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        shape_variable_reader.reset();
    }
    void TearDown() override {
        shape_variable_reader.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text, creates the group's arrays from the prescan's
    // counts (lists at least `min_list` long) and IOPRM from the prescan's
    // optimizer parameters, and makes group 12 read with the shape handlers.
    void prepare(std::string_view bulk, int min_list = 0) {
        load(bulk);
        ints_if("IDVGRD", 4 * kvc12d(22));
        dbls_if("RDVGRD", 4 * kvc12d(22));
        ints_if("IDVGRC", 12 * kvc12d(29));
        dbls_if("RDVGRC", 4 * kvc12d(29));
        ints_if("ITPGRP", 25 * kvc12d(38));
        dbls_if("RTPGRP", 18 * kvc12d(38));
        ints_if("ITPGRL", 8 * kvc12d(38));
        ints_if("ITPGRD", std::max(kvc12d(39), min_list));
        ints_if("ITPGRN", std::max(kvc12d(40), min_list));
        create_ints("IOPRM", 60);
        std::copy(ioprm_.begin(), ioprm_.end(), dm_ints("IOPRM").begin());
        read_with(12, "KV12RV", shape_variable_handlers());
    }

    static void set_basis(int value) { dm_ints("IOPRM")[3] = value; }

    static const ShapeVariableReaderState& st() { return shape_variable_reader; }
};

// ---- DVGRID -----------------------------------------------------------------------

TEST_F(ShapeVariableReaderTest, DvgridWithBlankFieldsStoresUnitCoefficientAndZeroVector) {
    prepare("DVGRID,1,100\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().indvgr, 1);
    EXPECT_EQ(ints("IDVGRD"), (Ids{1, 100, 0, 0}));
    EXPECT_EQ(dbls("RDVGRD"), (Vals{1.0, 0.0, 0.0, 0.0}));
}

TEST_F(ShapeVariableReaderTest, DvgridStoresItsFields) {
    prepare("DVGRID,5,101,2,0.5,1.0,0.0,-1.0,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVGRD"), (Ids{5, 101, 2, 1}));
    EXPECT_EQ(dbls("RDVGRD"), (Vals{0.5, 1.0, 0.0, -1.0}));
}

TEST_F(ShapeVariableReaderTest, DvgridBlankBasisTakesTheDoptParameter) {
    // No DOPT BASIS: 0. A DOPT BASIS of 1 reaches the blank field 9.
    prepare("DVGRID,1,100\nENDDATA\n");
    run();
    EXPECT_EQ(ints("IDVGRD")[3], 0);

    restart();
    prepare("DOPT,1\n+,BASIS,1\nDVGRID,1,100,,,1.0\nENDDATA\n");
    EXPECT_EQ(dm_ints("IOPRM")[3], 1);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVGRD"), (Ids{1, 100, 0, 1}));
}

TEST_F(ShapeVariableReaderTest, DvgridBasisFaults) {
    struct Case {
        const char* bulk;
        int dopt_basis;
        Codes codes;
        int stored;
    };
    const Case cases[] = {
        {"DVGRID,1,100,,,,,,2\nENDDATA\n", 0, {129334}, 0},   // field 9 neither 0 nor 1
        {"DVGRID,1,100\nENDDATA\n", -1, {129332}, 0},         // blank field 9, DOPT BASIS -1
        {"DVGRID,1,100\nENDDATA\n", 7, {}, 0},                // other DOPT values: unchanged
        {"DVGRID,1,100,,,,,,1\nENDDATA\n", -1, {}, 1},        // field 9 wins over DOPT
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bulk);
        restart();
        prepare(k.bulk);
        set_basis(k.dopt_basis);
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_EQ(ierr(), static_cast<int>(k.codes.size()));
        EXPECT_EQ(ints("IDVGRD")[3], k.stored);
    }
}

TEST_F(ShapeVariableReaderTest, DvgridFailingCheckAdvancesTheRowAndStoresNothing) {
    prepare("DVGRID,1,100,-3\nDVGRID,2,200\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_EQ(st().indvgr, 2);
    EXPECT_EQ(ints("IDVGRD"), (Ids{0, 0, 0, 0, 2, 200, 0, 0}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12CK"}));
}

TEST_F(ShapeVariableReaderTest, DvgridTakesNoContinuation) {
    prepare("DVGRID,1,100\n+,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129466});
    EXPECT_EQ(ierr(), 1);
}

// ---- DVGRIDC ----------------------------------------------------------------------

TEST_F(ShapeVariableReaderTest, DvgridcGridFormStoresTheTwoGrids) {
    prepare("DVGRIDC,3,100,,2.0,101,102\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().indvgc, 1);
    EXPECT_EQ(ints("IDVGRC"), (Ids{3, 100, 0, 101, 102, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(dbls("RDVGRC"), (Vals{2.0, 0.0, 0.0, 0.0}));
}

TEST_F(ShapeVariableReaderTest, DvgridcVectorFormWithBlankMiddleComponent) {
    prepare("DVGRIDC,3,100,4,,1.5,,-2.5,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVGRC"), (Ids{3, 100, 4, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(dbls("RDVGRC"), (Vals{1.0, 1.5, 0.0, -2.5}));
}

TEST_F(ShapeVariableReaderTest, DvgridcFormFaults) {
    struct Case {
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"DVGRIDC,1,100,5,,101,102\nENDDATA\n", {129185}},        // CID with grid form
        {"DVGRIDC,1,100,,,1.0,2\nENDDATA\n", {129176}},           // real then integer
        {"DVGRIDC,1,100,,,101,2.0\nENDDATA\n", {129176, 129176}},  // integer then real: both rules
        {"DVGRIDC,1,100,,,101\nENDDATA\n", {129176}},             // G2 missing
        {"DVGRIDC,1,100,,,,102\nENDDATA\n", {129176}},            // blank field 6, integer field 7
        {"DVGRIDC,1,100\nENDDATA\n", {129176}},                   // no direction at all
        {"DVGRIDC,1,100,,,,,7\nENDDATA\n", {120004}},             // only field 8, an integer
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bulk);
        restart();
        prepare(k.bulk);
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_EQ(ierr(), static_cast<int>(k.codes.size()));
        EXPECT_EQ(st().indvgc, 1);
    }
}

TEST_F(ShapeVariableReaderTest, DvgridcOnlyIntegerFieldEightStoresNoDirection) {
    prepare("DVGRIDC,1,100,,3.0,,,7\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{120004});
    EXPECT_EQ(ints("IDVGRC"), (Ids{1, 100, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(dbls("RDVGRC"), (Vals{3.0, 0.0, 0.0, 0.0}));
}

TEST_F(ShapeVariableReaderTest, DvgridcGridFormRejectsTheBasisOption) {
    prepare("DVGRIDC,1,100,,,101,102,,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129333});

    restart();
    prepare("DVGRIDC,1,100,,,101,102\nENDDATA\n");
    set_basis(1);
    run();
    EXPECT_EQ(codes(), Codes{129333});

    // A vector with the DOPT BASIS 1 is fine and takes the option.
    restart();
    prepare("DVGRIDC,1,100,,,1.0,0.0,0.0\nENDDATA\n");
    set_basis(1);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVGRC")[11], 1);
}

TEST_F(ShapeVariableReaderTest, DvgridcEdgeLineStoresAndLaterLineOverwrites) {
    prepare("DVGRIDC,1,100,,,1.0\n+,201,202\nDVGRIDC,2,110,,,1.0\n+,301,302\n+,303,304\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IDVGRC", 12, 1), (Ids{1, 100, 0, 0, 0, 201, 202, 1, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("IDVGRC", 12, 2), (Ids{2, 110, 0, 0, 0, 303, 304, 2, 0, 0, 0, 0}));
}

TEST_F(ShapeVariableReaderTest, DvgridcEdgeOfOneGridTwiceFails) {
    prepare("DVGRIDC,1,100,,,1.0\n+,201,201\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129335});
    EXPECT_TRUE(output_contains("GRID NUMBERS IN FIELDS 2 AND 3 CANNOT BE THE SAME"));
    EXPECT_EQ(int_row("IDVGRC", 12, 1)[5], 0);
}

// ---- DTGRID first line ---------------------------------------------------------------

TEST_F(ShapeVariableReaderTest, DtgridFirstLineStoresItsWordsAndInitialValues) {
    prepare("DTGRID,10,Lab1,PSHELL,7,INEDGE,,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().ntpgrp, 1);
    const Ids expect = {0, 10, 3, 7, -1, 1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ints("ITPGRP"), expect);
    // ROUND blank gives 1.0; SHAPE DIMEN1 and the BEADFR values are not set.
    EXPECT_EQ(dbls("RTPGRP"), (Vals{1.0, 0.0, 0.0, 0.0, 0.001, -1.0, 1.0, 0.0001, 0.2, 1.0, 0.0, 0.0,
                                    0.0, 0.001, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(ints("ITPGRL"), (Ids{'L', 'a', 'b', '1', ' ', ' ', ' ', ' '}));
}

TEST_F(ShapeVariableReaderTest, DtgridFirstLineWords) {
    struct Case {
        const char* bulk;
        Ids words3to7;  // PTYPE, PID, PERTM, EDGEM, SOLM
        double round;
    };
    const Case cases[] = {
        {"DTGRID,1,,,5\nENDDATA\n", {0, 5, -1, 0, 0}, 1.0},
        {"DTGRID,1,,PCOMP,5,2,BASIC,2,0.25\nENDDATA\n", {13, 5, 1, 2, 2}, 0.25},
        {"DTGRID,1,,domain,5,EDGE,0\nENDDATA\n", {-2, 5, 0, 2, 0}, 1.0},
        {"DTGRID,1,,PROPSET,5,NOEDGE,LINK,0,1.0\nENDDATA\n", {-1, 5, 0, 0, 0}, 1.0},
        {"DTGRID,1,,ESET,5,1,1\nENDDATA\n", {-3, 5, 1, 1, 0}, 1.0},
        {"DTGRID,1,,PROP,5,,,,0.0\nENDDATA\n", {0, 5, -1, 0, 0}, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bulk);
        restart();
        prepare(k.bulk);
        run();
        EXPECT_EQ(codes(), Codes{});
        const Ids row = int_row("ITPGRP", 25, 1);
        EXPECT_EQ(Ids(row.begin() + 2, row.begin() + 7), k.words3to7);
        EXPECT_EQ(dbls("RTPGRP")[0], k.round);
    }
}

TEST_F(ShapeVariableReaderTest, DtgridFirstLineFaultsStoreNothing) {
    struct Case {
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"DTGRID,12,,PBAR,5\nENDDATA\n", {129442}},
        {"DTGRID,12,,,5,3\nENDDATA\n", {129444}},
        {"DTGRID,12,,,5,SIDE\nENDDATA\n", {129444}},
        {"DTGRID,12,,,5,,2\nENDDATA\n", {129443}},
        {"DTGRID,12,,,5,,LOOSE\nENDDATA\n", {129443}},
        {"DTGRID,12,,,5,,,3\nENDDATA\n", {129445}},
        {"DTGRID,12,,,5,,,,1.5\nENDDATA\n", {129446}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bulk);
        restart();
        prepare(k.bulk);
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_EQ(ierr(), 1);
        EXPECT_EQ(st().ntpgrp, 1);
        EXPECT_EQ(ints("ITPGRP"), Ids(25, 0));
        // The identification number is the message's argument.
        EXPECT_TRUE(output_contains("DATA STATEMENT : DTGRID  ID :       12"));
    }
}

TEST_F(ShapeVariableReaderTest, DtgridSecondEntryWithTheSameIdFails) {
    prepare("DTGRID,10,,,5\nDTGRID,10,,,6,,,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129458});
    EXPECT_EQ(st().ntpgrp, 2);
    EXPECT_EQ(int_row("ITPGRP", 25, 2), Ids(25, 0));
    EXPECT_EQ(dbl_row("RTPGRP", 18, 2), Vals(18, 0.0));
}

// ---- DTGRID sections --------------------------------------------------------------------

TEST_F(ShapeVariableReaderTest, ShapeWithFlatDimensionsMakesBlankPertmBasic) {
    prepare("DTGRID,1,,,5\n+,SHAPE,,2.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    const Ids row = int_row("ITPGRP", 25, 1);
    EXPECT_EQ(row[4], 1);  // PERTM
    EXPECT_EQ(row[7], 1);  // STYPE: blank is CONE
    EXPECT_EQ(dbl_row("RTPGRP", 18, 1)[1], 2.5);
}

TEST_F(ShapeVariableReaderTest, ShapeKeepsPertmWhenGivenOrWhenDimensionsAreNotFlat) {
    prepare("DTGRID,1,,,5,,0\n+,SHAPE,DIE,2.5\nDTGRID,2,,,5\n+,SHAPE,line,-1.0,0.5,0.25\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("ITPGRP", 25, 1)[4], 0);
    EXPECT_EQ(int_row("ITPGRP", 25, 1)[7], 2);
    EXPECT_EQ(int_row("ITPGRP", 25, 2)[4], -1);
    EXPECT_EQ(int_row("ITPGRP", 25, 2)[7], 0);
    const Vals r = dbl_row("RTPGRP", 18, 2);
    EXPECT_EQ((Vals{r[1], r[2], r[3]}), (Vals{-1.0, 0.5, 0.25}));
}

TEST_F(ShapeVariableReaderTest, ShapeWithUnknownTypeFails) {
    prepare("DTGRID,1,,,5\n+,SHAPE,BOX,2.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129449});
    EXPECT_EQ(int_row("ITPGRP", 25, 1)[7], -1);
}

TEST_F(ShapeVariableReaderTest, DvarBlankInitMovesIntoTheBounds) {
    struct Case {
        const char* line;
        Vals init_lb_ub;
    };
    const Case cases[] = {
        {"+,DVAR,,0.5", {0.75, 0.5, 1.0}},              // midpoint of [0.5, 1.0]
        {"+,DVAR,,0.0,0.0005", {0.00025, 0.0, 0.0005}},  // midpoint
        {"+,DVAR,,-0.01,0.0005", {-0.001, -0.01, 0.0005}},  // the mirror lies inside
        {"+,DVAR,,-2.0,2.0", {0.001, -2.0, 2.0}},       // already inside
        {"+,DVAR,0.3,0.0,0.5,0.01,0.1", {0.3, 0.0, 0.5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DTGRID,1,,,5\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), Codes{});
        const Vals r = dbl_row("RTPGRP", 18, 1);
        EXPECT_DOUBLE_EQ(r[4], k.init_lb_ub[0]);
        EXPECT_EQ(r[5], k.init_lb_ub[1]);
        EXPECT_EQ(r[6], k.init_lb_ub[2]);
    }
}

TEST_F(ShapeVariableReaderTest, DvarStoresMoveLimits) {
    prepare("DTGRID,1,,,5\n+,DVAR,0.3,0.0,0.5,0.01,0.1\nENDDATA\n");
    run();
    const Vals r = dbl_row("RTPGRP", 18, 1);
    EXPECT_EQ((Vals{r[7], r[8]}), (Vals{0.01, 0.1}));
}

TEST_F(ShapeVariableReaderTest, DvarBoundFaults) {
    struct Case {
        const char* line;
        Codes codes;
        const char* shown;
    };
    const Case cases[] = {
        {"+,DVAR,,2.0", {129544}, "LOWER BOUND VALUE SPECIFIED :"},
        {"+,DVAR,,,-2.0", {129545}, "UPPER BOUND VALUE SPECIFIED :"},
        {"+,DVAR,5.0,0.0,1.0", {129451}, "UPPER BOUND             (UB)   :"},
        {"+,DVAR,-5.0,0.0,1.0", {129450}, "LOWER BOUND             (LB)   :"},
        {"+,DVAR,,1.0,0.5", {129450, 129461}, "CANNOT BE LESS THAN LOWER BOUND"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DTGRID,1,,,5\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_TRUE(output_contains(k.shown));
    }
}

TEST_F(ShapeVariableReaderTest, PertVectorAndGridForms) {
    prepare("DTGRID,1,,,5\n+,PERT,55,3,2.0,1.0,,0.5\nDTGRID,2,,,5\n+,PERT,56,,,101,102,103\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    const Ids a = int_row("ITPGRP", 25, 1);
    EXPECT_EQ((Ids{a[8], a[9], a[10], a[11], a[12]}), (Ids{55, 3, 0, 0, 0}));
    const Vals ra = dbl_row("RTPGRP", 18, 1);
    EXPECT_EQ((Vals{ra[9], ra[10], ra[11], ra[12]}), (Vals{2.0, 1.0, 0.0, 0.5}));
    const Ids b = int_row("ITPGRP", 25, 2);
    EXPECT_EQ((Ids{b[8], b[9], b[10], b[11], b[12]}), (Ids{56, 0, 101, 102, 103}));
    const Vals rb = dbl_row("RTPGRP", 18, 2);
    EXPECT_EQ((Vals{rb[9], rb[10], rb[11], rb[12]}), (Vals{1.0, 0.0, 0.0, 0.0}));
}

TEST_F(ShapeVariableReaderTest, PertFaults) {
    struct Case {
        const char* line;
        Codes codes;
    };
    const Case cases[] = {
        {"+,PERT,55,,,1.0,102", {129452}},      // mixture
        {"+,PERT,55,,,0.0,0.0,0.0", {129464}},  // zero vector
        {"+,PERT,55,2,,101,102", {129454}},     // CID with grids
        {"+,PERT,55,2", {129454}},              // CID without a direction
        {"+,PERT,55,,,101", {129456}},          // G2 missing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DTGRID,1,,,5\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_EQ(int_row("ITPGRP", 25, 1)[8], 0);
    }
}

TEST_F(ShapeVariableReaderTest, GridListsRunOverContinuationLines) {
    // Field 10 holds the eighth grid of a full line.
    prepare("DTGRID,1,,,5\n+,DGRID,1,2,3,4,5,6,7,8\n+,,9,10\n+,NDGRID,20,21\n"
            "DTGRID,2,,,5\n+,DGRID,31\n+,NDGRID,40,41,42\nENDDATA\n", 11);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(head("ITPGRD", 11), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31}));
    EXPECT_EQ(head("ITPGRN", 5), (Ids{20, 21, 40, 41, 42}));
    EXPECT_EQ(st().ntpgrd, 11);
    EXPECT_EQ(st().ntpgrn, 5);
    const Ids a = int_row("ITPGRP", 25, 1);
    EXPECT_EQ((Ids{a[13], a[14], a[15], a[16]}), (Ids{1, 10, 1, 2}));
    const Ids b = int_row("ITPGRP", 25, 2);
    EXPECT_EQ((Ids{b[13], b[14], b[15], b[16]}), (Ids{11, 11, 3, 5}));
}

TEST_F(ShapeVariableReaderTest, GridListDataAfterABlankFails) {
    prepare("DTGRID,1,,,5\n+,DGRID,1,2\n+,,3\nENDDATA\n", 3);
    run();
    EXPECT_EQ(codes(), Codes{129019});
    EXPECT_EQ(ints("ITPGRD"), (Ids{1, 2, 0}));
}

TEST_F(ShapeVariableReaderTest, BlankKeywordAfterAnotherSectionFails) {
    prepare("DTGRID,1,,,5\n+,PERT,55,,,1.0\n+,,3\n+,FOO,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129448, 129448}));
    EXPECT_TRUE(output_contains("UNIDENTIFIED KEY WORD IN THE DTGRID CONTINUATION CARD"));
}

TEST_F(ShapeVariableReaderTest, RepeatedKeywordIsReportedAndStillHandled) {
    prepare("DTGRID,1,,,5\n+,SHAPE,,2.5\n+,SHAPE,DIE,3.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129447});
    EXPECT_TRUE(output_contains("CONTINUATION KEY WORD FOR DTGRID , \"SHAPE\""));
    EXPECT_EQ(int_row("ITPGRP", 25, 1)[7], 2);
    EXPECT_EQ(dbl_row("RTPGRP", 18, 1)[1], 3.5);
}

TEST_F(ShapeVariableReaderTest, KeywordUsesStartAgainWithEachDtgrid) {
    prepare("DTGRID,1,,,5\n+,SHAPE,,2.5\nDTGRID,2,,,5\n+,SHAPE,,2.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
}

TEST_F(ShapeVariableReaderTest, SetListsTakeTheFirstSetWithMembers) {
    prepare("DTGRID,1,,,5\n+,DGSET,7\n+,NDGSET,8\nENDDATA\n", 5);
    solution_sets({{7, {}}, {7, {11, 12, 13}}, {8, {21, 22}}, {7, {99}}});
    run();
    // The set given as ALL is reported; the next set 7 gives the members.
    EXPECT_EQ(codes(), Codes{129646});
    EXPECT_TRUE(output_contains("ABOVE SET ID WAS SPECIFIED AS \"ALL\" IN THE SOLUTION"));
    EXPECT_EQ(head("ITPGRD", 3), (Ids{11, 12, 13}));
    EXPECT_EQ(head("ITPGRN", 2), (Ids{21, 22}));
    const Ids a = int_row("ITPGRP", 25, 1);
    EXPECT_EQ((Ids{a[13], a[14], a[15], a[16]}), (Ids{1, 3, 1, 2}));
}

TEST_F(ShapeVariableReaderTest, SetListsWithoutTheSet) {
    prepare("DTGRID,1,,,5\n+,DGSET,9\n+,NDGSET,7\nENDDATA\n", 5);
    solution_sets({{7, {}}});
    run();
    EXPECT_EQ(codes(), (Codes{129459, 129646, 129460}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DTGRID   DGRID SET ID :        9"));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DTGRID   NDGSET ID :        7"));

    // A deck without solution-control sets.
    restart();
    prepare("DTGRID,1,,,5\n+,DGSET,9\nENDDATA\n", 5);
    run();
    EXPECT_EQ(codes(), Codes{129459});
}

TEST_F(ShapeVariableReaderTest, SetListLongerThanItsArrayIsReported) {
    prepare("DTGRID,1,,,5\n+,DGSET,7\nENDDATA\n", 2);
    solution_sets({{7, {11, 12, 13}}});
    run();
    EXPECT_EQ(codes(), Codes{129016});
    EXPECT_EQ(ints("ITPGRD"), (Ids{11, 12}));
}

TEST_F(ShapeVariableReaderTest, SymStoresTypesAndIsKeptDespiteFieldFaults) {
    prepare("DTGRID,1,,,5\n+,SYM,,myz,CX,,4,0.5\nDTGRID,2,,,5\n+,SYM,3,EZ,xxx,MXY,-1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129002});
    const Ids a = int_row("ITPGRP", 25, 1);
    EXPECT_EQ((Ids{a[17], a[18], a[19], a[20], a[21]}), (Ids{0, 11, 21, 0, 4}));
    EXPECT_EQ(dbl_row("RTPGRP", 18, 1)[13], 0.5);
    // The second line fails its check on field 7, but its types are stored;
    // an unknown word stores 0 and the integer of field 7 is kept.
    const Ids b = int_row("ITPGRP", 25, 2);
    EXPECT_EQ((Ids{b[17], b[18], b[19], b[20], b[21]}), (Ids{3, 33, 0, 13, -1}));
}

TEST_F(ShapeVariableReaderTest, BeadfrStoresFractionTypeAndOptions) {
    prepare("DTGRID,1,,,5\n+,BEADFR,0.3,BOTH,0.01,2,3\nDTGRID,2,,,5\n+,BEADFR,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    const Ids a = int_row("ITPGRP", 25, 1);
    EXPECT_EQ((Ids{a[22], a[23], a[24]}), (Ids{3, 2, 3}));
    const Vals ra = dbl_row("RTPGRP", 18, 1);
    EXPECT_EQ((Vals{ra[14], ra[15]}), (Vals{0.3, 0.01}));
    const Ids b = int_row("ITPGRP", 25, 2);
    EXPECT_EQ((Ids{b[22], b[23], b[24]}), (Ids{2, 0, 0}));
    const Vals rb = dbl_row("RTPGRP", 18, 2);
    EXPECT_EQ((Vals{rb[14], rb[15]}), (Vals{1.0, 0.005}));
}

TEST_F(ShapeVariableReaderTest, BeadfrFaults) {
    prepare("DTGRID,1,,,5\n+,BEADFR,1.5\nDTGRID,2,,,5\n+,BEADFR,0.5,MIDDLE\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129649, 129650}));
    EXPECT_TRUE(output_contains("FIELD NUMBER   :        3"));
    EXPECT_TRUE(output_contains("FIELD NUMBER   :        4"));
    EXPECT_EQ(dbl_row("RTPGRP", 18, 1)[14], 0.0);
    EXPECT_EQ(dbl_row("RTPGRP", 18, 2)[14], 0.0);
}

TEST_F(ShapeVariableReaderTest, ContinuationsAfterAFailedFirstLineUseItsRow) {
    // The row counter advanced on the failed line, so the next entry keeps
    // its own row.
    prepare("DTGRID,1,,BAD,5\n+,SHAPE,,2.0\nDTGRID,2,,,5\n+,SHAPE,,3.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129442});
    EXPECT_EQ(st().ntpgrp, 2);
    EXPECT_EQ(dbl_row("RTPGRP", 18, 2)[1], 3.0);
    EXPECT_EQ(int_row("ITPGRP", 25, 2)[1], 2);
}

}  // namespace
}  // namespace kelvora
