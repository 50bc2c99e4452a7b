// kv12rt, the bulk data reader of the topology design model, and its
// TPROP and TRESP1 entries.
//
// The reader takes the lines of the topology codes 332 to 339 and their
// continuation lines (the design reader loop, design_reader_frame.hpp) with
// the handlers of three tables: TPROP and TRESP1 (here), TSYM1 to TSYM3
// (topology_symmetry_handlers) and TOBJ, TINDEX, TCONS
// (topology_objective_handlers). A continuation line of a TOBJ or of no
// topology entry is error 129466. Every message goes out under "KV12RT".
//
// Named arrays written here (created zero-filled by the input phase driver
// from the counts of kvc12t):
//   IDDMT   2 words per TPROP: internal number, TPROP id
//   IDMT   15 words per TPROP: 1 stiffness-density rule (0 POWER, 1 MIX or
//          the integer given), 2 PID, 6 symmetry entry id (blank: DOPT
//          TSYMID, IOPRM(33)), 7 CHKSIZE (blank: IOPRM(22))
//   RDMT   18 doubles per TPROP: 1 INIT, 2 MMIN, 3 DELM, 4 DMMIN (-1.0 when
//          blank), 5-7 RV1-RV3, 12-14 FILT1-FILT3 (ROPRM(28..30)), 15 SMIN
//          (ROPRM(44))
//   IDTRS1  2 words per TRESP1: internal number, response id
//   ICTRS1  8 words per TRESP1: the first 8 characters of its label, one
//          character code per word, case kept
//   ITRES1  7 words per TRESP1: 1 response type code, 2 item kind (1 for
//          property ids and for every type above 3), 4 mode number, inertia
//          item or component (+100 for RELDISP), 5/6 first and last
//          position of its items in ITRS1A (0 for no list)
//   ITRS1A  the items of all TRESP1 lists: grid or property ids, -1 THRU,
//          -2 ALL. An item beyond the array's length is not written; the
//          line gets error 129016 (once).
// The optimizer parameter defaults come from the named arrays IOPRM and
// ROPRM (filled by the prescan).
#pragma once

#include <string>

#include "design/design_reader_frame.hpp"
#include "input/bulk_reader.hpp"

namespace kelvora {

// The response kinds of the TRESP1 RTYPE keywords (the type code alone does
// not tell DISP from RELDISP).
enum class TopologyResponseKind {
    None,      // no keyword matched
    Mass,      // MASS, MASSFR (code 1)
    Disp,      // DISP (3)
    Reldisp,   // RELDISP (3, word 4 + 100)
    Freq,      // FREQ (7)
    Senergy,   // SENERGY (10)
    Dynamic,   // DDISP, DVELO, DACCL, MDISP, MVELO, MACCL (11-13, 18-20)
    Inertia,   // INERTIA (25)
    Lama,      // LAMA (26)
    Random,    // RMS and PSD types (30-35)
};

// The TRESP1 type of an RTYPE text (upper case, first 8 characters taken,
// shorter texts blank-padded): each keyword is compared on its own number
// of leading characters, blank-padded, and the first match wins.
struct TopologyResponseType {
    int code = 0;  // 0 when no keyword matched
    TopologyResponseKind kind = TopologyResponseKind::None;
};
TopologyResponseType topology_response_type(std::string_view rtype);

// What kv12rt keeps for the whole run (never reset by the reader itself;
// reset() is for tests and a new run).
struct TopologyDesignReaderState {
    ReaderCard card;  // field image, IARG/RARG, LCARD of the reader
    ListRule list;    // list rule state of the frame (not used by TPROP/TRESP1)

    int intpro = 0;   // TPROP entries read (rows of IDDMT, IDMT, RDMT)
    int intrp1 = 0;   // TRESP1 entries read (rows of IDTRS1, ICTRS1, ITRES1)
    int irtype = 0;   // response type code of the TRESP1 being read (0: unknown)
    TopologyResponseKind kind = TopologyResponseKind::None;  // its kind
    int intr1a = 0;   // last used position of ITRS1A
    std::string label = std::string(8, ' ');  // RTYPE text of that TRESP1 (8 chars)
    int tprop_continuations = 0;  // continuation lines of the TPROP being read

    // Read back by the driver after the loop, which joins them with the
    // response reader's:
    //   highest_mode  the largest mode number named by a response; raised by
    //                 TRESP1 FREQ and LAMA responses.
    //   inertia       the inertia-response flag; set to 1 by a TRESP1
    //                 INERTIA response.
    // intpro, intrp1 and intr1a are the rows written (IDDMT/IDMT/RDMT,
    // IDTRS1/ICTRS1/ITRES1, ITRS1A).
    int highest_mode = 0;
    int inertia = 0;

    void reset() { *this = TopologyDesignReaderState{}; }
};
extern TopologyDesignReaderState topology_design_reader;

// kv12rt: reads the current line and every following topology first line
// or continuation line; returns at the first line of another entry with
// its code in ctx.code. ctx.errors is set to 0 and counts the errors of the
// call; ctx.iwarn is raised by warnings.
void kv12rt(BulkReadContext& ctx);

}  // namespace kelvora
