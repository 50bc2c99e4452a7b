// The property reader kv12rp: every property entry of the bulk data into
// the property directory IDPROP, the property tables IPROP / PROP and the
// property sets IPRSET.
//
// Entries and their property type codes (IDPROP word 3):
//   PROD 1, PBAR and PBARL 2, PSHELL 3, PSOLID 4, PELAS 5, PCONM3 6,
//   PHBDY 7, PSHEAR 8, PDAMP 9, PMASS 10, PVISC 11, PELASH 12, PCOMP 13,
//   PAXIS 14, PVECTOR 15, PBEAM and PBEAML 16, PBUSH 17, PK2UU 18,
//   PM2UU 19, PGAP 20 (21 PWELD is a name only); PROPSET fills IPRSET,
//   PLOTEL lines are passed over.
// PSHELL and PCOMP are read by input/shell_property_reader.*, the bar and
// beam entries by input/beam_property_reader.* (read_bar_beam_line), the
// rest here.
//
// Arrays it fills (created zero-filled by the input driver):
//   IDPROP  int, 4 per row, NPE rows         (row, PID, type code, ordinal)
//   IPROP   int, iprop_width per row, rows   rows 1..NPE the properties,
//   PROP    dbl, prop_width per row, rows    the rows after NPE the PCOMP
//                                            plies and beam sections
//   IPRSET  int, 3 per row                   (set id, type code, PID)
// A main line takes the next IDPROP row r (the property row counter, shared
// with the element reader) and the next ordinal of its type, whether or not
// a field failed; its values are stored only when none did. Continuation
// lines store into row r of the last main line. Extra rows are taken one
// after another from NPE + 1 on.
#pragma once

#include <array>
#include <string_view>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the property reader's messages.
inline constexpr std::string_view kPropertyRoutine = "KV12RP";

// The words of the input driver that the property reader reads and writes;
// the driver keeps one object for the whole bulk data. The property row
// counter and the PELAS, PDAMP and PMASS ordinals are shared with the
// element reader (CELAS2, CDAMP2 and CMASS2 take property rows of their
// own). The pending-continuation flag of a PBARL is ctx.pending_continuation.
struct PropertyDriverWords {
    int iprop_width = 9;    // row width of IPROP (integers)
    int prop_width = 22;    // row width of PROP (doubles)
    int npe = 0;            // NPE: property entries (rows of IDPROP)
    int property_rows = 0;  // property row counter: IDPROP rows taken so far
    int pelas_ordinal = 0;  // ordinal counters shared with the element reader
    int pdamp_ordinal = 0;
    int pmass_ordinal = 0;
    int beam_sections_max = 0;  // largest number of PBEAM stress output sections
    int section_library = 0;    // library code of the last PBARL / PBEAML
    int section_type = 0;       // section type code of the last PBARL / PBEAML
    int ifmax = 0;              // 1 once a PCOMP ply asks for the IFMAX output
    int failure_theory = 0;     // PCOMP theories read: 0 none, 1 stress-based only,
                                // 2 strain only, 3 both
    int sol_level = 0;          // SOL compatibility level: 0 COMPAT0, 1 COMPAT1, 2 other
    int thin_wall_unit = 0;     // unit handed to the shear-centre routine of beam sections
};

