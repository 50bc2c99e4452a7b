// The run option and design list commands of the solution control reader:
// commands that set a run-wide option word (design-cycle print controls,
// design and sensitivity options, complex output form, timing output, the
// echo switch, the topology surface and solid result models), the design
// lists DVBASIS and AUTORIB, the direct matrix input requests K2GG, K2PP,
// M2GG and P2G, and the commands that are read and ignored.
//
// A word value is field 3 upper-cased and compared on as many leading
// letters as the word is written in the tables below ("NO" on two, "YES" on
// three, "FIRST" on five, ...); a value that matches nothing leaves the
// option word as it was.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/input_messages.hpp"
#include "input/solution_reader.hpp"
#include "util/vectors.hpp"

namespace kelvora {
namespace {

constexpr std::string_view kRoutine = "KV12RC";
// The ignored commands are reported under the prescan's name.
constexpr std::string_view kPrescanRoutine = "KV12SS";

enum OptionEntry : int {
    kDesign = 25,
    kDprint = 26,
    kMass = 30,
    kVolume = 31,
    kSummary = 32,
    kDresp2 = 33,
    kSensitivity = 34,
    kDynoutput = 36,
    kPostoutput = 42,
    kDvgrid = 44,
    kShape = 45,
    kBasis = 46,
    kMprint = 48,
    kGraph = 56,
    kTimes = 57,
    kEchoon = 58,
    kEchooff = 59,
    kTvar = 61,
    kTsurf = 63,
    kDvbasis = 64,
    kSsol = 71,
    kAutorib = 72,
    kK2gg = 77,
    kK2pp = 78,
    kM2gg = 79,
    kP2g = 80,
    kUprint = 83,
    kMaxline = 84,
    kSeall = 88,
    kSuper = 89,
};

using Iarg = std::array<int, 10>;
using Rarg = std::array<double, 3>;

void error(SolutionContext& ctx, int code, const Iarg& iarg = {}) {
    ++ctx.ierr;
    kv1299(kRoutine, code, iarg, Rarg{});
}

void warning(SolutionContext& ctx, std::string_view routine, int code, const Iarg& iarg = {}) {
    ++ctx.iwarn;
    kv1299(routine, code, iarg, Rarg{});
}

// One word of a value table and the value it gives.
struct WordValue {
    std::string_view word;
    int value;
};

// Field 3 upper-cased, when it is a text field.
std::optional<std::string> word_of(const SolutionContext& ctx) {
    if (ctx.fields.indx(3) != kFieldText) return std::nullopt;
    std::string text(ctx.fields.cval(3));
    kv12lu(text, text.size());
    return text;
}

bool starts_with(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word;
}

// The value of the first word of the table that field 3 begins with.
std::optional<int> match_word(const SolutionContext& ctx, std::initializer_list<WordValue> table) {
    const std::optional<std::string> word = word_of(ctx);
    if (!word) return std::nullopt;
    for (const WordValue& w : table)
        if (starts_with(*word, w.word)) return w.value;
    return std::nullopt;
}

// Stores the matched word's value; an unmatched value keeps the word.
void set_word(const SolutionContext& ctx, int& target, std::initializer_list<WordValue> table) {
    if (const std::optional<int> v = match_word(ctx, table)) target = *v;
}

// DPRINT, MPRINT, UPRINT: a word of the print table or an integer.
void set_print_word(const SolutionContext& ctx, int& target) {
    if (ctx.fields.indx(3) == kFieldInteger) {
        target = ctx.fields.ival(3);
        return;
    }
    set_word(ctx, target,
             {{"NONE", 0}, {"ALL", -1}, {"FIRST", -2}, {"LAST", -3}, {"FLAST", -4}});
}

// MASS, VOLUME, SUMMARY, DRESP2, GRAPH.
void set_yes_no(const SolutionContext& ctx, int& target) {
    set_word(ctx, target, {{"NO", 0}, {"YES", 1}});
}

// SENSITIVITY: output of the sensitivities, which a topology design run
// does not print.
void sensitivity(SolutionContext& ctx) {
    const std::optional<int> v =
        match_word(ctx, {{"NONE", 0}, {"PRINT", 1}, {"POST", 2}, {"BOTH", 3}});
    bool asks_output;
    if (v) {
        ctx.sensitivity = *v;
        asks_output = *v != 0;
    } else {
        asks_output = ctx.sensitivity >= 1;
    }
    if (asks_output && ctx.topology != 0) warning(ctx, kRoutine, -129291);
}

// TIMES: phase times to the printed output (DIAG level 2 of module 01) or
// to the terminal (level 7 of module 08); a level the DIAG statement set is
// kept.
void times(SolutionContext& ctx) {
    const std::optional<int> v = match_word(ctx, {{"PRINT", 1}, {"SCREEN", 2}, {"BOTH", 3}});
    if (!v) return;
    if ((*v & 1) != 0 && ctx.diag01 == 0) ctx.diag01 = 2;
    if ((*v & 2) != 0 && ctx.diag08 == 0) ctx.diag08 = 7;
}

// TSURF: the topology surface list ISURF (word 1 the count, then the
// values); NO clears it, YES alone gives 1, 35.
void tsurf(SolutionContext& ctx) {
    const int k = ctx.nfield;
    if (k < 3 || k > 13) return;
    const std::optional<std::string> word = word_of(ctx);
    if (!word) return;
    if (starts_with(*word, "NO")) {
        ctx.isurf[1] = 0;
        ctx.isurf[2] = 0;
        if (ctx.tsurface >= 1) error(ctx, 129325);
    } else if (starts_with(*word, "YES")) {
        if (k == 3) {
            ctx.isurf[1] = 1;
            ctx.isurf[2] = 35;
            return;
        }
        ctx.isurf[1] = k - 3;
        for (int j = 1; j <= k - 3; ++j)
            if (ctx.fields.indx(3 + j) == kFieldInteger) ctx.isurf[1 + j] = ctx.fields.ival(3 + j);
    }
}

// SSOL: the solid result model word.
void ssol(SolutionContext& ctx) {
    const int k = ctx.nfield;
    if (k < 3 || k > 4) return;
    const std::optional<std::string> word = word_of(ctx);
    if (!word) return;
    if (starts_with(*word, "NO")) {
        ctx.ssol = 0;
        if (ctx.ssolid >= 1) error(ctx, 129414);
    } else if (starts_with(*word, "YES")) {
        ctx.ssol = k == 3 ? 1 : 2;
    }
}

// A bound of DVBASIS: blank gives the default, a real its value; any other
// kind is error 120002 with the field number and the bound is not set.
void bound(SolutionContext& ctx, int field, double fallback, double& target) {
    switch (ctx.fields.indx(field)) {
        case kFieldEmpty:
            target = fallback;
            break;
        case kFieldReal:
            target = ctx.fields.rval(field);
            break;
        default: {
            Iarg iarg{};
            iarg[0] = kDvbasis + 100;
            iarg[1] = field;
            error(ctx, 120002, iarg);
        }
    }
}

void dvbasis(SolutionContext& ctx) {
    const int k = ++ctx.ndvbas;
    ctx.idvbas(1, k) = ctx.fields.ival(3);
    ctx.idvbas(2, k) = ctx.fields.indx(6) == kFieldInteger ? ctx.fields.ival(6) : -1;
    bound(ctx, 4, -2.0, ctx.rdvbas(1, k));
    bound(ctx, 5, 2.0, ctx.rdvbas(2, k));
}

void autorib(SolutionContext& ctx) {
    const int k = ++ctx.narib;
    ctx.iarib(1, k) = ctx.fields.ival(3);
    ctx.iarib(2, k) = ctx.fields.indx(9) == kFieldEmpty ? 1 : ctx.fields.ival(9);
    for (int j = 1; j <= 5; ++j) ctx.rarib(j, k) = ctx.fields.rval(3 + j);
}

// K2GG, K2PP, M2GG, P2G: the matrix name as eight upper-cased character
// codes in the kind's own list and in the DMIG request list IDMIG.
void matrix_request(SolutionContext& ctx, int entry) {
    constexpr int kNameLength = 8;
    if (!ctx.above_first()) {
        Iarg iarg{};
        iarg[0] = entry + 100;
        error(ctx, 129501, iarg);
    }
    kv12rc_check(ctx);
    if (ctx.fields.indx(3) != kFieldText) return;

    const int kind = entry - kK2gg + 1;  // 1 K2GG, 2 K2PP, 3 M2GG, 4 P2G
    DmInts* list = nullptr;
    int* count = nullptr;
    switch (entry) {
        case kK2gg: list = &ctx.ik2gg; count = &ctx.nk2gg; break;
        case kK2pp: list = &ctx.ik2pp; count = &ctx.nk2pp; break;
        case kM2gg: list = &ctx.im2gg; count = &ctx.nm2gg; break;
        default: list = &ctx.ip2g; count = &ctx.np2g; break;
    }
    const int n = ++*count;
    std::array<std::int32_t, kNameLength> codes{};
    kv12ui(ctx.fields.cval(3).substr(0, kNameLength), codes);
    for (int j = 1; j <= kNameLength; ++j) (*list)(j, n) = codes[j - 1];

    const int m = ++ctx.ndmig;
    // Words 9 and 10 first: their bounds check covers the whole row.
    ctx.idmig(10, m) = n;
    ctx.idmig(9, m) = kind;
    kv0438(codes.data(), &ctx.idmig(1, m), kNameLength);
}

}  // namespace

int kv12rc_option(SolutionContext& ctx, int entry) {
    switch (entry) {
        case kEchoon: ctx.echosw = 1; return 1;
        case kEchooff: ctx.echosw = -1; return 1;
        case kMaxline: warning(ctx, kRoutine, -129550); return 1;
        case kSeall:
        case kSuper: {
            Iarg iarg{};
            iarg[0] = entry + 100;
            warning(ctx, kPrescanRoutine, -129590, iarg);
            return 1;
        }
        case kK2gg:
        case kK2pp:
        case kM2gg:
        case kP2g: matrix_request(ctx, entry); return 1;
        default: break;
    }

    switch (entry) {
        case kDesign: case kDprint: case kMass: case kVolume: case kSummary: case kDresp2:
        case kSensitivity: case kDynoutput: case kPostoutput: case kDvgrid: case kShape:
        case kBasis: case kMprint: case kGraph: case kTimes: case kTvar: case kTsurf:
        case kDvbasis: case kSsol: case kAutorib: case kUprint:
            break;
        default:
            return 0;
    }

    kv12rc_check(ctx);
    switch (entry) {
        case kDesign:
            set_word(ctx, ctx.design,
                     {{"NONE", 0}, {"PROP", 1}, {"SHAP", 2}, {"GRID", 2}, {"BOTH", 3},
                      {"ALL", 3}, {"MAT", 4}});
            break;
        case kDprint: set_print_word(ctx, ctx.dprint); break;
        case kMprint: set_print_word(ctx, ctx.imprnt); break;
        case kUprint: set_print_word(ctx, ctx.uprint); break;
        case kMass: set_yes_no(ctx, ctx.mass); break;
        case kVolume: set_yes_no(ctx, ctx.volume); break;
        case kSummary: set_yes_no(ctx, ctx.summary); break;
        case kDresp2: set_yes_no(ctx, ctx.dresp2); break;
        case kGraph: set_yes_no(ctx, ctx.graph); break;
        case kSensitivity: sensitivity(ctx); break;
        case kDynoutput:
            set_word(ctx, ctx.dynoutput,
                     {{"REAL", 0}, {"IMAG", 0}, {"RECT", 0}, {"MAGN", 1}, {"PHAS", 1},
                      {"POLA", 1}});
            break;
        case kPostoutput:
            set_word(ctx, ctx.postoutput, {{"BASI", 0}, {"GLOB", 1}, {"GENE", 1}});
            break;
        case kDvgrid: ctx.dvgrid = match_word(ctx, {{"PRIN", 1}}).value_or(0); break;
        case kShape: set_word(ctx, ctx.shape, {{"POST", 1}, {"NONE", 0}}); break;
        case kBasis: ctx.perturbation = match_word(ctx, {{"POST", 1}}).value_or(0); break;
        case kTvar:
            set_word(ctx, ctx.tvar, {{"PRIN", 1}, {"ALL", 1}, {"USER", 2}, {"NONE", 0}});
            break;
        case kTimes: times(ctx); break;
        case kTsurf: tsurf(ctx); break;
        case kSsol: ssol(ctx); break;
        case kDvbasis: dvbasis(ctx); break;
        case kAutorib: autorib(ctx); break;
        default: break;
    }
    return 1;
}

}  // namespace kelvora
