// The prescan of the solution control section: statement recognition,
// repeat checks, SET member counting, ECHO continuation lines, the counts
// that size the reader's arrays and the title texts.
#include "input/solution_prescan.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "data/unit_table.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "input/input_messages.hpp"
#include "input/solution_syntax.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12SS";
constexpr int kLine = 256;        // card image
constexpr int kShortField = 8;    // characters of a faulty field kept by the parser
constexpr int kWorkText = 20;     // the parser's work text
constexpr std::size_t kWord = 20; // the command word
constexpr std::size_t kTitle = 72;
constexpr int kCend = -99;

// How a table row tests the command word.
enum class Test { Is, Begins };

// What a recognised statement does besides its entry.
enum class Effect {
    None,
    Set,
    Loadcase,
    Loadcom,
    Title,
    Subtitle,
    Repeat,
    Echo,
    Spc,
    Method,
    Heat,
    Dvshape,
    Dvbasis,
    Dload,
    Cbmethod,
    Autorib,
    K2gg,
    K2pp,
    M2gg,
    P2g,
    Random,
    Rcross,
    Nsm,
    Esload,
    Include,
    IncludeEnd,
};

struct Recognition {
    int entry;
    Test test;
    std::array<std::string_view, 3> words;  // alternatives (empty: none)
    Effect effect;
    int repeat_code;  // message of a repeat (0: no repeat check)
};

constexpr int kRepeat = 129069;
constexpr int kRepeatBasis = 129195;
constexpr int kRepeatGraph = 129254;
constexpr int kRepeatSubtitle = -129589;

