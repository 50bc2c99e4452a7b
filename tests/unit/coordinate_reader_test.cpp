// The coordinate system and eigenvalue method reader: CORD1 lines with one
// or two systems, CORD2 lines with their third point, EIGR with its
// normalisation points, EIGRL, and the method set filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/coordinate_reader.hpp"

namespace kelvora {
namespace {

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
    std::vector<int> requested;  // method set ids of the loadcases, ascending
    std::vector<int> codes;
    int ierr;
    std::vector<IntRow> int_rows;
    std::vector<DblRow> dbl_rows;
    int ineigr;                  // IEIGR rows used
    int ineigl;                  // IEIGRL rows reserved
    std::vector<int> set_counts; // IDEIGR word 3 per requested set
};

class CoordinateReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        coordinate_reader.reset();
        words_ = MethodWords{};
        reader(11) = [this](BulkReadContext& c) { kv12ro(c, words_); };
    }
    void TearDown() override {
        coordinate_reader.reset();
        BulkReaderHarness::TearDown();
    }

    void request(const std::vector<int>& sids) {
        ideigr_.assign(3 * std::max<std::size_t>(sids.size(), 1), 0);
        for (std::size_t k = 0; k < sids.size(); ++k) ideigr_[3 * k + 1] = sids[k];
        words_.ideigr = ideigr_;
        words_.ideigr_width = 3;
        words_.neigrs = static_cast<int>(sids.size());
    }
    static void create_arrays() {
        for (const char* name : {"IDC1C", "IDC1R", "IDC1S", "ICRD1C", "ICRD1R", "ICRD1S", "IDC2C",
                                 "IDC2R", "IDC2S"})
            create_ints(name, 3 * 4);
        for (const char* name : {"ICRD2C", "ICRD2R", "ICRD2S"}) create_ints(name, 4);
        for (const char* name : {"RCRD2C", "RCRD2R", "RCRD2S"}) create_dbls(name, 9 * 4);
        create_ints("IEIGR", 6 * 4);
        create_dbls("REIGR", 3 * 4);
        create_ints("IIEIGR", 3 * 4);
        create_ints("IEIGRL", 2 * 8);
    }

    MethodWords words_;
    std::vector<std::int32_t> ideigr_;
};

