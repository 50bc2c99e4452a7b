// The static load and temperature reader kv12rl through the bulk reader
// harness: requested-set filtering, rows, set counts, IDPRSD marks, messages.
#include "input/load_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {

namespace {

// The sets the loadcases request, as the input driver would collect them.
struct LoadSets {
    Ids load{};        // IDLOAD
    Ids temp{};        // IDTEMP: heat transfer loadcases first, then temperature sets
    int nheat = 0;   // leading IDTEMP rows that are heat transfer loadcases
    std::vector<int> heat_rows{};  // or, when given, the heat loadcase rows anywhere
    Ids grav{};        // IDGRAV
    Ids cent{};        // IDCENT
    Ids defm{};        // IDDEFM
    Ids llod{};        // IDLLOD
    Ids grav_marks{};  // gravity section of IDPRSD
    int compat = 0;
};

class LoadReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        load_reader.reset();
    }
    void TearDown() override {
        load_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts and
    // the set tables, and installs the reader as group 6.
    void prepare(std::string_view bulk, const LoadSets& s = {}) {
        load(bulk);
        words_ = LoadDriverWords{};
        const int ntempd = kvc12a(37), ntemp = kvc12a(38), nforc = kvc12a(42), nforc1 = kvc12a(43);
        const int nmomt = kvc12a(44), nmomt1 = kvc12a(45), ngrav = kvc12a(36), ncent = kvc12a(84);
        create_ints("ITEMPD", ntempd);
        create_dbls("TEMPD", ntempd);
        create_ints("ITEMP", 4 * ntemp);
        create_dbls("TEMP", 3 * ntemp);
        create_ints("IFORC", 3 * nforc);
        create_dbls("RFORC", 4 * nforc);
        create_ints("IFORC1", 4 * nforc1);
        create_dbls("RFORC1", nforc1);
        create_ints("IMOMT", 3 * nmomt);
        create_dbls("RMOMT", 4 * nmomt);
        create_ints("IMOMT1", 4 * nmomt1);
        create_dbls("RMOMT1", nmomt1);
        create_ints("IGRAV", 2 * ngrav);
        create_dbls("GRAV", 4 * ngrav);
        create_ints("LEP$", 3 * ngrav);
        create_ints("ICENT", 3 * ncent);
        create_dbls("RCENT", 5 * ncent);
        create_ints("JDEFME", 2 * kvc12a(265));
        create_dbls("RDEFME", kvc12a(265));
        create_ints("ILOAD", 4 * prescan().nload);
        create_dbls("RLOAD", prescan().nload);
        create_ints("ISLOAD", prescan().nload_fields);
        create_dbls("RSLOAD", prescan().nload_fields);
        key_table("IDLOAD", s.load);
        key_table("IDTEMP", s.temp);
        key_table("IDGRAV", s.grav);
        key_table("IDCENT", s.cent);
        key_table("IDDEFM", s.defm);
        key_table("IDLLOD", s.llod);
        // IDPRSD: load sets, gravity sets, temperature sets.
        const Ids& gmarks = s.grav_marks.empty() ? s.grav : s.grav_marks;
        const Ids tsets(s.temp.begin() + s.nheat, s.temp.end());
        Ids prsd = s.load;
        prsd.insert(prsd.end(), gmarks.begin(), gmarks.end());
        prsd.insert(prsd.end(), tsets.begin(), tsets.end());
        key_table("IDPRSD", prsd);
        words_.nload_sets = static_cast<int>(s.load.size());
        words_.ntemp_sets = static_cast<int>(s.temp.size());
        words_.heat_rows = s.heat_rows;
        if (s.heat_rows.empty())
            for (int r = 1; r <= s.nheat; ++r) words_.heat_rows.push_back(r);
        words_.ngrav_sets = static_cast<int>(s.grav.size());
        words_.ncent_sets = static_cast<int>(s.cent.size());
        words_.ndefm_sets = static_cast<int>(s.defm.size());
        words_.nllod_sets = static_cast<int>(s.llod.size());
        words_.nprsd_load = static_cast<int>(s.load.size());
        words_.nprsd_grav = static_cast<int>(gmarks.size());
        words_.nprsd_temp = static_cast<int>(tsets.size());
        words_.compat = s.compat;
        reader(6) = [this](BulkReadContext& c) { kv12rl(c, words_); };
    }

    LoadDriverWords words_;
};

