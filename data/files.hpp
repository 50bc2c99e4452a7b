// The file layer: opening, closing, deleting and naming the files of the run.
//
// Every file is reached by a unit number of the unit table
// (data/unit_table.hpp). File names are the job name (kvc03n without its
// trailing blanks), "." and an extension; scratch files go to the directory
// of their kind when the deck gave one (kvc12s: DIRXSV for the buffered
// solver files, DIRDAF for direct-access files, DIRSAF for sequential
// scratch files), joined to the file name with a path separator. A file name
// without a directory part is placed in the directory that the environment
// variable TOLMA_SDIR_<extension> names, when it is set; a directory given by
// the deck or by the caller takes precedence.
//
// Status codes of kv0312 (and of the routines that hand theirs on):
//   0 new (must not exist), 1 old (must exist), 2 unknown (old when the file
//   exists, new otherwise; an existing sequential file is rewritten from its
//   start), 3 append to an existing formatted file, 5 close and keep,
//   6 close and delete, 8 delete an existing file that is not open, 9 the
//   same, quietly when the file is missing.
// Form codes: 1 sequential formatted, 2 sequential unformatted, 3 sequential
// formatted in punch form (opened like 1), negative: direct access with a
// record length of minus the code in 4-byte words.
//
// Every refusal prints the file layer's message (kv0399) and ends the run
// through the fatal stop; a failed close-and-delete is only warning -31230.
// A path too long for its field is an error with a message, never cut.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvora {

enum FileStatusCode : int {
    kStatusNew = 0,
    kStatusOld = 1,
    kStatusUnknown = 2,
    kStatusAppend = 3,
    kStatusCloseKeep = 5,
    kStatusCloseDelete = 6,
    kStatusDelete = 8,
    kStatusDeleteQuiet = 9,
};

enum FileFormCode : int {
    kFormFormatted = 1,
    kFormUnformatted = 2,
    kFormPunch = 3,
};

// Opens, closes or deletes the file name on unit with form (above) and
// status. recl is the direct-access record length handed on by the callers
// (the record length itself comes from the form code). Returns the status
// word: for 0, 1 and 2 the resolved status (0 the file was created, 1 it
// existed), the status itself otherwise, and -31230 after a failed
// delete (the warning was printed). DIAG 03 >= 3 traces each open, close and
// delete on the printed output.
int kv0312(int unit, std::string_view name, int form, int recl, int status);

// Path of the file directory / job name "." extension (no directory when dir
// is empty; a directory longer than 255 characters is an error), handed to
// kv0312 with form kind and status; the file enters the disk-usage table.
int kv0311(int unit, std::string_view ext, int kind, int recl, int status,
           std::string_view dir = {});

// Direct-access unformatted scratch file job "." ext in DIRDAF with records
// of n 4-byte integers and m doubles (kv03md words); nrec enters the
// disk-usage table. Status as kv0312 (0 new, 1 old, 5, 6, 8, 9 ...).
int kv0315(int unit, std::string_view ext, int n, int m, std::int64_t nrec, int status);
// Formatted sequential file job "." ext, no directory.
int kv0316(int unit, std::string_view ext, int status);
// Unformatted sequential scratch file job "." ext in DIRSAF.
int kv0317(int unit, std::string_view ext, int status);
// Formatted sequential file (punch form) job "." ext, no directory, through
// kv0311.
int kv0318(int unit, std::string_view ext, int status);
// Closes the unit and keeps its file; a unit without a file is no error. A
// failed close prints message 31901 with the status and ends the run.
void kv0319(int unit);
// Numbered formatted file: job, the number modulo 10**digits written with
// digits digits (leading zeros), "." ext; no directory.
int kv0336(int unit, std::string_view ext, int number, int digits, int status);
// Numbered unformatted sequential file in DIRSAF: job, the number written
// with `naming` digits (2 or 4 in use), "." ext.
int kv0337(int unit, std::string_view ext, int number, int naming, int status);

// The job name (kvc03n) without trailing blanks, followed by suffix without
// trailing blanks (the suffix carries its own "."). Returns the length. When
// the name is longer than capacity, overflow receives the length needed and
// the message 31102 is printed (the caller counts the error); the name is
// never cut. Otherwise overflow is 0.
int kv03fn(std::string_view suffix, std::string& name, int& overflow,
           std::size_t capacity = 256);

// Deletes the scratch files of an earlier run of the same job by their
// extensions (K, F, FC, FO, SNS, SNC, SRI, PSI, PSC, AS1, SKA, SMA) at input
// time. The six counts of the run's loadcase kinds must not be negative (a
// negative one prints " PROGRAMMING ERROR IN KV03DL" and counts an error).
// Adds the number of errors met to nerr.
void kv03dl(int nstatic, int nmodes, int nheat, int ndfreq, int nmfreq, int nbuckl, int& nerr);

// Prints, after a blank line and five blanks, the description of an I/O
// status and its number; only the blank line for a status not in the table
// of 51 statuses.
void kv03er(int iostat);
// The description of an I/O status, empty when it is not in the table.
std::string io_status_text(int iostat);
// Number of statuses in the table (51).
int io_status_count();

// Flushes the unit.
void kv03fl(int unit);
// Plain formatted sequential open of name on unit with status "OLD" or "NEW"
// (form "FORMATTED"); returns the I/O status (0 success) and never stops.
int kv03sf(int unit, std::string_view name, std::string_view status, std::string_view form);
// Record length in 4-byte words of n integers and m doubles: n + 2m.
std::int64_t kv03md(std::int64_t n, std::int64_t m);

// Deletes (kv0315 status 9) the element record streams K, M, V, G + type
// number of every element type t = 1..ntype present (ieltyp(t) not 0), and
// the static element result streams (F*, SR*, SN*). The case counts and
// ieldof only size the records and are not needed to delete them.
void kv04df(int ncase1, int ncase2, int ncase3, int ntype, std::span<const std::int32_t> ieldof,
            std::span<const std::int32_t> ieltyp, int unit);
// The same for the heat element streams H + type number.
void kv04hf(int nheat, int ntype, std::span<const std::int32_t> ieldfh,
            std::span<const std::int32_t> ieltyh, int unit);

// The file layer's message routine: passes the tally, prints code (negative:
// warning) under routine "KV"+tag with the text (file name, extension, ...)
// and the integer arguments. Codes that carry an I/O status print its
// description after the text (kv03er). Returns; the caller decides what
// follows.
void kv0399(std::string_view tag, std::string_view text, int code,
            std::span<const int> iargs = {});

// True when the open file descriptor fd refers to a file that the run
// writes: a file held open for writing on a unit of the unit table (the
// printed output, the scratch copy of the deck, the file layer's result and
// scratch files, and the standard output and error when they are files). A
// unit opened for reading only (the deck) does not count. Files are compared
// by device and inode, so any spelling of a name, a symbolic link and a hard
// link lead to the same answer. False when fd cannot be inquired.
bool written_by_run(int fd);

// Helpers shared by the file layer --------------------------------------------

// kvc03n without trailing blanks.
std::string job_name();
// Job name, "." and ext (ext without trailing blanks).
std::string job_file(std::string_view ext);
// The directory of a fixed-width field without trailing blanks.
std::string field_dir(std::string_view field);
// Joins dir and file with a separator; with an empty dir, the directory of
// TOLMA_SDIR_<extension of file> when that is set, else file alone.
std::string scratch_path(std::string_view dir, std::string_view file);
// The directory rule for a file name: a name without a directory part goes
// to the directory of TOLMA_SDIR_<its extension> when set.
std::string apply_sdir_rule(std::string_view name);

}  // namespace kelvora
