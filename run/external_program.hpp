// Starting an external program (the user-response program of the KVUSER
// statement). The program is started directly with an argument vector, never
// through a shell, so that names and arguments are passed exactly as given;
// the caller waits for it and gets its exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct ProgramStatus {
    enum class Kind { Exited, Signalled, NotStarted };
    Kind kind = Kind::NotStarted;
    // Exited: the exit status; Signalled: the signal number; NotStarted: the
    // system error number of the failed start.
    int code = 0;
    // True when the program ran and ended with exit status 0.
    bool ok() const { return kind == Kind::Exited && code == 0; }
    // A one-line description for messages ("EXIT STATUS 3", ...).
    std::string describe() const;
};

// Runs argv[0] with the arguments argv[1..] and waits for it to end. The
// program name is taken as a path (relative to the working directory when it
// has no "/"), without a search of PATH. The environment and the standard
// streams are inherited; the printed output and the terminal are flushed
// first. An empty argv is not started (NotStarted with EINVAL).
ProgramStatus kv02sw(std::span<const std::string> argv);

// Splits a command line at blanks into an argument vector (no quoting: the
// command lines of the program are names and numbers separated by blanks).
std::vector<std::string> split_command_line(std::string_view line);

}  // namespace kelvora
