// The plausibility check of the PSHELL bending entry.
#include "design/pshell_bending_check.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "input/input_messages.hpp"
#include "run/fatal.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12CP";
constexpr int kIdpropWidth = 4;
constexpr int kPshell = 3;

// Field 6 holds the factor 1.0 where the stiffness belongs: F is 1.0 and
// differs from T**3/12 by more than a fifth of it.
bool factor_for_stiffness(double f, double d) {
    return std::fabs(f - 1.0) < 1.0E-6 && std::fabs(f - d) / d > 0.2;
}

// Field 6 holds the stiffness T**3/12 where the factor belongs. A bulk
// field carries the value to a few significant digits, so agreement is
// taken to 1.0E-3 of D; and when D itself is close to the usual factor 1.0
// a factor and a stiffness cannot be told apart, so nothing is reported
// unless D differs from 1.0 by more than a fifth of D (the bound of the
// check without the option).
bool stiffness_for_factor(double df, double d) {
    return std::fabs(df - d) <= 1.0E-3 * d && std::fabs(d - 1.0) > 0.2 * d;
}

}  // namespace

void kv12cp(std::span<const std::int32_t> idprop, std::span<const double> prop,
            std::span<const std::int32_t> /*iprop*/, int /*iprop_width*/, int prop_width,
            int nprop, int /*nprop_rows*/, int compat, int& cleared, int& ierr) {
    cleared = 0;
    if (nprop <= 0) return;
    const auto rows = static_cast<std::size_t>(nprop);
    if (prop_width < 3 || idprop.size() < rows * kIdpropWidth ||
        prop.size() < rows * static_cast<std::size_t>(prop_width))
        kv0998(" PROGRAMMING ERROR IN KV12CP: PROPERTY TABLES SHORTER THAN THEIR ROWS");

    for (std::size_t i = 0; i < rows; ++i) {
        if (idprop[i * kIdpropWidth + 2] != kPshell) continue;
        const std::size_t row = i * static_cast<std::size_t>(prop_width);
        const double t = prop[row + 1];
        const double f = prop[row + 2];
        if (!(t > 0.0)) continue;
        const double d = t * t * t / 12.0;
        const std::array<int, 2> iarg = {0, idprop[i * kIdpropWidth + 1]};
        if (compat == 0) {
            if (factor_for_stiffness(f, d)) {
                ++ierr;
                const std::array<double, 3> rarg = {t, f, d};
                kv1299(kRoutine, 129236, iarg, rarg);
            }
        } else if (compat > 0) {
            const double df = f / d;
            if (stiffness_for_factor(df, d)) {
                ++ierr;
                const std::array<double, 3> rarg = {t, df, d};
                kv1299(kRoutine, 129427, iarg, rarg);
            }
        }
    }
}

}  // namespace kelvora
