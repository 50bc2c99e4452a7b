// The output-request branches of the solution control reader: result
// requests per loadcase (FORCE, STRESS, ..., SVECTOR, ESE, SDISPLACE, the
// user-function responses), THERMAL, the random cross spectrum RCROSS, the
// reduced-matrix and contribution requests (KAA ... UFCONTRIB), and the
// run-wide THICKNESS, DENSITY and GRMASS words.
//
// Every request first meets its guard: the loadcase kinds it cannot be
// combined with. A guard hit skips the request with warning -129075, which
// names the request by its index in the message's word table and the
// loadcase by its identifier.
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "input/input_messages.hpp"
#include "input/request_options.hpp"
#include "input/solution_reader.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12RC";

// Loadcase kinds a guard can name.
enum KindBit : unsigned {
    kLoad = 1u << 0,
    kGrav = 1u << 1,
    kTemp = 1u << 2,
    kCent = 1u << 3,
    kHeat = 1u << 4,
    kMeth = 1u << 5,
    kDloa = 1u << 6,
    kMode = 1u << 7,
    kStat = 1u << 8,
    kRand = 1u << 9,
    kDefm = 1u << 10,
    kEsl = 1u << 11,
};

constexpr unsigned kStaticKinds = kLoad | kGrav | kCent | kHeat | kTemp | kDefm;
constexpr unsigned kReducedKinds = kLoad | kGrav | kTemp | kCent | kDefm | kHeat | kDloa | kMode | kStat | kRand;
constexpr unsigned kReducedKindsWithReduce = kHeat | kDloa | kMode | kStat | kRand;
constexpr unsigned kSensitivityKinds = kLoad | kGrav | kTemp | kCent | kHeat | kDloa | kMode | kDefm | kRand;

bool guard_hit(const LoadcaseKinds& k, unsigned mask) {
    const std::pair<unsigned, int> flags[] = {
        {kLoad, k.ifload}, {kGrav, k.ifgrav}, {kTemp, k.iftemp}, {kCent, k.ifcent},
        {kHeat, k.ifheat}, {kMeth, k.ifmeth}, {kDloa, k.ifdloa}, {kMode, k.ifmode},
        {kStat, k.ifstat}, {kRand, k.ifrand}, {kDefm, k.ifdefm}, {kEsl, k.ifesl},
    };
    for (const auto& [bit, flag] : flags)
        if ((mask & bit) != 0 && flag != 0) return true;
    return false;
}

// Request index of the RCROSS guard warning: the word table of -129075 has
// no RCROSS entry, so the message names it by its fallback word.
constexpr int kRcrossIndex = 26;

// Skips a request whose guard is hit: warning -129075 with the request
// index and the loadcase identifier. Returns true when skipped.
bool skipped(SolutionContext& ctx, unsigned guard, int index) {
    if (!guard_hit(ctx.kinds, guard)) return false;
    ctx.iwarn += 1;
    std::array<int, 10> iarg{};
    iarg[0] = index;
    iarg[1] = ctx.loadcase_id();
    kv1299(kRoutine, -129075, iarg);
    return true;
}

void error(SolutionContext& ctx, int code, int first = 0) {
    ctx.ierr += 1;
    std::array<int, 10> iarg{};
    iarg[0] = first;
    kv1299(kRoutine, code, iarg);
}

// A request without a place in a LOADCOM: warning -129186, nothing stored.
void no_loadcom_place(SolutionContext& ctx) {
    ctx.iwarn += 1;
    std::array<int, 10> iarg{};
    kv1299(kRoutine, -129186, iarg);
}

