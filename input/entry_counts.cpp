#include "input/entry_counts.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/field_check.hpp"
#include "input/input_messages.hpp"
#include "input/section_library.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"

namespace kelvora {

// ---- Storage helpers of the prescan ------------------------------------------
// They live here, apart from the frame, so that the branch files and their
// tests link without it.

DesignEntryTally design_entry_tally;

std::int32_t& PrescanTable::at(int row, int col) {
    if (row < 1 || row > capacity() || col < 1 || col > width)
        kv0998(" PROGRAMMING ERROR IN KV12SC: ROW " + std::to_string(row) + ", WORD " +
               std::to_string(col) + " LIES OUTSIDE A TABLE OF " + std::to_string(capacity()) +
               " ROWS OF " + std::to_string(width) + " WORDS.");
    return words[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(col - 1)];
}

std::int32_t PrescanTable::at(int row, int col) const {
    return const_cast<PrescanTable*>(this)->at(row, col);
}

namespace {

constexpr std::string_view kSpointArray = "ISPONT";

// Makes ISPONT exist, reserved for writing, with room for at least need values.
void ensure_spoint_room(std::int64_t need) {
    DmArrayInfo info = dm_info(kSpointArray);
    if (info.state == DmState::Absent || info.state == DmState::Deleted) {
        kv02ix(kSpointArray, std::max<std::int64_t>(need, 256), 1);
        return;
    }
    if (info.state == DmState::Released) kv02uw(kSpointArray);
    if (info.state == DmState::Reading) {
        kv02rl(kSpointArray);
        kv02uw(kSpointArray);
    }
    if (info.length < need) kv02ex(kSpointArray, std::max<std::int64_t>(need, 2 * info.length));
}

}  // namespace

void ScalarPointList::append(std::int32_t value) {
    ensure_spoint_room(static_cast<std::int64_t>(size_) + 1);
    wi(ij(kSpointArray))[size_] = value;
    ++size_;
}

std::span<std::int32_t> ScalarPointList::values() {
    if (size_ == 0) return {};
    return {wi(ij(kSpointArray)), static_cast<std::size_t>(size_)};
}

void ScalarPointList::resize(int n) {
    if (n < 0 || n > size_)
        kv0998(" PROGRAMMING ERROR IN KV12SC: THE SCALAR POINT LIST HOLDS " + std::to_string(size_) +
               " VALUES, NOT " + std::to_string(n) + ".");
    size_ = n;
}

namespace {

// A view of the whole named array, or an empty view when it does not exist.
template <class T>
std::span<T> whole_array(std::string_view name) {
    const DmArrayInfo info = dm_info(name);
    if (info.position == 0 || info.state == DmState::Absent || info.state == DmState::Deleted)
        return {};
    if constexpr (std::is_same_v<T, double>)
        return {wd(info.position), static_cast<std::size_t>(info.length)};
    else
        return {wi(info.position), static_cast<std::size_t>(info.length)};
}

}  // namespace

void bind_prescan_arrays(BulkPrescan& ps) {
    ps.icard = whole_array<std::int32_t>("ICARD$");
    ps.ioprm = whole_array<std::int32_t>("IOPRM");
    ps.roprm = whole_array<double>("ROPRM");
    ps.kioprm = whole_array<std::int32_t>("KIOPRM");
    ps.kroprm = whole_array<std::int32_t>("KROPRM");
    ps.iapprx = whole_array<std::int32_t>("IAPPRX");
    ps.iscrn = whole_array<std::int32_t>("ISCRN");
    ps.rscrn = whole_array<double>("RSCRN");
    const std::pair<PrescanTable*, std::string_view> tables[] = {
        {&ps.iddloa, "IDDLOA"}, {&ps.idlseq, "IDLSEQ"}, {&ps.iddlds, "IDDLDS"},
        {&ps.idrand, "IDRAND"}, {&ps.idspc1, "IDSPC1"}, {&ps.idhspc, "IDHSPC"},
        {&ps.idmpc, "IDMPC"},   {&ps.idhmpc, "IDHMPC"}, {&ps.intspc, "INTSPC"},
        {&ps.iarib, "IARIB"},   {&ps.ik2gg, "IK2GG"},   {&ps.ik2pp, "IK2PP"},
        {&ps.im2gg, "IM2GG"},   {&ps.ip2g, "IP2G"},     {&ps.idmig, "IDMIG"},
        {&ps.idset, "IDSET"},   {&ps.iset, "ISET"},     {&ps.idload, "IDLOAD"},
        {&ps.idgrav, "IDGRAV"}, {&ps.iddare, "IDDARE"}, {&ps.iddely, "IDDELY"},
        {&ps.iddphs, "IDDPHS"}, {&ps.iddtbl, "IDDTBL"}, {&ps.idelod, "IDELOD"},
        {&ps.idegrv, "IDEGRV"}, {&ps.idetem, "IDETEM"}, {&ps.idllod, "IDLLOD"},
        {&ps.idspca, "IDSPCA"}, {&ps.idhspa, "IDHSPA"}, {&ps.idmpca, "IDMPCA"},
        {&ps.idhmpa, "IDHMPA"}, {&ps.idtrt1, "IDTRT1"},
    };
    for (const auto& [table, name] : tables) table->words = whole_array<std::int32_t>(name);
}

// ---- Field helpers ------------------------------------------------------------

namespace {

constexpr std::string_view kRoutine = "KV12SC";

bool is_empty(const CardFields& f, int k) { return f.indx(k) == kFieldEmpty; }
bool is_set(const CardFields& f, int k) { return f.indx(k) != kFieldEmpty; }
bool is_int(const CardFields& f, int k) { return f.indx(k) == kFieldInteger; }
bool is_real(const CardFields& f, int k) { return f.indx(k) == kFieldReal; }
bool is_text(const CardFields& f, int k) { return f.indx(k) == kFieldText; }
bool is_number(const CardFields& f, int k) { return is_int(f, k) || is_real(f, k); }

// The first n characters of field k in upper case, trailing blanks removed.
std::string upper_field(const CardFields& f, int k, std::size_t n = 16) {
    std::string s(f.cval(k).substr(0, std::min<std::size_t>(n, static_cast<std::size_t>(f.lcval()))));
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Field k holds the word THRU (its first four characters, any case).
bool thru_at(const CardFields& f, int k) { return is_text(f, k) && upper_field(f, k, 4) == "THRU"; }

using Fields = std::initializer_list<int>;

int count_if_fields(const CardFields& f, Fields ks, bool (*pred)(const CardFields&, int)) {
    int n = 0;
    for (int k : ks)
        if (pred(f, k)) ++n;
    return n;
}
int count_range(const CardFields& f, int from, int to, bool (*pred)(const CardFields&, int)) {
    int n = 0;
    for (int k = from; k <= to; ++k)
        if (pred(f, k)) ++n;
    return n;
}

// Counts fields in order while they satisfy pred; the first that does not
// ends the count.
int count_while(const CardFields& f, Fields ks, bool (*pred)(const CardFields&, int)) {
    int n = 0;
    for (int k : ks) {
        if (!pred(f, k)) break;
        ++n;
    }
    return n;
}
int count_range_while(const CardFields& f, int from, int to, bool (*pred)(const CardFields&, int)) {
    int n = 0;
    for (int k = from; k <= to; ++k) {
        if (!pred(f, k)) break;
        ++n;
    }
    return n;
}
// Counts the fields of kind pred among the fields in order up to the first
// empty one.
int count_range_until_empty(const CardFields& f, int from, int to,
                            bool (*pred)(const CardFields&, int)) {
    int n = 0;
    for (int k = from; k <= to; ++k) {
        if (is_empty(f, k)) break;
        if (pred(f, k)) ++n;
    }
    return n;
}

bool nonzero_int(const CardFields& f, int k) { return is_int(f, k) && f.ival(k) != 0; }
bool nonzero_ival(const CardFields& f, int k) { return f.ival(k) != 0; }

void message(BulkPrescan& ps, int code, std::initializer_list<int> iargs = {}) {
    if (code < 0)
        ps.iwarn += 1;
    else
        ps.ierr += 1;
    const std::vector<int> a(iargs);
    kv1299(kRoutine, code, a);
}

// The member count of the SET statement with identifier id (0 when there is
// none).
int set_size(const BulkPrescan& ps, int id) {
    const int rows = std::min({ps.idset.rows, ps.idset.capacity(), ps.iset.capacity()});
    for (int r = 1; r <= rows; ++r)
        if (ps.idset.at(r, 2) == id) return std::max(0, ps.iset.at(r, 2));
    return 0;
}

// Adds n to count word `word` (a count never goes below 0). The sum is
// formed in 64 bits: a few THRU ranges, item counts or SET sizes can ask for
// more members than a 32-bit count, and so an array, can hold. That is an
// error of the line (120003 with the entry code) and the count stays as it
// was.
template <std::size_t N>
void add(BulkPrescan& ps, IntWords<N>& w, int word, std::int64_t n) {
    const std::int64_t sum = std::max<std::int64_t>(0, std::int64_t{w(word)} + n);
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        message(ps, 120003, {ps.current_code});
        return;
    }
    w(word) = static_cast<int>(sum);
}

}  // namespace

int thru_range_count(BulkPrescan& ps, int lo, int hi, int code) {
    // In 64 bits: the ends of a range may be any 32-bit values. A range with
    // more members than a count can hold (less one, for the callers that add
    // the entry itself) is as wrong as a descending one.
    const std::int64_t n = std::int64_t{hi} - lo + 1;
    if (n >= 1 && n < std::numeric_limits<std::int32_t>::max()) return static_cast<int>(n);
    message(ps, 120003, {code});
    return 2;
}

// ---- Recognition -----------------------------------------------------------------

namespace {

struct NamedCode {
    std::string_view name;
    int code;
};

// Entries recognised by their whole name, with the code each is recorded
// under (synonyms share one code).
constexpr NamedCode kEntries[] = {
    {"ASET2", 319},   {"ASET3", 320},
    {"CQUAD4", 2},    {"CSHEAR", 83},   {"CQUADR", 2},    {"CBAR", 3},      {"CBEAM", 331},
    {"CROD", 4},      {"CELAS1", 5},    {"CELAS2", 321},  {"CQUAD8", 6},    {"CTRIA3", 7},
    {"CTRIAR", 7},    {"CTRIA6", 8},    {"CTRIAX6", 312}, {"CHEXA", 9},     {"CHEX20", 10},
    {"CPENTA", 11},   {"CONM2", 13},    {"CONM3", 64},    {"CHBDY", 76},    {"CDAMP1", 85},
    {"CDAMP2", 342},  {"CMASS1", 86},   {"CMASS2", 343},  {"CVISC", 87},    {"CVECTOR", 326},
    {"CBUSH", 364},   {"CORD1C", 42},   {"CORD1R", 43},   {"CORD1S", 44},   {"CORD2C", 45},
    {"CORD2R", 46},   {"CORD2S", 47},   {"CGAP", 385},
    {"FORCE", 25},    {"FORCE1", 26},   {"FREQ", 94},     {"FREQ1", 95},    {"FREQ2", 96},
    {"FINDEX", 382},  {"FINDEXN", 382},
    {"GRID", 1},      {"GRAV", 29},     {"GENEL", 325},   {"GRDSET", 48},
    {"MAT1", 19},     {"MAT2", 20},     {"MAT3", 314},    {"MAT4", 73},     {"MAT5", 74},
    {"MAT8", 21},     {"MAT9", 22},     {"MOMENT", 27},   {"MOMENT1", 28},  {"MPC", 37},
    {"MPCADD", 359},
    {"NSM", 377},     {"NSM1", 378},    {"NSML", 379},    {"NSML1", 380},   {"NSMADD", 381},
    {"PROD", 14},     {"PBAR", 15},     {"PBARL", 345},   {"PBEAM", 67},    {"PBEAML", 376},
    {"PSHELL", 16},   {"PCOMP", 311},   {"PSHEAR", 84},   {"PAXIS", 313},   {"PSOLID", 17},
    {"PELAS", 18},    {"PELASH", 305},  {"PCONM3", 65},   {"PHBDY", 75},    {"PDAMP", 88},
    {"PMASS", 89},    {"PVISC", 90},    {"PVECTOR", 327}, {"PBUSH", 365},   {"PK2UU", 383},
    {"PM2UU", 384},   {"PGAP", 386},    {"PLOAD1", 30},   {"PLOADA", 31},   {"PLOADX1", 315},
    {"PLOAD2", 32},   {"PLOAD5", 34},   {"PARAM", 66},    {"PLOTEL", 347},  {"PROPSET", 360},
    {"QBDY1", 77},    {"QBDY2", 78},    {"QHBDY", 79},    {"QVECT", 80},    {"QVOL", 81},
    {"QSET2", 348},   {"QSET3", 349},
    {"RBAR", 38},     {"RROD", 39},     {"RBE1", 330},    {"RBE2", 40},     {"RBE3", 324},
    {"RSPLINE", 323}, {"RFORCE", 72},   {"RLOAD1", 91},   {"RLOAD2", 92},   {"RLOAD3", 93},
    {"RANDPS", 370},  {"RANDT1", 372},  {"RCROSS", 373},
    {"SPC1", 35},     {"SPC", 310},     {"SPCD", 36},     {"SPOINT", 306},  {"SPCADD", 341},
    {"SUPORT1", 322}, {"SUPPORT1", 322}, {"SNORM", 362},
    {"TEMPD", 23},    {"TEMP", 24},     {"TABDMP1", 97},  {"TABLED1", 301}, {"TABLED2", 302},
    {"TABLED3", 303}, {"TABLED4", 304}, {"TABRND1", 371}, {"TSYM1", 332},   {"TSYM2", 333},
    {"TSYM3", 334},   {"TPROP", 335},   {"TRESP1", 336},  {"TOBJ", 337},    {"TINDEX", 338},
    {"TCONS", 339},   {"TLOAD1", 353},  {"TLOAD2", 354},  {"TSTEP", 357},   {"TIC", 358},
    {"EIGR", 41},     {"EIGRL", 352},   {"INCLUDF", 329}, {"BAROR", 49},    {"BEAMOR", 344},
    {"DCONSTR", 50},  {"DCONS", 50},    {"DVSET", 350},   {"DVSET1", 351},  {"DEQATN", 51},
    {"DESOBJ", 52},   {"DOBJ", 52},     {"DINDEX", 375},  {"DMATCH", 308},  {"DMATCH2", 374},
    {"DESVAR", 53},   {"DVAR", 53},     {"DLINK", 54},    {"DOPTPRM", 55},  {"DOPT", 55},
    {"DISTOR", 307},  {"DRESPG", 318},  {"DRESP1", 56},   {"DRESP2", 57},   {"DRESP3", 82},
    {"DRESPU", 69},   {"DSCREEN", 58},  {"DTABLE", 59},   {"DSELECT", 387}, {"DSPLIT", 369},
    {"DVPREL1", 60},  {"DVPROP1", 60},  {"DVPREL2", 61},  {"DVPROP2", 61},  {"DVPREL3", 62},
    {"DVPROP3", 62},  {"DVPROP4", 346}, {"DVGRID", 63},   {"DVGRIDC", 316}, {"DOMAIN", 317},
    {"DLIB", 70},     {"DAPPROX", 71},  {"DAREA", 98},    {"DELAY", 99},    {"DPHASE", 300},
    {"DLOAD", 355},   {"DTGRID", 361},  {"DEFORM", 363},  {"DMIG", 366},
    {"USET", 367},    {"USET1", 368},
};

}  // namespace

int prescan_entry_code(std::string_view cmmnd, const CardFields& f) {
    if (cmmnd == "CTETRA" || cmmnd == "CTET10") return nonzero_int(f, 8) ? 309 : 12;
    if (cmmnd == "PLOAD4") return is_int(f, 8) ? 33 : 32;
    // An INCLUDE statement in any spelling (INCLUDE, INCLUDE=, INCLUDE 'x'):
    // the deck copy opened its file, so it is a marker line.
    if (starts_with(cmmnd, "INCLUDE")) return 328;
    for (const NamedCode& e : kEntries)
        if (e.name == cmmnd) return e.code;
    return 0;
}

// ---- Property row widths ------------------------------------------------------------

void kv12gn(int code, int& width) {
    int need = -1;  // -1: no rule; 0: the entry leaves the width unchanged
    switch (code) {
        case 14: need = 2; break;     // PROD
        case 15: need = 16; break;    // PBAR
        case 16: need = 6; break;     // PSHELL
        case 18: need = 3; break;     // PELAS
        case 321: need = 3; break;    // CELAS2
        case 65: need = 10; break;    // PCONM3
        case 67: need = 16; break;    // PBEAM
        case 75: need = 4; break;     // PHBDY
        case 84: need = 4; break;     // PSHEAR
        case 90: need = 2; break;     // PVISC
        case 311: need = 11; break;   // PCOMP
        case 327: need = 22; break;   // PVECTOR
        case 345: need = 22; break;   // PBARL
        case 376: need = 22; break;   // PBEAML
        case 365: need = 17; break;   // PBUSH
        case 386: need = 10; break;   // PGAP
        case 17: case 88: case 89: case 305: case 313: case 342: case 343: case 383: case 384:
            need = 0;
            break;
        default: break;
    }
    if (need < 0) {
        kv1299(kRoutine, 129990);
        unit_write(kvc11i(4), " IDCARD NUMBER IS NOT IDENTIFIED!");
        return;
    }
    if (width == 22) return;
    width = std::max(width, need);
}

// ---- Scalar element connections ------------------------------------------------------

void kv12cs(BulkPrescan& ps, int g1, int c1, int g2, int c2) {
    if (g1 != 0 && c1 == 0) ps.ispont.append(-g1);
    if (g2 != 0 && c2 == 0) ps.ispont.append(-g2);
}

// ---- Start and end ---------------------------------------------------------------------

void start_entry_counts(BulkPrescan& ps) {
    ps.a.clear();
    ps.d.clear();
    ps.t.clear();
    ps.d(24) = 1;  // the DTABLE label count starts at 1
    ps.ngrids = 0;
    ps.ngrids_before_spoints = 0;
    ps.nelements = ps.elements_known;
    ps.has_baror = 0;
    ps.has_beamor = 0;
    ps.dcons_kinds = 0;
    ps.max_dvprop1_id = 0;
    ps.ndvprop4 = 0;
    ps.ndvprop4_vars = 0;
    // The property row width starts from the run's table width (22 at run
    // start) and is only ever widened: entries such as PDAMP, PMASS, CDAMP2
    // and CMASS2 leave it unchanged yet store a value in their PROP row.
    ps.property_width = kvc11a(5);
    ps.t6tot3 = 0;
    ps.ngrdset = 0;
    ps.nspoint_ids = 0;
    ps.ispont.reset();
    ps.entry.reset();
}

void finish_ctria6(BulkPrescan& ps) {
    const int n = ps.a(15);
    if (n <= 0) return;
    if (ps.t6tot3 == 1) {
        ps.a(13) += n;
        ps.a(15) = 0;
        ps.info += 1;
        const std::array<int, 1> a{n};
        kv1299(kRoutine, -129643, a);
    } else {
        ps.ierr += 1;
        const std::array<int, 1> a{n};
        kv1299(kRoutine, 129644, a);
    }
}

namespace {

// The words of kvc12a, kvc12d and kvc12t that the prescan owns.
constexpr int kWordsA[] = {
    1,   3,   4,   5,   6,   7,   8,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  22,  24,  25,  26,  27,  28,  31,  32,  33,  34,  35,  36,  37,  38,  40,  42,  43,
    44,  45,  46,  47,  49,  50,  51,  52,  53,  54,  55,  58,  59,  61,  62,  84,  86,  87,
    88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  112, 114, 115, 116, 117, 118, 119, 120,
    121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 162, 165,
    171, 172, 174, 175, 178, 179, 183, 184, 185, 186, 187, 189, 190, 191, 192, 193, 211, 213,
    214, 215, 216, 224, 225, 227, 228, 229, 230, 233, 234, 235, 236, 237, 238, 239, 243, 262,
    265, 266, 267, 270, 271, 272, 273, 274, 275, 276, 277, 287, 290, 291, 292, 293, 300, 301,
    302, 303, 304, 316, 317, 318, 319, 320, 321, 324, 327,
};
constexpr int kWordsD[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                           17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 38,
                           39, 40, 41, 42, 43, 45, 46, 47};

}  // namespace

void store_entry_counts(const BulkPrescan& ps) {
    for (int w : kWordsA) kvc12a(w) = ps.a(w);
    // Property rows: one per property entry plus the extra ply and station rows.
    kvc12a(28) = ps.a(165) + ps.a(28);
    for (int w : kWordsD) kvc12d(w) = ps.d(w);
    kvc12d(2) = std::max(0, ps.d(1) - ps.d(3));
    kvc12d(12) = ps.d(5) + ps.d(7);
    for (int w = 1; w <= 14; ++w) kvc12t(w) = ps.t(w);
    kvc12t(6) = ps.nelements;
    kvc12t(7) = ps.nelements;
    kvc12t(14) = ps.a(165) + 1;
    if (ps.roprm.size() >= 54) {
        kvc12r(27) = ps.roprm[52];
        kvc12r(28) = ps.roprm[53];
    }
}

// ---- First lines ------------------------------------------------------------------

namespace {

void element(BulkPrescan& ps, int word) {
    ps.a(word) += 1;
    ps.nelements += 1;
}

void property(BulkPrescan& ps, int rows) {
    ps.a(165) += rows;
    kv12gn(ps.line_code, ps.property_width);
}

// Items of a response entry in fields 8 to 10: a SET named by ALL, GSET or
// ESET, or the values themselves.
int response_items(BulkPrescan& ps, bool empty_set_counts_one) {
    const CardFields& f = ps.fields;
    if (is_text(f, 8)) {
        const std::string s = upper_field(f, 8);
        if (s == "ALL") return 1;
        if (s == "GSET" || s == "ESET") {
            const int n = set_size(ps, f.ival(9));
            return (n == 0 && empty_set_counts_one) ? 1 : n;
        }
        return 0;
    }
    if (ps.full_count != 0) return count_range(f, 8, 10, is_set);
    if (is_empty(f, 9)) return 1;
    return is_empty(f, 10) ? 2 : 3;
}

int drespg_items(const BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    if (ps.full_count != 0) return count_range(f, 8, 10, is_set);
    return count_range_while(f, 8, 10, is_set);
}

// The DRESP1 response type of field 4 (36: unknown).
int dresp1_type(std::string_view s) {
    static constexpr NamedCode kTypes[] = {
        {"MASS", 1},     {"VOLUME", 2},   {"DISP", 3},     {"FORCE", 4},    {"STRESS", 5},
        {"FINDEX", 5},   {"STRAIN", 6},   {"EIGN", 7},     {"EIGEN", 7},    {"FREQ", 7},
        {"GSTRESS", 8},  {"TEMP", 9},     {"SENERGY", 10}, {"DDISP", 11},   {"DVELO", 12},
        {"DACCE", 13},   {"DACCL", 13},   {"DFORCE", 14},  {"DSTRESS", 15}, {"DSTRAIN", 16},
        {"DGSTRESS", 17}, {"MDISP", 18},  {"MVELO", 19},   {"MACCE", 20},   {"MACCL", 20},
        {"EVECT", 21},   {"RFREQ", 23},   {"REVECT", 24},  {"INERTIA", 25}, {"LAMA", 26},
        {"UFDISP", 27},  {"UFVELO", 28},  {"UFACCE", 29},  {"RMSDISP", 30}, {"RMSVELO", 31},
        {"RMSACCE", 32}, {"RMSACCL", 32}, {"PSDDISP", 33}, {"PSDVELO", 34}, {"PSDACCE", 35},
        {"PSDACCL", 35},
    };
    for (const NamedCode& t : kTypes)
        if (t.name == s) return t.code;
    return 36;
}

bool dresp1_type_has_items(int type) {
    return (type >= 1 && type <= 6) || type == 8 || type == 9 || (type >= 11 && type <= 21) ||
           type == 24 || (type >= 27 && type <= 35);
}

bool drespg_type_known(std::string_view s) {
    static constexpr std::string_view kTypes[] = {
        "LENGTH", "AREA3", "AREA4", "VOL4",  "VOL6",  "VOL8",  "ANGLE", "DGLINE",
        "DGPLANE", "DIFFX", "DIFFY", "DIFFZ", "DISTX", "DISTY", "DISTZ",
    };
    return std::find(std::begin(kTypes), std::end(kTypes), s) != std::end(kTypes);
}

// NSM1 and NSML1: the identifiers of fields 5 to 9.
int nsm1_items(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    const int code = ps.line_code;
    if (!is_int(f, 5)) return upper_field(f, 5) == "ALL" ? 1 : 0;
    if (thru_at(f, 6) && is_int(f, 7)) {
        if (is_text(f, 8) && upper_field(f, 8) == "BY" && is_int(f, 9)) {
            const int step = f.ival(9);
            if (step <= 0) {
                message(ps, 120003, {code});
                return 1 + 2;
            }
            if (f.ival(7) < f.ival(5)) return 1 + thru_range_count(ps, f.ival(5), f.ival(7), code);
            return 1 + (f.ival(7) - f.ival(5)) / step + 1;
        }
        if (!is_set(f, 8) || !(is_text(f, 8) && upper_field(f, 8) == "BY"))
            return 1 + thru_range_count(ps, f.ival(5), f.ival(7), code);
    }
    return 1 + count_range(f, 6, 9, is_int);
}

int intspc_rows_of_set(const BulkPrescan& ps, int set) {
    int n = 0;
    const int rows = std::min(ps.intspc.rows, ps.intspc.capacity());
    for (int r = 1; r <= rows; ++r)
        if (ps.intspc.at(r, 3) == set) ++n;
    return n;
}

void grdset(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    static constexpr FieldTypeCodes kTypes = {"GRDSET", "BLNK",  "IGE0B", "BLNK", "BLNK",
                                              "BLNK",   "IGE0B", "I1C6B", "BLNK", "ANY"};
    ps.ierr += kv12ck(48, f, kTypes);
    if (f.ival(3) == 0 && f.ival(7) == 0 && f.ival(8) == 0) message(ps, 120006, {48});
    if (ps.ngrdset > 0) message(ps, 120005, {48});
    ps.ngrdset += 1;
    if (ps.igdset.size() >= 4) {
        ps.igdset[0] = 1;
        ps.igdset[1] = f.ival(3);
        ps.igdset[2] = f.ival(7);
        ps.igdset[3] = f.ival(8);
    }
}

void orientation_default(BulkPrescan& ps, bool beam) {
    const CardFields& f = ps.fields;
    const int code = beam ? 344 : 49;
    const FieldTypeCodes types = {beam ? "BEAMOR" : "BAROR", "BLNK",  "IGT0B", "BLNK", "BLNK",
                                  "RIGT0B",                  "REALB", "REALB", "BLNK", "ANY"};
    ps.ierr += kv12ck(code, f, types);
    int& present = beam ? ps.has_beamor : ps.has_baror;
    if (present != 0) message(ps, 120005, {code});
    present = 1;
    std::span<std::int32_t> iw = beam ? ps.igbmor : ps.ibemor;
    std::span<double> rw = beam ? ps.rgbmor : ps.rbemor;
    if (iw.size() >= 1) iw[0] = f.ival(3);
    if (is_int(f, 6)) {
        if (iw.size() >= 2) iw[1] = f.ival(6);
        return;
    }
    if (iw.size() >= 2) iw[1] = 0;
    if (rw.size() >= 3) {
        rw[0] = f.rval(6);
        rw[1] = f.rval(7);
        rw[2] = f.rval(8);
    }
    if (f.rval(6) == 0.0 && f.rval(7) == 0.0 && f.rval(8) == 0.0) message(ps, 129252, {code});
}

void spoint(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    static constexpr FieldTypeCodes kTypes = {"SPOINT", "IGT0",  "IGTTHB", "IGT0B", "IGT0B",
                                              "IGT0B",  "IGT0B", "IGT0B",  "IGT0B", "BLNK"};
    const int before = ps.ierr;
    ps.ierr += kv12ck(306, f, kTypes);
    if (is_text(f, 3)) {
        if (!is_int(f, 4))
            message(ps, 129016, {306});
        else if (f.ival(4) <= f.ival(2))
            message(ps, 129093, {306});
    }
    if (ps.ierr != before) return;  // a faulty line adds no scalar points
    if (is_text(f, 3)) {
        for (int id = f.ival(2); id <= f.ival(4); ++id) {
            ps.ispont.append(id);
            ps.nspoint_ids += 1;
        }
        return;
    }
    for (int k = 2; k <= 9; ++k) {
        if (!is_int(f, k) || f.ival(k) == 0) continue;
        ps.ispont.append(f.ival(k));
        ps.nspoint_ids += 1;
    }
}

void dcons(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    const std::string kind = upper_field(f, 2);
    DesignEntryTally& tally = design_entry_tally;
    int bit = 0;
    if (kind == "STRESS") {
        bit = 1;
        if (tally.nstress > 0) message(ps, 129146, {50});
        tally.nstress += 1;
    } else if (kind == "GSTRESS") {
        bit = 2;
        if (tally.nsurface > 0)
            message(ps, 129147, {50});
        else if (tally.ngstress > 0)
            message(ps, 129146, {50});
        tally.ngstress += 1;
    } else if (kind == "SURFACE") {
        bit = 4;
        if (tally.ngstress > 0)
            message(ps, 129147, {50});
        else if (tally.nsurface > 0)
            message(ps, 129146, {50});
        tally.nsurface += 1;
    }
    if (bit != 0) {
        // Each kind enters the sum once: a repeated entry must not turn
        // STRESS + STRESS into GSTRESS.
        ps.dcons_kinds |= bit;
        ps.entry.dcons_special = true;
        return;
    }
    ps.d(13) += 1 + (is_set(f, 6) ? 1 : 0);
    ps.d(14) += 1;
}

void pbeaml_first(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    const std::string lib = upper_field(f, 4, 8);
    int library = 0;
    if (lib == "CSLIB1")
        library = 1;
    else if (lib == "CSLIB2" || lib.empty() || lib == "ZIRADO0")
        library = 2;
    else
        message(ps, 129326, {376});
    e.pbeaml_p = 0;
    e.pbeaml_dims = 0;
    e.pbeaml_stations = 0;
    if (library == 0) return;
    std::string type_name = upper_field(f, 5);
    type_name.resize(static_cast<std::size_t>(f.lcval()), ' ');
    int type = 0;
    kv12bl(2, library, type, type_name, ps.ierr, ps.iwarn, ps.info);
    int dims = 0;
    std::string lname, tname;
    if (type > 0) kv12nd(library, type, dims, lname, tname);
    e.pbeaml_dims = dims;
}

}  // namespace

void count_first_line(BulkPrescan& ps) {
    CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    e.reset();
    e.name_code = (ps.cmmnd.substr(0, ps.cmmnd.find_last_not_of(' ') + 1) == "PLOAD4") ? 33 : ps.line_code;
    auto& a = ps.a;
    auto& d = ps.d;
    auto& t = ps.t;
    const int code = ps.line_code;
    switch (code) {
        case 1: ps.ngrids += 1; break;
        case 2: element(ps, 12); break;
        case 3: element(ps, 11); break;
        case 4: element(ps, 10); break;
        case 5:
            element(ps, 19);
            kv12cs(ps, f.ival(4), f.ival(5), f.ival(6), f.ival(7));
            break;
        case 6:
            element(ps, 14);
            // CQUAD8 is refused: its line, one error, counted in the tally.
            unit_write(kvc11i(4), " THE QUAD8 ELEMENT IS NOT AVIALABLE AT THIS TIME.");
            ps.ierr += 1;
            {
                int suppress = 0;
                kv9999(kQuad8RefusalCode, suppress);
            }
            break;
        case 7: element(ps, 13); break;
        case 8: element(ps, 15); break;
        case 9:
            element(ps, 16);
            e.chexa_open = true;
            break;
        case 10: element(ps, 18); break;
        case 11: element(ps, 17); break;
        case 12: element(ps, 21); break;
        case 309: element(ps, 162); break;
        case 13: element(ps, 20); break;
        case 64: element(ps, 22); break;
        case 76: element(ps, 86); break;
        case 83: element(ps, 112); break;
        case 85:
        case 342:
            element(ps, 114);
            kv12cs(ps, f.ival(4), f.ival(5), f.ival(6), f.ival(7));
            if (code == 342) property(ps, 1);
            break;
        case 86:
        case 343:
            element(ps, 115);
            kv12cs(ps, f.ival(4), f.ival(5), f.ival(6), f.ival(7));
            if (code == 343) property(ps, 1);
            break;
        case 321:
            element(ps, 19);
            kv12cs(ps, f.ival(4), f.ival(5), f.ival(6), f.ival(7));
            property(ps, 1);
            break;
        case 87: element(ps, 116); break;
        case 312: element(ps, 171); break;
        case 326: element(ps, 211); break;
        case 331: element(ps, 216); break;
        case 364: element(ps, 266); break;
        case 385: element(ps, 327); break;
        case 325:  // GENEL
            element(ps, 189);
            add(ps, a, 190, count_while(f, {4, 6, 8}, is_int));
            break;
        // Properties.
        case 14: case 15: case 345: case 67: case 376: case 16: case 311: case 84: case 313:
        case 17: case 65: case 75: case 327: case 365: case 383: case 384: case 386:
            property(ps, 1);
            if (code == 376) pbeaml_first(ps);
            break;
        case 18: case 305: case 90: property(ps, 1 + (is_set(f, 6) ? 1 : 0)); break;
        case 88: case 89: property(ps, 1 + count_if_fields(f, {4, 6, 8}, is_set)); break;
        // Materials.
        case 19: a(31) += 1; a(32) += 1; break;
        case 20: a(31) += 1; a(33) += 1; break;
        case 21: a(31) += 1; a(34) += 1; break;
        case 22: a(31) += 1; a(35) += 1; break;
        case 314: a(31) += 1; a(172) += 1; break;
        case 73: a(87) += 1; a(88) += 1; break;
        case 74: a(87) += 1; a(89) += 1; break;
        // Coordinate systems.
        case 42: case 43: case 44: {
            const int n = 1 + (is_set(f, 6) ? 1 : 0);
            a(1) += n;
            a(3 + (code - 42)) += n;
            break;
        }
        case 45: case 46: case 47:
            a(1) += 1;
            a(6 + (code - 45)) += 1;
            break;
        // Loads and temperatures.
        case 23: a(37) += 1 + count_if_fields(f, {4, 6, 8}, is_set); break;
        case 24: a(38) += 1; break;
        case 25: a(42) += 1; break;
        case 26: a(43) += 1; break;
        case 27: a(44) += 1; break;
        case 28: a(45) += 1; break;
        case 29: a(36) += 1; break;
        case 72: a(84) += 1; break;
        case 30: a(49) += 1; break;
        case 31: a(50) += 1; break;
        case 315: a(174) += 1; break;
        case 32:
            a(51) += 1;
            if (e.name_code == 33) {
                // PLOAD4 without G1: one element, or EID THRU EID2.
                const int n = f.ival(9) > 0 ? thru_range_count(ps, f.ival(3), f.ival(9), 33) : 1;
                add(ps, a, 52, n);
                e.pload4_elements = n;
            } else if (thru_at(f, 5)) {
                add(ps, a, 52, thru_range_count(ps, f.ival(4), f.ival(6), code));
            } else {
                add(ps, a, 52, count_range_while(f, 4, 9, nonzero_ival));
            }
            break;
        case 33: a(53) += 1; break;
        case 34:
            a(54) += 1;
            add(ps, a, 55, thru_at(f, 8) ? thru_range_count(ps, f.ival(3), f.ival(9), code) : 1);
            break;
        case 77:
            a(90) += 1;
            add(ps, a, 91, thru_at(f, 5) ? thru_range_count(ps, f.ival(4), f.ival(6), code)
                                         : count_range(f, 4, 9, is_set));
            break;
        case 78: a(92) += 1; break;
        case 79: a(93) += 1; break;
        case 80:
            a(94) += 1;
            add(ps, a, 95, thru_at(f, 8) ? thru_range_count(ps, f.ival(7), f.ival(9), code)
                                         : count_range(f, 7, 9, is_set));
            break;
        case 81:
            a(96) += 1;
            add(ps, a, 97, thru_at(f, 5) ? thru_range_count(ps, f.ival(4), f.ival(6), code)
                                         : count_range(f, 4, 9, is_set));
            break;
        // Constraints.
        case 35:
            a(58) += 1;
            add(ps, a, 59, thru_at(f, 5) ? thru_range_count(ps, f.ival(4), f.ival(6), code)
                                         : count_range_while(f, 4, 9, is_set));
            break;
        case 310: {
            const int triples = count_if_fields(f, {3, 6}, is_set);
            a(58) += triples;
            a(59) += triples;
            for (int k : {5, 8})
                if (is_real(f, k) && f.rval(k) != 0.0) a(267) += 1;
            break;
        }
        case 36:
            a(46) += 1;
            a(47) += 1 + (f.ival(6) != 0 ? 1 : 0);
            break;
        case 37:
            a(61) += 1;
            a(62) += 1 + (f.ival(6) != 0 ? 1 : 0);
            break;
        case 319: {  // ASET2
            a(178) += 1;
            a(179) += count_if_fields(f, {3, 5, 7}, nonzero_int);
            e.aset_rows = intspc_rows_of_set(ps, f.ival(2));
            const int k = count_while(f, {3, 5, 7}, nonzero_int);
            a(58) += e.aset_rows * k;
            a(59) += e.aset_rows * k;
            break;
        }
        case 320: {  // ASET3
            a(178) += 1;
            const int n = thru_at(f, 5) ? thru_range_count(ps, f.ival(4), f.ival(6), code)
                                        : count_range(f, 4, 9, is_set);
            add(ps, a, 179, n);
            e.aset_rows = intspc_rows_of_set(ps, f.ival(2)) > 0 ? 1 : 0;
            if (e.aset_rows != 0) {
                a(58) += 1;
                add(ps, a, 59, n);
            }
            break;
        }
        case 322:
            a(178) += 1;
            a(179) += count_if_fields(f, {3, 5, 7}, is_set);
            break;
        case 348:
            a(224) += 1;
            a(225) += count_if_fields(f, {3, 5, 7}, nonzero_ival);
            break;
        case 349:
            a(224) += 1;
            add(ps, a, 225, thru_at(f, 5) ? thru_range_count(ps, f.ival(4), f.ival(6), code)
                                          : count_range(f, 4, 9, nonzero_ival));
            break;
        case 367:
            a(290) += 1;
            a(291) += count_if_fields(f, {3, 5, 7}, is_set);
            break;
        case 368:  // USET1: a THRU range stores every member of the range
            a(290) += 1;
            add(ps, a, 291, thru_at(f, 5) ? thru_range_count(ps, f.ival(4), f.ival(6), code)
                                          : count_range(f, 4, 9, is_set));
            break;
        // Rigid elements.
        case 38: a(24) += 1; break;
        case 39: a(25) += 1; break;
        case 40:
            a(26) += 1;
            a(27) += count_range_while(f, 5, 9, nonzero_ival);
            break;
        case 324:
            a(185) += 1;
            a(186) += count_if_fields(f, {8, 9}, is_int);
            break;
        case 330:
            a(213) += 1;
            a(214) += count_if_fields(f, {3, 5, 7}, is_int);
            break;
        case 323:
            a(183) += 1;
            a(184) += 1 + count_while(f, {5, 7, 9}, nonzero_ival);
            break;
        // Eigenvalues.
        case 41:
            a(40) += 1;
            add(ps, a, 175, std::max(0, f.ival(7)));
            break;
        case 352:
            a(40) += 1;
            add(ps, a, 175, std::max(0, f.ival(5)));
            break;
        // Dynamic loads and tables.
        case 91: a(117) += 1; break;
        case 92: a(118) += 1; break;
        case 93: a(119) += 1; break;
        case 94:
            a(120) += 1;
            a(121) += count_range_while(f, 3, 9, is_real);
            break;
        case 95: a(122) += 1; break;
        case 96: a(123) += 1; break;
        case 97: a(124) += 1; break;
        case 98: a(126) += 1 + (is_int(f, 6) ? 1 : 0); break;
        case 99: a(127) += 1 + (is_int(f, 6) ? 1 : 0); break;
        case 300: a(128) += 1 + (is_int(f, 6) ? 1 : 0); break;
        case 301: a(129) += 1; break;
        case 302: a(131) += 1; break;
        case 303: a(133) += 1; break;
        case 304: a(135) += 1; break;
        case 370: a(300) += 1; break;
        case 372: a(301) += 1; break;
        case 371: a(302) += 1; break;
        case 373: a(304) += 1; break;
        case 353: a(233) += 1; break;
        case 354: a(234) += 1; break;
        case 357:
            a(235) += 1;
            a(243) += 1;
            break;
        case 356: a(236) += 1; break;
        case 358: a(237) += 1; break;
        case 355:
            a(238) += 1;
            if (is_real(f, 4)) a(239) += count_while(f, {4, 6, 8}, is_real);
            break;
        // Miscellaneous model entries.
        case 360: a(262) += count_range_while(f, 4, 9, is_set); break;
        case 363: a(265) += count_while(f, {3, 5, 7}, nonzero_ival); break;
        case 382: a(324) += 1; break;
        case 377:
            a(316) += 1;
            a(317) += count_if_fields(f, {4, 6, 8}, is_int);
            break;
        case 378:
            a(316) += 1;
            add(ps, a, 317, nsm1_items(ps));
            break;
        case 379: {
            const int n = count_if_fields(f, {4, 6, 8}, is_int);
            a(318) += n;
            a(319) += n;
            break;
        }
        case 380:
            a(318) += 1;
            add(ps, a, 319, nsm1_items(ps));
            break;
        case 381:
            a(320) += 1;
            a(321) += count_range(f, 3, 9, is_int);
            break;
        case 306: spoint(ps); break;
        case 48: grdset(ps); break;
        case 49: orientation_default(ps, false); break;
        case 344: orientation_default(ps, true); break;
        case 66:
            if (upper_field(f, 2) == "T6TOT3" && is_int(f, 3) && f.ival(3) == 1) ps.t6tot3 = 1;
            break;
        // Design model.
        case 53: d(1) += 1; break;
        case 54:
            d(3) += 1;
            d(4) += 1 + (f.ival(7) != 0 ? 1 : 0) + (f.ival(9) != 0 ? 1 : 0);
            break;
        case 56: {
            d(5) += 1;
            const int type = dresp1_type(upper_field(f, 4));
            if (type == 36) message(ps, 129005, {56, 4});
            if (dresp1_type_has_items(type)) add(ps, d, 6, response_items(ps, true));
            break;
        }
        case 318:
            d(5) += 1;
            if (!drespg_type_known(upper_field(f, 4))) message(ps, 129187, {318, 4});
            d(6) += drespg_items(ps);
            break;
        case 57: case 82: d(7) += 1; break;
        case 50: dcons(ps); break;
        case 60:
            d(15) += 1;
            d(16) += 1;  // the position reserved for the relation's first term
            ps.max_dvprop1_id = std::max(ps.max_dvprop1_id, f.ival(2));
            if (is_set(f, 9)) a(292) += 1;
            break;
        case 61:
            d(17) += 1;
            if (is_set(f, 9)) a(293) += 1;
            break;
        case 62:
            d(20) += 1;
            d(21) += 1;  // the position reserved for the first dimension
            if (is_set(f, 9)) a(287) += 1;
            break;
        case 346:
            ps.ndvprop4 += 1;
            if (is_set(f, 9) || is_set(f, 10)) a(292) += 1;
            break;
        case 63: d(22) += 1; break;
        case 51: d(23) += 1; break;
        case 59: d(24) += count_while(f, {3, 5, 7, 9}, is_set); break;
        case 69: d(25) += 1; break;
        case 316: d(29) += 1; break;
        case 317: d(30) += 1; break;
        case 361: d(38) += 1; break;
        case 369: d(41) += 1; break;
        case 387: d(46) += 1; break;
        case 350:
            a(228) += 1;
            a(229) += count_range_while(f, 3, 10, is_real);
            break;
        case 351: a(230) += 1; break;
        // Topology.
        case 332: case 333: case 334:
            t(1) += 1;
            t(2 + (code - 332)) += 1;
            break;
        case 335: t(5) += 1; break;
        case 336: {
            t(9) += 1;
            t(12) += 1;
            const std::string type = upper_field(f, 4, 7);
            if (type == "MASS" || type == "DISP")
                t(8) += count_range(f, 8, 10, is_set);
            else
                add(ps, t, 8, response_items(ps, false));
            break;
        }
        case 339:
            t(11) += 1;
            t(13) += 1 + (is_set(f, 6) ? 1 : 0);
            break;
        default: break;
    }
}

// ---- Continuation lines -------------------------------------------------------------

namespace {

void recode_first_line(BulkPrescan& ps, int code) {
    const int pos = ps.entry_position;
    if (pos >= 1 && static_cast<std::size_t>(pos) <= ps.icard.size())
        ps.icard[static_cast<std::size_t>(pos - 1)] = code;
}

void chexa_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (!e.chexa_open) return;
    bool midside = false;
    if (ps.continuation == 1) {
        midside = count_range(f, 4, 9, is_int) > 0;
    } else if (ps.continuation == 2) {
        midside = count_range(f, 2, 8, is_int) > 0;
    }
    if (ps.continuation >= 2 || midside) e.chexa_open = false;
    if (!midside) return;
    recode_first_line(ps, 10);
    add(ps, ps.a, 16, -1);
    ps.a(18) += 1;
    ps.current_code = 10;
}

void pload_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (e.name_code != 33) {  // a PLOAD2 entry
        add(ps, ps.a, 52, count_range_while(f, 2, 9, nonzero_ival));
        return;
    }
    if (e.pload4_elements <= 0) return;
    if (count_range(f, 3, 5, is_set) == 0) return;
    // PLOAD4 with a direction on its continuation: a PLOAD5 entry.
    const int n = e.pload4_elements;
    e.pload4_elements = 0;
    recode_first_line(ps, 34);
    add(ps, ps.a, 51, -1);
    add(ps, ps.a, 52, -n);
    ps.a(54) += 1;
    add(ps, ps.a, 55, n);
    ps.current_code = 34;
}

