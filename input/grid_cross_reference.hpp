// Grid points, scalar points and coordinate systems of the model: the
// coordinate-system directory, internal grid numbering, the references of
// grids and coordinate systems, the GRDPNT grid and the topology symmetry
// entries, and the scalar point rows of the grid tables. (The repeated
// scalar point check belongs to the reader stage.)
//
// Tables are the named arrays of the input phase, passed as spans over their
// words (row r, column c of a table of row length nw at (r-1)*nw + c-1). A
// span too short for the counts passed beside it is a wrong call and ends
// the run; nothing is written past a table's end.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// kv12gs: the scalar points become the grid rows after the GRIDs. For
// every row r = ngrid + k (k = 1 .. npoint - ngrid): IGRIDP(r) = 23456 (the
// scalar point mark), IDGRID column 2 = ISPONT(k), XYZI row r = 0, 0, 0,
// IGCORD row r = 0, 0, IDI row r = 0, 1, 1, 1, 1, 1. IDGRID column 1 is
// left for kv12gc. Nothing happens when npoint is not above ngrid. nspt
// (the scalar point count) is not read; nerr is not touched. Tables: IDGRID
// and IGCORD 2 words per point, XYZI 3 doubles, IGRIDP 1 word, IDI 6 words.
void kv12gs(std::span<const std::int32_t> ispont, std::span<std::int32_t> idgrid,
            std::span<std::int32_t> igcord, std::span<double> xyzi,
            std::span<std::int32_t> igridp, std::span<std::int32_t> idi, int nspt, int ngrid,
            int npoint, int& nerr);

// The per-kind tables of one coordinate-system kind: its id table (3 words
// per entry: kind row, IDCORD row, CID) and its reference table (3 grids per
// CORD1x entry, the RID per CORD2x entry).
struct CoordKind {
    int count = 0;
    std::span<std::int32_t> ids;
    std::span<std::int32_t> refs;
};

// Builds and sorts the coordinate-system directory IDCORD (4 words per
// system), numbers and sorts ID3GRD and IDGRID (2 words per point), resolves
// the CP and CD of IGCORD, the grids of CORD1C/R/S and the RID of CORD2C/R/S.
// kinds holds CORD1C, CORD1R, CORD1S, CORD2C, CORD2R, CORD2S in this order.
// ierr is set to the number of errors.
void kv12gc(int ngridt, int ngrid, int ncord, std::span<std::int32_t> idgrid,
            std::span<std::int32_t> id3grd, std::span<std::int32_t> igcord,
            std::span<std::int32_t> idcord, std::span<const CoordKind, 6> kinds, int& ierr);

// Replaces a positive GRDPNT grid id by its internal grid index from the
// sorted ID3GRD; an id that is no GRID is reported, set to 0 and counted.
// -1 and 0 are left alone. ierr is set to the number of errors.
void kv12gp(int ngrid, std::span<const std::int32_t> id3grd, int& grdpnt, int& ierr);

// Topology symmetry entries: settles the mesh-smoothing switch msmooth (-1
// absent, 1 on, 0 off; warning -129305 counted in nwarn when it is on beside
// symmetry entries), builds the directory IDTSYM (4 words per entry: index,
// kind 1..3, kind row, id) from IDTS1/2/3 (3 words each: kind row, IDTSYM
// row, id), reports repeated symmetry ids, resolves the grids of ITSYM1 (9
// words per entry, columns 1..3) against ID3GRD and the system of ITSYM2 and
// ITSYM3 (7 words, column 1) against IDCORD, and reports entries with no
// symmetry type (type words and real column 2 of RTSYM1 (7 doubles), RTSYM2
// (16), RTSYM3 (7) all zero). IDCORD ends sorted on its column 1. ierr is
// set to the number of errors.
void kv12ts(int ngrid, int ncord, int ntsym, int nts1, int nts2, int nts3,
            std::span<const std::int32_t> id3grd, std::span<std::int32_t> idcord,
            std::span<std::int32_t> idtsym, std::span<std::int32_t> idts1,
            std::span<std::int32_t> idts2, std::span<std::int32_t> idts3,
            std::span<std::int32_t> itsym1, std::span<std::int32_t> itsym2,
            std::span<std::int32_t> itsym3, std::span<const double> rtsym1,
            std::span<const double> rtsym2, std::span<const double> rtsym3, int& msmooth,
            int& nwarn, int& ierr);

}  // namespace kelvora
