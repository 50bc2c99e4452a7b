// The input phase driver: turns the input deck into the named arrays and
// COMMON values that the later phases read.
#pragma once

#include <span>

#include "run/commons.hpp"

namespace kelvora {

// The input phase. The arguments are the main driver's variables, read and
// written by the stages that own them:
//   irstrt    restart request (RESTART statement)
//   icycle    design cycle to restart from
//   ichkpt    checkpoint request (CHKPNT)
//   ianals    run type: 0 design, 1 check, 2 analysis, 3 sensitivity, 4 reduce
//   isolop    compatibility option of the SOL statement (cleared at entry)
//   slabel, clabel  loadcase and combination labels (blanked at entry)
//   iecho     echo request (the ECHO statement)
//   iters     design-cycle request
//   ipost     post-processing format code
//   iextmx    external-matrix code (EXTERNAL statement)
//   iopt12, imprnt, iopt14..iopt17, isnsout (sensitivity output request),
//   iopt19..iopt24, idesop (design option, -1 at entry), iopt26
//             solution control results handed to later phases
//   itopo     topology flag (0 at entry)
//   ishape    shape-check level; itapel PARAM TAPELB; itsmoo PARAM TSMOOT
//             (-1 at entry)
//   iscrpr    result of the bulk prescan; isurf (11 words); isspre result of
//             the solution control prescan
//   ierr, iwarn, info  the run's error, warning and information counts,
//             added to (never cleared)
//
// The stages run in a fixed order. Built so far: the scratch copy of the
// deck and the first pass up to BEGIN BULK with every INCLUDE file expanded
// (TITLE and SUBTITLE into kvc00t, the echo request, the page layout), after
// which the scratch copy is rewound as the deck every later reader reads;
// an error there ends the phase; then the job name. The title page, the
// executive, solution control and bulk data stages, the creation of the
// named arrays, the readers, the checks and the end block's write-back come
// with their stages. However the phase ends, the scratch copy is deleted
// (also when a fatal stop passes through).
void kv1200(int& irstrt, int& icycle, int& ichkpt, int& ianals, int& isolop,
            std::span<CharBlock<72>, 20> slabel, std::span<CharBlock<72>, 10> clabel, int& iecho,
            int& iters, int& ipost, int& iextmx, int& iopt12, int& imprnt, int& iopt14,
            int& iopt15, int& iopt16, int& iopt17, int& isnsout, int& iopt19, int& iopt20,
            int& iopt21, int& iopt22, int& iopt23, int& iopt24, int& idesop, int& iopt26,
            int& itopo, int& ishape, int& itapel, int& itsmoo, int& iscrpr, std::span<int, 11> isurf,
            int& isspre, int& ierr, int& iwarn, int& info);

}  // namespace kelvora
