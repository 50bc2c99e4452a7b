#include "util/util_messages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/commons.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

const std::string kDebug = "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***";

struct TextCase {
    int code;
    std::vector<int> i;
    std::vector<double> r;
    Lines text;  // the lines after the header
};

// The message lines after the three header lines.
Lines body(const Lines& all) {
    return all.size() > 3 ? Lines(all.begin() + 3, all.end()) : Lines{};
}

TEST(UtilMessages, TextsOfTheCodes) {
    const std::vector<TextCase> cases = {
        {44101, {-2}, {}, {"     INVALID INTERNAL COORDINATE NUMBER :      -2"}},
        {44102, {9}, {}, {"     INVALID COORDINATE TYPE :       9"}},
        {48101,
         {},
         {},
         {"     IT IS INVALID TO CALCULATE THE UNIT DIRECTIONAL VECTOR",
          "     AND ITS DERIVATIVE FOR TWO POINTS THAT COINCIDE."}},
        {49301, {}, {}, {"     INVALID ELEMENT COORDINATE SYSTEM."}},
        {49211,
         {4},
         {0.0},
         {kDebug, "     THE ELEMENT SIZE IS ZERO.  THIS ERROR SHOULD HAVE BEEN",
          "     CAUGHT IN FE MODULE."}},
        {49001, {17}, {}, {kDebug, "     ***** UNDEFINED ERROR MESSAGE *****"}},
        {49302,
         {7},
         {},
         {"     ERROR CALCULATING SECTION PROPERTIES FOR LIBRARY ELEMENT TYPE  7.",
          "     CHECK CROSS SECTIONAL DIMENSIONS."}},
        {49303,
         {31},
         {},
         {"     UNKNOWN DESIGN ELEMENT LIBRARY TYPE       31 ENCOUNTERED",
          "     DURING SECTION PROPERTY CALCULATIONS IN KV04LB."}},
        {49304,
         {16},
         {},
         {"     COULD NOT EVALUATE THE DLIB/DVPROP3 ELEMENT PROPERTIES",
          "     FOR LIBID 16. EITHER THE EXECUTIVE CONTROL COMMAND ",
          "     'DLIB' WAS NOT USED, OR IT POINTS TO A SHARED OBJECT",
          "     (DLL) THAT DOES NOT IMPLEMENT THIS LIBID. MAKE SURE THE",
          "     SHARED OBJECT EXPORTS THE CORRECT INTERFACE FUNCTION:",
          "     'DLIBPROP'  ON MICROSOFT WINDOWS",
          "     'dlibprop_' ON SOLARIS, LINUX, IRIX, OSF1, HP-UX",
          "     'dlibprop'  ON AIX"}},
        {49501,
         {1001, 3, 2},
         {},
         {"     ***PROGRAMMING ERROR - CALL ORSEN***",
          "     ERROR IN EVALUATION OF EQUATION NUMBER     1001",
          "     THE REQUIRED NUMBER OF ARGUMENTS IS  3, THE ACTUAL",
          "     NUMBER OF ARGUMENTS IS    2."}},
        {49503,
         {4},
         {},
         {"     COULD NOT EVALUATE THE DRESP3 RESPONSE WITH SUBID 4.",
          "     EITHER THE EXECUTIVE CONTROL COMMAND 'DRESP3' WAS NOT",
          "     USED, OR IT POINTS TO A SHARED OBJECT (DLL) THAT DOES NOT",
          "     IMPLEMENT THIS SUBID. MAKE SURE THE SHARED OBJECT EXPORTS",
          "     THE CORRECT INTERFACE FUNCTION:", "     'DRESP3'  ON MICROSOFT WINDOWS",
          "     'dresp3_' ON SOLARIS, LINUX, IRIX, OSF1, HP-UX", "     'dresp3'  ON AIX"}},
        // The argument lines: j in 2 columns and the value under G14.7.
        {49502,
         {12, 2},
         {1.5, -250.0},
         {"     THE PREVIOUS ERROR OCCURRED DURING THE EVALUATION OF",
          "     EQUATION NUMBER       12.  THE EQUATION ARGUMENTS ARE:",
          "     ARGUMENT #  1 =   1.500000    ", "     ARGUMENT #  2 =  -250.0000    "}},
        {49504,
         {3, 1},
         {0.25},
         {"     AN ERROR OCCURRED WHILE EVALUATING THE DRESP3 RESPONSE",
          "     WITH SUBID 3.  THE DRESP3 ARGUMENTS ARE:", "     ARGUMENT #  1 =  0.2500000    "}},
        // No arguments: only the fixed lines.
        {49504,
         {3, 0},
         {},
         {"     AN ERROR OCCURRED WHILE EVALUATING THE DRESP3 RESPONSE",
          "     WITH SUBID 3.  THE DRESP3 ARGUMENTS ARE:"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(body(util_message_lines("04XX", c.code, c.i, c.r)), c.text);
    }
}

TEST(UtilMessages, EveryCodeOfTheModuleHasItsOwnText) {
    const int codes[] = {43701, 44001, 44101, 44102, 44201, 45201, 48101, 49101, 49204,
                         49211, 49301, 49302, 49303, 49304, 49501, 49502, 49503, 49504,
                         -49505, 42921};
    const std::vector<int> i = {1, 2, 3, 4};
    const std::vector<double> r = {1.0, 2.0};
    for (int code : codes) {
        SCOPED_TRACE(code);
        const Lines text = body(util_message_lines("04XX", code, i, r));
        ASSERT_FALSE(text.empty());
        for (const std::string& line : text)
            EXPECT_EQ(line.find("UNDEFINED ERROR MESSAGE"), std::string::npos);
    }
}

TEST(UtilMessages, HeaderNamesTheRoutineAndTheKind) {
    const Lines error = util_message_lines("0441", 44101, std::vector<int>{0});
    ASSERT_GE(error.size(), 3u);
    EXPECT_EQ(error[0], "");
    EXPECT_EQ(error[1], "     ERROR MESSAGE FROM SUBROUTINE \"KV0441\"");
    EXPECT_EQ(error[2], "     ERROR CODE =  44101");
    const Lines warning = util_message_lines("04SG", -49505, std::vector<int>{3, 101});
    ASSERT_GE(warning.size(), 4u);
    EXPECT_EQ(warning[1], "     WARNING MESSAGE FROM SUBROUTINE \"KV04SG\"");
    EXPECT_EQ(warning[2], "     WARNING CODE =  49505");
}

TEST(UtilMessages, UnknownCodeIsUndefined) {
    EXPECT_EQ(body(util_message_lines("04ZZ", 49999)),
              (Lines{kDebug, "     ***** UNDEFINED ERROR MESSAGE *****"}));
}

TEST(UtilMessages, MissingArgumentsPrintAsZero) {
    // A caller that passes fewer integers than the text names must not make
    // the message fail.
    EXPECT_EQ(body(util_message_lines("0441", 44101)),
              (Lines{"     INVALID INTERNAL COORDINATE NUMBER :       0"}));
    // More argument lines asked for than values given: only those given.
    EXPECT_EQ(body(util_message_lines("04EQ", 49502, std::vector<int>{5, 3},
                                      std::vector<double>{2.0}))
                  .size(),
              3u);
}

TEST(UtilMessages, PrintsOnTheOutputUnitAndCounts) {
    const FreshRun run;
    const UnitCapture out(kvc11i(4));
    const std::vector<int> i = {7};
    kv0499("04LB", 49303, i);
    kv0499("04LB", 49303, i);
    std::string want;
    for (const std::string& line : util_message_lines("04LB", 49303, i)) want += line + "\n";
    EXPECT_EQ(out.text(), want + want);
    EXPECT_EQ(tally_count(49303), 2);
}

}  // namespace
}  // namespace kelvora
