// The frequency-response and random load reader kv12rf: RLOAD1, RLOAD2,
// RLOAD3, FREQ, FREQ1, FREQ2, DAREA, DELAY, DPHASE, RANDPS, RANDT1, RCROSS,
// and (through input/dynamic_table_reader) the tables TABDMP1, TABLED1 to
// TABLED4 and TABRND1.
//
// Only entries whose identification number the run uses are read; each
// kind is looked up in its set table (created and filled before the bulk
// data; rows ascending on the key column):
//   IDDLOA  3 per row, key 2   RLOAD1, RLOAD2, RLOAD3   word 3 entries read
//   IDFREQ  3 per row, key 2   FREQ, FREQ1, FREQ2       word 3 frequencies
//   IDTDMP  3 per row, key 2   TABDMP1                  word 3 entries read
//   IDDARE  3 per row, key 2   DAREA                    word 3 entries read
//   IDDELY  3 per row, key 2   DELAY                    word 3 entries read
//   IDDPHS  3 per row, key 2   DPHASE                   word 3 entries read
//   IDDTBL  4 per row, key 4   TABLED1..4  word 2 kind, word 3 the table's row
//   IDRAND  3 per row, key 2   RANDPS, RANDT1           word 3 entries read
//   IDRCRS  3 per row, key 2   RCROSS                   word 3 entries read
//   IDTRT1  3 per row, key 2   TABRND1                  word 3 definitions
// An entry of an unused number is passed over with its continuation lines,
// unchecked and without a message.
//
// Arrays filled (created zero-filled by the input driver; count words):
//   IRLOD1 / IRLOD2  int, 8 per row  DLOAD, LOAD, DAREA, DELAY, DPHASE,
//                                    TABLE1, TABLE2, GRAV ids  (NRLOD1/2)
//   RLOAD1 / RLOAD2  dbl, 2 per row  numeric DELAY, DPHASE     (NRLOD1/2)
//   IRLOD3  int, 3 per row  SID, GID, COMP                      (NRLOD3)
//   RLOAD3  dbl, 1 per row  AREA                                (NRLOD3)
//   IFREQ   int, 3 per row  SID, first and last FREQS position  (NFREQS)
//   FREQS   dbl, 1 per row  the frequencies of all FREQ entries (LFREQS)
//   IFREQ1 / IFREQ2  int, 2 per row  SID, NDF                  (NFREQ1/2)
//   FREQ1 / FREQ2    dbl, 2 per row  F1, DF / F1, F2           (NFREQ1/2)
//   IAREA / IDELAY / IPHASE  int, 3 per row  SID, GID, COMP  (NDAREA/NDELAY/NPHASE)
//   DAREA / DELAY / DPHASE   dbl, 1 per row  the value       (same)
//   IRNDPS  int, 4 per row  SID, excited set, applied set, table (NRNDPS)
//   RANDPS  dbl, 2 per row  fields 5 and 6                      (NRNDPS)
//   IRNDT1  int, 2 per row  SID, field 3                        (NRNDT1)
//   RANDT1  dbl, 2 per row  starting and maximum time lag       (NRNDT1)
//   IRCROS  int, 8 per row  SID, type 1, id 1, item 1, type 2, id 2,
//                           item 2, field 9                     (NCROSS)
// and the table arrays listed in input/dynamic_table_reader.hpp. A row is
// taken only by an entry without errors.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kFrequencyRoutine = "KV12RF";

// The driver's words of the reader: the rows in use of the ten set tables,
// their row width (3; IDDTBL has 4), the number of scalar points (the first
// nspt ids of the named array ISPONT, ascending), and the row counters kept
// for the whole bulk data (0 at its start).
struct FrequencyDriverWords {
    // Set table rows.
    int iddloa_rows = 0;
    int idfreq_rows = 0;
    int idtdmp_rows = 0;
    int iddare_rows = 0;
    int iddely_rows = 0;
    int iddphs_rows = 0;
    int iddtbl_rows = 0;
    int idrand_rows = 0;
    int idrcrs_rows = 0;
    int idtrt1_rows = 0;
    int set_width = 3;
    int nspt = 0;
    // Row counters.
    int rlod1 = 0;
    int rlod2 = 0;
    int rlod3 = 0;
    int freq = 0;     // IFREQ rows
    int freqs = 0;    // FREQS values
    int freq1 = 0;
    int freq2 = 0;
    int tbdmp = 0;    // ITBDMP rows
    int tbdmp_points = 0;
    int darea = 0;
    int delay = 0;
    int dphase = 0;
    int tabl1 = 0;
    int tabl1_points = 0;
    int tabl2 = 0;
    int tabl2_points = 0;
    int tabl3 = 0;
    int tabl3_points = 0;
    int tabl4 = 0;
    int tabl4_coefs = 0;
    int rndps = 0;
    int rndt1 = 0;
    int rcross = 0;
    int trnd1 = 0;    // ITRND1 rows
    int trnd1_points = 0;
    // Frequency workspace count: raised by the new set count each time a
    // set's frequency count grows (sizes the frequency lists built later).
    int freq_workspace = 0;
};

// The reader's state for the whole run.
struct FrequencyReaderState {
    ReaderCard card;
    bool skip = false;       // the current entry is passed over
    int iflag2 = 0;          // 1 once a blank was met in the current value list
    bool freq_ok = false;    // the current FREQ entry has its row
    int freq_set_row = 0;    // its IDFREQ row
    int header_errors = 0;   // errors of the current table's header line
    void reset() { *this = FrequencyReaderState{}; }
};
extern FrequencyReaderState frequency_reader;

// kv12rf: reads from ctx.code on (group 7 of the driver) while the lines
// are its own (91-99, 300-304, 370-373) or continuation lines; returns the
// first other code in ctx.code, with ctx.errors its error count.
void kv12rf(BulkReadContext& ctx, FrequencyDriverWords& words);

// Set look-up with counting: key searched in word keycol of the first nrow
// rows (width ncol) of table. Found: word 3 of its row + 1 and skip :=
// false; not found: skip := true.
void kv12a3(std::span<std::int32_t> table, int ncol, int nrow, int keycol, int key, bool& skip);

// The same look-up without counting: row receives the found row or 0.
void kv12a6(std::span<const std::int32_t> table, int ncol, int nrow, int keycol, int key, int& row,
            bool& skip);

// The words of a named set table (empty when it does not exist).
std::span<std::int32_t> frequency_set_table(std::string_view name);

}  // namespace kelvora
