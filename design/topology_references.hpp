// The cross-reference of the topology design model (kv12nt) and the
// re-indexing of a two-word table by the rows of a referenced table
// (kv12t7).
//
// kv12nt runs once after all bulk readers in a topology design run. It
// checks the tables kv12rt filled and replaces identification numbers by
// internal numbers:
//   IDMT word 2   the TPROP property id     -> IDPROP word 1 (undefined:
//                                              "PROPERTY" in "TPROP", 0)
//   IDMT word 6   the symmetry entry id > 0 -> IDTSYM word 1 ("SYMMETRY")
//   ITRS1A        MASS property lists and the grid lists of the dynamic,
//                 RMS and PSD responses -> IDPROP / IDGRID word 1; DISP
//                 and RELDISP lists keep their grid ids, THRU and ALL
//   ITOBJ         word 1 the internal response number of word 2, word 3
//                 the internal loadcase number of the loadcase id
//   IINDEX        word 1 the internal response number of word 2, word 3
//                 the internal loadcase number of word 4
//   ITBOUN        every non-zero loadcase id -> internal loadcase number
//   ITBND         re-indexed so that row r holds the bound range of the
//                 TCONS on response r ((0, 0) for none)
// Repeated TPROP and TRESP1 ids, TRESP1 list faults, undefined responses
// and loadcases are errors; a symmetry entry that no TPROP names is warning
// -129533. Messages go out under "KV12NT" (the resolvers print under their
// own names).
//
// Internal loadcase numbers: a loadcase found at row x of IDSUB gets word 2
// of ILODPT row x plus the loadcases of the analysis types before its own
// (ISUB row x word 22): type 1 none, 2 N1, 3 N1+N2, ..., 6 N1+...+N5; a
// subcase combination found at row y of IDSUBC gets y plus the number of
// static subcases.
//
// Tables are spans over the named arrays (empty when the array does not
// exist); a count larger than its table holds is cut to the rows the table
// holds. IDPROP, IDSUB and IDSUBC are sorted on word 2 while kv12nt runs and
// left sorted on word 1; IDDMT and IDTRS1 are renumbered on word 1 and left
// in that order, IDTSYM is left in word-1 order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// The tables of kv12nt.
struct TopologyReferenceTables {
    // Model tables.
    std::span<std::int32_t> idprop;  // 4 words per property, word 2 the id
    std::span<const std::int32_t> idmat;  // 4 words per material (not read)
    std::span<const std::int32_t> isub;   // loadcase records, word 22 the analysis type
    std::span<std::int32_t> idsub;   // 2 words per loadcase, word 2 the id (ascending)
    std::span<std::int32_t> idsubc;  // 2 words per subcase combination, word 2 the id
    std::span<const std::int32_t> ilodpt;  // 2 words per loadcase, word 2 its number in its type
    std::span<std::int32_t> iwk;     // work array, at least 2 words per TRESP1
    std::span<const std::int32_t> idgrid;  // 2 words per grid or scalar point
    // Topology tables of the reader.
    std::span<std::int32_t> iddmt;   // 2 words per TPROP
    std::span<std::int32_t> idmt;    // 15 words per TPROP
    std::span<std::int32_t> idtrs1;  // 2 words per TRESP1
    std::span<std::int32_t> itrs1a;  // 1 word per TRESP1 list item
    std::span<std::int32_t> itres1;  // 7 words per TRESP1
    std::span<std::int32_t> itobj;   // 5 words
    std::span<std::int32_t> itcons;  // 2 words per TCONS: internal number, response id
    std::span<std::int32_t> iindex;  // 4 words per TINDEX term
    std::span<std::int32_t> itbnd;   // 2 words per TRESP1: first and last bound row
    std::span<std::int32_t> itboun;  // 1 word per bound row: the loadcase id
    std::span<std::int32_t> idtsym;  // 4 words per symmetry entry, word 4 the id
};

// The counts of kv12nt.
struct TopologyReferenceCounts {
    int nprop = 0;    // rows of IDPROP
    int nmat = 0;     // rows of IDMAT
    int nsub = 0;     // rows of IDSUB
    int nsubc = 0;    // rows of IDSUBC
    int nstlod = 0;   // static subcases (kvc12a word 66): combinations follow them
    int ndylod = 0;   // N2: loadcases of analysis type 2
    int nhtlod = 0;   // N3: type 3
    int nddlod = 0;   // N4: type 4
    int ndmlod = 0;   // N5: type 5
    int nstcmb = 0;   // N1: static loadcases with the combinations (kvc12a word 69)
    int lsub = 0;     // row width of ISUB
    int ntprop = 0;   // kvc12t word 5: TPROP entries
    int ntres1 = 0;   // kvc12t word 9: TRESP1 entries
    int ntrs1a = 0;   // kvc12t word 8: TRESP1 list items
    int ntcons = 0;   // kvc12t word 11: TCONS entries
    int ntindx = 0;   // kvc12t word 10: TINDEX terms
    int ntbnd = 0;    // kvc12t word 12: rows of ITBND
    int npts = 0;     // rows of IDGRID
    int ntboun = 0;   // kvc12t word 13: rows of ITBOUN
    int ntsym = 0;    // kvc12t word 1: symmetry entries
};

// The topology cross-reference. nerr is set to 0 and receives the errors;
// iwarn is raised by the warnings.
void kv12nt(const TopologyReferenceTables& t, const TopologyReferenceCounts& n, int& iwarn,
            int& nerr);

// Re-indexes table TA (nca words a row, nra rows) by the rows of TD: TA is
// copied to TB (same size) and cleared; then for each row j of TC (ncc
// words, nrc rows, j not beyond nra) the first row r of TD (ncd words, nrd
// rows) whose word kd equals word kc of TC row j receives TB row j as TA
// row r. A key found nowhere prints the 129999 header and the lines
// "UNDEFINED " name2 " #" key " REFERENCED IN " name1 " " and the TRESP1
// advice, and counts one error in err.
void kv12t7(std::string_view name1, std::span<std::int32_t> ta, int nca, int nra,
            std::span<std::int32_t> tb, std::span<const std::int32_t> tc, int ncc, int nrc, int kc,
            std::string_view name2, std::span<const std::int32_t> td, int ncd, int nrd, int kd,
            int& err);

}  // namespace kelvora
