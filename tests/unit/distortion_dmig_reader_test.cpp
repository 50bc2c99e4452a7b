// The distortion limit and direct matrix input reader kv12rd through the
// bulk reader harness: DISTOR limits (absolute and fraction options, the
// first entry winning, the lower bounds that may change, the word checks)
// and DMIG columns of the four matrix kinds with their terms, headers,
// unselected names, real and complex K2PP terms and the scalar point checks.
#include "input/distortion_dmig_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;

// Positions in the limit tables, first index fastest (0-based).
std::size_t lim(int m, int b, int s, int e) {
    return static_cast<std::size_t>((m - 1) + 8 * (b - 1) + 16 * (s - 1) + 32 * (e - 1));
}
std::size_t phys(int m, int b, int e) {
    return static_cast<std::size_t>((m - 1) + 8 * (b - 1) + 16 * (e - 1));
}

// Element types and measures used below.
constexpr int kQuad4 = 2;
constexpr int kTetra = 4;
constexpr int kHexa = 6;
constexpr int kAratio = 1;
constexpr int kSkew = 2;
constexpr int kAngle = 5;

class DistortionDmigReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        distortion_dmig_reader.reset();
    }
    void TearDown() override {
        distortion_dmig_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // The limit tables with a few physical ranges and present limits.
    void prepare_limits(std::string_view bulk) {
        load(bulk);
        create_dbls("RLIMIT", 288);
        create_ints("ILIMIT", 288);
        create_dbls("PLIMIT", 144);
        double* p = wd(ij("PLIMIT"));
        double* r = wd(ij("RLIMIT"));
        p[phys(kAngle, 1, kQuad4)] = 0.0;
        p[phys(kAngle, 2, kQuad4)] = 180.0;
        p[phys(kSkew, 1, kQuad4)] = 0.0;
        p[phys(kSkew, 2, kQuad4)] = 90.0;
        p[phys(kAratio, 1, kTetra)] = 0.0;
        p[phys(kAratio, 2, kTetra)] = 1000.0;
        p[phys(kAratio, 1, kHexa)] = 0.0;
        p[phys(kAratio, 2, kHexa)] = 1000.0;
        r[lim(kAngle, 1, 1, kQuad4)] = 45.0;
        r[lim(kAngle, 2, 1, kQuad4)] = 135.0;
        r[lim(kAngle, 1, 2, kQuad4)] = 20.0;
        r[lim(kAngle, 2, 2, kQuad4)] = 160.0;
        r[lim(kSkew, 1, 2, kQuad4)] = 5.0;
        r[lim(kSkew, 2, 2, kQuad4)] = 30.0;
        r[lim(kAratio, 1, 1, kHexa)] = 1.0;
        reader(15) = [](BulkReadContext& c) { kv12rd(c, 0, 0); };
    }

    // The DMIG tables: six selected matrices and the scalar points 100, 200.
    //   K2A  K2GG row 1;  KPP K2PP row 1 (real);  KPPC K2PP row 2 (complex);
    //   KPPP K2PP row 3 (complex, polar);  MASS M2GG row 1;  LOAD P2G row 1, NCOL 2.
    void prepare_dmig(std::string_view bulk) {
        load(bulk);
        struct Name {
            std::string name;
            int kind;
            int row;
        };
        std::vector<Name> names = {{"K2A", 1, 1}, {"KPP", 2, 1}, {"KPPC", 2, 2},
                                   {"KPPP", 2, 3}, {"MASS", 3, 1}, {"LOAD", 4, 1}};
        std::sort(names.begin(), names.end(),
                  [](const Name& a, const Name& b) { return a.name < b.name; });
        create_ints("IDMIG", 10 * static_cast<int>(names.size()));
        std::int32_t* idmig = wi(ij("IDMIG"));
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string n = names[i].name;
            n.resize(8, ' ');
            for (std::size_t c = 0; c < 8; ++c) idmig[10 * i + c] = static_cast<unsigned char>(n[c]);
            idmig[10 * i + 8] = names[i].kind;
            idmig[10 * i + 9] = names[i].row;
        }
        create_ints("IK2GG", 15);
        create_ints("IK2PP", 45);
        create_ints("IM2GG", 15);
        create_ints("IP2G", 15);
        std::int32_t* ik2pp = wi(ij("IK2PP"));
        ik2pp[0 * 15 + 11] = 1;  // real
        ik2pp[1 * 15 + 11] = 3;  // complex
        ik2pp[2 * 15 + 11] = 3;  // complex, in polar form
        ik2pp[2 * 15 + 12] = 1;
        wi(ij("IP2G"))[13] = 2;  // NCOL
        for (const char* c : {"IMIGK", "IMIGE", "IMIGM", "IMIGP"}) create_ints(c, 5 * 4);
        for (const char* t : {"IMIGKL", "IMIGEL", "IMIGML", "IMIGPL"}) create_ints(t, 2 * 8);
        create_dbls("RMIGKL", 8);
        create_dbls("RMIGEL", 2 * 8);
        create_dbls("RMIGML", 8);
        create_dbls("RMIGPL", 8);
        create_ints("ISPONT", 2);
        wi(ij("ISPONT"))[0] = 100;
        wi(ij("ISPONT"))[1] = 200;
        reader(15) = [](BulkReadContext& c) { kv12rd(c, 2, 6); };
    }

    static double rlimit(int m, int b, int s, int e) { return dbls("RLIMIT")[lim(m, b, s, e)]; }
    static int ilimit(int m, int b, int s, int e) { return ints("ILIMIT")[lim(m, b, s, e)]; }
};

