// The design-variable reader kv12rv through the bulk reader harness:
// DESVAR, DLINK, DVSET, DVSET1 and the reader frame.
#include "design/design_variable_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "design/equation_table_reader.hpp"

namespace kelvora {

class DesignVariableReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        design_variable_reader.reset();
        equation_table_reader.reset();
    }
    void TearDown() override {
        design_variable_reader.reset();
        equation_table_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text and creates the arrays of the group from the
    // prescan's counts; ROPRM gets the prescan's optimizer parameters.
    void prepare(std::string_view bulk) {
        load(bulk);
        const int ndv = kvc12d(1);
        const int nlink = kvc12d(3);
        create_ints("IDDV", 2 * ndv);
        create_dbls("RDV", 5 * ndv);
        create_ints("ICDV", 8 * ndv);
        create_ints("IDV", ndv);
        create_ints("ILINK", 3 * nlink);
        create_dbls("C0", nlink);
        create_ints("IDCI", kvc12d(4));
        create_dbls("RCI", kvc12d(4));
        create_ints("IDDVST", 2 * kvc12a(227));
        create_ints("IDVST", 3 * kvc12a(228));
        create_dbls("DVSET", kvc12a(229));
        create_ints("IDVST1", 2 * kvc12a(230));
        create_dbls("DVSET1", 3 * kvc12a(230));
        create_dbls("ROPRM", 60);
        std::copy(roprm_.begin(), roprm_.end(), dm_doubles("ROPRM").begin());
        reader(12) = [](BulkReadContext& c) { kv12rv(c); };
    }
    static void set_roprm(int word, double value) { dm_doubles("ROPRM")[static_cast<std::size_t>(word - 1)] = value; }

    static const DesignVariableReaderState& st() { return design_variable_reader; }
};

// ---- DESVAR ---------------------------------------------------------------------

