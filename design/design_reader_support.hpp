// Small pieces shared by the entry handlers of the design model readers:
// keyword words of a field, labels stored one character a word, the
// list-full report, the fabrication symmetry words and the solution-control
// sets a list may be taken from.
#pragma once

#include <string>
#include <string_view>

#include "design/design_reader_frame.hpp"
#include "input/bulk_reader.hpp"

namespace kelvora {

// The first n characters of field k, upper-cased, trailing blanks removed.
std::string field_word(const ReaderCard& c, int k, int n);

// The first 8 characters of field k as written, one character code per
// word of row `row` (blank-padded).
void store_label(const IntRows& rows, int row, const ReaderCard& c, int k);

// A list longer than its array: the rest of the line is dropped and the
// line fails (message 129016 under the entry being continued).
void list_full(const DesignLine& line);

// The symmetry type of a word (compared whole, at most 3 characters):
// mirror planes 11-13 (MYZ/MZY, MZX/MXZ, MXY/MYX), cyclic axes 21-23 (CX,
// CY, CZ), extrusion directions 31-33 (EX, EY, EZ); 0 for any other word.
int symmetry_type(std::string_view w);

// The solution-control sets: IDSET word 2 the set number, ISET words 1 and
// 2 the first member in JSET and the member count (0 for "ALL").
struct SolutionSets {
    IntRows idset{"IDSET", 2};
    IntRows iset{"ISET", 2};
    IntRows jset{"JSET", 1};
    int count() const;
};

// Field types of an identifier list line: a keyword in field 2 and
// identifiers in fields 3-10, or (a line that goes on with the list) field
// 2 blank.
inline constexpr FieldTypeCodes kKeywordIdListTypes = {"+",     "BCD",   "IGT0B", "IGT0B", "IGT0B",
                                                       "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"};
inline constexpr FieldTypeCodes kMoreIdListTypes = {"+",     "BLNK",  "IGT0B", "IGT0B", "IGT0B",
                                                    "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"};

// Field types of a SYM line (DSPLIT, DTGRID): the keyword, the symmetry
// option, three symmetry words, the number of sections, a tolerance, the
// method and the angle option.
inline constexpr FieldTypeCodes kSymLineTypes = {"+",   "BCD",   "INTEB", "BCD",   "BCD",
                                                 "BCD", "IGT0B", "RGE0B", "IGT0B", "BCD"};

}  // namespace kelvora
