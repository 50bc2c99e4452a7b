// The reader stage over the real bulk prescan and model arrays: dispatch of
// the line runs, stored counts, scalar points, and the steps after reading.
#include "input/reader_stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulk_reader_harness.hpp"
#include "input/input_arrays.hpp"
#include "input/input_messages.hpp"

namespace kelvora {
namespace {

class ReaderStageTest : public BulkReaderHarness {
protected:
    // Prescans the bulk text and builds what the driver has in hand when
    // the reader stage starts: the counts, ICARD$, IDECHO, IDPRM and the
    // model arrays.
    void prepare(std::string_view bulk) {
        counts = InputCounts{};
        params.reset();
        err = warn = inf = 0;
        load(bulk);
        kvc11a(5) = ps_.property_width;
        load_prescan_counts(counts);
        counts[Cnt::NSPNTS] = ps_.ispont.size();
        counts[Cnt::NPTS] = ps_.ngrids;
        counts[Cnt::NGRDS] = ps_.ngrids_before_spoints;
        counts[Cnt::NELEM] = ps_.nelements;
        counts[Cnt::NSPIDS] = ps_.nspoint_ids;
        create_input_array("IDECHO", counts);
        create_input_array("IDPRM", counts);
        kv02is("ICARD$", ps_.nicard, 1);
        std::int32_t* icard = wi(ij("ICARD$"));
        for (int k = 0; k < ps_.nicard; ++k) icard[k] = icard_[static_cast<std::size_t>(k)];
        // The section tables of the run initialisation, released.
        kv02is("LIBTAB", kvc11a(11) * kvc11a(12), -1);
        kv02is("ISPTAB", kvc11a(14) * kvc11a(12), -1);
        kv02rl("LIBTAB");
        kv02rl("ISPTAB");
        int create_errors = 0;
        create_model_arrays(counts, 0, create_errors);
        ASSERT_EQ(create_errors, 0);

        words = ReaderStageWords{};
        words.first_code = ps_.first_icard;
        std::copy_n(igdset_.begin(), 4, words.igdset.begin());
        words.deck_unit = kCopyUnit;
        mark_ = printed_text().size();
    }

    bool stage() { return input_reader_stage(words, params, counts, err, warn, inf); }

    static bool array_exists(std::string_view name) {
        const DmState s = dm_info(name).state;
        return s != DmState::Absent && s != DmState::Deleted;
    }

