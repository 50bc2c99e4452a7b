// Output-request options (kv12co), the storers of a request into the
// loadcase and LOADCOM tables (kv12p0, kv12po, kv12p1), the column fills
// (kv12fc, kv12fb) and the thermal-LOADCOM check (kv12ct).
#include "input/request_options.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "input/card_reader.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {

namespace {

// Card-image limits of the statement parser.
constexpr int kStatementLine = 256;
constexpr int kShortField = 8;
// kv12co reads the option words from fields 2 to 20.
constexpr int kLastOptionField = 20;

// Message with an all-zero argument list but word 1.
void message(std::string_view routine, int code, int first = 0) {
    std::array<int, 10> iarg{};
    iarg[0] = first;
    const std::array<double, 10> rarg{};
    kv1299(routine, code, iarg, rarg);
}

// Word (record, column) of a table of records of len words; a position outside
// the span is the caller's programming error.
std::int32_t& cell(std::span<std::int32_t> table, int len, int record, int column,
                   std::string_view routine) {
    const long long pos = static_cast<long long>(record - 1) * len + (column - 1);
    if (len < 1 || record < 1 || column < 1 || column > len || pos >= static_cast<long long>(table.size()))
        kv0998(std::string(routine) + ": RECORD " + std::to_string(record) + " COLUMN " +
               std::to_string(column) + " OUTSIDE A TABLE OF " + std::to_string(table.size()) +
               " WORDS");
    return table[static_cast<std::size_t>(pos)];
}

std::int32_t cell(std::span<const std::int32_t> table, int len, int record, int column,
                  std::string_view routine) {
    const long long pos = static_cast<long long>(record - 1) * len + (column - 1);
    if (len < 1 || record < 1 || column < 1 || column > len || pos >= static_cast<long long>(table.size()))
        kv0998(std::string(routine) + ": RECORD " + std::to_string(record) + " COLUMN " +
               std::to_string(column) + " OUTSIDE A TABLE OF " + std::to_string(table.size()) +
               " WORDS");
    return table[static_cast<std::size_t>(pos)];
}

bool begins(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && text.substr(0, word.size()) == word;
}

// Field k of fields as an integer (kind 2).
bool is_integer(const CardFields& f, int k) { return k <= f.size() && f.indx(k) == kFieldInteger; }

// Stores value into the loadcase column of the current record and, above the
// first loadcase, into that column of every loadcase record and com_col of
// every LOADCOM record.
void store_loadcase(const RequestTarget& t, int value, int lc_col, int com_col, std::string_view routine) {
    cell(t.isub, t.lisub, t.lcase, lc_col, routine) = value;
    if (t.above == 0) kv12fc(t.isub, t.isubc, value, lc_col, com_col, t.nsub, t.nsubc, t.lisub, t.lisubc);
}

void store_loadcom(const RequestTarget& t, int value, int com_col, std::string_view routine) {
    cell(t.isubc, t.lisubc, t.lcom, com_col, routine) = value;
}

// The warning of a request that has no place in a LOADCOM.
void no_loadcom_place(std::string_view routine, int& iwarn) {
    ++iwarn;
    message(routine, -129186);
}

}  // namespace

