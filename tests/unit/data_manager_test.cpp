#include "data/data_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/catalogue.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

// Every test runs on a small work array with the printed output captured.
class DataManager : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        printed_.emplace(kvc11i(4));
        dm_init(1000);
    }
    // The printed output so far, one string per line.
    Lines out() const { return printed_->lines(); }
    // True when text was printed as a whole line.
    bool printed(const std::string& text) const {
        const Lines lines = out();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::optional<UnitCapture> printed_;
};

// Fills an integer array with a pattern of its catalogue number.
void stamp(std::string_view name) {
    DmArrayInfo a = dm_info(name);
    for (std::int64_t k = 0; k < a.words; ++k) *wi(a.position + k) = a.number * 100000 + int(k);
}
bool stamped(std::string_view name) {
    DmArrayInfo a = dm_info(name);
    for (std::int64_t k = 0; k < a.words; ++k)
        if (*wi(a.position + k) != a.number * 100000 + int(k)) return false;
    return true;
}

// ---------------------------------------------------------------------------

TEST(Catalogue, SortedUniqueAndWellFormed) {
    auto names = catalogue_names();
    ASSERT_GT(names.size(), 333u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (auto n : names) {
        EXPECT_TRUE(n.size() >= 1 && n.size() <= 6) << n;
        for (char c : n) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$') << n;
    }
    // The number is the rank; names of the input driver's lookup list and of
    // the element regeneration set are there.
    for (std::string_view n : {"XYZI", "IDELEM", "ICTABL", "IWORK$", "XM", "VOLMAS", "DPROP3"}) {
        int k = catalogue_number(n);
        ASSERT_GT(k, 0) << n;
        EXPECT_EQ(catalogue_name(k), n);
    }
    EXPECT_EQ(catalogue_number(names.front()), 1);
    EXPECT_EQ(catalogue_number(names.back()), int(names.size()));
    EXPECT_EQ(catalogue_number("NOSUCH"), 0);
    EXPECT_EQ(catalogue_name(0), "");
}

// ---------------------------------------------------------------------------
// State transitions: each row runs its steps on a fresh data manager; only
// the last step may be illegal.

struct Transition {
    const char* what;
    std::vector<std::function<void()>> steps;
    bool fatal;
};

TEST_F(DataManager, StateTransitions) {
    auto is = [](const char* n, int len = 10, int t = 1) { return [=] { kv02is(n, len, t); }; };
    auto ur = [](const char* n) { return [=] { kv02ur(n); }; };
    auto uw = [](const char* n) { return [=] { kv02uw(n); }; };
    auto rl = [](const char* n) { return [=] { kv02rl(n); }; };
    auto dl = [](const char* n) { return [=] { kv02dl(n); }; };
    auto ep = [](const char* n, int len) { return [=] { kv02ep(n, len); }; };
    auto ct = [](const char* n, int len) { return [=] { kv02ct(n, len); }; };
    auto rn = [](const char* a, const char* b) { return [=] { kv02rn(a, b); }; };
    auto cp = [](const char* a, const char* b, bool o) { return [=] { kv02cp(a, b, o); }; };
    auto at = [](const char* n) { return [=] { ij(n); }; };
    auto lc = [](const char* n) { return [=] { kv02lc(n); }; };
    const Transition rows[] = {
        {"create, release, reserve to read, release", {is("IDELEM"), rl("IDELEM"), ur("IDELEM"), rl("IDELEM")}, false},
        {"create, release, reserve to write, delete", {is("IDELEM"), rl("IDELEM"), uw("IDELEM"), dl("IDELEM")}, false},
        {"release twice", {is("IDELEM"), rl("IDELEM"), rl("IDELEM")}, true},
        {"reserve a reserved array", {is("IDELEM"), ur("IDELEM")}, true},
        {"reserve for writing twice", {is("IDELEM"), rl("IDELEM"), uw("IDELEM"), uw("IDELEM")}, true},
        {"reserve a missing array", {ur("IDELEM")}, true},
        {"release a missing array", {rl("IDELEM")}, true},
        {"delete a missing array", {dl("IDELEM")}, true},
        {"delete twice", {is("IDELEM"), dl("IDELEM"), dl("IDELEM")}, true},
        {"delete a released array", {is("IDELEM"), rl("IDELEM"), dl("IDELEM")}, false},
        {"create again after delete", {is("IDELEM"), dl("IDELEM"), is("IDELEM")}, false},
        {"create twice", {is("IDELEM"), is("IDELEM")}, true},
        {"create with length 0", {is("IDELEM", 0)}, true},
        {"create with negative length", {is("IDELEM", -5)}, true},
        {"create with type 0", {is("IDELEM", 10, 0)}, true},
        {"create with type 4", {is("IDELEM", 10, 4)}, true},
        {"create with type -4", {is("IDELEM", 10, -4)}, true},
        {"create with type 2", {is("IDELEM", 10, 2)}, false},
        {"create with a seven-character name", {is("IDELEMX")}, true},
        {"create with a name outside the catalogue", {is("QQQQQ")}, true},
        {"create more than the work array holds", {is("IDELEM", 999)}, true},
        {"create a 64-bit length beyond the work array", {[] { kv02ix("IDELEM", 3000000000LL, 3); }}, true},
        {"extend beyond the work array", {is("IDELEM"), [] { kv02ex("IDELEM", 3000000000LL); }}, true},
        {"extend a released array", {is("IDELEM"), rl("IDELEM"), ep("IDELEM", 20)}, true},
        {"extend to a shorter length", {is("IDELEM"), ep("IDELEM", 5)}, true},
        {"extend to length 0", {is("IDELEM"), ep("IDELEM", 0)}, true},
        {"extend to the same length", {is("IDELEM"), ep("IDELEM", 10)}, false},
        {"extend a missing array", {ep("IDELEM", 20)}, true},
        {"contract to a longer length", {is("IDELEM"), ct("IDELEM", 11)}, true},
        {"contract a released array", {is("IDELEM"), rl("IDELEM"), ct("IDELEM", 5)}, true},
        {"contract a missing array", {ct("IDELEM", 5)}, true},
        {"contract to 0 deletes", {is("IDELEM"), ct("IDELEM", 0), at("IDELEM")}, true},
        {"rename onto an existing array", {is("IDELEM"), is("IDGRID"), rn("IDELEM", "IDGRID")}, true},
        {"rename a missing array", {rn("IDELEM", "IDGRID")}, true},
        {"rename, then locate the old name", {is("IDELEM"), rn("IDELEM", "IDGRID"), at("IDELEM")}, true},
        {"rename, then release the new name", {is("IDELEM"), rn("IDELEM", "IDGRID"), rl("IDGRID")}, false},
        {"copy onto an existing array", {is("IDELEM"), is("IDGRID"), cp("IDELEM", "IDGRID", false)}, true},
        {"copy onto an existing array, overwriting", {is("IDELEM"), is("IDGRID"), cp("IDELEM", "IDGRID", true)}, false},
        {"copy onto itself", {is("IDELEM"), cp("IDELEM", "IDELEM", true)}, true},
        {"copy a missing array", {cp("IDELEM", "IDGRID", false)}, true},
        {"locate a deleted array", {is("IDELEM"), dl("IDELEM"), at("IDELEM")}, true},
        {"locate a never created array", {at("IDELEM")}, false},
        {"look up a name outside the catalogue", {lc("NOSUCH")}, true},
        {"look up a seven-character name", {lc("IDELEMS")}, true},
        {"locate a name outside the catalogue", {at("NOSUCH")}, true},
        {"free-space query of kind 3", {[] { kv02qr(3, 1); }}, true},
        {"free-space query of type 5", {[] { kv02qr(1, 5); }}, true},
        {"plan in type 0", {[] { kv02sl(1, 1, 1, 0); }}, true},
        {"group operation of an unknown mode", {[] { kv02ef("XX/YY", 1, 1, 0); }}, true},
        {"group release without reservation", {[] { kv02ef("RL/DL", 1, 1, 0); }}, true},
    };
    for (const auto& row : rows) {
        dm_init(1000);
        for (std::size_t k = 0; k + 1 < row.steps.size(); ++k)
            ASSERT_NO_THROW(row.steps[k]()) << row.what << ", step " << k + 1;
        if (row.fatal)
            EXPECT_THROW(row.steps.back()(), FatalStop) << row.what;
        else
            EXPECT_NO_THROW(row.steps.back()()) << row.what;
    }
}

TEST_F(DataManager, ErrorTextNamesReasonAndOperation) {
    const std::string header = "                  ***** DATA MANAGEMENT ERROR *****";
    kv02is("IDELEM", 4, 1);
    kv02rl("IDELEM");
    EXPECT_THROW(kv02rl("IDELEM"), FatalStop);
    EXPECT_TRUE(printed(header));
    EXPECT_TRUE(printed(" DATA BLOCK NAMED: IDELEM IS ALREADY RELEASED"));
    EXPECT_TRUE(printed(" FAILED OPERATION: RELEASE/KV02RL   DATA BLOCK NAMED: IDELEM"));

    EXPECT_THROW(kv02dl("IDGRID"), FatalStop);
    EXPECT_TRUE(printed(" DATA BLOCK DOES NOT EXIST"));
    EXPECT_TRUE(printed(" FAILED OPERATION: DELETE/KV02DL   DATA BLOCK NAMED: IDGRID"));

    EXPECT_THROW(kv02lc("ABCDEFG"), FatalStop);
    EXPECT_TRUE(printed(" MORE THAN SIX CHARACTERS IN DATA BLOCK NAMED: ABCDEFG"));
    EXPECT_THROW(kv02lc("NOSUCH"), FatalStop);
    EXPECT_TRUE(printed(" DATA BLOCK NOT IN DICTIONARY"));

    EXPECT_THROW(kv02is("IDGRID", 3, 7), FatalStop);
    EXPECT_TRUE(printed(" DATA BLOCK NAMED: IDGRID TYPE 7 IS NOT LEGAL."));
    EXPECT_THROW(kv02is("IDGRID", 0, 1), FatalStop);
    EXPECT_TRUE(printed(" DATA BLOCK NAMED: IDGRID LENGTH 0 LESS THAN OR EQUAL TO ZERO."));
}

// ---------------------------------------------------------------------------

TEST_F(DataManager, ZeroFillMarkerFillAndAlignment) {
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(kvc000.base) % 16, 0u);
    std::fill_n(wi(1), 1000, -7);  // dirty the whole work array first
    dm_init(1000);
    std::fill_n(wi(1), 1000, -7);
    kv02is("IDELEM", 3, 1);  // odd length: the next array still starts aligned
    kv02is("XYZI", 5, -3);
    kv02is("IDGRID", 7, -1);
    kv02is("PROP", 9, -2);
    for (auto n : {"IDELEM", "XYZI", "IDGRID", "PROP"}) {
        EXPECT_EQ(ij(n) % 2, 0) << n;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wd(ij(n))) % 8, 0u) << n;
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(wd(ij("XYZI"))[k], 0.0);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(wi(ij("IDGRID"))[k], 0);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(wr(ij("PROP"))[k], 0.0f);
    EXPECT_EQ(dm_info("XYZI").words, 10);
    EXPECT_EQ(dm_info("XYZI").type, 3);

    kvc12e(2) = 6;  // above 5: new arrays of positive type hold 99999
    kv02is("ID", 4, 1);
    kv02is("RMAT1", 3, 3);
    kv02is("RBEAM", 2, 2);
    kv02is("IROD", 2, -1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(wi(ij("ID"))[k], 99999);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(wd(ij("RMAT1"))[k], 99999.0);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(wr(ij("RBEAM"))[k], 99999.0f);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(wi(ij("IROD"))[k], 0);
}

