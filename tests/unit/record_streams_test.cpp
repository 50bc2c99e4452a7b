#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/record_streams.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// Each test in its own temporary directory with job name "job" and the
// printed output captured.
class StreamsTest : public ScratchRunTest {};

// Record sets: split of long vectors.
struct SplitCase {
    int n;
    int nirec;
    int keq;
};

class RecordSetSplit : public StreamsTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RecordSetSplit, SplitsAndRoundTrips) {
    const SplitCase c = GetParam();
    RecordSetState st;
    int ierr = 0;
    kv03db(3, nullptr, c.n, 0, 1, 23, 0, "30DB", "DBX", st, ierr);
    EXPECT_EQ(st.nrec, 3);
    EXPECT_EQ(st.nirec, c.nirec);
    EXPECT_EQ(st.keq, c.keq);
    EXPECT_EQ(st.neqo, c.n);
    EXPECT_EQ(unit_mode(23).recl_bytes, 8LL * c.keq);
    // Two vectors into slots 1 and 3 (stride 2).
    std::vector<double> v(2 * static_cast<std::size_t>(c.n));
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<double>(k) * 0.25 - 7.0;
    kv03db(1, v.data(), c.n, 2, 2, 23, 2, "30DB", "DBX", st, ierr);
    EXPECT_EQ(fs::file_size("job.DBX"), 3ull * c.nirec * c.keq * 8);
    std::vector<double> back(static_cast<std::size_t>(c.n));
    kv03db(3, back.data(), c.n, 1, 1, 23, 1, "30DB", "DBX", st, ierr);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), v.begin() + c.n));
    kv03db(1, back.data(), c.n, 1, 1, 23, 1, "30DB", "DBX", st, ierr);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), v.begin()));
    kv03db(0, nullptr, 0, 0, 0, 23, -6, "30DB", "DBX", st, ierr);
    EXPECT_EQ(st.nrec, 0);
    EXPECT_EQ(st.neqo, 0);
    EXPECT_FALSE(fs::exists("job.DBX"));
    EXPECT_EQ(ierr, 0);
}

// 2N <= 262144 words stays whole; above, ceil(2N / 262144) pieces of
// ceil(N / pieces) doubles.
INSTANTIATE_TEST_SUITE_P(Streams, RecordSetSplit,
                         ::testing::Values(SplitCase{10, 1, 10}, SplitCase{131072, 1, 131072},
                                           SplitCase{131073, 2, 65537}, SplitCase{262145, 3, 87382}));

TEST_F(StreamsTest, VariableLengthSetMovesOnlyTheLeadingPieces) {
    RecordSetState st;
    int ierr = 0;
    const int n = 131073;  // two pieces of 65537
    kv03dc(2, nullptr, n, 0, 1, 23, 0, "30DD", "DCX", st, ierr);
    std::vector<double> full(n, 1.0), part(100, 2.0);
    kv03dc(1, full.data(), n, 1, 1, 23, 2, "30DD", "DCX", st, ierr);
    kv03dc(1, part.data(), 100, 1, 1, 23, 2, "30DD", "DCX", st, ierr);
    std::vector<double> back(n, 0.0);
    kv03dc(1, back.data(), n, 1, 1, 23, 1, "30DD", "DCX", st, ierr);
    EXPECT_EQ(back[99], 2.0);
    EXPECT_EQ(back[100], 0.0);      // the first piece was written anew (padded)
    EXPECT_EQ(back[65537], 1.0);    // the second piece was not touched
    expect_fatal([&] { kv03dc(1, full.data(), n + 1, 1, 1, 23, 1, "30DD", "DCX", st, ierr); }, 30819);
    EXPECT_EQ(ierr, 30819);
}

