// The card reader kv12i8, the field conversion kv12i1, the statement parser
// kv12is, the file-name statements kv12di and the array helpers.
#include "input/card_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "data/unit_table.hpp"
#include "input/card_normaliser.hpp"
#include "input/input_echo.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"

namespace kelvora {

CardReaderState card_reader;

void CardReaderState::reset() {
    iread = 0;
    idbl = 0;
    tmp.clear();
    tmp2.fill(' ');
    cmmnd.fill(' ');
    fc = ' ';
    overlong = false;
    too_long_reports = 0;
}

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

void show_too_long(std::string_view text, int lcwork) {
    const int out = kvc11i(4);
    unit_write(out, "   " + std::string(text));
    unit_write(out, fline("('    N=',I0)", static_cast<int>(text.size())));
    unit_write(out, fline("('    LCVAL=',I0)", lcwork));
}

// A number field taken apart: sign, digits of the mantissa with the place of
// the decimal point, and the exponent.
struct NumberText {
    bool negative = false;
    std::string_view digits_before;  // digits before the point
    std::string_view digits_after;   // digits after the point
    bool point = false;
    bool exponent = false;
    bool exponent_negative = false;
    long exponent_value = 0;  // saturates at kExponentCap
};

constexpr long kExponentCap = 100000;

// Reads s as [sign] digits [. digits] [(E|D)[sign] digits | sign digits].
// Returns false when s does not follow that form.
bool split_number(std::string_view s, NumberText& num) {
    std::size_t p = 0;
    const std::size_t n = s.size();
    if (p < n && (s[p] == '+' || s[p] == '-')) num.negative = s[p++] == '-';
    std::size_t b0 = p;
    while (p < n && is_digit(s[p])) ++p;
    num.digits_before = s.substr(b0, p - b0);
    if (p < n && s[p] == '.') {
        num.point = true;
        ++p;
        std::size_t a0 = p;
        while (p < n && is_digit(s[p])) ++p;
        num.digits_after = s.substr(a0, p - a0);
    }
    if (num.digits_before.empty() && num.digits_after.empty()) return false;
    if (p == n) return true;
    const char c = upper(s[p]);
    if (c == 'E' || c == 'D') {
        ++p;
        if (p < n && (s[p] == '+' || s[p] == '-')) num.exponent_negative = s[p++] == '-';
    } else if (c == '+' || c == '-') {
        num.exponent_negative = c == '-';
        ++p;
    } else {
        return false;
    }
    const std::size_t e0 = p;
    while (p < n && is_digit(s[p])) {
        num.exponent_value = std::min(kExponentCap, num.exponent_value * 10 + (s[p] - '0'));
        ++p;
    }
    if (p == e0 || p != n) return false;
    num.exponent = true;
    return true;
}

// The value of the mantissa times 10 to the power exp, correctly rounded.
double number_value(const NumberText& num, long exp) {
    const std::string_view before = num.digits_before.empty() ? std::string_view("0") : num.digits_before;
    const std::size_t need = before.size() + num.digits_after.size() + 32;
    char local[96];
    std::string big;
    char* t = local;
    if (need > sizeof local) {
        big.resize(need);
        t = big.data();
    }
    std::size_t n = 0;
    auto put = [&](std::string_view d) {
        std::copy(d.begin(), d.end(), t + n);
        n += d.size();
    };
    put(before);
    if (!num.digits_after.empty()) {
        t[n++] = '.';
        put(num.digits_after);
    }
    t[n++] = 'e';
    n = static_cast<std::size_t>(std::to_chars(t + n, t + need, exp).ptr - t);
    double v = 0.0;
    const auto r = std::from_chars(t, t + n, v);
    if (r.ec == std::errc::result_out_of_range) v = exp < 0 ? 0.0 : HUGE_VAL;
    return num.negative ? -v : v;
}

std::int32_t truncate_to_int(double v) {
    if (!(v == v)) return 0;
    const double t = std::trunc(v);
    if (t >= 2147483647.0) return 2147483647;
    if (t <= -2147483647.0) return -2147483647;
    return static_cast<std::int32_t>(t);
}

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// The statement words whose rest of line is kept as text behind field 2.
bool keeps_rest_after_field2(std::string_view word) {
    static constexpr std::string_view four[] = {"TITL", "STIT", "SUBT", "LABE",
                                                "K2UU", "M2UU", "DLIB"};
    static constexpr std::string_view six[] = {"DIRXSV", "DIRDAF", "DIRSAF", "DIRALL",
                                               "KVUSER", "DRESP3", "KVMASS", "ESLOAD", "INCLUD"};
    static constexpr std::string_view seven[] = {"ESLDISP", "ESLCONF"};
    for (auto w : four)
        if (starts_with(word, w)) return true;
    for (auto w : six)
        if (starts_with(word, w)) return true;
    for (auto w : seven)
        if (starts_with(word, w)) return true;
    return false;
}

// The entry code named in a card's messages: the continued entry for a
// continuation line ("+" or "*"), otherwise the code of the name field.
int card_entry_code(const CardFields& fields, int lcard) {
    const std::string_view c1 = fields.cval(1);
    if (c1[0] == '+' || c1[0] == '*') return lcard;
    return kv12tb(c1.substr(0, 8));
}

// The highest field of a bulk card (1..10) that is not empty.
int card_field_count(const CardFields& fields) {
    for (int k = std::min(10, fields.size()); k >= 1; --k)
        if (fields.indx(k) != kFieldEmpty) return k;
    return 0;
}

// True when the text behind the first `keep` characters of a record holds
// a non-blank character that is not behind a "$" comment mark.
bool text_behind(std::string_view record, std::size_t keep, char dollar, char tab, char cr) {
    if (record.size() <= keep) return false;
    if (record.substr(0, keep).find(dollar) != std::string_view::npos) return false;
    for (std::size_t i = keep; i < record.size(); ++i) {
        const char c = record[i];
        if (c == dollar) return false;
        if (c != ' ' && c != tab && c != cr) return true;
    }
    return false;
}

}  // namespace

