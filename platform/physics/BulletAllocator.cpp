#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_BULLET_RECYCLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_BULLET_RECYCLES 0
#endif
#endif
#ifndef MORVANE_BULLET_RECYCLES
#define MORVANE_BULLET_RECYCLES 1
#endif

namespace Engine {

namespace {
constexpr std::size_t kBulletClasses = BulletAllocator::LargestRecycled / BulletAllocator::ClassStep;

// Each block starts with a header that keeps its size class (or the "large" mark), padded to 16
// bytes so what Bullet gets is aligned as malloc's own blocks are.
struct alignas(16) BlockHeader {
    std::size_t sizeClass;
};
constexpr std::size_t kLargeBlock = ~std::size_t{0};

struct FreeBlock {
    FreeBlock* next;
};

// Fresh blocks of a class are cut from slabs of about 4 KiB, so the heap is reached once for many
// blocks; slabs are kept for the program's life (listed, so they stay reachable).
struct Slab {
    Slab* previous;
    std::size_t padding; // keeps the blocks after it 16-byte aligned
};
constexpr std::size_t kSlabBytes = 4096;

struct BulletHeap {
    std::mutex lock; // Bullet may be stepped from more than one thread in tests
    std::array<FreeBlock*, kBulletClasses> free{};
    Slab* slabs = nullptr;
    std::atomic<std::uint64_t> heapAllocations{0};
    std::atomic<std::uint64_t> requests{0};
};

BulletHeap& Heap() {
    static BulletHeap* heap = new BulletHeap(); // never freed: Bullet may free blocks at exit
    return *heap;
}

void* LargeBlock(BulletHeap& heap, std::size_t bytes) {
    void* raw = std::malloc(sizeof(BlockHeader) + bytes);
    if (!raw) return nullptr;
    heap.heapAllocations.fetch_add(1, std::memory_order_relaxed);
    auto* header = static_cast<BlockHeader*>(raw);
    header->sizeClass = kLargeBlock;
    return header + 1;
}

// A new slab of the class: one block is returned, the rest go onto the class's free list. Called
// with the lock held.
void* CutSlab(BulletHeap& heap, std::size_t sizeClass) {
    const std::size_t stride = sizeof(BlockHeader) + (sizeClass + 1) * BulletAllocator::ClassStep;
    const std::size_t count = std::max<std::size_t>(4, (kSlabBytes - sizeof(Slab)) / stride);
    auto* slab = static_cast<Slab*>(std::malloc(sizeof(Slab) + count * stride));
    if (!slab) return nullptr;
    heap.heapAllocations.fetch_add(1, std::memory_order_relaxed);
    slab->previous = heap.slabs;
    heap.slabs = slab;
    char* at = reinterpret_cast<char*>(slab + 1);
    void* first = nullptr;
    for (std::size_t i = 0; i < count; ++i, at += stride) {
        auto* header = reinterpret_cast<BlockHeader*>(at);
        header->sizeClass = sizeClass;
        void* block = header + 1;
        if (!first) {
            first = block;
            continue;
        }
        auto* node = static_cast<FreeBlock*>(block);
        node->next = heap.free[sizeClass];
        heap.free[sizeClass] = node;
    }
    return first;
}

void* TakeBulletBlock(size_t size) {
    BulletHeap& heap = Heap();
    heap.requests.fetch_add(1, std::memory_order_relaxed);
    const std::size_t bytes = size ? size : 1;
    if (!MORVANE_BULLET_RECYCLES || bytes > BulletAllocator::LargestRecycled) return LargeBlock(heap, bytes);
    const std::size_t sizeClass = (bytes - 1) / BulletAllocator::ClassStep;
    std::lock_guard<std::mutex> guard(heap.lock);
    if (FreeBlock* block = heap.free[sizeClass]) {
        heap.free[sizeClass] = block->next;
        return block;
    }
    return CutSlab(heap, sizeClass);
}

void ReturnBulletBlock(void* block) {
    if (!block) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->sizeClass == kLargeBlock) {
        std::free(header);
        return;
    }
    BulletHeap& heap = Heap();
    std::lock_guard<std::mutex> guard(heap.lock);
    auto* node = static_cast<FreeBlock*>(block);
    node->next = heap.free[header->sizeClass];
    heap.free[header->sizeClass] = node;
}

// Installed as the program starts, before any collider shape is made; the physics world asks again
// in case another library's start-up made Bullet objects first.
[[maybe_unused]] const bool g_bulletAllocatorInstalled = (BulletAllocator::Install(), true);
} // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        Heap();
        btAlignedAllocSetCustom(TakeBulletBlock, ReturnBulletBlock);
        return true;
    }();
    (void)installed;
}

std::uint64_t BulletAllocator::HeapAllocations() {
    return Heap().heapAllocations.load(std::memory_order_relaxed);
}

std::uint64_t BulletAllocator::Requests() {
    return Heap().requests.load(std::memory_order_relaxed);
}

} // namespace Engine
