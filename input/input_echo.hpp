// The input echo and the position notes of faulty input lines.
//
// While the deck is read, the printed output (kvc11i word 4) can carry an
// echo of the input lines, with its own page handling and section headings
// (kv12ec). Every card or statement that raised the warning or the error
// count is followed by a note that tells where it stands (kv1281 / kv1280
// for bulk-data cards, kv1290 for executive and solution control
// statements). Nothing is printed on a process other than rank 0.
//
// Position-note kinds, the same for kv1280 and kv1290, and every caller
// passes them with this meaning:
//   kNoteNotEchoed (1)  the line is not in the echo above the note: the note
//                       says "DATA LINE IS:" and reprints the line under the
//                       column ruler, so the reader of the output sees it;
//   kNoteEchoed (2)     the line stands in the echo above: the note gives
//                       only the line number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

// Echo kinds of kv12ec.
inline constexpr int kEchoStatement = 1;    // executive or solution control line
inline constexpr int kEchoSmallCard = 2;    // small-field or free-field card: 10 x 8 columns
inline constexpr int kEchoLargeFirst = 3;   // first line of a large-field card: 8 + 4 x 16 columns
inline constexpr int kEchoLargeSecond = 4;  // second line: "*" mark, 4 x 16 + 8 columns

// Position-note kinds of kv1280 and kv1290 (see above).
inline constexpr int kNoteNotEchoed = 1;
inline constexpr int kNoteEchoed = 2;

// Number of flags of the echo selection list IDECHO: one per bulk data entry
// kind, element c for codes 1..99 and element c - 200 for codes 300..387.
inline constexpr int kEchoTableSize = 187;

// The 80-column ruler printed above a reprinted line: every eighth column
// carries its field number ("X" for field 10).
inline constexpr std::string_view kColumnRuler =
    "1------12------23------34------45------56------67------78------89------9X------X";

// Echo state kept for the whole run.
struct EchoState {
    int ieh = 0;        // 1 once the echo heading has been printed
    int iline = 0;      // lines used on the current echo page
    std::string begin;  // first word (5 characters) of the last statement line echoed
    void reset() {
        ieh = 0;
        iline = 0;
        begin.clear();
    }
};
extern EchoState echo_state;

// Prints one echo line of the kind above. string is the line (trailing
// blanks are not printed for kind 1 and for comment cards); fields are the
// card's fields (CVAL). The first call of the run starts a page and prints
// the echo heading; a page is full after the lines per page (kvc12p word 2)
// less 7 lines; a statement line whose first field begins with "BEGIN"
// starts the bulk data section on a new page.
void kv12ec(std::string_view string, const CardFields& fields, int kind);

// The echo flag of entry code icard, or of lcard when icard is below 1 (a
// continuation line), from the echo table (element c for c up to 299,
// c - 200 from 300 on). A code whose element lies outside the table (188 to
// 299, the unrecognised-line code 998, ...) is not selected: flag 0. When
// both codes are below 1, errcount is raised by 1, message 129410 is printed
// under KV12E3 with both codes, and flag is 0 (the line is not echoed).
void kv12e3(std::span<const std::int32_t> echotab, int icard, int lcard, int& flag, int& errcount);

// Called by every bulk-data reader after each card. When neither the warning
// count nor the error count changed since the card was read (warn0, err0 are
// the counts before), nothing happens. Otherwise the note of the card is
// printed through kv1280: its line is lineno, less nextra for a large-field
// card (cardkind 2), so that it is the card's first line; the card was
// echoed (kind kNoteEchoed) when iecho is 5 or more and the echo flag of
// icard (lcard for a continuation) is 1, or when echosw is 1; otherwise the
// kind is kNoteNotEchoed. name is the reader's routine name, incfile the
// INCLUDE file the card came from (blank for the deck itself).
void kv1281(std::string_view name, std::string_view incfile, std::string_view string,
            const CardFields& fields, std::span<const std::int32_t> echotab, int icard, int lcard,
            int iecho, int echosw, int cardkind, int lineno, int nextra, int warncount, int warn0,
            int& errcount, int err0);

// The position note of a bulk-data card at line `line` (see the kinds
// above). kNoteNotEchoed reprints the card: a free-field line (string holds
// a comma) as it is; a fixed-field card under the column ruler, as its ten
// 8-column fields (a comment card as it is). Nothing is printed while the
// diagnostic level of module 12 (kvc12e word 12) is 3.
void kv1280(std::string_view name, std::string_view incfile, int line, int kind,
            std::string_view string, const CardFields& fields);

// The position note of an executive or solution control statement at line
// `line`; kNoteNotEchoed reprints the statement under the column ruler.
// Always printed (no diagnostic switch).
void kv1290(std::string_view name, std::string_view string, int line, std::string_view incfile,
            int kind);

}  // namespace kelvora
