// Loadcase selection commands of the solution control reader: exclusion
// lists, cleared columns, the copy of values given above the first
// loadcase, and the commands with rules of their own (CBMETHOD, SUPORT,
// MODTRK, DVSHAPE, ESLOAD, NSM, BOUNDARY).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "card_fixture.hpp"
#include "data/data_manager.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/solution_reader.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kSentinel = 777;

using KindFlag = int LoadcaseKinds::*;

const std::map<std::string, KindFlag>& kind_flags() {
    static const std::map<std::string, KindFlag> flags = {
        {"LOAD", &LoadcaseKinds::ifload},       {"GRAV", &LoadcaseKinds::ifgrav},
        {"TEMP", &LoadcaseKinds::iftemp},       {"SPC", &LoadcaseKinds::ifspc},
        {"MPC", &LoadcaseKinds::ifmpc},         {"METHOD", &LoadcaseKinds::ifmeth},
        {"CENTRIFUGAL", &LoadcaseKinds::ifcent}, {"HEAT", &LoadcaseKinds::ifheat},
        {"DLOAD", &LoadcaseKinds::ifdloa},      {"MODES", &LoadcaseKinds::ifmode},
        {"FREQUENCY", &LoadcaseKinds::iffreq},  {"SDAMPING", &LoadcaseKinds::ifdamp},
        {"ASET", &LoadcaseKinds::ifaset},       {"SUPORT", &LoadcaseKinds::ifsupp},
        {"STATLOAD", &LoadcaseKinds::ifstat},   {"QSET", &LoadcaseKinds::ifqset},
        {"CBMETHOD", &LoadcaseKinds::ifcbmd},   {"IC", &LoadcaseKinds::ific},
        {"LOADSET", &LoadcaseKinds::iflset},    {"TSTEP", &LoadcaseKinds::ifstep},
        {"DEFORM", &LoadcaseKinds::ifdefm},     {"RANDOM", &LoadcaseKinds::ifrand},
        {"ESLOAD", &LoadcaseKinds::ifesl},      {"MODTRK", &LoadcaseKinds::ifmodt},
    };
    return flags;
}

// "LOAD, GRAV, TEMP" -> {LOAD, GRAV, TEMP}.
std::set<std::string> names(const std::string& list) {
    std::set<std::string> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.insert(item);
    }
    return out;
}

// "3 to 10, 13, 14" -> {3, 4, ..., 10, 13, 14}.
std::set<int> columns(const std::string& list) {
    std::set<int> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto to = item.find(" to ");
        const int first = std::stoi(item);
        const int last = to == std::string::npos ? first : std::stoi(item.substr(to + 4));
        for (int c = first; c <= last; ++c) out.insert(c);
    }
    return out;
}

class SelectionTest : public StatementFixture {
protected:
    void SetUp() override {
        StatementFixture::SetUp();
        dm_init(200000);
    }

    // Creates the tables for nsub loadcase rows and nsubc LOADCOM rows and
    // stores the reader's start values (every ISUB column 0 but 47, -1; one
    // loadcase with identifier 1).
    void make(int nsub, int nsubc = 0) {
        kv02is("ISUB", kLisub * nsub, -1);
        kv02is("IDSUB", 2 * nsub, -1);
        if (nsubc > 0) {
            kv02is("ISUBC", kLisubc * nsubc, -1);
            kv02is("IDSUBC", 2 * nsubc, -1);
        }
        kv02is("IGFLAG", kLidprm, -1);
        kv02is("IDISSP", 2 * 4, -1);
        kv02is("RDISSP", 3 * 4, -3);
        kv02is("IESLOD", 3 * 4, -1);
        kv02is("IESLDL", 200, -1);
        kv02is("IDNSM", 2, -1);
        ctx.nsub = nsub;
        ctx.nsubc = nsubc;
        ctx.mxsubc = std::max(1, nsubc);
        ctx.nstatic = nsub;
        ctx.bind_arrays();
        for (int row = 1; row <= nsub; ++row) ctx.isub(47, row) = -1;
        ctx.idsub(1, 1) = 1;
        ctx.idsub(2, 1) = 1;
    }

    // What a LOADCASE statement does to the reader's state.
    void loadcase(int id) {
        ctx.kinds.clear();
        for (auto& w : ctx.igflag.span()) w = 0;
        ctx.first_dvshape = 0;
        ctx.lcase = ctx.nlcase == 0 ? 1 : ctx.lcase + 1;
        ++ctx.nlcase;
        ctx.inlcom = 0;
        ctx.idsub(1, ctx.lcase) = ctx.lcase;
        ctx.idsub(2, ctx.lcase) = id;
        ctx.lcid = id;
    }

