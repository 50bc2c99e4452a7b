#include "print/echo_driver.hpp"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "print/echo_messages.hpp"
#include "print/echo_selection.hpp"
#include "print/perturbation_file.hpp"
#include "print/problem_summary.hpp"
#include "print/updated_deck.hpp"
#include "run/commons.hpp"
#include "run/messages.hpp"
#include "run/process_hooks.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// ---------------------------------------------------------------------------
// Named arrays

// The arrays reserved for one step, released together afterwards. Only an
// array that exists and is released is reserved here; one that is already
// reserved (by the driver around the same call) is left to its owner.
class Reservations {
public:
    Reservations() = default;
    Reservations(const Reservations&) = delete;
    Reservations& operator=(const Reservations&) = delete;

    void read(std::string_view name, bool when = true) { reserve(name, when, false); }
    void write(std::string_view name, bool when = true) { reserve(name, when, true); }
    void release() {
        for (auto it = names_.rbegin(); it != names_.rend(); ++it) kv02rl(*it);
        names_.clear();
    }

private:
    void reserve(std::string_view name, bool when, bool write) {
        if (!when || dm_info(name).state != DmState::Released) return;
        if (write)
            kv02uw(name);
        else
            kv02ur(name);
        names_.emplace_back(name);
    }
    std::vector<std::string> names_;
};

// ---------------------------------------------------------------------------
// Counts

// The topology design counts (words 36 independent, 37 dependent, 38 all
// topology variables) are kept by the topology preprocessing, whose count
// block is not part of this program yet: they read 0 until it is.
std::span<const std::int32_t> topology_counts() { return {}; }
int topology_word(int k) {
    const auto t = topology_counts();
    return k >= 1 && static_cast<std::size_t>(k) <= t.size() ? t[k - 1] : 0;
}

EchoGateCounts gate_counts(int topology) {
    EchoGateCounts c;
    c.topology = topology;
    c.design_variables = topology == 1 ? topology_word(38) : kvc12d(1);
    return c;
}

// ---------------------------------------------------------------------------
// Gates

template <int W>
bool a_(const EchoGateCounts&) {
    return kvc12a(W) > 0;
}
template <int W>
bool d_(const EchoGateCounts&) {
    return kvc12d(W) > 0;
}
template <int W>
bool t_(const EchoGateCounts&) {
    return kvc12t(W) > 0;
}
template <int W>
bool heat_material(const EchoGateCounts&) {
    return kvc12a(W) > 0 && kvc12a(87) > 0;
}
bool always(const EchoGateCounts&) { return true; }
bool any_of(std::initializer_list<int> words) {
    for (int w : words)
        if (kvc12a(w) != 0) return true;
    return false;
}
bool distor(const EchoGateCounts&) {
    return any_of({13, 12, 112, 21, 17, 16, 18, 162, 169, 170, 171});
}
bool dmig(const EchoGateCounts&) {
    return kvc12a(270) + kvc12a(271) + kvc12a(272) + kvc12a(273) > 0;
}
bool composite_shells(const EchoGateCounts&) { return kvc12a(169) > 0 || kvc12a(170) > 0; }
bool shells(const EchoGateCounts&) {
    return kvc12a(12) > 0 || kvc12a(14) > 0 || kvc12a(13) > 0 || kvc12a(15) > 0;
}
bool solids(const EchoGateCounts&) {
    return kvc12a(16) > 0 || kvc12a(18) > 0 || kvc12a(21) > 0 || kvc12a(17) > 0 ||
           kvc12a(162) > 0;
}
bool sizing_links(const EchoGateCounts& c) { return c.topology != 1 && kvc12d(3) > 0; }
bool sizing_design(const EchoGateCounts& c) { return c.topology != 1 && c.design_variables > 0; }
bool design(const EchoGateCounts& c) { return c.design_variables > 0; }
bool dtable(const EchoGateCounts&) { return kvc12d(24) > 1; }
bool topology_run(const EchoGateCounts& c) { return c.topology == 1; }

// ---------------------------------------------------------------------------
// The echo sequence

using K = EchoRowKind;
using S = EchoScratch;
constexpr unsigned D = kEchoDesign;

constexpr EchoRow entry(std::string_view e, std::array<std::string_view, 3> n, EchoGate g,
                        std::string_view p, int flag = 0, unsigned flags = 0,
                        S scratch = S::None) {
    return EchoRow{K::Entry, e, n, g, p, flag, flags, {}, {}, scratch};
}

// A row that marks a step between the entry types.
constexpr EchoRow marker(K kind) {
    return EchoRow{kind, {}, {}, nullptr, {}, 0, 0, {}, {}, S::None};
}

