// kv12dc: response, constraint and objective cross-reference.
#include "design/response_references.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "data/unit_table.hpp"
#include "design/reference_resolvers.hpp"
#include "input/cross_reference_services.hpp"
#include "input/design_property_lookup.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"
#include "util/vectors.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12DC";
constexpr int kDconsCode = 50;

// Row widths.
constexpr int kIdW = 2;      // IDCONS, IDBND, IDRSP1, IDRSP2, IDRSPU, IDDV, IDEQN, IDSUB, ...
constexpr int kResp1W = 7;   // IRESP1
constexpr int kResp2W = 11;  // IRESP2
constexpr int kDirW = 4;     // IDPROP, IDELEM, IDMAT
constexpr int kSysW = 5;     // ISYSID
constexpr int kNameW = 8;    // NX$
constexpr int kLabelW = 9;   // KWORK$

// Response types whose attribute list may be empty.
bool list_optional(int type) {
    switch (type) {
        case 1: case 2: case 7: case 10: case 23: case 25: case 26: return true;
        default: return false;
    }
}

// The counts cut to the rows their arrays hold.
ResponseReferenceCounts held(const ResponseReferenceArrays& a, ResponseReferenceCounts n) {
    n.nmat = rows_held(a.idmat.size(), kDirW, n.nmat);
    n.ndcons = rows_held(a.idcons.size(), kIdW, n.ndcons);
    n.ndbnd = rows_held(a.idbnd.size(), kIdW, n.ndbnd);
    n.nbound = rows_held(a.ibound.size(), 1, n.nbound);
    n.ndeqn = rows_held(a.ideqn.size(), kIdW, n.ndeqn);
    n.ndv = rows_held(a.iddv.size(), kIdW, n.ndv);
    n.ndrsp1 = std::min(rows_held(a.idrsp1.size(), kIdW, n.ndrsp1), rows_held(a.iresp1.size(), kResp1W, n.ndrsp1));
    n.ndrs1a = rows_held(a.irsp1a.size(), 1, n.ndrs1a);
    n.ndrsp2 = std::min(rows_held(a.idrsp2.size(), kIdW, n.ndrsp2), rows_held(a.iresp2.size(), kResp2W, n.ndrsp2));
    n.ndrs2d = rows_held(a.irsp2d.size(), 1, n.ndrs2d);
    n.ndrs2t = rows_held(a.irsp2t.size(), 1, n.ndrs2t);
    n.ndrs2r = rows_held(a.irsp2r.size(), kIdW, n.ndrs2r);
    n.ndrs2n = rows_held(a.irsp2n.size(), kIdW, n.ndrs2n);
    n.nsub = rows_held(a.idsub.size(), kIdW, n.nsub);
    n.nsubc = rows_held(a.idsubc.size(), kIdW, n.nsubc);
    n.npts = rows_held(a.idgrid.size(), kIdW, n.npts);
    n.ngrds = rows_held(a.id3grd.size(), kIdW, n.ngrds);
    n.nprop = rows_held(a.idprop.size(), kDirW, n.nprop);
    n.nelem = rows_held(a.idelem.size(), kDirW, n.nelem);
    n.ndrspu = rows_held(a.idrspu.size(), kIdW, n.ndrspu);
    n.nsysid = rows_held(a.isysid.size(), kSysW, n.nsysid);
    n.ndtabl = rows_held(a.kwork.size(), kLabelW, n.ndtabl);
    return n;
}

// Word (row, col) of a table; 0 outside it.
std::int32_t at(std::span<const std::int32_t> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return 0;
    const std::size_t k = table_index(nw, row, col);
    return k < t.size() ? t[k] : 0;
}

void sort_rows(std::span<std::int32_t> t, int nw, int n, int key) {
    if (n > 0) kv0433(t.data(), nw, n, key);
}

// One numbered message of this routine with up to two integer arguments.
void message(int code, int& nerr, int i1 = 0, int i2 = 0) {
    const std::array<int, 20> iarg{i1, i2};
    kv1299(kRoutine, code, iarg);
    ++nerr;
}

// The loadcase number of the run of a loadcase identifier.
enum class LoadcaseFound { Number, Transient, Missing };

class LoadcaseNumbers {
public:
    LoadcaseNumbers(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n) : a_(a), n_(n) {}

