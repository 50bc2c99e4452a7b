// The ECHO entry lists: names to slots, the list reader over the ECHO line
// and its continuation lines, and the selection they leave in IDECHO.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "input/card_fields.hpp"
#include "input/echo_lists.hpp"
#include "input/input_echo.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

struct SlotCase {
    const char* name;
    int slot;
};

std::ostream& operator<<(std::ostream& os, const SlotCase& c) { return os << c.name; }

const SlotCase kSlots[] = {
    {"GRID", 1},     {"CQUAD4", 2},   {"CQUADR", 2},   {"CTRIA3", 7},    {"CTRIAR", 7},
    {"PBAR", 15},    {"PBARL", 145},  {"NSM", 177},    {"NSM1", 178},    {"NSML1", 180},
    {"DSPLIT", 169}, {"TEMPD", 23},   {"TEMP", 24},    {"TEMPX", 0},     {"FORCE", 25},
    {"FORCE1", 26},  {"FORCEX", 0},   {"MOMENT", 27},  {"MOMENT1", 28},  {"MOMENTS", 0},
    {"SPC", 110},    {"SPC1", 35},    {"SPCD", 36},    {"SPCADD", 141},  {"SPCX", 0},
    {"MPC", 37},     {"MPCADD", 159}, {"FREQ", 94},    {"FREQ2", 96},    {"USET", 167},
    {"USET1", 168},  {"USETS", 0},    {"EIGR", 41},    {"EIGRL", 152},   {"DMATCH", 108},
    {"DMATCH2", 174},{"PELAS", 18},   {"PELASH", 105}, {"CELAS2", 121},  {"INCLUDE", 128},
    {"INCLUDF", 129},{"DSELECT", 187},{"GRIDX", 1},    {"DCONS", 50},    {"PK2UU", 183},
    {"LOAD", 140},   {"DLOAD", 155},  {"XYZ", 0},      {"", 0},
};

class EchoSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(EchoSlot, LongestEntryNameWins) {
    EXPECT_EQ(echo_slot(GetParam().name), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Names, EchoSlot, ::testing::ValuesIn(kSlots));

// A fixture with a full selection list preset to a marker value, so that a
// word that the reader leaves alone is seen.
class EchoList : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        echo_list_state.reset();
        idecho_.fill(7);
    }
    // Reads one line; returns kv12st's result.
    bool read(const std::string& line, int continuation) {
        return kv12st(line, fields_, idecho_, item_, paren_, continuation, ierr_);
    }
    // Slots (1-based) whose word is v.
    std::vector<int> slots_with(int v) const {
        std::vector<int> s;
        for (std::size_t i = 0; i < idecho_.size(); ++i)
            if (idecho_[i] == v) s.push_back(static_cast<int>(i + 1));
        return s;
    }
    bool printed_code(int code) const {
        char head[32];
        std::snprintf(head, sizeof head, "ERROR CODE =%8d", code);
        return printed_contains(head);
    }

    std::array<std::int32_t, kEchoTableSize> idecho_{};
    CardFields fields_ = CardFields::statement();
    int item_ = 0;
    int paren_ = 0;
    int ierr_ = 0;
};

TEST_F(EchoList, LineWithoutListChangesNothing) {
    fields_.set(3, kFieldText, 0.0, 0, "SORT");
    EXPECT_FALSE(read("ECHO = SORT", 0));
    EXPECT_EQ(fields_.cval_trimmed(3), "SORT");  // the caller's split stays
    EXPECT_EQ(slots_with(7).size(), 187u);
    EXPECT_EQ(item_, 0);
    EXPECT_EQ(paren_, 0);
    EXPECT_EQ(ierr_, 0);
}

