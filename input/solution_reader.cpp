// The solution control reader: statement loop, dispatch, loadcase model
// set-up, duplicate check and end checks. The statement branches are in
// solution_loadcases.cpp, output_requests.cpp, selection_commands.cpp and
// run_option_commands.cpp.
#include "input/solution_reader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/deck_copy.hpp"
#include "input/input_echo.hpp"
#include "input/input_messages.hpp"
#include "input/request_options.hpp"
#include "input/solution_syntax.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12RC";
constexpr int kLineLength = 256;  // card image
constexpr int kShortField = 8;
constexpr int kTextLength = 20;

std::string trim_name(std::string_view name) {
    std::size_t e = name.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(name.substr(0, e + 1));
}

[[noreturn]] void outside(const std::string& name, std::int64_t k, std::int64_t length) {
    kv0998(" ***** ARRAY " + name + " HOLDS " + std::to_string(length) + " ELEMENTS; ELEMENT " +
           std::to_string(k) + " WAS ADDRESSED. *****");
}

// Branch of every entry 0..96: 0 loadcase, 1 request, 2 selection, 3 option.
constexpr std::array<signed char, 97> kBranchOf = [] {
    std::array<signed char, 97> b{};
    b.fill(-1);
    for (int e = 0; e <= 16; ++e) b[e] = 0;
    for (int e : {17, 18, 19, 20, 21, 23, 27, 29, 38, 39, 43, 49, 50, 51, 52, 53, 67, 73, 75, 81,
                  82, 86, 87, 90, 91, 92, 93, 94})
        b[e] = 1;
    for (int e : {22, 24, 28, 35, 37, 40, 41, 47, 54, 55, 60, 62, 65, 66, 68, 69, 70, 74, 76, 85,
                  95, 96})
        b[e] = 2;
    for (int e : {25, 26, 30, 31, 32, 33, 34, 36, 42, 44, 45, 46, 48, 56, 57, 58, 59, 61, 63, 64,
                  71, 72, 77, 78, 79, 80, 83, 84, 88, 89})
        b[e] = 3;
    return b;
}();
static_assert(std::find(kBranchOf.begin(), kBranchOf.end(), -1) == kBranchOf.end(),
              "every entry 0..96 has a branch");

// Entries whose field 3 is taken into OPT, and those whose field 4 is
// taken into OPT2.
bool takes_opt(int e) {
    return e == 9 || e == 10 || (e >= 16 && e <= 21) || e == 23 || e == 27 || e == 29 || e == 38 ||
           e == 39 || e == 43 || (e >= 49 && e <= 53) || e == 75 || e == 87 || (e >= 91 && e <= 93);
}
bool takes_opt2(int e) {
    return (e >= 16 && e <= 21) || e == 23 || e == 27 || e == 29 || e == 38 || e == 39 || e == 43 ||
           e == 87 || (e >= 91 && e <= 93);
}

std::string upper_field(const CardFields& f, int k) {
    std::string s(f.cval(k));
    kv12lu(s, s.size());
    return s;
}

