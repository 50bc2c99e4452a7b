// The dynamic tables of the frequency-response reader kv12rf through the
// bulk reader harness: TABDMP1, TABLED1 to TABLED4 and TABRND1.
#include "input/dynamic_table_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {
namespace {

class DynamicTableReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        frequency_reader.reset();
    }
    void TearDown() override {
        frequency_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the table arrays from the prescan's
    // counts and the set tables: IDTDMP and IDTRT1 (id in word 2) and
    // IDDTBL (id in word 4), each with the given ids (ascending).
    void prepare(std::string_view bulk, const Ids& tdmp, const Ids& dtbl, const Ids& trt1) {
        load(bulk);
        w_ = FrequencyDriverWords{};
        create_ints("ITBDMP", 4 * kvc12a(124));
        create_dbls("TABDMP", 2 * kvc12a(125));
        create_ints("ITABL1", 3 * kvc12a(129));
        create_dbls("TABLE1", 2 * kvc12a(130));
        create_ints("ITABL2", 3 * kvc12a(131));
        create_dbls("RTABL2", kvc12a(131));
        create_dbls("TABLE2", 2 * kvc12a(132));
        create_ints("ITABL3", 3 * kvc12a(133));
        create_dbls("RTABL3", 2 * kvc12a(133));
        create_dbls("TABLE3", 2 * kvc12a(134));
        create_ints("ITABL4", 3 * kvc12a(135));
        create_dbls("RTABL4", 4 * kvc12a(135));
        create_dbls("TABLE4", kvc12a(136));
        create_ints("ITRND1", 5 * kvc12a(302));
        create_dbls("RTRND1", 2 * kvc12a(303));
        w_.idtdmp_rows = numbered_table("IDTDMP", tdmp, 3, 2);
        w_.iddtbl_rows = numbered_table("IDDTBL", dtbl, 4, 4);
        w_.idtrt1_rows = numbered_table("IDTRT1", trt1, 3, 2);
        reader(7) = [this](BulkReadContext& c) { kv12rf(c, w_); };
    }

    FrequencyDriverWords w_;
};

// TABLED1, TABLED2 and TABLED3: the point lists and the checks of a table.
struct XyCase {
    const char* name;
    const char* bulk;
    Codes codes;
    const char* rows;    // ITABLi
    Ids irows;           // rows used, 3 words each
    const char* points;  // TABLEi
    Vals xy;
};

