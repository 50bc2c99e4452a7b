// The material reader kv12rm: the structural materials MAT1 (isotropic),
// MAT2 (anisotropic for shells), MAT3 (orthotropic axisymmetric), MAT8
// (orthotropic for shells), MAT9 (anisotropic for solids) and the heat
// conduction materials MAT4 (isotropic) and MAT5 (anisotropic).
//
// Arrays it fills (created zero-filled by the input driver, one row per
// entry of the type as the prescan counted them):
//   IDMAT1 int 3, RMAT1 dbl 10   NMAT1 rows
//   IDMAT2 int 3, RMAT2 dbl 15   NMAT2 rows
//   IDMAT3 int 3, RMAT3 dbl 13   NMAT3 rows
//   IDMAT4 int 3, RMAT4 dbl 1    NMAT4 rows
//   IDMAT5 int 3, RMAT5 dbl 6    NMAT5 rows
//   IDMAT8 int 3, RMAT8 dbl 18   NMAT8 rows
//   IDMAT9 int 3, RMAT9 dbl 30   NMAT9 rows
// Only word 3 (the MID) of an IDMATn row is written here.
//
// A main line takes its row before its field check is looked at, so an
// entry whose fields fail keeps a zero row and the later rows do not shift;
// its continuation lines still store into that row. Compression strength
// limits (SC of MAT1 and MAT2, XC and YC of MAT8) are stored negative. A
// MAT1 gets its missing elastic constant from the other two and a
// plausibility check (warning -128001).
#pragma once

#include "input/bulk_reader.hpp"

namespace kelvora {

// The reader's state for the whole run.
struct MaterialReaderState {
    ReaderCard card;
    int inmat1 = 0;  // rows used per material type
    int inmat2 = 0;
    int inmat3 = 0;
    int inmat4 = 0;
    int inmat5 = 0;
    int inmat8 = 0;
    int inmat9 = 0;
    void reset() { *this = MaterialReaderState{}; }
};
extern MaterialReaderState material_reader;

// Reads from ctx.code on (group 4 of the driver): continues on 0 and the
// material codes 19 MAT1, 20 MAT2, 21 MAT8, 22 MAT9, 73 MAT4, 74 MAT5,
// 314 MAT3, returns on any other code.
void kv12rm(BulkReadContext& ctx);

}  // namespace kelvora
