#include "run/commons.hpp"

namespace kelvora {

Kvc00c kvc00c;
Kvc00e kvc00e;
Kvc00t kvc00t;
Kvc00v kvc00v;
Kvc03n kvc03n;
Kvc11a kvc11a;
Kvc11i kvc11i;
Kvc11j kvc11j;
Kvc11k kvc11k;
Kvc12a kvc12a;
Kvc12d kvc12d;
Kvc12e kvc12e;
Kvc12f kvc12f;
Kvc12p kvc12p;
Kvc12r kvc12r;
Kvc12s kvc12s;
Kvc12t kvc12t;
Kvc12u kvc12u;
Kvc14a kvc14a;
Kvc14b kvc14b;
Kvc16d kvc16d;
Kvc17a kvc17a;
Kvc30a kvc30a;
Kvc30r kvc30r;
Kvc41s kvc41s;
Iduser iduser;

void Kvc11a::reset() {
    clear();
    // Row widths and sizes of the model tables.
    auto& a = *this;
    a(2) = 9;       // ISTLOD
    a(3) = 16;      // IDYLOD
    a(4) = 9;       // IPROP
    a(5) = 22;      // PROP (the bulk prescan may widen it)
    a(6) = 29;      // element type codes
    a(7) = 114;     // design response codes
    a(8) = 114;
    a(9) = 51;      // intermediate response types
    a(10) = 20000;  // characters per row of IEQATN and IFINDX, one per word
    a(11) = 5;      // LIBTAB row width
    a(12) = 25;     // LIBTAB and ISPTAB rows (positive: LIBTAB exists)
    a(14) = 7;      // ISPTAB row width
    a(16) = 103;    // ISUB
    a(17) = 14;     // ISUBC
    a(18) = 3;      // IHTLOD
    a(19) = 7;      // IDDLOD
    a(20) = 10;     // IDMLOD
    a(21) = 17;     // IBCDEF
    a(23) = 19;     // property type codes
    a(24) = 10;     // IRDLOD
    a(25) = 14;     // IBKLOD
    a(26) = 27;     // ISUB2
}

void Kvc11i::reset() {
    clear();
    auto& u = *this;
    u(1) = 0;   // terminal
    u(3) = 9;   // input deck (5 when read from standard input)
    u(4) = 6;   // printed output
    u(5) = 8;   // general sequential file (punch, history, updated deck, ...)
    u(6) = 26;  // OUTPUT2 and binary post files
    u(7) = 27;  // element record and element result streams
    u(8) = 28;
    u(9) = 29;
    u(10) = 23;  // grid-point stress records
}

void Kvc11j::reset() {
    clear();
    auto& u = *this;
    u(2) = 16;  // eigenvectors, one record per mode
    u(6) = 22;  // sequential sparse matrix files
    u(7) = 31;  // saved factorizations of the sparse solver
    u(8) = 61;  // further sparse solver work units
    u(12) = 12;  // complex frequency-response solution records
    u(13) = 13;  // modal frequency-response solution records
    u(18) = 18;  // scratch copy of the deck (later: the shape-change file)
    u(19) = 19;  // second deck unit of the bulk-data prescan
    u(20) = 20;  // INCLUDE files of the prescan
}

void Kvc11k::reset() {
    clear();
    auto& u = *this;
    u(6) = 60;  // reduced-matrix records of the sensitivity phase
    u(7) = 71;  // stiffness and mass scratch sets of the sensitivity print
    u(8) = 72;
    u(9) = 73;  // reduced-matrix output and user reduced-mass files
}

void Kvc12a::reset() {
    clear();
    (*this)(83) = 1;  // SOLVER: the sparse path
}

void Kvc12p::reset() {
    clear();
    (*this)(1) = 132;
    (*this)(2) = 64;
    (*this)(3) = 0;
}

void Kvc12r::reset() {
    clear();
    (*this)(1) = 1.0;  // WTMASS
}

void reset_entry_commons() {
    kvc00c.reset();
    kvc00e.reset();
    kvc00v.reset();
    kvc03n.reset();
    kvc11i.reset();
    kvc11j.reset();
    kvc11k.reset();
}

void reset_run_commons() {
    kvc00t.reset();
    kvc11a.reset();
    kvc12a.reset();
    kvc12d.reset();
    kvc12e.reset();
    kvc12f.reset();
    kvc12p.reset();
    kvc12r.reset();
    kvc12s.reset();
    kvc12t.reset();
    kvc12u.reset();
    kvc14a.reset();
    kvc14b.reset();
    kvc16d.reset();
    kvc17a.reset();
    kvc30a.reset();
    kvc30r.reset();
    kvc41s.reset();
    iduser.reset();
}

void reset_all_commons() {
    reset_entry_commons();
    reset_run_commons();
}

}  // namespace kelvora
