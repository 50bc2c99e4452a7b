// The domain and selection entries of the design-variable reader kv12rv:
// DOMAIN (a perturbation domain: its element line, then DGRID, GSET and DVAR
// keyword lines), DSPLIT (a property split with DVAR, NDVAR, COARSE, SYM and
// PLINK sections), DSELECT (a selection rule with its DVAR list) and
// FINDEX/FINDEXN (the text of a function-index equation).
//
// The handlers are reached through domain_selection_handlers()
// (design/design_reader_frame.hpp) and fill the named arrays
//   IDOMN (31 words per DOMAIN), IDOML (grids), IDOMDV (design variables);
//   IDDSPL (2), IDSPLT (20), RDSPLT (3 doubles), IDSPLL (8 label characters)
//   per DSPLIT, IDSPDV, IDSPNV, IDSPLK (its DVAR, NDVAR and PLINK lists);
//   IDDSLC (2), ICDSLC (8 label characters), IDSLCT (4), RDSLCT (2 doubles)
//   per DSELECT, IDSLCV (its design variables);
//   IDFNDX (2), JFINDX (1) and IFINDX (kvc11a word 10 characters, one per
//   word, blank-filled beforehand by the reader frame) per FINDEX/FINDEXN.
// Rows come from the prescan counts and list lengths from the array lengths;
// a list longer than its array is reported (129016) instead of being
// written past it. GSET reads the solution-control sets IDSET, ISET, JSET
// (absent when the deck has no sets).
#pragma once

#include <string>

namespace kelvora {

// Counters of the domain and selection entries for the whole run. The
// driver reads back idomc/idomlc/idomvc (DOMAIN rows and the used lengths of
// IDOML and IDOMDV), indspt (DSPLIT rows), ipspdv/ipspnd/indspl (next free
// positions of IDSPDV, IDSPNV, IDSPLK: used length + 1), indslt/indslv
// (DSELECT rows and used length of IDSLCV) and infndx (FINDEX rows).
struct DomainSelectionReaderState {
    // DOMAIN
    int idomc = 0;          // DOMAIN first lines read (rows of IDOMN)
    int idomlc = 0;         // last used position of IDOML
    int idomvc = 0;         // last used position of IDOMDV
    int domain_id = 0;      // identification number of the DOMAIN being read
    std::string domain_keyword;  // current keyword (first 7 characters)

    // DSPLIT
    int indspt = 0;  // DSPLIT first lines read (rows of IDDSPL, IDSPLT, ...)
    int idspst = 0;  // current section: 1 DVAR, 2 NDVAR, 3 COARSE, 4 SYM, 5 PLINK
    int ipspdv = 1;  // next free position of IDSPDV
    int ipspnd = 1;  // next free position of IDSPNV
    int indspl = 1;  // next free position of IDSPLK

    // DSELECT
    int indslt = 0;               // DSELECT first lines read
    int indslv = 0;               // last used position of IDSLCV
    bool dselect_dvar_open = false;  // a DVAR line opened the list of this DSELECT

    // FINDEX and FINDEXN
    int infndx = 0;          // entries stored (rows of IDFNDX, JFINDX, IFINDX)
    int findex_length = 0;   // characters stored in the text row being read
    int findex_first_errors = 0;  // failed fields of the entry's first line

    void reset() { *this = DomainSelectionReaderState{}; }
};
extern DomainSelectionReaderState domain_selection_reader;

}  // namespace kelvora
