// The pool behind instances, behaviours and handler lists: every block holds all of its
// bytes while blocks of neighbouring sizes come and go, and a freed block serves the next
// object of its size.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/memory/small_object_pool.h"

namespace huruf {
namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char fill;
};

void expectIntact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        ASSERT_EQ(b.bytes[i], b.fill) << "block of " << b.size << " bytes, byte " << i;
}

TEST(SmallObjectPool, BlocksOfEverySizeKeepTheirBytesThroughReuse) {
    std::vector<Block> live;
    auto take = [&](std::size_t size) {
        auto* bytes = static_cast<unsigned char*>(pool::allocate(size));
        const auto fill = static_cast<unsigned char>(live.size() * 37 + 1);
        std::memset(bytes, fill, size);
        live.push_back({bytes, size, fill});
    };
    // Sizes on both sides of every size step, and past the largest pooled size.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 0; size <= 600; ++size) take(size);
        for (const Block& b : live) expectIntact(b);
        // Every other block goes back, then is taken again by other sizes.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2) pool::release(live[i].bytes, live[i].size);
            else kept.push_back(live[i]);
        }
        live = kept;
    }
    for (const Block& b : live) {
        expectIntact(b);
        pool::release(b.bytes, b.size);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(SmallObjectPool, AFreedBlockServesTheNextObjectOfItsSize) {
    struct Instance : pool::Pooled {
        virtual ~Instance() = default;
        char state[200];
    };
    auto* first = new Instance;
    void* where = first;
    delete first;
    auto* second = new Instance;
    EXPECT_EQ(static_cast<void*>(second), where);
    delete second;
}
#endif

}  // namespace
}  // namespace huruf
