// Fixture of the PARAM reader kv12ru over the bulk reader harness: the
// reader's state reset around each test, an empty parameter block and
// DIAG 90 off, and kv12ru installed as reader group 14.
#pragma once

#include <gtest/gtest.h>

#include "bulk_reader_harness.hpp"
#include "input/param_reader.hpp"

namespace kelvora {

class ParamReaderFixture : public BulkReaderHarness {
protected:
    void SetUp() override {
        BulkReaderHarness::SetUp();
        param_reader.reset();
        params = ParamBlock{};
        diag90 = 0;
        reader(14) = [this](BulkReadContext& c) { kv12ru(c, params, diag90); };
    }
    void TearDown() override {
        param_reader.reset();
        BulkReaderHarness::TearDown();
    }

    ParamBlock params;
    int diag90 = 0;
};

}  // namespace kelvora
