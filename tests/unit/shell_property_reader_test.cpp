// PSHELL and PCOMP through the property reader and the bulk reader harness.
#include "input/shell_property_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/property_reader.hpp"

namespace kelvora {

class ShellPropertyReaderTest : public BulkReaderHarness {
protected:
    static constexpr int kIw = 9;
    static constexpr int kPw = 22;

    void SetUp() override {
        BulkReaderHarness::SetUp();
        property_reader.reset();
        shell_property_reader.reset();
    }
    void TearDown() override {
        property_reader.reset();
        shell_property_reader.reset();
        BulkReaderHarness::TearDown();
    }

    void prepare(std::string_view bulk, int sol_level = 0) {
        load(bulk);
        words_ = PropertyDriverWords{};
        words_.iprop_width = kIw;
        words_.prop_width = kPw;
        words_.npe = kvc12a(165);
        words_.sol_level = sol_level;
        const int rows = kvc12a(28);
        create_ints("IDPROP", 4 * words_.npe);
        create_ints("IPROP", kIw * rows);
        create_dbls("PROP", kPw * rows);
        reader(3) = [this](BulkReadContext& c) { kv12rp(c, words_); };
    }
    void again() {
        TearDown();
        SetUp();
    }

    std::vector<std::int32_t> idprop(int r) const { return int_row("IDPROP", 4, r); }
    std::vector<std::int32_t> iprop(int r) const { return int_row("IPROP", kIw, r); }
    std::vector<double> prop(int r) const { return dbl_row("PROP", kPw, r); }

