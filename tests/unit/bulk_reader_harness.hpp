// Test harness of the bulk data readers: bulk text in, rows, counts and
// printed messages out.
//
//   class MyReaderTest : public BulkReaderHarness {};
//   TEST_F(MyReaderTest, Something) {
//       load("GRID,1,,1.0,2.0,3.0\nCQUAD4,7,1,1,2,3,4\nENDDATA\n");
//       create_ints("IQUAD4", 6 * count(Cnt-or-word));   // arrays the reader fills
//       reader(2) = [&](BulkReadContext& c) { kv12re(c, ...); };
//       run();
//       EXPECT_EQ(codes(), (std::vector<int>{129002}));
//       EXPECT_EQ(ints("IQUAD4"), ...);
//   }
//
// load() writes the text (the lines between BEGIN BULK and ENDDATA,
// ENDDATA included) as the deck (INCLUDE files written beforehand with
// write_text_file are copied in by the prescan), runs the real bulk prescan over it (ICARD$,
// the counts in kvc12a/kvc12d/kvc12t, ISPONT, GRDSET record, ...) and
// leaves the deck copy positioned at the first bulk line, with the context
// set as the input driver sets it before its loop (line numbers count from
// 1 at the first bulk line). Arrays are created zero-filled with
// create_ints / create_dbls (lengths in values). reader(g) is the call of
// reader group g (bulk_reader_group); group 1 is the grid reader kv12rg by
// default, group 16 the INCLUDE reader kv12ri, and a group without a call passes its lines over. run() plays
// the driver's loop; ierr() is the error count it summed, ctx().iwarn the
// warnings. codes() lists the message codes printed after load() (warnings
// negative), output() the printed lines after load(). head/ihead(name, n) and
// dhead(name, n) give the first n values of an array, key_table and
// numbered_table create set tables, word3 reads their third words.
// load_coded() sets
// the deck copy and the line codes directly, without the prescan.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/bulk_reader.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/grid_reader.hpp"
#include "input/input_echo.hpp"
#include "prescan_fixture.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {

// Expected values of the reader tests: stored integers, stored reals and
// message codes.
using Ids = std::vector<std::int32_t>;
using Vals = std::vector<double>;
using Codes = std::vector<int>;

class BulkReaderHarness : public PrescanFixture {
protected:
    static constexpr int kDeckUnit = 41;
    static constexpr int kCopyUnit = 42;
    static constexpr int kIncludeUnit = 43;
    static constexpr int kCommentsUnit = 44;

    void SetUp() override {
        PrescanFixture::SetUp();
        dm_init(4000000);
        card_reader.reset();
        grid_reader.reset();
        wire_prescan(2000, 0, 4 * 256, kDeckUnit);
        idecho_.assign(kEchoTableSize, 0);
        readers_ = BulkReaderTable{};
        readers_[0] = [this](BulkReadContext& c) { kv12rg(c, igdset_); };
        readers_[15] = [](BulkReadContext& c) { kv12ri(c); };
        include_reader.reset();
        ierr_ = 0;
        mark_ = 0;
    }
    void TearDown() override {
        card_reader.reset();
        grid_reader.reset();
        include_reader.reset();
        PrescanFixture::TearDown();
    }

    // Writes and prescans the bulk text; sets the context for the loop.
    void load(std::string_view bulk) {
        prescan_text(bulk, "copy.dat");
        ctx_ = BulkReadContext{};
        ctx_.icard = std::span<const std::int32_t>(icard_.data(), static_cast<std::size_t>(ps_.nicard));
        ctx_.code = ps_.first_icard;
        ctx_.pointer = 1;
        ctx_.file_line = 0;
        ctx_.idecho = idecho_;
        ctx_.unit = kCopyUnit;
        ctx_.iecho = 0;
        ctx_.echo_switch = 0;
        mark_ = printed_text().size();
    }

    // Sets the context over lines that the prescan never sees in this form:
    // the lines (one per element, comment lines included) become the deck
    // copy, and codes (one per line the card reader returns, the closing 999
    // added) the line codes.
    void load_coded(const std::vector<std::string>& lines, const std::vector<int>& codes) {
        namespace fs = std::filesystem;
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        write_text_file("coded.dat", text);
        unit_attach(kCopyUnit, std::fopen("coded.dat", "r"), true, fs::absolute("coded.dat").string());
        icard_.assign(codes.begin(), codes.end());
        icard_.push_back(999);
        ctx_ = BulkReadContext{};
        ctx_.icard = icard_;
        ctx_.code = icard_.front();
        ctx_.idecho = idecho_;
        ctx_.unit = kCopyUnit;
        mark_ = printed_text().size();
    }

    // Creates a zero-filled named array of n integers / doubles (n >= 1).
    static void create_ints(std::string_view name, int n) { kv02is(name, std::max(n, 1), -1); }
    static void create_dbls(std::string_view name, int n) { kv02is(name, std::max(n, 1), -3); }

    // The call of reader group g (1..18).
    BulkReaderCall& reader(int group) { return readers_.at(static_cast<std::size_t>(group - 1)); }

