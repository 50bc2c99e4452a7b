// Field type checking of bulk data card images and the scalar point
// reference checks.
#include "input/field_check.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {
namespace {

constexpr std::size_t kCodeWidth = 6;

// The vocabulary with the expected-value texts exactly as printed.
constexpr FieldTypeCode kTypeCodes[] = {
    // Real values.
    {"REA", "REAL"},
    {"RGT0", "REAL >   0"},
    {"RGE0", "REAL > = 0"},
    {"RLT0", "REAL <   0"},
    {"RLE0", "REAL < = 0"},
    {"RNE0", "REAL < > 0"},
    {"REQ0", "REAL = 0"},
    {"REALB", "REAL          OR   BLANK"},
    {"RGT0B", "REAL >   0    OR   BLANK"},
    {"RGE0B", "REAL > = 0    OR   BLANK"},
    {"RLT0B", "REAL <   0    OR   BLANK"},
    {"RLE0B", "REAL < = 0    OR   BLANK"},
    {"RNE0B", "REAL < > 0    OR   BLANK"},
    {"REQ0B", "REAL = 0    OR   BLANK"},
    {"REALC", "REAL          OR   CHARACTER OR BLANK"},
    {"RGT0C", "REAL >   0    OR   CHARACTER OR BLANK"},
    {"RGE0C", "REAL > = 0    OR   CHARACTER OR BLANK"},
    {"RLT0C", "REAL <   0    OR   CHARACTER OR BLANK"},
    {"RLE0C", "REAL < = 0    OR   CHARACTER OR BLANK"},
    {"RNE0C", "REAL < > 0    OR   CHARACTER OR BLANK"},
    {"REQ0C", "REAL = 0    OR   CHARACTER OR BLANK"},
    // A real or an integer.
    {"REAINT", "REAL          OR   INTEGER"},
    {"RGTINT", "REAL >   0    OR   INTEGER"},
    {"RGEINT", "REAL > = 0    OR   INTEGER"},
    {"RLTINT", "REAL <   0    OR   INTEGER"},
    {"RLEINT", "REAL < = 0    OR   INTEGER"},
    {"RNEINT", "REAL < > 0    OR   INTEGER"},
    {"REAIGT", "REAL          OR   INTEGER > 0"},
    {"RGTIGT", "REAL >   0    OR   INTEGER > 0"},
    {"RGEIGT", "REAL > = 0    OR   INTEGER > 0"},
    {"RLTIGT", "REAL <   0    OR   INTEGER > 0"},
    {"RLEIGT", "REAL < = 0    OR   INTEGER > 0"},
    {"RNEIGT", "REAL < > 0    OR   INTEGER > 0"},
    {"REAIGE", "REAL          OR   INTEGER > = 0"},
    {"RGTIGE", "REAL >   0    OR   INTEGER > = 0"},
    {"RGEIGE", "REAL > = 0    OR   INTEGER > = 0"},
    {"RLTIGE", "REAL <   0    OR   INTEGER > = 0"},
    {"RLEIGE", "REAL < = 0    OR   INTEGER > = 0"},
    {"RNEIGE", "REAL < > 0    OR   INTEGER > = 0"},
    // Any real, an integer in a range, or a blank.
    {"RIGT0B", "REAL   OR   INTEGER > 0    OR   BLANK"},
    {"RIGE0B", "REAL   OR   INTEGER >= 0    OR   BLANK"},
    {"RI1T3B", "REAL       OR   INTEGER = {1,2,3}  OR   BLANK"},
    {"RI0TMB", "REAL  OR   0 <= INTEGER <= 1000000 OR   BLANK"},
    // Integers.
    {"INTE", "INTEGER"},
    {"IGT0", "INTEGER >   0"},
    {"IGE0", "INTEGER > = 0"},
    {"I0T1", "INTEGER = {0,1}"},
    {"I1T3", "INTEGER = {1,2,3}"},
    {"I1T6", "INTEGER = {1 OR 2 OR 3 OR 4 OR 5 OR 6}"},
    {"I0T6", "INTEGER = {0 OR 1 OR 2 OR 3 or 4 OR 5 OR 6}"},
    {"I1C6", "INTEGER = ANY COMB. 1-6 WITH NO IMBEDDED BLANKS"},
    {"I7O1C6", "INTEGER = 7 OR ANY COMB. 1-6 WITH NO IMBEDDED BLANKS"},
    {"IEM1", "INTEGER = {-1}"},
    {"IM1GT", "{-1}         OR   INT > 0"},
    {"IM1GE", "INT >= -1"},
    {"INTEB", "INT           OR   BLANK"},
    {"IGT0B", "INT >  0      OR   BLANK"},
    {"IGE0B", "INT >= 0      OR   BLANK"},
    {"I0T1B", "INT= {0,1}    OR   BLANK"},
    {"I1T3B", "INT= {1,2,3}  OR   BLANK"},
    {"I0T6B", "INT= {0 or 1 or 2 or 3 or 4 or 5 or 6}  OR BLANK"},
    {"I1T6B", "INT= {1 or 2 or 3 or 4 or 5 or 6}  OR BLANK"},
    {"I1C6B", "ANY COMB. 1-6 WITH NO IMBEDDED BLANKS OR BLANK"},
    {"I1C6B0", "0 OR ANY COMB. 1-6 WITH NO IMBEDDED BLANKS OR BLANK"},
    {"IEM1B", "INT= {-1}     OR   BLANK"},
    {"IM1GTB", "{-1}       OR   INT > 0      OR   BLANK"},
    {"IM1GEB", "INT >= -1  OR BLANK"},
    {"INTBCD", "INTEGER OR WORD"},
    {"IGTBCD", "INTEGER > 0  OR WORD"},
    {"IGEBCD", "INTEGER >= 0  OR WORD"},
    {"INTTHB", "INTEGER OR THRU OR BLANK"},
    {"IGTTHB", "INTEGER > 0  OR THRU OR BLANK"},
    {"IGETHB", "INTEGER >= 0  OR THRU OR BLANK"},
    // Texts.
    {"BCD", "WORD OR BLANK"},
    {"NBC", "NON BLANK CHARACTER"},
    {"BLNK", "CHAR    = BLANK"},
    // The THRU code refuses integers and blanks (the readers pick THRU only
    // for a field that holds text); its text speaks of the whole field
    // position and is printed as it stands.
    {"THRU", "USE WORD THRU OR AN INTEGER NUMBER OR BLANK"},
    {"ANY", ""},
};
static_assert(std::size(kTypeCodes) == 78);

// A type code as six characters: cut to six, blank-filled.
struct Code6 {
    std::array<char, kCodeWidth> c{};
    explicit Code6(std::string_view type) {
        c.fill(' ');
        type.substr(0, std::min(type.size(), kCodeWidth)).copy(c.data(), kCodeWidth);
    }
    std::string_view view() const { return {c.data(), kCodeWidth}; }
    // Characters from..from+len-1 (from counted from 1).
    bool at(std::size_t from, std::string_view s) const {
        return view().substr(from - 1, s.size()) == s;
    }
    bool is(std::string_view s) const {
        std::string_view v = view();
        std::size_t n = v.find_last_not_of(' ');
        return v.substr(0, n == std::string_view::npos ? 0 : n + 1) == s;
    }
    char ch(std::size_t pos) const { return c[pos - 1]; }
};

bool is_component_code(int value) {
    std::int32_t components[6];
    return kv0461(value, components) >= 0;
}

bool real_fits(const Code6& t, double v) {
    if (t.at(1, "REA")) return true;
    if (t.is("RIGT0B") || t.is("RIGE0B") || t.is("RI1T3B") || t.is("RI0TMB")) return true;
    if (t.at(1, "RGT")) return v > 0.0;
    if (t.at(1, "RGE")) return v >= 0.0;
    if (t.at(1, "RLT")) return v < 0.0;
    if (t.at(1, "RLE")) return v <= 0.0;
    if (t.at(1, "RNE")) return v != 0.0;
    if (t.at(1, "REQ")) return v == 0.0;
    return t.at(1, "ANY");
}

bool integer_fits(const Code6& t, std::int32_t v) {
    if (t.at(1, "INT") || t.at(4, "INT")) return true;
    if (t.at(1, "IGT") || t.at(2, "IGT") || t.at(4, "IGT")) return v >= 1;
    if (t.at(1, "IGE") || t.at(2, "IGE") || t.at(4, "IGE")) return v >= 0;
    if (t.at(1, "I0T1")) return v == 0 || v == 1;
    if (t.at(1, "I1T3") || t.at(2, "I1T3")) return v >= 1 && v <= 3;
    if (t.at(1, "I1T6")) return v >= 1 && v <= 6;
    if (t.at(1, "I0T6")) return v >= 0 && v <= 6;
    if (t.is("I1C6B0") || t.at(1, "I1C6")) return is_component_code(v);
    if (t.is("I7O1C6")) return v == 7 || is_component_code(v);
    if (t.at(1, "IEM1")) return v == -1;
    if (t.is("RI0TMB")) return v >= 0 && v <= 1000000;
    if (t.at(1, "IM1GT")) return v == -1 || v >= 1;
    if (t.at(1, "IM1GE")) return v >= -1;
    return t.at(1, "ANY");
}

bool begins_with_thru(std::string_view text) {
    if (text.size() < 4) return false;
    static constexpr std::string_view kThru = "THRU";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kThru[i]) return false;
    }
    return true;
}

