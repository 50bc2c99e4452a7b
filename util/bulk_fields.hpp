// Reals as bulk-data field text, and polar to rectangular conversion.
#pragma once

#include <span>
#include <string>

namespace kelvora {

// Writes value right-justified as the text of a bulk-data field of the given
// width, with as many significant digits as fit; the deck reader reads the
// text back. Only the first w = min(width, 80) characters are formatted
// (the rest of a wider field is blank).
//  - width below 8: the field is all "*"; a NaN or infinite value likewise.
//  - |value| below 1.0E-30: blanks and "0.0" in the last three columns.
//  - 0.01 <= |value| <= 1: fixed point with w-3 decimals.
//  - |value| > 1: fixed point with w-e-3 decimals (e = integer part of
//    log10|value|), or w-e-4 when rounding would add an integer digit, when
//    that count is not negative.
//  - otherwise one digit before the point and the exponent without the
//    letter E and without the leading zero of a two-digit exponent:
//    1.2346+6, -1.235+6, 1.000-10, 1.50+120.
// A positive value gets one decimal more than a negative one (no sign).
// Examples for width 8: 1.5 -> "1.500000", -0.5 -> "-0.50000",
// 123.456 -> "123.4560", 0.005 -> "5.0000-3", 0.0 -> "     0.0".
std::string kv04rx(double value, int width);
// The same into a character field (its size is the width).
void kv04rx(double value, std::span<char> field);

// The 8-character field writer of the design and update files; the same text
// as kv04rx.
std::string kv04r8(double value, int width);
void kv04r8(double value, std::span<char> field);

// Polar to rectangular: x = r cos(a), y = r sin(a) for the angle a in
// degrees; an angle of exactly 0 gives (r, 0).
void kv04ri(double r, double angle_deg, double& x, double& y);

}  // namespace kelvora
