// The coordinate system and eigenvalue method reader kv12ro.
#include "input/coordinate_reader.hpp"

#include <algorithm>
#include <string>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {

CoordinateReaderState coordinate_reader;

namespace {

constexpr std::string_view kName = "KV12RO";
constexpr int kEigr = 41;
constexpr int kEigrl = 352;

constexpr FieldTypeCodes kEigrTypes = {"EIGR", "IGT0",  "BCD", "REALB", "REALB",
                                       "IGT0B", "IGT0B", "BCD", "BLNK",  "ANY"};
constexpr FieldTypeCodes kPointTypes = {"+", "IGT0",  "IGT0",  "I1T6",  "BLNK",
                                        "IGT0B", "IGT0B", "I1T6B", "BLNK", "BLNK"};
constexpr FieldTypeCodes kEigrlTypes = {"EIGR", "IGT0",  "REALB", "REALB", "IGT0B",
                                        "IGE0B", "IGT0B", "REALB", "BCD",   "ANY"};
constexpr FieldTypeCodes kCord2CTypes = {"+", "REALB", "REALB", "REALB", "BLNK",
                                         "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};

// Normalisation codes of EIGR.
constexpr int kNormMax = 0;
constexpr int kNormMass = 1;
constexpr int kNormMax0 = 2;
constexpr int kNormPoint = 3;

// The arrays of one coordinate system entry type.
struct CordArrays {
    const char* id;    // IDC1x / IDC2x
    const char* data;  // ICRD1x / ICRD2x
    const char* real;  // RCRD2x (CORD2 only)
};
// Codes 42..47: CORD1C, CORD1R, CORD1S, CORD2C, CORD2R, CORD2S.
constexpr CordArrays kCord[6] = {
    {"IDC1C", "ICRD1C", nullptr},  {"IDC1R", "ICRD1R", nullptr},  {"IDC1S", "ICRD1S", nullptr},
    {"IDC2C", "ICRD2C", "RCRD2C"}, {"IDC2R", "ICRD2R", "RCRD2R"}, {"IDC2S", "ICRD2S", "RCRD2S"},
};

int& cord_counter(CoordinateReaderState& st, int code) {
    switch (code) {
        case 42: return st.incd1c;
        case 43: return st.incd1r;
        case 44: return st.incd1s;
        case 45: return st.incd2c;
        case 46: return st.incd2r;
        default: return st.incd2s;
    }
}

bool starts(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// What the reader knows, within one call, about the EIGR in progress.
struct EigrInProgress {
    bool active = false;   // an EIGR was read (not passed over) and its lines follow
    bool written = false;  // its row was written
    int norm = kNormMass;  // its normalisation code
    int nd = 0;            // its number of roots
};

// The method set filter: true when the line is to be read. A requested SID
// counts one more entry in its IDEIGR row.
bool method_requested(const ReaderCard& card, MethodWords& w) {
    if (!card.is_int(2)) return true;
    const int width = std::max(w.ideigr_width, 1);
    const int rows = std::min<int>(w.neigrs, static_cast<int>(w.ideigr.size()) / width);
    if (width < 3 || rows <= 0) return false;
    const int row = kv0431(w.ideigr.data(), width, rows, 2, card.ival(2));
    if (row <= 0) return false;
    ++w.ideigr[static_cast<std::size_t>((row - 1) * width + 2)];
    return true;
}

int bounds_code(const ReaderCard& card, int lower, int upper) {
    return (card.given(lower) ? 1 : 0) + (card.given(upper) ? 2 : 0);
}

void read_eigr(BulkReadContext& ctx, CoordinateReaderState& st, MethodWords& w, EigrInProgress& e) {
    ReaderCard& card = st.card;
    const int nbad = reader_check(ctx, card, kEigrTypes);
    const int before = ctx.errors;
    const std::string method = card.upper(3, 8);
    const std::string norm = card.upper(8, 8);
    const int ne = card.ival(6);
    const int nd = card.ival(7);
    if (starts(method, "LAN") && card.given(4) && card.given(5) && card.rval(4) >= card.rval(5))
        reader_report(kName, ctx, card, 129013, ctx.code);
    if (starts(method, "XSV") && !card.given(5)) reader_report(kName, ctx, card, 129420, ctx.code);
    if (((starts(method, "SUB") || starts(method, "XSV") || starts(method, "LAN")) && nd < 0) ||
        (starts(method, "GIV") && ne < 0))
        reader_report(kName, ctx, card, 120003, ctx.code);
    const bool norm_ok = norm[0] == ' ' || starts(norm, "MASS") || starts(norm, "MAX ") ||
                         starts(norm, "MAX0") || starts(norm, "POINT") || starts(norm, "STIF");
    if (!norm_ok) {
        card.arg(2) = 8;
        reader_report(kName, ctx, card, 129012, ctx.code);
    }

    int norm_code = kNormMass;
    if (starts(norm, "POINT"))
        norm_code = kNormPoint;
    else if (starts(norm, "MAX0"))
        norm_code = kNormMax0;
    else if (starts(norm, "MASS") || starts(norm, "STIFF"))
        norm_code = kNormMass;
    else if (norm == "MAX     ")
        norm_code = kNormMax;

    const int r = ++w.ineigr;
    e = EigrInProgress{true, false, norm_code, nd};
    if (nbad != 0 || ctx.errors != before) return;

    const IntRows ieigr("IEIGR", 6);
    ieigr(r, 1) = card.ival(2);
    ieigr(r, 2) = nd;
    ieigr(r, 3) = ne;
    int method_code = 1;
    if (method == "SUB     ") {
        method_code = 1;
    } else if (method == "GIV     ") {
        method_code = 2;
        unit_write(kvc11i(4), " GIVEN'S METHOD IS NOT AVAILABLE AT THIS TIME.");
        ++ctx.errors;
    } else if (method == "LAN     ") {
        method_code = 3;
    } else if (method == "XSV     ") {
        method_code = 5;
    } else {
        card.arg(2) = 3;
        reader_report(kName, ctx, card, 129011, ctx.code);
    }
    ieigr(r, 4) = method_code;
    ieigr(r, 5) = norm_code;
    ieigr(r, 6) = 0;
    const DblRows reigr("REIGR", 3);
    reigr(r, 1) = card.rval(4);
    reigr(r, 2) = card.rval(5);
    reigr(r, 3) = 0.0;
    const IntRows iieigr("IIEIGR", 3);
    iieigr(r, 1) = bounds_code(card, 4, 5);
    iieigr(r, 2) = 0;
    iieigr(r, 3) = 0;
    if (norm_code == kNormPoint) st.iflag = 0;
    e.written = true;
}

void read_eigr_points(BulkReadContext& ctx, CoordinateReaderState& st, MethodWords& w,
                      const EigrInProgress& e) {
    ReaderCard& card = st.card;
    const int nbad = reader_check(ctx, card, kPointTypes);
    const int before = ctx.errors;
    if (nbad == 0 && e.norm != kNormPoint) reader_report(kName, ctx, card, 129189, card.lcard);
    for (const int f : {2, 6}) {
        const int given = (card.ival(f) != 0) + (card.ival(f + 1) != 0) + (card.ival(f + 2) != 0);
        if (given != 0 && given != 3) reader_report(kName, ctx, card, 129008, card.lcard);
    }
    for (const int f : {2, 6}) {
        if (card.is_int(f) && card.ival(f) > e.nd) {
            card.arg(2) = card.ival(f);
            card.arg(3) = e.nd;
            reader_report(kName, ctx, card, 129190, card.lcard);
        }
    }
    // The points of an EIGR whose own line failed are checked but not kept:
    // its row stays empty.
    if (nbad == 0 && ctx.errors == before && e.written) {
        const int reserved = w.ineigl;
        if (st.iflag == 0) {
            IntRows("IEIGR", 6)(w.ineigr, 6) = reserved + 1;
            st.iflag = 1;
        }
        const IntRows ieigrl("IEIGRL", 2);
        ieigrl(reserved + card.ival(2), 1) = card.ival(3);
        ieigrl(reserved + card.ival(2), 2) = card.ival(4);
        if (card.is_int(6)) {
            ieigrl(reserved + card.ival(6), 1) = card.ival(7);
            ieigrl(reserved + card.ival(6), 2) = card.ival(8);
        }
    }
    // After the last continuation of the EIGR, one row per mode is reserved.
    if (ctx.code_at(ctx.pointer + 1) != 0) w.ineigl += std::max(e.nd, 0);
}

void read_eigrl(BulkReadContext& ctx, CoordinateReaderState& st, MethodWords& w) {
    ReaderCard& card = st.card;
    const int nbad = reader_check(ctx, card, kEigrlTypes);
    const int before = ctx.errors;
    if (card.given(3) && card.given(4) && card.rval(3) >= card.rval(4))
        reader_report(kName, ctx, card, 129350, ctx.code);
    if (card.given(6) && (card.ival(6) < 0 || card.ival(6) > 3))
        reader_report(kName, ctx, card, 129355, ctx.code);
    if (card.given(7) && (card.ival(7) < 1 || card.ival(7) > 15))
        reader_report(kName, ctx, card, 129356, ctx.code);
    const std::string norm = card.upper(9, 4);
    if (norm[0] != ' ' && norm != "MASS" && norm != "MAX " && norm != "STIF") {
        card.arg(2) = 9;
        reader_report(kName, ctx, card, 129351, ctx.code);
    }
    const int r = ++w.ineigr;
    if (nbad != 0 || ctx.errors != before) return;
    const IntRows ieigr("IEIGR", 6);
    ieigr(r, 1) = card.ival(2);
    ieigr(r, 2) = card.ival(5);
    ieigr(r, 3) = 0;
    ieigr(r, 4) = 3;
    ieigr(r, 5) = norm == "MAX " ? 2 : 1;
    ieigr(r, 6) = 0;
    const DblRows reigr("REIGR", 3);
    reigr(r, 1) = card.rval(3);
    reigr(r, 2) = card.rval(4);
    reigr(r, 3) = card.rval(8);
    const IntRows iieigr("IIEIGR", 3);
    iieigr(r, 1) = bounds_code(card, 3, 4);
    iieigr(r, 2) = card.ival(6);
    iieigr(r, 3) = card.ival(7);
}

void read_cord1(BulkReadContext& ctx, CoordinateReaderState& st) {
    ReaderCard& card = st.card;
    const int code = ctx.code;
    const FieldTypeCodes types = {"CORD1", "IGT0",  "IGT0",  "IGT0",  "IGT0",
                                  "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
    const int nbad = reader_check(ctx, card, types);
    const int before = ctx.errors;
    const bool second = card.given(6);
    auto repeated = [&](int first) {
        const std::int32_t grids[3] = {card.ival(first), card.ival(first + 1), card.ival(first + 2)};
        int pairs = 0;
        int zeros = 0;
        kv0462(grids, 3, pairs, zeros);
        return pairs > 0;
    };
    if (repeated(3)) reader_report(kName, ctx, card, 120007, code);
    if (second && repeated(7)) reader_report(kName, ctx, card, 120007, code);
    if (nbad == 0 && ctx.errors == before) {
        int integers = 0;
        int blanks = 0;
        for (int f = 6; f <= 9; ++f) {
            integers += card.is_int(f) ? 1 : 0;
            blanks += card.given(f) ? 0 : 1;
        }
        if (integers != 4 && blanks != 4) reader_report(kName, ctx, card, 129008, code);
    }
    int& counter = cord_counter(st, code);
    const int n = counter + 1;
    counter += second ? 2 : 1;
    if (nbad != 0 || ctx.errors != before) return;
    const CordArrays& a = kCord[code - 42];
    const IntRows id(a.id, 3);
    const IntRows grids(a.data, 3);
    id(n, 3) = card.ival(2);
    for (int c = 1; c <= 3; ++c) grids(n, c) = card.ival(2 + c);
    if (second) {
        id(n + 1, 3) = card.ival(6);
        for (int c = 1; c <= 3; ++c) grids(n + 1, c) = card.ival(6 + c);
    }
}

void read_cord2(BulkReadContext& ctx, CoordinateReaderState& st, bool& written) {
    ReaderCard& card = st.card;
    const int code = ctx.code;
    const FieldTypeCodes types = {"CORD2", "IGT0",  "IGE0B", "REALB", "REALB",
                                  "REALB", "REALB", "REALB", "REALB", "ANY"};
    const int nbad = reader_check(ctx, card, types);
    const int n = ++cord_counter(st, code);
    written = false;
    if (nbad != 0) return;
    const CordArrays& a = kCord[code - 42];
    IntRows(a.id, 3)(n, 3) = card.ival(2);
    IntRows(a.data, 1)(n, 1) = card.ival(3);
    const DblRows values(a.real, 9);
    for (int c = 1; c <= 6; ++c) values(n, c) = card.rval(c + 3);
    written = true;
}

void read_cord2_third_point(BulkReadContext& ctx, CoordinateReaderState& st, bool written) {
    ReaderCard& card = st.card;
    const int nbad = reader_check(ctx, card, kCord2CTypes);
    // A continuation of a CORD2 whose own line failed leaves the empty row as it is.
    if (nbad != 0 || !written) return;
    const CordArrays& a = kCord[card.lcard - 42];
    const DblRows values(a.real, 9);
    const int n = cord_counter(st, card.lcard);
    for (int c = 1; c <= 3; ++c) values(n, 6 + c) = card.rval(1 + c);
}

bool takes(int code) { return code == 0 || (code >= 41 && code <= 47) || code == kEigrl; }

}  // namespace

void kv12ro(BulkReadContext& ctx, MethodWords& words) {
    CoordinateReaderState& st = coordinate_reader;
    ReaderCard& card = st.card;
    EigrInProgress eigr;       // the EIGR of this call whose lines are read
    bool skip_eigr = false;    // the last EIGR was passed over (set not requested)
    bool cord2_written = false;
    ctx.errors = 0;
    for (;;) {
        const LineMark mark = reader_line_start(ctx, card);
        const int code = ctx.code;
        if (mark.read) {
            if (code == 0) {
                if (card.lcard == kEigr) {
                    if (!skip_eigr && eigr.active) read_eigr_points(ctx, st, words, eigr);
                } else if (card.lcard == 45 || card.lcard == 46 || card.lcard == 47) {
                    read_cord2_third_point(ctx, st, cord2_written);
                } else {
                    reader_error(kName, ctx, card, 129466);
                }
            } else if (code == kEigr || code == kEigrl) {
                eigr = EigrInProgress{};
                skip_eigr = !method_requested(card, words);
                if (!skip_eigr) {
                    if (code == kEigr)
                        read_eigr(ctx, st, words, eigr);
                    else
                        read_eigrl(ctx, st, words);
                }
            } else if (code >= 42 && code <= 44) {
                read_cord1(ctx, st);
            } else if (code >= 45 && code <= 47) {
                read_cord2(ctx, st, cord2_written);
            }
        }
        reader_line_end(kName, ctx, card, mark);
        if (!takes(ctx.code)) return;
    }
}

}  // namespace kelvora
