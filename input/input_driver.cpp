#include "input/input_driver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/bulk_prescan.hpp"
#include "input/cross_reference_stage.hpp"
#include "input/deck_copy.hpp"
#include "input/echo_lists.hpp"
#include "input/element_tables.hpp"
#include "input/executive_reader.hpp"
#include "input/grid_cross_reference.hpp"
#include "input/input_arrays.hpp"
#include "input/input_messages.hpp"
#include "input/load_combinations.hpp"
#include "input/loadcase_analysis_type.hpp"
#include "input/loadcase_checks.hpp"
#include "input/loadcase_set_lists.hpp"
#include "input/missing_set_stage.hpp"
#include "input/reader_stage.hpp"
#include "input/set_table_stage.hpp"
#include "input/solution_prescan.hpp"
#include "input/solution_reader.hpp"
#include "input/title_page.hpp"
#include "input/user_matrix_files.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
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

// ---- End of the input phase -------------------------------------------------------

ElementSizeMaxima element_size_maxima(const InputCounts& c, const ElementSizeInputs& in) {
    ElementSizeMaxima m;
    const auto any = [&c](std::initializer_list<Cnt> kinds) {
        for (Cnt k : kinds)
            if (c[k] != 0) return true;
        return false;
    };
    // A family raises each value to its own; 0 leaves the value alone.
    const auto raise = [&m](std::int64_t s1, std::int64_t s2, std::int64_t s3, std::int64_t s4) {
        const auto up = [](int& v, std::int64_t to) {
            if (to > v) v = static_cast<int>(std::min<std::int64_t>(to, INT32_MAX));
        };
        up(m.s1, s1);
        up(m.s2, s2);
        up(m.s3, s3);
        up(m.s4, s4);
    };
    if (any({Cnt::NBAR, Cnt::NRBE2, Cnt::NRBAR, Cnt::NVISC, Cnt::NVECT, Cnt::NRBE1, Cnt::NBUSH,
             Cnt::NGAP}))
        raise(12, 78, 0, 0);
    if (any({Cnt::NBEAM})) raise(14, 105, 0, 0);
    if (any({Cnt::NRBE3})) {
        const std::int64_t n1 = std::int64_t{std::max(in.rbe3_largest, 0)} + 1;
        raise(6 * n1, 36 * n1, 0, 0);
    }
    if (any({Cnt::NRSPL})) raise(18, 0, 0, 0);
    if (any({Cnt::NQUAD4, Cnt::NTRIA3, Cnt::NCOMP4, Cnt::NCOMP3})) raise(24, 300, 1028, 12);
    if (any({Cnt::NSHEAR})) raise(12, 78, 0, 12);
    if (any({Cnt::NQUAD8, Cnt::NTRIA6})) raise(78, 1785, 864, 27);
    if (any({Cnt::NHEXA, Cnt::NPENTA, Cnt::NTETRA})) raise(24, 300, 2268, 24);
    if (any({Cnt::NHEX20})) raise(63, 2016, 10206, 63);
    if (any({Cnt::NTET10})) raise(30, 465, 1620, 30);
    if (any({Cnt::NTRIAX})) raise(18, 171, 171, 18);
    if (any({Cnt::NGENEL})) raise(in.genel_size, in.genel_packed, 0, 0);
    if (any({Cnt::NHBDY})) raise(0, 0, 0, 12);

    if (in.k2uu_files != 0) {
        m.s5 = in.k2uu_order;
        m.s6 = in.k2uu_packed;
    }
    if (in.m2uu_files != 0) {
        m.s5 = std::max(m.s5, in.m2uu_order);
        m.s6 = std::max(m.s6, in.m2uu_packed);
    }
    return m;
}

