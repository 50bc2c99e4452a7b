// Services shared by the cross-reference steps of the input phase: numbering,
// sorting and checking id tables, replacing referenced ids by positions,
// registering entry kinds in a directory, and their messages.
//
// Every table is a run of rows of nw 32-bit integers (row r, column c at
// table[(r-1)*nw + (c-1)]), passed as (table, row length, row count); rows
// and columns count from 1. An error adds 1 to the caller's counter; no
// service stops the run. A field of zero or less holds "blank" or a flag.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvora {

// Writes 1..nrow into the position column (each row's place before the
// sort), sorts the rows ascending on the key column and reports every
// repeated key (message 129934 under the given entry name).
void kv1230(std::string_view entry, std::int32_t* table, int nw, int nrow, int poscol,
            int keycol, int& ierr);

// Replaces every positive field in columns c1..c2 of the referencing table by
// the value column of the id table's row holding it in its key column (the
// id table ascends on that column). An id not found is reported (129999 under
// "KV1231", naming the owner id of the referencing row: column owncol of
// row i of the owner table), becomes 0 and counts one error. The owner
// table's row count is not read.
void kv1231(std::string_view kind, const std::int32_t* id, int idnw, int idn, int valcol,
            int keycol, std::string_view entry, std::int32_t* ref, int refnw, int refn, int c1,
            int c2, const std::int32_t* owner, int ownnw, int ownn, int owncol, int& ierr);

// Registers rows 1..kn of a kind id table in directory rows s..s+kn-1 and
// links both: kind column krow gets i, kind column kpos gets the directory's
// column dpos of row s+i-1; the directory row gets i in column drow, the
// kind's id (column kid) in column did and the type code in column dtype.
// When s+kn-1 exceeds the directory capacity dcap, nothing is written,
// message 129932 is issued and one error counted.
void kv1232(std::string_view entry, std::int32_t* kind, int knw, int kn, int krow, int kid,
            int kpos, int type, std::int32_t* dir, int dnw, int dcap, int s, int drow, int did,
            int dpos, int dtype, int& ierr);

// For each owner row i with 0 < a <= b (a, b the owner's columns first and
// last), resolves column mcol of member rows a..b against the id table.
// An undefined id is reported (129999 under "KV1233", naming the owner id in
// column 2 of row i of the two-column owner id list), becomes 0 and counts
// one error. Does nothing when enable is 0 or the owner table is empty.
void kv1233(std::string_view kind, const std::int32_t* id, int idnw, int idn, int valcol,
            int keycol, std::string_view owner_entry, const std::int32_t* owner, int ownw,
            int own, int first, int last, const std::int32_t* owner_ids,
            std::string_view member_entry, std::int32_t* member, int mnw, int enable, int mcol,
            int& ierr);

// Reports (129934) every key equal to the key of the row before it, one
// error each; the table is expected sorted on the key column.
void kv1234(std::string_view entry, const std::int32_t* table, int nw, int nrow, int keycol,
            int& ierr);

// As kv1231, but a field of zero or less also becomes 0, every field made 0
// (blank, flag or undefined) counts in ncleared, and an undefined id is
// reported (under "KV1236", counted in nmsg) only at DIAG 5 or more of module
// 12. Never counts an error.
void kv1236(std::string_view kind, const std::int32_t* id, int idnw, int idn, int valcol,
            int keycol, std::string_view entry, std::int32_t* ref, int refnw, int refn, int c1,
            int c2, const std::int32_t* owner, int ownnw, int ownn, int owncol, int& ncleared,
            int& nmsg);

// Messages 129932 (iarg: required rows, capacity) and 129934 (iarg: the
// repeated id) under the entry name; any other code prints the
// undefined-code line.
void kv1297(std::string_view entry, int code, const int* iarg);

}  // namespace kelvora
