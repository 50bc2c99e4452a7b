// Cross-reference of the frequency-response and random-response input.
#include "input/frequency_load_references.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "data/unit_table.hpp"
#include "input/cross_reference_services.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12DF";
constexpr std::string_view kItemRoutine = "KV12IT";

// RCROSS response types that name an element.
constexpr int kForce = 3;
constexpr int kStrain = 6;
constexpr int kStress = 7;

// A table whose words do not cover its rows is a wrong call.
void check_table(const XrefTable& tb, std::string_view name) {
    if (tb.n <= 0) return;
    if (tb.nw < 1 ||
        tb.t.size() < static_cast<std::size_t>(tb.nw) * static_cast<std::size_t>(tb.n))
        kv0998(" PROGRAMMING ERROR IN KV12DF: TABLE " + std::string(name) + " TOO SHORT");
}

std::int32_t& at(XrefTable& tb, int row, int col) {
    return tb.t[static_cast<std::size_t>(row - 1) * tb.nw + (col - 1)];
}

// Columns c1..c2 of every entry row against a directory (id in column
// keycol, internal number in column 1); the owner id is the row's column 1.
void resolve(std::string_view kind, const XrefTable& dir, int keycol, std::string_view entry,
             XrefTable& ref, int c1, int c2, int& ierr) {
    if (ref.n <= 0) return;
    kv1231(kind, dir.t.data(), dir.nw, dir.n, 1, keycol, entry, ref.t.data(), ref.nw, ref.n, c1,
           c2, ref.t.data(), ref.nw, ref.n, 1, ierr);
}

// One field of one row against a directory, owner id in column 1 of the row.
void resolve_field(std::string_view kind, const XrefTable& dir, std::string_view entry,
                   XrefTable& ref, int row, int col, int& ierr) {
    std::int32_t* r = &at(ref, row, 1);
    kv1231(kind, dir.t.data(), dir.nw, dir.n, 1, 2, entry, r, ref.nw, 1, col, col, r, ref.nw, 1, 1,
           ierr);
}

// The undefined-element report of an RCROSS triple.
void undefined_element(int id, int sid) {
    const int out = kvc11i(4);
    kv1299(kRoutine, 129999);
    fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", "ELEMENT", " #", id, " REFERENCED IN ",
           "RCROSS", " #", sid);
    unit_write(out, "");
}

// RCROSS: the two response triples of every row, then the RCROSS set.
void rcross(FrequencyDirectories& d, XrefTable& ircros, int& nwarn, int& ierr) {
    XrefTable& elem = d.idelem;
    for (int r = 1; r <= ircros.n; ++r) {
        for (const int c : {2, 5}) {
            const int type = at(ircros, r, c);
            std::int32_t& id = at(ircros, r, c + 1);
            const int sid = at(ircros, r, 1);
            if (type == kForce || type == kStrain || type == kStress) {
                // A blank element field is no reference.
                if (id <= 0) continue;
                const int p = elem.n > 0 ? kv0431(elem.t.data(), elem.nw, elem.n, 4, id) : 0;
                if (p == 0) {
                    undefined_element(id, sid);
                    id = 0;
                    ++ierr;
                    continue;
                }
                const int external = id;
                id = at(elem, p, 1);
                kv12it(type, at(elem, p, 2), at(ircros, r, c + 2), sid, external, ierr, nwarn);
            } else {
                resolve_field("GRID OR SPOINT", d.idgrid, "RCROSS", ircros, r, c + 1, ierr);
            }
        }
    }
    resolve("RCROSS SET", d.idrcrs, 2, "RCROSS", ircros, 1, 1, ierr);
}

// RANDPS: loadcases, TABRND1 table and RANDOM set, then the analysis type
// of the loadcases J (field 3) and K (field 4).
void randps(FrequencyDirectories& d, XrefTable& irndps, int& ierr) {
    resolve("LOADCASE", d.idsub, 2, "RANDPS", irndps, 2, 3, ierr);
    resolve("TABRND1", d.idtrt1, 2, "RANDPS", irndps, 4, 4, ierr);
    resolve("RANDOM SET", d.idrand, 2, "RANDPS", irndps, 1, 1, ierr);
    for (int r = 1; r <= irndps.n; ++r) {
        for (const int c : {2, 3}) {
            const int lc = at(irndps, r, c);
            if (lc <= 0) continue;
            // A loadcase number outside the loadcase table cannot have come
            // from IDSUB; it is left to the later checks rather than read.
            if (lc > d.isub.n || lc > d.idsub.n) continue;
            const int type = at(d.isub, lc, 22);
            if (type == 4 || type == 5) continue;
            ++ierr;
            const std::array<int, 2> iarg = {c + 1, at(d.idsub, lc, 2)};
            kv1299(kRoutine, 129658, iarg);
        }
    }
}

