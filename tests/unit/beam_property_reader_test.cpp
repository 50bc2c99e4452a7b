// The bar and beam property entries through the property reader: PBAR rows
// and their shear data, PBARL library sections, PBEAM sections and last-two
// lines, PBEAML lists of sections, and the messages of each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/beam_property_reader.hpp"
#include "input/property_reader.hpp"

namespace kelvora {
namespace {

constexpr double kK = 10.0 * 1.3 / 15.3;  // shear factor of a rectangle, nu = 0.3
constexpr double kPi = 3.1415927;        // the library's value of pi
constexpr int kIpropWidth = 9;
constexpr int kPropWidth = 22;

// One value of a row: PROP (double) or IPROP / IDPROP (integer), 1-based.
struct Cell {
    const char* array;
    int row;
    int col;
    double value;
};

struct Case {
    const char* name;
    const char* bulk;
    int npe;                 // property entries
    std::vector<int> codes;  // messages printed (warnings negative)
    int ierr;
    std::vector<Cell> cells;
    int sol_level = 1;
};

class BeamPropertyReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        property_reader.reset();
        beam_property_reader.reset();
        words_ = PropertyDriverWords{};
    }
    void TearDown() override {
        property_reader.reset();
        beam_property_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text with property tables of npe entries and room for
    // a dozen extra rows, and runs the driver's loop.
    void read(const char* bulk, int npe, int sol_level = 1) {
        load(bulk);
        words_.npe = npe;
        words_.iprop_width = kIpropWidth;
        words_.prop_width = kPropWidth;
        words_.sol_level = sol_level;
        const int rows = npe + 12;
        create_ints("IDPROP", 4 * npe);
        create_ints("IPROP", kIpropWidth * rows);
        create_dbls("PROP", kPropWidth * rows);
        reader(3) = [this](BulkReadContext& c) { kv12rp(c, words_); };
        run();
    }

    double cell(const Cell& c) const {
        const std::string array = c.array;
        if (array == "PROP") return dbl_row("PROP", kPropWidth, c.row)[static_cast<std::size_t>(c.col - 1)];
        const int width = array == "IDPROP" ? 4 : kIpropWidth;
        return int_row(c.array, width, c.row)[static_cast<std::size_t>(c.col - 1)];
    }

    void check(const Case& c) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        read(c.bulk, c.npe, c.sol_level);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        for (const Cell& e : c.cells) {
            EXPECT_NEAR(cell(e), e.value, 1e-12 * std::max(1.0, std::abs(e.value)))
                << e.array << "(" << e.row << ", " << e.col << ")";
        }
    }

    PropertyDriverWords words_;
};

// ---- PBAR -------------------------------------------------------------------------------

