// The message routine of the input echo module.
#pragma once

#include <span>
#include <string_view>

namespace kelvora {

// Prints message code (negative: a warning) for the echo routine named
// routine ("KV15DT") through the run-wide tally; only the process of rank 0
// prints. The argument lists are part of the module message signature and
// carry the numbers of the texts that have any. Returns false when nothing was
// printed (another rank, or a warning past the warning limit).
bool kv1599(std::string_view routine, int code, std::span<const int> iargs = {},
            std::span<const double> rargs = {});

}  // namespace kelvora
