// The table of logical units: every file of the run is reached by a unit
// number. The file layer (kv0312 and friends) attaches opened files here;
// printers and message routines write formatted records to a unit.
// Unit 0 is the terminal (standard error), 5 standard input and 6 standard
// output until a file is attached in their place.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "util/fortran_format.hpp"

namespace kelvora {

constexpr int kMaxUnit = 999;

// Attaches an open stream to a unit. With owned, detaching closes it.
// A unit that still holds a stream is detached first.
void unit_attach(int unit, std::FILE* file, bool owned, std::string path = {});
// Detaches a unit; closes the stream when owned. Returns the fclose status
// (0 when nothing was closed).
int unit_detach(int unit);
bool unit_is_open(int unit);
std::FILE* unit_file(int unit);
const std::string& unit_path(int unit);
// The unit a path is attached to, or -1.
int unit_of_path(std::string_view path);

// Writes one formatted record (a line) to a unit; a unit with no stream
// attached is a programming error (FatalStop).
void unit_write(int unit, std::string_view record);
void unit_write(int unit, const std::vector<std::string>& records);
// Formats with a Fortran-style format and writes the records.
template <class... Args>
void fprint(int unit, std::string_view format, const Args&... args) {
    unit_write(unit, ff(format, args...));
}
// Reads one formatted record (without its line end); false at end of file.
bool unit_read(int unit, std::string& record);
void unit_flush(int unit);

// Detaches every unit and attaches the defaults again (0 stderr, 5 stdin,
// 6 stdout). Used at program start and by tests.
void reset_units();

}  // namespace kelvora
