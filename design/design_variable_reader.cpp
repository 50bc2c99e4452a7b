// The design-variable reader kv12rv: the reader loop of the design-variable
// group and the DESVAR, DLINK, DVSET and DVSET1 handlers.
#include "design/design_variable_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "data/data_manager.hpp"
#include "input/card_reader.hpp"
#include "run/commons.hpp"

namespace kelvora {

DesignVariableReaderState design_variable_reader;

namespace {

DesignVariableReaderState& state() { return design_variable_reader; }

// Words of the optimizer parameters that give DESVAR defaults.
constexpr int kRoprmDelx = 8;
constexpr int kRoprmDxmin = 9;
constexpr int kRoprmDvinit = 17;

// Bounds at or beyond these magnitudes stand for "no bound".
constexpr double kOpenBound = 1.0e29;

constexpr int kBlankCode = 32;
constexpr int kLabelChars = 8;

// The largest increment count a DVSET1 can stand for: the largest integer a
// field holds (nine digits). A span/increment quotient beyond it is taken as
// this count instead of overflowing.
constexpr double kMaxIncrements = 999999999.0;

// Adds n to the discrete value total without passing the largest int.
void add_discrete(DesignVariableReaderState& s, std::int64_t n) {
    const std::int64_t sum = static_cast<std::int64_t>(s.discrete_values) + n;
    s.discrete_values = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

double roprm(int word) { return DblRows("ROPRM", 1)(word); }

// ---- DESVAR / DVAR --------------------------------------------------------

void desvar_first(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"DVAR", "IGT0", "ANY", "REA", "REA", "REA", "RGT0B", "RGT0B",
                                           "BLNK", "BLNK"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    line.check(kTypes);
    const double init = c.rval(4);
    const double lb = c.rval(5);
    const double ub = c.rval(6);
    if (lb > init || init > ub) {
        c.arg(2) = 4;
        line.error(129051);
    }
    const int n = ++s.indvar;
    if (line.line_errors() != 0) return;

    const IntRows iddv("IDDV", 2);
    iddv(n, 1) = n;
    iddv(n, 2) = c.ival(2);

    const bool lb_finite = c.given(5) && lb > -kOpenBound;
    const bool ub_finite = c.given(6) && ub < kOpenBound;
    const double dvinit = roprm(kRoprmDvinit);
    double start = init;
    if (dvinit == -1.0) {
        if (lb_finite) start = lb;
    } else if (dvinit == 1.0) {
        if (ub_finite) start = ub;
    } else if (dvinit == 2.0) {
        if (lb_finite && ub_finite) start = (lb + ub) * 0.5;
    }
    const DblRows rdv("RDV", 5);
    rdv(n, 1) = start;
    rdv(n, 2) = lb;
    rdv(n, 3) = ub;
    rdv(n, 4) = c.given(7) ? c.rval(7) : roprm(kRoprmDelx);
    rdv(n, 5) = c.given(8) ? c.rval(8) : roprm(kRoprmDxmin);

    const IntRows icdv("ICDV", kLabelChars);
    const std::string_view label = c.cval(3);
    for (int k = 1; k <= kLabelChars; ++k)
        icdv(n, k) = static_cast<unsigned char>(label[static_cast<std::size_t>(k - 1)]);
}

void desvar_continuation(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"+", "ANY", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK",
                                           "BLNK", "BLNK"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    if (c.lcont >= 2) {
        line.error(129411);
        return;
    }
    line.check(kTypes);
    const bool bad = (c.is_int(2) && c.ival(2) < 1) || c.is_real(2) || (c.is_text(2) && c.upper(2, 3) != "INT");
    if (bad) line.error(129346);
    if (line.line_errors() != 0) return;

    const int n = s.indvar;
    const IntRows idv("IDV", 1);
    if (c.is_int(2)) {
        const int r = ++s.iddvst_rows;
        idv(n) = c.ival(2);
        const IntRows iddvst("IDDVST", 2);
        iddvst(r, 1) = r;
        iddvst(r, 2) = c.ival(2);
    } else if (c.is_text(2)) {
        idv(n) = -1;
    }
}

// ---- DLINK ------------------------------------------------------------------

// Pairs of a (design variable, coefficient) list that must be both blank or
// both given: one 129016 per incomplete pair.
void pair_check(const DesignLine& line, std::initializer_list<int> first_fields) {
    for (int k : first_fields) {
        if (line.card.given(k) != line.card.given(k + 1)) line.error(129016);
    }
}

// Appends one term to IDCI / RCI at the next position.
void append_term(DesignVariableReaderState& s, std::int32_t dv, double coefficient) {
    const int p = ++s.inldv;
    IntRows("IDCI", 1)(p) = dv;
    DblRows("RCI", 1)(p) = coefficient;
}

void dlink_first(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"DLINK", "IGT0", "REALB", "RNE0B", "IGT0", "REA", "IGT0B", "REALB",
                                           "IGT0B", "REALB"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    line.check(kTypes);
    pair_check(line, {5, 7, 9});
    blank_then_data(line, 7, 10);
    const int m = ++s.inlink;
    s.cmult = c.is_real(4) ? c.rval(4) : 1.0;
    if (line.line_errors() != 0) {
        // The position the entry's first term would have taken stays reserved.
        ++s.inldv;
        return;
    }
    const IntRows ilink("ILINK", 3);
    ilink(m, 1) = c.ival(2);
    ilink(m, 2) = s.inldv + 1;
    DblRows("C0", 1)(m) = c.given(3) ? c.rval(3) : 0.0;
    append_term(s, c.ival(5), s.cmult * c.rval(6));
    if (c.given(7)) append_term(s, c.ival(7), s.cmult * c.rval(8));
    if (c.given(9)) append_term(s, c.ival(9), s.cmult * c.rval(10));
    ilink(m, 3) = s.inldv;
}

void dlink_continuation(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"+", "IGT0B", "REALB", "IGT0B", "REALB", "IGT0B", "REALB", "IGT0B",
                                           "REALB", "BLNK"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    line.check(kTypes);
    pair_check(line, {2, 4, 6, 8});
    blank_then_data(line, 2, 9);
    if (line.line_errors() != 0) return;
    if (!c.is_int(2) && !c.is_int(4) && !c.is_int(6) && !c.is_int(8)) return;
    for (int k = 2; k <= 8; k += 2) {
        if (!c.given(k)) break;
        append_term(s, c.ival(k), s.cmult * c.rval(k + 1));
    }
    IntRows("ILINK", 3)(s.inlink, 3) = s.inldv;
}

// ---- DVSET ------------------------------------------------------------------

// Appends the reals of fields from.. (up to field 10, stopping at the first
// field that holds no real) to DVSET as values of the set last started: its
// IDVST row ends at the last value and the discrete value total grows.
void append_values(DesignVariableReaderState& s, const ReaderCard& c, int from) {
    const DblRows dvset("DVSET", 1);
    int stored = 0;
    for (int k = from; k <= 10 && c.is_real(k); ++k) {
        dvset(++s.dvset_values) = c.rval(k);
        ++stored;
    }
    IntRows("IDVST", 3)(s.idvst_rows, 3) = s.dvset_values;
    add_discrete(s, stored);
}

void dvset_first(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"DVSET", "IGT0", "REA", "REALB", "REALB", "REALB", "REALB", "REALB",
                                           "REALB", "ANY"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    if (line.check(kTypes) == 0) blank_then_data(line, 4, 10);
    s.dvset_first_failed = line.line_errors() != 0;
    if (s.dvset_first_failed) return;

    const int r = ++s.idvst_rows;
    const IntRows idvst("IDVST", 3);
    idvst(r, 1) = c.ival(2);
    idvst(r, 2) = s.dvset_values + 1;
    append_values(s, c, 3);
}

void dvset_continuation(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"+", "REA", "REALB", "REALB", "REALB", "REALB", "REALB", "REALB",
                                           "REALB", "ANY"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    line.check(kTypes);
    // Field 2 breaks the list rule only against the earlier lines; fields 3
    // to 10 follow against the same state. Any blank field of this line ends
    // the list for the lines after it.
    if (line.list.blank_seen && c.given(2)) {
        c.arg(2) = 2;
        line.error(129019);
    }
    blank_then_data(line, 3, 10);
    if (!c.given(2)) line.list.blank_seen = true;
    if (line.line_errors() != 0 || s.dvset_first_failed || !c.given(2)) return;

    append_values(s, c, 2);
}

// ---- DVSET1 -----------------------------------------------------------------

void dvset1_first(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"DVSET1", "IGT0", "REA", "REALB", "RGT0B", "IGT0B", "BLNK", "BLNK",
                                           "BLNK", "ANY"};
    DesignVariableReaderState& s = state();
    ReaderCard& c = line.card;
    const bool has_val2 = c.given(4);
    const bool has_vinc = c.given(5);
    const bool has_numi = c.given(6);
    if (line.check(kTypes) == 0) {
        if (has_val2 && c.rval(3) > c.rval(4)) line.error(129343);
        if (static_cast<int>(has_val2) + static_cast<int>(has_vinc) + static_cast<int>(has_numi) != 2)
            line.error(129342);
    }
    if (line.line_errors() != 0) return;

    const double val1 = c.rval(3);
    double val2 = c.rval(4);
    double vinc = c.rval(5);
    int k = c.ival(6);
    if (has_val2 && has_vinc) {
        if (val1 < val2) {
            const double d = val2 - val1;
            k = static_cast<int>(std::min(std::trunc(d / vinc), kMaxIncrements));
            const double rest = d - vinc * k;
            const double tolerance = d * 1.0e-5;
            add_discrete(s, rest > tolerance ? std::int64_t{k} + 2 : std::int64_t{k} + 1);
        } else {
            add_discrete(s, 2);
        }
    } else if (has_val2) {
        vinc = (val2 - val1) / k;
        add_discrete(s, std::int64_t{k} + 1);
    } else {
        val2 = val1 + vinc * k;
        add_discrete(s, std::int64_t{k} + 1);
    }
    const int r = ++s.idvst1_rows;
    const IntRows idvst1("IDVST1", 2);
    idvst1(r, 1) = c.ival(2);
    idvst1(r, 2) = k;
    const DblRows dvset1("DVSET1", 3);
    dvset1(r, 1) = val1;
    dvset1(r, 2) = val2;
    dvset1(r, 3) = vinc;
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kCodeDesvar, desvar_first, desvar_continuation},
    {kCodeDlink, dlink_first, dlink_continuation},
    // A DVSET whose field 10 is not blank goes on: a mark there is data.
    {kCodeDvset, dvset_first, dvset_continuation, true},
    {kCodeDvset1, dvset1_first, nullptr},
};

// The handlers of the whole group, gathered once.
std::span<const DesignEntryHandlers> group_handlers() {
    static const std::vector<DesignEntryHandlers> all = [] {
        std::vector<DesignEntryHandlers> v;
        for (auto table : {design_variable_handlers(), property_relation_handlers(), equation_table_handlers(),
                           shape_variable_handlers(), domain_selection_handlers()})
            v.insert(v.end(), table.begin(), table.end());
        return v;
    }();
    return all;
}

// Every word of a text array gets the code of a blank.
void blank_fill(std::string_view name) {
    if (!dm_exists(name)) return;
    for (std::int32_t& w : dm_ints(name)) w = kBlankCode;
}

}  // namespace

std::span<const DesignEntryHandlers> design_variable_handlers() { return kHandlers; }

void kv12rv(BulkReadContext& ctx) {
    DesignVariableReaderState& s = state();
    if (!s.first_call_done) {
        s.first_call_done = true;
        blank_fill("IEQATN");
        blank_fill("IFINDX");
    }
    design_reader_loop(kDesignVariableRoutine, ctx, s.card, s.list, group_handlers());
}

}  // namespace kelvora
