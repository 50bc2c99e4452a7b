#include "util/list_subtract.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

void kv04sa(std::span<std::int32_t> a, int na, std::span<const std::int32_t> b, int nb, int& m,
            int& ierr) {
    if (static_cast<std::size_t>(std::max(na, 0)) > a.size() ||
        static_cast<std::size_t>(std::max(nb, 0)) > b.size())
        kv0998(" PROGRAMMING ERROR IN KV04SA: LIST COUNT " + std::to_string(na) + " OR " +
               std::to_string(nb) + " BEYOND ITS ARRAY");
    m = 0;
    if (na <= 0) return;
    int cleared = 0;
    for (int i = 0, j = 0; i < na && j < nb;) {
        const auto ia = static_cast<std::size_t>(i);
        const auto jb = static_cast<std::size_t>(j);
        if (a[ia] < b[jb]) {
            ++i;
        } else if (a[ia] > b[jb]) {
            ++j;
        } else {
            a[ia] = 0;
            ++cleared;
            ++i;
        }
    }
    const int expected = na - cleared;
    m = kv0439(a.data(), na);
    if (m != expected) {
        ++ierr;
        const std::array<int, 2> iarg = {expected, m};
        kv1299("KV12DD", 129183, iarg);
    }
}

}  // namespace kelvora
