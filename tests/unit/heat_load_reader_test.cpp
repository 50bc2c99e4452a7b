// The heat load reader kv12rq through the bulk reader harness.
#include "input/heat_load_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {

class HeatLoadReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        heat_load_reader.reset();
    }
    void TearDown() override {
        heat_load_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts
    // (a list array may be given fewer rows) and IDHEAT with the requested
    // sets (ascending).
    void prepare(std::string_view bulk, const Ids& requested = {5}, int list_rows = -1) {
        load(bulk);
        words_ = HeatLoadDriverWords{};
        create_ints("IQBDY1", 3 * kvc12a(90));
        create_dbls("RQBDY1", kvc12a(90));
        create_ints("JQBDY1", list_rows >= 0 ? list_rows : kvc12a(91));
        create_ints("IQBDY2", 2 * kvc12a(92));
        create_dbls("RQBDY2", 4 * kvc12a(92));
        create_ints("IQHBDY", 6 * kvc12a(93));
        create_dbls("RQHBDY", 2 * kvc12a(93));
        create_ints("IQVECT", 3 * kvc12a(94));
        create_dbls("RQVECT", 4 * kvc12a(94));
        create_ints("JQVECT", list_rows >= 0 ? list_rows : kvc12a(95));
        create_ints("IQVOL", 3 * kvc12a(96));
        create_dbls("RQVOL", kvc12a(96));
        create_ints("JQVOL", list_rows >= 0 ? list_rows : kvc12a(97));
        words_.idheat_rows = key_table("IDHEAT", requested);
        reader(8) = [this](BulkReadContext& c) { kv12rq(c, words_); };
    }

    HeatLoadDriverWords words_;
};

// Element list entries: QBDY1, QVOL and QVECT.
struct ListCase {
    const char* name;
    const char* bulk;
    Codes codes;
    const char* rows;   // IQBDY1, IQVOL or IQVECT
    Ids irows;          // the rows used, 3 words each
    const char* list;   // JQBDY1, JQVOL or JQVECT
    Ids elements;
    const char* values; // RQBDY1, RQVOL or RQVECT
    Vals rvalues;
};

