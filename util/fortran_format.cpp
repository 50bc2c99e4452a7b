// Fortran-style edit descriptors: parser and interpreter of format texts and
// the single edit descriptors behind them.
#include "util/fortran_format.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvora {
namespace {

[[noreturn]] void bad_format(std::string_view format, std::string_view why) {
    throw std::invalid_argument("invalid format \"" + std::string(format) + "\": " +
                                std::string(why));
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// Right-aligns body in w columns; asterisks when it does not fit. w == 0
// asks for the minimal width.
std::string fit(const std::string& body, int w) {
    if (w <= 0) return body;
    if (static_cast<int>(body.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

// Infinity and NaN as Fortran writes them: "Infinity" when the field has
// room, else "Inf"; "NaN"; asterisks in a field too narrow for either.
std::string edit_special(double v, int w, bool plus) {
    if (std::isnan(v)) return fit("NaN", w);
    const std::string sign = std::signbit(v) ? "-" : (plus ? "+" : "");
    std::string body = sign + "Infinity";
    if (w > 0 && static_cast<int>(body.size()) > w) body = sign + "Inf";
    return fit(body, w);
}

std::string exponent_digits(int value, int digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < digits)
        s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    return s;
}

// The exponent part of E, ES and D editing: with e given, the letter, sign
// and e digits; without it, the letter, sign and two digits up to 99, and
// the sign and three digits without the letter up to 999. Empty when the
// exponent does not fit (the field becomes asterisks).
std::string exponent_part(int x, int e, char letter) {
    const char sign = x < 0 ? '-' : '+';
    const int ax = x < 0 ? -x : x;
    if (e > 0) {
        std::string d = exponent_digits(ax, e);
        if (static_cast<int>(d.size()) > e) return {};
        return std::string(1, letter) + sign + d;
    }
    if (ax <= 99) return std::string(1, letter) + sign + exponent_digits(ax, 2);
    if (ax <= 999) return std::string(1, sign) + exponent_digits(ax, 3);
    return {};
}

// The decimal digits of |v| rounded to sig significant digits (as printf
// rounds) and the decimal exponent x of the first digit: |v| ~ d.ddd * 10**x.
void significant_digits(double av, int sig, std::string& digits, int& x) {
    if (av == 0.0) {
        digits.assign(static_cast<std::size_t>(sig), '0');
        x = -1;  // gives the exponent 0 below for every scale factor
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, av);
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    x = *p == 'e' ? std::atoi(p + 1) : 0;
}

std::string edit_e_impl(double v, int w, int d, int e, int scale, char letter, bool plus) {
    if (!std::isfinite(v)) return edit_special(v, w, plus);
    if (d < 0) throw std::invalid_argument("E editing needs a digit count");
    if (scale <= -d || scale >= d + 2)
        throw std::invalid_argument("scale factor " + std::to_string(scale) +
                                    " is out of range for E editing with d = " +
                                    std::to_string(d));
    const int sig = scale <= 0 ? d + scale : d + 1;
    std::string digits;
    int x = 0;
    significant_digits(std::fabs(v), sig, digits, x);
    // Normalised as 0.ddd * 10**q; the scale factor k moves k digits in
    // front of the point and takes k from the exponent.
    const int q = x + 1;
    const int shown = (v == 0.0) ? 0 : q - scale;
    std::string mantissa;
    bool optional_zero = false;
    if (scale <= 0) {
        mantissa = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
        optional_zero = true;
    } else {
        mantissa = digits.substr(0, static_cast<std::size_t>(scale)) + "." +
                   digits.substr(static_cast<std::size_t>(scale));
    }
    const std::string exponent = exponent_part(shown, e, letter);
    if (exponent.empty()) return stars(w);
    const std::string sign = std::signbit(v) ? "-" : (plus ? "+" : "");
    std::string body = sign + mantissa + exponent;
    if (optional_zero && w > 0 && static_cast<int>(body.size()) > w)
        body = sign + mantissa.substr(1) + exponent;
    return fit(body, w);
}

std::string edit_es_impl(double v, int w, int d, int e, bool plus) {
    if (!std::isfinite(v)) return edit_special(v, w, plus);
    if (d < 0) throw std::invalid_argument("ES editing needs a digit count");
    std::string digits;
    int x = 0;
    significant_digits(std::fabs(v), d + 1, digits, x);
    const int shown = (v == 0.0) ? 0 : x;
    const std::string exponent = exponent_part(shown, e, 'E');
    if (exponent.empty()) return stars(w);
    const std::string sign = std::signbit(v) ? "-" : (plus ? "+" : "");
    return fit(sign + digits.substr(0, 1) + "." + digits.substr(1) + exponent, w);
}

std::string edit_f_impl(double v, int w, int d, int scale, bool plus) {
    if (!std::isfinite(v)) return edit_special(v, w, plus);
    if (d < 0) throw std::invalid_argument("F editing needs a digit count");
    double x = v;
    if (scale != 0) x = v * std::pow(10.0, scale);
    // '#' keeps the point when d is 0 ("3."); printf keeps the sign of a
    // negative value that rounds to zero ("-0.000"), as Fortran does.
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%#.*f", d, x);
    if (n <= 0) return stars(w);
    std::string body;
    if (n >= static_cast<int>(sizeof buf)) {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::snprintf(big.data(), big.size(), "%#.*f", d, x);
        body.assign(big.data(), static_cast<std::size_t>(n));
    } else {
        body.assign(buf, static_cast<std::size_t>(n));
    }
    if (plus && body[0] != '-') body.insert(0, 1, '+');
    if (w > 0 && static_cast<int>(body.size()) > w) {
        // The zero before the point is optional.
        const std::size_t at = (body[0] == '-' || body[0] == '+') ? 1 : 0;
        if (body.compare(at, 2, "0.") == 0) body.erase(at, 1);
    }
    return fit(body, w);
}

std::string edit_i_impl(std::int64_t v, int w, int m, bool plus) {
    const std::uint64_t mag = v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v)
                                    : static_cast<std::uint64_t>(v);
    std::string digits = std::to_string(mag);
    if (m == 0 && v == 0) {
        // Iw.0 writes a zero value as blanks only.
        return std::string(static_cast<std::size_t>(w > 0 ? w : 1), ' ');
    }
    if (m > 0 && static_cast<int>(digits.size()) < m)
        digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    const std::string sign = v < 0 ? "-" : (plus ? "+" : "");
    return fit(sign + digits, w);
}

std::string edit_g_impl(double v, int w, int d, int e, int scale, bool plus) {
    if (!std::isfinite(v)) return edit_special(v, w, plus);
    if (d < 0) throw std::invalid_argument("G editing needs a digit count");
    const int n = e > 0 ? e + 2 : 4;
    const std::string trail(static_cast<std::size_t>(n), ' ');
    auto fixed = [&](int decimals) {
        std::string f = edit_f_impl(v, w > 0 ? w - n : 0, decimals, 0, plus);
        if (f.find('*') != std::string::npos) return stars(w);
        return f + trail;
    };
    if (v == 0.0) {
        if (d == 0) return edit_e_impl(v, w, d, e, scale, 'E', plus);
        return fixed(d - 1);
    }
    if (d == 0) return edit_e_impl(v, w, d, e, scale, 'E', plus);
    // The exponent after rounding to d significant digits decides: with
    // 10**(s-1) <= rounded |v| < 10**s and 0 <= s <= d the fixed form with
    // d-s decimals is used (the scale factor has no effect there).
    std::string digits;
    int x = 0;
    significant_digits(std::fabs(v), d, digits, x);
    const int s = x + 1;
    if (s >= 0 && s <= d) return fixed(d - s);
    return edit_e_impl(v, w, d, e, scale, 'E', plus);
}

std::string edit_a_impl(std::string_view s, int w) {
    if (w < 0) return std::string(s);
    if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

// ---------------------------------------------------------------------------
// Format parsing.

struct Item {
    enum Type { Data, Literal, Skip, Tab, TabLeft, Slash, Colon, Scale, Sign, Group };
    Type type = Literal;
    int repeat = 1;
    char kind = 0;  // Data: 'I','F','E','S' (ES),'D','G','A','L'
    int w = -1, d = -1, e = -1;
    int n = 0;        // Skip/Tab/TabLeft columns, Scale factor, Sign: 1 plus, 0 none
    std::string text; // Literal
    std::vector<Item> items;
};

struct Format {
    std::vector<Item> items;
    std::size_t reversion = 0;  // top-level index where format reversion starts
};

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    Format parse() {
        std::string_view body = s_;
        auto trim = [](std::string_view t) {
            while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
            while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
            return t;
        };
        body = trim(body);
        if (!body.empty() && body.front() == '(' && matching_close(body, 0) == body.size() - 1)
            body = body.substr(1, body.size() - 2);
        text_ = body;
        pos_ = 0;
        Format f;
        f.items = parse_list(false);
        f.reversion = 0;
        for (std::size_t k = 0; k < f.items.size(); ++k)
            if (f.items[k].type == Item::Group) f.reversion = k;
        return f;
    }

private:
    // Index of the parenthesis closing the one at open, skipping quoted text
    // and Hollerith constants; npos when unbalanced.
    std::size_t matching_close(std::string_view t, std::size_t open) const {
        int depth = 0;
        for (std::size_t k = open; k < t.size(); ++k) {
            const char c = t[k];
            if (c == '\'' || c == '"') {
                for (++k; k < t.size(); ++k) {
                    if (t[k] == c) {
                        if (k + 1 < t.size() && t[k + 1] == c) ++k;
                        else break;
                    }
                }
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) return k;
            }
        }
        return std::string_view::npos;
    }

    [[noreturn]] void fail(std::string_view why) const { bad_format(s_, why); }

    bool at_end() const { return pos_ >= text_.size(); }
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    char upper(std::size_t ahead = 0) const {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(peek(ahead))));
    }
    void skip_blanks() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
    int number() {
        skip_blanks();
        if (!digit()) fail("a number is missing");
        long v = 0;
        while (digit()) {
            v = v * 10 + (text_[pos_++] - '0');
            if (v > 1000000) fail("a number is too large");
        }
        return static_cast<int>(v);
    }
    int optional_number(int absent) {
        skip_blanks();
        return digit() ? number() : absent;
    }

