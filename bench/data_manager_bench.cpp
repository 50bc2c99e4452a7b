// Costs of the data manager's everyday operations: create and delete,
// locate by name, reserve and release, and a creation that has to move
// released arrays out of the way.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/catalogue.hpp"
#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace kelvora {
namespace {

// The array the timed loops create; populate() leaves it out.
constexpr std::string_view kProbe = "XWORK$";

void start(std::int64_t words) {
    reset_all_commons();
    reset_units();
    dm_init(words);
}

// The first `count` catalogue names, created as small released arrays, so
// that an operation runs against a populated dictionary.
std::vector<std::string_view> populate(std::int64_t count, std::int32_t len) {
    std::vector<std::string_view> names;
    for (auto name : catalogue_names()) {
        if (static_cast<std::int64_t>(names.size()) == count) break;
        if (name == kProbe) continue;
        kv02is(name, len, 1);
        kv02rl(name);
        names.push_back(name);
    }
    return names;
}

void BM_CreateDelete(benchmark::State& state) {
    start(std::int64_t{1} << 22);
    populate(state.range(0), 100);
    for (auto _ : state) {
        kv02is(kProbe, 1000, 1);
        kv02dl(kProbe);
    }
    dm_reset();
}
BENCHMARK(BM_CreateDelete)->Arg(0)->Arg(100)->Arg(700);

void BM_Locate(benchmark::State& state) {
    start(std::int64_t{1} << 22);
    auto names = populate(state.range(0), 100);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ij(names[k]));
        benchmark::DoNotOptimize(kv02lc(names[k]));
        k = (k + 1) % names.size();
    }
    dm_reset();
}
BENCHMARK(BM_Locate)->Arg(1)->Arg(700);

void BM_ReserveRelease(benchmark::State& state) {
    start(std::int64_t{1} << 22);
    auto names = populate(state.range(0), 100);
    std::size_t k = 0;
    for (auto _ : state) {
        kv02ur(names[k]);
        kv02rl(names[k]);
        k = (k + 1) % names.size();
    }
    dm_reset();
}
BENCHMARK(BM_ReserveRelease)->Arg(1)->Arg(700);

// Every other array of a populated work array is deleted and the rest are
// released; an array the size of all the voids together needs the released
// arrays moved.
void BM_CreateWithCompaction(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        start(count * 1002 + 4000);
        auto names = populate(count, 1000);
        for (std::size_t k = 0; k < names.size(); k += 2) kv02dl(names[k]);
        std::int64_t size = kv02qr(1, 1);
        state.ResumeTiming();
        kv02ix(kProbe, size, 1);
    }
    dm_reset();
}
BENCHMARK(BM_CreateWithCompaction)->Arg(100)->Arg(700);

}  // namespace
}  // namespace kelvora