// The integer of field k: an integer field, or a text field that holds only
// digits (the parser keeps what follows INCLUDF as text).
int field_integer(const CardFields& f, int k) {
    if (f.indx(k) == kFieldInteger) return f.ival(k);
    if (f.indx(k) != kFieldText) return 0;
    std::string_view t = f.cval_trimmed(k);
    t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

// The echo rule of the statement lines (without the INCLUDF exception).
bool echo_rule(const SolutionContext& ctx) {
    if (ctx.iecho < 2 || ctx.iecho == 4) return ctx.echosw == 1;
    return ctx.echosw != -1;
}

void set_up(SolutionContext& ctx) {
    ctx.cmmnd.assign(kTextLength, ' ');
    ctx.opt.assign(kTextLength, ' ');
    ctx.opt2.assign(kTextLength, ' ');
    ctx.iters = -1;
    ctx.dprint = -1;
    ctx.imprnt = -1;
    ctx.uprint = 0;
    ctx.design = 0;
    ctx.mass = 0;
    ctx.volume = 0;
    ctx.sensitivity = 0;
    ctx.dynoutput = 0;
    ctx.postoutput = 0;
    ctx.dvgrid = 0;
    ctx.perturbation = 0;
    ctx.shape = 0;
    ctx.nspcab = 0;
    ctx.nese_above = 0;
    ctx.summary = 1;
    ctx.dresp2 = 1;
    ctx.graph = 1;
    if (ctx.isurf.length() > 0) {
        const std::int64_t n = std::min<std::int64_t>(ctx.isurf.length(), 11);
        for (std::int64_t k = 1; k <= n; ++k) ctx.isurf[k] = 0;
        ctx.isurf[1] = 1;
        if (n >= 2) ctx.isurf[2] = 35;
    }

    ctx.nlcase = 0;
    ctx.nlcom = 0;
    ctx.inlcom = 0;
    ctx.lineno = 0;
    ctx.ndmig = 0;
    ctx.includ.assign(kLineLength, ' ');
    ctx.post_given = ctx.ipost != 0 ? -1 : 0;
    // Static loadcases: the rows not reserved for DLOAD loadcases.
    ctx.nstatic = ctx.nsub - (ctx.dload_count >= 1 ? ctx.dload_count : 0);
    ctx.nstatic = std::clamp(ctx.nstatic, 0, std::max(ctx.nsub, 0));

    // Every loadcase row starts empty, MODTRK not given (-1).
    if (ctx.nsub >= 1) {
        ctx.isub(kLisub, ctx.nsub) = 0;  // the last row exists
        ctx.isub2(kLisub2, ctx.nsub) = 0;
        const std::span<std::int32_t> isub = ctx.isub.span();
        std::fill_n(isub.begin(), static_cast<std::size_t>(ctx.nsub) * kLisub, 0);
        for (int row = 1; row <= ctx.nsub; ++row) isub[static_cast<std::size_t>(row - 1) * kLisub + 46] = -1;
        const std::span<std::int32_t> isub2 = ctx.isub2.span();
        std::fill_n(isub2.begin(), static_cast<std::size_t>(ctx.nsub) * kLisub2, 0);
    }
    if (ctx.nsubc >= 1) {
        ctx.isubc(kLisubc, ctx.nsubc) = 0;
        const std::span<std::int32_t> isubc = ctx.isubc.span();
        std::fill_n(isubc.begin(), static_cast<std::size_t>(ctx.nsubc) * kLisubc, 0);
    }

    if (ctx.first_call) {
        ctx.idsub(1, 1) = 1;
        ctx.idsub(2, 1) = 1;
        ctx.lcid = 0;
        ctx.first_call = false;
    }
}

// INCLUDE marker: the following lines come from the file it names.
void include_marker(SolutionContext& ctx) {
    ctx.lineno = 0;
    ctx.includ.assign(kLineLength, ' ');
    int state = 0;
    int errors = 0;  // the prescan has reported a faulty INCLUDE line
    std::string name;
    kv12ic(ctx.str2, kEntryInclude, state, name, errors);
    std::size_t n = name.find(' ');
    if (n == std::string::npos) n = std::min<std::size_t>(name.size(), kLineLength);
    if (n < 1) {
        kv0399("12FN", name, 31101);
        kv0098();
    }
    if (name[n - 1] == '/') --n;
    ctx.includ.replace(0, n, name, 0, n);
}

// LOADCOM checks and the DMIG name check after the last line.
void end_checks(SolutionContext& ctx) {
    if (ctx.nsubc >= 1) {
        std::array<std::int32_t, 20> idlc{};
        int nerr = 0;
        int nwarn = 0;
        kv12ct(ctx.isub.span(), ctx.idsubc.span(), ctx.seqi.span(), ctx.nsub, ctx.nsubc,
               ctx.mxsubc, idlc, kLisub, nerr, nwarn, ctx.ierr, ctx.iwarn);
        for (int k = 0; k < std::min(nerr, 10); ++k) {
            std::array<int, 10> iarg{};
            iarg[0] = idlc[static_cast<std::size_t>(k)];
            kv1299(kRoutine, 120030, iarg);
        }
        for (int k = 0; k < std::min(nwarn, 10); ++k) {
            std::array<int, 10> iarg{};
            iarg[0] = idlc[static_cast<std::size_t>(10 + k)];
            kv1299(kRoutine, -128003, iarg);
        }
    }

    if (ctx.ndmig > 0) {
        const int n = ctx.ndmig;
        if (static_cast<std::int64_t>(n) * 10 > ctx.idmig.length())
            outside(ctx.idmig.name(), static_cast<std::int64_t>(n) * 10, ctx.idmig.length());
        const bool dump = ctx.diag12 == 9;
        auto print_rows = [&] {
            for (int r = 1; r <= n; ++r) {
                std::string name(8, ' ');
                for (int k = 1; k <= 8; ++k)
                    name[static_cast<std::size_t>(k - 1)] = static_cast<char>(ctx.idmig(k, r) & 0xFF);
                fprint(ctx.unit_out, "(' DMIG = ',A8,2I8)", name, ctx.idmig(9, r), ctx.idmig(10, r));
            }
        };
        if (dump) {
            unit_write(ctx.unit_out, " ------------ BEFORE REORDER----------- ");
            fprint(ctx.unit_out, "(' INDMIG = ',I8)", n);
            print_rows();
        }
        kv04q8(ctx.idmig.span().data(), 10, n, 1);
        for (int r = 2; r <= n; ++r) {
            bool same = true;
            for (int k = 1; k <= 8 && same; ++k) same = ctx.idmig(k, r) == ctx.idmig(k, r - 1);
            if (!same) continue;
            std::array<int, 10> iarg{};
            for (int k = 1; k <= 8; ++k) iarg[static_cast<std::size_t>(k - 1)] = ctx.idmig(k, r);
            ctx.ierr += 1;
            kv1299(kRoutine, 129503, iarg);
        }
        if (dump) {
            unit_write(ctx.unit_out, " ------------ AFTER REORDER----------- ");
            print_rows();
        }
    }

    if (ctx.iecho == 2 || ctx.iecho == 3)
        ctx.echosw = 1;
    else if (ctx.iecho > 4)
        ctx.echosw = 0;
    else
        ctx.echosw = -1;
}

}  // namespace

