#include "input/title_page.hpp"

#include "data/unit_table.hpp"
#include "run/banner.hpp"
#include "run/commons.hpp"

namespace kelvora {

void kv12tp() {
    kvuprn();
    kv00sy(0);
    const int out = kvc11i(4);
    unit_write(out, "");
    unit_write(out, "");
}

}  // namespace kelvora
