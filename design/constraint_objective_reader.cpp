// DCONS, DOBJ, DSCREEN, DMATCH, DMATCH2 and DINDEX entries of the response
// reader kv12rr.
#include "design/constraint_objective_reader.hpp"

#include <cstdint>
#include <string>

#include "data/data_manager.hpp"
#include "design/design_reader_frame.hpp"
#include "input/card_reader.hpp"
#include "util/tables.hpp"

namespace kelvora {

ConstraintObjectiveReaderState constraint_objective_reader;

namespace {

constexpr int kDcons = 50;
constexpr int kDobj = 52;
constexpr int kDscreen = 58;
constexpr int kDmatch = 308;
constexpr int kDmatch2 = 374;
constexpr int kDindex = 375;

// Blank bounds of a constraint.
constexpr double kNoLower = -1.0e30;
constexpr double kNoUpper = 1.0e30;

// Blank character code of the objective name.
constexpr std::int32_t kBlankCode = 32;

ConstraintObjectiveReaderState& state() { return constraint_objective_reader; }

// The identifier of the first loadcase (word 2 of the first IDSUB row), the
// default loadcase of the objective and of the matching and index rows; 0
// when the run has no loadcase.
std::int32_t first_loadcase() {
    const IntRows idsub("IDSUB", 2);
    return idsub.rows() >= 1 ? idsub(1, 2) : 0;
}

// Whether loadcase `id` is in IDSUB (sorted on the identifier).
bool loadcase_exists(std::int32_t id) {
    if (!dm_exists("IDSUB")) return false;
    const std::span<const std::int32_t> idsub = dm_ints("IDSUB");
    const int rows = static_cast<int>(idsub.size() / 2);
    return rows > 0 && kv0431(idsub.data(), 2, rows, 2, id) > 0;
}

// The entry a line belongs to: its own code, or on a continuation line the
// code of the entry being continued.
int entry_code(const DesignLine& line) { return line.ctx.code != 0 ? line.ctx.code : line.card.lcard; }

// A table holds fewer rows than its prescan count promised: the rest of the
// entry cannot be stored. Reported once per line as incomplete data.
void table_full(DesignLine& line, bool& reported) {
    if (reported) return;
    reported = true;
    line.card.arg(1) = entry_code(line);
    line.error(129016);
}

double lower_bound(const ReaderCard& c, int k) { return c.given(k) ? c.rval(k) : kNoLower; }
double upper_bound(const ReaderCard& c, int k) { return c.given(k) ? c.rval(k) : kNoUpper; }

// A matching or index objective: IOBJ := (0, -1, 0, 0, 0), ICOBJ blank.
void set_match_objective() {
    const IntRows iobj("IOBJ", 1);
    iobj(1) = 0;
    iobj(2) = -1;
    iobj(3) = 0;
    iobj(4) = 0;
    iobj(5) = 0;
    const IntRows icobj("ICOBJ", 1);
    for (int k = 1; k <= 8; ++k) icobj(k) = kBlankCode;
}

// ---- DCONS -----------------------------------------------------------------------

// Stores bound row `row` from the triple LID, LB, UB in fields t..t+2.
void store_bound(int row, const ReaderCard& c, int t) {
    const IntRows ibound("IBOUND", 1);
    const DblRows rbound("RBOUND", 2);
    ibound(row) = c.is_int(t) ? c.ival(t) : 0;
    rbound(row, 1) = lower_bound(c, t + 1);
    rbound(row, 2) = upper_bound(c, t + 2);
}

// Room for bound rows up to `row` in IBOUND and RBOUND.
bool bound_room(int row) {
    const IntRows ibound("IBOUND", 1);
    const DblRows rbound("RBOUND", 2);
    return row >= 1 && row <= ibound.rows() && row <= rbound.rows();
}

void dcons_first(DesignLine& line) {
    ConstraintObjectiveReaderState& st = state();
    ReaderCard& c = line.card;
    st.all_loadcases = false;
    st.keyword_form = false;
    st.entry_stored = false;

    if (c.is_text(2)) {
        // DCONS,STRESS / GSTRESS / SURFACE asks for automatic constraints,
        // which the prescan has recorded; nothing is stored here and no
        // continuation data may follow.
        st.keyword_form = true;
        line.check({"DCONS", "IGTBCD", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"});
        const std::string word = c.upper(2, 6);
        if (word != "STRESS" && word != "GSTRES" && word != "SURFAC") {
            c.arg(2) = 2;
            line.error(120002);
        }
        line.list.blank_seen = true;
        return;
    }

    line.check({"DCONS", "IGTBCD", "IGEBCD", "REALB", "REALB", "IGE0B", "REALB", "REALB", "BLNK", "BLNK"});
    if (c.is_real(4) && c.is_real(5) && c.rval(4) > c.rval(5)) line.error(129017);
    if (c.is_real(7) && c.is_real(8) && c.rval(7) > c.rval(8)) line.error(129017);
    if (!c.given(4) && !c.given(5)) line.error(129016);
    if (c.is_int(6) && !c.given(7) && !c.given(8)) line.error(129016);
    if (!c.is_int(6) && (c.is_real(7) || c.is_real(8))) line.error(129016);
    if (c.is_text(3)) {
        if (c.upper(3, 3) != "ALL") {
            c.arg(2) = 3;
            line.error(129014);
        } else {
            st.all_loadcases = true;
            if (c.given(6) || c.given(7) || c.given(8) || line.next_code() == 0) {
                c.arg(2) = 3;
                line.error(129015);
            }
        }
    }

    ++st.indcns;
    ++st.inbnds;
    if (line.line_errors() == 0) {
        bool full = false;
        const IntRows idcons("IDCONS", 2);
        if (st.indcns > idcons.rows()) {
            table_full(line, full);
        } else {
            idcons(st.indcns, 1) = st.indcns;
            idcons(st.indcns, 2) = c.ival(2);
            ++st.inrsp;
            const IntRows idbnd("IDBND", 2);
            if (st.inrsp > idbnd.rows()) {
                // More DCONS entries than responses.
                line.error(120035);
                --st.inrsp;
            } else {
                const int first = st.inbnds;
                if (c.given(6)) ++st.inbnds;
                if (!bound_room(st.inbnds)) {
                    table_full(line, full);
                } else {
                    store_bound(first, c, 3);
                    if (c.given(6)) store_bound(st.inbnds, c, 6);
                    idbnd(st.inrsp, 1) = first;
                    idbnd(st.inrsp, 2) = st.inbnds;
                    st.entry_stored = true;
                }
            }
        }
    }

    if (c.is_int(3) && c.is_int(6) && c.ival(3) == c.ival(6)) {
        c.arg(1) = c.ival(2);
        c.arg(2) = c.ival(3);
        line.error(129144);
    }
    line.list.blank_seen = !c.given(6);
}

// A bound row repeating a loadcase of the entry's earlier rows: 129144.
void check_repeated_loadcase(DesignLine& line, int row) {
    const ConstraintObjectiveReaderState& st = state();
    const IntRows idbnd("IDBND", 2);
    const IntRows ibound("IBOUND", 1);
    const IntRows idcons("IDCONS", 2);
    const std::int32_t lid = ibound(row);
    for (int b = idbnd(st.inrsp, 1); b >= 1 && b < row; ++b) {
        if (ibound(b) != lid) continue;
        line.card.arg(1) = idcons(st.indcns, 2);
        line.card.arg(2) = lid;
        line.error(129144);
        return;
    }
}

void dcons_continuation(DesignLine& line) {
    ConstraintObjectiveReaderState& st = state();
    ReaderCard& c = line.card;
    line.check({"+", "BLNK", "IGE0", "REALB", "REALB", "IGE0B", "REALB", "REALB", "BLNK", "BLNK"});
    if (line.list.blank_seen) line.error(129020);
    for (const int t : {3, 6}) {
        const bool bounds = c.given(t + 1) || c.given(t + 2);
        if (!c.given(t) && bounds) {
            line.error(129008);
        } else if (c.given(t) && !bounds) {
            line.error(129008);
            line.list.blank_seen = true;
        }
        if (c.is_real(t + 1) && c.is_real(t + 2) && c.rval(t + 1) > c.rval(t + 2)) line.error(129017);
    }
    // Lines after the keyword form were not counted by the prescan: they
    // take no bound row.
    if (st.keyword_form) return;

    ++st.inbnds;
    if (line.line_errors() == 0 && !st.all_loadcases && st.entry_stored) {
        bool full = false;
        const int first = st.inbnds;
        if (c.given(6)) ++st.inbnds;
        if (!bound_room(st.inbnds)) {
            table_full(line, full);
        } else {
            const IntRows idbnd("IDBND", 2);
            store_bound(first, c, 3);
            idbnd(st.inrsp, 2) = first;
            check_repeated_loadcase(line, first);
            if (c.given(6)) {
                store_bound(st.inbnds, c, 6);
                idbnd(st.inrsp, 2) = st.inbnds;
                check_repeated_loadcase(line, st.inbnds);
            }
        }
    }
    if (!c.given(6)) line.list.blank_seen = true;
}

// ---- DOBJ ----------------------------------------------------------------------------

void dobj_first(DesignLine& line) {
    ReaderCard& c = line.card;
    line.check({"DOBJ", "IGT0", "BCD", "IGT0B", "BCD", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"});
    if (c.is_text(5)) {
        const std::string sense = c.upper(5, 3);
        if (sense != "MIN" && sense != "MAX") {
            c.arg(2) = 5;
            line.error(129010);
        }
    }
    const IntRows iobj("IOBJ", 1);
    const std::int32_t lc = first_loadcase();
    iobj(3) = lc;
    iobj(4) = lc;
    if (iobj(1) != 0) line.error(120051);
    if (line.line_errors() != 0) return;

    iobj(1) = c.ival(2);
    iobj(2) = c.ival(2);
    if (c.given(4)) {
        iobj(3) = c.ival(4);
        iobj(4) = c.ival(4);
    }
    iobj(5) = c.is_text(5) && c.upper(5, 3) == "MAX" ? 1 : 0;
    std::string name(c.cval(3).substr(0, 8));
    name.resize(8, ' ');
    const IntRows icobj("ICOBJ", 1);
    for (int k = 1; k <= 8; ++k) icobj(k) = static_cast<unsigned char>(name[static_cast<std::size_t>(k - 1)]);
}

// ---- DSCREEN -------------------------------------------------------------------------

void dscreen_first(DesignLine& line) {
    ConstraintObjectiveReaderState& st = state();
    ReaderCard& c = line.card;
    const int bad =
        line.check({"DSCREE", "BCD", "RLE0B", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"});
    const int category = screening_category(c.upper(2));
    if (category == 0) {
        c.arg(2) = 2;
        line.error(129007);
        return;
    }
    if (bad != 0) return;
    if (c.given(4)) IntRows("ISCRN", 1)(category) = c.ival(4);
    if (c.given(3)) DblRows("RSCRN", 1)(category) = c.rval(3);
    if (++st.screens[static_cast<std::size_t>(category - 1)] > 1) line.error(129022);
}

// ---- DMATCH, DMATCH2, DINDEX ------------------------------------------------------------

// The group checks of the three-field groups RID, LID, VALUE in fields
// 2-4, 5-7 and 8-10: a group with its identifier but no value or a value
// but no identifier (129008), and a third group after an empty second one
// (129265).
void triple_group_checks(DesignLine& line) {
    ReaderCard& c = line.card;
    for (const int t : {5, 8})
        if (c.given(t) != c.given(t + 2)) line.error(129008);
    if (!c.given(5) && c.given(8)) {
        c.arg(2) = 8;
        line.error(129265);
    }
}

// The next ISYSID row for a matching or index row: `row` in ISYSID and
// RSYSID, or false (reported) when the tables hold fewer rows.
bool sysid_room(DesignLine& line, int row, bool& full) {
    const IntRows isysid("ISYSID", 5);
    const DblRows rsysid("RSYSID", 2);
    if (row >= 1 && row <= isysid.rows() && row <= rsysid.rows()) return true;
    table_full(line, full);
    return false;
}

void store_sysid(int row, std::int32_t rid, std::int32_t lid, int kind) {
    const IntRows isysid("ISYSID", 5);
    isysid(row, 2) = rid;
    isysid(row, 4) = lid;
    isysid(row, 5) = kind;
}

std::int32_t loadcase_or_default(const ReaderCard& c, int k) {
    return c.given(k) ? c.ival(k) : first_loadcase();
}

void dmatch_line(DesignLine& line, bool first) {
    ConstraintObjectiveReaderState& st = state();
    ReaderCard& c = line.card;
    line.check({first ? "DMATCH" : "+", "IGT0", "IGT0B", "REA", "IGT0B", "IGT0B", "REALB", "IGT0B", "IGT0B",
                "REALB"});
    triple_group_checks(line);
    if (line.line_errors() != 0) return;
    bool full = false;
    for (const int t : {2, 5, 8}) {
        if (c.ival(t) == 0) break;
        if (!sysid_room(line, st.insys + 1, full)) break;
        ++st.insys;
        store_sysid(st.insys, c.ival(t), loadcase_or_default(c, t + 1), 1);
        const DblRows rsysid("RSYSID", 2);
        rsysid(st.insys, 1) = c.rval(t + 2);
        rsysid(st.insys, 2) = 1.0;
    }
    if (first) set_match_objective();
}

void dmatch_first(DesignLine& line) { dmatch_line(line, true); }
void dmatch_continuation(DesignLine& line) { dmatch_line(line, false); }

void dmatch2_line(DesignLine& line, bool first) {
    ConstraintObjectiveReaderState& st = state();
    ReaderCard& c = line.card;
    line.check({first ? "DMATCH" : "+", "IGT0", "IGT0B", "REA", "REALB", "IGT0B", "IGT0B", "REALB", "REALB",
                "ANY"});
    if (c.given(6) != c.given(8)) line.error(129008);
    if (line.line_errors() == 0) {
        bool full = false;
        for (const int g : {2, 6}) {
            if (c.ival(g) <= 0) continue;
            if (!sysid_room(line, st.insys + 1, full)) break;
            ++st.insys;
            store_sysid(st.insys, c.ival(g), loadcase_or_default(c, g + 1), 1);
            const DblRows rsysid("RSYSID", 2);
            rsysid(st.insys, 1) = c.rval(g + 2);
            rsysid(st.insys, 2) = c.given(g + 3) ? c.rval(g + 3) : 1.0;
        }
    }
    if (first) set_match_objective();
}

void dmatch2_first(DesignLine& line) { dmatch2_line(line, true); }
void dmatch2_continuation(DesignLine& line) { dmatch2_line(line, false); }

void dindex_line(DesignLine& line, bool first) {
    ConstraintObjectiveReaderState& st = state();
    ReaderCard& c = line.card;
    if (first)
        line.check({"DINDEX", "IGT0", "IGT0B", "RNE0", "IGT0B", "IGT0B", "RNE0C", "IGT0B", "IGT0B", "RNE0C"});
    else
        line.check({"+", "IGT0", "IGT0B", "RNE0C", "IGT0B", "IGT0B", "RNE0C", "IGT0B", "IGT0B", "RNE0C"});
    triple_group_checks(line);
    if (line.line_errors() == 0) {
        bool full = false;
        for (const int t : {2, 5, 8}) {
            if (c.ival(t) == 0) break;
            const int row = st.ndmatch + st.indin + 1;
            if (!sysid_room(line, row, full)) break;
            ++st.indin;
            store_sysid(row, c.ival(t), loadcase_or_default(c, t + 1), 2);
            DblRows("RSYSID", 2)(row, 2) = c.rval(t + 2);
            // The loadcases of the first line are checked here; the row is
            // kept all the same.
            if (first && c.given(t + 1) && !loadcase_exists(c.ival(t + 1))) {
                c.arg(1) = kDindex;
                c.arg(2) = t + 1;
                line.error(129316);
            }
        }
    }
    if (first) set_match_objective();
}

void dindex_first(DesignLine& line) { dindex_line(line, true); }
void dindex_continuation(DesignLine& line) { dindex_line(line, false); }

constexpr DesignEntryHandlers kHandlers[] = {
    {kDcons, dcons_first, dcons_continuation},
    {kDobj, dobj_first, nullptr},
    {kDscreen, dscreen_first, nullptr},
    {kDmatch, dmatch_first, dmatch_continuation},
    {kDmatch2, dmatch2_first, dmatch2_continuation},
    {kDindex, dindex_first, dindex_continuation},
};

}  // namespace

int screening_category(std::string_view word) {
    static constexpr std::string_view kWords[kScreenCategories] = {
        "DISP", "STRESS", "STRAIN", "FORCE",   "EQUA", "TEMP",    "DRESPG",
        "MASS", "VOLUME", "SENERGY", "FREQ", "RFREQ", "INERTIA", "LAMA"};
    const std::size_t end = word.find_last_not_of(' ');
    const std::string_view text = end == std::string_view::npos ? std::string_view{} : word.substr(0, end + 1);
    if (text.empty()) return 0;
    for (int k = 0; k < kScreenCategories; ++k) {
        const std::string_view w = kWords[k];
        const bool match = w == "EQUA" ? text == w : text.starts_with(w);
        if (match) return k + 1;
    }
    return 0;
}

std::span<const DesignEntryHandlers> constraint_objective_handlers() { return kHandlers; }

}  // namespace kelvora