TEST_F(CoordinateReaderTest, Cases) {
    using I = std::vector<std::int32_t>;
    using D = std::vector<double>;
    const Case cases[] = {
        {"eigr of a set no loadcase requests is passed over with its continuation",
         "EIGR,5,LAN,10.0,5.0,,,BAD\n,9,9\nENDDATA\n", {7}, {}, 0,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 0, 0, {0}},
        {"requested eigr and eigrl count in their set",
         "EIGR,5,LAN,1.0,5.0,,4\nEIGRL,5,,,3\nENDDATA\n", {2, 5}, {}, 0,
         {{"IEIGR", 6, 1, {5, 4, 0, 3, 1, 0}}, {"IIEIGR", 3, 1, {3, 0, 0}},
          {"IEIGR", 6, 2, {5, 3, 0, 3, 1, 0}}, {"IIEIGR", 3, 2, {0, 0, 0}}},
         {{"REIGR", 3, 1, {1.0, 5.0, 0.0}}}, 2, 0, {0, 2}},
        {"lanczos bounds that do not ascend",
         "EIGR,1,LAN,10.0,5.0\nENDDATA\n", {1}, {129013}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"xsv without an upper bound",
         "EIGR,1,XSV,10.0\nENDDATA\n", {1}, {129420}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"norm word outside the list",
         "EIGR,1,SUB,,,,3,BAD\nENDDATA\n", {1}, {129012}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"method codes and normalisation codes",
         "EIGR,1,SUB,,,,3,MAX\nEIGR,2,XSV,,9.0,,3,MAX0\nEIGR,3,lan,,,,3,stiffness\n"
         "EIGR,4,sub,0.5,,,2,MASS\nENDDATA\n",
         {1, 2, 3, 4}, {}, 0,
         {{"IEIGR", 6, 1, {1, 3, 0, 1, 0, 0}}, {"IEIGR", 6, 2, {2, 3, 0, 5, 2, 0}},
          {"IEIGR", 6, 3, {3, 3, 0, 3, 1, 0}}, {"IEIGR", 6, 4, {4, 2, 0, 1, 1, 0}},
          {"IIEIGR", 3, 2, {2, 0, 0}}, {"IIEIGR", 3, 4, {1, 0, 0}}},
         {{"REIGR", 3, 2, {0.0, 9.0, 0.0}}, {"REIGR", 3, 4, {0.5, 0.0, 0.0}}}, 4, 0, {1, 1, 1, 1}},
        {"unknown method is read as subspace with an error",
         "EIGR,1,FOO,,,,3\nENDDATA\n", {1}, {129011}, 1,
         {{"IEIGR", 6, 1, {1, 3, 0, 1, 1, 0}}}, {}, 1, 0, {1}},
        {"normalisation points reserve one row per mode",
         "EIGR,1,SUB,,,,2,POINT\n,2,300,6\nEIGR,2,SUB,,,,3,POINT\n,1,100,3,,3,200,1\nENDDATA\n",
         {1, 2}, {}, 0,
         {{"IEIGR", 6, 1, {1, 2, 0, 1, 3, 1}}, {"IEIGR", 6, 2, {2, 3, 0, 1, 3, 3}},
          {"IEIGRL", 2, 1, {0, 0}}, {"IEIGRL", 2, 2, {300, 6}}, {"IEIGRL", 2, 3, {100, 3}},
          {"IEIGRL", 2, 4, {0, 0}}, {"IEIGRL", 2, 5, {200, 1}}},
         {}, 2, 5, {1, 1}},
        {"points over two continuation lines",
         "EIGR,1,SUB,,,,4,POINT\n,4,40,4\n,2,20,2\nENDDATA\n", {1}, {}, 0,
         {{"IEIGR", 6, 1, {1, 4, 0, 1, 3, 1}}, {"IEIGRL", 2, 2, {20, 2}},
          {"IEIGRL", 2, 4, {40, 4}}},
         {}, 1, 4, {1}},
        {"mode number above the number of roots",
         "EIGR,1,SUB,,,,3,POINT\n,4,100,3\nENDDATA\n", {1}, {129190}, 1,
         {{"IEIGR", 6, 1, {1, 3, 0, 1, 3, 0}}, {"IEIGRL", 2, 4, {0, 0}}}, {}, 1, 3, {1}},
        {"points are only for norm point",
         "EIGR,1,SUB,,,,3,MASS\n,1,100,3\nENDDATA\n", {1}, {129189}, 1,
         {{"IEIGR", 6, 1, {1, 3, 0, 1, 1, 0}}, {"IEIGRL", 2, 1, {0, 0}}}, {}, 1, 3, {1}},
        {"incomplete second point",
         "EIGR,1,SUB,,,,3,POINT\n,1,100,3,,2,200\nENDDATA\n", {1}, {129008}, 1,
         {{"IEIGR", 6, 1, {1, 3, 0, 1, 3, 0}}, {"IEIGRL", 2, 1, {0, 0}}}, {}, 1, 3, {1}},
        {"eigrl row",
         "EIGRL,4,0.0,100.0,10,2,8,1.5,MAX\nENDDATA\n", {4}, {}, 0,
         {{"IEIGR", 6, 1, {4, 10, 0, 3, 2, 0}}, {"IIEIGR", 3, 1, {3, 2, 8}}},
         {{"REIGR", 3, 1, {0.0, 100.0, 1.5}}}, 1, 0, {1}},
        {"eigrl with the upper bound only",
         "EIGRL,4,,50.0\nENDDATA\n", {4}, {}, 0,
         {{"IEIGR", 6, 1, {4, 0, 0, 3, 1, 0}}, {"IIEIGR", 3, 1, {2, 0, 0}}}, {}, 1, 0, {1}},
        {"eigrl bounds that do not ascend", "EIGRL,4,5.0,5.0\nENDDATA\n", {4}, {129350}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"eigrl msglvl 4", "EIGRL,4,,,,4\nENDDATA\n", {4}, {129355}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"eigrl maxset 16", "EIGRL,4,,,,,16\nENDDATA\n", {4}, {129356}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"eigrl norm max0", "EIGRL,4,,,,,,,MAX0\nENDDATA\n", {4}, {129351}, 1,
         {{"IEIGR", 6, 1, I(6, 0)}}, {}, 1, 0, {1}},
        {"eigrl continuation", "EIGRL,4\n,1\nENDDATA\n", {4}, {129466}, 1,
         {{"IEIGR", 6, 1, {4, 0, 0, 3, 1, 0}}}, {}, 1, 0, {1}},
        {"cord1r with two systems",
         "CORD1R,1,10,20,30,2,40,50,60\nENDDATA\n", {}, {}, 0,
         {{"IDC1R", 3, 1, {0, 0, 1}}, {"IDC1R", 3, 2, {0, 0, 2}}, {"ICRD1R", 3, 1, {10, 20, 30}},
          {"ICRD1R", 3, 2, {40, 50, 60}}},
         {}, 0, 0, {}},
        {"cord1r second system with two grids",
         "CORD1R,1,10,20,30,2,40,50\nCORD1R,3,10,20,30\nENDDATA\n", {}, {129008}, 1,
         {{"IDC1R", 3, 1, I(3, 0)}, {"IDC1R", 3, 2, I(3, 0)}, {"IDC1R", 3, 3, {0, 0, 3}},
          {"ICRD1R", 3, 3, {10, 20, 30}}},
         {}, 0, 0, {}},
        {"cord1r with a repeated grid",
         "CORD1R,1,10,10,30,2,40,50,60\nCORD1R,3,10,20,30\nENDDATA\n", {}, {120007}, 1,
         {{"IDC1R", 3, 1, I(3, 0)}, {"ICRD1R", 3, 2, I(3, 0)}, {"IDC1R", 3, 3, {0, 0, 3}}},
         {}, 0, 0, {}},
        {"cord1c and cord1s keep counters of their own",
         "CORD1C,1,1,2,3\nCORD1S,2,1,2,3\nCORD1C,3,4,5,6\nENDDATA\n", {}, {}, 0,
         {{"IDC1C", 3, 2, {0, 0, 3}}, {"IDC1S", 3, 1, {0, 0, 2}}, {"ICRD1C", 3, 2, {4, 5, 6}}},
         {}, 0, 0, {}},
        {"cord1 continuation", "CORD1R,1,10,20,30\n,1\nENDDATA\n", {}, {129466}, 1,
         {{"IDC1R", 3, 1, {0, 0, 1}}}, {}, 0, 0, {}},
        {"cord2r without continuation",
         "CORD2R,5,0,1.0,2.0,3.0,4.0,5.0,6.0\nENDDATA\n", {}, {}, 0,
         {{"IDC2R", 3, 1, {0, 0, 5}}, {"ICRD2R", 1, 1, {0}}},
         {{"RCRD2R", 9, 1, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.0, 0.0, 0.0}}}, 0, 0, {}},
        {"cord2c with its third point",
         "CORD2C,6,2,,,,,,1.0\n,1.0,,0.5\nENDDATA\n", {}, {}, 0,
         {{"IDC2C", 3, 1, {0, 0, 6}}, {"ICRD2C", 1, 1, {2}}},
         {{"RCRD2C", 9, 1, {0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.5}}}, 0, 0, {}},
        {"cord2s third point with data in field 5",
         "CORD2S,6,,1.0\n,1.0,2.0,3.0,4.0\nENDDATA\n", {}, {129002}, 1,
         {{"IDC2S", 3, 1, {0, 0, 6}}},
         {{"RCRD2S", 9, 1, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}}, 0, 0, {}},
        {"cord2r with a bad field keeps an empty row",
         "CORD2R,5,-1\nCORD2R,6\nENDDATA\n", {}, {129002}, 1,
         {{"IDC2R", 3, 1, I(3, 0)}, {"IDC2R", 3, 2, {0, 0, 6}}}, {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load(c.bulk);
        create_arrays();
        request(c.requested);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        for (const IntRow& r : c.int_rows)
            EXPECT_EQ(int_row(r.array, r.width, r.row), r.values) << r.array << " row " << r.row;
        for (const DblRow& r : c.dbl_rows)
            EXPECT_EQ(dbl_row(r.array, r.width, r.row), D(r.values)) << r.array << " row " << r.row;
        EXPECT_EQ(words_.ineigr, c.ineigr);
        EXPECT_EQ(words_.ineigl, c.ineigl);
        for (std::size_t k = 0; k < c.set_counts.size(); ++k) EXPECT_EQ(ideigr_[3 * k + 2], c.set_counts[k]) << "set row " << k + 1;
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(CoordinateReaderTest, GivensMethodIsCodedAndReportedAsUnavailable) {
    load("EIGR,3,GIV,,,4\nENDDATA\n");
    create_arrays();
    request({3});
    run();
    EXPECT_EQ(int_row("IEIGR", 6, 1), (std::vector<std::int32_t>{3, 0, 4, 2, 1, 0}));
    EXPECT_TRUE(output_contains(" GIVEN'S METHOD IS NOT AVAILABLE AT THIS TIME."));
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(reported_lines(), std::vector<int>{1});
}

TEST_F(CoordinateReaderTest, ReaderHandsOtherEntriesBackToTheDriver) {
    load("CORD2R,1\nGRID,1\nCORD1R,2,1,2,3\nENDDATA\n");
    create_arrays();
    for (const char* name : {"IDGRID", "ID3GRD", "IGCORD", "IDI"}) create_ints(name, 6);
    create_dbls("XYZI", 3);
    create_ints("IGRIDP", 1);
    request({});
    std::vector<int> calls;
    reader(11) = [&](BulkReadContext& c) {
        calls.push_back(c.pointer);
        kv12ro(c, words_);
    };
    run();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(int_row("IDGRID", 2, 1), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(int_row("IDC1R", 3, 1), (std::vector<std::int32_t>{0, 0, 2}));
}

}  // namespace
}  // namespace kelvora
