// A bulk card built from field texts, each converted as the card reader
// converts a field, for tests of the routines that take a CardFields.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input/card_fields.hpp"
#include "input/card_reader.hpp"

namespace kelvora {

// A card from field texts (field 1 first); "" is an empty field.
inline CardFields card(const std::vector<std::string_view>& texts) {
    CardFields f = CardFields::bulk();
    int k = 0;
    for (std::string_view t : texts) {
        ++k;
        if (t.empty()) continue;
        double r = 0.0;
        std::int32_t i = 0;
        int kind = 0;
        int err = 0;
        std::array<char, 16> work{};
        kv12i1(t, r, i, work, kind, err);
        f.set(k, kind, r, i, t);
    }
    return f;
}

}  // namespace kelvora
