#include "input/deck_copy.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/entry_codes.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/process_hooks.hpp"
#include "run/program_entry.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

BulkCopyState bulk_copy_state;

namespace {

namespace fs = std::filesystem;

// Short-field length handed to the statement parser and the normaliser (how
// many characters of the line go into field 1 after a conversion error).
constexpr int kShortField = 8;
// Columns searched for the statement word of a line.
constexpr std::size_t kWordColumns = 80;
// Work text of a statement field (the statement readers hold 20 characters).
constexpr int kStatementWorkText = 20;

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// A line without its trailing blanks and carriage returns (a deck written
// with CR LF line ends carries a carriage return at the end of each line).
std::string_view trim_line_end(std::string_view s) {
    const char cr = kvc00c(4);
    while (!s.empty() && (s.back() == ' ' || s.back() == cr)) s.remove_suffix(1);
    return s;
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// The first 256 characters of a record, blank-padded.
std::string card_image(std::string_view record) {
    std::string s(record.substr(0, kDeckLineLength));
    s.resize(kDeckLineLength, ' ');
    return s;
}

// The statement word: `length` characters from the first character within
// the first `columns` columns that is neither blank nor TAB, in upper case
// (blank when the columns hold none).
std::string command_word(std::string_view line, std::size_t columns, std::size_t length) {
    const std::string_view head = line.substr(0, columns);
    std::size_t i = 0;
    while (i < head.size() && blank_or_tab(head[i])) ++i;
    std::string word(length, ' ');
    if (i < head.size()) {
        const std::string_view w = line.substr(i, length);
        w.copy(word.data(), w.size());
    }
    return upper(word);
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void write_scratch(int unit, std::string_view line) { unit_write(unit, trim_right(line)); }

// The absolute, lexically normal path under which the unit table knows a
// file.
std::string path_key(const std::string& path) {
    std::error_code ec;
    const fs::path abs = fs::absolute(fs::path(path), ec);
    if (ec) return path;
    return abs.lexically_normal().string();
}

UnitMode text_file_mode() {
    UnitMode mode;
    mode.form = UnitForm::Formatted;
    mode.sequential = true;
    return mode;
}

// Refusals of an included file end the run, as every refusal of the file
// layer does.
[[noreturn]] void refuse_file(std::string_view tag, std::string_view name, int code, int arg) {
    const std::array<int, 1> a{arg};
    kv0399(tag, name, code, a);
    kv0098();
}

[[noreturn]] void refuse_include_name(std::string_view name) {
    kv0399("12FN", name, 31101);
    kv0098();
}

// Opens the included file for reading on unit. Only a regular file is
// accepted: a device or a FIFO would never end (or never answer), so it is
// refused like an invalid name. So is a file the run writes itself (the
// printed output, the scratch copy, the run's result and scratch files):
// reading it while it grows would never end either. The file is opened
// without waiting (a FIFO would block the open) and checked on the open
// descriptor itself, by device and inode, so that no other spelling of the
// name or link to the file gets past the check and nothing can be swapped in
// between the check and the read.
void open_include(int unit, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) refuse_file("0312", path, 31203, kStatusOld);
        refuse_file("0312", path, 31241, err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || written_by_run(fd)) {
        ::close(fd);
        refuse_include_name(path);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        refuse_file("0312", path, 31241, err);
    }
    std::FILE* f = ::fdopen(fd, "r");
    if (!f) {
        const int err = errno;
        ::close(fd);
        refuse_file("0312", path, 31241, err);
    }
    unit_attach(unit, f, true, path_key(path), text_file_mode());
}

// The name of the included file as it is opened: without a trailing "/".
std::string include_file_name(std::string_view includ) {
    std::string fn(trim_right(includ));
    if (!fn.empty() && fn.back() == '/') fn.pop_back();
    return fn;
}

// An INCLUDE statement read from the deck: takes the name (a quoted name may
// go on over the following deck lines, each of which leaves a blank line in
// the scratch copy), writes the joined statement to the scratch copy and
// opens the file. A name that cannot be read ends the run.
void start_include(std::string_view routine, int deck_unit, int scratch_unit, int include_unit,
                   int& decklines, int& inclines, std::string& buf, std::string& includ,
                   int& infile, int& lineerr) {
    includ.clear();
    const std::array<int, 1> code{kIncludeEntryCode};
    auto too_long = [&] {
        lineerr += 1;
        kv1299(routine, 129199, code);
    };

    int state = -1;
    std::string name;
    if (trim_right(buf).size() > kDeckLineLength) {
        too_long();
    } else {
        kv12ic(buf, kIncludeEntryCode, state, name, lineerr);
        while (state == 0) {
            std::string next;
            if (!unit_read(deck_unit, next)) {  // the deck ends inside the quoted name
                too_long();
                break;
            }
            decklines += 1;
            std::string joined = std::string(trim_line_end(buf)) + next;
            if (trim_right(joined).size() > kDeckLineLength) {
                too_long();
                break;
            }
            buf = std::move(joined);
            write_scratch(scratch_unit, "");
            kv12ic(buf, kIncludeEntryCode, state, name, lineerr);
        }
    }
    if ((state != 1 && state != 2) || trim_right(name).empty()) refuse_include_name(name);

    includ = name;
    decklines += 1;
    write_scratch(scratch_unit, buf);
    open_include(include_unit, include_file_name(includ));
    inclines = 0;
    infile = kReadingInclude;
}

// The end of the unit being read: the deck has ended, or the included file
// has, whose marker line then follows its lines in the scratch copy.
void end_of_unit(std::string_view routine, int scratch_unit, int include_unit, int decklines,
                 int inclines, std::string& includ, int& infile, int& lineerr) {
    if (infile == kReadingDeck) {
        infile = kDeckEnded;
        return;
    }
    const std::string fn = include_file_name(includ);
    if (inclines == 0) {
        lineerr += 1;
        kv1299(routine, 129233);
        unit_write(kvc11i(4), "");
        unit_write(kvc11i(4), "    CHECK: " + fn);
    }
    kv0312(include_unit, fn, kFormFormatted, 0, kStatusCloseKeep);
    write_scratch(scratch_unit, include_end_marker(decklines));
    includ.clear();
    infile = kIncludeEnded;
}

// A line read from the deck itself: an INCLUDE statement starts reading the
// file it names, any other line goes to the scratch copy as read and counts
// as a deck line.
void copy_deck_line(std::string_view routine, bool include, std::string_view as_read, int deck_unit,
                    int scratch_unit, int include_unit, int& decklines, int& inclines,
                    std::string& buf, std::string& includ, int& infile, int& lineerr) {
    if (include) {
        start_include(routine, deck_unit, scratch_unit, include_unit, decklines, inclines, buf,
                      includ, infile, lineerr);
    } else {
        write_scratch(scratch_unit, as_read);
        decklines += 1;
    }
}

bool valid_infile(std::string_view routine, int infile, int& lineerr) {
    if (infile == kReadingDeck || infile == kReadingInclude) return true;
    lineerr += 1;
    const std::array<int, 1> a{infile};
    kv1299(routine, 129419, a);
    return false;
}

// The 72 characters of a title statement: fields 3, 4 and 5 and the first
// 12 characters of field 6 (the text behind "=", in 20-character pieces).
std::string title_text(const CardFields& f) {
    std::string t;
    for (int k = 3; k <= 6; ++k) {
        std::string piece(f.cval(k));
        piece.resize(20, ' ');
        t += piece;
    }
    t.resize(72);
    return t;
}

}  // namespace

std::string include_end_marker(int decklines) { return "INCLUDF," + fline("(I8)", decklines); }

// Job name -----------------------------------------------------------------------

void kv12pn(std::span<const std::string> args, std::string& jobname, std::string& second) {
    jobname = job_name_from_args(args);
    kvc03n.set(jobname);  // fits: job_name_from_args refuses longer names
    second = " ";
    kv09pn(jobname);
}

void kv12pn(std::string& jobname, std::string& second) {
    const std::string taken(kvc03n.trimmed());
    if (taken.empty()) {
        kv12pn(std::span<const std::string>{}, jobname, second);
        return;
    }
    jobname = taken;
    second = " ";
    kv09pn(jobname);
}

// Scratch copy --------------------------------------------------------------------

std::string scratch_deck_name(int n, int rank) {
    std::string name = "TOLMAXS000.INPUT";
    const std::string counter = fline("(I3.3)", n % 1000);
    name.replace(7, 3, counter);
    const std::string suffix = rank >= 0 && rank < 100 ? "_" + fline("(I2.2)", rank)
                                                        : fline("(I3.3)", ((rank % 1000) + 1000) % 1000);
    name.replace(13, 3, suffix);
    return name;
}

void kv12f4(int unit, int kind, std::string& name, int& errcount) {
    errcount = 0;
    if (kind != 2)
        kv0998(" PROGRAMMING ERROR IN KV12F4: SCRATCH DECK COPY KIND " + std::to_string(kind));
    if (unit <= 0 || unit > kMaxUnit || unit_is_open(unit))
        kv0998(" PROGRAMMING ERROR IN KV12F4: UNIT " + std::to_string(unit) +
               " IS NOT FREE FOR THE SCRATCH DECK COPY");

    const int rank = jn09me();
    constexpr int kAttempts = 1000;
    for (int n = 0; n < kAttempts; ++n) {
        name = scratch_deck_name(n, rank);
        const std::string path = apply_sdir_rule(name);
        // Exclusive creation: an existing name (also a dangling link) is
        // skipped, never opened.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            errcount = 1;
            kv1299("KV12F4", 129289);
            return;
        }
        std::FILE* f = ::fdopen(fd, "w+");
        if (!f) {
            ::close(fd);
            ::unlink(path.c_str());
            errcount = 1;
            kv1299("KV12F4", 129289);
            return;
        }
        unit_attach(unit, f, true, path_key(path), text_file_mode());
        return;
    }