// Entry codes of the element kinds, as the messages print them.
enum EntryCode : int {
    kCquad4 = 2, kCbar = 3, kCrod = 4, kCelas1 = 5, kCtria3 = 7, kChexa = 9, kChex20 = 10,
    kCpenta = 11, kCtetra = 12, kConm2 = 13, kConm3 = 64, kChbdy = 76, kCshear = 83,
    kCdamp1 = 85, kCmass1 = 86, kCvisc = 87, kCtet10 = 309, kCtriax6 = 312, kGenel = 325,
    kCvector = 326, kCbeam = 331, kCbush = 364,
};

// What kv12it does with one request.
enum class Verdict { Accept, Warn, Invalid, NoResponse, NoRule };

// The items 2, 6-8, 14-16 and 20-22 that the solid and 20-node elements
// give no stress or strain for.
bool solid_gap(int r) {
    if (r < 0 || r >= 64) return false;
    switch (r) {
        case 2: case 6: case 7: case 8: case 14: case 15: case 16: case 20: case 21: case 22:
            return true;
        default:
            return false;
    }
}

struct ItemRule {
    int entry;  // entry code printed (0: no rule)
    Verdict verdict;
};

ItemRule item_rule(int rtype, int etype, int item) {
    const bool force = rtype == kForce;
    const auto either = [](bool bad, Verdict v) { return bad ? v : Verdict::Accept; };
    switch (etype) {
        case 1:  // ROD
            return {kCrod, force ? either(item == 3, Verdict::Warn)
                                 : either(item >= 3 && item <= 5, Verdict::Warn)};
        case 2:  // CBAR
            return {kCbar, force ? Verdict::Accept : either(item == 9 || item == 16, Verdict::Warn)};
        case 3:  // QUAD4
        case 4:  // TRIA3
            return {etype == 3 ? kCquad4 : kCtria3,
                    force ? either(item == 8 || item == 9, Verdict::Invalid)
                          : either(item == 2 || item == 10, Verdict::Invalid)};
        case 7: case 8: case 12: case 19: {  // HEXA, PENTA, TETRA, TET10
            const int entry = etype == 7 ? kChexa : etype == 8 ? kCpenta : etype == 12 ? kCtetra
                                                                                        : kCtet10;
            // The items repeat in blocks of 21 from item 4 on; the remainder
            // keeps the sign of the dividend, so items below 4 stay as they are.
            const int r = ((item - 4) % 21) + 4;
            return {entry, force ? Verdict::Accept : either(solid_gap(r), Verdict::Warn)};
        }
        case 9:  // HEX20
            return {kChex20, force ? Verdict::Accept : either(item < 64 && solid_gap(item),
                                                              Verdict::Warn)};
        case 10:  // CELAS
            return {kCelas1, either(item != 2, Verdict::Invalid)};
        case 15:  // CSHEAR
            return {kCshear, force ? Verdict::Accept : either(item == 4, Verdict::Warn)};
        case 20:  // QUAD4 with PCOMP
        case 21:  // TRIA3 with PCOMP
        {
            const int entry = etype == 20 ? kCquad4 : kCtria3;
            if (force) return {entry, either(item != 5 && item != 8, Verdict::Invalid)};
            if (item == 2) return {entry, Verdict::Invalid};
            return {entry, either(item == 6 || item == 7, Verdict::Warn)};
        }
        case 27: {  // CBEAM; items below 2 give a negative remainder
            const int m = (item - 2) % 11;
            return {kCbeam, force ? Verdict::Accept : either(m == 8 || m == 9, Verdict::Warn)};
        }
        case 11: return {kConm2, Verdict::NoResponse};
        case 13: return {kConm3, Verdict::NoResponse};
        case 14: return {kChbdy, Verdict::NoResponse};
        case 16: return {kCdamp1, Verdict::NoResponse};
        case 17: return {kCmass1, Verdict::NoResponse};
        case 18: return {kCvisc, Verdict::NoResponse};
        case 22: return {kCtriax6, Verdict::NoResponse};
        case 23: return {kGenel, Verdict::NoResponse};
        case 26: return {kCvector, Verdict::NoResponse};
        case 28: return {kCbush, Verdict::NoResponse};
        default:  // QUAD8, TRIA6, direct input and unknown codes
            return {0, Verdict::NoRule};
    }
}

}  // namespace

