#include "data/buffered_units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/disk_usage.hpp"
#include "data/files.hpp"
#include "data/mapped_memory.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace {

// Words of one item and the item's fields: leading integers, then nothing,
// a double or a double complex.
struct Shape {
    int words;
    int ints;
    int value;  // 0 none, 1 double, 2 complex
};
constexpr std::array<Shape, 9> kShapes{{
    {1, 1, 0},  // (unused 0: treated as layout 1)
    {1, 1, 0},  // 1 i
    {2, 0, 1},  // 2 d
    {4, 0, 2},  // 3 z
    {2, 2, 0},  // 4 ii
    {3, 1, 1},  // 5 id
    {5, 1, 2},  // 6 iz
    {4, 2, 1},  // 7 iid
    {6, 2, 2},  // 8 iiz
}};

int norm_layout(int layout) { return layout >= 1 && layout <= 8 ? layout : kLayoutI; }

struct UnitEntry {
    bool attached = false;
    bool named = false;  // opened by kv03bx
    int layout = kLayoutI;
    int tag = 0;
    int fd = -1;
    std::string path;
    std::int64_t end = 0;         // items before the end position
    std::int64_t file_bytes = 0;  // bytes on disk
};

struct SavedFile {
    std::string path;
    std::int64_t end = 0;
    std::int64_t file_bytes = 0;
};

struct Buffer {
    int unit = 0;  // 0: free
    std::int32_t rec = 0;
    bool dirty = false;
    std::uint64_t stamp = 0;
};

struct Pool {
    std::int64_t count = 0;
    std::int64_t size = 0;  // words per buffer and per record
    MappedBlock store;  // count * size words
    std::vector<Buffer> bufs;
    std::unordered_map<std::uint64_t, int> index;
    std::vector<int> free_list;
    std::uint64_t clock = 0;
    std::array<UnitEntry, kBufferedUnits + 1> units{};
    std::map<std::pair<int, int>, SavedFile> saved;  // (unit, tag)
    int tag = 0;
    std::int64_t reads = 0;
    std::int64_t writes = 0;
};

Pool& pool() {
    static Pool p;
    return p;
}

// The pool's one critical section.
std::mutex& pool_mutex() {
    static std::mutex m;
    return m;
}

std::uint64_t key(int unit, std::int32_t rec) {
    return (static_cast<std::uint64_t>(unit) << 32) | static_cast<std::uint32_t>(rec);
}

int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

[[noreturn]] void fatal(std::string_view tag, int code, std::initializer_list<int> iargs,
                        std::string_view text = {}) {
    const std::vector<int> a(iargs);
    kv0399(tag, text, code, a);
    kv0098();
}

void check_range(std::string_view tag, int unit) {
    if (unit < 1 || unit > kBufferedUnits) fatal(tag, 30301, {unit});
}

void allocate(Pool& p, std::int64_t count, std::int64_t size) {
    if (count < 1 || size < 6 || count > INT_MAX || size > INT_MAX / 4)
        fatal("03PL", 30305, {clamp_int(count), clamp_int(size)});
    p.store = MappedBlock::map(static_cast<std::uint64_t>(count * size) * 4);
    if (!p.store) fatal("03PL", 30305, {clamp_int(count), clamp_int(size)});
    p.count = count;
    p.size = size;
    p.bufs.assign(static_cast<std::size_t>(count), Buffer{});
    p.index.clear();
    p.free_list.clear();
    for (std::int64_t b = count - 1; b >= 0; --b) p.free_list.push_back(static_cast<int>(b));
}

Pool& ready_pool() {
    Pool& p = pool();
    if (p.count == 0) allocate(p, kDefaultPoolCount, kDefaultPoolSize);
    return p;
}

std::int32_t* data_of(Pool& p, int b) { return static_cast<std::int32_t*>(p.store.data()) + static_cast<std::int64_t>(b) * p.size; }

std::int64_t items_per_record(const Pool& p, int layout) { return p.size / kShapes[norm_layout(layout)].words; }

