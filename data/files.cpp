#include "data/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/disk_usage.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {
namespace fs = std::filesystem;

namespace {

// Longest path the system opens.
constexpr std::size_t kMaxPath = PATH_MAX - 1;
// Longest directory kv0311 accepts.
constexpr std::size_t kMaxDirArg = 255;

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

int diag03() { return kvc12e.level(3); }
int out_unit() { return kvc11i(4); }

// Ends the run after the file layer's message with one integer argument.
[[noreturn]] void refuse(std::string_view tag, std::string_view name, int code,
                         std::initializer_list<int> iargs = {}) {
    const std::vector<int> a(iargs);
    kv0399(tag, name, code, a);
    kv0098();
}

// A path too long for the system is an error, never cut.
void check_path_length(std::string_view tag, const std::string& path, std::size_t limit) {
    if (path.size() > limit)
        refuse(tag, path, 31102,
               {static_cast<int>(std::min<std::size_t>(path.size(), INT_MAX)),
                static_cast<int>(limit)});
}

// The identity of a file: its absolute, lexically normal path.
std::string file_key(const std::string& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(path), ec);
    if (ec) return path;
    return abs.lexically_normal().string();
}

bool is_open_status(int status) {
    return status == kStatusNew || status == kStatusOld || status == kStatusUnknown ||
           status == kStatusAppend;
}

// Opens the stream of a file: a new file (created, must not exist), or an
// existing one for reading and writing (read only when the file refuses
// writing).
std::FILE* open_stream(const std::string& path, bool create, bool exclusive, int& err) {
    errno = 0;
    if (create) {
        int flags = O_RDWR | O_CREAT | O_CLOEXEC;
        if (exclusive) flags |= O_EXCL;
        const int fd = ::open(path.c_str(), flags, 0666);
        if (fd < 0) {
            err = errno;
            return nullptr;
        }
        std::FILE* f = ::fdopen(fd, "w+");
        if (!f) {
            err = errno;
            ::close(fd);
        }
        return f;
    }
    std::FILE* f = std::fopen(path.c_str(), "r+e");
    if (!f && (errno == EACCES || errno == EROFS || errno == EPERM))
        f = std::fopen(path.c_str(), "re");
    if (!f) err = errno != 0 ? errno : EIO;
    return f;
}

void trace_open(std::string_view name, int form, int status, int unit) {
    if (diag03() < 3) return;
    const char* access = form < 0 ? "D" : "S";
    const char* kind = form < 0 || form == kFormUnformatted ? "U" : (form == kFormPunch ? "P" : "F");
    const char* word = status == kStatusNew ? "NEW" : (status == kStatusUnknown ? "UNK" : "OLD");
    std::string line = fline("(' NAME OF FILE OPENED = ',A,1X,A,A,1X,A,', ON LUN =',I4)",
                             std::string(name), access, kind, word, unit);
    if (form < 0) line += fline("(', RECL =',I8)", -form);
    unit_write(out_unit(), line);
}

}  // namespace

// Names and directories -------------------------------------------------------

std::string job_name() { return std::string(kvc03n.trimmed()); }

std::string job_file(std::string_view ext) { return job_name() + "." + std::string(trim_right(ext)); }

std::string field_dir(std::string_view field) { return std::string(trim_right(field)); }

std::string apply_sdir_rule(std::string_view name) {
    const fs::path p{std::string(name)};
    if (p.has_parent_path()) return std::string(name);
    std::string ext = p.extension().string();
    if (ext.size() < 2) return std::string(name);
    ext.erase(0, 1);
    const std::string var = "TOLMA_SDIR_" + ext;
    const char* dir = std::getenv(var.c_str());
    if (!dir) return std::string(name);
    const std::string d(trim_right(dir));
    if (d.empty()) return std::string(name);
    return (fs::path(d) / p).string();
}

std::string scratch_path(std::string_view dir, std::string_view file) {
    const std::string d = field_dir(dir);
    if (d.empty()) return apply_sdir_rule(file);
    return (fs::path(d) / fs::path(std::string(file))).string();
}

std::int64_t kv03md(std::int64_t n, std::int64_t m) { return n + 2 * m; }

