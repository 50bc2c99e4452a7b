// Material directories, property numbering and the resolution of the
// references held by the integer property table.
#include "input/property_cross_reference.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "data/unit_table.hpp"
#include "input/cross_reference_services.hpp"
#include "input/design_property_lookup.hpp"
#include "input/entry_codes.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {
namespace {

constexpr int kProd = 1, kPbar = 2, kPshell = 3, kPsolid = 4, kPelas = 5, kPconm3 = 6,
              kPhbdy = 7, kPshear = 8, kPelash = 12, kPcomp = 13, kPaxis = 14, kPbeam = 16;

std::array<int, 20> g_ordinals{};

// Word (row, col) of a flat table, 1-based; 0 outside the span.
int word(std::span<const int> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return 0;
    const std::size_t k = static_cast<std::size_t>(row - 1) * nw + (col - 1);
    return k < t.size() ? t[k] : 0;
}

int* word_ptr(std::span<int> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return nullptr;
    const std::size_t k = static_cast<std::size_t>(row - 1) * nw + (col - 1);
    return k < t.size() ? &t[k] : nullptr;
}

// Resolves one field of one IPROP row against a directory whose value is in
// `valcol` and key in `keycol`; the property id of IDPROP row `owner`
// names the referencing entry in the message.
struct Resolver {
    std::span<int> iprop;
    int lip;
    int niprop;
    std::span<int> idprop;
    int& nerr;

    void operator()(std::string_view kind, std::span<const int> dir, int nw, int nrow, int valcol,
                    int keycol, int row, int col, int owner) {
        if (row < 1 || row > niprop || col < 1 || col > lip) return;
        if (!word_ptr(iprop, lip, row, col) || !word_ptr(idprop, 4, owner, 1)) return;
        kv1231(kind, dir.data(), nw, nrow, valcol, keycol, "PROPERTY",
               iprop.data() + static_cast<std::size_t>(row - 1) * lip, lip, 1, col, col,
               idprop.data() + static_cast<std::size_t>(owner - 1) * 4, 4, 1, 2, nerr);
    }
};

// Rows of a PCOMP's layers: its own row first, then the chain of column 4.
// The walk stops early at a link that leaves the table.
template <typename F>
void walk_layers(std::span<const int> iprop, int lip, int niprop, int own, F&& each) {
    int n = word(iprop, lip, own, 8);
    if (word(iprop, lip, own, 6) > 0) n /= 2;
    int row = own;
    for (int m = 1; m <= n; ++m) {
        if (m > 1) row = word(iprop, lip, row, 4);
        if (row < 1 || row > niprop) return;
        each(row, m);
    }
}

void debug_lines(std::string_view what, int code) {
    const int out = kvc11i(4);
    fprint(out, "(1X)");
    fprint(out, "(A)", " *** ERROR FOR PROGRAM DEBBUGING ***");
    fprint(out, "(A)", " FROM: KV12MP.");
    fprint(out, "(A,I8)", what, code);
}

bool accepted(int type, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == type) return true;
    return false;
}

}  // namespace

std::array<int, 20>& property_ordinals() { return g_ordinals; }