    std::vector<Item> parse_list(bool in_group) {
        std::vector<Item> items;
        for (;;) {
            skip_blanks();
            if (at_end()) {
                if (in_group) fail("a parenthesis is not closed");
                return items;
            }
            const char c = peek();
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == ')') {
                if (!in_group) fail("a parenthesis is not opened");
                ++pos_;
                return items;
            }
            items.push_back(parse_item());
        }
    }

    Item parse_item() {
        Item it;
        const char c = peek();
        // A signed number can only be a scale factor.
        if (c == '-' || c == '+') {
            ++pos_;
            const int k = number();
            skip_blanks();
            if (upper() != 'P') fail("a sign must start a scale factor");
            ++pos_;
            it.type = Item::Scale;
            it.n = c == '-' ? -k : k;
            return it;
        }
        int count = -1;
        if (digit()) count = number();
        skip_blanks();
        const char u = upper();
        if (c == '\'' || c == '"' || u == '\'' || u == '"') {
            if (count >= 0) fail("a literal cannot have a repeat count");
            return literal();
        }
        if (u == '(') {
            ++pos_;
            it.type = Item::Group;
            it.repeat = count >= 0 ? count : 1;
            if (it.repeat < 1) fail("a repeat count must be positive");
            it.items = parse_list(true);
            return it;
        }
        if (u == '/') {
            ++pos_;
            it.type = Item::Slash;
            it.repeat = count >= 0 ? count : 1;
            return it;
        }
        if (u == ':') {
            ++pos_;
            it.type = Item::Colon;
            return it;
        }
        if (u == 'P') {
            if (count < 0) fail("a scale factor needs a number");
            ++pos_;
            it.type = Item::Scale;
            it.n = count;
            return it;
        }
        if (u == 'X') {
            ++pos_;
            it.type = Item::Skip;
            it.n = count >= 0 ? count : 1;
            return it;
        }
        if (u == 'H') {
            if (count <= 0) fail("a Hollerith constant needs a length");
            ++pos_;
            if (pos_ + static_cast<std::size_t>(count) > text_.size()) fail("a Hollerith constant is cut");
            it.type = Item::Literal;
            it.text = std::string(text_.substr(pos_, static_cast<std::size_t>(count)));
            pos_ += static_cast<std::size_t>(count);
            return it;
        }
        if (u == 'T') {
            if (count >= 0) fail("a tab cannot have a repeat count");
            ++pos_;
            const char t = upper();
            if (t == 'L' || t == 'R') {
                ++pos_;
                it.type = t == 'L' ? Item::TabLeft : Item::Skip;
            } else {
                it.type = Item::Tab;
            }
            it.n = number();
            return it;
        }
        if (u == 'S') {
            ++pos_;
            it.type = Item::Sign;
            const char t = upper();
            if (t == 'P') {
                ++pos_;
                it.n = 1;
            } else if (t == 'S') {
                ++pos_;
                it.n = 0;
            } else {
                it.n = 0;
            }
            return it;
        }
        if (u == 'B' && (upper(1) == 'N' || upper(1) == 'Z')) {
            // Blank interpretation applies to input only.
            pos_ += 2;
            it.type = Item::Literal;
            return it;
        }
        if (u == '$' || u == '\\') {
            // Record-end suppression has no meaning for a list of records.
            ++pos_;
            it.type = Item::Literal;
            return it;
        }
        return data_descriptor(count);
    }

    Item literal() {
        Item it;
        it.type = Item::Literal;
        const char q = peek();
        ++pos_;
        for (;;) {
            if (at_end()) fail("a quoted text is not closed");
            const char c = text_[pos_++];
            if (c == q) {
                if (peek() == q) {
                    it.text.push_back(q);
                    ++pos_;
                    continue;
                }
                break;
            }
            it.text.push_back(c);
        }
        return it;
    }

    Item data_descriptor(int count) {
        Item it;
        it.type = Item::Data;
        it.repeat = count >= 0 ? count : 1;
        if (it.repeat < 1) fail("a repeat count must be positive");
        const char u = upper();
        switch (u) {
            case 'I':
            case 'F':
            case 'D':
            case 'G':
            case 'A':
            case 'L':
                it.kind = u;
                ++pos_;
                break;
            case 'E':
                ++pos_;
                if (upper() == 'S') {
                    ++pos_;
                    it.kind = 'S';
                } else {
                    it.kind = 'E';
                }
                break;
            default:
                fail(std::string("unknown descriptor '") + peek() + "'");
        }
        it.w = optional_number(-1);
        if (it.kind == 'A') return it;
        if (it.w < 0) fail("a field width is missing");
        if (it.kind == 'L') return it;
        skip_blanks();
        if (peek() == '.') {
            ++pos_;
            it.d = number();
        } else if (it.kind != 'I') {
            fail("a digit count is missing");
        }
        if (it.kind == 'E' || it.kind == 'S' || it.kind == 'G' || it.kind == 'D') {
            skip_blanks();
            if (upper() == 'E' && std::isdigit(static_cast<unsigned char>(peek(1)))) {
                ++pos_;
                it.e = number();
                if (it.e < 1) fail("an exponent width must be positive");
            }
        }
        return it;
    }

    std::string_view s_;
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Parsed formats, kept per thread: printers use a few formats many times.
struct FormatHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::shared_ptr<const Format> parsed(std::string_view format) {
    thread_local std::unordered_map<std::string, std::shared_ptr<const Format>, FormatHash,
                                    std::equal_to<>>
        cache;
    auto found = cache.find(format);
    if (found != cache.end()) return found->second;
    auto f = std::make_shared<const Format>(Parser(format).parse());
    if (cache.size() > 4096) cache.clear();
    cache.emplace(std::string(format), f);
    return f;
}