// ---- FORCE, MOMENT, FORCE1, MOMENT1 ------------------------------------------------

struct ForceCase {
    const char* name;
    const char* bulk;
    Ids load;       // requested load sets
    Codes codes;
    Ids iforc;      // rows used of IFORC (3 words each)
    Vals rforc;
    Ids set_counts; // word 3 of IDLOAD
    bool silent;    // nothing at all printed
};

TEST_F(LoadReaderTest, ForceAndMoment) {
    const ForceCase cases[] = {
        {"stored with a blank system", "FORCE,1,10,,5.0,1.0,0.0,0.0\nENDDATA\n", {1}, {}, {1, 10, 0},
         {5.0, 1.0, 0.0, 0.0}, {1}, true},
        {"system given", "FORCE,1,10,3,5.0,0.,0.,-1.\nENDDATA\n", {1}, {}, {1, 10, 3}, {5.0, 0.0, 0.0, -1.0}, {1},
         true},
        // A zero vector in a requested set: no row, the set is still counted.
        {"zero vector requested", "FORCE,1,10,,5.0,0.,0.,0.\nENDDATA\n", {1}, {120011}, {}, {}, {1}, false},
        {"blank vector requested", "FORCE,1,10,,5.0\nENDDATA\n", {1}, {120011}, {}, {}, {1}, false},
        // The same line in a set no loadcase selects: nothing at all.
        {"zero vector unrequested", "FORCE,1,10,,5.0,0.,0.,0.\nENDDATA\n", {2}, {}, {}, {}, {0}, true},
        {"bad fields unrequested", "FORCE,1,ABC,,X\nENDDATA\n", {2}, {}, {}, {}, {0}, true},
        {"bad fields requested", "FORCE,1,ABC,,5.0,1.\nENDDATA\n", {1}, {129002}, {}, {}, {1}, false},
        {"field 9 filled", "FORCE,1,10,,5.0,1.,0.,0.,7\nENDDATA\n", {1}, {129002}, {}, {}, {1}, false},
        // FORCE takes no continuation line, also when it was passed over.
        {"continuation", "FORCE,1,10,,5.0,1.\n+,1\nENDDATA\n", {1}, {129466}, {1, 10, 0}, {5.0, 1.0, 0.0, 0.0},
         {1}, false},
        {"continuation of a dropped FORCE", "FORCE,1,10,,5.0,1.\n+,1\nENDDATA\n", {2}, {129466}, {}, {}, {0},
         false},
        // Only the requested one of two sets.
        {"two sets one requested", "FORCE,1,10,,5.0,1.\nFORCE,2,11,,6.0,0.,1.\nENDDATA\n", {2}, {}, {2, 11, 0},
         {6.0, 0.0, 1.0, 0.0}, {1}, true},
    };
    for (const ForceCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk, {.load = tc.load});
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(ierr(), static_cast<int>(tc.codes.size()));
        EXPECT_EQ(words_.nforc * 3, static_cast<int>(tc.iforc.size()));
        EXPECT_EQ(head("IFORC", static_cast<int>(tc.iforc.size())), tc.iforc);
        EXPECT_EQ(dhead("RFORC", static_cast<int>(tc.rforc.size())), tc.rforc);
        EXPECT_EQ(word3("IDLOAD"), tc.set_counts);
        if (tc.silent) {
            EXPECT_EQ(output_text(), "");
        }
    }
}

