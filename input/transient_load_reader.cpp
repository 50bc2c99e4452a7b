// The transient load reader kv12ra.
#include "input/transient_load_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <span>

#include "data/data_manager.hpp"
#include "util/tables.hpp"

namespace kelvora {

TransientReaderState transient_reader;

namespace {

constexpr int kTload1 = 353;
constexpr int kTload2 = 354;
constexpr int kDload = 355;
constexpr int kLseq = 356;
constexpr int kTstep = 357;
constexpr int kTic = 358;

constexpr int kIncomplete = 129016;
constexpr int kRepeatedSid = 129297;
constexpr int kBadType = 129364;
constexpr int kLoadSetsMissing = 129365;
constexpr int kLoadSetsNotAllowed = 129366;
constexpr int kT2NotAboveT1 = 129367;
constexpr int kTooManyContinuations = 129368;
constexpr int kContinuationRequired = 129369;
constexpr int kLseqEmpty = 129370;
constexpr int kRepeatedPairSet = 129376;
constexpr int kRepeatedTstep = 129380;
constexpr int kDelaySetWithoutDarea = 129405;
constexpr int kDelayValueWithDarea = 129406;
constexpr int kUnexpectedContinuation = 129466;

constexpr FieldTypeCodes kTload1Types = {"TLOAD1", "IGT0", "IGT0B", "RIGE0B", "IGE0B", "IGT0", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTload2Types = {"TLOAD2", "IGT0", "IGT0B", "RIGE0B", "IGE0B", "RGE0", "RGE0", "RGE0B", "REALB", "ANY"};
constexpr FieldTypeCodes kLoadSetTypes = {"+", "IGT0B", "IGT0B", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTload2ContTypes = {"+", "REALB", "REALB", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kDloadTypes = {"DLOAD", "IGT0", "REALB", "REA", "IGT0", "REALB", "IGT0B", "REALB", "IGT0B", "ANY"};
constexpr FieldTypeCodes kDloadContTypes = {"+", "REA", "IGT0", "REALB", "IGT0B", "REALB", "IGT0B", "REALB", "IGT0B", "ANY"};
constexpr FieldTypeCodes kLseqTypes = {"LSEQ", "IGT0", "IGT0", "IGT0B", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTstepTypes = {"TSTEP", "IGT0", "IGT0", "RGT0", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTstepContTypes = {"+", "BLNK", "IGT0", "RGT0", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTicTypes = {"TIC", "IGT0", "IGT0", "I1T6B", "REALB", "REALB", "BLNK", "BLNK", "BLNK", "ANY"};

struct TransientLine {
    BulkReadContext& ctx;
    TransientDriverWords& w;
    TransientReaderState& st;
    ReaderCard& card;
    std::span<const std::int32_t> ispont;
    int errors0 = 0;  // the error count before the line

    void error(int code) { reader_error(kTransientRoutine, ctx, card, code); }
    // An error whose message prints a number in place of the entry name.
    void error_with(int code, int value) {
        card.arg(1) = value;
        error(code);
        card.arg(1) = ctx.code;
    }
    int line_errors() const { return ctx.errors - errors0; }
    // No error in the entry so far, this line included.
    bool entry_clean() const { return st.entry_errors + line_errors() == 0; }
    int next_code() const { return ctx.code_at(ctx.pointer + 1); }

    // Set look-up of a first line: false when the entry is passed over.
    bool requested(std::string_view table, int nrow) {
        st.skip = false;
        if (!card.is_int(2)) return true;
        const DmArrayInfo info = dm_info(table);
        if (info.position == 0 || info.type != 1 || info.state == DmState::Deleted) {
            st.skip = true;
            return false;
        }
        std::int32_t* t = wi(info.position);
        const int n = static_cast<int>(std::min<std::int64_t>(nrow, info.length / w.set_width));
        const int row = n > 0 ? kv0431(t, w.set_width, n, 2, card.ival(2)) : 0;
        if (row == 0) {
            st.skip = true;
            return false;
        }
        ++t[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(w.set_width) + 2];
        return true;
    }

    void tload();
    void load_sets(int entry);
    void tload2_values();
    void dload();
    void dload_pairs(int first_pair);
    void lseq();
    void tstep();
    void tstep_interval();
    void tic();
};

// TLOAD1 and TLOAD2.
void TransientLine::tload() {
    const bool one = ctx.code == kTload1;
    if (!requested("IDDLDS", w.iddlds_rows)) return;
    reader_check(ctx, card, one ? kTload1Types : kTload2Types);
    const int type = card.ival(5);
    if (type < 0 || type > 3) error_with(kBadType, type);
    if (card.is_int(4) && !card.is_int(3)) error_with(kDelaySetWithoutDarea, card.ival(2));
    if (card.is_real(4) && card.is_int(3)) error_with(kDelayValueWithDarea, card.ival(2));
    if (!one && !(card.rval(6) < card.rval(7))) error(kT2NotAboveT1);
    (one ? st.tload1_open : st.tload2_open) = !card.given(3);
    if (line_errors() != 0) return;

    const std::int32_t delay_set = card.is_int(4) ? card.ival(4) : 0;
    const double delay = card.is_real(4) ? card.rval(4) : 0.0;
    if (one) {
        const IntRows rows("ITLOD1", 8);
        const DblRows values("TLOAD1", 1);
        const int r = ++w.tlod1;
        rows(r, 1) = card.ival(2);
        rows(r, 2) = card.ival(3);
        rows(r, 3) = delay_set;
        rows(r, 4) = card.ival(6);
        rows(r, 5) = type;
        for (int k = 6; k <= 8; ++k) rows(r, k) = 0;
        values(r) = delay;
    } else {
        const IntRows rows("ITLOD2", 7);
        const DblRows values("TLOAD2", 7);
        const int r = ++w.tlod2;
        rows(r, 1) = card.ival(2);
        rows(r, 2) = card.ival(3);
        rows(r, 3) = delay_set;
        rows(r, 4) = type;
        for (int k = 5; k <= 7; ++k) rows(r, k) = 0;
        values(r, 1) = delay;
        values(r, 2) = card.rval(6);
        values(r, 3) = card.rval(7);
        values(r, 4) = card.rval(8);
        values(r, 5) = card.rval(9);
        values(r, 6) = 0.0;
        values(r, 7) = 0.0;
    }
}

// The continuation of a TLOAD1, or the second of a TLOAD2: LSID, GSID, TSID.
void TransientLine::load_sets(int entry) {
    const bool one = entry == kTload1;
    bool& open = one ? st.tload1_open : st.tload2_open;
    reader_check(ctx, card, kLoadSetTypes);
    const bool any = card.given(2) || card.given(3) || card.given(4);
    card.arg(1) = entry;
    if (open && !any) error(kLoadSetsMissing);
    if (!open && any) error(kLoadSetsNotAllowed);
    if (entry_clean()) {
        const IntRows rows(one ? "ITLOD1" : "ITLOD2", one ? 8 : 7);
        const int r = one ? w.tlod1 : w.tlod2;
        const int col = one ? 6 : 5;
        for (int k = 0; k < 3; ++k) rows(r, col + k) = card.ival(k + 2);
    }
    open = false;
}

// The first continuation of a TLOAD2: two more values.
void TransientLine::tload2_values() {
    reader_check(ctx, card, kTload2ContTypes);
    if (!entry_clean()) return;
    const DblRows values("TLOAD2", 7);
    values(w.tlod2, 6) = card.rval(2);
    values(w.tlod2, 7) = card.rval(3);
}

// The scale-and-set pairs of a DLOAD line from field first_pair on: each
// pair with a given scale is stored while the entry has no error.
void TransientLine::dload_pairs(int first_pair) {
    // Pair test: a pair after a blank one, or half a pair, is incomplete.
    bool blank = false;
    for (int k = first_pair == 4 ? 6 : 2; k <= 8; k += 2) {
        const bool scale = card.is_real(k);
        const bool set = card.is_int(k + 1);
        if (!card.given(k) && !card.given(k + 1)) {
            blank = true;
        } else if (scale && set) {
            if (blank) error(kIncomplete);
        } else if (set || scale) {
            error(kIncomplete);
        }
    }
    if (!entry_clean()) return;
    const IntRows rows("IDLODS", 3);
    const IntRows sets("ILDLOD", 1);
    const DblRows scales("RLDLOD", 1);
    const int r = w.dlods;
    for (int k = first_pair; k <= 8; k += 2) {
        if (!card.given(k)) continue;
        const std::int32_t set = card.ival(k + 1);
        for (int i = rows(r, 2); i <= w.dlod_pairs; ++i) {
            if (sets(i) == set) {
                card.arg(1) = rows(r, 1);
                card.arg(2) = set;
                error(kRepeatedPairSet);
                card.arg(1) = ctx.code;
                break;
            }
        }
        if (w.dlod_pairs >= scales.rows() || !bounded_append(sets, w.dlod_pairs, set)) {
            // More pairs than the arrays hold: the rest is dropped.
            card.arg(1) = kDload;
            error(kIncomplete);
            return;
        }
        scales(w.dlod_pairs) = st.dload_scale * card.rval(k);
        rows(r, 3) = w.dlod_pairs;
    }
}

// DLOAD: its row is taken whatever the line's errors.
void TransientLine::dload() {
    if (!requested("IDDLDS", w.iddlds_rows)) return;
    reader_check(ctx, card, kDloadTypes);
    const IntRows rows("IDLODS", 3);
    const int r = ++w.dlods;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = w.dlod_pairs + 1;
    for (int i = 1; i < r; ++i) {
        if (rows(i, 1) == card.ival(2)) {
            card.arg(2) = 2;
            error(kRepeatedSid);
            break;
        }
    }
    st.dload_scale = card.given(3) ? card.rval(3) : 1.0;
    dload_pairs(4);
}

// LSEQ: its row is taken whatever the line's errors.
void TransientLine::lseq() {
    if (!requested("IDLSEQ", w.idlseq_rows)) return;
    reader_check(ctx, card, kLseqTypes);
    const IntRows rows("ILSEQ", 4);
    const int r = ++w.lseq;
    rows(r, 1) = card.ival(2);
    if (!card.given(4) && !card.given(5)) error(kLseqEmpty);
    if (line_errors() != 0) return;
    for (int k = 3; k <= 5; ++k) rows(r, k - 1) = card.ival(k);
}

// One interval of a TSTEP, from fields 3 to 5 of the current line.
void TransientLine::tstep_interval() {
    const IntRows rows("ITSTEP", 3);
    const IntRows steps("ITSTPN", 2);
    const DblRows times("RTSTPN", 1);
    const int n = ++w.tstep_intervals;
    steps(n, 1) = card.ival(3);
    steps(n, 2) = card.ival(5);
    times(n) = card.rval(4);
    rows(w.tstep, 3) = n;
}

void TransientLine::tstep() {
    if (!requested("IDTSTP", w.idtstp_rows)) return;
    reader_check(ctx, card, kTstepTypes);
    const IntRows rows("ITSTEP", 3);
    for (int i = 1; i <= w.tstep; ++i) {
        if (rows(i, 1) == card.ival(2)) {
            error_with(kRepeatedTstep, card.ival(2));
            break;
        }
    }
    if (line_errors() != 0) return;
    const int r = ++w.tstep;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = w.tstep_intervals + 1;
    tstep_interval();
}

// TIC: an initial condition of one point.
void TransientLine::tic() {
    if (!requested("IDINCD", w.idincd_rows)) return;
    reader_check(ctx, card, kTicTypes);
    int row = 0;
    ctx.errors += kv1220(card.ival(3), card.ival(4), ispont, row, card.iarg);
    card.arg(1) = ctx.code;
    ctx.errors += kv1221(card.ival(3), card.ival(4), ispont, row, card.iarg);
    card.arg(1) = ctx.code;
    if (line_errors() != 0) return;
    const IntRows rows("INCOND", 3);
    const DblRows values("TINCON", 2);
    const int r = ++w.incond;
    for (int k = 1; k <= 3; ++k) rows(r, k) = card.ival(k + 1);
    values(r, 1) = card.rval(5);
    values(r, 2) = card.rval(6);
}

void handle_line(TransientLine& l) {
    ReaderCard& card = l.card;
    TransientReaderState& st = l.st;
    const int code = l.ctx.code;
    if (code != 0) {
        st.entry_errors = 0;
        st.tload1_open = false;
        st.tload2_open = false;
        switch (code) {
            case kTload1:
            case kTload2: l.tload(); break;
            case kDload: l.dload(); break;
            case kLseq: l.lseq(); break;
            case kTstep: l.tstep(); break;
            case kTic: l.tic(); break;
            default: break;
        }
        return;
    }
    switch (card.lcard) {
        case kTload1:
        case kTload2: {
            const int allowed = card.lcard == kTload1 ? 1 : 2;
            if (card.lcont > allowed) {
                l.error_with(kTooManyContinuations, allowed);
                return;
            }
            if (st.skip) return;
            if (card.lcard == kTload2 && card.lcont == 1)
                l.tload2_values();
            else
                l.load_sets(card.lcard);
            return;
        }
        case kDload:
            if (st.skip) return;
            card.arg(1) = kDload;
            reader_check(l.ctx, card, kDloadContTypes);
            l.dload_pairs(2);
            return;
        case kTstep:
            if (st.skip) return;
            reader_check(l.ctx, card, kTstepContTypes);
            if (l.entry_clean()) l.tstep_interval();
            return;
        default: l.error(kUnexpectedContinuation); return;
    }
}

bool own_code(int code) { return code >= kTload1 && code <= kTic; }

}  // namespace

void kv12ra(BulkReadContext& ctx, TransientDriverWords& words) {
    TransientReaderState& st = transient_reader;
    st.skip = false;
    st.tload1_open = false;
    st.tload2_open = false;
    st.entry_errors = 0;
    TransientLine line{ctx, words, st, st.card, {}};
    if (words.nspt > 0) {
        const DmArrayInfo info = dm_info("ISPONT");
        if (info.position != 0 && info.type == 1 && info.state != DmState::Deleted) {
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(words.nspt, info.length));
            line.ispont = std::span<const std::int32_t>(wi(info.position), n);
        }
    }
    bulk_reader_loop(
        kTransientRoutine, ctx, st.card,
        [&](int code) {
            line.errors0 = ctx.errors;
            handle_line(line);
            // An entry whose DAREA is blank needs its load sets on a
            // continuation line.
            const int entry = code != 0 ? code : st.card.lcard;
            if (line.next_code() != 0) {
                bool& open = entry == kTload1 ? st.tload1_open : st.tload2_open;
                if ((entry == kTload1 || entry == kTload2) && open) {
                    st.card.arg(1) = entry;
                    line.error(kContinuationRequired);
                    open = false;
                }
            }
            st.entry_errors += line.line_errors();
        },
        own_code);
}

}  // namespace kelvora
