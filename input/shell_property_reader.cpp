// PSHELL and PCOMP lines of the property reader.
#include "input/shell_property_reader.hpp"

#include <cmath>
#include <string>

#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace kelvora {

ShellPropertyState shell_property_reader;

namespace {

constexpr int kPcomp = 311;

constexpr FieldTypeCodes kPshellTypes = {"PSHELL", "IGT0", "IGT0B", "RGE0", "IM1GTB", "RGT0B", "IGT0B", "REALB", "RGE0B", "ANY"};
// Continuation: Z1, Z2, (MID4 under a positive compatibility level), the shell option.
constexpr FieldTypeCodes kPshellCont0Types = {"+", "REALB", "REALB", "BLNK", "BLNK", "INTEB", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPshellCont1Types = {"+", "REALB", "REALB", "IGT0B", "BLNK", "INTEB", "BLNK", "BLNK", "BLNK", "ANY"};

constexpr FieldTypeCodes kPcompTypes = {"PCOMP", "IGT0", "REALB", "RGE0B", "RGT0B", "IGTBCD", "REALB", "REALB", "BCD", "BCD"};
// Ply lines: MID, T, THETA, SOUT of one or two plies. MID and T of the first
// ply are required on the first line only.
constexpr FieldTypeCodes kPlyFirstTypes = {"+", "IGT0", "REA", "REA", "BCD", "IGT0B", "REALB", "REALB", "BCD", "ANY"};
constexpr FieldTypeCodes kPlyLaterTypes = {"+", "IGT0B", "REALB", "REA", "BCD", "IGT0B", "REALB", "REALB", "BCD", "ANY"};

// The transverse shear thickness factor of a PSHELL without TS (not 5/6).
constexpr double kShearFactor = 0.833333;

// Listed plies a PCOMP may hold.
constexpr int kMaxListedPlies = 400;

// The failure theory of field 6: 1 HILL, 2 HOFF, 3 TSAI, 4 STRN, 5 HILL0,
// -n for an integer n, 0 blank; -1 for an unknown word.
int failure_theory(const ReaderCard& c) {
    if (c.is_int(6)) return -c.ival(6);
    if (!c.is_text(6)) return 0;
    std::string word = c.upper(6, 4);
    word += c.cval(6)[4];
    if (word == "HILL ") return 1;
    if (word == "HOFF ") return 2;
    if (word == "TSAI ") return 3;
    if (word == "STRN ") return 4;
    if (word == "HILL0") return 5;
    return -1;
}

// The laminate option of field 10: 0 blank, 1 SC0, 2 GC, 3 SC, 4 MEM;
// -1 for any other text, which is the line's continuation mark.
int laminate_option(const ReaderCard& c) {
    const std::string f = c.upper(10, 8);
    if (f.compare(0, 2, "  ") == 0) return 0;
    if (f.compare(0, 3, "SC0") == 0) return 1;
    if (f.compare(0, 2, "SC") == 0) return 3;
    if (f.compare(0, 2, "GC") == 0) return 2;
    if (f.compare(0, 3, "MEM") == 0) return 4;
    return -1;
}

// Whether field 1 of a continuation line answers the mark of the main line:
// characters 2 to 8 of field 1 equal characters 1 to 7 or 2 to 8 of the mark.
bool mark_matches(const std::string& field1, const std::string& mark) {
    const std::string tail = field1.substr(1, 7);
    return tail == mark.substr(0, 7) || tail == mark.substr(1, 7);
}

// SOUT of field k: 0 NO (or not a word), 1 YES, 2 IFMAX; -1 for another word.
int ply_output(PropertyLine& p, int k) {
    const ReaderCard& c = p.card;
    if (!c.is_text(k)) return 0;
    const std::string f = c.upper(k);
    if (f.compare(0, 3, "YES") == 0) return 1;
    if (f.compare(0, 2, "NO") == 0) return 0;
    if (f.compare(0, 5, "IFMAX") == 0) {
        p.w.ifmax = 1;
        return 2;
    }
    return -1;
}

void store_ply(PropertyLine& p, PcompWork& wk, int mid_field, int t_field, int theta_field, int sout) {
    const ReaderCard& c = p.card;
    const int r = p.row();
    const int mid = c.given(mid_field) ? c.ival(mid_field) : wk.last_mid;
    const double t = c.given(t_field) ? c.rval(t_field) : wk.last_t;
    // The first ply lives in the property's own row, every further ply in
    // the next extra row; the ply before points to it once it is stored.
    const int q = wk.last_ply_row == 0 ? r : p.take_extra_row();
    if (wk.last_ply_row != 0) p.iprop(wk.last_ply_row, 4) = q;
    p.iprop(q, 1) = mid;
    p.iprop(q, 2) = mid;
    p.iprop(q, 3) = sout;
    p.iprop(q, 4) = 0;
    p.prop(q, 1) = t;
    p.prop(q, 2) = c.rval(theta_field);
    wk.last_ply_row = q;
    wk.last_mid = mid;
    wk.last_t = t;
    wk.plies += wk.lam == 0 ? 1 : 2;
    wk.thickness += t;
    wk.z0_default = wk.lam == 0 ? -wk.thickness / 2.0 : -wk.thickness;
    p.iprop(r, 8) = wk.plies;
}

// The end of the ply list: Z0 and the ply count limit.
void close_pcomp(PropertyLine& p, PcompWork& wk) {
    ReaderCard& c = p.card;
    const int r = p.row();
    wk.closed = true;
    double z0 = wk.z0_given ? wk.z0 : wk.z0_default;
    if (wk.z0_given && wk.lam == 1 && std::abs(wk.z0 - wk.z0_default) > 0.001 * std::abs(wk.z0)) {
        const int out = kvc11i(4);
        fprint(out, "(A,1P,E24.16)", "    Z0 = ", wk.z0);
        fprint(out, "(A,1P,E24.16)", "    ZC = ", wk.z0_default);
        c.arg(2) = wk.pid;
        p.warning(129157);
        z0 = wk.z0_default;
    }
    p.prop(r, 4) = z0;
    const int limit = wk.lam == 0 ? kMaxListedPlies : 2 * kMaxListedPlies;
    if (wk.plies > limit) {
        c.arg(2) = wk.pid;
        p.error(129158);
    }
}

}  // namespace

// ---- PSHELL ---------------------------------------------------------------------------

void read_pshell_main(PropertyLine& p) {
    ReaderCard& c = p.card;
    int nbad = p.check(kPshellTypes);
    if (c.given(8) && !c.given(7)) {
        // A shear thickness without a shear material.
        p.error(129048);
        ++nbad;
    }
    const int r = p.main_row(nbad, p.st.inpsh, 3);
    if (r == 0) return;
    const double t = c.rval(4);
    const double t3 = t * t * t;
    const bool compat0 = p.w.sol_level == 0;
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(5);
    p.iprop(r, 4) = c.ival(3);
    p.prop(r, 1) = c.rval(9);
    p.prop(r, 2) = t;
    if (!c.given(6))
        p.prop(r, 3) = t3 / 12.0;
    else
        p.prop(r, 3) = compat0 ? c.rval(6) : t3 * c.rval(6) / 12.0;
    if (c.given(8)) {
        p.iprop(r, 3) = c.ival(7);
        p.prop(r, 4) = compat0 ? c.rval(8) : c.rval(8) * t;
    } else if (c.given(7)) {
        p.iprop(r, 3) = c.ival(7);
        p.prop(r, 4) = kShearFactor * t;
    } else if (compat0 && kvc12e(81) == 5) {
        p.iprop(r, 3) = c.ival(3);
        p.prop(r, 4) = kShearFactor * t;
    } else {
        p.iprop(r, 3) = 0;
        p.prop(r, 4) = 0.0;
    }
    p.prop(r, 5) = -0.5 * t;
    p.prop(r, 6) = 0.5 * t;
    p.iprop(r, 5) = -1;
}

void read_pshell_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    const bool compat0 = p.w.sol_level == 0;
    const int nbad = p.check(compat0 ? kPshellCont0Types : kPshellCont1Types);
    if (!compat0 && c.is_int(4)) p.warning(129357);  // MID4 is not used
    if (nbad != 0) return;
    const int r = p.row();
    p.prop(r, 5) = c.is_real(2) ? c.rval(2) : -0.5 * p.prop(r, 2);
    p.prop(r, 6) = c.is_real(3) ? c.rval(3) : 0.5 * p.prop(r, 2);
    if (!c.given(6))
        p.iprop(r, 5) = -1;
    else if (c.ival(6) >= -2)
        p.iprop(r, 5) = c.ival(6);
    else
        p.error(129137);
}

