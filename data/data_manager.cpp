// The data manager: named arrays in one work array.
//
// Layout. The work array holds words 0 .. usable+1. Word 0 is a leading
// sentinel, word usable+1 the tailer (the guard at the end of the free
// area); both hold fixed marks. Every array is one block of an even number
// of words starting at an odd position:
//
//     start          lead guard (mark of the array's catalogue number)
//     start+1 ...    data words (the array's position, even: 8-byte aligned)
//     start+1+words  tail guard
//     (one pad word when the data words are odd)
//
// so a block costs 2 words beyond its data, rounded to an even count, and
// every void between blocks has an even length and starts at an odd word.
//
// Placement. A new block goes into the smallest void that holds it. When no
// void does, released arrays are moved: the work array is cut into regions
// by the reserved arrays (which never move while reserved); for a region g
// the released arrays of g are moved, largest first, into the free tops of
// the other regions, and the rest of g is slid together, leaving one void at
// the top of g. The free-space queries report what this procedure can
// reach, so an array of a reported size can always be created.
//
// The dictionary (one entry per catalogue number) and the ordered block map
// are the data manager's bookkeeping; every array's contents live in the
// work array only.
#include "data/data_manager.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "data/catalogue.hpp"
#include "data/mapped_memory.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/array_print.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

Kvc000 kvc000;
Kvc02a kvc02a;

void Kvc02a::reset() { p.assign(catalogue_names().size(), 0); }

