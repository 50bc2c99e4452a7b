// Element cross-reference: directory registration, resolution of property,
// point and coordinate system references, repeated ids, rigid elements and
// property type checks.
#include "input/element_cross_reference.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "data/unit_table.hpp"
#include "design/reference_resolvers.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr int kDirWidth = 4;  // IDELEM, IDPROP, IDCORD
constexpr int kIdWidth = 3;   // element id tables

std::int32_t& word(std::span<std::int32_t> t, int nw, int row, int col) {
    return t[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(nw) +
             static_cast<std::size_t>(col - 1)];
}
std::int32_t word(std::span<const std::int32_t> t, int nw, int row, int col) {
    return t[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(nw) +
             static_cast<std::size_t>(col - 1)];
}

using Range = std::pair<int, int>;

struct KindSpec {
    int code;
    std::string_view name;      // in the resolution messages
    std::string_view dir_name;  // in the directory-overflow message
    ElementKindTables ElementModel::*tables;
    int width;
    std::string_view ptype;  // property type looked up ("" none)
    int pcode;               // its type code
    std::vector<Range> grid, spoint, coord;
};

const std::vector<KindSpec>& kinds() {
    static const std::vector<KindSpec> table = {
        {1, "ROD", "ROD", &ElementModel::rod, 3, "PROD", 1, {{2, 3}}, {}, {}},
        {2, "BAR", "BEAM", &ElementModel::bar, 6, "PBAR", 2, {{2, 3}, {6, 6}}, {}, {}},
        {3, "QUAD4", "QUAD4", &ElementModel::quad4, 6, "PSHELL", 3, {{2, 5}}, {}, {{6, 6}}},
        {4, "TRIA3", "TRIA3", &ElementModel::tria3, 5, "PSHELL", 3, {{2, 4}}, {}, {{5, 5}}},
        {5, "QUAD8", "QUAD8", &ElementModel::quad8, 10, "PSHELL", 3, {{2, 9}}, {}, {{10, 10}}},
        {6, "TRIA6", "TRIA6", &ElementModel::tria6, 8, "PSHELL", 3, {{2, 7}}, {}, {{8, 8}}},
        {7, "HEXA", "HEXA", &ElementModel::hexa, 9, "PSOLID", 4, {{2, 9}}, {}, {}},
        {8, "PENTA", "PENTA", &ElementModel::penta, 7, "PSOLID", 4, {{2, 7}}, {}, {}},
        {9, "HEX20", "HEX20", &ElementModel::hex20, 22, "PSOLID", 4, {{2, 22}}, {}, {}},
        {10, "ELAS1", "ELAS1", &ElementModel::elas1, 5, "PELAS", 5, {}, {{2, 2}, {4, 4}}, {}},
        {11, "CONM2", "CONM2", &ElementModel::conm2, 2, "", 0, {{1, 1}}, {}, {{2, 2}}},
        {12, "TETRA", "TETRA", &ElementModel::tetra, 5, "PSOLID", 4, {{2, 5}}, {}, {}},
        {13, "CONM3", "CONM3", &ElementModel::conm3, 2, "PCONM3", 6, {{2, 2}}, {}, {}},
        {14, "HBDY", "HBDY", &ElementModel::hbdy, 10, "PHBDY", 7, {{3, 6}}, {{7, 10}}, {}},
        {15, "SHEAR", "SHEAR", &ElementModel::shear, 5, "PSHEAR", 8, {{2, 5}}, {}, {}},
        {16, "DAMP1", "DAMP1", &ElementModel::damp1, 5, "PDAMP", 9, {}, {{2, 2}, {4, 4}}, {}},
        {17, "MASS1", "MASS1", &ElementModel::mass1, 5, "PMASS", 10, {}, {{2, 2}, {4, 4}}, {}},
        {18, "CVISC ", "VISC1", &ElementModel::visc, 3, "PVISC", 11, {{2, 3}}, {}, {}},
        {19, "TET10", "TET10", &ElementModel::tet10, 11, "PSOLID", 4, {{2, 11}}, {}, {}},
        {20, "QUAD4", "QUAD4", &ElementModel::comp4, 6, "PCOMP", 13, {{2, 5}}, {}, {{6, 6}}},
        {21, "TRIA3", "TRIA3", &ElementModel::comp3, 5, "PCOMP", 13, {{2, 4}}, {}, {{5, 5}}},
        {22, "TRIAX6", "TRIAX6", &ElementModel::triax6, 7, "PAXIS", 14, {{2, 7}}, {}, {}},
        {23, "GENEL", "GENEL ", &ElementModel::genel, 9, "", 0, {}, {}, {}},
        {24, "K2UU", "K2UU ", &ElementModel::k2uu, 5, "PK2UU", 18, {}, {}, {}},
        {25, "M2UU", "M2UU ", &ElementModel::m2uu, 5, "PM2UU", 19, {}, {}, {}},
        {26, "CVECTOR", "VECTOR", &ElementModel::cvector, 4, "PVECTOR", 15, {{2, 4}}, {}, {}},
        {27, "BEAM", "BEAM", &ElementModel::beam, 8, "PBEAM", 16, {{2, 3}, {6, 6}}, {{7, 8}}, {}},
        {28, "BUSH", "BUSH", &ElementModel::bush, 6, "PBUSH", 17, {{2, 4}}, {}, {{5, 6}}},
        {29, "GAP", "GAP", &ElementModel::gap, 5, "PGAP", 20, {{2, 3}}, {}, {{5, 5}}},
    };
    return table;
}