// The recognition table, tested in this order; the first row that holds
// gives the entry.
constexpr Recognition kTable[] = {
    {1, Test::Is, {"SET"}, Effect::Set, 0},
    {2, Test::Begins, {"LOADCA", "SUBCA"}, Effect::Loadcase, 0},
    {3, Test::Begins, {"LOADCO", "SUBCO"}, Effect::Loadcom, 0},
    {4, Test::Begins, {"LOADSEQ", "SUBSEQ"}, Effect::None, 0},
    {5, Test::Begins, {"LABE"}, Effect::None, 0},
    {6, Test::Begins, {"TITL"}, Effect::Title, kRepeat},
    {7, Test::Begins, {"SUBT", "STITLE"}, Effect::Subtitle, kRepeatSubtitle},
    {8, Test::Begins, {"LINE"}, Effect::Repeat, kRepeat},
    {9, Test::Is, {"ECHO"}, Effect::Echo, kRepeat},
    {58, Test::Begins, {"ECHOON"}, Effect::None, 0},
    {59, Test::Begins, {"ECHOOFF"}, Effect::None, 0},
    {10, Test::Begins, {"APRI"}, Effect::Repeat, kRepeat},
    {25, Test::Begins, {"DESI"}, Effect::Repeat, kRepeat},
    {26, Test::Begins, {"DPRI"}, Effect::Repeat, kRepeat},
    {48, Test::Begins, {"MPRI"}, Effect::Repeat, kRepeat},
    {83, Test::Begins, {"UPRI"}, Effect::Repeat, kRepeat},
    {11, Test::Is, {"LOAD"}, Effect::None, 0},
    {12, Test::Begins, {"GRAV"}, Effect::None, 0},
    {13, Test::Begins, {"TEMP"}, Effect::None, 0},
    {14, Test::Is, {"SPC"}, Effect::Spc, 0},
    {15, Test::Is, {"MPC"}, Effect::None, 0},
    {47, Test::Is, {"ASET"}, Effect::None, 0},
    {54, Test::Begins, {"SUPP", "SUPO"}, Effect::None, 0},
    {16, Test::Begins, {"DISP", "PRES", "VECT"}, Effect::None, 0},
    {17, Test::Begins, {"FORC", "ELFO"}, Effect::None, 0},
    {18, Test::Begins, {"STRE", "ELSTRE"}, Effect::None, 0},
    {27, Test::Begins, {"GSTR"}, Effect::None, 0},
    {19, Test::Begins, {"STRA", "ELSTRA"}, Effect::None, 0},
    {20, Test::Begins, {"SPCF"}, Effect::None, 0},
    {21, Test::Begins, {"OLOA"}, Effect::None, 0},
    {22, Test::Begins, {"METH"}, Effect::Method, 0},
    {23, Test::Begins, {"SVEC"}, Effect::None, 0},
    {43, Test::Begins, {"ESE"}, Effect::None, 0},
    {49, Test::Begins, {"KAA "}, Effect::None, 0},
    {50, Test::Begins, {"MAA "}, Effect::None, 0},
    {51, Test::Begins, {"KAAS"}, Effect::None, 0},
    {52, Test::Begins, {"MAAS"}, Effect::None, 0},
    {53, Test::Begins, {"MAAU"}, Effect::None, 0},
    {24, Test::Begins, {"CENT"}, Effect::None, 0},
    {28, Test::Begins, {"HEAT"}, Effect::Heat, 0},
    {29, Test::Begins, {"THER"}, Effect::None, 0},
    {30, Test::Begins, {"MASS"}, Effect::Repeat, kRepeat},
    {31, Test::Begins, {"VOLU"}, Effect::Repeat, kRepeat},
    {32, Test::Begins, {"SUMM"}, Effect::Repeat, kRepeat},
    {33, Test::Begins, {"DRES"}, Effect::Repeat, kRepeat},
    {34, Test::Begins, {"SENS"}, Effect::Repeat, kRepeat},
    {36, Test::Begins, {"DYNO"}, Effect::Repeat, kRepeat},
    {42, Test::Begins, {"POST"}, Effect::Repeat, kRepeat},
    {44, Test::Begins, {"DVGR"}, Effect::Repeat, kRepeat},
    {45, Test::Begins, {"SHAP"}, Effect::Repeat, kRepeat},
    {46, Test::Begins, {"BASI", "PERT"}, Effect::Repeat, kRepeatBasis},
    {55, Test::Begins, {"DVSH"}, Effect::Dvshape, 0},
    {64, Test::Begins, {"DVBA"}, Effect::Dvbasis, 0},
    {56, Test::Begins, {"GRAP"}, Effect::Repeat, kRepeatGraph},
    {57, Test::Begins, {"TIME"}, Effect::Repeat, kRepeatGraph},
    {61, Test::Begins, {"TVAR"}, Effect::Repeat, kRepeatGraph},
    {35, Test::Begins, {"DLOA"}, Effect::Dload, 0},
    {37, Test::Begins, {"MODE"}, Effect::None, 0},
    {38, Test::Begins, {"ACCE"}, Effect::None, 0},
    {39, Test::Begins, {"VELO"}, Effect::None, 0},
    {40, Test::Begins, {"FREQ"}, Effect::None, 0},
    {41, Test::Begins, {"SDAM"}, Effect::None, 0},
    {60, Test::Begins, {"MODT"}, Effect::None, 0},
    {62, Test::Begins, {"STAT"}, Effect::None, 0},
    {63, Test::Begins, {"TSUR"}, Effect::None, 0},
    {65, Test::Begins, {"QSET"}, Effect::None, 0},
    {66, Test::Begins, {"CBME"}, Effect::Cbmethod, 0},
    {67, Test::Begins, {"GRMA"}, Effect::Repeat, kRepeat},
    {68, Test::Begins, {"IC"}, Effect::None, 0},
    {69, Test::Begins, {"LOADSET"}, Effect::None, 0},
    {70, Test::Begins, {"TSTEP"}, Effect::None, 0},
    {71, Test::Begins, {"SSOL"}, Effect::None, 0},
    {72, Test::Begins, {"AUTORIB"}, Effect::Autorib, 0},
    {73, Test::Begins, {"MCON"}, Effect::None, 0},
    {74, Test::Begins, {"DEFO"}, Effect::None, 0},
    {75, Test::Begins, {"ALOA"}, Effect::None, 0},
    {76, Test::Begins, {"BOUN"}, Effect::None, 0},
    {77, Test::Begins, {"K2GG"}, Effect::K2gg, 0},
    {78, Test::Begins, {"K2PP"}, Effect::K2pp, 0},
    {79, Test::Begins, {"M2GG"}, Effect::M2gg, 0},
    {80, Test::Begins, {"P2G"}, Effect::P2g, 0},
    {81, Test::Begins, {"THIC", "SIZI"}, Effect::None, 0},
    {82, Test::Begins, {"DENS"}, Effect::None, 0},
    {84, Test::Begins, {"MAXL"}, Effect::None, 0},
    {85, Test::Begins, {"RAND"}, Effect::Random, 0},
    {86, Test::Begins, {"RCRO"}, Effect::Rcross, 0},
    {87, Test::Begins, {"SDIS"}, Effect::None, 0},
    {88, Test::Begins, {"SEAL"}, Effect::None, 0},
    {89, Test::Begins, {"SUPE"}, Effect::None, 0},
    {90, Test::Begins, {"K4AA"}, Effect::None, 0},
    {91, Test::Begins, {"UFDI"}, Effect::None, 0},
    {92, Test::Begins, {"UFVE"}, Effect::None, 0},
    {93, Test::Begins, {"UFAC"}, Effect::None, 0},
    {94, Test::Begins, {"UFCO"}, Effect::None, 0},
    {95, Test::Begins, {"NSM"}, Effect::Nsm, 0},
    {96, Test::Begins, {"ESLO"}, Effect::Esload, 0},
    {kPrescanInclude, Test::Begins, {"INCLUDE"}, Effect::Include, 0},
    {kPrescanIncludeEnd, Test::Begins, {"INCLUDF"}, Effect::IncludeEnd, 0},
};