    // What a LOADCOM statement does.
    void loadcom(int id) {
        for (auto& w : ctx.igflag.span()) w = 0;
        ctx.inlcom = 1;
        ctx.lcom = ctx.nlcom == 0 ? 1 : ctx.lcom + 1;
        ++ctx.nlcom;
        ctx.idsubc(1, ctx.lcom) = ctx.lcom;
        ctx.idsubc(2, ctx.lcom) = id;
        ctx.lcid = id;
    }

    // Splits the statement as the reader does and runs its branch.
    void run(int entry, const std::string& statement) {
        if (!split_statement(ctx, entry, statement)) return;
        EXPECT_EQ(kv12rc_selection(ctx, entry), 1) << statement;
        ctx.lcard = entry;
    }

    void fill_row(int row, int value) {
        for (int col = 1; col <= kLisub; ++col) ctx.isub(col, row) = value;
    }

    SolutionContext ctx;
};

// ------------------------------------------------------------ the table

struct SelectionRow {
    std::string command;
    int entry;
    std::string exclusion;   // exclusion list as written
    int code;                // 129074 or 129207
    bool stores_on_error;    // METHOD and HEAT
    std::string flag;        // own kind flag ("" for none)
    int column;              // ISUB column of the value
    std::string cleared;     // columns set to 0 ("" for none)
    bool loadcom_error;      // 120038 inside a LOADCOM
};

const std::string kExclIc =
    "HEAT, CENTRIFUGAL, FREQUENCY, SUPORT, LOAD, GRAV, TEMP, CBMETHOD, ASET, DEFORM, QSET, "
    "STATLOAD, ESLOAD";
const std::string kExclAset =
    "LOAD, CENTRIFUGAL, HEAT, MODES, GRAV, TEMP, DLOAD, LOADSET, STATLOAD, TSTEP, RANDOM, IC, "
    "DEFORM, ESLOAD";

