// Whether the input echo shows an entry type: the answer to the ECHO
// statement of the solution control.
//
// IECHO 1 and 3 echo every entry type, 4 and 6 the types listed in IDECHO
// (one flag per entry-code position, 187 positions: code for 1..99, code less
// 200 for 300..387; a flag 1 lists the type), every other value none.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Answers for the selection name of one entry type (8 characters,
// blank-filled). The name is compared as a whole word with the selection
// texts, so DMATCH2, DVSET1, PBEAML or NSML1 answer from their own position
// and not from a text that begins them. Names shared by two positions (CELAS,
// CDAMP, CMASS, ASET, QSET: the two entry forms of one printer) answer 1 when
// either is listed. A name that matches no text is a programming error of the
// caller: two lines on the printed output, nerr 1, answer left as it was.
// item_count (the ECHO item count) does not enter the decision. unit receives
// the printed-output unit.
void kv15tf(std::string_view name, std::span<const std::int32_t> idecho, int item_count,
            int iecho, int& answer, int& unit, int& nerr);

// 1 when any entry type of the group (1 properties, 2 elements, 3 materials)
// is listed in IDECHO, else 0; any other group answers 0.
void kv15p0(std::span<const std::int32_t> idecho, int item_count, int group, int& answer);

}  // namespace kelvora