    // Plays the driver's loop over the loaded bulk data.
    void run() { bulk_driver_loop(ctx_, readers_, ierr_); }

    // The whole named array.
    static std::vector<std::int32_t> ints(std::string_view name) {
        const DmArrayInfo info = dm_info(name);
        if (info.position == 0) return {};
        const std::int32_t* p = wi(info.position);
        return {p, p + info.length};
    }
    static std::vector<double> dbls(std::string_view name) {
        const DmArrayInfo info = dm_info(name);
        if (info.position == 0) return {};
        const double* p = wd(info.position);
        return {p, p + info.length};
    }
    // The first n values of a named array (zeros past its end).
    static std::vector<std::int32_t> head(std::string_view name, int n) {
        std::vector<std::int32_t> all = ints(name);
        all.resize(static_cast<std::size_t>(std::max(n, 0)));
        return all;
    }
    static std::vector<std::int32_t> ihead(std::string_view name, int n) { return head(name, n); }
    static std::vector<double> dhead(std::string_view name, int n) {
        std::vector<double> all = dbls(name);
        all.resize(static_cast<std::size_t>(std::max(n, 0)));
        return all;
    }
    // Creates the set table name with one row of width words per id, the
    // id in word key; numbered_table also numbers the rows in word 1.
    // Both give the rows.
    static int key_table(std::string_view name, const std::vector<std::int32_t>& ids, int width = 3,
                         int key = 2) {
        create_ints(name, width * static_cast<int>(ids.size()));
        const IntRows t(name, width);
        for (std::size_t i = 0; i < ids.size(); ++i) t(static_cast<int>(i) + 1, key) = ids[i];
        return static_cast<int>(ids.size());
    }
    static int numbered_table(std::string_view name, const std::vector<std::int32_t>& ids, int width = 3,
                              int key = 2) {
        create_ints(name, width * static_cast<int>(ids.size()));
        const IntRows t(name, width);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            t(static_cast<int>(i) + 1, 1) = static_cast<int>(i) + 1;
            t(static_cast<int>(i) + 1, key) = ids[i];
        }
        return static_cast<int>(ids.size());
    }
    // Word 3 of every row of a named array of 3-word rows.
    static std::vector<std::int32_t> word3(std::string_view name) {
        const std::vector<std::int32_t> all = ints(name);
        std::vector<std::int32_t> out;
        for (std::size_t i = 2; i < all.size(); i += 3) out.push_back(all[i]);
        return out;
    }
    // Row r (1-based) of width w of a named array.
    static std::vector<std::int32_t> int_row(std::string_view name, int w, int r) {
        const std::vector<std::int32_t> all = ints(name);
        const auto b = all.begin() + static_cast<std::ptrdiff_t>((r - 1) * w);
        return {b, b + w};
    }
    static std::vector<double> dbl_row(std::string_view name, int w, int r) {
        const std::vector<double> all = dbls(name);
        const auto b = all.begin() + static_cast<std::ptrdiff_t>((r - 1) * w);
        return {b, b + w};
    }

    // Printed after load().
    std::string output_text() const { return printed_text().substr(mark_); }
    Lines output() const {
        const std::string all = output_text();
        Lines out;
        std::string::size_type start = 0;
        while (start < all.size()) {
            std::string::size_type end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            std::string line = all.substr(start, end - start);
            line.erase(line.find_last_not_of(' ') + 1);
            out.push_back(std::move(line));
            start = end + 1;
        }
        return out;
    }
    bool output_contains(std::string_view piece) const {
        return output_text().find(piece) != std::string::npos;
    }
    // Message codes printed after load(), in order; warnings negative.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const std::string& line : output()) {
            for (const char* what : {"ERROR CODE =", "WARNING CODE ="}) {
                const std::string::size_type p = line.find(what);
                if (p == std::string::npos) continue;
                const int code = std::stoi(line.substr(p + std::string_view(what).size()));
                out.push_back(what[0] == 'W' ? -code : code);
            }
        }
        return out;
    }
    // Routine names of the message headers printed after load(), in order.
    std::vector<std::string> routines() const {
        std::vector<std::string> out;
        const std::string_view head = "MESSAGE FROM SUBROUTINE ";
        for (const std::string& line : output()) {
            const std::string::size_type p = line.find(head);
            if (p == std::string::npos) continue;
            std::string name = line.substr(p + head.size());
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            out.push_back(name);
        }
        return out;
    }
    // The line numbers named by the line reports (" ... SEE LINE n"), in order.
    std::vector<int> reported_lines() const {
        std::vector<int> out;
        for (const std::string& line : output()) {
            const std::string::size_type p = line.find("SEE LINE");
            if (p != std::string::npos) out.push_back(std::stoi(line.substr(p + 8)));
        }
        return out;
    }

    BulkReadContext& ctx() { return ctx_; }
    BulkPrescan& prescan() { return ps_; }
    std::vector<std::int32_t>& idecho() { return idecho_; }
    int ierr() const { return ierr_; }

    BulkReadContext ctx_;
    BulkReaderTable readers_;
    int ierr_ = 0;
    std::size_t mark_ = 0;
    std::vector<std::int32_t> idecho_;
};

}  // namespace kelvora
