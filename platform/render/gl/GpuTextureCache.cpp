/*
 * A linear lookup marks a found texture as drawn; Add does not check for duplicates, so call it
 * only after Use returned 0.
 */
#include "platform/render/gl/GpuTextureCache.h"

namespace Engine {

unsigned GpuTextureCache::Use(std::uint64_t serial, std::uint32_t frame) {
    for (Slot& slot : _slots)
        if (slot.serial == serial) {
            slot.lastDrawn = frame;
            return slot.name;
        }
    return 0;
}

void GpuTextureCache::Add(std::uint64_t serial, unsigned name, std::uint32_t frame) {
    _slots.push_back(Slot{serial, name, frame});
}

} // namespace Engine
