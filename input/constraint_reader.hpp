// The constraint reader kv12rs: single-point constraints (SPC, SPC1, SPCD,
// SPCADD), multipoint constraints (MPC, MPCADD; mpc_reader.cpp) and the
// degree-of-freedom sets (ASET2, ASET3, QSET2, QSET3, SUPORT1, USET, USET1;
// dof_set_reader.cpp). SNORM lines are passed over.
//
// Only entries of sets that a loadcase selects are read. Each main line's
// set id is looked up in the set tables; a set found in a structural table
// sends the entry to the structural arrays, one found in a heat transfer
// table to the heat transfer arrays. Every constraint entry looks in its
// structural table first, so a set that both kinds of loadcase select is
// read as structural by all of them:
//   SPC, SPC1, SPCADD  IDSPC1, then IDHSPC
//   SPCD               IDLOAD, then IDHEAT
//   MPC, MPCADD        IDMPC,  then IDHMPC
//   ASET2, ASET3, SUPORT1  IDASET;   QSET2, QSET3  IDQSET
// An entry whose set is in no table is passed over with its continuation
// lines, silently. Word 3 of the row found counts the entries read.
//
// Arrays read (3 integers per row, id in word 2, ascending; rows in use in
// the driver words): IDSPC1 IDHSPC IDMPC IDHMPC IDLOAD IDHEAT IDASET IDQSET,
// the SPCADD/MPCADD conflict lists IDSPCA IDHSPA IDMPCA IDHMPA, the internal
// constraint sets INTSPC (4 per row: internal set, SPC set, a-set, set of
// the a-set's constraints) and the scalar point list ISPONT.
//
// Arrays filled (created zero-filled by the input driver; the used counts
// are driver words):
//   ISPC1  int 3  SID, component code, last ISPCGD position    (ispc1)
//   ISPCGD int 1  grid / scalar point ids; THRU-made ids < 0    (ispcgd)
//   ISPC2  int 3  SID, grid, component of a non-zero SPC value  (ispc2)
//   RSPC2  dbl 1  that value
//   ISPCD  int 2  SID, last JSPCD row                           (ispcd)
//   JSPCD  int 2  grid, component;  RSPCD dbl 1 the value       (jspcd)
//   ISPCAD int 4  own row, SID, first and last ISPCAS position  (ispcad)
//   ISPCAS int 1  member set ids                                (ispcas)
//   heat transfer twins: IHSPC1 int 2 (SID, last IHSPCG), IHSPCG int 1,
//   IHSPC2 int 2 (SID, grid) with RHSPC2, IHSPCD int 2, JHSPCD int 1 with
//   RHSPCD, ISPCAH int 4 with ISPASH int 1.
// A list that would pass the end of its array (a THRU range, a
// continuation line the counts did not foresee) is cut there and reported
// as error 129016 once for the line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kConstraintRoutine = "KV12RS";

// Entry codes of the reader.
inline constexpr int kCodeSpc1Entry = 35;
inline constexpr int kCodeSpcdEntry = 36;
inline constexpr int kCodeMpcEntry = 37;
inline constexpr int kCodeSpcEntry = 310;
inline constexpr int kCodeAset2Entry = 319;
inline constexpr int kCodeAset3Entry = 320;
inline constexpr int kCodeSuport1Entry = 322;
inline constexpr int kCodeSpcaddEntry = 341;
inline constexpr int kCodeQset2Entry = 348;
inline constexpr int kCodeQset3Entry = 349;
inline constexpr int kCodeMpcaddEntry = 359;
inline constexpr int kCodeSnormEntry = 362;
inline constexpr int kCodeUsetEntry = 367;
inline constexpr int kCodeUset1Entry = 368;