TEST_F(LoadReaderTest, MomentAndOneGridDirections) {
    prepare("MOMENT,1,10,,2.0,0.,1.\n"
            "FORCE1,1,10,3.0,11,12\n"
            "MOMENT1,1,10,4.0,13,14\n"
            "FORCE1,1,10,3.0,11,11\n"
            "ENDDATA\n",
            {.load = {1}});
    run();
    EXPECT_EQ(codes(), (Codes{120007}));
    EXPECT_EQ(head("IMOMT", 3), (Ids{1, 10, 0}));
    EXPECT_EQ(dhead("RMOMT", 4), (Vals{2.0, 0.0, 1.0, 0.0}));
    EXPECT_EQ(words_.nforc1, 1);
    EXPECT_EQ(head("IFORC1", 4), (Ids{1, 10, 11, 12}));
    EXPECT_EQ(dhead("RFORC1", 1), (Vals{3.0}));
    EXPECT_EQ(head("IMOMT1", 4), (Ids{1, 10, 13, 14}));
    EXPECT_EQ(dhead("RMOMT1", 1), (Vals{4.0}));
    EXPECT_EQ(word3("IDLOAD"), (Ids{4}));
    // The rejected FORCE1 line is named and located.
    EXPECT_EQ(reported_lines(), (std::vector<int>{4}));
    EXPECT_TRUE(output_contains("DUPLICATION ERROR ON FORCE1"));
}

// ---- TEMP and TEMPD -------------------------------------------------------------------

struct TempCase {
    const char* name;
    const char* bulk;
    Ids temp;
    int nheat;
    Codes codes;
    Ids itemp;
    Vals tvals;
    Ids itempd;
    Vals tempd;
    Ids set_counts;  // word 3 of IDTEMP
    Ids marks;       // word 3 of IDPRSD (temperature section only here)
};

TEST_F(LoadReaderTest, TempAndTempd) {
    const TempCase cases[] = {
        {"TEMP three pairs", "TEMP,5,10,25.7,11,30.0,12,-4.5\nENDDATA\n", {5}, 0, {}, {5, 10, 11, 12},
         {25.7, 30.0, -4.5}, {}, {}, {1}, {2}},
        {"TEMP one pair", "TEMP,5,10,25.7\nENDDATA\n", {5}, 0, {}, {5, 10, 0, 0}, {25.7, 0.0, 0.0}, {}, {}, {1},
         {2}},
        {"TEMP broken pair", "TEMP,5,10,25.7,11\nENDDATA\n", {5}, 0, {120003}, {}, {}, {}, {}, {1}, {2}},
        {"TEMP temperature without grid", "TEMP,5,10,25.7,,30.0\nENDDATA\n", {5}, 0, {120003}, {}, {}, {}, {}, {1},
         {2}},
        {"TEMP unrequested", "TEMP,6,10,25.7,11\nENDDATA\n", {5}, 0, {}, {}, {}, {}, {}, {0}, {0}},
        // A heat transfer loadcase id: error, not counted, still stored.
        {"TEMP heat loadcase", "TEMP,1,10,20.0\nENDDATA\n", {1, 5}, 1, {129050}, {1, 10, 0, 0}, {20.0, 0.0, 0.0},
         {}, {}, {0, 0}, {0}},
        // TEMPD: every stored pair's set is counted and marked.
        {"TEMPD three sets", "TEMPD,5,100.0,7,200.0,9,300.0\nENDDATA\n", {5, 7, 9}, 0, {}, {}, {}, {5, 7, 9},
         {100.0, 200.0, 300.0}, {1, 1, 1}, {2, 2, 2}},
        {"TEMPD fourth pair", "TEMPD,5,1.0,,,,,9,4.0\nENDDATA\n", {5, 9}, 0, {}, {}, {}, {5, 9}, {1.0, 4.0},
         {1, 1}, {2, 2}},
        // One requested and one unrequested set: one row, no message.
        {"TEMPD one unrequested", "TEMPD,5,100.0,6,200.0\nENDDATA\n", {5}, 0, {}, {}, {}, {5}, {100.0}, {1}, {2}},
        {"TEMPD first unrequested", "TEMPD,4,100.0,5,200.0\nENDDATA\n", {5}, 0, {}, {}, {}, {5}, {200.0}, {1},
         {2}},
        {"TEMPD broken pair", "TEMPD,5,100.0,7\nENDDATA\n", {5, 7}, 0, {120003}, {}, {}, {}, {}, {0, 0}, {0, 0}},
        {"TEMPD two broken pairs one message", "TEMPD,5,100.0,7,,,3.0\nENDDATA\n", {5, 7}, 0, {120003}, {}, {}, {},
         {}, {0, 0}, {0, 0}},
        {"TEMPD heat loadcase in pair 2", "TEMPD,5,1.0,3,2.0\nENDDATA\n", {3, 5}, 1, {129050}, {}, {}, {5, 3},
         {1.0, 2.0}, {0, 1}, {2}},
    };
    for (const TempCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk, {.temp = tc.temp, .nheat = tc.nheat});
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(words_.ntemp * 4, static_cast<int>(tc.itemp.size()));
        EXPECT_EQ(head("ITEMP", static_cast<int>(tc.itemp.size())), tc.itemp);
        EXPECT_EQ(dhead("TEMP", static_cast<int>(tc.tvals.size())), tc.tvals);
        EXPECT_EQ(words_.ntempd, static_cast<int>(tc.itempd.size()));
        EXPECT_EQ(head("ITEMPD", static_cast<int>(tc.itempd.size())), tc.itempd);
        EXPECT_EQ(dhead("TEMPD", static_cast<int>(tc.tempd.size())), tc.tempd);
        EXPECT_EQ(word3("IDTEMP"), tc.set_counts);
        EXPECT_EQ(word3("IDPRSD"), tc.marks);
    }
}

