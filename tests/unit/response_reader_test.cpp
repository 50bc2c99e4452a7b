// The response reader kv12rr and its DRESP1 entry through the bulk reader
// harness (reader group 13).
#include "design/response_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design_reader_fixture.hpp"
#include "run/commons.hpp"

namespace kelvora {

class ResponseReaderTest : public ResponseReaderFixture {
protected:
    // Loads the bulk text and creates the response arrays from the prescan's
    // counts (IRSP1A at least `attributes` long); strict mode at DIAG 4.
    void prepare(std::string_view bulk, bool strict = false, int attributes = 0) {
        prepare_responses(bulk, strict, attributes, 0);
    }

    // Solution-control sets: ids, and per set its members (empty: "ALL").
    void sets(const std::vector<int>& ids, const std::vector<Ids>& members) {
        std::vector<SolutionSet> all;
        for (std::size_t r = 0; r < ids.size(); ++r) all.push_back({ids[r], members[r]});
        solution_sets(all);
        response_reader.nset = static_cast<int>(ids.size());
    }
};

// ---- Response types -----------------------------------------------------------------

TEST(ResponseTypeTest, WordsComparedOnTheirOwnLength) {
    const std::pair<const char*, int> cases[] = {
        {"MASS", 1},      {"MASSES", 1},    {"VOLUME", 2},    {"DISP", 3},      {"DISPL", 3},
        {"FORCE", 4},     {"STRESS", 5},    {"FINDEX", 5},    {"STRAIN", 6},    {"EIGN", 7},
        {"EIGEN", 7},     {"FREQ", 7},      {"FREQ    ", 7},  {"FREQUENC", 36}, {"EIGENV", 36},
        {"GSTRESS", 8},   {"TEMP", 9},      {"SENERGY", 10},  {"DDISP", 11},    {"DVELO", 12},
        {"DACCL", 13},    {"DACCE", 13},    {"DFORCE", 14},   {"DSTRESS", 15},  {"DSTRAIN", 16},
        {"DGSTRESS", 17}, {"MDISP", 18},    {"MVELO", 19},    {"MACCL", 20},    {"MACCE", 20},
        {"EVECT", 21},    {"RFREQ", 23},    {"REVECT", 24},   {"INERTIA", 25},  {"LAMA", 26},
        {"UFDISP", 27},   {"UFVELO", 28},   {"UFACCE", 29},   {"RMSDISP", 30},  {"RMSVELO", 31},
        {"RMSACCE", 32},  {"RMSACCL", 32},  {"PSDDISP", 33},  {"PSDVELO", 34},  {"PSDACCE", 35},
        {"PSDACCL", 35},  {"MAS", 36},      {"", 36},         {"DISPX", 3},     {"GEOM", 36},
    };
    for (const auto& [word, type] : cases) EXPECT_EQ(dresp1_response_type(word), type) << word;
}

// ---- DRESP1 first lines -------------------------------------------------------------------

TEST_F(ResponseReaderTest, DisplacementRangeWithThru) {
    prepare("DRESP1,1,Tip,DISP,,,3,10,THRU,20\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRESP1"), (Ids{3, 0, 0, 3, 1, 3, 0}));
    EXPECT_EQ(ints("IRSP1A"), (Ids{10, -1, 20}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{1, 1}));
    EXPECT_EQ(ints("ICRSP1"), label_codes("Tip"));
    EXPECT_EQ(ints("ND$"), (Ids{0}));
    EXPECT_EQ(response_reader.inrsp1, 1);
    EXPECT_EQ(response_reader.inrs1a, 3);
}

TEST_F(ResponseReaderTest, StressPropertiesWithRegionAndContinuation) {
    prepare("DRESP1,5,S1,STRESS,PSHELL,12,9,101,102,103\n+,104,,105\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRESP1"), (Ids{5, 1, 12, 9, 1, 5, 0}));
    EXPECT_EQ(ints("IRSP1A"), (Ids{101, 102, 103, 104, 105}));
    EXPECT_EQ(ints("ND$"), (Ids{3}));
}

