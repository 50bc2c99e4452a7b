// The element connectivity reader kv12re: every element entry of the bulk
// data into one set of named arrays per element kind.
//
// Entries (line codes of ICARD$):
//   shells    2 CQUAD4, 7 CTRIA3, 6 CQUAD8, 8 CTRIA6, 83 CSHEAR, 312 CTRIAX6
//   lines     4 CROD, 3 CBAR, 331 CBEAM
//   solids    12 CTETRA, 11 CPENTA, 9 CHEXA, 10 CHEX20 (also a CHEXA with
//             mid-side grids), 309 ten-node tetrahedron (CTETRA or CTET10
//             with a fifth grid)
//   heat      76 CHBDY
//   scalar, mass, connector and general elements (input/scalar_element_reader.hpp):
//             5 CELAS1, 321 CELAS2, 85 CDAMP1, 342 CDAMP2, 86 CMASS1,
//             343 CMASS2, 87 CVISC, 13 CONM2, 64 CONM3, 326 CVECTOR,
//             364 CBUSH, 385 CGAP, 325 GENEL
//   49 BAROR and 344 BEAMOR are passed over (the prescan has read them);
//   the reader returns after either.
//
// Every kind has a directory array of three integers per element with the
// element id in word 3 (words 1 and 2 are left to the cross-reference), an
// integer connectivity array and for some kinds a double array, all created
// zero-filled by the input driver with one row per entry line:
//
//   directory  integers (width)                       doubles (width)
//   IDQ4       IQUAD4  6 PID G1-G4 orient             RQUAD4 2 THETA ZOFFS
//   IDTRI3     ITRIA3  5 PID G1-G3 orient             RTRIA3 2 THETA ZOFFS
//   IDQ8       IQUAD8 10 PID G1-G8 orient             RQUAD8 2 THETA ZOFFS
//   IDTRI6     ITRIA6  8 PID G1-G6 orient             RTRIA6 2 THETA ZOFFS
//   IDSP       ISHEAR  5 PID G1-G4
//   IDTRIX     ITRIAX  7 MID G1 G3 G5 G2 G4 G6        RTRIAX 1 TH
//   IDROD      IROD    3 PID G1 G2
//   IDBEAM     IBEAM   6 PID GA GB PA PB G0           RBEAM  9 X1-X3, offsets
//   IDGBEM     IGBEAM  8 PID GA GB PA PB G0 SA SB     RGBEAM 9 X1-X3, offsets
//   IDHEXA     IHEXA   9 PID G1-G8
//   IDH20      IHEX20 22 PID G1-G12 G17-G20 G13-G16, one further value
//   IDPENT     IPENTA  7 PID G1-G6
//   IDTET      ITETRA  5 PID G1-G4
//   IDTE10     ITET10 11 PID G1-G10
//   IDHBDY     IHBDY  10 PID type G1-G4, 4 integers   RHBDY  3 reals of the
//                        of the continuation                 continuation
// The orientation word of a shell: the MCID when THETA/MCID is an integer,
// -1 when it is a real (held in THETA); blank gives -2 on CQUAD4 and CTRIA3
// and -1 on CQUAD8 and CTRIA6, THETA 0.0.
//
// A main line advances its kind's row counter whatever its checks found and
// writes its row only when no check failed; its continuation lines are
// checked on their own and store into that row. Rows are reached through
// the row views of the frame, which stop the run on a row outside an array
// (the prescan counts the same lines, so that is a programming error).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/bulk_reader.hpp"
#include "input/property_reader.hpp"
#include "input/scalar_element_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kElementRoutine = "KV12RE";

// The words of the input driver that the element reader reads and writes;
// the driver keeps one object for the whole bulk data. The property row
// counter, the PELAS, PDAMP and PMASS ordinals and the row width of PROP are
// the property reader's PropertyDriverWords, shared with it.
struct ElementDriverWords {
    // BAROR record of the prescan: 1 when the deck has a BAROR entry, its
    // PID and orientation grid G0, its orientation vector.
    int baror = 0;
    std::array<std::int32_t, 2> ibemor{};
    std::array<double, 3> rbemor{};
    // BEAMOR record, the same for CBEAM.
    int beamor = 0;
    std::array<std::int32_t, 2> igbmor{};
    std::array<double, 3> rgbmor{};
    // 1 when CTRIA6 entries are read as CTRIA3 (PARAM T6TOT3).
    int t6tot3 = 0;
    // NSPT: the number of ids in the named array ISPONT, the prescan's
    // ascending scalar point list.
    int nspt = 0;
    // Sizes of the general element arrays from the prescan: IDGENL/IGENEL
    // rows, IGENLI and IGENLD pairs, RGENLZ and RGENLS values.
    int ngenel = 0;
    int ngenli = 0;
    int ngenld = 0;
    int ngenlz = 0;
    int ngenls = 0;
    // Continuation lines of CQUAD4 and CTRIA3 ignored after the first
    // (warned) one; the driver adds them to IWARN after the element
    // cross-reference.
    int ignored_continuations = 0;
    // General element maxima over all GENEL entries, for the work space of
    // later steps: the largest nUI, nUD, nUI + nUD and
    // (nUI + nUD)(nUI + nUD + 1)/2.
    int genel_max_ui = 0;
    int genel_max_ud = 0;
    int genel_max_size = 0;
    int genel_max_packed = 0;
};

