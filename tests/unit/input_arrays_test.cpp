#include "input/input_arrays.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/catalogue.hpp"
#include "data/data_manager.hpp"
#include "run/commons.hpp"
#include "run/driver.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using C = Cnt;

bool exists(std::string_view name) {
    const DmState s = dm_info(name).state;
    return s == DmState::Writing || s == DmState::Reading || s == DmState::Released;
}

// The lines of a printed text that hold piece.
int count_lines_with(const Lines& lines, std::string_view piece) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(piece) != std::string::npos;
    }));
}

// The whitespace-separated numbers after a label.
std::vector<long> numbers_after(const std::string& line, std::string_view label) {
    std::vector<long> out;
    if (line.rfind(label, 0) != 0) return out;
    std::istringstream in(line.substr(label.size()));
    long v = 0;
    while (in >> v) out.push_back(v);
    return out;
}

// An entry line of the unreferenced-entry report as its columns give it:
// 1-5 blank, 6-13 the name right-aligned, 14-21 blank, 22-29 the kept
// count right-aligned, 30-33 blank, 34-41 the total right-aligned.
std::string right(std::string_view s, std::size_t w) {
    return std::string(w - s.size(), ' ') + std::string(s);
}
std::string entry_line(std::string_view name, int referenced, int total) {
    return std::string(5, ' ') + right(name, 8) + std::string(8, ' ') +
           right(std::to_string(referenced), 8) + std::string(4, ' ') +
           right(std::to_string(total), 8);
}

// ---------------------------------------------------------------------------
// The table as data

TEST(InputArrayTable, NamesAreCatalogueNamesAndUnique) {
    std::set<std::string_view> seen;
    for (const InputArray& a : input_array_table()) {
        EXPECT_LE(a.name.size(), 6u) << a.name;
        EXPECT_GT(catalogue_number(a.name), 0) << a.name << " is not in the catalogue";
        EXPECT_TRUE(seen.insert(a.name).second) << a.name << " twice";
        EXPECT_EQ(find_input_array(a.name), &a);
    }
    EXPECT_EQ(find_input_array("NOSUCH"), nullptr);
}

TEST(InputArrayTable, CountKindsMatchTheirNames) {
    const auto kinds = input_count_kinds();
    ASSERT_EQ(static_cast<int>(kinds.size()), kCountKinds);
    std::set<std::string_view> names;
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        EXPECT_TRUE(names.insert(kinds[i].name).second) << kinds[i].name;
        if (kinds[i].from == CountFrom::Copy) {
            EXPECT_NE(kinds[i].copy_of, Cnt::None);
        } else if (kinds[i].from != CountFrom::Driver) {
            EXPECT_GT(kinds[i].word, 0) << kinds[i].name;
        }
    }
    for (auto [c, name] : {std::pair{C::NELEM, "NELEM"}, {C::NFORC, "NFORC"}, {C::NHSPC1, "NHSPC1"},
                           {C::NTBND, "NTBND"}, {C::NLIBTB, "NLIBTB"}, {C::NSPCS, "NSPCS"},
                           {C::NPRSDS, "NPRSDS"}, {C::NCOMP3, "NCOMP3"}, {C::NRDLOD, "NRDLOD"}})
        EXPECT_EQ(count_name(c), name);
}

// Every array that the end of the phase touches has one place in its order,
// and its fate and its place agree; the arrays the stages settle themselves
// have none.
TEST(InputArrayTable, EndOfPhaseActionsAreConsistent) {
    std::set<int> seqs;
    int released = 0;
    for (const InputArray& a : input_array_table()) {
        const bool end_block = a.fate == ArrayFate::Release || a.fate == ArrayFate::Delete ||
                               a.fate == ArrayFate::ReleaseDelete ||
                               a.fate == ArrayFate::ReleaseTopoDelete;
        if (end_block) {
            EXPECT_GT(a.end_seq, 0) << a.name;
            EXPECT_TRUE(seqs.insert(a.end_seq).second) << a.name;
            EXPECT_NE(a.width.from, WidthFrom::Stage) << a.name;
        } else {
            EXPECT_EQ(a.end_seq, 0) << a.name;
        }
        if (a.fate == ArrayFate::Release || a.fate == ArrayFate::ReleaseDelete ||
            a.fate == ArrayFate::ReleaseTopoDelete)
            ++released;
        if (a.stage == ArrayStage::Model) {
            EXPECT_NE(a.width.from, WidthFrom::Stage) << a.name;
            EXPECT_NE(a.fate, ArrayFate::ReleasedByStage) << a.name;
        }
        if (a.unrelease) {
            EXPECT_NE(a.stage, ArrayStage::Model) << a.name;
        }
    }
    // The end of the phase releases 476 arrays.
    EXPECT_EQ(released, 476);
}

