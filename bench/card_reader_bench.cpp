// Lines per second through the card normaliser and the card reader (and the
// field type check), against reading the same deck with plain std::getline.
// The deck: one million bulk cards, GRID and CQUAD4 in turn, generated once
// into a temporary file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/unit_table.hpp"
#include "input/card_fields.hpp"
#include "input/card_normaliser.hpp"
#include "input/card_reader.hpp"
#include "input/field_check.hpp"
#include "run/commons.hpp"

namespace {

using namespace kelvora;

constexpr int kCards = 1'000'000;
constexpr int kDeckUnit = 42;

// The deck file, made on first use and removed at exit.
class Deck {
public:
    static const std::string& path() {
        static Deck deck;
        return deck.path_;
    }
    ~Deck() { std::filesystem::remove(path_); }

private:
    Deck() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvora_bench_deck_XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        path_ = pattern;
        std::FILE* f = std::fopen(path_.c_str(), "w");
        char line[96];
        for (int k = 0; k < kCards; ++k) {
            const int id = k / 2 + 1;
            if (k % 2 == 0) {
                std::snprintf(line, sizeof line, "GRID    %-8d        %-8.3f%-8.3f%-8.3f\n", id,
                              0.125 * (id % 1000), 0.25 * (id / 1000), 1.5);
            } else {
                std::snprintf(line, sizeof line, "CQUAD4  %-8d%-8d%-8d%-8d%-8d%-8d\n", id, 1 + id % 7, id,
                              id + 1, id + 1001, id + 1000);
            }
            std::fputs(line, f);
        }
        std::fclose(f);
    }
    std::string path_;
};

void prepare() {
    reset_all_commons();
    reset_units();
    card_normaliser.reset();
    card_reader.reset();
}

// Reads the whole deck through kv12i8; with check, every card also passes
// the field type check of its entry.
void read_deck(benchmark::State& state, bool check) {
    const std::string& path = Deck::path();
    prepare();
    const FieldTypeCodes grid = {"ANY", "IGT0", "IGE0B", "REALB", "REALB", "REALB", "IGE0B", "I1C6B", "IGE0B", "ANY"};
    const FieldTypeCodes quad = {"ANY", "IGT0", "IGT0", "IGT0", "IGT0", "IGT0", "IGT0", "ANY", "REALB", "ANY"};
    std::string buf;
    std::string string;
    CardFields fields = CardFields::bulk();
    int bad = 0;
    for (auto _ : state) {
        unit_attach(kDeckUnit, std::fopen(path.c_str(), "r"), true, path);
        int nfield = 0, lineno = 0, ncomm = 0, nextra = 0, cardkind = 0, warn = 0, err = 0;
        for (int k = 0; k < kCards; ++k) {
            const int code = k % 2 == 0 ? 1 : 2;
            kv12i8(buf, string, fields, nfield, 8, 256, code, code, {}, 0, 0, kDeckUnit, lineno, ncomm,
                   nextra, 1, cardkind, warn, err);
            if (check) bad += kv12ck(code, fields, code == 1 ? grid : quad);
        }
        unit_detach(kDeckUnit);
        benchmark::DoNotOptimize(fields);
        if (err != 0 || lineno != kCards) state.SkipWithError("deck not read cleanly");
    }
    if (bad != 0) state.SkipWithError("field check refused a card");
    state.SetItemsProcessed(state.iterations() * kCards);
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(kCards) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
}

void BM_Getline(benchmark::State& state) {
    const std::string& path = Deck::path();
    std::string line;
    for (auto _ : state) {
        std::ifstream in(path);
        long n = 0;
        while (std::getline(in, line)) ++n;
        benchmark::DoNotOptimize(n);
        if (n != kCards) state.SkipWithError("deck not read");
    }
    state.SetItemsProcessed(state.iterations() * kCards);
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(kCards) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
}

void BM_CardReader(benchmark::State& state) { read_deck(state, false); }
void BM_CardReaderFieldCheck(benchmark::State& state) { read_deck(state, true); }

BENCHMARK(BM_Getline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardReaderFieldCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