    const int out = kvc11i(4);
    unit_write(out, "");
    unit_write(out, "     ERROR MESSAGE FROM SUBROUTINE  KV12F4 ");
    unit_write(out, "     TOO MANY SCRATCH FILES EXIST. PLEASE DELETE ");
    unit_write(out, "     UNNECESSARY SCRATCH FILES SUCH AS TOLMAXS000.INPUT ~ ");
    unit_write(out, "     TOLMAXS999.INPUT. ");
    unit_write(out, "");
    errcount = 1;
    kv1299("KV12F4", 129289);
}

// INCLUDE -------------------------------------------------------------------------

void kv12ic(std::string_view line, int icard, int& state, std::string& name, int& errcount) {
    state = -1;
    name.clear();
    auto fail = [&] {
        state = -1;
        name.clear();
        errcount += 1;
        const std::array<int, 1> a{icard};
        kv1299("KV12IC", 129199, a);
    };

    // A carriage return at the end of the line counts as a blank, so that
    // decks with CR LF line ends name the same files.
    line = trim_line_end(line);
    const std::size_t mark = line.find_first_of("'=");
    if (mark == std::string_view::npos) return fail();
    state = line[mark] == '\'' ? 0 : 2;
    const std::size_t begin = line.find_first_not_of(' ', mark + 1);
    if (begin == std::string_view::npos) return fail();
    std::string_view text = line.substr(begin);

    if (state == 0 && !text.empty() && text.back() == '\'') {
        text.remove_suffix(1);
        state = 1;
    }
    if (text.find('\'') != std::string_view::npos) return fail();
    name = std::string(text);
}

