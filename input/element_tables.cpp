// Element table preparation: shell orientation defaults and composite
// split, final ids of the properties created for CELAS2/CDAMP2/CMASS2, and
// the diagonal mass flag.
#include "input/element_tables.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/unit_table.hpp"

namespace kelvora {

namespace {

constexpr int kIdpropWidth = 4;
constexpr int kPcompCode = 13;

std::size_t at(int row, int width, int col) {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(col - 1);
}

// True when a PCOMP row of IDPROP carries pid.
bool is_composite(int pid, std::span<const int> idprop, int nidprop) {
    for (int r = 1; r <= nidprop; ++r) {
        if (idprop[at(r, kIdpropWidth, 2)] == pid && idprop[at(r, kIdpropWidth, 3)] == kPcompCode)
            return true;
    }
    return false;
}

// One shell kind: orientation default, then kept rows compacted in place and
// composite rows appended to the twin tables.
void split_shells(std::span<int> id, std::span<int> conn, std::span<double> real,
                  std::span<int> cid, std::span<int> cconn, std::span<double> creal, int width,
                  std::span<const int> idprop, int nidprop, int n, int theta_int,
                  double theta_real, int& kept, int& comp) {
    kept = 0;
    comp = 0;
    // Composite ids are looked up once per distinct property id.
    std::unordered_map<int, bool> composite;
    for (int i = 1; i <= n; ++i) {
        int& flag = conn[at(i, width, width)];
        double angle = real[at(i, 2, 1)];
        const double offset = real[at(i, 2, 2)];
        if (theta_int == -1 && flag == -2) {
            flag = -1;
            angle = theta_real;
        } else if (theta_int >= 0 && flag == -2) {
            flag = theta_int;
        }
        const int pid = conn[at(i, width, 1)];
        auto found = composite.find(pid);
        if (found == composite.end())
            found = composite.emplace(pid, is_composite(pid, idprop, nidprop)).first;
        int& count = found->second ? comp : kept;
        std::span<int> to_id = found->second ? cid : id;
        std::span<int> to_conn = found->second ? cconn : conn;
        std::span<double> to_real = found->second ? creal : real;
        ++count;
        // Kept rows only move down (count <= i), so nothing is overwritten
        // before it is read.
        if (found->second || count != i) {
        std::copy_n(id.begin() + at(i, 3, 1), 3, to_id.begin() + at(count, 3, 1));
        std::copy_n(conn.begin() + at(i, width, 1), width, to_conn.begin() + at(count, width, 1));
        }
        to_real[at(count, 2, 1)] = angle;
        to_real[at(count, 2, 2)] = offset;
    }
}

struct ScalarKind {
    const char* routine;
    int type_code;
    const char* element2;  // CELAS2
    const char* element1;  // CELAS1
    const char* property;  // PELAS
};

void write_explanation(int out, const ScalarKind& k) {
    const std::string e2 = k.element2, e1 = k.element1, p = k.property;
    fprint(out, "(/5X,'INFORMATIONAL MESSAGE FROM SUBROUTINE ',A10/)", std::string(k.routine));
    const std::string lines[] = {
        e1 + " AND " + p + " DATA WERE CREATED TO REPLACE " + e2 + " ",
        "DATA. THE ID USED FOR " + e1 + " IS THE SAME AS THE " + e2 + ".",
        "THE ID OF " + p + " COULD BE EITHER THE SAME AS THE " + e2,
        "OR AN ARBITRARY NUMBER. ",
        "THE ID USED.",
        "NOTE: THE USEFULNESS OF THE " + p + " ID IS THAT WITH IT",
        "THE PROPERTIES OF THE " + e2 + " ELEMENT CAN BE DESIGNED",
        "BY REFERENCING THE " + p + ".",
    };
    for (const std::string& line : lines) fprint(out, "(5X,A)", line);
    unit_write(out, "");
}

void convert_scalar(const ScalarKind& k, std::span<int> table, std::span<int> idprop, int nelem,
                    int nidprop, int out, int& info) {
    if (nidprop <= 0) return;
    int m = 0;
    std::unordered_set<int> ids;
    for (int r = 1; r <= nidprop; ++r) {
        const int pid = idprop[at(r, kIdpropWidth, 2)];
        m = std::max(m, pid);
        ids.insert(pid);
    }
    // Rows of the element table holding each placeholder, in order; each
    // created property takes the first one not yet taken.
    std::unordered_map<int, std::vector<int>> holders;
    for (int i = 1; i <= nelem; ++i) {
        const int pid = table[at(i, 5, 1)];
        if (pid < 0) holders[pid].push_back(i);
    }
    std::unordered_map<int, std::size_t> taken;
    int same = 0, other = 0;
    bool first = true;
    for (int r = 1; r <= nidprop; ++r) {
        int& pid = idprop[at(r, kIdpropWidth, 2)];
        if (pid >= 0 || idprop[at(r, kIdpropWidth, 3)] != k.type_code) continue;
        if (first) {
            first = false;
            ++info;
            write_explanation(out, k);
        }
        const int old_id = pid;
        const int e = -old_id;
        int new_id;
        if (!ids.contains(e)) {
            new_id = e;
            ++same;
        } else {
            new_id = ++m;
            ++other;
        }
        ids.insert(new_id);
        pid = new_id;
        const auto h = holders.find(old_id);
        if (h != holders.end()) {
            std::size_t& next = taken[old_id];
            if (next < h->second.size()) table[at(h->second[next++], 5, 1)] = new_id;
        }
    }
    if (same + other > 0) {
        ++info;
        const std::string e2 = k.element2, p = k.property;
        fprint(out, "(5X,A,I8)", "TOTAL NUMBER OF " + p + " CREATED FOR " + e2 + ":", same + other);
        fprint(out, "(5X,A,I8)",
               "TOTAL NUMBER OF " + p + " CREATED FOR " + e2 + " THAT USE " + e2 + " ID:       ",
               same);
        fprint(out, "(5X,A,I8)",
               "TOTAL NUMBER OF " + p + " CREATED FOR " + e2 + " THAT DO NOT USE " + e2 + " ID:",
               other);
        unit_write(out, "");
    }
}

// A value that is not a number counts as not zero.
bool nonzero(double v) { return !(v == 0.0); }

// Products of inertia, unequal moments of inertia or an offset in ten
// CONM2-like values.
bool coupled_point_mass(const double* v) {
    return nonzero(v[5]) || nonzero(v[7]) || nonzero(v[8]) || !(v[4] == v[6] && v[4] == v[9]) ||
           nonzero(v[0]) || nonzero(v[1]) || nonzero(v[2]);
}

bool composite_offset(std::span<const int> conn, int width, std::span<const double> real,
                      int n, const DiagonalMassModel& m) {
    for (int i = 1; i <= n; ++i) {
        const int row = conn[at(i, width, 1)];
        double sum = real[at(i, 2, 2)];
        if (row > 0) sum += m.prop[at(row, m.prop_width, 4)] + 0.5 * m.prop[at(row, m.prop_width, 8)];
        if (nonzero(sum)) return true;
    }
    return false;
}

bool any_offset(std::span<const double> real, int n) {
    for (int i = 1; i <= n; ++i)
        if (nonzero(real[at(i, 2, 2)])) return true;
    return false;
}

bool coupled(const DiagonalMassModel& m) {
    if (m.coupmass == 1) return true;
    if (m.ncmass > 0 || m.nm2uu > 0) return true;
    for (int i = 1; i <= m.nbar; ++i)
        if (m.ibeam[at(i, 6, 4)] != 0 || m.ibeam[at(i, 6, 5)] != 0) return true;
    for (int i = 1; i <= m.nbar; ++i)
        for (int c = 4; c <= 9; ++c)
            if (nonzero(m.rbeam[at(i, 9, c)])) return true;
    for (int i = 1; i <= m.nconm2; ++i)
        if (coupled_point_mass(&m.rconm2[at(i, 10, 1)])) return true;
    if (m.nconm3 > 0) {
        for (int r = 1; r <= m.nidprop; ++r) {
            if (m.idprop[at(r, kIdpropWidth, 3)] != 6) continue;
            const int row = m.idprop[at(r, kIdpropWidth, 1)];
            if (row > 0 && coupled_point_mass(&m.prop[at(row, m.prop_width, 1)])) return true;
        }
    }
    if (any_offset(m.rquad4, m.nquad4)) return true;
    if (composite_offset(m.icomp4, 6, m.rcomp4, m.ncomp4, m)) return true;
    if (composite_offset(m.icomp3, 5, m.rcomp3, m.ncomp3, m)) return true;
    return any_offset(m.rtria3, m.ntria3);
}

}  // namespace

void kv12sp(std::span<int> idq4, std::span<int> iquad4, std::span<double> rquad4,
            std::span<int> idtri3, std::span<int> itria3, std::span<double> rtria3,
            std::span<int> idcmp4, std::span<int> icomp4, std::span<double> rcomp4,
            std::span<int> idcmp3, std::span<int> icomp3, std::span<double> rcomp3,
            std::span<const int> idprop, int nquad4, int ntria3, ShellTableCounts& counts,
            int nidprop, int theta_int, double theta_real) {
    split_shells(idq4, iquad4, rquad4, idcmp4, icomp4, rcomp4, 6, idprop, nidprop, nquad4,
                 theta_int, theta_real, counts.quad4, counts.comp4);
    split_shells(idtri3, itria3, rtria3, idcmp3, icomp3, rcomp3, 5, idprop, nidprop, ntria3,
                 theta_int, theta_real, counts.tria3, counts.comp3);
}

void kv12e2(std::span<int> ielas1, std::span<int> idprop, int nelem, int nidprop, int out,
            int& info) {
    convert_scalar({"KV12E2", 5, "CELAS2", "CELAS1", "PELAS"}, ielas1, idprop, nelem, nidprop,
                   out, info);
}

void kv12d2(std::span<int> idamp1, std::span<int> idprop, int nelem, int nidprop, int out,
            int& info) {
    convert_scalar({"KV12D2", 9, "CDAMP2", "CDAMP1", "PDAMP"}, idamp1, idprop, nelem, nidprop,
                   out, info);
}

void kv12m2(std::span<int> imass1, std::span<int> idprop, int nelem, int nidprop, int out,
            int& info) {
    convert_scalar({"KV12M2", 10, "CMASS2", "CMASS1", "PMASS"}, imass1, idprop, nelem, nidprop,
                   out, info);
}

int kv12cm(const DiagonalMassModel& model) {
    if (coupled(model)) return 0;
    return model.nbeam > 0 ? 0 : 1;
}

}  // namespace kelvora
