// Reports of sets that the deck asks for but never defines, and of the
// loadcase requests that cannot be honoured.
//
//   kv1288  a set directory row (row length nw) whose bulk-data mark is 0:
//           one numbered message per row, chosen by the directory's name;
//   kv1287  a TABLEDi row of IDDTBL whose mark is 0 (written directly);
//   kv1289  output requests for post-processing without a POST statement,
//           and heat transfer loadcases that follow a structural one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// The message code kv1288 prints for a directory name (0: no message for it).
int missing_set_code(std::string_view table);

// For rows 1..nrow of table (nw words each) whose word `test` is 0: the
// message of the table's name with the set id of word 2, one error each.
// nerr is added to (never cleared). A name without a message is a
// programming error (fatal stop).
void kv1288(std::string_view name, std::span<const std::int32_t> table, int nw, int nrow,
            int test, int& nerr);

// The same for the TABLEDi directory: rows whose word `test` is 0 print
// their table id (word 4) in the lines of "KV1287". nerr is added to.
void kv1287(std::span<const std::int32_t> iddtbl, int nw, int nrow, int test, int& nerr);

// Loadcase (isub: lsub words, nsub rows) and combination (isubc: lsubc
// words, nsubc rows) output requests checked against the POST code ipost,
// and the order of the heat transfer loadcases (word 16). nerr is set.
void kv1289(int lsub, int nsub, int lsubc, int nsubc, std::span<const std::int32_t> isub,
            std::span<const std::int32_t> isubc, int ipost, int& nerr);

}  // namespace kelvora
