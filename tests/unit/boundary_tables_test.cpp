#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "input/boundary_tables.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using V = std::vector<std::int32_t>;
using D = std::vector<double>;
constexpr int kNw = 103;
constexpr double kTwoPi = 6.283185308;

// Loadcase table columns used here.
enum Col : int {
    SPC = 1, MPC = 2, LOAD = 3, TEMP = 4, GRAV = 5, METHOD = 6, CENT = 14, HEAT = 16, DLOAD = 18,
    MODES = 19, FREQ = 23, SDAMP = 24, ASET = 38, KAASENS = 41, MAASENS = 42, MAAUSER = 43,
    SUPORT = 44, MODTRK = 47, STATLOAD = 48, QSET = 49, KIND = 50, DEFORM = 55, ESLOAD = 103,
};

// The value of row r, column c (from 1) of a table of row width nw.
template <class T>
T at(const std::vector<T>& t, int nw, int r, int c) {
    return t.at(static_cast<std::size_t>(r - 1) * nw + (c - 1));
}
// Row r of a table as a vector.
V row(const V& t, int nw, int r) {
    return V(t.begin() + (r - 1) * nw, t.begin() + r * nw);
}

// A deck of loadcases (ISUB rows with their type in column 22) with the
// bulk tables kv12bc reads, and output tables sized as the input phase
// sizes them.
struct Deck {
    V isub;
    int nsub = 0;
    V ieigr, iieigr;
    D reigr;
    V ideigr;
    V idfreq, igfreq;
    V igrav, icent, imigp;
    D seqi;
    int nsubc = 0;
    LoadcaseCounts counts;

    V ibcdef, ihbcdf, istlod, idylod, ilodpt, ihtlod, iddlod, idmlod, irdlod, ibklod;
    D rdylod, seq, rbklod;
    ClassTableResults res;
    int nerr = -1;

    int add(int type, std::initializer_list<std::pair<int, int>> cols) {
        ++nsub;
        isub.resize(static_cast<std::size_t>(nsub) * kNw, 0);
        w(nsub, 22) = type;
        for (const auto& [c, v] : cols) w(nsub, c) = v;
        return nsub;
    }
    std::int32_t& w(int r, int c) { return isub[static_cast<std::size_t>(r - 1) * kNw + (c - 1)]; }
    // An EIGR row: id (list row), number of modes, method code; its IIEIGR
    // and REIGR rows.
    void method(int id, int nmodes, int code, V ii = {0, 0, 0}, D f = {0.0, 0.0}) {
        ieigr.insert(ieigr.end(), {id, nmodes, 0, code, 0, 0});
        iieigr.insert(iieigr.end(), ii.begin(), ii.end());
        reigr.insert(reigr.end(), {f[0], f[1], 0.0});
    }
    // Frequency sets: number of frequencies of each, in list order.
    void frequency_sets(std::initializer_list<int> nfreq) {
        int r = 0, first = 1;
        for (int n : nfreq) {
            ++r;
            idfreq.insert(idfreq.end(), {r, 100 * r, 0});
            igfreq.insert(igfreq.end(), {first, n});
            first += n;
        }
    }

