// The frequency-response and random load reader kv12rf through the bulk
// reader harness: RLOAD1-3, FREQ, FREQ1, FREQ2, DAREA, RANDPS, RANDT1, RCROSS.
#include "input/dynamic_load_reader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {
namespace {

using Requested = std::map<std::string, Ids>;

class DynamicLoadReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        frequency_reader.reset();
    }
    void TearDown() override {
        frequency_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts and
    // the set tables with the requested numbers (ascending).
    void prepare(std::string_view bulk, const Requested& requested) {
        load(bulk);
        w_ = FrequencyDriverWords{};
        struct Array {
            const char* name;
            bool integer;
            int width;
            int word;
        };
        const Array arrays[] = {
            {"IRLOD1", true, 8, 117}, {"RLOAD1", false, 2, 117}, {"IRLOD2", true, 8, 118},
            {"RLOAD2", false, 2, 118}, {"IRLOD3", true, 3, 119}, {"RLOAD3", false, 1, 119},
            {"IFREQ", true, 3, 120},  {"FREQS", false, 1, 121},  {"IFREQ1", true, 2, 122},
            {"FREQ1", false, 2, 122}, {"IFREQ2", true, 2, 123},  {"FREQ2", false, 2, 123},
            {"IAREA", true, 3, 126},  {"DAREA", false, 1, 126},  {"IDELAY", true, 3, 127},
            {"DELAY", false, 1, 127}, {"IPHASE", true, 3, 128},  {"DPHASE", false, 1, 128},
            {"IRNDPS", true, 4, 300}, {"RANDPS", false, 2, 300}, {"IRNDT1", true, 2, 301},
            {"RANDT1", false, 2, 301}, {"IRCROS", true, 8, 304},
        };
        for (const Array& a : arrays) {
            if (a.integer)
                create_ints(a.name, a.width * kvc12a(a.word));
            else
                create_dbls(a.name, a.width * kvc12a(a.word));
        }
        const std::pair<const char*, int FrequencyDriverWords::*> tables[] = {
            {"IDDLOA", &FrequencyDriverWords::iddloa_rows}, {"IDFREQ", &FrequencyDriverWords::idfreq_rows},
            {"IDTDMP", &FrequencyDriverWords::idtdmp_rows}, {"IDDARE", &FrequencyDriverWords::iddare_rows},
            {"IDDELY", &FrequencyDriverWords::iddely_rows}, {"IDDPHS", &FrequencyDriverWords::iddphs_rows},
            {"IDRAND", &FrequencyDriverWords::idrand_rows}, {"IDRCRS", &FrequencyDriverWords::idrcrs_rows},
            {"IDTRT1", &FrequencyDriverWords::idtrt1_rows}};
        for (const auto& [name, rows] : tables) {
            const auto it = requested.find(name);
            const Ids ids = it == requested.end() ? Ids{} : it->second;
            w_.*rows = numbered_table(name, ids);
        }
        create_ints("IDDTBL", 4);
        create_ints("ISPNT", 10);
        w_.nspt = ps_.ispont.size();
        reader(7) = [this](BulkReadContext& c) { kv12rf(c, w_); };
    }

    FrequencyDriverWords w_;
};

struct RloadCase {
    const char* name;
    const char* bulk;
    Codes codes;
    const char* rows;  // IRLOD1 or IRLOD2
    Ids irow;          // the one row, empty when nothing is stored
    Vals rrow;
};

