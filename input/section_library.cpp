// The beam cross-section library: names and dimension counts of the section
// types of CSLIB1 and CSLIB2, and the lookup of a type by its name.
#include "input/section_library.hpp"

#include <array>
#include <span>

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

// The leading characters a CSLIB2 type name is recognised by, for types 1 to
// 18 in order. A trailing blank keeps a one-letter or short key from taking
// a longer name ("T " is not "T1", "CHAN " is not "CHAN1").
constexpr std::array<std::string_view, 18> kLibrary2Keys{
    "ROD", "TUBE", "I ", "CHAN ", "T ", "BOX ", "BAR", "CROSS", "H ",
    "T1",  "I1",   "CHAN1", "Z", "CHAN2", "T2", "BOX1", "HEXA", "HAT",
};

constexpr int kPbarl = 345;
constexpr int kPbeaml = 376;

std::span<const SectionType> library_types(int library) {
    if (library == 1) return kLibrary1;
    if (library == 2) return kLibrary2;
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

}  // namespace

void kv12nd(int library, int type, int& ndim, std::string& library_name,
            std::string& type_name) {
    library_name.assign(7, ' ');
    type_name.assign(7, ' ');
    const std::span<const SectionType> types = library_types(library);
    if (types.empty()) return;
    library_name = library == 1 ? seven("CSLIB1") : seven("CSLIB2");
    if (type < 1 || static_cast<std::size_t>(type) > types.size()) return;
    const SectionType& t = types[static_cast<std::size_t>(type - 1)];
    type_name = seven(t.name);
    ndim = t.dimensions;
}

void kv12bl(int mode, int library, int& type, std::string_view name, int& ierr, int& /*iwarn*/,
            int& /*info*/) {
    type = 0;
    if (library == 1) {
        for (std::size_t k = 0; k < kLibrary1.size(); ++k) {
            if (begins_with(name, kLibrary1[k].name)) {
                type = static_cast<int>(k) + 1;
                return;
            }
        }
    } else if (library == 2) {
        for (std::size_t k = 0; k < kLibrary2Keys.size(); ++k) {
            if (begins_with(name, kLibrary2Keys[k])) {
                type = static_cast<int>(k) + 1;
                return;
            }
        }
    }
    ierr += 1;
    const int iarg[] = {mode == 2 ? kPbeaml : kPbarl};
    kv1299("KV12BL", library == 1 ? 129327 : 129548, iarg);
}

}  // namespace kelvora
