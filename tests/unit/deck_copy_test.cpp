#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/input_driver.hpp"
#include "input/input_echo.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "run/program_entry.hpp"
#include "input_phase_fixture.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr int kDeckUnit = 9;
constexpr int kScratchUnit = 18;
constexpr int kIncludeUnit = 20;

Lines file_lines(const fs::path& path) {
    std::ifstream in(path);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const Lines& lines, std::string_view text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string pad72(std::string s) {
    s.resize(72, ' ');
    return s;
}

// Each test runs in a directory of its own, with the deck on unit 9, the
// printed output on unit 6 and the scratch copy (when created) on unit 18.
class DeckCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("kv_deck_copy_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        reset_all_commons();
        reset_units();
        reset_tally();
        bulk_copy_state.reset();
        card_normaliser.reset();
        card_reader.reset();
        echo_state.reset();
        out_ = std::tmpfile();
        unit_attach(kvc11i(4), out_, true);
        // The input phase keeps its tables in the work array, beside the
        // library tables the run initialisation creates.
        dm_init(1000000);
        kv11lb();
        // The shape limit tables of the run initialisation (288 and 144
        // doubles), released.
        kv02is("RLIMIT", 288, -3);
        kv02is("PLIMIT", 144, -3);
        kv02rl("RLIMIT");
        kv02rl("PLIMIT");
    }
    void TearDown() override {
        if (dm_ready()) dm_reset();
        reset_units();
        reset_all_commons();
        reset_tally();
        card_normaliser.reset();
        card_reader.reset();
        bulk_copy_state.reset();
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static void write_file(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    void attach_deck(const std::string& text) {
        write_file("deck.dat", text);
        unit_attach(kDeckUnit, std::fopen("deck.dat", "r"), true, (dir_ / "deck.dat").string());
    }
    std::string open_scratch() {
        std::string name;
        int errors = -1;
        kv12f4(kScratchUnit, 2, name, errors);
        EXPECT_EQ(errors, 0);
        return name;
    }
    Lines scratch_lines(const std::string& name) const {
        unit_flush(kScratchUnit);
        return file_lines(dir_ / name);
    }
    Lines output() const { return stream_lines(out_); }

    // The results of one first pass.
    struct Pass {
        std::string title, subtitle;
        int iecho = -1, nk2uu = -1, nm2uu = -1, nk2uu1 = -1, nm2uu1 = -1;
        int nesldisp = -1, neslconf = -1, leslconf = -1;
        int decklines = 0, inclines = 0, errors = 0, warnings = 0;
        std::string includ;
    };
    Pass first_pass() {
        Pass p;
        std::string buf;
        kv12su(p.title, p.subtitle, p.iecho, p.nk2uu, p.nm2uu, p.nk2uu1, p.nm2uu1, p.nesldisp,
               p.neslconf, p.leslconf, buf, p.includ, kScratchUnit, kIncludeUnit, p.decklines,
               p.inclines, kDeckUnit, p.errors, p.warnings);
        return p;
    }

    fs::path dir_;
    fs::path old_;
    std::FILE* out_ = nullptr;
};

// Job name -------------------------------------------------------------------

TEST_F(DeckCopyTest, JobNameFromTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string name;
    };
    const std::vector<Case> cases{
        {{}, "pname"},
        {{"beam.dat"}, "beam"},
        {{"runs/beam.dat"}, "beam"},
        {{"runs.v2/beam"}, "beam"},  // the only "." lies in a directory name
        {{"runs/beam.dat", "out/job.a1"}, "job.a1"},  // second argument: extension kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvc03n.clear();
        std::string job = "x";
        std::string second = "x";
        kv12pn(c.args, job, second);
        EXPECT_EQ(job, c.name);
        EXPECT_EQ(kvc03n.trimmed(), c.name);
        EXPECT_EQ(second, " ");
    }
}

TEST_F(DeckCopyTest, JobNameOfTheRunIsTheOneTakenAtProgramEntry) {
    std::string job, second;
    ASSERT_TRUE(kvc03n.set("wing_box"));
    kv12pn(job, second);
    EXPECT_EQ(job, "wing_box");
    kvc03n.clear();
    kv12pn(job, second);
    EXPECT_EQ(job, "pname");
    EXPECT_EQ(kvc03n.trimmed(), "pname");
}

// Scratch copy ----------------------------------------------------------------

TEST_F(DeckCopyTest, ScratchNames) {
    struct Case {
        int n, rank;
        const char* name;
    };
    const std::vector<Case> cases{
        {0, 0, "TOLMAXS000.IN_00"},   {1, 0, "TOLMAXS001.IN_00"},   {9, 0, "TOLMAXS009.IN_00"},
        {10, 0, "TOLMAXS010.IN_00"},  {99, 0, "TOLMAXS099.IN_00"},  {100, 0, "TOLMAXS100.IN_00"},
        {999, 0, "TOLMAXS999.IN_00"}, {0, 7, "TOLMAXS000.IN_07"},   {0, 99, "TOLMAXS000.IN_99"},
        {0, 100, "TOLMAXS000.IN100"}, {5, 1234, "TOLMAXS005.IN234"},
    };
    for (const auto& c : cases) EXPECT_EQ(scratch_deck_name(c.n, c.rank), c.name);
}

TEST_F(DeckCopyTest, ScratchCopyIsCreatedExclusivelyForTheOwnerOnly) {
    const std::string name = open_scratch();
    EXPECT_EQ(name, "TOLMAXS000.IN_00");
    EXPECT_TRUE(unit_is_open(kScratchUnit));
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    unit_write(kScratchUnit, "CEND");
    EXPECT_EQ(scratch_lines(name), Lines{"CEND"});
}

TEST_F(DeckCopyTest, ScratchCopySkipsNamesInUseAndNeverOpensThem) {
    write_file("TOLMAXS000.IN_00", "someone else's file\n");
    // A link to a file that does not exist yet: following it would create
    // the target.
    ASSERT_EQ(::symlink("target.txt", "TOLMAXS001.IN_00"), 0);
    const std::string name = open_scratch();
    EXPECT_EQ(name, "TOLMAXS002.IN_00");
    unit_write(kScratchUnit, "X");
    unit_flush(kScratchUnit);
    EXPECT_EQ(file_lines("TOLMAXS000.IN_00"), Lines{"someone else's file"});
    EXPECT_FALSE(fs::exists("target.txt"));
}

TEST_F(DeckCopyTest, TooManyScratchCopies) {
    for (int n = 0; n < 1000; ++n) write_file(scratch_deck_name(n, 0), "");
    std::string name;
    int errors = 0;
    kv12f4(kScratchUnit, 2, name, errors);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(unit_is_open(kScratchUnit));
    const Lines lines = output();
    const Lines block{
        "",
        "     ERROR MESSAGE FROM SUBROUTINE  KV12F4 ",
        "     TOO MANY SCRATCH FILES EXIST. PLEASE DELETE ",
        "     UNNECESSARY SCRATCH FILES SUCH AS TOLMAXS000.INPUT ~ ",
        "     TOLMAXS999.INPUT. ",
        "",
    };
    ASSERT_GE(lines.size(), block.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6), block);
    EXPECT_EQ(tally_count(129289), 1);
    EXPECT_TRUE(contains(lines, "ERROR OCCURRED DURING READING OF INPUT DATA."));
}