    PropertyDriverWords words_;
};

// ---- PSHELL ------------------------------------------------------------------------

struct PshellCase {
    const char* name;
    const char* bulk;
    int sol_level;
    int diag81;
    Codes codes;
    Ids idprop;                // row 1
    Ids iprop;                 // IPROP 1..5
    std::vector<double> prop;  // PROP 1..6
};

TEST_F(ShellPropertyReaderTest, Pshell) {
    const double t1 = 0.1, t2 = 0.2;
    const PshellCase cases[] = {
        // Fields 6 to 8 blank: I = T**3/12, no shear, Z1, Z2 = -+T/2.
        {"defaults", "PSHELL,1,5,0.1\nENDDATA\n", 0, 0, {}, {1, 1, 3, 1}, {5, 0, 0, 5, -1},
         {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.05, 0.05}},
        // MID3 given, field 8 blank: TS = 0.833333 T.
        {"MID3 given", "PSHELL,1,5,0.1,6,,7,,0.01\nENDDATA\n", 0, 0, {}, {1, 1, 3, 1}, {5, 6, 7, 5, -1},
         {0.01, t1, t1 * t1 * t1 / 12.0, 0.0833333, -0.05, 0.05}},
        // COMPAT0: fields 6 and 8 are I and TS themselves.
        {"COMPAT0 values", "PSHELL,1,5,0.2,5,2.0,5,0.15\nENDDATA\n", 0, 0, {}, {1, 1, 3, 1}, {5, 5, 5, 5, -1},
         {0.0, t2, 2.0, 0.15, -0.1, 0.1}},
        // A positive level: fields 6 and 8 are the ratios 12I/T**3 and TS/T.
        {"ratios", "PSHELL,1,5,0.2,5,2.0,5,0.8\nENDDATA\n", 1, 0, {}, {1, 1, 3, 1}, {5, 5, 5, 5, -1},
         {0.0, t2, t2 * t2 * t2 * 2.0 / 12.0, 0.8 * t2, -0.1, 0.1}},
        // DIAG 815 under COMPAT0 gives a shear material and thickness.
        {"DIAG 815", "PSHELL,1,5,0.1\nENDDATA\n", 0, 5, {}, {1, 1, 3, 1}, {5, 0, 5, 5, -1},
         {0.0, t1, t1 * t1 * t1 / 12.0, 0.0833333, -0.05, 0.05}},
        {"DIAG 815 ignored under a positive level", "PSHELL,1,5,0.1\nENDDATA\n", 2, 5, {}, {1, 1, 3, 1},
         {5, 0, 0, 5, -1}, {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.05, 0.05}},
        // A shear thickness without a shear material: nothing stored.
        {"TS without MID3", "PSHELL,1,5,0.1,,,,0.08\nENDDATA\n", 0, 0, {129048}, {0, 0, 0, 0}, {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        // Continuation: Z1, Z2 and the shell option.
        {"offsets and option", "PSHELL,1,5,0.1\n+,-0.02,0.08,,,-2\nENDDATA\n", 0, 0, {}, {1, 1, 3, 1},
         {5, 0, 0, 5, -2}, {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.02, 0.08}},
        {"blank offsets", "PSHELL,1,5,0.1\n+,,,,,3\nENDDATA\n", 0, 0, {}, {1, 1, 3, 1}, {5, 0, 0, 5, 3},
         {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.05, 0.05}},
        {"option below -2", "PSHELL,1,5,0.1\n+,-0.02,,,,-3\nENDDATA\n", 0, 0, {129137}, {1, 1, 3, 1},
         {5, 0, 0, 5, -1}, {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.02, 0.05}},
        // MID4 is ignored under a positive level, and no field under COMPAT0.
        {"MID4", "PSHELL,1,5,0.1\n+,,,9\nENDDATA\n", 1, 0, {-129357}, {1, 1, 3, 1}, {5, 0, 0, 5, -1},
         {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.05, 0.05}},
        {"MID4 under COMPAT0", "PSHELL,1,5,0.1\n+,,,9\nENDDATA\n", 0, 0, {129002}, {1, 1, 3, 1},
         {5, 0, 0, 5, -1}, {0.0, t1, t1 * t1 * t1 / 12.0, 0.0, -0.05, 0.05}},
    };
    for (const PshellCase& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        kvc12e(81) = c.diag81;
        prepare(c.bulk, c.sol_level);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(idprop(1), c.idprop);
        const Ids ip = iprop(1);
        EXPECT_EQ(Ids(ip.begin(), ip.begin() + 5), c.iprop);
        const std::vector<double> p = prop(1);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(p[k], c.prop[k], 1e-15) << "PROP " << k + 1;
        // Every main line takes its row and its ordinal.
        EXPECT_EQ(words_.property_rows, 1);
        EXPECT_EQ(property_reader.inpsh, 1);
    }
}

// ---- PCOMP ---------------------------------------------------------------------------

// One PCOMP: the chain of ply rows from row 1, the ply count and Z0.
struct PcompCase {
    const char* name;
    const char* bulk;
    Codes codes;
    std::vector<int> chain;  // rows of the plies, in chain order
    std::vector<int> mids;   // MID of each ply
    std::vector<double> t;   // thickness of each ply
    int count;               // IPROP 8
    double z0;               // PROP 4
};

TEST_F(ShellPropertyReaderTest, PcompPlies) {
    const PcompCase cases[] = {
        // SYM, three plies of 0.1, Z0 blank: 6 plies, Z0 = -0.3.
        {"SYM", "PCOMP,1,,,,,,,SYM\n+,5,0.1,0.0,,,0.1,45.0\n+,,0.1,90.0\nENDDATA\n", {}, {1, 2, 3},
         {5, 5, 5}, {0.1, 0.1, 0.1}, 6, -0.3},
        {"SYM with Z0 close to the default", "PCOMP,1,-0.3002,,,,,,SYM\n+,5,0.1,0.0,,,0.1,45.0\n+,,0.1,90.0\nENDDATA\n",
         {}, {1, 2, 3}, {5, 5, 5}, {0.1, 0.1, 0.1}, 6, -0.3002},
        // Off by more than 0.001 |Z0|: the default is stored with a warning.
        {"SYM with Z0 off", "PCOMP,1,-0.31,,,,,,SYM\n+,5,0.1,0.0,,,0.1,45.0\n+,,0.1,90.0\nENDDATA\n",
         {-129157}, {1, 2, 3}, {5, 5, 5}, {0.1, 0.1, 0.1}, 6, -0.3},
        // SYM1 counts each ply twice and keeps a given Z0.
        {"SYM1 keeps Z0", "PCOMP,1,-0.5,,,,,,SYM1\n+,5,0.1,0.0\nENDDATA\n", {}, {1}, {5}, {0.1}, 2, -0.5},
        // Two plies on one line and no further line: Z0 = -(t1 + t2)/2.
        {"two plies", "PCOMP,1\n+,5,0.1,0.0,,6,0.3,90.0\nENDDATA\n", {}, {1, 2}, {5, 6}, {0.1, 0.3}, 2, -0.2},
        // Blank MID and T take those of the ply before.
        {"defaults from the ply before", "PCOMP,1\n+,5,0.1,0.0,,6,0.2,90.0\n+,,,45.0,,,,-45.0\nENDDATA\n",
         {}, {1, 2, 3, 4}, {5, 6, 6, 6}, {0.1, 0.2, 0.2, 0.2}, 4, -0.35},
        // A line with an error stores no ply; the chain goes from the last
        // stored ply to the next stored one and names no empty row.
        {"faulty middle line", "PCOMP,1\n+,5,0.1,0.0,,6,0.1,90.0\n+,7,0.1,0.0,MAYBE,8,0.1,90.0\n+,9,0.1,45.0\nENDDATA\n",
         {129154}, {1, 2, 3}, {5, 6, 9}, {0.1, 0.1, 0.1}, 3, -0.15},
        // The last line fails: the ply before it ends the chain.
        {"faulty last line", "PCOMP,1\n+,5,0.1,0.0,,6,0.1,90.0\n+,7,0.1,0.0,MAYBE\nENDDATA\n", {129154}, {1, 2},
         {5, 6}, {0.1, 0.1}, 2, -0.1},
        // THETA of the second ply blank, yet another line follows.
        {"missing layer set", "PCOMP,1\n+,5,0.1,0.0\n+,6,0.1,0.0\nENDDATA\n", {129153}, {1}, {5}, {0.1}, 1, -0.05},
        // Data after field 5 without the angle of field 8.
        {"angle missing", "PCOMP,1\n+,5,0.1,0.0,,6,0.1\nENDDATA\n", {129161}, {}, {}, {}, 0, 0.0},
    };
    for (const PcompCase& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(idprop(1), (Ids{1, 1, 13, 1}));
        std::vector<int> chain;
        std::vector<int> mids;
        std::vector<double> t;
        if (!c.chain.empty()) {
            for (int r = 1; r != 0 && chain.size() < 10; r = iprop(r)[3]) {
                chain.push_back(r);
                mids.push_back(iprop(r)[0]);
                EXPECT_EQ(iprop(r)[1], iprop(r)[0]);
                t.push_back(prop(r)[0]);
            }
        }
        EXPECT_EQ(chain, c.chain);
        EXPECT_EQ(mids, c.mids);
        ASSERT_EQ(t.size(), c.t.size());
        for (std::size_t k = 0; k < t.size(); ++k) EXPECT_DOUBLE_EQ(t[k], c.t[k]);
        EXPECT_EQ(iprop(1)[7], c.count);
        EXPECT_NEAR(prop(1)[3], c.z0, 1e-12);
    }
}

TEST_F(ShellPropertyReaderTest, PcompZ0LinesPrecedeTheWarning) {
    prepare("PCOMP,1,-0.31,,,,,,SYM\n+,5,0.1,0.0,,,0.1,45.0\n+,,0.1,90.0\nENDDATA\n");
    run();
    const Lines out = output();
    std::size_t z0 = out.size(), zc = out.size(), warn = out.size();
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].rfind("    Z0 = ", 0) == 0) z0 = i;
        if (out[i].rfind("    ZC = ", 0) == 0) zc = i;
        if (out[i].find("WARNING CODE =") != std::string::npos) warn = i;
    }
    ASSERT_LT(warn, out.size());
    EXPECT_LT(z0, zc);
    EXPECT_LT(zc, warn);
    EXPECT_NEAR(std::stod(out[z0].substr(9)), -0.31, 1e-12);
    EXPECT_NEAR(std::stod(out[zc].substr(9)), -0.3, 1e-12);
    EXPECT_EQ(ctx().iwarn, 1);
}

