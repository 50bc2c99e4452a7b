// Process services of a parallel run. This program runs as one process: the
// rank is 0, the process count 1, and the exchange routines have nothing to
// exchange. They exist so that the phases are written once for both kinds of
// run and print only on rank 0.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvora {

// Rank of this process (0 in a single-process run).
int jn09me();
// Number of processes of the run (1 in a single-process run).
int jn09np();

// Sends values of process root to all processes. Single process: the values
// stay as they are.
void kv09bi(std::span<std::int32_t> values, int root = 0);
void kv09bd(std::span<double> values, int root = 0);

// Combines an integer over all processes so that every process ends with the
// largest value (operation 1). Single process: the value is left unchanged;
// status is set to 0.
void kv09xi(std::int32_t& value, int operation, std::int32_t& status);

// Point-to-point exchange by tag. Single process: nothing is sent or
// received; the buffers are left unchanged.
void kv09hi(int tag, std::span<const std::int32_t> values, int destination);
void kv09sd(int tag, std::span<const double> values, int destination);
void kv09ri(int tag, std::span<std::int32_t> values);
void kv09rd(int tag, std::span<double> values);
// The process that sent the last message received (0).
void kv09qs(int& source);

// Hands the job name to the message-passing layer (nothing to do here).
void kv09pn(std::string_view job_name);

}  // namespace kelvora
