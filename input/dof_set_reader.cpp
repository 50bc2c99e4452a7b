// ASET2, ASET3, QSET2, QSET3, SUPORT1, USET and USET1 entries of the
// constraint reader kv12rs.
#include "input/dof_set_reader.hpp"

namespace kelvora {

namespace {

// The arrays of an entry's set kind.
struct DofArrays {
    std::string_view rows;  // IASET (3 per row), IQSET, IUSET (2 per row)
    int width;
    int& nrows;
    int& npairs;
};

DofArrays dof_arrays(ConstraintDriverWords& w, int code) {
    switch (code) {
        case kCodeQset2Entry:
        case kCodeQset3Entry:
            return {"IQSET", 2, w.iqset, w.iqsetg};
        case kCodeUsetEntry:
        case kCodeUset1Entry:
            return {"IUSET", 2, w.iuset, w.iusetg};
        default:
            return {"IASET", 3, w.iaset, w.iasetg};
    }
}

std::string_view pairs_name(std::string_view rows) {
    return rows == "IQSET" ? "IQSETG" : rows == "IUSET" ? "IUSETG" : "IASETG";
}

// One entry's rows: a new row and its pairs.
struct DofEntry {
    ConstraintLine& l;
    DofArrays a;
    IntRows rows;
    IntRows pairs;

    DofEntry(ConstraintLine& line, int code)
        : l(line), a(dof_arrays(line.w, code)), rows(a.rows, a.width), pairs(pairs_name(a.rows), 2) {}

