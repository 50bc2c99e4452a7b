// The dynamic tables read by the frequency-response reader kv12rf: TABDMP1
// (97), TABLED1 to TABLED4 (301-304) and TABRND1 (371). Each is a header
// line followed by continuation lines with the points (TABLED4: the
// coefficients) as an open list, with the keywords SKIP (a pair, or for
// TABLED4 a field, passed over) and ENDT (end of the list).
//
// Arrays (created zero-filled by the input driver; count words):
//   ITBDMP  int, 4 per row  ID, TYPE (1 G, 2 CRIT, 3 Q), first, last point (NTBDMP)
//   TABDMP  dbl, 2 per row  frequency, damping of one point              (LTBDMP)
//   ITABL1 / ITABL2 / ITABL3  int, 3 per row  ID, first, last point      (NTABL1/2/3)
//   TABLE1 / TABLE2 / TABLE3  dbl, 2 per row  x, y of one point          (LTABL1/2/3)
//   RTABL2  dbl, 1 per row  X1                                           (NTABL2)
//   RTABL3  dbl, 2 per row  X1, X2                                       (NTABL3)
//   ITABL4  int, 3 per row  ID, first, last coefficient                  (NTABL4)
//   RTABL4  dbl, 4 per row  X1, X2, X3, X4                               (NTABL4)
//   TABLE4  dbl, 1 per row  one coefficient                              (LTABL4)
//   ITRND1  int, 5 per row  ID, interpolation of fields 3 and 4 (0 LINEAR,
//                           1 LOG), first, last point                    (NTRND1)
//   RTRND1  dbl, 2 per row  frequency, spectral value of one point       (LTRND1)
// A stored table of n points spans first .. first + n - 1; a TABRND1
// without points has last = first - 1, so the next one starts at the same
// first position. A stored TABLEDi sets word 2 of its IDDTBL row to its kind
// and word 3 to its row.
#pragma once

#include "input/dynamic_load_reader.hpp"

namespace kelvora {

// True for the codes of the table entries.
bool is_dynamic_table_code(int code);

// The header line of a table (ctx.code is its code): set look-up, field
// check, row, and the test for the continuation lines it needs.
void dynamic_table_header(BulkReadContext& ctx, FrequencyDriverWords& words,
                          FrequencyReaderState& st);

// A continuation line of the table whose header is st.card.lcard: its points
// and, on the table's last line, the checks of the whole table.
void dynamic_table_continuation(BulkReadContext& ctx, FrequencyDriverWords& words,
                                FrequencyReaderState& st);

}  // namespace kelvora