TEST_F(StreamsTest, RecordSetErrors) {
    RecordSetState st;
    int ierr = 0;
    std::vector<double> v(4, 1.0);
    // Closing a set that is not open: silent for -6 and -9 only.
    EXPECT_NO_THROW(kv03db(0, v.data(), 4, 0, 0, 23, -6, "30DB", "ERX", st, ierr));
    EXPECT_NO_THROW(kv03db(0, v.data(), 4, 0, 0, 23, -9, "30DB", "ERX", st, ierr));
    expect_fatal([&] { kv03db(0, v.data(), 4, 0, 0, 23, -5, "30DB", "ERX", st, ierr); }, 30812);
    kv03db(2, v.data(), 4, 0, 0, 23, 0, "30DB", "ERX", st, ierr);
    expect_fatal([&] { kv03db(2, v.data(), 4, 0, 0, 23, 0, "30DB", "ERX", st, ierr); }, 30811);
    expect_fatal([&] { kv03db(1, v.data(), 3, 1, 1, 23, 2, "30DB", "ERX", st, ierr); }, 30815);
    expect_fatal([&] { kv03db(2, v.data(), 4, 2, 1, 23, 2, "30DB", "ERX", st, ierr); }, 30813);
    expect_fatal([&] { kv03db(0, v.data(), 4, 1, 1, 23, 2, "30DB", "ERX", st, ierr); }, 30816);
    // Slot 2 was never written: the read fails.
    expect_fatal([&] { kv03db(2, v.data(), 4, 1, 1, 23, 1, "30DB", "ERX", st, ierr); }, 30817);
    RecordSetState bad{1, 0, 4, 0};
    expect_fatal([&] { kv03db(1, v.data(), 4, 1, 1, 23, 1, "30DB", "ERX", bad, ierr); }, 30814);
    // The message names the tag and the extension.
    bool tag = false, ext = false;
    for (const auto& l : printed()) {
        tag = tag || l == "     ERROR MESSAGE FROM SUBROUTINE \"KV30DB\"";
        ext = ext || l.find("FILE ERX") != std::string::npos;
    }
    EXPECT_TRUE(tag);
    EXPECT_TRUE(ext);
}

TEST_F(StreamsTest, CloseKeepAndReopen) {
    RecordSetState st;
    int ierr = 0;
    std::vector<double> v{1, 2, 3};
    kv03db(1, nullptr, 3, 0, 0, 23, 0, "30DB", "KPX", st, ierr);
    kv03db(1, v.data(), 3, 1, 1, 23, 2, "30DB", "KPX", st, ierr);
    kv03db(0, nullptr, 3, 0, 0, 23, -5, "30DB", "KPX", st, ierr);
    EXPECT_FALSE(unit_is_open(23));
    EXPECT_EQ(st.nrec, 1);
    kv03db(0, nullptr, 3, 0, 0, 23, -1, "30DB", "KPX", st, ierr);
    std::vector<double> back(3);
    kv03db(1, back.data(), 3, 1, 1, 23, 1, "30DB", "KPX", st, ierr);
    EXPECT_EQ(back, v);
    kv03db(0, nullptr, 3, 0, 0, 23, -6, "30DB", "KPX", st, ierr);
    EXPECT_FALSE(fs::exists("job.KPX"));
}

TEST_F(StreamsTest, IntegerSetSplitsAbove262144Words) {
    RecordSetState st;
    int ierr = 0;
    const int n = 262145;
    kv03it(1, nullptr, n, 0, 1, 23, 0, "20IT", "ITX", st, ierr);
    EXPECT_EQ(st.nirec, 2);
    EXPECT_EQ(st.keq, 131073);
    std::vector<std::int32_t> v(n);
    for (int k = 0; k < n; ++k) v[k] = 3 * k;
    kv03it(1, v.data(), n, 1, 1, 23, 2, "20IT", "ITX", st, ierr);
    std::vector<std::int32_t> back(n);
    kv03it(1, back.data(), n, 1, 1, 23, 1, "20IT", "ITX", st, ierr);
    EXPECT_EQ(back, v);
    kv03it(0, nullptr, n, 0, 0, 23, -6, "20IT", "ITX", st, ierr);
}

