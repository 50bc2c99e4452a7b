#include "input/bulk_prescan.hpp"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/card_normaliser.hpp"
#include "input/deck_copy.hpp"
#include "input/entry_codes.hpp"
#include "input/entry_counts.hpp"
#include "input/field_check.hpp"
#include "input/input_echo.hpp"
#include "input/input_messages.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12SC";
// Code of the end-of-run rejection of transient and frequency-response data.
constexpr int kTransientCode = 100000;
// Largest integer a bulk field may hold (8 digits).
constexpr int kMaxFieldInteger = 99999999;

bool blank_or_tab(char c) { return c == ' ' || c == '\t'; }

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string trimmed(std::string_view s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(s.substr(0, e + 1));
}

// The entry name of a card: characters 1 to 8 of field 1, a "*" in
// positions 2 to 8 turned into a blank, padded to 10 characters.
std::string entry_name(const CardFields& f) {
    std::string name(f.cval(1).substr(0, 8));
    name.resize(10, ' ');
    for (std::size_t i = 1; i < 8; ++i)
        if (name[i] == '*') name[i] = ' ';
    return name;
}

// The next entry of ICARD$; a list too short for the bulk data ends the run.
int append_code(BulkPrescan& ps, int code) {
    if (ps.nicard < 0 || static_cast<std::size_t>(ps.nicard) >= ps.icard.size()) {
        kv0998("THE STATEMENT CODE LIST ICARD$ HOLDS " + std::to_string(ps.icard.size()) +
               " ENTRIES; THE BULK DATA NEED MORE. THE INPUT PHASE CANNOT GO ON.");
    }
    ps.icard[static_cast<std::size_t>(ps.nicard)] = code;
    ps.nicard += 1;
    return ps.nicard;
}

// Whether the bulk data appear in the input echo.
bool bulk_echoed(const BulkPrescan& ps) {
    return ((ps.iecho < 2 || ps.iecho == 4) && ps.exec_echo == 1) ||
           ((ps.iecho == 2 || ps.iecho == 3) && ps.exec_echo != -1);
}

// Field sizes: an integer of more than 8 digits, or a text of more than 8
// characters in fields 1 to 9. The first fault is reported with the card.
void check_field_sizes(BulkPrescan& ps) {
    const CardFields& f = ps.fields;
    auto code_of_entry = [&] {
        const std::string_view label = f.cval(1);
        if (starts_with(label, "+") || starts_with(label, "*")) return ps.current_code;
        return kv12tb(label.substr(0, 8));
    };
    auto print_card = [&] {
        std::string image = ps.string;
        image.resize(kDeckLineLength, ' ');
        unit_write(kvc11i(4), "  " + image);
    };
    for (int k = 1; k <= 10; ++k) {
        if (f.indx(k) == kFieldInteger && (f.ival(k) > kMaxFieldInteger || f.ival(k) < -kMaxFieldInteger)) {
            ps.ierr += 1;
            const std::array<int, 1> a{code_of_entry()};
            kv1299(kRoutine, 120031, a);
            print_card();
            return;
        }
        if (k <= 9 && f.indx(k) == kFieldText) {
            const std::string_view tail = f.cval(k).substr(8);
            bool fits = true;
            for (char c : tail)
                if (!blank_or_tab(c)) fits = false;
            if (!fits) {
                ps.ierr += 1;
                const std::array<int, 2> a{code_of_entry(), k};
                kv1299(kRoutine, 120032, a);
                print_card();
                return;
            }
        }
    }
}

// The error block of transient and frequency-response entries: printed as
// it stands, counted in the run-wide tally under its code.
void reject_transient_data(BulkPrescan& ps) {
    ps.ierr += 1;
    int suppress = 0;
    kv9999(kTransientCode, suppress);
    const int out = kvc11i(4);
    unit_write(out, "");
    unit_write(out, "     ERROR MESSAGE FROM SUBROUTINE KV12SC");
    unit_write(out, "     ERROR CODE = 100000");
    unit_write(out, "     TRANSIENT OR FREQUENCY RESPONSE ANALYSIS BULK DATA ");
    unit_write(out, "     \"LSEQ\", \"TLOAD1\", \"TLOAD2\",\"TSTEP\", \"TIC\" OR \"DLOAD\" ");
    unit_write(out, "     WERE FOUND. THESE COMMANDS ARE NOT SUPPORTED IN THIS ");
    unit_write(out, "     VERSION. PLEASE DELETE THESE DATA. ");
    unit_write(out, "");
}

// Leaves the deck copy positioned after its BEGIN BULK line.
void position_after_begin(int unit) {
    unit_rewind(unit);
    std::string record;
    while (unit_read(unit, record)) {
        const std::size_t first = record.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        std::string word = record.substr(first, 5);
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (word == "BEGIN") return;
    }
}

