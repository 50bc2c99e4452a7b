// The output-request branches of the solution control reader: guards,
// options, the columns of ISUB, ISUB2 and ISUBC they fill, and the run-wide
// words of THICKNESS, DENSITY, GRMASS and ESE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card_fixture.hpp"
#include "data/data_manager.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/solution_reader.hpp"
#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kNsub = 3;
constexpr int kNsubc = 2;
constexpr std::int32_t kUntouched = 99;

// A cell that a branch must have written: table 'L' ISUB, 'R' ISUB2, 'C'
// ISUBC; record 0 stands for every record of the table.
struct Cell {
    char table;
    int record;
    int column;
    int value;
};

// Where the statement stands in the section.
enum class Where { Above, Loadcase, Loadcom };

class RequestBranchTest : public StatementFixture {
protected:
    void SetUp() override {
        StatementFixture::SetUp();
        dm_init(100000);
        kv02is("ISUB", kNsub * kLisub, 1);
        kv02is("ISUB2", kNsub * kLisub2, 1);
        kv02is("ISUBC", kNsubc * kLisubc, 1);
        kv02is("IDSUB", 2 * kNsub, -1);
        kv02is("IDSUBC", 2 * kNsubc, -1);
        kv02is("IGFLAG", kLidprm, -1);
        ctx_.nsub = kNsub;
        ctx_.nsubc = kNsubc;
        ctx_.mxsubc = kNsubc;
        ctx_.bind_arrays();
        for (auto& w : ctx_.isub.span()) w = kUntouched;
        for (auto& w : ctx_.isub2.span()) w = kUntouched;
        for (auto& w : ctx_.isubc.span()) w = kUntouched;
        // Loadcase rows 1..3 with identifiers 10, 20, 30.
        for (int r = 1; r <= kNsub; ++r) {
            ctx_.idsub(1, r) = r;
            ctx_.idsub(2, r) = 10 * r;
        }
        ctx_.unit_out = kvc11i(4);
    }

    void place(Where where) {
        switch (where) {
            case Where::Above:
                ctx_.nlcase = 0;
                ctx_.lcase = 1;
                ctx_.lcid = 0;
                break;
            case Where::Loadcase:
                ctx_.nlcase = 2;
                ctx_.lcase = 2;
                ctx_.lcid = 20;
                break;
            case Where::Loadcom:
                ctx_.nlcase = 3;
                ctx_.lcase = 3;
                ctx_.inlcom = 1;
                ctx_.nlcom = 2;
                ctx_.lcom = 2;
                ctx_.lcid = 200;
                break;
        }
    }
    // Loadcase kinds by letter: L LOAD, G GRAV, T TEMP, C CENTRIFUGAL,
    // H HEAT, M METHOD, D DLOAD, O MODES, S STATLOAD, R RANDOM, F DEFORM,
    // E ESLOAD.
    void set_kinds(const std::string& letters) {
        LoadcaseKinds& k = ctx_.kinds;
        for (char c : letters) {
            switch (c) {
                case 'L': k.ifload = 1; break;
                case 'G': k.ifgrav = 1; break;
                case 'T': k.iftemp = 1; break;
                case 'C': k.ifcent = 1; break;
                case 'H': k.ifheat = 1; break;
                case 'M': k.ifmeth = 1; break;
                case 'D': k.ifdloa = 1; break;
                case 'O': k.ifmode = 1; break;
                case 'S': k.ifstat = 1; break;
                case 'R': k.ifrand = 1; break;
                case 'F': k.ifdefm = 1; break;
                case 'E': k.ifesl = 1; break;
                default: FAIL() << "unknown kind letter " << c;
            }
        }
    }
    void set_post(int ipost) {
        ctx_.ipost = ipost;
        ctx_.post_given = ipost != 0 ? -1 : 0;
    }
    // Splits the statement as the reader does and runs its branch.
    int run(const std::string& statement, int entry) {
        ctx_.string = statement;
        ctx_.string.resize(256, ' ');
        ctx_.str2 = ctx_.string;
        ctx_.fields.clear();
        ctx_.nfield = 0;
        kv12is(ctx_.string, 256, ctx_.fields, 8, ctx_.nfield, 20, ctx_.ierr, entry + 100);
        ctx_.icode = entry;
        const int handled = kv12rc_request(ctx_, entry);
        ctx_.lcard = entry;
        return handled;
    }
    // The three tables hold exactly the cells given, kUntouched elsewhere.
    void expect_tables(const std::vector<Cell>& cells) {
        struct Table {
            char name;
            DmInts* t;
            int width, rows;
        };
        for (const Table& tab : {Table{'L', &ctx_.isub, kLisub, kNsub}, Table{'R', &ctx_.isub2, kLisub2, kNsub},
                                 Table{'C', &ctx_.isubc, kLisubc, kNsubc}}) {
            std::vector<std::int32_t> want(static_cast<std::size_t>(tab.width * tab.rows), kUntouched);
            for (const Cell& c : cells) {
                if (c.table != tab.name) continue;
                for (int r = 1; r <= tab.rows; ++r)
                    if (c.record == 0 || c.record == r) want[(r - 1) * tab.width + c.column - 1] = c.value;
            }
            for (int r = 1; r <= tab.rows; ++r)
                for (int col = 1; col <= tab.width; ++col)
                    EXPECT_EQ((*tab.t)(col, r), want[(r - 1) * tab.width + col - 1])
                        << tab.name << " record " << r << " column " << col;
        }
    }