namespace {

constexpr std::int32_t kSentinelMark = 0x4B56304C;  // word 0
constexpr std::int32_t kTailerMark = 0x4B56454E;    // word usable+1
constexpr std::int32_t kLeadMark = 0x4B560000;      // lead guard, xor number
constexpr std::int32_t kTailMark = 0x7A5A0000;      // tail guard, xor number
constexpr std::int32_t kPoison = -1;                // words of a moved-away array
constexpr std::int64_t kMinLength = 64;
constexpr int kDiagModule = 2;

struct Entry {
    std::int64_t start = 0;  // block start (lead guard); 0: no block
    std::int64_t len = 0;    // elements
    std::int64_t words = 0;  // data words
    int type = 0;            // 1, 2, 3
    bool zero_fill = false;  // created with a negative type
    DmState state = DmState::Absent;
    bool has_sum = false;  // checksum taken when reserved for reading
    std::uint64_t sum = 0;
};

struct Dm {
    MappedBlock mem;
    std::int64_t usable = 0;  // even number of words for blocks (1..usable)
    std::vector<Entry> e;     // by catalogue number - 1
    std::map<std::int64_t, int> blocks;  // block start -> catalogue number
    std::int64_t used = 0;               // words taken by blocks
    std::int64_t largest_short = 0;      // largest shortfall seen by kv02sp
    bool ef_active = false;              // a "UR/IS" group is open
    std::vector<std::pair<int, bool>> ef_done;  // number, created (else reserved)
};
Dm dm;

int diag() { return kvc12e.level(kDiagModule); }

std::int64_t even_up(std::int64_t w) { return w + (w & 1); }
std::int64_t block_size(std::int64_t words) { return 2 + even_up(words); }
std::int64_t words_per(int type) { return type == 3 ? 2 : 1; }

std::int32_t lead_mark(int n) { return kLeadMark ^ n; }
std::int32_t tail_mark(int n) { return kTailMark ^ n; }

Entry& entry(int n) { return dm.e[static_cast<std::size_t>(n - 1)]; }

bool exists(const Entry& x) {
    return x.state == DmState::Writing || x.state == DmState::Reading ||
           x.state == DmState::Released;
}
bool reserved(const Entry& x) {
    return x.state == DmState::Writing || x.state == DmState::Reading;
}

// Trailing blanks (and zero bytes) are not part of a name.
std::string_view trim(std::string_view name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
    return name;
}

std::string i64(std::int64_t v) { return std::to_string(v); }

// ---------------------------------------------------------------------------
// Messages

constexpr std::string_view kHeader = "                  ***** DATA MANAGEMENT ERROR *****";

int print_unit() { return kvc11i(4); }

void print_lines(const std::vector<std::string>& lines) {
    for (const auto& l : lines) unit_write(print_unit(), l);
    unit_flush(print_unit());
}

// The data-management error text: header, the reasons, header again and the
// failed operation with the array.
std::vector<std::string> error_lines(std::string_view operation, std::string_view name,
                                     const std::vector<std::string>& reasons) {
    std::vector<std::string> out;
    out.emplace_back("");
    out.emplace_back(kHeader);
    for (const auto& r : reasons) out.push_back(r);
    out.emplace_back(kHeader);
    std::string op = " FAILED OPERATION: " + std::string(operation);
    if (!name.empty()) op += "   DATA BLOCK NAMED: " + std::string(name);
    out.push_back(op);
    return out;
}

[[noreturn]] void fail(std::string_view operation, std::string_view name,
                       const std::vector<std::string>& reasons) {
    print_lines(error_lines(operation, name, reasons));
    std::string text = "DATA MANAGEMENT ERROR IN " + std::string(operation);
    if (!name.empty()) text += ", DATA BLOCK " + std::string(name);
    kv0998(text);
}

std::string named(std::string_view name) { return " DATA BLOCK NAMED: " + std::string(name); }

// ---------------------------------------------------------------------------
// Names

// The catalogue number of a name; an over-long or unknown name ends the run
// through the error of the operation.
int number_of(std::string_view raw, std::string_view operation) {
    if (!dm_ready()) fail(operation, trim(raw), {" THE DATA MANAGER IS NOT INITIALIZED"});
    std::string_view name = trim(raw);
    if (name.size() > 6)
        fail(operation, name,
             {" MORE THAN SIX CHARACTERS IN DATA BLOCK NAMED: " + std::string(name)});
    int n = catalogue_number(name);
    if (n == 0) fail(operation, name, {" DATA BLOCK NOT IN DICTIONARY"});
    return n;
}

// ---------------------------------------------------------------------------
// Blocks

void write_guards(int n) {
    const Entry& x = entry(n);
    *wi(x.start) = lead_mark(n);
    *wi(x.start + 1 + x.words) = tail_mark(n);
}

void set_position(int n) {
    const Entry& x = entry(n);
    kvc02a(static_cast<std::size_t>(n)) = x.start == 0 ? 0 : x.start + 1;
}

void add_block(int n, std::int64_t start) {
    Entry& x = entry(n);
    x.start = start;
    dm.blocks[start] = n;
    dm.used += block_size(x.words);
    write_guards(n);
    set_position(n);
}

void remove_block(int n) {
    Entry& x = entry(n);
    dm.blocks.erase(x.start);
    dm.used -= block_size(x.words);
    x.start = 0;
    set_position(n);
}

// Moves a whole block (guards included) to a new start; the two places may
// overlap.
void move_block(int n, std::int64_t to) {
    Entry& x = entry(n);
    if (x.start == to) return;
    std::int64_t size = block_size(x.words);
    std::memmove(kvc000.word(to), kvc000.word(x.start), static_cast<std::size_t>(size) * 4);
    dm.blocks.erase(x.start);
    x.start = to;
    dm.blocks[to] = n;
    set_position(n);
}

void fill_words(std::int64_t pos, std::int64_t count, int type, bool zero) {
    if (count <= 0) return;
    if (zero) {
        std::memset(kvc000.word(pos), 0, static_cast<std::size_t>(count) * 4);
        return;
    }
    if (diag() <= 5) return;
    // The marker value 99999 in the array's own type.
    if (type == 3) {
        std::fill_n(wd(pos), count / 2, 99999.0);
    } else if (type == 2) {
        std::fill_n(wr(pos), count, 99999.0f);
    } else {
        std::fill_n(wi(pos), count, 99999);
    }
}

std::uint64_t checksum(std::int64_t pos, std::int64_t words) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(kvc000.word(pos));
    std::size_t bytes = static_cast<std::size_t>(words) * 4;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// A void of the work array: first word and length.
struct Void {
    std::int64_t start;
    std::int64_t size;
};

std::vector<Void> voids() {
    std::vector<Void> out;
    std::int64_t next = 1;
    for (const auto& [start, n] : dm.blocks) {
        if (start > next) out.push_back({next, start - next});
        next = start + block_size(entry(n).words);
    }
    if (dm.usable + 1 > next) out.push_back({next, dm.usable + 1 - next});
    return out;
}

// One region between reserved arrays, with its released arrays.
struct Region {
    std::int64_t first = 0;  // first word
    std::int64_t cap = 0;    // words
    std::vector<int> movable;
    std::int64_t taken = 0;  // words of the released blocks in it
};

std::vector<Region> regions() {
    std::vector<Region> out;
    Region cur;
    cur.first = 1;
    for (const auto& [start, n] : dm.blocks) {
        const Entry& x = entry(n);
        if (reserved(x)) {
            cur.cap = start - cur.first;
            out.push_back(cur);
            cur = Region{};
            cur.first = start + block_size(x.words);
        } else {
            cur.movable.push_back(n);
            cur.taken += block_size(x.words);
        }
    }
    cur.cap = dm.usable + 1 - cur.first;
    out.push_back(cur);
    return out;
}

// The plan that frees the top of region g: which released arrays of g go to
// which other region (largest first, first fit) until the void at the top of
// g reaches `want` words (want < 0: as large as it gets).
struct Plan {
    std::int64_t top = 0;                   // void at the top of g afterwards
    std::vector<std::pair<int, int>> moves;  // number, target region
    std::int64_t moved_words = 0;
};

Plan plan_region(const std::vector<Region>& rs, std::size_t g, std::int64_t want) {
    Plan p;
    std::vector<std::int64_t> room(rs.size());
    for (std::size_t j = 0; j < rs.size(); ++j) room[j] = rs[j].cap - rs[j].taken;
    std::vector<int> order = rs[g].movable;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return block_size(entry(a).words) > block_size(entry(b).words);
    });
    std::int64_t left = rs[g].taken;
    for (int n : order) {
        if (want >= 0 && rs[g].cap - left >= want) break;
        std::int64_t size = block_size(entry(n).words);
        for (std::size_t j = 0; j < rs.size(); ++j) {
            if (j == g || room[j] < size) continue;
            room[j] -= size;
            left -= size;
            p.moves.emplace_back(n, static_cast<int>(j));
            p.moved_words += size;
            break;
        }
    }
    p.top = rs[g].cap - left;
    return p;
}

// Slides the released arrays of a region together at its first word;
// returns the first word after them.
std::int64_t slide(const Region& r) {
    std::int64_t fill = r.first;
    std::vector<std::pair<std::int64_t, int>> inside;
    for (int n : r.movable)
        if (entry(n).start != 0) inside.emplace_back(entry(n).start, n);
    std::sort(inside.begin(), inside.end());
    for (const auto& [start, n] : inside) {
        move_block(n, fill);
        fill += block_size(entry(n).words);
    }
    return fill;
}

// Carries out the plan for region g; returns the first word of the void at
// the top of g.
std::int64_t execute(std::vector<Region> rs, std::size_t g, const Plan& p) {
    std::vector<std::int64_t> fill(rs.size(), 0);
    std::vector<bool> target(rs.size(), false);
    for (const auto& mv : p.moves) target[static_cast<std::size_t>(mv.second)] = true;
    for (std::size_t j = 0; j < rs.size(); ++j)
        if (target[j]) fill[j] = slide(rs[j]);
    for (const auto& [n, j] : p.moves) {
        move_block(n, fill[static_cast<std::size_t>(j)]);
        fill[static_cast<std::size_t>(j)] += block_size(entry(n).words);
        auto& mv = rs[g].movable;
        mv.erase(std::remove(mv.begin(), mv.end(), n), mv.end());
    }
    return slide(rs[g]);
}

