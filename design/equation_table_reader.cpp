// The DEQATN and DTABLE handlers of the design-variable reader kv12rv.
#include "design/equation_table_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "input/card_normaliser.hpp"
#include "run/commons.hpp"

namespace kelvora {

EquationTableReaderState equation_table_reader;

namespace {

EquationTableReaderState& state() { return equation_table_reader; }

constexpr int kLabelChars = 8;
constexpr int kKworkWidth = 9;

// ---- DEQATN -----------------------------------------------------------------

void deqatn_first(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"DEQATN", "IGT0", "ANY", "ANY", "ANY", "ANY", "ANY", "ANY",
                                           "ANY", "ANY"};
    EquationTableReaderState& s = state();
    line.check(kTypes);
    s.deqatn_failed = line.line_errors() != 0;
    if (s.deqatn_failed) return;
    const int row = ++s.ineqat;
    const IntRows ideqn("IDEQN", 2);
    ideqn(row, 1) = row;
    ideqn(row, 2) = line.card.ival(2);
    s.lasteq = append_equation_text(line, "IEQATN", row, 3, 0);
}

void deqatn_continuation(DesignLine& line) {
    EquationTableReaderState& s = state();
    if (s.deqatn_failed) return;
    s.lasteq = append_equation_text(line, "IEQATN", s.ineqat, 2, s.lasteq);
}

// ---- DTABLE -----------------------------------------------------------------

// Stores the (label, value) pairs of fields (2, 3) to (8, 9) up to the first
// blank label. A value that is not a real is error `bad_value` with
// IARG(2) = its field; the pair is stored all the same. A label beyond
// row NTAB - 1 is not stored (the NTAB check after the line reports it).
void store_pairs(DesignLine& line, int bad_value, int ntab) {
    EquationTableReaderState& s = state();
    ReaderCard& c = line.card;
    for (int k = 2; k <= 8; k += 2) {
        if (!c.given(k)) break;
        const int r = ++s.intab;
        if (!c.is_real(k + 1)) {
            c.arg(2) = k + 1;
            line.error(bad_value);
        }
        if (r >= ntab) continue;
        DblRows("RTABL", 1)(r) = c.rval(k + 1);
        std::array<std::int32_t, kLabelChars> codes{};
        kv12ui(c.cval(k).substr(0, kLabelChars), codes);
        const IntRows ictabl("ICTABL", kLabelChars);
        const IntRows kwork("KWORK$", kKworkWidth);
        for (int j = 1; j <= kLabelChars; ++j) {
            ictabl(r, j) = codes[static_cast<std::size_t>(j - 1)];
            kwork(r, j) = codes[static_cast<std::size_t>(j - 1)];
        }
        kwork(r, kKworkWidth) = r;
    }
}

// The label count must stay below NTAB (the last row belongs to "CYCLE").
void ntab_check(DesignLine& line, int ntab) {
    const EquationTableReaderState& s = state();
    if (s.intab < ntab) return;
    line.card.arg(2) = s.intab;
    line.card.arg(3) = ntab;
    line.error(129519);
}

void dtable_first(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"DTABLE", "BCD", "REA", "BCD", "REALB", "BCD", "REALB", "BCD",
                                           "REALB", "BLNK"};
    const int ntab = kvc12d(24);
    ReaderCard& c = line.card;
    line.check(kTypes);
    for (int k = 2; k <= 8; k += 2) {
        if (c.given(k) != c.given(k + 1)) {
            line.error(129016);
            break;
        }
    }
    if (line.line_errors() == 0) store_pairs(line, 120002, ntab);
    ntab_check(line, ntab);
}

void dtable_continuation(DesignLine& line) {
    static constexpr FieldTypeCodes kTypes{"+", "BCD", "REA", "BCD", "REALB", "BCD", "REALB", "BCD",
                                           "REALB", "BLNK"};
    const int ntab = kvc12d(24);
    line.check(kTypes);
    store_pairs(line, 129016, ntab);
    ntab_check(line, ntab);
}

constexpr DesignEntryHandlers kHandlers[] = {
    {kCodeDeqatn, deqatn_first, deqatn_continuation},
    {kCodeDtable, dtable_first, dtable_continuation},
};

}  // namespace

int append_equation_text(const DesignLine& line, std::string_view array, int row, int first_field,
                         int position, bool word_only) {
    const int width = kvc11a(10);
    const char tab = kvc00c(1);
    const IntRows text(array, width);
    CardFields& f = line.card.fields;
    const int last = std::min(line.card.nfield, f.size());
    for (int k = first_field; k <= last; ++k) {
        kv12lu(std::span<char>(f.cval_data(k), static_cast<std::size_t>(f.lcval())));
        for (const char ch : f.cval(k)) {
            if (ch == ' ' || ch == tab) {
                if (word_only) break;
                continue;
            }
            if (position >= width) {
                line.card.arg(1) = width;
                line.error(120037);
                continue;
            }
            text(row, ++position) = static_cast<unsigned char>(ch);
        }
    }
    return position;
}

std::span<const DesignEntryHandlers> equation_table_handlers() { return kHandlers; }

}  // namespace kelvora
