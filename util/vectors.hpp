// Fills, copies and transposes of plain vectors and matrices.
//
// The arrays are usually pieces of the work array reached through a data
// manager position, so the routines take a pointer and a count. A count of 0
// or less does nothing. Matrices are stored column by column: entry (i, j)
// of an m-row matrix is word (i-1) + m*(j-1).
#pragma once

#include <cstdint>

namespace kelvora {

// Sets v(1..n) to value (doubles, 32-bit count).
void kv04dz(double* v, int n, double value);
// Sets v(1..n) to value (doubles, 64-bit count).
void kv04dx(double* v, std::int64_t n, double value);
// Sets v(1..n) to value (4-byte integers).
void kv04iz(std::int32_t* v, int n, std::int32_t value);

// Copies n doubles from source to target (32-bit and 64-bit counts). The
// two ranges may overlap (the copy behaves as through a temporary).
void kv04cd(const double* source, double* target, int n);
void kv04cx(const double* source, double* target, std::int64_t n);
// Copies n 4-byte integers from source to target (32-bit and 64-bit counts).
// The ranges may overlap: callers move a list down inside one array.
void kv0438(const std::int32_t* source, std::int32_t* target, int n);
void kv043x(const std::int32_t* source, std::int32_t* target, std::int64_t n);

// b (n x m) := transpose of a (m x n), both column by column. a and b must
// not overlap.
void kv0409(const double* a, double* b, int m, int n);
// Transposes the square matrix a of order n in place (nothing for n < 2).
void kv04td(double* a, int n);

}  // namespace kelvora
