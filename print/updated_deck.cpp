#include "print/updated_deck.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "print/echo_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/process_hooks.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// Words of the user matrix tables and of the property directory.
constexpr std::size_t kNameWords = 60;
constexpr std::size_t kStatementWords = 5;
constexpr std::size_t kPropertyWords = 4;

// The deck is a formatted sequential text file, created or rewritten from
// its start, and kept at the close.
constexpr int kFormattedText = kFormFormatted;
constexpr int kOpenOrCreate = kStatusUnknown;
constexpr int kCloseKeep = kStatusCloseKeep;

// The unit on which kv150f has its deck open (-1: none), so that a close
// after a refused open touches no other file.
int open_deck_unit = -1;

const std::string kRule = "$" + std::string(76, '-') + "$";
const std::string kEmptyBoxLine = "$" + std::string(76, ' ') + "$";

bool printing_rank() { return jn09me() == 0; }

bool deck_is_open(int deck_unit) { return open_deck_unit == deck_unit && unit_is_open(deck_unit); }

// The error lines that follow the header of an echo-module message.
void report(int code, const std::vector<std::string>& lines) {
    kv1599("KV150F", code);
    if (!printing_rank()) return;
    const int out = kvc11i(4);
    unit_write(out, lines);
    unit_write(out, "");
}

// The seven lines of the comment box.
std::vector<std::string> comment_box() {
    std::string job = job_name();
    if (job.size() > 38) job.resize(38);
    std::vector<std::string> box;
    box.push_back(kRule);
    box.push_back(kEmptyBoxLine);
    box.push_back("$" + std::string(26, ' ') + "UPDATED ANALYSIS DATA PRINT" + std::string(23, ' ') + "$");
    const FVal project[] = {job};
    box.push_back(fformat_line("('$',26X,'FOR PROJECT ',A38,'$')", project));
    const FVal when[] = {kvc00v(3), kvc00v(4), kvc00v(5), kvc00v(6), kvc00v(7)};
    box.push_back(fformat_line("('$',25X,'RUN STARTED AT ',I2.2,'-',I2.2,'-',I4,1X,I2,':',I2.2,20X,'$')",
                               when));
    box.push_back(kEmptyBoxLine);
    box.push_back(kRule);
    return box;
}

std::string compat_line(int level) {
    // One digit follows the word directly; a longer level is right-justified
    // one column wider than its digits, so a blank separates it.
    return "SOL COMPAT" + std::string(level < 10 ? "" : " ") + std::to_string(level);
}

void open_deck(int cycle, int deck_unit, int compat_level, int& status) {
    status = 0;
    if (compat_level < 0 || compat_level > kMaxCompatLevel) {
        status = 1;
        report(kDeckLevelUnwritable,
               ff("(5X,'COMPATIBILITY LEVEL',I8,' CANNOT BE WRITTEN ON THE SOL STATEMENT:',/,"
                  "5X,'THE UPDATED INPUT DECK OF DESIGN CYCLE',I8,' IS NOT WRITTEN.')",
                  compat_level, cycle));
        return;
    }
    std::string name;
    int overflow = 0;
    kv03fn(updated_deck_extension(cycle), name, overflow, kDeckNameCapacity);
    if (overflow != 0) {
        status = overflow;
        report(kDeckNameTooLong,
               ff("(5X,'THE UPDATED INPUT DECK OF DESIGN CYCLE',I8,' IS NOT WRITTEN.')", cycle));
        return;
    }
    kv0312(deck_unit, name, kFormattedText, 0, kOpenOrCreate);
    open_deck_unit = deck_unit;
    unit_write(deck_unit, "ID UPRINT");
    unit_write(deck_unit, compat_line(compat_level));
    unit_write(deck_unit, comment_box());
}

void close_deck(int deck_unit, int comments, int& status) {
    status = 0;
    if (!deck_is_open(deck_unit)) return;  // the open was refused
    if (comments > 0) {
        std::string name;
        int overflow = 0;
        kv03fn(".comments", name, overflow, kDeckNameCapacity);
        if (overflow != 0)
            status = overflow;  // the file layer has reported it; the name is never cut
        else
            unit_write(deck_unit, "INCLUDE '" + name + "'");
    }
    unit_write(deck_unit, "ENDDATA");
    open_deck_unit = -1;
    const std::string path = unit_path(deck_unit);
    kv0312(deck_unit, path, kFormattedText, 0, kCloseKeep);
}

