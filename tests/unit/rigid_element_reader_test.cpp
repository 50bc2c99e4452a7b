// The rigid element reader kv12rb through the bulk reader harness: RBAR and
// RROD rows, RBE2 dependent-grid lists, RBE1 pair lists with the UM
// section, RSPLINE grid chains and the RBE3 weight groups, slots and UM
// pairs. The arrays are sized from the prescan's counts, so a reader that
// wrote more than the prescan counted would stop the run.
#include "input/rigid_element_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/rbe3_reader.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;

// The leading words of a named array.
struct Words {
    const char* array;
    Ints values;
};
struct Reals {
    const char* array;
    std::vector<double> values;
};

struct Case {
    const char* name;
    const char* bulk;
    Codes codes;
    int ierr;
    std::vector<int> reported;
    std::vector<Words> ints;
    std::vector<Reals> reals;
};

class RigidElementReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        rigid_element_reader.reset();
        rbe3_reader.reset();
        slots_ = 0;
        largest_ = 0;
    }
    void TearDown() override {
        rigid_element_reader.reset();
        rbe3_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text and creates the arrays from the prescan's counts.
    // capacity < 0 passes the prescan's RBE3 slot count as the capacity.
    void prepare(std::string_view bulk, int capacity = -1) {
        load(bulk);
        const int nrbar = kvc12a(24), nrrod = kvc12a(25), nrbe2 = kvc12a(26), nrbe2g = kvc12a(27);
        const int nrbe3 = kvc12a(185), nrbe3g = kvc12a(186), nrbe3u = kvc12a(187);
        const int nrspl = kvc12a(183), nrsplg = kvc12a(184);
        const int nrbe1 = kvc12a(213), nrbe1i = kvc12a(214), nrbe1g = kvc12a(215);
        create_ints("IDRBAR", 2 * nrbar);
        create_ints("IRBAR", 6 * nrbar);
        create_ints("IDRROD", 2 * nrrod);
        create_ints("IRROD", 4 * nrrod);
        create_ints("IDRBE2", 2 * nrbe2);
        create_ints("IRBE2", 3 * nrbe2);
        create_ints("JRBE2", nrbe2g);
        create_ints("IDRBE3", 2 * nrbe3);
        create_ints("IRBE3", 6 * nrbe3);
        create_ints("JRBE3", nrbe3g);
        create_dbls("RRBE3", 6 * nrbe3g);
        create_ints("JRBE3U", 6 * nrbe3u);
        create_ints("IDRSPL", 2 * nrspl);
        create_ints("IRSPL", 3 * nrspl);
        create_dbls("RRSPL", nrspl);
        create_ints("JRSPL", 2 * nrsplg);
        create_ints("IDRBE1", 2 * nrbe1);
        create_ints("IRBE1", 4 * nrbe1);
        create_ints("JRBE1I", 2 * nrbe1i);
        create_ints("JRBE1", 2 * nrbe1g);
        const int cap = capacity < 0 ? nrbe3g : capacity;
        reader(10) = [this, cap](BulkReadContext& c) { kv12rb(c, cap, slots_, largest_); };
    }

    int slots_ = 0;
    int largest_ = 0;
};

