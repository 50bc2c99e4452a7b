// The message engine (headers and row texts of every module's numbered
// messages) and the run-wide message tally.
#include "run/messages.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

constexpr std::string_view kDebugLine = "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***";
constexpr std::string_view kUndefinedText = "***** UNDEFINED ERROR MESSAGE *****";

[[noreturn]] void bad_token(std::string_view token, std::string_view why) {
    throw std::invalid_argument("message token {" + std::string(token) + "}: " + std::string(why));
}

// Reads an unsigned decimal number at t[pos]; false when none is there.
bool read_number(std::string_view t, std::size_t& pos, int& value) {
    std::size_t end = pos;
    while (end < t.size() && std::isdigit(static_cast<unsigned char>(t[end]))) ++end;
    if (end == pos) return false;
    const auto res = std::from_chars(t.data() + pos, t.data() + end, value);
    if (res.ec != std::errc()) return false;
    pos = end;
    return true;
}

template <class T>
const T& argument(std::string_view token, std::span<const T> list, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > list.size())
        bad_token(token, "argument " + std::to_string(k) + " was not passed");
    return list[static_cast<std::size_t>(k - 1)];
}

// The module-12 general form of a real: six significant digits in thirteen
// columns; fixed form followed by four blanks for 0.1 <= |x| < 10**6 (after
// rounding), any other value (zero included) as 0.123457E+07.
std::string general_13(double x) {
    if (x == 0.0) return edit_e(x, 13, 6);
    return edit_g(x, 13, 6);
}

std::string with_format(std::string_view fmt, const FVal& v) {
    return fformat_line(fmt, std::span<const FVal>(&v, 1));
}

// Expands one {token} of the standard kinds; false when the token is none
// of them (it then goes to the module's resolver).
bool standard_token(std::string_view token, const MessageArgs& args, std::string& out) {
    if (token.size() < 2) return false;
    const char kind = token[0];
    if (kind != 'I' && kind != 'R' && kind != 'A') return false;
    std::size_t pos = 1;
    int k = 0;
    if (!read_number(token, pos, k)) return false;
    int offset = 0;
    if (kind == 'I' && pos < token.size() && (token[pos] == '+' || token[pos] == '-')) {
        const bool minus = token[pos] == '-';
        ++pos;
        if (!read_number(token, pos, offset)) bad_token(token, "an offset needs a number");
        if (minus) offset = -offset;
    }
    std::string_view fmt;
    int width = -1;
    bool exponent_form = false;
    if (pos < token.size()) {
        if (token[pos] == ':') {
            fmt = token.substr(pos + 1);
            if (fmt.empty()) bad_token(token, "a format is missing");
        } else if (token[pos] == ' ') {
            ++pos;
            if (kind == 'R') {
                if (token.substr(pos) != "e") bad_token(token, "a real takes \"e\" or a format");
                exponent_form = true;
            } else {
                if (!read_number(token, pos, width) || pos != token.size() || width < 1)
                    bad_token(token, "a column count is malformed");
            }
        } else {
            bad_token(token, "unexpected text after the argument number");
        }
    }
    switch (kind) {
        case 'I': {
            const std::int64_t v =
                static_cast<std::int64_t>(argument(token, args.i, k)) + offset;
            if (!fmt.empty()) out = with_format(fmt, FVal(static_cast<long long>(v)));
            else out = edit_i(v, width > 0 ? width : 8);
            return true;
        }
        case 'R': {
            const double v = argument(token, args.r, k);
            if (!fmt.empty()) out = with_format(fmt, FVal(v));
            else if (exponent_form) out = edit_e(v, 13, 5, 0, 1);
            else out = general_13(v);
            return true;
        }
        default: {
            const std::string& v = argument(token, args.a, k);
            if (!fmt.empty()) {
                out = with_format(fmt, FVal(v));
            } else if (width > 0) {
                out = v.substr(0, static_cast<std::size_t>(width));
                out.resize(static_cast<std::size_t>(width), ' ');
            } else {
                out = v;
            }
            return true;
        }
    }
}

struct ExpandedLine {
    std::string text;
    bool only_debug_mark = false;
};

// Expands the tokens of one line (without its indentation mark).
ExpandedLine expand_line(const MessageModule& module, std::string_view line,
                         const MessageArgs& args, bool& debug) {
    ExpandedLine result;
    bool any_text = false;
    bool any_mark = false;
    std::string& out = result.text;
    for (std::size_t p = 0; p < line.size();) {
        const char c = line[p];
        if (c == '{' && p + 1 < line.size() && line[p + 1] == '{') {
            out.push_back('{');
            any_text = true;
            p += 2;
            continue;
        }
        if (c == '}' && p + 1 < line.size() && line[p + 1] == '}') {
            out.push_back('}');
            any_text = true;
            p += 2;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            any_text = true;
            ++p;
            continue;
        }
        const std::size_t close = line.find('}', p + 1);
        if (close == std::string_view::npos) bad_token(line.substr(p + 1), "the brace is not closed");
        const std::string_view token = line.substr(p + 1, close - p - 1);
        p = close + 1;
        if (token == "D") {
            debug = true;
            any_mark = true;
            continue;
        }
        any_text = true;
        std::string piece;
        if (standard_token(token, args, piece)) {
            out += piece;
            continue;
        }
        if (module.resolver && module.resolver(token, args, piece)) {
            out += piece;
            continue;
        }
        bad_token(token, "unknown token");
    }
    result.only_debug_mark = any_mark && !any_text;
    return result;
}