// The reader's state for the whole run.
struct PropertyReaderState {
    ReaderCard card;
    // Ordinals of the property types whose counters are the reader's own.
    int inprd = 0;   // PROD
    int inpbm = 0;   // PBAR and PBARL
    int inpsh = 0;   // PSHELL
    int inpsl = 0;   // PSOLID
    int inpcm = 0;   // PCONM3
    int inpgbm = 0;  // PBEAM and PBEAML
    int inphb = 0;   // PHBDY
    int inpsp = 0;   // PSHEAR
    int inpvi = 0;   // PVISC
    int inpeh = 0;   // PELASH
    int inpcp = 0;   // PCOMP
    int inpaxi = 0;  // PAXIS
    int inpvc = 0;   // PVECTOR
    int inpbs = 0;   // PBUSH
    int inpkuu = 0;  // PK2UU
    int inpmuu = 0;  // PM2UU
    int inpgap = 0;  // PGAP
    int inprop = 0;  // the last extra row taken (NPE before the first)
    int inprs = 0;   // IPRSET rows written
    // PROPSET: set id and type code of the last main line, and whether its
    // list of PIDs has ended (a blank field was met).
    int ipset = 0;
    int iptype = 0;
    bool pset_ended = false;
    // PBUSH: flags (1 K, 2 B, 3 GE, 4 RCV) used by the current PBUSH.
    std::array<bool, 5> pbush_used{};
    int pbush_pid = 0;
    // Bar and beam state words, kept for the bar and beam reader.
    int iflgbm = 0;
    int ilmaxr = 0;
    int iflgb1 = 0;
    int ifgnsm = 0;
    std::array<double, 16> csd{};  // dimensions of the section being read
    void reset() { *this = PropertyReaderState{}; }
};
extern PropertyReaderState property_reader;

// One line of the property reader: the driver's context, the reader's
// state, the driver's words and the property arrays, with the steps every
// property entry shares. Made by kv12rp for each line it handles; the
// shell, composite, bar and beam entries are handed one of these.
class PropertyLine {
public:
    PropertyLine(BulkReadContext& ctx, PropertyReaderState& st, PropertyDriverWords& words);

    BulkReadContext& ctx;
    PropertyReaderState& st;
    PropertyDriverWords& w;
    ReaderCard& card;
    IntRows idprop;  // 4 per row
    IntRows iprop;   // w.iprop_width per row
    DblRows prop;    // w.prop_width per row

    int code() const { return ctx.code; }
    // Row r of the last property main line.
    int row() const { return w.property_rows; }

    // Field check of fields 2..10; the failed fields are counted as errors
    // and their number returned.
    int check(const FieldTypeCodes& types) { return reader_check(ctx, card, types); }
    // A message under KV12RP counted as one error / one warning (IWARN + 1).
    void error(int code) { reader_error(kPropertyRoutine, ctx, card, code); }
    void warning(int code) { reader_warning(kPropertyRoutine, ctx, card, code); }

    // Advances the property row counter and the given ordinal counter by
    // one and returns the new row r.
    int take_row(int& ordinal);
    // IDPROP row r := (r, pid, type, ordinal).
    void describe(int r, int pid, int type, int ordinal) const;
    // The row of a main line: take_row(ordinal); when the line's checks
    // found nothing (nbad 0) the row is described with the PID of field 2
    // and returned, else 0 is returned and nothing written.
    int main_row(int nbad, int& ordinal, int type);
    // A further property of the same line: take_row(ordinal), then
    // describe(r, pid, type, ordinal); returns r.
    int next_row(int pid, int type, int& ordinal);
    // The next extra row of IPROP / PROP (INPROP + 1); INPROP follows.
    int take_extra_row();
    // The code of the line after the current one (999 after the last).
    int next_code() const { return ctx.code_at(ctx.pointer + 1); }
};

// kv12rp: reads from ctx.code on (group 3 of the driver). It continues on
// continuation lines and on its own main-line codes except PELASH (305) and
// PCOMP (311), on which it returns so that the driver calls it again; it
// returns the first code it does not take in ctx.code, with ctx.errors its
// error count. A PBARL that is not followed by its continuation line is
// error 129330 at the next line that is not a continuation.
void kv12rp(BulkReadContext& ctx, PropertyDriverWords& words);

// kv1259: the property type code of the name that `name` begins with
// (longest names first, case-sensitive, on the leading characters only);
// 0 when no property name matches. The declared length of the name is
// name.size(): "PVECTOR" needs 7 characters, the six-character names 6, and
// so on, so that "PELASH" of length 5 gives PELAS (5).
int kv1259(std::string_view name);
inline void kv1259(std::string_view name, int& code) { code = kv1259(name); }

}  // namespace kelvora
