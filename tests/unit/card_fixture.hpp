// Fixtures of the card and solution control statement tests: the run state
// reset, the card normaliser and card reader states reset around each test,
// and the printed output (unit kvc11i(4)) captured (CardStateTest); plus the
// split of a statement into a SolutionContext as the solution control
// reader makes it before a branch runs (StatementFixture).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/solution_reader.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {

// The run state and the card states reset, the printed output captured.
class CardStateTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        card_normaliser.reset();
        card_reader.reset();
        printed_.emplace(kvc11i(4));
    }
    void TearDown() override {
        printed_.reset();
        card_reader.reset();
        card_normaliser.reset();
        RunTest::TearDown();
    }

    // The messages, their signed codes and the whole text printed so far.
    PrintedMessages messages() const { return printed_messages(printed_->lines()); }
    std::vector<int> codes() const { return signed_codes(printed_->lines()); }
    std::string text() const { return printed_->text(); }

    std::optional<UnitCapture> printed_;
};

// A card state test that also splits solution control statements.
class StatementFixture : public CardStateTest {
protected:
    // Splits the statement into ctx as the reader does for statement code
    // entry and sets the code; false (the test failed) when the split
    // reports errors.
    static bool split_statement(SolutionContext& ctx, int entry, const std::string& statement) {
        ctx.str2 = statement;
        ctx.string = statement;
        ctx.string.resize(256, ' ');
        ctx.fields.clear();
        int parse_errors = 0;
        kv12is(ctx.string, 256, ctx.fields, 8, ctx.nfield, 20, parse_errors, entry + 100);
        EXPECT_EQ(parse_errors, 0) << statement;
        if (parse_errors != 0) return false;
        ctx.icode = entry;
        return true;
    }
};

}  // namespace kelvora
