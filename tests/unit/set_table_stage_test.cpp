// The reports of sets asked for without bulk data (kv1288, kv1287), the
// loadcase request checks (kv1289) and the set-table stage on tables made
// by hand: the missing-set reports and the directory compaction.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "input/input_arrays.hpp"
#include "input/missing_set_stage.hpp"
#include "input/set_table_stage.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

int count_lines(const Lines& lines, std::string_view piece) {
    int n = 0;
    for (const auto& l : lines)
        if (l.find(piece) != std::string::npos) ++n;
    return n;
}

bool has_line(const Lines& lines, std::string_view text) {
    for (const auto& l : lines) {
        std::string t = l;
        t.erase(t.find_last_not_of(' ') + 1);
        if (t == text) return true;
    }
    return false;
}

bool gone(std::string_view name) {
    const DmState s = dm_info(name).state;
    return s == DmState::Absent || s == DmState::Deleted;
}

class SetReportsTest : public ScratchRunTest {};

// Every directory name of the set tables has its own message code.
TEST_F(SetReportsTest, EachDirectoryHasItsCode) {
    const std::vector<std::pair<std::string_view, int>> codes = {
        {"IDSPC1", 129381}, {"IDASET", 129382}, {"IDQSET", 129383}, {"IDMPC", 129384},
        {"IDLOAD", 129385}, {"IDTEMP", 129386}, {"IDGRAV", 129387}, {"IDEIGR", 129388},
        {"IDCENT", 129389}, {"IDHSPC", 129390}, {"IDHMPC", 129391}, {"IDHEAT", 129392},
        {"IDDLOA", 129393}, {"IDDARE", 129394}, {"IDDELY", 129395}, {"IDDPHS", 129396},
        {"IDFREQ", 129397}, {"IDTDMP", 129398}, {"IDDLDS", 129399}, {"IDLSEQ", 129400},
        {"IDTSTP", 129401}, {"IDINCD", 129402}, {"IDDEFM", 129475}, {"IDRAND", 129559},
        {"IDRCRS", 129571}, {"IDTRT1", 129572},
    };
    for (const auto& [name, code] : codes) EXPECT_EQ(missing_set_code(name), code) << name;
    EXPECT_EQ(missing_set_code("IDDTBL"), 0);
}

// Only rows whose mark is 0 are reported, each with its set id; the count
// is added to what the caller had.
TEST_F(SetReportsTest, UnmarkedRowsAreReportedWithTheirIds) {
    const std::array<std::int32_t, 9> idspc1{1, 7, 0, 2, 8, 3, 3, 9, 0};
    int nerr = 4;
    kv1288("IDSPC1", idspc1, 3, 3, 3, nerr);
    EXPECT_EQ(nerr, 6);
    EXPECT_EQ(tally_count(129381), 2);
    const Lines lines = printed();
    EXPECT_TRUE(has_line(lines, "     ERROR MESSAGE FROM SUBROUTINE     KV1288"));
    EXPECT_TRUE(has_line(lines, "     THERE IS NO BULK DATA ASSOCIATED TO  COMMAND SPC        7"));
    EXPECT_TRUE(has_line(lines, "     THERE IS NO BULK DATA ASSOCIATED TO  COMMAND SPC        9"));
    EXPECT_EQ(count_lines(lines, "COMMAND SPC        8"), 0);
}

