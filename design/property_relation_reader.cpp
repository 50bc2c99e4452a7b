// DVPROP1-DVPROP4 and DLIB: the property relations of the design model.
#include "design/property_relation_reader.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "design/design_reader_frame.hpp"
#include "input/card_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

PropertyRelationReaderState property_relation_reader;

namespace {

PropertyRelationReaderState& st() { return property_relation_reader; }

constexpr double kPminFloor = 1.0e-10;   // default PMIN of a positive property field
constexpr double kPminFree = -1.0e35;    // default PMIN of a field that may go negative

// The DOPT real parameter k (ROPRM word k); 0.0 when ROPRM is not there.
double dopt_real(int k) {
    const std::span<double> roprm = dm_doubles("ROPRM");
    return static_cast<std::size_t>(k) <= roprm.size() ? roprm[static_cast<std::size_t>(k - 1)] : 0.0;
}
double dopt_delp() { return dopt_real(1); }
double dopt_dpmin() { return dopt_real(2); }

// Field k as a real, or def when the field is not a real (blank: the field
// check has passed by the time values are taken).
double real_or(const ReaderCard& card, int k, double def) { return card.is_real(k) ? card.rval(k) : def; }

// The property kind of pid: word 3 of the first IDPROP row whose word 2 is
// pid, by a linear scan; 0 when there is none.
int property_kind(int pid) {
    const std::span<std::int32_t> idprop = dm_ints("IDPROP");
    for (std::size_t r = 0; r + 4 <= idprop.size(); r += 4)
        if (idprop[r + 1] == pid) return idprop[r + 2];
    return 0;
}

// The first n characters of field k, upper-cased and blank-filled to n.
std::string upper_n(const ReaderCard& card, int k, int n) {
    std::string s = card.upper(k, n);
    s.resize(static_cast<std::size_t>(n), ' ');
    return s;
}

// The SPLIT keyword of field k: 1 for a text whose first 5 characters
// (of the first 6, upper-cased) are SPLIT, 0 for a blank field; any other
// content is error `code` (129537 for field 9, 129541 for field 10) and 0.
int split_mark(const DesignLine& line, int k, int code) {
    if (!line.card.given(k)) return 0;
    if (upper_n(line.card, k, 6).compare(0, 5, "SPLIT") == 0) return 1;
    line.error(code);
    return 0;
}

// A list position that the array cannot hold: error 129016 (the entry code
// of the line in IARG(1)), once per line; the rest of the line is dropped.
bool position_fits(const DesignLine& line, int position, std::initializer_list<int> rows) {
    for (const int n : rows) {
        if (position >= 1 && position <= n) continue;
        line.card.arg(1) = line.ctx.code != 0 ? line.ctx.code : line.card.lcard;
        line.error(129016);
        return false;
    }
    return true;
}

// Word 1 of row n of JDP1/JDP2/JDP3 := the SPLIT mark, when the array exists.
void mark_split(std::string_view name, int n, int mark) {
    if (mark == 0) return;
    const IntRows j(name, 2);
    if (j.exists() && n >= 1 && n <= j.rows()) j(n, 1) = mark;
}

// The start of a DVPROP1, DVPROP2 or DVPROP3 first line: the field check,
// the SPLIT mark of field 9 (which sets the run's split flag) and the
// relation counted in `relations`. Returns the SPLIT mark.
int relation_start(DesignLine& line, const FieldTypeCodes& types, int& relations) {
    line.check(types);
    const int split = split_mark(line, 9, 129537);
    if (split) st().split = 1;
    ++relations;
    return split;
}

// Row n of a relation directory (IDDP1/IDDP2/IDDP3): the row number and the
// relation's identifier.
void relation_directory(std::string_view name, int n, int id) {
    const IntRows dir(name, 2);
    dir(n, 1) = n;
    dir(n, 2) = id;
}

// The position of one term of a DVPROP1 or DVPROP3 list: the first term of
// the first continuation line takes the position the first line reserved,
// every other term the next free one (`last` advances to it). 0 when the
// arrays of `rows` cannot hold it (error 129016).
int term_position(const DesignLine& line, bool first_term, int reserved, int& last,
                  std::initializer_list<int> rows) {
    const bool use_reserved = first_term && line.card.lcont == 1;
    const int pos = use_reserved ? reserved : last + 1;
    if (!position_fits(line, pos, rows)) return 0;
    if (!use_reserved) last = pos;
    return pos;
}

// ---- DVPROP1 -------------------------------------------------------------------

constexpr FieldTypeCodes kDvprop1First{"DVPROP", "IGT0", "IGT0", "IGT0", "REALB", "REALB",
                                       "RGT0B", "RGT0B", "BCD", "BLNK"};
constexpr FieldTypeCodes kDvprop1Next{"+", "IGT0", "REALB", "IGT0B", "REALB", "IGT0B",
                                      "REALB", "IGT0B", "REALB", "BLNK"};

void dvprop1_first(DesignLine& line) {
    ReaderCard& c = line.card;
    const int split = relation_start(line, kDvprop1First, st().indvp1);
    const int n = st().indvp1;
    const int p = ++st().indp1d;
    st().p1_reserved = p;
    if (line.line_errors() > 0) return;

    const int id = c.ival(2);
    const int pid = c.ival(3);
    const int fid = c.ival(4);
    const IntRows idp1("IDP1", 4);
    const DblRows rdp1("RDP1", 4);
    relation_directory("IDDP1", n, id);
    idp1(n, 1) = pid;
    idp1(n, 2) = fid;
    idp1(n, 3) = p;
    idp1(n, 4) = p;
    rdp1(n, 1) = real_or(c, 6, default_relation_pmin(property_kind(pid), fid));
    rdp1(n, 2) = real_or(c, 5, 0.0);
    rdp1(n, 3) = real_or(c, 7, dopt_delp());
    rdp1(n, 4) = real_or(c, 8, dopt_dpmin());
    mark_split("JDP1", n, split);
    required_continuation(line, kDvprop1Code, id);
}

void dvprop1_next(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check(kDvprop1Next);
    // Only the design-variable fields make the list; the coefficients may
    // be blank (1.0).
    for (const int k : {2, 4, 6, 8}) {
        if (!c.given(k)) {
            line.list.blank_seen = true;
        } else if (line.list.blank_seen) {
            c.arg(2) = k;
            line.error(129016);
            break;
        }
    }
    if (line.line_errors() > 0 || !c.given(2)) return;

    const int n = st().indvp1;
    const IntRows idp1("IDP1", 4);
    const IntRows idp1dv("IDP1DV", 1);
    const DblRows rdp1ci("RDP1CI", 1);
    bool first = true;
    for (const int k : {2, 4, 6, 8}) {
        if (!c.given(k)) break;
        const int pos = term_position(line, first, st().p1_reserved, st().indp1d, {idp1dv.rows(), rdp1ci.rows()});
        first = false;
        if (pos == 0) break;
        idp1dv(pos) = c.ival(k);
        rdp1ci(pos) = real_or(c, k + 1, 1.0);
        if (n >= 1 && n <= idp1.rows()) idp1(n, 4) = pos;
    }
}

// ---- DVPROP2 -------------------------------------------------------------------

constexpr FieldTypeCodes kDvprop2First{"DVPROP", "IGT0", "IGT0", "IGT0", "IGT0", "REALB",
                                       "RGT0B", "RGT0B", "BCD", "BLNK"};
constexpr FieldTypeCodes kDvprop2Variables{"+", "BCD", "IGT0", "IGT0B", "IGT0B", "IGT0B",
                                           "IGT0B", "IGT0B", "IGT0B", "IGT0B"};
constexpr FieldTypeCodes kDvprop2Tables{"+", "BCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD",
                                        "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD"};

constexpr int kListVariables = 1;
constexpr int kListTables = 2;

void dvprop2_first(DesignLine& line) {
    ReaderCard& c = line.card;
    const int split = relation_start(line, kDvprop2First, st().indvp2);
    const int n = st().indvp2;
    st().norder = 0;
    if (line.line_errors() > 0) return;

    const int id = c.ival(2);
    const int pid = c.ival(3);
    const int fid = c.ival(4);
    const IntRows idp2("IDP2", 7);
    const DblRows rdp2("RDP2", 3);
    relation_directory("IDDP2", n, id);
    idp2(n, 1) = pid;
    idp2(n, 2) = fid;
    idp2(n, 3) = c.ival(5);
    rdp2(n, 1) = real_or(c, 6, default_relation_pmin(property_kind(pid), fid));
    rdp2(n, 2) = real_or(c, 7, dopt_delp());
    rdp2(n, 3) = real_or(c, 8, dopt_dpmin());
    mark_split("JDP2", n, split);
    required_continuation(line, kDvprop2Code, id);
}

// The keyword of field 2: 1 DESVAR/DVAR, 2 DTABLE, 0 blank, -1 another word
// (or a number).
int dvprop2_keyword(const ReaderCard& c) {
    if (!c.given(2)) return 0;
    if (!c.is_text(2)) return -1;
    const std::string key = upper_n(c, 2, 8);
    if (key.compare(0, 6, "DESVAR") == 0 || key.compare(0, 4, "DVAR") == 0) return kListVariables;
    if (key.compare(0, 6, "DTABLE") == 0) return kListTables;
    return -1;
}

void dvprop2_next(DesignLine& line) {
    ReaderCard& c = line.card;
    const int keyword = dvprop2_keyword(c);
    const bool table_line = keyword == kListTables || (keyword == 0 && st().ltype == kListTables);
    line.check(table_line ? kDvprop2Tables : kDvprop2Variables);
    if (keyword == -1 && c.is_text(2)) {
        c.arg(2) = 2;
        line.error(120002);
    } else if (keyword == kListVariables && st().norder >= 2) {
        c.arg(1) = kDvprop2Code;
        line.error(120028);
    } else if (keyword == 0 && st().norder == 0) {
        // A list line of this relation before any keyword line: it would
        // add items to a list whose first position the relation never got.
        c.arg(2) = 2;
        line.error(120002);
    }
    if (keyword != 0) line.list.blank_seen = false;
    blank_then_data(line, 3, 10, 129019, true);
    if (line.line_errors() > 0) return;

    if (keyword == kListVariables) {
        st().ltype = kListVariables;
        st().norder = 1;
        st().isbcnt = 0;
    } else if (keyword == kListTables) {
        st().ltype = kListTables;
        st().norder = 2;
        st().isbcnt = 0;
    } else {
        st().isbcnt = 1;
    }

    const int n = st().indvp2;
    const IntRows idp2("IDP2", 7);
    if (n < 1 || n > idp2.rows()) return;
    if (st().ltype == kListVariables) {
        const IntRows idp2dv("IDP2DV", 1);
        for (int k = 3; k <= 10 && c.given(k); ++k) {
            const int pos = st().indp2d + 1;
            if (!position_fits(line, pos, {idp2dv.rows()})) break;
            st().indp2d = pos;
            idp2dv(pos) = c.ival(k);
            // A second DESVAR line of the same relation goes on with its list.
            if (idp2(n, 4) == 0) idp2(n, 4) = pos;
            idp2(n, 5) = pos;
        }
    } else if (st().ltype == kListTables) {
        const IntRows idp2tb("IDP2TB", 1);
        const IntRows names("NC$", 8);
        for (int k = 3; k <= 10 && c.given(k); ++k) {
            const int pos = st().indp2t + 1;
            if (!position_fits(line, pos, {idp2tb.rows()})) break;
            if (!c.is_int(k) && !position_fits(line, pos, {names.rows()})) break;
            st().indp2t = pos;
            if (c.is_int(k)) {
                idp2tb(pos) = c.ival(k);
            } else {
                idp2tb(pos) = 0;
                const std::string name = upper_n(c, k, 8);
                for (int w = 1; w <= 8; ++w)
                    names(pos, w) = static_cast<unsigned char>(name[static_cast<std::size_t>(w - 1)]);
            }
            if (idp2(n, 6) == 0) idp2(n, 6) = pos;
            idp2(n, 7) = pos;
        }
    }
}

// ---- DVPROP3 -------------------------------------------------------------------

constexpr FieldTypeCodes kDvprop3First{"DVPROP", "IGT0", "IGT0", "IGTBCD", "I0T1B", "REALB",
                                       "RGT0B", "RGT0B", "BCD", "BLNK"};
constexpr FieldTypeCodes kDvprop3Next{"+", "REAIGT", "RIGT0B", "RIGT0B", "RIGT0B", "RIGT0B",
                                      "RIGT0B", "RIGT0B", "RIGT0B", "RIGT0B"};

constexpr int kSand2 = 14;
constexpr int kLibraryRows = 25;  // section types and library numbers 1..25

void dvprop3_first(DesignLine& line) {
    ReaderCard& c = line.card;
    const int split = relation_start(line, kDvprop3First, st().indvp3);
    const int n = st().indvp3;
    const int p = ++st().indp3d;
    st().p3_reserved = p;
    if (line.line_errors() > 0) return;

    int type = 0;
    if (c.is_text(4)) {
        type = dvprop3_section_code(upper_n(c, 4, 6));
        if (type == 0) {
            c.arg(2) = 4;
            line.error(120002);
            type = 13;
        }
    } else if (c.is_int(4)) {
        type = c.ival(4);
        if (type == kSand2) line.warning(129201);
    }
    // A blank TYPE or a library number past the library table names no
    // cross-section: the relation could never be evaluated.
    if (type == 0 || type > kLibraryRows) {
        c.arg(2) = 4;
        line.error(120002);
    }

    const int id = c.ival(2);
    const IntRows idp3("IDP3", 5);
    const DblRows rdp3("RDP3", 8);
    relation_directory("IDDP3", n, id);
    idp3(n, 1) = type;
    idp3(n, 2) = c.ival(3);
    idp3(n, 3) = p;
    idp3(n, 4) = p;
    idp3(n, 5) = c.is_int(5) ? c.ival(5) : 0;
    const double dpmin = real_or(c, 8, dopt_dpmin());
    rdp3(n, 1) = real_or(c, 6, kPminFloor);
    rdp3(n, 2) = real_or(c, 7, dopt_delp());
    for (int w = 3; w <= 8; ++w) rdp3(n, w) = dpmin;
    mark_split("JDP3", n, split);
    if (line.line_errors() == 0) required_continuation(line, kDvprop3Code, id);
}

void dvprop3_next(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check(kDvprop3Next);
    blank_then_data(line, 2, 10, 129019, true);
    if (line.line_errors() > 0 || !c.given(2)) return;

    const int n = st().indvp3;
    const IntRows idp3("IDP3", 5);
    const IntRows idp3dv("IDP3DV", 1);
    const DblRows rdp3dv("RDP3DV", 1);
    for (int k = 2; k <= 10 && c.given(k); ++k) {
        const int pos = term_position(line, k == 2, st().p3_reserved, st().indp3d, {idp3dv.rows(), rdp3dv.rows()});
        if (pos == 0) break;
        if (c.is_int(k)) idp3dv(pos) = c.ival(k);
        else rdp3dv(pos) = c.rval(k);
        if (n >= 1 && n <= idp3.rows()) idp3(n, 4) = pos;
    }
}

// ---- DVPROP4 -------------------------------------------------------------------

constexpr FieldTypeCodes kDvprop4First{"DVPROP", "IGT0", "IGT0", "BLNK", "RGT0B", "RGT0B",
                                       "RGT0B", "REALB", "RGT0B", "RGT0B"};
constexpr FieldTypeCodes kDvprop4Ply{"+", "BCD", "REALB", "IGT0B", "REALB", "REALB",
                                     "IGT0B", "REALB", "BCD", "BCD"};

// The information message of the DVPROP4 conversion, once per run.
void dvprop4_information(DesignLine& line) {
    if (st().ifast != 0) return;
    st().ifast = 1;
    const int out = kvc11i(4);
    unit_write(out, "");
    fprint(out, "(5X,A,A10)", "INFORMATIONAL MESSAGE FROM SUBROUTINE ", line.routine);
    unit_write(out, "");
    fprint(out, "(5X,I8,A)", st().ndvprop4_relations, " DVPROP1 DATA WILL BE CREATED TO REPLACE");
    fprint(out, "(5X,I8,A)", st().ndvprop4, " DVPROP4 DATA.  ");
    fprint(out, "(5X,A)", "THE ID OF REPLACED DVPROP1 STARTS FROM THE NUMBER ");
    fprint(out, "(5X,I8,A)", st().max_dvprop1_id + 1, " AND IS INCREMENTED BY 1.  ");
    unit_write(out, "");
    line.ctx.info += 1;
}

void dvprop4_first(DesignLine& line) {
    dvprop4_information(line);
    ReaderCard& c = line.card;
    line.check(kDvprop4First);
    if (line.line_errors() > 0) return;
    st().ipid4 = c.ival(3);
    st().ifid4 = 0;
    st().pmin4t = real_or(c, 5, kPminFloor);
    st().delp4t = real_or(c, 6, dopt_delp());
    st().dpm4t = real_or(c, 7, dopt_dpmin());
    st().pmin4a = real_or(c, 8, kPminFree);
    st().delp4a = real_or(c, 9, dopt_delp());
    st().dpm4a = real_or(c, 10, dopt_dpmin());
    required_continuation(line, kDvprop4Code, c.ival(2));
}

// One DVPROP1 relation made from a DVPROP4 ply line: field number fid,
// constant term c0, design variable dvid with coefficient coef.
void dvprop4_relation(const DesignLine& line, int fid, double pmin, double c0, double delp,
                      double dpmin, int dvid, double coef, int split) {
    const IntRows iddp1("IDDP1", 2);
    const IntRows idp1("IDP1", 4);
    const DblRows rdp1("RDP1", 4);
    const IntRows idp1dv("IDP1DV", 1);
    const DblRows rdp1ci("RDP1CI", 1);
    const int n = st().indvp1 + 1;
    const int p = st().indp1d + 1;
    if (!position_fits(line, n, {iddp1.rows(), idp1.rows(), rdp1.rows()})) return;
    if (!position_fits(line, p, {idp1dv.rows(), rdp1ci.rows()})) return;
    st().indvp1 = n;
    st().indp1d = p;
    relation_directory("IDDP1", n, ++st().max_dvprop1_id);
    idp1(n, 1) = st().ipid4;
    idp1(n, 2) = fid;
    idp1(n, 3) = p;
    idp1(n, 4) = p;
    rdp1(n, 1) = pmin;
    rdp1(n, 2) = c0;
    rdp1(n, 3) = delp;
    rdp1(n, 4) = dpmin;
    idp1dv(p) = dvid;
    rdp1ci(p) = coef;
    mark_split("JDP1", n, split);
}

void dvprop4_ply(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check(kDvprop4Ply);
    const bool thickness_orphans = !c.given(4) && (c.given(3) || c.given(5) || c.given(9));
    const bool angle_orphans = !c.given(7) && (c.given(6) || c.given(8) || c.given(10));
    if (thickness_orphans) line.error(129331);
    if (angle_orphans) line.error(129331);
    const int split_t = split_mark(line, 9, 129537);
    const int split_a = split_mark(line, 10, 129541);
    if (split_t) st().split = 1;
    const int i = st().ifid4++;
    if (line.line_errors() > 0) return;

    if (c.is_int(4))
        dvprop4_relation(line, 101 + i, st().pmin4t, real_or(c, 3, 0.0), st().delp4t, st().dpm4t,
                         c.ival(4), real_or(c, 5, 1.0), split_t);
    if (c.is_int(7))
        dvprop4_relation(line, 501 + i, st().pmin4a, real_or(c, 6, 0.0), st().delp4a, st().dpm4a,
                         c.ival(7), real_or(c, 8, 1.0), split_a);
}

// ---- DLIB ----------------------------------------------------------------------

constexpr FieldTypeCodes kDlibFirst{"DLIB", "IGT0", "BCD", "IGT0", "I1T6", "I1T6",
                                    "IGE0", "BLNK", "BLNK", "BLNK"};
constexpr FieldTypeCodes kDlibNext{"+", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                                   "IGT0B", "BLNK", "BLNK", "BLNK"};

constexpr int kLibraryFirst = 15;
constexpr int kLibraryLast = 25;
constexpr int kKindBeam = 2;
constexpr int kKindPlate = 3;

void dlib_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check(kDlibFirst);
    // The further checks of a field whose type check passed.
    const auto fits = [&c](int k, std::string_view type) {
        return field_fits_type(c.fields, k, type);
    };
    const auto invalid = [&line](int k) {
        line.card.arg(2) = k;
        line.error(120002);
    };
    if (fits(2, "IGT0") && (c.ival(2) < kLibraryFirst || c.ival(2) > kLibraryLast)) invalid(2);
    if (fits(4, "IGT0") && c.ival(4) < 1) invalid(4);
    if (fits(5, "I1T6") && fits(6, "I1T6") && !(c.ival(5) <= c.ival(6) && c.ival(6) < 7)) invalid(6);
    if (fits(7, "IGE0") && (c.ival(7) % 2 != 0 || c.ival(7) > 16)) invalid(7);
    st().lid = c.ival(2);
    if (line.line_errors() > 0) return;