const std::vector<SelectionRow>& selection_rows() {
    static const std::vector<SelectionRow> rows = {
        {"METHOD", 22, "LOAD, CENTRIFUGAL, MODES, ESLOAD, GRAV, TEMP, HEAT, SUPORT, DEFORM", 129074,
         true, "METHOD", 6, "3, 4, 5, 11, 12, 14, 16, 17, 24, 30, 31, 34, 55", true},
        {"CENTRIFUGAL", 24,
         "HEAT, MODES, CBMETHOD, LOADSET, METHOD, DLOAD, ASET, TSTEP, QSET, SDAMPING, IC, RANDOM, "
         "FREQUENCY, STATLOAD, ESLOAD",
         129074, false, "CENTRIFUGAL", 14,
         "6, 13, 16 to 21, 23, 24, 32, 34, 35, 36, 38, 41, 42, 43, 48, 49, 51, 52, 53, 57, 66, 67",
         true},
        {"HEAT", 28,
         "LOAD, CENTRIFUGAL, DLOAD, CBMETHOD, GRAV, TEMP, METHOD, LOADSET, MODES, TSTEP, QSET, "
         "ASET, RANDOM, IC, SUPORT, DEFORM, ESLOAD",
         129074, true, "HEAT", 16,
         "3 to 10, 13, 14, 15, 18 to 21, 23 to 29, 32, 33, 35 to 49, 51, 52, 53, 55, 57, 66, 67",
         true},
        {"DLOAD", 35,
         "LOAD, CENTRIFUGAL, CBMETHOD, ASET, HEAT, GRAV, TEMP, ESLOAD, SUPORT, QSET, DEFORM",
         129074, false, "DLOAD", 18,
         "3, 4, 5, 13, 14, 16, 17, 25, 30, 31, 32, 34, 37 to 46, 48, 49, 55", true},
        {"MODES", 37,
         "LOAD, GRAV, TEMP, ASET, HEAT, CENTRIFUGAL, METHOD, ESLOAD, SUPORT, SPC, MPC, DEFORM",
         129074, false, "MODES", 19, "1, 2, 4, 5, 13, 14, 16, 17, 25, 30, 31, 32, 34, 37 to 49",
         true},
        {"FREQUENCY", 40,
         "LOAD, GRAV, TEMP, CBMETHOD, HEAT, CENTRIFUGAL, ASET, IC, QSET, ESLOAD, TSTEP, DEFORM",
         129074, false, "FREQUENCY", 23,
         "4, 5, 13, 14, 16, 17, 25, 30, 31, 32, 34, 37 to 46, 48, 49, 51, 52, 53", true},
        {"SDAMPING", 41,
         "LOAD, GRAV, TEMP, CBMETHOD, HEAT, CENTRIFUGAL, ASET, ESLOAD, QSET, DEFORM", 129074,
         false, "SDAMPING", 24, "4, 5, 13, 14, 16, 17, 25, 30, 31, 32, 34, 37 to 46, 48, 49",
         true},
        {"STATLOAD", 62,
         "LOAD, CENTRIFUGAL, DLOAD, CBMETHOD, HEAT, GRAV, TEMP, LOADSET, MODES, TSTEP, QSET, "
         "ASET, FREQUENCY, SUPORT, RANDOM, SDAMPING, SPC, MPC, IC, DEFORM, ESLOAD",
         129074, false, "STATLOAD", 48,
         "1, 2, 4, 5, 8 to 12, 14 to 21, 23, 24, 25, 27 to 31, 33 to 46, 49, 51, 52, 53, 57, 66, "
         "67",
         true},
        {"IC", 68, kExclIc, 129074, false, "IC", 53,
         "3, 4, 5, 13, 14, 16, 17, 25, 31, 33, 34, 37, 47, 48, 49, 55, 57, 66, 67", false},
        {"LOADSET", 69, kExclIc, 129074, false, "LOADSET", 51,
         "3, 4, 5, 13, 14, 16, 17, 25, 31, 33, 34, 37, 47, 48, 49, 55", false},
        {"TSTEP", 70, kExclIc, 129074, false, "TSTEP", 52,
         "3, 4, 5, 13, 14, 16, 17, 25, 31, 33, 34, 37, 47, 48, 49, 57, 66, 67", false},
        {"DEFORM", 74,
         "HEAT, MODES, CBMETHOD, LOADSET, METHOD, DLOAD, ASET, TSTEP, QSET, SDAMPING, IC, RANDOM, "
         "FREQUENCY, STATLOAD, ESLOAD",
         129074, false, "DEFORM", 55,
         "6, 13, 16 to 21, 23, 24, 32, 34, 35, 36, 38, 41, 42, 43, 48, 49, 51 to 54, 57, 66, 67",
         true},
        {"RANDOM", 85,
         "LOAD, CENTRIFUGAL, CBMETHOD, ASET, HEAT, GRAV, TEMP, ESLOAD, SUPORT, QSET, DEFORM",
         129074, false, "RANDOM", 57, "", true},
        {"ASET", 47, kExclAset, 129207, false, "ASET", 38, "", true},
        {"QSET", 65, kExclAset, 129207, false, "QSET", 49, "", true},
        {"SUPORT", 54,
         "HEAT, DLOAD, CBMETHOD, LOADSET, METHOD, MODES, QSET, TSTEP, IC, ASET, STATLOAD, RANDOM",
         129074, false, "SUPORT", 44, "", true},
    };
    return rows;
}

// Every kind flag alone in a loadcase: a flag of the command's exclusion
// list is an error and drops the statement (METHOD and HEAT still store);
// any other flag lets it through and sets the command's own flag.
TEST_F(SelectionTest, ExclusionListsDecideWhetherTheSelectionIsStored) {
    make(2);
    loadcase(7);
    for (const SelectionRow& r : selection_rows()) {
        const std::set<std::string> excl = names(r.exclusion);
        for (const auto& [name, flag] : kind_flags()) {
            SCOPED_TRACE(r.command + " after " + name);
            ctx.kinds.clear();
            ctx.kinds.*flag = 1;
            for (auto& w : ctx.igflag.span()) w = 0;
            fill_row(ctx.lcase, 0);
            ctx.ierr = 0;
            run(r.entry, r.command + " = 12");
            const bool hit = excl.count(name) != 0;
            const int loadset_error = r.command == "LOADSET" ? 1 : 0;
            EXPECT_EQ(ctx.ierr, (hit ? 1 : 0) + loadset_error);
            const bool own = name == r.flag;
            EXPECT_EQ(ctx.kinds.*(kind_flags().at(r.flag)), hit && !own ? 0 : 1);
            EXPECT_EQ(ctx.isub(r.column, ctx.lcase), !hit || r.stores_on_error ? 12 : 0);
        }
    }
}

