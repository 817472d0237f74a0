#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

// The bookkeeping of textures copied to the GPU, keyed by Texture::Serial: which GL name holds
// which texture and the frame it was last drawn. A texture is added the first time it is drawn;
// one not drawn for `keepFrames` frames is expired, so a long session that keeps making textures
// holds only the ones still in use. No GL calls here: the renderer makes and deletes the names.
// A handful of textures is the normal case, so a flat vector searched in order is the fastest.
class GpuTextureCache {
public:
    explicit GpuTextureCache(std::uint32_t keepFrames) : _keepFrames(keepFrames) {}

    // The GL name holding `serial`, marked drawn in `frame`; 0 when it is not on the GPU.
    unsigned Use(std::uint64_t serial, std::uint32_t frame);
    // Records a texture just uploaded in `frame`. Storage grows only here.
    void Add(std::uint64_t serial, unsigned name, std::uint32_t frame);
    // Hands every texture not drawn in the last `keepFrames` frames before `frame` to `release`
    // (which deletes its GL name) and forgets it.
    template <typename Release> void Expire(std::uint32_t frame, Release&& release) {
        std::erase_if(_slots, [&](const Slot& slot) {
            if (frame - slot.lastDrawn <= _keepFrames) return false;
            release(slot.name);
            return true;
        });
    }
    // Every texture, for deleting them all with the context.
    template <typename Release> void Clear(Release&& release) {
        for (const Slot& slot : _slots)
            release(slot.name);
        _slots.clear();
    }
    std::size_t Size() const { return _slots.size(); }

private:
    struct Slot {
        std::uint64_t serial = 0;
        unsigned name = 0;
        std::uint32_t lastDrawn = 0; // frame number; differences wrap safely
    };

    std::uint32_t _keepFrames;
    std::vector<Slot> _slots;
};

} // namespace Engine
