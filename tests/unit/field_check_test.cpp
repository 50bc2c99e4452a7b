#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "input/card_fields.hpp"
#include "input/field_check.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

// One field value: kind with its real, integer or text.
struct Val {
    int kind;
    double r;
    int i;
    const char* text;
};
Val R(double x) { return {kFieldReal, x, 0, ""}; }
Val I(int n) { return {kFieldInteger, 0.0, n, ""}; }
Val T(const char* s) { return {kFieldText, 0.0, 0, s}; }
const Val B{kFieldEmpty, 0.0, 0, ""};

const FieldTypeCodes kAllAny = {"GRID", "ANY", "ANY", "ANY", "ANY",
                                "ANY",  "ANY", "ANY", "ANY", "ANY"};

class FieldCheckTest : public RunTest {
protected:
    void put(int k, const Val& v) { fields.set(k, v.kind, v.r, v.i, v.text); }
    bool fits(const Val& v, const char* type) {
        put(2, v);
        return field_fits_type(fields, 2, type);
    }

    CardFields fields = CardFields::bulk();
};

// The block printed for one bad field of a GRID card.
Lines bad_field_block(int field, const std::string& expected) {
    char field_line[80];
    std::snprintf(field_line, sizeof field_line, "     DATA STATEMENT : GRID       , FIELD #: %3d.", field);
    return {"",
            "     ERROR MESSAGE FROM SUBROUTINE     KV12CK",
            "     ERROR CODE =  129002",
            "     FORMAT ERROR WAS DETECTED.",
            field_line,
            "     THE EXPECTED VALUE SHOULD BE:",
            "      " + expected};
}

struct TypeCase {
    const char* code;
    Val accepted;
    Val refused;
    const char* expected;  // the expected-value text, exactly as printed
};

