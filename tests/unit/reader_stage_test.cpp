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
        // LOAD entries and their members, the set-combination entries and
        // the identifier tables of the prescan, as the driver keeps them.
        counts[Cnt::NLOAD] = ps_.nload;
        counts[Cnt::NLOADI] = ps_.nload_fields;
        counts[Cnt::NSPCAD] = ps_.nspc_struct;
        counts[Cnt::NSPCAS] = ps_.nspc_struct_members;
        counts[Cnt::NSPCAH] = ps_.nspc_heat;
        counts[Cnt::NSPASH] = ps_.nspc_heat_members;
        counts[Cnt::NMPCAD] = ps_.nmpc_struct;
        counts[Cnt::NMPCAS] = ps_.nmpc_struct_members;
        counts[Cnt::NMPCAH] = ps_.nmpc_heat;
        counts[Cnt::NMPASH] = ps_.nmpc_heat_members;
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

    // A request table of the solution control as the prescan receives it
    // (set identifiers ascending in word 2); call before prepare().
    void request(PrescanTable& table, std::vector<std::int32_t>& store, const std::vector<int>& ids) {
        store.assign(3 * std::max<std::size_t>(ids.size(), 1), 0);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            store[3 * k] = static_cast<std::int32_t>(k + 1);
            store[3 * k + 1] = ids[k];
        }
        table.words = store;
        table.width = 3;
        table.rows = static_cast<int>(ids.size());
    }

    // A set directory as the driver builds it before the readers: one row
    // per id, ascending, the id in word `key` of `width`; its count is the
    // rows.
    void directory(std::string_view name, Cnt count, const std::vector<int>& ids, int width = 3,
                   int key = 2) {
        const int n = static_cast<int>(ids.size());
        create_ints(name, width * n);
        const IntRows rows(name, width);
        for (int r = 1; r <= n; ++r) {
            rows(r, 1) = r;
            rows(r, key) = ids[static_cast<std::size_t>(r - 1)];
        }
        counts[count] = n;
    }

    static bool array_exists(std::string_view name) {
        const DmState s = dm_info(name).state;
        return s != DmState::Absent && s != DmState::Deleted;
    }

    std::vector<std::int32_t> spc_requests_;
    std::vector<std::int32_t> mpc_requests_;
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

// One deck per reader group of loads, constraints and dynamics, with the
// set directories its loadcases select. Each deck is read without a
// message, and every entry kind stores as many rows as the prescan counted
// (the numbers counted by hand from the deck's lines).
struct DirectoryRows {
    const char* name;
    Cnt count;
    std::vector<int> ids;
    int width = 3;
    int key = 2;
};
struct StoredRows {
    Cnt kind;
    int rows;
};
struct GroupDeck {
    const char* name;
    const char* bulk;
    std::vector<int> spc_requests;  // SPC sets of the loadcases (the prescan's request table)
    std::vector<int> mpc_requests;  // MPC sets of the loadcases
    int igmeth;
    std::vector<DirectoryRows> directories;
    std::vector<StoredRows> stored;
};

