#include "data/unit_table.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "run/fatal.hpp"

namespace kelvora {
namespace {

struct Unit {
    std::FILE* file = nullptr;
    bool owned = false;
    std::string path;
    UnitMode mode;
};

std::array<Unit, kMaxUnit + 1>& units() {
    static std::array<Unit, kMaxUnit + 1> table;
    return table;
}

// Printers may be reached from worker threads; records of one call stay
// together, and a record transfer (seek and read or write) is one step.
std::recursive_mutex& unit_mutex() {
    static std::recursive_mutex m;
    return m;
}

Unit& unit_ref(int unit) {
    if (unit < 0 || unit > kMaxUnit)
        throw FatalStop(" LOGICAL UNIT " + std::to_string(unit) + " IS OUT OF RANGE");
    return units()[static_cast<std::size_t>(unit)];
}

// errno of a failed stream operation, never 0.
int io_errno() { return errno != 0 ? errno : kIoShortWrite; }

// Applies the sequential rule before a write: the file ends behind the
// current position.
int cut_if_pending(Unit& u) {
    if (!u.mode.sequential || !u.mode.cut_pending) return 0;
    u.mode.cut_pending = false;
    if (std::fseek(u.file, 0, SEEK_CUR) != 0) return io_errno();
    const off_t pos = ftello(u.file);
    if (pos < 0) return io_errno();
    if (std::fflush(u.file) != 0) return io_errno();
    if (ftruncate(fileno(u.file), pos) != 0) return io_errno();
    return 0;
}

// After a read the next write must switch the stream's direction and cut.
void note_read(Unit& u) {
    if (u.mode.sequential) u.mode.cut_pending = true;
}

std::size_t total_bytes(std::span<const RecordOut> pieces) {
    std::size_t n = 0;
    for (const auto& p : pieces) n += p.bytes;
    return n;
}
std::size_t total_bytes(std::span<const RecordIn> pieces) {
    std::size_t n = 0;
    for (const auto& p : pieces) n += p.bytes;
    return n;
}

}  // namespace

void unit_attach(int unit, std::FILE* file, bool owned, std::string path) {
    unit_attach(unit, file, owned, std::move(path), UnitMode{});
}

void unit_attach(int unit, std::FILE* file, bool owned, std::string path, UnitMode mode) {
    std::lock_guard lock(unit_mutex());
    unit_detach(unit);
    Unit& u = unit_ref(unit);
    u.file = file;
    u.owned = owned;
    u.path = std::move(path);
    u.mode = mode;
}

int unit_detach(int unit) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    int status = 0;
    if (u.file && u.owned) {
        errno = 0;
        if (std::fclose(u.file) != 0) status = io_errno();
    } else if (u.file) {
        std::fflush(u.file);
    }
    u = Unit{};
    return status;
}

bool unit_is_open(int unit) {
    std::lock_guard lock(unit_mutex());
    return unit_ref(unit).file != nullptr;
}

bool unit_is_preconnected(int unit) {
    std::lock_guard lock(unit_mutex());
    const Unit& u = unit_ref(unit);
    return u.file != nullptr && !u.owned && u.path.empty();
}

UnitMode unit_mode(int unit) {
    std::lock_guard lock(unit_mutex());
    return unit_ref(unit).mode;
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
    cut_if_pending(u);
    if (!record.empty()) std::fwrite(record.data(), 1, record.size(), u.file);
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
    if (u.mode.sequential && u.mode.cut_pending == false) std::fseek(u.file, 0, SEEK_CUR);
    note_read(u);
    record.clear();
    int ch;
    bool any = false;
    // The unit mutex serialises every access to the stream, so the unlocked
    // character read is safe and avoids a lock per character.
    while ((ch = getc_unlocked(u.file)) != EOF) {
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

int unit_rewind(int unit) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) return kIoNotConnected;
    errno = 0;
    if (std::fseek(u.file, 0, SEEK_SET) != 0) return io_errno();
    note_read(u);
    return 0;
}

int unit_write_record(int unit, std::span<const RecordOut> pieces) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) return kIoNotConnected;
    if (u.mode.form != UnitForm::Unformatted) return kIoWrongForm;
    errno = 0;
    if (int st = cut_if_pending(u)) return st;
    const std::int64_t len = static_cast<std::int64_t>(total_bytes(pieces));
    if (std::fwrite(&len, sizeof len, 1, u.file) != 1) return io_errno();
    for (const auto& p : pieces)
        if (p.bytes > 0 && std::fwrite(p.data, 1, p.bytes, u.file) != p.bytes) return io_errno();
    if (std::fwrite(&len, sizeof len, 1, u.file) != 1) return io_errno();
    return 0;
}

