// Set references and requests of the bulk-data prescan.
//
// While the prescan reads the bulk data it checks the entries that solution
// control selects (RLOAD1, RLOAD2, TLOAD1, TLOAD2, LSEQ, RANDPS) against the
// sets solution control requested, skips those nobody requested (with their
// continuation lines), and collects the identifiers the selected entries
// reference into identifier tables: rows of 3 words (sequence number, the
// identifier as key, use count), IDDTBL rows of 4 words with the key in word
// 4. After ENDDATA the tables are sorted and numbered, the constraint sets
// that solution control created get their internal identifiers, the user
// matrix requests and AUTORIB groups are checked, and the scalar point list
// is completed. The branches themselves (prescan_reference_line and the
// end steps) are declared with the prescan in input/bulk_prescan.hpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Line codes of the entries whose set references are collected.
inline constexpr int kCodeSpc1 = 35;
inline constexpr int kCodeRload1 = 91;
inline constexpr int kCodeRload2 = 92;
inline constexpr int kCodePelash = 305;
inline constexpr int kCodeSpc = 310;
inline constexpr int kCodeLoad = 340;
inline constexpr int kCodeSpcadd = 341;
inline constexpr int kCodeTload1 = 353;
inline constexpr int kCodeTload2 = 354;
inline constexpr int kCodeLseq = 356;
inline constexpr int kCodeMpcadd = 359;
inline constexpr int kCodePropset = 360;
inline constexpr int kCodeDmig = 366;
inline constexpr int kCodeRandps = 370;

// Kinds of user matrix (word 9 of IDMIG, the request table they name).
inline constexpr int kMatrixK2gg = 1;
inline constexpr int kMatrixK2pp = 2;
inline constexpr int kMatrixM2gg = 3;
inline constexpr int kMatrixP2g = 4;

// Appends an identifier to a table of rows of nw words, each identifier
// once, in order of first appearance. The rows 1..nrow are searched in word
// keycol: a row holding value gives its number in position and nothing is
// appended; otherwise position is 0, nrow grows by 1 and the new row gets
// its number nrow in word 1, value in word keycol and 0 in its other words.
// A table without room for the new row (capacity table.size() / nw rows)
// stops the run with a message naming the table (name, may be empty).
void kv1247(std::span<std::int32_t> table, int nw, int& nrow, int keycol, int value, int& position,
            std::string_view name = {});

}  // namespace kelvora
