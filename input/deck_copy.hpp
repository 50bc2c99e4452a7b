// The job name and the scratch copy of the input deck.
//
// Before any section of the deck is interpreted, the input phase takes the
// job name, creates a scratch copy of the deck and copies the executive and
// solution control sections into it up to BEGIN BULK (the first pass,
// kv12su), with every INCLUDE file expanded; the bulk data prescan copies the
// bulk data section later, line by line (kv12f6). Every reader after the
// first pass reads the scratch copy: one continuous text whose lines are
//   - every line of the deck as read;
//   - for an INCLUDE statement: one blank line per continuation line of the
//     statement, the statement itself (its lines joined), every line of the
//     included file, then the marker line "INCLUDF," with the deck line
//     number of the statement right-aligned in 8 columns.
// Lines are written without trailing blanks; a reader pads them again.
//
// The copy state is owned by the caller and passed to kv12f5 and kv12f6:
//   infile     kReadingDeck, kReadingInclude, kDeckEnded, or kIncludeEnded
//              (an included file has just ended: the caller sets it back to
//              kReadingDeck)
//   decklines  deck lines copied so far (INCLUDE statements with their
//              continuation lines included)
//   inclines   lines of the current included file copied so far
//   includ     the name of the included file being read (empty otherwise)
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

// Length of the deck's line buffer and of a card image.
inline constexpr std::size_t kDeckLineLength = 256;
// Longest INCLUDE file name.
inline constexpr std::size_t kIncludeNameLength = 256;
// The entry code of the INCLUDE statement.
inline constexpr int kIncludeEntryCode = 328;

// Values of the copy state infile.
inline constexpr int kReadingDeck = 0;
inline constexpr int kReadingInclude = 1;
inline constexpr int kDeckEnded = 2;
inline constexpr int kIncludeEnded = 3;

// The marker line written behind the lines of an included file.
std::string include_end_marker(int decklines);

// Job name ---------------------------------------------------------------------

// The job name of a command line (arguments without the program name):
// "pname" without arguments; else the second argument when there are two or
// more (directory dropped, extension kept), otherwise the first argument
// without its directory and extension. Sets kvc03n and jobname to it and
// second to a blank, and hands the name to kv09pn. A name that is blank or
// too long for kvc03n is refused (EntryError).
void kv12pn(std::span<const std::string> args, std::string& jobname, std::string& second);
// The same for the run's own command line, whose job name the program entry
// took into kvc03n by the same rule; a blank kvc03n is the command line
// without arguments.
void kv12pn(std::string& jobname, std::string& second);

// Scratch copy -------------------------------------------------------------------

// The name of the scratch copy with counter n (0..999) for process `rank`:
// "TOLMAXS" and the counter in three digits, ".IN" and the process suffix,
// "_" and the rank in two digits below 100, else the rank modulo 1000 in
// three digits ("TOLMAXS000.IN_00" for the first name of a single process).
std::string scratch_deck_name(int n, int rank);

// Creates the scratch copy on unit with kind 2 (the only kind of the
// system): tries the names of counters 0 to 999 in order and creates the
// first that does not exist, exclusively (a name that appears meanwhile is
// never opened) and readable by the owner only, as a formatted sequential
// text file. name receives the name used. When all 1000 names exist, the
// "TOO MANY SCRATCH FILES" block and message 129289 are printed and errcount
// is 1; any other failure to create the file gives 129289 and errcount 1
// as well. Otherwise errcount is 0. Any other kind, or a unit that is a
// standard unit or already open, is a programming error (fatal stop).
void kv12f4(int unit, int kind, std::string& name, int& errcount);

// INCLUDE ------------------------------------------------------------------------

