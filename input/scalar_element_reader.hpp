// Scalar, mass, connector and general element entries of the element
// reader kv12re (input/element_reader.hpp). They follow its rules: the
// directory arrays with the element id in word 3, a row counter that
// advances whatever the checks found, rows written only when no check of the
// line failed, PID := EID when field 3 is blank (not on CONM3 and CGAP).
//
//   directory  integers (width)                        doubles (width)
//   IDELAS     IELAS1 5 PID G1 C1 G2 C2  (CELAS1, CELAS2)
//   IDDAMP     IDAMP1 5 PID G1 C1 G2 C2  (CDAMP1, CDAMP2)
//   IDMASS     IMASS1 5 PID G1 C1 G2 C2  (CMASS1, CMASS2)
//   IDVISC     IVISC1 3 PID G1 G2
//   IDCNM2     ICONM2 2 G CID                          RCONM2 10 X1-X3 M I11 I21
//                                                                I22 I31 I32 I33
//   IDCNM3     ICONM3 2 PID G
//   IDVECT     IVECT  4 PID GA GB G0                   RVECT  3 X1-X3
//   IDBUSH     IBUSH  6 PID GA GB kind CID OCID        RBUSH  7 X1-X3 S S1-S3
//   IDGAP      IGAP   5 PID GA GB kind CID             RGAP   3 X1-X3
//   IDGENL     IGENEL 9 (below)
// Orientation kind of CBUSH and CGAP: G0 (an orientation grid), -1 the
// vector X1-X3, -2 none, -3 the coordinate system CID in word 5.
//
// CELAS2, CDAMP2 and CMASS2 carry their property values on the element line:
// each also takes the next row of the property tables (IDPROP := row, PID,
// type 5 / 9 / 10, ordinal; PROP words K, S, GE or B or M) through the
// counters it shares with the property reader. Their PID is field 10
// (CELAS2) or field 8 when it holds an integer, else -EID.
//
// General element lists: IGENLI (UI) and IGENLD (UD) hold (point,
// component) pairs, RGENLZ the K or Z values and RGENLS the S values, the
// lists of all GENEL entries one after another. IGENEL words: 1, 2 first and
// last UI row; 3, 4 first and last UD row; 5 1 for a Z (flexibility) matrix,
// 0 for K; 6, 7 first and last K/Z row; 8, 9 first and last S row. A list
// that is full refuses further values: the line reports error 129226 with
// the counts and the sizes, and the reader returns to the driver.
#pragma once

#include <array>
#include <cstdint>

#include "input/bulk_reader.hpp"

namespace kelvora {

struct ElementCall;

// The list a GENEL continuation line fills.
enum class GenelList : int { None = 0, UI, UD, K, Z, S };

// The general element being read within one call of the reader.
struct GenelProgress {
    GenelList list = GenelList::None;
    int row = 0;  // its IGENEL row (0: none, nothing is stored)
    int eid = 0;  // its EID
    // Values of the current line that found their list full: GENEL rows,
    // UI pairs, UD pairs, K/Z values, S values.
    std::array<int, 5> refused{};
};

// State of the scalar, mass, connector and general elements for the whole
// run.
struct ScalarElementReaderState {
    int inelas = 0;  // CELAS1 and CELAS2 rows
    int inda = 0;    // CDAMP1 and CDAMP2
    int inma = 0;    // CMASS1 and CMASS2
    int invi = 0;    // CVISC
    int incnm2 = 0;  // CONM2
    int incnm3 = 0;  // CONM3
    int invect = 0;  // CVECTOR
    int inbush = 0;  // CBUSH
    int ingap = 0;   // CGAP
    int ingnel = 0;  // GENEL entries
    int ingnli = 0;  // rows of IGENLI
    int ingnld = 0;  // rows of IGENLD
    int ingnlz = 0;  // rows of RGENLZ
    int ingnls = 0;  // rows of RGENLS
    // Work space of the CONM2 inertia check: the matrix, its principal
    // directions and values.
    std::array<double, 9> rm{};
    std::array<double, 9> z{};
    std::array<double, 3> pv{};
    void reset() { *this = ScalarElementReaderState{}; }
};
extern ScalarElementReaderState scalar_element_reader;

// The main line of a scalar, mass, connector or general element (codes 5,
// 321, 85, 342, 86, 343, 87, 13, 64, 326, 364, 385, 325). Returns false for
// any other code (nothing done).
bool scalar_element_main(ElementCall& call, int code);

// A continuation line of the entry `lcard` when that entry takes
// continuations here (CONM2, CBUSH, GENEL). Returns false for any other
// entry: the caller reports the unexpected continuation.
bool scalar_element_continuation(ElementCall& call, int lcard);

// After every line: when a general element list refused a value on this
// line, error 129226 for the GENEL and the five lines of counts and sizes
// ("INGNEL,NGENEL =" ...; the counts include the refused values) are
// printed, and true comes back (the reader returns to the driver).
bool genel_limits_exceeded(ElementCall& call);

}  // namespace kelvora
