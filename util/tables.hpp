// Searches, sorts and list operations on integer tables.
//
// A table is a run of rows of nw 4-byte integers each, stored row after
// row; word k of row r is table[(r-1)*nw + (k-1)]. Rows, columns and
// positions are counted from 1 and 0 means "not found". Counts of 0 or less
// mean an empty table. Arguments that cannot describe a table (a row width
// below 1, a column outside the row) are programming errors and end the run.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvora {

// Row of the first row whose word keycol equals key, in a table sorted
// ascending on that word; 0 when no row holds the key or the table is empty.
// Bisection narrows the window to at most six rows, then a scan from its low
// end finds the first of several equal keys. At DIAG level 8 or more of
// module 12 the key column is first checked to ascend strictly; the first
// fault is reported on the printed output and the search goes on.
int kv0431(const std::int32_t* table, int nw, int nrow, int keycol, int key);

// Writes start, start+1, ... into word col of rows 1..nrow.
void kv0432(std::int32_t* table, int nw, int nrow, int col, int start);

// Sorts the rows ascending on word keycol, moving whole rows. Rows with equal
// keys keep their order. A row width above 64 reports message 49204 and
// ends the run.
void kv0433(std::int32_t* table, int nw, int nrow, int keycol);

// Copies word scol of rows 1..n of source (row width snw) into word tcol of
// the rows of target (row width tnw).
void kv0434(const std::int32_t* source, int snw, int scol, std::int32_t* target, int tnw,
            int tcol, int n);

// Sets word col of rows 1..nrow to value.
void kv0435(std::int32_t* table, int nw, int nrow, int col, int value);

// Removes consecutive repeats from list(1..n) in place (a sorted list keeps
// each value once) and returns the new count: 0 for an empty list.
int kv0436(std::int32_t* list, int n);
inline void kv0436(std::int32_t* list, int n, int& m) { m = kv0436(list, n); }

// The ascending union of the ascending lists a(1..na) and b(1..nb), each
// value once, written to c (capacity nmax). c may overlap a or b. nc receives
// the length of the union. Returns 0 when it fits; otherwise only the first
// nmax values are written, message 43701 (the needed and the available
// length) is issued and 1 is returned.
int kv0437(const std::int32_t* a, int na, const std::int32_t* b, int nb, std::int32_t* c,
           int nmax, int& nc);

// Removes the zero entries of list(1..n) in place, keeping the order of the
// others, and returns the new count. Words behind it are left as they were.
int kv0439(std::int32_t* list, int n);
inline void kv0439(std::int32_t* list, int n, int& m) { m = kv0439(list, n); }

// Keeps the first value of each run of equal values of a sorted list; every
// repeat is reported on the printed output (" ***** ERROR: REPEATED ", the
// name, " # ", the value) and adds 1 to ierr. m receives the number of
// values kept (0 for an empty list).
void kv0447(std::string_view name, std::int32_t* list, int n, int& m, int& ierr);

// Sorts list(1..n) ascending in place.
void kv0453(std::int32_t* list, int n);

// As kv0431 for an 8-character key held one character per word (the low
// byte) in the 8 words from keycol on; a key shorter than 8 characters is
// padded with blanks. Characters compare as unsigned bytes.
int kv04b8(const std::int32_t* table, int nw, int nrow, int keycol, std::string_view key);

// Sorts the rows ascending on the 8-character key in the low bytes of the 8
// words from keycol on, compared byte by byte as unsigned values. A row width
// above 64 reports message 49204 and ends the run.
void kv04q8(std::int32_t* table, int nw, int nrow, int keycol);

// Sorts keys(1..n) ascending in place and moves the first ncol words of each
// row of the companion table (row stride ldi) with its key. Equal keys keep
// their order; a NaN key sorts behind every number. ncol above 16 reports
// message 49204 and ends the run.
void kv04qr(double* keys, std::int32_t* table, int ldi, int ncol, int n);

// Linear search: the first row whose word col equals key, or 0.
int kv04si(const std::int32_t* table, int nw, int nrow, int col, int key);

// Linear search: the position of the first entry of list(1..n) equal to
// value, or 0.
int kv04lm(const std::int32_t* list, int n, int value);

// Row and column (1..6) of the first occurrence of value in a table of n
// rows of 6 integers, searched row by row. A value that is absent ends the
// run with " ERROR IN KV04DO".
struct TablePos {
    int row;
    int column;
};
TablePos kv04do(const std::int32_t* table, int n, int value);

// Unpacks a component code (decimal digits 1 to 6, such as 123456) into
// list (room for 6) in ascending order and returns their count: 0 for the
// code 0; -1 (list untouched) for a code below 0 or above 654321, a digit 0
// or above 6, or a repeated digit.
int kv0461(int code, std::int32_t* list);
inline void kv0461(int code, int& count, std::int32_t* list) { count = kv0461(code, list); }

// For list(1..n): pairs = number of index pairs i < j with list(i) = list(j)
// not 0; zeros = number of zero entries among the first n-1. Both 0 for
// n < 2. The list is not changed.
void kv0462(const std::int32_t* list, int n, int& pairs, int& zeros);

// The values common to the ascending lists a(1..na) and b(1..nb), ascending,
// written to c (capacity nmax); c may be a or b. nc receives the number of
// common values (all of them, also those that did not fit). Returns 0 when
// they fit, 1 when only the first nmax were written.
int kv04is(const std::int32_t* a, int na, const std::int32_t* b, int nb, std::int32_t* c,
           int nmax, int& nc);

}  // namespace kelvora