    void run(int bailout = -1, int solver = 1, int mode_count = 0) {
        counts = LoadcaseCounts{};
        for (int l = 1; l <= nsub; ++l) {
            switch (w(l, 22)) {
                case 2: ++counts.normal_modes; break;
                case 3: ++counts.heat; break;
                case 4: ++counts.direct_frequency; break;
                case 5: ++counts.modal_frequency; break;
                case 6: ++counts.buckling; break;
                case 7: ++counts.direct_transient; break;
                case 8: ++counts.modal_transient; break;
                default: ++counts.static_cases; break;
            }
        }
        const int bc_cap = counts.normal_modes + counts.static_cases + counts.direct_frequency +
                           counts.modal_frequency + counts.direct_transient + counts.modal_transient;
        const int rd_cap = counts.static_cases + counts.normal_modes;
        auto ints = [](int n, int nw) { return V(static_cast<std::size_t>(n * nw), 0); };
        ibcdef = ints(bc_cap, 17);
        ihbcdf = ints(counts.heat, 4);
        istlod = ints(counts.static_cases, 9);
        idylod = ints(counts.normal_modes, 16);
        rdylod.assign(static_cast<std::size_t>(2 * counts.normal_modes), 0.0);
        ilodpt = ints(nsub, 2);
        seq.assign(static_cast<std::size_t>(nsubc * counts.static_cases), 0.0);
        ihtlod = ints(counts.heat, 3);
        iddlod = ints(counts.direct_frequency, 7);
        idmlod = ints(counts.modal_frequency, 10);
        irdlod = ints(rd_cap, 10);
        ibklod = ints(counts.buckling, 14);
        rbklod.assign(static_cast<std::size_t>(2 * counts.buckling), 0.0);

        ClassTableInputs in;
        in.isub = isub;
        in.nsub = nsub;
        in.ieigr = ieigr;
        in.neigr = static_cast<int>(ieigr.size() / 6);
        in.reigr = reigr;
        in.iieigr = iieigr;
        in.seqi = seqi;
        in.nsubc = nsubc;
        in.idfreq = idfreq;
        in.nfqset = static_cast<int>(idfreq.size() / 3);
        in.igfreq = igfreq;
        in.igrav = igrav;
        in.ngrav = static_cast<int>(igrav.size() / 2);
        in.icent = icent;
        in.ncent = static_cast<int>(icent.size() / 3);
        in.imigp = imigp;
        in.nmigp = static_cast<int>(imigp.size() / 5);
        in.ideigr = ideigr;
        in.nideigr = static_cast<int>(ideigr.size() / 3);
        ClassTables out;
        out.ibcdef = ibcdef;
        out.bc_capacity = bc_cap;
        out.ihbcdf = ihbcdf;
        out.istlod = istlod;
        out.idylod = idylod;
        out.rdylod = rdylod;
        out.ilodpt = ilodpt;
        out.seq = seq;
        out.ihtlod = ihtlod;
        out.iddlod = iddlod;
        out.idmlod = idmlod;
        out.irdlod = irdlod;
        out.rd_capacity = rd_cap;
        out.ibklod = ibklod;
        out.rbklod = rbklod;
        kv12bc(in, out, counts, mode_count, bailout, solver, res, nerr);
    }

    V bc(int b) const { return row(ibcdef, 17, b); }
    std::pair<int, int> pt(int l) const { return {at(ilodpt, 2, l, 1), at(ilodpt, 2, l, 2)}; }
};

class LoadcaseClassTables : public PrintedRunTest {};

using P = std::pair<int, int>;

// Three static loadcases and a normal-modes one on SPC 1; the fourth static
// loadcase has a QSET.
Deck static_and_modes() {
    Deck d;
    d.method(1, 5, 2);
    d.add(1, {{SPC, 1}});
    d.add(1, {{SPC, 1}});
    d.add(2, {{SPC, 1}, {METHOD, 1}});
    d.add(1, {{SPC, 1}, {QSET, 2}});
    return d;
}

