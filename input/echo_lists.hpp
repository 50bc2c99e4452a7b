// The entry lists of the solution control ECHO statement.
//
// ECHO may carry, in parentheses behind its option word, a list of bulk data
// entry names that selects the entry kinds the bulk data echo shows:
//     ECHO = SORT(GRID, CQUAD4)        only GRID and CQUAD4 lines
//     ECHO = SORT(EXCEPT, GRID)        every kind but GRID
// The list may run over continuation lines; the last ")" ends it.
//
// The selection is the named array IDECHO, one word per entry kind
// (kEchoTableSize = 187, input/input_echo.hpp): the slot of an entry kind is
// its entry code for codes 1..99 and the code less 200 for codes 300..387.
// A word 1 selects the kind, 0 leaves it out.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

// State of the list reader kept from one call to the next: the value that
// a listed name writes into its slot (0 after a list that begins with
// EXCEPT, 1 after any other list).
struct EchoListState {
    int mark = 1;
    void reset() { mark = 1; }
};
extern EchoListState echo_list_state;

// Parenthesis states returned by kv12st.
inline constexpr int kEchoListOpen = 1;    // the line has no closing ")"
inline constexpr int kEchoListClosed = 2;  // the line's last ")" ends the list

// Reads the list items of one line: the ECHO statement line itself
// (continuation 0) or one of its continuation lines (continuation not 0).
//   card     the line as read (not changed)
//   fields   receives the split of the line (a statement-sized field set:
//            40 fields of 20 characters; another size is replaced by one);
//            left as it is when the ECHO line has no list
//   idecho   the selection list (IDECHO)
//   item     the running item number of the statement, kept by the caller
//            across its lines and 0 before the ECHO line
//   paren    out: kEchoListOpen or kEchoListClosed; left as it is when the
//            ECHO line has no list
// On the ECHO line the first "(" starts the list, and the items are the
// fields from the fourth on (behind ECHO, "=" and the option word); on a
// continuation line they are the fields from the first on; at most up to
// field 20. A number among the items is error 129407 (KV12ST) with its
// item number; a name goes to kv12e1; errors are added to ierr. Returns
// true when the line carries list items: an ECHO line with a "(" or any
// continuation line; false for an ECHO line without a list (then nothing
// is read and nothing changes).
bool kv12st(std::string_view card, CardFields& fields, std::span<std::int32_t> idecho, int& item,
            int& paren, int continuation, int& ierr);

// Marks one list item (its first 8 characters) in idecho. The first item
// of a statement starts the selection: EXCEPT selects every slot and makes
// later names deselect; any other first name clears every slot and makes
// names select. EXCEPT as a later item is error 129409; a name that matches
// no entry kind is error 129407 (both under KV12E1 with the item number).
// Slots beyond idecho's length are never written.
void kv12e1(std::span<std::int32_t> idecho, int item, std::string_view name, int& ierr);

// The slot (1..187) of a list item's name, 0 when it names no entry kind:
// the longest entry name that the item begins with; TEMP, FORCE, MOMENT,
// MPC, SPC, FREQ and USET only as whole words.
int echo_slot(std::string_view name);

}  // namespace kelvora