TEST_F(LoadReaderTest, HeatLoadcaseRowsAmongSortedTemperatureSets) {
    // IDTEMP sorted on the id: the heat transfer loadcase 5 sits between the
    // TEMP sets 3 and 8. Sets 3 and 8 are found by the binary search and
    // counted; set 5 is the heat loadcase: 129050, not counted.
    prepare("TEMPD,3,1.0,5,2.0,8,3.0\nENDDATA\n", {.temp = {3, 5, 8}, .heat_rows = {2}});
    run();
    EXPECT_EQ(codes(), (Codes{129050}));
    EXPECT_EQ(words_.ntempd, 3);
    EXPECT_EQ(head("ITEMPD", 3), (Ids{3, 5, 8}));
    EXPECT_EQ(word3("IDTEMP"), (Ids{1, 0, 1}));
}

TEST_F(LoadReaderTest, HeatLoadcaseMessageNamesFieldAndCase) {
    prepare("TEMPD,5,1.0,3,2.0\nENDDATA\n", {.temp = {3, 5}, .nheat = 1});
    run();
    EXPECT_TRUE(output_contains("DATA STATEMENT : TEMPD      , FIELD #:   4."));
    EXPECT_TRUE(output_contains("LOADCASE CASE ID IS        3."));
}

// ---- LOAD -----------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    const char* bulk;
    Ids load;
    Ids llod;
    Codes codes;
    Ids iload;   // rows written (4 words each)
    Vals rload;
    Ids isload;
    Vals rsload;
    Ids set_counts;  // word 3 of IDLOAD
};

