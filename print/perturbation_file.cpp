#include "print/perturbation_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"
#include "util/transforms.hpp"
#include "util/vectors.hpp"

namespace kelvora {

namespace {

// The program label at the start of the version line of the I-DEAS
// identification records (10 characters).
constexpr std::string_view kProgramLabel = "KELVORA   ";

// The label records of an OUTPUT2 file, as post-processors reading OUTPUT2
// expect them.
constexpr std::string_view kTapeIdCode = "NASTRAN FORT TAPE ID CODE - ";
constexpr std::string_view kTapeLabel = "XXXXXXXX";
constexpr std::string_view kTableName = "OPHIG   ";

constexpr std::string_view kDatasetDelimiter = "    -1";

// The POST codes that write a file, grouped by layout.
enum class DvgForm { None, PostBinary, PostText, Patran, Output2, Ideas, Punch };

DvgForm layout_of(int post) {
    switch (post) {
        case 1: return DvgForm::PostBinary;
        case 2:
        case 4: return DvgForm::PostText;
        case 3: return DvgForm::Patran;
        case 5: return DvgForm::Output2;
        case 6:
        case 8: return DvgForm::Ideas;
        case 0:
        case 7: return DvgForm::Punch;
        default: return DvgForm::None;
    }
}

// s blank-padded or cut to n characters.
std::string fixed(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, std::min(n, s.size())));
    out.resize(n, ' ');
    return out;
}

[[noreturn]] void wrong_call(const std::string& what) {
    kv0998(" PROGRAMMING ERROR IN KV15O2: " + what);
}

// Records of a binary file on a unit: a 4-byte length in bytes, the data and
// the length again, every number little-endian. The unit's file was opened
// by the file layer at its start; an existing file is cut to nothing first,
// so that the file holds exactly the records written.
class BinaryRecords {
public:
    explicit BinaryRecords(int unit) : unit_(unit), file_(unit_file(unit)) {
        if (file_ == nullptr || std::fflush(file_) != 0 || ftruncate(fileno(file_), 0) != 0 ||
            std::fseek(file_, 0, SEEK_SET) != 0)
            failed();
    }

    BinaryRecords& i(std::int32_t v) { return bytes(std::bit_cast<std::uint32_t>(v), 4); }
    BinaryRecords& f(float v) { return bytes(std::bit_cast<std::uint32_t>(v), 4); }
    BinaryRecords& d(double v) { return bytes(std::bit_cast<std::uint64_t>(v), 8); }
    // Text blank-padded or cut to n characters (n a multiple of 4 for OUTPUT2
    // words).
    BinaryRecords& text(std::string_view s, std::size_t n) {
        const std::string t = fixed(s, n);
        data_.insert(data_.end(), t.begin(), t.end());
        return *this;
    }
    // Writes the record built so far and starts the next one.
    void end() {
        const auto len = static_cast<std::uint32_t>(data_.size());
        std::array<unsigned char, 4> marker{};
        for (int k = 0; k < 4; ++k) marker[static_cast<std::size_t>(k)] = static_cast<unsigned char>(len >> (8 * k));
        if (std::fwrite(marker.data(), 1, 4, file_) != 4 ||
            (!data_.empty() && std::fwrite(data_.data(), 1, data_.size(), file_) != data_.size()) ||
            std::fwrite(marker.data(), 1, 4, file_) != 4)
            failed();
        data_.clear();
    }
    // A record of integers.
    void ints(std::initializer_list<std::int32_t> values) {
        for (std::int32_t v : values) i(v);
        end();
    }

private:
    BinaryRecords& bytes(std::uint64_t v, int n) {
        for (int k = 0; k < n; ++k) data_.push_back(static_cast<unsigned char>(v >> (8 * k)));
        return *this;
    }
    [[noreturn]] void failed() const {
        kv0998(" WRITE ERROR ON THE PERTURBATION FILE " + unit_path(unit_));
    }

    int unit_;
    std::FILE* file_;
    std::vector<unsigned char> data_;
};

