/*
 * Pools the memory of coroutine frames, logs exceptions that escape a routine, and passes waits to
 * the scheduler. A waiting coroutine records itself as the leaf of its chain's shared wait, and
 * the scheduler then fills in when that leaf is due.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"

#include <array>
#include <new>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// Free lists of coroutine frames in 64-byte size classes; larger frames use the heap directly.
constexpr std::size_t ClassSize = 64;
constexpr std::size_t ClassCount = 16;
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, ClassCount>& FreeLists() {
    static std::array<FreeNode*, ClassCount> lists{};
    return lists;
}
std::size_t ClassOf(std::size_t size) {
    // Rounds up to a class index: 1 to 64 bytes give 0, 65 gives 1, 1024 gives 15, and 1025 gives
    // 16, which goes to the heap.
    return (size + ClassSize - 1) / ClassSize - 1;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= ClassCount) return ::operator new(size);
    FreeNode*& head = FreeLists()[c];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    // Allocates the full class size, not the requested one, so the block can later serve any frame
    // of its class.
    return ::operator new((c + 1) * ClassSize);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= ClassCount) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    // The link is written into the dead frame itself, and the block stays in the pool for reuse.
    node->next = FreeLists()[c];
    FreeLists()[c] = node;
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        // Rethrown only to reach the typed handlers. Once this function returns, the coroutine
        // goes to its final suspend, so an awaiting parent resumes.
        throw;
    } catch (const std::exception& e) {
        spdlog::error("A timed routine stopped on an exception: {}", e.what());
    } catch (...) {
        spdlog::error("A timed routine stopped on an unknown exception");
    }
}

namespace RoutineAwaiters {
void Timed::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    auto& p = h.promise();
    p.wait->leaf = h;
    p.scheduler->ScheduleTimed(*p.wait, kind, seconds);
}
void Frame::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    auto& p = h.promise();
    p.wait->leaf = h;
    p.scheduler->ScheduleFrame(*p.wait);
}
} // namespace RoutineAwaiters

} // namespace Engine
