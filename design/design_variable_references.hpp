// Cross-reference of the design variables and of the tables that name them.
//
// kv12dv puts the design variables in their internal order (independent
// ones first, then those made dependent by DLINK), sorts the design-variable
// directory IDDV on the identification numbers, turns the design-variable
// ids of DLINK into internal numbers and checks the linking and the discrete
// value sets.
//
// kv12dp sorts the directories that the references point into (coordinate
// systems, grids, properties, equations, table constants), then replaces the
// identification numbers held by the property relations (DVPROP1-3), the
// shape entries (DVGRID, DVGRIDC, DTGRID), the design domains (DOMAIN), the
// split entries (DSPLIT) and the selections (DSELECT) by internal numbers,
// and reports what cannot be resolved.
//
// Arrays come as spans over the named arrays (an array that does not exist
// is an empty span); the counts are the rows written by the readers. Every
// unresolved or duplicated reference prints its message and adds 1 to the
// error count; nothing stops the run here. An unresolved reference becomes
// 0, except where it is resolved by kv12n4 (a whole referencing column:
// ILINK word 1, the DVGRID, DVGRIDC, DOMAIN and DTGRID grids, coordinate
// systems and DOMAIN design variables), which leaves the id in place.
//
// On return IDDV is sorted on the id with word 1 the internal number;
// IDDP1, IDDP2, IDDP3 are in internal order; IDEQN and IDDSLC are sorted on
// the id; IDCORD and IDPROP are back in internal order; IDGRID and ID3GRD
// stay sorted on the grid id; KWORK$ is sorted on the constant names.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// The sizes kv12dv works with.
struct DesignVariableCounts {
    int ndv = 0;     // DESVAR entries (rows of IDDV, RDV, ICDV, IDV)
    int nlink = 0;   // DLINK entries (rows of ILINK, C0, C0W$)
    int ndvi = 0;    // independent design variables (ndv - nlink, from the prescan)
    int nlinki = 0;  // DLINK terms (IDCI, RCI)
    int nddvst = 0;  // IDDVST rows
    int ndvst = 0;   // IDVST rows (DVSET entries)
    int ndvst1 = 0;  // IDVST1 rows (DVSET1 entries)
};

// The design-variable cross-reference. Arrays: IDDV (2 words per design
// variable), RDV (5 doubles), ICDV (8 words), ILINK (3 words per DLINK), C0
// (1 double per DLINK), C0W$ (scratch, 1 double per DLINK), IDCI and RCI
// (1 word / double per DLINK term), IDDVST (2 words), IDVST (3 words),
// IDVST1 (2 words), IDV (1 word per design variable). Errors are added to
// ierr (not cleared).
void kv12dv(std::span<std::int32_t> iddv, std::span<double> rdv, std::span<std::int32_t> icdv,
            std::span<std::int32_t> ilink, std::span<double> c0, std::span<double> c0w,
            std::span<std::int32_t> idci, std::span<double> rci, std::span<std::int32_t> iddvst,
            std::span<std::int32_t> idvst, std::span<std::int32_t> idvst1,
            std::span<std::int32_t> idv, const DesignVariableCounts& counts, int& ierr);

// The tables of kv12dp, one span per named array.
struct DesignRelationTables {
    std::span<std::int32_t> ideqn;   // DEQATN directory, 2 words
    std::span<std::int32_t> iddv;    // design-variable directory, 2 words (sorted on the id)
    std::span<std::int32_t> idvgrd;  // DVGRID, 4 words
    std::span<std::int32_t> iddp1, idp1;
    std::span<double> rdp1;
    std::span<std::int32_t> idp1dv;
    std::span<double> rdp1ci;
    std::span<std::int32_t> iddp2, idp2;
    std::span<double> rdp2;
    std::span<std::int32_t> idp2dv, idp2tb;
    std::span<std::int32_t> nc;      // NC$, 8 character codes per DVPROP2 table constant
    std::span<std::int32_t> iddp3, idp3;
    std::span<double> rdp3;
    std::span<std::int32_t> idp3dv;
    std::span<double> rdp3dv;
    std::span<std::int32_t> idcord;  // coordinate systems, 4 words (id in word 4)
    std::span<std::int32_t> idgrid;  // grids and scalar points, 2 words
    std::span<std::int32_t> id3grd;  // grids, 2 words
    std::span<std::int32_t> idprop;  // properties, 4 words (id word 2, kind word 3)
    std::span<std::int32_t> idvgrc;  // DVGRIDC, 12 words
    std::span<std::int32_t> idomn;   // DOMAIN, 31 words
    std::span<std::int32_t> idoml, idomdv;
    std::span<std::int32_t> libtab;  // cross-section library table
    std::span<std::int32_t> itpgrp;  // DTGRID, 25 words
    std::span<std::int32_t> itpgrd, itpgrn;
    std::span<std::int32_t> iprset;  // property sets, 3 words
    std::span<std::int32_t> ictabl;  // table-constant names, 8 words
    std::span<std::int32_t> kwork;   // KWORK$, 9 words per table constant
    std::span<std::int32_t> iddspl;  // DSPLIT directory, 2 words
    std::span<std::int32_t> idsplt;  // DSPLIT, 20 words
    std::span<double> rdsplt;
    std::span<std::int32_t> idspdv, idspnv, idsplk;
    std::span<std::int32_t> iddslc;  // DSELECT directory, 2 words
    std::span<std::int32_t> idslcv;
};

// The sizes kv12dp works with.
struct DesignRelationCounts {
    int ndeqn = 0;   // DEQATN entries
    int ndv = 0;     // DESVAR entries
    int ndvgrd = 0;  // DVGRID entries
    int ndvp1 = 0, ndvp1d = 0;            // DVPROP1 relations and term positions
    int ndvp2 = 0, ndvp2d = 0, ndvp2t = 0;  // DVPROP2 relations, design-variable and table positions
    int ndvp3 = 0, ndvp3d = 0;            // DVPROP3 relations and dimension positions
    int ncsys = 0;   // coordinate systems (IDCORD rows)
    int npts = 0;    // IDGRID rows
    int ngrds = 0;   // ID3GRD rows
    int nprop = 0;   // IDPROP rows
    int ndvgrc = 0;  // DVGRIDC entries
    int ndomn = 0, ndoml = 0, ndomdv = 0;  // DOMAIN entries, grid and design-variable positions
    int libtab_width = 0;  // LIBTAB row width (kvc11a word 11)
    int libtab_rows = 0;   // LIBTAB rows (kvc11a word 12)
    int ntpgrp = 0, ntpgrd = 0, ntpgrn = 0;  // DTGRID entries and grid positions
    int nprset = 0;  // property sets (IPRSET rows)
    int ndsplt = 0, ndspdv = 0, ndspnv = 0, ndsplk = 0;  // DSPLIT entries and list positions
    int ndslct = 0, ndslcv = 0;  // DSELECT entries and design-variable positions
    int ndtabl = 0;  // table constants plus one (the built-in CYCLE)
    int compat = 0;  // compatibility option (not read)
    int diag = 0;    // DIAG level of module 12 (9: the name table before and after its sort)
    int unit = 0;    // printed output unit of the DIAG 9 lines
};

// The design-relation cross-reference. Errors are added to ierr (not
// cleared).
void kv12dp(const DesignRelationTables& t, const DesignRelationCounts& n, int& ierr);

}  // namespace kelvora
