// Element cross-reference of the input phase (kv12el): every element of
// every kind gets its row in the element directory IDELEM, its property,
// grid, scalar point and coordinate system ids become positions, element
// ids are checked for repeats over all kinds, the rigid elements are
// resolved against the grid table, and each element's property type is
// checked against its kind (kv1237, kv1239).
//
// Directory layouts (4 integers per row):
//   IDELEM  position, type code, row in the kind's tables, element id
//   IDPROP  row in IPROP/PROP, PID, property type code, ordinal
//   IDCORD  row, type code, row in the kind's table, coordinate system id
// Grid tables (2 per row): ID3GRD (grids), IDGRID (grids and scalar
// points): internal index, id; both ascending on the id.
// Element id tables: 3 per row (kind row, IDELEM position, element id).
// Rigid id tables: 2 per row (kind row, element id).
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// One element kind: its id table, its connectivity table and the row count.
struct ElementKindTables {
    std::span<std::int32_t> id;
    std::span<std::int32_t> conn;
    int n = 0;
};

// One rigid kind: id table (2 per row), fixed table and row count; lists
// beside it in RigidElementTables.
struct RigidKindTables {
    std::span<std::int32_t> id;
    std::span<std::int32_t> table;
    int n = 0;
};

struct ElementModel {
    std::span<std::int32_t> idgrid;
    int nidgrid = 0;
    std::span<std::int32_t> id3grd;
    int nid3grd = 0;
    std::span<std::int32_t> idcord;
    int nidcord = 0;
    std::span<std::int32_t> idprop;
    int nidprop = 0;
    std::span<std::int32_t> idelem;
    int numel = 0;  // NUMEL: rows of IDELEM

    // Element kinds, by type code.
    ElementKindTables rod, bar, quad4, tria3, quad8, tria6, hexa, penta, hex20, elas1, conm2,
        tetra, conm3, hbdy, shear, damp1, mass1, visc, tet10, comp4, comp3, triax6, genel, k2uu,
        m2uu, cvector, beam, bush, gap;
    std::span<std::int32_t> igenli, igenld;  // GENEL UI / UD lists, 2 per row
    std::span<std::int32_t> ik2uug, im2uug;  // K2UU / M2UU point lists, 2 per row

    // Rigid kinds and their lists.
    RigidKindTables rrod, rbar, rbe2, rbe1, rspline, rbe3;
    std::span<std::int32_t> jrbe2;   // 1 per entry
    std::span<std::int32_t> jrbe1;   // 2 per row
    std::span<std::int32_t> jrbe1i;  // 2 per row
    std::span<std::int32_t> jrspl;   // 2 per row
    std::span<std::int32_t> jrbe3;   // 1 per entry
    std::span<std::int32_t> jrbe3u;  // 2 per row

    // Continuation lines after CQUAD4 / CTRIA3 entries that the element
    // reader ignored beyond the first.
    int extra_shell_lines = 0;
};

// The element step; ierr is cleared first and counts every error.
void kv12el(ElementModel& m, int& ierr);

// Property type check of one element kind: a property field (column pcol of
// the connectivity table, an IDPROP row) whose type code is not accepted is
// message 120044 with the element id (column idcol of the id table) and the
// property id, one error per element. kv1239 accepts two codes.
void kv1237(std::span<const std::int32_t> idprop, int nidprop,
            std::span<const std::int32_t> conn, int connw, int nconn, int pcol, int code,
            std::span<const std::int32_t> id, int idw, int idcol, int& ierr);
void kv1239(std::span<const std::int32_t> idprop, int nidprop,
            std::span<const std::int32_t> conn, int connw, int nconn, int pcol, int code1,
            int code2, std::span<const std::int32_t> id, int idw, int idcol, int& ierr);

}  // namespace kelvora
