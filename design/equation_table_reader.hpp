// The equation and table-constant entries of the design-variable reader
// kv12rv: DEQATN and DTABLE.
//
// Arrays written (created by the input driver from the prescan's counts):
//   IDEQN   int, 2 per DEQATN      row number, equation identification number
//   IEQATN  int, W per DEQATN      the equation text, one character code per
//                                  word (W = kvc11a(10), 20000), upper case,
//                                  without blanks and tabs; kv12rv blank-fills
//                                  the array (32) on its first call, so the
//                                  text ends at the first 32 of its row
//   RTABL   dbl, 1 per label       the label's value
//   ICTABL  int, 8 per label       the label's first 8 characters as upper-case
//                                  character codes
//   KWORK$  int, 9 per label       the ICTABL row, then the label's row number
// RTABL, ICTABL and KWORK$ have NTAB = kvc12d(24) rows: the labels of all
// DTABLE entries in deck order fill rows 1 to NTAB - 1; row NTAB is left to
// the design cross-reference (the built-in constant "CYCLE").
#pragma once

#include <string_view>

#include "design/design_reader_frame.hpp"
#include "input/bulk_reader.hpp"

namespace kelvora {

// Line codes of the entries read here.
inline constexpr int kCodeDeqatn = 51;  // DEQATN
inline constexpr int kCodeDtable = 59;  // DTABLE

// The handlers' state for the whole run (part of kv12rv's reader state).
struct EquationTableReaderState {
    int ineqat = 0;   // DEQATN entries stored: the row of the entry being read
    int lasteq = 0;   // characters stored so far in the text row being read
    int intab = 0;    // DTABLE labels stored, over all DTABLE entries
    bool deqatn_failed = false;  // the first line of the DEQATN being read failed
    void reset() { *this = EquationTableReaderState{}; }
};
extern EquationTableReaderState equation_table_reader;

// Equation text storing, shared with the function-index entries (FINDEX):
// upper-cases fields first_field to the line's last field and appends their
// characters to row `row` of the text array `array` (row width kvc11a(10))
// at position + 1, position + 2, ...; blanks and tabs are skipped. With
// word_only, a field contributes only its characters before its first blank
// or tab. A character that would go beyond the row width is not stored: it is
// error 120037 with IARG(1) = the width, once per such character. Returns
// the position of the last character stored (position when none).
int append_equation_text(const DesignLine& line, std::string_view array, int row, int first_field,
                         int position, bool word_only = false);

}  // namespace kelvora
