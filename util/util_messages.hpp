// Messages of the utility library (module 4).
//
// Arguments by code (integers I, reals R):
//   43701 I1 length needed, I2 capacity       44001 I1 grid index, I2 grid count
//   44101 I1 system row                        44102, 44201, 45201 I1 system type
//   49101 I1 order, I2 length given, I3 length required (order*(order+1)/2)
//   49204 I1 row width                         42921 I1 degrees of freedom per grid
//   49211 I1 grid count, R1 size (not printed) 49001 I1 the code that was not known
//   49302, 49303, 49304 I1 library type        49501 I1 equation id, I2 declared, I3 given
//   49502 I1 equation id, I2 argument count, R the argument values
//   49503 I1 user function number              49504 I1 function number, I2 count, R values
//   -49505 I1 mode, I2 subcase                 48101, 49301 no arguments
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Prints message code (negative: a warning) of the utility library for
// routine "KV"+tag through the message engine, with integer and real
// arguments as the code's text needs them.
void kv0499(std::string_view tag, int code, std::span<const int> iargs = {},
            std::span<const double> rargs = {});

// The lines kv0499 prints for a message (no tally, no output).
std::vector<std::string> util_message_lines(std::string_view tag, int code,
                                            std::span<const int> iargs = {},
                                            std::span<const double> rargs = {});

}  // namespace kelvora
