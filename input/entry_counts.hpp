// Recognition and counting of the bulk data entries during the prescan.
//
// For every first line the prescan recognises, the entry's line code is
// decided here (some entries are recorded under another code: CQUADR as
// CQUAD4, CTETRA with a fifth grid as CTET10, PLOAD4 without G1 as PLOAD2,
// a CHEXA with mid-side grids as CHEX20) and the counts that size the
// readers' arrays are added to: the words of kvc12a, kvc12d and kvc12t
// (kept in the prescan's working copies ps.a, ps.d, ps.t and stored once at
// the end) and the driver values of BulkPrescan (grids, elements, property
// row width, ...). Counts never go below 0: a descending or open THRU range
// is an input error (120003) and counts as its two end identifiers.
#pragma once

#include <string_view>

#include "input/bulk_prescan.hpp"

namespace kelvora {

// Error code under which the refusal of a CQUAD8 entry is counted in the
// run-wide message tally (the refusal prints a line of its own, no message
// header).
inline constexpr int kQuad8RefusalCode = 100006;

// The line code of a first line whose entry name (upper case, trailing
// blanks removed) is cmmnd, or 0 when no entry of that name is known.
// CTETRA and CTET10 give 309 when field 8 holds a non-zero integer and 12
// otherwise; PLOAD4 gives 33 when field 8 is an integer and 32 (recorded as
// PLOAD2) otherwise. ECHOON, ECHOOFF, LOAD and LSEQ are recognised by the
// frame before this lookup.
int prescan_entry_code(std::string_view cmmnd, const CardFields& fields);

// Start values of the counts: all count words and driver counts 0, the
// element count at the elements already known, the DTABLE label count at 1.
void start_entry_counts(BulkPrescan& ps);

// Counts the first line of an entry: ps.line_code (the code recorded),
// ps.line_position, ps.fields and ps.cmmnd describe it. May change the
// recorded code (PLOAD4) and reports the faults the counting finds.
void count_first_line(BulkPrescan& ps);

// Counts a continuation line of the entry in progress (ps.current_code is
// the entry's code, ps.continuation the number of the line within it).
// May recode the entry's first line in ICARD$ (CHEX20, PLOAD5).
void count_continuation_line(BulkPrescan& ps);

// After the last line: the CTRIA6 entries become CTRIA3 entries with PARAM
// T6TOT3 1 (information -129643), else they are error 129644.
void finish_ctria6(BulkPrescan& ps);

// Stores the counts into kvc12a, kvc12d, kvc12t and kvc12r (only the words
// the prescan owns; the others are left as they are).
void store_entry_counts(const BulkPrescan& ps);

// Raises the property row width to what the entry of code needs (once 22,
// it stays). A code without a width rule prints message 129990 and
// " IDCARD NUMBER IS NOT IDENTIFIED!".
void kv12gn(int code, int& width);

// Scalar element connections (G1, C1, G2, C2): -G1 is appended to the
// scalar point list when G1 is not 0 and C1 is 0, -G2 likewise.
void kv12cs(BulkPrescan& ps, int g1, int c1, int g2, int c2);

// The size of a THRU range from lo to hi; a descending range (hi < lo), or
// one of 2**31 - 1 members or more, is reported as error 120003 on the entry
// of code and counts 2.
int thru_range_count(BulkPrescan& ps, int lo, int hi, int code);

}  // namespace kelvora
