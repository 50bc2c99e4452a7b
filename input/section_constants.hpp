// Section constants of library cross-sections.
//
// kv04lb is the section-constant service of the library types: types 1 to 11
// are the CSLIB1 shapes, 12 to 14 plate thickness layouts, 15 to 25 the types
// of a user DLIB library (its dlibprop_ entry). kv12lb turns the dimensions
// of a PBARL section, or of one section of a PBEAML entry, into the first 16
// columns of its PROP row: NSM, A, J, I1, I2, I12, two shear areas and the
// four stress recovery points C, D, E, F (y, z each, from the centroid).
// Axes and dimensions are those of input/section_library.hpp.
#pragma once

#include <span>

namespace kelvora {

// Poisson's ratio of the shear-area formulas of kv12lb.
inline constexpr double kSectionPoisson = 0.3;
// The shear factor of a rectangle at that ratio, 10 (1 + nu) / (12 + 11 nu).
inline constexpr double kRectangleShearFactor = 10.0 * (1.0 + 0.3) / (12.0 + 11.0 * 0.3);

// Section constants of library type `type` from its dimensions dim, at
// Poisson's ratio nu, into sp (SP1.. in sp[0]..). status 0 when computed.
// Types 1 to 14 need dim to hold the type's dimensions and write 3 to 7
// values (sp must hold them); values the type does not list are not
// written. Types 15 to 25 go to the user library (up to 16 dimensions are
// passed, missing ones as 0.0; as many results as sp holds are copied back):
// its status comes back, and a status of 2 is reported as 49304, any other
// non-zero one as 49302. A type outside 1 to 25: status 1, messages 49303
// and 49302 (routine "KV04LB"). dim or sp too short for a built-in type is a
// programming error (std::invalid_argument).
void kv04lb(int type, std::span<const double> dim, double nu, std::span<double> sp, int& status);

// Entry kinds of kv12lb.
inline constexpr int kSectionOfPbarl = 0;
inline constexpr int kSectionOfPbeaml = 1;

// The section constants of one library section into row[0..15] (PROP
// columns 1..16). kind 0 PBARL, 1 a PBEAML section; library and type as in
// kv12nd; ndim the type's number of dimensions; csd the section's values,
// DIM1..DIMn at csd[0..n-1] and the non-structural mass at csd[n] (at least
// max(n + 1, 6) values). status 0 when computed, 1 when the section was
// rejected:
//  - a type number outside the library: nothing written beyond column 1;
//  - a dimension that is not above 0, or (CSLIB2) a wall or flange that the
//    dimensions leave without positive thickness: error 129329 under
//    "KV12LB", nothing written beyond column 1.
// For library 1 or 2 column 1 takes the NSM first. Another library number
// computes nothing (status 0). Columns 7 and 8 receive shear areas. For a
// PBARL (kind 0) a product of area I12 above 1e-6 |I1 + I2| clears the shear
// areas, a smaller one is set to 0; this also runs on a rejected section.
// Columns a type does not write keep their values (SPAR leaves point F, the
// channel and cross types leave I12). ndim outside 1..15, csd or row too
// short: std::invalid_argument.
void kv12lb(int kind, int library, int type, int ndim, std::span<const double> csd,
            std::span<double> row, int& status);

}  // namespace kelvora
