// The frame of every printer: the page routine and the centred section
// titles.
//
// The printed output carries no page heading line and no page-control
// character: a new page only advances the page number; each printer writes
// its own title lines and counts its own lines against the page length
// (kvc12p word 2).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Starts a new page of the printed output: raises the page number (kvc12p
// word 3) by 1. It writes no line; each printer writes its own blank lines
// and headings after the call.
void kv1510();

// The fixed 80-column ruler over the ten 8-column fields of a card image.
inline constexpr std::string_view kCardRuler =
    "1------12------23------34------45------56------67------78------89------9X------X";

// A section title repeated on every page of a listing. The caller calls it
// once before each body line; counter and limit belong to the caller, which
// starts the counter equal to the limit so that the first call prints the
// title. mode 0 prints the title, 1 the title and the card ruler, 2 or more
// nothing (the counter is then left alone). new_page 1 starts a new page
// before the title. Only the first length characters of title are printed.
void kv15hp(std::string_view title, int length, int mode, int new_page, int& counter, int limit);

// A single centred title without line counting: mode 2 and 100 print
// nothing, mode 1 adds the card ruler, any other mode prints the title
// alone; new_page 1 starts a new page first.
void kv15tt(std::string_view title, int length, int mode, int new_page);

// The lines of a centred title over the current page width (the
// programming-error block when the title does not fit), with the ruler when
// ruler is true. Used by kv15hp and kv15tt; no page break, no output.
std::vector<std::string> centred_title_lines(std::string_view title, int length, bool ruler);

}  // namespace kelvora
