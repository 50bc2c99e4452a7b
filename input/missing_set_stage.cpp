#include "input/missing_set_stage.hpp"

#include <array>
#include <string>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

struct MissingSetCode {
    std::string_view table;
    int code;
};

constexpr std::array<MissingSetCode, 26> kMissingSetCodes{{
    {"IDSPC1", 129381}, {"IDASET", 129382}, {"IDQSET", 129383}, {"IDMPC", 129384},
    {"IDLOAD", 129385}, {"IDTEMP", 129386}, {"IDGRAV", 129387}, {"IDEIGR", 129388},
    {"IDCENT", 129389}, {"IDHSPC", 129390}, {"IDHMPC", 129391}, {"IDHEAT", 129392},
    {"IDDLOA", 129393}, {"IDDARE", 129394}, {"IDDELY", 129395}, {"IDDPHS", 129396},
    {"IDFREQ", 129397}, {"IDTDMP", 129398}, {"IDDLDS", 129399}, {"IDLSEQ", 129400},
    {"IDTSTP", 129401}, {"IDINCD", 129402}, {"IDDEFM", 129475}, {"IDRAND", 129559},
    {"IDRCRS", 129571}, {"IDTRT1", 129572},
}};

// Word k (1-based) of row r (1-based) of a table of nw words per row; 0
// beyond the table.
std::int32_t word_at(std::span<const std::int32_t> t, int nw, int r, int k) {
    const std::size_t i = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(nw) +
                          static_cast<std::size_t>(k - 1);
    return i < t.size() ? t[i] : 0;
}

// Rows that the table really holds, never more than asked for.
int rows_held(std::span<const std::int32_t> t, int nw, int nrow) {
    if (nw <= 0 || nrow <= 0) return 0;
    return std::min(nrow, static_cast<int>(t.size() / static_cast<std::size_t>(nw)));
}

void line(int out, std::string_view text) { unit_write(out, "     " + std::string(text)); }

}  // namespace

int missing_set_code(std::string_view table) {
    for (const MissingSetCode& m : kMissingSetCodes)
        if (m.table == table) return m.code;
    return 0;
}

void kv1288(std::string_view name, std::span<const std::int32_t> table, int nw, int nrow,
            int test, int& nerr) {
    const int code = missing_set_code(name);
    if (code == 0) kv0998(" *** PROGRAMMING ERROR IN KV1288: NO MESSAGE FOR " + std::string(name) + " ***");
    const int n = rows_held(table, nw, nrow);
    for (int r = 1; r <= n; ++r) {
        if (word_at(table, nw, r, test) != 0) continue;
        const std::array<int, 1> id{word_at(table, nw, r, 2)};
        kv1299("KV1288", code, id);
        ++nerr;
    }
}

void kv1287(std::span<const std::int32_t> iddtbl, int nw, int nrow, int test, int& nerr) {
    const int out = kvc11i(4);
    const int n = rows_held(iddtbl, nw, nrow);
    for (int r = 1; r <= n; ++r) {
        if (word_at(iddtbl, nw, r, test) != 0) continue;
        line(out, "ERROR MESSAGE FROM ROUTINE KV1287:");
        line(out, "THERE IS NO BULK DATA ASSOCIATED TO TABLEDX " + edit_i(word_at(iddtbl, nw, r, 4), 8));
        line(out, "REFERENCED BY A RLOADX IN ONE OF IT FIELDS 6 OR 7.");
        line(out, "ADD TABLED1, TABLED2, TABLED3 OR TABLED4. ");
        unit_write(out, "");
        ++nerr;
    }
}

void kv1289(int lsub, int nsub, int lsubc, int nsubc, std::span<const std::int32_t> isub,
            std::span<const std::int32_t> isubc, int ipost, int& nerr) {
    nerr = 0;
    const int out = kvc11i(4);
    const int nlc = rows_held(isub, lsub, nsub);
    const int ncomb = rows_held(isubc, lsubc, nsubc);

    // Output-request words that ask for post-processing output (-2 or less
    // without a POST statement), and option words that must lie in 0..2.
    const auto post_word = [](int k) {
        switch (k) {
            case 59: case 61: case 63: case 65: case 67: case 69: case 71: case 73: case 75:
            case 85: case 87: case 88: case 89: case 90: case 92: case 93: case 95: case 96:
            case 98: case 99:
                return true;
            default:
                return false;
        }
    };
    const auto option_word = [](int k) {
        return (k >= 76 && k <= 83) || k == 86 || k == 94 || k == 97 || k == 100;
    };
    for (int k = 58; k <= std::min(lsub, 103); ++k) {
        for (int j = 1; j <= nlc; ++j) {
            const std::int32_t v = word_at(isub, lsub, j, k);
            if (post_word(k) && v <= -2 && ipost == 0) ++nerr;
            if (option_word(k) && (v < 0 || v > 2)) ++nerr;
        }
    }
    for (int j = 1; j <= ncomb; ++j)
        for (int k = 7; k <= std::min(lsubc, 12); ++k)
            if (word_at(isubc, lsubc, j, k) <= -2 && ipost == 0) ++nerr;

    if (nerr != 0) {
        unit_write(out, "");
        line(out, "ERROR MESSAGE FROM ROUTINE KV1289:");
        line(out, "THE COMMAND POST IS MISSING IN THE EXECUTIVE");
        line(out, "CONTROL SECTION. USE POST = BINARY, FORMAT, PATRAN,");
        line(out, "PLOT, OUTPUT2, IDEAS OR PUNCH, OR  DO NOT USE");
        line(out, "A PHYSICAL OUTPUT REQUEST = POST IN THE SOLUTION");
        line(out, "CONTROL SECTION. PHYSICAL OUTPUT THAT ALLOWS POST");
        line(out, "PROCESSING ARE: DISP, FORCE, STRESS, STRAIN, OLOAD,");
        line(out, "SPCFORCES, SVECTOR, GSTRESS, TEMP, ACCELERATION,");
        line(out, "VELOCITY AND ESE. THE LAST ERROR WAS ");
        line(out, "DETECTED " + edit_i(nerr, 8) + " TIMES.");
        unit_write(out, "");
    }

    // Heat transfer loadcases must all come before the structural ones.
    bool structural_seen = false;
    bool out_of_order = false;
    for (int j = 1; j <= nlc; ++j) {
        if (word_at(isub, lsub, j, 16) == 0)
            structural_seen = true;
        else if (structural_seen)
            out_of_order = true;
    }
    if (out_of_order) {
        ++nerr;
        line(out, "ERROR MESSAGE FROM ROUTINE KV1289:");
        line(out, "THE HEAT TRANSFER LOADCASES, IN SOL. CONTROL, ARE NOT ABOVE");
        line(out, "THE STRUCTURAL LOADCASES. MOVE THE HEAT TRANFER LOADCASES ");
        line(out, "ABOVE THE STRUCTURAL LOADCASES  AND RENUMBER THEM SO THAT ");
        line(out, "THEIR ID'S APPEARS IN A INCREASING SEQUENCE. IF THE COMMAND");
        line(out, "TEMP OF AN STRUCTURAL LOADCASE POINTS TO A HEAT TRANSFER ");
        line(out, "LOADCASE THAT HAS TO BE RENUMBERED DO NOT FORGET TO ");
        line(out, "CONSISTANTLY CHANGE THE TEMP ID.");
        unit_write(out, "");
    }
}

}  // namespace kelvora
