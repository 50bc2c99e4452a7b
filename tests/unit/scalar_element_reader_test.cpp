// Scalar, mass, connector and general elements of the element reader
// through the reader harness.
#include "input/scalar_element_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "element_reader_fixture.hpp"
#include "input/element_reader.hpp"
#include "input/input_arrays.hpp"

namespace kelvora {
namespace {

constexpr int kPropWidth = 22;

constexpr ElementArray kArrays[] = {
    {"IDELAS", Cnt::NELAS, 3, false},  {"IELAS1", Cnt::NELAS, 5, false},  {"IDDAMP", Cnt::NDAMP, 3, false},
    {"IDAMP1", Cnt::NDAMP, 5, false},  {"IDMASS", Cnt::NMASS, 3, false},  {"IMASS1", Cnt::NMASS, 5, false},
    {"IDVISC", Cnt::NVISC, 3, false},  {"IVISC1", Cnt::NVISC, 3, false},  {"IDCNM2", Cnt::NCONM2, 3, false},
    {"ICONM2", Cnt::NCONM2, 2, false}, {"RCONM2", Cnt::NCONM2, 10, true}, {"IDCNM3", Cnt::NCONM3, 3, false},
    {"ICONM3", Cnt::NCONM3, 2, false}, {"IDVECT", Cnt::NVECT, 3, false},  {"IVECT", Cnt::NVECT, 4, false},
    {"RVECT", Cnt::NVECT, 3, true},    {"IDBUSH", Cnt::NBUSH, 3, false},  {"IBUSH", Cnt::NBUSH, 6, false},
    {"RBUSH", Cnt::NBUSH, 7, true},    {"IDGAP", Cnt::NGAP, 3, false},    {"IGAP", Cnt::NGAP, 5, false},
    {"RGAP", Cnt::NGAP, 3, true},      {"IDGENL", Cnt::NGENEL, 3, false}, {"IGENEL", Cnt::NGENEL, 9, false},
    {"IGENLI", Cnt::NGENLI, 2, false}, {"IGENLD", Cnt::NGENLD, 2, false}, {"RGENLZ", Cnt::NGENLZ, 1, true},
    {"RGENLS", Cnt::NGENLS, 1, true},  {"IDPROP", Cnt::NPROP, 4, false},  {"PROP", Cnt::NPROPR, kPropWidth, true},
    {"IDROD", Cnt::NROD, 3, false},    {"IROD", Cnt::NROD, 3, false},
};

struct Case {
    std::string name;
    std::string bulk;                // the bulk lines before ENDDATA
    std::vector<int> codes;          // message codes of the reading, warnings negative
    int errors = 0;                  // errors the driver summed
    int warnings = 0;                // IWARN
    std::vector<int> lines;          // lines named by the line reports
    std::vector<std::string> texts;  // pieces of the printed output
    std::vector<IntRowExpect> ints;
    std::vector<DblRowExpect> dbls;
    int property_rows = 0;           // property rows taken
};

class ScalarElementTest : public ElementReaderFixture {
protected:
    void SetUp() override {
        ElementReaderFixture::SetUp();
        pwords_.prop_width = kPropWidth;
    }

    // Prescans the bulk lines and creates the arrays at the counted sizes;
    // genli_size, when not negative, stands for a smaller count of UI pairs.
    void prepare(const std::string& bulk, int genli_size = -1) {
        const InputCounts n = load_counted(bulk, kArrays);
        words_.nspt = ps_.ispont.size();
        words_.ngenel = n[Cnt::NGENEL];
        words_.ngenli = genli_size >= 0 ? genli_size : n[Cnt::NGENLI];
        words_.ngenld = n[Cnt::NGENLD];
        words_.ngenlz = n[Cnt::NGENLZ];
        words_.ngenls = n[Cnt::NGENLS];
    }
    void read(const std::string& bulk, int genli_size = -1) {
        prepare(bulk, genli_size);
        run();
    }

