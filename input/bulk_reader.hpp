// The frame shared by every bulk data reader of the input phase.
//
// The input driver walks the line-code array ICARD$ once and hands each line
// to the reader whose group holds the line's code (bulk_reader_group). A
// reader takes that line and the lines after it while they are continuation
// lines (code 0) or entries of its own, and returns the first code it does
// not take in ctx.code. Every reader runs the same per-line steps:
//
//   mark  = reader_line_start(ctx, card, mode)   counts remembered, card read,
//                                                IARG(1) := code, LCONT + 1
//                                                on a continuation line
//   ... the reader's own handling of ctx.code (field check, rows, messages)
//   reader_line_end(routine, ctx, card, mark)    line report when a count
//                                                grew, LCARD/LCONT, advance
//
// bulk_reader_loop() runs these steps for a reader; a reader with an unusual
// loop may call the steps itself.
//
// What lives where:
//   BulkReadContext  the driver's words for the whole bulk data (ICARD$, the
//                    line pointer and current code, the line counters, the
//                    card buffer, INCLUD, IDECHO, the echo words, the deck
//                    copy's unit) and the three counts: the reader's error
//                    count (ctx.errors, 0 on entry to every reader call),
//                    IWARN and INFO. One object serves the whole loop.
//   ReaderCard       what each reader owns for the whole run: STRING, the
//                    card fields (RVAL, IVAL, CVAL, INDX), IARG, RARG, LCARD,
//                    LCONT and the card reader's large-field words. Each
//                    reader keeps one (static, with its own row counters) in
//                    its state struct and clears it with reset() in tests.
//
// Message convention: reader_error prints a positive code through kv1299
// under the reader's routine name and counts one error; reader_warning
// prints a warning (negative code) and raises IWARN; reader_report is the
// short form (kv1295): nothing for a code <= 0, else IARG(1) := entry, one
// error. reader_check runs the field checker and adds its count once.
//
// Named arrays are reached by name through IntRows / DblRows (rows of a
// fixed width, 1-based). A row outside the array is a programming error
// (the prescan and the readers count the same lines) and ends the run
// instead of writing past the array. Lists that grow by THRU ranges or other
// data the prescan cannot bound exactly use bounded_append, which refuses a
// value beyond the list's length so that the reader can report an error.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"
#include "input/field_check.hpp"

namespace kelvora {

// Card reader modes (kv12i8): 1 ordinary bulk lines; 0 field 10 is a data
// field (CELAS2 and PCOMP main lines); 2 INCLUDE lines.
inline constexpr int kCardModeData = 0;
inline constexpr int kCardModeBulk = 1;
inline constexpr int kCardModeInclude = 2;

// The IARG / RARG length of a reader.
inline constexpr int kReaderArgs = 20;

// The driver's words of the bulk data loop.
struct BulkReadContext {
    std::span<const std::int32_t> icard;  // ICARD$ (positions 1..size)
    int code = 0;           // current entry code: in the first line to read,
                            // out the first code the reader does not take
    int pointer = 1;        // line pointer: position of the current line in ICARD$
    int deck_lines = 0;     // deck line counter (lines passed over are counted in it)
    std::string strg;       // card buffer STRG (the raw line read)
    int spare = 0;          // driver word passed on to the card reader, unused
    std::string includ;     // INCLUD: the INCLUDE file being read (empty: the deck)
    int file_line = 0;      // per-file line counter (advanced per line read)
    std::span<const std::int32_t> idecho;  // IDECHO: 187 echo flags
    int unit = 0;           // the deck copy's unit
    int iecho = 0;          // IECHO, the run's echo option
    int echo_switch = 0;    // 1 after ECHOON, -1 after ECHOOFF
    int pending_continuation = 0;  // 1 while a PBARL waits for its continuation
    int errors = 0;         // the reader's error count (the driver adds it to IERR)
    int iwarn = 0;          // IWARN, the run's warning count
    int info = 0;           // INFO, the run's information count