TEST(InputArrayTable, DumpAndFillColumnsAreConsistent) {
    std::set<int> dumps_a, dumps_b, fills;
    int model = 0;
    for (const InputArray& a : input_array_table()) {
        if (a.stage == ArrayStage::Model) ++model;
        if (a.dump.group != DumpGroup::None) {
            auto& seen = a.dump.group == DumpGroup::A ? dumps_a : dumps_b;
            EXPECT_TRUE(seen.insert(a.dump.seq).second) << a.name;
            EXPECT_EQ(std::abs(a.dump.code), static_cast<int>(a.type)) << a.name;
        }
        if (a.fill.seq > 0) {
            EXPECT_TRUE(fills.insert(a.fill.seq).second) << a.name;
            EXPECT_EQ(a.stage, ArrayStage::Model) << a.name;
            EXPECT_EQ(a.width.from, WidthFrom::Fixed) << a.name;
            EXPECT_NE(a.count, Cnt::None) << a.name;
        }
    }
    EXPECT_EQ(model, 156 + 249);
    EXPECT_EQ(dumps_a.size(), 320u);
    EXPECT_EQ(dumps_b.size(), 113u);
    EXPECT_EQ(fills.size(), 155u);
}

// Rows of the creation tables: type, row width and sizing count.
TEST(InputArrayTable, RowsAsTheCreationTablesGiveThem) {
    struct Case {
        std::string_view name;
        ArrayType type;
        WidthFrom from;
        int width;
        Cnt count;
    };
    const Case cases[] = {
        {"IDELEM", ArrayType::Int, WidthFrom::Fixed, 4, C::NELEM},
        {"ID3GRD", ArrayType::Int, WidthFrom::Fixed, 2, C::NGRDS},
        {"XYZI", ArrayType::Dbl, WidthFrom::Fixed, 3, C::NPTS},
        {"IHEX20", ArrayType::Int, WidthFrom::Fixed, 22, C::NHEX20},
        {"IPROP", ArrayType::Int, WidthFrom::Kvc11a, 4, C::NPROPR},
        {"PROP", ArrayType::Dbl, WidthFrom::Kvc11a, 5, C::NPROPR},
        {"IDPROP", ArrayType::Int, WidthFrom::Fixed, 4, C::NPROP},
        {"RRBE3", ArrayType::Dbl, WidthFrom::Fixed, 6, C::NRBE3G},
        {"IEQATN", ArrayType::Int, WidthFrom::Kvc11a, 10, C::NDEQN},
        {"IFINDX", ArrayType::Int, WidthFrom::Kvc11a, 10, C::NFINDX},
        {"IBKLOD", ArrayType::Int, WidthFrom::Kvc11a, 25, C::NBKLOD},
        {"IHSPC1", ArrayType::Int, WidthFrom::Fixed, 2, C::NHSPC1},
        {"RHSPCD", ArrayType::Dbl, WidthFrom::Fixed, 1, C::NHSPDG},
        {"IPLD2G", ArrayType::Int, WidthFrom::Fixed, 1, C::NPLD2G},
        {"RNSML", ArrayType::Dbl, WidthFrom::Fixed, 1, C::NNSML},
        {"ISPCAD", ArrayType::Int, WidthFrom::Fixed, 4, C::NSPCAD},
        {"IOBJ", ArrayType::Int, WidthFrom::Fixed, 5, C::None},
        {"ITCOBJ", ArrayType::Int, WidthFrom::Fixed, 8, C::None},
        {"ITPGRP", ArrayType::Int, WidthFrom::Fixed, 25, C::NTPGRP},
        {"ISUB", ArrayType::Int, WidthFrom::Kvc11a, 16, C::NSUB},
        {"IBCDEF", ArrayType::Int, WidthFrom::Kvc11a, 21, C::NBCDEF},
    };
    for (const Case& c : cases) {
        const InputArray* a = find_input_array(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->type, c.type) << c.name;
        EXPECT_EQ(a->width.from, c.from) << c.name;
        EXPECT_EQ(a->width.value, c.width) << c.name;
        EXPECT_EQ(a->count, c.count) << c.name;
    }
}

// The fifteen arrays released whatever the deck holds exist whatever the
// counts (LIBTAB and ISPTAB whenever the run initialisation made them).
TEST(InputArrayTable, AlwaysReleasedArraysHaveNoCount) {
    for (std::string_view name : {"IOBJ", "ICOBJ", "IOPRM", "ROPRM", "KIOPRM", "KROPRM", "ISCRN",
                                  "RSCRN", "IAPPRX", "RLIMIT", "PLIMIT", "ITOBJ", "ITCOBJ"}) {
        const InputArray* a = find_input_array(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->count, Cnt::None) << name;
        EXPECT_EQ(a->fate, ArrayFate::Release) << name;
    }
    EXPECT_EQ(find_input_array("LIBTAB")->count, C::NLIBTB);
    EXPECT_EQ(find_input_array("ISPTAB")->count, C::NLIBTB);
}

// ---------------------------------------------------------------------------
// Counts and the existence predicate

class InputArrays : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        kv1245_reset();
        dm_init(2'000'000);
    }
    void TearDown() override {
        kv1245_reset();
        ScratchRunTest::TearDown();
    }
};