// Replaces the property ids in column col of rows r1..r2 of a connectivity
// table by their IDPROP rows (IDPROP ascending on the property id). With
// several entries of one id the one of the kind's property type (IDPROP
// column 3) is taken; a single entry is taken whatever its type (the type
// check follows later).
void resolve_properties(ElementModel& m, const KindSpec& k, int col, int r1, int r2,
                        int& ierr) {
    if (r1 < 1 || r2 < r1) return;
    ElementKindTables& t = m.*(k.tables);
    const std::size_t conn_at = static_cast<std::size_t>(r1 - 1) * static_cast<std::size_t>(k.width);
    const std::size_t id_at = static_cast<std::size_t>(r1 - 1) * kIdWidth;
    if (conn_at >= t.conn.size() || id_at >= t.id.size()) return;
    kv1253(k.ptype, m.idprop, kDirWidth, m.nidprop, 1, 2, 3, k.name, t.conn.subspan(conn_at),
           k.width, r2 - r1 + 1, col, col, t.id.subspan(id_at), kIdWidth, 3, ierr);
}

// Resolves one column range of rows of a list (row width nw, rows a..b)
// against a point table, naming the owner id in messages.
void resolve_list(std::string_view kind, std::span<const std::int32_t> idtab, int nid,
                  std::string_view entry, std::span<std::int32_t> list, int nw, int a, int b,
                  int col, const std::int32_t* owner_id, int& ierr) {
    if (a <= 0 || b < a) return;
    // The owner table has row length 0 here: every row names the same owner.
    kv1231(kind, idtab.data(), 2, nid, 1, 2, entry,
           list.data() + static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(nw), nw,
           b - a + 1, col, col, owner_id, 0, 1, 1, ierr);
}

void resolve_points(ElementModel& m, const KindSpec& k, int& ierr) {
    ElementKindTables& t = m.*(k.tables);
    for (const Range& r : k.grid)
        kv1231("GRID", m.id3grd.data(), 2, m.nid3grd, 1, 2, k.name, t.conn.data(), k.width, t.n,
               r.first, r.second, t.id.data(), kIdWidth, t.n, 3, ierr);
    for (const Range& r : k.spoint)
        kv1231("GRID OR SPOINT", m.idgrid.data(), 2, m.nidgrid, 1, 2, k.name, t.conn.data(),
               k.width, t.n, r.first, r.second, t.id.data(), kIdWidth, t.n, 3, ierr);
    for (const Range& r : k.coord)
        kv1231("COORDINATE", m.idcord.data(), kDirWidth, m.nidcord, 1, 4, k.name, t.conn.data(),
               k.width, t.n, r.first, r.second, t.id.data(), kIdWidth, t.n, 3, ierr);
}

void resolve_kind(ElementModel& m, const KindSpec& k, int& ierr) {
    ElementKindTables& t = m.*(k.tables);
    const std::span<const std::int32_t> idgrid = m.idgrid;
    if (k.code == 23) {
        for (int e = 1; e <= t.n; ++e) {
            const std::int32_t* owner = &word(t.id, kIdWidth, e, 3);
            resolve_list("GRID OR SPOINT", idgrid, m.nidgrid, k.name, m.igenli, 2,
                         word(t.conn, 9, e, 1), word(t.conn, 9, e, 2), 1, owner, ierr);
            resolve_list("GRID OR SPOINT", idgrid, m.nidgrid, k.name, m.igenld, 2,
                         word(t.conn, 9, e, 3), word(t.conn, 9, e, 4), 1, owner, ierr);
        }
        return;
    }
    if (k.code == 24 || k.code == 25) {
        const std::span<std::int32_t> list = k.code == 24 ? m.ik2uug : m.im2uug;
        for (int e = 1; e <= t.n; ++e) {
            if (word(t.conn, 5, e, 5) > 0) resolve_properties(m, k, 5, e, e, ierr);
            resolve_list("GRID OR SPOINT", idgrid, m.nidgrid, k.name, list, 2,
                         word(t.conn, 5, e, 1), word(t.conn, 5, e, 2), 1,
                         &word(t.id, kIdWidth, e, 3), ierr);
        }
        return;
    }
    if (k.pcode != 0) resolve_properties(m, k, 1, 1, t.n, ierr);
    resolve_points(m, k, ierr);
}

