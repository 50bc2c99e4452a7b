// Blank components and spring element ends.
#include "input/component_checks.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "input/entry_codes.hpp"
#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr int kPelas = 5;    // property type code of PELAS
constexpr int kPelash = 12;  // property type code of PELASH


// The grid id of internal grid index p: the row of id3grd whose column 1 is
// p (row p itself once the table is back in numbering order); p itself when
// the table does not hold it.
int grid_id(std::span<const std::int32_t> id3grd, int p) {
    const int rows = static_cast<int>(id3grd.size() / 2);
    if (p >= 1 && p <= rows && id3grd[static_cast<std::size_t>(p - 1) * 2] == p)
        return id3grd[static_cast<std::size_t>(p - 1) * 2 + 1];
    const int r = rows > 0 ? kv04si(id3grd.data(), 2, rows, 1, p) : 0;
    return r > 0 ? id3grd[static_cast<std::size_t>(r - 1) * 2 + 1] : p;
}

// A blank component on a grid point: message 129097 for the entry, naming
// the grid by its id, and one error.
void report_blank_grid(std::string_view routine, std::string_view entry, int p,
                       std::span<const std::int32_t> id3grd, int& ierr) {
    const std::array<int, 2> iarg = {kv12tb(entry), grid_id(id3grd, p)};
    kv1299(routine, 129097, iarg);
    ++ierr;
}

}  // namespace

void kv12c2(std::string_view entry, std::span<std::int32_t> table, int nw, int nrow, int pcol,
            int ccol, int ngrid, std::span<const std::int32_t> id3grd, int& ierr) {
    if (nrow <= 0) return;
    require_table_rows("KV12C2", entry, table.size(), nw, nrow);
    for (int r = 1; r <= nrow; ++r) {
        std::int32_t* row = table.data() + static_cast<std::size_t>(r - 1) * nw;
        const int p = row[pcol - 1];
        std::int32_t& c = row[ccol - 1];
        if (c != 0 || p <= 0) continue;
        if (p > ngrid) {
            c = 1;  // the single degree of freedom of a scalar point
        } else {
            report_blank_grid("KV12C2", entry, p, id3grd, ierr);
        }
    }
}

void kv12c1(std::span<std::int32_t> ielas1, int nelas, int pcol, int ccol, int ngrid,
            std::span<const std::int32_t> idprop, std::span<const std::int32_t> idelas,
            int& ierr) {
    if (nelas <= 0) return;
    require_table_rows("KV12C1", "IELAS1", ielas1.size(), 5, nelas);
    require_table_rows("KV12C1", "IDELAS", idelas.size(), 3, nelas);
    const int nprop = static_cast<int>(idprop.size() / 4);
    for (int e = 1; e <= nelas; ++e) {
        std::int32_t* row = ielas1.data() + static_cast<std::size_t>(e - 1) * 5;
        const int p = row[pcol - 1];
        if (p <= 0) continue;  // grounded end
        std::int32_t& c = row[ccol - 1];
        const int prow = row[0];
        const bool known = prow >= 1 && prow <= nprop;
        const int type = known ? idprop[static_cast<std::size_t>(prow - 1) * 4 + 2] : 0;
        const int pid = known ? idprop[static_cast<std::size_t>(prow - 1) * 4 + 1] : 0;
        const std::array<int, 2> iarg = {idelas[static_cast<std::size_t>(e - 1) * 3 + 2], pid};
        if (p > ngrid) {  // scalar point
            if (c != 0) {
                kv1299("KV12C1", 129102, iarg);
                ++ierr;
            } else if (type == kPelas) {
                c = 1;
            } else if (type != kPelash) {
                kv0998("PROGRAM ERROR DETECTED IN KV12C1");
            }
        } else if (c == 0) {  // grid point, blank component
            if (type == kPelas) {
                kv1299("KV12C1", 129103, iarg);
                ++ierr;
            } else if (type != kPelash) {
                kv0998("PROGRAM ERROR: WRONG PROP TYPE FOR CELAS: KV12C1");
            }
        } else {  // grid point with a component
            if (type == kPelash) {
                kv1299("KV12C1", 129104, iarg);
                ++ierr;
            } else if (type != kPelas) {
                kv0998("PROGRAM ERROR WRONG PROP. TYPE FOR CELAS: KV12C1");
            }
        }
    }
}