void pcomp_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    if (ps.continuation >= 2 && count_range(f, 2, 5, is_set) > 0) ps.a(28) += 1;
    if (count_range(f, 6, 9, is_set) > 0) ps.a(28) += 1;
}

void pbeam_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (is_text(f, 2)) {
        e.pbeam_station = upper_field(f, 2) == "YES" ? 0 : 1;
        ps.a(28) += 1;
        return;
    }
    if (e.pbeam_station == 1) {
        ps.a(28) += 1;
        e.pbeam_station = 0;
    } else {
        e.pbeam_station = 1;
    }
}

void pbeaml_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    for (int k = 2; k <= 9; ++k) {
        if (e.pbeaml_p == -2 || e.pbeaml_p == -1) {
            e.pbeaml_p += 1;
        } else if (e.pbeaml_p == e.pbeaml_dims) {
            e.pbeaml_p = -2;
        } else {
            e.pbeaml_p += 1;
            if (is_text(f, k) && e.pbeaml_stations > 10) {
                ps.ierr += 1;
                const std::array<int, 2> a{376, k};
                kv1299("KV12RP", 129604, a);
            }
            if (e.pbeaml_p == 1 && is_real(f, k)) {
                e.pbeaml_stations += 1;
                ps.a(28) += 1;
            }
        }
    }
}

