// TOBJ, TINDEX and TCONS: the objective and constraint entries of topology
// design, read inside kv12rt.
#include "design/topology_objective_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "data/data_manager.hpp"
#include "input/bulk_reader.hpp"
#include "input/card_reader.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {

TopologyObjectiveReaderState topology_objective_reader;

namespace {

constexpr int kTobj = 337;
constexpr int kTindex = 338;
constexpr int kTcons = 339;

constexpr double kNoLower = -1.0e30;
constexpr double kNoUpper = 1.0e30;

// Message of a row that does not fit its array (the arrays are sized by the
// prescan's counts; a line they did not foresee is refused, not written).
constexpr int kNoRoom = 129016;

constexpr std::int32_t kBlankCode = 32;

// The loadcase table IDSUB: 2 words per loadcase, the id in word 2,
// ascending.
struct Loadcases {
    std::span<const std::int32_t> idsub;
    int rows = 0;

    // The id of the first loadcase (0 without loadcases).
    std::int32_t first() const { return rows > 0 ? idsub[1] : 0; }
    bool has(std::int32_t id) const { return rows > 0 && kv0431(idsub.data(), 2, rows, 2, id) != 0; }
};

Loadcases loadcases() {
    Loadcases lc;
    lc.idsub = dm_ints("IDSUB");
    const int held = static_cast<int>(lc.idsub.size() / 2);
    const int given = topology_objective_reader.idsub_rows;
    lc.rows = given < 0 ? held : std::min(given, held);
    return lc;
}

// Looks a loadcase field up: a positive id that IDSUB does not hold is
// error 129316 with IARG(2) = the field number.
void check_loadcase(DesignLine& line, const Loadcases& lc, int field) {
    const std::int32_t id = line.card.ival(field);
    if (!line.card.is_int(field) || id <= 0 || lc.has(id)) return;
    line.card.arg(2) = field;
    line.error(129316);
}

// Message 129144 for a loadcase repeated within one TCONS: IARG(1) the
// response, IARG(2) the loadcase; IARG(1) gets the line's entry code back.
void repeated_loadcase(DesignLine& line, std::int32_t rid, std::int32_t loadcase) {
    const int entry = line.card.arg(1);
    line.card.arg(1) = rid;
    line.card.arg(2) = loadcase;
    line.error(129144);
    line.card.arg(1) = entry;
}

// ---- TOBJ ----------------------------------------------------------------------------

void tobj_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check({"TOBJ", "IGT0", "BCD", "IGT0B", "BCD", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"});
    bool maximise = false;
    if (c.is_text(5)) {
        const std::string word = c.upper(5, 3);
        if (word == "MAX") {
            maximise = true;
        } else if (word != "MIN") {
            c.arg(2) = 5;
            line.error(129010);
        }
    }
    const Loadcases lc = loadcases();
    const IntRows obj("ITOBJ", 5);
    obj(1, 3) = lc.first();
    obj(1, 4) = lc.first();
    if (obj(1, 1) != 0) line.error(120051);
    check_loadcase(line, lc, 4);
    if (line.line_errors() > 0) return;

    obj(1, 1) = c.ival(2);
    obj(1, 2) = c.ival(2);
    if (c.given(4)) {
        obj(1, 3) = c.ival(4);
        obj(1, 4) = c.ival(4);
    }
    obj(1, 5) = maximise ? 1 : 0;
    const IntRows name("ITCOBJ", 8);
    const std::string_view text = c.cval(3);
    for (int k = 1; k <= 8; ++k) name(1, k) = static_cast<unsigned char>(text[static_cast<std::size_t>(k - 1)]);
}

// ---- TINDEX --------------------------------------------------------------------------

// The operator of a weight field that holds a word: 1.0 "MULT", 2.0 "DIV";
// any other word is error 129468 (0.0). A field without a word gives 0.0.
double operator_of(DesignLine& line, int field) {
    const ReaderCard& c = line.card;
    if (!c.is_text(field)) return 0.0;
    if (c.upper(field, 4) == "MULT") return 1.0;
    if (c.upper(field, 3) == "DIV") return 2.0;
    line.error(129468);
    return 0.0;
}

// The terms of a line must come whole (response and weight both given or
// both blank) and without a gap.
void term_rules(DesignLine& line) {
    ReaderCard& c = line.card;
    if (c.given(5) != c.given(7)) line.error(129008);
    if (c.given(8) != c.given(10)) line.error(129008);
    if (c.given(8) && !c.given(5)) {
        c.arg(2) = 8;
        line.error(129265);
    }
}

// One term: response field f, loadcase field f + 1, weight field f + 2 with
// its operator. A blank loadcase is the first loadcase of IDSUB. With
// look_up, a loadcase IDSUB does not hold is error 129316 (the term is
// stored all the same).
void store_term(DesignLine& line, const Loadcases& lc, int f, double op, bool look_up) {
    TopologyObjectiveReaderState& st = topology_objective_reader;
    const ReaderCard& c = line.card;
    const IntRows terms("IINDEX", 4);
    const DblRows weights("RINDEX", 2);
    const int r = st.intind + 1;
    if (r > terms.rows() || r > weights.rows()) {
        line.error(kNoRoom);
        return;
    }
    st.intind = r;
    terms(r, 2) = c.ival(f);
    terms(r, 4) = c.given(f + 1) ? c.ival(f + 1) : lc.first();
    if (look_up) check_loadcase(line, lc, f + 1);
    weights(r, 1) = op > 0.0 ? 1.0 : c.rval(f + 2);
    weights(r, 2) = op;
}

void tindex_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check({"TINDEX", "IGT0", "IGT0B", "RNE0", "IGT0B", "IGT0B", "RNE0C", "IGT0B", "IGT0B", "RNE0C"});
    const double op2 = operator_of(line, 7);
    const double op3 = operator_of(line, 10);
    term_rules(line);
    if (line.line_errors() > 0) return;

    const Loadcases lc = loadcases();
    store_term(line, lc, 2, 0.0, true);
    if (c.ival(5) != 0) store_term(line, lc, 5, op2, true);
    if (c.ival(8) != 0) store_term(line, lc, 8, op3, true);

    const IntRows obj("ITOBJ", 5);
    obj(1, 1) = 0;
    obj(1, 2) = -1;
    obj(1, 3) = 0;
    obj(1, 4) = 0;
    obj(1, 5) = 0;
    const IntRows name("ITCOBJ", 8);
    for (int k = 1; k <= 8; ++k) name(1, k) = kBlankCode;
}

void tindex_continuation(DesignLine& line) {
    ReaderCard& c = line.card;
    // Checked under the entry's own name.
    line.ctx.errors += kv12ck(kTindex, c.fields,
                              {"TINDEX", "IGT0", "IGT0B", "RNE0C", "IGT0B", "IGT0B", "RNE0C", "IGT0B",
                               "IGT0B", "RNE0C"});
    double op1 = 0.0;
    if (c.is_text(4)) {
        op1 = operator_of(line, 4);
    } else if (!c.is_real(4)) {
        line.error(129469);
    }
    const double op2 = operator_of(line, 7);
    const double op3 = operator_of(line, 10);
    term_rules(line);
    if (line.line_errors() > 0) return;

    const Loadcases lc = loadcases();
    for (int f : {3, 6, 9}) check_loadcase(line, lc, f);
    store_term(line, lc, 2, op1, false);
    if (c.ival(5) != 0) store_term(line, lc, 5, op2, false);
    if (c.ival(8) != 0) store_term(line, lc, 8, op3, false);
}

// ---- TCONS ---------------------------------------------------------------------------

// Bound row b of the entry: loadcase, lower and upper bound of the group
// whose loadcase is field f. False (error 129016 once per line) when b lies
// beyond ITBOUN or RTBOUN.
bool store_bounds(DesignLine& line, int b, int f, std::int32_t loadcase, bool& full) {
    const ReaderCard& c = line.card;
    const IntRows ids("ITBOUN", 1);
    const DblRows bounds("RTBOUN", 2);
    if (b < 1 || b > ids.rows() || b > bounds.rows()) {
        if (!full) line.error(kNoRoom);
        full = true;
        return false;
    }
    ids(b, 1) = loadcase;
    bounds(b, 1) = c.given(f + 1) ? c.rval(f + 1) : kNoLower;
    bounds(b, 2) = c.given(f + 2) ? c.rval(f + 2) : kNoUpper;
    return true;
}

void tcons_first(DesignLine& line) {
    TopologyObjectiveReaderState& st = topology_objective_reader;
    ReaderCard& c = line.card;
    st.ifg = 0;
    st.all_loadcases = false;
    st.owns_bounds = false;
    line.check({"TCONS", "IGT0", "IGEBCD", "REALB", "REALB", "IGE0B", "REALB", "REALB", "BLNK", "BLNK"});
    if (c.is_real(4) && c.is_real(5) && c.rval(4) > c.rval(5)) line.error(129017);
    if (c.is_real(7) && c.is_real(8) && c.rval(7) > c.rval(8)) line.error(129017);
    if (!c.given(4) && !c.given(5)) line.error(129016);
    if (c.is_int(6) && !c.given(7) && !c.given(8)) line.error(129016);
    if (c.is_text(3)) {
        if (c.upper(3, 3) == "ALL") {
            st.all_loadcases = true;
            if (c.given(6) || c.given(7) || c.given(8) || line.next_code() == 0) {
                c.arg(2) = 3;
                line.error(129015);
            }
        } else {
            c.arg(2) = 3;
            line.error(129014);
        }
    }
    const int n = ++st.intcns;
    const int b = ++st.intbnd;
    const Loadcases lc = loadcases();
    check_loadcase(line, lc, 3);
    check_loadcase(line, lc, 6);

    const std::int32_t rid = c.ival(2);
    if (line.line_errors() == 0) {
        const IntRows entries("ITCONS", 2);
        entries(n, 1) = n;
        entries(n, 2) = rid;
        const int m = st.intrsp + 1;
        if (m > kvc12t(9)) {
            // More constrained responses than TRESP1 entries: no ITBND row.
            line.error(129262);
        } else {
            st.intrsp = m;
            st.owns_bounds = true;
        }
        const IntRows ranges("ITBND", 2);
        bool full = false;
        store_bounds(line, b, 3, c.is_int(3) ? c.ival(3) : 0, full);
        if (st.owns_bounds) ranges(m, 1) = b;
        int last = b;
        if (c.given(6)) {
            const int b2 = ++st.intbnd;
            if (store_bounds(line, b2, 6, c.ival(6), full)) last = b2;
        }
        if (st.owns_bounds) ranges(m, 2) = last;
    }
    if (c.is_int(3) && c.is_int(6) && c.ival(3) == c.ival(6)) repeated_loadcase(line, rid, c.ival(3));
    if (!c.given(6) && !c.given(7) && !c.given(8)) st.ifg = 1;
}

void tcons_continuation(DesignLine& line) {
    TopologyObjectiveReaderState& st = topology_objective_reader;
    ReaderCard& c = line.card;
    line.check({"+", "BLNK", "IGE0B", "REALB", "REALB", "IGE0B", "REALB", "REALB", "BLNK", "BLNK"});
    if (st.ifg == 1) line.error(129020);
    for (int f : {3, 6}) {
        const bool bound = c.given(f + 1) || c.given(f + 2);
        if (!c.given(f) && bound) {
            line.error(129008);
        } else if (c.given(f) && !bound) {
            line.error(129008);
            st.ifg = 1;
        }
        if (c.is_real(f + 1) && c.is_real(f + 2) && c.rval(f + 1) > c.rval(f + 2)) line.error(129017);
    }
    const int b = ++st.intbnd;
    const Loadcases lc = loadcases();
    check_loadcase(line, lc, 3);
    check_loadcase(line, lc, 6);

    if (line.line_errors() == 0 && !st.all_loadcases && st.owns_bounds) {
        const int m = st.intrsp;
        const IntRows ranges("ITBND", 2);
        const IntRows ids("ITBOUN", 1);
        const std::int32_t rid = IntRows("ITCONS", 2)(st.intcns, 2);
        // A loadcase already bounded by an earlier row of the entry.
        const auto repeats = [&](int row) {
            for (int r = std::max(ranges(m, 1), 1); r < row; ++r)
                if (ids(r, 1) == ids(row, 1)) repeated_loadcase(line, rid, ids(row, 1));
        };
        bool full = false;
        if (store_bounds(line, b, 3, c.ival(3), full)) {
            ranges(m, 2) = b;
            repeats(b);
        }
        if (c.given(6)) {
            const int b2 = ++st.intbnd;
            if (store_bounds(line, b2, 6, c.ival(6), full)) {
                ranges(m, 2) = b2;
                repeats(b2);
            }
        }
    }
    if (!c.given(6)) st.ifg = 1;
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kTobj, tobj_first, nullptr},
    {kTindex, tindex_first, tindex_continuation},
    {kTcons, tcons_first, tcons_continuation},
};

}  // namespace

std::span<const DesignEntryHandlers> topology_objective_handlers() { return kHandlers; }

}  // namespace kelvora
