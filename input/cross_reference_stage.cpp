#include "input/cross_reference_stage.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/boundary_tables.hpp"
#include "input/component_checks.hpp"
#include "input/design_cross_reference_stage.hpp"
#include "input/constraint_references.hpp"
#include "input/element_cross_reference.hpp"
#include "input/element_tables.hpp"
#include "input/frequency_lists.hpp"
#include "input/frequency_load_references.hpp"
#include "input/gravity_temperature_references.hpp"
#include "input/grid_cross_reference.hpp"
#include "input/input_messages.hpp"
#include "input/loadcase_checks.hpp"
#include "input/loadcase_resolution.hpp"
#include "input/property_checks.hpp"
#include "input/property_cross_reference.hpp"
#include "input/static_load_references.hpp"
#include "input/transient_heat_references.hpp"
#include "run/commons.hpp"
#include "util/array_print.hpp"
#include "util/fortran_format.hpp"
#include "util/timers.hpp"

namespace kelvora {

namespace {

// A table view of a named array: its words, width and the rows in use.
XrefTable xt(std::string_view name, int width, int count) {
    return XrefTable{dm_ints(name), width, dm_rows(name, width, count)};
}

// ---- Model cross-reference --------------------------------------------------

struct ModelStage {
    InputCounts& c;
    ParamBlock& params;
    CrossReferenceWords& w;
    int& ierr;
    int& iwarn;

