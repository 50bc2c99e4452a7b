// Property lookups by id in the property directory IDPROP (sorted on the
// key column), shared by the steps that turn property ids into rows.
#pragma once

#include <span>
#include <string_view>

namespace kelvora {

// Finds property `id` in `dir` (row length nw, nrow rows, sorted on keycol).
// pos: the row when one row holds the id; among several rows, `sel` decides:
// a positive column picks the first row whose word there equals `selval`;
// -2 picks the first whose type code (column 3) equals a positive `selval`;
// otherwise pos is -1 (with a message and a raised flag for sel 0, -1, and
// -2 with selval 0). pos is 0 when the id is absent. A row length that
// cannot hold the key or selection column, or an unknown negative mode,
// raises the flag, writes 129990 and gives 0. The flag starts at 0.
void kv1246(std::span<const int> dir, int nw, int nrow, int keycol, int sel, int id, int selval,
            int& pos, int& flag);

// Replaces the property id in word `col` (1-based) of `row` by the value
// column of its directory row, checking its type code against `reqtype`
// (0 = any). Failures write a message, set the word to 0 and add to nerr.
void kv1256(std::string_view type_name, std::span<const int> dir, int nw, int nrow, int valcol,
            int keycol, int sel, std::string_view entry, std::span<int> row, int col,
            int reqtype, int& nerr);

}  // namespace kelvora
