// Cross-reference of the transient loads and their companions (TLOAD1,
// TLOAD2, DLOAD, LSEQ, TSTEP, TIC), of the direct matrix input (DMIG terms
// selected by K2GG, K2PP, M2GG and P2G) and of the heat loads (QBDY1, QBDY2,
// QHBDY, QVECT, QVOL and the heat SPCD). Every set, grid and element
// identification becomes an internal number; an undefined one is reported,
// becomes 0 and counts one error.
//
// Every step clears its own error count on entry and only counts into it;
// none adds to the phase's error total, which the driver does once after
// the call.
#pragma once

#include <cstdint>

#include "input/frequency_load_references.hpp"  // XrefTable

namespace kelvora {

// Directories of kv12tl: set directories (column 1 internal set number,
// column 2 set id, ascending; width as the driver keeps them), iddtbl as
// sorted and numbered by kv12df (4 columns, id in column 4), idgrid (2
// columns: internal grid index, id).
struct TransientDirectories {
    XrefTable idgrid, iddare, iddely, iddtbl, idload, idgrav, idtemp, iddlds, idlseq, idtstp,
        idincd;
};

// Entry tables of kv12tl: itlod1 8 columns, itlod2 7, idlods 3 (SID, first
// and last component in ildlod), ildlod 1 (n = number of components),
// ilseq 4, itstep 3, incond 3.
struct TransientEntries {
    XrefTable itlod1, itlod2, idlods, ildlod, ilseq, itstep, incond;
};

// The input phase calls this once after kv12df (IDDTBL must be numbered):
// resolves the references of TLOAD1, TLOAD2, DLOAD and its components, LSEQ,
// TSTEP and TIC. ierr is set to 0 on entry and receives this step's error
// count only; kv12tl does not add it to the phase's error total (the driver
// adds it once, as for every other step).
void kv12tl(TransientDirectories& dir, TransientEntries& ent, int& ierr);

// One DMIG matrix kind: its name table (the K2GG/K2PP/M2GG/P2G selection
// rows, words 1-8 of a row the matrix name one character per word), its
// column table (nw 5 with the name row in column 5 and the column grid in
// column 3, or 4 for P2G with the name row in column 4 and no column grid;
// columns 1 and 2 first term and number of terms) and its term table (2
// columns: row grid, component).
struct DmigKindTables {
    XrefTable names, columns, terms;
};

// The input phase calls this once after the readers, before kv12df: for the
// kinds in the order K2GG, K2PP, M2GG, P2G, replaces the column grid (not for
// P2G) and the row grid of every term by its internal grid index (IDGRID);
// an absent grid is error 129514 under "KV12DM", naming the matrix, and
// becomes 0. has_column_grid is false for P2G. ierr is set to 0 on entry;
// the driver adds it to the error total.
void kv12dm(const XrefTable& idgrid, DmigKindTables& k2gg, DmigKindTables& k2pp,
            DmigKindTables& m2gg, DmigKindTables& p2g, int& ierr);

// Tables of kv12hq: idgrid (grids and scalar points) and id3grd (grids only),
// 2 columns; idelem 4 columns (id in column 4); iqbdy1/iqvect/iqvol 3 columns
// (SID, first and last position in their J table); jqbdy1/jqvect/jqvol 1
// column (element ids); iqbdy2 2; iqhbdy 6; ihspcd 2 (SID, last position in
// jhspcd); jhspcd 1 (grid or scalar point ids); idheat the heat set
// directory (internal number, set id).
struct HeatTables {
    XrefTable idgrid, id3grd, idelem, iqbdy1, jqbdy1, iqbdy2, iqhbdy, iqvect, jqvect, iqvol,
        jqvol, ihspcd, jhspcd, idheat;
};

// The input phase calls this once after kv12tl: resolves the elements of
// QBDY1, QBDY2, QVECT and QVOL, the grids of QHBDY (grids only) and of the
// heat SPCD (grids or scalar points) and the heat set of every heat load.
// ierr is set to 0 on entry; the driver adds it to the error total.
void kv12hq(HeatTables& tb, int& ierr);

}  // namespace kelvora
