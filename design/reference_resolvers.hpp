// Reference resolvers shared by the cross-reference steps of the analysis
// model and of the design model: they replace identification numbers held
// in tables by internal positions, reorder rows that reference each other
// and report undefined, duplicated and inconsistent references.
//
// Every table is a run of rows of nw 32-bit integers (row r, column c at
// table[(r-1)*nw + (c-1)]), passed as a span with its row length and row
// count; rows and columns count from 1. A reference of 0 or less means "no
// reference" unless a routine says otherwise. Every reported fault adds 1 to
// the caller's error counter (never cleared here); no routine stops the run.
// Undefined references print the 129999 header under the routine's name and
// the line "UNDEFINED <kind> #<id> REFERENCED IN <entry>" on the main output.
// Nothing is read or written outside the spans; a count larger than its span
// holds is cut to the rows the span holds.
//
// The property lookups kv1246 and kv1256 live in
// input/design_property_lookup.hpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// A target table of the linear-search resolvers: its words, row length,
// row count, value column and key column.
struct ResolverTable {
    std::span<const std::int32_t> t;
    int nw = 0;
    int n = 0;
    int val = 1;
    int key = 2;
};

// Column c of every row of R (row length rw, rn rows): a positive id is
// searched from row 1 of T (tw, tn) in key column k and replaced by that
// row's column v. Not found (also with T empty): header "KV12N4", the
// undefined line, one error; the field keeps the id. Called by the analysis
// cross-reference (EIGR normalisation grids against IDGRID) and by the
// design cross-reference on whole referencing columns.
void kv12n4(std::string_view kind, std::span<const std::int32_t> t, int tw, int tn, int v, int k,
            std::string_view entry, std::span<std::int32_t> r, int rw, int rn, int c, int& nerr);

// As kv12n4 for the n entries of a plain list; an entry not found becomes 0
// (header "KV12N3"). Used by the design cross-reference on term lists.
void kv12n3(std::string_view kind, std::span<const std::int32_t> t, int tw, int tn, int v, int k,
            std::string_view entry, std::span<std::int32_t> list, int n, int& nerr);

// As kv12n4 for one word `c` of one row; an id not found becomes 0
// (header "KV12N8"). Used for single references such as GRDPNT and by the
// topology cross-reference.
void kv12n8(std::string_view kind, std::span<const std::int32_t> t, int tw, int tn, int v, int k,
            std::string_view entry, std::span<std::int32_t> row, int c, int& nerr);

// One reference, element c of vec, searched in A, then B, then C: the value
// becomes A(val), or rows(A) + B(val), or -C(val). 0 is left alone; a
// negative reference or one found nowhere becomes 0 with header "KV12N5",
// the undefined line and one error. Used for the DOBJ response.
void kv12n5(std::string_view kind, const ResolverTable& a, const ResolverTable& b,
            const ResolverTable& c, std::string_view entry, std::span<std::int32_t> vec, int elem,
            int& nerr);

// As kv12n5 for the reference in word 2 of row l of a table of 5-word rows;
// the value goes to word 1, word 2 keeps the reference (0 on failure),
// header "KV12NR". Used for each DMATCH row.
void kv12nr(std::string_view kind, const ResolverTable& a, const ResolverTable& b,
            const ResolverTable& c, std::string_view entry, std::span<std::int32_t> table, int l,
            int& nerr);

// The loadcase numbering of kv12n6 and kv12nl: loadcase records ISUB
// (isubw words each, analysis type in word 22), the loadcase directory IDSUB
// and the combination directory ISUBC (2 words per row, id in word 2, both
// ascending on it), the pointer table (2 words per loadcase, word 2 the
// position among the loadcases of its analysis type), and the counts: s
// static subcases, l2..l5 loadcases of analysis types 2..5, k static
// loadcases with the subcase combinations (kvc12a words 66 and 69).
struct LoadcaseNumbering {
    std::span<const std::int32_t> isub;
    int isubw = 0;
    std::span<const std::int32_t> idsub;
    int nsub = 0;
    std::span<const std::int32_t> isubc;
    int ncomb = 0;
    std::span<const std::int32_t> pointers;
    int s = 0, l2 = 0, l3 = 0, l4 = 0, l5 = 0, k = 0;
};

// Replaces the loadcase id in word 3 of `record` by its global loadcase
// position (static subcases, combinations, then analysis types 2..6). 0 is
// left alone; transient loadcases give 129379, an unknown id 120026 (one
// error each, nothing stored). Used for the DOBJ and TOBJ loadcase.
void kv12n6(const LoadcaseNumbering& lc, std::span<std::int32_t> record, int& nerr);