// The LOAD text prints its set id in three places.
TEST_F(SetReportsTest, MissingLoadSetPrintsItsIdThreeTimes) {
    const std::array<std::int32_t, 3> idload{1, 42, 0};
    int nerr = 0;
    kv1288("IDLOAD", idload, 3, 1, 3, nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(count_lines(printed(), "      42"), 3);
}

// No rows, or all marked: nothing printed, the count unchanged. A row count
// beyond the table is cut to the rows it holds.
TEST_F(SetReportsTest, NothingToReport) {
    const std::array<std::int32_t, 6> marked{1, 5, 1, 2, 6, 4};
    int nerr = 0;
    kv1288("IDMPC", marked, 3, 2, 3, nerr);
    kv1288("IDMPC", marked, 3, 0, 3, nerr);
    kv1288("IDMPC", marked, 3, 9, 3, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(count_lines(printed(), "ERROR"), 0);
}

// The TABLEDi report goes straight to the output, past the tally.
TEST_F(SetReportsTest, TableReportIsWrittenDirectly) {
    const std::array<std::int32_t, 8> iddtbl{1, 1, 0, 15, 2, 1, 1, 16};
    int nerr = 1;
    kv1287(iddtbl, 4, 2, 3, nerr);
    EXPECT_EQ(nerr, 2);
    const Lines lines = printed();
    EXPECT_TRUE(has_line(lines, "     ERROR MESSAGE FROM ROUTINE KV1287:"));
    EXPECT_TRUE(has_line(lines, "     THERE IS NO BULK DATA ASSOCIATED TO TABLEDX       15"));
    EXPECT_TRUE(has_line(lines, "     REFERENCED BY A RLOADX IN ONE OF IT FIELDS 6 OR 7."));
    EXPECT_EQ(count_lines(lines, "TABLEDX       16"), 0);
    EXPECT_EQ(tally_count(129999), 0);
}

// Output requests for post-processing without POST: one message with the
// number of wrong words; option words outside 0..2 count whatever POST is.
TEST_F(SetReportsTest, PostRequestsWithoutPost) {
    const int lsub = 103;
    std::vector<std::int32_t> isub(2 * lsub, 0);
    isub[59 - 1] = -2;             // loadcase 1, first group
    isub[lsub + 61 - 1] = -3;      // loadcase 2, first group
    isub[lsub + 99 - 1] = -2;      // loadcase 2, first group
    isub[58 - 1] = -5;             // word 58 is not checked
    std::vector<std::int32_t> isubc(14, 0);
    int nerr = 99;
    kv1289(lsub, 2, 14, 0, isub, isubc, 0, nerr);
    EXPECT_EQ(nerr, 3);
    const Lines lines = printed();
    EXPECT_EQ(count_lines(lines, "ERROR MESSAGE FROM ROUTINE KV1289:"), 1);
    EXPECT_TRUE(has_line(lines, "     DETECTED        3 TIMES."));

    // With POST the first group is fine; an option word of 3 still counts.
    isub[80 - 1] = 3;
    kv1289(lsub, 2, 14, 0, isub, isubc, 1, nerr);
    EXPECT_EQ(nerr, 1);
    // Combination words 7..12 count like the first group.
    isub.assign(isub.size(), 0);
    isubc[7 - 1] = -2;
    isubc[13 - 1] = -2;
    kv1289(lsub, 1, 14, 1, isub, isubc, 0, nerr);
    EXPECT_EQ(nerr, 1);
}

// Heat transfer loadcases after a structural one: one error in all.
TEST_F(SetReportsTest, HeatLoadcasesMustComeFirst) {
    const int lsub = 103;
    std::vector<std::int32_t> isub(4 * lsub, 0);
    isub[lsub + 16 - 1] = 0;
    isub[2 * lsub + 16 - 1] = 5;  // heat after structural
    isub[3 * lsub + 16 - 1] = 6;  // and another
    const std::vector<std::int32_t> isubc;
    int nerr = 0;
    kv1289(lsub, 4, 14, 0, isub, isubc, 1, nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(count_lines(printed(), "THE HEAT TRANSFER LOADCASES, IN SOL. CONTROL, ARE NOT ABOVE"), 1);

    // Heat first, then structural: in order.
    std::vector<std::int32_t> ordered(2 * lsub, 0);
    ordered[16 - 1] = 5;
    kv1289(lsub, 2, 14, 0, ordered, isubc, 1, nerr);
    EXPECT_EQ(nerr, 0);
}

// ---- The stage on hand-made directories --------------------------------------

class SetTableStageTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        dm_init(200000);
    }
    // A directory of (number, id, mark) rows.
    void directory(std::string_view name, const std::vector<std::array<int, 3>>& rows) {
        kv02is(name, static_cast<std::int32_t>(3 * rows.size()), 1);
        std::int32_t* w = wi(ij(name));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t k = 0; k < 3; ++k) w[3 * r + k] = rows[r][k];
    }
    std::vector<std::int32_t> words(std::string_view name) {
        const std::int64_t n = dm_info(name).length;
        const std::int32_t* w = wi(ij(name));
        return {w, w + n};
    }
    InputCounts counts;
    int ierr = 0;
    int iwarn = 0;
};