// The largest void reachable by moving released arrays (words), and the
// region that gives it.
std::int64_t reachable(std::size_t* region = nullptr, bool last_only = false) {
    auto rs = regions();
    std::int64_t best = 0;
    std::size_t best_g = rs.size() - 1;
    for (std::size_t g = last_only ? rs.size() - 1 : 0; g < rs.size(); ++g) {
        std::int64_t top = plan_region(rs, g, -1).top;
        if (top > best) {
            best = top;
            best_g = g;
        }
    }
    if (region) *region = best_g;
    return best;
}

// Finds room for a block of `size` words: the smallest void that holds it,
// else the region whose top can be freed with the fewest words moved.
// Returns the first word, or 0 when the work array cannot hold it.
std::int64_t place(std::int64_t size) {
    std::int64_t best = 0, best_size = std::numeric_limits<std::int64_t>::max();
    for (const auto& v : voids()) {
        if (v.size >= size && v.size < best_size) {
            best = v.start;
            best_size = v.size;
        }
    }
    if (best != 0) return best;
    auto rs = regions();
    bool found = false;
    std::size_t best_g = 0;
    Plan best_plan;
    for (std::size_t g = 0; g < rs.size(); ++g) {
        if (rs[g].cap < size) continue;
        Plan p = plan_region(rs, g, size);
        if (p.top < size) continue;
        if (!found || p.moved_words < best_plan.moved_words) {
            found = true;
            best_g = g;
            best_plan = std::move(p);
        }
    }
    if (!found) return 0;
    return execute(std::move(rs), best_g, best_plan);
}

std::int64_t largest_void(bool below_tail) {
    auto vs = voids();
    std::int64_t best = 0;
    for (std::size_t i = 0; i < vs.size(); ++i) {
        bool is_tail = vs[i].start + vs[i].size == dm.usable + 1;
        if (below_tail && is_tail) continue;
        best = std::max(best, vs[i].size);
    }
    return best;
}

[[noreturn]] void no_room(std::string_view operation, std::string_view name,
                          std::int64_t need) {
    fail(operation, name,
         {named(name) + " DOES NOT FIT IN THE WORK ARRAY.",
          " WORDS REQUIRED:" + i64(need) + "   LARGEST FREE AREA:" + i64(reachable()) +
              "   WORK ARRAY LENGTH:" + i64(kvc000.length)});
}

// ---------------------------------------------------------------------------
// Operations shared by the routines

void create(std::string_view raw, std::int64_t len, int type, std::string_view operation) {
    int n = number_of(raw, operation);
    std::string_view name = catalogue_name(n);
    if (len <= 0)
        fail(operation, name, {named(name) + " LENGTH " + i64(len) + " LESS THAN OR EQUAL TO ZERO."});
    int t = type < 0 ? -type : type;
    if (t < 1 || t > 3) fail(operation, name, {named(name) + " TYPE " + i64(type) + " IS NOT LEGAL."});
    Entry& x = entry(n);
    if (exists(x)) fail(operation, name, {named(name), "DATA BLOCK IS ALREADY INSERTED."});
    std::int64_t wp = words_per(t);
    if (len > (dm.usable - 2) / wp) no_room(operation, name, len);
    std::int64_t words = len * wp;
    std::int64_t start = place(block_size(words));
    if (start == 0) no_room(operation, name, block_size(words));
    Entry& y = entry(n);
    y = Entry{};
    y.len = len;
    y.words = words;
    y.type = t;
    y.zero_fill = type < 0;
    y.state = DmState::Writing;
    add_block(n, start);
    fill_words(start + 1, words, t, y.zero_fill);
    // The new block must sit between intact neighbours.
    if (*wi(start) != lead_mark(n) || *wi(start + 1 + words) != tail_mark(n))
        fail(operation, name, {named(name) + " DICTIONARY DAMAGED AFTER INSERTION"});
}

// The entry of an existing array, else the operation's error.
int existing(std::string_view raw, std::string_view operation, std::string_view missing_text) {
    int n = number_of(raw, operation);
    std::string_view name = catalogue_name(n);
    if (!exists(entry(n))) fail(operation, name, {std::string(missing_text)});
    return n;
}

void reserve(std::string_view raw, DmState mode, std::string_view operation) {
    int n = number_of(raw, operation);
    std::string_view name = catalogue_name(n);
    Entry& x = entry(n);
    if (!exists(x)) fail(operation, name, {named(name) + " DOES NOT EXIST"});
    if (reserved(x)) fail(operation, name, {named(name) + " IS ALREADY UNRELEASED"});
    x.state = mode;
    x.has_sum = false;
    if (mode == DmState::Reading && diag() >= 9) {
        x.has_sum = true;
        x.sum = checksum(x.start + 1, x.words);
    }
}

// Moves a released array to another void (stale addresses then read
// poison); nothing when no other void holds it.
void move_away(int n) {
    Entry& x = entry(n);
    std::int64_t size = block_size(x.words);
    std::int64_t to = 0, to_size = std::numeric_limits<std::int64_t>::max();
    for (const auto& v : voids()) {
        if (v.size >= size && v.size < to_size) {
            to = v.start;
            to_size = v.size;
        }
    }
    if (to == 0) return;
    std::int64_t from = x.start;
    std::memcpy(kvc000.word(to), kvc000.word(from), static_cast<std::size_t>(size) * 4);
    dm.blocks.erase(from);
    x.start = to;
    dm.blocks[to] = n;
    set_position(n);
    std::fill_n(wi(from), size, kPoison);
}