constexpr EchoRow kSequence[] = {
    entry("ASET", {"ASET"}, a_<178>, "kv15as"),
    entry("CBAR", {"CBAR"}, a_<11>, "kv1521"),
    entry("CBEAM", {"CBEAM"}, a_<216>, "kv15bm"),
    entry("CBUSH", {"CBUSH"}, a_<266>, "kv15cb"),
    entry("CDAMP1/CDAMP2", {"CDAMP"}, a_<114>, "kv15dp"),
    entry("CELAS1/CELAS2", {"CELAS"}, a_<19>, "kv1522"),
    entry("CGAP", {"CGAP"}, a_<327>, "kv15cg"),
    entry("CHBDY", {"CHBDY"}, a_<86>, "kv1588"),
    entry("CHEXA (20 NODES)", {"CHEX20"}, a_<18>, "kv1524"),
    entry("CHEXA", {"CHEXA"}, a_<16>, "kv1523"),
    entry("CMASS1/CMASS2", {"CMASS"}, a_<115>, "kv15m1"),
    entry("CONM2", {"CONM2"}, a_<20>, "kv1525"),
    entry("CONM3", {"CONM3"}, a_<22>, "kv1526"),
    entry("CORD1C", {"CORD1C"}, a_<3>, "kv1561"),
    entry("CORD1R", {"CORD1R"}, a_<4>, "kv1562"),
    entry("CORD1S", {"CORD1S"}, a_<5>, "kv1563"),
    entry("CORD2C", {"CORD2C"}, a_<6>, "kv1564"),
    entry("CORD2R", {"CORD2R"}, a_<7>, "kv1565"),
    entry("CORD2S", {"CORD2S"}, a_<8>, "kv1566"),
    entry("CPENTA", {"CPENTA"}, a_<17>, "kv1527"),
    entry("CQUAD4", {"CQUAD4"}, a_<12>, "kv1528", 0),
    entry("CQUAD4 (PCOMP)", {"CQUAD4"}, a_<169>, "kv1528", 1),
    entry("CQUAD8", {"CQUAD8"}, a_<14>, ""),
    entry("CROD", {"CROD"}, a_<10>, "kv1530"),
    entry("CSHEAR", {"CSHEAR"}, a_<112>, "kv1597"),
    entry("CTET10", {"CTET10"}, a_<162>, "kv15tx"),
    entry("CTETRA", {"CTETRA"}, a_<21>, "kv1531"),
    entry("CTRIA3", {"CTRIA3"}, a_<13>, "kv1532", 0),
    entry("CTRIA3 (PCOMP)", {"CTRIA3"}, a_<170>, "kv1532", 1),
    entry("CTRIA6", {"CTRIA6"}, a_<15>, ""),
    entry("CTRIAX6", {"CTRIAX6"}, a_<171>, "kv15ax"),
    entry("CVECTOR", {"CVECTOR"}, a_<211>, "kv15cv"),
    entry("CVISC", {"CVISC"}, a_<116>, "kv15vs"),
    entry("DAREA", {"DAREA"}, a_<126>, "kv15da"),
    entry("DEFORM", {"DEFORM", "LOAD"}, a_<265>, "kv15df"),
    entry("DELAY", {"DELAY"}, a_<127>, "kv15dl"),
    entry("DISTOR", {"DISTOR"}, distor, "kv15ds"),
    entry("DMIG", {"DMIG"}, dmig, "kv15dm"),
    entry("DPHASE", {"DPHASE"}, a_<128>, "kv15ps"),
    entry("EIGR", {"EIGR"}, a_<40>, "kv15er"),
    entry("FINDEX", {"FINDEX"}, a_<324>, "kv15fi"),
    entry("FORCE", {"FORCE", "LOAD"}, a_<42>, "kv1546"),
    entry("FORCE1", {"FORCE1", "LOAD"}, a_<43>, "kv1547"),
    entry("FREQ", {"FREQ"}, a_<120>, "kv15f0"),
    entry("FREQ1", {"FREQ1"}, a_<122>, "kv15f1"),
    entry("FREQ2", {"FREQ2"}, a_<123>, "kv15f2"),
    entry("GENEL", {"GENEL"}, a_<189>, "kv15gn"),
    entry("GRAV", {"GRAV"}, a_<36>, "kv1548"),
    entry("GRID", {"GRID"}, a_<2>, "kv1520", 1),
    entry("MAT1", {"MAT1"}, a_<32>, "kv1557"),
    entry("MAT2", {"MAT2"}, a_<33>, "kv1558"),
    entry("MAT3", {"MAT3"}, a_<172>, "kv15m3"),
    entry("MAT4", {"MAT4"}, heat_material<88>, "kv1585"),
    entry("MAT5", {"MAT5"}, heat_material<89>, "kv1586"),
    entry("MAT8", {"MAT8"}, a_<34>, "kv1559"),
    entry("MAT9", {"MAT9"}, a_<35>, "kv1560"),
    entry("MOMENT", {"MOMENT", "LOAD"}, a_<44>, "kv1549"),
    entry("MOMENT1", {"MOMENT1", "LOAD"}, a_<45>, "kv1550"),
    entry("MPC", {"MPCADD", "MPC"}, a_<61>, "kv1539"),
    entry("MPC (HEAT TRANSFER)", {"MPCADD", "MPC"}, a_<106>, "kv1594"),
    entry("NSM/NSM1", {"NSM", "NSM1"}, a_<316>, ""),
    entry("NSMADD", {"NSMADD"}, a_<320>, ""),
    entry("NSML/NSML1", {"NSML", "NSML1"}, a_<318>, ""),
    entry("PARAM", {"PARAM"}, always, "kv15pr"),
    marker(K::PropertySortBegin),
    entry("PAXIS", {"PAXIS"}, a_<171>, "kv15pa"),
    entry("PBAR", {"PBAR"}, a_<11>, "kv1540"),
    entry("PBEAM", {"PBEAM"}, a_<216>, "kv15pb"),
    entry("PBUSH", {"PBUSH"}, a_<266>, "kv15bs"),
    entry("PCOMP", {"PCOMP"}, composite_shells, "kv15pc"),
    entry("PCONM3", {"PCONM3"}, a_<22>, "kv1541"),
    entry("PDAMP", {"PDAMP"}, a_<114>, "kv15pd"),
    entry("PELAS", {"PELAS"}, a_<19>, "kv1542"),
    entry("PELASH", {"PELASH"}, a_<19>, "kv15ph"),
    entry("PGAP", {"PGAP"}, a_<327>, "kv15pg"),
    entry("PHBDY", {"PHBDY"}, a_<86>, "kv1589"),
    entry("PK2UU", {"PK2UU"}, a_<198>, "kv15pk"),
    entry("PLOAD1", {"PLOAD1", "LOAD"}, a_<49>, "kv1551"),
    entry("PLOAD2", {"PLOAD2", "LOAD"}, a_<51>, "kv1552"),
    entry("PLOAD4", {"PLOAD4", "LOAD"}, a_<53>, "kv1553"),
    entry("PLOAD5", {"PLOAD5", "LOAD"}, a_<54>, "kv1554"),
    entry("PLOADA", {"PLOADA", "LOAD"}, a_<50>, "kv1555"),
    entry("PLOADX1", {"PLOADX1", "LOAD"}, a_<174>, "kv15px"),
    entry("PM2UU", {"PM2UU"}, a_<203>, "kv15p2"),
    entry("PMASS", {"PMASS"}, a_<115>, "kv15pm"),
    entry("PROD", {"PROD"}, a_<10>, "kv1543"),
    entry("PROPSET", {"PROPSET"}, a_<262>, "kv1574"),
    entry("PSHEAR", {"PSHEAR"}, a_<112>, "kv1598"),
    entry("PSHELL", {"PSHELL"}, shells, "kv1544"),
    entry("PSOLID", {"PSOLID"}, solids, "kv1545"),
    entry("PVECTOR", {"PVECTOR"}, a_<211>, "kv15pt"),
    entry("PVISC", {"PVISC"}, a_<116>, "kv15pv"),
    marker(K::PropertySortEnd),
    entry("QBDY1", {"QBDY1"}, a_<90>, "kv1590", 0, 0, S::Qbdy1),
    entry("QBDY2", {"QBDY2"}, a_<92>, "kv1591"),
    entry("QHBDY", {"QHBDY"}, a_<93>, "kv1592"),
    entry("QSET", {"QSET"}, a_<224>, "kv15qs"),
    entry("QVECT", {"QVECT"}, a_<94>, "kv1593", 0, 0, S::Qvect),
    entry("QVOL", {"QVOL"}, a_<96>, "kv1587", 0, 0, S::Qvol),
    entry("RANDPS", {"RANDPS"}, a_<300>, "kv15rp"),
    entry("RANDT1", {"RANDT1"}, a_<301>, "kv15rt"),
    entry("RCROSS", {"RCROSS"}, a_<304>, "kv15rc"),
    entry("RBAR", {"RBAR"}, a_<24>, "kv1534"),
    entry("RBE1", {"RBE1"}, a_<213>, "kv1513"),
    entry("RBE2", {"RBE2"}, a_<26>, "kv1535"),
    entry("RBE3", {"RBE3"}, a_<185>, "kv15rb"),
    entry("RFORCE", {"RFORCE", "LOAD"}, a_<84>, "kv1584"),
    entry("RLOAD1", {"RLOAD1"}, a_<117>, "kv15r1"),
    entry("RLOAD2", {"RLOAD2"}, a_<118>, "kv15r2"),
    entry("RLOAD3", {"RLOAD3"}, a_<119>, "kv15r3"),
    entry("RROD", {"RROD"}, a_<25>, "kv1536"),
    entry("RSPLINE", {"RSPLINE"}, a_<183>, "kv15rs"),
    entry("SPC1", {"SPCADD", "SPC", "SPC1"}, a_<58>, "kv1537"),
    entry("SPC1 (HEAT TRANSFER)", {"SPCADD", "SPC", "SPC1"}, a_<102>, "kv1595"),
    entry("SPCD", {"SPCD"}, a_<46>, "kv1538"),
    entry("SPCD (HEAT TRANSFER)", {"SPCD"}, a_<104>, "kv1596"),
    entry("SPOINT", {"SPOINT"}, a_<2>, "kv1520", 0),
    entry("SUPORT1", {"SUPORT1"}, a_<178>, "kv15sp"),
    entry("TABDMP1", {"TABDMP1"}, a_<124>, "kv15td"),
    entry("TABLED1", {"TABLED1"}, a_<129>, "kv15t1"),
    entry("TABLED2", {"TABLED2"}, a_<131>, "kv15t2"),
    entry("TABLED3", {"TABLED3"}, a_<133>, "kv15t3"),
    entry("TABLED4", {"TABLED4"}, a_<135>, "kv15t4"),
    entry("TABRND1", {"TABRND1"}, a_<302>, "kv15tn"),
    entry("TEMP", {"TEMP"}, a_<38>, "kv1556"),
    entry("TEMPD", {"TEMPD"}, a_<37>, "kv15ta"),
    entry("USET", {"USET"}, a_<290>, "kv15us"),
    // Design and topology entries: printed in the input echo only.
    entry("DCONS", {"DCONS"}, d_<14>, "kv15dc", 0, D),
    entry("DEQATN", {"DEQATN"}, d_<23>, "kv1580", 0, D),
    entry("DLINK", {"DLINK"}, sizing_links, "kv15lk", 0, D | kEchoStopOnError),
    entry("DMATCH2", {"DMATCH2"}, sizing_design, "kv1568", 4, D),
    entry("DINDEX", {"DINDEX"}, sizing_design, "kv1568", 3, D),
    entry("DOBJ", {"DOBJ"}, sizing_design, "kv1568", 2, D),
    entry("DOPT", {"DOPT"}, design, "kv1582", 0, D),
    entry("DRESP1/DRESPG", {"DRESP1", "DRESPG"}, d_<5>, "kv1571", 0, D),
    EchoRow{K::Entry, "DRESP2/DRESP3", {"DRESP2", "DRESP3"}, d_<7>, "kv1572", 0, D, "kv15d3",
            "kv15dr", S::None},
    entry("DRESPU", {"DRESPU"}, d_<25>, "kv1579", 0, D),
    entry("DSCREEN", {"DSCREEN"}, design, "kv1573", 0, D),
    entry("DSPLIT", {"DSPLIT"}, d_<41>, "kv15sl", 0, D),
    entry("DSELECT", {"DSELECT"}, d_<46>, "kv15se", 0, D),
    entry("DTABLE", {"DTABLE"}, dtable, "kv15tb", 0, D),
    entry("DTGRID", {"DTGRID"}, d_<38>, "kv15dt", 0, D),
    entry("DVAR", {"DVAR"}, sizing_design, "kv1569", 0,
          D | kEchoStopOnError | kEchoSortsDesignVars),
    entry("DVGRID", {"DVGRID"}, d_<22>, "kv1575", 0, D),
    entry("DVPROP1/DVPROP4", {"DVPROP1", "DVPROP4"}, d_<15>, "kv1576", 0, D),
    entry("DVPROP2", {"DVPROP2"}, d_<17>, "kv1577", 0, D, S::Dvprop2),
    entry("DVPROP3", {"DVPROP3"}, d_<20>, "kv1578", 0, D, S::Dvprop3),
    entry("DVSET", {"DVSET"}, a_<228>, "kv15d1", 0, D),
    entry("DVSET1", {"DVSET1"}, a_<230>, "kv15d2", 0, D),
    entry("TCONS", {"TCONS"}, topology_run, "kv15ts", 0, D),
    entry("TOBJ/TINDEX", {"TOBJ", "TINDEX"}, topology_run, "kv15to", 0, D),
    entry("TPROP", {"TPROP"}, t_<5>, "kv15tp", 0, D),
    entry("TRESP1", {"TRESP1"}, t_<9>, "kv15tr", 0, D),
    entry("TSYM1", {"TSYM1"}, t_<2>, "kv15s1", 0, D),
    entry("TSYM2", {"TSYM2"}, t_<3>, "kv15s2", 0, D),
    entry("TSYM3", {"TSYM3"}, t_<4>, "kv15s3", 0, D),
};

