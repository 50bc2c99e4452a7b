// The solution control reader kv12rc and the state its statement branches
// share.
//
// kv12rc reads the solution control section (the lines between CEND and
// BEGIN BULK of the scratch deck copy) a second time, after the prescan
// kv12ss has given every line an entry in the statement code list ICARD$ and
// the input driver has created the named arrays from the prescan's counts.
// Each statement line is split into fields, echoed and handed to the branch
// of its entry, which checks it and stores it into the loadcase tables, the
// SET lists and the run words of the context below.
//
// The branches live in four files, each a free function taking the context
// and the entry of the current line (1..96, the statement code less 100; 0 a
// continuation line). Each returns 1 when the entry is one of its own and 0
// otherwise; the frame routes every entry to exactly one of them, so a 0
// there is a programming error that ends the run.
//
// Tables (named arrays of the data manager, 32-bit integers unless noted),
// indexed like their Fortran originals, first index fastest, both from 1:
//   ICARD$  (ncard)              statement code list
//   IDSET   (2, nset)            (k, SET identifier) of the k-th SET
//   ISET    (2, nset)            (first position in JSET, member count)
//   JSET    (njset)              SET members, statement after statement
//   KSET$   (nkset)              members of the SET being read
//   IDSUB   (2, nsub)            (loadcase row, loadcase identifier)
//   ISUB    (103, nsub)          loadcase table: isub(col, row)
//   ISUB2   (27, nsub)           random-response option flags
//   IDSUBC  (2, nsubc)           (LOADCOM row, LOADCOM identifier)
//   ISUBC   (14, nsubc)          LOADCOM output requests
//   SEQI$   (mxsubc, nsub)       doubles: LOADSEQ coefficient of loadcase L
//                                in LOADCOM C at seqi(C, L)
//   IGFLAG  (105)                duplicate-check flags (slot = ISUB column;
//                                104 LOADSEQ, 105 LABEL)
//   IDECHO  (187)                ECHO selection list
//   the design-list and matrix arrays of the selection and run-option
//   commands: IDISSP (2, n) / RDISSP (3, n) DVSHAPE, IDVBAS (2, n) / RDVBAS
//   (2, n) DVBASIS, ISURF (11), IARIB (2, n) / RARIB (5, n) AUTORIB, IK2GG,
//   IK2PP, IM2GG, IP2G (15, n) matrix requests (words 1..8 the name), IDMIG (10, n), IDNSM (2),
//   IESLOD (3, n), IESLDL (n).
// An access outside an array's length ends the run through the fatal stop
// with the array's name and the index: the prescan's counts size these
// arrays, so such an access is a count that does not match what is stored.
// An array that was not created has length 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/card_fields.hpp"
#include "input/request_options.hpp"