// Writes a modified buffer back to its unit's file. Returns 0 or errno.
int write_back(Pool& p, int b) {
    Buffer& buf = p.bufs[static_cast<std::size_t>(b)];
    UnitEntry& u = p.units[static_cast<std::size_t>(buf.unit)];
    const std::size_t bytes = static_cast<std::size_t>(p.size) * 4;
    const off_t at = static_cast<off_t>(buf.rec - 1) * static_cast<off_t>(bytes);
    const char* src = reinterpret_cast<const char*>(data_of(p, b));
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t k = ::pwrite(u.fd, src + done, bytes - done, at + static_cast<off_t>(done));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return k < 0 ? errno : kIoShortWrite;
        done += static_cast<std::size_t>(k);
    }
    ++p.writes;
    buf.dirty = false;
    u.file_bytes = std::max<std::int64_t>(u.file_bytes, static_cast<std::int64_t>(at) + static_cast<std::int64_t>(bytes));
    return 0;
}

// Reads record rec of the unit into buffer b (zeros beyond the file's end).
int read_in(Pool& p, int b, int unit, std::int32_t rec) {
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    const std::size_t bytes = static_cast<std::size_t>(p.size) * 4;
    const std::int64_t at = static_cast<std::int64_t>(rec - 1) * static_cast<std::int64_t>(bytes);
    char* dst = reinterpret_cast<char*>(data_of(p, b));
    std::size_t done = 0;
    if (at < u.file_bytes) {
        while (done < bytes) {
            const ssize_t k = ::pread(u.fd, dst + done, bytes - done, static_cast<off_t>(at) + static_cast<off_t>(done));
            if (k < 0 && errno == EINTR) continue;
            if (k < 0) {
                std::memset(dst, 0, bytes);
                return errno;
            }
            if (k == 0) break;
            done += static_cast<std::size_t>(k);
        }
        ++p.reads;
    }
    if (done < bytes) std::memset(dst + done, 0, bytes - done);
    return 0;
}

void report_io(std::string_view tag, int unit, std::int32_t rec, int err, int& ierr) {
    ++ierr;
    const std::vector<int> a{unit, rec, err};
    kv0399(tag, pool().units[static_cast<std::size_t>(unit)].path, 30304, a);
}

void unlink_buffer(Pool& p, int b) {
    Buffer& buf = p.bufs[static_cast<std::size_t>(b)];
    p.index.erase(key(buf.unit, buf.rec));
    buf = Buffer{};
    p.free_list.push_back(b);
}

// The buffer that holds record rec of unit; read from the file unless the
// caller overwrites the whole record.
int get_record(Pool& p, std::string_view tag, int unit, std::int32_t rec, bool whole_write, int& ierr) {
    const auto it = p.index.find(key(unit, rec));
    if (it != p.index.end()) {
        p.bufs[static_cast<std::size_t>(it->second)].stamp = ++p.clock;
        return it->second;
    }
    int b;
    if (!p.free_list.empty()) {
        b = p.free_list.back();
        p.free_list.pop_back();
    } else {
        b = 0;
        for (int k = 1; k < static_cast<int>(p.bufs.size()); ++k)
            if (p.bufs[static_cast<std::size_t>(k)].stamp < p.bufs[static_cast<std::size_t>(b)].stamp) b = k;
        Buffer& old = p.bufs[static_cast<std::size_t>(b)];
        if (old.dirty) {
            if (int err = write_back(p, b)) report_io(tag, old.unit, old.rec, err, ierr);
        }
        p.index.erase(key(old.unit, old.rec));
    }
    if (whole_write) {
        std::memset(data_of(p, b), 0, static_cast<std::size_t>(p.size) * 4);
    } else if (int err = read_in(p, b, unit, rec)) {
        report_io(tag, unit, rec, err, ierr);
    }
    p.bufs[static_cast<std::size_t>(b)] = Buffer{unit, rec, false, ++p.clock};
    p.index[key(unit, rec)] = b;
    return b;
}

// Writes back (when flush) and unlinks every buffer of the unit.
void release_buffers(Pool& p, std::string_view tag, int unit, bool flush, int& ierr) {
    for (int b = 0; b < static_cast<int>(p.bufs.size()); ++b) {
        Buffer& buf = p.bufs[static_cast<std::size_t>(b)];
        if (buf.unit != unit) continue;
        if (flush && buf.dirty) {
            if (int err = write_back(p, b)) report_io(tag, unit, buf.rec, err, ierr);
        }
        unlink_buffer(p, b);
    }
}

