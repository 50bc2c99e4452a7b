// The eigenvector perturbation (DVG) file in each of its forms, written for
// a small shape-perturbation case held in named arrays and read back record
// by record (binary forms) or line by line (text forms); and the rotation of
// grid vectors into output systems.
#include "print/perturbation_file.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "perturbation_reader.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using dvg_test::Bytes;
using dvg_test::Record;
using dvg_test::ints;
using dvg_test::read_lines;
using dvg_test::read_records;

std::string pad(std::string_view s, std::size_t n) {
    std::string out(s);
    out.resize(n, ' ');
    return out;
}

// Exponent fields used by the expected lines.
const std::string Z7 = "0.0000000E+00";  // 0.0 as E13.7
const std::string Z5 = "  0.00000E+00";  // 0.0 as E13.5

// The model of a case: grids, coordinate systems, design variables and the
// shape design variables with their perturbation rows.
struct Case {
    std::vector<int> grid_ids{10, 20, 30};
    std::vector<double> xyzd{0.0, 0.0, 0.0, 3.0, 4.0, 0.0, 0.0, 0.0, 5.0};
    std::vector<int> output_systems{0, 0, 0};  // IGCORD column 2 per grid
    std::vector<std::array<int, 4>> idcord;   // empty: no coordinate systems
    std::vector<double> rcotrm;
    std::vector<int> dvar_ids{1, 3, 12};      // IDDV column 2
    std::vector<std::array<int, 3>> ishape{{2, 1, 2}, {3, 3, 3}};
    // Design variable 3: two rows on grid 20 that add up to (0.75, 0, -0.25);
    // design variable 12: (0, 2, 0) on grid 30.
    std::vector<double> xyzp{0.5, 0.0, -0.25, 0.25, 0.0, 0.0, 0.0, 2.0, 0.0};
    std::vector<int> ixyzp{2, 2, 3};
};

class PerturbationFileTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        dm_init(200000);
        kvc00t.set(1, 72, "SHAPE TEST");
        kvc00t.set(73, 72, "PERTURBATIONS");
        kvc00v(3) = 12;
        kvc00v(4) = 7;
        kvc00v(5) = 2026;
        kvc00v(6) = 9;
        kvc00v(7) = 5;
    }

    static void make_ints(std::string_view name, const std::vector<int>& values) {
        kv02is(name, static_cast<std::int32_t>(std::max<std::size_t>(values.size(), 1)), -1);
        std::int32_t* p = wi(ij(name));
        for (std::size_t k = 0; k < values.size(); ++k) p[k] = values[k];
    }
    static void make_doubles(std::string_view name, const std::vector<double>& values) {
        kv02is(name, static_cast<std::int32_t>(std::max<std::size_t>(values.size(), 1)), -3);
        double* p = wd(ij(name));
        for (std::size_t k = 0; k < values.size(); ++k) p[k] = values[k];
    }
    static std::span<std::int32_t> ints_of(std::string_view name, std::size_t n) {
        return {wi(ij(name)), n};
    }
    static std::span<double> doubles_of(std::string_view name, std::size_t n) {
        return {wd(ij(name)), n};
    }

    // Holds the case in the named arrays that the echo driver hands over.
    void build(const Case& c) {
        case_ = c;
        const int ngrid = static_cast<int>(c.grid_ids.size());
        std::vector<int> idgrid, igcord, idcord, iddv, ishape;
        for (int g = 0; g < ngrid; ++g) {
            idgrid.insert(idgrid.end(), {g + 1, c.grid_ids[static_cast<std::size_t>(g)]});
            igcord.insert(igcord.end(), {0, c.output_systems[static_cast<std::size_t>(g)]});
        }
        for (const auto& row : c.idcord) idcord.insert(idcord.end(), row.begin(), row.end());
        for (std::size_t k = 0; k < c.dvar_ids.size(); ++k)
            iddv.insert(iddv.end(), {static_cast<int>(k + 1), c.dvar_ids[k]});
        for (const auto& row : c.ishape) ishape.insert(ishape.end(), row.begin(), row.end());
        make_ints("IDGRID", idgrid);
        make_ints("IGCORD", igcord);
        make_doubles("XYZD", c.xyzd);
        if (!c.idcord.empty()) {
            make_ints("IDCORD", idcord);
            make_doubles("RCOTRM", c.rcotrm);
        }
        make_ints("IDDV", iddv);
        make_doubles("DV", std::vector<double>(c.dvar_ids.size(), 1.0));
        make_ints("ISHAPE", ishape);
        make_doubles("XYZP", c.xyzp);
        make_ints("IXYZP", c.ixyzp);
        make_doubles("WORK$", std::vector<double>(3 * c.grid_ids.size(), 99.0));
        make_ints("IOPRM", {0});
    }

    // Calls the writer as the echo driver does, on the general sequential unit.
    int run(int post, int requested = 1, int output_system = 0, int diag42 = 0, int tapelb = 0) {
        const Case& c = case_;
        const std::size_t ngrid = c.grid_ids.size();
        const std::size_t ncord = c.idcord.size();
        const std::size_t nrows = c.ixyzp.size();
        std::span<const std::int32_t> idcord;
        std::span<const double> rcotrm;
        if (ncord > 0) {
            idcord = ints_of("IDCORD", 4 * ncord);
            rcotrm = doubles_of("RCOTRM", 12 * ncord);
        }
        int status = -7;
        kv15o2(ints_of("IGCORD", 2 * ngrid), idcord, rcotrm, doubles_of("XYZD", 3 * ngrid),
               static_cast<int>(ncord), output_system, ints_of("ISHAPE", 3 * c.ishape.size()),
               doubles_of("XYZP", 3 * nrows), ints_of("IXYZP", nrows),
               doubles_of("DV", c.dvar_ids.size()), ints_of("IDDV", 2 * c.dvar_ids.size()),
               ints_of("IDGRID", 2 * ngrid), doubles_of("WORK$", 3 * ngrid), ints_of("IOPRM", 1),
               static_cast<int>(c.ishape.size()), 0, static_cast<int>(c.dvar_ids.size()),
               static_cast<int>(ngrid), requested, post, diag42, tapelb, kvc11i(5), status);
        return status;
    }

    static void expect_lines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << "line " << k + 1;
    }
    static void expect_records(const dvg_test::RecordFile& got, const std::vector<Bytes>& want) {
        EXPECT_EQ(got.error, "");
        ASSERT_EQ(got.records.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(got.records[k], want[k]) << "record " << k + 1;
    }

    Case case_;
};

// The cylindrical system 7 (row 1) with the basic axes and origin.
Case cylindrical_case() {
    Case c;
    c.idcord = {{1, 1, 0, 7}};
    c.rcotrm = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    return c;
}

// The cylindrical system 7 turned 90 degrees about z, origin (1, 2, 3).
Case turned_system_case() {
    Case c;
    c.idcord = {{1, 1, 0, 7}};
    c.rcotrm = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    return c;
}

// ---------------------------------------------------------------------------
// Binary post file

