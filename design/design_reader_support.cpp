#include "design/design_reader_support.hpp"

#include <algorithm>

namespace kelvora {

std::string field_word(const ReaderCard& c, int k, int n) {
    std::string w = c.upper(k, n);
    const std::size_t e = w.find_last_not_of(' ');
    w.erase(e == std::string::npos ? 0 : e + 1);
    return w;
}

void store_label(const IntRows& rows, int row, const ReaderCard& c, int k) {
    const std::string_view v = c.cval(k);
    for (int i = 1; i <= 8; ++i) {
        const char ch = static_cast<std::size_t>(i) <= v.size() ? v[static_cast<std::size_t>(i - 1)] : ' ';
        rows(row, i) = static_cast<unsigned char>(ch);
    }
}

void list_full(const DesignLine& line) {
    line.card.arg(1) = line.card.lcard;
    line.error(129016);
}

int symmetry_type(std::string_view w) {
    struct Name {
        std::string_view name;
        int code;
    };
    static constexpr Name kNames[] = {{"MYZ", 11}, {"MZY", 11}, {"MZX", 12}, {"MXZ", 12},
                                      {"MXY", 13}, {"MYX", 13}, {"CX", 21},  {"CY", 22},
                                      {"CZ", 23},  {"EX", 31},  {"EY", 32},  {"EZ", 33}};
    for (const Name& nm : kNames)
        if (nm.name == w) return nm.code;
    return 0;
}

int SolutionSets::count() const {
    return idset.exists() && iset.exists() ? std::min(idset.rows(), iset.rows()) : 0;
}

}  // namespace kelvora
