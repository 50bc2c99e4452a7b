// The bar and beam property entries PBAR, PBARL, PBEAM and PBEAML.
#include "input/beam_property_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "input/section_constants.hpp"
#include "input/section_library.hpp"
#include "input/shear_centre.hpp"

namespace kelvora {

BeamPropertyReaderState beam_property_reader;

namespace {

constexpr int kBarType = 2;
constexpr int kBeamType = 16;
// Values of one line that the section library fills (PROP 1..16).
constexpr std::size_t kSectionSlots = 16;
// X/XB of end B.
constexpr double kEndB = 1.0;

constexpr FieldTypeCodes kPbarTypes{"PBAR", "IGT0", "IGT0", "RGT0", "RGT0",
                                    "RGT0", "RGE0B", "RGE0B", "BLNK", "ANY"};
constexpr FieldTypeCodes kPbarShearTypes{"+", "RGE0B", "RGE0B", "REALB", "BLNK",
                                         "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kEightReals{"+", "REALB", "REALB", "REALB", "REALB",
                                     "REALB", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPbarlTypes{"PBARL", "IGT0", "IGT0", "BCD", "BCD",
                                     "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPbarlDimensionTypes{"+", "RGE0B", "RGE0B", "RGE0B", "RGE0B",
                                              "RGE0B", "RGE0B", "RGE0B", "RGE0B", "ANY"};
constexpr FieldTypeCodes kPbeamTypes{"PBEAM", "IGT0", "IGT0", "RGT0", "RGT0",
                                     "RGT0", "REALB", "RGE0B", "RGE0B", "ANY"};
constexpr FieldTypeCodes kPbeamSectionTypes{"+", "BCD", "RGT0", "RGT0B", "RGT0B",
                                            "RGT0B", "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPbeamlTypes{"PBEAML", "IGT0", "IGT0", "BCD", "BCD",
                                      "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kPbeamlListTypes{"+", "RGE0C", "RGE0C", "RGE0C", "RGE0C",
                                          "RGE0C", "RGE0C", "RGE0C", "RGE0C", "ANY"};

// PBEAM continuation kinds (and IFLGBM after each).
constexpr int kEndAPoints = 1;
constexpr int kSectionLine = 2;
constexpr int kSectionPoints = 3;
constexpr int kLastTwoFirst = 4;
constexpr int kLastTwoSecond = 5;

// PBEAML list positions: -1 SO, 0 X/XB, 1..n dimensions, n + 1 NSM; after
// the NSM the position is set back so that the next value is an SO.
constexpr int kAfterNsm = -2;
constexpr int kSoPosition = -1;
constexpr int kStationPosition = 0;

// The library of a GROUP field: CSLIB1 1; CSLIB2, a blank field or ZIRADO0
// 2; any other group 0.
int section_library_of(const ReaderCard& card) {
    const std::string group = card.upper(4, 7);
    if (group.starts_with("CSLIB1")) return kCslib1;
    if (group.starts_with("CSLIB2") || group[0] == ' ' || group == "ZIRADO0") return kCslib2;
    return 0;
}

// The number of dimensions of a section; 0 for an unknown library or type.
int section_dimensions(int library, int type) {
    int ndim = 0;
    std::string library_name, type_name;
    if (library > 0 && type > 0) kv12nd(library, type, ndim, library_name, type_name);
    return ndim;
}

// Library and type of a PBARL or PBEAML main line into the driver's words.
// The group is reported when it is not a library; an unknown name is
// reported by kv12bl. Either leaves the type 0.
void read_section_name(PropertyLine& p, int kind) {
    ReaderCard& c = p.card;
    const int library = section_library_of(c);
    if (library == 0) p.error(129326);
    int type = 0;
    if (library != 0) kv12bl(kind, library, type, c.upper(5, 6), p.ctx.errors, p.ctx.iwarn, p.ctx.info);
    p.w.section_library = library;
    p.w.section_type = type;
}

// The row the next take_extra_row() gives, when the tables hold it.
bool extra_row_free(const PropertyLine& p) {
    const int next = std::max(p.st.inprop, p.w.npe) + 1;
    return next <= p.iprop.rows() && next <= p.prop.rows();
}

// The next extra row; 0 with error 129016 (naming the entry) when the
// tables the prescan sized hold no further row.
int take_section_row(PropertyLine& p, int entry) {
    if (extra_row_free(p)) return p.take_extra_row();
    p.card.arg(1) = entry;
    p.error(129016);
    return 0;
}

std::span<double> prop_slots(const PropertyLine& p, int row) {
    return {&p.prop(row, 1), kSectionSlots};
}

double stiffness_determinant(double i1, double i2, double i12) { return i1 * i2 - i12 * i12; }

// ---- PBAR ---------------------------------------------------------------------------

void read_pbar(PropertyLine& p) {
    ReaderCard& c = p.card;
    p.check(kPbarTypes);
    const int r = p.next_row(c.ival(2), kBarType, p.st.inpbm);
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(3);
    p.prop(r, 1) = c.rval(8);
    p.prop(r, 2) = c.rval(4);
    p.prop(r, 3) = c.rval(7);
    p.prop(r, 4) = c.rval(5);
    p.prop(r, 5) = c.rval(6);
    for (int col = 6; col <= 8; ++col) p.prop(r, col) = 0.0;
}

void read_pbar_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int r = p.row();
    if (c.lcont == 1) {
        if (p.check(kEightReals) != 0) return;
        for (int k = 2; k <= 9; ++k) p.prop(r, k + 7) = c.rval(k);
        return;
    }
    if (c.lcont != 2) return;  // later continuation lines are passed over
    if (p.check(kPbarShearTypes) != 0) return;
    if (p.w.sol_level == 0) {
        // Shear areas as given.
        p.prop(r, 7) = c.rval(2);
        p.prop(r, 8) = c.rval(3);
    } else {
        // Shear factors K1, K2 times the area.
        p.prop(r, 7) = c.rval(2) * p.prop(r, 2);
        p.prop(r, 8) = c.rval(3) * p.prop(r, 2);
    }
    p.prop(r, 6) = c.rval(4);
    if (stiffness_determinant(p.prop(r, 4), p.prop(r, 5), p.prop(r, 6)) <= 0.0) {
        c.arg(1) = kPbarCode;
        p.error(120008);
    }
    if (p.prop(r, 6) != 0.0 && (p.prop(r, 7) > 0.0 || p.prop(r, 8) > 0.0)) {
        c.arg(1) = kPbarCode;
        c.arg(2) = p.idprop(r, 2);
        p.warning(129177);
        p.prop(r, 7) = 0.0;
        p.prop(r, 8) = 0.0;
    }
}

// ---- PBARL --------------------------------------------------------------------------

void read_pbarl(PropertyLine& p) {
    ReaderCard& c = p.card;
    BeamPropertyReaderState& bs = beam_property_reader;
    const int before = p.ctx.errors;
    p.check(kPbarlTypes);
    read_section_name(p, 1);
    const int r = p.next_row(c.ival(2), kBarType, p.st.inpbm);
    p.ctx.pending_continuation = 1;
    p.st.csd.fill(0.0);
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(3);
    p.iprop(r, 7) = p.w.section_library;
    p.iprop(r, 8) = p.w.section_type;
    bs.entry_errors = p.ctx.errors - before;
}

void read_pbarl_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    const BeamPropertyReaderState& bs = beam_property_reader;
    if (c.lcont != 1) return;  // only the first continuation line is read
    const int before = p.ctx.errors;
    p.ctx.pending_continuation = 0;
    p.check(kPbarlDimensionTypes);
    const int library = p.w.section_library;
    const int type = p.w.section_type;
    const int n = section_dimensions(library, type);
    // An unknown library or type has been reported on the main line; with
    // no dimension count there is no section to read.
    if (n == 0) return;
    bool missing = false;
    for (int k = 2; k <= n + 1; ++k)
        if (c.is_text(k) || !(c.rval(k) > 0.0)) missing = true;
    if (missing) {
        c.arg(1) = kPbarlCode;
        c.arg(2) = library;
        c.arg(3) = type;
        p.error(129328);
    }
    // Only an entry without errors of its own gets its section computed.
    if (bs.entry_errors + (p.ctx.errors - before) != 0) return;
    const int r = p.row();
    std::array<double, 16>& csd = p.st.csd;
    for (int k = 0; k <= n; ++k) csd[static_cast<std::size_t>(k)] = c.rval(k + 2);
    for (int k = 0; k < 6; ++k) p.prop(r, 17 + k) = csd[static_cast<std::size_t>(k)];
    int status = 0;
    kv12lb(kSectionOfPbarl, library, type, n, csd, prop_slots(p, r), status);
    p.ctx.errors += status;
}

// ---- PBEAM --------------------------------------------------------------------------

void read_pbeam(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    const int nbad = p.check(kPbeamTypes);
    st.iflgbm = 0;
    st.ilmaxr = 1;
    st.ifgnsm = 0;
    beam_property_reader.section_row = 0;
    if (p.w.beam_sections_max <= 0) p.w.beam_sections_max = 1;
    const int r = p.take_row(st.inpgbm);
    p.iprop(r, 6) = 0;
    if (nbad != 0) return;
    p.describe(r, c.ival(2), kBeamType, st.inpgbm);
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(3);
    p.prop(r, 1) = c.rval(9);
    p.prop(r, 2) = c.rval(4);
    p.prop(r, 3) = c.rval(8);
    p.prop(r, 4) = c.rval(5);
    p.prop(r, 5) = c.rval(6);
    p.prop(r, 6) = c.rval(7);
    p.prop(r, 7) = 1.0;
    p.prop(r, 8) = 1.0;
    st.ifgnsm = c.rval(9) > 0.0 ? 1 : 0;
    if (stiffness_determinant(c.rval(5), c.rval(6), c.rval(7)) <= 0.0) {
        c.arg(1) = kPbeamCode;
        p.error(120008);
    }
}

// The kind of a PBEAM continuation line from what the line before it was.
int pbeam_line_kind(PropertyLine& p) {
    const PropertyReaderState& st = p.st;
    const bool so_given = p.card.is_text(2);
    switch (st.iflgbm) {
        case 0:
            return so_given ? kSectionLine : kEndAPoints;
        case kEndAPoints:
        case kSectionPoints:
            return so_given ? kSectionLine : kLastTwoFirst;
        case kSectionLine:
            if (st.iflgb1 == 1) return kSectionPoints;
            return so_given ? kSectionLine : kLastTwoFirst;
        case kLastTwoFirst:
            return kLastTwoSecond;
        default:
            // Nothing may follow the last two lines.
            p.card.arg(1) = kPbeamCode;
            p.error(129245);
            return kLastTwoSecond;
    }
}

void pbeam_section_line(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    BeamPropertyReaderState& bs = beam_property_reader;
    const int r = p.row();
    const int previous = bs.section_row;
    const int s = take_section_row(p, kPbeamCode);
    bs.section_row = s;
    if (s != 0) {
        p.iprop(r, 6) += 1;
        if (p.iprop(r, 6) == 1 || previous == 0)
            p.iprop(r, 4) = s;
        else
            p.iprop(previous, 4) = s;
        if (p.iprop(r, 6) > kPbeamSectionLines) {
            c.arg(1) = kPbeamCode;
            p.error(129248);
        }
    }
    const std::string so = c.upper(2, 4);
    int so_choice = -1;
    if (so == "YES ") so_choice = 1;
    else if (so == "YESA") so_choice = 2;
    else if (so == "NO  ") so_choice = 0;
    // After "YES" the next line holds the station's stress recovery points.
    if (so_choice == 1) st.iflgb1 = 1;
    const int nbad = p.check(kPbeamSectionTypes);
    if (so_choice < 0) {
        c.arg(1) = kPbeamCode;
        p.error(129246);
        return;
    }
    if (nbad != 0 || s == 0) return;
    p.iprop(s, 3) = so_choice;
    if (so_choice != 0) {
        st.ilmaxr += 1;
        p.w.beam_sections_max = std::max(p.w.beam_sections_max, st.ilmaxr);
    }
    const double x = c.rval(3);
    if (x > kEndB) {
        c.arg(1) = kPbeamCode;
        p.error(129249);
        p.prop(s, 8) = x;
        return;
    }
    // PROP column and field of NSM, A, J, I1, I2, I12.
    constexpr std::array<std::array<int, 2>, 6> kValues{{{1, 9}, {2, 4}, {3, 8}, {4, 5}, {5, 6}, {6, 7}}};
    if (x < kEndB) {
        // An intermediate station: blank values are marked by their digits.
        int blanks = 0;
        for (const auto& [col, field] : kValues) {
            if (c.given(field))
                p.prop(s, col) = c.rval(field);
            else
                blanks = blanks * 10 + col;
        }
        p.iprop(s, 6) = blanks;
        p.prop(s, 7) = 0.0;
        p.prop(s, 8) = x;
    } else {
        // End B: blank values are those of end A.
        for (const auto& [col, field] : kValues) p.prop(s, col) = c.given(field) ? c.rval(field) : p.prop(r, col);
        p.prop(s, 7) = 0.0;
        p.prop(s, 8) = kEndB;
        if (so_choice == 2)
            for (int col = 9; col <= 16; ++col) p.prop(s, col) = p.prop(r, col);
    }
    if (c.given(5) && c.given(6) && c.given(7) &&
        stiffness_determinant(c.rval(5), c.rval(6), c.rval(7)) <= 0.0) {
        c.arg(1) = 0;  // the message names the continuation line
        p.error(120008);
    }
    if (p.prop(s, 1) > 0.0) st.ifgnsm = 1;
}

// Rows of a beam's section chain: row r, then its further sections.
template <typename Visit>
void walk_sections(const PropertyLine& p, int r, Visit visit) {
    int row = r;
    for (int step = 0; row != 0 && step <= kPbeamSectionLines + 1; ++step) {
        if (row < 1 || row > p.iprop.rows() || row > p.prop.rows()) return;
        visit(row);
        row = p.iprop(row, 4);
    }
}

void pbeam_last_two_first(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    const int r = p.row();
    const int t = take_section_row(p, kPbeamCode);
    if (t != 0) p.iprop(r, 5) = t;
    const int nbad = p.check(kEightReals);
    if (c.rval(8) != 0.0 || c.rval(9) != 0.0) {
        // With warping the end sections need a torsion constant.
        walk_sections(p, r, [&](int row) {
            if ((row == r || p.prop(row, 8) == kEndB) && p.prop(row, 3) == 0.0) {
                c.arg(1) = kPbeamCode;
                p.error(129293);
            }
        });
    }
    if (nbad != 0 || t == 0) return;
    p.prop(r, 7) = c.given(2) ? c.rval(2) : 1.0;
    p.prop(r, 8) = c.given(3) ? c.rval(3) : 1.0;
    p.prop(t, 3) = c.rval(4);
    p.prop(t, 4) = c.rval(5);
    if (c.rval(4) != 0.0 || c.rval(5) != 0.0) p.warning(129255);
    p.prop(t, 5) = c.rval(6);
    p.prop(t, 6) = c.given(7) ? c.rval(7) : c.rval(6);
    if (p.prop(t, 5) > 0.0 || p.prop(t, 6) > 0.0) st.ifgnsm = 1;
    p.prop(t, 7) = c.rval(8);
    p.prop(t, 8) = c.given(9) ? c.rval(9) : c.rval(8);
}

void pbeam_last_two_second(PropertyLine& p) {
    ReaderCard& c = p.card;
    const int r = p.row();
    const int t = p.iprop(r, 5);
    const int nbad = p.check(kEightReals);
    const std::string_view word = c.cval(2).substr(0, 4);
    if (word == "YES " || word == "YESA" || word == "NO  ") p.error(129251);
    if (nbad != 0 || t == 0) return;
    auto value = [&](int field, int fallback) { return c.given(field) ? c.rval(field) : c.rval(fallback); };
    p.prop(t, 9) = c.rval(2);
    p.prop(t, 10) = c.rval(3);
    p.prop(t, 11) = value(4, 2);
    p.prop(t, 12) = value(5, 3);
    p.prop(t, 13) = c.rval(6);
    p.prop(t, 14) = c.rval(7);
    p.prop(t, 15) = value(8, 6);
    p.prop(t, 16) = value(9, 7);
    bool centre = false;
    for (int col = 9; col <= 12; ++col)
        if (p.prop(t, col) > 0.0) centre = true;
    if (p.st.ifgnsm == 0 && centre) {
        c.arg(1) = kPbeamCode;
        p.warning(129247);
    }
}

void read_pbeam_continuation(PropertyLine& p) {
    PropertyReaderState& st = p.st;
    const int kind = pbeam_line_kind(p);
    st.iflgbm = kind;
    st.iflgb1 = 0;
    const int r = p.row();
    switch (kind) {
        case kEndAPoints:
            if (p.check(kEightReals) != 0) return;
            for (int k = 2; k <= 9; ++k) p.prop(r, k + 7) = p.card.rval(k);
            break;
        case kSectionLine:
            pbeam_section_line(p);
            break;
        case kSectionPoints: {
            const int s = beam_property_reader.section_row;
            if (p.check(kEightReals) != 0 || s == 0) return;
            for (int k = 2; k <= 9; ++k) p.prop(s, k + 7) = p.card.rval(k);
            break;
        }
        case kLastTwoFirst:
            pbeam_last_two_first(p);
            break;
        default:
            pbeam_last_two_second(p);
            break;
    }
}

// ---- PBEAML -------------------------------------------------------------------------

void read_pbeaml(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    BeamPropertyReaderState& bs = beam_property_reader;
    p.check(kPbeamlTypes);
    read_section_name(p, 2);
    st.iflgbm = 0;
    st.ilmaxr = 0;
    st.ifgnsm = 0;
    st.csd.fill(0.0);
    bs.section_row = 0;
    bs.chain_tail = 0;
    bs.list_ended = false;
    const int r = p.next_row(c.ival(2), kBeamType, st.inpgbm);
    p.iprop(r, 1) = c.ival(3);
    p.iprop(r, 2) = c.ival(3);
    p.iprop(r, 3) = 0;
    p.iprop(r, 7) = p.w.section_library;
    p.iprop(r, 8) = p.w.section_type;
}

// Adds the shear-centre offsets to the stress recovery points of a row.
void shift_points(const PropertyLine& p, int row, double off1, double off2) {
    for (int col = 9; col <= 15; col += 2) {
        p.prop(row, col) += off1;
        p.prop(row, col + 1) += off2;
    }
}

// The section whose dimensions are complete, into its row. Returns false
// when the section library rejected it (the rest of the line is not taken).
bool complete_pbeaml_section(PropertyLine& p, int n, int& line_errors) {
    PropertyReaderState& st = p.st;
    BeamPropertyReaderState& bs = beam_property_reader;
    const std::array<double, 16>& csd = st.csd;
    // Only a section that was begun, within the limit, and whose every
    // dimension is above zero is completed.
    if (st.iflgbm < 1 || st.iflgbm > kPbeamlSections) return true;
    for (int k = 0; k < n; ++k)
        if (!(csd[static_cast<std::size_t>(k)] > 0.0)) return true;
    const int library = p.w.section_library;
    const int type = p.w.section_type;
    const int r = p.row();
    const bool end_a = st.iflgbm == 1;
    const int t = end_a ? 0 : p.iprop(r, 5);
    // A further section needs end A (and its last-two row) in place.
    if (!end_a && t == 0) return true;
    if (!extra_row_free(p)) {
        p.card.arg(1) = kPbeamlCode;
        p.error(129016);
        ++line_errors;
        return true;
    }
    // The constants are computed first, so that a rejected section is not
    // linked into the beam.
    std::array<double, kSectionSlots> slots{};
    if (end_a) std::copy_n(prop_slots(p, r).begin(), kSectionSlots, slots.begin());
    int status = 0;
    kv12lb(kSectionOfPbeaml, library, type, n, csd, slots, status);
    if (status > 0) {
        p.ctx.errors += status;
        return false;
    }
    // Shear areas to shear factors.
    if (slots[1] > 0.0) {
        slots[6] /= slots[1];
        slots[7] /= slots[1];
    }
    const int row = p.take_extra_row();
    int section = r;
    int last_two = t;
    if (end_a) {
        last_two = row;
        p.iprop(r, 4) = 0;
        p.iprop(r, 5) = last_two;
        p.iprop(r, 6) = 0;
    } else {
        section = row;
        p.iprop(r, 6) += 1;
        // Column 4 links end A to the first further section and each
        // section to the next.
        p.iprop(bs.chain_tail != 0 ? bs.chain_tail : r, 4) = section;
        p.iprop(section, 4) = 0;
        p.iprop(section, 1) = 0;
        p.iprop(section, 2) = 0;
        p.iprop(section, 3) = st.ifgnsm;
        p.iprop(section, 5) = 0;
        p.iprop(section, 6) = 0;
    }
    std::copy(slots.begin(), slots.end(), prop_slots(p, section).begin());
    double off1 = 0.0, off2 = 0.0;
    int iflag = 0;
    kv12pb(library, type, csd, section, off1, off2, p.w.thin_wall_unit, iflag, p.ctx.iwarn);
    if (end_a) {
        p.prop(last_two, 13) = off1;
        p.prop(last_two, 14) = off2;
    } else if (std::abs(csd[15] - kEndB) < 1.0e-10) {
        p.prop(last_two, 15) = off1;
        p.prop(last_two, 16) = off2;
    }
    shift_points(p, section, off1, off2);
    if (!end_a) {
        p.prop(section, 7) = 0.0;
        p.prop(section, 8) = csd[15];
    }
    for (int k = 0; k < 6; ++k) p.prop(section, 17 + k) = csd[static_cast<std::size_t>(k)];
    p.ctx.errors += iflag;
    bs.section_row = section;
    bs.chain_tail = section;
    return true;
}

void read_pbeaml_continuation(PropertyLine& p) {
    ReaderCard& c = p.card;
    PropertyReaderState& st = p.st;
    BeamPropertyReaderState& bs = beam_property_reader;
    const int nbad = p.check(kPbeamlListTypes);
    const int n = section_dimensions(p.w.section_library, p.w.section_type);
    // An unknown library or type has been reported on the main line: the
    // list cannot be read without the number of dimensions.
    if (n == 0) return;
    int line_errors = 0;
    auto report = [&](int code, int field) {
        c.arg(1) = kPbeamlCode;
        c.arg(2) = field;
        p.error(code);
        ++line_errors;
    };
    std::array<double, 16>& csd = st.csd;
    auto clear_dimensions = [&] { std::fill(csd.begin(), csd.begin() + 15, 0.0); };
    for (int k = 2; k <= 9; ++k) {
        if (bs.list_ended) {
            if (c.given(k)) report(129607, k);
            continue;
        }
        const int pos = st.ilmaxr + 1;
        st.ilmaxr = pos;
        if (pos == kSoPosition) {
            int flag = 0;
            if (c.is_text(k)) {
                if (st.iflgbm >= kPbeamlSections) report(129604, k);
                const std::string word = c.upper(k, 3);
                if (word == "YES")
                    flag = 1;
                else if (!word.starts_with("NO"))
                    report(129601, k);
            } else if (!c.given(k)) {
                flag = 1;
            } else {
                report(129601, k);
            }
            st.ifgnsm = flag;
        } else if (pos == kStationPosition) {
            if (c.is_real(k)) {
                const double x = c.rval(k);
                if (!(x > 0.0) || x > kEndB) report(129602, k);
                if (st.iflgbm >= kPbeamlSections) report(129604, k);
                csd[15] = x;
            } else if (!c.given(k)) {
                csd[15] = kEndB;
            } else {
                report(129602, k);
            }
        } else if (pos == 1) {
            if (c.is_real(k)) {
                if (st.iflgbm >= kPbeamlSections) report(129604, k);
                st.iflgbm += 1;
                if (!(c.rval(k) > 0.0)) report(129608, k);
                clear_dimensions();
                csd[0] = c.rval(k);
                bs.section_row = 0;
            } else if (!c.given(k)) {
                // A blank first dimension ends the list.
                if (st.iflgbm == 0) report(129606, k);
                clear_dimensions();
                bs.list_ended = true;
                continue;
            } else {
                // No section is begun; an integer fails the field check, a
                // word is reported here.
                clear_dimensions();
                bs.section_row = 0;
                if (c.is_text(k)) report(129608, k);
            }
        } else if (pos <= n) {
            if (c.is_real(k) && c.rval(k) > 0.0)
                csd[static_cast<std::size_t>(pos - 1)] = c.rval(k);
            else if (!c.is_int(k))
                report(129608, k);
        } else {
            // The non-structural mass of the section just completed.
            if ((c.is_real(k) && c.rval(k) < 0.0) || c.is_int(k) || c.is_text(k))
                report(129603, k);
            else if (line_errors == 0 && c.given(k) && bs.section_row != 0)
                p.prop(bs.section_row, 1) = c.rval(k);
            st.ilmaxr = kAfterNsm;
        }
        if (st.ilmaxr == n && nbad == 0 && line_errors == 0)
            if (!complete_pbeaml_section(p, n, line_errors)) return;
    }
}

}  // namespace

bool is_bar_beam_entry(int code) {
    return code == kPbarCode || code == kPbarlCode || code == kPbeamCode || code == kPbeamlCode;
}

void read_bar_beam_line(PropertyLine& p) {
    switch (p.code()) {
        case kPbarCode: read_pbar(p); return;
        case kPbarlCode: read_pbarl(p); return;
        case kPbeamCode: read_pbeam(p); return;
        case kPbeamlCode: read_pbeaml(p); return;
        case 0: break;
        default: return;
    }
    switch (p.card.lcard) {
        case kPbarCode: read_pbar_continuation(p); break;
        case kPbarlCode: read_pbarl_continuation(p); break;
        case kPbeamCode: read_pbeam_continuation(p); break;
        case kPbeamlCode: read_pbeaml_continuation(p); break;
        default: break;
    }
}

}  // namespace kelvora
