// Set and point references of the constraint and degree-of-freedom set
// tables: after the SPCADD and MPCADD expansions every set id becomes the
// internal set number (the row of its set directory) and every grid or
// scalar point id the internal point number, or 0 where the deck does not
// define it (one message and one error each).
//
// Tables are the named arrays of the input phase, passed as spans over their
// words (row r, column c of a table of row length nw at (r-1)*nw + c-1).
// The set directories (IDSPC1, IDMPC, IDASET, IDQSET, IDHSPC, IDHMPC) have
// two words per row here: internal set number, set id, ascending on the id;
// IDGRID has two words per point: internal point number, point id. A row
// that owns a list stores the last position of its list; its list starts
// behind the previous row's last position (0 before the first row). A span
// too short for the counts passed beside it, or a last position beyond its
// list, is a wrong call and ends the run; nothing is read or written past a
// table's end.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Structural tables, called by the input phase after the SPCADD and MPCADD
// expansions when any of ISPC1, IMPC, IASET, ISPC2, IQSET or IUSET has rows:
//   ISPC1 (3: set, component, last ISPCGD position) with ISPCGD (1 word: point
//   ids, THRU-made ids negated), ISPC2 (3: set, point, component), IMPC (2:
//   set, last JMPC row) with JMPC (2: point, component), IASET (3: set, last
//   IASETG row, 0 ASET2/ASET3 or 1 SUPORT1) with IASETG (2: point,
//   component), IQSET (2: set, last IQSETG row) with IQSETG (2), IUSET (2:
//   -, last IUSETG row) with IUSETG (2: point, component).
// ngrid: rows of IDGRID (grids and scalar points); nspcgd: the ISPCGD length
// in, its length after the THRU ids that name no point were dropped and the
// lists closed up out (never larger); nmpcg, nasetg, nqsetg, nusetg: the
// list lengths (rows of JMPC, IASETG, IQSETG, IUSETG); nspcs, nmpcs, nasets,
// nqsets: rows of the set directories. ierr is set to the number of errors.
void kv12sm(int ngrid, int nspc1, int& nspcgd, int nspcs, std::span<const std::int32_t> idgrid,
            std::span<std::int32_t> ispc1, std::span<std::int32_t> ispcgd,
            std::span<const std::int32_t> idspc1, int nmpc, int nmpcg, int nmpcs,
            std::span<std::int32_t> impc, std::span<std::int32_t> jmpc,
            std::span<const std::int32_t> idmpc, int naset, int nasetg, int nasets,
            std::span<std::int32_t> iaset, std::span<std::int32_t> iasetg,
            std::span<const std::int32_t> idaset, int nqset, int nqsetg, int nqsets,
            std::span<std::int32_t> iqset, std::span<std::int32_t> iqsetg,
            std::span<const std::int32_t> idqset, int nuset, int nusetg,
            std::span<std::int32_t> iuset, std::span<std::int32_t> iusetg, int nspc2,
            std::span<std::int32_t> ispc2, int& ierr);

// Heat-transfer tables, called by the input phase right after kv12sm when
// any of IHSPC1, IHMPC or IHSPC2 has rows: IHSPC1 (2: set, last IHSPCG
// position) with IHSPCG (1 word: point ids), IHSPC2 (2: set, point), IHMPC
// (2: set, last JHMPC position) with JHMPC (1 word: point ids), against
// IDHSPC, IDHMPC and IDGRID. The lists are not closed up. The errors found
// are added to ierr (the caller clears it).
void kv12sh(int ngrid, int nhspc1, int nhspcg, int nhspcs, std::span<const std::int32_t> idgrid,
            std::span<std::int32_t> ihspc1, std::span<std::int32_t> ihspcg,
            std::span<const std::int32_t> idhspc, int nhmpc, int nhmpcg, int nhmpcs,
            std::span<std::int32_t> ihmpc, std::span<std::int32_t> jhmpc,
            std::span<const std::int32_t> idhmpc, int nhspc2, std::span<std::int32_t> ihspc2,
            int& ierr);

// THRU-range pruning, called by kv12sm for each SPC1 point list (passed as a
// table of one row whose row length is the list length): every field of
// columns c1..c2 that holds a negative value -v becomes v when the directory
// (row length nwd, nd rows, ascending on keycol) holds v in its key column,
// else 0. Fields of 0 or more are not touched. No message, no count.
void kv1248(std::span<const std::int32_t> dir, int nwd, int nd, int keycol,
            std::span<std::int32_t> table, int nwt, int nt, int c1, int c2);

}  // namespace kelvora