// What the writers need of the model.
struct DvgModel {
    int ngrid = 0;
    int ncord = 0;
    std::span<const std::int32_t> idgrid;
    std::span<const std::int32_t> idcord;
    std::span<const double> rcotrm;
    std::span<const double> work;

    int grid_id(int g) const { return idgrid[static_cast<std::size_t>(2 * (g - 1) + 1)]; }
    // The six components of grid g: the translations, then three zero
    // rotations.
    std::array<double, 6> vector(int g) const {
        const auto k = static_cast<std::size_t>(3 * (g - 1));
        return {work[k], work[k + 1], work[k + 2], 0.0, 0.0, 0.0};
    }
};

// One design variable being written.
struct ShapeVariable {
    int ordinal = 0;  // 1 for the first shape design variable
    int id = 0;       // DVAR identifier
    std::string label;
};

// --- Binary post file -------------------------------------------------------

void post_binary_variable(BinaryRecords& out, const DvgModel& m, const ShapeVariable& v) {
    out.ints({5, v.id, v.id, m.ngrid + 1, 6});
    out.i(0).d(0.0).end();
    for (int g = 1; g <= m.ngrid; ++g) {
        out.i(m.grid_id(g));
        for (double c : m.vector(g)) out.d(c);
        out.end();
    }
}

// --- Formatted post file and plot file ---------------------------------------

void post_text_variable(int unit, const DvgModel& m, const ShapeVariable& v) {
    fprint(unit, "(5I10)", 5, v.id, v.id, m.ngrid + 1, 6);
    fprint(unit, "(I8,1X,E13.7)", 0, 0.0);
    for (int g = 1; g <= m.ngrid; ++g) {
        const auto c = m.vector(g);
        fprint(unit, "(I8,5(1X,E13.7)/8X,1X,E13.7)", m.grid_id(g), c[0], c[1], c[2], c[3], c[4],
               c[5]);
    }
}

// --- PATRAN ----------------------------------------------------------------

void patran_variable(int unit, const DvgModel& m, const ShapeVariable& v) {
    // The largest grid identifier, and the largest vector length with the
    // grid where it first occurs.
    int largest_id = 0;
    double largest_length = 0.0;
    int largest_at = 0;
    for (int g = 1; g <= m.ngrid; ++g) {
        largest_id = g == 1 ? m.grid_id(g) : std::max(largest_id, m.grid_id(g));
        double sum = 0.0;
        for (double c : m.vector(g)) sum += c * c;
        const double length = std::sqrt(sum);
        if (g == 1 || length > largest_length) {
            largest_length = length;
            largest_at = m.grid_id(g);
        }
    }
    unit_write(unit, fixed(kvc00t.title(), 72) + std::string(8, ' '));
    fprint(unit, "(I9,I9,E15.6,I9,I9)", m.ngrid, largest_id, largest_length, largest_at, 6);
    unit_write(unit, fixed(kvc00t.subtitle(), 72) + std::string(8, ' '));
    fprint(unit, "('  MODE NUMBER =',I6,'       FREQUENCY =',1P,E14.7)", v.id, 0.0);
    for (int g = 1; g <= m.ngrid; ++g) {
        const auto c = m.vector(g);
        fprint(unit, "(I8,5E13.7/E13.7)", m.grid_id(g), c[0], c[1], c[2], c[3], c[4], c[5]);
    }
}

// --- OUTPUT2 ---------------------------------------------------------------

void output2_header(BinaryRecords& out, bool labels) {
    const int month = kvc00v(3);
    const int day = kvc00v(4);
    const int year = kvc00v(5);
    if (labels) {
        out.ints({3});
        out.ints({month, day, year});
        out.ints({7});
        out.text(kTapeIdCode, 28).end();
        out.ints({2});
        out.text(kTapeLabel, 8).end();
        out.ints({-1});
        out.ints({0});
    }
    out.ints({2});
    out.text(kTableName, 8).end();
    out.ints({-1});
    out.ints({7});
    out.ints({0, 0, 0, 0, 0, 0, 0});
    out.ints({-2});
    out.ints({1});
    out.ints({0});
    out.ints({7});
    out.text(kTableName, 8).i(month).i(day).i(year).i(0).i(1).end();
    out.ints({-3});
}