void genel_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (is_text(f, 2)) {
        const std::string key = upper_field(f, 2);
        if (starts_with(key, "UD")) {
            e.genel_part = 1;
            ps.a(191) += count_while(f, {4, 6, 8}, is_int);
            return;
        }
        if (starts_with(key, "K") || starts_with(key, "Z")) {
            e.genel_part = 2;
            ps.a(192) += count_range_while(f, 3, 9, is_real);
            return;
        }
        if (starts_with(key, "S")) {
            e.genel_part = 3;
            ps.a(193) += count_range_while(f, 3, 9, is_real);
            return;
        }
    }
    switch (e.genel_part) {
        case 0: ps.a(190) += count_while(f, {2, 4, 6, 8}, is_int); break;
        case 1: ps.a(191) += count_while(f, {2, 4, 6, 8}, is_int); break;
        case 2: ps.a(192) += count_range_while(f, 2, 9, is_real); break;
        default: ps.a(193) += count_range_while(f, 2, 9, is_real); break;
    }
}

void rigid_um_continuation(BulkPrescan& ps, bool rbe3) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    const int fault = rbe3 ? 129213 : 129239;
    const int code = rbe3 ? 324 : 330;
    if (e.um_seen) {
        if (is_set(f, 2)) message(ps, fault, {code});
    } else if (is_text(f, 2)) {
        if (upper_field(f, 2) == "UM")
            e.um_seen = true;
        else
            message(ps, fault, {code});
    }
    if (e.um_seen)
        ps.a(rbe3 ? 187 : 215) += count_if_fields(f, {3, 5, 7}, is_int);
    else if (rbe3)
        ps.a(186) += count_range(f, 2, 9, is_int);
    else
        ps.a(214) += count_if_fields(f, {3, 5, 7}, is_int);
}