    // The number of loadcase `id` in `number`; a loadcase record of an
    // unknown analysis kind is a fault of the loadcase tables: reported
    // with the debugging lines and counted, and Missing is not returned
    // for it (its caller has nothing more to say).
    LoadcaseFound find(int id, int& number, int& nerr) const {
        const int f = n_.nsub > 0 ? kv0431(a_.idsub.data(), kIdW, n_.nsub, 2, id) : 0;
        if (f > 0) {
            const int kind = at(a_.isub, n_.lsub, f, 22);
            const int p = at(a_.ilodpt, kIdW, f, 2);
            const int k2 = n_.nstcmb;
            const int bases[6] = {0,
                                  k2,
                                  k2 + n_.ndylod,
                                  k2 + n_.ndylod + n_.nhtlod,
                                  k2 + n_.ndylod + n_.nhtlod + n_.nddlod,
                                  k2 + n_.ndylod + n_.nhtlod + n_.nddlod + n_.ndmlod};
            if (kind >= 1 && kind <= 6) {
                number = p + bases[kind - 1];
                return LoadcaseFound::Number;
            }
            if (kind == 7 || kind == 8) return LoadcaseFound::Transient;
            const int out = kvc11i(4);
            unit_write(out, " ERROR FROM KV12DC");
            unit_write(out, " UNDEFINED ANALYSIS TYPE");
            unit_write(out, " ERROR FOR PROGRAM DEBUGGING.");
            ++nerr;
            number = id;
            return LoadcaseFound::Number;
        }
        const int g = n_.nsubc > 0 ? kv0431(a_.idsubc.data(), kIdW, n_.nsubc, 2, id) : 0;
        if (g > 0) {
            number = g + n_.nstlod;
            return LoadcaseFound::Number;
        }
        return LoadcaseFound::Missing;
    }

    LoadcaseNumbering numbering() const {
        LoadcaseNumbering lc;
        lc.isub = a_.isub;
        lc.isubw = n_.lsub;
        lc.idsub = a_.idsub;
        lc.nsub = n_.nsub;
        lc.isubc = a_.idsubc;
        lc.ncomb = n_.nsubc;
        lc.pointers = a_.ilodpt;
        lc.s = n_.nstlod;
        lc.l2 = n_.ndylod;
        lc.l3 = n_.nhtlod;
        lc.l4 = n_.nddlod;
        lc.l5 = n_.ndmlod;
        lc.k = n_.nstcmb;
        return lc;
    }

private:
    const ResponseReferenceArrays& a_;
    const ResponseReferenceCounts& n_;
};

// The IWK words needed; a shorter IWK is a fault of the caller.
std::span<std::int32_t> work(const ResponseReferenceArrays& a, std::size_t words) {
    if (a.iwk.size() < words)
        kv0998(" *** PROGRAMMING ERROR IN KV12DC: WORK ARRAY IWK HOLDS " + std::to_string(a.iwk.size()) +
               " WORDS, " + std::to_string(words) + " NEEDED ***");
    return a.iwk;
}

// Identifiers common to two response directories (both sorted on their
// identifier column): a header 129999 and one line per common identifier.
// Returns the number of common identifiers.
int common_ids(const ResponseReferenceArrays& a, std::span<const std::int32_t> t1, int n1,
               std::span<const std::int32_t> t2, int n2, std::string_view text) {
    if (n1 <= 0 || n2 <= 0) return 0;
    std::span<std::int32_t> w = work(a, static_cast<std::size_t>(n1 + n2));
    for (int i = 1; i <= n1; ++i) w[static_cast<std::size_t>(i - 1)] = at(t1, kIdW, i, 2);
    for (int i = 1; i <= n2; ++i) w[static_cast<std::size_t>(n1 + i - 1)] = at(t2, kIdW, i, 2);
    int nc = 0;
    kv04is(w.data(), n1, w.data() + n1, n2, w.data(), n1, nc);
    nc = std::min(nc, n1);
    if (nc == 0) return 0;
    kv1299(kRoutine, 129999);
    const int out = kvc11i(4);
    for (int i = 0; i < nc; ++i) fprint(out, "(5X,A,I8,A)", text, w[static_cast<std::size_t>(i)], ".");
    return nc;
}

// Whether a DCONS entry constrains response `rid`.
bool constrained(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n, int rid) {
    for (int i = 1; i <= n.ndcons; ++i)
        if (at(a.idcons, kIdW, i, 2) == rid) return true;
    return false;
}