TEST_F(DeckCopyTest, ScratchCopyRefusesOtherKindsAndBusyUnits) {
    std::string name;
    int errors = 0;
    EXPECT_THROW(kv12f4(kScratchUnit, 1, name, errors), FatalStop);
    EXPECT_THROW(kv12f4(kvc11i(4), 2, name, errors), FatalStop);  // the printed output
    EXPECT_THROW(kv12f4(0, 2, name, errors), FatalStop);          // the terminal
    EXPECT_FALSE(fs::exists("TOLMAXS000.IN_00"));
}

// INCLUDE names ------------------------------------------------------------------

TEST_F(DeckCopyTest, IncludeFileNames) {
    struct Case {
        std::string line;
        int state;
        std::string name;
    };
    const std::vector<Case> cases{
        {"INCLUDE 'model/wing.dat'", 1, "model/wing.dat"},
        {"INCLUDE = model/wing.dat", 2, "model/wing.dat"},
        {"include   =   wing.inc     ", 2, "wing.inc"},
        {"INCLUDE 'my model.dat'", 1, "my model.dat"},  // blanks inside quotes are kept
        {"INCLUDE '/very/long/", 0, "/very/long/"},     // goes on in the next line
        {"INCLUDE 'wing.dat'\r", 1, "wing.dat"},
        {"INCLUDE = wing.dat\r", 2, "wing.dat"},
        {"INCLUDE ''", 1, ""},  // closed but blank: the caller refuses it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        int state = 9, errors = 0;
        std::string name = "old";
        kv12ic(c.line, kIncludeEntryCode, state, name, errors);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(errors, 0);
    }
}

