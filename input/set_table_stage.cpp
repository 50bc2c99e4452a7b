#include "input/set_table_stage.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "data/data_manager.hpp"
#include "input/gravity_temperature_references.hpp"
#include "input/load_combinations.hpp"
#include "input/loadcase_set_lists.hpp"
#include "input/mpc_sets.hpp"
#include "input/missing_set_stage.hpp"
#include "input/spc_sets.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"
#include "util/timers.hpp"

namespace kelvora {

namespace {

constexpr int kDirWidth = 3;

// Grows an array to len values of its type (creates it, zero-filled, when
// it does not exist yet).
void grow(std::string_view name, std::int64_t len, int type) {
    if (len <= 0) return;
    if (!dm_exists(name)) {
        kv02ix(name, len, -type);
        return;
    }
    if (dm_length(name) < len) kv02ep(name, static_cast<std::int32_t>(len));
}

// Shrinks an array to len values when it is longer (len 0 deletes it).
void shrink(std::string_view name, std::int64_t len) {
    if (!dm_exists(name) || dm_length(name) <= len) return;
    if (len <= 0)
        kv02dl(name);
    else
        kv02ct(name, static_cast<std::int32_t>(len));
}

void dump(std::string_view name, std::int64_t width, std::int64_t rows, int type) {
    if (width <= 0 || rows <= 0) return;
    const std::int64_t n = dm_length(name);
    if (n <= 0) return;
    rows = std::min(rows, n / width);
    if (rows > 0) dm_dump(name, width, rows, type);
}

// Rows of width words that an array holds, never more than its count.
int rows_of(std::string_view name, int width, int count) {
    if (count <= 0 || width <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(count, dm_length(name) / width));
}

struct Stage {
    InputCounts& counts;
    const SetTableWords& w;
    int& ierr;
    int& iwarn;
    int grav_predicted = 0;  // GRAV rows the LOAD expansion predicted
    SetTableResults results;

    int lsub() const { return kvc11a(16); }
    int nsub() const { return counts[Cnt::NSUB]; }
    void check(std::string_view label) {
        if (w.diag >= 6) ierr += kv02ci(label);
    }
    void timer(std::string_view label) const {
        if (w.diag >= 5) kv04tm(label);
    }

