// TSYM1, TSYM2 and TSYM3: the symmetry and manufacturing entries of topology
// design, read inside kv12rt.
#include "design/topology_symmetry_reader.hpp"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "input/bulk_reader.hpp"
#include "input/optimizer_parameters.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

TopologySymmetryReaderState topology_symmetry_reader;

namespace {

constexpr int kWordTsymcom = 34;  // IOPRM: TSYMCOM
constexpr int kWordTsymtol = 45;  // ROPRM: TSYMTOL
constexpr double kPunchDefault = 0.001;

// One kind of symmetry entry: its arrays and where its rows keep the words
// the continuation lines fill.
struct SymmetryKind {
    int code;
    int kind;                 // 1, 2, 3
    std::string_view ids;     // IDTSk
    std::string_view ints;    // ITSYMk
    int int_width;
    std::string_view reals;   // RTSYMk
    int real_width;
    int word_sections;        // ITSYMk word that must be set for a cyclic type
    int word_types;           // first of the three fabrication type words
    int word_tsymcom;
    int word_punch;           // punch-hole option
    int real_tolerance;       // RTSYMk word of the tolerance
    int real_three;           // first word of the three-reals line
    int real_punch;           // first word of the punch line fields 2, 4, 5
    int roles_before_fabrication;  // continuation lines before the fabrication line
};

constexpr SymmetryKind kKinds[] = {
    {kCodeTsym1, 1, "IDTS1", "ITSYM1", 9, "RTSYM1", 7, 4, 5, 8, 9, 1, 2, 5, 0},
    {kCodeTsym2, 2, "IDTS2", "ITSYM2", 7, "RTSYM2", 16, 2, 3, 6, 7, 10, 11, 14, 1},
    {kCodeTsym3, 3, "IDTS3", "ITSYM3", 7, "RTSYM3", 7, 2, 3, 6, 7, 1, 2, 5, 0},
};

const SymmetryKind& kind_of(int code) {
    for (const SymmetryKind& k : kKinds)
        if (k.code == code) return k;
    kv0998(" *** PROGRAMMING ERROR IN KV12RT: NO SYMMETRY ENTRY OF CODE " + std::to_string(code) + " ***");
}

int& entries_of(const SymmetryKind& k) {
    TopologySymmetryReaderState& st = topology_symmetry_reader;
    return k.kind == 1 ? st.intsm1 : k.kind == 2 ? st.intsm2 : st.intsm3;
}

// The optimizer parameters the entries default to; the parameter table's
// default when the array is not there.
std::int32_t tsymcom() {
    const std::span<const std::int32_t> io = dm_ints("IOPRM");
    if (io.size() >= static_cast<std::size_t>(kWordTsymcom)) return io[kWordTsymcom - 1];
    return optimizer_parameter_table()[kWordTsymcom - 1].int_default;
}
double tsymtol() {
    const std::span<const double> ro = dm_doubles("ROPRM");
    if (ro.size() >= static_cast<std::size_t>(kWordTsymtol)) return ro[kWordTsymtol - 1];
    return optimizer_parameter_table()[kWordTsymtol - 1].real_default;
}

// The common start of a first line, after its field check: the entry and
// kind counters advance, the continuation count restarts; with errors
// nothing is stored. Otherwise the directory rows, the defaults of the rows
// and integer word 1 (field 3, on every kind) are written and the row of
// the kind comes back (0 with errors).
int start_entry(DesignLine& line, const SymmetryKind& k) {
    TopologySymmetryReaderState& st = topology_symmetry_reader;
    const int kk = ++entries_of(k);
    const int s = ++st.intsym;
    st.continuation = 0;
    if (line.line_errors() > 0) return 0;

    const std::int32_t id = line.card.ival(2);
    const IntRows dir("IDTSYM", 4);
    dir(s, 1) = s;
    dir(s, 2) = k.kind;
    dir(s, 3) = kk;
    dir(s, 4) = id;
    const IntRows ids(k.ids, 3);
    ids(kk, 1) = kk;
    ids(kk, 2) = s;
    ids(kk, 3) = id;
    const IntRows ints(k.ints, k.int_width);
    ints(kk, k.word_tsymcom) = tsymcom();
    ints(kk, k.word_punch) = 0;
    ints(kk, 1) = line.card.ival(3);
    const DblRows reals(k.reals, k.real_width);
    reals(kk, k.real_tolerance) = tsymtol();
    reals(kk, k.real_punch + 1) = kPunchDefault;
    return kk;
}

// ---- First lines ----------------------------------------------------------------------

void tsym1_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check({"TSYM1", "IGT0", "IGT0", "IGT0", "IGT0", "IGT0B", "BLNK", "BLNK", "BLNK", "ANY"});
    const std::int32_t grids[3] = {c.ival(3), c.ival(4), c.ival(5)};
    int pairs = 0;
    int zeros = 0;
    kv0462(grids, 3, pairs, zeros);
    if (pairs > 0) line.error(120007);