void kv12it(int rtype, int etype, int item, int sid, int element_id, int& ierr, int& nwarn) {
    if (rtype != kForce && rtype != kStrain && rtype != kStress) return;
    const ItemRule rule = item_rule(rtype, etype, item);
    switch (rule.verdict) {
        case Verdict::Accept:
            return;
        case Verdict::Warn: {
            ++nwarn;
            const std::array<int, 2> iarg = {rule.entry, item};
            kv1299(kItemRoutine, -129566, iarg);
            return;
        }
        case Verdict::Invalid: {
            ++ierr;
            const std::array<int, 3> iarg = {rule.entry, item, sid};
            kv1299(kItemRoutine, 129565, iarg);
            return;
        }
        case Verdict::NoResponse: {
            ++ierr;
            const std::array<int, 3> iarg = {rule.entry, element_id, sid};
            kv1299(kItemRoutine, 129567, iarg);
            return;
        }
        case Verdict::NoRule: {
            // No item rule exists for this element type: the request is
            // refused, and the lines say which request it was.
            ++ierr;
            const int out = kvc11i(4);
            kv1299(kItemRoutine, 129990);
            fprint(out, "(5X,A,I8,A,I8)", "ITEM CODE", item, " OF ELEMENT ID #", element_id);
            fprint(out, "(5X,A,I8,A)", "IN THE RCROSS ENTRY NUMBER :", sid,
                   " CANNOT BE CHECKED,");
            fprint(out, "(5X,A,I8,A)", "ELEMENT TYPE CODE", etype,
                   " HAS NO RESPONSE ITEM RULE.");
            unit_write(out, "");
            return;
        }
    }
}

