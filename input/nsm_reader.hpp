// The non-structural mass reader kv12rn: NSM, NSM1, NSML, NSML1 and NSMADD.
//
// Arrays (created zero-filled by the input driver; IDNSM filled before):
//   IDNSM   int, 2 per row   word 2 a requested non-structural mass set,
//                            rows ascending on word 2
//   INSM    int, 3 per row   NSM / NSM1 entry: SID, last JNSM row, type code
//   JNSM    int, 1 per row   PID, or -1 for ALL
//   RNSM    dbl, 1 per row   the mass value of the JNSM row
//   INSML   int, 3 per row   NSML pair / NSML1 entry: SID, last JNSML row, type
//   JNSML   int, 1 per row   PID, or -1 for ALL
//   RNSML   dbl, 1 per row   the value of the INSML row
//   INSMAD  int, 4 per row   NSMADD: own row, SID, first and last INSMAS position
//   INSMAS  int, 1 per row   the combined set ids
// The properties of an INSM row are the JNSM rows after the previous INSM
// row's last up to its own word 2; likewise for INSML and JNSML. Lists are
// appended only within the arrays' lengths: an item that does not fit is
// dropped and the entry reported as error 129016.
#pragma once

#include <string>

#include "input/bulk_reader.hpp"

namespace kelvora {

// Routine name of the reader's messages.
inline constexpr std::string_view kNsmRoutine = "KV12RN";

// The driver's words of the reader: the rows of IDNSM (read) and the rows
// used so far in INSM, JNSM, INSML, JNSML, INSMAD and the positions used in
// INSMAS (kept by the driver for the whole bulk data).
struct NsmDriverWords {
    int idnsm_rows = 0;
    int insm = 0;
    int jnsm = 0;
    int insml = 0;
    int jnsml = 0;
    int insmad = 0;
    int insmas = 0;
};

// Forms of an NSM1 / NSML1 property list.
enum class NsmListForm { None, List, All, Thru, ThruBy };

// The reader's state for the whole run.
struct NsmReaderState {
    ReaderCard card;
    bool skip = false;        // continuation lines of the current entry are ignored
    std::string ctype;        // upper-cased property type name of the last first line
    NsmListForm form = NsmListForm::None;  // list form of the last NSM1 / NSML1
    double value = 0.0;       // the mass value of the last NSM1 entry
    int sid = 0;              // SID of the last NSMADD entry
    void reset() { *this = NsmReaderState{}; }
};
extern NsmReaderState nsm_reader;

// kv12rn: reads from ctx.code on (group 5 of the driver) while the lines are
// its own (377 NSM, 378 NSM1, 379 NSML, 380 NSML1, 381 NSMADD) or
// continuation lines; returns the first other code in ctx.code, with
// ctx.errors its error count.
void kv12rn(BulkReadContext& ctx, NsmDriverWords& words);

}  // namespace kelvora
