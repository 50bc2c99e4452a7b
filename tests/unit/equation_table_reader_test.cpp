// The DEQATN and DTABLE handlers of kv12rv through the bulk reader harness.
#include "design/equation_table_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "design/design_variable_reader.hpp"

namespace kelvora {

class EquationTableReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        design_variable_reader.reset();
        equation_table_reader.reset();
    }
    void TearDown() override {
        design_variable_reader.reset();
        equation_table_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Loads the bulk text and creates the equation and table arrays from the
    // prescan's counts; width is the text row width (kvc11a word 10).
    void prepare(std::string_view bulk, int width = 20000) {
        load(bulk);
        kvc11a(10) = width;
        create_ints("IDEQN", 2 * kvc12d(23));
        create_ints("IEQATN", width * kvc12d(23));
        const int ntab = kvc12d(24);
        create_dbls("RTABL", ntab);
        create_ints("ICTABL", 8 * ntab);
        create_ints("KWORK$", 9 * ntab);
        reader(12) = [](BulkReadContext& c) { kv12rv(c); };
    }

    // The text of row r of IEQATN up to its first blank code, and whether the
    // rest of the row is all blank codes.
    static std::string text(int row, int width = 20000) {
        const Ids all = int_row("IEQATN", width, row);
        std::string out;
        std::size_t k = 0;
        for (; k < all.size() && all[k] != 32; ++k) out += static_cast<char>(all[k]);
        for (; k < all.size(); ++k)
            if (all[k] != 32) return out + "<garbage>";
        return out;
    }

    static Ids codes8(std::string_view label) {
        Ids out;
        for (std::size_t k = 0; k < 8; ++k) out.push_back(k < label.size() ? label[k] : ' ');
        return out;
    }

    static const EquationTableReaderState& st() { return equation_table_reader; }
};

// ---- DEQATN ------------------------------------------------------------------------------

TEST_F(EquationTableReaderTest, EquationTextWithoutBlanks) {
    prepare("DEQATN  7       F(A,B) = A + B\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDEQN"), (Ids{1, 7}));
    EXPECT_EQ(text(1), "F(A,B)=A+B");
    EXPECT_EQ(st().ineqat, 1);
    EXPECT_EQ(st().lasteq, 10);
}

