// The bulk-data prescan kv12sc: reads the bulk data section once, from the
// line after BEGIN BULK to ENDDATA, before any model array exists. It gives
// every significant line its code in the statement code list ICARD$, counts
// every entry kind (the counts size the model arrays), collects the set
// identifiers that entries reference, fills the optimizer parameter tables,
// writes the comment lines to the comments file, and leaves the deck copy
// positioned after BEGIN BULK for the readers.
//
// The prescan's whole state is one BulkPrescan object. The input driver
// fills the named-array views and the driver values, calls kv12sc and reads
// the results back from the same object. The branches that collect set
// references (prescan_references.cpp) and those that handle the optimizer
// parameters and design-entry rules (optimizer_parameters.cpp) are free
// functions called by the frame; they work on the same object.
//
// ICARD$ codes written per line:
//   entry code  first line of a recognised entry (a later continuation may
//               recode it: CHEXA -> CHEX20, PLOAD2 -> PLOAD5)
//   0           continuation line ("+" or "*" in column 1 of the name)
//   158, 159    ECHOON, ECHOOFF
//   328         INCLUDE marker line (restarts the line number at 0)
//   329         end of an included file
//   998         unrecognised line
//   999         appended once after ENDDATA
// Blank lines, "$" comment lines and lines whose name field begins with TAB
// get no entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"
#include "input/solution_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

// ICARD$ codes of the frame.
inline constexpr int kIcardContinuation = 0;
inline constexpr int kIcardEchoOn = 158;
inline constexpr int kIcardEchoOff = 159;
inline constexpr int kIcardInclude = 328;
inline constexpr int kIcardIncludeEnd = 329;
inline constexpr int kIcardUnrecognised = 998;
inline constexpr int kIcardEnd = 999;

// An integer table of rows of `width` words held in a named array: row r,
// word c (both from 1) is words[(r-1)*width + c-1]. `rows` is the number of
// rows in use: for a request table the count that solution control left,
// for a collected table the rows appended so far. The capacity is what the
// array holds; at() refuses a row beyond it (a programming error that ends
// the run through the fatal stop), so a count that outgrew its array can
// never write past it.
struct PrescanTable {
    std::span<std::int32_t> words;
    int width = 3;
    int rows = 0;

