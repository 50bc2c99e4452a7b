#include "print/problem_summary.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "data/unit_table.hpp"
#include "print/page.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// Label widths of the count lines of each summary.
constexpr std::size_t kAnalysisLabelWidth = 37;
constexpr std::size_t kOptimizationLabelWidth = 39;
constexpr std::size_t kTopologyLabelWidth = 42;
constexpr std::size_t kLoadCaseLabelWidth = 40;

// Blanks before the text, for the 80- and the 132-column layout.
struct Indents {
    int analysis_heading;
    int analysis_lines;
    int optimization_heading;
    int topology_heading;
    int load_case_heading;
    int other_lines;
};
constexpr Indents kNarrow{29, 19, 27, 22, 31, 18};
constexpr Indents kWide{55, 45, 53, 53, 57, 44};

struct AnalysisLine {
    std::string_view label;
    int AnalysisSummaryCounts::*count;
};

// The analysis summary in printing order.
constexpr AnalysisLine kAnalysisLines[] = {
    {"NUMBER OF GRID POINTS:", &AnalysisSummaryCounts::grids},
    {"NUMBER OF SPOINTS:", &AnalysisSummaryCounts::spoints},
    {"NUMBER OF LOCAL COORDINATE SYSTEMS:", &AnalysisSummaryCounts::coordinate_systems},
    {"NUMBER OF CROD ELEMENTS:", &AnalysisSummaryCounts::crod},
    {"NUMBER OF CBAR ELEMENTS:", &AnalysisSummaryCounts::cbar},
    {"NUMBER OF CBEAM ELEMENTS:", &AnalysisSummaryCounts::cbeam},
    {"NUMBER OF CQUAD4->PSHELL ELEMENTS:", &AnalysisSummaryCounts::cquad4_pshell},
    {"NUMBER OF CQUAD4->PCOMP ELEMENTS:", &AnalysisSummaryCounts::cquad4_pcomp},
    {"NUMBER OF CTRIA3->PSHELL ELEMENTS:", &AnalysisSummaryCounts::ctria3_pshell},
    {"NUMBER OF CTRIA3->PCOMP ELEMENTS:", &AnalysisSummaryCounts::ctria3_pcomp},
    {"NUMBER OF CSHEAR ELEMENTS:", &AnalysisSummaryCounts::cshear},
    {"NUMBER OF CHEXA ELEMENTS:", &AnalysisSummaryCounts::chexa},
    {"NUMBER OF CPENTA ELEMENTS:", &AnalysisSummaryCounts::cpenta},
    {"NUMBER OF CTETRA ELEMENTS:", &AnalysisSummaryCounts::ctetra},
    {"NUMBER OF CHEXA/CHEX20 ELEMENTS:", &AnalysisSummaryCounts::chex20},
    {"NUMBER OF CELAS1/2 ELEMENTS:", &AnalysisSummaryCounts::celas},
    {"NUMBER OF CONM2 ELEMENTS:", &AnalysisSummaryCounts::conm2},
    {"NUMBER OF CONM3 ELEMENTS:", &AnalysisSummaryCounts::conm3},
    {"NUMBER OF CHBDY ELEMENTS:", &AnalysisSummaryCounts::chbdy},
    {"NUMBER OF CDAMP1/2 ELEMENTS:", &AnalysisSummaryCounts::cdamp},
    {"NUMBER OF CMASS1/2 ELEMENTS:", &AnalysisSummaryCounts::cmass},
    {"NUMBER OF CVISC ELEMENTS:", &AnalysisSummaryCounts::cvisc},
    {"NUMBER OF TET10 ELEMENTS:", &AnalysisSummaryCounts::tet10},
    {"NUMBER OF TRIAX6 ELEMENTS:", &AnalysisSummaryCounts::triax6},
    {"NUMBER OF GENEL ELEMENTS:", &AnalysisSummaryCounts::genel},
    {"NUMBER OF K2UU ELEMENTS:", &AnalysisSummaryCounts::k2uu},
    {"NUMBER OF M2UU ELEMENTS:", &AnalysisSummaryCounts::m2uu},
    {"NUMBER OF CVECTOR ELEMENTS:", &AnalysisSummaryCounts::cvector},
    {"NUMBER OF CBUSH ELEMENTS:", &AnalysisSummaryCounts::cbush},
    {"NUMBER OF CGAP ELEMENTS:", &AnalysisSummaryCounts::cgap},
    {"TOTAL NUMBER OF NON RIGID ELEMENTS:", &AnalysisSummaryCounts::non_rigid_total},
    {"NUMBER OF RIGID BAR ELEMENTS:", &AnalysisSummaryCounts::rbar},
    {"NUMBER OF RIGID ROD ELEMENTS:", &AnalysisSummaryCounts::rrod},
    {"NUMBER OF RBE1 ELEMENTS:", &AnalysisSummaryCounts::rbe1},
    {"NUMBER OF RBE2 ELEMENTS:", &AnalysisSummaryCounts::rbe2},
    {"NUMBER OF RBE3 ELEMENTS:", &AnalysisSummaryCounts::rbe3},
    {"NUMBER OF RSPLINE ELEMENTS:", &AnalysisSummaryCounts::rspline},
    {"NUMBER OF ELEMENT PROPERTIES:", &AnalysisSummaryCounts::properties},
    {"NUMBER OF MATERIALS:", &AnalysisSummaryCounts::materials},
    {"NUMBER OF DEGREES OF FREEDOM:", &AnalysisSummaryCounts::dofs},
    {"NUMBER OF THERMAL DEGREES OF FREEDOM:", &AnalysisSummaryCounts::thermal_dofs},
};