void kv12mp(int ncord, int lip, int nprop, int niprop, const MaterialCounts& c,
            std::span<const int, 8> loadcases, std::span<int> idcord, std::span<int> idprop,
            std::span<int> iprop, std::span<int> idmat, std::span<int> idmat1,
            std::span<int> idmat2, std::span<int> idmat3, std::span<int> idmat8,
            std::span<int> idmat9, std::span<int> idhmat, std::span<int> idmat4,
            std::span<int> idmat5, std::span<int> idfndx, std::span<const int> jfindx,
            int& npshel, int& npsold, int& npcomp, int& npaxis, int nfndx, int& findex_kinds,
            int& nerr) {
    nerr = 0;
    // A directory or table shorter than its count is a caller's fault: work
    // on the rows that are there.
    const int nmat = std::min<int>(c.nmat, static_cast<int>(idmat.size() / 4));
    const int nhmat = std::min<int>(c.nhmat, static_cast<int>(idhmat.size() / 4));
    nfndx = std::min<int>(nfndx, static_cast<int>(idfndx.size() / 2));
    ncord = std::min<int>(ncord, static_cast<int>(idcord.size() / 4));
    nprop = std::min<int>(nprop, static_cast<int>(idprop.size() / 4));
    if (lip > 0) niprop = std::min<int>(niprop, static_cast<int>(iprop.size() / lip));

    struct Kind {
        const char* name;
        std::span<int> table;
        int count;
        int type;
    };
    auto place = [&](std::span<int> dir, int ndir, std::initializer_list<Kind> kinds, int code) {
        kv0432(dir.data(), 4, ndir, 1, 1);
        int next = 1;
        for (const Kind& k : kinds) {
            const int count = std::min<int>(k.count, static_cast<int>(k.table.size() / 3));
            if (count > 0)
                kv1232(k.name, k.table.data(), 3, count, 1, 3, 2, k.type, dir.data(), 4, ndir,
                       next, 3, 4, 1, 2, nerr);
            next += k.count;
        }
        if (next != ndir + 1) {
            const int iarg[1] = {next};
            kv1299("KV12MP", code, iarg);
        }
    };
    if (nmat > 0)
        place(idmat, nmat,
              {{"MAT1", idmat1, c.nmat1, 1},
               {"MAT2", idmat2, c.nmat2, 2},
               {"MAT3", idmat3, c.nmat3, 3},
               {"MAT8", idmat8, c.nmat8, 8},
               {"MAT9", idmat9, c.nmat9, 9}},
              120109);
    if (nhmat > 0)
        place(idhmat, nhmat, {{"MAT4", idmat4, c.nmat4, 4}, {"MAT5", idmat5, c.nmat5, 5}},
              120110);

    if (nmat > 0) {
        kv0433(idmat.data(), 4, nmat, 4);
        kv1234("MATERIAL", idmat.data(), 4, nmat, 4, nerr);
    }
    if (nhmat > 0) {
        kv0433(idhmat.data(), 4, nhmat, 4);
        kv1234("HEAT-MAT", idhmat.data(), 4, nhmat, 4, nerr);
    }
    if (nfndx > 0) {
        kv0433(idfndx.data(), 2, nfndx, 2);
        kv1234("IDFNDX", idfndx.data(), 2, nfndx, 2, nerr);
    }

    if (nprop > 0) {
        Resolver resolve{iprop, lip, niprop, idprop, nerr};
        auto material = [&](int row, int col, int owner) {
            resolve("MATERIAL", idmat, 4, nmat, 1, 4, row, col, owner);
        };
        auto coordinate = [&](int row, int col, int owner) {
            resolve("COORDINATE", idcord, 4, ncord, 1, 4, row, col, owner);
        };
        auto heat = [&](int row, int col, int owner) {
            resolve("HEAT-MAT", idhmat, 4, nhmat, 1, 4, row, col, owner);
        };
        kv0432(idprop.data(), 4, nprop, 1, 1);
        g_ordinals.fill(0);
        for (int i = 1; i <= nprop; ++i) {
            const int t = word(idprop, 4, i, 3);
            if (t < 1 || t > 20) {
                debug_lines(" UNKNOW PROPERTY TYPE NUMBER:", t);
                if (nhmat > 0) debug_lines(" UNKNOW HEAT PROPERTY TYPE NUMBER:", t);
                continue;
            }
            *word_ptr(idprop, 4, i, 4) = ++g_ordinals[t - 1];
            switch (t) {
            case kProd: case kPbar: case kPshear: case kPaxis: case kPbeam:
                material(i, 1, i);
                break;
            case kPshell:
                for (int col = 1; col <= 3; ++col) material(i, col, i);
                coordinate(i, 5, i);
                break;
            case kPsolid:
                material(i, 1, i);
                coordinate(i, 2, i);
                break;
            case kPconm3:
                coordinate(i, 1, i);
                break;
            case kPcomp:
                if (int* theory = word_ptr(iprop, lip, i, 5); theory && *theory < 0 && i <= niprop) {
                    *theory = -*theory;
                    resolve("FINDEX", idfndx, 2, nfndx, 1, 2, i, 5, i);
                    const int entry = *theory;
                    *theory = -*theory;
                    if (entry > 0) {
                        const int kind = word(jfindx, 1, entry, 1);
                        if (findex_kinds == 0)
                            findex_kinds = kind;
                        else if ((findex_kinds == 1 && kind == 2) ||
                                 (findex_kinds == 2 && kind == 1))
                            findex_kinds = 3;
                    }
                }
                walk_layers(iprop, lip, niprop, i, [&](int row, int) {
                    material(row, 1, i);
                    coordinate(row, 7, i);
                });
                break;
            default:
                break;
            }
            if (nhmat > 0) {
                switch (t) {
                case kProd: case kPbar: case kPaxis: case kPbeam: heat(i, 2, i); break;
                case kPshell: heat(i, 4, i); break;
                case kPsolid: heat(i, 3, i); break;
                case kPhbdy: heat(i, 1, i); break;
                case kPcomp:
                    walk_layers(iprop, lip, niprop, i, [&](int row, int) { heat(row, 2, i); });
                    break;
                default: break;
                }
            }
        }
        kv0433(idprop.data(), 4, nprop, 2);
        kv1255(idprop, nprop, nerr);
    }

    const bool rows = niprop > 0;
    npshel = rows ? g_ordinals[kPshell - 1] : 0;
    npsold = rows ? g_ordinals[kPsolid - 1] : 0;
    npcomp = rows ? g_ordinals[kPcomp - 1] : 0;
    npaxis = rows ? g_ordinals[kPaxis - 1] : 0;

    if (nmat > 1) kv0433(idmat.data(), 4, nmat, 1);
    if (nfndx > 0) kv0433(idfndx.data(), 2, nfndx, 1);
    if (nhmat > 0) kv0433(idhmat.data(), 4, nhmat, 1);

    bool structural = false;
    for (int k = 0; k < 8; ++k)
        if (k != 2 && loadcases[k] > 0) structural = true;
    if (nmat > 0 && structural)
        kv1243(idmat, nmat, 4, 2, iprop, lip, niprop, idprop, nprop, 2, 3, nerr);
    if (nhmat > 0 && loadcases[2] > 0)
        kv1244(idhmat, nhmat, 4, 2, iprop, lip, niprop, idprop, nprop, 2, 3, nerr);
}

