// Multipoint constraint entries of the constraint reader kv12rs
// (constraint_reader.hpp): MPC, one constraint equation per entry, and
// MPCADD, which unites MPC sets under a new set id.
//
// Arrays filled (created zero-filled by the input driver; used counts in
// ConstraintDriverWords):
//   IMPC   int 2  SID, last JMPC row                       (impc)
//   JMPC   int 2  grid, component (0 for a scalar point)   (jmpc)
//   RMPC   dbl 1  the term's coefficient
//   IHMPC  int 2  heat transfer: SID, last JHMPC row       (ihmpc)
//   JHMPC  int 1  grid;  RHMPC dbl 1 its coefficient       (jhmpc)
//   IMPCAD int 4  own row, SID, first, last IMPCAS member  (impcad)
//   IMPCAS int 1  member MPC set ids                       (impcas)
//   IMPCAH int 4, IMPASH int 1: the heat transfer MPCADD   (impcah, impash)
// An entry's terms follow the previous entry's; its first term has a
// coefficient other than 0. A term whose coefficient is blank or 0.0 is left
// out of the equation with warning -129121.
#pragma once

#include "input/constraint_reader.hpp"

namespace kelvora {

// The MPC main-line form (heat transfer: no components).
FieldTypeCodes mpc_main_types(bool heat);

// MPC main and continuation lines (set resolved; kind by st.analiz).
void read_mpc_main(ConstraintLine& l);
void read_mpc_continuation(ConstraintLine& l);

}  // namespace kelvora
