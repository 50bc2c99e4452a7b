// The analysis parameter table and the PARAM reader.
#include "input/param_reader.hpp"

#include <array>
#include <limits>
#include <string>

#include "data/data_manager.hpp"
#include "input/field_check.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {

// ---- The parameter values -----------------------------------------------------

namespace {

using PT = ParamType;
using PD = ParamDest;

constexpr ParamDefault kParams[] = {
    {"WTMASS", PT::Real, 0, 1.0, PD::Kvc12r, 1},
    // The sparse solver path; 2 selects the block solver.
    {"SOLVER", PT::Integer, 1, 0.0, PD::Kvc12a, 83},
    {"MAXRAT", PT::Real, 0, 1.0e7, PD::Kvc12r, 3},
    {"EPSEIG", PT::Real, 0, 1.0e-6, PD::Kvc12r, 4},
    {"ITMXSS", PT::Integer, 50, 0.0, PD::Kvc12a, 78},
    {"AUTOSP", PT::Integer, -1, 0.0, PD::Kvc12a, 79},
    {"EPZERO", PT::Real, 0, 1.0e-8, PD::Kvc12r, 5},
    {"NOMECH", PT::Integer, -1, 0.0, PD::Kvc12a, 80},
    {"DIAGK", PT::Real, 0, 1.0, PD::Kvc12r, 6},
    {"STURM", PT::Integer, -1, 0.0, PD::Kvc12a, 81},
    {"BAILOU", PT::Integer, -1, 0.0, PD::Kvc12a, 82},
    {"COUPMA", PT::Integer, 1, 0.0, PD::Kvc12a, 85},
    {"EOF", PT::Integer, -1, 0.0, PD::Kvc12a, 111},
    {"KDAMP", PT::Integer, 1, 0.0, PD::Kvc12a, 145},
    {"G", PT::Real, 0, 0.0, PD::Kvc12r, 7},
    // One value for both keys; its default follows the loadcases (set
    // after the bulk prescan).
    {"MODACC", PT::Integer, 0, 0.0, PD::Kvc12a, 159},
    {"MODSNS", PT::Integer, 0, 0.0, PD::Kvc12a, 160},
    {"MODTRK", PT::Integer, 0, 0.0, PD::Kvc12a, 163},
    {"MSMOOT", PT::Integer, 0, 0.0, PD::Kvc12a, 168},
    {"PSMOOT", PT::Integer, 0, 0.0, PD::Kvc12a, 176},
    {"LIMITL", PT::Integer, 0, 0.0, PD::Kvc12a, 177},
    {"LIMITA", PT::Integer, 0, 0.0, PD::Kvc12a, 182},
    {"IRTOL", PT::Real, 0, 1.0e-6, PD::Kvc12r, 8},
    {"GRDPNT", PT::Integer, -1, 0.0, PD::Kvc12a, 210},
    {"SHELLC", PT::Integer, 1, 0.0, PD::Kvc12a, 258},
    {"SHAPEC", PT::Integer, 0, 0.0, PD::Argument, 28},
    {"TAPELB", PT::Integer, 1, 0.0, PD::Argument, 29},
    {"LOADCK", PT::Integer, 0, 0.0, PD::Kvc12a, 259},
    {"TSMOOT", PT::Integer, -1, 0.0, PD::Argument, 30},
    {"MIDSID", PT::Integer, 0, 0.0, PD::Kvc12a, 221},
    {"PLOADM", PT::Integer, 1, 0.0, PD::Kvc12a, 222},
    {"THETA", PT::Integer, -2, 0.0, PD::Kvc12a, 260},
    {"THETA", PT::Real, 0, 0.0, PD::Kvc12r, 21},
    {"TBETA", PT::Real, 0, 1.0 / 3.0, PD::Kvc12r, 9},
    {"TGAMA", PT::Real, 0, 0.5, PD::Kvc12r, 10},
    {"W4", PT::Real, 0, 0.0, PD::Kvc12r, 12},
    {"W3", PT::Real, 0, 0.0, PD::Kvc12r, 11},
    {"XSV1", PT::Real, 0, 10.0, PD::Kvc12r, 13},
    {"XSV2", PT::Real, 0, 2.4, PD::Kvc12r, 14},
    {"XSV3", PT::Real, 0, 1.7, PD::Kvc12r, 15},
    {"PRTRES", PT::Integer, 0, 0.0, PD::Kvc12a, 252},
    {"CK2", PT::Real, 0, 1.0, PD::Kvc12r, 22},
    {"CM2", PT::Real, 0, 1.0, PD::Kvc12r, 23},
    {"CP2", PT::Real, 0, 1.0, PD::Kvc12r, 24},
    {"RPRM1", PT::Real, 0, 0.0, PD::Kvc12r, 16},
    {"RPRM2", PT::Real, 0, 0.0, PD::Kvc12r, 17},
    {"RPRM3", PT::Real, 0, 0.0, PD::Kvc12r, 18},
    {"RPRM4", PT::Real, 0, 0.0, PD::Kvc12r, 19},
    {"RPRM5", PT::Real, 0, 0.0, PD::Kvc12r, 20},
    {"IPRM1", PT::Integer, 0, 0.0, PD::Kvc12a, 253},
    {"IPRM2", PT::Integer, 0, 0.0, PD::Kvc12a, 254},
    {"IPRM3", PT::Integer, 0, 0.0, PD::Kvc12a, 255},
    {"IPRM4", PT::Integer, 0, 0.0, PD::Kvc12a, 256},
    {"IPRM5", PT::Integer, 0, 0.0, PD::Kvc12a, 257},
    {"PRTMAX", PT::Integer, 1, 0.0, PD::Kvc12a, 269},
    {"OPPTHK", PT::Integer, 0, 0.0, PD::Kvc12a, 284},
    {"OPPTH0", PT::Integer, 1, 0.0, PD::Kvc12a, 285},
    {"ECHOFT", PT::Integer, 1, 0.0, PD::Kvc12a, 288},
    {"ECHOST", PT::Integer, 0, 0.0, PD::Kvc12a, 289},
    {"PCH2PS", PT::Integer, 0, 0.0, PD::Kvc12a, 296},
    {"SPCFTO", PT::Real, 0, 1.0e-8, PD::Kvc12r, 25},
    {"FINDEX", PT::Integer, 0, 0.0, PD::Kvc12a, 297},
    {"XSVMAX", PT::Integer, 4096, 0.0, PD::Kvc12a, 298},
    {"JNCDYN", PT::Integer, -1, 0.0, PD::Kvc12a, 309},
    {"JNCDRS", PT::Integer, -1, 0.0, PD::Kvc12a, 310},
    {"SDISP", PT::Integer, 0, 0.0, PD::Kvc12a, 299},
    {"T3SRM", PT::Integer, 1, 0.0, PD::Kvc12a, 312},
    {"BEAM2B", PT::Integer, 0, 0.0, PD::Kvc12a, 313},
    {"PRCONT", PT::Real, 0, 0.001, PD::Kvc12r, 26},
    {"IPUFC", PT::Integer, 0, 0.0, PD::Kvc12a, 314},
    {"MTLAST", PT::Integer, 0, 0.0, PD::Kvc12a, 322},
    {"INREL", PT::Integer, 0, 0.0, PD::Stage, 0},
    {"CM1SHE", PT::Integer, 0, 0.0, PD::Stage, 0},
    {"GSDIRE", PT::Integer, 1, 0.0, PD::Kvc12a, 328},
};

}  // namespace

