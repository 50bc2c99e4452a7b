// Set references and requests of the bulk-data prescan: request checks and
// skipping of the dynamic load entries, collection of referenced
// identifiers, SPCADD/MPCADD kinds, DMIG header and column checks, and the
// end steps (matrix request checks, sorting and numbering of the tables,
// scalar points, internal constraint identifiers, AUTORIB).
#include "input/prescan_references.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/field_check.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"
#include "util/tables.hpp"

namespace kelvora {

void kv1247(std::span<std::int32_t> table, int nw, int& nrow, int keycol, int value, int& position,
            std::string_view name) {
    position = 0;
    if (nw < 1 || keycol < 1 || keycol > nw || nrow < 0)
        kv0998(" PROGRAMMING ERROR IN KV1247");
    const auto at = [&](int row, int col) -> std::int32_t& {
        return table[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(nw) +
                     static_cast<std::size_t>(col - 1)];
    };
    const int capacity = static_cast<int>(table.size() / static_cast<std::size_t>(nw));
    for (int r = 1; r <= std::min(nrow, capacity); ++r) {
        if (at(r, keycol) == value) {
            position = r;
            return;
        }
    }
    if (nrow >= capacity) {
        std::string text = " KV1247: IDENTIFIER TABLE ";
        if (!name.empty()) text += std::string(name) + " ";
        text += "IS FULL (" + std::to_string(capacity) + " ROWS); IDENTIFIER " +
                std::to_string(value) + " HAS NO ROOM.";
        kv0998(text);
    }
    ++nrow;
    for (int c = 1; c <= nw; ++c) at(nrow, c) = 0;
    at(nrow, 1) = nrow;
    at(nrow, keycol) = value;
}

namespace {

constexpr std::string_view kRoutine = "KV12SC";

// State of the entry in progress that its continuation lines need; set on
// every first line.
struct EntryState {
    int add_kind = 0;    // SPCADD/MPCADD: 0 neither, 1 structural, 2 heat
    int dmig_kind = 0;   // DMIG column of a requested name: its kind, else 0
    int dmig_row = 0;    // its row in the kind's request table
};
EntryState entry_state;

int rows_of(const PrescanTable& t) { return std::clamp(t.rows, 0, t.capacity()); }

// Row of the request table whose word 2 holds key (binary search), or 0.
int find_request(const PrescanTable& t, int key) {
    const int n = rows_of(t);
    if (n == 0) return 0;
    return kv0431(t.words.data(), t.width, n, 2, key);
}

// Adds an identifier to a collected table (key word 2, IDDTBL word 4).
void collect(PrescanTable& t, std::string_view name, int value) {
    int position = 0;
    kv1247(t.words, t.width, t.rows, t.width == 4 ? 4 : 2, value, position, name);
}

// Field k when it holds a non-zero integer: 0 references no entry (an
// integer 0 in a DELAY or DPHASE field means none).
void collect_field(const CardFields& f, int k, PrescanTable& t, std::string_view name) {
    if (f.indx(k) == kFieldInteger && f.ival(k) != 0) collect(t, name, f.ival(k));
}

int checks(BulkPrescan& ps, int code, const FieldTypeCodes& types) {
    const int nbad = kv12ck(code, ps.fields, types);
    ps.ierr += nbad;
    return nbad;
}

// ---- RLOAD1, RLOAD2, TLOAD1, TLOAD2, LSEQ, RANDPS ----

PrescanTable& request_table(BulkPrescan& ps, int code) {
    switch (code) {
    case kCodeRload1:
    case kCodeRload2:
        return ps.iddloa;
    case kCodeTload1:
    case kCodeTload2:
        return ps.iddlds;
    case kCodeLseq:
        return ps.idlseq;
    default:
        return ps.idrand;
    }
}

constexpr FieldTypeCodes kRloadTypes = {"RLOAD", "IGT0", "IGE0B", "RIGE0B", "RIGE0B", "IGE0B",
                                        "IGE0B", "IGE0B", "IGE0B", "ANY"};
constexpr FieldTypeCodes kTload1Types = {"TLOAD1", "IGT0", "IGT0B", "RIGE0B", "IGE0B", "IGT0",
                                         "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTload2Types = {"TLOAD2", "IGT0", "IGT0B", "RIGE0B", "IGE0B", "RGE0",
                                         "RGE0", "RGE0B", "REALB", "ANY"};
constexpr FieldTypeCodes kLseqTypes = {"LSEQ", "IGT0", "IGT0", "IGT0B", "IGT0B", "IGT0B",
                                       "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kTloadContinuationTypes = {"+", "IGT0B", "IGT0B", "IGT0B", "BLNK",
                                                    "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};

// First line of a selectable entry: skipped when solution control did not
// request its set; else its use count is raised, its fields checked and its
// references collected.
void selectable_first_line(BulkPrescan& ps, int code) {
    const CardFields& f = ps.fields;
    if (f.indx(2) == kFieldInteger) {
        PrescanTable& requests = request_table(ps, code);
        const int row = find_request(requests, f.ival(2));
        if (row == 0) {
            ps.skip = true;
            return;
        }
        requests.at(row, 3) += 1;
    }
    ps.skip = false;
    switch (code) {
    case kCodeRload1:
    case kCodeRload2:
        if (checks(ps, code, kRloadTypes) != 0) return;
        collect_field(f, 3, ps.iddare, "IDDARE");
        collect_field(f, 4, ps.iddely, "IDDELY");
        collect_field(f, 5, ps.iddphs, "IDDPHS");
        collect_field(f, 6, ps.iddtbl, "IDDTBL");
        collect_field(f, 7, ps.iddtbl, "IDDTBL");
        collect_field(f, 8, ps.idelod, "IDELOD");
        collect_field(f, 9, ps.idegrv, "IDEGRV");
        return;
    case kCodeTload1:
        if (checks(ps, code, kTload1Types) != 0) return;
        collect_field(f, 3, ps.iddare, "IDDARE");
        collect_field(f, 4, ps.iddely, "IDDELY");
        collect_field(f, 6, ps.iddtbl, "IDDTBL");
        return;
    case kCodeTload2:
        if (checks(ps, code, kTload2Types) != 0) return;
        collect_field(f, 3, ps.iddare, "IDDARE");
        collect_field(f, 4, ps.iddely, "IDDELY");
        return;
    case kCodeLseq:
        if (checks(ps, code, kLseqTypes) != 0) return;
        collect_field(f, 3, ps.iddare, "IDDARE");
        collect_field(f, 4, ps.idelod, "IDELOD");
        collect_field(f, 5, ps.idetem, "IDETEM");
        return;
    default:  // RANDPS
        collect_field(f, 7, ps.idtrt1, "IDTRT1");
        return;
    }
}

// The excitation line of TLOAD1 (every continuation line) and TLOAD2 (the
// second, fourth, ... continuation lines): load, gravity and temperature
// sets.
void tload_continuation(BulkPrescan& ps, int code) {
    if (ps.skip) return;
    if (code == kCodeTload2 && ps.continuation % 2 != 0) return;
    if (checks(ps, code, kTloadContinuationTypes) != 0) return;
    const CardFields& f = ps.fields;
    collect_field(f, 2, ps.idelod, "IDELOD");
    collect_field(f, 3, ps.idegrv, "IDEGRV");
    collect_field(f, 4, ps.idetem, "IDETEM");
}

// ---- LOAD ----

void load_line(BulkPrescan& ps, bool first) {
    const CardFields& f = ps.fields;
    if (first) ++ps.nload;
    for (int k = first ? 5 : 3; k <= 9; k += 2) {
        if (f.indx(k) == kFieldEmpty) continue;
        ++ps.nload_fields;
        collect_field(f, k, ps.idllod, "IDLLOD");
    }
}

// ---- SPC1, SPC, SPCADD, MPCADD ----

// The constraint-set combinations of the loadcases whose word 2 is the set
// identifier are taken over once (word 2 is made negative): words 2 and 4
// go to IDSPCA (word 4 alone for SPCADD).
void take_over_combinations(BulkPrescan& ps, int code, int sid) {
    PrescanTable& t = ps.intspc;
    for (int r = 1; r <= rows_of(t); ++r) {
        if (t.at(r, 2) != sid || sid <= 0) continue;
        ++ps.nspc_struct;
        if (code != kCodeSpcadd) {
            ++ps.nspc_struct_members;
            collect(ps.idspca, "IDSPCA", t.at(r, 2));
        }
        ++ps.nspc_struct_members;
        collect(ps.idspca, "IDSPCA", t.at(r, 4));
        t.at(r, 2) = -t.at(r, 2);
    }
}

void constraint_first_line(BulkPrescan& ps, int code) {
    const CardFields& f = ps.fields;
    if (f.indx(2) != kFieldInteger) return;
    const int sid = f.ival(2);
    ps.max_spc_id = std::max(ps.max_spc_id, sid);
    take_over_combinations(ps, code, sid);
}

// SPCADD and MPCADD: the set is structural or heat by the request table
// that holds it; the members (up to the first zero) are counted and
// collected into the kind's table.
void add_entry_line(BulkPrescan& ps, int code, bool first) {
    const CardFields& f = ps.fields;
    const bool spc = code == kCodeSpcadd;
    if (first) {
        entry_state.add_kind = 0;
        if (f.indx(2) == kFieldInteger) {
            const int sid = f.ival(2);
            if (find_request(spc ? ps.idspc1 : ps.idmpc, sid) != 0)
                entry_state.add_kind = 1;
            else if (find_request(spc ? ps.idhspc : ps.idhmpc, sid) != 0)
                entry_state.add_kind = 2;
        }
        if (entry_state.add_kind == 0) return;
        const bool heat = entry_state.add_kind == 2;
        ++(spc ? (heat ? ps.nspc_heat : ps.nspc_struct) : (heat ? ps.nmpc_heat : ps.nmpc_struct));
    }
    if (entry_state.add_kind == 0) return;
    const bool heat = entry_state.add_kind == 2;
    int& members = spc ? (heat ? ps.nspc_heat_members : ps.nspc_struct_members)
                       : (heat ? ps.nmpc_heat_members : ps.nmpc_struct_members);
    PrescanTable& table = spc ? (heat ? ps.idhspa : ps.idspca) : (heat ? ps.idhmpa : ps.idmpca);
    const std::string_view name = spc ? (heat ? "IDHSPA" : "IDSPCA") : (heat ? "IDHMPA" : "IDMPCA");
    for (int k = first ? 3 : 2; k <= 9; ++k) {
        const int member = f.ival(k);
        if (member == 0) break;
        ++members;
        if (spc) ps.max_spc_id = std::max(ps.max_spc_id, member);
        if (f.indx(k) == kFieldInteger) collect(table, name, member);
    }
}

// ---- PROPSET ----

void propset_line(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    if (f.indx(2) != kFieldInteger || f.ival(2) <= 0) return;
    PrescanTable& t = ps.iarib;
    for (int r = 1; r <= rows_of(t); ++r)
        if (t.at(r, 1) == f.ival(2)) t.at(r, 1) = -t.at(r, 1);
}

// ---- DMIG ----

PrescanTable& matrix_requests(BulkPrescan& ps, int kind) {
    switch (kind) {
    case kMatrixK2gg:
        return ps.ik2gg;
    case kMatrixK2pp:
        return ps.ik2pp;
    case kMatrixM2gg:
        return ps.im2gg;
    default:
        return ps.ip2g;
    }
}

// The DMIG name of field 2: 8 characters, upper case, blank-padded.
std::string dmig_name(const CardFields& f) {
    std::string name(f.cval(2).substr(0, 8));
    name.resize(8, ' ');
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Message arguments with the name's character codes in words 1 to 8.
std::array<int, 10> name_args(std::string_view name) {
    std::array<int, 10> iarg{};
    for (std::size_t i = 0; i < 8; ++i)
        iarg[i] = static_cast<unsigned char>(i < name.size() ? name[i] : ' ');
    return iarg;
}

void dmig_error(BulkPrescan& ps, int code, const std::array<int, 10>& iarg) {
    if (code < 0)
        ++ps.iwarn;
    else
        ++ps.ierr;
    kv1299(kRoutine, code, iarg);
}

constexpr FieldTypeCodes kDmigHeaderTypes = {"DMIG", "NBC", "IGE0", "IGT0", "IGT0", "ANY",
                                             "I0T1B", "BLNK", "IGT0B", "ANY"};

void dmig_header(BulkPrescan& ps, int kind, PrescanTable& requests, int row,
                 const std::string& name) {
    const CardFields& f = ps.fields;
    int errors = checks(ps, kCodeDmig, kDmigHeaderTypes);
    const int form = f.ival(4);
    const int type = f.ival(5);
    const int ncol = f.ival(9);
    const bool p2g = kind == kMatrixP2g;
    auto error = [&](int code, std::array<int, 10> iarg) {
        dmig_error(ps, code, iarg);
        if (code > 0) ++errors;
    };
    if (requests.at(row, 9) != 0) error(129504, name_args(name));
    if (!p2g && form != 6) {
        std::array<int, 10> iarg = name_args(name);
        iarg[8] = form;
        error(129506, iarg);
    }
    if (p2g && form != 9) {
        std::array<int, 10> iarg{};
        iarg[1] = form;
        error(129510, iarg);
    }
    if (type != 1 && type != 2) {
        std::array<int, 10> iarg = name_args(name);
        iarg[8] = type;
        error(129507, iarg);
    }
    if (!p2g && ncol > 0) {
        std::array<int, 10> iarg = name_args(name);
        iarg[8] = ncol;
        error(-129508, iarg);
    }
    if (p2g && ncol != ps.nstatic_loadcases) {
        std::array<int, 10> iarg{};
        iarg[1] = ncol;
        iarg[2] = ps.nstatic_loadcases;
        error(ncol > ps.nstatic_loadcases ? 129515 : -129516, iarg);
    }
    if (errors != 0) return;
    requests.at(row, 9) = 1;
    requests.at(row, 11) = form;
    requests.at(row, 12) = type;
    requests.at(row, 13) = f.ival(7);
    if (p2g) requests.at(row, 14) = ncol;
}

void dmig_first_line(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    entry_state.dmig_kind = 0;
    entry_state.dmig_row = 0;
    const std::string name = dmig_name(f);
    const PrescanTable& names = ps.idmig;
    const int n = rows_of(names);
    const int at = n > 0 ? kv04b8(names.words.data(), names.width, n, 1, name) : 0;
    if (at == 0) return;  // no request names it: the lines are only coded
    const int kind = names.at(at, 9);
    const int row = names.at(at, 10);
    if (kind < kMatrixK2gg || kind > kMatrixP2g) return;
    PrescanTable& requests = matrix_requests(ps, kind);
    if (row < 1 || row > rows_of(requests)) return;
    if (f.ival(3) == 0) {
        dmig_header(ps, kind, requests, row, name);
        return;
    }
    requests.at(row, 10) += 1;
    ps.a(270 + kind - 1) += 1;
    ps.a(274 + kind - 1) += 1;
    entry_state.dmig_kind = kind;
    entry_state.dmig_row = row;
}

// A continuation line of a DMIG column: its terms are the integer fields
// among 2 and 6.
void dmig_continuation(BulkPrescan& ps) {
    const int kind = entry_state.dmig_kind;
    if (kind == 0) return;
    const CardFields& f = ps.fields;
    ps.a(274 + kind - 1) += static_cast<int>(f.indx(2) == kFieldInteger) +
                            static_cast<int>(f.indx(6) == kFieldInteger);
}

// ---- Scalar points ----

void informational_header(int out) {
    unit_write(out, "");
    unit_write(out, "     INFORMATIONAL MESSAGE FROM SUBROUTINE KV12SC    ");
    unit_write(out, "");
}

bool pelash_read(const BulkPrescan& ps) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(ps.nicard, 0)), ps.icard.size());
    return std::find(ps.icard.begin(), ps.icard.begin() + static_cast<std::ptrdiff_t>(n),
                     kCodePelash) != ps.icard.begin() + static_cast<std::ptrdiff_t>(n);
}

// Sorts the values and reports each repeat (kv0447); returns the count kept.
int sort_unique_reported(std::span<std::int32_t> v, int& ierr) {
    std::sort(v.begin(), v.end());
    int kept = 0;
    kv0447("SCALAR POINT", v.data(), static_cast<int>(v.size()), kept, ierr);
    return kept;
}

int sort_unique(std::span<std::int32_t> v) {
    std::sort(v.begin(), v.end());
    return kv0436(v.data(), static_cast<int>(v.size()));
}

}  // namespace

