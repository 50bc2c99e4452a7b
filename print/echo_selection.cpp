#include "print/echo_selection.hpp"

#include <array>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace kelvora {

namespace {

struct SelectionText {
    std::string_view text;
    int position;
};

// The selection texts with the IDECHO position each answers from, in
// comparison order (DSPLIT is compared after RCROSS). Position 68 has none.
constexpr SelectionText kSelection[] = {
    {"GRID", 1},      {"CQUAD4", 2},    {"CBAR", 3},      {"CROD", 4},      {"CELAS", 5},
    {"CQUAD8", 6},    {"CTRIA3", 7},    {"CTRIA6", 8},    {"CHEXA", 9},     {"CHEX20", 10},
    {"CPENTA", 11},   {"CTETRA", 12},   {"CONM2", 13},    {"PROD", 14},     {"PBAR", 15},
    {"PSHELL", 16},   {"PSOLID", 17},   {"PELAS", 18},    {"MAT1", 19},     {"MAT2", 20},
    {"MAT8", 21},     {"MAT9", 22},     {"TEMPD", 23},    {"TEMP", 24},     {"FORCE", 25},
    {"FORCE1", 26},   {"MOMENT", 27},   {"MOMENT1", 28},  {"GRAV", 29},     {"PLOAD1", 30},
    {"PLOADA", 31},   {"PLOAD2", 32},   {"PLOAD4", 33},   {"PLOAD5", 34},   {"SPC1", 35},
    {"SPCD", 36},     {"MPC", 37},      {"RBAR", 38},     {"RROD", 39},     {"RBE2", 40},
    {"EIGR", 41},     {"CORD1C", 42},   {"CORD1R", 43},   {"CORD1S", 44},   {"CORD2C", 45},
    {"CORD2R", 46},   {"CORD2S", 47},   {"GRDSET", 48},   {"BAROR", 49},    {"DCONS", 50},
    {"DEQATN", 51},   {"DOBJ", 52},     {"DVAR", 53},     {"DLINK", 54},    {"DOPT", 55},
    {"DRESP1", 56},   {"DRESP2", 57},   {"DSCREEN", 58},  {"DTABLE", 59},   {"DVPROP1", 60},
    {"DVPROP2", 61},  {"DVPROP3", 62},  {"DVGRID", 63},   {"CONM3", 64},    {"PCONM3", 65},
    {"PARAM", 66},    {"PBEAM", 67},    {"DRESPU", 69},   {"DLIB", 70},     {"DAPPROX", 71},
    {"RFORCE", 72},   {"MAT4", 73},     {"MAT5", 74},     {"PHBDY", 75},    {"CHBDY", 76},
    {"QBDY1", 77},    {"QBDY2", 78},    {"QHBDY", 79},    {"QVECT", 80},    {"QVOL", 81},
    {"DRESP3", 82},   {"CSHEAR", 83},   {"PSHEAR", 84},   {"CDAMP", 85},    {"CMASS", 86},
    {"CVISC", 87},    {"PDAMP", 88},    {"PMASS", 89},    {"PVISC", 90},    {"RLOAD1", 91},
    {"RLOAD2", 92},   {"RLOAD3", 93},   {"FREQ", 94},     {"FREQ1", 95},    {"FREQ2", 96},
    {"TABDMP1", 97},  {"DAREA", 98},    {"DELAY", 99},    {"DPHASE", 100},  {"TABLED1", 101},
    {"TABLED2", 102}, {"TABLED3", 103}, {"TABLED4", 104}, {"PELASH", 105},  {"SPOINT", 106},
    {"DISTOR", 107},  {"DMATCH", 108},  {"CTET10", 109},  {"SPC", 110},     {"PCOMP", 111},
    {"CTRIAX6", 112}, {"PAXIS", 113},   {"MAT3", 114},    {"PLOADX1", 115}, {"DVGRIDC", 116},
    {"DOMAIN", 117},  {"DRESPG", 118},  {"ASET", 119},    {"ASET", 120},    {"CELAS", 121},
    {"SUPORT1", 122}, {"RSPLINE", 123}, {"RBE3", 124},    {"GENEL", 125},   {"CVECTOR", 126},
    {"PVECTOR", 127}, {"INCLUDE", 128}, {"INCLUDF", 129}, {"RBE1", 130},    {"CBEAM", 131},
    {"TSYM1", 132},   {"TSYM2", 133},   {"TSYM3", 134},   {"TPROP", 135},   {"TRESP1", 136},
    {"TOBJ", 137},    {"TINDEX", 138},  {"TCONS", 139},   {"LOAD", 140},    {"SPCADD", 141},
    {"CDAMP", 142},   {"CMASS", 143},   {"BEAMOR", 144},  {"PBARL", 145},   {"DVPROP4", 146},
    {"PLOTEL", 147},  {"QSET", 148},    {"QSET", 149},    {"DVSET", 150},   {"DVSET1", 151},
    {"EIGRL", 152},   {"TLOAD1", 153},  {"TLOAD2", 154},  {"DLOAD", 155},   {"LSEQ", 156},
    {"TSTEP", 157},   {"TIC", 158},     {"MPCADD", 159},  {"PROPSET", 160}, {"DTGRID", 161},
    {"SNORM", 162},   {"DEFORM", 163},  {"CBUSH", 164},   {"PBUSH", 165},   {"DMIG", 166},
    {"USET", 167},    {"USET1", 168},   {"RANDPS", 170},  {"TABRND1", 171}, {"RANDT1", 172},
    {"RCROSS", 173},  {"DSPLIT", 169},  {"DMATCH2", 174}, {"DINDEX", 175},  {"PBEAML", 176},
    {"NSM", 177},     {"NSM1", 178},    {"NSML", 179},    {"NSML1", 180},   {"NSMADD", 181},
    {"FINDEX", 182},  {"PK2UU", 183},   {"PM2UU", 184},   {"CGAP", 185},    {"PGAP", 186},
    {"DSELECT", 187},
};

// The IDECHO positions of the three groups of kv15p0, in the order they are
// looked at.
constexpr int kProperties[] = {14, 15, 16, 17, 18, 67, 75, 84, 105, 88, 89, 90, 113, 145, 165, 65,
                               111, 127};
constexpr int kElements[] = {2,  3,  4,  5,  6,   7,   8,   9,   10,  11,  12,  13,  85,
                             86, 87, 76, 83, 109, 126, 112, 121, 131, 164, 142, 143, 64};
constexpr int kMaterials[] = {19, 20, 21, 22, 73, 74, 114};

int flag(std::span<const std::int32_t> idecho, int position) {
    return position >= 1 && static_cast<std::size_t>(position) <= idecho.size()
               ? idecho[static_cast<std::size_t>(position - 1)]
               : 0;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

}  // namespace

void kv15tf(std::string_view name, std::span<const std::int32_t> idecho, int /*item_count*/,
            int iecho, int& answer, int& unit, int& nerr) {
    nerr = 0;
    unit = kvc11i(4);
    if (iecho == 1 || iecho == 3) {
        answer = 1;
        return;
    }
    if (iecho != 4 && iecho != 6) {
        answer = 0;
        return;
    }
    const std::string_view word = trimmed(name.substr(0, std::min<std::size_t>(name.size(), 8)));
    bool found = false;
    for (const SelectionText& s : kSelection) {
        if (s.text != word) continue;
        const int f = flag(idecho, s.position);
        if (!found) {
            answer = f;
            found = true;
        } else if (f == 1) {
            answer = 1;
        }
    }
    if (found) return;
    nerr = 1;
    unit_write(unit, std::vector<std::string>{"     PROGRAMMING ERROR : KV15TF",
                                              "     UNIDENTIFIED ECHO ITEM LIST . ", ""});
}

void kv15p0(std::span<const std::int32_t> idecho, int /*item_count*/, int group, int& answer) {
    answer = 0;
    std::span<const int> positions;
    if (group == 1) positions = kProperties;
    else if (group == 2) positions = kElements;
    else if (group == 3) positions = kMaterials;
    for (const int p : positions) {
        if (flag(idecho, p) == 1) {
            answer = 1;
            return;
        }
    }
}

}  // namespace kelvora
