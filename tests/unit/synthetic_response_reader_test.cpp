// DRESP2, DRESP3, DRESPU and DRESPG lines of the response reader kv12rr
// through the bulk reader harness (reader group 13).
#include "design/synthetic_response_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design_reader_fixture.hpp"
#include "design/response_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

class SyntheticResponseReaderTest : public ResponseReaderFixture {
protected:
    // Loads the bulk text and creates the response arrays from the prescan's
    // counts; strict mode at DIAG 4.
    // IRSP2D gets `spare` more entries than the prescan counted.
    void prepare(std::string_view bulk, bool strict = false, int spare = 0) {
        prepare_responses(bulk, strict, 0, spare);
    }

    // Runs one case after a fresh set-up.
    void fresh(std::string_view bulk, bool strict = false) {
        restart();
        prepare(bulk, strict);
        run();
    }
};

// ---- Word tables ------------------------------------------------------------------

TEST(SyntheticResponseWordsTest, BuiltInFunctionCodes) {
    const std::pair<const char*, int> cases[] = {
        {"SUM1", 1},   {"SUM4", 4},   {"AVG1", 5},    {"AVG3", 7},    {"NORM1", 9},   {"NORM4", 12},
        {"MULT2", 14}, {"SAVG1", 17}, {"SAVG2", 18},  {"ASAVG1", 21}, {"ASAVG4", 24}, {"SUM5", 0},
        {"AVERAGE", 0}, {"SUM", 0},   {"SUM1X", 1},   {"", 0},
    };
    for (const auto& [word, code] : cases) EXPECT_EQ(dresp3_function_code(word), code) << word;
}

TEST(SyntheticResponseWordsTest, GeometricKinds) {
    const std::pair<const char*, int> cases[] = {
        {"LENGTH", 1}, {"LENG", 1},    {"AREA3", 2},   {"AREA4", 3},  {"VOL4", 4},   {"VOL6", 5},
        {"VOL8", 6},   {"ANGLE", 7},   {"DGLINE", 8},  {"DGPLANE", 9}, {"DIFFX", 10}, {"DIFFY", 11},
        {"DIFFZ", 12}, {"DISTX", 13},  {"DISTY", 14},  {"DISTZ", 15}, {"LEN", 0},    {"AREA", 0},
        {"DIST", 0},   {"VOLUME", 0},
    };
    for (const auto& [word, kind] : cases) EXPECT_EQ(drespg_kind(word), kind) << word;
}

// ---- DRESP2 and DRESP3 ------------------------------------------------------------

TEST_F(SyntheticResponseReaderTest, AllGroupsInOrder) {
    prepare(
        "DRESP2,10,R2,100,5\n"
        "+,DESVAR,1,2,3\n"
        "+,DTABLE,abc,7\n"
        "+,DGRID,11,1,12,2\n"
        "+,DRESP1,21,22\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRESP2"), (Ids{100, 5, 1, 3, 1, 2, 1, 2, 1, 2, 0}));
    EXPECT_EQ(ints("IDRSP2"), (Ids{1, 10}));
    EXPECT_EQ(ints("ICRSP2"), label_codes("R2"));
    EXPECT_EQ(ints("IRSP2D"), (Ids{1, 2, 3}));
    EXPECT_EQ(ints("IRSP2T"), (Ids{0, 7}));
    Ids nx = label_codes("ABC");
    nx.resize(16, 0);
    EXPECT_EQ(ints("NX$"), nx);
    EXPECT_EQ(ints("IRSP2R"), (Ids{21, 0, 22, 0}));
    EXPECT_EQ(ints("IRSP2N"), (Ids{11, 1, 12, 2}));
    EXPECT_EQ(response_reader.synthetic.inrsp2, 1);
}

