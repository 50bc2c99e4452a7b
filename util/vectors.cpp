#include "util/vectors.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kelvora {

void kv04dz(double* v, int n, double value) {
    if (n > 0) std::fill_n(v, n, value);
}

void kv04dx(double* v, std::int64_t n, double value) {
    if (n > 0) std::fill_n(v, n, value);
}

void kv04iz(std::int32_t* v, int n, std::int32_t value) {
    if (n > 0) std::fill_n(v, n, value);
}

void kv04cd(const double* source, double* target, int n) {
    if (n > 0) kv04cx(source, target, n);
}

void kv04cx(const double* source, double* target, std::int64_t n) {
    if (n > 0 && source != target)
        std::memmove(target, source, static_cast<std::size_t>(n) * sizeof(double));
}

void kv0438(const std::int32_t* source, std::int32_t* target, int n) {
    if (n > 0) kv043x(source, target, n);
}

void kv043x(const std::int32_t* source, std::int32_t* target, std::int64_t n) {
    if (n > 0 && source != target)
        std::memmove(target, source, static_cast<std::size_t>(n) * sizeof(std::int32_t));
}

void kv0409(const double* a, double* b, int m, int n) {
    if (m <= 0 || n <= 0) return;
    const std::int64_t lm = m;
    const std::int64_t ln = n;
    // Tiles keep both the reads and the writes within a few cache lines.
    constexpr std::int64_t tile = 32;
    for (std::int64_t j0 = 0; j0 < ln; j0 += tile) {
        const std::int64_t j1 = std::min(ln, j0 + tile);
        for (std::int64_t i0 = 0; i0 < lm; i0 += tile) {
            const std::int64_t i1 = std::min(lm, i0 + tile);
            for (std::int64_t j = j0; j < j1; ++j)
                for (std::int64_t i = i0; i < i1; ++i) b[j + ln * i] = a[i + lm * j];
        }
    }
}

void kv04td(double* a, int n) {
    if (n < 2) return;
    const std::int64_t ln = n;
    for (std::int64_t j = 1; j < ln; ++j)
        for (std::int64_t i = 0; i < j; ++i) std::swap(a[i + ln * j], a[j + ln * i]);
}

}  // namespace kelvora
