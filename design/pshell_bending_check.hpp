// The plausibility check of the PSHELL bending entry (kv12cp).
//
// Field 6 of a PSHELL holds the bending stiffness per unit width D, or,
// under the compatibility option "SOL COMPAT1", the bending factor
// DF = 12D/T**3. The property reader stores D in PROP word 3 either way
// (T**3 * DF / 12 under the option), beside the thickness T in word 2. A
// deck written for the other convention gives a stiffness off by about
// T**3/12; the check reports the two typical mix-ups as errors.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// kv12cp. Arguments:
//   idprop        IDPROP, 4 words per property (word 2 the property id,
//                 word 3 the type code, 3 for PSHELL);
//   prop          PROP, prop_width doubles per row; row i belongs to IDPROP
//                 row i;
//   iprop         IPROP and iprop_width: not read;
//   nprop         IDPROP rows checked;
//   nprop_rows    rows of PROP (NPROPR): not read;
//   compat        1 when the compatibility option is on, 0 otherwise;
//   cleared       set to 0;
//   ierr          error count, raised by 1 per report.
// Rows with a thickness of 0 or less (or not a number) are skipped. With
// D = T**3/12 and F = PROP word 3:
//   compat 0:  |F - 1| < 1.0E-6 and |F - D| / D > 0.2 prints 129236 (field 6
//              holds the factor 1.0 where a stiffness belongs);
//   compat >0: the value written in field 6 is DF = F / D; it holds the
//              stiffness T**3/12 instead of a factor when DF agrees with D
//              to 1.0E-3 of D while D itself differs from the usual factor
//              1.0 by more than 0.2 D (so that the two readings can be told
//              apart); then 129427 is printed.
// IDPROP or PROP shorter than nprop rows stops the run (programming error).
void kv12cp(std::span<const std::int32_t> idprop, std::span<const double> prop,
            std::span<const std::int32_t> iprop, int iprop_width, int prop_width, int nprop,
            int nprop_rows, int compat, int& cleared, int& ierr);

}  // namespace kelvora