// Collects the lines of the summaries before they go to the unit.
class Summary {
public:
    explicit Summary(const Indents& indents) : in_(indents) {}

    // A heading: blank_lines empty lines, the title, one empty line.
    void heading(int indent, std::string_view title, int blank_lines) {
        for (int k = 0; k < blank_lines; ++k) lines_.emplace_back();
        lines_.push_back(blanks(indent) + std::string(title));
        lines_.emplace_back();
    }
    // A count line: the label padded to its summary's width and the count in
    // 8 columns (eight asterisks when it needs more).
    void count(int indent, std::string_view label, std::size_t width, int value) {
        std::string line = blanks(indent) + std::string(label);
        if (label.size() < width) line.append(width - label.size(), ' ');
        line += edit_i(value, 8);
        lines_.push_back(std::move(line));
    }
    void count_if_nonzero(int indent, std::string_view label, std::size_t width, int value) {
        if (value != 0) count(indent, label, width, value);
    }
    void text(int indent, std::string_view text) { lines_.push_back(blanks(indent) + std::string(text)); }
    void empty() { lines_.emplace_back(); }

    const Indents& in() const { return in_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

    const Indents& in_;
    std::vector<std::string> lines_;
};

// Word k (from 1) of a table, or 0 beyond its end.
int word(std::span<const std::int32_t> table, std::size_t k) { return k <= table.size() ? table[k - 1] : 0; }

// The 8-character objective label held one character per word; a missing
// word or a zero character reads as a blank.
std::string objective_label(std::span<const std::int32_t> chars) {
    std::string label(8, ' ');
    for (std::size_t k = 0; k < label.size() && k < chars.size(); ++k) {
        const auto c = static_cast<unsigned char>(chars[k] & 0xFF);
        if (c != 0) label[k] = static_cast<char>(c);
    }
    return label;
}

// The objective line of a minimize or maximize objective: sense is word 5 of
// the objective table (0 minimize, 1 maximize); any other value, or a table
// without a word 5, gives no line.
void objective_line(Summary& s, std::string_view minimize, std::string_view maximize,
                    std::span<const std::int32_t> objective, std::span<const std::int32_t> label) {
    if (objective.size() < 5) return;
    std::string_view text;
    if (objective[4] == 0)
        text = minimize;
    else if (objective[4] == 1)
        text = maximize;
    else
        return;
    s.text(s.in().other_lines, std::string(text) + "     " + objective_label(label));
}

void analysis_summary(Summary& s, const AnalysisSummaryCounts& c) {
    s.heading(s.in().analysis_heading, "ANALYSIS PROBLEM SUMMARY", 1);
    for (const AnalysisLine& line : kAnalysisLines)
        s.count_if_nonzero(s.in().analysis_lines, line.label, kAnalysisLabelWidth, c.*line.count);
}

void optimization_summary(Summary& s, const DesignSummaryCounts& c, bool narrow,
                          std::span<const std::int32_t> iobj, std::span<const std::int32_t> icobj) {
    const int in = s.in().other_lines;
    const std::size_t w = kOptimizationLabelWidth;
    s.heading(s.in().optimization_heading, "OPTIMIZATION PROBLEM SUMMARY", 3);
    if (c.system_identification != 0)
        s.text(in, "OBJECTIVE FUNCTION:          MATCHING RESPONSES");
    else
        objective_line(s, "OBJECTIVE FUNCTION:       MINIMIZE", "OBJECTIVE FUNCTION:       MAXIMIZE", iobj, icobj);
    s.count_if_nonzero(in, "NUMBER OF INDEPENDENT DESIGN VARIABLES:", w, c.independent);
    s.count_if_nonzero(in, narrow ? "NUMBER OF DISCRETE    DESIGN VARIABLES:" : "NUMBER OF DESCRETE    DESIGN VARIABLES:", w,
                       c.discrete);
    s.count_if_nonzero(in, "NUMBER OF DEPENDENT   DESIGN VARIABLES:", w, c.dependent);
    s.count_if_nonzero(in, "TOTAL NUMBER OF DESIGN VARIABLES:", w, c.total);
    s.count_if_nonzero(in, "NUMBER OF SHAPE DESIGN VARIABLES:", w, c.shape);
    s.count_if_nonzero(in, "NUMBER OF DIRECT RESPONSES:", w, c.direct_responses);
    s.count_if_nonzero(in, "NUMBER OF SYNTHETIC RESPONSES:", w, c.synthetic_responses);
    s.count_if_nonzero(in, "NUMBER OF POTENTIAL CONSTRAINTS:", w, c.potential_constraints);
}

void topology_summary(Summary& s, const TopologySummaryCounts& c, std::span<const std::int32_t> itobj,
                      std::span<const std::int32_t> itcobj) {
    const int in = s.in().other_lines;
    const std::size_t w = kTopologyLabelWidth;
    s.heading(s.in().topology_heading, "TOPOLOGY OPTIMIZATION PROBLEM SUMMARY", 3);
    if (c.tindex_entries != 0)
        s.text(in, "OBJECTIVE FUNCTION:    MINIMIZE COMBINED RESPONSES");
    else
        objective_line(s, "OBJECTIVE FUNCTION:          MINIMIZE", "OBJECTIVE FUNCTION:          MAXIMIZE", itobj,
                       itcobj);
    // Some lines are gated on another count than the one they print (the
    // dependent count is shown whenever there is a total).
    if (c.variables_switch == 0) {
        if (c.independent != 0) s.count(in, "NUMBER OF INDEPENDENT DESIGNABLE ELEMENTS:", w, c.independent);
        if (c.total != 0) s.count(in, "NUMBER OF DESIGNABLE ELEMENTS:", w, c.dependent);
    } else {
        if (c.independent != 0) s.count(in, "NUMBER OF INDEPENDENT DESIGN VARIABLES:", w, c.independent);
        if (c.total != 0) s.count(in, "NUMBER OF DEPENDENT   DESIGN VARIABLES:", w, c.dependent);
        if (c.total != 0) s.count(in, "TOTAL NUMBER OF DESIGN VARIABLES:", w, c.total);
        if (c.independent != 0) s.count(in, "NUMBER OF DESIGNABLE ELEMENTS:", w, c.designable);
    }
    s.count_if_nonzero(in, "NUMBER OF TOPOLOGY RESPONSES:", w, c.responses);
    s.count_if_nonzero(in, "NUMBER OF POTENTIAL TOPOLOGY CONSTRAINTS:", w, c.potential_constraints);
}

void load_case_summary(Summary& s, const LoadCaseSummaryCounts& c) {
    const int in = s.in().other_lines;
    const std::size_t w = kLoadCaseLabelWidth;
    s.heading(s.in().load_case_heading, "LOAD CASES SUMMARY", 3);
    s.count_if_nonzero(in, "NUMBER OF STATIC LOAD CASES:", w, c.static_cases);
    s.count_if_nonzero(in, "NUMBER OF STATIC LOADCOM LOAD CASES:", w, c.loadcom);
    // With frequency load cases the user line is written even when all of
    // them are internal (a zero count).
    if (c.normal_modes != 0) s.count(in, "NUMBER OF USER FREQUENCY LOAD CASES:", w, c.user_frequency);
    s.count_if_nonzero(in, "NUMBER OF INTERNAL FREQUENCY LOAD CASES:", w, c.normal_modes - c.user_frequency);
    s.count_if_nonzero(in, "NUMBER OF HEAT TRANSFER LOAD CASES:", w, c.heat_transfer);
    s.count_if_nonzero(in, "NUMBER OF DIRECT DYNAMIC LOAD CASES:", w, c.direct_dynamic);
    s.count_if_nonzero(in, "NUMBER OF MODAL  DYNAMIC LOAD CASES:", w, c.modal_dynamic);
    s.count_if_nonzero(in, "NUMBER OF BUCKLING LOAD CASES:", w, c.buckling);
    s.count_if_nonzero(in, "TOTAL NUMBER OF LOAD CASES:", w, c.total);
}

}  // namespace

