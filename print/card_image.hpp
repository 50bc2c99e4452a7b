// Card images of bulk data entries: the field writers that build an 80-column
// line in the deck's own fixed-field form, the writer that lists or files a
// finished line, and the pager of table listings.
//
// Field layouts: 0 small fields (field n in columns 8n-7..8n, n = 1..10);
// 1 large fields (fields 2..5 in columns 9-24, 25-40, 41-56, 57-72 of the
// first line, fields 6..9 in the same slots of the continuation line; field 1
// and 10 are not written); any other layout writes nothing.
// Write modes of the number writers: 0 always writes; 1 writes only a
// non-zero value (reals: |value| > 1.0e-15); any other mode never writes.
// Echo forms of kv15wt: 0 and 1 list under a centred title repeated on every
// page (1 with the card ruler), 2 lists indented without titles, 3 lists flush
// left without titles, 100 writes to the updated input deck file.
#pragma once

#include <span>
#include <string_view>

namespace kelvora {

inline constexpr int kCardWidth = 80;

// Places text left-justified and blank-padded in the field (cut to the field
// when longer).
void kv15cc(std::string_view text, std::span<char> line, int field, int layout);
// Places an integer right-justified in the field; a value wider than the
// field fills it with asterisks.
void kv15ci(int value, std::span<char> line, int field, int layout, int mode);
// Places a real as kv04rx text of the field's width.
void kv15cr(double value, std::span<char> line, int field, int layout, int mode);
// Fills text with the kv04rx text of value (width text.size()) when it
// differs from reference by more than tolerance, else with blanks.
void kv15wr(double value, double reference, double tolerance, std::span<char> text);
// Writes one card image (trailing blanks removed) in the given echo form,
// with the title logic of kv15hp for forms other than 3 and 100.
void kv15wt(std::span<const char> line, std::string_view title, int title_length, int form,
            int new_page, int& counter, int limit);
// Starts paging a list of total rows: first 1, last min(per_page, total).
void kv15ct(int total, int per_page, int& first, int& last);
// Next page of the list: 0 when last already equals total, else moves
// first and last on by per_page (last at most total) and returns 1.
int kv15sc(int total, int per_page, int& first, int& last);

}  // namespace kelvora