// Step 2: the attributes of the first-kind responses.
void resolve_first_kind(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n, int& nerr) {
    const std::span<std::int32_t> attrs = a.irsp1a.first(static_cast<std::size_t>(n.ndrs1a));
    for (int r = 1; r <= n.ndrsp1; ++r) {
        const int type = at(a.iresp1, kResp1W, r, 1);
        const int cls = at(a.iresp1, kResp1W, r, 2);
        const int first = at(a.iresp1, kResp1W, r, 5);
        const int last = std::min(at(a.iresp1, kResp1W, r, 6), n.ndrs1a);
        if (first <= 0) {
            if (!list_optional(type)) message(129587, nerr, at(a.idrsp1, kIdW, r, 2));
            continue;
        }
        if (last <= 0) continue;
        if (type == 22) {
            const int kind = at(a.iresp1, kResp1W, r, 4);
            if (kind < 1 || kind > 15) kv0998("PROGRAMMING ERROR FOR DRESPG IN DRESP1");
        }
        const int ptype = r <= static_cast<int>(a.nd.size()) ? a.nd[static_cast<std::size_t>(r - 1)] : 0;
        for (int k = first; k <= last; ++k) {
            switch (type) {
                case 1:
                case 2:
                    if (cls == 1)
                        kv1256("PROPERTY", a.idprop, kDirW, n.nprop, 1, 2, -2, "DRESP1", attrs, k, ptype, nerr);
                    else if (cls == 2)
                        kv12n8("MATERIAL", a.idmat, kDirW, n.nmat, 1, 4, "DRESP1", attrs, k, nerr);
                    break;
                case 4: case 5: case 6: case 14: case 15: case 16:
                    if (cls != 0)
                        kv1256("PROPERTY", a.idprop, kDirW, n.nprop, 1, 2, -2, "DRESP1", attrs, k, ptype, nerr);
                    else
                        kv12n8("ELEMENT", a.idelem, kDirW, n.nelem, 1, 4, "DRESP1", attrs, k, nerr);
                    break;
                case 11: case 12: case 13: case 18: case 19: case 20:
                case 30: case 31: case 32: case 33: case 34: case 35:
                    kv12n8("GRID OR SPOINT", a.idgrid, kIdW, n.npts, 1, 2, "DRESP1", attrs, k, nerr);
                    break;
                case 22:
                    kv12n8("GRID ", a.id3grd, kIdW, n.ngrds, 1, 2, "DRESPG", attrs, k, nerr);
                    break;
                default:
                    // Lists with THRU ranges and field points: resolved by
                    // the design phase.
                    break;
            }
        }
    }
    kv1230("DRESP1", a.idrsp1.data(), kIdW, n.ndrsp1, 1, 2, nerr);
}

// Step 3: equations, table labels, design variables, responses, grids and
// DRESP1L loadcases of the second-kind responses.
void resolve_second_kind(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n,
                         const LoadcaseNumbers& lc, int& nerr) {
    kv1230("DRESP2/3", a.idrsp2.data(), kIdW, n.ndrsp2, 1, 2, nerr);
    sort_rows(a.idrsp2, kIdW, n.ndrsp2, 1);
    for (int r = 1; r <= n.ndrsp2; ++r) {
        std::int32_t* row = a.iresp2.data() + table_index(kResp2W, r, 1);
        if (row[0] > 0)
            kv1231("EQUAT", a.ideqn.data(), kIdW, n.ndeqn, 1, 2, "DRESP2/3", row, kResp2W, 1, 1, 1,
                   a.idrsp2.data() + table_index(kIdW, r, 1), kIdW, 1, 2, nerr);
        const int last = std::min(row[5], n.ndrs2t);
        for (int k = std::max(row[4], 1); k <= last; ++k) {
            std::int32_t& entry = a.irsp2t[static_cast<std::size_t>(k - 1)];
            if (entry != 0) continue;
            std::array<int, 20> iarg{};
            std::string name(kNameW, ' ');
            for (int c = 1; c <= kNameW; ++c) {
                int code = at(a.nx, kNameW, k, c);
                if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
                if (code == 0) code = ' ';
                iarg[static_cast<std::size_t>(c - 1)] = code;
                name[static_cast<std::size_t>(c - 1)] = static_cast<char>(code);
            }
            const int j = n.ndtabl > 0 ? kv04b8(a.kwork.data(), kLabelW, n.ndtabl, 1, name) : 0;
            if (j > 0) {
                entry = at(a.kwork, kLabelW, j, 9);
            } else {
                iarg[8] = 0;  // used in a DRESP2
                kv1299(kRoutine, 129618, iarg);
                ++nerr;
            }
        }
    }
    sort_rows(a.idrsp2, kIdW, n.ndrsp2, 2);
    kv12n3("DVAR", a.iddv, kIdW, n.ndv, 1, 2, "DRESP2/3", a.irsp2d, n.ndrs2d, nerr);
    kv12n4("DRESP1", a.idrsp1, kIdW, n.ndrsp1, 1, 2, "DRESP2/3", a.irsp2r, kIdW, n.ndrs2r, 1, nerr);
    kv12n4("GRID", a.id3grd, kIdW, n.ngrds, 1, 2, "DRESP2/3", a.irsp2n, kIdW, n.ndrs2n, 1, nerr);
    for (int j = 1; j <= n.ndrsp2; ++j) {
        const int r = at(a.idrsp2, kIdW, j, 1);
        const int id = at(a.idrsp2, kIdW, j, 2);
        if (r < 1 || r > n.ndrsp2) continue;
        const int last = std::min(at(a.iresp2, kResp2W, r, 8), n.ndrs2r);
        for (int k = std::max(at(a.iresp2, kResp2W, r, 7), 1); k <= last; ++k) {
            std::int32_t& load = a.irsp2r[table_index(kIdW, k, 2)];
            if (load <= 0) continue;
            int number = 0;
            switch (lc.find(load, number, nerr)) {
                case LoadcaseFound::Number: load = number; break;
                case LoadcaseFound::Transient: message(129377, nerr, id); break;
                case LoadcaseFound::Missing: message(129061, nerr, load, id); break;
            }
        }
    }
}