int unit_read_record(int unit, std::span<const RecordIn> pieces) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) return kIoNotConnected;
    if (u.mode.form != UnitForm::Unformatted) return kIoWrongForm;
    if (u.mode.sequential && !u.mode.cut_pending) std::fseek(u.file, 0, SEEK_CUR);
    note_read(u);
    errno = 0;
    std::int64_t len = 0;
    const std::size_t got = std::fread(&len, 1, sizeof len, u.file);
    if (got == 0 && std::feof(u.file)) {
        std::clearerr(u.file);
        return kIoEnd;
    }
    if (got != sizeof len || len < 0) return kIoBadMarker;
    const std::size_t want = total_bytes(pieces);
    if (want > static_cast<std::size_t>(len)) {
        // The record is passed over, so that the next read takes the next one.
        fseeko(u.file, static_cast<off_t>(len + static_cast<std::int64_t>(sizeof len)), SEEK_CUR);
        return kIoShortRecord;
    }
    for (const auto& p : pieces)
        if (p.bytes > 0 && std::fread(p.data, 1, p.bytes, u.file) != p.bytes) return kIoBadMarker;
    if (fseeko(u.file, static_cast<off_t>(len - static_cast<std::int64_t>(want)), SEEK_CUR) != 0)
        return io_errno();
    std::int64_t tail = -1;
    if (std::fread(&tail, sizeof tail, 1, u.file) != 1 || tail != len) return kIoBadMarker;
    return 0;
}

int unit_write_direct(int unit, std::int64_t rec, std::span<const RecordOut> pieces) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) return kIoNotConnected;
    if (u.mode.form != UnitForm::Direct || u.mode.recl_bytes <= 0) return kIoWrongForm;
    if (rec < 1) return kIoBadRecord;
    const std::size_t recl = static_cast<std::size_t>(u.mode.recl_bytes);
    const std::size_t n = total_bytes(pieces);
    if (n > recl) return kIoRecordTooLong;
    errno = 0;
    if (fseeko(u.file, static_cast<off_t>((rec - 1) * u.mode.recl_bytes), SEEK_SET) != 0)
        return io_errno();
    for (const auto& p : pieces)
        if (p.bytes > 0 && std::fwrite(p.data, 1, p.bytes, u.file) != p.bytes) return io_errno();
    // The rest of the record is zero, so that no earlier contents survive.
    static const std::array<char, 4096> zeros{};
    std::size_t rest = recl - n;
    while (rest > 0) {
        const std::size_t k = std::min(rest, zeros.size());
        if (std::fwrite(zeros.data(), 1, k, u.file) != k) return io_errno();
        rest -= k;
    }
    if (std::fflush(u.file) != 0) return io_errno();
    return 0;
}

int unit_read_direct(int unit, std::int64_t rec, std::span<const RecordIn> pieces) {
    std::lock_guard lock(unit_mutex());
    Unit& u = unit_ref(unit);
    if (!u.file) return kIoNotConnected;
    if (u.mode.form != UnitForm::Direct || u.mode.recl_bytes <= 0) return kIoWrongForm;
    if (rec < 1) return kIoBadRecord;
    const std::size_t n = total_bytes(pieces);
    if (n > static_cast<std::size_t>(u.mode.recl_bytes)) return kIoRecordTooLong;
    errno = 0;
    // A record that lies (partly) beyond the end of the file was never written.
    if (fseeko(u.file, 0, SEEK_END) != 0) return io_errno();
    const off_t size = ftello(u.file);
    if (size < 0) return io_errno();
    if (static_cast<std::int64_t>(size) < rec * u.mode.recl_bytes) return kIoNoRecord;
    if (fseeko(u.file, static_cast<off_t>((rec - 1) * u.mode.recl_bytes), SEEK_SET) != 0)
        return io_errno();
    for (const auto& p : pieces)
        if (p.bytes > 0 && std::fread(p.data, 1, p.bytes, u.file) != p.bytes)
            return std::ferror(u.file) ? io_errno() : kIoShortRead;
    return 0;
}

void reset_units() {
    std::lock_guard lock(unit_mutex());
    for (std::size_t i = 0; i < units().size(); ++i) unit_detach(static_cast<int>(i));
    unit_attach(0, stderr, false, "");
    unit_attach(5, stdin, false, "");
    unit_attach(6, stdout, false, "");
}

}  // namespace kelvora