// ---- PCOMP ------------------------------------------------------------------------------

void read_pcomp_main(PropertyLine& p) {
    ReaderCard& c = p.card;
    PcompWork& wk = shell_property_reader.pcomp;
    wk.reset();
    wk.pid = c.ival(2);
    const int nbad = p.check(kPcompTypes);
    const int r = p.take_row(p.st.inpcp);
    if (c.given(5)) p.warning(129521);  // SB is not used
    if (nbad == 0) {
        p.describe(r, wk.pid, 13, p.st.inpcp);
        int ft = failure_theory(c);
        if (ft == -1 && c.is_text(6)) {
            c.arg(2) = wk.pid;
            p.error(129155);
            ft = 0;
        }
        int& kind = p.w.failure_theory;
        if (ft == 4) {
            if (kind == 0) kind = 2;
            else if (kind == 1) kind = 3;
        } else {
            if (kind == 0) kind = 1;
            else if (kind == 2) kind = 3;
        }
        if (c.is_text(9)) {
            const std::string lam = c.upper(9, 4);
            if (lam == "SYM1")
                wk.lam = 2;
            else if (lam.compare(0, 3, "SYM") == 0)
                wk.lam = 1;
            else {
                c.arg(2) = wk.pid;
                p.error(129152);
            }
        }
        p.iprop(r, 5) = ft;
        p.iprop(r, 6) = wk.lam;
        p.prop(r, 3) = c.rval(4);
        if (c.given(3)) {
            p.prop(r, 4) = c.rval(3);
            wk.z0_given = true;
            wk.z0 = c.rval(3);
        }
        p.prop(r, 5) = c.rval(5);
        p.prop(r, 6) = c.rval(7);
        p.prop(r, 7) = c.rval(8);
        const int option = laminate_option(c);
        if (option >= 0) {
            p.prop(r, 11) = option;
        } else {
            wk.has_mark = true;
            wk.mark = c.upper(10, 8);
        }
    }
    if (p.next_code() != 0) {
        c.arg(1) = kPcomp;
        c.arg(2) = wk.pid;
        p.error(120050);
    }
}