TEST_F(InputArrays, PredicateUsesEveryFactorOfTheLength) {
    struct Case {
        std::string_view name;
        std::vector<std::pair<Cnt, int>> counts;
        bool wanted;
    };
    const std::vector<Case> cases = {
        {"IFORC", {{C::NFORC, 1}}, true},
        {"IFORC", {{C::NFORC, 0}}, false},
        {"IFORC", {{C::NFORC, -2}}, false},
        {"IOBJ", {}, true},
        {"JDP1", {{C::NDVP1, 3}, {C::NDVP1J, 0}}, false},
        {"JDP1", {{C::NDVP1, 3}, {C::NDVP1J, 1}}, true},
        {"JDP3", {{C::NDVP3, 0}, {C::NDVP3J, 2}}, false},
        {"RNSML", {{C::NNSML, 2}, {C::NNSMLV, 0}}, true},
        {"RNSML", {{C::NNSML, 0}, {C::NNSMLV, 4}}, false},
        {"SEQ", {{C::NSTLOD, 2}, {C::NSUBC, 0}}, false},
        {"SEQ", {{C::NSTLOD, 2}, {C::NSUBC, 3}}, true},
        {"ICARD$", {}, false},
    };
    for (const Case& c : cases) {
        InputCounts counts;
        for (auto [k, v] : c.counts) counts[k] = v;
        EXPECT_EQ(input_array_wanted(*find_input_array(c.name), counts), c.wanted) << c.name;
    }
    InputCounts counts;
    counts[C::NSTLOD] = 2;
    counts[C::NSUBC] = 3;
    EXPECT_EQ(input_array_length(*find_input_array("SEQ"), counts), 6);
    counts[C::NPROPR] = 4;
    kvc11a(5) = 30;
    EXPECT_EQ(input_array_length(*find_input_array("PROP"), counts), 120);
}

TEST_F(InputArrays, PrescanCountsComeFromTheirWords) {
    kvc12a(42) = 7;    // FORCE
    kvc12a(58) = 4;    // SPC1 rows
    kvc12a(267) = 2;   // SPC enforced values
    kvc12a(292) = 5;   // DVPROP1 trailing fields
    kvc12d(1) = 3;     // design variables
    kvc12d(39) = 11;   // DTGRID first list
    kvc12t(5) = 6;     // TPROP
    kvc11a(12) = 25;   // LIBTAB rows
    InputCounts counts;
    counts[C::NELEM] = 9;  // set by the driver, left alone
    load_prescan_counts(counts);
    EXPECT_EQ(counts[C::NFORC], 7);
    EXPECT_EQ(counts[C::NSPC1], 4);
    EXPECT_EQ(counts[C::NHSPC1], 4);
    EXPECT_EQ(counts[C::NHSPC2], 2);
    EXPECT_EQ(counts[C::NDVP1J], 5);
    EXPECT_EQ(counts[C::NDV], 3);
    EXPECT_EQ(counts[C::NTPGRD], 11);
    EXPECT_EQ(counts[C::NTPROP], 6);
    EXPECT_EQ(counts[C::NLIBTB], 25);
    EXPECT_EQ(counts[C::NELEM], 9);

    // Written back, except the words read but not handed on.
    counts[C::NFORC] = 1;
    counts[C::NTPGRD] = 2;
    counts[C::NDVP1J] = 0;
    store_block_counts(counts);
    EXPECT_EQ(kvc12a(42), 1);
    EXPECT_EQ(kvc12d(39), 2);
    EXPECT_EQ(kvc12a(292), 5);
}

// ---------------------------------------------------------------------------
// Creation

TEST_F(InputArrays, ModelArraysAreCreatedZeroFilledFromTheCounts) {
    kv11lb();  // LIBTAB and ISPTAB of the run initialisation, released
    InputCounts counts;
    counts[C::NLIBTB] = kvc11a(12);
    counts[C::NELEM] = 3;
    counts[C::NPTS] = 5;
    counts[C::NGRDS] = 0;  // scalar points only
    counts[C::NQUAD4] = 2;
    counts[C::NPROP] = 1;
    counts[C::NPROPR] = 3;  // PCOMP plies give more rows
    counts[C::NSPC1] = 4;
    counts[C::NHSPC1] = 4;
    counts[C::NDVP1] = 2;  // no trailing fields: no JDP1
    counts[C::NDEQN] = 1;
    counts[C::NNSML] = 2;
    counts.stored(C::NFORC) = 5;  // cleared for the readers
    int ierr = 0;
    create_model_arrays(counts, 6, ierr);
    EXPECT_EQ(ierr, 0);

    struct Case {
        std::string_view name;
        std::int64_t length;  // 0: absent
        int type;
    };
    const Case cases[] = {
        {"IDELEM", 12, 1}, {"IDGRID", 10, 1}, {"XYZI", 15, 3},  {"ID3GRD", 0, 0},
        {"IDQ4", 6, 1},    {"IQUAD4", 12, 1}, {"RQUAD4", 4, 3}, {"IDTRI3", 0, 0},
        {"IDPROP", 4, 1},  {"IPROP", 27, 1},  {"PROP", 66, 3},  {"ISPC1", 12, 1},
        {"IHSPC1", 8, 1},  {"IDDP1", 4, 1},   {"JDP1", 0, 0},   {"IEQATN", 20000, 1},
        {"RNSML", 2, 3},   {"IOBJ", 5, 1},    {"ICOBJ", 8, 1},  {"ITOBJ", 5, 1},
        {"ITCOBJ", 8, 1},  {"IFORC", 0, 0},
    };
    for (const Case& c : cases) {
        const DmArrayInfo info = dm_info(c.name);
        if (c.length == 0) {
            EXPECT_FALSE(exists(c.name)) << c.name;
            continue;
        }
        ASSERT_EQ(info.state, DmState::Writing) << c.name;
        EXPECT_EQ(info.length, c.length) << c.name;
        EXPECT_EQ(info.type, c.type) << c.name;
        const std::int32_t* w = wi(info.position);
        EXPECT_TRUE(std::all_of(w, w + info.words, [](std::int32_t v) { return v == 0; })) << c.name;
    }
    // The run initialisation's tables are writable for the design reader.
    EXPECT_EQ(dm_info("LIBTAB").state, DmState::Writing);
    EXPECT_EQ(dm_info("ISPTAB").state, DmState::Writing);
    EXPECT_EQ(counts.stored(C::NFORC), 0);
}

