// The objective and constraint entries TOBJ, TINDEX and TCONS through the
// topology reader frame and the bulk reader harness.
#include "design/topology_objective_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_reader_fixture.hpp"
#include "design/topology_design_reader.hpp"
#include "design/topology_symmetry_reader.hpp"

namespace kelvora {

class TopologyObjectiveReaderTest : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        topology_objective_reader.reset();
    }
    void TearDown() override {
        topology_objective_reader.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts,
    // the loadcase table with the given ids (ascending) and, unless given,
    // the number of TRESP1 entries; group 17 runs the objective handlers.
    void prepare(std::string_view bulk, const Ids& loadcases = {1, 2, 3, 4}, int tresp1 = 5) {
        load(bulk);
        if (tresp1 >= 0) {
            kvc12t(9) = tresp1;
            kvc12t(12) = tresp1;
        }
        create_ints("ITOBJ", 5);
        create_ints("ITCOBJ", 8);
        create_ints("IINDEX", 4 * kvc12t(10));
        create_dbls("RINDEX", 2 * kvc12t(10));
        create_ints("ITCONS", 2 * kvc12t(11));
        create_ints("ITBND", 2 * kvc12t(12));
        create_ints("ITBOUN", kvc12t(13));
        create_dbls("RTBOUN", 2 * kvc12t(13));
        key_table("IDSUB", loadcases, 2, 2);
        read_with(17, "KV12RT", topology_objective_handlers());
    }
};

constexpr double kLow = -1.0e30;
constexpr double kHigh = 1.0e30;

// ---- TOBJ ------------------------------------------------------------------------------

TEST_F(TopologyObjectiveReaderTest, TobjStoresResponseLoadcaseSenseAndName) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids itobj;
    };
    const Case cases[] = {
        {"MAX without loadcase", "TOBJ,5,Compl,,MAX\nENDDATA\n", {}, {5, 5, 10, 10, 1}},
        {"MIN with loadcase", "TOBJ,5,Compl,20,MIN\nENDDATA\n", {}, {5, 5, 20, 20, 0}},
        {"blank sense", "TOBJ,5,Compl,30\nENDDATA\n", {}, {5, 5, 30, 30, 0}},
        {"three characters compared", "TOBJ,5,Compl,,maximum\nENDDATA\n", {}, {5, 5, 10, 10, 1}},
        // With an error only the default loadcase is written.
        {"another word", "TOBJ,5,Compl,,AVG\nENDDATA\n", {129010}, {0, 0, 10, 10, 0}},
        {"unknown loadcase", "TOBJ,5,Compl,99\nENDDATA\n", {129316}, {0, 0, 10, 10, 0}},
        {"response missing", "TOBJ,,Compl\nENDDATA\n", {129002}, {0, 0, 10, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk, {10, 20, 30});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ints("ITOBJ"), c.itobj);
    }
}

TEST_F(TopologyObjectiveReaderTest, TobjNameKeepsItsCase) {
    prepare("TOBJ,5,Compl\nENDDATA\n");
    run();
    EXPECT_EQ(ints("ITCOBJ"), (Ids{'C', 'o', 'm', 'p', 'l', ' ', ' ', ' '}));
}

TEST_F(TopologyObjectiveReaderTest, MessagesNameTheirFields) {
    prepare("TOBJ,5,A,,AVG\nTOBJ,6,B,99\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129010, 129316}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : TOBJ       , FIELD #:   5."));
    EXPECT_TRUE(output_contains("FIELD NUMBER :        4"));
}

