#include "run/program_entry.hpp"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "data/disk_usage.hpp"
#include "data/unit_table.hpp"
#include "run/banner.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "util/timers.hpp"

namespace kelvora {

RunSizes run_sizes;

namespace {

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && is_blank_char(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trim_right(s);
    while (!s.empty() && is_blank_char(s.front())) s.remove_prefix(1);
    return s;
}

// Position of the file-name part of a path (behind its last "/").
std::size_t file_name_start(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// A positive decimal integer no larger than limit; nullopt otherwise.
std::optional<std::int64_t> parse_positive(std::string_view text, std::int64_t limit) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value <= 0 || value > limit) return std::nullopt;
    return value;
}

// The work array is allocated in bytes; its length in words times 8 (a
// margin for the guard words and alignment) must stay representable.
constexpr std::int64_t kMaxWords = std::numeric_limits<std::int64_t>::max() / 8;
constexpr std::int64_t kMaxThreads = std::numeric_limits<int>::max();

[[noreturn]] void bad_variable(std::string_view name, std::string_view value, std::string_view need) {
    throw EntryError(" *** ERROR IN ENVIRONMENT VARIABLE " + std::string(name) + " = \"" +
                     std::string(value) + "\": " + std::string(need));
}

// "count[,size][K|k]" of KELVORA_IOBUFF.
void parse_iobuff(std::string_view value, RunSizes& sizes) {
    constexpr std::string_view need =
        "count[,size][K] WITH A POSITIVE BUFFER COUNT AND SIZE IN WORDS IS REQUIRED";
    const auto comma = value.find(',');
    const auto count = parse_positive(trim(value.substr(0, comma)), kMaxWords);
    if (!count) bad_variable("KELVORA_IOBUFF", value, need);
    std::int64_t words = sizes.buffer_words;
    if (comma != std::string_view::npos) {
        std::string_view size_text = trim(value.substr(comma + 1));
        std::int64_t factor = 1;
        if (!size_text.empty() && (size_text.back() == 'K' || size_text.back() == 'k')) {
            factor = 1024;
            size_text.remove_suffix(1);
        }
        const auto size = parse_positive(size_text, kMaxWords / factor);
        if (!size) bad_variable("KELVORA_IOBUFF", value, need);
        words = *size * factor;
    }
    if (words > kMaxWords / *count)
        bad_variable("KELVORA_IOBUFF", value, "THE BUFFERS WOULD NOT FIT INTO MEMORY");
    sizes.buffer_count = *count;
    sizes.buffer_words = words;
}

// Reads the deck from standard input into a private temporary file (unlinked
// at once) that every pass can rewind.
std::FILE* copy_stdin_to_private_file() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string pattern = (dir / "kelvora-deck-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw EntryError(" *** ERROR: NO TEMPORARY FILE FOR THE INPUT DECK FROM STANDARD INPUT: " +
                         std::string(std::strerror(errno)));
    ::unlink(pattern.c_str());
    std::FILE* copy = ::fdopen(fd, "w+");
    if (!copy) {
        ::close(fd);
        throw EntryError(" *** ERROR: NO TEMPORARY FILE FOR THE INPUT DECK FROM STANDARD INPUT");
    }
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, stdin)) > 0) {
        if (std::fwrite(block, 1, n, copy) != n) {
            std::fclose(copy);
            throw EntryError(" *** ERROR: THE INPUT DECK FROM STANDARD INPUT COULD NOT BE COPIED");
        }
    }
    if (std::ferror(stdin)) {
        std::fclose(copy);
        throw EntryError(" *** ERROR: THE INPUT DECK COULD NOT BE READ FROM STANDARD INPUT");
    }
    std::rewind(copy);
    return copy;
}

std::vector<std::string> arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