TEST_F(InputArrays, GenericCreationRefusesArraysSizedByTheirStage) {
    InputCounts counts;
    counts[C::NSUB] = 2;
    EXPECT_TRUE(create_input_array("ISUB", counts));
    EXPECT_EQ(dm_info("ISUB").length, 2 * kvc11a(16));
    EXPECT_FALSE(create_input_array("IDSET", counts));
    EXPECT_THROW(create_input_array("ICARD$", counts), FatalStop);
    EXPECT_THROW(create_input_array("XYZP", counts), FatalStop);
}

// ---------------------------------------------------------------------------
// kv1242 and kv1245

TEST_F(InputArrays, FillCheckContractsDeletesOrLeaves) {
    struct Case {
        int isize1, isize2, len;
        std::int64_t length_after;  // -1: deleted; 0: never created
        int held;
        std::string_view cont, dele;
    };
    const Case cases[] = {
        {0, 0, 3, 0, 0, "NO ", "NO "},
        {5, 5, 3, 15, 5, "NO ", "NO "},
        {10, 4, 3, 12, 4, "YES", "NO "},
        {10, 0, 3, -1, 0, "NO ", "YES"},
    };
    for (const Case& c : cases) {
        if (dm_ready()) dm_reset();
        dm_init(100000);
        if (c.isize1 > 0) kv02is("IFORC", c.isize1 * c.len, -1);
        UnitCapture out(kvc11i(4));
        int ierr = 0;
        EXPECT_EQ(kv1242("IFORC", c.len, c.isize1, c.isize2, 9, ierr), c.held);
        EXPECT_EQ(ierr, 0);
        if (c.length_after > 0) {
            EXPECT_EQ(dm_info("IFORC").length, c.length_after);
        } else if (c.length_after < 0) {
            EXPECT_FALSE(exists("IFORC"));
        }
        // The table block: name in columns 2-7, the counts right-aligned in
        // 9-16 and 19-26, CONTRACT in 36-38, DELETE in 46-48.
        const Lines lines = out.lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], " DATA NAME  INITIAL    FINAL     CONTRACT   DELETE");
        const std::string& row = lines[1];
        ASSERT_EQ(row.size(), 48u);
        EXPECT_EQ(row.substr(0, 8), " IFORC  ");
        EXPECT_EQ(std::stoi(row.substr(8, 8)), c.isize1);
        EXPECT_EQ(row[15], static_cast<char>('0' + c.isize1 % 10));
        EXPECT_EQ(std::stoi(row.substr(18, 8)), c.isize2);
        EXPECT_EQ(row.substr(26, 9), std::string(9, ' '));
        EXPECT_EQ(row.substr(35, 3), c.cont);
        EXPECT_EQ(row.substr(45, 3), c.dele);
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], "");
    }
}

TEST_F(InputArrays, FillCheckPrintsNoBlockBelowLevelNine) {
    kv02is("IFORC", 30, -1);
    UnitCapture out(kvc11i(4));
    int ierr = 0;
    kv1242("IFORC", 3, 10, 4, 8, ierr);
    EXPECT_TRUE(out.text().empty());
    EXPECT_EQ(dm_info("IFORC").length, 12);
}

