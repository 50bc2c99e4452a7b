// Entry code tables: code to printed name, bulk entry name to code, and
// property type names.
#include "input/entry_codes.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace kelvora {
namespace {

constexpr std::size_t kNameWidth = 10;

// Bulk data entries, codes 1..99 (index 0 is code 1; code 68 has no entry).
constexpr std::array<std::string_view, 99> kBulkLow = {
    "GRID",     "CQUAD4",  "CBAR",    "CROD",    "CELAS1",  "CQUAD8",  "CTRIA3",  "CTRIA6",
    "CHEXA",    "CHEX20",  "CPENTA",  "CTETRA",  "CONM2",   "PROD",    "PBAR",    "PSHELL",
    "PSOLID",   "PELAS",   "MAT1",    "MAT2",    "MAT8",    "MAT9",    "TEMPD",   "TEMP",
    "FORCE",    "FORCE1",  "MOMENT",  "MOMENT1", "GRAV",    "PLOAD1",  "PLOADA",  "PLOAD2",
    "PLOAD4",   "PLOAD5",  "SPC1",    "SPCD",    "MPC",     "RBAR",    "RROD",    "RBE2",
    "EIGR",     "CORD1C",  "CORD1R",  "CORD1S",  "CORD2C",  "CORD2R",  "CORD2S",  "GRDSET",
    "BAROR",    "DCONS",   "DEQATN",  "DOBJ",    "DVAR",    "DLINK",   "DOPT",    "DRESP1",
    "DRESP2/3", "DSCREEN", "DTABLE",  "DVPROP1", "DVPROP2", "DVPROP3", "DVGRID",  "CONM3",
    "PCONM3",   "PARAM",   "PBEAM",   "",        "DRESPU",  "DLIB",    "DAPPROX", "RFORCE",
    "MAT4",     "MAT5",    "PHBDY",   "CHBDY",   "QBDY1",   "QBDY2",   "QHBDY",   "QVECT",
    "QVOL",     "DRESP3",  "CSHEAR",  "PSHEAR",  "CDAMP1",  "CMASS1",  "CVISC",   "PDAMP",
    "PMASS",    "PVISC",   "RLOAD1",  "RLOAD2",  "RLOAD3",  "FREQ",    "FREQ1",   "FREQ2",
    "TABDMP1",  "DAREA",   "DELAY",
};

// Bulk data entries, codes 300..387.
constexpr std::array<std::string_view, 88> kBulkHigh = {
    "DPHASE",  "TABLED1", "TABLED2", "TABLED3", "TABLED4", "PELASH",  "SPOINT",  "DISTOR",
    "DMATCH",  "CTET10",  "SPC",     "PCOMP",   "CTRIAX6", "PAXIS",   "MAT3",    "PLOADX1",
    "DVGRIDC", "DOMAIN",  "DRESPG",  "ASET2",   "ASET3",   "CELAS2",  "SUPORT1", "RSPLINE",
    "RBE3",    "GENEL",   "CVECTOR", "PVECTOR", "INCLUDE", "INCLUDF", "RBE1",    "CBEAM",
    "TSYM1",   "TSYM2",   "TSYM3",   "TPROP",   "TRESP1",  "TOBJ",    "TINDEX",  "TCONS",
    "LOAD",    "SPCADD",  "CDAMP2",  "CMASS2",  "BEAMOR",  "PBARL",   "DVPROP4", "PLOTEL",
    "QSET2",   "QSET3",   "DVSET",   "DVSET1",  "EIGRL",   "TLOAD1",  "TLOAD2",  "DLOAD",
    "LSEQ",    "TSTEP",   "TIC",     "MPCADD",  "PROPSET", "DTGRID",  "SNORM",   "DEFORM",
    "CBUSH",   "PBUSH",   "DMIG",    "USET",    "USET1",   "DSPLIT",  "RANDPS",  "TABRND1",
    "RANDT1",  "RCROSS",  "DMATCH2", "DINDEX",  "PBEAML",  "NSM",     "NSM1",    "NSML",
    "NSML1",   "NSMADD",  "FINDEX",  "PK2UU",   "PM2UU",   "CGAP",    "PGAP",    "DSELECT",
};

// Solution control statements, codes 101..196.
constexpr std::array<std::string_view, 96> kSolution = {
    "SET",        "LOADCASE",  "LOADCOM",  "LOADSEQ",   "LABEL",      "TITLE",      "SUBTITLE",
    "LINE",       "ECHO",      "APRINT",   "LOAD",      "GRAV",       "TEMP",       "SPC",
    "MPC",        "DISP",      "FORCE",    "STRESS",    "STRAIN",     "SPCFORCE",   "OLOAD",
    "METHOD",     "SVECTOR",   "CENTRIFUGL", "DESIGN",  "DPRINT",     "GSTRESS",    "HEAT",
    "THERMAL",    "MASS",      "VOLUME",   "SUMMARY",   "DRESP2",     "SENSITIVTY", "DLOAD",
    "DYNOUTPUT",  "MODES",     "ACCELERATN", "VELOCITY", "FREQUENCY", "SDAMPING",   "POSTOUTPUT",
    "ESE",        "DVGRID",    "SHAPE",    "BASIS/PERT", "ASET",      "MPRINT",     "KAA",
    "MAA",        "KAASENS",   "MAASENS",  "MAAUSER",   "SUPORT",     "DVSHAPE",    "GRAPH",
    "TIMES",      "ECHOON",    "ECHOOFF",  "MODTRK",    "TVAR",       "STATLOAD",   "TSURF",
    "DVBASIS",    "QSET",      "CBMETHOD", "GRMASS",    "IC",         "LOADSET",    "TSTEP",
    "SSOL",       "AUTORIB",   "MCONTRIB", "DEFORM",    "ALOAD",      "BOUNDARY",   "K2GG",
    "K2PP",       "M2GG",      "P2G",      "THICKNESS", "DENSITY",    "UPRINT",     "MAXLINE",
    "RANDOM",     "RCROSS",    "SDISPLACE", "SEALL",    "SUPER",      "K4AA",       "UFDISP",
    "UFVELO",     "UFACCE",    "UFCONTRIB", "NSM",      "ESLOAD",
};

// Executive control statements, codes 201..230.
constexpr std::array<std::string_view, 30> kExecutive = {
    "ID",       "RESTART", "CHKPNT",  "ANALYSIS",   "CHECK",  "DIAG",     "POST",   "EXTERNAL",
    "SENSITIVTY", "DIRXSV", "DIRDAF", "DIRSAF",     "DIRALL", "LENVEC",   "K2UU",   "M2UU",
    "KVUSER",   "TSURFACE", "SSOLID", "REDUCE",     "DRESP3", "DLIB",     "KVMASS", "UFDATA",
    "IOBUFF",   "THREADS", "K2UU1",   "M2UU1",      "ESLDISP", "ESLCONF",
};

// Property type names, types 0..20.
constexpr std::array<std::string_view, 21> kPropertyTypes = {
    "PROPERTY", "PROD",  "PBAR",  "PSHELL", "PSOLID",  "PELAS", "PCONM3",
    "PHBDY",    "PSHEAR", "PDAMP", "PMASS", "PVISC",   "PELASH", "PCOMP",
    "PAXIS",    "PVECTOR", "PBEAM", "PBUSH", "PK2UU",  "PM2UU",  "PGAP",
};

template <std::size_t N>
constexpr bool fits_name_width(const std::array<std::string_view, N>& names) {
    for (std::string_view n : names)
        if (n.size() > kNameWidth) return false;
    return true;
}
static_assert(fits_name_width(kBulkLow) && fits_name_width(kBulkHigh) &&
              fits_name_width(kSolution) && fits_name_width(kExecutive) &&
              fits_name_width(kPropertyTypes));

// The unpadded name of a code ("" when the code has no statement).
std::string_view raw_name(int code) {
    if (code == -99) return "CEND";
    if (code == -98) return "BEGIN BULK";
    if (code == -7) return "STITLE";
    if (code == -20) return "SPCF";
    if (code >= -96 && code <= -1) return kSolution[static_cast<std::size_t>(-code - 1)];
    if (code == 0) return "+";
    if (code >= 1 && code <= 99) return kBulkLow[static_cast<std::size_t>(code - 1)];
    if (code >= 101 && code <= 196) return kSolution[static_cast<std::size_t>(code - 101)];
    if (code >= 201 && code <= 230) return kExecutive[static_cast<std::size_t>(code - 201)];
    if (code >= 300 && code <= 387) return kBulkHigh[static_cast<std::size_t>(code - 300)];
    return {};
}

std::string padded(std::string_view name) {
    std::string s(name);
    s.resize(kNameWidth, ' ');
    return s;
}

// Every printed name, padded to ten characters, indexed by code + 99 for
// codes -99..387; built once.
struct PrintedNames {
    static constexpr int kLow = -99;
    static constexpr int kHigh = 387;
    std::array<std::string, kHigh - kLow + 1> names;
    std::string unknown = padded("UNKNOWN");
    PrintedNames() {
        for (int code = kLow; code <= kHigh; ++code) {
            std::string_view n = raw_name(code);
            names[static_cast<std::size_t>(code - kLow)] = n.empty() ? unknown : padded(n);
        }
    }
    std::string_view of(int code) const {
        if (code < kLow || code > kHigh) return unknown;
        return names[static_cast<std::size_t>(code - kLow)];
    }
};

const PrintedNames& printed_names() {
    static const PrintedNames table;
    return table;
}

// One row of the name-to-code table: the label must begin with `key`
// (which for a few rows carries trailing blanks that must be matched too).
struct LookupRow {
    std::string_view key;
    int code;
};

// The rows of the name-to-code table: the bulk names of the code tables
// (57 as DRESP2) with the rows that compare more than their name, and the
// further spellings accepted for some entries.
std::vector<LookupRow> build_lookup_rows() {
    std::vector<LookupRow> rows;
    auto add_bulk = [&rows](int code, std::string_view name) {
        if (name.empty()) return;
        if (code == 57) name = "DRESP2";
        // Rows that compare more characters than their name holds: the
        // blanks after the name must be there as well.
        if (name == "CTETRA") name = "CTETRA  ";
        else if (name == "USET") name = "USET ";
        else if (name == "NSM") name = "NSM ";
        else if (name == "NSML") name = "NSML ";
        else if (name == "ASET2") name = "ASET2 ";
        else if (name == "ASET3") name = "ASET3 ";
        else if (name == "DLIB") name = "DLIB   ";
        rows.push_back({name, code});
    };
    for (int code = 1; code <= 99; ++code) add_bulk(code, kBulkLow[static_cast<std::size_t>(code - 1)]);
    for (int code = 300; code <= 387; ++code)
        add_bulk(code, kBulkHigh[static_cast<std::size_t>(code - 300)]);
    constexpr LookupRow kSpellings[] = {
        {"DCONSTR", 50}, {"DESOBJ", 52},  {"DESVAR", 53},  {"DOPTPRM", 55},
        {"DVPREL1", 60}, {"DVPREL2", 61}, {"DVPREL3", 62}, {"CQUADR", 2},
        {"CTRIAR", 7},   {"FINDEXN", 382}, {"SUPPORT1", 322},
    };
    rows.insert(rows.end(), std::begin(kSpellings), std::end(kSpellings));
    return rows;
}

const std::vector<LookupRow>& lookup_rows() {
    static const std::vector<LookupRow> rows = build_lookup_rows();
    return rows;
}

}  // namespace

