// Frequency lists of the FREQ sets and discrete value lists of the DVSET sets.
#include "input/frequency_lists.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/table_rows.hpp"
#include "util/tables.hpp"

namespace kelvora {

namespace {

// The number of values an entry lists at positions first..last of its value
// array (none when last < first); positions outside the array end the run.
std::int64_t listed(int first, int last, std::size_t nvalues, std::string_view routine) {
    if (last < first) return 0;
    if (first < 1 || static_cast<std::size_t>(last) > nvalues)
        kv0998(" PROGRAMMING ERROR IN " + std::string(routine) + ": VALUE POSITION OUT OF RANGE");
    return static_cast<std::int64_t>(last) - first + 1;
}

// Sorts the values ascending, then drops every value that lies closer than
// 1e-5 of the range (largest minus smallest) to the value kept before it;
// the kept values close up from the front. Returns their number. Equal
// values in a list of range 0 are all kept (a difference of 0 is not below
// a threshold of 0).
int sort_and_thin(std::span<double> v) {
    if (v.empty()) return 0;
    // NaNs (which no reader stores) sort last, keeping the order strict.
    std::sort(v.begin(), v.end(), [](double a, double b) {
        return a < b || (!std::isnan(a) && std::isnan(b));
    });
    const double t = (v.back() - v.front()) * 0.00001;
    std::size_t m = 1;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] - v[m - 1] < t) continue;
        v[m++] = v[i];
    }
    return static_cast<int>(m);
}

int clamp_int(std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, INT_MAX)); }

// The two reports of kv12fq, under the routine's own name.
void report_no_frequency(int set_id) {
    const int out = kvc11i(4);
    kv1299("KV12FQ", 129999);
    fprint(out, "(5X,A,I8)", "NO FREQUENCY IS DEFINED FOR FREQ SET #", set_id);
    unit_write(out, "");
}

void report_frequency_overflow(int needed, int capacity, int set_id) {
    const int out = kvc11i(4);
    kv1299("KV12FQ", 129999);
    fprint(out, "(5X,A,I8)", "THE FREQUENCY LIST IS TOO SMALL FOR FREQ SET #", set_id);
    fprint(out, "(5X,A,I8,A,I8)", "THE REQUIRED DIMENSION IS", needed, ", THE AVAILABLE IS",
           capacity);
    unit_write(out, "");
}

// The last value a DVSET1 entry generates, V1 + N * DV, and whether the end
// value V2 follows it: it does when it lies more than 1e-5 of the span V2 - V1
// beyond that value.
double dvset1_last(double v1, double dv, int n) { return v1 + static_cast<double>(n) * dv; }
bool dvset1_adds_end(double v1, double v2, double dv, int n) {
    return (v2 - v1) * 0.00001 < v2 - dvset1_last(v1, dv, n);
}

}  // namespace

