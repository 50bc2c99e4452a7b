// Grid points, scalar points and coordinate systems of the model.
#include "input/grid_cross_reference.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "data/unit_table.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

}  // namespace

void kv12gs(std::span<const std::int32_t> ispont, std::span<std::int32_t> idgrid,
            std::span<std::int32_t> igcord, std::span<double> xyzi,
            std::span<std::int32_t> igridp, std::span<std::int32_t> idi, int /*nspt*/, int ngrid,
            int npoint, int& /*nerr*/) {
    ngrid = std::max(ngrid, 0);
    if (npoint <= ngrid) return;
    const int nsp = npoint - ngrid;
    require_table_rows("KV12GS", "ISPONT", ispont.size(), 1, nsp);
    require_table_rows("KV12GS", "IDGRID", idgrid.size(), 2, npoint);
    require_table_rows("KV12GS", "IGCORD", igcord.size(), 2, npoint);
    require_table_rows("KV12GS", "XYZI", xyzi.size(), 3, npoint);
    require_table_rows("KV12GS", "IGRIDP", igridp.size(), 1, npoint);
    require_table_rows("KV12GS", "IDI", idi.size(), 6, npoint);
    for (int k = 1; k <= nsp; ++k) {
        const std::size_t r = static_cast<std::size_t>(ngrid + k - 1);  // 0-based row
        igridp[r] = 23456;
        idgrid[2 * r + 1] = ispont[static_cast<std::size_t>(k - 1)];
        for (std::size_t c = 0; c < 3; ++c) xyzi[3 * r + c] = 0.0;
        igcord[2 * r] = 0;
        igcord[2 * r + 1] = 0;
        idi[6 * r] = 0;
        for (std::size_t c = 1; c < 6; ++c) idi[6 * r + c] = 1;
    }
}

void kv12gc(int ngridt, int ngrid, int ncord, std::span<std::int32_t> idgrid,
            std::span<std::int32_t> id3grd, std::span<std::int32_t> igcord,
            std::span<std::int32_t> idcord, std::span<const CoordKind, 6> kinds, int& ierr) {
    ierr = 0;
    static constexpr std::array<std::string_view, 6> names = {"CORD1C", "CORD1R", "CORD1S",
                                                              "CORD2C", "CORD2R", "CORD2S"};
    ncord = std::max(ncord, 0);
    ngrid = std::max(ngrid, 0);
    ngridt = std::max(ngridt, ngrid);
    require_table_rows("KV12GC", "IDCORD", idcord.size(), 4, ncord);
    require_table_rows("KV12GC", "IDGRID", idgrid.size(), 2, ngridt);
    require_table_rows("KV12GC", "ID3GRD", id3grd.size(), 2, ngrid);
    require_table_rows("KV12GC", "IGCORD", igcord.size(), 2, ngridt);
    for (int t = 0; t < 6; ++t) {
        require_table_rows("KV12GC", "", kinds[t].ids.size(), 3, kinds[t].count);
        require_table_rows("KV12GC", "", kinds[t].refs.size(), t < 3 ? 3 : 1, kinds[t].count);
    }

    // 1. The directory, kind by kind in the order of the type codes.
    if (ncord > 0) {
        kv0432(idcord.data(), 4, ncord, 1, 1);
        int istic = 1;
        for (int t = 0; t < 6; ++t) {
            const CoordKind& k = kinds[t];
            if (k.count <= 0) continue;
            kv1232(names[t], k.ids.data(), 3, k.count, 1, 3, 2, t + 1, idcord.data(), 4, ncord,
                   istic, 3, 4, 1, 2, ierr);
            istic += k.count;
        }
        if (istic != ncord + 1) {
            const int iarg[1] = {istic};
            kv1299("KV12GC", 120108, iarg);
        }
        kv0433(idcord.data(), 4, ncord, 4);
        kv1234("COORDINATE", idcord.data(), 4, ncord, 4, ierr);
    }

    // 2. CP and CD of every grid and scalar point, named by the point's id.
    kv1231("COORDINATE", idcord.data(), 4, ncord, 1, 4, "GRID", igcord.data(), 2, ngridt, 1, 2,
           idgrid.data(), 2, ngridt, 2, ierr);

    // 3. GRIDs numbered in reading order, sorted on the id, repeats reported.
    kv1230("GRID", id3grd.data(), 2, ngrid, 1, 2, ierr);

    // 4. All grid points.
    if (ngridt == ngrid) {
        std::copy_n(id3grd.begin(), 2 * static_cast<std::size_t>(ngrid), idgrid.begin());
    } else {
        kv1230("GRID AND/OR SPOINT", idgrid.data(), 2, ngridt, 1, 2, ierr);
    }

    // 5. Grids of CORD1C, CORD1R, CORD1S: GRIDs only.
    for (int t = 0; t < 3; ++t) {
        const CoordKind& k = kinds[t];
        if (k.count <= 0) continue;
        kv1231("GRID", id3grd.data(), 2, ngrid, 1, 2, names[t], k.refs.data(), 3, k.count, 1, 3,
               k.ids.data(), 3, k.count, 3, ierr);
    }

    // 6. Reference systems of CORD2C, CORD2R, CORD2S; 0 (basic) stays 0.
    for (int t = 3; t < 6; ++t) {
        const CoordKind& k = kinds[t];
        if (k.count <= 0) continue;
        kv1231("COORDINATE", idcord.data(), 4, ncord, 1, 4, names[t], k.refs.data(), 1, k.count,
               1, 1, k.ids.data(), 3, k.count, 3, ierr);
    }
}