TEST_F(LoadcaseClassTables, SeparateSolverKeepsStaticAndModesApart) {
    Deck d = static_and_modes();
    d.run(/*bailout=*/-1, /*solver=*/2);
    EXPECT_EQ(d.nerr, 0);
    ASSERT_EQ(d.res.nbcdef, 3);
    //                 1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17
    EXPECT_EQ(d.bc(1), (V{1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.bc(2), (V{1, 0, 3, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.bc(3), (V{1, 0, 3, 1, 2, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0}));
    EXPECT_EQ(d.pt(1), P(1, 1));
    EXPECT_EQ(d.pt(2), P(1, 2));
    EXPECT_EQ(d.pt(3), P(2, 1));
    EXPECT_EQ(d.pt(4), P(3, 3));
    EXPECT_EQ(at(d.istlod, 9, 3, 1), 4);
    EXPECT_EQ(at(d.istlod, 9, 3, 5), 3);
    EXPECT_EQ(at(d.idylod, 16, 1, 3), 2);
    EXPECT_EQ(d.res.max_static_per_bc, 2);
    EXPECT_EQ(d.res.nrdlod, 0);
}

struct ShareCase {
    const char* name;
    int bailout;
    int solver;
};
class SharingOptions : public LoadcaseClassTables, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(SharingOptions, StaticAndModesShareOneBoundaryCondition) {
    Deck d = static_and_modes();
    d.run(GetParam().bailout, GetParam().solver);
    ASSERT_EQ(d.res.nbcdef, 2);
    EXPECT_EQ(d.bc(1), (V{1, 0, 1, 2, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.bc(2), (V{1, 0, 3, 1, 2, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0}));
    EXPECT_EQ(d.pt(3), P(1, 1));
    EXPECT_EQ(d.pt(4), P(2, 3));
}

INSTANTIATE_TEST_SUITE_P(Cases, SharingOptions,
                         ::testing::Values(ShareCase{"default_solver", -1, 1},
                                           ShareCase{"bailout", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadcaseClassTables, LoadcaseWithoutQsetDoesNotJoinAQsetBoundaryCondition) {
    Deck d;
    d.add(1, {{SPC, 1}, {QSET, 2}});
    d.add(1, {{SPC, 1}});
    d.add(1, {{SPC, 1}});
    d.run();
    ASSERT_EQ(d.res.nbcdef, 2);
    EXPECT_EQ(at(d.ibcdef, 17, 1, 4), 1);
    EXPECT_EQ(at(d.ibcdef, 17, 2, 4), 2);
    EXPECT_EQ(at(d.ibcdef, 17, 2, 16), 0);
}

TEST_F(LoadcaseClassTables, AutomaticSupportAndAsetFormTheirOwnBoundaryConditions) {
    Deck d;
    d.add(1, {{SPC, 1}, {SUPORT, -1}});
    d.add(1, {{SPC, 1}});
    d.add(1, {{SPC, 1}, {SUPORT, -1}, {ASET, 4}});
    d.add(1, {{SPC, 1}, {ASET, 4}, {MAAUSER, 7}});
    d.run();
    EXPECT_EQ(d.nerr, 0);
    ASSERT_EQ(d.res.nbcdef, 3);
    EXPECT_EQ(d.bc(1), (V{1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 6}));
    EXPECT_EQ(d.bc(2), (V{1, 0, 3, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.bc(3), (V{1, 0, 4, 1, 1, 0, 1, 0, 1, 0, 4, 1, 7, 1, 0, 0, 0}));
    ASSERT_EQ(d.res.nrdlod, 1);
    EXPECT_EQ(row(d.irdlod, 10, 1), (V{4, 3, 0, 0, 0, 0, 0, 0, 7, 0}));
    // ISTLOD in boundary-condition order with the support marker.
    EXPECT_EQ((V{at(d.istlod, 9, 1, 1), at(d.istlod, 9, 2, 1), at(d.istlod, 9, 3, 1), at(d.istlod, 9, 4, 1)}),
              (V{1, 3, 2, 4}));
    EXPECT_EQ((V{at(d.istlod, 9, 1, 8), at(d.istlod, 9, 2, 8), at(d.istlod, 9, 3, 8), at(d.istlod, 9, 4, 8)}),
              (V{6, 6, 0, 0}));
}

TEST_F(LoadcaseClassTables, StaticRecordsCombinationsAndDirectInputLoads) {
    Deck d;
    d.igrav = {1, 0, 2, 0};
    d.icent = {3, 0, 0, 1, 0, 0};
    d.add(1, {{SPC, 1}, {LOAD, 3}, {TEMP, 4}, {GRAV, 2}, {CENT, 1}, {DEFORM, 5}, {ESLOAD, 6}});
    d.add(1, {{SPC, 2}, {LOAD, 8}});
    d.add(1, {{SPC, 1}, {GRAV, 9}});
    d.nsubc = 2;
    d.seqi = {11, 12, 21, 22, 31, 32};
    // Direct input loads naming the second, third and no static loadcase.
    d.imigp = {1, 2, 2, 4, 0, 1, 2, 3, 4, 0, 1, 2, 0, 4, 0};
    d.run();
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(row(d.istlod, 9, 1), (V{1, 3, 4, 2, 1, 2, 5, 0, 6}));
    EXPECT_EQ(row(d.istlod, 9, 2), (V{3, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(row(d.istlod, 9, 3), (V{2, 8, 0, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(d.seq, (D{11, 12, 31, 32, 21, 22}));
    EXPECT_EQ(at(d.imigp, 5, 1, 3), 3);
    EXPECT_EQ(at(d.imigp, 5, 2, 3), 2);
    EXPECT_EQ(at(d.imigp, 5, 3, 3), 0);
    EXPECT_EQ(d.pt(2), P(2, 3));
    EXPECT_EQ(d.pt(3), P(1, 2));
}

TEST_F(LoadcaseClassTables, DirectInputLoadBeyondTheStaticLoadcasesStopsTheRun) {
    Deck d;
    d.add(1, {{SPC, 1}});
    d.imigp = {1, 2, 2, 4, 0};
    try {
        d.run();
        ADD_FAILURE() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " PROGRAM ERROR 3 FROM KV12BC ");
    }
    EXPECT_EQ(codes(), std::vector<int>{129238});
    EXPECT_TRUE(out_->contains("THIS ERROR SHOULD HAVE ALREADY BEEN DETECTED"));
}

TEST_F(LoadcaseClassTables, ModeAndSlotNumberingWithReuseAndOpenCount) {
    kvc12e(93) = 2;
    Deck d;
    d.method(1, 10, 1, {7, 8, 9}, {-1.0, 2.0});  // SUB, 10 modes
    d.method(2, 4, 3, {1, 0, 4}, {0.5, 3.0});    // Lanczos, 4 modes
    d.method(3, 0, 3, {2, 0, 6}, {0.0, 10.0});   // Lanczos, count open
    d.add(2, {{SPC, 1}, {METHOD, 1}});
    d.add(2, {{SPC, 1}, {METHOD, 2}});
    d.add(2, {{SPC, 1}, {METHOD, 2}, {KIND, 2}});
    d.add(2, {{SPC, 1}, {METHOD, 3}});
    d.add(2, {{SPC, 1}, {METHOD, 1}, {ASET, 7}});
    d.add(2, {{SPC, 1}, {METHOD, 2}, {KIND, 2}, {MODTRK, 1}});
    d.run(-1, 1, /*mode_count=*/5);
    EXPECT_EQ(d.nerr, 0);
    ASSERT_EQ(d.res.nbcdef, 2);
    // IDYLOD: boundary condition 1 holds loadcases 1, 2, 3, 4, 6; 2 holds 5.
    //                          1  2  3   4   5   6   7   8   9 10 11  12 13   14 15 16
    EXPECT_EQ(row(d.idylod, 16, 1), (V{1, 1, 1, 10, 1, 10, 1, 20, 1, 0, 7, 10, 9, -20, 0, 0}));
    EXPECT_EQ(row(d.idylod, 16, 2), (V{2, 2, 1, 4, 11, 14, 21, 4, 3, 0, 1, 4, 4, -24, 0, 0}));
    EXPECT_EQ(row(d.idylod, 16, 3), (V{3, 2, 1, 0, 0, -1, 25, 0, -2, 0, 0, 0, 0, -24, 0, 2}));
    EXPECT_EQ(row(d.idylod, 16, 4), (V{4, 3, 1, 5, 0, -1, 0, 0, 3, 0, 2, 0, 6, 25, 0, 0}));
    EXPECT_EQ(row(d.idylod, 16, 5), (V{6, 2, 1, 4, 15, 18, 26, 4, 3, 1, 1, 4, 4, -29, 0, 2}));
    EXPECT_EQ(row(d.idylod, 16, 6), (V{5, 1, 2, 10, 19, 28, 30, 10, 4, 0, 7, 10, 9, -39, 0, 0}));
    EXPECT_EQ(d.pt(3), P(1, 2));
    EXPECT_EQ(d.pt(5), P(2, 6));
    EXPECT_EQ(d.pt(6), P(1, 5));
    EXPECT_EQ(d.res.total_modes, 28);
    EXPECT_EQ(d.res.max_subspace_modes, 20);
    const double w1 = kTwoPi * 1.0, w2 = kTwoPi * 2.0;
    EXPECT_DOUBLE_EQ(d.rdylod[0], -(w1 * w1));
    EXPECT_DOUBLE_EQ(d.rdylod[1], w2 * w2);
    EXPECT_DOUBLE_EQ(d.rdylod[2], (kTwoPi * 0.5) * (kTwoPi * 0.5));
    EXPECT_DOUBLE_EQ(d.rdylod[4], 0.0);  // the reusing loadcase
    EXPECT_DOUBLE_EQ(d.rdylod[5], 0.0);
    // The ASET boundary condition's reduction record.
    ASSERT_EQ(d.res.nrdlod, 1);
    EXPECT_EQ(row(d.irdlod, 10, 1), (V{7, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LoadcaseClassTables, CreatedModesLoadcaseReusesTheFirstOnesModes) {
    Deck d;
    d.method(1, 3, 2, {0, 0, 0}, {1.0, 5.0});
    d.add(2, {{SPC, 1}, {METHOD, 1}, {MODTRK, 0}});
    d.add(2, {{SPC, 1}, {METHOD, 1}, {MODTRK, 0}, {KIND, 2}});
    d.run();
    EXPECT_EQ(at(d.idylod, 16, 2, 9), -1);
    EXPECT_EQ(d.pt(2), P(1, 1));
    EXPECT_EQ(at(d.idylod, 16, 2, 6), -1);
    EXPECT_EQ(at(d.idylod, 16, 2, 7), 4);  // after the first one's three slots
    EXPECT_EQ(d.res.total_modes, 3);
}

TEST_F(LoadcaseClassTables, SubspaceSizeBelowAndAboveEightModes) {
    kvc12e(93) = 3;
    Deck d;
    d.method(1, 4, 1);
    d.method(2, 9, 1);
    d.add(2, {{SPC, 1}, {METHOD, 1}});
    d.add(2, {{SPC, 2}, {METHOD, 2}});
    d.run();
    EXPECT_EQ(at(d.idylod, 16, 1, 8), 8 + 3);
    EXPECT_EQ(at(d.idylod, 16, 2, 8), 17 + 3);
    EXPECT_EQ(at(d.idylod, 16, 2, 7), 12);
    EXPECT_EQ(d.res.max_subspace_modes, 20);
}

TEST_F(LoadcaseClassTables, BucklingLoadcasesFollowTheirStaticLoadcases) {
    Deck d;
    d.method(1, 3, 5, {1, 2, 3}, {0.1, 9.0});  // XSV: not for buckling
    d.method(2, 4, 1, {4, 5, 6}, {0.0, 0.0});  // SUB
    d.ideigr = {1, 55, 0, 2, 66, 0};
    d.add(1, {{SPC, 1}});
    d.add(1, {{SPC, 2}});
    d.add(6, {{STATLOAD, 2}, {METHOD, 1}, {MODTRK, 3}});
    d.add(6, {{STATLOAD, 1}, {METHOD, 2}});
    d.run();
    EXPECT_EQ(d.nerr, 1);
    EXPECT_EQ(codes(), std::vector<int>{129418});
    EXPECT_TRUE(out_->contains("THE EIGR ENTRY WITH ID =      55 SPECIFIES THE      XSV METHOD,"));
    ASSERT_EQ(d.res.nbcdef, 2);
    EXPECT_EQ(at(d.ibcdef, 17, 1, 14), 1);
    EXPECT_EQ(at(d.ibcdef, 17, 1, 15), 1);
    EXPECT_EQ(at(d.ibcdef, 17, 2, 14), 2);
    EXPECT_EQ(at(d.ibcdef, 17, 2, 15), 1);
    //                          1  2  3  4  5  6  7  8  9 10 11 12 13 14
    EXPECT_EQ(row(d.ibklod, 14, 1), (V{4, 2, 1, 4, 1, 4, 7, 8, 1, 1, 4, 5, 6, 0}));
    EXPECT_EQ(row(d.ibklod, 14, 2), (V{3, 1, 2, 3, 5, 7, 15, 3, 3, 2, 1, 2, 3, 3}));
    EXPECT_DOUBLE_EQ(d.rbklod[2], 0.1);
    EXPECT_DOUBLE_EQ(d.rbklod[3], 9.0);
    EXPECT_EQ(d.pt(3), P(2, 2));
    EXPECT_EQ(d.pt(4), P(1, 1));
    EXPECT_EQ(d.res.total_buckling_modes, 7);
    EXPECT_EQ(d.res.max_subspace_buckling, 8);
}

TEST_F(LoadcaseClassTables, DirectFrequencyRowsSortedAndNumbered) {
    Deck d;
    d.frequency_sets({3, 5});
    d.add(4, {{SPC, 1}, {DLOAD, 1}, {FREQ, 2}});
    d.add(4, {{SPC, 1}, {DLOAD, 2}, {FREQ, 1}});
    d.add(4, {{SPC, 1}, {DLOAD, 3}, {FREQ, 2}});
    d.add(4, {{SPC, 2}, {DLOAD, 1}, {FREQ, 1}});
    d.run();
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(row(d.iddlod, 7, 1), (V{2, 2, 1, 1, 3, 1, 1}));
    EXPECT_EQ(row(d.iddlod, 7, 2), (V{1, 1, 1, 2, 5, 4, 4}));
    EXPECT_EQ(row(d.iddlod, 7, 3), (V{3, 3, 1, 2, 5, 4, 9}));
    EXPECT_EQ(row(d.iddlod, 7, 4), (V{4, 1, 2, 1, 3, 9, 14}));
    EXPECT_EQ(d.pt(1), P(1, 2));
    EXPECT_EQ(d.pt(2), P(1, 1));
    EXPECT_EQ(d.pt(3), P(1, 3));
    EXPECT_EQ(d.pt(4), P(2, 4));
    EXPECT_EQ(d.res.direct_positions, 16);
    EXPECT_EQ(d.res.direct_groups, 11);
    EXPECT_EQ(d.res.max_direct_per_bc, 3);
}

TEST_F(LoadcaseClassTables, MissingFrequencySetStopsTheRun) {
    Deck d;
    d.frequency_sets({3});
    d.add(4, {{SPC, 1}, {DLOAD, 1}, {FREQ, 2}});
    try {
        d.run();
        ADD_FAILURE() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text(), " PROGRAM ERROR 1 FROM KV12BC ");
    }
    EXPECT_EQ(codes(), std::vector<int>{129238});
}

TEST_F(LoadcaseClassTables, ModalFrequencyRowsFollowTheirModesLoadcase) {
    Deck d;
    d.method(1, 4, 2);
    d.frequency_sets({3, 5});
    d.add(2, {{SPC, 1}, {METHOD, 1}});
    d.add(2, {{SPC, 2}, {METHOD, 1}});
    d.add(5, {{SPC, 9}, {MODES, 1}, {DLOAD, 7}, {FREQ, 2}});
    d.add(5, {{MODES, 1}, {DLOAD, 4}, {FREQ, 1}, {SDAMP, 1}});
    d.add(5, {{MODES, 1}, {DLOAD, 5}, {FREQ, 1}});
    d.add(5, {{MODES, 2}, {DLOAD, 6}, {FREQ, 1}});
    d.run();
    EXPECT_EQ(d.nerr, 0);
    ASSERT_EQ(d.res.nbcdef, 2);
    EXPECT_EQ(at(d.ibcdef, 17, 1, 10), 3);
    EXPECT_EQ(at(d.ibcdef, 17, 2, 10), 1);
    EXPECT_EQ(at(d.ibcdef, 17, 2, 9), 4);
    //                           1  2  3  4  5  6   7  8   9 10
    EXPECT_EQ(row(d.idmlod, 10, 1), (V{5, 5, 1, 1, 1, 3, 1, 0, 1, 1}));
    EXPECT_EQ(row(d.idmlod, 10, 2), (V{4, 4, 1, 1, 1, 3, 4, 1, 4, 1}));
    EXPECT_EQ(row(d.idmlod, 10, 3), (V{3, 7, 1, 1, 2, 5, 7, 0, 7, 4}));
    EXPECT_EQ(row(d.idmlod, 10, 4), (V{6, 6, 2, 2, 1, 3, 12, 0, 12, 9}));
    EXPECT_EQ(d.pt(3), P(1, 3));
    EXPECT_EQ(d.pt(4), P(1, 2));
    EXPECT_EQ(d.pt(5), P(1, 1));
    EXPECT_EQ(d.pt(6), P(2, 4));
    EXPECT_EQ(d.res.modal_positions, 14);
    EXPECT_EQ(d.res.modal_groups_undamped, 11);
    EXPECT_EQ(d.res.modal_groups_damped, 14);
    EXPECT_EQ(d.res.max_modal_dylod_row, 2);
    EXPECT_EQ(d.res.max_modal_per_bc, 3);
}

TEST_F(LoadcaseClassTables, ModalLoadcaseWithoutNormalModesLoadcaseIsAnError) {
    Deck d;
    d.frequency_sets({3});
    d.add(1, {{SPC, 1}});
    d.add(5, {{MODES, 1}, {DLOAD, 4}, {FREQ, 1}});
    d.run();
    EXPECT_EQ(d.nerr, 1);
    EXPECT_EQ(codes(), std::vector<int>{129999});
    EXPECT_EQ(d.pt(2), P(0, 0));
    EXPECT_EQ(d.res.modal_positions, 0);
    EXPECT_EQ(at(d.ibcdef, 17, 1, 10), 0);
}

TEST_F(LoadcaseClassTables, HeatLoadcasesShareHeatBoundaryConditions) {
    Deck d;
    d.add(3, {{SPC, 1}, {HEAT, 4}});
    d.add(1, {{SPC, 1}});
    d.add(3, {{SPC, 1}, {HEAT, 5}});
    d.add(3, {{SPC, 2}, {HEAT, 6}});
    d.run();
    EXPECT_EQ(d.nerr, 0);
    EXPECT_EQ(d.res.nhbcdf, 2);
    // Room for three heat boundary conditions, two used.
    EXPECT_EQ(d.ihbcdf, (V{1, 0, 1, 2, 2, 0, 3, 1, 0, 0, 0, 0}));
    EXPECT_EQ(d.ihtlod, (V{1, 4, 1, 3, 5, 1, 4, 6, 2}));
    EXPECT_EQ(d.pt(1), P(1, 1));
    EXPECT_EQ(d.pt(3), P(1, 2));
    EXPECT_EQ(d.pt(4), P(2, 3));
    EXPECT_EQ(d.pt(2), P(1, 1));
    EXPECT_EQ(d.res.nbcdef, 1);
    EXPECT_EQ(d.res.max_heat_per_bc, 2);
}

TEST_F(LoadcaseClassTables, ReductionRecordTakesTheModesRowAndSensitivityFlags) {
    Deck d;
    d.method(1, 6, 2);
    // A component-modes loadcase (ASET, MODES naming loadcase 2) and its
    // created modes loadcase.
    d.add(2, {{SPC, 1}, {ASET, 3}, {MODES, 2}, {METHOD, 1}, {KAASENS, 1}, {MAAUSER, 5}});
    d.add(2, {{SPC, 1}, {METHOD, 1}, {KIND, 1}});
    d.run();
    EXPECT_EQ(d.nerr, 0);
    ASSERT_EQ(d.res.nbcdef, 2);
    ASSERT_EQ(d.res.nrdlod, 1);
    EXPECT_EQ(row(d.irdlod, 10, 1), (V{3, 1, 0, 0, 0, 2, 1, 0, 5, 0}));
    EXPECT_EQ(at(d.ibcdef, 17, 1, 12), 1);
    EXPECT_EQ(at(d.idylod, 16, 1, 9), 4);
    EXPECT_EQ(at(d.idylod, 16, 2, 9), 2);
    EXPECT_EQ(at(d.idylod, 16, 2, 5), 7);
}

TEST_F(LoadcaseClassTables, TransientLoadcaseJoinsWithoutATableRow) {
    Deck d;
    d.frequency_sets({2});
    d.add(4, {{SPC, 1}, {DLOAD, 1}, {FREQ, 1}});
    d.add(7, {{SPC, 1}, {DLOAD, 1}});
    d.add(7, {{SPC, 3}, {DLOAD, 1}});
    d.add(4, {{SPC, 1}, {DLOAD, 2}, {FREQ, 1}});
    d.run();
    ASSERT_EQ(d.res.nbcdef, 2);
    EXPECT_EQ(d.bc(1), (V{1, 0, 1, 0, 1, 0, 1, 2, 1, 1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.bc(2), (V{3, 0, 1, 0, 1, 0, 3, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.pt(2), P(1, 0));
    EXPECT_EQ(d.res.direct_positions, 4);
    EXPECT_EQ(d.res.direct_groups, 2);
}

}  // namespace
}  // namespace kelvora