namespace kelvora {

// Words per row of IK2GG, IK2PP, IM2GG and IP2G: the matrix name in words
// 1..8, then what the bulk prescan records of its DMIG header and columns.
inline constexpr int kMatrixRequestWidth = 15;

// Row widths of the loadcase tables.
inline constexpr int kLisub = 103;   // ISUB columns
inline constexpr int kLisub2 = 27;   // ISUB2 columns
inline constexpr int kLisubc = 14;   // ISUBC columns
inline constexpr int kLidprm = kLisub + 2;  // IGFLAG words
inline constexpr int kLoadseqSlot = kLisub + 1;
inline constexpr int kLabelSlot = kLisub + 2;
inline constexpr int kLabelLength = 72;
// Labels printed for loadcases 1..20 and LOADCOMs 1..10 by the later
// phases; the reader keeps every label (the lists grow as needed).
inline constexpr int kPrintedLoadcaseLabels = 20;
inline constexpr int kPrintedLoadcomLabels = 10;

// Special entries of ICARD$.
inline constexpr int kEntryContinuation = 0;
inline constexpr int kEntryBeginBulk = 98;
inline constexpr int kEntryInclude = 328;
inline constexpr int kEntryIncludeEnd = 329;
inline constexpr int kEntryUnrecognised = 998;

// A named integer array of the work array viewed as a table of ld words per
// row: t(i, j) is element i + (j - 1) * ld. The position is looked up at
// each access, so the view stays valid when the data manager moves arrays.
class DmInts {
public:
    DmInts() = default;
    DmInts(std::string_view name, int ld = 1) { bind(name, ld); }
    // Names the array (trailing blanks ignored) and its row width.
    void bind(std::string_view name, int ld = 1);
    const std::string& name() const { return name_; }
    int ld() const { return ld_; }
    // Elements held (0 when the array does not exist).
    std::int64_t length() const;
    // Whole rows held.
    std::int64_t rows() const { return ld_ > 0 ? length() / ld_ : 0; }
    // Element k (1-based).
    std::int32_t& operator[](std::int64_t k) const;
    // Element (i, j): word i of row j.
    std::int32_t& operator()(std::int64_t i, std::int64_t j = 1) const;
    // All elements (empty when the array does not exist).
    std::span<std::int32_t> span() const;

private:
    std::string name_;
    int number_ = 0;  // catalogue number
    int ld_ = 1;
};

// The same for an array of doubles.
class DmReals {
public:
    DmReals() = default;
    DmReals(std::string_view name, int ld = 1) { bind(name, ld); }
    void bind(std::string_view name, int ld = 1);
    const std::string& name() const { return name_; }
    int ld() const { return ld_; }
    std::int64_t length() const;
    std::int64_t rows() const { return ld_ > 0 ? length() / ld_ : 0; }
    double& operator[](std::int64_t k) const;
    double& operator()(std::int64_t i, std::int64_t j = 1) const;
    std::span<double> span() const;

private:
    std::string name_;
    int number_ = 0;
    int ld_ = 1;
};

// Loadcase kind flags: 1 when the current loadcase holds the selection of
// that name; all cleared by every LOADCASE statement.
struct LoadcaseKinds {
    int ifload = 0;  // LOAD
    int ifgrav = 0;  // GRAV
    int iftemp = 0;  // TEMP
    int ifspc = 0;   // SPC
    int ifmpc = 0;   // MPC
    int ifmeth = 0;  // METHOD
    int ifcent = 0;  // CENTRIFUGAL
    int ifheat = 0;  // HEAT
    int ifdloa = 0;  // DLOAD
    int ifmode = 0;  // MODES
    int iffreq = 0;  // FREQUENCY
    int ifdamp = 0;  // SDAMPING
    int ifaset = 0;  // ASET
    int ifsupp = 0;  // SUPORT
    int ifstat = 0;  // STATLOAD
    int ifqset = 0;  // QSET
    int ifcbmd = 0;  // CBMETHOD
    int ific = 0;    // IC
    int iflset = 0;  // LOADSET
    int ifstep = 0;  // TSTEP
    int ifdefm = 0;  // DEFORM
    int ifrand = 0;  // RANDOM
    int ifesl = 0;   // ESLOAD
    int ifmodt = 0;  // MODTRK
    void clear() { *this = LoadcaseKinds{}; }
};

// Everything kv12rc and its branches share. The input driver fills the
// inputs, binds the arrays (bind_arrays) and keeps the run words after the
// call. Members marked "kept" hold their values from one call to the next.
struct SolutionContext {
    // --- Arrays (bind_arrays names them) -------------------------------
    DmInts icard;   // ICARD$
    DmInts idset;   // IDSET (2, n)
    DmInts iset;    // ISET (2, n)
    DmInts jset;    // JSET
    DmInts kset;    // KSET$
    DmInts idsub;   // IDSUB (2, nsub)
    DmInts isub;    // ISUB (103, nsub)
    DmInts isub2;   // ISUB2 (27, nsub)
    DmInts idsubc;  // IDSUBC (2, nsubc)
    DmInts isubc;   // ISUBC (14, nsubc)
    DmReals seqi;   // SEQI$ (mxsubc, nsub)
    DmInts igflag;  // IGFLAG (105)
    DmInts idecho;  // IDECHO (187)
    DmInts idissp;  // IDISSP (2, n)
    DmReals rdissp; // RDISSP (3, n)
    DmInts idvbas;  // IDVBAS (2, n)
    DmReals rdvbas; // RDVBAS (2, n)
    DmInts isurf;   // ISURF (11)
    DmInts iarib;   // IARIB (2, n)
    DmReals rarib;  // RARIB (5, n)
    DmInts ik2gg;   // IK2GG (15, n)
    DmInts ik2pp;   // IK2PP (15, n)
    DmInts im2gg;   // IM2GG (15, n)
    DmInts ip2g;    // IP2G (15, n)
    DmInts idmig;   // IDMIG (10, n)
    DmInts idnsm;   // IDNSM (2)
    DmInts ieslod;  // IESLOD (3, n)
    DmInts iesldl;  // IESLDL
    // Names every array above with its row width (SEQI$ with mxsubc rows:
    // set mxsubc first).
    void bind_arrays();

