// The frame shared by the three readers of the design model: kv12rv (design
// variables, links, discrete sets, property relations, equations, tables,
// shape variables, domains and selections), kv12rr (responses, constraints,
// objective, screening, matching and index entries) and kv12rt (topology
// design entries).
//
// Each reader is the bulk reader loop (input/bulk_reader.hpp) over a table
// of entry handlers. An entry kind has a first-line handler and, when it
// takes continuation lines, a continuation handler; a continuation line is
// dispatched on the code of the entry last started by the same reader
// (card.lcard). A continuation of an entry kind that takes none is error
// 129466. Handlers live next to the entries they read, in one file per
// group of entries; each file keeps its counters in a state struct of its
// own that lives for the whole run (reset() for tests) and hands its
// handlers to the reader through one of the *_handlers() functions below.
//
// A handler never returns early past the frame: the frame runs the line
// report (kv1281) after every handler, so every message a handler prints is
// followed by the line image.
//
// List rule: a list that may run over continuation lines must be
// contiguous. Once a list field is blank, every later list field of the same
// line and of the entry's continuation lines must be blank as well
// (message 129019, or the code the caller names). The blank-seen state is
// cleared by the frame on every first line and carried to the entry's
// continuation lines.
#pragma once

#include <span>
#include <string_view>

#include "input/bulk_reader.hpp"
#include "input/field_check.hpp"

namespace kelvora {

// The blank-seen state of the list rule for the entry being read.
struct ListRule {
    bool blank_seen = false;
};

// One line as a handler sees it.
struct DesignLine {
    std::string_view routine;  // "KV12RV", "KV12RR" or "KV12RT"
    BulkReadContext& ctx;      // ctx.code: the line's code (0 on a continuation)
    ReaderCard& card;          // fields, IARG/RARG, LCARD, LCONT
    ListRule& list;            // cleared on every first line
    int errors_at_start = 0;   // ctx.errors before this line was handled
    int warnings_at_start = 0;  // ctx.iwarn before this line was handled

    // Errors counted since the line started (field checks included).
    int line_errors() const { return ctx.errors - errors_at_start; }
    // Error `code` through kv1299 under the routine name, ctx.errors + 1.
    void error(int code) const;
    // Warning -|code| through kv1299, ctx.iwarn + 1.
    void warning(int code) const;
    // Field check of fields 2..10 with kv12ck; the failed fields are counted
    // in ctx.errors and their number returned.
    int check(const FieldTypeCodes& types) const;
    // The code of the next line of ICARD$ (999 past the end).
    int next_code() const { return ctx.code_at(ctx.pointer + 1); }
};

// Blank-then-data check of the list fields a..b of the current line, in
// order, against and updating line.list. A field that is given after a
// blank one is one error with IARG(2) = its field number and message
// `code`; with first_only only the first such field of the line is
// reported. Returns the number of errors it counted.
int blank_then_data(const DesignLine& line, int a, int b, int code = 129019, bool first_only = false);

// Required continuation: true when the next line of ICARD$ is a
// continuation line (code 0). Otherwise IARG(1) := the entry code,
// IARG(2) := id, error 120050 ("REQUIRED CONTINUATION DATA IS MISSING FOR
// ..."), and false.
bool required_continuation(const DesignLine& line, int entry_code, int id);

// A handler of one line.
using DesignLineHandler = void (*)(DesignLine& line);

// The handlers of one entry code. continuation is null for an entry that
// takes no continuation line. field10_mark_is_data: a continuation mark in
// field 10 is kept as the line's data (the frame blanks it otherwise).
struct DesignEntryHandlers {
    int code;
    DesignLineHandler first;
    DesignLineHandler continuation;
    bool field10_mark_is_data = false;
};

// The reader loop of a design reader: ctx.errors := 0, then line after line
// (read with field 10 as a data field; a "+" or "*" continuation mark in
// field 10 of a line followed by a continuation line reads as blank unless
// the entry's handlers keep it as data)
// (card read, IARG(1) := code, LCONT + 1 on a continuation line) the handler
// the code selects (the list rule cleared first on a first line), the line
// report, LCARD/LCONT and the advance, while the next code is 0, one of the
// handlers' codes or one of `passed_over`. Lines of a code in passed_over
// are read and reported but nothing is done with them (their data was taken
// by the prescan); their continuation lines are passed over as well. A
// continuation of an entry that takes none is error `stray_continuation`
// (129466 for kv12rv and kv12rt, 129307 for kv12rr).
void design_reader_loop(std::string_view routine, BulkReadContext& ctx, ReaderCard& card,
                        ListRule& list, std::span<const DesignEntryHandlers> handlers,
                        std::span<const int> passed_over = {}, int stray_continuation = 129466);

// ---- The handler tables of the three readers --------------------------------
// kv12rv
std::span<const DesignEntryHandlers> design_variable_handlers();   // DESVAR, DLINK, DVSET, DVSET1
std::span<const DesignEntryHandlers> property_relation_handlers();  // DVPROP1-4, DLIB
std::span<const DesignEntryHandlers> equation_table_handlers();     // DEQATN, DTABLE
std::span<const DesignEntryHandlers> shape_variable_handlers();     // DVGRID, DVGRIDC, DTGRID
std::span<const DesignEntryHandlers> domain_selection_handlers();   // DOMAIN, DSPLIT, DSELECT, FINDEX
// kv12rr
std::span<const DesignEntryHandlers> response_handlers();           // DRESP1
std::span<const DesignEntryHandlers> synthetic_response_handlers(); // DRESP2, DRESP3, DRESPU, DRESPG
std::span<const DesignEntryHandlers> constraint_objective_handlers();  // DCONS, DOBJ, DSCREEN, DMATCH, DMATCH2, DINDEX
// kv12rt
std::span<const DesignEntryHandlers> topology_design_handlers();    // TPROP, TRESP1
std::span<const DesignEntryHandlers> topology_symmetry_handlers();  // TSYM1, TSYM2, TSYM3
std::span<const DesignEntryHandlers> topology_objective_handlers(); // TOBJ, TINDEX, TCONS

}  // namespace kelvora
