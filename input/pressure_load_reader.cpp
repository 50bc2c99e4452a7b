// The pressure entries of the static load reader kv12rl.
#include "input/pressure_load_reader.hpp"

#include <cstdint>
#include <string>

namespace kelvora {

namespace {

constexpr int kPload1 = 30;
constexpr int kPloada = 31;
constexpr int kPload2 = 32;
constexpr int kPload4 = 33;
constexpr int kPload5 = 34;

constexpr FieldTypeCodes kPload1Types = {"PLOAD1", "IGT0",  "IGT0",  "BCD",   "BCD",
                                         "RGE0B",  "REALB", "RGE0B", "REALB", "ANY"};
constexpr FieldTypeCodes kPloadaTypes = {"PLOADA", "IGT0",  "IGT0",  "IGE0B", "REALB",
                                         "REALB",  "REALB", "REALB", "REALB", "ANY"};
constexpr FieldTypeCodes kPload2Types = {"PLOAD2", "IGT0",  "REA",   "IGT0",  "IGTBCD",
                                         "IGT0B",  "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kPload4Types = {"PLOAD4", "IGT0",  "IGT0", "REA",  "REALB",
                                         "REALB",  "REALB", "IGT0", "IGT0B", "ANY"};
constexpr FieldTypeCodes kPload5Types = {"PLOAD5", "IGT0",  "IGT0", "REA",  "REALB",
                                         "REALB",  "REALB", "BCD",  "IGT0B", "ANY"};
constexpr FieldTypeCodes kPloadxTypes = {"PLOADX", "IGT0", "IGT0",  "REA",  "REALB",
                                         "IGT0",   "IGT0", "REALB", "BLNK", "BLNK"};
constexpr FieldTypeCodes kPload2ContTypes = {"+",     "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                                             "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kPload45ContTypes = {"+",    "IGE0B", "REALB", "REALB", "REALB",
                                              "BLNK", "BLNK",  "BLNK",  "BLNK",  "ANY"};

// PLOAD1 load types (field 4, three characters) with codes 1..12.
constexpr std::string_view kLoadTypes[] = {"FX ", "FY ", "FZ ", "FXE", "FYE", "FZE",
                                           "MX ", "MY ", "MZ ", "MXE", "MYE", "MZE"};
// PLOAD1 scales (field 5, four characters) with codes 1..4.
constexpr std::string_view kScales[] = {"LE  ", "FR  ", "LEPR", "FRPR"};

int word_code(std::string_view word, std::span<const std::string_view> words) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == word) return static_cast<int>(i) + 1;
    return 0;
}

bool is_thru(const ReaderCard& card, int k) { return card.upper(k, 4) == "THRU"; }

double squared_length(const ReaderCard& card, int first) {
    const double a = card.rval(first), b = card.rval(first + 1), c = card.rval(first + 2);
    return a * a + b * b + c * c;
}

// The fields from `first` up to 9 that are given before the first blank one.
int given_run(const ReaderCard& card, int first) {
    int n = 0;
    for (int k = first; k <= 9 && card.given(k); ++k) ++n;
    return n;
}

// Whether `count` more elements fit the list array `name` after position n.
bool list_fits(std::string_view name, int n, std::int64_t count) {
    return static_cast<std::int64_t>(n) + count <= IntRows(name, 1).rows();
}

// The common start of an entry line: the set look-up in IDLOAD; a found
// set is counted and marked as a pressure set. False when the line is
// passed over.
bool pressure_set(LoadCall& c) {
    int row = 0;
    if (!lookup_entry_set(c, "IDLOAD", c.words.nload_sets, row)) return false;
    if (row > 0) {
        count_in_set("IDLOAD", row);
        mark_pressure_set(c.words, PrsdSection::Load, c.state.card.ival(2), 1);
    }
    return true;
}

// A PLOAD4 line that the prescan coded 32 or 34 names PLOAD4 from here on.
bool named_pload4(LoadCall& c) {
    ReaderCard& card = c.state.card;
    if (card.upper(1, 6) != "PLOAD4") return false;
    c.ctx.code = kPload4;
    card.arg(1) = kPload4;
    return true;
}

void read_pload1(LoadCall& c) {
    ReaderCard& card = c.state.card;
    int own = reader_check(c.ctx, card, kPload1Types);
    if (!card.given(7) && !card.given(9)) own += c.error(129021);
    if (!card.given(5) && (card.given(6) || card.given(8))) own += c.error(129219);
    if (own != 0) return;

    const int r = ++c.words.nplod1;
    const IntRows ids("IPLOD1", 4);
    const DblRows vals("PLOAD1", 4);
    ids(r, 1) = card.ival(2);
    ids(r, 2) = card.ival(3);
    const int type = word_code(card.upper(4, 3), kLoadTypes);
    if (type == 0) {
        card.arg(2) = 4;
        c.error(129003);
    }
    ids(r, 3) = type;
    int scale = 0;
    if (card.given(5)) {
        scale = word_code(card.upper(5, 4), kScales);
        if (scale == 0) {
            card.arg(2) = 5;
            c.error(129221);
        } else {
            ids(r, 4) = scale;
        }
    }
    const double p1 = card.rval(7);
    const double p2 = card.rval(9);
    const double x1 = card.rval(6);
    double x2 = 0.0;
    if (card.given(8)) {
        x2 = card.rval(8);
    } else if (!card.given(9)) {
        x2 = scale != 0 ? x1 : 0.0;
    } else if (scale != 0) {
        card.arg(2) = 9;
        c.error(129222);
    }
    vals(r, 1) = p1;
    vals(r, 2) = p2;
    vals(r, 3) = x1;
    vals(r, 4) = x2;
    // Position rules on the stored values; the row stays written.
    if (x1 > x2) c.error(129217);
    if (x1 == x2 && card.is_real(9) && scale != 0 && p1 != p2) c.error(129218);
    if ((scale == 2 || scale == 4) && (x1 > 1.0 || x2 > 1.0)) c.error(129220);
}

void read_ploada(LoadCall& c) {
    ReaderCard& card = c.state.card;
    int own = reader_check(c.ctx, card, kPloadaTypes);
    if (squared_length(card, 5) == 0.0) own += c.error(120011);
    if (!card.given(8) && !card.given(9)) own += c.error(129021);
    if (own != 0) return;
    const int r = ++c.words.nploda;
    const IntRows ids("IPLODA", 3);
    const DblRows vals("PLOADA", 5);
    for (int k = 1; k <= 3; ++k) ids(r, k) = card.ival(k + 1);
    vals(r, 1) = card.rval(8);
    vals(r, 2) = card.rval(9);
    for (int k = 3; k <= 5; ++k) vals(r, k) = card.rval(k + 2);
}

// A new PLOAD2 row of `pressure` whose list holds `first`, the `extra`
// elements of the given fields from `from` on (from 0: none), and the range
// first + 1 .. `last` when last > first. Elements that do not fit IPLD2G
// are error 129016 and nothing is written. Returns the errors.
int store_pload2(LoadCall& c, double pressure, int first, int from, int last) {
    const ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    const int listed = from > 0 ? given_run(card, from) : 0;
    const std::int64_t range = last > first ? static_cast<std::int64_t>(last) - first : 0;
    if (!list_fits("IPLD2G", w.npld2g, 1 + listed + range)) return c.error(129016);
    const IntRows list("IPLD2G", 1);
    const IntRows ids("IPLOD2", 3);
    const int r = ++w.nplod2;
    DblRows("PLOAD2", 1)(r) = pressure;
    list(++w.npld2g) = first;
    ids(r, 1) = card.ival(2);
    ids(r, 2) = w.npld2g;
    for (int k = 0; k < listed; ++k) list(++w.npld2g) = card.ival(from + k);
    for (std::int64_t id = static_cast<std::int64_t>(first) + 1; id <= first + range; ++id)
        list(++w.npld2g) = static_cast<std::int32_t>(id);
    ids(r, 3) = w.npld2g;
    return 0;
}

void read_pload2(LoadCall& c) {
    ReaderCard& card = c.state.card;
    const int nbad = reader_check(c.ctx, card, kPload2Types);
    int own = nbad;
    if (!card.is_text(5)) {
        // The list form: elements in fields 4..9, ended by a blank field.
        if (nbad == 0) {
            bool ended = false;
            for (int k = 5; k <= 9; ++k) {
                if (!card.given(k)) {
                    ended = true;
                } else if (ended) {
                    card.arg(2) = k;
                    own += c.error(129019);
                }
            }
        }
        c.state.iflag2 = given_run(card, 5) == 5 ? 0 : 1;
        c.entry_errors = own;
        if (own == 0) c.entry_errors = store_pload2(c, card.rval(3), card.ival(4), 5, 0);
        return;
    }
    // The THRU form: element 1 THRU element 2.
    if (nbad == 0) {
        if (!is_thru(card, 5)) {
            card.arg(2) = 5;
            own += c.error(129004);
        }
        if (!card.is_int(6) || card.ival(6) <= 0) {
            card.arg(2) = 6;
            own += c.error(129002);
        }
        for (int k = 7; k <= 9; ++k) {
            if (!card.given(k)) continue;
            card.arg(2) = k;
            own += c.error(129002);
        }
    }
    c.entry_errors = own;
    if (own == 0) c.entry_errors = store_pload2(c, card.rval(3), card.ival(4), 0, card.ival(6));
}

// A PLOAD4 line without a face grid and without a direction: a PLOAD2 row
// of its mean pressure.
void read_pload4_as_pload2(LoadCall& c) {
    ReaderCard& card = c.state.card;
    const int nbad = reader_check(c.ctx, card, kPload5Types);
    int own = nbad;
    if (card.is_text(8) && nbad == 0) {
        if (!is_thru(card, 8)) {
            card.arg(2) = 8;
            own += c.error(129004);
        }
        if (!card.is_int(9) || card.ival(9) <= 0) {
            card.arg(2) = 9;
            own += c.error(129002);
        }
    }
    const double p = pload_mean_pressure(card);
    c.pload4_as_pload2 = true;
    if (own != 0) return;
    store_pload2(c, p, card.ival(3), 0, is_thru(card, 8) ? card.ival(9) : 0);
}

void read_pload4(LoadCall& c) {
    ReaderCard& card = c.state.card;
    const int own = reader_check(c.ctx, card, kPload4Types);
    const double p = pload_mean_pressure(card);
    c.entry_errors = own;
    if (own != 0) return;
    const int r = ++c.words.nplod4;
    const IntRows ids("IPLOD4", 6);
    DblRows("PLOAD4", 4)(r, 1) = p;
    for (int k = 1; k <= 4; ++k) ids(r, k) = card.ival(k + 1 + (k >= 3 ? 4 : 0));
    ids(r, 5) = -1;
}

// PLOAD5, and a PLOAD4 line whose continuation gives a direction.
void read_pload5(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int own = reader_check(c.ctx, card, kPload5Types);
    const double p = pload_mean_pressure(card);
    if (card.is_text(8) && !is_thru(card, 8)) {
        card.arg(2) = 8;
        own += c.error(129004);
    }
    if (card.given(8) != card.given(9)) own += c.error(129016);
    c.entry_errors = own;
    if (own != 0) return;
    const int first = card.ival(3);
    const int last = is_thru(card, 8) ? card.ival(9) : 0;
    const std::int64_t range = last > first ? static_cast<std::int64_t>(last) - first : 0;
    if (!list_fits("IPLD5G", w.npld5g, 1 + range)) {
        c.entry_errors = c.error(129016);
        return;
    }
    const IntRows list("IPLD5G", 1);
    const IntRows ids("IPLOD5", 4);
    const int r = ++w.nplod5;
    DblRows("PLOAD5", 4)(r, 1) = p;
    list(++w.npld5g) = first;
    ids(r, 1) = card.ival(2);
    ids(r, 2) = w.npld5g;
    for (std::int64_t id = static_cast<std::int64_t>(first) + 1; id <= first + range; ++id)
        list(++w.npld5g) = static_cast<std::int32_t>(id);
    ids(r, 3) = w.npld5g;
    if (c.ctx.code_at(c.ctx.pointer + 1) != 0) {
        card.arg(2) = card.ival(2);
        c.error(120050);
    }
}

void read_ploadx1(LoadCall& c) {
    ReaderCard& card = c.state.card;
    if (reader_check(c.ctx, card, kPloadxTypes) != 0) return;
    const int r = ++c.words.nplodx;
    const IntRows ids("IPLODX", 5);
    const DblRows vals("PLOADX", 3);
    for (int k = 1; k <= 4; ++k) ids(r, k) = card.ival(k + 1 + (k >= 3 ? 2 : 0));
    vals(r, 1) = card.rval(4);
    vals(r, 2) = card.given(5) ? card.rval(5) : card.rval(4);
    vals(r, 3) = card.rval(8);
}

void read_pload2_continuation(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    int own = reader_check(c.ctx, card, kPload2ContTypes);
    for (int k = 2; k <= 9; ++k) {
        if (!card.given(k)) {
            c.state.iflag2 = 1;
        } else if (c.state.iflag2 == 1) {
            card.arg(2) = k;
            own += c.error(129019);
        }
    }
    if (own != 0 || c.entry_errors != 0 || !card.given(2) || w.nplod2 <= 0) return;
    const int listed = given_run(card, 2);
    if (!list_fits("IPLD2G", w.npld2g, listed)) {
        c.entry_errors = c.error(129016);
        return;
    }
    const IntRows list("IPLD2G", 1);
    for (int k = 0; k < listed; ++k) list(++w.npld2g) = card.ival(2 + k);
    IntRows("IPLOD2", 3)(w.nplod2, 3) = w.npld2g;
}

void read_direction(LoadCall& c) {
    ReaderCard& card = c.state.card;
    LoadDriverWords& w = c.words;
    const int nbad = reader_check(c.ctx, card, kPload45ContTypes);
    if (card.lcard == kPload4 && c.pload4_as_pload2) {
        // The pressure went into a PLOAD2 row, which has no direction: a line
        // giving only the coordinate system is accepted; a direction has no
        // row to go to.
        if (card.given(3) || card.given(4) || card.given(5)) c.error(129016);
        return;
    }
    int own = nbad;
    if (squared_length(card, 3) == 0.0) own += c.error(120011);
    if (own != 0 || c.entry_errors != 0) return;
    if (card.lcard == kPload4) {
        if (w.nplod4 <= 0) return;
        IntRows("IPLOD4", 6)(w.nplod4, 5) = card.ival(2);
        const DblRows vals("PLOAD4", 4);
        for (int k = 2; k <= 4; ++k) vals(w.nplod4, k) = card.rval(k + 1);
    } else {
        if (w.nplod5 <= 0) return;
        IntRows("IPLOD5", 4)(w.nplod5, 4) = card.ival(2);
        const DblRows vals("PLOAD5", 4);
        for (int k = 2; k <= 4; ++k) vals(w.nplod5, k) = card.rval(k + 1);
    }
}

}  // namespace

