// The reader stage of the input phase and the steps right after reading.
#include "input/reader_stage.hpp"

#include <algorithm>
#include <string>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "design/constraint_objective_reader.hpp"
#include "design/design_variable_reader.hpp"
#include "design/domain_selection_reader.hpp"
#include "design/equation_table_reader.hpp"
#include "design/property_relation_reader.hpp"
#include "design/response_reader.hpp"
#include "design/shape_variable_reader.hpp"
#include "design/topology_design_reader.hpp"
#include "design/topology_objective_reader.hpp"
#include "design/topology_symmetry_reader.hpp"
#include "input/beam_property_reader.hpp"
#include "input/bulk_reader.hpp"
#include "input/distortion_dmig_reader.hpp"
#include "input/element_tables.hpp"
#include "input/loadcase_set_lists.hpp"
#include "input/grid_cross_reference.hpp"
#include "input/grid_reader.hpp"
#include "input/input_messages.hpp"
#include "input/material_reader.hpp"
#include "input/rbe3_reader.hpp"
#include "input/rigid_element_reader.hpp"
#include "input/scalar_element_reader.hpp"
#include "input/shell_property_reader.hpp"
#include "input/solution_reader.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"
#include "util/tables.hpp"
#include "util/timers.hpp"

namespace kelvora {

namespace {

constexpr int kEnd = 999;
constexpr int kSetRowWidth = 3;
constexpr int kEchoFlags = 187;

// Every reader starts the run with empty fill positions.
void reset_readers() {
    grid_reader.reset();
    coordinate_reader.reset();
    include_reader.reset();
    element_reader.reset();
    scalar_element_reader.reset();
    property_reader.reset();
    shell_property_reader.reset();
    beam_property_reader.reset();
    nsm_reader.reset();
    material_reader.reset();
    rigid_element_reader.reset();
    rbe3_reader.reset();
    distortion_dmig_reader.reset();
    param_reader.reset();
    load_reader.reset();
    constraint_reader.reset();
    frequency_reader.reset();
    heat_load_reader.reset();
    transient_reader.reset();
    design_variable_reader.reset();
    equation_table_reader.reset();
    property_relation_reader.reset();
    shape_variable_reader.reset();
    domain_selection_reader.reset();
    response_reader.reset();
    constraint_objective_reader.reset();
    topology_design_reader.reset();
    topology_symmetry_reader.reset();
    topology_objective_reader.reset();
}

// The load, constraint, dynamic and transient readers' words: the rows in
// use of the set tables they search and their row counters from 0.
void prepare_load_words(ReaderStageWords& w, const InputCounts& counts) {
    const auto rows = [&counts](std::string_view name, Cnt c, int width = kSetRowWidth) {
        return dm_rows(name, width, counts[c]);
    };
    // Scalar points: the distinct ids at the front of ISPONT.
    const int nspt = rows("ISPONT", Cnt::NSPNTS, 1);

    LoadDriverWords& l = w.loads;
    l = LoadDriverWords{};
    l.nload_sets = rows("IDLOAD", Cnt::NTLODS);
    l.ntemp_sets = rows("IDTEMP", Cnt::NTEMPS);
    l.ngrav_sets = rows("IDGRAV", Cnt::NGRAVS);
    l.ncent_sets = rows("IDCENT", Cnt::NCENTS);
    l.ndefm_sets = rows("IDDEFM", Cnt::NDEFMS);
    l.nllod_sets = rows("IDLLOD", Cnt::NELOAD);
    // The IDTEMP rows of the heat transfer loadcase ids.
    if (!w.heat_temp_ids.empty()) {
        const std::span<std::int32_t> idtemp = dm_ints("IDTEMP");
        for (int r = 1; r <= l.ntemp_sets; ++r) {
            const std::int32_t id = idtemp[static_cast<std::size_t>(kSetRowWidth * (r - 1) + 1)];
            if (std::binary_search(w.heat_temp_ids.begin(), w.heat_temp_ids.end(), id))
                l.heat_rows.push_back(r);
        }
    }
    // IDPRSD: the load sets, the gravity sets and the temperature sets of
    // the dynamic loadcases, one section after the other.
    if (counts[Cnt::NPRSDS] > 0 && dm_exists("IDPRSD")) {
        l.nprsd_load = std::max(counts[Cnt::NELODS], 0);
        l.nprsd_grav = std::max(counts[Cnt::NEGRAV], 0);
        l.nprsd_temp = std::max(counts[Cnt::NETEMP], 0);
    }
    l.compat = w.igmeth;

    ConstraintDriverWords& c = w.constraints;
    c = ConstraintDriverWords{};
    c.nspcs = rows("IDSPC1", Cnt::NSPCS);
    c.nhspcs = rows("IDHSPC", Cnt::NHSPCS);
    c.nmpcs = rows("IDMPC", Cnt::NMPCS);
    c.nhmpcs = rows("IDHMPC", Cnt::NHMPCS);
    c.ntlods = l.nload_sets;
    c.nheat = rows("IDHEAT", Cnt::NHEAT);
    c.nasets = rows("IDASET", Cnt::NASETS);
    c.nqsets = rows("IDQSET", Cnt::NQSETS);
    c.nespca = rows("IDSPCA", Cnt::NESPCA);
    c.nespah = rows("IDHSPA", Cnt::NESPAH);
    c.nempca = rows("IDMPCA", Cnt::NEMPCA);
    c.nempah = rows("IDHMPA", Cnt::NEMPAH);
    c.nintspc = rows("INTSPC", Cnt::NINTSP, 4);
    c.nspt = nspt;

    FrequencyDriverWords& f = w.frequency;
    f = FrequencyDriverWords{};
    f.iddloa_rows = rows("IDDLOA", Cnt::NDLOAD);
    f.idfreq_rows = rows("IDFREQ", Cnt::NFQSET);
    f.idtdmp_rows = rows("IDTDMP", Cnt::NTDSET);
    f.iddare_rows = rows("IDDARE", Cnt::NAREAS);
    f.iddely_rows = rows("IDDELY", Cnt::NDELYS);
    f.iddphs_rows = rows("IDDPHS", Cnt::NPHASS);
    f.iddtbl_rows = rows("IDDTBL", Cnt::NTABLS, 4);
    f.idrand_rows = rows("IDRAND", Cnt::NLLRDM);
    f.idrcrs_rows = rows("IDRCRS", Cnt::NRCRS);
    f.idtrt1_rows = rows("IDTRT1", Cnt::NTRT1S);
    f.set_width = kSetRowWidth;
    f.nspt = nspt;

    HeatLoadDriverWords& h = w.heat_loads;
    h = HeatLoadDriverWords{};
    h.idheat_rows = c.nheat;
    h.idheat_width = kSetRowWidth;

    TransientDriverWords& t = w.transient;
    t = TransientDriverWords{};
    t.iddlds_rows = rows("IDDLDS", Cnt::NDLDS);
    t.idlseq_rows = rows("IDLSEQ", Cnt::NLSEQS);
    t.idtstp_rows = rows("IDTSTP", Cnt::NTSTPS);
    t.idincd_rows = rows("IDINCD", Cnt::NICONS);
    t.set_width = kSetRowWidth;
    t.nspt = nspt;
}

// The readers' words that come from the prescan and the counts.
void prepare_reader_words(ReaderStageWords& w, const InputCounts& counts) {
    ElementDriverWords& e = w.elements;
    e = ElementDriverWords{};
    e.baror = w.has_baror;
    e.ibemor = w.ibemor;
    e.rbemor = w.rbemor;
    e.beamor = w.has_beamor;
    e.igbmor = w.igbmor;
    e.rgbmor = w.rgbmor;
    e.t6tot3 = w.t6tot3;
    e.nspt = counts[Cnt::NSPNTS];
    e.ngenel = counts[Cnt::NGENEL];
    e.ngenli = counts[Cnt::NGENLI];
    e.ngenld = counts[Cnt::NGENLD];
    e.ngenlz = counts[Cnt::NGENLZ];
    e.ngenls = counts[Cnt::NGENLS];

    PropertyDriverWords& p = w.properties;
    p = PropertyDriverWords{};
    p.iprop_width = kvc11a(4);
    p.prop_width = kvc11a(5);
    p.npe = counts[Cnt::NPROP];
    p.sol_level = w.sol_level;
    p.thin_wall_unit = kvc11i(4);

    w.nsm = NsmDriverWords{};
    w.nsm.idnsm_rows = counts[Cnt::NNSMSL];

    w.methods = MethodWords{};
    w.methods.ideigr = dm_ints("IDEIGR");
    w.methods.ideigr_width = kSetRowWidth;
    w.methods.neigrs = counts[Cnt::NEIGRS];

    w.rbe3_slots = 0;
    w.rbe3_largest = 0;

    prepare_load_words(w, counts);

    // The design readers: the prescan's DVPROP4 and match counts and the
    // solution-control tables they search.
    PropertyRelationReaderState& pr = property_relation_reader;
    pr.max_dvprop1_id = w.design.max_dvprop1_id;
    pr.ndvprop4 = w.design.ndvprop4;
    pr.ndvprop4_relations = w.design.ndvprop4_vars;
    constraint_objective_reader.ndmatch = w.design.ndmatch_items;
    response_reader.nset = counts[Cnt::NSET];
    response_reader.nloadcases = counts[Cnt::NSUB];
    topology_objective_reader.idsub_rows = counts[Cnt::NSUB];
}

// The dispatch table of the loop: one call per reader group that is part
// of the run; the other groups' lines are passed over by the frame.
BulkReaderTable reader_table(ReaderStageWords& w, ParamBlock& params, const InputCounts& counts) {
    const int nrbe3g = counts[Cnt::NRBE3G];
    const int nspoint = counts[Cnt::NSPNTS];
    const int nmigs = counts[Cnt::NMIGS];
    const int diag = w.diag;
    const std::array<std::int32_t, 4> igdset = w.igdset;
    BulkReaderTable t;
    auto at = [&t](int group) -> BulkReaderCall& { return t[static_cast<std::size_t>(group - 1)]; };
    at(1) = [igdset](BulkReadContext& c) {
        // An empty record means no GRDSET.
        kv12rg(c, igdset[0] != 0 ? std::span<const std::int32_t>(igdset) : std::span<const std::int32_t>{});
    };
    at(2) = [&w](BulkReadContext& c) { kv12re(c, w.elements, w.properties); };
    at(3) = [&w](BulkReadContext& c) { kv12rp(c, w.properties); };
    at(4) = [](BulkReadContext& c) { kv12rm(c); };
    at(5) = [&w](BulkReadContext& c) { kv12rn(c, w.nsm); };
    at(6) = [&w](BulkReadContext& c) { kv12rl(c, w.loads); };
    at(7) = [&w](BulkReadContext& c) { kv12rf(c, w.frequency); };
    at(8) = [&w](BulkReadContext& c) { kv12rq(c, w.heat_loads); };
    // The constraint reader returns at SPCADD and SNORM lines; the loop
    // calls it again for them.
    at(9) = [&w](BulkReadContext& c) { kv12rs(c, w.constraints); };
    at(10) = [&w, nrbe3g](BulkReadContext& c) { kv12rb(c, nrbe3g, w.rbe3_slots, w.rbe3_largest); };
    at(11) = [&w, diag](BulkReadContext& c) {
        kv12ro(c, w.methods);
        if (diag >= 8 && w.methods.ineigl > 0 && dm_exists("IEIGRL")) {
            const std::int64_t rows = std::min<std::int64_t>(w.methods.ineigl, dm_info("IEIGRL").length / 2);
            if (rows > 0) dm_dump("IEIGRL", 2, rows, 1);
        }
    };
    at(12) = kv12rv;
    // The response and topology readers each raise their own highest mode
    // number and inertia flag; the results join them after the loop.
    at(13) = kv12rr;
    at(14) = [&w, &params](BulkReadContext& c) { kv12ru(c, params, w.diag90); };
    at(15) = [nspoint, nmigs](BulkReadContext& c) { kv12rd(c, nspoint, nmigs, kMatrixRequestWidth); };
    at(16) = [](BulkReadContext& c) { kv12ri(c); };
    at(17) = kv12rt;
    at(18) = [&w](BulkReadContext& c) { kv12ra(c, w.transient); };
    return t;
}

// What the design and topology readers leave: the rows of the discrete
// set tables and the DTGRID grid lists as stored counts (their fill checks
// follow), the discrete
// value total that sizes the value groups, and the flags and counts that
// the end of the phase writes to kvc12d and checks.
void collect_design_results(ReaderStageWords& w, InputCounts& counts) {
    const DesignVariableReaderState& v = design_variable_reader;
    counts.stored(Cnt::NDDVST) = v.iddvst_rows;
    counts.stored(Cnt::NDVST) = v.idvst_rows;
    counts.stored(Cnt::NDVSTV) = v.dvset_values;
    counts.stored(Cnt::NDVST1) = v.idvst1_rows;
    // The DTGRID grid lists: the positions the shape reader used.
    counts.stored(Cnt::NTPGRD) = shape_variable_reader.ntpgrd;
    counts.stored(Cnt::NTPGRN) = shape_variable_reader.ntpgrn;
    counts[Cnt::LGDVST] = v.discrete_values;
    DesignReaderWords& d = w.design;
    d.discrete_values = v.discrete_values;
    d.split = property_relation_reader.split;
    const ResponseReaderState& r = response_reader;
    d.evect = r.evect;
    d.revect = r.revect;
    d.inertia = std::max(r.inertia, topology_design_reader.inertia);
    d.ndrespg = r.ndrespg;
    d.ndresp3 = r.ndresp3;
    d.highest_mode = std::max(r.highest_mode, topology_design_reader.highest_mode);
}

// The readers' row counters as stored counts.
void collect_stored_counts(const ReaderStageWords& w, InputCounts& counts) {
    const auto set = [&counts](Cnt c, int value) { counts.stored(c) = value; };
    // Grids and scalar points.
    set(Cnt::NGRDS, grid_reader.ingid);
    set(Cnt::NGMOVE, grid_reader.ingidm);
    set(Cnt::NSPIDS, grid_reader.nsp);
    // Coordinate systems and eigenvalue methods.
    set(Cnt::NC1C, coordinate_reader.incd1c);
    set(Cnt::NC1R, coordinate_reader.incd1r);
    set(Cnt::NC1S, coordinate_reader.incd1s);
    set(Cnt::NC2C, coordinate_reader.incd2c);
    set(Cnt::NC2R, coordinate_reader.incd2r);
    set(Cnt::NC2S, coordinate_reader.incd2s);
    set(Cnt::NEIGR, w.methods.ineigr);
    set(Cnt::NEIGRL, w.methods.ineigl);
    // Elements.
    const ElementReaderState& e = element_reader;
    set(Cnt::NQUAD4, e.inq4);
    set(Cnt::NTRIA3, e.intri3);
    set(Cnt::NQUAD8, e.inq8);
    set(Cnt::NTRIA6, e.intri6);
    set(Cnt::NSHEAR, e.insp);
    set(Cnt::NTRIAX, e.intrx6);
    set(Cnt::NROD, e.inrod);
    set(Cnt::NBAR, e.inbeam);
    set(Cnt::NBEAM, e.ingbem);
    set(Cnt::NHEXA, e.inhexa);
    set(Cnt::NHEX20, e.inh20);
    set(Cnt::NPENTA, e.inpent);
    set(Cnt::NTETRA, e.intet);
    set(Cnt::NTET10, e.inte10);
    set(Cnt::NHBDY, e.inchb);
    const ScalarElementReaderState& s = scalar_element_reader;
    set(Cnt::NELAS, s.inelas);
    set(Cnt::NDAMP, s.inda);
    set(Cnt::NMASS, s.inma);
    set(Cnt::NVISC, s.invi);
    set(Cnt::NCONM2, s.incnm2);
    set(Cnt::NCONM3, s.incnm3);
    set(Cnt::NVECT, s.invect);
    set(Cnt::NBUSH, s.inbush);
    set(Cnt::NGAP, s.ingap);
    set(Cnt::NGENEL, s.ingnel);
    set(Cnt::NGENLI, s.ingnli);
    set(Cnt::NGENLD, s.ingnld);
    set(Cnt::NGENLZ, s.ingnlz);
    set(Cnt::NGENLS, s.ingnls);
    // Properties: IDPROP rows, IPROP/PROP rows (the extra rows follow the
    // property rows), property set rows.
    set(Cnt::NPROP, w.properties.property_rows);
    set(Cnt::NPROPR, std::max(property_reader.inprop, w.properties.property_rows));
    set(Cnt::NPRSET, property_reader.inprs);
    // Materials.
    set(Cnt::NMAT1, material_reader.inmat1);
    set(Cnt::NMAT2, material_reader.inmat2);
    set(Cnt::NMAT3, material_reader.inmat3);
    set(Cnt::NMAT4, material_reader.inmat4);
    set(Cnt::NMAT5, material_reader.inmat5);
    set(Cnt::NMAT8, material_reader.inmat8);
    set(Cnt::NMAT9, material_reader.inmat9);
    // Non-structural mass.
    set(Cnt::NNSM, w.nsm.insm);
    set(Cnt::NNSMV, w.nsm.jnsm);
    set(Cnt::NNSML, w.nsm.insml);
    set(Cnt::NNSMLV, w.nsm.jnsml);
    set(Cnt::NSMADD, w.nsm.insmad);
    set(Cnt::NNSMAS, w.nsm.insmas);
    // Rigid elements.
    const RigidElementReaderState& r = rigid_element_reader;
    set(Cnt::NRBAR, r.inrbar);
    set(Cnt::NRROD, r.inrrod);
    set(Cnt::NRBE2, r.inrbe2);
    set(Cnt::NRBE2G, r.inrb2g);
    set(Cnt::NRSPL, r.inrspl);
    set(Cnt::NRSPLG, r.inrspg);
    set(Cnt::NRBE1, r.inrbe1);
    set(Cnt::NRBE1G, r.inrb1g);
    set(Cnt::NRBE1I, r.inrb1i);
    set(Cnt::NRBE3, rbe3_reader.inrbe3);
    set(Cnt::NRBE3U, rbe3_reader.inrb3u);
    set(Cnt::NRBE3G, w.rbe3_slots);
    // Direct matrix input.
    const DistortionDmigReaderState& d = distortion_dmig_reader;
    set(Cnt::NMIGK, d.inmik);
    set(Cnt::NMIGE, d.inmie);
    set(Cnt::NMIGM, d.inmim);
    set(Cnt::NMIGP, d.inmip);
    set(Cnt::NMIGKL, d.inmikl);
    set(Cnt::NMIGEL, d.inmiel);
    set(Cnt::NMIGML, d.inmiml);
    set(Cnt::NMIGPL, d.inmipl);
    // Static loads, temperatures and pressures.
    const LoadDriverWords& l = w.loads;
    set(Cnt::NDTEMP, l.ntempd);
    set(Cnt::NTEMP, l.ntemp);
    set(Cnt::NFORC, l.nforc);
    set(Cnt::NFORC1, l.nforc1);
    set(Cnt::NMOMT, l.nmomt);
    set(Cnt::NMOMT1, l.nmomt1);
    set(Cnt::NGRAV, l.ngrav);
    set(Cnt::NCENT, l.ncent);
    set(Cnt::NDEFME, l.ndefme);
    set(Cnt::NLOAD, l.nload);
    set(Cnt::NLOADI, l.nsload);
    set(Cnt::NPLOD1, l.nplod1);
    set(Cnt::NPLODA, l.nploda);
    set(Cnt::NPLODX, l.nplodx);
    set(Cnt::NPLOD2, l.nplod2);
    set(Cnt::NPLD2G, l.npld2g);
    set(Cnt::NPLOD4, l.nplod4);
    set(Cnt::NPLOD5, l.nplod5);
    set(Cnt::NPLD5G, l.npld5g);
    // Heat loads.
    const HeatLoadDriverWords& h = w.heat_loads;
    set(Cnt::NQBDY1, h.iqbdy1);
    set(Cnt::LQBDY1, h.jqbdy1);
    set(Cnt::NQBDY2, h.iqbdy2);
    set(Cnt::NQHBDY, h.iqhbdy);
    set(Cnt::NQVECT, h.iqvect);
    set(Cnt::LQVECT, h.jqvect);
    set(Cnt::NQVOL, h.iqvol);
    set(Cnt::LQVOL, h.jqvol);
    // Single-point and multipoint constraints, structural and heat
    // transfer, their combinations, and the degree-of-freedom sets.
    const ConstraintDriverWords& c = w.constraints;
    set(Cnt::NSPC1, c.ispc1);
    set(Cnt::NSPCGD, c.ispcgd);
    set(Cnt::NSPC2, c.ispc2);
    set(Cnt::NSPCD, c.ispcd);
    set(Cnt::NSPCDG, c.jspcd);
    set(Cnt::NSPCAD, c.ispcad);
    set(Cnt::NSPCAS, c.ispcas);
    set(Cnt::NHSPC1, c.ihspc1);
    set(Cnt::NHSPCG, c.ihspcg);
    set(Cnt::NHSPC2, c.ihspc2);
    set(Cnt::NHSPCD, c.ihspcd);
    set(Cnt::NHSPDG, c.jhspcd);
    set(Cnt::NSPCAH, c.ispcah);
    set(Cnt::NSPASH, c.ispash);
    set(Cnt::NMPC, c.impc);
    set(Cnt::NMPCG, c.jmpc);
    set(Cnt::NMPCAD, c.impcad);
    set(Cnt::NMPCAS, c.impcas);
    set(Cnt::NHMPC, c.ihmpc);
    set(Cnt::NHMPCG, c.jhmpc);
    set(Cnt::NMPCAH, c.impcah);
    set(Cnt::NMPASH, c.impash);
    set(Cnt::NASET, c.iaset);
    set(Cnt::NASETG, c.iasetg);
    set(Cnt::NQSET, c.iqset);
    set(Cnt::NQSETG, c.iqsetg);
    set(Cnt::NUSET, c.iuset);
    set(Cnt::NUSETG, c.iusetg);
    // Frequency-response and random loads and the dynamic tables.
    const FrequencyDriverWords& f = w.frequency;
    set(Cnt::NRLOD1, f.rlod1);
    set(Cnt::NRLOD2, f.rlod2);
    set(Cnt::NRLOD3, f.rlod3);
    set(Cnt::NFREQS, f.freq);
    set(Cnt::LFREQS, f.freqs);
    set(Cnt::NFREQ1, f.freq1);
    set(Cnt::NFREQ2, f.freq2);
    set(Cnt::NTBDMP, f.tbdmp);
    set(Cnt::LTBDMP, f.tbdmp_points);
    set(Cnt::NDAREA, f.darea);
    set(Cnt::NDELAY, f.delay);
    set(Cnt::NPHASE, f.dphase);
    set(Cnt::NTABL1, f.tabl1);
    set(Cnt::LTABL1, f.tabl1_points);
    set(Cnt::NTABL2, f.tabl2);
    set(Cnt::LTABL2, f.tabl2_points);
    set(Cnt::NTABL3, f.tabl3);
    set(Cnt::LTABL3, f.tabl3_points);
    set(Cnt::NTABL4, f.tabl4);
    set(Cnt::LTABL4, f.tabl4_coefs);
    set(Cnt::NRNDPS, f.rndps);
    set(Cnt::NRNDT1, f.rndt1);
    set(Cnt::NCROSS, f.rcross);
    set(Cnt::NTRND1, f.trnd1);
    set(Cnt::LTRND1, f.trnd1_points);
    // Transient loads.
    const TransientDriverWords& t = w.transient;
    set(Cnt::NTLOD1, t.tlod1);
    set(Cnt::NTLOD2, t.tlod2);
    set(Cnt::NDLODS, t.dlods);
    set(Cnt::NDLODL, t.dlod_pairs);
    set(Cnt::NLSEQ, t.lseq);
    set(Cnt::NTSTEP, t.tstep);
    set(Cnt::NTSTPN, t.tstep_intervals);
    set(Cnt::NINCON, t.incond);
}

// The CQUAD4 and CTRIA3 elements with a PCOMP property move to tables of
// their own; the orientation default of PARAM THETA is applied on the way.
// From here on NQUAD4 and NTRIA3 count the other elements only.
void composite_split(const ReaderStageWords& w, ParamBlock& params, InputCounts& counts, int& ierr) {
    const int diag = w.diag;
    const int nquad4 = counts[Cnt::NQUAD4];
    const int ntria3 = counts[Cnt::NTRIA3];
    counts[Cnt::NCOMP4] = nquad4;
    counts[Cnt::NCOMP3] = ntria3;
    for (std::string_view name : {"IDCMP4", "ICOMP4", "RCOMP4", "IDCMP3", "ICOMP3", "RCOMP3"})
        create_input_array(name, counts);

    // The rows the readers stored, never more than the tables hold.
    const int q4 = std::clamp(counts.stored(Cnt::NQUAD4), 0, nquad4);
    const int t3 = std::clamp(counts.stored(Cnt::NTRIA3), 0, ntria3);
    ShellTableCounts split;
    kv12sp(dm_ints("IDQ4"), dm_ints("IQUAD4"), dm_doubles("RQUAD4"), dm_ints("IDTRI3"),
           dm_ints("ITRIA3"), dm_doubles("RTRIA3"), dm_ints("IDCMP4"), dm_ints("ICOMP4"),
           dm_doubles("RCOMP4"), dm_ints("IDCMP3"), dm_ints("ICOMP3"), dm_doubles("RCOMP3"),
           dm_ints("IDPROP"), q4, t3, split, counts.stored(Cnt::NPROP),
           params.ivalue("THETA"), params.rvalue("THETA"));
    if (diag >= 5) kv04tm("KV12SP");

    const auto fit = [&](std::string_view name, int width, int created, int used) {
        return created > 0 ? kv1242(name, width, created, used, diag, ierr) : 0;
    };
    fit("IDCMP4", 3, nquad4, split.comp4);
    fit("ICOMP4", 6, nquad4, split.comp4);
    counts[Cnt::NCOMP4] = fit("RCOMP4", 2, nquad4, split.comp4);
    fit("IDCMP3", 3, ntria3, split.comp3);
    fit("ICOMP3", 5, ntria3, split.comp3);
    counts[Cnt::NCOMP3] = fit("RCOMP3", 2, ntria3, split.comp3);
    fit("IDQ4", 3, nquad4, split.quad4);
    fit("IQUAD4", 6, nquad4, split.quad4);
    counts[Cnt::NQUAD4] = fit("RQUAD4", 2, nquad4, split.quad4);
    fit("IDTRI3", 3, ntria3, split.tria3);
    fit("ITRIA3", 5, ntria3, split.tria3);
    counts[Cnt::NTRIA3] = fit("RTRIA3", 2, ntria3, split.tria3);
    counts.stored(Cnt::NQUAD4) = counts[Cnt::NQUAD4];
    counts.stored(Cnt::NTRIA3) = counts[Cnt::NTRIA3];
    counts.stored(Cnt::NCOMP4) = counts[Cnt::NCOMP4];
    counts.stored(Cnt::NCOMP3) = counts[Cnt::NCOMP3];
}

// The steps right after reading (no error counted by then).
void post_read_steps(const ReaderStageWords& w, ParamBlock& params, InputCounts& counts, int& ierr,
                     int& iwarn) {
    const int diag = w.diag;

    // Repeated scalar point ids. The list holds the ids the grid reader
    // wrote; never more than the array.
    if (counts[Cnt::NSPIDS] > 0 && dm_exists("ISPNT")) {
        std::span<std::int32_t> ispnt = dm_ints("ISPNT");
        const int n = std::min({counts[Cnt::NSPIDS], counts.stored(Cnt::NSPIDS),
                                static_cast<int>(ispnt.size())});
        if (n > 0) kv0433(ispnt.data(), 1, n, 1);
        if (diag >= 8 && n > 0) dm_dump("ISPNT", 1, n, 1);
        int nrep = 0;
        kv12c3(ispnt, n, nrep);
        ierr += nrep;
        kv02dl("ISPNT");
    }

    // ISPONT keeps the distinct scalar points only (a length of 0 deletes it).
    if (dm_exists("ISPONT")) kv02ct("ISPONT", counts[Cnt::NSPNTS]);
    if (diag >= 6) ierr += kv02ci("MARK A");

    // The echo flags and the PARAM occurrence counts are read no more.
    for (std::string_view name : {"IDECHO", "IDPRM"})
        if (dm_exists(name) && dm_info(name).state != DmState::Released) kv02rl(name);

    // The shape-check option: PARAM SHAPECK wins over DIAG 19, with a
    // warning when both are set and differ.
    int& shapeck = params.ivalue("SHAPEC");
    const int diag19 = kvc12e(19);
    if (shapeck != 0 && diag19 != 0 && shapeck != diag19) {
        ++iwarn;
        kv1299("KV1200", -129282);
    } else if (shapeck == 0 && diag19 != 0) {
        shapeck = diag19;
    }

    if (diag >= 8 && counts[Cnt::NPRSDS] > 0 && dm_exists("IDPRSD")) {
        const std::int64_t rows =
            std::min<std::int64_t>(counts[Cnt::NPRSDS], dm_info("IDPRSD").length / kSetRowWidth);
        if (rows > 0) dm_dump("IDPRSD", kSetRowWidth, rows, 1);
    }

    // The combined load-set directory keeps the rows that are in use when
    // the gravity sets are a set kind of their own.
    if (w.igmeth == 1 && counts[Cnt::NPRSDS] > 0 && dm_exists("IDPRSD")) {
        const std::span<std::int32_t> idprsd = dm_ints("IDPRSD");
        const int nprsds = std::min(counts[Cnt::NPRSDS], static_cast<int>(idprsd.size() / kSetRowWidth));
        int inprsd = 0;
        kv12a5(idprsd, kSetRowWidth, nprsds, 3, inprsd);
        const int out = kvc11i(4);
        if (diag >= 9) {
            const std::string dashes = " " + std::string(41, '-');
            unit_write(out, " " + dashes);
            unit_write(out, "   TOTAL      ACTIVE");
            unit_write(out, " " + dashes);
            unit_write(out, "   NPRSDS ,INPRSD" + edit_i(nprsds, 12) + edit_i(inprsd, 12));
        }
        if (diag >= 6) ierr += kv02ci("MARK B");
        counts[Cnt::NPRSDS] = kv1242("IDPRSD", kSetRowWidth, counts[Cnt::NPRSDS], inprsd, diag, ierr);
        if (diag >= 7 && counts[Cnt::NPRSDS] > 0) dm_dump("IDPRSD", kSetRowWidth, counts[Cnt::NPRSDS], 1);
    }
    if (diag >= 6) ierr += kv02ci("KV12A5");

    composite_split(w, params, counts, ierr);
}

}  // namespace

void kv12c3(std::span<std::int32_t> ispnt, int n, int& nrep) {
    nrep = 0;
    n = std::min(n, static_cast<int>(ispnt.size()));
    if (n < 2) return;
    const int out = kvc11i(4);
    int last = 0;  // index of the last distinct id
    for (int k = 1; k < n; ++k) {
        const std::int32_t id = ispnt[static_cast<std::size_t>(k)];
        if (id == ispnt[static_cast<std::size_t>(last)]) {
            if (nrep == 0) kv1299("KV12C3", 129425);
            ++nrep;
            fprint(out, "(A,I8)", "     SPOINT REPEATED ID : ", id);
        } else {
            ++last;
            ispnt[static_cast<std::size_t>(last)] = id;
        }
    }
    if (nrep > 0) {
        unit_write(out, " ");
        fprint(out, "(A,I8,A)", "     TOTAL ", nrep, " REPEATED SPOINT IDS WERE FOUND AND");
        unit_write(out, " COUNTED AS ERROR.");
        unit_write(out, " ");
    }
}

bool input_reader_stage(ReaderStageWords& words, ParamBlock& params, InputCounts& counts,
                        int& ierr, int& iwarn, int& info) {
    // Starting values: empty readers and stored counts, the parameters the
    // driver sets right before the first reader call.
    reset_readers();
    counts.in.fill(0);
    params.ivalue("JNCDYN") = -1;
    params.ivalue("JNCDRS") = -1;
    params.ivalue("T3SRM") = 1;
    params.ivalue("SDISP") = 0;
    params.ivalue("BEAM2B") = 0;
    prepare_reader_words(words, counts);

    // The scalar points become the grid rows after the GRIDs, before the
    // GRID reader runs.
    const int nspnts = counts[Cnt::NSPNTS];
    if (nspnts > 0) {
        int nerr = 0;
        kv12gs(dm_ints("ISPONT"), dm_ints("IDGRID"), dm_ints("IGCORD"), dm_doubles("XYZI"),
               dm_ints("IGRIDP"), dm_ints("IDI"), nspnts, counts[Cnt::NGRDS],
               counts[Cnt::NPTS], nerr);
        ierr += nerr;
    }

    // The line stream.
    BulkReadContext ctx;
    ctx.icard = dm_ints("ICARD$");
    ctx.code = words.first_code;
    ctx.pointer = 1;
    ctx.file_line = words.preceding;
    ctx.idecho = dm_ints("IDECHO");
    if (ctx.idecho.size() > static_cast<std::size_t>(kEchoFlags)) ctx.idecho = ctx.idecho.first(kEchoFlags);
    ctx.unit = words.deck_unit;
    ctx.iecho = words.iecho;
    ctx.echo_switch = words.echo_switch;
    ctx.pending_continuation = 0;
    ctx.iwarn = iwarn;
    ctx.info = info;

    const BulkReaderTable readers = reader_table(words, params, counts);
    bulk_driver_loop(ctx, readers, ierr);
    iwarn = ctx.iwarn;
    info = ctx.info;
    words.echo_switch = ctx.echo_switch;

    // Every code but the end has a reader: a loop that stopped elsewhere
    // would drop the rest of the bulk data.
    if (ctx.code != kEnd)
        kv0998(" *** PROGRAMMING ERROR IN KV1200: NO READER FOR ENTRY CODE " + std::to_string(ctx.code) +
               " AT BULK DATA LINE " + std::to_string(ctx.pointer) + " ***");

    // The internal constraint sets were read by the constraint reader only.
    if (dm_exists("INTSPC")) kv02dl("INTSPC");
    counts[Cnt::NINTSP] = 0;

    if (words.diag >= 5) kv04tm("BULKRE");
    collect_stored_counts(words, counts);
    collect_design_results(words, counts);
    if (ierr > 0) return false;

    post_read_steps(words, params, counts, ierr, iwarn);
    return true;
}

}  // namespace kelvora
