// Loadcase command checks, created modes loadcases, and duplicate bulk
// entries.
#include "input/loadcase_checks.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// Loadcase table columns read or written here.
constexpr int kSpc = 1;
constexpr int kMpc = 2;
constexpr int kMethod = 6;
constexpr int kDload = 18;
constexpr int kModes = 19;  // > 0 MODES loadcase id, < 0 CBMETHOD set id negated
constexpr int kFrequency = 23;
constexpr int kAset = 38;
constexpr int kModtrk = 47;
constexpr int kQset = 49;
constexpr int kCreatedKind = 50;  // 1 component modes, 2 frequency, 3 transient
constexpr int kLoadseq = 51;
constexpr int kTstep = 52;
constexpr int kIc = 53;
constexpr int kRandom = 57;
constexpr int kRcross1 = 66;
constexpr int kRcross2 = 67;

// Entry codes of the duplicate messages.
constexpr int kCodeSpc1 = 35;
constexpr int kCodeEigr = 41;
constexpr int kCodeRforce = 72;
constexpr int kCodeGrav = 29;

// Word (row, col) of a table of row length nw, both from 1.
inline std::int32_t& at(std::span<std::int32_t> t, int nw, int row, int col) {
    return t[static_cast<std::size_t>(row - 1) * nw + (col - 1)];
}
inline std::int32_t at(std::span<const std::int32_t> t, int nw, int row, int col) {
    return t[static_cast<std::size_t>(row - 1) * nw + (col - 1)];
}

// The table must hold rows*nw words; anything less is a fault of the caller.
void require_room(std::size_t have, long need, std::string_view what) {
    if (need < 0 || have < static_cast<std::size_t>(need))
        kv0998(std::string(" TABLE ") + std::string(what) + " TOO SMALL IN KV12A1 ");
}

// The loadcase id of a label: as many digits as it has up to four,
// right-aligned in eight columns from 10000 on.
std::string label_id(int id) {
    if (id >= 0 && id < 10000) return std::to_string(id);
    return edit_i(id, 8);
}

// The check and creation pass over the user's loadcases.
class LoadcaseCommandCheck {
public:
    LoadcaseCommandCheck(std::span<std::int32_t> isub, std::span<std::int32_t> idsub,
                         std::span<std::int32_t> intspc, std::span<CharBlock<72>, 20> slabel, int nw,
                         int nuser, int cb_room, int dl_room, int& last_id, int& nerr, int& nwarn)
        : isub_(isub), idsub_(idsub), intspc_(intspc), slabel_(slabel), nw_(nw), nuser_(nuser),
          cb_room_(cb_room), dl_room_(dl_room), last_id_(last_id), nerr_(nerr), nwarn_(nwarn),
          cb_row_(static_cast<std::size_t>(nuser) + 1, 0) {}

    void run() {
        for (int i = 1; i <= nuser_; ++i) check(i);
        if (ncb_ > 0) complete_aset_sets();
    }

    int created_cb() const { return ncb_; }
    int created_dl() const { return ndl_; }

private:
    std::int32_t& w(int row, int col) { return at(isub_, nw_, row, col); }
    int id_of(int row) { return at(idsub_, 2, row, 2); }

    void error(int code, int i) {
        ++nerr_;
        kv1299("KV12A1", code, std::array<int, 1>{id_of(i)});
    }

    void check(int i) {
        const bool aset = w(i, kAset) != 0, qset = w(i, kQset) != 0;
        const bool method = w(i, kMethod) != 0;
        const int modes = w(i, kModes);
        if (modes > 0) {
            // MODES names the loadcase whose modes this one uses.
            if (aset || qset) error(129340, i);
            if (method) error(129372, i);
        } else if (modes < 0 || qset) {
            // Component modes: CBMETHOD with its ASET, QSET and METHOD.
            if (!(aset && qset && method && modes < 0))
                error(129340, i);
            else
                create_component_modes(i);
        } else if (w(i, kDload) == 0) {
            if (w(i, kFrequency) != 0 || w(i, kTstep) != 0) {
                error(129568, i);
            } else {
                if (w(i, kRandom) != 0 || w(i, kRcross1) != 0 || w(i, kRcross2) != 0)
                    error(129569, i);
                drop_random_prints(i);
            }
        } else if (w(i, kFrequency) == 0) {
            if (w(i, kTstep) == 0)
                error(129373, i);
            else if (method)
                create_modes(i, 3);
        } else {
            if (w(i, kLoadseq) != 0 || w(i, kTstep) != 0 || w(i, kIc) != 0) error(129374, i);
            if (method) create_modes(i, 2);
        }
    }

