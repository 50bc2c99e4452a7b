// Output-request options and the storers of the solution control reader.
//
// An output request of solution control (DISP, FORCE, STRESS, ...) is either
//   REQUEST = value                      (set identifier, ALL, NONE, or
//                                         POST/BOTH followed by a set)
// or written with options in parentheses:
//   REQUEST(PRINT, PUNCH, SORT2, PSDF, ...) = value [second value]
// kv12co reads the parenthesised options and the value; kv12p0, kv12po and
// kv12p1 store a request into the print/post columns of the loadcase table
// ISUB (or of the LOADCOM table ISUBC inside a combination); kv12fc and
// kv12fb fill one column over a range of records; kv12ct checks how thermal
// loadcases enter the LOADCOM combinations. None of them knows which request
// it serves: the caller names the columns.
//
// Codes:
//   request value   n > 0 a set identifier, -1 ALL, 0 NONE
//   media code      0 none given, 1 PRINT, 2 PUNCH, 3 PLOT, 4 PRINT and PUNCH,
//                   5 PRINT and PLOT
//   random printing 0 none, 1 RPRINT, 2 RPUNCH, 3 RPRINT and RPUNCH,
//                   -1 NORPRINT
//   sort choice     word 1 of the sort list: 0, 1 SORT1, 2 SORT2
//   request kind    0 ordinary response (PSDF, ATOC, CRMS, RALL allowed),
//                   1 cross-spectral request (PSDF, CORF, RALL allowed),
//                   2 no random-response option allowed
//
// Tables are integer spans holding records of a fixed length one after the
// other; record r, column c (both from 1) is element (r - 1) * length + c - 1.
// A record or column outside its span is a programming error of the caller
// and ends the run through the fatal stop.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

// Media codes.
inline constexpr int kMediaNone = 0;
inline constexpr int kMediaPrint = 1;
inline constexpr int kMediaPunch = 2;
inline constexpr int kMediaPlot = 3;
inline constexpr int kMediaPrintPunch = 4;
inline constexpr int kMediaPrintPlot = 5;

// Random printing states.
inline constexpr int kRandomNoPrint = -1;  // NORPRINT
inline constexpr int kRandomNone = 0;
inline constexpr int kRandomPrint = 1;       // RPRINT
inline constexpr int kRandomPunch = 2;       // RPUNCH
inline constexpr int kRandomPrintPunch = 3;  // RPRINT and RPUNCH

// Request kinds of kv12co.
inline constexpr int kRequestOrdinary = 0;
inline constexpr int kRequestCross = 1;
inline constexpr int kRequestPlain = 2;

// Value of a request read by kv12co: no "=" was met (-3), an "=" without a
// usable value (-2).
inline constexpr int kValueNoEquals = -3;
inline constexpr int kValueBad = -2;

// Post-processing formats that a request's media sets when the run has none
// (format codes of the POST executive statement): PUNCH and RPUNCH ask for
// the punch file, PLOT for the OUTPUT2 file.
inline constexpr int kPostFormatPunch = 7;
inline constexpr int kPostFormatPlot = 5;

// Where a storer writes: both tables with their record counts and lengths,
// and the reader's position.
//   mode   0 the statement belongs to a loadcase, 1 to a LOADCOM;
//   above  0 while no LOADCASE statement has been read: a value stored then
//          is copied into every loadcase record (and the LOADCOM column of
//          every LOADCOM record);
//   lcase, lcom  the current loadcase and LOADCOM records.
struct RequestTarget {
    std::span<std::int32_t> isub;   // nsub records of lisub words
    std::span<std::int32_t> isubc;  // nsubc records of lisubc words
    int nsub = 0;
    int nsubc = 0;
    int lisub = 103;
    int lisubc = 14;
    int mode = 0;
    int above = 0;
    int lcase = 1;
    int lcom = 1;
};

// Reads the options in parentheses of an output request and its value.
//   string      the statement's card image (after the statement parser: no
//               "$" comment); a "(" behind a "$" does not count
//   fields      the statement's field arrays; when the image holds a "(" they
//               are cleared and receive the split of the image with "(" and
//               the last ")" turned into commas, else they stay as they are
//   iparen      out when a "(" is found: 2 with a closing ")", 1 without;
//               otherwise it keeps the caller's value (the reader presets 0)
//   value       out: the request value; -3 when no "=" was met, -2 when the
//               value after "=" is neither NONE, ALL nor an integer
//   next        out: the integer field after the value, -1 when there is none
//   media       out: media code
//   ipostf, ipost  output-file switch and post format: when both are 0 on
//               entry, PUNCH (media 2, 4, or media 0 with RPUNCH) sets them to
//               1 and 7, PLOT (media 3, 5) to 1 and 5
//   irand       out: random printing state
//   psdf, atoc, crms, corf  out: random response flags (0 or 1)
//   kind        request kind (which random-response words are allowed)
//   ipflg       sort list: every word is cleared, word 1 receives the SORT
//               choice
//   ierr, iwarn the caller's error and warning counts
//   statement_code  entry code (entry + 100) of the statement, named by the
//               messages 129553, 129554 and 129555
// Messages under "KV12CO": 129470 PUNCH with PLOT; 129471 no usable value or
// no "="; -129472 unknown words in the parentheses (once per statement);
// 129553 conflicting and 129554 repeated random printing or sort words;
// 129555 repeated random response word; 129576 random response word not
// allowed for the kind.
void kv12co(std::string_view string, CardFields& fields, int& iparen, int& value, int& next,
            int& media, int& ipostf, int& ipost, int& irand, int& psdf, int& atoc, int& crms,
            int& corf, int kind, std::span<std::int32_t> ipflg, int& ierr, int& iwarn,
            int statement_code);