void kv12pc(ComponentTables& t, int& ierr) {
    // Spring elements: both ends against their property.
    kv12c1(t.ielas1, t.nelas, 2, 3, t.ngrid, t.idprop, t.idelas, ierr);
    kv12c1(t.ielas1, t.nelas, 4, 5, t.ngrid, t.idprop, t.idelas, ierr);

    // Every other table of (point, component) pairs.
    struct Pairs {
        std::string_view entry;
        std::span<std::int32_t> table;
        int nw, n, pcol, ccol;
    };
    const std::array<Pairs, 20> pairs = {{
        {"CDAMP1", t.idamp1, 5, t.ndamp, 2, 3},
        {"CDAMP1", t.idamp1, 5, t.ndamp, 4, 5},
        {"CMASS1", t.imass1, 5, t.nmass, 2, 3},
        {"CMASS1", t.imass1, 5, t.nmass, 4, 5},
        {"GENEL", t.igenli, 2, t.ngenli, 1, 2},
        {"GENEL", t.igenld, 2, t.ngenld, 1, 2},
        {"RLOAD3", t.irlod3, 3, t.nrlod3, 2, 3},
        {"DAREA", t.iarea, 3, t.narea, 2, 3},
        {"DELAY", t.idelay, 3, t.ndelay, 2, 3},
        {"DPHASE", t.iphase, 3, t.nphase, 2, 3},
        {"MPC", t.jmpc, 2, t.nmpcg, 1, 2},
        {"SPCD", t.jspcd, 2, t.njspcd, 1, 2},
        {"SPC", t.ispc2, 3, t.nspc2, 2, 3},
        {"DMIG", t.imigk, 5, t.nmigk, 3, 4},
        {"DMIG", t.imige, 5, t.nmige, 3, 4},
        {"DMIG", t.imigm, 5, t.nmigm, 3, 4},
        {"DMIG", t.imigkl, 2, t.nmigkl, 1, 2},
        {"DMIG", t.imigel, 2, t.nmigel, 1, 2},
        {"DMIG", t.imigml, 2, t.nmigml, 1, 2},
        {"DMIG", t.imigpl, 2, t.nmigpl, 1, 2},
    }};
    for (const Pairs& s : pairs)
        kv12c2(s.entry, s.table, s.nw, s.n, s.pcol, s.ccol, t.ngrid, t.id3grd, ierr);

    // SPC1 and SPC rows: one component code for a list of points. A blank
    // code means component 1 when every point of the list is a scalar
    // point; each grid point of such a list is an error and the code stays
    // blank.
    if (t.nspc1 <= 0) return;
    require_table_rows("KV12PC", "ISPC1", t.ispc1.size(), 3, t.nspc1);
    const int lgd = static_cast<int>(t.ispcgd.size());
    int prev = 0;
    for (int r = 1; r <= t.nspc1; ++r) {
        std::int32_t* row = t.ispc1.data() + static_cast<std::size_t>(r - 1) * 3;
        const int a = std::max(prev + 1, 1);
        const int b = row[2];
        prev = std::max(prev, b);
        if (row[1] != 0) continue;
        if (b > lgd) kv0998(" PROGRAMMING ERROR IN KV12PC: TABLE ISPCGD TOO SHORT");
        bool grid = false;
        for (int k = a; k <= b; ++k) {
            const int p = t.ispcgd[static_cast<std::size_t>(k - 1)];
            if (p <= 0 || p > t.ngrid) continue;
            grid = true;
            report_blank_grid("KV12PC", "SPC1", p, t.id3grd, ierr);
        }
        if (!grid) row[1] = 1;
    }
}

}  // namespace kelvora
