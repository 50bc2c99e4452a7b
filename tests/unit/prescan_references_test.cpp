// Set references and requests of the bulk-data prescan: kv1247, request
// checks and skipping, identifier collection, SPCADD/MPCADD kinds, DMIG
// header and column checks, and the end steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "card_from_texts.hpp"
#include "data/data_manager.hpp"
#include "input/bulk_prescan.hpp"
#include "input/card_fields.hpp"
#include "input/card_reader.hpp"
#include "input/prescan_references.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Rows = std::vector<std::vector<std::int32_t>>;

Rows rows_of(const PrescanTable& t) {
    Rows out;
    for (int r = 1; r <= t.rows; ++r) {
        std::vector<std::int32_t> row;
        for (int c = 1; c <= t.width; ++c) row.push_back(t.at(r, c));
        out.push_back(row);
    }
    return out;
}

// The keys (word 2, or word 4 of a 4-word table) in row order.
std::vector<std::int32_t> keys_of(const PrescanTable& t) {
    std::vector<std::int32_t> out;
    for (int r = 1; r <= t.rows; ++r) out.push_back(t.at(r, t.width == 4 ? 4 : 2));
    return out;
}

// A matrix name as eight character codes.
std::vector<std::int32_t> name_words(std::string_view name) {
    std::vector<std::int32_t> w(8, ' ');
    for (std::size_t i = 0; i < name.size() && i < 8; ++i) w[i] = static_cast<unsigned char>(name[i]);
    return w;
}

TEST(Kv1247, AppendsEachIdentifierOnce) {
    struct Step {
        int value;
        int position;  // expected
        int nrow;      // expected after
    };
    const Step steps[] = {{40, 0, 1}, {7, 0, 2}, {40, 1, 2}, {9, 0, 3}, {7, 2, 3}};
    std::vector<std::int32_t> table(4 * 3, -5);
    int nrow = 0;
    for (const Step& s : steps) {
        int position = -1;
        kv1247(table, 3, nrow, 2, s.value, position);
        EXPECT_EQ(position, s.position) << s.value;
        EXPECT_EQ(nrow, s.nrow) << s.value;
    }
    const std::vector<std::int32_t> want = {1, 40, 0, 2, 7, 0, 3, 9, 0, -5, -5, -5};
    EXPECT_EQ(table, want);
}

TEST(Kv1247, KeyInWordFour) {
    std::vector<std::int32_t> table(2 * 4, 0);
    int nrow = 0;
    int position = 0;
    kv1247(table, 4, nrow, 4, 12, position);
    kv1247(table, 4, nrow, 4, 13, position);
    kv1247(table, 4, nrow, 4, 12, position);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(table, (std::vector<std::int32_t>{1, 0, 0, 12, 2, 0, 0, 13}));
}

TEST(Kv1247, FullTableStopsTheRun) {
    FreshRun run;
    std::vector<std::int32_t> table(2 * 3, 0);
    int nrow = 0;
    int position = 0;
    kv1247(table, 3, nrow, 2, 1, position);
    kv1247(table, 3, nrow, 2, 2, position);
    kv1247(table, 3, nrow, 2, 2, position);  // found: still fits
    EXPECT_EQ(position, 2);
    try {
        kv1247(table, 3, nrow, 2, 3, position, "IDDARE");
        FAIL() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_NE(stop.text().find("IDDARE"), std::string::npos) << stop.text();
    }
    EXPECT_EQ(nrow, 2);
}

class ReferencesTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        dm_init(200000);
        printed_.emplace(kvc11i(4));
        for (PrescanTable* t : {&ps.iddare, &ps.iddely, &ps.iddphs, &ps.idelod, &ps.idegrv,
                                &ps.idetem, &ps.idllod, &ps.idspca, &ps.idhspa, &ps.idmpca,
                                &ps.idhmpa, &ps.idtrt1})
            bind(*t, 3, 20);
        bind(ps.iddtbl, 4, 20);
        for (PrescanTable* t : {&ps.iddloa, &ps.idlseq, &ps.iddlds, &ps.idrand, &ps.idspc1,
                                &ps.idhspc, &ps.idmpc, &ps.idhmpc})
            bind(*t, 3, 0);
        bind(ps.intspc, 4, 0);
        bind(ps.iarib, 2, 0);
        bind(ps.idmig, 10, 0);
        for (PrescanTable* t : {&ps.ik2gg, &ps.ik2pp, &ps.im2gg, &ps.ip2g}) bind(*t, 14, 0);
    }
    void TearDown() override {
        printed_.reset();
        RunTest::TearDown();
    }

    // Gives a table its own storage of `capacity` rows holding `rows`.
    void bind(PrescanTable& t, int width, int capacity, const Rows& rows = {}) {
        std::vector<std::int32_t>& w =
            store_.emplace_back(static_cast<std::size_t>(width * std::max<int>(capacity, rows.size())), 0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) w[r * width + c] = rows[r][c];
        t.words = w;
        t.width = width;
        t.rows = static_cast<int>(rows.size());
    }

    // One line: a first line of `code`, or (code 0) a continuation line of
    // the entry in progress.
    void line(int code, const std::vector<std::string_view>& texts) {
        ps.line_code = code;
        ps.continuation = code != 0 ? 0 : ps.continuation + 1;
        ps.fields = card(texts);
        prescan_reference_line(ps);
        if (code != 0) ps.current_code = code;
    }
    std::vector<int> codes() const { return signed_codes(printed_->lines()); }

    BulkPrescan ps;
    std::deque<std::vector<std::int32_t>> store_;
    std::optional<UnitCapture> printed_;
};

TEST_F(ReferencesTest, UnrequestedSetIsSkippedUnchecked) {
    bind(ps.iddloa, 3, 1, {{1, 5, 0}});
    bind(ps.iddlds, 3, 1, {{1, 4, 0}});
    // Field 3 = -1 would fail its check; the entry is not requested.
    line(91, {"RLOAD1", "9", "-1", "4"});
    EXPECT_TRUE(ps.skip);
    line(353, {"TLOAD1", "8", "3"});
    line(0, {"+", "11", "12", "13"});
    EXPECT_EQ(ps.ierr, 0);
    EXPECT_TRUE(codes().empty());
    for (const PrescanTable* t : {&ps.iddare, &ps.iddely, &ps.idelod, &ps.idegrv, &ps.idetem})
        EXPECT_EQ(t->rows, 0);
    EXPECT_EQ(ps.iddloa.at(1, 3), 0);
    // A following entry clears the skip.
    line(1, {"GRID", "1"});
    EXPECT_FALSE(ps.skip);
}

