// DCONS, DOBJ, DSCREEN, DMATCH, DMATCH2 and DINDEX: the constraint,
// objective, screening, matching and index entries of the response reader
// kv12rr.
//
// Response and loadcase identifiers are stored as read; the response and
// constraint cross-reference (design/response_references.hpp) turns them
// into positions afterwards.
//
//   IDCONS  2 words per DCONS entry: row number, response identifier
//   IDBND   2 words per DCONS entry (deck order): first and last bound row
//   IBOUND  1 word per bound row: loadcase identifier (0 = all loadcases)
//   RBOUND  2 doubles per bound row: lower (blank -1.0E30), upper (blank 1.0E30)
//   IOBJ    5 words: response id, response id (-1 for a matching or index
//           objective), loadcase id twice, 1 maximize / 0 minimize
//   ICOBJ   8 words: the objective's name, one character code per word
//   ISCRN   20 words: retained constraints per screening category
//   RSCRN   20 doubles: screening threshold per category
//   ISYSID  5 words per matching/index row: word 2 response id, word 4
//           loadcase id, word 5 1 (DMATCH, DMATCH2) or 2 (DINDEX); words 1
//           and 3 are left to the cross-reference
//   RSYSID  2 doubles per row: target value and weight (DMATCH, DMATCH2), or
//           0.0 and the index weight (DINDEX)
//
// DMATCH and DMATCH2 rows fill ISYSID from row 1; DINDEX rows follow them
// from row ndmatch + 1, ndmatch being the prescan's count of DMATCH and
// DMATCH2 rows. The default loadcase is the first loadcase of IDSUB
// (word 2 of its first row; 0 when the run has no loadcase).
//
// The handlers are reached through constraint_objective_handlers()
// (design/design_reader_frame.hpp).
#pragma once

#include <array>
#include <string_view>

namespace kelvora {

// Number of screening categories that a DSCREEN entry can name.
inline constexpr int kScreenCategories = 14;

// The screening category (1..14) of an upper-case DSCREEN word: DISP,
// STRESS, STRAIN, FORCE, EQUA (the whole word), TEMP, DRESPG, MASS, VOLUME,
// SENERGY, FREQ, RFREQ, INERTIA, LAMA; each word other than EQUA matches
// any text that begins with it, the first match in this order wins; 0 for
// any other text.
int screening_category(std::string_view word);

// Counters and flags of the six entries for the whole run.
struct ConstraintObjectiveReaderState {
    // Set by the driver before the reader loop: the prescan's count of
    // DMATCH and DMATCH2 rows (BulkPrescan::ndmatch_items). DINDEX rows are
    // written behind them.
    int ndmatch = 0;

    // Rows used; the driver may read them back after the loop.
    int indcns = 0;  // INDCNS: DCONS entries (rows of IDCONS)
    int inrsp = 0;   // INRSP: rows of IDBND holding a DCONS entry
    int inbnds = 0;  // INBNDS: rows of IBOUND and RBOUND
    int insys = 0;   // INSYS: DMATCH and DMATCH2 rows of ISYSID
    int indin = 0;   // INDIN: DINDEX rows of ISYSID (behind ndmatch)

    // DSCREEN entries seen per category (IFDISP, IFSTRE, ... IFLAMA).
    std::array<int, kScreenCategories> screens{};

    // The DCONS being continued.
    bool all_loadcases = false;  // its first line named "ALL"
    bool keyword_form = false;   // its first line was the STRESS/GSTRESS/SURFACE form
    bool entry_stored = false;   // its first line was stored (IDBND row inrsp is its own)

    void reset() { *this = ConstraintObjectiveReaderState{}; }
};
extern ConstraintObjectiveReaderState constraint_objective_reader;

}  // namespace kelvora