void kv12co(std::string_view string, CardFields& fields, int& iparen, int& value, int& next,
            int& media, int& ipostf, int& ipost, int& irand, int& psdf, int& atoc, int& crms,
            int& corf, int kind, std::span<std::int32_t> ipflg, int& ierr, int& iwarn,
            int statement_code) {
    value = kValueNoEquals;
    next = -1;
    media = kMediaNone;
    irand = kRandomNone;
    psdf = atoc = crms = corf = 0;
    std::fill(ipflg.begin(), ipflg.end(), 0);

    // The part of the image that counts: up to a "$" comment, without
    // trailing blanks and TABs.
    const char tab = kvc00c(1);
    std::string_view image = string.substr(0, std::min(string.find(kvc00c(2)), string.size()));
    std::size_t last = image.size();
    while (last > 0 && (image[last - 1] == ' ' || image[last - 1] == tab)) --last;
    if (last == 0) return;
    image = image.substr(0, last);
    const std::size_t open = image.find('(');
    if (open == std::string_view::npos) return;

    std::string copy(image);
    copy[open] = ',';
    const std::size_t close = copy.rfind(')');
    if (close != std::string::npos) {
        copy[close] = ',';
        iparen = 2;
    } else {
        iparen = 1;
    }
    fields.clear();
    int nfield = 0;
    kv12is(copy, kStatementLine, fields, kShortField, nfield, fields.lcval(), ierr, statement_code);

    auto error = [&](int code, int first = 0) {
        ++ierr;
        message("KV12CO", code, first);
    };
    bool warned = false;
    const int last_field = std::min(kLastOptionField, fields.size());
    for (int k = 2; k <= last_field; ++k) {
        const std::string_view word = fields.cval(k).substr(0, 8);
        if (word[0] == '=') {
            value = kValueBad;
            const int v = k + 1;
            const std::string_view text = v <= fields.size() ? fields.cval(v) : std::string_view{};
            if (begins(text, "NONE")) value = 0;
            else if (begins(text, "ALL")) value = -1;
            else if (is_integer(fields, v)) value = fields.ival(v);
            else error(129471);
            next = is_integer(fields, v + 1) ? fields.ival(v + 1) : -1;
            break;
        }
        if (word.find_first_not_of(' ') == std::string_view::npos) continue;
        if (begins(word, "PRINT")) {
            if (media == kMediaPunch || media == kMediaPrintPunch) media = kMediaPrintPunch;
            else if (media == kMediaPlot || media == kMediaPrintPlot) media = kMediaPrintPlot;
            else media = kMediaPrint;
        } else if (begins(word, "PUNCH")) {
            if (media == kMediaPrint || media == kMediaPrintPunch) media = kMediaPrintPunch;
            else if (media == kMediaPlot || media == kMediaPrintPlot) error(129470);
            else media = kMediaPunch;
        } else if (begins(word, "PLOT")) {
            if (media == kMediaPrint || media == kMediaPrintPlot) media = kMediaPrintPlot;
            else if (media == kMediaPunch || media == kMediaPrintPunch) error(129470);
            else media = kMediaPlot;
        } else if (begins(word, "RPRINT")) {
            if (irand == kRandomNoPrint) error(129553, statement_code);
            else if (irand == kRandomPrint || irand == kRandomPrintPunch) error(129554, statement_code);
            else if (irand == kRandomPunch) irand = kRandomPrintPunch;
            else irand = kRandomPrint;
        } else if (begins(word, "NORPRINT")) {
            if (irand == kRandomPrint || irand == kRandomPunch || irand == kRandomPrintPunch)
                error(129553, statement_code);
            else if (irand == kRandomNoPrint) error(129554, statement_code);
            else irand = kRandomNoPrint;
        } else if (begins(word, "RPUNCH")) {
            if (irand == kRandomNoPrint) error(129553, statement_code);
            else if (irand == kRandomPunch || irand == kRandomPrintPunch) error(129554, statement_code);
            else if (irand == kRandomPrint) irand = kRandomPrintPunch;
            else irand = kRandomPunch;
        } else if (begins(word, "PSDF")) {
            if (kind == kRequestPlain) error(129576);
            else if (psdf == 1) error(129555, statement_code);
            else psdf = 1;
        } else if (begins(word, "ATOC")) {
            if (kind == kRequestCross || kind == kRequestPlain) error(129576);
            else if (atoc == 1) error(129555, statement_code);
            else atoc = 1;
        } else if (begins(word, "CRMS")) {
            if (kind == kRequestCross || kind == kRequestPlain) error(129576);
            else if (crms == 1) error(129555, statement_code);
            else crms = 1;
        } else if (begins(word, "CORF")) {
            if (kind != kRequestCross) error(129576);
            else if (corf == 1) error(129555, statement_code);
            else corf = 1;
        } else if (begins(word, "RALL")) {
            if (kind == kRequestCross) {
                const bool repeated = psdf == 1 || corf == 1;
                psdf = corf = 1;
                if (repeated) error(129555, statement_code);
            } else if (kind == kRequestOrdinary) {
                const bool repeated = psdf == 1 || atoc == 1 || crms == 1;
                psdf = atoc = crms = 1;
                if (repeated) error(129555, statement_code);
            } else if (kind == kRequestPlain) {
                error(129576);
            }
        } else if (begins(word, "SORT1")) {
            if (!ipflg.empty()) {
                if (ipflg[0] == 1) error(129554, statement_code);
                else if (ipflg[0] == 2) error(129553, statement_code);
                else ipflg[0] = 1;
            }
        } else if (begins(word, "SORT2")) {
            if (!ipflg.empty()) {
                if (ipflg[0] == 2) error(129554, statement_code);
                else if (ipflg[0] == 1) error(129553, statement_code);
                else ipflg[0] = 2;
            }
        } else if (!warned) {
            warned = true;
            ++iwarn;
            message("KV12CO", -129472);
        }
    }

    if (ipostf == 0 && ipost == 0) {
        if (media == kMediaPunch || media == kMediaPrintPunch) {
            ipostf = 1;
            ipost = kPostFormatPunch;
        } else if (media == kMediaPlot || media == kMediaPrintPlot) {
            ipostf = 1;
            ipost = kPostFormatPlot;
        } else if (media == kMediaNone && (irand == kRandomPunch || irand == kRandomPrintPunch)) {
            ipostf = 1;
            ipost = kPostFormatPunch;
        }
    }
    if (value == kValueNoEquals) error(129471);
}

