// The syntax check of solution control statements: the accepted forms as a
// table, one row per group of statements that share a form.
#include "input/solution_syntax.hpp"

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

namespace {

// What a row checks beyond the "=" of field 2.
enum class Form {
    Set,         // SET id = members
    Identifier,  // LOADCASE id, LOADCASE = id
    Coefficients,// LOADSEQ = c1, c2, ...
    Equals,      // "=" alone (the text behind it is free)
    Line,        // LINE = rows, width
    Value,       // "=" and field 3 an integer or one of the words
    Request,     // as Value; behind POST or BOTH a set in field 4
    Tsurf,       // TSURF = YES, ids... / NO
    Ssol,        // SSOL = YES [, FIXN] / NO
    Autorib,     // AUTORIB = id, r1 .. r5 [, n]
    Matrix,      // K2GG = name
};

// Which integer field 3 of a Value or Request row may hold.
enum class Number { None, Any, Positive };

// A word of a form: equal to the field's leading `len` characters,
// upper-cased and blank-padded.
struct Word {
    std::string_view text;
    int len;
};

struct Rule {
    std::vector<int> codes;
    Form form;
    Number number;
    std::vector<Word> words;
};

// The forms. Codes not listed are accepted without a check.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {{1}, Form::Set, Number::None, {}},
        {{2, 3}, Form::Identifier, Number::None, {}},
        {{4}, Form::Coefficients, Number::None, {}},
        {{5, 6, 7}, Form::Equals, Number::None, {}},
        {{8}, Form::Line, Number::None, {}},
        {{9}, Form::Value, Number::None, {{"SORT", 4}, {"BOTH", 4}, {"NONE", 4}, {"UNSORT", 6}}},
        {{10, 26, 83},
         Form::Value,
         Number::Any,
         {{"ALL", 5}, {"FIRST", 5}, {"LAST", 5}, {"FLAST", 5}, {"NONE", 5}}},
        {{11, 12, 13, 14, 15, 22, 24, 28, 35, 37, 40, 41, 47, 65, 66, 68, 69, 70, 74, 76, 85, 86},
         Form::Value,
         Number::Positive,
         {}},
        {{16, 17, 18, 19, 20, 21, 23, 27, 29, 38, 39, 43},
         Form::Request,
         Number::Positive,
         {{"ALL", 4}, {"NONE", 4}, {"POST", 4}, {"BOTH", 4}}},
        {{25},
         Form::Value,
         Number::None,
         {{"ALL", 6}, {"BOTH", 6}, {"GRID", 6}, {"MAT", 6}, {"NONE", 6}, {"PROP", 6}, {"SHAPE", 6}}},
        {{30, 31, 32, 33}, Form::Value, Number::Any, {{"YES", 3}, {"NO", 3}}},
        {{34}, Form::Value, Number::Any, {{"BOTH", 6}, {"NONE", 6}, {"POST", 6}, {"PRINT", 6}}},
        {{36},
         Form::Value,
         Number::Any,
         {{"IMAG", 4}, {"MAGN", 4}, {"PHAS", 4}, {"POLA", 4}, {"REAL", 4}, {"RECT", 4}}},
        {{42}, Form::Value, Number::Any, {{"BASI", 4}, {"GENE", 4}, {"GLOB", 4}}},
        {{44}, Form::Value, Number::Any, {{"PRIN", 4}, {"NONE", 4}}},
        {{45, 46}, Form::Value, Number::Any, {{"POST", 4}, {"NONE", 4}}},
        {{48}, Form::Value, Number::Any, {{"ALL", 5}, {"FIRST", 5}, {"NONE", 5}}},
        {{49, 50, 51, 52}, Form::Value, Number::None, {{"DMIG", 4}, {"NONE", 4}, {"POST", 4}}},
        {{53, 56}, Form::Value, Number::Any, {{"YES", 4}, {"NO", 4}}},
        {{54}, Form::Value, Number::Positive, {{"AUTO", 4}, {"NONE", 4}}},
        {{57}, Form::Value, Number::Any, {{"BOTH", 6}, {"NONE", 6}, {"PRINT", 6}, {"SCREEN", 6}}},
        {{60}, Form::Value, Number::None, {{"NO", 2}, {"ALL", 3}, {"YES", 3}}},
        {{61}, Form::Value, Number::None, {{"NONE", 4}, {"PRIN", 4}, {"USER", 4}, {"ALL", 3}}},
        {{63}, Form::Tsurf, Number::None, {{"YES", 3}, {"NO", 2}}},
        {{67}, Form::Value, Number::Any, {{"POST", 4}, {"NO", 4}}},
        {{71}, Form::Ssol, Number::None, {{"YES", 3}, {"NO", 2}}},
        {{72}, Form::Autorib, Number::None, {}},
        {{73}, Form::Value, Number::Positive, {{"ALL", 4}, {"NONE", 4}}},
        {{75}, Form::Value, Number::Any, {{"NONE", 4}, {"DMIG", 4}}},
        {{77, 78, 79, 80}, Form::Matrix, Number::None, {}},
        {{81, 82}, Form::Value, Number::None, {{"POST", 4}, {"NONE", 4}}},
        {{90}, Form::Value, Number::None, {{"NONE", 4}, {"DMIG", 4}}},
        {{95}, Form::Value, Number::Positive, {}},
    };
    return table;
}

