// LOAD combination sets: the directory of the load, gravity and temperature
// sets that the dynamic loads name, the checks and row counts that prepare
// the expansion of the LOAD combinations, and the expansion itself, which
// copies the rows of the member sets into the static load tables under the
// combination's set id with the scale factors multiplied in.
//
// Every integer table is a run of rows of nw 32-bit words (row r, column c
// at t[(r-1)*nw + (c-1)]); rows and columns count from 1. A span always
// covers the whole named array, so its length is the table's capacity: no
// step writes a row that does not fit in it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Integer rows of nw words, n of them in use; t is the whole named array.
// The set lists and directories of these steps (IDLOAD, IDELOD, IDEGRV,
// IDETEM, IDGRAV, IDTEMP, IDPRSD, LEP$) have three words per row: 1 the
// internal number (or row number), 2 the set id, 3 a count or marker.
struct LoadRows {
    std::span<std::int32_t> t;
    int nw = 3;
    int n = 0;
};

// The static load kinds in the order in which every step visits them.
enum class StaticLoad : int {
    Force,    // FORCE    IFORC  3 / RFORC  4
    Force1,   // FORCE1   IFORC1 4 / RFORC1 1
    Moment,   // MOMENT   IMOMT  3 / RMOMT  4
    Moment1,  // MOMENT1  IMOMT1 4 / RMOMT1 1
    Pload1,   // PLOAD1   IPLOD1 4 / PLOAD1 4
    Pload2,   // PLOAD2   IPLOD2 3 / PLOAD2 1
    Pload4,   // PLOAD4   IPLOD4 6 / PLOAD4 4
    Ploadx1,  // PLOADX1  IPLODX 5 / PLOADX 3
    Pload5,   // PLOAD5   IPLOD5 4 / PLOAD5 4
    Ploada,   // PLOADA   IPLODA 3 / PLOADA 5
};
inline constexpr int kStaticLoadKinds = 10;

// The fixed facts of one load kind: its two named arrays and their words
// per row, the bulk entry code (for 129266), the number of leading real
// columns a scale factor multiplies, and the labels of its row counters.
struct StaticLoadLayout {
    std::string_view int_name;
    std::string_view real_name;
    int int_width;
    int real_width;
    int entry_code;
    int scaled;              // real columns 1..scaled are scaled
    std::string_view n_label;
    std::string_view k_label;
};
const StaticLoadLayout& static_load_layout(StaticLoad kind);
// The GRAV pair: IGRAV 2 (set id, coordinate system id) / GRAV 4 (scale
// factor, three direction components).
const StaticLoadLayout& grav_layout();

// One integer/real table pair: both whole arrays; n the current row count
// (the N counter), k the row count expected after the expansion (K).
struct LoadTablePair {
    std::span<std::int32_t> ids;
    std::span<double> vals;
    int n = 0;
    int k = 0;
};

// The tables that the expansion can lengthen, with their counters.
struct LoadExpansionTables {
    std::array<LoadTablePair, kStaticLoadKinds> kind;  // indexed by StaticLoad
    LoadTablePair grav;                                // IGRAV / GRAV
    LoadRows lep;      // LEP$ (gravity mode 0): row number, GRAV set id, marker
    int lep_k = 0;     // expected LEP$ rows
    int pld2g_refs = 0;  // PLOAD2 element references (starts at the IPLD2G length)
    int pld5g_refs = 0;  // PLOAD5 element references (starts at the IPLD5G length)

    LoadTablePair& operator[](StaticLoad k) { return kind[static_cast<std::size_t>(k)]; }
    const LoadTablePair& operator[](StaticLoad k) const {
        return kind[static_cast<std::size_t>(k)];
    }
};

// The LOAD entries: ILOAD 4 words per entry (2 the combination's set id, 3
// and 4 the first and last member position, 3 = 0 for none), RLOAD the
// overall scale factor per entry, ISLOAD and RSLOAD the member set id and
// scale factor per member position.
struct LoadCombinationTables {
    std::span<std::int32_t> iload;
    std::span<const double> rload;
    std::span<const std::int32_t> isload;
    std::span<const double> rsload;
    int nload = 0;
};

