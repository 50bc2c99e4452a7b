// The transient load reader kv12ra: TLOAD1, TLOAD2, DLOAD, LSEQ, TSTEP and
// TIC with their continuation lines.
//
// Only entries whose set the run uses are read; each kind is looked up in
// its set table (rows of 3 integers, word 2 the set id, ascending; word 3
// counts the entries read for the set), filled before the bulk data:
//   IDDLDS  TLOAD1, TLOAD2, DLOAD      IDLSEQ  LSEQ
//   IDTSTP  TSTEP                      IDINCD  TIC
// An entry of another set is passed over with its continuation lines,
// unchecked and without a message.
//
// Arrays (created zero-filled by the input driver; count words):
//   ITLOD1  int, 8 per row  SID, DAREA, DELAY set, TABLED set, TYPE, LSID,
//                           GSID, TSID                          (NTLOD1)
//   TLOAD1  dbl, 1 per row  numeric delay                       (NTLOD1)
//   ITLOD2  int, 7 per row  SID, DAREA, DELAY set, TYPE, LSID, GSID, TSID (NTLOD2)
//   TLOAD2  dbl, 7 per row  delay, T1, T2, fields 8 and 9, fields 2 and 3
//                           of the first continuation           (NTLOD2)
//   IDLODS  int, 3 per row  SID, first and last pair            (NDLODS)
//   ILDLOD  int, 1 per row  the pair's TLOAD set                (NDLODL)
//   RLDLOD  dbl, 1 per row  overall scale times the pair's scale (NDLODL)
//   ILSEQ   int, 4 per row  SID, fields 3, 4 and 5              (NLSEQ)
//   ITSTEP  int, 3 per row  SID, first and last interval        (NTSTEP)
//   ITSTPN  int, 2 per row  fields 3 and 5 of an interval       (NTSTPN)
//   RTSTPN  dbl, 1 per row  field 4 of an interval              (NTSTPN)
//   INCOND  int, 3 per row  SID, point, component               (NINCON)
//   TINCON  dbl, 2 per row  fields 5 and 6                      (NINCON)
// A first line with an error takes no row, except DLOAD and LSEQ, whose
// row (SID; DLOAD also its first pair) is taken before their tests. A
// continuation line stores only while its entry has no error.
#pragma once

#include <string_view>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kTransientRoutine = "KV12RA";

// The driver's words of the reader: the rows in use of the four set tables
// and their row width, the number of scalar points (the first nspt ids of
// the named array ISPONT, ascending), and the row counters kept for the
// whole bulk data (0 at its start).
struct TransientDriverWords {
    int iddlds_rows = 0;
    int idlseq_rows = 0;
    int idtstp_rows = 0;
    int idincd_rows = 0;
    int set_width = 3;
    int nspt = 0;
    int tlod1 = 0;            // ITLOD1 rows
    int tlod2 = 0;            // ITLOD2 rows
    int dlods = 0;            // IDLODS rows
    int dlod_pairs = 0;       // ILDLOD / RLDLOD rows
    int lseq = 0;             // ILSEQ rows
    int tstep = 0;            // ITSTEP rows
    int tstep_intervals = 0;  // ITSTPN / RTSTPN rows
    int incond = 0;           // INCOND rows
};

// The reader's state. card lives for the whole run; the other words are
// set anew by every call and every first line.
struct TransientReaderState {
    ReaderCard card;
    bool skip = false;         // the current entry is passed over
    bool tload1_open = false;  // the current TLOAD1 still needs its load sets
    bool tload2_open = false;  // the current TLOAD2 still needs its load sets
    int entry_errors = 0;      // errors of the current entry so far
    double dload_scale = 1.0;  // overall scale of the current DLOAD
    void reset() { *this = TransientReaderState{}; }
};
extern TransientReaderState transient_reader;

// kv12ra: reads from ctx.code on (group 18 of the driver) while the lines
// are its own (353 TLOAD1, 354 TLOAD2, 355 DLOAD, 356 LSEQ, 357 TSTEP,
// 358 TIC) or continuation lines; returns the first other code in
// ctx.code, with ctx.errors its error count.
void kv12ra(BulkReadContext& ctx, TransientDriverWords& words);

}  // namespace kelvora