// The file name of a user matrix statement: its characters up to the first
// blank word, the trailing path separator written as a blank.
std::string matrix_file_name(std::span<const std::int32_t> row) {
    std::string name;
    for (std::int32_t word : row) {
        const char c = static_cast<char>(word & 0xFF);
        if (c == ' ' || c == '\0') break;
        name.push_back(c);
    }
    if (!name.empty() && name.back() == kvc00c(3)) name.back() = ' ';
    return name;
}

void write_statements(std::string_view with_property, std::string_view without_property,
                      std::span<const std::int32_t> names, std::span<const std::int32_t> statements,
                      std::span<const std::int32_t> idprop, int count, int property_count,
                      int deck_unit) {
    if (count <= 0) return;
    const std::size_t n = static_cast<std::size_t>(count);
    if (names.size() < n * kNameWords || statements.size() < n * kStatementWords)
        kv0998("PROGRAMMING ERROR IN KV15EC: USER MATRIX TABLES SHORTER THAN THEIR COUNTS.");
    for (std::size_t row = 0; row < n; ++row) {
        const std::string name = matrix_file_name(names.subspan(row * kNameWords, kNameWords));
        if (name.empty()) continue;
        const std::int32_t property = statements[row * kStatementWords + 4];
        if (property <= 0) {
            unit_write(deck_unit, std::string(without_property) + " = " + name);
            continue;
        }
        if (property > property_count ||
            idprop.size() < static_cast<std::size_t>(property) * kPropertyWords)
            kv0998("PROGRAMMING ERROR IN KV15EC: USER MATRIX PROPERTY ROW OUT OF RANGE.");
        const std::int32_t id = idprop[(static_cast<std::size_t>(property) - 1) * kPropertyWords + 1];
        const FVal values[] = {std::string(with_property), id, name};
        unit_write(deck_unit, fformat_line("(A,' = ',I8,',',A)", values));
    }
}

}  // namespace

std::string updated_deck_extension(int cycle) {
    const FVal values[] = {cycle < 0 ? -static_cast<long long>(cycle) : static_cast<long long>(cycle)};
    const std::string digits = fformat_line("(I0.2)", values);
    return "UPDATE" + std::string(cycle < 0 ? "-" : "") + digits + ".dat";
}

void kv150f(int cycle, int message_unit, int deck_unit, int spare_unit, int naming, int action,
            int compat_level, int comments, int& status) {
    (void)spare_unit;
    (void)naming;
    switch (action) {
        case kDeckOpen:
            open_deck(cycle, deck_unit, compat_level, status);
            return;
        case kDeckClose:
            close_deck(deck_unit, comments, status);
            return;
        default:
            unit_write(message_unit, "     ***MESSAGE FOR PROGRAM DEBUGGING - CALL TOLMA***");
            unit_write(message_unit, "      FILE OPEN STATUS WAS NOT SET CORRECTLY");
            unit_write(message_unit, "      REPORTED FROM SUBROUTINE KV150F.  ");
            return;
    }
}

void kv15ec(std::span<const std::int32_t> k2uui, std::span<const std::int32_t> m2uui,
            std::span<const std::int32_t> ik2uu, std::span<const std::int32_t> im2uu,
            std::span<const std::int32_t> idprop, int k2uu_count, int m2uu_count,
            int property_count, int deck_unit, int form) {
    (void)form;
    if (!deck_is_open(deck_unit)) return;  // no deck: its open was refused
    write_statements("K2UU1", "K2UU", k2uui, ik2uu, idprop, k2uu_count, property_count, deck_unit);
    write_statements("M2UU1", "M2UU", m2uui, im2uu, idprop, m2uu_count, property_count, deck_unit);
    unit_write(deck_unit, "CEND");
    unit_write(deck_unit, "BEGIN BULK");
}

}  // namespace kelvora