    int n(Cnt k) const { return c[k]; }
    void duplicates();
    void grids();
    void materials();
    void elements();
    void loads();
    void constraints();
    void symmetry();
};

void ModelStage::duplicates() {
    DuplicateCheckTables t;
    t.jspcd = dm_ints("JSPCD");
    t.njspcd = dm_rows("JSPCD", 2, n(Cnt::NSPCDG));
    t.impc = dm_ints("IMPC");
    t.nimpc = dm_rows("IMPC", 2, n(Cnt::NMPC));
    t.jmpc = dm_ints("JMPC");
    t.njmpc = dm_rows("JMPC", 2, n(Cnt::NMPCG));
    t.ihspc1 = dm_ints("IHSPC1");
    t.nhspc1 = dm_rows("IHSPC1", 2, n(Cnt::NHSPC1));
    t.ihspcg = dm_ints("IHSPCG");
    t.nhspcg = dm_rows("IHSPCG", 1, n(Cnt::NHSPCG));
    t.ispcah = dm_ints("ISPCAH");
    t.nspcah = dm_rows("ISPCAH", 4, n(Cnt::NSPCAH));
    t.ieigr = dm_ints("IEIGR");
    t.neigr = dm_rows("IEIGR", 6, n(Cnt::NEIGR));
    t.icent = dm_ints("ICENT");
    t.ncent = dm_rows("ICENT", 3, n(Cnt::NCENT));
    t.igrav = dm_ints("IGRAV");
    t.ngrav = dm_rows("IGRAV", 2, n(Cnt::NGRAV));
    // kv12cr counts into the phase's total itself.
    kv12cr(t, ierr);
}

void ModelStage::grids() {
    const std::array<CoordKind, 6> kinds = {
        CoordKind{n(Cnt::NC1C), dm_ints("IDC1C"), dm_ints("ICRD1C")},
        CoordKind{n(Cnt::NC1R), dm_ints("IDC1R"), dm_ints("ICRD1R")},
        CoordKind{n(Cnt::NC1S), dm_ints("IDC1S"), dm_ints("ICRD1S")},
        CoordKind{n(Cnt::NC2C), dm_ints("IDC2C"), dm_ints("ICRD2C")},
        CoordKind{n(Cnt::NC2R), dm_ints("IDC2R"), dm_ints("ICRD2R")},
        CoordKind{n(Cnt::NC2S), dm_ints("IDC2S"), dm_ints("ICRD2S")},
    };
    int nerr = 0;
    if (n(Cnt::NPTS) > 0 || n(Cnt::NCSYS) > 0) {
        kv12gc(n(Cnt::NPTS), n(Cnt::NGRDS), n(Cnt::NCSYS), dm_ints("IDGRID"), dm_ints("ID3GRD"),
               dm_ints("IGCORD"), dm_ints("IDCORD"), kinds, nerr);
        ierr += nerr;
        if (w.diag >= 7) {
            dm_dump_rows("IDGRID", 2, n(Cnt::NPTS), 1);
            dm_dump_rows("IGCORD", 2, n(Cnt::NPTS), 1);
            dm_dump_rows("ID3GRD", 2, n(Cnt::NGRDS), 1);
            dm_dump_rows("IDCORD", 4, n(Cnt::NCSYS), 1);
        }
    }
    // The GRDPNT grid id becomes its internal grid number.
    if (n(Cnt::NGRDS) > 0) {
        nerr = 0;
        int& grdpnt = params.ivalue("GRDPNT");
        kv12gp(n(Cnt::NGRDS), dm_ints("ID3GRD"), grdpnt, nerr);
        ierr += nerr;
        if (w.diag >= 8) kv04pr("IGRDPT", &grdpnt, 1, 1, 1);
    }
}

void ModelStage::materials() {
    // Heat materials of a run without heat loadcases are dropped.
    if (w.kinds.heat <= 0 && n(Cnt::NHMAT) > 0) {
        c[Cnt::NHMAT] = 0;
        if (dm_exists("IDHMAT")) kv02dl("IDHMAT");
    }
    if (n(Cnt::NPROP) > 0 || n(Cnt::NMAT) > 0 || n(Cnt::NHMAT) > 0) {
        MaterialCounts m;
        m.nmat = n(Cnt::NMAT);
        m.nmat1 = n(Cnt::NMAT1);
        m.nmat2 = n(Cnt::NMAT2);
        m.nmat3 = n(Cnt::NMAT3);
        m.nmat8 = n(Cnt::NMAT8);
        m.nmat9 = n(Cnt::NMAT9);
        m.nhmat = n(Cnt::NHMAT);
        m.nmat4 = n(Cnt::NMAT4);
        m.nmat5 = n(Cnt::NMAT5);
        const LoadcaseCounts& k = w.kinds;
        const std::array<int, 8> loadcases{k.static_cases,     k.normal_modes,    k.heat,
                                           k.direct_frequency, k.modal_frequency, k.buckling,
                                           k.direct_transient, k.modal_transient};
        int nerr = 0;
        kv12mp(n(Cnt::NCSYS), kvc11a(4), n(Cnt::NPROP), n(Cnt::NPROPR), m, loadcases,
               dm_ints("IDCORD"), dm_ints("IDPROP"), dm_ints("IPROP"), dm_ints("IDMAT"), dm_ints("IDMAT1"),
               dm_ints("IDMAT2"), dm_ints("IDMAT3"), dm_ints("IDMAT8"), dm_ints("IDMAT9"), dm_ints("IDHMAT"),
               dm_ints("IDMAT4"), dm_ints("IDMAT5"), dm_ints("IDFNDX"), dm_ints("JFINDX"), w.npshel, w.npsold,
               w.npcomp, w.npaxis, n(Cnt::NFINDX), w.findex_mode, nerr);
        ierr += nerr;
        if (w.diag >= 7) {
            dm_dump_rows("IDPROP", 4, n(Cnt::NPROP), 1);
            dm_dump_rows("IPROP", kvc11a(4), n(Cnt::NPROPR), 1);
            dm_dump_rows("IDMAT", 4, n(Cnt::NMAT), 1);
            dm_dump_rows("IDHMAT", 4, n(Cnt::NHMAT), 1);
        }
    }
    if (n(Cnt::NPRSET) > 0 && n(Cnt::NPROP) > 0) {
        if (w.diag >= 8) dm_dump_rows("IPRSET", 3, n(Cnt::NPRSET), 1);
        int nerr = 0;
        kv1254(dm_ints("IDPROP"), 4, n(Cnt::NPROP), 1, 2, 3, "PROPSET", dm_ints("IPRSET"), 3,
               n(Cnt::NPRSET), 3, 1, nerr);
        ierr += nerr;
        if (w.diag >= 7) dm_dump_rows("IPRSET", 3, n(Cnt::NPRSET), 1);
    }
    if ((n(Cnt::NNSM) > 0 || n(Cnt::NNSML) > 0) && n(Cnt::NPROP) > 0) {
        int nerr = 0;
        kv1260(dm_ints("IDPROP"), dm_ints("INSM"), dm_ints("JNSM"), dm_ints("INSML"), dm_ints("JNSML"),
               n(Cnt::NPROP), n(Cnt::NNSM), n(Cnt::NNSML), nerr);
        ierr += nerr;
    }
}

void ModelStage::elements() {
    ElementModel m;
    m.idgrid = dm_ints("IDGRID");
    m.nidgrid = n(Cnt::NPTS);
    m.id3grd = dm_ints("ID3GRD");
    m.nid3grd = n(Cnt::NGRDS);
    m.idcord = dm_ints("IDCORD");
    m.nidcord = n(Cnt::NCSYS);
    m.idprop = dm_ints("IDPROP");
    m.nidprop = n(Cnt::NPROP);
    m.idelem = dm_ints("IDELEM");
    m.numel = dm_rows("IDELEM", 4, n(Cnt::NELEM));
    const auto kind = [&](std::string_view id, std::string_view conn, Cnt count) {
        return ElementKindTables{dm_ints(id), dm_ints(conn), n(count)};
    };
    m.rod = kind("IDROD", "IROD", Cnt::NROD);
    m.bar = kind("IDBEAM", "IBEAM", Cnt::NBAR);
    m.quad4 = kind("IDQ4", "IQUAD4", Cnt::NQUAD4);
    m.shear = kind("IDSP", "ISHEAR", Cnt::NSHEAR);
    m.tria3 = kind("IDTRI3", "ITRIA3", Cnt::NTRIA3);
    m.quad8 = kind("IDQ8", "IQUAD8", Cnt::NQUAD8);
    m.tria6 = kind("IDTRI6", "ITRIA6", Cnt::NTRIA6);
    m.triax6 = kind("IDTRIX", "ITRIAX", Cnt::NTRIAX);
    m.hexa = kind("IDHEXA", "IHEXA", Cnt::NHEXA);
    m.penta = kind("IDPENT", "IPENTA", Cnt::NPENTA);
    m.hex20 = kind("IDH20", "IHEX20", Cnt::NHEX20);
    m.elas1 = kind("IDELAS", "IELAS1", Cnt::NELAS);
    m.conm2 = kind("IDCNM2", "ICONM2", Cnt::NCONM2);
    m.tetra = kind("IDTET", "ITETRA", Cnt::NTETRA);
    m.conm3 = kind("IDCNM3", "ICONM3", Cnt::NCONM3);
    m.hbdy = kind("IDHBDY", "IHBDY", Cnt::NHBDY);
    m.damp1 = kind("IDDAMP", "IDAMP1", Cnt::NDAMP);
    m.mass1 = kind("IDMASS", "IMASS1", Cnt::NMASS);
    m.visc = kind("IDVISC", "IVISC1", Cnt::NVISC);
    m.tet10 = kind("IDTE10", "ITET10", Cnt::NTET10);
    m.comp4 = kind("IDCMP4", "ICOMP4", Cnt::NCOMP4);
    m.comp3 = kind("IDCMP3", "ICOMP3", Cnt::NCOMP3);
    m.genel = kind("IDGENL", "IGENEL", Cnt::NGENEL);
    m.cvector = kind("IDVECT", "IVECT", Cnt::NVECT);
    m.beam = kind("IDGBEM", "IGBEAM", Cnt::NBEAM);
    m.bush = kind("IDBUSH", "IBUSH", Cnt::NBUSH);
    m.gap = kind("IDGAP", "IGAP", Cnt::NGAP);
    m.k2uu = ElementKindTables{dm_ints("IDK2UU"), dm_ints("IK2UU"), static_cast<int>(dm_length("IDK2UU") / 3)};
    m.m2uu = ElementKindTables{dm_ints("IDM2UU"), dm_ints("IM2UU"), static_cast<int>(dm_length("IDM2UU") / 3)};
    m.igenli = dm_ints("IGENLI");
    m.igenld = dm_ints("IGENLD");
    m.ik2uug = dm_ints("IK2UUG");
    m.im2uug = dm_ints("IM2UUG");
    const auto rigid = [&](std::string_view id, std::string_view table, Cnt count) {
        return RigidKindTables{dm_ints(id), dm_ints(table), n(count)};
    };
    m.rrod = rigid("IDRROD", "IRROD", Cnt::NRROD);
    m.rbar = rigid("IDRBAR", "IRBAR", Cnt::NRBAR);
    m.rbe2 = rigid("IDRBE2", "IRBE2", Cnt::NRBE2);
    m.rbe1 = rigid("IDRBE1", "IRBE1", Cnt::NRBE1);
    m.rspline = rigid("IDRSPL", "IRSPL", Cnt::NRSPL);
    m.rbe3 = rigid("IDRBE3", "IRBE3", Cnt::NRBE3);
    m.jrbe2 = dm_ints("JRBE2");
    m.jrbe1 = dm_ints("JRBE1");
    m.jrbe1i = dm_ints("JRBE1I");
    m.jrspl = dm_ints("JRSPL");
    m.jrbe3 = dm_ints("JRBE3");
    m.jrbe3u = dm_ints("JRBE3U");
    m.extra_shell_lines = w.ignored_continuations;
    int nerr = 0;
    kv12el(m, nerr);
    iwarn += w.ignored_continuations;
    ierr += nerr;
    if (w.diag >= 8) dm_dump_rows("IDELEM", 4, n(Cnt::NELEM), 1);
}

void ModelStage::loads() {
    // DMIG terms selected by K2GG, K2PP, M2GG and P2G.
    {
        const XrefTable idgrid = xt("IDGRID", 2, n(Cnt::NPTS));
        const int rw = 15;  // row width of the selection tables
        DmigKindTables k2gg{xt("IK2GG", rw, n(Cnt::NTK2GG)), xt("IMIGK", 5, n(Cnt::NMIGK)),
                            xt("IMIGKL", 2, n(Cnt::NMIGKL))};
        DmigKindTables k2pp{xt("IK2PP", rw, n(Cnt::NTK2PP)), xt("IMIGE", 5, n(Cnt::NMIGE)),
                            xt("IMIGEL", 2, n(Cnt::NMIGEL))};
        DmigKindTables m2gg{xt("IM2GG", rw, n(Cnt::NTM2GG)), xt("IMIGM", 5, n(Cnt::NMIGM)),
                            xt("IMIGML", 2, n(Cnt::NMIGML))};
        DmigKindTables p2g{xt("IP2G", rw, n(Cnt::NTP2G)), xt("IMIGP", 4, n(Cnt::NMIGP)),
                           xt("IMIGPL", 2, n(Cnt::NMIGPL))};
        int nerr = 0;
        kv12dm(idgrid, k2gg, k2pp, m2gg, p2g, nerr);
        ierr += nerr;
    }
    // Static loads.
    {
        StaticLoadTables t;
        t.idgrid = dm_ints("IDGRID");
        t.nidgrid = n(Cnt::NPTS);
        t.id3grd = dm_ints("ID3GRD");
        t.nid3grd = n(Cnt::NGRDS);
        t.idcord = dm_ints("IDCORD");
        t.ncord = n(Cnt::NCSYS);
        t.idelem = dm_ints("IDELEM");
        t.numel = dm_rows("IDELEM", 4, n(Cnt::NELEM));
        t.idload = dm_ints("IDLOAD");
        t.nidload = dm_rows("IDLOAD", 2, n(Cnt::NTLODS));
        t.iddefm = dm_ints("IDDEFM");
        t.niddefm = dm_rows("IDDEFM", 2, n(Cnt::NDEFMS));
        t.iforc = dm_ints("IFORC");
        t.nforc = dm_rows("IFORC", 3, n(Cnt::NFORC));
        t.imomt = dm_ints("IMOMT");
        t.nmomt = dm_rows("IMOMT", 3, n(Cnt::NMOMT));
        t.iforc1 = dm_ints("IFORC1");
        t.nforc1 = dm_rows("IFORC1", 4, n(Cnt::NFORC1));
        t.imomt1 = dm_ints("IMOMT1");
        t.nmomt1 = dm_rows("IMOMT1", 4, n(Cnt::NMOMT1));
        t.ispcd = dm_ints("ISPCD");
        t.nspcd = dm_rows("ISPCD", 2, n(Cnt::NSPCD));
        t.jspcd = dm_ints("JSPCD");
        t.njspcd = dm_rows("JSPCD", 2, n(Cnt::NSPCDG));
        t.iplod1 = dm_ints("IPLOD1");
        t.nplod1 = dm_rows("IPLOD1", 4, n(Cnt::NPLOD1));
        t.iploda = dm_ints("IPLODA");
        t.nploda = dm_rows("IPLODA", 3, n(Cnt::NPLODA));
        t.iplodx = dm_ints("IPLODX");
        t.nplodx = dm_rows("IPLODX", 5, n(Cnt::NPLODX));
        t.iplod2 = dm_ints("IPLOD2");
        t.nplod2 = dm_rows("IPLOD2", 3, n(Cnt::NPLOD2));
        t.ipld2g = dm_ints("IPLD2G");
        t.npld2g = dm_rows("IPLD2G", 1, n(Cnt::NPLD2G));
        t.iplod4 = dm_ints("IPLOD4");
        t.nplod4 = dm_rows("IPLOD4", 6, n(Cnt::NPLOD4));
        t.iplod5 = dm_ints("IPLOD5");
        t.nplod5 = dm_rows("IPLOD5", 4, n(Cnt::NPLOD5));
        t.ipld5g = dm_ints("IPLD5G");
        t.npld5g = dm_rows("IPLD5G", 1, n(Cnt::NPLD5G));
        t.jdefme = dm_ints("JDEFME");
        t.ndefme = dm_rows("JDEFME", 2, n(Cnt::NDEFME));
        int nerr = 0;
        kv12fp(t, nerr);
        ierr += nerr;
    }
    // Frequency-response and random loads.
    {
        FrequencyDirectories d;
        d.idgrid = xt("IDGRID", 2, n(Cnt::NPTS));
        d.iddloa = xt("IDDLOA", 2, n(Cnt::NDLOAD));
        d.idfreq = xt("IDFREQ", 2, n(Cnt::NFQSET));
        d.idtdmp = xt("IDTDMP", 2, n(Cnt::NTDSET));
        d.iddare = xt("IDDARE", 2, n(Cnt::NAREAS));
        d.iddely = xt("IDDELY", 2, n(Cnt::NDELYS));
        d.iddphs = xt("IDDPHS", 2, n(Cnt::NPHASS));
        d.iddtbl = xt("IDDTBL", 4, n(Cnt::NTABLS));
        d.idload = xt("IDLOAD", 2, n(Cnt::NTLODS));
        d.idgrav = xt("IDGRAV", 2, n(Cnt::NGRAVS));
        d.idelem = xt("IDELEM", 4, n(Cnt::NELEM));
        d.idrand = xt("IDRAND", 2, n(Cnt::NLLRDM));
        d.idrcrs = xt("IDRCRS", 2, n(Cnt::NRCRS));
        d.idtrt1 = xt("IDTRT1", 2, n(Cnt::NTRT1S));
        d.idsub = xt("IDSUB", 2, n(Cnt::NSUB));
        d.isub = xt("ISUB", kvc11a(16), n(Cnt::NSUB));
        FrequencyEntries e;
        e.irlod1 = xt("IRLOD1", 8, n(Cnt::NRLOD1));
        e.irlod2 = xt("IRLOD2", 8, n(Cnt::NRLOD2));
        e.irlod3 = xt("IRLOD3", 3, n(Cnt::NRLOD3));
        e.ifreq = xt("IFREQ", 3, n(Cnt::NFREQS));
        e.ifreq1 = xt("IFREQ1", 2, n(Cnt::NFREQ1));
        e.ifreq2 = xt("IFREQ2", 2, n(Cnt::NFREQ2));
        e.iarea = xt("IAREA", 3, n(Cnt::NDAREA));
        e.idelay = xt("IDELAY", 3, n(Cnt::NDELAY));
        e.iphase = xt("IPHASE", 3, n(Cnt::NPHASE));
        e.itbdmp = xt("ITBDMP", 4, n(Cnt::NTBDMP));
        e.itabl1 = xt("ITABL1", 3, n(Cnt::NTABL1));
        e.itabl2 = xt("ITABL2", 3, n(Cnt::NTABL2));
        e.itabl3 = xt("ITABL3", 3, n(Cnt::NTABL3));
        e.itabl4 = xt("ITABL4", 3, n(Cnt::NTABL4));
        e.irndps = xt("IRNDPS", 4, n(Cnt::NRNDPS));
        e.irndt1 = xt("IRNDT1", 2, n(Cnt::NRNDT1));
        e.ircros = xt("IRCROS", 8, n(Cnt::NCROSS));
        e.itrnd1 = xt("ITRND1", 5, n(Cnt::NTRND1));
        int nerr = 0;
        kv12df(d, e, iwarn, nerr);
        ierr += nerr;
    }
    // Transient loads: their errors are added here once.
    {
        TransientDirectories d;
        d.idgrid = xt("IDGRID", 2, n(Cnt::NPTS));
        d.iddare = xt("IDDARE", 2, n(Cnt::NAREAS));
        d.iddely = xt("IDDELY", 2, n(Cnt::NDELYS));
        d.iddtbl = xt("IDDTBL", 4, n(Cnt::NTABLS));
        d.idload = xt("IDLOAD", 2, n(Cnt::NTLODS));
        d.idgrav = xt("IDGRAV", 2, n(Cnt::NGRAVS));
        d.idtemp = xt("IDTEMP", 2, n(Cnt::NTEMPS));
        d.iddlds = xt("IDDLDS", 2, n(Cnt::NDLDS));
        d.idlseq = xt("IDLSEQ", 2, n(Cnt::NLSEQS));
        d.idtstp = xt("IDTSTP", 2, n(Cnt::NTSTPS));
        d.idincd = xt("IDINCD", 2, n(Cnt::NICONS));
        TransientEntries e;
        e.itlod1 = xt("ITLOD1", 8, n(Cnt::NTLOD1));
        e.itlod2 = xt("ITLOD2", 7, n(Cnt::NTLOD2));
        e.idlods = xt("IDLODS", 3, n(Cnt::NDLODS));
        e.ildlod = xt("ILDLOD", 1, n(Cnt::NDLODL));
        e.ilseq = xt("ILSEQ", 4, n(Cnt::NLSEQ));
        e.itstep = xt("ITSTEP", 3, n(Cnt::NTSTEP));
        e.incond = xt("INCOND", 3, n(Cnt::NINCON));
        int nerr = 0;
        kv12tl(d, e, nerr);
        ierr += nerr;
    }
    // GRAV, RFORCE, TEMP, TEMPD and EIGR references.
    if (n(Cnt::NGRAVS) + n(Cnt::NCSYS) + n(Cnt::NTEMP) + n(Cnt::NCENTS) + n(Cnt::NDTEMP) +
            n(Cnt::NEIGRS) > 0) {
        int nerr = 0;
        kv12tg(n(Cnt::NPTS), n(Cnt::NGRDS), n(Cnt::NCSYS), n(Cnt::NGRAV), n(Cnt::NCENT),
               n(Cnt::NTEMP), n(Cnt::NDTEMP), n(Cnt::NTEMPS), n(Cnt::NEIGR), dm_ints("IDGRID"),
               dm_ints("ID3GRD"), dm_ints("IDCORD"), dm_ints("IGRAV"), dm_ints("IDGRAV"), dm_ints("ICENT"),
               dm_ints("IDCENT"), dm_ints("ITEMP"), dm_ints("ITEMPD"), dm_ints("IDTEMP"), dm_ints("IEIGR"),
               dm_ints("IDEIGR"), dm_ints("IEIGRL"), n(Cnt::NEIGRS), n(Cnt::NEIGRL), n(Cnt::NCENTS),
               n(Cnt::NGRAVS), nerr);
        ierr += nerr;
    }
    // Heat loads.
    if (n(Cnt::NQBDY2) + n(Cnt::NQBDY1) + n(Cnt::NQHBDY) + n(Cnt::NQVECT) + n(Cnt::NQVOL) +
            n(Cnt::NHSPCD) > 0) {
        HeatTables h;
        h.idgrid = xt("IDGRID", 2, n(Cnt::NPTS));
        h.id3grd = xt("ID3GRD", 2, n(Cnt::NGRDS));
        h.idelem = xt("IDELEM", 4, n(Cnt::NELEM));
        h.iqbdy1 = xt("IQBDY1", 3, n(Cnt::NQBDY1));
        h.jqbdy1 = xt("JQBDY1", 1, n(Cnt::LQBDY1));
        h.iqbdy2 = xt("IQBDY2", 2, n(Cnt::NQBDY2));
        h.iqhbdy = xt("IQHBDY", 6, n(Cnt::NQHBDY));
        h.iqvect = xt("IQVECT", 3, n(Cnt::NQVECT));
        h.jqvect = xt("JQVECT", 1, n(Cnt::LQVECT));
        h.iqvol = xt("IQVOL", 3, n(Cnt::NQVOL));
        h.jqvol = xt("JQVOL", 1, n(Cnt::LQVOL));
        h.ihspcd = xt("IHSPCD", 2, n(Cnt::NHSPCD));
        h.jhspcd = xt("JHSPCD", 1, n(Cnt::NHSPDG));
        h.idheat = xt("IDHEAT", 2, n(Cnt::NHEAT));
        int nerr = 0;
        kv12hq(h, nerr);
        ierr += nerr;
    }
}

void ModelStage::constraints() {
    if (n(Cnt::NSPC1) > 0 || n(Cnt::NMPC) > 0 || n(Cnt::NASET) > 0 || n(Cnt::NSPC2) > 0 ||
        n(Cnt::NQSET) > 0 || n(Cnt::NUSET) > 0) {
        int nspcgd = n(Cnt::NSPCGD);
        int nerr = 0;
        kv12sm(n(Cnt::NPTS), n(Cnt::NSPC1), nspcgd, n(Cnt::NSPCS), dm_ints("IDGRID"), dm_ints("ISPC1"),
               dm_ints("ISPCGD"), dm_ints("IDSPC1"), n(Cnt::NMPC), n(Cnt::NMPCG), n(Cnt::NMPCS),
               dm_ints("IMPC"), dm_ints("JMPC"), dm_ints("IDMPC"), n(Cnt::NASET), n(Cnt::NASETG),
               n(Cnt::NASETS), dm_ints("IASET"), dm_ints("IASETG"), dm_ints("IDASET"), n(Cnt::NQSET),
               n(Cnt::NQSETG), n(Cnt::NQSETS), dm_ints("IQSET"), dm_ints("IQSETG"), dm_ints("IDQSET"),
               n(Cnt::NUSET), n(Cnt::NUSETG), dm_ints("IUSET"), dm_ints("IUSETG"), n(Cnt::NSPC2),
               dm_ints("ISPC2"), nerr);
        ierr += nerr;
        // The SPC1 point lists lost the THRU ids that name no point.
        if (nspcgd > 0 && n(Cnt::NSPCGD) > 0) {
            c[Cnt::NSPCGD] = kv1242("ISPCGD", 1, n(Cnt::NSPCGD), std::min(nspcgd, n(Cnt::NSPCGD)),
                                    w.diag, ierr);
        }
    }
    if (n(Cnt::NHSPC1) > 0 || n(Cnt::NHMPC) > 0 || n(Cnt::NHSPC2) > 0) {
        int nerr = 0;
        kv12sh(n(Cnt::NPTS), n(Cnt::NHSPC1), n(Cnt::NHSPCG), n(Cnt::NHSPCS), dm_ints("IDGRID"),
               dm_ints("IHSPC1"), dm_ints("IHSPCG"), dm_ints("IDHSPC"), n(Cnt::NHMPC), n(Cnt::NHMPCG),
               n(Cnt::NHMPCS), dm_ints("IHMPC"), dm_ints("JHMPC"), dm_ints("IDHMPC"), n(Cnt::NHSPC2),
               dm_ints("IHSPC2"), nerr);
        ierr += nerr;
    }
}

void ModelStage::symmetry() {
    int nerr = 0;
    w.tsmoot = params.ivalue("TSMOOT");
    kv12ts(n(Cnt::NGRDS), n(Cnt::NCSYS), n(Cnt::NTSYM), n(Cnt::NTSYM1), n(Cnt::NTSYM2),
           n(Cnt::NTSYM3), dm_ints("ID3GRD"), dm_ints("IDCORD"), dm_ints("IDTSYM"), dm_ints("IDTS1"),
           dm_ints("IDTS2"), dm_ints("IDTS3"), dm_ints("ITSYM1"), dm_ints("ITSYM2"), dm_ints("ITSYM3"),
           dm_doubles("RTSYM1"), dm_doubles("RTSYM2"), dm_doubles("RTSYM3"), w.tsmoot, iwarn, nerr);
    params.ivalue("TSMOOT") = w.tsmoot;
    ierr += nerr;
}

}  // namespace

void model_cross_reference(InputCounts& counts, ParamBlock& params, CrossReferenceWords& w,
                           int& ierr, int& iwarn) {
    ModelStage s{counts, params, w, ierr, iwarn};
    s.duplicates();
    optimizer_defaults_step(counts, params, w, ierr, iwarn);
    if (w.diag >= 5) kv04tm("KV12CR");
    if (w.diag >= 6) {
        const int one = 1;
        kv04pr("******** RENUMBERING ********", &one, 1, 1, 1);
    }
    s.grids();
    s.materials();
    s.elements();
    s.loads();
    s.constraints();
    s.symmetry();
}

namespace {

LoadcaseTable lt(std::string_view name, int width, int count) {
    return LoadcaseTable{dm_ints(name), width, dm_rows(name, width, count)};
}

void unrelease(std::string_view name, int count) {
    if (count > 0 && dm_exists(name) && dm_info(name).state == DmState::Released) kv02uw(name);
}

void release(std::string_view name, int count) {
    if (count > 0 && dm_exists(name) && dm_info(name).state != DmState::Released) kv02rl(name);
}

// Step 4 of the loadcase stage: the boundary-condition and class tables.
void class_tables(InputCounts& c, ParamBlock& params, CrossReferenceWords& w, int& ierr) {
    const LoadcaseCounts& k = w.kinds;
    const int capacity = k.normal_modes + k.static_cases + k.direct_frequency + k.modal_frequency +
                         k.direct_transient + k.modal_transient;
    const int nrd = k.static_cases + k.normal_modes;
    c[Cnt::NBCDEF] = capacity;
    c[Cnt::NSTLOD] = k.static_cases;
    c[Cnt::NDYLOD] = k.normal_modes;
    c[Cnt::NHTLOD] = k.heat;
    c[Cnt::NHBCDF] = k.heat;
    c[Cnt::NDDLOD] = k.direct_frequency;
    c[Cnt::NDMLOD] = k.modal_frequency;
    c[Cnt::NRDLOD] = nrd;
    for (std::string_view name : {"IBCDEF", "ISTLOD", "IDYLOD", "RDYLOD", "ILODPT", "SEQ", "IHTLOD",
                                  "IHBCDF", "IDDLOD", "IDMLOD", "IRDLOD"})
        create_input_array(name, c);

    ClassTableInputs in;
    in.isub = dm_ints("ISUB");
    in.nwsub = kvc11a(16);
    in.nsub = dm_rows("ISUB", in.nwsub, c[Cnt::NSUB]);
    in.ieigr = dm_ints("IEIGR");
    in.neigr = dm_rows("IEIGR", 6, c[Cnt::NEIGR]);
    in.reigr = dm_doubles("REIGR");
    in.iieigr = dm_ints("IIEIGR");
    in.seqi = dm_doubles("SEQI$");
    in.nsubc = c[Cnt::NSUBC];
    in.idfreq = dm_ints("IDFREQ");
    in.nwfreq = 2;
    in.nfqset = dm_rows("IDFREQ", 2, c[Cnt::NFQSET]);
    in.igfreq = dm_ints("IGFREQ");
    in.igrav = dm_ints("IGRAV");
    in.ngrav = dm_rows("IGRAV", 2, c[Cnt::NGRAV]);
    in.icent = dm_ints("ICENT");
    in.ncent = dm_rows("ICENT", 3, c[Cnt::NCENT]);
    in.imigp = dm_ints("IMIGP");
    in.nmigp = dm_rows("IMIGP", 4, c[Cnt::NMIGP]);
    in.ideigr = dm_ints("IDEIGR");
    in.nideigr = dm_rows("IDEIGR", 2, c[Cnt::NEIGRS]);

    ClassTables out;
    out.ibcdef = dm_ints("IBCDEF");
    out.nwbc = kvc11a(21);
    out.bc_capacity = capacity;
    out.ihbcdf = dm_ints("IHBCDF");
    out.istlod = dm_ints("ISTLOD");
    out.nwst = kvc11a(2);
    out.idylod = dm_ints("IDYLOD");
    out.nwdy = kvc11a(3);
    out.rdylod = dm_doubles("RDYLOD");
    out.ilodpt = dm_ints("ILODPT");
    out.seq = dm_doubles("SEQ");
    out.ihtlod = dm_ints("IHTLOD");
    out.nwht = kvc11a(18);
    out.iddlod = dm_ints("IDDLOD");
    out.nwdd = kvc11a(19);
    out.idmlod = dm_ints("IDMLOD");
    out.nwdm = kvc11a(20);
    out.irdlod = dm_ints("IRDLOD");
    out.nwrd = kvc11a(24);
    out.rd_capacity = nrd;
    out.ibklod = dm_ints("IBKLOD");
    out.nwbk = kvc11a(25);
    out.rbklod = dm_doubles("RBKLOD");

    ClassTableResults res;
    int nerr = 0;
    kv12bc(in, out, k, w.response_modes, params.ivalue("BAILOU"), params.ivalue("SOLVER"), res, nerr);
    ierr += nerr;

    const auto fit = [&](std::string_view name, int width, int declared, int used) {
        if (declared <= 0) return 0;
        return kv1242(name, width, declared, std::clamp(used, 0, declared), w.diag, ierr);
    };
    c[Cnt::NBCDEF] = fit("IBCDEF", kvc11a(21), capacity, res.nbcdef);
    c[Cnt::NHBCDF] = fit("IHBCDF", 4, k.heat, res.nhbcdf);
    c[Cnt::NRDLOD] = fit("IRDLOD", kvc11a(24), nrd, res.nrdlod);

    // The figures later phases read.
    kvc12a(56) = res.nbcdef;
    kvc12a(101) = res.nhbcdf;
    kvc12a(181) = res.nrdlod;
    kvc12a(71) = res.total_modes;
    kvc12a(219) = res.total_buckling_modes;
    kvc12a(72) = res.max_static_per_bc;
    kvc12a(73) = res.max_subspace_modes;
    kvc12a(220) = res.max_subspace_buckling;
    kvc12a(113) = res.max_heat_per_bc;
    kvc12a(143) = res.max_direct_per_bc;
    kvc12a(144) = res.max_modal_per_bc;
    kvc12a(148) = res.direct_positions;
    kvc12a(149) = res.modal_positions;
    kvc12a(155) = res.direct_groups;
    kvc12a(156) = res.modal_groups_damped;
    kvc12a(157) = res.modal_groups_undamped;
    kvc12a(278) = res.max_modal_dylod_row;

    if (w.diag >= 8) {
        dm_dump_rows("IBCDEF", kvc11a(21), c[Cnt::NBCDEF], 1);
        dm_dump_rows("ISTLOD", kvc11a(2), k.static_cases, 1);
        dm_dump_rows("IDYLOD", kvc11a(3), k.normal_modes, 1);
        dm_dump_rows("RDYLOD", 2, k.normal_modes, 3);
        dm_dump_rows("ILODPT", 2, c[Cnt::NSUB], 1);
        dm_dump_rows("SEQ", c[Cnt::NSUBC], k.static_cases, 3);
        dm_dump_rows("IHBCDF", 4, c[Cnt::NHBCDF], 1);
        dm_dump_rows("IHTLOD", kvc11a(18), k.heat, 1);
        dm_dump_rows("IDDLOD", kvc11a(19), k.direct_frequency, 1);
        dm_dump_rows("IDMLOD", kvc11a(20), k.modal_frequency, 1);
        dm_dump_rows("IRDLOD", kvc11a(24), c[Cnt::NRDLOD], 1);
        dm_dump_rows("IBKLOD", kvc11a(25), c[Cnt::NBKLOD], 1);
        dm_dump_rows("RBKLOD", 2, c[Cnt::NBKLOD], 3);
    }
}

}  // namespace

bool loadcase_cross_reference(InputCounts& c, ParamBlock& params, CrossReferenceWords& w,
                              int& ierr, int& iwarn) {
    // Step 1: the loadcase records and SET lists against the directories.
    unrelease("IDISSP", c[Cnt::NDISSP]);
    unrelease("IDVBAS", c[Cnt::NDVBAS]);
    LoadcaseTables tb;
    tb.idsub = lt("IDSUB", 2, c[Cnt::NSUB]);
    tb.isub = lt("ISUB", kvc11a(16), c[Cnt::NSUB]);
    tb.isub2 = lt("ISUB2", kvc11a(26), c[Cnt::NSUB]);
    tb.idsubc = lt("IDSUBC", 2, c[Cnt::NSUBC]);
    tb.isubc = lt("ISUBC", kvc11a(17), c[Cnt::NSUBC]);
    tb.idset = lt("IDSET", 2, c[Cnt::NSET]);
    tb.iset = lt("ISET", 2, c[Cnt::NSET]);
    tb.jset = lt("JSET", 1, c[Cnt::LSET]);
    tb.idgrid = lt("IDGRID", 2, c[Cnt::NPTS]);
    tb.id3grd = lt("ID3GRD", 2, c[Cnt::NGRDS]);
    tb.idelem = lt("IDELEM", 4, c[Cnt::NELEM]);
    ResolutionLists ls;
    ls.spc1 = lt("IDSPC1", 2, c[Cnt::NSPCS]);
    ls.mpc = lt("IDMPC", 2, c[Cnt::NMPCS]);
    ls.load = lt("IDLOAD", 2, c[Cnt::NTLODS]);
    ls.temp = lt("IDTEMP", 2, c[Cnt::NTEMPS]);
    ls.grav = lt("IDGRAV", 2, c[Cnt::NGRAVS]);
    ls.cent = lt("IDCENT", 2, c[Cnt::NCENTS]);
    ls.eigr = lt("IDEIGR", 2, c[Cnt::NEIGRS]);
    ls.hspc = lt("IDHSPC", 2, c[Cnt::NHSPCS]);
    ls.hmpc = lt("IDHMPC", 2, c[Cnt::NHMPCS]);
    ls.heat = lt("IDHEAT", 2, c[Cnt::NHEAT]);
    ls.dloa = lt("IDDLOA", 2, c[Cnt::NDLOAD]);
    ls.freq = lt("IDFREQ", 2, c[Cnt::NFQSET]);
    ls.tdmp = lt("IDTDMP", 2, c[Cnt::NTDSET]);
    ls.aset = lt("IDASET", 2, c[Cnt::NASETS]);
    ls.issp = lt("IDISSP", 2, c[Cnt::NDISSP]);
    ls.vbas = lt("IDVBAS", 2, c[Cnt::NDVBAS]);
    ls.qset = lt("IDQSET", 2, c[Cnt::NQSETS]);
    ls.dlds = lt("IDDLDS", 2, c[Cnt::NDLDS]);
    ls.lseq = lt("IDLSEQ", 2, c[Cnt::NLSEQS]);
    ls.tstp = lt("IDTSTP", 2, c[Cnt::NTSTPS]);
    ls.incd = lt("IDINCD", 2, c[Cnt::NICONS]);
    ls.defm = lt("IDDEFM", 2, c[Cnt::NDEFMS]);
    ls.itpgrp = lt("ITPGRP", 25, c[Cnt::NTPGRP]);
    ls.rand = lt("IDRAND", 2, c[Cnt::NLLRDM]);
    ls.rcrs = lt("IDRCRS", 2, c[Cnt::NRCRS]);
    ls.irndt1 = lt("IRNDT1", 2, c[Cnt::NRNDT1]);
    int nerr = 0;
    const int auto_support = params.ivalue("INREL") == -2 ? 1 : 0;
    kv12lc(tb, ls, w.ifmax, w.failure_theory, w.ianals, auto_support, w.nll1as, iwarn, nerr);
    kvc12a(323) = w.nll1as;
    if (nerr != 0) {
        ierr += nerr;
        release("IDISSP", c[Cnt::NDISSP]);
        release("IDVBAS", c[Cnt::NDVBAS]);
        return false;
    }
    if (w.diag >= 7) {
        dm_dump_rows("IDSUB", 2, c[Cnt::NSUB], 1);
        dm_dump_rows("ISUB", kvc11a(16), c[Cnt::NSUB], 1);
        dm_dump_rows("IDSUBC", 2, c[Cnt::NSUBC], 1);
        dm_dump_rows("ISUBC", kvc11a(17), c[Cnt::NSUBC], 1);
        dm_dump_rows("IDSET", 2, c[Cnt::NSET], 1);
        dm_dump_rows("ISET", 2, c[Cnt::NSET], 1);
        dm_dump_rows("JSET", 1, c[Cnt::LSET], -1);
        dm_dump_rows("IDISSP", 2, c[Cnt::NDISSP], 1);
        dm_dump_rows("IDVBAS", 2, c[Cnt::NDVBAS], 1);
        unit_write(kvc11i(4), " NLL1AS    =" + edit_i(w.nll1as, 12));
        dm_dump_rows("IESLOD", 3, c[Cnt::NESLOD], 1);
    }
    release("IDISSP", c[Cnt::NDISSP]);
    release("IDVBAS", c[Cnt::NDVBAS]);

    // Step 2: the frequency lists of the frequency-response loadcases.
    w.used_frequencies = 0;
    if (w.kinds.direct_frequency + w.kinds.modal_frequency > 0) {
        c[Cnt::LGFREQ] = std::max(w.freq_workspace, 0);
        create_input_array("IGFREQ", c);
        create_input_array("RGFREQ", c);
        int used = 0;
        nerr = 0;
        kv12fq(dm_ints("IFREQ"), dm_doubles("FREQS"), dm_ints("IFREQ1"), dm_doubles("FREQ1"), dm_ints("IFREQ2"),
               dm_doubles("FREQ2"), dm_ints("IDFREQ"), dm_ints("IGFREQ"), dm_doubles("RGFREQ"),
               dm_rows("IFREQ", 3, c[Cnt::NFREQS]), c[Cnt::LFREQS],
               dm_rows("IFREQ1", 2, c[Cnt::NFREQ1]), dm_rows("IFREQ2", 2, c[Cnt::NFREQ2]),
               dm_rows("IDFREQ", 2, c[Cnt::NFQSET]), c[Cnt::LGFREQ], used, nerr);
        ierr += nerr;
        used = std::clamp(used, 0, c[Cnt::LGFREQ]);
        if (c[Cnt::LGFREQ] > 0) c[Cnt::LGFREQ] = kv1242("RGFREQ", 1, c[Cnt::LGFREQ], used, w.diag, ierr);
        w.used_frequencies = used;
        kvc12a(158) = used;
    }

    // Step 3: the value groups of the discrete design-variable sets.
    w.used_discrete_values = 0;
    if (c[Cnt::NDDVST] > 0) {
        create_input_array("IGDVST", c);
        if (c[Cnt::LGDVST] > 0) create_input_array("RGDVST", c);
        int used = 0;
        int nref = 0;
        nerr = 0;
        const int lgdvst = std::max(c[Cnt::LGDVST], 0);
        kv12d1(dm_ints("IDVST"), dm_doubles("DVSET"), dm_ints("IDVST1"), dm_doubles("DVSET1"),
               dm_ints("IDDVST"), dm_ints("IGDVST"), dm_doubles("RGDVST"),
               dm_rows("IDVST", 3, c[Cnt::NDVST]), dm_rows("DVSET", 1, c[Cnt::NDVSTV]),
               dm_rows("IDVST1", 2, c[Cnt::NDVST1]), c[Cnt::NDDVST], lgdvst, used, nref, nerr);
        ierr += nerr;
        used = std::clamp(used, 0, lgdvst);
        if (lgdvst > 0) kv1242("RGDVST", 1, lgdvst, used, w.diag, ierr);
        // IDDVST and IGDVST keep one row per distinct set.
        const int distinct = std::clamp(c[Cnt::NDDVST], 0, std::max(nref, 0));
        if (nref > 0) {
            kv1242("IDDVST", 2, nref, distinct, w.diag, ierr);
            kv1242("IGDVST", 2, nref, distinct, w.diag, ierr);
        }
        c[Cnt::NDDVST] = distinct;
        c[Cnt::LGDVST] = used;
        w.used_discrete_values = used;
        kvc12a(232) = used;
        if (w.diag >= 8) {
            dm_dump_rows("IGDVST", 2, distinct, 1);
            dm_dump_rows("RGDVST", 1, used, 3);
            dm_dump_rows("IDDVST", 2, distinct, 1);
        }
    }

    // Step 4: the boundary-condition and class tables; SEQ now holds the
    // combination factors.
    class_tables(c, params, w, ierr);
    if (dm_exists("SEQI$")) kv02dl("SEQI$");
    return true;
}

bool model_checks(InputCounts& c, ParamBlock& params, CrossReferenceWords& w, int& ierr,
                  int& iwarn) {
    // The design model: variables, relations, responses, constraints,
    // objective and topology entries.
    design_cross_reference(c, w, ierr, iwarn);

    // End of the renumbering.
    delete_design_work_arrays();
    if (w.diag >= 6) kv04pr("******** END OF RENUMBERING ********", &ierr, 1, 1, 1);
    if (w.diag >= 5) kv04tm("RENUM ");
    if (ierr > 0) return false;

    // Solution-control requests the model cannot serve.
    if (w.thickness == -1 &&
        c[Cnt::NTRIA3] + c[Cnt::NQUAD4] + c[Cnt::NCOMP4] + c[Cnt::NCOMP3] == 0) {
        ++iwarn;
        w.thickness = 0;
        kv1299("KV1200", -129518);
    }
    if (w.density != 0 && w.topology != 1) {
        ++iwarn;
        w.density = 0;
        kv1299("KV1200", -129520);
    }

    // The design-domain grid lists without their corner grids.
    design_domain_lists(c, w, ierr);

    // Property and material checks.
    const int lip = kvc11a(4);
    const int lp = kvc11a(5);
    kv12pp(dm_ints("IDPROP"), dm_ints("IPROP"), dm_doubles("PROP"), dm_ints("IDMAT"), dm_doubles("RMAT1"),
           dm_doubles("RMAT2"), dm_doubles("RMAT8"), c[Cnt::NPROP], c[Cnt::NPROPR], lip, lp, c[Cnt::NMAT],
           c[Cnt::NMAT1], c[Cnt::NMAT2], c[Cnt::NMAT8], ierr);
    if (w.diag >= 8) dm_dump_rows("PROP", lp, c[Cnt::NPROPR], 3);
    kv12p4(dm_ints("IDPROP"), dm_ints("IPROP"), dm_doubles("PROP"), dm_ints("IDMAT"), dm_doubles("RMAT1"),
           dm_doubles("RMAT2"), dm_doubles("RMAT8"), c[Cnt::NPROP], c[Cnt::NPROPR], lip, lp, c[Cnt::NMAT],
           c[Cnt::NMAT1], c[Cnt::NMAT2], c[Cnt::NMAT8], c[Cnt::NTEMPS], params.ivalue("FINDEX"),
           params.ivalue("CM1SHE"), ierr, iwarn);
    if (w.diag >= 8) dm_dump_rows("PROP", lp, c[Cnt::NPROPR], 3);
    if (c[Cnt::NCSYS] > 0 && c[Cnt::NPROP] > 0)
        kv12mc(dm_ints("IDCORD"), c[Cnt::NCSYS], dm_ints("IDPROP"), dm_ints("IPROP"), lip, c[Cnt::NPROP],
               c[Cnt::NPROPR], ierr);
    shell_bending_check(c, params, w, ierr);
    if (ierr > 0) return false;

    // Pointer checks of the scalar and constraint tables.
    ComponentTables t;
    t.ielas1 = dm_ints("IELAS1");
    t.nelas = dm_rows("IELAS1", 5, c[Cnt::NELAS]);
    t.idelas = dm_ints("IDELAS");
    t.idprop = dm_ints("IDPROP");
    t.idamp1 = dm_ints("IDAMP1");
    t.ndamp = dm_rows("IDAMP1", 5, c[Cnt::NDAMP]);
    t.imass1 = dm_ints("IMASS1");
    t.nmass = dm_rows("IMASS1", 5, c[Cnt::NMASS]);
    t.igenli = dm_ints("IGENLI");
    t.ngenli = dm_rows("IGENLI", 2, c[Cnt::NGENLI]);
    t.igenld = dm_ints("IGENLD");
    t.ngenld = dm_rows("IGENLD", 2, c[Cnt::NGENLD]);
    t.irlod3 = dm_ints("IRLOD3");
    t.nrlod3 = dm_rows("IRLOD3", 3, c[Cnt::NRLOD3]);
    t.iarea = dm_ints("IAREA");
    t.narea = dm_rows("IAREA", 3, c[Cnt::NDAREA]);
    t.idelay = dm_ints("IDELAY");
    t.ndelay = dm_rows("IDELAY", 3, c[Cnt::NDELAY]);
    t.iphase = dm_ints("IPHASE");
    t.nphase = dm_rows("IPHASE", 3, c[Cnt::NPHASE]);
    t.jmpc = dm_ints("JMPC");
    t.nmpcg = dm_rows("JMPC", 2, c[Cnt::NMPCG]);
    t.jspcd = dm_ints("JSPCD");
    t.njspcd = dm_rows("JSPCD", 2, c[Cnt::NSPCDG]);
    t.ispc1 = dm_ints("ISPC1");
    t.nspc1 = dm_rows("ISPC1", 3, c[Cnt::NSPC1]);
    t.ispcgd = dm_ints("ISPCGD");
    t.ispc2 = dm_ints("ISPC2");
    t.nspc2 = dm_rows("ISPC2", 3, c[Cnt::NSPC2]);
    t.imigk = dm_ints("IMIGK");
    t.nmigk = dm_rows("IMIGK", 5, c[Cnt::NMIGK]);
    t.imige = dm_ints("IMIGE");
    t.nmige = dm_rows("IMIGE", 5, c[Cnt::NMIGE]);
    t.imigm = dm_ints("IMIGM");
    t.nmigm = dm_rows("IMIGM", 5, c[Cnt::NMIGM]);
    t.imigkl = dm_ints("IMIGKL");
    t.nmigkl = dm_rows("IMIGKL", 2, c[Cnt::NMIGKL]);
    t.imigel = dm_ints("IMIGEL");
    t.nmigel = dm_rows("IMIGEL", 2, c[Cnt::NMIGEL]);
    t.imigml = dm_ints("IMIGML");
    t.nmigml = dm_rows("IMIGML", 2, c[Cnt::NMIGML]);
    t.imigpl = dm_ints("IMIGPL");
    t.nmigpl = dm_rows("IMIGPL", 2, c[Cnt::NMIGPL]);
    t.ngrid = c[Cnt::NGRDS];
    t.id3grd = dm_ints("ID3GRD");
    kv12pc(t, ierr);

    // The lumped-mass flag.
    DiagonalMassModel m;
    m.ibeam = dm_ints("IBEAM");
    m.rbeam = dm_doubles("RBEAM");
    m.rconm2 = dm_doubles("RCONM2");
    m.rquad4 = dm_doubles("RQUAD4");
    m.icomp4 = dm_ints("ICOMP4");
    m.rcomp4 = dm_doubles("RCOMP4");
    m.rtria3 = dm_doubles("RTRIA3");
    m.icomp3 = dm_ints("ICOMP3");
    m.rcomp3 = dm_doubles("RCOMP3");
    m.idprop = dm_ints("IDPROP");
    m.prop = dm_doubles("PROP");
    m.nbar = c[Cnt::NBAR];
    m.nconm2 = c[Cnt::NCONM2];
    m.nconm3 = c[Cnt::NCONM3];
    m.nquad4 = c[Cnt::NQUAD4];
    m.ncomp4 = c[Cnt::NCOMP4];
    m.ntria3 = c[Cnt::NTRIA3];
    m.ncomp3 = c[Cnt::NCOMP3];
    m.ncmass = c[Cnt::NMASS];
    m.nm2uu = w.m2uu_files;
    m.prop_width = lp;
    m.nidprop = c[Cnt::NPROP];
    m.coupmass = params.ivalue("COUPMA");
    m.nbeam = c[Cnt::NBEAM];
    w.mass_model = kv12cm(m);
    kvc12a(164) = w.mass_model;
    return true;
}

}  // namespace kelvora