// More stored than counted is an input error: counted, reported under code
// 129999, the array left as it is, the run goes on.
TEST_F(InputArrays, StoredAboveCountedIsAnInputError) {
    kv02is("IFORC", 30, -1);
    UnitCapture out(kvc11i(4));
    int ierr = 2;
    EXPECT_EQ(kv1242("IFORC", 3, 10, 11, 0, ierr), 10);
    EXPECT_EQ(ierr, 3);
    EXPECT_EQ(dm_info("IFORC").length, 30);
    EXPECT_TRUE(out.contains("ERROR CODE =  129999"));
    EXPECT_TRUE(out.contains(" FROM ROUTINE KV1242. ISIZE1 IS SMALLER THAN ISIZE2"));
    EXPECT_TRUE(out.contains(" ISIZE1 =      10 ISIZE2 =       11"));
    EXPECT_TRUE(out.contains(" THIS ERROR OCCURRED WHILE PROCESSING  IFORC."));
    EXPECT_EQ(tally_count(129999), 1);

    // A count of zero with something stored: the same, nothing to touch.
    ierr = 0;
    EXPECT_EQ(kv1242("ITEMP", 4, 0, 3, 0, ierr), 0);
    EXPECT_EQ(ierr, 1);
}

TEST_F(InputArrays, FillCheckProgrammingErrorsStopTheRun) {
    struct Case {
        std::string_view name;
        int isize1, isize2;
        std::string_view line;
    };
    const Case cases[] = {
        {"IFORCES", 1, 1, " MORE THAN SIX CHARACTERS IN DATA BLOCK NAMED:      IFORCES"},
        {"IFORC", -1, 0, " FROM ROUTINE KV1242. ISIZE1 IS NEGATIVE"},
        {"IFORC", 0, -2, " WHILE  ISIZE1 IS  ZERO"},
        {"IFORC", 4, -1, " FROM ROUTINE KV1242. ISIZE2 IS NEGATIVE"},
    };
    for (const Case& c : cases) {
        UnitCapture out(kvc11i(4));
        int ierr = 0;
        try {
            kv1242(c.name, 1, c.isize1, c.isize2, 0, ierr);
            ADD_FAILURE() << c.line;
        } catch (const FatalStop& stop) {
            EXPECT_EQ(stop.text(), " *** ERROR FROM KV1242 ***");
        }
        EXPECT_EQ(ierr, 1);
        EXPECT_TRUE(out.contains(c.line)) << out.text();
    }
}

TEST_F(InputArrays, UnreferencedReportHeadingOnceAndEntryColumns) {
    UnitCapture out(kvc11i(4));
    int iwarn = 0;
    kv1245("FORCE ", 2, 2, 0, iwarn);  // all referenced: nothing
    EXPECT_TRUE(out.text().empty());
    kv1245("FORCE ", 2, 1, 0, iwarn);
    kv1245("LOAD", 12, 3, 0, iwarn);
    kv1245("SPC/SPC1", 4, 0, 0, iwarn);
    EXPECT_EQ(iwarn, 1);
    const Lines lines = out.lines();
    EXPECT_EQ(count_lines_with(lines, "WARNING MESSAGE FROM KV1245:"), 1);
    EXPECT_EQ(count_lines_with(lines, "MAY HAS BEEN TREATED"), 0);
    const auto head = std::find(lines.begin(), lines.end(), "     DATA STATEMENT  REFERENCED        TOTAL ");
    ASSERT_NE(head, lines.end());
    EXPECT_EQ(lines.front(), "      ");
    // Entry lines: the name right-aligned in columns 6-13, referenced in
    // 22-29, total in 34-41; each followed by an empty line.
    const Lines entries(head + 1, lines.end());
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], entry_line("FORCE ", 1, 2));
    EXPECT_EQ(entries[2], entry_line("LOAD", 3, 12));
    EXPECT_EQ(entries[4], entry_line("SPC/SPC1", 0, 4));
    EXPECT_EQ(entries[1], "");
    EXPECT_EQ(entries[5], "");
}

TEST_F(InputArrays, UnreferencedReportNotesErrorsAlreadyCounted) {
    UnitCapture out(kvc11i(4));
    int iwarn = 0;
    kv1245("TEMPD ", 3, 0, 1, iwarn);
    EXPECT_TRUE(out.contains("     NOTE THAT REFERENCED DATA STATEMENTS WITH ERRORS\n"
                             "     MAY HAS BEEN TREATED AS UNREFERENCED DATA.\n"));
}

// ---------------------------------------------------------------------------
// Fill checks after reading

class FillChecks : public InputArrays {
protected:
    void create(InputCounts& counts) {
        int ierr = 0;
        create_model_arrays(counts, 0, ierr);
        ASSERT_EQ(ierr, 0);
    }
};

