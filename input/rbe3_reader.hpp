// The RBE3 lines of the rigid element reader: a reference grid whose motion
// is a weighted average of other grids.
//
// An RBE3 lists weight groups as a free sequence of fields over its first
// line and any number of continuation lines: a weight factor (a real), its
// component number, its first grid, further grids (integers) until the next
// weight factor. A continuation line whose field 2 holds a word opens the UM
// section (pairs of a grid GM and a component number CM) which lasts to the
// end of the entry. The steps here turn the sequence into one block of slots
// per element, one slot per distinct grid with a weight per component.
//
// Arrays (created zero-filled by the input driver):
//   IDRBE3 int 2 per RBE3   word 2 the RBE3 ID
//   IRBE3  int 6 per RBE3   first slot, last slot, REFGRID, REFC, first
//                           JRBE3U row of the UM pairs, number of UM pairs
//   JRBE3  int 1 per slot   the grid of the slot
//   RRBE3  dbl 6 per slot   weight of components 1..6 (0.0 where not weighted)
//   JRBE3U int 2 per pair   GM, CM
// The driver holds the number of slots in use and the largest number of
// slots of one RBE3 across calls; the capacity of JRBE3 is the prescan's
// slot count. A slot beyond the capacity is a consistency stop (the prescan
// counts the slots the reader needs): " ERROR 1 IN KV1250" /
// " ERROR 2 IN KV1250".
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "input/bulk_reader.hpp"

namespace kelvora {

// The RBE3 tables and the driver's slot counters for one reader call.
struct Rbe3Tables {
    IntRows idrbe3{"IDRBE3", 2};
    IntRows irbe3{"IRBE3", 6};
    IntRows jrbe3{"JRBE3", 1};
    DblRows rrbe3{"RRBE3", 6};
    IntRows jrbe3u{"JRBE3U", 2};
    int capacity = 0;      // slots of JRBE3
    int* slots = nullptr;  // slots in use (the driver's counter)
    int* largest = nullptr;  // largest slot count of one RBE3 (the driver's)
};

// The RBE3 state for the whole run; the entry words are set by each first line.
struct Rbe3ReaderState {
    int inrbe3 = 0;  // rows used in IDRBE3 / IRBE3
    int inrb3u = 0;  // rows used in JRBE3U
    std::array<std::int32_t, 6> ids{};  // digits of the last component number decoded
    int nids = 0;                        // their count
    // The entry in progress.
    int first_errors = 0;  // errors of its first line: its continuations are skipped
    int um_lines = 0;      // UM lines read
    int kpos = 10;         // field of the last weight factor found, 10 for none
    double weight = 0.0;   // the current weight factor
    int pending = 0;       // field (8 or 9) of a weight still waiting for its data, 0 none
    int id = 0;            // the RBE3 ID
    void reset() { *this = Rbe3ReaderState{}; }
};
extern Rbe3ReaderState rbe3_reader;

// Adds grid with the current weight and component digits ids[0..nids) to
// RBE3 row inrbe3: the grid's slot is found among the element's slots or a
// new one is taken; a component already weighted keeps its weight and gets
// message 129214 (under KV1250, nerr + 1).
void kv1250(const Rbe3Tables& t, int inrbe3, int grid, double weight,
            std::span<const std::int32_t> ids, int nids, int& nerr);

// Scans the current line for weight groups from field `first` on:
//   mode 1  kpos := the first field first..9 holding a real, 10 for none;
//   mode 3  every integer in fields first..kpos-1 is a further grid of the
//           current weight (kv1250);
//   mode 2  the weight of field kpos, its component number (kpos + 1) and
//           first grid (kpos + 2); what the line lacks is message 129215.
void kv1251(int mode, int first, int& kpos, const Rbe3Tables& t, int inrbe3,
            const CardFields& fields, double& weight, std::array<std::int32_t, 6>& ids,
            int& nids, int& nerr);

// The first line of an RBE3 (code 324), within the rigid element reader.
void rbe3_first_line(BulkReadContext& ctx, ReaderCard& card, const Rbe3Tables& t);
// A continuation line of an RBE3 (LCARD 324).
void rbe3_continuation(BulkReadContext& ctx, ReaderCard& card, const Rbe3Tables& t);

}  // namespace kelvora