// The row of each code 0..96 (nullptr: no form).
const std::array<const Rule*, 97>& rule_index() {
    static const std::array<const Rule*, 97> index = [] {
        std::array<const Rule*, 97> a{};
        for (const Rule& r : rules())
            for (int c : r.codes) a[static_cast<std::size_t>(c)] = &r;
        return a;
    }();
    return index;
}

// Views of the statement's fields; a field beyond the parsed count is empty.
class Statement {
public:
    Statement(const CardFields& f, int nfield) : f_(f), n_(nfield) {}
    int count() const { return n_; }
    int kind(int k) const { return k >= 1 && k <= n_ && k <= f_.size() ? f_.indx(k) : kFieldEmpty; }
    bool integer(int k) const { return kind(k) == kFieldInteger; }
    bool positive(int k) const { return integer(k) && f_.ival(k) > 0; }
    bool real(int k) const { return kind(k) == kFieldReal; }
    bool text(int k) const { return kind(k) == kFieldText; }
    bool blank(int k) const { return kind(k) == kFieldEmpty; }
    int ival(int k) const { return integer(k) ? f_.ival(k) : 0; }
    double rval(int k) const { return real(k) ? f_.rval(k) : 0.0; }
    char first_char(int k) const {
        if (k < 1 || k > n_ || k > f_.size()) return ' ';
        return f_.cval(k)[0];
    }
    // Field 2 begins with "=".
    bool equals() const { return first_char(2) == '='; }
    // A text field whose leading len characters, upper-cased and
    // blank-padded, are the word.
    bool is_word(int k, Word w) const {
        if (!text(k)) return false;
        const std::string_view v = f_.cval(k);
        for (int i = 0; i < w.len; ++i) {
            const char have = static_cast<std::size_t>(i) < v.size()
                                  ? static_cast<char>(std::toupper(static_cast<unsigned char>(v[i])))
                                  : ' ';
            const char want = static_cast<std::size_t>(i) < w.text.size() ? w.text[i] : ' ';
            if (have != want) return false;
        }
        return true;
    }
    bool any_word(int k, const std::vector<Word>& words) const {
        for (const Word& w : words)
            if (is_word(k, w)) return true;
        return false;
    }
    // The character at position pos (1-based) of field k's text.
    char char_at(int k, int pos) const {
        if (k < 1 || k > n_ || k > f_.size()) return ' ';
        const std::string_view v = f_.cval(k);
        return static_cast<std::size_t>(pos) <= v.size() ? v[static_cast<std::size_t>(pos - 1)] : ' ';
    }

private:
    const CardFields& f_;
    int n_;
};

constexpr Word kThru{"THRU", 6};
constexpr Word kExcept{"EXCEPT", 6};
constexpr Word kAll{"ALL", 6};

// SET members (first line from field 4, a continuation line from field 1):
// positive integers and the words THRU, EXCEPT and, on the first line, ALL.
bool members_ok(const Statement& s, int first, bool allow_all) {
    for (int k = first; k <= s.count(); ++k) {
        if (s.positive(k) || s.is_word(k, kThru) || s.is_word(k, kExcept)) continue;
        if (allow_all && s.is_word(k, kAll)) continue;
        return false;
    }
    return true;
}

