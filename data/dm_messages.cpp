// Messages of the data manager (module 2).
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// Working-space counts are 64-bit; the callers pass them already formatted
// (I15) as text arguments.
constexpr MessageText kDmTexts[] = {
    {3,
     "{0} ***** DATA MANAGEMENT INFORMATION *****\n"
     "{0} THE SPECIAL INDEX USED AS THE STORAGE VECTOR TAILER IS:{I2}"},
    {901,
     "NOT ENOUGH WORKING SPACE.\n"
     "  CURRENT AVAILABLE WORKING SPACE IS :{A1}\n"
     "REQUIRED ADDITIONAL WORKING SPACE IS :{A2}\n"
     "     REQUIRED TOTAL WORKING SPACE IS :{A3}"},
    {902,
     "NOT ENOUGH WORKING SPACE IN THIS RUN.\n"
     "LARGEST ADDITIONAL WORKING SPACE REQUIRED IS :{A1}"},
    {904, "DATA BLOCK NAMED: {A1 6} IS STILL RESERVED FOR {A2}."},
    {63136,
     "FAILED TO RESTART FROM THE DESIGN CYCLE {I1:I8}\n"
     "BECAUSE A RESTART FILE *.RST DOES NOT EXIST.\n"
     "NOTE:  THE RESTART FILE IS NEEDED FOR THE\n"
     "       THE NORMALIZATION OF DINDEX OR TINDEX.\n"
     "       TO AVOID THIS ERROR, EITHER PROVIDE\n"
     "       THE RESTART FILE OR USE NON-NORMALIZED\n"
     "       RESPONSES. \n"
     "       NON-NORMALIZED RESPONSES CAN BE SELECTED\n"
     "       WITH THE DOPT PARAMETERS DINDEXM OR TINDEXM."},
};

const MessageModule kDmModule{2, HeaderStyle::Standard, kDmTexts};

constexpr int kRestartError = 63136;

}  // namespace

void kv0299(std::string_view tag, int code, std::span<const int> iargs,
            std::span<const std::string> aargs) {
    MessageArgs args;
    args.i = iargs;
    args.a = aargs;
    if (code != kRestartError) {
        kv_message(kDmModule, tag, code, args);
        return;
    }
    // The restart error has a heading of its own.
    int suppress = 0;
    kv9999(code, suppress);
    if (suppress) return;
    std::vector<std::string> lines;
    lines.emplace_back("");
    lines.emplace_back(std::string(22, ' ') + "***** RESTART ERROR *****");
    lines.push_back(ff("(A,I7,A,A,A,A)", "     ERROR #", code, " FROM SUBROUTINE ", "\"KV", tag,
                       "\"")
                        .front());
    for (const auto& row : kDmTexts) {
        if (row.code != code) continue;
        for (auto& l : expand_message_text(kDmModule, row.text, args)) lines.push_back(std::move(l));
    }
    unit_write(kvc11i(4), lines);
}

}  // namespace kelvora
