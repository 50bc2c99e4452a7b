// The beam cross-section library: names and dimension counts of the section
// types of CSLIB1 and CSLIB2, the lookup of a type by its name, and the
// plate figures of the CSLIB2 types.
#include "input/section_library.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "input/input_messages.hpp"

namespace kelvora {
namespace {

struct SectionType {
    std::string_view name;
    int dimensions;
};

constexpr std::array<SectionType, 11> kLibrary1{{
    {"SQUARE", 1},
    {"RECT", 2},
    {"CIRCLE", 1},
    {"TUBE", 2},
    {"SPAR", 3},
    {"BOX3", 3},
    {"BOX4", 4},
    {"IBEAM", 4},
    {"RAIL", 6},
    {"TEE", 4},
    {"ANGLE", 4},
}};

constexpr std::array<SectionType, 19> kLibrary2{{
    {"ROD", 1},
    {"TUBE", 2},
    {"I", 6},
    {"CHAN", 4},
    {"T", 4},
    {"BOX", 4},
    {"BAR", 2},
    {"CROSS", 4},
    {"H", 4},
    {"T1", 4},
    {"I1", 4},
    {"CHAN1", 4},
    {"Z", 4},
    {"CHAN2", 4},
    {"T2", 4},
    {"BOX1", 6},
    {"HEXA", 3},
    {"HAT", 4},
    {"L", 4},
}};

// The leading characters a CSLIB2 type name is recognised by, in the order
// they are tried (type k + 1 for key k). A trailing blank keeps a short key
// from taking a longer name ("T " is not "T1", "CHAN " is not "CHAN1").
constexpr std::array<std::string_view, 19> kLibrary2Keys{
    "ROD", "TUBE", "I ",   "CHAN ", "T ",   "BOX ", "BAR",  "CROSS", "H ",  "T1",
    "I1",  "CHAN1", "Z",   "CHAN2", "T2",   "BOX1", "HEXA", "HAT",   "L   ",
};

constexpr int kPbarl = 345;
constexpr int kPbeaml = 376;
// Characters of the TYPE field that take part in the lookup.
constexpr std::size_t kNameLength = 6;

std::span<const SectionType> library_types(int library) {
    if (library == kCslib1) return kLibrary1;
    if (library == kCslib2) return kLibrary2;
    return {};
}

// True when the blank-filled name begins with key.
bool begins_with(std::string_view name, std::string_view key) {
    for (std::size_t k = 0; k < key.size(); ++k) {
        const char c = k < name.size() ? name[k] : ' ';
        if (c != key[k]) return false;
    }
    return true;
}

std::string seven(std::string_view s) {
    std::string out(s.substr(0, 7));
    out.resize(7, ' ');
    return out;
}

// One plate of a figure: a rectangle y0..y1 by z0..z1, or a triangle with
// the corners (y[k], z[k]).
struct Part {
    bool triangle = false;
    double y[3] = {0.0, 0.0, 0.0};
    double z[3] = {0.0, 0.0, 0.0};
};

Part rect(double y0, double y1, double z0, double z1) {
    Part p;
    p.y[0] = y0;
    p.y[1] = y1;
    p.z[0] = z0;
    p.z[1] = z1;
    return p;
}

Part tri(double ya, double za, double yb, double zb, double yc, double zc) {
    Part p;
    p.triangle = true;
    p.y[0] = ya;
    p.y[1] = yb;
    p.y[2] = yc;
    p.z[0] = za;
    p.z[1] = zb;
    p.z[2] = zc;
    return p;
}

// Own area, centroid and centroidal moments of one part.
struct PartMoments {
    double a, y, z, iyy, izz, iyz;
};

PartMoments moments(const Part& p) {
    if (!p.triangle) {
        const double w = p.y[1] - p.y[0];
        const double h = p.z[1] - p.z[0];
        const double a = w * h;
        return {a, (p.y[0] + p.y[1]) / 2.0, (p.z[0] + p.z[1]) / 2.0, a * w * w / 12.0,
                a * h * h / 12.0, 0.0};
    }
    // A triangle: about its centroid the second moments are A/12 times the
    // sums of the corners' squared (and multiplied) centroid distances.
    const double a =
        0.5 * std::abs((p.y[1] - p.y[0]) * (p.z[2] - p.z[0]) - (p.y[2] - p.y[0]) * (p.z[1] - p.z[0]));
    const double yc = (p.y[0] + p.y[1] + p.y[2]) / 3.0;
    const double zc = (p.z[0] + p.z[1] + p.z[2]) / 3.0;
    double syy = 0.0, szz = 0.0, syz = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double dy = p.y[k] - yc;
        const double dz = p.z[k] - zc;
        syy += dy * dy;
        szz += dz * dz;
        syz += dy * dz;
    }
    return {a, yc, zc, a * syy / 12.0, a * szz / 12.0, a * syz / 12.0};
}

// The plates of a CSLIB2 type (empty for the round types and unknown ones).
std::vector<Part> cslib2_parts(int type, std::span<const double> d) {
    using namespace cslib2;
    auto D = [&](int k) { return d[static_cast<std::size_t>(k - 1)]; };
    switch (type) {
    case kI:
        return {rect(0.0, D(5), -D(2) / 2, D(2) / 2), rect(D(5), D(1) - D(6), -D(4) / 2, D(4) / 2),
                rect(D(1) - D(6), D(1), -D(3) / 2, D(3) / 2)};
    case kChan:
        return {rect(0.0, D(4), 0.0, D(1)), rect(D(2) - D(4), D(2), 0.0, D(1)),
                rect(D(4), D(2) - D(4), 0.0, D(3))};
    case kT:
        return {rect(0.0, D(2) - D(3), -D(4) / 2, D(4) / 2),
                rect(D(2) - D(3), D(2), -D(1) / 2, D(1) / 2)};
    case kBox:
        return {rect(0.0, D(3), -D(1) / 2, D(1) / 2), rect(D(2) - D(3), D(2), -D(1) / 2, D(1) / 2),
                rect(D(3), D(2) - D(3), -D(1) / 2, -D(1) / 2 + D(4)),
                rect(D(3), D(2) - D(3), D(1) / 2 - D(4), D(1) / 2)};
    case kBar:
        return {rect(-D(2) / 2, D(2) / 2, -D(1) / 2, D(1) / 2)};
    case kCross:
        return {rect(-D(3) / 2, D(3) / 2, -D(2) / 2, D(2) / 2),
                rect(-D(4) / 2, D(4) / 2, D(2) / 2, (D(1) + D(2)) / 2),
                rect(-D(4) / 2, D(4) / 2, -(D(1) + D(2)) / 2, -D(2) / 2)};
    case kH:
        return {rect(-D(3) / 2, D(3) / 2, D(1) / 2, (D(1) + D(2)) / 2),
                rect(-D(3) / 2, D(3) / 2, -(D(1) + D(2)) / 2, -D(1) / 2),
                rect(-D(4) / 2, D(4) / 2, -D(1) / 2, D(1) / 2)};
    case kT1:
        return {rect(-D(4) / 2, D(4) / 2, 0.0, D(2)), rect(-D(1) / 2, D(1) / 2, D(2), D(2) + D(3))};
    case kI1: {
        const double tf = (D(4) - D(3)) / 2;
        const double w = (D(1) + D(2)) / 2;
        return {rect(0.0, tf, -w, w), rect(D(4) - tf, D(4), -w, w),
                rect(tf, D(4) - tf, -D(2) / 2, D(2) / 2)};
    }
    case kChan1: {
        const double tf = (D(4) - D(3)) / 2;
        return {rect(0.0, tf, 0.0, D(1) + D(2)), rect(D(4) - tf, D(4), 0.0, D(1) + D(2)),
                rect(tf, D(4) - tf, 0.0, D(2))};
    }
    case kZ: {
        const double tf = (D(4) - D(3)) / 2;
        return {rect(-D(4) / 2, D(4) / 2, -D(2) / 2, D(2) / 2),
                rect(D(4) / 2 - tf, D(4) / 2, -D(2) / 2 - D(1), -D(2) / 2),
                rect(-D(4) / 2, -D(4) / 2 + tf, D(2) / 2, D(2) / 2 + D(1))};
    }
    case kChan2:
        return {rect(0.0, D(3), -D(4) / 2, -D(4) / 2 + D(1)),
                rect(0.0, D(3), D(4) / 2 - D(1), D(4) / 2),
                rect(0.0, D(2), -D(4) / 2 + D(1), D(4) / 2 - D(1))};
    case kT2:
        return {rect(0.0, D(3), -D(1) / 2, D(1) / 2), rect(D(3), D(2), -D(4) / 2, D(4) / 2)};
    case kBox1:
        // Bottom wall DIM4, top wall DIM3, the wall at z = 0 DIM6, the wall
        // at z = DIM1 DIM5.
        return {rect(0.0, D(4), 0.0, D(1)), rect(D(2) - D(3), D(2), 0.0, D(1)),
                rect(D(4), D(2) - D(3), 0.0, D(6)), rect(D(4), D(2) - D(3), D(1) - D(5), D(1))};
    case kHexa: {
        const double zr = D(2) / 2 - D(1);
        const double h = D(3) / 2;
        return {rect(-h, h, -zr, zr), tri(-h, zr, h, zr, 0.0, D(2) / 2),
                tri(-h, -zr, h, -zr, 0.0, -D(2) / 2)};
    }
    case kHat: {
        const double zi = D(3) / 2 - D(2);
        return {rect(D(1) - D(2), D(1), -zi, zi),
                rect(0.0, D(1), zi, D(3) / 2),
                rect(0.0, D(1), -D(3) / 2, -zi),
                rect(0.0, D(2), D(3) / 2, D(3) / 2 + D(4)),
                rect(0.0, D(2), -(D(3) / 2 + D(4)), -D(3) / 2)};
    }
    case kL:
        return {rect(0.0, D(2), 0.0, D(4)), rect(0.0, D(3), D(4), D(1))};
    default:
        return {};
    }
}

}  // namespace

