#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "data/mapped_memory.hpp"

namespace kelvora {
namespace {

TEST(MappedBlock, GivesZeroedWritableMemoryAndMovesOwnership) {
    MappedBlock a = MappedBlock::map(3 * 4096 + 5);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.bytes(), 3u * 4096u + 5u);
    const auto* bytes = static_cast<const unsigned char*>(a.data());
    for (std::uint64_t k = 0; k < a.bytes(); ++k) ASSERT_EQ(bytes[k], 0) << "byte " << k;
    std::memset(a.data(), 0x5a, static_cast<std::size_t>(a.bytes()));

    MappedBlock b = std::move(a);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(static_cast<const unsigned char*>(b.data())[4096], 0x5a);
    b.release();
    EXPECT_FALSE(b);
    EXPECT_EQ(b.bytes(), 0u);
}

// Sizes no address space can hold come back empty, never wrapped to a small
// block: past half the address space (5 GiB on a 32-bit build) or past the
// 64-bit range of a byte count.
TEST(MappedBlock, RefusesWhatTheAddressSpaceCannotHold) {
    EXPECT_FALSE(MappedBlock::map(0));
    EXPECT_FALSE(MappedBlock::map(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(MappedBlock::map(std::uint64_t{1} << 63));
    if constexpr (sizeof(void*) == 4) {
        EXPECT_FALSE(MappedBlock::map(std::uint64_t{5} << 30));
        EXPECT_FALSE(MappedBlock::map((std::uint64_t{1} << 32) + 4096));  // 4096 if wrapped
    }
}

}  // namespace
}  // namespace kelvora
