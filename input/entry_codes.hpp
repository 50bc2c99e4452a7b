// Entry codes: every statement of the input deck is known by a signed
// integer code, and every code has a printed name of exactly ten characters.
//
//   -99          CEND
//   -98          BEGIN BULK
//   -96 .. -1    solution control statements, the same statement as code
//                100 - code (-7 prints STITLE, -20 prints SPCF)
//   0            continuation line, printed as "+"
//   1 .. 99      bulk data entries (68 unused)
//   101 .. 196   solution control statements
//   201 .. 230   executive control statements
//   300 .. 387   bulk data entries
// Every other value (-97, 68, 100, 197..200, 231..299, above 387, and the
// line markers 998, 999 and the "no entry" value 999999) prints "UNKNOWN".
//
// Property type codes 0..20 name the kind of property entry an element or
// relation refers to (0 PROPERTY: any kind).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

// The value kv12tb returns for a label that names no bulk data entry.
inline constexpr int kUnknownEntry = 999999;

// The ten-character printed name of an entry code ("UNKNOWN" and blanks for
// a code without a statement). The view points into static storage. Never
// fails, prints nothing.
std::string_view kv1298(int code);
// The same, stored into name (exactly ten characters).
void kv1298(int code, std::string& name);

// The bulk data entry code of a name field as the card reader delivered it:
// its first eight characters (a shorter label counts as blank-filled) are
// compared exactly with the name table, longest match winning. A label that
// begins with "+" gives 0. A label that matches no entry gives 999999 and
// writes the "UNRECOGNIZED DATA STATEMENT" report on the printed output; it
// counts no error (the caller reports its own numbered message).
int kv12tb(std::string_view label);
inline void kv12tb(std::string_view label, int& code) { code = kv12tb(label); }

// The printed name of a property type code, blank-filled or cut to length
// characters (callers use 8 or 10); a type outside 0..20 gives blanks.
std::string kv1258(int type, std::size_t length = 10);
inline void kv1258(int type, std::string& name, std::size_t length = 10) {
    name = kv1258(type, length);
}

}  // namespace kelvora