// Step 8: the matching and index rows.
void resolve_matching(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n,
                      const ResolverTable& t1, const ResolverTable& t2, const ResolverTable& tu,
                      const LoadcaseNumbering& numbering, int& nerr) {
    for (int l = 1; l <= n.nsysid; ++l) {
        kv12nr("RESPONSE", t1, t2, tu, "DMATCH", a.isysid, l, nerr);
        kv12nl(numbering, a.isysid, kSysW, l, nerr);
    }
    for (int l = 1; l <= n.nsysid; ++l) {
        const int rid = at(a.isysid, kSysW, l, 2);
        if (rid != 0 && constrained(a, n, rid)) message(129142, nerr, rid);
    }
    for (int i = 1; i <= n.nsysid; ++i) {
        const int rid = at(a.isysid, kSysW, i, 2);
        if (rid == 0) continue;  // undefined: already reported
        const int load = at(a.isysid, kSysW, i, 4);
        for (int j = i + 1; j <= n.nsysid; ++j)
            if (at(a.isysid, kSysW, j, 2) == rid && at(a.isysid, kSysW, j, 4) == load)
                message(129143, nerr, rid, load);
    }
}

// Step 9: the loadcases of the DCONS bound rows.
void resolve_bound_loadcases(const ResponseReferenceArrays& a, const ResponseReferenceCounts& n,
                             const LoadcaseNumbers& lc, int& nerr) {
    const int entries = std::min(n.ndcons, n.ndbnd);
    for (int i = 1; i <= entries; ++i) {
        const int first = at(a.idbnd, kIdW, i, 1);
        const int last = std::min(at(a.idbnd, kIdW, i, 2), n.nbound);
        if (first < 1 || first > last) continue;
        if (a.ibound[static_cast<std::size_t>(first - 1)] == 0) continue;  // all loadcases
        const int rid = at(a.idcons, kIdW, i, 2);
        for (int b = first; b <= last; ++b) {
            std::int32_t& load = a.ibound[static_cast<std::size_t>(b - 1)];
            int number = 0;
            switch (lc.find(load, number, nerr)) {
                case LoadcaseFound::Number: load = number; break;
                case LoadcaseFound::Transient: message(129378, nerr, rid); break;
                case LoadcaseFound::Missing: message(120025, nerr, load, rid); break;
            }
        }
    }
}

}  // namespace