    SolutionContext ctx_;
};

// ---------------------------------------------------------------- requests

struct RequestCase {
    std::string name;
    Where where;
    std::string kinds;  // letters of set_kinds
    int reduce;
    int ipost;          // post format of the run (0: no POST statement)
    std::string statement;
    int entry;
    std::vector<Cell> cells;
    std::vector<int> codes;
    int ipost_out;      // post format after the statement
    int ierr0 = 0;      // error count before the statement
};

class OutputRequestTest : public RequestBranchTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(OutputRequestTest, StoresTheRequest) {
    const RequestCase& c = GetParam();
    place(c.where);
    set_kinds(c.kinds);
    set_post(c.ipost);
    ctx_.reduce = c.reduce;
    ctx_.ierr = c.ierr0;
    EXPECT_EQ(run(c.statement, c.entry), 1);
    expect_tables(c.cells);
    EXPECT_EQ(codes(), c.codes) << text();
    int errors = 0, warnings = 0;
    for (int code : c.codes) (code < 0 ? warnings : errors) += 1;
    EXPECT_EQ(ctx_.ierr, c.ierr0 + errors);
    EXPECT_EQ(ctx_.iwarn, warnings);
    EXPECT_EQ(ctx_.ipost, c.ipost_out);
}

constexpr Where kAbove = Where::Above;
constexpr Where kCase = Where::Loadcase;
constexpr Where kCom = Where::Loadcom;

