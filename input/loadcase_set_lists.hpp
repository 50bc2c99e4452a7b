// Table operations on the loadcase set lists between the solution control
// and the cross-reference: the union of the identifications the loadcases
// request with those the bulk data names, the removal of rows with a zero
// key, and the renumbering of the SPC selections of appended component-modes
// loadcases.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Merges set list A (row width nwa, na rows, identifications in column keya)
// with bulk list B (nwb, nb, keyb) into target (nwt, room rows, key column
// keyt): the ascending union of both key columns, each identification once,
// with column 1 numbered 1, 2, ... . j, k and l are one-column scratch lists
// (j room for na, k for nb, l for room values). merged receives the number
// of target rows written; it never exceeds room (a union that does not fit
// is reported and cut to the room).
void kv12a2(std::span<const std::int32_t> a, int nwa, int na, int keya,
            std::span<const std::int32_t> b, int nwb, int nb, int keyb,
            std::span<std::int32_t> target, int nwt, int room, int keyt,
            std::span<std::int32_t> j, std::span<std::int32_t> k, std::span<std::int32_t> l,
            int& merged);

// Drops the rows of table (row width nw, nrow rows) whose word keycol is 0,
// keeping the order of the others; newcount receives the rows kept. Words
// behind the new count are left as they were.
void kv12a5(std::span<std::int32_t> table, int nw, int nrow, int keycol, int& newcount);

// For the last n rows of the loadcase table isub (row width nw, nlc rows), a
// negative SPC selection v in column 1 becomes base - v. With n of 0 or less
// nothing happens; otherwise nerr is set to 0.
void kv12a8(std::span<std::int32_t> isub, int nw, int nlc, int n, int base, int& nerr);

}  // namespace kelvora