// The driver's words of the reader: rows in use of the tables it reads and
// the used counts of the arrays it fills (kept for the whole bulk data).
struct ConstraintDriverWords {
    // Set tables (rows in use).
    int nspcs = 0;   // IDSPC1
    int nhspcs = 0;  // IDHSPC
    int nmpcs = 0;   // IDMPC
    int nhmpcs = 0;  // IDHMPC
    int ntlods = 0;  // IDLOAD
    int nheat = 0;   // IDHEAT
    int nasets = 0;  // IDASET
    int nqsets = 0;  // IDQSET
    // Conflict lists (rows in use).
    int nespca = 0;  // IDSPCA
    int nespah = 0;  // IDHSPA
    int nempca = 0;  // IDMPCA
    int nempah = 0;  // IDHMPA
    int nintspc = 0;  // INTSPC rows
    int nspt = 0;     // ISPONT length
    // Used counts of the structural single-point constraint arrays.
    int ispc1 = 0, ispcgd = 0, ispc2 = 0, ispcd = 0, jspcd = 0, ispcad = 0, ispcas = 0;
    // ... of their heat transfer twins.
    int ihspc1 = 0, ihspcg = 0, ihspc2 = 0, ihspcd = 0, jhspcd = 0, ispcah = 0, ispash = 0;
    // ... of the multipoint constraint arrays (structural, heat transfer).
    int impc = 0, jmpc = 0, impcad = 0, impcas = 0;
    int ihmpc = 0, jhmpc = 0, impcah = 0, impash = 0;
    // ... of the degree-of-freedom set arrays.
    int iaset = 0, iasetg = 0, iqset = 0, iqsetg = 0, iuset = 0, iusetg = 0;
};

// The reader's state for the whole run.
struct ConstraintReaderState {
    ReaderCard card;
    std::string analiz = "        ";  // ANALIZ: "STRUCTUR" or "HEAT    " (blank: none yet)
    std::string skip = "NO  ";        // SKIP: "YES " while the entry is passed over
    int iflag = 0;                    // 1 once a combination list met a blank field
    std::array<std::int32_t, 2> isidi{};  // members of a combination row being made
    std::string op = "    ";          // OP: upper-cased first four characters of a word
    int ifirst = 0;   // errors of the current entry's main line (0: its rows stored)
    int sid = 0;      // set id of the current entry
    int comp = 0;     // component code the continuation lines inherit
    bool stored = false;          // the current entry's row was made
    bool pending_spcadd = false;  // a structural SPCADD awaits its internal sets
    // kv12r1's own message words (word 1 names SPC1).
    std::array<int, kReaderArgs> r1_iarg{kCodeSpc1Entry};

    bool skipping() const { return skip == "YES "; }
    bool heat() const { return analiz == "HEAT    "; }
    void reset() { *this = ConstraintReaderState{}; }
};
extern ConstraintReaderState constraint_reader;

// kv12rs: reads from ctx.code on (group 9 of the driver) while the lines are
// continuation lines or SPC1, SPCD, MPC, SPC, ASET2, ASET3, SUPORT1, QSET2,
// QSET3, MPCADD, USET, USET1; it returns on any other code (SPCADD and SNORM
// too: the driver calls it again for those). ctx.errors is its error count.
void kv12rs(BulkReadContext& ctx, ConstraintDriverWords& words);

// kv12r1: stores grid lists as ISPC1 rows of set `set` with ISPCGD ids.
// Modes: 1 SPC1-form main line (C field 3, G1 field 4, fields 5-9 or THRU
// 5-6; the ids after G1 are checked against the scalar points, THRU-made
// ids stored negative); 2 SPC main line (pairs 3/4 and 6/7); 3 pair-form
// main line (pairs 3/4, 5/6, 7/8); 4 list continuation (fields 2-9 up to the
// first 0 appended to the last row, checked with comp); 5 pair-form
// continuation (pairs 2/3, 4/5, 6/7, 8/9). Check errors (printed with the
// reader's kv12r1 message words, entry SPC1) are added to nerr. Returns
// false when ISPC1 or ISPCGD was full and the list was cut (not reported).
bool kv12r1(const ReaderCard& card, std::span<const std::int32_t> spoints, int set, int& nspc1,
            int& nspcgd, int comp, int mode, int& nerr);

// A combination table (ISPCAD, ISPCAH, IMPCAD, IMPCAH) with its member list
// and their used counts.
struct CombinationTable {
    std::string_view rows;     // 4 per row: own row, SID, first, last member
    std::string_view members;  // 1 per row
    int& nrows;
    int& nmembers;
};

