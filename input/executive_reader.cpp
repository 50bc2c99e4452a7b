#include "input/executive_reader.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "design/user_libraries.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/program_entry.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr int kLineLength = 256;
constexpr int kShortField = 8;
constexpr int kWorkText = 20;
// Length of the path variable kvlbin returns its text in.
constexpr std::size_t kLibraryPathLength = 256;

// Row widths of the ESLDISP and ESLCONF tables.
constexpr int kEsldispWords = 5;
constexpr int kEslconfWords = 3;

// What a row of the statement table does.
enum class Action {
    Dirxsv, Dirdaf, Dirsaf, Dirall, Esldisp, Eslconf, K2uu, M2uu, K2uu1, M2uu1,
    Restart, Chkpnt, Analysis, Check, Sensitivity, Topology, Tsurface, Ssolid, Reduce,
    Diag, Post, External, RunSize, Echoon, Echooff, Kvuser, Sol, Time, Igmeth,
    Dresp3, Dlib, Kvmass, Ufdata, Cend, SolutionKeyword, Unrecognised,
};

// How a row's keywords are matched against the statement word.
constexpr int kWholeWord = 0;       // the word equals the keyword
constexpr int kSolutionWord = -1;   // kv1293 says 1
constexpr int kAnyWord = -2;        // everything else
// A positive value n: the first n characters equal the keyword's.

struct StatementRow {
    std::array<std::string_view, 3> keywords;
    int match;
    Action action;
};

// The executive statement table, tested in this order.
constexpr std::array<StatementRow, 36> kStatements{{
    {{"DIRXSV"}, kWholeWord, Action::Dirxsv},
    {{"DIRDAF"}, kWholeWord, Action::Dirdaf},
    {{"DIRSAF"}, kWholeWord, Action::Dirsaf},
    {{"DIRALL"}, kWholeWord, Action::Dirall},
    {{"ESLD"}, 4, Action::Esldisp},
    {{"ESLC"}, 4, Action::Eslconf},
    {{"K2UU"}, kWholeWord, Action::K2uu},
    {{"M2UU"}, kWholeWord, Action::M2uu},
    {{"K2UU1"}, kWholeWord, Action::K2uu1},
    {{"M2UU1"}, kWholeWord, Action::M2uu1},
    {{"REST"}, 4, Action::Restart},
    {{"CHKP"}, 4, Action::Chkpnt},
    {{"ANAL"}, 4, Action::Analysis},
    {{"CHEC"}, 4, Action::Check},
    {{"SENS"}, 4, Action::Sensitivity},
    {{"TOPO"}, 4, Action::Topology},
    {{"TSUR"}, 4, Action::Tsurface},
    {{"SSOL"}, 4, Action::Ssolid},
    {{"REDU"}, 4, Action::Reduce},
    {{"DIAG"}, kWholeWord, Action::Diag},
    {{"POST"}, kWholeWord, Action::Post},
    {{"EXTE"}, 4, Action::External},
    {{"LENVEC", "IOBUFF", "THREAD"}, 6, Action::RunSize},
    {{"ECHOON"}, 6, Action::Echoon},
    {{"ECHOOF"}, 6, Action::Echooff},
    {{"KVUSER"}, 6, Action::Kvuser},
    {{"SOL"}, 3, Action::Sol},
    {{"TIME"}, 4, Action::Time},
    {{"IGMETH"}, 6, Action::Igmeth},
    {{"DRESP3"}, kWholeWord, Action::Dresp3},
    {{"DLIB"}, kWholeWord, Action::Dlib},
    {{"KVMASS"}, kWholeWord, Action::Kvmass},
    {{"UFDATA"}, 6, Action::Ufdata},
    {{"CEND"}, kWholeWord, Action::Cend},
    {{}, kSolutionWord, Action::SolutionKeyword},
    {{}, kAnyWord, Action::Unrecognised},
}};