TEST_F(DynamicTableReaderTest, XyTables) {
    const XyCase cases[] = {
        // The first pair of a line must be numeric.
        {"ENDT alone on a line", "TABLED1,5\n+,1.,1.,2.,4.,2.,5.,3.,9.\n+,ENDT\nENDDATA\n", {129002, 129002}, "ITABL1",
         {5, 1, 4}, "TABLE1", {1, 1, 2, 4, 2, 5, 3, 9}},
        // Only the two points at either end must not repeat their abscissa.
        {"repeated abscissa at the end", "TABLED1,5\n+,1.,1.,2.,4.,2.,5.,ENDT\nENDDATA\n", {129132}, "ITABL1",
         {5, 1, 3}, "TABLE1", {1, 1, 2, 4, 2, 5}},
        {"non-decreasing x", "TABLED1,5\n+,1.,1.,2.,4.,2.,5.,3.,9.\n+,4.,4.,ENDT\nENDDATA\n", {}, "ITABL1",
         {5, 1, 5}, "TABLE1", {1, 1, 2, 4, 2, 5, 3, 9, 4, 4}},
        {"repeated first abscissa", "TABLED1,5\n+,1.,1.,1.,2.,3.,9.,ENDT\nENDDATA\n", {129132}, "ITABL1",
         {5, 1, 3}, "TABLE1", {1, 1, 1, 2, 3, 9}},
        {"repeated last abscissa", "TABLED1,5\n+,1.,1.,3.,2.,3.,9.,ENDT\nENDDATA\n", {129132}, "ITABL1",
         {5, 1, 3}, "TABLE1", {1, 1, 3, 2, 3, 9}},
        {"not monotonic", "TABLED1,5\n+,1.,1.,3.,2.,2.,5.,ENDT\nENDDATA\n", {129084}, "ITABL1", {5, 1, 3},
         "TABLE1", {1, 1, 3, 2, 2, 5}},
        {"descending", "TABLED1,5\n+,3.,1.,2.,2.,1.,5.,ENDT\nENDDATA\n", {}, "ITABL1", {5, 1, 3}, "TABLE1",
         {3, 1, 2, 2, 1, 5}},
        {"one point", "TABLED1,5\n+,1.,1.,ENDT\nENDDATA\n", {129116}, "ITABL1", {5, 1, 1}, "TABLE1", {1, 1}},
        {"no continuation", "TABLED1,5\nTABLED1,6\n+,1.,1.,2.,2.,ENDT\nENDDATA\n", {120050}, "ITABL1",
         {5, 1, 1, 6, 1, 2}, "TABLE1", {1, 1, 2, 2}},
        {"unrequested", "TABLED1,7,X\n+,1.,1.,A,B\nENDDATA\n", {}, "ITABL1", {}, "TABLE1", {}},
        // A pair with SKIP is passed over whatever the other member holds.
        {"SKIP", "TABLED2,5,0.5\n+,1.,1.,2.,2.,3.,3.,4.,4.\n+,5.,5.,skip,x,ENDT\nENDDATA\n", {}, "ITABL2",
         {5, 1, 5}, "TABLE2", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {"ENDT with data after its pair", "TABLED2,5,0.5\n+,1.,1.,2.,2.,ENDT,3.,4.\nENDDATA\n", {120003},
         "ITABL2", {5, 1, 2}, "TABLE2", {1, 1, 2, 2}},
        {"ENDT then a continuation", "TABLED2,5,0.5\n+,1.,1.,2.,2.,ENDT\n+,5.,5.\nENDDATA\n",
         {129083, 129019, 129019}, "ITABL2", {5, 1, 2}, "TABLE2", {1, 1, 2, 2}},
        // The blank in field 7 puts field 9 after a blank: the line is not read.
        {"ENDT, a blank and data", "TABLED2,5,0.5\n+,1.,1.,2.,2.,ENDT,,,9.\nENDDATA\n", {129019}, "ITABL2",
         {5, 1, 1}, "TABLE2", {}},
        {"other word", "TABLED2,5,0.5\n+,1.,1.,3.,3.,FOO,2.,ENDT\nENDDATA\n", {129082, 120003}, "ITABL2",
         {5, 1, 2}, "TABLE2", {1, 1, 3, 3}},
        {"half a pair", "TABLED2,5,0.5\n+,1.,1.,2.,3.,4.\nENDDATA\n", {129008}, "ITABL2", {5, 1, 2}, "TABLE2",
         {1, 1, 2, 3}},
        {"blank pair in the middle", "TABLED2,5,0.5\n+,1.,1.,,,3.,3.\nENDDATA\n", {129019, 129019}, "ITABL2",
         {5, 1, 1}, "TABLE2", {}},
        {"line ending with a blank", "TABLED2,5,0.5\n+,1.,1.,2.,2.\n+,3.,3.,ENDT\nENDDATA\n",
         {129019, 129019, 129019}, "ITABL2", {5, 1, 2}, "TABLE2", {1, 1, 2, 2}},
        {"bad header", "TABLED2,5\n+,1.,1.,2.,2.,ENDT\nENDDATA\n", {129002}, "ITABL2", {}, "TABLE2", {}},
        {"TABLED3", "TABLED3,5,0.5,2.0\n+,1.,1.,2.,2.,ENDT\nENDDATA\n", {}, "ITABL3", {5, 1, 2}, "TABLE3",
         {1, 1, 2, 2}},
        {"TABLED3 zero X2", "TABLED3,5,0.5,0.0\n+,1.,1.,2.,2.,ENDT\nENDDATA\n", {129002}, "ITABL3", {},
         "TABLE3", {}},
    };
    for (const XyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {}, {5, 6}, {});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        const std::string rows = c.rows;
        const int used = rows == "ITABL1" ? w_.tabl1 : rows == "ITABL2" ? w_.tabl2 : w_.tabl3;
        const int points = rows == "ITABL1" ? w_.tabl1_points : rows == "ITABL2" ? w_.tabl2_points : w_.tabl3_points;
        EXPECT_EQ(ihead(c.rows, 3 * used), c.irows);
        EXPECT_EQ(dhead(c.points, 2 * points), c.xy);
    }
}

