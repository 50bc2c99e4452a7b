// The check and packing of the DOMAIN grid lists (kv12dd).
//
// IDOMN holds 31 words per DOMAIN: word 2 the domain id, words 5 and 6 the
// first and last position of the domain's grid list in IDOML (word 6 below
// word 5 for an empty list), word 9 the number of corner grids and words 10
// onward the corner grids. IDOML holds the grid ids of all lists, domain
// after domain.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

inline constexpr int kIdomnWidth = 31;

// kv12dd. Arguments: IDOMN and IDOML (updated), the number of DOMAIN rows,
// the allocated length of IDOML, the packed length (out) and the error count
// (raised by 1 per report).
// Every domain's corner grids are sorted; repeats among them are 129181.
// Its grid list is sorted and its repeats removed (129182, the list keeps
// its distinct grids); when neither had repeats the corner grids are taken
// out of the list (kv04sa). The lists are then moved together to the front
// of IDOML in domain order, words 5 and 6 updated (0 and 0 for an empty
// list), and the packed length returned; above the allocated length it is
// 129180.
// With no DOMAIN the packed length is the allocated length.
// A corner count outside 0..20 or a list outside IDOML stops the run
// (programming error).
void kv12dd(std::span<std::int32_t> idomn, std::span<std::int32_t> idoml, int ndomn, int ndoml,
            int& packed, int& ierr);

}  // namespace kelvora