void kv12gp(int ngrid, std::span<const std::int32_t> id3grd, int& grdpnt, int& ierr) {
    ierr = 0;
    if (grdpnt <= 0) return;
    ngrid = std::max(ngrid, 0);
    require_table_rows("KV12GP", "ID3GRD", id3grd.size(), 2, ngrid);
    // First row holding the id, searched from row 1.
    for (std::size_t r = 0; r < static_cast<std::size_t>(ngrid); ++r) {
        if (id3grd[2 * r + 1] == grdpnt) {
            grdpnt = id3grd[2 * r];
            return;
        }
    }
    const int out = kvc11i(4);
    kv1299("KV12N8", 129999);
    fprint(out, "(5X,A,A,A,I8,A,A)", "UNDEFINED ", "GRID", " #", grdpnt, " REFERENCED IN ",
           "GRDPNT");
    unit_write(out, "");
    grdpnt = 0;
    ++ierr;
}

namespace {

// Reports every entry of one symmetry kind that names no symmetry type:
// type words tc..tc+2 of its integer row all 0 and real column 2 zero.
// rc: the real column that names a symmetry when no type word is given,
// the first of the three reals (column 2 of RTSYM1 and RTSYM3, column 11 of
// RTSYM2, whose columns 2 to 6 hold the first line's values).
void check_symmetry_types(std::span<const std::int32_t> ints, int inw, int tc,
                          std::span<const double> reals, int rnw, int rc,
                          std::span<const std::int32_t> ids, int n, int code, int& ierr) {
    for (int i = 0; i < n; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        bool typed = reals[r * rnw + static_cast<std::size_t>(rc - 1)] != 0.0;
        for (int c = tc; c < tc + 3; ++c) typed = typed || ints[r * inw + (c - 1)] != 0;
        if (typed) continue;
        const int iarg[1] = {ids[r * 3 + 2]};
        kv1299("KV12TS", code, iarg);
        ++ierr;
    }
}

}  // namespace