TEST_F(DeckCopyTest, IncludeNameFailures) {
    for (const std::string line : {"INCLUDE wing.dat", "INCLUDE '", "INCLUDE =   ", "INCLUDE 'a'b'",
                                   "INCLUDE = a'b"}) {
        SCOPED_TRACE(line);
        reset_tally();
        int state = 9, errors = 3;
        std::string name = "old";
        kv12ic(line, kIncludeEntryCode, state, name, errors);
        EXPECT_EQ(state, -1);
        EXPECT_EQ(name, "");
        EXPECT_EQ(errors, 4);
        EXPECT_EQ(tally_count(129199), 1);
    }
    EXPECT_TRUE(contains(output(), "ERROR MESSAGE FROM SUBROUTINE     KV12IC"));
    EXPECT_TRUE(contains(output(), "SYNTAX ERROR ON COMMAND INCLUDE   ."));
}

// First pass ----------------------------------------------------------------------

TEST_F(DeckCopyTest, FirstPassCopiesUpToBeginBulkAndPicksUpStatements) {
    const std::string deck =
        "ANALYSIS\n"
        "K2UU = kaa.mat\n"
        "K2UU1 = 7, kbb.mat\n"
        "M2UU1 = 8, mbb.mat\n"
        "ESLDISP = 1, disp.so\n"
        "ESLCONF = 5, conf.dat\n"
        "ESLCONF = 6, c2.dat\n"
        "CEND\n"
        "$ comment line\n"
        "\n"
        "TITLE = Wing Box , Static Run\n"
        "SUBTITLE = second line\n"
        "ECHO = UNSORT\n"
        "LINE = 50, 80\n"
        "LOADCASE 1\n"
        "BEGIN BULK\n"
        "GRID    1\n";
    attach_deck(deck);
    const std::string name = open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.warnings, 0);
    EXPECT_EQ(p.title, pad72("WING BOX , STATIC RUN"));
    EXPECT_EQ(p.subtitle, pad72("SECOND LINE"));
    EXPECT_EQ(p.iecho, 2);
    EXPECT_EQ(kvc12p(2), 50);
    EXPECT_EQ(kvc12p(1), 80);
    EXPECT_EQ(p.nk2uu, 2);
    EXPECT_EQ(p.nk2uu1, 1);
    EXPECT_EQ(p.nm2uu, 1);
    EXPECT_EQ(p.nm2uu1, 1);
    EXPECT_EQ(p.nesldisp, 1);
    EXPECT_EQ(p.neslconf, 2);
    EXPECT_EQ(p.leslconf, 8 + 6);  // "conf.dat" and "c2.dat"
    EXPECT_EQ(p.decklines, 16);

    Lines expected = file_lines("deck.dat");
    expected.pop_back();  // the bulk data stay in the deck
    EXPECT_EQ(scratch_lines(name), expected);
    std::string next;
    ASSERT_TRUE(unit_read(kDeckUnit, next));
    EXPECT_EQ(next, "GRID    1");  // the deck is left at the bulk data
}

TEST_F(DeckCopyTest, EchoModes) {
    struct Case {
        const char* value;
        int iecho;
    };
    for (const Case c : {Case{"NONE", 0}, Case{"SORT", 1}, Case{"UNSORT", 2}, Case{"BOTH", 3},
                         Case{"unsort", 2}, Case{"PUNCH", 1}}) {
        SCOPED_TRACE(c.value);
        reset_units();
        unit_attach(kvc11i(4), std::tmpfile(), true);
        std::error_code ec;
        fs::remove("TOLMAXS000.IN_00", ec);
        // An unknown word leaves the mode as the ECHO = SORT before it set it.
        attach_deck(std::string("CEND\nECHO = SORT\nECHO = ") + c.value + "\nBEGIN BULK\n");
        open_scratch();
        const Pass p = first_pass();
        EXPECT_EQ(p.iecho, c.iecho);
    }
}