TEST_F(ReferencesTest, RequestedRloadIsCountedCheckedAndCollected) {
    bind(ps.iddloa, 3, 2, {{1, 5, 0}, {2, 6, 0}});
    line(91, {"RLOAD1", "5", "3", "4", "6", "7", "8", "9", "10"});
    line(92, {"RLOAD2", "5", "3", "0.5", "", "7", "", "", ""});
    EXPECT_FALSE(ps.skip);
    EXPECT_EQ(ps.iddloa.at(1, 3), 2);
    EXPECT_EQ(ps.iddloa.at(2, 3), 0);
    EXPECT_EQ(rows_of(ps.iddare), (Rows{{1, 3, 0}}));
    EXPECT_EQ(keys_of(ps.iddely), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(keys_of(ps.iddphs), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(rows_of(ps.iddtbl), (Rows{{1, 0, 0, 7}, {2, 0, 0, 8}}));
    EXPECT_EQ(keys_of(ps.idelod), (std::vector<std::int32_t>{9}));
    EXPECT_EQ(keys_of(ps.idegrv), (std::vector<std::int32_t>{10}));
    EXPECT_EQ(ps.ierr, 0);
}

TEST_F(ReferencesTest, IntegerZeroReferencesNothing) {
    bind(ps.iddloa, 3, 1, {{1, 5, 0}});
    line(91, {"RLOAD1", "5", "3", "0", "0", "", "", "0", "0"});
    EXPECT_EQ(keys_of(ps.iddare), (std::vector<std::int32_t>{3}));
    for (const PrescanTable* t : {&ps.iddely, &ps.iddphs, &ps.idelod, &ps.idegrv})
        EXPECT_EQ(t->rows, 0);
}

TEST_F(ReferencesTest, FieldErrorCollectsNothing) {
    bind(ps.iddloa, 3, 1, {{1, 5, 0}});
    line(91, {"RLOAD1", "5", "-2", "4"});
    EXPECT_EQ(codes(), (std::vector<int>{129002}));
    EXPECT_EQ(ps.ierr, 1);
    EXPECT_EQ(ps.iddloa.at(1, 3), 1);
    EXPECT_EQ(ps.iddare.rows, 0);
    EXPECT_EQ(ps.iddely.rows, 0);
}

TEST_F(ReferencesTest, SetIdentifierThatIsNoIntegerIsNotSkipped) {
    bind(ps.iddloa, 3, 1, {{1, 5, 0}});
    line(91, {"RLOAD1", "ABC", "3"});
    EXPECT_FALSE(ps.skip);
    EXPECT_EQ(codes(), (std::vector<int>{129002}));
    EXPECT_EQ(ps.iddare.rows, 0);
}

TEST_F(ReferencesTest, TloadExcitationLines) {
    bind(ps.iddlds, 3, 2, {{1, 4, 0}, {2, 5, 0}});
    // TLOAD2: the second, fourth, ... continuation lines are excitation lines.
    line(354, {"TLOAD2", "4", "3", "", "0", "0.0", "1.0", "", ""});
    line(0, {"+", "1.0", "2.0"});
    line(0, {"+", "11", "12", "13"});
    line(0, {"+", "3.0"});
    line(0, {"+", "14"});
    // TLOAD1: every continuation line.
    line(353, {"TLOAD1", "5", "6", "", "0", "20"});
    line(0, {"+", "15", "", "16"});
    EXPECT_EQ(ps.ierr, 0);
    EXPECT_EQ(keys_of(ps.iddare), (std::vector<std::int32_t>{3, 6}));
    EXPECT_EQ(keys_of(ps.idelod), (std::vector<std::int32_t>{11, 14, 15}));
    EXPECT_EQ(keys_of(ps.idegrv), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(keys_of(ps.idetem), (std::vector<std::int32_t>{13, 16}));
    EXPECT_EQ(keys_of(ps.iddtbl), (std::vector<std::int32_t>{20}));
    EXPECT_EQ(ps.iddlds.at(1, 3), 1);
    EXPECT_EQ(ps.iddlds.at(2, 3), 1);
}

TEST_F(ReferencesTest, TloadExcitationLineWithFaultCollectsNothing) {
    bind(ps.iddlds, 3, 1, {{1, 5, 0}});
    line(353, {"TLOAD1", "5", "6", "", "0", "20"});
    line(0, {"+", "15", "X", "16"});
    EXPECT_EQ(codes(), (std::vector<int>{129002}));
    EXPECT_EQ(ps.idelod.rows, 0);
    EXPECT_EQ(ps.idetem.rows, 0);
}

TEST_F(ReferencesTest, LseqAndRandps) {
    bind(ps.idlseq, 3, 1, {{1, 2, 0}});
    bind(ps.idrand, 3, 1, {{1, 3, 0}});
    line(356, {"LSEQ", "2", "5", "6", "7"});
    line(370, {"RANDPS", "3", "1", "1", "1.0", "0.0", "17"});
    line(370, {"RANDPS", "8", "1", "1", "1.0", "0.0", "18"});
    EXPECT_EQ(keys_of(ps.iddare), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(keys_of(ps.idelod), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(keys_of(ps.idetem), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(keys_of(ps.idtrt1), (std::vector<std::int32_t>{17}));
    EXPECT_EQ(ps.idrand.at(1, 3), 1);
}

TEST_F(ReferencesTest, LoadCombination) {
    line(340, {"LOAD", "10", "1.0", "2.0", "3", "1.5", "4", "0.5", "7.5"});
    line(0, {"+", "2.0", "6", "1.0", "4"});
    EXPECT_EQ(ps.nload, 1);
    EXPECT_EQ(ps.nload_fields, 5);
    EXPECT_EQ(keys_of(ps.idllod), (std::vector<std::int32_t>{3, 4, 6}));
}

TEST_F(ReferencesTest, AddEntryKinds) {
    struct Case {
        const char* what;
        int code;
        int sid;
        int nstruct, nstruct_members, nheat, nheat_members;  // of the entry's kind
        std::vector<std::int32_t> struct_keys, heat_keys;
        int max_spc_id;
    };
    const std::vector<Case> cases = {
        {"SPCADD structural", 341, 20, 1, 4, 0, 0, {1, 2, 4, 5}, {}, 20},
        {"SPCADD heat", 341, 21, 0, 0, 1, 4, {}, {1, 2, 4, 5}, 21},
        {"SPCADD neither", 341, 22, 0, 0, 0, 0, {}, {}, 22},
        {"MPCADD structural", 359, 30, 1, 4, 0, 0, {1, 2, 4, 5}, {}, 0},
        {"MPCADD heat", 359, 31, 0, 0, 1, 4, {}, {1, 2, 4, 5}, 0},
        {"MPCADD neither", 359, 32, 0, 0, 0, 0, {}, {}, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        ps = BulkPrescan{};
        SetUp();
        bind(ps.idspc1, 3, 1, {{1, 20, 0}});
        bind(ps.idhspc, 3, 1, {{1, 21, 0}});
        bind(ps.idmpc, 3, 1, {{1, 30, 0}});
        bind(ps.idhmpc, 3, 1, {{1, 31, 0}});
        const std::string sid = std::to_string(c.sid);
        const std::string_view name = c.code == 341 ? "SPCADD" : "MPCADD";
        // Members up to the first zero; continuation lines from field 2.
        line(c.code, {name, sid, "1", "2", "0", "3"});
        line(0, {"+", "4", "5"});
        const bool spc = c.code == 341;
        EXPECT_EQ(spc ? ps.nspc_struct : ps.nmpc_struct, c.nstruct) << c.what;
        EXPECT_EQ(spc ? ps.nspc_struct_members : ps.nmpc_struct_members, c.nstruct_members) << c.what;
        EXPECT_EQ(spc ? ps.nspc_heat : ps.nmpc_heat, c.nheat) << c.what;
        EXPECT_EQ(spc ? ps.nspc_heat_members : ps.nmpc_heat_members, c.nheat_members) << c.what;
        EXPECT_EQ(keys_of(spc ? ps.idspca : ps.idmpca), c.struct_keys) << c.what;
        EXPECT_EQ(keys_of(spc ? ps.idhspa : ps.idhmpa), c.heat_keys) << c.what;
        EXPECT_EQ(ps.max_spc_id, c.max_spc_id) << c.what;
        // The other kind's counts stay at 0.
        EXPECT_EQ(spc ? ps.nmpc_struct + ps.nmpc_heat : ps.nspc_struct + ps.nspc_heat, 0) << c.what;
    }
}

TEST_F(ReferencesTest, ConstraintCombinationsAndInternalIdentifiers) {
    // Row: word 1 an identifier to make (-1), word 2 the requested set 7,
    // word 4 the combined set to make (-3).
    bind(ps.intspc, 4, 2, {{-1, 7, 0, -3}, {4, 8, 0, 6}});
    bind(ps.idspc1, 3, 2, {{1, -2, 0}, {2, 7, 0}});
    ps.max_spc_id = 5;
    line(35, {"SPC1", "7", "123", "1"});
    line(35, {"SPC1", "7", "123", "2"});  // the row is taken over once
    line(341, {"SPCADD", "8", "0"});      // SPCADD: word 4 only
    line(310, {"SPC", "9", "1", "1", "0.0"});
    EXPECT_EQ(ps.nspc_struct, 2);
    EXPECT_EQ(ps.nspc_struct_members, 3);
    EXPECT_EQ(keys_of(ps.idspca), (std::vector<std::int32_t>{7, -3, 6}));
    EXPECT_EQ(ps.intspc.at(1, 2), -7);
    EXPECT_EQ(ps.intspc.at(2, 2), -8);
    EXPECT_EQ(ps.max_spc_id, 9);

    prescan_finish_tables(ps);
    prescan_constraint_ids(ps);
    // M = 9: negative identifiers become M - value.
    EXPECT_EQ(rows_of(ps.intspc), (Rows{{10, 7, 0, 12}, {4, 8, 0, 6}}));
    EXPECT_EQ(keys_of(ps.idspca), (std::vector<std::int32_t>{6, 7, 12}));
    EXPECT_EQ(keys_of(ps.idspc1), (std::vector<std::int32_t>{7, 11}));
    EXPECT_EQ(ps.ierr, 0);
}

TEST_F(ReferencesTest, AutoribGroupsNeedAPropset) {
    bind(ps.iarib, 2, 2, {{5, 1}, {6, 1}});
    line(360, {"PROPSET", "5", "", "11", "12"});
    EXPECT_EQ(ps.iarib.at(1, 1), -5);
    prescan_constraint_ids(ps);
    EXPECT_EQ(ps.iarib.at(1, 1), 5);
    EXPECT_EQ(ps.iarib.at(2, 1), 6);
    EXPECT_EQ(codes(), (std::vector<int>{129434}));
    EXPECT_TRUE(printed_->contains("AUTORIB ID #:        6"));
    EXPECT_EQ(ps.ierr, 1);
}

class DmigTest : public ReferencesTest {
protected:
    void SetUp() override {
        ReferencesTest::SetUp();
        // IDMIG sorted by name: KAA (K2GG row 1), PLOAD (P2G row 1).
        std::vector<std::int32_t> kaa = name_words("KAA");
        kaa.insert(kaa.end(), {1, 1});
        std::vector<std::int32_t> pload = name_words("PLOAD");
        pload.insert(pload.end(), {4, 1});
        bind(ps.idmig, 10, 2, {kaa, pload});
        bind(ps.ik2gg, 14, 1, {name_words("KAA")});
        bind(ps.ip2g, 14, 1, {name_words("PLOAD")});
        ps.nstatic_loadcases = 2;
    }
};

TEST_F(DmigTest, HeaderChecks) {
    struct Case {
        const char* what;
        std::vector<std::string_view> fields;
        std::vector<int> want_codes;
        int header_seen;  // word 9 of the request row afterwards
    };
    const std::vector<Case> cases = {
        {"K2GG header", {"DMIG", "KAA", "0", "6", "1", "", "", "", ""}, {}, 1},
        {"lower-case name", {"DMIG", "kaa", "0", "6", "2", "", "", "", ""}, {}, 1},
        {"K2GG FORM 1", {"DMIG", "KAA", "0", "1", "1"}, {129506}, 0},
        {"K2GG TYPE 3", {"DMIG", "KAA", "0", "6", "3"}, {129507}, 0},
        {"K2GG NCOL", {"DMIG", "KAA", "0", "6", "1", "", "", "", "4"}, {-129508}, 1},
        {"P2G header", {"DMIG", "PLOAD", "0", "9", "1", "", "", "", "2"}, {}, 1},
        {"P2G FORM 6", {"DMIG", "PLOAD", "0", "6", "1", "", "", "", "2"}, {129510}, 0},
        {"P2G NCOL above", {"DMIG", "PLOAD", "0", "9", "1", "", "", "", "3"}, {129515}, 0},
        {"P2G NCOL below", {"DMIG", "PLOAD", "0", "9", "1", "", "", "", "1"}, {-129516}, 1},
        {"field error", {"DMIG", "KAA", "0", "6", "1", "", "", "X"}, {129002}, 0},
        {"unrequested name", {"DMIG", "OTHER", "0", "1", "7"}, {}, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        ps = BulkPrescan{};
        SetUp();
        line(366, c.fields);
        EXPECT_EQ(codes(), c.want_codes) << c.what;
        const bool p2g = c.fields[1] == "PLOAD";
        EXPECT_EQ((p2g ? ps.ip2g : ps.ik2gg).at(1, 9), c.header_seen) << c.what;
        int errors = 0;
        int warnings = 0;
        for (int code : c.want_codes) (code < 0 ? warnings : errors) += 1;
        EXPECT_EQ(ps.ierr, errors) << c.what;
        EXPECT_EQ(ps.iwarn, warnings) << c.what;
    }
}

TEST_F(DmigTest, HeaderValuesAndRepeatedHeader) {
    line(366, {"DMIG", "KAA", "0", "6", "2", "", "1", "", ""});
    line(366, {"DMIG", "PLOAD", "0", "9", "1", "", "0", "", "2"});
    EXPECT_EQ(ps.ik2gg.at(1, 11), 6);
    EXPECT_EQ(ps.ik2gg.at(1, 12), 2);
    EXPECT_EQ(ps.ik2gg.at(1, 13), 1);
    EXPECT_EQ(ps.ip2g.at(1, 11), 9);
    EXPECT_EQ(ps.ip2g.at(1, 14), 2);
    line(366, {"DMIG", "KAA", "0", "6", "1"});
    EXPECT_EQ(codes(), (std::vector<int>{129504}));
    EXPECT_TRUE(printed_->contains("DMIG NAME : KAA"));
    EXPECT_EQ(ps.ik2gg.at(1, 12), 2);  // the first header's values stay
}

TEST_F(DmigTest, ColumnLinesAndTerms) {
    line(366, {"DMIG", "KAA", "1", "1", "", "2", "1", "3.0"});
    line(0, {"+", "3", "1", "4.0", "", "4", "2", "5.0"});
    line(0, {"+", "5", "1", "4.0"});
    line(366, {"DMIG", "KAA", "2", "1", "", "2", "1", "3.0"});
    line(366, {"DMIG", "OTHER", "2", "1"});  // not requested: not counted
    line(0, {"+", "5", "1", "4.0"});
    EXPECT_EQ(ps.ik2gg.at(1, 10), 2);
    EXPECT_EQ(ps.a(270), 2);
    EXPECT_EQ(ps.a(274), 5);
    for (int k : {271, 272, 273, 275, 276, 277}) EXPECT_EQ(ps.a(k), 0) << k;
}

TEST_F(DmigTest, MissingHeaderOrColumns) {
    line(366, {"DMIG", "KAA", "0", "6", "1"});
    prescan_matrix_request_checks(ps);
    // K2GG: columns missing; P2G: header and columns missing.
    EXPECT_EQ(codes(), (std::vector<int>{129511, 129511, 129511}));
    EXPECT_EQ(ps.ierr, 3);
    const std::string text = printed_->text();
    EXPECT_NE(text.find("COMMAND :  K2GG WHOSE NAME IS, KAA     ,"), std::string::npos) << text;
    EXPECT_NE(text.find("DMIG COLUMN ENTRY"), std::string::npos) << text;
    EXPECT_NE(text.find("COMMAND :   P2G WHOSE NAME IS, PLOAD   ,"), std::string::npos) << text;
    EXPECT_NE(text.find("DMIG HEADER ENTRY"), std::string::npos) << text;
}

TEST_F(ReferencesTest, SortingAndNumbering) {
    // Capacities equal to the rows, so numbering past a table's rows would
    // be caught.
    bind(ps.idelod, 3, 2);
    bind(ps.idllod, 3, 1);
    bind(ps.idegrv, 3, 3);
    bind(ps.iddtbl, 4, 2);
    for (int v : {30, 10}) kv1247(ps.idelod.words, 3, ps.idelod.rows, 2, v, ps.line_position);
    kv1247(ps.idllod.words, 3, ps.idllod.rows, 2, 5, ps.line_position);
    for (int v : {8, 2, 6}) kv1247(ps.idegrv.words, 3, ps.idegrv.rows, 2, v, ps.line_position);
    for (int v : {9, 4}) kv1247(ps.iddtbl.words, 4, ps.iddtbl.rows, 4, v, ps.line_position);
    ps.load_number_base = 100;
    prescan_finish_tables(ps);
    EXPECT_EQ(rows_of(ps.idelod), (Rows{{101, 10, 0}, {102, 30, 0}}));
    EXPECT_EQ(rows_of(ps.idllod), (Rows{{103, 5, 0}}));
    EXPECT_EQ(rows_of(ps.idegrv), (Rows{{104, 2, 0}, {105, 6, 0}, {106, 8, 0}}));
    EXPECT_EQ(rows_of(ps.iddtbl), (Rows{{1, 0, 0, 4}, {2, 0, 0, 9}}));
}

class ScalarPointTest : public ReferencesTest {
protected:
    void add(std::initializer_list<int> values, bool spoint) {
        for (int v : values) {
            ps.ispont.append(v);
            if (spoint) ++ps.nspoint_ids;
        }
    }
    std::vector<std::int32_t> list() {
        std::span<std::int32_t> v = ps.ispont.values();
        return {v.begin(), v.end()};
    }
};

TEST_F(ScalarPointTest, RepeatedSpointsAreReported) {
    add({5, 3, 5, 5}, true);
    ps.ngrids = 10;
    prescan_scalar_points(ps);
    EXPECT_EQ(list(), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(ps.ierr, 2);
    const Lines lines = printed_->lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " ***** ERROR: REPEATED SCALAR POINT #       5 *****"), 2);
    EXPECT_EQ(ps.ngrids_before_spoints, 10);
    EXPECT_EQ(ps.ngrids, 12);
}

TEST_F(ScalarPointTest, OneConnectionCreatesOneScalarPoint) {
    add({-101}, false);
    prescan_scalar_points(ps);
    EXPECT_EQ(list(), (std::vector<std::int32_t>{101}));
    const Lines want = {
        "",
        "     INFORMATIONAL MESSAGE FROM SUBROUTINE KV12SC    ",
        "",
        "     KELVORA HAS AUTOMATICALLY CREATED SPOINTS FOR SCALAR ",
        "     ELEMENTS (CMASS#, CDAMP#, OR CELAS#). ",
        "     THE TOTAL NUMBER OF SPOINTS AUTOMATICALLY CREATED IS        1.",
        "     ONE OF THE SPOINT ID CREATED IS      101.",
        "     ALL AVAILABLE SPOINTS CAN BE PRINTED USING THE ECHO COMMAND.",
        "     FOR EXAMPLE: \"ECHO=SORT(SPOINT)\"",
        "",
    };
    EXPECT_EQ(printed_->lines(), want);
    EXPECT_EQ(ps.ierr, 0);
    EXPECT_EQ(ps.ngrids, 1);
}

TEST_F(ScalarPointTest, ConnectionsToExistingSpointsCreateNothing) {
    add({7, 8}, true);
    add({-8, -7, -8}, false);
    prescan_scalar_points(ps);
    EXPECT_EQ(list(), (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(printed_->lines().empty());
}

TEST_F(ScalarPointTest, MixedListCountsOnlyNewPoints) {
    add({7, 7}, true);  // a repeated SPOINT is no created point
    add({-9, -7, -8, -9}, false);
    prescan_scalar_points(ps);
    EXPECT_EQ(list(), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_TRUE(printed_->contains(
        "     THE TOTAL NUMBER OF SPOINTS AUTOMATICALLY CREATED IS        2."));
    EXPECT_TRUE(printed_->contains("     ONE OF THE SPOINT ID CREATED IS        9."));
}

TEST_F(ScalarPointTest, PelashPreventsCreation) {
    std::vector<std::int32_t> icard = {1, 305, 0, 5, 999};
    ps.icard = icard;
    ps.nicard = 5;
    add({4, 4}, true);
    add({-101}, false);
    prescan_scalar_points(ps);
    EXPECT_EQ(list(), (std::vector<std::int32_t>{4}));
    const Lines want = {
        "",
        "     INFORMATIONAL MESSAGE FROM SUBROUTINE KV12SC    ",
        "",
        "     BECAUSE A PELASH ENTRY APPEARED IN THE BULK DATA, ",
        "     SPOINTS REFERENCED BY SCALAR ELEMENTS (CMASS#, CDAMP#, AND",
        "     CELAS#) CAN NOT BE AUTOMATICALLY CREATED. SPOINT ENTRIES",
        "     MUST EXIST FOR ALL SPOINT IDS REFERENCED BY SCALAR ELEMENTS.",
        "",
        "",
        " ***** ERROR: REPEATED SCALAR POINT #       4 *****",
    };
    EXPECT_EQ(printed_->lines(), want);
    EXPECT_EQ(ps.ierr, 1);
}

TEST_F(ScalarPointTest, EmptyList) {
    ps.ngrids = 3;
    prescan_scalar_points(ps);
    EXPECT_EQ(ps.ngrids, 3);
    EXPECT_EQ(ps.ngrids_before_spoints, 3);
    EXPECT_TRUE(printed_->lines().empty());
}

}  // namespace
}  // namespace kelvora
