// kv12dc: the cross-reference of the design responses, constraints,
// objective and matching rows, run once after all bulk data readers while
// the input phase has counted no error.
//
// It turns the identifiers that the response reader stored into positions:
//   - IRSP1A attributes of DRESP1 and DRESPG rows: property, material,
//     element and grid identifiers become their directory rows (column 1);
//     THRU (-1) and ALL (-2) markers stay, and the types whose lists may hold
//     ranges and field points (3, 8, 9, 17, 21, 24, 27 to 29) keep their
//     identifiers for the design phase;
//   - DRESP2 equation identifiers become IDEQN positions, named DTABLE
//     arguments the row of their label (word 9 of its KWORK$ row), design
//     variables IDDV positions, DRESP1 references IDRSP1 positions, grids
//     ID3GRD positions and DRESP1L loadcases loadcase numbers of the run;
//   - DCONS loadcases (IBOUND) become loadcase numbers (0 = all stays 0) and
//     IDBND is rebuilt with one row per response: row r for the r-th
//     first-kind response, row (number of first-kind responses + s) for
//     the s-th DRESP2/DRESP3; a response without DCONS has 0, 0;
//   - IOBJ words 1 and 3 and ISYSID words 1 and 3 of every row receive the
//     response position and the loadcase number (words 2 and 4 keep the
//     identifiers).
// Response position: the IDRSP1 row of a DRESP1 or DRESPG, the number of
// IDRSP1 rows plus the IDRSP2 row of a DRESP2 or DRESP3, minus the IDRSPU
// row of a DRESPU.
//
// Loadcase number of the run: a loadcase found at row k of IDSUB (sorted on
// the identifier) has the analysis kind in word 22 of ISUB record k and its
// position among its kind in word 2 of ILODPT row k; the kinds are numbered
// one after the other: kind 1 from 0, kind 2 from the kind-2 offset, kind 3
// from that offset plus the kind-2 count, and so on to kind 6. A loadcase
// found in IDSUBC (subcase combinations) is its row plus the combination
// offset. Transient loadcases (kinds 7 and 8) have no number.
//
// Messages under the routine name "KV12DC" (the resolvers print their own);
// every one adds one error. The missing objective (120034) and a response
// both objective and constraint (120042) end the cross-reference at once.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// The named arrays of kv12dc (the driver passes dm_ints of each; an array
// that does not exist is an empty span). Tables are rows of 32-bit words;
// a count larger than its span holds is cut to the rows the span holds.
struct ResponseReferenceArrays {
    std::span<std::int32_t> idcons;  // IDCONS: 2 per DCONS entry (row, response id)
    std::span<std::int32_t> idbnd;   // IDBND: 2 per response row (first, last bound row)
    std::span<std::int32_t> ibound;  // IBOUND: 1 per bound row (loadcase id)
    std::span<std::int32_t> ideqn;   // IDEQN: 2 per DEQATN (row, id), sorted on the id
    std::span<std::int32_t> iobj;    // IOBJ: 5 words
    std::span<std::int32_t> iddv;    // IDDV: 2 per design variable (row, id)
    std::span<std::int32_t> idrsp1;  // IDRSP1: 2 per DRESP1/DRESPG (row, id)
    std::span<std::int32_t> iresp1;  // IRESP1: 7 per DRESP1/DRESPG
    std::span<std::int32_t> irsp1a;  // IRSP1A: 1 per attribute
    std::span<std::int32_t> nd;      // ND$: property type code per IRESP1 row
    std::span<std::int32_t> idrsp2;  // IDRSP2: 2 per DRESP2/DRESP3 (row, id)
    std::span<std::int32_t> iresp2;  // IRESP2: 11 per DRESP2/DRESP3
    std::span<std::int32_t> irsp2d;  // IRSP2D: 1 per design-variable argument
    std::span<std::int32_t> irsp2t;  // IRSP2T: 1 per table argument (0 = named)
    std::span<std::int32_t> nx;      // NX$: 8 character codes per IRSP2T entry
    std::span<std::int32_t> irsp2r;  // IRSP2R: 2 per response argument (response, loadcase)
    std::span<std::int32_t> irsp2n;  // IRSP2N: 2 per grid argument (grid, component)
    std::span<std::int32_t> idsub;   // IDSUB: 2 per loadcase (row, id)
    std::span<std::int32_t> idsubc;  // IDSUBC: 2 per subcase combination (row, id)
    std::span<std::int32_t> ilodpt;  // ILODPT: 2 per loadcase
    std::span<std::int32_t> isub;    // ISUB: lsub words per loadcase record
    std::span<std::int32_t> idgrid;  // IDGRID: 2 per grid or scalar point (row, id)
    std::span<std::int32_t> id3grd;  // ID3GRD: 2 per grid (row, id)
    std::span<std::int32_t> idprop;  // IDPROP: 4 per property (row, id, type, ...)
    std::span<std::int32_t> idelem;  // IDELEM: 4 per element (row, ..., id in word 4)
    std::span<std::int32_t> iwk;     // IWK: work, at least the largest of
                                     // ndrsp1 + ndrsp2 + ndrspu and 2 * ndbnd words
    std::span<std::int32_t> idrspu;  // IDRSPU: 2 per DRESPU (row, id)
    std::span<std::int32_t> idmat;   // IDMAT: 4 per material (row, ..., id in word 4)
    std::span<std::int32_t> isysid;  // ISYSID: 5 per matching or index row
    std::span<std::int32_t> kwork;   // KWORK$: 9 per DTABLE label (8 characters, value row)
};

// The counts of kv12dc, in the driver's names.
struct ResponseReferenceCounts {
    int nmat = 0;    // materials (IDMAT rows)
    int ndcons = 0;  // DCONS entries (IDCONS rows)
    int ndbnd = 0;   // IDBND rows (first-kind plus second-kind responses)
    int nbound = 0;  // bound rows (IBOUND)
    int ndeqn = 0;   // DEQATN entries
    int ndv = 0;     // design variables
    int ndrsp1 = 0;  // IRESP1 rows
    int ndrs1a = 0;  // IRSP1A entries
    int ndrsp2 = 0;  // IRESP2 rows
    int ndrs2d = 0;  // IRSP2D entries
    int ndrs2t = 0;  // IRSP2T entries
    int ndrs2r = 0;  // IRSP2R entries
    int ndrs2n = 0;  // IRSP2N entries
    int nsub = 0;    // loadcases (IDSUB rows)
    int nsubc = 0;   // subcase combinations (IDSUBC rows)
    // The loadcase numbering: the combination offset (NSTLOD), the
    // loadcases of kinds 2 to 5 (NDYLOD, NHTLOD, NDDLOD, NDMLOD) and the
    // kind-2 offset (NSTCMB).
    int nstlod = 0;
    int ndylod = 0;
    int nhtlod = 0;
    int nddlod = 0;
    int ndmlod = 0;
    int nstcmb = 0;
    int npts = 0;    // IDGRID rows
    int ngrds = 0;   // ID3GRD rows
    int nprop = 0;   // IDPROP rows
    int nelem = 0;   // IDELEM rows
    int ndrspu = 0;  // IDRSPU rows
    int lsub = 0;    // ISUB record length
    int nsysid = 0;  // ISYSID rows
    int ndtabl = 0;  // KWORK$ rows (DTABLE labels)
};

struct ResponseReferenceResult {
    int objective = 0;  // 1 when the deck has a DOBJ or matching/index rows
    int errors = 0;     // errors found (to be added to the phase's count)
};

ResponseReferenceResult kv12dc(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n);

}  // namespace kelvora
