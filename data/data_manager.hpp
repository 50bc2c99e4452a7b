// The data manager: named arrays held in one work array.
//
// Every large datum of the run lives in the work array kvc000 and is reached
// by a name of up to six characters. A name's catalogue number (its rank in
// the sorted catalogue, data/catalogue.hpp) indexes the position table
// kvc02a, which holds the array's current 64-bit word position.
//
// Word model: one word is 4 bytes. Word p (p >= 1) lies at kvc000.base + 4p;
// word 0 is a leading guard and never part of an array. The base is aligned
// to 16 bytes and every array starts at an even word position, so doubles
// (2 words) and double complex values (4 words) are always 8-byte aligned.
// Type codes: 1 integer (1 word), 2 real (1 word), 3 double (2 words);
// 4 double complex (4 words) only as a unit of the free-space queries. A
// negative type creates the array zero-filled.
//
// States: an array is created reserved for writing; kv02rl releases it (its
// contents stay, but it may move); kv02ur / kv02uw reserve it again for
// reading / writing, and a reserved array does not move until it is
// released, except through an extension (kv02ep / kv02ex), which may move
// it. Positions from ij / kvc02a are valid until the next create, release,
// reserve, extend, contract, rename, copy or delete; look them up again
// after each of those.
//
// Every fault (unknown or over-long name, bad length or type, wrong state,
// no room, ...) prints "***** DATA MANAGEMENT ERROR *****" with the reason
// and the failed operation, and ends the run through kv0998 (FatalStop).
//
// The routines run on the main thread only; parallel regions work through
// positions taken before the region.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The default work-array length in words.
constexpr std::int64_t kDefaultWorkLength = 50000000;

// kvc000: the work array. base is the address of word 0 (16-byte aligned);
// length is the number of usable words (positions 1..length).
struct Kvc000 {
    std::byte* base = nullptr;
    std::int64_t length = 0;
    // Address of word pos.
    std::byte* word(std::int64_t pos) const { return base + 4 * pos; }
};
extern Kvc000 kvc000;

// kvc02a: the current word position of every catalogue number (1-based);
// 0 for a name whose array does not exist.
struct Kvc02a {
    std::vector<std::int64_t> p;
    std::int64_t& operator()(std::size_t n) { return p.at(n - 1); }
    std::int64_t operator()(std::size_t n) const { return p.at(n - 1); }
    std::size_t size() const { return p.size(); }
    void reset();  // sized to the catalogue, all 0
};
extern Kvc02a kvc02a;

// Typed views of the work array at a word position. wd needs an even
// position (doubles are 8-byte aligned), wz and wl too.
inline std::int32_t* wi(std::int64_t pos) {
    return reinterpret_cast<std::int32_t*>(kvc000.word(pos));
}
inline float* wr(std::int64_t pos) { return reinterpret_cast<float*>(kvc000.word(pos)); }
inline double* wd(std::int64_t pos) { return reinterpret_cast<double*>(kvc000.word(pos)); }
inline std::int64_t* wl(std::int64_t pos) {
    return reinterpret_cast<std::int64_t*>(kvc000.word(pos));
}
inline std::complex<double>* wz(std::int64_t pos) {
    return reinterpret_cast<std::complex<double>*>(kvc000.word(pos));
}

// Set-up -------------------------------------------------------------------

// Allocates the work array of length_words words (kv1100 passes LENVEC:
// the LENVEC statement, KELVORA_LENVEC or kDefaultWorkLength), clears the
// dictionary and the position table. A length below the data manager's
// minimum or too large to allocate ends the run through the fatal stop.
void dm_init(std::int64_t length_words = kDefaultWorkLength);
// Frees the work array and clears every data-manager state (tests).
void dm_reset();
bool dm_ready();

// Lookup -------------------------------------------------------------------

// The catalogue number of a name (trailing blanks ignored), valid whether
// or not the array exists. A name longer than six characters or not in the
// catalogue prints the data-management message and ends the run. Reserves
// nothing.
int kv02lc(std::string_view name);
// The current word position of the named array (kvc02a of its number);
// 0 for a name whose array was never created (nothing may be written
// through it). A deleted array, an unknown or over-long name end the run.
// With DIAG words 13 and 14 both 1 it prints " NAME=", " IP=", " IJ=".
std::int64_t ij(std::string_view name);

// Creation, state and shape -------------------------------------------------

// Creates an array of len elements of type (1, 2, 3; negative: zero-filled),
// reserved for writing.
void kv02is(std::string_view name, std::int32_t len, int type);
void kv02ix(std::string_view name, std::int64_t len, int type);
// Reserves a released array for reading / for writing.
void kv02ur(std::string_view name);
void kv02uw(std::string_view name);
// Releases a reserved array.
void kv02rl(std::string_view name);
// Deletes an array, reserved or released.
void kv02dl(std::string_view name);
// Extends a reserved array to len elements, keeping its contents; it may
// move. An equal length changes nothing.
void kv02ep(std::string_view name, std::int32_t len);
void kv02ex(std::string_view name, std::int64_t len);
// Contracts a reserved array to its first len elements; len <= 0 deletes it.
void kv02ct(std::string_view name, std::int32_t len);
void kv02cx(std::string_view name, std::int64_t len);
// Renames an array, keeping its contents and state; the new name must not
// exist, the old name is free afterwards.
void kv02rn(std::string_view old_name, std::string_view new_name);
// Creates dst as a copy of src (type, length, contents), reserved for
// writing. An existing dst is an error unless overwrite is true, in which
// case it is deleted first.
void kv02cp(std::string_view src, std::string_view dst, bool overwrite = false);
// Group operation over the model arrays of element-matrix generation.
// mode "UR/IS": every model table whose kvc12a count is not 0 is reserved for
// reading (it must exist); the result arrays (ELOAD, EPLOAD, ELMASS, VOLMAS)
// and the element work arrays (XM of matrix_length doubles, NFIRST, BETA,
// COORDS, ETEMP, EDEFRM, FT/FG/FP/FC/FD of count x lv_length doubles, IPFLAG)
// are reserved for writing when they exist and created zero-filled when
// not. IDPRSD and EPLOAD are taken only when load_count is positive.
// mode "RL/DL": releases what "UR/IS" reserved and deletes what it created.
void kv02ef(std::string_view mode, std::int64_t lv_length, std::int64_t matrix_length,
            std::int64_t load_count);