int kv03fn(std::string_view suffix, std::string& name, int& overflow, std::size_t capacity) {
    name = job_name() + std::string(trim_right(suffix));
    overflow = 0;
    if (name.size() > capacity) {
        overflow = static_cast<int>(std::min<std::size_t>(name.size(), INT_MAX));
        const std::vector<int> a{overflow, static_cast<int>(std::min<std::size_t>(capacity, INT_MAX))};
        kv0399("03FN", name, 31102, a);
    }
    return static_cast<int>(std::min<std::size_t>(name.size(), INT_MAX));
}

// Open, close, delete ----------------------------------------------------------

int kv0312(int unit, std::string_view name_in, int form, int recl, int status) {
    (void)recl;  // the direct-access record length comes from the form code
    const std::string name = apply_sdir_rule(trim_right(name_in));
    check_path_length("0312", name, kMaxPath);

    if (!(is_open_status(status) || status == kStatusCloseKeep || status == kStatusCloseDelete ||
          status == kStatusDelete || status == kStatusDeleteQuiet))
        refuse("0312", name, 31205, {status});
    if (is_open_status(status) && (form == 0 || form > 3)) refuse("0312", name, 31220, {form});

    // Closing: the file on the unit.
    if (status == kStatusCloseKeep || status == kStatusCloseDelete) {
        if (!unit_is_open(unit)) refuse("0312", name, 31207, {unit});
        const std::string path = unit_path(unit);
        const std::string shown = path.empty() ? name : path;
        const int st = unit_detach(unit);
        if (status == kStatusCloseKeep) {
            if (st != 0) refuse("0312", shown, 31233, {st});
            if (diag03() >= 3)
                unit_write(out_unit(), fline("(' NAME OF FILE CLOSED = ',A,', ON LUN =',I4)", shown, unit));
            return status;
        }
        int err = st;
        if (err == 0 && !path.empty()) {
            std::error_code ec;
            fs::remove(path, ec);
            if (ec) err = ec.value();
        }
        if (diag03() >= 3)
            unit_write(out_unit(), fline("(' NAME OF FILE CLOSED = ',A,', ON LUN =',I4)", shown, unit));
        if (err != 0) {
            const std::vector<int> a{err};
            kv0399("0312", shown, -31230, a);
            return -31230;
        }
        return status;
    }

    // Inquire the file by name.
    const std::string key = file_key(name);
    std::error_code ec;
    const fs::file_status fst = fs::status(name, ec);
    bool exists = false;
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            refuse("0312", name, 31232, {ec.value()});
    } else {
        exists = fs::exists(fst);
    }
    const int open_on = unit_of_path(key);

    // Deleting a file that is not open.
    if (status == kStatusDelete || status == kStatusDeleteQuiet) {
        if (open_on >= 0) refuse("0312", name, 31201, {open_on});
        if (!exists) {
            if (status == kStatusDelete) refuse("0312", name, 31204, {status});
            return status;
        }
        std::error_code rec;
        fs::remove(name, rec);
        if (diag03() >= 3) unit_write(out_unit(), fline("(' NAME OF FILE DELETE = ',A)", name));
        if (rec) {
            const std::vector<int> a{rec.value()};
            kv0399("0312", name, -31230, a);
            return -31230;
        }
        return status;
    }

    // Opening.
    if (open_on >= 0 && open_on != unit) refuse("0312", name, 31201, {open_on});
    if (unit_is_open(unit) && !unit_is_preconnected(unit)) refuse("0312", name, 31206, {unit});
    if (status == kStatusNew && exists) refuse("0312", name, 31202, {status});
    if (status == kStatusOld && !exists) refuse("0312", name, 31203, {status});
    if (status == kStatusAppend) {
        if (!exists) refuse("0312", name, 31204, {status});
        if (form != kFormFormatted && form != kFormPunch) refuse("0312", name, 31205, {status});
    }
    const int resolved = status == kStatusUnknown ? (exists ? kStatusOld : kStatusNew) : status;

    int err = 0;
    std::FILE* f = open_stream(name, resolved == kStatusNew, status == kStatusNew, err);
    if (!f) {
        if (form < 0) refuse("0312", name, resolved == kStatusNew ? 31231 : 31234, {err});
        refuse("0312", name, 31240 + form, {err});
    }
    if (status == kStatusAppend && std::fseek(f, 0, SEEK_END) != 0) {
        const int e = errno;
        std::fclose(f);
        refuse("0312", name, 31240 + form, {e});
    }

    UnitMode mode;
    if (form < 0) {
        mode.form = UnitForm::Direct;
        mode.recl_bytes = 4 * static_cast<std::int64_t>(-static_cast<std::int64_t>(form));
    } else {
        mode.form = form == kFormUnformatted ? UnitForm::Unformatted : UnitForm::Formatted;
        mode.sequential = true;
        // An existing sequential file opened at its start is rewritten from
        // there by the first write.
        mode.cut_pending = resolved == kStatusOld && status != kStatusAppend;
    }
    unit_attach(unit, f, true, key, mode);
    trace_open(name, form, status, unit);
    return status == kStatusAppend ? status : resolved;
}