void prescan_reference_line(BulkPrescan& ps) {
    const bool first = ps.line_code != 0;
    const int code = first ? ps.line_code : ps.current_code;
    if (first) {
        ps.skip = false;
        entry_state = EntryState{};
    }
    switch (code) {
    case kCodeRload1:
    case kCodeRload2:
    case kCodeTload1:
    case kCodeTload2:
    case kCodeLseq:
    case kCodeRandps:
        if (first)
            selectable_first_line(ps, code);
        else if (code == kCodeTload1 || code == kCodeTload2)
            tload_continuation(ps, code);
        return;
    case kCodeLoad:
        load_line(ps, first);
        return;
    case kCodeSpc1:
    case kCodeSpc:
        if (first) constraint_first_line(ps, code);
        return;
    case kCodeSpcadd:
        if (first) constraint_first_line(ps, code);
        add_entry_line(ps, code, first);
        return;
    case kCodeMpcadd:
        add_entry_line(ps, code, first);
        return;
    case kCodePropset:
        if (first) propset_line(ps);
        return;
    case kCodeDmig:
        if (first)
            dmig_first_line(ps);
        else
            dmig_continuation(ps);
        return;
    default:
        return;
    }
}

void prescan_matrix_request_checks(BulkPrescan& ps) {
    for (int kind = kMatrixK2gg; kind <= kMatrixP2g; ++kind) {
        PrescanTable& t = matrix_requests(ps, kind);
        for (int r = 1; r <= rows_of(t); ++r) {
            for (int missing = 1; missing <= 2; ++missing) {
                if (t.at(r, 8 + missing) != 0) continue;  // word 9 header, word 10 columns
                std::array<int, 10> iarg{};
                for (int k = 1; k <= 8; ++k) iarg[static_cast<std::size_t>(k - 1)] = t.at(r, k);
                iarg[8] = kind;
                iarg[9] = missing;
                ++ps.ierr;
                kv1299(kRoutine, 129511, iarg);
            }
        }
    }
}

