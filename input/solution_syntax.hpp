// The syntax check of solution control statements.
//
// kv12cc decides whether a statement, already split into fields by the
// statement parser kv12is, has one of the forms its statement accepts. It
// reads the fields only: it stores, prints and counts nothing. The caller
// reports a non-zero code through kv1299 with the statement named in the
// first integer argument (100 plus the statement's entry) and adds 1 to its
// error count.
//
// The forms are rows of a table (solution_syntax.cpp): one row per group of
// statements that share a form. Words in the forms are compared on their
// leading characters, upper-cased and blank-padded to the number of
// characters the row gives (APRINT = FIRSTS is FIRST over five characters).
#pragma once

#include "input/card_fields.hpp"

namespace kelvora {

// Message codes of kv12cc.
inline constexpr int kSyntaxAccepted = 0;
inline constexpr int kSyntaxWrong = 120003;       // the statement has no accepted form
inline constexpr int kSyntaxLongMatrix = 129517;  // K2GG ... P2G: matrix name over 8 characters

// Checks one statement.
//   code      its entry in the statement code list ICARD$ (1..96, the entry
//             code less 100; 0 a continuation line)
//   previous  the entry of the last statement line before it (a
//             continuation line after SET, previous 1, is checked as a SET
//             member line; after anything else it is accepted)
//   fields    the statement's fields (INDX, IVAL, RVAL, CVAL)
//   nfield    the number of fields the parser returned
//   msgcode   out: 0 accepted, 120003 wrong form, 129517 a matrix name of
//             more than 8 characters
// Codes without a form of their own (DVSHAPE, ECHOON, ECHOOFF, STATLOAD,
// DVBASIS, MAXLINE, SDISPLACE, SEALL, SUPER, UFDISP, UFVELO, UFACCE,
// UFCONTRIB, ESLOAD, anything outside 0..96) are accepted.
void kv12cc(int code, int previous, const CardFields& fields, int nfield, int& msgcode);

// The same, returning the message code.
int kv12cc(int code, int previous, const CardFields& fields, int nfield);

}  // namespace kelvora
