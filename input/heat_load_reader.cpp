// The heat load reader kv12rq.
#include "input/heat_load_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "input/input_messages.hpp"
#include "util/tables.hpp"

namespace kelvora {

HeatLoadReaderState heat_load_reader;

namespace {

constexpr int kQbdy1 = 77;
constexpr int kQbdy2 = 78;
constexpr int kQhbdy = 79;
constexpr int kQvect = 80;
constexpr int kQvol = 81;

constexpr int kBadVector = 120011;
constexpr int kIncomplete = 129016;
constexpr int kDataAfterBlank = 129019;
constexpr int kBadShape = 129034;
constexpr int kAllZero = 129045;
constexpr int kRepeatedGrids = 129046;
constexpr int kGridCount = 129052;
constexpr int kAreaNotAllowed = 129055;
constexpr int kNoContinuation = 129056;
constexpr int kAreaNotPositive = 129057;

constexpr FieldTypeCodes kListTypes = {"", "IGT0", "RNE0", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kThruTypes = {"", "IGT0", "RNE0", "IGT0", "THRU", "IGT0", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kQbdy2Types = {"QBDY2", "IGT0", "IGT0", "REALB", "REALB", "REALB", "REALB", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kQhbdyTypes = {"QHBDY", "IGT0", "BCD", "REA", "RGT0B", "IGT0", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kQvectListTypes = {"QVECT", "IGT0", "REA", "REALB", "REALB", "REALB", "IGT0", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kQvectThruTypes = {"QVECT", "IGT0", "REA", "REALB", "REALB", "REALB", "IGT0", "THRU", "IGT0B", "ANY"};
constexpr FieldTypeCodes kQvectContTypes = {"+", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};

// One QHBDY shape: the word, the characters compared, its code, the grids it
// needs and whether it takes an area factor.
struct Shape {
    std::string_view word;
    int code;
    int grids;
    bool area;
};
constexpr std::array<Shape, 5> kShapes = {{{"POINT", 1, 1, true},
                                           {"LINE", 2, 2, true},
                                           {"REV", 3, 2, false},
                                           {"AREA3", 4, 3, false},
                                           {"AREA4", 5, 4, false}}};

// The names of the element list arrays of one entry kind.
struct ListArrays {
    std::string_view rows;  // IQBDY1, IQVECT, IQVOL
    std::string_view list;  // JQBDY1, JQVECT, JQVOL
};

struct HeatLine {
    BulkReadContext& ctx;
    HeatLoadDriverWords& w;
    HeatLoadReaderState& st;
    ReaderCard& card;

    void error(int code) { reader_error(kHeatLoadRoutine, ctx, card, code); }
    void error_at(int code, int field) {
        card.arg(2) = field;
        error(code);
    }

    // Set look-up of a first line. False when the entry is passed over.
    bool requested() {
        st.skip = false;
        if (!card.is_int(2)) return true;
        const IntRows idheat("IDHEAT", w.idheat_width);
        const int nrow = std::min(w.idheat_rows, idheat.rows());
        const int row = nrow > 0 ? kv0431(&idheat(1, 1), w.idheat_width, nrow, 2, card.ival(2)) : 0;
        if (row == 0) {
            st.skip = true;
            return false;
        }
        ++idheat(row, 3);
        return true;
    }

    // The blank rule over fields first..last: the first blank ends the list,
    // each field given after it is error 129019. Returns true when every
    // field was given.
    bool blank_rule(int first, int last) {
        bool blank = false;
        for (int k = first; k <= last; ++k) {
            if (!card.given(k))
                blank = true;
            else if (blank)
                error_at(kDataAfterBlank, k);
        }
        return !blank;
    }

    // Writes a row (set, n, n) of an element list entry and its elements:
    // element 1 (field e1) and either the THRU range up to field e1 + 2 or
    // the fields after e1 up to 9 while given. On overflow the row is taken
    // back and 129016 reported; returns the row, or 0.
    int store_list(const ListArrays& names, int& rows_used, int& list_used, int e1, bool thru) {
        const IntRows rows(names.rows, 3);
        const IntRows list(names.list, 1);
        const int rows0 = rows_used;
        const int list0 = list_used;
        bool fits = rows_used < rows.rows() && bounded_append(list, list_used, card.ival(e1));
        if (fits && thru) {
            const std::int32_t lo = card.ival(e1);
            const std::int32_t hi = card.ival(e1 + 2);
            for (std::int64_t id = static_cast<std::int64_t>(lo) + 1; fits && id <= hi; ++id)
                fits = bounded_append(list, list_used, static_cast<std::int32_t>(id));
        } else if (fits) {
            for (int k = e1 + 1; fits && k <= 9 && card.given(k); ++k)
                fits = bounded_append(list, list_used, card.ival(k));
        }
        if (!fits) {
            // The list is longer than its array: the entry is not kept.
            rows_used = rows0;
            list_used = list0;
            card.arg(1) = ctx.code;
            error(kIncomplete);
            return 0;
        }
        const int r = ++rows_used;
        rows(r, 1) = card.ival(2);
        rows(r, 2) = list0 + 1;
        rows(r, 3) = list_used;
        return r;
    }

    void qbdy1_qvol();
    void qbdy2();
    void qhbdy();
    void qvect();
    void qvect_continuation();
};

// QBDY1 and QVOL: one value on a list of elements.
void HeatLine::qbdy1_qvol() {
    const bool thru = card.is_text(5);
    const int errors0 = ctx.errors;
    const int nbad = reader_check(ctx, card, thru ? kThruTypes : kListTypes);
    if (!thru && nbad == 0) st.iflag2 = blank_rule(5, 9) ? 0 : 1;
    if (ctx.errors != errors0) return;
    const bool qbdy1 = ctx.code == kQbdy1;
    const ListArrays names = qbdy1 ? ListArrays{"IQBDY1", "JQBDY1"} : ListArrays{"IQVOL", "JQVOL"};
    int& rows_used = qbdy1 ? w.iqbdy1 : w.iqvol;
    int& list_used = qbdy1 ? w.jqbdy1 : w.jqvol;
    const int r = store_list(names, rows_used, list_used, 4, thru);
    if (r == 0) return;
    const DblRows values(qbdy1 ? "RQBDY1" : "RQVOL", 1);
    values(r) = card.rval(3);
}

// QBDY2: four corner values on one element.
void HeatLine::qbdy2() {
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kQbdy2Types);
    if (card.rval(4) == 0.0 && card.rval(5) == 0.0 && card.rval(6) == 0.0 && card.rval(7) == 0.0)
        error(kAllZero);
    if (ctx.errors != errors0) return;
    const IntRows rows("IQBDY2", 2);
    const DblRows values("RQBDY2", 4);
    const int r = ++w.iqbdy2;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = card.ival(3);
    for (int k = 1; k <= 4; ++k) values(r, k) = card.rval(k + 3);
}

// QHBDY: a value with an area factor on one to four grids.
void HeatLine::qhbdy() {
    const std::string word = card.upper(3, 5);
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
        if (word.compare(0, s.word.size(), s.word) == 0) {
            shape = &s;
            break;
        }
    }
    // The shapes without an area factor take it as 0.0 or blank.
    FieldTypeCodes types = kQhbdyTypes;
    if (shape != nullptr && !shape->area) types[4] = "RGE0B";
    const int errors0 = ctx.errors;
    const int nbad = reader_check(ctx, card, types);
    if (nbad == 0) blank_rule(7, 9);
    if (shape == nullptr) error(kBadShape);

    const double area = card.rval(5);
    if (shape == nullptr || shape->area) {
        if (!(area > 0.0)) reader_warning(kHeatLoadRoutine, ctx, card, kAreaNotPositive);
    } else if (area != 0.0) {
        error(kAreaNotAllowed);
    }

    std::array<std::int32_t, 4> grids{};
    int ngrid = 0;
    for (int k = 6; k <= 9; ++k) {
        grids[static_cast<std::size_t>(k - 6)] = card.ival(k);
        if (card.ival(k) != 0) ++ngrid;
    }
    if (shape != nullptr && ngrid != shape->grids) error(kGridCount);
    if (ctx.errors != errors0) return;

    const IntRows rows("IQHBDY", 6);
    const DblRows values("RQHBDY", 2);
    const int r = ++w.iqhbdy;
    rows(r, 1) = card.ival(2);
    rows(r, 2) = shape->code;
    for (int k = 1; k <= 4; ++k) rows(r, k + 2) = grids[static_cast<std::size_t>(k - 1)];
    values(r, 1) = area;
    values(r, 2) = card.rval(4);

    // Repeated grids among those counted: a warning (printed and counted as
    // one, as the element readers do with this code), and the row stays.
    int pairs = 0;
    int zeros = 0;
    kv0462(grids.data(), ngrid, pairs, zeros);
    if (pairs > 0) {
        card.arg(1) = ctx.code;
        card.arg(2) = card.ival(2);
        kv1299(kHeatLoadRoutine, -kRepeatedGrids, card.iarg, card.rarg);
        ++ctx.iwarn;
    }
}

// QVECT: a value with a direction on a list of elements.
void HeatLine::qvect() {
    st.qvect_stored = false;
    const bool thru = card.is_text(8);
    const int errors0 = ctx.errors;
    const int nbad = reader_check(ctx, card, thru ? kQvectThruTypes : kQvectListTypes);
    if (nbad == 0) {
        blank_rule(8, 9);
        st.iflag2 = card.given(7) && card.given(8) && card.given(9) ? 0 : 1;
    } else {
        st.iflag2 = 0;
    }
    if (card.rval(4) == 0.0 && card.rval(5) == 0.0 && card.rval(6) == 0.0) error(kBadVector);
    if (ctx.errors != errors0) return;
    const int r = store_list({"IQVECT", "JQVECT"}, w.iqvect, w.jqvect, 7, thru);
    if (r == 0) return;
    const DblRows values("RQVECT", 4);
    for (int k = 1; k <= 4; ++k) values(r, k) = card.rval(k + 2);
    st.qvect_stored = true;
}

// A continuation of QVECT: more elements of its list.
void HeatLine::qvect_continuation() {
    if (st.skip) return;
    card.arg(1) = card.lcard;
    const int errors0 = ctx.errors;
    reader_check(ctx, card, kQvectContTypes);
    for (int k = 2; k <= 9; ++k) {
        if (!card.given(k))
            st.iflag2 = 1;
        else if (st.iflag2 == 1)
            error_at(kDataAfterBlank, k);
    }
    if (ctx.errors != errors0 || !st.qvect_stored || !card.given(2)) return;
    const IntRows rows("IQVECT", 3);
    const IntRows list("JQVECT", 1);
    for (int k = 2; k <= 9 && card.given(k); ++k) {
        if (!bounded_append(list, w.jqvect, card.ival(k))) {
            // The list is longer than its array: the rest of the entry is dropped.
            card.arg(1) = kQvect;
            error(kIncomplete);
            st.qvect_stored = false;
            break;
        }
    }
    rows(w.iqvect, 3) = w.jqvect;
}

void handle_line(HeatLine& l) {
    ReaderCard& card = l.card;
    const int code = l.ctx.code;
    if (code == 0) {
        if (card.lcard == kQvect) {
            l.qvect_continuation();
            return;
        }
        card.arg(1) = card.lcard;
        l.error(kNoContinuation);
        return;
    }
    if (!l.requested()) return;
    switch (code) {
        case kQbdy1:
        case kQvol: l.qbdy1_qvol(); break;
        case kQbdy2: l.qbdy2(); break;
        case kQhbdy: l.qhbdy(); break;
        case kQvect: l.qvect(); break;
        default: break;
    }
}

}  // namespace

void kv12rq(BulkReadContext& ctx, HeatLoadDriverWords& words) {
    HeatLoadReaderState& st = heat_load_reader;
    HeatLine line{ctx, words, st, st.card};
    bulk_reader_loop(
        kHeatLoadRoutine, ctx, st.card, [&](int) { handle_line(line); },
        [](int code) { return code >= kQbdy1 && code <= kQvol; });
}

}  // namespace kelvora
