#include "input/input_driver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/deck_copy.hpp"
#include "input/echo_lists.hpp"
#include "input/element_tables.hpp"
#include "input/executive_reader.hpp"
#include "input/grid_cross_reference.hpp"
#include "input/input_arrays.hpp"
#include "input/input_messages.hpp"
#include "input/reader_stage.hpp"
#include "input/solution_prescan.hpp"
#include "input/solution_reader.hpp"
#include "input/title_page.hpp"
#include "input/user_matrix_files.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/process_hooks.hpp"
#include "util/array_print.hpp"
#include "util/fortran_format.hpp"
#include "util/timers.hpp"

namespace kelvora {

// ---- Free-space bounds --------------------------------------------------------

namespace {

// f in single precision times the factor, less 2, each step rounded to
// single precision, truncated toward zero; never below 0.
std::int64_t single_bound(std::int64_t f, float factor) {
    volatile float v = static_cast<float>(f);
    v = v * factor;
    v = v - 2.0f;
    const float r = v;
    if (!(r > 0.0f)) return 0;
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(r)));
}

}  // namespace

FreeSpaceBounds free_space_bounds(std::int64_t f) {
    FreeSpaceBounds b;
    b.code_list = single_bound(f, 0.2f);
    const auto clamp32 = [](std::int64_t v) {
        return static_cast<int>(std::min<std::int64_t>(v, INT32_MAX));
    };
    b.table_rows = clamp32(single_bound(f, 0.01f));
    b.third = clamp32(single_bound(f, 0.05f));
    return b;
}

int match_mode(int x, int y) {
    if (x > 0 && x == y) return 1;
    if (x == 0 && y > 0) return 2;
    if (x > 0 && x < y) return 3;
    return 0;
}

// ---- The driver -----------------------------------------------------------------

namespace {

constexpr std::string_view kDriver = "KV1200";
// Words of the statement code arrays and tables the driver sizes itself.
constexpr int kEchoWords = 187;  // IDECHO
constexpr int kIsurfWords = 11;  // ISURF
constexpr int kSetRowWidth = 3;
constexpr int kLimitWords = 288;  // ILIMIT
// The free-space figure that the statement code lists are sized from: the
// largest array obtainable (the data manager's query mode 1).
constexpr int kFreeSpaceMode = 1;

// The scratch copy of the deck from its creation to the end of the phase.
class ScratchDeck {
public:
    ScratchDeck(int unit, std::string name) : unit_(unit), name_(std::move(name)) {}
    ScratchDeck(const ScratchDeck&) = delete;
    ScratchDeck& operator=(const ScratchDeck&) = delete;
    // A fatal stop passing through: the copy is removed without messages.
    ~ScratchDeck() {
        if (!deleted_) remove_quietly();
    }
    // The end of the phase: closed and deleted through the file layer (a
    // failed deletion is only its warning).
    void remove() {
        deleted_ = true;
        if (unit_is_open(unit_)) kv0312(unit_, name_, kFormFormatted, 0, kStatusCloseDelete);
    }

private:
    void remove_quietly() noexcept {
        try {
            if (!unit_is_open(unit_)) return;
            const std::string path = unit_path(unit_);
            unit_detach(unit_);
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove(path, ec);
        } catch (...) {
        }
    }

    int unit_;
    std::string name_;
    bool deleted_ = false;
};

bool array_exists(std::string_view name) {
    const DmArrayInfo info = dm_info(name);
    return info.state != DmState::Absent && info.state != DmState::Deleted;
}

std::int64_t array_length(std::string_view name) {
    const DmArrayInfo info = dm_info(name);
    if (info.state == DmState::Absent || info.state == DmState::Deleted) return 0;
    return info.length;
}

// Creates a work array of the driver's own sizing when its length is
// positive (type: 1 integer, 3 double; negative zero-filled).
void create_sized(std::string_view name, std::int64_t length, int type) {
    if (length > 0) kv02ix(name, length, type);
}

void delete_if(std::string_view name) {
    if (array_exists(name)) kv02dl(name);
}

void release_if(std::string_view name) {
    if (array_exists(name) && dm_info(name).state != DmState::Released) kv02rl(name);
}

// Dump of a named array as rows x columns; nothing when it does not exist
// or the shape is empty. The shape is kept within the array.
void dump(std::string_view name, std::int64_t rows, std::int64_t cols, int type) {
    if (rows <= 0 || cols <= 0) return;
    const std::int64_t length = array_length(name);
    if (length <= 0) return;
    if (rows * cols > length) {
        if (type < 0)
            rows = length / cols;
        else
            cols = length / rows;
        if (rows <= 0 || cols <= 0) return;
    }
    dm_dump(name, rows, cols, type);
}

// A list-directed count line: the label and the value.
void count_line(std::string_view label, std::int64_t value) {
    unit_write(kvc11i(4), " " + std::string(label) + edit_i(value, 12));
}

// A view of a whole named integer array (empty when it does not exist).
std::span<std::int32_t> int_array(std::string_view name) {
    const std::int64_t n = array_length(name);
    if (n <= 0) return {};
    return {wi(ij(name)), static_cast<std::size_t>(n)};
}

// The locals of one input phase.
struct DriverLocals {
    // Own DIAG level, the print flag of the prescan and the saved DIAG words.
    int diag = 0;
    int print_flag = 1;
    int saved_diag1 = 0;
    int saved_diag8 = 0;
    int saved_diag61 = 0;
    int saved_diag90 = 0;
    int nprocs = 1;

    // Units.
    int deck_unit = 0;
    int out_unit = 0;
    int kunit = 0;
    int munit = 0;
    int scratch_unit = 0;
    int comments_unit = 0;
    int include_unit = 0;
    int input_unit = 0;

