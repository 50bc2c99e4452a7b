// The grid and scalar point reader kv12rg and the driver's scalar point
// rows and SPOINT repetition check.
#include "input/grid_reader.hpp"

#include <algorithm>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {

GridReaderState grid_reader;

namespace {

constexpr std::string_view kName = "KV12RG";
constexpr int kGrid = 1;
constexpr int kGrdset = 48;
constexpr int kSpoint = 306;

constexpr FieldTypeCodes kGridTypes = {"GRID", "IGT0", "IGE0B", "REALB", "REALB",
                                       "REALB", "IGE0B", "I1C6B", "INTEB", "ANY"};
constexpr FieldTypeCodes kMoveTypes0 = {"+", "I0T1B", "REALB", "REALB", "REALB",
                                        "REALB", "REALB", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kMoveTypes1 = {"+", "I0T1", "RLT0B", "RGT0B", "RLT0B",
                                        "RGT0B", "RLT0B", "RGT0B", "RGT0B", "ANY"};
constexpr FieldTypeCodes kSpointTypes = {"SPOINT", "IGT0", "IGTTHB", "IGT0B", "IGT0B",
                                         "IGT0B", "IGT0B", "IGT0B", "IGT0B", "BLNK"};

// Every movement row starts as "no value given".
void prepare_movement_rows() {
    const IntRows igmove("IGMOVE", 2);
    const DblRows rgmove("RGMOVE", 7);
    for (int m = 1; m <= igmove.rows(); ++m) igmove(m, 2) = 0;
    for (int m = 1; m <= rgmove.rows(); ++m)
        for (int c = 1; c <= 7; ++c) rgmove(m, c) = kMoveNotGiven;
}

// Sets the IDI flags of grid row n from a PS code; an invalid code sets none
// and is error 120004.
void apply_ps(BulkReadContext& ctx, GridReaderState& st, int n, int code) {
    int count = 0;
    kv0461(code, count, st.ids.data());
    if (count < 0) {
        reader_report(kName, ctx, st.card, 120004, kGrid);
        return;
    }
    const IntRows idi("IDI", 6);
    for (int k = 0; k < count; ++k) idi(n, st.ids[static_cast<std::size_t>(k)]) = 1;
}

void read_grid(BulkReadContext& ctx, GridReaderState& st, std::span<const std::int32_t> igdset) {
    ReaderCard& card = st.card;
    reader_check(ctx, card, kGridTypes);
    const bool grdset = igdset.size() >= 4 && igdset[0] == 1;
    const int n = ++st.ingid;
    const int id = card.ival(2);
    IntRows("IDGRID", 2)(n, 2) = id;
    IntRows("ID3GRD", 2)(n, 2) = id;
    const DblRows xyzi("XYZI", 3);
    for (int c = 1; c <= 3; ++c) xyzi(n, c) = card.rval(c + 3);
    const IntRows igcord("IGCORD", 2);
    igcord(n, 1) = card.given(3) ? card.ival(3) : (grdset ? igdset[1] : 0);
    igcord(n, 2) = card.given(7) ? card.ival(7) : (grdset ? igdset[2] : 0);
    const IntRows idi("IDI", 6);
    for (int c = 1; c <= 6; ++c) idi(n, c) = 0;
    if (card.given(8)) {
        IntRows("IGRIDP", 1)(n) = card.ival(8);
        apply_ps(ctx, st, n, card.ival(8));
    } else if (grdset) {
        IntRows("IGRIDP", 1)(n) = 0;
        apply_ps(ctx, st, n, igdset[3]);
    }
}

void read_grid_continuation(BulkReadContext& ctx, GridReaderState& st) {
    ReaderCard& card = st.card;
    if (!card.given(2) || (card.is_int(2) && card.ival(2) == 0)) {
        reader_check(ctx, card, kMoveTypes0);
    } else if (card.is_int(2) && card.ival(2) == 1) {
        reader_check(ctx, card, kMoveTypes1);
    } else {
        card.arg(2) = 2;
        reader_error(kName, ctx, card, 129002);
        return;
    }
    const int m = ++st.ingidm;
    const IntRows igmove("IGMOVE", 2);
    igmove(m, 1) = st.ingid;
    if (card.given(2)) igmove(m, 2) = card.ival(2);
    const DblRows rgmove("RGMOVE", 7);
    for (int f = 3; f <= 9; ++f)
        if (card.given(f)) rgmove(m, f - 2) = card.rval(f);
}

void read_spoint(BulkReadContext& ctx, GridReaderState& st) {
    ReaderCard& card = st.card;
    card.arg(1) = kSpoint;
    const int nbad = kv12ck(ctx.code, card.fields, kSpointTypes);
    const IntRows ispnt("ISPNT", 1);
    bool full = false;
    auto append = [&](std::int32_t id) {
        if (!full && !bounded_append(ispnt, st.nsp, id)) full = true;
    };
    if (card.is_text(3)) {
        int own = 0;
        if (!card.is_int(4)) {
            reader_report(kName, ctx, card, 129016, kSpoint);
            ++own;
        }
        if (nbad == 0 && own == 0 && card.ival(2) >= card.ival(4))
            reader_report(kName, ctx, card, 129093, kSpoint);
        const int first = card.ival(2);
        const int last = card.ival(4);
        append(first);
        for (int id = first; id < last && !full; ++id) append(id + 1);
    } else {
        append(card.ival(2));
        for (int k = 3; k <= 9; ++k)
            if (card.is_int(k)) append(card.ival(k));
    }
    ctx.errors += nbad;
    // The list holds as many ids as the prescan found on valid lines; ids
    // beyond it are dropped with an error rather than written past the list.
    if (full) reader_report(kName, ctx, card, 129016, kSpoint);
}

}  // namespace

void kv12rg(BulkReadContext& ctx, std::span<const std::int32_t> igdset) {
    GridReaderState& st = grid_reader;
    ReaderCard& card = st.card;
    ctx.errors = 0;
    if (st.ingid == 0) prepare_movement_rows();
    for (;;) {
        const LineMark mark = reader_line_start(ctx, card);
        const int code = ctx.code;
        if (mark.read) {
            switch (code) {
                case 0:
                    if (card.lcard == kGrid)
                        read_grid_continuation(ctx, st);
                    else
                        reader_error(kName, ctx, card, 129466);
                    break;
                case kGrid: read_grid(ctx, st, igdset); break;
                case kSpoint: read_spoint(ctx, st); break;
                case 158: ctx.echo_switch = 1; break;
                case 159: ctx.echo_switch = -1; break;
                case kGrdset:
                default: break;  // read by the prescan, or unrecognised: passed over
            }
        }
        reader_line_end(kName, ctx, card, mark);
        if (code != 0 && code != kGrid) return;
        if (ctx.code != 0 && ctx.code != kGrid) return;
    }
}


}  // namespace kelvora