TEST_F(PerturbationFileTest, BinaryPostFileHoldsHeaderAndGridRecordsPerVariable) {
    build(Case{});
    EXPECT_EQ(run(1), 0);
    std::vector<Bytes> want;
    for (int id : {3, 12}) {
        want.push_back(ints({5, id, id, 4, 6}));
        want.push_back(Record().i(0).d(0.0));
        const std::array<double, 3> t20 = id == 3 ? std::array<double, 3>{0.75, 0.0, -0.25}
                                                  : std::array<double, 3>{0.0, 0.0, 0.0};
        const std::array<double, 3> t30 = id == 12 ? std::array<double, 3>{0.0, 2.0, 0.0}
                                                   : std::array<double, 3>{0.0, 0.0, 0.0};
        want.push_back(Record().i(10).d(0).d(0).d(0).d(0).d(0).d(0));
        want.push_back(Record().i(20).d(t20[0]).d(t20[1]).d(t20[2]).d(0).d(0).d(0));
        want.push_back(Record().i(30).d(t30[0]).d(t30[1]).d(t30[2]).d(0).d(0).d(0));
    }
    expect_records(read_records("job.DVG"), want);
    // 4-byte little-endian record lengths around the data: 20 bytes, then 12.
    const Bytes raw = dvg_test::file_bytes("job.DVG");
    ASSERT_GE(raw.size(), 32U);
    const Bytes head(raw.begin(), raw.begin() + 32);
    EXPECT_EQ(head, (Bytes{20, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0,
                           20, 0, 0, 0, 12, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Formatted post file and plot file

TEST_F(PerturbationFileTest, FormattedPostAndPlotFilesWriteEveryGrid) {
    build(Case{});
    const std::string zeros5 = " " + Z7 + " " + Z7 + " " + Z7 + " " + Z7 + " " + Z7;
    const std::string sixth = "         " + Z7;
    const std::vector<std::string> want = {
        "         5         3         3         4         6",
        "       0 " + Z7,
        "      10" + zeros5,
        sixth,
        "      20 0.7500000E+00 " + Z7 + " -.2500000E+00 " + Z7 + " " + Z7,
        sixth,
        "      30" + zeros5,
        sixth,
        "         5        12        12         4         6",
        "       0 " + Z7,
        "      10" + zeros5,
        sixth,
        "      20" + zeros5,
        sixth,
        "      30 " + Z7 + " 0.2000000E+01 " + Z7 + " " + Z7 + " " + Z7,
        sixth,
    };
    for (int post : {2, 4}) {
        SCOPED_TRACE(post);
        EXPECT_EQ(run(post), 0);
        expect_lines(read_lines("job.DVG"), want);
    }
}

// ---------------------------------------------------------------------------
// PATRAN

TEST_F(PerturbationFileTest, PatranWritesOneFilePerVariableWithItsOwnMaximum) {
    build(Case{});
    EXPECT_EQ(run(3), 0);
    EXPECT_FALSE(std::filesystem::exists("job.DVG"));
    const std::string zeros5 = Z7 + Z7 + Z7 + Z7 + Z7;
    expect_lines(read_lines("job00000003.DVG"),
                 {
                     pad("SHAPE TEST", 80),
                     "        3       30   0.790569E+00       20        6",
                     pad("PERTURBATIONS", 80),
                     "  MODE NUMBER =     3       FREQUENCY = 0.0000000E+00",
                     "      10" + zeros5,
                     Z7,
                     std::string("      20") + "0.7500000E+00" + Z7 + "-.2500000E+00" + Z7 + Z7,
                     Z7,
                     "      30" + zeros5,
                     Z7,
                 });
    expect_lines(read_lines("job00000012.DVG"),
                 {
                     pad("SHAPE TEST", 80),
                     "        3       30   0.200000E+01       30        6",
                     pad("PERTURBATIONS", 80),
                     "  MODE NUMBER =    12       FREQUENCY = 0.0000000E+00",
                     "      10" + zeros5,
                     Z7,
                     "      20" + zeros5,
                     Z7,
                     "      30" + Z7 + "0.2000000E+01" + Z7 + Z7 + Z7,
                     Z7,
                 });
}

TEST_F(PerturbationFileTest, PatranLargestLengthGoesToTheFirstGridOfATie) {
    Case c;
    // Equal lengths on grids 20 and 30 (3-4-5), the larger id elsewhere.
    c.grid_ids = {10, 50, 30};
    c.ishape = {{2, 1, 2}};
    c.xyzp = {3.0, 4.0, 0.0, 0.0, 0.0, -5.0};
    c.ixyzp = {2, 3};
    build(c);
    EXPECT_EQ(run(3), 0);
    const auto lines = read_lines("job00000003.DVG");
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[1], "        3       50   0.500000E+01       50        6");
}

// ---------------------------------------------------------------------------
// OUTPUT2

std::vector<Bytes> output2_labels() {
    return {ints({3}), ints({12, 7, 2026}), ints({7}), Record().text("NASTRAN FORT TAPE ID CODE - ", 28),
            ints({2}), Record().text("XXXXXXXX", 8), ints({-1}), ints({0})};
}

std::vector<Bytes> output2_table_header() {
    return {ints({2}), Record().text("OPHIG", 8), ints({-1}), ints({7}), ints({0, 0, 0, 0, 0, 0, 0}),
            ints({-2}), ints({1}), ints({0}), ints({7}),
            Record().text("OPHIG", 8).ints({12, 7, 2026, 0, 1}), ints({-3})};
}

Bytes output2_identification(int id) {
    Record r;
    r.ints({22, 7, 0, id, id}).f(0.0F).ints({0, 0, 1, 8});
    for (int k = 11; k <= 50; ++k) r.i(0);
    r.text("SHAPE TEST", 128).text("PERTURBATIONS", 128).text("", 128);
    return r;
}

TEST_F(PerturbationFileTest, Output2WritesLabelsTableHeaderVariablesAndTrailer) {
    build(Case{});
    EXPECT_EQ(run(5), 0);
    std::vector<Bytes> want = output2_labels();
    for (const Bytes& b : output2_table_header()) want.push_back(b);
    int counter = -3;
    for (int id : {3, 12}) {
        for (const Bytes& b : {ints({1}), ints({0}), ints({146}), output2_identification(id)})
            want.push_back(b);
        want.push_back(ints({--counter}));
        want.push_back(ints({1}));
        want.push_back(ints({0}));
        const float x20 = id == 3 ? 0.75F : 0.0F;
        const float z20 = id == 3 ? -0.25F : 0.0F;
        const float y30 = id == 12 ? 2.0F : 0.0F;
        want.push_back(ints({8}));
        want.push_back(Record().ints({102, 1}).f(0).f(0).f(0).f(0).f(0).f(0));
        want.push_back(ints({8}));
        want.push_back(Record().ints({202, 1}).f(x20).f(0).f(z20).f(0).f(0).f(0));
        want.push_back(ints({8}));
        want.push_back(Record().ints({302, 1}).f(0).f(y30).f(0).f(0).f(0).f(0));
        want.push_back(ints({--counter}));
    }
    EXPECT_EQ(counter, -7);
    for (int w : {1, 0, 0, 0}) want.push_back(ints({w}));
    const auto got = read_records("job.DVG");
    expect_records(got, want);
    // The record counters of the two design variables, in file order.
    ASSERT_EQ(got.records.size(), 51U);
    EXPECT_EQ(got.records[23], ints({-4}));
    EXPECT_EQ(got.records[32], ints({-5}));
    EXPECT_EQ(got.records[37], ints({-6}));
    EXPECT_EQ(got.records[46], ints({-7}));
    // The identification record is 146 words long.
    EXPECT_EQ(got.records[22].size(), 146U * 4U);
}

TEST_F(PerturbationFileTest, Output2FirstRecordsAreByteExact) {
    build(Case{});
    run(5);
    const Bytes raw = dvg_test::file_bytes("job.DVG");
    const Bytes want{4, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,                          // 3
                     12, 0, 0, 0, 12, 0, 0, 0, 7, 0, 0, 0, 0xEA, 0x07, 0, 0, 12, 0, 0, 0,  // date
                     4, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0,                          // 7
                     28, 0, 0, 0};                                                // label length
    ASSERT_GE(raw.size(), want.size() + 28);
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
    EXPECT_EQ(std::string(raw.begin() + static_cast<std::ptrdiff_t>(want.size()),
                          raw.begin() + static_cast<std::ptrdiff_t>(want.size() + 28)),
              "NASTRAN FORT TAPE ID CODE - ");
}

TEST_F(PerturbationFileTest, Output2LabelRecordsLeftOutOnlyWithDiagAndTapelbBothOne) {
    Case c;
    c.ishape.clear();  // no shape design variables: header and trailer only
    build(c);
    std::vector<Bytes> without = output2_table_header();
    for (int w : {1, 0, 0, 0}) without.push_back(ints({w}));
    std::vector<Bytes> with = output2_labels();
    for (const Bytes& b : without) with.push_back(b);

    struct Row {
        int diag42;
        int tapelb;
        bool labels;
    };
    for (const Row& r : {Row{1, 1, false}, Row{1, 0, true}, Row{0, 1, true}, Row{0, 0, true}, Row{2, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "DIAG 42 " << r.diag42 << " TAPELB " << r.tapelb);
        EXPECT_EQ(run(5, 1, 0, r.diag42, r.tapelb), 0);
        expect_records(read_records("job.DVG"), r.labels ? with : without);
    }
}

TEST_F(PerturbationFileTest, Output2OverwritesALongerExistingFile) {
    build(Case{});
    dvg_test::Bytes junk(5000, 0x5A);
    {
        std::ofstream out("job.DVG", std::ios::binary);
        out.write(reinterpret_cast<const char*>(junk.data()), static_cast<std::streamsize>(junk.size()));
    }
    run(5);
    const auto got = read_records("job.DVG");
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.records.size(), 51U);
}

// ---------------------------------------------------------------------------
// I-DEAS datasets

std::string version_line() {
    return "KELVORA    VERSION 10.1" + std::string(20, ' ') + "DATE 12- 7-2026  TIME  9:05" +
           std::string(12, ' ');
}

std::vector<std::string> ideas_ids(int id) {
    const std::string ids = std::to_string(id);
    return {pad("SHAPE TEST", 80), pad("PERTURBATIONS", 80), version_line(), std::string(80, ' '),
            "MODE NAME;" + std::string(10 - ids.size(), ' ') + ids + "FREQUENCY;" + Z5,
            "         1         2         3         8         2         6"};
}

TEST_F(PerturbationFileTest, IdeasDataset55WritesOnlyPerturbedGrids) {
    build(Case{});
    EXPECT_EQ(run(6), 0);
    std::vector<std::string> want;
    for (int id : {3, 12}) {
        want.push_back("    -1");
        want.push_back("    55");
        for (const auto& l : ideas_ids(id)) want.push_back(l);
        want.push_back(id == 3 ? "         2         4         3         3"
                               : "         2         4        12        12");
        want.push_back(Z5 + Z5 + Z5 + Z5);
        if (id == 3) {
            want.push_back("        20");
            want.push_back("  0.75000E+00" + Z5 + " -0.25000E+00" + Z5 + Z5 + Z5);
        } else {
            want.push_back("        30");
            want.push_back(Z5 + "  0.20000E+01" + Z5 + Z5 + Z5 + Z5);
        }
        want.push_back("    -1");
    }
    expect_lines(read_lines("job.DVG"), want);
}

TEST_F(PerturbationFileTest, IdeasDatasets2413And2414PerVariable) {
    build(Case{});
    EXPECT_EQ(run(8), 0);
    std::vector<std::string> want;
    int ordinal = 0;
    for (int id : {3, 12}) {
        ++ordinal;
        const std::string mode_line = id == 3 ? "MODE SHAPE OF LOADCASE        3 MODE    3"
                                              : "MODE SHAPE OF LOADCASE       12 MODE   12";
        for (const std::string& l :
             {std::string("    -1"), std::string("  2413"),
              std::string(ordinal == 1 ? "      1001         3" : "      1002         3"), mode_line,
              std::string("MODE SHAPE"), std::string("    1    1    1    1    1    1   -1   -1   -1"),
              std::string("    -1"), std::string("    -1"), std::string("  2414"),
              std::string("         1"), mode_line, std::string("         1")})
            want.push_back(l);
        for (const auto& l : ideas_ids(id)) want.push_back(l);
        want.push_back(id == 3 ? "         1         3         1         0         3         3         0         0"
                               : "         1        12         1         0        12        12         0         0");
        want.push_back("         0         0");
        want.push_back(Z5 + Z5 + Z5 + Z5 + Z5 + Z5);
        want.push_back(Z5 + Z5 + Z5 + Z5 + Z5 + Z5);
        if (id == 3) {
            want.push_back("        20");
            want.push_back("  0.75000E+00" + Z5 + " -0.25000E+00" + Z5 + Z5 + Z5);
        } else {
            want.push_back("        30");
            want.push_back(Z5 + "  0.20000E+01" + Z5 + Z5 + Z5 + Z5);
        }
        want.push_back("    -1");
    }
    expect_lines(read_lines("job.DVG"), want);
}

TEST_F(PerturbationFileTest, IdeasCoordinateSystemDataset18) {
    Case c = turned_system_case();
    c.ishape.clear();
    build(c);
    EXPECT_EQ(run(6), 0);
    expect_lines(read_lines("job.DVG"),
                 {
                     "    -1",
                     "    18",
                     "         7         1         0        15         1",
                     "CS#                7",
                     "  1.00000E+00  2.00000E+00  3.00000E+00  1.00000E+00  3.00000E+00  3.00000E+00",
                     "  1.00000E+00  2.00000E+00  4.00000E+00",
                     "    -1",
                 });
}

TEST_F(PerturbationFileTest, IdeasCoordinateSystemDataset2420BeforeTheVariables) {
    Case c = turned_system_case();
    c.ishape = {{2, 1, 2}};
    build(c);
    EXPECT_EQ(run(8), 0);
    const auto lines = read_lines("job.DVG");
    const std::string one = "   1.0000000000000000E+00";
    const std::string zero = "   0.0000000000000000E+00";
    const std::vector<std::string> want = {
        "    -1",
        "  2420",
        "         1",
        pad("SHAPE TEST", 72),
        "         7         1        15",
        "CS#                7",
        one + "   2.0000000000000000E+00   3.0000000000000000E+00",
        zero + "  -1.0000000000000000E+00" + zero,
        one + zero + zero,
        zero + zero + one,
        "    -1",
        "    -1",
        "  2413",
    };
    ASSERT_GE(lines.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(lines[k], want[k]) << "line " << k + 1;
}

TEST_F(PerturbationFileTest, IdeasSystemTypesFollowTheCoordinateKinds) {
    Case c;
    c.ishape.clear();
    for (int type : {1, 2, 3, 4, 5, 6}) c.idcord.push_back({type, type, 0, 100 + type});
    for (int k = 0; k < 6; ++k) c.rcotrm.insert(c.rcotrm.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    build(c);
    run(6);
    const auto lines = read_lines("job.DVG");
    ASSERT_EQ(lines.size(), 3U + 6U * 4U);
    const std::array<int, 6> want_type{1, 0, 2, 1, 0, 2};
    for (int k = 0; k < 6; ++k) {
        const std::string& l = lines[static_cast<std::size_t>(2 + 4 * k)];
        EXPECT_EQ(l.substr(0, 20), "       " + std::to_string(101 + k) + "         " +
                                       std::to_string(want_type[static_cast<std::size_t>(k)]))
            << "system " << k + 1;
    }
}

TEST_F(PerturbationFileTest, BlankFirstTitleIsBlankInIdeasButWholeInPunch) {
    kvc00t.set(1, 72, " LEADING BLANK");
    build(Case{});
    run(6);
    const auto ideas = read_lines("job.DVG");
    ASSERT_GE(ideas.size(), 4U);
    EXPECT_EQ(ideas[2], std::string(80, ' '));
    EXPECT_EQ(ideas[3], pad("PERTURBATIONS", 80));
    run(7);
    const auto punch = read_lines("job.DVG");
    ASSERT_GE(punch.size(), 1U);
    EXPECT_EQ(punch[0], pad("$TITLE   = LEADING BLANK", 72));
}

// ---------------------------------------------------------------------------
// Punch

std::vector<std::string> punch_head(int id) {
    const std::string ids = std::to_string(id);
    return {pad("$TITLE   =SHAPE TEST", 72),
            pad("$SUBTITLE=PERTURBATIONS", 72),
            pad("$LABEL   =PERTURBATION  " + std::string(5 - ids.size(), ' ') + ids +
                    ". SUBCASE ID IS DVAR ID.",
                72),
            pad("$EIGENVECTOR", 30),
            "$REAL OUTPUT",
            "$SUBCASE ID =    " + std::string(8 - ids.size(), ' ') + ids,
            "$EIGENVALUE =  0.0000000E+00  MODE =" + std::string(6 - ids.size(), ' ') + ids};
}

const std::string kContZero =
    "-CONT-                  0.000000E+00      0.000000E+00      0.000000E+00";

TEST_F(PerturbationFileTest, PunchWritesHeaderAndPerturbedGridsOfEachVariable) {
    build(Case{});
    for (int post : {7, 0}) {
        SCOPED_TRACE(post);
        EXPECT_EQ(run(post), 0);
        std::vector<std::string> want = punch_head(3);
        want.push_back("        20       G      7.500000E-01      0.000000E+00     -2.500000E-01");
        want.push_back(kContZero);
        for (const auto& l : punch_head(12)) want.push_back(l);
        want.push_back("        30       G      0.000000E+00      2.000000E+00      0.000000E+00");
        want.push_back(kContZero);
        expect_lines(read_lines("job.DVG"), want);
    }
}

TEST_F(PerturbationFileTest, TinyTranslationsAreLeftOutOfIdeasButNotOfPunch) {
    Case c;
    c.ishape = {{2, 1, 1}};
    c.xyzp = {1.0e-12, 0.0, 0.0};
    c.ixyzp = {1};
    build(c);
    run(7);
    const auto punch = read_lines("job.DVG");
    ASSERT_EQ(punch.size(), 9U);
    EXPECT_EQ(punch[7], "        10       G      1.000000E-12      0.000000E+00      0.000000E+00");
    run(6);
    const auto ideas = read_lines("job.DVG");
    // Delimiter, dataset number, five identification lines, three lines of
    // integers and reals, delimiter: no grid.
    ASSERT_EQ(ideas.size(), 11U);
    EXPECT_EQ(ideas.back(), "    -1");
}

TEST_F(PerturbationFileTest, WideDvarIdentifierFillsTheLabelFieldWithAsterisks) {
    Case c;
    c.dvar_ids = {1, 123456, 12};
    build(c);
    run(7);
    const auto lines = read_lines("job.DVG");
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[2], pad("$LABEL   =PERTURBATION  *****. SUBCASE ID IS DVAR ID.", 72));
    EXPECT_EQ(lines[5], "$SUBCASE ID =      123456");
    EXPECT_EQ(lines[6], "$EIGENVALUE =  0.0000000E+00  MODE =123456");
}

// ---------------------------------------------------------------------------
// Output systems

TEST_F(PerturbationFileTest, CylindricalOutputSystemGivesRadialTangentialAxial) {
    Case c = cylindrical_case();
    c.output_systems = {1, 1, 0};  // grid 30 stays in basic
    build(c);
    EXPECT_EQ(run(7, 1, 1), 0);
    const auto lines = read_lines("job.DVG");
    ASSERT_EQ(lines.size(), 18U);
    // Grid 20 at (3, 4, 0): radial (0.6, 0.8, 0), tangential (-0.8, 0.6, 0).
    EXPECT_EQ(lines[7], "        20       G      4.500000E-01     -6.000000E-01     -2.500000E-01");
    EXPECT_EQ(lines[16], "        30       G      0.000000E+00      2.000000E+00      0.000000E+00");
}

TEST_F(PerturbationFileTest, OutputSystemFlagZeroLeavesBasicComponents) {
    Case c = cylindrical_case();
    c.output_systems = {1, 1, 1};
    build(c);
    run(7, 1, 0);
    const auto lines = read_lines("job.DVG");
    ASSERT_EQ(lines.size(), 18U);
    EXPECT_EQ(lines[7], "        20       G      7.500000E-01      0.000000E+00     -2.500000E-01");
}

// ---------------------------------------------------------------------------
// What is not written

TEST_F(PerturbationFileTest, NothingIsWrittenWithoutRequestOrForUnknownFormat) {
    build(Case{});
    for (int post : {1, 2, 3, 5, 6, 7, 8, 0}) {
        EXPECT_EQ(run(post, 0), 0);
    }
    EXPECT_EQ(run(9), 0);
    EXPECT_EQ(run(-1), 0);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

TEST_F(PerturbationFileTest, NoShapeVariablesLeavesOnlyHeaderAndTrailer) {
    Case c;
    c.ishape.clear();
    build(c);
    run(3);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));  // PATRAN: no file
    for (int post : {2, 6, 7}) {
        run(post);
        EXPECT_TRUE(read_lines("job.DVG").empty()) << post;
    }
    run(1);
    const auto binary = read_records("job.DVG");
    EXPECT_EQ(binary.error, "");
    EXPECT_TRUE(binary.records.empty());
}

TEST_F(PerturbationFileTest, ShapeVariableWithoutPerturbationRowsHasAZeroVector) {
    Case c;
    c.ishape = {{2, 0, 0}, {3, 3, 3}};
    build(c);
    run(7);
    std::vector<std::string> want = punch_head(3);
    for (const auto& l : punch_head(12)) want.push_back(l);
    want.push_back("        30       G      0.000000E+00      2.000000E+00      0.000000E+00");
    want.push_back(kContZero);
    expect_lines(read_lines("job.DVG"), want);
}

TEST_F(PerturbationFileTest, TextFormRewritesALongerExistingFile) {
    build(Case{});
    write_text_file("job.DVG", std::string(20, 'x') + "\n" + std::string(4000, 'y') + "\n");
    run(7);
    EXPECT_EQ(read_lines("job.DVG").size(), 18U);
}

TEST_F(PerturbationFileTest, PerturbationRowOutsideTheGridsStopsBeforeAnyFile) {
    Case c;
    c.ixyzp = {2, 4, 3};  // grid 4 of 3
    build(c);
    EXPECT_THROW(run(5), FatalStop);
    EXPECT_FALSE(std::filesystem::exists("job.DVG"));
}

TEST_F(PerturbationFileTest, DesignVariableRowOutsideIddvStops) {
    Case c;
    c.ishape = {{4, 1, 2}};
    build(c);
    EXPECT_THROW(run(7), FatalStop);
}

// ---------------------------------------------------------------------------
// kv1447

class GridRotationTest : public RunTest {};

TEST_F(GridRotationTest, RectangularSystemTakesComponentsAlongItsAxes) {
    // System row 1 rectangular, axes x' = y, y' = -x, z' = z.
    const std::vector<std::int32_t> idcord{1, 2, 0, 5};
    const std::vector<double> rcotrm{0, 1, 0, -1, 0, 0, 0, 0, 1, 7, 8, 9};
    const std::vector<std::int32_t> igcord{0, 1};
    const std::vector<double> xyzd{1, 1, 1};
    std::array<double, 3> v{1.0, 2.0, 3.0};
    kv1447(1, 1, igcord, idcord, rcotrm, xyzd, 1, v);
    EXPECT_DOUBLE_EQ(v[0], 2.0);
    EXPECT_DOUBLE_EQ(v[1], -1.0);
    EXPECT_DOUBLE_EQ(v[2], 3.0);
}

TEST_F(GridRotationTest, SphericalSystemGivesRadialPolarAzimuthal) {
    const std::vector<std::int32_t> idcord{1, 3, 0, 5};
    const std::vector<double> rcotrm{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<std::int32_t> igcord{0, 1};
    const std::vector<double> xyzd{2, 0, 0};  // theta 90, phi 0
    std::array<double, 3> v{1.0, 2.0, 3.0};
    kv1447(1, 1, igcord, idcord, rcotrm, xyzd, 1, v);
    EXPECT_NEAR(v[0], 1.0, 1e-12);
    EXPECT_NEAR(v[1], -3.0, 1e-12);
    EXPECT_NEAR(v[2], 2.0, 1e-12);
}

TEST_F(GridRotationTest, BasicOutputSystemAndZeroVectorAreLeftAlone) {
    UnitCapture printed(kvc11i(4));
    const std::vector<std::int32_t> idcord{1, 2, 0, 5};
    const std::vector<double> rcotrm{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<double> xyzd{0, 0, 0, 0, 0, 0};
    std::array<double, 3> v{1.0, 2.0, 3.0};
    kv1447(2, 1, std::vector<std::int32_t>{0, 0, 0, 1}, idcord, rcotrm, xyzd, 1, v);
    EXPECT_EQ(v, (std::array<double, 3>{1.0, 2.0, 3.0}));
    // A zero vector returns before the system is looked at: a system row
    // beyond the tables prints nothing.
    std::array<double, 3> zero{0.0, 0.0, 0.0};
    kv1447(1, 1, std::vector<std::int32_t>{0, 9}, idcord, rcotrm, xyzd, 1, zero);
    EXPECT_EQ(zero, (std::array<double, 3>{0.0, 0.0, 0.0}));
    EXPECT_EQ(printed.text(), "");
}

TEST_F(GridRotationTest, GridOutsideItsTablesStops) {
    const std::vector<std::int32_t> igcord{0, 0};
    const std::vector<double> xyzd{0, 0, 0};
    std::array<double, 3> v{1.0, 0.0, 0.0};
    EXPECT_THROW(kv1447(1, 0, igcord, {}, {}, xyzd, 2, v), FatalStop);
}

}  // namespace
}  // namespace kelvora