ResponseReferenceResult kv12dc(const ResponseReferenceArrays& a, const ResponseReferenceCounts& counts) {
    const ResponseReferenceCounts n = held(a, counts);
    ResponseReferenceResult result;
    int& nerr = result.errors;
    int clashes = 0;
    const LoadcaseNumbers lc(a, n);

    // 1. Directories searched by identifier.
    sort_rows(a.idsub, kIdW, n.nsub, 2);
    sort_rows(a.idsubc, kIdW, n.nsubc, 2);
    sort_rows(a.idelem, kDirW, n.nelem, 4);
    sort_rows(a.idprop, kDirW, n.nprop, 2);

    // 2. First-kind responses (DRESP1, DRESPG); IDRSP1 ends sorted on the id.
    if (n.ndrsp1 > 0) resolve_first_kind(a, n, nerr);

    // 3. Second-kind responses (DRESP2, DRESP3); IDRSP2 ends sorted on the id.
    if (n.ndrsp2 > 0) resolve_second_kind(a, n, lc, nerr);

    // 4, 5. Identifiers shared by responses of different kinds.
    clashes += common_ids(a, a.idrsp1, n.ndrsp1, a.idrsp2, n.ndrsp2,
                          "A DRESP1 AND A DRESP2/3 BOTH HAVE THE SAME RID:");
    if (n.ndrspu > 0) {
        kv1230("DRESPU", a.idrspu.data(), kIdW, n.ndrspu, 1, 2, nerr);
        clashes += common_ids(a, a.idrsp1, n.ndrsp1, a.idrspu, n.ndrspu,
                              "A DRESP1 AND A DRESPU BOTH HAVE THE SAME RID:");
        clashes += common_ids(a, a.idrsp2, n.ndrsp2, a.idrspu, n.ndrspu,
                              "A DRESP2/3 AND A DRESPU BOTH HAVE THE SAME RID:");
    }

    // 6. The objective.
    const int iobj1 = at(a.iobj, 1, 1, 1);
    const bool matching = n.nsysid > 0;
    if (iobj1 != 0 || matching) {
        result.objective = 1;
    } else if (n.ndv > 0) {
        message(120034, nerr);
        return result;
    }

    const ResolverTable t1{a.idrsp1, kIdW, n.ndrsp1, 1, 2};
    const ResolverTable t2{a.idrsp2, kIdW, n.ndrsp2, 1, 2};
    const ResolverTable tu{a.idrspu, kIdW, n.ndrspu, 1, 2};
    const LoadcaseNumbering numbering = lc.numbering();
    if (!matching) {
        // 7. The DOBJ response and loadcase.
        kv12n5("RESPONSE", t1, t2, tu, "DOBJ", a.iobj, 1, nerr);
        kv12n6(numbering, a.iobj, nerr);
        const int rid = at(a.iobj, 1, 2, 1);
        if (rid != 0 && constrained(a, n, rid)) {
            message(120042, nerr, rid);
            return result;
        }
    } else {
        // 8. The matching and index rows.
        resolve_matching(a, n, t1, t2, tu, numbering, nerr);
    }

    // 9. DCONS loadcases.
    resolve_bound_loadcases(a, n, lc, nerr);

    // 10. The bounds by response.
    sort_rows(a.idrsp1, kIdW, n.ndrsp1, 1);
    sort_rows(a.idrsp2, kIdW, n.ndrsp2, 1);
    sort_rows(a.idrspu, kIdW, n.ndrspu, 1);
    if (n.ndbnd > 0) {
        const std::span<std::int32_t> save = work(a, static_cast<std::size_t>(kIdW * n.ndbnd));
        kv12n7("CONSTRAINT", a.idbnd.first(static_cast<std::size_t>(kIdW * n.ndbnd)), n.ndbnd, save,
               a.idcons.first(static_cast<std::size_t>(kIdW * n.ndcons)), kIdW, 2, "RESPONSE", a.idrsp1, kIdW, 2,
               n.ndrsp1, a.idrsp2, kIdW, 2, n.ndrsp2, nerr);
    }

    // 11. Directories back in row order.
    sort_rows(a.idprop, kDirW, n.nprop, 1);
    sort_rows(a.idgrid, kIdW, n.npts, 1);
    if (n.npts == n.ngrds)
        kv0438(a.idgrid.data(), a.id3grd.data(), kIdW * n.npts);
    else
        sort_rows(a.id3grd, kIdW, n.ngrds, 1);
    sort_rows(a.idelem, kDirW, n.nelem, 1);
    sort_rows(a.iddv, kIdW, n.ndv, 1);
    sort_rows(a.ideqn, kIdW, n.ndeqn, 1);

    // 12. Responses constrained by two DCONS entries.
    if (n.ndcons > 0) kv12nc(a.idcons, kIdW, n.ndcons, 2, kDconsCode, nerr);

    // 13. The clashes count as errors.
    if (clashes > 0) {
        unit_write(kvc11i(4), "");
        nerr += clashes;
    }
    return result;
}

}  // namespace kelvora
