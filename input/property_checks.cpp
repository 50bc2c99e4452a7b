// Value checks of PSHELL transverse-shear materials, PCOMP layers and
// PSOLID material coordinate systems.
#include "input/property_checks.hpp"

#include <cstddef>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {
namespace {

constexpr int kIdpropCols = 4;
constexpr int kIdmatCols = 4;
constexpr int kIdcordCols = 4;
constexpr int kRmat1Cols = 10;
constexpr int kRmat2Cols = 15;
constexpr int kRmat8Cols = 18;

constexpr int kPshell = 3;
constexpr int kPsolid = 4;
constexpr int kPcomp = 13;
constexpr int kHill = 1;

// Cell (row, col) of a flat table of `ncol` columns, both 1-based; rows
// outside the span read as 0 so that a stray index never reads past the
// table.
template <typename T>
T cell(std::span<T> t, int ncol, int row, int col) {
    if (row < 1 || col < 1 || col > ncol) return T{};
    const std::size_t k = static_cast<std::size_t>(row - 1) * ncol + (col - 1);
    return k < t.size() ? t[k] : T{};
}

template <typename T>
T* cell_ptr(std::span<T> t, int ncol, int row, int col) {
    if (row < 1 || col < 1 || col > ncol) return nullptr;
    const std::size_t k = static_cast<std::size_t>(row - 1) * ncol + (col - 1);
    return k < t.size() ? &t[k] : nullptr;
}

// What a material index of the property table names: type code, row in its
// kind's real table and material id; type 0 when the index or the kind's
// row lies outside the tables (the row then counts as no known kind).
struct MaterialRef {
    int type = 0;
    int row = 0;
    int id = 0;
};

MaterialRef material(std::span<const int> idmat, int nmat, int index, int nmat1, int nmat2,
                     int nmat8) {
    MaterialRef m;
    if (index < 1 || index > nmat) return m;
    m.type = cell(idmat, kIdmatCols, index, 2);
    m.row = cell(idmat, kIdmatCols, index, 3);
    m.id = cell(idmat, kIdmatCols, index, 4);
    const int count = m.type == 1 ? nmat1 : m.type == 2 ? nmat2 : m.type == 8 ? nmat8 : -1;
    if (count >= 0 && (m.row < 1 || m.row > count)) m.type = 0;
    return m;
}

void message(int code, int a, int b = 0, int c = 0) {
    const int iarg[3] = {a, b, c};
    kv1299("KV12P4", code, iarg);
}

}  // namespace

void kv12pp(std::span<const int> idprop, std::span<const int> iprop, std::span<const double>,
            std::span<const int> idmat, std::span<const double> rmat1, std::span<const double>,
            std::span<const double> rmat8, int nprop, int niprop, int lip, int, int nmat,
            int nmat1, int nmat2, int nmat8, int& nerr) {
    for (int i = 1; i <= nprop; ++i) {
        if (cell(idprop, kIdpropCols, i, 3) != kPshell) continue;
        const int pid = cell(idprop, kIdpropCols, i, 2);
        const int row = cell(idprop, kIdpropCols, i, 1);
        if (row < 1 || row > niprop) continue;
        const int mid3 = cell(iprop, lip, row, 3);
        if (mid3 == 0) continue;
        const MaterialRef m = material(idmat, nmat, mid3, nmat1, nmat2, nmat8);
        if (m.type == 1) {
            if (!(cell(rmat1, kRmat1Cols, m.row, 3) > 0.0)) {
                const int iarg[2] = {m.id, pid};
                kv1299("KV12PP", 129070, iarg);
                ++nerr;
            }
        } else if (m.type == 8) {
            if (!(cell(rmat8, kRmat8Cols, m.row, 5) > 0.0) ||
                !(cell(rmat8, kRmat8Cols, m.row, 6) > 0.0)) {
                const int iarg[2] = {m.id, pid};
                kv1299("KV12PP", 129072, iarg);
                ++nerr;
            }
        } else if (m.type != 2) {
            ++nerr;
            const int out = kvc11i(4);
            fprint(out, "(1X)");
            fprint(out, "(1X,A)", "     ERROR FROM KV12PP.");
            fprint(out, "(1X,A)", "     INCORRECT MATERIAL TYPE FOR MID3");
            fprint(out, "(1X,A,I12)", "     PSHELL ID IS :", pid);
            fprint(out, "(1X)");
        }
    }
}

