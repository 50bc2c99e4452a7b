// Set and point references of the constraint and degree-of-freedom set
// tables: THRU pruning and closing up of the SPC1 lists, the undefined
// reference messages with their entry names and owner ids, the USET
// message under the input phase's name, and the heat-transfer twins.
#include "input/constraint_references.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "constraint_reader_fixture.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

// A two-word directory (internal number, id) ascending on the id; the
// internal numbers are the given ones in the order of the ids.
Table directory(std::vector<std::pair<int, int>> rows) {
    std::sort(rows.begin(), rows.end(), [](auto a, auto b) { return a.second < b.second; });
    Table t;
    for (auto [n, id] : rows) {
        t.push_back(n);
        t.push_back(id);
    }
    return t;
}

// A set directory: row r holds (r, ids[r-1]); ids ascending.
Table sets(const std::vector<int>& ids) {
    Table t;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        t.push_back(static_cast<int>(i) + 1);
        t.push_back(ids[i]);
    }
    return t;
}

int rows(const Table& t, int nw) { return static_cast<int>(t.size()) / nw; }

// Every table kv12sm takes, empty unless a test fills it.
struct Structural {
    Table idgrid, ispc1, ispcgd, idspc1, impc, jmpc, idmpc, iaset, iasetg, idaset, iqset, iqsetg,
        idqset, iuset, iusetg, ispc2;
    int nspcgd = -1;  // the ISPCGD length passed; -1: its size

    int run() {
        if (nspcgd < 0) nspcgd = static_cast<int>(ispcgd.size());
        int ierr = 99;
        kv12sm(rows(idgrid, 2), rows(ispc1, 3), nspcgd, rows(idspc1, 2), idgrid, ispc1, ispcgd,
               idspc1, rows(impc, 2), rows(jmpc, 2), rows(idmpc, 2), impc, jmpc, idmpc,
               rows(iaset, 3), rows(iasetg, 2), rows(idaset, 2), iaset, iasetg, idaset,
               rows(iqset, 2), rows(iqsetg, 2), rows(idqset, 2), iqset, iqsetg, idqset,
               rows(iuset, 2), rows(iusetg, 2), iuset, iusetg, rows(ispc2, 3), ispc2, ierr);
        return ierr;
    }
};

struct Heat {
    Table idgrid, ihspc1, ihspcg, idhspc, ihmpc, jhmpc, idhmpc, ihspc2;

    void run(int& ierr) {
        kv12sh(rows(idgrid, 2), rows(ihspc1, 2), static_cast<int>(ihspcg.size()), rows(idhspc, 2),
               idgrid, ihspc1, ihspcg, idhspc, rows(ihmpc, 2), static_cast<int>(jhmpc.size()),
               rows(idhmpc, 2), ihmpc, jhmpc, idhmpc, rows(ihspc2, 2), ihspc2, ierr);
    }
};

// The undefined-reference line as the cross-reference services print it.
std::string undefined(const std::string& kind, int id, const std::string& entry, int owner) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "     UNDEFINED %s #%8d REFERENCED IN %s #%8d", kind.c_str(), id,
                  entry.c_str(), owner);
    return buf;
}

class ConstraintReferences : public ScratchRunTest {
protected:
    // The printed lines that are neither empty nor part of a message header.
    Lines body() const { return message_body(printed()); }
};

// Grid ids 10, 11, 13..19 and 25 (no 12, no 20) with internal numbers 1..10.
Table grids_without_12_and_20() {
    std::vector<std::pair<int, int>> r;
    int n = 0;
    for (int id : {10, 11, 13, 14, 15, 16, 17, 18, 19, 25}) r.emplace_back(++n, id);
    return directory(r);
}

// 10 THRU 20 as the reader stores it: the first id, then the others negated.
Table thru_10_20() {
    Table t = {10};
    for (int id = 11; id <= 20; ++id) t.push_back(-id);
    return t;
}

