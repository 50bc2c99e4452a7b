// The static load and temperature reader kv12rl: TEMPD, TEMP, FORCE,
// FORCE1, MOMENT, MOMENT1, GRAV, RFORCE, LOAD and DEFORM here, and the
// pressure entries PLOAD1, PLOADA, PLOAD2, PLOAD4, PLOAD5 and PLOADX1
// (pressure_load_reader.hpp).
//
// Only the sets that the run's loadcases request are read: an entry whose
// set is not in its set table is passed over silently, unchecked, together
// with its continuation lines. A requested set counts the entry in word 3 of
// its set table row; sets that carry pressures, gravity or temperatures are
// marked in word 3 of IDPRSD for the later phases.
//
// Set tables (3 words per row, word 2 the set id, rows ascending on word 2;
// filled by the input driver before the bulk data is read):
//   IDLOAD  load sets                    IDTEMP  heat transfer loadcase ids
//   IDGRAV  gravity sets                         first, then temperature sets
//   IDCENT  rotational load sets         IDDEFM  deformation sets
//   IDLLOD  sets that LOAD entries name as their components
//   IDPRSD  three sections one after another: the load sets of the
//           loadcases, the gravity sets, the temperature sets
//
// Arrays it fills (created zero-filled by the input driver; row counts from
// the prescan's counts in kvc12a):
//   ITEMPD int 1, TEMPD dbl 1   (a37)  one row per stored TEMPD pair
//   ITEMP  int 4, TEMP  dbl 3   (a38)  set, grids 1..3 / temperatures 1..3
//   IFORC  int 3, RFORC dbl 4   (a42)  set, grid, system / F, N1, N2, N3
//   IMOMT  int 3, RMOMT dbl 4   (a44)  as FORCE
//   IFORC1 int 4, RFORC1 dbl 1  (a43)  set, grid, direction grids 1, 2 / F
//   IMOMT1 int 4, RMOMT1 dbl 1  (a45)  as FORCE1
//   IGRAV  int 2, GRAV  dbl 4   (a36)  set, system / A, N1, N2, N3
//   LEP$   int 3                (a36)  compatibility flag 0: word 2 the
//                                      GRAV set of the IGRAV row, word 3 + 1
//   ICENT  int 3, RCENT dbl 5   (a84)  set, grid, system / A*6.283185308,
//                                      axis 1..3, ACC*6.283185308
//   ILOAD  int 4, RLOAD dbl 1   (LOAD entries) sequence number, set, first
//                                      and last pair / overall scale
//   ISLOAD int 1, RSLOAD dbl 1  (LOAD scale-set pairs) set / scale
//   JDEFME int 2, RDEFME dbl 1  (a265) set, element / deformation
// and the pressure arrays listed in pressure_load_reader.hpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kLoadRoutine = "KV12RL";

// The input driver's words of the reader, kept for the whole bulk data.
struct LoadDriverWords {
    // Rows in use of the set tables.
    int nload_sets = 0;   // IDLOAD
    int ntemp_sets = 0;   // IDTEMP (heat transfer loadcases included)
    int ngrav_sets = 0;   // IDGRAV
    int ncent_sets = 0;   // IDCENT
    int ndefm_sets = 0;   // IDDEFM
    int nllod_sets = 0;   // IDLLOD
    // IDTEMP rows (1-based, ascending) that hold heat transfer loadcase ids
    // rather than TEMP set selections; the table itself is sorted on the id.
    std::vector<int> heat_rows;
    // Rows of the three IDPRSD sections: load, gravity, temperature sets.
    int nprsd_load = 0;
    int nprsd_grav = 0;
    int nprsd_temp = 0;
    // Compatibility flag: 0 GRAV sets are load sets (IDLOAD, rows also in
    // LEP$), 1 GRAV sets are gravity sets (IDGRAV). Any other value passes
    // GRAV lines over.
    int compat = 0;
    // Rows used so far.
    int ntempd = 0, ntemp = 0, nforc = 0, nforc1 = 0, nmomt = 0, nmomt1 = 0, ngrav = 0;
    int ncent = 0, ndefme = 0;
    int nload = 0;   // LOAD entries (ILOAD, RLOAD rows)
    int nsload = 0;  // LOAD scale-set pairs (ISLOAD, RSLOAD rows)
    // Pressure entries.
    int nplod1 = 0, nploda = 0, nplodx = 0;
    int nplod2 = 0, npld2g = 0;  // IPLOD2 rows, IPLD2G list positions
    int nplod4 = 0;
    int nplod5 = 0, npld5g = 0;  // IPLOD5 rows, IPLD5G list positions
};

// The reader's state for the whole run.
struct LoadReaderState {
    ReaderCard card;
    bool skip = false;  // the current entry's set is not requested (or the
                        // LOAD is named by another LOAD): its continuation
                        // lines are passed over
    int iflag2 = 0;     // 1 once a blank element field ended the current
                        // PLOAD2 element list
    void reset() { *this = LoadReaderState{}; }
};
extern LoadReaderState load_reader;

// What one call of the reader keeps about the entry in progress; a call
// always covers an entry together with its continuation lines.
struct LoadCall {
    BulkReadContext& ctx;
    LoadDriverWords& words;
    LoadReaderState& state;
    int entry_errors = 0;   // errors of the RFORCE or pressure entry in progress:
                            // its continuation lines store nothing while not 0
    int load_errors = 0;    // errors of the LOAD entry in progress, its
                            // continuation lines included
    int blank_pair = 0;     // 1 once a blank scale-set pair ended a LOAD list
    bool pload4_as_pload2 = false;  // the PLOAD4 in progress was stored as a
                                    // PLOAD2 row (no face grid, no direction)

    // Message `code` (positive) naming `entry`; one error. Returns 1.
    int error(int code, int entry);
    // The same naming the current line's entry (LCARD on a continuation line).
    int error(int code);
};

// The set mark: in table (nrow rows of ncol words, ascending on word keycol)
// the row holding key gets word 3 := value; nothing when no row holds it.
void kv12a7(std::span<std::int32_t> table, int ncol, int nrow, int keycol, int key, int value);

// Sections of IDPRSD.
enum class PrsdSection { Load, Gravity, Temperature };
// Marks set `key` in one section of IDPRSD with `value`.
void mark_pressure_set(const LoadDriverWords& words, PrsdSection section, int key, int value);

// The row (1-based) of set `key` among the first `nrows` rows of the set
// table `name` (3 words per row, key word 2); 0 when not there.
int find_set_row(std::string_view name, int nrows, int key);

// Set look-up of an entry line in the set table `name` before its field
// check. Field 2 an integer: the set is searched; not found sets SKIP and
// returns false (the line is passed over); found leaves its row in `row`.
// Field 2 not an integer: no look-up, row 0. SKIP is cleared when the line
// is read.
bool lookup_entry_set(LoadCall& call, std::string_view name, int nrows, int& row);
// Adds 1 to word 3 of a set table row (row 0: nothing).
void count_in_set(std::string_view name, int row);

// kv12rl: reads from ctx.code on (group 6 of the driver) while the lines are
// continuation lines or its own entries (23..34, 72, 315, 340, 363); returns
// the first other code in ctx.code, with ctx.errors its error count.
void kv12rl(BulkReadContext& ctx, LoadDriverWords& words);

}  // namespace kelvora