// ---------------------------------------------------------------------------
// Format interpretation.

class Writer {
public:
    Writer(std::string_view format, std::span<const FVal> values) : format_(format), values_(values) {}

    std::vector<std::string> run(const Format& f) {
        bool more = run_list(f.items, 0);
        while (more && next_ < values_.size()) {
            if (!consumed_) bad_format(format_, "no data descriptor for the remaining values");
            end_record();
            consumed_ = false;
            more = run_list(f.items, f.reversion);
        }
        end_record();
        return std::move(records_);
    }

private:
    void put(std::string_view s) {
        if (s.empty()) return;
        if (record_.size() < pos_ + s.size()) record_.resize(pos_ + s.size(), ' ');
        record_.replace(pos_, s.size(), s);
        pos_ += s.size();
    }
    void end_record() {
        records_.push_back(std::move(record_));
        record_.clear();
        pos_ = 0;
    }

    [[noreturn]] void wrong_kind(char kind) const {
        throw std::invalid_argument("format \"" + std::string(format_) + "\": value " +
                                    std::to_string(next_) + " has the wrong kind for descriptor " +
                                    (kind == 'S' ? std::string("ES") : std::string(1, kind)));
    }

    std::string edit(const Item& it, const FVal& val) {
        const auto& v = val.value();
        const auto* iv = std::get_if<std::int64_t>(&v);
        const auto* dv = std::get_if<double>(&v);
        const auto* sv = std::get_if<std::string>(&v);
        switch (it.kind) {
            case 'I':
                if (!iv) wrong_kind('I');
                return edit_i_impl(*iv, it.w, it.d, plus_);
            case 'L':
                if (!iv) wrong_kind('L');
                return fit(*iv != 0 ? "T" : "F", it.w);
            case 'A':
                if (!sv) wrong_kind('A');
                return edit_a_impl(*sv, it.w);
            case 'F':
                if (!dv) wrong_kind('F');
                return edit_f_impl(*dv, it.w, it.d, scale_, plus_);
            case 'E':
            case 'D':
                if (!dv) wrong_kind(it.kind);
                return edit_e_impl(*dv, it.w, it.d, it.e, scale_, it.kind, plus_);
            case 'S':
                if (!dv) wrong_kind('S');
                return edit_es_impl(*dv, it.w, it.d, it.e, plus_);
            case 'G':
                if (iv) return edit_i_impl(*iv, it.w, -1, plus_);
                if (sv) return edit_a_impl(*sv, it.w);
                return edit_g_impl(*dv, it.w, it.d, it.e, scale_, plus_);
            default:
                break;
        }
        wrong_kind(it.kind);
    }