    const SymmetryKind& k = kind_of(kCodeTsym1);
    const int kk = start_entry(line, k);
    if (kk == 0) return;
    const IntRows ints(k.ints, k.int_width);
    for (int w = 2; w <= 3; ++w) ints(kk, w) = grids[w - 1];
    if (c.is_int(6)) ints(kk, 4) = c.ival(6);
}

void tsym2_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check({"TSYM2", "IGT0", "IGE0B", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "ANY"});
    const SymmetryKind& k = kind_of(kCodeTsym2);
    const int kk = start_entry(line, k);
    if (kk == 0) return;
    const DblRows reals(k.reals, k.real_width);
    for (int w = 1; w <= 6; ++w) reals(kk, w) = c.rval(w + 3);
}

void tsym3_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check({"TSYM3", "IGT0", "IGE0B", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"});
    const SymmetryKind& k = kind_of(kCodeTsym3);
    const int kk = start_entry(line, k);
    if (kk == 0) return;
    IntRows(k.ints, k.int_width)(kk, 2) = c.ival(4);
}

// ---- Continuation lines ----------------------------------------------------------------

// TSYM2's line C1, C2, C3, N.
void c_line(DesignLine& line, const SymmetryKind& k, int kk) {
    ReaderCard& c = line.card;
    line.check({"+", "REALB", "REALB", "REALB", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"});
    if (line.line_errors() > 0) return;
    const DblRows reals(k.reals, k.real_width);
    for (int w = 7; w <= 9; ++w) reals(kk, w) = c.rval(w - 5);
    if (c.is_int(5)) IntRows(k.ints, k.int_width)(kk, 2) = c.ival(5);
}

// The kind of a fabrication type code: 0 mirror, 1 cyclic, 2 extrusion,
// 3 F or S type.
int fabrication_kind(int code) {
    if (code < 20) return 0;
    if (code < 30) return 1;
    if (code < 40) return 2;
    return 3;
}

void fabrication_line(DesignLine& line, const SymmetryKind& k, int kk) {
    ReaderCard& c = line.card;
    TopologySymmetryReaderState& st = topology_symmetry_reader;
    line.check({"+", "BCD", "BCD", "BCD", "INTEB", "RGE0B", "BLNK", "BLNK", "BLNK", "ANY"});
    if (c.is_int(5) && c.ival(5) != 1 && c.ival(5) != 2) {
        c.arg(2) = c.ival(5);
        line.error(129523);
    }

    st.itype = {0, 0, 0};
    int count[4] = {0, 0, 0, 0};  // mirror, cyclic, extrusion, F or S
    for (int f = 2; f <= 4; ++f) {
        if (!c.given(f)) continue;
        const int code = fabrication_type_code(c.upper(f, 8));
        if (code == 0) {
            c.arg(2) = f;
            line.error(129524);
            continue;
        }
        st.itype[static_cast<std::size_t>(f - 2)] = code;
        ++count[fabrication_kind(code)];
    }
    const int nm = count[0];
    const int nc = count[1];
    const int ne = count[2];
    const int nfs = count[3];
    if (nfs > 1) {
        c.arg(2) = 4;
        line.error(129525);
    }
    if (ne > 1) {
        c.arg(2) = 3;
        line.error(129525);
    }
    if (nc > 1) {
        c.arg(2) = 2;
        line.error(129525);
    }
    if (nfs == 1 && ne == 1) line.error(129526);
    if (nc == 1 && nm + ne + nfs > 1) line.error(129527);
    const IntRows ints(k.ints, k.int_width);
    if (nc >= 1 && ints(kk, k.word_sections) == 0) line.error(129531);
    int pairs = 0;
    int zeros = 0;
    kv0462(st.itype.data(), 3, pairs, zeros);
    if (pairs > 0) line.error(129529);

    if (line.line_errors() > 0) return;
    for (int w = 0; w < 3; ++w) ints(kk, k.word_types + w) = st.itype[static_cast<std::size_t>(w)];
    if (c.given(5)) ints(kk, k.word_tsymcom) = c.ival(5);
    if (c.given(6)) DblRows(k.reals, k.real_width)(kk, k.real_tolerance) = c.rval(6);
}

void three_reals_line(DesignLine& line, const SymmetryKind& k, int kk) {
    ReaderCard& c = line.card;
    line.check({"+", "REALB", "REALB", "REALB", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"});
    if (line.line_errors() > 0) return;
    const DblRows reals(k.reals, k.real_width);
    for (int w = 0; w < 3; ++w) reals(kk, k.real_three + w) = c.rval(w + 2);
}

void punch_line(DesignLine& line, const SymmetryKind& k, int kk) {
    ReaderCard& c = line.card;
    line.check({"+", "RNE0", "BCD", "REALB", "REALB", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"});
    int option = 0;
    if (c.is_text(3)) {
        const std::string word = c.upper(3, 6);
        if (word == "YES   ") {
            option = 0;
        } else if (word == "NO    ") {
            option = 1;
        } else {
            c.arg(2) = 3;
            line.error(129528);
        }
    }
    if (line.line_errors() > 0) return;
    const DblRows reals(k.reals, k.real_width);
    reals(kk, k.real_punch) = c.rval(2);
    if (c.given(4)) reals(kk, k.real_punch + 1) = c.rval(4);
    reals(kk, k.real_punch + 2) = c.rval(5);
    if (c.is_text(3)) IntRows(k.ints, k.int_width)(kk, k.word_punch) = option;
}

// A continuation line of the entry last started: its role follows from the
// number of continuation lines the entry has had.
void tsym_continuation(DesignLine& line) {
    TopologySymmetryReaderState& st = topology_symmetry_reader;
    const SymmetryKind& k = kind_of(line.card.lcard);
    const int kk = entries_of(k);
    if (kk < 1) {
        // No entry of the kind was started: nothing to continue.
        line.error(129466);
        return;
    }
    const int role = st.continuation - k.roles_before_fabrication;
    ++st.continuation;
    if (role < 0) {
        c_line(line, k, kk);
    } else if (role == 0) {
        fabrication_line(line, k, kk);
    } else if (role == 1) {
        three_reals_line(line, k, kk);
    } else if (role == 2) {
        punch_line(line, k, kk);
    } else {
        line.error(129466);
    }
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kCodeTsym1, tsym1_first, tsym_continuation},
    {kCodeTsym2, tsym2_first, tsym_continuation},
    {kCodeTsym3, tsym3_first, tsym_continuation},
};

// The fabrication type table: texts compared on their own length, in order.
struct FabricationType {
    std::string_view text;
    int code;
};

constexpr FabricationType kFabricationTypes[] = {
    {"MYZ", 11}, {"MZY", 11}, {"MZX", 12}, {"MXZ", 12}, {"MXY", 13}, {"MYX", 13},
    {"CX", 21},  {"CY", 22},  {"CZ", 23},  {"EX", 31},  {"EY", 32},  {"EZ", 33},
    {"FX", 41},  {"FBX", 41}, {"FY", 42},  {"FBY", 42}, {"FZ", 43},  {"FBZ", 43},
    {"FTX", 51}, {"FTY", 52}, {"FTZ", 53}, {"FCX", 61}, {"FCY", 62}, {"FCZ", 63},
    {"FGX", 71}, {"FGY", 72}, {"FGZ", 73}, {"FSX", 81}, {"FSY", 82}, {"FSZ", 83},
    {"SBX", 111}, {"SBY", 112}, {"SBZ", 113}, {"STX", 121}, {"STY", 122}, {"STZ", 123},
    {"SSX", 131}, {"SSY", 132}, {"SSZ", 133}, {"S2X", 141}, {"S2Y", 142}, {"S2Z", 143},
    {"S3X", 151}, {"S3Y", 152}, {"S3Z", 153},
};

}  // namespace

int fabrication_type_code(std::string_view text) {
    std::string type(text.substr(0, 8));
    for (char& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const FabricationType& t : kFabricationTypes)
        if (type.starts_with(t.text)) return t.code;
    return 0;
}

std::span<const DesignEntryHandlers> topology_symmetry_handlers() { return kHandlers; }

}  // namespace kelvora
