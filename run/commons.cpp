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
    // Row widths of the model tables.
    auto& a = *this;
    a(2) = 9;    // ISTLOD
    a(3) = 16;   // IDYLOD
    a(4) = 9;    // IPROP
    a(5) = 22;   // PROP
    a(6) = 29;
    a(7) = 114;
    a(8) = 114;
    a(9) = 51;
    a(11) = 5;
    a(12) = 25;
    a(14) = 7;
    a(16) = 103;  // ISUB
    a(17) = 14;
    a(18) = 3;
    a(19) = 7;
    a(20) = 10;
    a(21) = 17;
    a(23) = 19;
    a(24) = 10;
    a(25) = 14;
    a(26) = 27;
}

void Kvc11i::reset() {
    clear();
    auto& u = *this;
    u(1) = 0;   // terminal
    u(3) = 9;   // input deck (5 when read from standard input)
    u(4) = 6;   // printed output
    u(5) = 8;   // general sequential file
    u(6) = 26;
    u(7) = 27;
    u(8) = 28;
    u(9) = 29;
    u(10) = 23;
}

void Kvc11j::reset() {
    clear();
    auto& u = *this;
    u(2) = 16;  // eigenvectors
}

void Kvc11k::reset() {
    clear();
    auto& u = *this;
    u(6) = 60;
    u(7) = 71;
    u(8) = 72;
    u(9) = 73;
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

void reset_all_commons() {
    kvc00c.reset();
    kvc00e.reset();
    kvc00t.reset();
    kvc00v.reset();
    kvc03n.reset();
    kvc11a.reset();
    kvc11i.reset();
    kvc11j.reset();
    kvc11k.reset();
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

}  // namespace kelvora