TEST_F(DesignVariableReaderTest, DesvarStoresItsRowsWithDoptDefaults) {
    prepare("DESVAR,11,thick,1.0,0.1,10.0\nDVAR,12,WIDTHLONGER,2.0,1.0,3.0,0.2,0.05\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(st().indvar, 2);
    EXPECT_EQ(ints("IDDV"), (Ids{1, 11, 2, 12}));
    // Blank DELX and DXMIN take the DOPT defaults 0.5 and 0.1.
    EXPECT_EQ(dbls("RDV"), (Vals{1.0, 0.1, 10.0, 0.5, 0.1, 2.0, 1.0, 3.0, 0.2, 0.05}));
    // The label keeps its case and only its first 8 characters.
    EXPECT_EQ(int_row("ICDV", 8, 1), (Ids{'t', 'h', 'i', 'c', 'k', ' ', ' ', ' '}));
    EXPECT_EQ(int_row("ICDV", 8, 2), (Ids{'W', 'I', 'D', 'T', 'H', 'L', 'O', 'N'}));
    EXPECT_EQ(ints("IDV"), (Ids{0, 0}));
}

TEST_F(DesignVariableReaderTest, DesvarDefaultsFollowTheDoptEntry) {
    // DELX and DXMIN given on the DOPT entry reach the design variables
    // through ROPRM.
    prepare("DOPT,1\n+,DELX,0.3,DXMIN,0.02\nDESVAR,1,A,1.0,0.0,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(dbl_row("RDV", 5, 1), (Vals{1.0, 0.0, 2.0, 0.3, 0.02}));
}

TEST_F(DesignVariableReaderTest, InitialValueOnTheBoundsIsAccepted) {
    prepare("DESVAR,1,A,0.5,0.5,2.0\nDESVAR,2,B,2.0,0.5,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDDV"), (Ids{1, 1, 2, 2}));
}

TEST_F(DesignVariableReaderTest, InitialValueOutsideTheBoundsIsAnErrorAndTheCounterAdvances) {
    prepare("DESVAR,1,A,0.1,0.5,2.0\nDESVAR,2,B,3.0,0.5,2.0\nDESVAR,3,C,1.0,0.5,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129051, 129051}));
    EXPECT_EQ(ierr(), 2);
    EXPECT_TRUE(output_contains("DATA STATEMENT : DVAR       , FIELDS 4,5 & 6."));
    EXPECT_TRUE(output_contains("INITIAL VALUE IS NOT BETWEEN UPPER AND LOWER BOUNDS."));
    // Rows 1 and 2 stay empty; the third entry takes row 3.
    EXPECT_EQ(st().indvar, 3);
    EXPECT_EQ(ints("IDDV"), (Ids{0, 0, 0, 0, 3, 3}));
    EXPECT_EQ(dbl_row("RDV", 5, 1), (Vals{0, 0, 0, 0, 0}));
}

struct DvinitCase {
    const char* name;
    double dvinit;
    const char* bounds;  // fields 5 and 6
    double expected;
};

TEST_F(DesignVariableReaderTest, StoredInitialValueFollowsDvinit) {
    const DvinitCase cases[] = {
        {"0 keeps INIT", 0.0, "0.5,10.0", 2.0},
        {"-1 takes LB", -1.0, "0.5,10.0", 0.5},
        {"-1 with an open LB keeps INIT", -1.0, "-1.0E30,10.0", 2.0},
        {"1 takes UB", 1.0, "0.5,10.0", 10.0},
        {"1 with UB 1.0E30 keeps INIT", 1.0, "0.5,1.0E30", 2.0},
        {"2 takes the middle", 2.0, "0.5,10.0", 5.25},
        {"2 with an open UB keeps INIT", 2.0, "0.5,1.0E30", 2.0},
        {"2 with an open LB keeps INIT", 2.0, "-1.0E30,10.0", 2.0},
        {"another value keeps INIT", 3.0, "0.5,10.0", 2.0},
    };
    for (const DvinitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(std::string("DESVAR,1,A,2.0,") + c.bounds + "\nENDDATA\n");
        set_roprm(17, c.dvinit);
        run();
        EXPECT_EQ(codes(), Codes{});
        EXPECT_DOUBLE_EQ(dbls("RDV")[0], c.expected);
        EXPECT_EQ(dbls("RDV")[1], c.bounds[0] == '-' ? -1.0e30 : 0.5);
    }
}

TEST_F(DesignVariableReaderTest, DvinitFromTheDoptEntry) {
    prepare("DOPT\n+,DVINIT,1\nDESVAR,1,A,2.0,0.5,10.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_DOUBLE_EQ(dbls("RDV")[0], 10.0);
}

TEST_F(DesignVariableReaderTest, DesvarFieldTypes) {
    // ID 0, a text INIT, DELX 0.0 and data in field 9 each fail their
    // type code; nothing is stored.
    prepare("DESVAR,0,A,1.0,0.5,2.0\nDESVAR,2,B,Q,0.5,2.0\nDESVAR,3,C,1.0,0.5,2.0,0.0\n"
            "DESVAR,4,D,1.0,0.5,2.0,,,X\nENDDATA\n");
    run();
    // The text INIT reads as 0.0, below LB: 129051 as well.
    EXPECT_EQ(codes(), (Codes{129002, 129002, 129051, 129002, 129002}));
    EXPECT_EQ(st().indvar, 4);
    EXPECT_EQ(ints("IDDV"), (Ids{0, 0, 0, 0, 0, 0, 0, 0}));
}

struct DesvarContinuationCase {
    const char* name;
    const char* field2;
    Codes codes;
    int idv;
    Ids iddvst;
};

TEST_F(DesignVariableReaderTest, DesvarContinuationGivesTheDiscreteType) {
    const DesvarContinuationCase cases[] = {
        {"set id", "7", {}, 7, {1, 7}},
        {"int in lower case", "int", {}, -1, {0, 0}},
        {"INTEGER", "INTEGER", {}, -1, {0, 0}},
        {"REAL", "REAL", {129346}, 0, {0, 0}},
        {"zero", "0", {129346}, 0, {0, 0}},
        {"negative", "-3", {129346}, 0, {0, 0}},
        {"a real", "2.5", {129346}, 0, {0, 0}},
        {"blank", "", {}, 0, {0, 0}},
    };
    for (const DesvarContinuationCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(std::string("DESVAR,1,A,1.0,0.5,2.0\n+,") + c.field2 + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ints("IDV"), Ids{c.idv});
        EXPECT_EQ(head("IDDVST", 2), c.iddvst);
        EXPECT_EQ(st().iddvst_rows, c.iddvst[0]);
    }
}

TEST_F(DesignVariableReaderTest, DesvarContinuationTexts) {
    prepare("DESVAR,1,A,1.0,0.5,2.0\n+,REAL\nENDDATA\n");
    run();
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RV"}));
    EXPECT_TRUE(output_contains("THE SECOND FIELD IN THE FIRST CONTINUATION LINE"));
    EXPECT_TRUE(output_contains("FOR DVAR MUST BE INTEGER GREATER THAN 0, CHARACTER"));
    EXPECT_TRUE(output_contains("\"INT\", OR BLANK"));
    // The offending line follows the message.
    EXPECT_EQ(reported_lines(), (std::vector<int>{2}));
}

TEST_F(DesignVariableReaderTest, SecondDesvarContinuationIsAnErrorAndIgnored) {
    prepare("DESVAR,1,A,1.0,0.5,2.0\n+,7\n+,8\nDESVAR,2,B,1.0,0.5,2.0\n+,9\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129411}));
    EXPECT_TRUE(output_contains("MORE THAN ONE CONTINUATIONS WERE FOUND IN DVAR"));
    EXPECT_TRUE(output_contains("CARD. DVAR CANNOT HAVE MORE THAN ONE CONTINUATION"));
    EXPECT_EQ(ints("IDV"), (Ids{7, 9}));
    EXPECT_EQ(st().iddvst_rows, 2);
    EXPECT_EQ(head("IDDVST", 4), (Ids{1, 7, 2, 9}));
}

TEST_F(DesignVariableReaderTest, ContinuationOfAFailedDesvarStillWritesItsRow) {
    // The entry counter advanced on the failed first line; the continuation
    // writes the entry's own row, which the run never uses.
    prepare("DESVAR,1,A,5.0,0.5,2.0\n+,INT\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129051}));
    EXPECT_EQ(ints("IDV"), (Ids{-1}));
}

// ---- DLINK -------------------------------------------------------------------------

TEST_F(DesignVariableReaderTest, DlinkTermsAreScaledByCmult) {
    prepare("DLINK,5,0.5,2.0,1,1.0,2,3.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().inlink, 1);
    EXPECT_EQ(st().inldv, 2);
    EXPECT_EQ(ints("ILINK"), (Ids{5, 1, 2}));
    EXPECT_EQ(dbls("C0"), (Vals{0.5}));
    EXPECT_EQ(ints("IDCI"), (Ids{1, 2}));
    EXPECT_EQ(dbls("RCI"), (Vals{2.0, 6.0}));
}

TEST_F(DesignVariableReaderTest, DlinkThirdTermAndContinuation) {
    // Field 10 holds C3; the continuation's terms are scaled by the same CMULT.
    prepare("DLINK,5,,2.0,1,1.0,2,3.0,3,4.0\n+,4,5.0,6,1.0\nDLINK,9,1.5,,7,-1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ILINK"), (Ids{5, 1, 5, 9, 6, 6}));
    EXPECT_EQ(dbls("C0"), (Vals{0.0, 1.5}));
    EXPECT_EQ(ints("IDCI"), (Ids{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(dbls("RCI"), (Vals{2.0, 6.0, 8.0, 10.0, 2.0, -1.0}));
    EXPECT_EQ(st().inldv, 6);
}

TEST_F(DesignVariableReaderTest, DlinkCmultZeroFailsAndReservesOnePosition) {
    prepare("DLINK,5,,0.0,1,1.0\nDLINK,6,,,2,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002}));
    EXPECT_EQ(st().inlink, 2);
    EXPECT_EQ(ints("ILINK"), (Ids{0, 0, 0, 6, 2, 2}));
    EXPECT_EQ(ints("IDCI"), (Ids{0, 2}));
    EXPECT_EQ(dbls("RCI"), (Vals{0.0, 1.0}));
}

TEST_F(DesignVariableReaderTest, DlinkIncompletePairs) {
    // Field 7 without field 8: one 129016; the list ends at field 8.
    prepare("DLINK,5,,,1,1.0,2\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DLINK     .  INCOMPLETE OR INCORRECT DATA."));
    EXPECT_EQ(ints("ILINK"), (Ids{0, 0, 0}));
}

TEST_F(DesignVariableReaderTest, DlinkContinuationAfterAShortFirstLineBreaksTheListRule) {
    prepare("DLINK,5,,,1,1.0\n+,4,5.0\nENDDATA\n");
    run();
    // Fields 2 and 3 of the continuation both come after the blank.
    EXPECT_EQ(codes(), (Codes{129019, 129019}));
    EXPECT_TRUE(output_contains("  , FIELD #:   2."));
    EXPECT_TRUE(output_contains("DATA WAS FOUND AFTER A BLANK. FOR CONTINUATION LINES"));
    // The first line was stored; the continuation added nothing.
    EXPECT_EQ(ints("ILINK"), (Ids{5, 1, 1}));
    EXPECT_EQ(st().inldv, 1);
}

TEST_F(DesignVariableReaderTest, DlinkContinuationWithOnlyACoefficient) {
    prepare("DLINK,5,,,1,1.0,2,1.0,3,1.0\n+,,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129016, 129019}));
    EXPECT_EQ(ints("ILINK"), (Ids{5, 1, 3}));
}

TEST_F(DesignVariableReaderTest, DlinkContinuationStopsAtItsFirstBlankTerm) {
    prepare("DLINK,5,,,1,1.0,2,1.0,3,1.0\n+,4,2.0,5,3.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ILINK"), (Ids{5, 1, 5}));
    EXPECT_EQ(ints("IDCI"), (Ids{1, 2, 3, 4, 5}));
    EXPECT_EQ(dbls("RCI"), (Vals{1.0, 1.0, 1.0, 2.0, 3.0}));
}

// ---- DVSET -----------------------------------------------------------------------------

TEST_F(DesignVariableReaderTest, DvsetStoresItsValues) {
    prepare("DVSET,10,1.0,2.0,3.0\nDVSET,20,0.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVST"), (Ids{10, 1, 3, 20, 4, 4}));
    EXPECT_EQ(dbls("DVSET"), (Vals{1.0, 2.0, 3.0, 0.5}));
    EXPECT_EQ(st().idvst_rows, 2);
    EXPECT_EQ(st().dvset_values, 4);
    EXPECT_EQ(st().discrete_values, 4);
}

TEST_F(DesignVariableReaderTest, DvsetDataAfterABlank) {
    prepare("DVSET,10,1.0,2.0,,4.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DVSET       , FIELD #:   6."));
    EXPECT_EQ(st().idvst_rows, 0);
    EXPECT_EQ(st().discrete_values, 0);
}

TEST_F(DesignVariableReaderTest, DvsetContinuationAfterAFullFirstLine) {
    prepare("DVSET,10,1.,2.,3.,4.,5.,6.,7.,+\n+,8.,9.\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVST"), (Ids{10, 1, 9}));
    EXPECT_EQ(dbls("DVSET"), (Vals{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(st().dvset_values, 9);
    EXPECT_EQ(st().discrete_values, 9);
}

TEST_F(DesignVariableReaderTest, DvsetValueInField10) {
    prepare("DVSET,10,1.,2.,3.,4.,5.,6.,7.,8.\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVST"), (Ids{10, 1, 8}));
    EXPECT_EQ(st().discrete_values, 8);
}

TEST_F(DesignVariableReaderTest, DvsetContinuationAfterTheListEnded) {
    prepare("DVSET,10,1.,2.,3.,4.,5.,6.\n+,8.\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_TRUE(output_contains("  , FIELD #:   2."));
    EXPECT_EQ(ints("IDVST"), (Ids{10, 1, 6}));
    EXPECT_EQ(st().dvset_values, 6);
}

TEST_F(DesignVariableReaderTest, DvsetContinuationOfAFailedFirstLineStoresNothing) {
    prepare("DVSET,10,1,2.,3.,4.,5.,6.,7.,+\n+,8.\nDVSET,11,4.\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002}));
    EXPECT_EQ(head("IDVST", 3), (Ids{11, 1, 1}));
    EXPECT_EQ(st().dvset_values, 1);
    EXPECT_EQ(st().discrete_values, 1);
}

TEST_F(DesignVariableReaderTest, DvsetTwoContinuations) {
    prepare("DVSET,10,1.,2.,3.,4.,5.,6.,7.,+\n+,8.,9.,10.,11.,12.,13.,14.,15.,+\n+,16.\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVST"), (Ids{10, 1, 16}));
    EXPECT_EQ(st().discrete_values, 16);
}

// ---- DVSET1 ----------------------------------------------------------------------------

struct Dvset1Case {
    const char* name;
    const char* fields;  // fields 3 to 6
    Codes codes;
    Ids idvst1;
    Vals dvset1;
    int total;
};

TEST_F(DesignVariableReaderTest, Dvset1CompletesItsRow) {
    const Dvset1Case cases[] = {
        // 1.0 / 0.3: three increments and a remainder of 0.1 above the tolerance.
        {"VAL2 and VINC with a remainder", "0.0,1.0,0.3", {}, {5, 3}, {0.0, 1.0, 0.3}, 5},
        {"VAL2 and VINC without remainder", "0.0,1.0,0.25", {}, {5, 4}, {0.0, 1.0, 0.25}, 5},
        {"VAL1 equal to VAL2", "2.0,2.0,0.5", {}, {5, 0}, {2.0, 2.0, 0.5}, 2},
        {"VAL2 and NUMI", "1.0,3.0,,4", {}, {5, 4}, {1.0, 3.0, 0.5}, 5},
        {"VINC and NUMI", "1.0,,0.5,4", {}, {5, 4}, {1.0, 3.0, 0.5}, 5},
        {"all three", "1.0,3.0,0.5,4", {129342}, {0, 0}, {0, 0, 0}, 0},
        {"only VAL2", "1.0,3.0", {129342}, {0, 0}, {0, 0, 0}, 0},
        {"VAL1 above VAL2", "3.0,1.0,0.5", {129343}, {0, 0}, {0, 0, 0}, 0},
        {"VINC 0.0", "1.0,3.0,0.0", {129002}, {0, 0}, {0, 0, 0}, 0},
    };
    for (const Dvset1Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(std::string("DVSET1,5,") + c.fields + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ints("IDVST1"), c.idvst1);
        const Vals got = dbls("DVSET1");
        ASSERT_EQ(got.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(got[static_cast<std::size_t>(k)], c.dvset1[static_cast<std::size_t>(k)]);
        EXPECT_EQ(st().discrete_values, c.total);
        EXPECT_EQ(st().idvst1_rows, c.codes.empty() ? 1 : 0);
    }
}

TEST_F(DesignVariableReaderTest, Dvset1Messages) {
    prepare("DVSET1,5,3.0,1.0,0.5,4\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129343, 129342}));
    EXPECT_TRUE(output_contains("AN ERROR WAS FOUND WHEN READING THE CARD : DVSET1"));
    EXPECT_TRUE(output_contains("VAL1 MUST BE SMALLER THAN OR EQUAL TO VAL2."));
    EXPECT_TRUE(output_contains("EXACTLY TWO OF VAL2, INCRE, AND NI MUST BE NON BLANK."));
}

TEST_F(DesignVariableReaderTest, Dvset1TakesNoContinuation) {
    prepare("DVSET1,5,0.0,1.0,0.25\n+,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129466}));
    EXPECT_TRUE(output_contains("UNRECOGNIZED OR UNNECCESARY CONTINUATION CARD WAS"));
    EXPECT_EQ(ints("IDVST1"), (Ids{5, 4}));
}

TEST_F(DesignVariableReaderTest, Dvset1HugeIncrementCountStaysBounded) {
    prepare("DVSET1,5,0.0,1.0E20,1.0E-20\nDVSET1,6,0.0,1.0E20,1.0E-20\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDVST1"), (Ids{5, 999999999, 6, 999999999}));
    EXPECT_GT(st().discrete_values, 0);
}

TEST_F(DesignVariableReaderTest, DiscreteTotalAddsDvsetAndDvset1) {
    prepare("DVSET,10,1.0,2.0\nDVSET1,5,0.0,1.0,0.3\nDESVAR,1,A,1.0,0.0,2.0\n+,10\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().discrete_values, 7);
    EXPECT_EQ(st().iddvst_rows, 1);
}

// ---- The reader frame --------------------------------------------------------------------

TEST_F(DesignVariableReaderTest, CountersContinueAcrossCalls) {
    // A PARAM line between the design lines: the reader returns there and is
    // called again for the lines after it.
    prepare("DESVAR,1,A,1.0,0.5,2.0\nDLINK,1,,,2,1.0\nPARAM,WTMASS,1.0\n"
            "DESVAR,2,B,1.0,0.5,2.0\nDLINK,2,,,1,3.0\nENDDATA\n");
    int calls = 0;
    reader(12) = [&calls](BulkReadContext& c) {
        ++calls;
        kv12rv(c);
    };
    run();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDDV"), (Ids{1, 1, 2, 2}));
    EXPECT_EQ(ints("ILINK"), (Ids{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(ints("IDCI"), (Ids{2, 1}));
}

TEST_F(DesignVariableReaderTest, ErrorsAreCountedPerCall) {
    prepare("DESVAR,1,A,5.0,0.5,2.0\nPARAM,WTMASS,1.0\nDESVAR,2,B,5.0,0.5,2.0\nENDDATA\n");
    std::vector<int> per_call;
    reader(12) = [&per_call](BulkReadContext& c) {
        kv12rv(c);
        per_call.push_back(c.errors);
    };
    run();
    EXPECT_EQ(per_call, (std::vector<int>{1, 1}));
    EXPECT_EQ(ierr(), 2);
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RV", "KV12RV"}));
}

TEST_F(DesignVariableReaderTest, FirstCallBlankFillsTheTextArrays) {
    prepare("DESVAR,1,A,1.0,0.5,2.0\nENDDATA\n");
    create_ints("IEQATN", 2 * 30);
    create_ints("IFINDX", 30);
    run();
    EXPECT_EQ(ints("IEQATN"), Ids(60, 32));
    EXPECT_EQ(ints("IFINDX"), Ids(30, 32));
    EXPECT_TRUE(st().first_call_done);
}

}  // namespace kelvora
