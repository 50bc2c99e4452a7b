// The input echo and updated-data driver kv1500: print modes, the echo
// sequence with its gates and selections, the updated deck and its
// warning, the error count, PROPT0 and the phases of the main driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "print/echo_driver.hpp"
#include "print/echo_selection.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

std::string trim(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1));
}

// What a recording printer saw.
struct Seen {
    std::string slot;
    EchoCall call;
    std::vector<std::int32_t> table;  // the array it was asked to look at
};

class EchoDriverTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        dm_init(2000000);
        clear_echo_printers();
        reset_echo_services();
        kv02is("IDECHO", 187, -1);
        kv02rl("IDECHO");
        kvc12a(288) = 1;  // PARAM ECHOFT default
        kvc12a(289) = 0;  // PARAM ECHOST default
        EchoServices& s = echo_services();
        s.summaries = [this](int unit, int topology) { summaries.push_back({unit, topology}); };
        s.perturbation = [this](int output_system, int requested, int ipost, int tapelb) {
            perturbations.push_back({output_system, requested, ipost, tapelb});
            return perturbation_status;
        };
        s.deck_file = [this](int cycle, int action, int compat, int comments) {
            deck.push_back({cycle, action, compat, comments});
            return action == 0 ? open_status : close_status;
        };
        s.deck_header = [this] { deck.push_back({-1, -1, -1, -1}); };
    }
    void TearDown() override {
        clear_echo_printers();
        reset_echo_services();
        ScratchRunTest::TearDown();
    }

    // A recording printer; table names an array copied at the call.
    void record(std::string_view slot, int errors = 0, std::vector<EchoArray> arrays = {},
                std::string table = {}) {
        register_echo_printer(slot, std::move(arrays),
                              [this, s = std::string(slot), errors, table](EchoCall& c) {
                                  Seen seen{s, c, {}};
                                  if (!table.empty()) {
                                      const DmArrayInfo info = dm_info(table);
                                      seen.table.assign(wi(info.position),
                                                        wi(info.position) + info.length);
                                  }
                                  c.errors = errors;
                                  seen_.push_back(seen);
                              });
    }
    void record_every_printer() {
        for (const EchoRow& row : echo_sequence())
            for (std::string_view p : {row.printer, row.table_printer2, row.card_printer})
                if (!p.empty() && !echo_printer_registered(p)) record(p);
    }
    std::vector<std::string> slots() const {
        std::vector<std::string> out;
        for (const Seen& s : seen_) out.push_back(s.slot);
        return out;
    }
    bool called(std::string_view slot) const {
        return std::any_of(seen_.begin(), seen_.end(),
                           [&](const Seen& s) { return s.slot == slot; });
    }
    // Recorded selection questions (names without their padding).
    void record_selection(std::set<std::string> yes = {}, std::string bad = {}) {
        echo_services().select = [this, yes, bad](std::string_view name, int, int& answer,
                                                  int& nerr) {
            EXPECT_EQ(name.size(), 8u) << name;
            asked.push_back(trim(name));
            answer = yes.count(trim(name)) ? 1 : 0;
            nerr = trim(name) == bad ? 1 : 0;
        };
    }
    void make_ints(std::string_view name, std::vector<std::int32_t> values) {
        kv02is(name, static_cast<std::int32_t>(values.size()), -1);
        std::copy(values.begin(), values.end(), wi(ij(name)));
        kv02rl(name);
    }
    void make_doubles(std::string_view name, std::vector<double> values) {
        kv02is(name, static_cast<std::int32_t>(values.size()), -3);
        std::copy(values.begin(), values.end(), wd(ij(name)));
        kv02rl(name);
    }
    std::vector<std::int32_t> ints(std::string_view name) {
        const DmArrayInfo info = dm_info(name);
        return {wi(info.position), wi(info.position) + info.length};
    }
    int run(int mode, int iecho = 1, int icycle = 0, int topology = 0, int summary = 0) {
        int ierr = -99;
        kv1500(ierr, iecho, summary, 0, 0, topology, 0, 0, 0, 0, 0, icycle, mode);
        return ierr;
    }

    struct Pair {
        int unit, topology;
        bool operator==(const Pair&) const = default;
    };
    struct Four {
        int a, b, c, d;
        bool operator==(const Four&) const = default;
    };
    std::vector<Pair> summaries;
    std::vector<Four> perturbations;
    std::vector<Four> deck;  // {cycle, action, compat, comments}; header: all -1
    std::vector<std::string> asked;
    std::vector<Seen> seen_;
    int perturbation_status = 0;
    int open_status = 0;
    int close_status = 0;
};

// ---------------------------------------------------------------------------
// The table

