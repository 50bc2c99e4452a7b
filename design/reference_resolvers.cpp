// Reference resolvers: linear-search replacement of ids by positions over
// one or three target tables, property references through the property
// directory, loadcase numbering, row moves that follow references, and the
// duplicate and link checks of the design variables.
#include "design/reference_resolvers.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "input/design_property_lookup.hpp"
#include "input/input_messages.hpp"
#include "input/property_reader.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// Word (row, col); 0 outside the table.
std::int32_t word(std::span<const std::int32_t> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return 0;
    const std::size_t k = table_index(nw, row, col);
    return k < t.size() ? t[k] : 0;
}

// First row (from row 1) of the target whose key column holds x; 0 if none.
int find_linear(const ResolverTable& t, int x) {
    if (t.key < 1 || t.key > t.nw) return 0;
    const int n = rows_held(t.t.size(), t.nw, t.n);
    for (int j = 1; j <= n; ++j)
        if (t.t[table_index(t.nw, j, t.key)] == x) return j;
    return 0;
}

// The header of code 129999 under the routine's name and the undefined
// line, then the empty line.
void report_undefined(std::string_view routine, std::string_view kind, int x,
                      std::string_view entry) {
    const int out = kvc11i(4);
    kv1299(routine, 129999);
    fprint(out, "(5X,A,A,A,I8,A,A)", "UNDEFINED ", kind, " #", x, " REFERENCED IN ", entry);
    unit_write(out, "");
}

// As report_undefined, naming the referencing entry's own id.
void report_undefined_owned(std::string_view routine, std::string_view kind, int x,
                            std::string_view entry, int own) {
    const int out = kvc11i(4);
    kv1299(routine, 129999);
    fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", kind, " #", x, " REFERENCED IN ", entry,
           " #", own);
    unit_write(out, "");
}

// The single-table members differ only in their name and in what an
// unresolved field becomes.
struct LinearMember {
    std::string_view routine;
    bool clear_unresolved;
};
constexpr LinearMember kN3{"KV12N3", true};
constexpr LinearMember kN4{"KV12N4", false};
constexpr LinearMember kN8{"KV12N8", true};

void resolve_field(const LinearMember& m, std::string_view kind, const ResolverTable& t,
                   std::string_view entry, std::int32_t& field, int& nerr) {
    const int x = field;
    if (x <= 0) return;
    const int j = find_linear(t, x);
    if (j > 0 && t.val >= 1 && t.val <= t.nw) {
        field = t.t[table_index(t.nw, j, t.val)];
        return;
    }
    report_undefined(m.routine, kind, x, entry);
    ++nerr;
    if (m.clear_unresolved) field = 0;
}

// The three-table members: one reference searched in A, B and C in turn.
// Returns false (after the report) when the reference is negative or found
// nowhere; 0 is left to the caller.
bool resolve_three(std::string_view routine, std::string_view kind, const ResolverTable& a,
                   const ResolverTable& b, const ResolverTable& c, std::string_view entry, int x,
                   int& value, int& nerr) {
    if (x > 0) {
        if (const int j = find_linear(a, x); j > 0) {
            value = word(a.t, a.nw, j, a.val);
            return true;
        }
        if (const int j = find_linear(b, x); j > 0) {
            value = a.n + word(b.t, b.nw, j, b.val);
            return true;
        }
        if (const int j = find_linear(c, x); j > 0) {
            value = -word(c.t, c.nw, j, c.val);
            return true;
        }
    }
    report_undefined(routine, kind, x, entry);
    ++nerr;
    return false;
}