TEST_F(ConstraintReferences, ThruRangeDropsMissingPointsSilently) {
    Structural s;
    s.idgrid = grids_without_12_and_20();
    s.idspc1 = sets({5});
    s.ispc1 = {5, 123, 11};
    s.ispcgd = thru_10_20();
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.nspcgd, 9);
    EXPECT_EQ(s.ispc1, (Table{1, 123, 9}));
    // 10, 11, 13..19 in order, as internal numbers.
    EXPECT_EQ(Table(s.ispcgd.begin(), s.ispcgd.begin() + 9), (Table{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(printed().empty());
}

TEST_F(ConstraintReferences, UndefinedFirstIdOfRangeIsReportedAndStays) {
    Structural s;
    // 10 is missing now, 11 and 13..19 exist.
    std::vector<std::pair<int, int>> r;
    int n = 0;
    for (int id : {11, 13, 14, 15, 16, 17, 18, 19}) r.emplace_back(++n, id);
    s.idgrid = directory(r);
    s.idspc1 = sets({5});
    s.ispc1 = {5, 123, 11};
    s.ispcgd = thru_10_20();
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(s.nspcgd, 9);
    EXPECT_EQ(s.ispc1, (Table{1, 123, 9}));
    EXPECT_EQ(Table(s.ispcgd.begin(), s.ispcgd.begin() + 9), (Table{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(body(), (Lines{undefined("GRID", 10, "SPC1", 5)}));
    const PrintedMessages m = printed_messages(printed());
    EXPECT_EQ(m.codes, (std::vector<int>{129999}));
    EXPECT_EQ(m.routines, (std::vector<std::string>{"KV1231"}));
}

TEST_F(ConstraintReferences, LaterListsMoveForwardBehindTheDropsBeforeThem) {
    Structural s;
    // Points 1, 3, 4, 7, 8 exist (internal 11..15); 2, 5, 6 do not.
    s.idgrid = directory({{11, 1}, {12, 3}, {13, 4}, {14, 7}, {15, 8}});
    s.idspc1 = sets({5, 7});
    s.ispc1 = {5, 1, 3,    // 1 THRU 3: loses 2
               7, 2, 7,    // 4 THRU 7: loses 5 and 6
               5, 3, 8};   // 8 alone
    s.ispcgd = {1, -2, -3, 4, -5, -6, -7, 8};
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.nspcgd, 5);
    EXPECT_EQ(s.ispc1, (Table{1, 1, 2, 2, 2, 4, 1, 3, 5}));
    EXPECT_EQ(Table(s.ispcgd.begin(), s.ispcgd.begin() + 5), (Table{11, 12, 13, 14, 15}));
}

TEST_F(ConstraintReferences, ListsOfEveryRowNameTheirOwnSetId) {
    Structural s;
    s.idgrid = directory({{1, 100}});
    s.idspc1 = sets({5, 7});
    // Row 1 of set 7 names 99; row 2 of the undefined set 8 names 98.
    s.ispc1 = {7, 1, 2, 8, 1, 3};
    s.ispcgd = {100, 99, 98};
    EXPECT_EQ(s.run(), 3);
    EXPECT_EQ(s.ispc1, (Table{2, 1, 2, 0, 1, 3}));
    EXPECT_EQ(s.ispcgd, (Table{1, 0, 0}));
    EXPECT_EQ(body(), (Lines{undefined("SPC", 8, "SPC1", 8), undefined("GRID", 99, "SPC1", 7),
                             undefined("GRID", 98, "SPC1", 0)}));
}

TEST_F(ConstraintReferences, SpcPointNamesExternalSetIdAndSetBecomesInternal) {
    Structural s;
    s.idgrid = directory({{1, 10}, {2, 20}});
    s.idspc1 = sets({3, 7});
    s.ispc1 = {7, 123, 1};
    s.ispcgd = {20};
    s.ispc2 = {7, 99, 123,    // undefined point
               3, 10, 1,      // fine
               4, 20, 2};     // undefined set
    EXPECT_EQ(s.run(), 2);
    EXPECT_EQ(s.ispc2, (Table{2, 0, 123, 1, 1, 1, 0, 2, 2}));
    EXPECT_EQ(s.ispc1, (Table{2, 123, 1}));
    EXPECT_EQ(s.ispcgd, (Table{2}));
    EXPECT_EQ(body(), (Lines{undefined("GRID", 99, "SPC", 7), undefined("SPC", 4, "SPC", 4)}));
}

TEST_F(ConstraintReferences, SpcRowsAreResolvedEvenWithoutSpc1Rows) {
    Structural s;
    s.idgrid = directory({{1, 10}});
    s.idspc1 = sets({3});
    s.ispc2 = {3, 10, 1};
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.ispc2, (Table{1, 1, 1}));
}

TEST_F(ConstraintReferences, MpcTermsNameTheEquationsSetId) {
    Structural s;
    s.idgrid = directory({{1, 10}, {2, 20}});
    // Set 900 is the MPCADD set the equation was copied into.
    s.idmpc = sets({30, 900});
    s.impc = {900, 2, 31, 3};  // equation of 900 (2 terms), equation of undefined 31
    s.jmpc = {10, 1, 55, 2, 66, 3};
    EXPECT_EQ(s.run(), 3);
    EXPECT_EQ(s.impc, (Table{2, 2, 0, 3}));
    EXPECT_EQ(s.jmpc, (Table{1, 1, 0, 2, 0, 3}));
    EXPECT_EQ(body(), (Lines{undefined("MPC", 31, "MPC", 31), undefined("GRID", 55, "MPC", 900),
                             undefined("GRID", 66, "MPC", 0)}));
}

TEST_F(ConstraintReferences, SupportAndAsetPointsNameTheirEntries) {
    Structural s;
    s.idgrid = directory({{4, 10}});
    s.idaset = sets({1, 2});
    s.iaset = {1, 2, 1,    // SUPORT1 set 1: 10, 77
               2, 3, 0};   // ASET2 set 2: 88
    s.iasetg = {10, 123, 77, 1, 88, 0};
    EXPECT_EQ(s.run(), 2);
    EXPECT_EQ(s.iaset, (Table{1, 2, 1, 2, 3, 0}));
    EXPECT_EQ(s.iasetg, (Table{4, 123, 0, 1, 0, 0}));
    EXPECT_EQ(body(), (Lines{undefined("GRID", 77, "SUPORT1", 1), undefined("GRID", 88, "ASETX", 2)}));
}

TEST_F(ConstraintReferences, UndefinedAsetAndQsetSets) {
    Structural s;
    s.idgrid = directory({{4, 10}});
    s.idaset = sets({1});
    s.iaset = {6, 1, 0};
    s.iasetg = {10, 1};
    s.idqset = sets({2});
    s.iqset = {2, 1, 9, 2};
    s.iqsetg = {10, 1, 11, 3};
    EXPECT_EQ(s.run(), 3);
    EXPECT_EQ(s.iaset, (Table{0, 1, 0}));
    EXPECT_EQ(s.iasetg, (Table{4, 1}));
    EXPECT_EQ(s.iqset, (Table{1, 1, 0, 2}));
    EXPECT_EQ(s.iqsetg, (Table{4, 1, 0, 3}));
    EXPECT_EQ(body(), (Lines{undefined("ASET", 6, "ASETX", 6), undefined("QSET", 9, "QSETX", 9),
                             undefined("GRID", 11, "QSETX", 0)}));
}

TEST_F(ConstraintReferences, UndefinedUsetPointIsReportedUnderTheInputPhaseName) {
    Structural s;
    s.idgrid = directory({{3, 10}, {4, 20}});
    s.iuset = {6, 2, 6, 3};
    s.iusetg = {20, 1, 77, 2, 0, 0};
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(s.iusetg, (Table{4, 1, 0, 2, 0, 0}));
    EXPECT_EQ(s.iuset, (Table{6, 2, 6, 3}));
    EXPECT_EQ(body(), (Lines{"     UNDEFINED GRID #      77 REFERENCED IN USET."}));
    const PrintedMessages m = printed_messages(printed());
    EXPECT_EQ(m.codes, (std::vector<int>{129540}));
    EXPECT_EQ(m.routines, (std::vector<std::string>{"KV1200"}));
}

TEST_F(ConstraintReferences, ErrorCountIsClearedOnEntryAndEmptyTablesAreLeftAlone) {
    Structural s;
    s.nspcgd = 0;
    EXPECT_EQ(s.run(), 0);  // from 99
    EXPECT_EQ(s.nspcgd, 0);
    EXPECT_TRUE(printed().empty());
}

TEST_F(ConstraintReferences, EveryReferenceEndsAsPositionOrZero) {
    // Invariant over a mixed deck of tables: afterwards no set or point
    // column holds anything but a row of its directory or 0.
    Structural s;
    s.idgrid = directory({{1, 5}, {2, 6}, {3, 7}, {4, 40}});
    s.idspc1 = sets({1, 2});
    s.idmpc = sets({3});
    s.ispc1 = {1, 0, 4, 9, 0, 6};
    s.ispcgd = {5, -6, -7, -8, 40, 41};
    s.ispc2 = {2, 7, 1, 1, 99, 1};
    s.impc = {3, 2, 4, 3};
    s.jmpc = {5, 1, 6, 1, 400, 1};
    s.run();
    const int ngrid = rows(s.idgrid, 2);
    auto in_range = [](int v, int n) { return v >= 0 && v <= n; };
    for (int r = 0; r < rows(s.ispc1, 3); ++r) EXPECT_TRUE(in_range(s.ispc1[3 * r], 2));
    for (int k = 0; k < s.nspcgd; ++k) EXPECT_TRUE(in_range(s.ispcgd[k], ngrid)) << k;
    for (int r = 0; r < rows(s.ispc2, 3); ++r) {
        EXPECT_TRUE(in_range(s.ispc2[3 * r], 2));
        EXPECT_TRUE(in_range(s.ispc2[3 * r + 1], ngrid));
    }
    for (int r = 0; r < rows(s.impc, 2); ++r) EXPECT_TRUE(in_range(s.impc[2 * r], 1));
    for (int r = 0; r < rows(s.jmpc, 2); ++r) EXPECT_TRUE(in_range(s.jmpc[2 * r], ngrid));
    // The last positions ascend and end at the new length.
    EXPECT_EQ(s.ispc1[5], s.nspcgd);
    EXPECT_LE(s.ispc1[2], s.ispc1[5]);
}

TEST_F(ConstraintReferences, WrongCallsEndTheRun) {
    {
        Structural s;
        s.idspc1 = sets({5});
        s.ispc1 = {5, 1, 4};  // a list beyond ISPCGD
        s.ispcgd = {1, 2};
        EXPECT_THROW(s.run(), FatalStop);
    }
    {
        Table idgrid = directory({{1, 10}});
        Table ispc1 = {5, 1};  // one word short of a row
        Table ispcgd = {10}, idspc1 = sets({5}), none;
        int nspcgd = 1, ierr = 0;
        EXPECT_THROW(kv12sm(1, 1, nspcgd, 1, idgrid, ispc1, ispcgd, idspc1, 0, 0, 0, none, none,
                            none, 0, 0, 0, none, none, none, 0, 0, 0, none, none, none, 0, 0,
                            none, none, 0, none, ierr),
                     FatalStop);
    }
}

TEST_F(ConstraintReferences, HeatListsAreResolvedInPlaceAndAddToTheCount) {
    Heat h;
    h.idgrid = directory({{1, 10}, {2, 20}});
    h.idhspc = sets({7});
    h.ihspc1 = {7, 2, 8, 3};
    h.ihspcg = {10, 55, 20};
    h.ihspc2 = {7, 66, 7, 20};
    h.idhmpc = sets({4});
    h.ihmpc = {4, 2};
    h.jhmpc = {20, 77};
    int ierr = 5;  // the caller's count
    h.run(ierr);
    EXPECT_EQ(ierr, 5 + 4);
    EXPECT_EQ(h.ihspc1, (Table{1, 2, 0, 3}));
    EXPECT_EQ(h.ihspcg, (Table{1, 0, 2}));  // never closed up
    EXPECT_EQ(h.ihspc2, (Table{1, 0, 1, 2}));
    EXPECT_EQ(h.ihmpc, (Table{1, 2}));
    EXPECT_EQ(h.jhmpc, (Table{2, 0}));
    EXPECT_EQ(body(), (Lines{undefined("SPC", 8, "SPC1", 8), undefined("GRID", 66, "SPC", 7),
                             undefined("GRID", 55, "SPC1", 7), undefined("GRID", 77, "MPC", 4)}));
}

TEST_F(ConstraintReferences, HeatNegativeIdsAreNotTreatedAsRanges) {
    Heat h;
    h.idgrid = directory({{1, 10}, {2, 11}});
    h.idhspc = sets({7});
    h.ihspc1 = {7, 2};
    h.ihspcg = {10, -11};
    int ierr = 0;
    h.run(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(h.ihspcg, (Table{1, -11}));
}

TEST_F(ConstraintReferences, RangePruningTouchesOnlyNegativeFieldsOfItsColumns) {
    const Table dir = directory({{1, 3}, {2, 5}, {3, 8}});
    struct Case {
        Table in;
        int c1, c2;
        Table want;
    };
    const std::vector<Case> cases = {
        {{-3, -4, -5, -8}, 1, 4, {3, 0, 5, 8}},
        {{-3, -4, -5, -8}, 2, 3, {-3, 0, 5, -8}},
        {{0, 3, 4, -9}, 1, 4, {0, 3, 4, 0}},        // 0 and positives untouched
        {{-2147483647 - 1, -1, 7, -5}, 1, 4, {0, 0, 7, 5}},
        {{-3, -5, -8, -4}, 3, 2, {-3, -5, -8, -4}},  // empty column range
    };
    for (const Case& c : cases) {
        Table t = c.in;
        kv1248(dir, 2, 3, 2, t, 4, 1, c.c1, c.c2);
        EXPECT_EQ(t, c.want) << c.c1 << ".." << c.c2;
    }
    // Two rows of two columns; an empty directory clears every negative field.
    Table t = {-3, 4, -8, -1};
    kv1248(dir, 2, 3, 2, t, 2, 2, 1, 2);
    EXPECT_EQ(t, (Table{3, 4, 8, 0}));
    Table u = {-3, 4};
    kv1248({}, 2, 0, 2, u, 2, 1, 1, 2);
    EXPECT_EQ(u, (Table{0, 4}));
    EXPECT_TRUE(printed().empty());
}

// The lists as the real constraint reader stores them.
class ConstraintReferencesFromDeck : public ConstraintReaderFixture {};

TEST_F(ConstraintReferencesFromDeck, Spc1ThruRangeReadFromTheDeck) {
    prepare("SPC1,5,123,10,THRU,20\nSPC1,5,1,30\nENDDATA\n", Sets{.spc = {5}});
    run();
    ASSERT_EQ(ierr(), 0);
    ASSERT_EQ(w_.ispc1, 2);
    ASSERT_EQ(w_.ispcgd, 12);
    Table ispc1 = head("ISPC1", 6);
    Table ispcgd = head("ISPCGD", 12);
    Table idspc1 = sets({5});
    // Grids 10..30 without 12 and 20; internal numbers in id order.
    std::vector<std::pair<int, int>> r;
    int n = 0;
    for (int id = 10; id <= 30; ++id)
        if (id != 12 && id != 20) r.emplace_back(++n, id);
    Table idgrid = directory(r);
    Table none;
    int nspcgd = w_.ispcgd, nerr = -1;
    kv12sm(n, 2, nspcgd, 1, idgrid, ispc1, ispcgd, idspc1, 0, 0, 0, none, none, none, 0, 0, 0,
           none, none, none, 0, 0, 0, none, none, none, 0, 0, none, none, 0, none, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(nspcgd, 10);
    EXPECT_EQ(ispc1, (Table{1, 123, 9, 1, 1, 10}));
    // 10, 11, 13..19 are internal 1..9; 30 is the 19th point.
    EXPECT_EQ(Table(ispcgd.begin(), ispcgd.begin() + 10), (Table{1, 2, 3, 4, 5, 6, 7, 8, 9, 19}));
}

}  // namespace
}  // namespace kelvora
