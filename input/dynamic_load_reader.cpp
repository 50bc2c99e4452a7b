// The frequency-response and random load reader kv12rf.
#include "input/dynamic_load_reader.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "data/data_manager.hpp"
#include "input/dynamic_table_reader.hpp"
#include "util/tables.hpp"

namespace kelvora {

FrequencyReaderState frequency_reader;

namespace {

constexpr int kRload1 = 91;
constexpr int kRload2 = 92;
constexpr int kRload3 = 93;
constexpr int kFreq = 94;
constexpr int kFreq1 = 95;
constexpr int kFreq2 = 96;
constexpr int kDarea = 98;
constexpr int kDelay = 99;
constexpr int kDphase = 300;
constexpr int kRandps = 370;
constexpr int kRandt1 = 372;
constexpr int kRcross = 373;

constexpr int kIncomplete = 129016;
constexpr int kMissingOfGroup = 129008;
constexpr int kDataAfterBlank = 129019;
constexpr int kF2NotAboveF1 = 129079;
constexpr int kRloadSource = 129112;
constexpr int kRloadSetWithoutDarea = 129113;
constexpr int kRloadValueWithDarea = 129114;
constexpr int kRloadNoTable = 129115;
constexpr int kUnexpectedContinuation = 129466;
constexpr int kRcrossNoType = 129560;
constexpr int kRcrossBadType = 129561;
constexpr int kRcrossBadItem = 129562;
constexpr int kRandpsOrder = 129573;
constexpr int kRandt1Lags = 129574;

constexpr FieldTypeCodes kRloadTypes = {"RLOAD", "IGT0", "IGT0B", "RIGT0B", "RIGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kRload3Types = {"RLOAD3", "IGT0", "IGT0", "I0T6B", "REA", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kFreqTypes = {"FREQ", "IGT0", "RGT0", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "ANY"};
constexpr FieldTypeCodes kFreqContTypes = {"+", "RGT0", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "RGT0B", "ANY"};
constexpr FieldTypeCodes kFreq1Types = {"FREQ1", "IGT0", "RGT0", "RGT0", "IGT0", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPointTypes = {"DAREA", "IGT0", "IGT0", "I0T6B", "REA", "IGT0B", "I0T6B", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kRandpsTypes = {"RANDPS", "IGT0", "IGT0", "IGT0", "REALB", "REALB", "IGT0", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kRandt1Types = {"RANDT1", "IGT0", "IGT0", "RGE0", "RGT0", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kRcrossTypes = {"RCROSS", "IGT0", "BCD", "IGT0", "IGT0", "BCD", "IGT0", "IGT0", "IGE0B", "ANY"};

// RCROSS response types: the word, the characters compared, the code.
struct ResponseType {
    std::string_view word;
    int code;
};
constexpr std::array<ResponseType, 8> kResponseTypes = {{{"ACCEL", 1},
                                                         {"DISP", 2},
                                                         {"FORCE", 3},
                                                         {"OLOAD", 4},
                                                         {"SPCF", 5},
                                                         {"STRAIN", 6},
                                                         {"STRESS", 7},
                                                         {"VELO", 8}}};

bool grid_based(int type) { return type == 1 || type == 2 || type == 4 || type == 5 || type == 8; }

struct FreqLine {
    BulkReadContext& ctx;
    FrequencyDriverWords& w;
    FrequencyReaderState& st;
    ReaderCard& card;
    std::span<const std::int32_t> ispont;

    void error(int code) { reader_error(kFrequencyRoutine, ctx, card, code); }
    void error_at(int code, int field) {
        card.arg(2) = field;
        error(code);
    }

    // Set look-up of a first line in a three-column table. Returns the
    // found row (0 when field 2 is not an integer); sets st.skip when the
    // number is not used. counting: word 3 of the found row + 1.
    int lookup(std::string_view table, int nrow, bool counting) {
        st.skip = false;
        if (!card.is_int(2)) return 0;
        const std::span<std::int32_t> t = frequency_set_table(table);
        int row = 0;
        if (counting) {
            kv12a3(t, w.set_width, nrow, 2, card.ival(2), st.skip);
            if (!st.skip) kv12a6(t, w.set_width, nrow, 2, card.ival(2), row, st.skip);
        } else {
            kv12a6(t, w.set_width, nrow, 2, card.ival(2), row, st.skip);
        }
        return row;
    }

    // Appends a frequency to FREQS and raises the set's count and the
    // workspace count; false (error 129016) when FREQS is full.
    bool append_frequency(double value) {
        const DblRows freqs("FREQS", 1);
        if (w.freqs >= freqs.rows()) {
            card.arg(1) = kFreq;
            error(kIncomplete);
            return false;
        }
        freqs(++w.freqs) = value;
        raise_frequency_count(1);
        return true;
    }
    void raise_frequency_count(int n) {
        if (st.freq_set_row <= 0) return;
        const IntRows idfreq("IDFREQ", w.set_width);
        idfreq(st.freq_set_row, 3) += n;
        w.freq_workspace += idfreq(st.freq_set_row, 3);
    }

    // kv1220 and kv1221 for one point reference; their errors are counted.
    void scalar_point_tests(int id, int component) {
        int row = 0;
        card.arg(1) = ctx.code;
        ctx.errors += kv1220(id, component, ispont, row, card.iarg);
        card.arg(1) = ctx.code;
        ctx.errors += kv1221(id, component, ispont, row, card.iarg);
        card.arg(1) = ctx.code;
    }

    void rload12();
    void rload3();
    void freq();
    void freq_continuation();
    void freq12();
    void point_values();
    void randps();
    void randt1();
    void rcross();
};

// RLOAD1 and RLOAD2.
void FreqLine::rload12() {
    lookup("IDDLOA", w.iddloa_rows, true);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kRloadTypes);
    card.arg(1) = card.ival(2);
    if (ctx.code == kRload1 && !card.given(6) && !card.given(7)) error(kRloadNoTable);
    int ints = 0;
    int givens = 0;
    for (int k : {3, 8, 9}) {
        if (card.is_int(k)) ++ints;
        if (card.given(k)) ++givens;
    }
    if (ints != 1 || givens != 1) error(kRloadSource);
    const bool set_ref = card.is_int(4) || card.is_int(5);
    const bool numeric = card.is_real(4) || card.is_real(5);
    if (set_ref && !card.is_int(3)) error(kRloadSetWithoutDarea);
    if (numeric && card.is_int(3)) error(kRloadValueWithDarea);
    card.arg(1) = ctx.code;
    if (ctx.errors != errors0) return;

    const bool one = ctx.code == kRload1;
    const IntRows rows(one ? "IRLOD1" : "IRLOD2", 8);
    int& used = one ? w.rlod1 : w.rlod2;
    const int r = ++used;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = card.ival(8);
    rows(r, 3) = card.ival(3);
    rows(r, 6) = card.ival(6);
    rows(r, 7) = card.ival(7);
    rows(r, 8) = card.ival(9);
    if (numeric) {
        const DblRows values(one ? "RLOAD1" : "RLOAD2", 2);
        values(r, 1) = card.rval(4);
        values(r, 2) = card.rval(5);
    } else {
        rows(r, 4) = card.ival(4);
        rows(r, 5) = card.ival(5);
    }
}

// RLOAD3: a load on one point.
void FreqLine::rload3() {
    lookup("IDDLOA", w.iddloa_rows, true);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kRload3Types);
    scalar_point_tests(card.ival(3), card.ival(4));
    if (ctx.errors != errors0) return;
    const IntRows rows("IRLOD3", 3);
    const DblRows values("RLOAD3", 1);
    const int r = ++w.rlod3;
    for (int k = 1; k <= 3; ++k) rows(r, k) = card.ival(k + 1);
    values(r) = card.rval(5);
}

// FREQ: a list of frequencies over the line and its continuation lines.
void FreqLine::freq() {
    st.freq_ok = false;
    st.iflag2 = 0;
    st.freq_set_row = lookup("IDFREQ", w.idfreq_rows, false);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    const int nbad = reader_check(ctx, card, kFreqTypes);
    if (nbad == 0) {
        for (int k = 4; k <= 9; ++k) {
            if (!card.given(k))
                st.iflag2 = 1;
            else if (st.iflag2 == 1)
                error_at(kDataAfterBlank, k);
        }
    }
    if (ctx.errors != errors0) return;
    const IntRows rows("IFREQ", 3);
    const int r = ++w.freq;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = w.freqs + 1;
    st.freq_ok = append_frequency(card.rval(3));
    for (int k = 4; st.freq_ok && k <= 9 && card.is_real(k); ++k) st.freq_ok = append_frequency(card.rval(k));
    rows(r, 3) = w.freqs;
}

void FreqLine::freq_continuation() {
    if (st.skip) return;
    card.arg(1) = card.lcard;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kFreqContTypes);
    for (int k = 2; k <= 9; ++k) {
        if (!card.given(k))
            st.iflag2 = 1;
        else if (st.iflag2 == 1)
            error_at(kDataAfterBlank, k);
    }
    if (ctx.errors != errors0 || !st.freq_ok) return;
    const IntRows rows("IFREQ", 3);
    for (int k = 2; st.freq_ok && k <= 9 && card.given(k); ++k) st.freq_ok = append_frequency(card.rval(k));
    rows(w.freq, 3) = w.freqs;
}

// FREQ1 (F1, DF, NDF) and FREQ2 (F1, F2, NDF).
void FreqLine::freq12() {
    st.freq_set_row = lookup("IDFREQ", w.idfreq_rows, false);
    if (st.skip) return;
    const bool two = ctx.code == kFreq2;
    const int errors0 = ctx.errors;
    FieldTypeCodes types = kFreq1Types;
    if (two) types[0] = "FREQ2";
    reader_check(ctx, card, types);
    if (two && !(card.rval(3) < card.rval(4))) error(kF2NotAboveF1);
    if (ctx.errors != errors0) return;
    const IntRows rows(two ? "IFREQ2" : "IFREQ1", 2);
    const DblRows values(two ? "FREQ2" : "FREQ1", 2);
    const int r = two ? ++w.freq2 : ++w.freq1;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = card.ival(5);
    values(r, 1) = card.rval(3);
    values(r, 2) = card.rval(4);
    raise_frequency_count(card.ival(5) + 1);
}

// DAREA, DELAY and DPHASE: one or two point values.
void FreqLine::point_values() {
    struct Names {
        std::string_view table;
        int FrequencyDriverWords::*nrow;
        std::string_view rows;
        std::string_view values;
        int FrequencyDriverWords::*used;
    };
    const Names names = ctx.code == kDarea   ? Names{"IDDARE", &FrequencyDriverWords::iddare_rows, "IAREA", "DAREA",
                                                   &FrequencyDriverWords::darea}
                        : ctx.code == kDelay ? Names{"IDDELY", &FrequencyDriverWords::iddely_rows, "IDELAY", "DELAY",
                                                     &FrequencyDriverWords::delay}
                                             : Names{"IDDPHS", &FrequencyDriverWords::iddphs_rows, "IPHASE",
                                                     "DPHASE", &FrequencyDriverWords::dphase};
    lookup(names.table, w.*names.nrow, true);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    FieldTypeCodes types = kPointTypes;
    types[0] = ctx.code == kDarea ? "DAREA" : ctx.code == kDelay ? "DELAY" : "DPHASE";
    reader_check(ctx, card, types);
    if (card.given(6) != card.given(8)) error(kMissingOfGroup);
    scalar_point_tests(card.ival(3), card.ival(4));
    scalar_point_tests(card.ival(6), card.ival(7));
    if (ctx.errors != errors0) return;
    const IntRows rows(names.rows, 3);
    const DblRows values(names.values, 1);
    int& used = w.*names.used;
    for (int first : {3, 6}) {
        if (first == 6 && !card.given(6)) break;
        const int r = ++used;
        rows(r, 1) = card.ival(2);
        rows(r, 2) = card.ival(first);
        rows(r, 3) = card.ival(first + 1);
        values(r) = card.rval(first + 2);
    }
}

// RANDPS: a spectral density of an excited and an applied load set.
void FreqLine::randps() {
    lookup("IDRAND", w.idrand_rows, true);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kRandpsTypes);
    if (card.is_int(3) && card.is_int(4) && card.ival(4) < card.ival(3)) {
        card.arg(2) = card.ival(3);
        card.arg(3) = card.ival(4);
        error(kRandpsOrder);
    }
    if (ctx.errors != errors0) return;
    const IntRows rows("IRNDPS", 4);
    const DblRows values("RANDPS", 2);
    const int r = ++w.rndps;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = card.ival(3);
    rows(r, 3) = card.ival(4);
    rows(r, 4) = card.ival(7);
    values(r, 1) = card.rval(5);
    values(r, 2) = card.rval(6);
}

// RANDT1: the time lags of an autocorrelation.
void FreqLine::randt1() {
    lookup("IDRAND", w.idrand_rows, true);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kRandt1Types);
    if (card.is_real(4) && card.is_real(5) && !(card.rval(5) > card.rval(4))) {
        card.rarg_at(1) = card.rval(4);
        card.rarg_at(2) = card.rval(5);
        error(kRandt1Lags);
    }
    if (ctx.errors != errors0) return;
    const IntRows rows("IRNDT1", 2);
    const DblRows values("RANDT1", 2);
    const int r = ++w.rndt1;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = card.ival(3);
    values(r, 1) = card.rval(4);
    values(r, 2) = card.rval(5);
}

// RCROSS: a cross-spectral density of two responses.
void FreqLine::rcross() {
    lookup("IDRCRS", w.idrcrs_rows, true);
    if (st.skip) return;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kRcrossTypes);
    std::array<int, 2> type{};
    if (!card.given(3) && !card.given(6)) {
        card.arg(2) = card.ival(2);
        error(kRcrossNoType);
    } else {
        for (int i = 0; i < 2; ++i) {
            const int field = i == 0 ? 3 : 6;
            if (!card.is_text(field)) continue;
            const std::string word = card.upper(field);
            for (const ResponseType& t : kResponseTypes) {
                if (word.compare(0, t.word.size(), t.word) == 0) {
                    type[static_cast<std::size_t>(i)] = t.code;
                    break;
                }
            }
            if (type[static_cast<std::size_t>(i)] == 0) error_at(kRcrossBadType, field);
        }
        if (!card.given(3)) type[0] = type[1];
        if (!card.given(6)) type[1] = type[0];
        for (int i = 0; i < 2; ++i) {
            const int item = i == 0 ? 5 : 8;
            const int value = card.ival(item);
            if (grid_based(type[static_cast<std::size_t>(i)]) && (value < 1 || value > 6)) error_at(kRcrossBadItem, item);
        }
    }
    if (ctx.errors != errors0) return;
    const IntRows rows("IRCROS", 8);
    const int r = ++w.rcross;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = type[0];
    rows(r, 3) = card.ival(4);
    rows(r, 4) = card.ival(5);
    rows(r, 5) = type[1];
    rows(r, 6) = card.ival(7);
    rows(r, 7) = card.ival(8);
    rows(r, 8) = card.ival(9);
}

void handle_line(FreqLine& l) {
    const int code = l.ctx.code;
    ReaderCard& card = l.card;
    if (code == 0) {
        if (card.lcard == kFreq) {
            l.freq_continuation();
        } else if (is_dynamic_table_code(card.lcard)) {
            dynamic_table_continuation(l.ctx, l.w, l.st);
        } else {
            l.error(kUnexpectedContinuation);
        }
        return;
    }
    if (is_dynamic_table_code(code)) {
        dynamic_table_header(l.ctx, l.w, l.st);
        return;
    }
    switch (code) {
        case kRload1:
        case kRload2: l.rload12(); break;
        case kRload3: l.rload3(); break;
        case kFreq: l.freq(); break;
        case kFreq1:
        case kFreq2: l.freq12(); break;
        case kDarea:
        case kDelay:
        case kDphase: l.point_values(); break;
        case kRandps: l.randps(); break;
        case kRandt1: l.randt1(); break;
        case kRcross: l.rcross(); break;
        default: break;
    }
}

bool own_code(int code) {
    return (code >= 91 && code <= 99) || (code >= 300 && code <= 304) || (code >= 370 && code <= 373);
}

}  // namespace