void kv12p4(std::span<const int> idprop, std::span<int> iprop, std::span<double> prop,
            std::span<const int> idmat, std::span<const double> rmat1,
            std::span<const double> rmat2, std::span<const double> rmat8, int nprop, int niprop,
            int lip, int lp, int nmat, int nmat1, int nmat2, int nmat8, int ntemp, int findexck,
            int cm1she, int& nerr, int& nwarn) {
    const std::span<const int> ciprop = iprop;
    const std::span<const double> cprop = prop;
    for (int i = 1; i <= nprop; ++i) {
        if (cell(idprop, kIdpropCols, i, 3) != kPcomp) continue;
        const int pid = cell(idprop, kIdpropCols, i, 2);
        const int own = cell(idprop, kIdpropCols, i, 1);
        if (own < 1 || own > niprop) continue;
        const bool symmetric = cell(ciprop, lip, own, 6) > 0;
        const int theory = cell(ciprop, lip, own, 5);
        int n = cell(ciprop, lip, own, 8);
        if (symmetric) n /= 2;

        for (int c = 8; c <= 10; ++c)
            if (double* p = cell_ptr(prop, lp, own, c)) *p = 0.0;
        double total = 0.0;
        double mass = 0.0;
        // A layer without a material takes the density of the layer before
        // it in the same laminate; each PCOMP starts from 0.
        double rho = 0.0;
        int k = 0, a = 0, s = 0, w = 0;

        int row = own;
        for (int m = 1; m <= n; ++m) {
            if (m > 1) {
                row = cell(ciprop, lip, row, 4);
                if (row < 1 || row > niprop) {
                    ++nerr;
                    kv0998(" KV21P4: POINTER INCORRECT");
                }
            }
            double t = cell(cprop, lp, row, 1);
            if (symmetric) t *= 2.0;
            const int index = cell(ciprop, lip, row, 1);
            if (index != 0) {
                const MaterialRef mat = material(idmat, nmat, index, nmat1, nmat2, nmat8);
                const bool request = cell(ciprop, lip, row, 3) != 0 && theory != 0;
                int* request_field = cell_ptr(iprop, lip, row, 3);
                if (mat.type == 8) {
                    ++a;
                    const double g1z = cell(rmat8, kRmat8Cols, mat.row, 5);
                    const double g2z = cell(rmat8, kRmat8Cols, mat.row, 6);
                    if (g1z < 0.0 || g2z < 0.0) {
                        message(129160, mat.id, pid, m);
                        ++nerr;
                    }
                    if ((g1z == 0.0) != (g2z == 0.0)) {
                        message(129172, mat.id, pid, m);
                        ++nerr;
                    }
                    if (g1z != 0.0 || g2z != 0.0) ++s;
                    if (cell(rmat8, kRmat8Cols, mat.row, 8) != 0.0 ||
                        cell(rmat8, kRmat8Cols, mat.row, 9) != 0.0)
                        ++w;
                    rho = cell(rmat8, kRmat8Cols, mat.row, 7);
                    if (request) {
                        const double xt = cell(rmat8, kRmat8Cols, mat.row, 11);
                        const double xc = cell(rmat8, kRmat8Cols, mat.row, 12);
                        const double yt = cell(rmat8, kRmat8Cols, mat.row, 13);
                        const double yc = cell(rmat8, kRmat8Cols, mat.row, 14);
                        const double ss = cell(rmat8, kRmat8Cols, mat.row, 15);
                        if (xt == 0.0 || xc == 0.0 || yt == 0.0 || yc == 0.0 || ss == 0.0) {
                            if (findexck == 1) {
                                if (request_field) *request_field = 0;
                            } else {
                                message(129163, mat.id, pid, m);
                                ++nerr;
                            }
                        }
                        if (theory == kHill && (xt != -xc || yt != -yc)) {
                            message(129162, mat.id, pid, m);
                            ++nerr;
                        }
                    }
                } else if (mat.type == 1) {
                    ++k;
                    rho = cell(rmat1, kRmat1Cols, mat.row, 4);
                    if (cell(rmat1, kRmat1Cols, mat.row, 5) != 0.0) ++w;
                    if (request) {
                        const double st = cell(rmat1, kRmat1Cols, mat.row, 7);
                        const double sc = cell(rmat1, kRmat1Cols, mat.row, 8);
                        const double ss = cell(rmat1, kRmat1Cols, mat.row, 9);
                        if (st == 0.0 || sc == 0.0 || ss == 0.0) {
                            if (findexck == 1) {
                                if (request_field) *request_field = 0;
                            } else {
                                message(129164, mat.id, pid, m);
                                ++nerr;
                            }
                        }
                        if (theory == kHill && st != -sc) {
                            message(129167, mat.id, pid, m);
                            ++nerr;
                        }
                    }
                } else if (mat.type == 2) {
                    rho = cell(rmat2, kRmat2Cols, mat.row, 7);
                } else {
                    rho = 0.0;
                }
            }
            total += t;
            mass += t * rho;
        }

        if (n >= 1) {
            if (s != 0 && s != a) {
                message(129159, pid, s, a);
                ++nerr;
            }
            if (ntemp > 0 && w != 0) {
                if (w != k + a) {
                    message(129169, pid, w, k + a);
                    ++nerr;
                }
                if (cell(cprop, lp, own, 6) == 0.0) {
                    message(-129170, pid);
                    ++nwarn;
                }
            }
        }

        const bool shear = cm1she != 0 ? s != 0 : (s != 0 || k == n);
        if (double* p = cell_ptr(prop, lp, own, 8)) *p = total;
        // Without thickness there is no mean density; 0 stands for it.
        if (double* p = cell_ptr(prop, lp, own, 9)) *p = total != 0.0 ? mass / total : 0.0;
        if (double* p = cell_ptr(prop, lp, own, 10)) *p = shear ? 1.0 : 0.0;
    }
}

void kv12mc(std::span<const int> idcord, int ncord, std::span<const int> idprop,
            std::span<const int> iprop, int lip, int nprop, int niprop, int& nerr) {
    for (int i = 1; i <= nprop; ++i) {
        if (cell(idprop, kIdpropCols, i, 3) != kPsolid) continue;
        const int row = cell(idprop, kIdpropCols, i, 1);
        if (row < 1 || row > niprop) continue;
        const int cid = cell(iprop, lip, row, 2);
        if (cid <= 0 || cid > ncord || cell(idcord, kIdcordCols, cid, 1) != cid) continue;
        const int type = cell(idcord, kIdcordCols, cid, 2);
        if (type != 2 && type != 5) {
            const int iarg[1] = {cell(idprop, kIdpropCols, i, 2)};
            kv1299("KV12MC", 128002, iarg);
            ++nerr;
        }
    }
}

}  // namespace kelvora