const TypeCase kTypeCases[] = {
    {"REA", R(-2.5), I(5), "REAL"},
    {"RGT0", R(0.5), R(0.0), "REAL >   0"},
    {"RGE0", R(0.0), R(-0.5), "REAL > = 0"},
    {"RLT0", R(-0.5), R(0.0), "REAL <   0"},
    {"RLE0", R(0.0), R(0.5), "REAL < = 0"},
    {"RNE0", R(-1.0), R(0.0), "REAL < > 0"},
    {"REQ0", R(0.0), R(1.0), "REAL = 0"},
    {"REALB", B, I(5), "REAL          OR   BLANK"},
    {"RGT0B", B, R(0.0), "REAL >   0    OR   BLANK"},
    {"RGE0B", R(0.0), T("ABC"), "REAL > = 0    OR   BLANK"},
    {"RLT0B", B, R(0.0), "REAL <   0    OR   BLANK"},
    {"RLE0B", R(0.0), R(1e-3), "REAL < = 0    OR   BLANK"},
    {"RNE0B", B, R(0.0), "REAL < > 0    OR   BLANK"},
    {"REQ0B", R(0.0), I(0), "REAL = 0    OR   BLANK"},
    {"REALC", T("ABC"), I(1), "REAL          OR   CHARACTER OR BLANK"},
    {"RGT0C", T("X"), R(-1.0), "REAL >   0    OR   CHARACTER OR BLANK"},
    {"RGE0C", B, R(-1.0), "REAL > = 0    OR   CHARACTER OR BLANK"},
    {"RLT0C", R(-1.0), R(0.0), "REAL <   0    OR   CHARACTER OR BLANK"},
    {"RLE0C", R(0.0), R(2.0), "REAL < = 0    OR   CHARACTER OR BLANK"},
    {"RNE0C", T("W"), R(0.0), "REAL < > 0    OR   CHARACTER OR BLANK"},
    {"REQ0C", R(0.0), R(3.0), "REAL = 0    OR   CHARACTER OR BLANK"},
    {"REAINT", I(-7), B, "REAL          OR   INTEGER"},
    {"RGTINT", I(-3), R(0.0), "REAL >   0    OR   INTEGER"},
    {"RGEINT", R(0.0), R(-1.0), "REAL > = 0    OR   INTEGER"},
    {"RLTINT", R(-1.0), T("ABC"), "REAL <   0    OR   INTEGER"},
    {"RLEINT", I(0), R(0.5), "REAL < = 0    OR   INTEGER"},
    {"RNEINT", R(2.0), R(0.0), "REAL < > 0    OR   INTEGER"},
    {"REAIGT", I(1), I(0), "REAL          OR   INTEGER > 0"},
    {"RGTIGT", R(0.1), I(0), "REAL >   0    OR   INTEGER > 0"},
    {"RGEIGT", R(0.0), I(0), "REAL > = 0    OR   INTEGER > 0"},
    {"RLTIGT", I(5), R(0.0), "REAL <   0    OR   INTEGER > 0"},
    {"RLEIGT", R(0.0), B, "REAL < = 0    OR   INTEGER > 0"},
    {"RNEIGT", R(-1.0), I(0), "REAL < > 0    OR   INTEGER > 0"},
    {"REAIGE", I(0), I(-1), "REAL          OR   INTEGER > = 0"},
    {"RGTIGE", I(0), R(0.0), "REAL >   0    OR   INTEGER > = 0"},
    {"RGEIGE", R(0.0), I(-1), "REAL > = 0    OR   INTEGER > = 0"},
    {"RLTIGE", R(-2.0), R(0.0), "REAL <   0    OR   INTEGER > = 0"},
    {"RLEIGE", I(3), R(1.0), "REAL < = 0    OR   INTEGER > = 0"},
    {"RNEIGE", R(1.0), I(-1), "REAL < > 0    OR   INTEGER > = 0"},
    {"RIGT0B", R(-9.0), I(0), "REAL   OR   INTEGER > 0    OR   BLANK"},
    {"RIGE0B", I(0), I(-1), "REAL   OR   INTEGER >= 0    OR   BLANK"},
    {"RI1T3B", I(3), I(4), "REAL       OR   INTEGER = {1,2,3}  OR   BLANK"},
    {"RI0TMB", I(1000000), I(1000001), "REAL  OR   0 <= INTEGER <= 1000000 OR   BLANK"},
    {"INTE", I(-4), R(1.0), "INTEGER"},
    {"IGT0", I(1), I(0), "INTEGER >   0"},
    {"IGE0", I(0), I(-1), "INTEGER > = 0"},
    {"I0T1", I(1), I(2), "INTEGER = {0,1}"},
    {"I1T3", I(1), I(0), "INTEGER = {1,2,3}"},
    {"I1T6", I(6), I(0), "INTEGER = {1 OR 2 OR 3 OR 4 OR 5 OR 6}"},
    {"I0T6", I(0), I(7), "INTEGER = {0 OR 1 OR 2 OR 3 or 4 OR 5 OR 6}"},
    {"I1C6", I(123456), I(112), "INTEGER = ANY COMB. 1-6 WITH NO IMBEDDED BLANKS"},
    {"I7O1C6", I(7), I(8), "INTEGER = 7 OR ANY COMB. 1-6 WITH NO IMBEDDED BLANKS"},
    {"IEM1", I(-1), I(1), "INTEGER = {-1}"},
    {"IM1GT", I(-1), I(0), "{-1}         OR   INT > 0"},
    {"IM1GE", I(-1), I(-2), "INT >= -1"},
    {"INTEB", B, R(1.0), "INT           OR   BLANK"},
    {"IGT0B", B, I(0), "INT >  0      OR   BLANK"},
    {"IGE0B", I(0), I(-1), "INT >= 0      OR   BLANK"},
    {"I0T1B", B, I(2), "INT= {0,1}    OR   BLANK"},
    {"I1T3B", I(2), T("ABC"), "INT= {1,2,3}  OR   BLANK"},
    {"I0T6B", I(0), I(7), "INT= {0 or 1 or 2 or 3 or 4 or 5 or 6}  OR BLANK"},
    {"I1T6B", B, I(0), "INT= {1 or 2 or 3 or 4 or 5 or 6}  OR BLANK"},
    {"I1C6B", B, I(7), "ANY COMB. 1-6 WITH NO IMBEDDED BLANKS OR BLANK"},
    {"I1C6B0", I(0), I(1000000), "0 OR ANY COMB. 1-6 WITH NO IMBEDDED BLANKS OR BLANK"},
    {"IEM1B", B, I(0), "INT= {-1}     OR   BLANK"},
    {"IM1GTB", I(1), I(0), "{-1}       OR   INT > 0      OR   BLANK"},
    {"IM1GEB", B, I(-2), "INT >= -1  OR BLANK"},
    {"INTBCD", T("WORD"), R(1.0), "INTEGER OR WORD"},
    {"IGTBCD", B, I(0), "INTEGER > 0  OR WORD"},
    {"IGEBCD", I(0), I(-1), "INTEGER >= 0  OR WORD"},
    {"INTTHB", T("thru"), T("ABC"), "INTEGER OR THRU OR BLANK"},
    {"IGTTHB", I(1), I(0), "INTEGER > 0  OR THRU OR BLANK"},
    {"IGETHB", B, T("THR"), "INTEGER >= 0  OR THRU OR BLANK"},
    {"BCD", T("ABC"), I(1), "WORD OR BLANK"},
    {"NBC", T("ABC"), B, "NON BLANK CHARACTER"},
    {"BLNK", B, T("ABC"), "CHAR    = BLANK"},
    {"THRU", T("THRUX"), I(1), "USE WORD THRU OR AN INTEGER NUMBER OR BLANK"},
};

