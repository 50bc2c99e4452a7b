#include "data/record_streams.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

int out_unit() { return kvc11i(4); }

[[noreturn]] void fail(std::string_view tag, std::string_view text, int code, std::initializer_list<int> iargs) {
    const std::vector<int> a(iargs);
    kv0399(tag, text, code, a);
    kv0098();
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// Prints a labelled list: the label and `per` values on the first line,
// `per` values behind eight blanks on the following lines.
template <class T>
void print_list(std::string_view label, const T* v, std::int64_t n, std::string_view edit, int per) {
    std::vector<FVal> vals;
    vals.reserve(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
    for (std::int64_t k = 0; k < n; ++k) vals.emplace_back(v[k]);
    const std::string e(edit);
    const std::string p = std::to_string(per);
    const std::string fmt = "('" + std::string(label) + "'," + p + e + "/(8X," + p + e + "))";
    unit_write(out_unit(), fformat(fmt, vals));
}

void print_ints(std::string_view label, const std::int32_t* v, std::int64_t n) { print_list(label, v, n, "I8", 10); }
void print_doubles(std::string_view label, const double* v, std::int64_t n) {
    print_list(label, v, n, "(1P,E13.5)", 6);
}

// The doubles of a named array.
double* store_data(std::string_view store) { return wd(ij(store)); }

// Raw direct-access transfer of n doubles (status 0 or the I/O status).
int transfer_doubles(double* buf, std::int64_t n, std::int64_t rec, int unit, bool write) {
    if (n <= 0) return 0;
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(double);
    if (write) {
        const RecordOut piece{buf, bytes};
        return unit_write_direct(unit, rec, std::span<const RecordOut>(&piece, 1));
    }
    const RecordIn piece{buf, bytes};
    return unit_read_direct(unit, rec, std::span<const RecordIn>(&piece, 1));
}

// Polar angle of (x, y) in degrees in [0, 360); 0 for the zero vector.
double polar_angle(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (std::hypot(x, y) == 0.0) return 0.0;
    const double g = std::atan(std::min(ax, ay) / std::max(ax, ay)) * 180.0 / std::numbers::pi;
    double h = ax >= ay ? g : 90.0 - g;
    if (x < 0.0) h = 180.0 - h;
    if (y < 0.0) h = 360.0 - h;
    return h;
}

// The record sets: T double (kv03db, kv03dc) or 4-byte integer (kv03it).
template <class T>
void record_set(bool variable, int irec, T* buf, int n, int nvec, int inc, int unit, int op, std::string_view tag,
                std::string_view ext_in, RecordSetState& st, int& ierr) {
    const std::string ext = trimmed(ext_in);
    auto stop = [&](int code, std::initializer_list<int> iargs) {
        ierr = code;
        fail(tag, ext, code, iargs);
    };
    constexpr std::int64_t kWords = sizeof(T) / 4;
    auto open_file = [&](int status) {
        const std::int64_t nphys = static_cast<std::int64_t>(st.nrec) * st.nirec;
        if constexpr (std::is_same_v<T, double>)
            kv0315(unit, ext, 0, st.keq, nphys, status);
        else
            kv0315(unit, ext, st.keq, 0, nphys, status);
    };

    if (op == 0) {
        if (st.nrec != 0) stop(30811, {st.nrec});
        if (irec < 1 || n < 1) stop(30816, {irec, n});
        const std::int64_t words = kWords * n;
        std::int64_t nirec = 1, keq = n;
        if (words > kMaxRecordWords) {
            nirec = (words - 1) / kMaxRecordWords + 1;
            keq = (n - 1) / nirec + 1;
        }
        st.nrec = irec;
        st.nirec = static_cast<std::int32_t>(nirec);
        st.keq = static_cast<std::int32_t>(keq);
        st.neqo = n;
        // A new set: a file of that name left by an earlier run goes first.
        open_file(kStatusDeleteQuiet);
        open_file(kStatusNew);
        return;
    }
    if (op < 0) {
        const int k = -op;
        if (st.nrec <= 0) {
            if (k == kStatusCloseDelete || k == kStatusDeleteQuiet) return;
            stop(30812, {st.nrec});
        }
        open_file(k);
        if (k >= kStatusCloseDelete) {
            st.nrec = 0;
            st.neqo = 0;
        }
        return;
    }
    if (op != 1 && op != 2) return;

    if (variable) {
        if (st.neqo != 0 && n > st.neqo) stop(30819, {n, st.neqo});
    } else if (st.neqo > 0 && n != st.neqo) {
        stop(30815, {n, st.neqo});
    }
    if (nvec <= 0) return;
    const std::int64_t last = irec + static_cast<std::int64_t>(nvec - 1) * inc;
    if (std::min<std::int64_t>(irec, last) < 1) stop(30816, {clamp_int(std::min<std::int64_t>(irec, last)), n});
    if (std::max<std::int64_t>(irec, last) > st.nrec) stop(30813, {st.nrec, clamp_int(std::max<std::int64_t>(irec, last))});
    if (st.nirec < 1) stop(30814, {st.nirec, n});
    if (n <= 0) return;

    for (int v = 0; v < nvec; ++v) {
        const std::int64_t slot = irec + static_cast<std::int64_t>(v) * inc;
        T* vec = buf + static_cast<std::int64_t>(v) * n;
        for (std::int64_t j = 0; j < st.nirec; ++j) {
            const std::int64_t start = j * st.keq;
            if (start >= n) break;
            const std::int64_t cnt = std::min<std::int64_t>(st.keq, n - start);
            const std::int64_t phys = (slot - 1) * st.nirec + j + 1;
            const std::size_t bytes = static_cast<std::size_t>(cnt) * sizeof(T);
            int status;
            if (op == 2) {
                const RecordOut piece{vec + start, bytes};
                status = unit_write_direct(unit, phys, std::span<const RecordOut>(&piece, 1));
            } else {
                const RecordIn piece{vec + start, bytes};
                status = unit_read_direct(unit, phys, std::span<const RecordIn>(&piece, 1));
            }
            if (status != 0) stop(op == 2 ? 30818 : 30817, {status, clamp_int(phys)});
        }
    }
}

}  // namespace

void kv03el(std::int32_t* lm, double* a, double* b, int n, int na, int nb, int rec, int kind, int op, int unit) {
    const bool write = op == 2;
    std::vector<RecordIn> in;
    std::vector<RecordOut> out;
    auto add = [&](void* p, std::int64_t bytes) {
        if (bytes <= 0) return;
        in.push_back({p, static_cast<std::size_t>(bytes)});
        out.push_back({p, static_cast<std::size_t>(bytes)});
    };
    const std::int64_t nloads = kind >= 3 && nb > 0 ? static_cast<std::int64_t>(nb) * n : 0;
    add(lm, 4LL * std::max(n, 0));
    if (kind >= 2 && na > 0) add(a, 8LL * na);
    if (nloads > 0) add(b, 8 * nloads);
    const int status = write ? unit_write_direct(unit, rec, out) : unit_read_direct(unit, rec, in);
    if (status != 0) fail("03EL", "", write ? 32002 : 32001, {unit, rec, status});

    const int level = kvc12e.level(3);
    if (level >= 6) {
        unit_write(out_unit(), fline("(' ELEMENT #',I8)", rec));
        print_ints("    LM =", lm, std::max(n, 0));
        if (level >= 9) {
            if (kind >= 2 && na > 0) print_doubles(" K OR M=", a, na);
            if (nloads > 0) print_doubles("     F =", b, nloads);
        }
    }
}

void kv03kg(double* buf, int m, int e, int b, int nb, int mode, int unit) {
    const std::int64_t rec = static_cast<std::int64_t>(e - 1) * nb + b;
    const bool write = mode == 2;
    const int status = transfer_doubles(buf, m, rec, unit, write);
    if (status != 0) fail("03KG", "", write ? 32002 : 32001, {unit, clamp_int(rec), status});
    if (kvc12e.level(3) >= 6) {
        unit_write(out_unit(), fline("(' ELEMENT #',I8,', ILL6 = ',I8)", e, b));
        print_doubles(" KG    =", buf, std::max(m, 0));
    }
}

void kv03db(int irec, double* buf, int n, int nvec, int inc, int unit, int op, std::string_view tag,
            std::string_view ext, RecordSetState& st, int& ierr) {
    record_set<double>(false, irec, buf, n, nvec, inc, unit, op, tag, ext, st, ierr);
}

void kv03dc(int irec, double* buf, int n, int nvec, int inc, int unit, int op, std::string_view tag,
            std::string_view ext, RecordSetState& st, int& ierr) {
    record_set<double>(true, irec, buf, n, nvec, inc, unit, op, tag, ext, st, ierr);
}

void kv03it(int irec, std::int32_t* buf, int n, int nvec, int inc, int unit, int op, std::string_view tag,
            std::string_view ext, RecordSetState& st, int& ierr) {
    record_set<std::int32_t>(false, irec, buf, n, nvec, inc, unit, op, tag, ext, st, ierr);
}

void kv03sp(std::int32_t* irow, double* val, int n, int kind, int op, int unit) {
    const bool write = op == 2;
    std::vector<RecordIn> in;
    std::vector<RecordOut> out;
    auto add = [&](void* p, std::int64_t bytes) {
        in.push_back({p, static_cast<std::size_t>(bytes)});
        out.push_back({p, static_cast<std::size_t>(bytes)});
    };
    if (n > 0) {
        add(irow, 4LL * n);
        if (kind == 3) add(val, 8LL * n);
        if (kind == 2) add(val, 8);
    }
    const int status = write ? unit_write_record(unit, out) : unit_read_record(unit, in);
    if (status != 0) fail("03SP", "", write ? 32202 : 32201, {unit, status});
}

void kv03sc(int unit, int n, std::int32_t* rows, double* x, std::int64_t xlen, int stride) {
    std::vector<double> vals(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<RecordIn> in;
    if (n > 0) {
        in.push_back({rows, 4 * static_cast<std::size_t>(n)});
        in.push_back({vals.data(), 8 * static_cast<std::size_t>(n)});
    }
    const int status = unit_read_record(unit, in);
    if (status != 0) fail("03SC", "", 32201, {unit, status});
    for (int k = 0; k < n; ++k) {
        const std::int64_t at = (static_cast<std::int64_t>(rows[k]) - 1) * stride;
        if (rows[k] < 1 || at >= xlen) kv0998(" PROGRAMMING ERROR IN KV03SC");
        x[at] = vals[static_cast<std::size_t>(k)];
    }
}

void kv03v1(double* buf, std::int64_t n, std::int64_t rec, int unit, int mode, int& status) {
    if (mode != 1 && mode != 2) {
        status = 999;
        return;
    }
    status = transfer_doubles(buf, n, rec, unit, mode == 2);
}

void kv03rs(std::string_view store, double* dest, int incore, int rec, int v, int c, int ncol, int w, int unit) {
    if (v <= 0) return;
    if (incore != 0) {
        const double* src = store_data(store) + (static_cast<std::int64_t>(rec - 1) * ncol + (c - 1)) * v;
        std::memmove(dest + static_cast<std::int64_t>(c - 1) * w, src, static_cast<std::size_t>(v) * sizeof(double));
        return;
    }
    const std::int64_t count = static_cast<std::int64_t>(v) * c;
    int status = 0;
    kv03v1(dest, count, rec, unit, 1, status);
    if (status != 0) fail("03RS", "", 32101, {unit, rec, clamp_int(count), status});
    // Spread the rows read at width v to width w, from the last backwards.
    if (w > v && c >= 2)
        for (int k = c; k >= 2; --k)
            std::memmove(dest + static_cast<std::int64_t>(k - 1) * w, dest + static_cast<std::int64_t>(k - 1) * v,
                         static_cast<std::size_t>(v) * sizeof(double));
}

void kv03r1(std::string_view store, double* buf, double& value, int flag, int rec, int p, int f, int width,
            int nrows, int unit, int& nerr) {
    if (flag != 0) {
        value = store_data(store)[(static_cast<std::int64_t>(rec - 1) * nrows + (f - 1)) * width + p - 1];
        return;
    }
    const std::int64_t count = static_cast<std::int64_t>(width) * f;
    int status = 0;
    kv03v1(buf, count, rec, unit, 1, status);
    if (status != 0) {
        ++nerr;
        fail("03R1", "", 32101, {unit, rec, clamp_int(count), status});
    }
    value = buf[static_cast<std::int64_t>(f - 1) * width + p - 1];
}

void kv03rd(std::string_view store, double* buf, double& value, int flag, int rec, int& comp, int f, int width,
            int m, int nf, int unit, int& nerr) {
    const int h = m / 2;
    const int d = comp;
    enum class Form { Magnitude, Phase, Plain } form;
    int p;
    if (d <= h) {
        p = 2 * d - 1;
        form = Form::Magnitude;
    } else if (d <= m) {
        p = 2 * (d - h) - 1;
        form = Form::Phase;
    } else if (d <= m + h) {
        p = 2 * (d - m) - 1;
        form = Form::Plain;
    } else {
        p = 2 * (d - m - h);
        form = Form::Plain;
    }
    const double* block;
    if (flag > 0) {
        block = store_data(store) + (static_cast<std::int64_t>(rec - 1) * nf + (f - 1)) * width;
    } else {
        const std::int64_t count = static_cast<std::int64_t>(f) * width;
        int status = 0;
        kv03v1(buf, count, rec, unit, 1, status);
        if (status != 0) {
            ++nerr;
            fail("03RD", "", 32101, {unit, rec, clamp_int(count), status});
        }
        block = buf + static_cast<std::int64_t>(f - 1) * width;
    }
    comp = p;
    const double re = block[p - 1];
    switch (form) {
        case Form::Magnitude:
            value = std::hypot(re, block[p]);
            break;
        case Form::Phase:
            value = polar_angle(re, block[p]);
            break;
        case Form::Plain:
            value = re;
            break;
    }
}

void kv03ws(std::string_view store, const double* buf, int mode, int rec, int length, int unit) {
    if (mode == 1) {
        if (length <= 0) return;
        double* dst = store_data(store) + static_cast<std::int64_t>(rec - 1) * length;
        std::memmove(dst, buf, static_cast<std::size_t>(length) * sizeof(double));
        return;
    }
    if (length <= 0) return;
    const RecordOut piece{buf, static_cast<std::size_t>(length) * sizeof(double)};
    const int status = unit_write_direct(unit, rec, std::span<const RecordOut>(&piece, 1));
    if (status != 0) fail("03WS", "", 32102, {unit, rec, length, status});
}

void kv03w2(std::string_view store, const double* re, const double* im, double* work, int sw, int rec, int n,
            int ncol, int first, int last, int unit) {
    if (n <= 0 || last < first) return;
    const std::int64_t n2 = 2LL * n;
    if (sw == 1) {
        double* s = store_data(store);
        for (int j = first; j <= last; ++j) {
            double* col = s + (static_cast<std::int64_t>(rec - 1) * ncol + (j - 1)) * n2;
            for (int k = 0; k < n; ++k) {
                col[2 * k] = re[static_cast<std::int64_t>(j - 1) * n + k];
                col[2 * k + 1] = im[static_cast<std::int64_t>(j - 1) * n + k];
            }
        }
    } else {
        int status = 0;
        if (first > 1) {
            const std::int64_t count = n2 * (first - 1);
            kv03v1(work, count, rec, unit, 1, status);
            if (status != 0) fail("03W2", "", 32101, {unit, rec, clamp_int(count), status});
        }
        for (int j = first; j <= last; ++j)
            for (int k = 0; k < n; ++k) {
                work[(j - 1) * n2 + 2 * k] = re[static_cast<std::int64_t>(j - 1) * n + k];
                work[(j - 1) * n2 + 2 * k + 1] = im[static_cast<std::int64_t>(j - 1) * n + k];
            }
        const std::int64_t count = n2 * last;
        kv03v1(work, count, rec, unit, 2, status);
        if (status != 0) fail("03W2", "", 32102, {unit, rec, clamp_int(count), status});
    }
    if (kvc12e.level(45) == 5) {
        for (int j = first; j <= last; ++j) {
            unit_write(out_unit(), fline("('LOADCASE # ',I8,' ELEM. # ',I8)", j, iduser.id));
            for (int k = 0; k < n; ++k)
                unit_write(out_unit(), fline("(5X,1P,2E15.6)", re[static_cast<std::int64_t>(j - 1) * n + k],
                                             im[static_cast<std::int64_t>(j - 1) * n + k]));
        }
    }
}

void kv03wr(std::string_view store, const double* block, double* work, int sw, int rec, int n, int ncol, int first,
            int last, int unit) {
    if (n <= 0 || last < first) return;
    if (sw == 1) {
        double* s = store_data(store);
        for (int j = first; j <= last; ++j)
            std::memmove(s + (static_cast<std::int64_t>(rec - 1) * ncol + (j - 1)) * n,
                         block + static_cast<std::int64_t>(j - 1) * n, static_cast<std::size_t>(n) * sizeof(double));
    } else {
        int status = 0;
        if (first > 1) {
            const std::int64_t count = static_cast<std::int64_t>(n) * (first - 1);
            kv03v1(work, count, rec, unit, 1, status);
            if (status != 0) fail("03W2", "", 32101, {unit, rec, clamp_int(count), status});
        }
        for (int j = first; j <= last; ++j)
            std::memmove(work + static_cast<std::int64_t>(j - 1) * n, block + static_cast<std::int64_t>(j - 1) * n,
                         static_cast<std::size_t>(n) * sizeof(double));
        const std::int64_t count = static_cast<std::int64_t>(n) * last;
        kv03v1(work, count, rec, unit, 2, status);
        if (status != 0) fail("03W2", "", 32102, {unit, rec, clamp_int(count), status});
    }
    if (kvc12e.level(45) == 5) {
        for (int j = first; j <= last; ++j) {
            unit_write(out_unit(), fline("('LOADCASE # ',I8,' ELEM. # ',I8)", j, iduser.id));
            print_list("", block + static_cast<std::int64_t>(j - 1) * n, n, "(1P,E15.6)", 6);
        }
    }
}

}  // namespace kelvora
