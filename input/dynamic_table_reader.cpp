// The dynamic table entries of the frequency-response reader kv12rf.
#include "input/dynamic_table_reader.hpp"

#include <string>

#include "util/tables.hpp"

namespace kelvora {
namespace {

constexpr int kTabdmp1 = 97;
constexpr int kTabled1 = 301;
constexpr int kTabled2 = 302;
constexpr int kTabled3 = 303;
constexpr int kTabled4 = 304;
constexpr int kTabrnd1 = 371;

constexpr int kSomethingWrong = 120003;
constexpr int kMissingContinuation = 120050;
constexpr int kMissingOfGroup = 129008;
constexpr int kIncomplete = 129016;
constexpr int kDataAfterBlank = 129019;
constexpr int kBadDampingType = 129080;
constexpr int kX4NotAboveX3 = 129081;
constexpr int kBadKeyword = 129082;
constexpr int kAfterEndt = 129083;
constexpr int kNotMonotonic = 129084;
constexpr int kTableDefinedTwice = 129101;
constexpr int kTooFewTablePoints = 129116;
constexpr int kTooFewDampingPoints = 129117;
constexpr int kRepeatedEndAbscissa = 129132;
constexpr int kBadInterpolation = 129563;
constexpr int kTooFewSpectrumPoints = 129564;

using Words = FrequencyDriverWords;

// What differs between the table kinds.
struct TableKind {
    int code;
    FieldTypeCodes header;       // field types of the header line
    FieldTypeCodes continuation; // field types of a continuation line
    std::string_view rows;       // the row array
    int width;                   // its row width
    int first_col;               // column of the first point (last point follows)
    std::string_view values;     // the point (coefficient) array
    int Words::*rows_used;
    int Words::*points_used;
    int kind;                    // 1..4 for TABLED1..4 (IDDTBL word 2), else 0
    int too_few;                 // message for a table of fewer than two points
};

constexpr FieldTypeCodes kTablePairTypes = {"+", "REA", "REA", "REALC", "REALC", "REALC", "REALC", "REALC", "REALC", "ANY"};

const TableKind kKinds[] = {
    {kTabdmp1,
     {"TABDMP", "IGT0", "BCD", "BLNK", "BLNK", "BLNK", "BLNK", "REALB", "BLNK", "ANY"},
     {"+", "RGE0", "REA", "RGT0C", "REALC", "RGT0C", "REALC", "RGT0C", "REALC", "ANY"},
     "ITBDMP", 4, 3, "TABDMP", &Words::tbdmp, &Words::tbdmp_points, 0, kTooFewDampingPoints},
    {kTabled1,
     {"TABLED", "IGT0", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "REALB", "BLNK", "ANY"},
     kTablePairTypes, "ITABL1", 3, 2, "TABLE1", &Words::tabl1, &Words::tabl1_points, 1, kTooFewTablePoints},
    {kTabled2,
     {"TABLED", "IGT0", "REA", "BLNK", "BLNK", "BLNK", "BLNK", "REALB", "BLNK", "ANY"},
     kTablePairTypes, "ITABL2", 3, 2, "TABLE2", &Words::tabl2, &Words::tabl2_points, 2, kTooFewTablePoints},
    {kTabled3,
     {"TABLED", "IGT0", "REA", "RNE0", "BLNK", "BLNK", "BLNK", "REALB", "BLNK", "ANY"},
     kTablePairTypes, "ITABL3", 3, 2, "TABLE3", &Words::tabl3, &Words::tabl3_points, 3, kTooFewTablePoints},
    {kTabled4,
     {"TABLED", "IGT0", "REA", "RNE0", "REA", "REA", "BLNK", "REALB", "BLNK", "ANY"},
     {"+", "REALC", "REALC", "REALC", "REALC", "REALC", "REALC", "REALC", "REALC", "ANY"},
     "ITABL4", 3, 2, "TABLE4", &Words::tabl4, &Words::tabl4_coefs, 4, 0},
    {kTabrnd1,
     {"TABRND", "IGT0", "BCD", "BCD", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"},
     {"+", "RGE0C", "REALC", "RGE0C", "REALC", "RGE0C", "REALC", "RGE0C", "REALC", "ANY"},
     "ITRND1", 5, 4, "RTRND1", &Words::trnd1, &Words::trnd1_points, 0, kTooFewSpectrumPoints},
};

const TableKind* table_kind(int code) {
    for (const TableKind& k : kKinds)
        if (k.code == code) return &k;
    return nullptr;
}

struct TableLine {
    BulkReadContext& ctx;
    Words& w;
    FrequencyReaderState& st;
    ReaderCard& card;
    const TableKind& kind;

    void error(int code) { reader_error(kFrequencyRoutine, ctx, card, code); }
    void error_at(int code, int field) {
        card.arg(2) = field;
        error(code);
    }
    int next_code() const { return ctx.code_at(ctx.pointer + 1); }

    // Each non-blank field from first to 9 is error 120003.
    void trailing_fields(int first) {
        for (int k = first; k <= 9; ++k)
            if (card.given(k)) error_at(kSomethingWrong, k);
    }

    // "ENDT" in field k: the table ends on this line.
    void end_of_table(int k) {
        if (next_code() == 0) error_at(kAfterEndt, k);
    }

    void header();
    void continuation();
    void pair_points(int r);
    void coefficients(int r);
    void end_check(int r);
    bool append_point(int r, double x, double y);
};

// The interpolation code of a TABRND1 word field; -1 when the word is
// neither LINEAR nor LOG.
int interpolation_code(const ReaderCard& card, int k) {
    if (!card.is_text(k)) return 0;
    const std::string word = card.upper(k, 6);
    if (word == "LINEAR") return 0;
    if (word.compare(0, 3, "LOG") == 0) return 1;
    return -1;
}

void TableLine::header() {
    st.skip = false;
    const int id = card.ival(2);
    int dtbl_row = 0;
    if (card.is_int(2)) {
        if (kind.code == kTabdmp1) {
            kv12a3(frequency_set_table("IDTDMP"), w.set_width, w.idtdmp_rows, 2, id, st.skip);
        } else if (kind.code == kTabrnd1) {
            const std::span<std::int32_t> t = frequency_set_table("IDTRT1");
            int row = 0;
            kv12a6(t, w.set_width, w.idtrt1_rows, 2, id, row, st.skip);
            if (row > 0) {
                std::int32_t& defined = t[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(w.set_width) + 2];
                if (defined > 0) {
                    // Defined before: reported, and the entry is passed over.
                    card.arg(2) = id;
                    error(kTableDefinedTwice);
                    st.skip = true;
                    return;
                }
                ++defined;
            }
        } else {
            kv12a6(frequency_set_table("IDDTBL"), 4, w.iddtbl_rows, 4, id, dtbl_row, st.skip);
        }
        if (st.skip) return;
    }

    st.iflag2 = 0;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kind.header);
    const IntRows iddtbl("IDDTBL", 4);
    if (kind.kind > 0 && dtbl_row > 0 && iddtbl(dtbl_row, 3) > 0) {
        card.arg(2) = id;
        error(kTableDefinedTwice);
    }
    if (kind.code == kTabled4 && !(card.rval(5) < card.rval(6))) error(kX4NotAboveX3);
    std::array<int, 2> interpolation{};
    if (kind.code == kTabrnd1) {
        for (int k = 3; k <= 4; ++k) {
            interpolation[static_cast<std::size_t>(k - 3)] = interpolation_code(card, k);
            if (interpolation[static_cast<std::size_t>(k - 3)] < 0) error_at(kBadInterpolation, k);
        }
    }

    bool stored = false;
    if (ctx.errors == errors0) {
        const IntRows rows(kind.rows, kind.width);
        int& used = w.*kind.rows_used;
        const int points = w.*kind.points_used;
        const int r = ++used;
        stored = true;
        rows(r, 1) = id;
        rows(r, kind.first_col) = points + 1;
        // A TABRND1 without points ends before it starts.
        rows(r, kind.first_col + 1) = kind.code == kTabrnd1 ? points : points + 1;
        switch (kind.code) {
            case kTabdmp1: {
                const std::string word = card.upper(3, 4);
                int type = 1;
                if (word == "CRIT")
                    type = 2;
                else if (word == "Q   ")
                    type = 3;
                else if (word != "G   " && word != "    ")
                    error_at(kBadDampingType, 3);
                rows(r, 2) = type;
                break;
            }
            case kTabled2: DblRows("RTABL2", 1)(r) = card.rval(3); break;
            case kTabled3: {
                const DblRows x("RTABL3", 2);
                x(r, 1) = card.rval(3);
                x(r, 2) = card.rval(4);
                break;
            }
            case kTabled4: {
                const DblRows x("RTABL4", 4);
                for (int k = 1; k <= 4; ++k) x(r, k) = card.rval(k + 2);
                break;
            }
            case kTabrnd1:
                rows(r, 2) = interpolation[0];
                rows(r, 3) = interpolation[1];
                break;
            default: break;
        }
        if (kind.kind > 0 && dtbl_row > 0) {
            iddtbl(dtbl_row, 2) = kind.kind;
            iddtbl(dtbl_row, 3) = r;
        }
    }
    st.header_errors = ctx.errors - errors0;

    if (next_code() != 0) {
        if (kind.code != kTabrnd1) {
            card.arg(2) = id;
            error(kMissingContinuation);
        } else if (stored) {
            // A spectrum without any point cannot be used.
            error(kTooFewSpectrumPoints);
        }
    }
}

bool TableLine::append_point(int r, double x, double y) {
    const IntRows rows(kind.rows, kind.width);
    const DblRows values(kind.values, 2);
    int& used = w.*kind.points_used;
    if (used >= values.rows()) {
        error(kIncomplete);
        return false;
    }
    ++used;
    values(used, 1) = x;
    values(used, 2) = y;
    rows(r, kind.first_col + 1) = used;
    return true;
}

// The pairs of an x-y table line, x first.
void TableLine::pair_points(int r) {
    for (int x = 2; x <= 8; x += 2) {
        const int y = x + 1;
        if (card.is_real(x) && card.is_real(y)) {
            if (!append_point(r, card.rval(x), card.rval(y))) return;
        } else if (card.is_text(x) || card.is_text(y)) {
            const std::string wx = card.is_text(x) ? card.upper(x, 4) : std::string();
            const std::string wy = card.is_text(y) ? card.upper(y, 4) : std::string();
            if (wx == "SKIP" || wy == "SKIP") continue;
            if (wx == "ENDT" || wy == "ENDT") {
                end_of_table(wx == "ENDT" ? x : y);
                trailing_fields(y + 1);
                return;
            }
            for (int k : {x, y}) {
                if (card.is_text(k))
                    error_at(kBadKeyword, k);
                else if (card.given(k))
                    error_at(kSomethingWrong, k);
            }
        } else if (card.given(x) != card.given(y)) {
            error(kMissingOfGroup);
            return;
        }
    }
}

// The coefficients of a TABLED4 line.
void TableLine::coefficients(int r) {
    const IntRows rows(kind.rows, kind.width);
    const DblRows values(kind.values, 1);
    int& used = w.*kind.points_used;
    for (int k = 2; k <= 9; ++k) {
        if (card.is_real(k)) {
            if (used >= values.rows()) {
                error(kIncomplete);
                return;
            }
            values(++used) = card.rval(k);
            rows(r, kind.first_col + 1) = used;
        } else if (card.is_text(k)) {
            if (card.cval(k)[0] == 'S' || card.cval(k)[0] == 's') continue;
            if (card.upper(k, 4) == "ENDT") {
                end_of_table(k);
                trailing_fields(k + 1);
                return;
            }
            error_at(kBadKeyword, k);
        } else if (!card.given(k)) {
            return;
        }
    }
}

// The checks of a whole x-y table after its last line.
void TableLine::end_check(int r) {
    const IntRows rows(kind.rows, kind.width);
    const DblRows values(kind.values, 2);
    const int first = rows(r, kind.first_col);
    const int last = rows(r, kind.first_col + 1);
    const int n = last - first + 1;
    if (n < 2) {
        error(kind.too_few);
        return;
    }
    if (n >= 3) {
        const bool ascending = values(last, 1) > values(first, 1);
        for (int i = first; i < last; ++i) {
            const double a = values(i, 1);
            const double b = values(i + 1, 1);
            if (ascending ? b < a : b > a) error(kNotMonotonic);
        }
    }
    const auto repeated = [&](int i) {
        if (values(i, 1) != values(i + 1, 1)) return;
        card.arg(1) = kind.code;
        card.arg(2) = rows(r, 1);
        card.rarg_at(1) = values(i, 1);
        error(kRepeatedEndAbscissa);
    };
    repeated(first);
    if (n >= 3) repeated(last - 1);
}

void TableLine::continuation() {
    if (st.skip) return;
    card.arg(1) = kind.code;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kind.continuation);
    for (int k = 2; k <= 9; ++k) {
        if (!card.given(k))
            st.iflag2 = 1;
        else if (st.iflag2 == 1)
            error_at(kDataAfterBlank, k);
    }
    if (ctx.errors != errors0 || st.header_errors != 0) return;
    const int r = w.*kind.rows_used;
    if (kind.code == kTabled4) {
        coefficients(r);
        return;
    }
    pair_points(r);
    if (next_code() != 0) end_check(r);
}

}  // namespace

bool is_dynamic_table_code(int code) { return table_kind(code) != nullptr; }

void dynamic_table_header(BulkReadContext& ctx, FrequencyDriverWords& words, FrequencyReaderState& st) {
    const TableKind* kind = table_kind(ctx.code);
    if (kind == nullptr) return;
    TableLine line{ctx, words, st, st.card, *kind};
    line.header();
}

void dynamic_table_continuation(BulkReadContext& ctx, FrequencyDriverWords& words,
                                FrequencyReaderState& st) {
    const TableKind* kind = table_kind(st.card.lcard);
    if (kind == nullptr) return;
    TableLine line{ctx, words, st, st.card, *kind};
    line.continuation();
}

}  // namespace kelvora