    int capacity() const { return width > 0 ? static_cast<int>(words.size()) / width : 0; }
    std::int32_t& at(int row, int col);
    std::int32_t at(int row, int col) const;
    // The rows in use as one span (rows * width words).
    std::span<std::int32_t> used() const {
        return words.first(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
    }
};

// The scalar point list ISPONT: SPOINT identifiers (positive) and scalar
// element connections that may need a scalar point (negative). Its length is
// not known before the prescan, so it lives in the named array ISPONT, which
// is created or extended as values arrive (a reserved array; the other
// arrays of the prescan stay where they are).
class ScalarPointList {
public:
    // Appends one value (creates or extends ISPONT as needed).
    void append(std::int32_t value);
    // The values held (valid until the next append or resize).
    std::span<std::int32_t> values();
    int size() const { return size_; }
    // Keeps the first n values (n from 0 to size(); anything else is a
    // programming error that ends the run).
    void resize(int n);
    // Forgets the values (does not touch the named array).
    void reset() { size_ = 0; }

private:
    int size_ = 0;
};

// Counters of the design entries kept across the whole run (0 at program
// start; the run initialisation or a test clears them with reset()).
struct DesignEntryTally {
    int ndopt = 0;     // DOPT and DOPTPRM entries
    int ndobj = 0;     // DOBJ and DESOBJ entries
    int ndmatch = 0;   // DMATCH, DMATCH2 and DINDEX entries together
    int nstress = 0;   // DCONS entries of the STRESS kind
    int ngstress = 0;  // DCONS entries of the GSTRESS kind
    int nsurface = 0;  // DCONS entries of the SURFACE kind
    void reset() { *this = DesignEntryTally{}; }
};
extern DesignEntryTally design_entry_tally;

// What the counting of an entry's continuation lines needs to know about
// the entry in progress (reset at every first line).
struct EntryCountState {
    int name_code = 0;        // code of the entry's name (PLOAD4 33 also when recorded as PLOAD2)
    bool chexa_open = false;  // a CHEXA whose mid-side grids are still being looked for
    int pload4_elements = 0;  // PLOAD4 recorded as PLOAD2: its element count (0: none)
    int pbeam_station = 0;    // PBEAM station flag
    int pbeaml_p = 0;         // PBEAML walk position
    int pbeaml_dims = 0;      // PBEAML section dimensions
    int pbeaml_stations = 0;  // PBEAML stations counted
    int genel_part = 0;       // GENEL part: 0 UI, 1 UD, 2 K/Z, 3 S
    bool um_seen = false;     // RBE1/RBE3: the UM line has been met
    int list_kind = 0;        // current list of a keyword-driven entry (0: none)
    int kinds_seen = 0;       // DOMAIN: kinds met (bit mask)
    int aset_rows = 0;        // ASET2: INTSPC rows of its set; ASET3: 1 when its set is one
    bool dcons_special = false;  // DCONS of the STRESS, GSTRESS or SURFACE kind
    int dvprop2_list = 0;     // DVPROP2 list: 0 none, 1 design variables, 2 table constants
    void reset() { *this = EntryCountState{}; }
};

// The whole state of one bulk-data prescan.
struct BulkPrescan {
    // ---- Named arrays (views into the work array, set by the caller) ----
    std::span<std::int32_t> icard;   // ICARD$: capacity = icard.size()
    std::span<std::int32_t> ioprm;   // IOPRM, 60 optimizer integer parameters
    std::span<double> roprm;         // ROPRM, 60 optimizer real parameters
    std::span<std::int32_t> kioprm;  // KIOPRM, 1 where DOPT gives IOPRM(k)
    std::span<std::int32_t> kroprm;  // KROPRM, 1 where DOPT gives ROPRM(k)
    std::span<std::int32_t> iapprx;  // IAPPRX approximation flags (iapprx_length words)
    std::span<std::int32_t> iscrn;   // ISCRN, 20 screening defaults
    std::span<double> rscrn;         // RSCRN, 20 screening defaults
    // Small records of single entries (the caller's storage).
    std::span<std::int32_t> igdset;  // GRDSET: 4 words (1, CP, CD, PS)
    std::span<std::int32_t> ibemor;  // BAROR: 2 words (PID, orientation grid)
    std::span<double> rbemor;        // BAROR: 3 orientation components
    std::span<std::int32_t> igbmor;  // BEAMOR: 2 words
    std::span<double> rgbmor;        // BEAMOR: 3 orientation components

    // Request tables (filled by the solution control reader, sorted by word
    // 2; `rows` is the request count).
    PrescanTable iddloa;  // frequency-response load sets (RLOAD1, RLOAD2)
    PrescanTable idlseq;  // static load sequences (LSEQ)
    PrescanTable iddlds;  // transient load sets (TLOAD1, TLOAD2)
    PrescanTable idrand;  // random spectra (RANDPS)
    PrescanTable idspc1;  // structural constraint sets
    PrescanTable idhspc;  // heat constraint sets
    PrescanTable idmpc;   // structural MPC sets
    PrescanTable idhmpc;  // heat MPC sets
    PrescanTable intspc;  // constraint-set combinations of the loadcases (width 4)
    PrescanTable iarib;   // AUTORIB groups (width 2, word 1 the group id)
    PrescanTable ik2gg;   // user matrix requests (width request_width):
    PrescanTable ik2pp;   //   word 9 header seen, word 10 column lines,
    PrescanTable im2gg;   //   words 11..14 the header's values
    PrescanTable ip2g;
    PrescanTable idmig;   // user matrix names of all four kinds (width 10)
    PrescanTable idset;   // SET statements: word 2 the set id (width 2)
    PrescanTable iset;    // SET statements: word 2 the member count (width 2)
    PrescanTable idload;  // passed through, not touched
    PrescanTable idgrav;  // passed through, not touched

    // Collected tables (rows appended while reading; `rows` is returned).
    PrescanTable iddare;  // excitation ids (RLOAD1/2, TLOAD1/2, LSEQ field 3)
    PrescanTable iddely;  // DELAY ids
    PrescanTable iddphs;  // DPHASE ids
    PrescanTable iddtbl;  // table ids (width 4, key word 4)
    PrescanTable idelod;  // static load sets used as excitation
    PrescanTable idegrv;  // gravity sets used as excitation
    PrescanTable idetem;  // temperature sets
    PrescanTable idllod;  // load sets combined by LOAD
    PrescanTable idspca;  // constraint sets referenced (SPCADD, INTSPC pairs)
    PrescanTable idhspa;  // heat constraint sets referenced by heat SPCADD
    PrescanTable idmpca;  // MPC sets referenced by structural MPCADD
    PrescanTable idhmpa;  // MPC sets referenced by heat MPCADD
    PrescanTable idtrt1;  // RANDPS table ids (field 7)