TEST_F(TopologyObjectiveReaderTest, SecondTobjIsAnError) {
    prepare("TOBJ,5,First,2\nTOBJ,6,Second,3,MAX\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{120051});
    EXPECT_EQ(ierr(), 1);
    // The first objective stays; only the default loadcase words moved.
    EXPECT_EQ(ints("ITOBJ"), (Ids{5, 5, 1, 1, 0}));
    EXPECT_EQ(ints("ITCOBJ"), (Ids{'F', 'i', 'r', 's', 't', ' ', ' ', ' '}));
}

TEST_F(TopologyObjectiveReaderTest, ContinuationAfterTobjIsRefused) {
    prepare("TOBJ,5,Compl\n+,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129466});
    EXPECT_EQ(reported_lines(), (std::vector<int>{2}));
    EXPECT_EQ(ints("ITOBJ"), (Ids{5, 5, 1, 1, 0}));
}

// ---- TINDEX ----------------------------------------------------------------------------

TEST_F(TopologyObjectiveReaderTest, TindexThreeTermsWithOperators) {
    prepare("TINDEX,10,1,2.0,11,2,MULT,12,3,DIV\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IINDEX"), (Ids{0, 10, 0, 1, 0, 11, 0, 2, 0, 12, 0, 3}));
    EXPECT_EQ(dbls("RINDEX"), (Vals{2.0, 0.0, 1.0, 1.0, 1.0, 2.0}));
    EXPECT_EQ(ints("ITOBJ"), (Ids{0, -1, 0, 0, 0}));
    EXPECT_EQ(ints("ITCOBJ"), (Ids{32, 32, 32, 32, 32, 32, 32, 32}));
    EXPECT_EQ(topology_objective_reader.intind, 3);
}

TEST_F(TopologyObjectiveReaderTest, TindexWeightsInFieldTen) {
    prepare(
        "TINDEX,10,1,2.0,11,2,3.0,12,3,-4.5\n"
        "+,13,1,1.5,14,2,2.5,15,3,DIV\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(dbls("RINDEX"), (Vals{2.0, 0.0, 3.0, 0.0, -4.5, 0.0, 1.5, 0.0, 2.5, 0.0, 1.0, 2.0}));
    EXPECT_EQ(ints("IINDEX"), (Ids{0, 10, 0, 1, 0, 11, 0, 2, 0, 12, 0, 3, 0, 13, 0, 1, 0, 14, 0, 2, 0, 15, 0, 3}));
}

TEST_F(TopologyObjectiveReaderTest, TindexIntegerOrZeroInFieldTenIsRefused) {
    prepare("TINDEX,10,1,2.0,11,2,3.0,12,3,4\nTINDEX,10,1,2.0,11,2,3.0,12,3,0.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002, 129002}));
    EXPECT_EQ(topology_objective_reader.intind, 0);
}

TEST_F(TopologyObjectiveReaderTest, TindexBlankLoadcaseIsTheFirstLoadcase) {
    prepare("TINDEX,10,,2.0,11,,-0.5\nENDDATA\n", {4, 8});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IINDEX"), (Ids{0, 10, 0, 4, 0, 11, 0, 4}));
    EXPECT_EQ(dbls("RINDEX"), (Vals{2.0, 0.0, -0.5, 0.0}));
}

TEST_F(TopologyObjectiveReaderTest, TindexTermRules) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"response without weight", "TINDEX,10,1,2.0,11\nENDDATA\n", {129008}},
        {"weight without response", "TINDEX,10,1,2.0,,,3.0\nENDDATA\n", {129008}},
        {"third term after a blank second", "TINDEX,10,1,2.0,,,,12,3,4.0\nENDDATA\n", {129265}},
        {"operator word", "TINDEX,10,1,2.0,11,2,PLUS\nENDDATA\n", {129468}},
        {"zero weight", "TINDEX,10,1,0.0\nENDDATA\n", {129002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(topology_objective_reader.intind, 0);
        EXPECT_EQ(ints("ITOBJ"), (Ids{0, 0, 0, 0, 0}));
    }
}

TEST_F(TopologyObjectiveReaderTest, TindexUnknownLoadcaseIsReportedButTheTermStored) {
    prepare("TINDEX,10,7,2.0,11,9,3.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129316, 129316}));
    EXPECT_TRUE(output_contains("FIELD NUMBER :        3"));
    EXPECT_TRUE(output_contains("FIELD NUMBER :        6"));
    EXPECT_EQ(ints("IINDEX"), (Ids{0, 10, 0, 7, 0, 11, 0, 9}));
    EXPECT_EQ(ierr(), 2);
}

TEST_F(TopologyObjectiveReaderTest, TindexContinuationLines) {
    prepare(
        "TINDEX,10,1,2.0\n"
        "+,13,,MULT,14,2,0.5\n"
        "+,15,3,4.0,,,,16,1,DIV\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129265}));
    // The second continuation line has a term after a blank one: nothing of
    // it is stored.
    EXPECT_EQ(ints("IINDEX"), (Ids{0, 10, 0, 1, 0, 13, 0, 1, 0, 14, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(dhead("RINDEX", 6), (Vals{2.0, 0.0, 1.0, 1.0, 0.5, 0.0}));
    EXPECT_EQ(topology_objective_reader.intind, 3);
}

TEST_F(TopologyObjectiveReaderTest, TindexContinuationWeightField) {
    struct Case {
        const char* name;
        const char* line;
        Codes codes;
        Vals rindex;  // the continuation term
    };
    const Case cases[] = {
        {"weight", "+,13,2,-1.5", {}, {-1.5, 0.0}},
        {"DIV", "+,13,2,div", {}, {1.0, 2.0}},
        {"blank", "+,13,2", {129469}, {0.0, 0.0}},
        {"other word", "+,13,2,TIMES", {129468}, {0.0, 0.0}},
        {"integer", "+,13,2,3", {129002, 129469}, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(std::string("TINDEX,10,1,2.0\n") + c.line + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(dbl_row("RINDEX", 2, 2), c.rindex);
    }
}

TEST_F(TopologyObjectiveReaderTest, TindexContinuationFieldCheckNamesTheEntry) {
    prepare("TINDEX,10,1,2.0\n+,-13,2,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_TRUE(output_contains("DATA STATEMENT : TINDEX"));
}

// ---- TCONS -----------------------------------------------------------------------------

struct TconsCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids itbnd;
    Ids itboun;
    Vals rtboun;
};

TEST_F(TopologyObjectiveReaderTest, TconsBoundRows) {
    const TconsCase cases[] = {
        {"all loadcases by a blank", "TCONS,5,,0.0,1.0\nENDDATA\n", {}, {1, 1}, {0}, {0.0, 1.0}},
        {"all loadcases by ALL", "TCONS,5,all,0.0,1.0\nENDDATA\n", {}, {1, 1}, {0}, {0.0, 1.0}},
        {"upper bound only", "TCONS,5,1,,2.0\nENDDATA\n", {}, {1, 1}, {1}, {kLow, 2.0}},
        {"lower bound only", "TCONS,5,1,0.5\nENDDATA\n", {}, {1, 1}, {1}, {0.5, kHigh}},
        {"two loadcases", "TCONS,5,1,0.0,1.0,2,,3.0\nENDDATA\n", {}, {1, 2}, {1, 2}, {0.0, 1.0, kLow, 3.0}},
        {"list over a continuation line", "TCONS,5,1,0.0,1.0,2,0.0,2.0\n+,,3,0.1,0.9\nENDDATA\n", {},
         {1, 3}, {1, 2, 3}, {0.0, 1.0, 0.0, 2.0, 0.1, 0.9}},
        {"continuation with two groups", "TCONS,5,1,0.0,1.0,2,0.0,2.0\n+,,3,0.1,0.9,4,,5.0\nENDDATA\n", {},
         {1, 4}, {1, 2, 3, 4}, {0.0, 1.0, 0.0, 2.0, 0.1, 0.9, kLow, 5.0}},
    };
    for (const TconsCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ints("ITCONS"), (Ids{1, 5}));
        EXPECT_EQ(head("ITBND", 2), c.itbnd);
        EXPECT_EQ(ints("ITBOUN"), c.itboun);
        EXPECT_EQ(dbls("RTBOUN"), c.rtboun);
    }
}

TEST_F(TopologyObjectiveReaderTest, TconsFirstLineFaults) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"lower above upper", "TCONS,5,1,2.0,1.0\nENDDATA\n", {129017}},
        {"second group lower above upper", "TCONS,5,1,0.0,1.0,2,3.0,1.0\nENDDATA\n", {129017}},
        {"no bound", "TCONS,5,1\nENDDATA\n", {129016}},
        {"second loadcase without bound", "TCONS,5,1,0.0,1.0,2\nENDDATA\n", {129016}},
        {"another word", "TCONS,5,SOME,0.0,1.0\nENDDATA\n", {129014}},
        {"ALL with a second loadcase", "TCONS,5,ALL,0.0,1.0,2,0.0,1.0\nENDDATA\n", {129015}},
        {"unknown loadcase", "TCONS,5,1,0.0,1.0,7,0.0,1.0\nENDDATA\n", {129316}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(head("ITCONS", 2), (Ids{0, 0}));
        EXPECT_EQ(head("ITBND", 2), (Ids{0, 0}));
        EXPECT_EQ(topology_objective_reader.intcns, 1);
        EXPECT_EQ(topology_objective_reader.intrsp, 0);
    }
}

TEST_F(TopologyObjectiveReaderTest, TconsAllFollowedByAContinuation) {
    prepare("TCONS,5,ALL,0.0\n+,,2,0.0,1.0\nENDDATA\n");
    run();
    // The list of the first line ended with blank fields 6 to 8 as well.
    EXPECT_EQ(codes(), (Codes{129015, 129020}));
    EXPECT_TRUE(output_contains("FIELD #:   3."));
    EXPECT_EQ(ints("ITBND"), (Ids{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TopologyObjectiveReaderTest, TconsRepeatedLoadcase) {
    prepare("TCONS,5,1,0.0,1.0,1,0.0,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129144});
    EXPECT_TRUE(output_contains("ERROR IN DCONS        5; LOADCASE ID        1 IS"));
    // The rows were stored before the repetition was found.
    EXPECT_EQ(head("ITBND", 2), (Ids{1, 2}));
    EXPECT_EQ(ints("ITBOUN"), (Ids{1, 1}));
}

TEST_F(TopologyObjectiveReaderTest, TconsRepeatedLoadcaseOnAContinuationLine) {
    prepare("TCONS,5,1,0.0,1.0,2,0.0,2.0\n+,,3,0.0,1.0,1,0.0,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129144});
    EXPECT_TRUE(output_contains("ERROR IN DCONS        5; LOADCASE ID        1 IS"));
    EXPECT_EQ(head("ITBND", 2), (Ids{1, 4}));
    EXPECT_EQ(ints("ITBOUN"), (Ids{1, 2, 3, 1}));
}

TEST_F(TopologyObjectiveReaderTest, TconsContinuationRules) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"after a first line without second group", "TCONS,5,1,0.0,1.0\n+,,2,0.0,1.0\nENDDATA\n", {129020}},
        {"after a line without second group",
         "TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,,3,0.0,1.0\n+,,1,0.0,1.0\nENDDATA\n", {129020}},
        {"bound without loadcase", "TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,,,0.0,1.0\nENDDATA\n", {129008}},
        {"loadcase without bounds ends the list",
         "TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,,3\n+,,3,0.0,1.0\nENDDATA\n", {129008, 129020}},
        {"lower above upper", "TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,,3,2.0,1.0\nENDDATA\n", {129017}},
        {"unknown loadcase", "TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,,3,0.0,1.0,8,0.0,1.0\nENDDATA\n", {129316}},
        {"field 2 given", "TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,X,3,0.0,1.0\nENDDATA\n", {129002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(TopologyObjectiveReaderTest, TconsContinuationWithErrorLeavesTheRangeAsItWas) {
    prepare("TCONS,5,1,0.0,1.0,2,0.0,1.0\n+,,3,2.0,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129017});
    EXPECT_EQ(head("ITBND", 2), (Ids{1, 2}));
    // The line's bound row is taken all the same.
    EXPECT_EQ(topology_objective_reader.intbnd, 3);
}

TEST_F(TopologyObjectiveReaderTest, TconsFirstLineErrorThenContinuation) {
    prepare("TCONS,5,1,2.0,1.0,2,0.0,1.0\n+,,9,0.0,1.0\nENDDATA\n");
    run();
    // The continuation line is checked and reports its own fault, but no
    // ITBND row exists for the entry.
    EXPECT_EQ(codes(), (Codes{129017, 129316}));
    EXPECT_EQ(ints("ITBND"), (Ids{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ints("ITBOUN"), (Ids{0, 0, 0}));
}

TEST_F(TopologyObjectiveReaderTest, MoreTconsThanTresp1Entries) {
    prepare("TCONS,5,1,0.0,1.0\nTCONS,6,2,0.0,1.0,3,0.0,1.0\n+,,4,0.0,1.0\nENDDATA\n", {1, 2, 3, 4}, 1);
    run();
    EXPECT_EQ(codes(), Codes{129262});
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(ints("ITCONS"), (Ids{1, 5, 2, 6}));
    // Only the first entry owns an ITBND row; the second and its
    // continuation line leave ITBND alone.
    EXPECT_EQ(ints("ITBND"), (Ids{1, 1}));
    EXPECT_EQ(topology_objective_reader.intrsp, 1);
}

TEST_F(TopologyObjectiveReaderTest, TconsWithoutAnyTresp1) {
    prepare("TCONS,5,1,0.0,1.0\nTCONS,6,2,0.0,1.0\nTCONS,7,SOME,0.0,1.0\nENDDATA\n", {1, 2, 3}, 0);
    run();
    // Every TCONS whose first line has no other error.
    EXPECT_EQ(codes(), (Codes{129262, 129262, 129014}));
    EXPECT_EQ(ints("ITBND"), (Ids{0}));
    EXPECT_EQ(topology_objective_reader.intrsp, 0);
}

TEST_F(TopologyObjectiveReaderTest, TconsSecondLoadcaseZeroHasItsOwnBoundRow) {
    // Loadcase 0 in field 6 is a second group (all loadcases): the prescan
    // counts its row and the reader stores it.
    prepare("TCONS,5,1,0.0,1.0,0,0.0,2.0\nENDDATA\n");
    ASSERT_EQ(kvc12t(13), 2);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ITBOUN"), (Ids{1, 0}));
    EXPECT_EQ(dbls("RTBOUN"), (Vals{0.0, 1.0, 0.0, 2.0}));
    EXPECT_EQ(head("ITBND", 2), (Ids{1, 2}));
}

TEST_F(TopologyObjectiveReaderTest, MixedEntriesInOneRun) {
    prepare(
        "TOBJ,5,Obj,2,MAX\n"
        "TCONS,6,,0.0,1.0\n"
        "TCONS,7,1,,4.0,3,1.0\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ITOBJ"), (Ids{5, 5, 2, 2, 1}));
    EXPECT_EQ(ints("ITCONS"), (Ids{1, 6, 2, 7}));
    EXPECT_EQ(head("ITBND", 4), (Ids{1, 1, 2, 3}));
    EXPECT_EQ(ints("ITBOUN"), (Ids{0, 1, 3}));
    EXPECT_EQ(dbls("RTBOUN"), (Vals{0.0, 1.0, kLow, 4.0, 1.0, kHigh}));
    EXPECT_EQ(topology_objective_reader.intbnd, 3);
}

// ---- Through kv12rt --------------------------------------------------------------------

class TopologyReaderEntriesTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        topology_design_reader.reset();
        topology_symmetry_reader.reset();
        topology_objective_reader.reset();
    }
    void TearDown() override {
        topology_design_reader.reset();
        topology_symmetry_reader.reset();
        topology_objective_reader.reset();
        BulkReaderHarness::TearDown();
    }
};

TEST_F(TopologyReaderEntriesTest, SymmetryObjectiveAndConstraintEntriesAmongTheOthers) {
    load(
        "TSYM1,7,1,2,3,4\n"
        "+,CX\n"
        "TRESP1,50,Disp,DISP,,,3,10\n"
        "TOBJ,50,Obj\n"
        "+,1\n"
        "TCONS,50,,0.0,1.0\n"
        "TCONS,51,,0.0,1.0\n"
        "ENDDATA\n");
    ASSERT_EQ(kvc12t(9), 1);
    create_ints("IDTSYM", 4 * kvc12t(1));
    create_ints("IDTS1", 3 * kvc12t(2));
    create_ints("ITSYM1", 9 * kvc12t(2));
    create_dbls("RTSYM1", 7 * kvc12t(2));
    create_ints("IDTRS1", 2 * kvc12t(9));
    create_ints("ICTRS1", 8 * kvc12t(9));
    create_ints("ITRES1", 7 * kvc12t(9));
    create_ints("ITRS1A", kvc12t(8));
    create_ints("ITOBJ", 5);
    create_ints("ITCOBJ", 8);
    create_ints("ITCONS", 2 * kvc12t(11));
    create_ints("ITBND", 2 * kvc12t(12));
    create_ints("ITBOUN", kvc12t(13));
    create_dbls("RTBOUN", 2 * kvc12t(13));
    create_ints("IOPRM", 60);
    create_dbls("ROPRM", 60);
    key_table("IDSUB", {1}, 2, 2);
    reader(17) = [](BulkReadContext& c) { kv12rt(c); };
    run();
    // The continuation after TOBJ, and the TCONS beyond the one TRESP1.
    EXPECT_EQ(codes(), (Codes{129466, 129262}));
    EXPECT_EQ(ints("ITSYM1"), (Ids{1, 2, 3, 4, 21, 0, 0, 0, 0}));
    EXPECT_EQ(ints("ITOBJ"), (Ids{50, 50, 1, 1, 0}));
    EXPECT_EQ(ints("ITCONS"), (Ids{1, 50, 2, 51}));
    EXPECT_EQ(ints("ITBND"), (Ids{1, 1}));
}

}  // namespace kelvora
