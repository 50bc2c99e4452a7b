#include "util/tables.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/util_messages.hpp"

namespace kelvora {

namespace {

// Rows wider than this cannot be sorted by kv0433 and kv04q8.
constexpr int kMaxSortRow = 64;
// Words of a row that may travel with a key in kv04qr.
constexpr int kMaxKeyRow = 16;

[[noreturn]] void programming_error(std::string_view routine) {
    kv0998(" PROGRAMMING ERROR IN " + std::string(routine));
}

// A table of nrow rows of nw words with word col inside the row (checked only
// when the table is not empty).
void check_table(std::string_view routine, int nw, int nrow, int col, int width = 1) {
    if (nrow <= 0) return;
    if (nw < 1 || col < 1 || col + width - 1 > nw) programming_error(routine);
}

std::int32_t word(const std::int32_t* table, int nw, std::int64_t row, int col) {
    return table[(row - 1) * nw + (col - 1)];
}

// Bisection of rows 1..nrow, narrowed while more than six rows remain, then a
// scan from the low end; cmp(row) < 0 when the row's key is below the sought
// key, 0 when equal. Returns the first matching row or 0.
template <class Cmp>
int first_match(int nrow, Cmp cmp) {
    if (nrow <= 0) return 0;
    std::int64_t low = 1;
    std::int64_t high = nrow;
    while (high - low > 5) {
        const std::int64_t mid = (low + high) / 2;
        if (cmp(mid) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    for (std::int64_t r = low; r <= high; ++r) {
        const int c = cmp(r);
        if (c == 0) return static_cast<int>(r);
        if (c > 0) break;
    }
    return 0;
}

void report_order_fault(std::string_view first, std::string_view second) {
    unit_write(kvc11i(4), std::vector<std::string>{"", std::string(first), std::string(second), ""});
}

bool order_check_wanted(int nrow) { return nrow >= 2 && kvc12e(12) >= 8; }

// The 8-character key of a row: the low bytes of 8 words, first byte most
// significant, so that unsigned comparison of the packed value is the byte by
// byte comparison.
std::uint64_t key8(const std::int32_t* table, int nw, std::int64_t row, int keycol) {
    std::uint64_t k = 0;
    const std::int32_t* w = table + (row - 1) * nw + (keycol - 1);
    for (int i = 0; i < 8; ++i) k = (k << 8) | (static_cast<std::uint32_t>(w[i]) & 0xFFu);
    return k;
}

// Reorders n items so that new item k is old item perm[k] (0-based), moving
// each item once along the cycles of the permutation. save(i) keeps item i
// aside, move(to, from) copies an item, restore(to) puts the kept item back.
// perm is consumed.
template <class Save, class Move, class Restore>
void apply_permutation(std::vector<std::int32_t>& perm, Save save, Move move, Restore restore) {
    const std::int64_t n = static_cast<std::int64_t>(perm.size());
    for (std::int64_t s = 0; s < n; ++s) {
        if (perm[s] == s) continue;
        save(s);
        std::int64_t k = s;
        while (true) {
            const std::int64_t from = perm[k];
            perm[k] = static_cast<std::int32_t>(k);
            if (from == s) {
                restore(k);
                break;
            }
            move(k, from);
            k = from;
        }
    }
}

// Moves whole rows of nw words into the order perm.
void permute_rows(std::int32_t* table, int nw, std::vector<std::int32_t>& perm) {
    std::vector<std::int32_t> kept(static_cast<std::size_t>(nw));
    auto row = [&](std::int64_t r) { return table + r * nw; };
    apply_permutation(
        perm, [&](std::int64_t s) { std::copy_n(row(s), nw, kept.begin()); },
        [&](std::int64_t to, std::int64_t from) { std::copy_n(row(from), nw, row(to)); },
        [&](std::int64_t to) { std::copy_n(kept.begin(), nw, row(to)); });
}

// The permutation that sorts the keys (key, original row) ascending; ties
// keep the original order.
template <class Key>
std::vector<std::int32_t> sorting_permutation(std::vector<std::pair<Key, std::int32_t>>& keyed) {
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::int32_t> perm(keyed.size());
    for (std::size_t k = 0; k < keyed.size(); ++k) perm[k] = keyed[k].second;
    return perm;
}

// Copies of input lists that overlap an output range, so that writing the
// output never destroys input not yet read.
const std::int32_t* detach_if_overlapping(const std::int32_t* in, int n, const std::int32_t* out,
                                          int nout, std::vector<std::int32_t>& copy) {
    if (n <= 0 || nout <= 0) return in;
    const bool overlap = in < out + nout && out < in + n;
    if (!overlap) return in;
    copy.assign(in, in + n);
    return copy.data();
}

}  // namespace

int kv0431(const std::int32_t* table, int nw, int nrow, int keycol, int key) {
    if (nrow <= 0) return 0;
    check_table("KV0431", nw, nrow, keycol);
    if (order_check_wanted(nrow)) {
        for (std::int64_t r = 2; r <= nrow; ++r) {
            if (word(table, nw, r, keycol) <= word(table, nw, r - 1, keycol)) {
                report_order_fault(" *** PROGRAMMING ERROR IN KV0431 *** ",
                                   "   DUPLICATION OR UNSOTED ID FOUND ");
                break;
            }
        }
    }
    return first_match(nrow, [&](std::int64_t r) {
        const std::int32_t k = word(table, nw, r, keycol);
        return k < key ? -1 : (k == key ? 0 : 1);
    });
}

void kv0432(std::int32_t* table, int nw, int nrow, int col, int start) {
    check_table("KV0432", nw, nrow, col);
    for (std::int64_t r = 1; r <= nrow; ++r)
        table[(r - 1) * nw + (col - 1)] = static_cast<std::int32_t>(start + (r - 1));
}

void kv0433(std::int32_t* table, int nw, int nrow, int keycol) {
    if (nrow <= 0) return;
    if (nw > kMaxSortRow) {
        const int args[] = {nw};
        kv0499("0433", 49204, args);
        kv0098();
    }
    check_table("KV0433", nw, nrow, keycol);
    if (nrow < 2) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> keyed(static_cast<std::size_t>(nrow));
    for (std::int64_t r = 0; r < nrow; ++r)
        keyed[r] = {table[r * nw + (keycol - 1)], static_cast<std::int32_t>(r)};
    auto perm = sorting_permutation(keyed);
    permute_rows(table, nw, perm);
}

void kv0434(const std::int32_t* source, int snw, int scol, std::int32_t* target, int tnw,
            int tcol, int n) {
    check_table("KV0434", snw, n, scol);
    check_table("KV0434", tnw, n, tcol);
    for (std::int64_t r = 0; r < n; ++r) target[r * tnw + (tcol - 1)] = source[r * snw + (scol - 1)];
}

void kv0435(std::int32_t* table, int nw, int nrow, int col, int value) {
    check_table("KV0435", nw, nrow, col);
    for (std::int64_t r = 0; r < nrow; ++r) table[r * nw + (col - 1)] = value;
}

int kv0436(std::int32_t* list, int n) {
    if (n <= 0) return 0;
    int m = 1;
    for (int i = 1; i < n; ++i)
        if (list[i] != list[m - 1]) list[m++] = list[i];
    return m;
}

int kv0437(const std::int32_t* a, int na, const std::int32_t* b, int nb, std::int32_t* c,
           int nmax, int& nc) {
    na = std::max(na, 0);
    nb = std::max(nb, 0);
    const int cap = std::max(nmax, 0);
    std::vector<std::int32_t> acopy, bcopy;
    a = detach_if_overlapping(a, na, c, cap, acopy);
    b = detach_if_overlapping(b, nb, c, cap, bcopy);

    // One merge pass writes what fits and counts the whole union; a value
    // equal to the one taken last is a repeat and is skipped.
    std::int64_t count = 0;
    std::int32_t last = 0;
    auto take = [&](std::int32_t v) {
        if (count > 0 && v == last) return;
        if (count < cap) c[count] = v;
        last = v;
        ++count;
    };
    int ia = 0;
    int ib = 0;
    while (ia < na && ib < nb) {
        if (a[ia] < b[ib]) {
            take(a[ia++]);
        } else if (b[ib] < a[ia]) {
            take(b[ib++]);
        } else {
            take(a[ia++]);
            ++ib;
        }
    }
    while (ia < na) take(a[ia++]);
    while (ib < nb) take(b[ib++]);

    nc = static_cast<int>(count);
    if (na > cap || nb > cap) {
        const int args[] = {na + nb, nmax};
        kv0499("0437", 43701, args);
        return 1;
    }
    if (count > cap) {
        const int args[] = {nc, nmax};
        kv0499("0437", 43701, args);
        return 1;
    }
    return 0;
}

int kv0439(std::int32_t* list, int n) {
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (list[i] != 0) list[m++] = list[i];
    return m;
}

void kv0447(std::string_view name, std::int32_t* list, int n, int& m, int& ierr) {
    if (n <= 0) {
        m = 0;
        return;
    }
    m = 1;
    for (int i = 1; i < n; ++i) {
        if (list[i] == list[m - 1]) {
            fprint(kvc11i(4), "(/,' ***** ERROR: REPEATED ',A,' # ',I7,' *****')", name, list[i]);
            ++ierr;
        } else {
            list[m++] = list[i];
        }
    }
}

void kv0453(std::int32_t* list, int n) {
    if (n < 2) return;
    std::sort(list, list + n);
}

int kv04b8(const std::int32_t* table, int nw, int nrow, int keycol, std::string_view key) {
    if (nrow <= 0) return 0;
    check_table("KV04B8", nw, nrow, keycol, 8);
    if (key.size() > 8) programming_error("KV04B8");
    std::uint64_t sought = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const unsigned char ch = i < key.size() ? static_cast<unsigned char>(key[i]) : ' ';
        sought = (sought << 8) | ch;
    }
    if (order_check_wanted(nrow)) {
        for (std::int64_t r = 2; r <= nrow; ++r) {
            if (key8(table, nw, r, keycol) <= key8(table, nw, r - 1, keycol)) {
                report_order_fault(" *** PROGRAMMING ERROR IN KV04B8 *** ",
                                   "   DUPLICATION OR UNSORTED KEYS FOUND ");
                break;
            }
        }
    }
    return first_match(nrow, [&](std::int64_t r) {
        const std::uint64_t k = key8(table, nw, r, keycol);
        return k < sought ? -1 : (k == sought ? 0 : 1);
    });
}

void kv04q8(std::int32_t* table, int nw, int nrow, int keycol) {
    if (nrow <= 0) return;
    if (nw > kMaxSortRow) {
        const int args[] = {nw};
        kv0499("04Q8", 49204, args);
        kv0098();
    }
    check_table("KV04Q8", nw, nrow, keycol, 8);
    if (nrow < 2) return;
    std::vector<std::pair<std::uint64_t, std::int32_t>> keyed(static_cast<std::size_t>(nrow));
    for (std::int64_t r = 0; r < nrow; ++r)
        keyed[r] = {key8(table, nw, r + 1, keycol), static_cast<std::int32_t>(r)};
    auto perm = sorting_permutation(keyed);
    permute_rows(table, nw, perm);
}

void kv04qr(double* keys, std::int32_t* table, int ldi, int ncol, int n) {
    if (n <= 0) return;
    if (ncol > kMaxKeyRow) {
        const int args[] = {ncol};
        kv0499("04QR", 49204, args);
        kv0098();
    }
    if (n < 2) return;
    if (ncol > 0 && ncol > ldi) programming_error("KV04QR");
    std::vector<std::int32_t> perm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) perm[i] = i;
    // Numbers ascending, NaN behind them; equal keys keep their order.
    std::stable_sort(perm.begin(), perm.end(), [&](std::int32_t x, std::int32_t y) {
        const double kx = keys[x];
        const double ky = keys[y];
        if (std::isnan(ky)) return !std::isnan(kx);
        if (std::isnan(kx)) return false;
        return kx < ky;
    });
    const int nmove = std::max(ncol, 0);
    double kept_key = 0.0;
    std::array<std::int32_t, kMaxKeyRow> kept_row{};
    auto row = [&](std::int64_t r) { return table + r * ldi; };
    apply_permutation(
        perm,
        [&](std::int64_t s) {
            kept_key = keys[s];
            std::copy_n(row(s), nmove, kept_row.begin());
        },
        [&](std::int64_t to, std::int64_t from) {
            keys[to] = keys[from];
            std::copy_n(row(from), nmove, row(to));
        },
        [&](std::int64_t to) {
            keys[to] = kept_key;
            std::copy_n(kept_row.begin(), nmove, row(to));
        });
}

int kv04si(const std::int32_t* table, int nw, int nrow, int col, int key) {
    if (nrow <= 0) return 0;
    check_table("KV04SI", nw, nrow, col);
    for (std::int64_t r = 1; r <= nrow; ++r)
        if (word(table, nw, r, col) == key) return static_cast<int>(r);
    return 0;
}

int kv04lm(const std::int32_t* list, int n, int value) {
    for (int i = 0; i < n; ++i)
        if (list[i] == value) return i + 1;
    return 0;
}

TablePos kv04do(const std::int32_t* table, int n, int value) {
    for (std::int64_t r = 0; r < n; ++r)
        for (int c = 0; c < 6; ++c)
            if (table[r * 6 + c] == value) return {static_cast<int>(r + 1), c + 1};
    kv0998(" ERROR IN KV04DO");
}

int kv0461(int code, std::int32_t* list) {
    if (code == 0) return 0;
    if (code < 0 || code > 654321) return -1;
    unsigned seen = 0;
    int count = 0;
    for (int rest = code; rest > 0; rest /= 10) {
        const int digit = rest % 10;
        if (digit < 1 || digit > 6) return -1;
        const unsigned bit = 1u << digit;
        if (seen & bit) return -1;
        seen |= bit;
        ++count;
    }
    int k = 0;
    for (int digit = 1; digit <= 6; ++digit)
        if (seen & (1u << digit)) list[k++] = digit;
    return count;
}

void kv0462(const std::int32_t* list, int n, int& pairs, int& zeros) {
    pairs = 0;
    zeros = 0;
    if (n < 2) return;
    for (int i = 0; i < n - 1; ++i)
        if (list[i] == 0) ++zeros;
    // Pairs of equal non-zero entries: C(k, 2) for a value held k times.
    std::vector<std::int32_t> sorted(list, list + n);
    std::sort(sorted.begin(), sorted.end());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        const std::int64_t k = static_cast<std::int64_t>(j - i);
        if (sorted[i] != 0) total += k * (k - 1) / 2;
        i = j;
    }
    pairs = static_cast<int>(total);
}

int kv04is(const std::int32_t* a, int na, const std::int32_t* b, int nb, std::int32_t* c,
           int nmax, int& nc) {
    const int cap = std::max(nmax, 0);
    std::int64_t count = 0;
    int ia = 0;
    int ib = 0;
    // Each common value is written no later than the positions it was read
    // from, so c may be a or b itself; an output that starts behind an input
    // it overlaps gets that input copied first.
    std::vector<std::int32_t> acopy, bcopy;
    if (c > a) a = detach_if_overlapping(a, na, c, cap, acopy);
    if (c > b) b = detach_if_overlapping(b, nb, c, cap, bcopy);
    while (ia < na && ib < nb) {
        if (a[ia] < b[ib]) {
            ++ia;
        } else if (b[ib] < a[ia]) {
            ++ib;
        } else {
            if (count < cap) c[count] = a[ia];
            ++count;
            ++ia;
            ++ib;
        }
    }
    nc = static_cast<int>(count);
    return count > cap ? 1 : 0;
}

}  // namespace kelvora
