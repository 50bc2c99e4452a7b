// Ordered value lists built from entries that define a set of reals piece by
// piece: the excitation frequencies of every FREQ set and the allowed
// discrete values of every referenced DVSET set. The lists of all sets lie
// one after another in one real array; a pair of integers per set gives the
// position (from 1) of its first value and its number of values.
//
// Tables are the named arrays of the input phase, passed as spans over their
// words (row r, column c of a table of row length nw at (r-1)*nw + c-1). A
// span too short for the counts passed beside it, or an entry whose value
// positions lie outside its value array, is a wrong call and ends the run.
// A set whose values would pass the capacity of the list array is reported
// before anything of it is written.
#pragma once

#include <cstdint>
#include <span>

namespace kelvora {

// Frequency lists, called by the input phase at the end of the
// cross-reference (after the frequency-response references have put the
// internal set number into column 1 of IFREQ, IFREQ1 and IFREQ2) when the
// run has frequency-response loadcases:
//   IFREQ (3: set, first and last position in FREQS) with FREQS (values),
//   IFREQ1 (2: set, NDF) with FREQ1 (2 reals: F1, DF), IFREQ2 (2: set, NF)
//   with FREQ2 (2 reals: F1, F2), IDFREQ (2: set number, set id).
// Fills IGFREQ (2 per set: first position, count) and RGFREQ (capacity
// lgfreq values). nfreqs, nfreq1, nfreq2: entry counts; lfreqs: the FREQS
// length; nfqset: the number of sets. nused receives the number of
// frequencies stored (the new RGFREQ length); ierr is set to the errors.
void kv12fq(std::span<const std::int32_t> ifreq, std::span<const double> freqs,
            std::span<const std::int32_t> ifreq1, std::span<const double> freq1,
            std::span<const std::int32_t> ifreq2, std::span<const double> freq2,
            std::span<const std::int32_t> idfreq, std::span<std::int32_t> igfreq,
            std::span<double> rgfreq, int nfreqs, int lfreqs, int nfreq1, int nfreq2, int nfqset,
            int lgfreq, int& nused, int& ierr);

// Discrete value lists, called by the input phase right after kv12fq when
// the design model references DVSET sets:
//   IDVST (3: set id, first and last position in DVSET) with DVSET (values),
//   IDVST1 (2: set id, N) with DVSET1 (3 reals: V1, V2, DV), IDDVST (2 per
//   reference: number, set id).
// Sorts IDDVST on the set id and merges repeats (nddvst in: references; out:
// distinct sets, numbered 1..m in column 1), then fills IGDVST (2 per
// distinct set: first position, count) and RGDVST (capacity lgdvst values).
// ndvst, ndvst1: entry counts; ndvstv: the DVSET length. nused receives the
// number of values stored, nref the number of references before merging;
// ierr is set to the errors.
void kv12d1(std::span<const std::int32_t> idvst, std::span<const double> dvset,
            std::span<const std::int32_t> idvst1, std::span<const double> dvset1,
            std::span<std::int32_t> iddvst, std::span<std::int32_t> igdvst,
            std::span<double> rgdvst, int ndvst, int ndvstv, int ndvst1, int& nddvst, int lgdvst,
            int& nused, int& nref, int& ierr);

}  // namespace kelvora
