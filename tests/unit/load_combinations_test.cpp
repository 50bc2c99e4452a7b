// LOAD combination sets: the directory of the sets that dynamic loads name,
// the checks and predicted row counts of the first pass, the expansion into
// the static load tables, the gravity sums and the agreement of predicted
// and produced counts.
#include "input/load_combinations.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/load_reader.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using IV = std::vector<std::int32_t>;
using DV = std::vector<double>;

constexpr std::int32_t kSentI = -777;
constexpr double kSentR = -777.0;
constexpr int kLsub = 5;  // loadcase record length of these tests (word 3 the LOAD set)

// Row widths of the load tables as the readers lay them out.
constexpr std::array<std::pair<int, int>, kStaticLoadKinds> kWidths = {
    {{3, 4}, {4, 1}, {3, 4}, {4, 1}, {4, 4}, {3, 1}, {6, 4}, {5, 3}, {4, 4}, {3, 5}}};

// One integer/real table pair with its storage: the rows in use, room for
// cap rows, then one row of sentinels that no step may touch.
struct Store {
    int iw = 1;
    int rw = 0;
    int cap = 0;
    std::vector<std::int32_t> ibuf;
    std::vector<double> rbuf;
    std::vector<std::int32_t> irows;  // rows given before binding
    std::vector<double> rrows;

    int given() const { return static_cast<int>(irows.size()) / iw; }
    void bind() { resize(given(), true); }
    // Room for c rows; the rows held so far stay.
    void resize(int c, bool fresh = false) {
        c = std::max(c, 0);
        std::vector<std::int32_t> ni(static_cast<std::size_t>((c + 1) * iw), 0);
        std::vector<double> nr(static_cast<std::size_t>((c + 1) * rw), 0.0);
        const std::vector<std::int32_t>& si = fresh ? irows : ibuf;
        const std::vector<double>& sr = fresh ? rrows : rbuf;
        const int keep = std::min(c, fresh ? given() : cap);
        std::copy_n(si.begin(), keep * iw, ni.begin());
        if (rw > 0) std::copy_n(sr.begin(), keep * rw, nr.begin());
        std::fill(ni.begin() + c * iw, ni.end(), kSentI);
        std::fill(nr.begin() + c * rw, nr.end(), kSentR);
        ibuf = std::move(ni);
        rbuf = std::move(nr);
        cap = c;
    }
    std::span<std::int32_t> ids() { return {ibuf.data(), static_cast<std::size_t>(cap * iw)}; }
    std::span<double> vals() { return {rbuf.data(), static_cast<std::size_t>(cap * rw)}; }
    bool sentinels_intact() const {
        const bool i = std::all_of(ibuf.begin() + cap * iw, ibuf.end(), [](auto v) { return v == kSentI; });
        const bool r = std::all_of(rbuf.begin() + cap * rw, rbuf.end(), [](auto v) { return v == kSentR; });
        return i && r;
    }
    IV irow(int r) const { return IV(ibuf.begin() + (r - 1) * iw, ibuf.begin() + r * iw); }
    DV rrow(int r) const { return DV(rbuf.begin() + (r - 1) * rw, rbuf.begin() + r * rw); }
};

// Three-word set rows (number, id, 0) from ascending ids.
IV set_rows(const IV& ids) {
    IV t;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        t.push_back(static_cast<std::int32_t>(i + 1));
        t.push_back(ids[i]);
        t.push_back(0);
    }
    return t;
}

// A small load model: the simple load tables, GRAV and LEP$, the LOAD
// entries, the set directories and the loadcases, bound to the steps'
// views the way the input phase passes them.
class Model {
public:
    Model() {
        for (int k = 0; k < kStaticLoadKinds; ++k) {
            kind_[k].iw = kWidths[k].first;
            kind_[k].rw = kWidths[k].second;
        }
        grav_.iw = 2;
        grav_.rw = 4;
        lep_.iw = 3;
        prsd_.iw = 3;
    }

    void add(StaticLoad k, IV i, DV r) {
        Store& s = kind_[static_cast<int>(k)];
        EXPECT_EQ(static_cast<int>(i.size()), s.iw);
        EXPECT_EQ(static_cast<int>(r.size()), s.rw);
        s.irows.insert(s.irows.end(), i.begin(), i.end());
        s.rrows.insert(s.rrows.end(), r.begin(), r.end());
    }
    // A GRAV entry and its LEP$ row (as the reader stores them in gravity
    // mode 0).
    void grav(int set, int cid, double scale, double n1, double n2, double n3) {
        grav_.irows.insert(grav_.irows.end(), {set, cid});
        grav_.rrows.insert(grav_.rrows.end(), {scale, n1, n2, n3});
        lep_.irows.insert(lep_.irows.end(), {0, set, 1});
    }
    void load(int set, double overall, std::vector<std::pair<int, double>> members) {
        const int n = static_cast<int>(iload_.size()) / 4 + 1;
        const int first = members.empty() ? 0 : static_cast<int>(isload_.size()) + 1;
        for (const auto& [m, f] : members) {
            isload_.push_back(m);
            rsload_.push_back(f);
        }
        iload_.insert(iload_.end(), {n, set, first, static_cast<int>(isload_.size())});
        rload_.push_back(overall);
    }
    void sets(IV idload) { idload_ = set_rows(idload); }
    void dynamic(IV idelod) { idelod_ = set_rows(idelod); }
    void loadcases(IV sets) {
        isub_.clear();
        for (int s : sets) isub_.insert(isub_.end(), {0, 0, s, 0, 0});
    }