TEST(EchoSequenceTable, ModelEntriesThenDesignEntriesEachAlphabetical) {
    FreshRun run;
    bool design = false;
    std::string previous;
    int begin = -1, end = -1, param = -1, paxis = -1, pvisc = -1;
    const auto rows = echo_sequence();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EchoRow& row = rows[k];
        if (row.kind == EchoRowKind::PropertySortBegin) begin = static_cast<int>(k);
        if (row.kind == EchoRowKind::PropertySortEnd) end = static_cast<int>(k);
        if (row.kind != EchoRowKind::Entry) continue;
        ASSERT_NE(row.gate, nullptr) << row.entry;
        ASSERT_FALSE(row.names[0].empty()) << row.entry;
        if (row.entry == "PARAM") param = static_cast<int>(k);
        if (row.entry == "PAXIS") paxis = static_cast<int>(k);
        if (row.entry == "PVISC") pvisc = static_cast<int>(k);
        const bool is_design = (row.flags & kEchoDesign) != 0;
        if (is_design && !design) {
            EXPECT_EQ(row.entry, "DCONS");
            design = true;
            previous.clear();
        }
        EXPECT_EQ(is_design, design) << row.entry << ": design rows form one block at the end";
        // The first name orders the rows (the table's few deviations aside:
        // the two CHEXA rows, RBAR after RCROSS, DSELECT after DSPLIT,
        // DMATCH2/DINDEX/DOBJ and DOPT as the objective block).
        const std::string first(row.names[0]);
        const std::set<std::string> out_of_order = {
            "CHEXA",  "RBAR", "RBE1", "RBE2",   "RBE3",  "RFORCE", "RLOAD1", "RLOAD2",
            "RLOAD3", "RROD", "RSPLINE", "DSELECT", "DINDEX", "DOBJ", "DOPT", "DRESP1"};
        if (!out_of_order.count(first)) {
            EXPECT_LE(previous, first) << row.entry;
        }
        previous = first;
    }
    EXPECT_TRUE(design);
    EXPECT_EQ(begin, param + 1);
    EXPECT_EQ(paxis, begin + 1);
    EXPECT_EQ(end, pvisc + 1);
}

TEST(EchoSequenceTable, EverySelectionNameIsKnownToTheSelection) {
    FreshRun run;
    std::array<std::int32_t, 187> none{};
    for (const EchoRow& row : echo_sequence()) {
        for (std::string_view name : row.names) {
            if (name.empty()) break;
            std::string padded(name);
            padded.resize(8, ' ');
            int answer = 0, unit = 0, nerr = 0;
            UnitCapture printed(kvc11i(4));
            kv15tf(padded, none, 0, 4, answer, unit, nerr);
            EXPECT_EQ(nerr, 0) << name;
        }
    }
}

TEST(EchoSequenceTable, PrintersOfTheRowsWithTheirFlags) {
    FreshRun run;
    struct Case {
        std::string_view entry, printer;
        int flag;
        std::vector<std::string_view> names;
    };
    const Case cases[] = {
        {"CQUAD4", "kv1528", 0, {"CQUAD4"}},
        {"CQUAD4 (PCOMP)", "kv1528", 1, {"CQUAD4"}},
        {"CTRIA3 (PCOMP)", "kv1532", 1, {"CTRIA3"}},
        {"GRID", "kv1520", 1, {"GRID"}},
        {"SPOINT", "kv1520", 0, {"SPOINT"}},
        {"DMATCH2", "kv1568", 4, {"DMATCH2"}},
        {"DINDEX", "kv1568", 3, {"DINDEX"}},
        {"DOBJ", "kv1568", 2, {"DOBJ"}},
        {"SPC1", "kv1537", 0, {"SPCADD", "SPC", "SPC1"}},
        {"MPC (HEAT TRANSFER)", "kv1594", 0, {"MPCADD", "MPC"}},
        {"PLOADX1", "kv15px", 0, {"PLOADX1", "LOAD"}},
        {"TOBJ/TINDEX", "kv15to", 0, {"TOBJ", "TINDEX"}},
    };
    for (const Case& c : cases) {
        const auto rows = echo_sequence();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const EchoRow& r) { return r.entry == c.entry; });
        ASSERT_NE(it, rows.end()) << c.entry;
        EXPECT_EQ(it->printer, c.printer) << c.entry;
        EXPECT_EQ(it->flag, c.flag) << c.entry;
        std::vector<std::string_view> names;
        for (std::string_view n : it->names)
            if (!n.empty()) names.push_back(n);
        EXPECT_EQ(names, c.names) << c.entry;
    }
}

// ---------------------------------------------------------------------------
// Print modes

