#include "run/external_program.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/unit_table.hpp"
#include "run/commons.hpp"

extern char** environ;

namespace kelvora {

std::string ProgramStatus::describe() const {
    switch (kind) {
        case Kind::Exited: return "EXIT STATUS " + std::to_string(code);
        case Kind::Signalled: return "ENDED BY SIGNAL " + std::to_string(code);
        case Kind::NotStarted: return "NOT STARTED: " + std::string(std::strerror(code));
    }
    return {};
}

ProgramStatus kv02sw(std::span<const std::string> argv) {
    ProgramStatus result;
    if (argv.empty() || argv[0].empty()) {
        result.code = EINVAL;
        return result;
    }
    // Lines written so far come before anything the program writes.
    for (int unit : {kvc11i(4), kvc11i(1)})
        if (unit_is_open(unit)) unit_flush(unit);
    std::fflush(nullptr);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        result.code = rc;
        return result;
    }
    int wstatus = 0;
    pid_t w;
    do {
        w = ::waitpid(pid, &wstatus, 0);
    } while (w < 0 && errno == EINTR);
    if (w < 0) {
        result.code = errno;
        return result;
    }
    if (WIFEXITED(wstatus)) {
        result.kind = ProgramStatus::Kind::Exited;
        result.code = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.kind = ProgramStatus::Kind::Signalled;
        result.code = WTERMSIG(wstatus);
    }
    return result;
}

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace kelvora
