// The updated input deck: its file name, the opening lines (executive
// lines, compatibility line, comment box), the user matrix statements, the
// closing lines, and the refusals that keep a deck from being unreadable.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "input/card_reader.hpp"
#include "print/card_image.hpp"
#include "print/updated_deck.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A 60-word file-name row, one character code per word, blank-padded.
std::vector<std::int32_t> name_row(std::string_view name) {
    std::vector<std::int32_t> row(60, ' ');
    for (std::size_t k = 0; k < name.size() && k < row.size(); ++k)
        row[k] = static_cast<unsigned char>(name[k]);
    return row;
}

// Rows appended one after another.
std::vector<std::int32_t> rows(const std::vector<std::vector<std::int32_t>>& parts) {
    std::vector<std::int32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A K2UU/M2UU statement row: point list and value bounds, then the property row.
std::vector<std::int32_t> statement(std::int32_t property_row) { return {1, 2, 1, 3, property_row}; }

class UpdatedDeck : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        kvc03n.set("wing");
        // The run started on 7 March 2026 at 9:05.
        kvc00v(3) = 3;
        kvc00v(4) = 7;
        kvc00v(5) = 2026;
        kvc00v(6) = 9;
        kvc00v(7) = 5;
    }

    int deck() const { return kvc11i(5); }
    int out() const { return kvc11i(4); }

    // Opens the deck of a cycle; returns the status.
    int open(int cycle, int level) {
        int status = -7;
        kv150f(cycle, out(), deck(), kvc11i(6), 1, kDeckOpen, level, 0, status);
        return status;
    }
    int close(int comments) {
        int status = -7;
        kv150f(0, out(), deck(), kvc11i(6), 1, kDeckClose, 0, comments, status);
        return status;
    }
    // kv15ec with no user matrix statements.
    void executive_end() { kv15ec({}, {}, {}, {}, {}, 0, 0, 0, deck(), 100); }

    static Lines file_lines(const std::string& name) {
        const std::string text = read_text_file(name);
        Lines out;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
};

// The seven comment-box lines of job "wing" started 03-07-2026 at 9:05.
Lines wing_box() {
    const std::string rule = "$" + std::string(76, '-') + "$";
    const std::string empty = "$" + blanks(76) + "$";
    return {
        rule,
        empty,
        "$" + blanks(26) + "UPDATED ANALYSIS DATA PRINT" + blanks(23) + "$",
        "$" + blanks(26) + "FOR PROJECT " + blanks(34) + "wing$",
        "$" + blanks(25) + "RUN STARTED AT 03-07-2026  9:05" + blanks(20) + "$",
        empty,
        rule,
    };
}

TEST_F(UpdatedDeck, WholeDeckOfACycle) {
    ASSERT_EQ(open(3, 0), 0);
    // Stiffness statements: property row 2 (PK2UU 7), then a plain K2UU;
    // mass statement: property row 1 (PM2UU 12).
    const std::vector<std::int32_t> k2uui = rows({name_row("stiff.op2/"), name_row("plain.bin/")});
    const std::vector<std::int32_t> ik2uu = rows({statement(2), statement(0)});
    const std::vector<std::int32_t> m2uui = name_row("mass.bin/");
    const std::vector<std::int32_t> im2uu = statement(1);
    const std::vector<std::int32_t> idprop = {1, 12, 19, 0, 2, 7, 18, 0};
    kv15ec(k2uui, m2uui, ik2uu, im2uu, idprop, 2, 1, 2, deck(), 100);
    // One card image in echo form 100.
    std::array<char, 80> card{};
    card.fill(' ');
    kv15cc("GRID", card, 1, 0);
    kv15ci(1, card, 2, 0, 0);
    int counter = 0;
    kv15wt(card, "", 0, 100, 0, counter, 0);
    ASSERT_EQ(close(1), 0);

    Lines want = {"ID UPRINT", "SOL COMPAT0"};
    for (const std::string& l : wing_box()) want.push_back(l);
    for (const char* l : {"K2UU1 =        7,stiff.op2 ", "K2UU = plain.bin ", "M2UU1 =       12,mass.bin ",
                          "CEND", "BEGIN BULK", "GRID           1", "INCLUDE 'wing.comments'", "ENDDATA"})
        want.push_back(l);
    EXPECT_EQ(file_lines("wingUPDATE03.dat"), want);
    for (const std::string& l : file_lines("wingUPDATE03.dat")) EXPECT_LE(l.size(), 80u) << l;
    EXPECT_TRUE(printed().empty());
}

