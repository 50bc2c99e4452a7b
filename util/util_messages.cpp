// Messages of the utility library (module 4).
#include "util/util_messages.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "run/messages.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// The argument lines of an equation or user-function failure: one line per
// argument j, "ARGUMENT # " with j in two columns, " = " and the value in a
// 14-column general field with 7 significant digits.
constexpr int kArgumentListCodes[] = {49502, 49504};

constexpr MessageText kUtilTexts[] = {
    {43701,
     "THE MERGED LIST DOES NOT FIT INTO ITS TARGET.\n"
     "REQUIRED LENGTH :{I1}, AVAILABLE LENGTH :{I2}"},
    {44001,
     "INVALID INTERNAL GRID NUMBER :{I1}\n"
     "NUMBER OF GRIDS :{I2}"},
    {44101, "INVALID INTERNAL COORDINATE NUMBER :{I1}"},
    {44102, "INVALID COORDINATE TYPE :{I1}"},
    {44201, "INVALID COORDINATE TYPE :{I1}"},
    {45201, "INVALID COORDINATE TYPE :{I1}"},
    {48101,
     "IT IS INVALID TO CALCULATE THE UNIT DIRECTIONAL VECTOR\n"
     "AND ITS DERIVATIVE FOR TWO POINTS THAT COINCIDE."},
    {49001, "{D}***** UNDEFINED ERROR MESSAGE *****"},
    {49101,
     "THE LENGTH OF A PACKED SYMMETRIC MATRIX OF ORDER{I1}\n"
     "IS{I2} INSTEAD OF{I3}"},
    {49204, "TOO MANY WORDS PER ROW FOR THE SORT :{I1}"},
    {49211,
     "{D}THE ELEMENT SIZE IS ZERO.  THIS ERROR SHOULD HAVE BEEN\n"
     "CAUGHT IN FE MODULE."},
    {49301, "INVALID ELEMENT COORDINATE SYSTEM."},
    {49302,
     "ERROR CALCULATING SECTION PROPERTIES FOR LIBRARY ELEMENT TYPE {I1 2}.\n"
     "CHECK CROSS SECTIONAL DIMENSIONS."},
    {49303,
     "UNKNOWN DESIGN ELEMENT LIBRARY TYPE {I1} ENCOUNTERED\n"
     "DURING SECTION PROPERTY CALCULATIONS IN KV04LB."},
    {49304,
     "COULD NOT EVALUATE THE DLIB/DVPROP3 ELEMENT PROPERTIES\n"
     "FOR LIBID {I1 2}. EITHER THE EXECUTIVE CONTROL COMMAND \n"
     "'DLIB' WAS NOT USED, OR IT POINTS TO A SHARED OBJECT\n"
     "(DLL) THAT DOES NOT IMPLEMENT THIS LIBID. MAKE SURE THE\n"
     "SHARED OBJECT EXPORTS THE CORRECT INTERFACE FUNCTION:\n"
     "'DLIBPROP'  ON MICROSOFT WINDOWS\n"
     "'dlibprop_' ON SOLARIS, LINUX, IRIX, OSF1, HP-UX\n"
     "'dlibprop'  ON AIX"},
    {49501,
     "***PROGRAMMING ERROR - CALL ORSEN***\n"
     "ERROR IN EVALUATION OF EQUATION NUMBER {I1}\n"
     "THE REQUIRED NUMBER OF ARGUMENTS IS {I2 2}, THE ACTUAL\n"
     "NUMBER OF ARGUMENTS IS {I3 4}."},
    {49502,
     "THE PREVIOUS ERROR OCCURRED DURING THE EVALUATION OF\n"
     "EQUATION NUMBER {I1}.  THE EQUATION ARGUMENTS ARE:"},
    {49503,
     "COULD NOT EVALUATE THE DRESP3 RESPONSE WITH SUBID {I1 1}.\n"
     "EITHER THE EXECUTIVE CONTROL COMMAND 'DRESP3' WAS NOT\n"
     "USED, OR IT POINTS TO A SHARED OBJECT (DLL) THAT DOES NOT\n"
     "IMPLEMENT THIS SUBID. MAKE SURE THE SHARED OBJECT EXPORTS\n"
     "THE CORRECT INTERFACE FUNCTION:\n"
     "'DRESP3'  ON MICROSOFT WINDOWS\n"
     "'dresp3_' ON SOLARIS, LINUX, IRIX, OSF1, HP-UX\n"
     "'dresp3'  ON AIX"},
    {49504,
     "AN ERROR OCCURRED WHILE EVALUATING THE DRESP3 RESPONSE\n"
     "WITH SUBID {I1 1}.  THE DRESP3 ARGUMENTS ARE:"},
    {49505,
     "THE NORMALIZATION POINT OF MODE{I1} IN SUBCASE{I2} IS NOT\n"
     "A VALID GRID COMPONENT OR ITS VALUE IS TOO SMALL.\n"
     "THE LARGEST COMPONENT OF THE MODE IS USED INSTEAD."},
    {42921, "INVALID NUMBER OF DEGREES OF FREEDOM PER GRID :{I1}\n"
            "ONLY 3 OR 6 ARE ALLOWED."},
};

