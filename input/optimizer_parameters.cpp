// The optimizer parameter tables and the design-entry checks of the
// bulk-data prescan.
#include "input/optimizer_parameters.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "input/bulk_prescan.hpp"
#include "input/field_check.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12SC";
constexpr int kSomethingWrong = 120003;

using Row = OptimizerParameterRow;

// Word, integer parameter (name, characters compared, default), real
// parameter (name, characters compared, default).
constexpr std::array<Row, kOptimizerParams> kTable = {{
    {1, "", 0, 10, "DELP", 4, 0.5},
    {2, "IPRINT", 6, 0, "DPMIN", 5, 0.1},
    {3, "IUGRAD", 6, 0, "CONV1", 5, 0.001},
    {4, "BASIS", 5, 0, "CONV2", 5, 0.001},
    {5, "IMATCH", 6, 0, "GMAX", 4, 0.005},
    {6, "ICOMPA", 6, 0, "CONVDV", 6, 0.001},
    {7, "SGENEL", 6, 0, "CONVPR", 6, 0.001},
    {8, "ADJOIN", 6, -1, "DELX", 4, 0.5},
    {9, "SK2UU", 6, 0, "DXMIN", 5, 0.1},
    {10, "SM2UU", 6, 0, "DVTOL", 5, 1.0E+36},
    {11, "ITRMOP", 6, 2, "PTOL", 4, 1.0E+36},
    {12, "OPTM", 4, 0, "CONVCN", 6, 0.001},
    {13, "OPTGRI", 6, 0, "CONVLC", 6, 0.001},
    {14, "ITMAX", 5, 100, "FDCHU", 5, 1.0E-5},
    {15, "ICNVDV", 6, 0, "FDCHMU", 6, 1.0E-6},
    {16, "METHOD", 6, 0, "DVGTOL", 6, 1.0 / 6.0},
    {17, "ISCALE", 6, 0, "DVINIT", 7, 0.0},
    {18, "IGRAD", 5, 1, "REDUC1", 6, 0.5},
    {19, "ISMETH", 6, 0, "REDUC2", 6, 0.75},
    {20, "IFDM", 6, 0, "FDSTEP", 6, 0.0},
    {21, "TINDEX", 6, 0, "TMIN", 4, 0.0001},
    {22, "FILTER", 6, -1, "DELT", 4, 0.5},
    {23, "ISRMET", 6, 0, "DTMIN", 5, 0.1},
    {24, "ISRMAX", 6, 3, "RELAX1", 6, 0.0},
    {25, "IREDCA", 6, 0, "RELAX2", 6, 1.0},
    {26, "NFROZE", 6, 15, "REDUC3", 6, 0.0},
    {27, "DVINIT2", 7, 1, "CANGLE", 6, 500.0},
    {28, "DISCRE", 6, 1, "FILT1", 5, 0.5},
    {29, "NDISCR", 6, 1, "FILT2", 5, 0.25},
    {30, "DSTART", 6, -1, "FILT3", 5, 0.125},
    {31, "IPEN", 4, 0, "ASYM1", 5, -1.0},
    {32, "ISENVAR", 7, 2, "RFROZE", 6, static_cast<double>(0.02f)},
    {33, "TSYMID", 6, 0, "BDMEM", 5, 0.0},
    {34, "TSYMCOM", 7, 2, "DDELP", 5, 0.5},
    {35, "FILLMET", 7, 1, "DDPMIN", 6, 0.1},
    {36, "ISHLAPP", 7, 1, "DDELC", 5, 0.5},
    {37, "SPLIT", 5, 1, "DDCMIN", 6, 0.1},
    {38, "LAMASNS", 7, 0, "DDELL", 5, 0.5},
    {39, "CMAXELEM", 8, -1, "DDLMIN", 6, 0.1},
    {40, "CNGROUP", 7, -1, "DDELA", 5, 0.5},
    {41, "SYMMET", 6, 2, "DDAMIN", 6, 0.1},
    {42, "MODAPP", 6, 0, "PENLTD", 6, 0.0},
    {43, "DR1MV", 5, 1, "PMULTD", 6, 0.0},
    {44, "DINDEX", 6, 0, "SMIN", 4, 0.0},
    {45, "RSHLAPP", 7, 0, "TSYMTOL", 7, 0.01},
    {46, "RCOMPAPP", 8, 0, "DXFRAC", 6, 1.0},
    {47, "TENOPT", 6, 0, "RMATCH", 6, 0.01},
    {48, "ISDMAX", 6, 0, "DABOBJ", 6, 0.001},
    {49, "DNSHIS", 6, 0, "DELOBJ", 6, 0.001},
    {50, "DVARHIS", 7, 1, "CMINSIZE", 8, -1.0},
    {51, "OPTHIS", 6, 0, "CPERCENT", 8, -1.0},
    {52, "CATOPT", 6, 0, "SYMTOL", 6, 0.001},
    {53, "STMAXN", 6, -1, "STTHICK", 7, -0.4},
    {54, "IOPR54", 6, 0, "STPOWER", 7, 1.0},
    {55, "IOPR55", 6, 0, "RPERT1", 6, 0.0},
    {56, "IOPR56", 6, 0, "RPERT2", 6, 0.0},
    {57, "IOPR57", 6, 0, "PENALT", 6, 0.0},
    {58, "IOPR58", 6, 0, "PMULT", 5, 0.0},
    {59, "IOPR59", 6, 0, "CBUMP", 5, 0.03},
    {60, "IOPR60", 6, 0, "ROPR60", 6, 0.0},
}};

