// The multipoint constraint entries MPC and MPCADD of the constraint reader
// kv12rs through the bulk reader harness.
#include "input/mpc_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bulk_reader_harness.hpp"

namespace kelvora {
namespace {

// The sets the loadcases select (ids), and the internal constraint sets
// (INTSPC rows: internal set, SPC set, a-set, a-set constraint set).
struct Sets {
    std::vector<int> spc{}, hspc{}, mpc{}, hmpc{}, load{}, heat{}, aset{}, qset{};
    std::vector<std::array<int, 4>> intspc{};
};

using V = std::vector<std::int32_t>;
using D = std::vector<double>;

class MpcReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        constraint_reader.reset();
    }
    void TearDown() override {
        constraint_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // A set table of rows (number, id, 0), ascending on the id.
    static void fill(PrescanTable& t, std::vector<std::int32_t>& words, std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        words.assign(3 * ids.size() + 3, 0);
        t.words = words;
        t.width = 3;
        t.rows = static_cast<int>(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            words[3 * i] = static_cast<int>(i) + 1;
            words[3 * i + 1] = ids[i];
        }
    }
    static void publish(std::string_view name, const PrescanTable& t) {
        const int n = t.width * t.rows;
        create_ints(name, n);
        const IntRows a(name, 1);
        for (int k = 0; k < n; ++k) a(k + 1) = t.words[static_cast<std::size_t>(k)];
    }

    // Prescans the bulk text with the selected sets, creates every array
    // of the reader from the counts (ISPC1 and ISPCGD with `extra` more
    // rows) and the set tables, and installs kv12rs as reader 9.
    void prepare(std::string_view bulk, const Sets& s, int extra = 0) {
        BulkPrescan& ps = prescan();
        fill(ps.idspc1, words_[0], s.spc);
        fill(ps.idhspc, words_[1], s.hspc);
        fill(ps.idmpc, words_[2], s.mpc);
        fill(ps.idhmpc, words_[3], s.hmpc);
        words_[4].assign(4 * s.intspc.size() + 4, 0);
        for (std::size_t i = 0; i < s.intspc.size(); ++i)
            std::copy(s.intspc[i].begin(), s.intspc[i].end(), words_[4].begin() + static_cast<long>(4 * i));
        ps.intspc.words = words_[4];
        ps.intspc.width = 4;
        ps.intspc.rows = static_cast<int>(s.intspc.size());
        load(bulk);
        publish("IDSPC1", ps.idspc1);
        publish("IDHSPC", ps.idhspc);
        publish("IDMPC", ps.idmpc);
        publish("IDHMPC", ps.idhmpc);
        publish("INTSPC", ps.intspc);
        publish("IDSPCA", ps.idspca);
        publish("IDHSPA", ps.idhspa);
        publish("IDMPCA", ps.idmpca);
        publish("IDHMPA", ps.idhmpa);
        PrescanTable t;
        const std::pair<const char*, const std::vector<int>*> direct[] = {
            {"IDLOAD", &s.load}, {"IDHEAT", &s.heat}, {"IDASET", &s.aset}, {"IDQSET", &s.qset}};
        for (const auto& [name, ids] : direct) {
            fill(t, words_[5], *ids);
            publish(name, t);
        }
        w_ = ConstraintDriverWords{};
        w_.nspcs = ps.idspc1.rows;
        w_.nhspcs = ps.idhspc.rows;
        w_.nmpcs = ps.idmpc.rows;
        w_.nhmpcs = ps.idhmpc.rows;
        w_.ntlods = static_cast<int>(s.load.size());
        w_.nheat = static_cast<int>(s.heat.size());
        w_.nasets = static_cast<int>(s.aset.size());
        w_.nqsets = static_cast<int>(s.qset.size());
        w_.nespca = ps.idspca.rows;
        w_.nespah = ps.idhspa.rows;
        w_.nempca = ps.idmpca.rows;
        w_.nempah = ps.idhmpa.rows;
        w_.nintspc = ps.intspc.rows;
        w_.nspt = ps.ispont.size();
        const int nspc1 = kvc12a(58) + extra, nspcgd = kvc12a(59) + extra, nspc2 = kvc12a(267);
        const int nspcd = kvc12a(46), nspcdg = kvc12a(47), nmpc = kvc12a(61), nmpcg = kvc12a(62);
        for (const char* p : {"", "H"}) {
            const std::string h(p);
            const int wide = h.empty() ? 1 : 0;  // heat rows carry no component
            create_ints(h.empty() ? "ISPC1" : "IHSPC1", (2 + wide) * nspc1);
            create_ints(h.empty() ? "ISPCGD" : "IHSPCG", nspcgd);
            create_ints("I" + h + "SPC2", (2 + wide) * nspc2);
            create_dbls("R" + h + "SPC2", nspc2);
            create_ints("I" + h + "SPCD", 2 * nspcd);
            create_ints("J" + h + "SPCD", (1 + wide) * nspcdg);
            create_dbls("R" + h + "SPCD", nspcdg);
            create_ints("I" + h + "MPC", 2 * nmpc);
            create_ints("J" + h + "MPC", (1 + wide) * nmpcg);
            create_dbls("R" + h + "MPC", nmpcg);
        }
        create_ints("ISPCAD", 4 * ps.nspc_struct);
        create_ints("ISPCAS", ps.nspc_struct_members);
        create_ints("ISPCAH", 4 * ps.nspc_heat);
        create_ints("ISPASH", ps.nspc_heat_members);
        create_ints("IMPCAD", 4 * ps.nmpc_struct);
        create_ints("IMPCAS", ps.nmpc_struct_members);
        create_ints("IMPCAH", 4 * ps.nmpc_heat);
        create_ints("IMPASH", ps.nmpc_heat_members);
        create_ints("IASET", 3 * kvc12a(178));
        create_ints("IASETG", 2 * kvc12a(179));
        create_ints("IQSET", 2 * kvc12a(224));
        create_ints("IQSETG", 2 * kvc12a(225));
        create_ints("IUSET", 2 * kvc12a(290));
        create_ints("IUSETG", 2 * kvc12a(291));
        create_ints("ISPNT", ps.nspoint_ids);  // the grid reader's SPOINT list
        reader(9) = [this](BulkReadContext& c) { kv12rs(c, w_); };
    }

    // The first n values of a named array.
    static std::vector<std::int32_t> head(std::string_view name, int n) {
        std::vector<std::int32_t> all = ints(name);
        all.resize(static_cast<std::size_t>(std::max(n, 0)));
        return all;
    }
    static std::vector<double> dhead(std::string_view name, int n) {
        std::vector<double> all = dbls(name);
        all.resize(static_cast<std::size_t>(std::max(n, 0)));
        return all;
    }
    // Word 3 (entries read) of the row of set id in a set table.
    static int entries_read(std::string_view table, int id) {
        const std::vector<std::int32_t> all = ints(table);
        for (std::size_t k = 0; k + 2 < all.size(); k += 3)
            if (all[k + 1] == id) return all[k + 2];
        return -1;
    }

    std::array<std::vector<std::int32_t>, 6> words_;
    ConstraintDriverWords w_;
};

// ---- MPC --------------------------------------------------------------------------------

struct MpcCase {
    const char* name;
    const char* bulk;
    V impc;    // rows of 2
    V jmpc;    // rows of 2
    D rmpc;
    std::vector<int> codes;
};

class MpcForms : public MpcReaderTest, public ::testing::WithParamInterface<MpcCase> {};

TEST_P(MpcForms, EquationTerms) {
    const MpcCase& c = GetParam();
    prepare(c.bulk, Sets{.mpc = {5}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(w_.impc * 2, static_cast<int>(c.impc.size()));
    EXPECT_EQ(head("IMPC", static_cast<int>(c.impc.size())), c.impc);
    EXPECT_EQ(w_.jmpc, static_cast<int>(c.rmpc.size()));
    EXPECT_EQ(head("JMPC", static_cast<int>(c.jmpc.size())), c.jmpc);
    EXPECT_EQ(dhead("RMPC", static_cast<int>(c.rmpc.size())), c.rmpc);
}

INSTANTIATE_TEST_SUITE_P(
    MpcReader, MpcForms,
    ::testing::Values(
        MpcCase{"TwoTerms", "MPC,5,10,1,1.0,11,2,-1.0\nENDDATA\n", {5, 2}, {10, 1, 11, 2}, {1.0, -1.0}, {}},
        MpcCase{"SecondCoefficientBlank", "MPC,5,10,1,1.0,11,2\nENDDATA\n", {5, 1}, {10, 1}, {1.0}, {-129121}},
        MpcCase{"ContinuationWithZeroCoefficient",
                "MPC,5,10,1,1.0,11,2,-1.0\n+,,12,3,0.0,13,4,2.0\nENDDATA\n", {5, 3}, {10, 1, 11, 2, 13, 4},
                {1.0, -1.0, 2.0}, {-129121}},
        MpcCase{"TwoEntriesFollowEachOther", "MPC,5,10,1,1.0,11,2,-1.0\nMPC,5,12,3,2.0,13,3,0.5\nENDDATA\n",
                {5, 2, 5, 4}, {10, 1, 11, 2, 12, 3, 13, 3}, {1.0, -1.0, 2.0, 0.5}, {}},
        MpcCase{"FirstCoefficientZero", "MPC,5,10,1,0.0,11,2,-1.0\n+,,12,3,1.0\nENDDATA\n", {}, {}, {},
                {129002}},
        MpcCase{"SecondGridRequired", "MPC,5,10,1,1.0\nENDDATA\n", {}, {}, {}, {129002}},
        MpcCase{"SetNotSelected", "MPC,6,10,1,0.0\n+,,X\nENDDATA\n", {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MpcReaderTest, ScalarPointsTakeNoComponent) {
    prepare("SPOINT,50\nMPC,5,50,,1.0,10,1,2.0\nMPC,5,50,1,1.0,10,1,2.0\nENDDATA\n", Sets{.mpc = {5}});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129094}));
    EXPECT_EQ(w_.impc, 1);
    EXPECT_EQ(head("JMPC", 4), (V{50, 0, 10, 1}));
}

TEST_F(MpcReaderTest, WarningRaisesIwarnAndReportsTheLine) {
    prepare("MPC,5,10,1,1.0,11,2\nENDDATA\n", Sets{.mpc = {5}});
    run();
    EXPECT_EQ(ctx().iwarn, 1);
    EXPECT_EQ(ierr(), 0);
    EXPECT_EQ(reported_lines(), (std::vector<int>{1}));
}

struct HeatMpcCase {
    const char* name;
    const char* bulk;
    V ihmpc;
    V jhmpc;
    D rhmpc;
    std::vector<int> codes;
};

class HeatMpcForms : public MpcReaderTest, public ::testing::WithParamInterface<HeatMpcCase> {};

TEST_P(HeatMpcForms, EquationTerms) {
    const HeatMpcCase& c = GetParam();
    prepare(c.bulk, Sets{.hmpc = {6}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(head("IHMPC", static_cast<int>(c.ihmpc.size())), c.ihmpc);
    EXPECT_EQ(w_.jhmpc, static_cast<int>(c.jhmpc.size()));
    EXPECT_EQ(head("JHMPC", static_cast<int>(c.jhmpc.size())), c.jhmpc);
    EXPECT_EQ(dhead("RHMPC", static_cast<int>(c.rhmpc.size())), c.rhmpc);
    EXPECT_EQ(w_.impc, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MpcReader, HeatMpcForms,
    ::testing::Values(
        HeatMpcCase{"TwoTerms", "MPC,6,10,,1.0,11,,-1.0\nENDDATA\n", {6, 2}, {10, 11}, {1.0, -1.0}, {}},
        HeatMpcCase{"ComponentGiven", "MPC,6,10,1,1.0,11,,-1.0\nENDDATA\n", {}, {}, {}, {129002}},
        HeatMpcCase{"ContinuationGridWithoutCoefficient", "MPC,6,10,,1.0,11,,-1.0\n+,,12,,2.0,13\nENDDATA\n",
                    {6, 2}, {10, 11}, {1.0, -1.0}, {129008}},
        HeatMpcCase{"ContinuationZeroCoefficient", "MPC,6,10,,1.0,11,,-1.0\n+,,12,,2.0,13,,0.0\nENDDATA\n",
                    {6, 3}, {10, 11, 12}, {1.0, -1.0, 2.0}, {-129121}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- MPCADD --------------------------------------------------------------------------------

struct MpcaddCase {
    const char* name;
    const char* bulk;
    V rows;     // IMPCAD rows of 4
    V members;  // IMPCAS
    std::vector<int> codes;
};

class MpcaddForms : public MpcReaderTest, public ::testing::WithParamInterface<MpcaddCase> {};

TEST_P(MpcaddForms, RowsMembersAndMessages) {
    const MpcaddCase& c = GetParam();
    prepare(c.bulk, Sets{.mpc = {5, 200, 201}});
    run();
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(w_.impcad * 4, static_cast<int>(c.rows.size()));
    EXPECT_EQ(head("IMPCAD", static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(w_.impcas, static_cast<int>(c.members.size()));
    EXPECT_EQ(head("IMPCAS", static_cast<int>(c.members.size())), c.members);
}

INSTANTIATE_TEST_SUITE_P(
    MpcReader, MpcaddForms,
    ::testing::Values(
        MpcaddCase{"Members", "MPCADD,200,5,6\nENDDATA\n", {1, 200, 1, 2}, {5, 6}, {}},
        MpcaddCase{"Continuation", "MPCADD,200,1,2,3,4,5,6,7\n+,8\nENDDATA\n", {1, 200, 1, 8},
                   {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        MpcaddCase{"OwnSid", "MPCADD,200,200\nENDDATA\n", {}, {}, {129428}},
        MpcaddCase{"TwoWithOneSid", "MPCADD,200,5\nMPCADD,200,6\nENDDATA\n", {1, 200, 1, 1, 2, 200, 0, 0},
                   {5}, {129430}},
        MpcaddCase{"SidIsMemberOfAnother", "MPCADD,200,201\nMPCADD,201,5\nENDDATA\n", {1, 200, 1, 1}, {201},
                   {129428}},
        MpcaddCase{"RepeatedMember", "MPCADD,200,5,6,7,8,9,10,11\n+,6\nENDDATA\n", {1, 200, 1, 8},
                   {5, 6, 7, 8, 9, 10, 11, 6}, {129269}},
        MpcaddCase{"DataAfterBlank", "MPCADD,200,5\n+,6\nENDDATA\n", {1, 200, 1, 1}, {5}, {129019}},
        MpcaddCase{"SidNotInteger", "MPCADD,1.5,5\nENDDATA\n", {}, {}, {129268, 129002}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MpcReaderTest, OwnSidAsMemberWithoutConflictList) {
    prepare("MPCADD,200,5,200\nENDDATA\n", Sets{.mpc = {200}});
    w_.nempca = 0;
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129429}));
    EXPECT_EQ(head("IMPCAD", 4), (V{1, 200, 0, 0}));
    EXPECT_EQ(w_.impcas, 0);
}

TEST_F(MpcReaderTest, HeatTransferMpcadd) {
    prepare("MPCADD,300,7,8\nENDDATA\n", Sets{.hmpc = {300}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("IMPCAH", 4), (V{1, 300, 1, 2}));
    EXPECT_EQ(head("IMPASH", 2), (V{7, 8}));
    EXPECT_EQ(w_.impcad, 0);
}

}  // namespace
}  // namespace kelvora