// ---------------------------------------------------------------------------
// Printer registry

struct PrinterSlot {
    std::vector<EchoArray> arrays;
    EchoPrinter print;
};

std::map<std::string, PrinterSlot, std::less<>>& registry() {
    static std::map<std::string, PrinterSlot, std::less<>> slots;
    return slots;
}

const PrinterSlot* find_printer(std::string_view slot) {
    if (slot.empty()) return nullptr;
    const auto& slots = registry();
    const auto it = slots.find(slot);
    return it == slots.end() || !it->second.print ? nullptr : &it->second;
}

// The printers of a row for an echo form: the table printers for form 0,
// the card printer (or the row's printer) for the other forms.
std::vector<std::string_view> row_printers(const EchoRow& row, int form) {
    std::vector<std::string_view> out;
    if (form == 0) {
        out.push_back(row.printer);
        if (!row.table_printer2.empty()) out.push_back(row.table_printer2);
    } else {
        out.push_back(row.card_printer.empty() ? row.printer : row.card_printer);
    }
    return out;
}

// True when every printer of the row for the form is registered.
bool row_printable(const EchoRow& row, int form) {
    for (std::string_view p : row_printers(row, form))
        if (find_printer(p) == nullptr) return false;
    return true;
}

// One printer call with its arrays reserved around it.
void call_printer(const PrinterSlot& slot, EchoCall& call) {
    Reservations held;
    for (const EchoArray& a : slot.arrays) {
        if (a.write)
            held.write(a.name);
        else
            held.read(a.name);
    }
    slot.print(call);
    held.release();
}

