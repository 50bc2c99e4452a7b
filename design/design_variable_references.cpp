// kv12dv and kv12dp: design variables, links, discrete sets, property
// relations, shape, domain, split and selection references.
#include "design/design_variable_references.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "data/unit_table.hpp"
#include "design/reference_resolvers.hpp"
#include "input/cross_reference_services.hpp"
#include "input/design_property_lookup.hpp"
#include "input/entry_codes.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// Width of the tables of this step.
constexpr int kDirW = 2;      // IDDV, IDDP1-3, IDEQN, IDGRID, ID3GRD, IDDSPL, IDDSLC, IDDVST
constexpr int kCordW = 4;     // IDCORD (id in word 4)
constexpr int kPropW = 4;     // IDPROP (id word 2, kind word 3)
constexpr int kIlinkW = 3;
constexpr int kRdvW = 5;
constexpr int kIcdvW = 8;
constexpr int kIdvstW = 3;
constexpr int kIdvst1W = 2;
constexpr int kIdp1W = 4;
constexpr int kIdp2W = 7;
constexpr int kIdp3W = 5;
constexpr int kIdvgrdW = 4;
constexpr int kIdvgrcW = 12;
constexpr int kIdomnW = 31;
constexpr int kItpgrpW = 25;
constexpr int kIprsetW = 3;
constexpr int kNameW = 8;     // ICTABL, NC$
constexpr int kKworkW = 9;
constexpr int kIdspltW = 20;

constexpr std::string_view kRoutine = "KV12DP";

// Word (row, col) of a table; 0 outside it.
std::int32_t word(std::span<const std::int32_t> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return 0;
    const std::size_t k = table_index(nw, row, col);
    return k < t.size() ? t[k] : 0;
}

// Rows of a table both its count and its span hold.
int held(std::span<const std::int32_t> t, int nw, int n) { return rows_held(t.size(), nw, n); }

// Sorts the rows of a table on word key (stable); nothing for an empty table.
void sort_rows(std::span<std::int32_t> t, int nw, int n, int key) {
    n = held(t, nw, n);
    if (n > 0) kv0433(t.data(), nw, n, key);
}

// The id directory step: number word 1, sort on word 2, report repeats.
void number_and_sort(std::string_view entry, std::span<std::int32_t> t, int n, int& ierr) {
    n = held(t, kDirW, n);
    if (n > 0) kv1230(entry, t.data(), kDirW, n, 1, 2, ierr);
}

// The header of code 129999 and the line naming the undefined item and the
// referencing entry with its own id.
void report_undefined(std::string_view kind, int x, std::string_view entry, int own) {
    const int out = kvc11i(4);
    kv1299(kRoutine, 129999);
    fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", kind, " #", x, " REFERENCED IN ", entry,
           " #", own);
    unit_write(out, "");
}

// Column c of every row of a table resolved against a two-word directory
// (internal number in word 1, id in word 2), the id kept when unknown.
void resolve_column(std::string_view kind, std::span<const std::int32_t> dir, int ndir,
                    std::string_view entry, std::span<std::int32_t> t, int nw, int n, int c,
                    int& ierr) {
    n = held(t, nw, n);
    if (n > 0) kv12n4(kind, dir, kDirW, held(dir, kDirW, ndir), 1, 2, entry, t, nw, n, c, ierr);
}

// The same against the coordinate-system directory (id in word 4).
void resolve_coordinates(std::span<const std::int32_t> idcord, int ncsys, std::string_view entry,
                         std::span<std::int32_t> t, int nw, int n, int c, int& ierr) {
    n = held(t, nw, n);
    if (n > 0)
        kv12n4("COORDINATE", idcord, kCordW, held(idcord, kCordW, ncsys), 1, 4, entry, t, nw, n, c,
               ierr);
}

// Every entry of a list resolved against the design-variable directory; an
// unknown one becomes 0.
void resolve_variables(std::span<const std::int32_t> iddv, int ndv, std::string_view entry,
                       std::span<std::int32_t> list, int n, int& ierr) {
    n = std::min<int>(n, static_cast<int>(list.size()));
    if (n > 0) kv12n3("DVAR", iddv, kDirW, held(iddv, kDirW, ndv), 1, 2, entry, list, n, ierr);
}

