// The heat load reader kv12rq: QBDY1, QBDY2, QHBDY, QVECT (with its
// continuation lines) and QVOL of the heat transfer load cases.
//
// Only entries of a requested heat load set are read: IDHEAT (rows of 3
// integers, word 2 the set id, ascending; word 3 counts the entries read for
// the set) is filled before the bulk data. An entry of another set is passed
// over with its continuation lines, unchecked and without a message.
//
// Arrays (created zero-filled by the input driver):
//   IQBDY1  int, 3 per row   set, first and last JQBDY1 position  (NQBDY1)
//   RQBDY1  dbl, 1 per row   the heat load value                  (NQBDY1)
//   JQBDY1  int, 1 per row   element ids of all QBDY1 rows        (LQBDY1)
//   IQBDY2  int, 2 per row   set, element                         (NQBDY2)
//   RQBDY2  dbl, 4 per row   the four corner values               (NQBDY2)
//   IQHBDY  int, 6 per row   set, shape code, grids 1 to 4        (NQHBDY)
//   RQHBDY  dbl, 2 per row   area factor, value                   (NQHBDY)
//   IQVECT  int, 3 per row   set, first and last JQVECT position  (NQVECT)
//   RQVECT  dbl, 4 per row   value, E1, E2, E3                    (NQVECT)
//   JQVECT  int, 1 per row   element ids of all QVECT rows        (LQVECT)
//   IQVOL   int, 3 per row   set, first and last JQVOL position   (NQVOL)
//   RQVOL   dbl, 1 per row   the heat load value                  (NQVOL)
//   JQVOL   int, 1 per row   element ids of all QVOL rows         (LQVOL)
// Element lists (THRU ranges included) are appended only within their
// array; a list that does not fit is error 129016 and its entry is not kept.
#pragma once

#include <string_view>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kHeatLoadRoutine = "KV12RQ";

// The driver's words of the reader: the rows of IDHEAT in use, its row
// width, and the rows / list positions used so far (kept for the whole
// bulk data, 0 at its start).
struct HeatLoadDriverWords {
    int idheat_rows = 0;
    int idheat_width = 3;
    int iqbdy1 = 0;  // QBDY1 rows
    int jqbdy1 = 0;  // JQBDY1 positions
    int iqbdy2 = 0;  // QBDY2 rows
    int iqhbdy = 0;  // QHBDY rows
    int iqvect = 0;  // QVECT rows
    int jqvect = 0;  // JQVECT positions
    int iqvol = 0;   // QVOL rows
    int jqvol = 0;   // JQVOL positions
};

// The reader's state for the whole run.
struct HeatLoadReaderState {
    ReaderCard card;
    bool skip = false;          // the current entry's set is not requested
    int iflag2 = 0;             // 1 once a blank has ended the current element list
    bool qvect_stored = false;  // the current QVECT entry has its row
    void reset() { *this = HeatLoadReaderState{}; }
};
extern HeatLoadReaderState heat_load_reader;

// kv12rq: reads from ctx.code on (group 8 of the driver) while the lines are
// its own (77 QBDY1, 78 QBDY2, 79 QHBDY, 80 QVECT, 81 QVOL) or continuation
// lines; returns the first other code in ctx.code, with ctx.errors its
// error count.
void kv12rq(BulkReadContext& ctx, HeatLoadDriverWords& words);

}  // namespace kelvora
