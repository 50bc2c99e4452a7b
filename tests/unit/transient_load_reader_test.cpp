// The transient load reader kv12ra through the bulk reader harness.
#include "input/transient_load_reader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {
namespace {

class TransientLoadReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        transient_reader.reset();
    }
    void TearDown() override {
        transient_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts and
    // the four set tables, each requesting the given sets (ascending).
    void prepare(std::string_view bulk, const Ids& sets = {10, 20, 21, 30, 40, 41, 50}) {
        load(bulk);
        w_ = TransientDriverWords{};
        create_ints("ITLOD1", 8 * kvc12a(233));
        create_dbls("TLOAD1", kvc12a(233));
        create_ints("ITLOD2", 7 * kvc12a(234));
        create_dbls("TLOAD2", 7 * kvc12a(234));
        create_ints("IDLODS", 3 * kvc12a(238));
        create_ints("ILDLOD", kvc12a(239));
        create_dbls("RLDLOD", kvc12a(239));
        create_ints("ILSEQ", 4 * kvc12a(236));
        create_ints("ITSTEP", 3 * kvc12a(235));
        create_ints("ITSTPN", 2 * kvc12a(243));
        create_dbls("RTSTPN", kvc12a(243));
        create_ints("INCOND", 3 * kvc12a(237));
        create_dbls("TINCON", 2 * kvc12a(237));
        create_ints("ISPNT", 10);
        for (const char* name : {"IDDLDS", "IDLSEQ", "IDTSTP", "IDINCD"}) key_table(name, sets);
        const int n = static_cast<int>(sets.size());
        w_.iddlds_rows = w_.idlseq_rows = w_.idtstp_rows = w_.idincd_rows = n;
        w_.nspt = ps_.ispont.size();
        reader(18) = [this](BulkReadContext& c) { kv12ra(c, w_); };
    }

    TransientDriverWords w_;
};

struct TloadCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids irows;
    Vals rrows;
};

TEST_F(TransientLoadReaderTest, Tload1) {
    const TloadCase cases[] = {
        {"DAREA", "TLOAD1,10,20,,,30\nENDDATA\n", {}, {10, 20, 0, 30, 0, 0, 0, 0}, {0.0}},
        {"DAREA and DELAY set", "TLOAD1,10,20,7,3,30\nENDDATA\n", {}, {10, 20, 7, 30, 3, 0, 0, 0}, {0.0}},
        {"load sets on the continuation", "TLOAD1,10,,0.5,2,30\n+,5,,7\nENDDATA\n", {},
         {10, 0, 0, 30, 2, 5, 0, 7}, {0.5}},
        {"unrequested with continuation", "TLOAD1,11,,,,X\n+,5\nENDDATA\n", {}, {}, {}},
        {"blank DAREA without continuation", "TLOAD1,10,,,,30\nTLOAD1,10,20,,,31\nENDDATA\n", {129369},
         {10, 0, 0, 30, 0, 0, 0, 0, 10, 20, 0, 31, 0, 0, 0, 0}, {0.0, 0.0}},
        // The check of the required continuation runs at the end of the call too.
        {"blank DAREA as the last line", "TLOAD1,10,,,,30\nENDDATA\n", {129369}, {10, 0, 0, 30, 0, 0, 0, 0},
         {0.0}},
        {"DAREA and load sets", "TLOAD1,10,20,,,30\n+,5\nENDDATA\n", {129366}, {10, 20, 0, 30, 0, 0, 0, 0},
         {0.0}},
        {"blank DAREA, blank load sets", "TLOAD1,10,,,,30\n+,,,,\nENDDATA\n", {129365},
         {10, 0, 0, 30, 0, 0, 0, 0}, {0.0}},
        {"two continuations", "TLOAD1,10,,,,30\n+,5\n+,6\nENDDATA\n", {129368}, {10, 0, 0, 30, 0, 5, 0, 0},
         {0.0}},
        {"two continuations of an unrequested entry", "TLOAD1,11,,,,30\n+,5\n+,6\nENDDATA\n", {129368}, {}, {}},
        {"TYPE 4", "TLOAD1,10,20,,4,30\nENDDATA\n", {129364}, {}, {}},
        {"DELAY set without DAREA", "TLOAD1,10,,7,,30\n+,5\nENDDATA\n", {129405}, {}, {}},
        {"numeric DELAY with DAREA", "TLOAD1,10,20,0.5,,30\nENDDATA\n", {129406}, {}, {}},
        // An error of an earlier entry in the same call does not keep the
        // load sets of a later one from being stored.
        {"earlier error", "TLOAD1,10,20,,9,30\nTLOAD1,10,,,,31\n+,5\nENDDATA\n", {129364},
         {10, 0, 0, 31, 0, 5, 0, 0}, {0.0}},
    };
    for (const TloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("ITLOD1", 8 * w_.tlod1), c.irows);
        EXPECT_EQ(dhead("TLOAD1", w_.tlod1), c.rrows);
    }
}

