// The property reader kv12rp through the bulk reader harness: the property
// entries read line by line (springs, dampers, masses, solids, bushings,
// gaps, stiffness vectors, PROPSET), the shared row counter and the
// property type names of kv1259.
#include "input/property_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/beam_property_reader.hpp"
#include "input/shell_property_reader.hpp"

namespace kelvora {

class PropertyReaderTest : public BulkReaderHarness {
protected:
    static constexpr int kIw = 9;   // IPROP row width
    static constexpr int kPw = 22;  // PROP row width

    void SetUp() override {
        BulkReaderHarness::SetUp();
        property_reader.reset();
        shell_property_reader.reset();
        beam_property_reader.reset();
    }
    void TearDown() override {
        property_reader.reset();
        shell_property_reader.reset();
        beam_property_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text and creates the property arrays from the
    // prescan's counts (property entries, property rows, PROPSET rows).
    void prepare(std::string_view bulk) {
        load(bulk);
        words_ = PropertyDriverWords{};
        words_.iprop_width = kIw;
        words_.prop_width = kPw;
        words_.npe = kvc12a(165);
        const int rows = kvc12a(28);
        create_ints("IDPROP", 4 * words_.npe);
        create_ints("IPROP", kIw * rows);
        create_dbls("PROP", kPw * rows);
        create_ints("IPRSET", 3 * kvc12a(262));
        reader(3) = [this](BulkReadContext& c) { kv12rp(c, words_); };
    }

    std::vector<std::int32_t> idprop(int r) const { return int_row("IDPROP", 4, r); }
    std::int32_t iprop(int r, int c) const { return int_row("IPROP", kIw, r)[c - 1]; }
    double prop(int r, int c) const { return dbl_row("PROP", kPw, r)[c - 1]; }

    PropertyDriverWords words_;
};

// One-line entries: the IDPROP rows, the PROP values of row 1 and the
// messages.
struct SimpleCase {
    const char* name;
    const char* bulk;
    std::vector<Ids> idprop;            // rows 1.. of IDPROP
    std::vector<std::vector<double>> prop;  // leading PROP columns of rows 1..
    Codes codes;
};

TEST_F(PropertyReaderTest, EntriesOfOneLine) {
    const SimpleCase cases[] = {
        {"PROD", "PROD,7,3,2.5,,,0.1\nENDDATA\n", {{1, 7, 1, 1}}, {{2.5, 0.1}}, {}},
        {"PROD J not zero", "PROD,7,3,2.5,1.0\nENDDATA\n", {{0, 0, 0, 0}}, {{0.0, 0.0}}, {129002}},
        {"PSHEAR", "PSHEAR,4,2,0.3,0.01,1.5,2.5\nENDDATA\n", {{1, 4, 8, 1}}, {{0.01, 0.3, 1.5, 2.5}}, {}},
        {"PAXIS PMULT blank", "PAXIS,5,2\nENDDATA\n", {{1, 5, 14, 1}}, {{1.0}}, {}},
        {"PAXIS PMULT", "PAXIS,5,2,3.5\nENDDATA\n", {{1, 5, 14, 1}}, {{3.5}}, {}},
        {"PHBDY", "PHBDY,6,,2.0,,0.5,1.0,2.0\nENDDATA\n", {{1, 6, 7, 1}}, {{2.0, 1.0, 2.0, 0.5}}, {}},
        {"PHBDY alpha above 1", "PHBDY,6,,2.0,,1.5\nENDDATA\n", {{0, 0, 0, 0}}, {{0.0}}, {129042}},
        // Two springs: consecutive rows and ordinals, (K, S, GE).
        {"PELAS two", "PELAS,1,10.0,0.1,0.5,2,20.0,0.2,0.6\nENDDATA\n",
         {{1, 1, 5, 1}, {2, 2, 5, 2}}, {{10.0, 0.5, 0.1}, {20.0, 0.6, 0.2}}, {}},
        // A failed field: one row and one ordinal taken, nothing stored.
        {"PELAS failed", "PELAS,1,X,,,2,20.0\nPELAS,3,1.0\nENDDATA\n", {{0, 0, 0, 0}, {2, 3, 5, 2}},
         {{0.0}, {1.0}}, {129002}},
        {"PELAS K2 without PID2", "PELAS,1,10.0,,,,20.0\nENDDATA\n", {{0, 0, 0, 0}}, {}, {129016}},
        {"PELAS GE2 without PID2", "PELAS,1,10.0,,,,,0.3\nENDDATA\n", {{0, 0, 0, 0}}, {}, {129118}},
        {"PELASH two", "PELASH,1,5.0,,,2,6.0\nENDDATA\n", {{1, 1, 12, 1}, {2, 2, 12, 2}}, {{5.0}, {6.0}}, {}},
        // PIDs in fields 2 and 6 only: two rows, the second with field 7.
        {"PDAMP gaps", "PDAMP,1,1.5,,,3,2.5\nENDDATA\n", {{1, 1, 9, 1}, {2, 3, 9, 2}}, {{1.5}, {2.5}}, {}},
        {"PDAMP half pair", "PDAMP,1,1.5,2\nENDDATA\n", {{0, 0, 0, 0}}, {}, {129016}},
        {"PMASS four", "PMASS,1,1.0,2,2.0,3,3.0,4,4.0\nENDDATA\n",
         {{1, 1, 10, 1}, {2, 2, 10, 2}, {3, 3, 10, 3}, {4, 4, 10, 4}}, {{1.0}, {2.0}, {3.0}, {4.0}}, {}},
        {"PVISC", "PVISC,1,0.5,0.7,,2,,0.9\nENDDATA\n", {{1, 1, 11, 1}, {2, 2, 11, 2}}, {{0.5, 0.7}, {0.0, 0.9}}, {}},
        {"PVISC no values", "PVISC,1\nENDDATA\n", {{0, 0, 0, 0}}, {}, {129016}},
        {"PK2UU default", "PK2UU,8\nENDDATA\n", {{1, 8, 18, 1}}, {{1.0}}, {}},
        {"PM2UU factor", "PM2UU,8,2.0\nENDDATA\n", {{1, 8, 19, 1}}, {{2.0}}, {}},
        {"PM2UU zero factor", "PM2UU,8,0.0\nENDDATA\n", {{0, 0, 0, 0}}, {}, {129002}},
        // PLOTEL lines are passed over without a check or a message.
        {"PLOTEL", "PLOTEL,1,X,Y\nPROD,7,3,2.5\nENDDATA\n", {{1, 7, 1, 1}}, {{2.5}}, {}},
        // A continuation of an entry that takes none.
        {"PROD continuation", "PROD,7,3,2.5\n+,1.0\nENDDATA\n", {{1, 7, 1, 1}}, {{2.5}}, {129466}},
    };
    for (const SimpleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), static_cast<int>(std::count_if(c.codes.begin(), c.codes.end(), [](int x) { return x > 0; })));
        for (std::size_t r = 0; r < c.idprop.size(); ++r)
            EXPECT_EQ(idprop(static_cast<int>(r) + 1), c.idprop[r]) << "IDPROP row " << r + 1;
        for (std::size_t r = 0; r < c.prop.size(); ++r)
            for (std::size_t k = 0; k < c.prop[r].size(); ++k)
                EXPECT_DOUBLE_EQ(prop(static_cast<int>(r) + 1, static_cast<int>(k) + 1), c.prop[r][k])
                    << "PROP row " << r + 1 << " column " << k + 1;
    }
}