TEST_F(DynamicTableReaderTest, RepeatedAbscissaMessageNamesTheTableAndValue) {
    prepare("TABLED1,5\n+,1.,1.,1.,2.,3.,9.,ENDT\nENDDATA\n", {}, {5}, {});
    run();
    EXPECT_TRUE(output_contains("FREQUENCY DUPLICATION ERROR ON TABLED1   #       5."));
    EXPECT_TRUE(output_contains("FREQUENCIES VALUE IS:  1.0"));
}

TEST_F(DynamicTableReaderTest, TablesOfOneIdentificationNumber) {
    // Two TABLED2 with one ID: the second is rejected and its points ignored.
    prepare("TABLED2,5,1.0\n+,1.,1.,2.,2.,ENDT\nTABLED2,5,2.0\n+,3.,3.,4.,4.,ENDT\nENDDATA\n", {}, {5}, {});
    run();
    EXPECT_EQ(codes(), (Codes{129101}));
    EXPECT_EQ(w_.tabl2, 1);
    EXPECT_EQ(ihead("ITABL2", 3), (Ids{5, 1, 2}));
    EXPECT_EQ(dhead("RTABL2", 1), (Vals{1.0}));
    EXPECT_EQ(dhead("TABLE2", 2 * w_.tabl2_points), (Vals{1, 1, 2, 2}));
    // IDDTBL: kind 2, row 1, the id in word 4.
    EXPECT_EQ(ints("IDDTBL"), (Ids{1, 2, 1, 5}));

    // TABLED1 to TABLED4 share the numbers; TABRND1 has its own.
    TearDown();
    SetUp();
    prepare("TABLED1,5\n+,1.,1.,2.,2.,ENDT\nTABLED3,5,0.,1.\n+,1.,1.,2.,2.,ENDT\nTABRND1,5\n+,1.,1.,2.,2.,ENDT\n"
            "TABRND1,5\n+,3.,3.,4.,4.\nENDDATA\n",
            {}, {5}, {5});
    run();
    EXPECT_EQ(codes(), (Codes{129101, 129101}));
    EXPECT_EQ(w_.tabl1, 1);
    EXPECT_EQ(w_.tabl3, 0);
    EXPECT_EQ(w_.trnd1, 1);
    EXPECT_EQ(ints("IDTRT1"), (Ids{1, 5, 1}));
    EXPECT_EQ(dhead("RTRND1", 2 * w_.trnd1_points), (Vals{1, 1, 2, 2}));
}

TEST_F(DynamicTableReaderTest, Tabled4Coefficients) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids irow;
        Vals x;
        Vals coefficients;
    };
    const Case cases[] = {
        {"coefficients", "TABLED4,5,0.,1.,0.,10.\n+,1.,2.,3.,ENDT\nENDDATA\n", {}, {5, 1, 3}, {0, 1, 0, 10},
         {1, 2, 3}},
        {"S word passed over", "TABLED4,5,0.,1.,0.,10.\n+,1.,sxx,2.,ENDT\nENDDATA\n", {}, {5, 1, 2},
         {0, 1, 0, 10}, {1, 2}},
        {"other word", "TABLED4,5,0.,1.,0.,10.\n+,1.,FOO,2.,ENDT\nENDDATA\n", {129082}, {5, 1, 2}, {0, 1, 0, 10},
         {1, 2}},
        {"ENDT then data", "TABLED4,5,0.,1.,0.,10.\n+,1.,ENDT,2.\nENDDATA\n", {120003}, {5, 1, 1},
         {0, 1, 0, 10}, {1}},
        {"two lines", "TABLED4,5,0.,1.,0.,10.\n+,1.,2.,3.,4.,5.,6.,7.,8.\n+,9.,ENDT\nENDDATA\n", {}, {5, 1, 9},
         {0, 1, 0, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"X3 equal to X4", "TABLED4,5,0.,1.,4.,4.\n+,1.,ENDT\nENDDATA\n", {129081}, {}, {}, {}},
        {"X2 zero", "TABLED4,5,0.,0.,0.,4.\n+,1.,ENDT\nENDDATA\n", {129002}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {}, {5}, {});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ihead("ITABL4", 3 * w_.tabl4), c.irow);
        EXPECT_EQ(dhead("RTABL4", 4 * w_.tabl4), c.x);
        EXPECT_EQ(dhead("TABLE4", w_.tabl4_coefs), c.coefficients);
    }
}

