// The card reader of the bulk data, the field conversion, the statement
// parser of the control sections and the file-name statements.
//
// Every reader of the input deck sees a card or a statement as the field
// arrays of input/card_fields.hpp:
//  - kv12i8 reads lines from a unit until it has one complete card (two
//    lines for a large-field card), skipping comment and blank lines,
//    echoing lines on request and reporting conversion errors;
//  - kv12i1 converts the text of one field into a kind and a value;
//  - kv12is splits a statement line at blanks, commas and "=";
//  - kv12di takes the file or directory name behind "=" of a statement;
//  - kv12i3 gives the limits of the bulk readers' arrays, kv12i4 clears
//    the arrays.
//
// Number syntax of a field (kv12i1): an optional sign, digits with at most
// one decimal point (at least one digit), then an optional exponent: "E" or
// "D" with an optional sign, or a sign alone, followed by digits. A sign
// after the first character starts the exponent, so 1.5-3 is 0.0015 and 1+3
// is 1000.0. A number without point and exponent is an integer (at most
// nine digits); any other number is a real (exponent at most 31). A field
// that does not follow this syntax ("1.2.3", "1-2-3", "--5", a lone sign,
// "1.0E") is text, so that the field checks reject it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"
#include "input/entry_codes.hpp"

namespace kelvora {

// Work text length of the card reader's field conversion (TMP2).
inline constexpr int kReaderWorkText = 16;
// At most this many 129184 reports per run.
inline constexpr int kTooLongReportLimit = 50;

// Card reader state, kept for the whole run.
struct CardReaderState {
    int iread = 0;          // 1 while a line handed back by the normaliser waits
    int idbl = 0;           // the reader's large-field word (kv12ds)
    std::string tmp;        // TMP: statement work text
    std::array<char, kReaderWorkText> tmp2{};  // TMP2: work text of the conversion
    std::array<char, 8> cmmnd{};               // CMMND: first word of a statement line
    char fc = ' ';          // first character of CVAL(1)
    bool overlong = false;  // the line read holds text behind the line buffer
    int too_long_reports = 0;  // 129184 reports of kv12i1 so far
    void reset();
};
extern CardReaderState card_reader;

// Reads one card.
//   buf        the caller's line buffer (receives the record read)
//   string     the card image (lstr characters); on return the normalised line
//   fields     RVAL/IVAL/CVAL/INDX (cleared before every card)
//   nfield     out: the highest field that is not empty (of both lines of a
//              large-field card); for statements the field count of kv12is
//   lshort, lstr  limits of kv12i3 (8, 256)
//   icard      entry code of the line about to be read (bulk line-code array)
//   lcard      entry code of the last entry line (not a continuation) handled
//   echotab    echo selection list (kv12e3), may be empty
//   iecho      echo mode word (5 and 6 echo the listed entries)
//   echosw     1 echoes every line
//   unit       the unit read
//   lineno, ncomm, nextra  counters: lines read, comment lines read, lines
//              since the first line of the current large-field card
//   ictype     1 bulk card (field 10 a continuation mark), 0 bulk card whose
//              field 10 may hold a value, 2 statement line
//   cardkind   out: 2 for a large-field card, 0 otherwise
//   warncount, errcount  the caller's counts (raised by the reports)
// Returns false when no card was read: end of the unit (error 120000) or an
// invalid ictype (error 129421); true otherwise. Under ictype 2 an INCLUDE
// line is returned at once with no field (the caller handles it).
// Conversion errors are reported under ictype 1 (120002 with the entry code
// and the field number, 120033 with the entry code); text that did not fit
// the card is a warning -120002 with field number 11 under ictype 0 and 1.
bool kv12i8(std::string& buf, std::string& string, CardFields& fields, int& nfield, int lshort,
            int lstr, int icard, int lcard, std::span<const std::int32_t> echotab, int iecho,
            int echosw, int unit, int& lineno, int& ncomm, int& nextra, int ictype, int& cardkind,
            int& warncount, int& errcount);

// Converts one field's text (N = text.size()) into a kind (0 empty, 1 real,
// 2 integer, 3 text), its values and its text in cwork (from its first
// non-blank character, cwork.size() = LCWORK). converr: 0; 1 when the text
// is longer than cwork (message 129184 under KV12I1 for the first 50 of the
// run); 2 when a number is too large (an integer of more than nine digits,
// with message 129292; an exponent above 31, without message).
void kv12i1(std::string_view text, double& rval, std::int32_t& ival, std::span<char> cwork,
            int& kind, int& converr);

// Splits a statement line into fields. string is the line (its size is L):
// carriage returns become blanks, TABs blanks up to the next multiple of 8,
// "$" ends the line, nothing beyond lstr columns is kept; on return it holds
// that copy in upper case. Words are separated by blanks and commas, "=" is
// a field of its own, two adjacent commas give an empty field. Statements
// whose word begins with TITL, STIT, SUBT, LABE, K2UU, M2UU, DLIB, DIRXSV,
// DIRDAF, DIRSAF, DIRALL, KVUSER, DRESP3, KVMASS, ESLOAD, INCLUD, ESLDISP or
// ESLCONF keep the rest of the line behind "=" (behind the word when there is
// no "=") as text fields of LCVAL characters (INCLUD after field 1, the
// others after field 2). A field longer than the work text (lcwork) is an
// error: CVAL(1) receives the first lshort characters of the line. A line
// with more fields than the arrays hold keeps the fields that fit and is
// error 120003 under KV12IS with statement_code. A number too large becomes
// a text field; an integer of more than nine digits (129292 from kv12i1) is
// also one error. The arrays must have been cleared by the caller.
void kv12is(std::string& string, int lstr, CardFields& fields, int lshort, int& nfield, int lcwork,
            int& errcount, int statement_code = kUnknownEntry);

// The file name of a statement "WORD = name" or, for codes 227 (K2UU1), 228
// (M2UU1), 229 (ESLDISP), 230 (ESLCONF) and 96 (ESLOAD of solution control),
// "WORD = id, name". A "$" comment tail (outside quotes) is removed first.
// The name runs from the first non-blank character behind "=" (behind the
// comma) to the last non-blank one; except for 229, 230 and 96 it may hold
// no blank and at most 59 characters (60 with a trailing "/"); except for
// 217 (KVUSER), 224 (UFDATA), 229, 230 and 96 a trailing "/" is appended.
// Every failure raises errcount by 1 and prints 129199 under KV12DI with
// the code; filename is then empty and id 0.
void kv12di(std::string_view line, int code, std::string& filename, int& id, int& errcount);

// The limits of the bulk readers' arrays, in this order: 20 (not used by
// the card reader), NIVAL 20, NRVAL 20, LSTR 256, LCVAL 16, NCVAL 20,
// LSHORT 8.
void kv12i3(int& nlimit, int& nival, int& nrval, int& lstr, int& lcval, int& ncval, int& lshort);

// Clears the field arrays: kinds and values 0, texts blank.
void kv12i4(CardFields& fields);

// The line without a "$" comment tail that stands outside quotes (file
// names and library paths are taken from what is left).
std::string_view strip_comment_tail(std::string_view line);

}  // namespace kelvora