constexpr std::string_view kUndefined = "{D}***** UNDEFINED ERROR MESSAGE *****";

const MessageModule& util_module() {
    static const MessageModule module{4, HeaderStyle::Standard, kUtilTexts, {}, kUndefined};
    return module;
}

const MessageText* find_text(int code) {
    const int key = code < 0 ? -code : code;
    for (const MessageText& row : kUtilTexts)
        if (row.code == key) return &row;
    return nullptr;
}

// The arguments as the texts read them: integer arguments padded with zeros
// so a caller that passes fewer than a text names never makes the engine
// read past its list.
struct PaddedArgs {
    std::vector<int> i;
    std::vector<double> r;
};

PaddedArgs pad(std::span<const int> iargs, std::span<const double> rargs) {
    PaddedArgs p;
    p.i.assign(iargs.begin(), iargs.end());
    if (p.i.size() < 4) p.i.resize(4, 0);
    p.r.assign(rargs.begin(), rargs.end());
    return p;
}

// The row to print for code: the table row, extended by one line per
// argument for the codes that list their arguments (the count is integer
// argument 2, bounded by the real arguments given).
std::string argument_lines(int code, const PaddedArgs& args) {
    const int key = code < 0 ? -code : code;
    if (std::find(std::begin(kArgumentListCodes), std::end(kArgumentListCodes), key) ==
        std::end(kArgumentListCodes))
        return {};
    const int narg = std::clamp(args.i[1], 0, static_cast<int>(args.r.size()));
    std::string lines;
    for (int j = 1; j <= narg; ++j) {
        lines += "\nARGUMENT # ";
        lines += edit_i(j, 2);
        lines += " = {R" + std::to_string(j) + ":G14.7}";
    }
    return lines;
}

// Runs print(module, args) with the module table, or with a one-row table
// that holds the code's text extended by its argument lines.
template <class Print>
auto with_text(int code, std::span<const int> iargs, std::span<const double> rargs,
               Print print) {
    const PaddedArgs args = pad(iargs, rargs);
    const MessageArgs margs{args.i, args.r};
    const std::string extra = argument_lines(code, args);
    if (extra.empty()) return print(util_module(), margs);
    const MessageText* row = find_text(code);
    const std::string text = std::string(row->text) + extra;
    const MessageText one[] = {{row->code, text}};
    const MessageModule module{4, HeaderStyle::Standard, one, {}, kUndefined};
    return print(module, margs);
}

}  // namespace

std::vector<std::string> util_message_lines(std::string_view tag, int code,
                                            std::span<const int> iargs,
                                            std::span<const double> rargs) {
    return with_text(code, iargs, rargs, [&](const MessageModule& m, const MessageArgs& a) {
        return message_lines(m, tag, code, a);
    });
}

void kv0499(std::string_view tag, int code, std::span<const int> iargs,
            std::span<const double> rargs) {
    with_text(code, iargs, rargs, [&](const MessageModule& m, const MessageArgs& a) {
        return kv_message(m, tag, code, a);
    });
}

}  // namespace kelvora