    // Random print requests of a loadcase that is no frequency response:
    // each is warned about and removed. Request k owns columns 56+2k, 57+2k
    // (k = 5, RCROSS, is checked with RANDOM).
    void drop_random_prints(int i) {
        for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) {
            std::int32_t& print = w(i, 56 + 2 * k);
            std::int32_t& post = w(i, 57 + 2 * k);
            if (print == 0 && post == 0) continue;
            kv1299("KV12A1", -129570, std::array<int, 2>{id_of(i), k});
            print = 0;
            post = 0;
            ++nwarn_;
        }
    }

    // A created loadcase goes into the next reserved row; a loadcase that
    // needs one beyond the rows reserved for its kind is an error.
    bool room_left(int i, bool component) {
        const bool left = component ? ncb_ < cb_room_ : ndl_ < dl_room_;
        if (left) return true;
        ++nerr_;
        const int out = kvc11i(4);
        kv1299("KV12A1", 129999);
        fprint(out, "(5X,A,I8)", "NO ROW IS LEFT FOR THE MODES LOADCASE OF LOADCASE #", id_of(i));
        fprint(out, "(5X,A,I8,A)", "THE SOLUTION CONTROL RESERVED", component ? cb_room_ : dl_room_,
               component ? " ROWS FOR CBMETHOD LOADCASES." : " ROWS FOR DLOAD LOADCASES.");
        unit_write(out, "");
        return false;
    }

    // A created loadcase takes the id after the last one issued; when that
    // is already the largest id a table word holds, there is none left and
    // loadcase i gets no modes loadcase (an error, as for a missing row).
    bool id_left(int i) {
        if (last_id_ < std::numeric_limits<std::int32_t>::max()) return true;
        ++nerr_;
        const int out = kvc11i(4);
        kv1299("KV12A1", 129999);
        fprint(out, "(5X,A,I10)", "NO ID IS LEFT FOR THE MODES LOADCASE OF LOADCASE #", id_of(i));
        fprint(out, "(5X,A,I10,A)", "THE LAST LOADCASE ID ISSUED IS ", last_id_,
               "; USE SMALLER LOADCASE IDS.");
        unit_write(out, "");
        return false;
    }

    // Opens the next created row for loadcase i: cleared, a new id, IDSUB
    // row (r, id), and loadcase i's MODES naming it. The caller has made
    // sure that a row and an id are left (room_left, id_left).
    int open_row(int i) {
        const int r = nuser_ + ncb_ + ndl_ + 1;
        std::fill_n(isub_.begin() + static_cast<std::ptrdiff_t>(r - 1) * nw_, nw_, 0);
        last_id_ += 1;
        at(idsub_, 2, r, 1) = r;
        at(idsub_, 2, r, 2) = last_id_;
        w(i, kModes) = last_id_;
        return r;
    }

    void label(int r, std::string_view head, int i) {
        if (r > static_cast<int>(slabel_.size())) return;
        slabel_[static_cast<std::size_t>(r - 1)].set(std::string(head) + label_id(id_of(i)));
    }

    // Modes loadcase of a frequency (kind 2) or transient (kind 3) loadcase:
    // it takes the SPC, MPC and METHOD of loadcase i, which loses them.
    void create_modes(int i, int kind) {
        if (!room_left(i, false) || !id_left(i)) return;
        const int r = open_row(i);
        ++ndl_;
        for (int c : {kSpc, kMpc, kMethod}) {
            w(r, c) = w(i, c);
            w(i, c) = 0;
        }
        w(r, kModtrk) = 0;
        w(r, kCreatedKind) = kind;
        label(r, "MODES FOR METHOD OF LOADCASE ", i);
    }

    // Modes loadcase of a component-modes loadcase: the CBMETHOD set as its
    // method, loadcase i's MPC, and as its constraint an internal set made of
    // i's SPC set and ASET boundary, shared with the first earlier
    // component-modes loadcase with the same SPC set and ASET.
    void create_component_modes(int i) {
        if (!room_left(i, true) || !id_left(i)) return;
        const int cbmethod = -w(i, kModes);
        const int r = open_row(i);
        ++ncb_;
        cb_row_[static_cast<std::size_t>(i)] = r;
        w(r, kMethod) = cbmethod;
        w(r, kModtrk) = 0;
        w(r, kCreatedKind) = 1;
        w(r, kMpc) = w(i, kMpc);
        int number = 0;
        for (int j = 1; j < i; ++j) {
            const int rj = cb_row_[static_cast<std::size_t>(j)];
            if (rj == 0 || w(j, kSpc) != w(i, kSpc) || w(j, kAset) != w(i, kAset)) continue;
            number = w(rj, kSpc);
            break;
        }
        if (number == 0) number = --internal_;
        w(r, kSpc) = number;
        const int k = ncb_;
        at(intspc_, 4, k, 1) = number;
        at(intspc_, 4, k, 2) = w(i, kSpc);
        at(intspc_, 4, k, 3) = w(i, kAset);
        at(intspc_, 4, k, 4) = 0;
        label(r, "MODES FOR CBMETHOD OF LOADCASE ", i);
    }

    // Column 4 of INTSPC: the internal set of the ASET alone. Without an SPC
    // set that is the row's own set; with one, the set of the first earlier
    // row with the same ASET, else a new internal number.
    void complete_aset_sets() {
        for (int k = 1; k <= ncb_; ++k) {
            if (at(intspc_, 4, k, 2) == 0) {
                at(intspc_, 4, k, 4) = at(intspc_, 4, k, 1);
                continue;
            }
            int set = 0;
            for (int j = 1; j < k && set == 0; ++j)
                if (at(intspc_, 4, j, 3) == at(intspc_, 4, k, 3)) set = at(intspc_, 4, j, 4);
            at(intspc_, 4, k, 4) = set != 0 ? set : --internal_;
        }
    }

    std::span<std::int32_t> isub_, idsub_, intspc_;
    std::span<CharBlock<72>, 20> slabel_;
    int nw_, nuser_, cb_room_, dl_room_;
    int& last_id_;
    int& nerr_;
    int& nwarn_;
    int ncb_ = 0, ndl_ = 0;
    int internal_ = 0;              // last internal constraint number issued
    std::vector<int> cb_row_;       // created row of each user loadcase's component modes
};

