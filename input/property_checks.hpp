// Value checks of shell, composite and solid properties run at the end of
// the input phase, once every material and coordinate-system reference of
// the integer property table has been turned into a directory row.
//
// Tables are passed as flat spans read as rows of a fixed length, 1-based
// rows and columns: IDPROP (4 per property: IPROP row, id, type code,
// ordinal), IPROP (row length `lip`), PROP (row length `lp`), IDMAT (4 per
// structural material: index, type code, row in its kind's real table, id),
// RMAT1 (10 per entry), RMAT2 (15), RMAT8 (18), IDCORD (4 per system:
// row, type code, ..., id).
#pragma once

#include <span>

namespace kelvora {

// Transverse-shear material (MID3) of every PSHELL: a MAT1 needs a positive
// shear modulus, a MAT8 positive G1Z and G2Z, a MAT2 is taken as it is and
// any other kind is refused. Adds its errors to `nerr`.
void kv12pp(std::span<const int> idprop, std::span<const int> iprop, std::span<const double> prop,
            std::span<const int> idmat, std::span<const double> rmat1,
            std::span<const double> rmat2, std::span<const double> rmat8, int nprop, int niprop,
            int lip, int lp, int nmat, int nmat1, int nmat2, int nmat8, int& nerr);

// Layers of every PCOMP: shear-term and thermal-expansion consistency, the
// failure-index allowables, and the laminate totals written into the
// PCOMP's own PROP row (column 8 total thickness, 9 mean density, 10
// transverse-shear flag). A failure-index request whose allowables are
// missing is cleared in IPROP when `findexck` is 1. `ntemp` is the number of
// temperature sets, `cm1she` 1 when the CM1SHE parameter is given. Adds to
// `nerr` and `nwarn`. A broken layer chain ends the run.
void kv12p4(std::span<const int> idprop, std::span<int> iprop, std::span<double> prop,
            std::span<const int> idmat, std::span<const double> rmat1,
            std::span<const double> rmat2, std::span<const double> rmat8, int nprop, int niprop,
            int lip, int lp, int nmat, int nmat1, int nmat2, int nmat8, int ntemp, int findexck,
            int cm1she, int& nerr, int& nwarn);

// Material coordinate system of every PSOLID: it must be rectangular
// (CORD1R or CORD2R). Adds its errors to `nerr`.
void kv12mc(std::span<const int> idcord, int ncord, std::span<const int> idprop,
            std::span<const int> iprop, int lip, int nprop, int niprop, int& nerr);

}  // namespace kelvora