    ScalarPointList ispont;  // ISPONT
    int nspoint_ids = 0;     // values of ISPONT that came from SPOINT entries

    // ---- Driver values read by the prescan ----
    int deck_unit = 0;       // the deck being copied (kv12f6)
    int scratch_unit = 0;    // the scratch copy: appended to, rewound at the end
    int include_unit = 0;    // unit of an INCLUDE file
    int comments_unit = 0;   // unit of the comments file
    int comments_switch = 0; // comment lines are written only when not 0
    int iecho = 0;           // echo mode of the main driver
    int exec_echo = 0;       // 1 after ECHOON, -1 after ECHOOFF in the executive section
    int full_count = 1;      // 0 when DIAG of module 12 is 4: consecutive member counts
    int elements_known = 0;  // elements already known to the driver (start of nelements)
    int iapprx_length = 0;   // length of IAPPRX
    int request_width = kMatrixRequestWidth;  // row width of IK2GG, IK2PP, IM2GG, IP2G
    int load_number_base = 0;   // IDELOD numbering starts after this value
    int ndvshape = 0;        // DVSHAPE statements of solution control
    int sens_output = 0;     // sensitivity output requested (not 0)
    int sens_print = 0;      // sensitivity print option
    int nprocesses = 1;      // process count of the run
    int nstatic_loadcases = 0;  // static loadcases of solution control

    // ---- Deck copy state, shared with the line reader kv12f6 ----
    std::string buf;         // the line buffer
    std::string includ;      // name of the included file being read
    int decklines = 0;       // deck lines copied so far
    int inclines = 0;        // lines of the current included file copied
    int infile = 0;          // copy state (kReadingDeck ...)

    // ---- Driver values written or added to ----
    int nicard = 0;          // ICARD$ entries written (position of the last)
    int first_icard = 0;     // the first entry of ICARD$ on return
    int nskipped = 0;        // blank, comment and TAB lines (added to)
    int line_number = 0;     // line number within the current file (in/out)
    int ncomments = 0;       // comment lines written to the comments file
    int ngrids = 0;          // GRID entries, plus the created scalar points at the end
    int ngrids_before_spoints = 0;  // the grid count before the scalar points
    int nelements = 0;       // element entries of every kind
    int has_baror = 0;       // 1 when a BAROR entry is present
    int has_beamor = 0;      // 1 when a BEAMOR entry is present
    int dcons_kinds = 0;     // sum of 1 STRESS, 2 GSTRESS, 4 SURFACE DCONS kinds
    int grid_opt = 0;        // grid optimization flag (OPTGRI)
    int topology = 0;        // topology design flag (read, may be set)
    int stress_ratio = 0;    // stress-ratio flag (ISRMET)
    int spare81 = 0;         // set to 0 by the prescan
    int nload = 0;           // LOAD entries
    int nload_fields = 0;    // non-blank L fields of LOAD entries
    int nspc_struct = 0;     // structural SPCADD entries and INTSPC rows taken over
    int nspc_struct_members = 0;  // their members (IDSPCA entries)
    int nspc_heat = 0;       // heat SPCADD entries
    int nspc_heat_members = 0;
    int nmpc_struct = 0;     // structural MPCADD entries
    int nmpc_struct_members = 0;
    int nmpc_heat = 0;       // heat MPCADD entries
    int nmpc_heat_members = 0;
    int max_dvprop1_id = 0;  // largest DVPROP1/DVPREL1 identifier
    int ndvprop4 = 0;        // DVPROP4 entries
    int ndvprop4_vars = 0;   // DVPROP4 continuation design variables
    int max_spc_id = 0;      // largest SPC/SPC1/SPCADD set id (in: the driver's value)
    int property_width = 0;  // property row width (raised by kv12gn)
    int ndmatch_items = 0;   // DMATCH and DMATCH2 items
    int t6tot3 = 0;          // 1 when PARAM T6TOT3 is 1
    int ngrdset = 0;         // GRDSET entries met

    // The run's message counts (added to).
    int ierr = 0;
    int iwarn = 0;
    int info = 0;

