// The property reader kv12rp and the entries it reads itself: springs,
// dampers, masses, rods, shear panels, solids, axisymmetric and heat
// boundary properties, concentrated mass properties, six-by-six stiffness
// vectors, bushings, gaps, the user-matrix properties and PROPSET.
#include "input/property_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "input/beam_property_reader.hpp"
#include "input/input_messages.hpp"
#include "input/shell_property_reader.hpp"
#include "util/small_dense.hpp"

namespace kelvora {

PropertyReaderState property_reader;

namespace {

// Entry codes of the reader.
constexpr int kProd = 14;
constexpr int kPbar = 15;
constexpr int kPshell = 16;
constexpr int kPsolid = 17;
constexpr int kPelas = 18;
constexpr int kPconm3 = 65;
constexpr int kPbeam = 67;
constexpr int kPhbdy = 75;
constexpr int kPshear = 84;
constexpr int kPdamp = 88;
constexpr int kPmass = 89;
constexpr int kPvisc = 90;
constexpr int kPelash = 305;
constexpr int kPcomp = 311;
constexpr int kPaxis = 313;
constexpr int kPvector = 327;
constexpr int kPbarl = 345;
constexpr int kPlotel = 347;
constexpr int kPropset = 360;
constexpr int kPbush = 365;
constexpr int kPbeaml = 376;
constexpr int kPk2uu = 383;
constexpr int kPm2uu = 384;
constexpr int kPgap = 386;

constexpr int kMainCodes[] = {kProd,   kPbar,   kPshell, kPsolid, kPelas,  kPconm3,
                              kPbeam,  kPhbdy,  kPshear, kPdamp,  kPmass,  kPvisc,
                              kPelash, kPcomp,  kPaxis,  kPvector, kPbarl, kPlotel,
                              kPropset, kPbush, kPbeaml, kPk2uu,  kPm2uu,  kPgap};

bool is_bar_beam(int code) {
    return code == kPbar || code == kPbarl || code == kPbeam || code == kPbeaml;
}

// Field types of each line (field 1 is the name, not examined).
constexpr FieldTypeCodes kProdTypes = {"PROD", "IGT0", "IGT0", "RGT0", "REQ0B", "REQ0B", "RGE0B", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPshearTypes = {"PSHEAR", "IGT0", "IGT0B", "RGT0", "RGE0B", "RGE0B", "RGE0B", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPsolidTypes = {"PSOLID", "IGT0", "IGT0", "IM1GEB", "ANY", "ANY", "ANY", "ANY", "BLNK", "ANY"};
constexpr FieldTypeCodes kPaxisTypes = {"PAXIS", "IGT0", "IGT0", "RGT0B", "BLNK", "BLNK", "RGE0B", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPhbdyTypes = {"PHBDY", "IGT0", "IGT0B", "RGE0B", "BLNK", "REALB", "REALB", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kPelasTypes = {"PELAS", "IGT0", "REA", "REALB", "REALB", "IGT0B", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPelashTypes = {"PELASH", "IGT0", "REA", "BLNK", "BLNK", "IGT0B", "REALB", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPdampTypes = {"PDAMP", "IGT0", "REA", "IGT0B", "REALB", "IGT0B", "REALB", "IGT0B", "REALB", "ANY"};
constexpr FieldTypeCodes kPmassTypes = {"PMASS", "IGT0", "REA", "IGT0B", "REALB", "IGT0B", "REALB", "IGT0B", "REALB", "ANY"};
constexpr FieldTypeCodes kPviscTypes = {"PVISC", "IGT0", "REALB", "REALB", "BLNK", "IGT0B", "REALB", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kPconm3Types = {"PCONM3", "IGT0", "IM1GEB", "RGT0", "REALB", "REALB", "REALB", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPconm3ContTypes = {"+", "RGE0B", "REALB", "RGE0B", "REALB", "REALB", "RGE0B", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPvectorTypes = {"PVECTO", "IGT0", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPvectorCont1Types = {"+", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPvectorCont2Types = {"+", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kPbushTypes = {"PBUSH", "IGT0", "BCD", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPbushContTypes = {"+", "BLNK", "BCD", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPgapTypes = {"PGAP", "IGT0", "REALB", "RGE0B", "RGT0", "RGE0B", "RGE0B", "RGE0B", "RGE0B", "ANY"};
constexpr FieldTypeCodes kPgapContTypes = {"+", "REALB", "REALB", "RGE0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPk2uuTypes = {"PK2UU", "IGT0", "RNE0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPm2uuTypes = {"PM2UU", "IGT0", "RGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPropsetTypes = {"PROPSE", "IGT0", "NBC", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kPropsetContTypes = {"+", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};

// A diagonal term or eigenvalue below this counts as negative.
constexpr double kNegativeTolerance = -1.0e-10;

// The single precision constant 1.0e-14 of the PGAP default KB = KA x 1.0e-14.
constexpr double kGapStiffnessRatio = static_cast<double>(1.0e-14f);

// ---- Entries of one or more properties per line ------------------------------

void read_prod(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int nbad = p.check(kProdTypes);
    const int r = p.main_row(nbad, p.st.inprd, 1);
    if (r == 0) return;
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(3);
    p.prop(r, 1) = c.rval(4);
    p.prop(r, 2) = c.rval(7);
}

void read_pshear(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int nbad = p.check(kPshearTypes);
    const int r = p.main_row(nbad, p.st.inpsp, 8);
    if (r == 0) return;
    p.iprop(r, 1) = c.ival(3);
    p.prop(r, 1) = c.rval(5);
    p.prop(r, 2) = c.rval(4);
    p.prop(r, 3) = c.rval(6);
    p.prop(r, 4) = c.rval(7);
}

void read_psolid(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int nbad = p.check(kPsolidTypes);
    // Fields 5 to 8 (integration and stress options) are not supported.
    for (int k = 5; k <= 8; ++k) {
        if (c.given(k)) {
            p.warning(129462);
            break;
        }
    }
    const int r = p.main_row(nbad, p.st.inpsl, 4);
    if (r == 0) return;
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(4);
    p.iprop(r, 3) = c.ival(3);
}

void read_paxis(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int nbad = p.check(kPaxisTypes);
    const int r = p.main_row(nbad, p.st.inpaxi, 14);
    if (r == 0) return;
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(3);
    p.prop(r, 1) = c.is_real(4) ? c.rval(4) : 1.0;
}

void read_phbdy(PropertyLine& p) {
    ReaderCard& c = p.card;
    int nbad = p.check(kPhbdyTypes);
    if (c.is_real(6) && (c.rval(6) < 0.0 || c.rval(6) > 1.0)) {
        p.error(129042);
        ++nbad;
    }
    const int r = p.main_row(nbad, p.st.inphb, 7);
    if (r == 0) return;
    p.iprop(r, 1) = c.ival(3);
    p.prop(r, 1) = c.rval(4);
    p.prop(r, 2) = c.rval(7);
    p.prop(r, 3) = c.rval(8);
    p.prop(r, 4) = c.rval(6);
}

// PELAS: up to two springs (PID, K, GE, S) per line.
void read_pelas(PropertyLine& p) {
    ReaderCard& c = p.card;
    int nbad = p.check(kPelasTypes);
    const bool pid2 = c.given(6);
    if (pid2 != c.given(7)) {
        p.error(129016);
        ++nbad;
    }
    if (!pid2 && c.given(9)) {
        p.error(129016);
        ++nbad;
    }
    if (!pid2 && c.given(8)) {
        p.error(129118);
        ++nbad;
    }
    int& ordinal = p.w.pelas_ordinal;
    const int r = p.main_row(nbad, ordinal, 5);
    if (r == 0) return;
    auto store = [&](int row, int k_field, int ge_field, int s_field) {
        p.prop(row, 1) = c.rval(k_field);
        p.prop(row, 2) = c.rval(s_field);
        p.prop(row, 3) = c.rval(ge_field);
    };
    store(r, 3, 4, 5);
    if (pid2) store(p.next_row(c.ival(6), 5, ordinal), 7, 8, 9);
}

void read_pelash(PropertyLine& p) {
    ReaderCard& c = p.card;
    int nbad = p.check(kPelashTypes);
    const bool pid2 = c.given(6);
    if (pid2 != c.given(7)) {
        p.error(129016);
        ++nbad;
    }
    int r = p.main_row(nbad, p.st.inpeh, 12);
    if (r == 0) return;
    p.prop(r, 1) = c.rval(3);
    if (pid2) {
        r = p.next_row(c.ival(6), 12, p.st.inpeh);
        p.prop(r, 1) = c.rval(7);
    }
}

// PDAMP and PMASS: up to four (PID, value) pairs per line.
void read_pdamp_pmass(PropertyLine& p, int type, const FieldTypeCodes& types, int& ordinal) {
    ReaderCard& c = p.card;
    int nbad = p.check(types);
    for (int k = 4; k <= 8; k += 2) {
        if (c.given(k) != c.given(k + 1)) {
            p.error(129016);
            ++nbad;
            break;
        }
    }
    int r = p.main_row(nbad, ordinal, type);
    if (r == 0) return;
    p.prop(r, 1) = c.rval(3);
    for (int k = 4; k <= 8; k += 2) {
        if (!c.given(k)) continue;
        r = p.next_row(c.ival(k), type, ordinal);
        p.prop(r, 1) = c.rval(k + 1);
    }
}

void read_pvisc(PropertyLine& p) {
    ReaderCard& c = p.card;
    int nbad = p.check(kPviscTypes);
    if (!c.given(3) && !c.given(4)) {
        p.error(129016);
        ++nbad;
    }
    const bool pid2 = c.given(6);
    if (pid2 && !c.given(7) && !c.given(8)) {
        p.error(129016);
        ++nbad;
    }
    int r = p.main_row(nbad, p.st.inpvi, 11);
    if (r == 0) return;
    p.prop(r, 1) = c.rval(3);
    p.prop(r, 2) = c.rval(4);
    if (pid2) {
        r = p.next_row(c.ival(6), 11, p.st.inpvi);
        p.prop(r, 1) = c.rval(7);
        p.prop(r, 2) = c.rval(8);
    }
}

// ---- Entries with continuation lines ------------------------------------------

void read_pconm3(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int nbad = p.check(kPconm3Types);
    const int r = p.main_row(nbad, p.st.inpcm, 6);
    if (r == 0) return;
    p.iprop(r, 1) = c.ival(3);
    p.prop(r, 1) = c.rval(5);
    p.prop(r, 2) = c.rval(6);
    p.prop(r, 3) = c.rval(7);
    p.prop(r, 4) = c.rval(4);
}

// The inertia line: I11, I21, I22, I31, I32, I33; the inertia matrix must be
// positive semi-definite.
void read_pconm3_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    if (p.check(kPconm3ContTypes) != 0) return;
    const int r = p.row();
    for (int k = 0; k < 6; ++k) p.prop(r, 5 + k) = c.rval(2 + k);
    const double i11 = c.rval(2), i21 = c.rval(3), i22 = c.rval(4);
    const double i31 = c.rval(5), i32 = c.rval(6), i33 = c.rval(7);
    const std::array<double, 9> rm = {i11, -i21, -i31, -i21, i22, -i32, -i31, -i32, i33};
    std::array<double, 3> pv{};
    std::array<double, 9> z{};
    kv04pv(pv, z, rm);
    if (std::any_of(pv.begin(), pv.end(), [](double v) { return v < kNegativeTolerance; })) {
        c.arg(1) = kPconm3;
        for (int k = 0; k < 3; ++k) c.rarg_at(k + 1) = pv[static_cast<std::size_t>(k)];
        p.warning(129025);
    }
}

// A negative diagonal term of a PVECTOR matrix; reported without raising
// the warning count.
void pvector_diagonal(PropertyLine& p, int pid, double term) {
    if (term >= kNegativeTolerance) return;
    p.card.arg(1) = kPvector;
    p.card.arg(2) = pid;
    p.card.rarg_at(1) = term;
    kv1299(kPropertyRoutine, -129231, p.card.iarg, p.card.rarg);
}

void read_pvector(PropertyLine& p) {
    ReaderCard& c = p.card;
    p.check(kPvectorTypes);
    // Stored whatever the field check found.
    const int r = p.next_row(c.ival(2), 15, p.st.inpvc);
    for (int k = 3; k <= 9; ++k) p.prop(r, k - 2) = c.rval(k);
    pvector_diagonal(p, c.ival(2), c.rval(3));  // K11
    pvector_diagonal(p, c.ival(2), c.rval(9));  // K22
}

void read_pvector_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int r = p.row();
    const int pid = p.idprop(r, 2);
    if (c.lcont == 1) {
        const int nbad = p.check(kPvectorCont1Types);
        pvector_diagonal(p, pid, c.rval(6));  // K33, term 12
        if (nbad != 0) return;
        for (int k = 2; k <= 9; ++k) p.prop(r, k + 6) = c.rval(k);
    } else if (c.lcont == 2) {
        const int nbad = p.check(kPvectorCont2Types);
        pvector_diagonal(p, pid, c.rval(2));  // K44, term 16
        pvector_diagonal(p, pid, c.rval(5));  // K55, term 19
        pvector_diagonal(p, pid, c.rval(7));  // K66, term 21
        if (nbad != 0) return;
        for (int k = 2; k <= 8; ++k) p.prop(r, k + 14) = c.rval(k);
    }
    // Further continuation lines are passed over.
}

// The PBUSH flag of field 3: 1 K, 2 B, 3 GE, 4 RCV, 0 any other.
int pbush_flag(const ReaderCard& c) {
    const std::string f = c.upper(3, 4);
    if (f == "K   ") return 1;
    if (f == "B   ") return 2;
    if (f == "GE  ") return 3;
    if (f == "RCV ") return 4;
    return 0;
}

void read_pbush_line(PropertyLine& p, bool main_line) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    int nbad = p.check(main_line ? kPbushTypes : kPbushContTypes);
    int r = 0;
    if (main_line) {
        st.pbush_used = {};
        st.pbush_pid = c.ival(2);
        r = p.take_row(st.inpbs);
        // Defaults of SA, ST, EA and ET.
        for (int k = 14; k <= 17; ++k) p.prop(r, k) = 1.0;
    } else {
        r = p.row();
    }
    const int flag = pbush_flag(c);
    bool ge_extra = false;
    if (flag == 0) {
        p.error(129496);
        ++nbad;
    } else {
        if (flag == 3) {
            for (int k = 5; k <= 9; ++k) ge_extra = ge_extra || c.given(k);
            if (ge_extra) {
                if (main_line) {
                    p.error(129497);
                    ++nbad;
                } else {
                    p.warning(129497);
                }
            }
        }
        if (st.pbush_used[static_cast<std::size_t>(flag)]) {
            c.arg(2) = st.pbush_pid;
            c.arg(3) = flag;
            p.error(129498);
            ++nbad;
        }
        st.pbush_used[static_cast<std::size_t>(flag)] = true;
    }
    if (nbad != 0) return;
    if (main_line) p.describe(r, c.ival(2), 17, st.inpbs);
    auto put = [&](int first_field, int last_field, int first_col) {
        for (int k = first_field; k <= last_field; ++k)
            if (c.kind(k) != kFieldEmpty) p.prop(r, first_col + k - first_field) = c.rval(k);
    };
    switch (flag) {
        case 1: put(4, 9, 1); break;
        case 2: put(4, 9, 7); break;
        case 3: put(4, 4, 13); break;
        case 4: put(4, 7, 14); break;
        default: break;
    }
}

void read_pgap(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int nbad = p.check(kPgapTypes);
    const int r = p.main_row(nbad, p.st.inpgap, 20);
    if (r == 0) return;
    const double ka = c.rval(5);
    const double mu1 = c.given(8) ? c.rval(8) : 0.0;
    p.prop(r, 1) = c.given(3) ? c.rval(3) : 0.0;
    p.prop(r, 2) = c.given(4) ? c.rval(4) : 0.0;
    p.prop(r, 3) = ka;
    p.prop(r, 4) = c.given(6) ? c.rval(6) : ka * kGapStiffnessRatio;
    p.prop(r, 5) = c.given(7) ? c.rval(7) : mu1 * ka;
    p.prop(r, 6) = mu1;
    p.prop(r, 7) = c.given(9) ? c.rval(9) : mu1;
    p.prop(r, 8) = 0.0;
    p.prop(r, 9) = 100.0;
    p.prop(r, 10) = 0.001;
}

// TMAX, MAR and TRMIN; a blank field keeps its default.
void read_pgap_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    if (p.check(kPgapContTypes) != 0) return;
    const int r = p.row();
    p.prop(r, 8) = c.given(2) ? c.rval(2) : 0.0;
    p.prop(r, 9) = c.given(3) ? c.rval(3) : 100.0;
    p.prop(r, 10) = c.given(4) ? c.rval(4) : 0.001;
}

void read_user_matrix_property(PropertyLine& p, int type, const FieldTypeCodes& types, int& ordinal) {
    ReaderCard& c = p.card;
    const int nbad = p.check(types);
    const int r = p.main_row(nbad, ordinal, type);
    if (r == 0) return;
    p.prop(r, 1) = c.given(3) ? c.rval(3) : 1.0;
}

// ---- PROPSET ---------------------------------------------------------------------

void propset_row(PropertyLine& p, int pid) {
    PropertyReaderState& st = p.st;
    const IntRows iprset("IPRSET", 3);
    ++st.inprs;
    iprset(st.inprs, 1) = st.ipset;
    iprset(st.inprs, 2) = st.iptype;
    iprset(st.inprs, 3) = pid;
}

void read_propset(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    int nbad = p.check(kPropsetTypes);
    st.pset_ended = false;
    for (int k = 5; k <= 9; ++k) st.pset_ended = st.pset_ended || !c.given(k);
    if (nbad == 0 && !c.is_text(5)) {
        bool blank = false;
        for (int k = 5; k <= 9; ++k) {
            if (!c.given(k)) {
                blank = true;
            } else if (blank) {
                c.arg(2) = k;
                p.error(129019);
                ++nbad;
            }
        }
    }
    st.ipset = c.ival(2);
    if (nbad != 0) {
        // No type for the continuation lines of a rejected set.
        st.iptype = 0;
        return;
    }
    std::string name = c.upper(3, 8);
    st.iptype = kv1259(name);
    if (st.iptype == 0) p.error(129431);
    propset_row(p, c.ival(4));
    for (int k = 5; k <= 9 && c.is_int(k); ++k) propset_row(p, c.ival(k));
}

void read_propset_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    int nbad = p.check(kPropsetContTypes);
    for (int k = 2; k <= 9; ++k) {
        if (!c.given(k)) {
            st.pset_ended = true;
        } else if (st.pset_ended) {
            c.arg(1) = kPropset;
            c.arg(2) = k;
            p.error(129019);
            ++nbad;
        }
    }
    if (nbad != 0 || !c.is_int(2)) return;
    for (int k = 2; k <= 9 && c.is_int(k); ++k) propset_row(p, c.ival(k));
}

// ---- Dispatch ----------------------------------------------------------------------

void read_continuation(PropertyLine& p) {
    const int entry = p.card.lcard;
    if (is_bar_beam(entry)) {
        read_bar_beam_line(p);
        return;
    }
    switch (entry) {
        case kPshell: read_pshell_continuation(p); break;
        case kPcomp: read_pcomp_continuation(p); break;
        case kPconm3: read_pconm3_continuation(p); break;
        case kPvector: read_pvector_continuation(p); break;
        case kPbush: read_pbush_line(p, false); break;
        case kPgap: read_pgap_continuation(p); break;
        case kPropset: read_propset_continuation(p); break;
        default:
            // An entry that takes no continuation line.
            p.error(129466);
            break;
    }
}

void handle_line(PropertyLine& p) {
    switch (p.code()) {
        case 0: read_continuation(p); break;
        case kProd: read_prod(p); break;
        case kPshear: read_pshear(p); break;
        case kPsolid: read_psolid(p); break;
        case kPaxis: read_paxis(p); break;
        case kPhbdy: read_phbdy(p); break;
        case kPelas: read_pelas(p); break;
        case kPelash: read_pelash(p); break;
        case kPdamp: read_pdamp_pmass(p, 9, kPdampTypes, p.w.pdamp_ordinal); break;
        case kPmass: read_pdamp_pmass(p, 10, kPmassTypes, p.w.pmass_ordinal); break;
        case kPvisc: read_pvisc(p); break;
        case kPconm3: read_pconm3(p); break;
        case kPvector: read_pvector(p); break;
        case kPbush: read_pbush_line(p, true); break;
        case kPgap: read_pgap(p); break;
        case kPk2uu: read_user_matrix_property(p, 18, kPk2uuTypes, p.st.inpkuu); break;
        case kPm2uu: read_user_matrix_property(p, 19, kPm2uuTypes, p.st.inpmuu); break;
        case kPropset: read_propset(p); break;
        case kPshell: read_pshell_main(p); break;
        case kPcomp: read_pcomp_main(p); break;
        case kPlotel: break;  // passed over
        default:
            if (is_bar_beam(p.code())) read_bar_beam_line(p);
            break;
    }
}

}  // namespace

// ---- PropertyLine --------------------------------------------------------------------

PropertyLine::PropertyLine(BulkReadContext& c, PropertyReaderState& state, PropertyDriverWords& words)
    : ctx(c),
      st(state),
      w(words),
      card(state.card),
      idprop("IDPROP", 4),
      iprop("IPROP", words.iprop_width),
      prop("PROP", words.prop_width) {}

int PropertyLine::take_row(int& ordinal) {
    ++w.property_rows;
    ++ordinal;
    return w.property_rows;
}

void PropertyLine::describe(int r, int pid, int type, int ordinal) const {
    idprop(r, 1) = r;
    idprop(r, 2) = pid;
    idprop(r, 3) = type;
    idprop(r, 4) = ordinal;
}

int PropertyLine::main_row(int nbad, int& ordinal, int type) {
    const int r = take_row(ordinal);
    if (nbad != 0) return 0;
    describe(r, card.ival(2), type, ordinal);
    return r;
}

int PropertyLine::next_row(int pid, int type, int& ordinal) {
    const int r = take_row(ordinal);
    describe(r, pid, type, ordinal);
    return r;
}

int PropertyLine::take_extra_row() {
    if (st.inprop < w.npe) st.inprop = w.npe;
    ++st.inprop;
    return st.inprop;
}

// ---- kv12rp ----------------------------------------------------------------------------

void kv12rp(BulkReadContext& ctx, PropertyDriverWords& words) {
    PropertyReaderState& st = property_reader;
    if (st.inprop == 0) st.inprop = words.npe;
    auto handle = [&](int) {
        PropertyLine line(ctx, st, words);
        handle_line(line);
    };
    auto takes = [&](int next) {
        if (ctx.pending_continuation == 1) {
            // The PBARL read last has no continuation line.
            ctx.pending_continuation = 0;
            st.card.arg(1) = kPbarl;
            reader_error(kPropertyRoutine, ctx, st.card, 129330);
        }
        if (next == kPelash || next == kPcomp) return false;
        return std::find(std::begin(kMainCodes), std::end(kMainCodes), next) != std::end(kMainCodes);
    };
    auto mode = [](int code) { return code == kPcomp ? kCardModeData : kCardModeBulk; };
    bulk_reader_loop(kPropertyRoutine, ctx, st.card, handle, takes, mode);
}

// ---- kv1259 ------------------------------------------------------------------------------

int kv1259(std::string_view name) {
    struct Entry {
        std::string_view name;
        int code;
    };
    static constexpr Entry kSeven[] = {{"PVECTOR", 15}};
    static constexpr Entry kSix[] = {{"PSHELL", 3}, {"PSOLID", 4}, {"PCONM3", 6}, {"PSHEAR", 8}, {"PELASH", 12}};
    static constexpr Entry kFive[] = {{"PELAS", 5},  {"PHBDY", 7},  {"PDAMP", 9},  {"PMASS", 10},
                                      {"PVISC", 11}, {"PCOMP", 13}, {"PAXIS", 14}, {"PBEAM", 16},
                                      {"PBUSH", 17}, {"PK2UU", 18}, {"PM2UU", 19}, {"PWELD", 21}};
    static constexpr Entry kFour[] = {{"PROD", 1}, {"PBAR", 2}, {"PGAP", 20}};
    auto match = [&](std::span<const Entry> names, std::size_t length) {
        if (name.size() < length) return 0;
        for (const Entry& e : names)
            if (name.substr(0, length) == e.name) return e.code;
        return 0;
    };
    // Longest names first: "PBEAML" is PBEAM, "PELASH" of five characters PELAS.
    if (const int code = match(kSeven, 7); code != 0) return code;
    if (const int code = match(kSix, 6); code != 0) return code;
    if (const int code = match(kFive, 5); code != 0) return code;
    return match(kFour, 4);
}

}  // namespace kelvora