// The command word: blank-padded or cut to 20 characters, upper case.
std::string command_word(std::string_view text) {
    std::string w(text.substr(0, std::min(text.size(), kWord)));
    w.resize(kWord, ' ');
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

bool holds(const Recognition& r, std::string_view word) {
    for (std::string_view w : r.words) {
        if (w.empty()) continue;
        if (r.test == Test::Begins ? word.starts_with(w) : command_word(w) == word) return true;
    }
    return false;
}

const Recognition* recognise(std::string_view word) {
    for (const Recognition& r : kTable)
        if (holds(r, word)) return &r;
    return nullptr;
}

// The integer of field k when it is an integer field, else 0. Identifiers
// are taken as the reader takes them: a number of more than nine digits
// (refused by the card reader, kept as text) names nothing, so no id beyond
// what an integer field holds enters the numbering of created loadcases and
// constraint sets.
int id_field(const CardFields& f, int k) {
    if (k < 1 || k > f.size()) return 0;
    return f.indx(k) == kFieldInteger ? f.ival(k) : 0;
}

// The integer of field k: its value when it is an integer field; the digits
// of a text field (the parser keeps a marker line's number as text); else 0.
int field_integer(const CardFields& f, int k) {
    if (k < 1 || k > f.size()) return 0;
    if (f.indx(k) == kFieldInteger) return f.ival(k);
    if (f.indx(k) != kFieldText) return 0;
    std::string_view t = f.cval_trimmed(k);
    t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

// The 72 characters of a TITLE, SUBTITLE or LABEL text: fields 3, 4 and 5
// and the first 12 characters of field 6, each field with its full width.
std::string title_text(const CardFields& f) {
    std::string t;
    for (int k = 3; k <= 6 && k <= f.size(); ++k) t.append(f.cval(k));
    t.resize(kTitle, ' ');
    return t;
}

void report(std::string_view routine, int code, std::initializer_list<int> args) {
    std::array<int, 10> iarg{};
    std::size_t i = 0;
    for (int a : args)
        if (i < iarg.size()) iarg[i++] = a;
    kv1299(routine, code, std::span<const int>(iarg.data(), i == 0 ? 0 : iarg.size()));
}

// The card image of a record: cut or blank-padded to 256 characters.
std::string card_image(const std::string& record) {
    std::string s = record.substr(0, std::min<std::size_t>(record.size(), kLine));
    s.resize(kLine, ' ');
    return s;
}

// A count kept in 64 bits while it grows; the arrays it sizes have 32-bit
// lengths, so a count beyond that stops the run.
int narrow_count(std::int64_t n, std::string_view what) {
    if (n > std::numeric_limits<std::int32_t>::max())
        kv0998(" THE SOLUTION CONTROL SECTION HAS MORE " + std::string(what) +
               " THAN AN ARRAY CAN HOLD: " + std::to_string(n));
    return static_cast<int>(n);
}

}  // namespace

int solution_statement_entry(std::string_view word) {
    const Recognition* r = recognise(command_word(word));
    return r == nullptr ? 0 : r->entry;
}

// SET member lists ------------------------------------------------------------

std::int64_t SetScanState::net() const { return held + all; }

void SetScanState::clear() {
    r = 0;
    gross = 0;
    all = 0;
    held = 0;
    runs.clear();
}

void SetScanState::add(std::int32_t value) { add_range(value, value); }

void SetScanState::add_range(std::int32_t first, std::int32_t last) {
    if (last < first) return;
    held += std::int64_t{last} - first + 1;
    // Values that go on from the last run extend it, so that an ascending
    // list costs one run whatever its length.
    if (!runs.empty() && std::int64_t{runs.back().last} + 1 == first) {
        runs.back().last = last;
        return;
    }
    runs.push_back({first, last});
}

bool SetScanState::remove(std::int32_t value) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SetRun& run = runs[i];
        if (value < run.first || value > run.last) continue;
        held -= 1;
        if (run.first == run.last) {
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (value == run.first) {
            run.first += 1;
        } else if (value == run.last) {
            run.last -= 1;
        } else {
            const SetRun tail{value + 1, run.last};
            run.last = value - 1;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i + 1), tail);
        }
        return true;
    }
    return false;
}