// ---------------------------------------------------------------------------
// Scratch arrays

struct ScratchArray {
    std::string_view name;
    int length;
};

std::vector<ScratchArray> scratch_arrays(EchoScratch s) {
    switch (s) {
        case EchoScratch::Qbdy1: return {{"IWORK$", kvc12a(91)}};
        case EchoScratch::Qvect: return {{"IWORK$", kvc12a(95)}};
        case EchoScratch::Qvol: return {{"IWORK$", kvc12a(97)}};
        case EchoScratch::Dvprop2: return {{"EWORK$", kvc16d(17)}, {"WORK$", kvc11a(10)}};
        case EchoScratch::Dvprop3: return {{"AWORK$", kvc11a(14)}, {"BWORK$", kvc16d(21)}};
        case EchoScratch::None: break;
    }
    return {};
}

// Creates the scratch arrays of a row that have a positive length (an
// empty list needs no room); returns the names created.
std::vector<std::string_view> create_scratch(EchoScratch s) {
    std::vector<std::string_view> made;
    for (const ScratchArray& a : scratch_arrays(s)) {
        if (a.length <= 0) continue;
        const int type = a.name == "IWORK$" ? -1 : -3;
        kv02is(a.name, a.length, type);
        made.push_back(a.name);
    }
    return made;
}

