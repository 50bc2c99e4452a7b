#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/entry_codes.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

class EntryCodesTest : public RunTest {};

struct NameCase {
    int code;
    const char* name;  // as printed, ten characters
};

TEST_F(EntryCodesTest, CodeToPrintedName) {
    const NameCase cases[] = {
        // Section markers and continuation.
        {-99, "CEND      "},
        {-98, "BEGIN BULK"},
        {0, "+         "},
        // Bulk data, both ranges, ends of the ranges and the slashed name.
        {1, "GRID      "},
        {12, "CTETRA    "},
        {57, "DRESP2/3  "},
        {67, "PBEAM     "},
        {69, "DRESPU    "},
        {99, "DELAY     "},
        {300, "DPHASE    "},
        {328, "INCLUDE   "},
        {329, "INCLUDF   "},
        {376, "PBEAML    "},
        {387, "DSELECT   "},
        // Solution control and its negative mirror.
        {101, "SET       "},
        {-1, "SET       "},
        {107, "SUBTITLE  "},
        {-7, "STITLE    "},
        {120, "SPCFORCE  "},
        {-20, "SPCF      "},
        {124, "CENTRIFUGL"},
        {-24, "CENTRIFUGL"},
        {134, "SENSITIVTY"},
        {138, "ACCELERATN"},
        {146, "BASIS/PERT"},
        {158, "ECHOON    "},
        {187, "SDISPLACE "},
        {196, "ESLOAD    "},
        {-96, "ESLOAD    "},
        // Executive control.
        {201, "ID        "},
        {209, "SENSITIVTY"},
        {210, "DIRXSV    "},
        {217, "KVUSER    "},
        {221, "DRESP3    "},
        {223, "KVMASS    "},
        {230, "ESLCONF   "},
        // Codes without a statement.
        {68, "UNKNOWN   "},
        {100, "UNKNOWN   "},
        {197, "UNKNOWN   "},
        {200, "UNKNOWN   "},
        {231, "UNKNOWN   "},
        {299, "UNKNOWN   "},
        {388, "UNKNOWN   "},
        {998, "UNKNOWN   "},
        {999, "UNKNOWN   "},
        {999999, "UNKNOWN   "},
        {-97, "UNKNOWN   "},
        {-100, "UNKNOWN   "},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(kv1298(c.code), c.name) << "code " << c.code;
        std::string out = "stale";
        kv1298(c.code, out);
        EXPECT_EQ(out, c.name) << "code " << c.code;
    }
}

TEST_F(EntryCodesTest, EveryPrintedNameIsTenCharacters) {
    for (int code = -120; code <= 1000; ++code) EXPECT_EQ(kv1298(code).size(), 10u) << code;
}

TEST_F(EntryCodesTest, NegativeSolutionCodesMirrorPositiveOnes) {
    for (int k = 1; k <= 96; ++k) {
        if (k == 7 || k == 20) continue;
        EXPECT_EQ(kv1298(-k), kv1298(100 + k)) << k;
    }
}

struct LabelCase {
    const char* label;
    int code;
    bool report;  // the unrecognised-label report is written
};

