// The build identification line and the run banner of the printed output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The system type of this machine: the operating system's name and the
// machine type from uname(), e.g. "Linux x86_64".
std::string system_type();

// The 17-character build text printed behind "BUILD CODE ".
std::string_view build_code();

// The run banner lines (each indented five columns): project name, run start,
// system type, work-array length, I/O buffers and thread count. Empty when
// the job name (kvc03n) is blank.
std::vector<std::string> run_banner_lines();

// Writes the run banner: mode 0 on the printed output (kvc11i word 4), mode 1
// on the terminal (kvc11i word 1); nothing for a blank job name or another
// mode.
void kv00sy(int mode);

// Writes the build identification on the printed output: 55 blanks (29 on a
// page of 80 columns or less), "BUILD CODE " and the build text, then two
// empty lines.
void kvuprn();

}  // namespace kelvora