// The reader's state for the whole run (row counters of this file's kinds;
// the scalar, mass, connector and general elements keep theirs in
// ScalarElementReaderState).
struct ElementReaderState {
    ReaderCard card;
    int inq4 = 0;    // CQUAD4 rows
    int intri3 = 0;  // CTRIA3 rows, also CTRIA6 read as CTRIA3
    int inq8 = 0;    // CQUAD8
    int intri6 = 0;  // CTRIA6
    int insp = 0;    // CSHEAR
    int intrx6 = 0;  // CTRIAX6
    int inrod = 0;   // CROD
    int inbeam = 0;  // CBAR
    int ingbem = 0;  // CBEAM
    int inhexa = 0;  // CHEXA
    int inh20 = 0;   // CHEX20
    int inpent = 0;  // CPENTA
    int intet = 0;   // CTETRA
    int inte10 = 0;  // ten-node tetrahedron
    int inchb = 0;   // CHBDY
    int ifghex = 0;  // 0 after a CHEXA main line, 1 after its first continuation
    std::string atype = "     ";  // type field of the last CHBDY (5 characters, upper case)
    // The continuation of a CQUAD4 or CTRIA3 has been warned about once.
    bool ignored_warned = false;
    void reset() { *this = ElementReaderState{}; }
};
extern ElementReaderState element_reader;

// One call of kv12re: the driver's context and words, the reader's state,
// and what lives for the call only. Made by kv12re; the scalar element
// handlers are handed it.
struct ElementCall {
    ElementCall(BulkReadContext& c, ElementDriverWords& w, PropertyDriverWords& p);

    BulkReadContext& ctx;
    ElementDriverWords& w;
    PropertyDriverWords& pw;
    ElementReaderState& st;
    ScalarElementReaderState& sst;
    ReaderCard& card;
    // The scalar point list (the first w.nspt ids of ISPONT); empty when
    // there are none.
    std::span<const std::int32_t> ispont;
    // Field-check count of the last CHBDY main line of this call.
    int chbdy_check = 0;
    // The general element being read in this call.
    GenelProgress genel;

    int code() const { return ctx.code; }
    // The code of the line after the current one (999 after the last).
    int next_code() const { return ctx.code_at(ctx.pointer + 1); }
    // Field check of fields 2..10; the failed fields are counted as errors
    // and their number returned.
    int check(const FieldTypeCodes& types) { return reader_check(ctx, card, types); }
    // The same under another entry code (the name the messages print).
    int check_as(int code, const FieldTypeCodes& types);
    // A message under KV12RE counted as one error / as one warning (printed
    // under the negative code, IWARN + 1).
    void error(int code) { reader_error(kElementRoutine, ctx, card, code); }
    void warning(int code) { reader_warning(kElementRoutine, ctx, card, code); }
    // Field 3 as a PID, or the EID of field 2 when field 3 is blank.
    int pid_or_eid() const;
    // Error 120007 when the ids hold a pair of equal non-zero ids; returns
    // 1 when it fired (for the line's check count).
    int repeated_grids(std::span<const std::int32_t> ids);
    // Error 120007 when the two end grids are the same and, with g0, once
    // more when field 6 is an integer (an orientation grid) equal to either;
    // returns the number of errors (for the line's check count).
    int distinct_ends(int ga, int gb, bool g0 = false);
    // The row of a main line: advances the kind's row counter; when the
    // line's checks found nothing (nc 0) writes the EID of field 2 into
    // word 3 of that row of the directory array and returns the row, else
    // returns 0 and writes nothing.
    int open_row(int& counter, int nc, std::string_view directory);
    // Word 1 of connectivity row r := the PID (pid_or_eid), words 2.. := the
    // grids in order.
    void connect(const IntRows& conn, int r, std::span<const std::int32_t> grids) const;
};

// kv12re: reads from ctx.code on (group 2 of the driver). It continues on
// continuation lines and on element codes; it returns after a BAROR or
// BEAMOR line, at the first code that is not its own, or after a line that
// found a general element list full (error 129226), leaving that code in
// ctx.code, with ctx.errors its error count. CELAS2 lines are read with the
// card reader's field 10 as a data field.
void kv12re(BulkReadContext& ctx, ElementDriverWords& words, PropertyDriverWords& pwords);

// Whether kv12re reads on at this code (continuation lines and element
// codes, not BAROR or BEAMOR).
bool element_reader_takes(int code);

// kv12ce: the element field check. For a CQUAD8 main line (code 6): field 2
// must be an integer above 0, field 3 an integer above 0 or blank, fields 4
// to 7 integers above 0; each failing field prints error 120003 under
// KV12CE naming the CQUAD8 (iarg[0] := code). Returns the number of failing
// fields; any other line is not checked and gives 0.
int kv12ce(int code, const CardFields& fields, std::span<int> iarg);

}  // namespace kelvora
