// The prescan of the solution control section.
//
// kv12ss reads the solution control section once, from the line after CEND
// up to BEGIN BULK, before the solution control reader kv12rc reads it for
// real. It stores no setting. It gives every line that is not a comment
// line one entry in the statement code list ICARD$, counts what the reader's
// named arrays need room for, takes the TITLE and SUBTITLE texts, reports
// the faults it can see line by line and, at BEGIN BULK, rewinds the deck
// unit so that the reader can start again from the first line.
//
// ICARD$ entries:
//   1..96   a recognised statement: its entry code less 100 (1 SET)
//   0       a continuation line of a SET or ECHO statement
//   98      the BEGIN BULK line, the last entry of a section that ends
//   328     an INCLUDE line of the scratch deck copy
//   329     an INCLUDF marker line (end of an included file)
//   998     a line that names no statement
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "input/card_fields.hpp"

namespace kelvora {

// Special entries of the statement code list.
inline constexpr int kPrescanContinuation = 0;
inline constexpr int kPrescanBeginBulk = 98;
inline constexpr int kPrescanInclude = 328;
inline constexpr int kPrescanIncludeEnd = 329;
inline constexpr int kPrescanUnrecognised = 998;

// The entry (1..96, or 328 / 329 for the scratch copy's INCLUDE and INCLUDF
// lines) that the first field of a line names, upper-cased and taken as a
// 20-character word; 0 when it names no statement. The first test of the
// recognition table that holds wins: "is" tests compare the whole word,
// "begins" tests its leading characters (LOADCASE: LOADCA or SUBCA; KAA:
// "KAA " with a blank fourth character; BEGIN BULK is not among them).
int solution_statement_entry(std::string_view word);

// Counts and results of the prescan. The driver creates ICARD$ and the
// arrays of the reader from them. Members marked "added to" keep what the
// caller put there; every other count is set by kv12ss.
struct SolutionPrescanCounts {
    int ncard = 0;            // entries written to ICARD$
    int nexec = 0;            // executive control lines: not read
    int nskip = 0;            // comment and blank lines (added to)
    int first_entry = 0;      // ICARD$(1) on return
    int nset = 0;             // SET statements (IDSET, ISET: 2 words each)
    int nmember = 0;          // SET members net of EXCEPT (JSET)
    int nloadcase = 0;        // loadcases, at least 1, plus the CBMETHOD and DLOAD rows
    int nloadcase_more1 = 0;  // set to 0; later steps of the input phase fill it
    int nloadcase_more2 = 0;  // set to 0; likewise
    int nmethod = 0;          // METHOD statements
    int nheat = 0;            // HEAT statements
    int nloadcom = 0;         // LOADCOM and SUBCOM statements
    int ncombination1 = 0;    // set to 0; later steps fill it
    int ncombination2 = 0;    // set to 0; later steps fill it
    int nmember_gross = 0;    // SET members without the EXCEPT deduction (KSET$)
    int ndvshape = 0;         // DVSHAPE statements
    int ndvbasis = 0;         // DVBASIS statements
    int nautorib = 0;         // AUTORIB statements
    int max_loadcase_id = 0;  // largest LOADCASE identifier, at least 1
    int ncbmethod = 0;        // CBMETHOD rows (-1 while one stands above the first loadcase)
    int ndload = 0;           // DLOAD rows, the same coding (added to)
    int max_spc_id = 0;       // largest SPC set identifier
    int nk2gg = 0;            // K2GG statements (added to)
    int nk2pp = 0;            // K2PP statements (added to)
    int nm2gg = 0;            // M2GG statements (added to)
    int np2g = 0;             // P2G statements (added to)
    int nrandom = 0;          // RANDOM statements (added to)
    int nrcross = 0;          // RCROSS statements (added to)
    int nsm = 0;              // 1 when an NSM statement occurs (else left as given)
    int neslod = 0;           // ESLOAD statements (IESLOD: 3 words each)
    int leslod = 0;           // summed length of the ESLOAD file names (IESLDL)
};

// The prescan.
//   icard    the statement code list ICARD$ at its capacity (the driver
//            creates it with the largest free block); a section with more
//            lines than it holds stops the run (fatal stop with its text)
//   counts   the counts above
//   iecho    the main driver's echo mode word (0 none, 1 SORT, 2 UNSORT,
//            3 BOTH, 4 and up with an ECHO option list)
//   echosw   the executive echo switch (1 ECHOON, -1 ECHOOFF, 0 neither)
//   title, subtitle  the TITLE and SUBTITLE texts (72 characters; blanked
//            first, filled from the statements)
//   unit     the deck unit: the scratch copy, positioned behind CEND
//   ierr, iwarn, info  the run's counts, added to
// Lines go through kv12is (40 fields of 20 characters); every line that
// raised the error count gets its position note (kv1290) under "KV12SS". At the end of the unit before BEGIN BULK: error 120040,
// return at once, the unit not rewound.
void kv12ss(std::span<std::int32_t> icard, SolutionPrescanCounts& counts, int iecho, int echosw,
            std::string& title, std::string& subtitle, int unit, int& ierr, int& iwarn, int& info);

// SET member lists --------------------------------------------------------
//
// The members of one SET statement as the reader stores them: in statement
// order, repeats kept, a THRU range as its consecutive values. They are held
// as runs of consecutive ascending values, so that a range of any length, or
// an ascending list, is one run.
// The prescan counts with it; the reader can take the same members from it.

struct SetRun {
    std::int32_t first = 0;  // first..last, ascending
    std::int32_t last = 0;
    std::int64_t size() const { return std::int64_t{last} - first + 1; }
};

struct SetScanState {
    std::int32_t r = 0;         // upper end of the last THRU range of the statement
    std::int64_t gross = 0;     // members added, EXCEPT removals not deducted
    std::int64_t all = 0;       // members written as ALL (counted, not stored)
    std::vector<SetRun> runs;   // the members in statement order
    std::int64_t held = 0;      // members in runs
    // The members held now (removals deducted), ALL included.
    std::int64_t net() const;
    void clear();
    // Appends one member / the values first..last (nothing when last < first).
    void add(std::int32_t value);
    void add_range(std::int32_t first, std::int32_t last);
    // Removes the first member equal to value; false when it is not a member.
    bool remove(std::int32_t value);
};

// A fault of a SET member line: the message code (0 none) and the number of
// the field at fault. The scan ends at a fault unless `goes_on` is set.
struct SetScanFault {
    int code = 0;
    int field = 0;
    bool goes_on = false;
};

// Scans the member fields of one SET line into st: the first line of the
// statement from field 4 on (behind SET, its identifier and "="), a
// continuation line from field 1 on. Field by field:
//   an integer            one member;
//   THRU (a word that begins with T)  the values behind the integer of the
//                         field before it (0 when that is no integer) up to
//                         the integer of the field after it; an upper
//                         end missing, not an integer or below the lower end
//                         is fault 120002 at that field (nothing added, the
//                         scan goes on behind it);
//   EXCEPT (begins with E) removes the member named by the field after it
//                         and by every further field below the upper end of
//                         the last THRU range; a value that is not a member
//                         removes nothing; a field in that list that is not
//                         an integer is fault 120002 (the scan goes on); the
//                         first field at or above that end is a member again;
//   ALL (begins with A)   one counted member when it is the only member of
//                         a first line; otherwise 129645 on a first line and
//                         120002 on a continuation line;
//   any other word        120002; a blank or real field 129303.
// Returns the faults in field order; a fault without goes_on is the last.
std::vector<SetScanFault> scan_set_members(const CardFields& fields, int nfield, bool first_line,
                                           SetScanState& st);

}  // namespace kelvora
