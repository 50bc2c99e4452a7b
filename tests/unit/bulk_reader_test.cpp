// The frame of the bulk data readers: the driver's dispatch groups, the
// per-line steps with their continuation bookkeeping, the line report after
// counted messages, the pending PBARL continuation, the ENDDATA echo, lines
// of groups without a reader, and the row views of named arrays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/bulk_reader.hpp"
#include "run/fatal.hpp"

namespace kelvora {
namespace {

TEST(BulkReaderGroups, CodesFallInTheirReadersGroup) {
    struct Case {
        int code;
        int group;
    };
    const Case cases[] = {
        {0, 1},    {1, 1},    {48, 1},   {306, 1},  {158, 1},  {159, 1},  {998, 1},
        {2, 2},    {13, 2},   {49, 2},   {64, 2},   {309, 2},  {344, 2},  {385, 2},
        {14, 3},   {65, 3},   {311, 3},  {345, 3},  {386, 3},  {19, 4},   {73, 4},
        {314, 4},  {377, 5},  {381, 5},  {23, 6},   {34, 6},   {72, 6},   {363, 6},
        {91, 7},   {99, 7},   {300, 7},  {373, 7},  {77, 8},   {81, 8},   {35, 9},
        {37, 9},   {310, 9},  {368, 9},  {38, 10},  {40, 10},  {323, 10}, {330, 10},
        {41, 11},  {47, 11},  {352, 11}, {51, 12},  {63, 12},  {70, 12},  {382, 12},
        {387, 12}, {50, 13},  {58, 13},  {71, 13},  {82, 13},  {308, 13}, {375, 13},
        {66, 14},  {307, 15}, {366, 15}, {328, 16}, {329, 16}, {332, 17}, {339, 17},
        {353, 18}, {358, 18}, {999, 0},  {100, 0},  {299, 0},  {388, 0},  {-1, 0},
        {157, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bulk_reader_group(c.code), c.group) << "code " << c.code;
    // Every entry code has a reader.
    for (int code = 0; code <= 99; ++code) EXPECT_NE(bulk_reader_group(code), 0) << code;
    for (int code = 300; code <= 387; ++code) EXPECT_NE(bulk_reader_group(code), 0) << code;
}

TEST(BulkReaderGroups, ReaderNames) {
    EXPECT_EQ(bulk_reader_name(1), "KV12RG");
    EXPECT_EQ(bulk_reader_name(2), "KV12RE");
    EXPECT_EQ(bulk_reader_name(11), "KV12RO");
    EXPECT_EQ(bulk_reader_name(16), "KV12RI");
    EXPECT_EQ(bulk_reader_name(18), "KV12RA");
    EXPECT_EQ(bulk_reader_name(0), "");
    EXPECT_EQ(bulk_reader_name(19), "");
}

// What a test reader saw when it handled a line.
struct Seen {
    int code;
    int lcard;
    int lcont;
    int iarg1;
    bool operator==(const Seen&) const = default;
};

class BulkReaderFrameTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        card_.reset();
        seen_.clear();
        for (const char* name : {"IDGRID", "ID3GRD", "IGCORD", "IDI"}) create_ints(name, 12);
        create_ints("IGRIDP", 2);
        create_dbls("XYZI", 6);
    }

    // A reader of MAT1 lines (group 4): records what it sees; field 2 equal
    // to 7 raises a warning, 8 an error, 9 both.
    void mat1_reader(BulkReadContext& c) {
        bulk_reader_loop(
            "KV12RM", c, card_,
            [&](int code) {
                seen_.push_back({code, card_.lcard, card_.lcont, card_.arg(1)});
                if (code != 19) return;
                if (card_.ival(2) == 7 || card_.ival(2) == 9) {
                    card_.arg(2) = card_.ival(2);
                    reader_warning("KV12RM", c, card_, 128001);
                }
                if (card_.ival(2) == 8 || card_.ival(2) == 9) reader_report("KV12RM", c, card_, 120003, code);
            },
            [](int code) { return code == 19; });
    }