    // The first pass and the copy state handed on to the bulk prescan.
    std::string include_text;
    std::string include_path;
    int decklines = 0;
    int inclines = 0;
    int nk2uu = 0, nm2uu = 0, nk2uu1 = 0, nm2uu1 = 0;
    int neslr = 0, neslcf = 0, neslcl = 0;

    // Executive results.
    ExecutiveControl exec;
    int igmeth = 0;
    int exec_lines = 0;

    // Solution control.
    SolutionPrescanCounts sc;
    int preceding = 0;      // lines in front of the bulk data
    int first_code = 999;   // entry code of the first bulk line
    int has_baror = 0;      // BAROR and BEAMOR records of the prescan
    int has_beamor = 0;
    int t6tot3 = 0;         // CTRIA6 entries read as CTRIA3
    int bulk_echo = 0;      // echo switch for the bulk data
    int comments_switch = 0;
    int nstatic = 0;
    int tvar = 0;
    int ssol = 0;
    int nllrdm = 0;

    // Bulk prescan.
    int match = 0;
    int lprop = 0;
    int lep_rows = 0;
    std::array<std::int32_t, 4> igdset{};
    std::array<std::int32_t, 2> ibemor{};
    std::array<double, 3> rbemor{};
    std::array<std::int32_t, 2> igbmor{};
    std::array<double, 3> rgbmor{};

    InputCounts counts;
    ParamBlock params;

};

// The input phase: the arguments of the call and the locals.
struct Driver : DriverLocals {
    // Arguments of the call.
    int& irstrt;
    int& icycle;
    int& ichkpt;
    int& ianals;
    int& isolop;
    std::span<CharBlock<72>, 20> slabel;
    std::span<CharBlock<72>, 10> clabel;
    int& iecho;
    int& iters;
    int& ipost;
    int& iextmx;
    int& iopt12;
    int& imprnt;
    int& iopt14;
    int& iopt15;
    int& iopt16;
    int& iopt17;
    int& isnsout;
    int& iopt19;
    int& iopt20;
    int& iopt21;
    int& iopt22;
    int& iopt23;
    int& iopt24;
    int& idesop;
    int& iopt26;
    int& itopo;
    int& ishape;
    int& itapel;
    int& itsmoo;
    int& iscrpr;
    std::span<int, 11> isurf;
    int& isspre;
    int& ierr;
    int& iwarn;
    int& info;

    void error(int code) {
        ierr += 1;
        kv1299(kDriver, code);
    }
    void timer(std::string_view label) const {
        if (diag >= 5) kv04tm(label);
    }
    void read_only_check(std::string_view routine) {
        if (diag >= 6) ierr += kv02ci(routine);
    }