// ---------------------------------------------------------------------------
// Sorting of the directories around the echo

// Sorts rows first..first+count-1 (1-based) of a table of width words on
// key column col; the rows must lie inside the array.
void sort_rows(std::string_view name, int width, int first, int count, int col) {
    if (count <= 1) return;
    const std::span<std::int32_t> t = dm_ints(name);
    const std::size_t need = static_cast<std::size_t>(first - 1 + count) * width;
    if (need > t.size()) return;
    kv0433(t.data() + static_cast<std::size_t>(first - 1) * width, width, count, col);
}

void sort_property_directory(int col) {
    const int n = kvc12a(165);
    if (n <= 0 || !dm_exists("IDPROP")) return;
    Reservations held;
    held.write("IDPROP");
    sort_rows("IDPROP", 4, 1, n, col);
    held.release();
}

// The two parts of IDDV: the independent design variables, then the
// dependent ones when DLINK entries exist.
void sort_design_variables(int col) {
    const int independent = kvc12d(2);
    const int dependent = kvc12d(3);
    sort_rows("IDDV", 2, 1, independent, col);
    if (dependent > 0) sort_rows("IDDV", 2, independent + 1, dependent, col);
}

// ---------------------------------------------------------------------------
// The incomplete-deck warning

// Names joined by ", " into lines of at most 66 characters.
std::vector<std::string> name_lines(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string piece = names[k] + (k + 1 < names.size() ? "," : ".");
        if (!line.empty() && line.size() + 1 + piece.size() > 66) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += piece;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void warn_incomplete_deck(int icycle, const std::vector<std::string>& gaps) {
    const int args[] = {icycle};
    if (!kv1599("KV1500", kDeckIncomplete, args)) return;
    std::vector<std::string> lines;
    for (const std::string& l : name_lines(gaps)) lines.push_back("     " + l);
    lines.emplace_back();
    unit_write(kvc11i(4), lines);
}

// ---------------------------------------------------------------------------
// Default services

std::string padded_name(std::string_view name) {
    std::string s(name);
    if (s.size() < 8) s.resize(8, ' ');
    return s;
}

void default_select(std::string_view name, int iecho, int& answer, int& nerr) {
    int unit = 0;
    kv15tf(name, dm_ints("IDECHO"), kvc12a(250), iecho, answer, unit, nerr);
}

void default_summaries(int unit, int topology) {
    Reservations held;
    const bool sizing = topology != 1 && kvc12d(28) == 0;
    const bool topo = topology == 1 && kvc12t(10) == 0;
    held.read("IOBJ", sizing);
    held.read("ICOBJ", sizing);
    held.read("ITOBJ", topo);
    held.read("ITCOBJ", topo);
    std::span<const std::int32_t> iobj, icobj, itobj, itcobj;
    if (sizing) {
        iobj = dm_ints("IOBJ");
        icobj = dm_ints("ICOBJ");
    }
    if (topo) {
        itobj = dm_ints("ITOBJ");
        itcobj = dm_ints("ITCOBJ");
    }
    kv15sm(iobj, icobj, itobj, itcobj, problem_summary_counts(topology_counts()),
           topology == 1 ? 1 : 0, unit);
    held.release();
}

int default_perturbation(int output_system, int requested, int ipost, int tapelb) {
    const int ncord = kvc12a(1);
    const int ngrid = kvc12a(2);
    Reservations held;
    held.read("IGCORD");
    held.read("IDCORD", ncord > 0);
    held.read("RCOTRM", ncord > 0);
    for (std::string_view n : {"XYZD", "ISHAPE", "XYZP", "IXYZP", "DV", "IDDV", "IDGRID"})
        held.read(n);
    const bool work = ngrid > 0;
    if (work) kv02is("WORK$", 3 * ngrid, -3);
    held.read("IOPRM");
    std::span<const std::int32_t> idcord;
    std::span<const double> rcotrm;
    if (ncord > 0) {
        idcord = dm_ints("IDCORD");
        rcotrm = dm_doubles("RCOTRM");
    }
    int status = 0;
    kv15o2(dm_ints("IGCORD"), idcord, rcotrm, dm_doubles("XYZD"), ncord, output_system,
           dm_ints("ISHAPE"), dm_doubles("XYZP"), dm_ints("IXYZP"), dm_doubles("DV"),
           dm_ints("IDDV"), dm_ints("IDGRID"),
           work ? dm_doubles("WORK$") : std::span<double>{}, dm_ints("IOPRM"), kvc16d(1),
           kvc12d(22), kvc12d(1), ngrid, requested, ipost, kvc12e(42), tapelb, kvc11i(5),
           status);
    held.release();
    if (work) kv02dl("WORK$");
    return status;
}

int default_deck_file(int cycle, int action, int compat_level, int comments) {
    int status = 0;
    kv150f(cycle, kvc11i(4), kvc11i(5), kvc11i(6), 1, action, compat_level, comments, status);
    return status;
}

void default_deck_header() {
    const int nk = kvc12a(198);
    const int nm = kvc12a(203);
    const int np = kvc12a(165);
    Reservations held;
    held.read("K2UUI", nk > 0);
    held.read("IK2UU", nk > 0);
    held.read("M2UUI", nm > 0);
    held.read("IM2UU", nm > 0);
    held.read("IDPROP", np > 0);
    std::span<const std::int32_t> k2uui, ik2uu, m2uui, im2uu, idprop;
    if (nk > 0) {
        k2uui = dm_ints("K2UUI");
        ik2uu = dm_ints("IK2UU");
    }
    if (nm > 0) {
        m2uui = dm_ints("M2UUI");
        im2uu = dm_ints("IM2UU");
    }
    if (np > 0) idprop = dm_ints("IDPROP");
    kv15ec(k2uui, m2uui, ik2uu, im2uu, idprop, nk, nm, np, kvc11i(5), 100);
    held.release();
}

EchoServices default_services() {
    EchoServices s;
    s.select = default_select;
    s.summaries = default_summaries;
    s.perturbation = default_perturbation;
    s.deck_file = default_deck_file;
    s.deck_header = default_deck_header;
    return s;
}

// ---------------------------------------------------------------------------
// The steps of kv1500

// State of one pass over the echo sequence.
struct EchoPass {
    int print_mode = 0;
    int iecho = 0;
    EchoCall call;  // form, sort word and run values; flag and errors per row
    int& ierr;
    int& select_errors;
    std::span<const std::int32_t> idecho;
};

// In the input echo: whether the ECHO selection takes the row (every name
// of the row is asked, in order).
bool selected(const EchoRow& row, EchoPass& pass) {
    bool taken = false;
    for (std::string_view name : row.names) {
        if (name.empty()) break;
        int answer = 0;
        int nerr = 0;
        echo_services().select(padded_name(name), pass.iecho, answer, nerr);
        pass.select_errors += nerr;
        if (answer == 1) taken = true;
    }
    return taken;
}

// Runs the printers of one taken row.
void print_row(const EchoRow& row, EchoPass& pass) {
    const std::vector<std::string_view> printers = row_printers(row, pass.call.form);
    const bool sorts = (row.flags & kEchoSortsDesignVars) != 0 && pass.call.sort_word == 0;
    Reservations held;
    if (sorts) {
        held.write("IDDV");
        sort_design_variables(2);
    }
    const std::vector<std::string_view> scratch = create_scratch(row.scratch);
    for (std::string_view p : printers) {
        const PrinterSlot* slot = find_printer(p);
        if (slot == nullptr) continue;
        EchoCall call = pass.call;
        call.flag = row.flag;
        call.errors = 0;
        call_printer(*slot, call);
        pass.ierr += call.errors;
    }
    for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) kv02dl(*it);
    if (sorts) sort_design_variables(1);
    held.release();
}

