// Scalar, mass, connector and general element entries of the element
// reader.
#include "input/scalar_element_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/unit_table.hpp"
#include "input/element_reader.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"
#include "util/small_dense.hpp"

namespace kelvora {

ScalarElementReaderState scalar_element_reader;

namespace {

using Types = FieldTypeCodes;

// Entry codes.
constexpr int kConm2 = 13;
constexpr int kCelas1 = 5;
constexpr int kConm3 = 64;
constexpr int kCdamp1 = 85;
constexpr int kCmass1 = 86;
constexpr int kCvisc = 87;
constexpr int kCelas2 = 321;
constexpr int kGenel = 325;
constexpr int kCvector = 326;
constexpr int kCdamp2 = 342;
constexpr int kCmass2 = 343;
constexpr int kCbush = 364;
constexpr int kCgap = 385;

// Property type codes of the property rows that CELAS2, CDAMP2 and CMASS2
// take.
constexpr int kPelas = 5;
constexpr int kPdamp = 9;
constexpr int kPmass = 10;

// Messages.
constexpr int kFieldInvalid = 120002;
constexpr int kSomethingWrong = 120003;
constexpr int kDuplication = 120007;
constexpr int kMissingContinuation = 120050;
constexpr int kIncomplete = 129016;
constexpr int kInertia = 129025;
constexpr int kGenelLabel = 129225;
constexpr int kGenelFull = 129226;
constexpr int kZeroVector = 129252;
constexpr int kG0WithVector = 129489;
constexpr int kSpringLocation = 129490;
constexpr int kOcidRange = 129491;
constexpr int kOffsetIgnored = 129492;
constexpr int kLocationIgnored = 129493;
constexpr int kOffsetMissing = 129494;
constexpr int kCidIgnores = 129495;
constexpr int kLocationWithoutGb = 129499;

// Lowest principal value of a CONM2 inertia matrix taken as not negative.
constexpr double kInertiaTolerance = -1.0e-10;
// Default location of the CBUSH spring-damper.
constexpr double kBushLocation = 0.5;

// ---- Scalar elements ----------------------------------------------------------------

// CELAS1, CELAS2, CDAMP1, CDAMP2, CMASS1, CMASS2: springs, dampers and masses
// between two points (a grid with a component or a scalar point).
void scalar_pair(ElementCall& c, int code) {
    static constexpr Types one = {"CELAS1", "IGT0", "IGT0B", "IGE0B", "I0T6B",
                                  "IGE0B",  "I0T6B", "BLNK", "BLNK",  "ANY"};
    static constexpr Types elas2 = {"CELAS2", "IGT0", "REA", "IGE0B", "I0T6B",
                                    "IGE0B",  "I0T6B", "REALB", "REALB", "ANY"};
    static constexpr Types elas2_pid = {"CELAS2", "IGT0", "REA", "IGE0B", "I0T6B",
                                        "IGE0B",  "I0T6B", "REALB", "REALB", "IGT0B"};
    static constexpr Types two = {"CDAMP2", "IGT0", "REA", "IGE0B", "I0T6B",
                                  "IGE0B",  "I0T6B", "IGT0B", "BLNK", "ANY"};
    ReaderCard& k = c.card;
    const bool with_values = code == kCelas2 || code == kCdamp2 || code == kCmass2;
    const bool damper_or_mass =
        code == kCdamp1 || code == kCdamp2 || code == kCmass1 || code == kCmass2;
    int nc;
    if (code == kCelas2)
        // Field 10 is read as data here: an integer there is the PID.
        nc = c.check(k.is_int(10) ? elas2_pid : elas2);
    else
        nc = c.check(with_values ? two : one);
    const int g1 = k.ival(4);
    const int c1 = k.ival(5);
    const int g2 = k.ival(6);
    const int c2 = k.ival(7);
    if (g1 == 0 && g2 == 0) {
        c.error(kSomethingWrong);
        if (code == kCelas1) ++nc;
    }
    if (g1 == g2 && c1 == c2) {
        c.error(kDuplication);
        ++nc;
    }
    if (damper_or_mass && ((g1 == 0 && c1 != 0) || (g2 == 0 && c2 != 0))) {
        c.error(kIncomplete);
        ++nc;
    }
    const std::array<std::array<int, 2>, 2> pairs = {{{g1, c1}, {g2, c2}}};
    int position = 0;
    for (const auto& p : pairs) {
        if (p[0] == 0) continue;
        const int n = kv1220(p[0], p[1], c.ispont, position, k.iarg);
        c.ctx.errors += n;
        nc += n;
    }
    if (damper_or_mass) {
        for (const auto& p : pairs) {
            if (p[0] == 0) continue;
            const int n = kv1221(p[0], p[1], c.ispont, position, k.iarg);
            c.ctx.errors += n;
            nc += n;
        }
    }
    auto& s = c.sst;
    const bool elas = code == kCelas1 || code == kCelas2;
    const bool damp = code == kCdamp1 || code == kCdamp2;
    const int r = elas ? ++s.inelas : damp ? ++s.inda : ++s.inma;
    if (nc != 0) return;
    const int eid = k.ival(2);
    int pid;
    if (!with_values)
        pid = c.pid_or_eid();
    else if (code == kCelas2)
        pid = k.is_int(10) ? k.ival(10) : -eid;
    else
        pid = k.is_int(8) ? k.ival(8) : -eid;
    IntRows id(elas ? "IDELAS" : damp ? "IDDAMP" : "IDMASS", 3);
    IntRows ie(elas ? "IELAS1" : damp ? "IDAMP1" : "IMASS1", 5);
    id(r, 3) = eid;
    ie(r, 1) = pid;
    ie(r, 2) = g1;
    ie(r, 3) = c1;
    ie(r, 4) = g2;
    ie(r, 5) = c2;
    if (!with_values) return;
    // The values on the line become a property row of their own.
    int& ordinal = elas ? c.pw.pelas_ordinal : damp ? c.pw.pdamp_ordinal : c.pw.pmass_ordinal;
    const int p = ++c.pw.property_rows;
    ++ordinal;
    IntRows idprop("IDPROP", 4);
    DblRows prop("PROP", c.pw.prop_width);
    idprop(p, 1) = p;
    idprop(p, 2) = pid;
    idprop(p, 3) = elas ? kPelas : damp ? kPdamp : kPmass;
    idprop(p, 4) = ordinal;
    prop(p, 1) = k.rval(3);  // K, B or M
    if (elas) {
        prop(p, 2) = k.rval(9);  // S
        prop(p, 3) = k.rval(8);  // GE
    }
}

void cvisc(ElementCall& c) {
    static constexpr Types types = {"CVISC", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "BLNK",  "BLNK", "BLNK",  "BLNK", "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(types);
    nc += c.distinct_ends(k.ival(4), k.ival(5));
    const int r = c.open_row(c.sst.invi, nc, "IDVISC");
    if (r == 0) return;
    const std::array<std::int32_t, 2> g = {k.ival(4), k.ival(5)};
    c.connect(IntRows("IVISC1", 3), r, g);
}

// ---- Concentrated masses -----------------------------------------------------------------

void conm2(ElementCall& c) {
    static constexpr Types types = {"CONM2", "IGT0",  "IGT0",  "IM1GEB", "RGE0",
                                    "REALB", "REALB", "REALB", "BLNK",   "ANY"};
    const ReaderCard& k = c.card;
    const int nc = c.check(types);
    const int r = c.open_row(c.sst.incnm2, nc, "IDCNM2");
    if (r == 0) return;
    IntRows ic("ICONM2", 2);
    DblRows rc("RCONM2", 10);
    ic(r, 1) = k.ival(3);
    ic(r, 2) = k.ival(4);
    rc(r, 1) = k.rval(6);
    rc(r, 2) = k.rval(7);
    rc(r, 3) = k.rval(8);
    rc(r, 4) = k.rval(5);
    for (int j = 5; j <= 10; ++j) rc(r, j) = 0.0;
}

// The inertia continuation (the last one wins); an inertia matrix that is
// not positive semi-definite is warned about and kept.
void conm2_continuation(ElementCall& c) {
    static constexpr Types types = {"+",     "RGE0B", "REALB", "RGE0B", "REALB",
                                    "REALB", "RGE0B", "BLNK",  "BLNK",  "ANY"};
    ReaderCard& k = c.card;
    if (c.check(types) != 0) return;
    DblRows rc("RCONM2", 10);
    const int r = c.sst.incnm2;
    for (int j = 0; j < 6; ++j) rc(r, 5 + j) = k.rval(2 + j);
    const double i11 = k.rval(2), i21 = k.rval(3), i22 = k.rval(4);
    const double i31 = k.rval(5), i32 = k.rval(6), i33 = k.rval(7);
    auto& s = c.sst;
    s.rm = {i11, -i21, -i31, -i21, i22, -i32, -i31, -i32, i33};
    kv04pv(s.pv, s.z, s.rm);
    if (std::none_of(s.pv.begin(), s.pv.end(), [](double v) { return v < kInertiaTolerance; })) return;
    for (int j = 0; j < 3; ++j) k.rarg_at(1 + j) = s.pv[static_cast<std::size_t>(j)];
    // A warning: printed as one (its text says so) and counted as one, so
    // that the run's error tally holds no code of a row that is kept.
    kv1299(kElementRoutine, -kInertia, k.iarg, k.rarg);
    ++c.ctx.iwarn;
}

void conm3(ElementCall& c) {
    static constexpr Types types = {"CONM3", "IGT0", "IGT0B", "IGT0", "BLNK",
                                    "BLNK",  "BLNK", "BLNK",  "BLNK", "ANY"};
    const ReaderCard& k = c.card;
    const int nc = c.check(types);
    const int r = c.open_row(c.sst.incnm3, nc, "IDCNM3");
    if (r == 0) return;
    IntRows ic("ICONM3", 2);
    ic(r, 1) = k.ival(3);  // no EID default
    ic(r, 2) = k.ival(4);
}

// ---- Connector elements ------------------------------------------------------------------

void cvector(ElementCall& c) {
    static constexpr Types types = {"CVECT",  "IGT0",  "IGT0B", "IGT0", "IGT0B",
                                    "RIGT0B", "REALB", "REALB", "BLNK", "ANY"};
    ReaderCard& k = c.card;
    int nc = c.check(types);
    const bool orientation = k.given(6) || k.given(7) || k.given(8);
    if (!k.given(5) && orientation) {
        k.arg(2) = 5;
        c.error(kFieldInvalid);
        ++nc;
    }
    nc += c.distinct_ends(k.ival(4), k.ival(5));
    const int r = c.open_row(c.sst.invect, nc, "IDVECT");
    if (r == 0) return;
    IntRows iv("IVECT", 4);
    DblRows rv("RVECT", 3);
    const std::array<std::int32_t, 2> g = {k.ival(4), k.ival(5)};
    c.connect(iv, r, g);
    if (k.is_int(6)) {
        iv(r, 4) = k.ival(6);
    } else {
        for (int j = 0; j < 3; ++j) rv(r, 1 + j) = k.rval(6 + j);
    }
}

// The orientation checks that CBUSH and CGAP share: G0 with a vector
// component (129489), CID with any orientation field (a warning). Returns
// the errors for the line's check count.
int connector_orientation_checks(ElementCall& c) {
    const ReaderCard& k = c.card;
    int nc = 0;
    if (k.is_int(6) && (k.given(7) || k.given(8))) {
        c.error(kG0WithVector);
        ++nc;
    }
    if (k.given(9) && (k.given(6) || k.given(7) || k.given(8))) c.warning(kCidIgnores);
    return nc;
}

// Orientation kind and vector of a CBUSH or CGAP row: -3 with the CID, G0,
// -1 with the vector, or -2. Returns true when a vector was stored.
bool connector_orientation(const ReaderCard& k, std::int32_t& kind, std::int32_t& cid,
                           double* x) {
    if (k.given(9)) {
        kind = -3;
        cid = k.ival(9);
        return false;
    }
    if (k.is_int(6)) {
        kind = k.ival(6);
        return false;
    }
    if (k.given(6) || k.given(7) || k.given(8)) {
        kind = -1;
        for (int j = 0; j < 3; ++j) x[j] = k.rval(6 + j);
        return true;
    }
    kind = -2;
    return false;
}

void cbush(ElementCall& c) {
    static constexpr Types types = {"CBUSH",  "IGT0",  "IGT0B", "IGT0",  "IGT0B",
                                    "RIGT0B", "REALB", "REALB", "IGE0B", "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(types);
    nc += c.distinct_ends(k.ival(4), k.ival(5));
    nc += connector_orientation_checks(c);
    const int r = c.open_row(c.sst.inbush, nc, "IDBUSH");
    if (r == 0) return;
    IntRows ib("IBUSH", 6);
    DblRows rb("RBUSH", 7);
    const std::array<std::int32_t, 2> g = {k.ival(4), k.ival(5)};
    c.connect(ib, r, g);
    std::array<double, 3> x{};
    if (connector_orientation(k, ib(r, 4), ib(r, 5), x.data()))
        for (int j = 0; j < 3; ++j) rb(r, 1 + j) = x[static_cast<std::size_t>(j)];
    ib(r, 6) = -1;
    rb(r, 4) = kBushLocation;
}

// The spring-damper location and offset line of a CBUSH.
void cbush_continuation(ElementCall& c) {
    static constexpr Types types = {"+",     "REALB", "INTEB", "REALB", "REALB",
                                    "REALB", "BLNK",  "BLNK",  "BLNK",  "ANY"};
    ReaderCard& k = c.card;
    const int nbad = c.check(types);
    const int r = c.sst.inbush;
    IntRows ib("IBUSH", 6);
    DblRows rb("RBUSH", 7);
    int nerr = 0;
    auto fault = [&](int code) {
        c.error(code);
        ++nerr;
    };
    if (k.is_real(2)) {
        const double s = k.rval(2);
        if (s < 0.0 || s > 1.0) fault(kSpringLocation);
        if (ib(r, 3) == 0) fault(kLocationWithoutGb);
    }
    const bool offset = k.given(4) || k.given(5) || k.given(6);
    if (k.is_int(3) && k.ival(3) < -1) {
        fault(kOcidRange);
    } else if (k.is_int(3) && k.ival(3) != -1) {
        if (k.given(2)) c.warning(kLocationIgnored);
        if (!offset) fault(kOffsetMissing);
    } else if (k.is_int(3) || !k.given(3)) {
        if (offset) {
            k.rarg_at(1) = k.given(2) ? k.rval(2) : kBushLocation;
            c.warning(kOffsetIgnored);
        }
    }
    if (nbad != 0 || nerr != 0) return;
    if (k.given(3)) ib(r, 6) = k.ival(3);
    if (k.given(2)) rb(r, 4) = k.rval(2);
    for (int j = 0; j < 3; ++j) rb(r, 5 + j) = k.rval(4 + j);
}

void cgap(ElementCall& c) {
    static constexpr Types types = {"CGAP",   "IGT0",  "IGE0B", "IGT0",  "IGT0",
                                    "RIGT0B", "REALB", "REALB", "IGE0B", "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(types);
    const int ga = k.ival(4);
    const int gb = k.ival(5);
    nc += c.distinct_ends(ga, gb, true);
    nc += connector_orientation_checks(c);
    const int r = c.open_row(c.sst.ingap, nc, "IDGAP");
    if (r == 0) return;
    IntRows ig("IGAP", 5);
    DblRows rg("RGAP", 3);
    ig(r, 1) = k.ival(3);  // no EID default
    ig(r, 2) = ga;
    ig(r, 3) = gb;
    std::array<double, 3> x{};
    if (connector_orientation(k, ig(r, 4), ig(r, 5), x.data())) {
        for (int j = 0; j < 3; ++j) rg(r, 1 + j) = x[static_cast<std::size_t>(j)];
        if (x[0] == 0.0 && x[1] == 0.0 && x[2] == 0.0) c.error(kZeroVector);
    }
}

// ---- General element ------------------------------------------------------------------------

// Index of a list in GenelProgress::refused.
constexpr int kRefusedRows = 0;
constexpr int kRefusedUi = 1;
constexpr int kRefusedUd = 2;
constexpr int kRefusedZ = 3;
constexpr int kRefusedS = 4;

int capacity(int size, int rows) { return std::max(0, std::min(size, rows)); }

// Appends a (point, component) pair to IGENLI (ud false) or IGENLD; a full
// list refuses it.
void append_pair(ElementCall& c, bool ud, int point, int component) {
    IntRows list(ud ? "IGENLD" : "IGENLI", 2);
    int& n = ud ? c.sst.ingnld : c.sst.ingnli;
    if (n >= capacity(ud ? c.w.ngenld : c.w.ngenli, list.rows())) {
        ++c.genel.refused[static_cast<std::size_t>(ud ? kRefusedUd : kRefusedUi)];
        return;
    }
    ++n;
    list(n, 1) = point;
    list(n, 2) = component;
}

// Appends a value to RGENLZ (s false) or RGENLS; a full list refuses it.
void append_value(ElementCall& c, bool s, double v) {
    DblRows list(s ? "RGENLS" : "RGENLZ", 1);
    int& n = s ? c.sst.ingnls : c.sst.ingnlz;
    if (n >= capacity(s ? c.w.ngenls : c.w.ngenlz, list.rows())) {
        ++c.genel.refused[static_cast<std::size_t>(s ? kRefusedS : kRefusedZ)];
        return;
    }
    ++n;
    list(n) = v;
}

void genel(ElementCall& c) {
    static constexpr Types types = {"GENEL", "IGT0", "BLNK",  "IGT0",  "I1C6",
                                    "IGT0B", "I1C6B", "IGT0B", "I1C6B", "ANY"};
    ReaderCard& k = c.card;
    GenelProgress& g = c.genel;
    g.list = GenelList::UI;
    g.row = 0;
    g.eid = k.ival(2);
    k.arg(2) = g.eid;
    const int nbad = c.check(types);
    auto& s = c.sst;
    IntRows ig("IGENEL", 9);
    if (s.ingnel >= capacity(c.w.ngenel, ig.rows())) {
        ++g.refused[kRefusedRows];
        return;
    }
    g.row = ++s.ingnel;
    if (nbad != 0) return;
    IntRows id("IDGENL", 3);
    const int r = g.row;
    id(r, 3) = g.eid;
    ig(r, 1) = s.ingnli + 1;
    for (int f = 4; f <= 8; f += 2) {
        if (k.ival(f) == 0) break;
        append_pair(c, false, k.ival(f), k.ival(f + 1));
    }
    ig(r, 2) = s.ingnli;
    if (c.next_code() != 0) {
        k.arg(1) = kGenel;
        k.arg(2) = g.eid;
        c.error(kMissingContinuation);
    }
}

// Raises the driver's GENEL maxima from the current GENEL's lists.
void genel_maxima(ElementCall& c) {
    if (c.genel.row == 0) return;
    IntRows ig("IGENEL", 9);
    const int r = c.genel.row;
    const int nui = ig(r, 2) - ig(r, 1) + 1;
    const int nud = ig(r, 4) - ig(r, 3) + 1;
    const int n = nui + nud;
    ElementDriverWords& w = c.w;
    w.genel_max_ui = std::max(w.genel_max_ui, nui);
    w.genel_max_ud = std::max(w.genel_max_ud, nud);
    w.genel_max_size = std::max(w.genel_max_size, n);
    w.genel_max_packed = std::max(w.genel_max_packed, n * (n + 1) / 2);
}

void genel_continuation(ElementCall& c) {
    static constexpr Types pair_types = {"+",     "IGTBCD", "IGE0B", "IGT0B", "IGE0B",
                                         "IGT0B", "IGE0B",  "IGT0B", "IGE0B", "ANY"};
    static constexpr Types value_types = {"+",     "REALC", "REALB", "REALB", "REALB",
                                          "REALB", "REALB", "REALB", "REALB", "ANY"};
    ReaderCard& k = c.card;
    GenelProgress& g = c.genel;
    auto& s = c.sst;
    const int r = g.row;
    int start = 2;
    if (!k.is_int(2) && !k.is_real(2)) {
        // A label names the next list.
        const std::string label = k.upper(2, 2);
        IntRows ig("IGENEL", 9);
        if (label == "UD") {
            g.list = GenelList::UD;
            start = 4;
            if (r != 0) ig(r, 3) = s.ingnld + 1;
        } else if (label[0] == 'K' || label[0] == 'Z') {
            g.list = label[0] == 'K' ? GenelList::K : GenelList::Z;
            start = 3;
            if (r != 0) {
                if (g.list == GenelList::Z) ig(r, 5) = 1;
                ig(r, 6) = s.ingnlz + 1;
            }
        } else if (label[0] == 'S') {
            g.list = GenelList::S;
            start = 3;
            if (r != 0) ig(r, 8) = s.ingnls + 1;
        } else {
            k.arg(2) = g.eid;
            c.error(kGenelLabel);
            genel_maxima(c);
            return;
        }
    }
    if (g.list == GenelList::UI || g.list == GenelList::UD) {
        if (c.check(pair_types) == 0) {
            const bool ud = g.list == GenelList::UD;
            int position = 0;
            for (int f = start; f <= 8; f += 2) {
                if (!k.is_int(f)) break;
                const int point = k.ival(f);
                const int component = k.ival(f + 1);
                c.ctx.errors += kv1220(point, component, c.ispont, position, k.iarg);
                c.ctx.errors += kv1221(point, component, c.ispont, position, k.iarg);
                if (r != 0) append_pair(c, ud, point, component);
            }
            if (r != 0) {
                IntRows ig("IGENEL", 9);
                if (ud)
                    ig(r, 4) = s.ingnld;
                else
                    ig(r, 2) = s.ingnli;
            }
        }
    } else if (g.list != GenelList::None) {
        if (c.check(value_types) == 0) {
            const bool sv = g.list == GenelList::S;
            for (int f = start; f <= 9; ++f) {
                if (!k.is_real(f)) break;
                if (r != 0) append_value(c, sv, k.rval(f));
            }
            if (r != 0) {
                IntRows ig("IGENEL", 9);
                if (sv)
                    ig(r, 9) = s.ingnls;
                else
                    ig(r, 7) = s.ingnlz;
            }
        }
    }
    genel_maxima(c);
}

}  // namespace

bool scalar_element_main(ElementCall& call, int code) {
    switch (code) {
        case kCelas1:
        case kCelas2:
        case kCdamp1:
        case kCdamp2:
        case kCmass1:
        case kCmass2: scalar_pair(call, code); return true;
        case kCvisc: cvisc(call); return true;
        case kConm2: conm2(call); return true;
        case kConm3: conm3(call); return true;
        case kCvector: cvector(call); return true;
        case kCbush: cbush(call); return true;
        case kCgap: cgap(call); return true;
        case kGenel: genel(call); return true;
        default: return false;
    }
}

bool scalar_element_continuation(ElementCall& call, int lcard) {
    switch (lcard) {
        case kConm2: conm2_continuation(call); return true;
        case kCbush: cbush_continuation(call); return true;
        case kGenel: genel_continuation(call); return true;
        default: return false;
    }
}

bool genel_limits_exceeded(ElementCall& call) {
    GenelProgress& g = call.genel;
    if (std::all_of(g.refused.begin(), g.refused.end(), [](int n) { return n == 0; })) return false;
    ReaderCard& k = call.card;
    k.arg(1) = kGenel;
    k.arg(2) = g.eid;
    call.error(kGenelFull);
    const auto& s = call.sst;
    const ElementDriverWords& w = call.w;
    const auto& n = g.refused;
    const int out = kvc11i(4);
    unit_write(out, fline("(1X,A,2I12)", "INGNEL,NGENEL =", s.ingnel + n[kRefusedRows], w.ngenel));
    unit_write(out, fline("(1X,A,2I12)", "INGNLI,NGENLI =", s.ingnli + n[kRefusedUi], w.ngenli));
    unit_write(out, fline("(1X,A,2I12)", "INGNLD,NGENLD =", s.ingnld + n[kRefusedUd], w.ngenld));
    unit_write(out, fline("(1X,A,2I12)", "INGNLZ,NGENLZ =", s.ingnlz + n[kRefusedZ], w.ngenlz));
    unit_write(out, fline("(1X,A,2I12)", "INGNLS,NGENLS =", s.ingnls + n[kRefusedS], w.ngenls));
    g.refused.fill(0);
    return true;
}

}  // namespace kelvora
