// Coordinate systems, vector transforms and element frames.
//
// A 3x3 matrix T is 9 doubles stored column by column; its columns (words
// 1-3, 4-6, 7-9) are the three axes of a frame in basic components, so
// basic = T * local and local = T' * basic.
//
// Coordinate systems are described by two tables, one row per system:
//   IDCORD  4 integers per system; word 2 the type: 2 and 5 rectangular,
//           1 and 4 cylindrical (r, theta, z), 3 and 6 spherical
//           (r, theta, phi; theta measured from the z axis), angles in
//           degrees;
//   RCOTRM  12 doubles per system: words 1-3 the x axis, 4-6 the y axis,
//           7-9 the z axis (all in basic), 10-12 the origin.
// A system is named by its row number (1-based); row 0 is the basic system.
// At a point a cylindrical system has the axes (radial, tangential, axial)
// and a spherical one (radial, polar, azimuthal).
//
// Vectors are given as spans; a routine whose description allows the input
// and the output to be the same storage reads all of a vector before it
// writes it. A span shorter than the routine needs is a programming error
// (fatal stop).
#pragma once

#include <span>

namespace kelvora {

// Y(i, 1:3) = X(i, 1:3) * T for the rows i = 1..n of column-major arrays of
// leading dimension ld (Y may be X).
void kv0410(std::span<const double> x, std::span<const double> t, std::span<double> y, int n,
            int ld);

// For n 3-vectors stride doubles apart: out = T' * in (basic components
// into the frame's). out may be in; n <= 0 does nothing.
void kv0411(std::span<const double> t, std::span<const double> in, std::span<double> out, int n,
            int stride);

// For n 3-vectors stride doubles apart: out = T * in (frame components into
// basic). out may be in; n <= 0 does nothing.
void kv0412(std::span<const double> t, std::span<const double> in, std::span<double> out, int n,
            int stride);

// The matrix T (9 doubles) of the displacement system of grid k (IGCORD
// word 2 of row k, 2 words per grid; 0 basic) at the grid's basic position
// (XYZD, 3 doubles per grid). k outside 1..ngrid: message 44001 and T is
// left as it is. ncord is not read.
void kv0440(int k, int ngrid, int ncord, std::span<const int> igcord,
            std::span<const int> idcord, std::span<const double> xyzd,
            std::span<const double> rcotrm, std::span<double> t);

// The matrix T of system row cd at the basic point x. A row below 1 or
// beyond the tables: message 44101 and the identity; an unknown type:
// message 44102 and the identity. ncord is not read.
void kv0441(int cd, int ncord, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<double> t);

// w = T' * v: the basic vector v at point x in the components of system cd
// (cd = 0 copies v). An unknown type: message 44201, w unchanged; an
// invalid row: message 44101 and w = v. w may be v.
void kv0442(int cd, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<const double> v, std::span<double> w);

// The vector in, given in system from at point x, in the components of
// system to (through basic); from == to copies. out may be in.
void kv0443(int from, int to, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<const double> in, std::span<double> out);

// B (3x3 by columns) := T * B * T': a tensor in the components of system cd
// at point x becomes basic. cd = 0 leaves B as it is; otherwise messages as
// kv0441. ncord is not read.
void kv0446(int cd, int ncord, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<double> b);

// The point p given in system k (rectangular x, y, z; cylindrical r, theta,
// z; spherical r, theta, phi; degrees) as a basic point q. k = 0 copies.
// An invalid row: message 44101 and q = p; an unknown type: message 44102
// and q unchanged. q may be p.
void kv0451(int k, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> p, std::span<double> q);

// w = T * v: the vector v, given in the components of system cd at basic
// point x, in basic components (cd = 0 copies v). An unknown type: message
// 45201, w unchanged; an invalid row: message 44101 and w = v. w may be v.
void kv0452(int cd, std::span<const int> idcord, std::span<const double> rcotrm,
            std::span<const double> x, std::span<const double> v, std::span<double> w);

// Unit vector u from point a to point b and their distance d, status 0.
// When the squared distance is not positive: u = b - a, d = the squared
// distance and status 47101. Prints nothing.
void kv0471(std::span<double> u, std::span<const double> a, std::span<const double> b,
            double& d, int& status);

// Unit vector c of a x b and the length of a x b, status 0. When the
// squared length is not positive: length = that square, c unchanged and
// status 47201. Prints nothing.
void kv0472(std::span<const double> a, std::span<const double> b, std::span<double> c,
            double& length, int& status);

// Orthonormal frame T (9 doubles, axis by axis) of three points: x the unit
// vector from p1 towards p2, z the unit normal of x and the direction from
// p1 to p3, y = z x x; status 0. Coincident points give status 47101,
// collinear ones 47201, with message 49301; the frame is then incomplete.
void kv04tx(std::span<const double> p1, std::span<const double> p2, std::span<const double> p3,
            std::span<double> t, int& status);

// As kv04tx without the message.
void kv04tz(std::span<const double> p1, std::span<const double> p2, std::span<const double> p3,
            std::span<double> t, int& status);

}  // namespace kelvora