double pload_mean_pressure(const ReaderCard& card) {
    const double p1 = card.rval(4);
    const bool g2 = card.given(5), g3 = card.given(6), g4 = card.given(7);
    if (!g2 && !g3 && !g4) return p1;
    const double p2 = g2 ? card.rval(5) : p1;
    const double p3 = g3 ? card.rval(6) : p1;
    if (g4) return (p1 + p2 + p3 + card.rval(7)) * 0.25;
    return (p1 + p2 + p3) / 3.0;
}

void read_pressure_entry(LoadCall& c) {
    const int code = c.ctx.code;
    if (!pressure_set(c)) return;
    switch (code) {
        case kPload1: read_pload1(c); return;
        case kPloada: read_ploada(c); return;
        case kPload2:
            if (named_pload4(c))
                read_pload4_as_pload2(c);
            else
                read_pload2(c);
            return;
        case kPload4: read_pload4(c); return;
        case kPload5:
            named_pload4(c);
            read_pload5(c);
            c.ctx.code = kPload5;
            return;
        default: read_ploadx1(c); return;
    }
}

void read_pressure_continuation(LoadCall& c) {
    if (c.state.skip) return;
    if (c.state.card.lcard == kPload2)
        read_pload2_continuation(c);
    else
        read_direction(c);
}

}  // namespace kelvora
