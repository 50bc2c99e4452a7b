// Static load cross-reference.
#include "input/static_load_references.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data/unit_table.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// Columns c1..c2 of every row of a load table against a directory (column
// 1 the internal number, keycol the id); the messages name the row's load
// set id (its column 1).
void resolve(std::string_view kind, std::span<const std::int32_t> dir, int dirnw, int ndir,
             int keycol, std::string_view entry, std::span<std::int32_t> table, int nw, int n,
             int c1, int c2, int& ierr) {
    if (n <= 0) return;
    kv1231(kind, dir.data(), dirnw, ndir, 1, keycol, entry, table.data(), nw, n, c1, c2,
           table.data(), nw, n, 1, ierr);
}

}  // namespace

void kv1249(std::string_view kind, std::span<const std::int32_t> dir, int dirnw, int ndir,
            int valcol, int keycol, std::string_view entry, std::span<std::int32_t> list,
            int listnw, int nlist, int first, int last, std::span<const std::int32_t> owner,
            int ownnw, int nown, int ofirst, int olast, int& ierr) {
    if (nlist <= 0 || listnw <= 0) return;
    require_table_rows("KV1249", "LIST", list.size(), listnw, nlist);
    require_table_rows("KV1249", "OWNER", owner.size(), ownnw, nown);
    require_table_rows("KV1249", "DIRECTORY", dir.size(), dirnw, ndir);
    first = std::max(first, 1);
    last = std::min(last, listnw);
    const int out = kvc11i(4);
    for (int r = 1; r <= nlist; ++r) {
        std::int32_t* row = list.data() + static_cast<std::size_t>(r - 1) * listnw;
        for (int j = first; j <= last; ++j) {
            std::int32_t& f = row[j - 1];
            if (f <= 0) continue;
            const int p = ndir > 0 ? kv0431(dir.data(), dirnw, ndir, keycol, f) : 0;
            if (p > 0) {
                f = dir[static_cast<std::size_t>(p - 1) * dirnw + (valcol - 1)];
                continue;
            }
            // The first owner whose positions still hold this id owns it:
            // positions reported before were cleared at once.
            for (int o = 1; o <= nown; ++o) {
                const std::int32_t* orow = owner.data() + static_cast<std::size_t>(o - 1) * ownnw;
                const int a = std::max<int>(orow[ofirst - 1], 1);
                const int b = std::min<int>(orow[olast - 1], listnw);
                bool holds = false;
                for (int k = a; k <= b && !holds; ++k) holds = row[k - 1] == f;
                if (!holds) continue;
                kv1299("KV1249", 129999);
                fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", kind, " #", f,
                       " REFERENCED IN ", entry, " #", orow[0]);
                unit_write(out, "");
                break;
            }
            f = 0;
            ++ierr;
        }
    }
}

