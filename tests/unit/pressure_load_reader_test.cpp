// The pressure entries of kv12rl (PLOAD1, PLOADA, PLOAD2, PLOAD4 in its
// three forms, PLOAD5, PLOADX1) through the bulk reader harness.
#include "input/pressure_load_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {

namespace {

class PressureLoadTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        load_reader.reset();
    }
    void TearDown() override {
        load_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the pressure arrays from the prescan's
    // counts (the element lists may be given a length of their own), the
    // requested load sets in IDLOAD and as the load section of IDPRSD.
    void prepare(std::string_view bulk, const Ids& sets = {1}, int list2 = -1, int list5 = -1) {
        load(bulk);
        words_ = LoadDriverWords{};
        create_ints("IPLOD1", 4 * kvc12a(49));
        create_dbls("PLOAD1", 4 * kvc12a(49));
        create_ints("IPLODA", 3 * kvc12a(50));
        create_dbls("PLOADA", 5 * kvc12a(50));
        create_ints("IPLOD2", 3 * kvc12a(51));
        create_dbls("PLOAD2", kvc12a(51));
        create_ints("IPLD2G", list2 >= 0 ? list2 : kvc12a(52));
        create_ints("IPLOD4", 6 * kvc12a(53));
        create_dbls("PLOAD4", 4 * kvc12a(53));
        create_ints("IPLOD5", 4 * kvc12a(54));
        create_dbls("PLOAD5", 4 * kvc12a(54));
        create_ints("IPLD5G", list5 >= 0 ? list5 : kvc12a(55));
        create_ints("IPLODX", 5 * kvc12a(174));
        create_dbls("PLOADX", 3 * kvc12a(174));
        create_ints("IFORC", 3 * kvc12a(42));
        create_dbls("RFORC", 4 * kvc12a(42));
        for (const char* name : {"IDLOAD", "IDPRSD"}) key_table(name, sets);
        words_.nload_sets = words_.nprsd_load = static_cast<int>(sets.size());
        reader(6) = [this](BulkReadContext& c) { kv12rl(c, words_); };
    }

    LoadDriverWords words_;
};

// ---- PLOAD2 and the PLOAD4 lines stored as PLOAD2 ----------------------------------------

struct Pload2Case {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids iplod2;  // rows used, 3 words each
    Ids list;    // IPLD2G positions used
    Vals pressure;
};