TEST_F(FillChecks, ArraysShrinkToTheStoredEntriesAndCountsFollow) {
    InputCounts counts;
    counts[C::NFORC] = 2;
    counts[C::NDTEMP] = 3;
    counts[C::NSPC1] = 4;
    counts[C::NHSPC1] = 4;
    counts[C::NMOMT] = 1;
    counts[C::NSPCAD] = 3;
    counts[C::NSPCAS] = 5;
    counts[C::NTPGRD] = 6;
    create(counts);
    counts.stored(C::NFORC) = 1;
    counts.stored(C::NDTEMP) = 0;
    counts.stored(C::NSPC1) = 3;
    counts.stored(C::NHSPC1) = 1;
    counts.stored(C::NMOMT) = 1;
    counts.stored(C::NSPCAD) = 1;
    counts.stored(C::NSPCAS) = 2;
    counts.stored(C::NTPGRD) = 0;
    int ierr = 0, iwarn = 0;
    input_fill_checks(counts, 0, ierr, iwarn);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(iwarn, 1);

    struct Case {
        std::string_view name;
        std::int64_t length;  // 0: gone
    };
    const Case cases[] = {
        {"IFORC", 3},  {"RFORC", 4},  {"ITEMPD", 0}, {"TEMPD", 0},  {"ISPC1", 9},
        {"IHSPC1", 2}, {"IMOMT", 3},  {"ISPCAD", 4}, {"ISPCAS", 2}, {"ITPGRD", 0},
    };
    for (const Case& c : cases) {
        if (c.length == 0) {
            EXPECT_FALSE(exists(c.name)) << c.name;
        } else {
            EXPECT_EQ(dm_info(c.name).length, c.length) << c.name;
        }
    }
    // Every count describes its arrays now, also those of the combination
    // and topography tables.
    EXPECT_EQ(counts[C::NFORC], 1);
    EXPECT_EQ(counts[C::NDTEMP], 0);
    EXPECT_EQ(counts[C::NSPC1], 3);
    EXPECT_EQ(counts[C::NHSPC1], 1);
    EXPECT_EQ(counts[C::NSPCAD], 1);
    EXPECT_EQ(counts[C::NSPCAS], 2);
    EXPECT_EQ(counts[C::NTPGRD], 0);
    EXPECT_EQ(counts.stored(C::NFORC), 1);

    // The report: FORCE, SPCADD and TEMPD kept fewer than counted; SPC/SPC1
    // adds its heat entries and is complete.
    const Lines lines = printed();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), entry_line("FORCE ", 1, 2)), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), entry_line("TEMPD ", 0, 3)), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), entry_line("SPCADD", 1, 3)), 1);
    EXPECT_EQ(count_lines_with(lines, "SPC/SPC1"), 0);
    EXPECT_EQ(count_lines_with(lines, "MOMENT"), 0);
    EXPECT_EQ(lines.back(), " ");
}

TEST_F(FillChecks, NothingStoredShortOfTheCountsChangesNothing) {
    InputCounts counts;
    counts[C::NFORC] = 2;
    counts[C::NGRAV] = 1;
    create(counts);
    counts.stored(C::NFORC) = 2;
    counts.stored(C::NGRAV) = 1;
    int ierr = 0, iwarn = 0;
    input_fill_checks(counts, 8, ierr, iwarn);
    EXPECT_EQ(iwarn, 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(dm_info("IFORC").length, 6);
    EXPECT_EQ(counts[C::NFORC], 2);
}

TEST_F(FillChecks, StoredAboveCountedKeepsTheArrayAndTheCount) {
    InputCounts counts;
    counts[C::NFORC] = 2;
    create(counts);
    counts.stored(C::NFORC) = 3;
    int ierr = 0, iwarn = 0;
    EXPECT_NO_THROW(input_fill_checks(counts, 0, ierr, iwarn));
    EXPECT_EQ(ierr, 2);  // IFORC and RFORC
    EXPECT_EQ(counts[C::NFORC], 2);
    EXPECT_EQ(dm_info("RFORC").length, 8);
}

TEST_F(FillChecks, SolutionControlConstraintTableIsDeleted) {
    InputCounts counts;
    counts[C::NINTSP] = 2;
    ASSERT_TRUE(create_input_array("INTSPC", counts));
    int ierr = 0, iwarn = 0;
    input_fill_checks(counts, 0, ierr, iwarn);
    EXPECT_FALSE(exists("INTSPC"));
    EXPECT_EQ(counts[C::NINTSP], 0);
}

TEST_F(FillChecks, CountSummaryAtLevelNine) {
    InputCounts counts;
    counts[C::NDTEMP] = 4;
    counts.stored(C::NDTEMP) = 4;
    counts[C::NRBE3G] = 7;
    counts.stored(C::NRBE3G) = 7;
    input_count_summary(counts);
    const Lines lines = printed();
    const std::string sep = " -----------------------------------------";
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], sep);
    EXPECT_EQ(lines[1], " TOTAL    ACTIVE ");
    EXPECT_EQ(lines[2], sep);
    EXPECT_EQ(numbers_after(lines[3], " NDTEMP , INTMPD = "), (std::vector<long>{4, 4}));
    // Group 1 has 17 count lines and one more separator; group 2 follows.
    EXPECT_EQ(numbers_after(lines[19], " NDEFME , INDFME = "), (std::vector<long>{0, 0}));
    EXPECT_EQ(lines[20], sep);
    EXPECT_EQ(lines[21], sep);
    EXPECT_EQ(lines[22], "  TOTAL   ACTIVE");
    const auto rbe3 = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("  NRBE3G   , INRB3G ", 0) == 0;
    });
    ASSERT_NE(rbe3, lines.end());
    EXPECT_EQ(numbers_after(*rbe3, "  NRBE3G   , INRB3G "), (std::vector<long>{7, 7}));
    EXPECT_EQ(*(rbe3 - 2), "  TOTAL      ACTIVE");
    // Eleven groups: 23 separators in all.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), sep), 23);
}

