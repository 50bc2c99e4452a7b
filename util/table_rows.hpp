// Row access to the integer and real tables of the model: row-major arrays
// of nw words a row, rows and words counted from 1, as the named arrays hold
// them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace kelvora {

// Index of word (row, col) of a table of nw words a row.
inline std::size_t table_index(int nw, int row, int col) {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(nw) +
           static_cast<std::size_t>(col - 1);
}

// Word (row, col) of a table of nw words a row.
template <class T>
T& table_word(std::span<T> t, int nw, int row, int col) {
    return t[table_index(nw, row, col)];
}

// Rows of a table that both its count n and its array (size words) hold;
// 0 for a row length below 1.
inline int rows_held(std::size_t size, int nw, int n) {
    if (nw <= 0) return 0;
    return std::max(0, std::min<int>(n, static_cast<int>(size / static_cast<std::size_t>(nw))));
}

// Ends the run when a table of size words cannot hold n rows of nw words:
// the counts and the arrays handed to a routine disagree, and going on would
// read or write past the array. table names the table in the text (may be
// empty).
void require_table_rows(std::string_view routine, std::string_view table, std::size_t size,
                        int nw, int n);

}  // namespace kelvora