std::string unit_file_name(int unit, int tag) {
    std::string file = job_name();
    if (tag != 0) {
        file += '_';
        file += std::to_string(tag);
    }
    file += ".W";
    file += fline("(I2.2)", unit);
    return scratch_path(kvc12s.dirxsv(), file);
}

std::string disk_name(int unit) {
    std::string name(1, 'W');
    name += fline("(I2.2)", unit);
    return name;
}

void book(const Pool& p, int unit, const UnitEntry& u) {
    const std::int64_t recs = (u.file_bytes + p.size * 4 - 1) / (p.size * 4);
    kv03ac(kDiskBook, disk_name(unit), u.tag, p.size, 0);
    kv03ac(kDiskRecords, disk_name(unit), u.tag, p.size, recs);
}

// Ends the unit's attachment: keep writes back and keeps the file (saved for
// its tag); otherwise the buffers are dropped and the file deleted.
void detach(Pool& p, std::string_view tag, int unit, bool keep, int& ierr) {
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    if (!u.attached) return;
    release_buffers(p, tag, unit, keep, ierr);
    if (u.fd >= 0 && ::close(u.fd) != 0) report_io(tag, unit, 0, errno, ierr);
    if (keep) {
        if (!u.named) p.saved[{unit, u.tag}] = SavedFile{u.path, u.end, u.file_bytes};
        book(p, unit, u);
    } else {
        if (::unlink(u.path.c_str()) != 0 && errno != ENOENT) report_io(tag, unit, 0, errno, ierr);
        if (!u.named) p.saved.erase({unit, u.tag});
        kv03ac(kDiskDeleted, disk_name(unit), u.tag, 0, 0);
    }
    u = UnitEntry{};
}

// Attaches the unit to path; truncate empties the file, otherwise the
// contents and the end (from the saved entry, else the file's size) stay.
void attach(Pool& p, std::string_view tag, int unit, int layout, const std::string& path, bool truncate,
            bool named, int& ierr) {
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    u.layout = norm_layout(layout);
    u.tag = p.tag;
    u.path = path;
    u.named = named;
    u.end = 0;
    u.file_bytes = 0;
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    u.fd = ::open(path.c_str(), flags, 0666);
    if (u.fd < 0) {
        report_io(tag, unit, 0, errno, ierr);
        u = UnitEntry{};
        return;
    }
    u.attached = true;
    if (truncate && !named) p.saved.erase({unit, p.tag});
    if (!truncate) {
        struct stat sb{};
        if (::fstat(u.fd, &sb) == 0) u.file_bytes = static_cast<std::int64_t>(sb.st_size);
        const auto it = p.saved.find({unit, p.tag});
        if (it != p.saved.end() && it->second.path == path) {
            u.end = it->second.end;
        } else {
            u.end = u.file_bytes / (p.size * 4) * items_per_record(p, u.layout);
        }
    }
    book(p, unit, u);
}

UnitEntry& attached_unit(Pool& p, std::string_view tag, int unit) {
    check_range(tag, unit);
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    if (!u.attached) fatal(tag, 30303, {unit});
    return u;
}

// Position -> item index (checked).
std::int64_t item_index(const Pool& p, std::string_view tag, int unit, const UnitEntry& u, PosIn pos) {
    const std::int64_t ipr = items_per_record(p, u.layout);
    if (pos[0] < 1 || pos[1] < 0 || pos[1] >= ipr) fatal(tag, 30307, {unit, pos[0], pos[1]});
    return static_cast<std::int64_t>(pos[0] - 1) * ipr + pos[1];
}

void set_pos(const Pool& p, std::string_view tag, int unit, const UnitEntry& u, std::int64_t idx, PosRef pos) {
    const std::int64_t ipr = items_per_record(p, u.layout);
    const std::int64_t rec = idx / ipr + 1;
    if (idx < 0 || rec > INT_MAX) fatal(tag, 30307, {unit, clamp_int(rec), clamp_int(idx % ipr)});
    pos[0] = static_cast<std::int32_t>(rec);
    pos[1] = static_cast<std::int32_t>(idx % ipr);
}

