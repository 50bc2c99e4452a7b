// The syntax check of solution control statements: every form accepted,
// and for each form the faults that make it fail.
#include <gtest/gtest.h>

#include <string>

#include "input/card_fields.hpp"
#include "input/card_reader.hpp"
#include "input/solution_syntax.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

struct SyntaxCase {
    int code;       // entry of the statement (entry code less 100)
    int previous;   // entry of the line before
    const char* line;
    int expected;   // message code
};

std::ostream& operator<<(std::ostream& os, const SyntaxCase& c) {
    return os << "code " << c.code << " after " << c.previous << ": \"" << c.line << "\"";
}

constexpr int OK = kSyntaxAccepted;
constexpr int BAD = kSyntaxWrong;

const SyntaxCase kCases[] = {
    // SET: identifier, "=", positive members or THRU / EXCEPT / ALL.
    {1, 0, "SET 1 = 1 THRU 5 EXCEPT 3", OK},
    {1, 0, "SET 1 = ALL", OK},
    {1, 0, "SET 7 = 4, 9, 12", OK},
    {1, 0, "SET 1 = 0", BAD},
    {1, 0, "SET 1 = 2 -3", BAD},
    {1, 0, "SET 0 = 1", BAD},
    {1, 0, "SET 1 1 2", BAD},
    {1, 0, "SET 1 = 1 THROUGH 5", BAD},  // THRU is compared over 6 characters
    {1, 0, "SET 1 = 1 2.5", BAD},
    {1, 0, "SET 1 = 1,,3", BAD},
    // SET continuation line: members and THRU / EXCEPT, not ALL.
    {0, 1, "6 THRU 9 EXCEPT 7", OK},
    {0, 1, "6 ALL", BAD},
    {0, 1, "6 0", BAD},
    {0, 9, "ALL 0 1.5", OK},  // after another statement nothing is checked
    // LOADCASE, LOADCOM: with or without "=".
    {2, 0, "LOADCASE 10", OK},
    {2, 0, "LOADCASE = 10", OK},
    {2, 0, "SUBCASE 0", BAD},
    {2, 0, "LOADCASE = X", BAD},
    {3, 0, "LOADCOM = 3", OK},
    {3, 0, "LOADCOM -3", BAD},
    // LOADSEQ: real coefficients.
    {4, 0, "LOADSEQ = 1.0, 0.5, -2.", OK},
    {4, 0, "LOADSEQ 1.0 2.0", OK},
    {4, 0, "LOADSEQ = 1.0, 2", BAD},
    {4, 0, "LOADSEQ =", BAD},
    // LABEL, TITLE, SUBTITLE: "=" only.
    {5, 0, "LABEL = ANY TEXT 1.5", OK},
    {6, 0, "TITLE = A BEAM", OK},
    {6, 0, "TITLE A BEAM", BAD},
    {7, 0, "SUBTITLE = X", OK},
    {7, 0, "SUBTITLE X", BAD},
    // LINE: rows and a width of 80 or 132, either may be "*".
    {8, 0, "LINE = 60, 132", OK},
    {8, 0, "LINE = 30, 132", OK},
    {8, 0, "LINE = 55, 80", OK},
    {8, 0, "LINE = *, *", OK},
    {8, 0, "LINE = 60", BAD},  // no page width
    {8, 0, "LINE = 60, 100", BAD},
    {8, 0, "LINE = 0, 80", BAD},
    {8, 0, "LINE 60, 80", BAD},
    // ECHO.
    {9, 0, "ECHO = SORT", OK},
    {9, 0, "ECHO = UNSORT", OK},
    {9, 0, "ECHO = BOTH", OK},
    {9, 0, "ECHO = NONE", OK},
    {9, 0, "ECHO = SORT(GRID, CBAR)", OK},
    {9, 0, "ECHO = UNSO", BAD},
    {9, 0, "ECHO = 1", BAD},
    {9, 0, "ECHO SORT", BAD},
    // APRINT, DPRINT, UPRINT: an integer or a word over 5 characters.
    {10, 0, "APRINT = FIRSTS", OK},
    {10, 0, "APRINT = FLAST", OK},
    {10, 0, "APRINT = -1", OK},
    {26, 0, "DPRINT = LAST", OK},
    {83, 0, "UPRINT = NONE", OK},
    {10, 0, "APRINT = LASTX", BAD},
    {10, 0, "APRINT = 1.0", BAD},
    // Selections by a positive set identifier.
    {11, 0, "LOAD = 10", OK},
    {14, 0, "SPC = 1", OK},
    {22, 0, "METHOD = 5", OK},
    {66, 0, "CBMETHOD = 2", OK},
    {86, 0, "RCROSS = 4", OK},
    {11, 0, "LOAD = 0", BAD},
    {13, 0, "TEMP = ALL", BAD},
    {14, 0, "SPC 10", BAD},
    // Output requests.
    {16, 0, "DISP = ALL", OK},
    {16, 0, "DISP = 5", OK},
    {16, 0, "DISP = POST", OK},
    {16, 0, "DISP = POST, ALL", OK},
    {18, 0, "STRESS = BOTH, 3", OK},
    {16, 0, "DISP = NONE, 0", OK},  // the second field is read behind POST and BOTH only
    {16, 0, "DISP = POST 0", BAD},
    {16, 0, "DISP = POST, NONE", BAD},
    {43, 0, "ESE = 0", BAD},
    {17, 0, "FORCE = SOME", BAD},
    // DESIGN.
    {25, 0, "DESIGN = SHAPE", OK},
    {25, 0, "DESIGN = MAT", OK},
    {25, 0, "DESIGN = SHAPES", BAD},
    {25, 0, "DESIGN = 1", BAD},
    // MASS, VOLUME, SUMMARY, DRESP2: an integer or YES / NO over 3 characters.
    {30, 0, "MASS = YES", OK},
    {31, 0, "VOLUME = YESS", OK},
    {32, 0, "SUMMARY = 2", OK},
    {33, 0, "DRESP2 = NOT", BAD},
    // SENSITIVITY.
    {34, 0, "SENSITIVITY = PRINT", OK},
    {34, 0, "SENSITIVITY = PRINTS", BAD},
    // DYNOUTPUT, POSTOUTPUT, DVGRID.
    {36, 0, "DYNOUTPUT = MAGNITUDE", OK},
    {36, 0, "DYNOUTPUT = MAG", BAD},
    {42, 0, "POSTOUTPUT = GLOBAL", OK},
    {42, 0, "POSTOUTPUT = LOCAL", BAD},
    {44, 0, "DVGRID = PRINT", OK},
    {44, 0, "DVGRID = ALL", BAD},
    // SHAPE, BASIS / PERT.
    {45, 0, "SHAPE = POST", OK},
    {46, 0, "PERT = NONE", OK},
    {46, 0, "BASIS = PRINT", BAD},
    // MPRINT.
    {48, 0, "MPRINT = FIRST", OK},
    {48, 0, "MPRINT = LAST", BAD},
    // KAA, MAA, KAASENS, MAASENS.
    {49, 0, "KAA = DMIG", OK},
    {52, 0, "MAASENS = POST", OK},
    {50, 0, "MAA = 1", BAD},
    // MAAUSER, GRAPH: YES / NO over 4 characters.
    {53, 0, "MAAUSER = 3", OK},
    {56, 0, "GRAPH = NO", OK},
    {56, 0, "GRAPH = YESS", BAD},
    // SUPORT.
    {54, 0, "SUPORT = AUTO", OK},
    {54, 0, "SUPPORT = 5", OK},
    {54, 0, "SUPORT = 0", BAD},
    // TIMES.
    {57, 0, "TIMES = SCREEN", OK},
    {57, 0, "TIMES = 0", OK},
    {57, 0, "TIMES = SCREE", BAD},
    // MODTRK: NO over 2, ALL or YES over 3 characters.
    {60, 0, "MODTRK = NOPE", OK},
    {60, 0, "MODTRK = YES", OK},
    {60, 0, "MODTRK = ALLX", OK},
    {60, 0, "MODTRK = YE", BAD},
    {60, 0, "MODTRK = 1", BAD},
    // TVAR.
    {61, 0, "TVAR = PRINT", OK},
    {61, 0, "TVAR = ALL", OK},
    {61, 0, "TVAR = USER", OK},
    {61, 0, "TVAR = NON", BAD},
    // TSURF: YES with identifiers 1..100, at most 13 fields; NO alone.
    {63, 0, "TSURF = YES", OK},
    {63, 0, "TSURF = YES, 10, 20", OK},
    {63, 0, "TSURF = YES, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100", OK},      // 13 fields
    {63, 0, "TSURF = YES, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11", BAD},  // 14 fields
    {63, 0, "TSURF = YES, 101", BAD},
    {63, 0, "TSURF = YES, 0", BAD},
    {63, 0, "TSURF = NO", OK},
    {63, 0, "TSURF = NO, 5", BAD},
    {63, 0, "TSURF = MAYBE", BAD},
    // GRMASS.
    {67, 0, "GRMASS = POST", OK},
    {67, 0, "GRMASS = NO", OK},
    {67, 0, "GRMASS = YES", BAD},
    // SSOL: YES optionally followed by FIXN..., NO alone, at most 4 fields.
    {71, 0, "SSOL = YES", OK},
    {71, 0, "SSOL = YES, FIXNODE", OK},
    {71, 0, "SSOL = YES, 3", BAD},
    {71, 0, "SSOL = YES, FIXN, 1", BAD},
    {71, 0, "SSOL = NO", OK},
    {71, 0, "SSOL = NO, FIXN", BAD},
    // AUTORIB: id, five positive reals, optional count of 0 or more.
    {72, 0, "AUTORIB = 1, 1.0, 2.0, 3.0, 4.0, 5.0", OK},
    {72, 0, "AUTORIB = 1, 1.0, 2.0, 3.0, 4.0, 5.0, 0", OK},
    {72, 0, "AUTORIB = 1, 1.0, 2.0, 3.0, 4.0, 5.0, -1", BAD},
    {72, 0, "AUTORIB = 1, 1.0, 0.0, 3.0, 4.0, 5.0", BAD},
    {72, 0, "AUTORIB = 1, 1.0, 2, 3.0, 4.0, 5.0", BAD},
    {72, 0, "AUTORIB = 1, 1.0, 2.0, 3.0, 4.0", BAD},
    {72, 0, "AUTORIB = 0, 1.0, 2.0, 3.0, 4.0, 5.0", BAD},
    // MCONTRIB, ALOAD.
    {73, 0, "MCONTRIB = ALL", OK},
    {73, 0, "MCONTRIB = 0", BAD},
    {75, 0, "ALOAD = DMIG", OK},
    {75, 0, "ALOAD = -1", OK},
    {75, 0, "ALOAD = ALL", BAD},
    // Matrix requests: a name of at most 8 characters.
    {77, 0, "K2GG = KMATRIX1", OK},
    {80, 0, "P2G = PVEC", OK},
    {78, 0, "K2PP = KMATRIX12", kSyntaxLongMatrix},
    {79, 0, "M2GG = 5", BAD},
    {79, 0, "M2GG MASS", BAD},
    // THICKNESS, DENSITY, K4AA, NSM.
    {81, 0, "THICKNESS = POST", OK},
    {82, 0, "DENSITY = YES", BAD},
    {90, 0, "K4AA = DMIG", OK},
    {90, 0, "K4AA = POST", BAD},
    {95, 0, "NSM = 3", OK},
    {95, 0, "NSM = ALL", BAD},
    // Statements without a form are accepted whatever their fields.
    {96, 0, "ESLOAD", OK},
    {55, 0, "DVSHAPE 1.5 X", OK},
    {58, 0, "ECHOON X", OK},
    {97, 0, "WHATEVER", OK},
    {-1, 0, "WHATEVER", OK},
};

class SolutionSyntax : public RunTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(SolutionSyntax, ReturnsTheMessageCodeOfTheForm) {
    const SyntaxCase& c = GetParam();
    std::string line = c.line;
    CardFields fields = CardFields::statement();
    int nfield = 0;
    int ierr = 0;
    kv12is(line, 256, fields, 8, nfield, 20, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(kv12cc(c.code, c.previous, fields, nfield), c.expected);
    int msgcode = -7;
    kv12cc(c.code, c.previous, fields, nfield, msgcode);
    EXPECT_EQ(msgcode, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, SolutionSyntax, ::testing::ValuesIn(kCases));

class SolutionSyntaxOutput : public RunTest {};

TEST_F(SolutionSyntaxOutput, PrintsNothing) {
    UnitCapture printed(kvc11i(4));
    std::string line = "LOAD = 0";
    CardFields fields = CardFields::statement();
    int nfield = 0;
    int ierr = 0;
    kv12is(line, 256, fields, 8, nfield, 20, ierr);
    EXPECT_EQ(kv12cc(11, 0, fields, nfield), kSyntaxWrong);
    EXPECT_EQ(printed.text(), "");
}

}  // namespace
}  // namespace kelvora
