// The non-structural mass reader kv12rn through the bulk reader harness.
#include "input/nsm_reader.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {

class NsmReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        nsm_reader.reset();
    }
    void TearDown() override {
        nsm_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts and
    // the requested sets IDNSM (word 2 of each row, ascending).
    void prepare(std::string_view bulk, const std::vector<int>& requested = {}, int jnsm_rows = -1) {
        load(bulk);
        words_ = NsmDriverWords{};
        create_ints("INSM", 3 * kvc12a(316));
        const int nj = jnsm_rows >= 0 ? jnsm_rows : kvc12a(317);
        create_ints("JNSM", nj);
        create_dbls("RNSM", nj);
        create_ints("INSML", 3 * kvc12a(318));
        create_ints("JNSML", kvc12a(319));
        create_dbls("RNSML", kvc12a(318));
        create_ints("INSMAD", 4 * kvc12a(320));
        create_ints("INSMAS", kvc12a(321));
        words_.idnsm_rows = key_table("IDNSM", requested, 2);
        reader(5) = [this](BulkReadContext& c) { kv12rn(c, words_); };
    }

    NsmDriverWords words_;
};

struct NsmCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids insm;   // rows used, 3 words each
    Ids jnsm;
    Vals rnsm;
    Ids insml;
    Ids jnsml;
    Vals rnsml;
};

TEST_F(NsmReaderTest, NsmAndNsmlForms) {
    const NsmCase cases[] = {
        // Two pairs: one INSM row, two properties with their own values.
        {"NSM pairs", "NSM,7,PSHELL,10,0.5,11,0.7\nENDDATA\n", {}, {7, 2, 3}, {10, 11}, {0.5, 0.7}, {}, {}, {}},
        // The same as NSML: one INSML row per pair.
        {"NSML pairs", "NSML,7,PSHELL,10,0.5,11,0.7\nENDDATA\n", {}, {}, {}, {}, {7, 1, 3, 7, 2, 3}, {10, 11},
         {0.5, 0.7}},
        {"lower-case type", "NSM,7,pbarl,,,12,1.5\nENDDATA\n", {}, {7, 1, 2}, {12}, {1.5}, {}, {}, {}},
        {"misspelt type", "NSM,7,PSHEL,10,0.5\nENDDATA\n", {129628}, {}, {}, {}, {}, {}, {}},
        {"shortened type", "NSM,7,PBEA,10,0.5\nENDDATA\n", {129628}, {}, {}, {}, {}, {}, {}},
        // An incomplete pair, and so no complete one.
        {"half pair", "NSM,7,PROD,10\nENDDATA\n", {129629, 129630}, {}, {}, {}, {}, {}, {}},
        {"no pair", "NSM,7,PROD\nENDDATA\n", {129630}, {}, {}, {}, {}, {}, {}},
        // A continuation line after NSM is ignored without a message.
        {"NSM continuation", "NSM,7,PCOMP,10,0.5\n+,X,Y\nENDDATA\n", {}, {7, 1, 13}, {10}, {0.5}, {}, {}, {}},
        // NSM1 list forms.
        {"ALL", "NSM1,7,PSHELL,0.3,ALL\nENDDATA\n", {}, {7, 1, 3}, {-1}, {0.3}, {}, {}, {}},
        {"ALL in lower case with extra fields", "NSM1,7,PSHELL,0.3,all,5,6\nENDDATA\n", {-129633}, {7, 1, 3}, {-1},
         {0.3}, {}, {}, {}},
        {"another word for ALL", "NSM1,7,PSHELL,0.3,NONE\nENDDATA\n", {129632}, {}, {}, {}, {}, {}, {}},
        {"THRU", "NSM1,7,PSHELL,0.3,5,THRU,9\nENDDATA\n", {}, {7, 5, 3}, {5, 6, 7, 8, 9},
         {0.3, 0.3, 0.3, 0.3, 0.3}, {}, {}, {}},
        {"descending THRU", "NSM1,7,PSHELL,0.3,9,THRU,5\nENDDATA\n", {129639}, {}, {}, {}, {}, {}, {}},
        {"THRU BY", "NSM1,7,PSHELL,0.3,1,THRU,10,BY,4\nENDDATA\n", {}, {7, 3, 3}, {1, 5, 9}, {0.3, 0.3, 0.3}, {},
         {}, {}},
        // A number in field 9 without BY is not used.
        {"THRU with a stray step", "NSM1,7,PSHELL,0.3,1,THRU,10,,4\nENDDATA\n", {}, {7, 10, 3},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Vals(10, 0.3), {}, {}, {}},
        {"THRU with another word", "NSM1,7,PSHELL,0.3,1,TO,10\nENDDATA\n", {129002, 129634}, {}, {}, {}, {}, {}, {}},
        {"BY without a step", "NSM1,7,PSHELL,0.3,1,THRU,10,BY\nENDDATA\n", {129637}, {}, {}, {}, {}, {}, {}},
        {"list with a gap", "NSM1,7,PSHELL,0.3,5,,7\nENDDATA\n", {}, {7, 2, 3}, {5, 7}, {0.3, 0.3}, {}, {}, {}},
        {"list with a word", "NSM1,7,PSHELL,0.3,5,,X\nENDDATA\n", {129637}, {}, {}, {}, {}, {}, {}},
        // Continuation lines append with the entry's value.
        {"NSM1 continuation", "NSM1,7,PSHELL,0.3,5,6\n+,20,21\nENDDATA\n", {}, {7, 4, 3}, {5, 6, 20, 21},
         {0.3, 0.3, 0.3, 0.3}, {}, {}, {}},
        // An NSML1 of one property takes its continuation lines as well.
        {"NSML1 continuation", "NSML1,7,PBAR,2.5,5\n+,6,7\nENDDATA\n", {}, {}, {}, {}, {7, 3, 2}, {5, 6, 7},
         {2.5}},
        {"THRU continuation", "NSML1,7,PBAR,2.5,5,THRU,6\n+,9\nENDDATA\n", {}, {}, {}, {}, {7, 3, 2}, {5, 6, 9},
         {2.5}},
        // The ALL form takes no further properties: they are reported as ignored.
        {"ALL continuation", "NSM1,7,PSHELL,0.3,ALL\n+,20\nENDDATA\n", {-129633}, {7, 1, 3}, {-1}, {0.3}, {}, {},
         {}},
        // Continuation lines of a rejected first line are neither checked nor stored.
        {"rejected first line", "NSM1,7,PSHELL,0.3,NONE\n+,X\n+,20\nENDDATA\n", {129632}, {}, {}, {}, {}, {},
         {}},
        // Entries of one kind spread over the deck: each list follows the one before.
        {"two entries", "NSM1,7,PROD,0.3,5\nNSM,8,PROD,6,0.4\nNSML1,9,PROD,0.5,ALL\nENDDATA\n", {},
         {7, 1, 1, 8, 2, 1}, {5, 6}, {0.3, 0.4}, {9, 1, 1}, {-1}, {0.5}},
    };
    for (const NsmCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        int errors = 0;
        for (int code : c.codes) errors += code > 0 ? 1 : 0;
        EXPECT_EQ(ierr(), errors);
        EXPECT_EQ(words_.insm * 3, static_cast<int>(c.insm.size()));
        EXPECT_EQ(head("INSM", words_.insm * 3), c.insm);
        EXPECT_EQ(head("JNSM", words_.jnsm), c.jnsm);
        EXPECT_EQ(dhead("RNSM", words_.jnsm), c.rnsm);
        EXPECT_EQ(words_.insml * 3, static_cast<int>(c.insml.size()));
        EXPECT_EQ(head("INSML", words_.insml * 3), c.insml);
        EXPECT_EQ(head("JNSML", words_.jnsml), c.jnsml);
        EXPECT_EQ(dhead("RNSML", words_.insml), c.rnsml);
    }
}