TEST_F(DeckCopyTest, TooFewLinesPerPageAreRaisedToFortyWithAWarning) {
    attach_deck("CEND\nLINE = 30\nBEGIN BULK\n");
    open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(kvc12p(2), 40);
    EXPECT_EQ(kvc12p(1), 132);
    EXPECT_EQ(p.warnings, 1);
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(tally_count(-129253), 1);
    const Lines out = output();
    EXPECT_TRUE(contains(out, "     WARNING MESSAGE FROM SUBROUTINE     KV12SU"));
    EXPECT_TRUE(contains(out, "     THE NUMBER OF ROWS IS INCREASED TO 40."));
}

TEST_F(DeckCopyTest, LongTitleIsCutAtSeventyTwoCharacters) {
    const std::string text(90, 'T');
    attach_deck("CEND\nTITLE = " + text + "\nSTITLE = sub\nBEGIN BULK\n");
    open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.title, std::string(72, 'T'));
    EXPECT_EQ(p.subtitle, pad72("SUB"));
}

TEST_F(DeckCopyTest, DeckEndingBeforeBeginBulk) {
    struct Case {
        std::string deck;
        int code;
        const char* text;
    };
    const std::vector<Case> cases{
        {"", 129047, "     INPUT FILE IS EMPTY. CHECK INPUT DATA FILE NAME."},
        {"ANALYSIS\nCEND\nTITLE = T\n", 120040, "     NO BEGIN BULK STATEMENT IN THE INPUT DATA."},
        {"\n", 120040, "     NO BEGIN BULK STATEMENT IN THE INPUT DATA."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        reset_units();
        reset_tally();
        out_ = std::tmpfile();
        unit_attach(kvc11i(4), out_, true);
        std::error_code ec;
        fs::remove("TOLMAXS000.IN_00", ec);
        attach_deck(c.deck);
        open_scratch();
        const Pass p = first_pass();
        EXPECT_EQ(p.errors, 1);
        EXPECT_EQ(tally_count(c.code), 1);
        const Lines out = output();
        EXPECT_TRUE(contains(out, "     ERROR MESSAGE FROM SUBROUTINE     KV12SU"));
        EXPECT_TRUE(contains(out, c.text));
    }
}

TEST_F(DeckCopyTest, IncludeFilesAreExpandedInEverySection) {
    write_file("exec.inc", "ANALYSIS\n");
    write_file("case.inc", "\nTITLE = from include\nECHO = BOTH\n");  // a first line that is blank
    attach_deck("INCLUDE 'exec.inc'\nCEND\nINCLUDE = case.inc\nLOADCASE 1\nBEGIN BULK\n");
    const std::string name = open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.title, pad72("FROM INCLUDE"));
    EXPECT_EQ(p.iecho, 3);
    EXPECT_EQ(p.decklines, 5);
    EXPECT_EQ(p.includ, "");
    const Lines expected{
        "INCLUDE 'exec.inc'", "ANALYSIS",    "INCLUDF,       1",
        "CEND",               "INCLUDE = case.inc", "",
        "TITLE = from include", "ECHO = BOTH", "INCLUDF,       3",
        "LOADCASE 1",         "BEGIN BULK",
    };
    EXPECT_EQ(scratch_lines(name), expected);
    EXPECT_FALSE(unit_is_open(kIncludeUnit));  // closed at its end
}

TEST_F(DeckCopyTest, BeginBulkInsideAnIncludedFileLeavesThatFileOpen) {
    // The bulk data go on in the included file: the copy state says where.
    write_file("rest.inc", "LOADCASE 1\nBEGIN BULK\nGRID    1\n");
    attach_deck("CEND\nINCLUDE 'rest.inc'\n");
    const std::string name = open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.includ, "rest.inc");
    EXPECT_EQ(p.inclines, 2);
    EXPECT_TRUE(unit_is_open(kIncludeUnit));
    EXPECT_EQ(scratch_lines(name), (Lines{"CEND", "INCLUDE 'rest.inc'", "LOADCASE 1", "BEGIN BULK"}));
}

