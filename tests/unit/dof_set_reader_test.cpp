// The degree-of-freedom set entries ASET2, ASET3, QSET2, QSET3, SUPORT1,
// USET and USET1 of the constraint reader kv12rs through the bulk reader
// harness.
#include "input/dof_set_reader.hpp"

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

class DofSetReaderTest : public BulkReaderHarness {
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

struct DofCase {
    const char* name;
    const char* bulk;
    const char* table;  // IASET, IQSET or IUSET
    int width;          // its row width
    V rows;
    V pairs;            // grid, component
    std::vector<int> codes;
};

class DofSetForms : public DofSetReaderTest, public ::testing::WithParamInterface<DofCase> {};

TEST_P(DofSetForms, RowsPairsAndMessages) {
    const DofCase& c = GetParam();
    prepare(c.bulk, Sets{.aset = {1}, .qset = {2}});
    run();
    const std::string table(c.table);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(head(table, static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(head(table + "G", static_cast<int>(c.pairs.size())), c.pairs);
    const int used = table == "IASET" ? w_.iaset : table == "IQSET" ? w_.iqset : w_.iuset;
    const int pairs = table == "IASET" ? w_.iasetg : table == "IQSET" ? w_.iqsetg : w_.iusetg;
    EXPECT_EQ(used * c.width, static_cast<int>(c.rows.size()));
    EXPECT_EQ(pairs * 2, static_cast<int>(c.pairs.size()));
}

INSTANTIATE_TEST_SUITE_P(
    DofSetReader, DofSetForms,
    ::testing::Values(
        DofCase{"Aset3Thru", "ASET3,1,123,10,THRU,13\nENDDATA\n", "IASET", 3, {1, 4, 0},
                {10, 123, 11, 123, 12, 123, 13, 123}, {}},
        DofCase{"Aset3ListAndContinuation", "ASET3,1,3,10,11\n+,20,21\nENDDATA\n", "IASET", 3, {1, 4, 0},
                {10, 3, 11, 3, 20, 3, 21, 3}, {}},
        DofCase{"Aset2Pairs", "ASET2,1,10,123,11,456,12,1\nENDDATA\n", "IASET", 3, {1, 3, 0},
                {10, 123, 11, 456, 12, 1}, {}},
        DofCase{"Aset2Continuation", "ASET2,1,10,123\n+,20,1,21,2\nENDDATA\n", "IASET", 3, {1, 3, 0},
                {10, 123, 20, 1, 21, 2}, {}},
        DofCase{"Suport1IsKindOne", "SUPORT1,1,10,123\nSUPPORT1,1,11,456\nENDDATA\n", "IASET", 3,
                {1, 1, 1, 1, 2, 1}, {10, 123, 11, 456}, {}},
        DofCase{"Suport1TakesNoContinuation", "SUPORT1,1,10,123\n+,11,1\nENDDATA\n", "IASET", 3, {1, 1, 1},
                {10, 123}, {129466}},
        DofCase{"PairAfterBlankField", "ASET2,1,10,123,,,12,1\nENDDATA\n", "IASET", 3, {}, {}, {129019}},
        DofCase{"ListDataAfterBlank", "QSET3,2,1,10,,11\nENDDATA\n", "IQSET", 2, {}, {}, {129019}},
        DofCase{"Qset2Pairs", "QSET2,2,10,1,11,2\nENDDATA\n", "IQSET", 2, {2, 2}, {10, 1, 11, 2}, {}},
        DofCase{"Qset3List", "QSET3,2,6,10,11,12\nENDDATA\n", "IQSET", 2, {2, 3}, {10, 6, 11, 6, 12, 6}, {}},
        DofCase{"Qset2SetNotSelected", "QSET2,9,10,X\n+,Y\nENDDATA\n", "IQSET", 2, {}, {}, {}},
        DofCase{"Uset1LowerCaseName", "USET1,u6,3,10,11\nENDDATA\n", "IUSET", 2, {6, 2}, {10, 3, 11, 3}, {}},
        DofCase{"Uset1OtherName", "USET1,U5,3,10,11\n+,12\nENDDATA\n", "IUSET", 2, {}, {}, {-129539}},
        DofCase{"UsetPairs", "USET,U6,10,1,11,2\n+,12,3\nENDDATA\n", "IUSET", 2, {6, 3},
                {10, 1, 11, 2, 12, 3}, {}},
        DofCase{"UsetOtherNameCountsFieldErrors", "USET,U1,10,1,X\nENDDATA\n", "IUSET", 2, {}, {},
                {129002, -129539}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DofSetReaderTest, UsetFieldErrorsCountEvenWhenTheSetIsIgnored) {
    prepare("USET,U1,10,1,X\nENDDATA\n", Sets{});
    run();
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(ctx().iwarn, 1);
}

TEST_F(DofSetReaderTest, ThruIdsNotScalarPointsAreReportedByTheThruCheck) {
    prepare("SPOINT,10,11\nASET3,1,,10,THRU,12\nENDDATA\n", Sets{.aset = {1}});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129412}));
    EXPECT_EQ(routines(), (std::vector<std::string>{"KV1222"}));
    // The pair stays stored.
    EXPECT_EQ(head("IASETG", 6), (V{10, 0, 11, 0, 12, 0}));
}

TEST_F(DofSetReaderTest, Uset1ThruBeyondItsArrayIsCutAndReported) {
    // The prescan counts the eleven ids of the range; a list cut to three
    // takes the first three and refuses the rest.
    prepare("USET1,U6,1,10,THRU,20\nENDDATA\n", Sets{});
    ASSERT_EQ(kvc12a(291), 11);
    kv02ct("IUSETG", 6);
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129016}));
    EXPECT_EQ(ierr(), 1);
    EXPECT_EQ(w_.iusetg, 3);
    EXPECT_EQ(head("IUSETG", 6), (V{10, 1, 11, 1, 12, 1}));
    EXPECT_EQ(head("IUSET", 2), (V{6, 3}));
}

TEST_F(DofSetReaderTest, Aset2OfAnInternalSetIsAlsoAConstraintSet) {
    // INTSPC: internal set 900 of SPC set 0, a-set 1, a-set constraints 901.
    prepare("ASET2,1,10,123,11,456\n+,12,1\nENDDATA\n",
            Sets{.spc = {900, 901}, .aset = {1}, .intspc = {{900, 0, 1, 901}}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("IASETG", 6), (V{10, 123, 11, 456, 12, 1}));
    EXPECT_EQ(w_.ispc1, 3);
    EXPECT_EQ(head("ISPC1", 9), (V{901, 123, 1, 901, 456, 2, 901, 1, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, 11, 12}));
    EXPECT_EQ(entries_read("IDSPC1", 901), 1);
    EXPECT_EQ(entries_read("IDASET", 1), 1);
}

TEST_F(DofSetReaderTest, Aset3OfAnInternalSetIsStoredAsAnSpc1List) {
    prepare("ASET3,1,12,10,THRU,12\nENDDATA\n", Sets{.spc = {901}, .aset = {1}, .intspc = {{900, 0, 1, 901}}});
    run();
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(head("ISPC1", 3), (V{901, 12, 3}));
    EXPECT_EQ(head("ISPCGD", 3), (V{10, -11, -12}));
    EXPECT_EQ(entries_read("IDSPC1", 901), 1);
}

}  // namespace
}  // namespace kelvora
