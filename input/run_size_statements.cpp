#include "input/run_size_statements.hpp"

#include <string>
#include <string_view>

#include "data/unit_table.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"

namespace kelvora {

namespace {

constexpr int kLineLength = 256;
constexpr int kShortField = 8;
constexpr int kWorkText = 20;

// Multipliers of the size suffixes.
constexpr std::int64_t kGiga = 1000000000;
constexpr std::int64_t kMega = 1000000;
constexpr std::int64_t kKilo = 1000;

void report(int code, int statement, int& ierr) {
    ++ierr;
    const int iarg[1] = {statement};
    kv1299("KV12LV", code, iarg);
}

// A positive integer field.
bool positive_integer(const CardFields& f, int k) {
    return f.indx(k) == kFieldInteger && f.ival(k) > 0;
}

// The value of a text field with a size suffix: status 0 and value times
// multiplier, or false.
bool suffixed(const CardFields& f, int k, std::int32_t& value, std::int64_t& multiplier) {
    if (f.indx(k) != kFieldText) return false;
    std::string text(f.cval(k));
    text.resize(kWorkText, ' ');
    int status = 1;
    kv1252(text, value, multiplier, status);
    return status == 0;
}

}  // namespace

void kv1252(std::span<char> text, std::int32_t& value, std::int64_t& multiplier, int& status) {
    status = 1;
    std::size_t pos = text.size();  // position of the suffix letter in use
    bool suffix = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        std::int64_t mult = 0;
        if (c == 'G' || c == 'g') mult = kGiga;
        if (c == 'M' || c == 'm') mult = kMega;
        if (c == 'K' || c == 'k') mult = kKilo;
        if (mult != 0) {
            text[k] = ' ';
            multiplier = mult;
            pos = k;
            suffix = true;
        } else if (suffix && c != ' ') {
            return;  // something behind the suffix, as in 64KB
        }
    }
    if (!suffix) return;
    double r = 0.0;
    std::int32_t iv = 0;
    int kind = 0;
    int converr = 0;
    char work[kWorkText];
    kv12i1(std::string_view(text.data(), pos), r, iv, std::span<char>(work, kWorkText), kind, converr);
    if (kind != kFieldInteger || converr != 0) return;
    value = iv;
    status = 0;
}

void kv12lv(DeckSizes& sizes, int unit, int& ierr) {
    sizes.lenvec_count = 0;
    sizes.iobuff_form = 0;
    sizes.threads_count = 0;
    int iobuff_count = 0;

    CardFields fields = CardFields::statement();
    std::string line;
    std::string string;
    while (unit_read(unit, line)) {
        string = line.substr(0, kLineLength);
        string.resize(kLineLength, ' ');
        fields.clear();
        int nfield = 0;
        kv12is(string, kLineLength, fields, kShortField, nfield, kWorkText, ierr);

        std::string word(fields.cval(1));
        kv12lu(word, word.size());
        const char first = word[0];
        if (first == kvc00c(2) || first == ' ' || first == kvc00c(1)) continue;

        // Equals form: the value is field 3, else field 2.
        const int v = (nfield >= 2 && fields.cval(2)[0] == '=') ? 3 : 2;
        const std::string_view head = std::string_view(word).substr(0, 6);
        if (head == "LENVEC") {
            ++sizes.lenvec_count;
            std::int32_t value = 0;
            std::int64_t mult = 0;
            if (positive_integer(fields, v)) {
                sizes.lenvec = fields.ival(v);
            } else if (suffixed(fields, v, value, mult) && value * mult > 0) {
                sizes.lenvec = value * mult;
            } else {
                report(120003, kLenvecCode, ierr);
            }
        } else if (head == "IOBUFF") {
            ++iobuff_count;
            std::int32_t value = 0;
            std::int64_t mult = 0;
            if (!positive_integer(fields, v)) {
                report(120003, kIobuffCode, ierr);
            } else {
                sizes.buffer_count = fields.ival(v);
                if (v == nfield) {
                    sizes.iobuff_form = 1;
                } else {
                    sizes.iobuff_form = 2;
                    const int s = v + 1;
                    if (positive_integer(fields, s))
                        sizes.buffer_words = fields.ival(s);
                    else if (suffixed(fields, s, value, mult) && mult == kKilo && value > 0)
                        sizes.buffer_words = static_cast<std::int64_t>(value) * 1024;
                    else
                        report(120003, kIobuffCode, ierr);
                }
            }
        } else if (head == "THREAD") {
            ++sizes.threads_count;
            if (positive_integer(fields, v))
                sizes.threads = fields.ival(v);
            else
                report(120003, kThreadsCode, ierr);
        } else if (fields.cval_trimmed(1) == "CEND") {
            break;
        }
    }

    if (sizes.lenvec_count > 1) report(120005, kLenvecCode, ierr);
    if (iobuff_count > 1) report(120005, kIobuffCode, ierr);
    if (sizes.threads_count > 1) report(120005, kThreadsCode, ierr);
    unit_rewind(unit);
}

}  // namespace kelvora
