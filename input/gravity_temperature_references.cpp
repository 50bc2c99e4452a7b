// Gravity, centrifugal and temperature references of the input phase.
#include "input/gravity_temperature_references.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "data/unit_table.hpp"
#include "design/reference_resolvers.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"
#include "util/table_rows.hpp"

namespace kelvora {

namespace {

// The RLOAD block: a static load set of an RLOAD1/RLOAD2 that is a GRAV set
// of its own.
void report_rload_gravity(int id) {
    const int out = kvc11i(4);
    kv1299("KV12GV", 129999);
    unit_write(out, "");
    fprint(out, "(5X,A,I8,A)", "STATIC LOAD ID ", id, " REFERENCED IN RLOADx WAS USED");
    fprint(out, "(5X,A)", "AS GRAVITY ID.");
    unit_write(out, "");
}

// Resolves columns c1..c2 of an entry table against a set directory (or
// any id table) with the entry's own set id (column 1) in the messages.
// The owner id is read row by row before column 1 itself is resolved, as
// callers resolve column 1 last.
void resolve_columns(std::string_view kind, std::span<const std::int32_t> dir, int dirw, int ndir,
                     int valcol, int keycol, std::string_view entry, std::span<std::int32_t> t,
                     int tw, int nt, int c1, int c2, int& nerr) {
    nt = rows_held(t.size(), tw, nt);
    ndir = rows_held(dir.size(), dirw, ndir);
    if (nt <= 0) return;
    kv1231(kind, dir.data(), dirw, ndir, valcol, keycol, entry, t.data(), tw, nt, c1, c2,
           t.data(), tw, nt, 1, nerr);
}

}  // namespace

void kv12gv(std::span<std::int32_t> isub, int nlc, int isubw, std::span<const std::int32_t> idsub,
            std::span<std::int32_t> lep, int lepw, int nlep, std::span<std::int32_t> idprsd,
            int nidprsd, std::span<std::int32_t> irlod1, int nrload1,
            std::span<std::int32_t> irlod2, int nrload2, std::span<const std::int32_t> iload,
            int nload, std::span<const std::int32_t> isload, int& nerr) {
    nerr = 0;
    if (lepw < 3) return;
    nlep = rows_held(lep.size(), lepw, nlep);
    if (nlep <= 0) return;
    kv0433(lep.data(), lepw, nlep, 2);
    auto gravity_row = [&](int id) { return kv0431(lep.data(), lepw, nlep, 2, id); };
    auto is_gravity = [&](int id) { return gravity_row(id) > 0; };

    // Dynamic load sets that are LOAD combinations with GRAV members.
    constexpr int kPrsdWidth = 3;
    const int nprsd = rows_held(idprsd.size(), kPrsdWidth, nidprsd);
    const int out = kvc11i(4);
    for (int i = 1; i <= nprsd; ++i) {
        if (idprsd[table_index(kPrsdWidth, i, 3)] != 2) continue;
        const int id = idprsd[table_index(kPrsdWidth, i, 2)];
        const int r = gravity_row(id);
        if (r > 0) {
            idprsd[table_index(kPrsdWidth, i, 1)] = lep[table_index(lepw, r, 1)];
            continue;
        }
        unit_write(out, " ERROR FROM KV12GV");
        unit_write(out, " ERROR FOR PROGRAM DEBUGGING");
        unit_write(out, " A GRAV SET NUMBER IS NOT IN THE IDBGRV");
        fprint(out, "(A,I8)", " TABLE. SET NUMBER IS", id);
    }
    for (int r = 1; r <= nlep; ++r) lep[table_index(lepw, r, 3)] = 1;

    // Loadcases: the GRAV command against a gravity set chosen by LOAD.
    nlc = isubw >= 5 ? rows_held(isub.size(), isubw, nlc) : 0;
    for (int i = 1; i <= nlc; ++i) {
        const int l = isub[table_index(isubw, i, 3)];
        std::int32_t& g = isub[table_index(isubw, i, 5)];
        const bool load_is_gravity = l > 0 && is_gravity(l);
        if (g > 0) {
            const int lcid = table_index(2, i, 2) < idsub.size() ? idsub[table_index(2, i, 2)] : 0;
            const bool grav_is_gravity = is_gravity(g);
            if (load_is_gravity && grav_is_gravity) {
                ++nerr;
                const int iarg[3] = {lcid, l, g};
                kv1299("KV12GV", 129479, iarg);
            }
            if (!grav_is_gravity) {
                ++nerr;
                const int iarg[2] = {lcid, g};
                kv1299("KV12GV", 129480, iarg);
            }
        }
        if (nerr == 0 && load_is_gravity) g = l;
    }

    // RLOAD1 and RLOAD2 whose static load set is a gravity set.
    if (nload <= 0) return;
    constexpr int kRloadWidth = 8;
    constexpr int kLoadWidth = 4;
    nload = rows_held(iload.size(), kLoadWidth, nload);
    auto split = [&](std::span<std::int32_t> rload, int n) {
        n = rows_held(rload.size(), kRloadWidth, n);
        for (int i = 1; i <= n; ++i) {
            std::int32_t& set = rload[table_index(kRloadWidth, i, 2)];
            std::int32_t& grav = rload[table_index(kRloadWidth, i, 8)];
            if (set <= 0 || !is_gravity(set) || grav != 0) continue;
            grav = set;
            int found = 0;
            for (int c = 1; c <= nload && found == 0; ++c)
                if (iload[table_index(kLoadWidth, c, 2)] == set && iload[table_index(kLoadWidth, c, 3)] > 0)
                    found = c;
            if (found == 0) {
                ++nerr;
                report_rload_gravity(set);
                continue;
            }
            const int first = iload[table_index(kLoadWidth, found, 3)];
            const int last = iload[table_index(kLoadWidth, found, 4)];
            bool all_gravity = true;
            for (int m = first; m <= last && all_gravity; ++m) {
                const int member =
                    static_cast<std::size_t>(m) <= isload.size() ? isload[m - 1] : 0;
                all_gravity = member > 0 && is_gravity(member);
            }
            if (all_gravity) set = 0;
        }
    };
    split(irlod1, nrload1);
    split(irlod2, nrload2);
}

void kv12tg(int ngridt, int ngrid, int ncord, int ngrav, int nrforce, int ntemp, int ntempd,
            int nidtemp, int neigr, std::span<const std::int32_t> idgrid,
            std::span<const std::int32_t> id3grd, std::span<std::int32_t> idcord,
            std::span<std::int32_t> igrav, std::span<const std::int32_t> idgrav,
            std::span<std::int32_t> icent, std::span<const std::int32_t> idcent,
            std::span<std::int32_t> itemp, std::span<std::int32_t> itempd,
            std::span<const std::int32_t> idtemp, std::span<std::int32_t> ieigr,
            std::span<const std::int32_t> ideigr, std::span<std::int32_t> ieigrl, int nideigr,
            int nieigrl, int nidcent, int nidgrav, int& nerr) {
    nerr = 0;
    constexpr int kCordWidth = 4;
    const std::span<const std::int32_t> cord = idcord;
    if (ngrav > 0) {
        resolve_columns("COORDINATE", cord, kCordWidth, ncord, 1, 4, "GRAV", igrav, 2, ngrav, 2, 2,
                        nerr);
        resolve_columns("GRAV SET", idgrav, 2, nidgrav, 1, 2, "GRAV", igrav, 2, ngrav, 1, 1, nerr);
    }
    if (nrforce > 0) {
        resolve_columns("GRID", id3grd, 2, ngrid, 1, 2, "RFORCE", icent, 3, nrforce, 2, 2, nerr);
        resolve_columns("COORDINATE", cord, kCordWidth, ncord, 1, 4, "RFORCE", icent, 3, nrforce,
                        3, 3, nerr);
        resolve_columns("CENT SET", idcent, 2, nidcent, 1, 2, "RFORCE", icent, 3, nrforce, 1, 1,
                        nerr);
    }
    if (ntemp > 0 || ntempd > 0) {
        resolve_columns("GRID", id3grd, 2, ngrid, 1, 2, "TEMP", itemp, 4, ntemp, 2, 4, nerr);
        resolve_columns("TEMP", idtemp, 2, nidtemp, 1, 2, "TEMP", itemp, 4, ntemp, 1, 1, nerr);
        resolve_columns("TEMP", idtemp, 2, nidtemp, 1, 2, "TEMPD", itempd, 1, ntempd, 1, 1, nerr);
    }
    // POINT normalisation points: grids or scalar points, searched row by
    // row; an id that is neither is reported and made 0 like every other
    // unresolved reference.
    constexpr int kEigrlWidth = 2;
    const int nl = rows_held(ieigrl.size(), kEigrlWidth, nieigrl);
    for (int i = 1; i <= nl; ++i) {
        const int before = nerr;
        std::span<std::int32_t> row = ieigrl.subspan(table_index(kEigrlWidth, i, 1), kEigrlWidth);
        kv12n4("GRID OR SPOINT", idgrid, 2, ngridt, 1, 2, "EIGR", row, kEigrlWidth, 1, 1, nerr);
        if (nerr != before) row[0] = 0;
    }
    if (neigr > 0)
        resolve_columns("METHOD", ideigr, 2, nideigr, 1, 2, "EIGR", ieigr, 6, neigr, 1, 1, nerr);

    // Row k of IDCORD is system index k for the later steps.
    const int nc = rows_held(idcord.size(), kCordWidth, ncord);
    if (nc > 0) kv0433(idcord.data(), kCordWidth, nc, 1);
}

}  // namespace kelvora