TEST_F(EchoDriverTest, UpdatedDataIntervalDecidesWhichPrintModeOneCallsWriteADeck) {
    struct Case {
        int interval, cycle;
        bool writes;
    };
    const Case cases[] = {
        {0, 0, false}, {0, 3, false}, {3, 0, true},   {3, 3, true},   {3, 4, false},
        {3, 6, true},  {-2, 0, true}, {-2, 1, false}, {-3, 0, false}, {-3, 5, false},
        {-4, 0, true}, {-4, 2, false}, {-1, 5, true}, {-5, 7, true},  {1, 9, true},
    };
    for (const Case& c : cases) {
        deck.clear();
        kvc12a(295) = c.interval;
        EXPECT_EQ(run(1, 1, c.cycle), 0);
        if (c.writes) {
            ASSERT_EQ(deck.size(), 3u) << c.interval << " " << c.cycle;
            EXPECT_EQ(deck[0].a, c.cycle);
            EXPECT_EQ(deck[0].b, 0);   // open
            EXPECT_EQ(deck[1].a, -1);  // header
            EXPECT_EQ(deck[2].b, 1);   // close
        } else {
            EXPECT_TRUE(deck.empty()) << c.interval << " " << c.cycle;
        }
    }
}

TEST_F(EchoDriverTest, ConvergenceModeWritesWhateverTheInterval) {
    for (int interval : {0, -3, 2, -2}) {
        deck.clear();
        kvc12a(295) = interval;
        EXPECT_EQ(run(2, 1, 5), 0);
        ASSERT_EQ(deck.size(), 3u) << interval;
        EXPECT_EQ(deck[0].a, 5);
    }
}

TEST_F(EchoDriverTest, DeckOpenGetsCycleCompatibilityAndCommentsWord) {
    kvc12a(295) = 1;
    kvc12a(329) = 4;
    int ierr = 0;
    kv1500(ierr, 1, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 1);
    ASSERT_EQ(deck.size(), 3u);
    EXPECT_EQ(deck[0], (Four{2, 0, 12, 4}));
    EXPECT_EQ(deck[2], (Four{2, 1, 12, 4}));
}

TEST_F(EchoDriverTest, InputEchoPrintsSummariesAndThePerturbationFileAsAsked) {
    kvc11i(1) = 0;
    kvc16d(1) = 2;  // shape design variables
    struct Case {
        int summary, diag08, topology, perturbation;
        std::vector<Pair> summaries;
        bool perturbation_file;
    };
    const int out = kvc11i(4);
    const Case cases[] = {
        {1, 0, 0, 1, {{out, 0}}, true},
        {0, 0, 0, 1, {}, true},
        {0, 5, 0, 0, {{0, 0}}, false},
        {1, 5, 1, 1, {{out, 1}, {0, 1}}, false},  // topology: no perturbation file
        {2, 4, 0, 3, {}, true},
    };
    for (const Case& c : cases) {
        summaries.clear();
        perturbations.clear();
        kvc12e(8) = c.diag08;
        int ierr = 0;
        kv1500(ierr, 0, c.summary, 1, c.perturbation, c.topology, 5, 7, 0, 0, 0, 0, 0);
        EXPECT_EQ(summaries, c.summaries) << c.summary << " " << c.diag08;
        if (c.perturbation_file) {
            ASSERT_EQ(perturbations.size(), 1u);
            EXPECT_EQ(perturbations[0], (Four{1, c.perturbation, 5, 7}));
        } else {
            EXPECT_TRUE(perturbations.empty());
        }
    }
    kvc16d(1) = 0;
    perturbations.clear();
    run(0, 0, 0, 0, 1);
    EXPECT_TRUE(perturbations.empty()) << "no shape design variables";
}

TEST_F(EchoDriverTest, PerturbationFileErrorsReachTheErrorCount) {
    kvc16d(1) = 1;
    perturbation_status = 3;
    int ierr = 0;
    kv1500(ierr, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ierr, 3);
}

// ---------------------------------------------------------------------------
// Gates and selections