std::span<const ParamDefault> param_defaults() { return kParams; }

ParamBlock::ParamBlock() { reset(); }

void ParamBlock::reset() {
    ivalues_.assign(std::size(kParams), 0);
    rvalues_.assign(std::size(kParams), 0.0);
    for (std::size_t k = 0; k < std::size(kParams); ++k) {
        ivalues_[k] = kParams[k].ivalue;
        rvalues_[k] = kParams[k].rvalue;
    }
}

int ParamBlock::row(std::string_view key, ParamType type) {
    // RESVEC is another name of the MODACC value.
    if (key == "RESVEC") key = "MODACC";
    for (std::size_t k = 0; k < std::size(kParams); ++k)
        if (kParams[k].key == key && kParams[k].type == type) return static_cast<int>(k);
    return -1;
}

int& ParamBlock::ivalue(std::string_view key) {
    const int r = row(key, ParamType::Integer);
    if (r < 0) kv0998(" PROGRAMMING ERROR IN KV1200: NO INTEGER PARAMETER " + std::string(key));
    return ivalues_[static_cast<std::size_t>(r)];
}

double& ParamBlock::rvalue(std::string_view key) {
    const int r = row(key, ParamType::Real);
    if (r < 0) kv0998(" PROGRAMMING ERROR IN KV1200: NO REAL PARAMETER " + std::string(key));
    return rvalues_[static_cast<std::size_t>(r)];
}