// Element records.
struct ElementCase {
    int kind;
    int na;
    int nb;
    bool matrix;  // the matrix travels
    bool loads;   // the load vectors travel
};

class ElementRecords : public StreamsTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(ElementRecords, RoundTrip) {
    const ElementCase c = GetParam();
    const int n = 3;
    kv0315(27, "K1 ", n, 6 + 2 * n, 0, kStatusNew);
    std::int32_t lm[n] = {4, 5, 6};
    double a[6] = {1, 2, 3, 4, 5, 6};
    double b[2 * n] = {-1, -2, -3, -4, -5, -6};
    kv03el(lm, a, b, n, c.na, c.nb, 2, c.kind, 2, 27);
    std::int32_t lm2[n] = {};
    double a2[6] = {}, b2[2 * n] = {};
    kv03el(lm2, a2, b2, n, c.na, c.nb, 2, c.kind, 1, 27);
    EXPECT_EQ(lm2[2], 6);
    EXPECT_EQ(a2[5], c.matrix ? 6.0 : 0.0);
    EXPECT_EQ(b2[5], c.loads ? -6.0 : 0.0);
    // The record starts with the location vector and holds the matrix next.
    std::int32_t raw_lm[n];
    double raw[6];
    const RecordIn in[] = {{raw_lm, sizeof raw_lm}, {raw, sizeof raw}};
    ASSERT_EQ(unit_read_direct(27, 2, in), 0);
    EXPECT_EQ(raw_lm[0], 4);
    if (c.matrix) {
        EXPECT_EQ(raw[0], 1.0);
    } else if (c.loads) {
        EXPECT_EQ(raw[0], -1.0);
    }
    kv0319(27);
}

INSTANTIATE_TEST_SUITE_P(Streams, ElementRecords,
                         ::testing::Values(ElementCase{1, 6, 2, false, false}, ElementCase{2, 6, 2, true, false},
                                           ElementCase{3, 6, 2, true, true}, ElementCase{3, 6, 0, true, false},
                                           ElementCase{3, 0, 2, false, true}));

TEST_F(StreamsTest, ElementRecordErrorsAndTrace) {
    kv0315(27, "K1 ", 2, 3, 0, kStatusNew);
    std::int32_t lm[2] = {7, 8};
    double a[3] = {1.0, 2.0, 3.0};
    kvc12e(3) = 9;
    kv03el(lm, a, nullptr, 2, 3, 0, 4, 2, 2, 27);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " ELEMENT #       4");
    EXPECT_EQ(lines[1], "    LM =       7       8");
    EXPECT_EQ(lines[2], " K OR M=  1.00000E+00  2.00000E+00  3.00000E+00");
    kvc12e(3) = 0;
    expect_fatal([&] { kv03el(lm, a, nullptr, 2, 3, 0, 9, 2, 1, 27); }, 32001);
    bool text = false;
    for (const auto& l : printed())
        text = text || l == "     ERROR WHEN READING THE FILE ON LUN =      27, AT RECORD       9";
    EXPECT_TRUE(text);
    kv0319(27);
}