    st().ndlib += 1;
    int kind = kKindBeam;
    if (c.given(3)) {
        const std::string word = upper_n(c, 3, 6);
        if (word.compare(0, 4, "BEAM") == 0 || word.compare(0, 4, "PBAR") == 0) {
            kind = kKindBeam;
        } else if (word.compare(0, 5, "PLATE") == 0 || word.compare(0, 6, "PSHELL") == 0) {
            kind = kKindPlate;
        } else {
            invalid(3);
        }
    }

    const int lid = st().lid;
    const int width = kvc11a(11);
    const IntRows libtab("LIBTAB", width);
    if (libtab.exists() && width >= 5 && lid <= libtab.rows()) {
        libtab(lid, 1) = kind;
        for (int w = 2; w <= 5; ++w) libtab(lid, w) = c.ival(w + 2);
    }
    if (line.line_errors() == 0) required_continuation(line, kDlibCodeBulk, lid);
}

void dlib_next(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check(kDlibNext);
    blank_then_data(line, 2, 10);
    if (line.line_errors() > 0) return;
    const int lid = st().lid;
    const int width = kvc11a(14);
    const IntRows isptab("ISPTAB", width);
    if (!isptab.exists() || width < 6 || lid < 1 || lid > isptab.rows()) return;
    for (int w = 1; w <= 6; ++w) isptab(lid, w) = c.is_int(w + 1) ? c.ival(w + 1) : 0;
}

