#include "print/card_image.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/unit_table.hpp"
#include "print/page.hpp"
#include "run/commons.hpp"
#include "util/bulk_fields.hpp"

namespace kelvora {

namespace {

// The columns of a field: a span of 8 or 16 characters of the line, or an
// empty span when the layout does not write the field.
std::span<char> field_span(std::span<char> line, int field, int layout) {
    int start = 0;  // 1-based first column
    int width = 0;
    if (layout == 0 && field >= 1 && field <= 10) {
        start = 8 * field - 7;
        width = 8;
    } else if (layout == 1 && field >= 2 && field <= 5) {
        start = 9 + 16 * (field - 2);
        width = 16;
    } else if (layout == 1 && field >= 6 && field <= 9) {
        start = 9 + 16 * (field - 6);
        width = 16;
    } else {
        return {};
    }
    if (static_cast<std::size_t>(start - 1 + width) > line.size()) return {};
    return line.subspan(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(width));
}

void place_right(std::span<char> f, const std::string& text) {
    std::fill(f.begin(), f.end(), ' ');
    if (text.size() > f.size()) {
        std::fill(f.begin(), f.end(), '*');
        return;
    }
    std::copy(text.begin(), text.end(), f.end() - static_cast<std::ptrdiff_t>(text.size()));
}

}  // namespace

void kv15cc(std::string_view text, std::span<char> line, int field, int layout) {
    std::span<char> f = field_span(line, field, layout);
    if (f.empty()) return;
    std::fill(f.begin(), f.end(), ' ');
    const std::size_t n = std::min(text.size(), f.size());
    std::copy_n(text.begin(), n, f.begin());
}

void kv15ci(int value, std::span<char> line, int field, int layout, int mode) {
    if (mode != 0 && !(mode == 1 && value != 0)) return;
    std::span<char> f = field_span(line, field, layout);
    if (f.empty()) return;
    place_right(f, std::to_string(value));
}

void kv15cr(double value, std::span<char> line, int field, int layout, int mode) {
    if (mode != 0 && !(mode == 1 && std::fabs(value) > 1.0e-15)) return;
    std::span<char> f = field_span(line, field, layout);
    if (f.empty()) return;
    kv04rx(value, f);
}

void kv15wr(double value, double reference, double tolerance, std::span<char> text) {
    if (std::fabs(value - reference) > tolerance)
        kv04rx(value, text);
    else
        std::fill(text.begin(), text.end(), ' ');
}

void kv15wt(std::span<const char> line, std::string_view title, int title_length, int form,
            int new_page, int& counter, int limit) {
    std::string_view card(line.data(), line.size());
    const std::size_t last = card.find_last_not_of(' ');
    card = last == std::string_view::npos ? std::string_view{} : card.substr(0, last + 1);
    if (form == 100) {
        unit_write(kvc11i(5), card);
        return;
    }
    if (form == 3) {
        unit_write(kvc11i(4), card);
        return;
    }
    kv15hp(title, title_length, form, new_page, counter, limit);
    unit_write(kvc11i(4), std::string(kvc12p(1) <= 80 ? 1 : 27, ' ') + std::string(card));
}

void kv15ct(int total, int per_page, int& first, int& last) {
    first = 1;
    last = std::min(per_page, total);
}

int kv15sc(int total, int per_page, int& first, int& last) {
    if (last == total) return 0;
    first += per_page;
    last = std::min(last + per_page, total);
    return 1;
}

}  // namespace kelvora