// Numbers, sorts and checks a rigid kind's id table, then puts it back in
// reader order.
bool prepare_rigid(std::string_view name, RigidKindTables& t, int& ierr) {
    if (t.n <= 0) return false;
    kv1230(name, t.id.data(), 2, t.n, 1, 2, ierr);
    kv0433(t.id.data(), 2, t.n, 1);
    return true;
}

void resolve_rigid(ElementModel& m, int& ierr) {
    const std::span<const std::int32_t> grids = m.id3grd;
    const int ng = m.nid3grd;
    auto fixed = [&](std::string_view name, RigidKindTables& t, int nw, int c1, int c2) {
        kv1231("GRID", m.id3grd.data(), 2, ng, 1, 2, name, t.table.data(), nw, t.n, c1, c2,
               t.id.data(), 2, t.n, 2, ierr);
    };
    auto owner = [](RigidKindTables& t, int e) { return &word(t.id, 2, e, 2); };

    if (prepare_rigid("RROD", m.rrod, ierr)) fixed("RROD", m.rrod, 4, 1, 2);
    if (prepare_rigid("RBAR", m.rbar, ierr)) fixed("RBAR", m.rbar, 6, 1, 2);
    if (prepare_rigid("RBE2", m.rbe2, ierr)) {
        fixed("RBE2", m.rbe2, 3, 1, 1);
        int previous = 0;
        for (int e = 1; e <= m.rbe2.n; ++e) {
            const int last = word(m.rbe2.table, 3, e, 3);
            resolve_list("GRID", grids, ng, "RBE2", m.jrbe2, 1, previous + 1, last, 1,
                         owner(m.rbe2, e), ierr);
            if (last > previous) previous = last;
        }
    }
    if (prepare_rigid("RBE1", m.rbe1, ierr)) {
        for (int e = 1; e <= m.rbe1.n; ++e)
            resolve_list("GRID", grids, ng, "RBE1", m.jrbe1, 2, word(m.rbe1.table, 4, e, 1),
                         word(m.rbe1.table, 4, e, 2), 1, owner(m.rbe1, e), ierr);
        for (int e = 1; e <= m.rbe1.n; ++e)
            resolve_list("GRID", grids, ng, "RBE1", m.jrbe1i, 2, word(m.rbe1.table, 4, e, 3),
                         word(m.rbe1.table, 4, e, 4), 1, owner(m.rbe1, e), ierr);
    }
    if (prepare_rigid("RSPLINE", m.rspline, ierr)) {
        for (int e = 1; e <= m.rspline.n; ++e)
            resolve_list("GRID", grids, ng, "RSPLINE", m.jrspl, 2, word(m.rspline.table, 3, e, 1),
                         word(m.rspline.table, 3, e, 2), 1, owner(m.rspline, e), ierr);
    }
    if (prepare_rigid("RBE3", m.rbe3, ierr)) {
        fixed("RBE3", m.rbe3, 6, 3, 3);
        for (int e = 1; e <= m.rbe3.n; ++e)
            resolve_list("GRID", grids, ng, "RBE3", m.jrbe3, 1, word(m.rbe3.table, 6, e, 1),
                         word(m.rbe3.table, 6, e, 2), 1, owner(m.rbe3, e), ierr);
        for (int e = 1; e <= m.rbe3.n; ++e) {
            const int first = word(m.rbe3.table, 6, e, 5);
            const int count = word(m.rbe3.table, 6, e, 6);
            resolve_list("GRID", grids, ng, "RBE3", m.jrbe3u, 2, first, first + count - 1, 1,
                         owner(m.rbe3, e), ierr);
        }
    }
}