    void expect_rows(const Case& c) {
        for (const IntRowExpect& e : c.ints)
            EXPECT_EQ(int_row(e.array, e.width, e.row), e.values) << e.array << " row " << e.row;
        for (const DblRowExpect& e : c.dbls) {
            const std::vector<double> got = dbl_row(e.array, e.width, e.row);
            const std::size_t n = std::min(got.size(), e.values.size());
            for (std::size_t j = 0; j < n; ++j)
                EXPECT_DOUBLE_EQ(got[j], e.values[j]) << e.array << " row " << e.row << " word " << j + 1;
        }
    }
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // Springs, dampers and masses.
        {"Celas2PidFromField10TakesPelasRow",
         "CELAS2,5,1.5E3,1,2,3,4,0.01,0.2,77\n",
         {}, 0, 0, {}, {},
         {{"IDELAS", 3, 1, {0, 0, 5}}, {"IELAS1", 5, 1, {77, 1, 2, 3, 4}}, {"IDPROP", 4, 1, {1, 77, 5, 1}}},
         {{"PROP", kPropWidth, 1, {1500.0, 0.2, 0.01, 0.0}}},
         1},
        {"ValueElementsShareThePropertyRows",
         "CELAS2,5,10.0,1,1,2,1\nCDAMP2,6,2.0,1,2,2,2,44\nCMASS2,7,3.0,1,3\n",
         {}, 0, 0, {}, {},
         {{"IELAS1", 5, 1, {-5, 1, 1, 2, 1}},
          {"IDAMP1", 5, 1, {44, 1, 2, 2, 2}},
          {"IMASS1", 5, 1, {-7, 1, 3, 0, 0}},
          {"IDPROP", 4, 1, {1, -5, 5, 1}},
          {"IDPROP", 4, 2, {2, 44, 9, 1}},
          {"IDPROP", 4, 3, {3, -7, 10, 1}}},
         {{"PROP", kPropWidth, 1, {10.0, 0.0, 0.0}}, {"PROP", kPropWidth, 2, {2.0}}, {"PROP", kPropWidth, 3, {3.0}}},
         3},
        {"Celas2FailingTakesNoRows",
         "CELAS2,5,ABC,1,2\n",
         {129002}, 1, 0, {1}, {}, {{"IELAS1", 5, 1, {0, 0, 0, 0, 0}}, {"IDPROP", 4, 1, {0, 0, 0, 0}}}, {}, 0},
        {"Celas2NonPositivePidInField10",
         "CELAS2,5,1.0,1,2,3,4,,,-3\n",
         {129002}, 1, 0, {1}, {"FIELD #:  10."}, {{"IELAS1", 5, 1, {0, 0, 0, 0, 0}}}, {}, 0},
        {"Celas1BothPointsBlankNoRow",
         "CELAS1,1,2,,1,,2\n",
         {120003}, 1, 0, {1}, {"SOMETHING WRONG ON CELAS1"}, {{"IELAS1", 5, 1, {0, 0, 0, 0, 0}}}, {}, 0},
        {"Celas2BothPointsBlankKeepsRow",
         "CELAS2,1,5.0,,1,,2\n",
         {120003}, 1, 0, {1}, {}, {{"IELAS1", 5, 1, {-1, 0, 1, 0, 2}}, {"IDPROP", 4, 1, {1, -1, 5, 1}}}, {}, 1},
        {"Celas1SamePointAndComponent",
         "CELAS1,1,2,5,1,5,1\n",
         {120007}, 1, 0, {1}, {}, {{"IELAS1", 5, 1, {0, 0, 0, 0, 0}}}, {}, 0},
        {"Cdamp1IncompletePoint",
         "CDAMP1,1,2,0,3,5,1\nCELAS1,2,2,0,3,5,1\n",
         {129016}, 1, 0, {1}, {"INCOMPLETE OR INCORRECT DATA."},
         {{"IDAMP1", 5, 1, {0, 0, 0, 0, 0}}, {"IELAS1", 5, 1, {2, 0, 3, 5, 1}}}, {}, 0},
        {"Cdamp1ComponentOnScalarPoint",
         // The CELAS1 makes 20 a scalar point; a component on it is wrong.
         "CELAS1,9,1,20,,21\nCDAMP1,1,2,20,2\n",
         {129094}, 1, 0, {2}, {"GRID ID       20 CORRESPONDS TO A SCALAR POINT."},
         {{"IELAS1", 5, 1, {1, 20, 0, 21, 0}}, {"IDAMP1", 5, 1, {0, 0, 0, 0, 0}}}, {}, 0},
        {"Cmass1GridWithoutComponent",
         // With a PELASH no scalar point is created for point 30.
         "PELASH,1,1.0\nCMASS1,1,2,30\n",
         {129412}, 1, 0, {2}, {"1) SCALAR POINT ID :       30 DOES NOT EXIST OR"},
         {{"IMASS1", 5, 1, {0, 0, 0, 0, 0}}}, {}, 0},
        {"CviscRowAndRepeatedGrid",
         "CVISC,3,,4,5\nCVISC,4,1,6,6\n",
         {120007}, 1, 0, {2}, {}, {{"IVISC1", 3, 1, {3, 4, 5}}, {"IVISC1", 3, 2, {0, 0, 0}}}, {}, 0},
        // Concentrated masses.
        {"Conm2WithInertia",
         "CONM2,1,10,2,5.0,0.1,0.2,0.3\n+,1.0,0.0,1.0,0.0,0.0,1.0\n",
         {}, 0, 0, {}, {},
         {{"IDCNM2", 3, 1, {0, 0, 1}}, {"ICONM2", 2, 1, {10, 2}}},
         {{"RCONM2", 10, 1, {0.1, 0.2, 0.3, 5.0, 1.0, 0.0, 1.0, 0.0, 0.0, 1.0}}}, 0},
        {"Conm2IndefiniteInertiaWarnedAndKept",
         // [[1,-5,0],[-5,1,0],[0,0,1]] has the principal values 6, -4 and 1.
         "CONM2,1,10,,5.0\n+,1.0,5.0,1.0,0.0,0.0,1.0\n",
         {-129025}, 0, 1, {2}, {"POSITIVE SEMI-DEFINITE.", "-4.00000"},
         {{"ICONM2", 2, 1, {10, 0}}},
         {{"RCONM2", 10, 1, {0.0, 0.0, 0.0, 5.0, 1.0, 5.0, 1.0, 0.0, 0.0, 1.0}}}, 0},
        {"Conm3NoPidDefaultNoContinuation",
         "CONM3,4,,7\n+,1\n",
         {129466}, 1, 0, {2}, {}, {{"IDCNM3", 3, 1, {0, 0, 4}}, {"ICONM3", 2, 1, {0, 7}}}, {}, 0},
        // Connector elements.
        {"CvectorOrientationGridOrVector",
         "CVECTOR,2,,1,3,9\nCVECTOR,3,5,1,3,0.5,,2.0\n",
         {}, 0, 0, {}, {},
         {{"IVECT", 4, 1, {2, 1, 3, 9}}, {"IVECT", 4, 2, {5, 1, 3, 0}}},
         {{"RVECT", 3, 1, {0.0, 0.0, 0.0}}, {"RVECT", 3, 2, {0.5, 0.0, 2.0}}}, 0},
        {"CvectorOrientationWithoutGb",
         "CVECTOR,2,,1,,0.0,0.0,1.0\n",
         {120002}, 1, 0, {1}, {"FIELD #:   5"}, {{"IVECT", 4, 1, {0, 0, 0, 0}}}, {}, 0},
        {"CbushCidWinsThenOffsetMissing",
         "CBUSH,1,2,3,4,1.0,,,5\n+,,5\n",
         {-129495, 129494}, 1, 1, {1, 2}, {"X3 ARE IGNORED."},
         {{"IDBUSH", 3, 1, {0, 0, 1}}, {"IBUSH", 6, 1, {2, 3, 4, -3, 5, -1}}},
         {{"RBUSH", 7, 1, {0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0}}}, 0},
        {"CbushGridWithVectorComponents",
         "CBUSH,1,2,3,4,9,1.0\n",
         {129489}, 1, 0, {1}, {}, {{"IBUSH", 6, 1, {0, 0, 0, 0, 0, 0}}}, {}, 0},
        {"CbushOcidWithLocationAndOffset",
         "CBUSH,1,2,3,4\n+,0.25,7,0.1,0.2,0.3\n",
         {-129493}, 0, 1, {2}, {},
         {{"IBUSH", 6, 1, {2, 3, 4, -2, 0, 7}}},
         {{"RBUSH", 7, 1, {0.0, 0.0, 0.0, 0.25, 0.1, 0.2, 0.3}}}, 0},
        {"CbushOffsetWithoutOcid",
         "CBUSH,1,2,3,4,,,,\n+,,,0.1\n",
         {-129492}, 0, 1, {2}, {"USING THE FOLLOWING VALUE: S =", "0.500000"},
         {{"IBUSH", 6, 1, {2, 3, 4, -2, 0, -1}}},
         {{"RBUSH", 7, 1, {0.0, 0.0, 0.0, 0.5, 0.1, 0.0, 0.0}}}, 0},
        {"CbushLocationOutsideAndNoGb",
         "CBUSH,1,2,3\n+,1.5\n+,,-3\n",
         {129490, 129499, 129491}, 3, 0, {2, 3}, {},
         {{"IBUSH", 6, 1, {2, 3, 0, -2, 0, -1}}},
         {{"RBUSH", 7, 1, {0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0}}}, 0},
        {"CgapZeroVectorKeepsRow",
         "CGAP,1,,3,4,0.0,0.0,0.0\nCGAP,2,2,3,4,,,,6\n",
         {129252}, 1, 0, {1}, {},
         {{"IGAP", 5, 1, {0, 3, 4, -1, 0}}, {"IGAP", 5, 2, {2, 3, 4, -3, 6}}}, {}, 0},
        {"CgapOrientationGridAtAnEnd",
         "CGAP,1,2,3,4,3\n+,1\n",
         {120007, 129466}, 2, 0, {1, 2}, {}, {{"IGAP", 5, 1, {0, 0, 0, 0, 0}}}, {}, 0},
        // General elements.
        {"GenelStiffnessList",
         "GENEL,1,,1,1,2,2\n+,3,3\n+,K,1.0,2.0,3.0,4.0,5.0,6.0,7.0\n",
         {}, 0, 0, {}, {},
         {{"IDGENL", 3, 1, {0, 0, 1}},
          {"IGENEL", 9, 1, {1, 3, 0, 0, 0, 1, 7, 0, 0}},
          {"IGENLI", 2, 1, {1, 1}},
          {"IGENLI", 2, 3, {3, 3}}},
         {{"RGENLZ", 1, 7, {7.0}}}, 0},
        {"GenelDependentFlexibilityAndS",
         "GENEL,2,,1,123\n+,UD,,4,1,5,2\n+,Z,0.5,0.6\n+,S,1.5\n",
         {}, 0, 0, {}, {},
         {{"IGENEL", 9, 1, {1, 1, 1, 2, 1, 1, 2, 1, 1}}, {"IGENLD", 2, 1, {4, 1}}, {"IGENLD", 2, 2, {5, 2}}},
         {{"RGENLZ", 1, 2, {0.6}}, {"RGENLS", 1, 1, {1.5}}}, 0},
        {"GenelUnknownLabel",
         "GENEL,1,,1,1\n+,X,1.0\n",
         {129225}, 1, 0, {2}, {"CHECK GENEL #        1"}, {{"IGENEL", 9, 1, {1, 1, 0, 0, 0, 0, 0, 0, 0}}}, {}, 0},
        {"GenelMissingContinuation",
         "GENEL,1,,1,1\nCROD,3,1,5,6\n",
         {120050}, 1, 0, {1}, {"REQUIRED CONTINUATION DATA IS MISSING FOR GENEL"},
         {{"IGENEL", 9, 1, {1, 1, 0, 0, 0, 0, 0, 0, 0}}, {"IROD", 3, 1, {1, 5, 6}}}, {}, 0},
    };
    return all;
}

class ScalarElementCases : public ScalarElementTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScalarElementCases, RowsCountsAndMessages) {
    const Case& c = GetParam();
    read(c.bulk);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(ierr(), c.errors);
    EXPECT_EQ(ctx().iwarn, c.warnings);
    EXPECT_EQ(reported_lines(), c.lines);
    for (const std::string& t : c.texts) EXPECT_TRUE(output_contains(t)) << "missing: " << t << "\n" << output_text();
    expect_rows(c);
    EXPECT_EQ(pwords_.property_rows, c.property_rows);
    EXPECT_EQ(ctx().code, 999);
}

