// DOMAIN, DSPLIT, DSELECT and FINDEX/FINDEXN: the domain and selection
// entries of kv12rv.
#include "design/domain_selection_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/design_reader_frame.hpp"
#include "design/design_reader_support.hpp"
#include "design/equation_table_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

DomainSelectionReaderState domain_selection_reader;

namespace {

constexpr int kDomain = 317;
constexpr int kDsplit = 369;
constexpr int kDselect = 387;
constexpr int kFindex = 382;

// ---- DOMAIN -------------------------------------------------------------------------

constexpr FieldTypeCodes kDomainTypes = {"DOMAIN", "IGT0", "ANY",  "BLNK", "BLNK",
                                         "BLNK",   "BLNK", "BLNK", "BLNK", "BLNK"};

void domain_first(DesignLine& line) {
    DomainSelectionReaderState& st = domain_selection_reader;
    const ReaderCard& c = line.card;
    const int nbad = line.check(kDomainTypes);
    st.domain_id = c.ival(2);
    st.domain_keyword.clear();
    const int n = ++st.idomc;
    if (nbad > 0) return;
    const IntRows idomn("IDOMN", 31);
    idomn(n, 1) = n;
    idomn(n, 2) = st.domain_id;
    required_continuation(line, kDomain, st.domain_id);
}

// The domain element types: the word, its type code and the number of grids
// the element line must give (axis grids included).
struct DomainElement {
    std::string_view name;
    int code;
    int grids;
};
constexpr DomainElement kDomainElements[] = {
    {"BAR", 2, 2},    {"TRIA3", 4, 3},  {"QUAD4", 3, 4},   {"TETRA", 12, 4},  {"PENTA", 8, 6},
    {"HEXA", 7, 8},   {"RBE2", 100, 1}, {"BARX", 97, 4},   {"TRIAX3", 98, 5}, {"QUADX4", 99, 6},
};

// The element line: the first continuation line of a DOMAIN.
void domain_element_line(DesignLine& line, int n) {
    static constexpr FieldTypeCodes kTypes = {"+",     "BCD",   "IGT0",  "IGT0B", "IGT0B",
                                              "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"};
    DomainSelectionReaderState& st = domain_selection_reader;
    ReaderCard& c = line.card;
    int bad = line.check(kTypes);
    bad += blank_then_data(line, 2, 10);
    if (bad > 0) return;

    const IntRows idomn("IDOMN", 31);
    const std::string type = field_word(c, 2, 6);
    const DomainElement* element = nullptr;
    for (const DomainElement& e : kDomainElements)
        if (e.name == type) element = &e;
    if (element != nullptr) {
        idomn(n, 4) = element->code;
    } else {
        // Reported; the grids are stored all the same.
        c.arg(2) = st.domain_id;
        line.error(129178);
    }

    idomn(n, 5) = st.idomlc + 1;
    idomn(n, 6) = st.idomlc;
    idomn(n, 30) = st.idomvc + 1;
    idomn(n, 31) = -1;

    int given = 0;
    for (int k = 3; k <= 10; ++k) {
        idomn(n, k + 7) = c.given(k) ? c.ival(k) : 0;
        if (c.given(k)) ++given;
    }
    // Axisymmetric elements: the last two grids given are the axis.
    const auto axis = [&](int from_word, int corners) {
        idomn(n, 28) = idomn(n, from_word);
        idomn(n, 29) = idomn(n, from_word + 1);
        idomn(n, from_word) = 0;
        idomn(n, from_word + 1) = 0;
        idomn(n, 9) = corners;
    };
    if (element != nullptr && element->code == 98)
        axis(13, 3);
    else if (element != nullptr && element->code == 99)
        axis(14, 4);
    else if (element != nullptr && element->code == 97)
        axis(12, 2);
    else
        idomn(n, 9) = given;

    if (element != nullptr && given != element->grids) {
        c.arg(2) = element->grids;
        line.error(129279);
    }
}

// The GSET line: the members of a solution-control set appended to the
// domain's grid list.
void domain_gset(DesignLine& line, int n) {
    DomainSelectionReaderState& st = domain_selection_reader;
    ReaderCard& c = line.card;
    const IntRows idomn("IDOMN", 31);
    const IntRows idoml("IDOML", 1);
    const int sid = c.ival(3);
    const SolutionSets sets;
    bool named = false;
    for (int r = 1; r <= sets.count(); ++r) {
        if (sets.idset(r, 2) != sid) continue;
        named = true;
        const int members = sets.iset(r, 2);
        if (members == 0) {
            // Given as "ALL": reported, and the search goes on.
            c.arg(2) = sid;
            line.error(129646);
            continue;
        }
        const int from = sets.iset(r, 1);
        for (int m = 0; m < members; ++m) {
            if (!bounded_append(idoml, st.idomlc, sets.jset(from + m))) {
                list_full(line);
                break;
            }
        }
        break;
    }
    if (!named) {
        c.arg(2) = st.domain_id;
        c.arg(3) = sid;
        line.error(129193);
    }
    idomn(n, 6) = st.idomlc;
}

// A DGRID, GSET or DVAR keyword line or a continuation of its list.
void domain_keyword_line(DesignLine& line, int n) {
    static constexpr FieldTypeCodes kDgridTypes = {"+",     "IGTBCD", "IGT0B", "IGT0B", "IGT0B",
                                                   "IGT0B", "IGT0B",  "IGT0B", "IGT0B", "IGT0B"};
    static constexpr FieldTypeCodes kGsetTypes = {"+",    "IGTBCD", "IGT0", "BLNK", "BLNK",
                                                  "BLNK", "BLNK",   "BLNK", "BLNK", "BLNK"};
    static constexpr FieldTypeCodes kDvarTypes = {"+",     "IGTBCD", "IGTBCD", "IGT0B", "IGT0B",
                                                  "IGT0B", "IGT0B",  "IGT0B",  "IGT0B", "IGT0B"};
    DomainSelectionReaderState& st = domain_selection_reader;
    const ReaderCard& c = line.card;
    const std::string& kw = st.domain_keyword;
    const FieldTypeCodes* types = kw == "DGRID" ? &kDgridTypes
                                  : kw == "GSET" ? &kGsetTypes
                                  : kw == "DVAR" ? &kDvarTypes
                                                 : nullptr;
    if (types == nullptr) {
        line.error(120003);
        return;
    }
    int bad = line.check(*types);
    bad += blank_then_data(line, 3, 10);
    if (bad > 0) return;

    const IntRows idomn("IDOMN", 31);
    if (kw == "DGRID") {
        const IntRows idoml("IDOML", 1);
        for (int k = 3; k <= 10; ++k) {
            if (!c.is_int(k)) continue;
            if (!bounded_append(idoml, st.idomlc, c.ival(k))) {
                list_full(line);
                break;
            }
        }
        idomn(n, 6) = st.idomlc;
    } else if (kw == "GSET") {
        domain_gset(line, n);
    } else if (c.is_int(3)) {
        const IntRows idomdv("IDOMDV", 1);
        for (int k = 3; k <= 10; ++k) {
            if (!c.given(k)) continue;
            if (!bounded_append(idomdv, st.idomvc, c.ival(k))) {
                list_full(line);
                break;
            }
        }
        idomn(n, 31) = st.idomvc;
    } else if (c.is_text(3) && field_word(c, 3, 3) == "ALL") {
        idomn(n, 30) = -1;
        idomn(n, 31) = -1;
    } else {
        line.error(129191);
    }
}

void domain_continuation(DesignLine& line) {
    DomainSelectionReaderState& st = domain_selection_reader;
    const ReaderCard& c = line.card;
    const int n = st.idomc;
    if (c.lcont == 1) {
        // The line right after the first line is the element line.
        st.domain_keyword = "ELEMENT";
        line.list.blank_seen = false;
        domain_element_line(line, n);
        return;
    }
    if (c.is_text(2)) {
        st.domain_keyword = field_word(c, 2, 7);
        line.list.blank_seen = false;
    }
    domain_keyword_line(line, n);
}

// ---- DSPLIT -------------------------------------------------------------------------

constexpr FieldTypeCodes kDsplitTypes = {"DSPLIT", "IGT0", "ANY", "BCD", "IGTBCD",
                                         "ANY",    "ANY",  "ANY", "ANY", "ANY"};

// The property type code of a DSPLIT property word; -1 for an unknown word.
int dsplit_property_type(std::string_view w) {
    struct Name {
        std::string_view name;
        int code;
    };
    static constexpr Name kNames[] = {
        {"PROP", 0},    {"PROD", 1},    {"PBAR", 2},   {"PSHELL", 3}, {"PELAS", 5},
        {"PCONM3", 6},  {"PHBDY", 7},   {"PSHEAR", 8}, {"PDAMP", 9},  {"PMASS", 10},
        {"PVISC", 11},  {"PELASH", 12}, {"PCOMP", 13}, {"PAXIS", 14}, {"PVECTOR", 15},
        {"PBUSH", 17},  {"PK2UU", 18},  {"PM2UU", 19}, {"PGAP", 20},
    };
    for (const Name& nm : kNames)
        if (nm.name == w) return nm.code;
    return -1;
}

// The value of an RDSPLT word that was not given: the single-precision
// value of -1.0E+31.
constexpr double kNotGiven = static_cast<double>(-1.0e31f);

void dsplit_first(DesignLine& line) {
    DomainSelectionReaderState& st = domain_selection_reader;
    const ReaderCard& c = line.card;
    line.check(kDsplitTypes);
    int ptype = 0;
    if (c.is_text(4)) {
        ptype = dsplit_property_type(field_word(c, 4, 16));
        if (ptype < 0) line.error(129549);
    }
    if (c.is_text(5) && field_word(c, 5, 16) != "ALL") line.error(129551);

    const int n = ++st.indspt;
    st.idspst = 0;
    const IntRows idsplt("IDSPLT", 20);
    const DblRows rdsplt("RDSPLT", 3);
    for (int w = 1; w <= 20; ++w) idsplt(n, w) = 0;
    idsplt(n, 4) = -1;
    idsplt(n, 6) = -1;
    idsplt(n, 7) = -1;
    idsplt(n, 16) = -1;
    idsplt(n, 18) = -1;
    idsplt(n, 19) = 1;
    for (int w = 1; w <= 3; ++w) rdsplt(n, w) = kNotGiven;
    if (line.line_errors() > 0) return;

    const int id = c.ival(2);
    const IntRows iddspl("IDDSPL", 2);
    iddspl(n, 1) = n;
    iddspl(n, 2) = id;
    idsplt(n, 1) = c.is_int(5) ? c.ival(5) : c.is_text(5) ? -1 : id;
    idsplt(n, 2) = ptype;
    store_label(IntRows("IDSPLL", 8), n, c, 3);
}

enum DsplitSection : int { kNoSection = 0, kSplitDvar = 1, kSplitNdvar = 2, kCoarse = 3, kSplitSym = 4, kPlink = 5 };

// A DVAR, NDVAR or PLINK list line: the integers of fields 3 to 10 at the
// next free positions of the list's array.
void dsplit_list(const DesignLine& line, int n, int section) {
    DomainSelectionReaderState& st = domain_selection_reader;
    const ReaderCard& c = line.card;
    const IntRows idsplt("IDSPLT", 20);
    const char* name = section == kSplitDvar ? "IDSPDV" : section == kSplitNdvar ? "IDSPNV" : "IDSPLK";
    int& next = section == kSplitDvar ? st.ipspdv : section == kSplitNdvar ? st.ipspnd : st.indspl;
    const int first_word = section == kSplitDvar ? 3 : section == kSplitNdvar ? 5 : 17;
    const int count_word = first_word + 1;
    if (idsplt(n, first_word) == 0) {
        // Field 10 is a list field as well: a list whose only value stands
        // there still gets its first position.
        bool any = false;
        for (int k = 3; k <= 10; ++k) any = any || c.given(k);
        if (any) {
            idsplt(n, first_word) = next;
            idsplt(n, count_word) = 0;
        }
    }
    const IntRows list(name, 1);
    for (int k = 3; k <= 10; ++k) {
        if (!c.is_int(k)) continue;
        int used = next - 1;
        if (!bounded_append(list, used, c.ival(k))) {
            list_full(line);
            break;
        }
        next = used + 1;
        ++idsplt(n, count_word);
    }
}

// COARSE: the coarsening rule and its value.
void dsplit_coarse(DesignLine& line, int n) {
    ReaderCard& c = line.card;
    const std::string w = field_word(c, 3, 7);
    int type = 0;
    bool fits = false;
    int code = 0;
    if (w == "MAXELEM" || w == "NGROUP") {
        type = w == "MAXELEM" ? 1 : 2;
        fits = c.is_int(4) && c.ival(4) >= 1;
        code = 129612;
    } else if (w == "MINSIZE") {
        type = 3;
        fits = c.is_real(4) && c.rval(4) > 0.0;
        code = 129613;
    } else if (w == "PERCENT") {
        type = 4;
        fits = c.is_real(4) && c.rval(4) >= 0.0 && c.rval(4) <= 100.0;
        code = 129614;
    } else {
        c.arg(2) = 3;
        line.error(129611);
        return;
    }
    if (!fits) {
        c.arg(2) = 4;
        line.error(code);
        return;
    }
    const IntRows idsplt("IDSPLT", 20);
    const DblRows rdsplt("RDSPLT", 3);
    idsplt(n, 7) = type;
    if (type == 1) idsplt(n, 9) = c.ival(4);
    if (type == 2) idsplt(n, 10) = c.ival(4);
    if (type == 3) rdsplt(n, 1) = c.rval(4);
    if (type == 4) rdsplt(n, 2) = c.rval(4);
}

// SYM: the fabrication symmetry of the split.
void dsplit_sym(DesignLine& line, int n) {
    ReaderCard& c = line.card;
    const int errors_before = line.line_errors();
    int types[3] = {0, 0, 0};
    for (int k = 4; k <= 6; ++k) {
        if (!c.is_text(k)) continue;
        types[k - 4] = symmetry_type(field_word(c, k, 3));
        if (types[k - 4] == 0) {
            c.arg(2) = k;
            line.error(129524);
        }
    }
    int mirror = 0;
    int cyclic = 0;
    int extrusion = 0;
    for (const int t : types) {
        if (t >= 11 && t <= 13) ++mirror;
        if (t >= 21 && t <= 23) ++cyclic;
        if (t >= 31 && t <= 33) ++extrusion;
    }
    if (cyclic > 1) {
        c.arg(2) = 2;
        line.error(129525);
    }
    if (extrusion > 1) {
        c.arg(2) = 3;
        line.error(129525);
    }
    if (cyclic == 1 && mirror + extrusion >= 2) line.error(129591);
    if (cyclic >= 1 && !c.given(7)) line.error(129531);
    const bool duplicated = (types[0] != 0 && (types[0] == types[1] || types[0] == types[2])) ||
                            (types[1] != 0 && types[1] == types[2]);
    if (duplicated) line.error(129529);
    if (types[0] == 0 && types[1] == 0 && types[2] == 0) line.error(129592);
    if (c.is_int(9) && c.ival(9) != 1 && c.ival(9) != 2) line.error(129594);
    int angle = 1;
    if (c.given(10)) {
        const std::string w = field_word(c, 10, 6);
        if (w == "ANGSYM")
            angle = 1;
        else if (w == "ANGREP")
            angle = 0;
        else
            line.error(129624);
    }
    if (line.line_errors() > errors_before) return;

    const IntRows idsplt("IDSPLT", 20);
    const DblRows rdsplt("RDSPLT", 3);
    if (c.is_int(3))
        idsplt(n, 11) = c.ival(3);
    else if (c.is_text(3))
        idsplt(n, 11) = 0;
    for (int k = 4; k <= 6; ++k)
        if (c.is_text(k)) idsplt(n, k + 8) = types[k - 4];
    if (c.is_int(7)) idsplt(n, 15) = c.ival(7);
    if (c.is_int(9)) idsplt(n, 16) = c.ival(9);
    if (c.given(10)) idsplt(n, 19) = angle;
    if (c.is_real(8)) rdsplt(n, 3) = c.rval(8);
}

int dsplit_keyword(std::string_view w) {
    if (w == "DVAR") return kSplitDvar;
    if (w == "NDVAR") return kSplitNdvar;
    if (w == "COARSE") return kCoarse;
    if (w == "SYM") return kSplitSym;
    if (w == "PLINK") return kPlink;
    return kNoSection;
}

void dsplit_continuation(DesignLine& line) {
    static constexpr FieldTypeCodes kCoarseTypes = {"+",    "BCD",  "NBC",  "RGEIGT", "BLNK",
                                                    "BLNK", "BLNK", "BLNK", "BLNK",   "BLNK"};
    DomainSelectionReaderState& st = domain_selection_reader;
    ReaderCard& c = line.card;
    const int n = st.indspt;
    const auto field2_fault = [&] {
        c.arg(2) = 2;
        line.error(120002);
    };

    bool continued = false;
    if (c.is_text(2)) {
        const int section = dsplit_keyword(field_word(c, 2, 8));
        if (section == kNoSection) {
            field2_fault();
            return;
        }
        // Each section once per DSPLIT; DVAR and NDVAR exclude each other.
        const IntRows idsplt("IDSPLT", 20);
        bool again = false;
        switch (section) {
            case kSplitDvar:
            case kSplitNdvar: again = idsplt(n, 3) >= 1 || idsplt(n, 5) >= 1; break;
            case kCoarse: again = idsplt(n, 7) != -1; break;
            case kSplitSym: again = idsplt(n, 12) != 0 || idsplt(n, 13) != 0 || idsplt(n, 14) != 0; break;
            case kPlink: again = idsplt(n, 17) >= 1 || idsplt(n, 18) >= 1; break;
            default: break;
        }
        if (again) line.error(129543);
        st.idspst = section;
    } else if (c.given(2)) {
        field2_fault();
        return;
    } else if (st.idspst == kSplitDvar || st.idspst == kSplitNdvar || st.idspst == kPlink) {
        continued = true;
    } else {
        field2_fault();
        return;
    }

    switch (st.idspst) {
        case kCoarse: line.check(kCoarseTypes); break;
        case kSplitSym: line.check(kSymLineTypes); break;
        default: line.check(continued ? kMoreIdListTypes : kKeywordIdListTypes); break;
    }
    if (line.line_errors() > 0) return;

    switch (st.idspst) {
        case kCoarse: dsplit_coarse(line, n); break;
        case kSplitSym: dsplit_sym(line, n); break;
        default: dsplit_list(line, n, st.idspst); break;
    }
}

// ---- DSELECT ------------------------------------------------------------------------

constexpr FieldTypeCodes kDselectTypes = {"DSELECT", "IGT0",  "ANY", "RGT0", "BCD",
                                          "BCD",     "RGE0B", "ANY", "ANY",  "ANY"};

void dselect_first(DesignLine& line) {
    DomainSelectionReaderState& st = domain_selection_reader;
    ReaderCard& c = line.card;
    line.check(kDselectTypes);
    const int n = ++st.indslt;
    st.dselect_dvar_open = false;

    const double fract = c.is_real(4) ? c.rval(4) : 0.0;
    if (fract > 1.0 || !(fract > 0.0)) {
        c.arg(2) = 4;
        line.error(129649);
    }
    int btype = 1;
    if (c.is_text(5)) {
        const std::string w = field_word(c, 5, 16);
        if (w == "EXACT") {
            btype = 1;
        } else if (w == "UPPER") {
            btype = 2;
        } else {
            c.arg(2) = 5;
            line.error(129647);
        }
    }
    int gtype = 1;
    if (c.is_text(6)) {
        const std::string w = field_word(c, 6, 16);
        if (w == "AVG") {
            gtype = 1;
        } else if (w == "ABS") {
            gtype = 2;
        } else {
            c.arg(2) = 6;
            line.error(129648);
        }
    }
    if (line.line_errors() > 0) return;

    const IntRows iddslc("IDDSLC", 2);
    const IntRows idslct("IDSLCT", 4);
    const DblRows rdslct("RDSLCT", 2);
    iddslc(n, 2) = c.ival(2);
    store_label(IntRows("ICDSLC", 8), n, c, 3);
    idslct(n, 1) = btype;
    idslct(n, 2) = gtype;
    idslct(n, 3) = st.indslv + 1;
    idslct(n, 4) = 0;
    rdslct(n, 1) = fract;
    rdslct(n, 2) = c.is_real(7) ? c.rval(7) : 0.005;
}

void dselect_continuation(DesignLine& line) {
    DomainSelectionReaderState& st = domain_selection_reader;
    ReaderCard& c = line.card;
    const auto field2_fault = [&] {
        c.arg(2) = 2;
        line.error(120002);
    };
    if (c.is_text(2)) {
        if (field_word(c, 2, 4) != "DVAR") {
            field2_fault();
            return;
        }
        line.check(kKeywordIdListTypes);
        st.dselect_dvar_open = true;
    } else if (c.given(2) || !st.dselect_dvar_open) {
        field2_fault();
        return;
    } else {
        line.check(kMoreIdListTypes);
    }
    if (line.line_errors() > 0) return;

    const IntRows idslcv("IDSLCV", 1);
    for (int k = 3; k <= 10; ++k) {
        if (!c.is_int(k)) continue;
        if (!bounded_append(idslcv, st.indslv, c.ival(k))) {
            list_full(line);
            break;
        }
    }
    const IntRows idslct("IDSLCT", 4);
    idslct(st.indslt, 4) = st.indslv;
}

// ---- FINDEX and FINDEXN --------------------------------------------------------------

constexpr FieldTypeCodes kFindexTypes = {"FINDEX", "IGT0", "ANY", "ANY", "ANY",
                                         "ANY",    "ANY",  "ANY", "ANY", "ANY"};

char upper_ascii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Appends the text of fields `from` on to the entry's text row: each field
// up to its first blank, upper-cased (see append_equation_text).
void append_findex_text(const DesignLine& line, int from) {
    DomainSelectionReaderState& st = domain_selection_reader;
    st.findex_length = append_equation_text(line, "IFINDX", st.infndx, from, st.findex_length, true);
}

void findex_first(DesignLine& line) {
    DomainSelectionReaderState& st = domain_selection_reader;
    const ReaderCard& c = line.card;
    st.findex_first_errors = line.check(kFindexTypes);
    if (st.findex_first_errors > 0) return;
    const int n = ++st.infndx;
    const IntRows idfndx("IDFNDX", 2);
    const IntRows jfindx("JFINDX", 1);
    idfndx(n, 1) = n;
    idfndx(n, 2) = c.ival(2);
    // FINDEXN: the seventh character of the entry name is N.
    jfindx(n) = upper_ascii(c.cval(1)[6]) == 'N' ? 2 : 1;
    st.findex_length = 0;
    append_findex_text(line, 3);
}

void findex_continuation(DesignLine& line) {
    if (domain_selection_reader.findex_first_errors > 0) return;
    append_findex_text(line, 2);
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kDomain, domain_first, domain_continuation},
    {kDsplit, dsplit_first, dsplit_continuation},
    {kDselect, dselect_first, dselect_continuation},
    {kFindex, findex_first, findex_continuation},
};

}  // namespace

std::span<const DesignEntryHandlers> domain_selection_handlers() { return kHandlers; }

}  // namespace kelvora