// Named arrays ---------------------------------------------------------------

void DmInts::bind(std::string_view name, int ld) {
    name_ = trim_name(name);
    number_ = kv02lc(name_);
    ld_ = std::max(ld, 1);
}

std::int64_t DmInts::length() const {
    if (number_ == 0) return 0;
    const DmArrayInfo info = dm_info(name_);
    return info.position == 0 ? 0 : info.length;
}

std::int32_t& DmInts::operator[](std::int64_t k) const {
    const DmArrayInfo info = number_ == 0 ? DmArrayInfo{} : dm_info(name_);
    const std::int64_t len = info.position == 0 ? 0 : info.length;
    if (k < 1 || k > len) outside(name_.empty() ? std::string("(UNNAMED)") : name_, k, len);
    return wi(info.position)[k - 1];
}

std::int32_t& DmInts::operator()(std::int64_t i, std::int64_t j) const {
    if (i < 1 || i > ld_) outside(name_, i, ld_);
    return (*this)[i + (j - 1) * ld_];
}

std::span<std::int32_t> DmInts::span() const {
    if (number_ == 0) return {};
    const DmArrayInfo info = dm_info(name_);
    if (info.position == 0) return {};
    return {wi(info.position), static_cast<std::size_t>(info.length)};
}

void DmReals::bind(std::string_view name, int ld) {
    name_ = trim_name(name);
    number_ = kv02lc(name_);
    ld_ = std::max(ld, 1);
}

std::int64_t DmReals::length() const {
    if (number_ == 0) return 0;
    const DmArrayInfo info = dm_info(name_);
    return info.position == 0 ? 0 : info.length;
}

double& DmReals::operator[](std::int64_t k) const {
    const DmArrayInfo info = number_ == 0 ? DmArrayInfo{} : dm_info(name_);
    const std::int64_t len = info.position == 0 ? 0 : info.length;
    if (k < 1 || k > len) outside(name_.empty() ? std::string("(UNNAMED)") : name_, k, len);
    return wd(info.position)[k - 1];
}

double& DmReals::operator()(std::int64_t i, std::int64_t j) const {
    if (i < 1 || i > ld_) outside(name_, i, ld_);
    return (*this)[i + (j - 1) * ld_];
}

