// kv12rr, the response reader, and its DRESP1 entry.
#include "design/response_reader.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "data/unit_table.hpp"
#include "input/card_reader.hpp"
#include "input/property_reader.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

ResponseReaderState response_reader;

namespace {

constexpr std::string_view kName = "KV12RR";
constexpr int kDresp1 = 56;

// ---- Response types ------------------------------------------------------------

struct TypeWord {
    std::string_view word;
    int type;
    bool whole;  // the whole word must match (else: its own length)
};

constexpr TypeWord kTypeWords[] = {
    {"MASS", 1, false},     {"VOLUME", 2, false},  {"DISP", 3, false},     {"FORCE", 4, false},
    {"STRESS", 5, false},   {"FINDEX", 5, false},  {"STRAIN", 6, false},   {"EIGN", 7, true},
    {"EIGEN", 7, true},     {"FREQ", 7, true},     {"GSTRESS", 8, false},  {"TEMP", 9, false},
    {"SENERGY", 10, false}, {"DDISP", 11, false},  {"DVELO", 12, false},   {"DACCL", 13, false},
    {"DACCE", 13, false},   {"DFORCE", 14, false}, {"DSTRESS", 15, false}, {"DSTRAIN", 16, false},
    {"DGSTRESS", 17, false}, {"MDISP", 18, false}, {"MVELO", 19, false},   {"MACCL", 20, false},
    {"MACCE", 20, false},   {"EVECT", 21, false},  {"RFREQ", 23, false},   {"REVECT", 24, false},
    {"INERTIA", 25, false}, {"LAMA", 26, false},   {"UFDISP", 27, false},  {"UFVELO", 28, false},
    {"UFACCE", 29, false},  {"RMSDISP", 30, false}, {"RMSVELO", 31, false}, {"RMSACCE", 32, false},
    {"RMSACCL", 32, false}, {"PSDDISP", 33, false}, {"PSDVELO", 34, false}, {"PSDACCE", 35, false},
    {"PSDACCL", 35, false},
};

constexpr int kUnknownType = 36;

bool one_of(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Types whose attributes are grids or modes (no property class).
bool grid_based(int t) {
    return one_of(t, {3, 8, 9, 11, 12, 13, 17, 18, 19, 20, 21, 24}) || (t >= 30 && t <= 35);
}

// Types that keep an attribute list in IRSP1A.
bool has_attributes(int t) {
    return (t >= 1 && t <= 6) || t == 8 || t == 9 || (t >= 11 && t <= 22) || t == 24 ||
           (t >= 27 && t <= 35);
}

// Types whose attribute lists take THRU ranges.
bool takes_thru(int t) { return one_of(t, {3, 8, 9, 17, 21, 24}); }

std::string_view trimmed(std::string_view s) {
    const std::size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string_view{} : s.substr(0, n + 1);
}

// The first 8 characters of a field image, blank-filled.
std::string word8(const ReaderCard& card, int k) {
    std::string w(card.cval(k).substr(0, 8));
    w.resize(8, ' ');
    return w;
}

// ---- Field types of the DRESP1 first line ----------------------------------------

using SixTypes = std::array<std::string_view, 6>;  // fields 5..10

SixTypes dresp1_field_types(int t, bool field8_text, bool strict) {
    if (t == 1 || t == 2) return {"BCD", "BLNK", "BLNK", "IGT0B", "IGT0B", "IGT0B"};
    if (t == 3 || t == 8 || t == 17) {
        if (field8_text) return {"BLNK", "IGT0B", "IGT0", "BCD", "IGT0B", "BLNK"};
        return {"BLNK", "IGT0B", "IGT0", strict ? "IGT0" : "IGT0B", "ANY", "ANY"};
    }
    if (one_of(t, {4, 5, 6, 14, 15, 16})) {
        if (field8_text) return {"BCD", "IGT0B", "IGT0", "BCD", "IGT0B", "BLNK"};
        return {"BCD", "IGT0B", "IGT0", strict ? "IGT0" : "IGT0B", "IGT0B", "IGT0B"};
    }
    if (t == 7 || t == 23) return {"IGT0B", "IGT0B", "IGT0B", "BLNK", "BLNK", "BLNK"};
    if (t == 9) {
        if (field8_text) return {"BLNK", "IGT0B", "BLNK", "BCD", "IGT0B", "BLNK"};
        return {"BLNK", "IGT0B", "BLNK", strict ? "IGT0" : "IGT0B", "ANY", "ANY"};
    }
    if (t == 10) return {"BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"};
    if (one_of(t, {11, 12, 13, 18, 19, 20})) {
        if (field8_text) return {"BLNK", "IGT0B", "IGT0", "BCD", "IGT0B", "BLNK"};
        return {"BLNK", "IGT0B", "IGT0", "IGT0B", "IGT0B", "IGT0B"};
    }
    if (t == 21 || t == 24) {
        if (field8_text) return {"IGT0", "IGT0B", "I1C6", "BCD", "IGT0B", "BLNK"};
        return {"IGT0", "IGT0B", "I1C6", strict ? "IGT0" : "IGT0B", "ANY", "ANY"};
    }
    if (t == 25) return {"BLNK", "BLNK", "IGT0", "BLNK", "BLNK", "BLNK"};
    if (t == 26) return {"IGT0B", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK"};
    if (t >= 27 && t <= 29) return {"ANY", "IGT0B", "IGT0", "IGT0B", "IGT0B", "IGT0B"};
    // 30 to 35
    if (field8_text) return {"BLNK", "IGT0B", "I1T6", "BCD", "IGT0B", "BLNK"};
    return {"BLNK", "IGT0B", "I1T6", strict ? "IGT0" : "IGT0B", "IGT0B", "IGT0B"};
}

// ---- PTYPE words -------------------------------------------------------------------

struct PtypeRule {
    std::initializer_list<std::string_view> words;
    int message;
};

// The words field 5 accepts for a type (each compared on its own length);
// null when the type does not check its PTYPE word.
const PtypeRule* ptype_rule(int t, std::string_view rtype) {
    static const PtypeRule kMass{{"MAT", "PROD", "PBEAM", "PBAR", "PSHELL", "PSOLID", "PCONM3", "PSHEAR",
                                  "PMASS", "PROP", "PAXIS"},
                                 129064};
    static const PtypeRule kVolume{
        {"MAT", "PROD", "PBEAM", "PBAR", "PSHELL", "PSOLID", "PROP", "PSHEAR", "PAXIS"}, 129067};
    static const PtypeRule kForce{{"ELEM", "PROD", "PBEAM", "PBAR", "PSHELL", "PELAS", "PSHEAR", "PVECTOR",
                                   "PROP", "PCOMP", "PBUSH"},
                                  129027};
    static const PtypeRule kFindex{{"PCOMP", "ELEM", "PROP"}, 129299};
    static const PtypeRule kStress{{"ELEM", "PROD", "PBEAM", "PBAR", "PSHELL", "PSOLID", "PELAS", "PSHEAR",
                                    "PROP", "PCOMP", "PAXIS", "PBUSH"},
                                   129166};
    static const PtypeRule kStrain{{"ELEM", "PSHELL", "PSOLID", "PROP", "PAXIS", "PBUSH"}, 129028};
    static const PtypeRule kDforce{{"ELEM", "PROD", "PBEAM", "PBAR", "PSHELL", "PELAS", "PSHEAR", "PDAMP",
                                    "PVISC", "PVECTOR", "PBUSH", "PROP"},
                                   129120};
    static const PtypeRule kDstress{{"ELEM", "PROD", "PBEAM", "PBAR", "PSHELL", "PSOLID", "PELAS", "PSHEAR",
                                     "PROP", "PAXIS", "PBUSH"},
                                    129006};
    switch (t) {
        case 1: return &kMass;
        case 2: return &kVolume;
        case 4: return &kForce;
        case 5: return rtype.starts_with("FINDEX") ? &kFindex : &kStress;
        case 6:
        case 16: return &kStrain;
        case 14: return &kDforce;
        case 15: return &kDstress;
        default: return nullptr;
    }
}

// ---- Lines ---------------------------------------------------------------------------

ResponseReaderState& st() { return response_reader; }

void error_at(const DesignLine& line, int code, int field) {
    line.card.arg(2) = field;
    line.error(code);
}

// The attributes of fields 8..10 (modes 0 and 1) or of a solution-control
// set (modes 2 and 3) for the row just stored.
void store_attributes(const DesignLine& line, int row, bool& full) {
    ReaderCard& card = line.card;
    ResponseReaderState& s = st();
    if (s.attribute_mode == 2 || s.attribute_mode == 3) {
        const int id = card.ival(9);
        const IntRows idset("IDSET", 2);
        const IntRows iset("ISET", 2);
        const int nset = std::min({s.nset, idset.rows(), iset.rows()});
        int found = 0;
        for (int r = 1; r <= nset && found == 0; ++r)
            if (idset(r, 2) == id) found = r;
        if (found == 0) {
            error_at(line, 129488, id);
            return;
        }
        const int first = iset(found, 1);
        const int count = iset(found, 2);
        if (count <= 0) {
            append_response_attribute(line, row, -2, full);
            return;
        }
        const IntRows jset("JSET", 1);
        for (int m = first; m < first + count; ++m) {
            // A member outside JSET would be a fault of the set tables.
            if (m < 1 || m > jset.rows()) break;
            if (!append_response_attribute(line, row, jset(m), full)) return;
        }
        return;
    }
    // Field 8 as text is ALL (-2).
    if (card.given(8)) append_response_attribute(line, row, card.is_text(8) ? -2 : card.ival(8), full);
    for (int k = 9; k <= 10; ++k) {
        if (!card.given(k)) {
            if (s.strict()) break;
            continue;
        }
        append_response_attribute(line, row, card.is_text(k) ? -1 : card.ival(k), full);
    }
}

// The line after a DRESP1 first line on which a count grew.
void rtype_line(const std::string& label) {
    const int out = kvc11i(4);
    unit_write(out, "");
    unit_write(out, " THE ABOVE WARNINGS OR ERRORS WERE CHECKED FOR RTYPE  EQUAL " + label);
}

void dresp1_body(DesignLine& line) {
    ResponseReaderState& s = st();
    ReaderCard& card = line.card;
    const bool strict = s.strict();
    bool full = false;

    // 1. Row and response type.
    const int row = ++s.inrsp1;
    const IntRows iresp1("IRESP1", 7);
    s.label = word8(card, 4);
    const std::string rtype = card.upper(4, 8);
    const int t = dresp1_response_type(rtype);
    s.irtype = t;
    iresp1(row, 1) = t;
    s.attribute_mode = 0;
    s.thru_allowed = takes_thru(t);
    if (t == 21) s.evect = 1;
    if (t == 24) s.revect = 1;
    if (t == 25) s.inertia = 1;

    // 2. Field checks.
    if (t == kUnknownType) {
        error_at(line, 129005, 4);
    } else {
        const SixTypes f = dresp1_field_types(t, card.is_text(8), strict);
        line.check({"DRESP1", "IGT0", "ANY", "BCD", f[0], f[1], f[2], f[3], f[4], f[5]});
        if (t >= 27 && t <= 29) {
            if (card.is_int(7) && card.ival(7) > 4) error_at(line, 129609, 7);
            if (trimmed(kvc12f.view()).empty()) error_at(line, 129615, 4);
        }
    }
    // 3. PTYPE.
    s.ptype = card.upper(5, 8);
    s.ptype.resize(8, ' ');
    if (card.is_text(5)) {
        if (const PtypeRule* rule = ptype_rule(t, rtype)) {
            const bool ok = std::any_of(rule->words.begin(), rule->words.end(),
                                        [&](std::string_view w) { return s.ptype.starts_with(w); });
            if (!ok) error_at(line, rule->message, 5);
        }
    }
    if (card.is_int(5) && (t == 7 || t == 23) && card.is_int(7)) error_at(line, 129202, 5);
    if (!card.given(5) && (t == 1 || t == 2)) {
        for (int k = 8; k <= 10; ++k)
            if (card.given(k)) error_at(line, 129610, k);
    }

    // 4. Field 8 as a keyword.
    if (card.is_text(8)) {
        const std::string w = card.upper(8, 4);
        if (takes_thru(t)) {
            if (w.starts_with("ALL")) {
                s.attribute_mode = 1;
                if (card.given(9)) error_at(line, 129486, 8);
            } else if (w == "GSET") {
                s.attribute_mode = 2;
                if (!card.is_int(9)) error_at(line, 129487, 8);
            } else {
                error_at(line, 129058, 8);
            }
        } else if (one_of(t, {11, 12, 13, 18, 19, 20}) || (t >= 30 && t <= 35)) {
            if (w == "GSET") {
                s.attribute_mode = 2;
                if (!card.is_int(9)) error_at(line, 129487, 8);
            } else {
                error_at(line, 129483, 8);
            }
        } else if (one_of(t, {4, 5, 6, 14, 15, 16})) {
            if (w == "ESET") {
                s.attribute_mode = 3;
                if (!card.is_int(9)) error_at(line, 129487, 8);
                if (!s.ptype.starts_with("ELEM")) error_at(line, 129485, 8);
            } else {
                error_at(line, 129484, 8);
            }
        }
    }

    // 5. Blank sequence of fields 8..10 (strict mode); the blank-seen state
    // goes on to the continuation lines.
    if (strict) {
        blank_then_data(line, 8, 10);
    } else {
        line.list.blank_seen = false;
    }

    // 6. THRU.
    const bool skip9 = !strict && (s.attribute_mode == 1 || s.attribute_mode == 2);
    if (!skip9 && card.is_text(9)) {
        const bool thru9 = card.upper(9, 4) == "THRU";
        if (s.thru_allowed && !thru9) error_at(line, 129030, 9);
        if (thru9 && !card.given(10)) error_at(line, 129029, 10);
    }
    if (card.is_text(10) && s.thru_allowed && card.upper(10, 4) != "THRU") error_at(line, 129030, 10);

    // 7. Mass and volume attributes (strict mode).
    if (strict && (t == 1 || t == 2)) {
        if (card.is_text(5) && !card.is_int(8)) error_at(line, 129065, 8);
        if (!card.given(5) && card.given(8)) error_at(line, 129066, 8);
    }

    // 8. Mode number.
    if ((t == 7 || t == 23 || t == 26) && !card.is_int(5) && !card.is_int(7)) error_at(line, 129313, 5);

    // 9. Store.
    if (line.line_errors() != 0) return;
    iresp1(row, 5) = 0;
    const IntRows idrsp1("IDRSP1", 2);
    idrsp1(row, 1) = row;
    idrsp1(row, 2) = card.ival(2);
    const IntRows icrsp1("ICRSP1", 8);
    const std::string label = word8(card, 3);
    for (int c = 0; c < 8; ++c) icrsp1(row, c + 1) = static_cast<unsigned char>(label[static_cast<std::size_t>(c)]);
    const bool whole_model = s.ptype[0] == ' ' || s.ptype[0] == 'M';
    const IntRows nd("ND$", 1);
    nd(row) = (t == 1 || t == 2) && whole_model ? 0 : kv1259(s.ptype);
    int cls = 1;
    if (grid_based(t) || s.ptype[0] == 'E') {
        cls = 0;
    } else if (t == 1 || t == 2) {
        cls = s.ptype[0] == 'M' ? 2 : (s.ptype[0] == ' ' ? 0 : 1);
    }
    iresp1(row, 2) = cls;
    iresp1(row, 3) = card.given(6) && !one_of(t, {1, 2, 7, 23, 25}) ? card.ival(6) : 0;
    int word4 = card.ival(7);
    if (t == 7 || t == 23) word4 = card.is_int(5) ? card.ival(5) : card.ival(7);
    if (t == 21 || t == 24 || t == 26) word4 = card.ival(5);
    iresp1(row, 4) = word4;
    iresp1(row, 7) = (t == 21 || t == 24) ? card.ival(7) : 0;
    if (t == 7 || t == 21) s.highest_mode = std::max(s.highest_mode, word4);

    // 10. Attributes.
    iresp1(row, 6) = 0;
    if (has_attributes(t)) store_attributes(line, row, full);
}

void dresp1_first(DesignLine& line) {
    dresp1_body(line);
    if (line.ctx.errors != line.errors_at_start || line.ctx.iwarn != line.warnings_at_start)
        rtype_line(st().label);
}

void dresp1_continuation(DesignLine& line) {
    ResponseReaderState& s = st();
    ReaderCard& card = line.card;
    const bool strict = s.strict();
    const int t = s.irtype;
    const int row = s.inrsp1;
    bool full = false;

    // 1. ALL, GSET and ESET lists end on the first line.
    if (s.attribute_mode != 0) {
        line.error(129307);
        return;
    }
    // 2. Field checks by type.
    if (t == 1 || t == 2) {
        // PTYPE given (word 2 of a stored row not 0): property or material
        // ids; a blank PTYPE means the whole model and takes no ids.
        if (trimmed(s.ptype).empty()) {
            for (int k = 2; k <= 10; ++k)
                if (card.given(k)) error_at(line, 129610, k);
        } else {
            line.check({"+", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"});
        }
    } else if (takes_thru(t)) {
        // Any field; the values are checked as they are appended.
    } else if (t == 7 || t == 10 || t == 23) {
        line.check({"+", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"});
    } else if (t == 25 || t == 26 || t == kUnknownType) {
        const int out = kvc11i(4);
        unit_write(out, "     ERROR FROM KV12RR");
        unit_write(out, "     ERROR FOR DEBUGGING");
        unit_write(out, "     IRTYPE = " + edit_i(t, 12) + " CAN NOT BE CHECKED");
        ++line.ctx.errors;
        return;
    } else {
        line.check({"+", strict ? "IGT0" : "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                    "IGT0B", "IGT0B"});
    }
    // 3. Blank-then-data (strict mode), the state carried from the earlier lines.
    if (strict) blank_then_data(line, 2, 10, 129019, true);

    // 4. Append.
    if (line.line_errors() != 0 || row < 1) return;
    for (int k = 2; k <= 10; ++k) {
        if (!card.given(k)) continue;
        if (card.is_int(k)) {
            if (!append_response_attribute(line, row, card.ival(k), full)) return;
        } else if (card.is_text(k) && s.thru_allowed) {
            if (card.upper(k, 4) != "THRU") error_at(line, 129030, k);
            if (!append_response_attribute(line, row, -1, full)) return;
        } else {
            error_at(line, 120002, k);
            if (!append_response_attribute(line, row, 999999, full)) return;
        }
    }
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kDresp1, dresp1_first, dresp1_continuation},
};

}  // namespace

int dresp1_response_type(std::string_view rtype) {
    const std::string_view word = trimmed(rtype);
    for (const TypeWord& w : kTypeWords) {
        if (w.whole ? word == w.word : word.starts_with(w.word)) return w.type;
    }
    return kUnknownType;
}

bool append_response_attribute(const DesignLine& line, int row, int value, bool& full_reported) {
    ResponseReaderState& s = st();
    const IntRows irsp1a("IRSP1A", 1);
    if (!bounded_append(irsp1a, s.inrs1a, value)) {
        if (!full_reported) {
            full_reported = true;
            line.error(129016);
        }
        return false;
    }
    const IntRows iresp1("IRESP1", 7);
    if (iresp1(row, 5) == 0) iresp1(row, 5) = s.inrs1a;
    iresp1(row, 6) = s.inrs1a;
    return true;
}

std::span<const DesignEntryHandlers> response_handlers() { return kHandlers; }

void kv12rr(BulkReadContext& ctx) {
    ResponseReaderState& s = response_reader;
    s.relaxed = kvc12e(12) == 4 ? 0 : 1;
    std::vector<DesignEntryHandlers> handlers;
    for (auto table : {response_handlers(), synthetic_response_handlers(), constraint_objective_handlers()})
        handlers.insert(handlers.end(), table.begin(), table.end());
    // DOPT (55) and DAPPROX (71) were read by the prescan; 68 is a code of the
    // group without an entry.
    static constexpr int kPassedOver[] = {55, 68, 71};
    design_reader_loop(kName, ctx, s.card, s.list, handlers, kPassedOver, 129307);
}

}  // namespace kelvora
