// Gravity, centrifugal and temperature references of the input phase.
//
// kv12gv links the GRAV sets to the loadcases and to the frequency-response
// loads when GRAV entries belong to load sets (gravity mode 0); kv12tg turns
// the ids held by GRAV, RFORCE, TEMP, TEMPD and EIGR entries into internal
// numbers.
//
// Tables are the named arrays of the input phase, passed as spans over their
// words (row r, column c of a table of row length nw at (r-1)*nw + c-1).
// Nothing is read or written past a span's end: a count larger than its span
// holds is cut to the rows the span holds.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Gravity links (called by the input driver in gravity mode 0 only, right
// after the LOAD combinations were expanded into the static load tables):
//   isub   ISUB, nlc loadcase records of isubw words (column 3 the LOAD set
//          id, column 5 the GRAV set id);
//   idsub  IDSUB, 2 words per loadcase (column 2 the loadcase id);
//   lep    LEP$, nlep rows of lepw (3) words: gravity set number, gravity
//          set id, marker; sorted here on the id, markers set to 1;
//   idprsd IDPRSD, nidprsd rows of 3 words: rows with marker 2 get the
//          gravity set number in column 1;
//   irlod1, irlod2  IRLOD1 / IRLOD2, 8 words per entry (column 2 the static
//          load set, column 8 the GRAV set);
//   iload  ILOAD, nload LOAD combinations of 4 words (column 2 the set id,
//          3 and 4 the first and last member position in isload);
//   isload ISLOAD, the member set ids.
// nerr is set to 0 on entry and counts the errors. Nothing happens when LEP$
// has no rows.
void kv12gv(std::span<std::int32_t> isub, int nlc, int isubw, std::span<const std::int32_t> idsub,
            std::span<std::int32_t> lep, int lepw, int nlep, std::span<std::int32_t> idprsd,
            int nidprsd, std::span<std::int32_t> irlod1, int nrload1,
            std::span<std::int32_t> irlod2, int nrload2, std::span<const std::int32_t> iload,
            int nload, std::span<const std::int32_t> isload, int& nerr);

// GRAV, RFORCE, TEMP, TEMPD and EIGR references (called in the
// cross-reference block after the transient loads and before the heat
// loads, when the model has a GRAV, centrifugal, temperature or eigenvalue
// method set, a coordinate system, or a TEMP or TEMPD entry):
//   ngridt, ngrid  rows of IDGRID (grids and scalar points) and ID3GRD
//          (grids), both 2 words (internal number, id) ascending on the id;
//   ncord  rows of IDCORD (4 words, CID in column 4), ascending on the CID
//          on entry and on column 1 on return;
//   igrav  IGRAV (ngrav rows of 2: set id, CID);
//   icent  ICENT (nrforce rows of 3: set id, grid, CID);
//   itemp  ITEMP (ntemp rows of 4: set id, three grids);
//   itempd ITEMPD (ntempd rows of 1: set id);
//   ieigr  IEIGR (neigr rows of 6: set id ...);
//   ieigrl IEIGRL (nieigrl rows of 2: column 1 the POINT normalisation grid
//          or scalar point);
//   idgrav, idcent, idtemp, ideigr  the set directories (2 words: set
//          number, set id; ascending on the id) with their row counts.
// Every reference becomes the directory's column 1, or 0 when undefined
// (reported and counted). nerr is set to 0 on entry.
void kv12tg(int ngridt, int ngrid, int ncord, int ngrav, int nrforce, int ntemp, int ntempd,
            int nidtemp, int neigr, std::span<const std::int32_t> idgrid,
            std::span<const std::int32_t> id3grd, std::span<std::int32_t> idcord,
            std::span<std::int32_t> igrav, std::span<const std::int32_t> idgrav,
            std::span<std::int32_t> icent, std::span<const std::int32_t> idcent,
            std::span<std::int32_t> itemp, std::span<std::int32_t> itempd,
            std::span<const std::int32_t> idtemp, std::span<std::int32_t> ieigr,
            std::span<const std::int32_t> ideigr, std::span<std::int32_t> ieigrl, int nideigr,
            int nieigrl, int nidcent, int nidgrav, int& nerr);

}  // namespace kelvora
