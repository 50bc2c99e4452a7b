// The optimizer parameter tables of the bulk-data prescan and the checks of
// the design entries that the prescan handles itself.
//
// IOPRM (60 integers) and ROPRM (60 doubles) hold the optimizer parameters;
// KIOPRM and KROPRM flag, one word per parameter, the ones the DOPT entry
// gave. The prescan fills the tables with their defaults before the first
// bulk line, takes the DOPT (DOPTPRM) and DAPPROX values while it reads, and
// checks a few combinations after ENDDATA. It also fills the screening
// defaults ISCRN/RSCRN and enforces the run-wide rules on design objectives:
// sizing and shape objectives exclude topology objectives, one DMATCH or
// DMATCH2, one DOPT.
//
// A DOPT parameter is named on a continuation line of the DOPT entry by a
// name compared on its leading characters (4 to 8 of them, a table of its
// own per name; a name of fewer characters is compared blank-padded, a
// longer name matches when its first characters do).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

inline constexpr int kOptimizerParams = 60;   // words of IOPRM, ROPRM, KIOPRM, KROPRM
inline constexpr int kScreeningWords = 20;    // words of ISCRN, RSCRN

// Line codes of the design entries handled here.
inline constexpr int kCodeDobj = 52;      // DOBJ, DESOBJ
inline constexpr int kCodeDopt = 55;      // DOPT, DOPTPRM
inline constexpr int kCodeDscreen = 58;   // DSCREEN (only coded)
inline constexpr int kCodeDapprox = 71;   // DAPPROX
inline constexpr int kCodeDmatch = 308;   // DMATCH
inline constexpr int kCodeTobj = 337;     // TOBJ
inline constexpr int kCodeTindex = 338;   // TINDEX
inline constexpr int kCodeDmatch2 = 374;  // DMATCH2
inline constexpr int kCodeDindex = 375;   // DINDEX

// One word of the parameter tables: the integer parameter and the real
// parameter stored at that word, with their defaults and the number of
// leading characters their names are compared on. Word 1 of IOPRM has no
// name: it is field 2 of the DOPT line.
struct OptimizerParameterRow {
    int word;
    std::string_view int_name;
    int int_compare;
    std::int32_t int_default;
    std::string_view real_name;
    int real_compare;
    double real_default;
};

// The 60 rows, word 1 to 60.
std::span<const OptimizerParameterRow, kOptimizerParams> optimizer_parameter_table();

// Which table a DOPT name sets and how its value is read.
enum class OptimizerTable { Integer, Real };

struct OptimizerParameterName {
    std::string_view name;  // as compared (blank-padded to compare characters)
    int compare;            // leading characters compared
    OptimizerTable table;   // IOPRM or ROPRM
    int word;               // 1..60
    bool integer_value;     // the value field must hold an integer
};

// Every name a DOPT continuation line may give, in the order they are
// tried: the integer parameters by word (CHKSIZE beside FILTER), then the
// real parameters by word. DVINIT sets a real word from an integer value.
std::span<const OptimizerParameterName> optimizer_parameter_names();

// The parameter a DOPT name gives (upper case, trailing blanks ignored, only
// the first 8 characters count), or nullptr for a name that is none.
const OptimizerParameterName* dopt_parameter(std::string_view name);

// The defaults set before the first bulk line: IOPRM and ROPRM from the
// table; IAPPRX all 1 with words 3, 10, 12, 13, 16, 27 and 29 0 (those within
// its length); ISCRN words 1-7 20, 8-14 10, 15-20 20; RSCRN words 1-6 -0.5,
// 7 -100.0, 8-14 -1.0, 15-20 -0.5. The flags KIOPRM and KROPRM are not
// touched (the input driver creates them at 0).
void optimizer_defaults(std::span<std::int32_t> ioprm, std::span<double> roprm,
                        std::span<std::int32_t> iapprx, std::span<std::int32_t> iscrn,
                        std::span<double> rscrn);

// The line check of the DOPT and DAPPROX entries. line_code is the code of
// this line (0 for a continuation line), entry_code the entry in progress.
// Returns 0 when the line is acceptable, else the code of its first fault:
//  - line code 55 (DOPT): field 2 an integer below 1, or neither an integer
//    nor blank: 120003;
//  - line code 71 (DAPPROX) and DAPPROX continuation lines: any of fields
//    2 to 10 neither an integer nor blank: 120003;
//  - DOPT continuation lines: the name and value pairs (2,3), (4,5), (6,7),
//    (8,9) up to the first blank name. A blank name followed by a value, a
//    name that is no DOPT parameter, or a value not of the parameter's kind
//    (an integer for the integer parameters and DVINIT, a real for the other
//    real ones; FILTER, CHKSIZE, TSYMCOM and FILLMET also take a blank,
//    IREDCA any field) is 120003; a value outside the parameter's accepted
//    range is 120003, except IMATCH (0..9) 129145, ICOMPAPP (0..1) 129174,
//    SGENEL, SK2UU, SM2UU (0..1) 129223 and ADJOIN (-1..1) 129224.
//    The check compares a name on its listed letters (a longer word that
//    begins with them is the same parameter); BASIS, DVINIT and SYMMET must
//    be whole words, ICOMPAPP is known by its first six letters, and any
//    name beginning with IOPR (an integer) or ROPR (a real) passes. These
//    rules are the check's own: the prescan stores a pair under the names
//    of optimizer_parameter_names() whatever the check found.
// Any other code gives 0. Nothing is reported or stored here.
int kv12cd(int line_code, int entry_code, const CardFields& fields);
inline void kv12cd(int line_code, int entry_code, const CardFields& fields, int& error) {
    error = kv12cd(line_code, entry_code, fields);
}

// The IAPPRX words that a DAPPROX line sets: field k (2..10) of the first
// line sets word k - 1, field k of the n-th continuation line word
// k - 1 + 9n.
inline int dapprox_word(int continuation, int field) { return field - 1 + 9 * continuation; }

// The prescan's branches of the optimizer parameters and the design-entry
// rules (prescan_design_defaults, prescan_design_line,
// prescan_design_checks) are declared with the prescan in
// input/bulk_prescan.hpp.

}  // namespace kelvora
