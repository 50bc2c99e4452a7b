// Preparation of the element tables between the readers and the element
// cross-reference, and the diagonal mass flag set at the end of the input
// phase.
//
//   kv12sp  blank CQUAD4 / CTRIA3 orientations from PARAM THETA; elements
//           whose property is a PCOMP moved to the composite shell tables
//           (IDCMP4/ICOMP4/RCOMP4, IDCMP3/ICOMP3/RCOMP3), the rest compacted
//   kv12e2  final ids of the PELAS rows the reader made for CELAS2 entries
//   kv12d2  the same for CDAMP2 / PDAMP
//   kv12m2  the same for CMASS2 / PMASS
//   kv12cm  diagonal mass flag
//
// Tables are flat, row after row: IDQ4/IDTRI3 3 integers, IQUAD4 6,
// ITRIA3 5, RQUAD4/RTRIA3 2 doubles (angle, offset), IDPROP 4 integers
// (row, PID, type code, ordinal), IELAS1/IDAMP1/IMASS1 5 integers.
#pragma once

#include <span>

namespace kelvora {

// Row counts of the shell tables after kv12sp.
struct ShellTableCounts {
    int quad4 = 0;   // CQUAD4 left in IDQ4/IQUAD4/RQUAD4
    int tria3 = 0;   // CTRIA3 left in IDTRI3/ITRIA3/RTRIA3
    int comp4 = 0;   // composite CQUAD4 in IDCMP4/ICOMP4/RCOMP4
    int comp3 = 0;   // composite CTRIA3 in IDCMP3/ICOMP3/RCOMP3
};

// theta_int: -2 no PARAM THETA, -1 THETA given as a real (theta_real), else
// the coordinate system id given. The composite tables must hold all
// CQUAD4 (CTRIA3) rows.
void kv12sp(std::span<int> idq4, std::span<int> iquad4, std::span<double> rquad4,
            std::span<int> idtri3, std::span<int> itria3, std::span<double> rtria3,
            std::span<int> idcmp4, std::span<int> icomp4, std::span<double> rcomp4,
            std::span<int> idcmp3, std::span<int> icomp3, std::span<double> rcomp3,
            std::span<const int> idprop, int nquad4, int ntria3, ShellTableCounts& counts,
            int nidprop, int theta_int, double theta_real);

// Gives each created property row (negative PID, the kind's type code) its
// final id and the element holding the placeholder the same id; writes the
// informational message and the totals to unit out, raising info.
void kv12e2(std::span<int> ielas1, std::span<int> idprop, int nelem, int nidprop, int out,
            int& info);
void kv12d2(std::span<int> idamp1, std::span<int> idprop, int nelem, int nidprop, int out,
            int& info);
void kv12m2(std::span<int> imass1, std::span<int> idprop, int nelem, int nidprop, int out,
            int& info);

// Inputs of the diagonal mass flag. Property fields of ICOMP4 / ICOMP3 are
// PROP rows (the element cross-reference has run).
struct DiagonalMassModel {
    std::span<const int> ibeam;      // CBAR, 6 per row
    std::span<const double> rbeam;   // CBAR, 9 per row
    std::span<const double> rconm2;  // CONM2, 10 per row
    std::span<const double> rquad4;  // 2 per row
    std::span<const int> icomp4;     // 6 per row
    std::span<const double> rcomp4;  // 2 per row
    std::span<const double> rtria3;  // 2 per row
    std::span<const int> icomp3;     // 5 per row
    std::span<const double> rcomp3;  // 2 per row
    std::span<const int> idprop;     // 4 per row
    std::span<const double> prop;    // prop_width per row
    int nbar = 0, nconm2 = 0, nconm3 = 0, nquad4 = 0, ncomp4 = 0, ntria3 = 0, ncomp3 = 0;
    int ncmass = 0, nm2uu = 0;
    int prop_width = 0;
    int nidprop = 0;
    int coupmass = 1;  // PARAM COUPMASS (1 = coupled mass, the default)
    int nbeam = 0;     // CBEAM elements
};

// 1 when a diagonal (lumped) mass is possible, else 0.
int kv12cm(const DiagonalMassModel& model);

}  // namespace kelvora
