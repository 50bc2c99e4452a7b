// Cross-reference of the frequency-response and random-response input:
// RLOAD1/2/3, DAREA, DELAY, DPHASE, FREQ/FREQ1/FREQ2, TABDMP1, TABLED1-4,
// RANDPS, RANDT1, RCROSS and TABRND1. Every set, table, grid, element and
// loadcase identification these tables hold becomes an internal number
// (0 for a blank field or an undefined reference, which is reported and
// counted), and every RCROSS element response request is checked against
// what its element can give.
//
// Tables are named arrays of the input phase, passed as XrefTable views:
// rows of nw words, n rows (row r, column c at (r-1)*nw + c-1). A view whose
// span is shorter than nw*n is a wrong call and ends the run.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// One named integer table: its words, its row width and its row count.
struct XrefTable {
    std::span<std::int32_t> t;
    int nw = 2;
    int n = 0;
};

// The directories the step searches. Set directories (iddloa ... idtrt1
// except iddtbl) hold the internal set number in column 1 and the set id in
// column 2, ascending on it; their width is whatever the driver keeps (2 or
// 3). iddtbl: 4 columns (internal number, table kind 1-4, row in its ITABLn
// table, table id); it is sorted on the id and numbered here. idgrid: 2
// columns (internal grid index, id), ascending on the id. idelem: 4 columns
// (internal number, type code, -, id), ascending on the id. idsub: 2 columns
// (internal loadcase number = row, loadcase id). isub: the loadcase records
// (nw = record length), word 22 the analysis type.
struct FrequencyDirectories {
    XrefTable idgrid, iddloa, idfreq, idtdmp, iddare, iddely, iddphs, iddtbl, idload, idgrav,
        idelem, idrand, idrcrs, idtrt1, idsub, isub;
};

// The entry tables the step rewrites in place (n = number of entries):
// irlod1/irlod2 8 columns, irlod3 3, ifreq 3, ifreq1/ifreq2 2, iarea/idelay/
// iphase 3, itbdmp 4, itabl1-4 3, irndps 4, irndt1 2, ircros 8, itrnd1 5.
struct FrequencyEntries {
    XrefTable irlod1, irlod2, irlod3, ifreq, ifreq1, ifreq2, iarea, idelay, iphase, itbdmp,
        itabl1, itabl2, itabl3, itabl4, irndps, irndt1, ircros, itrnd1;
};

// The input phase calls this once, after the element, material, coordinate
// system and static load steps and before kv12tl and kv12fq: it sorts and
// numbers IDDTBL, replaces the references of RLOAD1/2/3, DAREA, DELAY,
// DPHASE, FREQ/FREQ1/FREQ2, TABDMP1, TABLED1-4, RANDPS, RANDT1, RCROSS and
// TABRND1 by internal numbers, checks that RANDPS loadcases are frequency
// response loadcases (129658) and checks every RCROSS element request
// (kv12it). ierr is set to 0 on entry and counts this step's errors (the
// driver adds it to the phase total once); nwarn (the phase's warning total)
// is raised by the warnings.
void kv12df(FrequencyDirectories& dir, FrequencyEntries& ent, int& nwarn, int& ierr);

// Checks one RCROSS element response request: response type rtype (3 FORCE,
// 6 STRAIN, 7 STRESS), element type code etype (column 2 of IDELEM), item
// code, the RCROSS SID and the external element id. Prints 129565, -129566,
// 129567 or 129990 under "KV12IT"; an error adds 1 to ierr, a warning 1 to
// nwarn. Changes no table. Called by kv12df for every RCROSS element triple
// whose element exists.
void kv12it(int rtype, int etype, int item, int sid, int element_id, int& ierr, int& nwarn);

}  // namespace kelvora