void kv1255(std::span<const int> idprop, int nprop, int& nerr) {
    nprop = std::min<int>(nprop, static_cast<int>(idprop.size() / 4));
    for (int a = 1; a <= nprop; ++a) {
        const int id = word(idprop, 4, a, 2);
        for (int b = a + 1; b <= nprop && word(idprop, 4, b, 2) == id; ++b) {
            const int ta = word(idprop, 4, a, 3);
            const int tb = word(idprop, 4, b, 3);
            auto pair = [&](int x, int y) { return (ta == x && tb == y) || (ta == y && tb == x); };
            if (ta == tb) {
                const int iarg[2] = {ta, id};
                kv1299("KV1255", 129432, iarg);
                ++nerr;
            } else if (pair(kPshell, kPcomp)) {
                const int iarg[1] = {id};
                kv1299("KV1255", 129436, iarg);
                ++nerr;
            } else if (pair(kPelas, kPelash)) {
                const int iarg[1] = {id};
                kv1299("KV1255", 129437, iarg);
                ++nerr;
            }
        }
    }
}

void kv1254(std::span<const int> idprop, int nw, int nprop, int valcol, int keycol, int selcol,
            std::string_view entry, std::span<int> iprset, int nwset, int nset, int col,
            int refcol, int& nerr) {
    nerr = 0;
    if (nwset < 1) return;
    nset = std::min<int>(nset, static_cast<int>(iprset.size() / nwset));
    const int out = kvc11i(4);
    for (int r = 1; r <= nset; ++r) {
        int* field = word_ptr(iprset, nwset, r, col);
        if (!field || *field <= 0) continue;
        const int id = *field;
        const int type = word(iprset, nwset, r, 2);
        int pos = 0;
        int flag = 0;
        kv1246(idprop, nw, nprop, keycol, selcol, id, type, pos, flag);
        nerr += flag;
        if (pos > 0) {
            *field = word(idprop, nw, pos, valcol);
            continue;
        }
        kv1299("KV1254", 129999);
        fprint(out, "(1X)");
        fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "  UNDEFINED ", kv1258(type, 8), " #", id,
               " REFERENCED IN ", std::string(entry), " #", word(iprset, nwset, r, refcol));
        fprint(out, "(1X)");
        *field = 0;
        ++nerr;
    }
}

void kv1260(std::span<const int> idprop, std::span<const int> insm, std::span<int> jnsm,
            std::span<const int> insml, std::span<int> jnsml, int nprop, int nnsm, int nnsml,
            int& nerr) {
    nerr = 0;
    auto lists = [&](std::span<const int> head, int nhead, std::span<int> list,
                     std::string_view entry) {
        nhead = std::min<int>(nhead, static_cast<int>(head.size() / 3));
        int start = 1;
        for (int e = 1; e <= nhead; ++e) {
            const int last = std::min<int>(word(head, 3, e, 2), static_cast<int>(list.size()));
            const int type = word(head, 3, e, 3);
            const std::string name = kv1258(type);
            for (int k = start; k <= last; ++k)
                kv1256(name, idprop, 4, nprop, 1, 2, 3, entry, list.subspan(k - 1, 1), 1, type,
                       nerr);
            start = std::max(start, last + 1);
        }
    };
    lists(insm, nnsm, jnsm, "NSM");
    lists(insml, nnsml, jnsml, "NSML");
}

