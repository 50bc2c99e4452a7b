// The named arrays of the input phase as one declarative table.
//
// Every named array that the input phase creates, or takes over from the
// run initialisation, has one row: its name, value type, row width, the
// count that sizes it, the stage that creates it, its fate at the end of
// the phase, and its place in the end-of-phase releases, in the dumps of
// the input arrays and in the fill checks after reading. One predicate
// decides whether an array exists: every factor of its length (the count,
// the second count when the row has one, and a width taken from kvc11a or
// from a count) is positive. The model-array stage creates under it, the
// end of the phase releases and deletes under it, and the counts are kept
// in step with the arrays (the fill checks replace every prescan count by
// what the array holds afterwards), so that the predicate still names the
// arrays that exist when the phase ends. Every stage that contracts,
// deletes, extends or rebuilds an array of the table sets the array's count
// to the entries it holds afterwards (kv1242 returns that number).
//
// Counts: one value per count kind (Cnt). The bulk prescan leaves most of
// them in kvc12a, kvc12d and kvc12t (load_prescan_counts copies those);
// the others the driver sets from the results of its stages. Each count
// kind also has a stored count (the readers' IN..., IM..., JN..., JL...
// counters): the number of entries a reader kept in the arrays sized by
// that count. The heat-transfer constraint tables have counts of their own
// (NHSPC1 ... NHMPCG, NHSPC2: copies of the structural counts), whose
// stored counts are the readers' heat counters (IMSPC1 ...).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Count kinds, named as the driver prints them.
enum class Cnt : std::int16_t {
    None = 0,  // no count: the array holds one entry of its row width
    // Structural model (prescan)
    NELEM, NPTS, NGRDS, NGMOVE, NSPIDS, NQUAD4, NSHEAR, NQUAD8,
    NTRIA3, NTRIA6, NELAS, NROD, NBAR, NHEXA, NHEX20, NTETRA,
    NTET10, NPENTA, NCONM2, NCONM3, NTRIAX, NGENEL, NGENLI, NGENLD,
    NGENLZ, NGENLS, NVECT, NGAP, NHBDY, NDAMP, NMASS, NVISC,
    NBEAM, NBUSH, NPROP, NPROPR, NPRSET, NMAT, NMAT1, NMAT2,
    NMAT3, NMAT8, NMAT9, NHMAT, NMAT4, NMAT5, NRBAR, NRROD,
    NRBE2, NRBE2G, NRBE3, NRBE3G, NRBE3U, NRSPL, NRSPLG, NRBE1,
    NRBE1I, NRBE1G, NCSYS, NC1C, NC1R, NC1S, NC2C, NC2R,
    NC2S, NEIGR, NEIGRL, NMIGK, NMIGE, NMIGM, NMIGP, NMIGKL,
    NMIGEL, NMIGML, NMIGPL, NNSM, NNSMV, NNSML, NNSMLV, NSMADD,
    NNSMAS,
    // Loads, constraints and dynamics (prescan)
    NDTEMP, NTEMP, NFORC, NFORC1, NMOMT, NMOMT1, NGRAV, NCENT,
    NPLOD1, NPLODA, NPLODX, NPLOD2, NPLD2G, NPLOD4, NPLOD5, NPLD5G,
    NLOAD, NLOADI, NDEFME, NQBDY1, LQBDY1, NQBDY2, NQHBDY, NQVECT,
    LQVECT, NQVOL, LQVOL, NSPC1, NSPCGD, NSPC2, NSPCD, NSPCDG,
    NMPC, NMPCG, NHSPC1, NHSPCG, NHSPC2, NHSPCD, NHSPDG, NHMPC,
    NHMPCG, NASET, NASETG, NQSET, NQSETG, NUSET, NUSETG, NSPCAD,
    NSPCAS, NSPCAH, NSPASH, NMPCAD, NMPCAS, NMPCAH, NMPASH, NDAREA,
    NDELAY, NPHASE, NFREQS, LFREQS, NFREQ1, NFREQ2, NRLOD1, NRLOD2,
    NRLOD3, NTBDMP, LTBDMP, NTABL1, LTABL1, NTABL2, LTABL2, NTABL3,
    LTABL3, NTABL4, LTABL4, NRNDPS, NRNDT1, NTRND1, LTRND1, NCROSS,
    NTLOD1, NTLOD2, NDLODS, NDLODL, NLSEQ, NTSTEP, NTSTPN, NINCON,
    NBKLOD,
    // Design and topology model (prescan)
    NDCONS, NDBND, NBOUND, NDEQN, NFINDX, NSYSID, NDV, NLINK,
    NLINKI, NDRSP1, NDRS1A, NDRSP2, NDRS2D, NDRS2T, NDRS2R, NDRS2N,
    NDRSPU, NDTABL, NDVGRD, NDVP1, NDVP1D, NDVP2, NDVP2D, NDVP2T,
    NDVP3, NDVP3D, NDVP1J, NDVP2J, NDVP3J, NDVGRC, NDOMN, NDOML,
    NDOMDV, NDDVST, NDVST, NDVSTV, NDVST1, NTPGRP, NTPGRD, NTPGRN,
    NDSPLT, NDSPDV, NDSPNV, NDSPLK, NDSLCT, NDSLCV, NTSYM, NTSYM1,
    NTSYM2, NTSYM3, NTPROP, NTRES1, NTRS1A, NTINDX, NTCONS, NTBOUN,
    NTBND,
    // Run initialisation (kvc11a word 12)
    NLIBTB,
    // Executive stage
    NK2UU, NM2UU, LK2UUG, LRK2UU, LM2UUG, LRM2UU, NESLR, NESLCL,
    // Solution-control stage (set directories: their filled rows)
    NSET, LSET, NSUB, NSUBC, NDISSP, NDVBAS, NARIB, NTK2GG,
    NTK2PP, NTM2GG, NTP2G, NMIGS, NNSMSL, NESLOD, NESLDL, NINTSP,
    NSPCS, NMPCS, NASETS, NTLODS, NTEMPS, NGRAVS, NEIGRS, NCENTS,
    NDEFMS, NHSPCS, NHMPCS, NHEAT, NDLOAD, NFQSET, NTDSET, NQSETS,
    NLSEQS, NICONS, NTSTPS, NDLDS, NLLRDM, NRCRS,
    // Bulk prescan stage (identifier tables: their filled rows)
    NELODS, NEGRAV, NETEMP, NAREAS, NDELYS, NPHASS, NTABLS, NELOAD,
    NESPCA, NESPAH, NEMPCA, NEMPAH, NTRT1S, NSPNTS, NBGRAV, NPRSDS,
    // Steps after reading
    NCOMP4, NCOMP3,
    // Loadcase cross-reference stage
    LGFREQ, LGDVST, NBCDEF, NSTLOD, NDYLOD, NHTLOD, NHBCDF, NDDLOD,
    NDMLOD, NRDLOD,};