int structural_element_total(const InputCounts& c) {
    std::int64_t total = 0;
    for (Cnt k : {Cnt::NBAR, Cnt::NROD, Cnt::NTRIA3, Cnt::NTRIA6, Cnt::NQUAD4, Cnt::NQUAD8,
                  Cnt::NTETRA, Cnt::NPENTA, Cnt::NHEXA, Cnt::NHEX20, Cnt::NTET10, Cnt::NCOMP4,
                  Cnt::NCOMP3, Cnt::NTRIAX})
        total += std::max(c[k], 0);
    return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

int pressure_load_total(const InputCounts& c, int pld2g, int pld5g) {
    const std::int64_t total = std::int64_t{std::max(c[Cnt::NPLODA], 0)} +
                               std::max(c[Cnt::NPLOD1], 0) + std::max(pld2g, 0) +
                               std::max(c[Cnt::NPLOD4], 0) + std::max(pld5g, 0) +
                               std::max(c[Cnt::NPLODX], 0);
    return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

void input_restart_warning(int icycle, int ndresp1, int neigr, int tracked, int untracked,
                           int modtrk, int& iwarn) {
    if (icycle <= 0 || ndresp1 <= 0 || neigr <= 0) return;
    if (tracked > 0 || (untracked < neigr && modtrk > 0)) {
        iwarn += 1;
        kv1299("KV1200", -129175);
    }
}

void input_end_checks(EndCheckValues& v, ParamBlock& params, int& ierr, int& iwarn) {
    const auto error = [&ierr](int code) {
        ierr += 1;
        kv1299("KV1200", code);
    };
    const auto warning = [&iwarn](int code) {
        iwarn += 1;
        kv1299("KV1200", -code);
    };
    int& eof = params.ivalue("EOF");
    const int solver = params.ivalue("SOLVER");

    if (v.ngrid == 0 || v.nelem == 0 || v.nprop == 0) error(120049);
    if (v.nhmat == 0 && v.heat_loadcases > 0 && v.structural_elements != 0) error(129076);
    if (v.nshear > 0 && v.heat_loadcases > 0) warning(129077);
    if (eof == -1 && (v.topology == 0 || v.topology == 1)) eof = 0;
    if (eof == 1 && v.diag26 == 1) error(129138);
    if (v.diag26 == 1 && v.dynamic_or_buckling != 0) error(129139);
    if (solver == 2 && eof == 1) {
        eof = 0;
        warning(129068);
    }
    if (eof == 1 && v.ese_request != 0) {
        eof = 0;
        warning(129205);
    }
    if (v.ntriax > 0 && v.structural_elements != v.ntriax) warning(129200);
    if ((v.eigvec1 != 0 || v.eigvec2 != 0) && v.tracked == 0 && params.ivalue("MODTRK") == 0)
        warning(129203);
    if (v.inertia != 0 && params.ivalue("GRDPNT") == -1) error(129228);
    if (v.ntriax + v.ntet10 + v.nhex20 != 0 && params.ivalue("COUPMA") == 0) {
        v.lumped_mass = 0;
        warning(129204);
    }
    if (solver == 1 && v.eigvec1 != 0 && v.ianals == 2) v.eigvec1 = 0;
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

// Creates a work array of the driver's own sizing when its length is
// positive (type: 1 integer, 3 double; negative zero-filled).
void create_sized(std::string_view name, std::int64_t length, int type) {
    if (length > 0) kv02ix(name, length, type);
}

void delete_if(std::string_view name) {
    if (dm_exists(name)) kv02dl(name);
}

void release_if(std::string_view name) {
    if (dm_exists(name) && dm_info(name).state != DmState::Released) kv02rl(name);
}

// Dump of a named array as rows x columns; nothing when it does not exist
// or the shape is empty. The shape is kept within the array.
void dump(std::string_view name, std::int64_t rows, std::int64_t cols, int type) {
    if (rows <= 0 || cols <= 0) return;
    const std::int64_t length = dm_length(name);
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
    int spc_above = 0;   // SPC or MPC requests above the first loadcase
    int ese_above = 0;   // ESE requests above the first loadcase
    int thickness = 0;   // THICKNESS request flag (-1: requested)
    int density = 0;     // DENSITY request flag
    int max_spc_id = 0;  // largest SPC set id of the solution control
    int tracked = 0;     // loadcases with mode tracking on
    int untracked = 0;   // loadcases with mode tracking off
    int nese = 0;        // element strain-energy output requests
    int nsm_flag = 0;    // 1 once an NSM statement was read

    // Loadcases by kind and the directory allocations.
    LoadcaseCounts kinds;
    int cbmethod_rows = 0;  // rows kept for CBMETHOD modes loadcases
    int dload_rows = 0;     // rows kept for DLOAD modes loadcases
    int nll1as = 0;         // static loadcases marked for inertia relief
    // The heat transfer loadcase ids that IDTEMP holds besides the TEMP
    // selections (ascending).
    std::vector<std::int32_t> heat_temp_ids;

    // Bulk prescan.
    int match = 0;
    DesignReaderWords design_inputs;  // the prescan's counts for the design readers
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
    bool loadcase_stage();
    void after_reading(const ReaderStageWords& rw);
    void finish_phase(const ReaderStageWords& rw, const CrossReferenceWords& xw,
                      const SetTableResults& st);
    void write_common(const ReaderStageWords& rw, const CrossReferenceWords& xw,
                      const SetTableResults& st, int lumped_mass, int eigvec1);
    void set_directories();
    void directory_merges();
    void prescan_tables(const FreeSpaceBounds& b);
    void prescan_results(BulkPrescan& ps);
    void prescan_fits(const BulkPrescan& ps);
    int dynamic_loadcases() const {
        return kinds.direct_frequency + kinds.modal_frequency + kinds.direct_transient +
               kinds.modal_transient;
    }
    int frequency_loadcases() const { return kinds.direct_frequency + kinds.modal_frequency; }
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
        if (dm_exists(names)) kv02ct(names, kMatrixNameWords * files);
        if (dm_exists(rows)) kv02ct(rows, kMatrixFileWords * files);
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
    spc_above = ctx.nspcab;
    ese_above = ctx.nese_above;
    thickness = ctx.thickness;
    density = ctx.density;
    nstatic = ctx.nstatic;
    tracked = ctx.nmodtrk_on;
    untracked = ctx.nmodtrk_off;
    nese = ctx.nese;
    nsm_flag = ctx.nsm;
    for (std::size_t k = 0; k < slabel.size() && k < ctx.slabel.size(); ++k) slabel[k].set(ctx.slabel[k].substr(0, 72));
    for (std::size_t k = 0; k < clabel.size() && k < ctx.clabel.size(); ++k) clabel[k].set(ctx.clabel[k].substr(0, 72));
    // The counts of the lists the reader filled.
    set_count(counts, Cnt::NDISSP, ctx.ndvshape);
    set_count(counts, Cnt::NDVBAS, ctx.ndvbas);
    set_count(counts, Cnt::NARIB, ctx.narib);
    set_count(counts, Cnt::NMIGS, ctx.ndmig);

    const std::span<std::int32_t> words = dm_ints("ISURF");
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
    return loadcase_stage();
}

// The set directories of the loadcases: name, count of the filled rows,
// and the loadcase kinds whose selections they collect.
struct DirectorySpec {
    std::string_view name;
    Cnt count;
};
constexpr std::array<DirectorySpec, 22> kDirectories{{
    {"IDSPC1", Cnt::NSPCS},  {"IDMPC", Cnt::NMPCS},   {"IDASET", Cnt::NASETS},
    {"IDLOAD", Cnt::NTLODS}, {"IDTEMP", Cnt::NTEMPS}, {"IDGRAV", Cnt::NGRAVS},
    {"IDEIGR", Cnt::NEIGRS}, {"IDCENT", Cnt::NCENTS}, {"IDDEFM", Cnt::NDEFMS},
    {"IDHSPC", Cnt::NHSPCS}, {"IDHMPC", Cnt::NHMPCS}, {"IDHEAT", Cnt::NHEAT},
    {"IDDLOA", Cnt::NDLOAD}, {"IDFREQ", Cnt::NFQSET}, {"IDTDMP", Cnt::NTDSET},
    {"IDQSET", Cnt::NQSETS}, {"IDLSEQ", Cnt::NLSEQS}, {"IDINCD", Cnt::NICONS},
    {"IDTSTP", Cnt::NTSTPS}, {"IDDLDS", Cnt::NDLDS},  {"IDRAND", Cnt::NLLRDM},
    {"IDRCRS", Cnt::NRCRS},
}};

// Rows allocated to each directory of kDirectories, by loadcase kinds.
std::array<int, 22> directory_allocations(const LoadcaseCounts& k, int nllrdm) {
    const int st = k.static_cases, mo = k.normal_modes, ht = k.heat;
    const int fq = k.direct_frequency + k.modal_frequency;
    const int tr = k.direct_transient + k.modal_transient;
    const int dyn = fq + tr;
    return {st + mo + k.direct_frequency, st + mo + k.direct_frequency, st + mo, st, st + ht, st,
            k.buckling + mo, st, st, ht, ht, ht, dyn, fq, fq, mo, tr, tr, tr, tr,
            nllrdm > 0 ? fq : 0, fq};
}

// A whole named integer array (empty when it does not exist).
std::span<std::int32_t> whole(std::string_view name) { return dm_ints(name); }

// Sorts the first n rows of a set directory (kSetRowWidth words per row) on
// the set id (word 2), rows kept whole, equal ids in their order.
void sort_set_rows(std::span<std::int32_t> table, int n) {
    n = std::min(n, static_cast<int>(table.size() / kSetRowWidth));
    if (n < 2) return;
    std::vector<std::array<std::int32_t, kSetRowWidth>> rows(static_cast<std::size_t>(n));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < kSetRowWidth; ++c) rows[r][c] = table[kSetRowWidth * r + c];
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a[1] < b[1]; });
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < kSetRowWidth; ++c) table[kSetRowWidth * r + c] = rows[r][c];
}

