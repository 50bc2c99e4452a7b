// The fatal stop and its report at the end of the run.
#include "run/fatal.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

// Writes the lines on unit when it is open, else on the terminal unit, else
// on stderr; a failing write never escapes (the run is ending already).
void write_lines(int unit, const std::vector<std::string>& lines) {
    try {
        if (unit_is_open(unit)) {
            unit_write(unit, lines);
            unit_flush(unit);
            return;
        }
        const int terminal = kvc11i(1);
        if (terminal != unit && unit_is_open(terminal)) {
            unit_write(terminal, lines);
            unit_flush(terminal);
            return;
        }
    } catch (...) {
    }
    for (const std::string& l : lines) std::fprintf(stderr, "%s\n", l.c_str());
    std::fflush(stderr);
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

void kv0998(std::string_view text) { throw FatalStop(std::string(text)); }

void kv0098() { kv0998(" "); }

int report_fatal_stop(const FatalStop& stop) {
    const int out = kvc11i(4);
    const int terminal = kvc11i(1);
    try {
        write_lines(out, tally_summary_lines());
    } catch (...) {
    }
    if (!blank(stop.text())) {
        try {
            write_lines(out, ff("(1X,'***** FATAL ERROR:',/,7X,A)", stop.text()));
        } catch (...) {
            write_lines(out, {" ***** FATAL ERROR:", "       " + stop.text()});
        }
    }
    kvc00e(1) = 1;
    std::vector<std::string> term;
    if (kvc00e(2) != 0) term.emplace_back(kNearSingularNote);
    term.emplace_back(" !!! THERE WAS 1 FATAL ERROR !!!");
    write_lines(terminal, term);
    return 1;
}

}  // namespace kelvora
