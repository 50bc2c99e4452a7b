// The COMMON blocks of the run: options, counts, unit numbers, titles and
// run state shared between phases. Each block is a struct with one global
// instance named as the block; words are counted from 1 as in the block
// descriptions (kvc12a(83) is the SOLVER option). reset() restores the start
// values. The program entry sets the blocks it owns (special characters,
// exit state, version and date, job name, unit numbers) with
// reset_entry_commons(); the run initialisation kv1100 gives every other block
// its start values with reset_run_commons(); reset_all_commons() does both
// (tests use it).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvora {

// A block of N integer words addressed 1..N.
template <std::size_t N>
struct IntWords {
    std::array<std::int32_t, N> w{};
    std::int32_t& operator()(std::size_t k) { return w.at(k - 1); }
    std::int32_t operator()(std::size_t k) const { return w.at(k - 1); }
    std::int32_t* data() { return w.data(); }
    static constexpr std::size_t size() { return N; }
    void clear() { w.fill(0); }
};

// A block of N double words addressed 1..N.
template <std::size_t N>
struct RealWords {
    std::array<double, N> w{};
    double& operator()(std::size_t k) { return w.at(k - 1); }
    double operator()(std::size_t k) const { return w.at(k - 1); }
    double* data() { return w.data(); }
    static constexpr std::size_t size() { return N; }
    void clear() { w.fill(0.0); }
};

// A fixed-length character block, blank-padded. set() refuses a value longer
// than the block (the caller reports the error), so nothing is cut silently.
template <std::size_t N>
struct CharBlock {
    std::array<char, N> c{};
    CharBlock() { clear(); }
    void clear() { c.fill(' '); }
    static constexpr std::size_t size() { return N; }
    std::string_view view() const { return {c.data(), N}; }
    // The value without trailing blanks.
    std::string_view trimmed() const {
        std::size_t n = N;
        while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '\0')) --n;
        return {c.data(), n};
    }
    // Characters pos..pos+len-1 (1-based pos), e.g. SUBTITLE = sub(73, 72).
    std::string_view sub(std::size_t pos, std::size_t len) const {
        return view().substr(pos - 1, len);
    }
    bool set(std::string_view s) {
        if (s.size() > N) return false;
        clear();
        s.copy(c.data(), s.size());
        return true;
    }
    bool set(std::size_t pos, std::size_t len, std::string_view s) {
        if (s.size() > len || pos - 1 + len > N) return false;
        std::fill(c.begin() + (pos - 1), c.begin() + (pos - 1 + len), ' ');
        s.copy(c.data() + (pos - 1), s.size());
        return true;
    }
};

// kvc00c: special characters. 1 TAB, 2 comment mark "$", 3 path separator
// "/", 4 carriage return, 5..8 zero bytes.
struct Kvc00c {
    std::array<char, 8> c{};
    char operator()(std::size_t k) const { return c.at(k - 1); }
    void reset() { c = {'\t', '$', '/', '\r', '\0', '\0', '\0', '\0'}; }
};
extern Kvc00c kvc00c;

// kvc00e: exit state. Word 1 the exit code, word 2 the near-singular
// stiffness flag reported at the end of the run.
struct Kvc00e : IntWords<4> {
    void reset() { clear(); }
};
extern Kvc00e kvc00e;

// kvc00t: TITLE (characters 1..72) and SUBTITLE (73..144).
struct Kvc00t : CharBlock<144> {
    std::string_view title() const { return sub(1, 72); }
    std::string_view subtitle() const { return sub(73, 72); }
    void reset() { clear(); }
};
extern Kvc00t kvc00t;

// kvc00v: words 1,2 the version (10, 1); words 3..7 the run's month, day,
// four-digit year, hour and minute, set at program start.
struct Kvc00v : IntWords<7> {
    void reset() {
        clear();
        (*this)(1) = 10;
        (*this)(2) = 1;
    }
};
extern Kvc00v kvc00v;

// kvc03n: the job name, prefix of every file name of the run.
struct Kvc03n : CharBlock<240> {
    void reset() { clear(); }
};
extern Kvc03n kvc03n;

// kvc11a: row widths of the model tables and start-up lengths.
struct Kvc11a : IntWords<40> {
    void reset();
};
extern Kvc11a kvc11a;