void dresp2_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    // list_kind: the kvc12d word of the references, negative for odd fields only.
    if (is_text(f, 2)) {
        const std::string key = upper_field(f, 2);
        if (key == "DESVAR" || key == "DVAR")
            e.list_kind = 8;
        else if (key == "DTABLE")
            e.list_kind = 9;
        else if (key == "DRESP1")
            e.list_kind = 10;
        else if (key == "DRESP1L")
            e.list_kind = -10;
        else if (key == "DGRID" || key == "DNODE")
            e.list_kind = -11;
        else if (key == "DRESPG")
            e.list_kind = 0;  // geometric responses are checked by the reader, not stored
        else {
            message(ps, 120003, {ps.current_code});
            e.list_kind = 0;
        }
    } else if (is_set(f, 2)) {
        message(ps, 120003, {ps.current_code});
        e.list_kind = 0;
    }
    if (e.list_kind == 0) return;
    int n = 0;
    if (e.list_kind > 0)
        n = ps.full_count != 0 ? count_range(f, 3, 10, is_set) : count_range_while(f, 3, 10, is_set);
    else
        n = ps.full_count != 0 ? count_if_fields(f, {3, 5, 7, 9}, is_set)
                               : count_while(f, {3, 5, 7, 9}, is_set);
    ps.d(e.list_kind > 0 ? e.list_kind : -e.list_kind) += n;
}