TEST_F(PropertyReaderTest, RowsFollowDeckOrderAcrossOtherEntries) {
    // The property lines are separated by a material: the driver calls the
    // reader twice and the rows stay consecutive, each type with its ordinal.
    prepare("PROD,7,3,2.5\nMAT1,1,2.0E5\nPSHEAR,4,2,0.3\nPROD,8,3,1.0\nENDDATA\n");
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(idprop(1), (Ids{1, 7, 1, 1}));
    EXPECT_EQ(idprop(2), (Ids{2, 4, 8, 1}));
    EXPECT_EQ(idprop(3), (Ids{3, 8, 1, 2}));
    EXPECT_EQ(words_.property_rows, 3);
}

TEST_F(PropertyReaderTest, SharedCountersContinueFromTheElementReader) {
    // Two CELAS2 elements have taken two PELAS rows and ordinals already.
    prepare("PELAS,1,10.0\nENDDATA\n");
    for (const char* name : {"IDPROP", "IPROP", "PROP"}) kv02dl(name);
    create_ints("IDPROP", 4 * 3);
    create_ints("IPROP", kIw * 3);
    create_dbls("PROP", kPw * 3);
    words_.npe = 3;
    words_.property_rows = 2;
    words_.pelas_ordinal = 2;
    run();
    EXPECT_EQ(idprop(3), (Ids{3, 1, 5, 3}));
    EXPECT_DOUBLE_EQ(prop(3, 1), 10.0);
    EXPECT_EQ(words_.property_rows, 3);
    EXPECT_EQ(words_.pelas_ordinal, 3);
}