// kv12r2: combination rows. Mode 1: the members of fields 3..9 of an
// SPCADD/MPCADD main line (while each holds an integer) go to the last row,
// a member repeated within the row is error 129269 (KV12R2; iarg(2) field,
// iarg(3) value; stored all the same); 2: the last row becomes the row of
// set `set` (word 1 its number) and isidi is appended to its members; 3: a
// new row of set `set` with the members isidi. Errors are added to nerr.
// Returns false when the table or list was full (not reported).
bool kv12r2(const CombinationTable& table, std::span<const std::int32_t> isidi,
            const ReaderCard& card, std::span<int> iarg, int set, int mode, int& nerr);

// kv1222: the scalar point check of an id made by THRU: an id other than 0
// with component 0 that is no scalar point is error 129412 under KV1222
// (iarg(2) := id); returns the error count (0 or 1); position gets the id's
// ISPONT row or 0.
int kv1222(int id, int component, std::span<const std::int32_t> spoints, int& position,
           std::span<int> iarg);

// ---- Shared by the entry handlers of the reader ---------------------------------

// One line being handled, with what its handlers need.
struct ConstraintLine {
    BulkReadContext& ctx;
    ConstraintReaderState& st;
    ConstraintDriverWords& w;
    ReaderCard& card;
    int errors0 = 0;        // ctx.errors before the line was read
    bool full = false;      // a list of the line was cut (reported once)

    // The entry code the line belongs to (LCARD on a continuation line).
    int entry() const { return ctx.code == 0 ? card.lcard : ctx.code; }
    // No error was counted for the line so far.
    bool clean() const { return ctx.errors == errors0; }
    // Error (KV12RS) / warning with IARG(1) := entry().
    void error(int code);
    void warning(int code);
    // The list-full report: 129016 once for the line.
    void overflow();
    // The grid and scalar point rule of a reference (kv1220, then kv1221 or,
    // for an id made by THRU, kv1222); returns the errors added.
    int grid_rule(int id, int comp);
    int thru_rule(int id, int comp);
    // ISPONT (NSPT ids), empty without scalar points.
    std::span<const std::int32_t> spoints() const;
    // The next row of a table whose used count is `used`; 0 (and the
    // overflow report) when the table is full.
    int next_row(const IntRows& table, int& used);
    // The line's field check (the count is added to the errors).
    int check(const FieldTypeCodes& types) { return reader_check(ctx, card, types); }
};

// Row of `name` (3 per row, rows in use `rows`) holding `id` in word 2, 0
// when none; word 3 of the row found is raised by `count`.
int constraint_set_row(std::string_view name, int rows, int id, int count = 0);

// The blank-field rule of a list main line: every field 5..9 holding a
// value after a blank field among 5..8 is error 129019.
void list_blank_rule(ConstraintLine& l);

// Combination entries (SPCADD, MPCADD): their messages and tables.
struct CombinationKind {
    int conflict_code;   // SID in the conflict list (129294 / 129428)
    int self_code;       // a member equal to SID (129267 / 129429)
    int duplicate_code;  // SID of an earlier entry (129270 / 129430)
    bool spc;            // SPCADD (internal constraint sets) or MPCADD
};
inline constexpr CombinationKind kSpcaddKind{129294, 129267, 129270, true};
inline constexpr CombinationKind kMpcaddKind{129428, 129429, 129430, false};
// The table of a kind: structural or heat transfer by st.analiz.
CombinationTable combination_table(const ConstraintLine& l, bool spc);
void read_combination_main(ConstraintLine& l, const CombinationKind& kind);
void read_combination_continuation(ConstraintLine& l, const CombinationKind& kind);

// The internal constraint sets of set st.sid after a structural SPC or SPC1
// main line was stored.
void spc_internal_sets(ConstraintLine& l);
// The first INTSPC row whose word 3 is the a-set `aset`, 0 when none.
int intspc_row_of_aset(const ConstraintDriverWords& w, int aset);

}  // namespace kelvora
