// The shell property PSHELL and the layered composite property PCOMP, read
// line by line for the property reader kv12rp.
//
// PSHELL row r (type 3): IPROP 1 MID1, 2 MID2, 3 MID3 (or 0), 4 MID1,
// 5 the shell option (-1 when not given); PROP 1 NSM, 2 T, 3 the bending
// inertia I, 4 the transverse shear thickness TS, 5 Z1, 6 Z2. Under the SOL
// compatibility level 0 fields 6 and 8 hold I and TS themselves, otherwise
// the ratios 12I/T**3 and TS/T.
//
// PCOMP row r (type 13): IPROP 1, 2 MID of the first ply, 3 its SOUT (0 no,
// 1 yes, 2 IFMAX), 4 the row of the next ply, 5 the failure theory FT,
// 6 LAM (1 SYM, 2 SYM1), 8 the ply count (each ply twice for SYM and SYM1);
// PROP 1 thickness and 2 THETA of the first ply, 3 NSM, 4 Z0, 5 SB, 6 TREF,
// 7 GE, 11 the laminate option (1 SC0, 2 GC, 3 SC, 4 MEM). Every further ply
// takes the next extra row (IPROP 1, 2 MID, 3 SOUT, 4 next ply row;
// PROP 1 thickness, 2 THETA). A ply row points to the next ply only once
// that ply is stored, so a chain never names a row that holds no ply.
#pragma once

#include <string>

#include "input/property_reader.hpp"

namespace kelvora {

// The work words of the PCOMP being read.
struct PcompWork {
    int pid = 0;
    int lam = 0;            // 0, 1 SYM, 2 SYM1
    int continuations = 0;  // continuation lines read
    bool z0_given = false;
    double z0 = 0.0;
    int last_mid = 0;       // MID and thickness of the last ply (defaults)
    double last_t = 0.0;
    double thickness = 0.0;   // sum of the listed ply thicknesses
    double z0_default = 0.0;  // -sum/2, or -sum for SYM and SYM1
    int plies = 0;            // ply count (twice the listed plies for SYM, SYM1)
    int last_ply_row = 0;     // row of the last ply stored, 0 before the first
    bool has_mark = false;    // field 10 of the main line is a continuation mark
    std::string mark;         // that mark, 8 characters
    bool closed = false;      // the ply list has ended
    void reset() { *this = PcompWork{}; }
};

struct ShellPropertyState {
    PcompWork pcomp;
    void reset() { pcomp.reset(); }
};
extern ShellPropertyState shell_property_reader;

// PSHELL main line (code 16) and its continuation lines.
void read_pshell_main(PropertyLine& line);
void read_pshell_continuation(PropertyLine& line);
// PCOMP main line (code 311, read with field 10 as a data field) and its
// ply lines.
void read_pcomp_main(PropertyLine& line);
void read_pcomp_continuation(PropertyLine& line);

}  // namespace kelvora
