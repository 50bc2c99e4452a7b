// The rigid element reader: RBAR, RROD, RBE1, RBE2, RBE3 and RSPLINE.
#include "input/rigid_element_reader.hpp"

#include <array>

#include "input/input_messages.hpp"
#include "input/rbe3_reader.hpp"

namespace kelvora {

RigidElementReaderState rigid_element_reader;

namespace {

constexpr std::string_view kRoutine = "KV12RB";

constexpr int kRbar = 38;
constexpr int kRrod = 39;
constexpr int kRbe2 = 40;
constexpr int kRspline = 323;
constexpr int kRbe3 = 324;
constexpr int kRbe1 = 330;

constexpr FieldTypeCodes kRbarTypes = {"RBAR",  "IGT0",  "IGT0",  "IGT0", "I1C6B",
                                       "I1C6B", "I1C6B", "I1C6B", "BLNK", "ANY"};
constexpr FieldTypeCodes kRrodTypes = {"RROD",  "IGT0", "IGT0", "IGT0", "I1T3B",
                                       "I1T3B", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kRbe2First = {"RBE2",  "IGT0",  "IGT0",  "I1C6",  "IGT0",
                                       "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kRbe2Cont = {"+",     "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                                      "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kRbe1First = {"RBE1",  "IGT0",  "IGT0",  "IGT0", "IGT0B",
                                       "IGT0B", "IGT0B", "IGT0B", "BLNK", "ANY"};
constexpr FieldTypeCodes kRbe1Um = {"+",     "BCD",   "IGT0",  "IGT0", "IGT0B",
                                    "IGT0B", "IGT0B", "IGT0B", "BLNK", "ANY"};
constexpr FieldTypeCodes kRbe1Pairs = {"+",     "BLNK",  "IGT0",  "IGT0", "IGT0B",
                                       "IGT0B", "IGT0B", "IGT0B", "BLNK", "ANY"};
constexpr FieldTypeCodes kRsplFirst = {"RSPLINE", "IGT0",  "RGT0B", "IGT0",  "IGT0",
                                       "I1C6B",   "IGT0",  "I1C6B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kRsplCont = {"+",     "I1C6B", "IGT0B", "I1C6B", "IGT0B",
                                      "I1C6B", "IGT0B", "I1C6B", "IGT0B", "ANY"};

bool takes_code(int code) {
    return code == kRbar || code == kRrod || code == kRbe2 || code == kRspline || code == kRbe3 ||
           code == kRbe1;
}

// An error that counts on the line (its data are not stored).
void line_error(BulkReadContext& ctx, ReaderCard& card, int code, int& errors) {
    reader_error(kRoutine, ctx, card, code);
    ++errors;
}

// 129019: data found after a blank field of a list.
void data_after_blank(BulkReadContext& ctx, ReaderCard& card, int field, int& errors) {
    card.arg(2) = field;
    line_error(ctx, card, 129019, errors);
}

// Whether n more rows fit behind the `used` rows of a list. The prescan
// sized the list from the same lines; when they do not fit, error 129016
// (incomplete or incorrect data) counts on the line and the line stores
// nothing, instead of writing past the list.
bool list_room(BulkReadContext& ctx, ReaderCard& card, const IntRows& list, int used, int n,
               int& errors) {
    if (used + n <= list.rows()) return true;
    card.arg(1) = ctx.code != 0 ? ctx.code : card.lcard;
    line_error(ctx, card, 129016, errors);
    return false;
}

// The number of given fields first..9 up to the first blank one.
int given_run(const ReaderCard& card, int first) {
    int n = 0;
    for (int k = first; k <= 9 && card.given(k); ++k) ++n;
    return n;
}

// The number of pairs that append_pairs writes for the line.
int pair_count(const ReaderCard& card) {
    return 1 + (card.given(5) ? 1 : 0) + (card.given(7) ? 1 : 0);
}

// The pair check of fields 5/6 and 7/8; its errors count on the line.
void check_pairs(BulkReadContext& ctx, ReaderCard& card, int code, int& errors) {
    int n = 0;
    kv122p(kRoutine, 5, 6, 7, 8, card.kind(5), card.kind(6), card.kind(7), card.kind(8), code, n);
    ctx.errors += n;
    errors += n;
}

// ---- RBAR, RROD ----

void rbar_rrod(BulkReadContext& ctx, ReaderCard& card, int code) {
    RigidElementReaderState& st = rigid_element_reader;
    const bool rbar = code == kRbar;
    int errors = reader_check(ctx, card, rbar ? kRbarTypes : kRrodTypes);
    if (card.ival(3) == card.ival(4)) line_error(ctx, card, 120007, errors);
    // An RROD names exactly one of CMA and CMB.
    if (!rbar && card.kind(5) == card.kind(6)) line_error(ctx, card, 120004, errors);
    if (errors > 0) return;
    if (rbar) {
        const int row = ++st.inrbar;
        IntRows("IDRBAR", 2)(row, 2) = card.ival(2);
        const IntRows data("IRBAR", 6);
        for (int k = 3; k <= 8; ++k) data(row, k - 2) = card.ival(k);
    } else {
        const int row = ++st.inrrod;
        IntRows("IDRROD", 2)(row, 2) = card.ival(2);
        const IntRows data("IRROD", 4);
        for (int k = 3; k <= 6; ++k) data(row, k - 2) = card.ival(k);
    }
}

// ---- RBE2 ----

// Appends the dependent grids of fields first..9 up to the first blank one.
void append_rbe2_grids(BulkReadContext& ctx, ReaderCard& card, int first) {
    RigidElementReaderState& st = rigid_element_reader;
    const IntRows data("IRBE2", 3);
    const IntRows list("JRBE2", 1);
    const int row = st.inrbe2;
    const int independent = data(row, 1);
    for (int k = first; k <= 9 && card.given(k); ++k) {
        const int grid = card.ival(k);
        list(++st.inrb2g) = grid;
        data(row, 3) = st.inrb2g;
        // Reported; the grid stays in the list.
        if (grid == independent) reader_error(kRoutine, ctx, card, 129319);
    }
}

void rbe2_first(BulkReadContext& ctx, ReaderCard& card) {
    RigidElementReaderState& st = rigid_element_reader;
    int errors = reader_check(ctx, card, kRbe2First);
    const bool fields_ok = errors == 0;
    // The list state belongs to this entry, whether or not it is stored.
    st.rbe2_stored = false;
    bool blank = false;
    for (int k = 6; k <= 9; ++k) {
        if (!card.given(k))
            blank = true;
        else if (blank && fields_ok)
            data_after_blank(ctx, card, k, errors);
    }
    st.iflag = blank ? 1 : 0;
    if (errors > 0) return;
    if (!list_room(ctx, card, IntRows("JRBE2", 1), st.inrb2g, given_run(card, 5), errors)) return;

    const int row = ++st.inrbe2;
    IntRows("IDRBE2", 2)(row, 2) = card.ival(2);
    const IntRows data("IRBE2", 3);
    data(row, 1) = card.ival(3);
    data(row, 2) = card.ival(4);
    data(row, 3) = st.inrb2g;
    st.rbe2_stored = true;
    append_rbe2_grids(ctx, card, 5);
}

void rbe2_continuation(BulkReadContext& ctx, ReaderCard& card) {
    RigidElementReaderState& st = rigid_element_reader;
    int errors = reader_check(ctx, card, kRbe2Cont);
    for (int k = 2; k <= 9; ++k) {
        if (!card.given(k))
            st.iflag = 1;
        else if (st.iflag == 1)
            data_after_blank(ctx, card, k, errors);
    }
    if (errors > 0 || !st.rbe2_stored || !card.given(2)) return;
    if (!list_room(ctx, card, IntRows("JRBE2", 1), st.inrb2g, given_run(card, 2), errors)) return;
    append_rbe2_grids(ctx, card, 2);
}

// ---- RBE1 ----

// Appends the pairs of fields 3/4, 5/6 (field 5 given) and 7/8 (field 7
// given) to a two-column list; first and last rows written come back.
// Returns the number of pairs written.
int append_pairs(const ReaderCard& card, const IntRows& list, int& used, int& first) {
    first = used + 1;
    int written = 0;
    for (int k : {3, 5, 7}) {
        if (k != 3 && !card.given(k)) continue;
        ++used;
        list(used, 1) = card.ival(k);
        list(used, 2) = card.ival(k + 1);
        ++written;
    }
    return written;
}

void rbe1_first(BulkReadContext& ctx, ReaderCard& card) {
    RigidElementReaderState& st = rigid_element_reader;
    st.rbe1_um = 0;
    st.rbe1_independent = 0;
    st.rbe1_closed = 0;
    int errors = reader_check(ctx, card, kRbe1First);
    check_pairs(ctx, card, kRbe1, errors);
    if (errors == 0) list_room(ctx, card, IntRows("JRBE1I", 2), st.inrb1i, pair_count(card), errors);
    st.rbe1_first_errors = errors;
    if (errors > 0) return;

    const int row = ++st.inrbe1;
    IntRows("IDRBE1", 2)(row, 2) = card.ival(2);
    const IntRows data("IRBE1", 4);
    int first = 0;
    const int written = append_pairs(card, IntRows("JRBE1I", 2), st.inrb1i, first);
    data(row, 3) = first;
    data(row, 4) = st.inrb1i;
    st.rbe1_closed = written < 3 ? 1 : 0;
}

void rbe1_continuation(BulkReadContext& ctx, ReaderCard& card) {
    RigidElementReaderState& st = rigid_element_reader;
    const int row = st.inrbe1;
    if (st.rbe1_um == 0 && card.upper(2, 2) == "UM") {
        st.rbe1_um = 1;
        st.rbe1_closed = 0;
        int errors = reader_check(ctx, card, kRbe1Um);
        check_pairs(ctx, card, 0, errors);
        if (errors > 0 || st.rbe1_first_errors > 0) return;
        if (!list_room(ctx, card, IntRows("JRBE1", 2), st.inrb1g, pair_count(card), errors)) return;
        const IntRows data("IRBE1", 4);
        int first = 0;
        const int written = append_pairs(card, IntRows("JRBE1", 2), st.inrb1g, first);
        data(row, 1) = first;
        data(row, 2) = st.inrb1g;
        st.rbe1_closed = written < 3 ? 1 : 0;
        return;
    }

    const bool independent = st.rbe1_um == 0;
    if (independent) {
        // At most one line of independent grids after the first line.
        if (st.rbe1_independent >= 1) {
            reader_error(kRoutine, ctx, card, 129242);
            return;
        }
        st.rbe1_independent = 1;
    }
    int errors = reader_check(ctx, card, kRbe1Pairs);
    check_pairs(ctx, card, 0, errors);
    if (st.rbe1_closed == 1) {
        card.arg(2) = 7;
        card.arg(3) = 8;
        line_error(ctx, card, 129243, errors);
    }
    if (errors > 0 || st.rbe1_first_errors > 0) return;
    if (independent ? !list_room(ctx, card, IntRows("JRBE1I", 2), st.inrb1i, pair_count(card), errors)
                    : !list_room(ctx, card, IntRows("JRBE1", 2), st.inrb1g, pair_count(card), errors))
        return;
    const IntRows data("IRBE1", 4);
    int first = 0;
    int written = 0;
    if (independent) {
        written = append_pairs(card, IntRows("JRBE1I", 2), st.inrb1i, first);
        data(row, 4) = st.inrb1i;
    } else {
        written = append_pairs(card, IntRows("JRBE1", 2), st.inrb1g, first);
        // The first UM row, also when the UM line itself was rejected.
        if (data(row, 1) == 0) data(row, 1) = first;
        data(row, 2) = st.inrb1g;
    }
    st.rbe1_closed = written < 3 ? 1 : 0;
}

// ---- RSPLINE ----

void rspline_first(BulkReadContext& ctx, ReaderCard& card) {
    RigidElementReaderState& st = rigid_element_reader;
    int errors = reader_check(ctx, card, kRsplFirst);
    st.rspl_field9 = false;
    if (errors == 0)
        list_room(ctx, card, IntRows("JRSPL", 2), st.inrspg, card.given(9) ? 4 : 3, errors);
    st.rspl_first_errors = errors;
    if (errors > 0) return;

    const int row = ++st.inrspl;
    IntRows("IDRSPL", 2)(row, 2) = card.ival(2);
    DblRows("RRSPL", 1)(row, 1) = card.given(3) ? card.rval(3) : 0.1;
    const IntRows grids("JRSPL", 2);
    const IntRows data("IRSPL", 3);
    auto put = [&](int grid, int component) {
        ++st.inrspg;
        grids(st.inrspg, 1) = grid;
        grids(st.inrspg, 2) = component;
    };
    put(card.ival(4), 0);
    data(row, 1) = st.inrspg;
    put(card.ival(5), card.ival(6));
    put(card.ival(7), card.ival(8));
    if (card.given(9)) {
        put(card.ival(9), 0);  // its component comes from the next continuation line
        st.rspl_field9 = true;
    }
    data(row, 2) = st.inrspg;
    data(row, 3) = 0;
}

void rspline_continuation(BulkReadContext& ctx, ReaderCard& card) {
    RigidElementReaderState& st = rigid_element_reader;
    int errors = reader_check(ctx, card, kRsplCont);
    // The chain of grids (fields 3, 5, 7, 9) ends at its first blank field.
    bool blank = false;
    for (int k : {3, 5, 7, 9}) {
        if (!card.given(k))
            blank = true;
        else if (blank)
            data_after_blank(ctx, card, k, errors);
    }
    const bool field9 = st.rspl_field9;
    st.rspl_field9 = false;
    if (errors > 0 || st.rspl_first_errors > 0) return;

    const IntRows grids("JRSPL", 2);
    int count = 0;
    for (int k : {3, 5, 7, 9}) {
        if (!card.given(k)) break;
        ++count;
    }
    if (!list_room(ctx, card, grids, st.inrspg, count, errors)) return;
    // Field 2 is the component of a grid left by field 9 of the line before.
    if (field9) grids(st.inrspg, 2) = card.ival(2);
    if (!card.given(3)) return;
    for (int k : {3, 5, 7}) {
        if (!card.given(k)) break;
        ++st.inrspg;
        grids(st.inrspg, 1) = card.ival(k);
        grids(st.inrspg, 2) = card.ival(k + 1);
    }
    if (card.given(9)) {
        ++st.inrspg;
        grids(st.inrspg, 1) = card.ival(9);
        grids(st.inrspg, 2) = 0;
        st.rspl_field9 = true;
    }
    IntRows("IRSPL", 3)(st.inrspl, 2) = st.inrspg;
}

}  // namespace

void kv122p(std::string_view name, int f1, int f2, int f3, int f4, int k1, int k2, int k3, int k4,
            int code, int& nerr) {
    std::array<int, kReaderArgs> iarg{};
    iarg[0] = code;
    if (k1 != k2) {
        iarg[1] = f1;
        iarg[2] = f2;
        kv1299(name, 129240, iarg);
        ++nerr;
    }
    if (k1 == 0 && k2 == 0 && (k3 != 0 || k4 != 0)) {
        iarg[1] = f1;
        iarg[2] = f2;
        iarg[3] = f3;
        iarg[4] = f4;
        kv1299(name, 129241, iarg);
        ++nerr;
    }
    if (k3 != k4) {
        iarg[1] = f3;
        iarg[2] = f4;
        kv1299(name, 129240, iarg);
        ++nerr;
    }
}

void kv12rb(BulkReadContext& ctx, int rbe3_capacity, int& rbe3_slots, int& rbe3_largest) {
    RigidElementReaderState& st = rigid_element_reader;
    ReaderCard& card = st.card;
    Rbe3Tables rbe3;
    rbe3.capacity = rbe3_capacity;
    rbe3.slots = &rbe3_slots;
    rbe3.largest = &rbe3_largest;
    bulk_reader_loop(
        kRoutine, ctx, card,
        [&](int code) {
            switch (code) {
            case kRbar:
            case kRrod:
                rbar_rrod(ctx, card, code);
                break;
            case kRbe2:
                rbe2_first(ctx, card);
                break;
            case kRbe1:
                rbe1_first(ctx, card);
                break;
            case kRspline:
                rspline_first(ctx, card);
                break;
            case kRbe3:
                rbe3_first_line(ctx, card, rbe3);
                break;
            default:
                switch (card.lcard) {
                case kRbe1:
                    rbe1_continuation(ctx, card);
                    break;
                case kRbe2:
                    rbe2_continuation(ctx, card);
                    break;
                case kRbe3:
                    rbe3_continuation(ctx, card, rbe3);
                    break;
                case kRspline:
                    rspline_continuation(ctx, card);
                    break;
                default:
                    // RBAR and RROD take no continuation line.
                    reader_error(kRoutine, ctx, card, 129466);
                    break;
                }
                break;
            }
        },
        takes_code);
}

}  // namespace kelvora