// Copying -------------------------------------------------------------------------

void kv12f5(int deck_unit, int scratch_unit, int include_unit, int& decklines, int& inclines,
            std::string& buf, std::string& includ, std::string& string, CardFields& fields,
            int& nfield, int& infile, int& lineerr) {
    constexpr std::string_view kRoutine = "KV12F5";
    lineerr = 0;
    nfield = 0;
    string.assign(kDeckLineLength, ' ');
    if (!valid_infile(kRoutine, infile, lineerr)) return;

    std::string record;
    if (!unit_read(infile == kReadingDeck ? deck_unit : include_unit, record)) {
        end_of_unit(kRoutine, scratch_unit, include_unit, decklines, inclines, includ, infile, lineerr);
        return;
    }
    buf = std::move(record);
    string = card_image(buf);
    const std::string as_read = string;

    const bool include = starts_with(command_word(string, kWordColumns, 8), "INCLUDE");
    if (!include)
        kv12is(string, static_cast<int>(kDeckLineLength), fields, kShortField, nfield, kStatementWorkText,
               lineerr);

    if (infile == kReadingDeck) {
        copy_deck_line(kRoutine, include, as_read, deck_unit, scratch_unit, include_unit, decklines,
                       inclines, buf, includ, infile, lineerr);
        return;
    }
    if (include) {  // an included file may not include another
        lineerr += 1;
        kv1299(kRoutine, 129233);
        return;
    }
    write_scratch(scratch_unit, as_read);
    inclines += 1;
}

