// MPCADD flattening of the input phase and the rebuild of the MPC set
// directories: after these two steps every MPC equation carries the id of
// a set that some loadcase selects, and the directories no longer hold the
// sets whose equations passed to an MPCADD.
//
// Tables (rows of 32-bit integers, row r word c at t[(r-1)*nw + c-1]):
//   ISUB    loadcase table, row length lsub; word 2 the MPC set selected
//   IDMPC   structural MPC set directory, row length ndir (3): internal
//           number, set id (ascending), entries read (0: no bulk entry);
//           IDHMPC the heat twin; IDMPCT / IDHMPT the rebuilt directories
//   IMPCAD  4: own row, MPCADD set id, first and last member position in
//           IMPCAS (first = 0: no members); IMPCAH/IMPASH the heat twins
//   IMPC    2: set, last term of the equation in JMPC
//   JMPC    2: point, component;  RMPC the term's coefficient
//   IHMPC   2: heat set, last term in JHMPC;  JHMPC 1: point;  RHMPC
//
// The expansion rule is the one of the SPC sets (spc_sets.hpp) with ISUB
// word 2: each membership of a set copies its equations under the MPCADD's
// id, except that the first membership of a set that is not selected
// relabels the equation instead.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Row counts and term counts of the MPC tables (the four counters the two
// steps pass, in this order).
struct MpcTableCounts {
    int mpc = 0;    // rows of IMPC    (NMPC / KMPC)
    int hmpc = 0;   // rows of IHMPC   (NHMPC / KHMPC)
    int mpcg = 0;   // rows of JMPC and RMPC   (NMPCG / KMPCG)
    int hmpcg = 0;  // rows of JHMPC and RHMPC (NHMPCG / KHMPCG)
    friend bool operator==(const MpcTableCounts&, const MpcTableCounts&) = default;
};

// First pass, called by the input driver right after the SPC steps when
// there is at least one MPCADD or heat MPCADD entry (nmpcad or nmpcah > 0),
// with counts preset to the current table counts. Reports MPCADD entries
// naming another MPCADD (129441) and MPCADD ids that are also MPC set ids
// (129440) under "KV12M1", one error each; raises counts to what the
// expansion will produce; negates word 3 of the directory rows of the sets
// that own equations and that no loadcase selects (only where there are
// MPCADD entries of that kind); ndirm / ndirh receive the rows of IDMPC /
// IDHMPC whose word 3 is 0 or more (the sizes of IDMPCT / IDHMPT).
// nempca / nempah are the lengths of IMPCAS / IMPASH.
void kv12m1(std::span<const std::int32_t> isub, std::span<std::int32_t> idmpc,
            std::span<std::int32_t> idhmpc, std::span<const std::int32_t> impc,
            std::span<const std::int32_t> ihmpc, std::span<const std::int32_t> impcad,
            std::span<const std::int32_t> impcas, std::span<const std::int32_t> impcah,
            std::span<const std::int32_t> impash, int lsub, int nsub, int ndir, int nmpcs,
            int nhmpcs, MpcTableCounts& counts, int nmpcad, int nempca, int nmpcah, int nempah,
            int& ndirm, int& ndirh, int& nerr);

// Second pass, called by the input driver after it enlarged the MPC tables
// to the counts of kv12m1 (predicted) and created IDMPCT (3 x ndirm words)
// and IDHMPT (3 x ndirh) when those are positive, and only when kv12m1
// counted no error. Relabels and appends equations with their terms and
// coefficients, never writing past the end of a span, and copies the
// unmarked directory rows, numbered 1, 2, ..., into IDMPCT / IDHMPT. counts
// receives the rows now in the tables and ndirm / ndirh the directory rows
// written (the driver stores them, then deletes IDMPC / IDHMPC and renames
// the rebuilt ones). A count differing from its prediction is reported on
// unit ("COUNTER NUMBERS DO NOT MATCH.", 129999 under "KV12MA") and counts
// one error.
void kv12ma(std::span<const std::int32_t> isub, std::span<const std::int32_t> idmpc,
            std::span<const std::int32_t> idhmpc, std::span<std::int32_t> impc,
            std::span<std::int32_t> jmpc, std::span<std::int32_t> ihmpc,
            std::span<std::int32_t> jhmpc, std::span<double> rmpc, std::span<double> rhmpc,
            std::span<const std::int32_t> impcad, std::span<const std::int32_t> impcas,
            std::span<const std::int32_t> impcah, std::span<const std::int32_t> impash,
            std::span<std::int32_t> idmpct, std::span<std::int32_t> idhmpt, int lsub, int nsub,
            int ndir, int nmpcs, int nhmpcs, MpcTableCounts& counts,
            const MpcTableCounts& predicted, int nmpcad, int nempca, int nmpcah, int nempah,
            int& ndirm, int& ndirh, int unit, int& nerr);

}  // namespace kelvora