// Global loadcase position of loadcase id x; false when none is stored.
bool loadcase_position(const LoadcaseNumbering& lc, std::string_view routine, int x, int& pos,
                       int& nerr) {
    const int nsub = rows_held(lc.idsub.size(), 2, lc.nsub);
    const int f = nsub > 0 ? kv0431(lc.idsub.data(), 2, nsub, 2, x) : 0;
    if (f > 0) {
        const int a = word(lc.isub, lc.isubw, f, 22);
        const int p = word(lc.pointers, 2, f, 2);
        switch (a) {
            case 1: pos = p; return true;
            case 2: pos = p + lc.k; return true;
            case 3: pos = p + lc.k + lc.l2; return true;
            case 4: pos = p + lc.k + lc.l2 + lc.l3; return true;
            case 5: pos = p + lc.k + lc.l2 + lc.l3 + lc.l4; return true;
            case 6: pos = p + lc.k + lc.l2 + lc.l3 + lc.l4 + lc.l5; return true;
            case 7:
            case 8:
                ++nerr;
                kv1299(routine, 129379);
                return false;
            default: {
                const int out = kvc11i(4);
                unit_write(out, std::string(" ERROR FROM ") + std::string(routine));
                unit_write(out, " UNDEFINED ANALYSIS TYPE");
                unit_write(out, " ERROR FOR PROGRAM DEBUGGING.");
                return false;
            }
        }
    }
    const int ncomb = rows_held(lc.isubc.size(), 2, lc.ncomb);
    const int g = ncomb > 0 ? kv0431(lc.isubc.data(), 2, ncomb, 2, x) : 0;
    if (g > 0) {
        pos = lc.s + g;
        return true;
    }
    ++nerr;
    const int iarg[1] = {x};
    kv1299(routine, 120026, iarg);
    return false;
}

// The property-directory members: column c1..c2 of the referencing table,
// the wanted type of each row given by `wanted`.
template <class Wanted>
void resolve_property_columns(std::string_view routine, std::string_view printed_type,
                              std::span<const std::int32_t> idprop, int nw, int nrow, int valcol,
                              int keycol, int sel, std::string_view entry,
                              std::span<std::int32_t> conn, int connw, int nconn, int c1, int c2,
                              std::span<const std::int32_t> ids, int idw, int idcol,
                              Wanted wanted, int& nerr) {
    const int n = rows_held(conn.size(), connw, nconn);
    c1 = std::max(c1, 1);
    c2 = std::min(c2, connw);
    for (int c = c1; c <= c2; ++c) {
        for (int i = 1; i <= n; ++i) {
            std::int32_t& field = conn[table_index(connw, i, c)];
            const int x = field;
            if (x <= 0) continue;
            int pos = 0;
            int flag = 0;
            kv1246(idprop, nw, nrow, keycol, sel, x, wanted(i), pos, flag);
            if (flag != 0) {
                nerr += flag;
                field = 0;
                continue;
            }
            if (pos <= 0) {
                report_undefined_owned(routine, printed_type, x, entry, word(ids, idw, i, idcol));
                field = 0;
                ++nerr;
                continue;
            }
            field = word(idprop, nw, pos, valcol);
        }
    }
}

// Prints the id of internal design variable v from the directory (word 1
// the internal number, word 2 the id); v itself when no row holds it.
int design_variable_id(std::span<const std::int32_t> dir, int ndir, int v) {
    const int n = rows_held(dir.size(), 2, ndir);
    for (int r = 1; r <= n; ++r)
        if (dir[table_index(2, r, 1)] == v) return dir[table_index(2, r, 2)];
    return v;
}

void id_message(std::string_view routine, int code, int id, int& nerr) {
    ++nerr;
    const int iarg[1] = {id};
    kv1299(routine, code, iarg);
}

}  // namespace

void kv12n4(std::string_view kind, std::span<const std::int32_t> t, int tw, int tn, int v, int k,
            std::string_view entry, std::span<std::int32_t> r, int rw, int rn, int c, int& nerr) {
    if (c < 1 || c > rw) return;
    const ResolverTable target{t, tw, tn, v, k};
    const int n = rows_held(r.size(), rw, rn);
    for (int i = 1; i <= n; ++i) resolve_field(kN4, kind, target, entry, r[table_index(rw, i, c)], nerr);
}