void kv12f6(int deck_unit, int scratch_unit, int include_unit, int& decklines, int& inclines,
            std::string& buf, std::string& includ, std::string& string, CardFields& fields,
            int& nfield, int lcard, int& iread, int& infile, int& lineerr) {
    constexpr std::string_view kRoutine = "KV12F6";
    lineerr = 0;
    nfield = 0;
    if (!valid_infile(kRoutine, infile, lineerr)) return;

    if (iread == 1) {
        // The line the normaliser handed back on the previous call.
        buf = bulk_copy_state.pending_line;
    } else {
        std::string record;
        if (!unit_read(infile == kReadingDeck ? deck_unit : include_unit, record)) {
            end_of_unit(kRoutine, scratch_unit, include_unit, decklines, inclines, includ, infile,
                        lineerr);
            return;
        }
        buf = std::move(record);
    }
    string = card_image(buf);
    const std::string as_read = string;
    const std::string cmmnd = command_word(string, kDeckLineLength, 8);

    int converr = 0;
    kv12in(string, static_cast<int>(kDeckLineLength), fields, kShortField, nfield, 0, iread, converr);
    if (iread == 1) {
        bulk_copy_state.pending_line = buf;
        return;
    }
    bulk_copy_state.pending_line.clear();

    const bool enddata = starts_with(cmmnd, "ENDDATA");
    if (converr == 1 || converr == -1 || converr == 2) {
        const std::string_view label = fields.cval(1);
        const int entry = (starts_with(label, "+") || starts_with(label, "*")) ? lcard : kv12tb(label);
        if (converr == 2) {
            if (!enddata) {
                lineerr += 1;
                const std::array<int, 1> a{entry};
                kv1299(kRoutine, 120033, a);
            } else if (entry == kUnknownEntry) {
                // ENDDATA gets no 120033 of its own, but its label is no
                // entry name: the lookup has printed the unrecognised
                // statement report, which is an error of the line.
                lineerr += 1;
            }
        } else {
            lineerr += 1;
            // The only conversion error left is a free field too long for
            // its slot: name that field.
            const std::array<int, 2> a{entry, card_normaliser.failed_field};
            kv1299(kRoutine, 120002, a);
        }
    }

    const bool include = starts_with(cmmnd, "INCLUDE");
    if (infile == kReadingDeck) {
        copy_deck_line(kRoutine, include, as_read, deck_unit, scratch_unit, include_unit, decklines,
                       inclines, buf, includ, infile, lineerr);
        return;
    }
    if (enddata) {
        lineerr += 1;
        kv1299(kRoutine, 129626);
        return;
    }
    if (include) {
        lineerr += 1;
        kv1299(kRoutine, 129625);
        return;
    }
    write_scratch(scratch_unit, as_read);
    inclines += 1;
}

// First pass ------------------------------------------------------------------------

void kv12su(std::string& title, std::string& subtitle, int& iecho, int& nk2uu, int& nm2uu,
            int& nk2uu1, int& nm2uu1, int& nesldisp, int& neslconf, int& leslconf,
            std::string& buf, std::string& includ, int scratch_unit, int include_unit,
            int& decklines, int& inclines, int deck_unit, int& errcount, int& warncount) {
    title.assign(72, ' ');
    subtitle.assign(72, ' ');
    iecho = 0;
    nk2uu = nm2uu = nk2uu1 = nm2uu1 = 0;
    nesldisp = neslconf = leslconf = 0;

    CardFields fields = CardFields::statement();
    std::string string;
    int infile = kReadingDeck;
    const int decklines_at_start = decklines;

    for (;;) {
        string.assign(kDeckLineLength, ' ');
        fields.clear();
        int nfield = 0;
        int lineerr = 0;
        kv12f5(deck_unit, scratch_unit, include_unit, decklines, inclines, buf, includ, string,
               fields, nfield, infile, lineerr);

        if (infile == kDeckEnded) {
            errcount += 1;
            kv1299("KV12SU", decklines == decklines_at_start ? 129047 : 120040);
            return;
        }
        errcount += lineerr;
        if (errcount != 0) return;
        if (infile == kIncludeEnded) {
            infile = kReadingDeck;
            continue;
        }

        const std::string word = upper(fields.cval_trimmed(1));
        if (word.empty() || word[0] == '$' || word[0] == '\t') continue;

        if (starts_with(word, "TITL")) {
            title = title_text(fields);
        } else if (starts_with(word, "SUBT") || word == "STITLE") {
            subtitle = title_text(fields);
        } else if (word == "ECHO") {
            const std::string mode = upper(fields.cval_trimmed(3));
            if (starts_with(mode, "NO"))
                iecho = 0;
            else if (starts_with(mode, "SORT"))
                iecho = 1;
            else if (starts_with(mode, "UN"))
                iecho = 2;
            else if (starts_with(mode, "BOTH"))
                iecho = 3;
        } else if (word == "LINE") {
            if (fields.indx(3) == kFieldInteger) {
                kvc12p(2) = fields.ival(3);
                if (kvc12p(2) < 40) {
                    warncount += 1;
                    kv1299("KV12SU", -129253);
                    kvc12p(2) = 40;
                }
            }
            if (fields.indx(4) == kFieldInteger) kvc12p(1) = fields.ival(4);
        } else if (word == "K2UU") {
            nk2uu += 1;
        } else if (word == "M2UU") {
            nm2uu += 1;
        } else if (word == "K2UU1") {
            nk2uu += 1;
            nk2uu1 += 1;
        } else if (word == "M2UU1") {
            nm2uu += 1;
            nm2uu1 += 1;
        } else if (starts_with(word, "ESLD")) {
            nesldisp += 1;
        } else if (starts_with(word, "ESLC")) {
            neslconf += 1;
            std::string file;
            int id = 0;
            kv12di(buf, 230, file, id, errcount);
            leslconf += static_cast<int>(trim_right(file).size());
        } else if (word == "BEGIN") {
            return;
        }
    }
}

}  // namespace kelvora
