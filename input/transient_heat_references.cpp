// Cross-reference of the transient loads, the DMIG terms and the heat loads.
#include "input/transient_heat_references.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// A table whose words do not cover its rows, or narrower than the columns
// the step reads, is a wrong call.
void check_table(const XrefTable& tb, int cols, std::string_view routine, std::string_view name) {
    if (tb.n <= 0) return;
    if (tb.nw < cols ||
        tb.t.size() < static_cast<std::size_t>(tb.nw) * static_cast<std::size_t>(tb.n))
        kv0998(" PROGRAMMING ERROR IN " + std::string(routine) + ": TABLE " + std::string(name) +
               " TOO SHORT");
}

std::int32_t& at(XrefTable& tb, int row, int col) {
    return tb.t[static_cast<std::size_t>(row - 1) * tb.nw + (col - 1)];
}
std::int32_t at(const XrefTable& tb, int row, int col) {
    return tb.t[static_cast<std::size_t>(row - 1) * tb.nw + (col - 1)];
}

// Columns c1..c2 of every row against a directory (id in column keycol,
// internal number in column 1); the owner id is the row's column 1.
void resolve(std::string_view kind, const XrefTable& dir, int keycol, std::string_view entry,
             XrefTable& ref, int c1, int c2, int& ierr) {
    if (ref.n <= 0) return;
    kv1231(kind, dir.t.data(), dir.nw, dir.n, 1, keycol, entry, ref.t.data(), ref.nw, ref.n, c1,
           c2, ref.t.data(), ref.nw, ref.n, 1, ierr);
}

// Members first..last of a one-column list against a directory; the owner
// id (reported for an undefined member) is column 1 of the owner row.
// Positions outside the list are not touched.
void resolve_members(std::string_view kind, const XrefTable& dir, int keycol,
                     std::string_view entry, XrefTable& list, int first, int last,
                     const XrefTable& owner, int row, int& ierr) {
    first = std::max(first, 1);
    last = std::min(last, list.n);
    const std::int32_t* own = &owner.t[static_cast<std::size_t>(row - 1) * owner.nw];
    for (int p = first; p <= last; ++p)
        kv1231(kind, dir.t.data(), dir.nw, dir.n, 1, keycol, entry, &at(list, p, 1), list.nw, 1, 1,
               1, own, owner.nw, 1, 1, ierr);
}

// The element lists of QBDY1, QVECT and QVOL (columns 2 and 3 the first and
// last position of the entry's elements).
void element_lists(const XrefTable& idelem, std::string_view entry, const XrefTable& owner,
                   XrefTable& list, int& ierr) {
    if (owner.n <= 0 || list.n <= 0) return;
    for (int r = 1; r <= owner.n; ++r)
        resolve_members("ELEMENT", idelem, 4, entry, list, at(owner, r, 2), at(owner, r, 3), owner,
                        r, ierr);
}

// Resolves one DMIG grid id; an absent grid is error 129514 naming the
// matrix.
void dmig_grid(const XrefTable& idgrid, const std::array<int, 9>& name_args, std::int32_t& grid,
               int& ierr) {
    if (grid <= 0) return;
    const int p = idgrid.n > 0 ? kv0431(idgrid.t.data(), idgrid.nw, idgrid.n, 2, grid) : 0;
    if (p > 0) {
        grid = at(idgrid, p, 1);
        return;
    }
    ++ierr;
    std::array<int, 9> iarg = name_args;
    iarg[8] = grid;
    kv1299("KV12DM", 129514, iarg);
    grid = 0;
}

void dmig_kind(const XrefTable& idgrid, DmigKindTables& k, bool column_grid, int& ierr) {
    const int name_col = column_grid ? 5 : 4;
    check_table(k.names, 8, "KV12DM", "NAME TABLE");
    check_table(k.columns, name_col, "KV12DM", "COLUMN TABLE");
    check_table(k.terms, 1, "KV12DM", "TERM TABLE");
    for (int c = 1; c <= k.columns.n; ++c) {
        // The matrix name, one character per word; blanks when the column
        // names no row of the name table.
        std::array<int, 9> name{};
        name.fill(' ');
        const int row = at(k.columns, c, name_col);
        if (row >= 1 && row <= k.names.n)
            for (int w = 1; w <= 8; ++w) name[static_cast<std::size_t>(w - 1)] = at(k.names, row, w);
        if (column_grid) dmig_grid(idgrid, name, at(k.columns, c, 3), ierr);
        const int first = at(k.columns, c, 1);
        const int count = at(k.columns, c, 2);
        // A column whose terms lie outside the term table has no terms to
        // convert.
        const int lo = std::max(first, 1);
        const int hi = std::min(first + count - 1, k.terms.n);
        for (int t = lo; t <= hi; ++t) dmig_grid(idgrid, name, at(k.terms, t, 1), ierr);
    }
}

}  // namespace

