// The message routine of the input phase (module 12) and its text tables.
//
// The texts are rows of MessageText (run/messages.hpp) in the engine's
// notation, kept in four tables by code range. Besides the engine's own
// tokens ({Ik}, {Ik w}, {Ik+1}, {Rk}, {Rk e}, {D}, a leading {n} for a line
// printed after n blanks instead of five), module 12 rows use these tokens,
// which kv1299 resolves:
//   {E1} {E2}       the ten-character entry or command name of the code in
//                   IARG word 1 (2), all ten characters;
//   {E1 8} {E2 8}   its first eight characters;
//   {P1} {P2}       the ten-character property type name of the property
//                   type code in IARG word 1 (2); {P1 8} {P2 8} eight;
//   {S}             the eight characters held one per word in IARG words
//                   1..8; {S3} in words 3..10;
//   {L} {T} {N}     section library name and section type name (seven
//                   characters each, right-aligned in eight columns) of the
//                   library number in IARG word 2 and type number in word 3,
//                   and their number of dimensions (two columns; blanks
//                   for a library or type the section library lacks);
//   {Wk w:v=WORD|v=WORD|...|*=WORD}
//                   a word chosen by the value of IARG word k, printed in w
//                   columns padded on the right; {Wk wr:...} right-aligned;
//                   "*" gives the word for any other value; without "*"
//                   an unlisted value prints w blanks. A word longer than
//                   w is cut on the right. Words keep their blanks and may
//                   hold any character but "|" and "}".
// A row whose message ends without the trailing empty line has
// no_blank_after = true.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "run/messages.hpp"

namespace kelvora {

// Prints message `code` (negative: a warning) of the input phase for the
// calling routine (its full name, e.g. "KV12SC"), with the integer and real
// argument arrays the message reads.
void kv1299(std::string_view routine, int code, std::span<const int> iarg = {},
            std::span<const double> rarg = {});

// Makes text of the first n characters held one per word (the low byte of
// each word), as the matrix-name messages print them.
void kv12cv(std::span<const int> words, std::string& text, int n);

// The text tables, each sorted by code.
std::span<const MessageText> input_texts_120000();  // 120000 .. 129099
std::span<const MessageText> input_texts_129100();  // 129100 .. 129299
std::span<const MessageText> input_texts_129300();  // 129300 .. 129499
std::span<const MessageText> input_texts_129500();  // 129500 .. 129658

}  // namespace kelvora