TEST_F(EchoList, ListSelectsItsKindsAndClearsTheRest) {
    EXPECT_TRUE(read("ECHO = SORT(GRID, CBAR)", 0));
    EXPECT_EQ(slots_with(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(slots_with(0).size(), 185u);
    EXPECT_EQ(item_, 2);
    EXPECT_EQ(paren_, kEchoListClosed);
    EXPECT_EQ(ierr_, 0);
}

TEST_F(EchoList, ExceptSelectsEveryKindButTheListed) {
    EXPECT_TRUE(read("ECHO = UNSORT(EXCEPT, GRID)", 0));
    EXPECT_EQ(slots_with(0), (std::vector<int>{1}));
    EXPECT_EQ(slots_with(1).size(), 186u);
}

TEST_F(EchoList, LowerCaseNamesAndAliases) {
    EXPECT_TRUE(read("echo = sort(cquadr, ctriar, pbarl)", 0));
    EXPECT_EQ(slots_with(1), (std::vector<int>{2, 7, 145}));
}

TEST_F(EchoList, ExceptAsLaterItemIsAnErrorAndEarlierMarksStay) {
    read("ECHO = SORT(GRID, CBAR, EXCEPT)", 0);
    EXPECT_EQ(ierr_, 1);
    EXPECT_TRUE(printed_code(129409));
    EXPECT_TRUE(printed_contains("FROM SUBROUTINE     KV12E1"));
    EXPECT_TRUE(printed_contains("FOUND IN THE        3TH POSITION"));
    EXPECT_EQ(slots_with(1), (std::vector<int>{1, 3}));
}

TEST_F(EchoList, NumberAmongTheItemsIsAnError) {
    read("ECHO = SORT(GRID, 5, CBAR)", 0);
    EXPECT_EQ(ierr_, 1);
    EXPECT_TRUE(printed_code(129407));
    EXPECT_TRUE(printed_contains("FROM SUBROUTINE     KV12ST"));
    EXPECT_TRUE(printed_contains("CHECK ITEM NUMBER :        2."));
    EXPECT_EQ(item_, 3);  // the number counts as an item
    EXPECT_EQ(slots_with(1), (std::vector<int>{1, 3}));
}

TEST_F(EchoList, UnknownNameIsAnErrorOfTheMarker) {
    read("ECHO = SORT(TEMPX)", 0);
    EXPECT_EQ(ierr_, 1);
    EXPECT_TRUE(printed_code(129407));
    EXPECT_TRUE(printed_contains("FROM SUBROUTINE     KV12E1"));
    EXPECT_EQ(slots_with(0).size(), 187u);  // the first item started the selection
}

TEST_F(EchoList, ContinuationLinesGoOnWithTheItemsAndTheMark) {
    EXPECT_TRUE(read("ECHO = SORT(EXCEPT, GRID,", 0));
    EXPECT_EQ(paren_, kEchoListOpen);
    EXPECT_TRUE(read("  CBAR, PBAR,", 1));
    EXPECT_EQ(paren_, kEchoListOpen);
    EXPECT_TRUE(read("  PSHELL)", 2));
    EXPECT_EQ(paren_, kEchoListClosed);
    EXPECT_EQ(item_, 5);
    EXPECT_EQ(slots_with(0), (std::vector<int>{1, 3, 15, 16}));
    EXPECT_EQ(ierr_, 0);
}

TEST_F(EchoList, ContinuationLineStartsWithItsFirstField) {
    read("ECHO = SORT(GRID,", 0);
    read("CBAR)", 1);
    EXPECT_EQ(slots_with(1), (std::vector<int>{1, 3}));
}

TEST_F(EchoList, OpeningParenthesisAtTheEndOfTheLineStartsTheList) {
    EXPECT_TRUE(read("ECHO = SORT(", 0));
    EXPECT_EQ(paren_, kEchoListOpen);
    EXPECT_EQ(item_, 0);
    read("GRID)", 1);
    EXPECT_EQ(slots_with(1), (std::vector<int>{1}));
}

TEST_F(EchoList, MarkerNeverWritesBeyondTheList) {
    std::array<std::int32_t, 10> shortlist{};
    shortlist.fill(7);
    int ierr = 0;
    kv12e1(shortlist, 1, "PBAR", ierr);  // slot 15 lies beyond ten words
    EXPECT_EQ(ierr, 0);
    for (int v : shortlist) EXPECT_EQ(v, 0);
    kv12e1(shortlist, 2, "CBAR    ", ierr);
    EXPECT_EQ(shortlist[2], 1);
}

}  // namespace
}  // namespace kelvora