TEST_F(PropertyReaderTest, PsolidUnsupportedFieldsWarn) {
    prepare("PSOLID,3,2,-1,SMECH\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{-129462}));
    EXPECT_EQ(ctx().iwarn, 1);
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(idprop(1), (Ids{1, 3, 4, 1}));
    EXPECT_EQ(iprop(1, 1), 2);
    EXPECT_EQ(iprop(1, 2), -1);
    EXPECT_EQ(iprop(1, 3), 2);
    // The warning is followed by the line's position.
    EXPECT_EQ(reported_lines(), (std::vector<int>{1}));
}

struct GapCase {
    const char* name;
    const char* bulk;
    std::vector<double> prop;  // PROP 1..10
};

TEST_F(PropertyReaderTest, PgapDefaults) {
    const double kb = 1000.0 * 9.9999998245167e-15;
    const GapCase cases[] = {
        {"no continuation", "PGAP,2,,,1000.0,,,0.3\nENDDATA\n",
         {0.0, 0.0, 1000.0, kb, 300.0, 0.3, 0.3, 0.0, 100.0, 0.001}},
        {"all given", "PGAP,2,0.1,5.0,1000.0,2.0,3.0,0.3,0.4\n+,7.0,50.0,0.01\nENDDATA\n",
         {0.1, 5.0, 1000.0, 2.0, 3.0, 0.3, 0.4, 7.0, 50.0, 0.01}},
        // Blank continuation fields keep the defaults.
        {"blank continuation", "PGAP,2,,,1000.0\n+\nENDDATA\n",
         {0.0, 0.0, 1000.0, kb, 0.0, 0.0, 0.0, 0.0, 100.0, 0.001}},
        {"partial continuation", "PGAP,2,,,1000.0\n+,,20.0\nENDDATA\n",
         {0.0, 0.0, 1000.0, kb, 0.0, 0.0, 0.0, 0.0, 20.0, 0.001}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_TRUE(codes().empty());
        EXPECT_EQ(idprop(1), (Ids{1, 2, 20, 1}));
        for (int k = 1; k <= 10; ++k) EXPECT_DOUBLE_EQ(prop(1, k), c.prop[static_cast<std::size_t>(k - 1)]) << k;
    }
}

TEST_F(PropertyReaderTest, PbushFlags) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        std::vector<double> prop;  // PROP 1..17 of row 1
    };
    const Case cases[] = {
        {"K, B, GE, RCV", "PBUSH,3,K,1.0,2.0,,,,6.0\n+,,b,7.0\n+,,GE,0.05\n+,,RCV,0.5,,0.7\nENDDATA\n",
         {}, {1.0, 2.0, 0, 0, 0, 6.0, 7.0, 0, 0, 0, 0, 0, 0.05, 0.5, 1.0, 0.7, 1.0}},
        // K repeated on a continuation: the continuation stores nothing.
        {"K twice", "PBUSH,3,K,1.0\n+,,K,9.0\nENDDATA\n",
         {129498}, {1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 1.0, 1.0, 1.0}},
        // GE with field 5: an error on the main line, a warning on a continuation.
        {"GE extra on main", "PBUSH,3,GE,0.1,0.2\nENDDATA\n",
         {129497}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 1.0, 1.0, 1.0}},
        {"GE extra on continuation", "PBUSH,3,K,1.0\n+,,GE,0.1,0.2\nENDDATA\n",
         {-129497}, {1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 1.0, 1.0, 1.0, 1.0}},
        {"bad flag", "PBUSH,3,M,1.0\nENDDATA\n",
         {129496}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 1.0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        for (int k = 1; k <= 17; ++k) EXPECT_DOUBLE_EQ(prop(1, k), c.prop[static_cast<std::size_t>(k - 1)]) << k;
    }
    // The repeated flag message names the PID and the flag.
    TearDown();
    SetUp();
    prepare("PBUSH,3,K,1.0\n+,,K,9.0\nENDDATA\n");
    run();
    EXPECT_TRUE(output_contains("PBUSH ID"));
    EXPECT_TRUE(output_contains("FLAG   \"K\" WAS SPECIFIED MORE THAN ONCE"));
}

TEST_F(PropertyReaderTest, PvectorDiagonalWarnings) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"K11 just above the tolerance", "PVECTOR,9,-1.0E-11\nENDDATA\n", {}},
        {"K11 negative", "PVECTOR,9,-1.0E-9\nENDDATA\n", {-129231}},
        {"K33 on the first continuation", "PVECTOR,9,1.0\n+,,,,,-2.0\nENDDATA\n", {-129231}},
        {"K66 on the second continuation", "PVECTOR,9,1.0\n+\n+,,,,,,-3.0\nENDDATA\n", {-129231}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        // The diagonal warning does not count as a warning of the run.
        EXPECT_EQ(ctx().iwarn, 0);
    }
}

TEST_F(PropertyReaderTest, PvectorTermsLandInOrder) {
    prepare("PVECTOR,9,1.,2.,3.,4.,5.,6.,7.\n+,8.,9.,10.,11.,12.,13.,14.,15.\n+,16.,17.,18.,19.,20.,21.,0.02\n+,99.\nENDDATA\n");
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(idprop(1), (Ids{1, 9, 15, 1}));
    for (int k = 1; k <= 21; ++k) EXPECT_DOUBLE_EQ(prop(1, k), k) << k;
    EXPECT_DOUBLE_EQ(prop(1, 22), 0.02);
}

