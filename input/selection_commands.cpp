// The loadcase selection commands of the solution control reader: the
// statements that say what kind of loadcase a LOADCASE is (eigenvalue
// method, heat load, dynamic load, frequency list, damping, buckling base
// case, initial condition, time step, support, reduction sets, random
// spectrum, shape change, equivalent static load, mode tracking, NSM set,
// BOUNDARY set).
//
// Most selections follow one pattern, driven by the table below:
//   1. exclusion test against the kind flags of the current loadcase
//      (error 129074 or 129207 with the loadcase identifier); the statement
//      is then dropped, except METHOD and HEAT, which still store their value
//      but do not set their flag;
//   2. the command's own kind flag is set;
//   3. syntax check, 4. error 120038 inside a LOADCOM, 5. duplicate check
//      of the command's slot (these only report);
//   6. the value (integer of field 3) goes into the command's ISUB column of
//      the current row, and the columns that cannot go with it are cleared;
//   7. above the first loadcase the value is copied into that column of
//      every loadcase row (the cleared columns stay cleared in row 1 only).

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/input_messages.hpp"
#include "input/request_options.hpp"
#include "input/solution_reader.hpp"

namespace kelvora {
namespace {

constexpr std::string_view kRoutine = "KV12RC";

using KindFlag = int LoadcaseKinds::*;

// Entries (statement code less 100) of the selections.
enum SelectionEntry : int {
    kMethod = 22,
    kCentrifugal = 24,
    kHeat = 28,
    kDload = 35,
    kModes = 37,
    kFrequency = 40,
    kSdamping = 41,
    kAset = 47,
    kSuport = 54,
    kDvshape = 55,
    kModtrk = 60,
    kStatload = 62,
    kQset = 65,
    kCbmethod = 66,
    kIc = 68,
    kLoadset = 69,
    kTstep = 70,
    kDeform = 74,
    kBoundary = 76,
    kRandom = 85,
    kNsm = 95,
    kEsload = 96,
};

// Columns of ISUB read or written here.
constexpr int kColAset = 38;
constexpr int kColDvshapeFirst = 45;
constexpr int kColDvshapeLast = 46;
constexpr int kColModtrk = 47;
constexpr int kColNsm = 102;
constexpr int kColEsload = 103;
// ISUBC columns of the DVSHAPE range of a LOADCOM.
constexpr int kComDvshapeFirst = 13;
constexpr int kComDvshapeLast = 14;
// IGFLAG word that marks an NSM statement.
constexpr int kNsmSlot = 102;
constexpr int kEsloadSlot = 103;
// Analysis kind of a REDUCE run.
constexpr int kReduceRun = 4;

// Exclusion lists, each flag standing for the selection of that name.
constexpr KindFlag kExclMethod[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifcent, &LoadcaseKinds::ifmode,
    &LoadcaseKinds::ifesl,  &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifheat, &LoadcaseKinds::ifsupp, &LoadcaseKinds::ifdefm};
// CENTRIFUGAL and DEFORM.
constexpr KindFlag kExclCentrifugal[] = {
    &LoadcaseKinds::ifheat, &LoadcaseKinds::ifmode, &LoadcaseKinds::ifcbmd,
    &LoadcaseKinds::iflset, &LoadcaseKinds::ifmeth, &LoadcaseKinds::ifdloa,
    &LoadcaseKinds::ifaset, &LoadcaseKinds::ifstep, &LoadcaseKinds::ifqset,
    &LoadcaseKinds::ifdamp, &LoadcaseKinds::ific,   &LoadcaseKinds::ifrand,
    &LoadcaseKinds::iffreq, &LoadcaseKinds::ifstat, &LoadcaseKinds::ifesl};
constexpr KindFlag kExclHeat[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifcent, &LoadcaseKinds::ifdloa,
    &LoadcaseKinds::ifcbmd, &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifmeth, &LoadcaseKinds::iflset, &LoadcaseKinds::ifmode,
    &LoadcaseKinds::ifstep, &LoadcaseKinds::ifqset, &LoadcaseKinds::ifaset,
    &LoadcaseKinds::ifrand, &LoadcaseKinds::ific,   &LoadcaseKinds::ifsupp,
    &LoadcaseKinds::ifdefm, &LoadcaseKinds::ifesl};
// DLOAD and RANDOM.
constexpr KindFlag kExclDload[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifcent, &LoadcaseKinds::ifcbmd,
    &LoadcaseKinds::ifaset, &LoadcaseKinds::ifheat, &LoadcaseKinds::ifgrav,
    &LoadcaseKinds::iftemp, &LoadcaseKinds::ifesl,  &LoadcaseKinds::ifsupp,
    &LoadcaseKinds::ifqset, &LoadcaseKinds::ifdefm};
constexpr KindFlag kExclModes[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifaset, &LoadcaseKinds::ifheat, &LoadcaseKinds::ifcent,
    &LoadcaseKinds::ifmeth, &LoadcaseKinds::ifesl,  &LoadcaseKinds::ifsupp,
    &LoadcaseKinds::ifspc,  &LoadcaseKinds::ifmpc,  &LoadcaseKinds::ifdefm};
constexpr KindFlag kExclFrequency[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifcbmd, &LoadcaseKinds::ifheat, &LoadcaseKinds::ifcent,
    &LoadcaseKinds::ifaset, &LoadcaseKinds::ific,   &LoadcaseKinds::ifqset,
    &LoadcaseKinds::ifesl,  &LoadcaseKinds::ifstep, &LoadcaseKinds::ifdefm};
constexpr KindFlag kExclSdamping[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifcbmd, &LoadcaseKinds::ifheat, &LoadcaseKinds::ifcent,
    &LoadcaseKinds::ifaset, &LoadcaseKinds::ifesl,  &LoadcaseKinds::ifqset,
    &LoadcaseKinds::ifdefm};
constexpr KindFlag kExclStatload[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifcent, &LoadcaseKinds::ifdloa,
    &LoadcaseKinds::ifcbmd, &LoadcaseKinds::ifheat, &LoadcaseKinds::ifgrav,
    &LoadcaseKinds::iftemp, &LoadcaseKinds::iflset, &LoadcaseKinds::ifmode,
    &LoadcaseKinds::ifstep, &LoadcaseKinds::ifqset, &LoadcaseKinds::ifaset,
    &LoadcaseKinds::iffreq, &LoadcaseKinds::ifsupp, &LoadcaseKinds::ifrand,
    &LoadcaseKinds::ifdamp, &LoadcaseKinds::ifspc,  &LoadcaseKinds::ifmpc,
    &LoadcaseKinds::ific,   &LoadcaseKinds::ifdefm, &LoadcaseKinds::ifesl};
// IC, LOADSET and TSTEP.
constexpr KindFlag kExclIc[] = {
    &LoadcaseKinds::ifheat, &LoadcaseKinds::ifcent, &LoadcaseKinds::iffreq,
    &LoadcaseKinds::ifsupp, &LoadcaseKinds::ifload, &LoadcaseKinds::ifgrav,
    &LoadcaseKinds::iftemp, &LoadcaseKinds::ifcbmd, &LoadcaseKinds::ifaset,
    &LoadcaseKinds::ifdefm, &LoadcaseKinds::ifqset, &LoadcaseKinds::ifstat,
    &LoadcaseKinds::ifesl};
// ASET, QSET and CBMETHOD.
constexpr KindFlag kExclAset[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifcent, &LoadcaseKinds::ifheat,
    &LoadcaseKinds::ifmode, &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifdloa, &LoadcaseKinds::iflset, &LoadcaseKinds::ifstat,
    &LoadcaseKinds::ifstep, &LoadcaseKinds::ifrand, &LoadcaseKinds::ific,
    &LoadcaseKinds::ifdefm, &LoadcaseKinds::ifesl};
constexpr KindFlag kExclSuport[] = {
    &LoadcaseKinds::ifheat, &LoadcaseKinds::ifdloa, &LoadcaseKinds::ifcbmd,
    &LoadcaseKinds::iflset, &LoadcaseKinds::ifmeth, &LoadcaseKinds::ifmode,
    &LoadcaseKinds::ifqset, &LoadcaseKinds::ifstep, &LoadcaseKinds::ific,
    &LoadcaseKinds::ifaset, &LoadcaseKinds::ifstat, &LoadcaseKinds::ifrand};
constexpr KindFlag kExclModtrk[] = {&LoadcaseKinds::ifmodt};
constexpr KindFlag kExclDvshape[] = {
    &LoadcaseKinds::ifmeth, &LoadcaseKinds::ifheat, &LoadcaseKinds::ifdloa,
    &LoadcaseKinds::ifmode, &LoadcaseKinds::ifrand};
constexpr KindFlag kExclEsload[] = {
    &LoadcaseKinds::ifload, &LoadcaseKinds::ifcent, &LoadcaseKinds::ifheat,
    &LoadcaseKinds::ifdloa, &LoadcaseKinds::ifgrav, &LoadcaseKinds::iftemp,
    &LoadcaseKinds::ifmeth, &LoadcaseKinds::ifcbmd, &LoadcaseKinds::ifmode,
    &LoadcaseKinds::ific,   &LoadcaseKinds::ifaset, &LoadcaseKinds::iffreq,
    &LoadcaseKinds::ifstat, &LoadcaseKinds::iflset, &LoadcaseKinds::ifstep,
    &LoadcaseKinds::ifqset, &LoadcaseKinds::ifdamp, &LoadcaseKinds::ifrand};

// Column ranges (first, last) set to 0 by a selection.
struct ColumnRange {
    int first;
    int last;
};
constexpr ColumnRange kClearMethod[] = {{3, 5},   {11, 12}, {14, 14}, {16, 17}, {24, 24},
                                        {30, 31}, {34, 34}, {55, 55}};
constexpr ColumnRange kClearCentrifugal[] = {
    {6, 6},   {13, 13}, {16, 21}, {23, 24}, {32, 32}, {34, 36}, {38, 38},
    {41, 43}, {48, 49}, {51, 53}, {57, 57}, {66, 67}};
constexpr ColumnRange kClearHeat[] = {{3, 10},  {13, 15}, {18, 21}, {23, 29}, {32, 33},
                                      {35, 49}, {51, 53}, {55, 55}, {57, 57}, {66, 67}};
constexpr ColumnRange kClearDload[] = {{3, 5},   {13, 14}, {16, 17}, {25, 25}, {30, 32},
                                       {34, 34}, {37, 46}, {48, 49}, {55, 55}};
constexpr ColumnRange kClearModes[] = {{1, 2},   {4, 5},   {13, 14}, {16, 17},
                                       {25, 25}, {30, 32}, {34, 34}, {37, 49}};
constexpr ColumnRange kClearFrequency[] = {{4, 5},   {13, 14}, {16, 17}, {25, 25}, {30, 32},
                                           {34, 34}, {37, 46}, {48, 49}, {51, 53}};
constexpr ColumnRange kClearSdamping[] = {{4, 5},   {13, 14}, {16, 17}, {25, 25},
                                          {30, 32}, {34, 34}, {37, 46}, {48, 49}};
constexpr ColumnRange kClearStatload[] = {{1, 2},   {4, 5},   {8, 12},  {14, 21}, {23, 25},
                                          {27, 31}, {33, 46}, {49, 49}, {51, 53}, {57, 57},
                                          {66, 67}};
constexpr ColumnRange kClearIc[] = {{3, 5},   {13, 14}, {16, 17}, {25, 25}, {31, 31}, {33, 34},
                                    {37, 37}, {47, 49}, {55, 55}, {57, 57}, {66, 67}};
constexpr ColumnRange kClearLoadset[] = {{3, 5},   {13, 14}, {16, 17}, {25, 25}, {31, 31},
                                         {33, 34}, {37, 37}, {47, 49}, {55, 55}};
constexpr ColumnRange kClearTstep[] = {{3, 5},   {13, 14}, {16, 17}, {25, 25}, {31, 31},
                                       {33, 34}, {37, 37}, {47, 49}, {57, 57}, {66, 67}};
constexpr ColumnRange kClearDeform[] = {
    {6, 6},   {13, 13}, {16, 21}, {23, 24}, {32, 32}, {34, 36}, {38, 38},
    {41, 43}, {48, 49}, {51, 54}, {57, 57}, {66, 67}};
constexpr ColumnRange kClearEsload[] = {{3, 6},   {13, 14}, {16, 21}, {23, 24}, {32, 32},
                                        {34, 36}, {41, 43}, {48, 49}, {51, 55}, {57, 57},
                                        {66, 67}};

// How a value given above the first loadcase reaches the loadcase rows.
enum class Above {
    AllRows,      // copied into every loadcase row
    NotAllowed,   // error 129309, not copied (STATLOAD)
    AsetRows,     // every row without DLOAD, else the static-loadcase rows
    StaticRows,   // the static-loadcase rows only
};

struct Selection {
    int entry;
    std::span<const KindFlag> exclusion;
    int exclusion_code;        // 129074 or 129207
    bool store_on_exclusion;   // METHOD and HEAT store their value anyway
    KindFlag flag;
    int slot;                  // IGFLAG slot of the duplicate check
    int column;                // ISUB column of the value
    std::span<const ColumnRange> cleared;
    bool loadcom_check;        // error 120038 inside a LOADCOM
    bool keeps_aset_in_reduce; // column 38 kept when IANALS is 4
    Above above;
};

constexpr Selection kSelections[] = {
    {kMethod, kExclMethod, 129074, true, &LoadcaseKinds::ifmeth, 6, 6, kClearMethod, true, false,
     Above::AllRows},
    {kCentrifugal, kExclCentrifugal, 129074, false, &LoadcaseKinds::ifcent, 14, 14,
     kClearCentrifugal, true, true, Above::AllRows},
    {kHeat, kExclHeat, 129074, true, &LoadcaseKinds::ifheat, 16, 16, kClearHeat, true, false,
     Above::AllRows},
    {kDload, kExclDload, 129074, false, &LoadcaseKinds::ifdloa, 18, 18, kClearDload, true, false,
     Above::AllRows},
    {kModes, kExclModes, 129074, false, &LoadcaseKinds::ifmode, 19, 19, kClearModes, true, false,
     Above::AllRows},
    {kFrequency, kExclFrequency, 129074, false, &LoadcaseKinds::iffreq, 23, 23, kClearFrequency,
     true, false, Above::AllRows},
    {kSdamping, kExclSdamping, 129074, false, &LoadcaseKinds::ifdamp, 24, 24, kClearSdamping,
     true, false, Above::AllRows},
    {kStatload, kExclStatload, 129074, false, &LoadcaseKinds::ifstat, 48, 48, kClearStatload,
     true, false, Above::NotAllowed},
    {kIc, kExclIc, 129074, false, &LoadcaseKinds::ific, 53, 53, kClearIc, false, false,
     Above::AllRows},
    {kLoadset, kExclIc, 129074, false, &LoadcaseKinds::iflset, 51, 51, kClearLoadset, false,
     false, Above::AllRows},
    {kTstep, kExclIc, 129074, false, &LoadcaseKinds::ifstep, 52, 52, kClearTstep, false, false,
     Above::AllRows},
    {kDeform, kExclCentrifugal, 129074, false, &LoadcaseKinds::ifdefm, 55, 55, kClearDeform, true,
     true, Above::AllRows},
    {kRandom, kExclDload, 129074, false, &LoadcaseKinds::ifrand, 57, 57, {}, true, false,
     Above::AllRows},
    {kAset, kExclAset, 129207, false, &LoadcaseKinds::ifaset, 38, 38, {}, true, false,
     Above::AsetRows},
    {kQset, kExclAset, 129207, false, &LoadcaseKinds::ifqset, 49, 49, {}, true, false,
     Above::StaticRows},
};

const Selection* find_selection(int entry) {
    for (const Selection& s : kSelections)
        if (s.entry == entry) return &s;
    return nullptr;
}

using Iarg = std::array<int, 10>;
using Rarg = std::array<double, 3>;

void report(int code, const Iarg& iarg) { kv1299(kRoutine, code, iarg, Rarg{}); }

void error(SolutionContext& ctx, int code, const Iarg& iarg = {}) {
    ++ctx.ierr;
    report(code, iarg);
}

// Exclusion test: true (and error code reported with the loadcase
// identifier) when a flag of the list is set.
bool excluded(SolutionContext& ctx, std::span<const KindFlag> list, int code) {
    const bool hit =
        std::any_of(list.begin(), list.end(), [&](KindFlag f) { return ctx.kinds.*f != 0; });
    if (!hit) return false;
    Iarg iarg{};
    iarg[1] = ctx.loadcase_id();
    error(ctx, code, iarg);
    return true;
}

// Error 120038 for a loading or boundary statement inside a LOADCOM.
void loadcom_check(SolutionContext& ctx, int entry) {
    if (ctx.inlcom != 1) return;
    Iarg iarg{};
    kv1296(kRoutine, 120038, ctx.ierr, entry, iarg, Rarg{});
}

// The static-loadcase count, kept within 0..NSUB.
int static_rows(const SolutionContext& ctx) { return std::clamp(ctx.nstatic, 0, ctx.nsub); }

// Writes value into column col of loadcase rows first..last.
void fill_rows(SolutionContext& ctx, int col, int first, int last, int value) {
    for (int row = first; row <= last; ++row) ctx.isub(col, row) = value;
}

// Copies value into column col of every loadcase row (no LOADCOM column).
void fill_all_rows(SolutionContext& ctx, int col, int value) {
    kv12fc(ctx.isub.span(), ctx.isubc.span(), value, col, 0, ctx.nsub, ctx.nsubc, kLisub,
           kLisubc);
}

// The table-driven selections.
void table_selection(SolutionContext& ctx, const Selection& s) {
    const int entry = s.entry;
    if (entry == kLoadset) {
        // LOADSET is not supported for frequency response: always an error,
        // the statement is still read and stored.
        Iarg iarg{};
        iarg[0] = entry + 100;
        error(ctx, 129482, iarg);
    }
    const bool hit = excluded(ctx, s.exclusion, s.exclusion_code);
    if (hit && !s.store_on_exclusion) return;
    if (!hit) ctx.kinds.*(s.flag) = 1;

    kv12rc_check(ctx);
    if (s.loadcom_check) loadcom_check(ctx, entry);
    kv1291(ctx, s.slot);

    const int value = ctx.fields.ival(3);
    const int row = ctx.lcase;
    const bool keep_aset = s.keeps_aset_in_reduce && ctx.ianals == kReduceRun;
    for (const ColumnRange& r : s.cleared)
        for (int col = r.first; col <= r.last; ++col)
            if (!(keep_aset && col == kColAset)) ctx.isub(col, row) = 0;
    // Above the first loadcase ASET and QSET reach only the rows their rule
    // names: row 1 is not written on its own (it may be a dynamic loadcase).
    const bool rows_by_rule = s.above == Above::AsetRows || s.above == Above::StaticRows;
    if (!(ctx.above_first() && rows_by_rule)) ctx.isub(s.column, row) = value;

    if (!ctx.above_first()) return;
    switch (s.above) {
        case Above::AllRows:
            fill_all_rows(ctx, s.column, value);
            break;
        case Above::NotAllowed: {
            Iarg iarg{};
            iarg[0] = entry + 100;
            error(ctx, 129309, iarg);
            break;
        }
        case Above::AsetRows:
            if (ctx.dload_count < 1)
                fill_all_rows(ctx, s.column, value);
            else
                fill_rows(ctx, s.column, 1, static_rows(ctx), value);
            break;
        case Above::StaticRows:
            fill_rows(ctx, s.column, 1, static_rows(ctx), value);
            break;
    }
}

// CBMETHOD: the negated identifier goes into the MODES column, so that
// CBMETHOD and MODES exclude each other in a loadcase.
void cbmethod(SolutionContext& ctx) {
    constexpr int kColModes = 19;
    if (excluded(ctx, kExclAset, 129207)) return;
    ctx.kinds.ifcbmd = 1;
    kv12rc_check(ctx);
    loadcom_check(ctx, kCbmethod);
    kv1291(ctx, kColModes);
    const int value = -ctx.fields.ival(3);
    if (ctx.above_first())
        fill_rows(ctx, kColModes, 1, static_rows(ctx), value);
    else
        ctx.isub(kColModes, ctx.lcase) = value;
}

// The upper-cased text of field k.
std::string upper_field(const SolutionContext& ctx, int k) {
    std::string text(ctx.fields.cval(k));
    kv12lu(text, text.size());
    return text;
}

bool starts_with(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word;
}

// SUPORT: a set identifier, AUTO (-1) or NONE (-2).
void suport(SolutionContext& ctx) {
    constexpr int kColSuport = 44;
    if (excluded(ctx, kExclSuport, 129074)) return;
    ctx.kinds.ifsupp = 1;
    kv12rc_check(ctx);
    loadcom_check(ctx, kSuport);
    kv1291(ctx, kColSuport);
    int value = 0;
    if (ctx.fields.indx(3) == kFieldInteger) {
        value = ctx.fields.ival(3);
    } else if (ctx.fields.indx(3) == kFieldText) {
        const std::string word = upper_field(ctx, 3);
        if (starts_with(word, "AUTO"))
            value = -1;
        else if (starts_with(word, "NONE"))
            value = -2;
    }
    ctx.isub(kColSuport, ctx.lcase) = value;
    if (ctx.above_first()) fill_all_rows(ctx, kColSuport, value);
}

// MODTRK: NO, YES or ALL per loadcase, with the counts of loadcases with
// and without mode tracking.
void modtrk(SolutionContext& ctx) {
    excluded(ctx, kExclModtrk, 129074);  // a second MODTRK; still read
    ctx.kinds.ifmodt = 1;
    kv12rc_check(ctx);
    if (ctx.fields.indx(3) != kFieldText) return;  // an integer stores nothing
    const std::string word = upper_field(ctx, 3);
    int value;
    if (starts_with(word, "NO")) {
        value = 0;
    } else if (starts_with(word, "YES")) {
        value = 1;
    } else if (starts_with(word, "ALL")) {
        value = 2;
    } else {
        value = ctx.modtrk_last;  // the previous statement's value again
    }
    if (value == 0)
        ++ctx.nmodtrk_off;
    else
        ++ctx.nmodtrk_on;
    ctx.modtrk_last = value;
    ctx.isub(kColModtrk, ctx.lcase) = value;
    if (ctx.above_first()) fill_all_rows(ctx, kColModtrk, value);
}

// A real field of a design list: blank gives the default, a real its value;
// any other kind is error 120002 naming the statement and the field, and
// the target is left as it is. Returns true when the target was set.
bool real_or_default(SolutionContext& ctx, int field, double fallback, int statement_code,
                     double& target) {
    switch (ctx.fields.indx(field)) {
        case kFieldEmpty:
            target = fallback;
            return true;
        case kFieldReal:
            target = ctx.fields.rval(field);
            return true;
        default: {
            Iarg iarg{};
            iarg[0] = statement_code;
            iarg[1] = field;
            error(ctx, 120002, iarg);
            return false;
        }
    }
}

// DVSHAPE: one entry of the DVSHAPE list, and the range of the entries of
// the loadcase (or LOADCOM).
void dvshape(SolutionContext& ctx) {
    constexpr int kCode = kDvshape + 100;
    if (excluded(ctx, kExclDvshape, 129074)) return;
    kv12rc_check(ctx);
    const int k = ++ctx.ndvshape;
    const int id = ctx.fields.ival(3);
    ctx.idissp(1, k) = id;
    ctx.idissp(2, k) = ctx.fields.indx(6) == kFieldInteger ? ctx.fields.ival(6) : -1;
    const bool lower = real_or_default(ctx, 4, -2.0, kCode, ctx.rdissp(1, k));
    const bool upper = real_or_default(ctx, 5, 2.0, kCode, ctx.rdissp(2, k));
    real_or_default(ctx, 7, 0.0, kCode, ctx.rdissp(3, k));

    if (ctx.inlcom == 1) {
        // A LOADCOM keeps the range of its own entries: its first entry is
        // the first one written while its column is still empty.
        if (ctx.isubc(kComDvshapeFirst, ctx.lcom) == 0) ctx.isubc(kComDvshapeFirst, ctx.lcom) = k;
        ctx.isubc(kComDvshapeLast, ctx.lcom) = k;
    } else {
        if (ctx.first_dvshape == 0) ctx.first_dvshape = k;
        ctx.isub(kColDvshapeFirst, ctx.lcase) = ctx.first_dvshape;
        ctx.isub(kColDvshapeLast, ctx.lcase) = k;
    }

    for (int j = 1; j < k; ++j) {
        if (ctx.idissp(1, j) == id) {
            Iarg iarg{};
            iarg[0] = id;
            iarg[1] = id;
            error(ctx, 129234, iarg);
            break;
        }
    }
    if (lower && upper && ctx.rdissp(1, k) > ctx.rdissp(2, k)) {
        Iarg iarg{};
        iarg[0] = id;
        iarg[1] = id;
        error(ctx, 129235, iarg);
    }
}

// ESLOAD: the equivalent static load of a loadcase, an identifier and the
// name of its displacement file, kept as character codes in IESLDL.
void esload(SolutionContext& ctx) {
    if (excluded(ctx, kExclEsload, 129074)) return;
    ctx.kinds.ifesl = 1;
    const int k = ++ctx.ineslod;
    std::string name;
    int id = 0;
    kv12di(ctx.str2, kEsload, name, id, ctx.ierr);
    kv12rc_check(ctx);
    kv1291(ctx, kEsloadSlot);
    loadcom_check(ctx, kEsload);

    const int row = ctx.lcase;
    const bool keep_aset = ctx.ianals == kReduceRun;
    for (const ColumnRange& r : kClearEsload)
        for (int col = r.first; col <= r.last; ++col) ctx.isub(col, row) = 0;
    if (!keep_aset) ctx.isub(kColAset, row) = 0;
    ctx.isub(kColEsload, row) = k;

    const std::size_t end = name.find_last_not_of(' ');
    const std::string_view text =
        end == std::string::npos ? std::string_view{} : std::string_view(name).substr(0, end + 1);
    const int first = ctx.nesldl + 1;
    for (char c : text) ctx.iesldl[++ctx.nesldl] = static_cast<unsigned char>(c);
    ctx.ieslod(1, k) = id;
    ctx.ieslod(2, k) = first;
    ctx.ieslod(3, k) = ctx.nesldl;
}

// NSM: only the first NSM statement of the section counts; its set goes
// into column 102 of every loadcase.
void nsm(SolutionContext& ctx) {
    kv12rc_check(ctx);
    if (ctx.nsm == 0) {
        ctx.igflag[kNsmSlot] = 1;
        ctx.nsm = 1;
        if (ctx.fields.indx(3) == kFieldInteger) {
            ctx.idnsm[1] = 1;
            ctx.idnsm[2] = ctx.fields.ival(3);
        }
    } else {
        ++ctx.iwarn;
        report(-129627, Iarg{});
    }
    if (ctx.ierr == 0 && ctx.fields.ival(3) >= 1)
        fill_rows(ctx, kColNsm, 1, ctx.nsub, ctx.idnsm[2]);
}

// BOUNDARY: the boundary set of a REDUCE run, given once above the first
// loadcase; it goes into the ASET column of every loadcase.
void boundary(SolutionContext& ctx) {
    if (ctx.reduce == 0 && ctx.ianals != kReduceRun) error(ctx, 129500);
    if (!ctx.above_first()) {
        Iarg iarg{};
        iarg[0] = kBoundary + 100;
        error(ctx, 129501, iarg);
    }
    if (ctx.nboundary > 0) error(ctx, 129502);
    ++ctx.nboundary;
    kv12rc_check(ctx);
    if (ctx.fields.indx(3) == kFieldInteger) ctx.boundary = ctx.fields.ival(3);
    fill_rows(ctx, kColAset, 1, ctx.nsub, ctx.boundary);
}

}  // namespace

int kv12rc_selection(SolutionContext& ctx, int entry) {
    if (const Selection* s = find_selection(entry)) {
        table_selection(ctx, *s);
        return 1;
    }
    switch (entry) {
        case kCbmethod: cbmethod(ctx); return 1;
        case kSuport: suport(ctx); return 1;
        case kModtrk: modtrk(ctx); return 1;
        case kDvshape: dvshape(ctx); return 1;
        case kEsload: esload(ctx); return 1;
        case kNsm: nsm(ctx); return 1;
        case kBoundary: boundary(ctx); return 1;
        default: return 0;
    }
}

}  // namespace kelvora