// The first row of a table whose word 1 is `internal`; 0 when none.
int row_of_internal(std::span<const std::int32_t> t, int nw, int n, int internal) {
    n = held(t, nw, n);
    if (internal >= 1 && internal <= n && word(t, nw, internal, 1) == internal) return internal;
    for (int r = 1; r <= n; ++r)
        if (word(t, nw, r, 1) == internal) return r;
    return 0;
}

// The 8-character name held one character per word in words 1..8 of row r.
std::string name_of(std::span<const std::int32_t> t, int nw, int r) {
    std::string s(kNameW, ' ');
    for (int w = 1; w <= kNameW; ++w) s[static_cast<std::size_t>(w - 1)] = static_cast<char>(word(t, nw, r, w) & 0xFF);
    return s;
}

// ---- kv12dp steps ---------------------------------------------------------------

// Step 2: the built-in constant CYCLE in the last row of ICTABL and the
// name table KWORK$ sorted on the names.
void table_constant_names(const DesignRelationTables& t, const DesignRelationCounts& n) {
    const int ntab = n.ndtabl;
    if (ntab < 1 || held(t.ictabl, kNameW, ntab) < ntab || held(t.kwork, kKworkW, ntab) < ntab)
        return;
    const std::string_view cycle = "CYCLE   ";
    for (int w = 1; w <= kNameW; ++w) {
        const int code = static_cast<unsigned char>(cycle[static_cast<std::size_t>(w - 1)]);
        table_word(t.ictabl, kNameW, ntab, w) = code;
        table_word(t.kwork, kKworkW, ntab, w) = code;
    }
    table_word(t.kwork, kKworkW, ntab, 9) = ntab;
    if (ntab <= 1) return;
    const auto list = [&](std::string_view head) {
        unit_write(n.unit, head);
        for (int r = 1; r <= ntab; ++r)
            fprint(n.unit, "(A,A,2X,I8)", " DTABLE = ", name_of(t.kwork, kKworkW, r),
                   word(t.kwork, kKworkW, r, 9));
    };
    if (n.diag == 9) list(" ------------ BEFORE REORDER----------- ");
    kv04q8(t.kwork.data(), kKworkW, ntab, 1);
    if (n.diag == 9) list(" ------------ AFTER REORDER----------- ");
}

// Step 6: the names of the DVPROP2 table-constant lists become rows of RTABL.
void dvprop2_table_constants(const DesignRelationTables& t, const DesignRelationCounts& n,
                             int& ierr) {
    const int nrel = held(t.idp2, kIdp2W, n.ndvp2);
    const int ntab = held(t.kwork, kKworkW, n.ndtabl);
    const int npos = std::min({n.ndvp2t, static_cast<int>(t.idp2tb.size()), held(t.nc, kNameW, n.ndvp2t)});
    for (int i = 1; i <= nrel; ++i) {
        const int first = word(t.idp2, kIdp2W, i, 6);
        const int last = word(t.idp2, kIdp2W, i, 7);
        if (first <= 0 || last < first) continue;
        for (int p = first; p <= std::min(last, npos); ++p) {
            if (t.idp2tb[static_cast<std::size_t>(p - 1)] != 0) continue;
            std::string name = name_of(t.nc, kNameW, p);
            for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            const int r = ntab > 0 ? kv04b8(t.kwork.data(), kKworkW, ntab, 1, name) : 0;
            if (r > 0) {
                t.idp2tb[static_cast<std::size_t>(p - 1)] = word(t.kwork, kKworkW, r, 9);
                continue;
            }
            ++ierr;
            std::array<int, 10> iarg{};
            for (std::size_t w = 0; w < static_cast<std::size_t>(kNameW); ++w)
                iarg[w] = static_cast<unsigned char>(name[w]);
            iarg[8] = 1;  // the list belongs to a DVPROP2
            kv1299(kRoutine, 129618, iarg);
        }
    }
}