// A hand-computed layout of 1000 words (each array costs its data rounded
// to an even count plus 2 words):
//   A IDELEM  98 int, reserved   words   1..100
//   B IDGRID  98 int, released           101..200
//   C XYZI    99 dbl, deleted            201..400 (a void)
//   D IGCORD  98 int, released           401..500
//   E PROP   149 dbl, reserved           501..800
//   tail void                            801..1000
TEST_F(DataManager, FreeSpaceQueriesAreExact) {
    kv02is("IDELEM", 98, 1);
    kv02is("IDGRID", 98, 1);
    kv02is("XYZI", 99, 3);
    kv02is("IGCORD", 98, 1);
    kv02is("PROP", 149, 3);
    EXPECT_EQ(ij("IDELEM"), 2);
    EXPECT_EQ(ij("PROP"), 502);
    stamp("IDGRID");
    stamp("IGCORD");
    kv02rl("IDGRID");
    kv02dl("XYZI");
    kv02rl("IGCORD");
    EXPECT_EQ(dm_free_words(), 400);

    struct Query {
        int mode, type;
        std::int64_t expect;
    };
    const Query queries[] = {
        {-1, 1, 198}, {-1, 3, 99},  {0, 2, 198}, {0, 4, 49}, {2, 1, 198},
        {1, 1, 398},  {1, 2, 398},  {1, 3, 199}, {1, 4, 99},
    };
    for (const auto& q : queries)
        EXPECT_EQ(kv02qr(q.mode, q.type), q.expect) << "mode " << q.mode << " type " << q.type;

    // Planned allocations: 400 reachable words less the plan and 3.
    EXPECT_EQ(kv02sl(0, 0, 1, 1), 394);
    EXPECT_EQ(kv02sl(0, 0, 1, 3), 197);
    EXPECT_EQ(kv02sl(1, 0, 0, 1), 396);  // 396 words left, already even
    EXPECT_EQ(kv02sl(0, 0, 0, 1), 396);
    EXPECT_EQ(kv02sl(2, 0, 0, 1), 394);  // 395 rounded down to even
    EXPECT_EQ(kv02sl(0, 199, 0, 3), -1);
    EXPECT_EQ(kv02sl(0, 201, 0, 1), -6);  // -5 rounded down to even
    EXPECT_EQ(kv02sl(INT64_MAX, INT64_MAX, 1, 1), INT64_MIN);
    // Plans beyond half the 64-bit range, by any term or by the sum, are
    // overflows; just inside it they are plain (large) shortfalls.
    EXPECT_EQ(kv02sl(INT64_MIN, 0, 0, 1), INT64_MIN);
    EXPECT_EQ(kv02sl(0, INT64_MAX / 4 + 1, 0, 1), INT64_MIN);
    EXPECT_EQ(kv02sl(INT64_MAX / 4, INT64_MAX / 8, 1, 1), INT64_MIN);
    EXPECT_EQ(kv02sl(INT64_MAX / 2, 0, 0, 1), -(INT64_MAX / 2) + 397);  // 400 - plan - 3, even
    EXPECT_EQ(kv02sr(399, 0, 0), 1);
    EXPECT_EQ(kv02sr(400, 0, 0), 0);
    EXPECT_EQ(kv02sr(0, 100, 66), 1);  // 200 + 198 < 400

    // A double array of exactly the reported size fits: the released
    // arrays move to the tail and keep their contents; reserved ones stay.
    ASSERT_NO_THROW(kv02ix("RMAT1", kv02qr(1, 3), 3));
    EXPECT_EQ(ij("RMAT1"), 102);
    EXPECT_EQ(ij("IDELEM"), 2);
    EXPECT_EQ(ij("PROP"), 502);
    EXPECT_TRUE(stamped("IDGRID"));
    EXPECT_TRUE(stamped("IGCORD"));
    EXPECT_GE(ij("IDGRID"), 802);
    EXPECT_GE(ij("IGCORD"), 802);
    EXPECT_EQ(dm_free_words(), 0);
    EXPECT_EQ(kv02ci("TEST"), 0);
}

