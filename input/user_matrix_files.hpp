// User stiffness and mass matrices read from files of their own.
//
// The executive statements K2UU, K2UU1 (stiffness) and M2UU, M2UU1 (mass)
// name one file each. A file is a sequential unformatted binary file of
// N + 2 records for a symmetric matrix of order N, every record framed by a
// 4-byte count of its data bytes in front of and behind the data, numbers
// little-endian (32-bit integers, IEEE doubles):
//   record 1       four integers; the second is the order N (at least 1)
//   record 2       N pairs (identifier, component) of the degrees of freedom
//   record 2 + i   the N - i + 1 values of row i of the upper triangle, from
//                  the diagonal to the last column
// Each record must hold exactly the bytes of its contents and the file must
// end behind record N + 2. A file that breaks the layout is refused, with a
// fatal stop naming the file and the fault, before any of its values is
// stored.
//
// Tables (named arrays created by the input driver; stiffness names below,
// the mass tables are the same with M for K: M2UUI, IM2UU, IDM2UU, IM2UUG,
// RM2UU):
//   K2UUI   60 words per file: the file name, one character code per word
//   IK2UU   5 words per file: first and last row in IK2UUG, first and last
//           value in RK2UU, the user id of a K2UU1 statement
//   IDK2UU  3 words per file: word 3 the element identifier of the matrix
//   IK2UUG  2 words per matrix row over all files: identifier, component
//           (a component of 0 is stored as 1)
//   RK2UU   the packed upper triangles of all files, row after row
// Element identifiers count down from 99999998: the stiffness files in
// statement order, then the mass files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvora {

// Words of one file-name row of K2UUI and M2UUI.
inline constexpr int kMatrixNameWords = 60;
// Words of one row of IK2UU / IM2UU and of IDK2UU / IDM2UU.
inline constexpr int kMatrixFileWords = 5;
inline constexpr int kMatrixIdWords = 3;
// The element identifier of the first user matrix.
inline constexpr std::int32_t kFirstUserMatrixId = 99999998;

// What the executive control reader learns from the files of one kind; the
// input driver sizes the tables from it.
struct UserMatrixTotals {
    int files = 0;                // rows of the name table filled and sized
    std::int64_t sum_orders = 0;  // sum of N (rows of IK2UUG)
    std::int64_t sum_packed = 0;  // sum of N(N+1)/2 (values of RK2UU)
    std::int64_t max_packed = 0;  // largest N(N+1)/2
    std::int32_t max_order = 0;   // largest N
    // Adds one file of order n.
    void add(std::int32_t n);
};

// Packed size of a matrix of order n: n(n+1)/2.
inline std::int64_t packed_size(std::int64_t n) { return n * (n + 1) / 2; }

// A file name into a row of 60 words, one character code per word,
// blank-padded (the name must fit).
void put_name_row(std::span<std::int32_t> row, std::string_view name);
// The 60 characters of a name row (the low byte of each word).
std::string name_from_row(std::span<const std::int32_t> row);

// Opens (action 1, an existing file) or closes (action 5, keep) a user
// matrix file on unit through the file layer with the given file kind (2,
// sequential unformatted). The name ends at its first blank or after 60
// characters; a trailing path separator is dropped. A name whose first
// character is blank prints 31101 for "KV12OC" with the whole name and ends
// the run.
void kv12oc(int unit, std::string_view name, int kind, int action);

// Opens the user matrix file named by a 60-character row on unit, checks
// its whole layout and returns its order N; closes it again. A fault ends
// the run (see above).
std::int32_t user_matrix_order(int unit, std::string_view name);

// Reads every stiffness file (kfiles.files of them, names in K2UUI) on
// kunit and every mass file on munit completely into the tables, which the
// input driver created from the totals. Each file is checked against its
// layout and against the totals before its values are stored; a file that
// does not fit them (changed since it was sized) ends the run. ierr is set
// to 0: every fault is fatal.
void kv12km(const UserMatrixTotals& kfiles, const UserMatrixTotals& mfiles, int kunit, int munit,
            int& ierr);

// Lists the file names on unit: " K2UU =" and the 60-character name for each
// of the nk stiffness files, then " M2UU =" and the name for each of the nm
// mass files.
void kv12pu(int unit, int nk, int nm);

}  // namespace kelvora