// The selections with rules of their own have exclusion lists too; a hit
// drops the statement.
TEST_F(SelectionTest, OtherSelectionsHaveTheirExclusionLists) {
    struct Row {
        std::string statement;
        int entry;
        std::string exclusion;
        int code;
        std::function<bool()> stored;
    };
    const std::vector<Row> rows = {
        {"CBMETHOD = 12", 66, kExclAset, 129207, [&] { return ctx.isub(19, ctx.lcase) == -12; }},
        {"DVSHAPE = 12", 55, "METHOD, HEAT, DLOAD, MODES, RANDOM", 129074,
         [&] { return ctx.ndvshape == 1; }},
        {"ESLOAD = 12, f.dat", 96,
         "LOAD, CENTRIFUGAL, HEAT, DLOAD, GRAV, TEMP, METHOD, CBMETHOD, MODES, IC, ASET, "
         "FREQUENCY, STATLOAD, LOADSET, TSTEP, QSET, SDAMPING, RANDOM",
         129074, [&] { return ctx.ineslod == 1 && ctx.isub(103, ctx.lcase) == 1; }},
    };
    make(1);
    loadcase(7);
    for (const Row& r : rows) {
        const std::set<std::string> excl = names(r.exclusion);
        for (const auto& [name, flag] : kind_flags()) {
            SCOPED_TRACE(r.statement + " after " + name);
            ctx.kinds.clear();
            ctx.kinds.*flag = 1;
            for (auto& w : ctx.igflag.span()) w = 0;
            fill_row(ctx.lcase, 0);
            ctx.ierr = 0;
            ctx.ndvshape = ctx.ineslod = ctx.nesldl = 0;
            run(r.entry, r.statement);
            const bool hit = excl.count(name) != 0;
            EXPECT_EQ(ctx.ierr, hit ? 1 : 0);
            EXPECT_EQ(r.stored(), !hit);
        }
    }
}

TEST_F(SelectionTest, ExclusionErrorNamesTheLoadcase) {
    make(1);
    loadcase(7);
    ctx.kinds.ifload = 1;
    run(35, "DLOAD = 5");
    run(47, "ASET = 3");
    EXPECT_EQ(codes(), (std::vector<int>{129074, 129207}));
    EXPECT_NE(text().find("     INCOMPATIBLE COMMANDS REQUESTED IN LOADCASE:        7\n"),
              std::string::npos);
    EXPECT_NE(text().find("     LOADCASE #        7 REFERENCES AN ASET.\n"), std::string::npos);
}

// Inside a loadcase: the value goes into its column of the current row and
// the listed columns of that row are cleared; other rows stay as they are.
TEST_F(SelectionTest, ClearsTheColumnsThatCannotGoWithTheSelection) {
    make(3);
    loadcase(1);
    loadcase(2);
    for (const SelectionRow& r : selection_rows()) {
        for (const int ianals : {0, 4}) {
            SCOPED_TRACE(r.command + " IANALS " + std::to_string(ianals));
            ctx.ianals = ianals;
            ctx.kinds.clear();
            for (auto& w : ctx.igflag.span()) w = 0;
            for (int row = 1; row <= 3; ++row) fill_row(row, kSentinel);
            run(r.entry, r.command + " = 12");
            std::set<int> cleared = r.cleared.empty() ? std::set<int>{} : columns(r.cleared);
            const bool keeps_aset = r.command == "CENTRIFUGAL" || r.command == "DEFORM";
            if (ianals == 4 && keeps_aset) cleared.erase(38);
            for (int col = 1; col <= kLisub; ++col) {
                const int want = col == r.column ? 12 : cleared.count(col) ? 0 : kSentinel;
                EXPECT_EQ(ctx.isub(col, 2), want) << "column " << col;
                EXPECT_EQ(ctx.isub(col, 1), kSentinel) << "column " << col;
                EXPECT_EQ(ctx.isub(col, 3), kSentinel) << "column " << col;
            }
        }
    }
}

// Above the first loadcase the value reaches every loadcase row; the
// cleared columns are cleared in row 1 only.
TEST_F(SelectionTest, AboveTheFirstLoadcaseTheValueGoesIntoEveryRow) {
    make(3);
    for (const SelectionRow& r : selection_rows()) {
        if (r.command == "STATLOAD" || r.command == "ASET" || r.command == "QSET") continue;
        SCOPED_TRACE(r.command);
        ctx.kinds.clear();
        for (auto& w : ctx.igflag.span()) w = 0;
        for (int row = 1; row <= 3; ++row) fill_row(row, kSentinel);
        ctx.ierr = 0;
        run(r.entry, r.command + " = 12");
        EXPECT_EQ(ctx.ierr, r.command == "LOADSET" ? 1 : 0);
        const std::set<int> cleared = r.cleared.empty() ? std::set<int>{} : columns(r.cleared);
        for (int col = 1; col <= kLisub; ++col) {
            if (col == r.column) {
                for (int row = 1; row <= 3; ++row) EXPECT_EQ(ctx.isub(col, row), 12) << row;
                continue;
            }
            EXPECT_EQ(ctx.isub(col, 1), cleared.count(col) ? 0 : kSentinel) << "column " << col;
            EXPECT_EQ(ctx.isub(col, 2), kSentinel) << "column " << col;
            EXPECT_EQ(ctx.isub(col, 3), kSentinel) << "column " << col;
        }
    }
}