TEST_F(EntryCodesTest, LabelToEntryCode) {
    const LabelCase cases[] = {
        // Longest row wins over its prefixes.
        {"TEMPD", 23, false},
        {"TEMP", 24, false},
        {"SPC", 310, false},
        {"SPC1", 35, false},
        {"SPCD", 36, false},
        {"SPCADD", 341, false},
        {"MPC", 37, false},
        {"MPCADD", 359, false},
        {"FORCE1", 26, false},
        {"MOMENT1", 28, false},
        {"FREQ", 94, false},
        {"FREQ2", 96, false},
        {"EIGRL", 352, false},
        {"PBARL", 345, false},
        {"PBEAML", 376, false},
        {"PELASH", 305, false},
        {"DVGRIDC", 316, false},
        {"DMATCH2", 374, false},
        {"DVSET1", 351, false},
        {"BAROR", 49, false},
        {"BEAMOR", 344, false},
        {"TSYM3", 334, false},
        {"PCOMP", 311, false},
        {"DRESP2", 57, false},
        {"DRESP3", 82, false},
        {"INCLUDE", 328, false},
        // Further spellings.
        {"DESVAR", 53, false},
        {"DVAR", 53, false},
        {"DOPTPRM", 55, false},
        {"DCONSTR", 50, false},
        {"DESOBJ", 52, false},
        {"DVPREL1", 60, false},
        {"DVPREL2", 61, false},
        {"DVPREL3", 62, false},
        {"CQUADR", 2, false},
        {"CTRIAR", 7, false},
        {"FINDEXN", 382, false},
        {"SUPORT1", 322, false},
        {"SUPPORT1", 322, false},
        // Plain prefix rows match longer labels.
        {"GRIDX", 1, false},
        {"TICKLE", 358, false},
        {"MPCX", 37, false},
        // Rows that compare blanks after the name.
        {"CTETRA", 12, false},
        {"CTETRA  ", 12, false},
        {"CTETRAX", kUnknownEntry, true},
        {"USET", 367, false},
        {"USET1", 368, false},
        {"NSM", 377, false},
        {"NSM1", 378, false},
        {"NSML", 379, false},
        {"NSML1", 380, false},
        {"NSMX", kUnknownEntry, true},
        {"ASET2", 319, false},
        {"ASET3", 320, false},
        {"ASET21", kUnknownEntry, true},
        {"DLIB", 70, false},
        {"DLIB   X", 70, false},
        {"DLIBX", kUnknownEntry, true},
        // Only the first eight characters count.
        {"CTETRA  TAIL", 12, false},
        // Continuation marks.
        {"+", 0, false},
        {"+ABC", 0, false},
        // No entry; the comparison is exact (no upper-casing here).
        {"grid", kUnknownEntry, true},
        {"FOO", kUnknownEntry, true},
    };
    for (const LabelCase& c : cases) {
        UnitCapture out(kvc11i(4));
        EXPECT_EQ(kv12tb(c.label), c.code) << c.label;
        EXPECT_EQ(!out.lines().empty(), c.report) << c.label;
    }
}

TEST_F(EntryCodesTest, EveryBulkNameFindsItsOwnCode) {
    UnitCapture out(kvc11i(4));
    for (int code = 1; code <= 387; ++code) {
        if (code == 68 || (code > 99 && code < 300)) continue;
        std::string label(kv1298(code).substr(0, 8));
        if (code == 57) label = "DRESP2";  // printed as DRESP2/3
        EXPECT_EQ(kv12tb(label), code) << label;
    }
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(EntryCodesTest, UnrecognisedLabelReportLayoutAndNoTally) {
    UnitCapture out(kvc11i(4));
    int code = -1;
    kv12tb("CTETRAX", code);
    EXPECT_EQ(code, kUnknownEntry);
    EXPECT_EQ(kv12tb(""), kUnknownEntry);
    const Lines expected = {
        "     ERROR MESSAGE FROM SUBROUTINE KV12TB",
        "     UNRECOGNIZED DATA STATEMENT HAS BEEN FOUND.",
        "     THE LABEL IS:CTETRAX ",
        "",
        "     ERROR MESSAGE FROM SUBROUTINE KV12TB",
        "     UNRECOGNIZED DATA STATEMENT HAS BEEN FOUND.",
        "     THE LABEL IS:        ",
        "",
    };
    EXPECT_EQ(out.lines(), expected);
    EXPECT_EQ(tally_counts().error_codes, 0);
    EXPECT_EQ(tally_counts().warning_codes, 0);
}

struct PropertyCase {
    int type;
    std::size_t length;
    const char* name;
};

TEST_F(EntryCodesTest, PropertyTypeNames) {
    const PropertyCase cases[] = {
        {0, 8, "PROPERTY"},   {0, 10, "PROPERTY  "}, {1, 10, "PROD      "},
        {3, 8, "PSHELL  "},   {8, 4, "PSHE"},        {13, 10, "PCOMP     "},
        {15, 8, "PVECTOR "},  {18, 8, "PK2UU   "},   {20, 10, "PGAP      "},
        {21, 8, "        "},  {-1, 10, "          "},
    };
    for (const PropertyCase& c : cases) {
        EXPECT_EQ(kv1258(c.type, c.length), c.name) << c.type;
        std::string out;
        kv1258(c.type, out, c.length);
        EXPECT_EQ(out, c.name) << c.type;
    }
}

}  // namespace
}  // namespace kelvora