void prescan_finish_tables(BulkPrescan& ps) {
    PrescanTable* const collected[] = {&ps.iddare, &ps.iddely, &ps.iddphs, &ps.iddtbl, &ps.idelod,
                                       &ps.idegrv, &ps.idetem, &ps.idllod, &ps.idspca, &ps.idhspa,
                                       &ps.idmpca, &ps.idhmpa, &ps.idtrt1};
    for (PrescanTable* t : collected) {
        t->rows = rows_of(*t);
        if (t->rows > 1) kv0433(t->words.data(), t->width, t->rows, t->width == 4 ? 4 : 2);
    }
    auto number = [](PrescanTable& t, int start) {
        if (t.rows > 0) kv0432(t.words.data(), t.width, t.rows, 1, start);
    };
    // Load sets used as excitation, then the load combinations, then the
    // gravity sets: three ranges of internal numbers that do not meet.
    const int base = ps.load_number_base;
    number(ps.idelod, base + 1);
    number(ps.idllod, base + ps.idelod.rows + 1);
    number(ps.idegrv, base + ps.idelod.rows + ps.idllod.rows + 1);
    for (PrescanTable* t : {&ps.iddare, &ps.iddely, &ps.iddphs, &ps.iddtbl, &ps.idtrt1})
        number(*t, 1);
}

