// The executive control reader: the statements in front of CEND turned into
// run options.
//
// kv12se reads the executive section from the scratch copy of the deck, one
// line at a time, and sets the run type, restart and checkpoint settings, the
// post-processing format, the external-matrix solution, the DIAG level of
// every module (kvc12e), the scratch directories (kvc12s), the user-response
// program (kvc12u) and the field-point data file (kvc12f), the user matrix
// file names with their sizes, the equivalent-static-loads libraries with
// their configuration files and the compatibility mode. LENVEC, IOBUFF and
// THREADS were read before the work array existed and are passed over here.
// INCLUDE statements and the INCLUDF marker lines behind an included file's
// lines are skipped; position notes then name the included file.
//
// Statements are recognised by the table of the reader, tested in order: a
// keyword matches as a whole word or by its first n characters. A statement
// is in equals form when its second field begins with "=" (values in fields
// 3 and 4), otherwise in plain form (values in fields 2 and 3).
//
// User shared libraries (DRESP3, DLIB, KVMASS, ESLDISP) are not loaded while
// the deck is read: their paths are recorded in the results, and
// load_user_libraries loads them once the input is known to be clean.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/user_matrix_files.hpp"

namespace kelvora {

// Statement codes of the executive statements (first argument of their
// messages).
inline constexpr int kRestartCode = 202;
inline constexpr int kChkpntCode = 203;
inline constexpr int kDiagCode = 206;
inline constexpr int kPostCode = 207;
inline constexpr int kExternalCode = 208;
inline constexpr int kDirxsvCode = 210;
inline constexpr int kDirdafCode = 211;
inline constexpr int kDirsafCode = 212;
inline constexpr int kDirallCode = 213;
inline constexpr int kK2uuCode = 215;
inline constexpr int kM2uuCode = 216;
inline constexpr int kKvuserCode = 217;
inline constexpr int kTsurfaceCode = 218;
inline constexpr int kSsolidCode = 219;
inline constexpr int kDresp3Code = 221;
inline constexpr int kDlibCode = 222;
inline constexpr int kKvmassCode = 223;
inline constexpr int kUfdataCode = 224;
inline constexpr int kK2uu1Code = 227;
inline constexpr int kM2uu1Code = 228;
inline constexpr int kEsldispCode = 229;
inline constexpr int kEslconfCode = 230;
// The solution control statement SENSITIVITY (an executive SENSITIVITY in
// equals form is reported under it).
inline constexpr int kSensitivityCode = 134;

// A user shared library named by the deck, to be loaded by kvlbin.
struct UserLibraryRequest {
    int kind = 0;       // 1 DRESP3, 2 DLIB, 3 KVMASS, 4 ESLDISP
    int id = 0;         // the ESLDISP user id (0 for the others)
    int code = 0;       // statement code named by a failure message
    std::string path;   // as written in the deck (case kept)
};

// What the first pass over the deck counted (kv12su); the named arrays
// K2UUI, IK2UU, M2UUI, IM2UU, IDESLR, IWORK$ and IESLCL are created from it
// before kv12se runs (an array whose count is 0 need not exist).
struct ExecutiveCounts {
    int iecho = 0;     // the deck's ECHO option (read only)
    int nk2uu = 0;     // K2UU and K2UU1 statements
    int nm2uu = 0;     // M2UU and M2UU1 statements
    int nesldisp = 0;  // ESLDISP statements
    int neslconf = 0;  // ESLCONF statements
    int leslconf = 0;  // characters of the ESLCONF file names
};

// Units: the scratch copy of the deck, and the units on which K2UU and M2UU
// files are opened to learn their order.
struct ExecutiveUnits {
    int deck = 0;
    int k2uu = 0;
    int m2uu = 0;
};

// The results. kv12se sets the members marked "set" at its start; the
// others keep what the caller put there (the defaults are the caller's start
// values).
struct ExecutiveControl {
    int lines = 0;         // set: deck lines consumed (the solution control
                           // prescan goes on behind them)
    int irstrt = 0;        // set: last design cycle of a restarted run
    int icycle = 0;        // design cycle to restart from (-1: no restart)
    int ichkpt = 0;        // set: checkpoint flag
    int ianals = 0;        // set: 0 none given, 1 check, 2 analysis, 3 sensitivity
    int itopo = 0;         // topology flag
    int echosw = 0;        // echo switch: 1 ECHOON, -1 ECHOOFF, 0 neither
    int ipost = 0;         // set: post-processing format 0..8
    int iextmx = 0;        // set: external-matrix solution 0, 1, 4 or 5
    UserMatrixTotals k2uu; // set: K2UU files read and their sizes
    UserMatrixTotals m2uu; // set: M2UU files
    int tsurface = -1;     // TSURFACE cycle (-1: not given)
    int ssolid = -1;       // SSOLID cycle (-1: not given)
    int igmeth = -1;       // set: IGMETH option (-1: not given)
    int reduce = 0;        // set: REDUCE flag
    int isolop = 0;        // compatibility mode 0, 1 or 2 (always set)
    std::vector<UserLibraryRequest> libraries;  // set: in load order
};

// Reads the executive control section (see above). The deck unit must stand
// at the start of the scratch copy (a solution control statement found in
// the executive section is returned to by rewinding and reading forward); on
// return it stands behind CEND, at the end of the file, or in front of that
// solution control statement (error 120103). ierr and iwarn are added to; every
// message names "KV12SE". The reader never stops the run itself; a K2UU or
// M2UU file that cannot be opened or breaks its layout ends it.
void kv12se(ExecutiveControl& exec, const ExecutiveCounts& counts, const ExecutiveUnits& units,
            int& ierr, int& iwarn);

// Loads the recorded user libraries in order through kvlbin. A failure is
// error 129532 with the statement code under "KV12SE", followed by a line of
// five blanks and the loader's text (256 characters) and an empty line; ierr
// is raised by 1 for each. Returns the number of failures.
int load_user_libraries(std::span<const UserLibraryRequest> libraries, int& ierr);

// The text behind "=" of a library statement line (line as read, case kept):
// from the first non-blank character behind the first "=" to the end of the
// line, a "$" comment tail (outside quotes) and trailing blanks removed. No
// "=", or nothing behind it: value empty, ierr + 1 and message 129199 with
// the statement code under "KV12ES".
void kv12es(std::string_view line, int code, std::string& value, int& ierr);

// The compatibility mode of the environment variable KELVORA_SOL: 0 when it
// is unset or blank, "COMPAT0" or "0"; 1 for any other value.
int kv12qs();

// 1 when word (trailing blanks ignored) is one of the solution control
// keywords that do not belong in the executive section, else 0.
int kv1293(std::string_view word);

// The DIAG decoding of one value x >= 10: module and level. 10..999: all
// digits but the last name the module, the last digit is the level; from
// 1000 on the first two digits name the module and the rest the level.
struct DiagSetting {
    int module = 0;
    int level = 0;
};
DiagSetting decode_diag(std::int32_t x);

}  // namespace kelvora