TEST_F(EchoDriverTest, GatesFollowTheModelCounts) {
    record_every_printer();
    struct Case {
        std::vector<std::pair<int, int>> a;  // kvc12a word, value
        std::vector<std::pair<int, int>> d;  // kvc12d word, value
        int topology;
        std::vector<std::string> expect;  // printers called, in order
    };
    const Case cases[] = {
        {{}, {}, 0, {"kv15pr"}},
        {{{11, 1}}, {}, 0, {"kv1521", "kv15pr", "kv1540"}},  // CBAR brings PBAR
        {{{12, 2}}, {}, 0, {"kv1528", "kv15ds", "kv15pr", "kv1544"}},
        {{{14, 1}}, {}, 0, {"kv15pr", "kv1544"}},  // CQUAD8: PSHELL, no element printer
        {{{169, 1}}, {}, 0, {"kv1528", "kv15ds", "kv15pr", "kv15pc"}},
        {{{162, 1}}, {}, 0, {"kv15tx", "kv15ds", "kv15pr", "kv1545"}},
        {{{88, 1}}, {}, 0, {"kv15pr"}},  // MAT4 needs the thermal material total
        {{{88, 1}, {87, 1}}, {}, 0, {"kv1585", "kv15pr"}},
        {{{270, 0}, {272, 1}}, {}, 0, {"kv15dm", "kv15pr"}},
        {{{2, 3}}, {}, 0, {"kv1520", "kv15pr", "kv1520"}},  // GRID, then SPOINT
        {{}, {{24, 1}}, 0, {"kv15pr"}},
        {{}, {{24, 2}}, 0, {"kv15pr", "kv15tb"}},
        {{}, {{1, 2}, {3, 1}}, 0, {"kv15pr", "kv15lk", "kv1568", "kv1568", "kv1568", "kv1582",
                                   "kv1573", "kv1569"}},
        {{}, {{1, 2}, {3, 1}}, 1, {"kv15pr", "kv15ts", "kv15to"}},
    };
    for (const Case& c : cases) {
        kvc12a.reset();
        kvc12d.reset();
        kvc12a(288) = 1;
        for (auto [w, v] : c.a) kvc12a(w) = v;
        for (auto [w, v] : c.d) kvc12d(w) = v;
        seen_.clear();
        EXPECT_EQ(run(0, 1, 0, c.topology), 0);
        EXPECT_EQ(slots(), c.expect) << c.expect.size();
    }
}

TEST_F(EchoDriverTest, RowFlagsReachThePrinters) {
    record_every_printer();
    kvc12a(12) = 1;
    kvc12a(169) = 1;
    kvc12a(2) = 1;
    run(0);
    std::vector<std::pair<std::string, int>> flags;
    for (const Seen& s : seen_)
        if (s.slot == "kv1528" || s.slot == "kv1520") flags.push_back({s.slot, s.call.flag});
    const std::vector<std::pair<std::string, int>> expect = {
        {"kv1528", 0}, {"kv1528", 1}, {"kv1520", 1}, {"kv1520", 0}};
    EXPECT_EQ(flags, expect);
}

TEST_F(EchoDriverTest, SelectionNamesAreAskedInTableOrderForEntriesThatExist) {
    record_every_printer();
    record_selection();
    kvc12a(42) = 1;   // FORCE
    kvc12a(2) = 1;    // GRID and SPOINT
    kvc12a(58) = 1;   // SPC1
    kvc12a(102) = 1;  // heat-transfer SPC1
    run(0, 4);
    const std::vector<std::string> expect = {"FORCE", "LOAD",   "GRID",   "PARAM", "SPCADD",
                                             "SPC",   "SPC1",   "SPCADD", "SPC",   "SPC1",
                                             "SPOINT"};
    EXPECT_EQ(asked, expect);
    EXPECT_TRUE(seen_.empty()) << "nothing selected";
}

TEST_F(EchoDriverTest, AnyYesOfARowTakesIt) {
    record_every_printer();
    record_selection({"LOAD", "SPC"});
    kvc12a(42) = 1;
    kvc12a(43) = 1;
    kvc12a(2) = 1;
    kvc12a(58) = 1;
    kvc12a(102) = 1;
    run(0, 4);
    const std::vector<std::string> expect = {"kv1546", "kv1547", "kv1537", "kv1595"};
    EXPECT_EQ(slots(), expect);
}

TEST_F(EchoDriverTest, TheEchoListItselfSelectsThroughTheSelectionRoutine) {
    record_every_printer();
    kvc12a(42) = 1;  // FORCE
    kvc12a(2) = 1;   // GRID
    kv02uw("IDECHO");
    wi(ij("IDECHO"))[140 - 1] = 1;  // "LOAD" listed
    kv02rl("IDECHO");
    run(0, 4);
    EXPECT_EQ(slots(), std::vector<std::string>{"kv1546"});
    seen_.clear();
    run(0, 1);  // every entry type
    EXPECT_EQ(slots(), (std::vector<std::string>{"kv1546", "kv1520", "kv15pr", "kv1520"}));
}

