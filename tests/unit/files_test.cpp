#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/disk_usage.hpp"
#include "data/files.hpp"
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
class FilesTest : public ScratchRunTest {};

// kv0312 status against existence of the file.
struct OpenCase {
    const char* what;
    int status;
    bool exists;
    int form;
    int result;        // status word returned (ignored when code != 0)
    int code;          // message code of a refusal, 0 none
    bool exists_after;
};

class Kv0312Matrix : public FilesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(Kv0312Matrix, StatusAndExistence) {
    const OpenCase c = GetParam();
    if (c.exists) write_text_file("job.TXT", "OLD LINE\n");
    if (c.code != 0) {
        expect_fatal([&] { kv0312(30, "job.TXT", c.form, 0, c.status); }, c.code);
        EXPECT_FALSE(unit_is_open(30));
    } else {
        EXPECT_EQ(kv0312(30, "job.TXT", c.form, 0, c.status), c.result);
        const bool opens = c.status <= 3;
        EXPECT_EQ(unit_is_open(30), opens);
        if (opens) kv0319(30);
    }
    EXPECT_EQ(fs::exists("job.TXT"), c.exists_after);
    // Opening never destroys an existing file's contents by itself.
    if (c.exists && c.exists_after) {
        EXPECT_EQ(read_text_file("job.TXT"), "OLD LINE\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Kv0312Matrix,
    ::testing::Values(
        OpenCase{"NewMissing", 0, false, 1, 0, 0, true},
        OpenCase{"NewExisting", 0, true, 1, 0, 31202, true},
        OpenCase{"OldMissing", 1, false, 1, 0, 31203, false},
        OpenCase{"OldExisting", 1, true, 1, 1, 0, true},
        OpenCase{"UnknownMissing", 2, false, 2, 0, 0, true},
        OpenCase{"UnknownExisting", 2, true, 2, 1, 0, true},
        OpenCase{"AppendExisting", 3, true, 3, 3, 0, true},
        OpenCase{"AppendMissing", 3, false, 1, 0, 31204, false},
        OpenCase{"AppendUnformatted", 3, true, 2, 0, 31205, true},
        OpenCase{"DeleteExisting", 8, true, 1, 8, 0, false},
        OpenCase{"DeleteMissing", 8, false, 1, 0, 31204, false},
        OpenCase{"DeleteQuietlyExisting", 9, true, 1, 9, 0, false},
        OpenCase{"DeleteQuietlyMissing", 9, false, 1, 9, 0, false},
        OpenCase{"StatusFour", 4, true, 1, 0, 31205, true},
        OpenCase{"StatusSeven", 7, false, 1, 0, 31205, false},
        OpenCase{"StatusTen", 10, true, 1, 0, 31205, true},
        OpenCase{"FormZero", 2, true, 0, 0, 31220, true},
        OpenCase{"FormFour", 0, false, 4, 0, 31220, false},
        OpenCase{"DirectNewMissing", 0, false, -4, 0, 0, true},
        OpenCase{"DirectOldMissing", 1, false, -4, 0, 31203, false}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.what); });

TEST_F(FilesTest, UnknownStatusRewritesAnExistingFileFromItsStart) {
    write_text_file("job.TXT", "ONE\nTWO\nTHREE\n");
    EXPECT_EQ(kv0312(30, "job.TXT", kFormFormatted, 0, kStatusUnknown), kStatusOld);
    unit_write(30, "NEW");
    kv0319(30);
    EXPECT_EQ(read_text_file("job.TXT"), "NEW\n");
}

TEST_F(FilesTest, ReadThenWriteEndsTheFileBehindTheNewRecord) {
    write_text_file("job.TXT", "ONE\nTWO\nTHREE\n");
    kv0312(30, "job.TXT", kFormFormatted, 0, kStatusOld);
    std::string line;
    ASSERT_TRUE(unit_read(30, line));
    EXPECT_EQ(line, "ONE");
    unit_write(30, "SECOND");
    kv0319(30);
    EXPECT_EQ(read_text_file("job.TXT"), "ONE\nSECOND\n");
}

TEST_F(FilesTest, AppendWritesBehindTheExistingRecords) {
    write_text_file("job.TXT", "ONE\n");
    kv0318(31, "TXT", kStatusAppend);
    unit_write(31, "TWO");
    kv0319(31);
    EXPECT_EQ(read_text_file("job.TXT"), "ONE\nTWO\n");
}

TEST_F(FilesTest, CloseKeepsOrDeletes) {
    kv0312(30, "job.A", kFormFormatted, 0, kStatusNew);
    EXPECT_EQ(kv0312(30, "job.A", kFormFormatted, 0, kStatusCloseKeep), kStatusCloseKeep);
    EXPECT_TRUE(fs::exists("job.A"));
    EXPECT_FALSE(unit_is_open(30));
    kv0312(30, "job.A", kFormFormatted, 0, kStatusOld);
    EXPECT_EQ(kv0312(30, "job.A", kFormFormatted, 0, kStatusCloseDelete), kStatusCloseDelete);
    EXPECT_FALSE(fs::exists("job.A"));
    expect_fatal([] { kv0312(30, "job.A", kFormFormatted, 0, kStatusCloseKeep); }, 31207);
}

TEST_F(FilesTest, FileOpenOnAnotherUnitOrUnitInUseIsRefused) {
    kv0312(30, "job.A", kFormFormatted, 0, kStatusNew);
    expect_fatal([] { kv0312(31, "job.A", kFormFormatted, 0, kStatusOld); }, 31201);
    expect_fatal([] { kv0312(31, "./job.A", kFormFormatted, 0, kStatusDeleteQuiet); }, 31201);
    expect_fatal([] { kv0312(30, "job.B", kFormFormatted, 0, kStatusNew); }, 31206);
    EXPECT_TRUE(fs::exists("job.A"));
}

TEST_F(FilesTest, StandardStreamUnitMayBeReplaced) {
    ASSERT_TRUE(unit_is_preconnected(5));
    write_text_file("deck.dat", "LINE\n");
    EXPECT_EQ(kv0312(5, "deck.dat", kFormFormatted, 0, kStatusOld), kStatusOld);
    std::string line;
    ASSERT_TRUE(unit_read(5, line));
    EXPECT_EQ(line, "LINE");
}

// A file counts as the run's own while a unit holds it open for writing,
// whichever name the descriptor asked about was opened by; a unit that only
// reads its file, and a file no unit holds, do not count.
TEST_F(FilesTest, WrittenByRunComparesTheFileItself) {
    write_text_file("read.TXT", "DECK LINE\n");
    write_text_file("other.TXT", "");
    fs::create_directories("sub");
    fs::create_symlink("job.TXT", "link.TXT");
    kv0312(30, "job.TXT", kFormFormatted, 0, kStatusNew);  // written by the run
    unit_attach(31, std::fopen("read.TXT", "r"), true, "read.TXT");  // only read
    struct Case {
        std::string name;
        bool written;
    };
    const std::vector<Case> cases{
        {"job.TXT", true},  {"./sub/../job.TXT", true}, {(fs::current_path() / "job.TXT").string(), true},
        {"link.TXT", true}, {"read.TXT", false},        {"other.TXT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = ::open(c.name.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(written_by_run(fd), c.written);
        ::close(fd);
    }
    kv0319(30);  // closed: no longer the run's file
    const int fd = ::open("job.TXT", O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(written_by_run(fd));
    ::close(fd);
    EXPECT_FALSE(written_by_run(-1));
}

TEST_F(FilesTest, MessageNamesTheRoutineAndTheFile) {
    write_text_file("job.TXT", "X\n");
    EXPECT_THROW(kv0312(30, "job.TXT", kFormFormatted, 0, kStatusNew), FatalStop);
    const Lines lines = printed();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "     ERROR MESSAGE FROM SUBROUTINE \"KV0312\"");
    EXPECT_EQ(lines[2], "     ERROR CODE =  31202");
    EXPECT_EQ(lines[3], "     FILE job.TXT");
    EXPECT_EQ(lines[4], "     EXISTS WHILE ATTEMPTING TO OPEN IT AS A NEW FILE.");
}

TEST_F(FilesTest, FailedDeleteIsOnlyAWarning) {
    // A non-empty directory of that name cannot be removed, not even by root.
    fs::create_directories("job.X");
    write_text_file("job.X/inside", "x");
    int st = 0;
    EXPECT_NO_THROW(st = kv0312(30, "job.X", kFormFormatted, 0, kStatusDeleteQuiet));
    EXPECT_EQ(st, -31230);
    EXPECT_TRUE(printed_contains("WARNING CODE =  31230"));
    EXPECT_TRUE(fs::exists("job.X/inside"));
}

TEST_F(FilesTest, TraceAtDiagThree) {
    kvc12e(3) = 3;
    kv0312(30, "job.TXT", kFormFormatted, 0, kStatusUnknown);
    kv0319(30);
    kv0315(27, "K1 ", 3, 2, 0, kStatusNew);
    kv0312(27, "", -7, 0, kStatusCloseDelete);
    const Lines lines = printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " NAME OF FILE OPENED = job.TXT SF UNK, ON LUN =  30");
    EXPECT_EQ(lines[1], " FILE ON LUN = 30 , IS CLOSED.");
    EXPECT_EQ(lines[2], " NAME OF FILE OPENED = job.K1 DU NEW, ON LUN =  27, RECL =       7");
    EXPECT_EQ(lines[3].rfind(" NAME OF FILE CLOSED = ", 0), 0u);
}

TEST_F(FilesTest, Kv0319OfAClosedUnitDoesNothing) {
    EXPECT_NO_THROW(kv0319(44));
    EXPECT_TRUE(printed().empty());
}

TEST_F(FilesTest, DirectAccessRecordLengthAndRoundTrip) {
    EXPECT_EQ(kv03md(3, 2), 7);
    kv0315(27, "K1 ", 3, 2, 10, kStatusNew);
    ASSERT_TRUE(fs::exists("job.K1"));
    EXPECT_EQ(unit_mode(27).recl_bytes, 28);
    const std::int32_t lm[3] = {4, 5, 6};
    const double k[2] = {1.5, -2.5};
    const RecordOut out[] = {{lm, sizeof lm}, {k, sizeof k}};
    ASSERT_EQ(unit_write_direct(27, 2, out), 0);
    std::int32_t lm2[3] = {};
    double k2[2] = {};
    const RecordIn in[] = {{lm2, sizeof lm2}, {k2, sizeof k2}};
    ASSERT_EQ(unit_read_direct(27, 2, in), 0);
    EXPECT_EQ(lm2[2], 6);
    EXPECT_EQ(k2[1], -2.5);
    // Record 1 was skipped by the writer: zeros; record 3 was never written.
    ASSERT_EQ(unit_read_direct(27, 1, in), 0);
    EXPECT_EQ(lm2[0], 0);
    EXPECT_EQ(unit_read_direct(27, 3, in), kIoNoRecord);
    const double big[4] = {};
    const RecordOut too_long[] = {{big, sizeof big}};
    EXPECT_EQ(unit_write_direct(27, 1, too_long), kIoRecordTooLong);
    kv0315(27, "K1 ", 3, 2, 0, kStatusCloseDelete);
    EXPECT_FALSE(fs::exists("job.K1"));
}

TEST_F(FilesTest, UnformattedRecordsMayBeReadShort) {
    kv0317(26, "SPK", kStatusNew);
    const std::int32_t a[4] = {1, 2, 3, 4};
    const std::int32_t b[1] = {9};
    const RecordOut r1[] = {{a, sizeof a}};
    const RecordOut r2[] = {{b, sizeof b}};
    ASSERT_EQ(unit_write_record(26, r1), 0);
    ASSERT_EQ(unit_write_record(26, r2), 0);
    ASSERT_EQ(unit_rewind(26), 0);
    std::int32_t x[2] = {};
    const RecordIn two[] = {{x, sizeof x}};
    ASSERT_EQ(unit_read_record(26, two), 0);
    EXPECT_EQ(x[1], 2);
    std::int32_t y[2] = {};
    const RecordIn too_much[] = {{y, sizeof y}};
    EXPECT_EQ(unit_read_record(26, too_much), kIoShortRecord);
    EXPECT_EQ(unit_read_record(26, too_much), kIoEnd);
    kv0317(26, "SPK", kStatusCloseDelete);
    EXPECT_FALSE(fs::exists("job.SPK"));
}

TEST_F(FilesTest, DirectoriesAreJoinedNotCut) {
    ASSERT_TRUE(kvc12s.set(61, 60, "da dir"));
    ASSERT_TRUE(kvc12s.set(121, 60, "sa/"));
    fs::create_directories("da dir");
    fs::create_directories("sa");
    kv0315(27, "M3 ", 0, 4, 0, kStatusNew);
    kv0317(26, "MGD", kStatusNew);
    EXPECT_TRUE(fs::exists("da dir/job.M3"));
    EXPECT_TRUE(fs::exists("sa/job.MGD"));
    kv0319(27);
    kv0319(26);
}

TEST_F(FilesTest, EnvironmentDirectoryPerExtension) {
    fs::create_directories("spk");
    fs::create_directories("deck");
    ::setenv("TOLMA_SDIR_SPK", (dir_->path() / "spk").c_str(), 1);
    kv0317(26, "SPK", kStatusNew);
    EXPECT_TRUE(fs::exists("spk/job.SPK"));
    kv0319(26);
    // A directory from the deck takes precedence.
    ASSERT_TRUE(kvc12s.set(121, 60, "deck"));
    kv0317(26, "SPK", kStatusNew);
    EXPECT_TRUE(fs::exists("deck/job.SPK"));
    kv0319(26);
    ::unsetenv("TOLMA_SDIR_SPK");
}

TEST_F(FilesTest, OverlongDirectoryIsAnError) {
    const std::string dir(256, 'd');
    expect_fatal([&] { kv0311(30, "OUT", kFormFormatted, 0, kStatusNew, dir); }, 31102);
}

TEST_F(FilesTest, Kv03fnNeverCuts) {
    std::string name;
    int overflow = -1;
    EXPECT_EQ(kv03fn(".comments  ", name, overflow), 12);
    EXPECT_EQ(name, "job.comments");
    EXPECT_EQ(overflow, 0);
    EXPECT_EQ(kv03fn(".comments", name, overflow, 5), 12);
    EXPECT_EQ(name, "job.comments");
    EXPECT_EQ(overflow, 12);
    EXPECT_TRUE(printed_contains("ERROR CODE =  31102"));
}

struct NumberedCase {
    int number;
    int digits;
    const char* file;
};

TEST_F(FilesTest, NumberedFileNames) {
    const NumberedCase cases[] = {{7, 2, "job07.PST"}, {1234, 3, "job234.PST"}, {5, 4, "job0005.PST"}, {100, 2, "job00.PST"}};
    for (const auto& c : cases) {
        kv0336(30, "PST", c.number, c.digits, kStatusUnknown);
        EXPECT_TRUE(fs::exists(c.file)) << c.file;
        kv0336(30, "PST", c.number, c.digits, kStatusCloseKeep);
    }
    kv0337(26, "UMS", 7, 4, kStatusNew);
    EXPECT_TRUE(fs::exists("job0007.UMS"));
    kv0337(26, "UMS", 7, 4, kStatusCloseDelete);
    EXPECT_FALSE(fs::exists("job0007.UMS"));
}

TEST_F(FilesTest, Kv0318StatusTwoReportsExistence) {
    EXPECT_EQ(kv0318(28, "DVB", kStatusUnknown), 0);
    kv0319(28);
    EXPECT_EQ(kv0318(28, "DVB", kStatusUnknown), 1);
    EXPECT_EQ(kv0318(28, "DVB", kStatusCloseDelete), kStatusCloseDelete);
    EXPECT_FALSE(fs::exists("job.DVB"));
}

TEST_F(FilesTest, Kv04dfDeletesTheStreamsOfPresentTypes) {
    for (const char* f : {"job.K1", "job.M1", "job.G1", "job.K2", "job.K3", "job.V3", "job.SR1", "job.HIS"})
        write_text_file(f, "x");
    const std::vector<std::int32_t> ieldof{6, 12, 24};
    const std::vector<std::int32_t> ieltyp{5, 0, 2};
    kv04df(1, 0, 0, 3, ieldof, ieltyp, 27);
    for (const char* f : {"job.K1", "job.M1", "job.G1", "job.K3", "job.V3", "job.SR1"}) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists("job.K2"));
    EXPECT_TRUE(fs::exists("job.HIS"));
    write_text_file("job.H2", "x");
    write_text_file("job.H1", "x");
    const std::vector<std::int32_t> ieltyh{0, 3};
    kv04hf(1, 2, ieldof, ieltyh, 27);
    EXPECT_FALSE(fs::exists("job.H2"));
    EXPECT_TRUE(fs::exists("job.H1"));
}