// The pairs (a, b), a < b, of positions 1..n whose keys are equal, in the
// order a, then b.
std::vector<std::pair<int, int>> equal_pairs(const std::vector<int>& keys) {
    const int n = static_cast<int>(keys.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = k + 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
    });
    std::vector<std::pair<int, int>> pairs;
    for (int s = 0; s < n;) {
        int e = s + 1;
        const int key = keys[static_cast<std::size_t>(order[static_cast<std::size_t>(s)] - 1)];
        while (e < n && keys[static_cast<std::size_t>(order[static_cast<std::size_t>(e)] - 1)] == key) ++e;
        for (int a = s; a < e; ++a)
            for (int b = a + 1; b < e; ++b)
                pairs.emplace_back(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        s = e;
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Repeated set ids (column 1) of one bulk table: one 129283 per pair.
void repeated_set_ids(std::span<const std::int32_t> t, int nw, int n, int code, int& ierr) {
    if (n < 2) return;
    std::vector<int> ids(static_cast<std::size_t>(n));
    for (int r = 1; r <= n; ++r) ids[static_cast<std::size_t>(r - 1)] = at(t, nw, r, 1);
    for (const auto& [a, b] : equal_pairs(ids)) {
        (void)b;
        ++ierr;
        kv1299("KV12CR", 129283, std::array<int, 2>{code, at(t, nw, a, 1)});
    }
}

// Points listed twice within one heat SPC1 set (a set made by a heat
// SPCADD may repeat them).
void repeated_heat_points(const DuplicateCheckTables& t, int& ierr) {
    if (t.nhspc1 <= 0 || t.nhspcg < 2) return;
    // Row of IHSPC1 owning each position of IHSPCG (0 for none).
    std::vector<int> owner(static_cast<std::size_t>(t.nhspcg) + 1, 0);
    int first = 1;
    for (int r = 1; r <= t.nhspc1; ++r) {
        const int last = std::min(at(t.ihspc1, 2, r, 2), t.nhspcg);
        for (int p = std::max(first, 1); p <= last; ++p) owner[static_cast<std::size_t>(p)] = r;
        first = std::max(first, at(t.ihspc1, 2, r, 2) + 1);
    }
    std::vector<int> points(static_cast<std::size_t>(t.nhspcg));
    for (int p = 1; p <= t.nhspcg; ++p) points[static_cast<std::size_t>(p - 1)] = t.ihspcg[static_cast<std::size_t>(p - 1)];
    for (const auto& [p, q] : equal_pairs(points)) {
        const int rp = owner[static_cast<std::size_t>(p)], rq = owner[static_cast<std::size_t>(q)];
        if (rp == 0 || rq == 0) continue;
        const int sid = at(t.ihspc1, 2, rp, 1);
        if (sid != at(t.ihspc1, 2, rq, 1)) continue;
        bool from_spcadd = false;
        for (int a = 1; a <= t.nspcah && !from_spcadd; ++a) from_spcadd = at(t.ispcah, 4, a, 2) == sid;
        if (from_spcadd) continue;
        ++ierr;
        kv1299("KV12CR", 129131,
               std::array<int, 4>{kCodeSpc1, sid, t.ihspcg[static_cast<std::size_t>(p - 1)], 0});
    }
}

}  // namespace

void kv12a1(std::span<std::int32_t> isub, std::span<std::int32_t> idsub,
            std::span<std::int32_t> intspc, std::span<CharBlock<72>, 20> slabel, int nw, int nlc,
            int& ncb, int& ndl, int& last_id, int& nerr, int& nwarn) {
    nerr = 0;
    const int cb_room = std::max(ncb, 0), dl_room = std::max(ndl, 0);
    const int nuser = nlc - cb_room - dl_room;
    if (nuser < 0) kv0998(" RESERVED LOADCASE ROWS EXCEED THE LOADCASE COUNT IN KV12A1 ");
    require_room(isub.size(), static_cast<long>(nlc) * nw, "ISUB");
    require_room(idsub.size(), 2L * nlc, "IDSUB");
    require_room(intspc.size(), 4L * cb_room, "INTSPC");
    LoadcaseCommandCheck pass(isub, idsub, intspc, slabel, nw, nuser, cb_room, dl_room, last_id, nerr,
                              nwarn);
    pass.run();
    ncb = pass.created_cb();
    ndl = pass.created_dl();
}

void kv1294(std::span<const std::int32_t>, int, int, int& ndup) { ndup = 0; }

void kv1292(std::span<const std::int32_t>, int, int, std::span<const std::int32_t>, int, int,
            int& ndup) {
    ndup = 0;
}

void kv12cr(const DuplicateCheckTables& t, int& ierr) {
    repeated_heat_points(t, ierr);
    int ndup = 0;
    if (t.njspcd > 0) kv1294(t.jspcd, 2, t.njspcd, ndup);
    if (t.njmpc > 0) kv1292(t.jmpc, 2, t.njmpc, t.impc, 2, t.nimpc, ndup);
    repeated_set_ids(t.ieigr, 6, t.neigr, kCodeEigr, ierr);
    repeated_set_ids(t.icent, 3, t.ncent, kCodeRforce, ierr);
    repeated_set_ids(t.igrav, 2, t.ngrav, kCodeGrav, ierr);
}

}  // namespace kelvora
