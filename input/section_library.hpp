// The beam cross-section library of the PBARL and PBEAML entries.
//
// A section type is named by a library number (1 CSLIB1, 2 CSLIB2) and a
// type number within the library; each type has a name of at most seven
// characters and a fixed number of section dimensions DIM1..DIMn. The
// dimensions of a type describe a figure in the section plane with the axes
// y (first) and z (second):
//  - CSLIB1 measures y along DIM1 where the section has a width;
//  - CSLIB2 measures y along the height where the section has one.
// cslib2_geometry() gives the exact area properties of the CSLIB2 figures
// that are unions of plates (and the two triangles of HEXA); the section
// constants and the shear-centre offsets are built on them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kelvora {

// Library numbers.
inline constexpr int kCslib1 = 1;
inline constexpr int kCslib2 = 2;

// Type numbers of CSLIB1.
namespace cslib1 {
inline constexpr int kSquare = 1;
inline constexpr int kRect = 2;
inline constexpr int kCircle = 3;
inline constexpr int kTube = 4;
inline constexpr int kSpar = 5;
inline constexpr int kBox3 = 6;
inline constexpr int kBox4 = 7;
inline constexpr int kIbeam = 8;
inline constexpr int kRail = 9;
inline constexpr int kTee = 10;
inline constexpr int kAngle = 11;
inline constexpr int kTypeCount = 11;
}  // namespace cslib1

// Type numbers of CSLIB2.
namespace cslib2 {
inline constexpr int kRod = 1;
inline constexpr int kTube = 2;
inline constexpr int kI = 3;
inline constexpr int kChan = 4;
inline constexpr int kT = 5;
inline constexpr int kBox = 6;
inline constexpr int kBar = 7;
inline constexpr int kCross = 8;
inline constexpr int kH = 9;
inline constexpr int kT1 = 10;
inline constexpr int kI1 = 11;
inline constexpr int kChan1 = 12;
inline constexpr int kZ = 13;
inline constexpr int kChan2 = 14;
inline constexpr int kT2 = 15;
inline constexpr int kBox1 = 16;
inline constexpr int kHexa = 17;
inline constexpr int kHat = 18;
inline constexpr int kL = 19;
inline constexpr int kTypeCount = 19;
}  // namespace cslib2

// Library and type numbers to the library name, the type name (both exactly
// seven characters, blank-filled) and the number of dimensions. Both names
// are first set to blanks; a known library sets its name, and a known type
// within it its name and ndim. For an unknown type or library ndim is left
// as it was (the caller tells "unknown" by a value it set before the call).
void kv12nd(int library, int type, int& ndim, std::string& library_name,
            std::string& type_name);

// The type number of a section name in a library. kind is 1 for a PBARL,
// 2 for a PBEAML entry. The name is the entry's TYPE field, upper-case and
// blank-filled; at most its first six characters are looked at, and each
// type is recognised by a fixed number of leading characters, tried in the
// library's order: CSLIB1 by the whole type name (RECTANGLE is RECT);
// CSLIB2 by its keys, some of which end in blanks so that a short name does
// not take a longer one ("I " is I, "I1" is I1, "IBEAM" is nothing). The
// CSLIB2 type L ("L" and three blanks) exists for PBEAML entries only.
// An unknown name sets type to 0, adds 1 to ierr and reports 129327
// (CSLIB1) or 129548 (CSLIB2) under "KV12BL", naming the entry of the kind.
// A kind other than 1 or 2, or a library other than 1 or 2, does nothing
// (type is left as it was). iwarn and info are not used.
void kv12bl(int kind, int library, int& type, std::string_view name, int& ierr, int& iwarn,
            int& info);

// Exact area properties of a section figure: the area, the centroid (yc, zc)
// in the coordinates of the type's geometry, and about the centroid
// i1 = integral of (y - yc)^2, i2 = integral of (z - zc)^2 and
// i12 = integral of (y - yc)(z - zc).
struct SectionGeometry {
    double area = 0.0;
    double yc = 0.0;
    double zc = 0.0;
    double i1 = 0.0;
    double i2 = 0.0;
    double i12 = 0.0;
};

// The area properties of a CSLIB2 type that is a union of plates (I, CHAN,
// T, BOX, BAR, CROSS, H, T1, I1, CHAN1, Z, CHAN2, T2, BOX1, HEXA, HAT, L)
// from its dimensions (DIM1.. in dims, at least the type's count). Returns
// false, leaving g as it was, for ROD, TUBE and any other type number, when
// dims holds too few values, or when the plates have no positive area. The dimensions are not checked: a figure
// whose plates overlap or turn inside out gives meaningless numbers.
bool cslib2_geometry(int type, std::span<const double> dims, SectionGeometry& g);

}  // namespace kelvora
