// Set and point references of the constraint and degree-of-freedom sets.
#include "input/constraint_references.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// The list positions a..b (b < a: empty) of row r of an owner table whose
// column lastcol holds each row's last position; prev is the last position
// of the row before (0 for the first). A last position beyond the list
// length nlist is a broken table and ends the run.
struct ListRange {
    int a;
    int b;
    bool empty() const { return b < a; }
    int size() const { return empty() ? 0 : b - a + 1; }
};
ListRange list_of(int prev, int last, int nlist, std::string_view routine) {
    const ListRange r{prev + 1, last};
    if (!r.empty() && (r.a < 1 || r.b > nlist))
        kv0998(" PROGRAMMING ERROR IN " + std::string(routine) + ": LIST POSITION OUT OF RANGE");
    return r;
}

// The owner row that the messages of a list name: the set directory row of
// internal set number set (its id in column 2), or a row naming 0 when the
// set could not be resolved.
const std::int32_t* owner_row(std::span<const std::int32_t> dir, int ndir, int set) {
    static constexpr std::array<std::int32_t, 2> none = {0, 0};
    if (set < 1 || set > ndir) return none.data();
    return &dir[static_cast<std::size_t>(set - 1) * 2];
}

// Resolves column 1 of the set table (row length nw, n rows) against its set
// directory; the message names the set id itself.
void resolve_sets(std::string_view kind, std::span<const std::int32_t> dir, int ndir,
                  std::string_view entry, std::span<std::int32_t> table, int nw, int n,
                  int& ierr) {
    if (n <= 0) return;
    kv1231(kind, dir.data(), 2, ndir, 1, 2, entry, table.data(), nw, n, 1, 1, table.data(), nw, n,
           1, ierr);
}

// Resolves the points of the list owned by each row of an owner table
// (row length onw, n rows, set in column 1, last position in column
// lastcol) against IDGRID. The points are column 1 of the list rows (row
// length lnw, nlist rows). entry_of(row) names the entry of the row's
// messages; their owner id is the row's set id (0 when unresolved).
template <class EntryOf>
void resolve_lists(std::span<const std::int32_t> idgrid, int ngrid,
                   std::span<const std::int32_t> dir, int ndir, std::span<std::int32_t> owner,
                   int onw, int n, int lastcol, std::span<std::int32_t> list, int lnw, int nlist,
                   EntryOf entry_of, std::string_view routine, int& ierr) {
    int prev = 0;
    for (int r = 1; r <= n; ++r) {
        const int last = table_word(owner, onw, r, lastcol);
        const ListRange lr = list_of(prev, last, nlist, routine);
        prev = last;
        if (lr.empty()) continue;
        const std::int32_t* own = owner_row(dir, ndir, table_word(owner, onw, r, 1));
        std::int32_t* first = &list[static_cast<std::size_t>(lr.a - 1) * lnw];
        if (lnw == 1) {
            // One word per point: the list is one row with a column per point.
            kv1231("GRID", idgrid.data(), 2, ngrid, 1, 2, entry_of(r), first, lr.size(), 1, 1,
                   lr.size(), own, 2, 1, 2, ierr);
        } else {
            // One row per point: each row is resolved under the same owner.
            for (int k = 0; k < lr.size(); ++k)
                kv1231("GRID", idgrid.data(), 2, ngrid, 1, 2, entry_of(r),
                       first + static_cast<std::size_t>(k) * lnw, lnw, 1, 1, 1, own, 2, 1, 2, ierr);
        }
    }
}

}  // namespace

void kv1248(std::span<const std::int32_t> dir, int nwd, int nd, int keycol,
            std::span<std::int32_t> table, int nwt, int nt, int c1, int c2) {
    if (nt <= 0 || c2 < c1) return;
    require_table_rows("KV1248", "", dir.size(), nwd, nd);
    require_table_rows("KV1248", "", table.size(), nwt, nt);
    if (c1 < 1 || c2 > nwt) kv0998(" PROGRAMMING ERROR IN KV1248: COLUMN OUT OF RANGE");
    for (int i = 1; i <= nt; ++i) {
        for (int j = c1; j <= c2; ++j) {
            std::int32_t& f = table_word(table, nwt, i, j);
            if (f >= 0) continue;
            // -INT_MIN has no int value; no point can carry it.
            const std::int64_t v = -static_cast<std::int64_t>(f);
            const bool found = v <= INT32_MAX && nd > 0 &&
                               kv0431(dir.data(), nwd, nd, keycol, static_cast<int>(v)) != 0;
            f = found ? static_cast<std::int32_t>(v) : 0;
        }
    }
}