TEST_F(EchoDriverTest, NoEntryEchoForEchoCodesZeroTwoFive) {
    record_every_printer();
    record_selection({"PARAM"});
    kvc12a(11) = 1;
    kvc12a(283) = 1;
    for (int iecho : {0, 2, 5}) {
        summaries.clear();
        EXPECT_EQ(run(0, iecho, 0, 0, 1), 0);
        EXPECT_EQ(summaries.size(), 1u) << "the summaries are still printed";
    }
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(asked.empty());
}

TEST_F(EchoDriverTest, SelectionErrorsAreAddedAtTheEnd) {
    record_selection({}, "PARAM");
    EXPECT_EQ(run(0, 4), 1);
}

TEST_F(EchoDriverTest, EchoFormFromEchoftAndTheDoptFlag) {
    record_every_printer();
    kvc12d(1) = 1;
    struct Case {
        int echoft, form, dopt;
        bool printed;
    };
    const Case cases[] = {{1, 1, 0, true},  {-1, 1, 1, true}, {0, 0, 1, true}, {3, 3, 0, true},
                          {-2, 2, 1, true}, {4, 0, 0, false}, {7, 0, 0, false},
                          {100, 0, 0, false}};
    for (const Case& c : cases) {
        kvc12a(288) = c.echoft;
        seen_.clear();
        run(0);
        EXPECT_EQ(dm_info("IDECHO").state, DmState::Released);
        if (!c.printed) {
            EXPECT_TRUE(seen_.empty()) << c.echoft;
            continue;
        }
        ASSERT_FALSE(seen_.empty()) << c.echoft;
        for (const Seen& s : seen_) {
            EXPECT_EQ(s.call.form, c.form) << c.echoft;
            EXPECT_EQ(s.call.dopt_flag, c.dopt) << c.echoft;
            EXPECT_EQ(s.call.print_mode, 0);
        }
    }
}

TEST_F(EchoDriverTest, SynthesisResponsesUseTablePrintersOnlyInFormZero) {
    record_every_printer();
    kvc12d(7) = 1;
    kvc12a(288) = 0;
    run(0);
    EXPECT_EQ(slots(), (std::vector<std::string>{"kv15pr", "kv1572", "kv15d3"}));
    seen_.clear();
    kvc12a(288) = 2;
    run(0);
    EXPECT_EQ(slots(), (std::vector<std::string>{"kv15pr", "kv15dr"}));
}

TEST_F(EchoDriverTest, UnregisteredPrintersAreSkipped) {
    record("kv15pr");
    kvc12a(11) = 1;  // CBAR and PBAR have no printer registered
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(slots(), std::vector<std::string>{"kv15pr"});
}

// ---------------------------------------------------------------------------
// Error counts

TEST_F(EchoDriverTest, PrinterErrorsAreAddedAndDlinkErrorsEndTheEcho) {
    record_every_printer();
    record("kv15gn", 2);  // GENEL
    record("kv15lk", 1);  // DLINK
    kvc12a(189) = 1;
    kvc12d(1) = 2;
    kvc12d(3) = 1;
    kvc12d(14) = 1;
    EXPECT_EQ(run(0), 3);
    EXPECT_EQ(slots(), (std::vector<std::string>{"kv15gn", "kv15pr", "kv15dc", "kv15lk"}));
    EXPECT_FALSE(called("kv1569")) << "DVAR follows a failed DLINK";
    EXPECT_EQ(dm_info("IDECHO").state, DmState::Released);
}

TEST_F(EchoDriverTest, DvarErrorsEndTheEchoToo) {
    record_every_printer();
    record("kv1569", 1);
    kvc12d(1) = 1;
    kvc12d(2) = 1;
    kvc12d(22) = 1;
    make_ints("IDDV", {1, 10});
    EXPECT_EQ(run(0), 1);
    EXPECT_TRUE(called("kv1569"));
    EXPECT_FALSE(called("kv1575")) << "DVGRID follows DVAR";
}

TEST_F(EchoDriverTest, DeckStatusesAreAddedToThePrinterErrorsNeverReplaceThem) {
    record_every_printer();
    record("kv1513", 2);  // RBE1 reports two errors in the updated-data pass
    kvc12a(213) = 1;
    kvc12a(295) = 1;
    close_status = 0;
    EXPECT_EQ(run(1), 2) << "a clean close keeps the printers' count";
    close_status = 7;
    EXPECT_EQ(run(1), 9);
}

TEST_F(EchoDriverTest, RefusedDeckOpenSkipsTheDeckAndCounts) {
    record_every_printer();
    kvc12a(295) = 1;
    open_status = 300;
    EXPECT_EQ(run(1), 300);
    ASSERT_EQ(deck.size(), 1u) << "no header, no close";
    EXPECT_TRUE(seen_.empty());
}

// ---------------------------------------------------------------------------
// The updated deck