void kv12nd(int library, int type, int& ndim, std::string& library_name,
            std::string& type_name) {
    library_name.assign(7, ' ');
    type_name.assign(7, ' ');
    const std::span<const SectionType> types = library_types(library);
    if (types.empty()) return;
    library_name = library == kCslib1 ? seven("CSLIB1") : seven("CSLIB2");
    if (type < 1 || static_cast<std::size_t>(type) > types.size()) return;
    const SectionType& t = types[static_cast<std::size_t>(type - 1)];
    type_name = seven(t.name);
    ndim = t.dimensions;
}

void kv12bl(int kind, int library, int& type, std::string_view name, int& ierr, int& /*iwarn*/,
            int& /*info*/) {
    if ((kind != 1 && kind != 2) || (library != kCslib1 && library != kCslib2)) return;
    std::string key(name.substr(0, kNameLength));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    key.resize(kNameLength, ' ');
    if (library == kCslib1) {
        for (std::size_t k = 0; k < kLibrary1.size(); ++k) {
            if (begins_with(key, kLibrary1[k].name)) {
                type = static_cast<int>(k) + 1;
                return;
            }
        }
    } else {
        for (std::size_t k = 0; k < kLibrary2Keys.size(); ++k) {
            if (static_cast<int>(k) + 1 == cslib2::kL && kind != 2) continue;
            if (begins_with(key, kLibrary2Keys[k])) {
                type = static_cast<int>(k) + 1;
                return;
            }
        }
    }
    type = 0;
    ierr += 1;
    const int iarg[] = {kind == 2 ? kPbeaml : kPbarl};
    kv1299("KV12BL", library == kCslib1 ? 129327 : 129548, iarg);
}