// ---------------------------------------------------------------------------
// Dumps

TEST_F(FillChecks, DumpsByLevelAndLayout) {
    InputCounts counts;
    counts[C::NFORC] = 2;
    counts[C::NDLODL] = 3;
    counts[C::NSPCAD] = 1;
    create(counts);

    input_array_dumps(counts, 6, 0);
    EXPECT_TRUE(printed().empty());

    // Level 7: group B only (combinations, transient lists), no LPROP line.
    input_array_dumps(counts, 7, 0);
    Lines lines = printed();
    EXPECT_EQ(count_lines_with(lines, "LPROP"), 0);
    EXPECT_EQ(count_lines_with(lines, "\"IFORC\""), 0);
    EXPECT_EQ(count_lines_with(lines, "\"ISPCAD\""), 1);
    EXPECT_EQ(count_lines_with(lines, "\"ITCOBJ\""), 0);

    printed_.emplace(kvc11i(4));
    input_array_dumps(counts, 8, 0);
    lines = printed();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], " -----------------------------------------");
    EXPECT_EQ(numbers_after(lines[1], " LPROP = "), (std::vector<long>{22}));
    // IFORC: 3 values per entry, 2 entries, integers entry by entry.
    const auto head = std::find(lines.begin(), lines.end(), " ---------- INTEGER ARRAY \"IFORC\" ----------");
    ASSERT_NE(head, lines.end());
    EXPECT_EQ(*(head + 1), "     ROWS =       3     COLUMNS =       2");
    EXPECT_EQ(*(head + 2), " COLUMN       1");
    // A list of one value per entry with the negative code: one row block.
    const auto objective = std::find(lines.begin(), lines.end(), " ---------- INTEGER ARRAY \"IOBJ\" ----------");
    ASSERT_NE(objective, lines.end());
    EXPECT_EQ(*(objective + 1), "     ROWS =       1     COLUMNS =       5");
    EXPECT_EQ(*(objective + 2), " ROW          1");
    EXPECT_EQ(count_lines_with(lines, "\"RLDLOD\""), 1);
    EXPECT_EQ(count_lines_with(lines, "\"ITOBJ\""), 0);
    // Group A comes before group B.
    const auto ispcad = std::find(lines.begin(), lines.end(), " ---------- INTEGER ARRAY \"ISPCAD\" ----------");
    EXPECT_LT(head, ispcad);

    // A topology run shows its own objective tables instead.
    printed_.emplace(kvc11i(4));
    input_array_dumps(counts, 8, 1);
    lines = printed();
    EXPECT_EQ(count_lines_with(lines, "\"IOBJ\""), 0);
    EXPECT_EQ(count_lines_with(lines, "\"ICOBJ\""), 0);
    EXPECT_EQ(count_lines_with(lines, "\"ITOBJ\""), 1);
    EXPECT_EQ(count_lines_with(lines, "\"ITCOBJ\""), 1);
}

// A count that claims more entries than the array holds never makes a dump
// read past its end.
TEST_F(FillChecks, DumpsStayInsideTheArray) {
    InputCounts counts;
    counts[C::NSPCAS] = 2;
    create(counts);
    counts[C::NSPCAS] = 50;
    EXPECT_NO_THROW(input_array_dumps(counts, 7, 0));
    const Lines lines = printed();
    const auto head = std::find(lines.begin(), lines.end(), " ---------- INTEGER ARRAY \"ISPCAS\" ----------");
    ASSERT_NE(head, lines.end());
    EXPECT_EQ(*(head + 1), "     ROWS =       1     COLUMNS =       2");
}

// ---------------------------------------------------------------------------
// The whole cycle: every array of the table made as its stage makes it,
// filled, checked and handed over.

