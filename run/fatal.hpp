// The fatal stop: one exception type carries a run-ending error to main.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace kelvora {

// Thrown by kv0998/kv0098. main() catches it, prints the message tally, the
// "***** FATAL ERROR:" lines on the printed output and the terminal line, and
// ends the program with exit status 1. Tests catch it to check fatal paths.
class FatalStop : public std::exception {
public:
    explicit FatalStop(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

// Ends the run with a text (may be blank). Never returns.
[[noreturn]] void kv0998(std::string_view text);
// Ends the run without a text of its own (kv0998 with a blank text).
[[noreturn]] void kv0098();

// Prints what a fatal stop prints (tally, "***** FATAL ERROR:" and the text on
// the printed output, the near-singular note and " !!! THERE WAS 1 FATAL
// ERROR !!!" on the terminal), sets the exit code (kvc00e word 1) to 1 and
// returns the exit status (1). Called once, by main, when it catches
// FatalStop. It never throws: when the printed output is not open the lines
// go to the terminal unit, and when that is not open either, to stderr.
int report_fatal_stop(const FatalStop& stop);

// The terminal line that tells a nearly singular stiffness matrix (kvc00e
// word 2) at the end of the run; every ending of the run prints it the same
// way.
inline constexpr std::string_view kNearSingularNote =
    " !!! WARNING: THE STIFFNESS MATRIX IS NEARLY SINGULAR !!!";

// Carries a fatal stop out of an OpenMP parallel region: each thread runs its
// work through run(); the first FatalStop (or other exception) is kept and the
// rest of the work is skipped; after the region the main thread calls
// rethrow(), which throws the kept exception once.
class FatalCarrier {
public:
    template <class F>
    void run(F&& work) noexcept {
        if (failed()) return;
        try {
            work();
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!caught_) caught_ = std::current_exception();
        }
    }
    bool failed() const noexcept {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<bool>(caught_);
    }
    void rethrow() {
        if (caught_) std::rethrow_exception(caught_);
    }

private:
    mutable std::mutex mutex_;
    std::exception_ptr caught_;
};

}  // namespace kelvora