TEST_F(LoadReaderTest, LoadCombinations) {
    const LoadCase cases[] = {
        {"three pairs", "LOAD,10,2.0,1.5,1,2.5,2,3.5,3\nENDDATA\n", {10}, {1, 2, 3}, {}, {1, 10, 1, 3}, {2.0},
         {1, 2, 3}, {1.5, 2.5, 3.5}, {1}},
        {"blank overall scale", "LOAD,10,,1.5,1\nENDDATA\n", {10}, {1}, {}, {1, 10, 1, 1}, {1.0}, {1}, {1.5}, {1}},
        {"continuation", "LOAD,10,,1.5,1,2.5,2,3.5,3\n+,4.5,4,5.5,5\nENDDATA\n", {10}, {1, 2, 3, 4, 5}, {},
         {1, 10, 1, 5}, {1.0}, {1, 2, 3, 4, 5}, {1.5, 2.5, 3.5, 4.5, 5.5}, {1}},
        // A blank second pair ends the list: the third is an error.
        {"pair after a blank pair", "LOAD,10,,1.5,1,,,3.5,3\nENDDATA\n", {10}, {1, 3}, {129016}, {1, 10, 1, 0},
         {0.0}, {}, {}, {1}},
        {"continuation after a blank pair", "LOAD,10,,1.5,1\n+,4.5,4\nENDDATA\n", {10}, {1, 4}, {129016},
         {1, 10, 1, 1}, {1.0}, {1}, {1.5}, {1}},
        {"scale without set", "LOAD,10,,1.5,1,2.5\nENDDATA\n", {10}, {1}, {129016}, {1, 10, 1, 0}, {0.0}, {}, {},
         {1}},
        {"set without scale", "LOAD,10,,1.5,1,,2\nENDDATA\n", {10}, {1, 2}, {129016}, {1, 10, 1, 0}, {0.0}, {},
         {}, {1}},
        // Repeated set ids: 129297 once for each earlier LOAD of the set.
        {"repeated set", "LOAD,10,,1.5,1\nLOAD,10,,2.5,2\nLOAD,10,,3.5,3\nENDDATA\n", {10}, {1, 2, 3},
         {129297, 129297, 129297}, {1, 10, 1, 1, 2, 10, 2, 0, 3, 10, 2, 0}, {1.0, 0.0, 0.0}, {1}, {1.5}, {3}},
        {"distinct sets", "LOAD,10,,1.5,1\nLOAD,11,,2.5,2\nENDDATA\n", {10, 11}, {1, 2}, {},
         {1, 10, 1, 1, 2, 11, 2, 2}, {1.0, 1.0}, {1, 2}, {1.5, 2.5}, {1, 1}},
        // A LOAD named as a component of a LOAD: error, dropped with its continuation.
        {"named by another LOAD", "LOAD,10,,1.5,1\n+,2.5,2\nENDDATA\n", {10}, {10}, {129295}, {}, {}, {}, {}, {0}},
        {"unrequested with continuation", "LOAD,10,,1.5,1\n+,2.5,X\nENDDATA\n", {11}, {1}, {}, {}, {}, {}, {},
         {0}},
    };
    for (const LoadCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk, {.load = tc.load, .llod = tc.llod});
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(ierr(), static_cast<int>(tc.codes.size()));
        EXPECT_EQ(words_.nload * 4, static_cast<int>(tc.iload.size()));
        EXPECT_EQ(head("ILOAD", static_cast<int>(tc.iload.size())), tc.iload);
        EXPECT_EQ(dhead("RLOAD", static_cast<int>(tc.rload.size())), tc.rload);
        EXPECT_EQ(words_.nsload, static_cast<int>(tc.isload.size()));
        EXPECT_EQ(head("ISLOAD", static_cast<int>(tc.isload.size())), tc.isload);
        EXPECT_EQ(dhead("RSLOAD", static_cast<int>(tc.rsload.size())), tc.rsload);
        EXPECT_EQ(word3("IDLOAD"), tc.set_counts);
    }
}

// An error on an earlier line of the same reader call does not keep a
// correct LOAD from being stored.
TEST_F(LoadReaderTest, LoadStoredDespiteEarlierErrorInTheCall) {
    prepare("FORCE,10,7,,5.0\nLOAD,20,,1.5,10,2.5,11,3.5,12\n+,4.5,13\nENDDATA\n",
            {.load = {10, 20}, .llod = {10, 11, 12, 13}});
    run();
    EXPECT_EQ(codes(), (Codes{120011}));
    EXPECT_EQ(head("ILOAD", 4), (Ids{1, 20, 1, 4}));
    EXPECT_EQ(dhead("RLOAD", 1), (Vals{1.0}));
    EXPECT_EQ(head("ISLOAD", 4), (Ids{10, 11, 12, 13}));
    EXPECT_EQ(dhead("RSLOAD", 4), (Vals{1.5, 2.5, 3.5, 4.5}));
}

// ---- GRAV -----------------------------------------------------------------------------

TEST_F(LoadReaderTest, RepeatedGravSetUnderFlag0) {
    prepare("GRAV,3,,9.81,0.,0.,-1.\nGRAV,3,,9.81,0.,0.,-1.\nGRAV,3,2,1.0,1.\nENDDATA\n",
            {.load = {3}, .grav_marks = {3}, .compat = 0});
    run();
    // The third GRAV repeats only the stored first one.
    EXPECT_EQ(codes(), (Codes{129283, 129283}));
    EXPECT_EQ(words_.ngrav, 1);
    EXPECT_EQ(head("IGRAV", 4), (Ids{3, 0, 0, 0}));
    EXPECT_EQ(dhead("GRAV", 4), (Vals{9.81, 0.0, 0.0, -1.0}));
    EXPECT_EQ(head("LEP$", 6), (Ids{0, 3, 1, 0, 0, 0}));
    // Every GRAV of the set is counted in IDLOAD; the set is marked as gravity.
    EXPECT_EQ(word3("IDLOAD"), (Ids{3}));
    EXPECT_EQ(word3("IDPRSD"), (Ids{0, 2}));
    EXPECT_TRUE(output_contains("SID #:       3."));
}

