// The topology design reader kv12rt (TPROP and TRESP1, the reader frame)
// through the bulk reader harness.
#include "design/topology_design_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "design/topology_objective_reader.hpp"
#include "input/field_check.hpp"

namespace kelvora {
namespace {

using namespace std::string_literals;

constexpr double kDefaultMin = 1.0e-6;

class TopologyDesignReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        topology_design_reader.reset();
        topology_objective_reader.reset();
    }
    void TearDown() override {
        topology_design_reader.reset();
        topology_objective_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text and creates the arrays of TPROP and TRESP1 from
    // the prescan's counts, IOPRM and ROPRM with recognisable defaults
    // (CHKSIZE 2, TSYMID 4, FILT1-3 1.5 2.5 3.5, SMIN 0.05), and wires kv12rt
    // as reader group 17.
    void prepare(std::string_view bulk) {
        load(bulk);
        create_ints("IDDMT", 2 * kvc12t(5));
        create_ints("IDMT", 15 * kvc12t(5));
        create_dbls("RDMT", 18 * kvc12t(5));
        create_ints("ITRS1A", kvc12t(8));
        create_ints("IDTRS1", 2 * kvc12t(9));
        create_ints("ICTRS1", 8 * kvc12t(9));
        create_ints("ITRES1", 7 * kvc12t(9));
        create_ints("IOPRM", 60);
        create_dbls("ROPRM", 60);
        IntRows ioprm("IOPRM", 1);
        DblRows roprm("ROPRM", 1);
        ioprm(22) = 2;
        ioprm(33) = 4;
        roprm(28) = 1.5;
        roprm(29) = 2.5;
        roprm(30) = 3.5;
        roprm(44) = 0.05;
        reader(17) = [](BulkReadContext& c) { kv12rt(c); };
    }

    // A fresh fixture for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }

    static std::vector<std::int32_t> idmt(int r) { return int_row("IDMT", 15, r); }
    static std::vector<double> rdmt(int r) { return dbl_row("RDMT", 18, r); }
    static std::vector<std::int32_t> itres1(int r) { return int_row("ITRES1", 7, r); }
};

// An IDMT row from its written words 1, 2, 6 and 7.
Ids idmt_row(int rule, int pid, int sym, int chk) {
    Ids row(15, 0);
    row[0] = rule;
    row[1] = pid;
    row[5] = sym;
    row[6] = chk;
    return row;
}

// An RDMT row from words 1-7; words 12-15 the defaults of the fixture.
Vals rdmt_row(double init, double mmin, double delm, double dmmin, double rv1, double rv2, double rv3) {
    Vals row(18, 0.0);
    row[0] = init;
    row[1] = mmin;
    row[2] = delm;
    row[3] = dmmin;
    row[4] = rv1;
    row[5] = rv2;
    row[6] = rv3;
    row[11] = 1.5;
    row[12] = 2.5;
    row[13] = 3.5;
    row[14] = 0.05;
    return row;
}

TEST_F(TopologyDesignReaderTest, TheTypeCodesOfTheLayoutsExist) {
    for (std::string_view code : {"IGT0", "INTBCD", "RGE0", "RGE0B", "RGT0B", "INTEB", "BLNK", "REALB",
                                  "IGT0B", "IGTBCD", "BCD", "I1T6"})
        EXPECT_FALSE(field_type_expected(code).empty()) << code;
}

TEST_F(TopologyDesignReaderTest, TpropFirstLineStoresValuesAndDefaults) {
    prepare("TPROP,1,10,,0.5,0.01,0.2,0.001\nTPROP,2,11,POWER,0.3,,,,7\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(ints("IDDMT"), (Ids{1, 1, 2, 2}));
    // Blank RULE: POWER with RV1 3.0 and RV2 1.0E-6; blank field 9: TSYMID.
    EXPECT_EQ(idmt(1), idmt_row(0, 10, 4, 2));
    EXPECT_EQ(rdmt(1), rdmt_row(0.5, 0.01, 0.2, 0.001, 3.0, kDefaultMin, 0.0));
    // Blank MMIN, DELM and DMMIN are -1.0; field 9 given.
    EXPECT_EQ(idmt(2), idmt_row(0, 11, 7, 2));
    EXPECT_EQ(rdmt(2), rdmt_row(0.3, -1.0, -1.0, -1.0, 3.0, kDefaultMin, 0.0));
    EXPECT_EQ(topology_design_reader.intpro, 2);
}

TEST_F(TopologyDesignReaderTest, TpropRuleWordsAndIntegers) {
    struct Case {
        const char* name;
        const char* rule;
        Codes codes;
        int word1;
        double rv1, rv2, rv3;
    };
    const Case cases[] = {
        {"lower-case power", "power", {}, 0, 3.0, kDefaultMin, 0.0},
        {"MIX", "MIX", {}, 1, 0.0, kDefaultMin, kDefaultMin},
        {"MIXED is MIX", "MIXED", {}, 1, 0.0, kDefaultMin, kDefaultMin},
        {"LINEAR", "LINEAR", {129258}, 0, 0.0, 0.0, 0.0},
        {"integer 0", "0", {}, 0, 3.0, kDefaultMin, 0.0},
        {"integer 1", "1", {}, 1, 0.0, kDefaultMin, kDefaultMin},
        {"integer 5 has no defaults", "5", {}, 5, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        fresh();
        prepare("TPROP,1,10," + std::string(c.rule) + ",0.5\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(idmt(1), idmt_row(c.word1, 10, 4, 2)) << c.name;
        EXPECT_EQ(rdmt(1), rdmt_row(0.5, -1.0, -1.0, -1.0, c.rv1, c.rv2, c.rv3)) << c.name;
        // A bad rule word still leaves the rest of the row stored.
        EXPECT_EQ(ints("IDDMT"), (Ids{1, 1})) << c.name;
    }
}

TEST_F(TopologyDesignReaderTest, TpropMminAndInitLimits) {
    struct Case {
        const char* name;
        const char* fields;  // INIT, MMIN
        Codes codes;
        bool stored;
        double mmin;  // RDMT word 2 when stored
    };
    const Case cases[] = {
        {"MMIN 0.999 stored", "0.5,0.999", {}, true, 0.999},
        {"MMIN 1.0 fails but the row is completed", "0.5,1.0", {129284}, true, 0.0},
        {"MMIN above 1.0", "0.5,1.5", {129277}, false, 0.0},
        {"INIT above 1.0", "1.2,0.1", {129278}, false, 0.0},
        {"INIT 1.0 accepted", "1.0,0.1", {}, true, 0.1},
        {"negative INIT fails the field check", "-0.5,0.1", {129002}, false, 0.0},
    };
    for (const Case& c : cases) {
        fresh();
        prepare("TPROP,1,10,,"s + c.fields + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size())) << c.name;
        EXPECT_EQ(topology_design_reader.intpro, 1) << c.name;
        if (c.stored) {
            EXPECT_EQ(ints("IDDMT"), (Ids{1, 1})) << c.name;
            EXPECT_EQ(rdmt(1)[1], c.mmin) << c.name;
            EXPECT_EQ(idmt(1)[1], 10) << c.name;
        } else {
            EXPECT_EQ(ints("IDDMT"), (Ids{0, 0})) << c.name;
            EXPECT_EQ(rdmt(1), Vals(18, 0.0)) << c.name;
        }
    }
}

TEST_F(TopologyDesignReaderTest, TpropPropertyDesignableOnlyOnce) {
    prepare("TPROP,1,10,,0.5\nTPROP,2,10,,0.5\nTPROP,3,12,,0.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129337});
    EXPECT_TRUE(output_contains("PROPERTY ID       10 IS ALREADY ASSIGNED AS DESIGNABLE"));
    // The second entry stores nothing, the third takes row 3.
    EXPECT_EQ(ints("IDDMT"), (Ids{1, 1, 0, 0, 3, 3}));
    EXPECT_EQ(idmt(3)[1], 12);
}

TEST_F(TopologyDesignReaderTest, TpropRuleValuesOfTheFirstContinuation) {
    struct Case {
        const char* name;
        const char* rule;
        const char* values;
        Codes codes;
        int word1;
        double rv1, rv2, rv3;
    };
    const Case cases[] = {
        {"POWER given", "POWER", "2.0,0.01,0.5", {}, 0, 2.0, 0.01, 0.5},
        {"POWER RV1 1.0 accepted", "POWER", "1.0", {}, 0, 1.0, kDefaultMin, 0.0},
        {"POWER RV1 below 1.0", "POWER", "0.5,0.01", {129288}, 0, 3.0, 0.01, 0.0},
        {"POWER RV2 1.0", "POWER", "2.0,1.0", {129302}, 0, 2.0, kDefaultMin, 0.0},
        {"POWER blanks", "POWER", ",,", {}, 0, 3.0, kDefaultMin, 0.0},
        {"MIX given", "MIX", "0.5,0.1,0.2", {}, 1, 0.5, 0.1, 0.2},
        {"MIX RV1 above 1.0", "MIX", "1.5", {129285}, 1, 0.0, kDefaultMin, kDefaultMin},
        {"MIX RV2 1.0E-7", "MIX", "0.5,1.0E-7", {129286}, 1, 0.5, kDefaultMin, kDefaultMin},
        {"MIX RV3 above 1.0", "MIX", "0.5,0.1,2.0", {129287}, 1, 0.5, 0.1, kDefaultMin},
        {"MIX RV2 at its lower limit", "MIX", ",1.0E-6,1.0", {}, 1, 0.0, kDefaultMin, 1.0},
        {"other rule as read", "3", "7.0,,9.0", {}, 3, 7.0, kDefaultMin, 9.0},
        {"other rule blanks", "3", ",,", {}, 3, 0.0, kDefaultMin, kDefaultMin},
        {"integer field fails REALB", "POWER", "2", {129002}, 0, 3.0, kDefaultMin, 0.0},
    };
    for (const Case& c : cases) {
        fresh();
        prepare("TPROP,1,10,"s + c.rule + ",0.5\n+," + c.values + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(idmt(1)[0], c.word1) << c.name;
        const Vals r = rdmt(1);
        EXPECT_EQ((Vals{r[4], r[5], r[6]}), (Vals{c.rv1, c.rv2, c.rv3})) << c.name;
    }
}

TEST_F(TopologyDesignReaderTest, TpropSecondContinuationReplacesDefaults) {
    prepare("TPROP,1,10,,0.5\n+,2.0\n+,0.1,4.0,5.0,6.0,3\n"
            "TPROP,2,11,,0.5\n+\n+,,7.0\n"
            "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    const Vals r1 = rdmt(1);
    EXPECT_EQ((Vals{r1[11], r1[12], r1[13], r1[14]}), (Vals{4.0, 5.0, 6.0, 0.1}));
    EXPECT_EQ(idmt(1)[6], 3);
    // Blank fields keep the DOPT defaults; the second entry has its own
    // continuation count.
    const Vals r2 = rdmt(2);
    EXPECT_EQ((Vals{r2[11], r2[12], r2[13], r2[14]}), (Vals{7.0, 2.5, 3.5, 0.05}));
    EXPECT_EQ(idmt(2)[6], 2);
}

TEST_F(TopologyDesignReaderTest, TpropChksizeRangeAndThirdContinuation) {
    prepare("TPROP,1,10,,0.5\n+\n+,0.1,,,,4\n"
            "TPROP,2,11,,0.5\n+\n+,,,,,-1\n+,1.0\n"
            "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129522, 129466}));
    EXPECT_TRUE(output_contains("CHKSIZE SPECIFIED IN FIELD 6 :        4"));
    // The faulty line stores nothing.
    EXPECT_EQ(rdmt(1)[14], 0.05);
    EXPECT_EQ(idmt(1)[6], 2);
    EXPECT_EQ(idmt(2)[6], -1);
    EXPECT_EQ(ierr(), 2);
}

TEST_F(TopologyDesignReaderTest, RtypeKeywords) {
    struct Case {
        const char* text;
        int code;
        TopologyResponseKind kind;
    };
    using K = TopologyResponseKind;
    const Case cases[] = {
        {"MASS", 1, K::Mass},         {"MASSFR", 1, K::Mass},       {"DISP", 3, K::Disp},
        {"DISPLACE", 0, K::None},     {"RELDISP", 3, K::Reldisp},   {"FREQ", 7, K::Freq},
        {"FREQUENC", 0, K::None},     {"SENERGY", 10, K::Senergy},  {"SENERGYX", 0, K::None},
        {"DDISP", 11, K::Dynamic},    {"DVELO", 12, K::Dynamic},    {"DACCL", 13, K::Dynamic},
        {"DACCE", 13, K::Dynamic},    {"MDISP", 18, K::Dynamic},    {"MVELO", 19, K::Dynamic},
        {"MACCL", 20, K::Dynamic},    {"MACCE", 20, K::Dynamic},    {"INERTIA", 25, K::Inertia},
        {"LAMA", 26, K::Lama},        {"RMSDISP", 30, K::Random},   {"RMSVELO", 31, K::Random},
        {"RMSACCE", 32, K::Random},   {"RMSACCL", 32, K::Random},   {"PSDDISP", 33, K::Random},
        {"PSDVELO", 34, K::Random},   {"PSDACCE", 35, K::Random},   {"PSDACCL", 35, K::Random},
        {"STRESS", 0, K::None},       {"", 0, K::None},             {"MAS", 0, K::None},
    };
    for (const Case& c : cases) {
        const TopologyResponseType t = topology_response_type(c.text);
        EXPECT_EQ(t.code, c.code) << c.text;
        EXPECT_EQ(t.kind, c.kind) << c.text;
    }
}

TEST_F(TopologyDesignReaderTest, Tresp1DisplacementLists) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids row;   // ITRES1 row 1
        Ids items;  // ITRS1A
    };
    const Case cases[] = {
        {"lower-case disp with THRU", "TRESP1,5,TIP,disp,,,3,10,THRU,20\n", {}, {3, 0, 0, 3, 1, 3, 0}, {10, -1, 20}},
        {"ALL", "TRESP1,5,TIP,DISP,,,3,ALL\n", {}, {3, 0, 0, 3, 1, 1, 0}, {-2}},
        {"all in lower case", "TRESP1,5,TIP,DISP,,,3,all\n", {}, {3, 0, 0, 3, 1, 1, 0}, {-2}},
        {"ALL in field 9", "TRESP1,5,TIP,DISP,,,3,10,ALL\n", {129578}, {3, 0, 0, 0, 0, 0, 0}, {0, 0}},
        {"THRU in field 8", "TRESP1,5,TIP,DISP,,,3,THRU\n", {129014}, {3, 0, 0, 0, 0, 0, 0}, {0}},
        {"THRU repeated", "TRESP1,5,TIP,DISP,,,3,10,THRU,THRU\n", {129580}, {3, 0, 0, 3, 1, 2, 0}, {10, -1, 0}},
        {"THRU opening the list", "TRESP1,5,TIP,DISP,,,3,,THRU,20\n", {129579}, {3, 0, 0, 3, 2, 2, 0}, {0, 20}},
        {"continuation with THRU", "TRESP1,5,TIP,DISP,,,3,10\n+,THRU,20,30\n", {}, {3, 0, 0, 3, 1, 4, 0},
         {10, -1, 20, 30}},
        {"continuation after ALL", "TRESP1,5,TIP,DISP,,,3,ALL\n+,1,2\n", {129584}, {3, 0, 0, 3, 1, 1, 0},
         {-2, 0, 0}},
        {"continuation word", "TRESP1,5,TIP,DISP,,,3,10\n+,1,ABC\n", {129578}, {3, 0, 0, 3, 1, 1, 0}, {10, 0, 0}},
        {"RELDISP", "TRESP1,5,TIP,RELDISP,,,2,7,9\n", {}, {3, 0, 0, 102, 1, 2, 0}, {7, 9}},
        {"RELDISP continuation", "TRESP1,5,TIP,RELDISP,,,2,7\n+,9\n", {}, {3, 0, 0, 102, 1, 2, 0}, {7, 9}},
        {"RELDISP THRU refused", "TRESP1,5,TIP,RELDISP,,,2,7,THRU,9\n", {129002}, {3, 0, 0, 0, 0, 0, 0},
         {0, 0, 0}},
        {"PTYPE on DISP", "TRESP1,5,TIP,DISP,ELEM,,3,10\n", {129002, 129260, 129261}, {3, 0, 0, 0, 0, 0, 0},
         {0}},
    };
    for (const Case& c : cases) {
        fresh();
        prepare(std::string(c.bulk) + "ENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(itres1(1), c.row) << c.name;
        EXPECT_EQ(ints("ITRS1A"), c.items) << c.name;
        EXPECT_EQ(ierr(), static_cast<int>(c.codes.size())) << c.name;
    }
}

TEST_F(TopologyDesignReaderTest, Tresp1StoresIdLabelAndDirectory) {
    prepare("TRESP1,5,Tip1,DISP,,,3,10\nTRESP1,8,,FREQ,2\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDTRS1"), (Ids{1, 5, 2, 8}));
    EXPECT_EQ(int_row("ICTRS1", 8, 1), (Ids{'T', 'i', 'p', '1', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(int_row("ICTRS1", 8, 2), Ids(8, ' '));
    EXPECT_EQ(topology_design_reader.intrp1, 2);
    EXPECT_EQ(topology_design_reader.intr1a, 1);
}

TEST_F(TopologyDesignReaderTest, Tresp1MassLists) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
        Ids row;
        Ids items;
    };
    const Case cases[] = {
        {"PSHELL with properties", "TRESP1,1,M,MASS,PSHELL,,,1,2,3\n", {}, {1, 1, 0, 0, 1, 3, 0}, {1, 2, 3}},
        {"continuation extends the list", "TRESP1,1,M,MASSFR,PSHELL,,,1\n+,2,3\n", {}, {1, 1, 0, 0, 1, 3, 0},
         {1, 2, 3}},
        {"blank PTYPE checks the list but stores none", "TRESP1,1,M,MASS,,,,1,2\n", {}, {1, 0, 0, 0, 0, 0, 0},
         {0, 0}},
        {"blank PTYPE, bad list field", "TRESP1,1,M,MASS,,,,-1\n", {129002}, {1, 0, 0, 0, 0, 0, 0}, {0}},
        {"PTYPE MAT1", "TRESP1,1,M,MASS,MAT1,,,1\n", {129260, 129261}, {1, 0, 0, 0, 0, 0, 0}, {0}},
        {"PTYPE PCOMP", "TRESP1,1,M,MASS,PCOMP,,,1\n", {129261}, {1, 1, 0, 0, 0, 0, 0}, {0}},
        {"PTYPE PBEAML", "TRESP1,1,M,MASS,PBEAML,,,4\n", {}, {1, 1, 0, 0, 1, 1, 0}, {4}},
        {"PTYPE PSHELL without list", "TRESP1,1,M,MASS,PSHELL\n", {}, {1, 1, 0, 0, 0, 0, 0}, {0}},
    };
    for (const Case& c : cases) {
        fresh();
        prepare(std::string(c.bulk) + "ENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(itres1(1), c.row) << c.name;
        EXPECT_EQ(head("ITRS1A", static_cast<int>(c.items.size())), c.items) << c.name;
    }
}

TEST_F(TopologyDesignReaderTest, Tresp1GridListsOfDynamicAndRandomResponses) {
    prepare("TRESP1,1,A,DDISP,,,1,4,5\n+,6,,7\nTRESP1,2,B,PSDACCL,,,3,8\nTRESP1,3,C,MACCE,,,2\n"
            "TRESP1,4,D,RMSDISP,,,7,9\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129002});  // RMSDISP component 7
    EXPECT_EQ(itres1(1), (Ids{11, 1, 0, 1, 1, 4, 0}));
    EXPECT_EQ(itres1(2), (Ids{35, 1, 0, 3, 5, 5, 0}));
    EXPECT_EQ(itres1(3), (Ids{20, 1, 0, 2, 0, 0, 0}));
    // A line with an error keeps only the type and item kind of its first steps.
    EXPECT_EQ(itres1(4), (Ids{30, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(head("ITRS1A", 5), (Ids{4, 5, 6, 7, 8}));
}

TEST_F(TopologyDesignReaderTest, Tresp1ModesAndInertia) {
    prepare("TRESP1,1,F,FREQ,5\nTRESP1,2,L,LAMA\nTRESP1,3,I,INERTIA,,,4\nENDDATA\n");
    topology_design_reader.highest_mode = 2;
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(itres1(1), (Ids{7, 1, 0, 5, 0, 0, 0}));
    EXPECT_EQ(itres1(2), (Ids{26, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(itres1(3), (Ids{25, 1, 0, 4, 0, 0, 0}));
    EXPECT_EQ(topology_design_reader.highest_mode, 5);
    EXPECT_EQ(topology_design_reader.inertia, 1);
}

TEST_F(TopologyDesignReaderTest, Tresp1LowerModeLeavesTheHighestMode) {
    prepare("TRESP1,1,F,FREQ,3\nENDDATA\n");
    topology_design_reader.highest_mode = 7;
    run();
    EXPECT_EQ(topology_design_reader.highest_mode, 7);
    EXPECT_EQ(itres1(1)[3], 3);
}

TEST_F(TopologyDesignReaderTest, Tresp1InertiaItemCodeAndContinuationsOfModeTypes) {
    prepare("TRESP1,1,I,INERTIA,,,23\nTRESP1,2,F,FREQ,1\n+,1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129577, 129280}));
    // INERTIA sets the flag whatever the rest of the line holds.
    EXPECT_EQ(topology_design_reader.inertia, 1);
    EXPECT_EQ(ints("IDTRS1"), (Ids{0, 0, 2, 2}));
}

TEST_F(TopologyDesignReaderTest, Tresp1UnknownRtypeStoresNothingAndNamesTheRtype) {
    prepare("TRESP1,1,X,DISPLACE,,,3,10\nTRESP1,2,Y,DISP,,,3,11\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129259});
    EXPECT_EQ(itres1(1), Ids(7, 0));
    EXPECT_EQ(itres1(2), (Ids{3, 0, 0, 3, 1, 1, 0}));
    EXPECT_EQ(ints("IDTRS1"), (Ids{0, 0, 2, 2}));
    // The note follows the message and comes before the line report.
    const Lines out = output();
    const auto note = std::find(out.begin(), out.end(),
                                " THE ABOVE WARNINGS OR ERRORS WERE CHECKED FOR RTYPE  EQUAL DISPLACE");
    ASSERT_NE(note, out.end());
    EXPECT_EQ(*(note - 1), "");
    EXPECT_EQ(reported_lines(), (std::vector<int>{1}));
    const auto report = std::find_if(out.begin(), out.end(),
                                     [](const std::string& l) { return l.find("SEE LINE") != std::string::npos; });
    EXPECT_LT(note - out.begin(), report - out.begin());
}

TEST_F(TopologyDesignReaderTest, NoteOnlyForTresp1Lines) {
    prepare("TRESP1,1,X,DISP,,,3,10\n+,1,XYZ\nTPROP,1,10,,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129578, 129278}));
    int notes = 0;
    for (const std::string& l : output())
        if (l.find("CHECKED FOR RTYPE") != std::string::npos) ++notes;
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(output_contains("CHECKED FOR RTYPE  EQUAL DISP"));
}

TEST_F(TopologyDesignReaderTest, FixedFormatContinuationMarksAreNotData) {
    prepare(
        "TPROP   1       10              0.5                                     +A\n"
        "+A      2.0                                                             +B\n"
        "+B      0.1\n"
        "TRESP1  1       A       DDISP                   1       4       5       +C\n"
        "+C      6       7                                                       +D\n"
        "+D      8\n"
        "TPROP   2       11              0.5                                     +E\n"
        "ENDDATA\n");
    run();
    // The last TPROP has no continuation line: its field 10 is checked.
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_EQ(rdmt(1)[4], 2.0);
    EXPECT_EQ(rdmt(1)[14], 0.1);
    EXPECT_EQ(itres1(1), (Ids{11, 1, 0, 1, 1, 5, 0}));
    EXPECT_EQ(head("ITRS1A", 5), (Ids{4, 5, 6, 7, 8}));
}

TEST_F(TopologyDesignReaderTest, ItemListLongerThanItsArrayIsRefused) {
    // ITRS1A made shorter than the prescan counted: the items beyond it are
    // not written and the line is reported once.
    load("TRESP1,1,A,DDISP,,,1,4,5,6\nENDDATA\n");
    create_ints("ITRS1A", 1);
    create_ints("IDTRS1", 2);
    create_ints("ICTRS1", 8);
    create_ints("ITRES1", 7);
    reader(17) = [](BulkReadContext& c) { kv12rt(c); };
    run();
    EXPECT_EQ(codes(), Codes{129016});
    EXPECT_EQ(ints("ITRS1A"), Ids{4});
    EXPECT_EQ(itres1(1), (Ids{11, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(topology_design_reader.intr1a, 1);
}

TEST_F(TopologyDesignReaderTest, CountersContinueAcrossCalls) {
    // The DESVAR line belongs to another reader: kv12rt is called twice.
    prepare("TPROP,1,10,,0.5\nTRESP1,1,A,DDISP,,,1,4\nDESVAR,1,X,1.0,0.0,2.0\nTPROP,2,11,,0.5\n"
            "TRESP1,2,B,DDISP,,,1,5\n+,6\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDDMT"), (Ids{1, 1, 2, 2}));
    EXPECT_EQ(ints("IDTRS1"), (Ids{1, 1, 2, 2}));
    EXPECT_EQ(itres1(2), (Ids{11, 1, 0, 1, 2, 3, 0}));
    EXPECT_EQ(ints("ITRS1A"), (Ids{4, 5, 6}));
}

TEST_F(TopologyDesignReaderTest, StrayContinuationLines) {
    // A continuation after TOBJ, and one before any topology first line.
    prepare("TOBJ,1,MIN\n+,1\nENDDATA\n");
    create_ints("ITOBJ", 5);
    create_ints("ITCOBJ", 8);
    create_ints("IDSUB", 2);
    run();
    const Codes after_tobj = codes();
    ASSERT_FALSE(after_tobj.empty());
    EXPECT_EQ(after_tobj.back(), 129466);
    EXPECT_EQ(std::count(after_tobj.begin(), after_tobj.end(), 129466), 1);
    EXPECT_EQ(routines().back(), "KV12RT");

    // Before any first line the card reader reports the line as well.
    fresh();
    load_coded({"+,1"}, {0});
    kv12rt(ctx());
    EXPECT_EQ(codes(), (Codes{129410, 129466}));
    EXPECT_EQ(routines().back(), "KV12RT");
    EXPECT_EQ(ctx().errors, 2);
    EXPECT_EQ(ctx().code, 999);
}

TEST_F(TopologyDesignReaderTest, ReaderReturnsAtAnotherEntryWithItsCode) {
    prepare("TPROP,1,10,,0.5\n+,2.0\nGRID,7,,0.0,0.0,0.0\nENDDATA\n");
    ctx().iwarn = 3;
    kv12rt(ctx());
    EXPECT_EQ(ctx().code, 1);  // GRID
    EXPECT_EQ(ctx().pointer, 3);
    EXPECT_EQ(ctx().errors, 0);
    EXPECT_EQ(ctx().iwarn, 3);
    EXPECT_EQ(rdmt(1)[4], 2.0);
}

}  // namespace
}  // namespace kelvora
