#include <gtest/gtest.h>
#include <fcntl.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/buffered_units.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// A small pool (4 buffers of 64 words) so that transfers span records and
// buffers are reused; each test in its own directory, job name "job".
class BufferedTest : public ScratchRunTest {
protected:
    static constexpr std::int64_t kSize = 64;
    void SetUp() override {
        ScratchRunTest::SetUp();
        kv03_pool_init(4, kSize);
    }
};

// Writes n items of a layout at pos and reads them back; true when equal.
bool round_trip(int unit, int layout, std::int64_t n, PosIn pos, std::int32_t seed) {
    std::vector<std::int32_t> a(n), b(n), a2(n, -1), b2(n, -1);
    std::vector<double> x(n), x2(n, -1);
    std::vector<std::complex<double>> z(n), z2(n);
    for (std::int64_t k = 0; k < n; ++k) {
        a[k] = seed + static_cast<std::int32_t>(k);
        b[k] = -seed - static_cast<std::int32_t>(k);
        x[k] = 0.5 * static_cast<double>(seed) + static_cast<double>(k) / 8.0;
        z[k] = {x[k], -x[k] - 1.0};
    }
    int ierr = -1;
    auto rw = [&](int mode, std::int32_t* i1, std::int32_t* i2, double* d, std::complex<double>* c) {
        switch (layout) {
            case kLayoutI: kv03b1(unit, i1, n, pos, mode, ierr); break;
            case kLayoutD: kv03b2(unit, d, n, pos, mode, ierr); break;
            case kLayoutZ: kv03b3(unit, c, n, pos, mode, ierr); break;
            case kLayoutII: kv03b4(unit, i1, i2, n, pos, mode, ierr); break;
            case kLayoutID: kv03b5(unit, i1, d, n, pos, mode, ierr); break;
            case kLayoutIZ: kv03b6(unit, i1, c, n, pos, mode, ierr); break;
            case kLayoutIID: kv03b7(unit, i1, i2, d, n, pos, mode, ierr); break;
            case kLayoutIIZ: kv03b8(unit, i1, i2, c, n, pos, mode, ierr); break;
        }
        return ierr;
    };
    if (rw(2, a.data(), b.data(), x.data(), z.data()) != 0) return false;
    if (rw(1, a2.data(), b2.data(), x2.data(), z2.data()) != 0) return false;
    const bool ints1 = layout != kLayoutD && layout != kLayoutZ;
    const bool ints2 = layout == kLayoutII || layout == kLayoutIID || layout == kLayoutIIZ;
    const bool dbl = layout == kLayoutD || layout == kLayoutID || layout == kLayoutIID;
    const bool cpx = layout == kLayoutZ || layout == kLayoutIZ || layout == kLayoutIIZ;
    return (!ints1 || a2 == a) && (!ints2 || b2 == b) && (!dbl || x2 == x) && (!cpx || z2 == z);
}

struct LayoutCase {
    int layout;
    int words;
    std::int32_t end_rec;  // end after reserving 100 items: 100 = (rec-1)*ipr + off
    std::int32_t end_off;
};

class BufferedLayouts : public BufferedTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BufferedLayouts, RoundTripAndPositions) {
    const LayoutCase c = GetParam();
    EXPECT_EQ(layout_words(c.layout), c.words);
    int ierr = -1;
    kv03bo(7, c.layout, ierr);
    ASSERT_EQ(ierr, 0);
    UnitPos first{}, second{};
    kv03bp(7, 100, first);
    EXPECT_EQ(first, (UnitPos{1, 0}));
    kv03bp(7, 37, second);
    EXPECT_EQ(second, (UnitPos{c.end_rec, c.end_off}));
    // 100 items from the start and 37 behind them: several records each,
    // more than the four buffers hold, so records go to disk and come back.
    EXPECT_TRUE(round_trip(7, c.layout, 100, first, 11));
    EXPECT_TRUE(round_trip(7, c.layout, 37, second, 500));
    EXPECT_TRUE(round_trip(7, c.layout, 100, first, 11));
    // kv03b9 reaches the same position as the reservation.
    UnitPos moved{};
    kv03b9(7, 101, moved, 1);
    EXPECT_EQ(moved, second);
    kv03b9(7, -100, moved, 0);
    EXPECT_EQ(moved, first);
}