    void static_loads();
    void gravity_merge();
    void spc_combinations();
    void mpc_combinations();
    void missing_sets();
    void compact_directories();
};

constexpr std::array<Cnt, kStaticLoadKinds> kLoadCounts{
    Cnt::NFORC,  Cnt::NFORC1, Cnt::NMOMT,  Cnt::NMOMT1, Cnt::NPLOD1,
    Cnt::NPLOD2, Cnt::NPLOD4, Cnt::NPLODX, Cnt::NPLOD5, Cnt::NPLODA,
};

// The static load tables as they stand, with their counts and the
// predictions the last pass left.
LoadExpansionTables load_tables(const InputCounts& counts, const LoadExpansionTables* predicted) {
    LoadExpansionTables t;
    for (int k = 0; k < kStaticLoadKinds; ++k) {
        const StaticLoadLayout& l = static_load_layout(static_cast<StaticLoad>(k));
        LoadTablePair& p = t.kind[static_cast<std::size_t>(k)];
        p.ids = dm_ints(l.int_name);
        p.vals = dm_doubles(l.real_name);
        p.n = counts[kLoadCounts[static_cast<std::size_t>(k)]];
        p.k = predicted ? predicted->kind[static_cast<std::size_t>(k)].k : p.n;
    }
    const StaticLoadLayout& g = grav_layout();
    t.grav.ids = dm_ints(g.int_name);
    t.grav.vals = dm_doubles(g.real_name);
    t.grav.n = counts[Cnt::NGRAV];
    t.grav.k = predicted ? predicted->grav.k : t.grav.n;
    t.lep = LoadRows{dm_ints("LEP$"), kDirWidth, rows_of("LEP$", kDirWidth, counts[Cnt::NBGRAV])};
    t.lep_k = predicted ? predicted->lep_k : t.lep.n;
    t.pld2g_refs = predicted ? predicted->pld2g_refs : counts[Cnt::NPLD2G];
    t.pld5g_refs = predicted ? predicted->pld5g_refs : counts[Cnt::NPLD5G];
    return t;
}

LoadCombinationTables combination_tables(const InputCounts& counts) {
    LoadCombinationTables c;
    c.iload = dm_ints("ILOAD");
    c.rload = dm_doubles("RLOAD");
    c.isload = dm_ints("ISLOAD");
    c.rsload = dm_doubles("RSLOAD");
    c.nload = rows_of("ILOAD", 4, counts[Cnt::NLOAD]);
    return c;
}

LoadRows dir_rows(std::string_view name, int count) {
    return LoadRows{dm_ints(name), kDirWidth, rows_of(name, kDirWidth, count)};
}

CoordinateSystemTables coordinate_tables(const InputCounts& counts) {
    CoordinateSystemTables c;
    const std::array<std::string_view, 6> idc{"IDC1C", "IDC1R", "IDC1S", "IDC2C", "IDC2R", "IDC2S"};
    const std::array<Cnt, 6> nidc{Cnt::NC1C, Cnt::NC1R, Cnt::NC1S, Cnt::NC2C, Cnt::NC2R, Cnt::NC2S};
    for (std::size_t k = 0; k < 6; ++k) {
        c.idc[k] = dm_ints(idc[k]);
        c.nidc[k] = rows_of(idc[k], 3, counts[nidc[k]]);
    }
    const std::array<std::string_view, 3> icrd1{"ICRD1C", "ICRD1R", "ICRD1S"};
    const std::array<std::string_view, 3> icrd2{"ICRD2C", "ICRD2R", "ICRD2S"};
    const std::array<std::string_view, 3> rcrd2{"RCRD2C", "RCRD2R", "RCRD2S"};
    for (std::size_t k = 0; k < 3; ++k) {
        c.icrd1[k] = dm_ints(icrd1[k]);
        c.icrd2[k] = dm_ints(icrd2[k]);
        c.rcrd2[k] = dm_doubles(rcrd2[k]);
    }
    c.id3grd = dm_ints("ID3GRD");
    c.ngrid = rows_of("ID3GRD", 2, counts[Cnt::NGRDS]);
    c.igcord = dm_ints("IGCORD");
    c.xyzi = dm_doubles("XYZI");
    return c;
}

// Step 1: the LOAD combinations, counted, grown, written, fitted.
void Stage::static_loads() {
    results.pld2g_refs = counts[Cnt::NPLD2G];
    results.pld5g_refs = counts[Cnt::NPLD5G];
    if (counts[Cnt::NLOAD] <= 0) return;
    int nextra = 0;
    int nerr = 0;
    LoadExpansionTables first = load_tables(counts, nullptr);
    {
        LoadCombinationTables comb = combination_tables(counts);
        LoadRows idprsd = dir_rows("IDPRSD", counts[Cnt::NPRSDS]);
        const int loadck = w.loadck == 0 ? 1 : 0;
        kv12l1(dm_ints("ISUB"), lsub(), nsub(), first, dir_rows("IDLOAD", counts[Cnt::NTLODS]),
               dir_rows("IDELOD", counts[Cnt::NELODS]), comb, idprsd, loadck, w.igmeth, nextra, nerr);
    }

    // The tables grow once, to the rows the expansion will write.
    for (int k = 0; k < kStaticLoadKinds; ++k) {
        const StaticLoadLayout& l = static_load_layout(static_cast<StaticLoad>(k));
        const LoadTablePair& p = first.kind[static_cast<std::size_t>(k)];
        if (p.k > p.n) {
            grow(l.int_name, std::int64_t{p.k} * l.int_width, 1);
            grow(l.real_name, std::int64_t{p.k} * l.real_width, 3);
        }
    }
    int nprsds_total = counts[Cnt::NPRSDS];
    if (w.igmeth == 0) {
        if (first.lep_k > counts[Cnt::NBGRAV]) grow("LEP$", std::int64_t{kDirWidth} * first.lep_k, 1);
        const StaticLoadLayout& g = grav_layout();
        if (first.grav.k > counts[Cnt::NGRAV]) {
            grow(g.int_name, std::int64_t{first.grav.k} * g.int_width, 1);
            grow(g.real_name, std::int64_t{first.grav.k} * g.real_width, 3);
        }
        if (counts[Cnt::NPRSDS] > 0 && nextra > 0) {
            nprsds_total = counts[Cnt::NPRSDS] + nextra;
            grow("IDPRSD", std::int64_t{kDirWidth} * nprsds_total, 1);
        }
    }

    LoadExpansionTables filled = load_tables(counts, &first);
    if (nerr == 0) {
        LoadCombinationTables comb = combination_tables(counts);
        LoadRows idprsd{dm_ints("IDPRSD"), kDirWidth, rows_of("IDPRSD", kDirWidth, counts[Cnt::NPRSDS])};
        kv12ll(dm_ints("ISUB"), lsub(), nsub(), filled, comb, dir_rows("IDLOAD", counts[Cnt::NTLODS]),
               dir_rows("IDELOD", counts[Cnt::NELODS]), idprsd, coordinate_tables(counts), w.igmeth,
               nerr);
        counts[Cnt::NPRSDS] = std::min(idprsd.n, static_cast<int>(dm_length("IDPRSD") / kDirWidth));
        results.pld2g_refs = std::max(filled.pld2g_refs, counts[Cnt::NPLD2G]);
        results.pld5g_refs = std::max(filled.pld5g_refs, counts[Cnt::NPLD5G]);
        counts[Cnt::NBGRAV] = filled.lep.n;
        counts[Cnt::NGRAV] = filled.grav.n;
    }
    timer("KV12LL");
    ierr += nerr;
    check("KV12LL");

    // Each table keeps the rows written.
    for (int k = 0; k < kStaticLoadKinds; ++k) {
        const StaticLoadLayout& l = static_load_layout(static_cast<StaticLoad>(k));
        const LoadTablePair& p = filled.kind[static_cast<std::size_t>(k)];
        const int n = std::clamp(p.n, 0, std::max(p.k, 0));
        counts[kLoadCounts[static_cast<std::size_t>(k)]] = n;
        if (n > 0 && p.k > 0) {
            kv1242(l.int_name, l.int_width, p.k, n, w.diag, ierr);
            kv1242(l.real_name, l.real_width, p.k, n, w.diag, ierr);
        }
    }
    if (nprsds_total > counts[Cnt::NPRSDS]) shrink("IDPRSD", std::int64_t{kDirWidth} * counts[Cnt::NPRSDS]);
    if (w.diag >= 8) {
        for (int k = 0; k < kStaticLoadKinds; ++k) {
            const StaticLoadLayout& l = static_load_layout(static_cast<StaticLoad>(k));
            const int n = counts[kLoadCounts[static_cast<std::size_t>(k)]];
            dump(l.int_name, l.int_width, n, 1);
            dump(l.real_name, l.real_width, n, 3);
        }
    }
    // The grown gravity tables are fitted by the gravity merge.
    grav_predicted = first.grav.k;
}

// Step 3 (gravity mode 0): the gravity sets become part of the static load
// sets, and IDGRAV is rebuilt from LEP$.
void Stage::gravity_merge() {
    if (w.igmeth != 0) return;
    if (counts[Cnt::NLOAD] == 0 && counts[Cnt::NBGRAV] > 0) {
        LoadExpansionTables t = load_tables(counts, nullptr);
        int nerr = 0;
        kv12l2(t, w.igmeth, nerr);
        ierr += nerr;
    }
    {
        int nerr = 0;
        kv12gv(dm_ints("ISUB"), nsub(), lsub(), dm_ints("IDSUB"), dm_ints("LEP$"), kDirWidth,
               rows_of("LEP$", kDirWidth, counts[Cnt::NBGRAV]), dm_ints("IDPRSD"),
               rows_of("IDPRSD", kDirWidth, counts[Cnt::NPRSDS]), dm_ints("IRLOD1"),
               rows_of("IRLOD1", 8, counts[Cnt::NRLOD1]), dm_ints("IRLOD2"),
               rows_of("IRLOD2", 8, counts[Cnt::NRLOD2]), dm_ints("ILOAD"),
               rows_of("ILOAD", 4, counts[Cnt::NLOAD]), dm_ints("ISLOAD"), nerr);
        ierr += nerr;
    }
    if (w.diag >= 7) dump("IDPRSD", kDirWidth, counts[Cnt::NPRSDS], 1);
    if (grav_predicted > counts[Cnt::NGRAV]) {
        const StaticLoadLayout& g = grav_layout();
        counts[Cnt::NGRAV] = kv1242(g.int_name, g.int_width, grav_predicted, counts[Cnt::NGRAV], w.diag, ierr);
        kv1242(g.real_name, g.real_width, grav_predicted, counts[Cnt::NGRAV], w.diag, ierr);
    }
    if (counts[Cnt::NPRSDS] > 0 && dm_exists("IDPRSD")) {
        const int n = rows_of("IDPRSD", kDirWidth, counts[Cnt::NPRSDS]);
        int m = 0;
        kv12a5(dm_ints("IDPRSD"), kDirWidth, n, 3, m);
        counts[Cnt::NPRSDS] = kv1242("IDPRSD", kDirWidth, counts[Cnt::NPRSDS], m, w.diag, ierr);
    }
    // IDGRAV: (gravity set number, GRAV set id) per row, from LEP$.
    if (counts[Cnt::NGRAVS] > 0 && dm_exists("IDGRAV")) kv02dl("IDGRAV");
    counts[Cnt::NGRAVS] = rows_of("LEP$", kDirWidth, counts[Cnt::NBGRAV]);
    if (counts[Cnt::NGRAVS] > 0) {
        const int n = counts[Cnt::NGRAVS];
        kv02ix("IDGRAV", std::int64_t{2} * n, 1);
        const std::span<std::int32_t> lep = dm_ints("LEP$");
        const std::span<std::int32_t> idgrav = dm_ints("IDGRAV");
        for (int r = 0; r < n; ++r) {
            idgrav[static_cast<std::size_t>(2 * r)] = lep[static_cast<std::size_t>(kDirWidth * r)];
            idgrav[static_cast<std::size_t>(2 * r + 1)] = lep[static_cast<std::size_t>(kDirWidth * r + 1)];
        }
        kv02dl("LEP$");
        counts[Cnt::NBGRAV] = 0;
        if (w.diag >= 8) {
            dump("IDGRAV", 2, n, 1);
            dump("IGRAV", 2, counts[Cnt::NGRAV], 1);
            dump("GRAV", 4, counts[Cnt::NGRAV], 3);
        }
    }
}

// Step 4: the SPCADD combinations.
void Stage::spc_combinations() {
    const int nspcad = counts[Cnt::NSPCAD];
    const int nspcah = counts[Cnt::NSPCAH];
    if (nspcad <= 0 && nspcah <= 0) return;
    const SpcTableCounts before{counts[Cnt::NSPC1], counts[Cnt::NSPCGD], counts[Cnt::NHSPC1],
                                counts[Cnt::NHSPCG], counts[Cnt::NSPC2], counts[Cnt::NHSPC2]};
    SpcTableCounts predicted = before;
    int nerr = 0;
    kv12s1(dm_ints("ISUB"), dm_ints("IDSPC1"), dm_ints("IDHSPC"), dm_ints("ISPCAD"), dm_ints("ISPCAS"),
           dm_ints("ISPCAH"), dm_ints("ISPASH"), dm_ints("ISPC1"), dm_ints("ISPC2"), dm_ints("ISPCGD"),
           dm_ints("IHSPC1"), dm_ints("IHSPC2"), dm_ints("IHSPCG"), lsub(), nsub(), counts[Cnt::NSPCS],
           counts[Cnt::NHSPCS], nspcad, counts[Cnt::NSPCAS], nspcah, counts[Cnt::NSPASH], predicted,
           kDirWidth, nerr);
    if (nspcad > 0) {
        if (predicted.spc1 > before.spc1) grow("ISPC1", std::int64_t{3} * predicted.spc1, 1);
        if (predicted.spcgd > before.spcgd) grow("ISPCGD", predicted.spcgd, 1);
        if (predicted.spc2 > before.spc2) {
            grow("ISPC2", std::int64_t{3} * predicted.spc2, 1);
            grow("RSPC2", predicted.spc2, 3);
        }
    }
    if (nspcah > 0) {
        if (predicted.hspc1 > before.hspc1) grow("IHSPC1", std::int64_t{2} * predicted.hspc1, 1);
        if (predicted.hspcg > before.hspcg) grow("IHSPCG", predicted.hspcg, 1);
        if (predicted.hspc2 > before.hspc2) {
            grow("IHSPC2", std::int64_t{2} * predicted.hspc2, 1);
            grow("RHSPC2", predicted.hspc2, 3);
        }
    }
    SpcTableCounts filled = before;
    if (nerr == 0)
        kv12sa(dm_ints("ISUB"), dm_ints("IDSPC1"), dm_ints("IDHSPC"), dm_ints("ISPCAD"), dm_ints("ISPCAS"),
               dm_ints("ISPCAH"), dm_ints("ISPASH"), dm_ints("ISPC1"), dm_ints("ISPCGD"), dm_ints("IHSPC1"),
               dm_ints("IHSPCG"), dm_ints("ISPC2"), dm_ints("IHSPC2"), dm_doubles("RSPC2"), dm_doubles("RHSPC2"), lsub(),
               nsub(), counts[Cnt::NSPCS], counts[Cnt::NHSPCS], nspcad, counts[Cnt::NSPCAS], nspcah,
               counts[Cnt::NSPASH], filled, predicted, kDirWidth, kvc11i(4), nerr);
    timer("KV12SA");
    ierr += nerr;
    check("KV12SA");

    // Each table keeps what was written.
    const auto fit = [&](std::string_view name, int width, int pred, int used, Cnt count) {
        used = std::clamp(used, 0, std::max(pred, 0));
        counts[count] = used;
        if (used > 0 && pred > used) kv1242(name, width, pred, used, w.diag, ierr);
    };
    if (nspcad > 0) {
        fit("ISPC1", 3, predicted.spc1, filled.spc1, Cnt::NSPC1);
        fit("ISPCGD", 1, predicted.spcgd, filled.spcgd, Cnt::NSPCGD);
        fit("ISPC2", 3, predicted.spc2, filled.spc2, Cnt::NSPC2);
        fit("RSPC2", 1, predicted.spc2, filled.spc2, Cnt::NSPC2);
    }
    if (nspcah > 0) {
        fit("IHSPC1", 2, predicted.hspc1, filled.hspc1, Cnt::NHSPC1);
        fit("IHSPCG", 1, predicted.hspcg, filled.hspcg, Cnt::NHSPCG);
        fit("IHSPC2", 2, predicted.hspc2, filled.hspc2, Cnt::NHSPC2);
        fit("RHSPC2", 1, predicted.hspc2, filled.hspc2, Cnt::NHSPC2);
    }
    if (w.diag >= 8) {
        dump("ISPC1", 3, counts[Cnt::NSPC1], 1);
        dump("ISPCAD", 4, nspcad, 1);
        dump("ISPCAS", 1, counts[Cnt::NSPCAS], 1);
        dump("IHSPC1", 2, counts[Cnt::NHSPC1], 1);
        dump("ISPCAH", 4, nspcah, 1);
        dump("ISPASH", 1, counts[Cnt::NSPASH], 1);
        dump("ISPCGD", 1, counts[Cnt::NSPCGD], 1);
        dump("IHSPCG", 1, counts[Cnt::NHSPCG], 1);
        dump("ISPC2", 3, counts[Cnt::NSPC2], 1);
        dump("IHSPC2", 2, counts[Cnt::NHSPC2], 1);
        dump("RSPC2", 1, counts[Cnt::NSPC2], 3);
        dump("RHSPC2", 1, counts[Cnt::NHSPC2], 3);
    }
}

// Step 5: the MPCADD combinations and the rebuilt MPC directories.
void Stage::mpc_combinations() {
    const int nmpcad = counts[Cnt::NMPCAD];
    const int nmpcah = counts[Cnt::NMPCAH];
    if (nmpcad <= 0 && nmpcah <= 0) return;
    const MpcTableCounts before{counts[Cnt::NMPC], counts[Cnt::NHMPC], counts[Cnt::NMPCG],
                                counts[Cnt::NHMPCG]};
    MpcTableCounts predicted = before;
    int ndirm = 0;
    int ndirh = 0;
    int nerr = 0;
    kv12m1(dm_ints("ISUB"), dm_ints("IDMPC"), dm_ints("IDHMPC"), dm_ints("IMPC"), dm_ints("IHMPC"), dm_ints("IMPCAD"),
           dm_ints("IMPCAS"), dm_ints("IMPCAH"), dm_ints("IMPASH"), lsub(), nsub(), kDirWidth,
           counts[Cnt::NMPCS], counts[Cnt::NHMPCS], predicted, nmpcad, counts[Cnt::NMPCAS], nmpcah,
           counts[Cnt::NMPASH], ndirm, ndirh, nerr);
    if (nmpcad > 0) {
        if (predicted.mpc > before.mpc) grow("IMPC", std::int64_t{2} * predicted.mpc, 1);
        if (predicted.mpcg > before.mpcg) {
            grow("JMPC", std::int64_t{2} * predicted.mpcg, 1);
            grow("RMPC", predicted.mpcg, 3);
        }
    }
    if (nmpcah > 0) {
        if (predicted.hmpc > before.hmpc) grow("IHMPC", std::int64_t{2} * predicted.hmpc, 1);
        if (predicted.hmpcg > before.hmpcg) {
            grow("JHMPC", predicted.hmpcg, 1);
            grow("RHMPC", predicted.hmpcg, 3);
        }
    }
    if (ndirm > 0) kv02ix("IDMPCT", std::int64_t{kDirWidth} * ndirm, -1);
    if (ndirh > 0) kv02ix("IDHMPT", std::int64_t{kDirWidth} * ndirh, -1);
    MpcTableCounts filled = before;
    if (nerr == 0)
        kv12ma(dm_ints("ISUB"), dm_ints("IDMPC"), dm_ints("IDHMPC"), dm_ints("IMPC"), dm_ints("JMPC"), dm_ints("IHMPC"),
               dm_ints("JHMPC"), dm_doubles("RMPC"), dm_doubles("RHMPC"), dm_ints("IMPCAD"), dm_ints("IMPCAS"),
               dm_ints("IMPCAH"), dm_ints("IMPASH"), dm_ints("IDMPCT"), dm_ints("IDHMPT"), lsub(), nsub(),
               kDirWidth, counts[Cnt::NMPCS], counts[Cnt::NHMPCS], filled, predicted, nmpcad,
               counts[Cnt::NMPCAS], nmpcah, counts[Cnt::NMPASH], ndirm, ndirh, kvc11i(4), nerr);
    timer("KV12MA");
    ierr += nerr;
    check("KV12MA");

    // The tables hold what was written; their counts say so.
    counts[Cnt::NMPC] = std::clamp(filled.mpc, 0, std::max(predicted.mpc, before.mpc));
    counts[Cnt::NMPCG] = std::clamp(filled.mpcg, 0, std::max(predicted.mpcg, before.mpcg));
    counts[Cnt::NHMPC] = std::clamp(filled.hmpc, 0, std::max(predicted.hmpc, before.hmpc));
    counts[Cnt::NHMPCG] = std::clamp(filled.hmpcg, 0, std::max(predicted.hmpcg, before.hmpcg));
    shrink("IMPC", std::int64_t{2} * counts[Cnt::NMPC]);
    shrink("JMPC", std::int64_t{2} * counts[Cnt::NMPCG]);
    shrink("RMPC", counts[Cnt::NMPCG]);
    shrink("IHMPC", std::int64_t{2} * counts[Cnt::NHMPC]);
    shrink("JHMPC", counts[Cnt::NHMPCG]);
    shrink("RHMPC", counts[Cnt::NHMPCG]);
    if (w.diag >= 8) {
        dump("IMPC", 2, counts[Cnt::NMPC], 1);
        dump("JMPC", 2, counts[Cnt::NMPCG], 1);
        dump("RMPC", 1, counts[Cnt::NMPCG], 3);
        dump("IMPCAD", 4, nmpcad, 1);
        dump("IMPCAS", 1, counts[Cnt::NMPCAS], 1);
        dump("IHMPC", 2, counts[Cnt::NHMPC], 1);
        dump("JHMPC", 1, counts[Cnt::NHMPCG], 1);
        dump("RHMPC", 1, counts[Cnt::NHMPCG], 3);
        dump("IMPCAH", 4, nmpcah, 1);
        dump("IMPASH", 1, counts[Cnt::NMPASH], 1);
        dump("IDMPCT", 3, ndirm, 1);
        dump("IDHMPT", 3, ndirh, 1);
    }

    // The rebuilt directories replace the read ones.
    ndirm = std::clamp(ndirm, 0, static_cast<int>(dm_length("IDMPCT") / kDirWidth));
    ndirh = std::clamp(ndirh, 0, static_cast<int>(dm_length("IDHMPT") / kDirWidth));
    if (dm_exists("IDMPC")) kv02dl("IDMPC");
    if (dm_exists("IDMPCT")) {
        kv02rn("IDMPCT", "IDMPC");
        shrink("IDMPC", std::int64_t{kDirWidth} * ndirm);
    }
    if (dm_exists("IDHMPC")) kv02dl("IDHMPC");
    if (dm_exists("IDHMPT")) {
        kv02rn("IDHMPT", "IDHMPC");
        shrink("IDHMPC", std::int64_t{kDirWidth} * ndirh);
    }
    counts[Cnt::NMPCS] = rows_of("IDMPC", kDirWidth, ndirm);
    counts[Cnt::NHMPCS] = rows_of("IDHMPC", kDirWidth, ndirh);
}

// Step 7: every set asked for without bulk data.
void Stage::missing_sets() {
    struct Report {
        std::string_view name;
        int rows;
        bool when;
    };
    const bool no_transient = w.transient_loadcases <= 0;
    const Report reports[] = {
        {"IDSPC1", counts[Cnt::NSPCS], true},       {"IDMPC", counts[Cnt::NMPCS], true},
        {"IDASET", counts[Cnt::NASETS], true},      {"IDQSET", counts[Cnt::NQSETS], true},
        {"IDLOAD", counts[Cnt::NTLODS], true},      {"IDTEMP", counts[Cnt::NTEMPS], true},
        {"IDGRAV", counts[Cnt::NGRAVS], w.igmeth == 1},
        {"IDCENT", counts[Cnt::NCENTS], true},      {"IDEIGR", counts[Cnt::NEIGRS], true},
        {"IDHSPC", counts[Cnt::NHSPCS], true},      {"IDHMPC", counts[Cnt::NHMPCS], true},
        {"IDHEAT", counts[Cnt::NHEAT], true},       {"IDDLOA", counts[Cnt::NDLOAD], true},
        {"IDFREQ", counts[Cnt::NFQSET], true},      {"IDTDMP", counts[Cnt::NTDSET], true},
        {"IDDEFM", counts[Cnt::NDEFMS], true},      {"IDRAND", counts[Cnt::NLLRDM], true},
        {"IDRCRS", counts[Cnt::NRCRS], true},       {"IDTRT1", counts[Cnt::NTRT1S], true},
        {"IDDARE", counts[Cnt::NAREAS], no_transient},
        {"IDDELY", counts[Cnt::NDELYS], no_transient},
        {"IDDPHS", counts[Cnt::NPHASS], no_transient},
        {"IDDLDS", counts[Cnt::NDLDS], true},       {"IDLSEQ", counts[Cnt::NLSEQS], true},
        {"IDTSTP", counts[Cnt::NTSTPS], true},      {"IDINCD", counts[Cnt::NICONS], true},
    };
    for (const Report& r : reports) {
        if (!r.when) continue;
        std::span<const std::int32_t> t = dm_ints(r.name);
        int n = rows_of(r.name, kDirWidth, r.rows);
        std::vector<std::int32_t> temperature_sets;
        if (r.name == "IDTEMP" && !w.heat_temp_ids.empty()) {
            // The heat transfer loadcase rows need no bulk data.
            for (int k = 0; k < n; ++k) {
                const auto row = t.subspan(static_cast<std::size_t>(kDirWidth * k), kDirWidth);
                if (!std::binary_search(w.heat_temp_ids.begin(), w.heat_temp_ids.end(), row[1]))
                    temperature_sets.insert(temperature_sets.end(), row.begin(), row.end());
            }
            t = temperature_sets;
            n = static_cast<int>(temperature_sets.size()) / kDirWidth;
        }
        kv1288(r.name, t, kDirWidth, n, 3, ierr);
    }
    check("KV1288");
    kv1287(dm_ints("IDDTBL"), 4, rows_of("IDDTBL", 4, counts[Cnt::NTABLS]), 3, ierr);
    check("KV1287");
}

// Step 8: the directories keep (internal number, set id) per row.
void Stage::compact_directories() {
    struct Dir {
        std::string_view name;
        Cnt count;
    };
    const Dir dirs[] = {
        {"IDSPC1", Cnt::NSPCS},  {"IDMPC", Cnt::NMPCS},   {"IDASET", Cnt::NASETS},
        {"IDQSET", Cnt::NQSETS}, {"IDLOAD", Cnt::NTLODS}, {"IDTEMP", Cnt::NTEMPS},
        {"IDGRAV", Cnt::NGRAVS}, {"IDCENT", Cnt::NCENTS}, {"IDDEFM", Cnt::NDEFMS},
        {"IDEIGR", Cnt::NEIGRS}, {"IDHSPC", Cnt::NHSPCS}, {"IDHMPC", Cnt::NHMPCS},
        {"IDHEAT", Cnt::NHEAT},  {"IDDLOA", Cnt::NDLOAD}, {"IDFREQ", Cnt::NFQSET},
        {"IDTDMP", Cnt::NTDSET}, {"IDDARE", Cnt::NAREAS}, {"IDDELY", Cnt::NDELYS},
        {"IDDPHS", Cnt::NPHASS}, {"IDDLDS", Cnt::NDLDS},  {"IDLSEQ", Cnt::NLSEQS},
        {"IDTSTP", Cnt::NTSTPS}, {"IDINCD", Cnt::NICONS}, {"IDRAND", Cnt::NLLRDM},
        {"IDRCRS", Cnt::NRCRS},  {"IDTRT1", Cnt::NTRT1S},
    };
    int largest = 0;
    for (const Dir& d : dirs) largest = std::max(largest, rows_of(d.name, kDirWidth, counts[d.count]));
    largest = std::max(largest, counts[Cnt::NPRSDS]);
    largest = std::max(largest, counts[Cnt::NTABLS]);
    if (largest <= 0) return;
    kv02ix("IWORK$", std::int64_t{2} * largest, 1);
    for (const Dir& d : dirs) {
        if (d.name == "IDGRAV" && w.igmeth != 1) continue;
        const int n = rows_of(d.name, kDirWidth, counts[d.count]);
        if (n <= 0) continue;
        kv0434(wi(ij(d.name)), kDirWidth, 1, wi(ij("IWORK$")), 2, 1, n);
        kv0434(wi(ij(d.name)), kDirWidth, 2, wi(ij("IWORK$")), 2, 2, n);
        kv02dl(d.name);
        kv02ix(d.name, std::int64_t{2} * n, 1);
        kv0434(wi(ij("IWORK$")), 2, 1, wi(ij(d.name)), 2, 1, n);
        kv0434(wi(ij("IWORK$")), 2, 2, wi(ij(d.name)), 2, 2, n);
        counts[d.count] = n;
    }
    check("MARK 2");
    kv02dl("IWORK$");
    if (w.diag >= 7) {
        for (const Dir& d : dirs) {
            if (d.name == "IDDLDS") dump("IDDTBL", 4, counts[Cnt::NTABLS], 1);
            if (d.name == "IDTRT1" || d.name == "IDRCRS") continue;
            dump(d.name, 2, counts[d.count], 1);
        }
    }
}

}  // namespace

bool set_table_stage(InputCounts& counts, const SetTableWords& w, int& ierr, int& iwarn,
                     SetTableResults* results) {
    Stage s{counts, w, ierr, iwarn, 0, {}};
    s.static_loads();
    if (results) *results = s.results;
    s.gravity_merge();
    s.spc_combinations();
    s.mpc_combinations();
    if (ierr > 0) return false;
    if (w.report_missing_sets) s.missing_sets();
    s.compact_directories();
    return true;
}

}  // namespace kelvora