// Moves n items between the caller's fields and the unit at pos. copy(words,
// first, count) moves items first..first+count-1 of the caller to or from
// the buffer words (count items, packed).
template <class Copy>
void transfer(std::string_view tag, int unit, int layout, std::int64_t n, PosIn pos, int mode, int& ierr,
              Copy&& copy) {
    ierr = 0;
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    UnitEntry& u = attached_unit(p, tag, unit);
    if (u.layout != layout) fatal(tag, 30302, {unit, u.layout, layout});
    if (n <= 0) return;
    const bool write = mode == 2;
    const int w = kShapes[static_cast<std::size_t>(layout)].words;
    const std::int64_t ipr = items_per_record(p, layout);
    std::int64_t idx = item_index(p, tag, unit, u, pos);
    if ((idx + n - 1) / ipr + 1 > INT_MAX) fatal(tag, 30307, {unit, pos[0], pos[1]});
    std::int64_t done = 0;
    while (done < n) {
        const std::int32_t rec = static_cast<std::int32_t>(idx / ipr + 1);
        const std::int64_t off = idx % ipr;
        const std::int64_t cnt = std::min(n - done, ipr - off);
        const bool whole = write && off == 0 && cnt == ipr;
        const int b = get_record(p, tag, unit, rec, whole, ierr);
        copy(data_of(p, b) + off * w, done, cnt, write);
        if (write) p.bufs[static_cast<std::size_t>(b)].dirty = true;
        done += cnt;
        idx += cnt;
    }
}

// Moves count items of a mixed layout field by field.
struct Fields {
    std::int32_t* i1;
    std::int32_t* i2;
    void* value;  // double* or complex*
    bool read_i1 = true;
    bool read_i2 = true;
};

void copy_fields(const Shape& s, std::int32_t* words, const Fields& f, std::int64_t first, std::int64_t count,
                 bool write) {
    const std::size_t vbytes = s.value == 1 ? 8 : (s.value == 2 ? 16 : 0);
    char* val = static_cast<char*>(f.value);
    for (std::int64_t k = 0; k < count; ++k) {
        std::int32_t* item = words + k * s.words;
        const std::int64_t j = first + k;
        if (write) {
            item[0] = f.i1[j];
            if (s.ints == 2) item[1] = f.i2[j];
            if (vbytes) std::memcpy(item + s.ints, val + j * static_cast<std::int64_t>(vbytes), vbytes);
        } else {
            if (f.read_i1) f.i1[j] = item[0];
            if (s.ints == 2 && f.read_i2) f.i2[j] = item[1];
            if (vbytes) std::memcpy(val + j * static_cast<std::int64_t>(vbytes), item + s.ints, vbytes);
        }
    }
}

// Plain layouts: one field per item, moved as a block.
template <class T>
void copy_block(std::int32_t* words, T* data, std::int64_t first, std::int64_t count, bool write) {
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(T);
    if (write)
        std::memcpy(words, static_cast<const void*>(data + first), bytes);
    else
        std::memcpy(static_cast<void*>(data + first), words, bytes);
}

}  // namespace

int layout_words(int layout) { return kShapes[static_cast<std::size_t>(norm_layout(layout))].words; }

void kv03_pool_init(std::int64_t count, std::int64_t size_words) {
    std::lock_guard lock(pool_mutex());
    Pool& p = pool();
    if (p.count > 0) {
        if (size_words != p.size) {
            for (int unit = 1; unit <= kBufferedUnits; ++unit)
                if (p.units[static_cast<std::size_t>(unit)].attached) fatal("03PL", 30308, {unit});
            if (!p.saved.empty()) fatal("03PL", 30308, {p.saved.begin()->first.first});
        }
        int ierr = 0;
        for (int b = 0; b < static_cast<int>(p.bufs.size()); ++b) {
            Buffer& buf = p.bufs[static_cast<std::size_t>(b)];
            if (buf.unit != 0 && buf.dirty) {
                if (int err = write_back(p, b)) report_io("03PL", buf.unit, buf.rec, err, ierr);
            }
        }
        if (ierr > 0) kv0098();
    }
    allocate(p, count, size_words);
}

std::int64_t kv03_pool_count() {
    std::lock_guard lock(pool_mutex());
    return ready_pool().count;
}