TEST_F(LoadReaderTest, RepeatedGravSetUnderFlag1) {
    prepare("GRAV,3,,9.81,0.,0.,-1.\nGRAV,3,1,2.0,1.\nENDDATA\n", {.grav = {3}, .compat = 1});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(words_.ngrav, 2);
    EXPECT_EQ(head("IGRAV", 4), (Ids{3, 0, 3, 1}));
    EXPECT_EQ(dhead("GRAV", 8), (Vals{9.81, 0.0, 0.0, -1.0, 2.0, 1.0, 0.0, 0.0}));
    EXPECT_EQ(head("LEP$", 6), (Ids(6, 0)));
    EXPECT_EQ(word3("IDGRAV"), (Ids{2}));
    EXPECT_EQ(word3("IDPRSD"), (Ids{2}));
}

struct GravCase {
    const char* name;
    const char* bulk;
    int compat;
    Codes codes;
    int rows_used;
    Ids igrav;
    Vals grav;
};

TEST_F(LoadReaderTest, GravForms) {
    const GravCase cases[] = {
        // Field 8 is ignored with a warning that names the set.
        {"field 8 flag 0", "GRAV,3,,9.81,0.,0.,-1.,5\nENDDATA\n", 0, {-129588}, 1, {3, 0},
         {9.81, 0.0, 0.0, -1.0}},
        {"field 8 flag 1", "GRAV,3,,9.81,0.,0.,-1.,5\nENDDATA\n", 1, {-129588}, 1, {3, 0},
         {9.81, 0.0, 0.0, -1.0}},
        {"zero vector flag 0", "GRAV,3,,9.81\nENDDATA\n", 0, {120011}, 0, {0, 0}, {0.0, 0.0, 0.0, 0.0}},
        // Under flag 1 a rejected GRAV still takes its row.
        {"zero vector flag 1", "GRAV,3,,9.81\nGRAV,3,,1.0,1.\nENDDATA\n", 1, {120011}, 2, {0, 0, 3, 0},
         {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}},
        {"unrequested flag 1", "GRAV,4,,9.81,1.\nENDDATA\n", 1, {}, 0, {0, 0}, {0.0, 0.0, 0.0, 0.0}},
        // Under flag 0 a GRAV of a set no loadcase names is still read.
        {"unrequested flag 0", "GRAV,4,,9.81,1.\nENDDATA\n", 0, {}, 1, {4, 0}, {9.81, 1.0, 0.0, 0.0}},
        {"other flag", "GRAV,3,,9.81,1.\nENDDATA\n", 2, {}, 0, {0, 0}, {0.0, 0.0, 0.0, 0.0}},
    };
    for (const GravCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk, {.load = {3}, .grav = {3}, .compat = tc.compat});
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(words_.ngrav, tc.rows_used);
        EXPECT_EQ(head("IGRAV", static_cast<int>(tc.igrav.size())), tc.igrav);
        EXPECT_EQ(dhead("GRAV", static_cast<int>(tc.grav.size())), tc.grav);
        if (!tc.codes.empty() && tc.codes[0] == -129588) {
            EXPECT_TRUE(output_contains("GRAV ID :        3."));
            EXPECT_EQ(ctx().iwarn, 1);
            EXPECT_EQ(ierr(), 0);
        }
    }
}

// ---- RFORCE and DEFORM -------------------------------------------------------------------

TEST_F(LoadReaderTest, RforceWithContinuation) {
    prepare("RFORCE,4,7,,1.0,0.,0.,1.,9\n+,2.0\nRFORCE,5,7,,1.0,0.,0.,1.\n+,2.0\nENDDATA\n", {.cent = {4}});
    run();
    EXPECT_EQ(codes(), (Codes{-129467}));
    EXPECT_EQ(words_.ncent, 1);
    EXPECT_EQ(head("ICENT", 3), (Ids{4, 7, 0}));
    EXPECT_EQ(dhead("RCENT", 5), (Vals{6.283185308, 0.0, 0.0, 1.0, 12.566370616}));
    EXPECT_EQ(word3("IDCENT"), (Ids{1}));
}