    bool executive_stage();
    bool user_matrices();
    bool solution_control_stage();
    bool prescan_stage();
    void solution_control_arrays();
    void solution_control_reader();
    void solution_control_dumps();
    void prescan_tables(const FreeSpaceBounds& b);
    void prescan_results(BulkPrescan& ps);
    void prescan_fits(const BulkPrescan& ps);
};

void set_count(InputCounts& c, Cnt kind, std::int64_t value) {
    c[kind] = static_cast<int>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

// Steps 2 to 4 of the executive stage: the job name, the title page, the
// executive section, the driver's own DIAG level. False: the phase ends.
bool Driver::executive_stage() {
    std::string pname;
    std::string prefix;
    kv12pn(pname, prefix);
    kv12tp();

    exec = ExecutiveControl{};
    exec.icycle = icycle;
    exec.itopo = itopo;
    exec.isolop = isolop;
    const ExecutiveCounts ecounts{iecho, nk2uu, nm2uu, neslr, neslcf, neslcl};
    kv12se(exec, ecounts, ExecutiveUnits{input_unit, kunit, munit}, ierr, iwarn);
    exec_lines = exec.lines;
    irstrt = exec.irstrt;
    icycle = exec.icycle;
    ichkpt = exec.ichkpt;
    ianals = exec.reduce == 1 ? 4 : exec.ianals;
    itopo = exec.itopo;
    ipost = exec.ipost;
    iextmx = exec.iextmx;
    isolop = exec.isolop;
    igmeth = exec.igmeth == -1 ? 0 : exec.igmeth;
    if (neslcf > 0) kv02dl("IWORK$");

    diag = kvc12e(12);
    print_flag = diag == 4 ? 0 : 1;
    itapel = 1;
    ishape = 0;
    params.ivalue("TAPELB") = 1;
    params.ivalue("SHAPEC") = 0;
    saved_diag90 = kvc12e(90);
    saved_diag61 = kvc12e(61);
    saved_diag1 = kvc12e(1);
    saved_diag8 = kvc12e(8);
    timer("KV12SE");
    return ierr == 0;
}

// Steps 12 to 18 of the executive stage: the run date, the directory print,
// the user matrix files. False: the phase ends (a restart from cycle 0).
bool Driver::user_matrices() {
    if (kvc12e(9) >= 1)
        for (int w = 3; w <= 7; ++w) kvc00v(w) = 0;

    // The tables were sized by the first pass; the executive reader knows
    // how many files it kept.
    const auto fit_files = [&](std::string_view names, std::string_view rows, int before, int files) {
        if (files == before) return;
        if (array_exists(names)) kv02ct(names, kMatrixNameWords * files);
        if (array_exists(rows)) kv02ct(rows, kMatrixFileWords * files);
    };
    fit_files("K2UUI", "IK2UU", nk2uu, exec.k2uu.files);
    fit_files("M2UUI", "IM2UU", nm2uu, exec.m2uu.files);
    set_count(counts, Cnt::NK2UU, exec.k2uu.files);
    set_count(counts, Cnt::LK2UUG, exec.k2uu.sum_orders);
    set_count(counts, Cnt::LRK2UU, exec.k2uu.sum_packed);
    set_count(counts, Cnt::NM2UU, exec.m2uu.files);
    set_count(counts, Cnt::LM2UUG, exec.m2uu.sum_orders);
    set_count(counts, Cnt::LRM2UU, exec.m2uu.sum_packed);

    if (kvc12e(2) >= 1) {
        unit_write(out_unit, " DIRXSV =" + std::string(kvc12s.sub(1, 60)));
        unit_write(out_unit, " DIRDAF =" + std::string(kvc12s.sub(61, 60)));
        unit_write(out_unit, " DIRSAF =" + std::string(kvc12s.sub(121, 60)));
        unit_write(out_unit, " USERNM = " + std::string(kvc12u.view()));
        unit_write(out_unit, " UFDATA = " + std::string(kvc12f.view()));
        kv12pu(out_unit, exec.k2uu.files, exec.m2uu.files);
    }

    for (std::string_view name : {"IDK2UU", "IK2UUG", "RK2UU", "IDM2UU", "IM2UUG", "RM2UU"})
        create_input_array(name, counts);
    if (exec.k2uu.files > 0 || exec.m2uu.files > 0) {
        int flag = 0;
        kv12km(exec.k2uu, exec.m2uu, kunit, munit, flag);
        if (flag != 0) ierr += 1;
    }

    if (diag >= 7) {
        const int nm = exec.m2uu.files;
        const int nk = exec.k2uu.files;
        dump("M2UUI", kMatrixNameWords, nm, 1);
        dump("IDM2UU", kMatrixIdWords, nm, 1);
        dump("IM2UU", kMatrixFileWords, nm, 1);
        dump("IM2UUG", 2, exec.m2uu.sum_orders, 1);
        dump("RM2UU", 1, exec.m2uu.sum_packed, 3);
        dump("K2UUI", kMatrixNameWords, nk, 1);
        dump("IDK2UU", kMatrixIdWords, nk, 1);
        dump("IK2UU", kMatrixFileWords, nk, 1);
        dump("IK2UUG", 2, exec.k2uu.sum_orders, 1);
        dump("RK2UU", 1, exec.k2uu.sum_packed, 3);
    }
    for (std::string_view name : {"M2UUI", "IDM2UU", "IM2UU", "IM2UUG", "RM2UU", "K2UUI", "IDK2UU",
                                  "IK2UU", "IK2UUG", "RK2UU"})
        release_if(name);
    return icycle != -1;
}

// The arrays of the solution control reader, created in their order from
// the prescan's counts.
void Driver::solution_control_arrays() {
    set_count(counts, Cnt::NSET, sc.nset);
    set_count(counts, Cnt::LSET, sc.nmember);
    set_count(counts, Cnt::NSUB, sc.nloadcase);
    set_count(counts, Cnt::NSUBC, sc.nloadcom);
    set_count(counts, Cnt::NDISSP, sc.ndvshape);
    set_count(counts, Cnt::NDVBAS, sc.ndvbasis);
    set_count(counts, Cnt::NARIB, sc.nautorib);
    set_count(counts, Cnt::NTK2GG, sc.nk2gg);
    set_count(counts, Cnt::NTK2PP, sc.nk2pp);
    set_count(counts, Cnt::NTM2GG, sc.nm2gg);
    set_count(counts, Cnt::NTP2G, sc.np2g);
    set_count(counts, Cnt::NMIGS,
              std::int64_t{sc.nk2gg} + sc.nk2pp + sc.nm2gg + sc.np2g);
    set_count(counts, Cnt::NNSMSL, sc.nsm);
    set_count(counts, Cnt::NESLOD, sc.neslod);
    set_count(counts, Cnt::NESLDL, sc.leslod);
    nllrdm = sc.nrandom;
    set_count(counts, Cnt::NLLRDM, sc.nrandom);
    set_count(counts, Cnt::NRCRS, sc.nrcross);

    for (std::string_view name : {"IDSET", "ISET", "JSET", "IDSUB", "ISUB", "ISUB2", "IDSUBC",
                                  "ISUBC", "SEQI$"})
        create_input_array(name, counts);
    create_sized("KSET$", sc.nmember_gross, -1);
    for (std::string_view name : {"IDISSP", "RDISSP", "IDVBAS", "RDVBAS", "IARIB", "RARIB", "IK2GG",
                                  "IK2PP", "IM2GG", "IP2G", "IDMIG", "IDNSM", "IESLOD", "IESLDL",
                                  "IDECHO", "IDPRM"})
        create_input_array(name, counts);
    // The reader's work arrays: the duplicate flags (not zero-filled; the
    // reader clears them at CEND) and the TSURF options.
    create_sized("IGFLAG", kvc11a(16) + 2, 1);
    create_sized("ISURF", kIsurfWords, -1);
}

// The solution control reader over the scratch copy, and what the driver
// keeps of its results.
void Driver::solution_control_reader() {
    SolutionContext ctx;
    ctx.ncard = sc.ncard;
    ctx.nsub = std::max(1, sc.nloadcase);
    ctx.nsubc = sc.nloadcom;
    ctx.mxsubc = std::max(1, sc.nloadcom);
    ctx.bind_arrays();
    ctx.ic = 1;
    ctx.icode = sc.first_entry;
    ctx.nskip = preceding;
    ctx.iecho = iecho;
    ctx.echosw = exec.echosw;
    ctx.ipost = ipost;
    ctx.ianals = ianals;
    ctx.reduce = exec.reduce;
    ctx.topology = itopo;
    ctx.tsurface = exec.tsurface;
    ctx.ssolid = exec.ssolid;
    ctx.tvar = idesop;
    ctx.ssol = ssol;
    ctx.dload_count = sc.ndload;
    ctx.diag12 = diag;
    ctx.diag01 = saved_diag1;
    ctx.diag08 = saved_diag8;
    ctx.unit_in = input_unit;
    ctx.unit_out = out_unit;
    ctx.ierr = ierr;
    ctx.iwarn = iwarn;
    ctx.info = info;
    ctx.nsm = 0;

    kv12rc(ctx);

    ierr = ctx.ierr;
    iwarn = ctx.iwarn;
    info = ctx.info;
    iecho = ctx.iecho;
    ipost = ctx.ipost;
    bulk_echo = ctx.echosw;
    saved_diag1 = ctx.diag01;
    saved_diag8 = ctx.diag08;
    iters = ctx.iters;
    iopt12 = ctx.dprint;
    imprnt = ctx.imprnt;
    comments_switch = ctx.uprint;
    iopt26 = ctx.design;
    iopt14 = ctx.mass;
    iopt15 = ctx.volume;
    iopt16 = ctx.summary;
    iopt17 = ctx.dresp2;
    isnsout = ctx.sensitivity;
    iopt19 = ctx.dynoutput;
    iopt20 = ctx.postoutput;
    iopt21 = ctx.dvgrid;
    iopt22 = ctx.perturbation;
    iopt23 = ctx.shape;
    iopt24 = ctx.graph;
    idesop = ctx.tvar;
    ssol = ctx.ssol;
    nstatic = ctx.nstatic;
    for (std::size_t k = 0; k < slabel.size() && k < ctx.slabel.size(); ++k) slabel[k].set(ctx.slabel[k].substr(0, 72));
    for (std::size_t k = 0; k < clabel.size() && k < ctx.clabel.size(); ++k) clabel[k].set(ctx.clabel[k].substr(0, 72));
    // The counts of the lists the reader filled.
    set_count(counts, Cnt::NDISSP, ctx.ndvshape);
    set_count(counts, Cnt::NDVBAS, ctx.ndvbas);
    set_count(counts, Cnt::NARIB, ctx.narib);
    set_count(counts, Cnt::NMIGS, ctx.ndmig);

    const std::span<std::int32_t> words = int_array("ISURF");
    for (std::size_t k = 0; k < isurf.size() && k < words.size(); ++k) isurf[k] = words[k];
    kv02dl("ISURF");
}

void Driver::solution_control_dumps() {
    if (diag < 7) return;
    const int nset = counts[Cnt::NSET];
    const int nsub = counts[Cnt::NSUB];
    const int nsubc = counts[Cnt::NSUBC];
    dump("IDSET", 2, nset, 1);
    dump("ISET", 2, nset, 1);
    dump("JSET", 1, counts[Cnt::LSET], -1);
    dump("IDSUB", 2, nsub, 1);
    dump("ISUB", kvc11a(16), nsub, 1);
    if (nllrdm > 0) dump("ISUB2", kvc11a(26), nsub, 1);
    dump("IDSUBC", 2, nsubc, 1);
    dump("ISUBC", kvc11a(17), nsubc, 1);
    dump("SEQI$", nsubc, nsub, 3);
    dump("IDISSP", 2, counts[Cnt::NDISSP], 1);
    dump("RDISSP", 3, counts[Cnt::NDISSP], 3);
    dump("IDVBAS", 2, counts[Cnt::NDVBAS], 1);
    dump("RDVBAS", 2, counts[Cnt::NDVBAS], 3);
    kv04pr("ISURF", isurf.data(), kIsurfWords, 1, 1);
    if (iecho > 0) dump("IDECHO", 1, kEchoWords, -1);
}

// Steps 5 to 9 of the order: the solution control prescan, the arrays, the
// reader. False: the phase ends.
bool Driver::solution_control_stage() {
    // The largest array the work array can hold now (moving released
    // arrays out of the way).
    const std::int64_t free = kv02qr(kFreeSpaceMode, 1);
    kv02ix("ICARD$", free, 1);
    sc = SolutionPrescanCounts{};
    sc.nskip = 0;
    std::string title;
    std::string subtitle;
    const std::span<std::int32_t> icard(wi(ij("ICARD$")), static_cast<std::size_t>(free));
    kv12ss(icard, sc, iecho, exec.echosw, title, subtitle, input_unit, ierr, iwarn, info);
    kvc00t.set(1, 72, title.substr(0, std::min<std::size_t>(title.size(), 72)));
    kvc00t.set(73, 72, subtitle.substr(0, std::min<std::size_t>(subtitle.size(), 72)));
    timer("KV12SS");
    if (sc.ncard == 0) {
        error(120043);
        return false;
    }
    kv02cx("ICARD$", sc.ncard);

    solution_control_arrays();
    preceding = sc.nskip + sc.ncard + exec_lines;
    solution_control_reader();
    timer("KV12RC");
    read_only_check("KV12RC");
    if (ianals == 3 && isnsout == 0) error(129134);
    solution_control_dumps();

    kv02dl("ICARD$");
    delete_if("KSET$");
    delete_if("IGFLAG");
    for (std::string_view name : {"IDISSP", "RDISSP", "IDVBAS", "RDVBAS"}) release_if(name);
    return true;
}

// The identifier tables the prescan fills, created before it.
void Driver::prescan_tables(const FreeSpaceBounds& b) {
    // Loadcase kinds are classified by the loadcase steps; until they run,
    // no dynamic or frequency loadcase is known and their tables are not
    // made.
    const std::int64_t rows = b.table_rows;
    for (std::string_view name : {"IDLLOD", "IDSPCA", "IDHSPA", "IDMPCA", "IDHMPA"})
        create_sized(name, kSetRowWidth * rows, -1);
    create_sized("ISPONT", 2 * rows, -1);
    create_input_array("ISCRN", counts);
    create_input_array("RSCRN", counts);
}

// The prescan's counts and results into the driver.
void Driver::prescan_results(BulkPrescan& ps) {
    load_prescan_counts(counts);
    first_code = ps.first_icard;
    has_baror = ps.has_baror;
    has_beamor = ps.has_beamor;
    t6tot3 = ps.t6tot3;
    lprop = ps.property_width;
    kvc11a(5) = lprop;
    set_count(counts, Cnt::NELOAD, ps.idllod.rows);
    set_count(counts, Cnt::NESPCA, ps.idspca.rows);
    set_count(counts, Cnt::NESPAH, ps.idhspa.rows);
    set_count(counts, Cnt::NEMPCA, ps.idmpca.rows);
    set_count(counts, Cnt::NEMPAH, ps.idhmpa.rows);
    set_count(counts, Cnt::NELODS, ps.idelod.rows);
    set_count(counts, Cnt::NEGRAV, ps.idegrv.rows);
    set_count(counts, Cnt::NETEMP, ps.idetem.rows);
    set_count(counts, Cnt::NAREAS, ps.iddare.rows);
    set_count(counts, Cnt::NDELYS, ps.iddely.rows);
    set_count(counts, Cnt::NPHASS, ps.iddphs.rows);
    set_count(counts, Cnt::NTABLS, ps.iddtbl.rows);
    set_count(counts, Cnt::NTRT1S, ps.idtrt1.rows);
    set_count(counts, Cnt::NSPNTS, ps.ispont.size());
    // Points (grids and distinct scalar points), grids, and elements (the
    // user-matrix elements included).
    set_count(counts, Cnt::NPTS, ps.ngrids);
    set_count(counts, Cnt::NGRDS, ps.ngrids_before_spoints);
    set_count(counts, Cnt::NELEM, ps.nelements);
    set_count(counts, Cnt::NSPIDS, ps.nspoint_ids);
    // LOAD entries and their members; SPCADD and MPCADD entries of the
    // structural and heat-transfer sets and their members.
    set_count(counts, Cnt::NLOAD, ps.nload);
    set_count(counts, Cnt::NLOADI, ps.nload_fields);
    set_count(counts, Cnt::NSPCAD, ps.nspc_struct);
    set_count(counts, Cnt::NSPCAS, ps.nspc_struct_members);
    set_count(counts, Cnt::NSPCAH, ps.nspc_heat);
    set_count(counts, Cnt::NSPASH, ps.nspc_heat_members);
    set_count(counts, Cnt::NMPCAD, ps.nmpc_struct);
    set_count(counts, Cnt::NMPCAS, ps.nmpc_struct_members);
    set_count(counts, Cnt::NMPCAH, ps.nmpc_heat);
    set_count(counts, Cnt::NMPASH, ps.nmpc_heat_members);
    itopo = ps.topology;
    iscrpr = ps.stress_ratio;
    // MODACC follows the modal frequency-response loadcases; none is known
    // before the loadcase steps classify them.
    params.ivalue("MODACC") = 0;
    match = match_mode(ps.ndmatch_items, kvc12d(28));
}

// Fits of the prescan's tables to the rows it filled (deleted when empty).
void Driver::prescan_fits(const BulkPrescan& ps) {
    const auto fit = [&](std::string_view name, int filled) {
        const int allocated = static_cast<int>(array_length(name) / kSetRowWidth);
        if (allocated <= 0) return;
        kv1242(name, kSetRowWidth, allocated, filled, diag, ierr);
    };
    fit("IDLLOD", ps.idllod.rows);
    if (diag >= 7) {
        for (std::string_view name : {"IDELOD", "IDEGRV", "IDDARE", "IDDELY", "IDDPHS"})
            dump(name, kSetRowWidth, array_length(name) / kSetRowWidth, 1);
        dump("IDDTBL", 4, counts[Cnt::NTABLS], 1);
        dump("IDLLOD", kSetRowWidth, counts[Cnt::NELOAD], 1);
        dump("IDETEM", kSetRowWidth, counts[Cnt::NETEMP], 1);
        dump("INTSPC", 4, array_length("INTSPC") / 4, 1);
        count_line("NELODS   =", counts[Cnt::NELODS]);
        count_line("NEGRAV   =", counts[Cnt::NEGRAV]);
        count_line("NAREAS   =", counts[Cnt::NAREAS]);
        count_line("NDELYS   =", counts[Cnt::NDELYS]);
        count_line("NPHASS   =", counts[Cnt::NPHASS]);
        count_line("NTABLS   =", counts[Cnt::NTABLS]);
        count_line("NELOAD   =", counts[Cnt::NELOAD]);
        count_line("NETEMP   =", counts[Cnt::NETEMP]);
        dump("IDSPC1", kSetRowWidth, counts[Cnt::NSPCS], 1);
        dump("IDSPCA", kSetRowWidth, counts[Cnt::NESPCA], 1);
        dump("IDHSPC", kSetRowWidth, counts[Cnt::NHSPCS], 1);
        dump("IDHSPA", kSetRowWidth, counts[Cnt::NESPAH], 1);
        count_line("NSPCS    =", counts[Cnt::NSPCS]);
        count_line("NSPCAD   =", counts[Cnt::NSPCAD]);
        count_line("NESPCA   =", counts[Cnt::NESPCA]);
        count_line("NHSPCS   =", counts[Cnt::NHSPCS]);
        count_line("NSPCAH   =", counts[Cnt::NSPCAH]);
        count_line("NESPAH   =", counts[Cnt::NESPAH]);
    }
    fit("IDSPCA", ps.idspca.rows);
    fit("IDHSPA", ps.idhspa.rows);
    if (diag >= 7) {
        dump("IDMPC", kSetRowWidth, counts[Cnt::NMPCS], 1);
        dump("IDMPCA", kSetRowWidth, counts[Cnt::NEMPCA], 1);
        dump("IDHMPC", kSetRowWidth, counts[Cnt::NHMPCS], 1);
        dump("IDHMPA", kSetRowWidth, counts[Cnt::NEMPAH], 1);
        count_line("NMPCS    =", counts[Cnt::NMPCS]);
        count_line("NMPCAD   =", counts[Cnt::NMPCAD]);
        count_line("NEMPCA   =", counts[Cnt::NEMPCA]);
        count_line("NHMPCS   =", counts[Cnt::NHMPCS]);
        count_line("NMPCAH   =", counts[Cnt::NMPCAH]);
        count_line("NEMPAH   =", counts[Cnt::NEMPAH]);
    }
    if (diag >= 8) {
        dump("IK2GG", kMatrixRequestWidth, counts[Cnt::NTK2GG], 1);
        dump("IK2PP", kMatrixRequestWidth, counts[Cnt::NTK2PP], 1);
        dump("IM2GG", kMatrixRequestWidth, counts[Cnt::NTM2GG], 1);
        dump("IP2G", kMatrixRequestWidth, counts[Cnt::NTP2G], 1);
        dump("IDMIG", 10, counts[Cnt::NMIGS], 1);
        dump("IDESLR", 5, neslr, 1);
        dump("IESLOD", 3, counts[Cnt::NESLOD], 1);
        dump("IESLCL", 1, neslcl, 1);
        dump("IESLDL", 1, counts[Cnt::NESLDL], 1);
        count_line("NTK2GG   =", counts[Cnt::NTK2GG]);
        count_line("NTK2PP   =", counts[Cnt::NTK2PP]);
        count_line("NTM2GG   =", counts[Cnt::NTM2GG]);
        count_line("NTP2G    =", counts[Cnt::NTP2G]);
        count_line("NMIGK    =", counts[Cnt::NMIGK]);
        count_line("NMIGE    =", counts[Cnt::NMIGE]);
        count_line("NMIGM    =", counts[Cnt::NMIGM]);
        count_line("NMIGP    =", counts[Cnt::NMIGP]);
        count_line("NMIGKL   =", counts[Cnt::NMIGKL]);
        count_line("NMIGEL   =", counts[Cnt::NMIGEL]);
        count_line("NMIGML   =", counts[Cnt::NMIGML]);
        count_line("NMIGPL   =", counts[Cnt::NMIGPL]);
        count_line("NNSM   =", counts[Cnt::NNSM]);
        count_line("NNSMV  =", counts[Cnt::NNSMV]);
        count_line("NNSML  =", counts[Cnt::NNSML]);
        count_line("NNSMLV =", counts[Cnt::NNSMLV]);
        count_line("NSMADD =", counts[Cnt::NSMADD]);
        count_line("NNSMAS =", counts[Cnt::NNSMAS]);
        count_line("NESLR  =", neslr);
        count_line("NESLCF =", neslcf);
        count_line("NESLOD =", counts[Cnt::NESLOD]);
        count_line("NESLCL =", neslcl);
        count_line("NESLDL =", counts[Cnt::NESLDL]);
    }
    fit("IDMPCA", ps.idmpca.rows);
    fit("IDHMPA", ps.idhmpa.rows);
    set_count(counts, Cnt::NELOAD, array_length("IDLLOD") / kSetRowWidth);
    set_count(counts, Cnt::NESPCA, array_length("IDSPCA") / kSetRowWidth);
    set_count(counts, Cnt::NESPAH, array_length("IDHSPA") / kSetRowWidth);
    set_count(counts, Cnt::NEMPCA, array_length("IDMPCA") / kSetRowWidth);
    set_count(counts, Cnt::NEMPAH, array_length("IDHMPA") / kSetRowWidth);
}

// Steps 10 to 12 of the order: the bulk prescan and what follows it up to
// the model arrays. False: the phase ends.
bool Driver::prescan_stage() {
    for (std::string_view name : {"IOPRM", "ROPRM", "KIOPRM", "KROPRM", "IAPPRX"})
        create_input_array(name, counts);
    const FreeSpaceBounds bounds = free_space_bounds(kv02qr(kFreeSpaceMode, 1));
    kv02ix("ICARD$", bounds.code_list, 1);
    prescan_tables(bounds);

    BulkPrescan ps;
    bind_prescan_arrays(ps);
    ps.igdset = igdset;
    ps.ibemor = ibemor;
    ps.rbemor = rbemor;
    ps.igbmor = igbmor;
    ps.rgbmor = rgbmor;
    // Request tables of the solution control: the rows they hold.
    ps.idset.width = 2;
    ps.idset.rows = counts[Cnt::NSET];
    ps.iset.width = 2;
    ps.iset.rows = counts[Cnt::NSET];
    for (PrescanTable* t : {&ps.ik2gg, &ps.ik2pp, &ps.im2gg, &ps.ip2g}) t->width = kMatrixRequestWidth;
    ps.ik2gg.rows = counts[Cnt::NTK2GG];
    ps.ik2pp.rows = counts[Cnt::NTK2PP];
    ps.im2gg.rows = counts[Cnt::NTM2GG];
    ps.ip2g.rows = counts[Cnt::NTP2G];
    ps.idmig.width = 10;
    ps.idmig.rows = counts[Cnt::NMIGS];
    ps.iarib.width = 2;
    ps.iarib.rows = counts[Cnt::NARIB];
    ps.iddtbl.width = 4;
    ps.intspc.width = 4;
    ps.request_width = kMatrixRequestWidth;

    ps.deck_unit = deck_unit;
    ps.scratch_unit = scratch_unit;
    ps.include_unit = include_unit;
    ps.comments_unit = comments_unit;
    ps.comments_switch = comments_switch;
    ps.iecho = iecho;
    ps.exec_echo = bulk_echo;
    ps.full_count = print_flag;
    ps.elements_known = exec.k2uu.files + exec.m2uu.files;
    ps.iapprx_length = kvc11a(9);
    ps.load_number_base = 0;
    ps.ndvshape = sc.ndvshape;
    ps.sens_output = isnsout;
    ps.sens_print = ianals;
    ps.nprocesses = nprocs;
    ps.nstatic_loadcases = nstatic;
    ps.max_spc_id = sc.max_spc_id;
    ps.topology = itopo;
    ps.buf = include_text;
    ps.includ = include_path;
    ps.decklines = decklines;
    ps.inclines = inclines;
    const bool in_include = unit_is_open(include_unit);
    ps.infile = in_include ? kReadingInclude : kReadingDeck;
    // Line numbers of the position notes: the deck lines (or the lines of
    // the included file) in front of the bulk data.
    ps.line_number = in_include ? inclines : decklines;
    ps.nskipped = preceding;
    ps.ierr = ierr;
    ps.iwarn = iwarn;
    ps.info = info;

    kv12sc(ps);

    ierr = ps.ierr;
    iwarn = ps.iwarn;
    info = ps.info;
    input_unit = scratch_unit;
    timer("KV12SC");
    prescan_results(ps);
    read_only_check("KV12SC");
    if (ierr > 0) return false;

    if (igmeth == 0 && kvc12a(36) > 0) {
        lep_rows = kvc12a(36);
        set_count(counts, Cnt::NBGRAV, lep_rows);
        create_input_array("LEP$", counts);
    }
    kv02cx("ICARD$", std::max(ps.nicard, 1));
    prescan_fits(ps);

    // The shape-check limit tables of the model arrays.
    if (array_exists("RLIMIT")) kv02uw("RLIMIT");
    kv02is("ILIMIT", kLimitWords, -1);
    if (array_exists("PLIMIT")) kv02ur("PLIMIT");
    return true;
}

}  // namespace

void kv1200(int& irstrt, int& icycle, int& ichkpt, int& ianals, int& isolop,
            std::span<CharBlock<72>, 20> slabel, std::span<CharBlock<72>, 10> clabel, int& iecho,
            int& iters, int& ipost, int& iextmx, int& iopt12, int& imprnt, int& iopt14,
            int& iopt15, int& iopt16, int& iopt17, int& isnsout, int& iopt19, int& iopt20,
            int& iopt21, int& iopt22, int& iopt23, int& iopt24, int& idesop, int& iopt26,
            int& itopo, int& ishape, int& itapel, int& itsmoo, int& iscrpr, std::span<int, 11> isurf,
            int& isspre, int& ierr, int& iwarn, int& info) {
    Driver d{{}, irstrt, icycle, ichkpt, ianals, isolop, slabel, clabel, iecho, iters, ipost,
             iextmx, iopt12, imprnt, iopt14, iopt15, iopt16, iopt17, isnsout, iopt19, iopt20,
             iopt21, iopt22, iopt23, iopt24, idesop, iopt26, itopo, ishape, itapel, itsmoo,
             iscrpr, isurf, isspre, ierr, iwarn, info};

    // Entry: the process count, the units, the start values of the
    // arguments the stages fill, blank labels, directories and names.
    d.nprocs = jn09np();
    d.deck_unit = kvc11i(3);
    d.out_unit = kvc11i(4);
    d.kunit = kvc11i(7);
    d.munit = kvc11i(8);
    d.scratch_unit = kvc11j(18);
    d.comments_unit = kvc11j(19);
    d.include_unit = kvc11j(20);
    isolop = 0;
    idesop = -1;
    itopo = 0;
    itsmoo = -1;
    for (auto& label : slabel) label.clear();
    for (auto& label : clabel) label.clear();
    kvc12s.clear();
    kvc12u.clear();
    kvc12f.clear();
    echo_list_state.reset();
    design_entry_tally.reset();
    bulk_copy_state.reset();

    // Step 1: the scratch copy and the first pass up to BEGIN BULK.
    constexpr int kCopyMode = 2;
    std::string scratch_name;
    int copy_errors = 0;
    kv12f4(d.scratch_unit, kCopyMode, scratch_name, copy_errors);
    ierr += copy_errors;
    if (copy_errors != 0) return;  // no scratch copy: nothing to read or delete

    ScratchDeck scratch(d.scratch_unit, scratch_name);
    std::string title;
    std::string subtitle;
    kv12su(title, subtitle, iecho, d.nk2uu, d.nm2uu, d.nk2uu1, d.nm2uu1, d.neslr, d.neslcf,
           d.neslcl, d.include_text, d.include_path, d.scratch_unit, d.include_unit, d.decklines,
           d.inclines, d.deck_unit, ierr, iwarn);
    kvc00t.set(1, 72, title);
    kvc00t.set(73, 72, subtitle);

    // From here on the scratch copy is the deck the readers read, from its
    // first line.
    d.input_unit = d.scratch_unit;
    unit_rewind(d.input_unit);

    // The tables of the executive section.
    set_count(d.counts, Cnt::NK2UU, d.nk2uu);
    set_count(d.counts, Cnt::NM2UU, d.nm2uu);
    set_count(d.counts, Cnt::NESLR, d.neslr);
    set_count(d.counts, Cnt::NESLCL, d.neslcl);
    create_input_array("K2UUI", d.counts);
    create_input_array("IK2UU", d.counts);
    create_input_array("M2UUI", d.counts);
    create_input_array("IM2UU", d.counts);
    create_input_array("IDESLR", d.counts);
    create_sized("IWORK$", std::int64_t{3} * d.neslcf, -1);
    create_input_array("IESLCL", d.counts);

    // The end of the phase: an included file still open (the first pass
    // ended inside it: at an error, or at a BEGIN BULK of the included file,
    // whose bulk data the prescan reads on) is closed, and the scratch copy
    // is deleted.
    auto end_phase = [&] {
        if (unit_is_open(d.include_unit)) unit_detach(d.include_unit);
        scratch.remove();
    };
    if (ierr > 0) return end_phase();

    if (!d.executive_stage()) return end_phase();
    if (!d.user_matrices()) return end_phase();
    if (!d.solution_control_stage()) return end_phase();
    if (!d.prescan_stage()) return end_phase();

    // User shared libraries, once the prescans came back clean and before
    // the bulk readers (which call into them); a CHECK run loads none.
    if (ianals != 1) {
        load_user_libraries(d.exec.libraries, ierr);
        if (ierr > 0) return end_phase();
    }

    // The model arrays from the counts.
    create_model_arrays(d.counts, d.diag, ierr);

    // The bulk data readers over the statement code list.
    ReaderStageWords rw;
    rw.first_code = d.first_code;
    rw.igdset = d.igdset;
    rw.has_baror = d.has_baror;
    rw.ibemor = d.ibemor;
    rw.rbemor = d.rbemor;
    rw.has_beamor = d.has_beamor;
    rw.igbmor = d.igbmor;
    rw.rgbmor = d.rgbmor;
    rw.t6tot3 = d.t6tot3;
    rw.preceding = d.preceding;
    rw.deck_unit = d.input_unit;
    rw.iecho = iecho;
    rw.echo_switch = d.bulk_echo;
    rw.igmeth = d.igmeth;
    rw.sol_level = isolop;
    rw.diag = d.diag;
    rw.diag90 = d.saved_diag90;
    const bool read_clean = input_reader_stage(rw, d.params, d.counts, ierr, iwarn, info);
    d.saved_diag90 = rw.diag90;

    // The property rows the element reader made for CELAS2, CDAMP2 and
    // CMASS2 entries get their final ids (with the informational block).
    if (read_clean) {
        const InputCounts& c = d.counts;
        const int nidprop = c.stored(Cnt::NPROP);
        const int out = kvc11i(4);
        if (c.stored(Cnt::NELAS) > 0)
            kv12e2(int_array("IELAS1"), int_array("IDPROP"), c.stored(Cnt::NELAS), nidprop, out,
                   info);
        if (c.stored(Cnt::NDAMP) > 0)
            kv12d2(int_array("IDAMP1"), int_array("IDPROP"), c.stored(Cnt::NDAMP), nidprop, out,
                   info);
        if (c.stored(Cnt::NMASS) > 0)
            kv12m2(int_array("IMASS1"), int_array("IDPROP"), c.stored(Cnt::NMASS), nidprop, out,
                   info);
    }

    // Grid numbering and the coordinate-system directory, once every
    // reader came back clean. Each table is passed whole (empty when its
    // count is 0 and it was never made).
    if (read_clean && ierr == 0) {
        const InputCounts& c = d.counts;
        const std::array<CoordKind, 6> kinds = {
            CoordKind{c[Cnt::NC1C], int_array("IDC1C"), int_array("ICRD1C")},
            CoordKind{c[Cnt::NC1R], int_array("IDC1R"), int_array("ICRD1R")},
            CoordKind{c[Cnt::NC1S], int_array("IDC1S"), int_array("ICRD1S")},
            CoordKind{c[Cnt::NC2C], int_array("IDC2C"), int_array("ICRD2C")},
            CoordKind{c[Cnt::NC2R], int_array("IDC2R"), int_array("ICRD2R")},
            CoordKind{c[Cnt::NC2S], int_array("IDC2S"), int_array("ICRD2S")},
        };
        int nerr = 0;
        if (c[Cnt::NPTS] > 0 || c[Cnt::NCSYS] > 0) {
            kv12gc(c[Cnt::NPTS], c[Cnt::NGRDS], c[Cnt::NCSYS], int_array("IDGRID"),
                   int_array("ID3GRD"), int_array("IGCORD"), int_array("IDCORD"), kinds, nerr);
            ierr += nerr;
        }
        // The GRDPNT grid id becomes its internal grid number.
        if (c[Cnt::NGRDS] > 0) {
            kv12gp(c[Cnt::NGRDS], int_array("ID3GRD"), d.params.ivalue("GRDPNT"), nerr);
            ierr += nerr;
        }
    }

    // The DIAG words saved after the executive stage, as the solution
    // control may have changed them.
    kvc12e(1) = d.saved_diag1;
    kvc12e(8) = d.saved_diag8;
    kvc12e(61) = d.saved_diag61;
    kvc12e(90) = d.saved_diag90;
    end_phase();
}

}  // namespace kelvora
