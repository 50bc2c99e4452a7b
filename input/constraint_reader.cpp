// The constraint reader kv12rs: the line loop, set resolution, continuation
// routing, the grid list and combination storage, and the single-point
// constraint entries SPC, SPC1, SPCD and SPCADD with the internal constraint
// sets of the loadcases.
#include "input/constraint_reader.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "input/dof_set_reader.hpp"
#include "input/input_messages.hpp"
#include "input/mpc_reader.hpp"
#include "util/tables.hpp"

namespace kelvora {

ConstraintReaderState constraint_reader;

namespace {

constexpr std::string_view kR2Routine = "KV12R2";
constexpr std::string_view kR1222Routine = "KV1222";
constexpr int kListFull = 129016;

// ---- Field forms -----------------------------------------------------------------

FieldTypeCodes spc1_main_types(bool heat, bool thru) {
    FieldTypeCodes t = thru ? FieldTypeCodes{"SPC1", "IGT0", "I1C6B", "IGT0", "THRU", "IGT0", "BLNK",
                                             "BLNK", "BLNK", "ANY"}
                            : FieldTypeCodes{"SPC1", "IGT0", "I1C6B", "IGT0", "IGT0B", "IGT0B",
                                             "IGT0B", "IGT0B", "IGT0B", "ANY"};
    if (heat) t[2] = "BLNK";
    return t;
}
constexpr FieldTypeCodes kSpc1ContinuationTypes = {"+", "IGT0", "IGT0B", "IGT0B", "IGT0B",
                                                   "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};

FieldTypeCodes spc_main_types(bool heat) {
    FieldTypeCodes t = {"SPC", "IGT0", "IGT0", "I1C6B0", "REALB", "IGT0B", "I1C6B0", "REALB", "BLNK", "ANY"};
    if (heat) t[3] = t[6] = "BLNK";
    return t;
}
FieldTypeCodes spc_continuation_types(bool heat) {
    FieldTypeCodes t = {"+", "BLNK", "IGT0", "I1C6B", "REQ0B", "IGT0B", "I1C6B", "REQ0B", "BLNK", "ANY"};
    if (heat) t[3] = t[6] = "BLNK";
    return t;
}

FieldTypeCodes spcd_types(bool heat, bool continuation) {
    FieldTypeCodes t = {"SPCD", "IGT0", "IGT0", "I1C6B", "REA", "IGT0B", "I1C6B", "REALB", "BLNK", "ANY"};
    if (continuation) {
        t[0] = "+";
        t[1] = "BLNK";
    }
    if (heat) t[3] = t[6] = "BLNK";
    return t;
}

constexpr FieldTypeCodes kCombinationMainTypes = {"SPCADD", "IGT0",  "IGT0",  "IGT0B", "IGT0B",
                                                  "IGT0B",  "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kCombinationContinuationTypes = {"+",     "IGT0",  "IGT0B", "IGT0B", "IGT0B",
                                                          "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};

// The main-line form of an entry of the given kind (the check of a line
// whose set id is not an integer).
FieldTypeCodes main_types(const ReaderCard& c, int code, bool heat) {
    switch (code) {
        case kCodeSpc1Entry: return spc1_main_types(heat, c.is_text(5));
        case kCodeSpcEntry: return spc_main_types(heat);
        case kCodeSpcdEntry: return spcd_types(heat, false);
        case kCodeMpcEntry: return mpc_main_types(heat);
        case kCodeSpcaddEntry:
        case kCodeMpcaddEntry: return kCombinationMainTypes;
        default: return dof_set_main_types(code, c.is_text(5));
    }
}

bool is_entry(int code) {
    switch (code) {
        case kCodeSpc1Entry: case kCodeSpcdEntry: case kCodeMpcEntry: case kCodeSpcEntry:
        case kCodeAset2Entry: case kCodeAset3Entry: case kCodeSuport1Entry: case kCodeQset2Entry:
        case kCodeQset3Entry: case kCodeMpcaddEntry: case kCodeUsetEntry: case kCodeUset1Entry:
            return true;
        default:
            return false;
    }
}

// The reader goes on while the next line is a continuation line or one of
// its entries; SPCADD and SNORM come back through the driver.
bool takes(int code) { return code == 0 || is_entry(code); }

// ---- Set resolution -------------------------------------------------------------------

struct SetTable {
    std::string_view name;
    int rows;
    bool heat;
    std::string_view conflict;  // SPCADD / MPCADD conflict list ("" none)
    int conflict_rows;
};

// The tables a main line's set id is searched in, in order. Every
// constraint entry searches its structural table first.
int set_tables(const ConstraintDriverWords& w, int code, std::array<SetTable, 2>& t) {
    switch (code) {
        case kCodeSpc1Entry:
        case kCodeSpcEntry:
            t = {SetTable{"IDSPC1", w.nspcs, false, "", 0}, SetTable{"IDHSPC", w.nhspcs, true, "", 0}};
            return 2;
        case kCodeSpcaddEntry:
            t = {SetTable{"IDSPC1", w.nspcs, false, "IDSPCA", w.nespca},
                 SetTable{"IDHSPC", w.nhspcs, true, "IDHSPA", w.nespah}};
            return 2;
        case kCodeSpcdEntry:
            t = {SetTable{"IDLOAD", w.ntlods, false, "", 0}, SetTable{"IDHEAT", w.nheat, true, "", 0}};
            return 2;
        case kCodeMpcEntry:
            t = {SetTable{"IDMPC", w.nmpcs, false, "", 0}, SetTable{"IDHMPC", w.nhmpcs, true, "", 0}};
            return 2;
        case kCodeMpcaddEntry:
            t = {SetTable{"IDMPC", w.nmpcs, false, "IDMPCA", w.nempca},
                 SetTable{"IDHMPC", w.nhmpcs, true, "IDHMPA", w.nempah}};
            return 2;
        case kCodeAset2Entry:
        case kCodeAset3Entry:
        case kCodeSuport1Entry:
            t[0] = SetTable{"IDASET", w.nasets, false, "", 0};
            return 1;
        case kCodeQset2Entry:
        case kCodeQset3Entry:
            t[0] = SetTable{"IDQSET", w.nqsets, false, "", 0};
            return 1;
        default:
            return 0;
    }
}

bool is_set_entry(int code) {
    return code == kCodeAset2Entry || code == kCodeAset3Entry || code == kCodeSuport1Entry ||
           code == kCodeQset2Entry || code == kCodeQset3Entry;
}

// Finds the set of a main line; true when the entry is to be read (SKIP
// "NO  ", ANALIZ by the kind of the table found, st.sid the set id).
bool resolve_set(ConstraintLine& l) {
    ReaderCard& c = l.card;
    ConstraintReaderState& st = l.st;
    const int code = l.ctx.code;
    if (!c.is_int(2)) {
        if (code == kCodeSpc1Entry || code == kCodeSpcaddEntry || code == kCodeMpcaddEntry) {
            c.arg(2) = 2;
            l.error(129268);
        }
        // Checked in the form of the kind of the entry before it, so that
        // field 2 is reported; nothing of the entry is stored.
        l.check(main_types(c, code, st.heat()));
        st.skip = "YES ";
        return false;
    }
    const int sid = c.ival(2);
    std::array<SetTable, 2> tables{};
    const int n = set_tables(l.w, code, tables);
    for (int i = 0; i < n; ++i) {
        const SetTable& t = tables[static_cast<std::size_t>(i)];
        if (constraint_set_row(t.name, t.rows, sid) == 0) continue;
        if (!t.conflict.empty() && constraint_set_row(t.conflict, t.conflict_rows, sid) != 0) {
            c.arg(2) = sid;
            l.error(code == kCodeSpcaddEntry ? kSpcaddKind.conflict_code : kMpcaddKind.conflict_code);
            st.skip = "YES ";
            return false;
        }
        constraint_set_row(t.name, t.rows, sid, 1);
        st.skip = "NO  ";
        if (!is_set_entry(code)) st.analiz = t.heat ? "HEAT    " : "STRUCTUR";
        st.sid = sid;
        return true;
    }
    st.skip = "YES ";
    return false;
}

// ---- Row helpers -------------------------------------------------------------------------

// Appends id to an id list (one word per row) and makes it the last id of
// row `row` (pointer in word `col` of `rows`).
bool append_id(ConstraintLine& l, const IntRows& rows, int row, int col, const IntRows& ids,
               int& nids, std::int32_t id) {
    if (row < 1 || row > rows.rows() || !bounded_append(ids, nids, id)) {
        l.overflow();
        return false;
    }
    rows(row, col) = nids;
    return true;
}

// A term row of an integer list with its companion values: its row, or 0.
int next_term(ConstraintLine& l, const IntRows& ints, const DblRows& values, int& used) {
    if (used >= values.rows()) {
        l.overflow();
        return 0;
    }
    return l.next_row(ints, used);
}

// ---- SPC1 ------------------------------------------------------------------------------------

// The heat transfer grid list of an SPC1 main line: a new IHSPC1 row with
// G1, then THRU's G1+1..G2 or fields 5..9 while given.
void heat_spc1_main(ConstraintLine& l) {
    const ReaderCard& c = l.card;
    const IntRows rows("IHSPC1", 2);
    const IntRows ids("IHSPCG", 1);
    const int r = l.next_row(rows, l.w.ihspc1);
    if (r == 0) return;
    rows(r, 1) = l.st.sid;
    rows(r, 2) = l.w.ihspcg;
    l.st.stored = true;
    if (!append_id(l, rows, r, 2, ids, l.w.ihspcg, c.ival(4))) return;
    if (c.upper(5, 4) == "THRU") {
        for (long long id = static_cast<long long>(c.ival(4)) + 1; id <= c.ival(6); ++id)
            if (!append_id(l, rows, r, 2, ids, l.w.ihspcg, static_cast<std::int32_t>(id))) return;
        return;
    }
    for (int k = 5; k <= 9 && c.given(k); ++k)
        if (!append_id(l, rows, r, 2, ids, l.w.ihspcg, c.ival(k))) return;
}

void read_spc1_main(ConstraintLine& l) {
    ReaderCard& c = l.card;
    ConstraintReaderState& st = l.st;
    const bool heat = st.heat();
    const bool thru = c.is_text(5);
    const int nbad = l.check(spc1_main_types(heat, thru));
    if (nbad == 0 && !thru) list_blank_rule(l);
    st.comp = heat ? 0 : c.ival(3);
    if (!heat) l.grid_rule(c.ival(4), st.comp);
    if (!l.clean()) return;
    if (heat) {
        heat_spc1_main(l);
        return;
    }
    int nerr = 0;
    const int before = l.w.ispc1;
    const bool fits = kv12r1(c, l.spoints(), st.sid, l.w.ispc1, l.w.ispcgd, st.comp, 1, nerr);
    l.ctx.errors += nerr;
    if (!fits) l.overflow();
    if (l.w.ispc1 == before) return;
    st.stored = true;
    spc_internal_sets(l);
}

void read_spc1_continuation(ConstraintLine& l) {
    ReaderCard& c = l.card;
    const int nbad = l.check(kSpc1ContinuationTypes);
    if (nbad != 0 || l.st.ifirst != 0 || !l.st.stored) return;
    if (l.st.heat()) {
        const IntRows rows("IHSPC1", 2);
        const IntRows ids("IHSPCG", 1);
        for (int k = 2; k <= 9 && c.ival(k) != 0; ++k)
            if (!append_id(l, rows, l.w.ihspc1, 2, ids, l.w.ihspcg, c.ival(k))) return;
        return;
    }
    int nerr = 0;
    const bool fits = kv12r1(c, l.spoints(), l.st.sid, l.w.ispc1, l.w.ispcgd, l.st.comp, 4, nerr);
    l.ctx.errors += nerr;
    if (!fits) l.overflow();
}

// ---- SPC -------------------------------------------------------------------------------------

// One IHSPC1 row of set sid with one grid.
void heat_spc_row(ConstraintLine& l, std::int32_t grid) {
    const IntRows rows("IHSPC1", 2);
    const IntRows ids("IHSPCG", 1);
    const int r = l.next_row(rows, l.w.ihspc1);
    if (r == 0) return;
    rows(r, 1) = l.st.sid;
    rows(r, 2) = l.w.ihspcg;
    append_id(l, rows, r, 2, ids, l.w.ihspcg, grid);
}

// An enforced value row: ISPC2 (SID, grid, component) with RSPC2, or for
// heat transfer IHSPC2 (SID, grid) with RHSPC2.
void enforced_value(ConstraintLine& l, bool heat, std::int32_t grid, int comp, double value) {
    const IntRows rows(heat ? "IHSPC2" : "ISPC2", heat ? 2 : 3);
    const DblRows values(heat ? "RHSPC2" : "RSPC2", 1);
    int& used = heat ? l.w.ihspc2 : l.w.ispc2;
    const int r = next_term(l, rows, values, used);
    if (r == 0) return;
    rows(r, 1) = l.st.sid;
    rows(r, 2) = grid;
    if (!heat) rows(r, 3) = comp;
    values(r) = value;
}

// Completeness of the second pair: field 6 given with `partner` blank, or
// field 6 blank with field 7 or 8 given.
void spc_completeness(ConstraintLine& l, int partner) {
    const ReaderCard& c = l.card;
    if ((c.given(6) && !c.given(partner)) || (!c.given(6) && (c.given(7) || c.given(8))))
        l.error(129016);
}

void read_spc_main(ConstraintLine& l) {
    ReaderCard& c = l.card;
    ConstraintReaderState& st = l.st;
    const bool heat = st.heat();
    l.check(spc_main_types(heat));
    if (heat) {
        if (c.given(6) != c.given(8)) l.error(129016);
    } else {
        l.grid_rule(c.ival(3), c.ival(4));
        if (c.given(6)) l.grid_rule(c.ival(6), c.ival(7));
        spc_completeness(l, 7);
    }
    if (!l.clean()) return;
    st.stored = true;
    if (heat) {
        heat_spc_row(l, c.ival(3));
        if (c.given(6)) heat_spc_row(l, c.ival(6));
        if (c.given(3) && c.given(5) && c.rval(5) != 0.0) enforced_value(l, true, c.ival(3), 0, c.rval(5));
        if (c.given(6) && c.given(8) && c.rval(8) != 0.0) enforced_value(l, true, c.ival(6), 0, c.rval(8));
        return;
    }
    int nerr = 0;
    const bool fits = kv12r1(c, l.spoints(), st.sid, l.w.ispc1, l.w.ispcgd, 0, 2, nerr);
    l.ctx.errors += nerr;
    if (!fits) l.overflow();
    if (c.given(3) && c.is_real(5) && c.rval(5) != 0.0)
        enforced_value(l, false, c.ival(3), c.ival(4), c.rval(5));
    if (c.given(6) && c.is_real(8) && c.rval(8) != 0.0)
        enforced_value(l, false, c.ival(6), c.ival(7), c.rval(8));
    spc_internal_sets(l);
}

void read_spc_continuation(ConstraintLine& l) {
    ReaderCard& c = l.card;
    const bool heat = l.st.heat();
    const int nbad = l.check(spc_continuation_types(heat));
    if (heat) {
        if (c.given(6) != c.given(8)) l.error(129016);
    } else {
        l.grid_rule(c.ival(3), c.ival(4));
        if (c.given(6)) l.grid_rule(c.ival(6), c.ival(7));
        spc_completeness(l, 8);
    }
    if (nbad != 0 || !l.clean() || l.st.ifirst != 0 || !l.st.stored) return;
    if (heat) {
        heat_spc_row(l, c.ival(3));
        if (c.given(6)) heat_spc_row(l, c.ival(6));
        return;
    }
    int nerr = 0;
    if (!kv12r1(c, l.spoints(), l.st.sid, l.w.ispc1, l.w.ispcgd, 0, 2, nerr)) l.overflow();
    l.ctx.errors += nerr;
}

// ---- SPCD ------------------------------------------------------------------------------------

// Appends the term of fields g, g+1, g+2 (grid, component, value) to the
// last ISPCD / IHSPCD row.
void spcd_term(ConstraintLine& l, bool heat, int g) {
    const ReaderCard& c = l.card;
    const IntRows head(heat ? "IHSPCD" : "ISPCD", 2);
    const IntRows terms(heat ? "JHSPCD" : "JSPCD", heat ? 1 : 2);
    const DblRows values(heat ? "RHSPCD" : "RSPCD", 1);
    int& used = heat ? l.w.jhspcd : l.w.jspcd;
    const int row = heat ? l.w.ihspcd : l.w.ispcd;
    if (row < 1 || row > head.rows()) return l.overflow();
    const int r = next_term(l, terms, values, used);
    if (r == 0) return;
    terms(r, 1) = c.ival(g);
    if (!heat) terms(r, 2) = c.ival(g + 1);
    values(r) = c.rval(g + 2);
    head(row, 2) = r;
}

void read_spcd_line(ConstraintLine& l, bool continuation) {
    const ReaderCard& c = l.card;
    const bool heat = l.st.heat();
    const int nbad = l.check(spcd_types(heat, continuation));
    if (!heat) {
        l.grid_rule(c.ival(3), c.ival(4));
        if (c.ival(6) != 0) l.grid_rule(c.ival(6), c.ival(7));
    }
    if (nbad != 0 || !l.clean()) return;
    if (continuation) {
        if (l.st.ifirst != 0 || !l.st.stored) return;
    } else {
        const IntRows head(heat ? "IHSPCD" : "ISPCD", 2);
        const int r = l.next_row(head, heat ? l.w.ihspcd : l.w.ispcd);
        if (r == 0) return;
        head(r, 1) = l.st.sid;
        head(r, 2) = heat ? l.w.jhspcd : l.w.jspcd;
        l.st.stored = true;
    }
    spcd_term(l, heat, 3);
    if (c.given(6)) spcd_term(l, heat, 6);
}

// ---- SPCADD and MPCADD -------------------------------------------------------------------------

// Appends member v (field `field`) to the members of row r, reporting a
// repeat within the row (129269 under KV12R2, stored all the same).
bool append_member(const CombinationTable& t, const IntRows& rows, const IntRows& members, int r,
                   std::int32_t v, int field, std::span<int> iarg, int& nerr) {
    const int first = std::max(rows(r, 3), 1);
    for (int p = first; p <= t.nmembers && p <= members.rows(); ++p) {
        if (members(p) != v) continue;
        iarg[1] = field;
        iarg[2] = v;
        kv1299(kR2Routine, 129269, iarg);
        ++nerr;
        break;
    }
    if (!bounded_append(members, t.nmembers, v)) return false;
    rows(r, 4) = t.nmembers;
    return true;
}

// After the last line of a structural SPCADD of set sid: the internal set of
// the INTSPC row whose word 2 is sid becomes a copy of the SPCADD's row whose
// members are the SPCADD's followed by the INTSPC row's word 4 (sharing the
// SPCADD's members, which are the last ones of ISPCAS).
void spcadd_internal_sets(ConstraintLine& l) {
    const ConstraintDriverWords& w = l.w;
    if (w.nintspc <= 0 || l.st.sid <= 0) return;
    const IntRows intspc("INTSPC", 4);
    const int n = std::min(w.nintspc, intspc.rows());
    int row = 0;
    for (int r = 1; r <= n && row == 0; ++r)
        if (intspc(r, 2) == l.st.sid) row = r;
    if (row == 0) return;
    const CombinationTable t = combination_table(l, true);
    const IntRows rows(t.rows, 4);
    const int own = t.nrows;  // the SPCADD's row is the last one
    if (own < 1 || own > rows.rows() || rows(own, 2) != l.st.sid) return;
    constraint_set_row("IDSPC1", w.nspcs, intspc(row, 1), 1);
    const int r = l.next_row(rows, t.nrows);
    if (r == 0) return;
    rows(r, 1) = r;
    rows(r, 3) = rows(own, 3);
    rows(r, 4) = rows(own, 4);
    l.st.isidi = {intspc(row, 4), 0};
    int nerr = 0;
    if (!kv12r2(t, std::span<const std::int32_t>(l.st.isidi.data(), 1), l.card, l.card.iarg,
                intspc(row, 1), 2, nerr))
        l.overflow();
    l.ctx.errors += nerr;
}

}  // namespace

// ---- Shared helpers ---------------------------------------------------------------------------

void ConstraintLine::error(int code) {
    card.arg(1) = entry();
    reader_error(kConstraintRoutine, ctx, card, code);
}

void ConstraintLine::warning(int code) {
    card.arg(1) = entry();
    reader_warning(kConstraintRoutine, ctx, card, code);
}

void ConstraintLine::overflow() {
    if (full) return;
    full = true;
    error(kListFull);
}

int ConstraintLine::grid_rule(int id, int comp) {
    card.arg(1) = entry();
    int position = 0;
    const std::span<const std::int32_t> list = spoints();
    const int n = kv1220(id, comp, list, position, card.iarg) + kv1221(id, comp, list, position, card.iarg);
    ctx.errors += n;
    return n;
}

int ConstraintLine::thru_rule(int id, int comp) {
    card.arg(1) = entry();
    int position = 0;
    const std::span<const std::int32_t> list = spoints();
    const int n = kv1220(id, comp, list, position, card.iarg) + kv1222(id, comp, list, position, card.iarg);
    ctx.errors += n;
    return n;
}

std::span<const std::int32_t> ConstraintLine::spoints() const {
    if (w.nspt <= 0) return {};
    const IntRows list("ISPONT", 1);
    const int n = std::min(w.nspt, list.rows());
    if (n <= 0) return {};
    return {&list(1), static_cast<std::size_t>(n)};
}

int ConstraintLine::next_row(const IntRows& table, int& used) {
    if (used < 0 || used >= table.rows()) {
        overflow();
        return 0;
    }
    return ++used;
}

int constraint_set_row(std::string_view name, int rows, int id, int count) {
    if (rows <= 0) return 0;
    const IntRows table(name, 3);
    const int n = std::min(rows, table.rows());
    if (n <= 0) return 0;
    const int r = kv0431(&table(1), 3, n, 2, id);
    if (r > 0 && count != 0) table(r, 3) += count;
    return r;
}

void list_blank_rule(ConstraintLine& l) {
    ReaderCard& c = l.card;
    bool blank = false;
    for (int k = 5; k <= 9; ++k) {
        if (c.given(k) && blank) {
            c.arg(2) = k;
            l.error(129019);
        }
        if (!c.given(k) && k <= 8) blank = true;
    }
}

int intspc_row_of_aset(const ConstraintDriverWords& w, int aset) {
    if (w.nintspc <= 0) return 0;
    const IntRows intspc("INTSPC", 4);
    const int n = std::min(w.nintspc, intspc.rows());
    for (int r = 1; r <= n; ++r)
        if (intspc(r, 3) == aset) return r;
    return 0;
}

void spc_internal_sets(ConstraintLine& l) {
    ConstraintDriverWords& w = l.w;
    if (w.nintspc <= 0 || l.st.sid <= 0) return;
    const IntRows intspc("INTSPC", 4);
    const int n = std::min(w.nintspc, intspc.rows());
    const CombinationTable t{"ISPCAD", "ISPCAS", w.ispcad, w.ispcas};
    for (int r = 1; r <= n; ++r) {
        if (intspc(r, 2) != l.st.sid) continue;
        l.st.isidi = {l.st.sid, intspc(r, 4)};
        int nerr = 0;
        if (!kv12r2(t, l.st.isidi, l.card, l.card.iarg, intspc(r, 1), 3, nerr)) l.overflow();
        l.ctx.errors += nerr;
        constraint_set_row("IDSPC1", w.nspcs, intspc(r, 1), 1);
        intspc(r, 2) = -l.st.sid;
    }
}

CombinationTable combination_table(const ConstraintLine& l, bool spc) {
    ConstraintDriverWords& w = l.w;
    const bool heat = l.st.heat();
    if (spc)
        return heat ? CombinationTable{"ISPCAH", "ISPASH", w.ispcah, w.ispash}
                    : CombinationTable{"ISPCAD", "ISPCAS", w.ispcad, w.ispcas};
    return heat ? CombinationTable{"IMPCAH", "IMPASH", w.impcah, w.impash}
                : CombinationTable{"IMPCAD", "IMPCAS", w.impcad, w.impcas};
}

void read_combination_main(ConstraintLine& l, const CombinationKind& kind) {
    ReaderCard& c = l.card;
    ConstraintReaderState& st = l.st;
    if (l.check(kCombinationMainTypes) != 0) return;
    const int sid = st.sid;
    for (int k = 3; k <= 4; ++k) {
        if (c.is_int(k) && c.ival(k) == sid) {
            c.arg(2) = k;
            c.arg(3) = sid;
            l.error(kind.self_code);
        }
    }
    // The list ends at its first blank field; data after it is an error,
    // here or on a continuation line.
    const bool report = l.clean();
    st.iflag = c.given(4) ? 0 : 1;
    for (int k = 5; k <= 9; ++k) {
        if (report && c.is_int(k) && c.ival(k) == sid) {
            c.arg(2) = k;
            c.arg(3) = sid;
            l.error(kind.self_code);
        }
        if (report && st.iflag == 1 && c.given(k)) {
            c.arg(2) = k;
            l.error(129019);
        }
        if (!c.given(k)) st.iflag = 1;
    }
    const CombinationTable t = combination_table(l, kind.spc);
    const IntRows rows(t.rows, 4);
    const int r = l.next_row(rows, t.nrows);
    if (r == 0) return;
    rows(r, 1) = r;
    rows(r, 2) = sid;
    for (int p = 1; p < r; ++p) {
        if (rows(p, 2) != sid) continue;
        c.arg(2) = 2;
        l.error(kind.duplicate_code);
        break;
    }
    if (!l.clean()) return;
    rows(r, 3) = t.nmembers + 1;
    int nerr = 0;
    c.arg(1) = l.entry();
    if (!kv12r2(t, {}, c, c.iarg, sid, 1, nerr)) l.overflow();
    l.ctx.errors += nerr;
    st.stored = true;
    if (kind.spc && !st.heat()) st.pending_spcadd = true;
}

void read_combination_continuation(ConstraintLine& l, const CombinationKind& kind) {
    ReaderCard& c = l.card;
    ConstraintReaderState& st = l.st;
    l.check(kCombinationContinuationTypes);
    const int sid = st.sid;
    for (int k = 2; k <= 9; ++k) {
        if (c.is_int(k) && c.ival(k) == sid) {
            c.arg(2) = k;
            c.arg(3) = sid;
            l.error(kind.self_code);
        }
        if (st.iflag == 1 && c.given(k)) {
            c.arg(2) = k;
            l.error(129019);
        }
        if (!c.given(k)) st.iflag = 1;
    }
    if (!l.clean() || st.ifirst != 0 || !st.stored) return;
    const CombinationTable t = combination_table(l, kind.spc);
    const IntRows rows(t.rows, 4);
    const IntRows members(t.members, 1);
    const int r = t.nrows;
    if (r < 1 || r > rows.rows()) return l.overflow();
    int nerr = 0;
    c.arg(1) = l.entry();
    for (int k = 2; k <= 9 && c.is_int(k); ++k) {
        if (!append_member(t, rows, members, r, c.ival(k), k, c.iarg, nerr)) {
            l.overflow();
            break;
        }
    }
    l.ctx.errors += nerr;
}

// ---- Storage routines -----------------------------------------------------------------------

bool kv12r1(const ReaderCard& card, std::span<const std::int32_t> spoints, int set, int& nspc1,
            int& nspcgd, int comp, int mode, int& nerr) {
    std::array<int, kReaderArgs>& iarg = constraint_reader.r1_iarg;
    const IntRows rows("ISPC1", 3);
    const IntRows ids("ISPCGD", 1);
    const auto new_row = [&](int c) {
        if (nspc1 < 0 || nspc1 >= rows.rows()) return false;
        ++nspc1;
        rows(nspc1, 1) = set;
        rows(nspc1, 2) = c;
        rows(nspc1, 3) = nspcgd;
        return true;
    };
    const auto add = [&](std::int32_t id) {
        if (nspc1 < 1 || nspc1 > rows.rows() || !bounded_append(ids, nspcgd, id)) return false;
        rows(nspc1, 3) = nspcgd;
        return true;
    };
    const auto check = [&](int id) {
        int position = 0;
        nerr += kv1220(id, comp, spoints, position, iarg) + kv1221(id, comp, spoints, position, iarg);
    };
    const auto check_thru = [&](int id) {
        int position = 0;
        nerr += kv1220(id, comp, spoints, position, iarg) + kv1222(id, comp, spoints, position, iarg);
    };
    const auto pair = [&](int g) { return new_row(card.ival(g + 1)) && add(card.ival(g)); };
    switch (mode) {
        case 1: {
            if (!new_row(card.ival(3)) || !add(card.ival(4))) return false;
            if (card.upper(5, 4) == "THRU") {
                for (long long id = static_cast<long long>(card.ival(4)) + 1; id <= card.ival(6); ++id) {
                    const auto v = static_cast<std::int32_t>(id);
                    if (!add(-v)) return false;
                    check_thru(v);
                }
                return true;
            }
            for (int k = 5; k <= 9 && card.given(k); ++k) {
                if (!add(card.ival(k))) return false;
                check(card.ival(k));
            }
            return true;
        }
        case 2:
            if (!pair(3)) return false;
            return !card.given(6) || pair(6);
        case 3:
            if (!pair(3)) return false;
            if (!card.given(5)) return true;
            if (!pair(5)) return false;
            return !card.given(7) || pair(7);
        case 4:
            for (int k = 2; k <= 9 && card.ival(k) != 0; ++k) {
                if (!add(card.ival(k))) return false;
                check(card.ival(k));
            }
            return true;
        case 5:
            if (!pair(2)) return false;
            for (int k = 4; k <= 8 && card.given(k); k += 2)
                if (!pair(k)) return false;
            return true;
        default:
            return true;
    }
}

bool kv12r2(const CombinationTable& table, std::span<const std::int32_t> isidi,
            const ReaderCard& card, std::span<int> iarg, int set, int mode, int& nerr) {
    const IntRows rows(table.rows, 4);
    const IntRows members(table.members, 1);
    switch (mode) {
        case 1: {
            const int r = table.nrows;
            if (r < 1 || r > rows.rows()) return false;
            if (!card.is_int(3)) return true;
            if (!bounded_append(members, table.nmembers, card.ival(3))) return false;
            rows(r, 4) = table.nmembers;
            for (int k = 4; k <= 9 && card.is_int(k); ++k)
                if (!append_member(table, rows, members, r, card.ival(k), k, iarg, nerr)) return false;
            return true;
        }
        case 2: {
            const int r = table.nrows;
            if (r < 1 || r > rows.rows()) return false;
            rows(r, 1) = r;
            rows(r, 2) = set;
            for (const std::int32_t m : isidi) {
                if (!bounded_append(members, table.nmembers, m)) return false;
                rows(r, 4) = table.nmembers;
            }
            return true;
        }
        case 3: {
            if (table.nrows < 0 || table.nrows >= rows.rows()) return false;
            const int r = ++table.nrows;
            rows(r, 1) = r;
            rows(r, 2) = set;
            rows(r, 3) = table.nmembers + 1;
            rows(r, 4) = table.nmembers;
            for (const std::int32_t m : isidi) {
                if (!bounded_append(members, table.nmembers, m)) return false;
                rows(r, 4) = table.nmembers;
            }
            return true;
        }
        default:
            return true;
    }
}

int kv1222(int id, int component, std::span<const std::int32_t> spoints, int& position,
           std::span<int> iarg) {
    position = 0;
    if (id == 0 || component != 0) return 0;
    if (!spoints.empty())
        position = kv0431(spoints.data(), 1, static_cast<int>(spoints.size()), 1, id);
    if (position > 0) return 0;
    if (iarg.size() > 1) iarg[1] = id;
    kv1299(kR1222Routine, 129412, iarg);
    return 1;
}

// ---- The reader ---------------------------------------------------------------------------------

namespace {

void read_main_line(ConstraintLine& l) {
    ConstraintReaderState& st = l.st;
    const int code = l.ctx.code;
    st.stored = false;
    st.pending_spcadd = false;
    st.sid = 0;
    st.comp = 0;
    if (code == kCodeSnormEntry) return;
    if (code == kCodeUsetEntry || code == kCodeUset1Entry) {
        st.sid = kUserSetU6;
        if (code == kCodeUsetEntry)
            read_pair_set_main(l);
        else
            read_list_set_main(l);
        return;
    }
    if (!resolve_set(l)) return;
    switch (code) {
        case kCodeSpc1Entry: read_spc1_main(l); break;
        case kCodeSpcEntry: read_spc_main(l); break;
        case kCodeSpcdEntry: read_spcd_line(l, false); break;
        case kCodeSpcaddEntry: read_combination_main(l, kSpcaddKind); break;
        case kCodeMpcEntry: read_mpc_main(l); break;
        case kCodeMpcaddEntry: read_combination_main(l, kMpcaddKind); break;
        case kCodeAset2Entry: case kCodeQset2Entry: case kCodeSuport1Entry:
            read_pair_set_main(l);
            break;
        case kCodeAset3Entry: case kCodeQset3Entry:
            read_list_set_main(l);
            break;
        default: break;
    }
}

void read_continuation_line(ConstraintLine& l) {
    ConstraintReaderState& st = l.st;
    const int entry = l.card.lcard;
    switch (entry) {
        case kCodeSpc1Entry: case kCodeSpcdEntry: case kCodeMpcEntry: case kCodeSpcEntry:
        case kCodeSpcaddEntry: case kCodeMpcaddEntry:
        case kCodeAset2Entry: case kCodeAset3Entry: case kCodeQset2Entry: case kCodeQset3Entry:
        case kCodeUsetEntry: case kCodeUset1Entry:
            break;
        default:
            // SUPORT1, SNORM, or an entry this reader did not read.
            reader_error(kConstraintRoutine, l.ctx, l.card, 129466);
            return;
    }
    if (st.skipping()) return;
    l.card.arg(1) = entry;
    switch (entry) {
        case kCodeSpc1Entry: read_spc1_continuation(l); break;
        case kCodeSpcEntry: read_spc_continuation(l); break;
        case kCodeSpcdEntry: read_spcd_line(l, true); break;
        case kCodeSpcaddEntry: read_combination_continuation(l, kSpcaddKind); break;
        case kCodeMpcEntry: read_mpc_continuation(l); break;
        case kCodeMpcaddEntry: read_combination_continuation(l, kMpcaddKind); break;
        case kCodeAset2Entry: case kCodeQset2Entry: case kCodeUsetEntry:
            read_pair_set_continuation(l);
            break;
        default:
            read_list_set_continuation(l);
            break;
    }
}

}  // namespace

void kv12rs(BulkReadContext& ctx, ConstraintDriverWords& words) {
    ConstraintReaderState& st = constraint_reader;
    ReaderCard& card = st.card;
    ctx.errors = 0;
    st.ifirst = 0;
    for (;;) {
        const LineMark mark = reader_line_start(ctx, card);
        ConstraintLine line{ctx, st, words, card, mark.errors};
        if (mark.read) {
            if (ctx.code == 0) {
                read_continuation_line(line);
            } else {
                read_main_line(line);
                st.ifirst = ctx.errors - mark.errors;
            }
        }
        // The internal sets of a structural SPCADD follow its last line.
        if (st.pending_spcadd && ctx.code_at(ctx.pointer + 1) != 0) {
            st.pending_spcadd = false;
            spcadd_internal_sets(line);
        }
        reader_line_end(kConstraintRoutine, ctx, card, mark);
        if (!takes(ctx.code)) return;
    }
}

}  // namespace kelvora
