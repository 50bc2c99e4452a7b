// Degree-of-freedom set entries of the constraint reader kv12rs
// (constraint_reader.hpp): the a-set (ASET2, ASET3), the supported
// degrees of freedom (SUPORT1), the q-set (QSET2, QSET3) and the user set
// U6 (USET, USET1). The "2" forms and SUPORT1 and USET list (grid,
// component) pairs; the "3" forms and USET1 one component code and a list
// of grids, or a THRU range.
//
// Arrays filled (created zero-filled by the input driver; used counts in
// ConstraintDriverWords):
//   IASET  int 3  SID, last IASETG row, kind (0 a-set, 1 support)  (iaset)
//   IASETG int 2  grid, component code (0 when blank)              (iasetg)
//   IQSET  int 2  SID, last IQSETG row                             (iqset)
//   IQSETG int 2  grid, component code                             (iqsetg)
//   IUSET  int 2  6 (the set U6), last IUSETG row                  (iuset)
//   IUSETG int 2  grid, component code                             (iusetg)
// An a-set named in word 3 of an INTSPC row is also stored as ISPC1 rows of
// the internal set of that row's word 4.
#pragma once

#include "input/constraint_reader.hpp"

namespace kelvora {

// The set code of the user set U6, the only user set read.
inline constexpr int kUserSetU6 = 6;

// The main-line form of a degree-of-freedom set entry (thru: the THRU form
// of ASET3, QSET3, USET1).
FieldTypeCodes dof_set_main_types(int code, bool thru);

// Pair forms: ASET2, QSET2, SUPORT1, USET (continuations: not SUPORT1).
void read_pair_set_main(ConstraintLine& l);
void read_pair_set_continuation(ConstraintLine& l);
// List forms: ASET3, QSET3, USET1.
void read_list_set_main(ConstraintLine& l);
void read_list_set_continuation(ConstraintLine& l);

}  // namespace kelvora
