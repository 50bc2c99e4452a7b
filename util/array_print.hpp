// Debug prints of named arrays on the printed output (kvc11i word 4).
//
// Layout of one print (132-column page; 5 values a line instead of 10 on an
// 80-column page, kvc12p word 1):
//
//   (empty line)
//    ---------- DOUBLE PRECISION ARRAY "name" ----------
//        ROWS =       3     COLUMNS =       2
//    COLUMN       1
//         1:  1.0000E+00  2.0000E+00  3.0000E+00
//    COLUMN       2
//         1:  ...
//
// (each line above starts after the "//   " of this comment)
//
// The array is an nrow x ncol matrix stored column by column. A positive
// type prints one block per column (" COLUMN" and its number), a negative
// type one block per row (" ROW" and its number). Each line of a block is
// led by the position within the block of its first value (1X,I6,':').
// Values: 4-byte integers (I8,3X), 8-byte integers (I11), doubles (1P,E12.4).
// Headings: "INTEGER ARRAY", "INTEGER*8 ARRAY", "DOUBLE PRECISION ARRAY".
// Nothing is printed when nrow or ncol is 0 or less.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvora {

// Prints the array under its name; type 1 / -1 4-byte integers, 3 / -3
// doubles, 5 / -5 8-byte integers; any other type prints nothing. The name
// may be any text (drivers print banners this way).
void kv04pr(std::string_view name, const void* array, int nrow, int ncol, int type);

// The same for one kind of value; type < 0 prints row by row, otherwise
// column by column.
void kv04wd(std::string_view name, const double* array, int nrow, int ncol, int type);
void kv04wi(std::string_view name, const std::int32_t* array, int nrow, int ncol, int type);
void kv04wl(std::string_view name, const std::int64_t* array, int nrow, int ncol, int type);

}  // namespace kelvora
