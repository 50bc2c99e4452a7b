// The RBE3 lines of the rigid element reader: weight groups into slots.
#include "input/rbe3_reader.hpp"

#include <algorithm>
#include <string_view>

#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

Rbe3ReaderState rbe3_reader;

namespace {

constexpr std::string_view kSlotRoutine = "KV1250";

constexpr FieldTypeCodes kFirstLine = {"RBE3", "IGT0", "BLNK", "IGT0", "I1C6",
                                       "REA",  "I1C6", "IGT0", "RIGT0B", "ANY"};
// Weight-group continuation lines by the field of the previous line's last
// weight: 9 (its component number and first grid come now), 8 (its first
// grid comes now), any other.
constexpr FieldTypeCodes kAfterField9 = {"+",      "I1C6",   "IGT0",   "RIGT0B", "RIGT0B",
                                         "RIGT0B", "RIGT0B", "RIGT0B", "RIGT0B", "ANY"};
constexpr FieldTypeCodes kAfterField8 = {"+",      "IGT0",   "RIGT0B", "RIGT0B", "RIGT0B",
                                         "RIGT0B", "RIGT0B", "RIGT0B", "RIGT0B", "ANY"};
constexpr FieldTypeCodes kWeightLine = {"+",      "REAIGT", "RIGT0B", "RIGT0B", "RIGT0B",
                                        "RIGT0B", "RIGT0B", "RIGT0B", "RIGT0B", "ANY"};
constexpr FieldTypeCodes kUmLine = {"+",     "BCD",   "IGT0",  "I1C6", "IGT0B",
                                    "I1C6B", "IGT0B", "I1C6B", "BLNK", "ANY"};

// Message 129215: a weight factor without its component number or grid.
void incomplete_weight(int id, int field, double weight) {
    std::array<int, kReaderArgs> iarg{};
    std::array<double, kReaderArgs> rarg{};
    iarg[0] = 324;
    iarg[1] = id;
    iarg[2] = field;
    rarg[0] = weight;
    kv1299(kSlotRoutine, 129215, iarg, rarg);
}

// Digits of a component number into the state; 0 digits when it does not decode.
void decode_components(Rbe3ReaderState& st, int code) {
    st.nids = std::max(kv0461(code, st.ids.data()), 0);
}

void update_largest(const Rbe3Tables& t, int row) {
    if (row < 1 || t.largest == nullptr) return;
    *t.largest = std::max(*t.largest, t.irbe3(row, 2) - t.irbe3(row, 1) + 1);
}

// The pending-weight marker of a line, and its report when the entry ends here.
void mark_pending(BulkReadContext& ctx, Rbe3ReaderState& st, int field) {
    st.pending = field;
    if (field != 0 && ctx.code_at(ctx.pointer + 1) != 0) {
        incomplete_weight(st.id, field, st.weight);
        ++ctx.errors;
    }
}

void um_line(BulkReadContext& ctx, ReaderCard& card, const Rbe3Tables& t) {
    Rbe3ReaderState& st = rbe3_reader;
    int errors = reader_check(ctx, card, kUmLine);
    ++st.um_lines;
    if (st.pending != 0) {
        incomplete_weight(st.id, st.pending, st.weight);
        ++ctx.errors;
        ++errors;
        st.pending = 0;
    }
    if (errors > 0) return;
    // The pairs must fit the list the prescan sized from the same lines.
    const int pairs = 1 + (card.given(5) ? (card.given(7) ? 2 : 1) : 0);
    if (st.inrb3u + pairs > t.jrbe3u.rows()) {
        card.arg(1) = card.lcard;
        reader_error("KV12RB", ctx, card, 129016);
        return;
    }
    const int row = st.inrbe3;
    int first = 0;
    int written = 0;
    for (int k : {3, 5, 7}) {
        if (k != 3 && !card.given(k)) break;
        ++st.inrb3u;
        t.jrbe3u(st.inrb3u, 1) = card.ival(k);
        t.jrbe3u(st.inrb3u, 2) = card.ival(k + 1);
        if (first == 0) first = st.inrb3u;
        ++written;
    }
    // The first UM row of the element (also when an earlier UM line was rejected).
    if (t.irbe3(row, 5) == 0) t.irbe3(row, 5) = first;
    t.irbe3(row, 6) += written;
}

void weight_line(BulkReadContext& ctx, ReaderCard& card, const Rbe3Tables& t) {
    Rbe3ReaderState& st = rbe3_reader;
    const int row = st.inrbe3;
    const FieldTypeCodes& types =
        st.kpos == 9 ? kAfterField9 : st.kpos == 8 ? kAfterField8 : kWeightLine;
    if (reader_check(ctx, card, types) == 0) {
        int first = 2;
        if (st.kpos == 9) {
            decode_components(st, card.ival(2));
            kv1250(t, row, card.ival(3), st.weight, st.ids, st.nids, ctx.errors);
            first = 4;
        } else if (st.kpos == 8) {
            kv1250(t, row, card.ival(2), st.weight, st.ids, st.nids, ctx.errors);
            first = 3;
        }
        for (int pass = 0; pass < 3; ++pass) {
            if (pass > 0) {
                if (st.kpos > 6) break;
                first = st.kpos + 3;
            }
            kv1251(1, first, st.kpos, t, row, card.fields, st.weight, st.ids, st.nids, ctx.errors);
            kv1251(3, first, st.kpos, t, row, card.fields, st.weight, st.ids, st.nids, ctx.errors);
            kv1251(2, first, st.kpos, t, row, card.fields, st.weight, st.ids, st.nids, ctx.errors);
        }
    }
    update_largest(t, row);
    mark_pending(ctx, st, card.is_real(9) ? 9 : card.is_real(8) ? 8 : 0);
}

}  // namespace