    ReaderCard card_;
    std::vector<Seen> seen_;
};

TEST_F(BulkReaderFrameTest, ContinuationBookkeepingAcrossCalls) {
    load("MAT1,1\n+,a\n+,b\nGRID,1\nMAT1,2\nMAT1,3\n+,c\nENDDATA\n");
    std::vector<int> pointers;
    reader(4) = [&](BulkReadContext& c) {
        pointers.push_back(c.pointer);
        mat1_reader(c);
    };
    run();
    const std::vector<Seen> expected = {
        {19, 0, 0, 19}, {0, 19, 1, 0}, {0, 19, 2, 0},  // first entry and its continuations
        {19, 19, 2, 19},                              // LCARD and LCONT change after the line
        {19, 19, 0, 19}, {0, 19, 1, 0},
    };
    EXPECT_EQ(seen_, expected);
    EXPECT_EQ(pointers, (std::vector<int>{1, 5}));
    EXPECT_EQ(card_.lcard, 19);
    EXPECT_EQ(card_.lcont, 1);
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(ctx().code, 999);
    EXPECT_EQ(ctx().pointer, 8);
    EXPECT_EQ(ctx().file_line, 7);
}

TEST_F(BulkReaderFrameTest, CountedMessagesAreFollowedByTheLineReport) {
    struct Case {
        const char* name;
        const char* bulk;
        std::vector<int> codes;
        std::vector<int> reported;
        int ierr;
        int iwarn;
    };
    const Case cases[] = {
        {"clean lines give no report", "MAT1,1\nMAT1,2\nENDDATA\n", {}, {}, 0, 0},
        {"a warning is reported like an error", "MAT1,1\nMAT1,7\nENDDATA\n", {-128001}, {2}, 0, 1},
        {"an error", "MAT1,8\nMAT1,1\nENDDATA\n", {120003}, {1}, 1, 0},
        {"one report for a warning and an error of one line", "MAT1,1\n$ note\nMAT1,9\nENDDATA\n",
         {-128001, 120003}, {3}, 1, 1},
        {"errors of separate calls add up", "MAT1,8\nGRID,1\nMAT1,8\nENDDATA\n",
         {120003, 120003}, {1, 3}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load(c.bulk);
        reader(4) = [&](BulkReadContext& ctx) { mat1_reader(ctx); };
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(reported_lines(), c.reported);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(ctx().iwarn, c.iwarn);
    }
}

TEST_F(BulkReaderFrameTest, LineReportNamesTheReaderAndReprintsTheLine) {
    load("MAT1,8,2.0\nENDDATA\n");
    reader(4) = [&](BulkReadContext& ctx) { mat1_reader(ctx); };
    run();
    EXPECT_TRUE(output_contains(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12RM"));
    EXPECT_TRUE(output_contains("MAT1,8,2.0"));
    EXPECT_EQ(routines(), std::vector<std::string>{"KV12RM"});
}

TEST_F(BulkReaderFrameTest, EchoedLineIsNotReprinted) {
    load("ECHOON\nMAT1,8,2.0\nENDDATA\n");
    reader(4) = [&](BulkReadContext& ctx) { mat1_reader(ctx); };
    run();
    // The echo shows the line in its fixed-field form, once.
    const std::string out = output_text();
    const std::size_t first = out.find(" MAT1    8       2.0");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(out.find(" MAT1    8       2.0", first + 1), std::string::npos);
    EXPECT_FALSE(output_contains("DATA LINE IS:"));
    EXPECT_EQ(reported_lines(), std::vector<int>{2});
}

TEST_F(BulkReaderFrameTest, LargeFieldLineIsReportedAtItsFirstLine) {
    auto f16 = [](std::string s) {
        s.resize(16, ' ');
        return s;
    };
    const std::string line1 = "GRID*   " + f16("1") + f16("") + f16("X") + f16("2.0") + "*G1";
    const std::string line2 = "*G1     " + f16("3.0") + f16("") + f16("") + f16("");
    load("$ comment\n" + line1 + "\n" + line2 + "\nGRID,2,,Y\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129002, 129002}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{2, 4}));
}

TEST_F(BulkReaderFrameTest, PendingPbarlContinuation) {
    struct Case {
        const char* name;
        const char* bulk;
        std::vector<int> codes;
        int ierr;
        int flag;  // the pending flag after the loop
    };
    const Case cases[] = {
        {"missing continuation", "PBARL,1,2,,BAR\nGRID,1\nENDDATA\n", {129330}, 1, 0},
        {"continuation present", "PBARL,1,2,,BAR\n+,1.0,2.0\nGRID,1\nENDDATA\n", {}, 0, 0},
        // The driver tests the flag only when it calls a reader again.
        {"missing at the end of the bulk data", "PBARL,1,2,,BAR\nENDDATA\n", {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load(c.bulk);
        // A property reader that leaves the check of the flag to the driver.
        reader(3) = [&](BulkReadContext& ctx) {
            bulk_reader_loop(
                "KV12RP", ctx, card_,
                [&](int code) { ctx.pending_continuation = code == 345 ? 1 : 0; },
                [](int code) { return code == 345; });
        };
        run();
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(ctx().pending_continuation, c.flag);
        if (!c.codes.empty()) {
            EXPECT_EQ(routines(), std::vector<std::string>{"KV1200"});
        }
    }
}

TEST_F(BulkReaderFrameTest, GroupWithoutReaderIsPassedOver) {
    load("FORCE,1,2,,1.0,1.0\n+,x,y\nGRID,5\nFORCE,2\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(int_row("IDGRID", 2, 1), (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(ctx().code, 999);
}

TEST_F(BulkReaderFrameTest, EnddataIsEchoedFromEchoLevelTwo) {
    for (const int iecho : {0, 1, 2, 5}) {
        SCOPED_TRACE(iecho);
        TearDown();
        SetUp();
        load("GRID,1\nENDDATA\n");
        ctx().iecho = iecho;
        run();
        const Lines out = output();
        EXPECT_EQ(!out.empty() && out.back() == " ENDDATA", iecho >= 2);
    }
}

TEST_F(BulkReaderFrameTest, CodeOutsideTheLineCodesIsTheEnd) {
    load("GRID,1\nENDDATA\n");
    EXPECT_EQ(ctx().code_at(1), 1);
    EXPECT_EQ(ctx().code_at(2), 999);
    EXPECT_EQ(ctx().code_at(3), 999);
    EXPECT_EQ(ctx().code_at(0), 999);
}

class RowViewTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        dm_init(100000);
    }
};

TEST_F(RowViewTest, RowsAndWordsAreOneBased) {
    kv02is("IDGRID", 6, -1);
    kv02is("XYZI", 6, -3);
    const IntRows ints("IDGRID", 2);
    const DblRows dbls("XYZI", 3);
    EXPECT_EQ(ints.rows(), 3);
    EXPECT_EQ(dbls.rows(), 2);
    ints(2, 1) = 21;
    ints(3, 2) = 32;
    dbls(2, 3) = 2.5;
    const std::int32_t* w = wi(dm_info("IDGRID").position);
    EXPECT_EQ(std::vector<std::int32_t>(w, w + 6), (std::vector<std::int32_t>{0, 0, 21, 0, 0, 32}));
    EXPECT_EQ(wd(dm_info("XYZI").position)[5], 2.5);
}

TEST_F(RowViewTest, AccessOutsideTheArrayStopsTheRun) {
    kv02is("IDGRID", 6, -1);
    const IntRows ints("IDGRID", 2);
    const IntRows absent("ID3GRD", 2);
    EXPECT_FALSE(absent.exists());
    EXPECT_EQ(absent.rows(), 0);
    EXPECT_THROW(ints(4, 1), FatalStop);
    EXPECT_THROW(ints(0, 1), FatalStop);
    EXPECT_THROW(ints(1, 3), FatalStop);
    EXPECT_THROW(absent(1, 1), FatalStop);
    kv02is("XYZI", 3, -3);
    EXPECT_THROW(IntRows("XYZI", 1), FatalStop);  // a double precision array
}

TEST_F(RowViewTest, BoundedAppendStopsAtTheEnd) {
    kv02is("ISPNT", 2, -1);
    const IntRows list("ISPNT", 1);
    int n = 0;
    EXPECT_TRUE(bounded_append(list, n, 5));
    EXPECT_TRUE(bounded_append(list, n, 6));
    EXPECT_FALSE(bounded_append(list, n, 7));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(list(1), 5);
    EXPECT_EQ(list(2), 6);
}

}  // namespace
}  // namespace kelvora

namespace kelvora {
namespace {

class IncludeReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        for (const char* name : {"IDGRID", "ID3GRD", "IGCORD", "IDI"}) create_ints(name, 24);
        create_ints("IGRIDP", 4);
        create_dbls("XYZI", 12);
    }
    // The lines after each "CHECK THE FOLLOWING INCLUDE FILE:" line.
    std::vector<std::string> include_files() const {
        std::vector<std::string> out;
        const Lines lines = output();
        for (std::size_t k = 0; k + 1 < lines.size(); ++k)
            if (lines[k] == "     CHECK THE FOLLOWING INCLUDE FILE:") {
                std::string name = lines[k + 1];
                name.erase(0, name.find_first_not_of(' '));
                out.push_back(name);
            }
        return out;
    }
};

TEST_F(IncludeReaderTest, LinesOfAnIncludedFileReportThatFile) {
    write_text_file("part1.dat", "GRID,11\nGRID,12,,Q\n");
    load("GRID,1\nINCLUDE 'part1.dat'\nGRID,2,,R\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129002, 129002}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{2, 3}));
    EXPECT_EQ(include_files(), std::vector<std::string>{"part1.dat"});
    EXPECT_EQ(ctx().includ, "");
    EXPECT_EQ(int_row("IDGRID", 2, 3), (std::vector<std::int32_t>{0, 12}));
    EXPECT_EQ(int_row("IDGRID", 2, 4), (std::vector<std::int32_t>{0, 2}));
}

TEST_F(IncludeReaderTest, NamesAndFaults) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> codes;        // line codes
        std::vector<int> messages;
        std::vector<int> reported;
        std::vector<std::string> files;
        int ierr;
    };
    const Case cases[] = {
        {"the name ends at its first blank",
         {"INCLUDE 'dir/part 2.dat'", "GRID,5,,X", "INCLUDF,1", "GRID,6,,X"}, {328, 1, 329, 1},
         {129002, 129002}, {1, 2}, {"dir/part"}, 2},
        {"a trailing slash is dropped",
         {"INCLUDE = models/", "GRID,5,,X", "INCLUDF,7", "GRID,6"}, {328, 1, 329, 1},
         {129002}, {1}, {"models"}, 1},
        {"a name that cannot be taken is reported and reading goes on",
         {"INCLUDE", "GRID,5,,X", "INCLUDF,1", "GRID,6"}, {328, 1, 329, 1},
         {129199, 129002}, {1, 1}, {}, 2},
        {"a continuation line", {"INCLUDE 'a.dat'", "+,1", "INCLUDF,4"}, {328, 0, 329},
         {129466}, {1}, {"a.dat"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load_coded(c.lines, c.codes);
        run();
        EXPECT_EQ(codes(), c.messages);
        EXPECT_EQ(reported_lines(), c.reported);
        EXPECT_EQ(include_files(), c.files);
        EXPECT_EQ(ierr(), c.ierr);
        EXPECT_EQ(ctx().includ, "");
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(IncludeReaderTest, GridsAfterAFaultyIncludeAreStillRead) {
    load_coded({"INCLUDE", "GRID,5", "INCLUDF,1", "GRID,6"}, {328, 1, 329, 1});
    run();
    EXPECT_EQ(int_row("IDGRID", 2, 1), (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(int_row("IDGRID", 2, 2), (std::vector<std::int32_t>{0, 6}));
    EXPECT_EQ(routines(), std::vector<std::string>{"KV12IC"});
}

}  // namespace
}  // namespace kelvora
