// The card-image normaliser of the bulk data and the small routines of the
// lexer.
//
// kv12in turns one deck line into the fields of one card: it recognises
// comment lines and "$" comment tails, expands TAB characters (stops every 8
// columns), tells small-field (8 columns), large-field (16 columns, marked by
// "*", two lines) and free-field (comma-separated) lines apart, upper-cases
// the name field, cuts the line into at most ten fields and converts each
// field (kv12i5 for the name, kv12i1 for the others). The image holds at
// most 80 columns. DEQATN and FINDEX lines and their continuations are not
// cut into fields: their text is packed, without blanks, into text fields
// of LSHORT characters from field 3 (field 2 for a continuation) on.
//
// Continuation lines come back as cards of their own ("+" or the written
// mark in field 1); only the two lines of one large-field card are joined.
// When the second line of a large-field card is missing, the line read
// instead is handed back (iread = 1) and must be passed in again.
//
// Text that does not fit the card (non-blank characters behind column 80 of
// the expanded image, behind the tenth free field or the tenth equation
// field) is not dropped silently: the state records it in text_dropped so
// that the card reader can warn. A free field of more than 16 characters is
// a conversion error of that field (converr 1), never cut.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

// Length of the card image and of the deck line the card reader passes.
inline constexpr int kCardImageLength = 256;
// Columns of the expanded card image.
inline constexpr int kCardColumns = 80;
// Length of one field's text during conversion (CFIELD, CWORK).
inline constexpr int kFieldTextLength = 16;

// The normaliser's state, kept for the whole run (nothing resets it between
// the readers, which read the deck one after another).
struct CardNormaliserState {
    std::string ssave;                              // SSAVE: the line handed back
    std::array<char, kCardImageLength> cline{};     // CLINE: the image being built
    int idbl = 0;   // large-field state: 0 none, 1 first line read, 2 second line being read
    int jcomm = 0;  // 1 when a comment line came between the two lines of a large-field card
    std::array<char, kFieldTextLength> cvals{};     // CVALS: name saved over such a comment line
    int ieqsw = 0;  // equation state: 0 none, 1 DEQATN/FINDEX line, 2 its continuation
    std::array<char, kFieldTextLength> cfield{};    // CFIELD: text of the field being converted
    std::string line_in;  // the line of the current call as it came in (saved on hand-back)
    // Reports of the last call (cleared at every call):
    bool text_dropped = false;  // non-blank text of the line did not fit the card
    int failed_field = 0;       // field whose conversion failed (0: none)
    void reset();
};
extern CardNormaliserState card_normaliser;

// Normalises one line into fields.
//   string  the line (its size is L); on return the normalised image: the
//           first min(lstr, 256) characters of the expanded line, with the
//           name field left-justified and in upper case. A comment line is
//           left as it is ("$" for an empty line).
//   lstr    how many characters of the image are copied back into string.
//   fields  RVAL/IVAL/CVAL/INDX. Not cleared here: the caller clears them
//           before every card but not between the two lines of a
//           large-field card.
//   lshort  on a conversion error, how many leading characters of the image
//           go into CVAL(1); in an equation line, the characters of one text
//           field (8 from the card reader).
//   nfield  out: the highest field stored by this call whose kind is not 0.
//   ictype  1: bulk card whose field 10 is a continuation mark (kept as
//           text); 0: field 10 may hold a value; 2: statement line, only the
//           hand-back is done.
//   iread   in/out: 1 on return when the line was saved to be read again;
//           1 on entry: the line is taken from the saved one.
//   converr out: 0, or the failed conversion's code (1 field too long,
//           2 number too large); negative for field 10 under ictype 0.
void kv12in(std::string& string, int lstr, CardFields& fields, int lshort, int& nfield, int ictype,
            int& iread, int& converr);

// Conversion of a name field: text only. Values 0, cwork blanked, leading
// blanks and TABs skipped; a first other character "," gives kind 0,
// otherwise cwork receives the text from that character on and the kind is
// 3. A text longer than cwork (N > LCWORK) is error 1 (message 129184 under
// KV12I5 and three lines showing the text).
void kv12i5(std::string_view text, double& rval, std::int32_t& ival, std::span<char> cwork,
            int& kind, int& converr);

// The card reader's tracking of large-field cards, from the card just
// converted (cval1 = CVAL(1), string = its image):
//   idbl 0: a "*" among the first 8 characters of cval1 sets idbl 1,
//           nextra 1 and firsthalf 1; otherwise firsthalf 0;
//   idbl 1: firsthalf 0; a first non-blank "*" in string sets idbl 2;
//   idbl 2: firsthalf 0.
void kv12ds(std::string_view string, std::string_view cval1, int& idbl, int& nextra,
            int& firsthalf);

// Upper case in place: every "a".."z" of text becomes "A".."Z".
void kv12lu(std::span<char> text);
// The same for the first n characters of a string (n cut to its size).
void kv12lu(std::string& text, std::size_t n);

// Character codes of the characters of text, a lower-case letter taken as
// its upper-case letter; codes must hold at least text.size() words.
void kv12ui(std::string_view text, std::span<std::int32_t> codes);

}  // namespace kelvora