// Inside a LOADCOM a selection is error 120038 but is still stored in the
// current loadcase row; IC, LOADSET and TSTEP make no LOADCOM check.
TEST_F(SelectionTest, InsideALoadcomTheSelectionIsAnError) {
    make(2, 1);
    loadcase(1);
    loadcase(2);
    loadcom(10);
    for (const SelectionRow& r : selection_rows()) {
        SCOPED_TRACE(r.command);
        ctx.kinds.clear();
        for (auto& w : ctx.igflag.span()) w = 0;
        fill_row(2, 0);
        ctx.ierr = 0;
        run(r.entry, r.command + " = 4");
        EXPECT_EQ(ctx.ierr, (r.loadcom_error ? 1 : 0) + (r.command == "LOADSET" ? 1 : 0));
        EXPECT_EQ(ctx.isub(r.column, 2), 4);
    }
}

// -------------------------------------------------- combinations of rules

TEST_F(SelectionTest, MethodAfterLoadStoresAndReportsBothErrors) {
    make(1);
    loadcase(3);
    ctx.kinds.ifload = 1;
    ctx.igflag[3] = 1;
    for (int col = 3; col <= 5; ++col) ctx.isub(col, 1) = 1;
    run(22, "METHOD = 10");
    EXPECT_EQ(codes(), (std::vector<int>{129074, 120048}));
    EXPECT_EQ(ctx.ierr, 2);
    EXPECT_EQ(ctx.isub(6, 1), 10);
    for (int col = 3; col <= 5; ++col) EXPECT_EQ(ctx.isub(col, 1), 0);
    EXPECT_EQ(ctx.kinds.ifmeth, 0);
}

TEST_F(SelectionTest, DloadAfterLoadLeavesTheRowUnchanged) {
    make(1);
    loadcase(3);
    ctx.kinds.ifload = 1;
    ctx.isub(3, 1) = 1;
    run(35, "DLOAD = 5");
    EXPECT_EQ(codes(), (std::vector<int>{129074}));
    EXPECT_EQ(ctx.isub(3, 1), 1);
    EXPECT_EQ(ctx.isub(18, 1), 0);
    EXPECT_EQ(ctx.kinds.ifdloa, 0);
}

TEST_F(SelectionTest, TheSameSelectionTwiceIsADuplicate) {
    make(2);
    run(35, "DLOAD = 5");
    run(35, "DLOAD = 6");
    loadcase(7);
    run(22, "METHOD = 1");
    run(22, "METHOD = 2");
    EXPECT_EQ(codes(), (std::vector<int>{129109, 128005}));
}

TEST_F(SelectionTest, LoadsetIsAlwaysAnErrorButIsStored) {
    make(1);
    loadcase(1);
    run(69, "LOADSET = 4");
    EXPECT_EQ(codes(), (std::vector<int>{129482}));
    EXPECT_EQ(ctx.isub(51, 1), 4);
    EXPECT_EQ(ctx.kinds.iflset, 1);
}

TEST_F(SelectionTest, StatloadAboveTheFirstLoadcaseIsNotCopied) {
    make(3);
    run(62, "STATLOAD = 4");
    EXPECT_EQ(codes(), (std::vector<int>{129309}));
    EXPECT_EQ(ctx.isub(48, 2), 0);
    EXPECT_EQ(ctx.isub(48, 3), 0);
}

struct StaticRowsCase {
    std::string statement;
    int entry;
    int column;
    int dload_count;
    int nstatic;
    std::vector<int> want;  // value of the column in rows 1..4
};

class StaticRowsTest : public SelectionTest, public ::testing::WithParamInterface<StaticRowsCase> {};

