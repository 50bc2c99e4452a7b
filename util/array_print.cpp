#include "util/array_print.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

enum class Kind { Int32, Double, Int64 };

struct KindLayout {
    const char* heading;    // words before "ARRAY"
    const char* line_10;    // value line, 10 values
    const char* line_5;     // value line, 5 values
};

KindLayout layout(Kind kind) {
    switch (kind) {
        case Kind::Int32:
            return {"INTEGER", "(1X,I6,':',10(I8,3X))", "(1X,I6,':',5(I8,3X))"};
        case Kind::Int64:
            return {"INTEGER*8", "(1X,I6,':',10I11)", "(1X,I6,':',5I11)"};
        case Kind::Double:
            break;
    }
    return {"DOUBLE PRECISION", "(1X,I6,':',1P,10E12.4)", "(1X,I6,':',1P,5E12.4)"};
}

// Value (i, j) (0-based) of the column-by-column array, read through memcpy
// so that a work-array address of any alignment is safe.
FVal value_at(Kind kind, const void* array, std::int64_t nrow, std::int64_t i, std::int64_t j) {
    const std::int64_t k = i + nrow * j;
    const auto* bytes = static_cast<const unsigned char*>(array);
    switch (kind) {
        case Kind::Int32: {
            std::int32_t v;
            std::memcpy(&v, bytes + 4 * k, sizeof v);
            return FVal(static_cast<long long>(v));
        }
        case Kind::Int64: {
            std::int64_t v;
            std::memcpy(&v, bytes + 8 * k, sizeof v);
            return FVal(static_cast<long long>(v));
        }
        case Kind::Double:
            break;
    }
    double v;
    std::memcpy(&v, bytes + 8 * k, sizeof v);
    return FVal(v);
}

void print_array(Kind kind, std::string_view name, const void* array, int nrow, int ncol,
                 bool by_column) {
    if (nrow <= 0 || ncol <= 0) return;
    const int unit = kvc11i(4);
    const KindLayout lay = layout(kind);
    const int per_line = kvc12p(1) <= 80 ? 5 : 10;
    const char* line_format = per_line == 5 ? lay.line_5 : lay.line_10;

    unit_write(unit, "");
    fprint(unit, "(1X,'---------- ',A,' ARRAY \"',A,'\" ----------')", lay.heading, name);
    fprint(unit, "(5X,'ROWS =',I8,5X,'COLUMNS =',I8)", nrow, ncol);

    const std::int64_t blocks = by_column ? ncol : nrow;
    const std::int64_t length = by_column ? nrow : ncol;
    std::vector<FVal> values;
    values.reserve(per_line + 1);
    for (std::int64_t b = 0; b < blocks; ++b) {
        if (by_column)
            fprint(unit, "(1X,'COLUMN',I8)", b + 1);
        else
            fprint(unit, "(1X,'ROW',I11)", b + 1);
        for (std::int64_t first = 0; first < length; first += per_line) {
            values.clear();
            values.emplace_back(static_cast<long long>(first + 1));
            for (std::int64_t p = first; p < length && p < first + per_line; ++p)
                values.push_back(by_column ? value_at(kind, array, nrow, p, b)
                                           : value_at(kind, array, nrow, b, p));
            unit_write(unit, fformat(line_format, values));
        }
    }
}

}  // namespace

void kv04pr(std::string_view name, const void* array, int nrow, int ncol, int type) {
    switch (type) {
        case 1:
        case -1:
            print_array(Kind::Int32, name, array, nrow, ncol, type > 0);
            break;
        case 3:
        case -3:
            print_array(Kind::Double, name, array, nrow, ncol, type > 0);
            break;
        case 5:
        case -5:
            print_array(Kind::Int64, name, array, nrow, ncol, type > 0);
            break;
        default:
            break;
    }
}

void kv04wd(std::string_view name, const double* array, int nrow, int ncol, int type) {
    print_array(Kind::Double, name, array, nrow, ncol, type >= 0);
}

void kv04wi(std::string_view name, const std::int32_t* array, int nrow, int ncol, int type) {
    print_array(Kind::Int32, name, array, nrow, ncol, type >= 0);
}

void kv04wl(std::string_view name, const std::int64_t* array, int nrow, int ncol, int type) {
    print_array(Kind::Int64, name, array, nrow, ncol, type >= 0);
}

}  // namespace kelvora