TEST_F(EchoDriverTest, UpdatedDeckTakesModelEntriesOnlyInFormHundred) {
    record_every_printer();
    kvc12a(295) = 1;
    kvc12a(12) = 1;
    kvc12d(1) = 1;
    kvc12d(14) = 1;
    record_selection();
    EXPECT_EQ(run(1, 0), 0);
    EXPECT_TRUE(asked.empty()) << "no selection in the updated-data pass";
    EXPECT_EQ(slots(), (std::vector<std::string>{"kv1528", "kv15ds", "kv15pr", "kv1544"}));
    for (const Seen& s : seen_) {
        EXPECT_EQ(s.call.form, 100);
        EXPECT_EQ(s.call.print_mode, 1);
    }
    EXPECT_FALSE(printed_contains("WARNING CODE")) << "every entry had its printer";
}

TEST_F(EchoDriverTest, DeckWithoutPrintersForItsEntriesIsNamedInAWarning) {
    record_every_printer();
    kvc12a(295) = 1;
    kvc12a(12) = 1;   // CQUAD4: written
    kvc12a(14) = 1;   // CQUAD8: no printer
    kvc12a(316) = 2;  // NSM/NSM1
    kvc12a(320) = 1;  // NSMADD
    EXPECT_EQ(run(1, 0, 3), 0) << "a warning, not an error";
    const Lines lines = printed_->trimmed_lines();
    const PrintedMessages m = printed_messages(lines);
    ASSERT_EQ(m.codes, std::vector<int>{kDeckIncomplete});
    EXPECT_EQ(m.routines, std::vector<std::string>{"KV1500"});
    EXPECT_TRUE(printed_contains(
        "     THE UPDATED INPUT DECK OF DESIGN CYCLE       3 CANNOT HOLD EVERY"));
    EXPECT_TRUE(printed_contains("     CQUAD8, NSM/NSM1, NSMADD."));
    EXPECT_EQ(tally_count(kDeckIncomplete), 1);
}

TEST_F(EchoDriverTest, GapsNameEveryModelEntryWithoutARegisteredPrinter) {
    kvc12a(11) = 1;   // CBAR, PBAR
    kvc12a(15) = 1;   // CTRIA6 (and PSHELL)
    kvc12a(318) = 1;  // NSML
    kvc12d(14) = 1;   // DCONS: never in the deck
    record("kv1521");
    const std::vector<std::string> expect = {"CTRIA6", "NSML/NSML1", "PARAM", "PBAR", "PSHELL"};
    EXPECT_EQ(updated_deck_gaps({}, 0), expect);
}

TEST_F(EchoDriverTest, PcompWithoutCompositeQuadOrTriaIsAGap) {
    record_every_printer();
    const std::vector<std::int32_t> idprop = {1, 10, 3, 1, 2, 20, 13, 1};
    kvc12a(165) = 2;
    kvc12a(14) = 1;  // a CQUAD8 uses the PCOMP
    EXPECT_EQ(updated_deck_gaps(idprop, 0), (std::vector<std::string>{"CQUAD8", "PCOMP"}));
    kvc12a(14) = 0;
    kvc12a(169) = 1;  // composite CQUAD4: the PCOMP printer writes it
    EXPECT_TRUE(updated_deck_gaps(idprop, 0).empty());
    kvc12a(169) = 0;
    const std::vector<std::int32_t> no_pcomp = {1, 10, 3, 1};
    kvc12a(165) = 1;
    EXPECT_TRUE(updated_deck_gaps(no_pcomp, 0).empty());
}

TEST_F(EchoDriverTest, RealDeckFileIsOpenedAndClosedAroundThePass) {
    reset_echo_services();
    kvc12a(295) = 1;
    int ierr = -1;
    kv1500(ierr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1);
    EXPECT_EQ(ierr, 0);
    const std::string text = read_text_file(dir_->path() / "jobUPDATE04.dat");
    EXPECT_EQ(text.rfind("ID UPRINT\nSOL COMPAT1\n", 0), 0u) << text;
    EXPECT_NE(text.find("CEND\nBEGIN BULK\nENDDATA\n"), std::string::npos) << text;
    // PARAM has no printer yet: the deck is incomplete.
    EXPECT_TRUE(printed_contains("     PARAM."));
}

// ---------------------------------------------------------------------------
// Sorting around the echo