TEST_F(DynamicTableReaderTest, Tabdmp1) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids irow;
        Vals points;
    };
    const Case cases[] = {
        {"G", "TABDMP1,3,G\n+,0.,0.1,10.,0.2,ENDT\nENDDATA\n", {}, {3, 1, 1, 2}, {0, 0.1, 10, 0.2}},
        {"blank type", "TABDMP1,3\n+,0.,0.1,10.,0.2,ENDT\nENDDATA\n", {}, {3, 1, 1, 2}, {0, 0.1, 10, 0.2}},
        {"CRIT", "TABDMP1,3,crit\n+,0.,0.1,10.,0.2,ENDT\nENDDATA\n", {}, {3, 2, 1, 2}, {0, 0.1, 10, 0.2}},
        {"Q", "TABDMP1,3,Q\n+,0.,0.1,10.,0.2,ENDT\nENDDATA\n", {}, {3, 3, 1, 2}, {0, 0.1, 10, 0.2}},
        // A bad word is reported and the row is kept with type 1.
        {"bad type", "TABDMP1,3,FOO\n+,0.,0.1,10.,0.2,ENDT\nENDDATA\n", {129080}, {3, 1, 1, 1}, {}},
        {"one point", "TABDMP1,3\n+,0.,0.1,ENDT\nENDDATA\n", {129117}, {3, 1, 1, 1}, {0, 0.1}},
        {"negative frequency", "TABDMP1,3\n+,-1.,0.1,10.,0.2,ENDT\nENDDATA\n", {129002}, {3, 1, 1, 1}, {}},
        {"no continuation", "TABDMP1,3\nENDDATA\n", {120050}, {3, 1, 1, 1}, {}},
        {"unrequested", "TABDMP1,4\n+,0.,0.1\nENDDATA\n", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {3}, {}, {});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("ITBDMP", 4 * w_.tbdmp), c.irow);
        EXPECT_EQ(dhead("TABDMP", 2 * w_.tbdmp_points), c.points);
    }
}

TEST_F(DynamicTableReaderTest, Tabrnd1) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids irows;  // 5 words per row
        Vals points;
    };
    const Case cases[] = {
        {"LOG LINEAR", "TABRND1,3,LOG,linear\n+,1.,1.,2.,4.,ENDT\nENDDATA\n", {}, {3, 1, 0, 1, 2},
         {1, 1, 2, 4}},
        {"LOGARITHMIC", "TABRND1,3,LOGARITHMIC\n+,1.,1.,2.,4.,ENDT\nENDDATA\n", {}, {3, 1, 0, 1, 2},
         {1, 1, 2, 4}},
        {"bad interpolation", "TABRND1,3,CUBIC\n+,1.,1.,2.,4.,ENDT\nENDDATA\n", {129563}, {}, {}},
        {"one point", "TABRND1,3\n+,1.,1.,ENDT\nENDDATA\n", {129564}, {3, 0, 0, 1, 1}, {1, 1}},
        // A table without points ends before it starts; the next one starts
        // at the same position and does not overlap it.
        {"empty then full", "TABRND1,3\nTABRND1,4\n+,1.,1.,2.,2.,ENDT\nENDDATA\n", {129564},
         {3, 0, 0, 1, 0, 4, 0, 0, 1, 2}, {1, 1, 2, 2}},
        {"all pairs skipped", "TABRND1,3\n+,SKIP,SKIP,ENDT\nTABRND1,4\n+,1.,1.,2.,2.,ENDT\nENDDATA\n", {129564},
         {3, 0, 0, 1, 0, 4, 0, 0, 1, 2}, {1, 1, 2, 2}},
        {"full then empty", "TABRND1,4\n+,1.,1.,2.,2.,ENDT\nTABRND1,3\nENDDATA\n", {129564},
         {4, 0, 0, 1, 2, 3, 0, 0, 3, 2}, {1, 1, 2, 2}},
        {"unrequested", "TABRND1,9\n+,1.,1.\nENDDATA\n", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {}, {}, {3, 4});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("ITRND1", 5 * w_.trnd1), c.irows);
        EXPECT_EQ(dhead("RTRND1", 2 * w_.trnd1_points), c.points);
    }
}

}  // namespace
}  // namespace kelvora
