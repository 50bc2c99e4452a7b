// Cross-reference of the static load entries (kv12fp) and of the element
// lists of PLOAD2 and PLOAD5 (kv1249): every grid, coordinate-system,
// element and load set id that a static load table holds becomes the
// internal number column 1 of its directory gives, or 0 when the deck does
// not define it (reported, one error each).
//
// Tables are named arrays passed as spans over their words with the row
// count beside them (row r, column c of a table of row length nw at
// (r-1)*nw + c-1). A span too short for the counts passed beside it is a
// wrong call and ends the run; nothing is read or written past a table's
// end.
//
// Directory layouts (each ascending on its id column):
//   IDGRID  2 per row: internal index, grid or scalar point id
//   ID3GRD  2 per row: internal grid index, grid id (GRID entries only)
//   IDCORD  4 per row: internal number, type, kind row, system id
//   IDELEM  4 per row: position, type code, kind row, element id
//   IDLOAD  2 per row: internal load set number, load set id
//   IDDEFM  2 per row: internal DEFORM set number, DEFORM set id
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Everything kv12fp reads and changes, with the row counts the input phase
// keeps for them (the counts of the load tables after the LOAD combinations
// were expanded into them).
struct StaticLoadTables {
    // Directories, read only.
    std::span<const std::int32_t> idgrid;  // grids and scalar points
    int nidgrid = 0;
    std::span<const std::int32_t> id3grd;  // grids only
    int nid3grd = 0;
    std::span<const std::int32_t> idcord;
    int ncord = 0;
    std::span<const std::int32_t> idelem;
    int numel = 0;
    std::span<const std::int32_t> idload;  // NTLODS rows
    int nidload = 0;
    std::span<const std::int32_t> iddefm;  // NDEFMS rows
    int niddefm = 0;
    int idload_nw = 2;  // row lengths of the two set directories
    int iddefm_nw = 2;

    // Load tables, resolved in place; column 1 is the load set id.
    std::span<std::int32_t> iforc;   // FORCE, 3 per row: set, grid, system
    int nforc = 0;
    std::span<std::int32_t> imomt;   // MOMENT, 3 per row: set, grid, system
    int nmomt = 0;
    std::span<std::int32_t> iforc1;  // FORCE1, 4 per row: set, three grids
    int nforc1 = 0;
    std::span<std::int32_t> imomt1;  // MOMENT1, 4 per row: set, three grids
    int nmomt1 = 0;
    std::span<std::int32_t> ispcd;   // SPCD, 2 per entry: set, last JSPCD row
    int nspcd = 0;
    std::span<std::int32_t> jspcd;   // SPCD points, 2 per row: point, component
    int njspcd = 0;
    std::span<std::int32_t> iplod1;  // PLOAD1, 4 per row: set, element, ...
    int nplod1 = 0;
    std::span<std::int32_t> iploda;  // PLOADA, 3 per row: set, element, system
    int nploda = 0;
    std::span<std::int32_t> iplodx;  // PLOADX1, iplodx_nw per row: set, element, two grids
    int nplodx = 0;
    int iplodx_nw = 5;
    std::span<std::int32_t> iplod2;  // PLOAD2, 3 per row: set, first and last list position
    int nplod2 = 0;
    std::span<std::int32_t> ipld2g;  // PLOAD2 element ids, one list
    int npld2g = 0;
    std::span<std::int32_t> iplod4;  // PLOAD4, 6 per row: set, element, two grids, system, -
    int nplod4 = 0;
    std::span<std::int32_t> iplod5;  // PLOAD5, 4 per row: set, first and last position, system
    int nplod5 = 0;
    std::span<std::int32_t> ipld5g;  // PLOAD5 element ids, one list
    int npld5g = 0;
    std::span<std::int32_t> jdefme;  // DEFORM, 2 per row: DEFORM set, element
    int ndefme = 0;
};

// The static load step of the input phase: kv1200 calls it once, after the
// LOAD combinations have been expanded (kv12ll) and after the grid,
// coordinate-system and element steps (kv12gc, kv12el), before kv12df.
// Resolves FORCE, MOMENT, FORCE1, MOMENT1, PLOAD1, PLOAD2, PLOAD4, PLOAD5,
// PLOADA, PLOADX1, DEFORM and SPCD against ID3GRD (IDGRID for SPCD),
// IDCORD and IDELEM, then every load set id against IDLOAD (IDDEFM for
// DEFORM). ierr is set to 0 first and counts every undefined reference.
void kv12fp(StaticLoadTables& t, int& ierr);

// Resolves an element list: for every list row 1..nlist and position
// first..last, a positive id is replaced by column valcol of its row in the
// directory (dir, dirnw, ndir, ascending on column keycol); an id not found
// becomes 0, counts one error in ierr and is reported under "KV1249"
// naming column 1 of the first owner row (owner, ownnw, nown) whose list
// positions ofirst..olast (its columns) still hold that id.
void kv1249(std::string_view kind, std::span<const std::int32_t> dir, int dirnw, int ndir,
            int valcol, int keycol, std::string_view entry, std::span<std::int32_t> list,
            int listnw, int nlist, int first, int last, std::span<const std::int32_t> owner,
            int ownnw, int nown, int ofirst, int olast, int& ierr);

}  // namespace kelvora