std::span<std::int32_t> frequency_set_table(std::string_view name) {
    const DmArrayInfo info = dm_info(name);
    if (info.position == 0 || info.type != 1 || info.state == DmState::Deleted) return {};
    return {wi(info.position), static_cast<std::size_t>(info.length)};
}

void kv12a3(std::span<std::int32_t> table, int ncol, int nrow, int keycol, int key, bool& skip) {
    int row = 0;
    kv12a6(table, ncol, nrow, keycol, key, row, skip);
    if (row > 0) ++table[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(ncol) + 2];
}

void kv12a6(std::span<const std::int32_t> table, int ncol, int nrow, int keycol, int key, int& row,
            bool& skip) {
    row = 0;
    if (ncol >= 1) {
        const int n = static_cast<int>(std::min<long long>(nrow, static_cast<long long>(table.size()) / ncol));
        if (n > 0) row = kv0431(table.data(), ncol, n, keycol, key);
    }
    skip = row == 0;
}

void kv12rf(BulkReadContext& ctx, FrequencyDriverWords& words) {
    FrequencyReaderState& st = frequency_reader;
    st.skip = false;
    FreqLine line{ctx, words, st, st.card, {}};
    if (words.nspt > 0) {
        const DmArrayInfo info = dm_info("ISPONT");
        if (info.position != 0 && info.type == 1 && info.state != DmState::Deleted) {
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(words.nspt, info.length));
            line.ispont = std::span<const std::int32_t>(wi(info.position), n);
        }
    }
    bulk_reader_loop(kFrequencyRoutine, ctx, st.card, [&](int) { handle_line(line); }, own_code);
}

}  // namespace kelvora