void prescan_scalar_points(BulkPrescan& ps) {
    const int out = kvc11i(4);
    ScalarPointList& list = ps.ispont;
    const int n = list.size();
    if (n >= 1) {
        std::span<std::int32_t> v = list.values();
        if (ps.nspoint_ids == n) {
            list.resize(sort_unique_reported(v, ps.ierr));
        } else if (pelash_read(ps)) {
            informational_header(out);
            for (std::string_view line :
                 {"BECAUSE A PELASH ENTRY APPEARED IN THE BULK DATA, ",
                  "SPOINTS REFERENCED BY SCALAR ELEMENTS (CMASS#, CDAMP#, AND",
                  "CELAS#) CAN NOT BE AUTOMATICALLY CREATED. SPOINT ENTRIES",
                  "MUST EXIST FOR ALL SPOINT IDS REFERENCED BY SCALAR ELEMENTS."})
                unit_write(out, "     " + std::string(line));
            unit_write(out, "");
            const auto end = std::remove_if(v.begin(), v.end(), [](std::int32_t x) { return x < 0; });
            const int kept = static_cast<int>(end - v.begin());
            list.resize(kept);
            list.resize(sort_unique_reported(list.values(), ps.ierr));
        } else {
            int m = sort_unique(v);
            v = v.first(static_cast<std::size_t>(m));
            // The positive values (SPOINT identifiers) follow the negative
            // ones; a negative value whose identifier is no SPOINT is a
            // scalar point to create.
            const auto positives = std::find_if(v.begin(), v.end(), [](std::int32_t x) { return x > 0; });
            const std::span<const std::int32_t> spoints(positives, v.end());
            const int nspoints = static_cast<int>(spoints.size());
            int example = 0;
            for (auto it = v.begin(); it != positives; ++it) {
                if (*it < 0 && !std::binary_search(spoints.begin(), spoints.end(), -*it)) {
                    example = -*it;
                    break;
                }
            }
            for (std::int32_t& x : v) x = std::abs(x);
            m = sort_unique(v);
            list.resize(m);
            const int created = m - nspoints;
            if (created > 0 && example != 0) {
                informational_header(out);
                unit_write(out, "     KELVORA HAS AUTOMATICALLY CREATED SPOINTS FOR SCALAR ");
                unit_write(out, "     ELEMENTS (CMASS#, CDAMP#, OR CELAS#). ");
                unit_write(out, "     THE TOTAL NUMBER OF SPOINTS AUTOMATICALLY CREATED IS " +
                                    edit_i(created, 8) + ".");
                unit_write(out, "     ONE OF THE SPOINT ID CREATED IS " + edit_i(example, 8) + ".");
                unit_write(out, "     ALL AVAILABLE SPOINTS CAN BE PRINTED USING THE ECHO COMMAND.");
                unit_write(out, "     FOR EXAMPLE: \"ECHO=SORT(SPOINT)\"");
                unit_write(out, "");
            }
        }
    }
    ps.ngrids_before_spoints = ps.ngrids;
    ps.ngrids += list.size();
}

