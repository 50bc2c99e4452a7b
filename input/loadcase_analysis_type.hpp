// The analysis type of every loadcase, the counts of loadcases per kind, the
// checks of the selection combinations the kinds allow, and the ascending
// lists of the set identifications the loadcases select.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Analysis type codes, written to column 22 of the loadcase table.
enum LoadcaseType : int {
    kStatic = 1,
    kNormalModes = 2,
    kHeatTransfer = 3,
    kDirectFrequency = 4,
    kModalFrequency = 5,
    kBuckling = 6,
    kDirectTransient = 7,
    kModalTransient = 8,
};

// Type code of one loadcase row (1-based columns: 6 METHOD, 16 HEAT,
// 18 DLOAD, 19 MODES, 48 STATLOAD, 52 TSTEP). An inconsistent selection
// (MODES or TSTEP without DLOAD, STATLOAD without METHOD) gives the negative
// message code that reports it: -129090, -129311 or -129361.
int loadcase_type(std::span<const std::int32_t> row);

struct LoadcaseCounts {
    int static_cases = 0;
    int normal_modes = 0;
    int heat = 0;
    int direct_frequency = 0;
    int modal_frequency = 0;
    int buckling = 0;
    int direct_transient = 0;
    int modal_transient = 0;
    int static_plus_combinations = 0;
    int loadcases_plus_combinations = 0;
};

// Counts the loadcases of isub (row width nw, nlc rows) by kind, an
// inconsistent row counting static, and checks the SPC/MPC and ESE requests
// that stand above the first loadcase (errors 129073 and 129212). nerr is
// raised, never cleared.
void kv12cn(std::span<const std::int32_t> isub, int nw, int nlc, int ncomb,
            LoadcaseCounts& counts, int spc_mpc_above_first, int ese_above_first, int& nerr);

// One selection list: rows of nwl words (1 row number, 2 identification,
// 3 spare), room for rows.size() / nwl rows, and its length.
struct SelectionList {
    std::span<std::int32_t> rows;
    int length = 0;
};

// The selection lists kv12ac builds. rand.length holds, on entry, the number
// of RANDOM commands of the solution control.
struct LoadcaseLists {
    SelectionList spc1, mpc, load, temp, grav, cent, eigr, hspc, hmpc, heat, dloa, freq, tdmp,
        aset, qset, lseq, incd, tstp, dlds, defm, rand, rcrs;
};

// Builds one list from column col of the loadcases whose type t has
// icode[t-1] = 1: the distinct non-zero values, ascending, in word listcol.
// Values beyond the room of the list are not stored (and reported).
void kv1238(std::string_view kind, SelectionList& list, int nwl,
            const std::array<int, 8>& icode, int listcol, std::string_view referrer,
            std::span<const std::int32_t> isub, int nw, int nlc, int col);

// The first identification that lists a and b (word col of rows of nwl
// words) have in common, or 0; scratch needs room for both lengths.
int kv1240(const SelectionList& a, const SelectionList& b, int nwl, int col,
           std::span<std::int32_t> scratch);

// The TEMP list with heat transfer loadcases: the identifications of the
// first nheat loadcases of idsub (row width nwd, identification in idcol),
// then the other distinct TEMP selections (column 4) of all loadcases,
// ascending.
void kv1241(std::span<const std::int32_t> idsub, int nwd, int nheat, int idcol,
            SelectionList& temp, int nwl, int listcol, std::span<const std::int32_t> isub,
            int nw, int nlc);

// Writes the analysis type of every loadcase into column 22, checks the
// selections each kind allows and builds the selection lists. nerr is
// cleared on entry; nwarn and nll1as are raised.
void kv12ac(const LoadcaseCounts& counts, int nlc, int nw, int nw2,
            std::span<std::int32_t> idsub, std::span<std::int32_t> isub,
            std::span<std::int32_t> isub2, std::span<std::int32_t> iwork, int nwl,
            LoadcaseLists& lists, int ianals, int gravity_mode, int& nll1as, int& nerr,
            int& nwarn);

}  // namespace kelvora