TEST_F(DataManager, OneMoreThanTheFreeSpaceDoesNotFit) {
    kv02is("IDELEM", 98, 1);
    kv02is("IDGRID", 98, 1);
    kv02is("XYZI", 99, 3);
    kv02is("IGCORD", 98, 1);
    kv02is("PROP", 149, 3);
    kv02rl("IDGRID");
    kv02dl("XYZI");
    kv02rl("IGCORD");
    // 400 free words in all: 200 doubles need 402.
    EXPECT_THROW(kv02ix("RMAT1", kv02qr(1, 3) + 1, 3), FatalStop);
}

// Random fragmentation: after every step each query's size can be created.
TEST_F(DataManager, QueriedSizesCanAlwaysBeCreated) {
    dm_init(4000);
    const char* pool[] = {"AWORK$", "BWORK$", "DWORK$", "EWORK$", "FWORK$", "IWORK$",
                          "JWORK$", "KWORK$", "LWORK$", "SWORK$", "XWORK$", "WORK$"};
    std::mt19937 rng(12345);
    for (int step = 0; step < 600; ++step) {
        const char* name = pool[rng() % std::size(pool)];
        DmArrayInfo a = dm_info(name);
        bool live = a.state == DmState::Writing || a.state == DmState::Reading ||
                    a.state == DmState::Released;
        switch (rng() % 4) {
            case 0:
                if (!live && kv02qr(1, 1) > 0) {
                    kv02is(name, int(1 + rng() % std::min<std::int64_t>(kv02qr(1, 1), 400)), 1);
                    stamp(name);
                }
                break;
            case 1:
                if (live) kv02dl(name);
                break;
            case 2:
                if (live && a.state != DmState::Released) kv02rl(name);
                break;
            default:
                if (live && a.state == DmState::Released) kv02uw(name);
                break;
        }
        for (int mode : {-1, 0, 1, 2}) {
            for (int type : {1, 3}) {
                std::int64_t n = kv02qr(mode, type);
                if (n <= 0) continue;
                ASSERT_NO_THROW(kv02ix("C0W$", n, type)) << "step " << step << " mode " << mode;
                kv02dl("C0W$");
            }
        }
        std::int64_t plan = kv02sl(0, 0, 1, 1);
        if (plan > 0) {
            ASSERT_NO_THROW(kv02ix("C0W$", plan, 1)) << "step " << step;
            kv02dl("C0W$");
        }
        for (const auto& n : dm_existing()) ASSERT_TRUE(stamped(n)) << n << " at step " << step;
        ASSERT_EQ(kv02ci("STEP"), 0);
    }
}