void check_types(ElementModel& m, int& ierr) {
    struct Check {
        ElementKindTables ElementModel::*tables;
        int width, code1, code2;
    };
    static const std::array<Check, 25> checks = {{
        {&ElementModel::rod, 3, 1, 0},      {&ElementModel::bar, 6, 2, 0},
        {&ElementModel::beam, 8, 16, 0},    {&ElementModel::quad4, 6, 3, 0},
        {&ElementModel::tria3, 5, 3, 0},    {&ElementModel::quad8, 10, 3, 13},
        {&ElementModel::tria6, 8, 3, 13},   {&ElementModel::hexa, 9, 4, 0},
        {&ElementModel::penta, 7, 4, 0},    {&ElementModel::hex20, 22, 4, 0},
        {&ElementModel::elas1, 5, 5, 12},   {&ElementModel::tetra, 5, 4, 0},
        {&ElementModel::conm3, 2, 6, 0},    {&ElementModel::hbdy, 10, 7, 0},
        {&ElementModel::shear, 5, 8, 0},    {&ElementModel::damp1, 5, 9, 0},
        {&ElementModel::mass1, 5, 10, 0},   {&ElementModel::visc, 3, 11, 0},
        {&ElementModel::tet10, 11, 4, 0},   {&ElementModel::comp4, 6, 13, 0},
        {&ElementModel::comp3, 5, 13, 0},   {&ElementModel::triax6, 7, 14, 0},
        {&ElementModel::cvector, 4, 15, 0}, {&ElementModel::bush, 6, 17, 0},
        {&ElementModel::gap, 5, 20, 0},
    }};
    for (const Check& c : checks) {
        const ElementKindTables& t = m.*(c.tables);
        if (t.n <= 0) continue;
        if (c.code2 == 0)
            kv1237(m.idprop, m.nidprop, t.conn, c.width, t.n, 1, c.code1, t.id, kIdWidth, 3, ierr);
        else
            kv1239(m.idprop, m.nidprop, t.conn, c.width, t.n, 1, c.code1, c.code2, t.id, kIdWidth,
                   3, ierr);
    }
}

void check_property_types(std::string_view routine, std::span<const std::int32_t> idprop,
                          int nidprop, std::span<const std::int32_t> conn, int connw, int nconn,
                          int pcol, int code1, int code2, std::span<const std::int32_t> id,
                          int idw, int idcol, int& ierr) {
    for (int i = 1; i <= nconn; ++i) {
        const int row = word(conn, connw, i, pcol);
        if (row == 0) continue;
        // A row outside the directory cannot be the property of anything.
        const int type = (row > 0 && row <= nidprop) ? word(idprop, kDirWidth, row, 3) : -1;
        if (type == code1 || (code2 != 0 && type == code2)) continue;
        ++ierr;
        const int pid = (row > 0 && row <= nidprop) ? word(idprop, kDirWidth, row, 2) : row;
        const std::array<int, 2> iarg{word(id, idw, i, idcol), pid};
        kv1299(routine, 120044, iarg);
    }
}

}  // namespace

void kv1237(std::span<const std::int32_t> idprop, int nidprop,
            std::span<const std::int32_t> conn, int connw, int nconn, int pcol, int code,
            std::span<const std::int32_t> id, int idw, int idcol, int& ierr) {
    check_property_types("KV1237", idprop, nidprop, conn, connw, nconn, pcol, code, 0, id, idw,
                         idcol, ierr);
}

void kv1239(std::span<const std::int32_t> idprop, int nidprop,
            std::span<const std::int32_t> conn, int connw, int nconn, int pcol, int code1,
            int code2, std::span<const std::int32_t> id, int idw, int idcol, int& ierr) {
    check_property_types("KV1239", idprop, nidprop, conn, connw, nconn, pcol, code1, code2, id,
                         idw, idcol, ierr);
}

void kv12el(ElementModel& m, int& ierr) {
    ierr = 0;
    if (m.numel != 0) {
        kv0432(m.idelem.data(), kDirWidth, m.numel, 1, 1);
        int istic = 1;
        for (const KindSpec& k : kinds()) {
            ElementKindTables& t = m.*(k.tables);
            if (t.n > 0) {
                kv1232(k.dir_name, t.id.data(), kIdWidth, t.n, 1, 3, 2, k.code, m.idelem.data(),
                       kDirWidth, m.numel, istic, 3, 4, 1, 2, ierr);
                istic += t.n;
                resolve_kind(m, k, ierr);
            }
            if (k.code == 4 && m.extra_shell_lines > 0) {
                const std::array<int, 1> iarg{m.extra_shell_lines + 1};
                kv1299("KV12EL", -129622, iarg);
            }
        }
        if (istic != m.numel + 1) {
            const std::array<int, 1> iarg{istic};
            kv1299("KV12EL", 120107, iarg);
        }
        kv0433(m.idelem.data(), kDirWidth, m.numel, 4);
        kv1234("ELEMENT", m.idelem.data(), kDirWidth, m.numel, 4, ierr);
    }
    resolve_rigid(m, ierr);
    if (m.nidprop > 0) {
        kv0433(m.idprop.data(), kDirWidth, m.nidprop, 1);
        check_types(m, ierr);
    }
}

}  // namespace kelvora
