#include "util/timers.hpp"

#include <array>
#include <chrono>
#include <ctime>
#include <string>

#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

constexpr int kSlots = 10;
// Labels are padded to this width so that the times line up.
constexpr std::size_t kLabelWidth = 9;

struct Reading {
    double cpu = 0.0;
    double wall = 0.0;
};

Reading now() { return {kv00tm(), kv00ct()}; }

struct Slot {
    Reading start;
    double cpu = 0.0;
    double wall = 0.0;
};

struct TimerState {
    Reading phase_last;   // kv09tm: previous record (0: the start of the run)
    TimeMark phase_mark;
    Reading step_start;   // kv04tm: start of the stopwatch and previous record
    Reading step_last;
    TimeMark step_mark;
    std::array<Slot, kSlots> slots{};
};

TimerState& state() {
    static TimerState s;
    return s;
}

bool is_blank(std::string_view label) { return label.find_first_not_of(' ') == std::string_view::npos; }

std::string padded(std::string_view label) {
    std::string s(label);
    if (s.size() < kLabelWidth) s.resize(kLabelWidth, ' ');
    return s;
}

TimeMark mark_between(const Reading& last, const Reading& start, const Reading& t) {
    return {t.cpu - last.cpu, t.cpu - start.cpu, t.wall - last.wall, t.wall - start.wall};
}

// The phase-log lines: processor time on the printed output from DIAG 01
// level 1 (elapsed time from level 2), on the terminal from DIAG 08 level 2
// (elapsed time from level 4).
void print_mark(std::string_view label, const TimeMark& m) {
    const int out_level = kvc12e(1);
    const int term_level = kvc12e(8);
    if (out_level < 1 && term_level < 2) return;
    const std::string lab = padded(label);
    const std::string cpu_line =
        fline("(3X,'CPU TIME SPENT IN MODULE ',A,':',F10.2,' SEC.   TOTAL:',F10.2,' SEC.')", lab,
              m.cpu_delta, m.cpu_total);
    const std::string wall_line =
        fline("(3X,'ELAPSED TIME IN MODULE   ',A,':',F10.2,' SEC.   TOTAL:',F10.2,' SEC.')", lab,
              m.wall_delta, m.wall_total);
    if (out_level >= 1) {
        unit_write(kvc11i(4), cpu_line);
        if (out_level >= 2) unit_write(kvc11i(4), wall_line);
    }
    if (term_level >= 2) {
        unit_write(kvc11i(1), cpu_line);
        if (term_level >= 4) unit_write(kvc11i(1), wall_line);
    }
}

bool stopwatch_active() { return kvc12e(1) >= 1 || kvc12e(8) >= 2; }

}  // namespace

double kv00tm() {
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0.0;
    return static_cast<double>(ts.tv_sec) + 1.0e-9 * static_cast<double>(ts.tv_nsec);
}

double kv00ct() {
    using clock = std::chrono::steady_clock;
    static const clock::time_point first = clock::now();
    return std::chrono::duration<double>(clock::now() - first).count();
}

void kv09tm(std::string_view label) {
    TimerState& s = state();
    const Reading t = now();
    s.phase_mark = mark_between(s.phase_last, Reading{}, t);
    s.phase_last = t;
    print_mark(label, s.phase_mark);
}

void kv04tm(std::string_view label) {
    TimerState& s = state();
    const Reading t = now();
    if (is_blank(label)) {
        s.step_start = t;
        s.step_last = t;
        s.step_mark = TimeMark{};
        return;
    }
    s.step_mark = mark_between(s.step_last, s.step_start, t);
    s.step_last = t;
    print_mark(label, s.step_mark);
}

void kv04bw(std::string_view label, int slot, int mode) {
    const bool known_mode = mode < 0 || mode == 1 || mode == 2 || mode == 5 || mode == 6;
    if (slot < 1 || slot > kSlots || !known_mode) kv0998(" PROGRAMMING ERROR IN KV04BW");
    if (!stopwatch_active()) return;
    Slot& w = state().slots[slot - 1];
    switch (mode) {
        case 1:
            w.start.cpu = kv00tm();
            return;
        case 5:
            w.start = now();
            return;
        case 2:
            w.cpu += kv00tm() - w.start.cpu;
            return;
        case 6: {
            const Reading t = now();
            w.cpu += t.cpu - w.start.cpu;
            w.wall += t.wall - w.start.wall;
            return;
        }
        default:
            break;
    }
    std::string line;
    if (mode == -1 || mode == -2)
        line = fline("(3X,'CPU TIME SPENT IN ',A,':',F10.2,' SEC.')", padded(label), w.cpu);
    else
        line = fline("(3X,'CPU TIME SPENT IN ',A,':',F10.2,' SEC.   ELAPSED TIME:',F10.2,' SEC.')",
                     padded(label), w.cpu, w.wall);
    if (kvc12e(1) >= 1) unit_write(kvc11i(4), line);
    if (kvc12e(8) >= 2) unit_write(kvc11i(1), line);
}

TimeMark last_phase_mark() { return state().phase_mark; }

TimeMark last_step_mark() { return state().step_mark; }

TimeMark stopwatch_slot(int slot) {
    if (slot < 1 || slot > kSlots) return {};
    const Slot& w = state().slots[slot - 1];
    return {0.0, w.cpu, 0.0, w.wall};
}

void reset_timers() { state() = TimerState{}; }

}  // namespace kelvora
