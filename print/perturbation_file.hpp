// The eigenvector perturbation file (DVG): the grid perturbation vector of
// every shape design variable written as if it were a mode shape, in the
// post-processing format of the run, so that a post-processor can show each
// design variable's shape change.
//
// POST code and file:
//   1 binary post file, 5 OUTPUT2   job ".DVG", unformatted sequential
//   2 formatted post file, 4 plot   job ".DVG", text
//   3 PATRAN                        job, DVAR id in 8 digits, ".DVG", text,
//                                   one file per design variable
//   6 I-DEAS datasets 18/55,
//   8 I-DEAS datasets 2420/2413/2414 job ".DVG", text
//   7 punch, 0                      job ".DVG", text
// any other code writes nothing.
//
// The binary forms are sequences of records, each a 4-byte record length in
// bytes, the data and the length again. Every number is written
// little-endian. OUTPUT2 words are 4 bytes (integers, single-precision reals
// or 4 characters of text); the binary post file holds 4-byte integers and
// 8-byte doubles.
//
// A design variable's vector at a grid is (x, y, z) translations and three
// rotations that are always 0.0. Where a record holds a subcase, load case
// or mode number it is the DVAR identifier; an eigenvalue or frequency is
// 0.0.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Rotates the 3-vector (in place) from the basic system into the output
// system of the internal grid: the components along the axes of IGCORD
// column 2's system (a row of IDCORD; 0 leaves the vector alone) at the
// grid's basic position XYZD. An exactly zero vector is left alone.
// IGCORD has 2 words per grid, IDCORD 4 per system, RCOTRM 12 doubles per
// system, XYZD 3 doubles per grid. ngrid is not used. A grid outside the
// tables ends the run.
void kv1447(int ngrid, int ncord, std::span<const std::int32_t> igcord,
            std::span<const std::int32_t> idcord, std::span<const double> rcotrm,
            std::span<const double> xyzd, int grid, std::span<double> vector);

// Writes the DVG file of the shape design variables when requested is not
// zero (status is set to 0 in any case).
//   ISHAPE  3 words per shape design variable: row in IDDV, first and last
//           row of its perturbation rows in XYZP / IXYZP
//   XYZP    3 doubles per perturbation row (coordinate change in basic)
//   IXYZP   1 word per perturbation row: the internal grid index
//   IDDV    2 words per design variable, column 2 the DVAR identifier
//   IDGRID  2 words per grid, column 2 the external grid identifier
//   WORK$   scratch, 3 doubles per grid
// output_system 1 rotates each grid's vector into its output system (kv1447)
// when the model has coordinate systems. diag42 1 together with tapelb 1
// leaves out the OUTPUT2 label records. The files go to unit. dv, ioprm,
// spare and ndv are not used. A perturbation row or a design-variable row
// outside its table, or a table shorter than its count, ends the run.
void kv15o2(std::span<const std::int32_t> igcord, std::span<const std::int32_t> idcord,
            std::span<const double> rcotrm, std::span<const double> xyzd, int ncord,
            int output_system, std::span<const std::int32_t> ishape,
            std::span<const double> xyzp, std::span<const std::int32_t> ixyzp,
            std::span<const double> dv, std::span<const std::int32_t> iddv,
            std::span<const std::int32_t> idgrid, std::span<double> work,
            std::span<const std::int32_t> ioprm, int nshape, int spare, int ndv, int ngrid,
            int requested, int post, int diag42, int tapelb, int unit, int& status);

}  // namespace kelvora