const GroupDeck kGroupDecks[] = {
    {"static loads, temperatures and pressures",
     "GRID,1,,0.,0.,0.\n"
     "GRID,2,,1.,0.,0.\n"
     "LOAD,5,1.,0.5,2\n"
     "FORCE,2,2,,10.,1.,0.,0.\n"
     "GRAV,3,,9.81,0.,0.,-1.\n"
     "TEMP,4,1,20.,2,30.\n"
     "PLOAD4,2,7,5.,5.,5.,5.,1,2\n"
     "PLOAD4,2,8,4.\n"
     "ENDDATA\n",
     {},
     {},
     1,
     {{"IDLOAD", Cnt::NTLODS, {2, 5}},
      {"IDLLOD", Cnt::NELOAD, {2}},
      {"IDGRAV", Cnt::NGRAVS, {3}},
      {"IDTEMP", Cnt::NTEMPS, {4}}},
     {{Cnt::NLOAD, 1}, {Cnt::NLOADI, 1}, {Cnt::NFORC, 1}, {Cnt::NGRAV, 1}, {Cnt::NTEMP, 1},
      {Cnt::NPLOD4, 1}, {Cnt::NPLOD2, 1}, {Cnt::NPLD2G, 1}}},
    {"single-point and multipoint constraints, a-set and support",
     "GRID,1,,0.,0.,0.\n"
     "GRID,2,,1.,0.,0.\n"
     "GRID,3,,2.,0.,0.\n"
     "GRID,4,,3.,0.,0.\n"
     "SPC,2,1,123456,,2,123\n"
     "SPC1,3,123,3,4\n"
     "SPCADD,1,2,3\n"
     "MPC,4,1,3,1.,2,3,-1.\n"
     "MPCADD,5,4\n"
     "ASET3,6,3,1,2\n"
     "SUPORT1,7,1,123\n"
     "ENDDATA\n",
     {1},
     {5},
     0,
     {{"IDSPC1", Cnt::NSPCS, {1, 2, 3}},
      {"IDMPC", Cnt::NMPCS, {4, 5}},
      {"IDASET", Cnt::NASETS, {6, 7}}},
     {{Cnt::NSPC1, 3}, {Cnt::NSPCGD, 4}, {Cnt::NSPCAD, 1}, {Cnt::NSPCAS, 2}, {Cnt::NMPC, 1},
      {Cnt::NMPCG, 2}, {Cnt::NMPCAD, 1}, {Cnt::NMPCAS, 1}, {Cnt::NASET, 2}, {Cnt::NASETG, 3}}},
    {"frequency response loads and tables",
     "GRID,1,,0.,0.,0.\n"
     "FREQ,40,1.,2.,5.\n"
     "RLOAD1,10,20,,,30\n"
     "TABLED1,30\n"
     "+,0.,1.,100.,1.,ENDT\n"
     "DAREA,20,1,3,1.\n"
     "ENDDATA\n",
     {},
     {},
     0,
     {{"IDFREQ", Cnt::NFQSET, {40}},
      {"IDDLOA", Cnt::NDLOAD, {10}},
      {"IDDARE", Cnt::NAREAS, {20}},
      {"IDDTBL", Cnt::NTABLS, {30}, 4, 4}},
     {{Cnt::NFREQS, 1}, {Cnt::LFREQS, 3}, {Cnt::NRLOD1, 1}, {Cnt::NTABL1, 1}, {Cnt::LTABL1, 2},
      {Cnt::NDAREA, 1}}},
    {"heat loads",
     "GRID,1,,0.,0.,0.\n"
     "QBDY1,50,10.,1,2\n"
     "QVOL,50,5.,1,2,3\n"
     "ENDDATA\n",
     {},
     {},
     0,
     {{"IDHEAT", Cnt::NHEAT, {50}}},
     {{Cnt::NQBDY1, 1}, {Cnt::LQBDY1, 2}, {Cnt::NQVOL, 1}, {Cnt::LQVOL, 3}}},
    {"transient loads and time steps",
     "GRID,1,,0.,0.,0.\n"
     "TLOAD1,60,20,,,30\n"
     "TSTEP,70,10,0.01,1\n"
     "ENDDATA\n",
     {},
     {},
     0,
     {{"IDDLDS", Cnt::NDLDS, {60}}, {"IDTSTP", Cnt::NTSTPS, {70}}},
     {{Cnt::NTLOD1, 1}, {Cnt::NTSTEP, 1}, {Cnt::NTSTPN, 1}}},
};