// Special parameters.
constexpr int kWordOptgrid = 13;  // IOPRM
constexpr int kWordDvinit = 17;   // ROPRM
constexpr int kWordIsrmet = 23;   // IOPRM
constexpr int kWordFilter = 22;   // IOPRM, also named CHKSIZE

// The search list: integer words 2..60 (CHKSIZE right after FILTER), then
// real words 1..60.
std::array<OptimizerParameterName, 2 * kOptimizerParams> build_names() {
    std::array<OptimizerParameterName, 2 * kOptimizerParams> names{};
    std::size_t n = 0;
    for (const Row& r : kTable) {
        if (r.word == 1) continue;
        names[n++] = {r.int_name, r.int_compare, OptimizerTable::Integer, r.word, true};
        if (r.word == kWordFilter)
            names[n++] = {"CHKSIZE", 7, OptimizerTable::Integer, kWordFilter, true};
    }
    for (const Row& r : kTable)
        names[n++] = {r.real_name, r.real_compare, OptimizerTable::Real, r.word,
                      r.word == kWordDvinit};
    return names;
}

const std::array<OptimizerParameterName, 2 * kOptimizerParams> kNames = build_names();

// The first 8 characters of a name, upper case, blank-padded.
std::array<char, 8> name8(std::string_view name) {
    std::array<char, 8> s;
    s.fill(' ');
    for (std::size_t i = 0; i < 8 && i < name.size(); ++i) {
        const char c = name[i];
        s[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return s;
}

bool blank(const CardFields& f, int k) { return f.indx(k) == kFieldEmpty; }
bool integer(const CardFields& f, int k) { return f.indx(k) == kFieldInteger; }

// Word k (1-based) of a table, when the table holds it.
template <class T>
T* word(std::span<T> table, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > table.size()) return nullptr;
    return &table[static_cast<std::size_t>(k - 1)];
}

}  // namespace

std::span<const OptimizerParameterRow, kOptimizerParams> optimizer_parameter_table() {
    return kTable;
}

std::span<const OptimizerParameterName> optimizer_parameter_names() {
    std::size_t n = 0;
    while (n < kNames.size() && kNames[n].compare > 0) ++n;
    return {kNames.data(), n};
}

const OptimizerParameterName* dopt_parameter(std::string_view name) {
    const std::array<char, 8> s = name8(name);
    if (s[0] == ' ') return nullptr;
    for (const OptimizerParameterName& p : optimizer_parameter_names()) {
        bool same = true;
        for (int i = 0; i < p.compare && same; ++i) {
            const char want = static_cast<std::size_t>(i) < p.name.size() ? p.name[i] : ' ';
            same = s[static_cast<std::size_t>(i)] == want;
        }
        if (same) return &p;
    }
    return nullptr;
}