TEST_F(SyntheticResponseReaderTest, GroupRunsOverBlankKeywordLines) {
    prepare(
        "DRESP2,10,R2,100\n"
        "+,DVAR,1,2,3,4,5,6,7,8\n"
        "+,,9,10\n"
        "DRESP2,11,R3,100\n"
        "+,DRESP1L,5,1,6,2\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IRESP2", 11, 1), (Ids{100, 0, 1, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("IRESP2", 11, 2), (Ids{100, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(ints("IRSP2R"), (Ids{5, 1, 6, 2}));
}

TEST_F(SyntheticResponseReaderTest, MissingContinuation) {
    prepare("DRESP2,10,R2,100,5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{120050}));
    EXPECT_TRUE(output_contains("REQUIRED CONTINUATION DATA IS MISSING FOR DRESP2"));
    EXPECT_EQ(ints("IRESP2"), (Ids{100, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SyntheticResponseReaderTest, KeywordsOutOfOrder) {
    prepare("DRESP2,10,R2,100\n+,DRESP1,21\n+,DVAR,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{120029}));
    EXPECT_TRUE(output_contains("IN DRESP2"));
    EXPECT_EQ(ints("IRSP2D"), (Ids{0}));
    EXPECT_EQ(int_row("IRESP2", 11, 1), (Ids{100, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
}

TEST_F(SyntheticResponseReaderTest, KeywordUsedTwice) {
    fresh("DRESP2,10,R2,100\n+,DVAR,1\n+,DVAR,2\n+,,3\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129062, 129062}));
    EXPECT_TRUE(output_contains("OR DRESP3, CHECK DRESP2/3 #       10."));

    fresh("DRESP2,10,R2,100\n+,DRESP1,1\n+,DRESP1L,2,3\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129062}));
}

TEST_F(SyntheticResponseReaderTest, GeometricArgumentGroup) {
    // Accepted, counted once per entry, last in order; its values are kept nowhere.
    fresh("DRESP2,10,R2,100\n+,DVAR,1\n+,DRESPG,5,6\nENDDATA\n");
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IRESP2", 11, 1), (Ids{100, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));

    fresh("DRESP2,10,R2,100\n+,DRESPG,5\n+,DRESPG,6\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129062}));

    fresh("DRESP2,10,R2,100\n+,DRESPG,5\n+,DRESP1,6\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{120029}));
}

TEST_F(SyntheticResponseReaderTest, UnknownKeywordKeepsTheGroup) {
    // The prescan counts no values behind an unknown keyword.
    prepare("DRESP2,10,R2,100\n+,DVAR,1\n+,DFOO,2\nENDDATA\n", false, 1);
    run();
    EXPECT_EQ(codes(), (Codes{129009}));
    EXPECT_EQ(ints("IRSP2D"), (Ids{1, 2}));
    EXPECT_EQ(int_row("IRESP2", 11, 1)[3], 2);
}

TEST_F(SyntheticResponseReaderTest, FullListIsReportedNotOverrun) {
    prepare("DRESP2,10,R2,100\n+,DVAR,1\n+,DFOO,2,3\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129009, 129016}));
    EXPECT_EQ(ints("IRSP2D"), (Ids{1}));
    EXPECT_EQ(response_reader.synthetic.inrs2d, 1);
}

TEST_F(SyntheticResponseReaderTest, Dresp3Forms) {
    fresh("DRESP3,7,R3,12\n+,DVAR,1\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129063}));
    EXPECT_EQ(int_row("IRESP2", 11, 1)[0], -12);
    EXPECT_EQ(response_reader.ndresp3, 1);

    fresh("DRESP3,7,R3,3\n+,DVAR,1\nENDDATA\n");
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IRESP2", 11, 1)[0], -3);

    fresh("DRESP3,7,R3,SAVG2\n+,DVAR,1\nENDDATA\n");
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IRESP2", 11, 1), (Ids{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 18}));

    fresh("DRESP3,7,R3,AVERAGE\n+,DVAR,1\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129415}));
    EXPECT_EQ(int_row("IRESP2", 11, 1)[10], 0);

    fresh("DRESP3,7,R3\n+,DVAR,1\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129416}));
}

TEST_F(SyntheticResponseReaderTest, GridComponents) {
    fresh("DRESP2,10,R2,100\n+,DGRID,11,4\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129002}));
    EXPECT_EQ(ints("IRSP2N"), (Ids{0, 0}));

    fresh("DRESP2,10,R2,100\n+,DNODE,11,4\nENDDATA\n");
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP2N"), (Ids{11, 4}));

    fresh("DRESP2,10,R2,100\n+,DGRID,11,,12,3\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129547}));
    EXPECT_EQ(ints("IRSP2N"), (Ids{11, 0, 12, 3}));
}

TEST_F(SyntheticResponseReaderTest, GridPairsAfterABlankPair) {
    fresh("DRESP2,10,R2,100\n+,DGRID,11,1,,,12,2\nENDDATA\n");
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP2N"), (Ids{11, 1, 12, 2}));

    fresh("DRESP2,10,R2,100\n+,DGRID,11,1,,,12,2\nENDDATA\n", true);
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_TRUE(output_contains(", FIELD #:   7."));
    EXPECT_EQ(ints("IRSP2N"), (Ids{11, 1, 0, 0}));
}

TEST_F(SyntheticResponseReaderTest, ResponseLoadcasePairs) {
    fresh("DRESP2,10,R2,100\n+,DRESP1L,5,1,6\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129546}));
    EXPECT_EQ(ints("IRSP2R"), (Ids{5, 1, 6, 0}));

    fresh("DRESP2,10,R2,100\n+,DRESP1L,5,1,6\nENDDATA\n", true);
    EXPECT_EQ(codes(), (Codes{129008}));
    EXPECT_EQ(ints("IRSP2R"), (Ids{0, 0, 0, 0}));
}

TEST_F(SyntheticResponseReaderTest, TableArgumentsNamedAndNumbered) {
    prepare("DRESP2,10,R2,100\n+,DTABLE,7,Pi\n+,,E\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP2T"), (Ids{7, 0, 0}));
    Ids nx(8, 0);
    const Ids pi = label_codes("PI");
    const Ids e = label_codes("E");
    nx.insert(nx.end(), pi.begin(), pi.end());
    nx.insert(nx.end(), e.begin(), e.end());
    EXPECT_EQ(ints("NX$"), nx);
    EXPECT_EQ(int_row("IRESP2", 11, 1), (Ids{100, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0}));
}

TEST_F(SyntheticResponseReaderTest, StrictDesignVariableList) {
    fresh("DRESP2,10,R2,100\n+,DVAR,1,,3\nENDDATA\n", true);
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_EQ(ints("IRSP2D"), (Ids{1, 0}));

    // A blank at the end of a line ends the list for the group's next lines.
    fresh("DRESP2,10,R2,100\n+,DVAR,1,2\n+,,3\nENDDATA\n", true);
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_EQ(ints("IRSP2D"), (Ids{1, 2, 0}));

    fresh("DRESP2,10,R2,100\n+,DVAR,1,2,3,4,5,6,7,8\n+,,9\nENDDATA\n", true);
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP2D"), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(int_row("IRESP2", 11, 1)[2], 1);
    EXPECT_EQ(int_row("IRESP2", 11, 1)[3], 9);

    // A keyword line starts afresh.
    fresh("DRESP2,10,R2,100\n+,DVAR,1\n+,DRESP1,4\nENDDATA\n", true);
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP2R"), (Ids{4, 0}));
}

TEST_F(SyntheticResponseReaderTest, GroupWithoutKeywordContinuesThePreviousKind) {
    const char* bulk = "DRESP2,10,R2,100\n+,DVAR,1\nDRESP2,11,R3,100\n+,,2,3\nENDDATA\n";
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "relaxed");
        TearDown();
        SetUp();
        // The prescan does not count values of a group without a keyword.
        prepare(bulk, strict, 2);
        run();
        EXPECT_EQ(codes(), Codes{});
        EXPECT_EQ(ints("IRSP2D"), (Ids{1, 2, 3}));
        EXPECT_EQ(int_row("IRESP2", 11, 2), (Ids{100, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    }
    // Without the room the list-full error stands in for an overrun.
    fresh(bulk);
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_EQ(ints("IRSP2D"), (Ids{1}));
}

// ---- DRESPU -----------------------------------------------------------------------

TEST_F(SyntheticResponseReaderTest, UserResponseBounds) {
    prepare("DRESPU,1,U1,-2.0\nDRESPU,2,U2,5.0,1.0\nDRESPU,3,U3,,4.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129017}));
    EXPECT_EQ(ints("IDRSPU"), (Ids{1, 1, 0, 0, 3, 3}));
    EXPECT_EQ(dbls("RESPUB"), (Vals{-2.0, 1.0e30, 0.0, 0.0, -1.0e30, 4.0}));
    EXPECT_EQ(int_row("ICRSPU", 8, 3), label_codes("U3"));
    EXPECT_EQ(response_reader.synthetic.inrspu, 3);
}

// ---- DRESPG -------------------------------------------------------------------------

TEST_F(SyntheticResponseReaderTest, GeometricResponseWithContinuation) {
    prepare("DRESP1,1,D,DISP,,,1,5\nDRESPG,4,G,LENGTH,,,,1,2\n+,3\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IRESP1", 7, 2), (Ids{22, 0, 0, 1, 2, 4, 0}));
    EXPECT_EQ(ints("IRSP1A"), (Ids{5, 1, 2, 3}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{1, 1, 2, 4}));
    EXPECT_EQ(response_reader.ndrespg, 1);
}

TEST_F(SyntheticResponseReaderTest, GeometricResponseFaults) {
    fresh("DRESPG,4,G,DISTX,,,,1,2\n+,3\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129463}));
    EXPECT_EQ(ints("IRSP1A"), (Ids{1, 2, 0}));

    fresh("DRESPG,4,G,CURVE,,,,1,2\nENDDATA\n");
    EXPECT_EQ(codes(), (Codes{129187}));
    EXPECT_EQ(int_row("IRESP1", 7, 1), (Ids{22, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(response_reader.ndrespg, 1);

    fresh("DRESPG,4,G,DISTX,,,,1,2,3\nENDDATA\n", true);
    EXPECT_EQ(codes(), (Codes{129002}));

    fresh("DRESPG,4,G,AREA3,,,,1,,3\nENDDATA\n", true);
    EXPECT_EQ(codes(), (Codes{129002, 129019}));
}

}  // namespace kelvora
