// The static load and temperature reader kv12rl.
#include "input/load_reader.hpp"

#include <algorithm>

#include "input/pressure_load_reader.hpp"
#include "util/tables.hpp"

namespace kelvora {

LoadReaderState load_reader;

namespace {

constexpr int kTempd = 23;
constexpr int kTemp = 24;
constexpr int kForce = 25;
constexpr int kForce1 = 26;
constexpr int kMoment = 27;
constexpr int kMoment1 = 28;
constexpr int kGrav = 29;
constexpr int kRforce = 72;
constexpr int kLoad = 340;
constexpr int kDeform = 363;

// The RFORCE multiplier of A and ACC (revolutions to radians), the decimal
// constant the later phases expect rather than 2 pi to full precision.
constexpr double kTwoPi = 6.283185308;

constexpr FieldTypeCodes kTempdTypes = {"TEMPD", "IGT0",  "REA",   "IGT0B", "REALB",
                                        "IGT0B", "REALB", "IGT0B", "REALB", "ANY"};
constexpr FieldTypeCodes kTempTypes = {"TEMP",  "IGT0",  "IGT0", "REA",  "IGT0B",
                                       "REALB", "IGT0B", "REALB", "BLNK", "ANY"};
constexpr FieldTypeCodes kForceTypes = {"FORCE", "IGT0",  "IGT0",  "IGE0B", "REA",
                                        "REALB", "REALB", "REALB", "BLNK",  "ANY"};
constexpr FieldTypeCodes kForce1Types = {"FORCE1", "IGT0", "IGT0", "REA", "IGT0",
                                         "IGT0",   "BLNK", "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kGravTypes = {"GRAV",  "IGT0",  "IGE0B", "REA", "REALB",
                                       "REALB", "REALB", "ANY",   "BLNK", "ANY"};
constexpr FieldTypeCodes kRforceTypes = {"RFORCE", "IGT0",  "IGE0B", "IGE0B", "REALB",
                                         "REALB",  "REALB", "REALB", "ANY",   "ANY"};
constexpr FieldTypeCodes kRforceContTypes = {"+",    "REALB", "BLNK", "BLNK", "BLNK",
                                             "BLNK", "BLNK",  "BLNK", "BLNK", "ANY"};
constexpr FieldTypeCodes kLoadTypes = {"LOAD",  "IGT0",  "REALB", "REA",   "IGT0",
                                       "REALB", "IGT0B", "REALB", "IGT0B", "ANY"};
constexpr FieldTypeCodes kLoadContTypes = {"LOAD",  "REA",   "IGT0",  "REALB", "IGT0B",
                                           "REALB", "IGT0B", "REALB", "IGT0B", "ANY"};
constexpr FieldTypeCodes kDeformTypes = {"DEFORM", "IGT0",  "IGT0",  "REA",  "IGT0B",
                                         "REALB",  "IGT0B", "REALB", "BLNK", "ANY"};

bool takes(int code) {
    return (code >= kTempd && code <= 34) || code == kRforce || code == 315 || code == kLoad ||
           code == kDeform;
}

double squared_length(const ReaderCard& card, int first) {
    const double a = card.rval(first), b = card.rval(first + 1), c = card.rval(first + 2);
    return a * a + b * b + c * c;
}

// A set field and its value field do not form a pair: the set is an integer
// and the value no real, or the set no integer and the value a real.
bool broken_pair(const ReaderCard& card, int set, int value) {
    return card.is_int(set) != card.is_real(value);
}

// The look-up of a temperature set with the heat transfer loadcase test: a
// set found in a heat loadcase row is error 129050 (field `field`) and is
// not counted; any other found set is counted. Returns the row.
int temperature_set(LoadCall& c, int field, int set, int row) {
    if (row <= 0) return row;
    ReaderCard& card = c.state.card;
    if (std::binary_search(c.words.heat_rows.begin(), c.words.heat_rows.end(), row)) {
        card.arg(2) = field;
        card.arg(3) = set;
        c.error(129050, c.ctx.code);
    } else {
        count_in_set("IDTEMP", row);
    }
    return row;
}

void read_tempd(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    c.state.skip = false;
    int own = reader_check(c.ctx, card, kTempdTypes);
    if (broken_pair(card, 4, 5) || broken_pair(card, 6, 7) || broken_pair(card, 8, 9))
        own += c.error(120003);
    if (own != 0) return;
    const IntRows itempd("ITEMPD", 1);
    const DblRows tempd("TEMPD", 1);
    for (int k = 2; k <= 8; k += 2) {
        if (k > 2 && !card.given(k)) continue;
        const int set = card.ival(k);
        const int row = find_set_row("IDTEMP", w.ntemp_sets, set);
        if (row == 0) continue;  // a pair of an unrequested set vanishes
        temperature_set(c, k, set, row);
        // Every stored set carries temperatures for the later phases.
        mark_pressure_set(w, PrsdSection::Temperature, set, 2);
        const int r = ++w.ntempd;
        itempd(r) = set;
        tempd(r) = card.rval(k + 1);
    }
}

void read_temp(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int row = 0;
    if (!lookup_entry_set(c, "IDTEMP", w.ntemp_sets, row)) return;
    if (row > 0) {
        temperature_set(c, 2, card.ival(2), row);
        mark_pressure_set(w, PrsdSection::Temperature, card.ival(2), 2);
    }
    int own = reader_check(c.ctx, card, kTempTypes);
    if (broken_pair(card, 5, 6) || broken_pair(card, 7, 8)) own += c.error(120003);
    if (own != 0) return;
    const int r = ++w.ntemp;
    const IntRows itemp("ITEMP", 4);
    const DblRows temp("TEMP", 3);
    itemp(r, 1) = card.ival(2);
    itemp(r, 2) = card.ival(3);
    itemp(r, 3) = card.ival(5);
    itemp(r, 4) = card.ival(7);
    temp(r, 1) = card.rval(4);
    temp(r, 2) = card.rval(6);
    temp(r, 3) = card.rval(8);
}

// FORCE and MOMENT.
void read_force(LoadCall& c, bool moment) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int row = 0;
    if (!lookup_entry_set(c, "IDLOAD", w.nload_sets, row)) return;
    count_in_set("IDLOAD", row);
    int own = reader_check(c.ctx, card, kForceTypes);
    if (squared_length(card, 6) == 0.0) own += c.error(120011);
    if (own != 0) return;
    const int r = moment ? ++w.nmomt : ++w.nforc;
    const IntRows ids(moment ? "IMOMT" : "IFORC", 3);
    const DblRows vals(moment ? "RMOMT" : "RFORC", 4);
    ids(r, 1) = card.ival(2);
    ids(r, 2) = card.ival(3);
    ids(r, 3) = card.ival(4);
    for (int k = 1; k <= 4; ++k) vals(r, k) = card.rval(k + 4);
}

// FORCE1 and MOMENT1.
void read_force1(LoadCall& c, bool moment) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int row = 0;
    if (!lookup_entry_set(c, "IDLOAD", w.nload_sets, row)) return;
    count_in_set("IDLOAD", row);
    int own = reader_check(c.ctx, card, kForce1Types);
    if (card.ival(5) == card.ival(6)) own += c.error(120007);
    if (own != 0) return;
    const int r = moment ? ++w.nmomt1 : ++w.nforc1;
    const IntRows ids(moment ? "IMOMT1" : "IFORC1", 4);
    const DblRows vals(moment ? "RMOMT1" : "RFORC1", 1);
    ids(r, 1) = card.ival(2);
    ids(r, 2) = card.ival(3);
    ids(r, 3) = card.ival(5);
    ids(r, 4) = card.ival(6);
    vals(r, 1) = card.rval(4);
}

