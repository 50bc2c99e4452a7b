// The element connectivity reader: line, shell, solid and heat boundary
// elements, the reader's loop and the continuation dispatch.
#include "input/element_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/data_manager.hpp"
#include "input/input_messages.hpp"
#include "util/tables.hpp"

namespace kelvora {

ElementReaderState element_reader;

namespace {

using Types = FieldTypeCodes;

// Entry codes.
constexpr int kCquad4 = 2;
constexpr int kCbar = 3;
constexpr int kCrod = 4;
constexpr int kCquad8 = 6;
constexpr int kCtria3 = 7;
constexpr int kCtria6 = 8;
constexpr int kChexa = 9;
constexpr int kChex20 = 10;
constexpr int kCpenta = 11;
constexpr int kCtetra = 12;
constexpr int kBaror = 49;
constexpr int kChbdy = 76;
constexpr int kCshear = 83;
constexpr int kCtet10 = 309;
constexpr int kCtriax6 = 312;
constexpr int kCbeam = 331;
constexpr int kBeamor = 344;
constexpr int kCelas2 = 321;

// The codes the reader reads on (besides continuation lines).
constexpr int kOwnCodes[] = {2,  3,  4,  5,  6,   7,   8,   9,   10,  11,  12,  13,  64,  76, 83,
                             85, 86, 87, 309, 312, 321, 325, 326, 331, 342, 343, 364, 385};

// Messages.
constexpr int kDuplication = 120007;
constexpr int kMissingContinuation = 120050;
constexpr int kRepeatedAfterContinuation = 129046;
constexpr int kZeroVector = 129252;
constexpr int kWarping = 129306;
constexpr int kTooManyContinuations = 129244;
constexpr int kUnexpectedContinuation = 129466;
constexpr int kIgnoredContinuation = 129623;
constexpr int kHbdyType = 129032;
constexpr int kHbdyNotBlank = 129043;
constexpr int kHbdyMissing = 129044;

// Shell orientation from field k: an integer is the MCID (THETA 0.0), a
// real is THETA with the word -1, anything else the blank word and 0.0.
void shell_orientation(const ReaderCard& card, int k, int blank_word, std::int32_t& word,
                       double& theta) {
    if (card.is_int(k)) {
        word = card.ival(k);
        theta = 0.0;
    } else if (card.is_real(k)) {
        word = -1;
        theta = card.rval(k);
    } else {
        word = blank_word;
        theta = 0.0;
    }
}

// Pairs of equal non-zero ids less the zeros among the first n - 1: the
// test after a continuation has completed an element's grids.
bool repeated_less_zeros(std::span<const std::int32_t> ids) {
    int pairs = 0;
    int zeros = 0;
    kv0462(ids.data(), static_cast<int>(ids.size()), pairs, zeros);
    return pairs - zeros > 0;
}

// The same test on the n grids held in words 2..n + 1 of connectivity row r.
bool repeated_in_row(const IntRows& conn, int r, int n) {
    std::array<std::int32_t, 20> g{};
    for (int j = 0; j < n; ++j) g[static_cast<std::size_t>(j)] = conn(r, 2 + j);
    return repeated_less_zeros(std::span<const std::int32_t>(g.data(), static_cast<std::size_t>(n)));
}

// The N grid ids of fields 4, 5, ... of a main line.
template <std::size_t N>
std::array<std::int32_t, N> field_grids(const ReaderCard& k) {
    std::array<std::int32_t, N> g{};
    for (std::size_t j = 0; j < N; ++j) g[j] = k.ival(4 + static_cast<int>(j));
    return g;
}

// Message 129046 for the element of EID in the entry of LCARD, counted as a
// warning.
void warn_repeated(ElementCall& c, int eid) {
    c.card.arg(1) = c.card.lcard;
    c.card.arg(2) = eid;
    c.warning(kRepeatedAfterContinuation);
}

// The test for the continuation line that must follow a CHEXA, CHEX20,
// ten-node tetrahedron or GENEL main line: error 120050 naming entry and EID.
void require_continuation(ElementCall& c, int entry, int eid) {
    if (c.next_code() == 0) return;
    c.card.arg(1) = entry;
    c.card.arg(2) = eid;
    c.error(kMissingContinuation);
}

// ---- Shells -----------------------------------------------------------------------

void cquad4(ElementCall& c) {
    static constexpr Types types = {"CQUAD4", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "IGT0",   "IGT0", "RIGE0B", "REALB", "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(types);
    const auto g = field_grids<4>(k);
    nc += c.repeated_grids(g);
    const int r = c.open_row(c.st.inq4, nc, "IDQ4");
    if (r == 0) return;
    IntRows iq("IQUAD4", 6);
    DblRows rq("RQUAD4", 2);
    c.connect(iq, r, g);
    shell_orientation(k, 8, -2, iq(r, 6), rq(r, 1));
    rq(r, 2) = k.rval(9);
}

// CTRIA3, and CTRIA6 read as CTRIA3 (fields 7 to 9 dropped).
void ctria3(ElementCall& c, bool from_ctria6) {
    static constexpr Types types = {"CTRIA3", "IGT0", "IGT0B",  "IGT0",  "IGT0",
                                    "IGT0",   "RIGE0B", "REALB", "BLNK", "ANY"};
    static constexpr Types types6 = {"CTRIA3", "IGT0", "IGT0B", "IGT0", "IGT0",
                                     "IGT0",   "ANY",  "ANY",   "ANY",  "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(from_ctria6 ? types6 : types);
    const auto g = field_grids<3>(k);
    nc += c.repeated_grids(g);
    const int r = c.open_row(c.st.intri3, nc, "IDTRI3");
    if (r == 0) return;
    IntRows it("ITRIA3", 5);
    DblRows rt("RTRIA3", 2);
    c.connect(it, r, g);
    if (from_ctria6) {
        // Without a continuation line the element keeps the default
        // material orientation of a CTRIA3 whose THETA/MCID is blank.
        it(r, 5) = -2;
        return;
    }
    shell_orientation(k, 7, -2, it(r, 5), rt(r, 1));
    rt(r, 2) = k.rval(8);
}

// Continuation of a CTRIA6 read as CTRIA3: THETA/MCID and ZOFFS.
void ctria3_from_ctria6_continuation(ElementCall& c) {
    static constexpr Types types = {"+", "RIGE0B", "REALB", "ANY", "ANY", "ANY", "ANY", "ANY", "ANY", "ANY"};
    if (c.check(types) != 0) return;
    const int r = c.st.intri3;
    IntRows it("ITRIA3", 5);
    DblRows rt("RTRIA3", 2);
    shell_orientation(c.card, 2, -2, it(r, 5), rt(r, 1));
    rt(r, 2) = c.card.rval(3);
}

void cshear(ElementCall& c) {
    static constexpr Types types = {"CSHEAR", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "IGT0",   "IGT0", "BLNK",  "BLNK", "ANY"};
    const ReaderCard& k = c.card;
    const auto g = field_grids<4>(k);
    int nc = c.check(types);
    nc += c.repeated_grids(g);
    const int r = c.open_row(c.st.insp, nc, "IDSP");
    if (r == 0) return;
    c.connect(IntRows("ISHEAR", 5), r, g);
}

// CQUAD8: checked by kv12ce (one error for the line), written in every case.
void cquad8(ElementCall& c) {
    const ReaderCard& k = c.card;
    if (kv12ce(c.code(), k.fields, c.card.iarg) > 0) ++c.ctx.errors;
    const int r = c.open_row(c.st.inq8, 0, "IDQ8");
    IntRows iq("IQUAD8", 10);
    DblRows rq("RQUAD8", 2);
    c.connect(iq, r, field_grids<6>(k));
    iq(r, 8) = 0;
    iq(r, 9) = 0;
    iq(r, 10) = -1;
    rq(r, 1) = 0.0;
    rq(r, 2) = 0.0;
}

// Any continuation of a CQUAD8 (the last one wins), stored as read.
void cquad8_continuation(ElementCall& c) {
    const ReaderCard& k = c.card;
    const int r = c.st.inq8;
    IntRows id("IDQ8", 3);
    IntRows iq("IQUAD8", 10);
    DblRows rq("RQUAD8", 2);
    iq(r, 8) = k.ival(2);
    iq(r, 9) = k.ival(3);
    shell_orientation(k, 8, -1, iq(r, 10), rq(r, 1));
    rq(r, 2) = k.rval(9);
    if (repeated_in_row(iq, r, 8)) warn_repeated(c, id(r, 3));
}

void ctria6(ElementCall& c) {
    if (c.w.t6tot3 == 1) {
        ctria3(c, true);
        return;
    }
    const ReaderCard& k = c.card;
    const int r = c.open_row(c.st.intri6, 0, "IDTRI6");
    IntRows it("ITRIA6", 8);
    DblRows rt("RTRIA6", 2);
    c.connect(it, r, field_grids<6>(k));
    it(r, 8) = -1;
    rt(r, 1) = 0.0;
    rt(r, 2) = 0.0;
}

void ctria6_continuation(ElementCall& c) {
    if (c.w.t6tot3 == 1) {
        ctria3_from_ctria6_continuation(c);
        return;
    }
    const int r = c.st.intri6;
    IntRows it("ITRIA6", 8);
    DblRows rt("RTRIA6", 2);
    shell_orientation(c.card, 2, -1, it(r, 8), rt(r, 1));
    rt(r, 2) = c.card.rval(3);
}

void ctriax6(ElementCall& c) {
    static constexpr Types types = {"TRIAX6", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "IGT0",   "IGT0", "IGT0",  "IGT0", "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(types);
    const auto g = field_grids<6>(k);
    nc += c.repeated_grids(g);
    const int r = c.open_row(c.st.intrx6, nc, "IDTRIX");
    if (r == 0) return;
    DblRows rt("RTRIAX", 1);
    // Corner grids first, then the mid-side grids.
    const std::array<std::int32_t, 6> ordered = {g[0], g[2], g[4], g[1], g[3], g[5]};
    c.connect(IntRows("ITRIAX", 7), r, ordered);
    rt(r, 1) = 0.0;
}

void ctriax6_continuation(ElementCall& c) {
    static constexpr Types types = {"+", "REA", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK", "BLNK"};
    if (c.check(types) != 0) return;
    DblRows rt("RTRIAX", 1);
    rt(c.st.intrx6, 1) = c.card.rval(2);
}

// ---- Line elements --------------------------------------------------------------------

void crod(ElementCall& c) {
    static constexpr Types types = {"CROD", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "BLNK", "BLNK", "BLNK",  "BLNK", "ANY"};
    int nc = c.check(types);
    nc += c.distinct_ends(c.card.ival(4), c.card.ival(5));
    const int r = c.open_row(c.st.inrod, nc, "IDROD");
    if (r == 0) return;
    c.connect(IntRows("IROD", 3), r, field_grids<2>(c.card));
}

// The main line of CBAR (bar = true, BAROR defaults) or CBEAM (BEAMOR).
void bar_or_beam(ElementCall& c, bool bar) {
    static constexpr Types bar_types = {"CBAR",   "IGT0",  "IGT0B", "IGT0", "IGT0",
                                        "RIGT0B", "REALB", "REALB", "BLNK", "ANY"};
    static constexpr Types beam_types = {"CBEAM",  "IGT0",  "IGT0B", "IGT0", "IGT0",
                                         "RIGT0B", "REALB", "REALB", "BLNK", "ANY"};
    const ReaderCard& k = c.card;
    int nc = c.check(bar ? bar_types : beam_types);
    const int ga = k.ival(4);
    const int gb = k.ival(5);
    nc += c.distinct_ends(ga, gb, true);
    const int r = c.open_row(bar ? c.st.inbeam : c.st.ingbem, nc, bar ? "IDBEAM" : "IDGBEM");
    if (r == 0) return;
    const int has_default = bar ? c.w.baror : c.w.beamor;
    const auto& idef = bar ? c.w.ibemor : c.w.igbmor;
    const auto& rdef = bar ? c.w.rbemor : c.w.rgbmor;
    IntRows ib(bar ? "IBEAM" : "IGBEAM", bar ? 6 : 8);
    DblRows rb(bar ? "RBEAM" : "RGBEAM", 9);
    const int eid = k.ival(2);
    // PID: field 3, else the default entry's PID when it gives one, else EID.
    if (k.given(3))
        ib(r, 1) = k.ival(3);
    else if (has_default == 1 && idef[0] > 0)
        ib(r, 1) = idef[0];
    else
        ib(r, 1) = eid;
    ib(r, 2) = ga;
    ib(r, 3) = gb;
    bool vector = false;
    if (k.is_int(6)) {
        ib(r, 6) = k.ival(6);
    } else if (k.is_real(6) || (!k.given(6) && (k.given(7) || k.given(8)))) {
        for (int j = 0; j < 3; ++j) rb(r, 1 + j) = k.rval(6 + j);
        vector = true;
    } else if (!k.given(6) && !k.given(7) && !k.given(8) && has_default == 1) {
        if (idef[1] < 1) {
            for (int j = 0; j < 3; ++j) rb(r, 1 + j) = rdef[static_cast<std::size_t>(j)];
            vector = true;
        } else {
            ib(r, 6) = idef[1];
        }
    }
    if (vector && rb(r, 1) == 0.0 && rb(r, 2) == 0.0 && rb(r, 3) == 0.0) c.error(kZeroVector);
    if (bar) {
        ib(r, 4) = 0;
        ib(r, 5) = 0;
        for (int j = 4; j <= 9; ++j) rb(r, j) = 0.0;
    }
}

// The continuation with the pin flags and offsets of a CBAR or the first
// one of a CBEAM.
void bar_offsets(ElementCall& c, bool bar) {
    static constexpr Types types = {"+",     "I1C6B", "I1C6B", "REALB", "REALB",
                                    "REALB", "REALB", "REALB", "REALB", "ANY"};
    if (c.check(types) != 0) return;
    const int r = bar ? c.st.inbeam : c.st.ingbem;
    IntRows ib(bar ? "IBEAM" : "IGBEAM", bar ? 6 : 8);
    DblRows rb(bar ? "RBEAM" : "RGBEAM", 9);
    ib(r, 4) = c.card.ival(2);
    ib(r, 5) = c.card.ival(3);
    for (int j = 4; j <= 9; ++j) rb(r, j) = c.card.rval(j);
}

void cbeam_continuation(ElementCall& c) {
    static constexpr Types warping = {"+",    "IGT0B", "IGT0B", "BLNK", "BLNK",
                                      "BLNK", "BLNK",  "BLNK",  "BLNK", "ANY"};
    const int n = c.card.lcont;
    if (n == 1) {
        bar_offsets(c, false);
        return;
    }
    if (n == 2) {
        const int nbad = c.check(warping);
        const int sa = c.card.ival(2);
        const int sb = c.card.ival(3);
        if ((sa > 0 && sb == 0) || (sa == 0 && sb > 0)) c.error(kWarping);
        if (nbad == 0) {
            IntRows ib("IGBEAM", 8);
            ib(c.st.ingbem, 7) = sa;
            ib(c.st.ingbem, 8) = sb;
        }
        return;
    }
    // A third continuation line: nothing is stored.
    c.error(kTooManyContinuations);
}

// ---- Solid elements ----------------------------------------------------------------------

void ctetra(ElementCall& c) {
    static constexpr Types types = {"CTETRA", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "IGT0",   "IGT0", "BLNK",  "BLNK", "ANY"};
    const ReaderCard& k = c.card;
    const auto g = field_grids<4>(k);
    int nc = c.check(types);
    nc += c.repeated_grids(g);
    const int r = c.open_row(c.st.intet, nc, "IDTET");
    if (r == 0) return;
    c.connect(IntRows("ITETRA", 5), r, g);
}

void cpenta(ElementCall& c) {
    static constexpr Types types = {"CPENTA", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "IGT0",   "IGT0", "IGT0",  "IGT0", "ANY"};
    const ReaderCard& k = c.card;
    const auto g = field_grids<6>(k);
    int nc = c.check(types);
    nc += c.repeated_grids(g);
    const int r = c.open_row(c.st.inpent, nc, "IDPENT");
    if (r == 0) return;
    c.connect(IntRows("IPENTA", 7), r, g);
}

// The main-line check of the eight-, twenty- and ten-node solids: EID, PID
// and six grids.
constexpr Types kSolidTypes = {"CHEXA", "IGT0", "IGT0B", "IGT0", "IGT0",
                               "IGT0",  "IGT0", "IGT0",  "IGT0", "ANY"};

void chexa(ElementCall& c) {
    const ReaderCard& k = c.card;
    c.st.ifghex = 0;
    const int nc = c.check(kSolidTypes);
    const int r = c.open_row(c.st.inhexa, nc, "IDHEXA");
    if (r == 0) return;
    IntRows ih("IHEXA", 9);
    c.connect(ih, r, field_grids<6>(k));
    ih(r, 8) = 0;
    ih(r, 9) = 0;
    require_continuation(c, kChexa, k.ival(2));
}

void chexa_continuation(ElementCall& c) {
    static constexpr Types first = {"+",    "IGT0", "IGT0", "BLNK", "BLNK",
                                    "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
    static constexpr Types later = {"+",    "BLNK", "BLNK", "BLNK", "BLNK",
                                    "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
    if (c.st.ifghex != 0) {
        c.check(later);
        return;
    }
    if (c.check(first) == 0) {
        const int r = c.st.inhexa;
        IntRows id("IDHEXA", 3);
        IntRows ih("IHEXA", 9);
        ih(r, 8) = c.card.ival(2);
        ih(r, 9) = c.card.ival(3);
        if (repeated_in_row(ih, r, 8)) warn_repeated(c, id(r, 3));
    }
    c.st.ifghex = 1;
}

void chex20(ElementCall& c) {
    const ReaderCard& k = c.card;
    // A CHEXA with mid-side grids is checked under its own name.
    const bool named_chexa = k.upper(1, 5) == "CHEXA";
    const int nc = named_chexa ? c.check_as(kChexa, kSolidTypes) : c.check(kSolidTypes);
    const int r = c.open_row(c.st.inh20, nc, "IDH20");
    if (r == 0) return;
    IntRows ih("IHEX20", 22);
    c.connect(ih, r, field_grids<6>(k));
    for (int j = 8; j <= 21; ++j) ih(r, j) = 0;
    require_continuation(c, kChex20, k.ival(2));
}

void chex20_continuation(ElementCall& c) {
    static constexpr Types first = {"+",     "IGT0",  "IGT0",  "IGE0B", "IGE0B",
                                    "IGE0B", "IGE0B", "IGE0B", "IGE0B", "ANY"};
    static constexpr Types second = {"+",     "IGE0B", "IGE0B", "IGE0B", "IGE0B",
                                     "IGE0B", "IGE0B", "IGE0B", "BLNK",  "ANY"};
    const ReaderCard& k = c.card;
    const int n = c.card.lcont;
    if (n > 2) return;  // read and passed over
    if (c.check(n == 1 ? first : second) != 0) return;
    const int r = c.st.inh20;
    IntRows ih("IHEX20", 22);
    if (n == 1) {
        for (int j = 0; j < 6; ++j) ih(r, 8 + j) = k.ival(2 + j);  // G7-G12
        ih(r, 18) = k.ival(8);                                      // G13
        ih(r, 19) = k.ival(9);                                      // G14
        return;
    }
    ih(r, 20) = k.ival(2);                                       // G15
    ih(r, 21) = k.ival(3);                                       // G16
    for (int j = 0; j < 4; ++j) ih(r, 14 + j) = k.ival(4 + j);  // G17-G20
    ih(r, 22) = k.ival(8);
    if (repeated_in_row(ih, r, 20)) {
        c.card.arg(1) = c.card.lcard;
        c.error(kDuplication);
    }
}

void ctet10(ElementCall& c) {
    static constexpr Types types = {"CTET10", "IGT0", "IGT0B", "IGT0", "IGT0",
                                    "IGT0",   "IGT0", "IGT0",  "IGT0", "ANY"};
    const ReaderCard& k = c.card;
    const int nc = c.check(types);
    const int r = c.open_row(c.st.inte10, nc, "IDTE10");
    if (r == 0) return;
    IntRows it("ITET10", 11);
    c.connect(it, r, field_grids<6>(k));
    it(r, 8) = 0;
    it(r, 9) = 0;
    // The message names the entry as written: CTETRA.
    require_continuation(c, kCtetra, k.ival(2));
}

void ctet10_continuation(ElementCall& c) {
    static constexpr Types types = {"+",    "IGT0", "IGT0", "IGT0", "IGT0",
                                    "BLNK", "BLNK", "BLNK", "BLNK", "ANY"};
    if (c.check(types) != 0) return;
    const int r = c.st.inte10;
    IntRows id("IDTE10", 3);
    IntRows it("ITET10", 11);
    for (int j = 0; j < 4; ++j) it(r, 8 + j) = c.card.ival(2 + j);
    if (repeated_in_row(it, r, 10)) warn_repeated(c, id(r, 3));
}

// ---- Heat boundary element ------------------------------------------------------------------

struct HbdyType {
    int number;  // type number (1 for an unknown text)
    int grids;   // grids the type has
    bool known;
};

HbdyType hbdy_type(const std::string& t) {
    if (t == "POINT") return {1, 1, true};
    if (t.compare(0, 4, "LINE") == 0) return {2, 2, true};
    if (t.compare(0, 3, "REV") == 0) return {3, 2, true};
    if (t == "AREA3") return {4, 3, true};
    if (t == "AREA4") return {5, 4, true};
    if (t == "ELCYL") return {6, 2, true};
    return {1, 1, false};
}

void chbdy(ElementCall& c) {
    static constexpr Types types = {"CHBDY", "IGT0",  "IGT0B", "BCD",  "IGT0",
                                    "IGT0B", "IGT0B", "IGT0B", "BLNK", "ANY"};
    ReaderCard& k = c.card;
    const int nbad = c.check(types);
    c.chbdy_check = nbad;
    int nc = nbad;
    c.st.atype = k.upper(4, 5);
    const HbdyType t = hbdy_type(c.st.atype);
    if (!t.known) {
        c.error(kHbdyType);
        ++nc;
    }
    if (nc == 0) {
        const bool point = t.number == 1;
        const bool area = t.number == 4 || t.number == 5;
        const bool area4 = t.number == 5;
        auto fault = [&](int code, int field) {
            k.arg(2) = field;
            c.error(code);
            ++nc;
        };
        if (k.given(6) && point) fault(kHbdyNotBlank, 6);
        if (k.given(7) && !area) fault(kHbdyNotBlank, 7);
        if (k.given(8) && !area4) fault(kHbdyNotBlank, 8);
        if (!k.given(6) && !point) fault(kHbdyMissing, 6);
        if (!k.given(7) && area) fault(kHbdyMissing, 7);
        if (!k.given(8) && area4) fault(kHbdyMissing, 8);
        std::array<std::int32_t, 4> g{};
        for (int j = 0; j < t.grids; ++j) g[static_cast<std::size_t>(j)] = k.ival(5 + j);
        nc += c.repeated_grids(std::span<const std::int32_t>(g.data(), static_cast<std::size_t>(t.grids)));
    }
    const int r = c.open_row(c.st.inchb, nc, "IDHBDY");
    if (r == 0) return;
    IntRows ih("IHBDY", 10);
    ih(r, 1) = c.pid_or_eid();
    ih(r, 2) = t.number;
    for (int j = 0; j < 4; ++j) ih(r, 3 + j) = k.ival(5 + j);
}

void chbdy_continuation(ElementCall& c) {
    static constexpr Types types = {"+",     "IGT0B", "IGT0B", "IGT0B", "IGT0B",
                                    "REALB", "REALB", "REALB", "BLNK",  "ANY"};
    ReaderCard& k = c.card;
    if (c.check(types) != 0) return;
    if (c.chbdy_check == 0) {
        const std::string& t = c.st.atype;
        const bool point = t == "POINT";
        const bool area = t == "AREA3" || t == "AREA4";
        const bool area4 = t == "AREA4";
        int nc = 0;
        auto fault = [&](int field) {
            k.arg(2) = field;
            c.error(kHbdyNotBlank);
            ++nc;
        };
        if (k.given(3) && point) fault(3);
        if (k.given(4) && !area) fault(4);
        if (k.given(5) && !area4) fault(5);
        if (nc != 0) return;
    }
    const int r = c.st.inchb;
    IntRows ih("IHBDY", 10);
    DblRows rh("RHBDY", 3);
    for (int j = 0; j < 4; ++j) ih(r, 7 + j) = k.ival(2 + j);
    for (int j = 0; j < 3; ++j) rh(r, 1 + j) = k.rval(6 + j);
}

// ---- Dispatch -----------------------------------------------------------------------------

void main_line(ElementCall& c, int code) {
    switch (code) {
        case kCquad4: cquad4(c); return;
        case kCtria3: ctria3(c, false); return;
        case kCshear: cshear(c); return;
        case kCquad8: cquad8(c); return;
        case kCtria6: ctria6(c); return;
        case kCtriax6: ctriax6(c); return;
        case kCrod: crod(c); return;
        case kCbar: bar_or_beam(c, true); return;
        case kCbeam: bar_or_beam(c, false); return;
        case kCtetra: ctetra(c); return;
        case kCpenta: cpenta(c); return;
        case kChexa: chexa(c); return;
        case kChex20: chex20(c); return;
        case kCtet10: ctet10(c); return;
        case kChbdy: chbdy(c); return;
        case kBaror:
        case kBeamor: return;  // read by the prescan
        default: scalar_element_main(c, code); return;
    }
}

void continuation_line(ElementCall& c) {
    const int entry = c.card.lcard;
    switch (entry) {
        case kCquad4:
        case kCtria3:
            // Not used. The first such line of the run is warned about; the
            // driver counts the others as warnings after the cross-reference.
            if (!c.st.ignored_warned) {
                c.st.ignored_warned = true;
                c.warning(kIgnoredContinuation);
            } else {
                ++c.w.ignored_continuations;
            }
            return;
        case kCquad8: cquad8_continuation(c); return;
        case kCtria6: ctria6_continuation(c); return;
        case kCtriax6: ctriax6_continuation(c); return;
        case kCbar: bar_offsets(c, true); return;
        case kCbeam: cbeam_continuation(c); return;
        case kChexa: chexa_continuation(c); return;
        case kChex20: chex20_continuation(c); return;
        case kCtet10: ctet10_continuation(c); return;
        case kChbdy: chbdy_continuation(c); return;
        default: break;
    }
    if (scalar_element_continuation(c, entry)) return;
    c.error(kUnexpectedContinuation);
}

}  // namespace

ElementCall::ElementCall(BulkReadContext& c, ElementDriverWords& words, PropertyDriverWords& p)
    : ctx(c), w(words), pw(p), st(element_reader), sst(scalar_element_reader), card(element_reader.card) {
    if (w.nspt > 0) {
        const DmArrayInfo info = dm_info("ISPONT");
        if (info.position != 0 && info.type == 1 && info.state != DmState::Deleted) {
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(w.nspt, info.length));
            ispont = std::span<const std::int32_t>(wi(info.position), n);
        }
    }
}

int ElementCall::check_as(int code, const FieldTypeCodes& types) {
    const int nbad = kv12ck(code, card.fields, types);
    ctx.errors += nbad;
    return nbad;
}

int ElementCall::pid_or_eid() const { return card.given(3) ? card.ival(3) : card.ival(2); }

int ElementCall::open_row(int& counter, int nc, std::string_view directory) {
    const int r = ++counter;
    if (nc != 0) return 0;
    IntRows id(directory, 3);
    id(r, 3) = card.ival(2);
    return r;
}

void ElementCall::connect(const IntRows& conn, int r, std::span<const std::int32_t> grids) const {
    conn(r, 1) = pid_or_eid();
    for (std::size_t j = 0; j < grids.size(); ++j) conn(r, 2 + static_cast<int>(j)) = grids[j];
}

int ElementCall::distinct_ends(int ga, int gb, bool g0) {
    int nc = 0;
    if (ga == gb) {
        error(kDuplication);
        ++nc;
    }
    if (g0 && card.is_int(6) && (card.ival(6) == ga || card.ival(6) == gb)) {
        error(kDuplication);
        ++nc;
    }
    return nc;
}

int ElementCall::repeated_grids(std::span<const std::int32_t> ids) {
    int pairs = 0;
    int zeros = 0;
    kv0462(ids.data(), static_cast<int>(ids.size()), pairs, zeros);
    if (pairs <= 0) return 0;
    error(kDuplication);
    return 1;
}

bool element_reader_takes(int code) {
    return std::find(std::begin(kOwnCodes), std::end(kOwnCodes), code) != std::end(kOwnCodes);
}

int kv12ce(int code, const CardFields& fields, std::span<int> iarg) {
    if (code != kCquad8) return 0;
    auto positive = [&](int k) { return fields.indx(k) == kFieldInteger && fields.ival(k) > 0; };
    int nbad = 0;
    for (int k = 2; k <= 7; ++k) {
        const bool ok = positive(k) || (k == 3 && fields.indx(k) == kFieldEmpty);
        if (ok) continue;
        ++nbad;
        if (!iarg.empty()) iarg[0] = code;
        kv1299("KV12CE", 120003, iarg);
    }
    return nbad;
}

void kv12re(BulkReadContext& ctx, ElementDriverWords& words, PropertyDriverWords& pwords) {
    ctx.errors = 0;
    ElementCall call(ctx, words, pwords);
    ReaderCard& card = call.card;
    for (;;) {
        const int code = ctx.code;
        const LineMark mark = reader_line_start(ctx, card, code == kCelas2 ? kCardModeData : kCardModeBulk);
        if (mark.read) {
            if (code == 0)
                continuation_line(call);
            else
                main_line(call, code);
        }
        // A general element list that refused a value ends this call after
        // the line's report.
        const bool full = genel_limits_exceeded(call);
        reader_line_end(kElementRoutine, ctx, card, mark);
        if (full || code == kBaror || code == kBeamor) return;
        if (ctx.code != 0 && !element_reader_takes(ctx.code)) return;
    }
}

}  // namespace kelvora