TEST_F(FilesTest, Kv03dlDeletesOnlyScratchExtensions) {
    for (const char* f : {"job.K", "job.SKA", "job.FC", "job.HIS", "other.K"}) write_text_file(f, "x");
    int nerr = 0;
    kv03dl(1, 0, 0, 0, 0, 0, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_FALSE(fs::exists("job.K"));
    EXPECT_FALSE(fs::exists("job.SKA"));
    EXPECT_FALSE(fs::exists("job.FC"));
    EXPECT_TRUE(fs::exists("job.HIS"));
    EXPECT_TRUE(fs::exists("other.K"));
    kv03dl(-1, 0, 0, 0, 0, 0, nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_TRUE(printed_contains(" PROGRAMMING ERROR IN KV03DL"));
}

TEST_F(FilesTest, IoStatusTexts) {
    EXPECT_EQ(io_status_count(), 51);
    kv03er(kIoEnd);
    kv03er(123456);
    const Lines lines = printed();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "     END OF FILE (I/O STATUS =    -1)");
    EXPECT_EQ(lines[2], "");
}

TEST_F(FilesTest, Kv0399InvalidIdText) {
    kv0399("12FN", "  ", 31101);
    const Lines lines = printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "     ERROR MESSAGE FROM SUBROUTINE \"KV12FN\"");
    EXPECT_EQ(lines[3], "     ID = \"  \" IS INVALID.");
}