void kv12sm(int ngrid, int nspc1, int& nspcgd, int nspcs, std::span<const std::int32_t> idgrid,
            std::span<std::int32_t> ispc1, std::span<std::int32_t> ispcgd,
            std::span<const std::int32_t> idspc1, int nmpc, int nmpcg, int nmpcs,
            std::span<std::int32_t> impc, std::span<std::int32_t> jmpc,
            std::span<const std::int32_t> idmpc, int naset, int nasetg, int nasets,
            std::span<std::int32_t> iaset, std::span<std::int32_t> iasetg,
            std::span<const std::int32_t> idaset, int nqset, int nqsetg, int nqsets,
            std::span<std::int32_t> iqset, std::span<std::int32_t> iqsetg,
            std::span<const std::int32_t> idqset, int nuset, int nusetg,
            std::span<std::int32_t> iuset, std::span<std::int32_t> iusetg, int nspc2,
            std::span<std::int32_t> ispc2, int& ierr) {
    static constexpr std::string_view R = "KV12SM";
    ierr = 0;
    ngrid = std::max(ngrid, 0);
    nspcs = std::max(nspcs, 0);
    nmpcs = std::max(nmpcs, 0);
    nasets = std::max(nasets, 0);
    nqsets = std::max(nqsets, 0);
    require_table_rows(R, "IDGRID", idgrid.size(), 2, ngrid);
    require_table_rows(R, "IDSPC1", idspc1.size(), 2, nspcs);
    require_table_rows(R, "IDMPC", idmpc.size(), 2, nmpcs);
    require_table_rows(R, "IDASET", idaset.size(), 2, nasets);
    require_table_rows(R, "IDQSET", idqset.size(), 2, nqsets);
    require_table_rows(R, "ISPC1", ispc1.size(), 3, nspc1);
    require_table_rows(R, "ISPCGD", ispcgd.size(), 1, nspcgd);
    require_table_rows(R, "ISPC2", ispc2.size(), 3, nspc2);
    require_table_rows(R, "IMPC", impc.size(), 2, nmpc);
    require_table_rows(R, "JMPC", jmpc.size(), 2, nmpcg);
    require_table_rows(R, "IASET", iaset.size(), 3, naset);
    require_table_rows(R, "IASETG", iasetg.size(), 2, nasetg);
    require_table_rows(R, "IQSET", iqset.size(), 2, nqset);
    require_table_rows(R, "IQSETG", iqsetg.size(), 2, nqsetg);
    require_table_rows(R, "IUSET", iuset.size(), 2, nuset);
    require_table_rows(R, "IUSETG", iusetg.size(), 2, nusetg);

    // 1. SPC1 and SPC. The SPC rows are resolved whenever there are any, so
    //    that no SPC row keeps an external id.
    if (nspc1 > 0) resolve_sets("SPC", idspc1, nspcs, "SPC1", ispc1, 3, nspc1, ierr);
    if (nspc2 > 0) {
        // The point first: its message names the set id while it is external.
        kv1231("GRID", idgrid.data(), 2, ngrid, 1, 2, "SPC", ispc2.data(), 3, nspc2, 2, 2,
               ispc2.data(), 3, nspc2, 1, ierr);
        resolve_sets("SPC", idspc1, nspcs, "SPC", ispc2, 3, nspc2, ierr);
    }
    if (nspc1 > 0) {
        // Drop the THRU-made ids that name no point and close the lists up,
        // row by row, towards the front of ISPCGD.
        const int nlist = std::max(nspcgd, 0);
        int prev = 0;
        int kept = 0;
        for (int r = 1; r <= nspc1; ++r) {
            const int last = table_word(ispc1, 3, r, 3);
            const ListRange lr = list_of(prev, last, nlist, R);
            prev = last;
            if (!lr.empty()) {
                kv1248(idgrid, 2, ngrid, 2, ispcgd.subspan(lr.a - 1, lr.size()), lr.size(), 1, 1,
                       lr.size());
                for (int k = lr.a; k <= lr.b; ++k) {
                    const std::int32_t v = ispcgd[k - 1];
                    if (v != 0) ispcgd[kept++] = v;
                }
            }
            table_word(ispc1, 3, r, 3) = kept;
        }
        nspcgd = kept;
        resolve_lists(idgrid, ngrid, idspc1, nspcs, ispc1, 3, nspc1, 3, ispcgd, 1, nspcgd,
                      [](int) { return std::string_view("SPC1"); }, R, ierr);
    }

    // 2. MPC equations.
    if (nmpc > 0) {
        resolve_sets("MPC", idmpc, nmpcs, "MPC", impc, 2, nmpc, ierr);
        resolve_lists(idgrid, ngrid, idmpc, nmpcs, impc, 2, nmpc, 2, jmpc, 2, nmpcg,
                      [](int) { return std::string_view("MPC"); }, R, ierr);
    }

    // 3. ASET2, ASET3 and SUPORT1.
    if (naset > 0) {
        resolve_sets("ASET", idaset, nasets, "ASETX", iaset, 3, naset, ierr);
        resolve_lists(idgrid, ngrid, idaset, nasets, iaset, 3, naset, 2, iasetg, 2, nasetg,
                      [&](int r) {
                          return std::string_view(table_word(iaset, 3, r, 3) != 0 ? "SUPORT1" : "ASETX");
                      },
                      R, ierr);
    }

    // 4. QSET.
    if (nqset > 0) {
        resolve_sets("QSET", idqset, nqsets, "QSETX", iqset, 2, nqset, ierr);
        resolve_lists(idgrid, ngrid, idqset, nqsets, iqset, 2, nqset, 2, iqsetg, 2, nqsetg,
                      [](int) { return std::string_view("QSETX"); }, R, ierr);
    }

    // 5. USET: the points alone, reported under the input phase's name.
    if (nuset > 0) {
        int prev = 0;
        for (int r = 1; r <= nuset; ++r) {
            const int last = table_word(iuset, 2, r, 2);
            const ListRange lr = list_of(prev, last, nusetg, R);
            prev = last;
            for (int k = lr.a; k <= lr.b; ++k) {
                std::int32_t& f = table_word(iusetg, 2, k, 1);
                if (f <= 0) continue;
                const int p = ngrid > 0 ? kv0431(idgrid.data(), 2, ngrid, 2, f) : 0;
                if (p != 0) {
                    f = table_word(idgrid, 2, p, 1);
                    continue;
                }
                ++ierr;
                const int iarg[1] = {f};
                kv1299("KV1200", 129540, iarg);
                f = 0;
            }
        }
    }
}

