// Record streams over the file layer: element records, record sets of
// vectors, sparse-matrix records and result stores.
//
// Element record streams are direct-access files (kv0315) with one record per
// element: n 4-byte integers (the location vector), then the packed matrix
// (na doubles) and the element load vectors (nb x n doubles).
// Record sets split a vector of N doubles with 2N > 262144 words into
// NIREC = ceil(2N / 262144) physical records of KEQ = ceil(N / NIREC)
// doubles; logical record r occupies physical records (r-1)*NIREC+1 ..
// r*NIREC. The caller keeps the set's four state words.
// Result stores are either an in-core named array of the data manager
// (reached by its name) or a direct-access file on a unit.
// Every I/O failure prints the file layer's message under the routine's tag
// and ends the run through the fatal stop.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvora {

// Words of a record-set physical record at most.
constexpr std::int64_t kMaxRecordWords = 262144;

// Reads (op 1, any op but 2) or writes (op 2) element record rec of unit:
// kind <= 1 the location vector alone; 2 also the matrix when na > 0; >= 3
// also the nb load vectors of n doubles when nb > 0 (following the location
// vector directly when na <= 0). Errors 32001 / 32002 (tag "03EL"). DIAG 03
// >= 6 prints " ELEMENT #" and "    LM ="; >= 9 also " K OR M=" and
// "     F =".
void kv03el(std::int32_t* lm, double* a, double* b, int n, int na, int nb, int rec, int kind,
            int op, int unit);
// Geometric stiffness record (e - 1) * nb + b of m doubles: mode 2 writes,
// 1 reads. Errors 32001 / 32002 (tag "03KG"); DIAG 03 >= 6 prints
// " ELEMENT #", ", ILL6 = " and " KG    =".
void kv03kg(double* buf, int m, int e, int b, int nb, int mode, int unit);

// The state words of a record set, kept by its owner between calls.
struct RecordSetState {
    std::int32_t nrec = 0;   // logical records (0: set not open)
    std::int32_t nirec = 0;  // physical records per logical record
    std::int32_t keq = 0;    // values per physical record
    std::int32_t neqo = 0;   // vector length at open
};

// Record set of fixed-length vectors of doubles on the direct-access file
// job "." ext. op 0 opens a set of irec logical records of n values (an
// earlier file of that name is replaced); op 1 reads / op 2 writes nvec
// vectors (n apart in buf) at records irec, irec + inc, ...; op -k hands
// status k to kv0315 for the set's file (1 reopen, 5 close keep, 6 close
// delete, 9 delete), k >= 6 also clears nrec and neqo, and -6 / -9 on a set
// that is not open do nothing; op >= 3 transfers nothing. Errors (each
// printed under tag with ext, then the fatal stop; ierr receives the code):
// 30811 open of an open set, 30812 close of a set not open, 30813 record
// beyond nrec, 30814 nirec below 1, 30815 n differs from the open length,
// 30816 a first record below 1 or an invalid size, 30817 read and 30818
// write failure.
void kv03db(int irec, double* buf, int n, int nvec, int inc, int unit, int op,
            std::string_view tag, std::string_view ext, RecordSetState& st, int& ierr);
// The same for vectors of any length up to the open length (30819 when
// longer); only the pieces that start below n are moved, the last shortened.
void kv03dc(int irec, double* buf, int n, int nvec, int inc, int unit, int op,
            std::string_view tag, std::string_view ext, RecordSetState& st, int& ierr);
// The integer twin of kv03db: records of n 4-byte integers, split when n >
// 262144 words.
void kv03it(int irec, std::int32_t* buf, int n, int nvec, int inc, int unit, int op,
            std::string_view tag, std::string_view ext, RecordSetState& st, int& ierr);

// One unformatted sequential record: op 2 writes, any other op reads; kind 3
// n integers then n doubles, kind 2 n integers and one double, other kinds n
// integers. n <= 0 moves nothing of the arrays (an empty record). A read may
// take less than the record holds. Errors 32201 / 32202 (tag "03SP").
void kv03sp(std::int32_t* irow, double* val, int n, int kind, int op, int unit);
// Reads one sequential record of n row indices and n doubles: the indices
// into rows, value k into x[(rows[k] - 1) * stride] (stride 2 for complex
// buffers; xlen values of x are available). A row outside x is an error.
// Errors 32201 (tag "03SC").
void kv03sc(int unit, int n, std::int32_t* rows, double* x, std::int64_t xlen, int stride);

// Result store readers and writers. store is the name of the in-core named
// array (read only when the in-core flag says so).
//
// Places the v values of column c of record rec in row c of dest (rows of w
// doubles): in core from doubles ((rec-1)*ncol + (c-1))*v of the store; from
// file by reading the first v*c doubles of the record into dest and spreading
// them to rows of w (from the last backwards). Nothing for v <= 0. Error
// 32101 (tag "03RS").
void kv03rs(std::string_view store, double* dest, int incore, int rec, int v, int c, int ncol,
            int w, int unit);
// The double at position p of row f of record rec (rows of width doubles,
// nrows per record): in core element ((rec-1)*nrows + (f-1))*width + p,
// otherwise read the first width*f doubles into buf. A failed read adds 1 to
// nerr and ends the run (32101, tag "03R1").
void kv03r1(std::string_view store, double* buf, double& value, int flag, int rec, int p, int f,
            int width, int nrows, int unit, int& nerr);
// One value of block f of a complex result record by component code comp
// (range m, h = m / 2): 1..h magnitude, h+1..m phase in degrees [0, 360),
// m+1..m+h real part, above m+h imaginary part; comp is overwritten with the
// block position. In core (flag > 0) the block starts at double
// (rec-1)*nf*width + (f-1)*width, else the first f*width doubles are read
// into buf. Error 32101 (tag "03RD").
void kv03rd(std::string_view store, double* buf, double& value, int flag, int rec, int& comp,
            int f, int width, int m, int nf, int unit, int& nerr);
// Writes one result record of length doubles: mode 1 into the store at
// doubles (rec-1)*length+1 .. rec*length (nothing for length <= 0), other
// modes as record rec of the direct-access file on unit (32102, tag "03WS").
void kv03ws(std::string_view store, const double* buf, int mode, int rec, int length, int unit);
// Stores columns first..last of complex rows (re, im: n values per column,
// column j at (j-1)*n) as record rec of a complex set of ncol columns of 2n
// doubles: switch 1 in core, else through the file (the record's earlier
// columns are read back into work first). Errors 32101 / 32102 (tag "03W2").
// DIAG 45 == 5 lists every stored column.
void kv03w2(std::string_view store, const double* re, const double* im, double* work, int sw,
            int rec, int n, int ncol, int first, int last, int unit);
// The same for real PSD columns of n doubles (column j of block at (j-1)*n).
void kv03wr(std::string_view store, const double* block, double* work, int sw, int rec, int n,
            int ncol, int first, int last, int unit);
// Raw transfer of n doubles of record rec of a direct-access unit: mode 1
// reads, 2 writes; status 0, the I/O status, or 999 for another mode.
// Reports nothing itself.
void kv03v1(double* buf, std::int64_t n, std::int64_t rec, int unit, int mode, int& status);

}  // namespace kelvora