std::span<double> DmReals::span() const {
    if (number_ == 0) return {};
    const DmArrayInfo info = dm_info(name_);
    if (info.position == 0) return {};
    return {wd(info.position), static_cast<std::size_t>(info.length)};
}

// Context ----------------------------------------------------------------------

SolutionContext::SolutionContext()
    : slabel(kPrintedLoadcaseLabels, std::string(kLabelLength, ' ')),
      clabel(kPrintedLoadcomLabels, std::string(kLabelLength, ' ')) {}

void SolutionContext::bind_arrays() {
    icard.bind("ICARD$");
    idset.bind("IDSET", 2);
    iset.bind("ISET", 2);
    jset.bind("JSET");
    kset.bind("KSET$");
    idsub.bind("IDSUB", 2);
    isub.bind("ISUB", kLisub);
    isub2.bind("ISUB2", kLisub2);
    idsubc.bind("IDSUBC", 2);
    isubc.bind("ISUBC", kLisubc);
    seqi.bind("SEQI$", std::max(mxsubc, 1));
    igflag.bind("IGFLAG");
    idecho.bind("IDECHO");
    idissp.bind("IDISSP", 2);
    rdissp.bind("RDISSP", 3);
    idvbas.bind("IDVBAS", 2);
    rdvbas.bind("RDVBAS", 2);
    isurf.bind("ISURF");
    iarib.bind("IARIB", 2);
    rarib.bind("RARIB", 5);
    ik2gg.bind("IK2GG", kMatrixRequestWidth);
    ik2pp.bind("IK2PP", kMatrixRequestWidth);
    im2gg.bind("IM2GG", kMatrixRequestWidth);
    ip2g.bind("IP2G", kMatrixRequestWidth);
    idmig.bind("IDMIG", 10);
    idnsm.bind("IDNSM");
    ieslod.bind("IESLOD", 3);
    iesldl.bind("IESLDL");
}

// Services of the branches -------------------------------------------------------

void kv1291(std::span<std::int32_t> flags, int slot, int id, int& ierr) {
    auto flag = [&](int s) -> std::int32_t& {
        if (s < 1 || static_cast<std::size_t>(s) > flags.size())
            outside("IGFLAG", s, static_cast<std::int64_t>(flags.size()));
        return flags[static_cast<std::size_t>(s - 1)];
    };
    std::array<int, 10> iarg{};
    iarg[0] = id;
    if (flag(slot) == 1) {
        ierr += 1;
        kv1299("KV1291", id != 0 ? 128005 : 129109, iarg);
    } else {
        flag(slot) = 1;
    }
    const auto set = [&](int s) { return static_cast<std::size_t>(s) <= flags.size() && flag(s) != 0; };
    const bool statics = set(3) || set(4) || set(5) || set(14);
    const bool method = slot == 6 && statics;
    const bool loading = (slot == 3 || slot == 4 || slot == 5 || slot == 14) && set(6);
    if (method || loading) {
        ierr += 1;
        kv1299("KV1291", 120048, iarg);
    }
}

void kv1291(SolutionContext& ctx, int slot) {
    kv1291(ctx.igflag.span(), slot, ctx.lcid, ctx.ierr);
}

void kv1296(std::string_view routine, int code, int& ierr, int entry, std::span<int> iarg,
            std::span<const double> rarg) {
    if (code <= 0) return;
    ierr += 1;
    if (!iarg.empty()) iarg[0] = entry + 100;
    kv1299(routine, code, iarg, rarg);
}

int kv12rc_check(SolutionContext& ctx) {
    int code = 0;
    kv12cc(ctx.icode, ctx.lcard, ctx.fields, ctx.nfield, code);
    std::array<int, 10> iarg{};
    std::array<double, 10> rarg{};
    kv1296(kRoutine, code, ctx.ierr, ctx.icode, iarg, rarg);
    return code;
}

RequestTarget kv12rc_target(SolutionContext& ctx) {
    RequestTarget t;
    t.isub = ctx.isub.span();
    t.isubc = ctx.isubc.span();
    t.nsub = ctx.nsub;
    t.nsubc = ctx.nsubc;
    t.lisub = kLisub;
    t.lisubc = kLisubc;
    t.mode = ctx.inlcom;
    t.above = ctx.nlcase;
    t.lcase = ctx.lcase;
    t.lcom = ctx.lcom;
    return t;
}

