// The executive control reader: every statement form with its options and
// errors, the reading loop (echo, position notes, INCLUDE markers, CEND and
// solution control statements), the equivalent-static-loads tables, the
// user matrix sizes, and the user-library loader with its trampolines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "design/user_libraries.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/executive_reader.hpp"
#include "input/input_echo.hpp"
#include "input/user_matrix_files.hpp"
#include "run/commons.hpp"
#include "run/external_program.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kDeckUnit = 18;
constexpr int kK2uuUnit = 41;
constexpr int kM2uuUnit = 42;

// The signed message codes printed, in order (warnings negative).
std::vector<int> message_codes(const Lines& lines) {
    std::vector<int> codes;
    for (const std::string& l : lines) {
        if (auto p = l.find("WARNING CODE ="); p != std::string::npos)
            codes.push_back(-std::stoi(l.substr(p + 14)));
        else if (auto q = l.find("ERROR CODE ="); q != std::string::npos)
            codes.push_back(std::stoi(l.substr(q + 12)));
    }
    return codes;
}

// A user matrix file of order n: record 1, the degrees of freedom, the rows
// of the upper triangle.
void write_matrix_file(const std::string& path, std::int32_t n,
                       const std::vector<std::pair<std::int32_t, std::int32_t>>& dofs,
                       const std::vector<std::vector<double>>& rows) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto record = [&](const void* data, std::int32_t bytes) {
        std::fwrite(&bytes, 4, 1, f);
        std::fwrite(data, 1, static_cast<std::size_t>(bytes), f);
        std::fwrite(&bytes, 4, 1, f);
    };
    const std::int32_t head[4] = {0, n, 0, 0};
    record(head, 16);
    std::vector<std::int32_t> d;
    for (auto [id, c] : dofs) {
        d.push_back(id);
        d.push_back(c);
    }
    record(d.data(), static_cast<std::int32_t>(4 * d.size()));
    for (const auto& r : rows) record(r.data(), static_cast<std::int32_t>(8 * r.size()));
    std::fclose(f);
}

class ExecutiveReaderTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        echo_state.reset();
        card_reader.reset();
        card_normaliser.reset();
        kvclba.reset();
        if (const char* v = std::getenv("KELVORA_SOL")) saved_sol_ = v;
        ::unsetenv("KELVORA_SOL");
        dm_init(200000);
    }
    void TearDown() override {
        if (saved_sol_)
            ::setenv("KELVORA_SOL", saved_sol_->c_str(), 1);
        else
            ::unsetenv("KELVORA_SOL");
        kvclba.reset();
        ScratchRunTest::TearDown();
    }

    // Runs the reader over the deck text (CEND appended unless told not to).
    ExecutiveControl read(const std::string& deck, const ExecutiveCounts& counts = {},
                          bool add_cend = true) {
        if (unit_is_open(kDeckUnit)) unit_detach(kDeckUnit);
        write_text_file("deck.txt", deck + (add_cend ? "CEND\n" : ""));
        kv0312(kDeckUnit, "deck.txt", kFormFormatted, 0, kStatusOld);
        ExecutiveControl ex;
        kv12se(ex, counts, {kDeckUnit, kK2uuUnit, kM2uuUnit}, ierr_, iwarn_);
        return ex;
    }
    std::vector<int> codes() const { return message_codes(printed()); }
    Lines trimmed() const { return printed_->trimmed_lines(); }
    bool has_line(const std::string& line) const {
        for (const std::string& l : trimmed())
            if (l == line) return true;
        return false;
    }
    std::vector<std::int32_t> table(const std::string& name, int n) const {
        const std::int32_t* p = wi(ij(name));
        return {p, p + n};
    }

    int ierr_ = 0;
    int iwarn_ = 0;
    std::optional<std::string> saved_sol_;
};

// Statement forms --------------------------------------------------------------

struct StatementCase {
    std::string deck;                                     // lines in front of CEND
    std::vector<int> codes;                               // messages, in order
    std::function<void(const ExecutiveControl&)> check;  // results
    std::string printed = {};                             // a text the output holds
};

void PrintTo(const StatementCase& c, std::ostream* os) { *os << '"' << c.deck << '"'; }

int diag_sum() {
    int s = 0;
    for (int m = 1; m <= 100; ++m) s += kvc12e(m);
    return s;
}