bool check_value(const Statement& s, const Rule& r) {
    if (!s.equals()) return false;
    if (r.number == Number::Any && s.integer(3)) return true;
    if (r.number == Number::Positive && s.positive(3)) return true;
    return s.any_word(3, r.words);
}

bool check_request(const Statement& s, const Rule& r) {
    if (!check_value(s, r)) return false;
    if (!s.is_word(3, {"POST", 4}) && !s.is_word(3, {"BOTH", 4})) return true;
    return s.positive(4) || s.is_word(4, {"ALL", 4}) || s.blank(4);
}

bool check_line(const Statement& s) {
    if (!s.equals()) return false;
    const bool rows = s.positive(3) || (s.text(3) && s.first_char(3) == '*');
    const bool width = (s.integer(4) && (s.ival(4) == 80 || s.ival(4) == 132)) ||
                       (s.text(4) && s.first_char(4) == '*');
    return rows && width;
}

bool check_coefficients(const Statement& s) {
    const int first = s.equals() ? 3 : 2;
    // At least one coefficient: a LOADSEQ without one gives no loadcase a
    // factor, which the statement cannot mean.
    if (s.count() < first) return false;
    for (int k = first; k <= s.count(); ++k)
        if (!s.real(k)) return false;
    return true;
}

bool check_tsurf(const Statement& s, const Rule& r) {
    if (!s.equals() || s.count() > 13) return false;
    if (s.is_word(3, r.words[0])) {  // YES, ids 1..100
        for (int k = 4; k <= s.count(); ++k)
            if (!s.integer(k) || s.ival(k) < 1 || s.ival(k) > 100) return false;
        return true;
    }
    if (s.is_word(3, r.words[1])) return s.count() <= 3;  // NO
    return false;
}

bool check_ssol(const Statement& s, const Rule& r) {
    if (!s.equals() || s.count() > 4) return false;
    if (s.is_word(3, r.words[0])) return s.count() <= 3 || s.is_word(4, {"FIXN", 4});
    if (s.is_word(3, r.words[1])) return s.count() <= 3;
    return false;
}

bool check_autorib(const Statement& s) {
    if (!s.equals() || !s.positive(3)) return false;
    for (int k = 4; k <= 8; ++k)
        if (!s.real(k) || !(s.rval(k) > 0.0)) return false;
    return s.blank(9) || (s.integer(9) && s.ival(9) >= 0);
}

}  // namespace

int kv12cc(int code, int previous, const CardFields& fields, int nfield) {
    const Statement s(fields, nfield);
    if (code == 0) {
        if (previous != 1) return kSyntaxAccepted;
        return members_ok(s, 1, false) ? kSyntaxAccepted : kSyntaxWrong;
    }
    if (code < 0 || code > 96) return kSyntaxAccepted;
    const Rule* r = rule_index()[static_cast<std::size_t>(code)];
    if (r == nullptr) return kSyntaxAccepted;

    bool ok = false;
    switch (r->form) {
        case Form::Set:
            ok = s.positive(2) && s.first_char(3) == '=' && members_ok(s, 4, true);
            break;
        case Form::Identifier:
            ok = s.equals() ? s.positive(3) : s.positive(2);
            break;
        case Form::Coefficients:
            ok = check_coefficients(s);
            break;
        case Form::Equals:
            ok = s.equals();
            break;
        case Form::Line:
            ok = check_line(s);
            break;
        case Form::Value:
            ok = check_value(s, *r);
            break;
        case Form::Request:
            ok = check_request(s, *r);
            break;
        case Form::Tsurf:
            ok = check_tsurf(s, *r);
            break;
        case Form::Ssol:
            ok = check_ssol(s, *r);
            break;
        case Form::Autorib:
            ok = check_autorib(s);
            break;
        case Form::Matrix:
            if (!s.equals() || !s.text(3)) return kSyntaxWrong;
            return s.char_at(3, 9) != ' ' ? kSyntaxLongMatrix : kSyntaxAccepted;
    }
    return ok ? kSyntaxAccepted : kSyntaxWrong;
}

void kv12cc(int code, int previous, const CardFields& fields, int nfield, int& msgcode) {
    msgcode = kv12cc(code, previous, fields, nfield);
}

}  // namespace kelvora
