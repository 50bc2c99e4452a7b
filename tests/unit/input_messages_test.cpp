#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "input/section_library.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {

// Defined with the message routine.

namespace {

const std::string kDebug = "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***";

// Lines written on the printed output, captured in a temporary file.
class Capture {
public:
    Capture() : unit_(kvc11i(4)), file_(std::tmpfile()) { unit_attach(unit_, file_, false); }
    ~Capture() {
        unit_detach(unit_);
        std::fclose(file_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    // The lines written since the last call.
    Lines take() {
        Lines out = stream_lines(file_);
        std::fclose(file_);
        file_ = std::tmpfile();
        unit_attach(unit_, file_, false);
        return out;
    }

private:
    int unit_;
    std::FILE* file_;
};

class InputMessages : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_commons();
        reset_units();
        reset_tally();
    }
    void TearDown() override {
        reset_tally();
        reset_units();
        reset_all_commons();
    }
};

Lines header(const char* routine, int code) {
    const bool warning = code < 0;
    const std::string what = warning ? "WARNING" : "ERROR";
    std::string name(routine);
    name.insert(0, 10 - std::min<std::size_t>(10, name.size()), ' ');
    std::string number = std::to_string(warning ? -code : code);
    number.insert(0, 8 - number.size(), ' ');
    return {"", "     " + what + " MESSAGE FROM SUBROUTINE " + name,
            "     " + what + " CODE =" + number};
}

Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Eight characters as one character code per word.
std::vector<int> packed(std::string_view s) {
    std::vector<int> words;
    for (char c : s) words.push_back(static_cast<unsigned char>(c));
    return words;
}

struct RenderCase {
    const char* name;
    const char* routine;
    int code;
    std::vector<int> iarg;
    std::vector<double> rarg;
    Lines text;  // the lines after the header
};

class InputMessageRender : public InputMessages,
                           public ::testing::WithParamInterface<RenderCase> {};

TEST_P(InputMessageRender, PrintsHeaderAndText) {
    const RenderCase& c = GetParam();
    Capture out;
    kv1299(c.routine, c.code, c.iarg, c.rarg);
    EXPECT_EQ(out.take(), concat(header(c.routine, c.code), c.text));
    EXPECT_EQ(tally_count(c.code), 1);
}

std::vector<int> with_tail(std::vector<int> head, std::string_view name) {
    for (int w : packed(name)) head.push_back(w);
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Insertions, InputMessageRender,
    ::testing::Values(
        // The worked example: five lines, GRID with its six trailing blanks.
        RenderCase{"EntryName", "KV12SC", 120005, {1}, {},
                   {"     ONLY ONE GRID       ENTRY IS ALLOWED.", ""}},
        RenderCase{"Warning", "KV12SC", -120005, {1}, {},
                   {"     ONLY ONE GRID       ENTRY IS ALLOWED.", ""}},
        RenderCase{"TenCharacterRoutine", "KV12ABCDEF", 120005, {48}, {},
                   {"     ONLY ONE GRDSET     ENTRY IS ALLOWED.", ""}},
        // Rows whose lines change with an argument.
        RenderCase{"TenthRepeatedPairEndsReports", "KV12DM", 129143, {7, 3, 10}, {},
                   {"     REPEATED RESPONSE AND LOADCASE ID PAIR IN DMATCH/",
                    "     DMATCH2/DINDEX. RESPONSE ID IS        7 AND LOADCASE",
                    "     ID IS        3.  DELETE REPEATED PAIR.", "",
                    "     SINCE THE ERROR COUNT DUE TO THE ABOVE ERROR EXCEED",
                    "     10, NO MORE ABOVE ERROR MESSAGE WILL BE REPORTED.", ""}},
        RenderCase{"RepeatedPairBeforeTheTenth", "KV12DM", 129143, {7, 3, 9}, {},
                   {"     REPEATED RESPONSE AND LOADCASE ID PAIR IN DMATCH/",
                    "     DMATCH2/DINDEX. RESPONSE ID IS        7 AND LOADCASE",
                    "     ID IS        3.  DELETE REPEATED PAIR.", ""}},
        RenderCase{"DuplicateFromAset", "KV12SP", 129347, {0, 5, 100, 3}, {},
                   {kDebug, "     DUPLICATION ERROR ON INTERNALLY CREATED SPC.  ",
                    "     CHECK ASET ID #        5", "     GRID #      100 DOF #        3", ""}},
        RenderCase{"DuplicateFromSpc", "KV12SP", 129347, {4, 5, 100, 3}, {},
                   {kDebug, "     DUPLICATION ERROR ON INTERNALLY CREATED SPC.  ",
                    "     CHECK SPC ID #        4  OR ASET ID #        5",
                    "     GRID #      100 DOF #        3", ""}},
        RenderCase{"NoBlankAfter", "KV12SS", 120001, {-99}, {},
                   {"     UNRECOGNIZED DATA WAS FOUND AFTER CEND      ."}},
        RenderCase{"SecondEntryName", "KV12SC", 120027, {17, 53}, {},
                   {"     ID #       17 REFERENCED TWICE OR MORE ON DVAR       .", ""}},
        RenderCase{"EntryNameEightColumns", "KV12SC", 120028, {56}, {},
                   {"     THE SEQUENCE MUST BE (1.DVAR 2.DTABLE)",
                    "     IN DRESP1   CONTINUATIONS.", ""}},
        RenderCase{"UnknownEntry", "KV12I8", 120007, {999999}, {},
                   {"     DUPLICATION ERROR ON UNKNOWN   .", ""}},
        RenderCase{"IntegerThreeColumns", "KV12CK", 129002, {48, 3}, {},
                   {"     FORMAT ERROR WAS DETECTED.",
                    "     DATA STATEMENT : GRDSET     , FIELD #:   3."}},
        RenderCase{"IntegerTooWide", "KV12CK", 129002, {1, 1234}, {},
                   {"     FORMAT ERROR WAS DETECTED.",
                    "     DATA STATEMENT : GRID       , FIELD #: ***."}},
        RenderCase{"IntegerEightColumns", "KV12RC", 120015, {-42}, {},
                   {"     DUPLICATED LOADCASE/LOADCOM ID.", "     LOADCASE/LOADCOM ID :     -42.", ""}},
        RenderCase{"DebugLine", "KV12SC", 120052, {12345}, {},
                   {kDebug, "     RESERVED DIMENSION (NGLST) FOR IDLOAD IS NOT ENOUGH",
                    "     THE REQUIRED MINIMUM DIMENSION IS:    12345.", ""}},
        RenderCase{"EmptyLineInside", "KV12RC", 121001, {7}, {},
                   {"     SET #        7 IS REFERENCED BY TWO DIFFERENT SET TYPES.",
                    "     I.E., THIS SET IS USED AS TWO OR MORE OF THE ELEMENT,",
                    "     GRID, MODE OR, UFDATA SETS.", "",
                    "     NOTE THAT THIS ERROR COMMONLY HAPPEN WHEN DISP=SET ",
                    "     ABOVE OF FIRST LOADCASE IT REFERS TO GRID IN STATIC ",
                    "     LOADCASES AND TO MODES IN FREQUENCY LOADCASES.  ",
                    "     DO NOT USE DISP=SET ABOVE THE FIRST LOADCASE ",
                    "     WHEN MIXING STATIC AND FREQUENCY LOADCASES.  ", ""}},
        // General form: fixed point with four blanks from 0.1 up to a
        // million, exponent form with a leading zero otherwise.
        RenderCase{"RealGeneralForm", "KV12CM", 129025, {13}, {123.456, -0.05, 0.0},
                   {"     FORMAT ERROR WAS DETECTED.", "     DATA STATEMENT : CONM2     .",
                    "     WARNING: THE LOWER 3X3 INERTIA MATRIX IS NOT",
                    "     POSITIVE SEMI-DEFINITE. THE EIGENVALUES ARE:",
                    "     PV1 =  123.456    ", "     PV2 =-0.500000E-01",
                    "     PV3 = 0.000000E+00", "     CHECK THE INERTIA TERMS I11,I12,...,I33."}},
        RenderCase{"RealGeneralFormLimits", "KV12CM", 129025, {13}, {0.1, 999999.4, 999999.5},
                   {"     FORMAT ERROR WAS DETECTED.", "     DATA STATEMENT : CONM2     .",
                    "     WARNING: THE LOWER 3X3 INERTIA MATRIX IS NOT",
                    "     POSITIVE SEMI-DEFINITE. THE EIGENVALUES ARE:",
                    "     PV1 = 0.100000    ", "     PV2 =  999999.    ",
                    "     PV3 = 0.100000E+07", "     CHECK THE INERTIA TERMS I11,I12,...,I33."}},
        RenderCase{"RealExponentForm", "KV12SC", 129422, {}, {123.456, -0.000123456},
                   {"     PARAMETER \"XSV1\" MUST BE GREATER THAN \"XSV2\" ",
                    "     XSV1 =   1.23456E+02", "     XSV2 =  -1.23456E-04", ""}},
        RenderCase{"PropertyName", "KV12SC", 129432, {3, 42}, {},
                   {"     PROPERTY TYPE : PSHELL    , ID #:       42",
                    "     DUPLICATED PROPERTIES ARE SPECIFIED.  ", ""}},
        RenderCase{"PropertyNameEightColumns", "KV12SC", 129621, {0, 21, 5, 11, 12, 0, 0, 0, 0, 0}, {},
                   {"     MASTER PROPERTY ID :       11 PROPERTY TYPE : PROPERTY",
                    "     LINKED PROPERTY ID :       12 PROPERTY TYPE :         ",
                    "     ARE SPECIFIED IN DSPLIT ID :        5. BOTH MASTER ",
                    "     AND LINKED PROPERTIES TYPE MUST BE THE SAME. ", ""}},
        RenderCase{"PackedName", "KV12SC", 129503, packed("KAAX    "), {},
                   {"     DMIG NAME : KAAX    ",
                    "     ABOVE NAME WAS USED MORE THAN ONCE TO DEFINE K2GG, ",
                    "     K2PP, M2GG, OR P2G. THE NAME CAN BE USED ONLY ONCE.", ""}},
        RenderCase{"PackedNameFromWordThree", "KV12SC", 129617, with_tail({0, 4}, "THICK123"), {},
                   {"     FIELD NUMBER :        4    DTABLE NAME : THICK123",
                    "     DUPLICATED NAME IN DTABLE ENTRY WAS FOUND. ",
                    "     EACH NAME NEED TO BE UNIQUE. ", ""}},
        RenderCase{"SectionLibrary", "KV12SC", 129328, {345, 2, 3}, {},
                   {"      IBARLG :        2 IBARLT :        3", "     DATA STATEMENT : PBARL     ",
                    "     GROUP :  CSLIB2        BAR TYPE :  I      ",
                    "     REQUIRES  6 NUMBER OF REAL (GRATER THAN 0.0) DATA.",
                    "     DEFALT VALUES ARE NOT AVAILABLE. ", ""}},
        RenderCase{"SectionLibraryUnknownType", "KV12SC", 129328, {376, 1, 12}, {},
                   {"      IBARLG :        1 IBARLT :       12", "     DATA STATEMENT : PBEAML    ",
                    "     GROUP :  CSLIB1        BAR TYPE :         ",
                    "     REQUIRES    NUMBER OF REAL (GRATER THAN 0.0) DATA.",
                    "     DEFALT VALUES ARE NOT AVAILABLE. ", ""}},
        RenderCase{"WordTable", "KV12RC", 129075, {10, 3}, {},
                   {"     INCOMPATIBLE OUTPUT REQUESTED IN LOADCASE #       3",
                    "     OUTPUT REQUEST ACCELERAT. WAS IGNORED.", ""}},
        RenderCase{"WordTableOtherValue", "KV12RC", 129075, {26, 3}, {},
                   {"     INCOMPATIBLE OUTPUT REQUESTED IN LOADCASE #       3",
                    "     OUTPUT REQUEST UNDEFINED  WAS IGNORED.", ""}},
        RenderCase{"WordTablePadded", "KV12SC", 129053, {3, 8, 1, 100}, {},
                   {"     MISMATCH ERROR WAS DETECTED.",
                    "     PSHELL     #        8 REFERENCES A WRONG MATERIAL TYPE.",
                    "     MATERIAL IS: MAT1 #     100.", ""}},
        RenderCase{"WordTableDefault", "KV12SC", 129053, {5, 8, 12, 100}, {},
                   {"     MISMATCH ERROR WAS DETECTED.",
                    "     PXXX       #        8 REFERENCES A WRONG MATERIAL TYPE.",
                    "     MATERIAL IS: MAT* #     100.", ""}},
        RenderCase{"IntegerPlusOne", "KV12SC", 129629, {1, 6}, {},
                   {"     DATA STATEMENT : GRID       FIELD NUMBERS        6 AND        7",
                    "     VALUES MUST BE SPECIFIED IN BOTH FIELDS OR BOTH MUST ",
                    "     BE BLANK.", ""}},
        // Codes without a row of their own.
        RenderCase{"HeaderOnly", "KV12RC", 129990, {0}, {}, {}},
        RenderCase{"HeaderOnlyWarning", "KV12RC", -129999, {0}, {}, {}},
        RenderCase{"ImpossibleBranch", "KV12RC", 129700, {0}, {},
                   {kDebug, "     REACHED LOGICALLY IMPOSSIBLE IF BLOCK.", ""}},
        RenderCase{"ImpossibleBranchAboveRange", "KV12RC", -130000, {0}, {},
                   {kDebug, "     REACHED LOGICALLY IMPOSSIBLE IF BLOCK.", ""}},
        RenderCase{"UndefinedInRange", "KV12RC", 129659, {0}, {},
                   {kDebug, "     ***** UNDEFINED ERROR MESSAGE *****", ""}},
        RenderCase{"UndefinedGap", "KV12RC", 120013, {0}, {},
                   {kDebug, "     ***** UNDEFINED ERROR MESSAGE *****", ""}},
        RenderCase{"UndefinedBelowRange", "KV12RC", 119999, {0}, {},
                   {kDebug, "     ***** UNDEFINED ERROR MESSAGE *****", ""}}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

TEST_F(InputMessages, WarningSilencedAtModule12LevelThreeButCounted) {
    kvc12e(12) = 3;
    Capture out;
    const int iarg[] = {1};
    kv1299("KV12SC", -120005, iarg);
    EXPECT_TRUE(out.take().empty());
    EXPECT_EQ(tally_count(-120005), 1);
    // Errors are printed at that level.
    kv1299("KV12SC", 120005, iarg);
    EXPECT_EQ(out.take().size(), 5u);
    // Another level prints the warning.
    kvc12e(12) = 2;
    kv1299("KV12SC", -120005, iarg);
    EXPECT_EQ(out.take().size(), 5u);
    EXPECT_EQ(tally_count(-120005), 2);
}

TEST_F(InputMessages, WarningsPastTheLimitAreCountedNotPrinted) {
    Capture out;
    const int iarg[] = {1};
    for (int k = 0; k < 10; ++k) kv1299("KV12SC", -120005, iarg);
    EXPECT_EQ(out.take().size(), 50u);
    kv1299("KV12SC", -120005, iarg);
    EXPECT_TRUE(out.take().empty());
    EXPECT_EQ(tally_count(-120005), 11);
    for (int k = 0; k < 12; ++k) kv1299("KV12SC", 120005, iarg);
    EXPECT_EQ(out.take().size(), 60u);
}

TEST_F(InputMessages, MissingArgumentIsAProgrammingErrorAndCountsNothing) {
    Capture out;
    const int one[] = {1};
    EXPECT_THROW(kv1299("KV12CK", 120002, one), std::invalid_argument);  // reads word 2
    EXPECT_THROW(kv1299("KV12SC", 129503, one), std::invalid_argument);  // reads words 1..8
    EXPECT_THROW(kv1299("KV12SC", 129025, std::vector<int>{13}, std::vector<double>{1.0, 2.0}),
                 std::invalid_argument);  // reads three reals
    EXPECT_TRUE(out.take().empty());
    EXPECT_EQ(tally_counts().errors, 0);
}

// The code ranges of the four tables as the catalogue lists them.
struct TableCodes {
    const char* name;
    std::span<const MessageText> (*table)();
    int first;
    int last;
    std::vector<std::pair<int, int>> runs;  // inclusive runs of listed codes
};

std::vector<TableCodes> table_codes() {
    return {
        {"120000", input_texts_120000, 120000, 129099,
         {{120000, 120012}, {120015, 120017}, {120019, 120038}, {120040, 120052},
          {120101, 120101}, {120103, 120103}, {120107, 120110}, {121001, 121001},
          {121003, 121004}, {128001, 128006}, {129002, 129022}, {129025, 129032},
          {129034, 129077}, {129079, 129091}, {129093, 129099}}},
        {"129100", input_texts_129100, 129100, 129299,
         {{129100, 129104}, {129107, 129147}, {129152, 129155}, {129157, 129236},
          {129238, 129299}}},
        {"129300", input_texts_129300, 129300, 129499,
         {{129300, 129300}, {129302, 129347}, {129349, 129499}}},
        {"129500", input_texts_129500, 129500, 129658, {{129500, 129598}, {129601, 129658}}},
    };
}

TEST(InputMessageTables, CodeSetsMatchTheCatalogue) {
    const std::size_t expected_counts[] = {157, 192, 198, 157};
    std::size_t total = 0;
    std::size_t n = 0;
    for (const TableCodes& t : table_codes()) {
        SCOPED_TRACE(t.name);
        std::vector<int> codes;
        for (const MessageText& row : t.table()) codes.push_back(row.code);
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
        EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "repeated code";
        for (int c : codes) {
            EXPECT_GE(c, t.first);
            EXPECT_LE(c, t.last);
        }
        std::vector<int> listed;
        for (auto [a, b] : t.runs)
            for (int c = a; c <= b; ++c) listed.push_back(c);
        EXPECT_EQ(codes.size(), expected_counts[n]);
        EXPECT_EQ(codes, listed);
        total += codes.size();
        ++n;
    }
    EXPECT_EQ(total, 704u);
}

// Every row of every table renders with a full set of arguments: a malformed
// or unknown token, or a text without any printed line, shows up here.
TEST_F(InputMessages, EveryRowRenders) {
    const int iarg[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const double rarg[] = {1.5, 2.5, 3.5};
    for (const TableCodes& t : table_codes()) {
        for (const MessageText& row : t.table()) {
            SCOPED_TRACE(row.code);
            Capture out;
            EXPECT_NO_THROW(kv1299("KV12XX", row.code, iarg, rarg));
            const Lines lines = out.take();
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines.back().empty(), !row.no_blank_after);
        }
    }
}

TEST(Kv12cv, TakesTheLowByteOfEachWord) {
    const int words[] = {'K' + 0x100, 'A', 'A' + 0x7F00, ' ', 'X', 'Y'};
    std::string text = "abcdefgh";
    kv12cv(words, text, 4);
    EXPECT_EQ(text, "KAA efgh");
    std::string unchanged = "same";
    kv12cv(words, unchanged, 0);
    EXPECT_EQ(unchanged, "same");
    std::string shorter;
    kv12cv(words, shorter, 6);
    EXPECT_EQ(shorter, "KAA XY");
    EXPECT_THROW(kv12cv(words, shorter, 7), std::invalid_argument);
}

struct SectionCase {
    int library;
    int type;
    const char* library_name;
    const char* type_name;
    int ndim;  // -1: left as it was
};

TEST(SectionLibrary, NamesAndDimensions) {
    const SectionCase cases[] = {
        {1, 1, "CSLIB1 ", "SQUARE ", 1}, {1, 2, "CSLIB1 ", "RECT   ", 2},
        {1, 9, "CSLIB1 ", "RAIL   ", 6}, {1, 11, "CSLIB1 ", "ANGLE  ", 4},
        {1, 12, "CSLIB1 ", "       ", -1}, {1, 0, "CSLIB1 ", "       ", -1},
        {2, 1, "CSLIB2 ", "ROD    ", 1}, {2, 3, "CSLIB2 ", "I      ", 6},
        {2, 16, "CSLIB2 ", "BOX1   ", 6}, {2, 17, "CSLIB2 ", "HEXA   ", 3},
        {2, 19, "CSLIB2 ", "L      ", 4}, {2, 20, "CSLIB2 ", "       ", -1},
        {3, 1, "       ", "       ", -1}, {0, 1, "       ", "       ", -1},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.library) + "/" + std::to_string(c.type));
        int ndim = -1;
        std::string library_name = "old";
        std::string type_name = "old";
        kv12nd(c.library, c.type, ndim, library_name, type_name);
        EXPECT_EQ(library_name, c.library_name);
        EXPECT_EQ(type_name, c.type_name);
        EXPECT_EQ(ndim, c.ndim);
    }
}

struct TypeByNameCase {
    int library;
    const char* name;
    int type;  // 0: unknown, reported
};

TEST_F(InputMessages, SectionTypeByName) {
    const TypeByNameCase cases[] = {
        {1, "SQUARE", 1},   {1, "RECTANGLE", 2}, {1, "RECT", 2},   {1, "TUBE", 4},
        {1, "BOX4", 7},     {1, "ANGLE", 11},    {1, "TEE", 10},   {1, "REC", 0},
        {1, "ROD", 0},      {2, "ROD", 1},       {2, "TUBE", 2},   {2, "I", 3},
        {2, "I       ", 3}, {2, "I1", 11},       {2, "IBEAM", 0},  {2, "CHAN", 4},
        {2, "CHAN1", 12},   {2, "CHAN2", 14},    {2, "CHANX", 0},  {2, "T", 5},
        {2, "T1", 10},      {2, "T2", 15},       {2, "BOX", 6},    {2, "BOX1", 16},
        {2, "BAR", 7},      {2, "CROSS", 8},     {2, "H", 9},      {2, "HEXA", 17},
        {2, "HAT", 18},     {2, "Z", 13},        {2, "L", 0},      {2, "", 0},
    };
    for (const TypeByNameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.library) + " " + c.name);
        reset_tally();
        Capture out;
        int type = -5;
        int ierr = 2, iwarn = 3, info = 4;
        kv12bl(1, c.library, type, c.name, ierr, iwarn, info);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(iwarn, 3);
        EXPECT_EQ(info, 4);
        const Lines lines = out.take();
        if (c.type != 0) {
            EXPECT_EQ(ierr, 2);
            EXPECT_TRUE(lines.empty());
        } else {
            const int code = c.library == 1 ? 129327 : 129548;
            EXPECT_EQ(ierr, 3);
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), header("KV12BL", code));
            EXPECT_EQ(lines[3], "     DATA STATEMENT : PBARL      FIELD NUMBER : 5");
            EXPECT_EQ(tally_count(code), 1);
        }
    }
}

TEST_F(InputMessages, SectionTypeReportNamesPbeamlInModeTwo) {
    Capture out;
    int type = 0, ierr = 0, iwarn = 0, info = 0;
    kv12bl(2, 2, type, "WING", ierr, iwarn, info);
    const Lines lines = out.take();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], "     DATA STATEMENT : PBEAML     FIELD NUMBER : 5");
    EXPECT_EQ(lines[4], "     AVAILABLE TYPE IN THE PBARL GROUP \"CSLIB2\" ARE:");
    EXPECT_EQ(ierr, 1);
}

}  // namespace
}  // namespace kelvora