// Step 11: DTGRID rows: the SHAPE line, the grids, the designable region
// and the coordinate system.
void dtgrid_references(const DesignRelationTables& t, const DesignRelationCounts& n, int& ierr) {
    const int nrow = held(t.itpgrp, kItpgrpW, n.ntpgrp);
    if (nrow <= 0) return;
    const int ndomn = held(t.idomn, kIdomnW, n.ndomn);
    const int nprop = held(t.idprop, kPropW, n.nprop);
    sort_rows(t.idomn, kIdomnW, ndomn, 2);
    sort_rows(t.iprset, kIprsetW, n.nprset, 1);
    for (int i = 1; i <= nrow; ++i) {
        if (word(t.itpgrp, kItpgrpW, i, 8) == -1) {
            ++ierr;
            const int iarg[1] = {word(t.itpgrp, kItpgrpW, i, 2)};
            kv1299(kRoutine, 129457, iarg);
        }
        if (word(t.itpgrp, kItpgrpW, i, 5) == -1) table_word(t.itpgrp, kItpgrpW, i, 5) = 0;
    }
    for (const int c : {9, 11, 12, 13})
        resolve_column("GRID", t.id3grd, n.ngrds, "DTGRID", t.itpgrp, kItpgrpW, nrow, c, ierr);

    for (int i = 1; i <= nrow; ++i) {
        const int kind = word(t.itpgrp, kItpgrpW, i, 3);
        std::int32_t& region = table_word(t.itpgrp, kItpgrpW, i, 4);
        const int own = word(t.itpgrp, kItpgrpW, i, 2);
        if (region <= 0) continue;
        if (kind >= 0) {
            int pos = 0;
            int flag = 0;
            kv1246(t.idprop, kPropW, nprop, 2, kind > 0 ? -2 : 0, region, kind, pos, flag);
            if (flag != 0) {
                ierr += flag;
                region = 0;
            } else if (pos > 0) {
                region = word(t.idprop, kPropW, pos, 1);
            } else {
                ++ierr;
                report_undefined(kind == 0 ? std::string("PROPERTY") : kv1258(kind, 8), region,
                                 "DTGRID", own);
                region = 0;
            }
        } else if (kind == -2) {
            const int r = ndomn > 0 ? kv0431(t.idomn.data(), kIdomnW, ndomn, 2, region) : 0;
            if (r > 0) {
                region = word(t.idomn, kIdomnW, r, 1);
            } else {
                ++ierr;
                report_undefined("DOMAIN", region, "DTGRID", own);
                region = 0;
            }
        }
    }
    sort_rows(t.idomn, kIdomnW, ndomn, 1);
    sort_rows(t.iprset, kIprsetW, n.nprset, 3);
    resolve_coordinates(t.idcord, n.ncsys, "DTGRID", t.itpgrp, kItpgrpW, nrow, 18, ierr);
}

// Step 12: DSPLIT master and linked properties, design variables and the
// symmetry coordinate system.
void dsplit_references(const DesignRelationTables& t, const DesignRelationCounts& n, int& ierr) {
    const int nrow = held(t.idsplt, kIdspltW, n.ndsplt);
    const int nprop = held(t.idprop, kPropW, n.nprop);
    const int nlink = std::min<int>(n.ndsplk, static_cast<int>(t.idsplk.size()));
    for (int i = 1; i <= nrow; ++i) {
        const int type = word(t.idsplt, kIdspltW, i, 2);
        const std::string name = kv1258(type, 8);
        const std::span<std::int32_t> row = t.idsplt.subspan(table_index(kIdspltW, i, 1), kIdspltW);
        kv1256(name, t.idprop, kPropW, nprop, 1, 2, -2, "DSPLIT", row, 1, type, ierr);
        const int first = word(t.idsplt, kIdspltW, i, 17);
        const int count = word(t.idsplt, kIdspltW, i, 18);
        for (int p = first; first > 0 && p <= std::min(first + count - 1, nlink); ++p)
            kv1256(name, t.idprop, kPropW, nprop, 1, 2, -2, "DSPLIT",
                   t.idsplk.subspan(static_cast<std::size_t>(p - 1), 1), 1, type, ierr);
    }
    if (n.ndspdv > 0) resolve_variables(t.iddv, n.ndv, "DSPLIT", t.idspdv, n.ndspdv, ierr);
    if (n.ndspnv > 0) resolve_variables(t.iddv, n.ndv, "DSPLIT", t.idspnv, n.ndspnv, ierr);
    resolve_coordinates(t.idcord, n.ncsys, "DSPLIT", t.idsplt, kIdspltW, nrow, 11, ierr);
}

