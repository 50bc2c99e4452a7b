#include "test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/unit_table.hpp"

namespace kelvora {
namespace {

TEST(UnitCapture, KeepsWhatWasPrintedAfterTheUnitLetsGo) {
    const FreshRun run;
    const UnitCapture out(6);
    EXPECT_TRUE(unit_is_open(6));
    EXPECT_FALSE(unit_is_preconnected(6));  // counts as a connected file
    unit_write(6, "A");
    unit_write(6, "B  ");
    EXPECT_EQ(out.lines(), (Lines{"A", "B  "}));
    EXPECT_EQ(out.trimmed_lines(), (Lines{"A", "B"}));
    EXPECT_TRUE(out.contains("A\nB"));
    reset_units();  // closes the capture's stream
    EXPECT_EQ(out.text(), "A\nB  \n");
    EXPECT_EQ(unit_file(6), stdout);
}

TEST(UnitCapture, GivesTheStandardStreamBack) {
    const FreshRun run;
    {
        const UnitCapture out(6);
        const UnitCapture term(0);
        unit_write(0, "T");
        EXPECT_EQ(term.lines(), (Lines{"T"}));
        EXPECT_TRUE(out.lines().empty());
    }
    EXPECT_EQ(unit_file(6), stdout);
    EXPECT_EQ(unit_file(0), stderr);
    EXPECT_TRUE(unit_is_preconnected(6));
    {
        const UnitCapture outer(6);
        {
            const UnitCapture inner(6);  // closes the outer capture's stream
            unit_write(6, "X");
            EXPECT_EQ(inner.lines(), (Lines{"X"}));
        }
        EXPECT_FALSE(unit_is_open(6));  // nothing standard to give back
        EXPECT_TRUE(outer.lines().empty());
    }
}

TEST(ScratchDir, OwnDirectoryForItsLifetime) {
    const auto before = std::filesystem::current_path();
    std::filesystem::path first;
    {
        const ScratchDir a;
        const ScratchDir b;
        first = a.path();
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(std::filesystem::current_path(), b.path());
        write_text_file("x", "hello");
        EXPECT_EQ(read_text_file(b.path() / "x"), "hello");
        std::filesystem::create_directories("sub/deeper");
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace kelvora