void resize(std::string_view raw, std::int64_t len, bool extend, std::string_view operation) {
    int n = number_of(raw, operation);
    std::string_view name = catalogue_name(n);
    Entry& x = entry(n);
    if (!exists(x)) fail(operation, name, {named(name) + " DOES NOT EXIST"});
    if (x.state == DmState::Released) fail(operation, name, {named(name) + " IS RELEASED"});
    if (extend) {
        if (len <= 0)
            fail(operation, name, {named(name) + " LENGTH " + i64(len) + " LESS THAN OR EQUAL TO ZERO."});
        if (len < x.len) fail(operation, name, {named(name) + " SHORTER THAN OLD LENGTH"});
    } else {
        if (len > x.len) fail(operation, name, {named(name) + " NEW LENGTH GREATER THAN OLD LENGTH."});
        if (len <= 0) {
            kv02dl(name);
            return;
        }
    }
    if (len == x.len) return;
    std::int64_t wp = words_per(x.type);
    if (len > (dm.usable - 2) / wp) no_room(operation, name, len);
    std::int64_t old_words = x.words;
    std::int64_t new_words = len * wp;
    std::int64_t old_size = block_size(old_words);
    std::int64_t new_size = block_size(new_words);
    if (!extend) {
        x.len = len;
        x.words = new_words;
        dm.used -= old_size - new_size;
        write_guards(n);
    } else {
        // In place when the void behind the block is large enough.
        auto it = dm.blocks.find(x.start);
        auto nx = std::next(it);
        std::int64_t limit = nx == dm.blocks.end() ? dm.usable + 1 : nx->first;
        if (limit - x.start >= new_size) {
            x.len = len;
            x.words = new_words;
            dm.used += new_size - old_size;
            write_guards(n);
        } else {
            std::int64_t to = place(new_size);
            if (to == 0) no_room(operation, name, new_size);
            Entry& y = entry(n);  // the array itself is reserved and did not move
            std::memcpy(kvc000.word(to + 1), kvc000.word(y.start + 1),
                        static_cast<std::size_t>(old_words) * 4);
            remove_block(n);
            Entry& z = entry(n);
            z.len = len;
            z.words = new_words;
            add_block(n, to);
        }
        Entry& z = entry(n);
        fill_words(z.start + 1 + old_words, new_words - old_words, z.type, z.zero_fill);
    }
    Entry& z = entry(n);
    if (z.has_sum) z.sum = checksum(z.start + 1, z.words);
}

// ---------------------------------------------------------------------------
// Checks

// One damage report line per damaged array; the count of damaged arrays, or
// 2047 when the sentinel or the tailer is damaged.
int check_all(std::string_view tag, std::vector<std::string>& report) {
    if (!dm_ready()) return 0;
    int count = 0;
    std::int64_t prev_end = 1;
    for (const auto& [start, n] : dm.blocks) {
        const Entry& x = entry(n);
        std::string_view name = catalogue_name(n);
        std::vector<std::string> why;
        if (x.start != start || start < prev_end || kvc02a(static_cast<std::size_t>(n)) != start + 1)
            why.push_back(named(name) + " DICTIONARY ENTRY DOES NOT MATCH ITS PLACE.");
        if (*wi(start) != lead_mark(n))
            why.push_back(named(name) + " GUARD WORD IN FRONT OF THE DATA IS DAMAGED.");
        if (*wi(start + 1 + x.words) != tail_mark(n))
            why.push_back(named(name) + " GUARD WORD BEHIND THE DATA IS DAMAGED.");
        if (x.state == DmState::Reading && x.has_sum && checksum(start + 1, x.words) != x.sum)
            why.push_back(named(name) + " WAS CHANGED WHILE RESERVED FOR READING ONLY.");
        prev_end = start + block_size(x.words);
        if (!why.empty()) {
            ++count;
            report.emplace_back("");
            report.emplace_back(kHeader);
            for (auto& w : why) report.push_back(w);
        }
    }
    if (*wi(0) != kSentinelMark || *wi(dm.usable + 1) != kTailerMark) {
        report.emplace_back("");
        report.emplace_back(kHeader);
        report.emplace_back(" THE GUARD WORDS AT THE ENDS OF THE WORK ARRAY ARE DAMAGED.");
        print_lines(report);
        report.clear();
        const int args[] = {0, static_cast<int>(std::min<std::int64_t>(
                                   dm.usable + 1, std::numeric_limits<int>::max()))};
        kv0299(tag, 3, args);
        count = 2047;
    }
    return count;
}

std::int64_t plan_words(std::int64_t nint, std::int64_t ndbl, std::int64_t narr, bool* overflow) {
    // nint + 2*ndbl + 3*narr, in 64 bits with every step checked: a step
    // that overflows means a total far outside the half range as well.
    std::int64_t dbl = 0, arr = 0, need = 0;
    const bool wrapped = __builtin_mul_overflow(ndbl, std::int64_t{2}, &dbl) ||
                         __builtin_mul_overflow(narr, std::int64_t{3}, &arr) ||
                         __builtin_add_overflow(nint, dbl, &need) ||
                         __builtin_add_overflow(need, arr, &need);
    *overflow = wrapped || need > std::numeric_limits<std::int64_t>::max() / 2 ||
                need < std::numeric_limits<std::int64_t>::min() / 2;
    return *overflow ? 0 : need;
}

