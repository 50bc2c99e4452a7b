// The named arrays of the input phase: the count kinds, the table of arrays
// and the routines that walk it (creation of the model arrays, the fill
// checks after reading, the dumps of the input arrays, the releases and
// deletions at the end of the phase, and the checks of the test build).
#include "input/input_arrays.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "util/fortran_format.hpp"
#include "util/timers.hpp"

namespace kelvora {
namespace {

using C = Cnt;

constexpr CountKind Drv(std::string_view n) { return {n, CountFrom::Driver, 0, Cnt::None}; }
constexpr CountKind A(std::string_view n, int w) {
    return {n, CountFrom::Kvc12a, static_cast<std::int16_t>(w), Cnt::None};
}
constexpr CountKind D(std::string_view n, int w) {
    return {n, CountFrom::Kvc12d, static_cast<std::int16_t>(w), Cnt::None};
}
constexpr CountKind T(std::string_view n, int w) {
    return {n, CountFrom::Kvc12t, static_cast<std::int16_t>(w), Cnt::None};
}
constexpr CountKind K11(std::string_view n, int w) {
    return {n, CountFrom::Kvc11a, static_cast<std::int16_t>(w), Cnt::None};
}
constexpr CountKind Cp(std::string_view n, Cnt of) { return {n, CountFrom::Copy, 0, of}; }

// The count kinds, in the order of Cnt: Drv set by the driver, A, D, T and
// K11 words of kvc12a, kvc12d, kvc12t and kvc11a, Cp a copy of a count.
constexpr CountKind kCountTable[] = {
    {"", CountFrom::Driver, 0, C::None},
    // Structural model
    Drv("NELEM"), Drv("NPTS"), Drv("NGRDS"), D("NGMOVE", 27),
    Drv("NSPIDS"), A("NQUAD4", 12), A("NSHEAR", 112), A("NQUAD8", 14),
    A("NTRIA3", 13), A("NTRIA6", 15), A("NELAS", 19), A("NROD", 10),
    A("NBAR", 11), A("NHEXA", 16), A("NHEX20", 18), A("NTETRA", 21),
    A("NTET10", 162), A("NPENTA", 17), A("NCONM2", 20), A("NCONM3", 22),
    A("NTRIAX", 171), A("NGENEL", 189), A("NGENLI", 190), A("NGENLD", 191),
    A("NGENLZ", 192), A("NGENLS", 193), A("NVECT", 211), A("NGAP", 327),
    A("NHBDY", 86), A("NDAMP", 114), A("NMASS", 115), A("NVISC", 116),
    A("NBEAM", 216), A("NBUSH", 266), A("NPROP", 165), A("NPROPR", 28),
    A("NPRSET", 262), A("NMAT", 31), A("NMAT1", 32), A("NMAT2", 33),
    A("NMAT3", 172), A("NMAT8", 34), A("NMAT9", 35), A("NHMAT", 87),
    A("NMAT4", 88), A("NMAT5", 89), A("NRBAR", 24), A("NRROD", 25),
    A("NRBE2", 26), A("NRBE2G", 27), A("NRBE3", 185), A("NRBE3G", 186),
    A("NRBE3U", 187), A("NRSPL", 183), A("NRSPLG", 184), A("NRBE1", 213),
    A("NRBE1I", 214), A("NRBE1G", 215), A("NCSYS", 1), A("NC1C", 3),
    A("NC1R", 4), A("NC1S", 5), A("NC2C", 6), A("NC2R", 7),
    A("NC2S", 8), A("NEIGR", 40), A("NEIGRL", 175), A("NMIGK", 270),
    A("NMIGE", 271), A("NMIGM", 272), A("NMIGP", 273), A("NMIGKL", 274),
    A("NMIGEL", 275), A("NMIGML", 276), A("NMIGPL", 277), A("NNSM", 316),
    A("NNSMV", 317), A("NNSML", 318), A("NNSMLV", 319), A("NSMADD", 320),
    A("NNSMAS", 321),
    // Loads, constraints and dynamics
    A("NDTEMP", 37), A("NTEMP", 38), A("NFORC", 42), A("NFORC1", 43),
    A("NMOMT", 44), A("NMOMT1", 45), A("NGRAV", 36), A("NCENT", 84),
    A("NPLOD1", 49), A("NPLODA", 50), A("NPLODX", 174), A("NPLOD2", 51),
    A("NPLD2G", 52), A("NPLOD4", 53), A("NPLOD5", 54), A("NPLD5G", 55),
    Drv("NLOAD"), Drv("NLOADI"), A("NDEFME", 265), A("NQBDY1", 90),
    A("LQBDY1", 91), A("NQBDY2", 92), A("NQHBDY", 93), A("NQVECT", 94),
    A("LQVECT", 95), A("NQVOL", 96), A("LQVOL", 97), A("NSPC1", 58),
    A("NSPCGD", 59), A("NSPC2", 267), A("NSPCD", 46), A("NSPCDG", 47),
    A("NMPC", 61), A("NMPCG", 62), Cp("NHSPC1", C::NSPC1), Cp("NHSPCG", C::NSPCGD),
    Cp("NHSPC2", C::NSPC2), Cp("NHSPCD", C::NSPCD), Cp("NHSPDG", C::NSPCDG), Cp("NHMPC", C::NMPC),
    Cp("NHMPCG", C::NMPCG), A("NASET", 178), A("NASETG", 179), A("NQSET", 224),
    A("NQSETG", 225), A("NUSET", 290), A("NUSETG", 291), Drv("NSPCAD"),
    Drv("NSPCAS"), Drv("NSPCAH"), Drv("NSPASH"), Drv("NMPCAD"),
    Drv("NMPCAS"), Drv("NMPCAH"), Drv("NMPASH"), A("NDAREA", 126),
    A("NDELAY", 127), A("NPHASE", 128), A("NFREQS", 120), A("LFREQS", 121),
    A("NFREQ1", 122), A("NFREQ2", 123), A("NRLOD1", 117), A("NRLOD2", 118),
    A("NRLOD3", 119), A("NTBDMP", 124), A("LTBDMP", 125), A("NTABL1", 129),
    A("LTABL1", 130), A("NTABL2", 131), A("LTABL2", 132), A("NTABL3", 133),
    A("LTABL3", 134), A("NTABL4", 135), A("LTABL4", 136), A("NRNDPS", 300),
    A("NRNDT1", 301), A("NTRND1", 302), A("LTRND1", 303), A("NCROSS", 304),
    A("NTLOD1", 233), A("NTLOD2", 234), A("NDLODS", 238), A("NDLODL", 239),
    A("NLSEQ", 236), A("NTSTEP", 235), A("NTSTPN", 243), A("NINCON", 237),
    Drv("NBKLOD"),
    // Design and topology model
    D("NDCONS", 14), D("NDBND", 12), D("NBOUND", 13), D("NDEQN", 23),
    A("NFINDX", 324), D("NSYSID", 28), D("NDV", 1), D("NLINK", 3),
    D("NLINKI", 4), D("NDRSP1", 5), D("NDRS1A", 6), D("NDRSP2", 7),
    D("NDRS2D", 8), D("NDRS2T", 9), D("NDRS2R", 10), D("NDRS2N", 11),
    D("NDRSPU", 25), D("NDTABL", 24), D("NDVGRD", 22), D("NDVP1", 15),
    D("NDVP1D", 16), D("NDVP2", 17), D("NDVP2D", 18), D("NDVP2T", 19),
    D("NDVP3", 20), D("NDVP3D", 21), A("NDVP1J", 292), A("NDVP2J", 293),
    A("NDVP3J", 287), D("NDVGRC", 29), D("NDOMN", 30), D("NDOML", 31),
    D("NDOMDV", 32), A("NDDVST", 227), A("NDVST", 228), A("NDVSTV", 229),
    A("NDVST1", 230), D("NTPGRP", 38), D("NTPGRD", 39), D("NTPGRN", 40),
    D("NDSPLT", 41), D("NDSPDV", 42), D("NDSPNV", 43), D("NDSPLK", 45),
    D("NDSLCT", 46), D("NDSLCV", 47), T("NTSYM", 1), T("NTSYM1", 2),
    T("NTSYM2", 3), T("NTSYM3", 4), T("NTPROP", 5), T("NTRES1", 9),
    T("NTRS1A", 8), T("NTINDX", 10), T("NTCONS", 11), T("NTBOUN", 13),
    T("NTBND", 12),
    // Run initialisation
    K11("NLIBTB", 12),
    // Executive stage
    Drv("NK2UU"), Drv("NM2UU"), Drv("LK2UUG"), Drv("LRK2UU"),
    Drv("LM2UUG"), Drv("LRM2UU"), Drv("NESLR"), Drv("NESLCL"),
    // Solution-control stage
    Drv("NSET"), Drv("LSET"), Drv("NSUB"), Drv("NSUBC"),
    Drv("NDISSP"), Drv("NDVBAS"), Drv("NARIB"), Drv("NTK2GG"),
    Drv("NTK2PP"), Drv("NTM2GG"), Drv("NTP2G"), Drv("NMIGS"),
    Drv("NNSMSL"), Drv("NESLOD"), Drv("NESLDL"), Drv("NINTSP"),
    Drv("NSPCS"), Drv("NMPCS"), Drv("NASETS"), Drv("NTLODS"),
    Drv("NTEMPS"), Drv("NGRAVS"), Drv("NEIGRS"), Drv("NCENTS"),
    Drv("NDEFMS"), Drv("NHSPCS"), Drv("NHMPCS"), Drv("NHEAT"),
    Drv("NDLOAD"), Drv("NFQSET"), Drv("NTDSET"), Drv("NQSETS"),
    Drv("NLSEQS"), Drv("NICONS"), Drv("NTSTPS"), Drv("NDLDS"),
    Drv("NLLRDM"), Drv("NRCRS"),
    // Bulk prescan stage
    Drv("NELODS"), Drv("NEGRAV"), Drv("NETEMP"), Drv("NAREAS"),
    Drv("NDELYS"), Drv("NPHASS"), Drv("NTABLS"), Drv("NELOAD"),
    Drv("NESPCA"), Drv("NESPAH"), Drv("NEMPCA"), Drv("NEMPAH"),
    Drv("NTRT1S"), Drv("NSPNTS"), Drv("NBGRAV"), Drv("NPRSDS"),
    // Steps after reading
    Drv("NCOMP4"), Drv("NCOMP3"),
    // Loadcase cross-reference stage
    Drv("LGFREQ"), Drv("LGDVST"), Drv("NBCDEF"), Drv("NSTLOD"),
    Drv("NDYLOD"), Drv("NHTLOD"), Drv("NHBCDF"), Drv("NDDLOD"),
    Drv("NDMLOD"), Drv("NRDLOD"),
};
static_assert(std::size(kCountTable) == static_cast<std::size_t>(kCountKinds),
              "one count kind per value of Cnt");

constexpr RowWidth Fix(int n) { return {WidthFrom::Fixed, static_cast<std::int16_t>(n)}; }
constexpr RowWidth Kw(int word) { return {WidthFrom::Kvc11a, static_cast<std::int16_t>(word)}; }
constexpr RowWidth Per(Cnt c) { return {WidthFrom::Count, static_cast<std::int16_t>(c)}; }
constexpr RowWidth kByStage{WidthFrom::Stage, 0};

constexpr ArrayType Int = ArrayType::Int;
constexpr ArrayType Dbl = ArrayType::Dbl;
using S = ArrayStage;
using F = ArrayFate;
using G = DumpGroup;
using W = DumpWhen;

// The arrays. Columns: name, type, row width, count, stage, fate, end
// order, dump (group, order, type code, values per entry, condition), fill
// check (order, only for a positive count), second count, made writable by
// the model stage.
//
// Notes on single rows:
// - The heat-transfer constraint twins (IHSPC1 ... RHMPC, IHSPC2, RHSPC2)
//   are sized with the heat copies of their structural counts, so that the
//   fill checks and the end of the phase see the heat counts.
// - RNSML holds one value per NSML entry and exists when NNSML is
//   positive, like the other tables of that count.
// - JDP1, JDP2 and JDP3 exist only when their kind also has filled trailing
//   fields (the second count).
// - IDETEM, a table of the bulk prescan like IDELOD, is deleted at the end
//   of the phase with the other identifier tables.
// - LIBTAB and ISPTAB exist when kvc11a word 12 (their row count) is
//   positive; the run initialisation creates them under that condition.
constexpr InputArray kArrays[] = {
    // Model arrays, step 1: element directory and grid tables.
    {"IDELEM", Int, Fix(4), C::NELEM, S::Model, F::Release, 1, {G::A, 1, 1}},
    {"IGCORD", Int, Fix(2), C::NPTS, S::Model, F::Release, 2, {G::A, 127, 1}},
    {"IDGRID", Int, Fix(2), C::NPTS, S::Model, F::Release, 3, {G::A, 123, 1}},
    {"ID3GRD", Int, Fix(2), C::NGRDS, S::Model, F::Release, 4, {G::A, 124, 1}},
    {"IGRIDP", Int, Fix(1), C::NPTS, S::Model, F::Release, 6, {G::A, 126, -1}},
    {"IDI", Int, Fix(6), C::NPTS, S::Model, F::Release, 7, {G::A, 128, 1}},
    {"XYZI", Dbl, Fix(3), C::NPTS, S::Model, F::Release, 8, {G::A, 129, 3}},
    // Model arrays, step 2: element tables.
    {"IDQ4", Int, Fix(3), C::NQUAD4, S::Model, F::Release, 9, {G::A, 27, 1}},
    {"IQUAD4", Int, Fix(6), C::NQUAD4, S::Model, F::Release, 10, {G::A, 28, 1}},
    {"RQUAD4", Dbl, Fix(2), C::NQUAD4, S::Model, F::Release, 13, {G::A, 29, 3}},
    {"IDSP", Int, Fix(3), C::NSHEAR, S::Model, F::Release, 11, {G::A, 54, 1}},
    {"ISHEAR", Int, Fix(5), C::NSHEAR, S::Model, F::Release, 12, {G::A, 55, 1}},
    {"IDQ8", Int, Fix(3), C::NQUAD8, S::Model, F::Release, 14, {G::A, 30, 1}},
    {"IQUAD8", Int, Fix(10), C::NQUAD8, S::Model, F::Release, 15, {G::A, 31, 1}},
    {"RQUAD8", Dbl, Fix(2), C::NQUAD8, S::Model, F::Release, 16, {G::A, 32, 3}},
    {"IDTRI3", Int, Fix(3), C::NTRIA3, S::Model, F::Release, 17, {G::A, 33, 1}},
    {"ITRIA3", Int, Fix(5), C::NTRIA3, S::Model, F::Release, 18, {G::A, 34, 1}},
    {"RTRIA3", Dbl, Fix(2), C::NTRIA3, S::Model, F::Release, 19, {G::A, 35, 3}},
    {"IDTRI6", Int, Fix(3), C::NTRIA6, S::Model, F::Release, 20, {G::A, 36, 1}},
    {"ITRIA6", Int, Fix(8), C::NTRIA6, S::Model, F::Release, 21, {G::A, 37, 1}},
    {"RTRIA6", Dbl, Fix(2), C::NTRIA6, S::Model, F::Release, 22, {G::A, 38, 3}},
    {"IDELAS", Int, Fix(3), C::NELAS, S::Model, F::Release, 23, {G::A, 11, 1}},
    {"IELAS1", Int, Fix(5), C::NELAS, S::Model, F::Release, 24, {G::A, 12, 1}},
    {"IDROD", Int, Fix(3), C::NROD, S::Model, F::Release, 25, {G::A, 21, 1}},
    {"IROD", Int, Fix(3), C::NROD, S::Model, F::Release, 26, {G::A, 22, 1}},
    {"IDBEAM", Int, Fix(3), C::NBAR, S::Model, F::Release, 27, {G::A, 2, 1}},
    {"IBEAM", Int, Fix(6), C::NBAR, S::Model, F::Release, 28, {G::A, 3, 1}},
    {"RBEAM", Dbl, Fix(9), C::NBAR, S::Model, F::Release, 29, {G::A, 4, 3}},
    {"IDHEXA", Int, Fix(3), C::NHEXA, S::Model, F::Release, 33, {G::A, 13, 1}},
    {"IHEXA", Int, Fix(9), C::NHEXA, S::Model, F::Release, 34, {G::A, 14, 1}},
    {"IDH20", Int, Fix(3), C::NHEX20, S::Model, F::Release, 35, {G::A, 15, 1}},
    {"IHEX20", Int, Fix(22), C::NHEX20, S::Model, F::Release, 36, {G::A, 16, 1}},
    {"IDTET", Int, Fix(3), C::NTETRA, S::Model, F::Release, 37, {G::A, 25, 1}},
    {"ITETRA", Int, Fix(5), C::NTETRA, S::Model, F::Release, 38, {G::A, 26, 1}},
    {"IDPENT", Int, Fix(3), C::NPENTA, S::Model, F::Release, 39, {G::A, 23, 1}},
    {"IPENTA", Int, Fix(7), C::NPENTA, S::Model, F::Release, 40, {G::A, 24, 1}},
    {"IDCNM2", Int, Fix(3), C::NCONM2, S::Model, F::Release, 41, {G::A, 8, 1}},
    {"ICONM2", Int, Fix(2), C::NCONM2, S::Model, F::Release, 42, {G::A, 9, 1}},
    {"RCONM2", Dbl, Fix(10), C::NCONM2, S::Model, F::Release, 43, {G::A, 10, 3}},
    {"IDCNM3", Int, Fix(3), C::NCONM3, S::Model, F::Release, 44, {G::A, 17, 1}},
    {"ICONM3", Int, Fix(2), C::NCONM3, S::Model, F::Release, 45, {G::A, 18, 1}},
    {"IDTE10", Int, Fix(3), C::NTET10, S::Model, F::Release, 46, {G::A, 19, 1}},
    {"ITET10", Int, Fix(11), C::NTET10, S::Model, F::Release, 47, {G::A, 20, 1}},
    {"IDTRIX", Int, Fix(3), C::NTRIAX, S::Model, F::Release, 54, {G::A, 39, 1}},
    {"ITRIAX", Int, Fix(7), C::NTRIAX, S::Model, F::Release, 55, {G::A, 40, 1}},
    {"RTRIAX", Dbl, Fix(1), C::NTRIAX, S::Model, F::Release, 56, {G::A, 41, 3}},
    {"IDGENL", Int, Fix(3), C::NGENEL, S::Model, F::Release, 57, {G::A, 42, 1}},
    {"IGENEL", Int, Fix(9), C::NGENEL, S::Model, F::Release, 58, {G::A, 43, 1}},
    {"IGENLI", Int, Fix(2), C::NGENLI, S::Model, F::Release, 59, {G::A, 44, 1}},
    {"IGENLD", Int, Fix(2), C::NGENLD, S::Model, F::Release, 60, {G::A, 45, 1}},
    {"RGENLZ", Dbl, Fix(1), C::NGENLZ, S::Model, F::Release, 61, {G::A, 46, 3}},
    {"RGENLS", Dbl, Fix(1), C::NGENLS, S::Model, F::Release, 62, {G::A, 47, 3}},
    {"IDVECT", Int, Fix(3), C::NVECT, S::Model, F::Release, 63, {G::A, 48, 1}},
    {"IVECT", Int, Fix(4), C::NVECT, S::Model, F::Release, 64, {G::A, 49, 1}},
    {"RVECT", Dbl, Fix(3), C::NVECT, S::Model, F::Release, 65, {G::A, 50, 3}},
    {"IDGAP", Int, Fix(3), C::NGAP, S::Model, F::Release, 374, {G::A, 318, 1}},
    {"IGAP", Int, Fix(5), C::NGAP, S::Model, F::Release, 375, {G::A, 319, 1}},
    {"RGAP", Dbl, Fix(3), C::NGAP, S::Model, F::Release, 376, {G::A, 320, 3}},
    // Model arrays, step 3: user-matrix tables of the executive stage, writable again.
    {"IDK2UU", Int, Fix(3), C::NK2UU, S::Executive, F::Release, 66, {}, {}, C::None, true},
    {"IK2UU", Int, Fix(5), C::NK2UU, S::Executive, F::Release, 67, {}, {}, C::None, true},
    {"IK2UUG", Int, Fix(2), C::LK2UUG, S::Executive, F::Release, 68, {}, {}, C::None, true},
    {"RK2UU", Dbl, Fix(2), C::LRK2UU, S::Executive, F::Release, 69, {}, {}, C::None, true},
    {"IDM2UU", Int, Fix(3), C::NM2UU, S::Executive, F::Release, 70, {}, {}, C::None, true},
    {"IM2UU", Int, Fix(5), C::NM2UU, S::Executive, F::Release, 71, {}, {}, C::None, true},
    {"IM2UUG", Int, Fix(2), C::LM2UUG, S::Executive, F::Release, 72, {}, {}, C::None, true},
    {"RM2UU", Dbl, Fix(2), C::LRM2UU, S::Executive, F::Release, 73, {}, {}, C::None, true},
    // Model arrays, step 4: CHBDY, properties, materials.
    {"IDHBDY", Int, Fix(3), C::NHBDY, S::Model, F::Release, 74, {G::A, 51, 1}},
    {"IHBDY", Int, Fix(10), C::NHBDY, S::Model, F::Release, 75, {G::A, 52, 1}},
    {"RHBDY", Dbl, Fix(3), C::NHBDY, S::Model, F::Release, 76, {G::A, 53, 3}},
    {"IDPROP", Int, Fix(4), C::NPROP, S::Model, F::Release, 77, {G::A, 172, 1}},
    {"IPROP", Int, Kw(4), C::NPROPR, S::Model, F::Release, 78, {G::A, 173, 1}},
    {"PROP", Dbl, Kw(5), C::NPROPR, S::Model, F::Release, 79, {G::A, 174, 3}},
    {"IDMAT", Int, Fix(4), C::NMAT, S::Model, F::Release, 80, {G::A, 130, 1}},
    {"IDMAT1", Int, Fix(3), C::NMAT1, S::Model, F::Release, 81, {G::A, 131, 1}},
    {"RMAT1", Dbl, Fix(10), C::NMAT1, S::Model, F::Release, 82, {G::A, 132, 3}},
    {"IDMAT2", Int, Fix(3), C::NMAT2, S::Model, F::Release, 83, {G::A, 133, 1}},
    {"RMAT2", Dbl, Fix(15), C::NMAT2, S::Model, F::Release, 84, {G::A, 134, 3}},
    {"IDMAT8", Int, Fix(3), C::NMAT8, S::Model, F::Release, 85, {G::A, 135, 1}},
    {"RMAT8", Dbl, Fix(18), C::NMAT8, S::Model, F::Release, 86, {G::A, 136, 3}},
    {"IDMAT9", Int, Fix(3), C::NMAT9, S::Model, F::Release, 87, {G::A, 137, 1}},
    {"RMAT9", Dbl, Fix(30), C::NMAT9, S::Model, F::Release, 88, {G::A, 138, 3}},
    {"IDMAT3", Int, Fix(3), C::NMAT3, S::Model, F::Release, 94, {G::A, 144, 1}},
    {"RMAT3", Dbl, Fix(13), C::NMAT3, S::Model, F::Release, 95, {G::A, 145, 3}},
    {"IDHMAT", Int, Fix(4), C::NHMAT, S::Model, F::Release, 89, {G::A, 139, 1}},
    {"IDMAT4", Int, Fix(3), C::NMAT4, S::Model, F::Release, 90, {G::A, 140, 1}},
    {"RMAT4", Dbl, Fix(1), C::NMAT4, S::Model, F::Release, 91, {G::A, 141, 3}},
    {"IDMAT5", Int, Fix(3), C::NMAT5, S::Model, F::Release, 92, {G::A, 142, 1}},
    {"RMAT5", Dbl, Fix(6), C::NMAT5, S::Model, F::Release, 93, {G::A, 143, 3}},
    // Model arrays, step 5: static loads, heat loads, constraints and degree-of-freedom sets.
    {"ITEMPD", Int, Fix(1), C::NDTEMP, S::Model, F::Release, 96, {G::A, 197, 1}, {59}},
    {"TEMPD", Dbl, Fix(1), C::NDTEMP, S::Model, F::Release, 97, {G::A, 198, 3}, {60}},
    {"ITEMP", Int, Fix(4), C::NTEMP, S::Model, F::Release, 98, {G::A, 195, 1}, {57}},
    {"TEMP", Dbl, Fix(3), C::NTEMP, S::Model, F::Release, 99, {G::A, 196, 3}, {58}},
    {"IFORC", Int, Fix(3), C::NFORC, S::Model, F::Release, 100, {G::A, 101, 1}, {5}},
    {"RFORC", Dbl, Fix(4), C::NFORC, S::Model, F::Release, 101, {G::A, 102, 3}, {6}},
    {"IFORC1", Int, Fix(4), C::NFORC1, S::Model, F::Release, 102, {G::A, 103, 1}, {7}},
    {"RFORC1", Dbl, Fix(1), C::NFORC1, S::Model, F::Release, 103, {G::A, 104, 3}, {8}},
    {"IMOMT", Int, Fix(3), C::NMOMT, S::Model, F::Release, 104, {G::A, 97, 1}, {1}},
    {"RMOMT", Dbl, Fix(4), C::NMOMT, S::Model, F::Release, 105, {G::A, 98, 3}, {2}},
    {"IMOMT1", Int, Fix(4), C::NMOMT1, S::Model, F::Release, 106, {G::A, 99, 1}, {3}},
    {"RMOMT1", Dbl, Fix(1), C::NMOMT1, S::Model, F::Release, 107, {G::A, 100, 3}, {4}},
    {"IGRAV", Int, Fix(2), C::NGRAV, S::Model, F::Release, 108, {G::A, 105, 1}, {51}},
    {"GRAV", Dbl, Fix(4), C::NGRAV, S::Model, F::Release, 109, {G::A, 106, 3}, {52}},
    {"ICENT", Int, Fix(3), C::NCENT, S::Model, F::Release, 110, {G::A, 107, 1}, {53}},
    {"RCENT", Dbl, Fix(5), C::NCENT, S::Model, F::Release, 111, {G::A, 108, 3}, {56}},
    {"IPLOD1", Int, Fix(4), C::NPLOD1, S::Model, F::Release, 112, {G::A, 115, 1}, {15}},
    {"PLOAD1", Dbl, Fix(4), C::NPLOD1, S::Model, F::Release, 113, {G::A, 116, 3}, {16}},
    {"IPLOD2", Int, Fix(3), C::NPLOD2, S::Model, F::Release, 114, {G::A, 117, 1}, {17}},
    {"IPLD2G", Int, Fix(1), C::NPLD2G, S::Model, F::Release, 115, {G::A, 119, -1}, {19}},
    {"PLOAD2", Dbl, Fix(1), C::NPLOD2, S::Model, F::Release, 116, {G::A, 118, 3}, {18}},
    {"IPLOD4", Int, Fix(6), C::NPLOD4, S::Model, F::Release, 117, {G::A, 113, 1}, {13}},
    {"PLOAD4", Dbl, Fix(4), C::NPLOD4, S::Model, F::Release, 118, {G::A, 114, 3}, {14}},
    {"IPLOD5", Int, Fix(4), C::NPLOD5, S::Model, F::Release, 119, {G::A, 120, 1}, {20}},
    {"IPLD5G", Int, Fix(1), C::NPLD5G, S::Model, F::Release, 120, {G::A, 122, -1}, {22}},
    {"PLOAD5", Dbl, Fix(4), C::NPLOD5, S::Model, F::Release, 121, {G::A, 121, 3}, {21}},
    {"IPLODA", Int, Fix(3), C::NPLODA, S::Model, F::Release, 122, {G::A, 109, 1}, {9}},
    {"PLOADA", Dbl, Fix(5), C::NPLODA, S::Model, F::Release, 123, {G::A, 110, 3}, {10}},
    {"IPLODX", Int, Fix(5), C::NPLODX, S::Model, F::Release, 124, {G::A, 111, 1}, {11}},
    {"PLOADX", Dbl, Fix(3), C::NPLODX, S::Model, F::Release, 125, {G::A, 112, 3}, {12}},
    {"IQBDY1", Int, Fix(3), C::NQBDY1, S::Model, F::Release, 141, {G::A, 84, 1}, {65}},
    {"IQBDY2", Int, Fix(2), C::NQBDY2, S::Model, F::Release, 142, {G::A, 87, 1}, {68}},
    {"IQHBDY", Int, Fix(6), C::NQHBDY, S::Model, F::Release, 143, {G::A, 89, 1}, {70}},
    {"IQVECT", Int, Fix(3), C::NQVECT, S::Model, F::Release, 144, {G::A, 91, 1}, {72}},
    {"IQVOL", Int, Fix(3), C::NQVOL, S::Model, F::Release, 145, {G::A, 94, 1}, {75}},
    {"JQBDY1", Int, Fix(1), C::LQBDY1, S::Model, F::Release, 146, {G::A, 86, -1}, {67}},
    {"JQVECT", Int, Fix(1), C::LQVECT, S::Model, F::Release, 147, {G::A, 93, -1}, {74}},
    {"JQVOL", Int, Fix(1), C::LQVOL, S::Model, F::Release, 148, {G::A, 96, -1}, {77}},
    {"RQBDY1", Dbl, Fix(1), C::NQBDY1, S::Model, F::Release, 149, {G::A, 85, 3}, {66}},
    {"RQBDY2", Dbl, Fix(4), C::NQBDY2, S::Model, F::Release, 150, {G::A, 88, 3}, {69}},
    {"RQHBDY", Dbl, Fix(2), C::NQHBDY, S::Model, F::Release, 151, {G::A, 90, 3}, {71}},
    {"RQVECT", Dbl, Fix(4), C::NQVECT, S::Model, F::Release, 152, {G::A, 92, 3}, {73}},
    {"RQVOL", Dbl, Fix(1), C::NQVOL, S::Model, F::Release, 153, {G::A, 95, 3}, {76}},
    {"ISPC1", Int, Fix(3), C::NSPC1, S::Model, F::Release, 126, {G::A, 146, 1}, {23, true}},
    {"ISPCGD", Int, Fix(1), C::NSPCGD, S::Model, F::Release, 127, {G::A, 147, -1}, {24, true}},
    {"ISPC2", Int, Fix(3), C::NSPC2, S::Model, F::Release, 131, {G::A, 154, 1}, {28, true}},
    {"RSPC2", Dbl, Fix(1), C::NSPC2, S::Model, F::Release, 132, {G::A, 155, 3}, {29, true}},
    {"IHSPC2", Int, Fix(2), C::NHSPC2, S::Model, F::Release, 133, {G::A, 156, 1}, {30, true}},
    {"RHSPC2", Dbl, Fix(1), C::NHSPC2, S::Model, F::Release, 134, {G::A, 157, 3}, {31, true}},
    {"IASET", Int, Fix(3), C::NASET, S::Model, F::Release, 135, {G::A, 158, 1}, {45}},
    {"IASETG", Int, Fix(2), C::NASETG, S::Model, F::Release, 136, {G::A, 159, 1}, {46}},
    {"IQSET", Int, Fix(2), C::NQSET, S::Model, F::Release, 137, {G::A, 160, 1}, {47}},
    {"IQSETG", Int, Fix(2), C::NQSETG, S::Model, F::Release, 138, {G::A, 161, 1}, {48}},
    {"IUSET", Int, Fix(2), C::NUSET, S::Model, F::Release, 139, {G::A, 162, 1}, {49}},
    {"IUSETG", Int, Fix(2), C::NUSETG, S::Model, F::Release, 140, {G::A, 163, 1}, {50}},
    {"ISPCD", Int, Fix(2), C::NSPCD, S::Model, F::Release, 128, {G::A, 151, 1}, {34}},
    {"JSPCD", Int, Fix(2), C::NSPCDG, S::Model, F::Release, 129, {G::A, 152, 1}, {35}},
    {"RSPCD", Dbl, Fix(1), C::NSPCDG, S::Model, F::Release, 130, {G::A, 153, 3}, {36}},
    {"IMPC", Int, Fix(2), C::NMPC, S::Model, F::Release, 162, {G::A, 148, 1}, {25}},
    {"JMPC", Int, Fix(2), C::NMPCG, S::Model, F::Release, 163, {G::A, 149, 1}, {26}},
    {"RMPC", Dbl, Fix(1), C::NMPCG, S::Model, F::Release, 164, {G::A, 150, 3}, {27}},
    // Model arrays, step 6: rigid elements.
    {"IDRBAR", Int, Fix(2), C::NRBAR, S::Model, F::Release, 165, {G::A, 177, 1}},
    {"IRBAR", Int, Fix(6), C::NRBAR, S::Model, F::Release, 166, {G::A, 178, 1}},
    {"IDRROD", Int, Fix(2), C::NRROD, S::Model, F::Release, 167, {G::A, 175, 1}},
    {"IRROD", Int, Fix(4), C::NRROD, S::Model, F::Release, 168, {G::A, 176, 1}},
    {"IDRBE2", Int, Fix(2), C::NRBE2, S::Model, F::Release, 169, {G::A, 179, 1}},
    {"IRBE2", Int, Fix(3), C::NRBE2, S::Model, F::Release, 170, {G::A, 180, 1}},
    {"JRBE2", Int, Fix(1), C::NRBE2G, S::Model, F::Release, 171, {G::A, 181, -1}},
    {"IDRBE3", Int, Fix(2), C::NRBE3, S::Model, F::Release, 172, {G::A, 182, 1}},
    {"IRBE3", Int, Fix(6), C::NRBE3, S::Model, F::Release, 173, {G::A, 183, 1}},
    {"JRBE3", Int, Fix(1), C::NRBE3G, S::Model, F::Release, 174, {G::A, 184, -1}, {32}},
    {"RRBE3", Dbl, Fix(6), C::NRBE3G, S::Model, F::Release, 175, {G::A, 185, 3}, {33}},
    {"JRBE3U", Int, Fix(6), C::NRBE3U, S::Model, F::Release, 176, {G::A, 186, 1, 2}},
    {"IDRSPL", Int, Fix(2), C::NRSPL, S::Model, F::Release, 181, {G::A, 187, 1}},
    {"IRSPL", Int, Fix(3), C::NRSPL, S::Model, F::Release, 182, {G::A, 188, 1}},
    {"RRSPL", Dbl, Fix(1), C::NRSPL, S::Model, F::Release, 183, {G::A, 189, 3}},
    {"JRSPL", Int, Fix(2), C::NRSPLG, S::Model, F::Release, 184, {G::A, 190, -1}},
    // Model arrays, step 7: heat-transfer constraint tables.
    {"IHSPC1", Int, Fix(2), C::NHSPC1, S::Model, F::Release, 157, {G::A, 164, 1}, {37}},
    {"IHSPCG", Int, Fix(1), C::NHSPCG, S::Model, F::Release, 158, {G::A, 165, -1}, {38}},
    {"IHSPCD", Int, Fix(2), C::NHSPCD, S::Model, F::Release, 154, {G::A, 169, 1}, {42}},
    {"JHSPCD", Int, Fix(1), C::NHSPDG, S::Model, F::Release, 155, {G::A, 170, 1}, {43}},
    {"RHSPCD", Dbl, Fix(1), C::NHSPDG, S::Model, F::Release, 156, {G::A, 171, 3}, {44}},
    {"IHMPC", Int, Fix(2), C::NHMPC, S::Model, F::Release, 159, {G::A, 166, 1}, {39}},
    {"JHMPC", Int, Fix(1), C::NHMPCG, S::Model, F::Release, 160, {G::A, 167, 1}, {40}},
    {"RHMPC", Dbl, Fix(1), C::NHMPCG, S::Model, F::Release, 161, {G::A, 168, 3}, {41}},
    // Model arrays, step 8: eigenvalue methods, coordinate systems.
    {"IEIGR", Int, Fix(6), C::NEIGR, S::Model, F::Release, 185, {G::A, 199, 1}, {61}},
    {"IIEIGR", Int, Fix(3), C::NEIGR, S::Model, F::Release, 188, {G::A, 202, 1}, {64}},
    {"REIGR", Dbl, Fix(3), C::NEIGR, S::Model, F::Release, 186, {G::A, 200, 3}, {62}},
    {"IEIGRL", Int, Fix(2), C::NEIGRL, S::Model, F::Release, 187, {G::A, 201, 1}, {63}},
    {"IDCORD", Int, Fix(4), C::NCSYS, S::Model, F::Release, 189, {G::A, 68, 1}},
    {"IDC1C", Int, Fix(3), C::NC1C, S::Model, F::Release, 190, {G::A, 69, 1}},
    {"ICRD1C", Int, Fix(3), C::NC1C, S::Model, F::Release, 191, {G::A, 70, 1}},
    {"IDC1R", Int, Fix(3), C::NC1R, S::Model, F::Release, 192, {G::A, 71, 1}},
    {"ICRD1R", Int, Fix(3), C::NC1R, S::Model, F::Release, 193, {G::A, 72, 1}},
    {"IDC1S", Int, Fix(3), C::NC1S, S::Model, F::Release, 194, {G::A, 73, 1}},
    {"ICRD1S", Int, Fix(3), C::NC1S, S::Model, F::Release, 195, {G::A, 74, 1}},
    {"IDC2C", Int, Fix(3), C::NC2C, S::Model, F::Release, 196, {G::A, 75, 1}},
    {"ICRD2C", Int, Fix(1), C::NC2C, S::Model, F::Release, 197, {G::A, 76, 1}},
    {"RCRD2C", Dbl, Fix(9), C::NC2C, S::Model, F::Release, 198, {G::A, 77, 3}},
    {"IDC2R", Int, Fix(3), C::NC2R, S::Model, F::Release, 199, {G::A, 78, 1}},
    {"ICRD2R", Int, Fix(1), C::NC2R, S::Model, F::Release, 200, {G::A, 79, 1}},
    {"RCRD2R", Dbl, Fix(9), C::NC2R, S::Model, F::Release, 201, {G::A, 80, 3}},
    {"IDC2S", Int, Fix(3), C::NC2S, S::Model, F::Release, 202, {G::A, 81, 1}},
    {"ICRD2S", Int, Fix(1), C::NC2S, S::Model, F::Release, 203, {G::A, 82, 1}},
    {"RCRD2S", Dbl, Fix(9), C::NC2S, S::Model, F::Release, 204, {G::A, 83, 3}},
    // Model arrays, step 9: design constraints, responses, objective; LIBTAB and
    // ISPTAB writable again; design variables, tables and relations.
    {"LIBTAB", Int, Kw(11), C::NLIBTB, S::RunInit, F::Release, 278, {G::A, 301, 1}, {}, C::None, true},
    {"ISPTAB", Int, Kw(14), C::NLIBTB, S::RunInit, F::Release, 279, {G::A, 302, 1}, {}, C::None, true},
    {"IDCONS", Int, Fix(2), C::NDCONS, S::Model, F::Delete, 477, {G::A, 234, 1}},
    {"IDBND", Int, Fix(2), C::NDBND, S::Model, F::Release, 205, {G::A, 235, 1}},
    {"IBOUND", Int, Fix(1), C::NBOUND, S::Model, F::Release, 206, {G::A, 236, -1}},
    {"RBOUND", Dbl, Fix(2), C::NBOUND, S::Model, F::Release, 207, {G::A, 237, 3}},
    {"IOBJ", Int, Fix(5), C::None, S::Model, F::Release, 213, {G::A, 248, -1, 1, W::NoTopology}},
    {"ICOBJ", Int, Fix(8), C::None, S::Model, F::Release, 214, {G::A, 249, 1, 1, W::NoTopology}},
    {"ISYSID", Int, Fix(5), C::NSYSID, S::Model, F::Release, 215, {G::A, 250, 1}},
    {"RSYSID", Dbl, Fix(2), C::NSYSID, S::Model, F::Release, 216, {G::A, 251, 3}},
    {"IDRSP1", Int, Fix(2), C::NDRSP1, S::Model, F::Release, 228, {G::A, 263, 1}},
    {"ICRSP1", Int, Fix(8), C::NDRSP1, S::Model, F::Release, 229, {G::A, 264, 1}},
    {"IRESP1", Int, Fix(7), C::NDRSP1, S::Model, F::Release, 230, {G::A, 265, 1}},
    {"IRSP1A", Int, Fix(1), C::NDRS1A, S::Model, F::Release, 231, {G::A, 266, 1}},
    {"ND$", Int, Fix(1), C::NDRSP1, S::Model, F::DeletedByStage},
    {"IDRSP2", Int, Fix(2), C::NDRSP2, S::Model, F::Release, 232, {G::A, 267, 1}},
    {"ICRSP2", Int, Fix(8), C::NDRSP2, S::Model, F::Release, 233, {G::A, 268, 1}},
    {"IRESP2", Int, Fix(11), C::NDRSP2, S::Model, F::Release, 234, {G::A, 269, 1}},
    {"IRSP2D", Int, Fix(1), C::NDRS2D, S::Model, F::Release, 235, {G::A, 270, 1}},
    {"IRSP2T", Int, Fix(1), C::NDRS2T, S::Model, F::Release, 236, {G::A, 271, 1}},
    {"NX$", Int, Fix(8), C::NDRS2T, S::Model, F::DeletedByStage},
    {"IRSP2R", Int, Fix(2), C::NDRS2R, S::Model, F::Release, 237, {G::A, 272, 1}},
    {"IRSP2N", Int, Fix(2), C::NDRS2N, S::Model, F::Release, 238, {G::A, 273, 1}},
    {"IDRSPU", Int, Fix(2), C::NDRSPU, S::Model, F::Release, 239, {G::A, 274, 1}},
    {"ICRSPU", Int, Fix(8), C::NDRSPU, S::Model, F::Release, 240, {G::A, 275, 1}},
    {"RESPUB", Dbl, Fix(2), C::NDRSPU, S::Model, F::Release, 241, {G::A, 276, 3}},
    {"IDEQN", Int, Fix(2), C::NDEQN, S::Model, F::Release, 208, {G::A, 238, 1}},
    {"IEQATN", Int, Kw(10), C::NDEQN, S::Model, F::Release, 209, {G::A, 239, 1}},
    {"IDFNDX", Int, Fix(2), C::NFINDX, S::Model, F::Release, 210, {G::A, 240, 1}},
    {"IFINDX", Int, Kw(10), C::NFINDX, S::Model, F::Release, 211, {G::A, 241, 1}},
    {"JFINDX", Int, Fix(1), C::NFINDX, S::Model, F::Release, 212, {G::A, 242, 1}},
    {"IDDV", Int, Fix(2), C::NDV, S::Model, F::ReleaseTopoDelete, 217, {G::A, 252, 1}},
    {"RDV", Dbl, Fix(5), C::NDV, S::Model, F::ReleaseTopoDelete, 218, {G::A, 253, 3}},
    {"ICDV", Int, Fix(8), C::NDV, S::Model, F::ReleaseTopoDelete, 219, {G::A, 254, 1}},
    {"ILINK", Int, Fix(3), C::NLINK, S::Model, F::Release, 220, {G::A, 255, 1}},
    {"C0", Dbl, Fix(1), C::NLINK, S::Model, F::Release, 221, {G::A, 256, -3}},
    {"IDCI", Int, Fix(1), C::NLINKI, S::Model, F::Release, 222, {G::A, 257, -1}},
    {"RCI", Dbl, Fix(1), C::NLINKI, S::Model, F::Release, 223, {G::A, 258, -3}},
    {"RTABL", Dbl, Fix(1), C::NDTABL, S::Model, F::Release, 256, {G::A, 279, -3}},
    {"ICTABL", Int, Fix(8), C::NDTABL, S::Model, F::Release, 257, {G::A, 280, 1}},
    {"KWORK$", Int, Fix(9), C::NDTABL, S::Model, F::DeletedByStage},
    {"IDVGRD", Int, Fix(4), C::NDVGRD, S::Model, F::Release, 258, {G::A, 281, 1}},
    {"RDVGRD", Dbl, Fix(4), C::NDVGRD, S::Model, F::Release, 259, {G::A, 282, 3}},
    {"JDP1", Int, Fix(2), C::NDVP1, S::Model, F::Release, 272, {G::A, 295, 1}, {}, C::NDVP1J},
    {"JDP2", Int, Fix(2), C::NDVP2, S::Model, F::Release, 273, {G::A, 296, 1}, {}, C::NDVP2J},
    {"IDDP1", Int, Fix(2), C::NDVP1, S::Model, F::Release, 260, {G::A, 283, 1}},
    {"IDP1", Int, Fix(4), C::NDVP1, S::Model, F::Release, 261, {G::A, 284, 1}},
    {"RDP1", Dbl, Fix(4), C::NDVP1, S::Model, F::Release, 262, {G::A, 285, 3}},
    {"IDP1DV", Int, Fix(1), C::NDVP1D, S::Model, F::Release, 263, {G::A, 286, -1}},
    {"RDP1CI", Dbl, Fix(1), C::NDVP1D, S::Model, F::Release, 264, {G::A, 287, -3}},
    {"IDDP2", Int, Fix(2), C::NDVP2, S::Model, F::Release, 265, {G::A, 288, 1}},
    {"IDP2", Int, Fix(7), C::NDVP2, S::Model, F::Release, 266, {G::A, 289, 1}},
    {"RDP2", Dbl, Fix(3), C::NDVP2, S::Model, F::Release, 267, {G::A, 290, 3}},
    {"IDP2DV", Int, Fix(1), C::NDVP2D, S::Model, F::Release, 268, {G::A, 291, -1}},
    {"IDP2TB", Int, Fix(1), C::NDVP2T, S::Model, F::Release, 269, {G::A, 292, -1}},
    {"NC$", Int, Fix(8), C::NDVP2T, S::Model, F::DeletedByStage},
    {"IDDP3", Int, Fix(2), C::NDVP3, S::Model, F::Release, 270, {G::A, 293, 1}},
    {"IDP3", Int, Fix(5), C::NDVP3, S::Model, F::Release, 271, {G::A, 294, 1}},
    {"JDP3", Int, Fix(2), C::NDVP3, S::Model, F::Release, 274, {G::A, 297, 1}, {}, C::NDVP3J},
    {"RDP3", Dbl, Fix(8), C::NDVP3, S::Model, F::Release, 275, {G::A, 298, 3}},
    {"IDP3DV", Int, Fix(1), C::NDVP3D, S::Model, F::Release, 276, {G::A, 299, -1}},
    {"RDP3DV", Dbl, Fix(1), C::NDVP3D, S::Model, F::Release, 277, {G::A, 300, -3}},
    // Model arrays, step 10: grid continuation data, scalar dampers, masses and viscous dampers.
    {"IGMOVE", Int, Fix(2), C::NGMOVE, S::Model, F::Release, 281, {G::A, 303, 1}},
    {"RGMOVE", Dbl, Fix(7), C::NGMOVE, S::Model, F::Release, 282, {G::A, 304, 3}},
    {"IDDAMP", Int, Fix(3), C::NDAMP, S::Model, F::Release, 323, {G::A, 62, 1}},
    {"IDAMP1", Int, Fix(5), C::NDAMP, S::Model, F::Release, 324, {G::A, 63, 1}},
    {"IDMASS", Int, Fix(3), C::NMASS, S::Model, F::Release, 325, {G::A, 64, 1}},
    {"IMASS1", Int, Fix(5), C::NMASS, S::Model, F::Release, 326, {G::A, 65, 1}},
    {"IDVISC", Int, Fix(3), C::NVISC, S::Model, F::Release, 327, {G::A, 66, 1}},
    {"IVISC1", Int, Fix(3), C::NVISC, S::Model, F::Release, 328, {G::A, 67, 1}},
    // Model arrays, step 11: dynamic loads and tables.
    {"IAREA", Int, Fix(3), C::NDAREA, S::Model, F::Release, 329, {G::A, 217, 1}, {92}},
    {"DAREA", Dbl, Fix(1), C::NDAREA, S::Model, F::Release, 330, {G::A, 218, 3}, {93}},
    {"IDELAY", Int, Fix(3), C::NDELAY, S::Model, F::Release, 331, {G::A, 219, 1}, {94}},
    {"DELAY", Dbl, Fix(1), C::NDELAY, S::Model, F::Release, 332, {G::A, 220, 3}, {95}},
    {"IPHASE", Int, Fix(3), C::NPHASE, S::Model, F::Release, 333, {G::A, 221, 1}, {96}},
    {"DPHASE", Dbl, Fix(1), C::NPHASE, S::Model, F::Release, 334, {G::A, 222, 3}, {97}},
    {"IFREQ", Int, Fix(3), C::NFREQS, S::Model, F::Release, 335, {G::A, 209, 1}, {84}},
    {"FREQS", Dbl, Fix(1), C::LFREQS, S::Model, F::Release, 336, {G::A, 210, 3}, {85}},
    {"IFREQ1", Int, Fix(2), C::NFREQ1, S::Model, F::Release, 337, {G::A, 211, 1}, {86}},
    {"FREQ1", Dbl, Fix(2), C::NFREQ1, S::Model, F::Release, 338, {G::A, 212, 3}, {87}},
    {"IFREQ2", Int, Fix(2), C::NFREQ2, S::Model, F::Release, 339, {G::A, 213, 1}, {88}},
    {"FREQ2", Dbl, Fix(2), C::NFREQ2, S::Model, F::Release, 340, {G::A, 214, 3}, {89}},
    {"IRLOD1", Int, Fix(8), C::NRLOD1, S::Model, F::Release, 341, {G::A, 203, 1}, {78}},
    {"RLOAD1", Dbl, Fix(2), C::NRLOD1, S::Model, F::Release, 342, {G::A, 204, 3}, {79}},
    {"IRLOD2", Int, Fix(8), C::NRLOD2, S::Model, F::Release, 343, {G::A, 205, 1}, {80}},
    {"RLOAD2", Dbl, Fix(2), C::NRLOD2, S::Model, F::Release, 344, {G::A, 206, 3}, {81}},
    {"IRLOD3", Int, Fix(3), C::NRLOD3, S::Model, F::Release, 345, {G::A, 207, 1}, {82}},
    {"RLOAD3", Dbl, Fix(1), C::NRLOD3, S::Model, F::Release, 346, {G::A, 208, 3}, {83}},
    {"ITBDMP", Int, Fix(4), C::NTBDMP, S::Model, F::Release, 347, {G::A, 215, 1}, {90}},
    {"TABDMP", Dbl, Fix(2), C::LTBDMP, S::Model, F::Release, 348, {G::A, 216, 3}, {91}},
    {"ITABL1", Int, Fix(3), C::NTABL1, S::Model, F::Release, 349, {G::A, 223, 1}, {98}},
    {"TABLE1", Dbl, Fix(2), C::LTABL1, S::Model, F::Release, 350, {G::A, 224, 3}, {99}},
    {"ITABL2", Int, Fix(3), C::NTABL2, S::Model, F::Release, 351, {G::A, 225, 1}, {100}},
    {"RTABL2", Dbl, Fix(1), C::NTABL2, S::Model, F::Release, 352, {G::A, 226, 3}, {101}},
    {"TABLE2", Dbl, Fix(2), C::LTABL2, S::Model, F::Release, 353, {G::A, 227, 3}, {102}},
    {"ITABL3", Int, Fix(3), C::NTABL3, S::Model, F::Release, 354, {G::A, 228, 1}, {103}},
    {"RTABL3", Dbl, Fix(2), C::NTABL3, S::Model, F::Release, 355, {G::A, 229, 3}, {104}},
    {"TABLE3", Dbl, Fix(2), C::LTABL3, S::Model, F::Release, 356, {G::A, 230, 3}, {105}},
    {"ITABL4", Int, Fix(3), C::NTABL4, S::Model, F::Release, 357, {G::A, 231, 1}, {106}},
    {"RTABL4", Dbl, Fix(4), C::NTABL4, S::Model, F::Release, 358, {G::A, 232, 3}, {107}},
    {"TABLE4", Dbl, Fix(1), C::LTABL4, S::Model, F::Release, 359, {G::A, 233, 3}, {108}},
    // Model arrays, step 12: grid-variation groups and domains, RBE1, CBEAM.
    {"IDGBEM", Int, Fix(3), C::NBEAM, S::Model, F::Release, 30, {G::A, 5, 1}},
    {"IGBEAM", Int, Fix(8), C::NBEAM, S::Model, F::Release, 31, {G::A, 6, 1}},
    {"RGBEAM", Dbl, Fix(9), C::NBEAM, S::Model, F::Release, 32, {G::A, 7, 3}},
    {"IDRBE1", Int, Fix(2), C::NRBE1, S::Model, F::Release, 177, {G::A, 191, 1}},
    {"IRBE1", Int, Fix(4), C::NRBE1, S::Model, F::Release, 178, {G::A, 192, 1}},
    {"JRBE1I", Int, Fix(2), C::NRBE1I, S::Model, F::Release, 180, {G::A, 194, 1}},
    {"JRBE1", Int, Fix(2), C::NRBE1G, S::Model, F::Release, 179, {G::A, 193, 1}},
    {"IDVGRC", Int, Fix(12), C::NDVGRC, S::Model, F::Release, 283, {G::A, 305, 1}},
    {"RDVGRC", Dbl, Fix(4), C::NDVGRC, S::Model, F::Release, 284, {G::A, 306, 3}},
    {"IDOMN", Int, Fix(31), C::NDOMN, S::Model, F::Release, 285, {G::A, 307, 1}},
    {"IDOML", Int, Fix(1), C::NDOML, S::Model, F::Release, 286, {G::A, 308, 1}},
    {"IDOMDV", Int, Fix(1), C::NDOMDV, S::Model, F::Release, 287, {G::A, 309, 1}},
    // Model arrays, step 13: load and constraint-set combinations.
    {"ILOAD", Int, Fix(4), C::NLOAD, S::Model, F::Delete, 487, {G::B, 47, 1}, {109}},
    {"RLOAD", Dbl, Fix(1), C::NLOAD, S::Model, F::Delete, 488, {G::B, 48, 3}, {110}},
    {"ISLOAD", Int, Fix(1), C::NLOADI, S::Model, F::Delete, 489, {G::B, 50, 1}, {111}},
    {"RSLOAD", Dbl, Fix(1), C::NLOADI, S::Model, F::Delete, 490, {G::B, 49, 3}, {112}},
    {"ISPCAD", Int, Fix(4), C::NSPCAD, S::Model, F::Release, 392, {G::B, 51, 1}, {113}},
    {"ISPCAS", Int, Fix(1), C::NSPCAS, S::Model, F::Delete, 491, {G::B, 52, 1}, {114}},
    {"ISPCAH", Int, Fix(4), C::NSPCAH, S::Model, F::Delete, 492, {G::B, 53, 1}, {115}},
    {"ISPASH", Int, Fix(1), C::NSPASH, S::Model, F::Delete, 493, {G::B, 54, 1}, {116}},
    {"IMPCAD", Int, Fix(4), C::NMPCAD, S::Model, F::Delete, 494, {G::B, 55, 1}, {117}},
    {"IMPCAS", Int, Fix(1), C::NMPCAS, S::Model, F::Delete, 495, {G::B, 56, 1}, {118}},
    {"IMPCAH", Int, Fix(4), C::NMPCAH, S::Model, F::Delete, 496, {G::B, 57, 1}, {119}},
    {"IMPASH", Int, Fix(1), C::NMPASH, S::Model, F::Delete, 497, {G::B, 58, 1}, {120}},
    // Model arrays, step 14: topology, buckling loadcases, design-variable sets, transient loads.
    {"TLOAD1", Dbl, Fix(1), C::NTLOD1, S::Model, F::Release, 420, {G::B, 60, 3}, {126}},
    {"ILDLOD", Int, Fix(1), C::NDLODL, S::Model, F::Release, 424, {G::B, 64, 1}, {127}},
    {"RLDLOD", Dbl, Fix(1), C::NDLODL, S::Model, F::Release, 425, {G::B, 65, 3}, {128}},
    {"RTSTPN", Dbl, Fix(1), C::NTSTPN, S::Model, F::Release, 431, {G::B, 70, 3}, {129}},
    {"ITLOD1", Int, Fix(8), C::NTLOD1, S::Model, F::Release, 419, {G::B, 59, 1}, {130}},
    {"ITLOD2", Int, Fix(7), C::NTLOD2, S::Model, F::Release, 421, {G::B, 61, 1}, {131}},
    {"TLOAD2", Dbl, Fix(7), C::NTLOD2, S::Model, F::Release, 422, {G::B, 62, 3}, {132}},
    {"IDLODS", Int, Fix(3), C::NDLODS, S::Model, F::Release, 423, {G::B, 63, 1}, {133}},
    {"ILSEQ", Int, Fix(4), C::NLSEQ, S::Model, F::Release, 427, {G::B, 67, 1}, {134}},
    {"ITSTEP", Int, Fix(3), C::NTSTEP, S::Model, F::Release, 429, {G::B, 68, 1}, {135}},
    {"ITSTPN", Int, Fix(2), C::NTSTPN, S::Model, F::Release, 430, {G::B, 69, 1}, {136}},
    {"INCOND", Int, Fix(3), C::NINCON, S::Model, F::Release, 433, {G::B, 71, 1}, {137}},
    {"TINCON", Dbl, Fix(2), C::NINCON, S::Model, F::Release, 434, {G::B, 72, 3}, {138}},
    {"IBKLOD", Int, Kw(25), C::NBKLOD, S::Model, F::Release, 360},
    {"RBKLOD", Dbl, Fix(2), C::NBKLOD, S::Model, F::Release, 361},
    {"IDV", Int, Fix(1), C::NDV, S::Model, F::Release, 367},
    {"IDVST", Int, Fix(3), C::NDVST, S::Model, F::Release, 362, {G::A, 244, 1}, {122}},
    {"DVSET", Dbl, Fix(1), C::NDVSTV, S::Model, F::Release, 363, {G::A, 245, 3}, {123}},
    {"IDVST1", Int, Fix(2), C::NDVST1, S::Model, F::Release, 364, {G::A, 246, 1}, {124}},
    {"DVSET1", Dbl, Fix(3), C::NDVST1, S::Model, F::Release, 365, {G::A, 247, 3}, {125}},
    {"IDDVST", Int, Fix(2), C::NDDVST, S::Model, F::Release, 366, {G::A, 243, 1}, {121}},
    {"IDTSYM", Int, Fix(4), C::NTSYM, S::Model, F::Release, 393, {G::B, 22, 1}},
    {"IDTS1", Int, Fix(3), C::NTSYM1, S::Model, F::Release, 394, {G::B, 23, 1}},
    {"ITSYM1", Int, Fix(9), C::NTSYM1, S::Model, F::Release, 395, {G::B, 24, 1}},
    {"RTSYM1", Dbl, Fix(7), C::NTSYM1, S::Model, F::Release, 396, {G::B, 25, 3}},
    {"IDTS2", Int, Fix(3), C::NTSYM2, S::Model, F::Release, 397, {G::B, 26, 1}},
    {"ITSYM2", Int, Fix(7), C::NTSYM2, S::Model, F::Release, 398, {G::B, 27, 1}},
    {"RTSYM2", Dbl, Fix(16), C::NTSYM2, S::Model, F::Release, 399, {G::B, 28, 3}},
    {"IDTS3", Int, Fix(3), C::NTSYM3, S::Model, F::Release, 400, {G::B, 29, 1}},
    {"ITSYM3", Int, Fix(7), C::NTSYM3, S::Model, F::Release, 401, {G::B, 30, 1}},
    {"RTSYM3", Dbl, Fix(7), C::NTSYM3, S::Model, F::Release, 402, {G::B, 31, 3}},
    {"IDDMT", Int, Fix(2), C::NTPROP, S::Model, F::Release, 403, {G::B, 32, 1}},
    {"IDMT", Int, Fix(15), C::NTPROP, S::Model, F::Release, 404, {G::B, 33, 1}},
    {"RDMT", Dbl, Fix(18), C::NTPROP, S::Model, F::Release, 405, {G::B, 34, 3}},
    {"ITRS1A", Int, Fix(1), C::NTRS1A, S::Model, F::Release, 406, {G::B, 35, 1}},
    {"IDTRS1", Int, Fix(2), C::NTRES1, S::Model, F::Release, 407, {G::B, 36, 1}},
    {"ICTRS1", Int, Fix(8), C::NTRES1, S::Model, F::Release, 408, {G::B, 37, 1}},
    {"ITRES1", Int, Fix(7), C::NTRES1, S::Model, F::Release, 409, {G::B, 38, 1}},
    {"ITOBJ", Int, Fix(5), C::None, S::Model, F::Release, 410, {G::B, 39, 1, 0, W::Topology}},
    {"ITCOBJ", Int, Fix(8), C::None, S::Model, F::Release, 411, {G::B, 40, 1, 0, W::Topology}},
    {"IINDEX", Int, Fix(4), C::NTINDX, S::Model, F::Release, 412, {G::B, 41, 1}},
    {"RINDEX", Dbl, Fix(2), C::NTINDX, S::Model, F::Release, 413, {G::B, 42, 3}},
    {"ITCONS", Int, Fix(2), C::NTCONS, S::Model, F::Release, 414, {G::B, 43, 1}},
    {"ITBND", Int, Fix(2), C::NTBND, S::Model, F::Release, 415, {G::B, 44, 1}},
    {"ITBOUN", Int, Fix(1), C::NTBOUN, S::Model, F::Release, 416, {G::B, 45, 1}},
    {"RTBOUN", Dbl, Fix(2), C::NTBOUN, S::Model, F::Release, 417, {G::B, 46, 3}},
    // Model arrays, step 15: scalar-point list, PROPSET items.
    {"ISPNT", Int, Fix(1), C::NSPIDS, S::Model, F::DeletedByStage},
    {"IPRSET", Int, Fix(3), C::NPRSET, S::Model, F::Release, 370},
    // Model arrays, step 16: topography groups, design splits and selections, DEFORM.
    {"JDEFME", Int, Fix(2), C::NDEFME, S::Model, F::Release, 436, {}, {54}},
    {"RDEFME", Dbl, Fix(1), C::NDEFME, S::Model, F::Release, 437, {}, {55}},
    {"ITPGRP", Int, Fix(25), C::NTPGRP, S::Model, F::Release, 296, {G::A, 310, 1}},
    {"RTPGRP", Dbl, Fix(18), C::NTPGRP, S::Model, F::Release, 297, {G::A, 311, 3}},
    {"ITPGRL", Int, Fix(8), C::NTPGRP, S::Model, F::Release, 298, {G::A, 312, 1}},
    {"ITPGRD", Int, Fix(1), C::NTPGRD, S::Model, F::Release, 299, {G::A, 313, 1}, {154}},
    {"ITPGRN", Int, Fix(1), C::NTPGRN, S::Model, F::Release, 300, {G::A, 314, 1}, {155}},
    {"IDDSPL", Int, Fix(2), C::NDSPLT, S::Model, F::Release, 242, {G::B, 85, 1}},
    {"IDSPLT", Int, Fix(20), C::NDSPLT, S::Model, F::Release, 243, {G::B, 86, 1}},
    {"RDSPLT", Dbl, Fix(3), C::NDSPLT, S::Model, F::Release, 244, {G::B, 87, 3}},
    {"IDSPLL", Int, Fix(8), C::NDSPLT, S::Model, F::Release, 245},
    {"IDSPDV", Int, Fix(1), C::NDSPDV, S::Model, F::Release, 246, {G::B, 88, 1}},
    {"IDSPNV", Int, Fix(1), C::NDSPNV, S::Model, F::Release, 247, {G::B, 89, 1}},
    {"IDSPLK", Int, Fix(1), C::NDSPLK, S::Model, F::Release, 248, {G::B, 90, 1}},
    {"IDDSLC", Int, Fix(2), C::NDSLCT, S::Model, F::Release, 249, {G::B, 91, 1}},
    {"ICDSLC", Int, Fix(8), C::NDSLCT, S::Model, F::Release, 250, {G::B, 92, 1}},
    {"IDSLCT", Int, Fix(4), C::NDSLCT, S::Model, F::Release, 251, {G::B, 93, 1}},
    {"RDSLCT", Dbl, Fix(2), C::NDSLCT, S::Model, F::Release, 252, {G::B, 94, 3}},
    {"IDSLCV", Int, Fix(1), C::NDSLCV, S::Model, F::Release, 253, {G::B, 95, 1}},
    // Model arrays, step 17: CBUSH, direct matrix input.
    {"IDBUSH", Int, Fix(3), C::NBUSH, S::Model, F::Release, 371, {G::A, 315, 1}},
    {"IBUSH", Int, Fix(6), C::NBUSH, S::Model, F::Release, 372, {G::A, 316, 1}},
    {"RBUSH", Dbl, Fix(7), C::NBUSH, S::Model, F::Release, 373, {G::A, 317, 3}},
    {"IMIGK", Int, Fix(5), C::NMIGK, S::Model, F::Release, 442, {G::B, 73, 1}},
    {"IMIGKL", Int, Fix(2), C::NMIGKL, S::Model, F::Release, 443, {G::B, 77, 1}},
    {"RMIGKL", Dbl, Fix(1), C::NMIGKL, S::Model, F::Release, 444, {G::B, 81, 3}},
    {"IMIGE", Int, Fix(5), C::NMIGE, S::Model, F::Release, 445, {G::B, 74, 1}},
    {"IMIGEL", Int, Fix(2), C::NMIGEL, S::Model, F::Release, 446, {G::B, 78, 1}},
    {"RMIGEL", Dbl, Fix(2), C::NMIGEL, S::Model, F::Release, 447, {G::B, 82, 3}},
    {"IMIGM", Int, Fix(5), C::NMIGM, S::Model, F::Release, 448, {G::B, 75, 1}},
    {"IMIGML", Int, Fix(2), C::NMIGML, S::Model, F::Release, 449, {G::B, 79, 1}},
    {"RMIGML", Dbl, Fix(1), C::NMIGML, S::Model, F::Release, 450, {G::B, 83, 3}},
    {"IMIGP", Int, Fix(5), C::NMIGP, S::Model, F::Release, 451, {G::B, 76, 1, 4}},
    {"IMIGPL", Int, Fix(2), C::NMIGPL, S::Model, F::Release, 452, {G::B, 80, 1, 1}},
    {"RMIGPL", Dbl, Fix(1), C::NMIGPL, S::Model, F::Release, 453, {G::B, 84, 3}},
    // Model arrays, step 18: random response, non-structural mass.
    {"INSM", Int, Fix(3), C::NNSM, S::Model, F::Release, 465, {G::B, 106, 1}, {146}},
    {"JNSM", Int, Fix(1), C::NNSMV, S::Model, F::Release, 466, {G::B, 107, 1}, {147}},
    {"RNSM", Dbl, Fix(1), C::NNSMV, S::Model, F::Release, 467, {G::B, 108, 3}, {148}},
    {"INSML", Int, Fix(3), C::NNSML, S::Model, F::Release, 468, {G::B, 109, 1}, {149}},
    {"JNSML", Int, Fix(1), C::NNSMLV, S::Model, F::Release, 469, {G::B, 110, 1}, {150}},
    {"RNSML", Dbl, Fix(1), C::NNSML, S::Model, F::Release, 470, {G::B, 111, 3}, {151}},
    {"INSMAD", Int, Fix(4), C::NSMADD, S::Model, F::Release, 471, {G::B, 112, 1}, {152}},
    {"INSMAS", Int, Fix(1), C::NNSMAS, S::Model, F::Release, 472, {G::B, 113, 1}, {153}},
    {"IRNDPS", Int, Fix(4), C::NRNDPS, S::Model, F::Release, 457, {G::B, 99, 1}, {139}},
    {"RANDPS", Dbl, Fix(2), C::NRNDPS, S::Model, F::Release, 461, {G::B, 103, 3}, {143}},
    {"IRNDT1", Int, Fix(2), C::NRNDT1, S::Model, F::Release, 458, {G::B, 100, 1}, {140}},
    {"RANDT1", Dbl, Fix(2), C::NRNDT1, S::Model, F::Release, 462, {G::B, 104, 3}, {144}},
    {"ITRND1", Int, Fix(5), C::NTRND1, S::Model, F::Release, 460, {G::B, 102, 1}, {142}},
    {"RTRND1", Dbl, Fix(2), C::LTRND1, S::Model, F::Release, 463, {G::B, 105, 3}, {145}},
    {"IRCROS", Int, Fix(8), C::NCROSS, S::Model, F::Release, 459, {G::B, 101, 1}, {141}},
    // Arrays of the run initialisation.
    {"RLIMIT", Dbl, Fix(288), C::None, S::RunInit, F::Release, 321},
    {"PLIMIT", Dbl, Fix(144), C::None, S::RunInit, F::Release, 322},
    // Arrays of the executive stage.
    {"K2UUI", Int, Fix(60), C::NK2UU, S::Executive, F::ReleasedByStage},
    {"M2UUI", Int, Fix(60), C::NM2UU, S::Executive, F::ReleasedByStage},
    {"IDESLR", Int, Fix(5), C::NESLR, S::Executive, F::Release, 473},
    {"IESLCL", Int, Fix(1), C::NESLCL, S::Executive, F::Release, 475},
    {"IWORK$", Int, kByStage, C::None, S::Executive, F::DeletedByStage},
    // Arrays of the solution-control stage.
    {"ICARD$", Int, kByStage, C::None, S::SolutionControl, F::DeletedByStage},
    {"IDSET", Int, Fix(2), C::NSET, S::SolutionControl, F::Release, 288},
    {"ISET", Int, Fix(2), C::NSET, S::SolutionControl, F::Release, 289},
    {"JSET", Int, Fix(1), C::LSET, S::SolutionControl, F::Release, 290},
    {"IDSUB", Int, Fix(2), C::NSUB, S::SolutionControl, F::Release, 291},
    {"ISUB", Int, Kw(16), C::NSUB, S::SolutionControl, F::Release, 292},
    {"ISUB2", Int, Kw(26), C::NSUB, S::SolutionControl, F::ReleaseDelete, 293},
    {"IDSUBC", Int, Fix(2), C::NSUBC, S::SolutionControl, F::Release, 294},
    {"ISUBC", Int, Kw(17), C::NSUBC, S::SolutionControl, F::Release, 295},
    {"SEQI$", Dbl, Per(C::NSUBC), C::NSUB, S::SolutionControl, F::DeletedByStage},
    {"KSET$", Int, kByStage, C::None, S::SolutionControl, F::DeletedByStage},
    {"IDISSP", Int, Fix(2), C::NDISSP, S::SolutionControl, F::ReleasedByStage},
    {"RDISSP", Dbl, Fix(3), C::NDISSP, S::SolutionControl, F::ReleasedByStage},
    {"IDVBAS", Int, Fix(2), C::NDVBAS, S::SolutionControl, F::ReleasedByStage},
    {"RDVBAS", Dbl, Fix(2), C::NDVBAS, S::SolutionControl, F::ReleasedByStage},
    {"IARIB", Int, Fix(2), C::NARIB, S::SolutionControl, F::Release, 368},
    {"RARIB", Dbl, Fix(5), C::NARIB, S::SolutionControl, F::Release, 369},
    {"IK2GG", Int, Fix(15), C::NTK2GG, S::SolutionControl, F::Release, 438},
    {"IK2PP", Int, Fix(15), C::NTK2PP, S::SolutionControl, F::Release, 439},
    {"IM2GG", Int, Fix(15), C::NTM2GG, S::SolutionControl, F::Release, 440},
    {"IP2G", Int, Fix(15), C::NTP2G, S::SolutionControl, F::Release, 441},
    {"IDMIG", Int, Fix(10), C::NMIGS, S::SolutionControl, F::Delete, 498},
    {"IDNSM", Int, Fix(2), C::NNSMSL, S::SolutionControl, F::Release, 464},
    {"IESLOD", Int, Fix(3), C::NESLOD, S::SolutionControl, F::Release, 474},
    {"IESLDL", Int, Fix(1), C::NESLDL, S::SolutionControl, F::Release, 476},
    {"IDECHO", Int, Fix(187), C::None, S::SolutionControl, F::ReleasedByStage},
    {"IDPRM", Int, Fix(100), C::None, S::SolutionControl, F::ReleasedByStage},
    {"IGFLAG", Int, kByStage, C::None, S::SolutionControl, F::DeletedByStage},
    {"INTSPC", Int, Fix(4), C::NINTSP, S::SolutionControl, F::DeletedByStage},
    {"IDSPC1", Int, Fix(3), C::NSPCS, S::SolutionControl, F::Release, 301, {G::B, 1, 1}},
    {"IDMPC", Int, Fix(3), C::NMPCS, S::SolutionControl, F::Release, 302, {G::B, 2, 1}},
    {"IDASET", Int, Fix(3), C::NASETS, S::SolutionControl, F::Release, 308, {G::B, 3, 1}},
    {"IDLOAD", Int, Fix(3), C::NTLODS, S::SolutionControl, F::Release, 303, {G::B, 5, 1}},
    {"IDTEMP", Int, Fix(3), C::NTEMPS, S::SolutionControl, F::Release, 306, {G::B, 6, 1}},
    {"IDGRAV", Int, Fix(3), C::NGRAVS, S::SolutionControl, F::Release, 304, {G::B, 7, 1}},
    {"IDEIGR", Int, Fix(3), C::NEIGRS, S::SolutionControl, F::Release, 307, {G::B, 10, 1}},
    {"IDCENT", Int, Fix(3), C::NCENTS, S::SolutionControl, F::Release, 305, {G::B, 9, 1}},
    {"IDDEFM", Int, Fix(3), C::NDEFMS, S::SolutionControl, F::Release, 435, {G::B, 11, 1}},
    {"IDHSPC", Int, Fix(3), C::NHSPCS, S::SolutionControl, F::Release, 310, {G::B, 12, 1}},
    {"IDHMPC", Int, Fix(3), C::NHMPCS, S::SolutionControl, F::Release, 311, {G::B, 13, 1}},
    {"IDHEAT", Int, Fix(3), C::NHEAT, S::SolutionControl, F::Release, 312, {G::B, 14, 1}},
    {"IDDLOA", Int, Fix(3), C::NDLOAD, S::SolutionControl, F::Release, 313, {G::B, 15, 1}},
    {"IDFREQ", Int, Fix(3), C::NFQSET, S::SolutionControl, F::Release, 314, {G::B, 16, 1}},
    {"IDTDMP", Int, Fix(3), C::NTDSET, S::SolutionControl, F::Release, 315, {G::B, 17, 1}},
    {"IDQSET", Int, Fix(3), C::NQSETS, S::SolutionControl, F::Release, 309, {G::B, 4, 1}},
    {"IDLSEQ", Int, Fix(3), C::NLSEQS, S::SolutionControl, F::Release, 426, {G::B, 66, 1}},
    {"IDINCD", Int, Fix(3), C::NICONS, S::SolutionControl, F::Release, 432},
    {"IDTSTP", Int, Fix(3), C::NTSTPS, S::SolutionControl, F::Release, 428},
    {"IDDLDS", Int, Fix(3), C::NDLDS, S::SolutionControl, F::Release, 418},
    {"IDRAND", Int, Fix(3), C::NLLRDM, S::SolutionControl, F::Release, 454, {G::B, 96, 1}},
    {"IDRCRS", Int, Fix(3), C::NRCRS, S::SolutionControl, F::Release, 455, {G::B, 97, 1}},
    // Arrays of the bulk prescan stage.
    {"IOPRM", Int, Fix(60), C::None, S::Prescan, F::Release, 224, {G::A, 259, -1, 1}},
    {"ROPRM", Dbl, Fix(60), C::None, S::Prescan, F::Release, 225, {G::A, 260, -3, 1}},
    {"KIOPRM", Int, Fix(60), C::None, S::Prescan, F::Release, 226, {G::A, 261, -1, 1}},
    {"KROPRM", Int, Fix(60), C::None, S::Prescan, F::Release, 227, {G::A, 262, -1, 1}},
    {"IAPPRX", Int, Kw(9), C::None, S::Prescan, F::Release, 280},
    {"IDELOD", Int, Fix(3), C::NELODS, S::Prescan, F::Delete, 478},
    {"IDEGRV", Int, Fix(3), C::NEGRAV, S::Prescan, F::Delete, 479},
    {"IDDARE", Int, Fix(3), C::NAREAS, S::Prescan, F::Release, 316, {G::B, 18, 1}},
    {"IDDELY", Int, Fix(3), C::NDELYS, S::Prescan, F::Release, 317, {G::B, 19, 1}},
    {"IDDPHS", Int, Fix(3), C::NPHASS, S::Prescan, F::Release, 318, {G::B, 20, 1}},
    {"IDETEM", Int, Fix(3), C::NETEMP, S::Prescan, F::Delete, 485},
    {"IDLLOD", Int, Fix(3), C::NELOAD, S::Prescan, F::Delete, 480},
    {"IDSPCA", Int, Fix(3), C::NESPCA, S::Prescan, F::Delete, 481},
    {"IDHSPA", Int, Fix(3), C::NESPAH, S::Prescan, F::Delete, 482},
    {"IDMPCA", Int, Fix(3), C::NEMPCA, S::Prescan, F::Delete, 483},
    {"IDHMPA", Int, Fix(3), C::NEMPAH, S::Prescan, F::Delete, 484},
    {"IDTRT1", Int, Fix(3), C::NTRT1S, S::Prescan, F::Release, 456, {G::B, 98, 1}},
    {"IDDTBL", Int, Fix(4), C::NTABLS, S::Prescan, F::Release, 319, {G::B, 21, 1}},
    {"ISPONT", Int, Fix(1), C::NSPNTS, S::Prescan, F::Release, 5, {G::A, 125, 1}},
    {"ISCRN", Int, Fix(20), C::None, S::Prescan, F::Release, 254, {G::A, 277, 1, 1}},
    {"RSCRN", Dbl, Fix(20), C::None, S::Prescan, F::Release, 255, {G::A, 278, -3, 1}},
    {"LEP$", Int, Fix(3), C::NBGRAV, S::Prescan, F::DeletedByStage, 0, {G::B, 8, 1}},
    {"JWORK$", Int, kByStage, C::None, S::Prescan, F::DeletedByStage},
    {"LWORK$", Int, kByStage, C::None, S::Prescan, F::DeletedByStage},
    {"IDPRSD", Int, Fix(3), C::NPRSDS, S::Prescan, F::Release, 320},
    {"ILIMIT", Int, Fix(288), C::None, S::Prescan, F::Delete, 486},
    // Arrays of the steps after reading.
    {"IDCMP4", Int, Fix(3), C::NCOMP4, S::PostRead, F::Release, 50, {G::A, 56, 1}},
    {"ICOMP4", Int, Fix(6), C::NCOMP4, S::PostRead, F::Release, 49, {G::A, 57, 1}},
    {"RCOMP4", Dbl, Fix(2), C::NCOMP4, S::PostRead, F::Release, 48, {G::A, 58, 3}},
    {"IDCMP3", Int, Fix(3), C::NCOMP3, S::PostRead, F::Release, 53, {G::A, 59, 1}},
    {"ICOMP3", Int, Fix(5), C::NCOMP3, S::PostRead, F::Release, 52, {G::A, 60, 1}},
    {"RCOMP3", Dbl, Fix(2), C::NCOMP3, S::PostRead, F::Release, 51, {G::A, 61, 3}},
    // Arrays of the set-table stage.
    {"IDMPCT", Int, kByStage, C::None, S::SetTables, F::DeletedByStage},
    {"IDHMPT", Int, kByStage, C::None, S::SetTables, F::DeletedByStage},
    // Arrays of the loadcase cross-reference stage.
    {"IGFREQ", Int, Fix(2), C::NFQSET, S::LoadcaseXref, F::Release, 388},
    {"RGFREQ", Dbl, Fix(1), C::LGFREQ, S::LoadcaseXref, F::Release, 389},
    {"IGDVST", Int, Fix(2), C::NDDVST, S::LoadcaseXref, F::Release, 390},
    {"RGDVST", Dbl, Fix(1), C::LGDVST, S::LoadcaseXref, F::Release, 391},
    {"IBCDEF", Int, Kw(21), C::NBCDEF, S::LoadcaseXref, F::Release, 378},
    {"ISTLOD", Int, Kw(2), C::NSTLOD, S::LoadcaseXref, F::Release, 379},
    {"IDYLOD", Int, Kw(3), C::NDYLOD, S::LoadcaseXref, F::Release, 380},
    {"RDYLOD", Dbl, Fix(2), C::NDYLOD, S::LoadcaseXref, F::Release, 381},
    {"ILODPT", Int, Fix(2), C::NSUB, S::LoadcaseXref, F::Release, 382},
    {"SEQ", Dbl, Per(C::NSUBC), C::NSTLOD, S::LoadcaseXref, F::Release, 377},
    {"IHTLOD", Int, Kw(18), C::NHTLOD, S::LoadcaseXref, F::Release, 383},
    {"IHBCDF", Int, Fix(4), C::NHBCDF, S::LoadcaseXref, F::Release, 384},
    {"IDDLOD", Int, Kw(19), C::NDDLOD, S::LoadcaseXref, F::Release, 385},
    {"IDMLOD", Int, Kw(20), C::NDMLOD, S::LoadcaseXref, F::Release, 386},
    {"IRDLOD", Int, Kw(24), C::NRDLOD, S::LoadcaseXref, F::Release, 387},
    // Arrays of the design cross-reference stage.
    {"IWK", Int, kByStage, C::None, S::DesignXref, F::DeletedByStage},
    {"C0W$", Dbl, Fix(1), C::NLINK, S::DesignXref, F::DeletedByStage},
};

// The rows of the unreferenced-entry report: the printed name (right-aligned
// in eight columns by kv1245), the count of the kind and, for the
// constraint kinds, the heat count whose stored count adds to the kept ones.
struct UnreferencedRow {
    std::string_view printed;
    Cnt count;
    Cnt heat;
};
constexpr UnreferencedRow kUnreferenced[] = {
    {"LOAD", C::NLOAD, C::None},       {"SPCADD", C::NSPCAD, C::None},
    {"SPCADD", C::NSPCAH, C::None},    {"MPCADD", C::NMPCAD, C::None},
    {"MPCADD", C::NMPCAH, C::None},    {"MOMENT", C::NMOMT, C::None},
    {"MOMENT1", C::NMOMT1, C::None},   {"FORCE ", C::NFORC, C::None},
    {"FORCE1", C::NFORC1, C::None},    {"PLOADA", C::NPLODA, C::None},
    {"PLOADX1", C::NPLODX, C::None},   {"PLOAD1", C::NPLOD1, C::None},
    {"PLOAD2", C::NPLOD2, C::None},    {"PLOAD4", C::NPLOD4, C::None},
    {"PLOAD5", C::NPLOD5, C::None},    {"GRAV  ", C::NGRAV, C::None},
    {"RFORCE", C::NCENT, C::None},     {"TEMP  ", C::NTEMP, C::None},
    {"TEMPD ", C::NDTEMP, C::None},    {"DEFORM", C::NDEFME, C::None},
    {"SPC/SPC1", C::NSPC1, C::NHSPC1}, {"MPC   ", C::NMPC, C::NHMPC},
    {"SPCD  ", C::NSPCD, C::NHSPCD},   {"SPC", C::NSPC2, C::NHSPC2},
    {"ASET2/3", C::NASET, C::None},    {"QSET2/3", C::NQSET, C::None},
    {"EIGR  ", C::NEIGR, C::None},     {"QBDY1 ", C::NQBDY1, C::None},
    {"QBDY2 ", C::NQBDY2, C::None},    {"QHBDY ", C::NQHBDY, C::None},
    {"QVECT ", C::NQVECT, C::None},    {"QVOL  ", C::NQVOL, C::None},
    {"RLOAD1", C::NRLOD1, C::None},    {"RLOAD2", C::NRLOD2, C::None},
    {"RLOAD3", C::NRLOD3, C::None},    {"FREQ", C::NFREQS, C::None},
    {"FREQ1", C::NFREQ1, C::None},     {"FREQ2", C::NFREQ2, C::None},
    {"TABDMP1", C::NTBDMP, C::None},   {"DAREA", C::NDAREA, C::None},
    {"DELAY", C::NDELAY, C::None},     {"DPHASE", C::NPHASE, C::None},
    {"TABLED1", C::NTABL1, C::None},   {"TABLED2", C::NTABL2, C::None},
    {"TABLED3", C::NTABL3, C::None},   {"TABLED4", C::NTABL4, C::None},
};

// The count summary: eleven groups, each a heading and count lines (the
// label, then the count and its stored count).
struct SummaryLine {
    std::string_view label;
    Cnt count;
};
struct SummaryGroup {
    std::string_view heading;
    std::span<const SummaryLine> lines;
};
constexpr SummaryLine kSummary1[] = {
    {" NDTEMP , INTMPD = ", C::NDTEMP}, {" NTEMP  , INTEMP = ", C::NTEMP},
    {" NFORC  , INFORC = ", C::NFORC},  {" NFORC1 , INFRC1 = ", C::NFORC1},
    {" NMOMT  , INMOMT = ", C::NMOMT},  {" NMOMT1 , INMOM1 = ", C::NMOMT1},
    {" NGRAV  , INGRAV = ", C::NGRAV},  {" NPLOD1 , INPLD1 = ", C::NPLOD1},
    {" NPLODA , INPLDA = ", C::NPLODA}, {" NPLODX , INPLDX = ", C::NPLODX},
    {" NPLOD2 , INPLD2 = ", C::NPLOD2}, {" NPLD2G , INPL2G = ", C::NPLD2G},
    {" NPLOD4 , INPLD4 = ", C::NPLOD4}, {" NPLOD5 , INPLD5 = ", C::NPLOD5},
    {" NPLD5G , INPL5G = ", C::NPLD5G}, {" NCENT  , INCENT = ", C::NCENT},
    {" NDEFME , INDFME = ", C::NDEFME},
};
constexpr SummaryLine kSummary2[] = {
    {" NQBDY1 , INQBD1 = ", C::NQBDY1}, {" LQBDY1 , JNQBD1 = ", C::LQBDY1},
    {" NQBDY2 , INQBD2 = ", C::NQBDY2}, {" NQHBDY , INQHBD = ", C::NQHBDY},
    {" NQVECT , INQVEC = ", C::NQVECT}, {" LQVECT , JNQVEC = ", C::LQVECT},
    {" NQVOL  , INQVOL = ", C::NQVOL},  {" LQVOL  , JNQVOL = ", C::LQVOL},
};
constexpr SummaryLine kSummary3[] = {
    {"  NEIGR , INEIGR = ", C::NEIGR}, {"  NEIGRL, INEIGL = ", C::NEIGRL},
};
constexpr SummaryLine kSummary4[] = {
    {"  NSPC1   , INSPC1 ", C::NSPC1}, {"  NSPCGD  , INSPCG ", C::NSPCGD},
    {"  NSPCD   , INSPCD ", C::NSPCD}, {"  NSPCDG  , INSPDG ", C::NSPCDG},
    {"  NMPC    , INMPC, ", C::NMPC},  {"  NMPCG   , INMPCG ", C::NMPCG},
    {"  NSPC2   , INSPC2 ", C::NSPC2},
};
constexpr SummaryLine kSummary5[] = {{"  NRBE3G   , INRB3G ", C::NRBE3G}};
constexpr SummaryLine kSummary6[] = {
    {"  NASET   , INASET ", C::NASET}, {"  NASETG  , INASTG ", C::NASETG},
};
constexpr SummaryLine kSummary7[] = {
    {"  NQSET   , INQSET ", C::NQSET}, {"  NQSETG  , INQSTG ", C::NQSETG},
};
constexpr SummaryLine kSummary8[] = {
    {"  NHSPC1  , IMSPC1 ", C::NHSPC1}, {"  NHSPCG  , IMSPCG ", C::NHSPCG},
    {"  NHSPCD  , IMSPCD ", C::NHSPCD}, {"  NHSPDG  , IMSPDG ", C::NHSPDG},
    {"  NHMPC   , IMMPC  ", C::NHMPC},  {"  NHMPCG  , IMMPCG ", C::NHMPCG},
    {"  NHSPC2  , IMSPC2 ", C::NHSPC2},
};
constexpr SummaryLine kSummary9[] = {
    {"  NRLOD1  , INRLD1 ", C::NRLOD1}, {"  NRLOD2  , INRLD2 ", C::NRLOD2},
    {"  NRLOD3  , INRLD3 ", C::NRLOD3}, {"  NFREQS  , INFRQS ", C::NFREQS},
    {"  NFREQ1  , INFRQ1 ", C::NFREQ1}, {"  NFREQ2  , INFRQ2 ", C::NFREQ2},
    {"  NTBDMP  , INTBDP ", C::NTBDMP}, {"  NDAREA  , INDARA ", C::NDAREA},
    {"  NDELAY  , INDELY ", C::NDELAY}, {"  NPHASE  , INPHSE ", C::NPHASE},
    {"  NTABL1  , INTBL1 ", C::NTABL1}, {"  NTABL2  , INTBL2 ", C::NTABL2},
    {"  NTABL3  , INTBL3 ", C::NTABL3}, {"  NTABL4  , INTBL4 ", C::NTABL4},
};
constexpr SummaryLine kSummary10[] = {
    {"  LFREQS  , JLFRQS ", C::LFREQS}, {"  LTBDMP  , JLTBDP ", C::LTBDMP},
    {"  LTABL1  , JLTBL1 ", C::LTABL1}, {"  LTABL2  , JLTBL2 ", C::LTABL2},
    {"  LTABL3  , JLTBL3 ", C::LTABL3}, {"  LTABL4  , JLTBL4 ", C::LTABL4},
};
constexpr SummaryLine kSummary11[] = {
    {"  NTLOD1  , INDLD1 ", C::NTLOD1}, {"  NTLOD2  , INDLD2 ", C::NTLOD2},
    {"  NDLODS  , INDLOD ", C::NDLODS}, {"  NDLODL  , INDLST ", C::NDLODL},
    {"  NLSEQ   , INLSEQ ", C::NLSEQ},  {"  NTSTEP  , INSTEP ", C::NTSTEP},
    {"  NTSTPN  , INSTPL ", C::NTSTPN}, {"  NINCON  , INTIC  ", C::NINCON},
    {"  NRNDPS  , INRDPS ", C::NRNDPS}, {"  NRNDT1  , INRDT1 ", C::NRNDT1},
    {"  NCROSS  , INRCRS ", C::NCROSS}, {"  NTRND1  , INTR1  ", C::NTRND1},
    {"  LTRND1  , JLTRD1 ", C::LTRND1},
};
constexpr std::string_view kWide = "  TOTAL      ACTIVE";
constexpr SummaryGroup kSummary[] = {
    {" TOTAL    ACTIVE ", kSummary1}, {"  TOTAL   ACTIVE", kSummary2},
    {"  TOTAL   ACTIVE", kSummary3},  {kWide, kSummary4},
    {kWide, kSummary5},               {kWide, kSummary6},
    {kWide, kSummary7},               {kWide, kSummary8},
    {kWide, kSummary9},               {kWide, kSummary10},
    {kWide, kSummary11},
};

constexpr std::string_view kSeparator = " -----------------------------------------";

int print_unit() { return kvc11i(4); }

std::size_t index(Cnt c) { return static_cast<std::size_t>(c); }

bool exists(DmState s) {
    return s == DmState::Writing || s == DmState::Reading || s == DmState::Released;
}
bool reserved(DmState s) { return s == DmState::Writing || s == DmState::Reading; }

// The rows of the table in the order of one of its sequence columns.
template <class Key>
std::vector<const InputArray*> rows_by(Key key) {
    std::vector<const InputArray*> out;
    for (const InputArray& a : kArrays)
        if (key(a) > 0) out.push_back(&a);
    std::stable_sort(out.begin(), out.end(),
                     [&](const InputArray* x, const InputArray* y) { return key(*x) < key(*y); });
    return out;
}

// kv1242's saved values: the name and the two flags of its table block.
struct FillCheckState {
    std::string name = "      ";
    std::string cont = "NO ";
    std::string dele = "NO ";
};
FillCheckState fill_state;

// kv1245's heading state: 1 until the first report printed its heading.
int iform = 1;

}  // namespace

// ---------------------------------------------------------------------------
// Counts

std::span<const CountKind> input_count_kinds() { return kCountTable; }

std::string_view count_name(Cnt c) { return kCountTable[index(c)].name; }

void load_prescan_counts(InputCounts& counts) {
    for (std::size_t i = 1; i < std::size(kCountTable); ++i) {
        const CountKind& k = kCountTable[i];
        const auto w = static_cast<std::size_t>(k.word);
        switch (k.from) {
            case CountFrom::Kvc12a: counts.n[i] = kvc12a(w); break;
            case CountFrom::Kvc12d: counts.n[i] = kvc12d(w); break;
            case CountFrom::Kvc12t: counts.n[i] = kvc12t(w); break;
            case CountFrom::Kvc11a: counts.n[i] = kvc11a(w); break;
            case CountFrom::Driver:
            case CountFrom::Copy: break;
        }
    }
    for (std::size_t i = 1; i < std::size(kCountTable); ++i)
        if (kCountTable[i].from == CountFrom::Copy) counts.n[i] = counts[kCountTable[i].copy_of];
}

void store_block_counts(const InputCounts& counts) {
    for (std::size_t i = 1; i < std::size(kCountTable); ++i) {
        const CountKind& k = kCountTable[i];
        const auto w = static_cast<std::size_t>(k.word);
        switch (k.from) {
            case CountFrom::Kvc12a:
                if (w != 292 && w != 293 && w != 327) kvc12a(w) = counts.n[i];
                break;
            case CountFrom::Kvc12d: kvc12d(w) = counts.n[i]; break;
            case CountFrom::Kvc12t: kvc12t(w) = counts.n[i]; break;
            case CountFrom::Kvc11a:
            case CountFrom::Driver:
            case CountFrom::Copy: break;
        }
    }
}

// ---------------------------------------------------------------------------
// The table

std::span<const InputArray> input_array_table() { return kArrays; }

const InputArray* find_input_array(std::string_view name) {
    for (const InputArray& a : kArrays)
        if (a.name == name) return &a;
    return nullptr;
}

std::int64_t input_array_width(const InputArray& a, const InputCounts& counts) {
    switch (a.width.from) {
        case WidthFrom::Fixed: return a.width.value;
        case WidthFrom::Kvc11a: return kvc11a(static_cast<std::size_t>(a.width.value));
        case WidthFrom::Count: return counts[static_cast<Cnt>(a.width.value)];
        case WidthFrom::Stage: break;
    }
    return 0;
}

std::int64_t input_array_entries(const InputArray& a, const InputCounts& counts) {
    return a.count == Cnt::None ? 1 : counts[a.count];
}

std::int64_t input_array_length(const InputArray& a, const InputCounts& counts) {
    return input_array_entries(a, counts) * input_array_width(a, counts);
}

bool input_array_wanted(const InputArray& a, const InputCounts& counts) {
    if (a.width.from == WidthFrom::Stage) return false;
    if (input_array_width(a, counts) <= 0 || input_array_entries(a, counts) <= 0) return false;
    return a.count2 == Cnt::None || counts[a.count2] > 0;
}

bool create_input_array(std::string_view name, const InputCounts& counts) {
    const InputArray* a = find_input_array(name);
    if (a == nullptr || a->width.from == WidthFrom::Stage)
        kv0998(" *** NO TABLE ROW TO CREATE THE INPUT ARRAY " + std::string(name) + " ***");
    if (!input_array_wanted(*a, counts)) return false;
    kv02ix(a->name, input_array_length(*a, counts), -static_cast<int>(a->type));
    return true;
}

// ---------------------------------------------------------------------------
// The model-array stage

void create_model_arrays(InputCounts& counts, int diag, int& ierr) {
    for (const InputArray& a : kArrays) {
        if (a.stage == ArrayStage::Model) {
            if (input_array_wanted(a, counts))
                kv02ix(a.name, input_array_length(a, counts), -static_cast<int>(a.type));
        } else if (a.unrelease && input_array_wanted(a, counts)) {
            kv02uw(a.name);
        }
    }
    if (diag >= 6) ierr += kv02ci("INSERT*");
    counts.in.fill(0);
    if (diag >= 5) kv04tm("LOADCA");
}

// ---------------------------------------------------------------------------
// Fill checks

namespace {

void print_isize_line(int isize1, int isize2) {
    fprint(print_unit(), "(1X,'ISIZE1 =',I8,' ISIZE2 = ',I8)", isize1, isize2);
}

// The line that names the array: as kv1242 saved it (left-aligned) or as
// passed (right-aligned in six columns when shorter).
void print_processing_line(std::string_view name) {
    fprint(print_unit(), "(1X,'THIS ERROR OCCURRED WHILE PROCESSING ',A6,'.')", name);
}

[[noreturn]] void fill_check_stop() {
    unit_write(print_unit(), "");
    kv0998(" *** ERROR FROM KV1242 ***");
}

void print_fill_block(int isize1, int isize2) {
    const int unit = print_unit();
    unit_write(unit, " DATA NAME  INITIAL    FINAL     CONTRACT   DELETE");
    fprint(unit, "(1X,A6,1X,I8,2X,I8,9X,A3,7X,A3)", fill_state.name, isize1, isize2,
           fill_state.cont, fill_state.dele);
    unit_write(unit, "");
    unit_write(unit, "");
}

}  // namespace

int kv1242(std::string_view name, int entry_length, int isize1, int isize2, int diag, int& ierr) {
    const int unit = print_unit();
    fill_state.cont = "NO ";
    fill_state.dele = "NO ";
    if (name.size() > 6) {
        ierr += 1;
        fprint(unit, "(1X,A)",
               "*****  PROGRAMMING ERROR FROM KV1242, PLEASE REPORT THIS ERROR TO THE "
               "KELVORA SUPPORT *****");
        fprint(unit, "(1X,'MORE THAN SIX CHARACTERS IN DATA BLOCK NAMED: ',A12)", name);
        fill_check_stop();
    }
    fill_state.name = std::string(name);
    fill_state.name.resize(6, ' ');

    int held = isize2;
    if (isize1 < 0) {
        ierr += 1;
        unit_write(unit, " *****  PROGRAMMING ERROR *****");
        unit_write(unit, " FROM ROUTINE KV1242. ISIZE1 IS NEGATIVE");
        print_isize_line(isize1, isize2);
        print_processing_line(fill_state.name);
        fill_check_stop();
    } else if (isize2 < 0) {
        ierr += 1;
        unit_write(unit, " *****  PROGRAMMING ERROR *****");
        if (isize1 == 0) {
            unit_write(unit, " FROM ROUTINE KV1242. ISIZE2 IS  NON ZERO");
            unit_write(unit, " WHILE  ISIZE1 IS  ZERO");
            print_isize_line(isize1, isize2);
            print_processing_line(fill_state.name);
        } else {
            unit_write(unit, " FROM ROUTINE KV1242. ISIZE2 IS NEGATIVE");
            print_isize_line(isize1, isize2);
            print_processing_line(name);
        }
        fill_check_stop();
    } else if (isize2 > isize1) {
        // More entries counted as stored than the array was made for: the
        // reader kept at most isize1 of them. An input error (a deck can
        // cause it), reported and counted; the array stays as it is.
        kv1299("KV1242", 129999);
        unit_write(unit, " *****  POTENTIAL PROGRAMMING ERROR *****");
        unit_write(unit, " FROM ROUTINE KV1242. ISIZE1 IS SMALLER THAN ISIZE2");
        print_isize_line(isize1, isize2);
        print_processing_line(name);
        unit_write(unit, " NOTE: THIS ERROR COULD BE PRODUCE BY A INPUT FILE.");
        unit_write(unit, "       WITH NO SOLUTION CONTROL DATA.");
        unit_write(unit, "");
        ierr += 1;
        held = isize1;
    } else if (isize1 > 0 && isize2 == 0) {
        kv02dl(name);
        fill_state.dele = "YES";
    } else if (isize2 < isize1) {
        kv02cx(name, static_cast<std::int64_t>(isize2) * entry_length);
        fill_state.cont = "YES";
    }
    if (diag >= 9) print_fill_block(isize1, isize2);
    return held;
}

void kv1245(std::string_view entry_name, int total, int referenced, int ierr, int& iwarn) {
    if (referenced >= total) return;
    const int unit = print_unit();
    if (iform == 1) {
        iwarn += 1;
        iform = 2;
        unit_write(unit, "      ");
        unit_write(unit, "     WARNING MESSAGE FROM KV1245:");
        unit_write(unit, "     LOADS AND/OR BOUNDARY CONDITIONS AND/OR EIGENVALUE DATA");
        unit_write(unit, "     STATEMENTS ARE NOT REFERENCED. ");
        unit_write(unit, "     A SUMMARY OF THEM ARE GIVEN BELOW.");
        unit_write(unit, "     THE NON REFERENCED BULK DATA STATEMENTS WERE IGNORED.");
        if (ierr != 0) {
            unit_write(unit, "     NOTE THAT REFERENCED DATA STATEMENTS WITH ERRORS");
            unit_write(unit, "     MAY HAS BEEN TREATED AS UNREFERENCED DATA.");
        }
        unit_write(unit, "");
        unit_write(unit, "     DATA STATEMENT  REFERENCED        TOTAL ");
    }
    fprint(unit, "(5X,A8,8X,I8,4X,I8)", entry_name, referenced, total);
    unit_write(unit, "");
}

void kv1245_reset() { iform = 1; }

void input_count_summary(const InputCounts& counts) {
    const int unit = print_unit();
    bool first = true;
    for (const SummaryGroup& g : kSummary) {
        unit_write(unit, kSeparator);
        unit_write(unit, g.heading);
        unit_write(unit, kSeparator);
        for (const SummaryLine& l : g.lines)
            fprint(unit, "(A,2I12)", l.label, counts[l.count], counts.stored(l.count));
        if (first) unit_write(unit, kSeparator);
        first = false;
    }
}

void input_fill_checks(InputCounts& counts, int diag, int& ierr, int& iwarn) {
    if (diag >= 9) input_count_summary(counts);

    // The solution-control SPC table is not needed after reading.
    if (counts[C::NINTSP] > 0) {
        kv02dl("INTSPC");
        counts[C::NINTSP] = 0;
    }

    const int iwarn_before = iwarn;
    for (const UnreferencedRow& r : kUnreferenced) {
        int kept = counts.stored(r.count);
        if (r.heat != Cnt::None) kept += counts.stored(r.heat);
        kv1245(r.printed, counts[r.count], kept, ierr, iwarn);
    }
    if (diag >= 6) ierr += kv02ci("KV1245");
    if (iwarn > iwarn_before) unit_write(print_unit(), " ");

    // The entries each count's arrays hold after their checks.
    std::array<int, kCountKinds> held = counts.n;
    for (const InputArray* a : rows_by([](const InputArray& r) { return r.fill.seq; })) {
        const int isize1 = counts[a->count];
        const int isize2 = counts.stored(a->count);
        if (a->fill.if_positive && isize1 <= 0 && isize2 == 0) continue;
        held[index(a->count)] =
            kv1242(a->name, static_cast<int>(a->width.value), isize1, isize2, diag, ierr);
    }
    if (diag >= 6) ierr += kv02ci("KV1242");

    // From here on the counts describe the arrays as they are.
    for (const InputArray& a : kArrays)
        if (a.fill.seq > 0) counts[a.count] = held[index(a.count)];
}

// ---------------------------------------------------------------------------
// Dumps

void input_array_dumps(const InputCounts& counts, int diag, int topology) {
    const auto dump_group = [&](DumpGroup group) {
        for (const InputArray* a : rows_by([group](const InputArray& r) {
                 return r.dump.group == group ? r.dump.seq : std::int16_t{0};
             })) {
            if (a->dump.when == DumpWhen::NoTopology && topology != 0) continue;
            if (a->dump.when == DumpWhen::Topology && topology != 1) continue;
            const std::int64_t width = input_array_width(*a, counts);
            const std::int64_t len = a->dump.len > 0 ? a->dump.len : width;
            std::int64_t n = a->count == Cnt::None ? (len > 0 ? width / len : 0) : counts[a->count];
            if (len <= 0 || n <= 0) continue;
            const DmArrayInfo info = dm_info(a->name);
            if (!exists(info.state)) continue;
            // Never more entries than the array holds.
            n = std::min(n, info.length / len);
            if (n > 0) dm_dump(a->name, len, n, a->dump.code);
        }
    };
    if (diag >= 8) {
        unit_write(print_unit(), kSeparator);
        fprint(print_unit(), "(A,I12)", " LPROP = ", kvc11a(5));
        dump_group(DumpGroup::A);
    }
    if (diag >= 7) dump_group(DumpGroup::B);
}

// ---------------------------------------------------------------------------
// End of the phase

namespace {

bool released_at_end(ArrayFate f) {
    return f == ArrayFate::Release || f == ArrayFate::ReleaseDelete ||
           f == ArrayFate::ReleaseTopoDelete;
}

std::string named(std::string_view name, std::string_view what) {
    return std::string(name) + " " + std::string(what);
}

}  // namespace

std::vector<std::string> input_array_count_mismatches(const InputCounts& counts) {
    std::vector<std::string> out;
    for (const InputArray* a : rows_by([](const InputArray& r) { return r.end_seq; })) {
        const DmState s = dm_info(a->name).state;
        const bool wanted = input_array_wanted(*a, counts);
        if (wanted && !exists(s))
            out.push_back(named(a->name, "MISSING, ITS COUNT IS ") +
                          std::to_string(input_array_entries(*a, counts)));
        else if (!wanted && exists(s))
            out.push_back(named(a->name, "EXISTS, ITS COUNT IS ") +
                          std::to_string(input_array_entries(*a, counts)));
        else if (wanted && released_at_end(a->fate) && !reserved(s))
            out.push_back(named(a->name, "ALREADY RELEASED"));
    }
    return out;
}

void release_input_arrays(const InputCounts& counts, int topology) {
    const std::vector<std::string> wrong = input_array_count_mismatches(counts);
    if (!wrong.empty()) {
        const int unit = print_unit();
        unit_write(unit, "");
        unit_write(unit,
                   " ***** PROGRAMMING ERROR: INPUT ARRAYS OUT OF STEP WITH THEIR COUNTS *****");
        for (const std::string& w : wrong) unit_write(unit, "  " + w);
        kv0998(" *** ERROR AT THE END OF THE INPUT PHASE ***");
    }
    for (const InputArray* a : rows_by([](const InputArray& r) { return r.end_seq; })) {
        if (!input_array_wanted(*a, counts)) continue;
        if (released_at_end(a->fate)) kv02rl(a->name);
        if (a->fate == ArrayFate::Delete || a->fate == ArrayFate::ReleaseDelete ||
            (a->fate == ArrayFate::ReleaseTopoDelete && topology == 1))
            kv02dl(a->name);
    }
}

std::vector<std::string> input_arrays_left_over(const InputCounts& counts, int topology) {
    std::vector<std::string> out;
    for (const InputArray& a : kArrays) {
        const DmState s = dm_info(a.name).state;
        bool gone = a.fate == ArrayFate::Delete || a.fate == ArrayFate::ReleaseDelete ||
                    a.fate == ArrayFate::DeletedByStage;
        if (a.fate == ArrayFate::ReleaseTopoDelete && topology == 1) gone = true;
        if (gone) {
            if (exists(s)) out.push_back(named(a.name, "SHOULD BE GONE"));
            continue;
        }
        if (reserved(s)) out.push_back(named(a.name, "STILL RESERVED"));
        const bool wanted = input_array_wanted(a, counts);
        if (wanted && !exists(s)) out.push_back(named(a.name, "MISSING"));
        if (!wanted && exists(s)) out.push_back(named(a.name, "SHOULD BE GONE"));
    }
    for (const std::string& name : dm_existing())
        if (find_input_array(name) == nullptr && reserved(dm_info(name).state))
            out.push_back(named(name, "STILL RESERVED"));
    return out;
}

}  // namespace kelvora