    // Runs items[from..]; false when the output ended at a data descriptor
    // (or a colon) with no value left.
    bool run_list(const std::vector<Item>& items, std::size_t from) {
        for (std::size_t k = from; k < items.size(); ++k)
            if (!run_item(items[k])) return false;
        return true;
    }

    bool run_item(const Item& it) {
        switch (it.type) {
            case Item::Data:
                for (int r = 0; r < it.repeat; ++r) {
                    if (next_ >= values_.size()) return false;
                    put(edit(it, values_[next_]));
                    ++next_;
                    consumed_ = true;
                }
                return true;
            case Item::Literal:
                put(it.text);
                return true;
            case Item::Skip:
                pos_ += static_cast<std::size_t>(it.n);
                return true;
            case Item::Tab:
                pos_ = it.n > 0 ? static_cast<std::size_t>(it.n - 1) : 0;
                return true;
            case Item::TabLeft:
                pos_ = pos_ > static_cast<std::size_t>(it.n) ? pos_ - static_cast<std::size_t>(it.n) : 0;
                return true;
            case Item::Slash:
                for (int r = 0; r < it.repeat; ++r) end_record();
                return true;
            case Item::Colon:
                return next_ < values_.size();
            case Item::Scale:
                scale_ = it.n;
                return true;
            case Item::Sign:
                plus_ = it.n == 1;
                return true;
            case Item::Group:
                for (int r = 0; r < it.repeat; ++r)
                    if (!run_list(it.items, 0)) return false;
                return true;
        }
        return true;
    }

