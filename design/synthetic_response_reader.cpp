// DRESP2, DRESP3, DRESPU and DRESPG lines of the response reader kv12rr.
#include "design/synthetic_response_reader.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "design/response_reader.hpp"
#include "input/card_normaliser.hpp"

namespace kelvora {

namespace {

constexpr int kDresp2 = 57;
constexpr int kDresp3 = 82;
constexpr int kDrespu = 69;
constexpr int kDrespg = 318;

// Argument group kinds (LTYPE) and their order numbers.
constexpr int kDvar = 1;
constexpr int kDtable = 2;
constexpr int kDresp1 = 3;
constexpr int kDgrid = 4;
constexpr int kDresp1l = 5;
constexpr int kDrespgGroup = 6;

ResponseReaderState& st() { return response_reader; }
SyntheticResponseCounters& sy() { return response_reader.synthetic; }

void error_at(const DesignLine& line, int code, int field) {
    line.card.arg(2) = field;
    line.error(code);
}

// The first 8 characters of a field image, blank-filled.
std::string word8(const ReaderCard& card, int k) {
    std::string w(card.cval(k).substr(0, 8));
    w.resize(8, ' ');
    return w;
}

// The label of field 3 into row `row` of an 8-word label table, one
// character code per word as written.
void store_label(std::string_view table, int row, const ReaderCard& card) {
    const IntRows labels(table, 8);
    const std::string label = word8(card, 3);
    for (int c = 0; c < 8; ++c)
        labels(row, c + 1) = static_cast<unsigned char>(label[static_cast<std::size_t>(c)]);
}

// The list-full report (129016), once per line.
struct ListFull {
    const DesignLine& line;
    bool reported = false;
    void report() {
        if (reported) return;
        reported = true;
        line.error(129016);
    }
};

// ---- DRESP2 and DRESP3 -------------------------------------------------------------

void dresp2_first(DesignLine& line) {
    ResponseReaderState& s = st();
    SyntheticResponseCounters& c = sy();
    ReaderCard& card = line.card;
    const int code = line.ctx.code;
    const bool dresp3 = code == kDresp3;

    // 1. Fields.
    line.check({"DRESP2", "IGT0", "ANY", dresp3 ? "IGTBCD" : "IGT0", "IGT0B", "BLNK", "BLNK", "BLNK", "BLNK",
                "BLNK"});
    // 2. Row and the entry's group state.
    const int row = ++c.inrsp2;
    c.entry_code = code;
    c.id = card.ival(2);
    c.norder = 0;
    c.i2dvar = c.i2dtbl = c.i2r1 = c.i2r1l = c.i2grid = c.i2rspg = 0;
    if (dresp3) ++s.ndresp3;

    // 3. Store.
    if (line.line_errors() == 0) {
        const IntRows idrsp2("IDRSP2", 2);
        idrsp2(row, 1) = row;
        idrsp2(row, 2) = c.id;
        store_label("ICRSP2", row, card);
        const IntRows iresp2("IRESP2", 11);
        if (dresp3) {
            if (card.is_int(4)) {
                const int subid = card.ival(4);
                if (subid < 1 || subid > 9) error_at(line, 129063, c.id);
                iresp2(row, 1) = -subid;
            } else if (card.is_text(4)) {
                iresp2(row, 1) = 0;
                const int function = dresp3_function_code(card.upper(4, 8));
                if (function == 0) {
                    line.error(129415);
                } else {
                    iresp2(row, 11) = function;
                }
            } else {
                line.error(129416);
            }
        } else {
            iresp2(row, 1) = card.ival(4);
        }
        iresp2(row, 2) = card.ival(5);
    }
    // 4. At least one argument group must follow.
    required_continuation(line, code, c.id);
}

// Points the first (when the group has none yet) and last index words of
// the current group at a new list entry.
void point_group(int first_word, int index, int field) {
    SyntheticResponseCounters& c = sy();
    const IntRows iresp2("IRESP2", 11);
    const int row = c.inrsp2;
    if (row < 1) return;
    iresp2(row, first_word + 1) = index;
    // A group continued from the previous entry (first continuation line
    // without a keyword) still gets its first index.
    if ((c.isbcnt == 0 && (!st().strict() || field == 3)) || iresp2(row, first_word) == 0) {
        iresp2(row, first_word) = index;
        c.isbcnt = 1;
    }
}

// Appends one value of a one-word group (DVAR, DTABLE, DRESP1) of field k.
bool append_single(const DesignLine& line, int k, ListFull& full) {
    SyntheticResponseCounters& c = sy();
    ReaderCard& card = line.card;
    switch (c.ltype) {
        case kDvar: {
            const IntRows irsp2d("IRSP2D", 1);
            if (!bounded_append(irsp2d, c.inrs2d, card.ival(k))) {
                full.report();
                return false;
            }
            point_group(3, c.inrs2d, k);
            return true;
        }
        case kDtable: {
            const IntRows irsp2t("IRSP2T", 1);
            const bool named = !card.is_int(k);
            if (!bounded_append(irsp2t, c.inrs2t, named ? 0 : card.ival(k))) {
                full.report();
                return false;
            }
            if (named) {
                const IntRows nx("NX$", 8);
                if (c.inrs2t <= nx.rows()) kv12ui(word8(card, k), std::span<std::int32_t>(&nx(c.inrs2t, 1), 8));
            }
            point_group(5, c.inrs2t, k);
            return true;
        }
        case kDresp1: {
            const IntRows irsp2r("IRSP2R", 2);
            if (c.inrs2r >= irsp2r.rows()) {
                full.report();
                return false;
            }
            ++c.inrs2r;
            irsp2r(c.inrs2r, 1) = card.ival(k);
            irsp2r(c.inrs2r, 2) = 0;
            point_group(7, c.inrs2r, k);
            return true;
        }
        default:
            // DRESPG arguments, or no group opened: not stored.
            return true;
    }
}

// Opens a pair entry (DGRID: IRSP2N, DRESP1L: IRSP2R) for the value of field k.
bool open_pair(const DesignLine& line, int k, ListFull& full) {
    SyntheticResponseCounters& c = sy();
    const bool grid = c.ltype == kDgrid;
    const IntRows pairs(grid ? "IRSP2N" : "IRSP2R", 2);
    int& used = grid ? c.inrs2n : c.inrs2r;
    if (used >= pairs.rows()) {
        full.report();
        return false;
    }
    ++used;
    pairs(used, 1) = line.card.ival(k);
    pairs(used, 2) = 0;
    point_group(grid ? 9 : 7, used, k);
    return true;
}

// The second word of the pair entry opened last.
void set_pair_second(int value) {
    SyntheticResponseCounters& c = sy();
    const bool grid = c.ltype == kDgrid;
    const IntRows pairs(grid ? "IRSP2N" : "IRSP2R", 2);
    const int used = grid ? c.inrs2n : c.inrs2r;
    if (used >= 1 && used <= pairs.rows()) pairs(used, 2) = value;
}

// The values of a one-word group, fields 3..10.
void single_values(DesignLine& line, ListFull& full) {
    ReaderCard& card = line.card;
    const bool strict = st().strict();
    for (int k = 3; k <= 10; ++k) {
        if (!card.given(k)) {
            if (strict) line.list.blank_seen = true;
            continue;
        }
        if (strict && line.list.blank_seen) {
            error_at(line, 129019, k);
            return;
        }
        if (!append_single(line, k, full)) return;
    }
}

// The values of a pair group (DGRID/DNODE or DRESP1L), fields 3..10.
void pair_values(DesignLine& line, ListFull& full) {
    ReaderCard& card = line.card;
    SyntheticResponseCounters& c = sy();
    const bool strict = st().strict();
    const bool grid = c.ltype == kDgrid;
    const auto positive = [&](int k) { return card.is_int(k) && card.ival(k) > 0; };
    for (int g = 3; g <= 9; g += 2) {
        const int k = g + 1;
        if (strict) {
            if (!card.given(g)) {
                line.list.blank_seen = true;
            } else if (line.list.blank_seen) {
                error_at(line, 129019, g);
                return;
            } else if (!open_pair(line, g, full)) {
                return;
            }
            if (!card.given(k)) {
                line.list.blank_seen = true;
            } else if (line.list.blank_seen) {
                error_at(line, 129019, k);
                return;
            } else if (grid) {
                set_pair_second(card.ival(k));
            } else if (positive(k)) {
                set_pair_second(card.ival(k));
            } else {
                error_at(line, 129060, k);
            }
            continue;
        }
        if (card.given(g) != card.given(k)) line.error(grid ? 129547 : 129546);
        bool opened = false;
        if (card.given(g)) {
            if (!open_pair(line, g, full)) return;
            opened = true;
        }
        if (card.given(k)) {
            if (!positive(k)) {
                error_at(line, 129060, k);
            } else if (opened) {
                set_pair_second(card.ival(k));
            }
        }
    }
}

// Order numbers of the group keywords; 0 for a word that opens no group.
struct Keyword {
    int kind = 0;
    int order = 0;
};

Keyword keyword_of(const std::string& key) {
    if (key.starts_with("DESVAR") || key.starts_with("DVAR")) return {kDvar, 1};
    if (key.starts_with("DTABLE")) return {kDtable, 2};
    if (key.starts_with("DRESP1")) return {key[6] == 'L' ? kDresp1l : kDresp1, 4};
    if (key.starts_with("DGRID") || key.starts_with("DNODE")) return {kDgrid, 3};
    if (key.starts_with("DRESPG")) return {kDrespgGroup, 5};
    return {};
}

void dresp2_continuation(DesignLine& line) {
    SyntheticResponseCounters& c = sy();
    ReaderCard& card = line.card;
    const bool strict = st().strict();
    std::string key = card.upper(2, 8);
    key.resize(8, ' ');
    const Keyword kw = card.is_text(2) ? keyword_of(key) : Keyword{};

    // 1. Field checks.
    const bool dtable_line = kw.kind == kDtable || (!card.given(2) && c.ltype == kDtable);
    if (dtable_line) {
        line.check({"+", "BCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD", "IGTBCD"});
    } else {
        line.check({"+", "BCD", strict ? "IGT0" : "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                    "IGT0B"});
    }
    if (card.is_text(2) && key[1] == 'G')
        line.check({"+", "ANY", "ANY", "I1T3B", "ANY", "I1T3B", "ANY", "I1T3B", "ANY", "I1T3B"});

    // 2. Order of the groups.
    if (kw.kind != 0) {
        const bool out_of_order = (kw.kind == kDvar && c.norder >= 2) ||
                                  (kw.kind == kDtable && c.norder >= 3) ||
                                  (kw.kind == kDgrid && c.norder >= 4) ||
                                  ((kw.kind == kDresp1 || kw.kind == kDresp1l) && c.norder >= 5);
        if (out_of_order) {
            // The message names the entry whose continuation this is.
            card.arg(1) = c.entry_code;
            line.error(120029);
            card.arg(1) = line.ctx.code;
        }
    }
    // 3. The group.
    if (line.line_errors() != 0) return;
    if (kw.kind != 0) {
        c.ltype = kw.kind;
        c.norder = kw.order;
        switch (kw.kind) {
            case kDvar: ++c.i2dvar; break;
            case kDtable: ++c.i2dtbl; break;
            case kDresp1: ++c.i2r1; break;
            case kDresp1l: ++c.i2r1l; break;
            case kDgrid: ++c.i2grid; break;
            default: ++c.i2rspg; break;
        }
        c.isbcnt = 0;
        line.list.blank_seen = false;
    } else if (card.given(2)) {
        error_at(line, 129009, 2);
    } else if (strict) {
        c.isbcnt = 1;
    }

    // 4. The values.
    ListFull full{line};
    bool store = true;
    if (c.ltype == kDresp1l) {
        const int before = line.ctx.errors;
        if (strict) {
            line.check({"+", "ANY", "IGT0", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"});
            for (int k = 3; k <= 9; k += 2)
                if (card.kind(k) != card.kind(k + 1)) line.error(129008);
        } else {
            line.check({"+", "ANY", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"});
        }
        store = line.ctx.errors == before;
    }
    if (store) {
        if (c.ltype == kDgrid || c.ltype == kDresp1l) {
            pair_values(line, full);
        } else {
            single_values(line, full);
        }
    }

    // 5. Each group keyword at most once per entry.
    if (c.i2dvar > 1 || c.i2dtbl > 1 || c.i2grid > 1 || c.i2rspg > 1 || c.i2r1 + c.i2r1l > 1)
        error_at(line, 129062, c.id);
}

// ---- DRESPU -------------------------------------------------------------------------

void drespu_first(DesignLine& line) {
    SyntheticResponseCounters& c = sy();
    ReaderCard& card = line.card;
    line.check({"DRESPU", "IGT0", "BCD", "REALB", "REALB", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"});
    if (card.is_real(4) && card.is_real(5) && card.rval(4) > card.rval(5)) line.error(129017);
    const int row = ++c.inrspu;
    if (line.line_errors() != 0) return;
    const IntRows idrspu("IDRSPU", 2);
    idrspu(row, 1) = row;
    idrspu(row, 2) = card.ival(2);
    store_label("ICRSPU", row, card);
    const DblRows respub("RESPUB", 2);
    respub(row, 1) = card.is_real(4) ? card.rval(4) : -1.0e30;
    respub(row, 2) = card.is_real(5) ? card.rval(5) : 1.0e30;
}

// ---- DRESPG -------------------------------------------------------------------------

void drespg_first(DesignLine& line) {
    ResponseReaderState& s = st();
    SyntheticResponseCounters& c = sy();
    ReaderCard& card = line.card;
    const bool strict = s.strict();

    // 1. Row and geometric kind.
    const int row = ++s.inrsp1;
    ++s.ndrespg;
    s.label = word8(card, 4);
    int kind = drespg_kind(card.upper(4, 8));
    const IntRows iresp1("IRESP1", 7);
    iresp1(row, 1) = 22;
    if (kind == 0) {
        error_at(line, 129187, 4);
        kind = 1;
    }
    iresp1(row, 4) = kind;
    c.drespg_kind = kind;

    // 2. Fields.
    const std::string_view third = kind <= 9 ? "IGT0B" : "BLNK";
    if (strict) {
        line.check({"DRESPG", "IGT0", "ANY", "BCD", "BLNK", "BLNK", "BLNK", "IGT0", "IGT0", third});
        // 3. Grids after a blank (the state goes on to the continuation lines).
        blank_then_data(line, 8, 10);
    } else {
        line.check({"DRESPG", "IGT0", "ANY", "BCD", "BLNK", "BLNK", "BLNK", "IGT0B", "IGT0B", "IGT0B"});
    }

    // 4. Store.
    if (line.line_errors() != 0) return;
    const IntRows idrsp1("IDRSP1", 2);
    idrsp1(row, 1) = row;
    idrsp1(row, 2) = card.ival(2);
    store_label("ICRSP1", row, card);
    iresp1(row, 2) = 0;
    iresp1(row, 3) = 0;
    iresp1(row, 5) = 0;
    iresp1(row, 6) = 0;
    bool full = false;
    if (card.given(8) && !append_response_attribute(line, row, card.ival(8), full)) return;
    for (int k = 9; k <= 10; ++k)
        if (card.is_int(k) && !append_response_attribute(line, row, card.ival(k), full)) return;
}

void drespg_continuation(DesignLine& line) {
    ResponseReaderState& s = st();
    ReaderCard& card = line.card;
    if (sy().drespg_kind >= 10) {
        line.error(129463);
        return;
    }
    line.check({"+", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B"});
    if (s.strict()) blank_then_data(line, 2, 10);
    if (line.line_errors() != 0 || s.inrsp1 < 1) return;
    bool full = false;
    for (int k = 2; k <= 10; ++k) {
        if (!card.given(k)) continue;
        int value = card.ival(k);
        if (!card.is_int(k)) {
            error_at(line, 120002, k);
            value = 999999;
        }
        if (!append_response_attribute(line, s.inrsp1, value, full)) return;
    }
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kDresp2, dresp2_first, dresp2_continuation},
    {kDresp3, dresp2_first, dresp2_continuation},
    {kDrespu, drespu_first, nullptr},
    {kDrespg, drespg_first, drespg_continuation},
};

}  // namespace

int dresp3_function_code(std::string_view word) {
    static constexpr std::string_view kStems[] = {"SUM", "AVG", "NORM", "MULT", "SAVG", "ASAVG"};
    for (int f = 0; f < 6; ++f) {
        for (int i = 1; i <= 4; ++i) {
            const std::string name = std::string(kStems[f]) + static_cast<char>('0' + i);
            if (word.starts_with(name)) return 4 * f + i;
        }
    }
    return 0;
}

int drespg_kind(std::string_view word) {
    struct Kind {
        std::string_view word;
        std::size_t length;
    };
    static constexpr Kind kKinds[] = {
        {"LENGTH", 4}, {"AREA3", 5}, {"AREA4", 5}, {"VOL4", 4},  {"VOL6", 4},  {"VOL8", 4},  {"ANGLE", 5},
        {"DGLINE", 6}, {"DGPLANE", 7}, {"DIFFX", 5}, {"DIFFY", 5}, {"DIFFZ", 5}, {"DISTX", 5}, {"DISTY", 5},
        {"DISTZ", 5},
    };
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (word.starts_with(kKinds[i].word.substr(0, kKinds[i].length))) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::span<const DesignEntryHandlers> synthetic_response_handlers() { return kHandlers; }

}  // namespace kelvora