TEST_F(EquationTableReaderTest, LowerCaseEquationIsStoredInUpperCase) {
    prepare("DEQATN,3,f(x)=sin(x)*x\n+,+cos(x)\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(text(1), "F(X)=SIN(X)*X+COS(X)");
    EXPECT_EQ(st().lasteq, 20);
}

TEST_F(EquationTableReaderTest, FirstLineWithoutTextLeavesTheRowBlank) {
    prepare("DEQATN,3\nDEQATN,4\n+,G(Y)=Y\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(ints("IDEQN"), (Ids{1, 3, 2, 4}));
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(2), "G(Y)=Y");
}

TEST_F(EquationTableReaderTest, ContinuationOfAFailedFirstLineIsIgnored) {
    // The bad identification number is the only message; the next DEQATN
    // takes row 1.
    prepare("DEQATN,0,F(A)=A\n+,+B\nDEQATN,5,G(C)=C\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002}));
    EXPECT_EQ(st().ineqat, 1);
    EXPECT_EQ(head("IDEQN", 2), (Ids{1, 5}));
    EXPECT_EQ(text(1), "G(C)=C");
}

TEST_F(EquationTableReaderTest, SeveralEquationsKeepTheirRows) {
    prepare("DEQATN,1,F(A)=A\n+,*2\nDEQATN,2,G(B)=B\n+,/3\n+,-1\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(text(1), "F(A)=A*2");
    EXPECT_EQ(text(2), "G(B)=B/3-1");
}

TEST_F(EquationTableReaderTest, LengthLimitOnAShortRow) {
    // Row width 20: 17 characters on the first line, 3 more fit, the other 9
    // of the continuation are each an error.
    prepare("DEQATN,1,F(A)=A+1234567890\n+,ABCDEFGHIJKL\nENDDATA\n", 20);
    run();
    EXPECT_EQ(codes(), Codes(9, 120037));
    EXPECT_TRUE(output_contains("THE EQUATION LENGTH MUST BE LESS THAN       20."));
    const Ids row = int_row("IEQATN", 20, 1);
    EXPECT_EQ(std::string(row.begin(), row.end()), "F(A)=A+1234567890ABC");
    EXPECT_EQ(st().lasteq, 20);
    EXPECT_EQ(reported_lines(), (std::vector<int>{2}));
}

TEST_F(EquationTableReaderTest, TheCharacterAfterThe20000thIsAnError) {
    // 6 characters on the first line, 277 continuation lines of 72 and one of
    // 52: 20002 characters, the last two beyond the row.
    std::string bulk = "DEQATN,1,F(A)=A\n";
    const std::string full(72, 'B');
    for (int k = 0; k < 277; ++k) bulk += "+," + full + "\n";
    bulk += "+," + std::string(52, 'C') + "\n";
    bulk += "ENDDATA\n";
    prepare(bulk);
    run();
    EXPECT_EQ(codes(), (Codes{120037, 120037}));
    EXPECT_TRUE(output_contains("THE EQUATION LENGTH MUST BE LESS THAN    20000."));
    const Ids row = int_row("IEQATN", 20000, 1);
    EXPECT_EQ(row[19999], 'C');
    EXPECT_EQ(row[19998], 'C');
    EXPECT_EQ(st().lasteq, 20000);
}

TEST_F(EquationTableReaderTest, TextSurvivesALaterCall) {
    // The blank fill runs on the first call only.
    prepare("DEQATN,1,F(A)=A\nPARAM,WTMASS,1.0\nDEQATN,2,G(B)=B\nENDDATA\n");
    run();
    EXPECT_EQ(text(1), "F(A)=A");
    EXPECT_EQ(text(2), "G(B)=B");
}

TEST_F(EquationTableReaderTest, TextStoringForFunctionIndexWords) {
    // The function-index entries keep of each field only its first word.
    load("ENDDATA\n");
    kvc11a(10) = 10;
    create_ints("IFINDX", 2 * 10);
    std::fill(dm_ints("IFINDX").begin(), dm_ints("IFINDX").end(), 32);
    ReaderCard card;
    card.fields.set(1, kFieldText, 0.0, 0, "+");
    card.fields.set(2, kFieldText, 0.0, 0, "ab c");
    card.fields.set(3, kFieldText, 0.0, 0, " XY");
    card.fields.set(4, kFieldText, 0.0, 0, "de\tf");
    card.nfield = 4;
    ListRule list;
    DesignLine line{"KV12RV", ctx(), card, list};
    EXPECT_EQ(append_equation_text(line, "IFINDX", 2, 2, 0, true), 4);
    EXPECT_EQ(int_row("IFINDX", 10, 2), (Ids{'A', 'B', 'D', 'E', 32, 32, 32, 32, 32, 32}));
    // Without word_only every character but blanks and tabs counts; the row
    // of 10 takes 6 more after the 4, the last two of the 8 are errors.
    card.fields.set(2, kFieldText, 0.0, 0, "ab c");
    card.fields.set(3, kFieldText, 0.0, 0, " XY");
    card.fields.set(4, kFieldText, 0.0, 0, "de\tf");
    EXPECT_EQ(append_equation_text(line, "IFINDX", 2, 2, 4, false), 10);
    EXPECT_EQ(int_row("IFINDX", 10, 2), (Ids{'A', 'B', 'D', 'E', 'A', 'B', 'C', 'X', 'Y', 'D'}));
    EXPECT_EQ(codes(), (Codes{120037, 120037}));
    EXPECT_EQ(ctx().errors, 2);
    EXPECT_EQ(int_row("IFINDX", 10, 1), Ids(10, 32));
}

// ---- DTABLE -------------------------------------------------------------------------------

TEST_F(EquationTableReaderTest, DtableLabelsAndValues) {
    prepare("DTABLE,a1,1.5,LONGLABEL9,2.5\n+,C,3.5\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(kvc12d(24), 4);
    EXPECT_EQ(st().intab, 3);
    EXPECT_EQ(dbls("RTABL"), (Vals{1.5, 2.5, 3.5, 0.0}));
    EXPECT_EQ(int_row("ICTABL", 8, 1), codes8("A1"));
    EXPECT_EQ(int_row("ICTABL", 8, 2), codes8("LONGLABE"));
    EXPECT_EQ(int_row("ICTABL", 8, 3), codes8("C"));
    // Row NTAB is left for the built-in constant.
    EXPECT_EQ(int_row("ICTABL", 8, 4), Ids(8, 0));
    Ids k1 = codes8("A1");
    k1.push_back(1);
    EXPECT_EQ(int_row("KWORK$", 9, 1), k1);
    Ids k3 = codes8("C");
    k3.push_back(3);
    EXPECT_EQ(int_row("KWORK$", 9, 3), k3);
}

TEST_F(EquationTableReaderTest, DtableIncompletePairStoresNothingOfTheLine) {
    prepare("DTABLE,A,1.0,B\nDTABLE,C,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_TRUE(output_contains("DATA STATEMENT : DTABLE    .  INCOMPLETE OR INCORRECT DATA."));
    EXPECT_EQ(st().intab, 1);
    EXPECT_EQ(dbls("RTABL")[0], 2.0);
    EXPECT_EQ(int_row("ICTABL", 8, 1), codes8("C"));
}

TEST_F(EquationTableReaderTest, DtableWithBlankField2StoresNoPair) {
    prepare("DTABLE,,1.0,B,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_EQ(st().intab, 0);
    EXPECT_EQ(ints("ICTABL"), Ids(ints("ICTABL").size(), 0));
}

TEST_F(EquationTableReaderTest, EqualLabelsAreBothStored) {
    prepare("DTABLE,X,1.0,X,2.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(int_row("ICTABL", 8, 1), codes8("X"));
    EXPECT_EQ(int_row("ICTABL", 8, 2), codes8("X"));
    EXPECT_EQ(dbls("RTABL"), (Vals{1.0, 2.0, 0.0}));
}

TEST_F(EquationTableReaderTest, DtableContinuationStoresFaultyValues) {
    // A text value fails its type code and is 129016 with the field
    // number; the pair is stored all the same (value 0.0).
    prepare("DTABLE,A,1.0\n+,B,X,C,5.0\nENDDATA\n");
    run();
    EXPECT_EQ(codes(), (Codes{129002, 129016}));
    EXPECT_EQ(st().intab, 3);
    EXPECT_EQ(dbls("RTABL"), (Vals{1.0, 0.0, 5.0, 0.0}));
    EXPECT_EQ(int_row("ICTABL", 8, 2), codes8("B"));
}

TEST_F(EquationTableReaderTest, DtableContinuationLabelWithoutValue) {
    prepare("DTABLE,A,1.0\n+,B,2.0,C\nENDDATA\n");
    run();
    // Field 5 blank passes its type code; the missing value is 129016.
    EXPECT_EQ(codes(), (Codes{129016}));
    EXPECT_TRUE(output_contains("DATA STATEMENT :"));
    EXPECT_EQ(st().intab, 3);
}

TEST_F(EquationTableReaderTest, DtableLabelsBeyondNtab) {
    // NTAB of 2: the second label reaches it, is not stored and is 129519.
    prepare("DTABLE,A,1.0,B,2.0\nENDDATA\n");
    kvc12d(24) = 2;
    run();
    EXPECT_EQ(codes(), (Codes{129519}));
    EXPECT_TRUE(output_contains("INTAB =        2"));
    EXPECT_TRUE(output_contains("NTAB  =        2"));
    EXPECT_TRUE(output_contains("INTAB VALUE CANNOT BE EQUAL OR MORE THAN NTAB VALUE."));
    EXPECT_EQ(dhead("RTABL", 2), (Vals{1.0, 0.0}));
    EXPECT_EQ(int_row("ICTABL", 8, 2), Ids(8, 0));
}

TEST_F(EquationTableReaderTest, DtableLabelCountContinuesOverEntries) {
    prepare("DTABLE,A,1.0\nDESVAR,1,D,1.0,0.0,2.0\nDTABLE,B,2.0\nENDDATA\n");
    create_ints("IDDV", 2);
    create_dbls("RDV", 5);
    create_ints("ICDV", 8);
    create_ints("IDV", 1);
    create_dbls("ROPRM", 60);
    run();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(dbls("RTABL"), (Vals{1.0, 2.0, 0.0}));
    EXPECT_EQ(int_row("KWORK$", 9, 2)[8], 2);
}

}  // namespace kelvora