void kv1250(const Rbe3Tables& t, int inrbe3, int grid, double weight,
            std::span<const std::int32_t> ids, int nids, int& nerr) {
    const int capacity = std::min({t.capacity, t.jrbe3.rows(), t.rrbe3.rows()});
    const int first = t.irbe3(inrbe3, 1);
    const int last = t.irbe3(inrbe3, 2);
    if (last > capacity) kv0998(" ERROR 1 IN KV1250");
    int slot = 0;
    for (int k = std::max(first, 1); k <= last; ++k) {
        if (t.jrbe3(k) == grid) {
            slot = k;
            break;
        }
    }
    if (slot == 0) {
        slot = *t.slots;
        // The slot the element's first line reserved is still empty; any
        // other grid takes the next slot.
        if (slot < 1 || slot > capacity || t.jrbe3(slot) != 0) {
            slot = ++*t.slots;
            t.irbe3(inrbe3, 2) = slot;
        }
        if (slot > capacity) kv0998(" ERROR 2 IN KV1250");
        t.jrbe3(slot) = grid;
    }
    for (int i = 0; i < nids && i < static_cast<int>(ids.size()); ++i) {
        const int c = ids[static_cast<std::size_t>(i)];
        const double stored = t.rrbe3(slot, c);
        if (stored != 0.0) {
            std::array<int, kReaderArgs> iarg{};
            std::array<double, kReaderArgs> rarg{};
            iarg[0] = 324;
            iarg[1] = t.idrbe3(inrbe3, 2);
            iarg[2] = grid;
            iarg[3] = c;
            rarg[0] = stored;
            rarg[1] = weight;
            kv1299(kSlotRoutine, 129214, iarg, rarg);
            ++nerr;
        } else {
            t.rrbe3(slot, c) = weight;
        }
    }
}

void kv1251(int mode, int first, int& kpos, const Rbe3Tables& t, int inrbe3,
            const CardFields& fields, double& weight, std::array<std::int32_t, 6>& ids,
            int& nids, int& nerr) {
    switch (mode) {
    case 1:
        kpos = 10;
        for (int k = first; k <= 9; ++k) {
            if (fields.indx(k) == kFieldReal) {
                kpos = k;
                break;
            }
        }
        return;
    case 3:
        for (int k = first; k < kpos && k <= 9; ++k)
            if (fields.indx(k) == kFieldInteger)
                kv1250(t, inrbe3, fields.ival(k), weight, ids, nids, nerr);
        return;
    case 2: {
        if (kpos > 9) return;
        weight = fields.rval(kpos);
        if (kpos == 9) return;
        const int id = t.idrbe3(inrbe3, 2);
        const int n = fields.indx(kpos + 1) == kFieldInteger ? kv0461(fields.ival(kpos + 1), ids.data()) : -1;
        if (n < 0) {
            nids = 0;
            incomplete_weight(id, kpos + 1, weight);
            ++nerr;
        } else {
            nids = n;
        }
        if (kpos == 8) return;
        if (fields.indx(kpos + 2) == kFieldInteger) {
            kv1250(t, inrbe3, fields.ival(kpos + 2), weight, ids, nids, nerr);
        } else {
            incomplete_weight(id, kpos + 2, weight);
            ++nerr;
        }
        return;
    }
    default:
        return;
    }
}

void rbe3_first_line(BulkReadContext& ctx, ReaderCard& card, const Rbe3Tables& t) {
    Rbe3ReaderState& st = rbe3_reader;
    const int errors = reader_check(ctx, card, kFirstLine);
    st.first_errors = errors;
    st.um_lines = 0;
    st.pending = 0;
    st.kpos = 10;
    if (errors > 0) return;

    const int row = ++st.inrbe3;
    const int slot = ++*t.slots;  // the element's first slot, still empty
    t.irbe3(row, 1) = slot;
    t.irbe3(row, 2) = slot;
    st.id = card.ival(2);
    t.idrbe3(row, 2) = st.id;
    t.irbe3(row, 3) = card.ival(4);
    t.irbe3(row, 4) = card.ival(5);
    st.kpos = 6;
    st.weight = card.rval(6);
    decode_components(st, card.ival(7));
    kv1250(t, row, card.ival(8), st.weight, st.ids, st.nids, ctx.errors);
    if (card.is_real(9)) {
        // The next weight; its component number and first grid open the next line.
        st.weight = card.rval(9);
        st.kpos = 9;
    } else if (card.is_int(9)) {
        kv1250(t, row, card.ival(9), st.weight, st.ids, st.nids, ctx.errors);
    }
    update_largest(t, row);
    if (st.kpos == 9) mark_pending(ctx, st, 9);
}

void rbe3_continuation(BulkReadContext& ctx, ReaderCard& card, const Rbe3Tables& t) {
    const Rbe3ReaderState& st = rbe3_reader;
    // The continuation lines of a rejected first line are passed over unchecked.
    if (st.first_errors > 0) return;
    if (st.um_lines > 0 || card.is_text(2))
        um_line(ctx, card, t);
    else
        weight_line(ctx, card, t);
}

}  // namespace kelvora