    InputCounts counts;
    ReaderStageWords words;
    ParamBlock params;
    int err = 0;
    int warn = 0;
    int inf = 0;
};

constexpr std::string_view kModelDeck =
    "GRID,1,,0.,0.,0.\n"
    "GRID,2,,1.,0.,0.\n"
    "GRID,3,,1.,1.,0.\n"
    "GRID,4,,0.,1.,0.\n"
    "GRID,5,,0.,0.,1.\n"
    "GRID,6,,1.,0.,1.\n"
    "GRID,7,,1.,1.,1.\n"
    "GRID,8,,0.,1.,1.\n"
    "CQUAD4,1,10,1,2,3,4\n"
    "CBAR,2,20,1,2,0.,0.,1.\n"
    "CROD,3,30,1,5\n"
    "CHEXA,4,40,1,2,3,4,5,6\n"
    "+,7,8\n"
    "PSHELL,10,1,0.1,1\n"
    "PBAR,20,1,1.0,1.0,1.0,1.0\n"
    "PROD,30,1,1.0\n"
    "PSOLID,40,1\n"
    "MAT1,1,2.1E5,,0.3,7.85E-9\n"
    "RBE2,5,1,123456,6,7\n"
    "CONM2,6,8,,1.0\n"
    "ENDDATA\n";

TEST_F(ReaderStageTest, ModelDeckIsReadWithoutMessageAndStoresEveryCountedEntry) {
    prepare(kModelDeck);
    ASSERT_TRUE(stage());
    EXPECT_EQ(err, 0);
    EXPECT_EQ(warn, 0);
    EXPECT_EQ(codes(), std::vector<int>{});

    // The entries of the deck, counted by hand, are what the prescan
    // predicted and what the readers stored.
    const struct {
        Cnt kind;
        int entries;
    } cases[] = {
        {Cnt::NGRDS, 8}, {Cnt::NQUAD4, 1}, {Cnt::NBAR, 1},  {Cnt::NROD, 1},  {Cnt::NHEXA, 1},
        {Cnt::NCONM2, 1}, {Cnt::NPROP, 4}, {Cnt::NMAT1, 1}, {Cnt::NRBE2, 1}, {Cnt::NRBE2G, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(count_name(c.kind)));
        EXPECT_EQ(counts[c.kind], c.entries);
        EXPECT_EQ(counts.stored(c.kind), c.entries);
    }

    // Rows in deck order.
    EXPECT_EQ(int_row("IDGRID", 2, 8)[1], 8);
    EXPECT_EQ(int_row("IQUAD4", 6, 1), (std::vector<std::int32_t>{10, 1, 2, 3, 4, -2}));
    EXPECT_EQ(int_row("IHEXA", 9, 1), (std::vector<std::int32_t>{40, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(int_row("IRBE2", 3, 1)[0], 1);
    EXPECT_EQ(ints("JRBE2"), (std::vector<std::int32_t>{6, 7}));

    // After reading: the reader-only arrays are released, no scalar point list is left.
    EXPECT_EQ(dm_info("IDECHO").state, DmState::Released);
    EXPECT_EQ(dm_info("IDPRM").state, DmState::Released);
    EXPECT_FALSE(array_exists("ISPONT"));
}

TEST_F(ReaderStageTest, AlternatingRunsFillTheTablesInDeckOrder) {
    std::string bulk;
    for (int k = 1; k <= 5; ++k) {
        bulk += "GRID," + std::to_string(10 * k) + ",,0.,0.,0.\n";
        bulk += "CQUAD4," + std::to_string(100 + k) + ",1," + std::to_string(10 * k) + ",2,3,4\n";
    }
    bulk += "ENDDATA\n";
    prepare(bulk);
    ASSERT_TRUE(stage());
    EXPECT_EQ(err, 0);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(int_row("IDGRID", 2, k)[1], 10 * k);
        EXPECT_EQ(int_row("IDQ4", 3, k)[2], 100 + k);
        EXPECT_EQ(int_row("IQUAD4", 6, k)[1], 10 * k);
    }
    EXPECT_EQ(counts.stored(Cnt::NGRDS), 5);
    EXPECT_EQ(counts.stored(Cnt::NQUAD4), 5);
}

TEST_F(ReaderStageTest, RepeatedScalarPointsAreListedAndCountedAsErrors) {
    prepare("GRID,1,,0.,0.,0.\nSPOINT,10,THRU,12\nSPOINT,12\nENDDATA\n");
    ASSERT_TRUE(stage());
    EXPECT_EQ(err, 1);
    EXPECT_EQ(codes(), std::vector<int>{129425});
    EXPECT_EQ(routines(), std::vector<std::string>{"KV12C3"});
    const Lines out = output();
    EXPECT_EQ(std::count(out.begin(), out.end(), "     SPOINT REPEATED ID :       12"), 1);
    EXPECT_NE(std::find(out.begin(), out.end(), "     TOTAL        1 REPEATED SPOINT IDS WERE FOUND AND"),
              out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), " COUNTED AS ERROR."), out.end());
    EXPECT_FALSE(array_exists("ISPNT"));

    // The distinct scalar points follow the GRID row: id, constraint code
    // 23456 (components 2-6 fixed), origin.
    ASSERT_EQ(counts[Cnt::NSPNTS], 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(int_row("IDGRID", 2, 1 + k)[1], 9 + k);
        EXPECT_EQ(int_row("IGRIDP", 1, 1 + k)[0], 23456);
        EXPECT_EQ(int_row("IDI", 6, 1 + k), (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1}));
    }
    EXPECT_EQ(int_row("IDGRID", 2, 1)[1], 1);
    EXPECT_EQ(ints("ISPONT"), (std::vector<std::int32_t>{10, 11, 12}));
}

TEST_F(ReaderStageTest, AnErrorEndsThePhaseBeforeTheStepsAfterReading) {
    prepare("GRID,1,,0.,0.,0.\nGRID,2,,x,0.,0.\nSPOINT,3\nSPOINT,3\nGRID,4,,0.,0.,y\nENDDATA\n");
    EXPECT_FALSE(stage());
    EXPECT_EQ(err, 2);
    EXPECT_EQ(codes(), (std::vector<int>{129002, 129002}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{2, 5}));
    // The steps after reading did not run.
    EXPECT_TRUE(array_exists("ISPNT"));
    EXPECT_EQ(dm_info("IDECHO").state, DmState::Writing);
}

TEST_F(ReaderStageTest, EmptyBulkDataRunsNoReaderAndEchoesEnddata) {
    prepare("ENDDATA\n");
    words.iecho = 2;
    ASSERT_TRUE(stage());
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(output_contains(" ENDDATA"));
}

TEST_F(ReaderStageTest, UnrecognisedLineIsPassedOverAndReadingGoesOn) {
    prepare("GRID,1,,0.,0.,0.\nNOSUCH,1,2\nGRID,2,,0.,0.,0.\nENDDATA\n");
    EXPECT_EQ(icard_[1], 998);
    // The prescan has reported the line; the readers pass it over.
    EXPECT_GE(ps_.ierr, 1);
    EXPECT_TRUE(stage());
    EXPECT_EQ(err, 0);
    EXPECT_EQ(counts.stored(Cnt::NGRDS), 2);
    EXPECT_EQ(int_row("IDGRID", 2, 2)[1], 2);
}

TEST_F(ReaderStageTest, CodeWithoutReaderStopsTheRun) {
    prepare("GRID,1,,0.,0.,0.\nENDDATA\n");
    // A line code that no reader owns, as a damaged code list would hold.
    wi(ij("ICARD$"))[0] = 400;
    words.first_code = 400;
    EXPECT_THROW(stage(), FatalStop);
}

TEST_F(ReaderStageTest, ParameterDefaultsSetBeforeTheFirstReader) {
    prepare("GRID,1,,0.,0.,0.\nENDDATA\n");
    params.ivalue("JNCDYN") = 5;
    params.ivalue("T3SRM") = 0;
    params.ivalue("BEAM2B") = 3;
    ASSERT_TRUE(stage());
    EXPECT_EQ(params.ivalue("JNCDYN"), -1);
    EXPECT_EQ(params.ivalue("JNCDRS"), -1);
    EXPECT_EQ(params.ivalue("T3SRM"), 1);
    EXPECT_EQ(params.ivalue("SDISP"), 0);
    EXPECT_EQ(params.ivalue("BEAM2B"), 0);
}

TEST_F(ReaderStageTest, ShapeCheckOptionFromParameterOrDiag) {
    const struct {
        const char* name;
        int param;
        int diag19;
        int result;
        int warnings;
    } cases[] = {
        {"both agree", 2, 2, 2, 0},
        {"both set and differ: the parameter wins", 2, 1, 2, 1},
        {"only DIAG", 0, 1, 1, 0},
        {"only the parameter", 3, 0, 3, 0},
        {"neither", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepare("GRID,1,,0.,0.,0.\nENDDATA\n");
        params.ivalue("SHAPEC") = c.param;
        kvc12e(19) = c.diag19;
        ASSERT_TRUE(stage());
        EXPECT_EQ(params.ivalue("SHAPEC"), c.result);
        EXPECT_EQ(warn, c.warnings);
        EXPECT_EQ(codes(), c.warnings ? std::vector<int>{-129282} : std::vector<int>{});
    }
}

TEST(Kv12c3, RepeatsOfASortedList) {
    const struct {
        std::vector<std::int32_t> list;
        int repeats;
        std::vector<std::int32_t> front;  // the distinct ids at the front
    } cases[] = {
        {{}, 0, {}},
        {{5}, 0, {5}},
        {{1, 2, 3}, 0, {1, 2, 3}},
        {{10, 11, 12, 12}, 1, {10, 11, 12}},
        {{7, 7, 7}, 2, {7}},
        {{1, 1, 2, 3, 3, 4}, 2, {1, 2, 3, 4}},
    };
    FreshRun run;
    UnitCapture printed(kvc11i(4));
    for (const auto& c : cases) {
        std::vector<std::int32_t> list = c.list;
        int nrep = -1;
        kv12c3(list, static_cast<int>(list.size()), nrep);
        EXPECT_EQ(nrep, c.repeats);
        EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(c.front.size())),
                  c.front);
    }
    // One message per list with repeats, one line per repeat.
    const Lines out = printed.trimmed_lines();
    EXPECT_EQ(std::count_if(out.begin(), out.end(),
                            [](const std::string& l) { return l.find("ERROR CODE =") != std::string::npos; }),
              3);
    EXPECT_EQ(std::count_if(out.begin(), out.end(),
                            [](const std::string& l) { return l.starts_with("     SPOINT REPEATED ID :"); }),
              5);
    EXPECT_NE(std::find(out.begin(), out.end(), "     TOTAL        2 REPEATED SPOINT IDS WERE FOUND AND"),
              out.end());
}

}  // namespace
}  // namespace kelvora
