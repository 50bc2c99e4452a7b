// Large blocks of memory taken straight from the system (see the header).
#include "data/mapped_memory.hpp"

#include <sys/mman.h>

#include <cstddef>
#include <limits>
#include <utility>

namespace kelvora {

MappedBlock MappedBlock::map(std::uint64_t bytes) {
    MappedBlock b;
    // Half the address space at most: no single object may be larger on
    // any platform we build for (pointer differences must stay signed).
    constexpr std::uint64_t kLimit =
        static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
    if (bytes == 0 || bytes > kLimit) return b;
    void* p = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return b;
    b.data_ = p;
    b.bytes_ = bytes;
    return b;
}

MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

MappedBlock& MappedBlock::operator=(MappedBlock&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

MappedBlock::~MappedBlock() { release(); }

void MappedBlock::release() {
    if (data_ != nullptr) ::munmap(data_, static_cast<std::size_t>(bytes_));
    data_ = nullptr;
    bytes_ = 0;
}

}  // namespace kelvora