// One limit expected after the run: RLIMIT and ILIMIT of (m, b, s, e).
struct Limit {
    int m, b, s, e;
    double value;
    int claimed;
};

struct DistorCase {
    const char* name;
    const char* bulk;
    Codes codes;
    int ierr;
    int iwarn;
    std::vector<int> reported;
    std::vector<Limit> limits;
};

TEST_F(DistortionDmigReaderTest, DistorCases) {
    const DistorCase cases[] = {
        {"absolute lower and upper warning limits of the QUAD4 angle",
         "DISTOR,QUAD4,ANGLE,WARNING,1,30.0,150.0\nENDDATA\n",
         {}, 0, 0, {},
         {{kAngle, 1, 1, kQuad4, 30.0, 1}, {kAngle, 2, 1, kQuad4, 150.0, 1},
          {kAngle, 1, 2, kQuad4, 20.0, 0}}},
        {"a lower bound that may not change is dropped",
         "DISTOR,QUAD4,SKEW,ERROR,1,10.0,60.0\nENDDATA\n",
         {-129135}, 0, 1, {1},
         {{kSkew, 1, 2, kQuad4, 5.0, 0}, {kSkew, 2, 2, kQuad4, 60.0, 1}}},
        {"TETRA accepts a lower aspect ratio, HEXA does not",
         "DISTOR,TETRA,ARATIO,WARNING,1,0.5,10.0\nDISTOR,HEXA,ARATIO,WARNINGS,1,0.5,10.0\nENDDATA\n",
         {-129135}, 0, 1, {2},
         {{kAratio, 1, 1, kTetra, 0.5, 1}, {kAratio, 2, 1, kTetra, 10.0, 1},
          {kAratio, 1, 1, kHexa, 1.0, 0}, {kAratio, 2, 1, kHexa, 10.0, 1}}},
        {"the first entry for a limit wins",
         "DISTOR,QUAD4,ANGLE,WARNING,1,,150.0\nDISTOR,QUAD4,ANGLE,WARNING,1,,170.0\nENDDATA\n",
         {-129125}, 0, 1, {2},
         {{kAngle, 2, 1, kQuad4, 150.0, 1}}},
        {"an ignored request still claims its limit",
         // -129126 is printed without counting a warning, so no line report.
         "DISTOR,QUAD4,ANGLE,WARNING,1,,190.0\nDISTOR,QUAD4,ANGLE,WARNING,1,,170.0\nENDDATA\n",
         {-129126, -129125}, 0, 1, {2},
         {{kAngle, 2, 1, kQuad4, 135.0, 1}}},
        {"option 2 moves a limit the given fraction towards the physical bound",
         // 135 + (180 - 135) x 0.5 = 157.5;  20 + (0 - 20) x 0.25 = 15
         "DISTOR,QUAD4,ANGLE,WARNING,2,,0.5\nDISTOR,QUAD4,ANGLE,ERROR,2,0.25\nENDDATA\n",
         {}, 0, 0, {},
         {{kAngle, 2, 1, kQuad4, 157.5, 1}, {kAngle, 1, 2, kQuad4, 15.0, 1}}},
        {"option 2 with a fraction above one",
         "DISTOR,QUAD4,ANGLE,WARNING,2,,1.5\nENDDATA\n",
         {129130, -129127}, 1, 1, {1},
         {{kAngle, 2, 1, kQuad4, 135.0, 1}}},
        {"a measure the element type does not have",
         "DISTOR,TRIA3,TAPER,WARNING,1,,1.0\nENDDATA\n", {129123}, 1, 0, {1}, {}},
        {"an element type DISTOR does not know",
         "DISTOR,QUAD8,ANGLE,WARNING,1,,100.0\nENDDATA\n", {129124}, 1, 0, {1},
         {{kAngle, 2, 1, kQuad4, 135.0, 0}}},
        {"a severity other than WARNING or ERROR",
         "DISTOR,QUAD4,ANGLE,WARN,1,,100.0\nENDDATA\n", {129122}, 1, 0, {1},
         {{kAngle, 2, 1, kQuad4, 135.0, 0}}},
        {"an option other than 1 or 2",
         "DISTOR,QUAD4,ANGLE,WARNING,3,,100.0\nENDDATA\n", {129128}, 1, 0, {1},
         {{kAngle, 2, 1, kQuad4, 135.0, 0}}},
        {"both bounds blank",
         "DISTOR,QUAD4,ANGLE,WARNING,1\nENDDATA\n", {129129}, 1, 0, {1}, {}},
        {"a continuation line after DISTOR is ignored",
         "DISTOR,QUAD4,ANGLE,WARNING,1,,150.0\n,ANY,THING\nENDDATA\n",
         {}, 0, 0, {},
         {{kAngle, 2, 1, kQuad4, 150.0, 1}}},
    };
    for (const DistorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare_limits(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(ctx().iwarn, c.iwarn);
        EXPECT_EQ(reported_lines(), c.reported);
        for (const Limit& l : c.limits) {
            EXPECT_DOUBLE_EQ(rlimit(l.m, l.b, l.s, l.e), l.value) << l.m << l.b << l.s << l.e;
            EXPECT_EQ(ilimit(l.m, l.b, l.s, l.e), l.claimed) << l.m << l.b << l.s << l.e;
        }
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(DistortionDmigReaderTest, DistorMessages) {
    prepare_limits(
        "DISTOR,QUAD4,ANGLE,WARN,1,,100.0\nDISTOR,QUAD4,ANGLE,WARNING,1,,190.0\nENDDATA\n");
    run();
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RD", "KV12OD"}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DISTOR     , FIELD #:   4."));
    EXPECT_TRUE(output_contains("USE ONLY \"ERROR\" OR \"WARNING\" WORDS."));
    EXPECT_TRUE(output_contains("REQUESTED LIMIT IS:"));
}

// Rows expected after a DMIG run.
struct Rows {
    const char* array;
    Ints values;
};
struct Reals {
    const char* array;
    std::vector<double> values;
};

struct DmigCase {
    const char* name;
    const char* bulk;
    Codes codes;
    int ierr;
    int iwarn;
    std::vector<int> reported;
    std::vector<Rows> ints;
    std::vector<Reals> reals;
};

TEST_F(DistortionDmigReaderTest, DmigCases) {
    const Ints none(20, 0);
    const DmigCase cases[] = {
        {"a K2GG header is passed over; a column with two terms on its continuation",
         "DMIG,K2A,0,6,1,0\nDMIG,K2A,10,3,,10,3,1.5\n,11,1,2.5,,12,2,3.5\nENDDATA\n",
         {}, 0, 0, {},
         {{"IMIGK", {1, 3, 10, 3, 1, 0, 0, 0, 0, 0}},
          {"IMIGKL", {10, 3, 11, 1, 12, 2, 0, 0}}},
         {{"RMIGKL", {1.5, 2.5, 3.5, 0.0}}}},
        {"a continuation with G2 blank adds one term; the next column follows",
         "DMIG,K2A,10,3,,10,3,1.5\n,11,1,2.5\nDMIG,K2A,20,1,,20,1,4.0\nENDDATA\n",
         {}, 0, 0, {},
         {{"IMIGK", {1, 2, 10, 3, 1, 3, 1, 20, 1, 1}}, {"IK2GG", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}}},
         {{"RMIGKL", {1.5, 2.5, 4.0}}}},
        {"a matrix no solution control command selects",
         "DMIG,OTHER,5,1,,5,1,1.0\n,6,1,2.0\nENDDATA\n",
         {-129640}, 0, 1, {1},
         {{"IMIGK", none}, {"IMIGKL", Ints(16, 0)}},
         {}},
        {"B given for a real K2PP matrix, on the column line and on a continuation",
         // The rejected column keeps its column and term numbers.
         "DMIG,KPP,10,1,,10,1,1.0,2.0\nDMIG,KPP,10,2,,10,2,3.0\n,11,1,4.0,5.0\nENDDATA\n",
         {129513, 129513}, 2, 0, {1, 3},
         {{"IMIGE", {0, 0, 0, 0, 0, 2, 1, 10, 2, 1}}, {"IMIGEL", {0, 0, 10, 2, 0, 0}}},
         {{"RMIGEL", {0.0, 0.0, 3.0, 0.0, 0.0, 0.0}}}},
        {"complex K2PP terms, given as real and imaginary part and in polar form",
         "DMIG,KPPC,10,1,,10,1,2.0,3.0\n,11,2,4.0,-1.0\nDMIG,KPPP,10,1,,10,1,2.0,90.0\nENDDATA\n",
         {}, 0, 0, {},
         {{"IMIGE", {1, 2, 10, 1, 2, 3, 1, 10, 1, 3}},
          {"IK2PP", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1,
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 2}}},
         {{"RMIGEL", {2.0, 3.0, 4.0, -1.0, 0.0, 2.0}}}},
        {"P2G column beyond NCOL, then a good one",
         "DMIG,LOAD,3,,,10,1,1.0\nDMIG,LOAD,2,,,10,1,5.0\nENDDATA\n",
         {129512}, 1, 0, {1},
         {{"IMIGP", {0, 0, 0, 0, 2, 1, 2, 1}}, {"IMIGPL", {0, 0, 10, 1}}},
         {{"RMIGPL", {0.0, 5.0}}}},
        {"scalar point checks of the column and the terms",
         // 100 and 200 are scalar points: a component on one is wrong, no
         // component on a grid is wrong.
         "DMIG,MASS,100,1,,10,1,1.0\nDMIG,MASS,10,3,,50,,1.0\nDMIG,MASS,10,3,,200,,7.0\n"
         ",100,1,2.0,,200,0,3.0\nENDDATA\n",
         {129094, 129412, 129094}, 3, 0, {1, 2, 4},
         {{"IMIGM", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 10, 3, 1}}, {"IMIGML", {0, 0, 0, 0, 200, 0, 0, 0}}},
         {{"RMIGML", {0.0, 0.0, 7.0, 0.0}}}},
    };
    for (const DmigCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare_dmig(c.bulk);
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(ctx().iwarn, c.iwarn);
        EXPECT_EQ(reported_lines(), c.reported);
        for (const Rows& r : c.ints) {
            const Ints all = ints(r.array);
            EXPECT_EQ(Ints(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(r.values.size())), r.values) << r.array;
        }
        for (const Reals& r : c.reals) {
            const std::vector<double> all = dbls(r.array);
            for (std::size_t i = 0; i < r.values.size(); ++i)
                EXPECT_NEAR(all[i], r.values[i], 1e-12) << r.array << " value " << i + 1;
        }
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(DistortionDmigReaderTest, DmigMessages) {
    prepare_dmig("DMIG,other,5,1,,5,1,1.0\nDMIG,KPP,10,1,,10,1,1.0,2.0\nDMIG,LOAD,3,,,10,1,1.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{-129640, 129513, 129512}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12RD", "KV12RD", "KV12RD"}));
    EXPECT_TRUE(output_contains("DMIG NAME : OTHER"));
    EXPECT_TRUE(output_contains("FIELD NUMBER  :        9"));
    EXPECT_TRUE(output_contains("COLJ           :        3"));
    EXPECT_TRUE(output_contains("NCOL           :        2"));
}

}  // namespace
}  // namespace kelvora