class Cycle : public InputArrays {
protected:
    // Every count 2; the stages before the model arrays make theirs (the
    // executive stage's user matrices and the arrays that stages release
    // themselves are released again, as those stages leave them).
    void build(InputCounts& counts) {
        for (int i = 1; i < kCountKinds; ++i) counts.n[static_cast<std::size_t>(i)] = 2;
        counts[C::NLIBTB] = kvc11a(12);
        kv11lb();
        for (const InputArray& a : input_array_table()) {
            if (a.stage == ArrayStage::Model || a.name == "LIBTAB" || a.name == "ISPTAB") continue;
            const bool before = a.stage == ArrayStage::RunInit || a.stage == ArrayStage::Executive ||
                                a.stage == ArrayStage::SolutionControl ||
                                a.stage == ArrayStage::Prescan;
            if (!before || a.width.from == WidthFrom::Stage) continue;
            if (a.fate == ArrayFate::DeletedByStage && a.name != "INTSPC") continue;
            ASSERT_TRUE(create_input_array(a.name, counts)) << a.name;
            if (a.unrelease || a.fate == ArrayFate::ReleasedByStage) kv02rl(a.name);
        }
        int ierr = 0;
        create_model_arrays(counts, 0, ierr);
        ASSERT_EQ(ierr, 0);
        // The readers keep all but a few entries.
        counts.in = counts.n;
        counts.stored(C::NFORC) = 1;
        counts.stored(C::NDTEMP) = 0;
        counts.stored(C::NSPCAD) = 1;
        counts.stored(C::NMPASH) = 0;
        counts.stored(C::NLOAD) = 1;
        int iwarn = 0;
        input_fill_checks(counts, 0, ierr, iwarn);
        ASSERT_EQ(ierr, 0);
        // The steps after reading and the later stages: the scalar-point
        // list and the design work arrays go, the composite shell tables and
        // the loadcase tables come.
        for (std::string_view gone : {"ISPNT", "ND$", "NX$", "NC$", "KWORK$"}) kv02dl(gone);
        for (const InputArray& a : input_array_table()) {
            if ((a.stage == ArrayStage::PostRead || a.stage == ArrayStage::LoadcaseXref) &&
                a.fate == ArrayFate::Release) {
                ASSERT_TRUE(create_input_array(a.name, counts)) << a.name;
            }
        }
    }
};

TEST_F(Cycle, EndOfPhaseLeavesExactlyTheHandedOverArrays) {
    InputCounts counts;
    build(counts);
    ASSERT_TRUE(input_array_count_mismatches(counts).empty());
    release_input_arrays(counts, 0);
    EXPECT_EQ(input_arrays_left_over(counts, 0), std::vector<std::string>{});

    // Tables of the input phase only are gone.
    for (std::string_view name :
         {"IDCONS", "ISUB2", "IDELOD", "IDEGRV", "IDLLOD", "IDSPCA", "IDHSPA", "IDMPCA", "IDHMPA",
          "IDETEM", "ILIMIT", "ILOAD", "RLOAD", "ISLOAD", "RSLOAD", "ISPCAS", "ISPCAH", "ISPASH",
          "IMPCAD", "IMPCAS", "IMPCAH", "IMPASH", "IDMIG", "INTSPC", "ISPNT", "TEMPD"})
        EXPECT_FALSE(exists(name)) << name;
    // What the later phases read stays, released.
    for (std::string_view name :
         {"IDELEM", "XYZI", "PROP", "IFORC", "ISPCAD", "IHSPC1", "IOBJ", "ITCOBJ", "LIBTAB",
          "RLIMIT", "IDSUB", "IDSPC1", "IDDV", "ICDV", "IDCMP4", "SEQ", "IRDLOD", "K2UUI", "IDECHO"})
        EXPECT_EQ(dm_info(name).state, DmState::Released) << name;
    EXPECT_EQ(dm_info("IFORC").length, 3);

    // Released once: a second end of the phase finds them released.
    EXPECT_THROW(release_input_arrays(counts, 0), FatalStop);
    EXPECT_TRUE(printed_contains("IDELEM ALREADY RELEASED"));
}

TEST_F(Cycle, TopologyRunDropsTheDesignVariables) {
    InputCounts counts;
    build(counts);
    release_input_arrays(counts, 1);
    EXPECT_EQ(input_arrays_left_over(counts, 1), std::vector<std::string>{});
    for (std::string_view name : {"IDDV", "RDV", "ICDV"}) EXPECT_FALSE(exists(name)) << name;
    EXPECT_EQ(dm_info("ILINK").state, DmState::Released);
}

// An array out of step with its count is found before anything is released.
TEST_F(Cycle, ArraysOutOfStepWithTheirCountsStopTheEnd) {
    InputCounts counts;
    build(counts);
    kv02dl("IGRAV");  // a stage deleted it and kept its count
    ASSERT_EQ(input_array_count_mismatches(counts),
              std::vector<std::string>{"IGRAV MISSING, ITS COUNT IS 2"});
    EXPECT_THROW(release_input_arrays(counts, 0), FatalStop);
    EXPECT_TRUE(printed_contains("  IGRAV MISSING, ITS COUNT IS 2"));
    EXPECT_EQ(dm_info("IDELEM").state, DmState::Writing);
}

TEST_F(Cycle, LeftOverArraysAreListed) {
    InputCounts counts;
    build(counts);
    release_input_arrays(counts, 0);
    kv02is("IDMPCT", 6, -1);  // a work table its stage should have renamed
    kv02ur("IDSUB");          // unreleased and never given back
    const std::vector<std::string> wrong = input_arrays_left_over(counts, 0);
    EXPECT_NE(std::find(wrong.begin(), wrong.end(), "IDMPCT SHOULD BE GONE"), wrong.end());
    EXPECT_NE(std::find(wrong.begin(), wrong.end(), "IDSUB STILL RESERVED"), wrong.end());
    EXPECT_EQ(wrong.size(), 2u);
}

}  // namespace
}  // namespace kelvora