Ints first_words(const Ints& all, std::size_t n) {
    return Ints(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
}

TEST_F(RigidElementReaderTest, RbarRrodRbe2Rbe1Rspline) {
    const Case cases[] = {
        {"RBAR with GA equal to GB stores nothing; the next RBAR takes row 1",
         "RBAR,1,5,5,123456\nRBAR,2,5,6,123456,,,123456\nENDDATA\n",
         {120007}, 1, {1},
         {{"IDRBAR", {0, 2, 0, 0}}, {"IRBAR", {5, 6, 123456, 0, 0, 123456, 0}}}, {}},
        {"RROD names exactly one of CMA and CMB",
         "RROD,1,1,2\nRROD,2,1,2,1,2\nRROD,3,1,2,,3\nENDDATA\n",
         {120004, 120004}, 2, {1, 2},
         {{"IDRROD", {0, 3, 0, 0}}, {"IRROD", {1, 2, 0, 3, 0}}}, {}},
        {"RROD with GA equal to GB",
         "RROD,1,4,4,1\nENDDATA\n", {120007}, 1, {1}, {{"IDRROD", {0, 0}}}, {}},
        {"a continuation line after RBAR",
         "RBAR,1,1,2,123456\n,3\nENDDATA\n",
         {129466}, 1, {2}, {{"IDRBAR", {0, 1}}, {"IRBAR", {1, 2, 123456}}}, {}},
        {"RBE2 dependent grids equal to the independent grid stay in the list",
         "RBE2,1,10,123456,10,11,10\nENDDATA\n",
         {129319, 129319}, 2, {1},
         {{"IDRBE2", {0, 1}}, {"IRBE2", {10, 123456, 3}}, {"JRBE2", {10, 11, 10}}}, {}},
        {"RBE2 with a grid after a blank field",
         "RBE2,1,10,123,11,12,,13\nENDDATA\n",
         {129019}, 1, {1}, {{"IDRBE2", {0, 0}}, {"JRBE2", {0, 0}}}, {}},
        {"RBE2 list ended by a blank field 9 takes no continuation grid",
         "RBE2,1,10,123,11,12,13,14\n,15\nENDDATA\n",
         {129019}, 1, {2},
         {{"IRBE2", {10, 123, 4}}, {"JRBE2", {11, 12, 13, 14, 0}}}, {}},
        {"RBE2 full first line continues on its continuation lines",
         "RBE2,1,10,123,11,12,13,14,15\n,16,17,18,19,20,21,22,23\n,24\nRBE2,2,30,1,31\nENDDATA\n",
         {}, 0, {},
         {{"IDRBE2", {0, 1, 0, 2}},
          {"IRBE2", {10, 123, 14, 30, 1, 15}},
          {"JRBE2", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 31}}}, {}},
        {"a rejected RBE2 neither inherits the list state nor stores its continuation",
         // The first RBE2's list ended with a blank; the second is rejected
         // for its component number, and its continuation is checked alone.
         "RBE2,1,10,123,11\nRBE2,2,20,1234567,21,22,23,24,25\n,26,27\nENDDATA\n",
         {129002}, 1, {2},
         {{"IDRBE2", {0, 1, 0, 0}}, {"IRBE2", {10, 123, 1, 0, 0, 0}}, {"JRBE2", {11, 0, 0}}}, {}},
        {"RBE1 whose second pair lacks its components",
         "RBE1,1,10,123,11\n,UM,20,123\nENDDATA\n",
         {129240}, 1, {1}, {{"IDRBE1", {0, 0}}, {"JRBE1", {0, 0}}}, {}},
        {"RBE1 with a third pair but no second",
         "RBE1,1,10,123,,,12,1\n,UM,20,123\nENDDATA\n",
         {129241}, 1, {1}, {{"IDRBE1", {0, 0}}}, {}},
        {"RBE1 with two lines of independent grids; UM in lower case",
         "RBE1,1,10,123,11,456,12,1\n,,13,1,14,2,15,3\n,,16,1\n,um,20,123456\nENDDATA\n",
         {129242}, 1, {3},
         {{"IDRBE1", {0, 1}}, {"IRBE1", {1, 1, 1, 6}},
          {"JRBE1I", {10, 123, 11, 456, 12, 1, 13, 1, 14, 2, 15, 3, 0, 0}},
          {"JRBE1", {20, 123456}}}, {}},
        {"RBE1 independent continuation after a closed pair list",
         "RBE1,1,10,123\n,,11,456\n,UM,20,1\nENDDATA\n",
         {129243}, 1, {2},
         {{"IRBE1", {1, 1, 1, 1}}, {"JRBE1I", {10, 123, 0, 0}}, {"JRBE1", {20, 1}}}, {}},
        {"RBE1 directly followed by its UM line, then dependent continuations",
         "RBE1,2,10,123\n,UM,20,1,21,2,22,3\n,,23,4\n,,24,5\nENDDATA\n",
         {129243}, 1, {4},
         {{"IRBE1", {1, 4, 1, 1}}, {"JRBE1", {20, 1, 21, 2, 22, 3, 23, 4, 0, 0}}}, {}},
        {"RSPLINE with the ratio blank and G4 without continuation",
         "RSPLINE,1,,10,11,123,12,456,13\nENDDATA\n",
         {}, 0, {},
         {{"IDRSPL", {0, 1}}, {"IRSPL", {1, 4, 0}}, {"JRSPL", {10, 0, 11, 123, 12, 456, 13, 0}}},
         {{"RRSPL", {0.1}}}},
        {"RSPLINE continuation gives the component of the field-9 grid, field 3 blank",
         "RSPLINE,1,0.5,10,11,123,12,456,13\n,246\nENDDATA\n",
         {}, 0, {},
         {{"IRSPL", {1, 4, 0}}, {"JRSPL", {10, 0, 11, 123, 12, 456, 13, 246}}},
         {{"RRSPL", {0.5}}}},
        {"RSPLINE continuation field 2 leaves a grid that did not come from field 9",
         "RSPLINE,1,,10,11,123,12,456\n,,14,12,15\nENDDATA\n",
         {}, 0, {},
         {{"IRSPL", {1, 5, 0}}, {"JRSPL", {10, 0, 11, 123, 12, 456, 14, 12, 15, 0}}}, {}},
        {"RSPLINE chain over two continuation lines",
         "RSPLINE,1,,10,11,1,12,2,13\n,3,14,4,15,5,16,6,17\n,6\nENDDATA\n",
         {}, 0, {},
         {{"IRSPL", {1, 8, 0}},
          {"JRSPL", {10, 0, 11, 1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6, 17, 6}}}, {}},
        {"RSPLINE continuation with a grid after a blank grid field",
         "RSPLINE,1,,10,11,123,12,456\n,,14,1,,,16\nENDDATA\n",
         {129019}, 1, {2},
         {{"IRSPL", {1, 3, 0}}, {"JRSPL", {10, 0, 11, 123, 12, 456, 0, 0}}}, {}},
        {"rigid elements in two blocks of the deck continue their rows",
         "RBAR,1,1,2,1\nRBE2,5,1,1,2\nDISTOR,QUAD4,ANGLE,WARNING,1,,150.0\nRBAR,2,3,4,1\n"
         "RBE2,6,3,1,4\nENDDATA\n",
         {}, 0, {},
         {{"IDRBAR", {0, 1, 0, 2}}, {"IRBE2", {1, 1, 1, 3, 1, 2}}, {"JRBE2", {2, 4}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(reported_lines(), c.reported);
        for (const Words& w : c.ints) EXPECT_EQ(first_words(ints(w.array), w.values.size()), w.values) << w.array;
        for (const Reals& r : c.reals) EXPECT_EQ(dbls(r.array), r.values) << r.array;
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(RigidElementReaderTest, Rbe3) {
    const std::vector<double> w123 = {1, 1, 1, 0, 0, 0};
    auto join = [](std::initializer_list<std::vector<double>> rows) {
        std::vector<double> out;
        for (const auto& r : rows) out.insert(out.end(), r.begin(), r.end());
        return out;
    };
    const Case cases[] = {
        {"first line with a further grid in field 9",
         "RBE3,7,,100,123456,1.0,123,10,11\nENDDATA\n",
         {}, 0, {},
         {{"IDRBE3", {0, 7}}, {"IRBE3", {1, 2, 100, 123456, 0, 0}}, {"JRBE3", {10, 11}}},
         {{"RRBE3", join({w123, w123})}}},
        {"one slot per grid; the same component twice keeps the first weight",
         "RBE3,7,,100,123,1.0,123,10,11\n,2.0,456,10,3.0,1,11\nENDDATA\n",
         {129214}, 1, {2},
         {{"JRBE3", {10, 11}}, {"IRBE3", {1, 2, 100, 123, 0, 0}}},
         {{"RRBE3", join({{1, 1, 1, 2, 2, 2}, w123})}}},
        {"a weight in field 9 of a continuation followed by a new entry",
         "RBE3,7,,100,123,1.0,123,10\n,11,12,2.0,1,13,14,15,3.0\nRBAR,1,1,2,1\nENDDATA\n",
         {129215}, 1, {2},
         {{"JRBE3", {10, 11, 12, 13, 14, 15}}, {"IRBE3", {1, 6}}},
         {{"RRBE3", join({w123, w123, w123, {2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0},
                          {2, 0, 0, 0, 0, 0}})}}},
        {"a weight in field 9 followed by a UM line rejects the UM line",
         "RBE3,7,,100,123,1.0,123,10\n,11,12,13,14,15,16,17,2.0\n,UM,20,123\nENDDATA\n",
         {129215}, 1, {3},
         {{"IRBE3", {1, 8, 100, 123, 0, 0}}, {"JRBE3U", {0, 0}}}, {}},
        {"a weight in field 8 with its component in field 9 takes its grid from field 2",
         "RBE3,7,,100,123,1.0,123,10\n,11,12,13,14,15,16,2.0,456\n,17\nENDDATA\n",
         {}, 0, {},
         {{"JRBE3", {10, 11, 12, 13, 14, 15, 16, 17}}},
         {{"RRBE3", join({w123, w123, w123, w123, w123, w123, w123, {0, 0, 0, 2, 2, 2}})}}},
        {"a weight in field 8 whose grid never comes",
         "RBE3,7,,100,123,1.0,123,10\n,11,12,13,14,15,16,2.0,456\nRBAR,1,1,2,1\nENDDATA\n",
         {129215}, 1, {2}, {{"JRBE3", {10, 11, 12, 13, 14, 15, 16}}}, {}},
        {"a weight in field 9 of the first line whose data never come",
         "RBE3,7,,100,123,1.0,123,10,2.0\nRBAR,1,1,2,1\nENDDATA\n",
         {129215}, 1, {1}, {{"JRBE3", {10}}}, {}},
        {"a component number that is not an integer after a weight",
         "RBE3,7,,100,123,1.0,123,10\n,2.0,,11\nENDDATA\n",
         {129215}, 1, {2}, {{"JRBE3", {10, 11}}}, {{"RRBE3", join({w123, {0, 0, 0, 0, 0, 0}})}}},
        {"first line directly followed by UM lines; later lines are UM lines",
         "RBE3,7,,100,123,1.0,123,10\n,um,20,123,21,456\n,,22,1\nENDDATA\n",
         {}, 0, {},
         {{"IRBE3", {1, 1, 100, 123, 1, 3}}, {"JRBE3U", {20, 123, 21, 456, 22, 1}}}, {}},
        {"a UM section opened by another word does not fit the prescan's count",
         "RBE3,7,,100,123,1.0,123,10\n,GM,20,123\nENDDATA\n",
         {129016}, 1, {2}, {{"IRBE3", {1, 1, 100, 123, 0, 0}}}, {}},
        {"continuation lines of a rejected first line are passed over silently",
         "RBE3,7,,100,123,X,123,10\n,2.0,1,11\n,UM,20,1\nENDDATA\n",
         {129002}, 1, {1}, {{"IDRBE3", {0, 0}}, {"JRBE3", {0, 0}}}, {}},
        {"a weight of 0.0 leaves the component free for a later weight",
         "RBE3,7,,100,123,0.0,1,10\n,2.0,1,10\nENDDATA\n",
         {}, 0, {}, {{"JRBE3", {10}}}, {{"RRBE3", {2, 0, 0, 0, 0, 0}}}},
        {"RBE3 entries in two blocks of the deck continue their slots",
         "RBE3,1,,100,1,1.0,1,10\nDISTOR,QUAD4,ANGLE,WARNING,1,,150.0\n"
         "RBE3,2,,200,1,1.0,1,20,21\nENDDATA\n",
         {}, 0, {},
         {{"IDRBE3", {0, 1, 0, 2}}, {"IRBE3", {1, 1, 100, 1, 0, 0, 2, 3, 200, 1, 0, 0}},
          {"JRBE3", {10, 20, 21}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(reported_lines(), c.reported);
        for (const Words& w : c.ints) EXPECT_EQ(first_words(ints(w.array), w.values.size()), w.values) << w.array;
        for (const Reals& r : c.reals) {
            const std::vector<double> all = dbls(r.array);
            EXPECT_EQ(std::vector<double>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(r.values.size())), r.values) << r.array;
        }
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(RigidElementReaderTest, Rbe3SlotCountersAreTheDrivers) {
    prepare("RBE3,1,,100,1,1.0,1,10,11\n,2.0,2,12,13\nRBE3,2,,200,1,1.0,1,20\nENDDATA\n");
    run();
    EXPECT_EQ(slots_, 5);
    EXPECT_EQ(largest_, 4);
    EXPECT_EQ(first_words(ints("IRBE3"), 8), (Ints{1, 4, 100, 1, 0, 0, 5, 5}));
}

TEST_F(RigidElementReaderTest, Rbe3BeyondTheSlotCapacityStopsTheRun) {
    prepare("RBE3,1,,100,1,1.0,1,10,11\nENDDATA\n", 1);
    try {
        run();
        FAIL() << "no stop";
    } catch (const FatalStop& stop) {
        EXPECT_NE(stop.text().find(" ERROR 2 IN KV1250"), std::string::npos);
    }
}

TEST_F(RigidElementReaderTest, MessagesNameTheReaderAndTheFields) {
    prepare("RBE1,1,10,123,11\nRBE2,2,10,1,11,,12\nRBE3,3,,100,1,1.0,1,10\n,2.0,1,10\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129240, 129019, 129214}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RB", "KV12RB", "KV1250"}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : RBE1        , FIELD #:   5 DATA"));
    EXPECT_TRUE(output_contains("DATA STATEMENT : RBE2        , FIELD #:   7."));
    EXPECT_TRUE(output_contains("RBE3 #        3 HAS TWO WEIGHT FACTORS FOR"));
    EXPECT_EQ(reported_lines(), (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace kelvora
