// The message routine of the input phase (module 12): the tokens its rows use
// beyond the engine's own (entry and property names, names held one
// character per word, section library names, word tables), the texts for
// codes the tables do not hold, and kv12cv.
#include "input/input_messages.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/entry_codes.hpp"
#include "input/section_library.hpp"
#include "run/process_hooks.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

// Characters from words one per word (the low byte of each); declared here
// until the message header carries it.

namespace {

[[noreturn]] void bad_token(std::string_view token, std::string_view why) {
    throw std::invalid_argument("module-12 message token {" + std::string(token) +
                                "}: " + std::string(why));
}

// Integer argument word k (1-based) of the message.
int word(std::string_view token, const MessageArgs& args, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > args.i.size())
        bad_token(token, "integer argument " + std::to_string(k) + " was not passed");
    return args.i[static_cast<std::size_t>(k - 1)];
}

// Reads a decimal number (with an optional minus sign when allowed) at
// t[pos]; false when none is there.
bool read_int(std::string_view t, std::size_t& pos, int& value, bool allow_sign = false) {
    std::size_t end = pos;
    if (allow_sign && end < t.size() && t[end] == '-') ++end;
    while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
    if (end == pos) return false;
    const auto res = std::from_chars(t.data() + pos, t.data() + end, value);
    if (res.ec != std::errc() || res.ptr != t.data() + end) return false;
    pos = end;
    return true;
}

// The text s cut or blank-filled on the right to w columns.
std::string left_in(std::string_view s, std::size_t w) {
    std::string out(s.substr(0, w));
    out.resize(w, ' ');
    return out;
}

// {Ek} {Ek w} and {Pk} {Pk w}: a name looked up from the code in word k,
// all ten characters or the first w of them.
bool name_token(std::string_view token, const MessageArgs& args, std::string& out) {
    const char kind = token[0];
    std::size_t pos = 1;
    int k = 0;
    if (!read_int(token, pos, k)) return false;
    int width = 10;
    if (pos < token.size()) {
        if (token[pos] != ' ') return false;
        ++pos;
        if (!read_int(token, pos, width) || pos != token.size() || width < 1 || width > 10)
            bad_token(token, "a name is printed in 1 to 10 columns");
    }
    const int code = word(token, args, k);
    if (kind == 'E') out = left_in(kv1298(code), static_cast<std::size_t>(width));
    else out = kv1258(code, static_cast<std::size_t>(width));
    return true;
}

// {S} and {Sk}: the eight characters held one per word from word k on
// (word 1 for {S}).
bool packed_name_token(std::string_view token, const MessageArgs& args, std::string& out) {
    std::size_t pos = 1;
    int k = 1;
    if (pos < token.size() && (!read_int(token, pos, k) || pos != token.size())) return false;
    if (k < 1) bad_token(token, "the first word is counted from 1");
    word(token, args, k + 7);  // all eight words must have been passed
    out.clear();
    kv12cv(args.i.subspan(static_cast<std::size_t>(k - 1)), out, 8);
    return true;
}

// {L} {T} {N}: the section library name and type name (seven characters
// right-aligned in eight columns) of the library in word 2 and the type in
// word 3, and the number of dimensions of that type in two columns (blanks
// for a library or type the section library does not know).
bool section_token(std::string_view token, const MessageArgs& args, std::string& out) {
    std::string library_name;
    std::string type_name;
    int ndim = -1;
    kv12nd(word(token, args, 2), word(token, args, 3), ndim, library_name, type_name);
    if (token == "L") out = edit_a(library_name, 8);
    else if (token == "T") out = edit_a(type_name, 8);
    else out = ndim < 0 ? std::string(2, ' ') : edit_i(ndim, 2);
    return true;
}

// {Wk w:v=WORD|v=WORD|...|*=WORD} and {Wk wr:...}: the word listed for the
// value of word k, in w columns, padded on the right (on the left with "r");
// "*" lists the word for any other value, and a value listed nowhere prints
// w blanks. A word longer than w is cut on the right.
bool word_table_token(std::string_view token, const MessageArgs& args, std::string& out) {
    std::size_t pos = 1;
    int k = 0;
    if (!read_int(token, pos, k)) return false;
    int width = 0;
    if (pos >= token.size() || token[pos] != ' ') bad_token(token, "a column count is missing");
    ++pos;
    if (!read_int(token, pos, width) || width < 1) bad_token(token, "a column count is malformed");
    bool right = false;
    if (pos < token.size() && token[pos] == 'r') {
        right = true;
        ++pos;
    }
    if (pos >= token.size() || token[pos] != ':') bad_token(token, "the word list is missing");
    ++pos;
    const int value = word(token, args, k);
    std::optional<std::string_view> chosen;
    std::optional<std::string_view> other;
    std::string_view list = token.substr(pos);
    for (;;) {
        const std::size_t bar = list.find('|');
        const std::string_view entry = list.substr(0, bar);
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos || eq == 0) bad_token(token, "an entry lacks \"v=\"");
        const std::string_view key = entry.substr(0, eq);
        const std::string_view text = entry.substr(eq + 1);
        if (key == "*") {
            other = text;
        } else {
            std::size_t p = 0;
            int v = 0;
            if (!read_int(key, p, v, true) || p != key.size()) bad_token(token, "a value is malformed");
            if (v == value && !chosen) chosen = text;
        }
        if (bar == std::string_view::npos) break;
        list.remove_prefix(bar + 1);
    }
    const std::string_view text = chosen ? *chosen : other ? *other : std::string_view{};
    const std::size_t w = static_cast<std::size_t>(width);
    if (right && text.size() < w) out = std::string(w - text.size(), ' ') + std::string(text);
    else out = left_in(text, w);
    return true;
}

