// Pieces shared by the unit tests: the reset of the run's global state
// between tests, the capture of what a logical unit prints, a private
// scratch directory per test and the fixtures built from them.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>  // fopencookie
#include <stdlib.h>  // mkdtemp
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "data/disk_usage.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "run/program_entry.hpp"
#include "util/timers.hpp"

namespace kelvora {

using Lines = std::vector<std::string>;

// The bulk data of one rod, the smallest model that passes the input phase
// (after BEGIN BULK, up to and with ENDDATA).
inline const std::string kOneRodBulk =
    "GRID    1               0.0     0.0     0.0\n"
    "GRID    2               1.0     0.0     0.0\n"
    "CROD    1       10      1       2\n"
    "PROD    10      1       1.0\n"
    "MAT1    1       2.1E5           0.3\n"
    "ENDDATA\n";

// Resets the run state when made and again when it goes (for tests
// without a fixture).
class FreshRun {
public:
    FreshRun() { reset_run_state(); }
    ~FreshRun() { reset_run_state(); }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

// Collects what a logical unit prints while the capture lives.
//
// The unit gets a stream of its own that the unit table owns, as it owns a
// file the program opened: the unit counts as connected (not as a standard
// stream), and a detach or reset_units closes the stream. The records land
// in memory and stay readable after the unit has let the stream go. On
// destruction a stream still attached is detached, and a standard stream
// (stdin, stdout, stderr) the unit held before is attached again.
class UnitCapture {
public:
    explicit UnitCapture(int unit) : unit_(unit) {
        if (unit_is_preconnected(unit)) {
            std::FILE* before = unit_file(unit);
            if (before == stdin || before == stdout || before == stderr) previous_ = before;
        }
        static const cookie_io_functions_t io = {nullptr, &UnitCapture::on_write, nullptr,
                                                 &UnitCapture::on_close};
        stream_ = fopencookie(&sink_, "w", io);
        if (stream_ == nullptr) throw std::runtime_error("no stream for the capture of a unit");
        sink_.open = true;
        unit_attach(unit, stream_, true);
    }
    ~UnitCapture() {
        if (!sink_.open) return;  // the unit table has closed the stream already
        if (unit_file(unit_) == stream_) {
            unit_detach(unit_);
            if (previous_ != nullptr) unit_attach(unit_, previous_, false);
        } else {
            std::fclose(stream_);
        }
    }
    UnitCapture(const UnitCapture&) = delete;
    UnitCapture& operator=(const UnitCapture&) = delete;

    int unit() const { return unit_; }

