// Shear-centre offsets of thin-walled library sections.
//
// A beam section that is not symmetric about both axes has its shear centre
// away from its centroid. kv12pb gives, for a PBEAML section, the centroid's
// position relative to the shear centre (centroid minus shear centre) along
// y and z of the type's own geometry (input/section_library.hpp). The thin
// walled types are mapped onto seven base shapes, whose centroid and shear
// centre kv12b1 computes with thin-walled formulas; every other type has
// both offsets 0.
#pragma once

#include <span>

namespace kelvora {

// Base shapes of kv12b1, named after the CSLIB2 types whose geometry they use.
enum class ThinWalledShape { I, T, Chan1, Z, Box1, Hat, L };

// Centroid (yc, zc) and shear centre (ys, zs) of a base shape in the
// coordinates of its geometry.
struct ShapeCentres {
    double yc = 0.0;
    double zc = 0.0;
    double ys = 0.0;
    double zs = 0.0;
};

// The centres of a base shape from its dimensions (six for I and BOX1, four
// for the others, in that CSLIB2 type's meaning). variant selects the flange
// lever arm of the CHAN1 shape: 0 the flange width DIM1, 1 DIM1 plus half
// the web. dims shorter than the shape needs: std::invalid_argument.
ShapeCentres kv12b1(ThinWalledShape shape, int variant, std::span<const double> dims);

// The two offsets of a library section (dims: its DIM1..DIMn, at least six
// values may be read for RAIL, I and BOX1). row, unit and iwarn are not
// used; iflag is set to 0 (every type that reaches a base shape is one the
// shape accepts). No message is printed.
void kv12pb(int library, int type, std::span<const double> dims, int row, double& off1,
            double& off2, int unit, int& iflag, int& iwarn);

}  // namespace kelvora