void kv12fp(StaticLoadTables& t, int& ierr) {
    ierr = 0;
    constexpr std::string_view me = "KV12FP";
    require_table_rows(me, "IDGRID", t.idgrid.size(), 2, t.nidgrid);
    require_table_rows(me, "ID3GRD", t.id3grd.size(), 2, t.nid3grd);
    require_table_rows(me, "IDCORD", t.idcord.size(), 4, t.ncord);
    require_table_rows(me, "IDELEM", t.idelem.size(), 4, t.numel);
    require_table_rows(me, "IDLOAD", t.idload.size(), t.idload_nw, t.nidload);
    require_table_rows(me, "IDDEFM", t.iddefm.size(), t.iddefm_nw, t.niddefm);
    require_table_rows(me, "IFORC", t.iforc.size(), 3, t.nforc);
    require_table_rows(me, "IMOMT", t.imomt.size(), 3, t.nmomt);
    require_table_rows(me, "IFORC1", t.iforc1.size(), 4, t.nforc1);
    require_table_rows(me, "IMOMT1", t.imomt1.size(), 4, t.nmomt1);
    require_table_rows(me, "ISPCD", t.ispcd.size(), 2, t.nspcd);
    require_table_rows(me, "JSPCD", t.jspcd.size(), 2, t.njspcd);
    require_table_rows(me, "IPLOD1", t.iplod1.size(), 4, t.nplod1);
    require_table_rows(me, "IPLODA", t.iploda.size(), 3, t.nploda);
    require_table_rows(me, "IPLODX", t.iplodx.size(), t.iplodx_nw, t.nplodx);
    require_table_rows(me, "IPLOD2", t.iplod2.size(), 3, t.nplod2);
    require_table_rows(me, "IPLD2G", t.ipld2g.size(), 1, t.npld2g);
    require_table_rows(me, "IPLOD4", t.iplod4.size(), 6, t.nplod4);
    require_table_rows(me, "IPLOD5", t.iplod5.size(), 4, t.nplod5);
    require_table_rows(me, "IPLD5G", t.ipld5g.size(), 1, t.npld5g);
    require_table_rows(me, "JDEFME", t.jdefme.size(), 2, t.ndefme);
    if ((t.iplodx_nw < 4 && t.nplodx > 0) || (t.idload_nw < 2 && t.nidload > 0) ||
        (t.iddefm_nw < 2 && t.niddefm > 0))
        kv0998(" PROGRAMMING ERROR IN KV12FP: ROW LENGTH");

    const auto grids = [&](std::string_view entry, std::span<std::int32_t> tb, int nw, int n,
                           int c1, int c2) {
        resolve("GRID", t.id3grd, 2, t.nid3grd, 2, entry, tb, nw, n, c1, c2, ierr);
    };
    const auto systems = [&](std::string_view entry, std::span<std::int32_t> tb, int nw, int n,
                             int c) {
        resolve("COORDINATE", t.idcord, 4, t.ncord, 4, entry, tb, nw, n, c, c, ierr);
    };
    const auto elements = [&](std::string_view entry, std::span<std::int32_t> tb, int nw, int n,
                              int c) {
        resolve("ELEMENT", t.idelem, 4, t.numel, 4, entry, tb, nw, n, c, c, ierr);
    };

    // 1-4: concentrated forces and moments.
    grids("FORCE", t.iforc, 3, t.nforc, 2, 2);
    systems("FORCE", t.iforc, 3, t.nforc, 3);
    grids("MOMENT", t.imomt, 3, t.nmomt, 2, 2);
    systems("MOMENT", t.imomt, 3, t.nmomt, 3);
    grids("FORCE1", t.iforc1, 4, t.nforc1, 2, 4);
    grids("MOMENT1", t.imomt1, 4, t.nmomt1, 2, 4);

    // 5-10: pressure loads.
    elements("PLOAD1", t.iplod1, 4, t.nplod1, 2);
    if (t.npld2g > 0)
        kv1249("ELEMENT", t.idelem, 4, t.numel, 1, 4, "PLOAD2/4", t.ipld2g, t.npld2g, 1, 1,
               t.npld2g, t.iplod2, 3, t.nplod2, 2, 3, ierr);
    elements("PLOAD4", t.iplod4, 6, t.nplod4, 2);
    grids("PLOAD4", t.iplod4, 6, t.nplod4, 3, 4);
    systems("PLOAD4", t.iplod4, 6, t.nplod4, 5);
    systems("PLOAD5", t.iplod5, 4, t.nplod5, 4);
    if (t.npld5g > 0)
        kv1249("ELEMENT", t.idelem, 4, t.numel, 1, 4, "PLOAD4/5", t.ipld5g, t.npld5g, 1, 1,
               t.npld5g, t.iplod5, 4, t.nplod5, 2, 3, ierr);
    elements("PLOADA", t.iploda, 3, t.nploda, 2);
    systems("PLOADA", t.iploda, 3, t.nploda, 3);
    elements("PLOADX1", t.iplodx, t.iplodx_nw, t.nplodx, 2);
    grids("PLOADX1", t.iplodx, t.iplodx_nw, t.nplodx, 3, 4);

    // 11: enforced deformations of elements.
    elements("DEFORM", t.jdefme, 2, t.ndefme, 2);

    // 12: enforced displacements; a point may be a grid or a scalar point.
    // Each SPCD entry owns the JSPCD rows after the previous entry's last.
    int prev = 0;
    for (int r = 1; r <= t.nspcd; ++r) {
        std::int32_t* row = t.ispcd.data() + static_cast<std::size_t>(r - 1) * 2;
        const int last = std::min(row[1], t.njspcd);
        for (int j = std::max(prev + 1, 1); j <= last; ++j) {
            kv1231("GRID OR SPOINT", t.idgrid.data(), 2, t.nidgrid, 1, 2, "SPCD",
                   t.jspcd.data() + static_cast<std::size_t>(j - 1) * 2, 2, 1, 1, 1, row, 2, 1,
                   1, ierr);
        }
        prev = std::max(prev, row[1]);
    }

    // 13: the load set ids last, so the messages above name the sets as read.
    // The set directories hold the internal number in column 1 and the id
    // in column 2 whatever their row length.
    const auto sets_in = [&](std::string_view entry, std::span<const std::int32_t> dir, int dirnw,
                             int ndir, std::span<std::int32_t> tb, int nw, int n) {
        resolve("LOAD SET", dir, dirnw, ndir, 2, entry, tb, nw, n, 1, 1, ierr);
    };
    sets_in("FORCE", t.idload, t.idload_nw, t.nidload, t.iforc, 3, t.nforc);
    sets_in("MOMENT", t.idload, t.idload_nw, t.nidload, t.imomt, 3, t.nmomt);
    sets_in("FORCE1", t.idload, t.idload_nw, t.nidload, t.iforc1, 4, t.nforc1);
    sets_in("MOMENT1", t.idload, t.idload_nw, t.nidload, t.imomt1, 4, t.nmomt1);
    sets_in("PLOAD1", t.idload, t.idload_nw, t.nidload, t.iplod1, 4, t.nplod1);
    sets_in("PLOAD2", t.idload, t.idload_nw, t.nidload, t.iplod2, 3, t.nplod2);
    sets_in("PLOAD4", t.idload, t.idload_nw, t.nidload, t.iplod4, 6, t.nplod4);
    sets_in("PLOAD5", t.idload, t.idload_nw, t.nidload, t.iplod5, 4, t.nplod5);
    sets_in("PLOADA", t.idload, t.idload_nw, t.nidload, t.iploda, 3, t.nploda);
    sets_in("PLOADX", t.idload, t.idload_nw, t.nidload, t.iplodx, t.iplodx_nw, t.nplodx);
    sets_in("SPCD", t.idload, t.idload_nw, t.nidload, t.ispcd, 2, t.nspcd);
    sets_in("DEFORM", t.iddefm, t.iddefm_nw, t.niddefm, t.jdefme, 2, t.ndefme);
}

}  // namespace kelvora
