// The element connectivity reader through the reader harness: bulk lines in,
// rows, counts and messages out.
#include "input/element_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "element_reader_fixture.hpp"
#include "input/input_arrays.hpp"

namespace kelvora {
namespace {

// The arrays of the element reader with the count that sizes them.
constexpr ElementArray kElementArrays[] = {
    {"IDQ4", Cnt::NQUAD4, 3, false},   {"IQUAD4", Cnt::NQUAD4, 6, false},  {"RQUAD4", Cnt::NQUAD4, 2, true},
    {"IDTRI3", Cnt::NTRIA3, 3, false}, {"ITRIA3", Cnt::NTRIA3, 5, false},  {"RTRIA3", Cnt::NTRIA3, 2, true},
    {"IDQ8", Cnt::NQUAD8, 3, false},   {"IQUAD8", Cnt::NQUAD8, 10, false}, {"RQUAD8", Cnt::NQUAD8, 2, true},
    {"IDTRI6", Cnt::NTRIA6, 3, false}, {"ITRIA6", Cnt::NTRIA6, 8, false},  {"RTRIA6", Cnt::NTRIA6, 2, true},
    {"IDSP", Cnt::NSHEAR, 3, false},   {"ISHEAR", Cnt::NSHEAR, 5, false},  {"IDTRIX", Cnt::NTRIAX, 3, false},
    {"ITRIAX", Cnt::NTRIAX, 7, false}, {"RTRIAX", Cnt::NTRIAX, 1, true},   {"IDROD", Cnt::NROD, 3, false},
    {"IROD", Cnt::NROD, 3, false},     {"IDBEAM", Cnt::NBAR, 3, false},    {"IBEAM", Cnt::NBAR, 6, false},
    {"RBEAM", Cnt::NBAR, 9, true},     {"IDGBEM", Cnt::NBEAM, 3, false},   {"IGBEAM", Cnt::NBEAM, 8, false},
    {"RGBEAM", Cnt::NBEAM, 9, true},   {"IDHEXA", Cnt::NHEXA, 3, false},   {"IHEXA", Cnt::NHEXA, 9, false},
    {"IDH20", Cnt::NHEX20, 3, false},  {"IHEX20", Cnt::NHEX20, 22, false}, {"IDPENT", Cnt::NPENTA, 3, false},
    {"IPENTA", Cnt::NPENTA, 7, false}, {"IDTET", Cnt::NTETRA, 3, false},   {"ITETRA", Cnt::NTETRA, 5, false},
    {"IDTE10", Cnt::NTET10, 3, false}, {"ITET10", Cnt::NTET10, 11, false}, {"IDHBDY", Cnt::NHBDY, 3, false},
    {"IHBDY", Cnt::NHBDY, 10, false},  {"RHBDY", Cnt::NHBDY, 3, true},
};

struct Case {
    std::string name;
    std::string bulk;                 // the bulk lines before ENDDATA
    std::vector<int> codes;           // message codes of the reading, warnings negative
    int errors = 0;                   // errors the driver summed
    int warnings = 0;                 // IWARN
    std::vector<int> lines;           // lines named by the line reports
    std::vector<std::string> texts;   // pieces of the printed messages
    std::vector<IntRowExpect> ints;
    std::vector<DblRowExpect> dbls;
};

class ElementReaderTest : public ElementReaderFixture {
protected:
    // Prescans the bulk lines, creates the element arrays at the sizes the
    // prescan counted and plays the driver's loop.
    void read(const std::string& bulk) {
        load_counted(bulk, kElementArrays);
        words_.baror = ps_.has_baror;
        words_.ibemor = {ibemor_[0], ibemor_[1]};
        words_.rbemor = {rbemor_[0], rbemor_[1], rbemor_[2]};
        words_.t6tot3 = ps_.t6tot3;
        words_.nspt = ps_.ispont.size();
        run();
    }

