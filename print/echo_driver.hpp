// The input echo and updated-data driver kv1500.
//
// Print mode 0 (phase "PRINTI"): the problem summaries, the eigenvector
// perturbation file, the initial-thickness vector PROPT0 and the sorted
// input echo of the entry types that the ECHO command selects.
// Print mode 1 (phase "PRINTU", before the design cycles and after each
// cycle) and print mode 2 (at convergence): the updated input deck of the
// current design, whose bulk data the echo printers write as card images
// (echo form 100).
//
// The echo goes through one fixed table of entry types (echo_sequence()):
// per row the selection names asked of kv15tf, the gate on the model's
// counts and the printer slot. Printers are registered by name ("kv1521")
// together with the named arrays they read; a row whose printer is not
// registered is skipped. While some entry type of the model has no
// registered printer (or no printer at all: CQUAD8, CTRIA6, the NSM
// entries, PCOMP used without composite CQUAD4/CTRIA3), each updated deck
// is incomplete and warning -150030 names what it lacks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Warning code of an updated input deck that cannot hold every entry of
// the model (echo module, routine "KV1500").
inline constexpr int kDeckIncomplete = -150030;

// What kv1500 hands a printer.
struct EchoCall {
    int form = 0;          // echo form: 0 tables, 1..3 card images, 100 updated deck
    int sort_word = 0;     // 0: entries in increasing id order
    int flag = 0;          // the row's flag (composite flag, GRID flag, objective kind)
    int print_mode = 0;    // 0, 1 or 2
    int topology = 0;      // 1 in a topology design run
    int dopt_flag = 0;     // 1 when PARAM ECHOFT is below 1 (DOPT printer)
    int compat_level = 0;  // SOL compatibility level (PBAR and PSHELL printers)
    int tapelb = 0;        // PARAM TAPELB, SHAPECK, TSMOOTH (PARAM printer)
    int shapeck = 0;
    int tsmooth = 0;
    int errors = 0;        // out: the printer's error count, added to IERR
};
using EchoPrinter = std::function<void(EchoCall&)>;

// A named array a printer reads (or, with write, changes) during its call.
struct EchoArray {
    std::string name;
    bool write = false;
};

// Registers the printer of a slot ("kv1521"), replacing one registered
// before. kv1500 reserves the listed arrays that exist (and are not
// reserved already) around each call and releases them afterwards; the
// printer finds them with ij().
void register_echo_printer(std::string_view slot, std::vector<EchoArray> arrays,
                           EchoPrinter printer);
bool echo_printer_registered(std::string_view slot);
// Forgets every registered printer (tests).
void clear_echo_printers();

// Kind of a row of the echo sequence.
enum class EchoRowKind {
    Entry,              // an entry type and its printer
    PropertySortBegin,  // with sort word 0: IDPROP sorted on the property id
    PropertySortEnd,    // IDPROP back in row order after the property entries
};

// Scratch arrays a row's printer needs, created before and deleted after
// its call.
enum class EchoScratch { None, Qbdy1, Qvect, Qvol, Dvprop2, Dvprop3 };

// Row flags.
inline constexpr unsigned kEchoDesign = 1u;        // design/topology entry: never in the deck
inline constexpr unsigned kEchoStopOnError = 2u;   // a non-zero IERR afterwards ends the echo
inline constexpr unsigned kEchoSortsDesignVars = 4u;  // IDDV sorted around the call

// The counts the gates read.
struct EchoGateCounts {
    int topology = 0;          // topology flag
    int design_variables = 0;  // kvc12d word 1 (topology run: topology word 38)
};
using EchoGate = bool (*)(const EchoGateCounts&);

struct EchoRow {
    EchoRowKind kind = EchoRowKind::Entry;
    std::string_view entry;                  // entry type(s) of the row, as the warning names them
    std::array<std::string_view, 3> names{};  // selection names (empty after the last)
    EchoGate gate = nullptr;
    std::string_view printer;        // slot; empty: no printer exists for the type
    int flag = 0;
    unsigned flags = 0;
    std::string_view table_printer2;  // echo form 0: a second printer after the first
    std::string_view card_printer;    // echo forms other than 0: this printer instead
    EchoScratch scratch = EchoScratch::None;
};

// The fixed echo sequence: the analysis model entries in alphabetical
// order, then the design and topology entries.
std::span<const EchoRow> echo_sequence();

// Services kv1500 calls, replaceable by tests. The defaults reserve the
// arrays and call kv15tf, kv15sm, kv15o2, kv150f and kv15ec.
struct EchoServices {
    // kv15tf for one 8-character selection name: answer and error count.
    std::function<void(std::string_view name, int iecho, int& answer, int& nerr)> select;
    // The problem summaries on a unit.
    std::function<void(int unit, int topology)> summaries;
    // The perturbation file; returns its error count.
    std::function<int(int output_system, int requested, int ipost, int tapelb)> perturbation;
    // kv150f open (action 0) or close (action 1); returns its status.
    std::function<int(int cycle, int action, int compat_level, int comments)> deck_file;
    // kv15ec: the deck's user matrix statements, CEND and BEGIN BULK.
    std::function<void()> deck_header;
};
EchoServices& echo_services();
void reset_echo_services();

// The input echo and updated-data driver. ierr (out) is set to 0 and gets
// the error counts of the steps added. print_mode 0, 1 or 2.
void kv1500(int& ierr, int iecho, int summary, int output_system, int perturbation,
            int topology, int ipost, int tapelb, int shapeck, int tsmooth, int compat_level,
            int icycle, int print_mode);

// The entry types of the model that an updated deck written now would lack
// (the rows whose gate holds and whose printer is missing, and PCOMP when
// PCOMP properties exist without composite CQUAD4/CTRIA3). idprop: the
// property directory (4 words per property), empty when there is none.
std::vector<std::string> updated_deck_gaps(std::span<const std::int32_t> idprop,
                                           int topology);

// Fills PROPT0 (one value per property row) with the thickness of the
// shells that use the row: PROP(r, 2) for CQUAD4 and CTRIA3, PROP(r, 8) for
// composite CQUAD4 and CTRIA3, r being column 1 of the element's row, or in
// a topology run IELEMP at column 2 of the element's id-table row. Rows no
// element uses keep their value. Element rows (6 words for quadrilaterals,
// 5 for triangles, 3 in the id tables) beyond a table's length, and
// property rows outside 1..nprop, are not used.
void kv15th(std::span<const double> prop, std::span<double> propt0,
            std::span<const std::int32_t> iquad4, std::span<const std::int32_t> idq4,
            std::span<const std::int32_t> itria3, std::span<const std::int32_t> idtri3,
            std::span<const std::int32_t> icomp4, std::span<const std::int32_t> idcmp4,
            std::span<const std::int32_t> icomp3, std::span<const std::int32_t> idcmp3,
            std::span<const std::int32_t> ielemp, int prop_width, int nprop, int nquad4,
            int ntria3, int ncomp4, int ncomp3, int topology);

}  // namespace kelvora
