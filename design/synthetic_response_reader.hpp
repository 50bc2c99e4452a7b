// DRESP2, DRESP3, DRESPU and DRESPG: the synthetic, user and geometric
// responses of the response reader kv12rr (design/response_reader.hpp).
//
// DRESP2 (a response computed by an equation) and DRESP3 (a user routine or
// a built-in function) share the table family IRESP2 (11 words per entry)
// and its argument lists IRSP2D (design variables), IRSP2T (table
// constants, names in NX$), IRSP2R (response / loadcase pairs) and IRSP2N
// (grid / component pairs). Their continuation lines open argument groups
// with a keyword in field 2 (DVAR, DTABLE, DGRID or DNODE, DRESP1, DRESP1L,
// DRESPG), each at most once per entry and in that order.
//
// DRESPU keeps its identifier, label and bounds in IDRSPU, ICRSPU and
// RESPUB. DRESPG takes a row of the first-kind response table IRESP1
// (type 22, word 4 the geometric kind) and lists its grids in IRSP1A.
//
// The handlers are reached through synthetic_response_handlers()
// (design/design_reader_frame.hpp); their counters live in
// response_reader.synthetic and are cleared with response_reader.reset().
#pragma once

#include <string_view>

namespace kelvora {

// Counters of DRESP2, DRESP3 and DRESPU for the whole run, and the
// argument-group state of the DRESP2 or DRESP3 being read.
struct SyntheticResponseCounters {
    int inrsp2 = 0;  // INRSP2: rows of IRESP2 (IDRSP2, ICRSP2) used
    int inrs2d = 0;  // INRS2D: entries of IRSP2D used
    int inrs2t = 0;  // INRS2T: entries of IRSP2T (rows of NX$) used
    int inrs2r = 0;  // INRS2R: pairs of IRSP2R used
    int inrs2n = 0;  // INRS2N: pairs of IRSP2N used
    int inrspu = 0;  // INRSPU: rows of IDRSPU (ICRSPU, RESPUB) used

    // The DRESP2 or DRESP3 being read.
    int entry_code = 0;  // 57 or 82
    int id = 0;          // its identifier (field 2)
    int ltype = 0;       // LTYPE: 1 DVAR, 2 DTABLE, 3 DRESP1, 4 DGRID/DNODE, 5 DRESP1L, 6 DRESPG
    int norder = 0;      // NORDER: order number of the last group keyword
    int isbcnt = 0;      // ISBCNT: 1 once the current group has its first index
    int i2dvar = 0;      // keyword counts of the entry
    int i2dtbl = 0;
    int i2r1 = 0;
    int i2r1l = 0;
    int i2grid = 0;
    int i2rspg = 0;

    // The DRESPG being read: its geometric kind 1..15.
    int drespg_kind = 0;
};

// The DRESP3 built-in function code (1..24) of an upper-case word: SUM1-4,
// AVG1-4, NORM1-4, MULT1-4, SAVG1-4, ASAVG1-4, each compared on its own
// length; 0 for any other word.
int dresp3_function_code(std::string_view word);

// The DRESPG geometric kind (1..15) of an upper-case word: LENGTH (on 4
// letters), AREA3, AREA4, VOL4, VOL6, VOL8, ANGLE, DGLINE, DGPLANE, DIFFX,
// DIFFY, DIFFZ, DISTX, DISTY, DISTZ; 0 for any other word.
int drespg_kind(std::string_view word);

}  // namespace kelvora