TEST_F(NsmReaderTest, MessagesNameTheFields) {
    prepare("NSM,7,PROD,10,,11,0.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129629}));
    EXPECT_TRUE(std::regex_search(output_text(), std::regex("FIELD NUMBERS +4 AND +5\\n"))) << output_text();
    EXPECT_EQ(reported_lines(), (std::vector<int>{1}));
}

TEST_F(NsmReaderTest, ThruRangeBeyondTheListIsCutWithAnError) {
    // The list holds four properties; the range names ten.
    prepare("NSM1,7,PSHELL,0.3,1,THRU,10\n+,20\nENDDATA\n", {}, 4);
    run();
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(words_.jnsm, 4);
    EXPECT_EQ(head("JNSM", 4), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(head("INSM", 3), (Ids{7, 4, 3}));
}

struct NsmaddCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids insmad;
    Ids insmas;
};

TEST_F(NsmReaderTest, Nsmadd) {
    const NsmaddCase cases[] = {
        {"selected", "NSMADD,100,1,2\n+,3\nENDDATA\n", {}, {1, 100, 1, 3}, {1, 2, 3}},
        {"two entries", "NSMADD,100,1\nNSMADD,200,4,5\nENDDATA\n", {}, {1, 100, 1, 1, 2, 200, 2, 3}, {1, 4, 5}},
        // Not requested: passed over with its continuation, even with bad fields.
        {"not selected", "NSMADD,300,X\n+,Y\nENDDATA\n", {}, {}, {}},
        {"own SID", "NSMADD,100,1,100\nENDDATA\n", {129631}, {}, {}},
        {"no set", "NSMADD,100\nENDDATA\n", {129630}, {}, {}},
        {"own SID on a continuation", "NSMADD,100,1\n+,100\nENDDATA\n", {129631}, {1, 100, 1, 1}, {1}},
        // A field check error on a continuation counts once; nothing appended.
        {"bad continuation", "NSMADD,100,1\n+,X\nENDDATA\n", {129002}, {1, 100, 1, 1}, {1}},
        {"blank continuation", "NSMADD,100,1\n+\nENDDATA\n", {}, {1, 100, 1, 1}, {1}},
    };
    for (const NsmaddCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {100, 200});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(head("INSMAD", words_.insmad * 4), c.insmad);
        EXPECT_EQ(head("INSMAS", words_.insmas), c.insmas);
    }
    // Without requested sets every NSMADD is passed over.
    TearDown();
    SetUp();
    prepare("NSMADD,100,1\nENDDATA\n");
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(words_.insmad, 0);
}

}  // namespace kelvora
