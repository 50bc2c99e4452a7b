// Property lookups by id with selection among repeated ids.
#include "input/design_property_lookup.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "util/tables.hpp"

namespace kelvora {
namespace {

int word(std::span<const int> t, int nw, int row, int col) {
    if (row < 1 || col < 1 || col > nw) return 0;
    const std::size_t k = static_cast<std::size_t>(row - 1) * nw + (col - 1);
    return k < t.size() ? t[k] : 0;
}

void id_message(int code, int id, int& flag) {
    const int iarg[1] = {id};
    kv1299("KV1246", code, iarg);
    ++flag;
}

}  // namespace

void kv1246(std::span<const int> dir, int nw, int nrow, int keycol, int sel, int id, int selval,
            int& pos, int& flag) {
    flag = 0;
    pos = 0;
    if (nw < keycol || keycol < 1 || (sel > 0 && nw < sel)) {
        flag = 1;
        kv1299("KV1246", 129990);
        return;
    }
    if (nw > 0) nrow = std::min<int>(nrow, static_cast<int>(dir.size() / nw));
    if (nrow <= 0) return;
    const int first = kv0431(dir.data(), nw, nrow, keycol, id);
    if (first == 0) return;
    int last = first;
    while (last < nrow && word(dir, nw, last + 1, keycol) == id) ++last;
    if (last == first) {
        pos = first;
        return;
    }
    auto pick = [&](int col) {
        for (int r = first; r <= last; ++r)
            if (word(dir, nw, r, col) == selval) return r;
        return -1;
    };
    if (sel > 0) {
        pos = pick(sel);
    } else if (sel == -2) {
        pos = -1;
        if (selval > 0) pos = pick(3);
        else if (selval == 0) id_message(129439, id, flag);
    } else if (sel == 0) {
        pos = -1;
        id_message(129433, id, flag);
    } else if (sel == -1) {
        pos = -1;
        id_message(129438, id, flag);
    } else {
        ++flag;
        kv1299("KV1246", 129990);
    }
}

void kv1256(std::string_view type_name, std::span<const int> dir, int nw, int nrow, int valcol,
            int keycol, int sel, std::string_view entry, std::span<int> row, int col,
            int reqtype, int& nerr) {
    if (col < 1 || static_cast<std::size_t>(col) > row.size()) return;
    int& field = row[col - 1];
    if (field <= 0) return;
    const int id = field;
    int pos = 0;
    int flag = 0;
    kv1246(dir, nw, nrow, keycol, sel, id, reqtype, pos, flag);
    if (flag != 0) {
        nerr += flag;
        field = 0;
        return;
    }
    if (pos > 0 && (reqtype == 0 || word(dir, nw, pos, 3) == reqtype)) {
        field = word(dir, nw, pos, valcol);
        return;
    }
    const int out = kvc11i(4);
    const std::string name(type_name);
    const std::string who(entry);
    kv1299("KV1256", 129999);
    if (pos > 0) {
        fprint(out, "(5X,A,A,I8,A,A)", "PROPERTY ID ", " # ", id, " WHOSE TYPE IS  ", name);
        fprint(out, "(5X,A,A,A)", "SPECIFIED IN ", who, " DOES NOT EXIST ");
    } else if (pos < 0) {
        fprint(out, "(5X,A,A,A,I8,A,A)", "EITHER ", name, " #", id, " REFERENCED IN ", who);
        fprint(out, "(5X,A)", "DOES NOT EXIST OR SPECIFIC PROPERTY TYPE WAS NOT ");
        fprint(out, "(5X,A,A)", "SPECIFIED IN ", who);
    } else {
        fprint(out, "(5X,A,A,A,I8,5X,A,A)", "UNDEFINED ", name, " #", id, "REFERENCED IN ", who);
    }
    fprint(out, "(1X)");
    field = 0;
    ++nerr;
}

}  // namespace kelvora