std::vector<SetScanFault> scan_set_members(const CardFields& f, int nfield, bool first_line,
                                           SetScanState& st) {
    std::vector<SetScanFault> faults;
    const int n = std::min(nfield, f.size());
    auto kind = [&](int k) { return k >= 1 && k <= n ? f.indx(k) : kFieldEmpty; };
    auto integer = [&](int k) { return kind(k) == kFieldInteger ? f.ival(k) : 0; };
    auto letter = [&](int k) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(f.cval(k)[0])));
    };

    const int first = first_line ? 4 : 1;
    int k = first;
    while (k <= n) {
        const int kd = kind(k);
        if (kd == kFieldInteger) {
            st.add(f.ival(k));
            st.gross += 1;
            k += 1;
            continue;
        }
        if (kd != kFieldText) {  // blank or real
            faults.push_back({129303, k, false});
            return faults;
        }
        const char c = letter(k);
        if (c == 'T') {
            // THRU: the values behind the member before it up to the field
            // after it. An upper end that is missing, not an integer or below
            // the lower end is a fault; nothing is added.
            const std::int32_t lo = integer(k - 1);
            const bool have_hi = kind(k + 1) == kFieldInteger;
            const std::int32_t hi = integer(k + 1);
            st.r = hi;
            if (!have_hi || hi < lo) {
                faults.push_back({120002, k + 1 <= n ? k + 1 : k, true});
            } else if (hi > lo) {
                st.add_range(lo + 1, hi);
                st.gross += std::int64_t{hi} - lo;
            }
            k += 2;
            continue;
        }
        if (c == 'A') {
            if (first_line && k == 4 && k == n) {
                st.all += 1;
                st.gross += 1;
                k += 1;
                continue;
            }
            faults.push_back({first_line ? 129645 : 120002, k, false});
            return faults;
        }
        if (c == 'E') {
            // EXCEPT: the field after it, then every field below the upper end
            // of the last THRU range; only a member present is removed.
            auto except = [&](int j) {
                if (kind(j) == kFieldInteger)
                    st.remove(f.ival(j));
                else
                    faults.push_back({120002, j, true});
            };
            if (k + 1 <= n) except(k + 1);
            k += 2;
            while (k <= n && integer(k) < st.r) {
                except(k);
                k += 1;
            }
            continue;
        }
        faults.push_back({120002, k, false});
        return faults;
    }
    return faults;
}

// The prescan -------------------------------------------------------------------

