// Shared pieces of the design model reader tests.
//
//   class MyTest : public DesignReaderTest {
//       void prepare(std::string_view bulk) {
//           load(bulk);
//           ints_if("IDOMN", 31 * kvc12d(30));            // arrays the handlers fill
//           read_with(12, "KV12RV", domain_selection_handlers());
//       }
//   };
//
// DesignReaderTest is the bulk reader harness with the card and list-rule
// state of the design reader loop; read_with() makes a reader group run one
// handler table through that loop. solution_sets() writes the
// solution-control sets (IDSET, ISET, JSET) that DGSET-like lists and
// response sets are taken from; response_arrays() creates the response
// arrays of kv12rr from the prescan's counts, and ResponseReaderFixture
// runs kv12rr itself as reader group 13. label_codes() gives the character
// codes of an 8-character label as the readers store it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "design/design_reader_frame.hpp"
#include "design/response_reader.hpp"

namespace kelvora {

// One solution-control set: its number and members (empty for "ALL").
struct SolutionSet {
    int id;
    std::vector<std::int32_t> members;
};

class DesignReaderTest : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        card_.reset();
        list_ = ListRule{};
    }

    // A fresh run within one test (the derived fixture's reset included).
    void restart() {
        TearDown();
        SetUp();
    }

    // Reader group `group` runs `handlers` through the design reader loop
    // under `routine` (a name that lives for the test).
    void read_with(int group, std::string_view routine, std::span<const DesignEntryHandlers> handlers,
                   std::span<const int> passed_over = {}, int stray_continuation = 129466) {
        reader(group) = [this, routine, handlers, passed_over, stray_continuation](BulkReadContext& c) {
            design_reader_loop(routine, c, card_, list_, handlers, passed_over, stray_continuation);
        };
    }

    // An array of n values when n is positive (the input driver creates no
    // array for a count of 0).
    static void ints_if(std::string_view name, int n) {
        if (n > 0) create_ints(name, n);
    }
    static void dbls_if(std::string_view name, int n) {
        if (n > 0) create_dbls(name, n);
    }

    // IDSET (row, set number), ISET (first member in JSET, member count) and
    // JSET for the sets in order.
    static void solution_sets(const std::vector<SolutionSet>& all) {
        std::vector<std::int32_t> jset;
        create_ints("IDSET", 2 * static_cast<int>(all.size()));
        create_ints("ISET", 2 * static_cast<int>(all.size()));
        const IntRows idset("IDSET", 2);
        const IntRows iset("ISET", 2);
        for (std::size_t r = 0; r < all.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            idset(row, 1) = row;
            idset(row, 2) = all[r].id;
            iset(row, 1) = static_cast<int>(jset.size()) + 1;
            iset(row, 2) = static_cast<int>(all[r].members.size());
            jset.insert(jset.end(), all[r].members.begin(), all[r].members.end());
        }
        create_ints("JSET", std::max<int>(static_cast<int>(jset.size()), 1));
        std::copy(jset.begin(), jset.end(), dm_ints("JSET").begin());
    }

    // The arrays of DRESP1, DRESP2/DRESP3 and DRESPU from the prescan's counts;
    // IRSP1A at least `attributes` long, IRSP2D `spare` entries longer.
    static void response_arrays(int attributes = 0, int spare = 0) {
        const int n1 = kvc12d(5);
        create_ints("IRESP1", 7 * n1);
        create_ints("IDRSP1", 2 * n1);
        create_ints("ICRSP1", 8 * n1);
        create_ints("ND$", n1);
        create_ints("IRSP1A", std::max(kvc12d(6), attributes));
        const int n2 = kvc12d(7);
        create_ints("IRESP2", 11 * n2);
        create_ints("IDRSP2", 2 * n2);
        create_ints("ICRSP2", 8 * n2);
        create_ints("IRSP2D", kvc12d(8) + spare);
        create_ints("IRSP2T", kvc12d(9));
        create_ints("NX$", 8 * kvc12d(9));
        create_ints("IRSP2R", 2 * kvc12d(10));
        create_ints("IRSP2N", 2 * kvc12d(11));
        create_ints("IDRSPU", 2 * kvc12d(25));
        create_ints("ICRSPU", 8 * kvc12d(25));
        create_dbls("RESPUB", 2 * kvc12d(25));
    }

    // The character codes of a label, blank-padded to 8 characters.
    static std::vector<std::int32_t> label_codes(std::string text) {
        text.resize(8, ' ');
        std::vector<std::int32_t> out;
        for (const char c : text) out.push_back(static_cast<unsigned char>(c));
        return out;
    }

    ReaderCard card_;
    ListRule list_;
};

// The response reader kv12rr as reader group 13, its state reset around
// each test.
class ResponseReaderFixture : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        response_reader.reset();
    }
    void TearDown() override {
        response_reader.reset();
        DesignReaderTest::TearDown();
    }

    // Loads the bulk text and creates the response arrays from the prescan's
    // counts (response_arrays(attributes, spare)); strict mode at DIAG 4.
    void prepare_responses(std::string_view bulk, bool strict, int attributes, int spare) {
        load(bulk);
        if (strict) kvc12e(12) = 4;
        response_arrays(attributes, spare);
        reader(13) = [](BulkReadContext& c) { kv12rr(c); };
    }
};

}  // namespace kelvora