void domain_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    static constexpr std::string_view kKinds[] = {"BAR",   "TRIA3",  "QUAD4",  "TETRA", "PENTA",
                                                  "HEXA",  "RBE2",   "BARX",   "TRIAX3",
                                                  "QUADX4", "DGRID", "GSET",   "DVAR"};
    constexpr int kDgrid = 10, kGset = 11, kDvar = 12;
    if (is_set(f, 2)) {
        std::string key = upper_field(f, 2);
        if (key == "DESVAR") key = "DVAR";
        int kind = -1;
        for (int i = 0; i < 13; ++i)
            if (kKinds[i] == key) kind = i;
        e.list_kind = -1;
        if (kind < 0 || (e.kinds_seen & (1 << kind)) != 0) {
            message(ps, 129192, {317});
            return;
        }
        if ((kind == kDgrid && (e.kinds_seen & (1 << kGset)) != 0) ||
            (kind == kGset && (e.kinds_seen & (1 << kDgrid)) != 0)) {
            message(ps, 129194, {317});
            return;
        }
        e.kinds_seen |= 1 << kind;
        e.list_kind = kind;
        if (kind == kGset) {
            add(ps, ps.d, 31, set_size(ps, f.ival(3)));
            return;
        }
    }
    if (e.list_kind == kDgrid) ps.d(31) += count_range(f, 3, 10, is_int);
    if (e.list_kind == kDvar) ps.d(32) += count_range(f, 3, 10, is_int);
}