TEST_F(TransientLoadReaderTest, MessagesPrintTheirNumbers) {
    prepare("TLOAD1,10,20,,4,30\nTLOAD1,10,,,,30\n+,5\n+,6\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129364, 129368}));
    EXPECT_TRUE(output_contains("\"TYPE\", FIELD 5 IN THE TLOAD1/2, WAS SPECIFIED AS:"));
    EXPECT_TRUE(output_contains("THIS CARD CAN HAVE UP TO"));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RA", "KV12RA"}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{1, 4}));
}

TEST_F(TransientLoadReaderTest, Tload2) {
    const TloadCase cases[] = {
        {"DAREA and values", "TLOAD2,10,20,,1,0.0,1.0,2.0,3.0\n+,4.0,5.0\nENDDATA\n", {},
         {10, 20, 0, 1, 0, 0, 0}, {0, 0, 1, 2, 3, 4, 5}},
        {"load sets on the second continuation", "TLOAD2,10,,0.25,,0.,1.\n+,4.,5.\n+,5,6,7\nENDDATA\n", {},
         {10, 0, 0, 0, 5, 6, 7}, {0.25, 0, 1, 0, 0, 4, 5}},
        {"T1 equal to T2", "TLOAD2,10,20,,,1.,1.\nENDDATA\n", {129367}, {}, {}},
        {"blank DAREA, one continuation", "TLOAD2,10,,,,0.,1.\n+,4.,5.\nENDDATA\n", {129369},
         {10, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 4, 5}},
        {"three continuations", "TLOAD2,10,,,,0.,1.\n+,4.,5.\n+,5\n+,6\nENDDATA\n", {129368},
         {10, 0, 0, 0, 5, 0, 0}, {0, 0, 1, 0, 0, 4, 5}},
        {"DAREA with load sets", "TLOAD2,10,20,,,0.,1.\n+\n+,5\nENDDATA\n", {129366}, {10, 20, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 0, 0, 0}},
    };
    for (const TloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("ITLOD2", 7 * w_.tlod2), c.irows);
        EXPECT_EQ(dhead("TLOAD2", 7 * w_.tlod2), c.rrows);
    }
}

struct DloadCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids rows;  // IDLODS, 3 words per row
    Ids sets;
    Vals scales;
};

TEST_F(TransientLoadReaderTest, Dload) {
    const DloadCase cases[] = {
        {"blank overall scale", "DLOAD,20,,2.0,10\nENDDATA\n", {}, {20, 1, 1}, {10}, {2.0}},
        {"overall scale", "DLOAD,20,0.5,2.0,10\nENDDATA\n", {}, {20, 1, 1}, {10}, {1.0}},
        {"three pairs and a continuation", "DLOAD,20,2.0,1.0,10,1.5,11,2.0,12\n+,3.0,13,4.0,14\nENDDATA\n", {},
         {20, 1, 5}, {10, 11, 12, 13, 14}, {2.0, 3.0, 4.0, 6.0, 8.0}},
        // The row is taken whatever the line's errors.
        {"pair after a blank", "DLOAD,20,1.0,1.0,10,,,1.0,20\nENDDATA\n", {129016}, {20, 1, 0}, {}, {}},
        {"set without scale", "DLOAD,20,1.0,1.0,10,,11\nENDDATA\n", {129016}, {20, 1, 0}, {}, {}},
        {"repeated set", "DLOAD,20,1.0,1.0,10,1.0,10\nENDDATA\n", {129376}, {20, 1, 2}, {10, 10}, {1.0, 1.0}},
        {"repeated SID", "DLOAD,20,,1.0,10\nDLOAD,20,,1.0,11\nENDDATA\n", {129297}, {20, 1, 1, 20, 2, 0}, {10},
         {1.0}},
        {"unrequested", "DLOAD,22,,1.0,10\n+,X\nENDDATA\n", {}, {}, {}, {}},
        // An error of an earlier entry in the same call does not keep the
        // continuation of a later one from being stored.
        {"earlier error", "DLOAD,21,,1.0,10,,,1.0,20\nDLOAD,20,2.0,1.0,10\n+,3.0,11\nENDDATA\n", {129016},
         {21, 1, 0, 20, 1, 2}, {10, 11}, {2.0, 6.0}},
        {"continuation with an error", "DLOAD,20,2.0,1.0,10\n+,3.0,11,4.0\n+,1.0,12\nENDDATA\n", {129016},
         {20, 1, 1}, {10}, {2.0}},
    };
    for (const DloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("IDLODS", 3 * w_.dlods), c.rows);
        EXPECT_EQ(ihead("ILDLOD", w_.dlod_pairs), c.sets);
        EXPECT_EQ(dhead("RLDLOD", w_.dlod_pairs), c.scales);
    }
}