INSTANTIATE_TEST_SUITE_P(
    Requests, OutputRequestTest,
    ::testing::Values(
        // FORCE without options: above the first loadcase every loadcase and
        // LOADCOM record; the post column follows the POST statement.
        RequestCase{"force_all_above_post", kAbove, "", 0, 1, "FORCE = ALL", 17,
                    {{'L', 0, 8, -1}, {'L', 0, 27, -1}, {'C', 0, 2, -1}, {'C', 0, 8, -1}}, {}, 1},
        RequestCase{"force_all_above", kAbove, "", 0, 0, "FORCE = ALL", 17,
                    {{'L', 0, 8, -1}, {'L', 0, 27, 0}, {'C', 0, 2, -1}, {'C', 0, 8, 0}}, {}, 0},
        RequestCase{"force_all_in_loadcase", kCase, "", 0, 0, "FORCE = ALL", 17,
                    {{'L', 2, 8, -1}, {'L', 2, 27, 0}}, {}, 0},
        RequestCase{"force_heat_skipped", kCase, "H", 0, 0, "FORCE = ALL", 17, {}, {-129075}, 0},
        RequestCase{"force_after_error_not_stored", kCase, "", 0, 0, "FORCE = 5", 17, {}, {}, 0, 1},
        RequestCase{"force_bad_syntax", kCase, "", 0, 0, "FORCE = FOO", 17, {}, {120003}, 0},
        // Options in parentheses: value, random pair, SORT and ISUB2 flags.
        RequestCase{"stress_print_sort2", kCase, "", 0, 0, "STRESS(PRINT,SORT2) = 5", 18,
                    {{'L', 2, 9, 5}, {'L', 2, 82, 2}, {'L', 2, 72, 5}, {'L', 2, 73, 5}}, {}, 0},
        RequestCase{"stress_rprint", kCase, "", 0, 0, "STRESS(RPRINT) = 5", 18,
                    {{'L', 2, 9, 5}, {'L', 2, 28, 5}, {'L', 2, 72, 5}}, {}, 0},
        RequestCase{"stress_rpunch", kCase, "", 0, 2, "STRESS(PRINT,RPUNCH) = 5", 18,
                    {{'L', 2, 9, 5}, {'L', 2, 73, 5}}, {}, 2},
        RequestCase{"stress_rprint_rpunch", kCase, "", 0, 0, "STRESS(PRINT,RPRINT,RPUNCH) = 5", 18,
                    {{'L', 2, 9, 5}, {'L', 2, 72, 5}, {'L', 2, 73, 5}}, {}, 0},
        RequestCase{"strain_punch_psdf_crms", kCase, "", 0, 0, "STRAIN(PUNCH,PSDF,CRMS) = 4", 19,
                    {{'L', 2, 29, 4}, {'L', 2, 70, 4}, {'L', 2, 71, 4}, {'R', 2, 18, 1}, {'R', 2, 20, 1}},
                    {}, 7},
        RequestCase{"force_options_above", kAbove, "", 0, 0, "FORCE(PRINT,PSDF,ATOC) = 5", 17,
                    {{'L', 0, 8, 5}, {'C', 0, 2, 5}, {'L', 0, 62, 5}, {'L', 0, 63, 5}, {'R', 0, 7, 1},
                     {'R', 0, 8, 1}},
                    {}, 0},
        RequestCase{"spcforce_plot_rall", kCase, "", 0, 0, "SPCFORCE(PLOT,RALL,SORT1) = 3", 20,
                    {{'L', 2, 31, 3}, {'L', 2, 68, 3}, {'L', 2, 69, 3}, {'L', 2, 80, 1}, {'R', 2, 15, 1},
                     {'R', 2, 16, 1}, {'R', 2, 17, 1}},
                    {}, 5},
        RequestCase{"spcforce_method_skipped", kCase, "M", 0, 0, "SPCFORCE(PRINT) = 3", 20, {}, {-129075}, 0},
        RequestCase{"oload_sort2_atoc", kCase, "", 0, 0, "OLOAD(SORT2,ATOC) = ALL", 21,
                    {{'L', 2, 11, -1}, {'L', 2, 30, -1}, {'L', 2, 64, -1}, {'L', 2, 65, -1}, {'L', 2, 79, 2},
                     {'R', 2, 11, 1}},
                    {}, 0},
        RequestCase{"options_after_error_not_stored", kCase, "", 0, 0, "STRESS(PRINT,SORT2) = 5", 18, {}, {}, 0,
                    1},
        RequestCase{"options_bad_value", kCase, "", 0, 0, "STRESS(PRINT) = FOO", 18, {}, {129471}, 0},
        RequestCase{"velocity_crms", kCase, "", 0, 0, "VELOCITY(CRMS,SORT2) = 8", 39,
                    {{'L', 2, 21, 8}, {'L', 2, 36, 8}, {'L', 2, 74, 8}, {'L', 2, 75, 8}, {'L', 2, 83, 2},
                     {'R', 2, 26, 1}},
                    {}, 0},
        // ACCELERATION is skipped only when a static kind precedes it.
        RequestCase{"acceleration_after_load", kCase, "L", 0, 0, "ACCELERATION = ALL", 38, {}, {-129075}, 0},
        RequestCase{"acceleration_after_deform", kCase, "F", 0, 0, "ACCELERATION = ALL", 38, {}, {-129075}, 0},
        RequestCase{"acceleration_dynamic", kCase, "DO", 0, 1, "ACCELERATION = ALL", 38,
                    {{'L', 2, 20, -1}, {'L', 2, 35, -1}}, {}, 1},
        RequestCase{"acceleration_psdf_sort1", kCase, "", 0, 0, "ACCELERATION(PSDF,SORT1) = 2", 38,
                    {{'L', 2, 20, 2}, {'L', 2, 35, 2}, {'L', 2, 58, 2}, {'L', 2, 59, 2}, {'L', 2, 76, 1},
                     {'R', 2, 1, 1}},
                    {}, 0},
        // Inside a LOADCOM: the LOADCOM pair, or warning -129186.
        RequestCase{"force_in_loadcom", kCom, "", 0, 0, "FORCE = ALL", 17, {{'C', 2, 2, -1}, {'C', 2, 8, 0}},
                    {}, 0},
        RequestCase{"strain_in_loadcom", kCom, "", 0, 1, "STRAIN = 6", 19, {{'C', 2, 4, 6}, {'C', 2, 10, -1}},
                    {}, 1},
        RequestCase{"oload_in_loadcom", kCom, "", 0, 0, "OLOAD = ALL", 21, {}, {-129186}, 0},
        RequestCase{"force_print_in_loadcom", kCom, "", 0, 0, "FORCE(PRINT,SORT2,PSDF) = ALL", 17,
                    {{'C', 2, 2, -1}}, {-129186}, 0},
        RequestCase{"gstress_in_loadcom", kCom, "", 0, 0, "GSTRESS = ALL", 27, {{'C', 2, 5, -1}, {'C', 2, 11, 0}},
                    {}, 0},
        // Requests with a second value.
        RequestCase{"svector_print_all", kCase, "", 0, 0, "SVECTOR(PRINT) = ALL", 23,
                    {{'L', 2, 87, -1}, {'L', 2, 13, -1}}, {}, 0},
        RequestCase{"svector_punch_sort1_second", kCase, "", 0, 0, "SVECTOR(PUNCH,SORT1) = 5, 9", 23,
                    {{'L', 2, 88, 5}, {'L', 2, 32, 9}, {'L', 2, 77, 1}}, {}, 7},
        RequestCase{"svector_psdf_refused", kCase, "", 0, 0, "SVECTOR(PSDF) = 5", 23, {}, {129576}, 0},
        RequestCase{"svector_plain_with_post", kCase, "", 0, 1, "SVECTOR = 5", 23,
                    {{'L', 2, 87, 5}, {'L', 2, 88, -1}, {'L', 2, 13, -1}, {'L', 2, 32, -1}}, {}, 1},
        RequestCase{"svector_in_loadcom", kCom, "", 0, 0, "SVECTOR(PRINT) = ALL", 23, {}, {-129186}, 0},
        RequestCase{"gstress_print_above", kAbove, "", 0, 0, "GSTRESS(PRINT) = 3", 27,
                    {{'L', 0, 15, 3}, {'C', 0, 5, 3}}, {}, 0},
        RequestCase{"gstress_heat_skipped", kCase, "H", 0, 0, "GSTRESS = ALL", 27, {}, {-129075}, 0},
        RequestCase{"ese_plain", kCase, "L", 0, 1, "ESE = 5, 8", 43,
                    {{'L', 2, 25, 5}, {'L', 2, 37, -1}, {'L', 2, 89, 8}, {'L', 2, 90, 8}}, {}, 1},
        RequestCase{"ese_options", kCase, "", 0, 1, "ESE(PRINT) = 4 6", 43, {{'L', 2, 25, 4}, {'L', 2, 89, 6}},
                    {}, 1},
        RequestCase{"ese_random_skipped", kCase, "R", 0, 1, "ESE = ALL", 43, {}, {-129075}, 1},
        RequestCase{"sdisplace_plot_sort2", kCase, "", 0, 0, "SDISPLACE(PLOT,SORT2) = 4", 87,
                    {{'L', 2, 85, 4}, {'L', 2, 86, 2}}, {}, 5},
        RequestCase{"sdisplace_none", kCase, "", 0, 0, "SDISPLACE = NONE", 87, {{'L', 2, 84, 0}, {'L', 2, 85, 0}},
                    {}, 0},
        // User-function responses: the random options are read, not stored.
        RequestCase{"ufdisp_options", kCase, "", 0, 0, "UFDISP(PRINT,PSDF,SORT1) = 6", 91,
                    {{'L', 2, 92, 6}, {'L', 2, 94, 1}}, {}, 0},
        RequestCase{"ufvelo_plain", kCase, "", 0, 1, "UFVELO = ALL", 92, {{'L', 2, 95, -1}, {'L', 2, 96, -1}}, {},
                    1},
        RequestCase{"ufacce_sort2_above", kAbove, "", 0, 0, "UFACCE(SORT2) = 3", 93,
                    {{'L', 0, 98, 3}, {'L', 0, 99, 3}, {'L', 0, 100, 2}}, {}, 0},
        RequestCase{"ufacce_heat_skipped", kCase, "H", 0, 0, "UFACCE = ALL", 93, {}, {-129075}, 0},
        // THERMAL: no options, stored whatever the error count.
        RequestCase{"thermal_all", kCase, "", 0, 1, "THERMAL = ALL", 29, {{'L', 2, 17, -1}, {'L', 2, 34, -1}}, {},
                    1},
        RequestCase{"thermal_after_error", kCase, "", 0, 0, "THERMAL = 4", 29, {{'L', 2, 17, 4}, {'L', 2, 34, 0}},
                    {}, 0, 2},
        RequestCase{"thermal_method_skipped", kCase, "M", 0, 0, "THERMAL = ALL", 29, {}, {-129075}, 0},
        RequestCase{"thermal_in_loadcom", kCom, "", 0, 0, "THERMAL = ALL", 29, {}, {-129186}, 0},
        // RCROSS.
        RequestCase{"rcross_plain", kCase, "", 0, 0, "RCROSS = 7", 86, {{'L', 2, 66, 7}, {'L', 2, 67, 7}}, {}, 0},
        RequestCase{"rcross_plain_after_error", kCase, "", 0, 0, "RCROSS = ALL", 86, {}, {}, 0, 1},
        RequestCase{"rcross_psdf_corf", kCase, "", 0, 0, "RCROSS(PSDF,CORF) = 7", 86,
                    {{'L', 2, 66, 7}, {'R', 2, 13, 1}, {'R', 2, 14, 1}}, {}, 0},
        RequestCase{"rcross_rall_above", kAbove, "", 0, 0, "RCROSS(RALL) = 7", 86,
                    {{'L', 0, 66, 7}, {'R', 0, 13, 1}, {'R', 0, 14, 1}}, {}, 0},
        RequestCase{"rcross_punch", kCase, "", 0, 0, "RCROSS(PUNCH) = 7", 86, {{'L', 2, 66, 7}, {'L', 2, 67, 7}},
                    {}, 7},
        RequestCase{"rcross_norprint", kCase, "", 0, 0, "RCROSS(NORPRINT) = 7", 86,
                    {{'L', 2, 66, 7}, {'L', 2, 67, 7}}, {}, 0},
        RequestCase{"rcross_norprint_punch", kCase, "", 0, 0, "RCROSS(NORPRINT,PUNCH) = 7", 86,
                    {{'L', 2, 67, 7}}, {}, 7},
        RequestCase{"rcross_norprint_print", kCase, "", 0, 0, "RCROSS(NORPRINT,PRINT) = 7", 86, {}, {129553}, 0},
        RequestCase{"rcross_plot", kCase, "", 0, 0, "RCROSS(PLOT) = 7", 86, {}, {129556}, 5},
        RequestCase{"rcross_rprint", kCase, "", 0, 0, "RCROSS(RPRINT) = 7", 86, {}, {129556}, 0},
        RequestCase{"rcross_psdf_all", kCase, "", 0, 0, "RCROSS(PSDF) = ALL", 86, {}, {129575}, 0},
        RequestCase{"rcross_atoc_refused", kCase, "", 0, 0, "RCROSS(ATOC) = 7", 86, {}, {129576}, 0},
        RequestCase{"rcross_esload_skipped", kCase, "E", 0, 0, "RCROSS = 7", 86, {}, {-129075}, 0},
        // Reduced matrices and contributions.
        RequestCase{"kaa_static_without_reduce", kCase, "L", 0, 0, "KAA = POST", 49, {}, {-129075}, 0},
        RequestCase{"kaa_static_with_reduce", kCase, "L", 1, 0, "KAA = POST", 49, {{'L', 2, 39, 1}}, {}, 0},
        RequestCase{"kaa_modes_with_reduce", kCase, "O", 1, 0, "KAA = POST", 49, {}, {-129075}, 0},
        RequestCase{"maa_dmig", kCase, "", 0, 0, "MAA = DMIG", 50, {{'L', 2, 40, -1}}, {}, 0},
        RequestCase{"maa_none_leaves_column", kCase, "", 0, 0, "MAA = NONE", 50, {}, {}, 0},
        RequestCase{"kaa_none_above", kAbove, "", 0, 0, "KAA = NONE", 49, {{'L', 0, 39, 0}}, {}, 0},
        RequestCase{"kaa_post_above", kAbove, "", 0, 0, "KAA = POST", 49, {{'L', 0, 39, 1}}, {}, 0},
        RequestCase{"kaa_stored_after_error", kCase, "", 0, 0, "KAA = DMIG", 49, {{'L', 2, 39, -1}}, {}, 0, 3},
        RequestCase{"kaa_in_loadcom", kCom, "", 0, 0, "KAA = POST", 49, {}, {-129186}, 0},
        RequestCase{"kaasens_post", kCase, "S", 0, 0, "KAASENS = POST", 51, {{'L', 2, 41, 1}}, {}, 0},
        RequestCase{"kaasens_dmig_nothing", kCase, "", 0, 0, "KAASENS = DMIG", 51, {}, {}, 0},
        RequestCase{"maasens_random_skipped", kCase, "R", 0, 0, "MAASENS = POST", 52, {}, {-129075}, 0},
        RequestCase{"maauser_yes", kCase, "", 0, 0, "MAAUSER = YES", 53, {{'L', 2, 43, 2}}, {}, 0},
        RequestCase{"maauser_yes_above", kAbove, "", 0, 0, "MAAUSER = YES", 53, {{'L', 0, 43, 1}}, {}, 0},
        RequestCase{"k4aa_dmig", kCase, "", 0, 0, "K4AA = DMIG", 90, {{'L', 2, 91, -1}}, {}, 0},
        RequestCase{"aload_without_reduce", kCase, "", 0, 0, "ALOAD = DMIG", 75, {}, {-129075}, 0},
        RequestCase{"aload_with_reduce", kCase, "L", 1, 0, "ALOAD = DMIG", 75, {{'L', 2, 56, -1}}, {}, 0},
        RequestCase{"aload_statload_skipped", kCase, "S", 1, 0, "ALOAD = DMIG", 75, {}, {-129075}, 0},
        RequestCase{"mcontrib_integer", kCase, "", 0, 0, "MCONTRIB = 5", 73, {{'L', 2, 54, 5}}, {}, 0},
        RequestCase{"mcontrib_all_above", kAbove, "", 0, 0, "MCONTRIB = ALL", 73, {{'L', 0, 54, -1}}, {}, 0},
        RequestCase{"mcontrib_load_skipped", kCase, "L", 0, 0, "MCONTRIB = ALL", 73, {}, {-129075}, 0},
        RequestCase{"mcontrib_other_word", kCase, "", 0, 0, "MCONTRIB = FOO", 73, {}, {120003}, 0},
        RequestCase{"ufcontrib_none", kCase, "", 0, 0, "UFCONTRIB = NONE", 94, {{'L', 2, 101, 0}}, {}, 0},
        RequestCase{"ufcontrib_other_word", kCase, "", 0, 0, "UFCONTRIB = FOO", 94, {}, {120003}, 0}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// The warning names the request and the loadcase identifier.
TEST_F(RequestBranchTest, IncompatibleRequestNamesRequestAndLoadcase) {
    place(Where::Loadcase);
    set_kinds("L");
    run("ACCELERATION = ALL", 38);
    EXPECT_NE(text().find("INCOMPATIBLE OUTPUT REQUESTED IN LOADCASE #      20\n"), std::string::npos) << text();
    EXPECT_NE(text().find("OUTPUT REQUEST ACCELERAT. WAS IGNORED."), std::string::npos) << text();
}

TEST_F(RequestBranchTest, RcrossMessagesNameRcross) {
    place(Where::Loadcase);
    run("RCROSS(NORPRINT,PRINT) = 7", 86);
    EXPECT_NE(text().find("DATA STATEMENT : RCROSS"), std::string::npos) << text();
}

TEST_F(RequestBranchTest, UfcontribErrorNamesUfcontrib) {
    place(Where::Loadcase);
    run("UFCONTRIB = FOO", 94);
    EXPECT_EQ(codes(), std::vector<int>{120003});
    EXPECT_NE(text().find("UFCONTRIB"), std::string::npos) << text();
}

// A request given twice in one loadcase is a duplicate; a new loadcase
// starts with cleared flags (the frame clears them).
TEST_F(RequestBranchTest, RequestTwiceInALoadcaseIsADuplicate) {
    place(Where::Loadcase);
    run("STRESS = ALL", 18);
    run("STRESS(PRINT) = 4", 18);
    EXPECT_EQ(codes(), std::vector<int>{128005});
    EXPECT_EQ(ctx_.isub(9, 2), -1);  // the second one is not stored after the error
}

// A request above the first loadcase reaches every loadcase; the same
// request inside a loadcase changes that loadcase only.
TEST_F(RequestBranchTest, GlobalRequestThenLoadcaseRequest) {
    place(Where::Above);
    run("STRESS = ALL", 18);
    for (auto& w : ctx_.igflag.span()) w = 0;
    place(Where::Loadcase);
    run("STRESS = 4", 18);
    EXPECT_EQ(ctx_.isub(9, 1), -1);
    EXPECT_EQ(ctx_.isub(9, 2), 4);
    EXPECT_EQ(ctx_.isub(9, 3), -1);
    EXPECT_EQ(ctx_.ierr, 0);
}

// The first request that asks for a punch or plot file chooses the post
// format; later requests do not change it.
TEST_F(RequestBranchTest, FirstPunchOrPlotRequestChoosesThePostFormat) {
    place(Where::Loadcase);
    run("FORCE(PLOT) = ALL", 17);
    EXPECT_EQ(ctx_.ipost, 5);
    run("STRESS(PUNCH) = ALL", 18);
    EXPECT_EQ(ctx_.ipost, 5);
    EXPECT_EQ(ctx_.ierr, 0);
}

// ---------------------------------------------------------------- ESE count

TEST_F(RequestBranchTest, EseRequestsAreCountedBeforeTheirGuard) {
    place(Where::Above);
    run("ESE = ALL", 43);
    for (auto& w : ctx_.igflag.span()) w = 0;
    place(Where::Loadcase);
    set_kinds("H");
    run("ESE = ALL", 43);
    EXPECT_EQ(ctx_.nese, 2);
    EXPECT_EQ(ctx_.nese_above, 1);
    EXPECT_EQ(codes(), std::vector<int>{-129075});
}

// ---------------------------------------------------------------- run words

struct WordCase {
    std::string name;
    int ipost;
    std::vector<std::pair<std::string, int>> statements;  // statement, entry
    int thickness, density, grmass;
    std::vector<int> codes;
};

class RunWordTest : public RequestBranchTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(RunWordTest, StoresTheRunWord) {
    const WordCase& c = GetParam();
    place(Where::Loadcase);
    set_post(c.ipost);
    for (const auto& [statement, entry] : c.statements) run(statement, entry);
    EXPECT_EQ(ctx_.thickness, c.thickness);
    EXPECT_EQ(ctx_.density, c.density);
    EXPECT_EQ(ctx_.grmass, c.grmass);
    EXPECT_EQ(codes(), c.codes) << text();
    expect_tables({});
}

INSTANTIATE_TEST_SUITE_P(
    Words, RunWordTest,
    ::testing::Values(
        WordCase{"sizing_post", 0, {{"SIZING = POST", 81}}, -2, 0, 0, {129338}},
        WordCase{"thickness_post", 0, {{"THICKNESS = POST", 81}}, -1, 0, 0, {129338}},
        WordCase{"thickness_post_with_post", 2, {{"THICKNESS = POST", 81}}, -1, 0, 0, {}},
        WordCase{"thickness_none", 0, {{"THICKNESS = NONE", 81}}, 0, 0, 0, {}},
        WordCase{"thickness_twice", 1, {{"THICKNESS = POST", 81}, {"SIZING = POST", 81}}, -2, 0, 0, {129654}},
        WordCase{"density_post", 1, {{"DENSITY = POST", 82}}, 0, -1, 0, {}},
        WordCase{"density_without_post", 0, {{"DENSITY = POST", 82}}, 0, -1, 0, {129338}},
        WordCase{"density_twice", 1, {{"DENSITY = POST", 82}, {"DENSITY = NONE", 82}}, 0, 0, 0, {129109}},
        WordCase{"grmass_post_binary", 1, {{"GRMASS = POST", 67}}, 0, 0, 1, {}},
        WordCase{"grmass_post_plot", 4, {{"GRMASS = POST", 67}}, 0, 0, 1, {}},
        WordCase{"grmass_post_output2", 5, {{"GRMASS = POST", 67}}, 0, 0, 1, {129349}},
        WordCase{"grmass_post_punch", 7, {{"GRMASS = POST", 67}}, 0, 0, 1, {129349}},
        WordCase{"grmass_post_then_no", 1, {{"GRMASS = POST", 67}, {"GRMASS = NO", 67}}, 0, 0, 0, {}}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- dispatch

TEST_F(RequestBranchTest, ServesExactlyTheOutputRequestEntries) {
    const std::vector<int> own = {17, 18, 19, 20, 21, 23, 27, 29, 38, 39, 43, 49, 50, 51,
                                  52, 53, 67, 73, 75, 81, 82, 86, 87, 90, 91, 92, 93, 94};
    for (int entry = 0; entry <= 96; ++entry) {
        const bool mine = std::find(own.begin(), own.end(), entry) != own.end();
        if (mine) continue;
        EXPECT_EQ(run("X = NONE", entry), 0) << entry;
    }
    for (int entry : {98, 328, 329, 998}) EXPECT_EQ(run("X = NONE", entry), 0) << entry;
    for (int entry : own) {
        for (auto& w : ctx_.igflag.span()) w = 0;
        EXPECT_EQ(run("X = NONE", entry), 1) << entry;
    }
}

}  // namespace
}  // namespace kelvora
