// The plausibility check of the PSHELL bending entry (kv12cp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "design/pshell_bending_check.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kPropWidth = 22;

// IDPROP and PROP of a few properties: id, type code, thickness (PROP word
// 2) and stored bending stiffness (PROP word 3).
class PshellCheckTest : public PrintedRunTest {
protected:
    void add(int pid, int type, double t, double f) {
        const int row = static_cast<int>(idprop.size() / 4) + 1;
        idprop.insert(idprop.end(), {row, pid, type, row});
        std::vector<double> r(kPropWidth, 0.0);
        r[1] = t;
        r[2] = f;
        prop.insert(prop.end(), r.begin(), r.end());
    }
    // As the property reader stores a PSHELL: field 6 unchanged without the
    // option, T**3 * field 6 / 12 with it; T**3/12 for a blank field 6.
    void pshell(int pid, double t, double field6, int compat) {
        const double d = t * t * t / 12.0;
        add(pid, 3, t, std::isnan(field6) ? d : (compat == 0 ? field6 : d * field6));
    }
    void run(int compat) {
        cleared = 9;
        kv12cp(idprop, prop, {}, 9, kPropWidth, static_cast<int>(idprop.size() / 4),
               static_cast<int>(idprop.size() / 4), compat, cleared, ierr);
    }

    std::vector<std::int32_t> idprop;
    std::vector<double> prop;
    int cleared = 0;
    int ierr = 0;
};

const double kBlank = std::nan("");

TEST_F(PshellCheckTest, Cases) {
    struct Case {
        const char* what;
        double t;
        double field6;
        int compat;
        int want;  // 0: nothing printed
    };
    // T**3/12 = 1.1 and 0.8.
    const double t11 = std::cbrt(13.2);
    const double t08 = std::cbrt(9.6);
    const Case cases[] = {
        {"factor 1.0 without the option", 0.1, 1.0, 0, 129236},
        {"blank field 6 without the option", 0.1, kBlank, 0, 0},
        {"blank field 6 with the option", 0.1, kBlank, 1, 0},
        {"1.0 close to D = 1.1", t11, 1.0, 0, 0},
        {"1.0 with D = 0.8", t08, 1.0, 0, 129236},
        {"stiffness with the option", 0.1, 0.1 * 0.1 * 0.1 / 12.0, 1, 129427},
        {"stiffness to four digits with the option", 0.1, 8.333E-5, 1, 129427},
        {"factor 1.0 with the option", 0.1, 1.0, 1, 0},
        {"factor 2.0 with the option", 0.1, 2.0, 1, 0},
        {"stiffness without the option", 0.1, 8.333E-5, 0, 0},
        {"zero thickness", 0.0, 1.0, 0, 0},
        {"negative thickness", -0.1, 1.0, 0, 0},
        // D = 1.1 written where the factor belongs cannot be told from a
        // factor of 1.1.
        {"stiffness close to 1 with the option", t11, 1.1, 1, 0},
        // A thick plate: D = 83.33, written to four digits.
        {"thick stiffness with the option", 10.0, 83.33, 1, 129427},
    };
    for (const Case& c : cases) {
        SetUp();
        idprop.clear();
        prop.clear();
        ierr = 4;
        pshell(17, c.t, c.field6, c.compat);
        run(c.compat);
        const std::vector<int> want = c.want == 0 ? std::vector<int>{} : std::vector<int>{c.want};
        EXPECT_EQ(codes(), want) << c.what;
        EXPECT_EQ(ierr, 4 + static_cast<int>(want.size())) << c.what;
        EXPECT_EQ(cleared, 0) << c.what;
        TearDown();
    }
}

TEST_F(PshellCheckTest, OnlyPshellRowsAreChecked) {
    add(1, 13, 0.1, 1.0);  // PCOMP
    add(2, 2, 0.1, 1.0);   // PBAR
    pshell(3, 0.1, 1.0, 0);
    pshell(4, 0.2, kBlank, 0);
    pshell(5, 0.05, 1.0, 0);
    run(0);
    EXPECT_EQ(codes(), (std::vector<int>{129236, 129236}));
    EXPECT_EQ(ierr, 2);
    EXPECT_TRUE(out_->contains("     PSHELL        3"));
    EXPECT_TRUE(out_->contains("     PSHELL        5"));
}

TEST_F(PshellCheckTest, MessageWithoutTheOption) {
    pshell(101, 0.1, 1.0, 0);
    run(0);
    EXPECT_EQ(printed_messages(lines()).routines, (std::vector<std::string>{"KV12CP"}));
    const Lines body = message_body(lines(), true);
    const Lines want = {
        "     PSHELL      101",
        "     THERE IS A POTENTIAL ERROR IN THE INPUT DATA.",
        "     CHECK FIELD 6. THAT FIELD SHOULD CONTAIN",
        "     BENDING STIFFNESS (D) NOT BENDING FACTORS.",
        "     TYPICALLY D = T**3/12.",
        "     T       =   0.100000",
        "     FIELD 6 =    1.00000",
        "     T**3/12 =   0.833333E-04",
        "     IF THIS IS A NASTRAN COMPATIBLE DATA AND FIELD 6",
        "     IS THE BENDING FACTOR ADD THE EXECUTIVE CONTROL",
        "     COMMAND SOL TO AVOID THIS CHECK.",
        "     OTHERWISE, IF FIELD 6 IS USED FOR PROVIDING BENDING",
        "     STIFFNES AND THE BENDING STIFFNESS IS 1.0  USE:",
        "     \"PARAM,SHELLCK,NO\" TO ACCEPT THIS UNUSUAL CASE.",
        "     ALSO IN THIS CASE, IF APPROPRIATE, MAKE SURE THAT",
        "     FIELD 8 IS SHEAR THICKNESS AND NOT SHEAR THICKNESS",
        "     RATIO.",
    };
    EXPECT_EQ(body, want);
}

TEST_F(PshellCheckTest, MessageWithTheOption) {
    pshell(7, 0.1, 0.1 * 0.1 * 0.1 / 12.0, 1);
    run(1);
    EXPECT_EQ(printed_messages(lines()).routines, (std::vector<std::string>{"KV12CP"}));
    const Lines body = message_body(lines(), true);
    const Lines want = {
        "     PSHELL        7",
        "     THERE IS A POTENTIAL ERROR IN THE INPUT DATA.",
        "     CHECK FIELD 6. THAT FIELD SHOULD CONTAIN",
        "     BENDING FACTORS NOT BENDING STIFFNESS (D) SINCE",
        "     NASTRAN COMPATIBILITY OPTION \"SOL COMPAT1\" WASSPECIFIED.",
        "     DF = 12D/T**3 NEEDS TO BE SPECIFIED IN FIELD 6.",
        "     T       =   0.100000",
        "     FIELD 6 =   0.833333E-04",
        "     T**3/12 =   0.833333E-04",
        "     IF DATA IS CORRECT, TO AVOID THIS ERROR CHECKING",
        "     USE: \"PARAM,SHELLCK,NO\"",
        "     IN ADDITION, MAKE SURE THAT FIELD 8 IS SHEAR",
        "     THICKNESS FACTOR AND NOT SHEAR THICKNESS.",
    };
    EXPECT_EQ(body, want);
}

TEST_F(PshellCheckTest, NoPropertiesNothingToDo) {
    run(0);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(cleared, 0);
}

TEST_F(PshellCheckTest, ShortTablesStopTheRun) {
    pshell(1, 0.1, 1.0, 0);
    prop.resize(kPropWidth - 1);
    EXPECT_THROW(run(0), FatalStop);
}

}  // namespace
}  // namespace kelvora
