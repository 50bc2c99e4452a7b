// The grid and scalar point reader kv12rg: GRID entries with their movement
// continuations, SPOINT entries, the echo switches ECHOON / ECHOOFF, and the
// lines that belong to no other reader (GRDSET, already read by the
// prescan; unrecognised lines; continuation lines without an entry of
// their own, error 129466).
//
// Arrays it fills (created zero-filled by the input driver):
//   IDGRID  int, 2 per row, NPTS rows   word 2 the GRID id (rows 1..NGRDS)
//   ID3GRD  int, 2 per row, NGRDS rows  word 2 the GRID id
//   IGCORD  int, 2 per row, NPTS rows   CP, CD
//   XYZI    dbl, 3 per row, NPTS rows   X1, X2, X3
//   IGRIDP  int, 1 per row, NPTS rows   PS as written (0 when blank)
//   IDI     int, 6 per row, NPTS rows   1 per permanently constrained component
//   IGMOVE  int, 2 per row, NGMOVE rows grid row, option
//   RGMOVE  dbl, 7 per row, NGMOVE rows fields 3..9, -999999.0 when blank
//   ISPNT   int, 1 per row, NSPIDS rows SPOINT ids in deck order
// The scalar point rows NGRDS+1..NPTS of the grid arrays are the driver's
// (kv12gs before the loop); ISPNT is checked for repeated
// ids after the loop by the reader stage.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "input/bulk_reader.hpp"

namespace kelvora {

// The marker of a movement value that was not given.
inline constexpr double kMoveNotGiven = -999999.0;

// The reader's state for the whole run.
struct GridReaderState {
    ReaderCard card;
    int ingid = 0;   // GRID rows written
    int ingidm = 0;  // movement rows written
    int nsp = 0;     // ids written to ISPNT
    std::array<int, 6> ids{};  // components of a PS code
    void reset() { *this = GridReaderState{}; }
};
extern GridReaderState grid_reader;

// Reads from ctx.code on (group 1 of the driver): continues on 0 and GRID,
// returns after any other line of its group. igdset is the prescan's GRDSET
// record (1 when present, CP, CD, PS); empty means no GRDSET.
void kv12rg(BulkReadContext& ctx, std::span<const std::int32_t> igdset = {});

}  // namespace kelvora
