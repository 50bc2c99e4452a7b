// The rigid element reader kv12rb: RBAR and RROD (two-grid rigid bar and
// rod), RBE1 (listed independent and dependent grid components), RBE2 (one
// independent grid, dependent grids moving with it), RBE3 (input/rbe3_reader)
// and RSPLINE (a spline through a chain of grids).
//
// Arrays it fills (created zero-filled by the input driver; word 1 of the
// directory rows IDRxxx is left to later steps):
//   IDRBAR int 2 per RBAR   word 2 the ID
//   IRBAR  int 6 per RBAR   GA, GB, CNA, CNB, CMA, CMB (blank as 0)
//   IDRROD int 2 per RROD   word 2 the ID
//   IRROD  int 4 per RROD   GA, GB, CMA, CMB (blank as 0)
//   IDRBE2 int 2 per RBE2   word 2 the ID
//   IRBE2  int 3 per RBE2   independent grid, CM, position in JRBE2 of its last grid
//   JRBE2  int 1 per grid   the dependent grids of all RBE2 in input order
//   IDRSPL int 2 per RSPLINE word 2 the ID
//   IRSPL  int 3 per RSPLINE first and last row of its grids in JRSPL, 0
//   RRSPL  dbl 1 per RSPLINE the ratio (0.1 when blank)
//   JRSPL  int 2 per grid   grid, component number (0 for none)
//   IDRBE1 int 2 per RBE1   word 2 the ID
//   IRBE1  int 4 per RBE1   first and last row of the UM pairs in JRBE1,
//                           first and last row of the independent pairs in JRBE1I
//   JRBE1I int 2 per pair   independent grid, components
//   JRBE1  int 2 per pair   GM, CM
// A row counter advances only when an entry's first line passed all its
// checks. Counters and flags live for the whole run, so entries of one kind
// spread over the deck fill consecutive rows.
#pragma once

#include <string_view>

#include "input/bulk_reader.hpp"

namespace kelvora {

// The reader's state for the whole run.
struct RigidElementReaderState {
    ReaderCard card;
    int inrbar = 0;  // rows used per kind
    int inrrod = 0;
    int inrbe2 = 0;
    int inrspl = 0;
    int inrbe1 = 0;
    int inrb2g = 0;  // last position used in JRBE2
    int inrspg = 0;  // last row used in JRSPL
    int inrb1g = 0;  // last row used in JRBE1
    int inrb1i = 0;  // last row used in JRBE1I
    // RBE2: 1 when the dependent-grid list of the current RBE2 has ended
    // with a blank field; whether its first line was stored.
    int iflag = 0;
    bool rbe2_stored = false;
    // RBE1: errors of its first line, the UM section reached, independent
    // continuation lines read, the last pair list ended before its third pair.
    int rbe1_first_errors = 0;
    int rbe1_um = 0;
    int rbe1_independent = 0;
    int rbe1_closed = 0;
    // RSPLINE: errors of its first line; the last grid stored came from
    // field 9 and takes its component from the next continuation line.
    int rspl_first_errors = 0;
    bool rspl_field9 = false;
    void reset() { *this = RigidElementReaderState{}; }
};
extern RigidElementReaderState rigid_element_reader;

// Reads from ctx.code on (group 10 of the driver): continues on 0 and 38
// RBAR, 39 RROD, 40 RBE2, 323 RSPLINE, 324 RBE3, 330 RBE1. rbe3_capacity is
// the number of JRBE3 slots; rbe3_slots (slots in use) and rbe3_largest
// (largest slot count of one RBE3) are the driver's counters, 0 before the
// first call, carried from call to call.
void kv12rb(BulkReadContext& ctx, int rbe3_capacity, int& rbe3_slots, int& rbe3_largest);

// The pair check of one line: fields f1/f2 and f3/f4 are two (grid,
// components) pairs with field kinds k1..k4 (0 blank). Each pair must be
// given whole or blank whole (129240), and the second pair must be blank
// when the first is (129241). Messages under `name` for entry code `code`;
// each adds 1 to nerr.
void kv122p(std::string_view name, int f1, int f2, int f3, int f4, int k1, int k2, int k3, int k4,
            int code, int& nerr);

}  // namespace kelvora
