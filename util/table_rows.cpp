#include "util/table_rows.hpp"

#include <string>

#include "run/fatal.hpp"

namespace kelvora {

void require_table_rows(std::string_view routine, std::string_view table, std::size_t size,
                        int nw, int n) {
    if (n <= 0) return;
    if (nw > 0 && size >= static_cast<std::size_t>(n) * static_cast<std::size_t>(nw)) return;
    std::string text = " PROGRAMMING ERROR IN " + std::string(routine) + ": TABLE ";
    if (!table.empty()) text += std::string(table) + " ";
    kv0998(text + "TOO SHORT");
}

}  // namespace kelvora
