// The field arrays through which every reader of the input deck sees one card
// or statement: RVAL (real value), IVAL (integer value), CVAL (text) and INDX
// (kind), one element per field, the same index in all four, counted from 1.
//
// Two sizes are in use:
//   bulk-data readers            20 fields, CVAL texts of 16 characters
//   executive / solution readers 40 fields, CVAL texts of 20 characters
// A bulk card uses fields 1 (name) to 10 (continuation field).
//
// Kinds (INDX): 0 empty, 1 real, 2 integer, 3 text. Every field has a text:
// a number's CVAL holds the digits as written. CVAL texts are blank-padded to
// LCVAL characters and are stored in place (no allocation per field).
//
// Access outside 1..size() throws std::out_of_range, so a reader can never
// write past the arrays.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvora {

// Field kinds held in INDX.
inline constexpr int kFieldEmpty = 0;
inline constexpr int kFieldReal = 1;
inline constexpr int kFieldInteger = 2;
inline constexpr int kFieldText = 3;

class CardFields {
public:
    // Largest capacity of any reader.
    static constexpr int kMaxFields = 40;
    static constexpr int kMaxText = 20;
    // The bulk-data readers (limits of kv12i3).
    static constexpr int kBulkFields = 20;
    static constexpr int kBulkText = 16;
    // The executive and solution control readers.
    static constexpr int kStatementFields = 40;
    static constexpr int kStatementText = 20;

    // nfields in 1..kMaxFields, lcval in 1..kMaxText.
    explicit CardFields(int nfields = kBulkFields, int lcval = kBulkText)
        : n_(nfields), lc_(lcval) {
        if (nfields < 1 || nfields > kMaxFields || lcval < 1 || lcval > kMaxText)
            throw std::out_of_range("CardFields: capacity out of range");
        clear();
    }
    static CardFields bulk() { return CardFields(kBulkFields, kBulkText); }
    static CardFields statement() { return CardFields(kStatementFields, kStatementText); }

    // Number of fields held (NIVAL = NRVAL = NCVAL) and text length (LCVAL).
    int size() const { return n_; }
    int lcval() const { return lc_; }

    double& rval(int k) { return rval_[index(k)]; }
    double rval(int k) const { return rval_[index(k)]; }
    std::int32_t& ival(int k) { return ival_[index(k)]; }
    std::int32_t ival(int k) const { return ival_[index(k)]; }
    std::int32_t& indx(int k) { return indx_[index(k)]; }
    std::int32_t indx(int k) const { return indx_[index(k)]; }

    // The LCVAL characters of field k, blank-padded.
    std::string_view cval(int k) const { return {text_[index(k)].data(), static_cast<std::size_t>(lc_)}; }
    // The text without trailing blanks.
    std::string_view cval_trimmed(int k) const {
        std::string_view v = cval(k);
        std::size_t e = v.find_last_not_of(' ');
        return e == std::string_view::npos ? std::string_view{} : v.substr(0, e + 1);
    }
    // Writable characters of field k (LCVAL of them).
    char* cval_data(int k) { return text_[index(k)].data(); }
    // Replaces the text of field k: cut to LCVAL characters, blank-padded.
    void set_cval(int k, std::string_view s) {
        char* d = cval_data(k);
        std::size_t m = std::min(s.size(), static_cast<std::size_t>(lc_));
        std::copy_n(s.data(), m, d);
        std::fill(d + m, d + lc_, ' ');
    }
    // Writes s over the first characters of field k, leaving the rest as it is.
    void put_cval(int k, std::string_view s) {
        char* d = cval_data(k);
        std::size_t m = std::min(s.size(), static_cast<std::size_t>(lc_));
        std::copy_n(s.data(), m, d);
    }

    // Stores one field at once: values, kind and text.
    void set(int k, int kind, double r, std::int32_t i, std::string_view text) {
        indx(k) = kind;
        rval(k) = r;
        ival(k) = i;
        set_cval(k, text);
    }

    // kv12i4: all kinds and values 0, all texts blank.
    void clear() {
        const auto n = static_cast<std::size_t>(n_);
        std::fill_n(rval_.begin(), n, 0.0);
        std::fill_n(ival_.begin(), n, 0);
        std::fill_n(indx_.begin(), n, 0);
        for (std::size_t k = 0; k < n; ++k) text_[k].fill(' ');
    }

    // Raw arrays (element 0 is field 1) for routines that walk them.
    double* rval_data() { return rval_.data(); }
    std::int32_t* ival_data() { return ival_.data(); }
    std::int32_t* indx_data() { return indx_.data(); }
    const double* rval_data() const { return rval_.data(); }
    const std::int32_t* ival_data() const { return ival_.data(); }
    const std::int32_t* indx_data() const { return indx_.data(); }

private:
    std::size_t index(int k) const {
        if (k < 1 || k > n_) throw std::out_of_range("CardFields: field " + std::to_string(k) + " out of range");
        return static_cast<std::size_t>(k - 1);
    }

    int n_;
    int lc_;
    std::array<double, kMaxFields> rval_{};
    std::array<std::int32_t, kMaxFields> ival_{};
    std::array<std::int32_t, kMaxFields> indx_{};
    std::array<std::array<char, kMaxText>, kMaxFields> text_{};
};

}  // namespace kelvora