void optimizer_defaults(std::span<std::int32_t> ioprm, std::span<double> roprm,
                        std::span<std::int32_t> iapprx, std::span<std::int32_t> iscrn,
                        std::span<double> rscrn) {
    for (const Row& r : kTable) {
        if (auto* w = word(ioprm, r.word)) *w = r.int_default;
        if (auto* w = word(roprm, r.word)) *w = r.real_default;
    }
    std::fill(iapprx.begin(), iapprx.end(), 1);
    for (int k : {3, 10, 12, 13, 16, 27, 29})
        if (auto* w = word(iapprx, k)) *w = 0;
    for (int k = 1; k <= kScreeningWords; ++k) {
        if (auto* w = word(iscrn, k)) *w = (k >= 8 && k <= 14) ? 10 : 20;
        if (auto* w = word(rscrn, k)) *w = k == 7 ? -100.0 : (k >= 8 && k <= 14) ? -1.0 : -0.5;
    }
}

namespace {

// What the line check accepts as the value of a DOPT parameter.
enum class Accept {
    Int,         // any integer
    IntOrBlank,  // any integer, or a blank field
    IntRange,    // an integer from lo to hi
    IntAtLeast,  // an integer of lo or more
    AnyField,    // any field at all (IREDCA)
    Real,        // any real
    RealGE0,     // a real >= 0
    RealGT0,     // a real > 0
    RealLE0,     // a real <= 0
    RealRange,   // a real from lo to hi
    RealNot0,    // a real other than 0
    Real0or1,    // the real 0.0 or 1.0
    Dvinit,      // the integer -1, 0, 1 or 2
};

// One name of the line check: the letters compared (blanks beyond the name
// when compare exceeds its length, so that the name must be the whole
// word), the accepted values and the result code of a value out of range.
struct CheckedName {
    std::string_view name;
    int compare;
    Accept accept;
    double lo = 0.0;
    double hi = 0.0;
    int code = kSomethingWrong;
};

constexpr int kWhole = 8;  // compared as a whole word

// The names in the order they are tried: the integer parameters by word
// (CHKSIZE beside FILTER), then the real parameters by word. A name is
// compared on its listed letters, so that a longer word beginning with them
// is the same parameter; BASIS, DVINIT and SYMMET must be whole words,
// ICOMPAPP is known by its first six letters, and any name beginning with
// IOPR or ROPR passes (only IOPR54 to IOPR60 and ROPR60 are stored).
// PMULTD comes before PMULT.
constexpr CheckedName kChecked[] = {
    {"IPRINT", 6, Accept::IntRange, 0, 7},
    {"IUGRAD", 6, Accept::IntRange, 0, 1},
    {"BASIS", kWhole, Accept::IntRange, 0, 1},
    {"IMATCH", 6, Accept::IntRange, 0, 9, 129145},
    {"ICOMPAPP", 6, Accept::IntRange, 0, 1, 129174},
    {"SGENEL", 6, Accept::IntRange, 0, 1, 129223},
    {"ADJOIN", 6, Accept::IntRange, -1, 1, 129224},
    {"SK2UU", 5, Accept::IntRange, 0, 1, 129223},
    {"SM2UU", 5, Accept::IntRange, 0, 1, 129223},
    {"ITRMOP", 6, Accept::IntRange, 1, 10},
    {"OPTM", 4, Accept::IntRange, 0, 1},
    {"OPTGRID", 7, Accept::IntRange, 0, 1},
    {"ITMAX", 5, Accept::IntAtLeast, 1},
    {"ICNVDV", 6, Accept::Int},
    {"METHOD", 6, Accept::Int},
    {"ISCALE", 6, Accept::Int},
    {"IGRAD", 5, Accept::Int},
    {"ISMETH", 6, Accept::IntRange, 0, 1},
    {"IFDM", 4, Accept::IntRange, 0, 1},
    {"TINDEX", 6, Accept::IntRange, 0, 3},
    {"FILTER", 6, Accept::IntOrBlank},
    {"CHKSIZE", 7, Accept::IntOrBlank},
    {"ISRMET", 6, Accept::IntRange, 0, 4},
    {"ISRMAX", 6, Accept::IntAtLeast, 1},
    {"IREDCA", 6, Accept::AnyField},
    {"NFROZE", 6, Accept::IntAtLeast, 0},
    {"DVINIT2", 7, Accept::IntRange, 0, 3},
    {"DISCRE", 6, Accept::IntAtLeast, 0},
    {"NDISCR", 6, Accept::IntAtLeast, 0},
    {"DSTART", 6, Accept::IntAtLeast, -2},
    {"IPEN", 4, Accept::IntRange, 0, 1},
    {"ISENVAR", 7, Accept::IntRange, 1, 2},
    {"TSYMID", 6, Accept::Int},
    {"TSYMCOM", 7, Accept::IntOrBlank},
    {"FILLMET", 7, Accept::IntOrBlank},
    {"ISHLAPP", 7, Accept::IntRange, 0, 1},
    {"SPLIT", 5, Accept::IntRange, 0, 3},
    {"LAMASNS", 7, Accept::IntRange, 0, 2},
    {"CMAXELEM", 8, Accept::IntAtLeast, 1},
    {"CNGROUP", 7, Accept::IntAtLeast, 1},
    {"SYMMET", kWhole, Accept::IntRange, 1, 2},
    {"MODAPP", 6, Accept::IntRange, 0, 1},
    {"DR1MV", 5, Accept::IntRange, 0, 1},
    {"DINDEX", 6, Accept::IntRange, 0, 3},
    {"RSHLAPP", 7, Accept::IntAtLeast, 0},
    {"RCOMPAPP", 8, Accept::IntAtLeast, 0},
    {"TENOPT", 6, Accept::IntRange, -1, 1},
    {"ISDMAX", 6, Accept::IntAtLeast, 0},
    {"DNSHIS", 6, Accept::IntRange, 0, 1},
    {"DVARHIS", 7, Accept::IntRange, 0, 2},
    {"OPTHIS", 6, Accept::IntRange, 0, 1},
    {"CATOPT", 6, Accept::IntRange, 0, 2},
    {"STMAXN", 6, Accept::IntAtLeast, 0},
    {"IOPR", 4, Accept::Int},
    {"DELP", 4, Accept::RealGE0},
    {"DPMIN", 5, Accept::RealGE0},
    {"CONV1", 5, Accept::RealGE0},
    {"CONV2", 5, Accept::RealGE0},
    {"GMAX", 4, Accept::RealGE0},
    {"CONVDV", 6, Accept::RealGE0},
    {"CONVPR", 6, Accept::RealGE0},
    {"DELX", 4, Accept::RealGE0},
    {"DXMIN", 5, Accept::RealGE0},
    {"DVTOL", 5, Accept::RealGE0},
    {"PTOL", 4, Accept::RealGE0},
    {"CONVCN", 6, Accept::RealGE0},
    {"CONVLC", 6, Accept::RealGE0},
    {"FDCHU", 5, Accept::RealGT0},
    {"FDCHMU", 6, Accept::RealGT0},
    {"DVGTOL", 6, Accept::RealGE0},
    {"DVINIT", kWhole, Accept::Dvinit},
    {"REDUC1", 6, Accept::RealGE0},
    {"REDUC2", 6, Accept::RealGE0},
    {"FDSTEP", 6, Accept::RealGE0},
    {"TMIN", 4, Accept::RealGE0},
    {"DELT", 4, Accept::RealGE0},
    {"DTMIN", 5, Accept::RealGE0},
    {"RELAX1", 6, Accept::Real},
    {"RELAX2", 6, Accept::Real},
    {"REDUC3", 6, Accept::Real0or1},
    {"CANGLE", 6, Accept::RealGE0},
    {"FILT1", 5, Accept::RealRange, 0.0, 1.0},
    {"FILT2", 5, Accept::RealRange, 0.0, 1.0},
    {"FILT3", 5, Accept::RealRange, 0.0, 1.0},
    {"ASYM1", 5, Accept::RealLE0},
    {"RFROZE", 6, Accept::RealRange, 0.0, 0.5},
    {"BDMEM", 5, Accept::RealRange, 0.0, 100.0},
    {"DDELP", 5, Accept::RealGE0},
    {"DDPMIN", 6, Accept::RealGE0},
    {"DDELC", 5, Accept::RealGE0},
    {"DDCMIN", 6, Accept::RealGE0},
    {"DDELL", 5, Accept::RealGE0},
    {"DDLMIN", 6, Accept::RealGE0},
    {"DDELA", 5, Accept::RealGE0},
    {"DDAMIN", 6, Accept::RealGE0},
    {"PENLTD", 6, Accept::RealGT0},
    {"PMULTD", 6, Accept::RealGT0},
    {"SMIN", 4, Accept::RealGE0},
    {"TSYMTOL", 7, Accept::RealGE0},
    {"DXFRAC", 6, Accept::RealGT0},
    {"RMATCH", 6, Accept::RealGT0},
    {"DABOBJ", 6, Accept::RealGE0},
    {"DELOBJ", 6, Accept::RealGE0},
    {"CMINSIZE", 8, Accept::RealGT0},
    {"CPERCENT", 8, Accept::RealRange, 0.0, 100.0},
    {"SYMTOL", 6, Accept::RealGE0},
    {"STTHICK", 7, Accept::RealNot0},
    {"STPOWER", 7, Accept::RealGE0},
    {"RPERT1", 6, Accept::RealGE0},
    {"RPERT2", 6, Accept::RealGE0},
    {"PENALT", 6, Accept::RealGE0},
    {"PMULT", 5, Accept::RealGE0},
    {"CBUMP", 5, Accept::Real},
    {"ROPR", 4, Accept::Real},
};

// The line check's parameter of a name (upper-cased, first 8 characters),
// or nullptr.
const CheckedName* checked_parameter(std::string_view name) {
    const std::array<char, 8> s = name8(name);
    if (s[0] == ' ') return nullptr;
    for (const CheckedName& p : kChecked) {
        bool same = true;
        for (int i = 0; i < p.compare && same; ++i) {
            const char want = static_cast<std::size_t>(i) < p.name.size() ? p.name[i] : ' ';
            same = s[static_cast<std::size_t>(i)] == want;
        }
        if (same) return &p;
    }
    return nullptr;
}

// The result of the value field k of parameter p: 0 when accepted, else
// 120003 for a value of the wrong kind and the parameter's code for a
// value out of range.
int check_value(const CheckedName& p, const CardFields& f, int k) {
    const int kind = f.indx(k);
    const double lo = p.lo;
    const double hi = p.hi;
    switch (p.accept) {
    case Accept::AnyField:
        return 0;
    case Accept::IntOrBlank:
        return kind == kFieldEmpty || kind == kFieldInteger ? 0 : kSomethingWrong;
    case Accept::Int:
    case Accept::IntRange:
    case Accept::IntAtLeast:
    case Accept::Dvinit: {
        if (kind != kFieldInteger) return kSomethingWrong;
        const double v = f.ival(k);
        bool ok = true;
        if (p.accept == Accept::IntRange) ok = v >= lo && v <= hi;
        if (p.accept == Accept::IntAtLeast) ok = v >= lo;
        if (p.accept == Accept::Dvinit) ok = v >= -1 && v <= 2;
        return ok ? 0 : p.code;
    }
    default:
        break;
    }
    if (kind != kFieldReal) return kSomethingWrong;
    const double v = f.rval(k);
    bool ok = true;
    switch (p.accept) {
    case Accept::RealGE0: ok = v >= 0.0; break;
    case Accept::RealGT0: ok = v > 0.0; break;
    case Accept::RealLE0: ok = v <= 0.0; break;
    case Accept::RealRange: ok = v >= lo && v <= hi; break;
    case Accept::RealNot0: ok = v != 0.0; break;
    case Accept::Real0or1: ok = v == 0.0 || v == 1.0; break;
    default: break;
    }
    return ok ? 0 : p.code;
}

}  // namespace