TEST_F(DataManager, PositionTableFollowsMoves) {
    kvc12e(2) = 8;  // releasing moves an array elsewhere
    kv02is("IDELEM", 50, 1);
    kv02is("IDGRID", 50, 1);
    kv02is("XYZI", 20, 1);
    kv02dl("IDGRID");  // leaves a void the released array can go to
    stamp("XYZI");
    std::int64_t before = ij("XYZI");
    kv02rl("XYZI");
    std::int64_t after = ij("XYZI");
    EXPECT_NE(before, after);
    EXPECT_EQ(kvc02a(std::size_t(kv02lc("XYZI"))), after);
    EXPECT_EQ(dm_info("XYZI").position, after);
    EXPECT_TRUE(stamped("XYZI"));
    EXPECT_EQ(wi(before)[0], -1);  // a stale address reads poison
    EXPECT_EQ(kvc02a(std::size_t(kv02lc("IDGRID"))), 0);

    // Extending moves the array when the space behind it is taken.
    kvc12e(2) = 0;
    kv02uw("XYZI");
    kv02is("IDGRID", 10, 1);
    std::int64_t idelem = ij("IDELEM");
    kv02ep("IDELEM", 300);
    EXPECT_NE(ij("IDELEM"), idelem);
    EXPECT_EQ(kvc02a(std::size_t(kv02lc("IDELEM"))), ij("IDELEM"));
    EXPECT_EQ(dm_info("IDELEM").length, 300);
    EXPECT_EQ(kv02ci("EXTEND"), 0);
}