// As kv12n6 for the loadcase id in word 4 of row l of `table` (row length
// nw); the position goes to word 3 of the row. Used for DMATCH and TINDEX.
void kv12nl(const LoadcaseNumbering& lc, std::span<std::int32_t> table, int nw, int l,
            int& nerr);

// Property references in columns c1..c2 of every row of `conn` (connw,
// nconn rows) of property type `type_name` ("PROPERTY" for any type): each
// positive id is looked up in the property directory (kv1246 with mode
// `sel` and the type code as wanted value) and replaced by the directory
// row's column valcol. Not found or ambiguous: header "KV1253", line
// "UNDEFINED <type> #<id> REFERENCED IN <entry> #<own id>" (own id: column
// idcol of the same row of `ids`, row length idw), field 0, one error. A
// type name with no code (other than "PROPERTY") gives 129435 and one error
// and the work goes on. Called by the element cross-reference for each
// element kind's property column.
void kv1253(std::string_view type_name, std::span<const std::int32_t> idprop, int nw, int nrow,
            int valcol, int keycol, int sel, std::string_view entry, std::span<std::int32_t> conn,
            int connw, int nconn, int c1, int c2, std::span<const std::int32_t> ids, int idw,
            int idcol, int& nerr);

// As kv1253 on column c of a relation table (relw, nrel rows), the wanted
// property type of row i coming from its word 1 n: 2 (PBAR) for n 1..11, 3
// (PSHELL) for n 12..14, from n = 15 on word 1 of row n of the library
// property table `lib` (libw, nlib rows); header "KV1257", the type printed
// being `kind`. Used for the DVPROP3 property ids.
void kv1257(std::string_view kind, std::span<const std::int32_t> idprop, int nw, int nrow,
            int valcol, int keycol, int sel, std::string_view entry, std::span<std::int32_t> rel,
            int relw, int nrel, int c, std::span<const std::int32_t> ids, int idw, int idcol,
            std::span<const std::int32_t> lib, int libw, int nlib, int& nerr);

// Moves the rows of A (aw, n rows; ids in column 2) whose id is referenced
// in column bc of some row of B (bw, bn rows) to the end, exchanging rows in
// A (its first 2 words), D (dw doubles per row, its first 5), E (ew words,
// its first 8) and F (one word per row) together. Used to put the DLINK
// dependent design variables behind the independent ones.
void kv12n1(std::span<std::int32_t> a, int aw, int n, std::span<const std::int32_t> b, int bw,
            int bn, int bc, std::span<double> d, int dw, std::span<std::int32_t> e, int ew,
            std::span<std::int32_t> f);

// Copies the n doubles of x to scratch s, then for each row i of A (aw, m
// rows) from s0 + 1 to m sets x(i - s0) to s(j), j the first row of B (bw,
// n rows) whose column 1 equals A(2, i). Puts the DLINK constants into the
// order of the moved dependent design variables.
void kv12n2(std::span<double> x, std::span<double> s, std::span<const std::int32_t> b, int bw,
            std::span<const std::int32_t> a, int aw, int n, int m, int s0);

// Rebuilds table P (2 words per row, r rows; o is a save table of the same
// shape) so that the row for the response referenced by column c of row i
// of Q (qw) goes to row j of R1 (its key k1, m1 rows) or m1 + j of R2 (k2,
// m2 rows). A response in neither: header "KV12N7", its lines, one error.
void kv12n7(std::string_view kind, std::span<std::int32_t> p, int r, std::span<std::int32_t> o,
            std::span<const std::int32_t> q, int qw, int c, std::string_view resp,
            std::span<const std::int32_t> r1, int r1w, int k1, int m1,
            std::span<const std::int32_t> r2, int r2w, int k2, int m2, int& nerr);

// Design-variable link checks on the link table L (3 words per DLINK: the
// dependent variable and the first and last positions of its terms in
// `terms`), against the directory dir (2 words: internal number, id; ndir
// rows) for the printed ids: 120019, 120022, 120023.
void kv12n9(std::span<const std::int32_t> links, int nlink, std::span<const std::int32_t> terms,
            int nterm, std::span<const std::int32_t> dir, int ndir, int& nerr);

// Duplicated design-variable ids: sorts dir (2 words per row, n rows) on
// word 1, then reports every later row repeating the id of one of the first
// n - m rows (120020, independent) or of one of the last m rows (120021,
// dependent), one error per pair.
void kv12nz(std::span<std::int32_t> dir, int n, int m, int& nerr);

// Every pair of rows with the same value in column col: 120027 with the
// value and the entry code.
void kv12nc(std::span<const std::int32_t> table, int nw, int nrow, int col, int entry_code,
            int& nerr);

}  // namespace kelvora