// The solution control keywords that kv1293 recognises.
constexpr std::array<std::string_view, 68> kSolutionKeywords{
    "SET",          "LOADCASE",   "LOADCOM",     "LOADSEQ",      "LABEL",     "TITLE",
    "SUBTITLE",     "LINE",       "ECHO",        "ITER",         "LOAD",      "GRAV",
    "TEMP",         "SPC",        "MPC",         "DISP",         "FORCE",     "STRESS",
    "STRAIN",       "SPCFORCES",  "OLOAD",       "METHOD",       "SVECTOR",   "SUBCASE",
    "SUBCOM",       "SUBSEQ",     "TEMPERATURE", "DISPLACEMENT", "CENTRIFUGAL", "CENT",
    "DESIGN",       "DPRINT",     "GSTRESS",     "HEAT",         "THERMAL",   "MASS",
    "VOLUME",       "SUMMARY",    "DRESP2",      "SENSITIVITY",  "DLOAD",     "MODES",
    "VELOCITY",     "ACCELERATION", "FREQUENCY", "SDAMPING",     "DYNOUTPUT", "POSTOUTPUT",
    "ESE",          "DVGRID",     "SHAPE",       "PERT",         "PERTURBATION", "APRINT",
    "ASET",         "MPRINT",     "KAA",         "MAA",          "KAASENS",   "MAASENS",
    "MAAUSER",      "DVSHAPE",    "GRAPH",       "TIMES",        "TVAR",      "MODTRK",
    "ECHOON",       "ECHOOFF",
};

