// Optimizer parameter defaults that depend on the kind of design.
#include "design/optimizer_defaults.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "input/input_messages.hpp"
#include "input/optimizer_parameters.hpp"
#include "run/fatal.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12DO";

// IOPRM words.
constexpr int kDesmax = 1;
constexpr int kImatch = 5;
constexpr int kItrmop = 11;
constexpr int kOptm = 12;
constexpr int kItmax = 14;
constexpr int kMethod = 16;
constexpr int kRshlapp = 45;
constexpr int kRcompapp = 46;
constexpr int kTenopt = 47;

// ROPRM words.
constexpr int kConv1 = 3;
constexpr int kConv2 = 4;
constexpr int kConvdv = 6;
constexpr int kConvcn = 12;
constexpr int kReduc1 = 18;
constexpr int kReduc2 = 19;
constexpr int kTmin = 21;
constexpr int kDelt = 22;
constexpr int kDtmin = 23;
constexpr int kDabobj = 48;
constexpr int kDelobj = 49;

// The parameter tables with their given-flags, words counted from 1.
struct Parameters {
    std::span<std::int32_t> io;
    std::span<double> ro;
    std::span<const std::int32_t> kio;
    std::span<const std::int32_t> kro;

    static std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }
    std::int32_t& i(int k) { return io[at(k)]; }
    double& r(int k) { return ro[at(k)]; }
    bool int_given(int k) const { return kio[at(k)] != 0; }
    bool real_given(int k) const { return kro[at(k)] != 0; }

    // A default goes only into a word the deck did not give.
    void int_default(int k, std::int32_t v) {
        if (!int_given(k)) i(k) = v;
    }
    void real_default(int k, double v) {
        if (!real_given(k)) r(k) = v;
    }
};

// One message of the XSV order check: the two values it compares.
void order_error(int code, double first, double second) {
    const std::array<double, 2> rarg = {first, second};
    kv1299(kRoutine, code, {}, rarg);
}

}  // namespace

int optimizer_matching_kind(int matching, int all) {
    if (matching >= 1 && all == matching) return 1;
    if (matching == 0 && all > 0) return 2;
    if (matching >= 1 && all > matching) return 3;
    return 0;
}

void kv12do(std::span<std::int32_t> ioprm, std::span<double> roprm,
            std::span<const std::int32_t> kioprm, std::span<const std::int32_t> kroprm,
            std::span<double> rdmt, double xsv1, double xsv2, double xsv3, int ntprop,
            int topology, int ndtgrid, int split, int matching_kind, int& iwarn, int& ierr) {
    const auto n = static_cast<std::size_t>(kOptimizerParams);
    if (ioprm.size() < n || roprm.size() < n || kioprm.size() < n || kroprm.size() < n)
        kv0998(" PROGRAMMING ERROR IN KV12DO: OPTIMIZER PARAMETER TABLES SHORTER THAN 60 WORDS");
    if (ntprop < 0 ||
        rdmt.size() < static_cast<std::size_t>(ntprop) * static_cast<std::size_t>(kRdmtWidth))
        kv0998(" PROGRAMMING ERROR IN KV12DO: RDMT SHORTER THAN ITS TPROP ROWS");

    // The solver parameters must decrease strictly: XSV1 > XSV2 > XSV3. The
    // comparisons are written so that a NaN passes.
    ierr = 0;
    if (xsv1 <= xsv2) {
        ++ierr;
        order_error(129422, xsv1, xsv2);
    }
    if (xsv1 <= xsv3) {
        ++ierr;
        order_error(129423, xsv1, xsv3);
    }
    if (xsv3 >= xsv2) {
        ++ierr;
        order_error(129424, xsv2, xsv3);
    }

    Parameters p{ioprm, roprm, kioprm, kroprm};
    if (topology == 1) {
        // The topology optimizer's own iteration and convergence settings.
        p.int_default(kDesmax, 15);
        p.int_default(kOptm, 1);
        p.int_default(kItrmop, 3);
        p.int_default(kItmax, 100);
        p.real_default(kConv1, 0.001);
        p.real_default(kConv2, 0.001);
        p.real_default(kConvdv, 0.0001);
        p.real_default(kConvcn, 0.001);
        p.real_default(kDelt, 1.0E-6);
        p.real_default(kDtmin, 0.2);
        p.real_default(kTmin, 0.0);
        p.real_default(kReduc1, 0.5);
        p.real_default(kReduc2, 0.75);
        p.real_default(kDabobj, 1.0E-5);
        p.real_default(kDelobj, 1.0E-5);
    } else {
        // Topography (DTGRID) and split designs run the same optimizer.
        if (ndtgrid > 0 || split > 0) p.int_default(kOptm, 1);
        // Matching together with index responses: matching through IMATCH
        // is switched off.
        if (p.i(kImatch) != 0 && matching_kind == 3) {
            p.i(kImatch) = 0;
            ++iwarn;
            kv1299(kRoutine, -129597);
        }
        if (matching_kind == 1 || matching_kind == 3) {
            p.real_default(kConv2, 1.0E-6);
            p.real_default(kConvdv, 1.0E-6);
            p.real_default(kDabobj, 1.0E-6);
        }
        if (p.int_given(kTenopt) && p.i(kTenopt) == 1) {
            p.int_default(kRshlapp, 1);
            p.int_default(kRcompapp, 1);
        }
    }

    // TPROP words 2, 3 and 4 (minimum, DELT, DTMIN) not given on the entry
    // hold -1.0 and take the optimizer's values.
    for (int t = 0; t < ntprop; ++t) {
        const std::size_t row = static_cast<std::size_t>(t) * static_cast<std::size_t>(kRdmtWidth);
        const int from[3] = {kTmin, kDelt, kDtmin};
        for (int k = 0; k < 3; ++k) {
            double& w = rdmt[row + 1 + static_cast<std::size_t>(k)];
            if (w == -1.0) w = p.r(from[k]);
        }
    }

    if (p.i(kOptm) == 1) p.int_default(kMethod, 3);
}

}  // namespace kelvora
