// DVPROP1-DVPROP4 and DLIB through the design reader loop and the bulk
// reader harness.
#include "design/property_relation_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_from_texts.hpp"
#include "design_reader_fixture.hpp"
#include "design/design_variable_reader.hpp"

namespace kelvora {

class PropertyRelationReaderTest : public DesignReaderTest {
protected:
    static constexpr double kDelp = 0.25;   // DOPT DELP of the tests
    static constexpr double kDpmin = 0.03;  // DOPT DPMIN of the tests

    void SetUp() override {
        DesignReaderTest::SetUp();
        property_relation_reader.reset();
        design_variable_reader.reset();
        kvc11a(11) = 5;
        kvc11a(12) = 25;
        kvc11a(14) = 7;
    }
    void TearDown() override {
        property_relation_reader.reset();
        design_variable_reader.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text and creates the arrays from the prescan counts
    // (list lengths can be forced), the DOPT reals and the property directory
    // (pid, kind per property).
    void prepare(std::string_view bulk, const std::vector<std::pair<int, int>>& properties = {},
                 int idp2dv_length = -1, int idp2tb_length = -1) {
        load(bulk);
        const int ndvp1 = kvc12d(15);
        const int ndvp2 = kvc12d(17);
        const int ndvp3 = kvc12d(20);
        create_ints("IDDP1", 2 * ndvp1);
        create_ints("IDP1", 4 * ndvp1);
        create_dbls("RDP1", 4 * ndvp1);
        create_ints("IDP1DV", kvc12d(16));
        create_dbls("RDP1CI", kvc12d(16));
        if (kvc12a(292) > 0) create_ints("JDP1", 2 * ndvp1);
        create_ints("IDDP2", 2 * ndvp2);
        create_ints("IDP2", 7 * ndvp2);
        create_dbls("RDP2", 3 * ndvp2);
        create_ints("IDP2DV", idp2dv_length >= 0 ? idp2dv_length : kvc12d(18));
        const int ntb = idp2tb_length >= 0 ? idp2tb_length : kvc12d(19);
        create_ints("IDP2TB", ntb);
        create_ints("NC$", 8 * ntb);
        if (kvc12a(293) > 0) create_ints("JDP2", 2 * ndvp2);
        create_ints("IDDP3", 2 * ndvp3);
        create_ints("IDP3", 5 * ndvp3);
        create_dbls("RDP3", 8 * ndvp3);
        create_ints("IDP3DV", kvc12d(21));
        create_dbls("RDP3DV", kvc12d(21));
        if (kvc12a(287) > 0) create_ints("JDP3", 2 * ndvp3);
        create_ints("LIBTAB", 5 * 25);
        create_ints("ISPTAB", 7 * 25);
        create_dbls("ROPRM", 60);
        dm_doubles("ROPRM")[0] = kDelp;
        dm_doubles("ROPRM")[1] = kDpmin;
        create_ints("IDPROP", 4 * static_cast<int>(properties.size()));
        const IntRows idprop("IDPROP", 4);
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            idprop(r, 1) = r;
            idprop(r, 2) = properties[i].first;
            idprop(r, 3) = properties[i].second;
        }
        property_relation_reader.max_dvprop1_id = prescan().max_dvprop1_id;
        property_relation_reader.ndvprop4 = prescan().ndvprop4;
        property_relation_reader.ndvprop4_relations = prescan().ndvprop4_vars;
        reader(12) = [](BulkReadContext& c) { kv12rv(c); };
    }