    // ---- Working state of the frame (read by the branches) ----
    CardFields fields = CardFields::bulk();  // the current line's fields
    std::string string;      // the current card image (256 characters)
    std::string cmmnd;       // the entry name (10 characters)
    int line_code = 0;       // the code this line received (0 continuation)
    int line_position = 0;   // its position in ICARD$ (0: no entry)
    int current_code = 0;    // the code of the entry in progress
    int continuation = 0;    // 0 on an entry's first line, k on its k-th continuation line
    int entry_position = 0;  // ICARD$ position of the entry's first line
    int entry_line = 0;      // line number of the entry's first line
    int entry_ierr = 0;      // ierr before the current line's checks
    bool skip = false;       // the entry's set is not requested: no checks, no collection
    EntryCountState entry;   // per-entry state of the counting

    // Count words kept while reading, stored into kvc12a, kvc12d and kvc12t
    // after the last line (only the words the prescan owns).
    IntWords<400> a;
    IntWords<100> d;
    IntWords<50> t;
    // Per-prescan design counts.
    int ntobj = 0;
    int ntindex = 0;
};

// Binds the views of the named arrays that exist in the work array (ICARD$,
// IOPRM, ROPRM, KIOPRM, KROPRM, IAPPRX, ISCRN, RSCRN and the identifier
// tables) to their whole length; row counts and widths are left as set.
void bind_prescan_arrays(BulkPrescan& ps);

// The bulk-data prescan. ICARD$ overflow stops the run (fatal stop with its
// message). Without ENDDATA (120041) or at a second BEGIN line (120045) it
// returns at once with ierr raised and no counts stored.
void kv12sc(BulkPrescan& ps);

// The comments file: mode 0 writes the card image (trailing blanks removed),
// opening the file "<job>.comments" when count is 1; mode 1 closes it when
// count is at least 1. Nothing when the switch is 0.
void kv12up(int mode, int unit, int comments_switch, int count, std::string_view string);

// ---- Set references and requests (prescan_references.cpp) ----

// Called for every line that received an ICARD$ entry (first lines and
// continuation lines), after its counts: request checks and skipping of
// RLOAD1, RLOAD2, TLOAD1, TLOAD2, LSEQ and RANDPS with their continuation
// lines and the collection of their identifiers; LOAD (IDLLOD, nload,
// nload_fields); SPC1, SPC and SPCADD (largest set id, INTSPC take-over);
// SPCADD and MPCADD kinds and members; PROPSET marks in IARIB; DMIG header,
// column and continuation lines of requested names (kvc12a words 270-277 in
// ps.a). ps.line_code / ps.current_code / ps.continuation say which line.
void prescan_reference_line(BulkPrescan& ps);
// After ENDDATA: every row of IK2GG, IK2PP, IM2GG, IP2G needs its DMIG
// header and columns (129511).
void prescan_matrix_request_checks(BulkPrescan& ps);
// After ENDDATA: the collected tables are sorted by their key and numbered.
void prescan_finish_tables(BulkPrescan& ps);
// After ENDDATA: the scalar point list is sorted, cleared of repeats and
// completed by the created scalar points; ngrids_before_spoints and ngrids
// are set.
void prescan_scalar_points(BulkPrescan& ps);
// After ENDDATA: internal constraint identifiers (max_spc_id, INTSPC,
// IDSPCA, IDSPC1) and the AUTORIB check (129434).
void prescan_constraint_ids(BulkPrescan& ps);

// ---- Optimizer parameters and design-entry rules (optimizer_parameters.cpp) ----

// Before the first line: IOPRM/ROPRM defaults, IAPPRX, ISCRN, RSCRN; the
// per-prescan TOBJ and TINDEX counts and the stress-ratio flag to 0.
void prescan_design_defaults(BulkPrescan& ps);
// Called for every line that received an ICARD$ entry, after its counts:
// DOPT/DOPTPRM lines and their continuations, DAPPROX and continuations,
// DSCREEN, DOBJ/DESOBJ, DINDEX, DMATCH, DMATCH2, TOBJ, TINDEX (with their
// items into ps.d(28), ps.ndmatch_items and ps.t(10)).
void prescan_design_line(BulkPrescan& ps);
// After ENDDATA: the run-wide combination checks of the optimizer
// parameters and the topology flag.
void prescan_design_checks(BulkPrescan& ps);

}  // namespace kelvora
