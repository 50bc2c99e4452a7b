// Analysis parameters: the table of the input phase's parameter values
// (names, kinds, defaults, destinations) and the PARAM reader kv12ru that
// sets them from the bulk data.
//
// The input driver keeps one ParamBlock for the run: it starts at the
// defaults of param_defaults(), the driver adjusts a few before the bulk
// data (TAPELB and SHAPEC after the executive stage, MODACC after the
// prescan), kv12ru overwrites the values that PARAM lines give, and after
// the readers the driver copies every value to its destination.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "input/bulk_reader.hpp"

namespace kelvora {

enum class ParamType : std::uint8_t { Integer, Real };
// Where the final value of a parameter goes.
enum class ParamDest : std::uint8_t {
    Kvc12a,    // word `where` of kvc12a
    Kvc12r,    // double `where` of kvc12r
    Argument,  // argument `where` of kv1200
    Stage,     // read by a stage of the phase only (`where` 0)
};

// One analysis parameter value: the key as the PARAM reader compares it (its
// first six characters at most), the kind and default of its value, and its
// destination. "MODACC" and "RESVEC" share one value; "THETA" has an
// integer and a real part (two rows under one key).
struct ParamDefault {
    std::string_view key;
    ParamType type;
    int ivalue;
    double rvalue;
    ParamDest dest;
    int where;
};

// The parameter table in its fixed order (74 values; the driver's saved DIAG
// level of module 90, which MSMOOT may raise, is the 75th variable that
// kv12ru sets and is passed to it on its own).
std::span<const ParamDefault> param_defaults();

// The driver's parameter values: one per row of param_defaults(), set to
// the defaults.
class ParamBlock {
public:
    ParamBlock();
    // Restores every default.
    void reset();
    // Row of a key and type (the first row of that key and type); -1 when
    // the table has none. "RESVEC" is the row of "MODACC".
    static int row(std::string_view key, ParamType type);
    int& ivalue(std::string_view key);
    double& rvalue(std::string_view key);
    int ivalue_at(int row) const { return ivalues_[static_cast<std::size_t>(row)]; }
    double rvalue_at(int row) const { return rvalues_[static_cast<std::size_t>(row)]; }

private:
    std::vector<int> ivalues_;
    std::vector<double> rvalues_;
};

// Number of occurrence words of IDPRM (one per parameter number 1..72).
inline constexpr int kParamCountWords = 100;

// The PARAM reader's state for the whole run.
struct ParamReaderState {
    ReaderCard card;
    void reset() { *this = ParamReaderState{}; }
};
extern ParamReaderState param_reader;

// kv12ru, the reader of group 14: PARAM lines (entry code 66), reading on
// while the next code is 66 or 0 (a continuation line is error 129466).
// Each line names one parameter (field 2, its first six characters, each
// name compared on its own length) and gives one value (field 3), checked
// against the parameter's rule and stored into params; diag90 is the
// driver's saved DIAG level of module 90 (PARAM MSMOOT FORCE raises 0 to 3).
// Every line of a numbered parameter adds 1 to its word of the named array
// IDPRM (kParamCountWords integers, created zero-filled by the driver); a
// second line of the same parameter warns -129264 and its value replaces the
// first. An unknown name warns -129465 and sets nothing. A wrong value is
// error 120003 (at most one per line); TBETA, TGAMA, W3/W4, XSV1-XSV3 and
// PRCONT out of range are errors 129358, 129359, 129360, 129426 and 129616
// and leave the value unchanged. PARAM SHAPECK 4 clears the DIAG level of
// module 19 (kvc12e word 19) with warning -129282 when it was set.
void kv12ru(BulkReadContext& ctx, ParamBlock& params, int& diag90);

}  // namespace kelvora