TEST_F(DynamicLoadReaderTest, Rload1AndRload2) {
    const RloadCase cases[] = {
        {"DAREA and TABLE1", "RLOAD1,10,20,,,30\nENDDATA\n", {}, "IRLOD1", {10, 0, 20, 0, 0, 30, 0, 0}, {0, 0}},
        // Field order of the row: DLOAD, LOAD, DAREA, DELAY, DPHASE, TABLE1, TABLE2, GRAV.
        {"DAREA with DELAY and DPHASE sets", "RLOAD1,10,20,7,8,30,31\nENDDATA\n", {}, "IRLOD1",
         {10, 0, 20, 7, 8, 30, 31, 0}, {0, 0}},
        {"RLOAD1 without a table", "RLOAD1,10,20\nENDDATA\n", {129115}, "IRLOD1", {}, {}},
        {"RLOAD2 without a table", "RLOAD2,10,20\nENDDATA\n", {}, "IRLOD2", {10, 0, 20, 0, 0, 0, 0, 0}, {0, 0}},
        {"DAREA and LOAD", "RLOAD1,10,20,,,30,,40\nENDDATA\n", {129112}, "IRLOD1", {}, {}},
        {"no source", "RLOAD1,10,,,,30\nENDDATA\n", {129112}, "IRLOD1", {}, {}},
        {"GRAV only", "RLOAD1,10,,,,30,,,50\nENDDATA\n", {}, "IRLOD1", {10, 0, 0, 0, 0, 30, 0, 50}, {0, 0}},
        {"numeric DPHASE with LOAD", "RLOAD2,10,,,45.0,,,40\nENDDATA\n", {}, "IRLOD2",
         {10, 40, 0, 0, 0, 0, 0, 0}, {0.0, 45.0}},
        {"numeric DELAY with GRAV", "RLOAD1,10,,0.25,,30,,,50\nENDDATA\n", {}, "IRLOD1",
         {10, 0, 0, 0, 0, 30, 0, 50}, {0.25, 0.0}},
        {"DELAY set without DAREA", "RLOAD1,10,,7,,30,,40\nENDDATA\n", {129113}, "IRLOD1", {}, {}},
        {"numeric DELAY with DAREA", "RLOAD1,10,20,0.5,,30\nENDDATA\n", {129114}, "IRLOD1", {}, {}},
        {"unrequested with bad fields", "RLOAD1,11,X,,,Y\nENDDATA\n", {}, "IRLOD1", {}, {}},
        {"continuation", "RLOAD2,10,20\n+,1\nENDDATA\n", {129466}, "IRLOD2", {10, 0, 20, 0, 0, 0, 0, 0}, {0, 0}},
        {"continuation of an unrequested entry", "RLOAD2,11,20\n+,1\nENDDATA\n", {129466}, "IRLOD2", {}, {}},
    };
    for (const RloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {{"IDDLOA", {10}}});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        const bool one = std::string(c.rows) == "IRLOD1";
        const int used = one ? w_.rlod1 : w_.rlod2;
        EXPECT_EQ(used, c.irow.empty() ? 0 : 1);
        EXPECT_EQ(ihead(c.rows, 8 * used), c.irow);
        EXPECT_EQ(dhead(one ? "RLOAD1" : "RLOAD2", 2 * used), c.rrow);
        // The set counts every entry of its own that is read, stored or not.
        const bool unrequested = std::string(c.bulk).find(",11,") != std::string::npos;
        EXPECT_EQ(int_row("IDDLOA", 3, 1)[2], unrequested ? 0 : 1);
    }
}

TEST_F(DynamicLoadReaderTest, Rload3ChecksItsPoint) {
    prepare("SPOINT,500\nRLOAD3,10,100,3,2.0\nRLOAD3,10,500,,1.5\nRLOAD3,10,100,,1.0\nRLOAD3,10,500,1,1.0\nENDDATA\n",
            {{"IDDLOA", {10}}});
    run();
    EXPECT_EQ(codes(), (Codes{129412, 129094}));
    EXPECT_EQ(w_.rlod3, 2);
    EXPECT_EQ(ihead("IRLOD3", 6), (Ids{10, 100, 3, 10, 500, 0}));
    EXPECT_EQ(dhead("RLOAD3", 2), (Vals{2.0, 1.5}));
}

struct FreqCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids ifreq;
    Vals freqs;
    int set_count;
    int workspace;
};

