// The finish block of the run and the restart step that shares the updated
// design file with it.
#include <filesystem>
#include <string>

#include "data/buffered_units.hpp"
#include "data/data_manager.hpp"
#include "data/files.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "run/fatal.hpp"
#include "run/messages.hpp"
#include "run/process_hooks.hpp"

namespace kelvora {

namespace {

// Extension of the updated design file (job name, ".", extension).
constexpr std::string_view kDesignFile = "OPT";
// The end record of the updated design file.
constexpr std::string_view kEndRecord = "/";

bool design_file_exists() {
    std::error_code ec;
    return std::filesystem::exists(apply_sdir_rule(job_file(kDesignFile)), ec);
}

// Writes the end record into the updated design file: appended to an
// existing file, or as the only record of a new one. An existing file is
// only ever appended to, so the designs of earlier cycles are never lost.
void append_end_record() {
    const int unit = kvc11i(5);
    kv0318(unit, kDesignFile, design_file_exists() ? kStatusAppend : kStatusNew);
    unit_write(unit, kEndRecord);
    kv0319(unit);
}

}  // namespace

void kv0600(int opthis) {
    // A missing file is created with the end record; an existing one is left
    // as it is for the design update to append to.
    if (opthis == 1 && !design_file_exists()) append_end_record();
}

void kv9900(DriverState& state) {
    // The updated design file of an optimization run ends with "/".
    if (state.ierr == 0 && kvc12d(1) > 0 && jn09me() == 0 && state.opthis == 1) append_end_record();

    int suppress = 0;
    kv9999(0, suppress);

    // A nearly singular stiffness matrix is told on the terminal at every
    // ending of the run.
    if (kvc00e(2) != 0) unit_write(kvc11i(1), kNearSingularNote);
    if (state.ierr != 0) {
        const std::string line = " !!! THERE WERE " + std::to_string(state.ierr) + " FATAL ERRORS !!!";
        unit_write(kvc11i(4), line);
        if (kvc11i(1) != kvc11i(4)) unit_write(kvc11i(1), line);
    }

    // The scratch files of the buffered units are deleted and the buffer
    // pool and the work array are given back; nothing is stored after this.
    kv03_pool_shutdown();
    if (dm_ready()) dm_reset();

    const std::size_t indent = kvc12p(1) <= 80 ? 29 : 55;
    unit_write(kvc11i(4), std::string(indent, ' ') + "***** END OF OUTPUT *****");
    unit_flush(kvc11i(4));
}

}  // namespace kelvora
