// The design-variable reader kv12rv and its own entries: DESVAR (DVAR),
// DLINK, DVSET and DVSET1.
//
// kv12rv reads every run of consecutive lines whose codes belong to the
// design-variable group of the bulk data (group 12 of the driver's loop):
// design variables, links and discrete sets (this file), property relations,
// equations and tables, shape variables, domains and selections (handlers in
// their own files). It is the design reader loop over the concatenation of
// those handler tables; a continuation line goes to the entry last started.
//
// Arrays written here (created zero-filled by the input driver from the
// prescan's counts; row n is the n-th entry of its kind in deck order):
//   IDDV    int, 2 per DESVAR   internal number n, identification number
//   RDV     dbl, 5 per DESVAR   initial value (DVINIT rule), LB, UB, DELX, DXMIN
//   ICDV    int, 8 per DESVAR   label, one character code per word (case kept)
//   IDV     int, 1 per DESVAR   0 continuous, k > 0 a discrete set id, -1 "INT"
//   IDDVST  int, 2 per row      running row number, discrete set id named
//   ILINK   int, 3 per DLINK    dependent variable id, first and last term
//                               position in IDCI / RCI
//   C0      dbl, 1 per DLINK    constant term
//   IDCI    int, 1 per term     independent variable id
//   RCI     dbl, 1 per term     coefficient, already multiplied by CMULT
//   IDVST   int, 3 per DVSET    set id, first and last position in DVSET
//   DVSET   dbl, 1 per value
//   IDVST1  int, 2 per DVSET1   set id, number of increments
//   DVSET1  dbl, 3 per DVSET1   VAL1, VAL2, VINC (completed)
// On its first call of the run kv12rv fills the equation and function-index
// text arrays IEQATN and IFINDX with the code of a blank (32): a stored text
// ends at its first 32.
//
// Defaults of blank DESVAR fields come from the optimizer parameters in the
// named array ROPRM: DELX word 8, DXMIN word 9, DVINIT word 17.
#pragma once

#include <string_view>

#include "design/design_reader_frame.hpp"
#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kDesignVariableRoutine = "KV12RV";

// Line codes of the entries read here.
inline constexpr int kCodeDesvar = 53;   // DESVAR, DVAR
inline constexpr int kCodeDlink = 54;    // DLINK
inline constexpr int kCodeDvset = 350;   // DVSET
inline constexpr int kCodeDvset1 = 351;  // DVSET1

// The reader's state for the whole run. The counters continue from one call
// of kv12rv to the next; the input driver reads the row counts back after
// the bulk data.
struct DesignVariableReaderState {
    ReaderCard card;  // kv12rv's card, IARG/RARG, LCARD, LCONT (all handlers)
    ListRule list;    // blank-seen state of the entry being read
    bool first_call_done = false;  // the text arrays have been blank-filled

    int indvar = 0;        // DESVAR entries read (rows of IDDV, RDV, ICDV, IDV)
    int inlink = 0;        // DLINK entries read (rows of ILINK, C0)
    int inldv = 0;         // last used position of IDCI and RCI
    double cmult = 0.0;    // coefficient multiplier of the DLINK being read

    int iddvst_rows = 0;      // IDDVST rows written (DESVAR continuations naming a set)
    int idvst_rows = 0;       // IDVST rows written (DVSET entries)
    int dvset_values = 0;     // DVSET positions written
    int idvst1_rows = 0;      // IDVST1 / DVSET1 rows written
    int discrete_values = 0;  // total number of discrete values (DVSET and DVSET1)
    bool dvset_first_failed = false;  // the first line of the DVSET being read had errors

    void reset() { *this = DesignVariableReaderState{}; }
};
extern DesignVariableReaderState design_variable_reader;

// kv12rv: reads from ctx.code on while the lines are continuation lines or
// entries of the design-variable group; returns the first other code in
// ctx.code, with ctx.errors its error count (IWARN raised in ctx.iwarn).
void kv12rv(BulkReadContext& ctx);

}  // namespace kelvora
