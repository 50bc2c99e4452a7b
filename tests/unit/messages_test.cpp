#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

const std::string kDebug = "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***";

class MessagesTest : public RunTest {};

// A small module-12 style table: the entry name of {E1} comes from the
// module's resolver; codes 129990/129999 print the header alone; codes from
// 129700 on that the table lacks are impossible branches.
constexpr MessageText kInputTexts[] = {
    {120005, "ONLY ONE {E1} ENTRY IS ALLOWED."},
    {120001, "UNRECOGNIZED DATA WAS FOUND AFTER {E1}.", true},
    {120002, "FORMAT ERROR WAS DETECTED.\nDATA STATEMENT : {E1} , FIELD #: {I2 3}\nINVALID ENTRY."},
    {120000, "{D}ERROR OCCURRED DURING READING OF INPUT DATA."},
    {129990, ""},
    {129999, ""},
};

MessageModule input_module() {
    MessageModule m{12, HeaderStyle::Module12, kInputTexts};
    m.resolver = [](std::string_view token, const MessageArgs&, std::string& out) {
        if (token != "E1") return false;
        out = "GRID      ";
        return true;
    };
    m.undefined_text = "{D}***** UNDEFINED ERROR MESSAGE *****";
    m.fallback = [](int code) -> std::optional<MessageText> {
        if (code >= 129700) return MessageText{code, "{D}REACHED LOGICALLY IMPOSSIBLE IF BLOCK."};
        return std::nullopt;
    };
    m.quiet_warning_level = 3;
    return m;
}

constexpr MessageText kFileTexts[] = {
    {31220, "INVALID FILE FORM CODE :{I1}\nFILE NAME : {A1}"},
    {31221, ""},
};

MessageModule file_module() { return MessageModule{3, HeaderStyle::Standard, kFileTexts}; }

struct HeaderCase {
    const char* name;
    bool module12;
    const char* routine;
    int code;
    Lines expected;
};

class MessageHeaders : public MessagesTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(MessageHeaders, Layout) {
    const HeaderCase& c = GetParam();
    const int iargs[] = {7, 45};
    const std::string aargs[] = {"deck.dat"};
    const MessageArgs args{iargs, {}, aargs};
    const MessageModule m = c.module12 ? input_module() : file_module();
    EXPECT_EQ(message_lines(m, c.routine, c.code, args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageHeaders,
    ::testing::Values(
        HeaderCase{"Module12Error",
                   true,
                   "KV12SC",
                   120005,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV12SC", "     ERROR CODE =  120005",
                    "     ONLY ONE GRID       ENTRY IS ALLOWED.", ""}},
        HeaderCase{"Module12Warning",
                   true,
                   "KV12SC",
                   -120005,
                   {"", "     WARNING MESSAGE FROM SUBROUTINE     KV12SC",
                    "     WARNING CODE =  120005", "     ONLY ONE GRID       ENTRY IS ALLOWED.", ""}},
        HeaderCase{"Module12NoBlankAfter",
                   true,
                   "KV12RC",
                   120001,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV12RC", "     ERROR CODE =  120001",
                    "     UNRECOGNIZED DATA WAS FOUND AFTER GRID      ."}},
        HeaderCase{"Module12Lines",
                   true,
                   "KV12CK",
                   120002,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV12CK", "     ERROR CODE =  120002",
                    "     FORMAT ERROR WAS DETECTED.", "     DATA STATEMENT : GRID       , FIELD #:  45",
                    "     INVALID ENTRY.", ""}},
        HeaderCase{"Module12Debug",
                   true,
                   "KV1200",
                   120000,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV1200", "     ERROR CODE =  120000",
                    kDebug, "     ERROR OCCURRED DURING READING OF INPUT DATA.", ""}},
        HeaderCase{"Module12HeaderOnly",
                   true,
                   "KV12SE",
                   129990,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV12SE", "     ERROR CODE =  129990"}},
        HeaderCase{"Module12HeaderOnlyWarning",
                   true,
                   "KV12SE",
                   -129999,
                   {"", "     WARNING MESSAGE FROM SUBROUTINE     KV12SE",
                    "     WARNING CODE =  129999"}},
        HeaderCase{"Module12Undefined",
                   true,
                   "KV12SE",
                   125000,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV12SE", "     ERROR CODE =  125000",
                    kDebug, "     ***** UNDEFINED ERROR MESSAGE *****", ""}},
        HeaderCase{"Module12BelowRange",
                   true,
                   "KV12SE",
                   -119999,
                   {"", "     WARNING MESSAGE FROM SUBROUTINE     KV12SE",
                    "     WARNING CODE =  119999", kDebug, "     ***** UNDEFINED ERROR MESSAGE *****",
                    ""}},
        HeaderCase{"Module12Impossible",
                   true,
                   "KV12SE",
                   129700,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE     KV12SE", "     ERROR CODE =  129700",
                    kDebug, "     REACHED LOGICALLY IMPOSSIBLE IF BLOCK.", ""}},
        HeaderCase{"Module12LongName",
                   true,
                   "KV12ABCDEFGHIJ",
                   129990,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE KV12ABCDEF", "     ERROR CODE =  129990"}},
        HeaderCase{"StandardError",
                   false,
                   "0312",
                   31220,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE \"KV0312\"", "     ERROR CODE =  31220",
                    "     INVALID FILE FORM CODE :       7", "     FILE NAME : deck.dat"}},
        HeaderCase{"StandardWarning",
                   false,
                   "0312",
                   -31220,
                   {"", "     WARNING MESSAGE FROM SUBROUTINE \"KV0312\"", "     WARNING CODE =  31220",
                    "     INVALID FILE FORM CODE :       7", "     FILE NAME : deck.dat"}},
        HeaderCase{"StandardHeaderOnly",
                   false,
                   "0317",
                   31221,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE \"KV0317\"", "     ERROR CODE =  31221"}},
        HeaderCase{"StandardUndefined",
                   false,
                   "0399",
                   39999,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE \"KV0399\"", "     ERROR CODE =  39999",
                    "     ***** UNDEFINED ERROR MESSAGE *****"}},
        HeaderCase{"StandardWideCode",
                   false,
                   "0399",
                   12345678,
                   {"", "     ERROR MESSAGE FROM SUBROUTINE \"KV0399\"", "     ERROR CODE =*******",
                    "     ***** UNDEFINED ERROR MESSAGE *****"}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* text;
    Lines expected;
};

