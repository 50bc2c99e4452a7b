// A run with the buffers of the bulk-data prescan: ICARD$, the option
// words, the GRDSET and BEAMOR records and the set tables, wired into a
// BulkPrescan, and the prescan kv12sc run over a bulk text written as the
// deck.
//
//   class MyTest : public PrescanFixture {
//       void SetUp() override {
//           PrescanFixture::SetUp();
//           dm_init(1000000);
//           wire_prescan(200, -7, 4 * 64, 31);  // ICARD$ words, their start value,
//       }                                       // set table words, first unit
//   };
//   TEST_F(MyTest, Something) { prescan_text("GRID,1\nENDDATA\n", "scratch.dat"); ... }
//
// SetUp resets the states the prescan keeps between calls (card normaliser,
// deck copy, echo, design entry tally); TearDown resets the normaliser and
// the deck copy again.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <vector>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/card_normaliser.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "test_support.hpp"

namespace kelvora {

class PrescanFixture : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        card_normaliser.reset();
        bulk_copy_state.reset();
        echo_state.reset();
        design_entry_tally.reset();
    }
    void TearDown() override {
        card_normaliser.reset();
        bulk_copy_state.reset();
        ScratchRunTest::TearDown();
    }

    // Sizes the buffers and hands them to ps_: icard_words codes of ICARD$
    // (each starting at icard_fill), table_words words for each set table,
    // and the deck, scratch copy, INCLUDE and comments units first_unit to
    // first_unit + 3.
    void wire_prescan(std::size_t icard_words, std::int32_t icard_fill, std::size_t table_words,
                      int first_unit) {
        ps_ = BulkPrescan{};
        icard_.assign(icard_words, icard_fill);
        ioprm_.assign(60, 0);
        roprm_.assign(60, 0.0);
        kioprm_.assign(60, 0);
        kroprm_.assign(60, 0);
        iapprx_.assign(40, 0);
        iscrn_.assign(20, 0);
        rscrn_.assign(20, 0.0);
        igdset_.assign(4, 0);
        ibemor_.assign(2, 0);
        igbmor_.assign(2, 0);
        rbemor_.assign(3, 0.0);
        rgbmor_.assign(3, 0.0);
        ps_.icard = icard_;
        ps_.ioprm = ioprm_;
        ps_.roprm = roprm_;
        ps_.kioprm = kioprm_;
        ps_.kroprm = kroprm_;
        ps_.iapprx = iapprx_;
        ps_.iapprx_length = 40;
        ps_.iscrn = iscrn_;
        ps_.rscrn = rscrn_;
        ps_.igdset = igdset_;
        ps_.ibemor = ibemor_;
        ps_.igbmor = igbmor_;
        ps_.rbemor = rbemor_;
        ps_.rgbmor = rgbmor_;
        PrescanTable* tables[] = {&ps_.iddare, &ps_.iddely, &ps_.iddphs, &ps_.iddtbl, &ps_.idelod,
                                  &ps_.idegrv, &ps_.idetem, &ps_.idllod, &ps_.idspca, &ps_.idhspa,
                                  &ps_.idmpca, &ps_.idhmpa, &ps_.idtrt1};
        tables_.resize(std::size(tables));
        for (std::size_t i = 0; i < std::size(tables); ++i) {
            tables_[i].assign(table_words, 0);
            tables[i]->words = tables_[i];
            tables[i]->width = tables[i] == &ps_.iddtbl ? 4 : 3;
        }
        ps_.deck_unit = first_unit;
        ps_.scratch_unit = first_unit + 1;
        ps_.include_unit = first_unit + 2;
        ps_.comments_unit = first_unit + 3;
    }

    // Writes bulk (the lines after BEGIN BULK) as deck.dat, opens the deck
    // copy as copy_name with its BEGIN BULK line and runs the prescan.
    void prescan_text(std::string_view bulk, const char* copy_name) {
        write_text_file("deck.dat", bulk);
        unit_attach(ps_.deck_unit, std::fopen("deck.dat", "r"), true,
                    std::filesystem::absolute("deck.dat").string());
        kv0312(ps_.scratch_unit, copy_name, kFormFormatted, 0, kStatusNew);
        unit_write(ps_.scratch_unit, "BEGIN BULK");
        kv12sc(ps_);
    }

    BulkPrescan ps_;
    std::vector<std::int32_t> icard_, ioprm_, kioprm_, kroprm_, iapprx_, iscrn_, igdset_, ibemor_,
        igbmor_;
    std::vector<double> roprm_, rscrn_, rbemor_, rgbmor_;
    std::vector<std::vector<std::int32_t>> tables_;
};

}  // namespace kelvora
