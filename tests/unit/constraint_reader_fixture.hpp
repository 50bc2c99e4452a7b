// Fixture of the constraint reader kv12rs over the bulk reader harness:
// the selected set tables, every array the reader fills sized from the
// prescan counts, and kv12rs installed as reader group 9.
//
//   class MyTest : public ConstraintReaderFixture {};
//   TEST_F(MyTest, Something) {
//       prepare("SPC1,5,123,10\nENDDATA\n", Sets{.spc = {5}});
//       run();
//       EXPECT_EQ(head("ISPC1", 3), (V{5, 123, 1}));
//   }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/constraint_reader.hpp"

namespace kelvora {

// The sets the loadcases select (ids), and the internal constraint sets
// (INTSPC rows: internal set, SPC set, a-set, a-set constraint set).
struct Sets {
    std::vector<int> spc{}, hspc{}, mpc{}, hmpc{}, load{}, heat{}, aset{}, qset{};
    std::vector<std::array<int, 4>> intspc{};
};

using V = std::vector<std::int32_t>;
using D = std::vector<double>;

class ConstraintReaderFixture : public BulkReaderHarness {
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

}  // namespace kelvora