// The file name of an INCLUDE statement line. The first quote (') or "="
// of the line decides the form: a quote gives state 0 (a quoted name that is
// not closed yet: the statement goes on in the next line), "=" state 2;
// name is the text from the first non-blank character behind it to the last
// non-blank character of the line. A quoted name whose last character is the
// closing quote (or the closing quote and a carriage return) loses it and
// gives state 1. No quote or "=", nothing behind it, or a quote left inside
// the name is a failure: state -1, name empty, errcount raised by 1 and
// message 129199 under KV12IC with icard.
void kv12ic(std::string_view line, int icard, int& state, std::string& name, int& errcount);

// Copying ------------------------------------------------------------------------

// Copies the next line of the executive or solution control section to the
// scratch copy and parses it (a statement line: 40 fields of 20 characters).
// Reads the deck unit (infile kReadingDeck) or the include unit
// (kReadingInclude) into buf and string; an INCLUDE statement is not parsed:
// its name is read (continuation lines of a quoted name joined), and the
// included file is opened on include_unit; a name that cannot be read stops
// the run (31101). An included file must be a regular file that the run does
// not write itself (a device, FIFO or directory, and the printed output, the
// scratch copy or any other file the run holds open for writing, however it
// is named, are refused with 31101 and the run stops). An INCLUDE inside an
// included file is error 129233; an included file without lines is error
// 129233 followed by "    CHECK: " and its name. At the end of the deck
// infile becomes kDeckEnded, at the end of an included file kIncludeEnded
// (after its marker line). lineerr receives the number of errors of the
// line; nfield the number of fields parsed.
void kv12f5(int deck_unit, int scratch_unit, int include_unit, int& decklines, int& inclines,
            std::string& buf, std::string& includ, std::string& string, CardFields& fields,
            int& nfield, int& infile, int& lineerr);

// Copies the next line of the bulk data section to the scratch copy and
// normalises it (kv12in, field 10 may hold a value). As kv12f5, except: when
// iread is 1 the line the normaliser handed back is used instead of a new
// one; when the normaliser hands the line back (iread 1 on return) nothing
// is written and the line is written by the next call; conversion errors
// are reported under KV12F6 (120002, 120033; the entry code is lcard for a
// line beginning with "+" or "*"); an ENDDATA line with a number too large
// gets no 120033, but the unrecognised statement report that the label
// lookup prints for it counts as its error; in an included file an ENDDATA
// line is error 129626 and an INCLUDE line error 129625, neither copied.
void kv12f6(int deck_unit, int scratch_unit, int include_unit, int& decklines, int& inclines,
            std::string& buf, std::string& includ, std::string& string, CardFields& fields,
            int& nfield, int lcard, int& iread, int& infile, int& lineerr);

// The first pass: copies the deck up to and including BEGIN BULK into the
// scratch copy (kv12f5) and picks up the statements needed before the
// readers run: TITLE and SUBTITLE (72 characters each, upper case), the echo
// mode iecho (ECHO: NO.. 0, SORT.. 1, UN.. 2, BOTH.. 3), the page layout
// (LINE: lines per page in kvc12p word 2, at least 40 with warning -129253,
// page width in word 1), and the counts of K2UU, M2UU, K2UU1, M2UU1
// (nk2uu and nm2uu count both forms), ESLDISP and ESLCONF statements with the
// summed length of the ESLCONF file names. A deck that ends before BEGIN
// BULK is error 120040, or 129047 when it held no line at all. The first
// line error ends the pass. errcount and warncount are added to.
void kv12su(std::string& title, std::string& subtitle, int& iecho, int& nk2uu, int& nm2uu,
            int& nk2uu1, int& nm2uu1, int& nesldisp, int& neslconf, int& leslconf,
            std::string& buf, std::string& includ, int scratch_unit, int include_unit,
            int& decklines, int& inclines, int deck_unit, int& errcount, int& warncount);

// State of the bulk-data copy kept between calls of kv12f6: the line as read
// that the normaliser handed back, to be written by the next call.
struct BulkCopyState {
    std::string pending_line;
    void reset() { pending_line.clear(); }
};
extern BulkCopyState bulk_copy_state;

}  // namespace kelvora