std::string_view kv1298(int code) { return printed_names().of(code); }

void kv1298(int code, std::string& name) { name = kv1298(code); }

int kv12tb(std::string_view label) {
    // The first eight characters, blank-filled.
    std::string key(label.substr(0, std::min<std::size_t>(label.size(), 8)));
    key.resize(8, ' ');
    if (key[0] == '+') return 0;

    int code = kUnknownEntry;
    std::size_t best = 0;
    for (const LookupRow& row : lookup_rows()) {
        if (row.key.size() > best && key.compare(0, row.key.size(), row.key) == 0) {
            best = row.key.size();
            code = row.code;
        }
    }
    if (code == kUnknownEntry) {
        const int out = kvc11i(4);
        fprint(out, "(5X,A)", "ERROR MESSAGE FROM SUBROUTINE KV12TB");
        fprint(out, "(5X,A)", "UNRECOGNIZED DATA STATEMENT HAS BEEN FOUND.");
        fprint(out, "(5X,A,A8)", "THE LABEL IS:", key);
        unit_write(out, "");
    }
    return code;
}

std::string kv1258(int type, std::size_t length) {
    std::string name;
    if (type >= 0 && type <= 20) name = kPropertyTypes[static_cast<std::size_t>(type)];
    name.resize(length, ' ');
    return name;
}

}  // namespace kelvora
