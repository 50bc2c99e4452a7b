// Disk-usage accounting of the run's files: a table of at most 2000 files,
// each known by its name (extension, or extension and suffix) and analysis
// tag, with its record length, record count and size in bytes, and the
// current and largest total. DIAG word 99 switches the printed table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

constexpr std::size_t kMaxDiskFiles = 2000;

struct DiskEntry {
    std::string name;          // extension (and suffix)
    int tag = 0;               // analysis tag
    std::int64_t recl_words = 0;
    std::int64_t nrec = 0;
    std::int64_t bytes = 0;
    int kind = 0;              // 0 direct access, 1 sequential, 5+ solver work files
};

// Actions of kv03ac.
enum DiskAction : int {
    kDiskBook = 1,      // a file opened: record length and count (replaces an entry)
    kDiskDeleted = 6,   // the file was deleted: its size leaves the total
    kDiskRecords = 8,   // the record count of a booked file changed
};

// Books a direct-access file ext under tag: action 1 enters it with
// recl_words and nrec (size nrec * recl_words * 4 bytes), 6 removes it, 8
// sets its record count; updates the current and the largest total.
void kv03ac(int action, std::string_view ext, int tag, std::int64_t recl_words,
            std::int64_t nrec);
// Books the sequential file ext (+ suffix) with nint integers, ndbl doubles
// and nrec record words: 4 nint + 8 (ndbl + nrec) bytes.
void kv03sq(std::string_view ext, std::string_view suffix, std::int64_t nint, std::int64_t ndbl,
            std::int64_t nrec);
// Books the solver work file "W" + two-digit unit with len words of 8 bytes
// under the current analysis tag; kind + 5 is kept as its kind.
void kv03bs(int unit, std::int64_t len, int kind);
// Enters a file without changing an entry it already has (size 0 when new);
// kind 0 direct access, 1 sequential.
void disk_usage_enter(std::string_view name, int tag, int kind);
// Prints the table when DIAG word 99 is set and level >= 2.
void kv03pi(int level);

// Inspection (tests, finish).
std::vector<DiskEntry> disk_usage_entries();
std::int64_t disk_usage_current();
std::int64_t disk_usage_max();
// Files that did not fit the table.
std::int64_t disk_usage_dropped();
void disk_usage_reset();

}  // namespace kelvora
