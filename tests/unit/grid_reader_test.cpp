// The grid and scalar point reader: GRID rows with CP, CD and PS and the
// GRDSET defaults, movement continuations, SPOINT lists and ranges, the
// echo switches, stray continuation lines, and the driver's scalar point
// rows and SPOINT repetition check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/grid_reader.hpp"

namespace kelvora {
namespace {

constexpr double N = kMoveNotGiven;

struct IntRow {
    const char* array;
    int width;
    int row;
    std::vector<std::int32_t> values;
};
struct DblRow {
    const char* array;
    int width;
    int row;
    std::vector<double> values;
};

struct Case {
    const char* name;
    const char* bulk;
    std::vector<int> codes;          // messages printed by the readers
    int ierr;                        // errors counted by the loop
    std::vector<int> reported;       // lines named by line reports
    std::vector<IntRow> int_rows;
    std::vector<DblRow> dbl_rows;
    std::vector<std::int32_t> spnt;  // ISPNT (empty: not checked)
};

class GridReaderTest : public BulkReaderHarness {
protected:
    // Grid arrays of `grids` rows, `moves` movement rows and an ISPNT list.
    static void create_grid_arrays(int grids, int moves, int spoints) {
        create_ints("IDGRID", 2 * grids);
        create_ints("ID3GRD", 2 * grids);
        create_ints("IGCORD", 2 * grids);
        create_dbls("XYZI", 3 * grids);
        create_ints("IGRIDP", grids);
        create_ints("IDI", 6 * grids);
        create_ints("IGMOVE", 2 * moves);
        create_dbls("RGMOVE", 7 * moves);
        create_ints("ISPNT", spoints);
    }
};

TEST_F(GridReaderTest, Cases) {
    const Case cases[] = {
        {"plain grid",
         "GRID,7,3,1.5,-2.0,4.25,9,246\nENDDATA\n",
         {}, 0, {},
         {{"IDGRID", 2, 1, {0, 7}}, {"ID3GRD", 2, 1, {0, 7}}, {"IGCORD", 2, 1, {3, 9}},
          {"IGRIDP", 1, 1, {246}}, {"IDI", 6, 1, {0, 1, 0, 1, 0, 1}}},
         {{"XYZI", 3, 1, {1.5, -2.0, 4.25}}}, {}},
        {"grdset defaults for blank cp, cd and ps",
         "GRDSET,,5,,,,7,123\nGRID,1,,1.0,2.0,3.0\nENDDATA\n",
         {}, 0, {},
         {{"IGCORD", 2, 1, {5, 7}}, {"IGRIDP", 1, 1, {0}}, {"IDI", 6, 1, {1, 1, 1, 0, 0, 0}}},
         {}, {}},
        {"given fields win over grdset",
         "GRDSET,,5,,,,7,123\nGRID,1,2,1.0,2.0,3.0,0,56\nENDDATA\n",
         {}, 0, {},
         {{"IGCORD", 2, 1, {2, 0}}, {"IGRIDP", 1, 1, {56}}, {"IDI", 6, 1, {0, 0, 0, 0, 1, 1}}},
         {}, {}},
        {"ps 0 leaves every component free",
         "GRID,1,,1.0,2.0,3.0,,0\nENDDATA\n",
         {}, 0, {},
         {{"IGRIDP", 1, 1, {0}}, {"IDI", 6, 1, {0, 0, 0, 0, 0, 0}}}, {}, {}},
        {"ps with seven digits is invalid",
         "GRID,1,,1.0,2.0,3.0,,1234567\nENDDATA\n",
         {129002, 120004}, 2, {1},
         {{"IGRIDP", 1, 1, {1234567}}, {"IDI", 6, 1, {0, 0, 0, 0, 0, 0}}}, {}, {}},
        {"ps with a repeated digit is invalid",
         "GRID,1,,1.0,2.0,3.0,,112\nENDDATA\n",
         {129002, 120004}, 2, {1},
         {{"IGRIDP", 1, 1, {112}}, {"IDI", 6, 1, {0, 0, 0, 0, 0, 0}}}, {}, {}},
        {"a bad field is reported and the row is still written",
         "GRID,1,,1.0,2.0,3.0\nGRID,2,,X,5.0,6.0\nGRID,3\nENDDATA\n",
         {129002}, 1, {2},
         {{"IDGRID", 2, 2, {0, 2}}, {"IDGRID", 2, 3, {0, 3}}},
         {{"XYZI", 3, 2, {0.0, 5.0, 6.0}}}, {}},
        {"grids spread over the deck land in consecutive rows",
         "GRID,10\nSPOINT,50\nGRID,20\nGRDSET,,1\nGRID,30\nENDDATA\n",
         {}, 0, {},
         {{"IDGRID", 2, 1, {0, 10}}, {"IDGRID", 2, 2, {0, 20}}, {"IDGRID", 2, 3, {0, 30}},
          {"IGCORD", 2, 3, {1, 0}}},
         {}, {50}},
        {"movement continuation with option blank",
         "GRID,4\n,,1.0,,3.0,4.0,5.0,6.0\nENDDATA\n",
         {}, 0, {},
         {{"IGMOVE", 2, 1, {1, 0}}},
         {{"RGMOVE", 7, 1, {1.0, N, 3.0, 4.0, 5.0, 6.0, N}}}, {}},
        {"movement continuation with option 1",
         "GRID,4\n,1,-1.0,2.0,,3.0,-4.0,5.0,6.0\nENDDATA\n",
         {}, 0, {},
         {{"IGMOVE", 2, 1, {1, 1}}},
         {{"RGMOVE", 7, 1, {-1.0, 2.0, N, 3.0, -4.0, 5.0, 6.0}}}, {}},
        {"option 1 with a positive lower value fails field 3 and is stored",
         "GRID,4\n,1,1.0,2.0\nENDDATA\n",
         {129002}, 1, {2},
         {{"IGMOVE", 2, 1, {1, 1}}},
         {{"RGMOVE", 7, 1, {1.0, 2.0, N, N, N, N, N}}}, {}},
        {"option 0 with field 9 given fails the blank check",
         "GRID,4\n,0,1.0,,,,,,9.0\nENDDATA\n",
         {129002}, 1, {2},
         {{"IGMOVE", 2, 1, {1, 0}}},
         {{"RGMOVE", 7, 1, {1.0, N, N, N, N, N, 9.0}}}, {}},
        {"an unknown option is dropped",
         "GRID,4\n,2,1.0\nENDDATA\n",
         {129002}, 1, {2},
         {{"IGMOVE", 2, 1, {0, 0}}},
         {{"RGMOVE", 7, 1, {N, N, N, N, N, N, N}}}, {}},
        {"two continuations make two movement rows of one grid",
         "GRID,4\nGRID,5\n,,1.0\n,,2.0\nENDDATA\n",
         {}, 0, {},
         {{"IGMOVE", 2, 1, {2, 0}}, {"IGMOVE", 2, 2, {2, 0}}},
         {{"RGMOVE", 7, 2, {2.0, N, N, N, N, N, N}}}, {}},
        {"spoint range",
         "SPOINT,10,THRU,14\nENDDATA\n",
         {}, 0, {}, {}, {}, {10, 11, 12, 13, 14}},
        {"spoint list skips blank fields",
         "SPOINT,3,5,,9\nENDDATA\n",
         {}, 0, {}, {}, {}, {3, 5, 9}},
        {"spoint range that does not ascend",
         "SPOINT,14,THRU,10\nSPOINT,20\nENDDATA\n",
         {129093}, 1, {1}, {}, {}, {14, 20}},
        {"spoint range without its end",
         "SPOINT,14,THRU\nENDDATA\n",
         {129016}, 1, {1}, {}, {}, {14}},
        {"continuation after spoint",
         "SPOINT,1\n,2\nENDDATA\n",
         {129466}, 1, {2}, {}, {}, {1}},
        // The card reader finds no entry for the echo choice of the line
        // (129410) before the grid reader rejects it.
        {"continuation that opens the bulk data",
         "+,1\nGRID,1\nENDDATA\n",
         {129410, 129466}, 2, {1}, {{"IDGRID", 2, 1, {0, 1}}}, {}, {}},
        {"continuation after an unrecognised line",
         "GRID,1\nNOSUCH,1\n+,2\nENDDATA\n",
         {129466}, 1, {3}, {}, {}, {}},
        {"continuation after echo switches",
         "ECHOOFF\n,1\nECHOON\n,2\nENDDATA\n",
         {129466, 129466}, 2, {2, 4}, {}, {}, {}},
        {"comment lines count in the line numbers",
         "GRID,1\n$ remark\n\nGRID,2,,Z\nENDDATA\n",
         {129002}, 1, {4}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load(c.bulk);
        create_grid_arrays(4, 2, static_cast<int>(std::max<std::size_t>(c.spnt.size(), 1)));
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(reported_lines(), c.reported);
        for (const IntRow& r : c.int_rows) EXPECT_EQ(int_row(r.array, r.width, r.row), r.values) << r.array << " row " << r.row;
        for (const DblRow& r : c.dbl_rows) EXPECT_EQ(dbl_row(r.array, r.width, r.row), r.values) << r.array << " row " << r.row;
        if (!c.spnt.empty()) {
            EXPECT_EQ(ints("ISPNT"), c.spnt);
        }
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(GridReaderTest, MessagesComeFromTheGridReaderAndTheFieldChecker) {
    load("GRID,1,,1.0,2.0,3.0\nGRID,2,-1\n+,5\nENDDATA\n");
    create_grid_arrays(2, 1, 1);
    run();
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12CK", "KV12RG"}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : GRID       , FIELD #:   3."));
    EXPECT_TRUE(output_contains(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RG"));
    // Each faulty line is reprinted, for it was not echoed.
    EXPECT_TRUE(output_contains("GRID,2,-1"));
    EXPECT_TRUE(output_contains("+,5"));
    EXPECT_FALSE(output_contains("GRID,1,,1.0"));
}

TEST_F(GridReaderTest, EchoSwitchesGovernTheLinesThatFollow) {
    load("GRID,1\nECHOON\nGRID,22222\nECHOOFF\nGRID,33333\nENDDATA\n");
    create_grid_arrays(3, 1, 1);
    run();
    EXPECT_EQ(ctx().echo_switch, -1);
    EXPECT_TRUE(output_contains("22222"));
    EXPECT_FALSE(output_contains("33333"));
    EXPECT_EQ(int_row("IDGRID", 2, 3), (std::vector<std::int32_t>{0, 33333}));
    EXPECT_EQ(codes(), std::vector<int>{});
}

TEST_F(GridReaderTest, SpointIdsBeyondTheListAreRefusedWithAnError) {
    // The prescan keeps no id of a faulty SPOINT line, so its list is three
    // long; the reader's own 14 of the faulty line must not pass its end.
    load("SPOINT,1,THRU,3\nSPOINT,14,THRU,10\nENDDATA\n");
    ASSERT_EQ(prescan().nspoint_ids, 3);
    create_grid_arrays(1, 1, prescan().nspoint_ids);
    run();
    EXPECT_EQ(ints("ISPNT"), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(codes(), (std::vector<int>{129093, 129016}));
    EXPECT_EQ(ierr(), 2);
    EXPECT_EQ(grid_reader.nsp, 3);
}

TEST_F(GridReaderTest, LongSpointRangeStopsAtTheEndOfTheList) {
    load("SPOINT,1,THRU,100000\nENDDATA\n");
    create_grid_arrays(1, 1, 4);
    run();
    EXPECT_EQ(ints("ISPNT"), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(codes(), std::vector<int>{129016});
}


}  // namespace
}  // namespace kelvora