// Field k upper-cased, its full 20 characters.
std::string upper_field(const CardFields& f, int k) {
    std::string s(f.cval(k));
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The option words of the storers: field 3, and field 4 or "ALL" when field
// 4 is empty.
struct OptionWords {
    std::string opt;
    std::string opt2;
};
OptionWords option_words(const CardFields& f) {
    OptionWords w{upper_field(f, 3), upper_field(f, 4)};
    if (f.indx(4) == kFieldEmpty) w.opt2 = "ALL" + std::string(static_cast<std::size_t>(f.lcval()) - 3, ' ');
    return w;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

bool begins(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && text.substr(0, word.size()) == word;
}

// Writes value into one ISUB (or ISUB2) column of the current loadcase and,
// above the first loadcase, of every loadcase.
void store_column(SolutionContext& ctx, DmInts& table, int width, int column, int value) {
    table(column, ctx.lcase) = value;
    if (ctx.above_first()) kv12fc(table.span(), {}, value, column, 0, ctx.nsub, 0, width, 0);
}

// Media of the random print/post pair from the random printing state.
int random_media(int irand) {
    switch (irand) {
        case kRandomPrint: return kMediaPrint;
        case kRandomPunch: return kMediaPunch;
        case kRandomPrintPunch: return kMediaPrintPunch;
        default: return kMediaNone;
    }
}

// What kv12co read from a request's parentheses.
struct ReadOptions {
    int iparen = 0;
    int value = 0;
    int next = 0;
    int media = 0;
    int irand = 0;
    int psdf = 0;
    int atoc = 0;
    int crms = 0;
    int corf = 0;
    std::array<std::int32_t, 10> ipflg{};
};

ReadOptions read_options(SolutionContext& ctx, int entry, int kind) {
    ReadOptions r;
    // The run's post format is chosen by the first request that asks for a
    // punch or plot file while none is chosen.
    int ipostf = 0;
    kv12co(ctx.string, ctx.fields, r.iparen, r.value, r.next, r.media, ipostf, ctx.ipost, r.irand,
           r.psdf, r.atoc, r.crms, r.corf, kind, r.ipflg, ctx.ierr, ctx.iwarn, entry + 100);
    return r;
}

// A result request per loadcase. Columns are ISUB columns unless named
// otherwise; 0 means the request has none.
struct Request {
    int entry;
    unsigned guard;
    int index;        // word of warning -129075
    int slot;         // IGFLAG slot of the duplicate check
    int kind;         // request kind of the option reader
    int print, post;  // value
    int com_print, com_post;      // LOADCOM pair (ISUBC)
    int second_print, second_post;  // second value
    int rprint, rpost;            // random pair
    int sort;                     // SORT column
    int psdf, atoc, crms;         // ISUB2 columns of the random responses
};

constexpr Request kRequests[] = {
    // entry guard          idx slot kind             print post  com     second  random  sort ISUB2
    {17, kHeat,               3, 8, kRequestOrdinary, 8, 27, 2, 8, 0, 0, 62, 63, 78, 7, 8, 9},      // FORCE
    {18, kHeat,               4, 9, kRequestOrdinary, 9, 28, 3, 9, 0, 0, 72, 73, 82, 21, 22, 23},   // STRESS
    {19, kHeat,               5, 10, kRequestOrdinary, 10, 29, 4, 10, 0, 0, 70, 71, 81, 18, 19, 20}, // STRAIN
    {20, kMeth,               2, 12, kRequestOrdinary, 12, 31, 6, 12, 0, 0, 68, 69, 80, 15, 16, 17}, // SPCFORCE
    {21, kMeth,               1, 11, kRequestOrdinary, 11, 30, 0, 0, 0, 0, 64, 65, 79, 10, 11, 12},  // OLOAD
    {38, kStaticKinds,       10, 20, kRequestOrdinary, 20, 35, 0, 0, 0, 0, 58, 59, 76, 1, 2, 3},     // ACCELERATION
    {39, kStaticKinds,       11, 21, kRequestOrdinary, 21, 36, 0, 0, 0, 0, 74, 75, 83, 24, 25, 26},  // VELOCITY
    {23, kHeat,               8, 13, kRequestPlain, 87, 88, 0, 0, 13, 32, 0, 0, 77, 0, 0, 0},        // SVECTOR
    {27, kHeat,               6, 15, kRequestPlain, 15, 33, 5, 11, 0, 0, 0, 0, 0, 0, 0, 0},          // GSTRESS
    {43, kHeat | kDloa | kMode | kRand,
                             12, 25, kRequestPlain, 25, 37, 0, 0, 89, 90, 0, 0, 0, 0, 0, 0},         // ESE
    {87, kHeat,              20, 87, kRequestPlain, 84, 85, 0, 0, 0, 0, 0, 0, 86, 0, 0, 0},          // SDISPLACE
    // The user-function responses read random options and store none.
    {91, kStaticKinds,       22, 92, kRequestOrdinary, 92, 93, 0, 0, 0, 0, 0, 0, 94, 0, 0, 0},       // UFDISP
    {92, kStaticKinds,       23, 95, kRequestOrdinary, 95, 96, 0, 0, 0, 0, 0, 0, 97, 0, 0, 0},       // UFVELO
    {93, kStaticKinds,       24, 98, kRequestOrdinary, 98, 99, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0},      // UFACCE
};

const Request* find_request(int entry) {
    for (const Request& r : kRequests)
        if (r.entry == entry) return &r;
    return nullptr;
}

// Once the run's error count is above 0 a request is still read and
// checked, but no longer stored.
void result_request(SolutionContext& ctx, const Request& r) {
    if (r.entry == 43) {
        ctx.nese += 1;
        if (ctx.above_first()) ctx.nese_above += 1;
    }
    if (skipped(ctx, r.guard, r.index)) return;
    kv1291(ctx, r.slot);
    const ReadOptions o = read_options(ctx, r.entry, r.kind);
    const RequestTarget t = kv12rc_target(ctx);
    // The SORT column and the random-response flags are loadcase columns;
    // a LOADCOM has no place for them.
    const bool in_loadcase = ctx.inlcom == 0;

    if (o.iparen != 0) {
        if (ctx.ierr == 0)
            kv12p0(t, o.value, o.media, r.print, r.post, r.com_print, r.com_post, ctx.iwarn, ctx.ierr);
        if (r.second_print != 0 && ctx.ierr == 0)
            kv12p0(t, o.next, o.media, r.second_print, r.second_post, 0, 0, ctx.iwarn, ctx.ierr);
        if (r.rprint != 0 && ctx.ierr == 0)
            kv12p0(t, o.value, random_media(o.irand), r.rprint, r.rpost, 0, 0, ctx.iwarn, ctx.ierr);
        if (r.sort != 0 && ctx.ierr == 0 && o.ipflg[0] >= 1 && in_loadcase)
            store_column(ctx, ctx.isub, kLisub, r.sort, o.ipflg[0]);
        if (r.psdf != 0 && ctx.ierr == 0 && in_loadcase) {
            if (o.psdf == 1) store_column(ctx, ctx.isub2, kLisub2, r.psdf, 1);
            if (o.atoc == 1) store_column(ctx, ctx.isub2, kLisub2, r.atoc, 1);
            if (o.crms == 1) store_column(ctx, ctx.isub2, kLisub2, r.crms, 1);
        }
        return;
    }

    kv12rc_check(ctx);
    if (ctx.ierr != 0) return;
    const OptionWords w = option_words(ctx.fields);
    if (r.second_print != 0)
        kv12p1(t, ctx.fields, w.opt, w.opt2, ctx.post_given, r.print, r.post, r.second_print,
               r.second_post, 0, 0, ctx.iwarn, ctx.ierr);
    else
        kv12po(t, ctx.fields, w.opt, w.opt2, ctx.post_given, r.print, r.post, r.com_print, r.com_post,
               ctx.iwarn, ctx.ierr);
}

// THERMAL: no options; stored whatever the error count.
void thermal(SolutionContext& ctx) {
    if (skipped(ctx, kLoad | kGrav | kTemp | kCent | kMeth | kDloa | kMode | kDefm | kRand, 9)) return;
    kv12rc_check(ctx);
    kv1291(ctx, 17);
    const OptionWords w = option_words(ctx.fields);
    kv12po(kv12rc_target(ctx), ctx.fields, w.opt, w.opt2, ctx.post_given, 17, 34, 0, 0, ctx.iwarn,
           ctx.ierr);
}

// RCROSS: the random cross spectrum of an RCROSS bulk data entry.
void rcross(SolutionContext& ctx) {
    constexpr int kEntry = 86;
    constexpr int kCode = kEntry + 100;
    if (skipped(ctx, kLoad | kCent | kEsl | kHeat | kGrav | kTemp | kDefm, kRcrossIndex)) return;
    kv1291(ctx, 66);
    ReadOptions o = read_options(ctx, kEntry, kRequestCross);
    const RequestTarget t = kv12rc_target(ctx);

    if (o.iparen != 0) {
        if (o.media == kMediaPlot || o.media == kMediaPrintPlot) error(ctx, 129556, kCode);
        if (o.irand == kRandomPrint || o.irand == kRandomPunch || o.irand == kRandomPrintPunch) {
            error(ctx, 129556, kCode);
        } else if (o.irand == kRandomNone) {
            if (o.media == kMediaNone) o.media = kMediaPrint;
            else if (o.media == kMediaPunch) o.media = kMediaPrintPunch;
        } else if (o.irand == kRandomNoPrint && (o.media == kMediaPrint || o.media == kMediaPrintPunch)) {
            error(ctx, 129553, kCode);
        }
        if (o.value < 1) error(ctx, 129575);
        if (ctx.ierr != 0) return;
        kv12p0(t, o.value, o.media, 66, 67, 0, 0, ctx.iwarn, ctx.ierr);
        if (ctx.inlcom == 0) {
            if (o.psdf == 1) store_column(ctx, ctx.isub2, kLisub2, 13, 1);
            if (o.corf == 1) store_column(ctx, ctx.isub2, kLisub2, 14, 1);
        }
        return;
    }

    if (ctx.ierr != 0) return;
    kv12rc_check(ctx);
    if (ctx.ierr != 0) return;
    // The statement's own value stands in the post column: RCROSS = n
    // writes n into both columns.
    const OptionWords w = option_words(ctx.fields);
    kv12po(t, ctx.fields, w.opt, w.opt2, ctx.fields.ival(3), 66, 67, 0, 0, ctx.iwarn, ctx.ierr);
}

// The reduced-matrix and contribution requests: a word as value, stored
// whatever the error count.
enum class Words { PostDmig, Post, Yes, Dmig, Contribution, UserContribution };

struct KeywordRequest {
    int entry;
    unsigned guard;         // REDUCE flag 0
    unsigned guard_reduce;  // REDUCE flag 1
    bool skip_without_reduce;
    int index;
    int slot;
    int column;
    Words words;
};

constexpr KeywordRequest kKeywords[] = {
    {49, kReducedKinds, kReducedKindsWithReduce, false, 13, 39, 39, Words::PostDmig},      // KAA
    {50, kReducedKinds, kReducedKindsWithReduce, false, 14, 40, 40, Words::PostDmig},      // MAA
    {51, kSensitivityKinds, kSensitivityKinds, false, 15, 41, 41, Words::Post},            // KAASENS
    {52, kSensitivityKinds, kSensitivityKinds, false, 16, 42, 42, Words::Post},            // MAASENS
    {53, kSensitivityKinds, kSensitivityKinds, false, 17, 43, 43, Words::Yes},             // MAAUSER
    {90, kReducedKinds, kReducedKindsWithReduce, false, 21, 91, 91, Words::Dmig},          // K4AA
    {75, 0, kReducedKindsWithReduce, true, 19, 56, 56, Words::Dmig},                       // ALOAD
    {73, kStaticKinds, kStaticKinds, false, 18, 54, 54, Words::Contribution},              // MCONTRIB
    {94, kStaticKinds, kStaticKinds, false, 25, 101, 101, Words::UserContribution},        // UFCONTRIB
};

void keyword_request(SolutionContext& ctx, const KeywordRequest& r) {
    const bool reduce = ctx.reduce != 0;
    if (!reduce && r.skip_without_reduce) {
        ctx.iwarn += 1;
        std::array<int, 10> iarg{};
        iarg[0] = r.index;
        iarg[1] = ctx.loadcase_id();
        kv1299(kRoutine, -129075, iarg);
        return;
    }
    if (skipped(ctx, reduce ? r.guard_reduce : r.guard, r.index)) return;
    kv12rc_check(ctx);
    kv1291(ctx, r.slot);

    const std::string word = upper_field(ctx.fields, 3);
    const std::string_view whole = trimmed(word);
    const bool integer = ctx.fields.indx(3) == kFieldInteger;
    bool matched = true;
    int value = 0;
    switch (r.words) {
        case Words::PostDmig:
            if (whole == "POST") value = 1;
            else if (whole == "DMIG") value = -1;
            else matched = false;
            break;
        case Words::Post:
            if (whole == "POST") value = 1;
            else matched = false;
            break;
        case Words::Dmig:
            if (whole == "DMIG") value = -1;
            else matched = false;
            break;
        case Words::Yes:
            if (begins(word, "YES")) value = ctx.idsub(1, ctx.lcase);
            else matched = false;
            break;
        case Words::Contribution:
        case Words::UserContribution:
            if (begins(word, "ALL")) value = -1;
            else if (begins(word, "NONE")) value = 0;
            else if (integer) value = ctx.fields.ival(3);
            else matched = false;
            if (!matched && r.words == Words::UserContribution) {
                std::array<int, 10> iarg{};
                std::array<double, 10> rarg{};
                kv1296(kRoutine, 120003, ctx.ierr, r.entry, iarg, rarg);
            }
            break;
    }

    // A LOADCOM has no loadcase column for these requests.
    if (ctx.inlcom != 0) {
        no_loadcom_place(ctx);
        return;
    }
    if (r.words == Words::Contribution || r.words == Words::UserContribution) {
        // Above the first loadcase only the copy into every row is written.
        if (!matched) return;
        if (ctx.above_first()) kv12fc(ctx.isub.span(), {}, value, r.column, 0, ctx.nsub, 0, kLisub, 0);
        else ctx.isub(r.column, ctx.lcase) = value;
        return;
    }
    if (matched) ctx.isub(r.column, ctx.lcase) = value;
    if (ctx.above_first()) {
        // The copy carries the integer of field 3, made the stored value by a
        // matching word (1 for MAAUSER = YES).
        int copy = ctx.fields.ival(3);
        if (matched) copy = r.words == Words::Yes ? 1 : value;
        kv12fc(ctx.isub.span(), {}, copy, r.column, 0, ctx.nsub, 0, kLisub, 0);
    }
}

// THICKNESS (also written SIZING) and DENSITY: run-wide words.
void thickness_density(SolutionContext& ctx, int entry) {
    kv12rc_check(ctx);
    const bool thickness = entry == 81;
    int& word = thickness ? ctx.thickness : ctx.density;
    const std::string value = upper_field(ctx.fields, 3);
    if (ctx.fields.indx(3) == kFieldInteger) {
        word = ctx.fields.ival(3);
    } else if (begins(value, "POST")) {
        const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(ctx.fields.cval(1)[0])));
        word = thickness && first == 'S' ? -2 : -1;
    } else if (begins(value, "NONE")) {
        word = 0;
    }
    if (word != 0 && ctx.post_given == 0) error(ctx, 129338);
    int& count = thickness ? ctx.nthickness : ctx.ndensity;
    count += 1;
    if (count > 1) error(ctx, thickness ? 129654 : 129109);
}

// GRMASS: a run-wide word.
void grmass(SolutionContext& ctx) {
    kv12rc_check(ctx);
    const std::string value = upper_field(ctx.fields, 3);
    if (begins(value, "NO")) {
        ctx.grmass = 0;
    } else if (begins(value, "POST")) {
        ctx.grmass = 1;
        const int p = ctx.ipost;
        if (p == 3 || p == 5 || p == 6 || p == 7 || p == 8) error(ctx, 129349);
    }
}

}  // namespace

int kv12rc_request(SolutionContext& ctx, int entry) {
    if (const Request* r = find_request(entry)) {
        result_request(ctx, *r);
        return 1;
    }
    for (const KeywordRequest& k : kKeywords) {
        if (k.entry == entry) {
            keyword_request(ctx, k);
            return 1;
        }
    }
    switch (entry) {
        case 29: thermal(ctx); return 1;
        case 86: rcross(ctx); return 1;
        case 81:
        case 82: thickness_density(ctx, entry); return 1;
        case 67: grmass(ctx); return 1;
        default: return 0;
    }
}

}  // namespace kelvora