TEST_F(EchoDriverTest, PropertyDirectorySortedForThePropertyEntriesAndBack) {
    record_every_printer();
    const std::vector<std::int32_t> rows = {1, 30, 2, 1, 2, 10, 2, 2, 3, 20, 2, 3};
    make_ints("IDPROP", rows);
    record("kv1540", 0, {{"IDPROP"}}, "IDPROP");
    kvc12a(165) = 3;
    kvc12a(11) = 1;
    kvc12a(295) = 1;
    run(1);
    ASSERT_TRUE(called("kv1540"));
    const Seen& pbar = *std::find_if(seen_.begin(), seen_.end(),
                                     [](const Seen& s) { return s.slot == "kv1540"; });
    EXPECT_EQ(pbar.call.sort_word, 1) << "rows already in id order";
    EXPECT_EQ(pbar.table, (std::vector<std::int32_t>{2, 10, 2, 2, 3, 20, 2, 3, 1, 30, 2, 1}));
    EXPECT_EQ(ints("IDPROP"), rows);
    for (const Seen& s : seen_) {
        if (s.slot == "kv1521" || s.slot == "kv1520") {
            EXPECT_EQ(s.call.sort_word, 0);
        }
    }
}

TEST_F(EchoDriverTest, InputEchoSortsPropertiesOnlyWhenAPropertyIsListed) {
    record_every_printer();
    make_ints("IDPROP", {1, 30, 2, 1, 2, 10, 2, 2});
    record("kv1540", 0, {{"IDPROP"}}, "IDPROP");
    kvc12a(165) = 2;
    kvc12a(11) = 1;
    run(0, 1);  // everything echoed, but IDECHO lists no property
    ASSERT_TRUE(called("kv1540"));
    EXPECT_EQ(seen_.back().slot, "kv1540");
    EXPECT_EQ(seen_.back().call.sort_word, 0);
    EXPECT_EQ(seen_.back().table[1], 30);
    seen_.clear();
    kv02uw("IDECHO");
    wi(ij("IDECHO"))[145 - 1] = 1;  // PBARL listed
    kv02rl("IDECHO");
    run(0, 1);
    EXPECT_EQ(seen_.back().call.sort_word, 1);
    EXPECT_EQ(seen_.back().table[1], 10);
    EXPECT_EQ(ints("IDPROP")[1], 30);
    seen_.clear();
    kvc12a(289) = 1;  // ECHOST: stored order everywhere
    run(0, 1);
    EXPECT_EQ(seen_.back().call.sort_word, 1);
    EXPECT_EQ(seen_.back().table[1], 30);
}

TEST_F(EchoDriverTest, DesignVariablesSortedInTheirTwoPartsAroundDvar) {
    record_every_printer();
    const std::vector<std::int32_t> iddv = {1, 30, 2, 10, 3, 20, 4, 50, 5, 40};
    make_ints("IDDV", iddv);
    record("kv1569", 0, {}, "IDDV");
    kvc12d(1) = 5;
    kvc12d(2) = 3;
    kvc12d(3) = 2;
    run(0);
    ASSERT_TRUE(called("kv1569"));
    const Seen& dvar = *std::find_if(seen_.begin(), seen_.end(),
                                     [](const Seen& s) { return s.slot == "kv1569"; });
    EXPECT_EQ(dvar.table, (std::vector<std::int32_t>{2, 10, 3, 20, 1, 30, 5, 40, 4, 50}));
    EXPECT_EQ(ints("IDDV"), iddv);
    EXPECT_EQ(dm_info("IDDV").state, DmState::Released);
}

// ---------------------------------------------------------------------------
// Arrays around the printers

TEST_F(EchoDriverTest, PrinterArraysReservedAroundTheCallAndScratchMadeForIt) {
    make_ints("IQBDY1", {1, 1, 2});
    kvc12a(90) = 1;
    kvc12a(91) = 4;
    record("kv15pr");
    std::vector<DmState> during;
    std::int64_t scratch_length = 0;
    register_echo_printer("kv1590", {{"IQBDY1"}, {"IDGRID"}}, [&](EchoCall&) {
        during.push_back(dm_info("IQBDY1").state);
        scratch_length = dm_info("IWORK$").length;
    });
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(during, std::vector<DmState>{DmState::Reading});
    EXPECT_EQ(scratch_length, 4);
    EXPECT_EQ(dm_info("IQBDY1").state, DmState::Released);
    EXPECT_EQ(dm_info("IWORK$").state, DmState::Deleted);
}

// ---------------------------------------------------------------------------
// Initial thickness