inline constexpr int kCountKinds = static_cast<int>(Cnt::NRDLOD) + 1;

// Where a count comes from after the bulk prescan.
enum class CountFrom : std::uint8_t {
    Driver,  // a result of a stage, set by the driver
    Kvc12a,  // word of kvc12a
    Kvc12d,  // word of kvc12d
    Kvc12t,  // word of kvc12t
    Kvc11a,  // word of kvc11a
    Copy,    // a copy of another count (the heat-transfer constraint counts)
};

struct CountKind {
    std::string_view name;
    CountFrom from;
    std::int16_t word;  // the word of the block (0 for Driver and Copy)
    Cnt copy_of;        // Copy: the count copied
};

// The count kinds, indexed by static_cast<int>(Cnt) (row 0 is Cnt::None).
std::span<const CountKind> input_count_kinds();
std::string_view count_name(Cnt c);

// The driver's counts: n the current counts, in the stored counts.
struct InputCounts {
    std::array<int, kCountKinds> n{};
    std::array<int, kCountKinds> in{};

    int& operator[](Cnt c) { return n[static_cast<std::size_t>(c)]; }
    int operator[](Cnt c) const { return n[static_cast<std::size_t>(c)]; }
    int& stored(Cnt c) { return in[static_cast<std::size_t>(c)]; }
    int stored(Cnt c) const { return in[static_cast<std::size_t>(c)]; }
};