// Removes a "$" comment tail that stands outside quotes.
std::string_view strip_comment_tail(std::string_view line) {
    const char dollar = kvc00c(2);
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == dollar) {
            return line.substr(0, i);
        }
    }
    return line;
}

void kv12i1(std::string_view text, double& rval, std::int32_t& ival, std::span<char> cwork,
            int& kind, int& converr) {
    const int n = static_cast<int>(text.size());
    const int lcwork = static_cast<int>(cwork.size());
    if (n > lcwork) {
        converr = 1;
        if (card_reader.too_long_reports < kTooLongReportLimit) {
            ++card_reader.too_long_reports;
            kv1299("KV12I1", 129184);
            show_too_long(text, lcwork);
        }
        return;
    }
    if (kvc12e(10) == 9)
        unit_write(kvc11i(4), fline("(A,A,I12)", " FROM KV12I1:  VAR=,N =", text, n));
    rval = 0.0;
    ival = 0;
    converr = 0;
    std::fill(cwork.begin(), cwork.end(), ' ');
    const char tab = kvc00c(1);
    int i = 0;
    while (i < n && (text[i] == ' ' || text[i] == tab)) ++i;
    if (i == n || text[i] == ',') {
        kind = kFieldEmpty;
        return;
    }
    const std::string_view t = text.substr(static_cast<std::size_t>(i));
    std::copy(t.begin(), t.end(), cwork.begin());
    kind = kFieldText;
    const char c = t[0];
    bool number = is_digit(c) || c == '-' || c == '.';
    if (c == '+') {
        if (t.size() == 1) return;
        const char d = t[1];
        number = is_digit(d) || d == '+' || d == '-' || d == '.';
    }
    if (!number) return;

    NumberText num;
    if (!split_number(t, num)) return;  // malformed: stays text

    if (!num.point && !num.exponent) {
        kind = kFieldInteger;
        const std::string_view d = num.digits_before;
        if (d.size() > 9) {
            // More than nine digits: the last nine are all an integer holds.
            long long low = 0;
            for (char ch : d.substr(d.size() - 9)) low = low * 10 + (ch - '0');
            ival = static_cast<std::int32_t>(num.negative ? -low : low);
            rval = number_value(num, 0);
            converr = 2;
            kv1299("KV12I1", 129292);
            return;
        }
        long long v = 0;
        for (char ch : d) v = v * 10 + (ch - '0');
        if (num.negative) v = -v;
        ival = static_cast<std::int32_t>(v);
        rval = static_cast<double>(v);
        return;
    }

    kind = kFieldReal;
    const long exp = num.exponent_negative ? -num.exponent_value : num.exponent_value;
    if (exp > 31) {
        converr = 2;
        rval = number_value(num, 0);
        ival = truncate_to_int(rval);
        return;
    }
    rval = number_value(num, exp);
    ival = truncate_to_int(rval);
}

