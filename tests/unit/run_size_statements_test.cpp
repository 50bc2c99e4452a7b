// The early run-size statements LENVEC, IOBUFF and THREADS and the size
// suffixes of their values.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/run_size_statements.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kDeckUnit = 9;

std::vector<int> message_codes(const Lines& lines) {
    std::vector<int> codes;
    for (const std::string& l : lines)
        if (auto q = l.find("ERROR CODE ="); q != std::string::npos && l.find("WARNING") == std::string::npos)
            codes.push_back(std::stoi(l.substr(q + 12)));
    return codes;
}

TEST(SizeSuffixTest, MultipliesByPowersOfAThousand) {
    struct Case {
        const char* text;
        int status;
        std::int32_t value;
        std::int64_t multiplier;
        const char* after;  // the text with its suffix letters blanked
    };
    const Case cases[] = {
        {"500M", 0, 500, 1000000, "500 "},
        {"2g", 0, 2, 1000000000, "2  "},
        {"64K", 0, 64, 1000, "64 "},
        {"7k", 0, 7, 1000, "7  "},
        {"-3K", 0, -3, 1000, "-3 "},
        {"64KB", 1, 0, 0, nullptr},
        {"64", 1, 0, 0, nullptr},
        {"K", 1, 0, 0, nullptr},
        {"1.5G", 1, 0, 0, nullptr},
        {"X5M", 1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        text.resize(20, ' ');
        std::int32_t value = 0;
        std::int64_t mult = 0;
        int status = -1;
        kv1252(text, value, mult, status);
        EXPECT_EQ(status, c.status) << c.text;
        if (c.status != 0) continue;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(mult, c.multiplier) << c.text;
        std::string after = c.after;
        after.resize(20, ' ');
        EXPECT_EQ(text, after) << c.text;
    }
}

struct SizeCase {
    std::string deck;
    std::vector<int> codes;       // errors, in order
    std::vector<int> arguments;   // their statement codes (first argument)
    DeckSizes want;               // starting from kUnset below
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.deck << '"'; }

constexpr std::int64_t kUnset = 777;

DeckSizes sizes(std::int64_t lenvec, int lcount, std::int64_t bcount, std::int64_t bwords, int form,
                int threads, int tcount) {
    DeckSizes s;
    s.lenvec = lenvec;
    s.lenvec_count = lcount;
    s.buffer_count = bcount;
    s.buffer_words = bwords;
    s.iobuff_form = form;
    s.threads = static_cast<int>(threads);
    s.threads_count = tcount;
    return s;
}

const std::vector<SizeCase>& size_cases() {
    const std::int64_t u = kUnset;
    const int ui = static_cast<int>(kUnset);
    static const std::vector<SizeCase> cases = {
        {"LENVEC 500M\n", {}, {}, sizes(500000000, 1, u, u, 0, ui, 0)},
        {"LENVEC = 2G\n", {}, {}, sizes(2000000000, 1, u, u, 0, ui, 0)},
        {"lenvec = 3k\n", {}, {}, sizes(3000, 1, u, u, 0, ui, 0)},
        {"LENVEC = 1000000\n", {}, {}, sizes(1000000, 1, u, u, 0, ui, 0)},
        {"LENVEC 0\n", {120003}, {214}, sizes(u, 1, u, u, 0, ui, 0)},
        {"LENVEC = -1G\n", {120003}, {214}, sizes(u, 1, u, u, 0, ui, 0)},
        {"LENVEC = -5\n", {120003}, {214}, sizes(u, 1, u, u, 0, ui, 0)},
        {"LENVEC 64KB\n", {120003}, {214}, sizes(u, 1, u, u, 0, ui, 0)},
        {"LENVEC 1.5G\n", {120003}, {214}, sizes(u, 1, u, u, 0, ui, 0)},
        {"LENVEC\n", {120003}, {214}, sizes(u, 1, u, u, 0, ui, 0)},
        {"LENVEC 100\nLENVEC 200\n", {120005}, {214}, sizes(200, 2, u, u, 0, ui, 0)},
        {"IOBUFF 512, 64K\n", {}, {}, sizes(u, 0, 512, 65536, 2, ui, 0)},
        {"IOBUFF = 512\n", {}, {}, sizes(u, 0, 512, u, 1, ui, 0)},
        {"IOBUFF 512 4096\n", {}, {}, sizes(u, 0, 512, 4096, 2, ui, 0)},
        {"IOBUFF 512, 1M\n", {120003}, {225}, sizes(u, 0, 512, u, 2, ui, 0)},
        {"IOBUFF 0\n", {120003}, {225}, sizes(u, 0, u, u, 0, ui, 0)},
        {"IOBUFF 512, 0\n", {120003}, {225}, sizes(u, 0, 512, u, 2, ui, 0)},
        {"IOBUFF 8, -2K\n", {120003}, {225}, sizes(u, 0, 8, u, 2, ui, 0)},
        {"IOBUFF 8\nIOBUFF 16\n", {120005}, {225}, sizes(u, 0, 16, u, 1, ui, 0)},
        {"THREADS 4\n", {}, {}, sizes(u, 0, u, u, 0, 4, 1)},
        {"THREADS = 0\n", {120003}, {226}, sizes(u, 0, u, u, 0, ui, 1)},
        {"THREADS X\n", {120003}, {226}, sizes(u, 0, u, u, 0, ui, 1)},
        {"THREADS 2\nTHREADS 3\n", {120005}, {226}, sizes(u, 0, u, u, 0, 3, 2)},
        {"LENVEC 1\nLENVEC 2\nIOBUFF 1\nIOBUFF 2\nTHREADS 1\nTHREADS 2\n",
         {120005, 120005, 120005}, {214, 225, 226}, sizes(2, 2, 2, u, 1, 2, 2)},
        // Only the executive section is read; comments and other statements
        // are passed over.
        {"$ LENVEC 5\nANALYSIS\nTHREADS 2 $ two\nCEND\nLENVEC 100\n", {}, {}, sizes(u, 0, u, u, 0, 2, 1)},
        {"ANALYSIS\nTHREADS 2\n", {}, {}, sizes(u, 0, u, u, 0, 2, 1)},
    };
    return cases;
}

class RunSizeTest : public ScratchRunTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        card_reader.reset();
        card_normaliser.reset();
    }
    DeckSizes read(const std::string& deck, int& ierr) {
        if (unit_is_open(kDeckUnit)) unit_detach(kDeckUnit);
        write_text_file("deck.dat", deck);
        kv0312(kDeckUnit, "deck.dat", kFormFormatted, 0, kStatusOld);
        DeckSizes s = sizes(kUnset, 99, kUnset, kUnset, 99, static_cast<int>(kUnset), 99);
        kv12lv(s, kDeckUnit, ierr);
        return s;
    }
};

