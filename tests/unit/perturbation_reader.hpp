// A reader of the perturbation (DVG) files for the tests: the records of
// the binary forms (4-byte little-endian record lengths around the data) and
// the lines of the text forms, and a builder of expected binary records.
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::dvg_test {

using Bytes = std::vector<unsigned char>;

inline std::uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline Bytes file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The records of a binary file. error tells the first damage: a record
// whose two length words differ, a record running past the end of the file,
// or bytes left over after the last record.
struct RecordFile {
    std::vector<Bytes> records;
    std::string error;
};

inline RecordFile read_records(const std::filesystem::path& path) {
    RecordFile out;
    const Bytes all = file_bytes(path);
    std::size_t at = 0;
    while (at < all.size()) {
        const std::string where = "record " + std::to_string(out.records.size() + 1);
        if (all.size() - at < 4) {
            out.error = where + ": bytes left over after the last record";
            return out;
        }
        const std::uint32_t len = le32(all, at);
        if (all.size() - at - 4 < static_cast<std::size_t>(len) + 4) {
            out.error = where + ": runs past the end of the file";
            return out;
        }
        const std::uint32_t tail = le32(all, at + 4 + len);
        if (tail != len) {
            out.error = where + ": length words " + std::to_string(len) + " and " + std::to_string(tail);
            return out;
        }
        out.records.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                 all.begin() + static_cast<std::ptrdiff_t>(at + 4 + len));
        at += 8 + len;
    }
    return out;
}

// The lines of a text file without their line ends.
inline std::vector<std::string> read_lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Builds the bytes of one expected record, little-endian.
class Record {
public:
    Record& i(std::int32_t v) { return put(std::bit_cast<std::uint32_t>(v), 4); }
    Record& f(float v) { return put(std::bit_cast<std::uint32_t>(v), 4); }
    Record& d(double v) { return put(std::bit_cast<std::uint64_t>(v), 8); }
    Record& ints(std::initializer_list<std::int32_t> values) {
        for (std::int32_t v : values) i(v);
        return *this;
    }
    // Text blank-padded to n characters.
    Record& text(std::string_view s, std::size_t n) {
        std::string t(s);
        t.resize(n, ' ');
        b_.insert(b_.end(), t.begin(), t.end());
        return *this;
    }
    const Bytes& bytes() const { return b_; }
    operator Bytes() const { return b_; }

private:
    Record& put(std::uint64_t v, int n) {
        for (int k = 0; k < n; ++k) b_.push_back(static_cast<unsigned char>(v >> (8 * k)));
        return *this;
    }
    Bytes b_;
};

inline Bytes ints(std::initializer_list<std::int32_t> values) { return Record().ints(values); }

}  // namespace kelvora::dvg_test