TEST_F(StreamsTest, GeometricStiffnessRecordNumber) {
    kv0315(27, "G1 ", 0, 3, 0, kStatusNew);
    double kg[3] = {1.0, 2.0, 3.0};
    kv03kg(kg, 3, 2, 1, 3, 2, 27);  // element 2, loadcase 1 of 3: record 4
    double back[3] = {};
    int status = -1;
    kv03v1(back, 3, 4, 27, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(back[2], 3.0);
    kv03v1(back, 3, 4, 27, 3, status);
    EXPECT_EQ(status, 999);
    kv0319(27);
}

TEST_F(StreamsTest, SparseMatrixRecords) {
    kv0317(26, "SPK", kStatusNew);
    std::int32_t rows[3] = {1, 3, 5};
    double vals[3] = {0.5, 1.5, 2.5};
    kv03sp(rows, vals, 3, 3, 2, 26);
    kv03sp(rows, vals, 2, 2, 2, 26);
    kv03sp(rows, vals, 0, 1, 2, 26);
    unit_rewind(26);
    std::int32_t r2[3] = {};
    double v2[3] = {};
    kv03sp(r2, v2, 3, 2, 1, 26);  // kind 2 from a kind-3 record: the first value
    EXPECT_EQ(r2[2], 5);
    EXPECT_EQ(v2[0], 0.5);
    EXPECT_EQ(v2[1], 0.0);
    kv03sp(r2, v2, 2, 2, 1, 26);
    EXPECT_EQ(r2[1], 3);
    kv03sp(r2, v2, 0, 1, 1, 26);  // the empty record
    expect_fatal([&] { kv03sp(r2, v2, 1, 1, 1, 26); }, 32201);
    kv0317(26, "SPK", kStatusCloseDelete);
}

TEST_F(StreamsTest, ScatteredRecordIntoAComplexBuffer) {
    kv0317(26, "SPV", kStatusNew);
    std::int32_t rows[2] = {3, 1};
    double vals[2] = {7.0, 9.0};
    kv03sp(rows, vals, 2, 3, 2, 26);
    unit_rewind(26);
    std::int32_t r[2];
    std::vector<double> x(6, 0.0);
    kv03sc(26, 2, r, x.data(), 6, 2);
    EXPECT_EQ(x, (std::vector<double>{9.0, 0.0, 0.0, 0.0, 7.0, 0.0}));
    kv0317(26, "SPV", kStatusCloseDelete);
}

TEST_F(StreamsTest, ResultStoreReadersInCoreAndFromFile) {
    dm_init(4000);
    // Two records of three columns of two values: value = 100 r + 10 c + k.
    const int v = 2, ncol = 3;
    kv02is("AWORK$", 2 * ncol * v, 3);
    double* store = wd(ij("AWORK$"));
    kv0315(27, "SR1", 0, ncol * v, 2, kStatusNew);
    for (int r = 1; r <= 2; ++r) {
        std::vector<double> rec;
        for (int c = 1; c <= ncol; ++c)
            for (int k = 1; k <= v; ++k) rec.push_back(100.0 * r + 10.0 * c + k);
        std::copy(rec.begin(), rec.end(), store + (r - 1) * ncol * v);
        kv03ws("AWORK$", rec.data(), 2, r, ncol * v, 27);
    }
    // Column 3 of record 2 into row 3 of rows of width 5.
    std::vector<double> in_core(15, -1.0), from_file(15, -1.0);
    kv03rs("AWORK$", in_core.data(), 1, 2, v, 3, ncol, 5, 27);
    kv03rs("AWORK$", from_file.data(), 0, 2, v, 3, ncol, 5, 27);
    EXPECT_EQ(in_core[10], 231.0);
    EXPECT_EQ(in_core[11], 232.0);
    EXPECT_EQ(in_core[0], -1.0);  // in core touches only row 3
    EXPECT_EQ(from_file[10], 231.0);
    EXPECT_EQ(from_file[11], 232.0);
    EXPECT_EQ(from_file[5], 221.0);  // the rows read were spread to width 5
    EXPECT_EQ(from_file[0], 211.0);
    // Single values: position 2 of row 3 of record 1.
    double value = 0;
    int nerr = 0;
    std::vector<double> buf(6);
    kv03r1("AWORK$", buf.data(), value, 1, 1, 2, 3, v, ncol, 27, nerr);
    EXPECT_EQ(value, 132.0);
    kv03r1("AWORK$", buf.data(), value, 0, 1, 2, 3, v, ncol, 27, nerr);
    EXPECT_EQ(value, 132.0);
    EXPECT_EQ(nerr, 0);
    // A record that was never written.
    expect_fatal([&] { kv03r1("AWORK$", buf.data(), value, 0, 5, 1, 1, v, ncol, 27, nerr); }, 32101);
    EXPECT_EQ(nerr, 1);
    kv0319(27);
}

struct ComponentCase {
    int code;
    int position;
    double value;
};

TEST_F(StreamsTest, ComplexComponentCodes) {
    // One frequency block of two complex items: (3, -4) and (-1, 0); range 4.
    kv0315(27, "ZR1", 0, 4, 1, kStatusNew);
    double rec[4] = {3.0, -4.0, -1.0, 0.0};
    kv03ws("", rec, 2, 1, 4, 27);
    const double phase1 = 360.0 - std::atan(4.0 / 3.0) * 180.0 / std::numbers::pi;  // 306.87 degrees
    const ComponentCase cases[] = {
        {1, 1, 5.0},  {2, 3, 1.0},   {3, 1, phase1}, {4, 3, 180.0},
        {5, 1, 3.0},  {6, 3, -1.0},  {7, 2, -4.0},   {8, 4, 0.0},
    };
    std::vector<double> buf(4);
    for (const auto& c : cases) {
        int comp = c.code, nerr = 0;
        double value = 0;
        kv03rd("", buf.data(), value, 0, 1, comp, 1, 4, 4, 1, 27, nerr);
        EXPECT_NEAR(value, c.value, 1e-12) << "code " << c.code;
        EXPECT_EQ(comp, c.position) << "code " << c.code;
    }
    kv0319(27);
}

TEST_F(StreamsTest, ComplexAndPsdWritersFillRecordsColumnByColumn) {
    const int n = 2, ncol = 3;
    const std::vector<double> re{1, 2, 3, 4, 5, 6}, im{-1, -2, -3, -4, -5, -6};
    std::vector<double> work(2 * n * ncol);
    kv0315(27, "ZF1", 0, 2 * n * ncol, 1, kStatusNew);
    kv03w2("", re.data(), im.data(), work.data(), 0, 1, n, ncol, 1, 2, 27);
    kv03w2("", re.data(), im.data(), work.data(), 0, 1, n, ncol, 3, 3, 27);
    std::vector<double> rec(12);
    int status = -1;
    kv03v1(rec.data(), 12, 1, 27, 1, status);
    EXPECT_EQ(rec, (std::vector<double>{1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6}));
    kv0319(27);

    dm_init(4000);
    kv02is("BWORK$", 2 * 2 * n * ncol, -3);
    kv03w2("BWORK$", re.data(), im.data(), work.data(), 1, 2, n, ncol, 2, 3, 0);
    const double* s = wd(ij("BWORK$"));
    // Record 2, column 2, word 1: position ((2-1)*3 + 1)*4 + 1.
    EXPECT_EQ(s[16], 3.0);
    EXPECT_EQ(s[17], -3.0);
    EXPECT_EQ(s[12], 0.0);  // column 1 of record 2 untouched

    kv0315(28, "XAC", 0, n * ncol, 1, kStatusNew);
    kv03wr("", re.data(), work.data(), 0, 1, n, ncol, 1, 1, 28);
    kv03wr("", re.data(), work.data(), 0, 1, n, ncol, 2, 3, 28);
    kv03v1(rec.data(), 6, 1, 28, 1, status);
    EXPECT_EQ(std::vector<double>(rec.begin(), rec.begin() + 6), re);
    kv0319(28);
}

TEST_F(StreamsTest, InCoreStoreWriter) {
    dm_init(4000);
    kv02is("AWORK$", 12, -3);
    const double col[4] = {1, 2, 3, 4};
    kv03ws("AWORK$", col, 1, 2, 4, 0);
    kv03ws("AWORK$", col, 1, 3, 0, 0);  // nothing for length 0
    const double* s = wd(ij("AWORK$"));
    EXPECT_EQ(s[3], 0.0);
    EXPECT_EQ(s[4], 1.0);
    EXPECT_EQ(s[7], 4.0);
    EXPECT_EQ(s[8], 0.0);
}

}  // namespace
}  // namespace kelvora