    void expect_rows(const Case& c) {
        for (const IntRowExpect& e : c.ints)
            EXPECT_EQ(int_row(e.array, e.width, e.row), e.values) << e.array << " row " << e.row;
        for (const DblRowExpect& e : c.dbls) {
            const std::vector<double> got = dbl_row(e.array, e.width, e.row);
            ASSERT_EQ(got.size(), e.values.size()) << e.array;
            for (std::size_t j = 0; j < got.size(); ++j)
                EXPECT_DOUBLE_EQ(got[j], e.values[j]) << e.array << " row " << e.row << " word " << j + 1;
        }
    }
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // Shells.
        {"ShellOrientationsInConsecutiveRows",
         "CQUAD4,7,3,10,11,12,13,45,0.5\nPARAM,X,1\nCQUAD4,8,,10,11,12,13,30.0\nCQUAD4,9,3,1,2,3,4\n"
         "CTRIA3,5,2,1,2,3,,0.1\n",
         {}, 0, 0, {}, {},
         {{"IDQ4", 3, 1, {0, 0, 7}},
          {"IQUAD4", 6, 1, {3, 10, 11, 12, 13, 45}},
          {"IQUAD4", 6, 2, {8, 10, 11, 12, 13, -1}},
          {"IQUAD4", 6, 3, {3, 1, 2, 3, 4, -2}},
          {"ITRIA3", 5, 1, {2, 1, 2, 3, -2}}},
         {{"RQUAD4", 2, 1, {0.0, 0.5}}, {"RQUAD4", 2, 2, {30.0, 0.0}}, {"RTRIA3", 2, 1, {0.0, 0.1}}}},
        {"Cquad4RepeatedGrid",
         "CQUAD4,7,3,10,11,10,12\n",
         {120007}, 1, 0, {1}, {"DUPLICATION ERROR ON CQUAD4"},
         {{"IDQ4", 3, 1, {0, 0, 0}}, {"IQUAD4", 6, 1, {0, 0, 0, 0, 0, 0}}}, {}},
        {"ShellContinuationsIgnoredWarnedOnce",
         "CQUAD4,7,3,10,11,12,13\n+,1.0\nCTRIA3,8,3,1,2,3\n+,2.0\n",
         {-129623}, 0, 1, {2}, {"CONTINUATION LINES FOLLOWED BY CQUAD4 AND/OR CTRIA3"},
         {{"IQUAD4", 6, 1, {3, 10, 11, 12, 13, -2}}, {"ITRIA3", 5, 1, {3, 1, 2, 3, -2}}}, {}},
        {"CshearField8MustBeBlank",
         "CSHEAR,4,1,1,2,3,4,5\n",
         {129002}, 1, 0, {1}, {"DATA STATEMENT : CSHEAR     , FIELD #:   8."},
         {{"ISHEAR", 5, 1, {0, 0, 0, 0, 0}}}, {}},
        {"Ctriax6CornersFirst",
         "CTRIAX6,9,,1,2,3,4,5,6\n+,45.0\n",
         {}, 0, 0, {}, {},
         {{"IDTRIX", 3, 1, {0, 0, 9}}, {"ITRIAX", 7, 1, {9, 1, 3, 5, 2, 4, 6}}},
         {{"RTRIAX", 1, 1, {45.0}}}},
        {"Cquad8StoredWithContinuation",
         "CQUAD8,1,2,1,2,3,4,5,6\n+,7,8,,,,,15.0,0.1\n",
         {}, 0, 0, {}, {},
         {{"IDQ8", 3, 1, {0, 0, 1}}, {"IQUAD8", 10, 1, {2, 1, 2, 3, 4, 5, 6, 7, 8, -1}}},
         {{"RQUAD8", 2, 1, {15.0, 0.1}}}},
        {"Cquad8BadFieldsOneErrorRowKept",
         "CQUAD8,1,2,1,2,0\n",
         {120003, 120003}, 1, 0, {1}, {"SOMETHING WRONG ON CQUAD8"},
         {{"IQUAD8", 10, 1, {2, 1, 2, 0, 0, 0, 0, 0, 0, -1}}}, {}},
        {"Ctria6WithoutT6tot3",
         "CTRIA6,3,1,1,2,3,4,5,6\n+,7,0.3\n",
         {}, 0, 0, {}, {},
         {{"IDTRI6", 3, 1, {0, 0, 3}}, {"ITRIA6", 8, 1, {1, 1, 2, 3, 4, 5, 6, 7}}},
         {{"RTRIA6", 2, 1, {0.0, 0.3}}}},
        {"Ctria6ReadAsCtria3",
         "PARAM,T6TOT3,1\nCTRIA6,3,1,1,2,3,4,5,6\nCTRIA6,4,1,1,2,3,4,5,6\n+,30.0,0.2\n"
         "CTRIA6,5,1,1,2,3,4,5,6\n+,12\n",
         {}, 0, 0, {}, {},
         {{"IDTRI3", 3, 1, {0, 0, 3}},
          {"ITRIA3", 5, 1, {1, 1, 2, 3, -2}},
          {"ITRIA3", 5, 2, {1, 1, 2, 3, -1}},
          {"ITRIA3", 5, 3, {1, 1, 2, 3, 12}}},
         {{"RTRIA3", 2, 1, {0.0, 0.0}}, {"RTRIA3", 2, 2, {30.0, 0.2}}, {"RTRIA3", 2, 3, {0.0, 0.0}}}},
        // Line elements.
        {"CrodSameGrids",
         "CROD,3,1,5,5\n",
         {120007}, 1, 0, {1}, {"DUPLICATION ERROR ON CROD"},
         {{"IROD", 3, 1, {0, 0, 0}}}, {}},
        {"CbarZeroVectorKeepsRow",
         "CBAR,1,2,10,11,0.0,0.0,0.0\n",
         {129252}, 1, 0, {1}, {"THE COMPONENTS OF ORIENTATION VECTOR MUST NOT BE ALL ZERO."},
         {{"IDBEAM", 3, 1, {0, 0, 1}}, {"IBEAM", 6, 1, {2, 10, 11, 0, 0, 0}}},
         {{"RBEAM", 9, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
        {"CbarOrientationGridAtAnEnd",
         "CBAR,1,2,10,11,10\n",
         {120007}, 1, 0, {1}, {}, {{"IBEAM", 6, 1, {0, 0, 0, 0, 0, 0}}}, {}},
        {"CbarVectorAndOffsets",
         "CBAR,1,,10,11,,0.0,1.0\n+,12,456,1.,2.,3.,4.,5.,6.\n",
         {}, 0, 0, {}, {},
         {{"IBEAM", 6, 1, {1, 10, 11, 12, 456, 0}}},
         {{"RBEAM", 9, 1, {0.0, 0.0, 1.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}}}},
        {"CbarBlankOrientationWithoutBaror",
         "CBAR,3,,1,2\n",
         {}, 0, 0, {}, {}, {{"IBEAM", 6, 1, {3, 1, 2, 0, 0, 0}}},
         {{"RBEAM", 9, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
        {"CbarTakesBarorPidAndGrid",
         "BAROR,,7,,,12\nCBAR,3,,1,2\nCBAR,4,5,1,2,0.0,1.0,0.0\n",
         {}, 0, 0, {}, {},
         {{"IBEAM", 6, 1, {7, 1, 2, 0, 0, 12}}, {"IBEAM", 6, 2, {5, 1, 2, 0, 0, 0}}},
         {{"RBEAM", 9, 2, {0.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0}}}},
        {"CbarTakesBarorVectorPidFromEid",
         "BAROR,,,,,0.0,0.0,1.0\nCBAR,3,,1,2\n",
         {}, 0, 0, {}, {}, {{"IBEAM", 6, 1, {3, 1, 2, 0, 0, 0}}},
         {{"RBEAM", 9, 1, {0.0, 0.0, 1.0, 0, 0, 0, 0, 0, 0}}}},
        {"CbeamWarpingAndTooManyContinuations",
         "CBEAM,5,2,1,2,3\n+,1,2,0.1,0.2,0.3,0.4,0.5,0.6\n+,7\n+,8,9\n",
         {129306, 129244}, 2, 0, {3, 4}, {"(I.E. BOTH SA AND SB MUST BE GIVEN.)", "TOO MANY CONTINUATION LINES FOR +"},
         {{"IDGBEM", 3, 1, {0, 0, 5}}, {"IGBEAM", 8, 1, {2, 1, 2, 1, 2, 3, 7, 0}}},
         {{"RGBEAM", 9, 1, {0, 0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}}}},
        // Solid elements.
        {"ChexaMissingContinuation",
         "CHEXA,4,1,1,2,3,4,5,6\nCROD,3,1,5,6\n",
         {120050}, 1, 0, {1}, {"REQUIRED CONTINUATION DATA IS MISSING FOR CHEXA"},
         {{"IDHEXA", 3, 1, {0, 0, 4}}, {"IHEXA", 9, 1, {1, 1, 2, 3, 4, 5, 6, 0, 0}}, {"IROD", 3, 1, {1, 5, 6}}},
         {}},
        {"ChexaRepeatedGridIsWarning",
         "CHEXA,4,1,1,2,3,4,5,6\n+,7,3\n",
         {-129046}, 0, 1, {2}, {"TWO OR MORE GRIDS ARE REPEATED ON"},
         {{"IHEXA", 9, 1, {1, 1, 2, 3, 4, 5, 6, 7, 3}}}, {}},
        {"ChexaTwentyGridsReordered",
         "CHEXA,5,1,1,2,3,4,5,6\n+,7,8,9,10,11,12,13,14\n+,15,16,17,18,19,20\n",
         {}, 0, 0, {}, {},
         {{"IDH20", 3, 1, {0, 0, 5}},
          {"IHEX20", 22, 1, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 13, 14, 15, 16, 0}}},
         {}},
        {"ChexaTwentyGridsCheckedAsChexaContinuationStillStored",
         "CHEXA,5,-1,1,2,3,4,5,6\n+,7,8,9,10,11,12,13,14\n",
         {129002}, 1, 0, {1}, {"DATA STATEMENT : CHEXA      , FIELD #:   3."},
         {{"IDH20", 3, 1, {0, 0, 0}},
          {"IHEX20", 22, 1, {0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 13, 14, 0, 0, 0}}},
         {}},
        {"Chex20RepeatedGridIsError",
         "CHEX20,5,1,1,2,3,4,5,6\n+,7,8,9,10,11,12,13,14\n+,15,16,17,18,19,1\n",
         {120007}, 1, 0, {3}, {"DUPLICATION ERROR ON CHEX20"}, {}, {}},
        {"TenNodeTetrahedron",
         "CTETRA,6,1,1,2,3,4,5,6\n+,7,8,9,10\n",
         {}, 0, 0, {}, {},
         {{"IDTE10", 3, 1, {0, 0, 6}}, {"ITET10", 11, 1, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}, {}},
        {"TenNodeTetrahedronMissingContinuationNamesCtetra",
         "CTETRA,6,1,1,2,3,4,5,6\n",
         {120050}, 1, 0, {1}, {"REQUIRED CONTINUATION DATA IS MISSING FOR CTETRA"},
         {{"ITET10", 11, 1, {1, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0}}}, {}},
        {"Ctet10RepeatedGridIsWarning",
         "CTET10,6,1,1,2,3,4,5,6\n+,7,8,9,1\n",
         {-129046}, 0, 1, {2}, {}, {{"ITET10", 11, 1, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1}}}, {}},
        {"CtetraTakesNoContinuation",
         "CTETRA,2,1,1,2,3,4\n+,5\nCPENTA,3,1,1,2,3,4,5,6\n",
         {129466}, 1, 0, {2}, {"UNRECOGNIZED OR UNNECCESARY CONTINUATION CARD WAS"},
         {{"ITETRA", 5, 1, {1, 1, 2, 3, 4}}, {"IPENTA", 7, 1, {1, 1, 2, 3, 4, 5, 6}}}, {}},
        // Heat boundary element.
        {"ChbdyArea3WithG4",
         "CHBDY,1,2,AREA3,1,2,3,4\n",
         {129043}, 1, 0, {1}, {"DATA STATEMENT : CHBDY      , FIELD #       8"},
         {{"IHBDY", 10, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, {}},
        {"ChbdyLineWithoutG2",
         "CHBDY,1,2,LINE,1\n",
         {129044}, 1, 0, {1}, {"FIELD #       6"}, {}, {}},
        {"ChbdyUnknownType",
         "CHBDY,1,2,AREA5,1\n",
         {129032}, 1, 0, {1}, {"HBDY ELEMENT TYPE CAN ONLY BE"}, {}, {}},
        {"ChbdyArea4WithContinuation",
         "CHBDY,1,2,area4,1,2,3,4\n+,5,6,7,8,0.1,0.2,0.3\n",
         {}, 0, 0, {}, {},
         {{"IDHBDY", 3, 1, {0, 0, 1}}, {"IHBDY", 10, 1, {2, 5, 1, 2, 3, 4, 5, 6, 7, 8}}},
         {{"RHBDY", 3, 1, {0.1, 0.2, 0.3}}}},
        {"ChbdyPointContinuationMustMatchType",
         "CHBDY,1,2,POINT,1\n+,5,6\n",
         {129043}, 1, 0, {2}, {"FIELD #       3"},
         {{"IHBDY", 10, 1, {2, 1, 1, 0, 0, 0, 0, 0, 0, 0}}}, {}},
    };
    return all;
}

class ElementReaderCases : public ElementReaderTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ElementReaderCases, RowsCountsAndMessages) {
    const Case& c = GetParam();
    read(c.bulk);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(ierr(), c.errors);
    EXPECT_EQ(ctx().iwarn, c.warnings);
    EXPECT_EQ(reported_lines(), c.lines);
    for (const std::string& t : c.texts) EXPECT_TRUE(output_contains(t)) << "missing: " << t << "\n" << output_text();
    expect_rows(c);
    EXPECT_EQ(ctx().code, 999);
}

INSTANTIATE_TEST_SUITE_P(Entries, ElementReaderCases, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST_F(ElementReaderTest, LaterIgnoredShellContinuationsAreLeftToTheDriver) {
    read("CQUAD4,7,3,10,11,12,13\n+,1.0\n+,2.0\nCTRIA3,8,3,1,2,3\n+,2.0\n");
    EXPECT_EQ(codes(), (std::vector<int>{-129623}));
    EXPECT_EQ(ctx().iwarn, 1);
    EXPECT_EQ(words_.ignored_continuations, 2);
}

TEST_F(ElementReaderTest, WarningOfIgnoredContinuationAfterAnEarlierWarning) {
    // The first ignored continuation is explained even when a warning of
    // another kind came before it.
    read("CHEXA,4,1,1,2,3,4,5,6\n+,7,3\nCQUAD4,7,3,10,11,12,13\n+,1.0\n");
    EXPECT_EQ(codes(), (std::vector<int>{-129046, -129623}));
    EXPECT_EQ(ctx().iwarn, 2);
    EXPECT_EQ(words_.ignored_continuations, 0);
}

TEST_F(ElementReaderTest, ReturnsAfterBarorAndAtAnotherGroup) {
    std::vector<int> calls;
    reader(2) = [&](BulkReadContext& c) {
        calls.push_back(c.code);
        kv12re(c, words_, pwords_);
    };
    read("CROD,1,1,1,2\nBAROR,,7\nCROD,2,1,1,2\nPARAM,X,1\nCROD,3,1,1,2\n");
    EXPECT_EQ(calls, (std::vector<int>{4, 49, 4, 4}));
    EXPECT_EQ(int_row("IROD", 3, 3), (std::vector<std::int32_t>{1, 1, 2}));
    EXPECT_EQ(int_row("IDROD", 3, 3), (std::vector<std::int32_t>{0, 0, 3}));
}

TEST(ElementCheck, Cquad8FieldsOnly) {
    FreshRun run;
    UnitCapture out(kvc11i(4));
    std::array<int, 20> iarg{};
    CardFields f = CardFields::bulk();
    f.set(2, kFieldInteger, 0, 5, "5");
    f.set(3, kFieldReal, 1.5, 0, "1.5");  // PID must be an integer
    for (int k = 4; k <= 7; ++k) f.set(k, kFieldInteger, 0, k, std::to_string(k));
    EXPECT_EQ(kv12ce(6, f, iarg), 1);
    EXPECT_EQ(iarg[0], 6);
    EXPECT_TRUE(out.contains("SOMETHING WRONG ON CQUAD8"));
    EXPECT_TRUE(out.contains("KV12CE"));
    // Other lines are not checked.
    CardFields blank = CardFields::bulk();
    EXPECT_EQ(kv12ce(8, blank, iarg), 0);
    EXPECT_EQ(kv12ce(0, blank, iarg), 0);
}

}  // namespace
}  // namespace kelvora
