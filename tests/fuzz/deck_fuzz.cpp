// libFuzzer target of the deck reader: every input is a deck. It is written
// into a private scratch directory and the whole program runs on it in this
// process, as `kelvora fuzz.dat` would run in that directory; whatever the
// run leaves there (the printed output fuzz.out, the scratch copy of the
// deck, files of the job) is removed before the next input.
//
// Sizes: the run sizes come from the environment, which this target sets to
// a small work array, a small buffer pool and one thread before every run.
// A deck may ask for more with its LENVEC, IOBUFF and THREADS statements;
// they are read first with the program's own reader (kv12lv, applied as the
// run initialisation applies them), and an input whose sizes would exceed
// the caps below is not run and not kept in the corpus.
//
// Include files: when KELVORA_FUZZ_INCLUDES names a directory, its *.inc
// files are written into the scratch directory before every run, so that
// INCLUDE statements of the seed decks find the files they name.
//
// The target changes into the scratch directory for the run only, so
// relative corpus and artifact paths given to the fuzzer keep their meaning.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "data/disk_usage.hpp"
#include "data/unit_table.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "input/run_size_statements.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/messages.hpp"
#include "run/program_entry.hpp"
#include "util/timers.hpp"

namespace {

namespace fs = std::filesystem;
using namespace kelvora;

// Run sizes of a fuzz run: the environment's values and the largest sizes a
// deck may ask for.
constexpr const char* kEnvLenvec = "2000000";
constexpr const char* kEnvIobuff = "4,1024";
constexpr const char* kEnvThreads = "1";
constexpr std::int64_t kMaxLenvec = 16000000;      // words (64 MB)
constexpr std::int64_t kMaxBufferWords = 4000000;  // words of the whole pool (16 MB)
constexpr int kMaxThreads = 2;

constexpr const char* kDeckName = "fuzz.dat";

struct Harness {
    std::string scratch;                                      // the private directory
    int home = -1;                                            // the directory to return to
    std::vector<std::pair<std::string, std::string>> includes;  // name, text
};

Harness& harness() {
    static Harness h;
    return h;
}

[[noreturn]] void give_up(const std::string& what) {
    std::fprintf(stderr, "deck_fuzz: %s\n", what.c_str());
    std::abort();
}

void remove_scratch() {
    std::error_code ec;
    if (!harness().scratch.empty()) fs::remove_all(harness().scratch, ec);
}

// Every state the program keeps between runs, as at the start of a process:
// files, work array, buffer pool, message tally, timers, disk-usage table,
// common blocks, run sizes, and the reader states that the input phase does
// not reset itself.
void reset_program_state() {
    reset_run_state();
    card_normaliser.reset();
    card_reader.reset();
    echo_state.reset();
    bulk_copy_state.reset();
}

// Removes every entry of the current directory (the scratch directory); a
// symbolic link is removed, never followed.
void empty_current_directory() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(".", ec)) {
        std::error_code rec;
        fs::remove_all(entry.path(), rec);
    }
}

void write_file(const std::string& name, const char* data, std::size_t size) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) give_up("cannot write " + name + " in " + harness().scratch);
    if (size > 0 && std::fwrite(data, 1, size, f) != size) give_up("cannot write " + name);
    std::fclose(f);
}

void load_includes(const char* dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".inc") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        harness().includes.emplace_back(entry.path().filename().string(), text.str());
    }
}

// True when the run sizes the deck asks for stay within the caps. The deck's
// statements are read by the program's reader and applied to the
// environment's sizes as the run initialisation applies them; the reader's
// messages go nowhere.
bool deck_sizes_fit() {
    reset_all_commons();
    reset_units();
    fill_unit_tables(false);
    std::FILE* deck = std::fopen(kDeckName, "r");
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (!deck || !sink) give_up("cannot open the deck or /dev/null");
    unit_attach(kvc11i(3), deck, true, kDeckName);
    unit_attach(kvc11i(4), sink, true, "/dev/null");
    bool fits = false;
    try {
        run_sizes = read_environment();
        DeckSizes sizes;
        int errors = 0;
        kv12lv(sizes, kvc11i(3), errors);
        apply_deck_sizes(sizes, errors);
        fits = run_sizes.lenvec <= kMaxLenvec && run_sizes.threads <= kMaxThreads &&
               run_sizes.buffer_count <= kMaxBufferWords &&
               run_sizes.buffer_words <= kMaxBufferWords / run_sizes.buffer_count;
    } catch (...) {
        fits = false;  // the real run meets the same stop; nothing to learn twice
    }
    reset_program_state();
    return fits;
}

int run_program() {
    char program[] = "kelvora";
    char deck[] = "fuzz.dat";
    char* argv[] = {program, deck, nullptr};
    // The program sets the default action for an interrupt; the fuzzer's own
    // handler comes back afterwards.
    struct sigaction before {};
    ::sigaction(SIGINT, nullptr, &before);
    const int status = program_main(2, argv);
    ::sigaction(SIGINT, &before, nullptr);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Harness& h = harness();
    ::setenv("KELVORA_LENVEC", kEnvLenvec, 1);
    ::setenv("KELVORA_IOBUFF", kEnvIobuff, 1);
    ::setenv("KELVORA_THREADS", kEnvThreads, 1);
    // Scratch files go where the run is, not where the caller's environment
    // would send them.
    std::vector<std::string> sdir;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "TOLMA_SDIR_", 11) == 0) sdir.emplace_back(*e, std::strcspn(*e, "="));
    for (const auto& name : sdir) ::unsetenv(name.c_str());

    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "kelvora-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) give_up("no scratch directory under " + base.string());
    h.scratch = pattern;
    std::atexit(remove_scratch);
    h.home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (h.home < 0) give_up("the current directory cannot be opened");
    if (const char* dir = std::getenv("KELVORA_FUZZ_INCLUDES")) load_includes(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = harness();
    if (::chdir(h.scratch.c_str()) != 0) give_up("cannot enter " + h.scratch);
    empty_current_directory();
    for (const auto& [name, text] : h.includes) write_file(name, text.data(), text.size());
    write_file(kDeckName, reinterpret_cast<const char*>(data), size);

    int verdict = -1;  // not run: not worth keeping
    if (deck_sizes_fit()) {
        run_program();
        reset_program_state();
        verdict = 0;
    }
    empty_current_directory();
    if (::fchdir(h.home) != 0) give_up("cannot return to the starting directory");
    return verdict;
}