// Start values of the counts of the set references and of the frame.
void start_reference_counts(BulkPrescan& ps) {
    for (PrescanTable* t : {&ps.iddare, &ps.iddely, &ps.iddphs, &ps.iddtbl, &ps.idelod, &ps.idegrv,
                            &ps.idetem, &ps.idllod, &ps.idspca, &ps.idhspa, &ps.idmpca, &ps.idhmpa,
                            &ps.idtrt1})
        t->rows = 0;
    ps.nload = ps.nload_fields = 0;
    ps.nspc_struct = ps.nspc_struct_members = 0;
    ps.nspc_heat = ps.nspc_heat_members = 0;
    ps.nmpc_struct = ps.nmpc_struct_members = 0;
    ps.nmpc_heat = ps.nmpc_heat_members = 0;
    ps.ndmatch_items = 0;
    ps.ntobj = ps.ntindex = 0;
    ps.skip = false;
    ps.spare81 = 0;
}

}  // namespace

void kv12up(int mode, int unit, int comments_switch, int count, std::string_view string) {
    if (comments_switch == 0) return;
    if (mode == 1) {
        if (count >= 1 && unit_is_open(unit)) kv0319(unit);
        return;
    }
    if (count == 1) {
        std::string name;
        int overflow = 0;
        kv03fn(".comments", name, overflow);
        if (overflow != 0) return;  // the name was reported; no file
        kv0312(unit, name, kFormPunch, 0, kStatusUnknown);
    }
    if (unit_is_open(unit)) unit_write(unit, trimmed(string));
}

