// The shape design entries of the design-variable reader kv12rv: DVGRID
// (one grid's perturbation vector for one design variable), DVGRIDC (the
// same as a vector or as the direction between two grids, with an optional
// edge on its continuation line) and DTGRID (a topography design region with
// keyword continuation lines SHAPE, DVAR, PERT, DGRID, DGSET, NDGRID,
// NDGSET, SYM and BEADFR).
//
// The handlers are reached through shape_variable_handlers()
// (design/design_reader_frame.hpp) and fill the named arrays
//   IDVGRD (4 words) and RDVGRD (4 doubles) per DVGRID,
//   IDVGRC (12 words) and RDVGRC (4 doubles) per DVGRIDC,
//   ITPGRP (25 words), RTPGRP (18 doubles) and ITPGRL (8 label characters)
//   per DTGRID, ITPGRD and ITPGRN (one grid per position: the DGRID and
//   NDGRID lists of all DTGRID entries).
// Row n of a per-entry array is the n-th entry of its kind; the rows come
// from the prescan counts, the list lengths from the array lengths. The DOPT
// parameter BASIS is read from IOPRM word 4, the solution-control sets of
// DGSET and NDGSET from IDSET, ISET and JSET (absent when the deck has no
// sets).
#pragma once

#include <array>

namespace kelvora {

// Counters of the shape design entries for the whole run. The driver reads
// back ntpgrp, ntpgrd and ntpgrn (the DTGRID rows and the used lengths of
// ITPGRD and ITPGRN) after the reader loop; indvgr and indvgc are the DVGRID
// and DVGRIDC rows.
struct ShapeVariableReaderState {
    int indvgr = 0;  // DVGRID first lines read (rows of IDVGRD, RDVGRD)
    int indvgc = 0;  // DVGRIDC first lines read (rows of IDVGRC, RDVGRC)
    int ntpgrp = 0;  // DTGRID first lines read: the row of the DTGRID being read
    int ntpgrd = 0;  // last used position of ITPGRD
    int ntpgrn = 0;  // last used position of ITPGRN

    // Keyword state of the DTGRID being read: the current keyword
    // (1 SHAPE .. 9 BEADFR, 0 none) and the use count of each keyword.
    int keyword = 0;
    std::array<int, 10> keyword_uses{};

    void reset() { *this = ShapeVariableReaderState{}; }
};
extern ShapeVariableReaderState shape_variable_reader;

}  // namespace kelvora