std::int64_t kv03_pool_size() {
    std::lock_guard lock(pool_mutex());
    return ready_pool().size;
}

std::int64_t kv03_pool_reads() {
    std::lock_guard lock(pool_mutex());
    return pool().reads;
}

std::int64_t kv03_pool_writes() {
    std::lock_guard lock(pool_mutex());
    return pool().writes;
}

void kv03_pool_shutdown() {
    std::lock_guard lock(pool_mutex());
    Pool& p = pool();
    int ierr = 0;
    for (int unit = 1; unit <= kBufferedUnits; ++unit) detach(p, "03PL", unit, false, ierr);
    for (const auto& [k, f] : p.saved) {
        ::unlink(f.path.c_str());
        kv03ac(kDiskDeleted, disk_name(k.first), k.second, 0, 0);
    }
    p.saved.clear();
    p.store.release();
    p.bufs.clear();
    p.index.clear();
    p.free_list.clear();
    p.count = 0;
    p.size = 0;
    p.tag = 0;
    p.reads = 0;
    p.writes = 0;
}

void kv03bn(int type, int index) {
    int tag;
    {
        std::lock_guard lock(pool_mutex());
        pool().tag = type * 1000 + index;
        tag = pool().tag;
    }
    if (kvc12e.level(32) >= 3)
        unit_write(kvc11i(4), fline("(' --- CURRENT ANALYSIS TYPE =',I3,', MIBC =',I8)", type, tag));
}

int kv03_current_tag() {
    std::lock_guard lock(pool_mutex());
    return pool().tag;
}

void kv03bo(int unit, int layout, int& ierr) {
    ierr = 0;
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    check_range("03BO", unit);
    detach(p, "03BO", unit, true, ierr);
    attach(p, "03BO", unit, layout, unit_file_name(unit, p.tag), true, false, ierr);
}

void kv03be(int unit, int layout, int& ierr) {
    ierr = 0;
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    check_range("03BE", unit);
    detach(p, "03BE", unit, true, ierr);
    attach(p, "03BE", unit, layout, unit_file_name(unit, p.tag), false, false, ierr);
}

void kv03bx(int unit, std::string_view name, int layout, int op, int& ierr) {
    ierr = 0;
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    check_range("03BX", unit);
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    switch (op) {
        case 0: {
            if (u.attached) fatal("03BX", 30306, {unit});
            std::string n(name);
            while (!n.empty() && n.back() == ' ') n.pop_back();
            attach(p, "03BX", unit, layout, scratch_path(kvc12s.dirxsv(), job_name() + "." + n), true, true,
                   ierr);
            break;
        }
        case 5:
            detach(p, "03BX", unit, true, ierr);
            break;
        case 6:
            detach(p, "03BX", unit, false, ierr);
            break;
        default:
            fatal("03BX", 30309, {op, unit});
    }
}

void kv03bp(int unit, std::int64_t n, PosRef pos) {
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    UnitEntry& u = attached_unit(p, "03BP", unit);
    if (n < 0) fatal("03BP", 30307, {unit, pos[0], pos[1]});
    set_pos(p, "03BP", unit, u, u.end, pos);
    u.end += n;
}

void kv03b9_long(int unit, std::int64_t n, PosRef pos, int flag) {
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    const UnitEntry& u = attached_unit(p, "03B9", unit);
    const std::int64_t ipr = items_per_record(p, u.layout);
    std::int64_t idx;
    if (flag % 2 != 0) {
        idx = n - 1;
    } else {
        idx = static_cast<std::int64_t>(pos[0] - 1) * ipr + pos[1] + n;
    }
    if (idx < 0) fatal("03B9", 30307, {unit, pos[0], pos[1]});
    set_pos(p, "03B9", unit, u, idx, pos);
}

void kv03b9(int unit, std::int32_t n, PosRef pos, int flag) { kv03b9_long(unit, n, pos, flag); }

double kv03bq(int unit, PosIn pos) {
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    check_range("03BQ", unit);
    const double rec = static_cast<double>(pos[0]);
    const double s = static_cast<double>(p.size);
    return pos[1] > 0 ? rec * s : (rec - 1.0) * s;
}

