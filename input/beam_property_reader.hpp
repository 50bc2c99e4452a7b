// The bar and beam property entries of the property reader kv12rp:
// PBAR (15) and PBARL (345), property type 2, and PBEAM (67) and PBEAML
// (376), property type 16, with their continuation lines.
//
// PBAR and PBEAM give their section constants; PBARL and PBEAML name a
// section of the cross-section library (input/section_library.hpp) and give
// its dimensions, from which the section constants are computed
// (input/section_constants.hpp, input/shear_centre.hpp).
//
// PROP columns of a bar or beam row, and of every beam section row:
//   1 NSM, 2 A, 3 J, 4 I1, 5 I2, 6 I12,
//   7, 8 bars: shear areas AS1, AS2; beams: shear factors K1, K2;
//        beam section rows: 0.0 and X/XB,
//   9..16 stress recovery points C1, C2, D1, D2, E1, E2, F1, F2,
//   17..22 library sections: the dimensions as read (and NSM for PBARL).
// IPROP of a bar row: 1, 2 MID; PBARL 7 library, 8 section type.
// IPROP of a beam row r: 1, 2 MID; 3 PBEAML 0; 4 the first further section
// row (0: none); 5 the row of the last-two data (0: none); 6 the number of
// further sections; 7, 8 PBEAML library and section type.
// A beam section row s (an extra row behind the property rows): IPROP 3 the
// stress output choice (0 NO, 1 YES, 2 YESA), 4 the next section row or 0,
// 6 for a PBEAM intermediate station the digits of its blank values
// (1 NSM, 2 A, 3 J, 4 I1, 5 I2, 6 I12, in that order: A and I2 blank give 25).
// The last-two row t (extra row): PROP 3 S1, 4 S2, 5 NSI(A), 6 NSI(B),
// 7 CW(A), 8 CW(B), 9..12 M1(A), M2(A), M1(B), M2(B), 13..16 N1(A), N2(A),
// N1(B), N2(B); for a PBEAML 13, 14 hold the shear-centre offsets of end A
// and 15, 16 those of end B.
#pragma once

#include "input/property_reader.hpp"

namespace kelvora {

// Entry codes of the bar and beam entries.
inline constexpr int kPbarCode = 15;
inline constexpr int kPbarlCode = 345;
inline constexpr int kPbeamCode = 67;
inline constexpr int kPbeamlCode = 376;

// At most this many PBEAML sections (end A, nine stations, end B), and at
// most this many PBEAM section lines.
inline constexpr int kPbeamlSections = 11;
inline constexpr int kPbeamSectionLines = 10;

// State of the bar and beam reader beyond the property reader's beam words
// (IFLGBM, ILMAXR, IFLGB1, IFGNSM and CSD live in PropertyReaderState).
struct BeamPropertyReaderState {
    int entry_errors = 0;     // errors counted on the current PBARL main line
    int section_row = 0;      // PBEAM: the row of the last section line;
                              // PBEAML: the row of the section completed last
                              // (0 while the section being read is not complete)
    int chain_tail = 0;       // PBEAML: the last row of the section chain (end A's
                              // row r once end A is complete)
    bool list_ended = false;  // PBEAML: a blank first dimension ended the list
    void reset() { *this = BeamPropertyReaderState{}; }
};
extern BeamPropertyReaderState beam_property_reader;

// True for the four entry codes above.
bool is_bar_beam_entry(int code);

// Reads one line of a bar or beam entry for kv12rp: a main line (code 15,
// 345, 67 or 376) or a continuation line (code 0) whose entry in
// line.card.lcard is one of them. The field check, the rows and ordinals,
// the storing and the messages (under "KV12RP"; the library routines report
// under their own names) are all done here. A PBARL main line sets
// ctx.pending_continuation; its continuation clears it.
void read_bar_beam_line(PropertyLine& line);

}  // namespace kelvora
