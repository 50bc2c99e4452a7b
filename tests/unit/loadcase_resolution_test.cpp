#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "input/loadcase_resolution.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using V = std::vector<std::int32_t>;
constexpr int kNw = 103;

bool has_line(const Lines& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
int count_lines(const Lines& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

struct Lc {
    int id;
    int type;
    std::map<int, int> cols;
};

struct SetDef {
    int id;
    V members;
};

// A solution control with loadcases and SETs, and a model of grids and
// elements.
struct Model {
    Model(const std::vector<Lc>& lcs, const std::vector<SetDef>& sets, const V& grids = {},
          const V& elems = {}) {
        const int nlc = static_cast<int>(lcs.size());
        isub.assign(static_cast<std::size_t>(nlc) * kNw, 0);
        idsub.assign(static_cast<std::size_t>(nlc) * 2, 0);
        isub2.assign(static_cast<std::size_t>(nlc) * 27, 0);
        for (int r = 0; r < nlc; ++r) {
            idsub[2 * r] = r + 1;
            idsub[2 * r + 1] = lcs[r].id;
            isub[r * kNw + 21] = lcs[r].type;
            for (auto [c, v] : lcs[r].cols) isub[r * kNw + c - 1] = v;
        }
        for (const SetDef& s : sets) {
            idset.push_back(0);
            idset.push_back(s.id);
            iset.push_back(static_cast<int>(jset.size()) + 1);
            iset.push_back(static_cast<int>(s.members.size()));
            jset.insert(jset.end(), s.members.begin(), s.members.end());
        }
        for (std::size_t i = 0; i < grids.size(); ++i) {
            idgrid.push_back(static_cast<int>(i) + 1);
            idgrid.push_back(grids[i]);
        }
        id3grd = idgrid;
        for (std::size_t i = 0; i < elems.size(); ++i) {
            idelem.insert(idelem.end(), {static_cast<int>(i) + 1, 1, 1, elems[i]});
        }
        tb.isub = {isub, kNw, nlc};
        tb.idsub = {idsub, 2, nlc};
        tb.isub2 = {isub2, 27, nlc};
        tb.idset = {idset, 2, static_cast<int>(sets.size())};
        tb.iset = {iset, 2, static_cast<int>(sets.size())};
        tb.jset = {jset, 1, static_cast<int>(jset.size())};
        tb.idgrid = {idgrid, 2, static_cast<int>(grids.size())};
        tb.id3grd = {id3grd, 2, static_cast<int>(grids.size())};
        tb.idelem = {idelem, 4, static_cast<int>(elems.size())};
        tb.idsubc = {{}, 2, 0};
        tb.isubc = {{}, 14, 0};
    }
    void list(LoadcaseTable& t, V& store, const V& ids) {
        store.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            store.push_back(static_cast<int>(i) + 1);
            store.push_back(ids[i]);
        }
        t = {store, 2, static_cast<int>(ids.size())};
    }
    int run(int ifmax = 0, int kind = 0, int ianals = 0, int auto_support = 0) {
        kv12lc(tb, ls, ifmax, kind, ianals, auto_support, nll1as, nwarn, nerr);
        return nerr;
    }
    int at(int r, int c) const { return isub[(r - 1) * kNw + c - 1]; }
    V isub, idsub, isub2, idset, iset, jset, idgrid, id3grd, idelem, load_ids;
    LoadcaseTables tb;
    ResolutionLists ls;
    int nll1as = 0, nwarn = 0, nerr = -1;
};

class LoadcaseResolution : public ::testing::Test {
protected:
    FreshRun run_;
};

TEST_F(LoadcaseResolution, SetColumnsBecomeSetRows) {
    UnitCapture out(kvc11i(4));
    // SETs in directory order 30 (two members) and 10 (none), sorted on
    // the identification as the step finds them.
    V idset{2, 10, 1, 30}, iset{1, 2, 3, 0}, idsub{1, 5, 2, 6};
    V isub(2 * 12, 0);
    isub[6] = 30;        // loadcase 5, column 7
    isub[12 + 6] = 10;   // loadcase 6, column 7
    isub[12 + 7] = 99;   // loadcase 6, column 8: undefined
    isub[7] = -2;        // flags stay
    LoadcaseTable ts{isub, 12, 2}, td{idset, 2, 2}, ti{iset, 2, 2}, tid{idsub, 2, 2};
    int nerr = 0;
    kv1261("SET", td, ti, "LOADCASE", ts, 7, 8, tid, 2, nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(isub[6], 1);
    EXPECT_EQ(isub[12 + 6], -1) << "a SET without members";
    EXPECT_EQ(isub[12 + 7], 0);
    EXPECT_EQ(isub[7], -2);
    const Lines l = out.lines();
    EXPECT_TRUE(has_line(l, "     UNDEFINED SET #      99 REFERENCED IN LOADCASE #       6"));
}

TEST_F(LoadcaseResolution, SelectionsBecomeListRows) {
    UnitCapture out(kvc11i(4));
    Model m({{1, 1, {{3, 20}}}, {2, 1, {{3, 30}}}, {3, 2, {{6, 4}}}}, {});
    V load, eigr;
    m.list(m.ls.load, load, {10, 20});
    m.list(m.ls.eigr, eigr, {4});
    EXPECT_EQ(m.run(), 1);
    EXPECT_EQ(m.at(1, 3), 2);
    EXPECT_EQ(m.at(2, 3), 0);
    EXPECT_EQ(m.at(3, 6), 1);
    EXPECT_TRUE(has_line(out.lines(), "UNDEFINED LOAD #      30 REFERENCED IN LOADCASE #       2"));
}

TEST_F(LoadcaseResolution, OneSetUsedAsTwoKinds) {
    UnitCapture out(kvc11i(4));
    Model m({{1, 1, {{7, 7}}}, {2, 2, {{13, 7}}}}, {{7, {100}}}, {100});
    EXPECT_EQ(m.run(), 1);
    EXPECT_TRUE(has_line(out.lines(), "IS REFERENCED BY TWO DIFFERENT SET TYPES."));
    EXPECT_EQ(m.at(1, 7), 1) << "the first reference fixes the kind";
    EXPECT_EQ(m.at(2, 13), 0) << "only the later reference is removed";
    EXPECT_EQ(m.jset[0], 1) << "members of the grid set are internal indices";
}

TEST_F(LoadcaseResolution, ModeAndElementKindOfColumn25) {
    Model m({{1, 1, {{25, 5}}}, {2, 2, {{25, 6}}}}, {{5, {40}}, {6, {77}}}, {}, {40});
    EXPECT_EQ(m.run(), 0);
    EXPECT_EQ(m.jset[0], 1) << "element set: the element's index";
    EXPECT_EQ(m.jset[1], 77) << "mode set: members as typed";
}

TEST_F(LoadcaseResolution, IfmaxWarningIsDecidedPerLoadcase) {
    UnitCapture out(kvc11i(4));
    // Loadcase 2 requests strain output (a SET without members).
    Model m({{1, 1, {{10, 0}}}, {2, 1, {{10, 1}}}, {3, 1, {{10, 0}}}}, {{1, {}}});
    EXPECT_EQ(m.run(1, 2), 0);
    EXPECT_EQ(m.nwarn, 2);
    EXPECT_TRUE(has_line(out.lines(), "SOUTi OPTION IFMAX IS USED IN PCOMP FOR STRAIN BASED"));
}

TEST_F(LoadcaseResolution, UndefinedSetMembersAreWarnedAndDropped) {
    struct Case {
        V members;
        V left;
        int errors;
        int warnings;
    };
    for (const Case& c : {Case{{100, 999, 300}, {1, 3}, 0, 1}, Case{{998, 999}, {}, 1, 2},
                          Case{{100, 200}, {1, 2}, 0, 0}}) {
        UnitCapture out(kvc11i(4));
        Model m({{1, 1, {{7, 4}}}}, {{4, c.members}}, {100, 200, 300});
        EXPECT_EQ(m.run(), c.errors);
        EXPECT_EQ(m.nwarn, c.warnings);
        ASSERT_EQ(m.iset[1], static_cast<int>(c.left.size()));
        for (std::size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(m.jset[i], c.left[i]);
        EXPECT_EQ(count_lines(out.lines(), "UNDEFINED GRID OR SPOINT #"), c.warnings);
        if (c.errors) {
            EXPECT_TRUE(has_line(out.lines(), "NONE OF THE GRID ID'S IN SET #        4 ARE VALID."));
        }
    }
}

TEST_F(LoadcaseResolution, AutomaticSupportOnStaticLoadcases) {
    Model m({{1, 1, {}}, {2, 1, {{44, 3}}}, {3, 2, {}}}, {});
    EXPECT_EQ(m.run(0, 0, 0, 1), 0);
    EXPECT_EQ(m.at(1, 44), -1);
    EXPECT_EQ(m.at(2, 44), 3);
    EXPECT_EQ(m.at(3, 44), 0);
    EXPECT_EQ(m.nll1as, 1);
    Model a({{1, 1, {}}}, {});
    EXPECT_EQ(a.run(0, 0, 4, 1), 0);
    EXPECT_EQ(a.at(1, 44), 0) << "not in an analysis-only run";
}

TEST_F(LoadcaseResolution, AutocorrelationNeedsRandt1) {
    UnitCapture out(kvc11i(4));
    Model m({{1, 4, {{57, 3}}}}, {});
    m.isub2[1] = 1;  // an autocorrelation request
    V rnd, rt;
    m.list(m.ls.rand, rnd, {3});
    EXPECT_EQ(m.run(), 1);
    EXPECT_TRUE(has_line(out.lines(), "RANDOM SET ID: "));
    Model ok({{1, 4, {{57, 3}}}}, {});
    ok.isub2[1] = 1;
    ok.list(ok.ls.rand, rnd, {3});
    V randt1{1};
    ok.ls.irndt1 = {randt1, 1, 1};
    EXPECT_EQ(ok.run(), 0);
    EXPECT_EQ(ok.at(1, 57), 1);
}

TEST_F(LoadcaseResolution, LoadcaseTableWiderThanKnownIsAProgramError) {
    UnitCapture out(kvc11i(4));
    Model m({{1, 1, {}}}, {{1, {}}});
    m.isub.resize(104, 0);
    m.tb.isub = {m.isub, 104, 1};
    EXPECT_THROW(m.run(), FatalStop);
    EXPECT_TRUE(has_line(out.lines(), " PROGRAMMING ERROR IN KV12LC"));
    EXPECT_TRUE(has_line(out.lines(), " UNABLE TO RENUMBER ISUB`S ROW #     104"));
}

TEST_F(LoadcaseResolution, CombinationSetsGiveRowsEvenWhenEmpty) {
    Model m({{1, 1, {}}}, {{9, {}}, {3, {100}}}, {100});
    V idsubc{0, 50}, isubc(14, 0);
    isubc[0] = 9;  // column 1: grid kind
    isubc[1] = 3;  // column 2: element kind
    m.tb.idsubc = {idsubc, 2, 1};
    m.tb.isubc = {isubc, 14, 1};
    UnitCapture out(kvc11i(4));
    EXPECT_EQ(m.run(), 1) << "SET 3 has a grid member read as an element: none valid";
    EXPECT_EQ(isubc[0], 1) << "a SET without members keeps its row here";
    EXPECT_EQ(isubc[1], 2);
    EXPECT_EQ(idsubc[0], 1);
    EXPECT_TRUE(has_line(out.lines(), "NONE OF THE ELEMENT ID'S IN SET #        3 ARE VALID."));
}

}  // namespace
}  // namespace kelvora