void kv03bt(int unit, int flag) {
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    check_range("03BT", unit);
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    if (!u.attached) return;
    if (flag % 2 != 0) {
        int ierr = 0;
        release_buffers(p, "03BT", unit, false, ierr);
    }
    u.end = 0;
}

void kv03bc(int unit, BufferedRelease how, int& ierr) {
    ierr = 0;
    std::lock_guard lock(pool_mutex());
    Pool& p = ready_pool();
    if (unit < 1 || unit > kBufferedUnits) {
        ierr = 1;
        const std::vector<int> a{unit};
        kv0399("03BC", "", 30301, a);
        return;
    }
    UnitEntry& u = p.units[static_cast<std::size_t>(unit)];
    if (how == BufferedRelease::FlushKeep) {
        if (!u.attached) return;
        release_buffers(p, "03BC", unit, true, ierr);
        if (!u.named) p.saved[{unit, u.tag}] = SavedFile{u.path, u.end, u.file_bytes};
        book(p, unit, u);
        return;
    }
    if (u.attached) {
        detach(p, "03BC", unit, false, ierr);
        return;
    }
    // Not attached: the unit's saved file of the current tag goes.
    const auto it = p.saved.find({unit, p.tag});
    if (it != p.saved.end()) {
        if (::unlink(it->second.path.c_str()) != 0 && errno != ENOENT) {
            ++ierr;
            const std::vector<int> a{unit, 0, errno};
            kv0399("03BC", it->second.path, 30304, a);
        }
        kv03ac(kDiskDeleted, disk_name(unit), p.tag, 0, 0);
        p.saved.erase(it);
    }
}

void kv03b1(int unit, std::int32_t* i1, std::int64_t n, PosIn pos, int mode, int& ierr) {
    transfer("03B1", unit, kLayoutI, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_block(w, i1, first, cnt, write);
             });
}

void kv03b2(int unit, double* x, std::int64_t n, PosIn pos, int mode, int& ierr) {
    transfer("03B2", unit, kLayoutD, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_block(w, x, first, cnt, write);
             });
}

void kv03b3(int unit, std::complex<double>* z, std::int64_t n, PosIn pos, int mode, int& ierr) {
    transfer("03B3", unit, kLayoutZ, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_block(w, z, first, cnt, write);
             });
}

void kv03b4(int unit, std::int32_t* i1, std::int32_t* i2, std::int64_t n, PosIn pos, int mode, int& ierr) {
    const Fields f{i1, i2, nullptr};
    transfer("03B4", unit, kLayoutII, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_fields(kShapes[kLayoutII], w, f, first, cnt, write);
             });
}

void kv03b5(int unit, std::int32_t* i1, double* x, std::int64_t n, PosIn pos, int mode, int& ierr) {
    const Fields f{i1, nullptr, x};
    transfer("03B5", unit, kLayoutID, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_fields(kShapes[kLayoutID], w, f, first, cnt, write);
             });
}

void kv03b6(int unit, std::int32_t* i1, std::complex<double>* z, std::int64_t n, PosIn pos, int mode,
            int& ierr) {
    const Fields f{i1, nullptr, z};
    transfer("03B6", unit, kLayoutIZ, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_fields(kShapes[kLayoutIZ], w, f, first, cnt, write);
             });
}

void kv03b7(int unit, std::int32_t* i1, std::int32_t* i2, double* x, std::int64_t n, PosIn pos, int mode,
            int& ierr) {
    const Fields f{i1, i2, x, mode != 11, mode != 9};
    transfer("03B7", unit, kLayoutIID, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_fields(kShapes[kLayoutIID], w, f, first, cnt, write);
             });
}

void kv03b8(int unit, std::int32_t* i1, std::int32_t* i2, std::complex<double>* z, std::int64_t n, PosIn pos,
            int mode, int& ierr) {
    const Fields f{i1, i2, z, mode != 11, mode != 9};
    transfer("03B8", unit, kLayoutIIZ, n, pos, mode, ierr,
             [&](std::int32_t* w, std::int64_t first, std::int64_t cnt, bool write) {
                 copy_fields(kShapes[kLayoutIIZ], w, f, first, cnt, write);
             });
}

}  // namespace kelvora
