// Cross-reference of the loadcase table: every selection becomes the row of
// the selected set, entry or loadcase; every solution-control SET gets its
// kind and its members become internal indices.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// A named integer table: rows of nw words, n rows.
struct LoadcaseTable {
    std::span<std::int32_t> t;
    int nw = 2;
    int n = 0;
};

// The loadcase, combination, SET and model tables the resolution reads and
// changes (IDSUB/IDSUBC/IDSET two words per row, ISET two, JSET one,
// IDGRID/ID3GRD two, IDELEM four).
struct LoadcaseTables {
    LoadcaseTable idsub, isub, isub2, idsubc, isubc, idset, iset, jset, idgrid, id3grd, idelem;
};

// The identification lists (two words per row: row, identification,
// ascending on the identification) and the other tables the step reads.
// itpgrp: DTGRID rows (word 2 identification, 3 type, 4 SET); irndt1: RANDT1
// rows (word 1 an IDRAND row); issp and vbas: two words per row.
struct ResolutionLists {
    LoadcaseTable spc1, mpc, load, temp, grav, cent, eigr, hspc, hmpc, heat, dloa, freq, tdmp, aset,
        issp, vbas, qset, dlds, lseq, tstp, incd, defm, itpgrp, rand, rcrs, irndt1;
};

// Replaces the SET identifications in columns c1..c2 of every loadcase row
// by the SET's row in ISET (-1 for a SET without members). An undefined SET
// is reported (129999 under "KV1261"), becomes 0 and counts one error.
void kv1261(std::string_view kind, const LoadcaseTable& idset, const LoadcaseTable& iset,
            std::string_view referrer, LoadcaseTable& isub, int c1, int c2, const LoadcaseTable& idsub,
            int idcol, int& nerr);

// The whole step. ifmax: 1 when a PCOMP asks for SOUTi = IFMAX; failure_kind
// 1 stress, 2 strain, 3 both; ianals the run type; auto_support 1 when INREL
// is -2. nerr is cleared on entry; nwarn and nll1as are raised.
void kv12lc(LoadcaseTables& tb, ResolutionLists& ls, int ifmax, int failure_kind, int ianals,
            int auto_support, int& nll1as, int& nwarn, int& nerr);

}  // namespace kelvora