TEST_F(DynamicLoadReaderTest, FreqLists) {
    const FreqCase cases[] = {
        {"three values", "FREQ,3,1.,2.,3.\nENDDATA\n", {}, {3, 1, 3}, {1, 2, 3}, 3, 1 + 2 + 3},
        {"data after a blank", "FREQ,3,1.,2.,,4.\nENDDATA\n", {129019}, {}, {}, 0, 0},
        // A first line that ends with a blank: every continuation value is after it.
        {"continuation after a blank", "FREQ,3,1.,2.\n+,3.,4.\nENDDATA\n", {129019, 129019}, {3, 1, 2}, {1, 2},
         2, 1 + 2},
        {"full line and continuation", "FREQ,3,1.,2.,3.,4.,5.,6.,7.\n+,8.,9.\nENDDATA\n", {},
         {3, 1, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 45},
        {"continuation of a rejected first line", "FREQ,3,0.,2.,3.,4.,5.,6.,7.\n+,8.,9.\nENDDATA\n", {129002},
         {}, {}, 0, 0},
        {"bad continuation value", "FREQ,3,1.,2.,3.,4.,5.,6.,7.\n+,-8.\nENDDATA\n", {129002}, {3, 1, 7},
         {1, 2, 3, 4, 5, 6, 7}, 7, 28},
        {"unrequested", "FREQ,4,1.,2.\n+,X\nENDDATA\n", {}, {}, {}, 0, 0},
        // Two entries of one set: the counts run on.
        {"two entries", "FREQ,3,1.\nFREQ,3,2.,3.\nENDDATA\n", {}, {3, 1, 1, 3, 2, 3}, {1, 2, 3}, 3, 1 + 2 + 3},
    };
    for (const FreqCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {{"IDFREQ", {3}}});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("IFREQ", 3 * w_.freq), c.ifreq);
        EXPECT_EQ(dhead("FREQS", w_.freqs), c.freqs);
        EXPECT_EQ(int_row("IDFREQ", 3, 1)[2], c.set_count);
        EXPECT_EQ(w_.freq_workspace, c.workspace);
    }
}

TEST_F(DynamicLoadReaderTest, Freq1AndFreq2) {
    prepare("FREQ1,3,1.,0.5,4\nFREQ2,3,1.,10.,9\nFREQ2,3,2.,2.,9\nENDDATA\n", {{"IDFREQ", {3}}});
    run();
    EXPECT_EQ(codes(), (Codes{129079}));
    EXPECT_EQ(ihead("IFREQ1", 2), (Ids{3, 4}));
    EXPECT_EQ(dhead("FREQ1", 2), (Vals{1.0, 0.5}));
    EXPECT_EQ(w_.freq2, 1);
    EXPECT_EQ(ihead("IFREQ2", 2), (Ids{3, 9}));
    EXPECT_EQ(dhead("FREQ2", 2), (Vals{1.0, 10.0}));
    // NDF + 1 frequencies each: 5, then 10 more; the workspace adds the running counts.
    EXPECT_EQ(int_row("IDFREQ", 3, 1)[2], 15);
    EXPECT_EQ(w_.freq_workspace, 5 + 15);
}

struct PointCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids irows;
    Vals values;
};

TEST_F(DynamicLoadReaderTest, DareaPoints) {
    const PointCase cases[] = {
        {"one point", "DAREA,4,100,3,2.5\nENDDATA\n", {}, {4, 100, 3}, {2.5}},
        {"two points", "DAREA,4,100,3,2.5,101,1,-1.0\nENDDATA\n", {}, {4, 100, 3, 4, 101, 1}, {2.5, -1.0}},
        {"second point without value", "DAREA,4,100,3,2.5,101,1\nENDDATA\n", {129008}, {}, {}},
        {"second value without point", "DAREA,4,100,3,2.5,,,1.0\nENDDATA\n", {129008}, {}, {}},
        {"scalar point with a component", "SPOINT,500\nDAREA,4,500,1,2.0\nENDDATA\n", {129094}, {}, {}},
        {"scalar point without a component", "SPOINT,500\nDAREA,4,500,,2.0\nENDDATA\n", {}, {4, 500, 0}, {2.0}},
        {"grid without a component", "DAREA,4,100,,2.0\nENDDATA\n", {129412}, {}, {}},
        {"unrequested", "DAREA,5,100,3,X\nENDDATA\n", {}, {}, {}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {{"IDDARE", {4}}});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        EXPECT_EQ(ihead("IAREA", 3 * w_.darea), c.irows);
        EXPECT_EQ(dhead("DAREA", w_.darea), c.values);
    }
}

