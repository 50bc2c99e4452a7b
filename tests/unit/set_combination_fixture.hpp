// Tables of SPCADD and MPCADD entries for the set flattening tests.
#pragma once

#include <algorithm>
#include <cstddef>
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

// Guard words the tests put behind every table a step writes.
inline constexpr int kSpare = 8;

// Sizes a table to `words` (never shrinking below what it holds) and puts
// sentinels behind; returns the words the step may use.
template <class T>
std::size_t grow(std::vector<T>& t, std::size_t words, T sentinel) {
    const std::size_t used = std::max(words, t.size());
    t.resize(used);
    t.insert(t.end(), kSpare, sentinel);
    return used;
}
template <class T>
bool sentinels_intact(const std::vector<T>& t, std::size_t used, T sentinel) {
    return std::all_of(t.begin() + static_cast<long>(used), t.end(), [&](T v) { return v == sentinel; });
}
template <class T>
std::vector<T> first_words(const std::vector<T>& t, int n) {
    return std::vector<T>(t.begin(), t.begin() + n);
}

// Deterministic generator of mixed cases for the invariants.
class Lcg {
public:
    explicit Lcg(unsigned seed) : s_(seed) {}
    int below(int n) {
        s_ = s_ * 1103515245u + 12345u;
        return static_cast<int>((s_ >> 16) % static_cast<unsigned>(n));
    }

private:
    unsigned s_;
};

}  // namespace kelvora
