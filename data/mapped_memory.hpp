// Large blocks of memory taken straight from the system.
//
// The work array and the I/O buffer pool are sized by the user and can be
// far larger than the machine (or a 32-bit address space) allows. They are
// mapped with mmap, whose failure comes back to the caller as an empty block
// to be reported with the caller's own message; heap allocators under a
// sanitizer would abort the process instead. Sizes are 64-bit, so a request
// past the address space is a failure, never a wrapped size.
#pragma once

#include <cstdint>

namespace kelvora {

class MappedBlock {
public:
    MappedBlock() = default;
    // A zero-filled block of the given bytes (more than 0); an empty block
    // when the size does not fit the address space or the system refuses it.
    static MappedBlock map(std::uint64_t bytes);

    MappedBlock(MappedBlock&& other) noexcept;
    MappedBlock& operator=(MappedBlock&& other) noexcept;
    MappedBlock(const MappedBlock&) = delete;
    MappedBlock& operator=(const MappedBlock&) = delete;
    ~MappedBlock();

    void* data() const { return data_; }
    std::uint64_t bytes() const { return bytes_; }
    explicit operator bool() const { return data_ != nullptr; }
    void release();  // unmaps; the block is empty afterwards

private:
    void* data_ = nullptr;
    std::uint64_t bytes_ = 0;
};

}  // namespace kelvora