// Steps of GRAV after its field check shared by both flags: the ignored
// field 8 and the direction. Returns the errors.
int grav_checks(LoadCall& c) {
    ReaderCard& card = c.state.card;
    if (card.given(8)) {
        // This warning names the set where other messages name the entry.
        card.arg(1) = card.ival(2);
        reader_warning(kLoadRoutine, c.ctx, card, 129588);
        card.arg(1) = c.ctx.code;
    }
    return squared_length(card, 5) == 0.0 ? c.error(120011) : 0;
}

void write_grav(const ReaderCard& card, int r) {
    const IntRows igrav("IGRAV", 2);
    const DblRows grav("GRAV", 4);
    igrav(r, 1) = card.ival(2);
    igrav(r, 2) = card.ival(3);
    for (int k = 1; k <= 4; ++k) grav(r, k) = card.rval(k + 3);
}

void read_grav(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    const int set = card.ival(2);
    if (w.compat == 1) {
        int row = 0;
        if (!lookup_entry_set(c, "IDGRAV", w.ngrav_sets, row)) return;
        if (row > 0) {
            count_in_set("IDGRAV", row);
            mark_pressure_set(w, PrsdSection::Gravity, set, 2);
        }
        int own = reader_check(c.ctx, card, kGravTypes);
        own += grav_checks(c);
        const int r = ++w.ngrav;
        if (own == 0) write_grav(card, r);
        return;
    }
    if (w.compat != 0) return;
    // Flag 0: GRAV sets are load sets; the line is never passed over.
    c.state.skip = false;
    if (card.is_int(2)) mark_pressure_set(w, PrsdSection::Gravity, set, 2);
    int own = reader_check(c.ctx, card, kGravTypes);
    own += grav_checks(c);
    const IntRows igrav("IGRAV", 2);
    for (int i = 1; i <= w.ngrav; ++i) {
        if (igrav(i, 1) != set) continue;
        card.arg(2) = set;
        own += c.error(129283, kGrav);
    }
    count_in_set("IDLOAD", find_set_row("IDLOAD", w.nload_sets, set));
    if (own != 0) return;
    const int r = ++w.ngrav;
    write_grav(card, r);
    // LEP$ keeps the GRAV set of each IGRAV row, row for row.
    const IntRows lep("LEP$", 3);
    if (r <= lep.rows()) {
        lep(r, 2) = set;
        lep(r, 3) += 1;
    }
}