ProblemSummaryCounts problem_summary_counts(std::span<const std::int32_t> tpc16t) {
    ProblemSummaryCounts out;
    AnalysisSummaryCounts& a = out.analysis;
    a.grids = kvc12a(154);
    a.spoints = kvc12a(153);
    a.coordinate_systems = kvc12a(1);
    a.crod = kvc12a(10);
    a.cbar = kvc12a(11);
    a.cbeam = kvc12a(216);
    a.cquad4_pshell = kvc12a(12);
    a.cquad4_pcomp = kvc12a(169);
    a.ctria3_pshell = kvc12a(13);
    a.ctria3_pcomp = kvc12a(170);
    a.cshear = kvc12a(112);
    a.chexa = kvc12a(16);
    a.cpenta = kvc12a(17);
    a.ctetra = kvc12a(21);
    a.chex20 = kvc12a(18);
    a.celas = kvc12a(19);
    a.conm2 = kvc12a(20);
    a.conm3 = kvc12a(22);
    a.chbdy = kvc12a(86);
    a.cdamp = kvc12a(114);
    a.cmass = kvc12a(115);
    a.cvisc = kvc12a(116);
    a.tet10 = kvc12a(162);
    a.triax6 = kvc12a(171);
    a.genel = kvc12a(189);
    a.k2uu = kvc12a(198);
    a.m2uu = kvc12a(203);
    a.cvector = kvc12a(211);
    a.cbush = kvc12a(266);
    a.cgap = kvc12a(327);
    a.non_rigid_total = kvc12a(9);
    a.rbar = kvc12a(24);
    a.rrod = kvc12a(25);
    a.rbe1 = kvc12a(213);
    a.rbe2 = kvc12a(26);
    a.rbe3 = kvc12a(185);
    a.rspline = kvc12a(183);
    a.properties = kvc12a(165);
    a.materials = kvc12a(31);
    a.dofs = kvc14a(4);
    a.thermal_dofs = kvc17a(4);

    DesignSummaryCounts& d = out.design;
    d.independent = kvc12d(2);
    d.discrete = kvc16d(27);
    d.dependent = kvc12d(3);
    d.total = kvc12d(1);
    d.shape = kvc16d(1);
    d.direct_responses = kvc16d(6);
    d.synthetic_responses = kvc16d(7);
    d.potential_constraints = kvc16d(4);
    d.system_identification = kvc12d(28);

    TopologySummaryCounts& t = out.topology;
    t.independent = word(tpc16t, 36);
    t.dependent = word(tpc16t, 37);
    t.total = word(tpc16t, 38);
    t.variables_switch = word(tpc16t, 41);
    t.designable = word(tpc16t, 43);
    t.responses = word(tpc16t, 6);
    t.potential_constraints = word(tpc16t, 4);
    t.tindex_entries = kvc12t(10);

    LoadCaseSummaryCounts& l = out.load_cases;
    l.static_cases = kvc12a(66);
    l.normal_modes = kvc12a(67);
    l.loadcom = kvc12a(68);
    l.total = kvc12a(70);
    l.heat_transfer = kvc12a(98);
    l.direct_dynamic = kvc12a(146);
    l.modal_dynamic = kvc12a(147);
    l.buckling = kvc12a(218);
    l.user_frequency = kvc12a(245);
    return out;
}

void kv15sm(std::span<const std::int32_t> iobj, std::span<const std::int32_t> icobj,
            std::span<const std::int32_t> itobj, std::span<const std::int32_t> itcobj,
            const ProblemSummaryCounts& counts, int design_kind, int unit) {
    const bool printed_output = unit == kvc11i(4);
    if (printed_output) kv1510();
    // The summaries test for exactly 80 columns (a width of 100 keeps the
    // wide layout); any unit other than the printed output is narrow.
    const bool narrow = kvc12p(1) == 80 || !printed_output;

    Summary s(narrow ? kNarrow : kWide);
    analysis_summary(s, counts.analysis);
    if (design_kind == 0 && counts.design.independent != 0)
        optimization_summary(s, counts.design, narrow, iobj, icobj);
    else if (design_kind == 1 && counts.topology.independent != 0)
        topology_summary(s, counts.topology, itobj, itcobj);
    load_case_summary(s, counts.load_cases);
    s.empty();
    unit_write(unit, s.lines());
}

}  // namespace kelvora
