// The solution control prescan: statement recognition, the statement code
// list, SET member counts, repeats, continuation lines, the loadcase row
// rules, the titles and the faults it reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/unit_table.hpp"
#include "input/solution_prescan.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

// Recognition of the first word ------------------------------------------------

struct WordCase {
    const char* word;
    int entry;
};

std::ostream& operator<<(std::ostream& os, const WordCase& c) { return os << c.word; }

const WordCase kWords[] = {
    {"SET", 1},          {"SETS", 0},         {"LOADCASE", 2},     {"SUBCASE", 2},
    {"subcase", 2},      {"LOADCA", 2},       {"LOADCOM", 3},      {"SUBCOM", 3},
    {"LOADSEQ", 4},      {"SUBSEQ", 4},       {"LABEL", 5},        {"TITLE", 6},
    {"SUBTITLE", 7},     {"STITLE", 7},       {"LINE", 8},         {"ECHO", 9},
    {"ECHOON", 58},      {"ECHOOFF", 59},     {"ECHOX", 0},        {"APRINT", 10},
    {"DESIGN", 25},      {"DPRINT", 26},      {"MPRINT", 48},      {"UPRINT", 83},
    {"LOAD", 11},        {"LOADS", 0},        {"GRAV", 12},        {"TEMPERATURE", 13},
    {"SPC", 14},         {"SPC1", 0},         {"SPCFORCES", 20},   {"MPC", 15},
    {"ASET", 47},        {"ASET1", 0},        {"SUPPORT", 54},     {"SUPORT", 54},
    {"SUPER", 89},       {"DISPLACEMENT", 16},{"PRESSURE", 16},    {"VECTOR", 16},
    {"FORCE", 17},       {"ELFORCE", 17},     {"STRESS", 18},      {"ELSTRESS", 18},
    {"GSTRESS", 27},     {"STRAIN", 19},      {"ELSTRAIN", 19},    {"OLOAD", 21},
    {"METHOD", 22},      {"SVECTOR", 23},     {"ESE", 43},         {"KAA", 49},
    {"KAAX", 0},         {"MAA", 50},         {"KAASENS", 51},     {"MAASENS", 52},
    {"MAAUSER", 53},     {"CENTRIFUGAL", 24}, {"HEAT", 28},        {"THERMAL", 29},
    {"MASS", 30},        {"VOLUME", 31},      {"SUMMARY", 32},     {"DRESP2", 33},
    {"SENSITIVITY", 34}, {"DYNOUTPUT", 36},   {"POSTOUTPUT", 42},  {"DVGRID", 44},
    {"SHAPE", 45},       {"BASIS", 46},       {"PERTURBATION", 46},{"DVSHAPE", 55},
    {"DVBASIS", 64},     {"GRAPH", 56},       {"TIMES", 57},       {"TVAR", 61},
    {"DLOAD", 35},       {"MODES", 37},       {"ACCELERATION", 38},{"VELOCITY", 39},
    {"FREQUENCY", 40},   {"SDAMPING", 41},    {"MODTRK", 60},      {"STATLOAD", 62},
    {"TSURF", 63},       {"QSET", 65},        {"CBMETHOD", 66},    {"GRMASS", 67},
    {"IC", 68},          {"LOADSET", 69},     {"TSTEP", 70},       {"SSOL", 71},
    {"AUTORIB", 72},     {"AUTORI", 0},       {"MCONTRIB", 73},    {"DEFORM", 74},
    {"ALOAD", 75},       {"BOUNDARY", 76},    {"K2GG", 77},        {"K2PP", 78},
    {"M2GG", 79},        {"P2G", 80},         {"THICKNESS", 81},   {"SIZING", 81},
    {"DENSITY", 82},     {"MAXLINES", 84},    {"RANDOM", 85},      {"RCROSS", 86},
    {"SDISPLACEMENT", 87},{"SEALL", 88},      {"K4AA", 90},        {"UFDISP", 91},
    {"UFVELO", 92},      {"UFACCE", 93},      {"UFCONTRIB", 94},   {"NSM", 95},
    {"ESLOAD", 96},      {"INCLUDE", 328},    {"INCLUDF", 329},    {"BEGIN", 0},
    {"BEGINBULK", 0},    {"CEND", 0},         {"GRID", 0},
};

class SolutionWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(SolutionWord, FirstHoldingTestGivesTheEntry) {
    EXPECT_EQ(solution_statement_entry(GetParam().word), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Recognition, SolutionWord, ::testing::ValuesIn(kWords));

// The member list of one SET statement ------------------------------------------

std::vector<std::pair<int, int>> runs_of(const SetScanState& st) {
    std::vector<std::pair<int, int>> r;
    for (const SetRun& run : st.runs) r.emplace_back(run.first, run.last);
    return r;
}

TEST(SetMemberList, KeepsStatementOrderAndRemovesTheFirstEqualMember) {
    SetScanState st;
    st.add(1);
    st.add(2);
    st.add(3);
    st.add_range(4, 10);
    EXPECT_EQ(runs_of(st), (std::vector<std::pair<int, int>>{{1, 10}}));
    st.add(3);  // a repeat is a member of its own
    st.add_range(9, 8);  // an empty range adds nothing
    EXPECT_EQ(st.net(), 11);
    EXPECT_TRUE(st.remove(3));
    EXPECT_EQ(runs_of(st), (std::vector<std::pair<int, int>>{{1, 2}, {4, 10}, {3, 3}}));
    EXPECT_TRUE(st.remove(3));
    EXPECT_FALSE(st.remove(3));
    EXPECT_FALSE(st.remove(42));
    EXPECT_TRUE(st.remove(1));
    EXPECT_TRUE(st.remove(10));
    EXPECT_EQ(runs_of(st), (std::vector<std::pair<int, int>>{{2, 2}, {4, 9}}));
    EXPECT_EQ(st.net(), 7);
    st.clear();
    EXPECT_EQ(st.net(), 0);
    EXPECT_TRUE(st.runs.empty());
}

// The prescan over a section ----------------------------------------------------

constexpr int kDeckUnit = 31;

class SolutionPrescan : public ScratchRunTest {
protected:
    // Writes the section (lines after CEND) and attaches it to the deck unit.
    void section(std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        write_text_file("section.dat", text);
        std::FILE* f = std::fopen("section.dat", "r");
        ASSERT_NE(f, nullptr);
        unit_attach(kDeckUnit, f, true, "section.dat");
    }
    void run(std::size_t capacity = 100) {
        icard_.assign(capacity, -12345);
        kv12ss(icard_, c_, iecho_, echosw_, title_, subtitle_, kDeckUnit, ierr_, iwarn_, info_);
    }
    std::vector<int> entries() const {
        return std::vector<int>(icard_.begin(), icard_.begin() + c_.ncard);
    }
    int count_code(int code) const {
        char head[32];
        std::snprintf(head, sizeof head, "CODE =%8d", code);
        int n = 0;
        for (const std::string& l : printed())
            if (l.find(head) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::int32_t> icard_;
    SolutionPrescanCounts c_;
    int iecho_ = 0;
    int echosw_ = 0;
    std::string title_, subtitle_;
    int ierr_ = 0, iwarn_ = 0, info_ = 0;
};

TEST_F(SolutionPrescan, EmptySectionGivesOneLoadcase) {
    section({"BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{98}));
    EXPECT_EQ(c_.first_entry, 98);
    EXPECT_EQ(c_.nloadcase, 1);
    EXPECT_EQ(c_.max_loadcase_id, 1);
    EXPECT_EQ(ierr_, 0);
    EXPECT_EQ(title_, std::string(72, ' '));
}

TEST_F(SolutionPrescan, OneEntryPerStatementLineAndTheUnitRewound) {
    section({"$ comment", "TITLE = A BEAM", "", "LOADCASE 1", "  SPC = 3", "  LOAD = 10",
             "  DISP = ALL", "LOADCASE = 2", "  SPC = 7", "BEGIN BULK", "GRID,1"});
    c_.nskip = 5;  // lines the driver counted before
    run();
    EXPECT_EQ(entries(), (std::vector<int>{6, 2, 14, 11, 16, 2, 14, 98}));
    EXPECT_EQ(c_.first_entry, 6);
    EXPECT_EQ(c_.nskip, 7);
    EXPECT_EQ(c_.nloadcase, 2);
    EXPECT_EQ(c_.max_loadcase_id, 2);
    EXPECT_EQ(c_.max_spc_id, 7);
    EXPECT_EQ(ierr_, 0);
    EXPECT_EQ(title_, "A BEAM" + std::string(66, ' '));
    std::string first;
    ASSERT_TRUE(unit_read(kDeckUnit, first));
    EXPECT_EQ(first, "$ comment");
}

TEST_F(SolutionPrescan, LoadcaseIdentifierWithAndWithoutEquals) {
    section({"LOADCASE 20", "LOADCASE = 35", "SUBCASE 12", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.nloadcase, 3);
    EXPECT_EQ(c_.max_loadcase_id, 35);
}

TEST_F(SolutionPrescan, IdentifiersOfMoreThanNineDigitsNameNothing) {
    // The card reader refuses such a number (129292, an error of the line);
    // it must not become the largest loadcase or SPC id either, from which
    // the created loadcases and constraint sets are numbered.
    section({"LOADCASE 2147483647", "  SPC = 2147483647", "LOADCASE = 4", "  SPC = 3", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.nloadcase, 2);
    EXPECT_EQ(c_.max_loadcase_id, 4);
    EXPECT_EQ(c_.max_spc_id, 3);
    EXPECT_EQ(count_code(129292), 2);
    EXPECT_EQ(ierr_, 2);
}

TEST_F(SolutionPrescan, StatementCounts) {
    section({"LOADCASE 1", "METHOD = 1", "HEAT = 2", "LOADCOM 5", "SUBCOM 6", "DVSHAPE = 1",
             "DVBASIS = 2", "DVBASIS = 3", "AUTORIB = 1, 1., 1., 1., 1., 1.", "K2GG = KA",
             "K2PP = KB", "M2GG = MA", "P2G = PA", "RANDOM = 1", "RCROSS = 2", "NSM = 4",
             "BEGIN BULK"});
    c_.nk2gg = 1;  // counts the driver keeps are added to
    c_.nrandom = 2;
    run();
    EXPECT_EQ(c_.nmethod, 1);
    EXPECT_EQ(c_.nheat, 1);
    EXPECT_EQ(c_.nloadcom, 2);
    EXPECT_EQ(c_.ndvshape, 1);
    EXPECT_EQ(c_.ndvbasis, 2);
    EXPECT_EQ(c_.nautorib, 1);
    EXPECT_EQ(c_.nk2gg, 2);
    EXPECT_EQ(c_.nk2pp, 1);
    EXPECT_EQ(c_.nm2gg, 1);
    EXPECT_EQ(c_.np2g, 1);
    EXPECT_EQ(c_.nrandom, 3);
    EXPECT_EQ(c_.nrcross, 1);
    EXPECT_EQ(c_.nsm, 1);
    EXPECT_EQ(ierr_, 0);
}

// SET member counts ---------------------------------------------------------------

struct SetCase {
    std::vector<std::string> lines;  // the SET statement and its continuation lines
    int net;
    int gross;
    std::vector<int> codes;  // message codes printed, in order
};

std::ostream& operator<<(std::ostream& os, const SetCase& c) { return os << c.lines.front(); }

const SetCase kSets[] = {
    // The range counts in full, 5 and 7 leave the net count only.
    {{"SET 1 = 1 THRU 100 EXCEPT 5 7 200"}, 99, 101, {}},
    {{"SET 1 = 1 2 3"}, 3, 3, {}},
    {{"SET 1 = ALL"}, 1, 1, {}},
    {{"SET 1 = 1 ALL"}, 1, 1, {129645}},
    {{"SET 1 = ALL 2"}, 0, 0, {129645}},
    // A descending range is an input error and adds nothing.
    {{"SET 4 = 5 THRU 2"}, 1, 1, {120002}},
    {{"SET 4 = 5 THRU 2 7"}, 2, 2, {120002}},
    // A range without an upper end likewise.
    {{"SET 4 = 5 THRU"}, 1, 1, {120002}},
    {{"SET 4 = 5 THRU X"}, 1, 1, {120002}},
    {{"SET 4 = 5 THRU 5"}, 1, 1, {}},
    // Only a member present is removed.
    {{"SET 1 = 1 THRU 5 EXCEPT 9"}, 5, 5, {}},
    {{"SET 3 = 1 THRU 5 EXCEPT 2 4, 8"}, 4, 6, {}},
    {{"SET 1 = 3 3 EXCEPT 3"}, 1, 2, {}},
    {{"SET 1 = 1 THRU 5 EXCEPT 2 2"}, 4, 5, {}},
    {{"SET 1 = 1 THRU 5 EXCEPT"}, 5, 5, {}},
    // A word inside the EXCEPT list is an error; the list goes on.
    {{"SET 1 = 1 THRU 10 EXCEPT 3 THRU 5"}, 8, 10, {120002}},
    // Other words, blanks and reals end the statement's scan.
    {{"SET 1 = 1 FOO 3"}, 1, 1, {120002}},
    {{"SET 1 = 1 2.5 3"}, 1, 1, {129303}},
    {{"SET 1 = 1,,3"}, 1, 1, {129303}},
    // Continuation lines: members go on; the EXCEPT list does not.
    {{"SET 1 = 1 THRU 10", "20 THRU 30"}, 21, 21, {}},
    {{"SET 1 = 1 THRU 10 EXCEPT 5", "7 8"}, 11, 12, {}},
    {{"SET 1 = 1 THRU 10", "11 EXCEPT 4"}, 10, 11, {}},
    {{"SET 1 = 1", "2 ALL"}, 2, 2, {120002}},
    {{"SET 1 = 1", "2 3.5"}, 2, 2, {129303}},
};

class SolutionPrescanSet : public SolutionPrescan, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SolutionPrescanSet, CountsMembersAsTheReaderStoresThem) {
    const SetCase& s = GetParam();
    std::string text;
    for (const std::string& l : s.lines) text += l + "\n";
    text += "BEGIN BULK\n";
    write_text_file("section.dat", text);
    std::FILE* f = std::fopen("section.dat", "r");
    ASSERT_NE(f, nullptr);
    unit_attach(kDeckUnit, f, true, "section.dat");
    run();
    EXPECT_EQ(c_.nset, 1);
    EXPECT_EQ(c_.nmember, s.net);
    EXPECT_EQ(c_.nmember_gross, s.gross);
    std::vector<int> want = {1};
    for (std::size_t i = 1; i < s.lines.size(); ++i) want.push_back(0);
    want.push_back(98);
    EXPECT_EQ(entries(), want);
    EXPECT_EQ(ierr_, static_cast<int>(s.codes.size()));
    for (int code : s.codes) EXPECT_EQ(count_code(code), 1) << code;
}

INSTANTIATE_TEST_SUITE_P(Members, SolutionPrescanSet, ::testing::ValuesIn(kSets));

TEST_F(SolutionPrescan, SetFaultMessagesNameTheSetStatement) {
    section({"SET 1 = 1 FOO", "SET 4 = 5 THRU 2", "SET 5 = 1 ALL", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.nset, 3);
    EXPECT_EQ(ierr_, 3);
    // An unknown word is reported at field 4, a descending range at its
    // upper end (field 6).
    EXPECT_TRUE(printed_contains("DATA STATEMENT : SET        , FIELD #:   4"));
    EXPECT_TRUE(printed_contains("DATA STATEMENT : SET        , FIELD #:   6"));
    EXPECT_TRUE(printed_contains("WHEN \"ALL\" IS SPECIFIED IN THE SET ITEM"));
    EXPECT_EQ(count_code(120002), 2);
    EXPECT_EQ(count_code(129645), 1);
}

TEST_F(SolutionPrescan, MembersOfSeveralSetsAddUp) {
    section({"SET 1 = 1 THRU 4", "SET 2 = 7 EXCEPT 7", "SET 3 = 9", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.nset, 3);
    EXPECT_EQ(c_.nmember, 5);
    EXPECT_EQ(c_.nmember_gross, 6);
}

TEST_F(SolutionPrescan, IntegerLineAfterAnotherStatementIsUnrecognised) {
    section({"SET 1 = 1", "LOAD = 1", "2 3", "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{1, 11, 998, 98}));
    EXPECT_EQ(c_.nmember, 1);
    EXPECT_TRUE(printed_contains("UNRECOGNIZED DATA WAS FOUND AFTER LOAD      ."));
}

// Repeats ---------------------------------------------------------------------------

struct RepeatCase {
    const char* first;
    const char* second;
    int code;
    const char* name;  // the statement the message names
    bool warning;
};

std::ostream& operator<<(std::ostream& os, const RepeatCase& c) { return os << c.first; }

const RepeatCase kRepeats[] = {
    {"TITLE = A", "TITLE = B", 129069, "COMMAND TITLE", false},
    {"LINE = 60, 132", "LINE = 50, 80", 129069, "COMMAND LINE", false},
    {"ECHO = SORT", "ECHO = NONE", 129069, "COMMAND ECHO", false},
    {"APRINT = ALL", "APRINT = LAST", 129069, "COMMAND APRINT", false},
    {"DESIGN = ALL", "DESIGN = MAT", 129069, "COMMAND DESIGN", false},
    {"DPRINT = ALL", "DPRINT = NONE", 129069, "COMMAND DPRINT", false},
    {"MPRINT = ALL", "MPRINT = NONE", 129069, "COMMAND MPRINT", false},
    {"UPRINT = ALL", "UPRINT = NONE", 129069, "COMMAND UPRINT", false},
    {"MASS = YES", "MASS = NO", 129069, "COMMAND MASS", false},
    {"VOLUME = YES", "VOLUME = NO", 129069, "COMMAND VOLUME", false},
    {"SUMMARY = YES", "SUMMARY = NO", 129069, "COMMAND SUMMARY", false},
    {"DRESP2 = YES", "DRESP2 = NO", 129069, "COMMAND DRESP2", false},
    {"SENSITIVITY = POST", "SENSITIVITY = NONE", 129069, "COMMAND SENSITIVTY", false},
    {"DYNOUTPUT = REAL", "DYNOUTPUT = IMAG", 129069, "COMMAND DYNOUTPUT", false},
    {"POSTOUTPUT = GLOBAL", "POSTOUTPUT = BASIC", 129069, "COMMAND POSTOUTPUT", false},
    {"DVGRID = PRINT", "DVGRID = NONE", 129069, "COMMAND DVGRID", false},
    {"SHAPE = POST", "SHAPE = NONE", 129069, "COMMAND SHAPE", false},
    {"GRMASS = POST", "GRMASS = NO", 129069, "COMMAND GRMASS", false},
    {"BASIS = POST", "PERT = NONE", 129195, "COMMAND BASIS/PERT", false},
    {"GRAPH = YES", "GRAPH = NO", 129254, "COMMAND GRAPH", false},
    {"TIMES = BOTH", "TIMES = NONE", 129254, "COMMAND TIMES", false},
    {"TVAR = ALL", "TVAR = NONE", 129254, "COMMAND TVAR", false},
    {"SUBTITLE = A", "SUBTITLE = B", 129589, "COMMAND SUBTITLE", true},
};

class SolutionPrescanRepeat : public SolutionPrescan,
                              public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SolutionPrescanRepeat, SecondStatementIsReported) {
    const RepeatCase& r = GetParam();
    section({r.first, r.second, "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, r.warning ? 0 : 1);
    EXPECT_EQ(iwarn_, r.warning ? 1 : 0);
    EXPECT_EQ(count_code(r.code), 1);
    EXPECT_TRUE(printed_contains(std::string("SOLUTION CONTROL ") + r.name)) << r.name;
    EXPECT_TRUE(printed_contains(r.warning ? "WARNING CODE =" : "ERROR CODE ="));
}

INSTANTIATE_TEST_SUITE_P(Statements, SolutionPrescanRepeat, ::testing::ValuesIn(kRepeats));

TEST_F(SolutionPrescan, StatementsWithoutRepeatCheckMayRepeat) {
    section({"LOADCASE 1", "LOAD = 1", "LOAD = 2", "LABEL = A", "LABEL = B", "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, 0);
}

TEST_F(SolutionPrescan, LaterTitleReplacesFirstSubtitleStays) {
    section({"TITLE = FIRST TITLE", "SUBTITLE = FIRST SUB", "TITLE = SECOND TITLE",
             "STITLE = SECOND SUB", "BEGIN BULK"});
    run();
    EXPECT_EQ(title_.substr(0, 13), "SECOND TITLE ");
    EXPECT_EQ(subtitle_.substr(0, 10), "FIRST SUB ");
    EXPECT_EQ(title_.size(), 72u);
    EXPECT_EQ(subtitle_.size(), 72u);
}

TEST_F(SolutionPrescan, TitleTextIsSeventyTwoCharacters) {
    const std::string text = "ABCDEFGHIJ0123456789abcdefghijKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    section({"TITLE = " + text, "BEGIN BULK"});
    run();
    std::string upper = text.substr(0, 72);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(title_, upper);
}

TEST_F(SolutionPrescan, TitleSyntaxFaultNamesTheStatement) {
    section({"TITLE A BEAM", "SUBTITLE B", "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, 2);
    EXPECT_EQ(count_code(120003), 2);
    EXPECT_TRUE(printed_contains("SOMETHING WRONG ON TITLE"));
    EXPECT_TRUE(printed_contains("SOMETHING WRONG ON SUBTITLE"));
}

// Unrecognised lines -------------------------------------------------------------------

TEST_F(SolutionPrescan, MisspeltFirstStatementNamesCend) {
    section({"FOOBAR = 1", "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{998, 98}));
    EXPECT_EQ(ierr_, 1);
    const Lines out = printed_->trimmed_lines();
    const std::vector<std::string> want = {
        "",
        "     ERROR MESSAGE FROM SUBROUTINE     KV12SS",
        "     ERROR CODE =  120001",
        "     UNRECOGNIZED DATA WAS FOUND AFTER CEND      .",
        "     LABEL IS FOOBAR",
        "",
        "",
        " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SS.  SEE LINE        1.",
        " DATA LINE IS:",
        "",
        " 1------12------23------34------45------56------67------78------89------9X------X",
        " FOOBAR = 1",
    };
    ASSERT_GE(out.size(), want.size());
    EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
}

TEST_F(SolutionPrescan, UnrecognisedLinesNameTheLastStatement) {
    section({"SET 1 = 1", "XYZ", "ABC", "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{1, 998, 998, 98}));
    EXPECT_EQ(ierr_, 2);
    EXPECT_TRUE(printed_contains("UNRECOGNIZED DATA WAS FOUND AFTER SET       ."));
    EXPECT_TRUE(printed_contains("UNRECOGNIZED DATA WAS FOUND AFTER UNKNOWN   ."));
    EXPECT_TRUE(printed_contains("     LABEL IS ABC"));
}

TEST_F(SolutionPrescan, BeginAndBulkWrittenTogetherIsNoEnd) {
    section({"BEGINBULK", "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{998, 98}));
    EXPECT_EQ(ierr_, 1);
}

TEST_F(SolutionPrescan, EchoedSectionGetsTheShortPositionNote) {
    iecho_ = 2;  // UNSORT: the reader echoes the section
    section({"FOO", "BEGIN BULK"});
    run();
    EXPECT_TRUE(printed_contains(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SS. SEE LINE        1."));
    EXPECT_FALSE(printed_contains("DATA LINE IS:"));
}

struct EchoRuleCase {
    int iecho;
    int echosw;
    bool echoed;
};

class SolutionPrescanEchoRule : public SolutionPrescan,
                                public ::testing::WithParamInterface<EchoRuleCase> {};

TEST_P(SolutionPrescanEchoRule, NoteFollowsTheReadersEcho) {
    iecho_ = GetParam().iecho;
    echosw_ = GetParam().echosw;
    section({"FOO", "BEGIN BULK"});
    run();
    EXPECT_EQ(printed_contains("DATA LINE IS:"), !GetParam().echoed);
}

INSTANTIATE_TEST_SUITE_P(Modes, SolutionPrescanEchoRule,
                         ::testing::Values(EchoRuleCase{0, 0, false}, EchoRuleCase{0, 1, true},
                                           EchoRuleCase{1, -1, false}, EchoRuleCase{1, 1, true},
                                           EchoRuleCase{4, 0, false}, EchoRuleCase{4, 1, true},
                                           EchoRuleCase{2, 0, true}, EchoRuleCase{3, -1, false},
                                           EchoRuleCase{5, 0, true}));

// ECHO continuation lines ------------------------------------------------------------

TEST_F(SolutionPrescan, OpenEchoListTakesUnrecognisedLinesUntilAStatement) {
    section({"ECHO = SORT(GRID,", "CBAR, PBAR,", "PSHELL)", "CQUAD4", "SPC = 1", "CBAR",
             "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{9, 0, 0, 0, 14, 998, 98}));
    EXPECT_EQ(ierr_, 1);
}

TEST_F(SolutionPrescan, ClosedEchoListTakesNoContinuation) {
    section({"ECHO = SORT(GRID)", "CBAR", "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{9, 998, 98}));
}

TEST_F(SolutionPrescan, EchoWithoutListTakesNoContinuation) {
    section({"ECHO = SORT", "CBAR", "ECHOON", "ECHOOFF", "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{9, 998, 58, 59, 98}));
}

// Loadcase rows of CBMETHOD and DLOAD ----------------------------------------------------

TEST_F(SolutionPrescan, CbmethodAboveTheLoadcasesReservesARowForEach) {
    section({"CBMETHOD = 1", "LOADCASE 1", "LOADCASE 2", "DLOAD = 5", "LOADCASE 3", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.ncbmethod, 2);
    EXPECT_EQ(c_.ndload, 1);
    EXPECT_EQ(c_.nloadcase, 6);
    EXPECT_EQ(ierr_, 0);
}

TEST_F(SolutionPrescan, DloadAboveTheLoadcases) {
    section({"DLOAD = 1", "LOADCASE 1", "CBMETHOD = 2", "LOADCASE 2", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.ndload, 1);
    EXPECT_EQ(c_.ncbmethod, 1);
    EXPECT_EQ(c_.nloadcase, 4);
}

TEST_F(SolutionPrescan, RowsInsideLoadcasesAreCounted) {
    section({"LOADCASE 1", "CBMETHOD = 2", "DLOAD = 1", "LOADCASE 2", "CBMETHOD = 3", "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.ncbmethod, 2);
    EXPECT_EQ(c_.ndload, 1);
    EXPECT_EQ(c_.nloadcase, 5);
}

TEST_F(SolutionPrescan, BothAboveTheLoadcasesIsAnErrorAndReservesNothing) {
    section({"CBMETHOD = 1", "DLOAD = 1", "LOADCASE 1", "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(count_code(129375), 1);
    EXPECT_EQ(c_.nloadcase, 1);
    EXPECT_EQ(c_.ncbmethod, 0);
    EXPECT_EQ(c_.ndload, 0);
}

// ESLOAD -----------------------------------------------------------------------------------

TEST_F(SolutionPrescan, EsloadCountsItsFileNames) {
    section({"LOADCASE 1", "ESLOAD = 1, loads.dat $ comment", "LOADCASE 2", "ESLOAD = 2, Disp Set.txt",
             "BEGIN BULK"});
    run();
    EXPECT_EQ(c_.neslod, 2);
    EXPECT_EQ(c_.leslod, 9 + 12);
    EXPECT_EQ(ierr_, 0);
}

TEST_F(SolutionPrescan, EsloadAboveTheFirstLoadcaseIsAnError) {
    section({"ESLOAD = 1, a.dat", "LOADCASE 1", "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(count_code(129653), 1);
    EXPECT_TRUE(printed_contains("DATA STATEMENT : ESLOAD"));
    EXPECT_EQ(c_.neslod, 1);
}

// INCLUDE markers -----------------------------------------------------------------------

TEST_F(SolutionPrescan, IncludeMarkersSetTheLineNumberAndTheFileName) {
    section({"LOADCASE 1", "INCLUDE 'loads.inc'", "LOAD = 1", "FOO", "INCLUDF,      12", "BAR",
             "BEGIN BULK"});
    run();
    EXPECT_EQ(entries(), (std::vector<int>{2, 328, 11, 998, 329, 998, 98}));
    // FOO is line 2 of the included file; BAR the deck line after line 12.
    EXPECT_TRUE(printed_contains("DETECTED IN KV12SS.  SEE LINE        2."));
    EXPECT_TRUE(printed_contains("     CHECK THE FOLLOWING INCLUDE FILE:"));
    EXPECT_TRUE(printed_contains("     loads.inc"));
    EXPECT_TRUE(printed_contains("DETECTED IN KV12SS.  SEE LINE       13."));
    EXPECT_EQ(ierr_, 2);
}

TEST_F(SolutionPrescan, UnpairedIncludeMarkersAreReported) {
    section({"INCLUDE 'a.inc'", "LOAD = 1", "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(count_code(129232), 1);
    EXPECT_TRUE(printed_contains("COUNTER NINCLE =        1. DOES NOT MATCH WITH NINCLF."));
}

TEST_F(SolutionPrescan, UnpairedMarkersAreNotCheckedAfterAnError) {
    section({"INCLUDE 'a.inc'", "FOO", "BEGIN BULK"});
    run();
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(count_code(129232), 0);
}

// End of the unit and capacity -----------------------------------------------------------

TEST_F(SolutionPrescan, EndOfUnitBeforeBeginBulk) {
    section({"LOADCASE 1", "LOAD = 1"});
    run();
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(count_code(120040), 1);
    EXPECT_TRUE(printed_contains("NO BEGIN BULK STATEMENT IN THE INPUT DATA."));
    EXPECT_EQ(entries(), (std::vector<int>{2, 11}));
    std::string more;
    EXPECT_FALSE(unit_read(kDeckUnit, more));  // not rewound
}

TEST_F(SolutionPrescan, SectionLongerThanTheListStopsTheRun) {
    section({"LOADCASE 1", "LOAD = 1", "SPC = 1", "BEGIN BULK"});
    EXPECT_THROW(run(3), FatalStop);
    EXPECT_EQ(c_.ncard, 3);
}

TEST_F(SolutionPrescan, SectionThatFillsTheListExactly) {
    section({"LOADCASE 1", "LOAD = 1", "BEGIN BULK"});
    run(3);
    EXPECT_EQ(entries(), (std::vector<int>{2, 11, 98}));
}

TEST_F(SolutionPrescan, MemberCountBeyondAnArrayStopsTheRun) {
    section({"SET 1 = 1 THRU 999999999", "SET 2 = 1 THRU 999999999", "SET 3 = 1 THRU 999999999",
             "BEGIN BULK"});
    EXPECT_THROW(run(), FatalStop);
}

}  // namespace
}  // namespace kelvora
