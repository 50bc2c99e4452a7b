// The frame shared by the bulk data readers: the per-line steps, the
// messages, the row views of named arrays and the driver's loop.
#include "input/bulk_reader.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {

namespace {

constexpr int kCardLength = 256;
constexpr int kSmallField = 8;

// The reader groups of the driver, in dispatch order.
constexpr std::string_view kGroupNames[kReaderGroups] = {
    "KV12RG", "KV12RE", "KV12RP", "KV12RM", "KV12RN", "KV12RL", "KV12RF", "KV12RQ", "KV12RS",
    "KV12RB", "KV12RO", "KV12RV", "KV12RR", "KV12RU", "KV12RD", "KV12RI", "KV12RT", "KV12RA",
};

// The entry codes of each group, in the driver's dispatch order.
constexpr int kGroup1[] = {0, 1, 48, 306, 998, 158, 159};
constexpr int kGroup2[] = {2,  3,  4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  64,  49,  76,
                           83, 309, 312, 344, 85, 86, 87, 321, 325, 326, 331, 342, 343, 364, 385};
constexpr int kGroup3[] = {14,  15,  16,  17,  18,  65,  67,  75,  84,  88,  89,  90,
                           305, 311, 313, 327, 345, 347, 360, 365, 376, 383, 384, 386};
constexpr int kGroup4[] = {19, 20, 21, 22, 73, 74, 314};
constexpr int kGroup5[] = {377, 378, 379, 380, 381};
constexpr int kGroup6[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 72, 315, 340, 363};
constexpr int kGroup7[] = {91, 92, 93, 94, 95, 96, 97, 98, 99, 300, 301, 302, 303, 304, 370, 371, 372, 373};
constexpr int kGroup8[] = {77, 78, 79, 80, 81};
constexpr int kGroup9[] = {35, 36, 37, 310, 319, 320, 322, 341, 348, 349, 359, 362, 367, 368};
constexpr int kGroup10[] = {38, 39, 40, 324, 330, 323};
constexpr int kGroup11[] = {41, 42, 43, 44, 45, 46, 47, 352};
constexpr int kGroup12[] = {51, 53, 54, 59, 60, 61, 62, 63, 70, 316, 317, 346, 350, 351, 361, 369, 382, 387};
constexpr int kGroup13[] = {50, 52, 308, 55, 56, 57, 58, 82, 68, 69, 71, 318, 374, 375};
constexpr int kGroup14[] = {66};
constexpr int kGroup15[] = {307, 366};
constexpr int kGroup16[] = {328, 329};
constexpr int kGroup17[] = {332, 333, 334, 335, 336, 337, 338, 339};
constexpr int kGroup18[] = {353, 354, 355, 356, 357, 358};
constexpr std::span<const int> kGroups[kReaderGroups] = {
    kGroup1,  kGroup2,  kGroup3,  kGroup4,  kGroup5,  kGroup6,  kGroup7,  kGroup8,  kGroup9,
    kGroup10, kGroup11, kGroup12, kGroup13, kGroup14, kGroup15, kGroup16, kGroup17, kGroup18,
};

[[noreturn]] void row_fault(std::string_view name, int row, int col, int rows, int width) {
    kv0998(" *** PROGRAMMING ERROR: ROW " + std::to_string(row) + " WORD " + std::to_string(col) +
           " OUTSIDE ARRAY " + std::string(name) + " OF " + std::to_string(rows) + " ROWS OF " +
           std::to_string(width) + " ***");
}

}  // namespace

int BulkReadContext::code_at(int position) const {
    if (position < 1 || static_cast<std::size_t>(position) > icard.size()) return 999;
    return icard[static_cast<std::size_t>(position - 1)];
}

void ReaderCard::reset() { *this = ReaderCard{}; }