TEST_F(DynamicLoadReaderTest, DelayAndDphaseUseTheirOwnTables) {
    prepare("DELAY,6,100,3,0.1\nDPHASE,7,100,3,30.0,101,2,45.0\nDELAY,7,100,3,0.2\nENDDATA\n",
            {{"IDDELY", {6}}, {"IDDPHS", {7}}});
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(ihead("IDELAY", 3 * w_.delay), (Ids{6, 100, 3}));
    EXPECT_EQ(dhead("DELAY", w_.delay), (Vals{0.1}));
    EXPECT_EQ(ihead("IPHASE", 3 * w_.dphase), (Ids{7, 100, 3, 7, 101, 2}));
    EXPECT_EQ(dhead("DPHASE", w_.dphase), (Vals{30.0, 45.0}));
    EXPECT_EQ(int_row("IDDPHS", 3, 1)[2], 1);
}

struct RandomCase {
    const char* name;
    const char* bulk;
    Codes codes;
    const char* rows;
    int width;
    Ids irow;
    const char* values;  // nullptr: no real array
    Vals rrow;
};

TEST_F(DynamicLoadReaderTest, RandomEntries) {
    const RandomCase cases[] = {
        {"RANDPS", "RANDPS,1,5,7,1.0,0.5,9\nENDDATA\n", {}, "IRNDPS", 4, {1, 5, 7, 9}, "RANDPS", {1.0, 0.5}},
        {"RANDPS equal sets", "RANDPS,1,5,5,,,9\nENDDATA\n", {}, "IRNDPS", 4, {1, 5, 5, 9}, "RANDPS", {0.0, 0.0}},
        {"RANDPS applied below excited", "RANDPS,1,7,5,1.,,9\nENDDATA\n", {129573}, "IRNDPS", 4, {}, "RANDPS", {}},
        {"RANDPS unrequested", "RANDPS,2,7,5,1.,,9\nENDDATA\n", {}, "IRNDPS", 4, {}, "RANDPS", {}},
        {"RANDT1", "RANDT1,1,3,0.0,2.0\nENDDATA\n", {}, "IRNDT1", 2, {1, 3}, "RANDT1", {0.0, 2.0}},
        {"RANDT1 lags equal", "RANDT1,1,3,2.0,2.0\nENDDATA\n", {129574}, "IRNDT1", 2, {}, "RANDT1", {}},
        // Type 2 blank takes DISP from type 1: only item code 1 is out of range.
        {"RCROSS lower-case DISP", "RCROSS,1,disp,10,7,,20,1\nENDDATA\n", {129562}, "IRCROS", 8, {}, nullptr, {}},
        {"RCROSS STRESS", "RCROSS,1,STRESS,10,7,,20,1\nENDDATA\n", {}, "IRCROS", 8, {1, 7, 10, 7, 7, 20, 1, 0},
         nullptr, {}},
        {"RCROSS two types", "RCROSS,1,DISPLACEMENT,10,3,velo,20,2,5\nENDDATA\n", {}, "IRCROS", 8,
         {1, 2, 10, 3, 8, 20, 2, 5}, nullptr, {}},
        {"RCROSS grid item of type 2", "RCROSS,1,FORCE,10,17,SPCF,20,8\nENDDATA\n", {129562}, "IRCROS", 8, {},
         nullptr, {}},
        {"RCROSS no type", "RCROSS,1,,10,3,,20,2\nENDDATA\n", {129560}, "IRCROS", 8, {}, nullptr, {}},
        {"RCROSS unknown type", "RCROSS,1,ACC,10,3,OLOAD,20,2\nENDDATA\n", {129561}, "IRCROS", 8, {}, nullptr,
         {}},
    };
    for (const RandomCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk, {{"IDRAND", {1}}, {"IDRCRS", {1}}});
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size()));
        const std::string rows = c.rows;
        const int used = rows == "IRNDPS" ? w_.rndps : rows == "IRNDT1" ? w_.rndt1 : w_.rcross;
        EXPECT_EQ(ihead(c.rows, c.width * used), c.irow);
        if (c.values != nullptr) {
            EXPECT_EQ(dhead(c.values, 2 * used), c.rrow);
        }
    }
}

TEST_F(DynamicLoadReaderTest, RcrossPrintsTheFieldOfABadItem) {
    prepare("RCROSS,1,disp,10,7,,20,1\nENDDATA\n", {{"IDRCRS", {1}}});
    run();
    EXPECT_TRUE(output_contains("DATA STATEMENT : RCROSS     FIELD NUMBER :        5"));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RF"}));
}

}  // namespace
}  // namespace kelvora
