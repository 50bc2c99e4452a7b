// The optimizer parameter defaults that depend on the kind of design, set
// after all readers and the loadcase cross-reference (kv12do), and the
// order check of the three solver parameters XSV1 > XSV2 > XSV3.
//
// IOPRM (60 integers) and ROPRM (60 doubles) hold the DOPT parameters as the
// prescan left them; KIOPRM and KROPRM flag (1) the words the deck gave. A
// default here is written only into a word whose flag is 0.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Doubles per TPROP row of RDMT.
inline constexpr int kRdmtWidth = 18;

// The matching kind kv12do receives, from the number of DMATCH and DMATCH2
// rows (matching) and of all matching and index rows (all):
//   1 matching only (matching >= 1 and all == matching),
//   2 index only    (matching == 0 and all > 0),
//   3 both          (matching >= 1 and all > matching),
//   0 otherwise.
int optimizer_matching_kind(int matching, int all);

// kv12do. Arguments:
//   ioprm, roprm     the parameter tables (60 words each; updated);
//   kioprm, kroprm   their given-flags (60 words each);
//   rdmt             RDMT, kRdmtWidth doubles per TPROP row (updated);
//   xsv1..xsv3       the analysis parameters XSV1, XSV2, XSV3;
//   ntprop           TPROP rows in rdmt;
//   topology         1 for a topology design;
//   ndtgrid          DTGRID entries (kvc12d word 38);
//   split            1 when a DVPROP SPLIT field or a DSPLIT entry was read;
//   matching_kind    optimizer_matching_kind of the driver's counts;
//   iwarn            warning count, raised by the warning -129597;
//   ierr             error count, set: the errors of the XSV order check
//                    (129422, 129423, 129424), 0 when there is none.
// Defaults: in a topology design the convergence, move-limit and iteration
// parameters of the topology optimizer; otherwise OPTM 1 with DTGRID
// entries or splits, IMATCH 0 (warning -129597) when matching and index
// responses are both present, tight convergence for matching, RSHLAPP and
// RCOMPAPP 1 with TENOPT 1. Then every TPROP word 2, 3, 4 still at -1.0
// takes TMIN, DELT, DTMIN, and METHOD becomes 3 when OPTM is 1.
// A comparison with a NaN parameter passes the order check.
// Tables shorter than 60 words or an RDMT shorter than ntprop rows stop the
// run (programming error).
void kv12do(std::span<std::int32_t> ioprm, std::span<double> roprm,
            std::span<const std::int32_t> kioprm, std::span<const std::int32_t> kroprm,
            std::span<double> rdmt, double xsv1, double xsv2, double xsv3, int ntprop,
            int topology, int ndtgrid, int split, int matching_kind, int& iwarn, int& ierr);

}  // namespace kelvora
