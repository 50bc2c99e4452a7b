#include "data/unit_table.hpp"

#include <array>
#include <mutex>

#include "run/fatal.hpp"

namespace kelvora {
namespace {

struct Unit {
    std::FILE* file = nullptr;
    bool owned = false;
    std::string path;
};

std::array<Unit, kMaxUnit + 1>& units() {
    static std::array<Unit, kMaxUnit + 1> table;
    return table;
}

// Printers may be reached from worker threads; records of one call stay
// together.
std::recursive_mutex& unit_mutex() {
    static std::recursive_mutex m;
    return m;
}

Unit& unit_ref(int unit) {
    if (unit < 0 || unit > kMaxUnit)
        throw FatalStop(" LOGICAL UNIT " + std::to_string(unit) + " IS OUT OF RANGE");
    return units()[static_cast<std::size_t>(unit)];
}

}  // namespace

void unit_attach(int unit, std::FILE* file, bool owned, std::string path) {
    std::lock_guard lock(unit_mutex());
    unit_detach(unit);
    Unit& u = unit_ref(unit);
    u.file = file;
    u.owned = owned;
    u.path = std::move(path);
}

int unit_detach(int unit) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    int status = 0;
    if (u.file && u.owned) status = std::fclose(u.file);
    else if (u.file) std::fflush(u.file);
    u = Unit{};
    return status;
}

bool unit_is_open(int unit) {
    std::lock_guard lock(unit_mutex());
    return unit_ref(unit).file != nullptr;
}

std::FILE* unit_file(int unit) {
    std::lock_guard lock(unit_mutex());
    return unit_ref(unit).file;
}

const std::string& unit_path(int unit) {
    std::lock_guard lock(unit_mutex());
    return unit_ref(unit).path;
}

int unit_of_path(std::string_view path) {
    std::lock_guard lock(unit_mutex());
    for (std::size_t i = 0; i < units().size(); ++i)
        if (units()[i].file && !units()[i].path.empty() && units()[i].path == path)
            return static_cast<int>(i);
    return -1;
}

void unit_write(int unit, std::string_view record) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) throw FatalStop(" WRITE ON LOGICAL UNIT " + std::to_string(unit) + " WHICH IS NOT OPEN");
    std::fwrite(record.data(), 1, record.size(), u.file);
    std::fputc('\n', u.file);
}

void unit_write(int unit, const std::vector<std::string>& records) {
    std::lock_guard lock(unit_mutex());
    for (const auto& r : records) unit_write(unit, r);
}

bool unit_read(int unit, std::string& record) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) throw FatalStop(" READ ON LOGICAL UNIT " + std::to_string(unit) + " WHICH IS NOT OPEN");
    record.clear();
    int ch;
    bool any = false;
    while ((ch = std::fgetc(u.file)) != EOF) {
        any = true;
        if (ch == '\n') return true;
        record.push_back(static_cast<char>(ch));
    }
    return any;
}

void unit_flush(int unit) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (u.file) std::fflush(u.file);
}

void reset_units() {
    std::lock_guard lock(unit_mutex());
    for (std::size_t i = 0; i < units().size(); ++i) unit_detach(static_cast<int>(i));
    unit_attach(0, stderr, false, "");
    unit_attach(5, stdin, false, "");
    unit_attach(6, stdout, false, "");
}

}  // namespace kelvora
