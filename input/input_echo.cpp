#include "input/input_echo.hpp"

#include <array>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "print/page.hpp"
#include "run/commons.hpp"
#include "run/process_hooks.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

EchoState echo_state;

namespace {

int out_unit() { return kvc11i(4); }
bool narrow_page() { return kvc12p(1) <= 80; }

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

bool is_blank(std::string_view s) { return trim_right(s).empty(); }

// The first `width` characters of field k, blank-padded (a field the arrays
// do not hold is blank).
std::string field_columns(const CardFields& fields, int k, std::size_t width) {
    std::string out(width, ' ');
    if (k < 1 || k > fields.size()) return out;
    const std::string_view text = fields.cval(k);
    text.substr(0, width).copy(out.data(), std::min(width, text.size()));
    return out;
}

bool comment_card(const CardFields& fields) { return fields.cval(1).substr(0, 1) == "$"; }

// The card as its ten 8-column fields behind one blank: 81 columns.
std::string card_image(const CardFields& fields) {
    std::string line = " ";
    for (int k = 1; k <= 10; ++k) line += field_columns(fields, k, 8);
    return line;
}

void blank_lines(int n) {
    for (int i = 0; i < n; ++i) unit_write(out_unit(), "");
}

// A title beginning in column `column`.
void centred(std::string_view title, std::size_t column) {
    unit_write(out_unit(), std::string(column - 1, ' ') + std::string(title));
}

void include_note(std::string_view incfile) {
    if (is_blank(incfile)) return;
    unit_write(out_unit(), "     CHECK THE FOLLOWING INCLUDE FILE:");
    unit_write(out_unit(), "     " + std::string(trim_right(incfile)));
    unit_write(out_unit(), "");
}

// The first line of a position note: the not-echoed form has two blanks
// before SEE, the echoed form one.
std::string note_header(std::string_view name, int line, int kind) {
    const std::string_view middle = kind == kNoteNotEchoed ? ".  SEE LINE " : ". SEE LINE ";
    return " THE ABOVE WARNINGS OR ERRORS WERE DETECTED IN " + std::string(name) +
           std::string(middle) + fline("(I8)", line) + ".";
}

// A position note: blank line, header; for a line that was not echoed
// " DATA LINE IS:", a blank line and the line as `data_line` prints it,
// else one blank line; then the INCLUDE file, if any. Printed by the
// first process (rank 0) only.
template <typename DataLine>
void line_note(std::string_view name, int line, int kind, std::string_view incfile,
               const DataLine& data_line) {
    if (jn09me() != 0) return;
    const int unit = out_unit();
    unit_write(unit, "");
    unit_write(unit, note_header(name, line, kind));
    if (kind == kNoteNotEchoed) {
        unit_write(unit, " DATA LINE IS:");
        unit_write(unit, "");
        data_line(unit);
    } else {
        unit_write(unit, "");
    }
    include_note(incfile);
}

}  // namespace

void kv12ec(std::string_view string, const CardFields& fields, int kind) {
    if (jn09me() != 0) return;
    const bool narrow = narrow_page();

    if (echo_state.ieh == 0) {
        kv1510();
        blank_lines(2);
        centred("***   I N P U T   D A T A    E C H O   ***", narrow ? 20 : 46);
        blank_lines(1);
        centred("---  EXECUTIVE & SOLUTION CONTROL SECTION  ---", narrow ? 18 : 44);
        blank_lines(2);
        echo_state.ieh = 1;
        echo_state.iline = 7;
    }

    echo_state.iline += 1;
    if (echo_state.iline > kvc12p(2) - 7) {
        kv1510();
        blank_lines(2);
        echo_state.iline = 1;
    }

    if (kind == kEchoStatement) {
        echo_state.begin = field_columns(fields, 1, 5);
        if (echo_state.begin == "BEGIN") {
            kv1510();
            blank_lines(2);
            centred("---  BULKDATA SECTION  ---", narrow ? 28 : 54);
            blank_lines(2);
            echo_state.iline = 5;
        }
        unit_write(out_unit(), " " + std::string(trim_right(string)));
        return;
    }

    if (comment_card(fields)) {
        unit_write(out_unit(), " " + std::string(trim_right(string)));
        return;
    }
    std::string line = " ";
    if (kind == kEchoLargeFirst) {
        line += field_columns(fields, 1, 8);
        for (int k = 2; k <= 5; ++k) line += field_columns(fields, k, 16);
    } else if (kind == kEchoLargeSecond) {
        line += "*       ";
        for (int k = 6; k <= 9; ++k) line += field_columns(fields, k, 16);
        line += field_columns(fields, 10, 8);
    } else {
        line = card_image(fields);
    }
    unit_write(out_unit(), line);
}

void kv12e3(std::span<const std::int32_t> echotab, int icard, int lcard, int& flag, int& errcount) {
    int code = icard;
    if (code < 1) code = lcard;
    if (code < 1) {
        errcount += 1;
        const std::array<int, 2> iarg{icard, lcard};
        kv1299("KV12E3", 129410, iarg);
        flag = 0;
        return;
    }
    const long element = code < 300 ? code : static_cast<long>(code) - 200;
    if (element < 1 || element > static_cast<long>(echotab.size())) {
        flag = 0;  // no echo slot: not selected
        return;
    }
    flag = echotab[static_cast<std::size_t>(element - 1)];
}

void kv1281(std::string_view name, std::string_view incfile, std::string_view string,
            const CardFields& fields, std::span<const std::int32_t> echotab, int icard, int lcard,
            int iecho, int echosw, int cardkind, int lineno, int nextra, int warncount, int warn0,
            int& errcount, int err0) {
    if (warncount == warn0 && errcount == err0) return;
    const int line = cardkind == 2 ? lineno - nextra : lineno;
    bool echoed = echosw == 1;
    if (!echoed && iecho >= 5) {
        int flag = 0;
        kv12e3(echotab, icard, lcard, flag, errcount);
        echoed = flag == 1;
    }
    kv1280(name, incfile, line, echoed ? kNoteEchoed : kNoteNotEchoed, string, fields);
}

void kv1280(std::string_view name, std::string_view incfile, int line, int kind,
            std::string_view string, const CardFields& fields) {
    if (kvc12e(12) == 3) return;
    line_note(name, line, kind, incfile, [&](int unit) {
        if (string.find(',') != std::string_view::npos) {
            unit_write(unit, " " + std::string(trim_right(string)));
            return;
        }
        unit_write(unit, " " + std::string(kColumnRuler));
        if (comment_card(fields))
            unit_write(unit, " " + std::string(trim_right(string)));
        else
            unit_write(unit, card_image(fields));
        unit_write(unit, "");
    });
}

void kv1290(std::string_view name, std::string_view string, int line, std::string_view incfile,
            int kind) {
    line_note(name, line, kind, incfile, [&](int unit) {
        unit_write(unit, " " + std::string(kColumnRuler));
        unit_write(unit, " " + std::string(trim_right(string)));
    });
}

}  // namespace kelvora
