// Tables of SPCADD and MPCADD entries for the set flattening tests.
#pragma once

#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"

namespace kelvora {

// Combination rows (number, id, first and last member position; 0, 0 for
// no members) and the member list, from (id, members) pairs.
struct Adds {
    V rows, members;
    int n = 0;
};
inline Adds adds_of(const std::vector<std::pair<int, std::vector<int>>>& entries) {
    Adds a;
    for (const auto& [id, mem] : entries) {
        ++a.n;
        const int first = mem.empty() ? 0 : static_cast<int>(a.members.size()) + 1;
        const int last = mem.empty() ? 0 : static_cast<int>(a.members.size() + mem.size());
        a.rows.insert(a.rows.end(), {a.n, id, first, last});
        a.members.insert(a.members.end(), mem.begin(), mem.end());
    }
    return a;
}

}  // namespace kelvora