TEST_F(ShellPropertyReaderTest, PcompMainLineWords) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        int ft;      // IPROP 5
        int lam;     // IPROP 6
        double option;  // PROP 11
        int kind;    // failure-theory kind after the deck
    };
    const Case cases[] = {
        {"HOFF, SYM1, SC0", "PCOMP,1,,0.5,,HOFF,20.0,0.01,sym1,SC0\n+,5,0.1,0.0\nENDDATA\n", {}, 2, 2, 1.0, 1},
        {"hill0, GC", "PCOMP,1,,,,hill0,,,,GC\n+,5,0.1,0.0\nENDDATA\n", {}, 5, 0, 2.0, 1},
        {"integer theory, SC", "PCOMP,1,,,,3,,,,SC\n+,5,0.1,0.0\nENDDATA\n", {}, -3, 0, 3.0, 1},
        {"STRN, MEM", "PCOMP,1,,,,STRN,,,,MEM\n+,5,0.1,0.0\nENDDATA\n", {}, 4, 0, 4.0, 2},
        {"STRN then HILL", "PCOMP,1,,,,STRN\n+,5,0.1,0.0\nPCOMP,2,,,,HILL\n+,5,0.1,0.0\nENDDATA\n", {}, 4, 0, 0.0, 3},
        // Unknown words: counted, stored as 0.
        {"bad theory", "PCOMP,1,,,,MISES\n+,5,0.1,0.0\nENDDATA\n", {129155}, 0, 0, 0.0, 1},
        {"bad LAM", "PCOMP,1,,,,,,,ASYM\n+,5,0.1,0.0\nENDDATA\n", {129152}, 0, 0, 0.0, 1},
        // SB is not used.
        {"SB", "PCOMP,1,,,2.0\n+,5,0.1,0.0\nENDDATA\n", {-129521}, 0, 0, 0.0, 1},
        // Field 10 as a continuation mark answered by the next line.
        {"mark matches", "PCOMP,1,,,,,,,,+PC1\n+PC1,5,0.1,0.0\nENDDATA\n", {}, 0, 0, 0.0, 1},
        {"mark without plus", "PCOMP,1,,,,,,,,PC1\n+PC1,5,0.1,0.0\nENDDATA\n", {}, 0, 0, 0.0, 1},
        {"mark differs", "PCOMP,1,,,,,,,,+PC1\n+PC2,5,0.1,0.0\nENDDATA\n", {129211}, 0, 0, 0.0, 1},
        // No ply line at all.
        {"no continuation", "PCOMP,1\nENDDATA\n", {120050}, 0, 0, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(idprop(1), (Ids{1, 1, 13, 1}));
        EXPECT_EQ(iprop(1)[4], c.ft);
        EXPECT_EQ(iprop(1)[5], c.lam);
        EXPECT_DOUBLE_EQ(prop(1)[10], c.option);
        EXPECT_EQ(words_.failure_theory, c.kind);
    }
}