void run_echo_sequence(EchoPass& pass, const EchoGateCounts& counts) {
    bool presorted = false;
    for (const EchoRow& row : kSequence) {
        switch (row.kind) {
            case EchoRowKind::PropertySortBegin: {
                if (pass.call.sort_word != 0) break;
                int answer = 1;
                if (pass.print_mode == 0) kv15p0(pass.idecho, kvc12a(250), 1, answer);
                if (answer == 1 && kvc12a(165) > 0 && dm_exists("IDPROP")) {
                    sort_property_directory(2);
                    pass.call.sort_word = 1;
                    presorted = true;
                }
                break;
            }
            case EchoRowKind::PropertySortEnd:
                if (presorted) {
                    sort_property_directory(1);
                    pass.call.sort_word = 0;
                    presorted = false;
                }
                break;
            case EchoRowKind::Entry: {
                if ((row.flags & kEchoDesign) != 0 && pass.call.form == 100) return;
                if (!row.gate(counts)) break;
                if (pass.print_mode == 0 && !selected(row, pass)) break;
                if (!row_printable(row, pass.call.form)) break;
                print_row(row, pass);
                if ((row.flags & kEchoStopOnError) != 0 && pass.ierr != 0) return;
                break;
            }
        }
    }
}

// The initial thickness of the shell properties (PROPT0).
void initial_thickness(int topology) {
    const int nprop = kvc12a(28);
    if (nprop <= 0) return;
    if (dm_exists("PROPT0")) {
        // A second input echo of the run starts the vector afresh.
        if (dm_info("PROPT0").state == DmState::Released) kv02uw("PROPT0");
        for (double& v : dm_doubles("PROPT0")) v = 0.0;
    } else {
        kv02is("PROPT0", nprop, -3);
    }
    const int nq4 = kvc12a(12), nt3 = kvc12a(13), nc4 = kvc12a(169), nc3 = kvc12a(170);
    const bool topo = topology == 1;
    Reservations held;
    held.read("PROP");
    held.read("IQUAD4", nq4 > 0);
    held.read("ITRIA3", nt3 > 0);
    held.read("ICOMP4", nc4 > 0);
    held.read("ICOMP3", nc3 > 0);
    for (std::string_view n : {"IDQ4", "IDTRI3", "IDCMP4", "IDCMP3", "IELEMP"})
        held.read(n, topo && dm_exists(n));
    auto table = [](std::string_view name, bool when) {
        return when && dm_exists(name) ? dm_ints(name) : std::span<std::int32_t>{};
    };
    kv15th(dm_doubles("PROP"), dm_doubles("PROPT0"), table("IQUAD4", nq4 > 0),
           table("IDQ4", topo), table("ITRIA3", nt3 > 0), table("IDTRI3", topo),
           table("ICOMP4", nc4 > 0), table("IDCMP4", topo), table("ICOMP3", nc3 > 0),
           table("IDCMP3", topo), table("IELEMP", topo), kvc11a(5), nprop, nq4, nt3, nc4, nc3,
           topology);
    held.release();
    kv02rl("PROPT0");
}