TEST_F(TransientLoadReaderTest, LseqTstepTic) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        const char* rows;
        int width;
        Ids irows;
    };
    const Case cases[] = {
        {"LSEQ", "LSEQ,30,40,50\nENDDATA\n", {}, "ILSEQ", 4, {30, 40, 50, 0}},
        {"LSEQ with TID", "LSEQ,30,40,,60\nENDDATA\n", {}, "ILSEQ", 4, {30, 40, 0, 60}},
        // The row keeps its SID only.
        {"LSEQ without LID and TID", "LSEQ,30,40\nENDDATA\n", {129370}, "ILSEQ", 4, {30, 0, 0, 0}},
        {"LSEQ continuation", "LSEQ,30,40,50\n+,1\nENDDATA\n", {129466}, "ILSEQ", 4, {30, 40, 50, 0}},
        {"LSEQ unrequested", "LSEQ,31,40\nENDDATA\n", {}, "ILSEQ", 4, {}},
        {"TIC on a grid", "TIC,50,100,3,1.0,2.0\nENDDATA\n", {}, "INCOND", 3, {50, 100, 3}},
        {"TIC on a scalar point", "SPOINT,500\nTIC,50,500,,1.0\nENDDATA\n", {}, "INCOND", 3, {50, 500, 0}},
        {"TIC on a grid without component", "TIC,50,100,,1.0\nENDDATA\n", {129412}, "INCOND", 3, {}},
        {"TIC on a scalar point with component", "SPOINT,500\nTIC,50,500,2,1.0\nENDDATA\n", {129094}, "INCOND",
         3, {}},
        {"TIC continuation", "TIC,50,100,3\n+,1\nENDDATA\n", {129466}, "INCOND", 3, {50, 100, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        const int used = std::string(c.rows) == "ILSEQ" ? w_.lseq : w_.incond;
        EXPECT_EQ(ihead(c.rows, c.width * used), c.irows);
    }
}

TEST_F(TransientLoadReaderTest, TicValues) {
    prepare("TIC,50,100,3,1.0,2.0\nTIC,50,101,1,,-3.0\nENDDATA\n");
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(dhead("TINCON", 2 * w_.incond), (Vals{1.0, 2.0, 0.0, -3.0}));
    EXPECT_EQ(int_row("IDINCD", 3, 7)[2], 2);
}

TEST_F(TransientLoadReaderTest, Tstep) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids rows;
        Ids steps;
        Vals times;
    };
    const Case cases[] = {
        {"four intervals", "TSTEP,40,10,0.1,2\n+,,20,0.2\n+,,5,0.5,1\n+,,3,1.0\nENDDATA\n", {}, {40, 1, 4},
         {10, 2, 20, 0, 5, 1, 3, 0}, {0.1, 0.2, 0.5, 1.0}},
        {"repeated SID", "TSTEP,40,10,0.1\nTSTEP,40,20,0.2\nENDDATA\n", {129380}, {40, 1, 1}, {10, 0}, {0.1}},
        {"bad continuation", "TSTEP,40,10,0.1\n+,,20,0.0\n+,,5,0.5\nENDDATA\n", {129002}, {40, 1, 1}, {10, 0},
         {0.1}},
        // An error of an earlier entry in the same call does not keep the
        // intervals of a later one from being stored.
        {"earlier error", "TSTEP,41,0,0.1\nTSTEP,40,10,0.1\n+,,20,0.2\nENDDATA\n", {129002}, {40, 1, 2},
         {10, 0, 20, 0}, {0.1, 0.2}},
        {"unrequested", "TSTEP,42,10,0.1\n+,,X\nENDDATA\n", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("ITSTEP", 3 * w_.tstep), c.rows);
        EXPECT_EQ(ihead("ITSTPN", 2 * w_.tstep_intervals), c.steps);
        EXPECT_EQ(dhead("RTSTPN", w_.tstep_intervals), c.times);
    }
}

}  // namespace
}  // namespace kelvora