const std::vector<StatementCase>& statement_cases() {
    using E = const ExecutiveControl&;
    static const std::vector<StatementCase> cases = {
        // RESTART: first value, then the second in every case.
        {"RESTART 0\n", {}, [](E e) { EXPECT_EQ(e.icycle, -1); EXPECT_EQ(e.irstrt, 0); }},
        {"RESTART = 0\n", {129538}, [](E e) { EXPECT_EQ(e.icycle, 0); }},
        {"RESTART = -2\n", {129538}, [](E e) { EXPECT_EQ(e.icycle, 0); }},
        {"RESTART = 5, 3\n", {120003}, [](E e) { EXPECT_EQ(e.icycle, 5); EXPECT_EQ(e.irstrt, 3); }},
        {"RESTART 5\n", {}, [](E e) { EXPECT_EQ(e.icycle, 5); EXPECT_EQ(e.irstrt, 0); }},
        {"RESTART = 5, 7\n", {}, [](E e) { EXPECT_EQ(e.icycle, 5); EXPECT_EQ(e.irstrt, 7); }},
        {"RESTART = 5, X\n", {120003}, [](E e) { EXPECT_EQ(e.irstrt, 0); }},
        {"RESTART ABC\n", {120003}, [](E e) { EXPECT_EQ(e.icycle, 0); }, "SOMETHING WRONG ON RESTART"},
        {"RESTART 5\nRESTART 6\n", {129322}, [](E e) { EXPECT_EQ(e.icycle, 5); }},
        // CHKPNT
        {"CHKPNT\n", {-129206}, [](E e) { EXPECT_EQ(e.ichkpt, 1); }},
        {"CHKPNT = YES\n", {-129206}, [](E e) { EXPECT_EQ(e.ichkpt, 1); }},
        {"CHKPNT NO\n", {}, [](E e) { EXPECT_EQ(e.ichkpt, 0); }},
        {"CHKPNT = MAYBE\n", {120003}, [](E e) { EXPECT_EQ(e.ichkpt, 0); }, "SOMETHING WRONG ON CHKPNT"},
        // The exclusive run statements.
        {"CHECK\n", {}, [](E e) { EXPECT_EQ(e.ianals, 1); }},
        {"ANALYSIS\n", {}, [](E e) { EXPECT_EQ(e.ianals, 2); }},
        {"CHECK\nANALYSIS\n", {129133}, [](E e) { EXPECT_EQ(e.ianals, 2); }},
        {"ANALYSIS\nANALYSIS\n", {129133}, [](E e) { EXPECT_EQ(e.ianals, 2); }},
        {"SENSITIVITY\n", {}, [](E e) { EXPECT_EQ(e.ianals, 3); }},
        {"SENSITIVITY = YES\n", {120003}, [](E e) { EXPECT_EQ(e.ianals, 3); }, "SOMETHING WRONG ON SENSITIVT"},
        {"CHECK\nSENSITIVITY\n", {129323}, [](E e) { EXPECT_EQ(e.ianals, 3); }},
        {"TOPOLOGY\nSENSITIVITY\n", {129323}, [](E e) { EXPECT_EQ(e.ianals, 3); EXPECT_EQ(e.itopo, 1); }},
        {"TOPOLOGY\n", {}, [](E e) { EXPECT_EQ(e.itopo, 1); EXPECT_EQ(e.ianals, 0); }},
        {"SENSITIVITY\nTOPOLOGY\n", {129321}, [](E e) { EXPECT_EQ(e.itopo, 1); }},
        {"TOPOLOGY\nTOPOLOGY\n", {129321}, [](E e) { EXPECT_EQ(e.itopo, 1); }},
        {"REDUCE\n", {}, [](E e) { EXPECT_EQ(e.reduce, 1); EXPECT_EQ(e.ianals, 0); }},
        {"CHECK\nREDUCE\n", {129505}, [](E e) { EXPECT_EQ(e.reduce, 0); }},
        {"REDUCE\nCHECK\n", {129133}, [](E e) { EXPECT_EQ(e.reduce, 1); EXPECT_EQ(e.ianals, 1); }},
        // TSURFACE and SSOLID: the cycle becomes a restart from it.
        {"TSURFACE = 3\n", {}, [](E e) {
             EXPECT_EQ(e.icycle, 3);
             EXPECT_EQ(e.irstrt, 4);
             EXPECT_EQ(e.ianals, 1);
             EXPECT_EQ(e.itopo, 1);
         }},
        {"TSURFACE 0\n", {}, [](E e) {
             EXPECT_EQ(e.ianals, 1);
             EXPECT_EQ(e.icycle, 0);
             EXPECT_EQ(e.irstrt, 0);
             EXPECT_EQ(e.itopo, 0);
         }},
        {"TSURFACE -2\n", {}, [](E e) { EXPECT_EQ(e.ianals, 0); EXPECT_EQ(e.tsurface, -2); }},
        {"TSURFACE = -2\n", {129417}, [](E e) { EXPECT_EQ(e.ianals, 0); }},
        {"TSURFACE = X\n", {120003}, [](E e) { EXPECT_EQ(e.tsurface, -1); }},
        {"TSURFACE\n", {120003}, [](E e) { EXPECT_EQ(e.ianals, 0); }},
        {"TSURFACE 3 4\n", {120003}, [](E e) { EXPECT_EQ(e.tsurface, -1); }},
        {"CHECK\nTSURFACE 3\n", {129324}, [](E e) { EXPECT_EQ(e.tsurface, -1); EXPECT_EQ(e.ianals, 1); }},
        {"RESTART 2\nTSURFACE 3\n", {129324}, [](E e) { EXPECT_EQ(e.icycle, 2); }},
        {"SSOLID = 2\n", {}, [](E e) {
             EXPECT_EQ(e.icycle, 2);
             EXPECT_EQ(e.irstrt, 3);
             EXPECT_EQ(e.ianals, 1);
             EXPECT_EQ(e.itopo, 0);
         }},
        {"ANALYSIS\nSSOLID 2\n", {129413}, [](E e) { EXPECT_EQ(e.ssolid, -1); }},
        {"TSURFACE 1\nSSOLID 2\n", {129413}, [](E e) { EXPECT_EQ(e.icycle, 1); }},
        {"SSOLID = -1\n", {129417}, [](E e) { EXPECT_EQ(e.ianals, 0); }},
        {"SSOLID = X\n", {120003}, [](E e) { EXPECT_EQ(e.ssolid, -1); }, "SOMETHING WRONG ON SSOLID"},
        // DIAG: module and level by digits.
        {"DIAG = 1234\n", {}, [](E) { EXPECT_EQ(kvc12e(12), 34); EXPECT_EQ(diag_sum(), 34); }},
        {"DIAG 261, 42\n", {}, [](E) { EXPECT_EQ(kvc12e(26), 1); EXPECT_EQ(kvc12e(4), 2); }},
        {"DIAG = 7\n", {-129595}, [](E) { EXPECT_EQ(diag_sum(), 0); },
         "THE DIAGNOSTIC NUMBER :          7"},
        {"DIAG 3, 5\n", {-129595, -129595}, [](E) { EXPECT_EQ(diag_sum(), 0); }},
        {"DIAG 421\n", {}, [](E) { EXPECT_EQ(kvc12e(42), 1); }},
        {"DIAG = 421\n", {-129281}, [](E) { EXPECT_EQ(kvc12e(42), 1); }},
        {"DIAG 9999999\n", {}, [](E) { EXPECT_EQ(kvc12e(99), 99999); EXPECT_EQ(kvc12e(9), 0); }},
        {"DIAG = 0, 12\n", {120003}, [](E) { EXPECT_EQ(kvc12e(1), 2); }, "SOMETHING WRONG ON DIAG"},
        {"DIAG = A\n", {120003}, [](E) { EXPECT_EQ(diag_sum(), 0); }},
        {"DIAG = 12, 15\n", {}, [](E) { EXPECT_EQ(kvc12e(1), 5); }},
        // POST: equals form tests BIN, plain form BINARY.
        {"POST\n", {}, [](E e) { EXPECT_EQ(e.ipost, 2); }},
        {"POST = BIN\n", {}, [](E e) { EXPECT_EQ(e.ipost, 1); }},
        {"POST BIN\n", {120003}, [](E e) { EXPECT_EQ(e.ipost, 0); }, "SOMETHING WRONG ON POST"},
        {"POST BINARY\n", {}, [](E e) { EXPECT_EQ(e.ipost, 1); }},
        {"POST FORMATTED\n", {}, [](E e) { EXPECT_EQ(e.ipost, 2); }},
        {"POST = PATRAN\n", {}, [](E e) { EXPECT_EQ(e.ipost, 3); }},
        {"POST PLOT\n", {}, [](E e) { EXPECT_EQ(e.ipost, 4); }},
        {"POST = OUTPUT2\n", {}, [](E e) { EXPECT_EQ(e.ipost, 5); }},
        {"POST IDEAS\n", {}, [](E e) { EXPECT_EQ(e.ipost, 6); }},
        {"POST = IDEAS\n", {}, [](E e) { EXPECT_EQ(e.ipost, 6); }},
        {"POST PUNCH\n", {}, [](E e) { EXPECT_EQ(e.ipost, 7); }},
        {"POST = MASTER\n", {}, [](E e) { EXPECT_EQ(e.ipost, 8); }},
        {"POST = XYZ\n", {120003}, [](E e) { EXPECT_EQ(e.ipost, 0); }},
        // EXTERNAL
        {"EXTERNAL\n", {}, [](E e) { EXPECT_EQ(e.iextmx, 1); }},
        {"EXTERNAL = KELVORA\n", {}, [](E e) { EXPECT_EQ(e.iextmx, 1); }},
        {"EXTERNAL OUTPUT4\n", {}, [](E e) { EXPECT_EQ(e.iextmx, 4); }},
        {"EXTERNAL = OUTPUT4, BINARY\n", {}, [](E e) { EXPECT_EQ(e.iextmx, 4); }},
        {"EXTERNAL = OUTPUT4, ASCII\n", {}, [](E e) { EXPECT_EQ(e.iextmx, 5); }},
        {"EXTERNAL OUTPUT4 BCD\n", {}, [](E e) { EXPECT_EQ(e.iextmx, 5); }},
        {"EXTERNAL OUTPUT4 TEXT\n", {129059}, [](E e) { EXPECT_EQ(e.iextmx, 0); },
         "OUTPUT4 OPTIONS ARE: BINARY OR ASCII [BCD]."},
        {"EXTERNAL FOO\n", {120003}, [](E e) { EXPECT_EQ(e.iextmx, 0); }, "SOMETHING WRONG ON EXTERNAL"},
        // Echo switch, compatibility mode, ignored and passed-over statements.
        {"ECHOON\n", {}, [](E e) { EXPECT_EQ(e.echosw, 1); }},
        {"ECHOOFF\n", {}, [](E e) { EXPECT_EQ(e.echosw, -1); }},
        {"SOL 101\n", {}, [](E e) { EXPECT_EQ(e.isolop, 2); }},
        {"SOL = COMPAT1\n", {}, [](E e) { EXPECT_EQ(e.isolop, 1); }},
        {"SOL COMPAT0\n", {}, [](E e) { EXPECT_EQ(e.isolop, 0); }},
        {"SOLUTION\n", {}, [](E e) { EXPECT_EQ(e.isolop, 2); }},
        {"SOL COMPAT1\nSOL COMPAT0\n", {129352}, [](E e) { EXPECT_EQ(e.isolop, 0); }},
        {"CHECK\n", {}, [](E e) { EXPECT_EQ(e.isolop, 0); EXPECT_EQ(e.igmeth, -1); }},
        {"TIME 100\n", {-129473}, [](E) {}},
        {"TIMES\n", {-129473}, [](E) {}},
        {"IGMETH = 1\n", {}, [](E e) { EXPECT_EQ(e.igmeth, 1); }},
        {"IGMETH 0\n", {}, [](E e) { EXPECT_EQ(e.igmeth, 0); }},
        {"IGMETH 2\n", {129477}, [](E e) { EXPECT_EQ(e.igmeth, -1); }},
        {"LENVEC 500M\nIOBUFF 512, 64K\nTHREADS 4\n", {}, [](E) {}},
        {"ID FOO,BAR\n$ a comment\n\n", {}, [](E) {}},
        {"FOO = 1\n", {120101}, [](E) {}, "     LABEL IS FOO"},
        // Directories, program and file names: "$" comments are not part of
        // names.
        {"DIRXSV = /tmp/x $ solver files\n", {}, [](E) {
             EXPECT_EQ(kvc12s.dirxsv().substr(0, 8), "/tmp/x/ ");
             EXPECT_EQ(kvc12s.dirdaf().find_first_not_of(' '), std::string_view::npos);
         }},
        {"DIRALL = /s\n", {}, [](E) {
             EXPECT_EQ(kvc12s.dirxsv().substr(0, 4), "/s/ ");
             EXPECT_EQ(kvc12s.dirdaf().substr(0, 4), "/s/ ");
             EXPECT_EQ(kvc12s.dirsaf().substr(0, 4), "/s/ ");
         }},
        {"DIRALL = /a\nDIRSAF = /b\n", {129198}, [](E) { EXPECT_EQ(kvc12s.dirsaf().substr(0, 4), "/b/ "); },
         "COMMAND DIRSAF"},
        {"DIRXSV = /a\nDIRXSV = /b\n", {129198}, [](E) {}, "COMMAND DIRXSV"},
        {"DIRDAF = /a b\n", {129199}, [](E) {}, "KV12DI"},
        {"KVUSER = /opt/bin/resp;rm $ run it\n", {}, [](E) {
             EXPECT_EQ(kvc12u.trimmed(), "/opt/bin/resp;rm");
         }},
        {"UFDATA = Points.dat $ field points\n", {}, [](E) { EXPECT_EQ(kvc12f.trimmed(), "Points.dat"); }},
        // User libraries: recorded with the case and blanks of the deck.
        {"DRESP3 = /opt/libs/My Lib.so $ user responses\n", {}, [](E e) {
             ASSERT_EQ(e.libraries.size(), 1u);
             EXPECT_EQ(e.libraries[0].kind, 1);
             EXPECT_EQ(e.libraries[0].code, 221);
             EXPECT_EQ(e.libraries[0].path, "/opt/libs/My Lib.so");
         }},
        {"DLIB = /a.so\nDLIB = /b.so\n", {129198}, [](E e) {
             ASSERT_EQ(e.libraries.size(), 1u);
             EXPECT_EQ(e.libraries[0].path, "/a.so");
         }, "COMMAND DLIB"},
        {"KVMASS /x.so\n", {129199}, [](E e) { EXPECT_TRUE(e.libraries.empty()); }, "KV12ES"},
        {"KVMASS = /m.so\nDLIB = /d.so\nDRESP3 = /r.so\n", {}, [](E e) {
             ASSERT_EQ(e.libraries.size(), 3u);
             EXPECT_EQ(e.libraries[0].path, "/r.so");
             EXPECT_EQ(e.libraries[1].path, "/d.so");
             EXPECT_EQ(e.libraries[1].kind, 2);
             EXPECT_EQ(e.libraries[2].path, "/m.so");
             EXPECT_EQ(e.libraries[2].code, 223);
         }},
    };
    return cases;
}

