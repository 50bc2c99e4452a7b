// Solution control statements that build the loadcase structure and the SET
// lists, and the static load selections: continuation lines, SET,
// LOADCASE, LOADCOM, LOADSEQ, LABEL, TITLE, SUBTITLE, LINE, ECHO, APRINT,
// LOAD, GRAV, TEMP, SPC, MPC and DISP (entries 0..16 of kv12rc).
#include <algorithm>
#include <array>
#include <string>

#include "input/card_normaliser.hpp"
#include "input/echo_lists.hpp"
#include "input/input_messages.hpp"
#include "input/request_options.hpp"
#include "input/solution_reader.hpp"

namespace kelvora {

namespace {

constexpr std::string_view kRoutine = "KV12RC";

using Args = std::array<int, 10>;

void report(SolutionContext& ctx, int code, int a1 = 0, int a2 = 0) {
    Args iarg{};
    iarg[0] = a1;
    iarg[1] = a2;
    if (code < 0)
        ctx.iwarn += 1;
    else
        ctx.ierr += 1;
    kv1299(kRoutine, code, iarg);
}

// A statement message through kv1296 (the statement named by its entry).
void report_statement(SolutionContext& ctx, int code) {
    Args iarg{};
    std::array<double, 10> rarg{};
    kv1296(kRoutine, code, ctx.ierr, ctx.icode, iarg, rarg);
}

bool equals_sign(const CardFields& f) { return f.cval(2)[0] == '='; }

char upper_first(const CardFields& f, int k) {
    char c = f.cval(k)[0];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The identifier of LOADCASE id / LOADCASE = id.
int statement_id(const CardFields& f) { return equals_sign(f) ? f.ival(3) : f.ival(2); }

void clear_flags(SolutionContext& ctx) {
    for (auto& w : ctx.igflag.span()) w = 0;
}

// Writes value into column col of every loadcase row (above the first
// loadcase a value stored goes into every row).
void propagate(SolutionContext& ctx, int value, int col) {
    kv12fc(ctx.isub.span(), ctx.isubc.span(), value, col, 0, ctx.nsub, ctx.nsubc, kLisub, kLisubc);
}

void propagate2(SolutionContext& ctx, int value, int col) {
    kv12fc(ctx.isub2.span(), ctx.isubc.span(), value, col, 0, ctx.nsub, ctx.nsubc, kLisub2, kLisubc);
}

// SET lists ------------------------------------------------------------------

void set_append(SolutionContext& ctx, std::int32_t value) {
    ctx.kset[ctx.set_count + 1] = value;
    ctx.set_count += 1;
    ctx.incomp += 1;
}

// Removes the first member equal to value. A value that is not a member
// removes nothing, so no member is lost to an EXCEPT that does not apply.
void set_remove(SolutionContext& ctx, std::int32_t value) {
    for (int i = 1; i <= ctx.set_count; ++i) {
        if (ctx.kset[i] != value) continue;
        for (int j = i; j < ctx.set_count; ++j) ctx.kset[j] = ctx.kset[j + 1];
        ctx.set_count -= 1;
        ctx.incomp -= 1;
        return;
    }
}

// Gathers the members of one SET line from field `first` on. Returns false
// when a field that is no member, THRU, EXCEPT or ALL ends the statement.
bool set_scan(SolutionContext& ctx, int first) {
    const CardFields& f = ctx.fields;
    const int last = std::min(ctx.nfield, f.size());
    int k = first;
    while (k <= last) {
        const int kind = f.indx(k);
        if (kind == kFieldInteger) {
            set_append(ctx, f.ival(k));
            ++k;
            continue;
        }
        if (kind != kFieldText) return false;
        const char c = upper_first(f, k);
        if (c == 'T') {
            // A range runs from the member before up to the field after;
            // a descending range adds nothing (the prescan reports it).
            const std::int32_t lo = k > 1 ? f.ival(k - 1) : 0;
            const std::int32_t hi = k < f.size() ? f.ival(k + 1) : 0;
            ctx.set_thru = hi;
            for (std::int64_t v = std::int64_t{lo} + 1; v <= hi; ++v)
                set_append(ctx, static_cast<std::int32_t>(v));
            k += 2;
        } else if (c == 'E') {
            int j = k + 1;
            if (j <= last) {
                set_remove(ctx, f.ival(j));
                ++j;
                while (j <= last && f.ival(j) < ctx.set_thru) {
                    set_remove(ctx, f.ival(j));
                    ++j;
                }
            }
            k = j;
        } else if (c == 'A') {
            // ALL stands alone on the first line of a SET; anywhere else it
            // ends the statement, as the prescan's count of the members does.
            if (first != 4 || k != 4 || k != last) return false;
            ++k;
        } else {
            return false;
        }
    }
    return true;
}

// Records the SET being read: its count, position and members in JSET.
void set_store(SolutionContext& ctx) {
    if (ctx.inset < 1) return;
    const int count = ctx.set_count;
    const int pos = ctx.incomp - count + 1;
    ctx.iset(2, ctx.inset) = count;
    ctx.iset(1, ctx.inset) = pos;
    for (int i = 1; i <= count; ++i) ctx.jset[pos + i - 1] = ctx.kset[i];
}

void do_set(SolutionContext& ctx) {
    kv12rc_check(ctx);
    ctx.inset += 1;
    ctx.idset(1, ctx.inset) = ctx.inset;
    ctx.idset(2, ctx.inset) = ctx.fields.ival(2);
    ctx.set_count = 0;
    ctx.set_thru = 0;
    if (set_scan(ctx, 4)) set_store(ctx);
}

// Loadcase structure -----------------------------------------------------------

void do_loadcase(SolutionContext& ctx) {
    ctx.kinds.clear();
    clear_flags(ctx);
    ctx.first_dvshape = 0;
    kv12rc_check(ctx);

    ctx.nlcase += 1;
    const int row = ctx.nlcase == 1 ? 1 : ctx.lcase + 1;
    ctx.inlcom = 0;
    const int id = statement_id(ctx.fields);
    ctx.lcase = row;
    ctx.idsub(1, row) = row;
    ctx.idsub(2, row) = id;

    if (row > 1) {
        const int previous = ctx.idsub(2, row - 1);
        if (id <= previous) report(ctx, 129107, id, previous);
    }
    ctx.lcid = id;
    for (int r = 1; r < row; ++r)
        if (ctx.idsub(2, r) == id) report(ctx, 120015, id);
}

void do_loadcom(SolutionContext& ctx) {
    clear_flags(ctx);
    kv12rc_check(ctx);

    ctx.inlcom = 1;
    ctx.nlcom += 1;
    ctx.lcom = ctx.nlcom == 1 ? 1 : ctx.lcom + 1;
    const int id = statement_id(ctx.fields);
    ctx.idsubc(1, ctx.lcom) = ctx.lcom;
    ctx.idsubc(2, ctx.lcom) = id;
    ctx.lcid = id;

    for (int r = 1; r <= ctx.lcase; ++r)
        if (ctx.idsub(2, r) == id) report(ctx, 120015, id);
    for (int r = 1; r < ctx.lcom; ++r)
        if (ctx.idsubc(2, r) == id) report(ctx, 120015, id);
}

// LOADSEQ: coefficients matched to the loadcases from the right.
void do_loadseq(SolutionContext& ctx) {
    const int code = kv12rc_check(ctx);
    kv1291(ctx, kLoadseqSlot);
    const CardFields& f = ctx.fields;
    const int first = equals_sign(f) ? 3 : 2;
    const int last = std::min(ctx.nfield, f.size());
    if (last < first) {
        // Nothing to store: a statement without coefficients is malformed.
        if (code == 0) report_statement(ctx, 120003);
        return;
    }
    int lc = ctx.lcase;
    for (int k = last; k >= first && lc >= 1; --k, --lc) {
        const double coef = f.rval(k);
        const bool dynamic = ctx.isub(6, lc) != 0 || ctx.isub(16, lc) != 0 || ctx.isub(18, lc) != 0;
        if (dynamic && coef != 0.0) report(ctx, 120016, ctx.icode + 100);
        ctx.seqi(ctx.lcom, lc) = coef;
    }
}

// LABEL: the 72 characters from field 3 on. Every label is kept.
void do_label(SolutionContext& ctx) {
    kv12rc_check(ctx);
    kv1291(ctx, kLabelSlot);
    const CardFields& f = ctx.fields;
    std::string label;
    for (int k = 3; k <= 6; ++k) label.append(f.cval(k));
    label.resize(kLabelLength, ' ');
    if (ctx.inlcom == 0) {
        if (label == std::string("L=") + std::string(kLabelLength - 2, ' '))
            label.assign(kLabelLength, ' ');
        auto& list = ctx.slabel;
        if (list.size() < static_cast<std::size_t>(ctx.lcase))
            list.resize(static_cast<std::size_t>(ctx.lcase), std::string(kLabelLength, ' '));
        list[static_cast<std::size_t>(ctx.lcase - 1)] = label;
    } else {
        auto& list = ctx.clabel;
        if (list.size() < static_cast<std::size_t>(ctx.lcom))
            list.resize(static_cast<std::size_t>(ctx.lcom), std::string(kLabelLength, ' '));
        list[static_cast<std::size_t>(ctx.lcom - 1)] = label;
    }
}

// ECHO line or one of its continuation lines.
void do_echo_list(SolutionContext& ctx, int continuation) {
    if (continuation == 0) {
        ctx.echo_item = 0;
        ctx.echo_paren = 0;
    }
    const bool list = kv12st(ctx.str2, ctx.fields, ctx.idecho.span(), ctx.echo_item, ctx.echo_paren,
                             continuation, ctx.ierr);
    if (continuation == 0) {
        if (ctx.iecho != 0 && list) ctx.iecho += 3;
        kv12rc_check(ctx);
    }
}

void do_aprint(SolutionContext& ctx) {
    kv12rc_check(ctx);
    const CardFields& f = ctx.fields;
    if (f.indx(3) == kFieldText) {
        std::string w(f.cval(3));
        kv12lu(w, w.size());
        static constexpr std::array<std::pair<std::string_view, int>, 5> kWords{
            {{"NONE", 0}, {"ALL", -1}, {"FIRST", -2}, {"LAST", -3}, {"FLAST", -4}}};
        for (const auto& [word, value] : kWords) {
            if (w.compare(0, word.size(), word) == 0) {
                ctx.iters = value;
                break;
            }
        }
    } else if (f.indx(3) == kFieldInteger) {
        ctx.iters = f.ival(3);
    }
}

// LOAD, GRAV, TEMP ------------------------------------------------------------------

// Columns of the dynamic and special loadcase kinds that a static load clears.
constexpr std::array<int, 24> kStaticClears{6,  13, 16, 17, 18, 19, 20, 21, 23, 24, 32, 34,
                                            35, 36, 38, 41, 42, 43, 48, 49, 51, 52, 53, 0};

void do_static_load(SolutionContext& ctx, int entry) {
    LoadcaseKinds& k = ctx.kinds;
    const bool clash = k.ifmode || k.ifaset || k.ifcbmd || k.ifqset || k.ifheat || k.ifmeth ||
                       k.ifdloa || k.iflset || k.ific || k.ifstep || k.iffreq || k.ifdamp ||
                       k.ifstat || k.ifrand || k.ifesl;
    if (clash) {
        report(ctx, 129074, 0, ctx.loadcase_id());
        if (entry == 11) return;
    } else {
        (entry == 11 ? k.ifload : entry == 12 ? k.ifgrav : k.iftemp) = 1;
    }
    const int col = entry == 11 ? 3 : entry == 12 ? 5 : 4;
    kv12rc_check(ctx);
    kv1291(ctx, col);
    if (ctx.inlcom == 1) report_statement(ctx, 120038);

    const int value = ctx.fields.ival(3);
    const int row = ctx.lcase;
    ctx.isub(col, row) = value;
    for (int c : kStaticClears) {
        if (c == 0) break;
        if (c == 38 && ctx.ianals == 4) continue;
        ctx.isub(c, row) = 0;
    }
    if (entry != 12) {
        ctx.isub(57, row) = 0;
        ctx.isub(66, row) = 0;
        ctx.isub(67, row) = 0;
    }
    if (ctx.above_first()) propagate(ctx, value, col);
}

void do_constraint(SolutionContext& ctx, int entry) {
    if (ctx.kinds.ifmode) {
        report(ctx, 129091, 0, ctx.loadcase_id());
        return;
    }
    if (ctx.kinds.ifstat) {
        report(ctx, 129312, 0, ctx.loadcase_id());
        return;
    }
    (entry == 14 ? ctx.kinds.ifspc : ctx.kinds.ifmpc) = 1;
    const int col = entry == 14 ? 1 : 2;
    kv12rc_check(ctx);
    kv1291(ctx, col);
    if (ctx.inlcom == 1) report_statement(ctx, 120038);
    const int value = ctx.fields.ival(3);
    ctx.isub(col, ctx.lcase) = value;
    if (ctx.above_first()) {
        propagate(ctx, value, col);
        ctx.nspcab += 1;
    }
}

// DISP: the displacement output request.
void do_disp(SolutionContext& ctx) {
    if (ctx.kinds.ifheat) {
        report(ctx, -129075, 7, ctx.loadcase_id());
        return;
    }
    kv1291(ctx, 13);
    kv1291(ctx, 7);

    int iparen = 0;
    int value = 0;
    int next = -1;
    int media = 0;
    int irand = 0;
    int psdf = 0;
    int atoc = 0;
    int crms = 0;
    int corf = 0;
    std::array<std::int32_t, 10> ipflg{};
    // A PUNCH or PLOT request chooses the run's post format while none is
    // chosen; the POST-given flag of the storers stays as the set-up made it.
    int ipostf = 0;
    kv12co(ctx.string, ctx.fields, iparen, value, next, media, ipostf, ctx.ipost, irand, psdf, atoc,
           crms, corf, kRequestOrdinary, ipflg, ctx.ierr, ctx.iwarn, ctx.icode + 100);
    const int sort = ipflg[0];

    if (iparen != 0) {
        if (ctx.ierr != 0) return;
        const RequestTarget t = kv12rc_target(ctx);
        kv12p0(t, value, media, 7, 26, 1, 7, ctx.iwarn, ctx.ierr);
        if (ctx.ierr != 0) return;
        kv12p0(t, value, media, 87, 88, 0, 0, ctx.iwarn, ctx.ierr);
        kv12p0(t, next, media, 13, 32, 0, 0, ctx.iwarn, ctx.ierr);
        if (ctx.ierr != 0) return;
        int rmedia = 0;
        if (irand == kRandomPrint)
            rmedia = kMediaPrint;
        else if (irand == kRandomPunch)
            rmedia = kMediaPunch;
        else if (irand == kRandomPrintPunch)
            rmedia = kMediaPrintPunch;
        kv12p0(t, value, rmedia, 60, 61, 0, 0, ctx.iwarn, ctx.ierr);
        // Inside a LOADCOM the loadcase row is the previous loadcase's: the
        // SORT column and the random-output flags belong to loadcases only.
        if (ctx.inlcom != 0) return;
        if (sort >= 1) {
            ctx.isub(77, ctx.lcase) = sort;
            if (ctx.above_first()) propagate(ctx, sort, 77);
        }
        if (ctx.ierr != 0) return;
        const std::array<std::pair<int, int>, 3> flags{{{psdf, 4}, {atoc, 5}, {crms, 6}}};
        for (const auto& [flag, col] : flags) {
            if (flag != 1) continue;
            ctx.isub2(col, ctx.lcase) = 1;
            if (ctx.above_first()) propagate2(ctx, 1, col);
        }
        return;
    }

    kv12rc_check(ctx);
    if (ctx.ierr != 0) return;
    const RequestTarget t = kv12rc_target(ctx);
    kv12po(t, ctx.fields, ctx.opt, ctx.opt2, ctx.post_given, 7, 26, 1, 7, ctx.iwarn, ctx.ierr);
    if (ctx.ierr != 0) return;
    kv12p1(t, ctx.fields, ctx.opt, ctx.opt2, ctx.post_given, 87, 88, 13, 32, 0, 0, ctx.iwarn,
           ctx.ierr);
}

}  // namespace

int kv12rc_loadcase(SolutionContext& ctx, int entry) {
    switch (entry) {
        case 0:  // continuation line
            ctx.lcont += 1;
            if (ctx.lcard == 1) {
                if (set_scan(ctx, 1)) set_store(ctx);
            } else if (ctx.lcard == 9) {
                do_echo_list(ctx, ctx.lcont);
            }
            return 1;
        case 1: do_set(ctx); return 1;
        case 2: do_loadcase(ctx); return 1;
        case 3: do_loadcom(ctx); return 1;
        case 4: do_loadseq(ctx); return 1;
        case 5: do_label(ctx); return 1;
        case 6:
        case 7:
        case 8: kv12rc_check(ctx); return 1;  // TITLE, SUBTITLE, LINE
        case 9:
            ctx.lcont = 0;
            do_echo_list(ctx, 0);
            return 1;
        case 10: do_aprint(ctx); return 1;
        case 11:
        case 12:
        case 13: do_static_load(ctx, entry); return 1;
        case 14:
        case 15: do_constraint(ctx, entry); return 1;
        case 16: do_disp(ctx); return 1;
        default: return 0;
    }
}

}  // namespace kelvora