    // Labels (72 characters each) of loadcase rows and LOADCOM rows, index
    // 0 for row 1. Start with 20 and 10 blank labels; a LABEL of a later
    // row lengthens the list, so no label is lost.
    std::vector<std::string> slabel;
    std::vector<std::string> clabel;

    // --- Inputs of the call ---------------------------------------------
    int ncard = 0;       // NCARD: entries of ICARD$
    int nsub = 1;        // NSUB: loadcase rows
    int nsubc = 0;       // NSUBC: LOADCOM rows
    int mxsubc = 1;      // MXSUBC = max(1, nsubc)
    int ianals = 0;      // IANALS: analysis kind of the run (4: REDUCE)
    int reduce = 0;      // REDUCE flag of the executive section
    int topology = 0;    // 1 when the executive section asked for topology design
    int tsurface = 0;    // cycle of the executive TSURFACE statement
    int ssolid = 0;      // cycle of the executive SSOLID statement
    int dload_count = 0; // DLOAD count of the prescan (0 when not counted)
    int diag12 = 0;      // DIAG level of module 12
    int unit_in = 0;     // unit of the scratch deck copy
    int unit_out = 0;    // printed output unit

    // --- In/out ---------------------------------------------------------
    int icode = 0;       // ICODE: entry of the current line
    int ic = 1;          // IC: position of the current line in ICARD$
    int nskip = 0;       // NSKIP: comment and blank lines
    int iecho = 0;       // IECHO: echo mode of the run
    int echosw = 0;      // echo switch: 1 ECHOON, -1 ECHOOFF, 0 neither;
                         // on return the switch for the bulk data
    int ipost = 0;       // IPOST: post-processing format
    int ierr = 0;        // error count
    int iwarn = 0;       // warning count
    int info = 0;        // information count
    int diag01 = 0;      // DIAG level of module 01 (TIMES may set it)
    int diag08 = 0;      // DIAG level of module 08 (TIMES may set it)
    int tvar = 0;        // TVAR word
    int ssol = 0;        // SSOL word