void kv12p0(const RequestTarget& t, int value, int media, int lc_print, int lc_punch, int com_print,
            int com_punch, int& iwarn, int& ierr) {
    if (t.mode == 0) {
        if (value < -1 || media < kMediaNone || media > kMediaPrintPlot) {
            ++ierr;
            message("KV12P0", 129990);
            return;
        }
        const bool print = media != kMediaPunch && media != kMediaPlot;
        const bool punch = media != kMediaPrint;
        if (print) store_loadcase(t, value, lc_print, com_print, "KV12P0");
        if (punch) store_loadcase(t, value, lc_punch, com_punch, "KV12P0");
    } else if (t.mode == 1) {
        if (com_print == 0 || com_punch == 0) {
            if (lc_print != 13) no_loadcom_place("KV12RC", iwarn);
            return;
        }
        if (value < -1 || media < kMediaNone || media > kMediaPrintPunch) {
            ++ierr;
            message("KV12P0", 129990);
            return;
        }
        if (media != kMediaPunch && media != kMediaPlot) store_loadcom(t, value, com_print, "KV12P0");
        if (media != kMediaPrint) store_loadcom(t, value, com_punch, "KV12P0");
    }
}

void kv12po(const RequestTarget& t, const CardFields& fields, std::string_view opt,
            std::string_view opt2, int post, int lc_set, int lc_post, int com_set, int com_post,
            int& iwarn, int& ierr) {
    if (t.mode != 0 && t.mode != 1) return;
    if (t.mode == 1 && (com_set == 0 || com_post == 0)) {
        if (lc_set != 13) no_loadcom_place("KV12RC", iwarn);
        return;
    }
    auto no_post = [&]() {
        if (post == 0) {
            ++ierr;
            message("KV12PO", 129338);
        }
    };
    // What field 4 names for POST and BOTH: an integer, ALL, or nothing usable.
    auto field4 = [&](int& v) {
        if (is_integer(fields, 4)) v = fields.ival(4);
        else if (begins(opt2, "ALL")) v = -1;
        else return false;
        return true;
    };

    if (t.mode == 0) {
        auto both = [&](int set_value, int post_value) {
            store_loadcase(t, set_value, lc_set, com_set, "KV12PO");
            store_loadcase(t, post_value, lc_post, com_post, "KV12PO");
        };
        if (is_integer(fields, 3)) {
            both(fields.ival(3), post);
        } else if (begins(opt, "ALL")) {
            both(-1, post);
        } else if (begins(opt, "POS")) {
            no_post();
            int v = 0;
            if (field4(v)) store_loadcase(t, v, lc_post, com_post, "KV12PO");
            else cell(t.isub, t.lisub, t.lcase, lc_post, "KV12PO") = 0;
        } else if (begins(opt, "BOTH")) {
            no_post();
            int v = 0;
            if (field4(v)) {
                both(v, v);
            } else {
                cell(t.isub, t.lisub, t.lcase, lc_set, "KV12PO") = 0;
                cell(t.isub, t.lisub, t.lcase, lc_post, "KV12PO") = 0;
            }
        } else if (begins(opt, "NONE")) {
            both(0, 0);
        }
        return;
    }

    auto both = [&](int set_value, int post_value) {
        store_loadcom(t, set_value, com_set, "KV12PO");
        store_loadcom(t, post_value, com_post, "KV12PO");
    };
    if (is_integer(fields, 3)) {
        both(fields.ival(3), post);
    } else if (begins(opt, "ALL")) {
        both(-1, post);
    } else if (begins(opt, "POS")) {
        no_post();
        int v = 0;
        store_loadcom(t, field4(v) ? v : 0, com_post, "KV12PO");
    } else if (begins(opt, "BOTH")) {
        no_post();
        int v = 0;
        if (!field4(v)) v = 0;
        both(v, v);
    } else if (begins(opt, "NONE")) {
        both(0, 0);
    } else {
        store_loadcom(t, 0, com_set, "KV12PO");
    }
}

