// kv12rt and its TPROP and TRESP1 handlers.
#include "design/topology_design_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/card_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

TopologyDesignReaderState topology_design_reader;

namespace {

using Kind = TopologyResponseKind;

constexpr int kCodeTprop = 335;
constexpr int kCodeTresp1 = 336;

// Row widths of the arrays written here.
constexpr int kIddmtWidth = 2;
constexpr int kIdmtWidth = 15;
constexpr int kRdmtWidth = 18;
constexpr int kIdtrs1Width = 2;
constexpr int kIctrs1Width = 8;
constexpr int kItres1Width = 7;

// Optimizer parameter words used as defaults.
constexpr int kChksize = 22;   // IOPRM
constexpr int kTsymid = 33;    // IOPRM
constexpr int kFilt1 = 28;     // ROPRM, FILT2 and FILT3 follow
constexpr int kSmin = 44;      // ROPRM

// Item values of a TRESP1 list that are not ids.
constexpr int kThru = -1;
constexpr int kAll = -2;

// The RELDISP marker added to the component in ITRES1 word 4.
constexpr int kRelativeOffset = 100;

TopologyDesignReaderState& st() { return topology_design_reader; }

// Word w of IOPRM / ROPRM; 0 when the table is missing or shorter.
std::int32_t ioprm(int w) {
    const std::span<const std::int32_t> t = dm_ints("IOPRM");
    return w >= 1 && static_cast<std::size_t>(w) <= t.size() ? t[static_cast<std::size_t>(w - 1)] : 0;
}
double roprm(int w) {
    const std::span<const double> t = dm_doubles("ROPRM");
    return w >= 1 && static_cast<std::size_t>(w) <= t.size() ? t[static_cast<std::size_t>(w - 1)] : 0.0;
}

bool starts_with(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

// ---- TPROP ---------------------------------------------------------------------------

constexpr FieldTypeCodes kTpropTypes{"TPROP", "IGT0",  "IGT0",  "INTBCD", "RGE0",
                                     "RGE0B", "RGT0B", "RGT0B", "INTEB",  "BLNK"};
constexpr FieldTypeCodes kTpropRuleTypes{"+",    "REALB", "REALB", "REALB", "BLNK",
                                         "BLNK", "BLNK",  "BLNK",  "BLNK",  "ANY"};
constexpr FieldTypeCodes kTpropFilterTypes{"+",     "RGE0B", "RGE0B", "RGE0B", "RGE0B",
                                           "INTEB", "BLNK",  "BLNK",  "BLNK",  "ANY"};

// The stiffness-density rules of IDMT word 1.
constexpr int kRulePower = 0;
constexpr int kRuleMix = 1;

void power_defaults(const DblRows& rdmt, int n) {
    rdmt(n, 5) = 3.0;
    rdmt(n, 6) = 1.0e-6;
}

void mix_defaults(const DblRows& rdmt, int n) {
    rdmt(n, 5) = 0.0;
    rdmt(n, 6) = 1.0e-6;
    rdmt(n, 7) = 1.0e-6;
}

void tprop_first(DesignLine& line) {
    ReaderCard& card = line.card;
    BulkReadContext& ctx = line.ctx;
    const int errors0 = ctx.errors;
    const IntRows iddmt("IDDMT", kIddmtWidth);
    const IntRows idmt("IDMT", kIdmtWidth);
    const DblRows rdmt("RDMT", kRdmtWidth);

    line.check(kTpropTypes);
    const double mmin = card.rval(6);
    if (mmin > 1.0) {
        card.arg(2) = 6;
        line.error(129277);
    }
    if (card.rval(5) > 1.0) {
        card.arg(2) = 5;
        line.error(129278);
    }
    const int pid = card.ival(3);
    for (int i = 1; i <= st().intpro; ++i) {
        if (idmt(i, 2) != pid) continue;
        card.arg(2) = pid;
        line.error(129337);
    }

    const int n = ++st().intpro;
    st().tprop_continuations = 0;
    if (ctx.errors != errors0) return;

    if (!card.given(6)) {
        rdmt(n, 2) = -1.0;
    } else if (mmin < 1.0) {
        rdmt(n, 2) = mmin;
    } else {
        // MMIN of exactly 1.0: the rest of the row is still stored.
        line.error(129284);
    }
    rdmt(n, 3) = card.given(7) ? card.rval(7) : -1.0;
    rdmt(n, 4) = card.given(8) ? card.rval(8) : -1.0;

    iddmt(n, 1) = n;
    iddmt(n, 2) = card.ival(2);
    idmt(n, 2) = pid;
    rdmt(n, 1) = card.rval(5);

    if (card.is_text(4)) {
        const std::string rule = card.upper(4, 6);
        if (starts_with(rule, "POWER") || rule == "      ") {
            idmt(n, 1) = kRulePower;
            power_defaults(rdmt, n);
        } else if (starts_with(rule, "MIX")) {
            idmt(n, 1) = kRuleMix;
            mix_defaults(rdmt, n);
        } else {
            card.arg(2) = 4;
            line.error(129258);
        }
    } else {
        const int rule = card.given(4) ? card.ival(4) : 0;
        idmt(n, 1) = rule;
        if (rule == kRulePower) power_defaults(rdmt, n);
        if (rule == kRuleMix) mix_defaults(rdmt, n);
    }

    idmt(n, 6) = card.given(9) ? card.ival(9) : ioprm(kTsymid);
    rdmt(n, 15) = roprm(kSmin);
    rdmt(n, 12) = roprm(kFilt1);
    rdmt(n, 13) = roprm(kFilt1 + 1);
    rdmt(n, 14) = roprm(kFilt1 + 2);
    idmt(n, 7) = ioprm(kChksize);
}

// First continuation line: RV1, RV2, RV3 of the stiffness-density rule.
void tprop_rule_values(DesignLine& line) {
    ReaderCard& card = line.card;
    const int errors0 = line.ctx.errors;
    line.check(kTpropRuleTypes);
    st().tprop_continuations = 1;
    if (line.ctx.errors != errors0) return;

    const int n = st().intpro;
    const IntRows idmt("IDMT", kIdmtWidth);
    const DblRows rdmt("RDMT", kRdmtWidth);
    const auto value = [&card](int k, double blank) { return card.given(k) ? card.rval(k) : blank; };
    switch (idmt(n, 1)) {
        case kRulePower: {
            const double rv1 = value(2, 3.0);
            if (rv1 >= 1.0)
                rdmt(n, 5) = rv1;
            else
                line.error(129288);
            const double rv2 = value(3, 1.0e-6);
            if (rv2 < 1.0)
                rdmt(n, 6) = rv2;
            else
                line.error(129302);
            rdmt(n, 7) = card.rval(4);
            break;
        }
        case kRuleMix: {
            const double rv1 = value(2, 0.0);
            if (rv1 >= 0.0 && rv1 <= 1.0)
                rdmt(n, 5) = rv1;
            else
                line.error(129285);
            const double rv2 = value(3, 1.0e-6);
            if (rv2 >= 1.0e-6 && rv2 <= 1.0)
                rdmt(n, 6) = rv2;
            else
                line.error(129286);
            const double rv3 = value(4, 1.0e-6);
            if (rv3 >= 1.0e-6 && rv3 <= 1.0)
                rdmt(n, 7) = rv3;
            else
                line.error(129287);
            break;
        }
        default:
            rdmt(n, 5) = value(2, 0.0);
            rdmt(n, 6) = value(3, 1.0e-6);
            rdmt(n, 7) = value(4, 1.0e-6);
            break;
    }
}

// Second continuation line: SMIN, FILT1-FILT3 and CHKSIZE replace their
// defaults where given.
void tprop_filters(DesignLine& line) {
    ReaderCard& card = line.card;
    const int errors0 = line.ctx.errors;
    line.check(kTpropFilterTypes);
    if (card.is_int(6) && (card.ival(6) < -1 || card.ival(6) > 3)) {
        card.arg(2) = card.ival(6);
        line.error(129522);
    }
    st().tprop_continuations = 2;
    if (line.ctx.errors != errors0) return;

    const int n = st().intpro;
    const IntRows idmt("IDMT", kIdmtWidth);
    const DblRows rdmt("RDMT", kRdmtWidth);
    if (card.given(2)) rdmt(n, 15) = card.rval(2);
    if (card.given(3)) rdmt(n, 12) = card.rval(3);
    if (card.given(4)) rdmt(n, 13) = card.rval(4);
    if (card.given(5)) rdmt(n, 14) = card.rval(5);
    if (card.given(6)) idmt(n, 7) = card.ival(6);
}

void tprop_continuation(DesignLine& line) {
    switch (st().tprop_continuations) {
        case 0: tprop_rule_values(line); break;
        case 1: tprop_filters(line); break;
        default: line.error(129466); break;
    }
}

// ---- TRESP1 --------------------------------------------------------------------------

struct RtypeKeyword {
    std::string_view keyword;
    int compared;  // leading characters compared, the keyword blank-padded
    int code;
    Kind kind;
};

constexpr std::array<RtypeKeyword, 24> kRtypes{{
    {"MASS", 5, 1, Kind::Mass},       {"MASSFR", 7, 1, Kind::Mass},
    {"DISP", 5, 3, Kind::Disp},       {"RELDISP", 7, 3, Kind::Reldisp},
    {"FREQ", 5, 7, Kind::Freq},       {"SENERGY", 8, 10, Kind::Senergy},
    {"DDISP", 6, 11, Kind::Dynamic},  {"DVELO", 6, 12, Kind::Dynamic},
    {"DACCL", 5, 13, Kind::Dynamic},  {"DACCE", 5, 13, Kind::Dynamic},
    {"MDISP", 6, 18, Kind::Dynamic},  {"MVELO", 6, 19, Kind::Dynamic},
    {"MACCL", 5, 20, Kind::Dynamic},  {"MACCE", 5, 20, Kind::Dynamic},
    {"INERTIA", 8, 25, Kind::Inertia}, {"LAMA", 5, 26, Kind::Lama},
    {"RMSDISP", 7, 30, Kind::Random}, {"RMSVELO", 7, 31, Kind::Random},
    {"RMSACCE", 7, 32, Kind::Random}, {"RMSACCL", 7, 32, Kind::Random},
    {"PSDDISP", 7, 33, Kind::Random}, {"PSDVELO", 7, 34, Kind::Random},
    {"PSDACCE", 7, 35, Kind::Random}, {"PSDACCL", 7, 35, Kind::Random},
}};

// Field types of fields 5 to 10 of a TRESP1 first line, by response kind.
constexpr std::array<std::string_view, 6> kMassFields{"BCD", "BLNK", "BLNK", "IGT0B", "IGT0B", "IGT0B"};
constexpr std::array<std::string_view, 6> kDispIdFields{"BLNK", "IGT0B", "IGT0", "IGT0B", "IGTBCD", "IGTBCD"};
constexpr std::array<std::string_view, 6> kDispAllFields{"BLNK", "IGT0B", "IGT0", "BCD", "BLNK", "BLNK"};
constexpr std::array<std::string_view, 6> kReldispFields{"BLNK", "IGT0B", "IGT0", "IGT0B", "IGT0B", "IGT0B"};
constexpr std::array<std::string_view, 6> kFreqFields{"IGT0", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"};
constexpr std::array<std::string_view, 6> kSenergyFields{"BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"};
constexpr std::array<std::string_view, 6> kDynamicFields{"BLNK", "BLNK", "IGT0", "IGT0B", "IGT0B", "IGT0B"};
constexpr std::array<std::string_view, 6> kInertiaFields{"BLNK", "BLNK", "IGT0", "BLNK", "BLNK", "BLNK"};
constexpr std::array<std::string_view, 6> kLamaFields{"IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"};
constexpr std::array<std::string_view, 6> kRandomFields{"BLNK", "IGT0B", "I1T6", "IGT0B", "IGT0B", "IGT0B"};

FieldTypeCodes tresp1_types(Kind kind, bool field8_text) {
    const std::array<std::string_view, 6>* tail = &kSenergyFields;
    switch (kind) {
        case Kind::Mass: tail = &kMassFields; break;
        case Kind::Disp: tail = field8_text ? &kDispAllFields : &kDispIdFields; break;
        case Kind::Reldisp: tail = &kReldispFields; break;
        case Kind::Freq: tail = &kFreqFields; break;
        case Kind::Senergy: tail = &kSenergyFields; break;
        case Kind::Dynamic: tail = &kDynamicFields; break;
        case Kind::Inertia: tail = &kInertiaFields; break;
        case Kind::Lama: tail = &kLamaFields; break;
        case Kind::Random: tail = &kRandomFields; break;
        case Kind::None: break;
    }
    FieldTypeCodes types{"TRESP1", "IGT0", "ANY", "BCD"};
    std::copy(tail->begin(), tail->end(), types.begin() + 4);
    return types;
}

constexpr FieldTypeCodes kNineIds{"+", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                                  "IGT0B", "IGT0B", "IGT0B", "IGT0B"};
constexpr FieldTypeCodes kNineDispItems{"+", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD",
                                        "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD"};

// The item list of TRESP1 row n.
class ItemList {
public:
    ItemList(DesignLine& line, int n)
        : line_(line), n_(n), list_("ITRS1A", 1), res_("ITRES1", kItres1Width) {}

    // The next position of ITRS1A, or 0 (error 129016) when the list is full.
    int take() {
        int& used = st().intr1a;
        if (used >= list_.rows()) {
            if (!overflow_) line_.error(129016);
            overflow_ = true;
            return 0;
        }
        return ++used;
    }
    // Appends v: word 5 set when 0, word 6 always.
    void append(std::int32_t v) {
        const int p = take();
        if (p == 0) return;
        list_(p) = v;
        if (res_(n_, 5) == 0) res_(n_, 5) = p;
        res_(n_, 6) = p;
    }
    // Appends v, word 6 only (word 5 stays as the first line left it).
    void append_last(std::int32_t v) {
        const int p = take();
        if (p == 0) return;
        list_(p) = v;
        res_(n_, 6) = p;
    }
    // A THRU item of field k: it takes the next position, which holds -1
    // unless THRU opens the list (129579) or repeats a THRU (129580).
    void thru(int k) {
        const int p = take();
        if (p == 0) return;
        if (res_(n_, 5) == 0) {
            line_.card.arg(2) = k;
            line_.error(129579);
            return;
        }
        if (p > 1 && list_(p - 1) == kThru) {
            line_.card.arg(2) = k;
            line_.error(129580);
            return;
        }
        list_(p) = kThru;
        res_(n_, 6) = p;
    }
    // A DISP or RELDISP item: an id or ALL appended, THRU as above, a blank
    // field (0) passed over.
    void displacement_item(std::int32_t v, int k) {
        if (v == kThru)
            thru(k);
        else if (v != 0)
            append(v);
    }

private:
    DesignLine& line_;
    int n_;
    IntRows list_;
    IntRows res_;
    bool overflow_ = false;
};

// The property entry names a character PTYPE may start with.
bool property_type_name(std::string_view ptype) {
    for (std::string_view head : {"PROD", "PBAR", "PROP", "PBEAM", "PAXIS", "PSHELL", "PSOLID", "PSHEAR"})
        if (starts_with(ptype, head)) return true;
    return false;
}

void tresp1_first_line(DesignLine& line) {
    ReaderCard& card = line.card;
    BulkReadContext& ctx = line.ctx;
    const int n = ++st().intrp1;
    const int errors0 = ctx.errors;
    const IntRows res("ITRES1", kItres1Width);

    std::string type = card.upper(4, 8);
    type.resize(8, ' ');
    st().label = type;
    const TopologyResponseType rt = topology_response_type(type);
    st().irtype = rt.code;
    st().kind = rt.kind;
    if (rt.kind == Kind::None) {
        card.arg(2) = 4;
        line.error(129259);
        return;
    }
    res(n, 1) = rt.code;
    if (rt.kind == Kind::Inertia) st().inertia = 1;

    line.check(tresp1_types(rt.kind, card.is_text(8)));

    // Item values of fields 8 to 10: ids, THRU -1, ALL -2, blank 0.
    std::array<std::int32_t, 11> item{};
    for (int k = 8; k <= 10; ++k) item[static_cast<std::size_t>(k)] = card.is_int(k) ? card.ival(k) : 0;
    if (rt.kind == Kind::Disp && card.is_text(8)) {
        item[8] = kAll;
        if (card.upper(8, 3) != "ALL") {
            card.arg(2) = 8;
            line.error(129014);
        }
    }

    const std::string ptype = card.upper(5, 8);
    int item_kind = 1;
    if (rt.kind == Kind::Disp || rt.kind == Kind::Reldisp || starts_with(ptype, "E")) {
        item_kind = 0;
        if (starts_with(ptype, "E")) {
            card.arg(2) = 5;
            line.error(129260);
        }
    } else if (rt.kind == Kind::Mass) {
        item_kind = starts_with(ptype, "P") ? 1 : 0;
        if (starts_with(ptype, "MAT")) {
            card.arg(2) = 5;
            line.error(129260);
        }
    }
    res(n, 2) = item_kind;
    if (card.is_text(5) && !property_type_name(card.upper(5, 7))) {
        card.arg(2) = 5;
        line.error(129261);
    }

    if (rt.kind == Kind::Disp) {
        for (int k = 9; k <= 10; ++k) {
            if (!card.is_text(k)) continue;
            if (card.upper(k, 4) == "THRU") {
                item[static_cast<std::size_t>(k)] = kThru;
            } else {
                card.arg(2) = k;
                line.error(129578);
            }
        }
    }
    if (rt.kind == Kind::Inertia && (card.ival(7) < 1 || card.ival(7) > 22)) {
        card.arg(2) = 7;
        line.error(129577);
    }
    if (ctx.errors != errors0) return;

    const IntRows idtrs1("IDTRS1", kIdtrs1Width);
    const IntRows ictrs1("ICTRS1", kIctrs1Width);
    idtrs1(n, 1) = n;
    idtrs1(n, 2) = card.ival(2);
    const std::string_view label = card.cval(3);
    for (int c = 1; c <= kIctrs1Width; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - 1);
        ictrs1(n, c) = i < label.size() ? static_cast<unsigned char>(label[i]) : ' ';
    }

    if (rt.kind == Kind::Freq || rt.kind == Kind::Lama) {
        const int mode = card.is_int(5) ? card.ival(5) : card.ival(7);
        res(n, 4) = mode;
        st().highest_mode = std::max(st().highest_mode, mode);
    } else {
        res(n, 4) = card.ival(7) + (rt.kind == Kind::Reldisp ? kRelativeOffset : 0);
    }

    ItemList items(line, n);
    res(n, 5) = 0;
    res(n, 6) = 0;
    switch (rt.kind) {
        case Kind::Mass:
            if (item_kind == 0) break;
            for (int k = 8; k <= 10; ++k)
                if (card.is_int(k)) items.append(card.ival(k));
            break;
        case Kind::Disp:
        case Kind::Reldisp:
            for (int k = 8; k <= 10; ++k) items.displacement_item(item[static_cast<std::size_t>(k)], k);
            break;
        case Kind::Dynamic:
        case Kind::Random:
            for (int k = 8; k <= 10; ++k)
                if (card.is_int(k)) items.append(card.ival(k));
            break;
        default: break;
    }
    res(n, 3) = 0;
    res(n, 7) = 0;
}

void tresp1_continuation_line(DesignLine& line) {
    ReaderCard& card = line.card;
    const int errors0 = line.ctx.errors;
    const int n = st().intrp1;
    const IntRows res("ITRES1", kItres1Width);
    const IntRows list("ITRS1A", 1);

    // DISP and RELDISP are told apart by the +100 of word 4.
    Kind kind = st().kind;
    if (kind == Kind::Disp || kind == Kind::Reldisp)
        kind = res(n, 4) > kRelativeOffset ? Kind::Reldisp : Kind::Disp;

    std::array<std::int32_t, 11> item{};
    switch (kind) {
        case Kind::None: return;
        case Kind::Freq:
        case Kind::Senergy:
        case Kind::Inertia:
        case Kind::Lama: line.error(129280); return;
        case Kind::Disp: {
            const int first = res(n, 5);
            if (first != 0 && list(first) == kAll) {
                line.error(129584);
                return;
            }
            line.check(kNineDispItems);
            for (int k = 2; k <= 10; ++k) {
                if (card.is_int(k)) {
                    item[static_cast<std::size_t>(k)] = card.ival(k);
                } else if (card.is_text(k)) {
                    if (card.upper(k, 4) == "THRU") {
                        item[static_cast<std::size_t>(k)] = kThru;
                    } else {
                        card.arg(2) = k;
                        line.error(129578);
                    }
                }
            }
            break;
        }
        default:
            line.check(kNineIds);
            for (int k = 2; k <= 10; ++k)
                if (card.is_int(k)) item[static_cast<std::size_t>(k)] = card.ival(k);
            break;
    }
    if (line.ctx.errors != errors0) return;

    ItemList items(line, n);
    for (int k = 2; k <= 10; ++k) {
        const std::int32_t v = item[static_cast<std::size_t>(k)];
        switch (kind) {
            case Kind::Mass:
                if (v != 0) items.append_last(v);
                break;
            case Kind::Disp:
            case Kind::Reldisp: items.displacement_item(v, k); break;
            default:
                if (v != 0) items.append(v);
                break;
        }
    }
}

// After a TRESP1 line whose handling raised a count, the RTYPE it was
// checked for, ahead of the line's own report.
void rtype_note(const DesignLine& line) {
    if (line.ctx.errors == line.errors_at_start && line.ctx.iwarn == line.warnings_at_start) return;
    const int out = kvc11i(4);
    unit_write(out, "");
    unit_write(out, " THE ABOVE WARNINGS OR ERRORS WERE CHECKED FOR RTYPE  EQUAL " + st().label);
}

void tresp1_first(DesignLine& line) {
    tresp1_first_line(line);
    rtype_note(line);
}

void tresp1_continuation(DesignLine& line) {
    tresp1_continuation_line(line);
    rtype_note(line);
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kCodeTprop, tprop_first, tprop_continuation},
    {kCodeTresp1, tresp1_first, tresp1_continuation},
};

}  // namespace

TopologyResponseType topology_response_type(std::string_view rtype) {
    std::string text(rtype.substr(0, std::min<std::size_t>(rtype.size(), 8)));
    text.resize(8, ' ');
    const auto matches = [&text](const RtypeKeyword& r) {
        std::string key(r.keyword);
        key.resize(static_cast<std::size_t>(r.compared), ' ');
        return text.compare(0, key.size(), key) == 0;
    };
    for (const RtypeKeyword& r : kRtypes)
        if (matches(r)) return {r.code, r.kind};
    return {};
}

std::span<const DesignEntryHandlers> topology_design_handlers() { return kHandlers; }

void kv12rt(BulkReadContext& ctx) {
    std::vector<DesignEntryHandlers> handlers;
    for (const std::span<const DesignEntryHandlers> table :
         {topology_design_handlers(), topology_symmetry_handlers(), topology_objective_handlers()})
        handlers.insert(handlers.end(), table.begin(), table.end());
    TopologyDesignReaderState& s = topology_design_reader;
    design_reader_loop("KV12RT", ctx, s.card, s.list, handlers);
}

}  // namespace kelvora
