#include "util/bulk_fields.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// Characters of a field that carry the value.
constexpr int kMaxFieldText = 80;

// Turns a 1P,Ew.d text ("-1.2346E+06", "1.50+120") into the compact field
// form: the letter E and the leading zero of a two-digit exponent are
// removed, leading blanks dropped. digits receives the number of exponent
// digits shown; an empty result when the text has no exponent part.
std::string compact_exponent(std::string_view text, int& digits) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    std::size_t mark = text.find('E');
    std::string_view mantissa, exponent;
    if (mark != std::string_view::npos) {
        mantissa = text.substr(0, mark);
        exponent = text.substr(mark + 1);
    } else {
        // A three-digit exponent is written without the letter.
        mark = text.find_last_of("+-");
        if (mark == std::string_view::npos || mark == 0) return {};
        mantissa = text.substr(0, mark);
        exponent = text.substr(mark);
    }
    if (exponent.size() < 2 || (exponent[0] != '+' && exponent[0] != '-')) return {};
    std::string_view expdigits = exponent.substr(1);
    if (expdigits.size() == 2 && expdigits[0] == '0') expdigits.remove_prefix(1);
    digits = static_cast<int>(expdigits.size());
    std::string out(mantissa);
    out += exponent[0];
    out += expdigits;
    return out;
}

// The exponent form: one digit before the point, written as an E edit of
// width ew with ew-7 decimals (one more for a positive value), then
// compacted. For a field of w characters ew is w+2 for a one-digit
// exponent, w+1 for two digits and w for three.
std::string exponent_text(double value, int ew) {
    const int extra = value < 0.0 ? 0 : 1;
    const int d = ew - 7 + extra;
    int digits = 0;
    return compact_exponent(edit_e(value, ew, d, 0, 1), digits);
}

std::string exponent_form(double value, int w, int ew) {
    std::string text = exponent_text(value, ew);
    if (static_cast<int>(text.size()) == w) return text;
    // Rounding carried the exponent into another digit count than its
    // magnitude foretold: write it again for the digits it now has. When
    // that does not give w characters either, the shorter text is used,
    // right-justified.
    int digits = 0;
    const std::size_t mark = text.find_last_of("+-");
    if (mark != std::string::npos && mark > 0) digits = static_cast<int>(text.size() - mark - 1);
    if (digits >= 1 && digits <= 3) {
        std::string again = exponent_text(value, w + 3 - digits);
        if (static_cast<int>(again.size()) == w) return again;
        if (static_cast<int>(again.size()) < w &&
            (text.size() > static_cast<std::size_t>(w) || text.empty()))
            text = again;
    }
    if (text.empty() || static_cast<int>(text.size()) > w) return std::string(w, '*');
    return std::string(w - text.size(), ' ') + text;
}

std::string field_text(double value, int w) {
    const double a = std::fabs(value);
    if (a < 1.0e-30) return std::string(w - 3, ' ') + "0.0";
    const int extra = value < 0.0 ? 0 : 1;
    if (a >= 0.01 && a <= 1.0) return edit_f(value, w, w - 3 + extra);
    if (a > 1.0) {
        const int e = static_cast<int>(std::log10(a));
        int d = w - e - 3;
        if (d >= 0 && static_cast<int>(std::log10(a + 0.5 * std::pow(10.0, -d))) <= e)
            return edit_f(value, w, d + extra);
        d = w - e - 4;
        if (d >= 0) return edit_f(value, w, d + extra);
        int ew = e >= 100 ? w : (e >= 10 ? w + 1 : w + 2);
        if (e == 9 && a + 0.5 * std::pow(10.0, 14 - w) >= 1.0e10) ew = w + 1;
        return exponent_form(value, w, ew);
    }
    const int ew = std::floor(std::log10(a)) >= -9 ? w + 2 : w + 1;
    return exponent_form(value, w, ew);
}

std::string real_field(double value, int width) {
    if (width < 8) return std::string(std::max(width, 0), '*');
    if (!std::isfinite(value)) return std::string(width, '*');
    const int w = std::min(width, kMaxFieldText);
    std::string text = field_text(value, w);
    text.resize(width, ' ');
    return text;
}

void fill_field(double value, std::span<char> field) {
    const std::string text = real_field(value, static_cast<int>(field.size()));
    std::copy(text.begin(), text.end(), field.begin());
}

}  // namespace

std::string kv04rx(double value, int width) { return real_field(value, width); }

void kv04rx(double value, std::span<char> field) { fill_field(value, field); }

std::string kv04r8(double value, int width) { return real_field(value, width); }

void kv04r8(double value, std::span<char> field) { fill_field(value, field); }

void kv04ri(double r, double angle_deg, double& x, double& y) {
    if (angle_deg == 0.0) {
        x = r;
        y = 0.0;
        return;
    }
    const double a = angle_deg * (std::acos(-1.0) / 180.0);
    x = r * std::cos(a);
    y = r * std::sin(a);
}

}  // namespace kelvora
