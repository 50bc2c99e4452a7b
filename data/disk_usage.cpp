#include "data/disk_usage.hpp"

#include <algorithm>
#include <mutex>

#include "data/buffered_units.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

struct Table {
    std::vector<DiskEntry> entries;
    std::int64_t current = 0;
    std::int64_t largest = 0;
    std::int64_t dropped = 0;
};

Table& table() {
    static Table t;
    return t;
}

// Booked from the main thread and from the buffer pool's critical section.
std::mutex& table_mutex() {
    static std::mutex m;
    return m;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The entry of a file, created when missing (nullptr when the table is full).
DiskEntry* find(std::string_view name, int tag, bool create) {
    Table& t = table();
    for (auto& e : t.entries)
        if (e.name == name && e.tag == tag) return &e;
    if (!create) return nullptr;
    if (t.entries.size() >= kMaxDiskFiles) {
        ++t.dropped;
        return nullptr;
    }
    DiskEntry e;
    e.name = std::string(name);
    e.tag = tag;
    t.entries.push_back(e);
    return &t.entries.back();
}

void set_size(DiskEntry& e, std::int64_t bytes) {
    Table& t = table();
    t.current += bytes - e.bytes;
    e.bytes = bytes;
    t.largest = std::max(t.largest, t.current);
}

}  // namespace

void kv03ac(int action, std::string_view ext, int tag, std::int64_t recl_words, std::int64_t nrec) {
    std::lock_guard lock(table_mutex());
    const std::string name = trimmed(ext);
    if (action == kDiskDeleted) {
        Table& t = table();
        auto it = std::find_if(t.entries.begin(), t.entries.end(),
                               [&](const DiskEntry& e) { return e.name == name && e.tag == tag; });
        if (it != t.entries.end()) {
            t.current -= it->bytes;
            t.entries.erase(it);
        }
        return;
    }
    DiskEntry* e = find(name, tag, action == kDiskBook);
    if (!e) return;
    if (action == kDiskBook) {
        e->kind = 0;
        if (recl_words > 0) e->recl_words = recl_words;
        // A reader passes no record count: the writer's count stays.
        if (nrec > 0) e->nrec = nrec;
    } else if (action == kDiskRecords) {
        e->nrec = std::max<std::int64_t>(nrec, 0);
    } else {
        return;
    }
    set_size(*e, e->nrec * e->recl_words * 4);
}

void kv03sq(std::string_view ext, std::string_view suffix, std::int64_t nint, std::int64_t ndbl,
            std::int64_t nrec) {
    std::lock_guard lock(table_mutex());
    DiskEntry* e = find(trimmed(ext) + trimmed(suffix), 0, true);
    if (!e) return;
    e->kind = 1;
    e->nrec = nrec;
    set_size(*e, 4 * std::max<std::int64_t>(nint, 0) +
                     8 * (std::max<std::int64_t>(ndbl, 0) + std::max<std::int64_t>(nrec, 0)));
}

void kv03bs(int unit, std::int64_t len, int kind) {
    const int tag = kv03_current_tag();
    std::lock_guard lock(table_mutex());
    std::string name(1, 'W');
    name += fline("(I2.2)", unit);
    DiskEntry* e = find(name, tag, true);
    if (!e) return;
    e->kind = kind + 5;
    e->recl_words = 0;
    e->nrec = 0;
    set_size(*e, 8 * std::max<std::int64_t>(len, 0));
}

void disk_usage_enter(std::string_view name, int tag, int kind) {
    std::lock_guard lock(table_mutex());
    const std::string n = trimmed(name);
    if (find(n, tag, false)) return;
    DiskEntry* e = find(n, tag, true);
    if (e) e->kind = kind;
}

void kv03pi(int level) {
    if (kvc12e.level(99) == 0 || level < 2) return;
    std::vector<DiskEntry> entries;
    std::int64_t current = 0, largest = 0, dropped = 0;
    {
        std::lock_guard lock(table_mutex());
        entries = table().entries;
        current = table().current;
        largest = table().largest;
        dropped = table().dropped;
    }
    const int out = kvc11i(4);
    unit_write(out, "");
    unit_write(out, " ***** DISK USAGE OF THE FILES OF THE RUN *****");
    unit_write(out, "");
    unit_write(out, "   FILE          TAG   RECORD LENGTH       RECORDS            BYTES");
    for (const auto& e : entries)
        unit_write(out, fline("(3X,A12,I6,I16,I14,I17)", e.name, e.tag, e.recl_words, e.nrec, e.bytes));
    unit_write(out, "");
    unit_write(out, fline("(' CURRENT DISK USAGE (BYTES) =',I17)", current));
    unit_write(out, fline("(' MAXIMUM DISK USAGE (BYTES) =',I17)", largest));
    if (dropped > 0) unit_write(out, fline("(' FILES NOT IN THE TABLE      =',I17)", dropped));
}

std::vector<DiskEntry> disk_usage_entries() {
    std::lock_guard lock(table_mutex());
    return table().entries;
}
std::int64_t disk_usage_current() {
    std::lock_guard lock(table_mutex());
    return table().current;
}
std::int64_t disk_usage_max() {
    std::lock_guard lock(table_mutex());
    return table().largest;
}
std::int64_t disk_usage_dropped() {
    std::lock_guard lock(table_mutex());
    return table().dropped;
}
void disk_usage_reset() {
    std::lock_guard lock(table_mutex());
    table() = Table{};
}

}  // namespace kelvora