    // Binds every table with no room beyond its rows, as the readers leave
    // them, and sets N = K = rows.
    void bind() {
        for (int k = 0; k < kStaticLoadKinds; ++k) {
            kind_[k].bind();
            st.kind[k].n = st.kind[k].k = kind_[k].given();
        }
        grav_.bind();
        st.grav.n = st.grav.k = grav_.given();
        lep_.bind();
        st.lep.n = st.lep_k = lep_.given();
        prsd_.irows = idelod_;
        prsd_.bind();
        prsd.n = prsd_.given();
        st.pld2g_refs = pld2g_;
        st.pld5g_refs = pld5g_;
        views();
        comb.iload = iload_;
        comb.rload = rload_;
        comb.isload = isload_;
        comb.rsload = rsload_;
        comb.nload = static_cast<int>(rload_.size());
        idload = {idload_, 3, static_cast<int>(idload_.size()) / 3};
        idelod = {idelod_, 3, static_cast<int>(idelod_.size()) / 3};
    }
    // The driver's extension between the two passes: every table to its K
    // counter, IDPRSD by the extra rows.
    void extend(int nextra) {
        for (int k = 0; k < kStaticLoadKinds; ++k)
            kind_[k].resize(std::max(st.kind[k].n, st.kind[k].k));
        grav_.resize(std::max(st.grav.n, st.grav.k));
        lep_.resize(std::max(st.lep.n, st.lep_k));
        prsd_.resize(prsd_.cap + nextra);
        views();
    }

    int l1(int loadck = 0, int igmeth = 0) {
        int nerr = -1;
        nextra = -1;
        kv12l1(isub_, kLsub, static_cast<int>(isub_.size()) / kLsub, st, idload, idelod, comb, prsd,
               loadck, igmeth, nextra, nerr);
        return nerr;
    }
    int ll(const CoordinateSystemTables& coords = {}, int igmeth = 0) {
        int nerr = -1;
        kv12ll(isub_, kLsub, static_cast<int>(isub_.size()) / kLsub, st, comb, idload, idelod, prsd,
               coords, igmeth, nerr);
        return nerr;
    }
    // Both passes with the extension between them; the error count of the
    // expansion (or -1 when the first pass reported errors).
    int expand(const CoordinateSystemTables& coords = {}, int igmeth = 0) {
        bind();
        if (l1(0, igmeth) != 0) return -1;
        extend(nextra);
        return ll(coords, igmeth);
    }

    bool sentinels_intact() const {
        bool ok = grav_.sentinels_intact() && lep_.sentinels_intact() && prsd_.sentinels_intact();
        for (const Store& s : kind_) ok = ok && s.sentinels_intact();
        return ok;
    }
    Store& table(StaticLoad k) { return kind_[static_cast<int>(k)]; }
    Store& grav_table() { return grav_; }
    Store& lep_table() { return lep_; }
    Store& prsd_table() { return prsd_; }
    void element_lists(int n2, int n5) { pld2g_ = n2, pld5g_ = n5; }

    LoadExpansionTables st;
    LoadCombinationTables comb;
    LoadRows idload, idelod, prsd;
    int nextra = 0;
    IV iload_;

private:
    void views() {
        for (int k = 0; k < kStaticLoadKinds; ++k) {
            st.kind[k].ids = kind_[k].ids();
            st.kind[k].vals = kind_[k].vals();
        }
        st.grav.ids = grav_.ids();
        st.grav.vals = grav_.vals();
        st.lep.t = lep_.ids();
        prsd.t = prsd_.ids();
    }

    std::array<Store, kStaticLoadKinds> kind_;
    Store grav_, lep_, prsd_;
    DV rload_, rsload_;
    IV isload_;
    IV idload_, idelod_, isub_;
    int pld2g_ = 0, pld5g_ = 0;
};

class LoadCombinations : public ScratchRunTest {
protected:
    std::vector<int> codes() const { return signed_codes(printed()); }
    std::vector<std::string> routines() const { return printed_messages(printed()).routines; }
};

// ---- kv12ll: the expansion ------------------------------------------------

// LOAD 100 = 2.0 x (3.0 x set 10 + 0.5 x set 20), FORCE of set 10 with
// magnitude 5.0: its share of set 100 is 2.0 x 3.0 x 5.0 = 30.0.
void theory_model(Model& m) {
    m.add(StaticLoad::Force, {10, 7, 0}, {5.0, 1.0, 0.0, 0.0});
    m.load(100, 2.0, {{10, 3.0}, {20, 0.5}});
    m.sets({10, 20, 100});
}

TEST_F(LoadCombinations, UnselectedMemberRowIsTakenOverByTheCombination) {
    Model m;
    theory_model(m);
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 0);
    const Store& f = m.table(StaticLoad::Force);
    EXPECT_EQ(m.st[StaticLoad::Force].k, 1);
    EXPECT_EQ(m.st[StaticLoad::Force].n, 1);
    EXPECT_EQ(f.irow(1), (IV{100, 7, 0}));
    EXPECT_EQ(f.rrow(1), (DV{30.0, 1.0, 0.0, 0.0}));
    EXPECT_TRUE(m.sentinels_intact());
    EXPECT_TRUE(printed().empty());
}

TEST_F(LoadCombinations, SelectedMemberKeepsItsRowAndGainsACopy) {
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "named by a dynamic load" : "selected by a loadcase");
        Model m;
        theory_model(m);
        if (dynamic) {
            m.dynamic({10});
            m.loadcases({100});
        } else {
            m.loadcases({10, 100});
        }
        EXPECT_EQ(m.expand(), 0);
        const Store& f = m.table(StaticLoad::Force);
        EXPECT_EQ(m.st[StaticLoad::Force].k, 2);
        EXPECT_EQ(m.st[StaticLoad::Force].n, 2);
        EXPECT_EQ(f.irow(1), (IV{10, 7, 0}));
        EXPECT_EQ(f.rrow(1), (DV{5.0, 1.0, 0.0, 0.0}));
        EXPECT_EQ(f.irow(2), (IV{100, 7, 0}));
        EXPECT_EQ(f.rrow(2), (DV{30.0, 1.0, 0.0, 0.0}));
        EXPECT_TRUE(m.sentinels_intact());
    }
}