    // Arrays of `rows` rows and list positions for the handler calls below.
    void prepare_direct(int rows, const std::vector<std::pair<int, int>>& properties = {}) {
        prepare("ENDDATA\n", properties);
        for (const char* name : {"IDDP1", "IDP1", "RDP1", "IDP1DV", "RDP1CI", "JDP1", "IDDP2", "IDP2",
                                 "RDP2", "IDP2DV", "IDP2TB", "NC$", "IDDP3", "IDP3", "RDP3", "IDP3DV",
                                 "RDP3DV", "JDP3"})
            if (dm_exists(name)) kv02dl(name);
        for (const auto& [name, width] : std::vector<std::pair<const char*, int>>{
                 {"IDDP1", 2}, {"IDP1", 4}, {"IDP1DV", 1}, {"JDP1", 2}, {"IDDP2", 2}, {"IDP2", 7},
                 {"IDP2DV", 1}, {"IDP2TB", 1}, {"NC$", 8}, {"IDDP3", 2}, {"IDP3", 5}, {"IDP3DV", 1},
                 {"JDP3", 2}})
            create_ints(name, width * rows);
        for (const auto& [name, width] : std::vector<std::pair<const char*, int>>{
                 {"RDP1", 4}, {"RDP1CI", 1}, {"RDP2", 3}, {"RDP3", 8}, {"RDP3DV", 1}})
            create_dbls(name, width * rows);
        direct_codes_.assign({0, 0, 999});
        direct_ = BulkReadContext{};
        direct_.icard = direct_codes_;
        direct_.pointer = 1;
    }
    // One line handed to the property relation handler of `code` as the reader loop
    // hands it: a first line (list rule cleared, LCONT 0) or the lcont-th
    // continuation line. Field 10 is a data field here.
    void handle(int code, int lcont, const std::vector<std::string_view>& texts) {
        card_.fields = card(texts);
        card_.lcard = code;
        card_.lcont = lcont;
        card_.iarg.fill(0);
        card_.arg(1) = lcont == 0 ? code : 0;
        direct_.code = lcont == 0 ? code : 0;
        if (lcont == 0) list_ = ListRule{};
        DesignLine line{"KV12RV", direct_, card_, list_, direct_.errors, direct_.iwarn};
        for (const DesignEntryHandlers& h : property_relation_handlers()) {
            if (h.code != code) continue;
            if (lcont == 0) h.first(line);
            else h.continuation(line);
        }
    }

    std::vector<std::int32_t> direct_codes_;
    BulkReadContext direct_;
};

// ---- Defaults and names --------------------------------------------------------

TEST(PropertyRelationDefaults, PminDependsOnPropertyKindAndField) {
    struct Case {
        int kind;
        int fid;
        double pmin;
    };
    const double lo = 1.0e-10;
    const double free = -1.0e35;
    for (const Case& c : {Case{3, 4, lo}, Case{3, 5, free}, Case{3, 6, free}, Case{2, 5, lo},
                          Case{2, 6, free}, Case{2, 8, lo}, Case{2, 9, free}, Case{5, 1, free},
                          Case{5, 2, free}, Case{5, 3, lo}, Case{6, 3, free}, Case{6, 4, lo},
                          Case{6, 8, free}, Case{9, 1, free}, Case{10, 77, free}, Case{11, 2, free},
                          Case{12, 3, free}, Case{13, 9, lo}, Case{0, 6, lo}}) {
        EXPECT_EQ(default_relation_pmin(c.kind, c.fid), c.pmin) << c.kind << " " << c.fid;
    }
}

TEST(PropertyRelationDefaults, SectionNamesCompareTheirOwnLength) {
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"SQUARE", 1}, Case{"RECTAN", 2}, Case{"CIRCLE", 3}, Case{"TUBE", 4},
                          Case{"SPAR", 5}, Case{"BOX3", 6}, Case{"BOX4", 7}, Case{"IBEAM", 8},
                          Case{"RAIL", 9}, Case{"TEE", 10}, Case{"ANGLE", 11}, Case{"SOLID", 12},
                          Case{"PLATE1", 12}, Case{"SAND2", 14}, Case{"SANDWI", 13},
                          Case{"SAND", 13}, Case{"BEAM", 0}, Case{"SQUAR", 0}, Case{"BOX", 0},
                          Case{"PLATE", 0}}) {
        EXPECT_EQ(dvprop3_section_code(c.name), c.code) << c.name;
    }
}