void read_pcomp_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    PcompWork& wk = shell_property_reader.pcomp;
    ++wk.continuations;
    // A line after the one that closed the list was reported there (129153).
    if (wk.closed) return;
    const int r = p.row();
    const bool first = wk.continuations == 1;
    int nerr = p.check(first ? kPlyFirstTypes : kPlyLaterTypes);
    if (first && wk.has_mark && !mark_matches(c.upper(1, 8), wk.mark)) {
        c.arg(2) = wk.pid;
        p.error(129211);
        p.prop(r, 11) = 0.0;
    }
    const bool two = c.given(8);
    if (!two && (c.given(6) || c.given(7) || c.given(9))) {
        c.arg(1) = kPcomp;
        p.error(129161);
        ++nerr;
    }
    int sout[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int k = i == 0 ? 5 : 9;
        sout[i] = ply_output(p, k);
        if (sout[i] < 0) {
            c.arg(2) = wk.pid;
            c.arg(3) = k;
            p.error(129154);
            ++nerr;
        }
    }
    if (nerr == 0) {
        store_ply(p, wk, 2, 3, 4, sout[0]);
        if (two) store_ply(p, wk, 6, 7, 8, sout[1]);
    }
    const bool more = p.next_code() == 0;
    if (!two && more) {
        c.arg(2) = wk.pid;
        p.error(129153);
    }
    if (!two || !more) close_pcomp(p, wk);
}

}  // namespace kelvora