// Items per 64-word record: i 64, d 32, z 16, ii 32, id 21, iz 12, iid 16, iiz 10.
INSTANTIATE_TEST_SUITE_P(Buffered, BufferedLayouts,
                         ::testing::Values(LayoutCase{kLayoutI, 1, 2, 36}, LayoutCase{kLayoutD, 2, 4, 4},
                                           LayoutCase{kLayoutZ, 4, 7, 4}, LayoutCase{kLayoutII, 2, 4, 4},
                                           LayoutCase{kLayoutID, 3, 5, 16}, LayoutCase{kLayoutIZ, 5, 9, 4},
                                           LayoutCase{kLayoutIID, 4, 7, 4}, LayoutCase{kLayoutIIZ, 6, 11, 0}));

TEST_F(BufferedTest, MovingPositions) {
    int ierr = 0;
    kv03bo(3, kLayoutD, ierr);  // 32 items per record
    UnitPos p{5, 5};
    kv03b9(3, 1, p, -1);
    EXPECT_EQ(p, (UnitPos{1, 0}));
    kv03b9(3, 33, p, 1);
    EXPECT_EQ(p, (UnitPos{2, 0}));
    kv03b9(3, -1, p, 0);
    EXPECT_EQ(p, (UnitPos{1, 31}));
    kv03b9_long(3, 64, p, 2);
    EXPECT_EQ(p, (UnitPos{3, 31}));
    expect_fatal([&] { kv03b9(3, -200, p, 0); }, 30307);
    // Words before a position, a partly filled record counted whole.
    EXPECT_EQ(kv03bq(3, UnitPos{3, 0}), 2.0 * kSize);
    EXPECT_EQ(kv03bq(3, UnitPos{3, 5}), 3.0 * kSize);
    EXPECT_EQ(kv03bq(3, UnitPos{1, 0}), 0.0);
}

TEST_F(BufferedTest, ReservationsFromManyThreadsAreDistinct) {
    int ierr = 0;
    kv03bo(9, kLayoutI, ierr);
    constexpr int kPerThread = 400;
    const int threads = 8;
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> got(threads);
    FatalCarrier carrier;
#pragma omp parallel num_threads(threads)
    {
        carrier.run([&] {
            const int t = omp_get_thread_num();
            for (int k = 0; k < kPerThread; ++k) {
                const std::int64_t n = 1 + (t + k) % 5;
                UnitPos pos{};
                kv03bp(9, n, pos);
                const std::int64_t idx = static_cast<std::int64_t>(pos[0] - 1) * kSize + pos[1];
                got[t].emplace_back(idx, n);
                // Each thread fills what it reserved with its own mark.
                std::vector<std::int32_t> mark(n, t * 100000 + k);
                int e = 0;
                kv03b1(9, mark.data(), n, pos, 2, e);
                if (e != 0) kv0098();
            }
        });
    }
    carrier.rethrow();
    std::vector<std::pair<std::int64_t, std::int64_t>> all;
    for (const auto& g : got) all.insert(all.end(), g.begin(), g.end());
    std::sort(all.begin(), all.end());
    std::int64_t next = 0;
    for (const auto& [idx, n] : all) {
        EXPECT_EQ(idx, next);  // no gap, no overlap
        next = idx + n;
    }
    UnitPos end{};
    kv03bp(9, 0, end);
    EXPECT_EQ(static_cast<std::int64_t>(end[0] - 1) * kSize + end[1], next);
    // Every reservation holds its owner's mark.
    for (int t = 0; t < threads; ++t)
        for (int k = 0; k < kPerThread; ++k) {
            const auto [idx, n] = got[t][k];
            UnitPos pos{static_cast<std::int32_t>(idx / kSize + 1), static_cast<std::int32_t>(idx % kSize)};
            std::vector<std::int32_t> back(n);
            int e = 0;
            kv03b1(9, back.data(), n, pos, 1, e);
            ASSERT_EQ(e, 0);
            for (auto v : back) ASSERT_EQ(v, t * 100000 + k);
        }
}