TEST_F(PropertyReaderTest, Pconm3InertiaCheck) {
    // I11 = I22 = I33 = 1 with I21 = 2: eigenvalues -1, 1, 3.
    prepare("PCONM3,4,,2.0,0.1,0.2,0.3\n+,1.0,2.0,1.0,,,1.0\nPCONM3,5,,2.0\n+,1.0,0.1,1.0,,,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{-129025}));
    EXPECT_EQ(ctx().iwarn, 1);
    EXPECT_EQ(idprop(1), (Ids{1, 4, 6, 1}));
    EXPECT_EQ(idprop(2), (Ids{2, 5, 6, 2}));
    const std::vector<double> expect = {0.1, 0.2, 0.3, 2.0, 1.0, 2.0, 1.0, 0.0, 0.0, 1.0};
    for (int k = 1; k <= 10; ++k) EXPECT_DOUBLE_EQ(prop(1, k), expect[static_cast<std::size_t>(k - 1)]) << k;
}

TEST_F(PropertyReaderTest, Propset) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        std::vector<Ids> rows;  // IPRSET rows
    };
    const Case cases[] = {
        {"main and continuation", "PROPSET,1,pshell,10,11,12,13,14,15\n+,16,17\nENDDATA\n", {},
         {{1, 3, 10}, {1, 3, 11}, {1, 3, 12}, {1, 3, 13}, {1, 3, 14}, {1, 3, 15}, {1, 3, 16}, {1, 3, 17}}},
        {"list ends on the main line", "PROPSET,2,PBEAML,10,11\nENDDATA\n", {}, {{2, 16, 10}, {2, 16, 11}}},
        // Field 6 blank, field 7 a PID: data after a blank, nothing stored.
        {"data after a blank", "PROPSET,1,PROD,10,11,,13\nENDDATA\n", {129019}, {{0, 0, 0}}},
        // The list ended on the main line: a PID on the continuation is an error.
        {"continuation after the end", "PROPSET,1,PROD,10,11\n+,12\nENDDATA\n", {129019},
         {{1, 1, 10}, {1, 1, 11}, {0, 0, 0}}},
        // An unknown type name: counted, the rows are written with type 0.
        {"unknown type", "PROPSET,1,PFOO,10\nENDDATA\n", {129431}, {{1, 0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(int_row("IPRSET", 3, static_cast<int>(r) + 1), c.rows[r]) << r + 1;
    }
}

TEST_F(PropertyReaderTest, PbarlWithoutItsContinuation) {
    struct Case {
        const char* name;
        const char* bulk;
        int reported;  // 129330 reports
    };
    const Case cases[] = {
        {"followed by another PBARL", "PBARL,1,2,,ROD\nPBARL,2,2,,ROD\n+,1.0\nENDDATA\n", 1},
        {"followed by another reader's entry", "PBARL,1,2,,ROD\nMAT1,1,2.0E5\nENDDATA\n", 1},
        {"last entry", "PROD,7,3,2.5\nPBARL,1,2,,ROD\nENDDATA\n", 1},
        {"with its continuation", "PBARL,1,2,,ROD\n+,1.0\nENDDATA\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare(c.bulk);
        run();
        // Reported once, by the property reader itself.
        const Codes printed = codes();
        EXPECT_EQ(static_cast<int>(std::count(printed.begin(), printed.end(), 129330)), c.reported);
        const std::vector<std::string> names = routines();
        EXPECT_EQ(static_cast<int>(std::count(names.begin(), names.end(), "KV1200")), 0);
        EXPECT_EQ(ierr(), c.reported);
        EXPECT_EQ(ctx().pending_continuation, 0);
    }
}

TEST(PropertyTypeName, Kv1259) {
    struct Case {
        std::string_view name;
        int code;
    };
    const Case cases[] = {
        {"PVECTOR", 15}, {"PVECTOR ", 15}, {"PVECTO", 0},  {"PELASH", 12}, {"PELAS", 5},
        {"PBEAML", 16},  {"PBARL", 2},     {"PBAR", 2},    {"PROD", 1},    {"PGAP", 20},
        {"PWELD", 21},   {"PSHELL  ", 3},  {"PCOMP", 13},  {"PK2UU", 18},  {"PM2UU", 19},
        {"PRO", 0},      {"pshell", 0},    {"PFOO", 0},    {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(kv1259(c.name), c.code) << c.name;
    // The declared length decides how much of the name is compared.
    EXPECT_EQ(kv1259(std::string_view("PELASH").substr(0, 5)), 5);
}

}  // namespace kelvora