TEST_F(DataManager, ShapeChangesKeepContents) {
    kv02is("RMAT1", 4, -3);
    for (int k = 0; k < 4; ++k) wd(ij("RMAT1"))[k] = 1.5 * (k + 1);
    kv02ep("RMAT1", 6);  // in place: nothing behind it
    EXPECT_EQ(wd(ij("RMAT1"))[3], 6.0);
    EXPECT_EQ(wd(ij("RMAT1"))[5], 0.0);  // created zero-filled: the new part too
    kv02ct("RMAT1", 2);
    EXPECT_EQ(dm_info("RMAT1").length, 2);
    EXPECT_EQ(wd(ij("RMAT1"))[1], 3.0);
    kv02rn("RMAT1", "RMAT2");
    EXPECT_EQ(wd(ij("RMAT2"))[0], 1.5);
    EXPECT_EQ(dm_info("RMAT2").state, DmState::Writing);
    kv02rl("RMAT2");
    kv02cp("RMAT2", "RMAT8");
    EXPECT_EQ(dm_info("RMAT8").length, 2);
    EXPECT_EQ(dm_info("RMAT8").type, 3);
    wd(ij("RMAT8"))[0] = -1.0;  // the copy is independent
    EXPECT_EQ(wd(ij("RMAT2"))[0], 1.5);
    EXPECT_EQ(dm_info("RMAT2").state, DmState::Released);
    EXPECT_EQ(kv02ci("SHAPE"), 0);
}