void kv12i4(CardFields& fields) { fields.clear(); }

void kv12i3(int& nlimit, int& nival, int& nrval, int& lstr, int& lcval, int& ncval, int& lshort) {
    nlimit = 20;
    nival = 20;
    nrval = 20;
    lstr = 256;
    lcval = 16;
    ncval = 20;
    lshort = 8;
}

void kv12is(std::string& string, int lstr, CardFields& fields, int lshort, int& nfield, int lcwork,
            int& errcount, int statement_code) {
    nfield = 0;
    const char tab = kvc00c(1);
    const char dollar = kvc00c(2);
    const char cr = kvc00c(4);
    const int lmax = std::max(lstr, 0);

    // Copy with carriage returns, TABs and the "$" tail handled.
    std::string& work = card_reader.tmp;
    work.assign(static_cast<std::size_t>(lmax), ' ');
    int j = 0;
    for (char c : string) {
        if (c == dollar) break;
        if (c == tab) {
            // To the next multiple of 8, but never past the line's end: the
            // blanks trimmed below are counted back from j.
            j = std::min((j / 8 + 1) * 8, lmax);
            if (j >= lmax) break;
            continue;
        }
        if (j >= lmax) break;
        work[j++] = c == cr ? ' ' : c;
    }
    int d = j;
    while (d > 0 && work[d - 1] == ' ') --d;
    {
        const std::size_t l = string.size();
        string.assign(l, ' ');
        std::copy_n(work.begin(), std::min<std::size_t>(l, work.size()), string.begin());
    }
    if (d == 0) return;
    kv12lu(string, string.size());
    const std::string_view line(string.data(), std::min<std::size_t>(string.size(), static_cast<std::size_t>(d)));

    // Compact text: every word followed by one comma, "=" a field of its own.
    std::string compact;
    compact.reserve(2 * line.size());
    bool gap = false;
    for (char c : line) {
        if (c == ',') {
            compact.push_back(',');
            gap = false;
        } else if (c == '=') {
            compact.append(",=");
            gap = true;
        } else if (c == ' ') {
            gap = true;
        } else {
            // A word that follows a blank or "=" is a field of its own (also
            // behind a one-character first word).
            if (gap && !compact.empty() && compact.back() != ',') compact.push_back(',');
            compact.push_back(c);
            gap = false;
        }
    }
    if (!compact.empty() && compact.back() == ',') compact.pop_back();

    if (starts_with(compact, "ID,")) {
        fields.set(1, kFieldText, 0.0, 0, "ID");
        nfield = 1;
        return;
    }

    std::span<char> cwork(card_reader.tmp2.data(), card_reader.tmp2.size());
    std::string wide;
    if (lcwork != static_cast<int>(card_reader.tmp2.size())) {
        wide.assign(static_cast<std::size_t>(std::max(lcwork, 0)), ' ');
        cwork = std::span<char>(wide.data(), wide.size());
    }
    auto overflow = [&]() {
        ++errcount;
        const int iarg[1] = {statement_code};
        kv1299("KV12IS", 120003, iarg);
    };
    std::string_view word;  // CMMND: the text of field 1

    // The rest of the line behind "=" (or behind the statement word) as text
    // fields of LCVAL characters.
    auto rest_as_text = [&]() {
        std::size_t start;
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            start = line.find_first_not_of(' ', eq + 1);
        } else {
            const std::size_t w0 = line.find_first_not_of(' ');
            start = line.find_first_not_of(' ', w0 + word.size());
            if (start != std::string_view::npos && line[start] == ',')
                start = line.find_first_not_of(' ', start + 1);
        }
        if (start == std::string_view::npos) return;
        const std::size_t lc = static_cast<std::size_t>(fields.lcval());
        for (std::size_t p = start; p < line.size(); p += lc) {
            if (nfield == fields.size()) {
                overflow();
                return;
            }
            ++nfield;
            fields.set(nfield, kFieldText, 0.0, 0, line.substr(p, lc));
        }
    };

    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = compact.find(',', pos);
        const std::string_view piece =
            std::string_view(compact).substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (nfield == fields.size()) {
            overflow();
            return;
        }
        double r = 0.0;
        std::int32_t iv = 0;
        int kind = kFieldEmpty;
        int err = 0;
        if (!piece.empty()) kv12i1(piece, r, iv, cwork, kind, err);
        if (err == 1) {
            const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(std::max(lshort, 0)), string.size());
            fields.put_cval(1, std::string_view(string.data(), m));
            ++errcount;
            return;
        }
        if (err == 2) {
            // A number too large is kept as text, so the statement's checks
            // refuse it instead of using a wrong value. An integer of more
            // than nine digits has been reported (129292): an error of the
            // line, counted here like the field that is too long, also where
            // the statement would pass over the field.
            if (kind == kFieldInteger) ++errcount;
            kind = kFieldText;
            r = 0.0;
            iv = 0;
        }
        ++nfield;
        const std::size_t tl = std::min(piece.size(), cwork.size());
        fields.set(nfield, kind, r, iv, piece.empty() ? std::string_view{} : std::string_view(cwork.data(), tl));
        if (nfield == 1) word = fields.cval_trimmed(1);
        if ((nfield == 1 && starts_with(word, "INCLUD")) ||
            (nfield == 2 && keeps_rest_after_field2(word))) {
            rest_as_text();
            return;
        }
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
}