// Step 15: the linked properties of a DSPLIT have the master's kind.
void dsplit_kinds(const DesignRelationTables& t, const DesignRelationCounts& n, int& ierr) {
    const int nrow = held(t.idsplt, kIdspltW, n.ndsplt);
    const int nprop = held(t.idprop, kPropW, n.nprop);
    const int nlink = std::min<int>(n.ndsplk, static_cast<int>(t.idsplk.size()));
    for (int i = 1; i <= nrow; ++i) {
        const int master = row_of_internal(t.idprop, kPropW, nprop, word(t.idsplt, kIdspltW, i, 1));
        if (word(t.idsplt, kIdspltW, i, 1) <= 0 || master == 0) continue;
        const int master_kind = word(t.idprop, kPropW, master, 3);
        const int first = word(t.idsplt, kIdspltW, i, 17);
        const int count = word(t.idsplt, kIdspltW, i, 18);
        for (int p = first; first > 0 && p <= std::min(first + count - 1, nlink); ++p) {
            const int linked = row_of_internal(t.idprop, kPropW, nprop, t.idsplk[static_cast<std::size_t>(p - 1)]);
            if (t.idsplk[static_cast<std::size_t>(p - 1)] <= 0 || linked == 0) continue;
            const int linked_kind = word(t.idprop, kPropW, linked, 3);
            if (linked_kind == master_kind) continue;
            ++ierr;
            const int iarg[5] = {master_kind, linked_kind, word(t.iddspl, kDirW, i, 2),
                                 word(t.idprop, kPropW, master, 2), word(t.idprop, kPropW, linked, 2)};
            kv1299(kRoutine, 129621, iarg);
        }
    }
}

}  // namespace

// ---- kv12dv -----------------------------------------------------------------------

void kv12dv(std::span<std::int32_t> iddv, std::span<double> rdv, std::span<std::int32_t> icdv,
            std::span<std::int32_t> ilink, std::span<double> c0, std::span<double> c0w,
            std::span<std::int32_t> idci, std::span<double> rci, std::span<std::int32_t> iddvst,
            std::span<std::int32_t> idvst, std::span<std::int32_t> idvst1,
            std::span<std::int32_t> idv, const DesignVariableCounts& counts, int& ierr) {
    (void)rci;  // the coefficients stay where they are
    const int ndv = held(iddv, kDirW, counts.ndv);
    const int nlink = held(ilink, kIlinkW, counts.nlink);
    const int nterm = std::min<int>(counts.nlinki, static_cast<int>(idci.size()));

    // 1-2. Dependent design variables behind the independent ones; C0 in
    // the order of the dependent variables.
    kv12n1(iddv, kDirW, ndv, ilink, kIlinkW, nlink, 1, rdv, kRdvW, icdv, kIcdvW, idv);
    if (nlink > 0) kv12n2(c0, c0w, ilink, kIlinkW, iddv, kDirW, nlink, ndv, counts.ndvi);

    // 3. Internal numbers, sorted on the ids, repeats reported.
    number_and_sort("DVAR", iddv, ndv, ierr);

    // 4-5. The DLINK references.
    if (nlink > 0) kv12n4("DVAR", iddv, kDirW, ndv, 1, 2, "DLINK", ilink, kIlinkW, nlink, 1, ierr);
    if (nterm > 0) kv12n3("DVAR", iddv, kDirW, ndv, 1, 2, "DLINK", idci, nterm, ierr);

    // 6-7. Consistency of the links and repeated ids.
    if (nlink > 0) kv12n9(ilink, nlink, idci, nterm, iddv, ndv, ierr);
    kv12nz(iddv, ndv, ndv - counts.ndvi, ierr);
    sort_rows(iddv, kDirW, ndv, 2);

    // 8. Discrete design variables.
    const int nddvst = held(iddvst, kDirW, counts.nddvst);
    if (nddvst <= 0 || ndv <= 0) return;
    const int ndvst = held(idvst, kIdvstW, counts.ndvst);
    const int ndvst1 = held(idvst1, kIdvst1W, counts.ndvst1);
    const int nidv = std::min<int>(ndv, static_cast<int>(idv.size()));
    const auto set_defined = [&](int k) {
        for (int r = 1; r <= ndvst; ++r)
            if (word(idvst, kIdvstW, r, 1) == k) return true;
        for (int r = 1; r <= ndvst1; ++r)
            if (word(idvst1, kIdvst1W, r, 1) == k) return true;
        return false;
    };
    const auto dependent = [&](int internal) {
        for (int r = 1; r <= nlink; ++r)
            if (word(ilink, kIlinkW, r, 1) == internal) return true;
        return false;
    };
    for (int r = 1; r <= ndv; ++r) {
        const int internal = word(iddv, kDirW, r, 1);
        const int id = word(iddv, kDirW, r, 2);
        if (internal < 1 || internal > nidv) continue;
        const int k = idv[static_cast<std::size_t>(internal - 1)];
        if (k > 0 && !set_defined(k)) {
            ++ierr;
            const int iarg[2] = {k, id};
            kv1299("KV12DV", 129353, iarg);
        }
        if (k != 0 && dependent(internal)) {
            ++ierr;
            const int iarg[1] = {id};
            kv1299("KV12DV", 129354, iarg);
        }
    }
    kv12n3("IDDVST", iddvst, kDirW, nddvst, 1, 2, "DVAR", idv, nidv, ierr);
}