// The coordinate system tables as the readers left them (ids still
// external), from which the expansion builds the frame of a system when
// gravity members of one combination lie in different systems.
//   idc      IDC1C, IDC1R, IDC1S, IDC2C, IDC2R, IDC2S: 3 words per entry,
//            word 3 the system id; nidc their entry counts
//   icrd1    ICRD1C, ICRD1R, ICRD1S: the three grid ids per entry
//   icrd2    ICRD2C, ICRD2R, ICRD2S: the reference system id per entry
//   rcrd2    RCRD2C, RCRD2R, RCRD2S: points A, B, C (9 doubles per entry)
//   id3grd   ID3GRD: 2 words per GRID, word 2 the grid id, rows in reading
//            order (the rows of igcord and xyzi); ngrid GRIDs
//   igcord   IGCORD: 2 words per grid, word 1 the location system id
//   xyzi     XYZI: 3 doubles per grid, the position in its location system
struct CoordinateSystemTables {
    std::array<std::span<const std::int32_t>, 6> idc{};
    std::array<int, 6> nidc{};
    std::array<std::span<const std::int32_t>, 3> icrd1{};
    std::array<std::span<const std::int32_t>, 3> icrd2{};
    std::array<std::span<const double>, 3> rcrd2{};
    std::span<const std::int32_t> id3grd;
    int ngrid = 0;
    std::span<const std::int32_t> igcord;
    std::span<const double> xyzi;
};

// Builds IDPRSD (already sized to the rows of IDELOD, IDEGRV and IDETEM
// together): block 1 the IDELOD ids with their IDLOAD numbers, block 2 the
// IDEGRV ids (numbered from IDGRAV in gravity mode 1 only), block 3 the
// IDETEM ids with their IDTEMP numbers; each block sorted on the id. An id
// missing from its directory is reported with the four debugging lines and
// counts no error. Called by the input phase after the set directories are
// merged and before the bulk readers, when the deck has dynamic loadcases
// and the dynamic loads name at least one such set.
void kv12a4(const LoadRows& idload, const LoadRows& idelod, const LoadRows& idgrav,
            const LoadRows& idegrv, const LoadRows& idtemp, const LoadRows& idetem,
            LoadRows& idprsd, int igmeth);

// First pass over the LOAD combinations, after the readers, when the deck
// has LOAD entries: numbers and sorts LEP$, checks the simple load set ids
// against the GRAV sets (129481) and the LOAD set ids (129266 while loadck
// is 0), reports a member naming another LOAD combination (129296) and
// raises the K counters of the ten load kinds, of GRAV and of LEP$ to the
// rows the expansion will produce. Marks IDPRSD rows (1 pressure member
// sets, 2 combinations with gravity members). isub: the loadcase records
// (lsub words each, nsub of them; word 3 the LOAD set id). nextra (rows
// IDPRSD must gain) and nerr are cleared on entry. The input phase extends
// every table to its K counter and runs kv12ll only when nerr is 0.
void kv12l1(std::span<const std::int32_t> isub, int lsub, int nsub, LoadExpansionTables& loads,
            const LoadRows& idload, const LoadRows& idelod, LoadCombinationTables& comb,
            LoadRows& idprsd, int loadck, int igmeth, int& nextra, int& nerr);

// The gravity set id check alone, for a deck without LOAD entries in
// gravity mode 0 with LEP$ rows: numbers and sorts LEP$, and reports
// (129481, at most 100 per kind) every simple load row whose set id is a
// GRAV set. nerr is cleared on entry. Nothing happens in gravity mode 1.
void kv12l2(LoadExpansionTables& loads, int igmeth, int& nerr);

// The expansion, after kv12l1 (with no error) and the extension of every
// table to its K counter: copies or takes over the member rows under each
// combination's set id with the scale factors multiplied in, sets the N
// counters, raises the element-reference counts of PLOAD2 and PLOAD5 (the
// driver starts them at the list lengths) by the list positions each
// appended copy names, and reports every table whose
// N differs from its K ("COUNTER NUMBERS DO NOT MATCH.", one error each).
// In gravity mode 0 it appends one GRAV row and one LEP$ row per
// combination with gravity members, holding the sum of the members' scaled
// gravity vectors (in their common system, or in the basic system when the
// members lie in different systems), and the IDPRSD rows kv12l1 counted
// (idprsd.n is raised). No table is written beyond its span. nerr is
// cleared on entry.
void kv12ll(std::span<const std::int32_t> isub, int lsub, int nsub, LoadExpansionTables& loads,
            const LoadCombinationTables& comb, const LoadRows& idload, const LoadRows& idelod,
            LoadRows& idprsd, const CoordinateSystemTables& coords, int igmeth, int& nerr);

}  // namespace kelvora