bool written_by_run(int fd) {
    struct stat wanted {};
    if (::fstat(fd, &wanted) != 0) return false;
    for (int unit = 0; unit <= kMaxUnit; ++unit) {
        std::FILE* f = unit_file(unit);
        if (!f) continue;
        const int held = ::fileno(f);  // -1 for a stream without a descriptor
        if (held < 0) continue;
        const int flags = ::fcntl(held, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) continue;
        struct stat st {};
        if (::fstat(held, &st) == 0 && st.st_dev == wanted.st_dev && st.st_ino == wanted.st_ino)
            return true;
    }
    return false;
}

int kv0311(int unit, std::string_view ext, int kind, int recl, int status, std::string_view dir) {
    const std::string d(trim_right(dir));
    if (d.size() > kMaxDirArg)
        refuse("0311", d, 31102,
               {static_cast<int>(std::min<std::size_t>(d.size(), INT_MAX)), static_cast<int>(kMaxDirArg)});
    const std::string file = job_file(ext);
    const std::string path = d.empty() ? file : (fs::path(d) / file).string();
    const int st = kv0312(unit, path, kind, recl, status);
    const std::string e(trim_right(ext));
    if (is_open_status(status))
        disk_usage_enter(e, 0, kind < 0 ? 0 : 1);
    else if (status == kStatusCloseDelete || status == kStatusDelete || status == kStatusDeleteQuiet)
        kv03ac(kDiskDeleted, e, 0, 0, 0);
    return st;
}

int kv0315(int unit, std::string_view ext, int n, int m, std::int64_t nrec, int status) {
    const std::string e(trim_right(ext));
    const std::string path = scratch_path(kvc12s.dirdaf(), job_file(e));
    const std::int64_t words = kv03md(n, m);
    if (is_open_status(status) && (words <= 0 || words > INT_MAX / 4))
        refuse("0315", path, 31220, {static_cast<int>(std::clamp<std::int64_t>(-words, INT_MIN, INT_MAX))});
    const int form = is_open_status(status) ? -static_cast<int>(words) : -1;
    const int st = kv0312(unit, path, form, 0, status);
    if (is_open_status(status))
        kv03ac(kDiskBook, e, 0, words, nrec);
    else if (status == kStatusCloseDelete || status == kStatusDelete || status == kStatusDeleteQuiet)
        kv03ac(kDiskDeleted, e, 0, 0, 0);
    return st;
}

int kv0316(int unit, std::string_view ext, int status) {
    return kv0312(unit, job_file(ext), kFormFormatted, 0, status);
}

int kv0317(int unit, std::string_view ext, int status) {
    const std::string e(trim_right(ext));
    const std::string path = scratch_path(kvc12s.dirsaf(), job_file(e));
    const int st = kv0312(unit, path, kFormUnformatted, 0, status);
    if (is_open_status(status))
        disk_usage_enter(e, 0, 1);
    else if (status == kStatusCloseDelete || status == kStatusDelete || status == kStatusDeleteQuiet)
        kv03ac(kDiskDeleted, e, 0, 0, 0);
    return st;
}

int kv0318(int unit, std::string_view ext, int status) {
    return kv0311(unit, ext, kFormPunch, 0, status, {});
}

