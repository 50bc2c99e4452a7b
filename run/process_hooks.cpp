#include "run/process_hooks.hpp"

namespace kelvora {

int jn09me() { return 0; }
int jn09np() { return 1; }

void kv09bi(std::span<std::int32_t>, int) {}
void kv09bd(std::span<double>, int) {}

void kv09xi(std::int32_t&, int, std::int32_t& status) { status = 0; }

void kv09hi(int, std::span<const std::int32_t>, int) {}
void kv09sd(int, std::span<const double>, int) {}
void kv09ri(int, std::span<std::int32_t>) {}
void kv09rd(int, std::span<double>) {}
void kv09qs(int& source) { source = 0; }

void kv09pn(std::string_view) {}

}  // namespace kelvora