const MessageText* find_row(const MessageModule& module, int key) {
    for (const MessageText& row : module.texts)
        if (row.code == key) return &row;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The tally.

constexpr std::size_t kTallyCapacity = 100;

struct TallyEntry {
    int code = 0;
    int count = 0;
    bool over_limit = false;  // the warning limit suppressed it at least once
};

struct Tally {
    std::mutex mutex;
    std::vector<TallyEntry> entries;  // most recently counted first
    bool overflow = false;
    int overflow_errors = 0;  // occurrences of error codes that found no room
};

Tally& tally() {
    static Tally t;
    return t;
}

// The warning limit in force now: DIAG word 11 of 0 gives 10, 1 gives no
// limit (0 here), any other value n gives n (no limit when not positive).
int warning_limit() {
    const int v = kvc12e(11);
    if (v == 0) return 10;
    if (v == 1) return 0;
    return v;
}

int abs_code(int code) { return code < 0 ? -code : code; }

std::vector<std::string> summary_block(const std::vector<TallyEntry>& rows, bool warnings) {
    std::vector<std::string> lines;
    if (rows.empty()) return lines;
    lines.emplace_back();
    lines.emplace_back(warnings ? " ***** THE FOLLOWING WARNINGS WERE GENERATED DURING THE RUN:"
                                : " ***** THE FOLLOWING ERRORS WERE GENERATED DURING THE RUN:");
    lines.emplace_back();
    lines.emplace_back("         CODE        COUNT");
    bool marked = false;
    for (const TallyEntry& e : rows) {
        const bool mark = warnings && e.over_limit;
        marked = marked || mark;
        lines.push_back(fline("(5X,I8,A1,I12)", abs_code(e.code), mark ? "*" : " ", e.count));
    }
    if (marked) {
        lines.emplace_back();
        lines.emplace_back("     * WARNING LIMIT EXCEEDED: LATER OCCURRENCES WERE NOT PRINTED.");
    }
    return lines;
}

}  // namespace

std::vector<std::string> expand_message_text(const MessageModule& module, std::string_view text,
                                             const MessageArgs& args) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    bool debug = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (line.empty()) {
            lines.emplace_back();
        } else {
            int indent = 5;
            bool marked = false;
            if (line.size() > 2 && line[0] == '{' && std::isdigit(static_cast<unsigned char>(line[1]))) {
                std::size_t p = 1;
                int n = 0;
                if (read_number(line, p, n) && p < line.size() && line[p] == '}') {
                    indent = n;
                    marked = true;
                    line.remove_prefix(p + 1);
                }
            }
            ExpandedLine e = expand_line(module, line, args, debug);
            if (!e.only_debug_mark) {
                std::string printed(static_cast<std::size_t>(indent), ' ');
                printed += e.text;
                // A line made of an indentation mark alone prints its blanks.
                if (e.text.empty() && line.empty() && !marked) printed.clear();
                lines.push_back(std::move(printed));
            }
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    if (debug) lines.insert(lines.begin(), std::string(kDebugLine));
    return lines;
}

std::vector<std::string> message_lines(const MessageModule& module, std::string_view routine,
                                       int code, const MessageArgs& args) {
    const int key = abs_code(code);
    const bool warning = code < 0;
    MessageText row{key, {}, false};
    if (const MessageText* found = find_row(module, key)) {
        row = *found;
    } else if (std::optional<MessageText> fb = module.fallback ? module.fallback(key) : std::nullopt) {
        row = *fb;
    } else {
        row.text = module.undefined_text.empty() ? kUndefinedText : module.undefined_text;
    }

    std::vector<std::string> lines;
    lines.emplace_back();
    const char* what = warning ? "WARNING" : "ERROR";
    if (module.style == HeaderStyle::Standard) {
        lines.push_back(std::string("     ") + what + " MESSAGE FROM SUBROUTINE \"KV" +
                        std::string(routine) + "\"");
        lines.push_back(std::string("     ") + what + " CODE =" +
                        edit_i(key, module.code_width > 0 ? module.code_width : 7));
    } else {
        lines.push_back(std::string("     ") + what + " MESSAGE FROM SUBROUTINE " +
                        edit_a(routine, 10));
        lines.push_back(std::string("     ") + what + " CODE =" +
                        edit_i(key, module.code_width > 0 ? module.code_width : 8));
    }
    if (row.text.empty()) return lines;
    for (std::string& l : expand_message_text(module, row.text, args)) lines.push_back(std::move(l));
    if (module.style == HeaderStyle::Module12 && !row.no_blank_after) lines.emplace_back();
    return lines;
}