// ---- DVPROP1 --------------------------------------------------------------------

TEST_F(PropertyRelationReaderTest, Dvprop1StoresRelationWithDefaults) {
    prepare("DVPROP1,5,10,4\n+,1,2.0,2\n"
            "DVPREL1,6,10,6,0.5,,0.1,0.01\n+,3\n"
            "DVPROP1,7,20,1\n+,1\n"
            "DVPROP1,8,99,4,,2.5\n+,1\nENDDATA\n",
            {{10, 3}, {20, 9}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(ints("IDDP1"), (Ids{1, 5, 2, 6, 3, 7, 4, 8}));
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{10, 4, 1, 2}));
    EXPECT_EQ(int_row("IDP1", 4, 2), (Ids{10, 6, 3, 3}));
    EXPECT_EQ(dbl_row("RDP1", 4, 1), (Vals{1.0e-10, 0.0, kDelp, kDpmin}));
    EXPECT_EQ(dbl_row("RDP1", 4, 2), (Vals{-1.0e35, 0.5, 0.1, 0.01}));
    EXPECT_EQ(dbl_row("RDP1", 4, 3), (Vals{-1.0e35, 0.0, kDelp, kDpmin}));  // PDAMP
    EXPECT_EQ(dbl_row("RDP1", 4, 4), (Vals{2.5, 0.0, kDelp, kDpmin}));      // PMIN given
    EXPECT_EQ(head("IDP1DV", 5), (Ids{1, 2, 3, 1, 1}));
    EXPECT_EQ(dhead("RDP1CI", 5), (Vals{2.0, 1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(property_relation_reader.indvp1, 4);
    EXPECT_EQ(property_relation_reader.indp1d, 5);
}

TEST_F(PropertyRelationReaderTest, Dvprop1UnknownPropertyTakesThePositiveFloor) {
    prepare("DVPROP1,5,77,6\n+,1\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(dbl_row("RDP1", 4, 1)[0], 1.0e-10);
}

TEST_F(PropertyRelationReaderTest, Dvprop1TermsOfSeveralLinesAreConsecutive) {
    prepare("DVPROP1,1,10,4\n+,1,1.0,2,2.0,3,3.0,4,4.0\n+,5,5.0,6,6.0,7,7.0,8,8.0\n"
            "+,9,9.0,10,10.0,11,11.0,12,12.0\n"
            "DVPROP1,2,10,5\n+,13,0.5\nENDDATA\n",
            {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{10, 4, 1, 12}));
    EXPECT_EQ(int_row("IDP1", 4, 2), (Ids{10, 5, 13, 13}));
    EXPECT_EQ(head("IDP1DV", 13), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(dhead("RDP1CI", 13),
              (Vals{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 0.5}));
}

TEST_F(PropertyRelationReaderTest, Dvprop1DataAfterBlankStoresNothingOfTheLine) {
    prepare("DVPROP1,1,10,4\n+,1,1.0,,,3,3.0\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{129016});
    EXPECT_EQ(ierr(), 1);
    EXPECT_TRUE(output_contains("INCOMPLETE OR INCORRECT DATA."));
    EXPECT_EQ(head("IDP1DV", 2), (Ids{0, 0}));
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{10, 4, 1, 1}));
}

TEST_F(PropertyRelationReaderTest, Dvprop1BlankAfterEarlierLineBlankIsReported) {
    // The blank of the first continuation line carries to the next one.
    prepare("DVPROP1,1,10,4\n+,1,1.0\n+,2,1.0\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{129016});
    EXPECT_EQ(head("IDP1DV", 2), (Ids{1, 0}));
}

TEST_F(PropertyRelationReaderTest, Dvprop1WithoutContinuationIsReportedAndKept) {
    prepare("DVPROP1,7,10,4\nDVPROP1,8,10,5\n+,1\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{120050});
    EXPECT_TRUE(output_contains("REQUIRED CONTINUATION DATA IS MISSING FOR DVPROP1           7."));
    EXPECT_EQ(ints("IDDP1"), (Ids{1, 7, 2, 8}));
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{10, 4, 1, 1}));
    EXPECT_EQ(int_row("IDP1", 4, 2), (Ids{10, 5, 2, 2}));
}

TEST_F(PropertyRelationReaderTest, Dvprop1FieldErrorsStoreNoRowButAdvanceTheCounters) {
    prepare("DVPROP1,7,10,-4\n+,1\nDVPROP1,8,10,5\n+,2\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{129002});
    EXPECT_EQ(int_row("IDDP1", 2, 1), (Ids{0, 0}));
    EXPECT_EQ(int_row("IDDP1", 2, 2), (Ids{2, 8}));
    EXPECT_EQ(int_row("IDP1", 4, 2), (Ids{10, 5, 2, 2}));
}

TEST_F(PropertyRelationReaderTest, SplitKeywordCompareFiveUpperCasedCharacters) {
    struct Case {
        const char* word;
        Codes codes;
        int mark;
    };
    for (const Case& c : {Case{"SPLIT", {}, 1}, Case{"split", {}, 1}, Case{"SPLITTING", {}, 1},
                          Case{"SPL", {129537}, 0}}) {
        restart();
        prepare("DVPROP1,1,10,4,,,,," + std::string(c.word) + "\n+,1\nENDDATA\n", {{10, 3}});
        run();
        EXPECT_EQ(codes(), c.codes) << c.word;
        EXPECT_EQ(property_relation_reader.split, c.mark) << c.word;
        if (c.mark) {
            EXPECT_EQ(int_row("JDP1", 2, 1), (Ids{1, 0})) << c.word;
        }
        if (!c.codes.empty()) {
            EXPECT_TRUE(output_contains("DATA ENTRY NAME : DVPROP1    FIELD 9.")) << c.word;
            EXPECT_EQ(int_row("IDDP1", 2, 1), (Ids{0, 0})) << c.word;
        }
    }
}

// ---- DVPROP2 --------------------------------------------------------------------

TEST_F(PropertyRelationReaderTest, Dvprop2ListsOfVariablesAndTableConstants) {
    prepare("DVPROP2,3,10,5,100,,0.2,,split\n+,DESVAR,1,2,3\n+,DTABLE,a,Bee,7\n"
            "DVPREL2,4,20,1,101\n+,DVAR,9\nENDDATA\n",
            {{10, 3}, {20, 2}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDDP2"), (Ids{1, 3, 2, 4}));
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 1, 3, 1, 3}));
    EXPECT_EQ(int_row("IDP2", 7, 2), (Ids{20, 1, 101, 4, 4, 0, 0}));
    EXPECT_EQ(dbl_row("RDP2", 3, 1), (Vals{-1.0e35, 0.2, kDpmin}));
    EXPECT_EQ(dbl_row("RDP2", 3, 2), (Vals{1.0e-10, kDelp, kDpmin}));
    EXPECT_EQ(head("IDP2DV", 4), (Ids{1, 2, 3, 9}));
    EXPECT_EQ(head("IDP2TB", 3), (Ids{0, 0, 7}));
    const Ids name_a{'A', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const Ids name_b{'B', 'E', 'E', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(int_row("NC$", 8, 1), name_a);
    EXPECT_EQ(int_row("NC$", 8, 2), name_b);
    EXPECT_EQ(int_row("NC$", 8, 3), (Ids{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("JDP2", 2, 1), (Ids{1, 0}));
    EXPECT_EQ(property_relation_reader.split, 1);
}

TEST_F(PropertyRelationReaderTest, Dvprop2VariablesAfterTablesAreRejected) {
    prepare("DVPROP2,3,10,5,100\n+,DTABLE,A\n+,DESVAR,1\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{120028});
    EXPECT_TRUE(output_contains("THE SEQUENCE MUST BE (1.DVAR 2.DTABLE)"));
    EXPECT_TRUE(output_contains("IN DVPROP2  CONTINUATIONS."));
    EXPECT_EQ(head("IDP2DV", 1), (Ids{0}));
}

TEST_F(PropertyRelationReaderTest, Dvprop2KeywordsAndUnknownWords) {
    // DVARX opens the design-variable list (four characters compared);
    // DESVARS too (six); DTABLEX the table list; another word is 120002.
    prepare("DVPROP2,3,10,5,100\n+,DVARX,4\n+,DESVARS,5\n+,DTABLEX,C\n+,DESIGN,6\nENDDATA\n",
            {{10, 3}}, 2, 1);
    run();
    EXPECT_EQ(codes(), Codes{120002});
    EXPECT_TRUE(output_contains("FIELD #:   2"));
    EXPECT_EQ(head("IDP2DV", 2), (Ids{4, 5}));
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 1, 2, 1, 1}));
}

TEST_F(PropertyRelationReaderTest, Dvprop2ListLongerThanItsArrayIsAnErrorNotAnOverrun) {
    prepare("DVPROP2,3,10,5,100\n+,DESVAR,1,2,3\nENDDATA\n", {{10, 3}}, 2);
    run();
    EXPECT_EQ(codes(), Codes{129016});
    EXPECT_EQ(ints("IDP2DV"), (Ids{1, 2}));
    EXPECT_EQ(property_relation_reader.indp2d, 2);
}

TEST_F(PropertyRelationReaderTest, Dvprop2ListLineBeforeAnyKeywordIsRejected) {
    prepare("DVPROP2,3,10,5,100\n+,,1\nENDDATA\n", {{10, 3}}, 1);
    run();
    EXPECT_EQ(codes(), Codes{120002});
    EXPECT_EQ(head("IDP2DV", 1), (Ids{0}));
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 0, 0, 0, 0}));
}

TEST_F(PropertyRelationReaderTest, Dvprop2SecondKeywordLineContinuesTheList) {
    prepare("DVPROP2,3,10,5,100\n+,DESVAR,1,2\n+,DESVAR,3\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 1, 3, 0, 0}));
}

TEST_F(PropertyRelationReaderTest, Dvprop2DataAfterBlankOnKeywordLine) {
    prepare("DVPROP2,3,10,5,100\n+,DESVAR,1,,3\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{129019});
    EXPECT_TRUE(output_contains("FIELD #:   5."));
    EXPECT_EQ(head("IDP2DV", 2), (Ids{0, 0}));
}

// ---- DVPROP3 --------------------------------------------------------------------

TEST_F(PropertyRelationReaderTest, Dvprop3SectionTypes) {
    struct Case {
        const char* type;
        int code;
        Codes codes;
    };
    for (const Case& c : {Case{"tube", 4, {}}, Case{"SAND2", 14, {}}, Case{"SANDWICH", 13, {}},
                          Case{"BEAM", 13, {120002}}, Case{"20", 20, {}}, Case{"14", 14, {-129201}},
                          Case{"25", 25, {}}, Case{"26", 26, {120002}}, Case{"", 0, {120002}}}) {
        restart();
        prepare("DVPROP3,4,10," + std::string(c.type) + "\n+,1\nENDDATA\n", {{10, 2}});
        run();
        EXPECT_EQ(codes(), c.codes) << c.type;
        EXPECT_EQ(int_row("IDP3", 5, 1), (Ids{c.code, 10, 1, 1, 0})) << c.type;
    }
}

TEST_F(PropertyRelationReaderTest, Dvprop3LimitsAndDimensions) {
    prepare("DVPROP3,4,10,TUBE,1,,0.3,,SPLIT\n+,1,0.5,2\n"
            "DVPREL3,5,11,RECT,,0.01,,0.002\n+,3\nENDDATA\n",
            {{10, 2}, {11, 2}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDDP3"), (Ids{1, 4, 2, 5}));
    EXPECT_EQ(int_row("IDP3", 5, 1), (Ids{4, 10, 1, 3, 1}));
    EXPECT_EQ(int_row("IDP3", 5, 2), (Ids{2, 11, 4, 4, 0}));
    EXPECT_EQ(dbl_row("RDP3", 8, 1), (Vals{1.0e-10, 0.3, kDpmin, kDpmin, kDpmin, kDpmin, kDpmin, kDpmin}));
    EXPECT_EQ(dbl_row("RDP3", 8, 2), (Vals{0.01, kDelp, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002}));
    EXPECT_EQ(head("IDP3DV", 4), (Ids{1, 0, 2, 3}));
    EXPECT_EQ(dhead("RDP3DV", 4), (Vals{0.0, 0.5, 0.0, 0.0}));
    EXPECT_EQ(int_row("JDP3", 2, 1), (Ids{1, 0}));
    EXPECT_EQ(int_row("JDP3", 2, 2), (Ids{0, 0}));
}

TEST_F(PropertyRelationReaderTest, Dvprop3DimensionsGoOnOverFullLines) {
    prepare_direct(20, {{10, 3}});
    handle(62, 0, {"DVPROP3", "4", "10", "12"});
    handle(62, 1, {"+", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    handle(62, 2, {"+", "10", "0.5"});
    EXPECT_EQ(direct_.errors, 0);
    EXPECT_EQ(int_row("IDP3", 5, 1), (Ids{12, 10, 1, 11, 0}));
    EXPECT_EQ(head("IDP3DV", 11), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    EXPECT_EQ(dhead("RDP3DV", 11)[10], 0.5);
}

TEST_F(PropertyRelationReaderTest, Field10OfListLinesIsData) {
    prepare("DVPROP3,4,10,12\n+,1,2,3,4,5,6,7,8,9\n+,10,0.5\n"
            "DVPROP2,3,10,5,100\n+,DESVAR,1,2,3,4,5,6,7,8\n+,,9\n"
            "DVPROP4,1,30,,,,,,,0.02\n+,P1,,,,,3\nENDDATA\n",
            {{10, 3}, {30, 13}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IDP3", 5, 1), (Ids{12, 10, 1, 11, 0}));
    EXPECT_EQ(head("IDP3DV", 11), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 1, 9, 0, 0}));
    EXPECT_EQ(head("IDP2DV", 9), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{30, 501, 1, 1}));
    EXPECT_EQ(dbl_row("RDP1", 4, 1), (Vals{-1.0e35, 0.0, kDelp, 0.02}));
}

TEST_F(PropertyRelationReaderTest, Dvprop2BlankKeywordLineGoesOnWithTheCurrentList) {
    prepare_direct(20, {{10, 3}});
    handle(61, 0, {"DVPROP2", "3", "10", "5", "100"});
    handle(61, 1, {"+", "DESVAR", "1", "2", "3", "4", "5", "6", "7", "8"});
    handle(61, 2, {"+", "", "9"});
    handle(61, 3, {"+", "DTABLE", "A", "B", "C", "D", "E", "F", "G", "H"});
    handle(61, 4, {"+", "", "I"});
    EXPECT_EQ(direct_.errors, 0);
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 1, 9, 1, 9}));
    EXPECT_EQ(head("IDP2DV", 9), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(head("IDP2TB", 9), (Ids{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("NC$", 8, 9)[0], 'I');
    EXPECT_EQ(property_relation_reader.isbcnt, 1);
    EXPECT_EQ(property_relation_reader.ltype, 2);
    EXPECT_EQ(property_relation_reader.norder, 2);
}

TEST_F(PropertyRelationReaderTest, Dvprop2BlankKeywordLineAfterShortLineBreaksTheListRule) {
    prepare_direct(20, {{10, 3}});
    handle(61, 0, {"DVPROP2", "3", "10", "5", "100"});
    handle(61, 1, {"+", "DESVAR", "1", "2"});
    handle(61, 2, {"+", "", "3"});
    EXPECT_EQ(direct_.errors, 1);
    EXPECT_EQ(codes(), Codes{129019});
    EXPECT_EQ(int_row("IDP2", 7, 1), (Ids{10, 5, 100, 1, 2, 0, 0}));
}

TEST_F(PropertyRelationReaderTest, Dvprop3DimensionAfterBlankIsReportedOncePerLine) {
    prepare("DVPROP3,4,10,TUBE\n+,1,,2,3\nENDDATA\n", {{10, 2}});
    run();
    EXPECT_EQ(codes(), Codes{129019});
    EXPECT_EQ(head("IDP3DV", 3), (Ids{0, 0, 0}));
}

// ---- DVPROP4 --------------------------------------------------------------------

TEST_F(PropertyRelationReaderTest, Dvprop4CreatesThicknessAndAngleRelations) {
    prepare("DVPROP1,7,30,4\n+,1\n"
            "DVPROP4,1,30,,0.01,,,-45.0\n"
            "+,P1,0.1,1,2.0,5.0,2,,SPLIT\n"
            "+,P2\n"
            "+,P3,,3,,,4,0.5,,split\n"
            "ENDDATA\n",
            {{30, 13}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDDP1"), (Ids{1, 7, 2, 8, 3, 9, 4, 10, 5, 11}));
    EXPECT_EQ(int_row("IDP1", 4, 2), (Ids{30, 101, 2, 2}));
    EXPECT_EQ(int_row("IDP1", 4, 3), (Ids{30, 501, 3, 3}));
    EXPECT_EQ(int_row("IDP1", 4, 4), (Ids{30, 103, 4, 4}));
    EXPECT_EQ(int_row("IDP1", 4, 5), (Ids{30, 503, 5, 5}));
    EXPECT_EQ(dbl_row("RDP1", 4, 2), (Vals{0.01, 0.1, kDelp, kDpmin}));
    EXPECT_EQ(dbl_row("RDP1", 4, 3), (Vals{-45.0, 5.0, kDelp, kDpmin}));
    EXPECT_EQ(dbl_row("RDP1", 4, 4), (Vals{0.01, 0.0, kDelp, kDpmin}));
    EXPECT_EQ(head("IDP1DV", 5), (Ids{1, 1, 2, 3, 4}));
    EXPECT_EQ(dhead("RDP1CI", 5), (Vals{1.0, 2.0, 1.0, 1.0, 0.5}));
    EXPECT_EQ(ints("JDP1"), (Ids{0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(property_relation_reader.split, 1);
    EXPECT_EQ(property_relation_reader.max_dvprop1_id, 11);
    EXPECT_EQ(property_relation_reader.ifid4, 3);

    const Lines out = output();
    const Lines expected{"",
                         "     INFORMATIONAL MESSAGE FROM SUBROUTINE     KV12RV",
                         "",
                         "            4 DVPROP1 DATA WILL BE CREATED TO REPLACE",
                         "            1 DVPROP4 DATA.",
                         "     THE ID OF REPLACED DVPROP1 STARTS FROM THE NUMBER",
                         "            8 AND IS INCREMENTED BY 1.",
                         ""};
    ASSERT_GE(out.size(), expected.size());
    EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(ctx().info, 1);
}

TEST_F(PropertyRelationReaderTest, Dvprop4InformationIsPrintedOncePerRun) {
    prepare("DVPROP4,1,30\n+,P1,,1\nDVPROP4,2,31\n+,P1,,2\nENDDATA\n", {{30, 13}, {31, 13}});
    run();
    int count = 0;
    for (const std::string& l : output())
        if (l.find("INFORMATIONAL MESSAGE FROM SUBROUTINE") != std::string::npos) ++count;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{30, 101, 1, 1}));
    EXPECT_EQ(int_row("IDP1", 4, 2), (Ids{31, 101, 2, 2}));
}

TEST_F(PropertyRelationReaderTest, Dvprop4PlyValuesWithoutTheirVariable) {
    prepare("DVPROP4,1,30\n+,P1,0.1,,,,,,,SPLIT\n+,P2,,,,,2\nENDDATA\n", {{30, 13}});
    run();
    EXPECT_EQ(codes(), (Codes{129331, 129331}));
    EXPECT_TRUE(output_contains("ARE SPECIFIED, BUT DVAR IS NOT SPECIFIED."));
    // The second ply line is ply 2 although the first had errors.
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{30, 502, 1, 1}));
}

TEST_F(PropertyRelationReaderTest, Dvprop4Field10OtherThanSplit) {
    prepare("DVPROP4,1,30\n+,P1,,1,,,2,,,SPLAT\nENDDATA\n", {{30, 13}});
    run();
    EXPECT_EQ(codes(), Codes{129541});
    EXPECT_TRUE(output_contains("FIELD 10."));
    EXPECT_EQ(property_relation_reader.indvp1, 0);
}

// ---- DLIB -----------------------------------------------------------------------

TEST_F(PropertyRelationReaderTest, DlibFillsLibraryRows) {
    prepare("DLIB,15,PSHELL,3,1,2,8\n+,4,5,,,,\nDLIB,17,beam,2,3,3,0\n+,1,2,3,4,5,6\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("LIBTAB", 5, 15), (Ids{3, 3, 1, 2, 8}));
    EXPECT_EQ(int_row("LIBTAB", 5, 17), (Ids{2, 2, 3, 3, 0}));
    EXPECT_EQ(int_row("ISPTAB", 7, 15), (Ids{4, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(int_row("ISPTAB", 7, 17), (Ids{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(property_relation_reader.ndlib, 2);
}

TEST_F(PropertyRelationReaderTest, DlibFieldChecks) {
    struct Case {
        const char* line;
        int field;
    };
    for (const Case& c : {Case{"DLIB,26,BEAM,3,1,2,8", 2}, Case{"DLIB,14,BEAM,3,1,2,8", 2},
                          Case{"DLIB,15,BEAM,3,1,2,7", 7}, Case{"DLIB,15,BEAM,3,1,2,18", 7},
                          Case{"DLIB,15,BEAM,3,3,2,8", 6}, Case{"DLIB,15,ROD,3,1,2,8", 3}}) {
        restart();
        prepare(std::string(c.line) + "\n+,1\nENDDATA\n");
        run();
        EXPECT_EQ(codes(), Codes{120002}) << c.line;
        EXPECT_TRUE(output_contains("FIELD #:   " + std::to_string(c.field))) << c.line;
        EXPECT_TRUE(output_contains("INVALID ENTRY.")) << c.line;
    }
}

TEST_F(PropertyRelationReaderTest, DlibContinuationDataAfterBlank) {
    prepare("DLIB,15,BEAM,3,1,2,8\n+,1,,3\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{129019});
    EXPECT_EQ(int_row("ISPTAB", 7, 15), (Ids{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PropertyRelationReaderTest, OneCallReadsARunOfDifferentRelationEntries) {
    // A DLIB followed by a DVPROP1 run: both are this reader's, so one call
    // reads all lines.
    prepare("DLIB,15,BEAM,3,1,2,8\n+,1\nDVPROP1,1,10,4\n+,1\nENDDATA\n", {{10, 3}});
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("IDP1", 4, 1), (Ids{10, 4, 1, 1}));
    EXPECT_EQ(int_row("ISPTAB", 7, 15)[0], 1);
}

}  // namespace kelvora