void kv12ts(int ngrid, int ncord, int ntsym, int nts1, int nts2, int nts3,
            std::span<const std::int32_t> id3grd, std::span<std::int32_t> idcord,
            std::span<std::int32_t> idtsym, std::span<std::int32_t> idts1,
            std::span<std::int32_t> idts2, std::span<std::int32_t> idts3,
            std::span<std::int32_t> itsym1, std::span<std::int32_t> itsym2,
            std::span<std::int32_t> itsym3, std::span<const double> rtsym1,
            std::span<const double> rtsym2, std::span<const double> rtsym3, int& msmooth,
            int& nwarn, int& ierr) {
    ierr = 0;
    if (msmooth == -1) {
        msmooth = ntsym > 0 ? 0 : 1;
    } else if (msmooth == 1 && ntsym > 0) {
        kv1299("KV12TS", -129305);
        ++nwarn;
    }
    if (ntsym <= 0) return;

    ngrid = std::max(ngrid, 0);
    ncord = std::max(ncord, 0);
    nts1 = std::max(nts1, 0);
    nts2 = std::max(nts2, 0);
    nts3 = std::max(nts3, 0);
    require_table_rows("KV12TS", "IDTSYM", idtsym.size(), 4, ntsym);
    require_table_rows("KV12TS", "ID3GRD", id3grd.size(), 2, ngrid);
    require_table_rows("KV12TS", "IDCORD", idcord.size(), 4, ncord);
    require_table_rows("KV12TS", "IDTS1", idts1.size(), 3, nts1);
    require_table_rows("KV12TS", "IDTS2", idts2.size(), 3, nts2);
    require_table_rows("KV12TS", "IDTS3", idts3.size(), 3, nts3);
    require_table_rows("KV12TS", "ITSYM1", itsym1.size(), 9, nts1);
    require_table_rows("KV12TS", "ITSYM2", itsym2.size(), 7, nts2);
    require_table_rows("KV12TS", "ITSYM3", itsym3.size(), 7, nts3);
    require_table_rows("KV12TS", "RTSYM1", rtsym1.size(), 7, nts1);
    require_table_rows("KV12TS", "RTSYM2", rtsym2.size(), 16, nts2);
    require_table_rows("KV12TS", "RTSYM3", rtsym3.size(), 7, nts3);

    // Directory, kind by kind.
    kv0432(idtsym.data(), 4, ntsym, 1, 1);
    int istic = 1;
    const std::array<std::pair<std::string_view, std::span<std::int32_t>>, 3> kinds = {
        std::pair{std::string_view("TSYM1 "), idts1}, std::pair{std::string_view("TSYM2 "), idts2},
        std::pair{std::string_view("TSYM3 "), idts3}};
    const std::array<int, 3> counts = {nts1, nts2, nts3};
    for (int t = 0; t < 3; ++t) {
        if (counts[t] <= 0) continue;
        kv1232(kinds[t].first, kinds[t].second.data(), 3, counts[t], 1, 3, 2, t + 1,
               idtsym.data(), 4, ntsym, istic, 3, 4, 1, 2, ierr);
        istic += counts[t];
    }
    if (istic != ntsym + 1) {
        const int iarg[1] = {istic};
        kv1299("KV12TS", 120108, iarg);
    }

    // Repeated ids over all kinds; the directory goes back to building order
    // (its column 1 is unique, so the second sort restores it exactly).
    kv0433(idtsym.data(), 4, ntsym, 4);
    kv1234("SYMMETRY", idtsym.data(), 4, ntsym, 4, ierr);
    kv0433(idtsym.data(), 4, ntsym, 1);

    if (ncord > 0) kv0433(idcord.data(), 4, ncord, 4);

    if (nts1 > 0) {
        kv1231("GRID", id3grd.data(), 2, ngrid, 1, 2, "TSYM1", itsym1.data(), 9, nts1, 1, 3,
               idts1.data(), 3, nts1, 3, ierr);
        check_symmetry_types(itsym1, 9, 5, rtsym1, 7, 2, idts1, nts1, 129534, ierr);
    }
    if (nts2 > 0) {
        kv1231("COORDINATE", idcord.data(), 4, ncord, 1, 4, "TSYM2", itsym2.data(), 7, nts2, 1, 1,
               idts2.data(), 3, nts2, 3, ierr);
        check_symmetry_types(itsym2, 7, 3, rtsym2, 16, 11, idts2, nts2, 129535, ierr);
    }
    if (nts3 > 0) {
        kv1231("COORDINATE", idcord.data(), 4, ncord, 1, 4, "TSYM3", itsym3.data(), 7, nts3, 1, 1,
               idts3.data(), 3, nts3, 3, ierr);
        check_symmetry_types(itsym3, 7, 3, rtsym3, 7, 2, idts3, nts3, 129536, ierr);
    }

    if (ncord > 0) kv0433(idcord.data(), 4, ncord, 1);
}

}  // namespace kelvora