// ---- The PARAM reader -----------------------------------------------------------

ParamReaderState param_reader;

namespace {

constexpr std::string_view kName = "KV12RU";
constexpr int kParamCode = 66;
constexpr int kWrongValue = 120003;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

constexpr FieldTypeCodes kParamTypes = {"PARAM", "BCD",  "ANY",  "BLNK", "BLNK",
                                        "BLNK",  "BLNK", "BLNK", "BLNK", "BLNK"};

// How a parameter's value is read.
enum class Rule : std::uint8_t {
    RealAbove,        // a real above lo (store before check)
    RealAtLeast,      // a real >= lo (store before check)
    RealAtLeastKept,  // a real >= lo, stored only when accepted
    RealAny,          // any real
    IntRange,         // an integer lo..hi, stored only when accepted
    IntRangeStored,   // an integer lo..hi (store before check)
    Kdamp,            // the integer -1 or 1 (store before check)
    YesNo,            // first character Y gives lo, N gives hi
    YesNoOrInt,       // Y 1, N -1, or a non-zero integer (integer stored before check)
    Coupma,           // Y 1, N 0, or an integer: negative 0, else 1
    Bailou,           // Y 1, N -1, or an integer: 0 gives 1, any other as given
    Eof,              // Y 1, N 0, or the integer 0 or 1 (integer stored before check)
    Modtrk,           // first character N 0, Y 1, A 2
    Msmoot,           // ON 1, OF 0, FORCE 1 and the module-90 level 0 becomes 3
    Psmoot,           // ON 1, OF 0
    Tsmoot,           // ON 1, OFF 0
    Shapec,           // 0..5 stored as 2, 4, 1, 5, 0, 3
    Tapelb,           // 0 gives 0, 1 leaves the value
    Loadck,           // 0 gives 1, 1 gives 0
    Theta,            // a real (integer part -1), or an integer >= 0
    Tbeta,            // a real 0.0..0.5, else 129358
    Tgama,            // a real 0.0..1.0, else 129359
    W34,              // a real >= 0.0, else 129360
    Xsv,              // a real > 1.0, else 129426
    Prcont,           // a real >= 0.0, else 129616
    Inrel,            // an integer: -2 sets the flag, any other leaves it
    T6tot3,           // the integer 0 or 1, not stored here
    Cm1she,           // the integer 0 or 1, either sets the flag
};

// One parameter name: the name, the number of leading characters compared
// (0: the name must be the whole field, as for G), the parameter number of
// IDPRM and of the repeated-name message (0: not counted), the key of its
// value in the ParamBlock, the rule and the rule's two numbers.
struct ParamName {
    std::string_view name;
    int compare;
    int number;
    std::string_view key;
    Rule rule;
    int lo = 0;
    int hi = 0;
};

constexpr ParamName kNames[] = {
    {"WTMASS", 6, 1, "WTMASS", Rule::RealAbove},
    {"SOLVER", 6, 2, "SOLVER", Rule::IntRangeStored, 0, kIntMax},
    {"MAXRAT", 6, 3, "MAXRAT", Rule::RealAbove},
    {"IRTOL", 5, 4, "IRTOL", Rule::RealAbove},
    {"EPSEIG", 6, 5, "EPSEIG", Rule::RealAbove},
    {"ITMXSS", 6, 6, "ITMXSS", Rule::IntRangeStored, 1, kIntMax},
    {"AUTOSP", 6, 7, "AUTOSP", Rule::YesNoOrInt},
    {"COUPMA", 6, 8, "COUPMA", Rule::Coupma},
    {"NOMECH", 6, 9, "NOMECH", Rule::YesNoOrInt},
    {"STURM", 5, 10, "STURM", Rule::YesNoOrInt},
    {"BAILOU", 6, 11, "BAILOU", Rule::Bailou},
    {"EOF", 3, 12, "EOF", Rule::Eof},
    {"EPZERO", 6, 13, "EPZERO", Rule::RealAbove},
    {"DIAGK", 5, 14, "DIAGK", Rule::RealAbove},
    {"KDAMP", 5, 15, "KDAMP", Rule::Kdamp},
    {"G", 0, 0, "G", Rule::RealAtLeast},
    {"MODACC", 6, 16, "MODACC", Rule::IntRangeStored, 0, kIntMax},
    {"RESVEC", 6, 16, "MODACC", Rule::YesNo, 1, 0},
    {"MODSNS", 6, 17, "MODSNS", Rule::IntRangeStored, 0, 1},
    {"MODTRK", 6, 18, "MODTRK", Rule::Modtrk},
    {"MSMOOT", 6, 19, "MSMOOT", Rule::Msmoot},
    {"PSMOOT", 6, 20, "PSMOOT", Rule::Psmoot},
    {"GRDPNT", 6, 21, "GRDPNT", Rule::IntRangeStored, -1, kIntMax},
    {"SHELLC", 6, 22, "SHELLC", Rule::YesNo, 1, 0},
    {"LIMITL", 6, 23, "LIMITL", Rule::YesNo, 1, 0},
    {"LIMITA", 6, 0, "LIMITA", Rule::YesNo, 1, 0},
    {"SHAPEC", 6, 24, "SHAPEC", Rule::Shapec},
    {"TAPELB", 6, 25, "TAPELB", Rule::Tapelb},
    {"LOADCK", 6, 26, "LOADCK", Rule::Loadck},
    {"TSMOOT", 6, 27, "TSMOOT", Rule::Tsmoot},
    {"MIDSID", 6, 28, "MIDSID", Rule::IntRange, 0, 2},
    {"PLOADM", 6, 29, "PLOADM", Rule::IntRange, 0, 1},
    {"THETA", 5, 30, "THETA", Rule::Theta},
    {"TBETA", 5, 31, "TBETA", Rule::Tbeta},
    {"TGAMA", 5, 32, "TGAMA", Rule::Tgama},
    {"W4", 2, 33, "W4", Rule::W34},
    {"W3", 2, 34, "W3", Rule::W34},
    {"XSV1", 4, 35, "XSV1", Rule::Xsv},
    {"XSV2", 4, 36, "XSV2", Rule::Xsv},
    {"XSV3", 4, 37, "XSV3", Rule::Xsv},
    {"PRTRES", 6, 38, "PRTRES", Rule::YesNo, 0, -1},
    {"CK2", 3, 39, "CK2", Rule::RealAny},
    {"CM2", 3, 40, "CM2", Rule::RealAny},
    {"CP2", 3, 41, "CP2", Rule::RealAny},
    {"RPRM1", 5, 42, "RPRM1", Rule::RealAny},
    {"RPRM2", 5, 43, "RPRM2", Rule::RealAny},
    {"RPRM3", 5, 44, "RPRM3", Rule::RealAny},
    {"RPRM4", 5, 45, "RPRM4", Rule::RealAny},
    {"RPRM5", 5, 46, "RPRM5", Rule::RealAny},
    {"IPRM1", 5, 47, "IPRM1", Rule::IntRange, kIntMin, kIntMax},
    {"IPRM2", 5, 48, "IPRM2", Rule::IntRange, kIntMin, kIntMax},
    {"IPRM3", 5, 49, "IPRM3", Rule::IntRange, kIntMin, kIntMax},
    {"IPRM4", 5, 50, "IPRM4", Rule::IntRange, kIntMin, kIntMax},
    {"IPRM5", 5, 51, "IPRM5", Rule::IntRange, kIntMin, kIntMax},
    {"PRTMAX", 6, 52, "PRTMAX", Rule::YesNo, 1, 0},
    {"OPPTHK", 6, 53, "OPPTHK", Rule::IntRange, 0, 2},
    {"OPPTH0", 6, 54, "OPPTH0", Rule::IntRange, 0, 1},
    {"ECHOFT", 6, 55, "ECHOFT", Rule::IntRange, -6, 6},
    {"ECHOST", 6, 56, "ECHOST", Rule::IntRange, 0, 1},
    {"PCH2PS", 6, 57, "PCH2PS", Rule::YesNo, 1, 0},
    {"SPCFTO", 6, 58, "SPCFTO", Rule::RealAtLeastKept},
    {"FINDEX", 6, 59, "FINDEX", Rule::YesNo, 0, 1},
    {"XSVMAX", 6, 60, "XSVMAX", Rule::IntRange, 0, kIntMax},
    // The same parameter under its older name.
    {"SMSMAX", 6, 60, "XSVMAX", Rule::IntRange, 0, kIntMax},
    {"JNCDYN", 6, 61, "JNCDYN", Rule::IntRange, -1, 1},
    {"JNCDRS", 6, 62, "JNCDRS", Rule::IntRange, -1, 1},
    {"SDISP", 5, 63, "SDISP", Rule::IntRange, 0, 1},
    {"T3SRM", 5, 64, "T3SRM", Rule::IntRange, 0, 1},
    {"BEAM2B", 6, 65, "BEAM2B", Rule::YesNo, 1, 0},
    {"PRCONT", 6, 66, "PRCONT", Rule::Prcont},
    {"IPUFC", 5, 67, "IPUFC", Rule::IntRange, 0, 1},
    {"MTLAST", 6, 68, "MTLAST", Rule::YesNo, 1, 0},
    {"INREL", 5, 69, "INREL", Rule::Inrel},
    {"T6TOT3", 6, 70, "", Rule::T6tot3},
    {"CM1SHE", 6, 71, "CM1SHE", Rule::Cm1she},
    {"GSDIRE", 6, 72, "GSDIRE", Rule::IntRange, 0, 1},
};

// The parameter that a name (the first six characters of field 2, upper
// case, blank-padded) selects; nullptr for an unknown name.
const ParamName* find_param(std::string_view name6) {
    for (const ParamName& p : kNames) {
        if (p.compare == 0) {
            const std::size_t n = p.name.size();
            if (name6.substr(0, n) == p.name && name6.find_first_not_of(' ', n) == std::string_view::npos)
                return &p;
        } else if (name6.substr(0, static_cast<std::size_t>(p.compare)) ==
                   p.name.substr(0, static_cast<std::size_t>(p.compare))) {
            return &p;
        }
    }
    return nullptr;
}

bool starts(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// One PARAM line, after its field check.
class ParamLine {
public:
    ParamLine(BulkReadContext& ctx, ReaderCard& card, ParamBlock& params, int& diag90)
        : ctx_(ctx), card_(card), params_(params), diag90_(diag90) {}

    void read() {
        std::string name = card_.upper(2, 6);
        name.resize(6, ' ');
        value_ = card_.upper(3, 6);
        value_.resize(6, ' ');
        card_.arg(1) = kParamCode;
        wrong_ = 0;

        const ParamName* p = find_param(name);
        if (p == nullptr) {
            reader_warning(kName, ctx_, card_, 129465);
            return;
        }
        if (p->number > 0) {
            int& count = IntRows("IDPRM", 1)(p->number);
            ++count;
            card_.arg(2) = p->number;
            if (count > 1) reader_warning(kName, ctx_, card_, 129264);
        }
        apply(*p);
        reader_report(kName, ctx_, card_, wrong_, kParamCode);
    }

private:
    int& ivar(const ParamName& p) { return params_.ivalue(p.key); }
    double& rvar(const ParamName& p) { return params_.rvalue(p.key); }
    void wrong() { wrong_ = kWrongValue; }
    // A range error of its own: one error now, the value is left as it was.
    void range_error(int code, bool with_value) {
        if (with_value) card_.rarg_at(1) = card_.rval(3);
        reader_error(kName, ctx_, card_, code);
    }
    bool is_int() const { return card_.is_int(3); }
    bool is_real() const { return card_.is_real(3); }
    std::int32_t ival() const { return card_.ival(3); }
    double rval() const { return card_.rval(3); }
    char first() const { return value_[0]; }

    // The value of an integer parameter taken without looking at the kind
    // the card reader gave it; a word or a blank field has no integer
    // value and is wrong.
    bool integer_value(std::int32_t& v) const {
        if (!is_int() && !is_real()) return false;
        v = ival();
        return true;
    }

    void apply(const ParamName& p) {
        switch (p.rule) {
        case Rule::RealAbove:
            rvar(p) = rval();
            if (!is_real() || !(rval() > static_cast<double>(p.lo))) wrong();
            break;
        case Rule::RealAtLeast:
            rvar(p) = rval();
            if (!is_real() || !(rval() >= static_cast<double>(p.lo))) wrong();
            break;
        case Rule::RealAtLeastKept:
            if (is_real() && rval() >= static_cast<double>(p.lo))
                rvar(p) = rval();
            else
                wrong();
            break;
        case Rule::RealAny:
            if (is_real())
                rvar(p) = rval();
            else
                wrong();
            break;
        case Rule::IntRange:
            if (is_int() && ival() >= p.lo && ival() <= p.hi)
                ivar(p) = ival();
            else
                wrong();
            break;
        case Rule::IntRangeStored:
            ivar(p) = ival();
            if (!is_int() || ival() < p.lo || ival() > p.hi) wrong();
            break;
        case Rule::Kdamp:
            ivar(p) = ival();
            if (!is_int() || (ival() != -1 && ival() != 1)) wrong();
            break;
        case Rule::YesNo:
            if (first() == 'Y')
                ivar(p) = p.lo;
            else if (first() == 'N')
                ivar(p) = p.hi;
            else
                wrong();
            break;
        case Rule::YesNoOrInt:
            if (is_int()) {
                ivar(p) = ival();
                if (ival() == 0) wrong();
            } else {
                yes_no(p, 1, -1);
            }
            break;
        case Rule::Coupma:
            if (is_int())
                ivar(p) = ival() < 0 ? 0 : 1;
            else
                yes_no(p, 1, 0);
            break;
        case Rule::Bailou:
            if (is_int())
                ivar(p) = ival() == 0 ? 1 : ival();
            else
                yes_no(p, 1, -1);
            break;
        case Rule::Eof:
            if (is_int()) {
                ivar(p) = ival();
                if (ival() != 0 && ival() != 1) wrong();
            } else {
                yes_no(p, 1, 0);
            }
            break;
        case Rule::Modtrk:
            if (first() == 'N')
                ivar(p) = 0;
            else if (first() == 'Y')
                ivar(p) = 1;
            else if (first() == 'A')
                ivar(p) = 2;
            else
                wrong();
            break;
        case Rule::Msmoot:
            if (starts(value_, "ON")) {
                ivar(p) = 1;
            } else if (starts(value_, "OF")) {
                ivar(p) = 0;
            } else if (starts(value_, "FORCE")) {
                ivar(p) = 1;
                if (diag90_ == 0) diag90_ = 3;
            } else {
                wrong();
            }
            break;
        case Rule::Psmoot:
        case Rule::Tsmoot:
            if (starts(value_, "ON"))
                ivar(p) = 1;
            else if (starts(value_, p.rule == Rule::Psmoot ? "OF" : "OFF"))
                ivar(p) = 0;
            else
                wrong();
            break;
        case Rule::Shapec: {
            static constexpr std::array<int, 6> kOption = {2, 4, 1, 5, 0, 3};
            std::int32_t v = 0;
            if (!integer_value(v) || v < 0 || v > 5) {
                wrong();
                break;
            }
            ivar(p) = kOption[static_cast<std::size_t>(v)];
            if (v == 4 && kvc12e(19) != 0) {
                kvc12e(19) = 0;
                reader_warning(kName, ctx_, card_, 129282);
            }
            break;
        }
        case Rule::Tapelb: {
            std::int32_t v = 0;
            if (!integer_value(v) || (v != 0 && v != 1))
                wrong();
            else if (v == 0)
                ivar(p) = 0;
            break;
        }
        case Rule::Loadck: {
            std::int32_t v = 0;
            if (!integer_value(v) || (v != 0 && v != 1))
                wrong();
            else
                ivar(p) = v == 0 ? 1 : 0;
            break;
        }
        case Rule::Theta:
            if (is_real()) {
                params_.rvalue("THETA") = rval();
                params_.ivalue("THETA") = -1;
            } else if (is_int() && ival() >= 0) {
                params_.ivalue("THETA") = ival();
            } else {
                wrong();
            }
            break;
        case Rule::Tbeta:
        case Rule::Tgama:
        case Rule::W34:
        case Rule::Xsv:
        case Rule::Prcont: {
            if (!is_real()) {
                wrong();
                break;
            }
            const double v = rval();
            bool ok = false;
            int code = 0;
            bool with_value = false;
            switch (p.rule) {
            case Rule::Tbeta: ok = v >= 0.0 && v <= 0.5; code = 129358; break;
            case Rule::Tgama: ok = v >= 0.0 && v <= 1.0; code = 129359; break;
            case Rule::W34: ok = v >= 0.0; code = 129360; break;
            case Rule::Xsv: ok = v > 1.0; code = 129426; with_value = true; break;
            default: ok = v >= 0.0; code = 129616; with_value = true; break;
            }
            if (ok)
                rvar(p) = v;
            else
                range_error(code, with_value);
            break;
        }
        case Rule::Inrel:
            if (!is_int())
                wrong();
            else if (ival() == -2)
                ivar(p) = 1;
            break;
        case Rule::T6tot3:
            if (!is_int() || (ival() != 0 && ival() != 1)) wrong();
            break;
        case Rule::Cm1she:
            if (!is_int() || (ival() != 0 && ival() != 1))
                wrong();
            else
                ivar(p) = 1;
            break;
        }
    }

    void yes_no(const ParamName& p, int yes, int no) {
        if (first() == 'Y')
            ivar(p) = yes;
        else if (first() == 'N')
            ivar(p) = no;
        else
            wrong();
    }

    BulkReadContext& ctx_;
    ReaderCard& card_;
    ParamBlock& params_;
    int& diag90_;
    std::string value_;
    int wrong_ = 0;
};

}  // namespace

void kv12ru(BulkReadContext& ctx, ParamBlock& params, int& diag90) {
    ReaderCard& card = param_reader.card;
    bulk_reader_loop(
        kName, ctx, card,
        [&](int code) {
            if (code == kParamCode) {
                reader_check(ctx, card, kParamTypes);
                ParamLine(ctx, card, params, diag90).read();
            } else if (code == 0) {
                // A PARAM line takes no continuation.
                card.arg(1) = kParamCode;
                reader_error(kName, ctx, card, 129466);
            }
        },
        [](int code) { return code == kParamCode; });
}

}  // namespace kelvora
