// Fixture of the element reader kv12re over the bulk reader harness: the
// element and scalar element reader states reset around each test, kv12re
// installed as reader group 2, and the arrays a reading fills created at
// the sizes the prescan counted.
//
//   constexpr ElementArray kMyArrays[] = {{"IDROD", Cnt::NROD, 3, false}, ...};
//   class MyTest : public ElementReaderFixture {};
//   TEST_F(MyTest, Something) {
//       const InputCounts n = load_counted("CROD,1,2,3,4\n", kMyArrays);
//       run();
//       EXPECT_EQ(int_row("IROD", 3, 1), ...);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/element_reader.hpp"
#include "input/input_arrays.hpp"
#include "input/scalar_element_reader.hpp"

namespace kelvora {

// An array of the element reader with the count that sizes it: width
// words (integers, or doubles when dbl) per counted entry.
struct ElementArray {
    std::string_view name;
    Cnt count;
    int width;
    bool dbl;
};

// An expected row (1-based) of width words of a named array.
struct IntRowExpect {
    std::string_view array;
    int width;
    int row;
    std::vector<std::int32_t> values;
};
struct DblRowExpect {
    std::string_view array;
    int width;
    int row;
    std::vector<double> values;
};

class ElementReaderFixture : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        element_reader.reset();
        scalar_element_reader.reset();
        reader(2) = [this](BulkReadContext& c) { kv12re(c, words_, pwords_); };
    }
    void TearDown() override {
        element_reader.reset();
        scalar_element_reader.reset();
        BulkReaderHarness::TearDown();
    }

    // Prescans the bulk lines (ENDDATA added) and creates each of arrays
    // whose count is positive, at count * width values. Returns the counts.
    InputCounts load_counted(const std::string& bulk, std::span<const ElementArray> arrays) {
        load(bulk + "ENDDATA\n");
        InputCounts n;
        load_prescan_counts(n);
        for (const ElementArray& a : arrays) {
            if (n[a.count] <= 0) continue;
            if (a.dbl)
                create_dbls(a.name, n[a.count] * a.width);
            else
                create_ints(a.name, n[a.count] * a.width);
        }
        return n;
    }

    ElementDriverWords words_;
    PropertyDriverWords pwords_;
};

}  // namespace kelvora