void kv12n3(std::string_view kind, std::span<const std::int32_t> t, int tw, int tn, int v, int k,
            std::string_view entry, std::span<std::int32_t> list, int n, int& nerr) {
    const ResolverTable target{t, tw, tn, v, k};
    const int m = rows_held(list.size(), 1, n);
    for (int i = 0; i < m; ++i) resolve_field(kN3, kind, target, entry, list[i], nerr);
}

void kv12n8(std::string_view kind, std::span<const std::int32_t> t, int tw, int tn, int v, int k,
            std::string_view entry, std::span<std::int32_t> row, int c, int& nerr) {
    if (c < 1 || static_cast<std::size_t>(c) > row.size()) return;
    const ResolverTable target{t, tw, tn, v, k};
    resolve_field(kN8, kind, target, entry, row[c - 1], nerr);
}

void kv12n5(std::string_view kind, const ResolverTable& a, const ResolverTable& b,
            const ResolverTable& c, std::string_view entry, std::span<std::int32_t> vec, int elem,
            int& nerr) {
    if (elem < 1 || static_cast<std::size_t>(elem) > vec.size()) return;
    std::int32_t& field = vec[elem - 1];
    if (field == 0) return;
    int value = 0;
    field = resolve_three("KV12N5", kind, a, b, c, entry, field, value, nerr) ? value : 0;
}

void kv12nr(std::string_view kind, const ResolverTable& a, const ResolverTable& b,
            const ResolverTable& c, std::string_view entry, std::span<std::int32_t> table, int l,
            int& nerr) {
    constexpr int kWidth = 5;
    if (l < 1 || table_index(kWidth, l, kWidth) >= table.size()) return;
    std::int32_t& ref = table[table_index(kWidth, l, 2)];
    if (ref == 0) return;
    int value = 0;
    if (resolve_three("KV12NR", kind, a, b, c, entry, ref, value, nerr))
        table[table_index(kWidth, l, 1)] = value;
    else
        ref = 0;
}

void kv12n6(const LoadcaseNumbering& lc, std::span<std::int32_t> record, int& nerr) {
    if (record.size() < 3) return;
    const int x = record[2];
    if (x == 0) return;
    int pos = 0;
    if (loadcase_position(lc, "KV12N6", x, pos, nerr)) record[2] = pos;
}

void kv12nl(const LoadcaseNumbering& lc, std::span<std::int32_t> table, int nw, int l,
            int& nerr) {
    if (nw < 4 || l < 1 || table_index(nw, l, 4) >= table.size()) return;
    const int x = table[table_index(nw, l, 4)];
    if (x == 0) return;
    int pos = 0;
    if (loadcase_position(lc, "KV12NL", x, pos, nerr)) table[table_index(nw, l, 3)] = pos;
}

void kv1253(std::string_view type_name, std::span<const std::int32_t> idprop, int nw, int nrow,
            int valcol, int keycol, int sel, std::string_view entry, std::span<std::int32_t> conn,
            int connw, int nconn, int c1, int c2, std::span<const std::int32_t> ids, int idw,
            int idcol, int& nerr) {
    int code = 0;
    if (type_name != "PROPERTY") {
        code = kv1259(type_name);
        if (code == 0) {
            ++nerr;
            kv1299("KV1253", 129435);
        }
    }
    resolve_property_columns("KV1253", type_name, idprop, nw, nrow, valcol, keycol, sel, entry,
                             conn, connw, nconn, c1, c2, ids, idw, idcol,
                             [code](int) { return code; }, nerr);
}

void kv1257(std::string_view kind, std::span<const std::int32_t> idprop, int nw, int nrow,
            int valcol, int keycol, int sel, std::string_view entry, std::span<std::int32_t> rel,
            int relw, int nrel, int c, std::span<const std::int32_t> ids, int idw, int idcol,
            std::span<const std::int32_t> lib, int libw, int nlib, int& nerr) {
    constexpr int kPbar = 2;
    constexpr int kPshell = 3;
    const std::span<const std::int32_t> rows = rel;
    const int nl = rows_held(lib.size(), libw, nlib);
    auto wanted = [&](int i) {
        const int n = word(rows, relw, i, 1);
        if (n >= 1 && n <= 11) return kPbar;
        if (n >= 12 && n <= 14) return kPshell;
        if (n >= 15 && n <= nl) return word(lib, libw, n, 1);
        return 0;
    };
    resolve_property_columns("KV1257", kind, idprop, nw, nrow, valcol, keycol, sel, entry, rel,
                             relw, nrel, c, c, ids, idw, idcol, wanted, nerr);
}