TEST_F(LoadCombinations, SecondCombinationCopiesTheValuesBeforeTheTakeOver) {
    Model m;
    m.add(StaticLoad::Moment, {10, 3, 4}, {5.0, 0.0, 1.0, 0.0});
    m.load(100, 2.0, {{10, 3.0}});
    m.load(200, 1.0, {{10, 4.0}});
    m.sets({10, 100, 200});
    m.loadcases({100, 200});
    EXPECT_EQ(m.expand(), 0);
    const Store& t = m.table(StaticLoad::Moment);
    EXPECT_EQ(m.st[StaticLoad::Moment].n, 2);
    EXPECT_EQ(t.irow(1), (IV{100, 3, 4}));
    EXPECT_EQ(t.rrow(1), (DV{30.0, 0.0, 1.0, 0.0}));
    EXPECT_EQ(t.irow(2), (IV{200, 3, 4}));
    EXPECT_EQ(t.rrow(2), (DV{20.0, 0.0, 1.0, 0.0}));
}

TEST_F(LoadCombinations, SameMemberTwiceInOneCombinationGivesTwoShares) {
    Model m;
    m.add(StaticLoad::Force1, {10, 1, 2, 3}, {4.0});
    m.load(100, 1.0, {{10, 1.0}, {10, 0.5}});
    m.sets({10, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 0);
    const Store& t = m.table(StaticLoad::Force1);
    EXPECT_EQ(m.st[StaticLoad::Force1].n, 2);
    EXPECT_EQ(t.irow(1), (IV{100, 1, 2, 3}));
    EXPECT_EQ(t.rrow(1), (DV{4.0}));
    EXPECT_EQ(t.irow(2), (IV{100, 1, 2, 3}));
    EXPECT_EQ(t.rrow(2), (DV{2.0}));
}

// Per kind, the scale factors multiply the load values only: one column for
// the concentrated loads, PLOAD2, PLOAD4 and PLOAD5; the two load values of
// PLOAD1, PLOADX1 and PLOADA, not their positions or directions.
TEST_F(LoadCombinations, OnlyTheLoadValuesAreScaled) {
    const std::array<int, kStaticLoadKinds> scaled = {1, 1, 1, 1, 2, 1, 1, 2, 1, 2};
    for (int k = 0; k < kStaticLoadKinds; ++k) {
        SCOPED_TRACE(k);
        Model m;
        const auto [iw, rw] = kWidths[k];
        IV irow(static_cast<std::size_t>(iw));
        for (int c = 0; c < iw; ++c) irow[c] = c == 0 ? 10 : 40 + c;
        if (k == static_cast<int>(StaticLoad::Pload2) || k == static_cast<int>(StaticLoad::Pload5)) {
            irow[1] = 1;
            irow[2] = 3;
        }
        DV rrow(static_cast<std::size_t>(rw));
        for (int c = 0; c < rw; ++c) rrow[c] = 1.0 + c;
        m.add(static_cast<StaticLoad>(k), irow, rrow);
        m.load(100, 2.0, {{10, 1.5}});
        m.sets({10, 100});
        m.loadcases({10, 100});
        EXPECT_EQ(m.expand(), 0);
        const Store& t = m.table(static_cast<StaticLoad>(k));
        EXPECT_EQ(t.irow(1), irow);
        EXPECT_EQ(t.rrow(1), rrow);
        IV want_i = irow;
        want_i[0] = 100;
        DV want_r = rrow;
        for (int c = 0; c < scaled[k]; ++c) want_r[c] *= 3.0;
        EXPECT_EQ(t.irow(2), want_i);
        EXPECT_EQ(t.rrow(2), want_r);
    }
}

TEST_F(LoadCombinations, ElementListsAreSharedAndTheirReferencesCounted) {
    struct Case {
        const char* name;
        StaticLoad kind;
        bool selected;
        int rows;
        int refs;  // element references after the expansion (list of 4)
    };
    const Case cases[] = {
        {"PLOAD2 selected", StaticLoad::Pload2, true, 3, 12},
        {"PLOAD2 unselected", StaticLoad::Pload2, false, 2, 8},
        {"PLOAD5 selected", StaticLoad::Pload5, true, 3, 12},
        {"PLOAD5 unselected", StaticLoad::Pload5, false, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        if (c.kind == StaticLoad::Pload2)
            m.add(c.kind, {10, 1, 4}, {2.0});
        else
            m.add(c.kind, {10, 1, 4, 0}, {2.0, 0.0, 0.0, 1.0});
        m.element_lists(4, 4);
        m.load(100, 1.0, {{10, 1.0}});
        m.load(200, 1.0, {{10, 2.0}});
        m.sets({10, 100, 200});
        m.loadcases(c.selected ? IV{10, 100, 200} : IV{100, 200});
        EXPECT_EQ(m.expand(), 0);
        EXPECT_EQ(m.st[c.kind].n, c.rows);
        const Store& t = m.table(c.kind);
        for (int r = 1; r <= c.rows; ++r) {
            EXPECT_EQ(t.irow(r)[1], 1);
            EXPECT_EQ(t.irow(r)[2], 4);
        }
        const int refs = c.kind == StaticLoad::Pload2 ? m.st.pld2g_refs : m.st.pld5g_refs;
        const int other = c.kind == StaticLoad::Pload2 ? m.st.pld5g_refs : m.st.pld2g_refs;
        EXPECT_EQ(refs, c.refs);
        EXPECT_EQ(other, 4);
    }
}

TEST_F(LoadCombinations, RowsOfSetsOutsideTheDirectoryStay) {
    Model m;
    m.add(StaticLoad::Force, {11, 7, 0}, {5.0, 1.0, 0.0, 0.0});
    m.load(100, 2.0, {{11, 3.0}});
    m.sets({100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 0);
    EXPECT_EQ(m.table(StaticLoad::Force).irow(1), (IV{11, 7, 0}));
    EXPECT_EQ(m.table(StaticLoad::Force).rrow(1), (DV{5.0, 1.0, 0.0, 0.0}));
}

TEST_F(LoadCombinations, CombinationWithoutMembersAddsNothing) {
    Model m;
    m.add(StaticLoad::Force, {10, 7, 0}, {5.0, 1.0, 0.0, 0.0});
    m.load(100, 2.0, {});
    m.sets({10, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 0);
    EXPECT_EQ(m.st[StaticLoad::Force].n, 1);
    EXPECT_EQ(m.table(StaticLoad::Force).irow(1), (IV{10, 7, 0}));
}

// ---- Counter mismatches and the bounds of the extended tables ------------

TEST_F(LoadCombinations, ProducedCountDifferentFromPredictionIsReported) {
    Model m;
    theory_model(m);
    m.loadcases({10, 100});
    m.bind();
    ASSERT_EQ(m.l1(), 0);
    m.st[StaticLoad::Force].k = 5;  // a prediction that disagrees
    m.extend(0);
    EXPECT_EQ(m.ll(), 1);
    EXPECT_EQ(m.st[StaticLoad::Force].n, 2);
    const Lines want = {"",
                        "     ERROR MESSAGE FROM SUBROUTINE     KV12LL",
                        "     ERROR CODE =  129999",
                        "",
                        "     COUNTER NUMBERS DO NOT MATCH.  NFORC  =       2",
                        "      KFORC  =       5",
                        ""};
    EXPECT_EQ(printed(), want);
}

TEST_F(LoadCombinations, NothingIsWrittenPastTheExtendedLength) {
    // Predictions too small for what the expansion makes: the rows that do
    // not fit are refused, the table keeps its length and the mismatch is
    // an error.
    Model m;
    m.add(StaticLoad::Pload4, {10, 5, 1, 2, 0, 0}, {3.0, 0.0, 0.0, 1.0});
    m.grav(7, 0, 1.0, 0.0, 0.0, -1.0);
    m.load(100, 1.0, {{10, 1.0}, {7, 1.0}});
    m.load(200, 1.0, {{10, 2.0}, {7, 1.0}});
    m.sets({7, 10, 100, 200});
    m.loadcases({10, 100, 200});
    m.bind();
    ASSERT_EQ(m.l1(), 0);
    EXPECT_EQ(m.st[StaticLoad::Pload4].k, 3);
    EXPECT_EQ(m.st.grav.k, 3);
    m.st[StaticLoad::Pload4].k = 2;
    m.st.grav.k = 2;
    m.st.lep_k = 2;
    m.extend(m.nextra);
    EXPECT_EQ(m.ll(), 3);
    EXPECT_TRUE(m.sentinels_intact());
    EXPECT_EQ(m.st[StaticLoad::Pload4].n, 2);
    EXPECT_EQ(m.st.grav.n, 2);
    EXPECT_EQ(m.st.lep.n, 2);
    EXPECT_TRUE(printed_contains("COUNTER NUMBERS DO NOT MATCH.  NPLOD4 =       3"));
    EXPECT_TRUE(printed_contains("COUNTER NUMBERS DO NOT MATCH.  NBGRAV =       3"));
    EXPECT_TRUE(printed_contains("COUNTER NUMBERS DO NOT MATCH.  NGRAV  =       3"));
}

// The two passes over models that touch every kind, gravity, selection and
// several combinations: the produced counts equal the predicted ones and
// the extended tables are filled to their last row, never beyond.
TEST_F(LoadCombinations, PredictedCountsEqualProducedCounts) {
    struct Scenario {
        const char* name;
        IV loadcases;
        IV dynamic;
    };
    const Scenario scenarios[] = {
        {"members unselected", {100, 200, 300}, {}},
        {"members selected", {10, 20, 100, 200, 300}, {}},
        {"some named by dynamic loads", {100, 200}, {20, 300}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        Model m;
        for (int k = 0; k < kStaticLoadKinds; ++k) {
            const auto [iw, rw] = kWidths[k];
            for (const int set : {10, 20, 30}) {
                IV irow(static_cast<std::size_t>(iw), 1);
                irow[0] = set;
                DV rrow(static_cast<std::size_t>(rw), 1.0);
                m.add(static_cast<StaticLoad>(k), irow, rrow);
            }
        }
        m.grav(7, 0, 9.81, 0.0, 0.0, -1.0);
        m.grav(8, 0, 1.0, 1.0, 0.0, 0.0);
        m.load(100, 1.0, {{10, 1.0}, {20, 2.0}, {7, 1.0}});
        m.load(200, 0.5, {{10, 1.0}, {10, 3.0}, {8, 1.0}, {7, 2.0}});
        m.load(300, 2.0, {{30, 1.0}});
        m.sets({7, 8, 10, 20, 30, 100, 200, 300});
        m.dynamic(sc.dynamic);
        m.loadcases(sc.loadcases);
        m.bind();
        ASSERT_EQ(m.l1(), 0);
        m.extend(m.nextra);
        ASSERT_EQ(m.ll(), 0);
        for (int k = 0; k < kStaticLoadKinds; ++k) {
            EXPECT_EQ(m.st.kind[k].n, m.st.kind[k].k) << k;
            EXPECT_EQ(m.st.kind[k].n, m.table(static_cast<StaticLoad>(k)).cap) << k;
        }
        EXPECT_EQ(m.st.grav.n, 4);
        EXPECT_EQ(m.st.grav.n, m.st.grav.k);
        EXPECT_EQ(m.st.lep.n, m.st.lep_k);
        EXPECT_TRUE(m.sentinels_intact());
        EXPECT_TRUE(printed().empty());
    }
}

// ---- Gravity in gravity mode 0 --------------------------------------------

TEST_F(LoadCombinations, GravityMembersAreSummedIntoOneRowPerCombination) {
    Model m;
    m.grav(7, 0, 9.81, 0.0, 0.0, -1.0);
    m.grav(7, 0, 1.0, 0.0, 0.0, -1.0);
    m.load(100, 1.0, {{7, 2.0}});
    m.sets({7, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 0);
    EXPECT_EQ(m.st.grav.k, 3);  // one combination, counted once
    EXPECT_EQ(m.st.grav.n, 3);
    const Store& g = m.grav_table();
    EXPECT_EQ(g.irow(1), (IV{7, 0}));
    EXPECT_EQ(g.rrow(1), (DV{9.81, 0.0, 0.0, -1.0}));
    EXPECT_EQ(g.irow(2), (IV{7, 0}));
    EXPECT_EQ(g.irow(3), (IV{100, 0}));
    const DV r = g.rrow(3);
    EXPECT_DOUBLE_EQ(r[0], 1.0);
    EXPECT_DOUBLE_EQ(r[1], 0.0);
    EXPECT_DOUBLE_EQ(r[2], 0.0);
    EXPECT_NEAR(r[3], -21.62, 1e-12);
    EXPECT_EQ(m.st.lep.n, 3);
    EXPECT_EQ(m.lep_table().irow(3), (IV{3, 100, 1}));
}

TEST_F(LoadCombinations, GravityModeOneLeavesGravityAlone) {
    Model m;
    m.add(StaticLoad::Force, {7, 1, 0}, {1.0, 1.0, 0.0, 0.0});  // no 129481 in mode 1
    m.grav(7, 0, 9.81, 0.0, 0.0, -1.0);
    m.load(100, 1.0, {{7, 2.0}});
    m.sets({7, 100});
    m.loadcases({100});
    m.bind();
    ASSERT_EQ(m.l1(0, 1), 0);
    EXPECT_EQ(m.st.grav.k, 1);
    m.st.grav.k = 9;  // not compared in mode 1
    m.extend(m.nextra);
    EXPECT_EQ(m.ll({}, 1), 0);
    EXPECT_EQ(m.st.grav.n, 1);
    EXPECT_EQ(m.grav_table().irow(1), (IV{7, 0}));
    EXPECT_TRUE(printed().empty());
}

// A CORD2R 5 in basic: origin 0, z along basic z, x-z plane through basic
// y, so its x axis is basic y and its y axis is basic -x.
CoordinateSystemTables rotated_system(IV& idc, IV& icrd, DV& rcrd) {
    idc = {1, 1, 5};
    icrd = {0};
    rcrd = {0, 0, 0, 0, 0, 1, 0, 1, 0};
    CoordinateSystemTables c;
    c.idc[4] = idc;  // CORD2R
    c.nidc[4] = 1;
    c.icrd2[1] = icrd;
    c.rcrd2[1] = rcrd;
    return c;
}

TEST_F(LoadCombinations, GravityMembersInDifferentSystemsAreSummedInBasic) {
    IV idc, icrd;
    DV rcrd;
    const CoordinateSystemTables coords = rotated_system(idc, icrd, rcrd);
    for (const bool local_first : {false, true}) {
        SCOPED_TRACE(local_first ? "member in the local system first" : "basic member first");
        Model m;
        if (local_first) {
            m.grav(8, 5, 3.0, 1.0, 0.0, 0.0);
            m.grav(7, 0, 2.0, 1.0, 0.0, 0.0);
        } else {
            m.grav(7, 0, 2.0, 1.0, 0.0, 0.0);
            m.grav(8, 5, 3.0, 1.0, 0.0, 0.0);
        }
        m.load(100, 1.0, {{7, 1.0}, {8, 1.0}});
        m.sets({7, 8, 100});
        m.loadcases({100});
        EXPECT_EQ(m.expand(coords), 0);
        ASSERT_EQ(m.st.grav.n, 3);
        const Store& g = m.grav_table();
        EXPECT_EQ(g.irow(3), (IV{100, 0}));
        const DV r = g.rrow(3);
        EXPECT_DOUBLE_EQ(r[0], 1.0);
        EXPECT_NEAR(r[1], 2.0, 1e-12);
        EXPECT_NEAR(r[2], 3.0, 1e-12);
        EXPECT_NEAR(r[3], 0.0, 1e-12);
    }
}

TEST_F(LoadCombinations, GravityMembersInOneSystemStayInIt) {
    // No coordinate tables at all: a common system needs no frame.
    Model m;
    m.grav(7, 5, 2.0, 1.0, 0.0, 0.0);
    m.grav(8, 5, 3.0, 0.0, 1.0, 0.0);
    m.load(100, 2.0, {{7, 1.0}, {8, 1.0}});
    m.sets({7, 8, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 0);
    EXPECT_EQ(m.grav_table().irow(3), (IV{100, 5}));
    EXPECT_EQ(m.grav_table().rrow(3), (DV{1.0, 4.0, 6.0, 0.0}));
}

TEST_F(LoadCombinations, GravityInAnUndefinedSystemIsAnError) {
    Model m;
    m.grav(7, 0, 2.0, 1.0, 0.0, 0.0);
    m.grav(8, 9, 3.0, 1.0, 0.0, 0.0);
    m.load(100, 1.0, {{7, 1.0}, {8, 1.0}});
    m.sets({7, 8, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(), 1);
    EXPECT_EQ(codes(), (std::vector<int>{129999}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12LL"}));
    EXPECT_TRUE(printed_contains("     UNDEFINED COORDINATE #       9 REFERENCED IN GRAV #       8"));
    EXPECT_EQ(m.st.grav.n, 3);  // the row exists; the run fails on the error
}

TEST_F(LoadCombinations, GravityInASystemOnGridsIsTransformed) {
    // CORD1R 6 on GRIDs 1, 2, 3 at (0,0,0), (0,0,1) and (0,1,0): the same
    // frame as the CORD2R above; grid 3 is located in CORD2R 5 at (1,0,0).
    IV idc2, icrd2;
    DV rcrd2;
    CoordinateSystemTables coords = rotated_system(idc2, icrd2, rcrd2);
    const IV idc1 = {1, 1, 6}, icrd1 = {1, 2, 3};
    const IV id3grd = {0, 1, 0, 2, 0, 3}, igcord = {0, 0, 0, 0, 5, 0};
    const DV xyzi = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    coords.idc[1] = idc1;
    coords.nidc[1] = 1;
    coords.icrd1[1] = icrd1;
    coords.id3grd = id3grd;
    coords.ngrid = 3;
    coords.igcord = igcord;
    coords.xyzi = xyzi;
    Model m;
    m.grav(7, 6, 1.0, 1.0, 0.0, 0.0);
    m.grav(8, 0, 1.0, 0.0, 0.0, 4.0);
    m.load(100, 1.0, {{7, 1.0}, {8, 1.0}});
    m.sets({7, 8, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(coords), 0);
    const DV r = m.grav_table().rrow(3);
    EXPECT_EQ(m.grav_table().irow(3), (IV{100, 0}));
    EXPECT_NEAR(r[1], 0.0, 1e-12);
    EXPECT_NEAR(r[2], 1.0, 1e-12);
    EXPECT_NEAR(r[3], 4.0, 1e-12);
}

TEST_F(LoadCombinations, CyclicSystemsCannotBeEvaluated) {
    // CORD2R 5 and 6 name each other as reference systems.
    const IV idc = {1, 1, 5, 2, 2, 6}, icrd = {6, 5};
    const DV rcrd = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
    CoordinateSystemTables coords;
    coords.idc[4] = idc;
    coords.nidc[4] = 2;
    coords.icrd2[1] = icrd;
    coords.rcrd2[1] = rcrd;
    Model m;
    m.grav(7, 0, 1.0, 1.0, 0.0, 0.0);
    m.grav(8, 5, 1.0, 1.0, 0.0, 0.0);
    m.load(100, 1.0, {{7, 1.0}, {8, 1.0}});
    m.sets({7, 8, 100});
    m.loadcases({100});
    EXPECT_EQ(m.expand(coords), 1);
    EXPECT_TRUE(printed_contains("COORDINATE #       5 OF GRAV #       8 CANNOT BE EVALUATED."));
}

TEST_F(LoadCombinations, CombinationWithGravityMembersGetsItsIdprsdRow) {
    // The combination and its pressure member are named by dynamic loads.
    // First pass: the pressure member set is marked 1, the combination 2.
    {
        Model m;
        m.add(StaticLoad::Pload2, {10, 1, 1}, {2.0});
        m.grav(7, 0, 1.0, 0.0, 0.0, -1.0);
        m.load(100, 1.0, {{10, 1.0}, {7, 1.0}});
        m.sets({7, 10, 100});
        m.dynamic({10, 100});
        m.bind();
        ASSERT_EQ(m.l1(), 0);
        EXPECT_EQ(m.prsd_table().irow(1), (IV{1, 10, 1}));
        EXPECT_EQ(m.prsd_table().irow(2), (IV{2, 100, 2}));
        EXPECT_EQ(m.nextra, 0);
    }
    // A combination row that carries another marker asks for one more row,
    // which the expansion appends with marker 2.
    Model m;
    m.grav(7, 0, 1.0, 0.0, 0.0, -1.0);
    m.load(100, 1.0, {{7, 1.0}});
    m.sets({7, 100});
    m.dynamic({100});
    m.bind();
    m.prsd.t[2] = 1;
    ASSERT_EQ(m.l1(), 0);
    EXPECT_EQ(m.nextra, 1);
    m.extend(m.nextra);
    EXPECT_EQ(m.ll(), 0);
    EXPECT_EQ(m.prsd.n, 2);
    EXPECT_EQ(m.prsd_table().irow(1), (IV{1, 100, 1}));
    EXPECT_EQ(m.prsd_table().irow(2), (IV{0, 100, 2}));
    EXPECT_TRUE(m.sentinels_intact());
}

// ---- kv12l1: checks and predictions ---------------------------------------

TEST_F(LoadCombinations, PredictionCountsEveryAppearance) {
    struct Case {
        const char* name;
        IV loadcases;
        std::vector<std::pair<int, std::vector<std::pair<int, double>>>> loads;
        int k;  // FORCE K after the first pass (2 FORCE rows of set 10)
    };
    const Case cases[] = {
        {"selected, two combinations", {10, 100, 200}, {{100, {{10, 1.0}}}, {200, {{10, 1.0}}}}, 6},
        {"unselected, two combinations", {100, 200}, {{100, {{10, 1.0}}}, {200, {{10, 1.0}}}}, 4},
        {"unselected, one combination", {100}, {{100, {{10, 1.0}}}}, 2},
        {"listed nowhere", {10}, {{100, {{20, 1.0}}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        m.add(StaticLoad::Force, {10, 1, 0}, {1.0, 1.0, 0.0, 0.0});
        m.add(StaticLoad::Force, {10, 2, 0}, {1.0, 1.0, 0.0, 0.0});
        for (const auto& [set, members] : c.loads) m.load(set, 1.0, members);
        m.sets({10, 20, 100, 200});
        m.loadcases(c.loadcases);
        m.bind();
        EXPECT_EQ(m.l1(), 0);
        EXPECT_EQ(m.st[StaticLoad::Force].k, c.k);
        EXPECT_EQ(m.st[StaticLoad::Force].n, 2);
    }
}

TEST_F(LoadCombinations, CombinationSharingASimpleLoadSetId) {
    for (const int loadck : {1, 0}) {
        SCOPED_TRACE(loadck);
        Model m;
        m.add(StaticLoad::Force, {100, 1, 0}, {1.0, 1.0, 0.0, 0.0});
        m.add(StaticLoad::Force, {100, 2, 0}, {1.0, 1.0, 0.0, 0.0});
        m.add(StaticLoad::Pload1, {100, 3, 1, 1}, {1.0, 1.0, 0.0, 1.0});
        m.load(100, 1.0, {{10, 1.0}});
        m.sets({10, 100});
        m.loadcases({100});
        m.bind();
        const int nerr = m.l1(loadck);
        if (loadck == 1) {
            EXPECT_EQ(nerr, 0);
            EXPECT_TRUE(printed().empty());
            continue;
        }
        EXPECT_EQ(nerr, 3);
        EXPECT_EQ(codes(), (std::vector<int>{129266, 129266, 129266}));
        EXPECT_EQ(routines()[0], "KV12L1");
        EXPECT_TRUE(printed_contains("     DATA STATEMENT : FORCE       , FIELD #:   2."));
        EXPECT_TRUE(printed_contains("     DATA STATEMENT : PLOAD1      , FIELD #:   2."));
        EXPECT_TRUE(printed_contains("     LOAD SET ID FOR THIS CARD IS          :      100"));
    }
}

TEST_F(LoadCombinations, GravitySetIdOnASimpleLoadIsReportedUpToTheLimit) {
    for (const int rows : {3, 150}) {
        SCOPED_TRACE(rows);
        reset_tally();
        Model m;
        for (int r = 1; r <= rows; ++r) m.add(StaticLoad::Force, {5, r, 0}, {1.0, 1.0, 0.0, 0.0});
        m.add(StaticLoad::Moment, {5, 1, 0}, {1.0, 1.0, 0.0, 0.0});
        m.grav(5, 0, 1.0, 0.0, 0.0, -1.0);
        m.load(100, 1.0, {{5, 1.0}});
        m.sets({5, 100});
        m.loadcases({5, 100});
        m.bind();
        const int nerr = m.l1();
        const int reported = std::min(rows, 100);
        EXPECT_EQ(nerr, reported + 1);
        EXPECT_EQ(tally_count(129481), reported + 1);
        // Each selected row gains a copy, but a table stopped at the limit
        // keeps its K counter.
        EXPECT_EQ(m.st[StaticLoad::Force].k, rows < 100 ? 2 * rows : rows);
        EXPECT_EQ(m.st[StaticLoad::Moment].k, 2);
    }
}

TEST_F(LoadCombinations, GravityChecksOfTheFirstPass) {
    Model m;
    m.grav(7, 0, 1.0, 0.0, 0.0, -1.0);
    m.grav(7, 0, 2.0, 0.0, 0.0, -1.0);
    m.grav(9, 0, 2.0, 0.0, 0.0, -1.0);
    m.load(100, 1.0, {{7, 1.0}});
    m.load(9, 1.0, {{10, 1.0}});  // a combination with a GRAV set's id
    m.sets({7, 9, 10, 100});
    m.loadcases({100});
    m.bind();
    EXPECT_EQ(m.l1(), 1);
    EXPECT_EQ(codes(), (std::vector<int>{129478}));
    EXPECT_TRUE(printed_contains("     GRAV SET ID FOR THIS CARD IS          :        9"));
    // LOAD 100 has two GRAV rows among its members: one combined row.
    EXPECT_EQ(m.st.grav.k, 4);
    EXPECT_EQ(m.st.lep_k, 4);
    // LEP$ numbered in reading order and sorted on the set id; the LOAD set
    // ids are positive again.
    EXPECT_EQ(m.lep_table().irow(1)[1], 7);
    EXPECT_EQ(m.lep_table().irow(3), (IV{3, 9, 1}));
    EXPECT_EQ(m.comb.iload[1], 100);
    EXPECT_EQ(m.comb.iload[5], 9);
}

TEST_F(LoadCombinations, NestedCombinationIsAnInputError) {
    Model m;
    m.add(StaticLoad::Force, {10, 1, 0}, {1.0, 1.0, 0.0, 0.0});
    m.load(100, 1.0, {{10, 1.0}});
    m.load(200, 2.0, {{100, 1.0}, {10, 1.0}});
    m.sets({10, 100, 200});
    m.loadcases({200});
    m.bind();
    EXPECT_EQ(m.l1(), 1);
    EXPECT_EQ(codes(), (std::vector<int>{129296}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV12L1"}));
    EXPECT_TRUE(printed_contains("SID FOR THIS LOAD CARD :"));
    EXPECT_TRUE(printed_contains("     100"));
    EXPECT_TRUE(printed_contains("LOAD CARD CANNOT POINT TO OTHER LOAD CARD."));
}

// ---- kv12l2 --------------------------------------------------------------------

TEST_F(LoadCombinations, GravityCheckWithoutCombinations) {
    Model m;
    for (int r = 1; r <= 120; ++r) m.add(StaticLoad::Pload4, {5, r, 0, 0, 0, 0}, {1.0, 0.0, 0.0, 1.0});
    m.add(StaticLoad::Ploada, {5, 1, 0}, {1.0, 1.0, 0.0, 0.0, 1.0});
    m.add(StaticLoad::Force, {6, 1, 0}, {1.0, 1.0, 0.0, 0.0});
    m.grav(8, 0, 1.0, 0.0, 0.0, -1.0);
    m.grav(5, 0, 1.0, 0.0, 0.0, -1.0);
    m.bind();
    int nerr = -1;
    kv12l2(m.st, 1, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_TRUE(printed().empty());
    kv12l2(m.st, 0, nerr);
    EXPECT_EQ(nerr, 101);
    EXPECT_EQ(tally_count(129481), 101);
    EXPECT_EQ(routines()[0], "KV12L2");
    EXPECT_TRUE(printed_contains("     GRAV ID  :        5"));
    EXPECT_EQ(m.lep_table().irow(1), (IV{2, 5, 1}));
    EXPECT_EQ(m.lep_table().irow(2), (IV{1, 8, 1}));
}

// ---- kv12a4 ----------------------------------------------------------------------

TEST_F(LoadCombinations, DynamicLoadSetDirectory) {
    for (const int igmeth : {0, 1}) {
        SCOPED_TRACE(igmeth);
        IV idload = {4, 10, 0, 2, 20, 0, 9, 30, 0};
        IV idelod = {1, 30, 0, 2, 10, 0, 3, 15, 0};
        IV idgrav = {6, 7, 0};
        IV idegrv = {1, 8, 0, 2, 7, 0};
        IV idtemp = {3, 50, 0};
        IV idetem = {1, 50, 0};
        IV idprsd(3 * 6 + 3, kSentI);
        LoadRows prsd{std::span<std::int32_t>(idprsd.data(), 18), 3, 6};
        std::fill_n(idprsd.begin(), 18, 0);
        kv12a4({idload, 3, 3}, {idelod, 3, 3}, {idgrav, 3, 1}, {idegrv, 3, 2}, {idtemp, 3, 1},
               {idetem, 3, 1}, prsd, igmeth);
        // Blocks sorted on the id; the missing load set 15 keeps column 1.
        const IV load_block = {4, 10, 0, 0, 15, 0, 9, 30, 0};
        EXPECT_EQ(IV(idprsd.begin(), idprsd.begin() + 9), load_block);
        const IV grav_block = igmeth == 1 ? IV{6, 7, 0, 0, 8, 0} : IV{0, 7, 0, 0, 8, 0};
        EXPECT_EQ(IV(idprsd.begin() + 9, idprsd.begin() + 15), grav_block);
        EXPECT_EQ(IV(idprsd.begin() + 15, idprsd.begin() + 18), (IV{3, 50, 0}));
        EXPECT_EQ(IV(idprsd.begin() + 18, idprsd.end()), (IV{kSentI, kSentI, kSentI}));
        Lines want = {"  ERROR FROM KV12A4", "  ERROR FOR PROGRAM DEBUGGING",
                      "  A LOAD SET NUMBER IS NOT IN THE IDLOAD", "  TABLE. SET NUMBER IS          15"};
        if (igmeth == 1) {
            for (const char* l : {"  ERROR FROM KV12A4", "  ERROR FOR PROGRAM DEBUGGING",
                                  "  A GRAV SET NUMBER IS NOT IN THE IDGRAV",
                                  "  TABLE. SET NUMBER IS           8"})
                want.push_back(l);
        }
        EXPECT_EQ(printed(), want);
        printed_.reset();
        printed_.emplace(kvc11i(4));
    }
}

// ---- Through the reader ------------------------------------------------------------

class LoadCombinationDeck : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        load_reader.reset();
    }
    void TearDown() override {
        load_reader.reset();
        BulkReaderHarness::TearDown();
    }
    static std::span<std::int32_t> int_span(std::string_view name) {
        const DmArrayInfo info = dm_info(name);
        return {wi(info.position), static_cast<std::size_t>(info.length)};
    }
    static std::span<double> dbl_span(std::string_view name) {
        const DmArrayInfo info = dm_info(name);
        return {wd(info.position), static_cast<std::size_t>(info.length)};
    }
};

TEST_F(LoadCombinationDeck, ForceOfAMemberSetIsScaledIntoTheCombination) {
    load("LOAD,100,2.0,3.0,10,0.5,20\n"
         "FORCE,10,7,,5.0,1.0,0.0,0.0\n"
         "ENDDATA\n");
    const int nforc = kvc12a(42);
    ASSERT_EQ(nforc, 1);
    create_ints("IFORC", 3 * nforc);
    create_dbls("RFORC", 4 * nforc);
    create_ints("ILOAD", 4 * prescan().nload);
    create_dbls("RLOAD", prescan().nload);
    create_ints("ISLOAD", prescan().nload_fields);
    create_dbls("RSLOAD", prescan().nload_fields);
    numbered_table("IDLOAD", {10, 20, 100});
    key_table("IDLLOD", {10, 20});
    LoadDriverWords words;
    words.nload_sets = 3;
    words.nllod_sets = 2;
    reader(6) = [&words](BulkReadContext& c) { kv12rl(c, words); };
    run();
    ASSERT_EQ(ierr(), 0);
    ASSERT_EQ(words.nforc, 1);
    ASSERT_EQ(words.nload, 1);

    const IV isub = {0, 0, 100, 0, 0};
    LoadExpansionTables st;
    st[StaticLoad::Force] = {int_span("IFORC"), dbl_span("RFORC"), words.nforc, words.nforc};
    LoadCombinationTables comb{int_span("ILOAD"), dbl_span("RLOAD"), int_span("ISLOAD"),
                               dbl_span("RSLOAD"), words.nload};
    const LoadRows idload{int_span("IDLOAD"), 3, 3};
    LoadRows none{};
    int nextra = -1, nerr = -1;
    kv12l1(isub, kLsub, 1, st, idload, none, comb, none, 0, 1, nextra, nerr);
    ASSERT_EQ(nerr, 0);
    EXPECT_EQ(st[StaticLoad::Force].k, 1);
    kv12ll(isub, kLsub, 1, st, comb, idload, none, none, {}, 1, nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(head("IFORC", 3), (Ids{100, 7, 0}));
    EXPECT_EQ(dhead("RFORC", 4), (Vals{30.0, 1.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace kelvora
