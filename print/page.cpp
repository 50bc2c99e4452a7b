#include "print/page.hpp"

#include <algorithm>

#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace kelvora {

void kv1510() { kvc12p(3) += 1; }

namespace {

// Page width class of the titles: 80 when the page is at most 80 columns
// wide, else 132.
int title_width() { return kvc12p(1) <= 80 ? 80 : 132; }

void print_title(std::string_view title, int length, int mode, int new_page) {
    if (new_page == 1) kv1510();
    unit_write(kvc11i(4), centred_title_lines(title, length, mode == 1));
}

}  // namespace

std::vector<std::string> centred_title_lines(std::string_view title, int length, bool ruler) {
    const int width = title_width();
    const int indent = (width - length) / 2;
    std::vector<std::string> lines;
    if (indent < 1) {
        lines.push_back(std::string(10, ' ') + "********* PROGRAMMING ERROR *********");
        lines.push_back("       LENGTH OF SPECIFIED TITLE WAS MORE THAN COLUMN");
        lines.push_back("       AVAILABLE IN THE OUTPUT FILE. SKIP TITLE. ");
        lines.emplace_back();
    } else {
        std::string text;
        if (length > 0) {
            text.assign(title.substr(0, std::min<std::size_t>(title.size(), length)));
            text.resize(static_cast<std::size_t>(length), ' ');
        }
        lines.emplace_back();
        lines.push_back(std::string(1 + indent, ' ') + text);
        lines.emplace_back();
    }
    if (ruler) {
        lines.push_back(std::string(width == 80 ? 1 : 27, ' ') + std::string(kCardRuler));
        lines.emplace_back();
    }
    return lines;
}

void kv15hp(std::string_view title, int length, int mode, int new_page, int& counter, int limit) {
    if (mode >= 2) return;
    if (counter != limit) {
        ++counter;
        return;
    }
    print_title(title, length, mode, new_page);
    counter = 1;
}

void kv15tt(std::string_view title, int length, int mode, int new_page) {
    if (mode == 2 || mode == 100) return;
    print_title(title, length, mode, new_page);
}

}  // namespace kelvora