void kv12ss(std::span<std::int32_t> icard, SolutionPrescanCounts& c, int iecho, int echosw,
            std::string& title, std::string& subtitle, int unit, int& ierr, int& iwarn, int& info) {
    (void)info;  // the statement parser of this system counts no information
    c.ncard = 0;
    c.first_entry = 0;
    c.nset = 0;
    c.nmember = 0;
    c.nloadcase = 0;
    c.nloadcase_more1 = 0;
    c.nloadcase_more2 = 0;
    c.nmethod = 0;
    c.nheat = 0;
    c.nloadcom = 0;
    c.ncombination1 = 0;
    c.ncombination2 = 0;
    c.nmember_gross = 0;
    c.ndvshape = 0;
    c.ndvbasis = 0;
    c.nautorib = 0;
    c.max_loadcase_id = 0;
    c.ncbmethod = 0;
    c.max_spc_id = 0;
    c.neslod = 0;
    c.leslod = 0;
    title.assign(kTitle, ' ');
    subtitle.assign(kTitle, ' ');

    // The solution control lines are echoed by the reader under this rule;
    // the position notes say whether the line stands in that echo.
    const bool echoed = (iecho < 2 || iecho == 4) ? echosw == 1 : echosw != -1;
    const int note_kind = echoed ? kNoteEchoed : kNoteNotEchoed;

    int last = kCend;  // the last non-zero entry written
    int line = 0;
    std::string includ;
    SetScanState set;
    std::int64_t net = 0;
    std::int64_t gross = 0;
    bool echo_open = false;
    std::array<int, 97> repeats{};
    int ninclude = 0;
    int ninclf = 0;
    CardFields fields = CardFields::statement();

    auto write = [&](int entry) {
        if (static_cast<std::size_t>(c.ncard) >= icard.size())
            kv0998(" THE SOLUTION CONTROL SECTION HAS MORE LINES THAN THE STATEMENT CODE LIST ICARD$ HOLDS (" +
                   std::to_string(icard.size()) + " ENTRIES).");
        icard[static_cast<std::size_t>(c.ncard)] = entry;
        c.ncard += 1;
    };
    // Counts one SET line into the statement's members and the totals.
    auto count_set_line = [&](bool first_line, int nfield) {
        const std::int64_t net0 = set.net();
        const std::int64_t gross0 = set.gross;
        for (const SetScanFault& f : scan_set_members(fields, nfield, first_line, set)) {
            ierr += 1;
            if (f.code == 120002)
                report(kRoutine, f.code, {101, f.goes_on ? f.field : 4});
            else
                report(kRoutine, f.code, {101});
        }
        net += set.net() - net0;
        gross += set.gross - gross0;
        c.nmember = narrow_count(net, "SET MEMBERS");
        c.nmember_gross = narrow_count(gross, "SET MEMBERS");
    };
    auto repeat_check = [&](const Recognition& r) {
        if (r.repeat_code == 0) return;
        int& n = repeats[static_cast<std::size_t>(r.entry)];
        n += 1;
        if (n <= 1) return;
        if (r.repeat_code < 0)
            iwarn += 1;
        else
            ierr += 1;
        report(kRoutine, r.repeat_code, {100 + r.entry});
    };
    auto row_rule = [&](int& count) {
        if (c.nloadcase == 0)
            count = -1;
        else if (count != -1)
            count += 1;
    };

    for (;;) {
        std::string record;
        if (!unit_read(unit, record)) {
            ierr += 1;
            kv1299(kRoutine, 120040);
            return;
        }
        const std::string image = card_image(record);
        line += 1;
        fields.clear();
        int nfield = 0;
        std::string work = image;
        kv12is(work, kLine, fields, kShortField, nfield, kWorkText, ierr);
        const int err0 = ierr;

        const std::string cmmnd = command_word(fields.cval(1));
        const char c0 = cmmnd[0];
        if (c0 == ' ' || c0 == kvc00c(2) || c0 == kvc00c(1)) {
            c.nskip += 1;
            continue;
        }
        if (cmmnd == command_word("BEGIN")) break;

        int entry = 0;
        if (const Recognition* r = recognise(cmmnd)) {
            entry = r->entry;
            write(entry);
            switch (r->effect) {
                case Effect::None:
                    break;
                case Effect::Set:
                    c.nset += 1;
                    set.clear();
                    count_set_line(true, nfield);
                    break;
                case Effect::Loadcase: {
                    c.nloadcase += 1;
                    const int id = fields.cval(2)[0] == '=' ? id_field(fields, 3) : id_field(fields, 2);
                    c.max_loadcase_id = std::max(c.max_loadcase_id, id);
                    break;
                }
                case Effect::Loadcom:
                    c.nloadcom += 1;
                    break;
                case Effect::Title:
                case Effect::Subtitle: {
                    const int code = kv12cc(entry, last, fields, nfield);
                    if (code != kSyntaxAccepted) {
                        ierr += 1;
                        report(kRoutine, code, {100 + entry});
                    }
                    repeat_check(*r);
                    if (r->effect == Effect::Title)
                        title = title_text(fields);
                    else if (repeats[static_cast<std::size_t>(entry)] == 1)
                        subtitle = title_text(fields);
                    break;
                }
                case Effect::Repeat:
                    repeat_check(*r);
                    break;
                case Effect::Echo:
                    repeat_check(*r);
                    echo_open = work.find('(') != std::string::npos && work.find(')') == std::string::npos;
                    break;
                case Effect::Spc:
                    c.max_spc_id = std::max(c.max_spc_id, id_field(fields, 3));
                    break;
                case Effect::Method:
                    c.nmethod += 1;
                    break;
                case Effect::Heat:
                    c.nheat += 1;
                    break;
                case Effect::Dvshape:
                    c.ndvshape += 1;
                    break;
                case Effect::Dvbasis:
                    c.ndvbasis += 1;
                    break;
                case Effect::Dload:
                    row_rule(c.ndload);
                    break;
                case Effect::Cbmethod:
                    row_rule(c.ncbmethod);
                    break;
                case Effect::Autorib:
                    c.nautorib += 1;
                    break;
                case Effect::K2gg:
                    c.nk2gg += 1;
                    break;
                case Effect::K2pp:
                    c.nk2pp += 1;
                    break;
                case Effect::M2gg:
                    c.nm2gg += 1;
                    break;
                case Effect::P2g:
                    c.np2g += 1;
                    break;
                case Effect::Random:
                    c.nrandom += 1;
                    break;
                case Effect::Rcross:
                    c.nrcross += 1;
                    break;
                case Effect::Nsm:
                    c.nsm = 1;
                    break;
                case Effect::Esload: {
                    if (c.nloadcase == 0) {
                        ierr += 1;
                        report(kRoutine, 129653, {196});
                    }
                    c.neslod += 1;
                    std::string file;
                    int id = 0;
                    kv12di(image, 96, file, id, ierr);
                    const std::size_t len = file.find_last_not_of(' ');
                    c.leslod += len == std::string::npos ? 0 : static_cast<int>(len + 1);
                    break;
                }
                case Effect::Include: {
                    line = 0;
                    int state = 0;
                    kv12ic(image, kIncludeEntryCode, state, includ, ierr);
                    ninclude += 1;
                    break;
                }
                case Effect::IncludeEnd:
                    includ.clear();
                    line = field_integer(fields, 2);
                    ninclf += 1;
                    break;
            }
        } else if (last == 1 && fields.indx(1) == kFieldInteger) {
            write(kPrescanContinuation);
            count_set_line(false, nfield);
        } else if (last == 9 && echo_open) {
            write(kPrescanContinuation);
        } else {
            entry = kPrescanUnrecognised;
            write(entry);
            ierr += 1;
            // Minus the last entry names that statement; before the first one the
            // message names CEND.
            report(kRoutine, 120001, {last == kCend ? kCend : -last});
            const int out = kvc11i(4);
            unit_write(out, "     LABEL IS " + cmmnd.substr(0, 10));
            unit_write(out, "");
        }

        if (ierr > err0) kv1290(kRoutine, image, line, includ, note_kind);
        if (entry != 0) last = entry;
    }

    // BEGIN BULK.
    write(kPrescanBeginBulk);
    if (ierr == 0 && ninclude != ninclf) {
        ierr += 1;
        report(kRoutine, 129232, {ninclude, ninclf});
    }
    if (c.nloadcase == 0) c.nloadcase = 1;
    if (c.ncbmethod == -1 && c.ndload == -1) {
        ierr += 1;
        report(kRoutine, 129375, {});
        // Neither can stand for every loadcase: reserve no rows for them, so
        // that the loadcase count stays that of the LOADCASE statements.
        c.ncbmethod = 0;
        c.ndload = 0;
    } else if (c.ncbmethod == -1) {
        c.ncbmethod = std::max(0, c.nloadcase - c.ndload);
    } else if (c.ndload == -1) {
        c.ndload = std::max(0, c.nloadcase - c.ncbmethod);
    }
    if (c.max_loadcase_id == 0) c.max_loadcase_id = 1;
    c.nloadcase = narrow_count(std::int64_t{c.nloadcase} + c.ncbmethod + c.ndload, "LOADCASES");
    c.first_entry = icard[0];
    unit_rewind(unit);
}

}  // namespace kelvora