std::string ReaderCard::upper(int k, int n) const {
    std::string_view v = fields.cval(k);
    std::string out(v.substr(0, std::min<std::size_t>(v.size(), static_cast<std::size_t>(std::max(n, 0)))));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

LineMark reader_line_start(BulkReadContext& ctx, ReaderCard& card, int mode) {
    LineMark mark;
    mark.errors = ctx.errors;
    mark.iwarn = ctx.iwarn;
    if (card.string.size() != kCardLength) card.string.assign(kCardLength, ' ');
    mark.read = kv12i8(ctx.strg, card.string, card.fields, card.nfield, kSmallField, kCardLength,
                       ctx.code, card.lcard, ctx.idecho, ctx.iecho, ctx.echo_switch, ctx.unit,
                       ctx.file_line, ctx.deck_lines, card.nextra, mode, card.cardkind, ctx.iwarn,
                       ctx.errors);
    if (!mark.read) {
        // Nothing was read: no field of an earlier line may be taken for this one.
        card.fields.clear();
        card.nfield = 0;
    }
    card.arg(1) = ctx.code;
    if (ctx.code == 0) ++card.lcont;
    return mark;
}

void reader_line_end(std::string_view routine, BulkReadContext& ctx, ReaderCard& card,
                     const LineMark& mark) {
    kv1281(routine, ctx.includ, card.string, card.fields, ctx.idecho, ctx.code, card.lcard,
           ctx.iecho, ctx.echo_switch, card.cardkind, ctx.file_line, card.nextra, ctx.iwarn,
           mark.iwarn, ctx.errors, mark.errors);
    if (ctx.code != 0) {
        card.lcard = ctx.code;
        card.lcont = 0;
    }
    ++ctx.pointer;
    ctx.code = ctx.code_at(ctx.pointer);
}

void bulk_reader_loop(std::string_view routine, BulkReadContext& ctx, ReaderCard& card,
                      const std::function<void(int code)>& handle,
                      const std::function<bool(int code)>& takes,
                      const std::function<int(int code)>& mode) {
    ctx.errors = 0;
    for (;;) {
        const int m = mode ? mode(ctx.code) : kCardModeBulk;
        const LineMark mark = reader_line_start(ctx, card, m);
        if (mark.read) handle(ctx.code);
        reader_line_end(routine, ctx, card, mark);
        if (ctx.code != 0 && !takes(ctx.code)) return;
    }
}

void bulk_pass_over(std::string_view routine, BulkReadContext& ctx, ReaderCard& card) {
    bulk_reader_loop(routine, ctx, card, [](int) {}, [](int) { return false; });
}

void reader_error(std::string_view routine, BulkReadContext& ctx, ReaderCard& card, int code) {
    kv1299(routine, code, card.iarg, card.rarg);
    ++ctx.errors;
}

void reader_warning(std::string_view routine, BulkReadContext& ctx, ReaderCard& card, int code) {
    kv1299(routine, -std::abs(code), card.iarg, card.rarg);
    ++ctx.iwarn;
}

void reader_report(std::string_view routine, BulkReadContext& ctx, ReaderCard& card, int code,
                   int entry) {
    kv1295(routine, code, ctx.errors, entry, card.iarg, card.rarg);
}

int reader_check(BulkReadContext& ctx, ReaderCard& card, const FieldTypeCodes& types) {
    const int nbad = kv12ck(ctx.code, card.fields, types);
    ctx.errors += nbad;
    return nbad;
}

// ---- Row views ------------------------------------------------------------------

IntRows::IntRows(std::string_view name, int width) : name_(name), width_(std::max(width, 1)) {
    const DmArrayInfo info = dm_info(name);
    if (info.position == 0 || info.state == DmState::Deleted) return;
    if (info.type != 1)
        kv0998(" *** PROGRAMMING ERROR: ARRAY " + name_ + " IS NOT AN INTEGER ARRAY ***");
    data_ = wi(info.position);
    rows_ = static_cast<int>(info.length / width_);
}

std::int32_t& IntRows::operator()(int row, int col) const {
    if (data_ == nullptr || row < 1 || row > rows_ || col < 1 || col > width_)
        row_fault(name_, row, col, rows_, width_);
    return data_[static_cast<std::ptrdiff_t>(row - 1) * width_ + (col - 1)];
}

DblRows::DblRows(std::string_view name, int width) : name_(name), width_(std::max(width, 1)) {
    const DmArrayInfo info = dm_info(name);
    if (info.position == 0 || info.state == DmState::Deleted) return;
    if (info.type != 3)
        kv0998(" *** PROGRAMMING ERROR: ARRAY " + name_ + " IS NOT A DOUBLE PRECISION ARRAY ***");
    data_ = wd(info.position);
    rows_ = static_cast<int>(info.length / width_);
}

double& DblRows::operator()(int row, int col) const {
    if (data_ == nullptr || row < 1 || row > rows_ || col < 1 || col > width_)
        row_fault(name_, row, col, rows_, width_);
    return data_[static_cast<std::ptrdiff_t>(row - 1) * width_ + (col - 1)];
}

bool bounded_append(const IntRows& list, int& n, std::int32_t value) {
    if (n < 0 || n >= list.rows()) return false;
    ++n;
    list(n) = value;
    return true;
}

// ---- INCLUDE lines -----------------------------------------------------------------

IncludeReaderState include_reader;

namespace {

// The line number of an "INCLUDF,n" marker. The statement splitter keeps
// what follows a word beginning with INCLUD as text, so the number may come
// as the text of field 2.
int marker_line(const ReaderCard& card) {
    if (card.is_int(2)) return card.ival(2);
    double rval = 0.0;
    std::int32_t ival = 0;
    std::array<char, CardFields::kBulkText> work{};
    int kind = 0;
    int converr = 0;
    kv12i1(card.fields.cval_trimmed(2), rval, ival, work, kind, converr);
    return kind == kFieldInteger && converr == 0 ? ival : 0;
}

}  // namespace

void kv12ri(BulkReadContext& ctx) {
    constexpr std::string_view kName = "KV12RI";
    constexpr int kInclude = 328;
    constexpr int kIncludeEnd = 329;
    ReaderCard& card = include_reader.card;
    ctx.errors = 0;
    for (;;) {
        const LineMark mark = reader_line_start(ctx, card, kCardModeInclude);
        const int code = ctx.code;
        // Where the next line comes from; applied after the line's own report,
        // which names the file and line of this line.
        bool switch_file = false;
        std::string includ;
        int file_line = 0;
        if (mark.read) {
            if (code == kInclude) {
                int state = 0;
                std::string name;
                const int before = ctx.errors;
                kv12ic(ctx.strg, kInclude, state, name, ctx.errors);
                const std::size_t blank = name.find(' ');
                if (blank != std::string::npos) name.resize(blank);
                if (!name.empty() && name.back() == '/') name.pop_back();
                // A name that was taken but holds nothing ("''", or "/"
                // alone) names no file: reported as an invalid name and
                // counted, and reading goes on like after 129199.
                if (name.empty() && ctx.errors == before) {
                    kv0399("12FN", name, 31101);
                    ++ctx.errors;
                }
                switch_file = true;
                includ = std::move(name);
                file_line = 0;
            } else if (code == kIncludeEnd) {
                switch_file = true;
                file_line = marker_line(card);
            } else if (code == 0) {
                reader_error(kName, ctx, card, 129466);
            }
        }
        reader_line_end(kName, ctx, card, mark);
        if (switch_file) {
            ctx.includ = std::move(includ);
            ctx.file_line = file_line;
        }
        if (ctx.code != 0 && ctx.code != kInclude && ctx.code != kIncludeEnd) return;
    }
}

// ---- The driver's loop ------------------------------------------------------------

int bulk_reader_group(int code) {
    for (int g = 0; g < kReaderGroups; ++g)
        if (std::find(kGroups[g].begin(), kGroups[g].end(), code) != kGroups[g].end()) return g + 1;
    return 0;
}

std::string_view bulk_reader_name(int group) {
    if (group < 1 || group > kReaderGroups) return {};
    return kGroupNames[group - 1];
}

void bulk_driver_loop(BulkReadContext& ctx, const BulkReaderTable& readers, int& ierr) {
    // One card for the groups whose reader is not part of the run.
    static ReaderCard pass_card;
    for (;;) {
        const int group = bulk_reader_group(ctx.code);
        if (group == 0) break;
        if (ctx.pending_continuation == 1 && ctx.code != 0) {
            ++ierr;
            ctx.pending_continuation = 0;
            const int iarg[1] = {345};
            kv1299("KV1200", 129330, iarg);
        }
        ctx.errors = 0;
        const std::string_view name = bulk_reader_name(group);
        const int pointer = ctx.pointer;
        const BulkReaderCall& call = readers[static_cast<std::size_t>(group - 1)];
        if (call)
            call(ctx);
        else
            bulk_pass_over(name, ctx, pass_card);
        // A reader must take at least its first line; otherwise the loop
        // would stand still.
        if (ctx.pointer == pointer) {
            ierr += ctx.errors;
            kv0998(" *** PROGRAMMING ERROR: READER " + std::string(name) + " DID NOT READ ITS LINE ***");
        }
        ierr += ctx.errors;
        if (kvc12e.level(12) >= 6) ierr += kv02ci(name);
    }
    if (ctx.code == 999 && ctx.iecho >= 2) unit_write(kvc11i(4), " ENDDATA");
}

}  // namespace kelvora