namespace {

// Shared walk of the two kind checks: `accept` tells whether a material
// type may be referenced by the property type through the given column;
// `column` gives the column checked for a property type (0 when unchecked).
template <typename Column, typename Accept>
void check_kinds(std::string_view routine, int layer_code, bool skip_on_first_zero,
                 std::span<const int> dir, int ndir, int dir_id_col, int dir_type_col,
                 std::span<const int> iprop, int lip, int niprop, std::span<const int> idprop,
                 int nprop, int prop_id_col, int prop_type_col, int& nerr, Column&& column,
                 Accept&& accept) {
    auto mat_of = [&](int index, int& type, int& id) {
        type = (index >= 1 && index <= ndir) ? word(dir, 4, index, dir_type_col) : 0;
        id = (index >= 1 && index <= ndir) ? word(dir, 4, index, dir_id_col) : 0;
    };
    for (int i = 1; i <= nprop; ++i) {
        const int t = word(idprop, 4, i, prop_type_col);
        const int pid = word(idprop, 4, i, prop_id_col);
        const int row = word(idprop, 4, i, 1);
        if (row < 1 || row > niprop) continue;
        if (column(t) == 0) continue;
        // A structural check passes over a property without a first material.
        if (skip_on_first_zero && word(iprop, lip, row, 1) == 0) continue;
        if (t == kPcomp) {
            walk_layers(iprop, lip, niprop, row, [&](int lrow, int m) {
                const int index = word(iprop, lip, lrow, column(t));
                if (index == 0) return;
                int type = 0, id = 0;
                mat_of(index, type, id);
                if (!accept(t, type)) {
                    const int iarg[5] = {t, pid, type, id, m};
                    kv1299(routine, layer_code, iarg);
                    ++nerr;
                }
            });
            continue;
        }
        const int col = column(t);
        const int extra = t == kPshell && skip_on_first_zero ? 3 : col;
        for (int c = col; c <= extra; ++c) {
            const int index = word(iprop, lip, row, c);
            if (index == 0) continue;
            int type = 0, id = 0;
            mat_of(index, type, id);
            if (!accept(t, type)) {
                const int iarg[4] = {t, pid, type, id};
                kv1299(routine, 129053, iarg);
                ++nerr;
            }
        }
    }
}

}  // namespace

void kv1243(std::span<const int> idmat, int nmat, int dir_id_col, int dir_type_col,
            std::span<const int> iprop, int lip, int niprop, std::span<const int> idprop,
            int nprop, int prop_id_col, int prop_type_col, int& nerr) {
    check_kinds(
        "KV1243", 129165, true, idmat, nmat, dir_id_col, dir_type_col, iprop, lip, niprop, idprop,
        nprop, prop_id_col, prop_type_col, nerr,
        [](int t) {
            return accepted(t, {kProd, kPbar, kPshell, kPsolid, kPshear, kPcomp, kPaxis, kPbeam})
                       ? 1
                       : 0;
        },
        [](int t, int m) {
            switch (t) {
            case kPshell: return accepted(m, {1, 2, 8});
            case kPsolid: return accepted(m, {1, 9});
            case kPcomp: return accepted(m, {1, 8});
            case kPaxis: return accepted(m, {1, 3});
            default: return m == 1;
            }
        });
}

void kv1244(std::span<const int> idhmat, int nhmat, int dir_id_col, int dir_type_col,
            std::span<const int> iprop, int lip, int niprop, std::span<const int> idprop,
            int nprop, int prop_id_col, int prop_type_col, int& nerr) {
    check_kinds(
        "KV1244", 129171, false, idhmat, nhmat, dir_id_col, dir_type_col, iprop, lip, niprop,
        idprop, nprop, prop_id_col, prop_type_col, nerr,
        [](int t) {
            switch (t) {
            case kProd: case kPbar: case kPbeam: case kPaxis: case kPcomp: return 2;
            case kPshell: return 4;
            case kPsolid: return 3;
            case kPhbdy: return 1;
            default: return 0;
            }
        },
        [](int t, int m) {
            if (t == kProd || t == kPbar || t == kPbeam || t == kPhbdy) return m == 4;
            return accepted(m, {4, 5});
        });
}

}  // namespace kelvora