TEST_F(FieldCheckTest, VocabularyIsTheSeventyEightCodes) {
    std::set<std::string> expected = {"ANY"};
    for (const TypeCase& c : kTypeCases) expected.insert(c.code);
    ASSERT_EQ(expected.size(), 78u);
    std::set<std::string> held;
    for (const FieldTypeCode& t : field_type_codes()) held.insert(std::string(t.code));
    EXPECT_EQ(held, expected);
    for (const TypeCase& c : kTypeCases) {
        EXPECT_EQ(field_type_expected(c.code), c.expected) << c.code;
        // A code given with its trailing blanks is the same code.
        EXPECT_EQ(field_type_expected(std::string(c.code) + "  "), c.expected) << c.code;
    }
    EXPECT_EQ(field_type_expected("XYZ"), "");
}

TEST_F(FieldCheckTest, EveryCodeAcceptsAndRefusesWithItsExpectedText) {
    int n = 0;
    for (const TypeCase& c : kTypeCases) {
        // Spread the codes over fields 2 to 10.
        const int f = 2 + (n++ % 9);
        FieldTypeCodes types = kAllAny;
        types[static_cast<std::size_t>(f - 1)] = c.code;

        reset_tally();
        {
            UnitCapture out(kvc11i(4));
            fields.clear();
            put(f, c.accepted);
            EXPECT_EQ(kv12ck(1, fields, types), 0) << c.code;
            EXPECT_TRUE(out.lines().empty()) << c.code;
        }
        {
            UnitCapture out(kvc11i(4));
            fields.clear();
            put(f, c.refused);
            int nbad = -1;
            kv12ck(1, fields, types, nbad);
            EXPECT_EQ(nbad, 1) << c.code;
            EXPECT_EQ(out.lines(), bad_field_block(f, c.expected)) << c.code;
            EXPECT_EQ(tally_count(129002), 1) << c.code;
        }
    }
}

TEST_F(FieldCheckTest, AnyNeverFails) {
    for (const Val& v : {R(-1.0), R(0.0), I(-5), I(0), T("ABC"), T(" X"), B})
        EXPECT_TRUE(fits(v, "ANY"));
}

struct FitCase {
    const char* code;
    Val value;
    bool fits;
};

