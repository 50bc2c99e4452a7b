// DVGRID, DVGRIDC and DTGRID: the shape design entries of kv12rv.
#include "design/shape_variable_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "design/design_reader_frame.hpp"
#include "design/design_reader_support.hpp"

namespace kelvora {

ShapeVariableReaderState shape_variable_reader;

namespace {

constexpr int kDvgrid = 63;
constexpr int kDvgridc = 316;
constexpr int kDtgrid = 361;

// DTGRID continuation keywords, numbered as message 129447 names them.
enum Keyword : int {
    kNone = 0,
    kShape = 1,
    kDvar = 2,
    kPert = 3,
    kDgrid = 4,
    kDgset = 5,
    kNdgrid = 6,
    kNdgset = 7,
    kSym = 8,
    kBeadfr = 9,
};

// The DOPT parameter BASIS (IOPRM word 4; 0, its initial value, when the
// parameter table is absent).
int dopt_basis() {
    if (!dm_exists("IOPRM") || dm_length("IOPRM") < 4) return 0;
    return dm_ints("IOPRM")[3];
}

// The BASIS option of a DVGRID or DVGRIDC line into `word`: field 9 when it
// holds 0 or 1 (129334 for another value); for a blank field 9 the DOPT
// parameter when it is 0 or 1, 129332 when it is -1, else word unchanged.
void basis_option(const DesignLine& line, std::int32_t& out) {
    const ReaderCard& c = line.card;
    if (c.is_int(9)) {
        const int v = c.ival(9);
        if (v == 0 || v == 1)
            out = v;
        else
            line.error(129334);
    } else if (!c.given(9)) {
        const int basis = dopt_basis();
        if (basis == 0 || basis == 1)
            out = basis;
        else if (basis == -1)
            line.error(129332);
    }
}

// ---- DVGRID ---------------------------------------------------------------------

constexpr FieldTypeCodes kDvgridTypes = {"DVGRID", "IGT0",  "IGT0",  "IGE0B", "REALB",
                                         "REALB",  "REALB", "REALB", "IGE0B", "BLNK"};

void dvgrid_first(DesignLine& line) {
    ShapeVariableReaderState& st = shape_variable_reader;
    const ReaderCard& c = line.card;
    const int nbad = line.check(kDvgridTypes);
    const int n = ++st.indvgr;
    if (nbad > 0) return;
    const IntRows idvgrd("IDVGRD", 4);
    const DblRows rdvgrd("RDVGRD", 4);
    idvgrd(n, 1) = c.ival(2);
    idvgrd(n, 2) = c.ival(3);
    idvgrd(n, 3) = c.is_int(4) ? c.ival(4) : 0;
    rdvgrd(n, 1) = c.is_real(5) ? c.rval(5) : 1.0;
    for (int k = 6; k <= 8; ++k) rdvgrd(n, k - 4) = c.is_real(k) ? c.rval(k) : 0.0;
    basis_option(line, idvgrd(n, 4));
}

// ---- DVGRIDC --------------------------------------------------------------------

constexpr FieldTypeCodes kDvgridcTypes = {"DVGRID", "IGT0",   "IGT0",   "IGE0B", "REALB",
                                          "RIGT0B", "RIGT0B", "RIGT0B", "IGE0B", "BLNK"};
constexpr FieldTypeCodes kDvgridcEdgeTypes = {"+", "IGT0", "IGT0", "BLNK", "BLNK",
                                              "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"};

void dvgridc_first(DesignLine& line) {
    ShapeVariableReaderState& st = shape_variable_reader;
    const ReaderCard& c = line.card;
    line.check(kDvgridcTypes);

    // The form of the direction: three reals (a vector) or two grids.
    if (c.is_real(6)) {
        if (c.is_int(7) || c.is_int(8)) line.error(129176);
    } else if (c.is_int(6)) {
        if (c.is_real(7) || c.is_real(8)) line.error(129176);
        if (!c.is_int(7)) line.error(129176);
        if (c.given(4)) line.error(129185);
    } else if (!c.given(6)) {
        if (c.is_int(7)) line.error(129176);
    }
    if (!c.given(6) && !c.given(7) && !c.given(8)) line.error(129176);

    const int n = ++st.indvgc;
    if (line.line_errors() > 0) return;

    const IntRows idvgrc("IDVGRC", 12);
    const DblRows rdvgrc("RDVGRC", 4);
    idvgrc(n, 1) = c.ival(2);
    idvgrc(n, 2) = c.ival(3);
    idvgrc(n, 3) = c.is_int(4) ? c.ival(4) : 0;
    rdvgrc(n, 1) = c.is_real(5) ? c.rval(5) : 1.0;

    if (c.is_int(6)) {
        for (int w = 2; w <= 4; ++w) rdvgrc(n, w) = 0.0;
        idvgrc(n, 4) = c.ival(6);
        idvgrc(n, 5) = c.ival(7);
        if ((c.is_int(9) && c.ival(9) == 1) || (!c.given(9) && dopt_basis() == 1)) line.error(129333);
    } else if ((c.is_real(6) || c.is_real(7) || c.is_real(8)) && !c.is_int(7)) {
        for (int k = 6; k <= 8; ++k) rdvgrc(n, k - 4) = c.is_real(k) ? c.rval(k) : 0.0;
        idvgrc(n, 4) = 0;
        idvgrc(n, 5) = 0;
    } else {
        // Fields 6 and 7 blank and an integer in field 8: no direction.
        line.error(120004);
    }
    idvgrc(n, 8) = n;
    for (int w = 9; w <= 11; ++w) idvgrc(n, w) = 0;
    basis_option(line, idvgrc(n, 12));
}

// The edge of the DVGRIDC last started; a further line overwrites it.
void dvgridc_continuation(DesignLine& line) {
    const ShapeVariableReaderState& st = shape_variable_reader;
    const ReaderCard& c = line.card;
    line.check(kDvgridcEdgeTypes);
    if (c.is_int(2) && c.is_int(3) && c.ival(2) == c.ival(3)) line.error(129335);
    if (line.line_errors() > 0) return;
    const IntRows idvgrc("IDVGRC", 12);
    idvgrc(st.indvgc, 6) = c.ival(2);
    idvgrc(st.indvgc, 7) = c.ival(3);
}

// ---- DTGRID first line ------------------------------------------------------------

constexpr FieldTypeCodes kDtgridTypes = {"DTGRID", "IGT0",   "ANY",   "BCD",   "IGT0",
                                         "IGEBCD", "IGEBCD", "IGE0B", "RGE0B", "ANY"};

void dtgrid_first(DesignLine& line) {
    ShapeVariableReaderState& st = shape_variable_reader;
    ReaderCard& c = line.card;
    line.check(kDtgridTypes);
    const int n = ++st.ntpgrp;
    st.keyword = kNone;
    st.keyword_uses = {};
    const int id = c.ival(2);
    const auto fault = [&](int code) {
        c.arg(2) = id;
        line.error(code);
    };

    int ptype = 0;
    if (c.is_text(4)) {
        const std::string w = field_word(c, 4, 8);
        if (w == "PROP")
            ptype = 0;
        else if (w == "PCOMP")
            ptype = 13;
        else if (w == "PSHELL")
            ptype = 3;
        else if (w == "DOMAIN")
            ptype = -2;
        else if (w == "PROPSET")
            ptype = -1;
        else if (w == "ESET")
            ptype = -3;
        else
            fault(129442);
    }

    int edgem = 0;
    if (c.is_text(6)) {
        const std::string w = field_word(c, 6, 8);
        if (w == "NOEDGE")
            edgem = 0;
        else if (w == "INEDGE")
            edgem = 1;
        else if (w == "EDGE")
            edgem = 2;
        else
            fault(129444);
    } else if (c.is_int(6)) {
        if (c.ival(6) >= 0 && c.ival(6) <= 2)
            edgem = c.ival(6);
        else
            fault(129444);
    } else if (c.given(6)) {
        fault(129444);
    }

    int pertm = -1;
    if (c.is_text(7)) {
        const std::string w = field_word(c, 7, 8);
        if (w == "LINK")
            pertm = 0;
        else if (w == "BASIC")
            pertm = 1;
        else
            fault(129443);
    } else if (c.is_int(7)) {
        if (c.ival(7) == 0 || c.ival(7) == 1)
            pertm = c.ival(7);
        else
            fault(129443);
    } else if (c.given(7)) {
        fault(129443);
    }

    int solm = 0;
    if (c.is_int(8)) {
        if (c.ival(8) >= 0 && c.ival(8) <= 2)
            solm = c.ival(8);
        else
            fault(129445);
    }

    double round = 1.0;
    if (c.is_real(9)) {
        if (c.rval(9) >= 0.0 && c.rval(9) <= 1.0)
            round = c.rval(9);
        else
            fault(129446);
    }

    const IntRows itpgrp("ITPGRP", 25);
    for (int r = 1; r < n; ++r) {
        if (itpgrp(r, 2) == id) {
            fault(129458);
            break;
        }
    }
    if (line.line_errors() > 0) return;

    itpgrp(n, 2) = id;
    itpgrp(n, 3) = ptype;
    itpgrp(n, 4) = c.ival(5);
    itpgrp(n, 5) = pertm;
    itpgrp(n, 6) = edgem;
    itpgrp(n, 7) = solm;
    itpgrp(n, 8) = -1;
    for (int w = 18; w <= 23; ++w) itpgrp(n, w) = 0;

    const DblRows rtpgrp("RTPGRP", 18);
    rtpgrp(n, 1) = round;
    rtpgrp(n, 3) = 0.0;
    rtpgrp(n, 4) = 0.0;
    rtpgrp(n, 5) = 0.001;
    rtpgrp(n, 6) = -1.0;
    rtpgrp(n, 7) = 1.0;
    rtpgrp(n, 8) = 0.0001;
    rtpgrp(n, 9) = 0.2;
    rtpgrp(n, 10) = 1.0;
    for (int w = 11; w <= 13; ++w) rtpgrp(n, w) = 0.0;
    rtpgrp(n, 14) = 0.001;

    store_label(IntRows("ITPGRL", 8), n, c, 3);
}

// ---- DTGRID sections ----------------------------------------------------------------

// SHAPE: the basic perturbation shape and its dimensions.
void dtgrid_shape(DesignLine& line, int n) {
    static constexpr FieldTypeCodes kTypes = {"+",     "BCD",   "BCD",  "RNE0", "RGE0B",
                                              "RGE0B", "BLNK",  "BLNK", "BLNK", "BLNK"};
    const ReaderCard& c = line.card;
    int bad = line.check(kTypes);
    int stype = 1;
    if (c.is_text(3)) {
        const std::string w = field_word(c, 3, 8);
        if (w == "LINE") {
            stype = 0;
        } else if (w == "CONE") {
            stype = 1;
        } else if (w == "DIE") {
            stype = 2;
        } else {
            line.error(129449);
            ++bad;
        }
    }
    if (bad > 0) return;
    const IntRows itpgrp("ITPGRP", 25);
    const DblRows rtpgrp("RTPGRP", 18);
    itpgrp(n, 8) = stype;
    rtpgrp(n, 2) = c.rval(4);
    if (c.is_real(5)) rtpgrp(n, 3) = c.rval(5);
    if (c.is_real(6)) rtpgrp(n, 4) = c.rval(6);
    const double dimen2 = c.is_real(5) ? c.rval(5) : 0.0;
    const double dimen3 = c.is_real(6) ? c.rval(6) : 0.0;
    // A flat shape with PERTM left blank perturbs in the basic direction.
    if (dimen2 == 0.0 && dimen3 == 0.0 && itpgrp(n, 5) == -1) itpgrp(n, 5) = 1;
}

// DVAR: the initial value, bounds and move limits of the generated
// variables.
void dtgrid_dvar(DesignLine& line, int n) {
    static constexpr FieldTypeCodes kTypes = {"+",     "BCD",   "REALB", "REALB", "REALB",
                                              "RGT0B", "RGT0B", "BLNK",  "BLNK",  "ANY"};
    ReaderCard& c = line.card;
    int bad = line.check(kTypes);
    if (c.is_real(4) && !c.given(5) && c.rval(4) > 1.0) {
        c.rarg_at(1) = c.rval(4);
        line.error(129544);
        ++bad;
    }
    if (!c.given(4) && c.is_real(5) && c.rval(5) < -1.0) {
        c.rarg_at(1) = c.rval(5);
        line.error(129545);
        ++bad;
    }
    if (bad > 0) return;

    const DblRows rtpgrp("RTPGRP", 18);
    const double lb = c.is_real(4) ? c.rval(4) : rtpgrp(n, 6);
    const double ub = c.is_real(5) ? c.rval(5) : rtpgrp(n, 7);
    rtpgrp(n, 6) = lb;
    rtpgrp(n, 7) = ub;

    double init = 0.0;
    if (c.is_real(3)) {
        init = c.rval(3);
    } else {
        // A blank INIT moves the stored one into the bounds: to its mirror
        // when that lies inside, else to the middle of the bounds.
        init = rtpgrp(n, 5);
        if (lb <= -init && -init <= ub && init > ub)
            init = -init;
        else if (init < lb || init > ub)
            init = (lb + ub) / 2.0;
    }
    rtpgrp(n, 5) = init;
    if (c.is_real(6)) rtpgrp(n, 8) = c.rval(6);
    if (c.is_real(7)) rtpgrp(n, 9) = c.rval(7);

    if (init < lb) {
        c.rarg_at(1) = init;
        c.rarg_at(2) = lb;
        line.error(129450);
    } else if (init > ub) {
        c.rarg_at(1) = init;
        c.rarg_at(2) = ub;
        line.error(129451);
    }
    if (ub < lb) {
        c.rarg_at(1) = lb;
        c.rarg_at(2) = ub;
        line.error(129461);
    }
}

// PERT: the perturbation grid and its direction, a vector (reals) or the
// grids G1, G2, G3 (integers).
void dtgrid_pert(DesignLine& line, int n) {
    static constexpr FieldTypeCodes kTypes = {"+",      "BCD",    "IGT0B",  "IGE0B", "RNE0B",
                                              "RIGT0B", "RIGT0B", "RIGT0B", "BLNK",  "ANY"};
    const ReaderCard& c = line.card;
    int bad = line.check(kTypes);
    int nreal = 0;
    int nint = 0;
    for (int k = 6; k <= 8; ++k) {
        if (c.is_real(k)) ++nreal;
        if (c.is_int(k)) ++nint;
    }
    const bool vector = nreal > 0 && nint == 0;
    const bool grids = nint > 0 && nreal == 0;
    if (nreal > 0 && nint > 0) {
        line.error(129452);
        ++bad;
    } else if (vector) {
        if (c.rval(6) == 0.0 && c.rval(7) == 0.0 && c.rval(8) == 0.0) {
            line.error(129464);
            ++bad;
        }
    } else {
        if (c.given(4)) {
            line.error(129454);
            ++bad;
        }
        if (grids && !(c.is_int(6) && c.is_int(7))) {
            line.error(129456);
            ++bad;
        }
    }
    if (bad > 0) return;
    const IntRows itpgrp("ITPGRP", 25);
    const DblRows rtpgrp("RTPGRP", 18);
    itpgrp(n, 9) = c.ival(3);
    if (c.is_real(5)) rtpgrp(n, 10) = c.rval(5);
    if (vector) {
        itpgrp(n, 10) = c.ival(4);
        for (int k = 6; k <= 8; ++k) rtpgrp(n, k + 5) = c.is_real(k) ? c.rval(k) : 0.0;
    } else if (grids) {
        for (int k = 6; k <= 8; ++k) itpgrp(n, k + 5) = c.ival(k);
    }
}

// DGRID and NDGRID lines (keyword line or list continuation): the grids of
// fields 3 on, up to the first field without an integer.
void dtgrid_grid_list(DesignLine& line, int n, bool dgrid, bool keyword_line) {
    ShapeVariableReaderState& st = shape_variable_reader;
    const ReaderCard& c = line.card;
    int bad = line.check(keyword_line || dgrid ? kKeywordIdListTypes : kMoreIdListTypes);
    bad += blank_then_data(line, 3, 10);
    if (bad > 0) return;
    const IntRows itpgrp("ITPGRP", 25);
    const IntRows list(dgrid ? "ITPGRD" : "ITPGRN", 1);
    int& last = dgrid ? st.ntpgrd : st.ntpgrn;
    const int first_word = dgrid ? 14 : 16;
    if (keyword_line) itpgrp(n, first_word) = last + 1;
    for (int k = 3; k <= 10 && c.is_int(k); ++k) {
        if (!bounded_append(list, last, c.ival(k))) {
            list_full(line);
            break;
        }
    }
    itpgrp(n, first_word + 1) = last;
}

// DGSET and NDGSET: the members of a solution-control set as the list.
void dtgrid_set_list(DesignLine& line, int n, bool dgset) {
    static constexpr FieldTypeCodes kTypes = {"+",    "BCD",  "IGT0", "BLNK", "BLNK",
                                              "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
    ShapeVariableReaderState& st = shape_variable_reader;
    ReaderCard& c = line.card;
    if (line.check(kTypes) > 0) return;
    const IntRows itpgrp("ITPGRP", 25);
    const IntRows list(dgset ? "ITPGRD" : "ITPGRN", 1);
    int& last = dgset ? st.ntpgrd : st.ntpgrn;
    const int first_word = dgset ? 14 : 16;
    itpgrp(n, first_word) = last + 1;

    const int sid = c.ival(3);
    const SolutionSets sets;
    bool found = false;
    for (int r = 1; r <= sets.count() && !found; ++r) {
        if (sets.idset(r, 2) != sid) continue;
        const int members = sets.iset(r, 2);
        if (members == 0) {
            // Given as "ALL": reported, and a later set of that number may
            // still hold members.
            c.arg(2) = sid;
            line.error(129646);
            continue;
        }
        found = true;
        const int from = sets.iset(r, 1);
        for (int m = 0; m < members; ++m) {
            if (!bounded_append(list, last, sets.jset(from + m))) {
                list_full(line);
                break;
            }
        }
    }
    if (!found) {
        c.arg(2) = sid;
        line.error(dgset ? 129459 : 129460);
    }
    itpgrp(n, first_word + 1) = last;
}

// SYM: symmetry of the generated variables; stored whatever the check found.
void dtgrid_sym(DesignLine& line, int n) {
    const ReaderCard& c = line.card;
    line.check(kSymLineTypes);
    const IntRows itpgrp("ITPGRP", 25);
    const DblRows rtpgrp("RTPGRP", 18);
    if (c.is_int(3))
        itpgrp(n, 18) = c.ival(3);
    else if (c.is_text(3))
        itpgrp(n, 18) = 0;
    for (int k = 4; k <= 6; ++k)
        if (c.is_text(k)) itpgrp(n, k + 15) = symmetry_type(field_word(c, k, 3));
    if (c.is_int(7)) itpgrp(n, 22) = c.ival(7);
    if (c.is_real(8)) rtpgrp(n, 14) = c.rval(8);
}

// BEADFR: the bead fraction and its bound type.
void dtgrid_beadfr(DesignLine& line, int n) {
    static constexpr FieldTypeCodes kTypes = {"+",     "BCD",   "RGT0", "BCD",  "RGE0B",
                                              "INTEB", "INTEB", "BLNK", "BLNK", "BLNK"};
    ReaderCard& c = line.card;
    int bad = line.check(kTypes);
    const double fraction = c.is_real(3) ? c.rval(3) : 0.0;
    if (!(fraction > 0.0 && fraction <= 1.0)) {
        c.arg(2) = 3;
        line.error(129649);
        ++bad;
    }
    const IntRows itpgrp("ITPGRP", 25);
    int type = 2;
    if (c.is_text(4)) {
        const std::string w = field_word(c, 4, 16);
        if (w == "LOWER") {
            type = 1;
        } else if (w == "UPPER") {
            type = 2;
        } else if (w == "BOTH") {
            type = 3;
        } else {
            c.arg(2) = 4;
            line.error(129650);
            ++bad;
        }
    }
    itpgrp(n, 23) = type;
    if (bad > 0) return;
    const DblRows rtpgrp("RTPGRP", 18);
    rtpgrp(n, 15) = fraction;
    rtpgrp(n, 16) = c.is_real(5) ? c.rval(5) : 0.005;
    itpgrp(n, 24) = c.ival(6);
    itpgrp(n, 25) = c.ival(7);
}

int dtgrid_keyword(std::string_view w) {
    static constexpr std::string_view kWords[] = {"SHAPE",  "DVAR",   "PERT", "DGRID", "DGSET",
                                                  "NDGRID", "NDGSET", "SYM",  "BEADFR"};
    for (int k = 0; k < 9; ++k)
        if (kWords[k] == w) return k + 1;
    return kNone;
}

void dtgrid_continuation(DesignLine& line) {
    ShapeVariableReaderState& st = shape_variable_reader;
    ReaderCard& c = line.card;
    const int n = st.ntpgrp;
    bool keyword_line = false;
    if (c.given(2)) {
        const int k = dtgrid_keyword(field_word(c, 2, 8));
        if (k == kNone) {
            line.error(129448);
            st.keyword = kNone;
            return;
        }
        keyword_line = true;
        st.keyword = k;
        line.list.blank_seen = false;
        if (++st.keyword_uses[static_cast<std::size_t>(k)] > 1) {
            c.arg(2) = k;
            line.error(129447);
        }
    } else if (st.keyword != kDgrid && st.keyword != kNdgrid) {
        line.error(129448);
        st.keyword = kNone;
        return;
    }

    switch (st.keyword) {
        case kShape: dtgrid_shape(line, n); break;
        case kDvar: dtgrid_dvar(line, n); break;
        case kPert: dtgrid_pert(line, n); break;
        case kDgrid: dtgrid_grid_list(line, n, true, keyword_line); break;
        case kNdgrid: dtgrid_grid_list(line, n, false, keyword_line); break;
        case kDgset: dtgrid_set_list(line, n, true); break;
        case kNdgset: dtgrid_set_list(line, n, false); break;
        case kSym: dtgrid_sym(line, n); break;
        case kBeadfr: dtgrid_beadfr(line, n); break;
        default: break;
    }
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kDvgrid, dvgrid_first, nullptr},
    {kDvgridc, dvgridc_first, dvgridc_continuation},
    {kDtgrid, dtgrid_first, dtgrid_continuation},
};

}  // namespace

std::span<const DesignEntryHandlers> shape_variable_handlers() { return kHandlers; }

}  // namespace kelvora
