// Blank components of the (point, component) pairs of the model, and the
// spring element ends: a scalar point has one degree of freedom, so a blank
// component (0) on it means component 1; a grid point has six, so a blank
// component there is an input error. Spring elements (CELAS1, CELAS2) are
// checked against the kind of their property: a structural spring (PELAS)
// needs a component on a grid point, a heat-transfer spring (PELASH) must
// leave it blank.
//
// Points are internal point numbers: grid points 1..ngrid, scalar points
// after them, 0 for no point. Tables are named arrays passed as spans over
// their words (row r, column c of a table of row length nw at
// (r-1)*nw + c-1); a span too short for the counts passed beside it is a
// wrong call and ends the run.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Everything kv12pc reads and changes, with the row counts of the input
// phase.
struct ComponentTables {
    std::span<std::int32_t> ielas1;        // CELAS1/CELAS2, 5 per row: IDPROP row, P1, C1, P2, C2
    int nelas = 0;                         // rows of IELAS1 (and of IDELAS)
    std::span<const std::int32_t> idelas;  // 3 per row, element id in column 3
    std::span<const std::int32_t> idprop;  // 4 per row: row, property id, type code, ordinal
    std::span<std::int32_t> idamp1;        // CDAMP1/CDAMP2, 5 per row as IELAS1
    int ndamp = 0;
    std::span<std::int32_t> imass1;        // CMASS1/CMASS2, 5 per row as IELAS1
    int nmass = 0;
    std::span<std::int32_t> igenli;        // GENEL UI points, 2 per row
    int ngenli = 0;
    std::span<std::int32_t> igenld;        // GENEL UD points, 2 per row
    int ngenld = 0;
    std::span<std::int32_t> irlod3;        // RLOAD3, 3 per row: set, point, component
    int nrlod3 = 0;
    std::span<std::int32_t> iarea;         // DAREA, 3 per row
    int narea = 0;
    std::span<std::int32_t> idelay;        // DELAY, 3 per row
    int ndelay = 0;
    std::span<std::int32_t> iphase;        // DPHASE, 3 per row
    int nphase = 0;
    std::span<std::int32_t> jmpc;          // MPC terms, 2 per row: point, component
    int nmpcg = 0;
    std::span<std::int32_t> jspcd;         // SPCD points, 2 per row
    int njspcd = 0;
    std::span<std::int32_t> ispc1;         // SPC1/SPC, 3 per row: set, component, last ISPCGD position
    int nspc1 = 0;
    std::span<const std::int32_t> ispcgd;  // point lists of ISPC1
    std::span<std::int32_t> ispc2;         // SPC with enforced value, 3 per row: set, point, component
    int nspc2 = 0;
    std::span<std::int32_t> imigk;         // DMIG columns of K2GG, 5 per row (point 3, component 4)
    int nmigk = 0;
    std::span<std::int32_t> imige;         // DMIG columns of K2PP, 5 per row
    int nmige = 0;
    std::span<std::int32_t> imigm;         // DMIG columns of M2GG, 5 per row
    int nmigm = 0;
    std::span<std::int32_t> imigkl;        // DMIG terms of IMIGK, 2 per row
    int nmigkl = 0;
    std::span<std::int32_t> imigel;        // DMIG terms of IMIGE, 2 per row
    int nmigel = 0;
    std::span<std::int32_t> imigml;        // DMIG terms of IMIGM, 2 per row
    int nmigml = 0;
    std::span<std::int32_t> imigpl;        // DMIG terms of P2G, 2 per row
    int nmigpl = 0;
    int ngrid = 0;                         // GRID entries (rows of ID3GRD)
    // Names the grid of a blank-component message by its id: 2 per row,
    // internal grid index and grid id (either order of rows). May be empty;
    // the internal number is printed then.
    std::span<const std::int32_t> id3grd;
};

// The last consistency step of the input phase: kv1200 calls it once, near
// the end of the phase (after the design checks, before kv12cm) and only
// when the phase has counted no error, with the phase's error total as
// ierr, which it raises directly. Settles blank components on scalar points
// in IELAS1, IDAMP1, IMASS1, IGENLI, IGENLD, IRLOD3, IAREA, IDELAY, IPHASE,
// JMPC, JSPCD, ISPC2, the DMIG tables and ISPC1; reports each blank
// component on a grid point (message 129097) and each spring end that does
// not fit its property (129102, 129103, 129104).
void kv12pc(ComponentTables& t, int& ierr);

// One end of every spring element (point column pcol, component column ccol
// of IELAS1, nelas rows): a blank component on a scalar point of a PELAS
// spring becomes 1; an end that does not fit the spring's property type is
// reported under "KV12C1" with the element id (IDELAS column 3) and the
// property id, one error each. A property that is neither PELAS nor PELASH
// where its type decides ends the run (a consistency failure).
void kv12c1(std::span<std::int32_t> ielas1, int nelas, int pcol, int ccol, int ngrid,
            std::span<const std::int32_t> idprop, std::span<const std::int32_t> idelas,
            int& ierr);

// The (point, component) pairs of one table (nw words per row, nrow rows):
// a blank component on a scalar point becomes 1; a blank component on a grid
// point is reported (message 129097 under "KV12C2" naming the entry, e.g.
// "DAREA", and the grid by its id from id3grd), counts one error and stays 0.
void kv12c2(std::string_view entry, std::span<std::int32_t> table, int nw, int nrow, int pcol,
            int ccol, int ngrid, std::span<const std::int32_t> id3grd, int& ierr);

}  // namespace kelvora