// ---- kv12dp -----------------------------------------------------------------------

void kv12dp(const DesignRelationTables& t, const DesignRelationCounts& n, int& ierr) {
    // 1. The directories the references point into.
    const int ncsys = held(t.idcord, kCordW, n.ncsys);
    const int npts = held(t.idgrid, kDirW, n.npts);
    const int ngrds = held(t.id3grd, kDirW, n.ngrds);
    const int nprop = held(t.idprop, kPropW, n.nprop);
    sort_rows(t.idcord, kCordW, ncsys, 4);
    sort_rows(t.idgrid, kDirW, npts, 2);
    sort_rows(t.idprop, kPropW, nprop, 2);
    if (n.npts == n.ngrds && npts == ngrds) {
        std::copy_n(t.idgrid.begin(), static_cast<std::size_t>(npts) * kDirW, t.id3grd.begin());
    } else {
        sort_rows(t.id3grd, kDirW, ngrds, 2);
    }

    // 2-3. Table-constant names and equations.
    table_constant_names(t, n);
    number_and_sort("DEQATN", t.ideqn, n.ndeqn, ierr);

    // 4. DVPROP1.
    const int ndvp1 = held(t.iddp1, kDirW, n.ndvp1);
    number_and_sort("DVPROP1", t.iddp1, ndvp1, ierr);
    sort_rows(t.iddp1, kDirW, ndvp1, 1);
    if (held(t.idp1, kIdp1W, ndvp1) > 0)
        kv1253("PROPERTY", t.idprop, kPropW, nprop, 1, 2, -1, "DVPROP1", t.idp1, kIdp1W,
               held(t.idp1, kIdp1W, ndvp1), 1, 1, t.iddp1, kDirW, 2, ierr);
    resolve_variables(t.iddv, n.ndv, "DVPROP1", t.idp1dv, n.ndvp1d, ierr);

    // 5. DVPROP2.
    const int ndvp2 = held(t.iddp2, kDirW, n.ndvp2);
    number_and_sort("DVPROP2", t.iddp2, ndvp2, ierr);
    sort_rows(t.iddp2, kDirW, ndvp2, 1);
    const int nidp2 = held(t.idp2, kIdp2W, ndvp2);
    if (nidp2 > 0) {
        kv1253("PROPERTY", t.idprop, kPropW, nprop, 1, 2, -1, "DVPROP2", t.idp2, kIdp2W, nidp2, 1,
               1, t.iddp2, kDirW, 2, ierr);
        kv1231("EQUAT", t.ideqn.data(), kDirW, held(t.ideqn, kDirW, n.ndeqn), 1, 2, "DVPROP2",
               t.idp2.data(), kIdp2W, nidp2, 3, 3, t.iddp2.data(), kDirW, nidp2, 2, ierr);
    }
    resolve_variables(t.iddv, n.ndv, "DVPROP2", t.idp2dv, n.ndvp2d, ierr);

    // 6. DVPROP2 table constants.
    dvprop2_table_constants(t, n, ierr);

    // 7. DVPROP3.
    const int ndvp3 = held(t.iddp3, kDirW, n.ndvp3);
    number_and_sort("DVPROP3", t.iddp3, ndvp3, ierr);
    sort_rows(t.iddp3, kDirW, ndvp3, 1);
    if (held(t.idp3, kIdp3W, ndvp3) > 0)
        kv1257("PROPERTY", t.idprop, kPropW, nprop, 1, 2, -2, "DVPROP3", t.idp3, kIdp3W,
               held(t.idp3, kIdp3W, ndvp3), 2, t.iddp3, kDirW, 2, t.libtab, n.libtab_width,
               n.libtab_rows, ierr);
    resolve_variables(t.iddv, n.ndv, "DVPROP3", t.idp3dv, n.ndvp3d, ierr);

    // 8. DVGRID.
    resolve_column("DVAR", t.iddv, n.ndv, "DVGRID", t.idvgrd, kIdvgrdW, n.ndvgrd, 1, ierr);
    resolve_column("GRID", t.id3grd, ngrds, "DVGRID", t.idvgrd, kIdvgrdW, n.ndvgrd, 2, ierr);
    resolve_coordinates(t.idcord, ncsys, "DVGRID", t.idvgrd, kIdvgrdW, n.ndvgrd, 3, ierr);

    // 9. DVGRIDC.
    resolve_column("DVAR", t.iddv, n.ndv, "DVGRIDC", t.idvgrc, kIdvgrcW, n.ndvgrc, 1, ierr);
    resolve_column("GRID", t.id3grd, ngrds, "DVGRIDC", t.idvgrc, kIdvgrcW, n.ndvgrc, 2, ierr);
    resolve_coordinates(t.idcord, ncsys, "DVGRIDC", t.idvgrc, kIdvgrcW, n.ndvgrc, 3, ierr);
    for (int c = 4; c <= 7; ++c)
        resolve_column("GRID", t.id3grd, ngrds, "DVGRIDC", t.idvgrc, kIdvgrcW, n.ndvgrc, c, ierr);

    // 10. DOMAIN.
    for (const int c : {10, 11, 12, 13, 14, 15, 16, 17, 28, 29})
        resolve_column("GRID", t.id3grd, ngrds, "DOMAIN", t.idomn, kIdomnW, n.ndomn, c, ierr);
    resolve_column("GRID", t.id3grd, ngrds, "DOMAIN", t.idoml, 1, n.ndoml, 1, ierr);
    resolve_column("DVAR", t.iddv, n.ndv, "DOMAIN", t.idomdv, 1, n.ndomdv, 1, ierr);

    // 11. DTGRID.
    dtgrid_references(t, n, ierr);

    // 12. DSPLIT.
    dsplit_references(t, n, ierr);

    // 13. DTGRID grid lists.
    if (n.ntpgrd > 0) resolve_column("GRID", t.id3grd, ngrds, "DTGRID", t.itpgrd, 1, n.ntpgrd, 1, ierr);
    if (n.ntpgrn > 0) resolve_column("GRID", t.id3grd, ngrds, "DTGRID", t.itpgrn, 1, n.ntpgrn, 1, ierr);

    // 14. Coordinate systems and properties back in internal order.
    sort_rows(t.idcord, kCordW, ncsys, 1);
    sort_rows(t.idprop, kPropW, nprop, 1);

    // 15. DSPLIT property kinds.
    dsplit_kinds(t, n, ierr);

    // 16. DSELECT.
    number_and_sort("DSELECT", t.iddslc, n.ndslct, ierr);
    resolve_variables(t.iddv, n.ndv, "DSELECT", t.idslcv, n.ndslcv, ierr);
}

}  // namespace kelvora