TEST_P(RunSizeTest, ReadsTheStatementsOfTheExecutiveSection) {
    const SizeCase& c = GetParam();
    int ierr = 0;
    const DeckSizes s = read(c.deck, ierr);
    EXPECT_EQ(s.lenvec, c.want.lenvec);
    EXPECT_EQ(s.lenvec_count, c.want.lenvec_count);
    EXPECT_EQ(s.buffer_count, c.want.buffer_count);
    EXPECT_EQ(s.buffer_words, c.want.buffer_words);
    EXPECT_EQ(s.iobuff_form, c.want.iobuff_form);
    EXPECT_EQ(s.threads, c.want.threads);
    EXPECT_EQ(s.threads_count, c.want.threads_count);
    EXPECT_EQ(message_codes(printed()), c.codes);
    EXPECT_EQ(ierr, static_cast<int>(c.codes.size()));
    // The statement named by each message.
    const std::array<std::pair<int, const char*>, 3> names{{{214, "LENVEC"}, {225, "IOBUFF"}, {226, "THREADS"}}};
    for (int a : c.arguments)
        for (const auto& [code, name] : names)
            if (code == a) {
                EXPECT_TRUE(printed_contains(name)) << name;
            }
    // The file is rewound for the next reader.
    std::string first;
    ASSERT_TRUE(unit_read(kDeckUnit, first));
    EXPECT_EQ(first + "\n", c.deck.substr(0, c.deck.find('\n') + 1));
}

INSTANTIATE_TEST_SUITE_P(AllForms, RunSizeTest, ::testing::ValuesIn(size_cases()));

TEST_F(RunSizeTest, MessagesNameTheStatement) {
    int ierr = 0;
    read("LENVEC 100\nLENVEC 200\nTHREADS = 0\n", ierr);
    const Lines out = printed_->trimmed_lines();
    const std::vector<std::string> want = {
        "",
        "     ERROR MESSAGE FROM SUBROUTINE     KV12LV",
        "     ERROR CODE =  120003",
        "     SOMETHING WRONG ON THREADS",
        "     CHECK SYNTAX, VARIABLE NAME, VARIABLE TYPE",
        "     AND VARIABLE VALUE.",
        "",
        "",
        "     ERROR MESSAGE FROM SUBROUTINE     KV12LV",
        "     ERROR CODE =  120005",
        "     ONLY ONE LENVEC     ENTRY IS ALLOWED.",
        "",
    };
    EXPECT_EQ(out, want);
    EXPECT_EQ(ierr, 2);
}

TEST_F(RunSizeTest, AnEmptyDeckGivesNothing) {
    int ierr = 0;
    const DeckSizes s = read("", ierr);
    EXPECT_EQ(s.lenvec_count, 0);
    EXPECT_EQ(s.iobuff_form, 0);
    EXPECT_EQ(s.threads_count, 0);
    EXPECT_EQ(s.lenvec, kUnset);
    EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace kelvora
