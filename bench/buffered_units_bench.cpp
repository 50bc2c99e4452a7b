// Throughput of the buffered units (kv03b2 through the buffer pool) against
// plain sequential stream I/O (fwrite / fread) of the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/buffered_units.hpp"
#include "data/unit_table.hpp"
#include "run/commons.hpp"

namespace {

namespace fs = std::filesystem;
using namespace kelvora;

constexpr std::int64_t kChunk = 4096;  // doubles per call

// A scratch directory and the job name for the buffered files.
struct Scratch {
    fs::path old = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("kv_bench_" + std::to_string(::getpid()));
    Scratch() {
        fs::create_directories(dir);
        fs::current_path(dir);
        reset_all_commons();
        kvc03n.set("bench");
    }
    ~Scratch() {
        kv03_pool_shutdown();
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

void write_buffered(std::int64_t total, const std::vector<double>& chunk) {
    int ierr = 0;
    kv03bo(7, kLayoutD, ierr);
    for (std::int64_t done = 0; done < total; done += kChunk) {
        UnitPos pos{};
        kv03bp(7, kChunk, pos);
        kv03b2(7, const_cast<double*>(chunk.data()), kChunk, pos, 2, ierr);
    }
    kv03bc(7, BufferedRelease::FlushKeep, ierr);
}

void BM_BufferedWrite(benchmark::State& state) {
    Scratch scratch;
    const std::int64_t total = state.range(0);
    std::vector<double> chunk(kChunk, 1.5);
    for (auto _ : state) write_buffered(total, chunk);
    state.SetBytesProcessed(state.iterations() * total * 8);
}

void BM_BufferedRead(benchmark::State& state) {
    Scratch scratch;
    const std::int64_t total = state.range(0);
    std::vector<double> chunk(kChunk, 1.5);
    write_buffered(total, chunk);
    int ierr = 0;
    for (auto _ : state) {
        UnitPos pos{1, 0};
        for (std::int64_t done = 0; done < total; done += kChunk) {
            kv03b2(7, chunk.data(), kChunk, pos, 1, ierr);
            kv03b9_long(7, kChunk, pos, 0);
        }
        benchmark::DoNotOptimize(chunk.data());
        kv03bc(7, BufferedRelease::FlushKeep, ierr);  // the next pass reads from the file again
    }
    state.SetBytesProcessed(state.iterations() * total * 8);
}

void BM_PlainWrite(benchmark::State& state) {
    Scratch scratch;
    const std::int64_t total = state.range(0);
    std::vector<double> chunk(kChunk, 1.5);
    for (auto _ : state) {
        std::FILE* f = std::fopen("plain.bin", "wb");
        for (std::int64_t done = 0; done < total; done += kChunk) std::fwrite(chunk.data(), 8, kChunk, f);
        std::fflush(f);
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * total * 8);
}

void BM_PlainRead(benchmark::State& state) {
    Scratch scratch;
    const std::int64_t total = state.range(0);
    std::vector<double> chunk(kChunk, 1.5);
    {
        std::FILE* f = std::fopen("plain.bin", "wb");
        for (std::int64_t done = 0; done < total; done += kChunk) std::fwrite(chunk.data(), 8, kChunk, f);
        std::fclose(f);
    }
    for (auto _ : state) {
        std::FILE* f = std::fopen("plain.bin", "rb");
        for (std::int64_t done = 0; done < total; done += kChunk) {
            if (std::fread(chunk.data(), 8, kChunk, f) != static_cast<std::size_t>(kChunk)) break;
        }
        benchmark::DoNotOptimize(chunk.data());
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * total * 8);
}

// 8 MiB and 128 MiB of doubles: the second is larger than the default pool
// (256 buffers of 65536 words), so records are written back while writing.
BENCHMARK(BM_BufferedWrite)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferedRead)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);

}  // namespace
