// Fortran-style edit descriptors for printed output. Every printer formats
// its lines through here; nothing else hand-rolls number layout.
//
// A format is written as in a FORMAT statement, with or without the outer
// parentheses: "(1X,A,I7)", "5X,'ERROR CODE =',I7", "(1P,3E14.6)",
// "(10(1X,I8))", "(/,5X,A)". Supported descriptors:
//   Iw, Iw.m            integer
//   Fw.d                fixed point
//   Ew.d, Ew.dEe        exponent form (0.123457E+07)
//   ESw.d               scientific form (1.23457E+06)
//   Gw.d                general form
//   Aw, A               character
//   nX, Tn, TLn, TRn    positioning
//   kP                  scale factor for later F, E, G (1P,E12.4 -> 1.2346E+02)
//   'text', "text"      literal text (a doubled quote inside stands for one)
//   /                   end of record
//   n(...)              repeated group; format reversion re-uses the last
//                       top-level group (or the whole format) while values
//                       remain.
// Also accepted: Dw.d (E with the letter D), Lw (integer as T/F), nHtext,
// ':' (ends the output when no value is left), SP/SS/S sign control, and
// BN/BZ (ignored). A width of 0 for I or F gives the minimal width.
// E form: 0.ddd without a scale factor, k digits before the point with kP;
// an exponent above 99 in magnitude drops the letter (0.1000+100) unless Ee
// is given. G: the fixed form followed by 4 blanks (e+2 with Ee) when
// 10**(s-1) <= |x| < 10**s after rounding to d digits with 0 <= s <= d, and
// for zero; else the E form. Integers under G edit as Iw, texts as Aw.
// Rounding is printf's; the sign of a negative value that rounds to zero,
// and of a negative zero, is kept ("-0.000"). The zero before the point is
// dropped only when the field has no room for it.
// Output ends at the first data descriptor that finds no value left (the
// text before it is written); a format without data descriptors given values
// throws.
// A number too wide for its field fills the field with asterisks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvora {

// One value for a format: an integer, a real or a text.
class FVal {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    FVal(int v) : v_(static_cast<std::int64_t>(v)) {}
    FVal(long v) : v_(static_cast<std::int64_t>(v)) {}
    FVal(long long v) : v_(static_cast<std::int64_t>(v)) {}
    FVal(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    FVal(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}
    FVal(float v) : v_(static_cast<double>(v)) {}
    FVal(double v) : v_(v) {}
    FVal(const char* s) : v_(std::string(s)) {}
    FVal(std::string_view s) : v_(std::string(s)) {}
    FVal(const std::string& s) : v_(s) {}
    const Value& value() const { return v_; }

private:
    Value v_;
};

// Formats values under a format; returns the records (lines) produced, one
// per "/" or per format reversion. Values of the wrong kind for a
// descriptor, or an invalid format, throw std::invalid_argument (a
// programming error, caught by tests).
std::vector<std::string> fformat(std::string_view format, std::span<const FVal> values);

template <class... Args>
std::vector<std::string> ff(std::string_view format, const Args&... args) {
    const FVal values[] = {FVal(args)..., FVal(0)};
    return fformat(format, std::span<const FVal>(values, sizeof...(Args)));
}

// The same, for a format that produces exactly one record (joins with '\n'
// when there are several).
std::string fformat_line(std::string_view format, std::span<const FVal> values);
template <class... Args>
std::string fline(std::string_view format, const Args&... args) {
    const FVal values[] = {FVal(args)..., FVal(0)};
    return fformat_line(format, std::span<const FVal>(values, sizeof...(Args)));
}

// Single edit descriptors (scale is the kP factor in force).
std::string edit_i(std::int64_t v, int w, int m = -1);
std::string edit_f(double v, int w, int d, int scale = 0);
std::string edit_e(double v, int w, int d, int e = 0, int scale = 0);
std::string edit_es(double v, int w, int d, int e = 0);
std::string edit_g(double v, int w, int d, int e = 0, int scale = 0);
std::string edit_a(std::string_view s, int w = -1);

}  // namespace kelvora