TEST_F(BeamPropertyReaderTest, Pbar) {
    const Case cases[] = {
        {"main line and stress recovery points",
         "PBAR,4,5,10.0,2.0,3.0,0.5,0.1\n+,1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0\nENDDATA\n", 1, {}, 0,
         {{"IDPROP", 1, 1, 1}, {"IDPROP", 1, 2, 4}, {"IDPROP", 1, 3, 2}, {"IDPROP", 1, 4, 1},
          {"IPROP", 1, 1, 5}, {"IPROP", 1, 2, 5}, {"PROP", 1, 1, 0.1}, {"PROP", 1, 2, 10.0},
          {"PROP", 1, 3, 0.5}, {"PROP", 1, 4, 2.0}, {"PROP", 1, 5, 3.0}, {"PROP", 1, 9, 1.0},
          {"PROP", 1, 16, 8.0}}},
        {"shear factors times the area",
         "PBAR,4,5,10.0,2.0,3.0\n+\n+,0.8,0.9\nENDDATA\n", 1, {}, 0,
         {{"PROP", 1, 6, 0.0}, {"PROP", 1, 7, 8.0}, {"PROP", 1, 8, 9.0}}},
        {"shear areas as given under COMPAT0",
         "PBAR,4,5,10.0,2.0,3.0\n+\n+,0.8,0.9\nENDDATA\n", 1, {}, 0,
         {{"PROP", 1, 7, 0.8}, {"PROP", 1, 8, 0.9}}, 0},
        {"I12 clears the shear factors",
         "PBAR,4,5,10.0,2.0,3.0\n+\n+,0.8,,1.0\nENDDATA\n", 1, {-129177}, 0,
         {{"PROP", 1, 6, 1.0}, {"PROP", 1, 7, 0.0}, {"PROP", 1, 8, 0.0}}},
        {"I1 I2 not above I12 squared",
         "PBAR,4,5,10.0,2.0,3.0\n+\n+,,,2.5\nENDDATA\n", 1, {120008}, 1, {{"PROP", 1, 6, 2.5}}},
        {"a failed field keeps the line from storing",
         "PBAR,4,5,10.0,2.0,3.0\n+,1.0,X\n+,0.8,0.9,,1.0\n+,7.0\nENDDATA\n", 1,
         {129002, 129002}, 2, {{"PROP", 1, 9, 0.0}, {"PROP", 1, 7, 0.0}}},
        {"main line stored whatever its check found",
         "PBAR,4,5,-10.0,2.0,3.0\nENDDATA\n", 1, {129002}, 1,
         {{"IDPROP", 1, 2, 4}, {"PROP", 1, 2, -10.0}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BeamPropertyReaderTest, Pbar120008NamesTheEntry) {
    read("PBAR,4,5,10.0,2.0,3.0\n+\n+,,,2.5\nENDDATA\n", 1);
    EXPECT_TRUE(output_contains("I1*I2 MUST BE GREATER THAN I12**2 ON PBAR"));
}

// ---- PBARL ------------------------------------------------------------------------------

TEST_F(BeamPropertyReaderTest, Pbarl) {
    const double bar_j = (0.1406 + 0.1148462 * std::atan(1.0)) * 8.0 * 4.0;
    const Case cases[] = {
        // BAR 2 wide (z) by 4 high (y), NSM 0.5.
        {"CSLIB2 BAR", "PBARL,4,5,CSLIB2,BAR\n+,2.0,4.0,0.5\nENDDATA\n", 1, {}, 0,
         {{"IDPROP", 1, 2, 4}, {"IDPROP", 1, 3, 2}, {"IPROP", 1, 1, 5}, {"IPROP", 1, 7, 2},
          {"IPROP", 1, 8, 7}, {"PROP", 1, 1, 0.5}, {"PROP", 1, 2, 8.0}, {"PROP", 1, 3, bar_j},
          {"PROP", 1, 4, 128.0 / 12.0}, {"PROP", 1, 5, 32.0 / 12.0}, {"PROP", 1, 6, 0.0},
          {"PROP", 1, 7, 8.0 * kK}, {"PROP", 1, 8, 8.0 * kK}, {"PROP", 1, 9, 2.0},
          {"PROP", 1, 10, 1.0}, {"PROP", 1, 15, 2.0}, {"PROP", 1, 16, -1.0},
          {"PROP", 1, 17, 2.0}, {"PROP", 1, 18, 4.0}, {"PROP", 1, 19, 0.5}}},
        {"group ZIRADO0 is CSLIB2", "PBARL,4,5,ZIRADO0,ROD\n+,1.0\nENDDATA\n", 1, {}, 0,
         {{"IPROP", 1, 7, 2}, {"IPROP", 1, 8, 1}, {"PROP", 1, 2, kPi}}},
        {"blank group is CSLIB2", "PBARL,4,5,,ROD\n+,1.0\nENDDATA\n", 1, {}, 0,
         {{"IPROP", 1, 7, 2}, {"PROP", 1, 2, kPi}}},
        {"lower-case CSLIB1", "PBARL,4,5,cslib1,square\n+,2.0\nENDDATA\n", 1, {}, 0,
         {{"IPROP", 1, 7, 1}, {"IPROP", 1, 8, 1}, {"PROP", 1, 2, 4.0}, {"PROP", 1, 3, 2.2496}}},
        // The section of an unknown library or type is not read.
        {"unknown group", "PBARL,4,5,MYLIB,BAR\n+,2.0,4.0\nENDDATA\n", 1, {129326}, 1,
         {{"IDPROP", 1, 2, 4}, {"IPROP", 1, 7, 0}, {"IPROP", 1, 8, 0}, {"PROP", 1, 2, 0.0}}},
        {"unknown type", "PBARL,4,5,CSLIB2,WING\n+,2.0,4.0\nENDDATA\n", 1, {129548}, 1,
         {{"IPROP", 1, 7, 2}, {"IPROP", 1, 8, 0}, {"PROP", 1, 2, 0.0}}},
        {"L is a PBEAML section only", "PBARL,4,5,CSLIB2,L\n+,4.0,6.0,0.5,0.4\nENDDATA\n", 1,
         {129548}, 1, {{"IPROP", 1, 8, 0}, {"PROP", 1, 2, 0.0}}},
        {"a dimension of zero", "PBARL,4,5,CSLIB2,BAR\n+,2.0,0.0\nENDDATA\n", 1, {129328}, 1,
         {{"PROP", 1, 2, 0.0}}},
        {"a missing dimension", "PBARL,4,5,CSLIB2,BAR\n+,2.0\nENDDATA\n", 1, {129328}, 1,
         {{"PROP", 1, 2, 0.0}}},
        {"TUBE with equal diameters", "PBARL,4,5,CSLIB2,TUBE\n+,1.0,1.0,0.5\nENDDATA\n", 1,
         {129329}, 1, {{"PROP", 1, 1, 0.5}, {"PROP", 1, 2, 0.0}, {"PROP", 1, 17, 1.0}}},
        {"without its continuation", "PBARL,4,5,CSLIB2,BAR\nPBARL,6,5,CSLIB2,ROD\n+,1.0\nENDDATA\n", 2,
         {129330}, 1, {{"PROP", 1, 2, 0.0}, {"IDPROP", 2, 2, 6}, {"PROP", 2, 2, kPi}}},
        // An error of an earlier entry read in the same call does not stop it.
        {"after an unrelated error", "PROD,7,1,-1.0\nPBARL,4,5,CSLIB2,ROD\n+,1.0\nENDDATA\n", 2,
         {129002}, 1, {{"IDPROP", 2, 2, 4}, {"PROP", 2, 2, kPi}}},
        // An error of its own main line does.
        {"after an error of its main line", "PBARL,4,X,CSLIB2,ROD\n+,1.0\nENDDATA\n", 1, {129002}, 1,
         {{"IDPROP", 1, 2, 4}, {"PROP", 1, 2, 0.0}}},
        {"only the first continuation is read",
         "PBARL,4,5,CSLIB2,ROD\n+,1.0\n+,X,Y\nENDDATA\n", 1, {}, 0, {{"PROP", 1, 2, kPi}}},
        // An L-shaped product of area makes a bar without shear areas.
        {"CSLIB1 ANGLE", "PBARL,4,5,CSLIB1,ANGLE\n+,2.0,0.3,2.0,0.3\nENDDATA\n", 1, {}, 0,
         {{"PROP", 1, 2, 1.29}, {"PROP", 1, 6, -0.3690697674418603}, {"PROP", 1, 7, 0.0},
          {"PROP", 1, 8, 0.0}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BeamPropertyReaderTest, PbarlMessagesNameTheirRoutines) {
    read("PBARL,4,5,CSLIB2,TUBE\n+,1.0,1.0\nPBARL,6,5,CSLIB2,BAR\n+,2.0\nPBARL,7,5,CSLIB2,BAR\n"
         "ENDDATA\n",
         3);
    EXPECT_EQ(codes(), (std::vector<int>{129329, 129328, 129330}));
    // The last PBARL meets the end of the bulk data.
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12LB", "KV12RP", "KV12RP"}));
    // The dimension message names the section and its dimension count.
    EXPECT_TRUE(output_contains("GROUP :  CSLIB2        BAR TYPE :  BAR"));
    EXPECT_TRUE(output_contains("REQUIRES  2 NUMBER OF REAL"));
    EXPECT_EQ(ctx().pending_continuation, 0);
}

// ---- PBEAM ------------------------------------------------------------------------------

TEST_F(BeamPropertyReaderTest, Pbeam) {
    const Case cases[] = {
        {"main line", "PBEAM,4,5,10.0,2.0,3.0,0.5,4.0,0.1\nENDDATA\n", 1, {}, 0,
         {{"IDPROP", 1, 2, 4}, {"IDPROP", 1, 3, 16}, {"IPROP", 1, 1, 5}, {"IPROP", 1, 6, 0},
          {"PROP", 1, 1, 0.1}, {"PROP", 1, 2, 10.0}, {"PROP", 1, 3, 4.0}, {"PROP", 1, 4, 2.0},
          {"PROP", 1, 5, 3.0}, {"PROP", 1, 6, 0.5}, {"PROP", 1, 7, 1.0}, {"PROP", 1, 8, 1.0}}},
        {"main line with a failed field stores nothing",
         "PBEAM,4,5,10.0,2.0,X\nENDDATA\n", 1, {129002}, 1,
         {{"IDPROP", 1, 2, 0}, {"PROP", 1, 2, 0.0}}},
        {"I1 I2 not above I12 squared", "PBEAM,4,5,10.0,2.0,3.0,2.5\nENDDATA\n", 1, {120008}, 1,
         {{"PROP", 1, 6, 2.5}}},
        // A station: the blank A and I2 are marked 25.
        {"station with blank values", "PBEAM,4,5,10.0,2.0,3.0,,4.0\n+,NO,0.5,,2.5,,0.3,3.5,0.2\nENDDATA\n",
         1, {}, 0,
         {{"IPROP", 1, 4, 2}, {"IPROP", 1, 6, 1}, {"IPROP", 2, 3, 0}, {"IPROP", 2, 6, 25},
          {"IPROP", 2, 4, 0}, {"PROP", 2, 1, 0.2}, {"PROP", 2, 2, 0.0}, {"PROP", 2, 3, 3.5},
          {"PROP", 2, 4, 2.5}, {"PROP", 2, 6, 0.3}, {"PROP", 2, 7, 0.0}, {"PROP", 2, 8, 0.5}}},
        // End B takes what it leaves blank from end A; YESA copies end A's points.
        {"end B", "PBEAM,4,5,10.0,2.0,3.0,,4.0\n+,1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0\n+,YESA,1.0,,2.5,3.5\nENDDATA\n",
         1, {}, 0,
         {{"IPROP", 1, 4, 2}, {"IPROP", 2, 3, 2}, {"PROP", 2, 2, 10.0}, {"PROP", 2, 3, 4.0},
          {"PROP", 2, 4, 2.5}, {"PROP", 2, 5, 3.5}, {"PROP", 2, 8, 1.0}, {"PROP", 2, 9, 1.0},
          {"PROP", 2, 16, 8.0}}},
        {"X/XB above 1", "PBEAM,4,5,10.0,2.0,3.0\n+,NO,1.2,5.0\nENDDATA\n", 1, {129249}, 1,
         {{"PROP", 2, 8, 1.2}, {"PROP", 2, 2, 0.0}}},
        {"stress output must be YES, YESA or NO", "PBEAM,4,5,10.0,2.0,3.0\n+,MAYBE,0.5,5.0\nENDDATA\n",
         1, {129246}, 1, {{"PROP", 2, 8, 0.0}, {"PROP", 2, 2, 0.0}}},
        // After SO YES the next line holds the station's points, whatever field 2 holds.
        {"points of a YES station",
         "PBEAM,4,5,10.0,2.0,3.0\n+,YES,0.5,5.0\n+,NO,1.0\n+,YES,1.0\n+,1.5,2.5\nENDDATA\n", 1,
         {129002}, 1,
         {{"IPROP", 1, 6, 2}, {"IPROP", 2, 3, 1}, {"IPROP", 2, 4, 3}, {"PROP", 3, 8, 1.0},
          {"PROP", 3, 9, 1.5}, {"PROP", 3, 10, 2.5}, {"PROP", 2, 9, 0.0}}},
        // Warping needs a torsion constant at end A.
        {"warping without J", "PBEAM,4,5,10.0,2.0,3.0\n+,1.0\n+,,,,,,,1.0\nENDDATA\n", 1, {129293}, 1,
         {{"IPROP", 1, 5, 2}, {"PROP", 1, 7, 1.0}, {"PROP", 1, 8, 1.0}, {"PROP", 2, 7, 1.0},
          {"PROP", 2, 8, 1.0}}},
        {"last two lines",
         "PBEAM,4,5,10.0,2.0,3.0,,4.0\n+,1.0\n+,0.9,0.8,,,0.3,,0.2\n+,0.5,0.6,,,0.1\nENDDATA\n", 1, {}, 0,
         {{"IPROP", 1, 5, 2}, {"PROP", 1, 7, 0.9}, {"PROP", 1, 8, 0.8}, {"PROP", 2, 5, 0.3},
          {"PROP", 2, 6, 0.3}, {"PROP", 2, 7, 0.2}, {"PROP", 2, 8, 0.2}, {"PROP", 2, 9, 0.5},
          {"PROP", 2, 10, 0.6}, {"PROP", 2, 11, 0.5}, {"PROP", 2, 12, 0.6}, {"PROP", 2, 13, 0.1},
          {"PROP", 2, 15, 0.1}}},
        {"shear relief and a mass centre without mass",
         "PBEAM,4,5,10.0,2.0,3.0,,4.0\n+,1.0\n+,,,0.1\n+,0.5\nENDDATA\n", 1, {-129255, -129247}, 0,
         {{"PROP", 2, 3, 0.1}, {"PROP", 2, 9, 0.5}, {"PROP", 2, 11, 0.5}}},
        {"a line after the last two",
         "PBEAM,4,5,10.0,2.0,3.0,0.0,4.0,0.1\n+,1.0\n+\n+\n+,0.7\nENDDATA\n", 1, {129245}, 1,
         {{"PROP", 2, 9, 0.7}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BeamPropertyReaderTest, PbeamElevenSectionLines) {
    std::string bulk = "PBEAM,4,5,10.0,2.0,3.0\n";
    for (int k = 0; k < 11; ++k) bulk += "+,NO,0.5\n";
    bulk += "ENDDATA\n";
    read(bulk.c_str(), 1);
    EXPECT_EQ(codes(), std::vector<int>{129248});
    EXPECT_EQ(reported_lines(), std::vector<int>{12});
    EXPECT_EQ(int_row("IPROP", kIpropWidth, 1)[5], 11);
    // The sections are chained in order.
    EXPECT_EQ(int_row("IPROP", kIpropWidth, 1)[3], 2);
    EXPECT_EQ(int_row("IPROP", kIpropWidth, 11)[3], 12);
    EXPECT_EQ(int_row("IPROP", kIpropWidth, 12)[3], 0);
}

TEST_F(BeamPropertyReaderTest, PbeamStressSectionMaximum) {
    read("PBEAM,4,5,10.0,2.0,3.0\n+,YESA,0.5\n+,YESA,1.0\nPBEAM,6,5,10.0,2.0,3.0\n+,NO,0.5\nENDDATA\n", 2);
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(words_.beam_sections_max, 3);
}

// ---- PBEAML -----------------------------------------------------------------------------

TEST_F(BeamPropertyReaderTest, Pbeaml) {
    const double rod_factor = 6.0 * 1.3 / 8.8;  // shear area of a circle over its area
    const double t_yc = 7.153191489361703;        // centroid of the T from its stem's end
    const double t_off = -2.413753034926886;      // and its offset from the shear centre
    const Case cases[] = {
        // End A of diameter 2 with NSM 0.1, a YES station at 0.5 of diameter 4
        // with NSM 0.2; the blank SO and X/XB after it are accepted.
        {"one-dimension section with a station",
         "PBEAML,4,5,CSLIB2,ROD\n+,1.0,0.1,YES,0.5,2.0,0.2\nENDDATA\n", 1, {}, 0,
         {{"IDPROP", 1, 3, 16}, {"IPROP", 1, 3, 0}, {"IPROP", 1, 7, 2}, {"IPROP", 1, 8, 1},
          {"IPROP", 1, 4, 3}, {"IPROP", 1, 5, 2}, {"IPROP", 1, 6, 1}, {"PROP", 1, 1, 0.1},
          {"PROP", 1, 2, kPi}, {"PROP", 1, 7, rod_factor}, {"PROP", 1, 8, rod_factor},
          {"PROP", 1, 17, 1.0}, {"IPROP", 3, 3, 1}, {"IPROP", 3, 4, 0}, {"PROP", 3, 1, 0.2},
          {"PROP", 3, 2, 4.0 * kPi}, {"PROP", 3, 7, 0.0}, {"PROP", 3, 8, 0.5},
          {"PROP", 3, 17, 2.0}}},
        // Ends A and B of a T: the offsets go to the last-two row and shift
        // the stress recovery points.
        {"T with end B", "PBEAML,4,5,CSLIB2,T\n+,6.0,10.0,0.8,0.5,,,1.0,6.0\n+,10.0,0.8,0.5\nENDDATA\n",
         1, {}, 0,
         {{"IPROP", 1, 5, 2}, {"IPROP", 1, 4, 3}, {"PROP", 2, 13, t_off}, {"PROP", 2, 14, 0.0},
          {"PROP", 2, 15, t_off}, {"PROP", 2, 16, 0.0}, {"PROP", 1, 2, 9.4},
          {"PROP", 1, 7, kK * 5.0 / 9.4}, {"PROP", 1, 9, 10.0 - t_yc + t_off},
          {"PROP", 1, 13, -t_yc + t_off}, {"PROP", 1, 12, 3.0}, {"PROP", 3, 2, 9.4},
          {"PROP", 3, 8, 1.0}, {"PROP", 3, 9, 10.0 - t_yc + t_off}}},
        {"blank first dimension of end A", "PBEAML,4,5,CSLIB2,BAR\n+,,2.0\nENDDATA\n", 1,
         {129606, 129607}, 2, {{"IPROP", 1, 5, 0}, {"PROP", 1, 2, 0.0}}},
        {"negative second dimension", "PBEAML,4,5,CSLIB2,BAR\n+,2.0,-4.0\nENDDATA\n", 1,
         {129002, 129608}, 2, {{"IPROP", 1, 5, 0}, {"PROP", 1, 2, 0.0}}},
        {"negative NSM", "PBEAML,4,5,CSLIB2,ROD\n+,1.0,-0.1\nENDDATA\n", 1, {129002, 129603}, 2,
         {{"PROP", 1, 1, 0.0}, {"PROP", 1, 2, 0.0}}},
        {"stress output must be YES or NO", "PBEAML,4,5,CSLIB2,ROD\n+,1.0,,MAYBE,0.5,2.0\nENDDATA\n",
         1, {129601}, 1, {{"PROP", 1, 2, kPi}, {"IPROP", 1, 6, 0}}},
        {"X/XB above 1", "PBEAML,4,5,CSLIB2,ROD\n+,1.0,,YES,1.5,2.0\nENDDATA\n", 1, {129602}, 1,
         {{"IPROP", 1, 6, 0}}},
        // The section of an unknown type is not read.
        {"unknown type", "PBEAML,4,5,CSLIB2,WING\n+,2.0,4.0\nENDDATA\n", 1, {129548}, 1,
         {{"IPROP", 1, 8, 0}, {"IPROP", 1, 5, 0}, {"PROP", 1, 2, 0.0}}},
        {"unknown group", "PBEAML,4,5,LIB9,ROD\n+,2.0\nENDDATA\n", 1, {129326}, 1,
         {{"IPROP", 1, 7, 0}, {"PROP", 1, 2, 0.0}}},
        {"L", "PBEAML,4,5,CSLIB2,L\n+,4.0,6.0,0.5,0.4\nENDDATA\n", 1, {}, 0,
         {{"IPROP", 1, 8, 19}, {"PROP", 1, 2, 4.2}, {"PROP", 1, 6, -5.657142857142858},
          {"PROP", 1, 7, kK * 6.0 * 0.4 / 4.2}}},
        // A station that the library rejects is not linked into the beam.
        {"rejected station", "PBEAML,4,5,CSLIB2,TUBE\n+,2.0,1.0,,,0.5,2.0,2.0\nENDDATA\n", 1,
         {129329}, 1,
         {{"IPROP", 1, 5, 2}, {"IPROP", 1, 4, 0}, {"IPROP", 1, 6, 0}, {"PROP", 1, 2, 3.0 * kPi}}},
        // Values after a blank first dimension are inconsistent, on later lines too.
        {"values after the end of the list",
         "PBEAML,4,5,CSLIB2,ROD\n+,1.0,,,,\n+,2.0\nENDDATA\n", 1, {129607}, 1,
         {{"PROP", 1, 2, kPi}, {"IPROP", 1, 6, 0}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BeamPropertyReaderTest, PbeamlMessagesNameTheEntryAndField) {
    read("PBEAML,4,5,CSLIB2,BAR\n+,2.0,-4.0\nENDDATA\n", 1);
    EXPECT_TRUE(output_contains("DATA STATEMENT : PBEAML        FIELD NUMBER :  3"));
}

}  // namespace
}  // namespace kelvora