void kv12n1(std::span<std::int32_t> a, int aw, int n, std::span<const std::int32_t> b, int bw,
            int bn, int bc, std::span<double> d, int dw, std::span<std::int32_t> e, int ew,
            std::span<std::int32_t> f) {
    if (aw < 2 || bc < 1 || bc > bw) return;
    n = rows_held(a.size(), aw, n);
    if (dw > 0) n = std::min(n, rows_held(d.size(), dw, n));
    if (ew > 0) n = std::min(n, rows_held(e.size(), ew, n));
    if (!f.empty()) n = std::min(n, static_cast<int>(f.size()));
    const int nb = rows_held(b.size(), bw, bn);
    auto referenced = [&](int id) {
        for (int r = 1; r <= nb; ++r)
            if (b[table_index(bw, r, bc)] == id) return true;
        return false;
    };
    auto swap_rows = [](auto span, int w, int words, int i, int j) {
        for (int c = 1; c <= std::min(w, words); ++c)
            std::swap(span[table_index(w, i, c)], span[table_index(w, j, c)]);
    };
    int last = n;
    int i = 1;
    while (i <= last) {
        if (!referenced(a[table_index(aw, i, 2)])) {
            ++i;
            continue;
        }
        if (i != last) {
            swap_rows(a, aw, 2, i, last);
            if (dw > 0) swap_rows(d, dw, 5, i, last);
            if (ew > 0) swap_rows(e, ew, 8, i, last);
            if (!f.empty()) std::swap(f[i - 1], f[last - 1]);
        }
        --last;
    }
}

void kv12n2(std::span<double> x, std::span<double> s, std::span<const std::int32_t> b, int bw,
            std::span<const std::int32_t> a, int aw, int n, int m, int s0) {
    n = std::min({n, static_cast<int>(x.size()), static_cast<int>(s.size())});
    if (n <= 0 || bw < 1 || aw < 2) return;
    std::copy_n(x.begin(), n, s.begin());
    const int nb = rows_held(b.size(), bw, n);
    m = rows_held(a.size(), aw, m);
    for (int i = std::max(s0, 0) + 1; i <= m; ++i) {
        const int target = i - s0;
        if (target < 1 || target > n) continue;
        const int id = a[table_index(aw, i, 2)];
        for (int j = 1; j <= nb; ++j) {
            if (b[table_index(bw, j, 1)] == id) {
                x[target - 1] = s[j - 1];
                break;
            }
        }
    }
}

void kv12n7(std::string_view kind, std::span<std::int32_t> p, int r, std::span<std::int32_t> o,
            std::span<const std::int32_t> q, int qw, int c, std::string_view resp,
            std::span<const std::int32_t> r1, int r1w, int k1, int m1,
            std::span<const std::int32_t> r2, int r2w, int k2, int m2, int& nerr) {
    constexpr int kWidth = 2;
    r = rows_held(p.size(), kWidth, r);
    r = rows_held(o.size(), kWidth, r);
    std::copy_n(p.begin(), static_cast<std::size_t>(r) * kWidth, o.begin());
    std::fill_n(p.begin(), static_cast<std::size_t>(r) * kWidth, 0);
    const ResolverTable t1{r1, r1w, m1, 1, k1};
    const ResolverTable t2{r2, r2w, m2, 1, k2};
    const int nq = rows_held(q.size(), qw, r);
    const int out = kvc11i(4);
    for (int i = 1; i <= nq; ++i) {
        const int x = word(q, qw, i, c);
        int target = find_linear(t1, x);
        if (target == 0) {
            const int j = find_linear(t2, x);
            if (j > 0) target = m1 + j;
        }
        if (target == 0) {
            ++nerr;
            kv1299("KV12N7", 129999);
            fprint(out, "(5X,A,A,A,I8,A,A,A)", "UNDEFINED ", kind, " #", x, " REFERENCED IN ",
                   resp, "  ");
            fprint(out, "(5X,A,A)", "ONLY DRESP1, DRESP2, DRESP3 OR DRESPG RESPONSES CAN BE ",
                   "CONSTRAINED");
            fprint(out, "(5X,A,A)", "WITH DCONS. EITHER DRESPU WAS CONTRAINED OR NO DRESP1-2-3",
                   " WAS GIVEN");
            unit_write(out, "");
            continue;
        }
        // The rebuilt table has a row for every response of both tables.
        if (target > r)
            kv0998("KV12N7: THE CONSTRAINT TABLE HAS NO ROW FOR RESPONSE " + std::to_string(x));
        p[table_index(kWidth, target, 1)] = o[table_index(kWidth, i, 1)];
        p[table_index(kWidth, target, 2)] = o[table_index(kWidth, i, 2)];
    }
}

