// Checks of the loadcase commands and of duplicated bulk entries, and the
// creation of the internal normal-modes loadcases whose modes must be
// computed separately (a frequency or transient loadcase with METHOD, a
// component-modes loadcase with CBMETHOD).
//
// Tables are runs of rows of nw 32-bit integers (row r, column c at
// t[(r-1)*nw + (c-1)]); rows and columns count from 1.
#pragma once

#include <cstdint>
#include <span>

#include "run/commons.hpp"

namespace kelvora {

// Loadcase command checks, run by the input phase right after the solution
// control has been read (before any bulk data), on ISUB (row width nw, nlc
// rows: the user's loadcases followed by the rows the solution control
// reader reserved for created loadcases), IDSUB (2 words per row), INTSPC
// (4 words per row, room for the reserved component-modes rows) and the
// loadcase labels slabel.
//
// ncb: in, the rows reserved for component-modes loadcases; out, the number
// created (= rows of INTSPC written). ndl: in, the rows reserved for the
// other modes loadcases; out, the number created. The created loadcases
// follow the user's ones (rows nlc - ncb - ndl + 1, ...); the caller shortens
// ISUB and IDSUB to the user's rows plus ncb + ndl (out). last_id: the last
// loadcase id issued (in and out).
//
// nerr is cleared on entry and counts the errors; the caller adds it to the
// phase's error total. nwarn (the phase's warning total) is raised by one
// per warning. A loadcase that needs a created loadcase beyond the rows
// reserved for its kind is reported as an error and gets none (nothing is
// written past the reservation); so is one whose created loadcase would need
// an id beyond the largest 32-bit integer (last_id then stays as it is).
void kv12a1(std::span<std::int32_t> isub, std::span<std::int32_t> idsub,
            std::span<std::int32_t> intspc, std::span<CharBlock<72>, 20> slabel, int nw, int nlc,
            int& ncb, int& ndl, int& last_id, int& nerr, int& nwarn);

// Duplicate counters of the SPCD point list and of the MPC terms: both set
// ndup to 0 and report nothing.
void kv1294(std::span<const std::int32_t> jspcd, int nw, int n, int& ndup);
void kv1292(std::span<const std::int32_t> jmpc, int nwj, int nj, std::span<const std::int32_t> impc,
            int nwi, int ni, int& ndup);

// The bulk tables kv12cr reads, each with its row count: JSPCD (2 words per
// row), IMPC (2), JMPC (2), IHSPC1 (2: heat set id, last position of its
// point list in IHSPCG), IHSPCG (1), ISPCAH (4, SPCADD set id in word 2),
// IEIGR (6, set id in word 1), ICENT (3, id in word 1), IGRAV (2, id in
// word 1).
struct DuplicateCheckTables {
    std::span<const std::int32_t> jspcd;
    int njspcd = 0;
    std::span<const std::int32_t> impc;
    int nimpc = 0;
    std::span<const std::int32_t> jmpc;
    int njmpc = 0;
    std::span<const std::int32_t> ihspc1;
    int nhspc1 = 0;
    std::span<const std::int32_t> ihspcg;
    int nhspcg = 0;
    std::span<const std::int32_t> ispcah;
    int nspcah = 0;
    std::span<const std::int32_t> ieigr;
    int neigr = 0;
    std::span<const std::int32_t> icent;
    int ncent = 0;
    std::span<const std::int32_t> igrav;
    int ngrav = 0;
};

// Duplicate bulk entries, run by the input phase after the bulk data has
// been read and the constraint sets expanded (first step of the model
// cross-reference): a point listed twice in one heat SPC1 set (129131), and
// EIGR/EIGRL, RFORCE and GRAV entries sharing a set id (129283). Changes no
// table.
//
// ierr is the phase's error total itself: kv12cr adds 1 per error to it
// directly and never clears it; the caller must NOT add anything afterwards.
void kv12cr(const DuplicateCheckTables& t, int& ierr);

}  // namespace kelvora