bool text_fits(const Code6& t, bool blank, std::string_view text) {
    if (t.is("BCD") || t.at(4, "BCD") || t.ch(5) == 'C') return true;
    if (t.at(4, "THB")) return blank || begins_with_thru(text);
    if (t.is("BLNK")) return blank || kvc12e.level(5) != 0;
    if (t.ch(5) == 'B' || t.ch(6) == 'B') return blank;
    if (t.at(1, "ANY")) return true;
    if (t.is("THRU")) return !blank && begins_with_thru(text);
    if (t.is("NBC")) return !blank;
    return false;
}

// The lines written for a field kind outside 0..3, before the run ends.
[[noreturn]] void bad_field_kind() {
    const int out = kvc11i(4);
    fprint(out, "(5X,A)", "ERROR MESSAGE FROM ROUTINE KV12CK.");
    fprint(out, "(5X,A)", "ERROR FOR PROGRAM DEBBUGING, INDEX SHOULD BE 1,2 OR 3");
    fprint(out, "(5X,A)", "   ***** CALL TOLMA ***** ");
    kv0998(" PROGRAMMING ERROR IN KV12CK");
}

// The expected-value lines of a bad field.
void write_expected(const Code6& t) {
    const int out = kvc11i(4);
    fprint(out, "(5X,A)", "THE EXPECTED VALUE SHOULD BE:");
    std::string_view expected = field_type_expected(t.view());
    if (!expected.empty()) {
        fprint(out, "(6X,A)", expected);
        return;
    }
    fprint(out, "(7X,A)", "DESCRIBED IN MANUAL VOL. II.");
    unit_write(out, " ");
    fprint(out, "(2X,A)", "ERROR FOR PROGRAM DEBBUGING, CHECK ROUTINE KV12CK");
    fprint(out, "(2X,A)", "AN ERROR MESSAGE SHOULD PROVIDE MORE INFORMATION");
    fprint(out, "(2X,A)", "INFORMATION OR A VARIABLE TYPE HAS NOT BEEN DEFINED");
    fprint(out, "(2X,A,A)", "THE TYPE IS:", t.view());
}