// ASET, QSET and CBMETHOD above the first loadcase reach the static
// loadcases; the static-loadcase count is kept within 0..NSUB.
TEST_P(StaticRowsTest, FillsTheStaticLoadcaseRows) {
    const StaticRowsCase& c = GetParam();
    make(4);
    ctx.dload_count = c.dload_count;
    ctx.nstatic = c.nstatic;
    run(c.entry, c.statement);
    EXPECT_EQ(ctx.ierr, 0);
    std::vector<int> got;
    for (int row = 1; row <= 4; ++row) got.push_back(ctx.isub(c.column, row));
    EXPECT_EQ(got, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, StaticRowsTest,
    ::testing::Values(StaticRowsCase{"ASET = 5", 47, 38, 0, 2, {5, 5, 5, 5}},
                      StaticRowsCase{"ASET = 5", 47, 38, 2, 2, {5, 5, 0, 0}},
                      StaticRowsCase{"QSET = 6", 65, 49, 0, 3, {6, 6, 6, 0}},
                      StaticRowsCase{"QSET = 6", 65, 49, 0, 9, {6, 6, 6, 6}},
                      StaticRowsCase{"QSET = 6", 65, 49, 0, -1, {0, 0, 0, 0}},
                      StaticRowsCase{"CBMETHOD = 3", 66, 19, 1, 3, {-3, -3, -3, 0}},
                      StaticRowsCase{"CBMETHOD = 3", 66, 19, 4, 0, {0, 0, 0, 0}},
                      StaticRowsCase{"IC = 8", 68, 53, 2, 2, {8, 8, 8, 8}}));

TEST_F(SelectionTest, CbmethodTakesTheModesSlot) {
    make(1);
    loadcase(4);
    run(66, "CBMETHOD = 3");
    EXPECT_EQ(ctx.isub(19, 1), -3);
    EXPECT_EQ(ctx.kinds.ifcbmd, 1);
    run(37, "MODES = 2");
    EXPECT_EQ(codes(), (std::vector<int>{128005}));
}

struct WordCase {
    std::string statement;
    int want;
};

class SuportTest : public SelectionTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(SuportTest, StoresSetOrWordCode) {
    make(2);
    run(54, GetParam().statement);
    EXPECT_EQ(ctx.isub(44, 1), GetParam().want);
    EXPECT_EQ(ctx.isub(44, 2), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Selections, SuportTest,
                         ::testing::Values(WordCase{"SUPORT = AUTO", -1},
                                           WordCase{"SUPORT = NONE", -2},
                                           WordCase{"SUPORT = 12", 12},
                                           WordCase{"suport = auto", -1}));

// ------------------------------------------------------------------ MODTRK

struct ModtrkCase {
    std::vector<std::string> statements;  // one per loadcase
    std::vector<int> column;              // column 47 of each loadcase row
    int on;
    int off;
    int errors;
};

class ModtrkTest : public SelectionTest, public ::testing::WithParamInterface<ModtrkCase> {};

TEST_P(ModtrkTest, StoresTrackingAndCountsLoadcases) {
    const ModtrkCase& c = GetParam();
    const int n = static_cast<int>(c.column.size());
    make(n);
    int id = 0;
    for (const std::string& s : c.statements) {
        if (s == "LOADCASE")
            loadcase(++id);
        else
            run(60, s);
    }
    std::vector<int> got;
    for (int row = 1; row <= n; ++row) got.push_back(ctx.isub(47, row));
    EXPECT_EQ(got, c.column);
    EXPECT_EQ(ctx.nmodtrk_on, c.on);
    EXPECT_EQ(ctx.nmodtrk_off, c.off);
    EXPECT_EQ(ctx.ierr, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ModtrkTest,
    ::testing::Values(
        ModtrkCase{{"LOADCASE", "MODTRK = NO", "LOADCASE", "MODTRK = YES", "LOADCASE",
                    "MODTRK = ALL"},
                   {0, 1, 2}, 2, 1, 0},
        ModtrkCase{{"LOADCASE", "MODTRK = NONE", "LOADCASE"}, {0, -1}, 0, 1, 0},
        // A word that is none of NO, YES, ALL repeats the previous value.
        ModtrkCase{{"LOADCASE", "MODTRK = YES", "LOADCASE", "MODTRK = MAYBE"}, {1, 1}, 2, 0, 1},
        // Above the first loadcase the value reaches every row.
        ModtrkCase{{"MODTRK = ALL", "LOADCASE", "LOADCASE"}, {2, 2}, 1, 0, 0},
        // Twice in one loadcase: 129074, and the statement is still read.
        ModtrkCase{{"LOADCASE", "MODTRK = YES", "MODTRK = NO"}, {0}, 1, 1, 1},
        // An integer value stores nothing.
        ModtrkCase{{"LOADCASE", "MODTRK = 3"}, {-1}, 0, 0, 1}));

// ----------------------------------------------------------------- DVSHAPE

TEST_F(SelectionTest, DvshapeEntriesTakeTheirDefaults) {
    make(2);
    loadcase(1);
    run(55, "DVSHAPE = 11");
    run(55, "DVSHAPE = 12, -0.5, 0.5, 6, 0.25");
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(ctx.ndvshape, 2);
    EXPECT_EQ(ctx.idissp(1, 1), 11);
    EXPECT_EQ(ctx.idissp(2, 1), -1);
    EXPECT_DOUBLE_EQ(ctx.rdissp(1, 1), -2.0);
    EXPECT_DOUBLE_EQ(ctx.rdissp(2, 1), 2.0);
    EXPECT_DOUBLE_EQ(ctx.rdissp(3, 1), 0.0);
    EXPECT_EQ(ctx.idissp(1, 2), 12);
    EXPECT_EQ(ctx.idissp(2, 2), 6);
    EXPECT_DOUBLE_EQ(ctx.rdissp(1, 2), -0.5);
    EXPECT_DOUBLE_EQ(ctx.rdissp(2, 2), 0.5);
    EXPECT_DOUBLE_EQ(ctx.rdissp(3, 2), 0.25);
    EXPECT_EQ(ctx.isub(45, 1), 1);
    EXPECT_EQ(ctx.isub(46, 1), 2);
    loadcase(2);
    run(55, "DVSHAPE = 13");
    EXPECT_EQ(ctx.isub(45, 2), 3);
    EXPECT_EQ(ctx.isub(46, 2), 3);
    EXPECT_EQ(ctx.isub(46, 1), 2);
}

TEST_F(SelectionTest, DvshapeFaults) {
    make(2);
    loadcase(1);
    run(55, "DVSHAPE = 11, 1.0, 0.5");  // lower above upper
    loadcase(2);
    run(55, "DVSHAPE = 11");             // identifier used before
    run(55, "DVSHAPE = 12,1,,,X");         // field 4 an integer, field 7 a word
    EXPECT_EQ(codes(), (std::vector<int>{129235, 129234, 120002, 120002}));
    EXPECT_NE(text().find("CHECK DVSHAPE REFERENCING DVAR       11."), std::string::npos);
    EXPECT_NE(text().find("THE DESIGN VARIABLE ID IS       11."), std::string::npos);
    EXPECT_NE(text().find("DATA STATEMENT : DVSHAPE    , FIELD #:   4"), std::string::npos);
    EXPECT_NE(text().find("DATA STATEMENT : DVSHAPE    , FIELD #:   7"), std::string::npos);
    EXPECT_DOUBLE_EQ(ctx.rdissp(2, 3), 2.0);
}

TEST_F(SelectionTest, DvshapeInALoadcomRecordsTheLoadcomRange) {
    make(1, 2);
    loadcase(1);
    run(55, "DVSHAPE = 1");
    loadcom(10);
    run(55, "DVSHAPE = 2");
    run(55, "DVSHAPE = 3");
    loadcom(11);
    run(55, "DVSHAPE = 4");
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(ctx.isubc(13, 1), 2);
    EXPECT_EQ(ctx.isubc(14, 1), 3);
    EXPECT_EQ(ctx.isubc(13, 2), 4);
    EXPECT_EQ(ctx.isubc(14, 2), 4);
    EXPECT_EQ(ctx.isub(45, 1), 1);
    EXPECT_EQ(ctx.isub(46, 1), 1);
}

TEST_F(SelectionTest, DvshapeExcludedByDynamicSelections) {
    make(1);
    loadcase(1);
    ctx.kinds.ifrand = 1;
    run(55, "DVSHAPE = 1");
    EXPECT_EQ(codes(), (std::vector<int>{129074}));
    EXPECT_EQ(ctx.ndvshape, 0);
}

// ------------------------------------------------------------------ ESLOAD

TEST_F(SelectionTest, EsloadKeepsItsFileNamesOneAfterAnother) {
    make(2);
    loadcase(1);
    fill_row(1, kSentinel);
    run(96, "ESLOAD = 5, ab.txt  $ comment");
    loadcase(2);
    run(96, "ESLOAD = 6, Cd e");
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(ctx.ineslod, 2);
    EXPECT_EQ(ctx.isub(103, 1), 1);
    EXPECT_EQ(ctx.isub(103, 2), 2);
    EXPECT_EQ(ctx.ieslod(1, 1), 5);
    EXPECT_EQ(ctx.ieslod(2, 1), 1);
    EXPECT_EQ(ctx.ieslod(3, 1), 6);
    EXPECT_EQ(ctx.ieslod(1, 2), 6);
    EXPECT_EQ(ctx.ieslod(2, 2), 7);
    EXPECT_EQ(ctx.ieslod(3, 2), 10);
    const std::string want = "ab.txtCd e";
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(ctx.iesldl[k], want[k - 1]) << k;
    const std::set<int> cleared =
        columns("3 to 6, 13, 14, 16 to 21, 23, 24, 32, 34, 35, 36, 38, 41, 42, 43, 48, 49, "
                "51 to 55, 57, 66, 67");
    for (int col = 1; col < kLisub; ++col)
        EXPECT_EQ(ctx.isub(col, 1), cleared.count(col) ? 0 : kSentinel) << col;
}

TEST_F(SelectionTest, EsloadKeepsTheAsetColumnInAReduceRun) {
    make(1);
    loadcase(1);
    ctx.ianals = 4;
    ctx.isub(38, 1) = 9;
    run(96, "ESLOAD = 5, a");
    EXPECT_EQ(ctx.isub(38, 1), 9);
}

TEST_F(SelectionTest, EsloadAfterALoadIsDropped) {
    make(1);
    loadcase(1);
    ctx.kinds.ifload = 1;
    run(96, "ESLOAD = 5, a");
    EXPECT_EQ(codes(), (std::vector<int>{129074}));
    EXPECT_EQ(ctx.ineslod, 0);
    EXPECT_EQ(ctx.isub(103, 1), 0);
}

// --------------------------------------------------------------------- NSM

TEST_F(SelectionTest, NsmSetReachesEveryLoadcaseWhereverItStands) {
    make(3);
    loadcase(1);
    loadcase(2);
    loadcase(3);
    run(95, "NSM = 7");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(ctx.isub(102, row), 7);
    EXPECT_EQ(ctx.nsm, 1);
    EXPECT_EQ(ctx.idnsm[1], 1);
    EXPECT_EQ(ctx.idnsm[2], 7);
    EXPECT_EQ(ctx.igflag[102], 1);
    run(95, "NSM = 9");
    EXPECT_EQ(codes(), (std::vector<int>{-129627}));
    EXPECT_EQ(ctx.iwarn, 1);
    EXPECT_EQ(ctx.idnsm[2], 7);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(ctx.isub(102, row), 7);
}

// ---------------------------------------------------------------- BOUNDARY

struct BoundaryCase {
    int reduce;
    bool after_loadcase;
    int statements;
    std::vector<int> codes;
};

class BoundaryTest : public SelectionTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(BoundaryTest, BoundarySetGoesIntoTheAsetColumn) {
    const BoundaryCase& c = GetParam();
    make(2);
    ctx.reduce = c.reduce;
    if (c.after_loadcase) loadcase(1);
    for (int k = 0; k < c.statements; ++k) run(76, "BOUNDARY = 8");
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(ctx.boundary, 8);
    EXPECT_EQ(ctx.isub(38, 1), 8);
    EXPECT_EQ(ctx.isub(38, 2), 8);
}

INSTANTIATE_TEST_SUITE_P(Selections, BoundaryTest,
                         ::testing::Values(BoundaryCase{1, false, 1, {}},
                                           BoundaryCase{0, false, 1, {129500}},
                                           BoundaryCase{1, true, 1, {129501}},
                                           BoundaryCase{1, false, 2, {129502}}));

TEST_F(SelectionTest, BoundaryBelowTheFirstLoadcaseNamesTheCommand) {
    make(1);
    ctx.reduce = 1;
    loadcase(1);
    run(76, "BOUNDARY = 8");
    EXPECT_NE(text().find("     SOLUTION CONTROL COMMAND : BOUNDARY  \n"), std::string::npos);
}

// The frame routes exactly the selection entries here; every other entry
// is refused without touching anything.
TEST_F(SelectionTest, ServesExactlyTheSelectionEntries) {
    make(1);
    const std::set<int> mine = {22, 24, 28, 35, 37, 40, 41, 47, 54, 55, 60,
                                62, 65, 66, 68, 69, 70, 74, 76, 85, 95, 96};
    std::set<int> routed;
    for (int entry = -1; entry <= 999; ++entry) {
        if (kv12rc_branch_of(entry) == 2) routed.insert(entry);
        if (mine.count(entry) == 0) {
            EXPECT_EQ(kv12rc_selection(ctx, entry), 0) << entry;
        }
    }
    EXPECT_EQ(routed, mine);
    EXPECT_EQ(ctx.ierr, 0);
    EXPECT_EQ(codes(), std::vector<int>{});
}

}  // namespace
}  // namespace kelvora