TEST_F(DeckCopyTest, QuotedIncludeNameOverThreeLines) {
    fs::create_directories("parts");
    write_file("parts/case1.inc", "SPC = 1\n");
    attach_deck("CEND\nINCLUDE 'par\nts/ca\nse1.inc'\nBEGIN BULK\n");
    const std::string name = open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 0);
    const Lines expected{"CEND", "", "", "INCLUDE 'parts/case1.inc'", "SPC = 1", "INCLUDF,       4",
                         "BEGIN BULK"};
    EXPECT_EQ(scratch_lines(name), expected);
}

TEST_F(DeckCopyTest, IncludeWithCarriageReturnLineEnds) {
    write_file("a.inc", "SPC = 1\r\n");
    attach_deck("CEND\r\nINCLUDE 'a.inc'\r\nBEGIN BULK\r\n");
    open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.decklines, 3);
}

TEST_F(DeckCopyTest, NestedIncludeEndsThePass) {
    write_file("outer.inc", "SPC = 1\nINCLUDE 'inner.inc'\nLOAD = 2\n");
    write_file("inner.inc", "MPC = 3\n");
    attach_deck("CEND\nINCLUDE 'outer.inc'\nBEGIN BULK\n");
    const std::string name = open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 1);
    EXPECT_EQ(tally_count(129233), 1);
    const Lines out = output();
    EXPECT_TRUE(contains(out, "     ERROR MESSAGE FROM SUBROUTINE     KV12F5"));
    EXPECT_TRUE(contains(out, "     3) AN INCLUDE FILE IS EMPTY, OR"));
    EXPECT_EQ(scratch_lines(name), (Lines{"CEND", "INCLUDE 'outer.inc'", "SPC = 1"}));
}

TEST_F(DeckCopyTest, EmptyIncludeFileIsAnErrorThatNamesTheFile) {
    write_file("empty.inc", "");
    attach_deck("CEND\nINCLUDE 'empty.inc'\nBEGIN BULK\n");
    const std::string name = open_scratch();
    const Pass p = first_pass();
    EXPECT_EQ(p.errors, 1);
    EXPECT_EQ(tally_count(129233), 1);
    const Lines out = output();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "");
    EXPECT_EQ(out.back(), "    CHECK: empty.inc");
    EXPECT_FALSE(unit_is_open(kIncludeUnit));
    EXPECT_EQ(scratch_lines(name), (Lines{"CEND", "INCLUDE 'empty.inc'", "INCLUDF,       2"}));
}

TEST_F(DeckCopyTest, IncludeOfSomethingOtherThanARegularFileIsRefused) {
    ASSERT_EQ(::mkfifo("pipe.inc", 0600), 0);
    fs::create_directories("folder.inc");
    for (const std::string target : {"pipe.inc", "folder.inc", "/dev/zero"}) {
        SCOPED_TRACE(target);
        reset_units();
        out_ = std::tmpfile();
        unit_attach(kvc11i(4), out_, true);
        std::error_code ec;
        fs::remove("TOLMAXS000.IN_00", ec);
        attach_deck("CEND\nINCLUDE '" + target + "'\nBEGIN BULK\n");
        open_scratch();
        EXPECT_THROW(first_pass(), FatalStop);  // never waits on the FIFO, never reads forever
        const Lines out = output();
        EXPECT_TRUE(contains(out, "ID = \"" + target + "\" IS INVALID."));
        EXPECT_FALSE(unit_is_open(kIncludeUnit));
    }
}