class ExecutiveStatementTest : public ExecutiveReaderTest,
                               public ::testing::WithParamInterface<StatementCase> {};

TEST_P(ExecutiveStatementTest, SetsResultsAndReportsCodes) {
    const StatementCase& c = GetParam();
    const ExecutiveControl ex = read(c.deck);
    EXPECT_EQ(codes(), c.codes);
    int errors = 0;
    int warnings = 0;
    for (int code : c.codes) (code > 0 ? errors : warnings) += 1;
    EXPECT_EQ(ierr_, errors);
    EXPECT_EQ(iwarn_, warnings);
    c.check(ex);
    if (!c.printed.empty()) {
        EXPECT_TRUE(printed_contains(c.printed)) << c.printed;
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, ExecutiveStatementTest, ::testing::ValuesIn(statement_cases()));

// The reading loop -------------------------------------------------------------------

TEST_F(ExecutiveReaderTest, DiagDecodingCountsDigits) {
    struct Case {
        std::int32_t x;
        int module;
        int level;
    };
    const Case cases[] = {{10, 1, 0},        {42, 4, 2},           {261, 26, 1},    {999, 99, 9},
                          {1000, 10, 0},     {1234, 12, 34},       {12345, 12, 345}, {9999999, 99, 99999},
                          {2147483647, 21, 47483647}};
    for (const Case& c : cases) {
        const DiagSetting d = decode_diag(c.x);
        EXPECT_EQ(d.module, c.module) << c.x;
        EXPECT_EQ(d.level, c.level) << c.x;
    }
}

TEST_F(ExecutiveReaderTest, CendEndsTheSectionAndCountsItsLines) {
    const ExecutiveControl ex = read("CHECK\n$ comment\n");
    EXPECT_EQ(ex.lines, 3);
    std::string next;
    EXPECT_FALSE(unit_read(kDeckUnit, next));  // nothing behind CEND here
}

TEST_F(ExecutiveReaderTest, DeckWithoutCendIsReadToItsEnd) {
    const ExecutiveControl ex = read("CHECK\nPOST\n", {}, false);
    EXPECT_EQ(ex.lines, 3);  // the read that met the end is counted
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(ex.ianals, 1);
}

TEST_F(ExecutiveReaderTest, SolutionControlStatementLeavesTheCopyInFrontOfIt) {
    const ExecutiveControl ex = read("CHECK\nSUBCASE 1\nLOAD = 1\n");
    EXPECT_EQ(codes(), std::vector<int>{120103});
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(ex.lines, 1);
    std::string next;
    ASSERT_TRUE(unit_read(kDeckUnit, next));
    EXPECT_EQ(next, "SUBCASE 1");
    EXPECT_TRUE(has_line("     EITHER NO CEND STATEMENT IS IN THE INPUT DATA,"));
}

TEST_F(ExecutiveReaderTest, UnrecognisedStatementPrintsItsLabelAndPositionNote) {
    read("CHECK\nFOOBARBAZQUX = 1\n");
    EXPECT_EQ(codes(), std::vector<int>{120101});
    const Lines out = trimmed();
    const std::vector<std::string> want = {
        "     ERROR MESSAGE FROM SUBROUTINE     KV12SE",
        "     ERROR CODE =  120101",
        "     UNRECOGNIZED DATA WAS FOUND IN",
        "     EXECUTIVE CONTROL SECTION OF INPUT DATA.",
        "     LABEL IS FOOBARBAZQ",
        "",
        "",
        " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SE.  SEE LINE        2.",
        " DATA LINE IS:",
        "",
        " 1------12------23------34------45------56------67------78------89------9X------X",
        " FOOBARBAZQUX = 1",
    };
    auto it = std::find(out.begin(), out.end(), want[0]);
    ASSERT_NE(it, out.end());
    for (const std::string& w : want) {
        ASSERT_NE(it, out.end());
        EXPECT_EQ(*it, w);
        ++it;
    }
}

TEST_F(ExecutiveReaderTest, EchoFollowsTheSwitchAsItStoodBeforeTheLine) {
    ExecutiveCounts counts;
    counts.iecho = 0;
    read("POST\nECHOON\nDIAG = 12\nECHOOFF\nCHECK\n", counts);
    const Lines out = trimmed();
    auto echoed = [&](const std::string& l) { return std::find(out.begin(), out.end(), " " + l) != out.end(); };
    EXPECT_FALSE(echoed("POST"));
    EXPECT_FALSE(echoed("ECHOON"));
    EXPECT_TRUE(echoed("DIAG = 12"));
    EXPECT_TRUE(echoed("ECHOOFF"));
    EXPECT_FALSE(echoed("CHECK"));
    EXPECT_FALSE(echoed("CEND"));
}

TEST_F(ExecutiveReaderTest, EchoOfOtherEchoModesStopsOnlyAtEchoOff) {
    ExecutiveCounts counts;
    counts.iecho = 2;  // unsorted echo requested by the deck
    read("POST\nECHOOFF\nCHECK\n", counts);
    const Lines out = trimmed();
    auto echoed = [&](const std::string& l) { return std::find(out.begin(), out.end(), " " + l) != out.end(); };
    EXPECT_TRUE(echoed("POST"));
    EXPECT_TRUE(echoed("ECHOOFF"));
    EXPECT_FALSE(echoed("CHECK"));
}

TEST_F(ExecutiveReaderTest, PositionNoteOfAnEchoedLineGivesOnlyItsNumber) {
    read("ECHOON\nPOST = XYZ\n");
    EXPECT_TRUE(has_line(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SE. SEE LINE        2."));
    EXPECT_FALSE(printed_contains(" DATA LINE IS:"));
}

TEST_F(ExecutiveReaderTest, IncludeMarkersAreSkippedAndNameTheIncludedFile) {
    // The scratch copy of a deck whose executive section includes a file.
    read("ANALYSIS\nINCLUDE 'exec.inc'\nPOST = XYZ\nDIAG = 12\nINCLUDF,       2\nPOST = BAD\n");
    EXPECT_EQ(codes(), (std::vector<int>{120003, 120003}));
    const Lines out = trimmed();
    // The first fault is line 1 of the included file, the second the line
    // behind the INCLUDE statement (deck line 3).
    EXPECT_TRUE(has_line(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SE.  SEE LINE        1."));
    EXPECT_TRUE(has_line("     CHECK THE FOLLOWING INCLUDE FILE:"));
    EXPECT_TRUE(has_line("     exec.inc"));
    EXPECT_TRUE(has_line(" THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN KV12SE.  SEE LINE        3."));
    EXPECT_EQ(std::count(out.begin(), out.end(), "     exec.inc"), 1);
    EXPECT_EQ(kvc12e(1), 2);
}

TEST_F(ExecutiveReaderTest, KelvoraSolGivesTheModeWithoutSolStatement) {
    struct Case {
        const char* value;
        int mode;
    };
    const Case cases[] = {{nullptr, 0}, {"", 0}, {"COMPAT0", 0}, {"0", 0}, {"COMPAT1", 1}, {"YES", 1}};
    for (const Case& c : cases) {
        if (c.value)
            ::setenv("KELVORA_SOL", c.value, 1);
        else
            ::unsetenv("KELVORA_SOL");
        EXPECT_EQ(kv12qs(), c.mode) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(read("CHECK\n").isolop, c.mode);
        EXPECT_EQ(read("SOL = COMPAT0\n").isolop, 0);  // the deck settles it
    }
}

TEST_F(ExecutiveReaderTest, SolutionKeywordsAreWholeWords) {
    for (const char* w : {"SET", "LOADCASE", "SUBCASE", "DISPLACEMENT", "TIMES", "ECHOON", "ECHOOFF", "MODTRK"})
        EXPECT_EQ(kv1293(w), 1) << w;
    for (const char* w : {"SETS", "LOADCAS", "CEND", "DIAG", "", "ECHOONE"}) EXPECT_EQ(kv1293(w), 0) << w;
    EXPECT_EQ(kv1293("LOAD                "), 1);
}

TEST_F(ExecutiveReaderTest, LibraryPathIsTheRestOfTheLine) {
    struct Case {
        const char* line;
        const char* value;  // nullptr: syntax error
    };
    const Case cases[] = {
        {"DRESP3 = /usr/lib/My Functions.so", "/usr/lib/My Functions.so"},
        {"DRESP3=   ./libx.so    $ comment", "./libx.so"},
        {"DLIB = '/a$b/lib.so'", "'/a$b/lib.so'"},
        {"KVMASS /x.so", nullptr},
        {"KVMASS =    ", nullptr},
    };
    for (const Case& c : cases) {
        std::string value = "stale";
        int ierr = 0;
        kv12es(c.line, 223, value, ierr);
        if (c.value) {
            EXPECT_EQ(value, c.value) << c.line;
            EXPECT_EQ(ierr, 0) << c.line;
        } else {
            EXPECT_EQ(value, "") << c.line;
            EXPECT_EQ(ierr, 1) << c.line;
        }
    }
    EXPECT_EQ(message_codes(printed()), (std::vector<int>{129199, 129199}));
    EXPECT_TRUE(printed_contains("SYNTAX ERROR ON COMMAND KVMASS"));
}

// Tables filled by the reader -------------------------------------------------------

TEST_F(ExecutiveReaderTest, EsldispAndEslconfArePairedByUserId) {
    const std::string conf = "ESLCONF = 3, conf three.txt $ configuration\n";
    ExecutiveCounts counts;
    counts.nesldisp = 2;
    counts.neslconf = 2;
    counts.leslconf = 16;  // "conf three.txt" and "c9"
    kv02is("IDESLR", 5 * counts.nesldisp, 1);
    kv02is("IWORK$", 3 * counts.neslconf, 1);
    kv02is("IESLCL", counts.leslconf, 1);
    const ExecutiveControl ex =
        read("ESLDISP = 7, /lib/a.so $ first\nESLDISP = 3, /lib/My b.so\n" + conf + "ESLCONF = 9, c9\n", counts);
    EXPECT_EQ(codes(), std::vector<int>{129652});
    EXPECT_TRUE(printed_contains("USER ID           :        9"));
    // Statement order restored; the ESLDISP of id 3 points at its file name.
    EXPECT_EQ(table("IDESLR", 10), (std::vector<std::int32_t>{1, 7, 4, 0, -1, 2, 3, 4, 1, 14}));
    EXPECT_EQ(table("IWORK$", 6), (std::vector<std::int32_t>{3, 1, 14, 9, 15, 16}));
    std::string chars;
    for (std::int32_t c : table("IESLCL", 16)) chars.push_back(static_cast<char>(c));
    EXPECT_EQ(chars, "conf three.txtc9");
    ASSERT_EQ(ex.libraries.size(), 2u);
    EXPECT_EQ(ex.libraries[0].kind, 4);
    EXPECT_EQ(ex.libraries[0].id, 7);
    EXPECT_EQ(ex.libraries[0].path, "/lib/a.so");
    EXPECT_EQ(ex.libraries[1].path, "/lib/My b.so");
    EXPECT_EQ(ex.libraries[1].code, 229);
    // Nothing is loaded while the deck is read.
    EXPECT_TRUE(kvclba.esl.empty());
}

TEST_F(ExecutiveReaderTest, RepeatedUserIdsAreErrors) {
    ExecutiveCounts counts;
    counts.nesldisp = 3;
    counts.neslconf = 2;
    counts.leslconf = 2;
    kv02is("IDESLR", 15, 1);
    kv02is("IWORK$", 6, 1);
    kv02is("IESLCL", 2, 1);
    read("ESLDISP = 7, /a.so\nESLDISP = 8, /b.so\nESLDISP = 7, /c.so\nESLCONF = 8, x\nESLCONF = 8, y\n",
         counts);
    EXPECT_EQ(codes(), (std::vector<int>{129651, 129651}));
    EXPECT_TRUE(printed_contains("EXECUTIVE COMMAND : ESLDISP"));
    EXPECT_TRUE(printed_contains("EXECUTIVE COMMAND : ESLCONF"));
    EXPECT_EQ(ierr_, 2);
}

TEST_F(ExecutiveReaderTest, MoreStatementsThanCountedAreNeverWritten) {
    // The prescan counted one K2UU and one ESLDISP statement; the tables
    // hold exactly one row each.
    write_matrix_file("a.mat", 1, {{10, 1}}, {{4.0}});
    ExecutiveCounts counts;
    counts.nk2uu = 1;
    counts.nesldisp = 1;
    kv02is("K2UUI", 60, 1);
    kv02is("IK2UU", 5, 1);
    kv02is("IDESLR", 5, 1);
    const ExecutiveControl ex = read("K2UU = a.mat\nK2UU = b.mat\nESLDISP = 1, /a.so\nESLDISP = 2, /b.so\n", counts);
    EXPECT_EQ(ex.k2uu.files, 1);
    EXPECT_EQ(ex.k2uu.sum_orders, 1);
    EXPECT_EQ(ex.libraries.size(), 1u);
    const Lines out = trimmed();
    EXPECT_EQ(std::count(out.begin(), out.end(), " PROGRAMING ERROR IN KV12SE"), 2);
    EXPECT_TRUE(has_line(" CALL TOLMA"));
    EXPECT_EQ(ierr_, 2);
    EXPECT_EQ(kv02ci("TEST"), 0);  // no guard word was overwritten
}

TEST_F(ExecutiveReaderTest, TableShorterThanTheCountIsNeverOverrun) {
    write_matrix_file("a.mat", 1, {{10, 1}}, {{4.0}});
    ExecutiveCounts counts;
    counts.nm2uu = 2;
    kv02is("M2UUI", 60, 1);  // room for one name only
    kv02is("IM2UU", 10, 1);
    const ExecutiveControl ex = read("M2UU = a.mat\nM2UU1 = 4, a.mat\n", counts);
    EXPECT_EQ(ex.m2uu.files, 1);
    EXPECT_TRUE(has_line(" PROGRAMING ERROR IN KV12SE"));
    EXPECT_EQ(ierr_, 1);
    EXPECT_EQ(kv02ci("TEST"), 0);
}

TEST_F(ExecutiveReaderTest, UserMatrixFilesAreNamedAndSized) {
    write_matrix_file("k1.mat", 2, {{1, 1}, {1, 2}}, {{1.0, 2.0}, {3.0}});
    write_matrix_file("k2.mat", 3, {{2, 0}, {2, 3}, {3, 1}}, {{1, 2, 3}, {4, 5}, {6}});
    write_matrix_file("m1.mat", 1, {{4, 6}}, {{9.0}});
    ExecutiveCounts counts;
    counts.nk2uu = 2;
    counts.nm2uu = 1;
    kv02is("K2UUI", 120, 1);
    kv02is("IK2UU", 10, 1);
    kv02is("M2UUI", 60, 1);
    kv02is("IM2UU", 5, 1);
    const ExecutiveControl ex = read("K2UU = k1.mat\nK2UU1 = 7, k2.mat $ user 7\nM2UU = m1.mat\n", counts);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(ex.k2uu.files, 2);
    EXPECT_EQ(ex.k2uu.sum_orders, 5);
    EXPECT_EQ(ex.k2uu.sum_packed, 3 + 6);
    EXPECT_EQ(ex.k2uu.max_packed, 6);
    EXPECT_EQ(ex.k2uu.max_order, 3);
    EXPECT_EQ(ex.m2uu.files, 1);
    EXPECT_EQ(ex.m2uu.sum_packed, 1);
    EXPECT_EQ(name_from_row(table("K2UUI", 60)).substr(0, 8), "k1.mat/ ");
    EXPECT_EQ(table("IK2UU", 10)[4], 0);
    EXPECT_EQ(table("IK2UU", 10)[9], 7);
    // The files were closed again.
    EXPECT_FALSE(unit_is_open(kK2uuUnit));
    EXPECT_FALSE(unit_is_open(kM2uuUnit));
}

// User libraries ----------------------------------------------------------------

// Builds a shared library from C source with the build's C compiler and
// target flags, so that the program under test can load it; empty when no
// compiler is at hand.
std::string build_library(const std::string& name, const std::string& source) {
    const char* cc = KELVORA_TEST_CC;
    if (!std::filesystem::exists(cc)) return {};
    const std::string src = name + ".c";
    const std::string lib = (std::filesystem::current_path() / ("lib" + name + ".so")).string();
    write_text_file(src, source);
    std::vector<std::string> argv = {cc};
    std::istringstream flags(KELVORA_TEST_CC_FLAGS);
    for (std::string f; flags >> f;) argv.push_back(f);
    argv.insert(argv.end(), {"-shared", "-fPIC", "-o", lib, src});
    return kv02sw(argv).ok() ? lib : std::string{};
}

const char* const kFullLibrary = R"(
void dresp3_(int* ifunc, double* x, int* nx, double* f, int* status) {
    *f = 100.0 * *ifunc + *nx + x[0]; *status = 0;
}
void dlibprop_(int* t, double* dim, double* nu, double* prop, int* status) {
    prop[0] = *t + dim[0] + *nu; *status = 0;
}
void dlibstress_(int* t, double* dim, double* force, double* stress, int* status) {
    stress[0] = *t + dim[0] * force[0]; *status = 5;
}
void kvmass_(double* udv, int* dofs, int* ndv, int* ndof, int* npack, int* id, double* mass,
             int* status) {
    mass[0] = udv[0] + dofs[1] + *ndv + *ndof + *npack + *id; *status = 0;
}
void esldisp_(int* id, int* icase, int* ngrid, int* grids, double* disp, int* status,
              char* text, int textlen) {
    disp[0] = 10.0 * *id + *icase; disp[1] = textlen; disp[2] = text[0]; *status = 0;
}
)";

class UserLibraryTest : public ExecutiveReaderTest {
protected:
    static std::string padded(const std::string& s, std::size_t n = 256) {
        std::string p = s;
        p.resize(n, ' ');
        return p;
    }
};

TEST_F(UserLibraryTest, FailuresReturnStatusAndText) {
    std::string path = padded("/nonexistent/libnothing.so");
    int status = -1;
    kvlbin(kLibraryDresp3, 0, status, path);
    EXPECT_EQ(status, kLibraryFailed);
    EXPECT_EQ(path.size(), 256u);
    EXPECT_NE(path.find("/nonexistent/libnothing.so"), std::string::npos);  // the loader's text
    EXPECT_EQ(kvclba.dresp3, nullptr);

    for (int kind : {0, 5, -1}) {
        path = padded("/nonexistent/libnothing.so");
        kvlbin(kind, 0, status, path);
        EXPECT_EQ(status, kLibraryBadKind) << kind;
        EXPECT_EQ(path, padded("")) << kind;
    }
    path = padded("");
    kvlbin(kLibraryKvmass, 0, status, path);
    EXPECT_EQ(status, kLibraryFailed);
    EXPECT_EQ(path, padded(""));
}

TEST_F(UserLibraryTest, TrampolinesWithNothingBoundReportStatus2) {
    double x[2] = {1.0, 2.0};
    int n = 2;
    double r = 0.0;
    int status = 0;
    kvsub7(x, n, r, status);
    EXPECT_EQ(status, 2);
    status = 0;
    double nu = 0.3;
    kvlb20(x, nu, x, status);
    EXPECT_EQ(status, 2);
    status = 0;
    kv4025(x, x, x, status);
    EXPECT_EQ(status, 2);
    status = 0;
    int dofs[2] = {1, 1};
    int one = 1;
    kvmass(x, dofs, one, one, one, one, x, status);
    EXPECT_EQ(status, 2);
    status = 0;
    int id = 4;
    int icase = 0;
    char text[4] = {'a', 'b', 'c', 'd'};
    esldisp(id, icase, one, dofs, x, status, text);
    EXPECT_EQ(status, 2);
}

TEST_F(UserLibraryTest, LibraryEntriesAreBoundAndCalledThroughTrampolines) {
    const std::string full = build_library("full", kFullLibrary);
    const std::string partial = build_library("partial", "void dlibprop_(void) {}\n");
    if (full.empty() || partial.empty()) GTEST_SKIP() << "no C compiler to build a test library";

    int status = -1;
    std::string path = padded(full);
    kvlbin(kLibraryDresp3, 0, status, path);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(path, padded(""));
    double x[2] = {0.5, 0.0};
    int n = 2;
    double r = 0.0;
    int st = -1;
    kvsub7(x, n, r, st);  // user function 7 is called with the number 7 first
    EXPECT_EQ(r, 702.5);
    EXPECT_EQ(st, 0);

    path = padded(full);
    kvlbin(kLibraryDlib, 0, status, path);
    EXPECT_EQ(status, 0);
    double dim[1] = {2.0};
    double prop[1] = {0.0};
    double nu = 0.25;
    kvlb18(dim, nu, prop, st);
    EXPECT_EQ(prop[0], 20.25);
    double force[1] = {3.0};
    double stress[1] = {0.0};
    kv4016(dim, force, stress, st);
    EXPECT_EQ(stress[0], 22.0);
    EXPECT_EQ(st, 5);  // the user routine alone sets the status

    path = padded(full);
    kvlbin(kLibraryKvmass, 0, status, path);
    EXPECT_EQ(status, 0);
    double udv[1] = {0.5};
    int dofs[2] = {11, 3};
    int ndv = 1, ndof = 1, npack = 1, id = 100;
    double mass[1] = {0.0};
    kvmass(udv, dofs, ndv, ndof, npack, id, mass, st);
    EXPECT_EQ(mass[0], 0.5 + 3 + 1 + 1 + 1 + 100);

    // Two ESLDISP registrations on the same library.
    for (int uid : {3, 5}) {
        path = padded(full);
        kvlbin(kLibraryEsldisp, uid, status, path);
        EXPECT_EQ(status, 0);
    }
    int uid = 5;
    int icase = 2;
    int ngrid = 1;
    int grids[1] = {1};
    double disp[6] = {};
    char text[3] = {'Q', 'R', 'S'};
    esldisp(uid, icase, ngrid, grids, disp, st, text);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(disp[0], 52.0);
    EXPECT_EQ(disp[1], 3.0);
    EXPECT_EQ(disp[2], 'Q');
    uid = 4;
    esldisp(uid, icase, ngrid, grids, disp, st, text);
    EXPECT_EQ(st, 2);

    // A DLIB library without dlibstress_: the found entry stays bound.
    path = padded(partial);
    kvlbin(kLibraryDlib, 0, status, path);
    EXPECT_EQ(status, kLibraryFailed);
    EXPECT_EQ(path, padded("Could not locate function in dynamic library"));
    EXPECT_NE(kvclba.dlibprop, nullptr);
    EXPECT_EQ(kvclba.dlibstress, nullptr);
    // A kind-1 library without dresp3_ unbinds the earlier one; the text is
    // cut at the caller's length.
    path = padded("./libpartial.so", 20);
    kvlbin(kLibraryDresp3, 0, status, path);
    EXPECT_EQ(status, kLibraryFailed);
    EXPECT_EQ(path, "Could not locate fun");
    st = 0;
    kvsub1(x, n, r, st);
    EXPECT_EQ(st, 2);
}

TEST_F(UserLibraryTest, RecordedLibrariesAreLoadedAfterTheReading) {
    const std::string full = build_library("full", kFullLibrary);
    if (full.empty()) GTEST_SKIP() << "no C compiler to build a test library";
    const ExecutiveControl ex = read("DRESP3 = " + full + " $ responses\nKVMASS = /nonexistent/libm.so\n");
    EXPECT_EQ(kvclba.dresp3, nullptr);
    int ierr = 0;
    EXPECT_EQ(load_user_libraries(ex.libraries, ierr), 1);
    EXPECT_EQ(ierr, 1);
    EXPECT_NE(kvclba.dresp3, nullptr);
    EXPECT_EQ(codes(), std::vector<int>{129532});
    const Lines out = trimmed();
    const auto it = std::find(out.begin(), out.end(), "     ERROR WAS FOUND ON EXECUTIVE CONTROL COMMAND KVMASS    .");
    ASSERT_NE(it, out.end());
    ASSERT_GE(out.end() - it, 4);
    EXPECT_EQ(it[1], "     CHECK FOLLOWING MESSAGE :");
    EXPECT_EQ(it[2].rfind("     /nonexistent/libm.so", 0), 0u) << it[2];
    EXPECT_EQ(it[3], "");
}

}  // namespace
}  // namespace kelvora
