// The objective and constraint entries of topology design, read inside the
// topology reader kv12rt:
//   TOBJ (337)    one response and a loadcase as the objective, MIN or MAX;
//                 no continuation line. Fills ITOBJ (5 words) and ITCOBJ
//                 (8 character codes of the name).
//   TINDEX (338)  the objective as an index of terms (response, loadcase,
//                 weight or the operator MULT / DIV), three terms a line, on
//                 the first line and any continuation lines. One IINDEX row
//                 (4 words) and one RINDEX row (weight, operator 0/1/2) per
//                 term; ITOBJ becomes (0, -1, 0, 0, 0), ITCOBJ blanks.
//   TCONS (339)   lower and upper bounds of one response, for one loadcase,
//                 a list of loadcases or all of them. ITCONS (n, RID) per
//                 entry; per entry stored without error one ITBND row
//                 (first and last bound row); ITBOUN (loadcase, 0 for all)
//                 and RTBOUN (lower, upper; -1.0E30 / 1.0E30 when omitted)
//                 per bound row.
// A loadcase id is looked up in column 2 of IDSUB (ascending); a blank
// loadcase of TOBJ and TINDEX is the first loadcase of IDSUB.
#pragma once

#include "design/design_reader_frame.hpp"

namespace kelvora {

// Reader state of the objective and constraint entries, kept for the whole
// run. After the reader loop the driver reads back: intind (IINDEX/RINDEX
// rows written), intcns (ITCONS rows), intrsp (ITBND rows written) and
// intbnd (ITBOUN/RTBOUN rows used).
struct TopologyObjectiveReaderState {
    int intind = 0;  // TINDEX terms stored (rows of IINDEX and RINDEX)
    int intcns = 0;  // TCONS entries read (rows of ITCONS)
    int intrsp = 0;  // TCONS entries stored without error (rows of ITBND)
    int intbnd = 0;  // last used bound row (ITBOUN, RTBOUN)
    int ifg = 0;     // 1 when the TCONS being read ended its loadcase list
                     // with a blank group
    bool all_loadcases = false;  // the TCONS being read gave "ALL" in field 3
    bool owns_bounds = false;    // the TCONS being read owns ITBND row intrsp

    // Rows of IDSUB (the driver's NSUB); below 0 the rows the array holds.
    int idsub_rows = -1;

    void reset() { *this = TopologyObjectiveReaderState{}; }
};
extern TopologyObjectiveReaderState topology_objective_reader;

}  // namespace kelvora