class MessageNotation : public MessagesTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(MessageNotation, Expands) {
    const TextCase& c = GetParam();
    const int iargs[] = {42, 9, 123, -5};
    const double rargs[] = {1234567.0, 123.456, 0.0, -0.05};
    const std::string aargs[] = {"NAME", "ABCD"};
    const MessageArgs args{iargs, rargs, aargs};
    EXPECT_EQ(expand_message_text(file_module(), c.text, args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, MessageNotation,
    ::testing::Values(
        TextCase{"Integer8", "N={I1}", {"     N=      42"}},
        TextCase{"IntegerWidth", "N={I2 3}", {"     N=  9"}},
        TextCase{"IntegerPlusOne", "N={I2+1}", {"     N=      10"}},
        TextCase{"IntegerMinusOne", "N={I2-1 2}", {"     N= 8"}},
        TextCase{"IntegerOverflow", "N={I3 2}", {"     N=**"}},
        TextCase{"IntegerNegative", "N={I4 2}", {"     N=-5"}},
        TextCase{"IntegerFormat", "N={I1:I7}", {"     N=     42"}},
        TextCase{"RealExponentGeneral", "X={R1}", {"     X= 0.123457E+07"}},
        TextCase{"RealFixedGeneral", "X={R2}", {"     X=  123.456    "}},
        TextCase{"RealZeroGeneral", "X={R3}", {"     X= 0.000000E+00"}},
        TextCase{"RealSmallGeneral", "X={R4}", {"     X=-0.500000E-01"}},
        TextCase{"RealE", "X={R1 e}", {"     X=  1.23457E+06"}},
        TextCase{"RealFormat", "X={R2:1PE12.4}", {"     X=  1.2346E+02"}},
        TextCase{"Text", "A={A1}.", {"     A=NAME."}},
        TextCase{"TextPadded", "A={A1 6}.", {"     A=NAME  ."}},
        TextCase{"TextCut", "A={A2 2}.", {"     A=AB."}},
        TextCase{"TextFormat", "A={A1:A6}.", {"     A=  NAME."}},
        TextCase{"Indent13", "{13}TEXT", {"             TEXT"}},
        TextCase{"Indent0", "{0}TEXT", {"TEXT"}},
        TextCase{"Indent1", "{1}TEXT {I2 1}", {" TEXT 9"}},
        TextCase{"EmptyLine", "A\n\nB", {"     A", "", "     B"}},
        // A line of an indentation mark alone prints that many blanks.
        TextCase{"IndentOnly", "A\n{7}", {"     A", "       "}},
        TextCase{"Braces", "{{X}} AND }", {"     {X} AND }"}},
        TextCase{"DebugFirst", "{D}TEXT\nMORE", {kDebug, "     TEXT", "     MORE"}},
        TextCase{"DebugOwnLine", "TEXT\n{D}", {kDebug, "     TEXT"}},
        TextCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct BadText {
    const char* name;
    const char* text;
};

class MessageNotationErrors : public MessagesTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(MessageNotationErrors, Throw) {
    const int iargs[] = {1};
    const double rargs[] = {1.0};
    const MessageArgs args{iargs, rargs, {}};
    EXPECT_THROW(expand_message_text(file_module(), GetParam().text, args), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, MessageNotationErrors,
    ::testing::Values(BadText{"MissingInteger", "{I2}"}, BadText{"MissingReal", "{R2}"},
                      BadText{"MissingText", "{A1}"}, BadText{"ArgumentZero", "{I0}"},
                      BadText{"UnknownToken", "{E1}"}, BadText{"Unclosed", "A {I1"},
                      BadText{"BadWidth", "{I1 x}"}, BadText{"BadRealForm", "{R1 f}"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST_F(MessagesTest, KvMessagePrintsOnPrintedOutputAndCounts) {
    UnitCapture out(kvc11i(4));
    const int iargs[] = {7};
    const std::string aargs[] = {"x"};
    EXPECT_TRUE(kv_message(file_module(), "0312", 31220, {iargs, {}, aargs}));
    EXPECT_EQ(out.lines(), (Lines{"", "     ERROR MESSAGE FROM SUBROUTINE \"KV0312\"",
                                  "     ERROR CODE =  31220", "     INVALID FILE FORM CODE :       7",
                                  "     FILE NAME : x"}));
    EXPECT_EQ(tally_count(31220), 1);
}

TEST_F(MessagesTest, KvMessageDropsWarningsOverTheLimit) {
    kvc12e(11) = 2;
    UnitCapture out(kvc11i(4));
    EXPECT_TRUE(kv_message(input_module(), "KV12SE", -129990));
    EXPECT_TRUE(kv_message(input_module(), "KV12SE", -129990));
    EXPECT_FALSE(kv_message(input_module(), "KV12SE", -129990));
    EXPECT_EQ(out.lines().size(), 6u);  // two headers of three lines
    EXPECT_EQ(tally_count(-129990), 3);
    // Errors are never held back.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(kv_message(input_module(), "KV12SE", 129990));
    EXPECT_EQ(out.lines().size(), 18u);
}

TEST_F(MessagesTest, QuietLevelSilencesWarningsButCountsThem) {
    UnitCapture out(kvc11i(4));
    kvc12e(12) = 3;
    EXPECT_FALSE(kv_message(input_module(), "KV12SC", -120005));
    EXPECT_TRUE(out.lines().empty());
    EXPECT_EQ(tally_count(-120005), 1);
    EXPECT_TRUE(kv_message(input_module(), "KV12SC", 120005));
    EXPECT_EQ(out.lines().size(), 5u);
    // Another level prints warnings again.
    kvc12e(12) = 4;
    EXPECT_TRUE(kv_message(input_module(), "KV12SC", -120005));
    EXPECT_EQ(out.lines().size(), 10u);
    // A module without a quiet level is unaffected by its DIAG level.
    kvc12e(3) = 3;
    EXPECT_TRUE(kv_message(file_module(), "0317", -31221));
}

TEST_F(MessagesTest, MalformedRowLeavesNoCount) {
    UnitCapture out(kvc11i(4));
    constexpr MessageText bad[] = {{31230, "VALUE {I3}"}};
    const MessageModule m{3, HeaderStyle::Standard, bad};
    EXPECT_THROW(kv_message(m, "0312", 31230), std::invalid_argument);
    EXPECT_EQ(tally_count(31230), 0);
    // Code 0 is no message (the tally would print its summary).
    int s = 0;
    kv9999(30811, s);
    EXPECT_THROW(kv_message(file_module(), "0312", 0), std::invalid_argument);
    EXPECT_TRUE(out.lines().empty());
}

// ---------------------------------------------------------------------------
// The tally.

struct LimitCase {
    const char* name;
    int diag11;
    int calls;
    int first_suppressed;  // 1-based call that is suppressed first; 0: none
};

class TallyLimits : public MessagesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TallyLimits, SuppressWarningsPastTheLimit) {
    const LimitCase& c = GetParam();
    kvc12e(11) = c.diag11;
    for (int k = 1; k <= c.calls; ++k) {
        int suppress = -1;
        kv9999(-30811, suppress);
        const bool expected = c.first_suppressed > 0 && k >= c.first_suppressed;
        EXPECT_EQ(suppress, expected ? 1 : 0) << "call " << k;
    }
    EXPECT_EQ(tally_count(-30811), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TallyLimits,
    ::testing::Values(LimitCase{"ZeroGivesTen", 0, 13, 11}, LimitCase{"OneGivesNoLimit", 1, 40, 0},
                      LimitCase{"Three", 3, 6, 4}, LimitCase{"Two", 2, 3, 3},
                      LimitCase{"NegativeGivesNoLimit", -5, 20, 0}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(MessagesTest, ErrorsAreNeverSuppressed) {
    kvc12e(11) = 2;
    for (int k = 0; k < 5; ++k) {
        int suppress = -1;
        kv9999(30811, suppress);
        EXPECT_EQ(suppress, 0);
    }
    EXPECT_EQ(tally_count(30811), 5);
    EXPECT_EQ(tally_error_count(), 5);
}

TEST_F(MessagesTest, LimitIsReadWhenTheWarningIsCounted) {
    int suppress = -1;
    for (int k = 0; k < 5; ++k) {
        kv9999(-1001, suppress);
        EXPECT_EQ(suppress, 0);
    }
    kvc12e(11) = 3;  // count 6 > 3
    kv9999(-1001, suppress);
    EXPECT_EQ(suppress, 1);
    kvc12e(11) = 1;  // no limit
    kv9999(-1001, suppress);
    EXPECT_EQ(suppress, 0);
    kvc12e(11) = 0;  // 10 again: count 8
    kv9999(-1001, suppress);
    EXPECT_EQ(suppress, 0);
}

TEST_F(MessagesTest, MostRecentlyCountedFirst) {
    int s = 0;
    for (int code : {1001, -1002, 1003, 1001, 1003, -1004}) kv9999(code, s);
    EXPECT_EQ(tally_codes(), (std::vector<int>{-1004, 1003, 1001, -1002}));
    EXPECT_EQ(tally_count(1001), 2);
    EXPECT_EQ(tally_count(-1001), 0);  // the sign tells a warning from an error
}

TEST_F(MessagesTest, HundredAndFirstCodeOnlyMarksOverflow) {
    int s = -1;
    for (int k = 1; k <= 100; ++k) kv9999(-k, s);
    kvc12e(11) = 2;
    kv9999(-101, s);
    EXPECT_EQ(s, 0);
    kv9999(-101, s);
    kv9999(-101, s);
    EXPECT_EQ(s, 0);  // never counted, so never past the limit
    EXPECT_EQ(tally_count(-101), 0);
    TallyCounts c = tally_counts();
    EXPECT_TRUE(c.overflow);
    EXPECT_EQ(c.warning_codes, 100);
    EXPECT_EQ(c.warnings, 100);
    // Codes already held go on counting.
    kv9999(-50, s);
    kv9999(-50, s);
    EXPECT_EQ(tally_count(-50), 3);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(tally_codes().size(), 100u);
}

TEST_F(MessagesTest, SummarySortedByCodeWithMarksAndBlocks) {
    int s = 0;
    for (int k = 0; k < 12; ++k) kv9999(-1001, s);  // limit 10: marked
    kv9999(-120005, s);
    kv9999(-120005, s);
    kv9999(120103, s);
    kv9999(30811, s);
    kv9999(30811, s);
    kv9999(30811, s);
    kv9999(-999, s);
    const Lines expected = {
        "",
        " ***** THE FOLLOWING WARNINGS WERE GENERATED DURING THE RUN:",
        "",
        "         CODE        COUNT",
        "          999            1",
        "         1001*          12",
        "       120005            2",
        "",
        "     * WARNING LIMIT EXCEEDED: LATER OCCURRENCES WERE NOT PRINTED.",
        "",
        " ***** THE FOLLOWING ERRORS WERE GENERATED DURING THE RUN:",
        "",
        "         CODE        COUNT",
        "        30811            3",
        "       120103            1",
    };
    EXPECT_EQ(tally_summary_lines(), expected);

    UnitCapture out(kvc11i(4));
    s = -1;
    kv9999(0, s);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(out.lines(), expected);
    // Printing the summary counts nothing.
    EXPECT_EQ(tally_counts().errors, 4);
}

TEST_F(MessagesTest, SummaryOfErrorsOnlyHasNoWarningBlock) {
    int s = 0;
    kv9999(30811, s);
    const Lines expected = {"", " ***** THE FOLLOWING ERRORS WERE GENERATED DURING THE RUN:", "",
                            "         CODE        COUNT", "        30811            1"};
    EXPECT_EQ(tally_summary_lines(), expected);
}

TEST_F(MessagesTest, SummaryEmptyWhenNothingCounted) {
    UnitCapture out(kvc11i(4));
    EXPECT_TRUE(tally_summary_lines().empty());
    int s = -1;
    kv9999(0, s);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(MessagesTest, SummaryEndsWithBoxAfterOverflow) {
    int s = 0;
    for (int k = 1; k <= 101; ++k) kv9999(k, s);
    const Lines lines = tally_summary_lines();
    const Lines box = tally_overflow_box();
    ASSERT_GE(box.size(), 3u);
    // Error block: blank, title, blank, column line, 100 rows; then a blank
    // line and the box.
    ASSERT_EQ(lines.size(), 4u + 100u + 1u + box.size());
    EXPECT_EQ(lines[4], "            1            1");
    EXPECT_EQ(lines[103], "          100            1");
    EXPECT_EQ(lines[104], "");
    EXPECT_EQ(Lines(lines.begin() + 105, lines.end()), box);
    // A closed frame of asterisks, every row of one width.
    EXPECT_EQ(box.front(), box.back());
    EXPECT_EQ(box.front().find_first_not_of('*', 1), std::string::npos);
    for (const std::string& row : box) {
        EXPECT_EQ(row.size(), box.front().size());
        EXPECT_EQ(row.substr(0, 2), " *");
        EXPECT_EQ(row.back(), '*');
    }
    EXPECT_NE(box[1].find("MORE THAN 100"), std::string::npos);
}

// Whether the run counted an error at all, held in the table or not: the
// exit status of the run follows it.
TEST_F(MessagesTest, ErrorsAreKnownEvenBeyondTheHundredCodes) {
    int s = 0;
    EXPECT_FALSE(tally_holds_errors());
    for (int k = 1; k <= 100; ++k) kv9999(-k, s);
    kv9999(-101, s);  // a warning beyond the table: still no error
    EXPECT_FALSE(tally_holds_errors());
    EXPECT_EQ(tally_counts().overflow_errors, 0);
    kv9999(129292, s);  // an error beyond the table
    kv9999(129292, s);
    EXPECT_EQ(tally_count(129292), 0);
    EXPECT_EQ(tally_counts().errors, 0);
    EXPECT_EQ(tally_counts().overflow_errors, 2);
    EXPECT_TRUE(tally_holds_errors());
    reset_tally();
    kv9999(-5, s);
    EXPECT_FALSE(tally_holds_errors());
    kv9999(5, s);
    EXPECT_TRUE(tally_holds_errors());
}

TEST_F(MessagesTest, ResetClearsEverything) {
    int s = 0;
    for (int k = 1; k <= 101; ++k) kv9999(k, s);
    reset_tally();
    EXPECT_TRUE(tally_codes().empty());
    EXPECT_FALSE(tally_counts().overflow);
    EXPECT_EQ(tally_counts().overflow_errors, 0);
    EXPECT_FALSE(tally_holds_errors());
    EXPECT_TRUE(tally_summary_lines().empty());
}

}  // namespace
}  // namespace kelvora