void output2_variable(BinaryRecords& out, const DvgModel& m, const ShapeVariable& v, int& counter) {
    out.ints({1});
    out.ints({0});
    out.ints({146});
    // Identification record: approach 7 (eigenvalues), table code 7 (eigenvectors).
    out.i(22).i(7).i(0).i(v.id).i(v.id).f(0.0F).i(0).i(0).i(1).i(8);
    for (int k = 11; k <= 50; ++k) out.i(0);
    out.text(kvc00t.title(), 128).text(kvc00t.subtitle(), 128).text("", 128).end();
    --counter;
    out.ints({counter});
    out.ints({1});
    out.ints({0});
    for (int g = 1; g <= m.ngrid; ++g) {
        out.ints({8});
        out.i(static_cast<std::int32_t>(static_cast<std::int64_t>(m.grid_id(g)) * 10 + 2)).i(1);
        for (double c : m.vector(g)) out.f(static_cast<float>(c));
        out.end();
    }
    --counter;
    out.ints({counter});
}

void output2_trailer(BinaryRecords& out) {
    out.ints({1});
    out.ints({0});
    out.ints({0});
    out.ints({0});
}

// --- I-DEAS universal datasets ---------------------------------------------

// The I-DEAS coordinate-system type of an IDCORD type code.
int ideas_system_type(int type) {
    if (type == 2 || type == 5) return 0;
    if (type == 1 || type == 4) return 1;
    return 2;
}

void ideas_systems(int unit, int post, const DvgModel& m) {
    unit_write(unit, kDatasetDelimiter);
    fprint(unit, "(I6)", post == 6 ? 18 : 2420);
    if (post == 8) fprint(unit, "(I10)", 1);
    for (int r = 1; r <= m.ncord; ++r) {
        const auto row = static_cast<std::size_t>(4 * (r - 1));
        const int id = m.idcord[row + 3];
        const int type = ideas_system_type(m.idcord[row + 1]);
        const std::span<const double> t = m.rcotrm.subspan(static_cast<std::size_t>(12 * (r - 1)), 12);
        const std::string name = "CS#" + std::string(9, ' ') + edit_i(id, 8);
        if (post == 6) {
            fprint(unit, "(5I10)", id, type, 0, 15, 1);
            unit_write(unit, name);
            // The origin, a point on the x axis and a point in the x-z plane.
            fprint(unit, "(1P,6E13.5)", t[9], t[10], t[11], t[9] + t[0], t[10] + t[1],
                   t[11] + t[2], t[9] + t[6], t[10] + t[7], t[11] + t[8]);
        } else {
            unit_write(unit, fixed(kvc00t.title(), 72));
            fprint(unit, "(3I10)", id, type, 15);
            unit_write(unit, name);
            // The origin, then the rotation's columns.
            fprint(unit, "(1P,3E25.16)", t[9], t[10], t[11], t[0], t[3], t[6], t[1], t[4], t[7],
                   t[2], t[5], t[8]);
        }
    }
    unit_write(unit, kDatasetDelimiter);
}

// A title as an 80-column identification line; a title that begins with a
// blank gives 80 blanks.
std::string ideas_id_line(std::string_view title) {
    if (title.empty() || title.front() == ' ') return std::string(80, ' ');
    return fixed(title, 72) + std::string(8, ' ');
}

