// Field type checking of bulk data card images.
//
// A bulk data reader names, for every field of a card image, what the
// entry's format allows there with a type code of up to six upper-case
// characters (blank-filled): REA, RGT0B, INTE, IGT0B, I1C6, BCD, THRU, ANY
// and the rest of a closed vocabulary of 78 codes (field_type_codes()).
// kv12ck compares fields 2..10 with their codes and reports every field that
// does not fit with message 129002 and the expected kind of value.
//
// Acceptance follows from character positions of the code:
//  - a real is taken by REA..., by RIGT0B, RIGE0B, RI1T3B, RI0TMB, and by
//    RGT/RGE/RLT/RLE/RNE/REQ (> 0, >= 0, < 0, <= 0, not 0, = 0) and ANY in
//    characters 1-3;
//  - an integer by INT (characters 1-3 or 4-6: any), IGT (1-3, 2-4, 4-6:
//    >= 1), IGE (same places: >= 0), I0T1 (0, 1), I1T3 (1-4 or 2-5: 1..3),
//    I1T6 (1..6), I0T6 (0..6), I1C6 and I1C6B0 (0 or a component code),
//    I7O1C6 (7, 0 or a component code), IEM1 (-1), RI0TMB (0..1000000),
//    IM1GT (-1 or >= 1), IM1GE (>= -1), ANY;
//  - a text or blank by BCD (the code, or characters 4-6) and a fifth
//    character C (any), THB in characters 4-6 (blank or THRU), BLNK (blank;
//    anything while the DIAG level of module 5 is not 0), a fifth or sixth
//    character B (blank), ANY (anything), THRU (a text beginning with THRU
//    in any case), NBC (a text that does not begin with a blank).
// An empty field counts as a text whose first character is blank.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/card_fields.hpp"

namespace kelvora {

// The ten type codes of one card image, one per field 1..10 (code 1, the
// entry name or "+", is not examined).
using FieldTypeCodes = std::array<std::string_view, 10>;

// One code of the vocabulary and the text printed as the expected value when
// a field fails it (ANY never fails and has no text).
struct FieldTypeCode {
    std::string_view code;
    std::string_view expected;
};

// The 78 type codes in the order real, real-or-integer, real-integer-or-blank,
// integer, text.
std::span<const FieldTypeCode> field_type_codes();

// The expected-value text of a type code (trailing blanks of the code are
// ignored); empty for a code outside the vocabulary.
std::string_view field_type_expected(std::string_view type);

// Whether the field k (kind, value, text as in CardFields) satisfies the
// type code. A field kind outside 0..3 is a programming error (FatalStop).
bool field_fits_type(const CardFields& fields, int k, std::string_view type);

// Checks fields 2..10 of a card image against types[1..9] and returns the
// number of bad fields. Each bad field gets message 129002 (KV12CK, with the
// entry code and the field number) and the expected-value lines on the
// printed output. A field kind outside 0..3 prints the programming-error
// lines and ends the run (FatalStop).
int kv12ck(int entry_code, const CardFields& fields, const FieldTypeCodes& types);
inline void kv12ck(int entry_code, const CardFields& fields, const FieldTypeCodes& types,
                   int& nbad) {
    nbad = kv12ck(entry_code, fields, types);
}

// A grid reference that names a scalar point: with a non-empty list and a
// component other than 0, looks the id up in the ascending scalar point list.
// Found: message 129094 (KV1220) and an error count of 1. position receives
// the id's row (1-based) or 0. iarg[0] holds the caller's entry code; iarg[1]
// receives the id. Returns the error count.
int kv1220(int id, int component, std::span<const std::int32_t> spoints, int& position,
           std::span<int> iarg);
inline void kv1220(int id, int component, std::span<const std::int32_t> spoints, int& position,
                   std::span<int> iarg, int& nerr) {
    nerr = kv1220(id, component, spoints, position, iarg);
}

// A reference with component 0 must name an existing scalar point: for an id
// other than 0 and component 0, the id is looked up; not found (or an empty
// list) gives message 129412 (KV1221) and an error count of 1. Any other
// case does nothing. position receives the row or 0. iarg as for kv1220.
// Returns the error count.
int kv1221(int id, int component, std::span<const std::int32_t> spoints, int& position,
           std::span<int> iarg);
inline void kv1221(int id, int component, std::span<const std::int32_t> spoints, int& position,
                   std::span<int> iarg, int& nerr) {
    nerr = kv1221(id, component, spoints, position, iarg);
}

// Reports a positive message code of a sub-check: adds 1 to nerr, stores
// value as iarg[0] and prints the message under routine through kv1299. A
// code of 0 or less does nothing.
void kv1295(std::string_view routine, int code, int& nerr, int value, std::span<int> iarg,
            std::span<const double> rarg = {});

}  // namespace kelvora