// A unit's file past 2 GiB and past 4 GiB: kelvora32 must position in the
// file with 64-bit offsets. Items spanning the records at both boundaries are
// written, flushed to disk and read back; the rest of the file stays a hole
// where the file system allows (a record in it reads as zeros).
TEST_F(BufferedTest, FilePastTwoAndFourGibReadsBack) {
    constexpr std::uint64_t kRecordBytes = kSize * 4;
    constexpr std::int64_t kPerRecord = kSize / 2;  // doubles per record
    constexpr std::uint64_t kTwoGib = std::uint64_t{1} << 31;
    constexpr std::uint64_t kFourGib = std::uint64_t{1} << 32;
    constexpr std::int64_t kItems = 200;  // across several records
    const std::uint64_t length = kFourGib + 16 * kRecordBytes;
    std::error_code ec;
    const fs::space_info room = fs::space(fs::current_path(), ec);
    if (ec || room.available < length)
        GTEST_SKIP() << "skipped: the file of " << length << " bytes needs that much free space in "
                     << fs::current_path() << ", which has " << (ec ? 0 : room.available);

    int ierr = 0;
    kv03bo(7, kLayoutD, ierr);
    UnitPos end{};
    kv03bp(7, static_cast<std::int64_t>(length / kRecordBytes) * kPerRecord, end);
    // The position of the item that starts `before` records ahead of a byte
    // offset.
    auto at = [](std::uint64_t byte, std::int64_t before) {
        UnitPos pos{};
        kv03b9_long(7, static_cast<std::int64_t>(byte / kRecordBytes) * kPerRecord - before * kPerRecord + 1 + 3,
                    pos, 1);
        return pos;
    };
    const UnitPos low = at(kTwoGib, 2), high = at(kFourGib, 3);
    std::vector<double> a(kItems), b(kItems);
    for (std::int64_t k = 0; k < kItems; ++k) {
        a[static_cast<std::size_t>(k)] = 1.0 + static_cast<double>(k);
        b[static_cast<std::size_t>(k)] = -0.5 - static_cast<double>(k);
    }
    kv03b2(7, a.data(), kItems, low, 2, ierr);
    ASSERT_EQ(ierr, 0);
    kv03b2(7, b.data(), kItems, high, 2, ierr);
    ASSERT_EQ(ierr, 0);
    kv03bc(7, BufferedRelease::FlushKeep, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_GE(fs::file_size("job.W07"), kFourGib + 2 * kRecordBytes);

    // On disk: the item at the 2 GiB boundary (2 records, less 3 items, in).
    const int fd = ::open("job.W07", O_RDONLY);
    ASSERT_GE(fd, 0);
    double disk = 0.0;
    const off_t where = static_cast<off_t>(kTwoGib);
    EXPECT_EQ(::pread(fd, &disk, sizeof disk, where), static_cast<ssize_t>(sizeof disk));
    ::close(fd);
    EXPECT_EQ(disk, a[static_cast<std::size_t>(2 * kPerRecord - 3)]);

    std::vector<double> a2(kItems, -1.0), b2(kItems, -1.0), hole(kPerRecord, -1.0);
    kv03b2(7, a2.data(), kItems, low, 1, ierr);
    EXPECT_EQ(ierr, 0);
    kv03b2(7, b2.data(), kItems, high, 1, ierr);
    EXPECT_EQ(ierr, 0);
    kv03b2(7, hole.data(), kPerRecord, at(kTwoGib + kTwoGib / 2, 0), 1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_TRUE(std::all_of(hole.begin(), hole.end(), [](double v) { return v == 0.0; }));
    kv03bc(7, BufferedRelease::ReleaseDelete, ierr);
    EXPECT_FALSE(fs::exists("job.W07"));
}

TEST_F(BufferedTest, FlushKeepLeavesTheDataReadableOnDisk) {
    int ierr = 0;
    kv03bo(7, kLayoutD, ierr);
    std::vector<double> x{1.25, 2.5, 3.75};
    const UnitPos start{1, 0};
    kv03b2(7, x.data(), 3, start, 2, ierr);
    kv03bc(7, BufferedRelease::FlushKeep, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_TRUE(fs::exists("job.W07"));
    // The file holds the whole record of 64 words, the values first.
    EXPECT_EQ(fs::file_size("job.W07"), 64u * 4u);
    std::ifstream raw("job.W07", std::ios::binary);
    double disk[3] = {};
    raw.read(reinterpret_cast<char*>(disk), sizeof disk);
    EXPECT_EQ(disk[2], 3.75);
    std::vector<double> back(3);
    kv03b2(7, back.data(), 3, start, 1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(back, x);
}

TEST_F(BufferedTest, ReleaseDeleteDropsTheDataAndTheFile) {
    int ierr = 0;
    kv03bo(7, kLayoutD, ierr);
    std::vector<double> x(200, 4.0);  // more than the pool: some records reach the disk
    const UnitPos start{1, 0};
    kv03b2(7, x.data(), 200, start, 2, ierr);
    ASSERT_TRUE(fs::exists("job.W07"));
    kv03bc(7, BufferedRelease::ReleaseDelete, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(fs::exists("job.W07"));
    expect_fatal([&] { kv03b2(7, x.data(), 1, start, 1, ierr); }, 30303);
}

TEST_F(BufferedTest, SavedFileOfATagIsFoundAgain) {
    int ierr = 0;
    kv03bn(1, 3);
    EXPECT_EQ(kv03_current_tag(), 1003);
    kv03bo(7, kLayoutD, ierr);
    std::vector<double> x{9.0, 8.0, 7.0};
    UnitPos pos{};
    kv03bp(7, 3, pos);
    kv03b2(7, x.data(), 3, pos, 2, ierr);
    // Another analysis uses the unit; the first file stays.
    kv03bn(2, 1);
    kv03bo(7, kLayoutD, ierr);
    std::vector<double> y{1.0};
    kv03bp(7, 1, pos);
    kv03b2(7, y.data(), 1, pos, 2, ierr);
    EXPECT_TRUE(fs::exists("job_1003.W07"));
    EXPECT_TRUE(fs::exists("job_2001.W07"));
    // Back to the first analysis: contents and end restored.
    kv03bn(1, 3);
    kv03be(7, kLayoutD, ierr);
    EXPECT_EQ(ierr, 0);
    std::vector<double> back(3);
    kv03b2(7, back.data(), 3, UnitPos{1, 0}, 1, ierr);
    EXPECT_EQ(back, x);
    kv03bp(7, 0, pos);
    EXPECT_EQ(pos, (UnitPos{1, 3}));
    // kv03bo starts the same tag's file afresh.
    kv03bo(7, kLayoutD, ierr);
    kv03bp(7, 0, pos);
    EXPECT_EQ(pos, (UnitPos{1, 0}));
    kv03b2(7, back.data(), 3, UnitPos{1, 0}, 1, ierr);
    EXPECT_EQ(back, std::vector<double>(3, 0.0));
}

TEST_F(BufferedTest, EmptyingDropsUnwrittenBuffers) {
    int ierr = 0;
    kv03bo(7, kLayoutI, ierr);
    std::vector<std::int32_t> v{1, 2, 3};
    UnitPos pos{};
    kv03bp(7, 3, pos);
    kv03b1(7, v.data(), 3, pos, 2, ierr);
    kv03bt(7, 1);
    kv03bp(7, 0, pos);
    EXPECT_EQ(pos, (UnitPos{1, 0}));
    std::vector<std::int32_t> back(3, -1);
    kv03b1(7, back.data(), 3, pos, 1, ierr);
    EXPECT_EQ(back, std::vector<std::int32_t>(3, 0));
}

TEST_F(BufferedTest, PartialReadsOfMixedItems) {
    int ierr = 0;
    kv03bo(8, kLayoutIID, ierr);
    std::int32_t a[2] = {1, 2}, b[2] = {3, 4};
    double x[2] = {0.5, 1.5};
    const UnitPos start{1, 0};
    kv03b7(8, a, b, x, 2, start, 2, ierr);
    std::int32_t a2[2] = {-1, -1}, b2[2] = {-1, -1};
    double x2[2] = {};
    kv03b7(8, a2, b2, x2, 2, start, 9, ierr);  // leaves the second integers
    EXPECT_EQ(a2[1], 2);
    EXPECT_EQ(b2[1], -1);
    EXPECT_EQ(x2[1], 1.5);
    std::int32_t scratch = -7;
    kv03b7(8, &scratch, b2, x2, 1, start, 11, ierr);  // leaves the first integers
    EXPECT_EQ(scratch, -7);
    EXPECT_EQ(b2[0], 3);
    ierr = 5;
    kv03b7(8, a2, b2, x2, 0, start, 1, ierr);  // nothing, the flag is reset
    EXPECT_EQ(ierr, 0);
}

TEST_F(BufferedTest, ProgrammingErrorsStopTheRun) {
    int ierr = 0;
    expect_fatal([&] { kv03bo(0, kLayoutD, ierr); }, 30301);
    expect_fatal([&] { kv03bo(101, kLayoutD, ierr); }, 30301);
    UnitPos p{};
    expect_fatal([&] { kv03bp(101, 1, p); }, 30301);
    expect_fatal([&] { kv03bp(5, 1, p); }, 30303);
    kv03bo(5, kLayoutD, ierr);
    std::int32_t i = 0;
    expect_fatal([&] { kv03b1(5, &i, 1, UnitPos{1, 0}, 2, ierr); }, 30302);
    // kv03bc reports a bad unit in its flag instead.
    reset_tally();
    kv03bc(101, BufferedRelease::FlushKeep, ierr);
    EXPECT_EQ(ierr, 1);
}

TEST_F(BufferedTest, FatalStopInAParallelRegionReachesTheMainThread) {
    FatalCarrier carrier;
#pragma omp parallel num_threads(4)
    {
        carrier.run([] {
            double x = 0;
            int e = 0;
            kv03b2(42, &x, 1, UnitPos{1, 0}, 1, e);  // unit 42 is not attached
        });
    }
    EXPECT_THROW(carrier.rethrow(), FatalStop);
}

TEST_F(BufferedTest, NamedFileOpenAndClose) {
    int ierr = 0;
    kv03bx(4, "WAFIL1", kLayoutIID, 0, ierr);
    EXPECT_EQ(ierr, 0);
    expect_fatal([&] { kv03bx(4, "WAFIL1", kLayoutIID, 0, ierr); }, 30306);
    std::int32_t a = 1, b = 2;
    double x = 3.0;
    kv03b7(4, &a, &b, &x, 1, UnitPos{1, 0}, 2, ierr);
    kv03bx(4, "WAFIL1", kLayoutIID, 5, ierr);
    EXPECT_TRUE(fs::exists("job.WAFIL1"));
    EXPECT_EQ(fs::file_size("job.WAFIL1"), 64u * 4u);
    kv03bx(4, "WAFIL1", kLayoutIID, 0, ierr);
    kv03bx(4, "WAFIL1", kLayoutIID, 6, ierr);
    EXPECT_FALSE(fs::exists("job.WAFIL1"));
}

TEST_F(BufferedTest, TagTraceAtDiagThree) {
    kvc12e(32) = 3;
    kv03bn(2, 5);
    EXPECT_EQ(printed_text(), " --- CURRENT ANALYSIS TYPE =  2, MIBC =    2005\n");
}

TEST_F(BufferedTest, PoolSizeIsCheckedAndFixedWhileUnitsAreAttached) {
    EXPECT_EQ(kv03_pool_count(), 4);
    EXPECT_EQ(kv03_pool_size(), kSize);
    expect_fatal([] { kv03_pool_init(0, 64); }, 30305);
    expect_fatal([] { kv03_pool_init(4, 5); }, 30305);
    kv03_pool_init(8, kSize);  // more buffers of the same size: allowed
    int ierr = 0;
    kv03bo(2, kLayoutD, ierr);
    expect_fatal([] { kv03_pool_init(8, 128); }, 30308);
}

}  // namespace
}  // namespace kelvora
