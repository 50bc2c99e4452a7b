// The distortion limit (DISTOR) and direct matrix input (DMIG) reader.
#include "input/distortion_dmig_reader.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/data_manager.hpp"
#include "input/card_normaliser.hpp"
#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/bulk_fields.hpp"
#include "util/tables.hpp"

namespace kelvora {

DistortionDmigReaderState distortion_dmig_reader;

namespace {

constexpr std::string_view kRoutine = "KV12RD";
constexpr std::string_view kLimitRoutine = "KV12OD";

constexpr int kDistor = 307;
constexpr int kDmig = 366;

constexpr int kColumnNone = 0;
constexpr int kColumnFiled = 1;
constexpr int kColumnRejected = 2;

// ---- DISTOR ----

constexpr FieldTypeCodes kDistorTypes = {"DISTOR", "BCD",   "BCD",  "BCD",  "IGT0",
                                         "REALB",  "REALB", "BLNK", "BLNK", "ANY"};

// An element type, its measures (the measure number is the position) and
// the measures whose lower bound a DISTOR entry may change.
struct DistorElement {
    std::string_view name;
    std::array<std::string_view, kDistortionMeasures> measures;
    std::array<std::string_view, 2> lower;
};

constexpr std::array<DistorElement, kDistortionElementTypes> kDistorElements = {{
    {"TRIA3", {"ARATIO", "SKEW"}, {}},
    {"QUAD4", {"ARATIO", "SKEW", "TAPER", "WARP", "ANGLE"}, {"ANGLE"}},
    {"SHEAR", {"ARATIO", "SKEW", "TAPER", "WARP", "ANGLE"}, {"ANGLE"}},
    {"TETRA", {"ARATIO", "SKEW", "COLLAP", "EDGE"}, {"ARATIO", "COLLAP"}},
    {"PENTA", {"ARATIO", "SKEW", "TAPER", "WARP", "TWIST", "EDGE"}, {}},
    {"HEXA", {"ARATIO", "SKEW", "TAPER", "WARP", "TWIST", "EDGE"}, {}},
    {"HEX20", {"ARATIO", "SKEW", "TAPER", "WARP", "TWIST", "EDGE", "HOENOR", "HOETAN"}, {}},
    {"TET10", {"ARATIO", "SKEW", "COLLAP", "EDGE", "HOENOR", "HOETAN"}, {"ARATIO", "COLLAP"}},
    {"TRIAX6", {"ARATIO", "SKEW", "HOENOR", "HOETAN"}, {}},
}};

// The whole text of field k, upper case, without trailing blanks.
std::string field_word(const ReaderCard& card, int k) {
    std::string w = card.upper(k);
    w.erase(w.find_last_not_of(' ') + 1);
    return w;
}

// Positions in the limit tables (first index fastest, 0-based).
std::size_t limit_index(int m, int b, int s, int e) {
    return static_cast<std::size_t>((m - 1) + kDistortionMeasures * ((b - 1) + 2 * ((s - 1) + 2 * (e - 1))));
}
std::size_t physical_index(int m, int b, int e) {
    return static_cast<std::size_t>((m - 1) + kDistortionMeasures * ((b - 1) + 2 * (e - 1)));
}

template <typename T>
std::span<T> named_span(std::string_view name, std::size_t n) {
    const DmArrayInfo info = dm_info(name);
    const std::string what(name);
    if (info.position == 0 || info.state == DmState::Deleted || info.length < static_cast<std::int64_t>(n))
        kv0998(" *** PROGRAMMING ERROR: ARRAY " + what + " IS MISSING OR TOO SHORT ***");
    if constexpr (std::is_same_v<T, double>)
        return {wd(info.position), n};
    else
        return {wi(info.position), n};
}

void distor_line(BulkReadContext& ctx, ReaderCard& card) {
    int errors = reader_check(ctx, card, kDistorTypes);
    const int option = card.ival(5);
    if (option != 1 && option != 2) {
        reader_error(kRoutine, ctx, card, 129128);
        ++errors;
    }
    if (!card.given(6) && !card.given(7)) {
        reader_error(kRoutine, ctx, card, 129129);
        ++errors;
    }
    if (errors > 0) return;

    if (option == 2) {
        for (int k : {6, 7}) {
            if (!card.given(k)) continue;
            const double v = card.rval(k);
            if (v < 0.0 || v > 1.0) reader_error(kRoutine, ctx, card, 129130);
        }
    }

    const std::string severity = field_word(card, 4);
    int s = 0;
    if (severity.compare(0, 6, "WARNIN") == 0)
        s = 1;
    else if (severity == "ERROR")
        s = 2;
    if (s == 0) {
        card.arg(2) = 4;
        reader_error(kRoutine, ctx, card, 129122);
        return;
    }

    const std::string type = field_word(card, 2);
    int e = 0;
    for (int i = 0; i < kDistortionElementTypes; ++i)
        if (kDistorElements[static_cast<std::size_t>(i)].name == type) e = i + 1;
    if (e == 0) {
        reader_error(kRoutine, ctx, card, 129124);
        return;
    }
    const DistorElement& element = kDistorElements[static_cast<std::size_t>(e - 1)];

    const std::string measure = field_word(card, 3);
    int m = 0;
    for (int i = 0; i < kDistortionMeasures; ++i) {
        const std::string_view name = element.measures[static_cast<std::size_t>(i)];
        if (!name.empty() && name == measure) m = i + 1;
    }
    if (m == 0) {
        reader_error(kRoutine, ctx, card, 129123);
        return;
    }

    bool lower = card.is_real(6);
    if (card.given(6)) {
        bool accepted = false;
        for (std::string_view name : element.lower)
            if (!name.empty() && name == measure) accepted = true;
        if (!accepted) {
            reader_warning(kRoutine, ctx, card, 129135);
            lower = false;
        }
    }

    const std::span<double> rlimit = named_span<double>("RLIMIT", kDistortionLimitWords);
    const std::span<std::int32_t> ilimit = named_span<std::int32_t>("ILIMIT", kDistortionLimitWords);
    const std::span<double> plimit = named_span<double>("PLIMIT", kDistortionRangeWords);
    if (lower) kv12od(card.rval(6), rlimit, ilimit, plimit, m, 1, s, e, option, ctx.iwarn);
    if (card.is_real(7)) kv12od(card.rval(7), rlimit, ilimit, plimit, m, 2, s, e, option, ctx.iwarn);
}

// ---- DMIG ----

// Field types of a column line and a continuation line per kind.
constexpr FieldTypeCodes kColumnGG = {"DMIG", "NBC",  "IGT0",  "IGE0B", "BLNK",
                                      "IGT0", "IGE0B", "REALB", "BLNK",  "ANY"};
constexpr FieldTypeCodes kColumnPP = {"DMIG", "NBC",  "IGT0",  "IGE0B", "BLNK",
                                      "IGT0", "IGE0B", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kColumnPG = {"DMIG", "NBC",  "IGT0",  "BLNK", "BLNK",
                                      "IGT0", "IGE0B", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kTermsGG = {"+",     "IGT0",  "IGE0B", "REALB", "BLNK",
                                     "IGT0B", "IGE0B", "REALB", "BLNK",  "ANY"};
constexpr FieldTypeCodes kTermsPP = {"+",     "IGT0",  "IGE0B", "REALB", "REALB",
                                     "IGT0B", "IGE0B", "REALB", "REALB", "ANY"};

// The tables of one matrix kind.
struct DmigKind {
    std::string_view header;
    std::string_view columns;
    int column_width;
    std::string_view terms;
    std::string_view values;
    int values_per_term;
};

constexpr std::array<DmigKind, 4> kDmigKinds = {{
    {"IK2GG", "IMIGK", 5, "IMIGKL", "RMIGKL", 1},
    {"IK2PP", "IMIGE", 5, "IMIGEL", "RMIGEL", 2},
    {"IM2GG", "IMIGM", 5, "IMIGML", "RMIGML", 1},
    {"IP2G", "IMIGP", 4, "IMIGPL", "RMIGPL", 1},
}};

int& column_counter(int kind) {
    DistortionDmigReaderState& st = distortion_dmig_reader;
    switch (kind) {
    case kDmigK2gg: return st.inmik;
    case kDmigK2pp: return st.inmie;
    case kDmigM2gg: return st.inmim;
    default: return st.inmip;
    }
}

int& term_counter(int kind) {
    DistortionDmigReaderState& st = distortion_dmig_reader;
    switch (kind) {
    case kDmigK2gg: return st.inmikl;
    case kDmigK2pp: return st.inmiel;
    case kDmigM2gg: return st.inmiml;
    default: return st.inmipl;
    }
}

std::span<const std::int32_t> scalar_points(int nspoint) {
    if (nspoint <= 0) return {};
    return named_span<std::int32_t>("ISPONT", static_cast<std::size_t>(nspoint));
}

// The scalar point checks of one (grid, component) pair; returns the errors.
int check_point(ReaderCard& card, std::span<const std::int32_t> spoints, int grid, int component) {
    int position = 0;
    int errors = kv1220(grid, component, spoints, position, card.iarg);
    errors += kv1221(grid, component, spoints, position, card.iarg);
    return errors;
}

// Whether `columns` more column rows and `terms` more terms fit the kind's
// tables; when they do not, error 129016 (incomplete or incorrect data)
// counts on the line instead of a write past the tables.
bool dmig_room(BulkReadContext& ctx, ReaderCard& card, int kind, int columns, int terms) {
    const DmigKind& k = kDmigKinds[static_cast<std::size_t>(kind - 1)];
    const bool fits = column_counter(kind) + columns <= IntRows(k.columns, k.column_width).rows() &&
                      term_counter(kind) + terms <= IntRows(k.terms, 2).rows() &&
                      term_counter(kind) + terms <= DblRows(k.values, k.values_per_term).rows();
    if (!fits) reader_error(kRoutine, ctx, card, 129016);
    return fits;
}

// Whether the complex terms of K2PP matrix `matrix` are allowed.
bool complex_matrix(const IntRows& header, int matrix) {
    const int type = header(matrix, 12);
    return type == 3 || type == 4;
}

// Appends one term to the kind's term tables and returns its number.
int store_term(int kind, const IntRows& header, int matrix, int grid, int component, double a,
               double b) {
    const DmigKind& k = kDmigKinds[static_cast<std::size_t>(kind - 1)];
    const int term = ++term_counter(kind);
    const IntRows terms(k.terms, 2);
    const DblRows values(k.values, k.values_per_term);
    terms(term, 1) = grid;
    terms(term, 2) = component;
    if (kind == kDmigK2pp) {
        double re = a;
        double im = b;
        if (header(matrix, 13) != 0) kv04ri(a, b, re, im);  // polar: amplitude, angle in degrees
        values(term, 1) = re;
        values(term, 2) = im;
    } else {
        values(term, 1) = a;
    }
    return term;
}

void dmig_column_line(BulkReadContext& ctx, ReaderCard& card, int nspoint, int nmatrices,
                      int header_width) {
    DistortionDmigReaderState& st = distortion_dmig_reader;
    st.column_state = kColumnNone;
    // A header line (taken by the prescan) and a line without a name are
    // passed over with their continuation lines.
    if (card.ival(3) == 0 || !card.is_text(2)) return;

    std::string name(card.cval(2).substr(0, 8));
    kv12lu(name, name.size());
    const IntRows idmig("IDMIG", 10);
    const int nrows = std::min(nmatrices, idmig.rows());
    const int row = nrows > 0 ? kv04b8(&idmig(1, 1), 10, nrows, 1, name) : 0;
    if (row <= 0) {
        kv12ui(name, std::span<std::int32_t>(card.iarg.data(), 8));
        reader_warning(kRoutine, ctx, card, 129640);
        return;
    }
    const int kind = idmig(row, 9);
    const int matrix = idmig(row, 10);
    if (kind < kDmigK2gg || kind > kDmigP2g) {
        reader_error(kRoutine, ctx, card, 129990);
        return;
    }
    const DmigKind& k = kDmigKinds[static_cast<std::size_t>(kind - 1)];
    const IntRows header(k.header, header_width);
    if (matrix < 1 || matrix > header.rows()) {
        reader_error(kRoutine, ctx, card, 129990);
        return;
    }

    const FieldTypeCodes& types =
        kind == kDmigK2pp ? kColumnPP : kind == kDmigP2g ? kColumnPG : kColumnGG;
    int errors = reader_check(ctx, card, types);
    const std::span<const std::int32_t> spoints = scalar_points(nspoint);
    int point_errors = 0;
    if (kind != kDmigP2g) point_errors += check_point(card, spoints, card.ival(3), card.ival(4));
    point_errors += check_point(card, spoints, card.ival(6), card.ival(7));
    ctx.errors += point_errors;
    errors += point_errors;

    if (kind == kDmigK2pp && !complex_matrix(header, matrix) && card.given(9)) {
        card.arg(1) = kDmig;
        card.arg(2) = 9;
        reader_error(kRoutine, ctx, card, 129513);
        ++errors;
    }
    if (kind == kDmigP2g) {
        const int ncol = header(matrix, 14);
        if (card.ival(3) > ncol) {
            card.arg(1) = kDmig;
            card.arg(2) = card.ival(3);
            card.arg(3) = ncol;
            reader_error(kRoutine, ctx, card, 129512);
            ++errors;
        }
    }

    // The continuation lines of the column are read against its kind also
    // when the column is rejected (they then store nothing).
    st.column_state = kColumnRejected;
    st.kind = kind;
    st.matrix = matrix;
    if (!dmig_room(ctx, card, kind, 1, 1)) return;
    // The column and its first term take their numbers also when rejected,
    // so that the tables keep the sizes the prescan counted.
    const int column = ++column_counter(kind);
    if (errors > 0) {
        ++term_counter(kind);
        return;
    }
    const int term = store_term(kind, header, matrix, card.ival(6), card.ival(7), card.rval(8),
                                card.rval(9));
    const IntRows columns(k.columns, k.column_width);
    columns(column, 1) = term;
    columns(column, 2) = 1;
    columns(column, 3) = card.ival(3);
    if (kind == kDmigP2g) {
        columns(column, 4) = matrix;
    } else {
        columns(column, 4) = card.ival(4);
        columns(column, 5) = matrix;
    }
    header(matrix, 15) = column;
    st.column_state = kColumnFiled;
    st.column = column;
}

void dmig_continuation(BulkReadContext& ctx, ReaderCard& card, int nspoint, int header_width) {
    DistortionDmigReaderState& st = distortion_dmig_reader;
    if (st.column_state == kColumnNone) return;  // header or skipped column
    card.arg(1) = card.lcard;
    const int kind = st.kind;
    const DmigKind& k = kDmigKinds[static_cast<std::size_t>(kind - 1)];
    const IntRows header(k.header, header_width);

    int errors = reader_check(ctx, card, kind == kDmigK2pp ? kTermsPP : kTermsGG);
    const std::span<const std::int32_t> spoints = scalar_points(nspoint);
    int point_errors = check_point(card, spoints, card.ival(2), card.ival(3));
    const bool second = card.given(6);
    if (second) point_errors += check_point(card, spoints, card.ival(6), card.ival(7));
    ctx.errors += point_errors;
    errors += point_errors;
    if (kind == kDmigK2pp && !complex_matrix(header, st.matrix)) {
        for (int field : {5, 9}) {
            if (!card.given(field)) continue;
            card.arg(2) = field;
            reader_error(kRoutine, ctx, card, 129513);
            ++errors;
        }
    }
    // A rejected column line takes no further terms.
    if (errors > 0 || st.column_state != kColumnFiled) return;
    if (!dmig_room(ctx, card, kind, 0, second ? 2 : 1)) return;

    const IntRows columns(k.columns, k.column_width);
    store_term(kind, header, st.matrix, card.ival(2), card.ival(3), card.rval(4), card.rval(5));
    ++columns(st.column, 2);
    if (second) {
        store_term(kind, header, st.matrix, card.ival(6), card.ival(7), card.rval(8), card.rval(9));
        ++columns(st.column, 2);
    }
}

}  // namespace

void kv12od(double value, std::span<double> rlimit, std::span<std::int32_t> ilimit,
            std::span<const double> plimit, int m, int b, int s, int e, int option, int& iwarn) {
    std::array<int, kReaderArgs> iarg{};
    std::array<double, kReaderArgs> rarg{};
    iarg[0] = kDistor;
    const std::size_t at = limit_index(m, b, s, e);
    if (ilimit[at] == 1) {
        kv1299(kLimitRoutine, -129125, iarg, rarg);
        ++iwarn;
        return;
    }
    const double lo = plimit[physical_index(m, 1, e)];
    const double hi = plimit[physical_index(m, 2, e)];
    if (option == 1) {
        if (value < lo || value > hi) {
            rarg[0] = value;
            rarg[1] = lo;
            rarg[2] = hi;
            kv1299(kLimitRoutine, -129126, iarg, rarg);
        } else {
            rlimit[at] = value;
        }
    } else {
        if (value < 0.0 || value > 1.0) {
            rarg[0] = value;
            rarg[1] = 0.0;
            rarg[2] = 1.0;
            kv1299(kLimitRoutine, -129127, iarg, rarg);
            ++iwarn;
        } else {
            const double present = rlimit[at];
            rlimit[at] = present + (plimit[physical_index(m, b, e)] - present) * value;
        }
    }
    ilimit[at] = 1;
}

void kv12rd(BulkReadContext& ctx, int nspoint, int nmatrices, int header_width) {
    DistortionDmigReaderState& st = distortion_dmig_reader;
    ReaderCard& card = st.card;
    st.column_state = kColumnNone;
    bulk_reader_loop(
        kRoutine, ctx, card,
        [&](int code) {
            switch (code) {
            case kDistor:
                st.column_state = kColumnNone;
                distor_line(ctx, card);
                break;
            case kDmig:
                dmig_column_line(ctx, card, nspoint, nmatrices, header_width);
                break;
            default:
                // A continuation line after a DISTOR is read and ignored.
                if (card.lcard == kDmig) dmig_continuation(ctx, card, nspoint, header_width);
                break;
            }
        },
        [](int code) { return code == kDistor || code == kDmig; });
}

}  // namespace kelvora