void kv0319(int unit) {
    if (!unit_is_open(unit)) return;
    const int st = unit_detach(unit);
    if (st != 0) {
        const std::vector<int> a{unit, st};
        kv0399("0319", "", 31901, a);
        kv0098();
    }
    if (diag03() >= 3) unit_write(out_unit(), fline("(' FILE ON LUN =',I3,' , IS CLOSED.')", unit));
}

namespace {
std::string numbered(int number, int digits) {
    std::int64_t p = 1;
    for (int k = 0; k < digits; ++k) p *= 10;
    std::int64_t v = number % p;
    if (v < 0) v += p;
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    return s;
}
}  // namespace

int kv0336(int unit, std::string_view ext, int number, int digits, int status) {
    if (digits < 1 || digits > 9) kv0998(" PROGRAMMING ERROR IN KV0336");
    const std::string file = job_name() + numbered(number, digits) + "." + std::string(trim_right(ext));
    return kv0312(unit, file, kFormFormatted, 0, status);
}

int kv0337(int unit, std::string_view ext, int number, int naming, int status) {
    if (naming < 1 || naming > 9) kv0998(" PROGRAMMING ERROR IN KV0337");
    const std::string e(trim_right(ext));
    const std::string file = job_name() + numbered(number, naming) + "." + e;
    const int st = kv0312(unit, scratch_path(kvc12s.dirsaf(), file), kFormUnformatted, 0, status);
    if (is_open_status(status))
        disk_usage_enter(e, number, 1);
    else if (status == kStatusCloseDelete || status == kStatusDelete || status == kStatusDeleteQuiet)
        kv03ac(kDiskDeleted, e, number, 0, 0);
    return st;
}

void kv03dl(int nstatic, int nmodes, int nheat, int ndfreq, int nmfreq, int nbuckl, int& nerr) {
    const std::array<int, 6> counts{nstatic, nmodes, nheat, ndfreq, nmfreq, nbuckl};
    for (int c : counts) {
        if (c < 0) {
            unit_write(out_unit(), " PROGRAMMING ERROR IN KV03DL");
            ++nerr;
            return;
        }
    }
    static constexpr std::array<std::string_view, 12> kExts{"K",   "F",   "FC",  "FO",  "SNS", "SNC",
                                                            "SRI", "PSI", "PSC", "AS1", "SKA", "SMA"};
    for (std::string_view ext : kExts) {
        const std::string file = job_file(ext);
        std::vector<std::string> places{file, scratch_path(kvc12s.dirdaf(), file),
                                        scratch_path(kvc12s.dirsaf(), file)};
        std::vector<std::string> seen;
        for (const auto& p : places) {
            const std::string key = file_key(p);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            if (kv0312(0, p, kFormUnformatted, 0, kStatusDeleteQuiet) == -31230) ++nerr;
        }
    }
}

void kv04df(int, int, int, int ntype, std::span<const std::int32_t>,
            std::span<const std::int32_t> ieltyp, int unit) {
    if (ntype < 0 || static_cast<std::size_t>(ntype) > ieltyp.size())
        kv0998(" PROGRAMMING ERROR IN KV04DF");
    for (int t = 1; t <= ntype; ++t) {
        if (ieltyp[static_cast<std::size_t>(t - 1)] == 0) continue;
        for (const char* letter : {"K", "M", "V", "G"})
            kv0315(unit, std::string(letter) + std::to_string(t), 0, 1, 0, kStatusDeleteQuiet);
    }
    static constexpr std::array<std::string_view, 21> kResults{
        "F1",  "F2",  "F3",  "F5",  "F8",  "F6",  "FV",  "FW",  "FU",  "SR1", "SR2",
        "SR3", "SR4", "SR5", "SR8", "SRW", "SRU", "SN3", "SN4", "SN6", "SNU"};
    for (std::string_view ext : kResults) kv0315(unit, ext, 0, 1, 0, kStatusDeleteQuiet);
}

void kv04hf(int, int ntype, std::span<const std::int32_t>, std::span<const std::int32_t> ieltyh,
            int unit) {
    if (ntype < 0 || static_cast<std::size_t>(ntype) > ieltyh.size())
        kv0998(" PROGRAMMING ERROR IN KV04HF");
    for (int t = 1; t <= ntype; ++t)
        if (ieltyh[static_cast<std::size_t>(t - 1)] != 0)
            kv0315(unit, std::string(1, 'H').append(std::to_string(t)), 0, 1, 0, kStatusDeleteQuiet);
}