void kv12sc(BulkPrescan& ps) {
    // Initialisation.
    start_entry_counts(ps);
    start_reference_counts(ps);
    prescan_design_defaults(ps);
    ps.nicard = 0;
    ps.ncomments = 0;
    ps.current_code = 0;
    ps.cmmnd.assign(10, ' ');
    int line = ps.line_number;

    int idbl = 0;           // large-field pair: 1 first line held, 2 second line
    int nextra = 0;
    int card_line = 0;      // the line of the card's first line
    int card_ierr = 0;      // ierr before the card
    int iread = 0;          // the copier handed a line back
    int nincludes = 0;      // INCLUDE markers met
    int ninclude_ends = 0;  // ends of included files met
    bool pending_end = false;

    for (;;) {
        // 1-2: the next line.
        if (idbl == 0) {
            ps.fields.clear();
            card_ierr = ps.ierr;
        }
        int nfield = 0;
        int lineerr = 0;
        const bool from_include = ps.infile == kReadingInclude;
        kv12f6(ps.deck_unit, ps.scratch_unit, ps.include_unit, ps.decklines, ps.inclines, ps.buf,
               ps.includ, ps.string, ps.fields, nfield, ps.current_code, iread, ps.infile, lineerr);
        ps.ierr += lineerr;

        // 3: the deck ended without ENDDATA.
        if (ps.infile == kDeckEnded) {
            ps.ierr += 1;
            kv1299(kRoutine, 120041);
            ps.line_number = line;
            return;
        }
        // 4: an included file ended.
        if (ps.infile == kIncludeEnded) {
            ps.infile = kReadingDeck;
            line = ps.decklines;
            if (iread == 1 || idbl != 1) {
                append_code(ps, kIcardIncludeEnd);
                ninclude_ends += 1;
            } else {
                pending_end = true;
            }
            continue;
        }
        const bool handed_back = iread == 1;
        if (!handed_back) line += 1;
        if (idbl == 0) card_line = line;

        // 5: the entry name.
        ps.cmmnd = entry_name(ps.fields);
        const std::string name = trimmed(ps.cmmnd);
        const char first = ps.cmmnd[0];

        // An ENDDATA or INCLUDE line inside an included file was refused by
        // the copier and is not in the deck copy: it gets no entry (the
        // readers pair the entries with the copied lines) and ends nothing.
        if (from_include && (starts_with(name, "ENDDATA") || starts_with(name, "INCLUDE"))) {
            if (ps.ierr != card_ierr)
                kv1280(kRoutine, ps.includ, card_line,
                       bulk_echoed(ps) ? kNoteEchoed : kNoteNotEchoed, ps.string, ps.fields);
            continue;
        }

        bool unrecognised = false;
        if (first == ' ') {
            // 6: a blank line, or data behind a blank name field.
            const std::size_t pos = ps.string.size() > 1 ? ps.string.find_first_not_of(" \t", 1)
                                                         : std::string::npos;
            if (pos == std::string::npos) {
                ps.nskipped += 1;
                continue;
            }
            unit_write(kvc11i(4), std::string(" STRING(II:II) = ") + ps.string[pos]);
            unrecognised = true;
        } else if (first == '$') {
            // 7: a comment line (a line that was blank as read is only skipped).
            ps.nskipped += 1;
            if (ps.buf.find_first_not_of(" \t\r") == std::string::npos) continue;
            if (ps.comments_switch != 0) {
                ps.ncomments += 1;
                kv12up(0, ps.comments_unit, ps.comments_switch, ps.ncomments, ps.string);
            }
            continue;
        } else if (first == '\t') {
            // 8: a TAB line.
            ps.nskipped += 1;
            continue;
        }

        if (!unrecognised && starts_with(name, "BEGIN")) {
            // 9: a second BEGIN line.
            if (bulk_echoed(ps)) kv12ec(ps.string, ps.fields, kEchoSmallCard);
            ps.current_code = -98;
            ps.ierr += 1;
            kv1299(kRoutine, 120045);
            ps.line_number = line;
            return;
        }
        if (!unrecognised && name == "ENDDATA") break;  // 10

        // 11: the two lines of a large-field card are one card.
        if (handed_back) {
            idbl = 2;
        } else {
            int firsthalf = 0;
            kv12ds(ps.string, ps.fields.cval(1), idbl, nextra, firsthalf);
            if (firsthalf == 1) continue;
        }

        // 12: field sizes.
        check_field_sizes(ps);

        // 13-14: recognition.
        int code = -1;
        if (!unrecognised) {
            if (starts_with(name, "ECHOON")) {
                code = kIcardEchoOn;
            } else if (starts_with(name, "ECHOOFF")) {
                code = kIcardEchoOff;
            } else if (starts_with(name, "LOAD")) {
                code = 340;
            } else if (name == "LSEQ") {
                code = 356;
            } else if (first == '+' || first == '*') {
                code = kIcardContinuation;
            } else {
                const int c = prescan_entry_code(name, ps.fields);
                if (c > 0) code = c;
            }
        }
        if (code < 0) {
            append_code(ps, kIcardUnrecognised);
            ps.ierr += 1;
            const std::array<int, 1> a{ps.current_code};
            kv1299(kRoutine, 120001, a);
            unit_write(kvc11i(4), "     LABEL IS " + ps.cmmnd);
            code = kIcardUnrecognised;
            ps.line_code = code;
            ps.line_position = ps.nicard;
            ps.current_code = code;
            ps.continuation = 0;
            ps.entry.reset();
        } else if (code == kIcardContinuation) {
            ps.line_code = 0;
            ps.line_position = append_code(ps, 0);
            ps.continuation += 1;
            count_continuation_line(ps);
            prescan_reference_line(ps);
            prescan_design_line(ps);
        } else {
            ps.line_code = code;
            ps.line_position = append_code(ps, code);
            ps.entry_position = ps.line_position;
            ps.entry_line = card_line;
            ps.continuation = 0;
            ps.current_code = code;
            if (code == kIcardEchoOn || code == kIcardEchoOff) {
                static constexpr FieldTypeCodes kEchoTypes = {"ECHOON", "BLNK", "BLNK", "BLNK",
                                                              "BLNK",   "BLNK", "BLNK", "BLNK",
                                                              "BLNK",   "ANY"};
                ps.ierr += kv12ck(code, ps.fields, kEchoTypes);
                ps.entry.reset();
            } else if (code == kIcardInclude) {
                nincludes += 1;
                ps.entry.reset();
            } else if (code == kIcardIncludeEnd) {
                ninclude_ends += 1;
                ps.entry.reset();
            } else {
                count_first_line(ps);
                prescan_reference_line(ps);
                prescan_design_line(ps);
            }
        }

        // 15: the end of the card.
        if (pending_end) {
            append_code(ps, kIcardIncludeEnd);
            ninclude_ends += 1;
            pending_end = false;
        }
        ps.entry_ierr = card_ierr;
        if (ps.ierr != card_ierr) {
            kv1280(kRoutine, ps.includ, card_line,
                   bulk_echoed(ps) ? kNoteEchoed : kNoteNotEchoed, ps.string, ps.fields);
        }
        if (idbl == 2) idbl = 0;
        if (code == kIcardInclude) line = 0;
        if (code == kIcardIncludeEnd && ps.fields.indx(2) == kFieldInteger) line = ps.fields.ival(2);
    }

    // After ENDDATA.
    append_code(ps, kIcardEnd);
    kv12up(1, ps.comments_unit, ps.comments_switch, ps.ncomments, {});
    prescan_matrix_request_checks(ps);
    prescan_design_checks(ps);
    prescan_finish_tables(ps);
    prescan_scalar_points(ps);
    if (ps.ierr == 0 && ninclude_ends != nincludes) {
        ps.ierr = 1;
        const std::array<int, 2> a{nincludes, ninclude_ends};
        kv1299(kRoutine, 129232, a);
    }
    prescan_constraint_ids(ps);
    finish_ctria6(ps);
    store_entry_counts(ps);
    bool transient = false;
    for (int w = 233; w <= 238; ++w)
        if (ps.a(w) > 0) transient = true;
    if (transient) reject_transient_data(ps);
    position_after_begin(ps.scratch_unit);

    ps.line_number = line;
    ps.first_icard = ps.icard.empty() ? 0 : ps.icard[0];
    ps.spare81 = 0;
}

}  // namespace kelvora
