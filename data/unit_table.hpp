// The table of logical units: every file of the run is reached by a unit
// number. The file layer (kv0312 and friends) attaches opened files here;
// printers and message routines write formatted records to a unit.
// Unit 0 is the terminal (standard error), 5 standard input and 6 standard
// output until a file is attached in their place.
//
// Besides formatted text records a unit carries one of two binary forms:
//  - unformatted sequential: each record is stored as an 8-byte length, the
//    record's bytes and the same 8-byte length again; a read may take fewer
//    bytes than the record holds (the rest is skipped);
//  - direct access: fixed records of recl_bytes bytes, record r (from 1) at
//    byte (r - 1) * recl_bytes; a shorter write is padded with zero bytes.
// Sequential files follow the sequential rule: a write after an open of an
// existing file, a read or a rewind cuts the file behind the record written,
// so the file ends with the last record written.
// Transfers return an I/O status: 0 success, kIoEnd at end of file, or a
// positive status (an errno value, or one of the kIo* codes below).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/fortran_format.hpp"

namespace kelvora {

constexpr int kMaxUnit = 999;

// How a unit's file is read and written.
enum class UnitForm { Formatted, Unformatted, Direct };

struct UnitMode {
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl_bytes = 0;  // direct access: bytes per record
    bool sequential = false;      // the sequential rule applies (file-layer files)
    bool cut_pending = false;     // the next write cuts the file first
};

// I/O statuses of the transfers (besides errno values).
constexpr int kIoEnd = -1;               // end of file
constexpr int kIoNotConnected = 5001;    // no file on the unit
constexpr int kIoBadRecord = 5002;       // record number below 1
constexpr int kIoRecordTooLong = 5003;   // more data than the record length
constexpr int kIoShortRecord = 5004;     // read asks more than the record holds
constexpr int kIoNoRecord = 5005;        // record beyond the end of the file
constexpr int kIoBadMarker = 5006;       // damaged record markers
constexpr int kIoWrongForm = 5007;       // transfer does not fit the unit's form
constexpr int kIoShortWrite = 5008;      // incomplete write
constexpr int kIoShortRead = 5009;       // incomplete read

// One piece of a binary record: bytes to write, or room to read into.
struct RecordOut {
    const void* data;
    std::size_t bytes;
};
struct RecordIn {
    void* data;
    std::size_t bytes;
};

// Attaches an open stream to a unit. With owned, detaching closes it.
// A unit that still holds a stream is detached first.
void unit_attach(int unit, std::FILE* file, bool owned, std::string path = {});
// The same with the unit's form (the file layer's opens).
void unit_attach(int unit, std::FILE* file, bool owned, std::string path, UnitMode mode);
// Detaches a unit; closes the stream when owned. Returns the fclose status
// (0 when nothing was closed).
int unit_detach(int unit);
bool unit_is_open(int unit);
// True when the unit holds a stream that was attached without ownership and
// without a path (the standard streams at start-up): the file layer may
// connect a file in its place.
bool unit_is_preconnected(int unit);
UnitMode unit_mode(int unit);
std::FILE* unit_file(int unit);
const std::string& unit_path(int unit);
// The unit a path is attached to, or -1.
int unit_of_path(std::string_view path);

// Writes one formatted record (a line) to a unit; a unit with no stream
// attached is a programming error (FatalStop).
void unit_write(int unit, std::string_view record);
void unit_write(int unit, const std::vector<std::string>& records);
// Formats with a Fortran-style format and writes the records.
template <class... Args>
void fprint(int unit, std::string_view format, const Args&... args) {
    unit_write(unit, ff(format, args...));
}
// Reads one formatted record (without its line end); false at end of file.
bool unit_read(int unit, std::string& record);
void unit_flush(int unit);
// Positions a sequential unit at its start. Returns the I/O status.
int unit_rewind(int unit);

// Unformatted sequential records: writes one record made of the pieces /
// reads the next record into the pieces in order.
int unit_write_record(int unit, std::span<const RecordOut> pieces);
int unit_read_record(int unit, std::span<const RecordIn> pieces);
// Direct-access records (rec from 1).
int unit_write_direct(int unit, std::int64_t rec, std::span<const RecordOut> pieces);
int unit_read_direct(int unit, std::int64_t rec, std::span<const RecordIn> pieces);

// Detaches every unit and attaches the defaults again (0 stderr, 5 stdin,
// 6 stdout). Used at program start and by tests.
void reset_units();

}  // namespace kelvora