TEST_F(FilesTest, Kv03sfReturnsTheStatus) {
    EXPECT_EQ(kv03sf(30, "x.txt", "OLD", "FORMATTED"), ENOENT);
    EXPECT_EQ(kv03sf(30, "x.txt", "NEW", "FORMATTED"), 0);
    unit_write(30, "A");
    kv0319(30);
    EXPECT_EQ(kv03sf(30, "x.txt", "NEW", "FORMATTED"), EEXIST);
    EXPECT_EQ(read_text_file("x.txt"), "A\n");
}

// Disk-usage accounting.
TEST_F(FilesTest, DiskUsageBooksSizesAndTheLargestTotal) {
    kv0315(27, "F1 ", 0, 6, 10, kStatusNew);  // 10 records of 12 words
    ASSERT_EQ(disk_usage_entries().size(), 1u);
    EXPECT_EQ(disk_usage_current(), 10 * 12 * 4);
    kv03ac(kDiskRecords, "F1", 0, 0, 20);
    EXPECT_EQ(disk_usage_current(), 20 * 12 * 4);
    kv03sq("SPK", "", 10, 5, 2);  // 4*10 + 8*(5+2)
    EXPECT_EQ(disk_usage_current(), 960 + 96);
    kv0315(27, "F1 ", 0, 6, 0, kStatusCloseDelete);
    EXPECT_EQ(disk_usage_current(), 96);
    EXPECT_EQ(disk_usage_max(), 960 + 96);
    kv03pi(2);
    EXPECT_TRUE(printed().empty());  // DIAG 99 not set
    kvc12e(99) = 1;
    kv03pi(1);
    EXPECT_TRUE(printed().empty());
    kv03pi(2);
    EXPECT_TRUE(printed_contains("MAXIMUM DISK USAGE (BYTES) =             1056"));
}

TEST_F(FilesTest, DiskUsageHoldsAtMost2000Files) {
    for (int k = 0; k < 2005; ++k) kv03sq("E" + std::to_string(k), "", 1, 0, 0);
    EXPECT_EQ(disk_usage_entries().size(), kMaxDiskFiles);
    EXPECT_EQ(disk_usage_dropped(), 5);
}

}  // namespace
}  // namespace kelvora
