// The card-image normaliser kv12in and the small routines of the lexer.
#include "input/card_normaliser.hpp"

#include <algorithm>
#include <cstring>

#include "data/unit_table.hpp"
#include "input/card_reader.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"

namespace kelvora {

CardNormaliserState card_normaliser;

void CardNormaliserState::reset() {
    ssave.clear();
    line_in.clear();
    cline.fill(' ');
    idbl = 0;
    jcomm = 0;
    cvals.fill(' ');
    ieqsw = 0;
    cfield.fill(' ');
    text_dropped = false;
    failed_field = 0;
}

namespace {

constexpr int kMaxCardFields = 10;
constexpr int kFreeSlotWidth = 16;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Position (1-based) of the last character of s[0, n) that is not a blank;
// 0 when there is none.
int last_nonblank(const char* s, int n) {
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}

// Writes the three lines that show a field text too long for its work text.
void show_too_long(std::string_view text, int lcwork) {
    const int out = kvc11i(4);
    unit_write(out, "   " + std::string(text));
    unit_write(out, fline("('    N=',I0)", static_cast<int>(text.size())));
    unit_write(out, fline("('    LCVAL=',I0)", lcwork));
}

// What one call works on: the special characters and the line's layout.
struct Line {
    char tab;
    char dollar;
    char cr;
};

}  // namespace

void kv12lu(std::span<char> text) {
    for (char& c : text) c = upper(c);
}

void kv12lu(std::string& text, std::size_t n) {
    kv12lu(std::span<char>(text.data(), std::min(n, text.size())));
}

void kv12ui(std::string_view text, std::span<std::int32_t> codes) {
    if (codes.size() < text.size()) throw std::out_of_range("kv12ui: code array too short");
    for (std::size_t i = 0; i < text.size(); ++i)
        codes[i] = static_cast<unsigned char>(upper(text[i]));
}

void kv12i5(std::string_view text, double& rval, std::int32_t& ival, std::span<char> cwork,
            int& kind, int& converr) {
    const int n = static_cast<int>(text.size());
    const int lcwork = static_cast<int>(cwork.size());
    if (kvc12e(10) == 9)
        unit_write(kvc11i(4), fline("(A,A,I12)", " FROM KV12I5:  VAR=,N =", text, n));
    rval = 0.0;
    ival = 0;
    converr = 0;
    std::fill(cwork.begin(), cwork.end(), ' ');
    if (n > lcwork) {
        converr = 1;
        kv1299("KV12I5", 129184);
        show_too_long(text, lcwork);
        return;
    }
    const char tab = kvc00c(1);
    int i = 0;
    while (i < n && (text[i] == ' ' || text[i] == tab)) ++i;
    if (i == n) {  // nothing but blanks: an empty field
        kind = kFieldEmpty;
        return;
    }
    if (text[i] == ',') {
        kind = kFieldEmpty;
        return;
    }
    std::copy(text.begin() + i, text.end(), cwork.begin());
    kind = kFieldText;
}

void kv12ds(std::string_view string, std::string_view cval1, int& idbl, int& nextra,
            int& firsthalf) {
    firsthalf = 0;
    if (idbl == 0) {
        if (cval1.substr(0, 8).find('*') != std::string_view::npos) {
            idbl = 1;
            nextra = 1;
            firsthalf = 1;
        }
    } else if (idbl == 1) {
        const std::size_t p = string.find_first_not_of(' ');
        if (p != std::string_view::npos && string[p] == '*') idbl = 2;
    }
}

namespace {

// The work of one kv12in call after the hand-back and the comment test.
class Normaliser {
public:
    Normaliser(std::string& string, int lstr, CardFields& fields, int lshort, int& nfield,
               int ictype, int& iread, int& converr)
        : s_(string), lstr_(lstr), f_(fields), lshort_(lshort), nfield_(nfield), ictype_(ictype),
          iread_(iread), converr_(converr), st_(card_normaliser) {
        ln_.tab = kvc00c(1);
        ln_.dollar = kvc00c(2);
        ln_.cr = kvc00c(4);
    }