// I/O statuses -------------------------------------------------------------------

namespace {

struct IoStatus {
    int code;
    const char* text;  // nullptr: the system's description of the errno value
};

const std::array<IoStatus, 51>& io_statuses() {
    static const std::array<IoStatus, 51> table{{
        {kIoEnd, "END OF FILE"},
        {kIoNotConnected, "THE UNIT IS NOT CONNECTED TO A FILE"},
        {kIoBadRecord, "RECORD NUMBER LESS THAN 1"},
        {kIoRecordTooLong, "DATA EXCEED THE RECORD LENGTH OF THE FILE"},
        {kIoShortRecord, "READ ASKS FOR MORE DATA THAN THE RECORD HOLDS"},
        {kIoNoRecord, "RECORD DOES NOT EXIST IN THE FILE"},
        {kIoBadMarker, "DAMAGED RECORD MARKERS IN AN UNFORMATTED FILE"},
        {kIoWrongForm, "TRANSFER DOES NOT FIT THE FORM OF THE FILE"},
        {kIoShortWrite, "INCOMPLETE WRITE"},
        {kIoShortRead, "INCOMPLETE READ"},
        {EPERM, nullptr},   {ENOENT, nullptr},    {EINTR, nullptr},   {EIO, nullptr},
        {ENXIO, nullptr},   {E2BIG, nullptr},     {EBADF, nullptr},   {EAGAIN, nullptr},
        {ENOMEM, nullptr},  {EACCES, nullptr},    {EFAULT, nullptr},  {EBUSY, nullptr},
        {EEXIST, nullptr},  {EXDEV, nullptr},     {ENODEV, nullptr},  {ENOTDIR, nullptr},
        {EISDIR, nullptr},  {EINVAL, nullptr},    {ENFILE, nullptr},  {EMFILE, nullptr},
        {ENOTTY, nullptr},  {ETXTBSY, nullptr},   {EFBIG, nullptr},   {ENOSPC, nullptr},
        {ESPIPE, nullptr},  {EROFS, nullptr},     {EMLINK, nullptr},  {EPIPE, nullptr},
        {EDEADLK, nullptr}, {ENAMETOOLONG, nullptr}, {ENOLCK, nullptr}, {ENOSYS, nullptr},
        {ENOTEMPTY, nullptr}, {ELOOP, nullptr},   {EOVERFLOW, nullptr}, {EILSEQ, nullptr},
        {EOPNOTSUPP, nullptr}, {ESTALE, nullptr}, {EDQUOT, nullptr},  {ETIMEDOUT, nullptr},
        {ECANCELED, nullptr},
    }};
    return table;
}

}  // namespace

int io_status_count() { return static_cast<int>(io_statuses().size()); }

std::string io_status_text(int iostat) {
    for (const auto& s : io_statuses()) {
        if (s.code != iostat) continue;
        std::string t = s.text ? std::string(s.text) : std::string(std::strerror(iostat));
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    }
    return {};
}

void kv03er(int iostat) {
    const std::string text = io_status_text(iostat);
    unit_write(out_unit(), "");
    if (!text.empty()) unit_write(out_unit(), fline("(5X,A,' (I/O STATUS =',I6,')')", text, iostat));
}

void kv03fl(int unit) {
    if (unit_is_open(unit)) unit_flush(unit);
}

int kv03sf(int unit, std::string_view name_in, std::string_view status, std::string_view form) {
    const std::string name(trim_right(name_in));
    const std::string st(trim_right(status));
    if (std::string(trim_right(form)) != "FORMATTED") return kIoWrongForm;
    if (st != "OLD" && st != "NEW") return EINVAL;
    if (unit_is_open(unit) && !unit_is_preconnected(unit)) return EBUSY;
    int err = 0;
    std::FILE* f = open_stream(name, st == "NEW", true, err);
    if (!f) return err;
    UnitMode mode;
    mode.sequential = true;
    mode.cut_pending = st == "OLD";
    unit_attach(unit, f, true, file_key(name), mode);
    return 0;
}

}  // namespace kelvora