void read_rforce(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int row = 0;
    if (!lookup_entry_set(c, "IDCENT", w.ncent_sets, row)) return;
    count_in_set("IDCENT", row);
    int own = reader_check(c.ctx, card, kRforceTypes);
    if (squared_length(card, 6) == 0.0) own += c.error(120011);
    if (card.given(9)) reader_warning(kLoadRoutine, c.ctx, card, 129467);
    c.entry_errors = own;
    const int r = ++w.ncent;
    if (own != 0) return;
    const IntRows icent("ICENT", 3);
    const DblRows rcent("RCENT", 5);
    icent(r, 1) = card.ival(2);
    icent(r, 2) = card.ival(3);
    icent(r, 3) = card.ival(4);
    rcent(r, 1) = card.rval(5) * kTwoPi;
    for (int k = 2; k <= 4; ++k) rcent(r, k) = card.rval(k + 4);
}

void read_rforce_continuation(LoadCall& c) {
    if (c.state.skip) return;
    ReaderCard& card = c.state.card;
    const int nbad = reader_check(c.ctx, card, kRforceContTypes);
    if (nbad != 0 || c.entry_errors != 0 || c.words.ncent <= 0) return;
    DblRows("RCENT", 5)(c.words.ncent, 5) = card.rval(2) * kTwoPi;
}

// The scale-set pair rule of LOAD lines over the pairs that start at the
// given scale fields; the blank-pair flag carries over the entry's lines.
int load_pair_rule(LoadCall& c, std::initializer_list<int> scales) {
    const ReaderCard& card = c.state.card;
    int errors = 0;
    for (const int s : scales) {
        const int t = s + 1;
        if (!card.given(s) && !card.given(t)) {
            c.blank_pair = 1;
        } else if (card.is_real(s)) {
            if (!card.is_int(t) || c.blank_pair == 1) errors += c.error(129016);
        } else if (card.is_int(t)) {
            errors += c.error(129016);
        }
    }
    return errors;
}

// Stores the pairs whose scale field is given into LOAD row n.
void store_load_pairs(LoadCall& c, int n, std::initializer_list<int> scales) {
    const ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    const IntRows iload("ILOAD", 4);
    const IntRows isload("ISLOAD", 1);
    const DblRows rsload("RSLOAD", 1);
    for (const int s : scales) {
        if (!card.given(s)) continue;
        const int m = ++w.nsload;
        rsload(m) = card.rval(s);
        isload(m) = card.ival(s + 1);
        iload(n, 4) = m;
    }
}

void read_load(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    const int set = card.ival(2);
    int row = 0;
    if (!lookup_entry_set(c, "IDLOAD", w.nload_sets, row)) return;
    if (row > 0) {
        if (find_set_row("IDLLOD", w.nllod_sets, set) > 0) {
            // A LOAD cannot combine LOADs: this one is named by another.
            card.arg(2) = set;
            c.error(129295);
            c.state.skip = true;
            return;
        }
        count_in_set("IDLOAD", row);
    }
    int own = reader_check(c.ctx, card, kLoadTypes);
    c.blank_pair = 0;
    own += load_pair_rule(c, {6, 8});
    const int n = ++w.nload;
    const IntRows iload("ILOAD", 4);
    iload(n, 1) = n;
    iload(n, 2) = set;
    iload(n, 3) = w.nsload + 1;
    for (int i = 1; i < n; ++i) {
        if (iload(i, 2) != set) continue;
        card.arg(2) = 2;
        own += c.error(129297);
    }
    // Stored on the entry's own errors: an error of an earlier line of the
    // same call does not drop this LOAD.
    c.load_errors = own;
    if (own != 0) return;
    DblRows("RLOAD", 1)(n) = card.given(3) ? card.rval(3) : 1.0;
    store_load_pairs(c, n, {4, 6, 8});
}