int kv12cd(int line_code, int entry_code, const CardFields& f) {
    if (line_code == kCodeDopt) {
        if (integer(f, 2)) return f.ival(2) < 1 ? kSomethingWrong : 0;
        return blank(f, 2) ? 0 : kSomethingWrong;
    }
    const bool continuation = line_code == 0;
    if (line_code == kCodeDapprox || (continuation && entry_code == kCodeDapprox)) {
        for (int k = 2; k <= 10; ++k)
            if (!blank(f, k) && !integer(f, k)) return kSomethingWrong;
        return 0;
    }
    if (continuation && entry_code == kCodeDopt) {
        for (int k = 2; k <= 8; k += 2) {
            if (blank(f, k)) return blank(f, k + 1) ? 0 : kSomethingWrong;
            if (f.indx(k) != kFieldText) return kSomethingWrong;
            const CheckedName* p = checked_parameter(f.cval(k));
            if (p == nullptr) return kSomethingWrong;
            if (const int code = check_value(*p, f, k + 1); code != 0) return code;
        }
        return 0;
    }
    return 0;
}

namespace {

// The code of the entry a line belongs to: its own code on a first line,
// the entry in progress on a continuation line.
int entry_of(const BulkPrescan& ps) { return ps.line_code != 0 ? ps.line_code : ps.current_code; }

void message(BulkPrescan& ps, int code, int entry_code) {
    std::array<int, 10> iarg{};
    iarg[0] = entry_code;
    if (code < 0)
        ++ps.iwarn;
    else
        ++ps.ierr;
    kv1299(kRoutine, code, iarg);
}

void report_check(BulkPrescan& ps, int code, int entry_code) {
    std::array<int, 10> iarg{};
    kv1295(kRoutine, code, ps.ierr, entry_code, iarg);
}

// The length of IAPPRX.
std::span<std::int32_t> iapprx_words(BulkPrescan& ps) {
    const std::size_t n = ps.iapprx_length > 0
                              ? std::min(static_cast<std::size_t>(ps.iapprx_length), ps.iapprx.size())
                              : ps.iapprx.size();
    return ps.iapprx.first(n);
}

std::int32_t& io(BulkPrescan& ps, int k) { return ps.ioprm[static_cast<std::size_t>(k - 1)]; }

// The parameter tables and their flags must hold all 60 words.
void require_tables(const BulkPrescan& ps) {
    const auto n = static_cast<std::size_t>(kOptimizerParams);
    if (ps.ioprm.size() < n || ps.roprm.size() < n || ps.kioprm.size() < n || ps.kroprm.size() < n)
        kv0998(" PROGRAMMING ERROR IN KV12SC: OPTIMIZER PARAMETER TABLES SHORTER THAN 60 WORDS");
}

// DOPT or DOPTPRM line: field 2 is IOPRM(1); one DOPT entry per run.
void dopt_line(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    report_check(ps, kv12cd(kCodeDopt, kCodeDopt, f), kCodeDopt);
    if (!blank(f, 2)) {
        io(ps, 1) = f.ival(2);
        ps.kioprm[0] = 1;
    }
    ++design_entry_tally.ndopt;
    if (design_entry_tally.ndopt > 1) message(ps, 120005, kCodeDopt);
}

// DOPT continuation line: the name and value pairs up to the first blank
// name. A known name stores its value even when the check found a fault.
void dopt_continuation(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    const int code = entry_of(ps);
    report_check(ps, kv12cd(0, kCodeDopt, f), code);
    for (int k = 2; k <= 8; k += 2) {
        if (blank(f, k)) break;
        const OptimizerParameterName* p =
            f.indx(k) == kFieldText ? dopt_parameter(f.cval(k)) : nullptr;
        if (p == nullptr) {
            message(ps, kSomethingWrong, code);
            continue;
        }
        const std::size_t w = static_cast<std::size_t>(p->word - 1);
        const int value = f.ival(k + 1);
        if (p->table == OptimizerTable::Real) {
            ps.kroprm[w] = 1;
            if (p->word != kWordDvinit)
                ps.roprm[w] = f.rval(k + 1);
            else if (value == -1 || value == 1 || value == 2)
                ps.roprm[w] = value;
            continue;
        }
        ps.kioprm[w] = 1;
        if (p->word == kWordOptgrid) {
            // OPTGRID 0 turns grid optimization on, 1 off.
            if (value == 0 || value == 1) {
                ps.ioprm[w] = value == 0 ? 1 : 0;
                ps.grid_opt = ps.ioprm[w];
            }
        } else if (p->word == kWordIsrmet) {
            ps.ioprm[w] = value;
            if (value == 0) ps.stress_ratio = 0;
            if (value >= 1 && value <= 4) ps.stress_ratio = 1;
            if (ps.sens_output != 0 || ps.sens_print == 3) {
                message(ps, -129318, code);
                ps.ioprm[w] = 0;
                ps.stress_ratio = 0;
            }
        } else {
            ps.ioprm[w] = value;
        }
    }
}

// DAPPROX line and its continuation lines: integer flags into IAPPRX.
void dapprox_line(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    const int code = entry_of(ps);
    report_check(ps, kv12cd(ps.line_code, kCodeDapprox, f), code);
    const std::span<std::int32_t> flags = iapprx_words(ps);
    const int n = ps.line_code != 0 ? 0 : ps.continuation;
    for (int k = 2; k <= 10; ++k) {
        if (blank(f, k)) continue;
        if (auto* w = word(flags, dapprox_word(n, k)))
            *w = f.ival(k);
        else
            message(ps, kSomethingWrong, code);
    }
}

// Non-zero IVAL among fields 2, 5, 8, up to the first zero.
int consecutive_items(const CardFields& f) {
    int n = 0;
    for (int k : {2, 5, 8}) {
        if (f.ival(k) == 0) break;
        ++n;
    }
    return n;
}

// DMATCH2 items: field 2 and field 6, each when not 0.
int dmatch2_items(const CardFields& f) {
    return static_cast<int>(f.ival(2) != 0) + static_cast<int>(f.ival(6) != 0);
}

// DMATCH and DMATCH2: only one of them per run; they exclude DOBJ and
// (with a warning) topology objectives.
void dmatch_line(BulkPrescan& ps, int code) {
    const CardFields& f = ps.fields;
    const int items = code == kCodeDmatch ? consecutive_items(f) : dmatch2_items(f);
    if (ps.line_code != 0) {
        // Items counted before this line belong to an earlier DMATCH or
        // DMATCH2 entry.
        if (ps.ndmatch_items > 0) message(ps, 129140, code);
        ++design_entry_tally.ndmatch;
    }
    ps.d(28) += items;
    ps.ndmatch_items += items;
    if (ps.line_code == 0) return;
    if (design_entry_tally.ndobj > 0) message(ps, 129141, code);
    if (ps.ntobj > 0 || ps.ntindex > 0) message(ps, -129273, code);
}

}  // namespace