void kv12n9(std::span<const std::int32_t> links, int nlink, std::span<const std::int32_t> terms,
            int nterm, std::span<const std::int32_t> dir, int ndir, int& nerr) {
    constexpr int kWidth = 3;
    nlink = rows_held(links.size(), kWidth, nlink);
    nterm = rows_held(terms.size(), 1, nterm);
    auto term_range = [&](int i, int& first, int& last) {
        first = std::max(word(links, kWidth, i, 2), 1);
        last = std::min(word(links, kWidth, i, 3), nterm);
    };
    for (int i = 1; i <= nlink; ++i) {
        const int dep = word(links, kWidth, i, 1);
        for (int t = 0; t < nterm; ++t)
            if (terms[t] == dep) id_message("KV12N9", 120019, design_variable_id(dir, ndir, dep), nerr);
    }
    for (int i = 1; i <= nlink; ++i) {
        int first = 0;
        int last = 0;
        term_range(i, first, last);
        bool reported = false;
        for (int t = first; t <= last && !reported; ++t) {
            for (int u = t + 1; u <= last; ++u) {
                if (terms[t - 1] != terms[u - 1]) continue;
                id_message("KV12N9", 120022, design_variable_id(dir, ndir, terms[t - 1]), nerr);
                reported = true;
                break;
            }
        }
    }
    for (int i = 1; i <= nlink; ++i) {
        const int dep = word(links, kWidth, i, 1);
        for (int j = i + 1; j <= nlink; ++j) {
            if (word(links, kWidth, j, 1) != dep) continue;
            id_message("KV12N9", 120023, design_variable_id(dir, ndir, dep), nerr);
            break;
        }
    }
}

void kv12nz(std::span<std::int32_t> dir, int n, int m, int& nerr) {
    constexpr int kWidth = 2;
    n = rows_held(dir.size(), kWidth, n);
    if (n <= 0) return;
    m = std::clamp(m, 0, n);
    kv0433(dir.data(), kWidth, n, 1);
    for (int i = 1; i <= n; ++i) {
        const int code = i <= n - m ? 120020 : 120021;
        const int id = dir[table_index(kWidth, i, 2)];
        for (int j = i + 1; j <= n; ++j)
            if (dir[table_index(kWidth, j, 2)] == id) id_message("KV12NZ", code, id, nerr);
    }
}

void kv12nc(std::span<const std::int32_t> table, int nw, int nrow, int col, int entry_code,
            int& nerr) {
    if (col < 1 || col > nw) return;
    nrow = rows_held(table.size(), nw, nrow);
    for (int i = 1; i <= nrow; ++i) {
        const int v = table[table_index(nw, i, col)];
        for (int j = i + 1; j <= nrow; ++j) {
            if (table[table_index(nw, j, col)] != v) continue;
            ++nerr;
            const int iarg[2] = {v, entry_code};
            kv1299("KV12NC", 120027, iarg);
        }
    }
}

}  // namespace kelvora