void kv12di(std::string_view line_in, int code, std::string& filename, int& id, int& errcount) {
    filename.clear();
    id = 0;
    const char tab = kvc00c(1);
    const char cr = kvc00c(4);
    const std::string_view line = strip_comment_tail(line_in);
    auto blank = [&](char c) { return c == ' ' || c == tab || c == cr; };
    auto fail = [&]() {
        filename.clear();
        id = 0;
        ++errcount;
        const int iarg[1] = {code};
        kv1299("KV12DI", 129199, iarg);
    };
    const std::size_t e = line.find('=');
    if (e == std::string_view::npos) return fail();
    std::size_t pos = e + 1;
    const bool with_id = code == 227 || code == 228 || code == 229 || code == 230 || code == 96;
    if (with_id) {
        std::string idtext;
        bool after_blank = false;
        std::size_t q = pos;
        for (; q < line.size(); ++q) {
            const char c = line[q];
            if (c == ',') break;
            if (blank(c)) {
                if (!idtext.empty()) after_blank = true;
                continue;
            }
            if (after_blank || idtext.size() == 17) return fail();
            idtext.push_back(c);
        }
        if (q >= line.size()) return fail();
        std::array<char, 20> cw;
        double r = 0.0;
        std::int32_t iv = 0;
        int kind = 0;
        int err = 0;
        kv12i1(idtext, r, iv, cw, kind, err);
        if (kind != kFieldInteger || err != 0) return fail();
        id = iv;
        pos = q + 1;
    }
    std::size_t b = pos;
    while (b < line.size() && blank(line[b])) ++b;
    if (b >= line.size()) return fail();
    std::size_t last = line.size();
    while (last > b && blank(line[last - 1])) --last;
    std::string name(line.substr(b, last - b));
    const bool free_name = code == 229 || code == 230 || code == 96;
    if (!free_name) {
        for (char c : name)
            if (blank(c)) return fail();
        if (name.size() > 60 || (name.size() == 60 && name.back() != '/')) return fail();
    }
    const bool no_slash = code == 217 || code == 224 || free_name;
    if (!no_slash && name.back() != '/') name.push_back('/');
    filename = std::move(name);
}

