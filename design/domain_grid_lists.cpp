// The check and packing of the DOMAIN grid lists.
#include "design/domain_grid_lists.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/list_subtract.hpp"
#include "util/tables.hpp"
#include "util/vectors.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12DD";
constexpr int kCornerWork = 20;  // corner grids a domain may hold
constexpr int kFirst = 5;        // IDOMN word: first list position
constexpr int kLast = 6;         // IDOMN word: last list position
constexpr int kCorners = 9;      // IDOMN word: number of corner grids
constexpr int kCorner1 = 10;     // IDOMN word: first corner grid

void report(int code, int first, int second, int& ierr) {
    ++ierr;
    const std::array<int, 2> iarg = {first, second};
    kv1299(kRoutine, code, iarg);
}

[[noreturn]] void inconsistent(std::string_view what, int domain) {
    kv0998(" PROGRAMMING ERROR IN KV12DD: " + std::string(what) + " OF DOMAIN " +
           std::to_string(domain));
}

}  // namespace

void kv12dd(std::span<std::int32_t> idomn, std::span<std::int32_t> idoml, int ndomn, int ndoml,
            int& packed, int& ierr) {
    if (ndomn <= 0) {
        packed = ndoml;
        return;
    }
    if (idomn.size() < static_cast<std::size_t>(ndomn) * kIdomnWidth)
        kv0998(" PROGRAMMING ERROR IN KV12DD: IDOMN SHORTER THAN ITS DOMAIN ROWS");
    // The positions that IDOML holds.
    const std::size_t held = ndoml < 0 ? 0 : std::min(idoml.size(), static_cast<std::size_t>(ndoml));

    auto word = [&](int d, int k) -> std::int32_t& {
        return idomn[static_cast<std::size_t>(d) * kIdomnWidth + static_cast<std::size_t>(k - 1)];
    };

    std::array<std::int32_t, kCornerWork> corners{};
    for (int d = 0; d < ndomn; ++d) {
        const int id = word(d, 2);

        // Corner grids, sorted, each once.
        const int nc = word(d, kCorners);
        if (nc < 0 || nc > kCornerWork || kCorner1 + nc - 1 > kIdomnWidth)
            inconsistent("CORNER GRID COUNT", id);
        kv04iz(corners.data(), kCornerWork, 0);
        kv0438(&word(d, kCorner1), corners.data(), nc);
        kv0433(corners.data(), 1, nc, 1);
        const int ncu = nc > 0 ? kv0436(corners.data(), nc) : 0;
        if (ncu != nc) report(129181, id, nc - ncu, ierr);

        // The grid list.
        const int first = word(d, kFirst);
        const int n = word(d, kLast) - first + 1;
        if (n <= 0) continue;
        if (first < 1 || static_cast<std::size_t>(first - 1) + static_cast<std::size_t>(n) > held)
            inconsistent("GRID LIST POSITIONS", id);
        const std::span<std::int32_t> list = idoml.subspan(static_cast<std::size_t>(first - 1),
                                                           static_cast<std::size_t>(n));
        kv0433(list.data(), 1, n, 1);
        int m = kv0436(list.data(), n);
        if (m != n)
            report(129182, id, n - m, ierr);
        else if (ncu == nc)
            kv04sa(list, m, corners, ncu, m, ierr);
        word(d, kLast) = first + m - 1;
    }

    // Pack the lists to the front of IDOML, domain after domain. Each list
    // moves down (or stays), since the lists lie in domain order.
    packed = 0;
    for (int d = 0; d < ndomn; ++d) {
        const int first = word(d, kFirst);
        const int n = word(d, kLast) - first + 1;
        if (n <= 0) {
            word(d, kFirst) = 0;
            word(d, kLast) = 0;
            continue;
        }
        if (first <= packed) inconsistent("OVERLAPPING GRID LISTS", word(d, 2));
        kv0438(&idoml[static_cast<std::size_t>(first - 1)], &idoml[static_cast<std::size_t>(packed)],
               n);
        word(d, kFirst) = packed + 1;
        packed += n;
        word(d, kLast) = packed;
    }
    if (packed > ndoml) report(129180, ndoml, packed, ierr);
}

}  // namespace kelvora
