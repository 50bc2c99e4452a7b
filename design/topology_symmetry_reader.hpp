// The symmetry and manufacturing entries of topology design: TSYM1 (three
// grids), TSYM2 (a point and axes given by coordinates), TSYM3 (a coordinate
// system and a plane). Each entry is a first line with its geometry and a
// fixed sequence of continuation lines: TSYM2 first takes a line C1, C2, C3
// and N; then every kind takes a fabrication line (up to three fabrication
// constraint types, TSYMCOM and the tolerance), a line of three reals and a
// punch-hole line. A further continuation line is error 129466.
//
// The handlers run inside the topology reader kv12rt (codes 332, 333, 334)
// and fill, row by row in deck order:
//   IDTSYM  4 words per TSYM of any kind: (s, kind 1..3, k, ID)
//   IDTS1/IDTS2/IDTS3  3 words per entry of the kind: (k, s, ID)
//   ITSYM1  9 words: G1, G2, G3, N, three type codes, TSYMCOM, punch option
//   ITSYM2  7 words: RID, N, three type codes, TSYMCOM, punch option
//   ITSYM3  7 words: CID, PLANE, three type codes, TSYMCOM, punch option
//   RTSYM1/RTSYM3  7 doubles: tolerance, three reals, punch fields 2, 4, 5
//   RTSYM2  16 doubles: A1..A3, B1..B3, C1..C3, tolerance, three reals,
//           punch fields 2, 4, 5
// TSYMCOM and the tolerance default to the optimizer parameters TSYMCOM
// (IOPRM word 34) and TSYMTOL (ROPRM word 45); punch field 4 defaults to
// 0.001. A line with an error stores nothing, but the entry counters
// advance on every first line, so row k always belongs to the k-th entry.
#pragma once

#include <array>
#include <span>

#include "design/design_reader_frame.hpp"

namespace kelvora {

// Entry codes of the symmetry entries.
inline constexpr int kCodeTsym1 = 332;
inline constexpr int kCodeTsym2 = 333;
inline constexpr int kCodeTsym3 = 334;

// Reader state of the symmetry entries, kept for the whole run.
struct TopologySymmetryReaderState {
    int intsym = 0;  // TSYM entries of all kinds read (rows of IDTSYM)
    int intsm1 = 0;  // TSYM1 entries read (rows of IDTS1, ITSYM1, RTSYM1)
    int intsm2 = 0;  // TSYM2 entries read (rows of IDTS2, ITSYM2, RTSYM2)
    int intsm3 = 0;  // TSYM3 entries read (rows of IDTS3, ITSYM3, RTSYM3)
    // ITYPE: the fabrication type codes of the fabrication line being read.
    std::array<int, 3> itype{};
    // Continuation lines read so far for the entry last started (0 after its
    // first line); selects the role of the next continuation line.
    int continuation = 0;

    void reset() { *this = TopologySymmetryReaderState{}; }
};
extern TopologySymmetryReaderState topology_symmetry_reader;

// The fabrication type code of a text (compared upper-cased on its first two
// or three characters, in the order of the type table); 0 when it names no
// type. 11-13 mirror, 21-23 cyclic, 31-33 extrusion, 41-83 F types,
// 111-153 S types.
int fabrication_type_code(std::string_view text);

}  // namespace kelvora
