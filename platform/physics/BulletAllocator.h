#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// Bullet's heap. Every block Bullet takes (its worlds, shapes, tree nodes, pair caches, collision
// algorithms' arrays and whatever grows inside a step) goes through here, installed before the
// first physics world is made.
//
// Bullet allocates and frees small blocks as pairs of colliders meet and part (a tree node per
// moved volume, a contact array per new pair), so the blocks are recycled: a freed block of up to
// 1 KiB goes onto a free list of its size class (16 bytes apart) and the next request of that class
// takes it back, so a warm frame reaches no heap. Fresh blocks of a class are cut from slabs of
// about 4 KiB taken from the C allocator (a program that counts malloc sees each slab once), so
// even a new high of pairs met at once seldom reaches the heap. Larger blocks go to the C
// allocator directly. Under AddressSanitizer nothing is recycled or cut from slabs, so it still
// sees every use after free.
class BulletAllocator {
public:
    // Installs the functions; later calls do nothing.
    static void Install();
    // Blocks and slabs taken from the C allocator since the functions were installed (recycled
    // blocks do not count), and blocks handed to Bullet in all.
    static std::uint64_t HeapAllocations();
    static std::uint64_t Requests();

    static constexpr std::size_t ClassStep = 16;
    static constexpr std::size_t LargestRecycled = 1024;
};

} // namespace Engine