bool kv12i8(std::string& buf, std::string& string, CardFields& fields, int& nfield, int lshort,
            int lstr, int icard, int lcard, std::span<const std::int32_t> echotab, int iecho,
            int echosw, int unit, int& lineno, int& ncomm, int& nextra, int ictype, int& cardkind,
            int& warncount, int& errcount) {
    auto& st = card_reader;
    const char tab = kvc00c(1);
    const char dollar = kvc00c(2);
    const char cr = kvc00c(4);
    const std::size_t len = static_cast<std::size_t>(std::clamp(lstr, 1, kCardImageLength));
    cardkind = 0;
    for (;;) {
        if (st.iread == 0) {
            if (!unit_read(unit, buf)) {
                ++errcount;
                kv1299("KV12I8", 120000);
                // A large-field card cut off by the end is dropped, so that a
                // later read starts with a clean state.
                st.idbl = 0;
                card_normaliser.idbl = 0;
                card_normaliser.jcomm = 0;
                return false;
            }
            string.assign(len, ' ');
            std::copy_n(buf.begin(), std::min(buf.size(), len), string.begin());
            ++lineno;
            st.overlong = text_behind(buf, len, dollar, tab, cr);
        }
        if (st.idbl == 0) kv12i4(fields);
        int firsthalf = 0;
        if (ictype == 0 || ictype == 1) {
            int converr = 0;
            kv12in(string, lstr, fields, lshort, nfield, ictype, st.iread, converr);
            if (st.iread == 0) {
                if (ictype == 1 && converr != 0) {
                    ++errcount;
                    const int code = card_entry_code(fields, lcard);
                    if (std::abs(converr) == 1) {
                        const int field = card_normaliser.failed_field > 0 ? card_normaliser.failed_field : nfield;
                        const int iarg[2] = {code, field};
                        kv1299("KV12IN", 120002, iarg);
                    } else {
                        const int iarg[1] = {code};
                        kv1299("KV12IN", 120033, iarg);
                    }
                }
                if (card_normaliser.text_dropped || st.overlong) {
                    // Text that does not fit the card is ignored, with a warning.
                    ++warncount;
                    const int iarg[2] = {card_entry_code(fields, lcard), 11};
                    kv1299("KV12IN", -120002, iarg);
                }
                st.overlong = false;
            }
        } else if (ictype == 2) {
            if (st.iread == 1) {
                int converr = 0;
                kv12in(string, lstr, fields, lshort, nfield, 2, st.iread, converr);
            }
            st.overlong = false;
            st.cmmnd.fill(' ');
            const std::size_t p = string.find_first_not_of(' ');
            if (p != std::string::npos) {
                const std::size_t m = std::min<std::size_t>(8, string.size() - p);
                std::copy_n(string.begin() + static_cast<std::ptrdiff_t>(p), m, st.cmmnd.begin());
            }
            kv12lu(std::span<char>(st.cmmnd.data(), 7));
            if (std::string_view(st.cmmnd.data(), 7) == "INCLUDE") {
                nfield = 0;
                return true;
            }
            kv12is(string, lstr, fields, lshort, nfield, kReaderWorkText, errcount);
        } else {
            ++errcount;
            const int iarg[1] = {ictype};
            kv1299("KV12I8", 129421, iarg);
            return false;
        }

        if (st.iread == 1) {
            // The second line of a large-field card is missing: the first
            // line is the card (fields 1 to 5); the line read is kept.
            cardkind = 2;
            st.idbl = 0;
            nfield = card_field_count(fields);
            return true;
        }

        // Statement lines are never large-field cards.
        if (ictype != 2) kv12ds(string, fields.cval(1), st.idbl, nextra, firsthalf);
        cardkind = st.idbl;
        if (st.idbl == 2) st.idbl = 0;

        int flag = 0;
        kv12e3(echotab, icard, lcard, flag, errcount);
        if ((iecho >= 5 && flag == 1) || echosw == 1) {
            int kind = kEchoSmallCard;
            if (ictype == 2)
                kind = kEchoStatement;
            else if (firsthalf == 1)
                kind = kEchoLargeFirst;
            else if (cardkind == 2)
                kind = kEchoLargeSecond;
            kv12ec(string, fields, kind);
        }

        st.fc = fields.cval(1)[0];
        if (st.fc == dollar || st.fc == ' ' || st.fc == tab) {
            ++ncomm;
            ++nextra;
            continue;
        }
        if (firsthalf == 1) continue;
        // A large-field card counts the fields of both its lines.
        if (cardkind == 2) nfield = card_field_count(fields);
        return true;
    }
}

}  // namespace kelvora
