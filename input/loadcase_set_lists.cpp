// Loadcase set list merges and compactions.
#include "input/loadcase_set_lists.hpp"

#include <algorithm>

#include "util/tables.hpp"

namespace kelvora {

void kv12a2(std::span<const std::int32_t> a, int nwa, int na, int keya,
            std::span<const std::int32_t> b, int nwb, int nb, int keyb,
            std::span<std::int32_t> target, int nwt, int room, int keyt,
            std::span<std::int32_t> j, std::span<std::int32_t> k, std::span<std::int32_t> l,
            int& merged) {
    merged = 0;
    // Never write beyond what the target really holds, whatever room says.
    const int fit = std::max(0, std::min<int>(room, static_cast<int>(target.size()) / std::max(nwt, 1)));
    if (na > 0) kv0434(a.data(), nwa, keya, j.data(), 1, 1, na);
    if (nb > 0) kv0434(b.data(), nwb, keyb, k.data(), 1, 1, nb);
    if (na > 0 && nb > 0) {
        if (fit <= 0) return;
        int nc = 0;
        const int lroom = std::min<int>(fit, static_cast<int>(l.size()));
        kv0437(j.data(), na, k.data(), nb, l.data(), lroom, nc);
        merged = std::min(nc, lroom);
        kv0434(l.data(), 1, 1, target.data(), nwt, keyt, merged);
    } else if (na > 0) {
        merged = std::min(na, fit);
        kv0434(a.data(), nwa, keya, target.data(), nwt, keyt, merged);
    } else if (nb > 0) {
        merged = std::min(nb, fit);
        kv0434(b.data(), nwb, keyb, target.data(), nwt, keyt, merged);
    } else {
        return;
    }
    if (merged > 0) kv0432(target.data(), nwt, merged, 1, 1);
}

void kv12a5(std::span<std::int32_t> table, int nw, int nrow, int keycol, int& newcount) {
    newcount = 0;
    if (nrow <= 0) return;
    for (int r = 1; r <= nrow; ++r) {
        const auto row = static_cast<std::size_t>(r - 1) * nw;
        if (table[row + keycol - 1] == 0) continue;
        if (newcount + 1 != r) {
            const auto dst = static_cast<std::size_t>(newcount) * nw;
            std::copy_n(table.begin() + row, nw, table.begin() + dst);
        }
        ++newcount;
    }
}

void kv12a8(std::span<std::int32_t> isub, int nw, int nlc, int n, int base, int& nerr) {
    if (n <= 0) return;
    nerr = 0;
    for (int r = std::max(1, nlc - n + 1); r <= nlc; ++r) {
        std::int32_t& spc = isub[static_cast<std::size_t>(r - 1) * nw];
        if (spc < 0) spc = base - spc;
    }
}

}  // namespace kelvora