// Steps 10 to 21 of the solution-control stage: the loadcases that modal
// requests add, the loadcase kinds, the checks of the loadcase records, the
// scratch files of an earlier run and the set directories of the
// loadcases. False: the phase ends (the scratch files could not be
// deleted).
bool Driver::loadcase_stage() {
    const int lsub = kvc11a(16);
    const int lsub2 = kvc11a(26);
    const int lsubc = kvc11a(17);
    const int out = out_unit;
    cbmethod_rows = std::max(sc.ncbmethod, 0);
    dload_rows = std::max(sc.ndload, 0);
    int nsub = counts[Cnt::NSUB];
    const int nsubc = counts[Cnt::NSUBC];

    // The normal-modes loadcases that modal requests need, in the rows the
    // solution control kept for them; INTSPC gets one row per CBMETHOD
    // loadcase made.
    set_count(counts, Cnt::NINTSP, cbmethod_rows);
    create_input_array("INTSPC", counts);
    int used_cbmethod = cbmethod_rows;
    int used_dload = dload_rows;
    int last_id = sc.max_loadcase_id;
    int nerr = 0;
    kv12a1(dm_ints("ISUB"), dm_ints("IDSUB"), dm_ints("INTSPC"), slabel, lsub, nsub,
           used_cbmethod, used_dload, last_id, nerr, iwarn);
    ierr += nerr;
    used_cbmethod = std::clamp(used_cbmethod, 0, cbmethod_rows);
    used_dload = std::clamp(used_dload, 0, dload_rows);
    // The rows no request used are given back.
    if (cbmethod_rows > 0)
        set_count(counts, Cnt::NINTSP, kv1242("INTSPC", 4, cbmethod_rows, used_cbmethod, diag, ierr));
    cbmethod_rows = used_cbmethod;
    if (used_cbmethod < std::max(sc.ncbmethod, 0) || used_dload < dload_rows) {
        const int n = std::max(1, nsub - (dload_rows - used_dload) -
                                      (std::max(sc.ncbmethod, 0) - used_cbmethod));
        kv1242("ISUB", lsub, nsub, n, diag, ierr);
        kv1242("IDSUB", 2, nsub, n, diag, ierr);
        if (nllrdm > 0) kv1242("ISUB2", lsub2, nsub, n, diag, ierr);
        nsub = n;
        set_count(counts, Cnt::NSUB, nsub);
    }
    dload_rows = used_dload;
    if (diag >= 7) {
        dump("IDSUB", 2, nsub, 1);
        dump("ISUB", lsub, nsub, 1);
    }

    // The loadcase kinds.
    kinds = LoadcaseCounts{};
    kv12cn(dm_ints("ISUB"), lsub, nsub, nsubc, kinds, spc_above, ese_above, ierr);

    // Output requests and the order of the heat transfer loadcases.
    nerr = 0;
    kv1289(lsub, nsub, lsubc, nsubc, dm_ints("ISUB"), dm_ints("ISUBC"), ipost, nerr);
    ierr += nerr;
    read_only_check("KV1289");

    // Scratch files of an earlier run of the job.
    nerr = 0;
    kv03dl(kinds.static_cases, kinds.normal_modes, kinds.heat, kinds.direct_frequency,
           kinds.modal_frequency, kinds.buckling, nerr);
    if (nerr > 0) {
        ierr += nerr;
        return false;
    }

    // Transient loadcases are not supported: one error, and the phase goes
    // on to its next test.
    if (kinds.direct_transient + kinds.modal_transient > 0) {
        ierr += 1;
        int suppress = 0;
        kv9999(100000, suppress);
        unit_write(out, "");
        unit_write(out, "     ERROR MESSAGE FROM SUBROUTINE KV1200");
        unit_write(out, "     ERROR CODE = 100000");
        unit_write(out, "     TRANSIENT LOADCASE WAS APPEARED IN THE SOLUTION CONTROL.");
        unit_write(out, "     TRANSIENT ANALYSIS IS NOT SUPPORTED IN THIS VERSION. ");
        unit_write(out, "     PLEASE DELETE THESE LOADCASE. ");
    }

    set_directories();
    return true;
}

