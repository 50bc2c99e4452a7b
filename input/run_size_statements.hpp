// The executive statements that size the run itself: LENVEC (work-array
// length in words), IOBUFF (number and size of the I/O buffers) and THREADS
// (thread count). They are read from the input deck file before the work
// array exists; the executive control reader of the input phase passes over
// them later.
#pragma once

#include <cstdint>
#include <span>

#include "run/driver.hpp"

namespace kelvora {

// Statement codes of the three statements (first argument of their
// messages).
inline constexpr int kLenvecCode = 214;
inline constexpr int kIobuffCode = 225;
inline constexpr int kThreadsCode = 226;

// Reads a number with a size suffix from a 20-character text: G or g
// multiplies by 1000000000, M or m by 1000000, K or k by 1000 (a later
// suffix letter replaces an earlier one, and every suffix letter is blanked
// in the text). status 0: value and multiplier are set; status 1: no suffix
// letter, a character other than a blank behind a suffix letter, or the text
// in front of the suffix is not an integer.
void kv1252(std::span<char> text, std::int32_t& value, std::int64_t& multiplier, int& status);

// Reads the executive section of the deck file on unit (up to the first CEND
// statement, or to the end of the file) for LENVEC, IOBUFF and THREADS and
// rewinds the unit. sizes receives:
//   lenvec, lenvec_count     the LENVEC value (words; a suffix multiplies by
//                            a power of 1000) and the number of statements
//   buffer_count, buffer_words, iobuff_form
//                            IOBUFF count [, size]: form 1 the count alone,
//                            2 count and size (a K suffix on the size
//                            multiplies by 1024)
//   threads, threads_count   the THREADS value and the number of statements
// Members without a statement keep the values they had; the counts and the
// form start at 0. A value of the wrong kind, or 0 or less (also after its
// multiplier), is error 120003 with the statement code, and a statement given
// more than once is error 120005, both under "KV12LV"; ierr is raised by 1
// for each. Nothing stops the run.
void kv12lv(DeckSizes& sizes, int unit, int& ierr);

}  // namespace kelvora