// The run's own files are refused under every name that reaches them, and
// only those: what counts is the file, not its name or its contents.
TEST_F(DeckCopyTest, IncludeOfAFileTheRunWritesIsRefusedUnderAnyName) {
    const std::string here = "../" + dir_.filename().string() + "/";
    const std::vector<std::string> refused{
        "job.out",                      // the printed output
        "./job.out",
        here + "job.out",
        (dir_ / "job.out").string(),
        "out_link.inc",                 // a symbolic link to the printed output
        "out_hard.inc",                 // a hard link to it
        "TOLMAXS000.IN_00",             // the scratch copy of the deck
        "sub/../TOLMAXS000.IN_00",
        "job.comments",                 // a file the file layer opened
        here + "job.comments",
    };
    fs::create_directories("sub");
    auto start = [&](const std::string& deck) {
        reset_units();
        std::error_code ec;
        fs::remove("TOLMAXS000.IN_00", ec);
        out_ = std::fopen("job.out", "w+");
        ASSERT_NE(out_, nullptr);
        unit_attach(kvc11i(4), out_, true, (dir_ / "job.out").string());
        kv0312(31, "job.comments", kFormPunch, 0, kStatusUnknown);
        attach_deck(deck);
        open_scratch();
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        start("CEND\nINCLUDE '" + name + "'\nBEGIN BULK\n");
        if (!fs::exists("out_link.inc")) fs::create_symlink("job.out", "out_link.inc");
        if (!fs::exists("out_hard.inc")) fs::create_hard_link("job.out", "out_hard.inc");
        EXPECT_THROW(first_pass(), FatalStop);
        const Lines out = output();
        EXPECT_TRUE(contains(out, "ID = \"" + name + "\" IS INVALID.")) << ::testing::PrintToString(out);
        EXPECT_FALSE(unit_is_open(kIncludeUnit));
    }

    // A file with the printed output's contents is an ordinary include file,
    // and the deck is only read by the run: including it is the nested
    // include error of the copy, not a refusal.
    write_file("copy.inc", read_text_file("job.out"));
    start("CEND\nINCLUDE 'copy.inc'\nBEGIN BULK\n");
    EXPECT_NO_THROW(first_pass());
    EXPECT_FALSE(contains(output(), "IS INVALID."));
    start("CEND\nINCLUDE 'deck.dat'\nBEGIN BULK\n");
    Pass p;
    EXPECT_NO_THROW(p = first_pass());
    EXPECT_EQ(p.errors, 1);
    EXPECT_EQ(tally_count(129233), 1);
    EXPECT_FALSE(contains(output(), "IS INVALID."));
}

