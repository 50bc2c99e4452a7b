// The material reader kv12rm through the bulk reader harness: MAT1 with its
// missing elastic constant and plausibility check, the negative compression
// limits, MAT8's checks, MAT3's required continuation and the row layouts
// of MAT2, MAT4, MAT5 and MAT9.
#include "input/material_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "run/commons.hpp"

namespace kelvora {
namespace {

// One value expected in a double array: (array, width, row, column).
struct Value {
    const char* array;
    int width;
    int row;
    int col;
    double value;
};
// A MID expected in word 3 of an IDMATn row.
struct Mid {
    const char* array;
    int row;
    int mid;
};

struct Case {
    const char* name;
    const char* bulk;
    Codes codes;           // messages printed (warnings negative)
    int ierr;              // errors counted
    int iwarn;             // warnings counted
    std::vector<int> reported;  // lines named by line reports
    std::vector<Mid> mids;
    std::vector<Value> values;
};

class MaterialReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        material_reader.reset();
    }
    void TearDown() override {
        material_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text and creates the material arrays from the
    // prescan's counts, so that the reader must stay within them.
    void prepare(std::string_view bulk) {
        load(bulk);
        struct Arrays {
            const char* ids;
            const char* values;
            int width;
            int count_word;
        };
        const Arrays arrays[] = {
            {"IDMAT1", "RMAT1", 10, 32}, {"IDMAT2", "RMAT2", 15, 33}, {"IDMAT3", "RMAT3", 13, 172},
            {"IDMAT8", "RMAT8", 18, 34}, {"IDMAT9", "RMAT9", 30, 35}, {"IDMAT4", "RMAT4", 1, 88},
            {"IDMAT5", "RMAT5", 6, 89},
        };
        for (const Arrays& a : arrays) {
            const int n = kvc12a(a.count_word);
            if (n == 0) continue;
            create_ints(a.ids, 3 * n);
            create_dbls(a.values, a.width * n);
        }
        reader(4) = [](BulkReadContext& c) { kv12rm(c); };
    }
};

// Expected values are worked out by hand from the material laws:
// G = E / (2 (1 + NU)), NU = E / (2 G) - 1, E = 2 (1 + NU) G.
TEST_F(MaterialReaderTest, Cases) {
    const double g_from_e = 2.0e5 / (2.0 * 1.3);  // 76923.0769...
    const Case cases[] = {
        {"MAT1 G from E and NU",
         "MAT1,1,2.0E5,,0.3,7.85E-9,1.2E-5,20.0,0.02\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT1", 1, 1}},
         {{"RMAT1", 10, 1, 1, 2.0e5}, {"RMAT1", 10, 1, 2, 0.3}, {"RMAT1", 10, 1, 3, g_from_e},
          {"RMAT1", 10, 1, 4, 7.85e-9}, {"RMAT1", 10, 1, 5, 1.2e-5}, {"RMAT1", 10, 1, 6, 20.0},
          {"RMAT1", 10, 1, 7, 0.0}, {"RMAT1", 10, 1, 8, 0.0}, {"RMAT1", 10, 1, 9, 0.0},
          {"RMAT1", 10, 1, 10, 0.02}}},
        {"MAT1 E from G and NU",
         "MAT1,2,,8.0E4,0.25\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT1", 1, 2}},
         {{"RMAT1", 10, 1, 1, 2.0e5}, {"RMAT1", 10, 1, 2, 0.25}, {"RMAT1", 10, 1, 3, 8.0e4}}},
        {"MAT1 NU from E and G",
         "MAT1,3,1.0E7,3.8E6\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT1", 1, 3}},
         {{"RMAT1", 10, 1, 1, 1.0e7}, {"RMAT1", 10, 1, 2, 1.0e7 / 7.6e6 - 1.0},
          {"RMAT1", 10, 1, 3, 3.8e6}}},
        {"MAT1 with all three constants inconsistent warns and keeps them",
         // r = |1 - 2.0E5 / (2 x 1.3 x 7.0E4)| = 0.0989 > 0.01
         "MAT1,4,2.0E5,7.0E4,0.3\nENDDATA\n",
         {-128001}, 0, 1, {1},
         {{"IDMAT1", 1, 4}},
         {{"RMAT1", 10, 1, 1, 2.0e5}, {"RMAT1", 10, 1, 2, 0.3}, {"RMAT1", 10, 1, 3, 7.0e4}}},
        {"MAT1 with E, G and NU blank",
         "MAT1,5,,,,7.8E-9\nENDDATA\n",
         {120010}, 1, 0, {1},
         {{"IDMAT1", 1, 5}},
         {{"RMAT1", 10, 1, 1, 0.0}, {"RMAT1", 10, 1, 2, 0.0}, {"RMAT1", 10, 1, 3, 0.0},
          {"RMAT1", 10, 1, 4, 7.8e-9}}},
        {"MAT1 with E alone sets G and NU to zero without a message",
         "MAT1,6,3.0E7\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT1", 1, 6}},
         {{"RMAT1", 10, 1, 1, 3.0e7}, {"RMAT1", 10, 1, 2, 0.0}, {"RMAT1", 10, 1, 3, 0.0}}},
        {"MAT1 with G = 0 and NU gives E = 0 and the warning",
         "MAT1,7,,0.0,0.3\nENDDATA\n",
         {-128001}, 0, 1, {1},
         {},
         {{"RMAT1", 10, 1, 1, 0.0}, {"RMAT1", 10, 1, 3, 0.0}}},
        {"MAT1 with NU above one half warns",
         "MAT1,8,2.0E5,,0.6\nENDDATA\n",
         {-128001}, 0, 1, {1},
         {},
         {{"RMAT1", 10, 1, 3, 2.0e5 / 3.2}}},
        {"MAT1 with NU = -1 gives no infinite shear modulus",
         "MAT1,9,1.0E5,,-1.0\nENDDATA\n",
         {-128001}, 0, 1, {1},
         {},
         {{"RMAT1", 10, 1, 1, 1.0e5}, {"RMAT1", 10, 1, 2, -1.0}, {"RMAT1", 10, 1, 3, 0.0}}},
        {"MAT1 with G = 0 and no NU gives no infinite Poisson's ratio",
         "MAT1,10,1.0E5,0.0\nENDDATA\n",
         {-128001}, 0, 1, {1},
         {},
         {{"RMAT1", 10, 1, 1, 1.0e5}, {"RMAT1", 10, 1, 2, 0.0}, {"RMAT1", 10, 1, 3, 0.0}}},
        {"MAT1 continuation: SC blank is -ST, given SC is stored negative",
         "MAT1,1,2.0E5,,0.3\n,500.0\nMAT1,2,2.0E5,,0.3\n,500.0,400.0,300.0\n"
         "MAT1,3,2.0E5,,0.3\n,500.0,-400.0\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT1", 3, 3}},
         {{"RMAT1", 10, 1, 7, 500.0}, {"RMAT1", 10, 1, 8, -500.0}, {"RMAT1", 10, 1, 9, 0.0},
          {"RMAT1", 10, 2, 7, 500.0}, {"RMAT1", 10, 2, 8, -400.0}, {"RMAT1", 10, 2, 9, 300.0},
          {"RMAT1", 10, 3, 8, -400.0}}},
        {"MAT1 with a bad field keeps its zero row, the next entry takes row 2",
         "MAT1,1,ABC,,0.3\nMAT1,2,1.0,,0.25\nENDDATA\n",
         {129002}, 1, 0, {1},
         {{"IDMAT1", 1, 0}, {"IDMAT1", 2, 2}},
         {{"RMAT1", 10, 1, 1, 0.0}, {"RMAT1", 10, 1, 2, 0.0}, {"RMAT1", 10, 2, 1, 1.0},
          {"RMAT1", 10, 2, 3, 0.4}}},
        {"MAT1 entries spread over the deck land in consecutive rows",
         "MAT1,1,1.0,,0.25\nRBAR,1,2,3,123456\nMAT1,2,2.0,,0.25\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT1", 1, 1}, {"IDMAT1", 2, 2}},
         {{"RMAT1", 10, 1, 1, 1.0}, {"RMAT1", 10, 2, 1, 2.0}, {"RMAT1", 10, 2, 3, 0.8}}},
        {"MAT8 limits, negative compression and the F12 stability check",
         // F11 = 1/(1000 x 800), F22 = 1/(50 x 150): F11 F22 = 1.667E-10 < F12^2
         "MAT8,1,1.0E5,1.0E4,0.3,5.0E3\n,1.0E-6,2.0E-6,20.0,1000.0,800.0,50.0,150.0,70.0\n"
         ",0.01,2.0E-5,1.0\nENDDATA\n",
         {129168}, 1, 0, {3},
         {{"IDMAT8", 1, 1}},
         {{"RMAT8", 18, 1, 1, 1.0e5}, {"RMAT8", 18, 1, 2, 1.0e4}, {"RMAT8", 18, 1, 3, 0.3},
          {"RMAT8", 18, 1, 4, 5.0e3}, {"RMAT8", 18, 1, 8, 1.0e-6}, {"RMAT8", 18, 1, 9, 2.0e-6},
          {"RMAT8", 18, 1, 10, 20.0}, {"RMAT8", 18, 1, 11, 1000.0}, {"RMAT8", 18, 1, 12, -800.0},
          {"RMAT8", 18, 1, 13, 50.0}, {"RMAT8", 18, 1, 14, -150.0}, {"RMAT8", 18, 1, 15, 70.0},
          {"RMAT8", 18, 1, 16, 0.01}, {"RMAT8", 18, 1, 17, 2.0e-5}, {"RMAT8", 18, 1, 18, 1.0}}},
        {"MAT8 with XC and YC blank takes -XT and -YT; a small F12 passes",
         "MAT8,2,1.0E5,1.0E4,0.3,5.0E3\n,,,,1000.0,,50.0\n,,1.0E-6\nENDDATA\n",
         {}, 0, 0, {},
         {},
         {{"RMAT8", 18, 1, 12, -1000.0}, {"RMAT8", 18, 1, 14, -50.0}, {"RMAT8", 18, 1, 17, 1.0e-6}}},
        {"MAT8 whose E1, E2 and V12 give an inconsistent NU21",
         // 1 - 0.5^2 x 10 / 1 = -1.5 < 0
         "MAT8,3,1.0,10.0,0.5,1.0\nENDDATA\n",
         {-128004}, 0, 1, {1},
         {{"IDMAT8", 1, 3}},
         {}},
        {"MAT8 third continuation stores nothing",
         "MAT8,4,1.0,1.0,0.1,1.0\n,1.0\n,2.0\n,3.0\nENDDATA\n",
         {}, 0, 0, {},
         {},
         {{"RMAT8", 18, 1, 8, 1.0}, {"RMAT8", 18, 1, 16, 2.0}}},
        {"MAT3 followed directly by another entry",
         "MAT3,7,1.0,2.0,3.0,0.1,0.2,0.3\nMAT4,1,5.0\nENDDATA\n",
         {120050}, 1, 0, {1},
         {{"IDMAT3", 1, 7}, {"IDMAT4", 1, 1}},
         {{"RMAT3", 13, 1, 3, 3.0}, {"RMAT3", 13, 1, 8, 0.0}, {"RMAT4", 1, 1, 1, 5.0}}},
        {"MAT3 with its continuation",
         "MAT3,7,1.0,2.0,3.0,0.1,0.2,0.3,7.0\n,,,4.0,5.0,6.0,7.0,8.0,9.0\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT3", 1, 7}},
         {{"RMAT3", 13, 1, 7, 7.0}, {"RMAT3", 13, 1, 8, 4.0}, {"RMAT3", 13, 1, 13, 9.0}}},
        {"continuation after MAT4 and after MAT5",
         "MAT4,1,5.0\n,1.0\nMAT5,2,1.0,,,2.0,,3.0\n,1.0\nENDDATA\n",
         {129466, 129466}, 2, 0, {2, 4},
         {{"IDMAT4", 1, 1}, {"IDMAT5", 1, 2}},
         {{"RMAT5", 6, 1, 1, 1.0}, {"RMAT5", 6, 1, 4, 2.0}, {"RMAT5", 6, 1, 6, 3.0}}},
        {"MAT2 continuation: GE from field 6 goes last, blank SC stays 0",
         "MAT2,3,1.0,2.0,3.0,4.0,5.0,6.0,7.0\n,8.0,9.0,10.0,11.0,0.05,12.0,,14.0\n"
         "MAT2,4,1.0,,,1.0\n,,,,,,,300.0\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT2", 1, 3}, {"IDMAT2", 2, 4}},
         {{"RMAT2", 15, 1, 7, 7.0}, {"RMAT2", 15, 1, 8, 8.0}, {"RMAT2", 15, 1, 11, 11.0},
          {"RMAT2", 15, 1, 12, 12.0}, {"RMAT2", 15, 1, 13, 0.0}, {"RMAT2", 15, 1, 14, 14.0},
          {"RMAT2", 15, 1, 15, 0.05}, {"RMAT2", 15, 2, 13, -300.0}}},
        {"MAT9 main line and three continuations fill 30 columns",
         "MAT9,5,1.,2.,3.,4.,5.,6.,7.\n,8.,9.,10.,11.,12.,13.,14.,15.\n"
         ",16.,17.,18.,19.,20.,21.,22.,23.\n,24.,25.,26.,27.,28.,29.,30.\n,99.\nENDDATA\n",
         {}, 0, 0, {},
         {{"IDMAT9", 1, 5}},
         {{"RMAT9", 30, 1, 1, 1.0}, {"RMAT9", 30, 1, 8, 8.0}, {"RMAT9", 30, 1, 15, 15.0},
          {"RMAT9", 30, 1, 16, 16.0}, {"RMAT9", 30, 1, 22, 22.0}, {"RMAT9", 30, 1, 23, 23.0},
          {"RMAT9", 30, 1, 24, 24.0}, {"RMAT9", 30, 1, 30, 30.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(ctx().iwarn, c.iwarn);
        EXPECT_EQ(reported_lines(), c.reported);
        for (const Mid& m : c.mids) EXPECT_EQ(int_row(m.array, 3, m.row)[2], m.mid) << m.array << " row " << m.row;
        for (const Value& v : c.values) {
            const double got = dbl_row(v.array, v.width, v.row)[static_cast<std::size_t>(v.col - 1)];
            EXPECT_NEAR(got, v.value, 1e-12 * std::max(1.0, std::fabs(v.value)))
                << v.array << " row " << v.row << " column " << v.col;
        }
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(MaterialReaderTest, MessagesNameTheEntryAndTheMaterial) {
    prepare("MAT1,1\nMAT1,42,2.0E5,7.0E4,0.3\nMAT3,9,1.,1.,1.,.3,.3,.3\nENDDATA\n");
    run();
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RM", "KV12RM", "KV12RM"}));
    EXPECT_TRUE(output_contains("EITHER E OR G MUST BE SPECIFIED ON MAT1"));
    EXPECT_TRUE(output_contains("IMPLAUSIBLE DATA FOR MATERIAL PROPERTIES ON MAT1 #      42."));
    EXPECT_TRUE(output_contains("REQUIRED CONTINUATION DATA IS MISSING FOR MAT3"));
    EXPECT_EQ(reported_lines(), (std::vector<int>{1, 2, 3}));
}

TEST_F(MaterialReaderTest, MatEightStabilityMessageGivesTheLimitOfF12) {
    // sqrt(F11 F22) = sqrt(1 / (1000 x 800 x 50 x 150)) = 1.29099E-05
    prepare("MAT8,1,1.0E5,1.0E4,0.3,5.0E3\n,,,,1000.0,800.0,50.0,150.0\n,,2.0E-5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129168});
    EXPECT_TRUE(output_contains("ON MAT8 #       1."));
    EXPECT_TRUE(output_contains("HAS TO BE LESS THAN"));
    EXPECT_TRUE(output_contains("0.129099E-04"));
}

}  // namespace
}  // namespace kelvora