// Copies the counts that come from kvc12a, kvc12d, kvc12t and kvc11a into
// counts, then makes the heat-transfer copies. Counts set by the driver are
// left as they are.
void load_prescan_counts(InputCounts& counts);
// Writes every count that came from kvc12a, kvc12d or kvc12t back to its
// word, except kvc12a words 292, 293 and 327, which are read after the
// prescan but not written back. The end of the phase then sets the words
// that it computes itself.
void store_block_counts(const InputCounts& counts);

// ---- The table ----------------------------------------------------------

// Value type of an array (the data manager's type codes).
enum class ArrayType : std::int8_t { Int = 1, Dbl = 3 };

// How the row width is given.
enum class WidthFrom : std::uint8_t {
    Fixed,   // value: the words per row
    Kvc11a,  // value: the word of kvc11a that holds it
    Count,   // value: a Cnt whose count is the width (SEQ, SEQI$)
    Stage,   // sized by its stage from figures outside the counts (free
             // space, maxima); not created through the table
};
struct RowWidth {
    WidthFrom from;
    std::int16_t value;
};

// The stage that creates an array.
enum class ArrayStage : std::uint8_t {
    RunInit,          // the run initialisation; the input phase takes it over
    Executive,        // executive control and user matrices
    SolutionControl,  // sets, loadcases and set directories
    Prescan,          // bulk prescan and set merges
    Model,            // the model arrays, before the readers
    PostRead,         // the steps right after reading
    SetTables,        // load, constraint and multipoint set tables
    LoadcaseXref,     // loadcase and dynamic cross-reference
    DesignXref,       // design cross-reference
};

// What becomes of an array at the end of the phase.
enum class ArrayFate : std::uint8_t {
    Release,            // released for the later phases
    Delete,             // deleted (a table of the input phase only)
    ReleaseDelete,      // released, then deleted
    ReleaseTopoDelete,  // released; deleted in a topology design run
    ReleasedByStage,    // released by its own stage, left so
    DeletedByStage,     // deleted by a stage of the phase before its end
};

// Dump groups of the input arrays: A at DIAG level 8 of module 12, B at 7.
enum class DumpGroup : std::uint8_t { None, A, B };
// A dump that depends on the run's topology flag.
enum class DumpWhen : std::uint8_t { Always, NoTopology, Topology };

// Place of an array in the dumps of the input arrays.
struct DumpSpec {
    DumpGroup group = DumpGroup::None;
    std::int16_t seq = 0;   // order within the group
    std::int8_t code = 0;   // type code passed to the dump (1, -1, 3, -3)
    std::int16_t len = 0;   // values per entry shown (0: the row width)
    DumpWhen when = DumpWhen::Always;
};
// Place of an array in the fill checks after reading.
struct FillSpec {
    std::int16_t seq = 0;      // order (0: not checked)
    bool if_positive = false;  // checked only when the prescan count is positive
};

struct InputArray {
    std::string_view name;
    ArrayType type;
    RowWidth width;
    Cnt count;                 // entries (Cnt::None: one entry)
    ArrayStage stage;
    ArrayFate fate;
    std::int16_t end_seq = 0;  // order of the end-of-phase action (0: none)
    DumpSpec dump{};
    FillSpec fill{};
    Cnt count2 = Cnt::None;    // a second count that must be positive too
    bool unrelease = false;    // made writable again by the model-array stage
};

// The rows: first the model-array stage in its creation order (with the
// arrays of other stages it makes writable again in their place), then the
// arrays of the other stages.
std::span<const InputArray> input_array_table();
// The row of a name; nullptr when the table has none.
const InputArray* find_input_array(std::string_view name);