void write_terminal(std::string_view text) {
    const int unit = kvc11i(1);
    if (unit_is_open(unit)) {
        unit_write(unit, text);
        unit_flush(unit);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

}  // namespace

std::string job_name_from_args(std::span<const std::string> args) {
    if (args.empty()) return "pname";
    const bool use_second = args.size() >= 2 && !trim_right(args[1]).empty();
    std::string_view arg = trim_right(use_second ? args[1] : args[0]);
    // A blank deck argument means the deck INPUT.DAT, which names the job.
    if (!use_second && arg.empty()) arg = "INPUT.DAT";
    std::string_view name = arg.substr(file_name_start(arg));
    if (!use_second) {
        const auto dot = name.rfind('.');
        if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    }
    if (trim(name).empty())
        throw EntryError(" *** ERROR: NO JOB NAME CAN BE TAKEN FROM THE ARGUMENT \"" + std::string(arg) +
                         "\"");
    if (name.size() > kMaxJobName)
        throw EntryError(" *** ERROR: THE JOB NAME \"" + std::string(name) + "\" HAS " +
                         std::to_string(name.size()) + " CHARACTERS; AT MOST " +
                         std::to_string(kMaxJobName) + " ARE ALLOWED");
    return std::string(name);
}

std::string deck_path_from_arg(std::string_view arg) {
    const std::string_view path = trim_right(arg);
    if (path.empty()) return "INPUT.DAT";
    if (path.substr(file_name_start(path)).find('.') == std::string_view::npos)
        return std::string(path) + ".dat";
    return std::string(path);
}

std::string output_path_from_deck(std::string_view deck_path) {
    const auto start = file_name_start(deck_path);
    const auto dot = deck_path.rfind('.');
    if (dot != std::string_view::npos && dot >= start)
        return std::string(deck_path.substr(0, dot)) + ".out";
    return std::string(deck_path) + ".out";
}

CommandLine parse_command_line(std::span<const std::string> args) {
    CommandLine cl;
    cl.job_name = job_name_from_args(args);
    if (args.empty()) {
        cl.from_stdin = true;
        return cl;
    }
    cl.deck_path = deck_path_from_arg(args[0]);
    cl.output_path = output_path_from_deck(cl.deck_path);
    if (cl.output_path == cl.deck_path)
        throw EntryError(" *** ERROR: THE PRINTED OUTPUT \"" + cl.output_path +
                         "\" WOULD OVERWRITE THE INPUT DECK; RENAME THE DECK");
    return cl;
}

std::optional<std::string> process_environment(std::string_view name) {
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

RunSizes read_environment(const EnvLookup& lookup) {
    RunSizes sizes;
    // A variable that is set but blank counts as not set.
    auto value_of = [&](std::string_view name) -> std::optional<std::string> {
        auto v = lookup(name);
        if (!v) return std::nullopt;
        const std::string_view t = trim(*v);
        if (t.empty()) return std::nullopt;
        return std::string(t);
    };

    if (auto v = value_of("KELVORA_LENVEC")) {
        const auto words = parse_positive(*v, kMaxWords);
        if (!words)
            bad_variable("KELVORA_LENVEC", *v, "A POSITIVE WORK-ARRAY LENGTH IN WORDS IS REQUIRED");
        sizes.lenvec = *words;
    }
    if (auto v = value_of("KELVORA_IOBUFF")) parse_iobuff(*v, sizes);
    if (auto v = value_of("KELVORA_THREADS")) {
        const auto n = parse_positive(*v, kMaxThreads);
        if (!n) bad_variable("KELVORA_THREADS", *v, "A POSITIVE THREAD COUNT IS REQUIRED");
        sizes.threads = static_cast<int>(*n);
    } else if (auto omp = value_of("OMP_NUM_THREADS")) {
        // OpenMP allows a list of counts per nesting level; the first one is
        // the count of the outermost level, which is the one used here.
        const auto n = parse_positive(trim(std::string_view(*omp).substr(0, omp->find(','))), kMaxThreads);
        if (!n) bad_variable("OMP_NUM_THREADS", *omp, "A POSITIVE THREAD COUNT IS REQUIRED");
        sizes.threads = static_cast<int>(*n);
    }
    return sizes;
}

int kv00ge(std::string_view name, std::span<char> buffer) {
    std::fill(buffer.begin(), buffer.end(), ' ');
    const auto value = process_environment(name);
    if (!value) return 0;
    const std::size_t n = std::min(value->size(), buffer.size());
    std::copy_n(value->data(), n, buffer.data());
    std::size_t len = n;
    while (len > 0 && buffer[len - 1] == ' ') --len;
    return static_cast<int>(len);
}

void fill_unit_tables(bool deck_from_stdin) {
    kvc11i.reset();
    kvc11j.reset();
    kvc11k.reset();
    kvc00c.reset();
    kvc11i(3) = deck_from_stdin ? 5 : 9;
}

void set_run_date(const std::tm& when) {
    kvc00v(3) = when.tm_mon + 1;
    kvc00v(4) = when.tm_mday;
    kvc00v(5) = when.tm_year + 1900;
    kvc00v(6) = when.tm_hour;
    kvc00v(7) = when.tm_min;
}

void open_deck_and_output(const CommandLine& cl) {
    if (cl.from_stdin) {
        unit_attach(kvc11i(3), copy_stdin_to_private_file(), true, "");
        return;  // the printed output stays on standard output
    }
    std::error_code ec;
    const auto status = std::filesystem::status(cl.deck_path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw EntryError(" *** ERROR: THE INPUT FILE \"" + cl.deck_path + "\" CANNOT BE OPENED: " +
                         ec.message());
    if (!std::filesystem::exists(status))
        throw EntryError(" *** ERROR: THE INPUT FILE \"" + cl.deck_path + "\" DOES NOT EXIST");
    if (std::filesystem::is_directory(status))
        throw EntryError(" *** ERROR: THE INPUT FILE \"" + cl.deck_path + "\" IS A DIRECTORY");
    std::FILE* deck = std::fopen(cl.deck_path.c_str(), "r");
    if (!deck)
        throw EntryError(" *** ERROR: THE INPUT FILE \"" + cl.deck_path +
                         "\" CANNOT BE OPENED: " + std::strerror(errno));
    unit_attach(kvc11i(3), deck, true, cl.deck_path);
    std::FILE* out = std::fopen(cl.output_path.c_str(), "w");
    if (!out)
        throw EntryError(" *** ERROR: THE OUTPUT FILE \"" + cl.output_path +
                         "\" CANNOT BE CREATED: " + std::strerror(errno));
    unit_attach(kvc11i(4), out, true, cl.output_path);
}

void reset_run_state() {
    kv03_pool_shutdown();
    if (dm_ready()) dm_reset();
    reset_units();
    reset_tally();
    reset_timers();
    disk_usage_reset();
    reset_all_commons();
    run_sizes = RunSizes{};
}

int program_main(int argc, char** argv) {
    int status = 0;
    try {
        // Exit code and near-singular flag cleared; an interrupt ends the
        // program the default way.
        reset_entry_commons();
        std::signal(SIGINT, SIG_DFL);
        reset_units();
        reset_tally();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        set_run_date(local);

        const std::vector<std::string> args = arguments(argc, argv);
        const CommandLine cl = parse_command_line(args);
        fill_unit_tables(cl.from_stdin);
        run_sizes = read_environment();
        kvc03n.set(cl.job_name);  // fits: the length was checked

        kv00sy(1);  // the run banner on the terminal
        open_deck_and_output(cl);
        kv0000();
        status = kvc00e(1);
    } catch (const EntryError& e) {
        write_terminal(e.what());
        status = 1;
    } catch (const FatalStop& stop) {
        status = report_fatal_stop(stop);
    } catch (const std::bad_alloc&) {
        status = report_fatal_stop(FatalStop(" NOT ENOUGH MEMORY TO CONTINUE THE RUN"));
    } catch (const std::exception& e) {
        status = report_fatal_stop(FatalStop(std::string(" UNEXPECTED ERROR: ") + e.what()));
    }
    reset_units();  // flushes and closes every file of the run
    return status;
}

}  // namespace kelvora
