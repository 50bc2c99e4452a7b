// The PARAM reader: names, value rules, occurrence counts and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "input/param_reader.hpp"
#include "param_reader_fixture.hpp"
#include "run/commons.hpp"

namespace kelvora {
namespace {

class ParamReaderTest : public ParamReaderFixture {
protected:
    // Loads the bulk lines (ENDDATA added), creates IDPRM and runs the loop.
    void read(const std::string& bulk) {
        load(bulk + "ENDDATA\n");
        create_ints("IDPRM", kParamCountWords);
        run();
    }
    int positive_codes() const {
        const std::vector<int> c = codes();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](int x) { return x > 0; }));
    }
    int negative_codes() const {
        const std::vector<int> c = codes();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](int x) { return x < 0; }));
    }
};

// One value after the lines: an integer (real false) or a real value.
struct Expect {
    const char* key;
    bool real;
    double value;
};

TEST_F(ParamReaderTest, ValueRules) {
    struct Case {
        const char* lines;
        std::vector<int> codes;
        std::vector<Expect> values;
    };
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        // Names compared on their own lengths; longer deck names.
        {"PARAM,MSMOOTH,ON\n", {}, {{"MSMOOT", false, 1}}},
        {"PARAM,MSMOOTH,ON\nPARAM,MSMOOT,OFF\n", {-129264}, {{"MSMOOT", false, 0}}},
        {"PARAM,W4X,1.0\n", {}, {{"W4", true, 1.0}, {"W3", true, 0.0}}},
        {"PARAM,RPARAM1,2.0\n", {-129465}, {{"RPRM1", true, 0.0}}},
        {"PARAM,RPRM1,2.0\n", {}, {{"RPRM1", true, 2.0}}},
        {"PARAM,G,0.02\n", {}, {{"G", true, 0.02}}},
        {"PARAM,GX,0.02\n", {-129465}, {{"G", true, 0.0}}},
        {"PARAM,FOO,1\n", {-129465}, {}},
        {"PARAM,CM1SHELL,0\n", {}, {{"CM1SHE", false, 1}}},
        {"PARAM,RESVEC,YES\n", {}, {{"MODACC", false, 1}}},
        // Text forms.
        {"PARAM,TSMOOT,OF\n", {120003}, {{"TSMOOT", false, -1}}},
        {"PARAM,TSMOOT,OFF\n", {}, {{"TSMOOT", false, 0}}},
        {"PARAM,PSMOOT,OF\n", {}, {{"PSMOOT", false, 0}}},
        {"PARAM,MODTRK,ALL\n", {}, {{"MODTRK", false, 2}}},
        {"PARAM,MODTRK,1\n", {120003}, {{"MODTRK", false, 0}}},
        {"PARAM,PRTRESLT,NO\n", {}, {{"PRTRES", false, -1}}},
        {"PARAM,FINDEX,NO\n", {}, {{"FINDEX", false, 1}}},
        {"PARAM,SHELLC,1\n", {120003}, {{"SHELLC", false, 1}}},
        // Text or integer.
        {"PARAM,AUTOSPC,YES\n", {}, {{"AUTOSP", false, 1}}},
        {"PARAM,AUTOSPC,NO\n", {}, {{"AUTOSP", false, -1}}},
        {"PARAM,AUTOSPC,0\n", {120003}, {{"AUTOSP", false, 0}}},
        {"PARAM,AUTOSPC,5\n", {}, {{"AUTOSP", false, 5}}},
        {"PARAM,AUTOSPC,1.0\n", {120003}, {{"AUTOSP", false, -1}}},
        {"PARAM,COUPMASS,-3\n", {}, {{"COUPMA", false, 0}}},
        {"PARAM,COUPMASS,7\n", {}, {{"COUPMA", false, 1}}},
        {"PARAM,BAILOUT,0\n", {}, {{"BAILOU", false, 1}}},
        {"PARAM,BAILOUT,-5\n", {}, {{"BAILOU", false, -5}}},
        {"PARAM,EOF,NO\n", {}, {{"EOF", false, 0}}},
        {"PARAM,EOF,5\n", {120003}, {{"EOF", false, 5}}},
        // Reals checked after they are stored, and reals kept when wrong.
        {"PARAM,WTMASS,-1.0\n", {120003}, {{"WTMASS", true, -1.0}}},
        {"PARAM,WTMASS,2\n", {120003}, {{"WTMASS", true, 2.0}}},
        {"PARAM,SPCFTOL,-1.0\n", {120003}, {{"SPCFTO", true, 1.0e-8}}},
        {"PARAM,CK2,-2.5\n", {}, {{"CK2", true, -2.5}}},
        {"PARAM,CK2,2\n", {120003}, {{"CK2", true, 1.0}}},
        // Integers.
        {"PARAM,SOLVER,2\n", {}, {{"SOLVER", false, 2}}},
        {"PARAM,SOLVER,-1\n", {120003}, {{"SOLVER", false, -1}}},
        {"PARAM,KDAMP,0\n", {120003}, {{"KDAMP", false, 0}}},
        {"PARAM,ECHOFT,7\n", {120003}, {{"ECHOFT", false, 1}}},
        {"PARAM,ECHOFT,-6\n", {}, {{"ECHOFT", false, -6}}},
        {"PARAM,MIDSIDE,3\n", {120003}, {{"MIDSID", false, 0}}},
        {"PARAM,IPARAM3,4\n", {-129465}, {{"IPRM3", false, 0}}},
        {"PARAM,IPRM3,-4\n", {}, {{"IPRM3", false, -4}}},
        {"PARAM,INREL,-2\n", {}, {{"INREL", false, 1}}},
        {"PARAM,INREL,3\n", {}, {{"INREL", false, 0}}},
        {"PARAM,T6TOT3,1\n", {}, {}},
        {"PARAM,T6TOT3,2\n", {120003}, {}},
        // THETA: a real or an integer >= 0.
        {"PARAM,THETA,0.5\n", {}, {{"THETA", true, 0.5}, {"THETA", false, -1}}},
        {"PARAM,THETA,3\n", {}, {{"THETA", true, 0.0}, {"THETA", false, 3}}},
        {"PARAM,THETA,-1\n", {120003}, {{"THETA", true, 0.0}, {"THETA", false, -2}}},
        // Range checks with their own messages; the value stays.
        {"PARAM,TBETA,0.6\n", {129358}, {{"TBETA", true, third}}},
        {"PARAM,TBETA,0.5\n", {}, {{"TBETA", true, 0.5}}},
        {"PARAM,TBETA,1\n", {120003}, {{"TBETA", true, third}}},
        {"PARAM,TGAMA,1.5\n", {129359}, {{"TGAMA", true, 0.5}}},
        {"PARAM,W3,-1.0\n", {129360}, {{"W3", true, 0.0}}},
        {"PARAM,XSV2,1.0\n", {129426}, {{"XSV2", true, 2.4}}},
        {"PARAM,PRCONT,-0.1\n", {129616}, {{"PRCONT", true, 0.001}}},
        // Integer values taken whatever their kind.
        {"PARAM,SHAPECK,2\n", {}, {{"SHAPEC", false, 1}}},
        {"PARAM,SHAPECK,5\n", {}, {{"SHAPEC", false, 3}}},
        {"PARAM,SHAPECK,6\n", {120003}, {{"SHAPEC", false, 0}}},
        {"PARAM,SHAPECK,YES\n", {120003}, {{"SHAPEC", false, 0}}},
        {"PARAM,LOADCK,0\n", {}, {{"LOADCK", false, 1}}},
        {"PARAM,LOADCK,1\n", {}, {{"LOADCK", false, 0}}},
        {"PARAM,TAPELBL,0\n", {}, {{"TAPELB", false, 0}}},
        {"PARAM,TAPELBL,2\n", {120003}, {{"TAPELB", false, 1}}},
        // Repeated names: the later value wins, with one warning per repeat.
        {"PARAM,WTMASS,2.0\nPARAM,WTMASS,3.0\n", {-129264}, {{"WTMASS", true, 3.0}}},
        {"PARAM,WTMASS,2.0\nPARAM,WTMASS,-3.0\n", {-129264, 120003}, {{"WTMASS", true, -3.0}}},
        {"PARAM,MODACC,0\nPARAM,RESVEC,YES\n", {-129264}, {{"MODACC", false, 1}}},
        {"PARAM,G,0.1\nPARAM,G,0.2\n", {}, {{"G", true, 0.2}}},
        // The line is read even when a field fails its check.
        {"PARAM,WTMASS,2.0,X\n", {129002}, {{"WTMASS", true, 2.0}}},
        {"PARAM,WTMASS,2.0\n+,1\n", {129466}, {{"WTMASS", true, 2.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TearDown();
        SetUp();
        read(c.lines);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ierr(), positive_codes());
        EXPECT_EQ(ctx().iwarn, negative_codes());
        EXPECT_EQ(ctx().code, 999);
        for (const Expect& e : c.values) {
            if (e.real)
                EXPECT_DOUBLE_EQ(params.rvalue(e.key), e.value) << e.key;
            else
                EXPECT_EQ(params.ivalue(e.key), static_cast<int>(e.value)) << e.key;
        }
    }
}

TEST_F(ParamReaderTest, EveryNameReachesItsValueAndIsCounted) {
    // One line per parameter number 1..72, each with a value that differs
    // from the default, under the names a deck uses.
    const char* deck =
        "PARAM,WTMASS,2.5\nPARAM,SOLVER,2\nPARAM,MAXRAT,1.0E8\nPARAM,IRTOL,1.0E-5\n"
        "PARAM,EPSEIG,2.0E-5\nPARAM,ITMXSS,10\nPARAM,AUTOSPC,YES\nPARAM,COUPMASS,NO\n"
        "PARAM,NOMECH,YES\nPARAM,STURM,YES\nPARAM,BAILOUT,3\nPARAM,EOF,1\n"
        "PARAM,EPZERO,1.0E-9\nPARAM,DIAGK,2.0\nPARAM,KDAMP,-1\nPARAM,MODACC,1\n"
        "PARAM,MODSNS,1\nPARAM,MODTRK,YES\nPARAM,MSMOOTH,ON\nPARAM,PSMOOTH,ON\n"
        "PARAM,GRDPNT,0\nPARAM,SHELLC,NO\nPARAM,LIMITLSF,YES\nPARAM,SHAPECK,0\n"
        "PARAM,TAPELBL,0\nPARAM,LOADCK,0\nPARAM,TSMOOT,ON\nPARAM,MIDSIDE,2\n"
        "PARAM,PLOADM,0\nPARAM,THETA,0.25\nPARAM,TBETA,0.25\nPARAM,TGAMA,0.6\n"
        "PARAM,W4,0.1\nPARAM,W3,0.2\nPARAM,XSV1,20.0\nPARAM,XSV2,5.0\nPARAM,XSV3,3.0\n"
        "PARAM,PRTRESLT,NO\nPARAM,CK2,2.0\nPARAM,CM2,3.0\nPARAM,CP2,4.0\n"
        "PARAM,RPRM1,1.0\nPARAM,RPRM2,2.0\nPARAM,RPRM3,3.0\nPARAM,RPRM4,4.0\nPARAM,RPRM5,5.0\n"
        "PARAM,IPRM1,1\nPARAM,IPRM2,2\nPARAM,IPRM3,3\nPARAM,IPRM4,4\nPARAM,IPRM5,5\n"
        "PARAM,PRTMAX,NO\nPARAM,OPPTHK,2\nPARAM,OPPTH0,0\nPARAM,ECHOFT,-3\nPARAM,ECHOST,1\n"
        "PARAM,PCH2PST,YES\nPARAM,SPCFTOL,1.0E-6\nPARAM,FINDEX,NO\nPARAM,XSVMAX,100\n"
        "PARAM,JNCDYN,1\nPARAM,JNCDRS,0\nPARAM,SDISP,1\nPARAM,T3SRM,0\nPARAM,BEAM2BAR,YES\n"
        "PARAM,PRCONT,0.5\nPARAM,IPUFC,1\nPARAM,MTLAST,YES\nPARAM,INREL,-2\nPARAM,T6TOT3,1\n"
        "PARAM,CM1SHELL,1\nPARAM,GSDIRE,0\nPARAM,LIMITA,YES\n";
    read(deck);
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(ierr(), 0);

    const std::map<std::string, double> ints = {
        {"SOLVER", 2},  {"ITMXSS", 10}, {"AUTOSP", 1},  {"COUPMA", 0}, {"NOMECH", 1},
        {"STURM", 1},   {"BAILOU", 3},  {"EOF", 1},     {"KDAMP", -1}, {"MODACC", 1},
        {"MODSNS", 1},  {"MODTRK", 1},  {"MSMOOT", 1},  {"PSMOOT", 1}, {"LIMITL", 1},
        {"LIMITA", 1},  {"GRDPNT", 0},  {"SHELLC", 0},  {"SHAPEC", 2}, {"TAPELB", 0},
        {"LOADCK", 1},  {"TSMOOT", 1},  {"MIDSID", 2},  {"PLOADM", 0}, {"THETA", -1},
        {"PRTRES", -1}, {"IPRM1", 1},   {"IPRM2", 2},   {"IPRM3", 3},  {"IPRM4", 4},
        {"IPRM5", 5},   {"PRTMAX", 0},  {"OPPTHK", 2},  {"OPPTH0", 0}, {"ECHOFT", -3},
        {"ECHOST", 1},  {"PCH2PS", 1},  {"FINDEX", 1},  {"XSVMAX", 100}, {"JNCDYN", 1},
        {"JNCDRS", 0},  {"SDISP", 1},   {"T3SRM", 0},   {"BEAM2B", 1}, {"IPUFC", 1},
        {"MTLAST", 1},  {"INREL", 1},   {"CM1SHE", 1},  {"GSDIRE", 0},
    };
    const std::map<std::string, double> reals = {
        {"WTMASS", 2.5}, {"MAXRAT", 1.0e8}, {"IRTOL", 1.0e-5}, {"EPSEIG", 2.0e-5},
        {"EPZERO", 1.0e-9}, {"DIAGK", 2.0}, {"G", 0.0}, {"THETA", 0.25}, {"TBETA", 0.25},
        {"TGAMA", 0.6}, {"W4", 0.1}, {"W3", 0.2}, {"XSV1", 20.0}, {"XSV2", 5.0}, {"XSV3", 3.0},
        {"CK2", 2.0}, {"CM2", 3.0}, {"CP2", 4.0}, {"RPRM1", 1.0}, {"RPRM2", 2.0},
        {"RPRM3", 3.0}, {"RPRM4", 4.0}, {"RPRM5", 5.0}, {"SPCFTO", 1.0e-6}, {"PRCONT", 0.5},
    };
    // Every value of the table is accounted for (G is left at its default).
    const auto table = param_defaults();
    EXPECT_EQ(table.size(), ints.size() + reals.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::string key(table[row].key);
        const int r = static_cast<int>(row);
        if (table[row].type == ParamType::Integer) {
            ASSERT_TRUE(ints.count(key)) << key;
            EXPECT_EQ(params.ivalue_at(r), static_cast<int>(ints.at(key))) << key;
        } else {
            ASSERT_TRUE(reals.count(key)) << key;
            EXPECT_DOUBLE_EQ(params.rvalue_at(r), reals.at(key)) << key;
        }
    }
    // Each numbered parameter once; words past 72 untouched.
    const std::vector<std::int32_t> idprm = BulkReaderHarness::ints("IDPRM");
    for (int k = 1; k <= kParamCountWords; ++k)
        EXPECT_EQ(idprm[static_cast<std::size_t>(k - 1)], k <= 72 ? 1 : 0) << "word " << k;
}

TEST_F(ParamReaderTest, RepeatedWtmassNamesItAndCountsTwice) {
    read("PARAM,WTMASS,2.0\nPARAM,G,0.1\nPARAM,WTMASS,3.0\n");
    EXPECT_EQ(codes(), std::vector<int>{-129264});
    EXPECT_TRUE(output_contains("THE PARAMETER NAME, WTMASS  ,EXISTS IN PREVIOUS LINES."));
    EXPECT_TRUE(output_contains("DATA STATEMENT : PARAM"));
    EXPECT_EQ(ints("IDPRM")[0], 2);
    EXPECT_EQ(ctx().iwarn, 1);
    EXPECT_EQ(ierr(), 0);
    // The warning is reported with the line that raised it, line 3.
    EXPECT_EQ(reported_lines(), std::vector<int>{3});
    EXPECT_TRUE(output_contains("DETECTED IN KV12RU"));
}

TEST_F(ParamReaderTest, WrongValueAndRangeMessages) {
    read("PARAM,AUTOSPC,0\nPARAM,XSV2,1.0\nPARAM,TBETA,0.6\n");
    EXPECT_EQ(codes(), (std::vector<int>{120003, 129426, 129358}));
    EXPECT_TRUE(output_contains("SOMETHING WRONG ON PARAM"));
    EXPECT_TRUE(output_contains("PARAMETER \"TBETA\" MUST BE BETWEEN 0.0 AND 0.5."));
    // The rejected XSV2 value is printed with its message.
    const std::string text = output_text();
    const std::size_t at = text.find("XSVi = ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_DOUBLE_EQ(std::stod(text.substr(at + 7, 20)), 1.0);
    EXPECT_EQ(reported_lines(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ierr(), 3);
}

TEST_F(ParamReaderTest, SmoothingForceRaisesAnUnsetDiagLevelOnly) {
    struct Case {
        int before;
        int after;
    };
    for (const Case c : {Case{0, 3}, Case{2, 2}}) {
        TearDown();
        SetUp();
        diag90 = c.before;
        read("PARAM,MSMOOTH,FORCE\n");
        EXPECT_EQ(params.ivalue("MSMOOT"), 1);
        EXPECT_EQ(diag90, c.after);
        EXPECT_EQ(codes(), std::vector<int>{});
    }
}

TEST_F(ParamReaderTest, ShapeCheckFourClearsTheDiagShapeLevel) {
    struct Case {
        int diag19;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{0, {}}, Case{3, {-129282}}}) {
        TearDown();
        SetUp();
        kvc12e(19) = c.diag19;
        read("PARAM,SHAPECK,4\n");
        EXPECT_EQ(params.ivalue("SHAPEC"), 0);
        EXPECT_EQ(kvc12e(19), 0);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ctx().iwarn, static_cast<int>(c.codes.size()));
    }
}

TEST_F(ParamReaderTest, LinesBetweenOtherEntriesAreReadInTurn) {
    load("PARAM,SOLVER,2\nGRID,1\nPARAM,SOLVER,3\nGRID,2\nENDDATA\n");
    create_ints("IDPRM", kParamCountWords);
    for (const char* name : {"IDGRID", "ID3GRD", "IGCORD", "IDI"}) create_ints(name, 12);
    create_ints("IGRIDP", 2);
    create_dbls("XYZI", 6);
    run();
    EXPECT_EQ(codes(), std::vector<int>{-129264});
    EXPECT_EQ(params.ivalue("SOLVER"), 3);
    EXPECT_EQ(ints("IDPRM")[1], 2);
    EXPECT_EQ(reported_lines(), std::vector<int>{3});
}

}  // namespace
}  // namespace kelvora