// kvc11i, kvc11j, kvc11k: logical unit numbers of every file kind, fixed at
// start-up (kvc11i: 1 terminal, 3 deck, 4 printed output, 5 general
// sequential file, ...).
struct Kvc11i : IntWords<20> {
    void reset();
};
extern Kvc11i kvc11i;
struct Kvc11j : IntWords<30> {
    void reset();
};
extern Kvc11j kvc11j;
struct Kvc11k : IntWords<20> {
    void reset();
};
extern Kvc11k kvc11k;

// kvc12a: bulk-data entry counts from the prescan and run options.
struct Kvc12a : IntWords<400> {
    void reset();
};
extern Kvc12a kvc12a;

// kvc12d: design model counts.
struct Kvc12d : IntWords<100> {
    void reset() { clear(); }
};
extern Kvc12d kvc12d;

// kvc12e: DIAG levels, one word per module number (1..99; word 100 spare).
struct Kvc12e : IntWords<100> {
    void reset() { clear(); }
    // The level of module m (0 when m is outside the block).
    int level(int m) const { return (m >= 1 && m <= 100) ? (*this)(m) : 0; }
};
extern Kvc12e kvc12e;

// kvc12f: the UFDATA file name.
struct Kvc12f : CharBlock<60> {
    void reset() { clear(); }
};
extern Kvc12f kvc12f;

// kvc12p: page layout. Word 1 page width (132 or 80), word 2 lines per page
// (64, at least 40), word 3 the page number.
struct Kvc12p : IntWords<3> {
    void reset();
};
extern Kvc12p kvc12p;

// kvc12r: run values in double precision (1 WTMASS, 3 MAXRATIO, ...).
struct Kvc12r : RealWords<50> {
    void reset();
};
extern Kvc12r kvc12r;

// kvc12s: the scratch directories DIRXSV (1..60), DIRDAF (61..120) and
// DIRSAF (121..180).
struct Kvc12s : CharBlock<180> {
    std::string_view dirxsv() const { return sub(1, 60); }
    std::string_view dirdaf() const { return sub(61, 60); }
    std::string_view dirsaf() const { return sub(121, 60); }
    void reset() { clear(); }
};
extern Kvc12s kvc12s;

// kvc12t: topology entry counts.
struct Kvc12t : IntWords<50> {
    void reset() { clear(); }
};
extern Kvc12t kvc12t;

// kvc12u: the KVUSER program name.
struct Kvc12u : CharBlock<60> {
    void reset() { clear(); }
};
extern Kvc12u kvc12u;

// kvc14a, kvc14b: counts and flags of the preprocessed model (4 NEQ, ...).
struct Kvc14a : IntWords<100> {
    void reset() { clear(); }
};
extern Kvc14a kvc14a;
struct Kvc14b : IntWords<50> {
    void reset() { clear(); }
};
extern Kvc14b kvc14b;

// kvc16d: design sizes (19 NDV, ...).
struct Kvc16d : IntWords<50> {
    void reset() { clear(); }
};
extern Kvc16d kvc16d;

// kvc17a: heat transfer counts.
struct Kvc17a : IntWords<50> {
    void reset() { clear(); }
};
extern Kvc17a kvc17a;

// kvc30a: solution summary; kvc30r: penalty values.
struct Kvc30a : IntWords<50> {
    void reset() { clear(); }
};
extern Kvc30a kvc30a;
struct Kvc30r : RealWords<20> {
    void reset() { clear(); }
};
extern Kvc30r kvc30r;

// kvc41s: constraint screening state (word 5 NR, ...).
struct Kvc41s : IntWords<50> {
    void reset() { clear(); }
};
extern Kvc41s kvc41s;

// iduser: the external id of the element being worked on (trace output).
struct Iduser {
    std::int32_t id = 0;
    void reset() { id = 0; }
};
extern Iduser iduser;

// Start values of the blocks the program entry fills: kvc00c, kvc00e, kvc00v
// (version words; the run date is set by the entry), kvc03n, kvc11i, kvc11j,
// kvc11k.
void reset_entry_commons();
// Start values of every other block (kvc00t, kvc11a, kvc12*, kvc14*, kvc16d,
// kvc17a, kvc30*, kvc41s, iduser).
void reset_run_commons();
// Restores the start values of every COMMON block above.
void reset_all_commons();

}  // namespace kelvora