TEST_F(LoadReaderTest, RejectedRforceKeepsItsRowAndIgnoresContinuation) {
    prepare("RFORCE,4,7,,1.0\n+,2.0\nRFORCE,4,8,,3.0,1.\nENDDATA\n", {.cent = {4}});
    run();
    EXPECT_EQ(codes(), (Codes{120011}));
    EXPECT_EQ(words_.ncent, 2);
    EXPECT_EQ(head("ICENT", 6), (Ids{0, 0, 0, 4, 8, 0}));
    EXPECT_EQ(dhead("RCENT", 10), (Vals{0, 0, 0, 0, 0, 3.0 * 6.283185308, 1.0, 0, 0, 0}));
}

struct DeformCase {
    const char* name;
    const char* bulk;
    Codes codes;
    Ids jdefme;
    Vals rdefme;
};

TEST_F(LoadReaderTest, DeformPairs) {
    const DeformCase cases[] = {
        {"two pairs", "DEFORM,8,100,0.5,101,0.6\nENDDATA\n", {}, {8, 100, 8, 101}, {0.5, 0.6}},
        {"three pairs", "DEFORM,8,100,0.5,101,0.6,102,-0.7\nENDDATA\n", {}, {8, 100, 8, 101, 8, 102},
         {0.5, 0.6, -0.7}},
        {"deformation without element", "DEFORM,8,100,0.5,,0.6\nENDDATA\n", {129016}, {}, {}},
        {"element without deformation", "DEFORM,8,100,0.5,101,,102,0.7\nENDDATA\n", {129016}, {}, {}},
        {"third after a blank second", "DEFORM,8,100,0.5,,,102,0.7\nENDDATA\n", {129474}, {}, {}},
        {"unrequested", "DEFORM,9,100,0.5,,0.6\nENDDATA\n", {}, {}, {}},
    };
    for (const DeformCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        TearDown();
        SetUp();
        prepare(tc.bulk, {.defm = {8}});
        run();
        EXPECT_EQ(codes(), tc.codes);
        EXPECT_EQ(words_.ndefme, static_cast<int>(tc.rdefme.size()));
        EXPECT_EQ(head("JDEFME", static_cast<int>(tc.jdefme.size())), tc.jdefme);
        EXPECT_EQ(dhead("RDEFME", static_cast<int>(tc.rdefme.size())), tc.rdefme);
    }
}

// ---- The mark helper and the reader loop ----------------------------------------------------

TEST(LoadSetMark, MarksWord3OfTheFoundRowOnly) {
    // Rows of 3 words keyed on word 2; the key column need not be word 2.
    std::vector<std::int32_t> table = {0, 4, 0, 0, 7, 0, 0, 9, 0};
    kv12a7(table, 3, 3, 2, 7, 2);
    EXPECT_EQ(table, (Ids{0, 4, 0, 0, 7, 2, 0, 9, 0}));
    kv12a7(table, 3, 3, 2, 8, 1);  // not there: nothing
    EXPECT_EQ(table, (Ids{0, 4, 0, 0, 7, 2, 0, 9, 0}));
    kv12a7(table, 3, 2, 2, 9, 1);  // beyond the rows searched
    EXPECT_EQ(table, (Ids{0, 4, 0, 0, 7, 2, 0, 9, 0}));
    std::vector<std::int32_t> keyed1 = {5, 0, 0, 6, 0, 0};
    kv12a7(keyed1, 3, 2, 1, 6, 3);
    EXPECT_EQ(keyed1, (Ids{5, 0, 0, 6, 0, 3}));
}

TEST_F(LoadReaderTest, LinesOfOneTypeSpreadOverTheDeckLandInDeckOrder) {
    prepare("FORCE,1,10,,1.0,1.\nMAT1,1,2.0E5,,0.3\nFORCE,1,11,,2.0,1.\nENDDATA\n", {.load = {1}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(head("IFORC", 6), (Ids{1, 10, 0, 1, 11, 0}));
}

}  // namespace

}  // namespace kelvora