void dtgrid_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (is_set(f, 2)) {
        const std::string key = upper_field(f, 2);
        e.list_kind = 0;
        if (key == "DGRID") {
            e.list_kind = 39;
        } else if (key == "NDGRID") {
            e.list_kind = 40;
        } else if (key == "DGSET") {
            add(ps, ps.d, 39, set_size(ps, f.ival(3)));
            return;
        } else if (key == "NDGSET") {
            add(ps, ps.d, 40, set_size(ps, f.ival(3)));
            return;
        }
    }
    if (e.list_kind != 0) ps.d(e.list_kind) += count_range_until_empty(f, 3, 10, is_int);
}

void dsplit_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (is_set(f, 2)) {
        const std::string key = upper_field(f, 2);
        e.list_kind = key == "DVAR" ? 42 : key == "NDVAR" ? 43 : key == "PLINK" ? 45 : 0;
    }
    if (e.list_kind != 0) ps.d(e.list_kind) += count_range(f, 3, 10, is_int);
}

void dvprop2_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (is_text(f, 2)) {
        // The keyword as the reader takes it: the first 6 (DESVAR, DTABLE)
        // or 4 (DVAR) characters of field 2.
        const std::string key = upper_field(f, 2, 8);
        e.dvprop2_list = (starts_with(key, "DESVAR") || starts_with(key, "DVAR")) ? 1
                         : starts_with(key, "DTABLE")                             ? 2
                                                                                  : 0;
    }
    const int n = count_range_while(f, 3, 10, is_set);
    if (e.dvprop2_list == 1) ps.d(18) += n;
    if (e.dvprop2_list == 2) ps.d(19) += n;
}