void kv12tl(TransientDirectories& d, TransientEntries& e, int& ierr) {
    ierr = 0;
    constexpr std::string_view r = "KV12TL";
    for (const auto& [tb, name] : std::array<std::pair<const XrefTable*, std::string_view>, 11>{{
             {&d.idgrid, "IDGRID"}, {&d.iddare, "IDDARE"}, {&d.iddely, "IDDELY"},
             {&d.iddtbl, "IDDTBL"}, {&d.idload, "IDLOAD"}, {&d.idgrav, "IDGRAV"},
             {&d.idtemp, "IDTEMP"}, {&d.iddlds, "IDDLDS"}, {&d.idlseq, "IDLSEQ"},
             {&d.idtstp, "IDTSTP"}, {&d.idincd, "IDINCD"}}})
        check_table(*tb, name == "IDDTBL" ? 4 : 2, r, name);
    check_table(e.itlod1, 8, r, "ITLOD1");
    check_table(e.itlod2, 7, r, "ITLOD2");
    check_table(e.idlods, 1, r, "IDLODS");
    check_table(e.ildlod, 1, r, "ILDLOD");
    check_table(e.ilseq, 4, r, "ILSEQ");
    check_table(e.itstep, 1, r, "ITSTEP");
    check_table(e.incond, 2, r, "INCOND");

    // 1. TLOAD1; the SID last, so that every line names the entry by it.
    resolve("DAREA SET", d.iddare, 2, "TLOAD1", e.itlod1, 2, 2, ierr);
    resolve("DELAY SET", d.iddely, 2, "TLOAD1", e.itlod1, 3, 3, ierr);
    resolve("TABLED SET", d.iddtbl, 4, "TLOAD1", e.itlod1, 4, 4, ierr);
    resolve("LOAD SET", d.idload, 2, "TLOAD1", e.itlod1, 6, 6, ierr);
    resolve("GRAV SET", d.idgrav, 2, "TLOAD1", e.itlod1, 7, 7, ierr);
    resolve("TEMP SET", d.idtemp, 2, "TLOAD1", e.itlod1, 8, 8, ierr);
    resolve("DLOAD SET", d.iddlds, 2, "TLOAD1", e.itlod1, 1, 1, ierr);

    // 2. TLOAD2 (no table column).
    resolve("DAREA SET", d.iddare, 2, "TLOAD2", e.itlod2, 2, 2, ierr);
    resolve("DELAY SET", d.iddely, 2, "TLOAD2", e.itlod2, 3, 3, ierr);
    resolve("LOAD SET", d.idload, 2, "TLOAD2", e.itlod2, 5, 5, ierr);
    resolve("GRAV SET", d.idgrav, 2, "TLOAD2", e.itlod2, 6, 6, ierr);
    resolve("TEMP SET", d.idtemp, 2, "TLOAD2", e.itlod2, 7, 7, ierr);
    resolve("DLOAD SET", d.iddlds, 2, "TLOAD2", e.itlod2, 1, 1, ierr);

    // 3. DLOAD and its components; a component line names its own set id,
    // as the component list carries no DLOAD id.
    resolve("DLOAD SET", d.iddlds, 2, "DLOAD", e.idlods, 1, 1, ierr);
    resolve("TLOAD SET", d.iddlds, 2, "DLOAD", e.ildlod, 1, 1, ierr);

    // 4. LSEQ.
    resolve("DAREA SET", d.iddare, 2, "LSEQ", e.ilseq, 2, 2, ierr);
    resolve("LOAD SET", d.idload, 2, "LSEQ", e.ilseq, 3, 3, ierr);
    resolve("TEMP SET", d.idtemp, 2, "LSEQ", e.ilseq, 4, 4, ierr);
    resolve("LSEQ SET", d.idlseq, 2, "LSEQ", e.ilseq, 1, 1, ierr);

    // 5. TSTEP.
    resolve("TSTEP SET", d.idtstp, 2, "TSTEP", e.itstep, 1, 1, ierr);

    // 6. TIC.
    resolve("GRID", d.idgrid, 2, "TIC", e.incond, 2, 2, ierr);
    resolve("TIC SET", d.idincd, 2, "TIC", e.incond, 1, 1, ierr);
}