    // ICARD$(pointer); 999 (end) for a pointer outside the array.
    int code_at(int position) const;
};

// What one reader owns for the whole run.
struct ReaderCard {
    std::string string;                      // STRING: the card image (256)
    CardFields fields = CardFields::bulk();  // RVAL, IVAL, CVAL, INDX
    std::array<int, kReaderArgs> iarg{};     // IARG
    std::array<double, kReaderArgs> rarg{};  // RARG
    int lcard = 0;     // code of the last non-continuation line handled
    int lcont = 0;     // continuation lines handled since that line
    int nfield = 0;    // highest non-empty field of the card
    int cardkind = 0;  // 2 for a large-field card (card reader's state word)
    int nextra = 0;    // lines passed over within a large-field card

    void reset();

    // Field presence: the first character of CVAL(k) is not blank.
    bool given(int k) const { return fields.cval(k)[0] != ' '; }
    int kind(int k) const { return fields.indx(k); }
    bool is_int(int k) const { return fields.indx(k) == kFieldInteger; }
    bool is_real(int k) const { return fields.indx(k) == kFieldReal; }
    bool is_text(int k) const { return fields.indx(k) == kFieldText; }
    std::int32_t ival(int k) const { return fields.ival(k); }
    double rval(int k) const { return fields.rval(k); }
    std::string_view cval(int k) const { return fields.cval(k); }
    // The first n characters of CVAL(k), upper-cased (n <= 16).
    std::string upper(int k, int n = CardFields::kBulkText) const;