// The grid fields of a continuation line of (grid, component) pairs.
constexpr Fields kPairGrids = {2, 4, 6, 8};

// The points of a continuation line of an x-y table: every pair (2/3, 4/5,
// 6/7, 8/9) whose x and y are both numbers (the reader keeps real pairs;
// an integer fails that line's field check, so the count never falls short);
// a pair holding SKIP is passed over and one holding ENDT ends the list.
int table_pairs(const CardFields& f) {
    int n = 0;
    for (int x = 2; x <= 8; x += 2) {
        const int y = x + 1;
        if (is_number(f, x) && is_number(f, y)) {
            ++n;
            continue;
        }
        const std::string wx = is_text(f, x) ? upper_field(f, x, 4) : std::string();
        const std::string wy = is_text(f, y) ? upper_field(f, y, 4) : std::string();
        if (wx == "SKIP" || wy == "SKIP") continue;
        if (wx == "ENDT" || wy == "ENDT") break;
    }
    return n;
}

void aset_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    EntryCountState& e = ps.entry;
    if (ps.current_code == 319) {
        // (grid, component) pairs in fields 2/3, 4/5, 6/7, 8/9: one member
        // per grid, the copies into the internal set up to the first blank grid.
        ps.a(179) += count_if_fields(f, kPairGrids, nonzero_int);
        const int k = count_while(f, kPairGrids, nonzero_int);
        ps.a(58) += e.aset_rows * k;
        ps.a(59) += e.aset_rows * k;
        return;
    }
    const int n = count_range(f, 2, 9, is_set);
    ps.a(179) += n;
    if (e.aset_rows != 0) {
        ps.a(58) += 1;
        ps.a(59) += n;
    }
}

}  // namespace

