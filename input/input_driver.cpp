#include "input/input_driver.hpp"

#include <filesystem>
#include <string>
#include <system_error>

#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "input/deck_copy.hpp"
#include "run/commons.hpp"

namespace kelvora {

namespace {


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

}  // namespace

void kv1200([[maybe_unused]] int& irstrt, [[maybe_unused]] int& icycle, [[maybe_unused]] int& ichkpt,
            [[maybe_unused]] int& ianals, int& isolop, std::span<CharBlock<72>, 20> slabel,
            std::span<CharBlock<72>, 10> clabel, int& iecho, [[maybe_unused]] int& iters,
            [[maybe_unused]] int& ipost, [[maybe_unused]] int& iextmx, [[maybe_unused]] int& iopt12,
            [[maybe_unused]] int& imprnt, [[maybe_unused]] int& iopt14, [[maybe_unused]] int& iopt15,
            [[maybe_unused]] int& iopt16, [[maybe_unused]] int& iopt17, [[maybe_unused]] int& isnsout,
            [[maybe_unused]] int& iopt19, [[maybe_unused]] int& iopt20, [[maybe_unused]] int& iopt21,
            [[maybe_unused]] int& iopt22, [[maybe_unused]] int& iopt23, [[maybe_unused]] int& iopt24,
            int& idesop, [[maybe_unused]] int& iopt26, int& itopo, [[maybe_unused]] int& ishape,
            [[maybe_unused]] int& itapel, int& itsmoo, [[maybe_unused]] int& iscrpr,
            [[maybe_unused]] std::span<int, 11> isurf, [[maybe_unused]] int& isspre, int& ierr,
            int& iwarn, [[maybe_unused]] int& info) {
    // Entry: units, start values of the driver's arguments, blank labels,
    // directories and program names.
    std::string scratch_name;
    const int deck_unit = kvc11i(3);
    const int scratch_unit = kvc11j(18);
    const int include_unit = kvc11j(20);
    isolop = 0;
    idesop = -1;
    itopo = 0;
    itsmoo = -1;
    for (auto& label : slabel) label.clear();
    for (auto& label : clabel) label.clear();
    kvc12s.clear();
    kvc12u.clear();
    kvc12f.clear();
    std::string include_text;  // the line buffer of the deck copy
    std::string include_path;  // the INCLUDE file being read

    // Step 1: the scratch copy and the first pass up to BEGIN BULK.
    constexpr int kCopyMode = 2;
    int copy_errors = 0;
    kv12f4(scratch_unit, kCopyMode, scratch_name, copy_errors);
    ierr += copy_errors;
    if (copy_errors != 0) return;  // no scratch copy: nothing to read or delete

    ScratchDeck scratch(scratch_unit, scratch_name);
    int decklines = 0;
    int inclines = 0;
    std::string title;
    std::string subtitle;
    int nk2uu = 0, nm2uu = 0, nk2uu1 = 0, nm2uu1 = 0;
    int nesldisp = 0, neslconf = 0, leslconf = 0;
    kv12su(title, subtitle, iecho, nk2uu, nm2uu, nk2uu1, nm2uu1, nesldisp, neslconf, leslconf,
           include_text, include_path, scratch_unit, include_unit, decklines, inclines, deck_unit,
           ierr, iwarn);
    kvc00t.set(1, 72, title);
    kvc00t.set(73, 72, subtitle);

    // From here on the scratch copy is the deck the readers read, from its
    // first line.
    const int input_unit = scratch_unit;
    unit_rewind(input_unit);

    // The end of the phase: an included file still open (the first pass
    // ended inside it: at an error, or at a BEGIN BULK of the included file,
    // whose bulk data the prescan reads on from include_path) is closed, and
    // the scratch copy is deleted.
    auto end_phase = [&] {
        if (unit_is_open(include_unit)) unit_detach(include_unit);
        scratch.remove();
    };
    if (ierr > 0) return end_phase();

    // Step 2: the job name. The title page, the executive control stage and
    // every later stage of the phase follow here as they are built.
    std::string pname;
    std::string prefix;
    kv12pn(pname, prefix);

    end_phase();
}

}  // namespace kelvora
