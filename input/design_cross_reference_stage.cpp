// The design steps of the input phase's cross-reference stages.
#include "input/design_cross_reference_stage.hpp"

#include <algorithm>
#include <string_view>

#include "data/data_manager.hpp"
#include "design/design_variable_references.hpp"
#include "design/domain_grid_lists.hpp"
#include "design/optimizer_defaults.hpp"
#include "design/pshell_bending_check.hpp"
#include "design/response_references.hpp"
#include "design/topology_references.hpp"
#include "run/commons.hpp"

namespace kelvora {

namespace {

using C = Cnt;

// Every design table the DIAG 8 dump of the design cross-reference prints:
// the values per entry, the entry count and the print type (1 integers
// column by column, -1 row by row, 3 / -3 the same for doubles).
struct DesignDump {
    std::string_view name;
    int width;     // values per entry; 0: the width comes from `width_word`
    int width_word;  // kvc11a word of the width (when width is 0)
    Cnt count;     // Cnt::None: a fixed count
    int fixed;     // the fixed count
    int type;
    DumpWhen when = DumpWhen::Always;
};

// The design tables of step 8, in print order.
constexpr DesignDump kDesignDumps[] = {
    {"IDCONS", 2, 0, C::NDCONS, 0, 1},   {"IDBND", 2, 0, C::NDBND, 0, 1},
    {"IBOUND", 1, 0, C::NBOUND, 0, -1},  {"RBOUND", 2, 0, C::NBOUND, 0, 3},
    {"IDEQN", 2, 0, C::NDEQN, 0, 1},     {"IEQATN", 0, 10, C::NDEQN, 0, 1},
    {"IDFNDX", 2, 0, C::NFINDX, 0, 1},   {"IFINDX", 0, 10, C::NFINDX, 0, 1},
    {"JFINDX", 1, 0, C::NFINDX, 0, 1},   {"IOBJ", 1, 0, C::None, 5, -1, DumpWhen::NoTopology},
    {"ICOBJ", 1, 0, C::None, 8, 1, DumpWhen::NoTopology}, {"ISYSID", 5, 0, C::NSYSID, 0, 1},
    {"RSYSID", 2, 0, C::NSYSID, 0, 3},   {"IDDV", 2, 0, C::NDV, 0, 1},
    {"RDV", 5, 0, C::NDV, 0, 3},         {"ICDV", 8, 0, C::NDV, 0, 1},
    {"ILINK", 3, 0, C::NLINK, 0, 1},     {"C0", 1, 0, C::NLINK, 0, -3},
    {"IDCI", 1, 0, C::NLINKI, 0, -1},    {"RCI", 1, 0, C::NLINKI, 0, -3},
    {"IOPRM", 1, 0, C::None, 60, -1},    {"ROPRM", 1, 0, C::None, 60, -3},
    {"KIOPRM", 1, 0, C::None, 60, -1},   {"KROPRM", 1, 0, C::None, 60, -1},
    {"IDRSP1", 2, 0, C::NDRSP1, 0, 1},   {"ICRSP1", 8, 0, C::NDRSP1, 0, 1},
    {"IRESP1", 7, 0, C::NDRSP1, 0, 1},   {"IRSP1A", 1, 0, C::NDRS1A, 0, 1},
    {"IDRSP2", 2, 0, C::NDRSP2, 0, 1},   {"ICRSP2", 8, 0, C::NDRSP2, 0, 1},
    {"IRESP2", 11, 0, C::NDRSP2, 0, 1},  {"IRSP2D", 1, 0, C::NDRS2D, 0, 1},
    {"IRSP2T", 1, 0, C::NDRS2T, 0, 1},   {"IRSP2R", 2, 0, C::NDRS2R, 0, 1},
    {"IRSP2N", 2, 0, C::NDRS2N, 0, 1},   {"IDRSPU", 2, 0, C::NDRSPU, 0, 1},
    {"ICRSPU", 8, 0, C::NDRSPU, 0, 1},   {"RESPUB", 2, 0, C::NDRSPU, 0, 3},
    {"ISCRN", 1, 0, C::None, 20, 1},     {"RSCRN", 1, 0, C::None, 20, -3},
    {"RTABL", 1, 0, C::NDTABL, 0, -3},   {"ICTABL", 8, 0, C::NDTABL, 0, 1},
    {"IDDSPL", 2, 0, C::NDSPLT, 0, 1},   {"IDSPLT", 20, 0, C::NDSPLT, 0, 1},
    {"RDSPLT", 3, 0, C::NDSPLT, 0, 3},   {"IDSPDV", 1, 0, C::NDSPDV, 0, 1},
    {"IDSPNV", 1, 0, C::NDSPNV, 0, 1},   {"IDSPLK", 1, 0, C::NDSPLK, 0, 1},
    {"IDDSLC", 2, 0, C::NDSLCT, 0, 1},   {"IDSLCV", 1, 0, C::NDSLCV, 0, 1},
    {"IDVGRD", 4, 0, C::NDVGRD, 0, 1},   {"RDVGRD", 4, 0, C::NDVGRD, 0, 3},
    {"IDDP1", 2, 0, C::NDVP1, 0, 1},     {"IDP1", 4, 0, C::NDVP1, 0, 1},
    {"RDP1", 4, 0, C::NDVP1, 0, 3},      {"IDP1DV", 1, 0, C::NDVP1D, 0, -1},
    {"RDP1CI", 1, 0, C::NDVP1D, 0, -3},  {"IDDP2", 2, 0, C::NDVP2, 0, 1},
    {"IDP2", 7, 0, C::NDVP2, 0, 1},      {"RDP2", 3, 0, C::NDVP2, 0, 3},
    {"IDP2DV", 1, 0, C::NDVP2D, 0, -1},  {"IDP2TB", 1, 0, C::NDVP2T, 0, -1},
    {"IDDP3", 2, 0, C::NDVP3, 0, 1},     {"IDP3", 5, 0, C::NDVP3, 0, 1},
    {"RDP3", 8, 0, C::NDVP3, 0, 3},      {"IDP3DV", 1, 0, C::NDVP3D, 0, -1},
    {"RDP3DV", 1, 0, C::NDVP3D, 0, -3},  {"LIBTAB", 0, 11, C::NLIBTB, 0, 1},
    {"ISPTAB", 0, 14, C::NLIBTB, 0, 1},  {"IGMOVE", 2, 0, C::NGMOVE, 0, 1},
    {"RGMOVE", 7, 0, C::NGMOVE, 0, 3},   {"IDVGRC", 12, 0, C::NDVGRC, 0, 1},
    {"RDVGRC", 4, 0, C::NDVGRC, 0, 3},   {"IDOMN", 31, 0, C::NDOMN, 0, 1},
    {"IDOML", 1, 0, C::NDOML, 0, 1},     {"IDOMDV", 1, 0, C::NDOMDV, 0, 1},
    {"IDV", 1, 0, C::NDV, 0, 1},         {"ITPGRP", 25, 0, C::NTPGRP, 0, 1},
    {"RTPGRP", 18, 0, C::NTPGRP, 0, 3},  {"ITPGRL", 8, 0, C::NTPGRP, 0, 1},
    {"ITPGRD", 1, 0, C::NTPGRD, 0, 1},   {"ITPGRN", 1, 0, C::NTPGRN, 0, 1},
};

// The topology tables of step 9, in print order.
constexpr DesignDump kTopologyDumps[] = {
    {"IDDMT", 2, 0, C::NTPROP, 0, 1},  {"IDMT", 15, 0, C::NTPROP, 0, 1},
    {"RDMT", 18, 0, C::NTPROP, 0, 3},  {"ITRS1A", 1, 0, C::NTRS1A, 0, 1},
    {"IDTRS1", 2, 0, C::NTRES1, 0, 1}, {"ICTRS1", 8, 0, C::NTRES1, 0, 1},
    {"ITRES1", 7, 0, C::NTRES1, 0, 1}, {"ITOBJ", 5, 0, C::None, 1, 1, DumpWhen::Topology},
    {"ITCOBJ", 8, 0, C::None, 1, 1, DumpWhen::Topology},   {"IINDEX", 4, 0, C::NTINDX, 0, 1},
    {"RINDEX", 2, 0, C::NTINDX, 0, 3}, {"ITCONS", 2, 0, C::NTCONS, 0, 1},
    {"ITBND", 2, 0, C::NTBND, 0, 1},   {"ITBOUN", 1, 0, C::NTBOUN, 0, 1},
    {"RTBOUN", 2, 0, C::NTBOUN, 0, 3},
};

void dump_tables(std::span<const DesignDump> rows, const InputCounts& c, int topology) {
    for (const DesignDump& d : rows) {
        if (d.when == DumpWhen::NoTopology && topology != 0) continue;
        if (d.when == DumpWhen::Topology && topology != 1) continue;
        const int width = d.width > 0 ? d.width : kvc11a(static_cast<std::size_t>(d.width_word));
        const int count = d.count == C::None ? d.fixed : c[d.count];
        dm_dump_rows(d.name, width, count, d.type);
    }
}

// The loadcase numbering of the design model: static loadcases, then the
// combinations, normal-modes, heat, direct and modal frequency-response
// loadcases (the counts of kv12dc and kv12nt).
template <class Counts>
void set_loadcase_numbering(Counts& n, const InputCounts& c, const CrossReferenceWords& w) {
    n.nsub = c[C::NSUB];
    n.nsubc = c[C::NSUBC];
    n.nstlod = w.kinds.static_cases;
    n.ndylod = w.kinds.normal_modes;
    n.nhtlod = w.kinds.heat;
    n.nddlod = w.kinds.direct_frequency;
    n.ndmlod = w.kinds.modal_frequency;
    n.nstcmb = w.kinds.static_cases + c[C::NSUBC];
    n.lsub = kvc11a(16);
}

}  // namespace

void optimizer_defaults_step(const InputCounts& c, ParamBlock& params, CrossReferenceWords& w,
                             int& ierr, int& iwarn) {
    // DSPLIT entries split the design as well.
    if (c[C::NDSPLT] > 0) w.split = 1;
    int nerr = 0;
    kv12do(dm_ints("IOPRM"), dm_doubles("ROPRM"), dm_ints("KIOPRM"), dm_ints("KROPRM"), dm_doubles("RDMT"),
           params.rvalue("XSV1"), params.rvalue("XSV2"), params.rvalue("XSV3"),
           dm_rows("RDMT", kRdmtWidth, c[C::NTPROP]), w.topology, c[C::NTPGRP], w.split, w.match,
           iwarn, nerr);
    ierr += nerr;
}

void design_cross_reference(const InputCounts& c, CrossReferenceWords& w, int& ierr, int& iwarn) {
    // Step 5: the work arrays.
    const int iwk = std::max({c[C::NDRSP1] + c[C::NDRSP2] + c[C::NDRSPU], 2 * c[C::NDBND],
                              2 * c[C::NTBND]});
    if (iwk > 0) kv02ix("IWK", iwk, -1);
    if (c[C::NLINK] > 0) create_input_array("C0W$", c);

    // Step 6: design variables and links.
    if (c[C::NDV] > 0) {
        DesignVariableCounts n;
        n.ndv = c[C::NDV];
        n.nlink = c[C::NLINK];
        n.ndvi = kvc12d(2);
        n.nlinki = c[C::NLINKI];
        n.nddvst = c[C::NDDVST];
        n.ndvst = c[C::NDVST];
        n.ndvst1 = c[C::NDVST1];
        kv12dv(dm_ints("IDDV"), dm_doubles("RDV"), dm_ints("ICDV"), dm_ints("ILINK"), dm_doubles("C0"),
               dm_doubles("C0W$"), dm_ints("IDCI"), dm_doubles("RCI"), dm_ints("IDDVST"), dm_ints("IDVST"),
               dm_ints("IDVST1"), dm_ints("IDV"), n, ierr);
    }

    // Step 7: property and grid relations, domains, splits and selections.
    {
        DesignRelationTables t;
        t.ideqn = dm_ints("IDEQN");
        t.iddv = dm_ints("IDDV");
        t.idvgrd = dm_ints("IDVGRD");
        t.iddp1 = dm_ints("IDDP1");
        t.idp1 = dm_ints("IDP1");
        t.rdp1 = dm_doubles("RDP1");
        t.idp1dv = dm_ints("IDP1DV");
        t.rdp1ci = dm_doubles("RDP1CI");
        t.iddp2 = dm_ints("IDDP2");
        t.idp2 = dm_ints("IDP2");
        t.rdp2 = dm_doubles("RDP2");
        t.idp2dv = dm_ints("IDP2DV");
        t.idp2tb = dm_ints("IDP2TB");
        t.nc = dm_ints("NC$");
        t.iddp3 = dm_ints("IDDP3");
        t.idp3 = dm_ints("IDP3");
        t.rdp3 = dm_doubles("RDP3");
        t.idp3dv = dm_ints("IDP3DV");
        t.rdp3dv = dm_doubles("RDP3DV");
        t.idcord = dm_ints("IDCORD");
        t.idgrid = dm_ints("IDGRID");
        t.id3grd = dm_ints("ID3GRD");
        t.idprop = dm_ints("IDPROP");
        t.idvgrc = dm_ints("IDVGRC");
        t.idomn = dm_ints("IDOMN");
        t.idoml = dm_ints("IDOML");
        t.idomdv = dm_ints("IDOMDV");
        t.libtab = dm_ints("LIBTAB");
        t.itpgrp = dm_ints("ITPGRP");
        t.itpgrd = dm_ints("ITPGRD");
        t.itpgrn = dm_ints("ITPGRN");
        t.iprset = dm_ints("IPRSET");
        t.ictabl = dm_ints("ICTABL");
        t.kwork = dm_ints("KWORK$");
        t.iddspl = dm_ints("IDDSPL");
        t.idsplt = dm_ints("IDSPLT");
        t.rdsplt = dm_doubles("RDSPLT");
        t.idspdv = dm_ints("IDSPDV");
        t.idspnv = dm_ints("IDSPNV");
        t.idsplk = dm_ints("IDSPLK");
        t.iddslc = dm_ints("IDDSLC");
        t.idslcv = dm_ints("IDSLCV");
        DesignRelationCounts n;
        n.ndeqn = c[C::NDEQN];
        n.ndv = c[C::NDV];
        n.ndvgrd = c[C::NDVGRD];
        n.ndvp1 = c[C::NDVP1];
        n.ndvp1d = c[C::NDVP1D];
        n.ndvp2 = c[C::NDVP2];
        n.ndvp2d = c[C::NDVP2D];
        n.ndvp2t = c[C::NDVP2T];
        n.ndvp3 = c[C::NDVP3];
        n.ndvp3d = c[C::NDVP3D];
        n.ncsys = c[C::NCSYS];
        n.npts = c[C::NPTS];
        n.ngrds = c[C::NGRDS];
        n.nprop = c[C::NPROP];
        n.ndvgrc = c[C::NDVGRC];
        n.ndomn = c[C::NDOMN];
        n.ndoml = c[C::NDOML];
        n.ndomdv = c[C::NDOMDV];
        n.libtab_width = kvc11a(11);
        n.libtab_rows = kvc11a(12);
        n.ntpgrp = c[C::NTPGRP];
        n.ntpgrd = c[C::NTPGRD];
        n.ntpgrn = c[C::NTPGRN];
        n.nprset = c[C::NPRSET];
        n.ndsplt = c[C::NDSPLT];
        n.ndspdv = c[C::NDSPDV];
        n.ndspnv = c[C::NDSPNV];
        n.ndsplk = c[C::NDSPLK];
        n.ndslct = c[C::NDSLCT];
        n.ndslcv = c[C::NDSLCV];
        n.ndtabl = c[C::NDTABL];
        n.compat = w.compat;
        n.diag = w.diag;
        n.unit = kvc11i(4);
        kv12dp(t, n, ierr);
    }
    if (c[C::NDVP2T] > 0 && dm_exists("NC$")) kv02dl("NC$");

    // Step 8: responses, constraints and the objective.
    {
        ResponseReferenceArrays a;
        a.idcons = dm_ints("IDCONS");
        a.idbnd = dm_ints("IDBND");
        a.ibound = dm_ints("IBOUND");
        a.ideqn = dm_ints("IDEQN");
        a.iobj = dm_ints("IOBJ");
        a.iddv = dm_ints("IDDV");
        a.idrsp1 = dm_ints("IDRSP1");
        a.iresp1 = dm_ints("IRESP1");
        a.irsp1a = dm_ints("IRSP1A");
        a.nd = dm_ints("ND$");
        a.idrsp2 = dm_ints("IDRSP2");
        a.iresp2 = dm_ints("IRESP2");
        a.irsp2d = dm_ints("IRSP2D");
        a.irsp2t = dm_ints("IRSP2T");
        a.nx = dm_ints("NX$");
        a.irsp2r = dm_ints("IRSP2R");
        a.irsp2n = dm_ints("IRSP2N");
        a.idsub = dm_ints("IDSUB");
        a.idsubc = dm_ints("IDSUBC");
        a.ilodpt = dm_ints("ILODPT");
        a.isub = dm_ints("ISUB");
        a.idgrid = dm_ints("IDGRID");
        a.id3grd = dm_ints("ID3GRD");
        a.idprop = dm_ints("IDPROP");
        a.idelem = dm_ints("IDELEM");
        a.iwk = dm_ints("IWK");
        a.idrspu = dm_ints("IDRSPU");
        a.idmat = dm_ints("IDMAT");
        a.isysid = dm_ints("ISYSID");
        a.kwork = dm_ints("KWORK$");
        ResponseReferenceCounts n;
        n.nmat = c[C::NMAT];
        n.ndcons = c[C::NDCONS];
        n.ndbnd = c[C::NDBND];
        n.nbound = c[C::NBOUND];
        n.ndeqn = c[C::NDEQN];
        n.ndv = c[C::NDV];
        n.ndrsp1 = c[C::NDRSP1];
        n.ndrs1a = c[C::NDRS1A];
        n.ndrsp2 = c[C::NDRSP2];
        n.ndrs2d = c[C::NDRS2D];
        n.ndrs2t = c[C::NDRS2T];
        n.ndrs2r = c[C::NDRS2R];
        n.ndrs2n = c[C::NDRS2N];
        set_loadcase_numbering(n, c, w);
        n.npts = c[C::NPTS];
        n.ngrds = c[C::NGRDS];
        n.nprop = c[C::NPROP];
        n.nelem = c[C::NELEM];
        n.ndrspu = c[C::NDRSPU];
        n.nsysid = c[C::NSYSID];
        n.ndtabl = c[C::NDTABL];
        const ResponseReferenceResult r = kv12dc(a, n);
        w.objective = r.objective;
        ierr += r.errors;
    }
    for (std::string_view name : {"ND$", "NX$", "KWORK$"})
        if (dm_exists(name)) kv02dl(name);
    if (w.diag >= 8) dump_tables(kDesignDumps, c, w.topology);

    // Step 9: the topology entries.
    if (w.topology == 1) {
        TopologyReferenceTables t;
        t.idprop = dm_ints("IDPROP");
        t.idmat = dm_ints("IDMAT");
        t.isub = dm_ints("ISUB");
        t.idsub = dm_ints("IDSUB");
        t.idsubc = dm_ints("IDSUBC");
        t.ilodpt = dm_ints("ILODPT");
        t.iwk = dm_ints("IWK");
        t.idgrid = dm_ints("IDGRID");
        t.iddmt = dm_ints("IDDMT");
        t.idmt = dm_ints("IDMT");
        t.idtrs1 = dm_ints("IDTRS1");
        t.itrs1a = dm_ints("ITRS1A");
        t.itres1 = dm_ints("ITRES1");
        t.itobj = dm_ints("ITOBJ");
        t.itcons = dm_ints("ITCONS");
        t.iindex = dm_ints("IINDEX");
        t.itbnd = dm_ints("ITBND");
        t.itboun = dm_ints("ITBOUN");
        t.idtsym = dm_ints("IDTSYM");
        TopologyReferenceCounts n;
        n.nprop = c[C::NPROP];
        n.nmat = c[C::NMAT];
        set_loadcase_numbering(n, c, w);
        n.ntprop = c[C::NTPROP];
        n.ntres1 = c[C::NTRES1];
        n.ntrs1a = c[C::NTRS1A];
        n.ntcons = c[C::NTCONS];
        n.ntindx = c[C::NTINDX];
        n.ntbnd = c[C::NTBND];
        n.npts = c[C::NPTS];
        n.ntboun = c[C::NTBOUN];
        n.ntsym = c[C::NTSYM];
        int nerr = 0;
        kv12nt(t, n, iwarn, nerr);
        ierr += nerr;
    }
    if (w.diag >= 8) dump_tables(kTopologyDumps, c, w.topology);
}

void delete_design_work_arrays() {
    for (std::string_view name : {"IWK", "C0W$"})
        if (dm_exists(name)) kv02dl(name);
}

void design_domain_lists(InputCounts& c, const CrossReferenceWords& w, int& ierr) {
    const int ndoml = c[C::NDOML];
    int packed = ndoml;
    kv12dd(dm_ints("IDOMN"), dm_ints("IDOML"), dm_rows("IDOMN", kIdomnWidth, c[C::NDOMN]),
           dm_rows("IDOML", 1, ndoml), packed, ierr);
    if (packed < ndoml && dm_exists("IDOML")) {
        kv02ct("IDOML", packed);
        c[C::NDOML] = std::max(packed, 0);
        if (w.diag >= 8) {
            dm_dump_rows("IDOMN", kIdomnWidth, c[C::NDOMN], 1);
            dm_dump_rows("IDOML", 1, c[C::NDOML], 1);
        }
    }
}

void shell_bending_check(const InputCounts& c, ParamBlock& params, const CrossReferenceWords& w,
                         int& ierr) {
    if (params.ivalue("SHELLC") != 1) return;
    int cleared = 0;
    kv12cp(dm_ints("IDPROP"), dm_doubles("PROP"), dm_ints("IPROP"), kvc11a(4), kvc11a(5), c[C::NPROP],
           c[C::NPROPR], w.compat, cleared, ierr);
}

}  // namespace kelvora