TEST_F(ResponseReaderTest, AllMarkerAndNoContinuationAfterIt) {
    prepare("DRESP1,1,D,DISP,,,3,ALL\n+,5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129307}));
    EXPECT_EQ(head("IRSP1A", 1), (Ids{-2}));
    EXPECT_EQ(ints("IRESP1"), (Ids{3, 0, 0, 3, 1, 1, 0}));
    EXPECT_EQ(response_reader.attribute_mode, 1);
}

TEST_F(ResponseReaderTest, AllWithAFollowingFieldIsRefused) {
    prepare("DRESP1,1,D,DISP,,,3,ALL,4\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129486}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{0, 0}));
}

TEST_F(ResponseReaderTest, GridSetAfterAFrequencyResponse) {
    prepare("DRESP1,1,F1,FREQ,3\nDRESP1,2,D2,DISP,,,1,GSET,100\nENDDATA\n", false, 3);
    sets({50, 100}, {{7, 8}, {11, 12, 13}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRESP1"), (Ids{7, 1, 0, 3, 0, 0, 0, 3, 0, 0, 1, 1, 3, 0}));
    EXPECT_EQ(ints("IRSP1A"), (Ids{11, 12, 13}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{1, 1, 2, 2}));
    EXPECT_EQ(response_reader.highest_mode, 3);
}

TEST_F(ResponseReaderTest, SolutionControlSetForms) {
    struct Case {
        const char* name;
        const char* bulk;
        std::vector<int> ids;
        std::vector<Ids> members;
        Codes codes;
        Ids irsp1a;
        Ids words56;
    };
    const Case cases[] = {
        {"empty set", "DRESP1,1,D,DISP,,,1,GSET,9\nENDDATA\n", {9}, {{}}, {}, {-2, 0}, {1, 1}},
        {"unknown set", "DRESP1,1,D,DISP,,,1,GSET,8\nENDDATA\n", {9}, {{4}}, {129488}, {0, 0}, {0, 0}},
        {"no sets", "DRESP1,1,D,DISP,,,1,GSET,8\nENDDATA\n", {}, {}, {129488}, {0, 0}, {0, 0}},
        {"GSET without set id", "DRESP1,1,D,DISP,,,1,GSET\nENDDATA\n", {9}, {{4}}, {129487}, {0, 0}, {0, 0}},
        {"element set", "DRESP1,1,S,STRESS,ELEM,,1,ESET,9\nENDDATA\n", {9}, {{21, 22}}, {}, {21, 22}, {1, 2}},
        {"element set without ELEM", "DRESP1,1,S,STRESS,PSHELL,,1,ESET,9\nENDDATA\n", {9}, {{21}}, {129485},
         {0, 0}, {0, 0}},
        {"wrong keyword for stress", "DRESP1,1,S,STRESS,ELEM,,1,GSET,9\nENDDATA\n", {9}, {{21}}, {129484},
         {0, 0}, {0, 0}},
        {"wrong keyword for a dynamic response", "DRESP1,1,S,DDISP,,,1,ESET,9\nENDDATA\n", {9}, {{21}},
         {129483}, {0, 0}, {0, 0}},
        {"wrong keyword for displacement", "DRESP1,1,S,DISP,,,1,ESET,9\nENDDATA\n", {9}, {{21}}, {129058},
         {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk, false, 2);
        if (!c.ids.empty()) sets(c.ids, c.members);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(head("IRSP1A", 2), c.irsp1a);
        const Ids row = int_row("IRESP1", 7, 1);
        EXPECT_EQ((Ids{row[4], row[5]}), c.words56);
    }
}

TEST_F(ResponseReaderTest, ElementSetClassIsZero) {
    prepare("DRESP1,1,S,STRESS,ELEM,,1,ESET,9\nENDDATA\n", false, 2);
    sets({9}, {{21, 22}});
    run();
    EXPECT_EQ(ints("IRESP1"), (Ids{5, 0, 0, 1, 1, 2, 0}));
    EXPECT_EQ(ints("ND$"), (Ids{0}));
}

TEST_F(ResponseReaderTest, UnknownTypeAndItsContinuation) {
    prepare("DRESP1,1,F,FREQUENCY,1\n+,5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129005}));
    EXPECT_EQ(ierr(), 2);
    EXPECT_EQ(head("IRESP1", 1), (Ids{36}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{0, 0}));
    const Lines out = output();
    EXPECT_NE(std::find(out.begin(), out.end(), " THE ABOVE WARNINGS OR ERRORS WERE CHECKED FOR RTYPE  EQUAL FREQUENC"),
              out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "     ERROR FROM KV12RR"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "     ERROR FOR DEBUGGING"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "     IRTYPE =           36 CAN NOT BE CHECKED"), out.end());
}

TEST_F(ResponseReaderTest, RtypeLineOnlyAfterAFaultyLine) {
    prepare("DRESP1,1,D,disp,,,3,10\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_FALSE(output_contains("WERE CHECKED FOR RTYPE"));
    EXPECT_EQ(head("IRESP1", 1), (Ids{3}));
}

TEST_F(ResponseReaderTest, RtypeLineNamesTheWordAsWritten) {
    prepare("DRESP1,-1,D,Disp,,,3,10\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002}));
    const Lines out = output();
    const auto it = std::find(out.begin(), out.end(),
                              " THE ABOVE WARNINGS OR ERRORS WERE CHECKED FOR RTYPE  EQUAL Disp");
    ASSERT_NE(it, out.end());
    // A blank line stands before it.
    ASSERT_NE(it, out.begin());
    EXPECT_EQ(*(it - 1), "");
}

TEST_F(ResponseReaderTest, ThruOnlyForGridResponses) {
    prepare("DRESP1,1,S,STRESS,PSHELL,,9,10,THRU,20\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{0, 0}));
}

TEST_F(ResponseReaderTest, ThruRules) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"THRU without upper end", "DRESP1,1,D,DISP,,,3,10,THRU\nENDDATA\n", {129029}},
        {"other word in field 9", "DRESP1,1,D,DISP,,,3,10,TO,20\nENDDATA\n", {129030}},
        {"other word in field 10", "DRESP1,1,D,DISP,,,3,10,11,UPTO\nENDDATA\n", {129030}},
        {"THRU at the end of the line", "DRESP1,1,D,DISP,,,3,10,11,THRU\n+,20\nENDDATA\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(ResponseReaderTest, ContinuationValuesByType) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids irsp1a;
    };
    const Case cases[] = {
        {"stress: a word fails the field check", "DRESP1,1,S,STRESS,PSHELL,,9,10\n+,ABC\nENDDATA\n", {129002},
         {10, 0}},
        {"displacement: a real is invalid", "DRESP1,1,D,DISP,,,1,10\n+,2.5,11\nENDDATA\n", {120002},
         {10, 999999, 11}},
        {"displacement: THRU on a continuation", "DRESP1,1,D,DISP,,,1,10\n+,THRU,15\nENDDATA\n", {},
         {10, -1, 15}},
        {"displacement: another word", "DRESP1,1,D,DISP,,,1,10\n+,UNTIL,15\nENDDATA\n", {129030},
         {10, -1, 15}},
        {"frequency takes blank continuations", "DRESP1,1,F,FREQ,2\n+,5\nENDDATA\n", {129002}, {0}},
        {"mass of the whole model", "DRESP1,1,M,MASS\n+,5,,6\nENDDATA\n", {129610, 129610}, {0, 0}},
        {"mass of properties", "DRESP1,1,M,MASS,PSHELL,,,1\n+,5,,6\nENDDATA\n", {}, {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(head("IRSP1A", static_cast<int>(c.irsp1a.size())), c.irsp1a);
    }
}

TEST_F(ResponseReaderTest, ContinuationMovesLastAttributeWord) {
    prepare("DRESP1,1,D,DISP,,,1,10\n+,2.5,11\nENDDATA\n");
    run();
    const Ids row = int_row("IRESP1", 7, 1);
    EXPECT_EQ(row[4], 1);
    EXPECT_EQ(row[5], 3);
}

TEST_F(ResponseReaderTest, MassAndVolumeClasses) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        int word2;
        int nd;
    };
    const Case cases[] = {
        {"material", "DRESP1,1,M,MASS,MAT1,,,5\nENDDATA\n", {}, 2, 0},
        {"property kind", "DRESP1,1,M,MASS,PSHELL,,,5\nENDDATA\n", {}, 1, 3},
        {"PBARL taken as PBAR", "DRESP1,1,V,VOLUME,PBARL,,,5\nENDDATA\n", {}, 1, 2},
        {"whole model", "DRESP1,1,M,MASS\nENDDATA\n", {}, 0, 0},
        {"element ids refused", "DRESP1,1,M,MASS,ELEM,,,5\nENDDATA\n", {129064}, 0, 0},
        {"volume of a spring refused", "DRESP1,1,V,VOLUME,PELAS,,,5\nENDDATA\n", {129067}, 0, 0},
        {"blank type with ids", "DRESP1,1,M,MASS,,,,5,6\nENDDATA\n", {129610, 129610}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(int_row("IRESP1", 7, 1)[1], c.word2);
        EXPECT_EQ(head("ND$", 1), (Ids{c.nd}));
    }
}

TEST_F(ResponseReaderTest, PropertyTypeWordsByResponse) {
    struct Case {
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"DRESP1,1,F,FORCE,PVECTOR,,1,5\nENDDATA\n", {}},
        {"DRESP1,1,F,FORCE,PSOLID,,1,5\nENDDATA\n", {129027}},
        {"DRESP1,1,F,FINDEX,PCOMP,,1,5\nENDDATA\n", {}},
        {"DRESP1,1,F,FINDEX,PSHELL,,1,5\nENDDATA\n", {129299}},
        {"DRESP1,1,F,STRESS,PBUSH,,1,5\nENDDATA\n", {}},
        {"DRESP1,1,F,STRESS,PDAMP,,1,5\nENDDATA\n", {129166}},
        {"DRESP1,1,F,STRAIN,PBAR,,1,5\nENDDATA\n", {129028}},
        {"DRESP1,1,F,DSTRAIN,PSOLID,,1,5\nENDDATA\n", {}},
        {"DRESP1,1,F,DFORCE,PVISC,,1,5\nENDDATA\n", {}},
        {"DRESP1,1,F,DFORCE,PCOMP,,1,5\nENDDATA\n", {129120}},
        {"DRESP1,1,F,DSTRESS,PCOMP,,1,5\nENDDATA\n", {129006}},
        {"DRESP1,1,F,DSTRESS,pshell,,1,5\nENDDATA\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulk);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(ResponseReaderTest, ModeNumbers) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        int word4;
        int highest;
    };
    const Case cases[] = {
        {"field 5", "DRESP1,1,F,FREQ,4\nENDDATA\n", {}, 4, 4},
        {"field 7", "DRESP1,1,F,EIGN,,,6\nENDDATA\n", {}, 6, 6},
        {"both fields", "DRESP1,1,F,FREQ,4,,6\nENDDATA\n", {129202}, 0, 0},
        {"neither field", "DRESP1,1,F,FREQ\nENDDATA\n", {129313}, 0, 0},
        {"LAMA needs a mode", "DRESP1,1,L,LAMA\nENDDATA\n", {129313}, 0, 0},
        {"RFREQ does not raise the highest mode", "DRESP1,1,F,RFREQ,9\nENDDATA\n", {}, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(int_row("IRESP1", 7, 1)[3], c.word4);
        EXPECT_EQ(response_reader.highest_mode, c.highest);
    }
}

TEST_F(ResponseReaderTest, HighestModeIsOnlyRaised) {
    prepare("DRESP1,1,F,FREQ,7\nDRESP1,2,F,FREQ,3\nDRESP1,3,E,EVECT,5,,2,100\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(response_reader.highest_mode, 7);
    EXPECT_EQ(response_reader.evect, 1);
    EXPECT_EQ(response_reader.revect, 0);
    EXPECT_EQ(int_row("IRESP1", 7, 3), (Ids{21, 0, 0, 5, 1, 1, 2}));
}

TEST_F(ResponseReaderTest, EigenvectorAndInertiaFlags) {
    prepare("DRESP1,1,R,REVECT,2,,3,ALL\nDRESP1,2,I,INERTIA,,,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(response_reader.revect, 1);
    EXPECT_EQ(response_reader.inertia, 1);
    EXPECT_EQ(response_reader.highest_mode, 0);
    EXPECT_EQ(int_row("IRESP1", 7, 1), (Ids{24, 0, 0, 2, 1, 1, 3}));
    EXPECT_EQ(int_row("IRESP1", 7, 2), (Ids{25, 1, 0, 1, 0, 0, 0}));
}

TEST_F(ResponseReaderTest, UserFieldResponsesNeedTheUfdataFile) {
    prepare("DRESP1,1,U,UFDISP,,,2,5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129615}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DRESP1    FIELD NUMBER :  4"));

    restart();
    prepare("DRESP1,1,U,UFDISP,,,5,5\nDRESP1,2,U,UFVELO,,,4,6\nENDDATA\n");
    kvc12f.c[0] = 'u';
    run();
    EXPECT_EQ(codes(), (Codes{129609}));
    EXPECT_EQ(int_row("IRESP1", 7, 2), (Ids{28, 1, 0, 4, 1, 1, 0}));
}

TEST_F(ResponseReaderTest, FaultyLineKeepsItsRowEmpty) {
    prepare("DRESP1,-1,D,DISP,,,1,10\nDRESP1,2,E,DISP,,,1,11\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002}));
    EXPECT_EQ(ints("IDRSP1"), (Ids{0, 0, 2, 2}));
    EXPECT_EQ(int_row("ICRSP1", 8, 1), (Ids(8, 0)));
    EXPECT_EQ(int_row("IRESP1", 7, 1), (Ids{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("IRESP1", 7, 2), (Ids{3, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(head("IRSP1A", 1), (Ids{11}));
}

TEST_F(ResponseReaderTest, StrictModeBlankThenData) {
    prepare("DRESP1,1,D,DISP,,,1,10,,20\nENDDATA\n", true);
    run();
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_TRUE(output_contains(", FIELD #:  10."));

    restart();
    prepare("DRESP1,1,D,DISP,,,1,10,,20\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP1A"), (Ids{10, 20}));
}

TEST_F(ResponseReaderTest, StrictModeCarriesTheBlankToContinuations) {
    prepare("DRESP1,1,D,DISP,,,1,10,11\n+,12\nENDDATA\n", true);
    run();
    EXPECT_EQ(codes(), (Codes{129019}));
    EXPECT_EQ(head("IRSP1A", 3), (Ids{10, 11, 0}));
}

TEST_F(ResponseReaderTest, StrictModeRequiresAttributes) {
    struct Case {
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        // The first attribute is required in strict mode.
        {"DRESP1,1,D,STRESS,PSHELL,,1\nENDDATA\n", {129002}},
        // MASS with a property kind and no ids.
        {"DRESP1,1,M,MASS,PSHELL\nENDDATA\n", {129065}},
        // MASS of the whole model with ids.
        {"DRESP1,1,M,MASS,,,,5\nENDDATA\n", {129610, 129066}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulk);
        restart();
        prepare(c.bulk, true);
        run();
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(ResponseReaderTest, OptimizerEntriesArePassedOver) {
    prepare("DOPT,DESMAX,10\n+,DELP,0.5\nDRESP1,1,D,DISP,,,1,10\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IRSP1A"), (Ids{10}));
    EXPECT_EQ(int_row("IRESP1", 7, 1), (Ids{3, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(response_reader.inrsp1, 1);
}

TEST_F(ResponseReaderTest, StrayContinuationIsRefused) {
    prepare("DRESPU,1,U\n+,5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129307}));
    EXPECT_EQ(ierr(), 1);
}

}  // namespace kelvora
