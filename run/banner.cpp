#include "run/banner.hpp"

#include <sys/utsname.h>

#include "data/unit_table.hpp"
#include "run/build_code.hpp"
#include "run/commons.hpp"
#include "run/program_entry.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

std::string system_type() {
    struct utsname u {};
    if (::uname(&u) != 0) return "UNKNOWN";
    return std::string(u.sysname) + " " + u.machine;
}

std::string_view build_code() {
    // The build text has 17 characters, blank-padded.
    static const std::string text = edit_a(kBuildCode, 17);
    return text;
}

std::vector<std::string> run_banner_lines() {
    std::vector<std::string> lines;
    const std::string_view job = kvc03n.trimmed();
    if (job.empty()) return lines;
    lines.push_back(fline("(5X,'PROJECT NAME: ',A)", job));
    lines.push_back(fline("(5X,'RUN STARTED:  ',I2.2,'-',I2.2,'-',I4.4,1X,I2.2,':',I2.2)", kvc00v(3),
                          kvc00v(4), kvc00v(5), kvc00v(6), kvc00v(7)));
    lines.push_back(fline("(5X,'SYSTEM TYPE:  ',A)", system_type()));
    lines.push_back(fline("(5X,'WORK ARRAY:   ',A,' WORDS')", std::to_string(run_sizes.lenvec)));
    lines.push_back(fline("(5X,'I/O BUFFERS:  ',A,' OF ',A,' WORDS')", std::to_string(run_sizes.buffer_count),
                          std::to_string(run_sizes.buffer_words)));
    lines.push_back(fline("(5X,'THREADS:      ',A)", std::to_string(run_sizes.threads)));
    return lines;
}

void kv00sy(int mode) {
    int unit;
    if (mode == 0) unit = kvc11i(4);
    else if (mode == 1) unit = kvc11i(1);
    else return;
    const auto lines = run_banner_lines();
    if (lines.empty()) return;
    unit_write(unit, lines);
    unit_flush(unit);
}

void kvuprn() {
    const int indent = kvc12p(1) <= 80 ? 29 : 55;
    unit_write(kvc11i(4), std::string(static_cast<std::size_t>(indent), ' ') + "BUILD CODE " +
                              std::string(build_code()));
    unit_write(kvc11i(4), "");
    unit_write(kvc11i(4), "");
}

}  // namespace kelvora