TEST_F(UpdatedDeck, NoUserMatricesGoesFromTheBoxToCend) {
    ASSERT_EQ(open(0, 1), 0);
    executive_end();
    ASSERT_EQ(close(0), 0);
    Lines want = {"ID UPRINT", "SOL COMPAT1"};
    for (const std::string& l : wing_box()) want.push_back(l);
    for (const char* l : {"CEND", "BEGIN BULK", "ENDDATA"}) want.push_back(l);
    EXPECT_EQ(file_lines("wingUPDATE00.dat"), want);
}

TEST_F(UpdatedDeck, FileNameCarriesTheCycleWithAtLeastTwoDigits) {
    struct Case {
        int cycle;
        const char* file;
    };
    const Case cases[] = {{0, "wingUPDATE00.dat"},
                          {3, "wingUPDATE03.dat"},
                          {99, "wingUPDATE99.dat"},
                          {100, "wingUPDATE100.dat"},
                          {1234, "wingUPDATE1234.dat"}};
    for (const Case& c : cases) {
        ASSERT_EQ(open(c.cycle, 0), 0) << c.cycle;
        executive_end();
        ASSERT_EQ(close(0), 0);
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.file;
    }
    EXPECT_EQ(updated_deck_extension(7), "UPDATE07.dat");
    EXPECT_EQ(updated_deck_extension(100), "UPDATE100.dat");
    EXPECT_EQ(updated_deck_extension(-1), "UPDATE-01.dat");
}

TEST_F(UpdatedDeck, CompatibilityLevels) {
    struct Case {
        int level;
        const char* line;
    };
    const Case cases[] = {{0, "SOL COMPAT0"},        {1, "SOL COMPAT1"},          {9, "SOL COMPAT9"},
                          {10, "SOL COMPAT 10"},     {12, "SOL COMPAT 12"},       {123456, "SOL COMPAT 123456"},
                          {9999999, "SOL COMPAT 9999999"}};
    for (const Case& c : cases) {
        ASSERT_EQ(open(5, c.level), 0) << c.level;
        executive_end();
        ASSERT_EQ(close(0), 0);
        const Lines got = file_lines("wingUPDATE05.dat");
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[1], c.line);
    }
}

// A level no SOL line can carry would make the deck unreadable ("SOL
// ERROR"): the deck is refused with an error instead, and the rest of the
// pass writes nothing.
TEST_F(UpdatedDeck, UnwritableLevelRefusesTheDeck) {
    for (int level : {10000000, -1}) {
        reset_tally();
        EXPECT_EQ(open(4, level), 1) << level;
        executive_end();
        EXPECT_EQ(close(1), 0);
        EXPECT_FALSE(std::filesystem::exists("wingUPDATE04.dat"));
        EXPECT_EQ(tally_count(kDeckLevelUnwritable), 1);
    }
    const Lines got = printed();
    const std::vector<int> codes = signed_codes(got);
    EXPECT_EQ(codes, (std::vector<int>{150022, 150022}));
    EXPECT_TRUE(printed_contains("     COMPATIBILITY LEVEL10000000 CANNOT BE WRITTEN ON THE SOL STATEMENT:\n"
                                 "     THE UPDATED INPUT DECK OF DESIGN CYCLE       4 IS NOT WRITTEN.\n"));
    EXPECT_TRUE(printed_contains("     COMPATIBILITY LEVEL      -1 CANNOT BE WRITTEN"));
    EXPECT_TRUE(printed_contains("     ERROR MESSAGE FROM SUBROUTINE     KV150F"));
}

