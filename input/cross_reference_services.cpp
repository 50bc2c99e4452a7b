// Services shared by the cross-reference steps of the input phase.
#include "input/cross_reference_services.hpp"

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// Word (row, col) of a table of row length nw, both counted from 1.
inline std::int32_t& at(std::int32_t* t, int nw, int row, int col) {
    return t[static_cast<std::size_t>(row - 1) * nw + (col - 1)];
}
inline std::int32_t at(const std::int32_t* t, int nw, int row, int col) {
    return t[static_cast<std::size_t>(row - 1) * nw + (col - 1)];
}

// The undefined-reference line and the empty line after it.
void write_undefined(std::string_view kind, int id, std::string_view entry, int owner_id) {
    const int out = kvc11i(4);
    fprint(out, "(5X,A,A,A,I8,A,A,A,I8)", "UNDEFINED ", kind, " #", id, " REFERENCED IN ", entry,
           " #", owner_id);
    unit_write(out, "");
}

// Resolves one field against the id table; true when found.
bool resolve(const std::int32_t* id, int idnw, int idn, int valcol, int keycol,
             std::int32_t& field) {
    const int p = (idn > 0) ? kv0431(id, idnw, idn, keycol, field) : 0;
    if (p == 0) return false;
    field = at(id, idnw, p, valcol);
    return true;
}

}  // namespace

void kv1230(std::string_view entry, std::int32_t* table, int nw, int nrow, int poscol,
            int keycol, int& ierr) {
    if (nrow <= 0) return;
    kv0432(table, nw, nrow, poscol, 1);
    kv0433(table, nw, nrow, keycol);
    kv1234(entry, table, nw, nrow, keycol, ierr);
}

void kv1231(std::string_view kind, const std::int32_t* id, int idnw, int idn, int valcol,
            int keycol, std::string_view entry, std::int32_t* ref, int refnw, int refn, int c1,
            int c2, const std::int32_t* owner, int ownnw, int /*ownn*/, int owncol, int& ierr) {
    if (c2 < c1 || refn <= 0) return;
    for (int j = c1; j <= c2; ++j) {
        for (int i = 1; i <= refn; ++i) {
            std::int32_t& f = at(ref, refnw, i, j);
            if (f <= 0) continue;
            if (resolve(id, idnw, idn, valcol, keycol, f)) continue;
            kv1299("KV1231", 129999);
            write_undefined(kind, f, entry, at(owner, ownnw, i, owncol));
            f = 0;
            ++ierr;
        }
    }
}

void kv1232(std::string_view entry, std::int32_t* kind, int knw, int kn, int krow, int kid,
            int kpos, int type, std::int32_t* dir, int dnw, int dcap, int s, int drow, int did,
            int dpos, int dtype, int& ierr) {
    if (kn <= 0) return;
    const long need = static_cast<long>(kn) + s - 1;
    if (s < 1 || need > dcap) {
        ++ierr;
        const int iarg[2] = {static_cast<int>(need), dcap};
        kv1297(entry, 129932, iarg);
        return;
    }
    for (int i = 1; i <= kn; ++i) {
        const int d = s + i - 1;
        at(kind, knw, i, krow) = i;
        at(kind, knw, i, kpos) = at(dir, dnw, d, dpos);
        at(dir, dnw, d, drow) = i;
        at(dir, dnw, d, did) = at(kind, knw, i, kid);
        at(dir, dnw, d, dtype) = type;
    }
}

void kv1233(std::string_view kind, const std::int32_t* id, int idnw, int idn, int valcol,
            int keycol, std::string_view owner_entry, const std::int32_t* owner, int ownw,
            int own, int first, int last, const std::int32_t* owner_ids,
            std::string_view member_entry, std::int32_t* member, int mnw, int enable, int mcol,
            int& ierr) {
    if (enable == 0 || own <= 0) return;
    const int out = kvc11i(4);
    for (int i = 1; i <= own; ++i) {
        const int a = at(owner, ownw, i, first);
        const int b = at(owner, ownw, i, last);
        if (a <= 0 || b < a) continue;
        for (int j = a; j <= b; ++j) {
            std::int32_t& f = at(member, mnw, j, mcol);
            if (f <= 0) continue;
            if (resolve(id, idnw, idn, valcol, keycol, f)) continue;
            ++ierr;
            kv1299("KV1233", 129999);
            fprint(out, "(5X,A,A,A,I8,A,A,A,A,A,I8)", "UNDEFINED ", kind, " #", f,
                   " REFERENCED IN ", member_entry, " REFERENCED IN ", owner_entry, " #",
                   at(owner_ids, 2, i, 2));
            unit_write(out, "");
            f = 0;
        }
    }
}

void kv1234(std::string_view entry, const std::int32_t* table, int nw, int nrow, int keycol,
            int& ierr) {
    for (int r = 2; r <= nrow; ++r) {
        const int key = at(table, nw, r, keycol);
        if (key != at(table, nw, r - 1, keycol)) continue;
        ++ierr;
        const int iarg[1] = {key};
        kv1297(entry, 129934, iarg);
    }
}

void kv1236(std::string_view kind, const std::int32_t* id, int idnw, int idn, int valcol,
            int keycol, std::string_view entry, std::int32_t* ref, int refnw, int refn, int c1,
            int c2, const std::int32_t* owner, int ownnw, int /*ownn*/, int owncol, int& ncleared,
            int& nmsg) {
    ncleared = 0;
    nmsg = 0;
    for (int j = c1; j <= c2; ++j) {
        for (int i = 1; i <= refn; ++i) {
            std::int32_t& f = at(ref, refnw, i, j);
            if (f > 0 && resolve(id, idnw, idn, valcol, keycol, f)) continue;
            if (f > 0 && kvc12e(12) >= 5) {
                kv1299("KV1236", 129999);
                write_undefined(kind, f, entry, at(owner, ownnw, i, owncol));
                ++nmsg;
            }
            f = 0;
            ++ncleared;
        }
    }
}

void kv1297(std::string_view entry, int code, const int* iarg) {
    const int out = kvc11i(4);
    kv1299("KV1297", 129999);
    switch (code) {
        case 129932:
            fprint(out, "(5X,A,A)", "THE GLOBAL ID TABLE IS TOO SMALL TO INCLUDE ID'S OF ", entry);
            fprint(out, "(5X,A,I8,A,I8)", "THE REQUIRED DIMENSION IS", iarg[0],
                   ", THE AVAILABLE IS", iarg[1]);
            break;
        case 129934:
            fprint(out, "(5X,A,A,A,I8,A)", "  ", entry, " NUMBER", iarg[0],
                   " IS DEFINED MORE THAN ONCE.");
            break;
        default:
            fprint(out, "(5X,A,I8)", "UNDEFINED ERROR MESSAGE FOR ERROR CODE :", code);
            break;
    }
    unit_write(out, "");
}

}  // namespace kelvora