void prescan_constraint_ids(BulkPrescan& ps) {
    const int m = ps.max_spc_id;
    PrescanTable& intspc = ps.intspc;
    for (int r = 1; r <= rows_of(intspc); ++r) {
        if (intspc.at(r, 1) < 0) intspc.at(r, 1) = m - intspc.at(r, 1);
        if (intspc.at(r, 4) < 0) intspc.at(r, 4) = m - intspc.at(r, 4);
        intspc.at(r, 2) = std::abs(intspc.at(r, 2));
    }
    for (PrescanTable* t : {&ps.idspca, &ps.idspc1}) {
        const int n = rows_of(*t);
        for (int r = 1; r <= n; ++r)
            if (t->at(r, 2) < 0) t->at(r, 2) = m - t->at(r, 2);
        if (n > 1) kv0433(t->words.data(), t->width, n, 2);
    }
    PrescanTable& arib = ps.iarib;
    for (int r = 1; r <= rows_of(arib); ++r) {
        if (arib.at(r, 1) < 0) {
            arib.at(r, 1) = -arib.at(r, 1);
            continue;
        }
        std::array<int, 10> iarg{};
        iarg[0] = arib.at(r, 1);
        ++ps.ierr;
        kv1299(kRoutine, 129434, iarg);
    }
}

}  // namespace kelvora