    // IARG(k), RARG(k), 1-based.
    int& arg(int k) { return iarg.at(static_cast<std::size_t>(k - 1)); }
    double& rarg_at(int k) { return rarg.at(static_cast<std::size_t>(k - 1)); }
};

// The counts as they stood before a line was handled.
struct LineMark {
    int errors = 0;
    int iwarn = 0;
    bool read = false;  // the card reader returned a card
};

// Step 2-5 of the reader loop up to the reader's own handling: remembers
// the counts, reads the line of ctx.code with the card reader in `mode`
// (its conversion errors count into ctx.errors), sets IARG(1) := ctx.code
// and, on a continuation line, adds 1 to LCONT. When the card reader returns
// no card (end of the deck copy, already reported) the fields are cleared
// and mark.read is false: the reader does not handle the line.
LineMark reader_line_start(BulkReadContext& ctx, ReaderCard& card, int mode = kCardModeBulk);

// Steps 6-8: the line report (kv1281) when either count grew since `mark`;
// LCARD := code and LCONT := 0 for a non-continuation line; the pointer
// advances and ctx.code becomes the next line's code.
void reader_line_end(std::string_view routine, BulkReadContext& ctx, ReaderCard& card,
                     const LineMark& mark);

// The whole reader loop: ctx.errors := 0, then line after line the steps
// above with handle(code) between them (skipped when no card was read),
// while the next code is 0 or takes(code) is true. mode(code) chooses the
// card reader's mode per line (kCardModeBulk when not given).
void bulk_reader_loop(std::string_view routine, BulkReadContext& ctx, ReaderCard& card,
                      const std::function<void(int code)>& handle,
                      const std::function<bool(int code)>& takes,
                      const std::function<int(int code)>& mode = {});

// Passes over the current line and its continuation lines: read, echoed
// under the echo rule, nothing checked or stored; returns at the first
// non-continuation code. Used for groups whose reader is not part of a run.
void bulk_pass_over(std::string_view routine, BulkReadContext& ctx, ReaderCard& card);

// ---- Messages ------------------------------------------------------------

// Error: kv1299(routine, code, IARG, RARG), ctx.errors + 1.
void reader_error(std::string_view routine, BulkReadContext& ctx, ReaderCard& card, int code);
// Warning: kv1299(routine, -|code|, IARG, RARG), ctx.iwarn + 1.
void reader_warning(std::string_view routine, BulkReadContext& ctx, ReaderCard& card, int code);
// Short form (kv1295): nothing for code <= 0; else IARG(1) := entry, the
// message, ctx.errors + 1.
void reader_report(std::string_view routine, BulkReadContext& ctx, ReaderCard& card, int code,
                   int entry);
// Field check of fields 2..10 (types[1..9]; types[0] is the entry name or
// "+", not examined) under the current code; the number of failed fields is
// added to ctx.errors and returned.
int reader_check(BulkReadContext& ctx, ReaderCard& card, const FieldTypeCodes& types);

// ---- Named arrays as rows ---------------------------------------------------

// Rows of `width` words of a named integer array: (row, col) is element
// (row - 1) * width + col, both 1-based. Binds the array's position when
// made; make a new view after a create, extend or delete of any array.
class IntRows {
public:
    IntRows(std::string_view name, int width);
    std::int32_t& operator()(int row, int col = 1) const;
    int rows() const { return rows_; }           // whole rows the array holds
    bool exists() const { return data_ != nullptr; }
    std::string_view name() const { return name_; }

private:
    std::string name_;
    int width_;
    int rows_ = 0;
    std::int32_t* data_ = nullptr;
};

// The same for a named double precision array.
class DblRows {
public:
    DblRows(std::string_view name, int width);
    double& operator()(int row, int col = 1) const;
    int rows() const { return rows_; }
    bool exists() const { return data_ != nullptr; }
    std::string_view name() const { return name_; }

private:
    std::string name_;
    int width_;
    int rows_ = 0;
    double* data_ = nullptr;
};

// Appends value as element n + 1 of a one-word-per-row list: when the list
// holds fewer than n + 1 rows nothing is written and false comes back;
// otherwise n := n + 1 and true.
bool bounded_append(const IntRows& list, int& n, std::int32_t value);

// ---- INCLUDE lines of the bulk data ------------------------------------------------

// The state of the INCLUDE line reader for the whole run.
struct IncludeReaderState {
    ReaderCard card;
    void reset() { *this = IncludeReaderState{}; }
};
extern IncludeReaderState include_reader;

// kv12ri, the reader of group 16: INCLUDE lines (328) and the deck copy's
// end-of-file markers "INCLUDF,n" (329); reads on while the next code is 0,
// 328 or 329. An INCLUDE line makes the lines after it count from 1 in the
// file it names (ctx.includ: the name up to its first blank, without a
// trailing "/"); a name that cannot be taken from the line is error 129199,
// a name that is empty once taken is error 31101 (file layer, key "12FN"),
// and in both cases reading goes on with an empty ctx.includ. An INCLUDF line gives the
// deck back (ctx.includ empty) with the line counter at n, the line of the
// INCLUDE statement. A continuation line is error 129466. A line's own
// report names the file and line where the line itself stands.
void kv12ri(BulkReadContext& ctx);

// ---- The driver's loop --------------------------------------------------------

// Number of reader groups of the driver's dispatch.
inline constexpr int kReaderGroups = 18;

// The group (1..18) that holds an entry code, in the dispatch order: 1 grid
// (0, GRID, GRDSET, SPOINT, ECHOON, ECHOOFF, 998), 2 elements, 3 properties,
// 4 materials, 5 non-structural mass, 6 static loads, 7 frequency response,
// 8 heat loads, 9 constraints, 10 rigid elements, 11 coordinate systems and
// eigenvalue methods, 12 design variables, 13 design responses, 14 PARAM,
// 15 DISTOR/DMIG, 16 INCLUDE, 17 topology design, 18 transient. 0 for a code
// that no group holds (999 ends the loop).
int bulk_reader_group(int code);
// The routine name of a group's reader ("KV12RG", ...); empty outside 1..18.
std::string_view bulk_reader_name(int group);

// The calls of the driver's loop: element g - 1 is the reader of group g. A
// reader is called with the context; it reads from ctx.code on and leaves
// the next code in ctx.code. An empty function passes the group's lines over.
using BulkReaderCall = std::function<void(BulkReadContext&)>;
using BulkReaderTable = std::array<BulkReaderCall, kReaderGroups>;

// The driver's loop over the bulk data. Before the first pass the caller has
// set ctx.code (first line's code), ctx.pointer (1), ctx.file_line and the
// echo words. Each pass: a pending PBARL continuation at a non-continuation
// code is error 129330 under KV1200 (ierr + 1, flag cleared); ctx.errors :=
// 0; the group's reader is called; ctx.errors is added to ierr; at DIAG 6
// or more of module 12 the work-array check under the reader's name adds its
// count to ierr. The loop ends at a code no group holds; at 999 with IECHO
// of 2 or more " ENDDATA" is printed. IWARN and INFO stay in ctx.
void bulk_driver_loop(BulkReadContext& ctx, const BulkReaderTable& readers, int& ierr);

}  // namespace kelvora