void prescan_design_defaults(BulkPrescan& ps) {
    require_tables(ps);
    optimizer_defaults(ps.ioprm, ps.roprm, iapprx_words(ps), ps.iscrn, ps.rscrn);
    ps.ntobj = 0;
    ps.ntindex = 0;
    ps.stress_ratio = 0;
}

void prescan_design_line(BulkPrescan& ps) {
    require_tables(ps);
    const int code = entry_of(ps);
    const bool first = ps.line_code != 0;
    const CardFields& f = ps.fields;
    switch (code) {
    case kCodeDopt:
        if (first)
            dopt_line(ps);
        else
            dopt_continuation(ps);
        return;
    case kCodeDapprox:
        dapprox_line(ps);
        return;
    case kCodeDobj:
        if (!first) return;
        ++design_entry_tally.ndobj;
        if (design_entry_tally.ndmatch > 0) message(ps, 129141, code);
        return;
    case kCodeDindex:
        // Continuation lines add their items as the first line does, so
        // that the item table has room for all of them.
        ps.d(28) += consecutive_items(f);
        if (!first) return;
        ++design_entry_tally.ndmatch;
        if (design_entry_tally.ndobj > 0) message(ps, 129141, code);
        return;
    case kCodeDmatch:
    case kCodeDmatch2:
        dmatch_line(ps, code);
        return;
    case kCodeTobj:
        if (!first) return;
        ++ps.ntobj;
        if (ps.ntindex > 0) message(ps, 129263, code);
        if (design_entry_tally.ndobj > 0 || design_entry_tally.ndmatch > 0)
            message(ps, 129275, code);
        return;
    case kCodeTindex:
        ps.t(10) += consecutive_items(f);
        if (!first) return;
        ++ps.ntindex;
        if (ps.ntobj > 0) message(ps, 129263, code);
        return;
    default:
        return;  // DSCREEN and the rest: only coded
    }
}

void prescan_design_checks(BulkPrescan& ps) {
    require_tables(ps);
    if (ps.nprocesses > 1 && io(ps, kWordIsrmet) > 0) {
        io(ps, kWordIsrmet) = 0;
        ps.stress_ratio = 0;
        message(ps, -129320, kCodeDopt);
    }
    if (io(ps, 28) == 0 || io(ps, 30) == -2) {
        io(ps, 28) = 0;
        io(ps, 30) = -2;
    }
    if (io(ps, 47) != 0) {
        if (io(ps, kWordIsrmet) != 0) message(ps, 129619, kCodeDopt);
        if (io(ps, 48) == 0) message(ps, 129620, kCodeDopt);
    }
    if (io(ps, 4) == -1 && ps.ndvshape > 0) message(ps, 129290, kCodeDopt);
    if (ps.topology == 0 && (ps.ntobj > 0 || ps.ntindex > 0)) {
        if (design_entry_tally.ndmatch == 0 && design_entry_tally.ndobj == 0)
            ps.topology = 1;
        else
            message(ps, -129274, kCodeTobj);
    }
}

}  // namespace kelvora