void kv12p1(const RequestTarget& t, const CardFields& fields, std::string_view opt,
            std::string_view opt2, int post, int c1, int c2, int c3, int c4, int com1, int com2,
            int& iwarn, int& ierr) {
    if (t.mode != 0 && t.mode != 1) return;
    if (t.mode == 1 && (com1 == 0 || com2 == 0)) {
        if (c1 != 13) no_loadcom_place("KV12P1", iwarn);
        return;
    }
    auto no_post = [&]() {
        if (post == 0) {
            ++ierr;
            message("KV12P1", 129338);
        }
    };
    auto int_or_all = [&](int k) { return is_integer(fields, k) ? fields.ival(k) : -1; };

    int first = 0;
    int second = 0;
    int third = 0;
    if (is_integer(fields, 3) || begins(opt, "ALL")) {
        first = is_integer(fields, 3) ? fields.ival(3) : -1;
        second = post == -1 ? -1 : 0;
        third = int_or_all(4);
    } else if (begins(opt, "POS")) {
        no_post();
        if (is_integer(fields, 4)) {
            second = fields.ival(4);
            third = int_or_all(5);
        } else if (begins(opt2, "ALL")) {
            second = -1;
            third = int_or_all(5);
        }
    } else if (begins(opt, "BOTH")) {
        no_post();
        if (is_integer(fields, 4)) {
            first = second = fields.ival(4);
            third = int_or_all(5);
        } else if (begins(opt2, "ALL")) {
            first = second = -1;
            third = int_or_all(5);
        }
    }

    if (t.mode == 0) {
        store_loadcase(t, first, c1, com1, "KV12P1");
        store_loadcase(t, second, c2, com2, "KV12P1");
        store_loadcase(t, third, c3, com2, "KV12P1");
        store_loadcase(t, third, c4, com2, "KV12P1");
    } else {
        store_loadcom(t, first, com1, "KV12P1");
        store_loadcom(t, second, com2, "KV12P1");
    }
}

void kv12fc(std::span<std::int32_t> a, std::span<std::int32_t> b, int value, int col_a, int col_b,
            int n_a, int n_b, int len_a, int len_b) {
    for (int r = 1; r <= n_a; ++r) cell(a, len_a, r, col_a, "KV12FC") = value;
    if (col_b != 0 && n_b >= 1)
        for (int r = 1; r <= n_b; ++r) cell(b, len_b, r, col_b, "KV12FC") = value;
}

void kv12fb(std::span<std::int32_t> a, std::span<std::int32_t> b, int value, int col_a, int col_b,
            int switch_b, int len_a, int len_b, int first_a, int last_a, int first_b, int last_b) {
    for (int r = first_a; r <= last_a; ++r) cell(a, len_a, r, col_a, "KV12FB") = value;
    if (col_b != 0 && switch_b != 0)
        for (int r = first_b; r <= last_b; ++r) cell(b, len_b, r, col_b, "KV12FB") = value;
}

void kv12ct(std::span<const std::int32_t> isub, std::span<const std::int32_t> idsubc,
            std::span<const double> seqi, int nsub, int nsubc, int mxsubc, std::span<std::int32_t> idlc,
            int lisub, int& nerr, int& nwarn, int& ierr, int& iwarn) {
    nerr = 0;
    nwarn = 0;
    if (nsubc < 1) return;
    constexpr int kLimit = 10;
    if (idlc.size() < 2 * kLimit) kv0998("KV12CT: THE IDENTIFIER LIST HOLDS FEWER THAN 20 WORDS");
    auto coefficient = [&](int k, int l) {
        const long long pos = static_cast<long long>(l - 1) * mxsubc + (k - 1);
        if (k > mxsubc || pos >= static_cast<long long>(seqi.size()))
            kv0998("KV12CT: LOADCOM " + std::to_string(k) + " LOADCASE " + std::to_string(l) +
                   " OUTSIDE THE COEFFICIENT TABLE");
        return seqi[static_cast<std::size_t>(pos)];
    };
    for (int k = 1; k <= nsubc; ++k) {
        const std::int32_t id = cell(idsubc, 2, k, 2, "KV12CT");
        int thermal = 0;
        for (int l = 1; l <= nsub; ++l) {
            const double c = coefficient(k, l);
            if (c == 0.0 || cell(isub, lisub, l, 4, "KV12CT") <= 0) continue;
            ++thermal;
            if (c != 1.0) {
                ++iwarn;
                ++nwarn;
                idlc[static_cast<std::size_t>(kLimit + nwarn - 1)] = id;
                if (nwarn >= kLimit) return;
            }
        }
        if (thermal >= 2) {
            ++ierr;
            ++nerr;
            idlc[static_cast<std::size_t>(nerr - 1)] = id;
            if (nerr >= kLimit) return;
        }
    }
}

}  // namespace kelvora