// Free space -----------------------------------------------------------------

// Free space less the two header words of an array, in units of type (1, 2:
// words rounded down to an even count; 3 doubles; 4 double complex). Modes:
// -1 the largest void as it stands, 0 the largest void below the free tail,
// 1 the variable area (the largest array obtainable by moving released
// arrays), 2 the free tail (after moving released arrays out of it). An array
// of the returned size can be created at once. Another mode or type ends the
// run.
std::int64_t kv02qr(int mode, int type);
// The storage left after a planned allocation of nint integer words, ndbl
// double words and narr new arrays (3 words each, plus 3), in units of type;
// negative: the shortfall; a plan too large to count gives INT64_MIN.
std::int64_t kv02sl(std::int64_t nint, std::int64_t ndbl, std::int32_t narr, int type);
// Working-space check: on a shortage adds 1 to ierr and prints message 901
// under label; narr >= 2048 prints message 902 with the largest shortfall
// recorded so far instead. Never ends the run.
void kv02sp(std::string_view label, std::int64_t nint, std::int64_t ndbl, std::int32_t narr,
            int& ierr);
// 1 when nint + 2 ndbl + 3 narr words are less than the free words, else 0.
int kv02sr(std::int64_t nint, std::int64_t ndbl, std::int32_t narr);
// The work-array length in words.
std::int64_t kv02lv();
// Words per double: 2.
int kv02md();

// Checks -------------------------------------------------------------------

// Checks the guard words of every array and of the end of the area, and the
// arrays reserved for reading that carry a checksum; prints each fault and
// " ***** THE ABOVE ERROR IS FOUND AFTER CALLING ROUTINE "label". *****".
// Returns the number of damaged arrays (2047 when the end guard is
// damaged). The run goes on.
int kv02ci(std::string_view label);
// The same after a user-provided routine (its own closing lines).
int kv02cu(std::string_view name);
// End-of-phase check: reports every still-reserved array (tag "02CK"),
// checks guards and dictionary, and ends the run when damage was found.
// Returns 0 otherwise.
int kv02ck();

// Messages ----------------------------------------------------------------

// The data manager's message routine: code (negative: warning) under
// routine "KV"+tag with integer arguments and text arguments (names, and
// 64-bit counts already formatted). Passes the run-wide tally.
void kv0299(std::string_view tag, int code, std::span<const int> iargs = {},
            std::span<const std::string> aargs = {});

// Inspection -----------------------------------------------------------------

enum class DmState : std::int32_t { Absent = 0, Writing = 1, Reading = 2, Released = 3, Deleted = 4 };

struct DmArrayInfo {
    int number = 0;             // catalogue number
    DmState state = DmState::Absent;
    int type = 0;               // 1, 2 or 3
    std::int64_t length = 0;    // elements of the type
    std::int64_t words = 0;     // data words (length, or 2 x length for doubles)
    std::int64_t position = 0;  // word position of the first element (0: none)
};

// What the dictionary holds for a name (an unknown name ends the run).
DmArrayInfo dm_info(std::string_view name);
// Whether the named array exists (created and not deleted).
bool dm_exists(std::string_view name);
// Its length in elements of its type (0 when it does not exist).
std::int64_t dm_length(std::string_view name);
// The whole named array as a span: empty when it does not exist or is
// empty. An array of another type than asked ends the run.
std::span<std::int32_t> dm_ints(std::string_view name);
std::span<double> dm_doubles(std::string_view name);
// Names of the arrays that exist, in catalogue order.
std::vector<std::string> dm_existing();
// Words not taken by arrays (and their headers and guards).
std::int64_t dm_free_words();

// Prints the named array as rows x columns of type print_type (as kv04pr:
// 1/-1 four-byte integers, 3/-3 doubles, positive column by column, negative
// row by row) on the printed output. Nothing when the array does not exist
// or rows or columns are not positive; a shape larger than the array ends
// the run.
void dm_dump(std::string_view name, std::int64_t rows, std::int64_t cols, int print_type);

// The dump of a table of `width` values a row and `count` rows, cut to the
// rows the array holds (a table may have been contracted since its count
// was taken): nothing when the array does not exist or holds no row.
void dm_dump_rows(std::string_view name, std::int64_t width, std::int64_t count, int print_type);

// Rows of `width` values that a named array holds, never more than `count`;
// 0 when the array does not exist or width or count is not positive.
int dm_rows(std::string_view name, int width, int count);

}  // namespace kelvora