void kv12df(FrequencyDirectories& d, FrequencyEntries& e, int& nwarn, int& ierr) {
    ierr = 0;
    const std::array<std::pair<const XrefTable*, std::string_view>, 34> all = {{
        {&d.idgrid, "IDGRID"}, {&d.iddloa, "IDDLOA"}, {&d.idfreq, "IDFREQ"},
        {&d.idtdmp, "IDTDMP"}, {&d.iddare, "IDDARE"}, {&d.iddely, "IDDELY"},
        {&d.iddphs, "IDDPHS"}, {&d.iddtbl, "IDDTBL"}, {&d.idload, "IDLOAD"},
        {&d.idgrav, "IDGRAV"}, {&d.idelem, "IDELEM"}, {&d.idrand, "IDRAND"},
        {&d.idrcrs, "IDRCRS"}, {&d.idtrt1, "IDTRT1"}, {&d.idsub, "IDSUB"}, {&d.isub, "ISUB"},
        {&e.irlod1, "IRLOD1"}, {&e.irlod2, "IRLOD2"}, {&e.irlod3, "IRLOD3"}, {&e.ifreq, "IFREQ"},
        {&e.ifreq1, "IFREQ1"}, {&e.ifreq2, "IFREQ2"}, {&e.iarea, "IAREA"}, {&e.idelay, "IDELAY"},
        {&e.iphase, "IPHASE"}, {&e.itbdmp, "ITBDMP"}, {&e.itabl1, "ITABL1"},
        {&e.itabl2, "ITABL2"}, {&e.itabl3, "ITABL3"}, {&e.itabl4, "ITABL4"},
        {&e.irndps, "IRNDPS"}, {&e.irndt1, "IRNDT1"}, {&e.ircros, "IRCROS"},
        {&e.itrnd1, "ITRND1"},
    }};
    for (const auto& [tb, name] : all) check_table(*tb, name);
    // Columns the step reads must lie within the rows.
    const auto narrow = [](const XrefTable& tb, int cols, std::string_view name) {
        if (tb.n > 0 && tb.nw < cols)
            kv0998(" PROGRAMMING ERROR IN KV12DF: TABLE " + std::string(name) + " TOO NARROW");
    };
    narrow(d.iddtbl, 4, "IDDTBL");
    narrow(d.idelem, 4, "IDELEM");
    narrow(d.isub, 22, "ISUB");
    narrow(e.irlod1, 8, "IRLOD1");
    narrow(e.irlod2, 8, "IRLOD2");
    narrow(e.irndps, 4, "IRNDPS");
    narrow(e.ircros, 7, "IRCROS");

    // 1. The TABLED directory in id order; row n is internal table n.
    if (d.iddtbl.n > 0) {
        kv0433(d.iddtbl.t.data(), d.iddtbl.nw, d.iddtbl.n, 4);
        kv0432(d.iddtbl.t.data(), d.iddtbl.nw, d.iddtbl.n, 1, 1);
    }

    // 2, 3. RLOAD1 and RLOAD2 references.
    for (auto [tb, name] : {std::pair<XrefTable*, std::string_view>{&e.irlod1, "RLOAD1"},
                            {&e.irlod2, "RLOAD2"}}) {
        resolve("LOAD SET", d.idload, 2, name, *tb, 2, 2, ierr);
        resolve("DAREA SET", d.iddare, 2, name, *tb, 3, 3, ierr);
        resolve("DELAY SET", d.iddely, 2, name, *tb, 4, 4, ierr);
        resolve("DPHASE SET", d.iddphs, 2, name, *tb, 5, 5, ierr);
        resolve("TABLED SET", d.iddtbl, 4, name, *tb, 6, 7, ierr);
        resolve("GRAV SET", d.idgrav, 2, name, *tb, 8, 8, ierr);
    }

    // 4. Grids of RLOAD3, DAREA, DELAY, DPHASE.
    resolve("GRID", d.idgrid, 2, "RLOAD3", e.irlod3, 2, 2, ierr);
    resolve("GRID", d.idgrid, 2, "DAREA", e.iarea, 2, 2, ierr);
    resolve("GRID", d.idgrid, 2, "DELAY", e.idelay, 2, 2, ierr);
    resolve("GRID", d.idgrid, 2, "DPHASE", e.iphase, 2, 2, ierr);

    // 5. Dynamic load sets.
    resolve("DLOAD SET", d.iddloa, 2, "RLOAD1", e.irlod1, 1, 1, ierr);
    resolve("DLOAD SET", d.iddloa, 2, "RLOAD2", e.irlod2, 1, 1, ierr);
    resolve("DLOAD SET", d.iddloa, 2, "RLOAD3", e.irlod3, 1, 1, ierr);

    // 6. Frequency sets.
    resolve("FREQUENCY", d.idfreq, 2, "FREQ", e.ifreq, 1, 1, ierr);
    resolve("FREQUENCY", d.idfreq, 2, "FREQ1", e.ifreq1, 1, 1, ierr);
    resolve("FREQUENCY", d.idfreq, 2, "FREQ2", e.ifreq2, 1, 1, ierr);

    // 7. DAREA, DELAY and DPHASE sets.
    resolve("DAREA SET", d.iddare, 2, "DAREA", e.iarea, 1, 1, ierr);
    resolve("DELAY SET", d.iddely, 2, "DELAY", e.idelay, 1, 1, ierr);
    resolve("DPHASE SET", d.iddphs, 2, "DPHASE", e.iphase, 1, 1, ierr);

    // 8. Damping tables.
    resolve("TABDMP1 SET", d.idtdmp, 2, "TABDMP1", e.itbdmp, 1, 1, ierr);

    // 9. TABLED tables.
    resolve("TABLED  SET", d.iddtbl, 4, "TABLED1", e.itabl1, 1, 1, ierr);
    resolve("TABLED  SET", d.iddtbl, 4, "TABLED2", e.itabl2, 1, 1, ierr);
    resolve("TABLED  SET", d.iddtbl, 4, "TABLED3", e.itabl3, 1, 1, ierr);
    resolve("TABLED  SET", d.iddtbl, 4, "TABLED4", e.itabl4, 1, 1, ierr);

    // 10. RANDPS.
    randps(d, e.irndps, ierr);

    // 11. RANDT1.
    resolve("RANDOM SET", d.idrand, 2, "RANDT1", e.irndt1, 1, 1, ierr);

    // 12. RCROSS.
    rcross(d, e.ircros, nwarn, ierr);

    // 13. TABRND1 tables; only the referenced tables are kept by the reader,
    // so the step runs when the TABRND1 directory has rows.
    if (d.idtrt1.n > 0) resolve("TABRND1 SET", d.idtrt1, 2, "TABRND1", e.itrnd1, 1, 1, ierr);
}

}  // namespace kelvora