    // A new row of the entry's set (kind 1 for SUPORT1); false when full.
    bool new_row(int code) {
        const int r = l.next_row(rows, a.nrows);
        if (r == 0) return false;
        rows(r, 1) = l.st.sid;
        rows(r, 2) = a.npairs;
        if (a.width == 3) rows(r, 3) = code == kCodeSuport1Entry ? 1 : 0;
        l.st.stored = true;
        return true;
    }
    // A pair appended to the last row; false when full.
    bool add(std::int32_t grid, int comp) {
        const int row = a.nrows;
        if (row < 1 || row > rows.rows()) {
            l.overflow();
            return false;
        }
        const int r = l.next_row(pairs, a.npairs);
        if (r == 0) return false;
        pairs(r, 1) = grid;
        pairs(r, 2) = comp;
        rows(row, 2) = r;
        return true;
    }
};

FieldTypeCodes pair_continuation_types(int code) {
    FieldTypeCodes t = {"+", "IGT0", "I1C6B", "IGT0B", "I1C6B", "IGT0B", "I1C6B", "IGT0B", "I1C6B", "ANY"};
    if (code == kCodeUsetEntry) t[1] = "IGT0B";
    return t;
}

FieldTypeCodes list_continuation_types(int code) {
    FieldTypeCodes t = {"+", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
    if (code == kCodeUset1Entry) t[1] = "IGT0B";
    return t;
}

// USET, USET1: only the set U6 is read. Another name is warning -129539 and
// the entry is passed over; the errors of its field check still count.
bool named_u6(ConstraintLine& l) {
    l.st.op = l.card.upper(2, 4);
    if (l.st.op != "U6  ") {
        l.warning(129539);
        l.st.skip = "YES ";
        return false;
    }
    l.st.skip = "NO  ";
    return true;
}

// The internal constraint set that an a-set entry is copied into: the
// INTSPC row naming the a-set, or 0.
int internal_copy_row(const ConstraintLine& l, int code) {
    if (code != kCodeAset2Entry && code != kCodeAset3Entry) return 0;
    return intspc_row_of_aset(l.w, l.st.sid);
}

// Stores the line again as ISPC1 rows of the internal set of INTSPC row
// `row` (kv12r1 in `mode`); at a main line that set counts one more entry.
void internal_copy(ConstraintLine& l, int row, int mode, bool main_line) {
    const IntRows intspc("INTSPC", 4);
    const int set = intspc(row, 4);
    if (main_line) constraint_set_row("IDSPC1", l.w.nspcs, set, 1);
    int nerr = 0;
    if (!kv12r1(l.card, l.spoints(), set, l.w.ispc1, l.w.ispcgd, l.st.comp, mode, nerr)) l.overflow();
    l.ctx.errors += nerr;
}

}  // namespace

FieldTypeCodes dof_set_main_types(int code, bool thru) {
    const bool user = code == kCodeUsetEntry || code == kCodeUset1Entry;
    FieldTypeCodes t;
    if (code == kCodeAset3Entry || code == kCodeQset3Entry || code == kCodeUset1Entry) {
        t = thru ? FieldTypeCodes{"ASET3", "IGT0", "I1C6B", "IGT0", "THRU", "IGT0", "BLNK", "BLNK", "BLNK", "ANY"}
                 : FieldTypeCodes{"ASET3", "IGT0", "I1C6B", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
    } else {
        t = {"ASET2", "IGT0", "IGT0", "I1C6B", "IGT0B", "I1C6B", "IGT0B", "I1C6B", "BLNK", "ANY"};
    }
    if (user) t[1] = "BCD";
    return t;
}

void read_pair_set_main(ConstraintLine& l) {
    ReaderCard& c = l.card;
    const int code = l.ctx.code;
    l.check(dof_set_main_types(code, false));
    if (code == kCodeUsetEntry && !named_u6(l)) return;
    if (c.given(7) && !c.given(5)) {
        c.arg(2) = 7;
        l.error(129019);
    }
    l.grid_rule(c.ival(3), c.ival(4));
    if (!l.clean()) return;
    DofEntry e(l, code);
    if (!e.new_row(code) || !e.add(c.ival(3), c.ival(4))) return;
    for (int g = 5; g <= 7 && c.given(g); g += 2) {
        l.grid_rule(c.ival(g), c.ival(g + 1));
        if (!e.add(c.ival(g), c.ival(g + 1))) return;
    }
    if (const int row = internal_copy_row(l, code); row != 0) internal_copy(l, row, 3, true);
}

void read_pair_set_continuation(ConstraintLine& l) {
    ReaderCard& c = l.card;
    const int code = c.lcard;
    const int nbad = l.check(pair_continuation_types(code));
    l.grid_rule(c.ival(2), c.ival(3));
    for (int g = 4; g <= 8; g += 2)
        if (c.given(g)) l.grid_rule(c.ival(g), c.ival(g + 1));
    if (nbad != 0 || !l.clean() || l.st.ifirst != 0 || !l.st.stored) return;
    DofEntry e(l, code);
    for (int g = 2; g <= 8 && c.ival(g) != 0; g += 2)
        if (!e.add(c.ival(g), c.ival(g + 1))) return;
    if (const int row = internal_copy_row(l, code); row != 0) internal_copy(l, row, 5, false);
}

void read_list_set_main(ConstraintLine& l) {
    ReaderCard& c = l.card;
    const int code = l.ctx.code;
    const bool thru = c.is_text(5);
    const int nbad = l.check(dof_set_main_types(code, thru));
    if (code == kCodeUset1Entry && !named_u6(l)) return;
    if (nbad == 0 && !thru) list_blank_rule(l);
    const int comp = c.ival(3);
    l.st.comp = comp;
    l.grid_rule(c.ival(4), comp);
    if (!l.clean()) return;
    DofEntry e(l, code);
    if (!e.new_row(code) || !e.add(c.ival(4), comp)) return;
    l.st.op = c.upper(5, 4);
    if (l.st.op == "THRU") {
        // Every id of the range, each as a pair of its own; a list that
        // would pass its array is cut there and reported.
        for (long long id = static_cast<long long>(c.ival(4)) + 1; id <= c.ival(6); ++id) {
            const auto g = static_cast<std::int32_t>(id);
            if (!e.add(g, comp)) return;
            l.thru_rule(g, comp);
        }
    } else {
        for (int k = 5; k <= 9 && c.given(k); ++k) {
            if (!e.add(c.ival(k), comp)) return;
            l.grid_rule(c.ival(k), comp);
        }
    }
    if (const int row = internal_copy_row(l, code); row != 0) internal_copy(l, row, 1, true);
}

void read_list_set_continuation(ConstraintLine& l) {
    ReaderCard& c = l.card;
    const int code = c.lcard;
    const int nbad = l.check(list_continuation_types(code));
    if (nbad != 0 || !l.clean() || l.st.ifirst != 0 || !l.st.stored) return;
    DofEntry e(l, code);
    for (int k = 2; k <= 9 && c.ival(k) != 0; ++k) {
        if (!e.add(c.ival(k), l.st.comp)) return;
        l.grid_rule(c.ival(k), l.st.comp);
    }
    if (const int row = internal_copy_row(l, code); row != 0) internal_copy(l, row, 4, false);
}

}  // namespace kelvora
