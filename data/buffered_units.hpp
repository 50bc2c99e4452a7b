// Buffered word-addressable scratch units (1 to 100) over one buffer pool.
//
// A buffered unit is a scratch file of fixed records of S words (S = the
// pool's buffer size, 4-byte words); each record holds floor(S / w) items of
// the unit's record layout, w words each:
//   1 i (1 word), 2 d (2), 3 z (4), 4 ii (2), 5 id (3), 6 iz (5), 7 iid (4),
//   8 iiz (6); the fields of an item follow one another (integers first).
// A position is a pair of 4-byte integers (record from 1, offset in items
// from 0). Transfers (kv03b1..kv03b8) move n items at a position through the
// pool, spanning records as needed; they never advance the position (callers
// do that with kv03b9). Space is reserved at the unit's end with kv03bp.
//
// The pool (KELVORA_IOBUFF "count[,size][K]", default 256 buffers of 65536
// words, or the IOBUFF statement) keeps the most recently used records; a
// modified record is written back when its buffer is reused or the unit is
// flushed. One critical section guards the pool: every routine here may be
// called from OpenMP threads. A fatal stop inside a parallel region must be
// carried out with FatalCarrier (run/fatal.hpp).
//
// Analysis tags: kv03bn makes type * 1000 + index current; a unit attached
// (kv03bo / kv03be) belongs to the current tag, and its file is the one of
// that unit and tag: job "_" tag ".W" nn (tag 0: job ".W" nn) in DIRXSV, so
// that a saved factorization of one analysis is found again by kv03be.
//
// A unit outside 1..100, a unit that is not attached or a transfer of the
// wrong layout is a programming error: the file layer's message under the
// routine's tag and the fatal stop.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

constexpr int kBufferedUnits = 100;
constexpr std::int64_t kDefaultPoolCount = 256;
constexpr std::int64_t kDefaultPoolSize = 65536;

enum BufferedLayout : int {
    kLayoutI = 1,
    kLayoutD = 2,
    kLayoutZ = 3,
    kLayoutII = 4,
    kLayoutID = 5,
    kLayoutIZ = 6,
    kLayoutIID = 7,
    kLayoutIIZ = 8,
};

// Words of one item of a layout (1..8).
int layout_words(int layout);

// A position: record (from 1), offset (items, from 0).
using UnitPos = std::array<std::int32_t, 2>;
using PosRef = std::span<std::int32_t, 2>;
using PosIn = std::span<const std::int32_t, 2>;

// Sets up the pool with count buffers of size_words words (kv1100, from
// KELVORA_IOBUFF or the IOBUFF statement). Modified buffers of an earlier
// pool are written back first; changing the buffer size while a unit is
// attached is an error. A count below 1 or a size below 6 words (one item of
// the widest layout) or too large to allocate ends the run with a message.
// Without a call, the first use sets up the default pool.
void kv03_pool_init(std::int64_t count, std::int64_t size_words);
std::int64_t kv03_pool_count();
std::int64_t kv03_pool_size();
// End of run (and tests): releases every unit, deletes the files of the
// buffered units, forgets the saved files, frees the pool and sets the tag
// to 0.
void kv03_pool_shutdown();
// Number of disk reads and writes of whole records so far (statistics).
std::int64_t kv03_pool_reads();
std::int64_t kv03_pool_writes();

// Makes tag type * 1000 + index current. DIAG 32 >= 3 prints
// " --- CURRENT ANALYSIS TYPE =" type ", MIBC =" tag.
void kv03bn(int type, int index);
int kv03_current_tag();

// Attaches unit for a new use with layout (1..8, any other value 1): a
// previous attachment is written back and released (its file is kept for
// the tag it belonged to), the unit's file of the current tag is opened
// empty and the end becomes record 1, offset 0. ierr: number of failures.
void kv03bo(int unit, int layout, int& ierr);
// As kv03bo, but the unit's file of the current tag keeps its contents and
// its end (restore of a saved factorization).
void kv03be(int unit, int layout, int& ierr);
// Direct open and close of a named buffered file (job "." name in DIRXSV):
// op 0 opens it empty (an attached unit ends the run), op 5 writes back and
// closes keeping the file, op 6 drops the buffers and closes deleting the
// file. ierr: number of failures.
void kv03bx(int unit, std::string_view name, int layout, int op, int& ierr);

// Returns in pos the unit's current end and moves the end n items further
// (n = 0 only reads the end), inside the critical section.
void kv03bp(int unit, std::int64_t n, PosRef pos);
// Moves pos by n items of the unit's layout (back for negative n); with an
// odd flag pos first restarts at record 1, offset 0 and then moves n - 1
// items, so that n = 1 names the first item. A position before the start
// ends the run.
void kv03b9(int unit, std::int32_t n, PosRef pos, int flag);
void kv03b9_long(int unit, std::int64_t n, PosRef pos, int flag);
// Words of the unit's file up to pos, a partly filled record counted whole:
// record * S, or (record - 1) * S when the offset is 0.
double kv03bq(int unit, PosIn pos);
// Empties the unit: with an odd flag its cached buffers are dropped
// unwritten; the end becomes record 1, offset 0.
void kv03bt(int unit, int flag);

// The two ways to end the buffered use of a unit:
//  FlushKeep: every modified buffer of the unit is written back and the
//    unit's buffers are released; the unit stays attached and its file stays,
//    so the data remain readable.
//  ReleaseDelete: the unit's buffers are dropped without being written back,
//    its file is closed and deleted and the unit is detached; for scratch
//    data the caller no longer needs.
// Every caller says which. A single "release with flag 0" used to mean either
// of them (drop the current analysis' scratch data and delete the file, or
// write the modified buffers back); a caller that drops scratch data it no
// longer needs (eigensolver, mode synthesis) asks for ReleaseDelete, one that
// reads the file again later (factorization files, solver work files) asks
// for FlushKeep. ReleaseDelete of a unit that is not attached deletes the
// unit's kept file of the current tag, if any. ierr: 0, or the number of
// failed writes; a unit outside 1..100 gives ierr 1 and the message.
enum class BufferedRelease { FlushKeep, ReleaseDelete };
void kv03bc(int unit, BufferedRelease how, int& ierr);

// Transfers of n items at pos: mode 2 writes, mode 1 (any other mode) reads.
// n <= 0 does nothing; ierr is 0 first and non-zero after a failed I/O.
void kv03b1(int unit, std::int32_t* i1, std::int64_t n, PosIn pos, int mode, int& ierr);
void kv03b2(int unit, double* x, std::int64_t n, PosIn pos, int mode, int& ierr);
void kv03b3(int unit, std::complex<double>* z, std::int64_t n, PosIn pos, int mode, int& ierr);
void kv03b4(int unit, std::int32_t* i1, std::int32_t* i2, std::int64_t n, PosIn pos, int mode,
            int& ierr);
void kv03b5(int unit, std::int32_t* i1, double* x, std::int64_t n, PosIn pos, int mode,
            int& ierr);
void kv03b6(int unit, std::int32_t* i1, std::complex<double>* z, std::int64_t n, PosIn pos,
            int mode, int& ierr);
// Layouts iid / iiz: reading with mode 9 leaves i2 untouched, with mode 11
// leaves i1 untouched (a one-word scratch may be passed for it).
void kv03b7(int unit, std::int32_t* i1, std::int32_t* i2, double* x, std::int64_t n, PosIn pos,
            int mode, int& ierr);
void kv03b8(int unit, std::int32_t* i1, std::int32_t* i2, std::complex<double>* z,
            std::int64_t n, PosIn pos, int mode, int& ierr);

}  // namespace kelvora