void read_load_continuation(LoadCall& c) {
    if (c.state.skip) return;
    ReaderCard& card = c.state.card;
    int own = reader_check(c.ctx, card, kLoadContTypes);
    own += load_pair_rule(c, {2, 4, 6, 8});
    c.load_errors += own;
    if (c.load_errors != 0 || c.words.nload <= 0) return;
    store_load_pairs(c, c.words.nload, {2, 4, 6, 8});
}

void read_deform(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int row = 0;
    if (!lookup_entry_set(c, "IDDEFM", w.ndefm_sets, row)) return;
    count_in_set("IDDEFM", row);
    int own = reader_check(c.ctx, card, kDeformTypes);
    if (card.given(5) != card.given(6)) own += c.error(129016);
    if (card.given(7) != card.given(8)) own += c.error(129016);
    if (!card.given(5) && card.given(7)) own += c.error(129474);
    if (own != 0) return;
    const IntRows jdefme("JDEFME", 2);
    const DblRows rdefme("RDEFME", 1);
    for (int k = 3; k <= 7 && card.given(k); k += 2) {
        const int r = ++w.ndefme;
        jdefme(r, 1) = card.ival(2);
        jdefme(r, 2) = card.ival(k);
        rdefme(r) = card.rval(k + 1);
    }
}

void handle(LoadCall& c, int code) {
    ReaderCard& card = c.state.card;
    if (code == 0) {
        switch (card.lcard) {
            case 32:
            case 33:
            case 34: read_pressure_continuation(c); return;
            case kRforce: read_rforce_continuation(c); return;
            case kLoad: read_load_continuation(c); return;
            default: reader_error(kLoadRoutine, c.ctx, card, 129466); return;
        }
    }
    c.pload4_as_pload2 = false;
    switch (code) {
        case kTempd: read_tempd(c); return;
        case kTemp: read_temp(c); return;
        case kForce: read_force(c, false); return;
        case kMoment: read_force(c, true); return;
        case kForce1: read_force1(c, false); return;
        case kMoment1: read_force1(c, true); return;
        case kGrav: read_grav(c); return;
        case kRforce: read_rforce(c); return;
        case kLoad: read_load(c); return;
        case kDeform: read_deform(c); return;
        default: read_pressure_entry(c); return;
    }
}

}  // namespace

int LoadCall::error(int code, int entry) {
    reader_report(kLoadRoutine, ctx, state.card, code, entry);
    return 1;
}

int LoadCall::error(int code) { return error(code, ctx.code == 0 ? state.card.lcard : ctx.code); }

void kv12a7(std::span<std::int32_t> table, int ncol, int nrow, int keycol, int key, int value) {
    if (ncol < 3 || keycol < 1 || keycol > ncol) return;
    const int rows = std::min<int>(nrow, static_cast<int>(table.size() / static_cast<std::size_t>(ncol)));
    if (rows <= 0) return;
    const int row = kv0431(table.data(), ncol, rows, keycol, key);
    if (row > 0) table[static_cast<std::size_t>((row - 1) * ncol + 2)] = value;
}

void mark_pressure_set(const LoadDriverWords& words, PrsdSection section, int key, int value) {
    const IntRows idprsd("IDPRSD", 3);
    int first = 0;  // rows of the sections before this one
    int rows = words.nprsd_load;
    if (section != PrsdSection::Load) {
        first = words.nprsd_load;
        rows = words.nprsd_grav;
    }
    if (section == PrsdSection::Temperature) {
        first = words.nprsd_load + words.nprsd_grav;
        rows = words.nprsd_temp;
    }
    rows = std::min(rows, idprsd.rows() - first);
    if (first < 0 || rows <= 0) return;
    kv12a7(std::span<std::int32_t>(&idprsd(first + 1, 1), static_cast<std::size_t>(rows) * 3), 3,
           rows, 2, key, value);
}

int find_set_row(std::string_view name, int nrows, int key) {
    const IntRows table(name, 3);
    const int rows = std::min(nrows, table.rows());
    if (rows <= 0) return 0;
    return kv0431(&table(1, 1), 3, rows, 2, key);
}

bool lookup_entry_set(LoadCall& call, std::string_view name, int nrows, int& row) {
    const ReaderCard& card = call.state.card;
    row = 0;
    if (card.is_int(2)) {
        row = find_set_row(name, nrows, card.ival(2));
        if (row == 0) {
            call.state.skip = true;
            return false;
        }
    }
    call.state.skip = false;
    return true;
}

void count_in_set(std::string_view name, int row) {
    if (row > 0) IntRows(name, 3)(row, 3) += 1;
}

void kv12rl(BulkReadContext& ctx, LoadDriverWords& words) {
    LoadCall call{ctx, words, load_reader};
    bulk_reader_loop(kLoadRoutine, ctx, load_reader.card, [&call](int code) { handle(call, code); },
                     takes);
}

}  // namespace kelvora
