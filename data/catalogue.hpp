// The catalogue of array names: every named array of the run has a name from
// this fixed, sorted table (up to six characters: upper-case letters, digits
// and "$"). A name's catalogue number is its rank in the table, counted from
// 1; it is valid before the array exists and stays the same for the run.
#pragma once

#include <span>
#include <string_view>

namespace kelvora {

// The names, sorted, no duplicates.
std::span<const std::string_view> catalogue_names();
// The catalogue number of a name (without trailing blanks), found by
// bisection; 0 when the name is not in the catalogue.
int catalogue_number(std::string_view name);
// The name of a catalogue number; empty for a number outside the catalogue.
std::string_view catalogue_name(int number);

}  // namespace kelvora