// Whether a print mode 1 call writes a deck at this cycle.
bool interval_writes(int icycle) {
    const int k = kvc12a(295);
    if (k == 0 || k == -3) return false;
    if ((k == -2 || k == -4) && icycle != 0) return false;
    if (k > 0 && icycle != 0 && icycle % k != 0) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

void register_echo_printer(std::string_view slot, std::vector<EchoArray> arrays,
                           EchoPrinter printer) {
    registry()[std::string(slot)] = PrinterSlot{std::move(arrays), std::move(printer)};
}

bool echo_printer_registered(std::string_view slot) { return find_printer(slot) != nullptr; }

void clear_echo_printers() { registry().clear(); }

std::span<const EchoRow> echo_sequence() { return kSequence; }

EchoServices& echo_services() {
    static EchoServices services = default_services();
    return services;
}

void reset_echo_services() { echo_services() = default_services(); }

std::vector<std::string> updated_deck_gaps(std::span<const std::int32_t> idprop, int topology) {
    const EchoGateCounts counts = gate_counts(topology);
    std::vector<std::string> gaps;
    auto add = [&gaps](std::string_view e) {
        for (const std::string& g : gaps)
            if (g == e) return;
        gaps.emplace_back(e);
    };
    for (const EchoRow& row : kSequence) {
        if (row.kind != EchoRowKind::Entry || (row.flags & kEchoDesign) != 0) continue;
        if (!row.gate(counts)) continue;
        if (!row_printable(row, 100)) add(row.entry);
    }
    // PCOMP is written only with composite CQUAD4 or CTRIA3; other elements
    // that use a PCOMP leave it out of the deck.
    if (!composite_shells(counts)) {
        const std::size_t rows = std::min<std::size_t>(idprop.size() / 4,
                                                       static_cast<std::size_t>(
                                                           std::max(kvc12a(165), 0)));
        for (std::size_t r = 0; r < rows; ++r)
            if (idprop[4 * r + 2] == 13) {
                add("PCOMP");
                break;
            }
    }
    return gaps;
}

void kv15th(std::span<const double> prop, std::span<double> propt0,
            std::span<const std::int32_t> iquad4, std::span<const std::int32_t> idq4,
            std::span<const std::int32_t> itria3, std::span<const std::int32_t> idtri3,
            std::span<const std::int32_t> icomp4, std::span<const std::int32_t> idcmp4,
            std::span<const std::int32_t> icomp3, std::span<const std::int32_t> idcmp3,
            std::span<const std::int32_t> ielemp, int prop_width, int nprop, int nquad4,
            int ntria3, int ncomp4, int ncomp3, int topology) {
    struct Group {
        std::span<const std::int32_t> table;
        int width;
        std::span<const std::int32_t> ids;
        int count;
        int column;  // PROP column of the thickness
    };
    const Group groups[] = {
        {iquad4, 6, idq4, nquad4, 2},
        {itria3, 5, idtri3, ntria3, 2},
        {icomp4, 6, idcmp4, ncomp4, 8},
        {icomp3, 5, idcmp3, ncomp3, 8},
    };
    const int rows = std::min<int>(nprop, static_cast<int>(propt0.size()));
    for (const Group& g : groups) {
        for (int i = 1; i <= g.count; ++i) {
            int r = 0;
            if (topology == 1) {
                const std::size_t at = static_cast<std::size_t>(i - 1) * 3 + 1;
                if (at >= g.ids.size()) break;
                const int index = g.ids[at];
                if (index < 1 || static_cast<std::size_t>(index) > ielemp.size()) continue;
                r = ielemp[index - 1];
            } else {
                const std::size_t at = static_cast<std::size_t>(i - 1) * g.width;
                if (at >= g.table.size()) break;
                r = g.table[at];
            }
            if (r < 1 || r > rows) continue;
            const std::size_t v = static_cast<std::size_t>(r - 1) * prop_width + g.column - 1;
            if (g.column > prop_width || v >= prop.size()) continue;
            propt0[r - 1] = prop[v];
        }
    }
}

void kv1500(int& ierr, int iecho, int summary, int output_system, int perturbation,
            int topology, int ipost, int tapelb, int shapeck, int tsmooth, int compat_level,
            int icycle, int print_mode) {
    ierr = 0;
    int select_errors = 0;
    const bool writes = jn09me() == 0 && (print_mode != 1 || interval_writes(icycle));
    if (writes) {
        const int echoft = kvc12a(288);
        EchoPass pass{print_mode, iecho, EchoCall{}, ierr, select_errors, {}};
        pass.call.form = std::abs(echoft);
        pass.call.dopt_flag = echoft < 1 ? 1 : 0;
        pass.call.sort_word = kvc12a(289);
        pass.call.print_mode = print_mode;
        pass.call.topology = topology;
        pass.call.compat_level = compat_level;
        pass.call.tapelb = tapelb;
        pass.call.shapeck = shapeck;
        pass.call.tsmooth = tsmooth;
        const EchoGateCounts counts = gate_counts(topology);
        EchoServices& services = echo_services();

        if (print_mode == 0) {
            if (summary == 1) services.summaries(kvc11i(4), topology);
            if (kvc12e(8) > 4) services.summaries(kvc11i(1), topology);
            if (topology != 1 && kvc16d(1) != 0 && perturbation != 0)
                ierr += services.perturbation(output_system, perturbation, ipost, tapelb);
            if (kvc12a(283) != 0 && kvc12a(285) != 0) initial_thickness(topology);
            const bool echo = iecho != 0 && iecho != 2 && iecho != 5;
            if (echo) {
                Reservations held;
                held.read("IDECHO");
                pass.idecho = dm_ints("IDECHO");
                // The updated-deck form has no deck open in the input echo.
                if (pass.call.form <= 3) run_echo_sequence(pass, counts);
                held.release();
            }
        } else {
            pass.call.form = 100;
            // The deck's status stays apart from the error count and is
            // added to it; a refused open leaves no deck to write.
            const int open_status =
                services.deck_file(icycle, kDeckOpen, compat_level, kvc12a(329));
            ierr += open_status;
            if (open_status == 0) {
                services.deck_header();
                run_echo_sequence(pass, counts);
                Reservations held;
                const bool props = kvc12a(165) > 0;
                held.read("IDPROP", props);
                const std::vector<std::string> gaps =
                    updated_deck_gaps(props ? dm_ints("IDPROP") : std::span<std::int32_t>{},
                                      topology);
                held.release();
                if (!gaps.empty()) warn_incomplete_deck(icycle, gaps);
                ierr += services.deck_file(icycle, kDeckClose, compat_level, kvc12a(329));
            }
        }
    }
    kv02ck();
    ierr += select_errors;
}

}  // namespace kelvora