// ---------------------------------------------------------------------------
// Damage checks

struct Damage {
    const char* what;
    std::function<void()> harm;
    int count;
};

TEST_F(DataManager, DamagedGuardsAreCounted) {
    const Damage rows[] = {
        {"nothing", [] {}, 0},
        {"one word past the end", [] { wi(ij("IDELEM"))[10] = 5; }, 1},
        {"one word before the start", [] { wi(ij("IDGRID"))[-1] = 5; }, 1},
        {"two arrays", [] { wi(ij("IDELEM"))[10] = 5; wd(ij("XYZI"))[3] = 1.0; }, 2},
        {"the end of the work array", [] { *wi(kvc000.length + 1) = 0; }, 2047},
        {"through the position of an absent array", [] { *wi(ij("IROD")) = 1; }, 2047},
        {"the position table", [] { kvc02a(std::size_t(kv02lc("IDGRID"))) += 2; }, 1},
    };
    for (const auto& row : rows) {
        dm_init(1000);
        kv02is("IDELEM", 10, 1);
        kv02is("IDGRID", 10, 1);
        kv02is("XYZI", 3, 3);
        row.harm();
        EXPECT_EQ(kv02ci("KV1234"), row.count) << row.what;
        EXPECT_EQ(kv02cu("USRSUB"), row.count) << row.what;
        if (row.count > 0)
            EXPECT_THROW(kv02ck(), FatalStop) << row.what;
        else
            EXPECT_EQ(kv02ck(), 0) << row.what;
    }
    EXPECT_TRUE(printed(" ***** THE ABOVE ERROR IS FOUND AFTER CALLING ROUTINE \"KV1234\". *****"));
    EXPECT_TRUE(printed(" ***** THE ABOVE ERROR IS FOUND AFTER CALLING USER PROVIDED"));
    EXPECT_TRUE(printed("       SUBROUTINE \"USRSUB\". *****"));
    EXPECT_TRUE(printed(" DATA BLOCK NAMED: IDELEM GUARD WORD BEHIND THE DATA IS DAMAGED."));
    EXPECT_TRUE(printed(" THE SPECIAL INDEX USED AS THE STORAGE VECTOR TAILER IS:    1001"));
}

