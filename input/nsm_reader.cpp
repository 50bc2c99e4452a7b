// The non-structural mass reader kv12rn.
#include "input/nsm_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "util/tables.hpp"

namespace kelvora {

NsmReaderState nsm_reader;

namespace {

constexpr int kNsm = 377;
constexpr int kNsm1 = 378;
constexpr int kNsml = 379;
constexpr int kNsml1 = 380;
constexpr int kNsmadd = 381;

constexpr FieldTypeCodes kNsmTypes = {"NSM", "IGT0", "BCD", "IGT0B", "REALB", "IGT0B", "REALB", "IGT0B", "REALB", "ANY"};
constexpr FieldTypeCodes kNsm1Types = {"NSM1", "IGT0", "BCD", "REA", "IGTBCD", "IGTTHB", "IGTBCD", "IGTBCD", "IGTBCD", "ANY"};
constexpr FieldTypeCodes kNsmaddTypes = {"NSMADD", "IGT0", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};
constexpr FieldTypeCodes kIdContTypes = {"+", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "IGT0B", "ANY"};

// The property type code of an upper-cased, blank-padded type name.
int nsm_property_type(const std::string& name) {
    struct Entry {
        std::string_view name;
        int code;
    };
    static constexpr Entry kNames[] = {{"PROD    ", 1},  {"PBAR    ", 2}, {"PBARL   ", 2},
                                       {"PSHELL  ", 3},  {"PSHEAR  ", 8}, {"PCOMP   ", 13},
                                       {"PBEAM   ", 16}, {"PBEAML  ", 16}};
    for (const Entry& e : kNames)
        if (name == e.name) return e.code;
    return 0;
}

bool given(const ReaderCard& c, int k) { return c.kind(k) != kFieldEmpty; }

// A field holding the keyword (a word whose first eight characters,
// upper-cased, are the keyword blank-padded).
bool is_word(const ReaderCard& c, int k, std::string_view word) {
    if (!c.is_text(k)) return false;
    std::string padded(word);
    padded.resize(8, ' ');
    return c.upper(k, 8) == padded;
}

// One line of the reader with the arrays it may write.
struct NsmLine {
    BulkReadContext& ctx;
    NsmReaderState& st;
    NsmDriverWords& w;
    ReaderCard& card;
    bool full = false;  // an item did not fit its list

    void error(int code) { reader_error(kNsmRoutine, ctx, card, code); }
    void warning(int code) { reader_warning(kNsmRoutine, ctx, card, code); }