// Stores a value by its media code.
// Mode 0: media 1 writes the loadcase print column of the current loadcase
// record, media 2 and 3 the punch column, media 0, 4 and 5 both; above the
// first loadcase each column written is then filled over every loadcase
// record together with the matching LOADCOM column over every LOADCOM record.
// A value below -1 or a media code outside 0..5 is error 129990 ("KV12P0")
// and nothing is stored.
// Mode 1: without a LOADCOM print or punch column (0) the request has no
// place in a LOADCOM: warning -129186 ("KV12RC"), not reported when the
// loadcase print column is 13. Otherwise a value below -1 or a media code
// outside 0..4 is error 129990; media 1 writes the LOADCOM print column of the
// current LOADCOM record, 2 and 3 the punch column, 0 and 4 both.
void kv12p0(const RequestTarget& t, int value, int media, int lc_print, int lc_punch, int com_print,
            int com_punch, int& iwarn, int& ierr);

// Stores a request without parentheses. opt and opt2 are the upper-cased
// texts of fields 3 and 4 (the reader makes opt2 "ALL" when field 4 is
// empty); post is the POST indicator (-1 when the executive section has a
// POST statement, else 0; RCROSS passes its own value).
// By field 3: an integer n stores n into the set column and post into the
// post column; ALL -1 and post; POST (its first three letters) stores into
// the post column the integer of field 4, or -1 for ALL, else 0 into the
// current record only; BOTH stores that into both columns (0 into both of the
// current record only when field 4 is neither); NONE 0 into both; any other
// word nothing. POST and BOTH without a POST statement (post 0) are error
// 129338 ("KV12PO"). Above the first loadcase every column written (but the
// current-record-only cases) is filled over every loadcase record with its
// LOADCOM column.
// Mode 1: without a LOADCOM column (0) warning -129186 ("KV12RC"), not
// reported when the loadcase set column is 13; otherwise the current LOADCOM
// record receives the same values (any other word: the set column 0).
void kv12po(const RequestTarget& t, const CardFields& fields, std::string_view opt,
            std::string_view opt2, int post, int lc_set, int lc_post, int com_set, int com_post,
            int& iwarn, int& ierr);

// Stores a request without parentheses that carries a second value into four
// loadcase columns: the first value into c1, the second into c2, the third
// into c3 and c4.
//   integer n:  n; -1 when post is -1, else 0; the integer of field 4, or -1
//   ALL:        -1; as for an integer; as for an integer
//   POST:       0; the integer of field 4, -1 for ALL, else 0; the integer of
//               field 5 or -1 (0 when field 4 was neither)
//   BOTH:       the integer of field 4 twice, -1 twice for ALL, else 0 twice;
//               the integer of field 5 or -1 (0 when field 4 was neither)
//   otherwise:  all three 0
// POST and BOTH without a POST statement are error 129338 ("KV12P1"). Mode 0
// writes the current loadcase record and, above the first loadcase, fills
// each column (c1 with LOADCOM column com1, the others with com2). Mode 1
// without a LOADCOM column (what every caller passes) is warning -129186
// ("KV12P1"), not reported when c1 is 13; with both LOADCOM columns given,
// the first value goes to com1 and the second to com2 of the current LOADCOM
// record.
void kv12p1(const RequestTarget& t, const CardFields& fields, std::string_view opt,
            std::string_view opt2, int post, int c1, int c2, int c3, int c4, int com1, int com2,
            int& iwarn, int& ierr);

// Writes value into column col_a of records 1..n_a of table a (records of
// len_a words), then, when col_b is not 0 and n_b is at least 1, into column
// col_b of records 1..n_b of table b.
void kv12fc(std::span<std::int32_t> a, std::span<std::int32_t> b, int value, int col_a, int col_b,
            int n_a, int n_b, int len_a, int len_b);

// The same over records first_a..last_a of a and, when col_b and switch_b
// are both not 0, over records first_b..last_b of b.
void kv12fb(std::span<std::int32_t> a, std::span<std::int32_t> b, int value, int col_a, int col_b,
            int switch_b, int len_a, int len_b, int first_a, int last_a, int first_b, int last_b);

// Thermal loads in LOADCOMs. For each LOADCOM k (1..nsubc) every loadcase l
// with a coefficient seqi(k, l) other than 0 and a TEMP set (ISUB column 4
// above 0) is counted; a coefficient other than 1.0 adds a coefficient
// warning (iwarn + 1) and puts the LOADCOM identifier (word 2 of its IDSUBC
// pair) at idlc(10 + nwarn); two or more such loadcases add an error
// (ierr + 1) and put the identifier at idlc(nerr). The check stops as soon
// as either result reaches 10. Nothing is printed: the caller prints 120030
// for idlc(1..nerr) and -128003 for idlc(11..10 + nwarn).
//   seqi   the LOADSEQ coefficients, mxsubc rows by nsub columns, column after
//          column: seqi(k, l) is element (l - 1) * mxsubc + k - 1
//   idlc   20 words
void kv12ct(std::span<const std::int32_t> isub, std::span<const std::int32_t> idsubc,
            std::span<const double> seqi, int nsub, int nsubc, int mxsubc, std::span<std::int32_t> idlc,
            int lisub, int& nerr, int& nwarn, int& ierr, int& iwarn);

}  // namespace kelvora