TEST_F(FieldCheckTest, AcceptanceAtTheEdges) {
    const FitCase cases[] = {
        // REALB: an integer fails, blank and a real pass.
        {"REALB", I(5), false}, {"REALB", B, true}, {"REALB", R(5.0), true},
        {"REALB", T("ABC"), false},
        // IGT0B.
        {"IGT0B", B, true}, {"IGT0B", I(0), false}, {"IGT0B", I(1), true},
        {"IGT0B", T("ABC"), false}, {"IGT0B", R(1.0), false},
        // Component codes.
        {"I1C6", I(0), true}, {"I1C6", I(1), true}, {"I1C6", I(12), true},
        {"I1C6", I(123456), true}, {"I1C6", I(654321), true}, {"I1C6", I(7), false},
        {"I1C6", I(17), false}, {"I1C6", I(112), false}, {"I1C6", I(-1), false},
        {"I1C6", I(1000000), false}, {"I1C6", B, false},
        {"I1C6B", B, true}, {"I1C6B", I(0), true}, {"I1C6B", I(35), true}, {"I1C6B", T("A"), false},
        {"I1C6B0", B, true}, {"I1C6B0", I(0), true}, {"I1C6B0", I(35), true},
        {"I1C6B0", I(70), false},
        {"I7O1C6", I(7), true}, {"I7O1C6", I(0), true}, {"I7O1C6", I(246), true},
        {"I7O1C6", I(77), false}, {"I7O1C6", B, true}, {"I7O1C6", T("ABC"), true},
        {"I7O1C6", R(7.0), false},
        // RI0TMB.
        {"RI0TMB", I(0), true}, {"RI0TMB", I(1000000), true}, {"RI0TMB", I(-1), false},
        {"RI0TMB", I(1000001), false}, {"RI0TMB", R(-1.0e9), true}, {"RI0TMB", B, true},
        {"RI1T3B", I(1), true}, {"RI1T3B", I(0), false}, {"RI1T3B", R(99.0), true},
        // -1 families.
        {"IM1GT", I(-1), true}, {"IM1GT", I(1), true}, {"IM1GT", I(0), false},
        {"IM1GT", I(-2), false}, {"IM1GE", I(-1), true}, {"IM1GE", I(0), true},
        {"IM1GE", I(-2), false}, {"IEM1", I(-1), true}, {"IEM1", I(0), false},
        {"IEM1", I(1), false}, {"IEM1", I(-2), false}, {"IM1GTB", B, true},
        // Ranges.
        {"I0T1", I(0), true}, {"I0T1", I(-1), false}, {"I1T3", I(3), true}, {"I1T3", I(4), false},
        {"I1T6", I(1), true}, {"I1T6", I(7), false}, {"I0T6", I(6), true}, {"I0T6", I(-1), false},
        // THRU forms.
        {"INTTHB", B, true}, {"INTTHB", I(12), true}, {"INTTHB", T("THRU"), true},
        {"INTTHB", T("thru"), true}, {"INTTHB", T("THRUX"), true}, {"INTTHB", T("ABC"), false},
        {"INTTHB", R(1.0), false}, {"IGTTHB", I(0), false}, {"IGETHB", I(0), true},
        {"THRU", T("thru"), true}, {"THRU", T("ThRu"), true}, {"THRU", B, false},
        {"THRU", T(" THRU"), false}, {"THRU", I(5), false}, {"THRU", T("THR"), false},
        // Words.
        {"NBC", B, false}, {"NBC", T(" ABC"), false}, {"NBC", T("ABC"), true},
        {"NBC", I(1), false}, {"BCD", B, true}, {"BCD", R(1.0), false},
        {"INTBCD", I(-3), true}, {"IGTBCD", T("X"), true}, {"IGEBCD", I(-1), false},
        {"REALC", R(-1.0), true}, {"REALC", B, true},
        // A text whose first character is blank counts as blank.
        {"IGT0B", T("  "), true}, {"REALB", T(" X"), true},
        // Codes outside the vocabulary take nothing.
        {"XYZ", I(1), false}, {"XYZ", R(1.0), false}, {"XYZ", T("A"), false}, {"XYZ", B, false},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(fits(c.value, c.code), c.fits)
            << c.code << " kind " << c.value.kind << " r " << c.value.r << " i " << c.value.i
            << " text '" << c.value.text << "'";
    }
}

TEST_F(FieldCheckTest, BlnkTakesTextOnlyWhileModuleFiveIsTraced) {
    EXPECT_TRUE(fits(B, "BLNK"));
    EXPECT_FALSE(fits(T("ABC"), "BLNK"));
    EXPECT_FALSE(fits(I(1), "BLNK"));
    EXPECT_FALSE(fits(R(1.0), "BLNK"));
    kvc12e(5) = 1;
    EXPECT_TRUE(fits(T("ABC"), "BLNK"));
    EXPECT_TRUE(fits(B, "BLNK"));
    EXPECT_FALSE(fits(I(1), "BLNK"));
    EXPECT_FALSE(fits(R(1.0), "BLNK"));
}

