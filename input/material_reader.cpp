// The material reader: MAT1, MAT2, MAT3, MAT4, MAT5, MAT8 and MAT9.
#include "input/material_reader.hpp"

#include <cmath>
#include <string_view>

namespace kelvora {

MaterialReaderState material_reader;

namespace {

constexpr std::string_view kRoutine = "KV12RM";

constexpr int kMat1 = 19;
constexpr int kMat2 = 20;
constexpr int kMat8 = 21;
constexpr int kMat9 = 22;
constexpr int kMat4 = 73;
constexpr int kMat5 = 74;
constexpr int kMat3 = 314;

// Field types of each line layout (field 1 is not examined; field 10 is the
// continuation field).
constexpr FieldTypeCodes kMat1Main = {"MAT1",  "IGT0",  "REALB", "REALB", "REALB",
                                      "RGE0B", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kMat1Cont = {"+",    "RGT0B", "RNE0B", "RGT0B", "BLNK",
                                      "BLNK", "BLNK",  "BLNK",  "BLNK",  "ANY"};
constexpr FieldTypeCodes kMat2Main = {"MAT2",  "IGT0",  "RGT0",  "REALB", "REALB",
                                      "RGT0",  "REALB", "RGT0B", "RGE0B", "ANY"};
constexpr FieldTypeCodes kMat2Cont = {"+",     "REALB", "REALB", "REALB", "REALB",
                                      "REALB", "RGT0B", "RNE0B", "RGT0B", "ANY"};
constexpr FieldTypeCodes kMat3Main = {"MAT3", "IGT0", "RGT0", "RGT0",  "RGT0",
                                      "REA",  "REA",  "REA",  "RGE0B", "ANY"};
constexpr FieldTypeCodes kMat3Cont = {"+",     "BLNK",  "BLNK",  "RGE0",  "REALB",
                                      "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kMat8Main = {"MAT8", "IGT0",  "RNE0",  "RNE0",  "REA",
                                      "RGT0", "RGE0B", "RGE0B", "REALB", "ANY"};
constexpr FieldTypeCodes kMat8Cont1 = {"+",     "REALB", "REALB", "REALB", "RGE0B",
                                       "REALB", "RGE0B", "REALB", "RGT0B", "ANY"};
constexpr FieldTypeCodes kMat8Cont2 = {"+",    "REALB", "REALB", "REALB", "BLNK",
                                       "BLNK", "BLNK",  "BLNK",  "BLNK",  "ANY"};
constexpr FieldTypeCodes kMat9Main = {"MAT9",  "IGT0",  "REALB", "REALB", "REALB",
                                      "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kMat9Cont12 = {"+",     "REALB", "REALB", "REALB", "REALB",
                                        "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kMat9Cont2 = {"+",     "REALB", "REALB", "REALB", "REALB",
                                       "REALB", "REALB", "RGE0B", "REALB", "ANY"};
constexpr FieldTypeCodes kMat9Cont3 = {"+",     "REALB", "REALB", "REALB", "REALB",
                                       "REALB", "REALB", "REALB", "BLNK",  "ANY"};
constexpr FieldTypeCodes kMat4Main = {"MAT4", "IGT0", "RGT0", "BLNK", "BLNK",
                                      "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kMat5Main = {"MAT5",  "IGT0",  "RGT0",  "REALB", "REALB",
                                      "RGT0",  "REALB", "RGT0B", "BLNK",  "ANY"};

// A compression strength limit is always stored negative (a given 0.0 as -0.0).
double compression(double v) { return v < 0.0 ? v : -v; }

bool is_material(int code) {
    return code == kMat1 || code == kMat2 || code == kMat8 || code == kMat9 || code == kMat4 ||
           code == kMat5 || code == kMat3;
}

// Copies fields first..last of the card into columns col, col + 1, ... of a row.
void copy_fields(const ReaderCard& card, const DblRows& r, int row, int first, int last, int col) {
    for (int k = first; k <= last; ++k) r(row, col + k - first) = card.rval(k);
}

void zero_columns(const DblRows& r, int row, int first, int last) {
    for (int c = first; c <= last; ++c) r(row, c) = 0.0;
}

// MAT1 main line (fields passed): values, missing elastic constant, check.
void mat1_main(BulkReadContext& ctx, ReaderCard& card, int row) {
    const IntRows id("IDMAT1", 3);
    const DblRows r("RMAT1", 10);
    const int mid = card.ival(2);
    id(row, 3) = mid;
    double e = card.rval(3);
    double g = card.rval(4);
    double nu = card.rval(5);
    r(row, 4) = card.rval(6);
    r(row, 5) = card.rval(7);  // A (0 when blank)
    r(row, 6) = card.rval(8);  // TREF (0 when blank)
    r(row, 10) = card.rval(9);
    zero_columns(r, row, 7, 9);  // ST, SC, SS come from a continuation line

    const bool e_given = card.given(3);
    const bool g_given = card.given(4);
    const bool nu_given = card.given(5);
    if (!e_given && !g_given) reader_error(kRoutine, ctx, card, 120010);

    bool check = true;
    if (!nu_given) {
        if (!e_given) {
            e = 0.0;
            nu = 0.0;
            check = false;
        } else if (!g_given) {
            nu = 0.0;
            g = 0.0;
            check = false;
        } else {
            // A shear modulus of 0 gives no Poisson's ratio; the check
            // below warns about it (r = 1.0e35).
            nu = g != 0.0 ? e * 0.5 / g - 1.0 : 0.0;
        }
    } else if (!e_given) {
        e = 2.0 * (1.0 + nu) * g;
    } else if (!g_given) {
        // NU = -1 gives no shear modulus; G stays 0 and the check warns.
        g = 1.0 + nu != 0.0 ? e * 0.5 / (1.0 + nu) : 0.0;
    }
    r(row, 1) = e;
    r(row, 2) = nu;
    r(row, 3) = g;

    if (!check) return;
    const double denom = 2.0 * (1.0 + nu) * g;
    const double ratio = g == 0.0 || denom == 0.0 ? 1.0e35 : std::fabs(1.0 - e / denom);
    if (e < 0.0 || g < 0.0 || nu < 0.0 || nu > 0.5 || ratio > 0.01) {
        card.arg(2) = mid;
        reader_warning(kRoutine, ctx, card, 128001);
    }
}

void main_line(BulkReadContext& ctx, ReaderCard& card, int code) {
    MaterialReaderState& st = material_reader;
    switch (code) {
    case kMat1: {
        const int row = ++st.inmat1;
        if (reader_check(ctx, card, kMat1Main) > 0) return;
        mat1_main(ctx, card, row);
        return;
    }
    case kMat2: {
        const int row = ++st.inmat2;
        if (reader_check(ctx, card, kMat2Main) > 0) return;
        const DblRows r("RMAT2", 15);
        IntRows("IDMAT2", 3)(row, 3) = card.ival(2);
        copy_fields(card, r, row, 3, 9, 1);
        zero_columns(r, row, 8, 14);
        return;
    }
    case kMat3: {
        const int row = ++st.inmat3;
        if (reader_check(ctx, card, kMat3Main) > 0) return;
        const DblRows r("RMAT3", 13);
        IntRows("IDMAT3", 3)(row, 3) = card.ival(2);
        copy_fields(card, r, row, 3, 9, 1);
        zero_columns(r, row, 8, 13);
        // The continuation line (GZX, expansion, TREF, GE) is required.
        if (ctx.code_at(ctx.pointer + 1) != 0) {
            card.arg(2) = card.ival(2);
            reader_error(kRoutine, ctx, card, 120050);
        }
        return;
    }
    case kMat8: {
        const int row = ++st.inmat8;
        if (reader_check(ctx, card, kMat8Main) > 0) return;
        const DblRows r("RMAT8", 18);
        IntRows("IDMAT8", 3)(row, 3) = card.ival(2);
        copy_fields(card, r, row, 3, 9, 1);
        zero_columns(r, row, 8, 14);
        card.arg(2) = card.ival(2);
        const double e1 = card.rval(3);
        const double e2 = card.rval(4);
        const double v12 = card.rval(5);
        if (1.0 - v12 * v12 * e2 / e1 < 0.0) reader_warning(kRoutine, ctx, card, 128004);
        return;
    }
    case kMat9: {
        const int row = ++st.inmat9;
        if (reader_check(ctx, card, kMat9Main) > 0) return;
        const DblRows r("RMAT9", 30);
        IntRows("IDMAT9", 3)(row, 3) = card.ival(2);
        copy_fields(card, r, row, 3, 9, 1);
        zero_columns(r, row, 8, 14);
        return;
    }
    case kMat4: {
        const int row = ++st.inmat4;
        if (reader_check(ctx, card, kMat4Main) > 0) return;
        IntRows("IDMAT4", 3)(row, 3) = card.ival(2);
        DblRows("RMAT4", 1)(row, 1) = card.rval(3);
        return;
    }
    case kMat5: {
        const int row = ++st.inmat5;
        if (reader_check(ctx, card, kMat5Main) > 0) return;
        IntRows("IDMAT5", 3)(row, 3) = card.ival(2);
        copy_fields(card, DblRows("RMAT5", 6), row, 3, 8, 1);
        return;
    }
    default:
        return;
    }
}

// MAT8 second continuation: GE, F12, STRN and the stability check of F12.
void mat8_second(BulkReadContext& ctx, ReaderCard& card, int row) {
    const DblRows r("RMAT8", 18);
    r(row, 16) = card.rval(2);
    r(row, 17) = card.rval(3);
    r(row, 18) = card.rval(4);
    if (!card.is_real(3)) return;
    const double xt = r(row, 11);
    const double xc = r(row, 12);
    const double yt = r(row, 13);
    const double yc = r(row, 14);
    if (xt == 0.0 || xc == 0.0 || yt == 0.0 || yc == 0.0) return;
    const double f11 = -1.0 / (xt * xc);
    const double f22 = -1.0 / (yt * yc);
    const double f12 = card.rval(3);
    if (f11 * f22 - f12 * f12 <= 0.0) {
        // The MID of the entry's own row (0 when its main line failed).
        card.arg(2) = IntRows("IDMAT8", 3)(row, 3);
        card.rarg_at(1) = std::sqrt(std::fabs(f11 * f22));
        reader_error(kRoutine, ctx, card, 129168);
    }
}

void continuation_line(BulkReadContext& ctx, ReaderCard& card) {
    MaterialReaderState& st = material_reader;
    switch (card.lcard) {
    case kMat1: {
        if (reader_check(ctx, card, kMat1Cont) > 0) return;
        const DblRows r("RMAT1", 10);
        const int row = st.inmat1;
        const double st_value = card.rval(2);
        r(row, 7) = st_value;
        r(row, 8) = card.given(3) ? compression(card.rval(3)) : -st_value;
        r(row, 9) = card.rval(4);
        return;
    }
    case kMat2: {
        if (reader_check(ctx, card, kMat2Cont) > 0) return;
        const DblRows r("RMAT2", 15);
        const int row = st.inmat2;
        copy_fields(card, r, row, 2, 5, 8);  // A1, A2, A12, TO
        r(row, 15) = card.rval(6);           // GE
        r(row, 12) = card.rval(7);           // ST
        r(row, 13) = card.given(8) ? compression(card.rval(8)) : 0.0;
        r(row, 14) = card.rval(9);  // SS
        return;
    }
    case kMat3: {
        if (reader_check(ctx, card, kMat3Cont) > 0) return;
        copy_fields(card, DblRows("RMAT3", 13), st.inmat3, 4, 9, 8);
        return;
    }
    case kMat8: {
        const int row = st.inmat8;
        if (card.lcont == 1) {
            if (reader_check(ctx, card, kMat8Cont1) > 0) return;
            const DblRows r("RMAT8", 18);
            copy_fields(card, r, row, 2, 5, 8);  // A1, A2, TREF, XT
            r(row, 12) = card.given(6) ? compression(card.rval(6)) : -card.rval(5);
            r(row, 13) = card.rval(7);
            r(row, 14) = card.given(8) ? compression(card.rval(8)) : -card.rval(7);
            r(row, 15) = card.rval(9);
        } else if (card.lcont == 2) {
            if (reader_check(ctx, card, kMat8Cont2) > 0) return;
            mat8_second(ctx, card, row);
        }
        // A third or later continuation carries nothing of a MAT8.
        return;
    }
    case kMat9: {
        const int row = st.inmat9;
        const DblRows r("RMAT9", 30);
        if (card.lcont == 1) {
            if (reader_check(ctx, card, kMat9Cont12) > 0) return;
            copy_fields(card, r, row, 2, 9, 8);
        } else if (card.lcont == 2) {
            if (reader_check(ctx, card, kMat9Cont2) > 0) return;
            copy_fields(card, r, row, 2, 9, 16);
        } else if (card.lcont == 3) {
            if (reader_check(ctx, card, kMat9Cont3) > 0) return;
            copy_fields(card, r, row, 2, 8, 24);
        }
        return;
    }
    default:
        // MAT4 and MAT5 take no continuation line.
        reader_error(kRoutine, ctx, card, 129466);
        return;
    }
}

}  // namespace

void kv12rm(BulkReadContext& ctx) {
    ReaderCard& card = material_reader.card;
    bulk_reader_loop(
        kRoutine, ctx, card,
        [&](int code) {
            if (code == 0)
                continuation_line(ctx, card);
            else
                main_line(ctx, card, code);
        },
        is_material);
}

}  // namespace kelvora
