// Program entry: command line, environment, start-up tables, opening the
// deck and the printed output, and the call of the main driver.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// An error of the program entry (bad command line, bad environment value,
// missing deck). It is reported on the terminal and ends the program with
// exit status 1 before the main driver runs.
class EntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sizes of the run fixed at start-up. The program entry fills them from the
// environment (or the defaults); the run initialisation may replace them by
// the deck's LENVEC, IOBUFF and THREADS statements; the run banner prints
// them.
struct RunSizes {
    std::int64_t lenvec = 50000000;     // work-array length in 4-byte words
    std::int64_t buffer_count = 256;    // I/O buffers of the record layer
    std::int64_t buffer_words = 65536;  // words per buffer
    int threads = 1;                    // OpenMP threads
};
extern RunSizes run_sizes;

// Where the deck comes from and where the printed output goes.
struct CommandLine {
    bool from_stdin = false;  // no argument: deck on stdin, output on stdout
    std::string deck_path;    // empty when from_stdin
    std::string output_path;  // empty when from_stdin
    std::string job_name;     // prefix of every file name of the run
};

// Longest job name the job-name block kvc03n holds.
constexpr std::size_t kMaxJobName = 240;

// The job name of a command line (arguments without the program name):
// "pname" without arguments; else the second argument without its directory
// (extension kept) when there are two or more, otherwise the first argument
// without directory and extension. Throws EntryError when the name is blank
// or longer than kMaxJobName.
std::string job_name_from_args(std::span<const std::string> args);

// The deck path of a first argument: "INPUT.DAT" when blank, ".dat" appended
// when the file name (not a directory part) has no ".".
std::string deck_path_from_arg(std::string_view arg);

// The printed-output path of a deck path: the path up to the last "." of its
// file name, then ".out".
std::string output_path_from_deck(std::string_view deck_path);

// All of the above for a command line (arguments without the program name).
// Throws EntryError when the printed output would overwrite the deck.
CommandLine parse_command_line(std::span<const std::string> args);

// Looks up an environment variable; std::nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
std::optional<std::string> process_environment(std::string_view name);

// The run sizes from KELVORA_LENVEC, KELVORA_IOBUFF ("count[,size][K|k]", a
// K multiplying the size by 1024), KELVORA_THREADS and then OMP_NUM_THREADS,
// with their defaults. A variable that is unset or blank keeps its default;
// a malformed, non-positive or too large value throws EntryError naming the
// variable and its value.
RunSizes read_environment(const EnvLookup& lookup = process_environment);

// Fills buffer with the value of the environment variable name (blank when
// it is not set), cut or blank-padded to the buffer's length; returns the
// length of the value without trailing blanks (at most the buffer length).
int kv00ge(std::string_view name, std::span<char> buffer);

// Unit-number tables kvc11i/j/k (deck on unit 9, or 5 for standard input;
// printed output 6; terminal 0) and the special characters of kvc00c.
void fill_unit_tables(bool deck_from_stdin);

// Sets the run date and time in kvc00v words 3 to 7 (month, day, four-digit
// year, hour, minute).
void set_run_date(const std::tm& when);

// Opens the deck on unit kvc11i(3) and the printed output on unit kvc11i(4).
// A deck on standard input is first copied into a private temporary file, so
// that every pass can rewind it; the printed output then stays on standard
// output. Throws EntryError when the deck cannot be read or the output file
// cannot be created.
void open_deck_and_output(const CommandLine& cl);

// Brings the process back to the start of a run: the buffer pool and the
// work array are given back, every unit is detached and the standard
// streams attached again, the message tally, the timers and the disk usage
// table are cleared, the COMMON blocks get their start values and the run
// sizes their defaults. The pool goes first: letting its units go still
// books files in the disk usage table. For callers that run the program
// more than once in one process (tests, the fuzz target).
void reset_run_state();

// The whole program: start-up, main driver, finish. Returns the exit status
// (0, or 1 when fatal errors were counted or the run stopped).
int program_main(int argc, char** argv);

}  // namespace kelvora