    // Everything written so far, line ends included.
    std::string text() const {
        if (sink_.open) std::fflush(stream_);
        return sink_.text;
    }
    // The lines written so far, without their line ends; an unfinished last
    // line counts as a line.
    Lines lines() const {
        const std::string all = text();
        Lines out;
        std::string::size_type start = 0;
        while (start < all.size()) {
            const std::string::size_type end = all.find('\n', start);
            if (end == std::string::npos) {
                out.push_back(all.substr(start));
                break;
            }
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    // The lines without trailing blanks.
    Lines trimmed_lines() const {
        Lines out = lines();
        for (std::string& line : out) line.erase(line.find_last_not_of(' ') + 1);
        return out;
    }
    // True when piece was written (it may span lines).
    bool contains(std::string_view piece) const { return text().find(piece) != std::string::npos; }

private:
    struct Sink {
        std::string text;
        bool open = false;
    };
    static ssize_t on_write(void* cookie, const char* data, size_t bytes) {
        static_cast<Sink*>(cookie)->text.append(data, bytes);
        return static_cast<ssize_t>(bytes);
    }
    static int on_close(void* cookie) {
        static_cast<Sink*>(cookie)->open = false;
        return 0;
    }

    int unit_;
    std::FILE* previous_ = nullptr;
    std::FILE* stream_ = nullptr;
    Sink sink_;
};

// A new, empty directory under the system's temporary directory, the
// working directory while the object lives. On destruction the former
// working directory comes back and the directory goes with all it holds.
class ScratchDir {
public:
    ScratchDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvora_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void write_text_file(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path) << text;
}

// The finished lines written to a stream so far, read from its start; the
// stream is left positioned at its end for further writing.
inline Lines stream_lines(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    Lines lines;
    std::string line;
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fseek(stream, 0, SEEK_END);
    return lines;
}

// The whole file; empty when it cannot be read.
inline std::string read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Expects f to stop the run (FatalStop) after printing a message with the
// given code on the captured output. Failures name the caller's line.
inline void expect_fatal_code(const UnitCapture& printed, const std::function<void()>& f, int code,
                              std::source_location where = std::source_location::current()) {
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "expect_fatal");
    EXPECT_THROW(f(), FatalStop) << "code " << code;
    char head[32];
    std::snprintf(head, sizeof head, "ERROR CODE =%7d", code);
    EXPECT_TRUE(printed.contains(head)) << "missing " << head;
}

// The messages of printed lines: the signed code of each line that starts
// with "     ERROR CODE =" (positive) or "     WARNING CODE =" (negative), in
// order, and the routine named last on the line before it (the message
// header).
struct PrintedMessages {
    std::vector<int> codes;
    std::vector<std::string> routines;
};
inline PrintedMessages printed_messages(const Lines& lines) {
    PrintedMessages out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        for (const char* what : {"     ERROR CODE =", "     WARNING CODE ="}) {
            const std::string head(what);
            if (l.rfind(head, 0) != 0) continue;
            const int code = std::stoi(l.substr(head.size()));
            out.codes.push_back(head.find("WARNING") != std::string::npos ? -code : code);
            std::string routine = k > 0 ? lines[k - 1] : "";
            routine.erase(0, routine.find_last_of(' ') + 1);
            out.routines.push_back(routine);
        }
    }
    return out;
}
// The printed lines that are neither empty nor part of a message header,
// with their trailing blanks removed when trim is true.
inline Lines message_body(const Lines& lines, bool trim = false) {
    Lines out;
    for (std::string l : lines) {
        if (l.empty() || l.find("MESSAGE FROM SUBROUTINE") != std::string::npos ||
            l.find("ERROR CODE =") != std::string::npos ||
            l.find("WARNING CODE =") != std::string::npos)
            continue;
        if (trim) l.erase(l.find_last_not_of(' ') + 1);
        out.push_back(std::move(l));
    }
    return out;
}

// The signed codes alone.
inline std::vector<int> signed_codes(const Lines& lines) { return printed_messages(lines).codes; }

// A test that starts and ends with the run state reset.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override { reset_run_state(); }
    void TearDown() override { reset_run_state(); }
};

// A run with the printed output (unit kvc11i(4)) captured.
class PrintedRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        out_.emplace(kvc11i(4));
    }
    void TearDown() override {
        out_.reset();
        RunTest::TearDown();
    }
    Lines lines() const { return out_->lines(); }
    std::vector<int> codes() const { return signed_codes(out_->lines()); }
    std::optional<UnitCapture> out_;
};

// A run in a scratch directory of its own, job name "job", with the
// printed output (unit kvc11i(4)) captured.
class ScratchRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        dir_.emplace();
        kvc03n.set("job");
        printed_.emplace(kvc11i(4));
    }
    void TearDown() override {
        RunTest::TearDown();
        printed_.reset();
        dir_.reset();
    }

    Lines printed() const { return printed_->lines(); }
    std::string printed_text() const { return printed_->text(); }
    bool printed_contains(std::string_view piece) const { return printed_->contains(piece); }
    void expect_fatal(const std::function<void()>& f, int code,
                      std::source_location where = std::source_location::current()) const {
        expect_fatal_code(*printed_, f, code, where);
    }

    std::optional<ScratchDir> dir_;
    std::optional<UnitCapture> printed_;
};

}  // namespace kelvora