constexpr std::array<DesignEntryHandlers, 5> kHandlers{{
    {kDvprop1Code, dvprop1_first, dvprop1_next},
    {kDvprop2Code, dvprop2_first, dvprop2_next},
    {kDvprop3Code, dvprop3_first, dvprop3_next},
    {kDvprop4Code, dvprop4_first, dvprop4_ply},
    {kDlibCodeBulk, dlib_first, dlib_next},
}};

}  // namespace

int dvprop3_section_code(std::string_view name) {
    struct Section {
        std::string_view name;
        int code;
    };
    static constexpr Section kSections[] = {
        {"SQUARE", 1}, {"RECT", 2},  {"CIRCLE", 3}, {"TUBE", 4},   {"SPAR", 5},
        {"BOX3", 6},   {"BOX4", 7},  {"IBEAM", 8},  {"RAIL", 9},   {"TEE", 10},
        {"ANGLE", 11}, {"SOLID", 12}, {"PLATE1", 12}, {"SAND2", 14}, {"SAND", 13},
    };
    const std::string_view head = name.substr(0, 6);
    for (const Section& s : kSections)
        if (head.size() >= s.name.size() && head.compare(0, s.name.size(), s.name) == 0) return s.code;
    return 0;
}

double default_relation_pmin(int property_kind, int fid) {
    bool free = false;
    switch (property_kind) {
        case 2: free = fid >= 9 || fid == 6; break;                       // PBAR
        case 3: free = fid >= 5; break;                                   // PSHELL
        case 5: free = fid == 1 || fid == 2; break;                       // PELAS
        case 6:                                                           // PCONM3
            free = fid == 1 || fid == 2 || fid == 3 || fid == 6 || fid == 8 || fid == 9;
            break;
        case 9: case 10: case 11: case 12: free = true; break;            // PDAMP PMASS PVISC PELASH
        default: break;
    }
    return free ? kPminFree : kPminFloor;
}

std::span<const DesignEntryHandlers> property_relation_handlers() { return kHandlers; }

}  // namespace kelvora