TEST_F(DataManager, EndCheckReportsReservedArraysWithoutFailing) {
    kv02is("IDELEM", 10, 1);
    kv02is("IDGRID", 10, 1);
    kv02rl("IDGRID");
    EXPECT_EQ(kv02ck(), 0);
    Lines lines = out();
    int reports = 0, tagged = 0;
    for (const auto& l : lines) {
        if (l.find("\"KV02CK\"") != std::string::npos) ++tagged;
        if (l.find("IS STILL RESERVED") != std::string::npos) {
            ++reports;
            EXPECT_NE(l.find("DATA BLOCK NAMED: IDELEM IS STILL RESERVED FOR WRITING."),
                      std::string::npos);
        }
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(tagged, 1);
}

TEST_F(DataManager, ReadOnlyArraysAreCheckedAtDiagNine) {
    kvc12e(2) = 9;
    kv02is("IDELEM", 10, -1);
    kv02rl("IDELEM");
    kv02ur("IDELEM");
    wi(ij("IDELEM"))[4] = 1;
    EXPECT_EQ(kv02ci("KV2100"), 1);
    EXPECT_THROW(kv02rl("IDELEM"), FatalStop);

    dm_init(1000);
    kv02is("IDELEM", 10, -1);
    kv02rl("IDELEM");
    kv02uw("IDELEM");  // reserved for writing: changes are allowed
    wi(ij("IDELEM"))[4] = 1;
    EXPECT_EQ(kv02ci("KV2100"), 0);
    EXPECT_NO_THROW(kv02rl("IDELEM"));
}

// ---------------------------------------------------------------------------
// Messages

TEST_F(DataManager, WorkingSpaceShortageMessages) {
    kvc12p(1) = 132;
    int ierr = 0;
    kv02sp("KV3221", 100, 0, 1, ierr);  // 103 words fit in 1000
    EXPECT_EQ(ierr, 0);
    kv02sp("KV3221", 1000, 10, 2, ierr);  // 1026 words: 26 short
    EXPECT_EQ(ierr, 1);
    Lines lines = out();
    auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    EXPECT_TRUE(has("     ERROR MESSAGE FROM SUBROUTINE \"KV3221\""));
    EXPECT_TRUE(has("     NOT ENOUGH WORKING SPACE."));
    EXPECT_TRUE(has("       CURRENT AVAILABLE WORKING SPACE IS :           1000"));
    EXPECT_TRUE(has("     REQUIRED ADDITIONAL WORKING SPACE IS :             26"));
    EXPECT_TRUE(has("          REQUIRED TOTAL WORKING SPACE IS :           1026"));
    EXPECT_EQ(tally_error_count(), 1);

    kv02sp("KV3221", 0, 0, 2048, ierr);  // the largest shortfall so far
    EXPECT_EQ(ierr, 1);
    lines = out();
    EXPECT_TRUE(has("     LARGEST ADDITIONAL WORKING SPACE REQUIRED IS :             26"));
}

TEST_F(DataManager, RestartErrorLayout) {
    const int cycle[] = {7};
    kv0299("2512", 63136, cycle);
    Lines lines = out();
    for (auto& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    const Lines expect = {
        "",
        "                      ***** RESTART ERROR *****",
        "     ERROR #  63136 FROM SUBROUTINE \"KV2512\"",
        "     FAILED TO RESTART FROM THE DESIGN CYCLE        7",
        "     BECAUSE A RESTART FILE *.RST DOES NOT EXIST.",
        "     NOTE:  THE RESTART FILE IS NEEDED FOR THE",
        "            THE NORMALIZATION OF DINDEX OR TINDEX.",
        "            TO AVOID THIS ERROR, EITHER PROVIDE",
        "            THE RESTART FILE OR USE NON-NORMALIZED",
        "            RESPONSES.",
        "            NON-NORMALIZED RESPONSES CAN BE SELECTED",
        "            WITH THE DOPT PARAMETERS DINDEXM OR TINDEXM.",
    };
    EXPECT_EQ(lines, expect);
    EXPECT_EQ(tally_error_count(), 1);
}

TEST_F(DataManager, LookupTrace) {
    kv02is("IDELEM", 4, 1);
    kvc12e(13) = 1;
    std::int64_t pos = ij("IDELEM");
    EXPECT_TRUE(out().empty());
    kvc12e(14) = 1;
    EXPECT_EQ(ij("IDELEM"), pos);
    Lines lines = out();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(" NAME=IDELEM IP=", 0), 0u);
    EXPECT_NE(lines[0].find(" IJ="), std::string::npos);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), " 2");
}

TEST_F(DataManager, DumpByName) {
    kv02is("IDELEM", 6, 1);
    for (int k = 0; k < 6; ++k) wi(ij("IDELEM"))[k] = k + 1;
    dm_dump("IDGRID", 2, 3, 1);  // absent: nothing
    dm_dump("IDELEM", 0, 3, 1);  // no rows: nothing
    EXPECT_TRUE(out().empty());
    dm_dump("IDELEM", 3, 2, 1);
    EXPECT_TRUE(printed(" ---------- INTEGER ARRAY \"IDELEM\" ----------"));
    EXPECT_THROW(dm_dump("IDELEM", 2, 2, 3), FatalStop);  // 8 words asked of 6
}