TEST_F(PressureLoadTest, Pload2Forms) {
    const Pload2Case cases[] = {
        {"one element", "PLOAD2,1,3.0,10\nENDDATA\n", {}, {1, 1, 1}, {10}, {3.0}},
        {"five elements", "PLOAD2,1,3.0,10,11,12,13,14\nENDDATA\n", {}, {1, 1, 5}, {10, 11, 12, 13, 14}, {3.0}},
        // After a list ended by a blank field every element given is 129019.
        {"continuation after a short list", "PLOAD2,1,3.0,10,11,12,13,14\n+,15,16\nENDDATA\n", {129019, 129019},
         {1, 1, 5}, {10, 11, 12, 13, 14}, {3.0}},
        {"six elements and three more", "PLOAD2,1,3.0,10,11,12,13,14,15\n+,16,17,18\nENDDATA\n", {}, {1, 1, 9},
         {10, 11, 12, 13, 14, 15, 16, 17, 18}, {3.0}},
        {"element after a blank", "PLOAD2,1,3.0,10,11,,13\nENDDATA\n", {129019}, {}, {}, {}},
        {"THRU", "PLOAD2,1,3.0,100,THRU,104\nENDDATA\n", {}, {1, 1, 5}, {100, 101, 102, 103, 104}, {3.0}},
        {"lower-case thru", "PLOAD2,1,3.0,100,thru,102\nENDDATA\n", {}, {1, 1, 3}, {100, 101, 102}, {3.0}},
        {"THRU to itself", "PLOAD2,1,3.0,100,THRU,100\nENDDATA\n", {}, {1, 1, 1}, {100}, {3.0}},
        {"another word for THRU", "PLOAD2,1,3.0,100,TO,104\nENDDATA\n", {129004}, {}, {}, {}},
        {"THRU without end", "PLOAD2,1,3.0,100,THRU\nENDDATA\n", {129002}, {}, {}, {}},
        {"THRU with more fields", "PLOAD2,1,3.0,100,THRU,104,105\nENDDATA\n", {129002}, {}, {}, {}},
        {"unrequested with continuation", "PLOAD2,2,3.0,10,11,12,13,14,15\n+,X\nENDDATA\n", {}, {}, {}, {}},
        // PLOAD4 without face grid and without direction: a PLOAD2 row of its mean pressure.
        {"PLOAD4 one element", "PLOAD4,1,50,10.0\nENDDATA\n", {}, {1, 1, 1}, {50}, {10.0}},
        {"PLOAD4 THRU", "PLOAD4,1,50,10.0,,,20.0,THRU,52\nENDDATA\n", {}, {1, 1, 3}, {50, 51, 52}, {12.5}},
        {"PLOAD4 end element without THRU", "PLOAD4,1,50,10.0,,,,,52\nENDDATA\n", {}, {1, 1, 1}, {50}, {10.0}},
        {"PLOAD4 another word", "PLOAD4,1,50,10.0,,,,TO,52\nENDDATA\n", {129004}, {}, {}, {}},
        // Its continuation giving only a coordinate system is accepted.
        {"PLOAD4 system only", "PLOAD4,1,50,10.0\n+,2\nENDDATA\n", {}, {1, 1, 1}, {50}, {10.0}},
    };
    for (const Pload2Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk);
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(ierr(), static_cast<int>(tc.codes.size()));
        EXPECT_EQ(words_.nplod2 * 3, static_cast<int>(tc.iplod2.size()));
        EXPECT_EQ(head("IPLOD2", static_cast<int>(tc.iplod2.size())), tc.iplod2);
        EXPECT_EQ(words_.npld2g, static_cast<int>(tc.list.size()));
        EXPECT_EQ(head("IPLD2G", static_cast<int>(tc.list.size())), tc.list);
        EXPECT_EQ(dhead("PLOAD2", static_cast<int>(tc.pressure.size())), tc.pressure);
        EXPECT_EQ(words_.nplod4, 0);
        EXPECT_EQ(words_.nplod5, 0);
    }
}

TEST_F(PressureLoadTest, Pload4StoredAsPload2IsNamedPload4) {
    prepare("PLOAD4,1,50,10.0,,,,TO,52\nENDDATA\n");
    run();
    EXPECT_TRUE(output_contains("DATA STATEMENT : PLOAD4     , FIELD #:   8."));
}