TEST_F(DeckCopyTest, IncludeFailuresStopTheRun) {
    struct Case {
        std::string deck;
        const char* text;
    };
    const std::vector<Case> cases{
        {"CEND\nINCLUDE 'missing.inc'\nBEGIN BULK\n", "DOES NOT EXIST"},
        {"CEND\nINCLUDE ''\nBEGIN BULK\n", "ID = \"\" IS INVALID."},
        {"CEND\nINCLUDE missing quotes\nBEGIN BULK\n", "ID = \"\" IS INVALID."},
        {"CEND\nINCLUDE 'never closed\nBEGIN BULK\n", "SYNTAX ERROR ON COMMAND INCLUDE   ."},
        {"CEND\nINCLUDE 'TOLMAXS000.IN_00'\nBEGIN BULK\n", "ID = \"TOLMAXS000.IN_00\" IS INVALID."},  // the copy itself
        {"CEND\nINCLUDE '" + std::string(260, 'a') + "'\nBEGIN BULK\n", "SYNTAX ERROR ON COMMAND INCLUDE   ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        reset_units();
        out_ = std::tmpfile();
        unit_attach(kvc11i(4), out_, true);
        std::error_code ec;
        fs::remove("TOLMAXS000.IN_00", ec);
        attach_deck(c.deck);
        open_scratch();
        EXPECT_THROW(first_pass(), FatalStop);
        EXPECT_TRUE(contains(output(), c.text));
    }
}

TEST_F(DeckCopyTest, InvalidCopyStateIsReported) {
    attach_deck("CEND\n");
    open_scratch();
    CardFields fields = CardFields::statement();
    std::string buf, includ, string;
    int decklines = 0, inclines = 0, nfield = 0, infile = 5, lineerr = 0;
    kv12f5(kDeckUnit, kScratchUnit, kIncludeUnit, decklines, inclines, buf, includ, string, fields,
           nfield, infile, lineerr);
    EXPECT_EQ(lineerr, 1);
    EXPECT_EQ(decklines, 0);
    EXPECT_EQ(tally_count(129419), 1);
    EXPECT_TRUE(contains(output(), "     INFILE =        5"));
}

// Bulk data copy --------------------------------------------------------------------

// Copies the rest of the deck as the bulk prescan does, until the deck ends.
struct BulkCopy {
    int decklines = 0, inclines = 0, iread = 0, infile = kReadingDeck, errors = 0, calls = 0;
    std::string buf, includ, string;
    Lines includes_seen;  // INCLUD at every call
};

BulkCopy copy_bulk() {
    BulkCopy c;
    CardFields fields = CardFields::bulk();
    while (c.infile != kDeckEnded && c.calls < 100) {
        if (c.infile == kIncludeEnded) c.infile = kReadingDeck;
        if (c.iread == 0 && card_normaliser.idbl == 0) fields.clear();
        int nfield = 0, lineerr = 0;
        kv12f6(kDeckUnit, kScratchUnit, kIncludeUnit, c.decklines, c.inclines, c.buf, c.includ,
               c.string, fields, nfield, 1, c.iread, c.infile, lineerr);
        c.errors += lineerr;
        c.includes_seen.push_back(c.includ);
        ++c.calls;
    }
    return c;
}

TEST_F(DeckCopyTest, BulkLinesAndIncludeFilesAreCopied) {
    write_file("grids.inc", "GRID    2\nGRID,3\n");
    attach_deck("GRID    1\nINCLUDE 'grids.inc'\nCBAR    1\nENDDATA\n");
    const std::string name = open_scratch();
    const BulkCopy c = copy_bulk();
    EXPECT_EQ(c.errors, 0);
    EXPECT_EQ(c.decklines, 4);
    EXPECT_EQ(scratch_lines(name), (Lines{"GRID    1", "INCLUDE 'grids.inc'", "GRID    2", "GRID,3",
                                          "INCLUDF,       2", "CBAR    1", "ENDDATA"}));
    EXPECT_TRUE(std::find(c.includes_seen.begin(), c.includes_seen.end(), "grids.inc") !=
                c.includes_seen.end());
}

TEST_F(DeckCopyTest, LineHandedBackByTheNormaliserIsWrittenOnce) {
    // The second line of the large-field card is missing: the normaliser
    // hands the next line back, which is copied on the following call.
    attach_deck("GRID*   1                               0.0             0.0\nGRID    2\nENDDATA\n");
    const std::string name = open_scratch();
    const BulkCopy c = copy_bulk();
    EXPECT_EQ(c.errors, 0);
    EXPECT_EQ(c.decklines, 3);
    EXPECT_EQ(scratch_lines(name),
              (Lines{"GRID*   1                               0.0             0.0", "GRID    2", "ENDDATA"}));
}

TEST_F(DeckCopyTest, IncludedBulkFileMayHoldNeitherEnddataNorInclude) {
    write_file("bad.inc", "GRID    2\nENDDATA\nINCLUDE 'other.inc'\nGRID    3\n");
    attach_deck("INCLUDE 'bad.inc'\nENDDATA\n");
    const std::string name = open_scratch();
    const BulkCopy c = copy_bulk();
    EXPECT_EQ(c.errors, 2);
    EXPECT_EQ(tally_count(129626), 1);
    EXPECT_EQ(tally_count(129625), 1);
    const Lines out = output();
    EXPECT_TRUE(contains(out, "     ERROR MESSAGE FROM SUBROUTINE     KV12F6"));
    EXPECT_TRUE(contains(out, "AN INCLUDED FILE HAS AN \"ENDDATA\" COMMAND IN IT."));
    EXPECT_TRUE(contains(out, "AN INCLUDED FILE HAS AN \"INCLUDE\" COMMAND IN IT."));
    EXPECT_EQ(scratch_lines(name),
              (Lines{"INCLUDE 'bad.inc'", "GRID    2", "GRID    3", "INCLUDF,       1", "ENDDATA"}));
}

TEST_F(DeckCopyTest, BulkConversionErrorsAreReported) {
    attach_deck("GRID,1234567890\nENDDATA,1234567890\n");
    open_scratch();
    const BulkCopy c = copy_bulk();
    // The ENDDATA line gets no 120033, but the unrecognised statement
    // report printed for its label is an error of the line too.
    EXPECT_EQ(c.errors, 2);
    EXPECT_EQ(tally_count(120033), 1);
    const Lines out = output();
    EXPECT_TRUE(contains(out, "     ERROR MESSAGE FROM SUBROUTINE     KV12F6"));
    EXPECT_TRUE(contains(out, "     INTEGER OR REAL NUMBER TOO LARGE ON GRID      "));
    EXPECT_TRUE(contains(out, "     ERROR MESSAGE FROM SUBROUTINE KV12TB"));
}

// A number too large behind ENDDATA (a real in fixed or free form, an
// integer of ten digits in free form): each line's label report is one
// error of that line, and none of them is 120033.
TEST_F(DeckCopyTest, EnddataWithANumberTooLargeIsOneErrorPerLine) {
    attach_deck("ENDDATA 1e308\nENDDATA,1.0E40\nENDDATA,1234567890\n");
    open_scratch();
    const BulkCopy c = copy_bulk();
    EXPECT_EQ(c.errors, 3);
    EXPECT_EQ(tally_count(120033), 0);
    const Lines out = output();
    EXPECT_EQ(std::count(out.begin(), out.end(), "     UNRECOGNIZED DATA STATEMENT HAS BEEN FOUND."), 3);
}

TEST_F(DeckCopyTest, EmptyIncludeFileInTheBulkData) {
    write_file("none.inc", "");
    attach_deck("INCLUDE 'none.inc'\nENDDATA\n");
    open_scratch();
    const BulkCopy c = copy_bulk();
    EXPECT_EQ(c.errors, 1);
    EXPECT_EQ(tally_count(129233), 1);
    EXPECT_EQ(output().back(), "    CHECK: none.inc");
}

// The input phase ---------------------------------------------------------------------

struct PhaseArgs : InputPhaseCall {
    PhaseArgs() {
        isolop = 9;
        iecho = -1;
        idesop = 0;
        itopo = 9;
        itsmoo = 0;
    }
};

bool scratch_copy_left() {
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind("TOLMAXS", 0) == 0) return true;
    return false;
}

