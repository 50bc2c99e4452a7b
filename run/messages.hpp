// The message engine and the run-wide message tally.
//
// Every module's message routine (kv0299, kv0399, kv0499, kv1299, ...) keeps
// its texts as a table of MessageText rows and prints through kv_message;
// nothing else writes message headers or counts codes.
//
// Text notation of a table row (one string; lines separated by '\n'):
//   - each line is printed after five blanks; a line that starts with {n}
//     (n a number, e.g. {0}, {13}) is printed after exactly n blanks instead;
//   - an empty line inside the text is an empty printed line;
//   - {Ik}      integer argument k (1-based) right-aligned in 8 columns;
//     {Ik w}    ... in w columns; {Ik+1} argument k plus one, 8 columns;
//     {Ik:FMT}  ... under a Fortran descriptor, e.g. {I1:I7};
//     {Ik-1}    likewise an offset below; {Ik+n w} and {Ik+n:FMT} combine;
//   - {Rk}      real argument k in general form, 13 columns (module-12 G form:
//               six significant digits, fixed form followed by four blanks
//               for 0.1 <= |x| < 10**6 after rounding, else 0.123457E+07);
//     {Rk e}    1PE13.5; {Rk:FMT} under a Fortran descriptor, e.g. {R1:1PE12.4};
//   - {Ak}      text argument k as it is; {Ak w} padded or cut to w columns;
//     {Ak:FMT}  ... under a Fortran descriptor, e.g. {A1:A8};
//   - {D}       the line "***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***"
//               (five blanks before it), printed before the rest; a line
//               holding nothing but {D} prints no line of its own;
//   - {{ and }} stand for literal braces;
//   - any other {...} token is passed to the module's resolver (entry names,
//     word tables); an unknown token is a programming error.
// Numbers too wide for their columns fill them with asterisks. An argument
// that the caller did not pass, or a malformed or unknown token, throws
// std::invalid_argument (a programming error, caught by tests).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Header layouts.
//  Standard: an empty line; five blanks, "ERROR MESSAGE FROM SUBROUTINE " and
//    "KV"+tag in double quotes; five blanks, "ERROR CODE =" and the code
//    without its sign in 7 columns (WARNING forms for a negative code). The
//    text follows; no empty line after it.
//  Module12: an empty line; five blanks, "ERROR MESSAGE FROM SUBROUTINE " and
//    the routine name right-aligned in ten columns without quotes; five
//    blanks, "ERROR CODE =" and the code in 8 columns. The text follows and
//    then one empty line unless the row says no_blank_after.
//  In both styles a row with an empty text prints the header alone.
enum class HeaderStyle { Standard, Module12 };

struct MessageText {
    int code;               // without sign
    std::string_view text;  // in the notation above; empty: header only
    bool no_blank_after = false;
};

struct MessageArgs {
    std::span<const int> i{};
    std::span<const double> r{};
    std::span<const std::string> a{};
};

// Resolves a module-specific token (without braces) into printed text.
// Returns false when the token is unknown.
using MessageResolver =
    std::function<bool(std::string_view token, const MessageArgs& args, std::string& out)>;

struct MessageModule {
    int module;                          // module number (3 for kv0399)
    HeaderStyle style;
    std::span<const MessageText> texts;  // sorted by code or not; looked up by code
    MessageResolver resolver{};          // optional
    // Text for a code the table does not hold (default
    // "***** UNDEFINED ERROR MESSAGE *****").
    std::string_view undefined_text{};
    // Optional: the row for a code the table does not hold (called with the
    // code without its sign), tried before undefined_text; std::nullopt
    // falls back to undefined_text. Lets a module give ranges of codes a
    // common text without listing each of them.
    std::function<std::optional<MessageText>(int code)> fallback{};
    // When positive: a warning that passes the tally is not printed while the
    // module's DIAG level (kvc12e word `module`) equals this value.
    int quiet_warning_level = 0;
    // Columns of the code in the header line; 0 takes the style's own width
    // (7 for Standard, 8 for Module12).
    int code_width = 0;
};

// Passes the tally, prints the header and the text of code (negative: a
// warning) for the routine. routine is "KV"+tag for the Standard style (the
// caller passes the tag, e.g. "0312", and the engine prefixes "KV") and the
// full routine name for Module12. Prints on the printed output unit
// (kvc11i word 4). Returns false when the message was not printed (the
// tally suppressed it, or the module's quiet_warning_level silenced it).
// Code 0 is no message code: std::invalid_argument.
bool kv_message(const MessageModule& module, std::string_view routine, int code,
                const MessageArgs& args = {});

// The lines a message would print (no tally, no output): used by
// kv_message and by tests.
std::vector<std::string> message_lines(const MessageModule& module, std::string_view routine,
                                       int code, const MessageArgs& args = {});

// Expands one row text (without header) into printed lines.
std::vector<std::string> expand_message_text(const MessageModule& module, std::string_view text,
                                             const MessageArgs& args);

// The run-wide tally. Counts code (up to 100 distinct codes; a 101st new
// code only sets the overflow mark, and is remembered as an error when it is
// one). suppress is set to 1 when code is a warning whose count now exceeds
// the warning limit (read from DIAG word 11 at the time of the call: 0 gives
// 10, 1 no limit, n gives n), else 0.
// Code 0 prints the summary, sorted by code, on the printed output (the
// terminal unit when the printed output is not open); nothing when no code
// was counted. Safe to call from several threads.
//
// Summary layout, each part only when it has rows:
//   ""
//   " ***** THE FOLLOWING WARNINGS WERE GENERATED DURING THE RUN:"
//   ""
//   "         CODE        COUNT"
//   one row per warning code in ascending order of the code without its
//   sign: 5X, I8 code, "*" when the warning limit suppressed it at least once
//   (else a blank), I12 count; after the rows, when a "*" was printed, ""
//   and "     * WARNING LIMIT EXCEEDED: LATER OCCURRENCES WERE NOT PRINTED.";
//   the same block for errors ("***** THE FOLLOWING ERRORS WERE GENERATED
//   DURING THE RUN:"), never marked;
//   when more than 100 distinct codes occurred, "" and tally_overflow_box().
void kv9999(int code, int& suppress);
// The summary lines kv9999(0) prints.
std::vector<std::string> tally_summary_lines();
// The box of the summary for more than 100 distinct codes.
std::vector<std::string> tally_overflow_box();
// Total count of error (positive) codes counted so far.
int tally_error_count();
struct TallyCounts {
    int error_codes = 0;    // distinct error codes held
    int errors = 0;         // their total count
    int warning_codes = 0;  // distinct warning codes held
    int warnings = 0;       // their total count
    bool overflow = false;  // more than 100 distinct codes occurred
    int overflow_errors = 0;  // occurrences of error codes not held for want of room
};
TallyCounts tally_counts();
// True when an error (positive) code was counted, held or not: the run's
// exit status is 1 then, whichever phase printed the message.
bool tally_holds_errors();
// The signed codes held, most recently counted first.
std::vector<int> tally_codes();
// The count of a signed code (0 when it is not held).
int tally_count(int code);
// Clears the tally (tests, start of run).
void reset_tally();

}  // namespace kelvora