    // --- Run words written by the reader (defaults stored at set-up) ----
    int iters = -1;      // APRINT
    int dprint = -1;     // DPRINT
    int imprnt = -1;     // MPRINT
    int uprint = 0;      // UPRINT
    int design = 0;      // DESIGN
    int mass = 0;        // MASS
    int volume = 0;      // VOLUME
    int summary = 1;     // SUMMARY
    int dresp2 = 1;      // DRESP2
    int sensitivity = 0; // SENSITIVITY
    int dynoutput = 0;   // DYNOUTPUT
    int postoutput = 0;  // POSTOUTPUT
    int dvgrid = 0;      // DVGRID
    int perturbation = 0;// BASIS / PERTURBATION
    int shape = 0;       // SHAPE
    int graph = 1;       // GRAPH
    int nspcab = 0;      // SPC and MPC statements above the first loadcase
    int nese_above = 0;  // ESE requests above the first loadcase
    // Output requests (not per loadcase).
    int nese = 0;        // ESE requests
    int thickness = 0;   // THICKNESS / SIZING word
    int density = 0;     // DENSITY word
    int grmass = 0;      // GRMASS word
    int nthickness = 0;  // THICKNESS / SIZING statements read (kept)
    int ndensity = 0;    // DENSITY statements read (kept)
    // Selection commands.
    int ndvshape = 0;    // DVSHAPE entries stored
    int first_dvshape = 0;  // first DVSHAPE entry of the current loadcase
                            // (0: none yet; cleared by LOADCASE)
    int nmodtrk_on = 0;  // loadcases with mode tracking on
    int nmodtrk_off = 0; // loadcases with mode tracking off
    int modtrk_last = 0; // value of the previous MODTRK statement (kept)
    int ineslod = 0;     // INESLD: ESLOAD statements
    int nesldl = 0;      // characters stored in IESLDL
    int nsm = 0;         // NSM word (1 once an NSM statement was read)
    int boundary = 0;    // BOUNDARY set
    int nboundary = 0;   // BOUNDARY statements read
    int nstatic = 0;     // static-loadcase count (set-up: nsub less the
                         // DLOAD count when that is 1 or more)
    // Run-option and design-list commands.
    int ndvbas = 0;      // DVBASIS entries
    int narib = 0;       // INARIB: AUTORIB entries
    int nk2gg = 0;       // INK2GG
    int nk2pp = 0;       // INK2PP
    int nm2gg = 0;       // INM2GG
    int np2g = 0;        // INP2G
    int ndmig = 0;       // IDMIG rows filled (the DMIG request count)

    // --- Reader state -----------------------------------------------------
    int lcase = 1;       // LCASE: current ISUB row (kept)
    int lcom = 1;        // LCOM: current ISUBC row (kept)
    int nlcase = 0;      // NLCASE: LOADCASE statements read
    int nlcom = 0;       // NLCOM: LOADCOM statements read
    int inlcom = 0;      // INLCOM: 1 inside a LOADCOM
    int lcid = 0;        // LCID: identifier of the current loadcase/LOADCOM
    int lcard = 0;       // LCARD: entry of the last statement line (kept)
    int lcont = 0;       // LCONT: its continuation lines (kept)
    int post_given = 0;  // -1 when IPOST is not 0, else 0
    LoadcaseKinds kinds; // loadcase kind flags (kept)
    int inset = 0;       // INSET: SET statements read (kept)
    int incomp = 0;      // INCOMP: SET members stored (kept)
    int set_count = 0;   // members of the SET being read
    int set_thru = 0;    // upper bound of its last THRU range
    int echo_item = 0;   // items of the ECHO list read so far
    int echo_paren = 0;  // parenthesis state of the ECHO list
    bool first_call = true;  // the one-loadcase default is stored once
    int lineno = 0;      // line number within its file (position notes)

    // --- The current line ---------------------------------------------------
    std::string string;  // STRING: the card image (upper-cased by the parser)
    std::string str2;    // STR2: the line as read
    CardFields fields = CardFields::statement();  // 40 fields of 20 characters
    int nfield = 0;      // fields of the line
    std::string cmmnd;   // CMMND: field 1 upper-cased
    std::string opt;     // OPT: field 3 upper-cased (entries that read it)
    std::string opt2;    // OPT2: field 4 upper-cased, "ALL" when empty
    std::string includ;  // INCLUD: file the following lines come from