// kvc03n holds 240 characters; with a cycle of ten digits the name needs
// 260 and is refused, never cut.
TEST_F(UpdatedDeck, OverlongNameRefusesTheDeck) {
    const std::string job(240, 'j');
    kvc03n.set(job);
    EXPECT_EQ(open(1000000000, 0), 260);
    executive_end();
    EXPECT_EQ(close(0), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir_->path()));
    const std::vector<int> codes = signed_codes(printed());
    EXPECT_EQ(codes, (std::vector<int>{31102, 150021}));
    const Lines got = printed();
    ASSERT_GE(got.size(), 5u);
    const Lines tail(got.end() - 5, got.end());
    const Lines want = {"", "     ERROR MESSAGE FROM SUBROUTINE     KV150F", "     ERROR CODE = 150021",
                        "     THE UPDATED INPUT DECK OF DESIGN CYCLE******** IS NOT WRITTEN.", ""};
    EXPECT_EQ(tail, want);
}

TEST_F(UpdatedDeck, LongJobNameShowsItsFirst38Characters) {
    const std::string job = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";  // 46 characters
    kvc03n.set(job);
    ASSERT_EQ(open(2, 0), 0);
    executive_end();
    ASSERT_EQ(close(0), 0);
    const Lines got = file_lines(job + "UPDATE02.dat");
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[5], "$" + blanks(26) + "FOR PROJECT " + job.substr(0, 38) + "$");
}

TEST_F(UpdatedDeck, RunTimeWithTwoDigitHourAndLeadingZeros) {
    kvc00v(3) = 12;
    kvc00v(4) = 1;
    kvc00v(5) = 1999;
    kvc00v(6) = 23;
    kvc00v(7) = 0;
    ASSERT_EQ(open(1, 0), 0);
    executive_end();
    ASSERT_EQ(close(0), 0);
    const Lines got = file_lines("wingUPDATE01.dat");
    ASSERT_GE(got.size(), 7u);
    EXPECT_EQ(got[6], "$" + blanks(25) + "RUN STARTED AT 12-01-1999 23:00" + blanks(20) + "$");
}

// A pass with a cycle number already written replaces the older file.
TEST_F(UpdatedDeck, LaterPassOverwritesTheDeckOfTheSameCycle) {
    write_text_file("wingUPDATE06.dat", "OLD LINE 1\nOLD LINE 2\nOLD LINE 3\nOLD 4\nOLD 5\nOLD 6\nOLD 7\n"
                                        "OLD 8\nOLD 9\nOLD 10\nOLD 11\nOLD 12\nOLD 13\nOLD 14\n");
    ASSERT_EQ(open(6, 0), 0);
    executive_end();
    ASSERT_EQ(close(0), 0);
    const Lines got = file_lines("wingUPDATE06.dat");
    ASSERT_EQ(got.size(), 12u);
    EXPECT_EQ(got.front(), "ID UPRINT");
    EXPECT_EQ(got.back(), "ENDDATA");
}

// The status of the close is kept apart from the error count of the pass:
// the printers' errors survive it.
TEST_F(UpdatedDeck, CloseStatusDoesNotReplaceThePassErrors) {
    int ierr = 0;
    int status = 99;
    kv150f(3, out(), deck(), kvc11i(6), 1, kDeckOpen, 0, 1, status);
    EXPECT_EQ(status, 0);
    ierr += status;
    executive_end();
    ierr += 2;  // errors counted by the printers of the pass
    status = 99;
    kv150f(3, out(), deck(), kvc11i(6), 1, kDeckClose, 0, 1, status);
    EXPECT_EQ(status, 0);
    ierr += status;
    EXPECT_EQ(ierr, 2);
    EXPECT_FALSE(unit_is_open(deck()));
}