TEST_F(ReaderStageTest, EachLoadAndConstraintGroupStoresWhatThePrescanCounted) {
    bool first = true;
    for (const GroupDeck& d : kGroupDecks) {
        SCOPED_TRACE(d.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        request(ps_.idspc1, spc_requests_, d.spc_requests);
        request(ps_.idmpc, mpc_requests_, d.mpc_requests);
        prepare(d.bulk);
        for (const DirectoryRows& t : d.directories) directory(t.name, t.count, t.ids, t.width, t.key);
        words.igmeth = d.igmeth;
        ASSERT_TRUE(stage());
        EXPECT_EQ(err, 0);
        EXPECT_EQ(warn, 0);
        EXPECT_EQ(codes(), std::vector<int>{});
        for (const StoredRows& r : d.stored) {
            SCOPED_TRACE(std::string(count_name(r.kind)));
            EXPECT_EQ(counts[r.kind], r.rows);
            EXPECT_EQ(counts.stored(r.kind), r.rows);
        }
    }
}

TEST_F(ReaderStageTest, EntriesOfSetsNoLoadcaseSelectsStoreNothing) {
    // The same load and constraint lines without any set directory: every
    // entry is passed over silently and no row is kept.
    prepare("GRID,1,,0.,0.,0.\n"
            "FORCE,2,1,,10.,1.,0.,0.\n"
            "SPC1,3,123,1\n"
            "QVOL,50,5.,1\n"
            "TSTEP,70,10,0.01,1\n"
            "ENDDATA\n");
    ASSERT_TRUE(stage());
    EXPECT_EQ(err, 0);
    EXPECT_EQ(codes(), std::vector<int>{});
    for (Cnt c : {Cnt::NFORC, Cnt::NSPC1, Cnt::NQVOL, Cnt::NTSTEP}) {
        SCOPED_TRACE(std::string(count_name(c)));
        EXPECT_EQ(counts[c], 1);
        EXPECT_EQ(counts.stored(c), 0);
    }
}

TEST_F(ReaderStageTest, ZeroForceInARequestedSetIsAnError) {
    // The direction of a FORCE in a selected load set must not vanish.
    prepare("GRID,1,,0.,0.,0.\nFORCE,2,1,,10.,0.,0.,0.\nENDDATA\n");
    directory("IDLOAD", Cnt::NTLODS, {2});
    EXPECT_FALSE(stage());
    EXPECT_EQ(err, 1);
    EXPECT_EQ(codes(), std::vector<int>{120011});
    EXPECT_EQ(routines(), std::vector<std::string>{"KV12RL"});
    EXPECT_EQ(counts.stored(Cnt::NFORC), 0);
}

TEST_F(ReaderStageTest, LoadcaseDeckWithCombinedLoadsAndConstraintsReadsCleanly) {
    // SPC = 1 and LOAD = 2 of a loadcase: the SPC1 and SPC lines of set 1
    // and the FORCE and MOMENT lines that LOAD 2 combines.
    prepare("GRID,1,,0.,0.,0.\n"
            "GRID,5,,1000.,0.,0.\n"
            "SPC1,1,123,1\n"
            "SPC,1,1,456\n"
            "LOAD,2,1.,1.,10,0.5,20\n"
            "FORCE,10,5,0,1000.,0.,0.,-1.\n"
            "MOMENT,20,5,0,500.,0.,1.,0.\n"
            "ENDDATA\n");
    directory("IDSPC1", Cnt::NSPCS, {1});
    directory("IDLOAD", Cnt::NTLODS, {2, 10, 20});
    directory("IDLLOD", Cnt::NELOAD, {10, 20});
    ASSERT_TRUE(stage());
    EXPECT_EQ(err, 0);
    EXPECT_EQ(codes(), std::vector<int>{});
    EXPECT_EQ(int_row("ISPC1", 3, 1), (std::vector<std::int32_t>{1, 123, 1}));
    EXPECT_EQ(int_row("ISPC1", 3, 2), (std::vector<std::int32_t>{1, 456, 2}));
    EXPECT_EQ(ints("ISPCGD"), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(int_row("ILOAD", 4, 1), (std::vector<std::int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(ints("ISLOAD"), (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(dbls("RSLOAD"), (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(int_row("IFORC", 3, 1), (std::vector<std::int32_t>{10, 5, 0}));
    EXPECT_EQ(int_row("IMOMT", 3, 1), (std::vector<std::int32_t>{20, 5, 0}));
    // Word 3 of each directory row counts the entries read for its set.
    EXPECT_EQ(int_row("IDSPC1", 3, 1)[2], 2);
    EXPECT_EQ(int_row("IDLOAD", 3, 2)[2], 1);
    EXPECT_EQ(int_row("IDLOAD", 3, 3)[2], 1);
}

TEST_F(ReaderStageTest, InternalConstraintSetsAreGoneAfterReading) {
    prepare("GRID,1,,0.,0.,0.\nENDDATA\n");
    create_ints("INTSPC", 4);
    counts[Cnt::NINTSP] = 1;
    ASSERT_TRUE(stage());
    EXPECT_FALSE(array_exists("INTSPC"));
    EXPECT_EQ(counts[Cnt::NINTSP], 0);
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
