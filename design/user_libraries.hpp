// User shared libraries: the loader and the entry trampolines.
//
// A deck names shared libraries of user routines (DRESP3 user response
// functions, DLIB section properties and stresses, KVMASS a reduced-mass
// routine, ESLDISP displacement-field readers, one per user id). kvlbin opens
// such a library with immediate binding and binds the entry points of its
// kind in kvclba; the rest of the program calls user code only through the
// trampolines below, which pass the caller's arguments unchanged (every
// argument by reference, integers 32-bit, reals double precision) and report
// "nothing bound" by a status of 2. Libraries stay open until the process
// ends.
#pragma once

#include <cstdint>
#include <forward_list>
#include <span>
#include <string>
#include <string_view>

namespace kelvora {

// Library kinds of kvlbin.
inline constexpr int kLibraryDresp3 = 1;
inline constexpr int kLibraryDlib = 2;
inline constexpr int kLibraryKvmass = 3;
inline constexpr int kLibraryEsldisp = 4;

// Status values of kvlbin and of the trampolines.
inline constexpr int kLibraryOk = 0;
inline constexpr int kLibraryBadKind = 1;
inline constexpr int kLibraryFailed = 2;  // also: nothing bound (trampolines)

// Texts kvlbin returns besides the dynamic loader's own.
inline constexpr std::string_view kMissingEntryText = "Could not locate function in dynamic library";
inline constexpr std::string_view kOutOfMemoryText = "Out of memory";

// Entry points a user library exports, by kind.
extern "C" {
using Dresp3Entry = void (*)(int* ifunc, double* x, int* nx, double* f, int* status);
using DlibpropEntry = void (*)(int* itype, double* dim, double* nu, double* prop, int* status);
using DlibstressEntry = void (*)(int* itype, double* dim, double* force, double* stress,
                                 int* status);
using KvmassEntry = void (*)(double* udv, int* dofs, int* ndv, int* ndof, int* npack, int* id,
                             double* mass, int* status);
using EsldispEntry = void (*)(int* id, int* icase, int* ngrid, int* grids, double* disp,
                              int* status, char* text, int textlen);
}

// One ESLDISP registration: the bound esldisp_ entry of a user id.
struct EslRegistration {
    int kind = kLibraryEsldisp;
    int id = 0;
    EsldispEntry entry = nullptr;
};

// kvclba: the bound entries (null while nothing is bound) and the ESLDISP
// registrations, the newest first (so for a repeated user id the last
// statement wins).
struct Kvclba {
    Dresp3Entry dresp3 = nullptr;
    DlibpropEntry dlibprop = nullptr;
    DlibstressEntry dlibstress = nullptr;
    KvmassEntry kvmass = nullptr;
    std::forward_list<EslRegistration> esl;
    // Forgets every binding (start of a run, tests); the libraries stay open.
    void reset();
};
extern Kvclba kvclba;

// Loads the user shared library at path (trailing blanks ignored) for the
// library kind (1 DRESP3, 2 DLIB, 3 KVMASS, 4 ESLDISP; id is used by kind 4
// only) and binds its entry points: kind 1 dresp3_, kind 2 dlibprop_ and
// dlibstress_ (both required), kind 3 kvmass_, kind 4 esldisp_ registered
// under id. Every lookup stores its result, found or not, so a failed later
// library of kinds 1 to 3 unbinds an earlier one of the same kind.
// On return path holds, blank-padded to its length (cut at its length):
//   status 0  blanks: the library is bound;
//   status 1  blanks: kind outside 1..4 (the library is not opened);
//   status 2  the loader's own error text, "Could not locate function in
//             dynamic library" when an entry point is missing, or "Out of
//             memory" when the registration cannot be had; blanks for an
//             empty path.
void kvlbin(int kind, int id, int& status, std::span<char> path);
// The same with the path in a string; its size is the path's length.
void kvlbin(int kind, int id, int& status, std::string& path);

// Trampolines ----------------------------------------------------------------

// User function `function` (1..9) of the DRESP3 library: dresp3_(function,
// args, narg, result, status). status = 2 when nothing is bound; otherwise
// the user routine alone sets it.
void kvsub(int function, double* args, int& narg, double& result, int& status);
inline void kvsub1(double* a, int& n, double& r, int& s) { kvsub(1, a, n, r, s); }
inline void kvsub2(double* a, int& n, double& r, int& s) { kvsub(2, a, n, r, s); }
inline void kvsub3(double* a, int& n, double& r, int& s) { kvsub(3, a, n, r, s); }
inline void kvsub4(double* a, int& n, double& r, int& s) { kvsub(4, a, n, r, s); }
inline void kvsub5(double* a, int& n, double& r, int& s) { kvsub(5, a, n, r, s); }
inline void kvsub6(double* a, int& n, double& r, int& s) { kvsub(6, a, n, r, s); }
inline void kvsub7(double* a, int& n, double& r, int& s) { kvsub(7, a, n, r, s); }
inline void kvsub8(double* a, int& n, double& r, int& s) { kvsub(8, a, n, r, s); }
inline void kvsub9(double* a, int& n, double& r, int& s) { kvsub(9, a, n, r, s); }

// Section properties of library type `type` (15..25): dlibprop_(type, dim,
// nu, prop, status); status = 2 when nothing is bound.
void kvlb(int type, double* dim, double& nu, double* prop, int& status);
inline void kvlb15(double* d, double& nu, double* p, int& s) { kvlb(15, d, nu, p, s); }
inline void kvlb16(double* d, double& nu, double* p, int& s) { kvlb(16, d, nu, p, s); }
inline void kvlb17(double* d, double& nu, double* p, int& s) { kvlb(17, d, nu, p, s); }
inline void kvlb18(double* d, double& nu, double* p, int& s) { kvlb(18, d, nu, p, s); }
inline void kvlb19(double* d, double& nu, double* p, int& s) { kvlb(19, d, nu, p, s); }
inline void kvlb20(double* d, double& nu, double* p, int& s) { kvlb(20, d, nu, p, s); }
inline void kvlb21(double* d, double& nu, double* p, int& s) { kvlb(21, d, nu, p, s); }
inline void kvlb22(double* d, double& nu, double* p, int& s) { kvlb(22, d, nu, p, s); }
inline void kvlb23(double* d, double& nu, double* p, int& s) { kvlb(23, d, nu, p, s); }
inline void kvlb24(double* d, double& nu, double* p, int& s) { kvlb(24, d, nu, p, s); }
inline void kvlb25(double* d, double& nu, double* p, int& s) { kvlb(25, d, nu, p, s); }

// Section stresses of library type `type` (15..25): dlibstress_(type, dim,
// force, stress, status); status = 2 when nothing is bound.
void kv40(int type, double* dim, double* force, double* stress, int& status);
inline void kv4015(double* d, double* f, double* s, int& st) { kv40(15, d, f, s, st); }
inline void kv4016(double* d, double* f, double* s, int& st) { kv40(16, d, f, s, st); }
inline void kv4017(double* d, double* f, double* s, int& st) { kv40(17, d, f, s, st); }
inline void kv4018(double* d, double* f, double* s, int& st) { kv40(18, d, f, s, st); }
inline void kv4019(double* d, double* f, double* s, int& st) { kv40(19, d, f, s, st); }
inline void kv4020(double* d, double* f, double* s, int& st) { kv40(20, d, f, s, st); }
inline void kv4021(double* d, double* f, double* s, int& st) { kv40(21, d, f, s, st); }
inline void kv4022(double* d, double* f, double* s, int& st) { kv40(22, d, f, s, st); }
inline void kv4023(double* d, double* f, double* s, int& st) { kv40(23, d, f, s, st); }
inline void kv4024(double* d, double* f, double* s, int& st) { kv40(24, d, f, s, st); }
inline void kv4025(double* d, double* f, double* s, int& st) { kv40(25, d, f, s, st); }

// The user reduced mass: kvmass_ with the eight arguments unchanged; status
// (the eighth) = 2 when nothing is bound.
void kvmass(double* udv, int* dofs, int& ndv, int& ndof, int& npack, int& id, double* mass,
            int& status);

// The displacement field of the ESLDISP library registered for id (the
// newest registration of that id): esldisp_ with the arguments unchanged and
// the text length by value; status = 2 when no library is registered for id.
void esldisp(int& id, int& icase, int& ngrid, int* grids, double* disp, int& status,
             std::span<char> text);

}  // namespace kelvora
