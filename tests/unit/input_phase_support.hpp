// Shared pieces of the whole-phase tests of the input phase: a deck of the
// deck tests read as text, the input phase run on a deck in a scratch
// directory, named integer tables read by 1-based row and column after the
// phase, and the range check of their reference columns.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/input_arrays.hpp"
#include "input_phase_fixture.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "test_support.hpp"

namespace kelvora::input_phase_support {

// The text of tests/decks/<file> beside this file's directory; empty when
// the file is missing.
inline std::string deck_text(std::string_view file) {
    const std::filesystem::path path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "decks" / std::string(file);
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool alive(DmState s) { return s != DmState::Absent && s != DmState::Deleted; }

// A named integer table after the phase, read by 1-based row and column.
struct Table {
    std::string name;
    const std::int32_t* p = nullptr;
    int width = 1;
    int rows = 0;
    std::int32_t operator()(int r, int c) const {
        return p[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(c - 1)];
    }
};

// The table of that name with `width` words per row; no rows when the
// array does not exist (any more).
inline Table table(std::string_view name, int width) {
    Table t;
    t.name = std::string(name);
    t.width = width;
    const DmArrayInfo info = dm_info(name);
    if (!alive(info.state) || info.position == 0 || info.length <= 0) return t;
    t.p = wi(info.position);
    t.rows = static_cast<int>(info.length / width);
    return t;
}

// A named double array after the phase, read by 1-based row and column.
struct RealTable {
    std::string name;
    const double* p = nullptr;
    int width = 1;
    int rows = 0;
    double operator()(int r, int c) const {
        return p[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(c - 1)];
    }
};

inline RealTable real_table(std::string_view name, int width) {
    RealTable t;
    t.name = std::string(name);
    t.width = width;
    if (!alive(dm_info(name).state)) return t;
    const std::span<double> v = dm_doubles(name);
    t.p = v.data();
    t.rows = static_cast<int>(v.size() / static_cast<std::size_t>(width));
    return t;
}

// The columns c1..c2.
inline std::vector<int> span_cols(int c1, int c2) {
    std::vector<int> v;
    for (int c = c1; c <= c2; ++c) v.push_back(c);
    return v;
}

// The input phase on a deck: the run initialisation (with the run sizes of
// a small model), then kv1200.
class InputPhaseDeckTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        run_sizes.lenvec = 4000000;
        run_sizes.buffer_count = 4;
        run_sizes.buffer_words = 1024;
    }

    void run_deck(const std::string& deck) {
        ASSERT_NE(deck.find("BEGIN BULK"), std::string::npos) << "the deck was not found";
        write_text_file("run.dat", deck);
        unit_attach(kvc11i(3), std::fopen("run.dat", "r"), true, "run.dat");
        DriverState state;
        ASSERT_EQ(kv1100(state), 0);
        ASSERT_EQ(state.early_errors, 0);
        ASSERT_NO_THROW(a_.run()) << printed_text();
    }

    // Every value of the columns of t is 0, negative or within 1..limit;
    // gives the number of positive values met.
    static int expect_in_range(const Table& t, const std::vector<int>& cols, int limit, std::string_view what) {
        int positive = 0;
        for (int r = 1; r <= t.rows; ++r)
            for (int c : cols) {
                const std::int32_t v = t(r, c);
                if (v > 0) ++positive;
                EXPECT_LE(v, limit) << t.name << " row " << r << " column " << c << ": " << what
                                    << " reference outside 1.." << limit;
            }
        return positive;
    }

    // The arrays out of step with the table after the phase (as
    // input_arrays_left_over reports them), less the reports that cannot be
    // judged after the phase: an array handed over under a count that only
    // the driver keeps, a heat-transfer copy of a constraint count (their
    // fill check deletes the heat tables of a deck without heat entries) or,
    // in a topology run, a design count (handed back as 0) is judged by its
    // state alone.
    std::vector<std::string> arrays_out_of_step() const {
        InputCounts counts;
        load_prescan_counts(counts);
        const std::span<const CountKind> kinds = input_count_kinds();
        std::vector<std::string> wrong;
        for (const std::string& line : input_arrays_left_over(counts, a_.itopo)) {
            const std::string name = line.substr(0, line.find(' '));
            const InputArray* a = find_input_array(name);
            const bool handed_over = a != nullptr && (a->fate == ArrayFate::Release ||
                                                      a->fate == ArrayFate::ReleasedByStage ||
                                                      a->fate == ArrayFate::ReleaseTopoDelete);
            bool unknown = false;
            if (handed_over && a->count != Cnt::None) {
                const CountFrom from = kinds[static_cast<std::size_t>(a->count)].from;
                unknown = from == CountFrom::Driver || from == CountFrom::Copy ||
                          (a_.itopo == 1 && from == CountFrom::Kvc12d);
            }
            const DmState state = dm_info(name).state;
            if (unknown && line.find("SHOULD BE GONE") != std::string::npos && state == DmState::Released)
                continue;
            if (unknown && line.find("MISSING") != std::string::npos && !alive(state)) continue;
            wrong.push_back(line);
        }
        return wrong;
    }

    // The phase printed no error, warning or programming-error text (nor any
    // of `more`).
    void expect_no_message(std::initializer_list<std::string_view> more = {}) const {
        EXPECT_EQ(a_.ierr, 0);
        EXPECT_EQ(a_.iwarn, 0);
        const std::string out = printed_text();
        for (std::string_view bad : {"ERROR CODE", "WARNING CODE", "PROGRAMMING ERROR", "FOR PROGRAM DEBBUGING",
                                     "THE ABOVE ERROR IS FOUND", "STILL RESERVED"})
            EXPECT_EQ(out.find(bad), std::string::npos) << bad;
        for (std::string_view bad : more) EXPECT_EQ(out.find(bad), std::string::npos) << bad;
    }

    // After a run at DIAG 6 or more: no read-only check found anything and
    // the guard words of every array and of the end of the area are intact.
    void expect_guard_words_intact() const {
        EXPECT_EQ(a_.ierr, 0);
        EXPECT_EQ(printed_text().find("THE ABOVE ERROR IS FOUND"), std::string::npos);
        EXPECT_EQ(kv02ci("INVARIANTS"), 0);
        EXPECT_NO_THROW(EXPECT_EQ(kv02ck(), 0));
    }

    InputPhaseCall a_;
};

}  // namespace kelvora::input_phase_support