TEST_F(ShellPropertyReaderTest, PcompMainValuesAndPlyOutput) {
    prepare("PCOMP,4,-0.1,0.5,,,20.0,0.01\n+,5,0.1,30.0,YES,6,0.2,60.0,ifmax\n+,7,0.3,-30.0,no\nENDDATA\n");
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(idprop(1), (Ids{1, 4, 13, 1}));
    const std::vector<double> p = prop(1);
    EXPECT_DOUBLE_EQ(p[0], 0.1);
    EXPECT_DOUBLE_EQ(p[1], 30.0);
    EXPECT_DOUBLE_EQ(p[2], 0.5);
    EXPECT_DOUBLE_EQ(p[3], -0.1);
    EXPECT_DOUBLE_EQ(p[5], 20.0);
    EXPECT_DOUBLE_EQ(p[6], 0.01);
    // SOUT: YES 1, IFMAX 2 (in either field and either case), NO 0.
    EXPECT_EQ(iprop(1)[2], 1);
    EXPECT_EQ(iprop(2)[2], 2);
    EXPECT_EQ(iprop(3)[2], 0);
    EXPECT_DOUBLE_EQ(prop(2)[1], 60.0);
    EXPECT_DOUBLE_EQ(prop(3)[1], -30.0);
    EXPECT_EQ(words_.ifmax, 1);
}

TEST_F(ShellPropertyReaderTest, PcompPlyLimit) {
    // 401 listed plies without SYM exceed the limit; 400 with SYM (800) do not.
    auto deck = [](int plies, bool sym) {
        std::string s = sym ? "PCOMP,1,,,,,,,SYM\n" : "PCOMP,1\n";
        for (int i = 0; i < plies; i += 2)
            s += i + 1 < plies ? "+,5,0.01,0.0,,5,0.01,90.0\n" : "+,5,0.01,0.0\n";
        return s + "ENDDATA\n";
    };
    prepare(deck(401, false));
    run();
    EXPECT_EQ(codes(), (Codes{129158}));
    EXPECT_EQ(iprop(1)[7], 401);
    again();
    prepare(deck(400, true));
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(iprop(1)[7], 800);
}

TEST_F(ShellPropertyReaderTest, PcompPliesFollowThePropertyRows) {
    // The extra rows come after every property row of the deck, one PCOMP
    // after the other.
    prepare("PCOMP,1\n+,5,0.1,0.0,,5,0.1,90.0\nPSHELL,2,5,0.1\nPCOMP,3\n+,6,0.2,0.0,,6,0.2,90.0\nENDDATA\n");
    run();
    EXPECT_TRUE(codes().empty());
    ASSERT_EQ(words_.npe, 3);
    EXPECT_EQ(idprop(1), (Ids{1, 1, 13, 1}));
    EXPECT_EQ(idprop(2), (Ids{2, 2, 3, 1}));
    EXPECT_EQ(idprop(3), (Ids{3, 3, 13, 2}));
    EXPECT_EQ(iprop(1)[3], 4);
    EXPECT_EQ(iprop(4)[3], 0);
    EXPECT_EQ(iprop(3)[3], 5);
    EXPECT_EQ(iprop(5)[0], 6);
    EXPECT_DOUBLE_EQ(prop(3)[3], -0.2);
}

}  // namespace kelvora