INSTANTIATE_TEST_SUITE_P(Entries, ScalarElementCases, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST_F(ScalarElementTest, PropertyOrdinalsContinueFromThePropertyReader) {
    prepare("CELAS2,5,10.0,1,1,2,1\n");
    pwords_.pelas_ordinal = 4;  // PELAS rows read before
    run();
    // IDPROP has one row: the one the CELAS2 takes.
    EXPECT_EQ(int_row("IDPROP", 4, 1), (std::vector<std::int32_t>{1, -5, 5, 5}));
    EXPECT_EQ(pwords_.pelas_ordinal, 5);
}

TEST_F(ScalarElementTest, GenelMaximaOverAllGenels) {
    read("GENEL,1,,1,1,2,2\n+,3,3\n+,K,1.0\nGENEL,2,,1,123\n+,UD,,4,1,5,2\n+,Z,0.5\n");
    // First: nUI 3, no UD list (nUD counts 1); second: nUI 1, nUD 2.
    EXPECT_EQ(words_.genel_max_ui, 3);
    EXPECT_EQ(words_.genel_max_ud, 2);
    EXPECT_EQ(words_.genel_max_size, 4);
    EXPECT_EQ(words_.genel_max_packed, 10);
}

TEST_F(ScalarElementTest, GenelListFullIsReportedAndNothingWrittenBeyond) {
    // The prescan counted three UI pairs; a list of two must refuse the third.
    read("GENEL,7,,1,1,2,2,3,3\n+,K,1.0\n", 2);
    // The reader returned after the line; its continuation went to the
    // driver's next reader, which does not know it.
    const std::vector<int> got = codes();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), 129226);
    EXPECT_EQ(got.back(), 129466);
    EXPECT_EQ(routines().front(), "KV12RE");
    EXPECT_EQ(routines().back(), "KV12RG");
    EXPECT_TRUE(output_contains("THIS ERROR IS REPORTED FOR GENEL       7. HOWEVER,"));
    const Lines out = output();
    const std::vector<std::string> counts = {
        " INGNEL,NGENEL =           1           1", " INGNLI,NGENLI =           3           2",
        " INGNLD,NGENLD =           0           0", " INGNLZ,NGENLZ =           0           1",
        " INGNLS,NGENLS =           0           0"};
    const auto first = std::find(out.begin(), out.end(), counts[0]);
    ASSERT_NE(first, out.end());
    EXPECT_EQ(std::vector<std::string>(first, first + 5), counts);
    // The two pairs that fit are kept and the GENEL's row names them.
    EXPECT_EQ(int_row("IGENEL", 9, 1), (std::vector<std::int32_t>{1, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ints("IGENLI"), (std::vector<std::int32_t>{1, 1, 2, 2, 0, 0}));
    EXPECT_EQ(scalar_element_reader.ingnli, 2);
    EXPECT_EQ(reported_lines(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace kelvora
