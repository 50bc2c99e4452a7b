// The distortion limit and direct matrix input reader kv12rd.
//
// DISTOR (code 307) changes one element shape-check limit: for one element
// type, one distortion measure and one severity it sets a lower and/or an
// upper limit, as an absolute value or as a fraction of the way towards the
// physical bound (kv12od). Limits live in three named arrays indexed
// (measure m 1..8, bound b 1 lower / 2 upper, severity s 1 warning /
// 2 error, element type e 1..9), first index fastest:
//   RLIMIT dbl (8,2,2,9)  the limit in force (defaults set at run start)
//   ILIMIT int (8,2,2,9)  1 once a DISTOR entry has claimed the limit
//   PLIMIT dbl (8,2,9)    the physical range: (m,1,e) minimum, (m,2,e) maximum
// The first DISTOR entry for a limit wins.
//
// DMIG (code 366) gives a direct input matrix column by column. Only the
// matrices that solution control selects (IDMIG, 10 words per matrix, sorted
// on the eight-character name held one character per word in words 1-8;
// word 9 the kind, word 10 the matrix's row in its kind's header table) are
// read; their headers were taken by the prescan. Per kind:
//   kind 1 K2GG  header IK2GG, columns IMIGK (5), terms IMIGKL (2) / RMIGKL (1 dbl)
//   kind 2 K2PP  header IK2PP, columns IMIGE (5), terms IMIGEL (2) / RMIGEL (2 dbl)
//   kind 3 M2GG  header IM2GG, columns IMIGM (5), terms IMIGML (2) / RMIGML (1 dbl)
//   kind 4 P2G   header IP2G,  columns IMIGP (4), terms IMIGPL (2) / RMIGPL (1 dbl)
// A column row holds the first term, the number of terms, GJ, CJ and the
// matrix row (P2G: first term, number of terms, column number, matrix row);
// a term holds (grid, component) and its value (K2PP: real and imaginary
// part). Word 15 of a header row receives the number of the column row
// filed last for that matrix. Header words read: 12 (K2PP input type, 3 and
// 4 complex), 13 (K2PP polar form when not 0), 14 (P2G NCOL).
#pragma once

#include <cstdint>
#include <span>

#include "input/bulk_reader.hpp"

namespace kelvora {

// DMIG matrix kinds (word 9 of an IDMIG row).
inline constexpr int kDmigK2gg = 1;
inline constexpr int kDmigK2pp = 2;
inline constexpr int kDmigM2gg = 3;
inline constexpr int kDmigP2g = 4;

// Sizes of the limit tables.
inline constexpr int kDistortionMeasures = 8;
inline constexpr int kDistortionElementTypes = 9;
inline constexpr int kDistortionLimitWords = kDistortionMeasures * 2 * 2 * kDistortionElementTypes;  // 288
inline constexpr int kDistortionRangeWords = kDistortionMeasures * 2 * kDistortionElementTypes;  // 144

// The reader's state for the whole run.
struct DistortionDmigReaderState {
    ReaderCard card;
    int inmik = 0;   // column rows used per kind
    int inmie = 0;
    int inmim = 0;
    int inmip = 0;
    int inmikl = 0;  // terms used per kind
    int inmiel = 0;
    int inmiml = 0;
    int inmipl = 0;
    // The DMIG column in progress (lives while its continuation lines are read).
    int column_state = 0;  // 0 none or skipped, 1 filed, 2 rejected
    int kind = 0;          // its matrix kind
    int matrix = 0;        // the matrix's row in the kind's header table
    int column = 0;        // its column row
    void reset() { *this = DistortionDmigReaderState{}; }
};
extern DistortionDmigReaderState distortion_dmig_reader;

// Reads from ctx.code on (group 15 of the driver): continues on 0, 307
// DISTOR and 366 DMIG. nspoint is the length of the scalar point list
// ISPONT, nmatrices the number of rows of IDMIG, header_width the row width
// of IK2GG, IK2PP, IM2GG and IP2G.
void kv12rd(BulkReadContext& ctx, int nspoint, int nmatrices, int header_width = 15);

// Stores one limit: value for measure m, bound b, severity s, element type e
// with option 1 (absolute value, within the physical range) or 2 (fraction
// 0..1 of the way from the present limit to the physical bound of side b).
// Warnings -129125 (limit already claimed), -129127 (fraction outside 0..1)
// raise iwarn; -129126 (outside the physical range) is printed only.
// Messages under "KV12OD".
void kv12od(double value, std::span<double> rlimit, std::span<std::int32_t> ilimit,
            std::span<const double> plimit, int m, int b, int s, int e, int option, int& iwarn);

}  // namespace kelvora