// Steps 18 to 21: the directories of the set ids that the loadcases select.
void Driver::set_directories() {
    const int lsub = kvc11a(16);
    const int lsub2 = kvc11a(26);
    const int nsub = counts[Cnt::NSUB];
    const std::array<int, 22> alloc = directory_allocations(kinds, nllrdm);

    create_sized("IWORK$", std::int64_t{2} * nsub, -1);
    // Each directory is created for its allocation; its count follows what
    // it holds after the fits below.
    for (std::size_t d = 0; d < kDirectories.size(); ++d) {
        set_count(counts, kDirectories[d].count, alloc[d]);
        create_input_array(kDirectories[d].name, counts);
    }

    LoadcaseLists lists;
    SelectionList* targets[22] = {&lists.spc1, &lists.mpc,  &lists.aset, &lists.load, &lists.temp,
                                  &lists.grav, &lists.eigr, &lists.cent, &lists.defm, &lists.hspc,
                                  &lists.hmpc, &lists.heat, &lists.dloa, &lists.freq, &lists.tdmp,
                                  &lists.qset, &lists.lseq, &lists.incd, &lists.tstp, &lists.dlds,
                                  &lists.rand, &lists.rcrs};
    for (std::size_t d = 0; d < kDirectories.size(); ++d)
        targets[d]->rows = whole(kDirectories[d].name);
    lists.rand.length = nllrdm;

    int nerr = 0;
    kv12ac(kinds, nsub, lsub, lsub2, dm_ints("IDSUB"), dm_ints("ISUB"), dm_ints("ISUB2"),
           dm_ints("IWORK$"), kSetRowWidth, lists, ianals, igmeth, nll1as, nerr, iwarn);
    ierr += nerr;
    read_only_check("KV12AC");
    delete_if("IWORK$");

    // Each directory keeps the rows filled (deleted when none was).
    for (std::size_t d = 0; d < kDirectories.size(); ++d) {
        const std::string_view name = kDirectories[d].name;
        const int filled = std::clamp(targets[d]->length, 0, std::max(alloc[d], 0));
        int held = 0;
        if (name != "IDRAND" || nllrdm > 0)
            held = alloc[d] > 0 ? kv1242(name, kSetRowWidth, alloc[d], filled, diag, ierr) : 0;
        set_count(counts, kDirectories[d].count, held);
    }
    nllrdm = counts[Cnt::NLLRDM];

    // IDTEMP starts with the ids of the heat transfer loadcases, in loadcase
    // order, before the TEMP selections: those ids are kept apart and the
    // table is sorted on the id, as every search and merge of it expects.
    heat_temp_ids.clear();
    if (kinds.heat > 0) {
        const std::span<std::int32_t> idtemp = dm_ints("IDTEMP");
        const int rows = std::min(counts[Cnt::NTEMPS], static_cast<int>(idtemp.size() / kSetRowWidth));
        for (int r = 0; r < std::min(kinds.heat, rows); ++r)
            heat_temp_ids.push_back(idtemp[static_cast<std::size_t>(kSetRowWidth * r + 1)]);
        std::sort(heat_temp_ids.begin(), heat_temp_ids.end());
        heat_temp_ids.erase(std::unique(heat_temp_ids.begin(), heat_temp_ids.end()), heat_temp_ids.end());
        sort_set_rows(idtemp, rows);
    }

    if (diag >= 7) {
        dump("SEQI$", counts[Cnt::NSUBC], nsub, 3);
        for (std::string_view name : {"IDSPC1", "IDMPC", "IDASET", "IDLOAD", "IDTEMP", "IDGRAV",
                                      "IDCENT", "IDDEFM", "IDEIGR", "IDHSPC", "IDHMPC", "IDHEAT",
                                      "IDDLOA", "IDFREQ", "IDTDMP"})
            dump(name, kSetRowWidth, dm_length(name) / kSetRowWidth, 1);
        dump("IDSUB", 2, nsub, 1);
        dump("IDQSET", kSetRowWidth, counts[Cnt::NQSETS], 1);
        dump("INTSPC", 4, counts[Cnt::NINTSP], 1);
        for (std::string_view name : {"IDLSEQ", "IDINCD", "IDTSTP", "IDDLDS", "IDRAND", "IDRCRS"})
            dump(name, kSetRowWidth, dm_length(name) / kSetRowWidth, 1);
        count_line("NSPCS  =", counts[Cnt::NSPCS]);
        count_line("NMPCS  =", counts[Cnt::NMPCS]);
        count_line("NASETS  =", counts[Cnt::NASETS]);
        count_line("NTLODS =", counts[Cnt::NTLODS]);
        count_line("NTEMPS =", counts[Cnt::NTEMPS]);
        count_line("NGRAVS  =", counts[Cnt::NGRAVS]);
        count_line("NCENTS  =", counts[Cnt::NCENTS]);
        count_line("NDEFMS  =", counts[Cnt::NDEFMS]);
        count_line("NEIGRS  =", counts[Cnt::NEIGRS]);
        count_line("NHSPCS =", counts[Cnt::NHSPCS]);
        count_line("NHMPCS =", counts[Cnt::NHMPCS]);
        count_line("NHEAT  =", counts[Cnt::NHEAT]);
        count_line("NDLOAD  =", counts[Cnt::NDLOAD]);
        count_line("NQSETS  =", counts[Cnt::NQSETS]);
        count_line("NLSEQS  =", counts[Cnt::NLSEQS]);
        count_line("NICONS  =", counts[Cnt::NICONS]);
        count_line("NTSTPS  =", counts[Cnt::NTSTPS]);
        count_line("NDLDS  =", counts[Cnt::NDLDS]);
        count_line("IGMETH  =", igmeth);
        count_line("NLLRDM =", counts[Cnt::NLLRDM]);
        count_line("NRCRS  =", counts[Cnt::NRCRS]);
    }
}

// The identifier tables the prescan fills, created before it.
void Driver::prescan_tables(const FreeSpaceBounds& b) {
    // The tables of the dynamic load entries exist only with dynamic
    // loadcases, the random table ids only with frequency loadcases.
    // Each is created for the set-table rows; its count follows the rows
    // the prescan fills.
    const int rows = b.table_rows;
    const auto table = [&](std::string_view name, Cnt count, int entries) {
        set_count(counts, count, entries);
        create_input_array(name, counts);
    };
    if (dynamic_loadcases() > 0) {
        table("IDELOD", Cnt::NELODS, rows);
        table("IDEGRV", Cnt::NEGRAV, rows);
        table("IDDARE", Cnt::NAREAS, rows);
        table("IDDELY", Cnt::NDELYS, rows);
        table("IDDPHS", Cnt::NPHASS, rows);
        table("IDDTBL", Cnt::NTABLS, rows);
        table("IDETEM", Cnt::NETEMP, rows);
    }
    table("IDLLOD", Cnt::NELOAD, rows);
    table("IDSPCA", Cnt::NESPCA, rows);
    table("IDHSPA", Cnt::NESPAH, rows);
    table("IDMPCA", Cnt::NEMPCA, rows);
    table("IDHMPA", Cnt::NEMPAH, rows);
    if (frequency_loadcases() > 0) table("IDTRT1", Cnt::NTRT1S, rows);
    table("ISPONT", Cnt::NSPNTS, 2 * rows);
    create_input_array("ISCRN", counts);
    create_input_array("RSCRN", counts);
}