TEST(EchoThickness, ShellAndCompositeThicknessesPerPropertyRow) {
    // PROP rows of 8 doubles: column 2 the shell thickness, column 8 the
    // laminate thickness.
    std::vector<double> prop(4 * 8, 0.0);
    for (int r = 0; r < 4; ++r) {
        prop[r * 8 + 1] = 1.0 + r;   // 1, 2, 3, 4
        prop[r * 8 + 7] = 10.0 + r;  // 10, 11, 12, 13
    }
    std::vector<double> propt0(4, 0.0);
    const std::vector<std::int32_t> quad4 = {2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};  // rows 2, 2
    const std::vector<std::int32_t> tria3 = {9, 0, 0, 0, 0};                          // outside
    const std::vector<std::int32_t> comp4 = {3, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> comp3 = {0, 0, 0, 0, 0};                          // none
    kv15th(prop, propt0, quad4, {}, tria3, {}, comp4, {}, comp3, {}, {}, 8, 4, 2, 1, 1, 1, 0);
    EXPECT_EQ(propt0, (std::vector<double>{0.0, 2.0, 12.0, 0.0}));
}

TEST(EchoThickness, TopologyRunFindsTheRowThroughTheElementPropertyList) {
    std::vector<double> prop = {0.0, 1.5, 0, 0, 0, 0, 0, 7.0, 0.0, 2.5, 0, 0, 0, 0, 0, 8.0};
    std::vector<double> propt0(2, -1.0);
    const std::vector<std::int32_t> quad4 = {1, 0, 0, 0, 0, 0};  // column 1 not used here
    const std::vector<std::int32_t> idq4 = {1, 2, 100};           // IELEMP index 2
    const std::vector<std::int32_t> comp3 = {2, 0, 0, 0, 0};
    const std::vector<std::int32_t> idcmp3 = {1, 1, 200};  // IELEMP index 1
    const std::vector<std::int32_t> ielemp = {1, 2};
    kv15th(prop, propt0, quad4, idq4, {}, {}, {}, {}, comp3, idcmp3, ielemp, 8, 2, 1, 0, 0, 1, 1);
    EXPECT_EQ(propt0, (std::vector<double>{7.0, 2.5}));
}

TEST_F(EchoDriverTest, InputEchoMakesPropt0WhenThicknessOutputIsAsked) {
    kvc11a(5) = 8;
    kvc12a(28) = 2;
    kvc12a(12) = 1;
    std::vector<double> prop(16, 0.0);
    prop[8 + 1] = 0.25;
    make_doubles("PROP", prop);
    make_ints("IQUAD4", {2, 1, 2, 3, 4, -2});
    kvc12a(283) = 0;
    kvc12a(285) = 1;
    run(0, 0);
    EXPECT_EQ(dm_info("PROPT0").state, DmState::Absent) << "no thickness output asked";
    kvc12a(283) = 1;
    run(0, 0);
    ASSERT_EQ(dm_info("PROPT0").state, DmState::Released);
    kv02ur("PROPT0");
    EXPECT_EQ(wd(ij("PROPT0"))[0], 0.0);
    EXPECT_EQ(wd(ij("PROPT0"))[1], 0.25);
    kv02rl("PROPT0");
    EXPECT_EQ(dm_info("PROP").state, DmState::Released);
    EXPECT_EQ(dm_info("IQUAD4").state, DmState::Released);
}

// ---------------------------------------------------------------------------
// The main driver

TEST_F(EchoDriverTest, MainDriverRunsTheInputEchoThenTheUpdatedDataPrint) {
    const auto phases = model_phases();
    ASSERT_GE(phases.size(), 2u);
    std::vector<std::string_view> labels;
    for (const Phase& p : phases) labels.push_back(p.label);
    const auto printi = std::find(labels.begin(), labels.end(), "PRINTI");
    ASSERT_NE(printi, labels.end());
    ASSERT_NE(printi + 1, labels.end());
    EXPECT_EQ(*(printi + 1), "PRINTU");
    const Phase& input_echo = phases[static_cast<std::size_t>(printi - labels.begin())];
    const Phase& updated = phases[static_cast<std::size_t>(printi - labels.begin()) + 1];
    EXPECT_EQ(input_echo.module, 15);
    EXPECT_EQ(updated.module, 15);

    DriverState state;
    state.summary = 1;
    state.icycle = 0;
    state.ipform = 3;
    kvc12a(295) = 2;
    EXPECT_EQ(input_echo.run(state), 0);
    EXPECT_EQ(summaries, (std::vector<Pair>{{kvc11i(4), 0}}));
    EXPECT_TRUE(deck.empty()) << "the input echo writes no deck";
    EXPECT_EQ(updated.run(state), 0);
    ASSERT_EQ(deck.size(), 3u);
    EXPECT_EQ(deck[0], (Four{0, 0, 3, 0}));
    close_status = 2;
    EXPECT_EQ(updated.run(state), 2) << "the phase returns kv1500's error count";
}

}  // namespace
}  // namespace kelvora
