// The domain and selection entries of the design-variable reader through
// the bulk reader harness: DOMAIN with its element and keyword lines,
// DSPLIT with its sections, DSELECT with its design-variable list and
// FINDEX/FINDEXN texts.
#include "design/domain_selection_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design_reader_fixture.hpp"

namespace kelvora {
namespace {

class DomainSelectionReaderTest : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        domain_selection_reader.reset();
    }
    void TearDown() override {
        domain_selection_reader.reset();
        kvc11a.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text, creates the group's arrays from the prescan's
    // counts (lists at least `min_list` long; IFINDX blank-filled as the
    // reader frame leaves it) and makes group 12 read with the handlers.
    void prepare(std::string_view bulk, int min_list = 0) {
        load(bulk);
        ints_if("IDOMN", 31 * kvc12d(30));
        ints_if("IDOML", std::max(kvc12d(31), min_list));
        ints_if("IDOMDV", std::max(kvc12d(32), min_list));
        ints_if("IDDSPL", 2 * kvc12d(41));
        ints_if("IDSPLT", 20 * kvc12d(41));
        dbls_if("RDSPLT", 3 * kvc12d(41));
        ints_if("IDSPLL", 8 * kvc12d(41));
        ints_if("IDSPDV", std::max(kvc12d(42), min_list));
        ints_if("IDSPNV", std::max(kvc12d(43), min_list));
        ints_if("IDSPLK", std::max(kvc12d(45), min_list));
        ints_if("IDDSLC", 2 * kvc12d(46));
        ints_if("ICDSLC", 8 * kvc12d(46));
        ints_if("IDSLCT", 4 * kvc12d(46));
        dbls_if("RDSLCT", 2 * kvc12d(46));
        ints_if("IDSLCV", std::max(kvc12d(47), min_list));
        const int nfindx = kvc12a(324);
        ints_if("IDFNDX", 2 * nfindx);
        ints_if("JFINDX", nfindx);
        if (nfindx > 0) {
            create_ints("IFINDX", kvc11a(10) * nfindx);
            std::ranges::fill(dm_ints("IFINDX"), 32);
        }
        read_with(12, "KV12RV", domain_selection_handlers());
    }

    // Words a..b (1-based) of row r of an integer array of width w.
    static Ids words(std::string_view name, int w, int r, int a, int b) {
        const Ids row = int_row(name, w, r);
        return Ids(row.begin() + (a - 1), row.begin() + b);
    }

    static const DomainSelectionReaderState& st() { return domain_selection_reader; }
};

// The value of an RDSPLT word not given: -1.0E+31 in single precision.
constexpr double kNotGiven = -9.999999848243207E+30;

// ---- DOMAIN -------------------------------------------------------------------------

TEST_F(DomainSelectionReaderTest, DomainWithoutContinuationFails) {
    prepare("DOMAIN,7,label\nDSELECT,1,,0.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{120050});
    EXPECT_TRUE(output_contains("REQUIRED CONTINUATION DATA IS MISSING FOR DOMAIN            7."));
    EXPECT_EQ(words("IDOMN", 31, 1, 1, 2), (Ids{1, 7}));
}

TEST_F(DomainSelectionReaderTest, DomainElementLineStoresTypeGridsAndListStarts) {
    prepare("DOMAIN,7\n+,quad4,11,12,13,14\n+,DGRID,21,22\n+,DVAR,5,6\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    const Ids row = int_row("IDOMN", 31, 1);
    EXPECT_EQ(words("IDOMN", 31, 1, 1, 17), (Ids{1, 7, 0, 3, 1, 2, 0, 0, 4, 11, 12, 13, 14, 0, 0, 0, 0}));
    EXPECT_EQ((Ids{row[29], row[30]}), (Ids{1, 2}));
    EXPECT_EQ(ints("IDOML"), (Ids{21, 22}));
    EXPECT_EQ(ints("IDOMDV"), (Ids{5, 6}));
    EXPECT_EQ(st().idomc, 1);
    EXPECT_EQ(st().idomlc, 2);
    EXPECT_EQ(st().idomvc, 2);
}

TEST_F(DomainSelectionReaderTest, DomainElementGridCountMustMatchTheType) {
    struct Case {
        const char* line;
        int required;
    };
    const Case cases[] = {{"+,QUAD4,11,12,13", 4}, {"+,TETRA,11,12,13,14,15", 4}, {"+,BAR,11", 2},
                          {"+,RBE2,11,12", 1},     {"+,QUADX4,1,2,3,4,5", 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DOMAIN,7\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), Codes{129279});
        EXPECT_TRUE(output_contains("THE NUMBER OF CORNER NODES REQUIRED WAS :       " + std::to_string(k.required)));
    }
}

TEST_F(DomainSelectionReaderTest, DomainHexaTakesEightGridsUpToFieldTen) {
    prepare("DOMAIN,7\n+,HEXA,1,2,3,4,5,6,7,8\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(words("IDOMN", 31, 1, 4, 17), (Ids{7, 1, 0, 0, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(DomainSelectionReaderTest, DomainAxisymmetricElementsMoveTheAxisGrids) {
    struct Case {
        const char* line;
        Ids words4to17;
        Ids axis;
    };
    const Case cases[] = {
        {"+,TRIAX3,1,2,3,4,5", {98, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 0}, {4, 5}},
        {"+,QUADX4,1,2,3,4,5,6", {99, 1, 0, 0, 0, 4, 1, 2, 3, 4, 0, 0, 0, 0}, {5, 6}},
        {"+,BARX,1,2,3,4", {97, 1, 0, 0, 0, 2, 1, 2, 0, 0, 0, 0, 0, 0}, {3, 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DOMAIN,7\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), Codes{});
        EXPECT_EQ(words("IDOMN", 31, 1, 4, 17), k.words4to17);
        EXPECT_EQ(words("IDOMN", 31, 1, 28, 29), k.axis);
    }
}

TEST_F(DomainSelectionReaderTest, DomainUnknownElementIsReportedAndStillStored) {
    prepare("DOMAIN,7\n+,PYRAM,1,2,3,4,5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129178});
    EXPECT_TRUE(output_contains("CHECK FIELD 3 OF DOMAIN ELEMENT #        7"));
    EXPECT_EQ(words("IDOMN", 31, 1, 4, 14), (Ids{0, 1, 0, 0, 0, 5, 1, 2, 3, 4, 5}));
}

TEST_F(DomainSelectionReaderTest, DomainElementDataAfterABlankFails) {
    prepare("DOMAIN,7\n+,TRIA3,1,,3,4\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129019, 129019}));
    EXPECT_EQ(words("IDOMN", 31, 1, 4, 9), (Ids{0, 0, 0, 0, 0, 0}));
}

TEST_F(DomainSelectionReaderTest, DomainGridListOverTwoLinesIsContiguous) {
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,DGRID,11,12,13,14,15,16,17,18\n+,,19,20\n"
            "DOMAIN,8\n+,BAR,4,5\n+,DGRID,31\nENDDATA\n",
            11);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(head("IDOML", 11), (Ids{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 31}));
    EXPECT_EQ(words("IDOMN", 31, 1, 5, 6), (Ids{1, 10}));
    EXPECT_EQ(words("IDOMN", 31, 2, 5, 6), (Ids{11, 11}));
}

TEST_F(DomainSelectionReaderTest, DomainGridListDataAfterABlankFails) {
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,DGRID,11,12\n+,,13\nENDDATA\n", 3);
    run();
    EXPECT_EQ(codes(), Codes{129019});
    EXPECT_EQ(ints("IDOML"), (Ids{11, 12, 0}));
}

TEST_F(DomainSelectionReaderTest, DomainGsetTakesTheSetMembers) {
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,GSET,40\nENDDATA\n", 4);
    solution_sets({{40, {}}, {40, {101, 102, 103}}});
    run();
    EXPECT_EQ(codes(), Codes{129646});
    EXPECT_TRUE(output_contains("SET ID         :       40"));
    EXPECT_EQ(head("IDOML", 3), (Ids{101, 102, 103}));
    EXPECT_EQ(words("IDOMN", 31, 1, 5, 6), (Ids{1, 3}));
}

TEST_F(DomainSelectionReaderTest, DomainGsetOfAnUnknownSet) {
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,GSET,41\nENDDATA\n", 4);
    solution_sets({{40, {101}}});
    run();
    EXPECT_EQ(codes(), Codes{129193});
    EXPECT_TRUE(output_contains("SET       41 REFERENCED IN DOMAIN        7 DOES NOT EXIST."));
    EXPECT_EQ(words("IDOMN", 31, 1, 5, 6), (Ids{1, 0}));

    // A set given as "ALL" and no other: 129646 only.
    restart();
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,GSET,40\nENDDATA\n", 4);
    solution_sets({{40, {}}});
    run();
    EXPECT_EQ(codes(), Codes{129646});

    // No sets in the deck at all.
    restart();
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,GSET,40\nENDDATA\n", 4);
    run();
    EXPECT_EQ(codes(), Codes{129193});
}

TEST_F(DomainSelectionReaderTest, DomainDvarAllAndNoDvar) {
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,DVAR,all\nDOMAIN,8\n+,TRIA3,1,2,3\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(words("IDOMN", 31, 1, 30, 31), (Ids{-1, -1}));
    EXPECT_EQ(words("IDOMN", 31, 2, 30, 31), (Ids{1, -1}));
}

TEST_F(DomainSelectionReaderTest, DomainKeywordFaults) {
    struct Case {
        const char* line;
        Codes codes;
    };
    const Case cases[] = {
        {"+,CORNER,1", {120003}},
        {"+,DVAR,SOME", {129191}},
        {"+,GSET,1,2", {129002}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DOMAIN,7\n+,TRIA3,1,2,3\n" + std::string(k.line) + "\nENDDATA\n", 2);
        run();
        EXPECT_EQ(codes(), k.codes);
    }
}

TEST_F(DomainSelectionReaderTest, DomainListLongerThanItsArrayIsReported) {
    prepare("DOMAIN,7\n+,TRIA3,1,2,3\n+,GSET,40\nENDDATA\n", 2);
    solution_sets({{40, {101, 102, 103}}});
    run();
    EXPECT_EQ(codes(), Codes{129016});
    EXPECT_EQ(ints("IDOML"), (Ids{101, 102}));
}

// ---- DSPLIT -------------------------------------------------------------------------

TEST_F(DomainSelectionReaderTest, DsplitFirstLineStoresPidTypeLabelAndInitialValues) {
    prepare("DSPLIT,5,Split,PSHELL\nDSPLIT,6,,PCOMP,ALL\nDSPLIT,7,,,44\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().indspt, 3);
    EXPECT_EQ(ints("IDDSPL"), (Ids{1, 5, 2, 6, 3, 7}));
    // Blank field 5: the DSPLIT's own number is the PID.
    EXPECT_EQ(int_row("IDSPLT", 20, 1),
              (Ids{5, 3, 0, -1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, -1, 1, 0}));
    EXPECT_EQ(words("IDSPLT", 20, 2, 1, 2), (Ids{-1, 13}));
    EXPECT_EQ(words("IDSPLT", 20, 3, 1, 2), (Ids{44, 0}));
    EXPECT_EQ(dbl_row("RDSPLT", 3, 1), (Vals{kNotGiven, kNotGiven, kNotGiven}));
    EXPECT_EQ(int_row("IDSPLL", 8, 1), (Ids{'S', 'p', 'l', 'i', 't', ' ', ' ', ' '}));
}

TEST_F(DomainSelectionReaderTest, DsplitFirstLineFaults) {
    prepare("DSPLIT,5,,PSOLID\nDSPLIT,6,,PSHELL,SOME\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129549, 129551}));
    EXPECT_TRUE(output_contains("AVAILABLE PROPERTY TYPE IN DSPLIT ARE:"));
    EXPECT_TRUE(output_contains("FIELD 5 MUST BE PID, \"ALL\" OR BLANK."));
    // The rows keep their initial values only.
    EXPECT_EQ(ints("IDDSPL"), (Ids{0, 0, 0, 0}));
    EXPECT_EQ(words("IDSPLT", 20, 2, 1, 4), (Ids{0, 0, 0, -1}));
    EXPECT_EQ(st().indspt, 2);
}

TEST_F(DomainSelectionReaderTest, DsplitListsSkipBlankFieldsAndContinue) {
    prepare("DSPLIT,5,,PSHELL\n+,DVAR,11,,12\n+,,13\n+,PLINK,7\n"
            "DSPLIT,6,,PSHELL\n+,NDVAR,21,22\n+,PLINK,8,9\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDSPDV"), (Ids{11, 12, 13}));
    EXPECT_EQ(ints("IDSPNV"), (Ids{21, 22}));
    EXPECT_EQ(ints("IDSPLK"), (Ids{7, 8, 9}));
    EXPECT_EQ(words("IDSPLT", 20, 1, 3, 6), (Ids{1, 3, 0, -1}));
    EXPECT_EQ(words("IDSPLT", 20, 1, 17, 18), (Ids{1, 1}));
    EXPECT_EQ(words("IDSPLT", 20, 2, 3, 6), (Ids{0, -1, 1, 2}));
    EXPECT_EQ(words("IDSPLT", 20, 2, 17, 18), (Ids{2, 2}));
    EXPECT_EQ((Ids{st().ipspdv, st().ipspnd, st().indspl}), (Ids{4, 3, 4}));
}

TEST_F(DomainSelectionReaderTest, DsplitListWithOnlyFieldTenStillStarts) {
    prepare("DSPLIT,5,,PSHELL\n+,DVAR,,,,,,,,31\nENDDATA\n", 1);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDSPDV"), (Ids{31}));
    EXPECT_EQ(words("IDSPLT", 20, 1, 3, 4), (Ids{1, 1}));
}

TEST_F(DomainSelectionReaderTest, DsplitSectionsOnlyOnceAndDvarExcludesNdvar) {
    struct Case {
        const char* lines;
        Codes codes;
    };
    const Case cases[] = {
        {"+,DVAR,1\n+,NDVAR,2", {129543}},
        {"+,DVAR,1\n+,DVAR,2", {129543}},
        {"+,COARSE,MAXELEM,5\n+,COARSE,NGROUP,2", {129543}},
        {"+,SYM,,MYZ\n+,SYM,,MZX", {129543}},
        {"+,PLINK,3\n+,PLINK,4", {129543}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines);
        restart();
        prepare("DSPLIT,5,,PSHELL\n" + std::string(k.lines) + "\nENDDATA\n", 4);
        run();
        EXPECT_EQ(codes(), k.codes);
    }
}

TEST_F(DomainSelectionReaderTest, DsplitCoarseTypes) {
    struct Case {
        const char* line;
        Codes codes;
        Ids w7w9w10;
        Vals r1r2;
    };
    const Case cases[] = {
        {"+,COARSE,MAXELEM,5", {}, {1, 5, 0}, {kNotGiven, kNotGiven}},
        {"+,COARSE,ngroup,3", {}, {2, 0, 3}, {kNotGiven, kNotGiven}},
        {"+,COARSE,MINSIZE,0.5", {}, {3, 0, 0}, {0.5, kNotGiven}},
        {"+,COARSE,PERCENT,100.0", {}, {4, 0, 0}, {kNotGiven, 100.0}},
        {"+,COARSE,PERCENT,0.0", {}, {4, 0, 0}, {kNotGiven, 0.0}},
        {"+,COARSE,PERCENT,100.5", {129614}, {-1, 0, 0}, {kNotGiven, kNotGiven}},
        {"+,COARSE,MINSIZE,0.0", {129613}, {-1, 0, 0}, {kNotGiven, kNotGiven}},
        {"+,COARSE,NGROUP,2.5", {129612}, {-1, 0, 0}, {kNotGiven, kNotGiven}},
        {"+,COARSE,SMALLEST,2", {129611}, {-1, 0, 0}, {kNotGiven, kNotGiven}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DSPLIT,5,,PSHELL\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), k.codes);
        const Ids row = int_row("IDSPLT", 20, 1);
        EXPECT_EQ((Ids{row[6], row[8], row[9]}), k.w7w9w10);
        const Vals r = dbl_row("RDSPLT", 3, 1);
        EXPECT_EQ((Vals{r[0], r[1]}), k.r1r2);
    }
    restart();
    prepare("DSPLIT,5,,PSHELL\n+,COARSE,PERCENT,100.5\nENDDATA\n");
    run();
    EXPECT_TRUE(output_contains("DATA STATEMENT : DSPLIT    FIELD NUMBER :  4"));
}

TEST_F(DomainSelectionReaderTest, DsplitSymStoresFabricationTypes) {
    prepare("DSPLIT,5,,PSHELL\n+,SYM,3,CX,MYZ,,6,0.5,2,angrep\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(words("IDSPLT", 20, 1, 11, 19), (Ids{3, 21, 11, 0, 6, 2, 0, -1, 0}));
    EXPECT_EQ(dbl_row("RDSPLT", 3, 1)[2], 0.5);
}

TEST_F(DomainSelectionReaderTest, DsplitSymFaults) {
    struct Case {
        const char* line;
        Codes codes;
    };
    const Case cases[] = {
        {"+,SYM,,CX,CY,,4", {129525}},
        {"+,SYM,,EX,EZ", {129525}},
        {"+,SYM,,CX", {129531}},
        {"+,SYM,,MYZ,MZX,CX,4", {129591}},
        {"+,SYM,,MXY,MYX", {129529}},
        {"+,SYM,3", {129592}},
        {"+,SYM,,QQQ", {129524, 129592}},
        {"+,SYM,,MXY,,,,,3", {129594}},
        {"+,SYM,,MXY,,,,,,SIDE", {129624}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        restart();
        prepare("DSPLIT,5,,PSHELL\n" + std::string(k.line) + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_EQ(words("IDSPLT", 20, 1, 11, 16), (Ids{0, 0, 0, 0, 0, -1}));
    }
    restart();
    prepare("DSPLIT,5,,PSHELL\n+,SYM,,CX,CZ,,4\nENDDATA\n");
    run();
    EXPECT_TRUE(output_contains("FABRICATION TYPE Ci         WERE SPECIFIED MORE THAN"));
}

TEST_F(DomainSelectionReaderTest, DsplitContinuationFieldTwoFaults) {
    struct Case {
        const char* lines;
        Codes codes;
    };
    const Case cases[] = {
        {"+,,1", {120002}},                     // no section yet
        {"+,COARSE,MAXELEM,5\n+,,1", {120002}},  // COARSE takes no list line
        {"+,GROUPS,1", {120002}},               // unknown keyword
        {"+,7,1", {120002}},                    // a number
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines);
        restart();
        prepare("DSPLIT,5,,PSHELL\n" + std::string(k.lines) + "\nENDDATA\n", 2);
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_TRUE(output_contains("DATA STATEMENT : +          , FIELD #:   2"));
    }
}

// ---- DSELECT -------------------------------------------------------------------------

TEST_F(DomainSelectionReaderTest, DselectStoresItsRuleAndDefaults) {
    prepare("DSELECT,9,Sel,1.0\nDSELECT,10,,0.25,upper,ABS,0.1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().indslt, 2);
    EXPECT_EQ(ints("IDDSLC"), (Ids{0, 9, 0, 10}));
    EXPECT_EQ(ints("IDSLCT"), (Ids{1, 1, 1, 0, 2, 2, 1, 0}));
    EXPECT_EQ(dbls("RDSLCT"), (Vals{1.0, 0.005, 0.25, 0.1}));
    EXPECT_EQ(int_row("ICDSLC", 8, 1), (Ids{'S', 'e', 'l', ' ', ' ', ' ', ' ', ' '}));
}

TEST_F(DomainSelectionReaderTest, DselectFaults) {
    struct Case {
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"DSELECT,9,,1.5\nENDDATA\n", {129649}},
        {"DSELECT,9,,0.5,LOWER\nENDDATA\n", {129647}},
        {"DSELECT,9,,0.5,,MAX\nENDDATA\n", {129648}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bulk);
        restart();
        prepare(k.bulk);
        run();
        EXPECT_EQ(codes(), k.codes);
        EXPECT_EQ(ints("IDSLCT"), (Ids{0, 0, 0, 0}));
        EXPECT_EQ(st().indslt, 1);
    }
}

TEST_F(DomainSelectionReaderTest, DselectDvarListOverLines) {
    prepare("DSELECT,9,,0.5\n+,DVAR,1,2\n+,,3\nDSELECT,10,,0.5\n+,dvar,4\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDSLCV"), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(ints("IDSLCT"), (Ids{1, 1, 1, 3, 1, 1, 4, 4}));
    EXPECT_EQ(st().indslv, 4);
}

TEST_F(DomainSelectionReaderTest, DselectBlankFieldTwoWithoutDvarFails) {
    prepare("DSELECT,9,,0.5\n+,,3\n+,LIST,4\nENDDATA\n", 2);
    run();
    EXPECT_EQ(codes(), (Codes{120002, 120002}));
    EXPECT_EQ(int_row("IDSLCT", 4, 1)[3], 0);
}

// ---- FINDEX and FINDEXN ------------------------------------------------------------------

// The text row r of IFINDX up to its first blank.
std::string findex_text(int r) {
    const IntRows ifindx("IFINDX", kvc11a(10));
    std::string out;
    for (int i = 1; i <= kvc11a(10) && ifindx(r, i) != 32; ++i) out += static_cast<char>(ifindx(r, i));
    return out;
}

TEST_F(DomainSelectionReaderTest, FindexStoresDirectoryKindAndUpperCasedText) {
    // FINDEXN in fixed fields: the text starts in column 17.
    prepare("FINDEX,3,f(a,b)=a\n+,*b+1.0\nFINDEXN 4       G(X)=X\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(st().infndx, 2);
    EXPECT_EQ(ints("IDFNDX"), (Ids{1, 3, 2, 4}));
    EXPECT_EQ(ints("JFINDX"), (Ids{1, 2}));
    EXPECT_EQ(findex_text(1), "F(A,B)=A*B+1.0");
    EXPECT_EQ(findex_text(2), "G(X)=X");
    // The rest of the row stays blank.
    const IntRows ifindx("IFINDX", kvc11a(10));
    EXPECT_EQ(ifindx(1, kvc11a(10)), 32);
}

TEST_F(DomainSelectionReaderTest, FindexWithAFailedFirstLineKeepsNoText) {
    prepare("FINDEX,-3,F(A)=A\n+,*2\nFINDEX,5,H=1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_EQ(st().infndx, 1);
    EXPECT_EQ(head("IDFNDX", 2), (Ids{1, 5}));
    EXPECT_EQ(findex_text(1), "H=1");
}

TEST_F(DomainSelectionReaderTest, FindexTextBeyondTheRowIsReportedPerCharacter) {
    // A row of 10 characters: "F(A)=A" and "*2+3.0" give 12, two too many.
    kvc11a(10) = 10;
    prepare("FINDEX,3,F(A)=A\n+,*2+3.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{120037, 120037}));
    EXPECT_TRUE(output_contains("THE EQUATION LENGTH MUST BE LESS THAN       10."));
    EXPECT_EQ(ints("IFINDX"), (Ids{'F', '(', 'A', ')', '=', 'A', '*', '2', '+', '3'}));
    EXPECT_EQ(st().findex_length, 10);
}

}  // namespace
}  // namespace kelvora