void kv12fq(std::span<const std::int32_t> ifreq, std::span<const double> freqs,
            std::span<const std::int32_t> ifreq1, std::span<const double> freq1,
            std::span<const std::int32_t> ifreq2, std::span<const double> freq2,
            std::span<const std::int32_t> idfreq, std::span<std::int32_t> igfreq,
            std::span<double> rgfreq, int nfreqs, int /*lfreqs*/, int nfreq1, int nfreq2,
            int nfqset, int lgfreq, int& nused, int& ierr) {
    static constexpr std::string_view R = "KV12FQ";
    ierr = 0;
    nused = 0;
    nfreqs = std::max(nfreqs, 0);
    nfreq1 = std::max(nfreq1, 0);
    nfreq2 = std::max(nfreq2, 0);
    lgfreq = std::max(lgfreq, 0);
    require_table_rows(R, "IFREQ", ifreq.size(), 3, nfreqs);
    require_table_rows(R, "IFREQ1", ifreq1.size(), 2, nfreq1);
    require_table_rows(R, "FREQ1", freq1.size(), 2, nfreq1);
    require_table_rows(R, "IFREQ2", ifreq2.size(), 2, nfreq2);
    require_table_rows(R, "FREQ2", freq2.size(), 2, nfreq2);
    require_table_rows(R, "IDFREQ", idfreq.size(), 2, nfqset);
    require_table_rows(R, "IGFREQ", igfreq.size(), 2, nfqset);
    require_table_rows(R, "RGFREQ", rgfreq.size(), 1, lgfreq);

    int p = 0;
    for (int k = 1; k <= nfqset; ++k) {
        // The entries of the set and the number of values they give, known
        // before anything is written.
        int entries = 0;
        std::int64_t raw = 0;
        for (int e = 1; e <= nfreqs; ++e) {
            if (table_word(ifreq, 3, e, 1) != k) continue;
            ++entries;
            raw += listed(table_word(ifreq, 3, e, 2), table_word(ifreq, 3, e, 3), freqs.size(), R);
        }
        for (int e = 1; e <= nfreq1; ++e) {
            if (table_word(ifreq1, 2, e, 1) != k) continue;
            ++entries;
            const int ndf = table_word(ifreq1, 2, e, 2);
            if (ndf >= 0) raw += static_cast<std::int64_t>(ndf) + 1;
        }
        for (int e = 1; e <= nfreq2; ++e) {
            if (table_word(ifreq2, 2, e, 1) != k) continue;
            ++entries;
            const int nf = table_word(ifreq2, 2, e, 2);
            if (nf >= 0) raw += static_cast<std::int64_t>(nf) + 1;
        }
        const int set_id = table_word(idfreq, 2, k, 2);

        table_word(igfreq, 2, k, 1) = p + 1;
        table_word(igfreq, 2, k, 2) = 0;
        if (p + raw > lgfreq) {
            ++ierr;
            report_frequency_overflow(clamp_int(p + raw), lgfreq, set_id);
            nused = lgfreq;
            return;
        }

        std::size_t q = static_cast<std::size_t>(p);
        for (int e = 1; e <= nfreqs; ++e) {
            if (table_word(ifreq, 3, e, 1) != k) continue;
            for (int j = table_word(ifreq, 3, e, 2); j <= table_word(ifreq, 3, e, 3); ++j) rgfreq[q++] = freqs[j - 1];
        }
        for (int e = 1; e <= nfreq1; ++e) {
            if (table_word(ifreq1, 2, e, 1) != k) continue;
            const double f1 = table_word(freq1, 2, e, 1);
            const double df = table_word(freq1, 2, e, 2);
            const int ndf = table_word(ifreq1, 2, e, 2);
            for (int j = 0; j <= ndf; ++j) rgfreq[q++] = f1 + static_cast<double>(j) * df;
        }
        for (int e = 1; e <= nfreq2; ++e) {
            if (table_word(ifreq2, 2, e, 1) != k) continue;
            const double f1 = table_word(freq2, 2, e, 1);
            const double f2 = table_word(freq2, 2, e, 2);
            const int nf = table_word(ifreq2, 2, e, 2);
            if (nf < 0) continue;
            rgfreq[q++] = f1;
            const double d = nf > 0 ? std::log(f2 / f1) / nf : 0.0;
            for (int j = 1; j <= nf; ++j) rgfreq[q++] = f1 * std::exp(static_cast<double>(j) * d);
        }

        // A set of one entry keeps its values as the entry gives them.
        const auto values = rgfreq.subspan(static_cast<std::size_t>(p), q - static_cast<std::size_t>(p));
        const int n = entries >= 2 ? sort_and_thin(values) : static_cast<int>(values.size());
        table_word(igfreq, 2, k, 2) = n;
        p += n;
        nused = p;
        if (n == 0) {
            ++ierr;
            report_no_frequency(set_id);
        }
    }
}