bool resolve(std::string_view token, const MessageArgs& args, std::string& out) {
    if (token.empty()) return false;
    switch (token[0]) {
        case 'E':
        case 'P':
            return name_token(token, args, out);
        case 'S':
            return packed_name_token(token, args, out);
        case 'L':
        case 'T':
        case 'N':
            return token.size() == 1 && section_token(token, args, out);
        case 'W':
            return word_table_token(token, args, out);
        default:
            return false;
    }
}

// Every row of the four tables, sorted by code.
std::vector<MessageText> all_texts() {
    std::vector<MessageText> rows;
    for (const auto table : {input_texts_120000(), input_texts_129100(), input_texts_129300(),
                             input_texts_129500()})
        rows.insert(rows.end(), table.begin(), table.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MessageText& a, const MessageText& b) { return a.code < b.code; });
    return rows;
}

// Codes the tables do not hold: 129990 and 129999 print the header alone,
// codes from 129700 on an impossible branch; the rest the undefined text.
std::optional<MessageText> fallback(int code) {
    if (code == 129990 || code == 129999) return MessageText{code, ""};
    if (code >= 129700) return MessageText{code, "{D}REACHED LOGICALLY IMPOSSIBLE IF BLOCK."};
    return std::nullopt;
}

const MessageModule& input_module() {
    static const std::vector<MessageText> texts = all_texts();
    static const MessageModule module = [] {
        MessageModule m{12, HeaderStyle::Module12, texts};
        m.resolver = resolve;
        m.undefined_text = "{D}***** UNDEFINED ERROR MESSAGE *****";
        m.fallback = fallback;
        m.quiet_warning_level = 3;
        return m;
    }();
    return module;
}

// Messages whose lines change with an argument: when IARG word `word`
// holds `value`, the row given here is printed in place of the table's row.
struct VariantRow {
    int code;
    int word;
    int value;
    MessageText row;
};

constexpr VariantRow kVariantRows[] = {
    // The tenth report of a repeated pair ends the reports of that fault.
    {129143, 3, 10,
     {129143, "REPEATED RESPONSE AND LOADCASE ID PAIR IN DMATCH/\n"
              "DMATCH2/DINDEX. RESPONSE ID IS {I1} AND LOADCASE\n"
              "ID IS {I2}.  DELETE REPEATED PAIR.\n"
              "\n"
              "SINCE THE ERROR COUNT DUE TO THE ABOVE ERROR EXCEED\n"
              "10, NO MORE ABOVE ERROR MESSAGE WILL BE REPORTED."}},
    // A duplicate created from an ASET rather than an SPC set.
    {129347, 1, 0,
     {129347, "{D}DUPLICATION ERROR ON INTERNALLY CREATED SPC.  \n"
              "CHECK ASET ID # {I2}\n"
              "GRID # {I3} DOF # {I4}"}},
};

const MessageText* variant_row(int code, std::span<const int> iarg) {
    const int unsigned_code = code < 0 ? -code : code;
    for (const VariantRow& v : kVariantRows) {
        if (v.code != unsigned_code) continue;
        const std::size_t k = static_cast<std::size_t>(v.word);
        if (iarg.size() >= k && iarg[k - 1] == v.value) return &v.row;
    }
    return nullptr;
}

}  // namespace

void kv1299(std::string_view routine, int code, std::span<const int> iarg,
            std::span<const double> rarg) {
    // Only the first process of a run prints and counts.
    if (jn09me() != 0) return;
    if (const MessageText* row = variant_row(code, iarg)) {
        MessageModule module = input_module();
        module.texts = std::span<const MessageText>(row, 1);
        kv_message(module, routine, code, MessageArgs{iarg, rarg, {}});
        return;
    }
    kv_message(input_module(), routine, code, MessageArgs{iarg, rarg, {}});
}

// Character k of text (1 <= k <= n) becomes the character whose code is the
// low byte of word k; n below 1 changes nothing. The text is blank-filled to
// n characters when shorter; fewer than n words is a programming error.
void kv12cv(std::span<const int> words, std::string& text, int n) {
    if (n < 1) return;
    const std::size_t count = static_cast<std::size_t>(n);
    if (words.size() < count)
        throw std::invalid_argument("kv12cv: " + std::to_string(n) + " characters asked of " +
                                    std::to_string(words.size()) + " words");
    if (text.size() < count) text.resize(count, ' ');
    for (std::size_t k = 0; k < count; ++k)
        text[k] = static_cast<char>(static_cast<unsigned>(words[k]) & 0xFFu);
}

}  // namespace kelvora
