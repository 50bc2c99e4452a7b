// Set difference of two ascending integer lists, in place.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// kv04sa. a(1..na) and b(1..nb) are integer lists in ascending order.
// Walking both lists together, every entry of a equal to an entry of b is
// cleared to 0; the cleared entries are then taken out of a in place
// (kv0439), the order of the others kept. m (out) receives the number of
// entries left in a. When that count differs from na minus the number of
// entries cleared (a held a 0 before), message 129183 is printed under the
// routine name "KV12DD" (whichever routine calls it) with IARG = (expected,
// actual count) and ierr is raised by 1; m is then the count actually left,
// so that no stale word behind the compacted list is taken as an entry.
// na <= 0 leaves m = 0. A count longer than its span stops the run
// (programming error).
void kv04sa(std::span<std::int32_t> a, int na, std::span<const std::int32_t> b, int nb, int& m,
            int& ierr);

}  // namespace kelvora