void count_continuation_line(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    auto& a = ps.a;
    auto& d = ps.d;
    auto& t = ps.t;
    const bool full = ps.full_count != 0;
    switch (ps.current_code) {
        case 1: d(27) += 1; break;
        case 9: chexa_continuation(ps); break;
        case 32: pload_continuation(ps); break;
        case 35: a(59) += count_range_while(f, 2, 9, is_set); break;
        case 310: {
            // Further (grid, component) pairs of an SPC: one constraint row
            // and one grid reference per grid in field 3 or 6.
            const int pairs = count_if_fields(f, {3, 6}, is_set);
            a(58) += pairs;
            a(59) += pairs;
            break;
        }
        case 36: a(47) += 1 + (f.ival(6) != 0 ? 1 : 0); break;
        case 37: a(62) += 1 + (f.ival(6) != 0 ? 1 : 0); break;
        case 40: a(27) += count_range_while(f, 2, 9, nonzero_ival); break;
        case 53:
            if (is_set(f, 2)) a(227) += 1;
            break;
        // Every term of the line, also behind a gap (a faulty gap is the
        // reader's error; its terms must still fit).
        case 54: d(4) += count_if_fields(f, {2, 4, 6, 8}, nonzero_ival); break;
        case 50:
            if (!ps.entry.dcons_special) d(13) += 1 + (is_set(f, 6) ? 1 : 0);
            break;
        case 56:
        case 318:
            d(6) += full ? count_range(f, 2, 10, is_set) : count_range_while(f, 2, 10, is_set);
            break;
        case 57: case 82: dresp2_continuation(ps); break;
        case 59: d(24) += count_while(f, {2, 4, 6, 8}, is_set); break;
        case 60:
            d(16) += count_if_fields(f, {2, 4, 6, 8}, is_int);
            if (is_set(f, 9) || is_set(f, 10)) a(292) += 1;
            break;
        case 346: {
            const int n = count_if_fields(f, {4, 7}, is_int);
            ps.ndvprop4_vars += n;
            d(15) += n;
            d(16) += n;
            if (is_set(f, 9) || is_set(f, 10)) a(292) += 1;
            break;
        }
        case 61: dvprop2_continuation(ps); break;
        case 62: d(21) += count_range(f, 2, 10, is_set); break;
        case 317: domain_continuation(ps); break;
        case 361: dtgrid_continuation(ps); break;
        case 369: dsplit_continuation(ps); break;
        case 387: d(47) += count_range(f, 3, 10, is_int); break;
        case 325: genel_continuation(ps); break;
        case 323: a(184) += count_while(f, {3, 5, 7, 9}, nonzero_ival); break;
        case 324: rigid_um_continuation(ps, true); break;
        case 330: rigid_um_continuation(ps, false); break;
        case 311: pcomp_continuation(ps); break;
        case 67: pbeam_continuation(ps); break;
        case 376: pbeaml_continuation(ps); break;
        case 319: case 320: aset_continuation(ps); break;
        case 322: a(179) += count_range(f, 2, 9, is_set); break;
        case 80: a(95) += count_range(f, 2, 9, nonzero_ival); break;
        case 97: a(125) += table_pairs(f); break;
        case 301: a(130) += table_pairs(f); break;
        case 302: a(132) += table_pairs(f); break;
        case 303: a(134) += table_pairs(f); break;
        case 304: a(136) += count_range(f, 2, 9, is_number); break;
        case 371: a(303) += table_pairs(f); break;
        case 94: a(121) += count_range_while(f, 2, 9, is_real); break;
        case 350: a(229) += count_range_while(f, 2, 10, is_real); break;
        case 355:
            if (is_real(f, 2)) a(239) += count_while(f, {2, 4, 6, 8}, is_real);
            break;
        case 357: a(243) += 1; break;
        case 360: a(262) += count_range_while(f, 2, 9, is_set); break;
        case 348: a(225) += count_if_fields(f, kPairGrids, nonzero_ival); break;
        case 349: a(225) += count_range(f, 2, 9, nonzero_ival); break;
        case 367: case 368: a(291) += count_range(f, 2, 9, is_set); break;
        case 377: a(317) += count_if_fields(f, {2, 4, 6, 8}, is_int); break;
        case 378: a(317) += count_range(f, 2, 9, is_int); break;
        case 379: {
            const int n = count_if_fields(f, {2, 4, 6, 8}, is_int);
            a(318) += n;
            a(319) += n;
            break;
        }
        case 380: a(319) += count_range(f, 2, 9, is_int); break;
        case 381: a(321) += count_range(f, 2, 9, is_int); break;
        case 336: t(8) += count_range(f, 2, 10, is_set); break;
        case 339: t(13) += 1 + (is_set(f, 6) ? 1 : 0); break;
        default: break;
    }
}

}  // namespace kelvora
