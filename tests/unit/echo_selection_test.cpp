// Whether the input echo shows an entry type.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "print/echo_selection.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Flags = std::array<std::int32_t, 187>;

Flags listed(std::initializer_list<int> positions) {
    Flags f{};
    for (int p : positions) f[static_cast<std::size_t>(p - 1)] = 1;
    return f;
}

int ask(std::string_view name, const Flags& flags, int iecho, int start = -7) {
    int answer = start;
    int unit = 0;
    int nerr = -1;
    kv15tf(name, flags, 0, iecho, answer, unit, nerr);
    EXPECT_EQ(nerr, 0) << name;
    EXPECT_EQ(unit, kvc11i(4));
    return answer;
}

TEST(EchoSelection, OptionCodesDecideBeforeTheList) {
    FreshRun run;
    const Flags none{};
    for (int iecho : {1, 3}) EXPECT_EQ(ask("NOSUCH  ", none, iecho), 1);
    for (int iecho : {0, 2, 5}) EXPECT_EQ(ask("GRID    ", listed({1}), iecho), 0);
}

TEST(EchoSelection, ListedTypesAnswerFromTheirOwnPosition) {
    FreshRun run;
    struct Case {
        std::string_view name;
        int position;
    };
    // Whole names: an entry whose name begins with another entry's name
    // answers from its own position; "TEMP" and "TEMPD" and "PELAS" and
    // "PELASH" are told apart.
    const Case cases[] = {{"DMATCH2 ", 174}, {"DMATCH  ", 108}, {"DVSET1  ", 151}, {"DVSET   ", 150},
                          {"PBEAML  ", 176}, {"NSML1   ", 180}, {"NSML    ", 179}, {"NSM1    ", 178},
                          {"PELASH  ", 105}, {"PELAS   ", 18},  {"TEMP    ", 24},  {"TEMPD   ", 23},
                          {"DSPLIT  ", 169}, {"LOAD    ", 140}, {"DVGRIDC ", 116}, {"USET1   ", 168}};
    for (const Case& c : cases) {
        for (int iecho : {4, 6}) {
            EXPECT_EQ(ask(c.name, listed({c.position}), iecho), 1) << c.name;
            // Every other position listed, this one not: the answer is 0.
            Flags all_but;
            all_but.fill(1);
            all_but[static_cast<std::size_t>(c.position - 1)] = 0;
            EXPECT_EQ(ask(c.name, all_but, iecho), 0) << c.name;
        }
    }
}

TEST(EchoSelection, SharedPrinterNamesAnswerForEitherForm) {
    FreshRun run;
    // CELAS1 is position 5 and CELAS2 position 121; one printer lists both.
    EXPECT_EQ(ask("CELAS   ", listed({121}), 4), 1);
    EXPECT_EQ(ask("CELAS   ", listed({5}), 4), 1);
    EXPECT_EQ(ask("CDAMP   ", listed({142}), 4), 1);
    EXPECT_EQ(ask("QSET    ", listed({149}), 6), 1);
    EXPECT_EQ(ask("ASET    ", listed({}), 6), 0);
}

TEST(EchoSelection, UnknownNameIsReported) {
    FreshRun run;
    UnitCapture out(kvc11i(4));
    int answer = 5;
    int unit = 0;
    int nerr = 0;
    kv15tf("CELAS1  ", listed({5}), 0, 4, answer, unit, nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(out.lines(), (Lines{"     PROGRAMMING ERROR : KV15TF",
                                  "     UNIDENTIFIED ECHO ITEM LIST . ", ""}));
}

TEST(EchoSelection, Groups) {
    int answer = -1;
    for (int p : {183, 184, 186, 160, 176}) {  // PK2UU, PM2UU, PGAP, PROPSET, PBEAML
        kv15p0(listed({p}), 0, 1, answer);
        EXPECT_EQ(answer, 0) << p;
    }
    kv15p0(listed({145}), 0, 1, answer);  // PBARL
    EXPECT_EQ(answer, 1);
    for (int p : {19, 20, 114, 73, 74, 21, 22}) {
        kv15p0(listed({p}), 0, 3, answer);
        EXPECT_EQ(answer, 1) << p;
    }
    kv15p0(listed({121}), 0, 2, answer);
    EXPECT_EQ(answer, 1);
    kv15p0(listed({19}), 0, 2, answer);
    EXPECT_EQ(answer, 0);
    Flags two{};
    two[13] = 2;  // a flag other than 1 does not list PROD
    kv15p0(two, 0, 1, answer);
    EXPECT_EQ(answer, 0);
    kv15p0(listed({14}), 0, 4, answer);
    EXPECT_EQ(answer, 0);
}

}  // namespace
}  // namespace kelvora
