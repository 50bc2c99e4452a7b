#include "input/user_matrix_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"

namespace kelvora {

namespace {

// The largest order whose packed size and row positions still fit the
// 32-bit words of IK2UU: N(N+1)/2 <= 2**31 - 1.
constexpr std::int32_t kMaxMatrixOrder = 65535;

std::int32_t le32(const unsigned char* p) {
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) |
                            (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

double le64_double(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | p[k];
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

// Bytes of the data of record r (1-based) of a file of order n.
std::int64_t record_bytes(std::int64_t r, std::int64_t n) {
    if (r == 1) return 16;
    if (r == 2) return 8 * n;
    return 8 * (n - (r - 2) + 1);
}

// Reading one user matrix file that the file layer opened on a unit. The
// unit's stream is read directly: these files carry 4-byte record markers,
// which the unit layer's own unformatted records do not use.
class MatrixFile {
public:
    MatrixFile(int unit, std::string name) : unit_(unit), name_(std::move(name)), f_(unit_file(unit)) {
        if (f_ == nullptr) fault("THE FILE IS NOT OPEN");
    }

    // Record 1: the order N, checked to be at least 1 and small enough for
    // the tables; then the whole layout of the file behind it.
    std::int32_t read_order() {
        std::array<unsigned char, 16> head{};
        data_record(1, head.data(), head.size());
        const std::int32_t n = le32(head.data() + 4);
        if (n < 1) fault("THE ORDER OF THE MATRIX (" + std::to_string(n) + ") IS BELOW 1");
        if (n > kMaxMatrixOrder)
            fault("THE ORDER OF THE MATRIX (" + std::to_string(n) + ") IS LARGER THAN " +
                  std::to_string(kMaxMatrixOrder));
        check_layout(n);
        return n;
    }

    // Record 2: the degrees of freedom (identifier, component) of the n rows.
    void read_dofs(std::int32_t n, std::int32_t* out) {
        std::vector<unsigned char> buf(static_cast<std::size_t>(8) * static_cast<std::size_t>(n));
        data_record(2, buf.data(), buf.size());
        for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(n); ++k) out[k] = le32(buf.data() + 4 * k);
    }

    // Record 2 + i: the n - i + 1 values of row i.
    void read_row(std::int32_t n, std::int32_t i, double* out) {
        const std::size_t m = static_cast<std::size_t>(n - i + 1);
        std::vector<unsigned char> buf(8 * m);
        data_record(2 + i, buf.data(), buf.size());
        for (std::size_t k = 0; k < m; ++k) out[k] = le64_double(buf.data() + 8 * k);
    }

    [[noreturn]] void fault(const std::string& what) {
        if (unit_is_open(unit_)) unit_detach(unit_);
        kv0998("USER MATRIX FILE " + name_ + ": " + what);
    }

private:
    std::int32_t marker(std::int64_t r) {
        unsigned char m[4];
        if (std::fread(m, 1, 4, f_) != 4) fault("RECORD " + std::to_string(r) + " IS MISSING OR CUT SHORT");
        return le32(m);
    }

    // Reads record r (expected to hold exactly `bytes` bytes) into data.
    void data_record(std::int64_t r, unsigned char* data, std::size_t bytes) {
        const std::int32_t lead = marker(r);
        if (lead != static_cast<std::int64_t>(bytes))
            fault("RECORD " + std::to_string(r) + " HOLDS " + std::to_string(lead) + " BYTES, " +
                  std::to_string(bytes) + " EXPECTED");
        if (bytes > 0 && std::fread(data, 1, bytes, f_) != bytes)
            fault("RECORD " + std::to_string(r) + " IS CUT SHORT");
        if (marker(r) != lead) fault("THE MARKERS OF RECORD " + std::to_string(r) + " DIFFER");
    }

    // Walks the markers of records 2 .. n + 2 and checks that the file ends
    // behind the last one; the stream is left behind record 1.
    void check_layout(std::int32_t n) {
        const off_t start = ::ftello(f_);
        if (start < 0) fault("THE FILE CANNOT BE POSITIONED");
        struct stat st {};
        if (::fstat(::fileno(f_), &st) != 0) fault("THE FILE SIZE CANNOT BE READ");
        std::int64_t expected = start;
        for (std::int64_t r = 2; r <= static_cast<std::int64_t>(n) + 2; ++r) expected += record_bytes(r, n) + 8;
        if (static_cast<std::int64_t>(st.st_size) < expected)
            fault("THE FILE IS SHORTER THAN A MATRIX OF ORDER " + std::to_string(n) + " NEEDS");
        if (static_cast<std::int64_t>(st.st_size) > expected)
            fault("THE FILE HOLDS MORE DATA THAN A MATRIX OF ORDER " + std::to_string(n));
        for (std::int64_t r = 2; r <= static_cast<std::int64_t>(n) + 2; ++r) {
            const std::int64_t bytes = record_bytes(r, n);
            const std::int32_t lead = marker(r);
            if (lead != bytes)
                fault("RECORD " + std::to_string(r) + " HOLDS " + std::to_string(lead) + " BYTES, " +
                      std::to_string(bytes) + " EXPECTED");
            if (fseeko(f_, static_cast<off_t>(bytes), SEEK_CUR) != 0) fault("RECORD " + std::to_string(r) + " IS CUT SHORT");
            if (marker(r) != lead) fault("THE MARKERS OF RECORD " + std::to_string(r) + " DIFFER");
        }
        if (fseeko(f_, static_cast<off_t>(start), SEEK_SET) != 0) fault("THE FILE CANNOT BE POSITIONED");
    }

    int unit_;
    std::string name_;
    std::FILE* f_;
};

// The name of a 60-character row as kv12oc opens it (for messages).
std::string shown_name(std::string_view name) {
    std::string s(name.substr(0, std::min<std::size_t>(name.size(), kMatrixNameWords)));
    const std::size_t b = s.find(' ');
    if (b != std::string::npos) s.erase(b);
    if (!s.empty() && s.back() == kvc00c(3)) s.pop_back();
    return s;
}

// The named table of one kind ('K' or 'M'), e.g. table_name('K', "2UUI").
std::string table_name(std::string_view head, char kind, std::string_view tail) {
    return std::string(head) + kind + std::string(tail);
}

// Elements of a named array (0 when it does not exist).
std::int64_t table_length(const std::string& name) {
    const DmArrayInfo info = dm_info(name);
    return info.position == 0 ? 0 : info.length;
}

// Reads the files of one kind into its tables.
void read_kind(char kind, const UserMatrixTotals& totals, int unit, std::int32_t first_id) {
    const int nfiles = totals.files;
    if (nfiles <= 0) return;
    const std::string names = table_name("", kind, "2UUI");
    const std::string files = table_name("I", kind, "2UU");
    const std::string ids = table_name("ID", kind, "2UU");
    const std::string dofs = table_name("I", kind, "2UUG");
    const std::string values = table_name("R", kind, "2UU");

    // The tables must hold what the totals promise.
    auto need = [&](const std::string& table, std::int64_t n) {
        if (table_length(table) < n)
            kv0998("THE TABLE " + table + " HOLDS " + std::to_string(table_length(table)) +
                   " ELEMENTS, " + std::to_string(n) + " NEEDED FOR THE USER MATRIX FILES");
    };
    need(names, static_cast<std::int64_t>(kMatrixNameWords) * nfiles);
    need(files, static_cast<std::int64_t>(kMatrixFileWords) * nfiles);
    need(ids, static_cast<std::int64_t>(kMatrixIdWords) * nfiles);
    need(dofs, 2 * totals.sum_orders);
    need(values, totals.sum_packed);

    std::int64_t m = 0;  // matrix rows stored so far
    std::int64_t p = 0;  // values stored so far
    for (int j = 1; j <= nfiles; ++j) {
        const std::int64_t row = static_cast<std::int64_t>(j - 1);
        wi(ij(ids))[row * kMatrixIdWords + 2] = first_id - (j - 1);

        const std::string name = name_from_row(
            std::span<const std::int32_t>(wi(ij(names)) + row * kMatrixNameWords, kMatrixNameWords));
        kv12oc(unit, name, kFormUnformatted, kStatusOld);
        MatrixFile file(unit, shown_name(name));
        const std::int32_t n = file.read_order();
        const std::int64_t packed = packed_size(n);
        if (m + n > totals.sum_orders || p + packed > totals.sum_packed)
            file.fault("THE ORDER " + std::to_string(n) + " DOES NOT FIT THE SIZE FOUND WHEN THE FILE WAS FIRST READ");
        if (p + packed > INT32_MAX) file.fault("THE USER MATRICES HOLD MORE THAN 2147483647 VALUES");

        std::int32_t* frow = wi(ij(files)) + row * kMatrixFileWords;
        frow[0] = static_cast<std::int32_t>(m + 1);
        frow[1] = static_cast<std::int32_t>(m + n);
        frow[2] = static_cast<std::int32_t>(p + 1);
        frow[3] = static_cast<std::int32_t>(p + packed);

        std::int32_t* g = wi(ij(dofs)) + 2 * m;
        file.read_dofs(n, g);
        for (std::int32_t i = 0; i < n; ++i)
            if (g[2 * i + 1] == 0) g[2 * i + 1] = 1;

        double* r = wd(ij(values)) + p;
        for (std::int32_t i = 1; i <= n; ++i) {
            file.read_row(n, i, r);
            r += n - i + 1;
        }
        kv12oc(unit, name, kFormUnformatted, kStatusCloseKeep);
        m += n;
        p += packed;
    }
    if (m != totals.sum_orders || p != totals.sum_packed)
        kv0998(std::string("THE USER MATRIX FILES OF ") + (kind == 'K' ? "K2UU" : "M2UU") +
               " HOLD " + std::to_string(m) + " ROWS, " + std::to_string(totals.sum_orders) +
               " WERE FOUND WHEN THEY WERE FIRST READ");
}

}  // namespace

void UserMatrixTotals::add(std::int32_t n) {
    const std::int64_t packed = packed_size(n);
    ++files;
    sum_orders += n;
    sum_packed += packed;
    max_packed = std::max(max_packed, packed);
    max_order = std::max(max_order, n);
}

void put_name_row(std::span<std::int32_t> row, std::string_view name) {
    const std::size_t n = std::min(name.size(), row.size());
    for (std::size_t k = 0; k < row.size(); ++k)
        row[k] = k < n ? static_cast<std::int32_t>(static_cast<unsigned char>(name[k])) : ' ';
}

std::string name_from_row(std::span<const std::int32_t> row) {
    std::string s(row.size(), ' ');
    for (std::size_t k = 0; k < row.size(); ++k) s[k] = static_cast<char>(row[k] & 0xff);
    return s;
}

void kv12oc(int unit, std::string_view name, int kind, int action) {
    const std::string_view full = name.substr(0, std::min<std::size_t>(name.size(), kMatrixNameWords));
    if (full.empty() || full[0] == ' ') {
        std::string padded(full);
        padded.resize(kMatrixNameWords, ' ');
        kv0399("12OC", padded, 31101);
        kv0098();
    }
    kv0312(unit, shown_name(full), kind, 0, action);
}

std::int32_t user_matrix_order(int unit, std::string_view name) {
    kv12oc(unit, name, kFormUnformatted, kStatusOld);
    MatrixFile file(unit, shown_name(name));
    const std::int32_t n = file.read_order();
    kv12oc(unit, name, kFormUnformatted, kStatusCloseKeep);
    return n;
}

void kv12km(const UserMatrixTotals& kfiles, const UserMatrixTotals& mfiles, int kunit, int munit,
            int& ierr) {
    ierr = 0;
    read_kind('K', kfiles, kunit, kFirstUserMatrixId);
    read_kind('M', mfiles, munit, kFirstUserMatrixId - kfiles.files);
}

void kv12pu(int unit, int nk, int nm) {
    auto list = [&](const char* table, const char* label, int n) {
        if (n <= 0) return;
        const std::string name(table);
        for (int j = 0; j < n; ++j) {
            const std::string text = name_from_row(
                std::span<const std::int32_t>(wi(ij(name)) + static_cast<std::int64_t>(j) * kMatrixNameWords,
                                              kMatrixNameWords));
            unit_write(unit, std::string(" ") + label + text);
        }
    };
    list("K2UUI", "K2UU =", nk);
    list("M2UUI", "M2UU =", nm);
}

}  // namespace kelvora