TEST_F(PressureLoadTest, SecondThruElementFieldIsNamed) {
    prepare("PLOAD2,1,3.0,100,THRU,,105\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002, 129002}));
    EXPECT_TRUE(output_contains("FIELD #:   6."));
    EXPECT_TRUE(output_contains("FIELD #:   7."));
}

// A PLOAD4 stored as PLOAD2 after a PLOAD4 with a face grid: its
// continuation writes nothing into the earlier PLOAD4 row.
TEST_F(PressureLoadTest, SystemOnlyContinuationLeavesOtherRowsAlone) {
    prepare("PLOAD4,1,40,5.0,,,,1,3\nPLOAD4,1,50,10.0\n+,2\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(head("IPLOD4", 6), (Ids{1, 40, 1, 3, -1, 0}));
    EXPECT_EQ(dhead("PLOAD4", 4), (Vals{5.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(head("IPLD2G", 1), (Ids{50}));
}

// THRU ranges fill the element lists only as far as the lists reach.
TEST_F(PressureLoadTest, ElementListsAreBounded) {
    prepare("PLOAD2,1,3.0,100,THRU,102\nPLOAD2,1,4.0,7,8,9,10,11,12\n+,13\nENDDATA\n", {1}, 9);
    run();
    // The range (3) and the second list's first line (6) fill the 9
    // positions; its continuation does not fit.
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_EQ(words_.nplod2, 2);
    EXPECT_EQ(head("IPLOD2", 6), (Ids{1, 1, 3, 1, 4, 9}));
    EXPECT_EQ(words_.npld2g, 9);
    EXPECT_EQ(head("IPLD2G", 9), (Ids{100, 101, 102, 7, 8, 9, 10, 11, 12}));
    TearDown();
    SetUp();
    prepare("PLOAD2,1,3.0,100,THRU,104\nPLOAD5,1,60,5.0,,,,THRU,70\n+,,0.,0.,1.\nENDDATA\n", {1}, 3, 4);
    run();
    EXPECT_EQ(codes(), (Codes{129016, 129016}));
    EXPECT_EQ(words_.nplod2, 0);
    EXPECT_EQ(words_.npld2g, 0);
    EXPECT_EQ(words_.nplod5, 0);
    EXPECT_EQ(words_.npld5g, 0);
    EXPECT_EQ(head("IPLD2G", 3), (Ids{0, 0, 0}));
}

// ---- PLOAD4 with a face grid, PLOAD5, PLOAD4 with a direction ---------------------------

struct Pload4Case {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids iplod4;
    Vals pload4;
};

TEST_F(PressureLoadTest, Pload4WithFaceGrid) {
    const Pload4Case cases[] = {
        {"P1 alone", "PLOAD4,1,50,10.0,,,,1,3\nENDDATA\n", {}, {1, 50, 1, 3, -1, 0}, {10.0, 0.0, 0.0, 0.0}},
        {"P1 and P4", "PLOAD4,1,50,10.0,,,20.0,1,3\nENDDATA\n", {}, {1, 50, 1, 3, -1, 0}, {12.5, 0.0, 0.0, 0.0}},
        {"P1 and P3", "PLOAD4,1,50,10.0,,40.0,,1\nENDDATA\n", {}, {1, 50, 1, 0, -1, 0}, {20.0, 0.0, 0.0, 0.0}},
        {"four corners", "PLOAD4,1,50,1.0,2.0,3.0,4.0,1,3\nENDDATA\n", {}, {1, 50, 1, 3, -1, 0},
         {2.5, 0.0, 0.0, 0.0}},
        {"direction", "PLOAD4,1,50,10.0,,,,1,3\n+,2,0.,0.,1.\nENDDATA\n", {}, {1, 50, 1, 3, 2, 0},
         {10.0, 0.0, 0.0, 1.0}},
        {"zero direction", "PLOAD4,1,50,10.0,,,,1,3\n+,2,0.,0.,0.\nENDDATA\n", {120011}, {1, 50, 1, 3, -1, 0},
         {10.0, 0.0, 0.0, 0.0}},
        {"rejected line and its direction", "PLOAD4,1,50,X,,,,1,3\n+,2,0.,0.,1.\nENDDATA\n", {129002}, {}, {}},
    };
    for (const Pload4Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk);
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(words_.nplod4 * 6, static_cast<int>(tc.iplod4.size()));
        EXPECT_EQ(head("IPLOD4", static_cast<int>(tc.iplod4.size())), tc.iplod4);
        EXPECT_EQ(dhead("PLOAD4", static_cast<int>(tc.pload4.size())), tc.pload4);
        EXPECT_EQ(word3("IDPRSD"), (Ids{1}));
        EXPECT_EQ(word3("IDLOAD"), (Ids{1}));
    }
}

struct Pload5Case {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids iplod5;
    Ids list;
    Vals pload5;
};

TEST_F(PressureLoadTest, Pload5AndPload4WithDirection) {
    const Pload5Case cases[] = {
        {"PLOAD5", "PLOAD5,1,60,5.0\n+,1,1.,0.,0.\nENDDATA\n", {}, {1, 1, 1, 1}, {60}, {5.0, 1.0, 0.0, 0.0}},
        {"PLOAD5 THRU", "PLOAD5,1,60,5.0,7.0,,,THRU,62\n+,,0.,1.,0.\nENDDATA\n", {}, {1, 1, 3, 0}, {60, 61, 62},
         {17.0 / 3.0, 0.0, 1.0, 0.0}},
        // Without its continuation the row is stored and 120050 reported.
        {"PLOAD5 without continuation", "PLOAD5,1,60,5.0\nFORCE,1,10,,1.0,1.\nENDDATA\n", {120050},
         {1, 1, 1, 0}, {60}, {5.0, 0.0, 0.0, 0.0}},
        {"PLOAD5 THRU without end", "PLOAD5,1,60,5.0,,,,THRU\n+,,0.,1.,0.\nENDDATA\n", {129016}, {}, {}, {}},
        {"PLOAD5 end without THRU", "PLOAD5,1,60,5.0,,,,,62\n+,,0.,1.,0.\nENDDATA\n", {129016}, {}, {}, {}},
        {"PLOAD5 zero direction", "PLOAD5,1,60,5.0\n+,1,0.,0.,0.\nENDDATA\n", {120011}, {1, 1, 1, 0}, {60},
         {5.0, 0.0, 0.0, 0.0}},
        {"PLOAD4 with direction", "PLOAD4,1,50,10.0,,,,THRU,52\n+,0,0.,0.,1.\nENDDATA\n", {}, {1, 1, 3, 0},
         {50, 51, 52}, {10.0, 0.0, 0.0, 1.0}},
        {"PLOAD4 with direction, wrong word", "PLOAD4,1,50,10.0,,,,TO,52\n+,0,0.,0.,1.\nENDDATA\n", {129004}, {},
         {}, {}},
        {"unrequested", "PLOAD5,2,60,5.0\n+,1,0.,0.,0.\nENDDATA\n", {}, {}, {}, {}},
    };
    for (const Pload5Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk);
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(words_.nplod5 * 4, static_cast<int>(tc.iplod5.size()));
        EXPECT_EQ(head("IPLOD5", static_cast<int>(tc.iplod5.size())), tc.iplod5);
        EXPECT_EQ(words_.npld5g, static_cast<int>(tc.list.size()));
        EXPECT_EQ(head("IPLD5G", static_cast<int>(tc.list.size())), tc.list);
        EXPECT_EQ(dhead("PLOAD5", static_cast<int>(tc.pload5.size())), tc.pload5);
    }
}

TEST_F(PressureLoadTest, MissingContinuationNamesEntryAndSet) {
    prepare("PLOAD5,1,60,5.0\nENDDATA\n");
    run();
    EXPECT_TRUE(output_contains("REQUIRED CONTINUATION DATA IS MISSING FOR PLOAD5            1."));
}

// ---- PLOAD1, PLOADA, PLOADX1 ------------------------------------------------------------

struct Pload1Case {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids iplod1;
    Vals pload1;  // P1, P2, X1, X2
};

TEST_F(PressureLoadTest, Pload1Rules) {
    const Pload1Case cases[] = {
        {"uniform over a fraction", "PLOAD1,1,7,FZ,FR,0.2,5.0,0.6,6.0\nENDDATA\n", {}, {1, 7, 3, 2},
         {5.0, 6.0, 0.2, 0.6}},
        {"moment, element system, length", "PLOAD1,1,7,mye,LEPR,1.0,5.0,3.0\nENDDATA\n", {}, {1, 7, 11, 3},
         {5.0, 0.0, 1.0, 3.0}},
        {"concentrated without scale", "PLOAD1,1,7,FX,,,5.0\nENDDATA\n", {}, {1, 7, 1, 0}, {5.0, 0.0, 0.0, 0.0}},
        // X2 and P2 blank with a scale: X2 takes X1.
        {"X2 from X1", "PLOAD1,1,7,FY,LE,2.0,5.0\nENDDATA\n", {}, {1, 7, 2, 1}, {5.0, 0.0, 2.0, 2.0}},
        {"both loads blank", "PLOAD1,1,7,FZ,LE,0.2,,0.6\nENDDATA\n", {129021}, {}, {}},
        {"scale missing", "PLOAD1,1,7,FZ,,0.2,5.0\nENDDATA\n", {129219}, {}, {}},
        // Errors found after the row was written leave it written.
        {"fraction above 1", "PLOAD1,1,7,FZ,FR,0.2,5.0,1.5,6.0\nENDDATA\n", {129220}, {1, 7, 3, 2},
         {5.0, 6.0, 0.2, 1.5}},
        {"X1 above X2", "PLOAD1,1,7,FZ,LE,0.8,5.0,0.4,6.0\nENDDATA\n", {129217}, {1, 7, 3, 1},
         {5.0, 6.0, 0.8, 0.4}},
        {"X1 equals X2 with two loads", "PLOAD1,1,7,FZ,LE,0.5,5.0,0.5,6.0\nENDDATA\n", {129218}, {1, 7, 3, 1},
         {5.0, 6.0, 0.5, 0.5}},
        // X2 is then 0.0 = X1 with two different loads: 129218 as well.
        {"X2 blank, P2 given", "PLOAD1,1,7,FZ,LE,0.0,5.0,,6.0\nENDDATA\n", {129222, 129218}, {1, 7, 3, 1},
         {5.0, 6.0, 0.0, 0.0}},
        {"unknown load type", "PLOAD1,1,7,FW,LE,0.2,5.0\nENDDATA\n", {129003}, {1, 7, 0, 1},
         {5.0, 0.0, 0.2, 0.2}},
        // Without a scale code X2 stays 0.0, below X1.
        {"unknown scale", "PLOAD1,1,7,FZ,XX,0.2,5.0\nENDDATA\n", {129221, 129217}, {1, 7, 3, 0},
         {5.0, 0.0, 0.2, 0.0}},
    };
    for (const Pload1Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk);
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(ierr(), static_cast<int>(tc.codes.size()));
        EXPECT_EQ(words_.nplod1 * 4, static_cast<int>(tc.iplod1.size()));
        EXPECT_EQ(head("IPLOD1", static_cast<int>(tc.iplod1.size())), tc.iplod1);
        EXPECT_EQ(dhead("PLOAD1", static_cast<int>(tc.pload1.size())), tc.pload1);
    }
}

TEST_F(PressureLoadTest, PloadaAndPloadx1) {
    prepare("PLOADA,1,8,2,0.,1.,0.,3.0,4.0\n"
            "PLOADA,1,9,,0.,0.,0.,3.0\n"
            "PLOADA,1,9,,0.,0.,1.\n"
            "PLOADX1,1,11,7.0,,21,22\n"
            "PLOADX1,1,12,7.0,8.0,23,24,30.0\n"
            "PLOADA,2,9,,0.,0.,0.\n"
            "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{120011, 129021}));
    EXPECT_EQ(words_.nploda, 1);
    EXPECT_EQ(head("IPLODA", 3), (Ids{1, 8, 2}));
    EXPECT_EQ(dhead("PLOADA", 5), (Vals{3.0, 4.0, 0.0, 1.0, 0.0}));
    EXPECT_EQ(words_.nplodx, 2);
    EXPECT_EQ(head("IPLODX", 10), (Ids{1, 11, 21, 22, 0, 1, 12, 23, 24, 0}));
    EXPECT_EQ(dhead("PLOADX", 6), (Vals{7.0, 7.0, 0.0, 7.0, 8.0, 30.0}));
    // Every read pressure entry counts in its set, which is marked as a pressure set.
    EXPECT_EQ(word3("IDLOAD"), (Ids{5}));
    EXPECT_EQ(word3("IDPRSD"), (Ids{1}));
}

TEST(PressureMean, CornerPressures) {
    struct Case {
        const char* fields;  // fields 4..7
        double mean;
    };
    const Case cases[] = {
        {"10.0", 10.0},
        {"10.0,,,20.0", 12.5},
        {"10.0,,40.0", 20.0},
        {"10.0,40.0", 20.0},
        {"1.0,2.0,3.0,4.0", 2.5},
        {"1.0,2.0,3.0", 2.0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.fields);
        ReaderCard card;
        // Fields 1..3 as on a PLOAD4 line, then the pressures.
        const std::string line = std::string("PLOAD4,1,2,") + tc.fields;
        std::size_t k = 1, start = 0;
        while (start <= line.size()) {
            std::size_t end = line.find(',', start);
            if (end == std::string::npos) end = line.size();
            const std::string text = line.substr(start, end - start);
            if (k >= 4 && !text.empty()) card.fields.set(static_cast<int>(k), kFieldReal, std::stod(text), 0, text);
            ++k;
            start = end + 1;
        }
        EXPECT_DOUBLE_EQ(pload_mean_pressure(card), tc.mean);
    }
}

}  // namespace

}  // namespace kelvora
