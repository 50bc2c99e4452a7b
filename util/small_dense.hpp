// Small dense matrices: symmetric 3x3 eigenproblem and in-place inverses.
// Matrices are column-major; a matrix of order n with leading dimension
// lda has entry (i, j) at (j-1)*lda + i-1. A span shorter than the routine
// reads or writes is a programming error (fatal stop).
#pragma once

#include <span>

namespace kelvora {

// Principal values ev (3) and directions t (3x3 by columns, column j the
// unit direction of value j) of the symmetric 3x3 matrix a (9 doubles by
// columns, not changed), by Jacobi plane rotations on a copy scaled by its
// largest magnitude. The values come back in the order of the final
// diagonal, unsorted. A zero matrix gives three zero values and the
// identity.
void kv04pv(std::span<double> ev, std::span<double> t, std::span<const double> a);

// Inverts the n x n matrix a in place; status 1 inverted, 2 singular (a is
// then left as it was). Orders 2 and 3 by cofactors, singular when |det| is
// not above 1e-36 times the sum of the absolute entries; other orders by an
// LU factorization with partial pivoting of the row- and column-equilibrated
// matrix, singular when a pivot is not above n times the machine precision.
void kv04mi(std::span<double> a, int n, int lda, int& status);

// Inverts a 2x2 or 3x3 matrix in place by cofactors with the test of kv04mi
// (any other order is handed to kv04mi); status 1 inverted, 2 singular.
void kv04iv(std::span<double> a, int n, int lda, int& status);

// Inverts the n x n matrix a in place through a dense LU factorization;
// work holds at least n doubles and ipiv at least n integers. Status 1
// inverted, 2 when the factorization meets an exactly singular pivot (a
// then holds the factors).
void kv04mk(std::span<double> a, std::span<double> work, std::span<int> ipiv, int n, int lda,
            int& status);

}  // namespace kelvora