// Requested sets without bulk data are reported (the heat loadcase rows of
// IDTEMP, wherever the sort put them, are not), and every directory keeps
// two words per row.
TEST_F(SetTableStageTest, MissingSetsReportedAndDirectoriesCompacted) {
    kv02is("ISUB", 103, -1);
    counts[Cnt::NSUB] = 1;
    directory("IDSPC1", {{1, 7, 0}, {2, 8, 1}});
    counts[Cnt::NSPCS] = 2;
    // Heat loadcase 6 between the TEMP sets 4 and 100, both without data.
    directory("IDTEMP", {{2, 4, 0}, {1, 6, 0}, {3, 100, 0}});
    counts[Cnt::NTEMPS] = 3;
    SetTableWords w;
    w.igmeth = 1;
    w.heat_temp_ids = {6};
    ASSERT_TRUE(set_table_stage(counts, w, ierr, iwarn));
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(tally_count(129381), 1);
    EXPECT_EQ(tally_count(129386), 2);
    EXPECT_TRUE(printed_contains("COMMAND SPC        7"));
    EXPECT_TRUE(printed_contains("COMMAND TEMP        4"));
    EXPECT_TRUE(printed_contains("COMMAND TEMP      100"));
    EXPECT_FALSE(printed_contains("COMMAND TEMP        6"));
    EXPECT_EQ(words("IDSPC1"), (std::vector<std::int32_t>{1, 7, 2, 8}));
    EXPECT_EQ(words("IDTEMP"), (std::vector<std::int32_t>{2, 4, 1, 6, 3, 100}));
    EXPECT_EQ(counts[Cnt::NSPCS], 2);
    EXPECT_EQ(counts[Cnt::NTEMPS], 3);
    EXPECT_TRUE(gone("IWORK$"));
}

// Without the reports the directories are still compacted; with no rows
// at all no work array is made.
TEST_F(SetTableStageTest, ReportsCanBeLeftOut) {
    kv02is("ISUB", 103, -1);
    counts[Cnt::NSUB] = 1;
    directory("IDLOAD", {{1, 3, 0}});
    counts[Cnt::NTLODS] = 1;
    SetTableWords w;
    w.report_missing_sets = false;
    ASSERT_TRUE(set_table_stage(counts, w, ierr, iwarn));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(words("IDLOAD"), (std::vector<std::int32_t>{1, 3}));

    InputCounts none;
    int e = 0;
    ASSERT_TRUE(set_table_stage(none, w, e, iwarn));
    EXPECT_TRUE(gone("IWORK$"));
}

// Gravity mode 0: GRAV sets are checked by the gravity step, not reported
// here, and IDGRAV (rebuilt from LEP$ elsewhere) is left as it is.
TEST_F(SetTableStageTest, GravityDirectoryNotReportedInModeZero) {
    kv02is("ISUB", 103, -1);
    counts[Cnt::NSUB] = 1;
    kv02is("IDGRAV", 4, 1);
    std::int32_t* g = wi(ij("IDGRAV"));
    g[0] = 1;
    g[1] = 9;
    g[2] = 2;
    g[3] = 11;
    counts[Cnt::NGRAVS] = 2;
    SetTableWords w;
    w.igmeth = 0;
    // No LEP$ rows: the gravity directory is rebuilt empty.
    ASSERT_TRUE(set_table_stage(counts, w, ierr, iwarn));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(tally_count(129387), 0);
    EXPECT_EQ(counts[Cnt::NGRAVS], 0);
    EXPECT_TRUE(gone("IDGRAV"));
}

}  // namespace
}  // namespace kelvora