int kv12rc_branch_of(int entry) {
    if (entry < 0 || entry > 96) return -1;
    return kBranchOf[static_cast<std::size_t>(entry)];
}

// The reader ---------------------------------------------------------------------

void kv12rc(SolutionContext& ctx) {
    if (ctx.ncard < 1) kv0998(" PROGRAMMING ERROR IN KV12RC! - CALL TOLMA.");
    set_up(ctx);

    bool cend = false;
    std::string record;
    for (;;) {
        // One line of the scratch copy.
        if (!unit_read(ctx.unit_in, record)) {
            ctx.ierr += 1;
            kv1299(kRoutine, 120000);
            return;
        }
        ctx.string.assign(kLineLength, ' ');
        ctx.string.replace(0, std::min<std::size_t>(record.size(), kLineLength), record, 0,
                           std::min<std::size_t>(record.size(), kLineLength));
        ctx.str2 = ctx.string;
        ctx.fields.clear();
        ctx.nfield = 0;
        ctx.lineno += 1;

        if (!cend) {
            // The executive lines: their reader has reported their faults.
            int ignored = 0;
            kv12is(ctx.string, kLineLength, ctx.fields, kShortField, ctx.nfield, kTextLength, ignored);
            ctx.cmmnd = upper_field(ctx.fields, 1);
            if (ctx.cmmnd.compare(0, 4, "CEND") == 0) {
                for (auto& w : ctx.igflag.span()) w = 0;
                cend = true;
            }
            continue;
        }

        kv12is(ctx.string, kLineLength, ctx.fields, kShortField, ctx.nfield, kTextLength, ctx.ierr,
               ctx.icode + 100);
        const int e0 = ctx.ierr;

        const bool echoed = echo_rule(ctx);
        if (echoed && ctx.icode != kEntryIncludeEnd) kv12ec(ctx.str2, ctx.fields, kEchoStatement);

        const char first = ctx.fields.cval(1)[0];
        if (first == '$' || first == ' ' || first == kvc00c(1)) {
            ctx.nskip += 1;
            continue;
        }

        ctx.cmmnd = upper_field(ctx.fields, 1);
        if (takes_opt(ctx.icode)) ctx.opt = upper_field(ctx.fields, 3);
        if (takes_opt2(ctx.icode)) {
            if (ctx.fields.indx(4) == kFieldEmpty)
                ctx.opt2 = std::string("ALL") + std::string(kTextLength - 3, ' ');
            else
                ctx.opt2 = upper_field(ctx.fields, 4);
        }

        const int e = ctx.icode;
        if (e == kEntryBeginBulk || e == kEntryUnrecognised) {
            // The prescan has reported an unrecognised line.
        } else if (e == kEntryInclude) {
            include_marker(ctx);
        } else if (e == kEntryIncludeEnd) {
            ctx.includ.assign(kLineLength, ' ');
            ctx.lineno = field_integer(ctx.fields, 2);
        } else {
            int handled = 0;
            switch (kv12rc_branch_of(e)) {
                case 0: handled = kv12rc_loadcase(ctx, e); break;
                case 1: handled = kv12rc_request(ctx, e); break;
                case 2: handled = kv12rc_selection(ctx, e); break;
                case 3: handled = kv12rc_option(ctx, e); break;
                default: handled = 0; break;
            }
            // An entry no branch knows means a damaged statement code list.
            if (handled != 1) kv0998(" PROGRAMMING ERROR IN KV12RC! - CALL TOLMA.");
        }

        if (ctx.icode != 0) {
            ctx.lcard = ctx.icode;
            ctx.lcont = 0;
        }
        if (ctx.ierr != e0)
            kv1290(kRoutine, ctx.string, ctx.lineno, ctx.includ, echoed ? kNoteEchoed : kNoteNotEchoed);
        if (ctx.ic < ctx.ncard) {
            ctx.ic += 1;
            ctx.icode = ctx.icard[ctx.ic];
            continue;
        }
        end_checks(ctx);
        return;
    }
}

}  // namespace kelvora