// ---------------------------------------------------------------------------
// The element-generation group

TEST_F(DataManager, GroupReservesTablesAndCreatesWorkArrays) {
    dm_init(20000);
    kvc12a(9) = 3;    // elements
    kvc12a(2) = 4;    // grids
    kvc12a(39) = 2;   // temperature sets
    kvc12a(76) = 5;   // BETA
    kvc12a(77) = 6;   // COORDS
    kvc12a(110) = 4;  // VOLMAS columns
    struct Table {
        const char* name;
        int length, type;
    };
    const Table tables[] = {{"IDELEM", 12, 1}, {"XYZD", 12, 3},  {"ID", 24, 1},    {"IGCORD", 8, 1},
                            {"IEPLOD", 3, 1},  {"TEMPER", 8, 3}, {"ELMASS", 6, 3}};
    for (const auto& t : tables) {
        kv02is(t.name, t.length, t.type);
        kv02rl(t.name);
    }
    kv02ef("UR/IS", 24, 300, 0);
    for (auto n : {"IDELEM", "XYZD", "ID", "IGCORD", "IEPLOD", "TEMPER"})
        EXPECT_EQ(dm_info(n).state, DmState::Reading) << n;
    EXPECT_EQ(dm_info("ELMASS").state, DmState::Writing);  // existed: reserved
    struct Made {
        const char* name;
        std::int64_t length;
        int type;
    };
    const Made made[] = {{"XM", 300, 3},   {"NFIRST", 3, 1}, {"BETA", 5, 3},  {"COORDS", 6, 3},
                         {"ETEMP", 2, 3},  {"FT", 48, 3},    {"VOLMAS", 8, 3}};
    for (const auto& m : made) {
        DmArrayInfo a = dm_info(m.name);
        EXPECT_EQ(a.state, DmState::Writing) << m.name;
        EXPECT_EQ(a.length, m.length) << m.name;
        EXPECT_EQ(a.type, m.type) << m.name;
    }
    for (auto n : {"FG", "FP", "FC", "FD", "IPFLAG", "ELOAD", "EPLOAD", "IDPRSD", "EDEFRM"})
        EXPECT_EQ(dm_info(n).state, DmState::Absent) << n;

    kv02ef("RL/DL", 24, 300, 0);
    for (auto n : {"IDELEM", "XYZD", "ID", "IGCORD", "IEPLOD", "TEMPER", "ELMASS"})
        EXPECT_EQ(dm_info(n).state, DmState::Released) << n;
    for (const auto& m : made) EXPECT_EQ(dm_info(m.name).state, DmState::Deleted) << m.name;
    EXPECT_EQ(kv02ck(), 0);

    // A table whose count is not 0 must exist.
    kvc12a(10) = 1;  // rods, but no IROD
    EXPECT_THROW(kv02ef("UR/IS", 24, 300, 0), FatalStop);
}

}  // namespace
}  // namespace kelvora

namespace kelvora {
namespace {

TEST_F(DataManager, WholeArraysAsSpans) {
    EXPECT_FALSE(dm_exists("IDELEM"));
    EXPECT_EQ(dm_length("IDELEM"), 0);
    EXPECT_TRUE(dm_ints("IDELEM").empty());
    kv02is("IDELEM", 6, 1);
    kv02is("XYZI", 4, 3);
    ASSERT_EQ(dm_ints("IDELEM").size(), 6u);
    EXPECT_EQ(dm_ints("IDELEM").data(), wi(ij("IDELEM")));
    ASSERT_EQ(dm_doubles("XYZI").size(), 4u);
    EXPECT_EQ(dm_doubles("XYZI").data(), wd(ij("XYZI")));
    EXPECT_EQ(dm_length("XYZI"), 4);
    // The wrong type is a programming error, never a reinterpreted array.
    EXPECT_THROW(dm_doubles("IDELEM"), FatalStop);
    kv02dl("IDELEM");
    EXPECT_FALSE(dm_exists("IDELEM"));
    EXPECT_TRUE(dm_ints("IDELEM").empty());
}

}  // namespace
}  // namespace kelvora
