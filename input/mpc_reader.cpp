// MPC and MPCADD entries of the constraint reader kv12rs. MPCADD is read as
// SPCADD is (constraint_reader.cpp), with its own messages and tables.
#include "input/mpc_reader.hpp"

namespace kelvora {

namespace {

FieldTypeCodes mpc_continuation_types(bool heat) {
    FieldTypeCodes t = {"+", "BLNK", "IGT0", "I0T6B", "REALB", "IGT0B", "I0T6B", "REALB", "BLNK", "ANY"};
    if (heat) t[3] = t[6] = "BLNK";
    return t;
}

// Appends the term of fields g (grid), g+1 (component), g+2 (coefficient)
// to the last IMPC / IHMPC row.
void append_term(ConstraintLine& l, bool heat, int g) {
    const ReaderCard& c = l.card;
    const IntRows head(heat ? "IHMPC" : "IMPC", 2);
    const IntRows terms(heat ? "JHMPC" : "JMPC", heat ? 1 : 2);
    const DblRows values(heat ? "RHMPC" : "RMPC", 1);
    const int row = heat ? l.w.ihmpc : l.w.impc;
    int& used = heat ? l.w.jhmpc : l.w.jmpc;
    if (row < 1 || row > head.rows() || used >= values.rows()) return l.overflow();
    const int r = l.next_row(terms, used);
    if (r == 0) return;
    terms(r, 1) = c.ival(g);
    if (!heat) terms(r, 2) = c.ival(g + 1);
    values(r) = c.rval(g + 2);
    head(row, 2) = r;
}

// A term whose coefficient is blank or 0.0 is left out of the equation
// (warning -129121 when the grid field holds a grid).
void optional_term(ConstraintLine& l, bool heat, int g) {
    ReaderCard& c = l.card;
    if (c.given(g + 2) && c.rval(g + 2) != 0.0) {
        append_term(l, heat, g);
    } else if (c.is_int(g)) {
        c.arg(2) = g + 2;
        c.arg(3) = c.ival(g);
        l.warning(129121);
    }
}

}  // namespace

FieldTypeCodes mpc_main_types(bool heat) {
    FieldTypeCodes t = {"MPC", "IGT0", "IGT0", "I0T6B", "RNE0", "IGT0", "I0T6B", "REALB", "BLNK", "ANY"};
    if (heat) t[3] = t[6] = "BLNK";
    return t;
}

void read_mpc_main(ConstraintLine& l) {
    const ReaderCard& c = l.card;
    const bool heat = l.st.heat();
    l.check(mpc_main_types(heat));
    if (!heat) {
        l.grid_rule(c.ival(3), c.ival(4));
        if (c.ival(6) != 0) l.grid_rule(c.ival(6), c.ival(7));
    }
    if (!l.clean()) return;
    const IntRows head(heat ? "IHMPC" : "IMPC", 2);
    const int r = l.next_row(head, heat ? l.w.ihmpc : l.w.impc);
    if (r == 0) return;
    head(r, 1) = l.st.sid;
    head(r, 2) = heat ? l.w.jhmpc : l.w.jmpc;
    l.st.stored = true;
    append_term(l, heat, 3);
    optional_term(l, heat, 6);
}

void read_mpc_continuation(ConstraintLine& l) {
    const ReaderCard& c = l.card;
    const bool heat = l.st.heat();
    const int nbad = l.check(mpc_continuation_types(heat));
    if (heat) {
        if (c.given(6) != c.given(8)) l.error(129008);
    } else {
        l.grid_rule(c.ival(3), c.ival(4));
        if (c.ival(6) != 0) l.grid_rule(c.ival(6), c.ival(7));
    }
    if (nbad != 0 || !l.clean() || l.st.ifirst != 0 || !l.st.stored) return;
    optional_term(l, heat, 3);
    optional_term(l, heat, 6);
}

}  // namespace kelvora