bool kv_message(const MessageModule& module, std::string_view routine, int code,
                const MessageArgs& args) {
    // Code 0 is no message: passed to the tally it would print the summary.
    if (code == 0) throw std::invalid_argument("message code 0");
    // Expand first: a malformed row is a programming error and must not
    // leave a count behind.
    std::vector<std::string> lines = message_lines(module, routine, code, args);
    int suppress = 0;
    kv9999(code, suppress);
    if (suppress != 0) return false;
    if (code < 0 && module.quiet_warning_level > 0 &&
        kvc12e.level(module.module) == module.quiet_warning_level)
        return false;
    unit_write(kvc11i(4), lines);
    return true;
}

void kv9999(int code, int& suppress) {
    suppress = 0;
    if (code == 0) {
        const std::vector<std::string> lines = tally_summary_lines();
        if (lines.empty()) return;
        const int out = unit_is_open(kvc11i(4)) ? kvc11i(4) : kvc11i(1);
        unit_write(out, lines);
        return;
    }
    Tally& t = tally();
    std::lock_guard lock(t.mutex);
    auto it = std::find_if(t.entries.begin(), t.entries.end(),
                           [code](const TallyEntry& e) { return e.code == code; });
    TallyEntry* entry = nullptr;
    if (it != t.entries.end()) {
        ++it->count;
        std::rotate(t.entries.begin(), it, it + 1);
        entry = &t.entries.front();
    } else if (t.entries.size() < kTallyCapacity) {
        t.entries.insert(t.entries.begin(), TallyEntry{code, 1, false});
        entry = &t.entries.front();
    } else {
        t.overflow = true;
        if (code > 0) ++t.overflow_errors;
        return;
    }
    if (code < 0) {
        const int limit = warning_limit();
        if (limit > 0 && entry->count > limit) {
            suppress = 1;
            entry->over_limit = true;
        }
    }
}

std::vector<std::string> tally_overflow_box() {
    const std::string_view text[] = {
        "MORE THAN 100 DIFFERENT MESSAGE CODES OCCURRED DURING THE RUN.",
        "ONLY THE FIRST 100 CODES ARE COUNTED AND LISTED ABOVE.",
    };
    std::size_t width = 0;
    for (std::string_view t : text) width = std::max(width, t.size());
    const std::string rule = " " + std::string(width + 6, '*');
    std::vector<std::string> box{rule};
    for (std::string_view t : text) {
        std::string row = " *  " + std::string(t);
        row.resize(width + 5, ' ');
        row += " *";
        box.push_back(std::move(row));
    }
    box.push_back(rule);
    return box;
}

std::vector<std::string> tally_summary_lines() {
    std::vector<TallyEntry> warnings, errors;
    bool overflow = false;
    {
        Tally& t = tally();
        std::lock_guard lock(t.mutex);
        for (const TallyEntry& e : t.entries) (e.code < 0 ? warnings : errors).push_back(e);
        overflow = t.overflow;
    }
    auto by_code = [](const TallyEntry& a, const TallyEntry& b) {
        return abs_code(a.code) < abs_code(b.code);
    };
    std::sort(warnings.begin(), warnings.end(), by_code);
    std::sort(errors.begin(), errors.end(), by_code);
    std::vector<std::string> lines = summary_block(warnings, true);
    for (std::string& l : summary_block(errors, false)) lines.push_back(std::move(l));
    if (overflow) {
        lines.emplace_back();
        for (std::string& l : tally_overflow_box()) lines.push_back(std::move(l));
    }
    return lines;
}

TallyCounts tally_counts() {
    Tally& t = tally();
    std::lock_guard lock(t.mutex);
    TallyCounts c;
    for (const TallyEntry& e : t.entries) {
        if (e.code < 0) {
            ++c.warning_codes;
            c.warnings += e.count;
        } else {
            ++c.error_codes;
            c.errors += e.count;
        }
    }
    c.overflow = t.overflow;
    c.overflow_errors = t.overflow_errors;
    return c;
}

bool tally_holds_errors() {
    const TallyCounts c = tally_counts();
    return c.errors > 0 || c.overflow_errors > 0;
}

int tally_error_count() { return tally_counts().errors; }

std::vector<int> tally_codes() {
    Tally& t = tally();
    std::lock_guard lock(t.mutex);
    std::vector<int> codes;
    for (const TallyEntry& e : t.entries) codes.push_back(e.code);
    return codes;
}

int tally_count(int code) {
    Tally& t = tally();
    std::lock_guard lock(t.mutex);
    for (const TallyEntry& e : t.entries)
        if (e.code == code) return e.count;
    return 0;
}

void reset_tally() {
    Tally& t = tally();
    std::lock_guard lock(t.mutex);
    t.entries.clear();
    t.overflow = false;
    t.overflow_errors = 0;
}

}  // namespace kelvora