TEST_F(DeckCopyTest, InputPhaseCopiesTheDeckAndDeletesTheCopyAtItsEnd) {
    // A model of one rod: the smallest deck that passes the input phase.
    attach_deck(
        "CEND\nTITLE = beam\nSUBTITLE = tip load\nECHO = SORT\nBEGIN BULK\n" + kOneRodBulk);
    ASSERT_TRUE(kvc03n.set("beam"));
    PhaseArgs a;
    a.slabel[3].set("OLD LABEL");
    a.run();
    EXPECT_EQ(a.ierr, 0);
    EXPECT_EQ(a.iecho, 1);
    EXPECT_EQ(a.isolop, 0);
    EXPECT_EQ(a.idesop, 2);  // no TVAR request, no topology design
    EXPECT_EQ(a.itopo, 0);
    EXPECT_EQ(a.itsmoo, 1);  // no PARAM TSMOOTH and no symmetry entries: on
    EXPECT_EQ(a.itapel, 1);
    EXPECT_EQ(a.ishape, 0);
    EXPECT_EQ(a.slabel[3].trimmed(), "");
    EXPECT_EQ(kvc00t.title(), pad72("BEAM"));
    EXPECT_EQ(kvc00t.subtitle(), pad72("TIP LOAD"));
    EXPECT_FALSE(scratch_copy_left());
    EXPECT_FALSE(unit_is_open(kvc11j(18)));
}

TEST_F(DeckCopyTest, InputPhaseEndsAfterAFirstPassError) {
    attach_deck("CEND\n");
    PhaseArgs a;
    a.ierr = 0;
    a.run();
    EXPECT_EQ(a.ierr, 1);
    EXPECT_EQ(tally_count(120040), 1);
    EXPECT_FALSE(scratch_copy_left());
}

TEST_F(DeckCopyTest, FatalStopInTheInputPhaseLeavesNoScratchCopy) {
    attach_deck("CEND\nINCLUDE 'missing.inc'\nBEGIN BULK\n");
    PhaseArgs a;
    EXPECT_THROW(a.run(), FatalStop);
    EXPECT_FALSE(scratch_copy_left());
}

}  // namespace
}  // namespace kelvora