    // Appends a property to JNSM with its value in RNSM.
    bool append_nsm(std::int32_t pid, double value) {
        const IntRows jnsm("JNSM", 1);
        const DblRows rnsm("RNSM", 1);
        if (full || w.jnsm >= jnsm.rows() || w.jnsm >= rnsm.rows()) return fail();
        ++w.jnsm;
        jnsm(w.jnsm) = pid;
        rnsm(w.jnsm) = value;
        return true;
    }
    bool append_nsml(std::int32_t pid) {
        const IntRows jnsml("JNSML", 1);
        if (full || !bounded_append(jnsml, w.jnsml, pid)) return fail();
        return true;
    }
    bool append_set(std::int32_t sid) {
        const IntRows insmas("INSMAS", 1);
        if (full || !bounded_append(insmas, w.insmas, sid)) return fail();
        return true;
    }
    // The next row of a directory array (INSM, INSML, INSMAD); 0 when full.
    int next_row(const IntRows& rows, int& used) {
        if (full || used >= rows.rows()) {
            fail();
            return 0;
        }
        return ++used;
    }
    bool fail() {
        if (!full) {
            full = true;
            // The list is longer than its array: the rest is dropped.
            card.arg(1) = card.lcard != 0 && ctx.code == 0 ? card.lcard : ctx.code;
            error(129016);
        }
        return false;
    }
};

// ---- NSM and NSML -------------------------------------------------------------------

void read_nsm_nsml(NsmLine& l) {
    ReaderCard& c = l.card;
    NsmReaderState& st = l.st;
    st.skip = false;
    const int errors0 = l.ctx.errors;
    reader_check(l.ctx, c, kNsmTypes);
    st.ctype = c.upper(3, 8);
    const int type = nsm_property_type(st.ctype);
    if (type == 0) l.error(129628);
    int pairs = 0;
    for (int k = 4; k <= 8; k += 2) {
        if (given(c, k) != given(c, k + 1)) {
            c.arg(2) = k;
            l.error(129629);
        } else if (given(c, k)) {
            ++pairs;
        }
    }
    if (pairs == 0) l.error(129630);
    if (l.ctx.errors != errors0) {
        st.skip = true;
        return;
    }
    const int sid = c.ival(2);
    if (l.ctx.code == kNsm) {
        const IntRows insm("INSM", 3);
        const int m = l.next_row(insm, l.w.insm);
        if (m == 0) return;
        insm(m, 1) = sid;
        insm(m, 3) = type;
        for (int k = 4; k <= 8; k += 2)
            if (given(c, k)) l.append_nsm(c.ival(k), c.rval(k + 1));
        insm(m, 2) = l.w.jnsm;
    } else {
        const IntRows insml("INSML", 3);
        const DblRows rnsml("RNSML", 1);
        for (int k = 4; k <= 8; k += 2) {
            if (!given(c, k)) continue;
            if (l.w.insml >= rnsml.rows()) {
                l.fail();
                return;
            }
            const int m = l.next_row(insml, l.w.insml);
            if (m == 0 || !l.append_nsml(c.ival(k))) return;
            insml(m, 1) = sid;
            insml(m, 2) = l.w.jnsml;
            insml(m, 3) = type;
            rnsml(m) = c.rval(k + 1);
        }
    }
}

// ---- NSM1 and NSML1 -----------------------------------------------------------------

void read_nsm1_nsml1(NsmLine& l) {
    ReaderCard& c = l.card;
    NsmReaderState& st = l.st;
    st.skip = false;
    st.form = NsmListForm::None;
    const int errors0 = l.ctx.errors;
    reader_check(l.ctx, c, kNsm1Types);
    st.ctype = c.upper(3, 8);
    const int type = nsm_property_type(st.ctype);
    if (type == 0) l.error(129628);

    NsmListForm form = NsmListForm::List;
    int step = 1;
    if (c.is_text(5)) {
        form = NsmListForm::All;
        if (!is_word(c, 5, "ALL")) {
            // Only ALL, an integer or a blank may stand in field 5.
            l.error(129632);
        } else {
            for (int k = 6; k <= 9; ++k) {
                if (given(c, k)) {
                    l.warning(129633);  // the fields after ALL are not used
                    break;
                }
            }
        }
    } else if (c.is_text(6)) {
        form = NsmListForm::Thru;
        if (!is_word(c, 6, "THRU")) l.error(129634);
        if (!c.is_int(5) || !c.is_int(7))
            l.error(129635);
        else if (c.ival(7) < c.ival(5))
            l.error(129639);
        if (c.is_text(8)) {
            if (!is_word(c, 8, "BY")) {
                l.error(129636);
            } else if (!c.is_int(9)) {
                l.error(129637);
            } else {
                form = NsmListForm::ThruBy;
                step = c.ival(9);
            }
        }
    } else {
        int ids = 0;
        for (int k = 5; k <= 9; ++k) {
            if (c.is_int(k))
                ++ids;
            else if (given(c, k))
                l.error(129637);
        }
        if (ids == 0) l.error(129630);
    }
    if (l.ctx.errors != errors0) {
        st.skip = true;
        return;
    }

    const bool nsm1 = l.ctx.code == kNsm1;
    const double value = c.rval(4);
    const IntRows entries(nsm1 ? "INSM" : "INSML", 3);
    int& used = nsm1 ? l.w.insm : l.w.insml;
    if (!nsm1 && used >= DblRows("RNSML", 1).rows()) {
        l.fail();
        st.skip = true;
        return;
    }
    const int m = l.next_row(entries, used);
    if (m == 0) {
        st.skip = true;
        return;
    }
    entries(m, 1) = c.ival(2);
    entries(m, 3) = type;
    if (!nsm1) DblRows("RNSML", 1)(m) = value;
    auto append = [&](std::int32_t pid) { return nsm1 ? l.append_nsm(pid, value) : l.append_nsml(pid); };
    switch (form) {
        case NsmListForm::List:
            for (int k = 5; k <= 9; ++k)
                if (c.is_int(k) && !append(c.ival(k))) break;
            break;
        case NsmListForm::All:
            append(-1);
            break;
        case NsmListForm::Thru:
        case NsmListForm::ThruBy: {
            const std::int64_t last = c.ival(7);
            for (std::int64_t pid = c.ival(5); pid <= last && step > 0; pid += step)
                if (!append(static_cast<std::int32_t>(pid))) break;
            break;
        }
        case NsmListForm::None:
            l.error(129638);
            break;
    }
    entries(m, 2) = nsm1 ? l.w.jnsm : l.w.jnsml;
    st.form = form;
    st.value = value;
    // A list cut short takes no further properties.
    st.skip = l.full;
}

// Further properties of an NSM1 or NSML1 list. The ALL form takes none:
// properties after ALL are reported as ignored.
void read_nsm1_continuation(NsmLine& l, bool nsm1) {
    ReaderCard& c = l.card;
    NsmReaderState& st = l.st;
    if (st.form == NsmListForm::All) {
        for (int k = 2; k <= 9; ++k) {
            if (given(c, k)) {
                c.arg(1) = c.lcard;
                l.warning(129633);
                break;
            }
        }
        return;
    }
    if (reader_check(l.ctx, c, kIdContTypes) != 0) return;
    bool any = false;
    for (int k = 2; k <= 9; ++k) {
        if (!given(c, k)) continue;
        any = true;
        if (!(nsm1 ? l.append_nsm(c.ival(k), st.value) : l.append_nsml(c.ival(k)))) break;
    }
    if (!any) return;
    if (l.full) st.skip = true;
    if (nsm1)
        IntRows("INSM", 3)(l.w.insm, 2) = l.w.jnsm;
    else
        IntRows("INSML", 3)(l.w.insml, 2) = l.w.jnsml;
}

// ---- NSMADD ---------------------------------------------------------------------------

void read_nsmadd(NsmLine& l) {
    ReaderCard& c = l.card;
    NsmReaderState& st = l.st;
    if (c.is_int(2)) {
        const IntRows idnsm("IDNSM", 2);
        const int nrow = std::min(l.w.idnsm_rows, idnsm.rows());
        const int row = nrow > 0 ? kv0431(&idnsm(1, 1), 2, nrow, 2, c.ival(2)) : 0;
        st.skip = row == 0;
        // A set no loadcase requests is passed over with its continuation lines.
        if (st.skip) return;
    }
    const int errors0 = l.ctx.errors;
    reader_check(l.ctx, c, kNsmaddTypes);
    const int sid = c.ival(2);
    int sets = 0;
    for (int k = 3; k <= 9; ++k) {
        if (!given(c, k)) continue;
        ++sets;
        if (c.ival(k) == sid) {
            c.arg(2) = sid;
            l.error(129631);
        }
    }
    if (sets == 0) l.error(129630);
    if (l.ctx.errors != errors0) {
        st.skip = true;
        return;
    }
    const IntRows insmad("INSMAD", 4);
    const int m = l.next_row(insmad, l.w.insmad);
    if (m == 0) {
        st.skip = true;
        return;
    }
    st.sid = sid;
    insmad(m, 1) = m;
    insmad(m, 2) = sid;
    insmad(m, 3) = l.w.insmas + 1;
    for (int k = 3; k <= 9; ++k)
        if (given(c, k) && !l.append_set(c.ival(k))) break;
    insmad(m, 4) = l.w.insmas;
    st.skip = l.full;
}

void read_nsmadd_continuation(NsmLine& l) {
    ReaderCard& c = l.card;
    const int errors0 = l.ctx.errors;
    reader_check(l.ctx, c, kIdContTypes);
    const IntRows insmad("INSMAD", 4);
    const int sid = insmad(l.w.insmad, 2);
    int sets = 0;
    for (int k = 2; k <= 9; ++k) {
        if (!given(c, k)) continue;
        ++sets;
        if (c.ival(k) == sid) {
            c.arg(1) = kNsmadd;
            c.arg(2) = sid;
            l.error(129631);
        }
    }
    if (l.ctx.errors != errors0 || sets == 0) return;
    for (int k = 2; k <= 9; ++k)
        if (given(c, k) && !l.append_set(c.ival(k))) break;
    insmad(l.w.insmad, 4) = l.w.insmas;
    if (l.full) l.st.skip = true;
}

void handle_line(NsmLine& l) {
    ReaderCard& c = l.card;
    switch (l.ctx.code) {
        case kNsm:
        case kNsml: read_nsm_nsml(l); break;
        case kNsm1:
        case kNsml1: read_nsm1_nsml1(l); break;
        case kNsmadd: read_nsmadd(l); break;
        case 0:
            // Continuation lines of a rejected entry, or of an NSMADD whose
            // set is not requested, are passed over unchecked.
            if (l.st.skip) break;
            switch (c.lcard) {
                case kNsm1: read_nsm1_continuation(l, true); break;
                case kNsml1: read_nsm1_continuation(l, false); break;
                case kNsmadd: read_nsmadd_continuation(l); break;
                case kNsm:
                case kNsml: break;  // they take no continuation: ignored
                default: l.error(129466); break;
            }
            break;
        default: l.error(129466); break;
    }
}

}  // namespace

void kv12rn(BulkReadContext& ctx, NsmDriverWords& words) {
    NsmReaderState& st = nsm_reader;
    auto handle = [&](int) {
        NsmLine line{ctx, st, words, st.card};
        handle_line(line);
    };
    auto takes = [](int next) { return next >= kNsm && next <= kNsmadd; };
    bulk_reader_loop(kNsmRoutine, ctx, st.card, handle, takes);
}

}  // namespace kelvora
