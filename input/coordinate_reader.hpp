// The coordinate system and eigenvalue method reader kv12ro: CORD1C,
// CORD1R, CORD1S (one or two systems per line), CORD2C, CORD2R, CORD2S with
// their third point on a continuation, EIGR with its normalisation-point
// continuations, and EIGRL. EIGR and EIGRL lines are read only when their
// set id is requested by a loadcase (IDEIGR).
//
// Arrays it fills (created zero-filled by the input driver):
//   IDC1C IDC1R IDC1S  int, 3 per row  word 3 the system id      (NC1C/R/S)
//   ICRD1C/R/S         int, 3 per row  the three grids            (NC1C/R/S)
//   IDC2C IDC2R IDC2S  int, 3 per row  word 3 the system id      (NC2C/R/S)
//   ICRD2C/R/S         int, 1 per row  the reference system       (NC2C/R/S)
//   RCRD2C/R/S         dbl, 9 per row  A1..A3, B1..B3, C1..C3     (NC2C/R/S)
//   IEIGR   int, 6 per row (NEIGR)  SID, ND, NE, method, normalisation,
//                                   first IEIGRL row of its points
//   REIGR   dbl, 3 per row (NEIGR)  lower, upper bound, shift scale
//   IIEIGR  int, 3 per row (NEIGR)  bounds code, MSGLVL, MAXSET
//   IEIGRL  int, 2 per row (NEIGRL) grid, component of one point
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "input/bulk_reader.hpp"

namespace kelvora {

// The reader's state for the whole run.
struct CoordinateReaderState {
    ReaderCard card;
    int incd1c = 0, incd1r = 0, incd1s = 0;  // CORD1 rows used
    int incd2c = 0, incd2r = 0, incd2s = 0;  // CORD2 rows used
    int iflag = 0;     // 1 once the current POINT EIGR has its first point row
    void reset() { *this = CoordinateReaderState{}; }
};
extern CoordinateReaderState coordinate_reader;

// The input driver's words that the reader works with.
struct MethodWords {
    int ineigr = 0;  // IEIGR rows used (EIGR and EIGRL together)
    int ineigl = 0;  // IEIGRL rows reserved so far
    std::span<std::int32_t> ideigr;  // IDEIGR: requested method sets, SID in word 2
    int ideigr_width = 3;
    int neigrs = 0;  // IDEIGR rows in use
};

// Reads from ctx.code on (group 11 of the driver): continues on 0, 41..47
// and 352.
void kv12ro(BulkReadContext& ctx, MethodWords& words);

}  // namespace kelvora
