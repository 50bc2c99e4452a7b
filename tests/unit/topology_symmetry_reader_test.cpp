// The symmetry and manufacturing entries TSYM1, TSYM2 and TSYM3 through the
// topology reader frame and the bulk reader harness.
#include "design/topology_symmetry_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_reader_fixture.hpp"

namespace kelvora {

class TopologySymmetryReaderTest : public DesignReaderTest {
protected:
    static constexpr std::int32_t kTsymcom = 2;   // IOPRM word 34
    static constexpr double kTsymtol = 0.01;      // ROPRM word 45

    void SetUp() override {
        DesignReaderTest::SetUp();
        topology_symmetry_reader.reset();
    }
    void TearDown() override {
        topology_symmetry_reader.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text, creates the arrays from the prescan's counts and
    // the optimizer parameters, and makes group 17 the symmetry handlers.
    void prepare(std::string_view bulk) {
        load(bulk);
        create_ints("IDTSYM", 4 * kvc12t(1));
        create_ints("IDTS1", 3 * kvc12t(2));
        create_ints("ITSYM1", 9 * kvc12t(2));
        create_dbls("RTSYM1", 7 * kvc12t(2));
        create_ints("IDTS2", 3 * kvc12t(3));
        create_ints("ITSYM2", 7 * kvc12t(3));
        create_dbls("RTSYM2", 16 * kvc12t(3));
        create_ints("IDTS3", 3 * kvc12t(4));
        create_ints("ITSYM3", 7 * kvc12t(4));
        create_dbls("RTSYM3", 7 * kvc12t(4));
        create_ints("IOPRM", 60);
        create_dbls("ROPRM", 60);
        dm_ints("IOPRM")[33] = kTsymcom;
        dm_doubles("ROPRM")[44] = kTsymtol;
        read_with(17, "KV12RT", topology_symmetry_handlers());
    }
};

TEST_F(TopologySymmetryReaderTest, Tsym1FirstLineAloneKeepsTheDefaults) {
    prepare("TSYM1,1,10,11,12\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(ints("IDTSYM"), (Ids{1, 1, 1, 1}));
    EXPECT_EQ(ints("IDTS1"), (Ids{1, 1, 1}));
    // N blank stores 0; no fabrication type; TSYMCOM from the parameters;
    // punch option 0.
    EXPECT_EQ(ints("ITSYM1"), (Ids{10, 11, 12, 0, 0, 0, 0, kTsymcom, 0}));
    EXPECT_EQ(dbls("RTSYM1"), (Vals{kTsymtol, 0.0, 0.0, 0.0, 0.0, 0.001, 0.0}));
}

TEST_F(TopologySymmetryReaderTest, Tsym1WithAllContinuationLines) {
    prepare(
        "TSYM1,5,10,11,12,4\n"
        "+,MXY,myz,,1,0.05\n"
        "+,1.0,2.0,3.0\n"
        "+,0.5,no,0.2,0.7\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDTSYM"), (Ids{1, 1, 1, 5}));
    EXPECT_EQ(ints("IDTS1"), (Ids{1, 1, 5}));
    EXPECT_EQ(ints("ITSYM1"), (Ids{10, 11, 12, 4, 13, 11, 0, 1, 1}));
    EXPECT_EQ(dbls("RTSYM1"), (Vals{0.05, 1.0, 2.0, 3.0, 0.5, 0.2, 0.7}));
}

TEST_F(TopologySymmetryReaderTest, Tsym1EqualGridsStoreNothingButCountTheEntry) {
    prepare("TSYM1,1,10,11,10\nTSYM1,2,20,21,22\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{120007});
    EXPECT_TRUE(output_contains("DUPLICATION ERROR ON TSYM1"));
    EXPECT_EQ(ierr(), 1);
    // The second entry is the second of its kind and of all.
    EXPECT_EQ(ints("IDTSYM"), (Ids{0, 0, 0, 0, 2, 1, 2, 2}));
    EXPECT_EQ(ints("IDTS1"), (Ids{0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(int_row("ITSYM1", 9, 1), (Ids{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("ITSYM1", 9, 2), (Ids{20, 21, 22, 0, 0, 0, 0, kTsymcom, 0}));
    EXPECT_EQ(topology_symmetry_reader.intsym, 2);
    EXPECT_EQ(topology_symmetry_reader.intsm1, 2);
}

TEST_F(TopologySymmetryReaderTest, MixedKindsAreNumberedInDeckOrderAndWithinTheirKind) {
    prepare(
        "TSYM1,11,1,2,3\n"
        "TSYM3,33,0,2\n"
        "TSYM2,22,7,1.,2.,3.,4.,5.,6.\n"
        "TSYM1,12,4,5,6\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDTSYM"), (Ids{1, 1, 1, 11, 2, 3, 1, 33, 3, 2, 1, 22, 4, 1, 2, 12}));
    EXPECT_EQ(ints("IDTS1"), (Ids{1, 1, 11, 2, 4, 12}));
    EXPECT_EQ(ints("IDTS2"), (Ids{1, 3, 22}));
    EXPECT_EQ(ints("IDTS3"), (Ids{1, 2, 33}));
    EXPECT_EQ(ints("ITSYM3"), (Ids{0, 2, 0, 0, 0, kTsymcom, 0}));
    EXPECT_EQ(ints("ITSYM2"), (Ids{7, 0, 0, 0, 0, kTsymcom, 0}));
    EXPECT_EQ(dbls("RTSYM2"),
              (Vals{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.0, 0.0, 0.0, kTsymtol, 0.0, 0.0, 0.0, 0.0, 0.001, 0.0}));
    EXPECT_EQ(dbls("RTSYM3"), (Vals{kTsymtol, 0.0, 0.0, 0.0, 0.0, 0.001, 0.0}));
}

TEST_F(TopologySymmetryReaderTest, Tsym2TakesItsCLineBeforeTheFabricationLine) {
    prepare(
        "TSYM2,3,7,1.,2.,3.,4.,5.,6.\n"
        "+,7.,8.,9.,6\n"
        "+,CX,EY,,2,0.2\n"
        "+,0.1,0.2,0.3\n"
        "+,-1.5,YES,,0.9\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("ITSYM2"), (Ids{7, 6, 21, 32, 0, 2, 0}));
    EXPECT_EQ(dbls("RTSYM2"),
              (Vals{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 0.2, 0.1, 0.2, 0.3, -1.5, 0.001, 0.9}));
}

TEST_F(TopologySymmetryReaderTest, CyclicTypeNeedsTheSectionCount) {
    struct Case {
        const char* name;
        const char* bulk;
        Codes codes;
    };
    const Case cases[] = {
        {"TSYM1 N blank", "TSYM1,1,10,11,12\n+,CZ\nENDDATA\n", {129531}},
        {"TSYM1 N given", "TSYM1,1,10,11,12,8\n+,CZ\nENDDATA\n", {}},
        {"TSYM2 N blank on its C line", "TSYM2,1,,1.,0.,0.\n+,0.,0.,1.\n+,CZ\nENDDATA\n", {129531}},
        {"TSYM2 N on its C line", "TSYM2,1,,1.,0.,0.\n+,0.,0.,1.,6\n+,CZ\nENDDATA\n", {}},
        {"TSYM3 PLANE blank", "TSYM3,1,5\n+,CZ\nENDDATA\n", {129531}},
        {"TSYM3 PLANE given", "TSYM3,1,5,3\n+,CZ\nENDDATA\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(TopologySymmetryReaderTest, FabricationTypesAndTheirCombinations) {
    struct Case {
        const char* name;
        const char* line;  // the fabrication line of a TSYM1 with N = 4
        Codes codes;
        Ids types;  // ITSYM1 words 5-7 (stored only without error)
    };
    const Case cases[] = {
        {"two mirrors", "+,MXY,MYZ", {}, {13, 11, 0}},
        {"lower case", "+,mxy,fbz", {}, {13, 43, 0}},
        {"two-character entries take longer texts", "+,FXY,,CZ", {}, {41, 0, 23}},
        {"cyclic with one other kind", "+,CX,EX", {}, {21, 31, 0}},
        {"all F and S forms", "+,FTX", {}, {51, 0, 0}},
        {"S type", "+,S3Z", {}, {153, 0, 0}},
        {"two cyclic", "+,CX,CY", {129525}, {0, 0, 0}},
        {"two extrusions", "+,EX,EZ", {129525}, {0, 0, 0}},
        {"F with S", "+,FX,SSY", {129525}, {0, 0, 0}},
        {"F with extrusion", "+,FX,EX", {129526}, {0, 0, 0}},
        {"S with extrusion", "+,SBX,EY", {129526}, {0, 0, 0}},
        {"cyclic with two others", "+,CZ,MXY,EZ", {129527}, {0, 0, 0}},
        {"same type twice", "+,MXY,MYX", {129529}, {0, 0, 0}},
        {"unknown type", "+,MXY,QX", {129524}, {0, 0, 0}},
        {"TSYMCOM 3", "+,MXY,,,3", {129523}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(std::string("TSYM1,1,10,11,12,4\n") + c.line + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes);
        const Ids row = int_row("ITSYM1", 9, 1);
        EXPECT_EQ((Ids{row[4], row[5], row[6]}), c.types);
        EXPECT_EQ(row[7], kTsymcom);  // field 5 blank or refused: the parameter stays
    }
}

TEST_F(TopologySymmetryReaderTest, FabricationMessagesNameTheirValues) {
    prepare(
        "TSYM1,1,10,11,12,4\n+,EX,EY\n"
        "TSYM1,2,10,11,12,4\n+,FX,STX\n"
        "TSYM1,3,10,11,12,4\n+,CX,CY\n"
        "TSYM1,4,10,11,12,4\n+,MXY,QX\n"
        "TSYM1,5,10,11,12,4\n+,MXY,,,3\n"
        "ENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129525, 129525, 129525, 129524, 129523}));
    EXPECT_TRUE(output_contains("FABRICATION TYPE Ei         WERE SPECIFIED MORE THAN"));
    EXPECT_TRUE(output_contains("FABRICATION TYPE Fij OR Sij WERE SPECIFIED MORE THAN"));
    EXPECT_TRUE(output_contains("FABRICATION TYPE Ci         WERE SPECIFIED MORE THAN"));
    EXPECT_TRUE(output_contains("INVALID FABRICATION TYPE IN FIELD # :  3"));
    EXPECT_TRUE(output_contains("TSYMCOM SPECIFIED IN FIELD 5 :        3"));
    EXPECT_EQ(ierr(), 5);
}

TEST_F(TopologySymmetryReaderTest, PunchLineOptions) {
    struct Case {
        const char* name;
        const char* line;
        Codes codes;
        std::int32_t option;  // ITSYM1 word 9
        Vals reals;           // RTSYM1 words 5-7
    };
    const Case cases[] = {
        {"no", "+,2.0,no,0.3,0.4", {}, 1, {2.0, 0.3, 0.4}},
        {"YES", "+,2.0,YES", {}, 0, {2.0, 0.001, 0.0}},
        {"blank", "+,-2.0", {}, 0, {-2.0, 0.001, 0.0}},
        {"another word", "+,2.0,MAYBE,0.3", {129528}, 0, {0.0, 0.001, 0.0}},
        {"field 2 blank", "+,,NO", {129002}, 0, {0.0, 0.001, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prepare(std::string("TSYM1,1,10,11,12\n+\n+\n") + c.line + "\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(int_row("ITSYM1", 9, 1)[8], c.option);
        const Vals row = dbl_row("RTSYM1", 7, 1);
        EXPECT_EQ((Vals{row[4], row[5], row[6]}), c.reals);
    }
}

TEST_F(TopologySymmetryReaderTest, ContinuationLinesBeyondTheSequence) {
    prepare(
        "TSYM1,1,10,11,12\n+\n+\n+,1.0\n+,X\n"
        "TSYM3,2,0,1\n+\n+\n+,1.0\n+\n"
        "TSYM2,3\n+\n+\n+\n+,1.0\n+\n"
        "ENDDATA\n");
    run();
    // The fourth line after TSYM1 and TSYM3, the fifth after TSYM2.
    EXPECT_EQ(codes(), (Codes{129466, 129466, 129466}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{5, 10, 16}));
}

TEST_F(TopologySymmetryReaderTest, ContinuationOfAnEntryWithErrorsStillFillsItsRow) {
    prepare("TSYM1,1,10,11,10,4\n+,MXY\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{120007});
    // The first line stored nothing; the fabrication line has no error of
    // its own and completes row 1.
    EXPECT_EQ(ints("IDTSYM"), (Ids{0, 0, 0, 0}));
    EXPECT_EQ(ints("ITSYM1"), (Ids{0, 0, 0, 0, 13, 0, 0, 0, 0}));
}

TEST_F(TopologySymmetryReaderTest, FieldChecksOfTheFirstLines) {
    prepare("TSYM1,1,10,11\nTSYM3,2,-1\nTSYM2,0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002, 129002, 129002}));
    EXPECT_EQ(ints("IDTSYM"), (Ids{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(topology_symmetry_reader.intsym, 3);
}

TEST(FabricationTypeCode, TableOrderAndComparedLength) {
    struct Case {
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"MYZ", 11}, {"mzy", 11}, {"MZX", 12}, {"MXZ", 12}, {"MXY", 13}, {"MYX", 13},
        {"CX", 21},  {"CYCLIC", 22}, {"CZ", 23}, {"EX", 31}, {"EY", 32}, {"EZ", 33},
        {"FX", 41},  {"FXY", 41}, {"FBX", 41}, {"FBY", 42}, {"FZ", 43}, {"FTX", 51},
        {"FCY", 62}, {"FGZ", 73}, {"FSX", 81}, {"SBY", 112}, {"STZ", 123}, {"SSX", 131},
        {"S2Y", 142}, {"S3Z", 153}, {"M", 0}, {"MX", 0}, {"FB", 0}, {"QX", 0}, {"SX", 0},
        {"S4X", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(fabrication_type_code(c.text), c.code) << c.text;
}

}  // namespace kelvora