void kv12dm(const XrefTable& idgrid, DmigKindTables& k2gg, DmigKindTables& k2pp,
            DmigKindTables& m2gg, DmigKindTables& p2g, int& ierr) {
    ierr = 0;
    check_table(idgrid, 2, "KV12DM", "IDGRID");
    dmig_kind(idgrid, k2gg, true, ierr);
    dmig_kind(idgrid, k2pp, true, ierr);
    dmig_kind(idgrid, m2gg, true, ierr);
    dmig_kind(idgrid, p2g, false, ierr);
}

void kv12hq(HeatTables& tb, int& ierr) {
    ierr = 0;
    constexpr std::string_view r = "KV12HQ";
    check_table(tb.idgrid, 2, r, "IDGRID");
    check_table(tb.id3grd, 2, r, "ID3GRD");
    check_table(tb.idelem, 4, r, "IDELEM");
    check_table(tb.iqbdy1, 3, r, "IQBDY1");
    check_table(tb.jqbdy1, 1, r, "JQBDY1");
    check_table(tb.iqbdy2, 2, r, "IQBDY2");
    check_table(tb.iqhbdy, 6, r, "IQHBDY");
    check_table(tb.iqvect, 3, r, "IQVECT");
    check_table(tb.jqvect, 1, r, "JQVECT");
    check_table(tb.iqvol, 3, r, "IQVOL");
    check_table(tb.jqvol, 1, r, "JQVOL");
    check_table(tb.ihspcd, 2, r, "IHSPCD");
    check_table(tb.jhspcd, 1, r, "JHSPCD");
    check_table(tb.idheat, 2, r, "IDHEAT");

    // 1. QBDY1 elements.
    element_lists(tb.idelem, "QBDY1", tb.iqbdy1, tb.jqbdy1, ierr);
    // 2. QBDY2 element.
    resolve("ELEMENT", tb.idelem, 4, "QBDY2", tb.iqbdy2, 2, 2, ierr);
    // 3. QHBDY grids (grids only).
    resolve("GRID", tb.id3grd, 2, "QHBDY", tb.iqhbdy, 3, 6, ierr);
    // 4. QVECT and QVOL elements.
    element_lists(tb.idelem, "QVECT", tb.iqvect, tb.jqvect, ierr);
    element_lists(tb.idelem, "QVOL", tb.iqvol, tb.jqvol, ierr);
    // 5. Heat SPCD grids or scalar points: each row's range starts one past
    // the previous row's last position.
    if (tb.ihspcd.n > 0 && tb.jhspcd.n > 0) {
        int first = 1;
        for (int row = 1; row <= tb.ihspcd.n; ++row) {
            const int last = at(tb.ihspcd, row, 2);
            resolve_members("GRID OR SPOINT", tb.idgrid, 2, "SPCD-HT", tb.jhspcd, first, last,
                            tb.ihspcd, row, ierr);
            first = std::max(first, last + 1);
        }
    }
    // 6. The heat sets.
    resolve("HEAT SET", tb.idheat, 2, "QBDY1", tb.iqbdy1, 1, 1, ierr);
    resolve("HEAT SET", tb.idheat, 2, "QBDY2", tb.iqbdy2, 1, 1, ierr);
    resolve("HEAT SET", tb.idheat, 2, "QHBDY", tb.iqhbdy, 1, 1, ierr);
    resolve("HEAT SET", tb.idheat, 2, "QVECT", tb.iqvect, 1, 1, ierr);
    resolve("HEAT SET", tb.idheat, 2, "QVOL", tb.iqvol, 1, 1, ierr);
    resolve("HEAT SET", tb.idheat, 2, "SPCD-HT", tb.ihspcd, 1, 1, ierr);
}

}  // namespace kelvora