void kv12d1(std::span<const std::int32_t> idvst, std::span<const double> dvset,
            std::span<const std::int32_t> idvst1, std::span<const double> dvset1,
            std::span<std::int32_t> iddvst, std::span<std::int32_t> igdvst,
            std::span<double> rgdvst, int ndvst, int /*ndvstv*/, int ndvst1, int& nddvst,
            int lgdvst, int& nused, int& nref, int& ierr) {
    static constexpr std::string_view R = "KV12D1";
    ierr = 0;
    nused = 0;
    nref = 0;
    ndvst = std::max(ndvst, 0);
    ndvst1 = std::max(ndvst1, 0);
    lgdvst = std::max(lgdvst, 0);
    require_table_rows(R, "IDVST", idvst.size(), 3, ndvst);
    require_table_rows(R, "IDVST1", idvst1.size(), 2, ndvst1);
    require_table_rows(R, "DVSET1", dvset1.size(), 3, ndvst1);
    require_table_rows(R, "IDDVST", iddvst.size(), 2, nddvst);
    require_table_rows(R, "RGDVST", rgdvst.size(), 1, lgdvst);
    if (nddvst <= 0) return;

    // Each referenced set once, ascending, numbered from 1.
    nref = nddvst;
    kv0433(iddvst.data(), 2, nddvst, 2);
    int m = 0;
    for (int r = 1; r <= nddvst; ++r) {
        const std::int32_t id = table_word(iddvst, 2, r, 2);
        if (m > 0 && table_word(iddvst, 2, m, 2) == id) continue;
        ++m;
        table_word(iddvst, 2, m, 2) = id;
    }
    nddvst = m;
    kv0432(iddvst.data(), 2, m, 1, 1);
    require_table_rows(R, "IGDVST", igdvst.size(), 2, m);

    int p = 0;
    for (int r = 1; r <= m; ++r) {
        const int set_id = table_word(iddvst, 2, r, 2);
        bool matched = false;
        std::int64_t raw = 0;
        for (int e = 1; e <= ndvst; ++e) {
            if (table_word(idvst, 3, e, 1) != set_id) continue;
            matched = true;
            raw += listed(table_word(idvst, 3, e, 2), table_word(idvst, 3, e, 3), dvset.size(), R);
        }
        for (int e = 1; e <= ndvst1; ++e) {
            if (table_word(idvst1, 2, e, 1) != set_id) continue;
            matched = true;
            const int n = table_word(idvst1, 2, e, 2);
            if (n < 0) continue;
            raw += static_cast<std::int64_t>(n) + 1;
            if (dvset1_adds_end(table_word(dvset1, 3, e, 1), table_word(dvset1, 3, e, 2), table_word(dvset1, 3, e, 3), n))
                ++raw;
        }

        table_word(igdvst, 2, r, 1) = p + 1;
        table_word(igdvst, 2, r, 2) = 0;
        if (p + raw > lgdvst) {
            ++ierr;
            const int iarg[3] = {set_id, lgdvst, clamp_int(p + raw)};
            kv1299(R, 129345, iarg);
            nused = lgdvst;
            return;
        }

        std::size_t q = static_cast<std::size_t>(p);
        for (int e = 1; e <= ndvst; ++e) {
            if (table_word(idvst, 3, e, 1) != set_id) continue;
            for (int j = table_word(idvst, 3, e, 2); j <= table_word(idvst, 3, e, 3); ++j) rgdvst[q++] = dvset[j - 1];
        }
        for (int e = 1; e <= ndvst1; ++e) {
            if (table_word(idvst1, 2, e, 1) != set_id) continue;
            const int n = table_word(idvst1, 2, e, 2);
            if (n < 0) continue;
            const double v1 = table_word(dvset1, 3, e, 1);
            const double v2 = table_word(dvset1, 3, e, 2);
            const double dv = table_word(dvset1, 3, e, 3);
            for (int j = 0; j <= n; ++j) rgdvst[q++] = v1 + static_cast<double>(j) * dv;
            if (dvset1_adds_end(v1, v2, dv, n)) rgdvst[q++] = v2;
        }

        const auto values = rgdvst.subspan(static_cast<std::size_t>(p), q - static_cast<std::size_t>(p));
        const int n = matched ? sort_and_thin(values) : 0;
        table_word(igdvst, 2, r, 2) = n;
        p += n;
        nused = p;
    }
}

}  // namespace kelvora