    std::string_view format_;
    std::span<const FVal> values_;
    std::size_t next_ = 0;
    std::vector<std::string> records_;
    std::string record_;
    std::size_t pos_ = 0;
    int scale_ = 0;
    bool plus_ = false;
    bool consumed_ = false;
};

}  // namespace

std::vector<std::string> fformat(std::string_view format, std::span<const FVal> values) {
    const std::shared_ptr<const Format> f = parsed(format);
    return Writer(format, values).run(*f);
}

std::string fformat_line(std::string_view format, std::span<const FVal> values) {
    const std::vector<std::string> records = fformat(format, values);
    std::string line;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (k) line.push_back('\n');
        line += records[k];
    }
    return line;
}

std::string edit_i(std::int64_t v, int w, int m) { return edit_i_impl(v, w, m, false); }
std::string edit_f(double v, int w, int d, int scale) { return edit_f_impl(v, w, d, scale, false); }
std::string edit_e(double v, int w, int d, int e, int scale) {
    return edit_e_impl(v, w, d, e, scale, 'E', false);
}
std::string edit_es(double v, int w, int d, int e) { return edit_es_impl(v, w, d, e, false); }
std::string edit_g(double v, int w, int d, int e, int scale) {
    return edit_g_impl(v, w, d, e, scale, false);
}
std::string edit_a(std::string_view s, int w) { return edit_a_impl(s, w); }

}  // namespace kelvora