std::string_view trim_right(std::string_view s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

bool begins(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

std::string upper(std::string_view s) {
    std::string u(s);
    kv12lu(u, u.size());
    return u;
}


bool row_matches(const StatementRow& row, std::string_view word) {
    switch (row.match) {
        case kSolutionWord:
            return kv1293(word) == 1;
        case kAnyWord:
            return true;
        default:
            break;
    }
    for (std::string_view key : row.keywords) {
        if (key.empty()) continue;
        if (row.match == kWholeWord ? word == key : begins(word, key.substr(0, row.match))) return true;
    }
    return false;
}

// Rows of width words that the prescan count allows and the array holds.
int table_rows(int count, std::string_view name, int width) {
    if (count <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(count, dm_length(name) / width));
}

// Word `word` (1-based) of row `row` (1-based) of a named integer table.
std::int32_t& cell(std::string_view name, int width, int row, int word) {
    return wi(ij(name))[static_cast<std::int64_t>(row - 1) * width + (word - 1)];
}

// One call of the reader: the state kept from line to line.
class ExecutiveReader {
public:
    ExecutiveReader(ExecutiveControl& ex, const ExecutiveCounts& counts, const ExecutiveUnits& units,
                    int& ierr, int& iwarn)
        : ex_(ex), counts_(counts), units_(units), ierr_(ierr), iwarn_(iwarn) {}

    void run();

private:
    // Messages ---------------------------------------------------------------
    void error(int code, std::initializer_list<int> args = {}) {
        ++ierr_;
        const std::vector<int> a(args);
        kv1299("KV12SE", code, a);
    }
    void warning(int code, std::initializer_list<int> args = {}) {
        ++iwarn_;
        const std::vector<int> a(args);
        kv1299("KV12SE", -code, a);
    }
    void programming_error() {
        ++ierr_;
        const int out = kvc11i(4);
        unit_write(out, " PROGRAMING ERROR IN KV12SE");
        unit_write(out, " CALL TOLMA");
    }

    // Fields of the current statement ---------------------------------------
    bool equals_form() const { return nfield_ >= 2 && fields_.cval(2)[0] == '='; }
    // The first and second value fields.
    int v1() const { return equals_form() ? 3 : 2; }
    int v2() const { return equals_form() ? 4 : 3; }
    bool is_integer(int k) const { return fields_.indx(k) == kFieldInteger; }
    std::string text(int k) const { return upper(fields_.cval(k)); }

    bool read_line();
    void dispatch(Action action);
    void after_loop();

    void restart();
    void chkpnt();
    void tsurface_ssolid(bool tsurface);
    void diag();
    void post();
    void external();
    void sol();
    void igmeth();
    void directory(int code, std::size_t pos);
    void matrix_file(bool stiffness, int code);
    void library(int code, int& count, std::string& path);
    void esldisp();
    void eslconf();
    void matrix_sizes(bool stiffness);
    void esl_checks();

    ExecutiveControl& ex_;
    const ExecutiveCounts& counts_;
    const ExecutiveUnits& units_;
    int& ierr_;
    int& iwarn_;

    CardFields fields_ = CardFields::statement();
    int nfield_ = 0;
    std::string asread_;   // the line as read (echo, file names, library paths)
    std::string string_;   // the working copy handed to the parser
    std::string cmmnd_;    // the statement word, upper case (20 characters)

    // Position notes: the include file being read and the line number in it.
    std::string incfile_;
    int line_in_file_ = 0;

    // Statement counters and guards.
    int ndirxsv_ = 0, ndirdaf_ = 0, ndirsaf_ = 0, ndirall_ = 0;
    int nk2uu_ = 0, nm2uu_ = 0;            // K2UU / M2UU statements found (both forms)
    bool k2uu_overflow_ = false, m2uu_overflow_ = false;  // a row did not fit its table
    int nesldisp_ = 0, neslconf_ = 0;      // ESLDISP / ESLCONF statements found
    int esl_rows_ = 0, conf_rows_ = 0;     // rows of IDESLR / IWORK$ written
    int conf_chars_ = 0;                   // characters of IESLCL written
    bool esl_overflow_ = false;
    int ndresp3_ = 0, ndlib_ = 0, nkvmass_ = 0, nsol_ = 0;
    int run_guard_ = 0;      // 1 CHECK, 2 ANALYSIS, 3 SENSITIVITY, 4 TSURFACE, 5 SSOLID, 6 REDUCE
    int design_guard_ = 0;   // 1 TOPOLOGY, 2 SENSITIVITY
    int restart_guard_ = 0;  // 1 RESTART, 2 TSURFACE, 3 SSOLID
    std::string dresp3_, dlib_, kvmass_;
    std::vector<UserLibraryRequest> esl_libraries_;

    // Table capacities (rows the prescan counted and the arrays hold).
    int k2uu_rows_ = 0, m2uu_rows_ = 0, esl_cap_ = 0, conf_cap_ = 0;
    std::int64_t conf_char_cap_ = 0;
};

void ExecutiveReader::run() {
    ex_.lines = 0;
    ex_.irstrt = 0;
    ex_.ichkpt = 0;
    ex_.ianals = 0;
    kvc12e.clear();
    ex_.ipost = 0;
    ex_.iextmx = 0;
    ex_.reduce = 0;
    ex_.igmeth = -1;
    ex_.k2uu = {};
    ex_.m2uu = {};
    ex_.libraries.clear();

    k2uu_rows_ = std::min(table_rows(counts_.nk2uu, "K2UUI", kMatrixNameWords),
                          table_rows(counts_.nk2uu, "IK2UU", kMatrixFileWords));
    m2uu_rows_ = std::min(table_rows(counts_.nm2uu, "M2UUI", kMatrixNameWords),
                          table_rows(counts_.nm2uu, "IM2UU", kMatrixFileWords));
    esl_cap_ = table_rows(counts_.nesldisp, "IDESLR", kEsldispWords);
    conf_cap_ = table_rows(counts_.neslconf, "IWORK$", kEslconfWords);
    conf_char_cap_ = counts_.leslconf <= 0 ? 0 : std::min<std::int64_t>(counts_.leslconf, dm_length("IESLCL"));

    // The previous line, for its position note.
    std::string prev_line;
    std::string prev_incfile;
    int prev_number = 0;
    int prev_kind = kNoteNotEchoed;
    bool have_prev = false;
    int err_mark = ierr_;

    for (;;) {
        if (have_prev && ierr_ != err_mark) kv1290("KV12SE", prev_line, prev_number, prev_incfile, prev_kind);

        ++ex_.lines;
        if (!read_line()) break;
        ++line_in_file_;

        fields_.clear();
        string_ = asread_;
        string_.resize(kLineLength, ' ');
        kv12is(string_, kLineLength, fields_, kShortField, nfield_, kWorkText, ierr_);
        cmmnd_ = upper(fields_.cval(1));
        err_mark = ierr_;
        const std::string_view word = trim_right(cmmnd_);

        // An INCLUDF marker line is the copy's own and is not echoed.
        const bool include_end = word == "INCLUDF";
        const bool include_start = !include_end && begins(word, "INCLUD");
        const bool echo_on = (counts_.iecho == 0 || counts_.iecho == 1 || counts_.iecho == 4)
                                 ? ex_.echosw == 1
                                 : ex_.echosw != -1;
        if (echo_on && !include_end) kv12ec(asread_, fields_, kEchoStatement);

        prev_line = asread_;
        prev_incfile = incfile_;
        prev_number = line_in_file_;
        prev_kind = echo_on ? kNoteEchoed : kNoteNotEchoed;
        have_prev = true;

        if (include_start) {
            // The lines that follow come from the named file.
            int state = 0;
            int ignored = 0;
            std::string name;
            kv12ic(asread_, kIncludeEntryCode, state, name, ignored);
            if (!name.empty() && name.back() == kvc00c(3)) name.pop_back();
            incfile_ = name;
            line_in_file_ = 0;
            continue;
        }
        if (include_end) {
            // Back in the including file, at the line of its INCLUDE statement.
            incfile_.clear();
            const std::string n(trim_right(fields_.cval(2)));
            int number = 0;
            for (char c : n) {
                if (c < '0' || c > '9') break;
                number = number * 10 + (c - '0');
            }
            line_in_file_ = number;
            continue;
        }

        const char first = cmmnd_[0];
        if (first == kvc00c(2) || first == ' ' || first == kvc00c(1) || word == "ID") continue;

        Action action = Action::Unrecognised;
        for (const StatementRow& row : kStatements) {
            if (row_matches(row, word)) {
                action = row.action;
                break;
            }
        }
        if (action == Action::Cend) break;
        if (action == Action::SolutionKeyword) {
            error(120103);
            // Leave the copy in front of this line for the solution control
            // prescan.
            unit_rewind(units_.deck);
            std::string skip;
            for (int k = 1; k < ex_.lines; ++k) unit_read(units_.deck, skip);
            --ex_.lines;
            break;
        }
        dispatch(action);
    }
    after_loop();
}

bool ExecutiveReader::read_line() {
    std::string buf;
    if (!unit_read(units_.deck, buf)) return false;
    asread_ = buf.substr(0, std::min<std::size_t>(buf.size(), kLineLength));
    std::replace(asread_.begin(), asread_.end(), kvc00c(4), ' ');
    return true;
}

void ExecutiveReader::dispatch(Action action) {
    switch (action) {
        case Action::Dirxsv:
            ++ndirxsv_;
            directory(kDirxsvCode, 1);
            break;
        case Action::Dirdaf:
            ++ndirdaf_;
            directory(kDirdafCode, 61);
            break;
        case Action::Dirsaf:
            ++ndirsaf_;
            directory(kDirsafCode, 121);
            break;
        case Action::Dirall: {
            ++ndirall_;
            ++ndirxsv_;
            ++ndirdaf_;
            ++ndirsaf_;
            std::string name;
            int id = 0;
            kv12di(asread_, kDirallCode, name, id, ierr_);
            if (!name.empty())
                for (std::size_t pos : {1u, 61u, 121u}) kvc12s.set(pos, 60, name);
            break;
        }
        case Action::Esldisp:
            esldisp();
            break;
        case Action::Eslconf:
            eslconf();
            break;
        case Action::K2uu:
            matrix_file(true, kK2uuCode);
            break;
        case Action::M2uu:
            matrix_file(false, kM2uuCode);
            break;
        case Action::K2uu1:
            matrix_file(true, kK2uu1Code);
            break;
        case Action::M2uu1:
            matrix_file(false, kM2uu1Code);
            break;
        case Action::Restart:
            restart();
            break;
        case Action::Chkpnt:
            chkpnt();
            break;
        case Action::Analysis:
        case Action::Check:
            if (run_guard_ != 0) error(129133);
            run_guard_ = ex_.ianals = action == Action::Check ? 1 : 2;
            break;
        case Action::Sensitivity:
            if (equals_form()) error(120003, {kSensitivityCode});
            if (run_guard_ != 0 || design_guard_ != 0) error(129323);
            ex_.ianals = 3;
            run_guard_ = 3;
            design_guard_ = 2;
            break;
        case Action::Topology:
            if (design_guard_ != 0) error(129321);
            ex_.itopo = 1;
            design_guard_ = 1;
            break;
        case Action::Tsurface:
            tsurface_ssolid(true);
            break;
        case Action::Ssolid:
            tsurface_ssolid(false);
            break;
        case Action::Reduce:
            if (run_guard_ == 0) {
                ex_.reduce = 1;
                run_guard_ = 6;
            } else {
                error(129505);
            }
            break;
        case Action::Diag:
            diag();
            break;
        case Action::Post:
            post();
            break;
        case Action::External:
            external();
            break;
        case Action::RunSize:
            break;  // read before the work array existed
        case Action::Echoon:
            ex_.echosw = 1;
            break;
        case Action::Echooff:
            ex_.echosw = -1;
            break;
        case Action::Kvuser: {
            // Only the name is kept; the program is started later without a
            // shell.
            std::string name;
            int id = 0;
            kv12di(asread_, kKvuserCode, name, id, ierr_);
            if (!name.empty()) kvc12u.set(name);
            break;
        }
        case Action::Sol:
            sol();
            break;
        case Action::Time:
            warning(129473);
            break;
        case Action::Igmeth:
            igmeth();
            break;
        case Action::Dresp3:
            library(kDresp3Code, ndresp3_, dresp3_);
            break;
        case Action::Dlib:
            library(kDlibCode, ndlib_, dlib_);
            break;
        case Action::Kvmass:
            library(kKvmassCode, nkvmass_, kvmass_);
            break;
        case Action::Ufdata: {
            std::string name;
            int id = 0;
            kv12di(asread_, kUfdataCode, name, id, ierr_);
            if (!name.empty()) kvc12f.set(name);
            break;
        }
        case Action::Cend:
        case Action::SolutionKeyword:
            break;  // handled by the loop
        case Action::Unrecognised: {
            error(120101);
            const int out = kvc11i(4);
            unit_write(out, "     LABEL IS " + cmmnd_.substr(0, 10));
            unit_write(out, "");
            break;
        }
    }
}

void ExecutiveReader::restart() {
    if (restart_guard_ != 0) {
        error(129322);
        return;
    }
    restart_guard_ = 1;
    const int a = v1();
    const int b = v2();
    if (equals_form()) {
        if (!is_integer(a))
            error(120003, {kRestartCode});
        else if (fields_.ival(a) <= 0)
            error(129538, {kRestartCode});
        else
            ex_.icycle = fields_.ival(a);
    } else {
        if (!is_integer(a))
            error(120003, {kRestartCode});
        else
            ex_.icycle = fields_.ival(a) == 0 ? -1 : fields_.ival(a);
    }
    if (is_integer(b)) {
        ex_.irstrt = fields_.ival(b);
        if (ex_.irstrt < ex_.icycle) error(120003, {kRestartCode});
    } else {
        const char c = fields_.cval(b)[0];
        if (c == ' ' || c == kvc00c(1))
            ex_.irstrt = 0;
        else
            error(120003, {kRestartCode});
    }
}

void ExecutiveReader::chkpnt() {
    const std::string value = text(v1());
    if (nfield_ == 1 || begins(value, "YES")) {
        ex_.ichkpt = 1;
        warning(129206);
    } else if (begins(value, "NO")) {
        ex_.ichkpt = 0;
    } else {
        error(120003, {kChkpntCode});
    }
}

void ExecutiveReader::tsurface_ssolid(bool tsurface) {
    const int code = tsurface ? kTsurfaceCode : kSsolidCode;
    if (run_guard_ != 0 || restart_guard_ != 0) {
        error(tsurface ? 129324 : 129413);
        return;
    }
    run_guard_ = tsurface ? 4 : 5;
    restart_guard_ = tsurface ? 2 : 3;
    int& cycle = tsurface ? ex_.tsurface : ex_.ssolid;
    if (nfield_ == 3 && equals_form()) {
        if (!is_integer(3)) {
            error(120003, {code});
        } else {
            cycle = fields_.ival(3);
            if (cycle < 0) error(129417, {code});
        }
    } else if (nfield_ == 2) {
        if (is_integer(2))
            cycle = fields_.ival(2);
        else
            error(120003, {code});
    } else {
        error(120003, {code});
    }
}

void ExecutiveReader::diag() {
    const int from = equals_form() ? 3 : 2;
    for (int k = from; k <= nfield_; ++k) {
        if (!is_integer(k) || fields_.ival(k) < 1) {
            error(120003, {kDiagCode});
            continue;
        }
        const std::int32_t x = fields_.ival(k);
        if (x <= 9) {
            warning(129595, {kDiagCode, x});
            continue;
        }
        const DiagSetting d = decode_diag(x);
        kvc12e(static_cast<std::size_t>(d.module)) = d.level;
        if (equals_form() && d.module == 42 && d.level == 1) warning(129281);
    }
}

void ExecutiveReader::post() {
    if (nfield_ == 1) {
        ex_.ipost = 2;
        return;
    }
    const std::string value = text(v1());
    const bool eq = equals_form();
    if (begins(value, "FORMAT"))
        ex_.ipost = 2;
    else if (begins(value, eq ? "BIN" : "BINARY"))
        ex_.ipost = 1;
    else if (begins(value, "PAT"))
        ex_.ipost = 3;
    else if (begins(value, "PLOT"))
        ex_.ipost = 4;
    else if (begins(value, "OUTPUT2"))
        ex_.ipost = 5;
    else if (begins(value, "IDEAS"))
        ex_.ipost = 6;
    else if (begins(value, "PUNCH"))
        ex_.ipost = 7;
    else if (begins(value, "MASTER"))
        ex_.ipost = 8;
    else
        error(120003, {kPostCode});
}

void ExecutiveReader::external() {
    if (nfield_ == 1) {
        ex_.iextmx = 1;
        return;
    }
    const std::string value = text(v1());
    if (begins(value, "KELVORA")) {
        ex_.iextmx = 1;
    } else if (begins(value, "OUTPUT4")) {
        const std::string option = text(v2());
        if (begins(option, "BINARY") || trim_right(option).empty())
            ex_.iextmx = 4;
        else if (begins(option, "ASCII") || begins(option, "BCD"))
            ex_.iextmx = 5;
        else
            error(129059);
    } else {
        error(120003, {kExternalCode});
    }
}

void ExecutiveReader::sol() {
    ++nsol_;
    if (nsol_ > 1) error(129352);
    const std::string value = text(v1());
    if (begins(value, "COMPAT0"))
        ex_.isolop = 0;
    else if (begins(value, "COMPAT1"))
        ex_.isolop = 1;
    else
        ex_.isolop = 2;
}

void ExecutiveReader::igmeth() {
    const int k = v1();
    if (is_integer(k) && (fields_.ival(k) == 0 || fields_.ival(k) == 1))
        ex_.igmeth = fields_.ival(k);
    else
        error(129477);
}

void ExecutiveReader::directory(int code, std::size_t pos) {
    std::string name;
    int id = 0;
    kv12di(asread_, code, name, id, ierr_);
    if (!name.empty()) kvc12s.set(pos, 60, name);
}

void ExecutiveReader::matrix_file(bool stiffness, int code) {
    int& found = stiffness ? nk2uu_ : nm2uu_;
    UserMatrixTotals& totals = stiffness ? ex_.k2uu : ex_.m2uu;
    const int capacity = stiffness ? k2uu_rows_ : m2uu_rows_;
    ++found;
    std::string name;
    int id = 0;
    kv12di(asread_, code, name, id, ierr_);
    if (name.empty()) return;  // the statement's error is counted
    // A row beyond what the prescan counted (or the table holds) is never
    // written; reported after the loop.
    if (totals.files >= capacity) {
        (stiffness ? k2uu_overflow_ : m2uu_overflow_) = true;
        return;
    }
    const int row = ++totals.files;
    const char* names = stiffness ? "K2UUI" : "M2UUI";
    const char* files = stiffness ? "IK2UU" : "IM2UU";
    put_name_row(std::span<std::int32_t>(&cell(names, kMatrixNameWords, row, 1), kMatrixNameWords), name);
    cell(files, kMatrixFileWords, row, 5) = (code == kK2uu1Code || code == kM2uu1Code) ? id : 0;
}

void ExecutiveReader::library(int code, int& count, std::string& path) {
    ++count;
    if (count > 1) {
        error(129198, {code});
        return;
    }
    kv12es(asread_, code, path, ierr_);
}

void ExecutiveReader::esldisp() {
    const int n = ++nesldisp_;
    std::string path;
    int id = 0;
    kv12di(asread_, kEsldispCode, path, id, ierr_);
    if (path.empty()) return;  // the statement's error is counted
    if (esl_rows_ >= esl_cap_) {
        esl_overflow_ = true;
        return;
    }
    const int row = ++esl_rows_;
    const std::array<std::int32_t, kEsldispWords> values{n, id, kLibraryEsldisp, 0, -1};
    for (int w = 1; w <= kEsldispWords; ++w) cell("IDESLR", kEsldispWords, row, w) = values[w - 1];
    esl_libraries_.push_back({kLibraryEsldisp, id, kEsldispCode, path});
}

void ExecutiveReader::eslconf() {
    ++neslconf_;
    std::string name;
    int id = 0;
    const int before = ierr_;
    kv12di(asread_, kEslconfCode, name, id, ierr_);
    if (ierr_ != before) return;  // the statement's error is counted
    const std::string_view file = trim_right(name);
    const int s = conf_chars_ + 1;
    const int e = s + static_cast<int>(file.size()) - 1;
    if (conf_rows_ >= conf_cap_ || e > conf_char_cap_) {
        esl_overflow_ = true;
        return;
    }
    const int row = ++conf_rows_;
    cell("IWORK$", kEslconfWords, row, 1) = id;
    cell("IWORK$", kEslconfWords, row, 2) = s;
    cell("IWORK$", kEslconfWords, row, 3) = e;
    std::int32_t* chars = wi(ij("IESLCL"));
    for (std::size_t k = 0; k < file.size(); ++k)
        chars[s - 1 + static_cast<std::int64_t>(k)] = static_cast<unsigned char>(file[k]);
    conf_chars_ = e;
}

void ExecutiveReader::matrix_sizes(bool stiffness) {
    const int found = stiffness ? nk2uu_ : nm2uu_;
    const int counted = stiffness ? counts_.nk2uu : counts_.nm2uu;
    if (found > counted || (stiffness ? k2uu_overflow_ : m2uu_overflow_)) programming_error();
    UserMatrixTotals& totals = stiffness ? ex_.k2uu : ex_.m2uu;
    const int rows = totals.files;
    totals = {};
    const char* names = stiffness ? "K2UUI" : "M2UUI";
    const int unit = stiffness ? units_.k2uu : units_.m2uu;
    for (int row = 1; row <= rows; ++row) {
        const std::string name = name_from_row(std::span<const std::int32_t>(
            &cell(names, kMatrixNameWords, row, 1), kMatrixNameWords));
        totals.add(user_matrix_order(unit, name));
    }
}

void ExecutiveReader::esl_checks() {
    const int nd = esl_rows_;
    const int nc = conf_rows_;
    if (nd > 0) kv0433(wi(ij("IDESLR")), kEsldispWords, nd, 2);
    if (nc > 0) kv0433(wi(ij("IWORK$")), kEslconfWords, nc, 1);
    for (int r = 1; r < nd; ++r) {
        const int id = cell("IDESLR", kEsldispWords, r, 2);
        if (id == cell("IDESLR", kEsldispWords, r + 1, 2)) error(129651, {kEsldispCode, id});
    }
    for (int r = 1; r < nc; ++r) {
        const int id = cell("IWORK$", kEslconfWords, r, 1);
        if (id == cell("IWORK$", kEslconfWords, r + 1, 1)) error(129651, {kEslconfCode, id});
    }
    for (int r = 1; r <= nc; ++r) {
        const int id = cell("IWORK$", kEslconfWords, r, 1);
        if (id < 1) continue;
        const int pos = nd > 0 ? kv0431(wi(ij("IDESLR")), kEsldispWords, nd, 2, id) : 0;
        if (pos == 0) {
            error(129652, {kEslconfCode, id});
            continue;
        }
        cell("IDESLR", kEsldispWords, pos, 4) = cell("IWORK$", kEslconfWords, r, 2);
        cell("IDESLR", kEsldispWords, pos, 5) = cell("IWORK$", kEslconfWords, r, 3);
    }
    if (nd > 0) kv0433(wi(ij("IDESLR")), kEsldispWords, nd, 1);
}

void ExecutiveReader::after_loop() {
    // TSURFACE and SSOLID cycles.
    for (const bool tsurface : {true, false}) {
        const int c = tsurface ? ex_.tsurface : ex_.ssolid;
        if (c >= 1) {
            ex_.icycle = c;
            ex_.irstrt = c + 1;
            ex_.ianals = 1;
            if (tsurface) ex_.itopo = 1;
        } else if (c == 0) {
            ex_.ianals = 1;
        }
    }
    // The compatibility mode.
    if (nsol_ == 0) ex_.isolop = kv12qs();
    // Repeated directories.
    const std::array<std::pair<int, int>, 4> dirs{{{ndirxsv_, kDirxsvCode},
                                                   {ndirdaf_, kDirdafCode},
                                                   {ndirsaf_, kDirsafCode},
                                                   {ndirall_, kDirallCode}}};
    for (const auto& [count, code] : dirs)
        if (count >= 2) error(129198, {code});
    // User matrix files.
    matrix_sizes(true);
    matrix_sizes(false);
    // User libraries, in load order.
    ex_.libraries = esl_libraries_;
    const std::array<std::pair<const std::string*, std::pair<int, int>>, 3> libs{{
        {&dresp3_, {kLibraryDresp3, kDresp3Code}},
        {&dlib_, {kLibraryDlib, kDlibCode}},
        {&kvmass_, {kLibraryKvmass, kKvmassCode}},
    }};
    for (const auto& [path, kc] : libs)
        if (!trim_right(*path).empty()) ex_.libraries.push_back({kc.first, 0, kc.second, *path});
    // Equivalent-static-loads libraries and their configuration files.
    if (esl_overflow_) programming_error();
    esl_checks();
}

}  // namespace

void kv12se(ExecutiveControl& exec, const ExecutiveCounts& counts, const ExecutiveUnits& units,
            int& ierr, int& iwarn) {
    ExecutiveReader reader(exec, counts, units, ierr, iwarn);
    reader.run();
}

int load_user_libraries(std::span<const UserLibraryRequest> libraries, int& ierr) {
    int failures = 0;
    for (const UserLibraryRequest& lib : libraries) {
        std::string path = lib.path;
        path.resize(std::max(kLibraryPathLength, path.size()), ' ');
        int status = 0;
        kvlbin(lib.kind, lib.id, status, path);
        if (status == kLibraryOk) continue;
        ++failures;
        ++ierr;
        const int iarg[1] = {lib.code};
        kv1299("KV12SE", 129532, iarg);
        const int out = kvc11i(4);
        unit_write(out, "     " + path);
        unit_write(out, "");
    }
    return failures;
}

void kv12es(std::string_view line, int code, std::string& value, int& ierr) {
    value.clear();
    const std::string_view text = strip_comment_tail(line.substr(0, std::min<std::size_t>(line.size(), kLineLength)));
    const std::size_t eq = text.find('=');
    std::size_t start = std::string_view::npos;
    if (eq != std::string_view::npos) start = text.find_first_not_of(" \t", eq + 1);
    if (start == std::string_view::npos) {
        ++ierr;
        const int iarg[1] = {code};
        kv1299("KV12ES", 129199, iarg);
        return;
    }
    std::string_view v = text.substr(start);
    const std::size_t e = v.find_last_not_of(" \t");
    value.assign(v.substr(0, e + 1));
}

int kv12qs() {
    std::array<char, 20> buf{};
    const int n = kv00ge("KELVORA_SOL", buf);
    const std::string_view value(buf.data(), static_cast<std::size_t>(std::max(n, 0)));
    if (value.empty() || value == "COMPAT0" || value == "0") return 0;
    return 1;
}

int kv1293(std::string_view word) {
    const std::string_view w = trim_right(word);
    for (std::string_view key : kSolutionKeywords)
        if (w == key) return 1;
    return 0;
}

DiagSetting decode_diag(std::int32_t x) {
    if (x < 1000) return {x / 10, x % 10};
    // The first two digits name the module: divide by 10 to the power of
    // the number of digits less two.
    std::int32_t divisor = 1;
    for (std::int32_t rest = x; rest >= 100; rest /= 10) divisor *= 10;
    return {x / divisor, x % divisor};
}

}  // namespace kelvora
