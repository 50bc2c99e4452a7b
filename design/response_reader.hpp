// kv12rr: the bulk data reader of design responses, constraints, the
// objective, screening, matching and index entries (reader group 13).
//
// The reader takes the current line and every following line whose code is
// 0 (continuation) or one of its entries: DRESP1 (here), DRESP2, DRESP3,
// DRESPU, DRESPG (design/synthetic_response_reader.cpp), DCONS, DOBJ,
// DSCREEN, DMATCH, DMATCH2, DINDEX (design/constraint_objective_reader.cpp).
// DOPT and DAPPROX lines (and their continuation lines) are read and passed
// over: the prescan took their data. A continuation line after an entry that
// takes none is error 129307.
//
// DRESP1 fills one row of the first-kind response table per entry:
//   IRESP1  7 words: response type (1..36), attribute class, REGION, ATTA or
//           mode number, first and last IRSP1A index, component (EVECT,
//           REVECT)
//   IRSP1A  the attributes of all responses (-1 THRU, -2 ALL or an empty
//           solution-control set, 999999 an invalid field)
//   IDRSP1  (row, identifier), ICRSP1 the label (8 character codes),
//   ND$     the property type code of PTYPE
// Rows are counted on every entry; the data of a line are stored only when
// the line raised no error.
//
// Strict mode (DIAG level 4 of module 12, kvc12e word 12) adds the
// blank-then-data checks of lists and requires some list fields.
#pragma once

#include <string>

#include "design/design_reader_frame.hpp"
#include "design/synthetic_response_reader.hpp"
#include "input/bulk_reader.hpp"

namespace kelvora {

// The reader's state for the whole run.
struct ResponseReaderState {
    ReaderCard card;  // card fields, IARG/RARG, LCARD, LCONT
    ListRule list;    // blank-seen state of the entry being read

    // ---- Set by the driver before the reader loop ----------------------
    // Number of solution-control sets (rows of IDSET and ISET) searched for
    // the GSET and ESET forms of DRESP1.
    int nset = 0;
    // Number of loadcases in IDSUB (read by the constraint entries).
    int nloadcases = 0;

    // ---- Set by kv12rr on every call -----------------------------------
    // 0 in strict mode (kvc12e word 12 == 4), else 1.
    int relaxed = 1;

    // ---- Read back by the driver after the reader loop -----------------
    int evect = 0;         // 1 once an EVECT response was read
    int revect = 0;        // 1 once a REVECT response was read
    int inertia = 0;       // 1 once an INERTIA response was read
    int ndresp3 = 0;       // DRESP3 entries read (one per first line)
    int ndrespg = 0;       // DRESPG entries read (one per first line)
    int highest_mode = 0;  // highest mode number of FREQ and EVECT responses

    // ---- DRESP1 (and DRESPG) counters -----------------------------------
    int inrsp1 = 0;  // INRSP1: rows of IRESP1 used (DRESP1 and DRESPG)
    int inrs1a = 0;  // INRS1A: entries of IRSP1A used
    int irtype = 0;  // IRTYPE: response type of the last DRESP1
    // LABEL: field 4 of the last DRESP1 or DRESPG as written (8 characters).
    std::string label = std::string(8, ' ');
    // PTYPE: field 5 of the last DRESP1, upper case (8 characters).
    std::string ptype = std::string(8, ' ');
    // Attribute mode of the last DRESP1: 0 none, 1 ALL, 2 GSET, 3 ESET.
    int attribute_mode = 0;
    // Whether the last DRESP1 allows THRU in its attribute list (types 3,
    // 8, 9, 17, 21, 24).
    bool thru_allowed = false;

    // ---- DRESP2, DRESP3, DRESPU, DRESPG ------------------------------------
    SyntheticResponseCounters synthetic;

    bool strict() const { return relaxed == 0; }
    void reset() { *this = ResponseReaderState{}; }
};
extern ResponseReaderState response_reader;

// The reader: reads from ctx.code on and returns the first code it does not
// take in ctx.code, with its error count in ctx.errors (cleared on entry).
// Reads kvc12e word 12 (strict mode) and kvc12f (the UFDATA file name).
void kv12rr(BulkReadContext& ctx);

// The DRESP1 response type (1..36) of an upper-case RTYPE word: each word of
// the type table compared on its own length (FREQ, EIGN and EIGEN as whole
// words), the first match from type 1 upward; 36 for any other word.
int dresp1_response_type(std::string_view rtype);

// Appends a value to IRSP1A (INRS1A counting) and points word 5 (when still
// 0) and word 6 of IRESP1 row `row` at it. An IRSP1A that is full reports
// 129016 for the line (once) and stores nothing; false then. Shared by
// DRESP1 and DRESPG.
bool append_response_attribute(const DesignLine& line, int row, int value, bool& full_reported);

}  // namespace kelvora