    SolutionContext();
    // The identifier of the current loadcase row (IDSUB(2, LCASE)).
    int loadcase_id() const { return idsub(2, lcase); }
    // 1 above the first loadcase (no LOADCASE read yet).
    bool above_first() const { return nlcase == 0; }
};

// The solution control reader. The caller has created the arrays, rewound
// unit_in to the first line of the scratch copy, set ic = 1, icode =
// ICARD$(1), ncard, nsub, nsubc, mxsubc, the executive results and the counts.
// Lines up to CEND are passed over; then every line is echoed by the echo
// rule, comment lines counted in nskip, and each statement line handed to
// the branch of its ICARD$ entry; an entry no branch knows is a damaged list
// and ends the run. At the end of the file before the last entry: error
// 120000 and an immediate return. After the last entry the LOADCOM thermal
// check, the DMIG name check and the echo switch for the bulk data.
void kv12rc(SolutionContext& ctx);

// Duplicate and compatibility check: flags(slot) already 1 is error 128005
// (identifier not 0) or 129109 (0), with the identifier; else it is set.
// Then METHOD (slot 6) with any of slots 3, 4, 5, 14 set, or one of those
// with slot 6 set, is error 120048. Messages under "KV1291".
void kv1291(std::span<std::int32_t> flags, int slot, int id, int& ierr);
// The same on the context's IGFLAG with LCID.
void kv1291(SolutionContext& ctx, int slot);

// Statement message: a code above 0 raises ierr by 1, sets iarg(1) to the
// entry plus 100 and prints the code under routine; 0 or below nothing.
void kv1296(std::string_view routine, int code, int& ierr, int entry, std::span<int> iarg,
            std::span<const double> rarg);

// Syntax check of the current statement (kv12cc) reported through kv1296
// under "KV12RC"; returns the code (0: accepted).
int kv12rc_check(SolutionContext& ctx);

// Where a request storer writes, from the reader's position.
RequestTarget kv12rc_target(SolutionContext& ctx);

// Branches -----------------------------------------------------------------
// Each returns 1 when entry is one of its own, 0 otherwise.

// Continuation lines, SET, LOADCASE, LOADCOM, LOADSEQ, LABEL, TITLE,
// SUBTITLE, LINE, ECHO, APRINT, LOAD, GRAV, TEMP, SPC, MPC, DISP: entries
// 0..16 (input/solution_loadcases.cpp).
int kv12rc_loadcase(SolutionContext& ctx, int entry);

// Output requests: FORCE, STRESS, STRAIN, SPCFORCE, OLOAD, SVECTOR, GSTRESS,
// THERMAL, ACCELERATION, VELOCITY, ESE, KAA, MAA, KAASENS, MAASENS,
// MAAUSER, GRMASS, MCONTRIB, ALOAD, THICKNESS, DENSITY, RCROSS, SDISPLACE,
// K4AA, UFDISP, UFVELO, UFACCE, UFCONTRIB: entries 17..21, 23, 27, 29, 38,
// 39, 43, 49..53, 67, 73, 75, 81, 82, 86, 87, 90..94
// (input/output_requests.cpp).
int kv12rc_request(SolutionContext& ctx, int entry);

// Loadcase selections: METHOD, CENTRIFUGAL, HEAT, DLOAD, MODES, FREQUENCY,
// SDAMPING, ASET, SUPORT, DVSHAPE, MODTRK, STATLOAD, QSET, CBMETHOD, IC,
// LOADSET, TSTEP, DEFORM, BOUNDARY, RANDOM, NSM, ESLOAD: entries 22, 24, 28,
// 35, 37, 40, 41, 47, 54, 55, 60, 62, 65, 66, 68, 69, 70, 74, 76, 85, 95, 96
// (input/selection_commands.cpp).
int kv12rc_selection(SolutionContext& ctx, int entry);

// Run options and design lists: DESIGN, DPRINT, MASS, VOLUME, SUMMARY,
// DRESP2, SENSITIVITY, DYNOUTPUT, POSTOUTPUT, DVGRID, SHAPE, BASIS/PERT,
// MPRINT, GRAPH, TIMES, ECHOON, ECHOOFF, TVAR, TSURF, DVBASIS, SSOL,
// AUTORIB, K2GG, K2PP, M2GG, P2G, UPRINT, MAXLINE, SEALL, SUPER: entries 25,
// 26, 30..34, 36, 42, 44, 45, 46, 48, 56..59, 61, 63, 64, 71, 72, 77..80,
// 83, 84, 88, 89 (input/run_option_commands.cpp).
int kv12rc_option(SolutionContext& ctx, int entry);

// Which branch function serves an entry: 0 loadcase, 1 request, 2
// selection, 3 option; -1 for an entry of none (98, 998, 328, 329 and
// anything outside 0..96).
int kv12rc_branch_of(int entry);

}  // namespace kelvora