void kv12sh(int ngrid, int nhspc1, int nhspcg, int nhspcs, std::span<const std::int32_t> idgrid,
            std::span<std::int32_t> ihspc1, std::span<std::int32_t> ihspcg,
            std::span<const std::int32_t> idhspc, int nhmpc, int nhmpcg, int nhmpcs,
            std::span<std::int32_t> ihmpc, std::span<std::int32_t> jhmpc,
            std::span<const std::int32_t> idhmpc, int nhspc2, std::span<std::int32_t> ihspc2,
            int& ierr) {
    static constexpr std::string_view R = "KV12SH";
    ngrid = std::max(ngrid, 0);
    nhspcs = std::max(nhspcs, 0);
    nhmpcs = std::max(nhmpcs, 0);
    require_table_rows(R, "IDGRID", idgrid.size(), 2, ngrid);
    require_table_rows(R, "IDHSPC", idhspc.size(), 2, nhspcs);
    require_table_rows(R, "IDHMPC", idhmpc.size(), 2, nhmpcs);
    require_table_rows(R, "IHSPC1", ihspc1.size(), 2, nhspc1);
    require_table_rows(R, "IHSPCG", ihspcg.size(), 1, nhspcg);
    require_table_rows(R, "IHSPC2", ihspc2.size(), 2, nhspc2);
    require_table_rows(R, "IHMPC", ihmpc.size(), 2, nhmpc);
    require_table_rows(R, "JHMPC", jhmpc.size(), 1, nhmpcg);

    // 1. Heat SPC1 and SPC; the SPC rows whenever there are any.
    if (nhspc1 > 0) resolve_sets("SPC", idhspc, nhspcs, "SPC1", ihspc1, 2, nhspc1, ierr);
    if (nhspc2 > 0) {
        kv1231("GRID", idgrid.data(), 2, ngrid, 1, 2, "SPC", ihspc2.data(), 2, nhspc2, 2, 2,
               ihspc2.data(), 2, nhspc2, 1, ierr);
        resolve_sets("SPC", idhspc, nhspcs, "SPC", ihspc2, 2, nhspc2, ierr);
    }
    if (nhspc1 > 0)
        resolve_lists(idgrid, ngrid, idhspc, nhspcs, ihspc1, 2, nhspc1, 2, ihspcg, 1,
                      std::max(nhspcg, 0), [](int) { return std::string_view("SPC1"); }, R, ierr);

    // 2. Heat MPC equations.
    if (nhmpc > 0) {
        resolve_sets("MPC", idhmpc, nhmpcs, "MPC", ihmpc, 2, nhmpc, ierr);
        resolve_lists(idgrid, ngrid, idhmpc, nhmpcs, ihmpc, 2, nhmpc, 2, jhmpc, 1,
                      std::max(nhmpcg, 0), [](int) { return std::string_view("MPC"); }, R, ierr);
    }
}

}  // namespace kelvora