// The prescan's counts and results into the driver.
void Driver::prescan_results(BulkPrescan& ps) {
    load_prescan_counts(counts);
    set_count(counts, Cnt::NBKLOD, kinds.buckling);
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
    // MODACC follows the modal frequency-response loadcases.
    params.ivalue("MODACC") = kinds.modal_frequency > 0 ? 1 : 0;
    max_spc_id = ps.max_spc_id;
    // The request directories the prescan may have extended.
    set_count(counts, Cnt::NSPCS, ps.idspc1.rows);
    set_count(counts, Cnt::NHSPCS, ps.idhspc.rows);
    set_count(counts, Cnt::NMPCS, ps.idmpc.rows);
    set_count(counts, Cnt::NHMPCS, ps.idhmpc.rows);
    set_count(counts, Cnt::NDLOAD, ps.iddloa.rows);
    set_count(counts, Cnt::NLSEQS, ps.idlseq.rows);
    set_count(counts, Cnt::NDLDS, ps.iddlds.rows);
    set_count(counts, Cnt::NLLRDM, ps.idrand.rows);
    set_count(counts, Cnt::NINTSP, ps.intspc.rows);
    match = match_mode(ps.ndmatch_items, kvc12d(28));
    design_inputs.max_dvprop1_id = ps.max_dvprop1_id;
    design_inputs.ndvprop4 = ps.ndvprop4;
    design_inputs.ndvprop4_vars = ps.ndvprop4_vars;
    design_inputs.ndmatch_items = ps.ndmatch_items;
}

