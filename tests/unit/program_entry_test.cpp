#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "run/banner.hpp"
#include "run/commons.hpp"
#include "run/program_entry.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class ProgramEntryTest : public RunTest {};

struct CommandLineCase {
    std::vector<std::string> args;
    bool from_stdin;
    std::string deck, output, job;
};

TEST(ProgramEntryCommandLine, DeckOutputAndJobNames) {
    const std::vector<CommandLineCase> cases = {
        {{}, true, "", "", "pname"},
        {{"model"}, false, "model.dat", "model.out", "model"},
        {{"model.dat"}, false, "model.dat", "model.out", "model"},
        {{"dir/model.bdf"}, false, "dir/model.bdf", "dir/model.out", "model"},
        // A dot in a directory name is not the deck's extension.
        {{"dir.v2/model"}, false, "dir.v2/model.dat", "dir.v2/model.out", "model"},
        {{"dir.v2/model.dat"}, false, "dir.v2/model.dat", "dir.v2/model.out", "model"},
        {{"/abs/x.y/wing.rev.dat"}, false, "/abs/x.y/wing.rev.dat", "/abs/x.y/wing.rev.out", "wing.rev"},
        {{"a.b.c"}, false, "a.b.c", "a.b.out", "a.b"},
        // A blank argument means INPUT.DAT.
        {{" "}, false, "INPUT.DAT", "INPUT.out", "INPUT"},
        {{""}, false, "INPUT.DAT", "INPUT.out", "INPUT"},
        {{"model.dat   "}, false, "model.dat", "model.out", "model"},
        // The second argument names the job: directory dropped, extension kept.
        {{"deck.dat", "runs/jobA.v1"}, false, "deck.dat", "deck.out", "jobA.v1"},
        {{"deck.dat", "out.d/job"}, false, "deck.dat", "deck.out", "job"},
        {{"deck.dat", "job", "extra"}, false, "deck.dat", "deck.out", "job"},
        // A blank second argument leaves the job name to the deck.
        {{"deck.dat", "  "}, false, "deck.dat", "deck.out", "deck"},
        {{"sub/deck", std::string(240, 'j')}, false, "sub/deck.dat", "sub/deck.out", std::string(240, 'j')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(no argument)") : c.args[0]);
        const CommandLine cl = parse_command_line(c.args);
        EXPECT_EQ(cl.from_stdin, c.from_stdin);
        EXPECT_EQ(cl.deck_path, c.deck);
        EXPECT_EQ(cl.output_path, c.output);
        EXPECT_EQ(cl.job_name, c.job);
    }
}

TEST(ProgramEntryCommandLine, RefusedCommandLines) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        // A job name longer than the 240 characters of its block is never cut.
        {{"deck.dat", std::string(241, 'j')}, "241 CHARACTERS"},
        {{std::string(241, 'k') + ".dat"}, "241 CHARACTERS"},
        {{"dir/" + std::string(300, 'k') + ".dat", "short"}, ""},  // fine: the job name is short
        {{"decks/"}, "NO JOB NAME"},
        {{"deck.dat", "jobs/"}, "NO JOB NAME"},
        // The printed output must not replace the deck.
        {{"results.out"}, "OVERWRITE"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(args[0]);
        if (error.empty()) {
            EXPECT_NO_THROW(parse_command_line(args));
            continue;
        }
        try {
            parse_command_line(args);
            ADD_FAILURE() << "accepted";
        } catch (const EntryError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

struct EnvCase {
    std::map<std::string, std::string> env;
    std::int64_t lenvec, buffers, words;
    int threads;
    std::string error;  // non-empty: the variable the error names
};

TEST(ProgramEntryEnvironment, RunSizesFromVariables) {
    constexpr std::int64_t L = 50000000, B = 256, W = 65536;
    const std::vector<EnvCase> cases = {
        {{}, L, B, W, 1, ""},
        {{{"KELVORA_LENVEC", "1000000"}}, 1000000, B, W, 1, ""},
        {{{"KELVORA_LENVEC", "  2000 "}}, 2000, B, W, 1, ""},
        {{{"KELVORA_LENVEC", ""}}, L, B, W, 1, ""},
        {{{"KELVORA_LENVEC", "   "}}, L, B, W, 1, ""},
        {{{"KELVORA_LENVEC", "0"}}, 0, 0, 0, 0, "KELVORA_LENVEC"},
        {{{"KELVORA_LENVEC", "-5"}}, 0, 0, 0, 0, "KELVORA_LENVEC"},
        {{{"KELVORA_LENVEC", "12abc"}}, 0, 0, 0, 0, "KELVORA_LENVEC"},
        {{{"KELVORA_LENVEC", "1e6"}}, 0, 0, 0, 0, "KELVORA_LENVEC"},
        {{{"KELVORA_LENVEC", "99999999999999999999"}}, 0, 0, 0, 0, "KELVORA_LENVEC"},
        {{{"KELVORA_IOBUFF", "512"}}, L, 512, W, 1, ""},
        {{{"KELVORA_IOBUFF", "512,64K"}}, L, 512, 65536, 1, ""},
        {{{"KELVORA_IOBUFF", "512,64k"}}, L, 512, 65536, 1, ""},
        {{{"KELVORA_IOBUFF", "16,1000"}}, L, 16, 1000, 1, ""},
        {{{"KELVORA_IOBUFF", "16, 8K"}}, L, 16, 8192, 1, ""},
        {{{"KELVORA_IOBUFF", "0"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "512,"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", ",64"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "512,0"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "512,64M"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "512,64KB"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "512K"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "2,3,4"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_IOBUFF", "2000000000,2000000000"}}, 0, 0, 0, 0, "KELVORA_IOBUFF"},
        {{{"KELVORA_THREADS", "4"}}, L, B, W, 4, ""},
        {{{"KELVORA_THREADS", "0"}}, 0, 0, 0, 0, "KELVORA_THREADS"},
        {{{"KELVORA_THREADS", "two"}}, 0, 0, 0, 0, "KELVORA_THREADS"},
        {{{"OMP_NUM_THREADS", "3"}}, L, B, W, 3, ""},
        // KELVORA_THREADS comes before OMP_NUM_THREADS.
        {{{"KELVORA_THREADS", "2"}, {"OMP_NUM_THREADS", "8"}}, L, B, W, 2, ""},
        // An OpenMP list of nesting levels: the outermost count.
        {{{"OMP_NUM_THREADS", "4,2"}}, L, B, W, 4, ""},
        {{{"OMP_NUM_THREADS", "many"}}, 0, 0, 0, 0, "OMP_NUM_THREADS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env.empty() ? std::string("(empty)") : c.env.begin()->first + "=" + c.env.begin()->second);
        const EnvLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
            auto it = c.env.find(std::string(name));
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        if (!c.error.empty()) {
            try {
                read_environment(lookup);
                ADD_FAILURE() << "accepted";
            } catch (const EntryError& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(c.error), std::string::npos) << what;
                EXPECT_NE(what.find(c.env.begin()->second), std::string::npos) << what;
            }
            continue;
        }
        const RunSizes s = read_environment(lookup);
        EXPECT_EQ(s.lenvec, c.lenvec);
        EXPECT_EQ(s.buffer_count, c.buffers);
        EXPECT_EQ(s.buffer_words, c.words);
        EXPECT_EQ(s.threads, c.threads);
    }
}

TEST(ProgramEntryEnvironment, Kv00geFillsAndMeasures) {
    struct Case {
        const char* value;  // nullptr: unset
        std::size_t buffer;
        int length;
        std::string text;
    };
    const std::vector<Case> cases = {
        {nullptr, 20, 0, std::string(20, ' ')},
        {"COMPAT1", 20, 7, "COMPAT1" + std::string(13, ' ')},
        {"0   ", 20, 1, "0" + std::string(19, ' ')},
        {"ABCDEFGHIJ", 4, 4, "ABCD"},
        {"", 5, 0, std::string(5, ' ')},
    };
    const char* name = "KELVORA_TEST_KV00GE";
    for (const auto& c : cases) {
        if (c.value) ::setenv(name, c.value, 1);
        else ::unsetenv(name);
        std::vector<char> buf(c.buffer, 'x');
        EXPECT_EQ(kv00ge(name, buf), c.length);
        EXPECT_EQ(std::string(buf.begin(), buf.end()), c.text);
    }
    ::unsetenv(name);
}

TEST_F(ProgramEntryTest, UnitTablesAndSpecialCharacters) {
    fill_unit_tables(false);
    EXPECT_EQ(kvc11i(1), 0);
    EXPECT_EQ(kvc11i(3), 9);
    EXPECT_EQ(kvc11i(4), 6);
    EXPECT_EQ(kvc11i(5), 8);
    EXPECT_EQ(kvc11j(2), 16);
    EXPECT_EQ(kvc11k(9), 73);
    EXPECT_EQ(kvc00c(1), '\t');
    EXPECT_EQ(kvc00c(2), '$');
    EXPECT_EQ(kvc00c(3), '/');
    EXPECT_EQ(kvc00c(4), '\r');
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(kvc00c(k), '\0');
    fill_unit_tables(true);
    EXPECT_EQ(kvc11i(3), 5);
}

TEST_F(ProgramEntryTest, RunDateWords) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    set_run_date(t);
    EXPECT_EQ(kvc00v(1), 10);
    EXPECT_EQ(kvc00v(2), 1);
    EXPECT_EQ(kvc00v(3), 3);
    EXPECT_EQ(kvc00v(4), 7);
    EXPECT_EQ(kvc00v(5), 2024);
    EXPECT_EQ(kvc00v(6), 9);
    EXPECT_EQ(kvc00v(7), 5);
}

TEST_F(ProgramEntryTest, MissingDeckIsRefusedAndCreatesNoOutput) {
    const ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path();
    const CommandLine cl = parse_command_line(std::vector<std::string>{(dir / "absent").string()});
    try {
        open_deck_and_output(cl);
        ADD_FAILURE() << "missing deck accepted";
    } catch (const EntryError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("absent.dat"), std::string::npos) << what;
        EXPECT_NE(what.find("DOES NOT EXIST"), std::string::npos) << what;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.out"));

    // A directory in place of the deck is refused as well.
    std::filesystem::create_directories(dir / "adir.dat");
    EXPECT_THROW(open_deck_and_output(parse_command_line(std::vector<std::string>{(dir / "adir").string()})),
                 EntryError);
}

TEST_F(ProgramEntryTest, DeckAndOutputOpenOnTheirUnits) {
    const ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path();
    std::ofstream(dir / "beam.dat") << "SOL 101\nCEND\n";
    fill_unit_tables(false);
    open_deck_and_output(parse_command_line(std::vector<std::string>{(dir / "beam").string()}));
    std::string record;
    ASSERT_TRUE(unit_read(9, record));
    EXPECT_EQ(record, "SOL 101");
    unit_write(6, "LINE ONE");
    reset_units();
    std::ifstream out(dir / "beam.out");
    std::string first;
    std::getline(out, first);
    EXPECT_EQ(first, "LINE ONE");
}

TEST_F(ProgramEntryTest, BuildCodeLineByPageWidth) {
    for (const auto& [width, blanks] : std::vector<std::pair<int, int>>{{132, 55}, {80, 29}}) {
        kvc12p(1) = width;
        const UnitCapture out(6);
        kvuprn();
        const auto lines = out.lines();
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(build_code().size(), 17u);
        EXPECT_EQ(lines[0], std::string(static_cast<std::size_t>(blanks), ' ') + "BUILD CODE " +
                                std::string(build_code()));
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], "");
    }
}

TEST_F(ProgramEntryTest, RunBannerLines) {
    const UnitCapture out(6);
    kv00sy(0);  // blank job name: nothing
    EXPECT_TRUE(out.lines().empty());

    ASSERT_TRUE(kvc03n.set("wingbox"));
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 7;
    set_run_date(t);
    run_sizes.lenvec = 1234567;
    run_sizes.buffer_count = 64;
    run_sizes.buffer_words = 8192;
    run_sizes.threads = 3;
    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);

    kv00sy(0);
    kv00sy(7);  // no such mode: nothing
    const auto lines = out.lines();
    const std::vector<std::string> expected = {
        "     PROJECT NAME: wingbox",
        "     RUN STARTED:  12-31-2024 23:07",
        "     SYSTEM TYPE:  " + std::string(u.sysname) + " " + u.machine,
        "     WORK ARRAY:   1234567 WORDS",
        "     I/O BUFFERS:  64 OF 8192 WORDS",
        "     THREADS:      3",
    };
    EXPECT_EQ(lines, expected);

    // Mode 1 writes the same lines on the terminal.
    const UnitCapture term(0);
    kv00sy(1);
    EXPECT_EQ(term.lines(), expected);
}

}  // namespace
}  // namespace kelvora