    void run();

private:
    bool comment_line();
    void expand();
    void name_free();
    void name_fixed();
    bool equation_state();
    void free_image();
    void large_first();
    bool large_second_expected();
    void cut_fields();
    void equation();

    // Converts the text at image columns [col, col + width) into field k
    // (columns beyond the image count as blank). Returns the error code.
    int convert(int k, int col, int width, int slot, bool as_name);
    // Converts the text t into field k with kv12i1 (equation lines).
    int convert_text(int k, std::string_view t);
    // Error path of a failed conversion of field k.
    void conversion_failed(int k, int err, bool second_line, const char* name_image);
    void store(int k, double r, std::int32_t i, int kind, int len);

    int string_length() const { return static_cast<int>(s_.size()); }
    int image_length() const { return std::min({lstr_, string_length(), kCardImageLength}); }

    std::string& s_;
    int lstr_;
    CardFields& f_;
    int lshort_;
    int& nfield_;
    int ictype_;
    int& iread_;
    int& converr_;
    CardNormaliserState& st_;
    Line ln_{};

    int n_ = 0;             // significant length
    bool free_ = false;
    int width_ = 8;
    std::array<bool, kMaxCardFields + 1> slot_overflow_{};
    std::array<char, kFieldTextLength> cwork_{};
};

void Normaliser::run() {
    if (comment_line()) return;
    st_.line_in = s_;
    expand();
    if (free_)
        name_free();
    else
        name_fixed();
    if (equation_state()) {
        equation();
        return;
    }
    if (free_) free_image();
    if (st_.idbl == 0) {
        const auto* c = st_.cline.data();
        if (std::memchr(c, '*', 16) != nullptr) {
            large_first();
            return;
        }
    }
    if (st_.idbl == 1 && !large_second_expected()) return;
    cut_fields();
}

// Significant length and comment lines.
bool Normaliser::comment_line() {
    const int l = string_length();
    int n = l;
    // Most of a padded line is blank: skip it eight columns at a time.
    while (n >= 8 && std::memcmp(s_.data() + n - 8, "        ", 8) == 0) n -= 8;
    while (n >= 1) {
        char& c = s_[n - 1];
        if (c == ln_.cr) c = ' ';
        if (c == ' ' || c == ln_.tab) {
            --n;
            continue;
        }
        break;
    }
    bool comment = false;
    if (n < 1) {
        if (l >= 1) s_[0] = ln_.dollar;
        n = 1;
        comment = true;
    } else {
        int p = 0;
        while (p < n && (s_[p] == ' ' || s_[p] == ln_.tab)) ++p;
        comment = s_[p] == ln_.dollar;
    }
    n_ = n;
    if (!comment) return false;
    if (st_.idbl > 0 && st_.jcomm == 0) {
        const std::string_view c1 = f_.cval(1);
        st_.cvals.fill(' ');
        std::copy_n(c1.begin(), std::min<std::size_t>(c1.size(), st_.cvals.size()), st_.cvals.begin());
        st_.jcomm = 1;
    }
    f_.cval_data(1)[0] = ln_.dollar;
    return true;
}

// TAB expansion into the 80-column image, "$" tails cut off.
void Normaliser::expand() {
    if (kvc12e(10) == 9)
        unit_write(kvc11i(4), " FROM KV12IN:  STRING=" + s_.substr(0, n_));
    free_ = std::memchr(s_.data(), ',', std::min(n_, 9)) != nullptr;
    auto& cl = st_.cline;
    cl.fill(' ');
    int j = 0;
    int p = 1;
    bool full = false;
    for (; p <= n_; ++p) {
        const char c = s_[p - 1];
        if (c == ln_.tab) {
            if (p == 1 && n_ > 1) {
                cl[0] = '+';
                j = 8;
                continue;
            }
            const int next = (j / 8 + 1) * 8;
            if (next > kCardColumns) {
                full = true;
                break;
            }
            j = next;
        } else if (c == ln_.dollar) {
            break;
        } else {
            if (j + 1 > kCardColumns) {
                full = true;
                break;
            }
            cl[j++] = c;
        }
    }
    if (full) {
        // Whatever is left before a "$" comment would be lost.
        for (; p <= n_; ++p) {
            const char c = s_[p - 1];
            if (c == ln_.dollar) break;
            if (c != ' ' && c != ln_.tab && c != ln_.cr) {
                st_.text_dropped = true;
                break;
            }
        }
    }
    n_ = last_nonblank(cl.data(), j);
    const int m = image_length();
    std::copy_n(cl.begin(), m, s_.begin());
}

// Name field of a free-field line: leading blanks removed, the text up to
// the first comma in upper case.
void Normaliser::name_free() {
    const int n = std::min(n_, string_length());
    int k0 = 0;
    while (k0 < n && s_[k0] == ' ') ++k0;
    if (k0 > 0) {
        std::copy(s_.begin() + k0, s_.begin() + n, s_.begin());
        std::fill(s_.begin() + (n - k0), s_.begin() + n, ' ');
        n_ -= k0;
    }
    const auto* comma = static_cast<const char*>(std::memchr(s_.data(), ',', n_));
    if (comma != nullptr) {
        const int k = static_cast<int>(comma - s_.data()) + 1;
        kv12lu(std::span<char>(s_.data(), k));
        std::copy_n(s_.begin(), k, st_.cline.begin());
    }
}

// Name field of a fixed-field line: left-justified in columns 1-8 and in
// upper case; a blank name field marks a continuation line ("+").
void Normaliser::name_fixed() {
    const int w = std::min(8, string_length());
    int k0 = 0;
    while (k0 < w && s_[k0] == ' ') ++k0;
    if (k0 == w) {
        st_.cline[0] = '+';
        return;
    }
    std::array<char, 8> name;
    name.fill(' ');
    std::copy(s_.begin() + k0, s_.begin() + w, name.begin());
    kv12lu(std::span<char>(name.data(), 8));
    std::copy_n(name.begin(), w, s_.begin());
    std::copy_n(name.begin(), 8, st_.cline.begin());
}

// DEQATN / FINDEX lines and their continuations.
bool Normaliser::equation_state() {
    const std::string_view head(st_.cline.data(), 6);
    if (head == "DEQATN" || head == "FINDEX") {
        st_.ieqsw = 1;
        return true;
    }
    if ((st_.ieqsw == 1 || st_.ieqsw == 2) && (st_.cline[0] == '+' || st_.cline[0] == ',')) {
        st_.ieqsw = 2;
        return true;
    }
    st_.ieqsw = 0;
    return false;
}

// Free-field image: every field in its own 16-column slot.
void Normaliser::free_image() {
    auto& cl = st_.cline;
    cl.fill(' ');
    const int n2 = last_nonblank(s_.data(), image_length());
    int slot = 1;
    int used = 0;
    for (int q = 1; q <= n2; ++q) {
        const char c = s_[q - 1];
        if (c == ',') {
            if (q == 1) cl[0] = '+';
            ++slot;
            used = 0;
            if (slot > kMaxCardFields) {
                for (int r = q + 1; r <= n2; ++r)
                    if (s_[r - 1] != ' ' && s_[r - 1] != ',') {
                        st_.text_dropped = true;
                        break;
                    }
                break;
            }
            continue;
        }
        if (used == 0 && c == ' ') continue;
        if (used < kFreeSlotWidth) {
            cl[(slot - 1) * kFreeSlotWidth + used] = c;
            ++used;
        } else if (c != ' ') {
            slot_overflow_[slot] = true;
        }
    }
    width_ = kFreeSlotWidth;
}

void Normaliser::store(int k, double r, std::int32_t i, int kind, int len) {
    f_.rval(k) = r;
    f_.ival(k) = i;
    f_.put_cval(k, std::string_view(cwork_.data(), static_cast<std::size_t>(len)));
    f_.indx(k) = kind;
    if (kind != kFieldEmpty) nfield_ = k;
}

int Normaliser::convert(int k, int col, int width, int slot, bool as_name) {
    auto& cf = st_.cfield;
    cf.fill(' ');
    const int w = std::clamp(std::min(width, kCardImageLength - col), 0, kFieldTextLength);
    std::copy_n(st_.cline.begin() + col, w, cf.begin());
    const int len = last_nonblank(cf.data(), w);
    if (len == 0) {
        f_.indx(k) = kFieldEmpty;
        return 0;
    }
    if (slot > 0 && slot_overflow_[slot]) return 1;
    double r = 0.0;
    std::int32_t i = 0;
    int kind = 0;
    int err = 0;
    const std::string_view text(cf.data(), static_cast<std::size_t>(len));
    if (as_name)
        kv12i5(text, r, i, cwork_, kind, err);
    else
        kv12i1(text, r, i, cwork_, kind, err);
    if (err != 0) return err;
    store(k, r, i, kind, len);
    return 0;
}

int Normaliser::convert_text(int k, std::string_view t) {
    const std::size_t e = t.find_last_not_of(' ');
    t = e == std::string_view::npos ? std::string_view{} : t.substr(0, e + 1);
    if (t.empty()) {
        f_.indx(k) = kFieldEmpty;
        return 0;
    }
    double r = 0.0;
    std::int32_t i = 0;
    int kind = 0;
    int err = 0;
    kv12i1(t, r, i, cwork_, kind, err);
    if (err != 0) return err;
    store(k, r, i, kind, static_cast<int>(std::min(t.size(), cwork_.size())));
    return 0;
}

void Normaliser::conversion_failed(int k, int err, bool second_line, const char* name_image) {
    st_.failed_field = k;
    if (second_line) {
        // The name stays (it came with the first line); the card ends here.
        st_.idbl = 0;
        st_.jcomm = 0;
    }
    if (k == kMaxCardFields && ictype_ == 0) {
        converr_ = -err;
        return;
    }
    converr_ = err;
    if (!second_line) {
        const int m = std::clamp(lshort_, 0, f_.lcval());
        f_.put_cval(1, std::string_view(name_image, static_cast<std::size_t>(m)));
    }
}

// First line of a large-field card: fields 1 to 5.
void Normaliser::large_first() {
    st_.idbl = 1;
    const char* name_image = st_.cline.data();
    for (int k = 1; k <= 5; ++k) {
        int col, width, slot = 0;
        if (free_) {
            col = (k - 1) * kFreeSlotWidth;
            width = kFreeSlotWidth;
            slot = k;
        } else if (k == 1) {
            col = 0;
            width = 8;
        } else {
            col = 8 + (k - 2) * 16;
            width = 16;
        }
        const int err = convert(k, col, width, slot, k == 1);
        if (err != 0) {
            conversion_failed(k, err, false, name_image);
            return;
        }
    }
}

// A large-field card waits for its second line ("*" in column 1). Returns
// false when the line was handed back instead.
bool Normaliser::large_second_expected() {
    if (st_.jcomm == 1) {
        const int m = std::min<int>(kFieldTextLength, f_.lcval());
        f_.put_cval(1, std::string_view(st_.cvals.data(), static_cast<std::size_t>(m)));
    }
    if (st_.cline[0] != '*') {
        st_.ssave = st_.line_in;
        iread_ = 1;
        st_.idbl = 0;
        st_.jcomm = 0;
        st_.text_dropped = false;
        st_.failed_field = 0;
        return false;
    }
    st_.idbl = 2;
    return true;
}

void Normaliser::cut_fields() {
    const bool second = st_.idbl == 2;
    const char* name_image = st_.cline.data();
    if (second) {
        for (int k = 6; k <= 10; ++k) {
            int col, width, slot = 0;
            if (free_) {
                slot = k - 4;
                col = (slot - 1) * kFreeSlotWidth;
                width = kFreeSlotWidth;
            } else {
                col = 8 + (k - 6) * 16;
                width = 16;
            }
            const bool as_name = k == 10 && ictype_ == 1;
            const int err = convert(k, col, width, slot, as_name);
            if (err != 0) {
                conversion_failed(k, err, true, name_image);
                return;
            }
        }
        st_.idbl = 0;
        st_.jcomm = 0;
        return;
    }
    for (int k = 1; k <= kMaxCardFields; ++k) {
        const bool as_name = k == 1 || (k == kMaxCardFields && ictype_ == 1);
        const int err = convert(k, (k - 1) * width_, width_, free_ ? k : 0, as_name);
        if (err != 0) {
            conversion_failed(k, err, false, name_image);
            return;
        }
    }
}

// DEQATN and FINDEX lines: identification fields, then the equation text
// packed without blanks into text fields of lshort characters.
void Normaliser::equation() {
    const int n2 = last_nonblank(s_.data(), image_length());
    const std::string_view line(s_.data(), static_cast<std::size_t>(n2));
    int start = 0;       // 0-based column where the equation text begins
    int first_text = 3;  // first field that takes equation text
    auto fail = [&](int k, int err) { conversion_failed(k, err, false, s_.data()); };
    if (st_.ieqsw == 1) {
        bool comma_form = false;
        if (n2 >= 7) {
            const std::size_t p = line.find_first_not_of(' ', 6);
            comma_form = p != std::string_view::npos && line[p] == ',';
        }
        if (comma_form) {
            const std::size_t c1 = line.find(',');
            const std::size_t c2 = line.find(',', c1 + 1);
            const std::string_view f2 =
                line.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1);
            if (int err = convert_text(1, line.substr(0, c1)); err != 0) return fail(1, err);
            if (int err = convert_text(2, f2); err != 0) return fail(2, err);
            start = c2 == std::string_view::npos ? n2 : static_cast<int>(c2) + 1;
        } else {
            if (int err = convert_text(1, line.substr(0, std::min(8, n2))); err != 0) return fail(1, err);
            if (n2 > 8) {
                if (int err = convert_text(2, line.substr(8, std::min(8, n2 - 8))); err != 0)
                    return fail(2, err);
            }
            start = 16;
        }
    } else {
        first_text = 2;
        if (free_) {
            const std::size_t lim = static_cast<std::size_t>(std::min(n2, 9));
            std::size_t k = line.substr(0, lim).find(',');
            if (k == std::string_view::npos) k = 7;  // as if the comma stood in column 8
            if (k == 0) {
                f_.set(1, kFieldText, 0.0, 0, "+");
                nfield_ = 1;
            } else if (int err = convert_text(1, line.substr(0, k)); err != 0) {
                return fail(1, err);
            }
            start = static_cast<int>(k) + 1;
        } else {
            int len = last_nonblank(s_.data(), std::min(8, string_length()));
            if (len == 0) len = 8;
            const std::string_view name(st_.cline.data(), static_cast<std::size_t>(len));
            // A blank-padded "+" keeps its padding as text; convert_text trims it.
            if (int err = convert_text(1, name); err != 0) return fail(1, err);
            start = 8;
        }
        nfield_ = std::max(nfield_, 1);
    }
    // Packing.
    const int per_field = std::clamp(lshort_, 1, f_.lcval());
    int k = first_text;
    int used = 0;
    bool opened = false;
    for (int q = start; q < n2; ++q) {
        const char c = s_[q];
        if (c == ' ') continue;
        if (opened && used == per_field) {
            ++k;
            used = 0;
            opened = false;
        }
        if (k > kMaxCardFields) {
            st_.text_dropped = true;
            break;
        }
        if (!opened) {
            f_.set(k, kFieldText, 0.0, 0, "");
            opened = true;
        }
        f_.cval_data(k)[used++] = c;
        nfield_ = k;
    }
}

}  // namespace

void kv12in(std::string& string, int lstr, CardFields& fields, int lshort, int& nfield, int ictype,
            int& iread, int& converr) {
    auto& st = card_normaliser;
    nfield = 0;
    converr = 0;
    st.text_dropped = false;
    st.failed_field = 0;
    if (iread == 1) {
        const std::size_t l = string.size();
        string.assign(l, ' ');
        std::copy_n(st.ssave.begin(), std::min(l, st.ssave.size()), string.begin());
        iread = 0;
        if (ictype == 2) return;
    }
    Normaliser(string, lstr, fields, lshort, nfield, ictype, iread, converr).run();
}

}  // namespace kelvora
