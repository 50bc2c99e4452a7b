// One call of the input phase kv1200 with its arguments held together.
#pragma once

#include <array>

#include "input/input_driver.hpp"
#include "run/commons.hpp"

namespace kelvora {

// The arguments of one call of kv1200, with the main driver's start values.
struct InputPhaseCall {
    int irstrt = 0, icycle = 0, ichkpt = 0, ianals = 0, isolop = 7;
    std::array<CharBlock<72>, 20> slabel{};
    std::array<CharBlock<72>, 10> clabel{};
    int iecho = 0, iters = 0, ipost = 0, iextmx = 0, iopt12 = 0, imprnt = 0;
    int iopt14 = 0, iopt15 = 0, iopt16 = 0, iopt17 = 0, isnsout = 0;
    int iopt19 = 0, iopt20 = 0, iopt21 = 0, iopt22 = 0, iopt23 = 0, iopt24 = 0;
    int idesop = -1, iopt26 = 0, itopo = 0, ishape = 0, itapel = 0, itsmoo = -1, iscrpr = 0;
    std::array<int, 11> isurf{};
    int isspre = 0, ierr = 0, iwarn = 0, info = 0;
    void run() {
        kv1200(irstrt, icycle, ichkpt, ianals, isolop, slabel, clabel, iecho, iters, ipost, iextmx,
               iopt12, imprnt, iopt14, iopt15, iopt16, iopt17, isnsout, iopt19, iopt20, iopt21,
               iopt22, iopt23, iopt24, idesop, iopt26, itopo, ishape, itapel, itsmoo, iscrpr,
               isurf, isspre, ierr, iwarn, info);
    }
};

}  // namespace kelvora