bool cslib2_geometry(int type, std::span<const double> dims, SectionGeometry& g) {
    if (type < 1 || type > cslib2::kTypeCount) return false;
    if (dims.size() < static_cast<std::size_t>(kLibrary2[static_cast<std::size_t>(type - 1)].dimensions))
        return false;
    const std::vector<Part> parts = cslib2_parts(type, dims);
    if (parts.empty()) return false;
    std::vector<PartMoments> m;
    m.reserve(parts.size());
    double a = 0.0, sy = 0.0, sz = 0.0;
    for (const Part& p : parts) {
        m.push_back(moments(p));
        a += m.back().a;
        sy += m.back().a * m.back().y;
        sz += m.back().a * m.back().z;
    }
    if (!(a > 0.0)) return false;
    SectionGeometry out;
    out.area = a;
    out.yc = sy / a;
    out.zc = sz / a;
    // Parallel axes from each part's own centroid to the figure's.
    for (const PartMoments& p : m) {
        const double dy = p.y - out.yc;
        const double dz = p.z - out.zc;
        out.i1 += p.iyy + p.a * dy * dy;
        out.i2 += p.izz + p.a * dz * dz;
        out.i12 += p.iyz + p.a * dy * dz;
    }
    g = out;
    return true;
}

}  // namespace kelvora