TEST_F(UpdatedDeck, OtherActionOnlyReports) {
    int status = 5;
    kv150f(3, out(), deck(), kvc11i(6), 1, 2, 0, 0, status);
    EXPECT_EQ(status, 5);
    EXPECT_FALSE(unit_is_open(deck()));
    EXPECT_TRUE(std::filesystem::is_empty(dir_->path()));
    const Lines want = {"     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***",
                        "      FILE OPEN STATUS WAS NOT SET CORRECTLY",
                        "      REPORTED FROM SUBROUTINE KV150F.  "};
    EXPECT_EQ(printed(), want);
}

TEST_F(UpdatedDeck, StatementNames) {
    struct Case {
        std::string stored;
        std::string written;  // the line for property id 7; empty: no line
    };
    const std::string full(60, 'x');
    const Case cases[] = {
        {"dir/sub/", "K2UU1 =        7,dir/sub "},  // the separator becomes a blank
        {"a.bin", "K2UU1 =        7,a.bin"},
        {"a b/", "K2UU1 =        7,a"},  // the name ends at its first blank
        {full, "K2UU1 =        7," + full},
        {"", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(open(8, 0), 0);
        const std::vector<std::int32_t> k2uui = name_row(c.stored);
        const std::vector<std::int32_t> ik2uu = statement(1);
        const std::vector<std::int32_t> idprop = {1, 7, 18, 0};
        kv15ec(k2uui, {}, ik2uu, {}, idprop, 1, 0, 1, deck(), 100);
        ASSERT_EQ(close(0), 0);
        const Lines got = file_lines("wingUPDATE08.dat");
        ASSERT_GE(got.size(), 10u);
        if (c.written.empty())
            EXPECT_EQ(got[9], "CEND") << c.stored;
        else
            EXPECT_EQ(got[9], c.written) << c.stored;
    }
}

// The statements the deck carries are read back by the executive reader as
// the same files and properties.
TEST_F(UpdatedDeck, StatementsReadBack) {
    ASSERT_EQ(open(1, 0), 0);
    const std::vector<std::int32_t> k2uui = rows({name_row("k1.bin/"), name_row("k0.bin/")});
    const std::vector<std::int32_t> ik2uu = rows({statement(1), statement(0)});
    const std::vector<std::int32_t> idprop = {1, 31, 18, 0};
    kv15ec(k2uui, {}, ik2uu, {}, idprop, 2, 0, 1, deck(), 100);
    ASSERT_EQ(close(0), 0);
    const Lines got = file_lines("wingUPDATE01.dat");
    ASSERT_GE(got.size(), 11u);
    std::string name;
    int id = 0;
    int errors = 0;
    kv12di(got[9], 227, name, id, errors);  // K2UU1
    EXPECT_EQ(name, "k1.bin/");
    EXPECT_EQ(id, 31);
    kv12di(got[10], 215, name, id, errors);  // K2UU
    EXPECT_EQ(name, "k0.bin/");
    EXPECT_EQ(errors, 0);
}

TEST_F(UpdatedDeck, BrokenUserMatrixTablesStopTheRun) {
    ASSERT_EQ(open(1, 0), 0);
    const std::vector<std::int32_t> k2uui = name_row("k1.bin/");
    const std::vector<std::int32_t> idprop = {1, 31, 18, 0};
    // Property row 2 of a directory with one property.
    EXPECT_THROW(kv15ec(k2uui, {}, statement(2), {}, idprop, 1, 0, 1, deck(), 100), FatalStop);
    // A count larger than the tables.
    EXPECT_THROW(kv15ec(k2uui, {}, statement(1), {}, idprop, 2, 0, 1, deck(), 100), FatalStop);
}

}  // namespace
}  // namespace kelvora
