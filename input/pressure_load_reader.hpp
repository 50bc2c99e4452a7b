// The pressure entries of the static load reader kv12rl: PLOAD1 (30),
// PLOADA (31), PLOAD2 (32), PLOAD4 (33, and 32 or 34 as the prescan codes
// its other forms), PLOAD5 (34) and PLOADX1 (315), with the continuation
// lines of PLOAD2, PLOAD4 and PLOAD5.
//
// Every pressure entry belongs to a load set: a set that IDLOAD does not
// hold drops the line and its continuation lines; a found set is counted
// and marked with 1 in the load section of IDPRSD.
//
// A PLOAD4 comes in three forms. With a face grid in field 8 the prescan
// codes it 33 and it fills a PLOAD4 row. Without one it is coded 32 and
// stored as a PLOAD2 row of its mean pressure; when its continuation line
// gives a direction the prescan codes it 34 and it is stored as a PLOAD5
// row. Its messages name PLOAD4 in every form.
//
// Arrays it fills (created zero-filled by the input driver; row counts from
// the prescan's counts in kvc12a):
//   IPLOD1 int 4, PLOAD1 dbl 4  (a49)  set, element, load type code, scale
//                                      code / P1, P2, X1, X2
//   IPLODA int 3, PLOADA dbl 5  (a50)  set, element, system / PA, PB, N1..N3
//   IPLOD2 int 3, PLOAD2 dbl 1  (a51)  set, first and last IPLD2G position /
//                                      pressure
//   IPLD2G int 1                (a52)  the elements of the PLOAD2 rows
//   IPLOD4 int 6, PLOAD4 dbl 4  (a53)  set, element, face grid, opposite
//                                      grid, direction system (-1 until a
//                                      continuation gives it) / P, N1..N3
//   IPLOD5 int 4, PLOAD5 dbl 4  (a54)  set, first and last IPLD5G position,
//                                      direction system / P, N1..N3
//   IPLD5G int 1                (a55)  the elements of the PLOAD5 rows
//   IPLODX int 5, PLOADX dbl 3  (a174) set, element, grids 1, 2 / PA, PB, THETA
// Element lists grow only within their arrays: elements that do not fit are
// error 129016 and the line writes nothing.
#pragma once

#include "input/load_reader.hpp"

namespace kelvora {

// The mean pressure of a PLOAD4 or PLOAD5 line from P1..P4 in fields 4..7:
// P1 alone when P2..P4 are blank; otherwise a blank P2 or P3 takes P1, and
// the mean is over four corners when P4 is given, else over three.
double pload_mean_pressure(const ReaderCard& card);

// An entry line of code 30, 31, 32, 33, 34 or 315.
void read_pressure_entry(LoadCall& call);

// A continuation line of a PLOAD2 (LCARD 32), PLOAD4 (33) or PLOAD5 (34).
void read_pressure_continuation(LoadCall& call);

}  // namespace kelvora