// Words per row of an array as the counts and kvc11a give it now.
std::int64_t input_array_width(const InputArray& a, const InputCounts& counts);
// Entries of an array (its count, or 1 for Cnt::None).
std::int64_t input_array_entries(const InputArray& a, const InputCounts& counts);
// Length in values of the array's type: entries x width.
std::int64_t input_array_length(const InputArray& a, const InputCounts& counts);
// The existence predicate: every factor of the length is positive, and
// the second count too when the row has one. Always false for arrays sized
// by their stage (WidthFrom::Stage).
bool input_array_wanted(const InputArray& a, const InputCounts& counts);

// Creates one array of the table under its predicate, zero-filled.
// Returns true when it was created. A name the table does not hold, or an
// array sized by its stage, ends the run (a programming error).
bool create_input_array(std::string_view name, const InputCounts& counts);

// ---- Stages -----------------------------------------------------------------

// The model-array stage: creates, in table order, every model array whose
// predicate holds (zero-filled), and makes the executive stage's user-matrix
// tables and the run initialisation's LIBTAB and ISPTAB writable again
// (each when it exists). Then: at DIAG level 6 or more the read-only check
// "INSERT*" (its count added to ierr); the stored counts are cleared for the
// readers; at level 5 or more the timer label "LOADCA".
void create_model_arrays(InputCounts& counts, int diag, int& ierr);

// The fill check of one array: contracts the array, created for isize1
// entries of entry_length values, to the isize2 entries stored, deletes it
// when none was stored, leaves it when both agree (or are 0); at DIAG level
// 9 or more prints its table block. A stored count above the created count
// is an input error: message 129999 and the lines of the case, ierr + 1,
// the array left as it is. A negative count or a name longer than six
// characters is a programming error: ierr + 1, the message, and the fatal
// stop " *** ERROR FROM KV1242 ***". Returns the entries the array holds
// afterwards (isize2, or isize1 when more were stored than it holds; 0 when
// it was deleted or never existed).
int kv1242(std::string_view name, int entry_length, int isize1, int isize2, int diag, int& ierr);

// The report of an entry kind of which fewer entries were kept than
// counted (unreferenced entries). The first report of the run prints the
// warning heading (with the two note lines when ierr is not 0) and raises
// iwarn by one.
void kv1245(std::string_view entry_name, int total, int referenced, int ierr, int& iwarn);
// Forgets that the heading was printed (a new run; tests).
void kv1245_reset();

// The count summary and fill checks after reading: at DIAG level 9 the
// count summary; INTSPC deleted (when it exists); the unreferenced-entry
// report (kv1245); at level 6 the read-only check "KV1245"; the fill
// checks (kv1242) of the table's fill rows in order; at level 6 the check
// "KV1242"; then every count of a fill row takes the number of entries its
// arrays hold now.
void input_fill_checks(InputCounts& counts, int diag, int& ierr, int& iwarn);
// The count summary alone (the first step above, printed whatever the level).
void input_count_summary(const InputCounts& counts);

// The dumps of the input arrays: at DIAG level 8 or more the separator, the
// LPROP line and group A; at level 7 or more group B. topology is the
// run's topology flag. Each dump shows the entries the array holds, never
// more than its length; an array that does not exist shows nothing.
void input_array_dumps(const InputCounts& counts, int diag, int topology);

// The end of the phase: releases and deletes, in the table's end order,
// every array whose fate says so and whose predicate holds (a topology
// design run also deletes the design variables). An array whose existence
// disagrees with its count is a programming error: the list is printed and
// the run ends.
void release_input_arrays(const InputCounts& counts, int topology);

// Checks for the test build.
// Before the end of the phase: the arrays that the end of the phase handles
// and that are out of step with their counts ("NAME MISSING, ITS COUNT IS
// n", "NAME EXISTS, ITS COUNT IS n", "NAME ALREADY RELEASED").
std::vector<std::string> input_array_count_mismatches(const InputCounts& counts);
// After the end of the phase: every array that is not as the table leaves
// it ("NAME STILL RESERVED", "NAME SHOULD BE GONE", "NAME MISSING"), and
// every other array that is still reserved.
std::vector<std::string> input_arrays_left_over(const InputCounts& counts, int topology);

}  // namespace kelvora