// Words in units of a type: 1, 2 even count (rounded down), 3 halves,
// 4 quarters, rounding towards minus infinity so a shortfall is not
// understated.
std::int64_t in_units(std::int64_t words, int type) {
    auto floor_div = [](std::int64_t a, std::int64_t b) {
        std::int64_t q = a / b;
        if ((a % b != 0) && (a < 0)) --q;
        return q;
    };
    switch (type) {
        case 1:
        case 2: return floor_div(words, 2) * 2;
        case 3: return floor_div(words, 2);
        default: return floor_div(words, 4);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up

void dm_init(std::int64_t length_words) {
    dm_reset();
    if (length_words < kMinLength || length_words > (std::int64_t{1} << 40))
        kv0998("THE WORK ARRAY LENGTH " + i64(length_words) + " IS OUTSIDE 64 TO 2**40 WORDS");
    std::int64_t usable = length_words & ~std::int64_t{1};
    std::int64_t total_words = (usable + 2 + 3) / 4 * 4;  // words 0..usable+1, 16-byte multiple
    MappedBlock mem = MappedBlock::map(static_cast<std::uint64_t>(total_words) * 4);
    if (!mem) kv0998("THE WORK ARRAY OF " + i64(length_words) + " WORDS CANNOT BE ALLOCATED");
    kvc000.base = static_cast<std::byte*>(mem.data());
    dm.mem = std::move(mem);
    dm.usable = usable;
    dm.e.assign(catalogue_names().size(), Entry{});
    kvc000.length = length_words;
    kvc02a.reset();
    *wi(0) = kSentinelMark;
    *wi(usable + 1) = kTailerMark;
}

void dm_reset() {
    dm = Dm{};  // unmaps the work array
    kvc000 = Kvc000{};
    kvc02a.reset();
}

bool dm_ready() { return static_cast<bool>(dm.mem); }

// ---------------------------------------------------------------------------
// Lookup

int kv02lc(std::string_view name) { return number_of(name, "LOCATE/KV02LC"); }

std::int64_t ij(std::string_view raw) {
    int n = number_of(raw, "LOCATE/KV02LC");
    const Entry& x = entry(n);
    std::string_view name = catalogue_name(n);
    if (x.state == DmState::Deleted)
        fail("LOCATE/IJ", name, {named(name) + " HAS BEEN DELETED"});
    std::int64_t pos = kvc02a(static_cast<std::size_t>(n));
    if (kvc12e(13) == 1 && kvc12e(14) == 1)
        fprint(print_unit(), "(A,A6,A,I8,A,I15)", " NAME=", name, " IP=", n, " IJ=", pos);
    return pos;
}

// ---------------------------------------------------------------------------
// Creation, state and shape

void kv02is(std::string_view name, std::int32_t len, int type) {
    create(name, len, type, "INSERT/KV02IS");
}

void kv02ix(std::string_view name, std::int64_t len, int type) {
    create(name, len, type, "INSERT/KV02IX");
}

void kv02ur(std::string_view name) { reserve(name, DmState::Reading, "UNRELEASE/KV02UR"); }

void kv02uw(std::string_view name) { reserve(name, DmState::Writing, "UNRELEASE/KV02UW"); }

void kv02rl(std::string_view raw) {
    const std::string_view op = "RELEASE/KV02RL";
    int n = number_of(raw, op);
    std::string_view name = catalogue_name(n);
    Entry& x = entry(n);
    if (!exists(x)) fail(op, name, {named(name) + " DOES NOT EXIST"});
    if (x.state == DmState::Released) fail(op, name, {named(name) + " IS ALREADY RELEASED"});
    if (x.state == DmState::Reading && x.has_sum && checksum(x.start + 1, x.words) != x.sum)
        fail(op, name, {named(name) + " WAS CHANGED WHILE RESERVED FOR READING ONLY."});
    x.state = DmState::Released;
    x.has_sum = false;
    if (diag() >= 8) move_away(n);
}

void kv02dl(std::string_view raw) {
    int n = existing(raw, "DELETE/KV02DL", " DATA BLOCK DOES NOT EXIST");
    Entry& x = entry(n);
    std::int64_t start = x.start;
    std::int64_t size = block_size(x.words);
    remove_block(n);
    if (diag() >= 8) std::fill_n(wi(start), size, kPoison);
    Entry& y = entry(n);
    y = Entry{};
    y.state = DmState::Deleted;
}

void kv02ep(std::string_view name, std::int32_t len) { resize(name, len, true, "EXPAND/KV02EP"); }
void kv02ex(std::string_view name, std::int64_t len) { resize(name, len, true, "EXPAND/KV02EX"); }
void kv02ct(std::string_view name, std::int32_t len) { resize(name, len, false, "CONTRACT/KV02CT"); }
void kv02cx(std::string_view name, std::int64_t len) { resize(name, len, false, "CONTRACT/KV02CX"); }

void kv02rn(std::string_view old_raw, std::string_view new_raw) {
    const std::string_view op = "RENAME/KV02RN";
    int o = existing(old_raw, op, " DATA BLOCK DOES NOT EXIST");
    int n = number_of(new_raw, op);
    std::string_view new_name = catalogue_name(n);
    if (o == n) return;
    if (exists(entry(n))) fail(op, new_name, {named(new_name), "DATA BLOCK IS ALREADY INSERTED."});
    std::int64_t start = entry(o).start;
    entry(n) = entry(o);
    dm.blocks[start] = n;
    write_guards(n);
    set_position(n);
    Entry& old_entry = entry(o);
    old_entry = Entry{};
    old_entry.state = DmState::Deleted;
    set_position(o);
}

void kv02cp(std::string_view src_raw, std::string_view dst_raw, bool overwrite) {
    const std::string_view op = "COPY/KV02CP";
    int s = existing(src_raw, op, " DATA BLOCK DOES NOT EXIST");
    int d = number_of(dst_raw, op);
    std::string_view dst = catalogue_name(d);
    if (s == d) fail(op, dst, {named(dst) + " CANNOT BE COPIED ONTO ITSELF"});
    if (exists(entry(d))) {
        if (!overwrite) fail(op, dst, {named(dst), "DATA BLOCK IS ALREADY INSERTED."});
        kv02dl(dst);
    }
    const Entry src = entry(s);
    create(dst, src.len, src.zero_fill ? -src.type : src.type, op);
    // The creation may have moved the (released) source.
    std::memcpy(kvc000.word(entry(d).start + 1), kvc000.word(entry(s).start + 1),
                static_cast<std::size_t>(src.words) * 4);
}

// ---------------------------------------------------------------------------
// The element-generation group

namespace {

enum class EfKind { Table, Optional, Result, Work };
enum class EfLen { None, Word, WordTimesLv, Matrix, WordTimesNeq, LoadTimesNeq, TwiceWord };

// A model array of element-matrix generation: its kvc12a count word (0:
// always; -1: the load count argument), a second count word that must be
// non-zero too, what the group does with it and, for arrays the group
// creates when missing, the type and the length rule.
struct EfItem {
    std::string_view name;
    int count;
    int count2;
    EfKind kind;
    int type;
    EfLen rule;
    int word;  // the kvc12a word of the length rule
};

constexpr EfItem kEfItems[] = {
    {"XM", 0, 0, EfKind::Work, 3, EfLen::Matrix, 0},
    {"IDELEM", 9, 0, EfKind::Table, 1, EfLen::None, 0},
    {"NFIRST", 9, 0, EfKind::Work, 1, EfLen::Word, 9},
    {"IROD", 10, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IBEAM", 11, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RBEAM", 11, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IQUAD4", 12, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RQUAD4", 12, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ITRIA3", 13, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RTRIA3", 13, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IHEXA", 16, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IPENTA", 17, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IHEX20", 18, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IELAS1", 19, 0, EfKind::Table, 1, EfLen::None, 0},
    {"ICONM2", 20, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RCONM2", 20, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ITETRA", 21, 0, EfKind::Table, 1, EfLen::None, 0},
    {"ICONM3", 22, 0, EfKind::Table, 1, EfLen::None, 0},
    {"ISHEAR", 112, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IMASS1", 115, 0, EfKind::Table, 1, EfLen::None, 0},
    {"ITET10", 162, 0, EfKind::Table, 1, EfLen::None, 0},
    {"ICOMP4", 169, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RCOMP4", 169, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ICOMP3", 170, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RCOMP3", 170, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ITRIAX", 171, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RTRIAX", 171, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IGENEL", 189, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IK2UU", 198, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IK2UUG", 198, 0, EfKind::Optional, 1, EfLen::None, 0},
    {"RK2UU", 198, 0, EfKind::Optional, 3, EfLen::None, 0},
    {"IM2UU", 203, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IM2UUG", 203, 0, EfKind::Optional, 1, EfLen::None, 0},
    {"RM2UU", 203, 0, EfKind::Optional, 3, EfLen::None, 0},
    {"IVECT", 211, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RVECT", 211, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IGBEAM", 216, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RGBEAM", 216, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IBUSH", 266, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RBUSH", 266, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IGAP", 327, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RGAP", 327, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IDPROP", 165, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IPROP", 28, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PROP", 28, 0, EfKind::Table, 3, EfLen::None, 0},
    {"DPROP3", 29, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ALPHA3", 29, 0, EfKind::Table, 3, EfLen::None, 0},
    {"DPROP4", 30, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ALPHA4", 30, 0, EfKind::Table, 3, EfLen::None, 0},
    {"DPROP5", 166, 0, EfKind::Table, 3, EfLen::None, 0},
    {"TS5", 166, 0, EfKind::Table, 3, EfLen::None, 0},
    {"DPROP7", 173, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ALPHA7", 173, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IDMAT", 31, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RMAT1", 32, 0, EfKind::Table, 3, EfLen::None, 0},
    {"RMAT2", 33, 0, EfKind::Table, 3, EfLen::None, 0},
    {"RMAT8", 34, 0, EfKind::Table, 3, EfLen::None, 0},
    {"XYZD", 2, 0, EfKind::Table, 3, EfLen::None, 0},
    {"ID", 2, 0, EfKind::Table, 1, EfLen::None, 0},
    {"RCOTRM", 1, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IGCORD", 2, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IDCORD", 1, 0, EfKind::Table, 1, EfLen::None, 0},
    {"ISTLOD", 66, 0, EfKind::Table, 1, EfLen::None, 0},
    {"TEMPER", 39, 0, EfKind::Table, 3, EfLen::None, 0},
    {"RGRAVB", 36, 0, EfKind::Table, 3, EfLen::None, 0},
    {"RCENTB", 84, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IEPLOD", 9, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IEPLDG", 48, 0, EfKind::Table, 1, EfLen::None, 0},
    {"IPLOD1", 49, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PLOAD1", 49, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IPLODA", 50, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PLOADA", 50, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IPLOD2", 51, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PLOAD2", 51, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IPLOD4", 53, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PLOAD4", 53, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IPLOD5", 54, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PLOAD5", 54, 0, EfKind::Table, 3, EfLen::None, 0},
    {"IPLODX", 174, 0, EfKind::Table, 1, EfLen::None, 0},
    {"PLOADX", 174, 0, EfKind::Table, 3, EfLen::None, 0},
    {"DFROD", 10, 264, EfKind::Table, 3, EfLen::None, 0},
    {"DFBAR", 11, 264, EfKind::Table, 3, EfLen::None, 0},
    {"DFGBEM", 216, 264, EfKind::Table, 3, EfLen::None, 0},
    {"BETA", 76, 0, EfKind::Work, 3, EfLen::Word, 76},
    {"COORDS", 77, 0, EfKind::Work, 3, EfLen::Word, 77},
    {"ETEMP", 39, 0, EfKind::Work, 3, EfLen::Word, 39},
    {"EDEFRM", 264, 0, EfKind::Work, 3, EfLen::Word, 264},
    {"IDPRSD", -1, 0, EfKind::Table, 1, EfLen::None, 0},
    {"FT", 39, 0, EfKind::Work, 3, EfLen::WordTimesLv, 39},
    {"FG", 36, 0, EfKind::Work, 3, EfLen::WordTimesLv, 36},
    {"FP", 41, 0, EfKind::Work, 3, EfLen::WordTimesLv, 41},
    {"FC", 84, 0, EfKind::Work, 3, EfLen::WordTimesLv, 84},
    {"FD", 264, 0, EfKind::Work, 3, EfLen::WordTimesLv, 264},
    {"IPFLAG", 41, 0, EfKind::Work, 1, EfLen::Word, 41},
    {"ELOAD", 66, 0, EfKind::Result, 3, EfLen::WordTimesNeq, 66},
    {"EPLOAD", -1, 0, EfKind::Result, 3, EfLen::LoadTimesNeq, 0},
    {"ELMASS", 9, 0, EfKind::Result, 3, EfLen::TwiceWord, 9},
    {"VOLMAS", 110, 0, EfKind::Result, 3, EfLen::TwiceWord, 110},
};

std::int64_t ef_count(int word, std::int64_t load_count) {
    if (word == 0) return 1;
    if (word < 0) return load_count;
    return kvc12a(static_cast<std::size_t>(word));
}

std::int64_t ef_length(const EfItem& it, std::int64_t lv, std::int64_t mat, std::int64_t load) {
    auto w = [](int word) { return static_cast<std::int64_t>(kvc12a(static_cast<std::size_t>(word))); };
    std::int64_t neq = kvc14a(4);
    switch (it.rule) {
        case EfLen::Word: return w(it.word);
        case EfLen::WordTimesLv: return w(it.word) * lv;
        case EfLen::Matrix: return mat;
        case EfLen::WordTimesNeq: return w(it.word) * neq;
        case EfLen::LoadTimesNeq: return load * neq;
        case EfLen::TwiceWord: return 2 * w(it.word);
        case EfLen::None: break;
    }
    return 0;
}

}  // namespace

void kv02ef(std::string_view raw_mode, std::int64_t lv_length, std::int64_t matrix_length,
            std::int64_t load_count) {
    const std::string_view op = "GROUP/KV02EF";
    std::string_view mode = trim(raw_mode);
    if (mode == "UR/IS") {
        if (dm.ef_active) fail(op, "", {" THE GROUP IS ALREADY RESERVED"});
        dm.ef_done.clear();
        for (const auto& it : kEfItems) {
            if (ef_count(it.count, load_count) == 0) continue;
            if (it.count2 != 0 && ef_count(it.count2, load_count) == 0) continue;
            int n = number_of(it.name, op);
            bool present = exists(entry(n));
            if (it.kind == EfKind::Work || it.kind == EfKind::Result) {
                if (present) {
                    kv02uw(it.name);
                    dm.ef_done.emplace_back(n, false);
                    continue;
                }
                std::int64_t len = ef_length(it, lv_length, matrix_length, load_count);
                if (len <= 0) continue;
                kv02ix(it.name, len, -it.type);
                dm.ef_done.emplace_back(n, true);
                continue;
            }
            if (it.kind == EfKind::Optional && !present) continue;
            kv02ur(it.name);
            dm.ef_done.emplace_back(n, false);
        }
        dm.ef_active = true;
        return;
    }
    if (mode == "RL/DL") {
        if (!dm.ef_active) fail(op, "", {" THE GROUP IS NOT RESERVED"});
        auto done = std::move(dm.ef_done);
        dm.ef_done.clear();
        dm.ef_active = false;
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            std::string_view name = catalogue_name(it->first);
            if (it->second)
                kv02dl(name);
            else
                kv02rl(name);
        }
        return;
    }
    fail(op, "", {" MODE " + std::string(mode) + " IS NOT LEGAL."});
}

// ---------------------------------------------------------------------------
// Free space

std::int64_t kv02qr(int mode, int type) {
    const std::string_view op = "QUERY/KV02QR";
    if (mode < -1 || mode > 2) fail(op, "", {" STORAGE KIND " + i64(mode) + " IS NOT LEGAL."});
    if (type < 1 || type > 4) fail(op, "", {" VARIABLE TYPE - " + i64(type) + " DOES NOT EXIST"});
    if (!dm_ready()) fail(op, "", {" THE DATA MANAGER IS NOT INITIALIZED"});
    std::int64_t words = 0;
    switch (mode) {
        case -1: words = largest_void(false); break;
        case 0: words = largest_void(true); break;
        case 1: words = reachable(); break;
        default: words = reachable(nullptr, true); break;
    }
    words -= 2;
    if (words <= 0) return 0;
    return in_units(words, type);
}

std::int64_t kv02sl(std::int64_t nint, std::int64_t ndbl, std::int32_t narr, int type) {
    if (type < 1 || type > 4)
        fail("QUERY/KV02SL", "", {" VARIABLE TYPE - " + i64(type) + " DOES NOT EXIST"});
    if (!dm_ready()) fail("QUERY/KV02SL", "", {" THE DATA MANAGER IS NOT INITIALIZED"});
    bool overflow = false;
    std::int64_t need = plan_words(nint, ndbl, narr, &overflow);
    if (overflow) return std::numeric_limits<std::int64_t>::min();
    return in_units(reachable() - need - 3, type);
}

void kv02sp(std::string_view label, std::int64_t nint, std::int64_t ndbl, std::int32_t narr,
            int& ierr) {
    std::string_view tag = trim(label);
    if (tag.size() > 2 && tag.substr(0, 2) == "KV") tag.remove_prefix(2);
    auto field = [](std::int64_t v) { return ff("(I15)", v).front(); };
    if (narr >= 2048) {
        if (dm.largest_short > 0) {
            const std::string a[] = {field(dm.largest_short)};
            kv0299(tag, 902, {}, a);
        }
        return;
    }
    if (!dm_ready()) return;
    bool overflow = false;
    std::int64_t need = plan_words(nint, ndbl, narr, &overflow);
    if (overflow) need = std::numeric_limits<std::int64_t>::max() / 2;
    std::int64_t free_words = reachable();
    if (need <= free_words) return;
    std::int64_t shortfall = need - free_words;
    dm.largest_short = std::max(dm.largest_short, shortfall);
    ++ierr;
    const std::string a[] = {field(kvc000.length), field(shortfall),
                             field(kvc000.length + shortfall)};
    kv0299(tag, 901, {}, a);
}

int kv02sr(std::int64_t nint, std::int64_t ndbl, std::int32_t narr) {
    if (!dm_ready()) return 0;
    bool overflow = false;
    std::int64_t need = plan_words(nint, ndbl, narr, &overflow);
    if (overflow) return 0;
    return need < reachable() ? 1 : 0;
}

std::int64_t kv02lv() { return kvc000.length; }

int kv02md() { return 2; }

// ---------------------------------------------------------------------------
// Checks

int kv02ci(std::string_view label) {
    std::vector<std::string> report;
    int count = check_all("02CI", report);
    if (count == 0) return 0;
    report.push_back(" ***** THE ABOVE ERROR IS FOUND AFTER CALLING ROUTINE \"" +
                     std::string(trim(label)) + "\". *****");
    print_lines(report);
    return count;
}

int kv02cu(std::string_view name) {
    std::vector<std::string> report;
    int count = check_all("02CU", report);
    if (count == 0) return 0;
    report.emplace_back("");
    report.emplace_back(" ***** THE ABOVE ERROR IS FOUND AFTER CALLING USER PROVIDED");
    report.push_back("       SUBROUTINE \"" + std::string(trim(name)) + "\". *****");
    print_lines(report);
    return count;
}

int kv02ck() {
    if (!dm_ready()) return 0;
    for (const auto& [start, n] : dm.blocks) {
        const Entry& x = entry(n);
        if (!reserved(x)) continue;
        const std::string a[] = {std::string(catalogue_name(n)),
                                 x.state == DmState::Reading ? "READING" : "WRITING"};
        kv0299("02CK", -904, {}, a);
    }
    std::vector<std::string> report;
    int count = check_all("02CK", report);
    if (count == 0) return 0;
    print_lines(report);
    fail("CHECK/KV02CK", "",
         {" " + i64(count) + " DAMAGED DATA BLOCKS FOUND AT THE END OF THE PHASE."});
}

// ---------------------------------------------------------------------------
// Inspection

DmArrayInfo dm_info(std::string_view raw) {
    int n = number_of(raw, "LOCATE/KV02LC");
    const Entry& x = entry(n);
    DmArrayInfo info;
    info.number = n;
    info.state = x.state;
    if (exists(x)) {
        info.type = x.type;
        info.length = x.len;
        info.words = x.words;
        info.position = x.start + 1;
    }
    return info;
}

bool dm_exists(std::string_view name) { return dm_info(name).position != 0; }

std::int64_t dm_length(std::string_view name) { return dm_info(name).length; }

namespace {

// The data of an existing, non-empty array of the given type (0: none).
std::int64_t typed_position(std::string_view name, int type, const char* what) {
    const DmArrayInfo info = dm_info(name);
    if (info.position == 0 || info.length <= 0) return 0;
    if (info.type != type)
        kv0998(" *** PROGRAMMING ERROR: ARRAY " + std::string(name) + " IS NOT " + what + " ***");
    return info.position;
}

}  // namespace

std::span<std::int32_t> dm_ints(std::string_view name) {
    const std::int64_t p = typed_position(name, 1, "AN INTEGER ARRAY");
    if (p == 0) return {};
    return {wi(p), static_cast<std::size_t>(dm_info(name).length)};
}

std::span<double> dm_doubles(std::string_view name) {
    const std::int64_t p = typed_position(name, 3, "A DOUBLE PRECISION ARRAY");
    if (p == 0) return {};
    return {wd(p), static_cast<std::size_t>(dm_info(name).length)};
}

std::vector<std::string> dm_existing() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < dm.e.size(); ++i)
        if (exists(dm.e[i])) out.emplace_back(catalogue_name(static_cast<int>(i + 1)));
    return out;
}

std::int64_t dm_free_words() { return dm_ready() ? dm.usable - dm.used : 0; }

void dm_dump_rows(std::string_view name, std::int64_t width, std::int64_t count, int print_type) {
    if (width <= 0 || count <= 0 || !dm_exists(name)) return;
    const std::int64_t rows = std::min(count, dm_length(name) / width);
    if (rows > 0) dm_dump(name, width, rows, print_type);
}

int dm_rows(std::string_view name, int width, int count) {
    if (width <= 0 || count <= 0 || !dm_exists(name)) return 0;
    return static_cast<int>(std::min<std::int64_t>(count, dm_length(name) / width));
}

void dm_dump(std::string_view raw, std::int64_t rows, std::int64_t cols, int print_type) {
    int n = number_of(raw, "DUMP/KV04PR");
    const Entry& x = entry(n);
    std::string_view name = catalogue_name(n);
    if (!exists(x) || rows <= 0 || cols <= 0) return;
    int t = print_type < 0 ? -print_type : print_type;
    std::int64_t wp = t == 3 || t == 5 ? 2 : 1;
    if (rows > std::numeric_limits<int>::max() || cols > std::numeric_limits<int>::max() ||
        rows * cols * wp > x.words)  // both at most INT_MAX here: no overflow
        fail("DUMP/KV04PR", name,
             {named(name) + " HAS " + i64(x.words) + " WORDS, LESS THAN " + i64(rows) + " X " +
              i64(cols) + " VALUES"});
    kv04pr(name, kvc000.word(x.start + 1), static_cast<int>(rows), static_cast<int>(cols),
           print_type);
}

}  // namespace kelvora
