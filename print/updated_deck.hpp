// The updated input deck: the file that the updated-data passes write with
// the model of the current design, so that a later run can read it.
//
// Layout of the file, one record per line:
//   "ID UPRINT"
//   "SOL COMPAT" and the compatibility level (see kv150f)
//   a comment box of seven 78-character "$ ... $" lines naming the job and
//   the start of the run
//   one "K2UU1 = " / "M2UU1 = " line per user matrix statement with a
//   property, one "K2UU = " / "M2UU = " line per statement without one
//   "CEND", "BEGIN BULK"
//   the card images of the model (echo form 100)
//   "INCLUDE '<job>.comments'" when the deck's comment lines were kept
//   "ENDDATA"
// The file is named job + "UPDATE" + the design cycle with at least two
// digits (leading zero) + ".dat": job wing, cycle 3 gives wingUPDATE03.dat,
// cycle 100 wingUPDATE100.dat.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvora {

// Actions of kv150f.
inline constexpr int kDeckOpen = 0;
inline constexpr int kDeckClose = 1;
// Longest file name of the deck and of its comments file.
inline constexpr std::size_t kDeckNameCapacity = 256;
// Highest compatibility level the "SOL COMPAT" line can carry.
inline constexpr int kMaxCompatLevel = 9999999;
// Message codes (echo module, header only, followed by the lines of kv150f).
inline constexpr int kDeckNameTooLong = 150021;
inline constexpr int kDeckLevelUnwritable = 150022;

// The extension of the deck of a design cycle: "UPDATE", the cycle with at
// least two digits (leading zero), ".dat" ("UPDATE03.dat", "UPDATE100.dat").
std::string updated_deck_extension(int cycle);

// Opens or closes the updated input deck on deck_unit.
//
// action 0 (kDeckOpen): builds the file name, creates the file (an existing
// one is overwritten) and writes "ID UPRINT", the compatibility line and the
// comment box. The compatibility line is "SOL COMPAT" followed directly by a
// level of 0 to 9, or by a blank and the level for 10 to 9999999. The deck
// is not opened, and an error is printed and returned in status, when
//   - the level is negative or above 9999999 (message 150022; status 1): no
//     line of the deck could carry it;
//   - the file name is longer than 256 characters (message 31102 of the file
//     layer and 150021; status the length the name needed): names are never
//     cut.
// Otherwise status is 0. After a non-zero status no deck is open: the caller
// skips kv15ec, the card images of form 100 and the close.
//
// action 1 (kDeckClose): writes the include line of the comments file when
// comments > 0, then "ENDDATA", and closes the deck. status is 0, or the
// length that the comments file name needed when it is longer than 256
// characters (message 31102; the include line is then left out). When no
// deck is open on deck_unit (the open was refused) nothing is written and
// status is 0.
//
// Any other action writes a debugging report on message_unit and changes
// nothing.
//
// status is set, never added to: the caller keeps it apart from its error
// count and adds it there. spare_unit is not used; naming selects the name
// form (only 1 is in use, and every value gives the form above).
void kv150f(int cycle, int message_unit, int deck_unit, int spare_unit, int naming, int action,
            int compat_level, int comments, int& status);

// Writes the user matrix statements, "CEND" and "BEGIN BULK" to the open
// deck on deck_unit (nothing when no deck is open there).
//
// k2uui, m2uui: 60 words per statement, one character code per word, the
// matrix file name; ik2uu, im2uu: 5 words per statement, word 5 the row of
// the statement's property in idprop (0: a K2UU or M2UU statement, which
// names no property); idprop: 4 words per property, word 2 the property id.
// The name ends before its first blank word; a trailing path separator is
// written as a blank. A statement with a property is written as
// "K2UU1 = " + the property id in 8 columns + "," + the name, one without
// as "K2UU = " + the name (M2UU1 / M2UU likewise), so that the deck keeps
// every user matrix. A statement whose name is blank writes no line.
// A property row outside 1..property_count, or tables shorter than their
// counts, stop the run (programming error). form is not used.
void kv15ec(std::span<const std::int32_t> k2uui, std::span<const std::int32_t> m2uui,
            std::span<const std::int32_t> ik2uu, std::span<const std::int32_t> im2uu,
            std::span<const std::int32_t> idprop, int k2uu_count, int m2uu_count,
            int property_count, int deck_unit, int form);

}  // namespace kelvora