void ideas_variable(int unit, int post, const DvgModel& m, const ShapeVariable& v) {
    unit_write(unit, kDatasetDelimiter);
    if (post == 6) {
        fprint(unit, "(I6)", 55);
    } else {
        const std::string mode_line = fline("('MODE SHAPE OF LOADCASE ',I8,' MODE ',I4)", v.id, v.id);
        fprint(unit, "(I6)", 2413);
        fprint(unit, "(2I10)", v.ordinal + 1000, 3);
        unit_write(unit, mode_line);
        unit_write(unit, "MODE SHAPE");
        fprint(unit, "(9I5)", 1, 1, 1, 1, 1, 1, -1, -1, -1);
        unit_write(unit, kDatasetDelimiter);
        unit_write(unit, kDatasetDelimiter);
        fprint(unit, "(I6)", 2414);
        fprint(unit, "(I10)", 1);
        unit_write(unit, mode_line);
        fprint(unit, "(I10)", 1);
    }
    unit_write(unit, ideas_id_line(kvc00t.title()));
    unit_write(unit, ideas_id_line(kvc00t.subtitle()));
    const int minute = kvc00v(7);
    unit_write(unit, std::string(kProgramLabel) +
                         fline("(' VERSION ',I2,'.',I1,20X,'DATE ',I2,'-',I2,'-',I4,'  TIME ',I2,':',2I1)",
                               kvc00v(1), kvc00v(2), kvc00v(3), kvc00v(4), kvc00v(5), kvc00v(6),
                               minute / 10, minute % 10) +
                         std::string(12, ' '));
    unit_write(unit, std::string(80, ' '));
    fprint(unit, "('MODE NAME;',I10,'FREQUENCY;',E13.5)", v.id, 0.0);
    // Structural model, normal mode, six degrees of freedom per node,
    // displacement, real single precision, six values.
    fprint(unit, "(6I10)", 1, 2, 3, 8, 2, 6);
    if (post == 6) {
        fprint(unit, "(4I10)", 2, 4, v.id, v.id);
        fprint(unit, "(4E13.5)", 0.0, 0.0, 0.0, 0.0);
    } else {
        fprint(unit, "(8I10)", 1, v.id, 1, 0, v.id, v.id, 0, 0);
        fprint(unit, "(2I10)", 0, 0);
        fprint(unit, "(6E13.5)", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        fprint(unit, "(6E13.5)", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    }
    for (int g = 1; g <= m.ngrid; ++g) {
        const auto c = m.vector(g);
        if (std::abs(c[0]) < 1.0e-10 && std::abs(c[1]) < 1.0e-10 && std::abs(c[2]) < 1.0e-10) continue;
        fprint(unit, "(I10)", m.grid_id(g));
        fprint(unit, "(6E13.5)", c[0], c[1], c[2], c[3], c[4], c[5]);
    }
    unit_write(unit, kDatasetDelimiter);
}

// --- Punch -------------------------------------------------------------------

void punch_variable(int unit, const DvgModel& m, const ShapeVariable& v) {
    unit_write(unit, "$TITLE   =" + fixed(kvc00t.title(), 62));
    unit_write(unit, "$SUBTITLE=" + fixed(kvc00t.subtitle(), 62));
    unit_write(unit, "$LABEL   =" + fixed(v.label, 62));
    unit_write(unit, fixed("$EIGENVECTOR", 30));
    unit_write(unit, "$REAL OUTPUT");
    fprint(unit, "('$SUBCASE ID =',4X,I8)", v.id);
    fprint(unit, "('$EIGENVALUE = ',E14.7,2X,'MODE =',I6)", 0.0, v.id);
    for (int g = 1; g <= m.ngrid; ++g) {
        const auto c = m.vector(g);
        if (c[0] == 0.0 && c[1] == 0.0 && c[2] == 0.0) continue;
        fprint(unit, "(2X,I8,7X,'G',5X,1P,E13.6,5X,E13.6,5X,E13.6)", m.grid_id(g), c[0], c[1], c[2]);
        fprint(unit, "('-CONT-',12X,1P,3(5X,E13.6))", c[3], c[4], c[5]);
    }
}

// Checks every table against the counts and references before a file is
// opened, so that a wrong call never leaves half a file behind.
void check_tables(std::span<const std::int32_t> igcord, std::span<const std::int32_t> idcord,
                  std::span<const double> rcotrm, std::span<const double> xyzd, int ncord,
                  bool rotate, std::span<const std::int32_t> ishape, std::span<const double> xyzp,
                  std::span<const std::int32_t> ixyzp, std::span<const std::int32_t> iddv,
                  std::span<const std::int32_t> idgrid, std::span<const double> work, int nshape,
                  int ngrid, bool coordinate_data) {
    auto need = [](std::size_t have, long long want, const char* name) {
        if (want < 0 || static_cast<long long>(have) < want)
            wrong_call(std::string(name) + " IS SHORTER THAN ITS COUNT");
    };
    need(ishape.size(), 3LL * nshape, "ISHAPE");
    need(idgrid.size(), 2LL * ngrid, "IDGRID");
    need(work.size(), 3LL * ngrid, "WORK$");
    if (rotate) {
        need(igcord.size(), 2LL * ngrid, "IGCORD");
        need(xyzd.size(), 3LL * ngrid, "XYZD");
    }
    if (coordinate_data) {
        need(idcord.size(), 4LL * ncord, "IDCORD");
        need(rcotrm.size(), 12LL * ncord, "RCOTRM");
    }
    const long long nrows = static_cast<long long>(std::min(xyzp.size() / 3, ixyzp.size()));
    const long long ndv = static_cast<long long>(iddv.size() / 2);
    for (int s = 1; s <= nshape; ++s) {
        const auto row = static_cast<std::size_t>(3 * (s - 1));
        const int dv = ishape[row];
        const int first = ishape[row + 1];
        const int last = ishape[row + 2];
        if (dv < 1 || dv > ndv)
            wrong_call("SHAPE VARIABLE " + std::to_string(s) + " NAMES DESIGN VARIABLE ROW " +
                       std::to_string(dv));
        if (last < first || last < 1) continue;  // no perturbation rows
        if (first < 1 || last > nrows)
            wrong_call("SHAPE VARIABLE " + std::to_string(s) + " NAMES PERTURBATION ROWS " +
                       std::to_string(first) + " TO " + std::to_string(last));
        for (int p = first; p <= last; ++p) {
            const int g = ixyzp[static_cast<std::size_t>(p - 1)];
            if (g < 1 || g > ngrid)
                wrong_call("PERTURBATION ROW " + std::to_string(p) + " NAMES GRID " + std::to_string(g));
        }
    }
}

}  // namespace

void kv1447(int ngrid, int ncord, std::span<const std::int32_t> igcord,
            std::span<const std::int32_t> idcord, std::span<const double> rcotrm,
            std::span<const double> xyzd, int grid, std::span<double> vector) {
    (void)ngrid;
    if (grid < 1 || igcord.size() < 2 * static_cast<std::size_t>(grid) ||
        xyzd.size() < 3 * static_cast<std::size_t>(grid) || vector.size() < 3)
        kv0998(" PROGRAMMING ERROR IN KV1447: GRID " + std::to_string(grid) + " OUTSIDE ITS TABLES");
    const int cd = igcord[static_cast<std::size_t>(2 * (grid - 1) + 1)];
    if (cd == 0) return;
    if (vector[0] == 0.0 && vector[1] == 0.0 && vector[2] == 0.0) return;
    std::array<double, 9> t{};
    kv0441(cd, ncord, idcord, rcotrm, xyzd.subspan(static_cast<std::size_t>(3 * (grid - 1)), 3), t);
    // The matrix holds the system's axes as columns; its transpose takes the
    // basic components onto those axes.
    kv04td(t.data(), 3);
    kv0412(t, vector.first(3), vector.first(3), 1, 3);
}

void kv15o2(std::span<const std::int32_t> igcord, std::span<const std::int32_t> idcord,
            std::span<const double> rcotrm, std::span<const double> xyzd, int ncord,
            int output_system, std::span<const std::int32_t> ishape,
            std::span<const double> xyzp, std::span<const std::int32_t> ixyzp,
            std::span<const double> dv, std::span<const std::int32_t> iddv,
            std::span<const std::int32_t> idgrid, std::span<double> work,
            std::span<const std::int32_t> ioprm, int nshape, int spare, int ndv, int ngrid,
            int requested, int post, int diag42, int tapelb, int unit, int& status) {
    (void)dv;
    (void)ioprm;
    (void)spare;
    (void)ndv;
    status = 0;
    if (requested == 0) return;
    const DvgForm layout = layout_of(post);
    if (layout == DvgForm::None) return;
    nshape = std::max(nshape, 0);
    ngrid = std::max(ngrid, 0);
    ncord = std::max(ncord, 0);
    const bool rotate = output_system == 1 && ncord > 0;
    check_tables(igcord, idcord, rcotrm, xyzd, ncord, rotate, ishape, xyzp, ixyzp, iddv, idgrid,
                 work, nshape, ngrid, rotate || layout == DvgForm::Ideas);

    const DvgModel model{ngrid, ncord, idgrid, idcord, rcotrm, work};
    const bool binary = layout == DvgForm::PostBinary || layout == DvgForm::Output2;

    // Open the file (PATRAN opens one per design variable) and write its header.
    std::optional<BinaryRecords> records;
    if (binary) {
        kv0311(unit, "DVG", kFormUnformatted, 0, kStatusUnknown);
        records.emplace(unit);
        if (layout == DvgForm::Output2) output2_header(*records, !(diag42 == 1 && tapelb == 1));
    } else if (layout != DvgForm::Patran) {
        kv0318(unit, "DVG", kStatusUnknown);
        if (layout == DvgForm::Ideas && ncord > 0) ideas_systems(unit, post, model);
    }

    int counter = -3;  // OUTPUT2 record counter
    for (int s = 1; s <= nshape; ++s) {
        const auto row = static_cast<std::size_t>(3 * (s - 1));
        ShapeVariable v;
        v.ordinal = s;
        v.id = iddv[static_cast<std::size_t>(2 * (ishape[row] - 1) + 1)];
        v.label = fline("('PERTURBATION  ',I5,'. SUBCASE ID IS DVAR ID.')", v.id);

        // The variable's vector at every grid: the sum of its grid perturbations.
        kv04dz(work.data(), 3 * ngrid, 0.0);
        const int first = ishape[row + 1];
        const int last = ishape[row + 2];
        for (int p = first; last >= 1 && p <= last; ++p) {
            const auto g = static_cast<std::size_t>(ixyzp[static_cast<std::size_t>(p - 1)]);
            for (std::size_t k = 0; k < 3; ++k)
                work[3 * (g - 1) + k] += xyzp[3 * static_cast<std::size_t>(p - 1) + k];
        }
        if (rotate)
            for (int g = 1; g <= ngrid; ++g)
                kv1447(ngrid, ncord, igcord, idcord, rcotrm, xyzd, g,
                       work.subspan(static_cast<std::size_t>(3 * (g - 1)), 3));

        switch (layout) {
            case DvgForm::PostBinary: post_binary_variable(*records, model, v); break;
            case DvgForm::PostText: post_text_variable(unit, model, v); break;
            case DvgForm::Patran:
                kv0336(unit, "DVG", v.id, 8, kStatusUnknown);
                patran_variable(unit, model, v);
                kv0336(unit, "DVG", v.id, 8, kStatusCloseKeep);
                break;
            case DvgForm::Output2: output2_variable(*records, model, v, counter); break;
            case DvgForm::Ideas: ideas_variable(unit, post, model, v); break;
            case DvgForm::Punch: punch_variable(unit, model, v); break;
            case DvgForm::None: break;
        }
    }

    if (layout == DvgForm::Patran) return;
    if (layout == DvgForm::Output2) output2_trailer(*records);
    records.reset();
    if (binary)
        kv0311(unit, "DVG", kFormUnformatted, 0, kStatusCloseKeep);
    else
        kv0318(unit, "DVG", kStatusCloseKeep);
}

}  // namespace kelvora