// Fits of the prescan's tables to the rows it filled (deleted when empty).
void Driver::prescan_fits(const BulkPrescan& ps) {
    const auto fit = [&](std::string_view name, int filled) {
        const int allocated = static_cast<int>(dm_length(name) / kSetRowWidth);
        if (allocated <= 0) return;
        kv1242(name, kSetRowWidth, allocated, filled, diag, ierr);
    };
    if (dynamic_loadcases() > 0) {
        fit("IDELOD", ps.idelod.rows);
        fit("IDEGRV", ps.idegrv.rows);
        fit("IDDARE", ps.iddare.rows);
        fit("IDDELY", ps.iddely.rows);
        fit("IDDPHS", ps.iddphs.rows);
        const int tables = static_cast<int>(dm_length("IDDTBL") / 4);
        if (tables > 0) kv1242("IDDTBL", 4, tables, ps.iddtbl.rows, diag, ierr);
        fit("IDETEM", ps.idetem.rows);
    }
    if (frequency_loadcases() > 0) fit("IDTRT1", ps.idtrt1.rows);
    set_count(counts, Cnt::NELODS, dm_length("IDELOD") / kSetRowWidth);
    set_count(counts, Cnt::NEGRAV, dm_length("IDEGRV") / kSetRowWidth);
    set_count(counts, Cnt::NAREAS, dm_length("IDDARE") / kSetRowWidth);
    set_count(counts, Cnt::NDELYS, dm_length("IDDELY") / kSetRowWidth);
    set_count(counts, Cnt::NPHASS, dm_length("IDDPHS") / kSetRowWidth);
    set_count(counts, Cnt::NTABLS, dm_length("IDDTBL") / 4);
    set_count(counts, Cnt::NETEMP, dm_length("IDETEM") / kSetRowWidth);
    set_count(counts, Cnt::NTRT1S, dm_length("IDTRT1") / kSetRowWidth);
    fit("IDLLOD", ps.idllod.rows);
    if (diag >= 7) {
        for (std::string_view name : {"IDELOD", "IDEGRV", "IDDARE", "IDDELY", "IDDPHS"})
            dump(name, kSetRowWidth, dm_length(name) / kSetRowWidth, 1);
        dump("IDDTBL", 4, counts[Cnt::NTABLS], 1);
        dump("IDLLOD", kSetRowWidth, counts[Cnt::NELOAD], 1);
        dump("IDETEM", kSetRowWidth, counts[Cnt::NETEMP], 1);
        dump("INTSPC", 4, dm_length("INTSPC") / 4, 1);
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
    set_count(counts, Cnt::NELOAD, dm_length("IDLLOD") / kSetRowWidth);
    set_count(counts, Cnt::NESPCA, dm_length("IDSPCA") / kSetRowWidth);
    set_count(counts, Cnt::NESPAH, dm_length("IDHSPA") / kSetRowWidth);
    set_count(counts, Cnt::NEMPCA, dm_length("IDMPCA") / kSetRowWidth);
    set_count(counts, Cnt::NEMPAH, dm_length("IDHMPA") / kSetRowWidth);
}

// The merges of the set ids that the loadcases select with those that the
// bulk data names: each directory then lists every id of its kind once.
void Driver::directory_merges() {
    struct Merge {
        std::string_view first;
        Cnt first_count;
        std::string_view second;
        Cnt second_count;
        std::string_view note;
    };
    const Merge merges[] = {
        {"IDLOAD", Cnt::NTLODS, "IDELOD", Cnt::NELODS, ""},
        {"IDLOAD", Cnt::NTLODS, "IDLLOD", Cnt::NELOAD, ""},
        {"IDGRAV", Cnt::NGRAVS, "IDEGRV", Cnt::NEGRAV, ""},
        {"IDTEMP", Cnt::NTEMPS, "IDETEM", Cnt::NETEMP, ""},
        {"IDSPC1", Cnt::NSPCS, "IDSPCA", Cnt::NESPCA, " IDSPC1 AND IDSPCA ARE MARGED. "},
        {"IDHSPC", Cnt::NHSPCS, "IDHSPA", Cnt::NESPAH, " IDHSPC AND IDHSPA ARE MARGED. "},
        {"IDMPC", Cnt::NMPCS, "IDMPCA", Cnt::NEMPCA, " IDMPC AND IDMPCA ARE MARGED. "},
        {"IDHMPC", Cnt::NHMPCS, "IDHMPA", Cnt::NEMPAH, " IDHMPC AND IDHMPA ARE MARGED. "},
    };
    for (const Merge& m : merges) {
        const int n2 = counts[m.second_count];
        if (n2 <= 0) continue;
        if (m.first == "IDGRAV" && igmeth != 1) continue;
        // Rows that the arrays really hold.
        const int n1 = std::min<int>(counts[m.first_count],
                                     static_cast<int>(dm_length(m.first) / kSetRowWidth));
        const int held2 = std::min<int>(n2, static_cast<int>(dm_length(m.second) / kSetRowWidth));
        const int bound = n1 + held2;
        create_sized("IWORK$", std::int64_t{kSetRowWidth} * bound, -1);
        create_sized("JWORK$", n1, -1);
        create_sized("KWORK$", held2, -1);
        create_sized("LWORK$", bound, -1);
        int merged = 0;
        kv12a2(dm_ints(m.first), kSetRowWidth, n1, 2, dm_ints(m.second), kSetRowWidth, held2, 2,
               dm_ints("IWORK$"), kSetRowWidth, bound, 2, dm_ints("JWORK$"),
               dm_ints("KWORK$"), dm_ints("LWORK$"), merged);
        read_only_check("KV12A2");
        delete_if("LWORK$");
        delete_if("KWORK$");
        delete_if("JWORK$");
        delete_if(m.first);
        if (bound > 0) kv02rn("IWORK$", m.first);
        merged = std::clamp(merged, 0, bound);
        if (merged > 0)
            kv02ct(m.first, kSetRowWidth * merged);
        else
            delete_if(m.first);
        set_count(counts, m.first_count, merged);
        // The merged temperature sets stay sorted on the id.
        if (m.first == "IDTEMP") sort_set_rows(dm_ints("IDTEMP"), merged);
        if (diag >= 7) {
            if (!m.note.empty()) unit_write(out_unit, " " + std::string(m.note));
            dump(m.first, kSetRowWidth, merged, 1);
        }
    }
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
    // The set directories of the loadcases: the rows they hold.
    const std::pair<PrescanTable*, Cnt> requests[] = {
        {&ps.iddloa, Cnt::NDLOAD}, {&ps.idlseq, Cnt::NLSEQS}, {&ps.iddlds, Cnt::NDLDS},
        {&ps.idrand, Cnt::NLLRDM}, {&ps.idspc1, Cnt::NSPCS},  {&ps.idhspc, Cnt::NHSPCS},
        {&ps.idmpc, Cnt::NMPCS},   {&ps.idhmpc, Cnt::NHMPCS}, {&ps.idload, Cnt::NTLODS},
        {&ps.idgrav, Cnt::NGRAVS},
    };
    for (const auto& [table, count] : requests) {
        table->width = kSetRowWidth;
        table->rows = std::min(counts[count], table->capacity());
    }
    ps.intspc.rows = std::min(counts[Cnt::NINTSP], ps.intspc.capacity());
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
    // Generated CBMETHOD loadcases get SPC set ids above all given ones.
    {
        int nerr = 0;
        kv12a8(dm_ints("ISUB"), kvc11a(16), counts[Cnt::NSUB], cbmethod_rows, max_spc_id, nerr);
        ierr += nerr;
    }
    kv02cx("ICARD$", std::max(ps.nicard, 1));
    prescan_fits(ps);
    directory_merges();

    // The load, gravity and temperature sets that the dynamic loads name,
    // with their numbers in the merged directories.
    const int nprsds = counts[Cnt::NELODS] + counts[Cnt::NEGRAV] + counts[Cnt::NETEMP];
    if (dynamic_loadcases() > 0 && nprsds > 0) {
        set_count(counts, Cnt::NPRSDS, nprsds);
        create_input_array("IDPRSD", counts);
        const auto rows = [&](std::string_view name, Cnt c) {
            const std::span<std::int32_t> t = dm_ints(name);
            return LoadRows{t, kSetRowWidth,
                            std::min(counts[c], static_cast<int>(t.size() / kSetRowWidth))};
        };
        LoadRows idprsd = rows("IDPRSD", Cnt::NPRSDS);
        kv12a4(rows("IDLOAD", Cnt::NTLODS), rows("IDELOD", Cnt::NELODS), rows("IDGRAV", Cnt::NGRAVS),
               rows("IDEGRV", Cnt::NEGRAV), rows("IDTEMP", Cnt::NTEMPS), rows("IDETEM", Cnt::NETEMP),
               idprsd, igmeth);
        read_only_check("KV12A4");
        if (diag >= 7) dump("IDPRSD", kSetRowWidth, counts[Cnt::NPRSDS], 1);
    }

    // The shape-check limit tables of the model arrays.
    if (dm_exists("RLIMIT")) kv02uw("RLIMIT");
    kv02is("ILIMIT", kLimitWords, -1);
    if (dm_exists("PLIMIT")) kv02ur("PLIMIT");
    return true;
}

// Everything after a clean reader stage: the final property ids of the
// scalar elements, the fill checks, the set tables, the cross-reference
// stages and the checks of the finished model. Each stage ends the phase
// (returns) where its test of the error count says so.
void Driver::after_reading(const ReaderStageWords& rw) {
    const int out = out_unit;
    {
        const int nidprop = counts.stored(Cnt::NPROP);
        if (counts.stored(Cnt::NELAS) > 0)
            kv12e2(dm_ints("IELAS1"), dm_ints("IDPROP"), counts.stored(Cnt::NELAS), nidprop, out,
                   info);
        if (counts.stored(Cnt::NDAMP) > 0)
            kv12d2(dm_ints("IDAMP1"), dm_ints("IDPROP"), counts.stored(Cnt::NDAMP), nidprop, out,
                   info);
        if (counts.stored(Cnt::NMASS) > 0)
            kv12m2(dm_ints("IMASS1"), dm_ints("IDPROP"), counts.stored(Cnt::NMASS), nidprop, out,
                   info);
    }

    // The counts take the entries the readers stored.
    input_fill_checks(counts, diag, ierr, iwarn);
    input_array_dumps(counts, diag, itopo);

    // LOAD, SPCADD and MPCADD combinations, missing set data.
    SetTableWords st;
    st.diag = diag;
    st.igmeth = igmeth;
    st.loadck = params.ivalue("LOADCK");
    st.heat_temp_ids = heat_temp_ids;
    st.transient_loadcases = kinds.direct_transient + kinds.modal_transient;
    st.report_missing_sets = true;
    SetTableResults st_results;
    if (!set_table_stage(counts, st, ierr, iwarn, &st_results)) return;
    if (idesop == -1) idesop = itopo == 0 ? 2 : 0;
    if (ierr > 0) return;
    delete_if("ICARD$");

    // References become positions.
    CrossReferenceWords xw;
    xw.diag = diag;
    xw.topology = itopo;
    xw.ianals = ianals;
    xw.kinds = kinds;
    xw.ignored_continuations = rw.elements.ignored_continuations;
    xw.ifmax = rw.properties.ifmax;
    xw.failure_theory = rw.properties.failure_theory;
    xw.freq_workspace = rw.frequency.freq_workspace;
    xw.nll1as = nll1as;
    xw.thickness = thickness;
    xw.density = density;
    xw.m2uu_files = exec.m2uu.files;
    xw.compat = isolop;
    xw.split = rw.design.split;
    xw.match = match;
    xw.response_modes = rw.design.highest_mode;
    model_cross_reference(counts, params, xw, ierr, iwarn);
    itsmoo = xw.tsmoot;
    if (!loadcase_cross_reference(counts, params, xw, ierr, iwarn)) return;
    nll1as = xw.nll1as;
    const bool checked = model_checks(counts, params, xw, ierr, iwarn);
    thickness = xw.thickness;
    density = xw.density;
    if (!checked) return;

    finish_phase(rw, xw, st_results);
}

// The end of the phase: the restart warning; with no error the arrays that
// later phases read are released and the tables of the phase deleted, the
// whole-model checks run and the counts, options and parameter values go to
// COMMON.
void Driver::finish_phase(const ReaderStageWords& rw, const CrossReferenceWords& xw,
                          const SetTableResults& st) {
    input_restart_warning(icycle, counts[Cnt::NDRSP1], counts[Cnt::NEIGR], tracked, untracked,
                          params.ivalue("MODTRK"), iwarn);
    if (ierr > 0) return;

    if (diag >= 8) {
        const std::pair<std::string_view, int> dumps[] = {
            {"IELAS1", 1}, {"IDAMP1", 1}, {"IMASS1", 1}, {"IGENLI", 1}, {"IGENLD", 1},
            {"IRLOD3", 1}, {"IAREA", 1},  {"IDELAY", 1}, {"IPHASE", 1}, {"JMPC", 1},
            {"ISPC1", 1},  {"JSPCD", 1},  {"IASETG", 1}, {"IQSETG", 1}, {"IUSETG", 1},
            {"INSM", 1},   {"JNSM", 1},   {"RNSM", 3},   {"INSML", 1},  {"JNSML", 1},
            {"RNSML", 3},  {"INSMAD", 1}, {"INSMAS", 1},
        };
        for (const auto& [name, type] : dumps) dump(name, 1, dm_length(name), type);
    }

    release_input_arrays(counts, itopo);

    // A design-cycle request without an objective runs the analysis only.
    if (ianals == 0 && iters == -3 && itopo == 0 && xw.objective == 0) iters = -1;

    // The whole-model checks.
    EndCheckValues v;
    v.ngrid = counts[Cnt::NPTS];
    v.nelem = counts[Cnt::NELEM];
    v.nprop = counts[Cnt::NPROP];
    v.nhmat = counts[Cnt::NHMAT];
    v.heat_loadcases = kinds.heat;
    v.structural_elements = structural_element_total(counts);
    v.nshear = counts[Cnt::NSHEAR];
    v.ntriax = counts[Cnt::NTRIAX];
    v.ntet10 = counts[Cnt::NTET10];
    v.nhex20 = counts[Cnt::NHEX20];
    v.topology = itopo;
    v.diag26 = kvc12e(26);
    v.dynamic_or_buckling = kinds.direct_frequency + kinds.modal_frequency + kinds.buckling +
                            kinds.direct_transient + kinds.modal_transient;
    v.ese_request = nese;
    v.tracked = tracked;
    v.ianals = ianals;
    v.lumped_mass = kvc12a(164);
    v.eigvec1 = rw.design.evect;
    v.eigvec2 = rw.design.revect;
    v.inertia = rw.design.inertia;
    input_end_checks(v, params, ierr, iwarn);

    write_common(rw, xw, st, v.lumped_mass, v.eigvec1);

    // The closing check of the work array: returns only when it is sound.
    ierr += kv02ck();
}

// The counts, options and parameter values of the phase into kvc12a,
// kvc12d, kvc12t and kvc12r, and the arguments that the parameters give.
void Driver::write_common(const ReaderStageWords& rw, const CrossReferenceWords& xw,
                          const SetTableResults& st, int lumped_mass, int eigvec1) {
    store_block_counts(counts);
    const auto c = [this](Cnt k) { return counts[k]; };

    // Analysis parameters to their destinations.
    const std::span<const ParamDefault> table = param_defaults();
    for (std::size_t r = 0; r < table.size(); ++r) {
        const ParamDefault& p = table[r];
        const int row = static_cast<int>(r);
        if (p.dest == ParamDest::Kvc12a && p.where >= 1 && p.where <= 334)
            kvc12a(static_cast<std::size_t>(p.where)) = params.ivalue_at(row);
        else if (p.dest == ParamDest::Kvc12r && p.where >= 1)
            kvc12r(static_cast<std::size_t>(p.where)) = params.rvalue_at(row);
    }
    ishape = params.ivalue("SHAPEC");
    itapel = params.ivalue("TAPELB");

    // Element and user-matrix size maxima.
    ElementSizeInputs in;
    in.rbe3_largest = rw.rbe3_largest;
    in.genel_size = rw.elements.genel_max_size;
    in.genel_packed = rw.elements.genel_max_packed;
    const auto clamp32 = [](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, 0, INT32_MAX));
    };
    in.k2uu_files = exec.k2uu.files;
    in.k2uu_order = exec.k2uu.max_order;
    in.k2uu_packed = clamp32(exec.k2uu.max_packed);
    in.m2uu_files = exec.m2uu.files;
    in.m2uu_order = exec.m2uu.max_order;
    in.m2uu_packed = clamp32(exec.m2uu.max_packed);
    const ElementSizeMaxima m = element_size_maxima(counts, in);
    kvc12a(74) = m.s1;
    kvc12a(75) = m.s2;
    kvc12a(76) = m.s3;
    kvc12a(77) = m.s4;
    kvc12a(208) = m.s5;
    kvc12a(209) = m.s6;

    // The PLOAD2 and PLOAD5 element references of the LOAD copies.
    kvc12a(48) = pressure_load_total(counts, st.pld2g_refs, st.pld5g_refs);

    kvc12a(2) = c(Cnt::NPTS);
    kvc12a(9) = c(Cnt::NELEM);
    kvc12a(23) = 0;
    kvc12a(29) = xw.npshel;
    kvc12a(30) = xw.npsold;
    kvc12a(166) = xw.npcomp;
    kvc12a(167) = xw.npcomp;
    kvc12a(173) = xw.npaxis;
    kvc12a(39) = c(Cnt::NTEMPS);
    kvc12a(41) = c(Cnt::NTLODS);
    kvc12a(57) = c(Cnt::NSPCS);
    kvc12a(60) = c(Cnt::NMPCS);
    kvc12a(63) = c(Cnt::NSET);
    kvc12a(64) = c(Cnt::LSET);
    kvc12a(65) = c(Cnt::NSUB);
    kvc12a(66) = kinds.static_cases;
    kvc12a(67) = kinds.normal_modes;
    kvc12a(98) = kinds.heat;
    kvc12a(68) = c(Cnt::NSUBC);
    kvc12a(69) = kinds.static_cases + c(Cnt::NSUBC);
    kvc12a(70) = c(Cnt::NSUB) + c(Cnt::NSUBC);
    kvc12a(212) = c(Cnt::NDISSP);
    kvc12a(223) = c(Cnt::NDVBAS);
    kvc12a(261) = c(Cnt::NARIB);
    kvc12a(315) = nsm_flag;
    kvc12a(99) = c(Cnt::NHEAT);
    kvc12a(100) = c(Cnt::NQBDY2) + c(Cnt::LQBDY1) + c(Cnt::LQVECT) + c(Cnt::LQVOL);
    kvc12a(102) = c(Cnt::NHSPC1);
    kvc12a(103) = c(Cnt::NHSPCG);
    kvc12a(104) = c(Cnt::NHSPCD);
    kvc12a(105) = c(Cnt::NHSPDG);
    kvc12a(106) = c(Cnt::NHMPC);
    kvc12a(107) = c(Cnt::NHMPCG);
    kvc12a(108) = c(Cnt::NHSPCS);
    kvc12a(109) = c(Cnt::NHMPCS);
    kvc12a(110) = c(Cnt::NPROP) + c(Cnt::NMAT) + 1;
    kvc12a(137) = c(Cnt::NDLOAD);
    kvc12a(138) = c(Cnt::NELODS);
    kvc12a(139) = c(Cnt::NAREAS);
    kvc12a(140) = c(Cnt::NDELYS);
    kvc12a(141) = c(Cnt::NPHASS);
    kvc12a(142) = c(Cnt::NTABLS);
    kvc12a(146) = kinds.direct_frequency;
    kvc12a(147) = kinds.modal_frequency;
    kvc12a(218) = kinds.buckling;
    kvc12a(246) = kinds.direct_transient;
    kvc12a(247) = kinds.modal_transient;
    kvc12a(152) = c(Cnt::NPRSDS);
    kvc12a(153) = c(Cnt::NSPNTS);
    kvc12a(154) = c(Cnt::NGRDS);
    kvc12a(161) = c(Cnt::NGRAVS);
    kvc12a(164) = lumped_mass;
    kvc12a(169) = c(Cnt::NCOMP4);
    kvc12a(170) = c(Cnt::NCOMP3);
    kvc12a(180) = c(Cnt::NASETS);
    kvc12a(188) = rw.rbe3_largest;
    kvc12a(194) = rw.elements.genel_max_ui;
    kvc12a(195) = rw.elements.genel_max_ud;
    kvc12a(196) = rw.elements.genel_max_size;
    kvc12a(197) = rw.elements.genel_max_packed;
    kvc12a(198) = exec.k2uu.files;
    kvc12a(199) = c(Cnt::LK2UUG);
    kvc12a(200) = c(Cnt::LRK2UU);
    kvc12a(201) = in.k2uu_packed;
    kvc12a(202) = in.k2uu_order;
    kvc12a(203) = exec.m2uu.files;
    kvc12a(204) = c(Cnt::LM2UUG);
    kvc12a(205) = c(Cnt::LRM2UU);
    kvc12a(206) = in.m2uu_packed;
    kvc12a(207) = in.m2uu_order;
    kvc12a(226) = c(Cnt::NQSETS);
    kvc12a(240) = c(Cnt::NDLDS);
    kvc12a(241) = c(Cnt::NLSEQS);
    kvc12a(242) = c(Cnt::NTSTPS);
    kvc12a(244) = c(Cnt::NICONS);
    kvc12a(250) = kEchoWords;
    kvc12a(263) = kParamCountWords;
    kvc12a(264) = c(Cnt::NDEFMS);
    kvc12a(268) = c(Cnt::NHSPC2);
    kvc12a(279) = c(Cnt::NTK2GG);
    kvc12a(280) = c(Cnt::NTK2PP);
    kvc12a(281) = c(Cnt::NTM2GG);
    kvc12a(282) = c(Cnt::NTP2G);
    kvc12a(283) = thickness;
    kvc12a(286) = density;
    kvc12a(294) = c(Cnt::NSPCAD);
    kvc12a(305) = c(Cnt::NRCRS);
    kvc12a(307) = c(Cnt::NRCRS);
    kvc12a(306) = c(Cnt::NLLRDM);
    kvc12a(311) = 1;
    kvc12a(330) = neslr;
    kvc12a(331) = c(Cnt::NESLOD);
    kvc12a(332) = neslcl;
    kvc12a(333) = c(Cnt::NESLDL);

    // The design-model class of the match entries; a topology design run
    // hands back no sizing design counts.
    kvc12d(44) = match;
    // The eigenvector-response flags (the end checks may have cleared the
    // first), the DRESPG count, the SPLIT flag and the DRESP3 count.
    kvc12d(33) = eigvec1;
    kvc12d(34) = rw.design.revect;
    kvc12d(35) = rw.design.ndrespg;
    kvc12d(36) = rw.design.split;
    kvc12d(37) = rw.design.ndresp3;
    if (itopo == 1)
        for (std::size_t w = 1; w <= 50; ++w) kvc12d(w) = 0;
    // Topology counts: word 6 takes the element count the prescan left in
    // word 7.
    kvc12t(6) = kvc12t(7);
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
    rw.heat_temp_ids = d.heat_temp_ids;
    rw.design = d.design_inputs;
    const bool read_clean = input_reader_stage(rw, d.params, d.counts, ierr, iwarn, info);
    d.saved_diag90 = rw.diag90;

    if (read_clean) d.after_reading(rw);

    // The DIAG words saved after the executive stage, as the solution
    // control may have changed them.
    kvc12e(1) = d.saved_diag1;
    kvc12e(8) = d.saved_diag8;
    kvc12e(61) = d.saved_diag61;
    kvc12e(90) = d.saved_diag90;
    end_phase();
}

}  // namespace kelvora