// The message argument words the checks fill: at least two.
void require_iarg(std::span<int> iarg, std::size_t words, const char* routine) {
    if (iarg.size() < words) kv0998(std::string(" PROGRAMMING ERROR IN ") + routine);
}

}  // namespace

std::span<const FieldTypeCode> field_type_codes() { return kTypeCodes; }

std::string_view field_type_expected(std::string_view type) {
    Code6 t(type);
    for (const FieldTypeCode& row : kTypeCodes)
        if (t.is(row.code)) return row.expected;
    return {};
}

bool field_fits_type(const CardFields& fields, int k, std::string_view type) {
    const Code6 t(type);
    switch (fields.indx(k)) {
        case kFieldReal:
            return real_fits(t, fields.rval(k));
        case kFieldInteger:
            return integer_fits(t, fields.ival(k));
        case kFieldText: {
            std::string_view text = fields.cval(k);
            return text_fits(t, text.empty() || text[0] == ' ', text);
        }
        case kFieldEmpty:
            return text_fits(t, true, {});
        default:
            bad_field_kind();
    }
}

int kv12ck(int entry_code, const CardFields& fields, const FieldTypeCodes& types) {
    int nbad = 0;
    for (int f = 2; f <= 10; ++f) {
        const std::string_view type = types[static_cast<std::size_t>(f - 1)];
        if (field_fits_type(fields, f, type)) continue;
        ++nbad;
        const int iarg[2] = {entry_code, f};
        kv1299("KV12CK", 129002, iarg);
        write_expected(Code6(type));
    }
    return nbad;
}

int kv1220(int id, int component, std::span<const std::int32_t> spoints, int& position,
           std::span<int> iarg) {
    position = 0;
    if (spoints.empty() || component == 0) return 0;
    require_iarg(iarg, 2, "KV1220");
    position = kv0431(spoints.data(), 1, static_cast<int>(spoints.size()), 1, id);
    if (position == 0) return 0;
    iarg[1] = id;
    kv1299("KV1220", 129094, iarg);
    return 1;
}

int kv1221(int id, int component, std::span<const std::int32_t> spoints, int& position,
           std::span<int> iarg) {
    position = 0;
    if (id == 0 || component != 0) return 0;
    if (!spoints.empty())
        position = kv0431(spoints.data(), 1, static_cast<int>(spoints.size()), 1, id);
    if (position != 0) return 0;
    require_iarg(iarg, 2, "KV1221");
    iarg[1] = id;
    kv1299("KV1221", 129412, iarg);
    return 1;
}

void kv1295(std::string_view routine, int code, int& nerr, int value, std::span<int> iarg,
            std::span<const double> rarg) {
    if (code <= 0) return;
    require_iarg(iarg, 1, "KV1295");
    ++nerr;
    iarg[0] = value;
    kv1299(routine, code, iarg, rarg);
}

}  // namespace kelvora