TEST_F(FieldCheckTest, EveryBadFieldIsReportedInOrder) {
    const FieldTypeCodes types = {"GRID", "IGT0", "IGT0", "REA", "REA",
                                  "REA",  "IGT0B", "IGT0B", "I1C6B", "ANY"};
    put(2, I(10));
    put(3, I(0));     // bad
    put(4, R(1.0));
    put(5, I(2));     // bad
    put(6, R(0.0));
    put(7, B);
    put(8, I(3));
    put(9, I(7));     // bad
    put(10, T("+C1"));
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(kv12ck(1, fields, types), 3);
    Lines expected;
    for (const auto& [f, text] : {std::pair<int, const char*>{3, "INTEGER >   0"},
                                  {5, "REAL"},
                                  {9, "ANY COMB. 1-6 WITH NO IMBEDDED BLANKS OR BLANK"}}) {
        Lines block = bad_field_block(f, text);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    EXPECT_EQ(out.lines(), expected);
    EXPECT_EQ(tally_count(129002), 3);
}

TEST_F(FieldCheckTest, CleanCardPrintsNothing) {
    const FieldTypeCodes types = {"GRID", "IGT0", "IGE0B", "REA", "REA", "REA", "IGE0B", "I1C6B", "IGE0B", "ANY"};
    put(2, I(10));
    put(4, R(1.0));
    put(5, R(2.0));
    put(6, R(3.0));
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(kv12ck(1, fields, types), 0);
    EXPECT_TRUE(out.lines().empty());
    EXPECT_EQ(tally_counts().error_codes, 0);
}

TEST_F(FieldCheckTest, FieldOneIsNotExamined) {
    put(1, I(5));
    FieldTypeCodes types = kAllAny;
    types[0] = "XYZ";
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(kv12ck(1, fields, types), 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(FieldCheckTest, EntryCodeNamesTheStatement) {
    FieldTypeCodes types = kAllAny;
    types[2] = "IGE0B";
    put(3, I(-1));
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(kv12ck(48, fields, types), 1);
    const Lines lines = out.lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "     DATA STATEMENT : GRDSET     , FIELD #:   3.");
    EXPECT_EQ(lines[6], "      INT >= 0      OR   BLANK");
}

TEST_F(FieldCheckTest, UnknownTypeCodePrintsTheDebuggingLines) {
    FieldTypeCodes types = kAllAny;
    types[3] = "XYZ";
    put(4, I(1));
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(kv12ck(1, fields, types), 1);
    Lines expected = bad_field_block(4, "");
    expected.back() = "       DESCRIBED IN MANUAL VOL. II.";
    for (const char* l : {" ", "  ERROR FOR PROGRAM DEBBUGING, CHECK ROUTINE KV12CK",
                          "  AN ERROR MESSAGE SHOULD PROVIDE MORE INFORMATION",
                          "  INFORMATION OR A VARIABLE TYPE HAS NOT BEEN DEFINED",
                          "  THE TYPE IS:XYZ   "})
        expected.push_back(l);
    EXPECT_EQ(out.lines(), expected);
}

TEST_F(FieldCheckTest, FieldKindOutsideZeroToThreeEndsTheRun) {
    fields.indx(5) = 4;
    UnitCapture out(kvc11i(4));
    EXPECT_THROW(kv12ck(1, fields, kAllAny), FatalStop);
    const Lines expected = {"     ERROR MESSAGE FROM ROUTINE KV12CK.",
                            "     ERROR FOR PROGRAM DEBBUGING, INDEX SHOULD BE 1,2 OR 3",
                            "        ***** CALL TOLMA ***** "};
    EXPECT_EQ(out.lines(), expected);
    fields.indx(5) = -1;
    EXPECT_THROW(kv12ck(1, fields, kAllAny), FatalStop);
}

// Scalar point references.

const std::vector<std::int32_t> kSpoints = {3, 7, 11, 20};

TEST_F(FieldCheckTest, Kv1220ReportsAGridIdThatIsAScalarPoint) {
    struct Case {
        int id, component;
        bool empty_list;
        int nerr, position;
    };
    const Case cases[] = {
        {11, 3, false, 1, 3},  // a scalar point given with a component
        {12, 3, false, 0, 0},  // not a scalar point
        {11, 0, false, 0, 0},  // component 0: not looked up
        {11, 3, true, 0, 0},   // empty list: not looked up
    };
    for (const Case& c : cases) {
        reset_tally();
        UnitCapture out(kvc11i(4));
        int iarg[10] = {366};
        int position = -5;
        std::span<const std::int32_t> list(kSpoints);
        if (c.empty_list) list = {};
        int nerr = -1;
        kv1220(c.id, c.component, list, position, iarg, nerr);
        EXPECT_EQ(nerr, c.nerr) << c.id;
        EXPECT_EQ(position, c.position) << c.id;
        EXPECT_EQ(tally_count(129094), c.nerr) << c.id;
        if (c.nerr == 1) {
            EXPECT_EQ(iarg[1], c.id);
            const Lines lines = out.lines();
            ASSERT_GE(lines.size(), 3u);
            EXPECT_EQ(lines[1], "     ERROR MESSAGE FROM SUBROUTINE     KV1220");
            EXPECT_EQ(lines[2], "     ERROR CODE =  129094");
        } else {
            EXPECT_TRUE(out.lines().empty()) << c.id;
        }
    }
}

TEST_F(FieldCheckTest, Kv1221ReportsAMissingScalarPoint) {
    struct Case {
        int id, component;
        bool empty_list;
        int nerr, position;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0},   // no id: nothing to check
        {7, 0, false, 0, 2},   // an existing scalar point
        {20, 0, false, 0, 4},  // the last row
        {8, 0, false, 1, 0},   // not a scalar point
        {7, 0, true, 1, 0},    // empty list
        {8, 4, false, 0, 0},   // a grid with a component: not looked up
    };
    for (const Case& c : cases) {
        reset_tally();
        UnitCapture out(kvc11i(4));
        int iarg[10] = {358};
        int position = -5;
        std::span<const std::int32_t> list(kSpoints);
        if (c.empty_list) list = {};
        EXPECT_EQ(kv1221(c.id, c.component, list, position, iarg), c.nerr) << c.id;
        EXPECT_EQ(position, c.position) << c.id;
        EXPECT_EQ(tally_count(129412), c.nerr) << c.id;
        if (c.nerr == 1) {
            EXPECT_EQ(iarg[1], c.id);
            const Lines lines = out.lines();
            ASSERT_GE(lines.size(), 3u);
            EXPECT_EQ(lines[1], "     ERROR MESSAGE FROM SUBROUTINE     KV1221");
            EXPECT_EQ(lines[2], "     ERROR CODE =  129412");
        } else {
            EXPECT_TRUE(out.lines().empty()) << c.id;
        }
    }
}

TEST_F(FieldCheckTest, Kv1295ReportsOnlyPositiveCodes) {
    for (int code : {0, -120003}) {
        UnitCapture out(kvc11i(4));
        int nerr = 2;
        int iarg[10] = {9};
        kv1295("KV12SC", code, nerr, 55, iarg);
        EXPECT_EQ(nerr, 2);
        EXPECT_EQ(iarg[0], 9);
        EXPECT_TRUE(out.lines().empty());
        EXPECT_EQ(tally_counts().error_codes + tally_counts().warning_codes, 0);
    }
    UnitCapture out(kvc11i(4));
    int nerr = 2;
    int iarg[10] = {9};
    kv1295("KV12SC", 120003, nerr, 55, iarg);
    EXPECT_EQ(nerr, 3);
    EXPECT_EQ(iarg[0], 55);
    EXPECT_EQ(tally_count(120003), 1);
    const Lines lines = out.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "     ERROR MESSAGE FROM SUBROUTINE     KV12SC");
    EXPECT_EQ(lines[2], "     ERROR CODE =  120003");
    EXPECT_EQ(lines[3], "     SOMETHING WRONG ON DOPT      ");
}

}  // namespace
}  // namespace kelvora