TEST_F(HeatLoadReaderTest, ElementListEntries) {
    const ListCase cases[] = {
        {"QBDY1 THRU", "QBDY1,5,2.5,10,THRU,14\nENDDATA\n", {}, "IQBDY1", {5, 1, 5}, "JQBDY1",
         {10, 11, 12, 13, 14}, "RQBDY1", {2.5}},
        // A range that does not ascend keeps its first element alone.
        {"QBDY1 THRU downwards", "QBDY1,5,2.5,10,THRU,9\nENDDATA\n", {}, "IQBDY1", {5, 1, 1}, "JQBDY1", {10},
         "RQBDY1", {2.5}},
        {"QBDY1 list", "QBDY1,5,-1.5,10,11,12\nENDDATA\n", {}, "IQBDY1", {5, 1, 3}, "JQBDY1", {10, 11, 12},
         "RQBDY1", {-1.5}},
        {"QBDY1 data after a blank", "QBDY1,5,2.5,10,11,,13\nENDDATA\n", {129019}, "IQBDY1", {}, "JQBDY1", {},
         "RQBDY1", {}},
        {"QBDY1 zero value", "QBDY1,5,0.0,10\nENDDATA\n", {129002}, "IQBDY1", {}, "JQBDY1", {}, "RQBDY1", {}},
        {"QBDY1 bad THRU word", "QBDY1,5,1.0,10,THRO,12\nENDDATA\n", {129002}, "IQBDY1", {}, "JQBDY1", {},
         "RQBDY1", {}},
        // An unrequested set is passed over silently, even with bad fields.
        {"QBDY1 unrequested", "QBDY1,6,X,10,,12\nENDDATA\n", {}, "IQBDY1", {}, "JQBDY1", {}, "RQBDY1", {}},
        // Lines of one kind spread over the deck fill consecutive rows.
        {"QBDY1 twice", "QBDY1,5,1.0,10\nQVOL,5,3.0,7\nQBDY1,5,2.0,20,21\nENDDATA\n", {}, "IQBDY1",
         {5, 1, 1, 5, 2, 3}, "JQBDY1", {10, 20, 21}, "RQBDY1", {1.0, 2.0}},
        {"QBDY1 continuation", "QBDY1,5,1.0,10\n+,11\nENDDATA\n", {129056}, "IQBDY1", {5, 1, 1}, "JQBDY1",
         {10}, "RQBDY1", {1.0}},
        {"QVOL THRU", "QVOL,5,4.0,3,THRU,5\nENDDATA\n", {}, "IQVOL", {5, 1, 3}, "JQVOL", {3, 4, 5}, "RQVOL",
         {4.0}},
        {"QVOL list", "QVOL,5,4.0,3,8,9,10,11,12\nENDDATA\n", {}, "IQVOL", {5, 1, 6}, "JQVOL",
         {3, 8, 9, 10, 11, 12}, "RQVOL", {4.0}},
        // QVECT with elements in fields 7 to 9 and two more on a continuation.
        {"QVECT continued", "QVECT,5,3.0,1.,0.,0.,10,11,12\n+,13,14\nENDDATA\n", {}, "IQVECT", {5, 1, 5},
         "JQVECT", {10, 11, 12, 13, 14}, "RQVECT", {3.0, 1.0, 0.0, 0.0}},
        {"QVECT two continuations", "QVECT,5,3.0,1.,0.,0.,10,11,12\n+,13,14,15,16,17,18,19,20\n+,21\nENDDATA\n",
         {}, "IQVECT", {5, 1, 12}, "JQVECT", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, "RQVECT",
         {3.0, 1.0, 0.0, 0.0}},
        // Field 9 blank: every filled continuation field comes after a blank.
        {"QVECT blank then continuation", "QVECT,5,3.0,0.,1.,0.,10,11\n+,13,14\nENDDATA\n", {129019, 129019},
         "IQVECT", {5, 1, 2}, "JQVECT", {10, 11}, "RQVECT", {3.0, 0.0, 1.0, 0.0}},
        {"QVECT THRU", "QVECT,5,3.0,0.,0.,-1.,10,THRU,13\nENDDATA\n", {}, "IQVECT", {5, 1, 4}, "JQVECT",
         {10, 11, 12, 13}, "RQVECT", {3.0, 0.0, 0.0, -1.0}},
        {"QVECT zero direction", "QVECT,5,3.0,0.,0.,0.,10\nENDDATA\n", {120011}, "IQVECT", {}, "JQVECT", {},
         "RQVECT", {}},
        // The continuation of a rejected QVECT is checked but stores nothing.
        {"QVECT rejected with continuation", "QVECT,5,3.0,,,,10,11,12\n+,13,X\nENDDATA\n", {120011, 129002},
         "IQVECT", {}, "JQVECT", {}, "RQVECT", {}},
        {"QVECT unrequested with continuation", "QVECT,7,3.0,,,,10,11,12\n+,13,X\nENDDATA\n", {}, "IQVECT", {},
         "JQVECT", {}, "RQVECT", {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        const int nrows = static_cast<int>(c.irows.size()) / 3;
        const std::string rows = c.rows;
        const int used = rows == "IQBDY1" ? words_.iqbdy1 : rows == "IQVOL" ? words_.iqvol : words_.iqvect;
        const int listed = rows == "IQBDY1" ? words_.jqbdy1 : rows == "IQVOL" ? words_.jqvol : words_.jqvect;
        EXPECT_EQ(used, nrows);
        EXPECT_EQ(ihead(c.rows, 3 * nrows), c.irows);
        EXPECT_EQ(listed, static_cast<int>(c.elements.size()));
        EXPECT_EQ(ihead(c.list, listed), c.elements);
        const int width = rows == "IQVECT" ? 4 : 1;
        EXPECT_EQ(dhead(c.values, width * nrows), c.rvalues);
    }
}

TEST_F(HeatLoadReaderTest, SetTableCountsTheEntriesOfEachRequestedSet) {
    prepare("QBDY1,5,1.0,10\nQBDY2,9,4,1.,2.,3.,4.\nQVOL,9,1.0,10\nQBDY1,7,1.0,10\nENDDATA\n", {5, 9});
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(ints("IDHEAT"), (Ids{0, 5, 1, 0, 9, 2}));
}

TEST_F(HeatLoadReaderTest, ListLongerThanItsArrayIsRejected) {
    prepare("QBDY1,5,2.5,10,THRU,14\nQBDY1,5,1.0,20\nENDDATA\n", {5}, 3);
    run();
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_EQ(ierr(), 1);
    // The long range takes no row; the entry after it takes the first.
    EXPECT_EQ(words_.iqbdy1, 1);
    EXPECT_EQ(words_.jqbdy1, 1);
    EXPECT_EQ(ihead("IQBDY1", 3), (Ids{5, 1, 1}));
    EXPECT_EQ(ihead("JQBDY1", 1), (Ids{20}));
}

TEST_F(HeatLoadReaderTest, QvectContinuationBeyondItsArrayIsCut) {
    prepare("QVECT,5,3.0,1.,0.,0.,10,11,12\n+,13,14\nENDDATA\n", {5}, 4);
    run();
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_EQ(ihead("IQVECT", 3), (Ids{5, 1, 4}));
    EXPECT_EQ(ihead("JQVECT", 4), (Ids{10, 11, 12, 13}));
}

struct Qbdy2Case {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids irow;
    Vals rrow;
};

TEST_F(HeatLoadReaderTest, Qbdy2) {
    const Qbdy2Case cases[] = {
        {"four values", "QBDY2,5,40,1.,2.,3.,4.\nENDDATA\n", {}, {5, 40}, {1.0, 2.0, 3.0, 4.0}},
        {"some blank", "QBDY2,5,40,,2.\nENDDATA\n", {}, {5, 40}, {0.0, 2.0, 0.0, 0.0}},
        {"all zero", "QBDY2,5,40,0.,0.,0.,0.\nENDDATA\n", {129045}, {}, {}},
        {"all blank", "QBDY2,5,40\nENDDATA\n", {129045}, {}, {}},
        {"continuation", "QBDY2,5,40,1.\n+,2.\nENDDATA\n", {129056}, {5, 40}, {1.0, 0.0, 0.0, 0.0}},
    };
    for (const Qbdy2Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("IQBDY2", 2 * words_.iqbdy2), c.irow);
        EXPECT_EQ(dhead("RQBDY2", 4 * words_.iqbdy2), c.rrow);
    }
}

struct QhbdyCase {
    const char* name;
    const char* bulk;
    Codes codes;  // warnings negative
    int errors;
    int warnings;
    Ids irow;
    Vals rrow;
};

TEST_F(HeatLoadReaderTest, Qhbdy) {
    const QhbdyCase cases[] = {
        {"POINT with area", "QHBDY,5,POINT,4.0,2.0,10\nENDDATA\n", {}, 0, 0, {5, 1, 10, 0, 0, 0}, {2.0, 4.0}},
        // A blank area factor for POINT is a warning; the row is kept.
        {"POINT blank area", "QHBDY,5,point,4.0,,10\nENDDATA\n", {-129057}, 0, 1, {5, 1, 10, 0, 0, 0},
         {0.0, 4.0}},
        {"LINE", "QHBDY,5,LINE,4.0,1.5,10,11\nENDDATA\n", {}, 0, 0, {5, 2, 10, 11, 0, 0}, {1.5, 4.0}},
        // Repeated grids: reported and counted as a warning, the row stays.
        {"LINE repeated grid", "QHBDY,5,LINE,4.0,1.5,10,10\nENDDATA\n", {-129046}, 0, 1, {5, 2, 10, 10, 0, 0},
         {1.5, 4.0}},
        {"REV", "QHBDY,5,REV,4.0,,10,11\nENDDATA\n", {}, 0, 0, {5, 3, 10, 11, 0, 0}, {0.0, 4.0}},
        {"AREA3", "QHBDY,5,AREA3,4.0,,10,11,12\nENDDATA\n", {}, 0, 0, {5, 4, 10, 11, 12, 0}, {0.0, 4.0}},
        {"AREA4", "QHBDY,5,AREA4,4.0,0.0,10,11,12,13\nENDDATA\n", {}, 0, 0, {5, 5, 10, 11, 12, 13}, {0.0, 4.0}},
        {"AREA3 with area", "QHBDY,5,AREA3,4.0,2.0,10,11,12\nENDDATA\n", {129055}, 1, 0, {}, {}},
        {"AREA4 with three grids", "QHBDY,5,AREA4,4.0,,10,11,12\nENDDATA\n", {129052}, 1, 0, {}, {}},
        {"POINT with two grids", "QHBDY,5,POINT,4.0,1.0,10,11\nENDDATA\n", {129052}, 1, 0, {}, {}},
        {"unknown shape", "QHBDY,5,BOX,4.0,1.0,10\nENDDATA\n", {129034}, 1, 0, {}, {}},
        {"grid after a blank", "QHBDY,5,AREA3,4.0,,10,11,,12\nENDDATA\n", {129019}, 1, 0, {}, {}},
        {"continuation", "QHBDY,5,POINT,4.0,2.0,10\n+,1\nENDDATA\n", {129056}, 1, 0, {5, 1, 10, 0, 0, 0},
         {2.0, 4.0}},
    };
    for (const QhbdyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.errors);
        EXPECT_EQ(ctx().iwarn, c.warnings);
        EXPECT_EQ(ihead("IQHBDY", 6 * words_.iqhbdy), c.irow);
        EXPECT_EQ(dhead("RQHBDY", 2 * words_.iqhbdy), c.rrow);
    }
}

TEST_F(HeatLoadReaderTest, ErrorsAreReportedWithTheLineOfTheEntry) {
    prepare("QBDY1,5,1.0,10\nQBDY1,5,1.0,10,11,,13\nENDDATA\n");
    run();
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RQ"}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{2}));
}

}  // namespace kelvora
