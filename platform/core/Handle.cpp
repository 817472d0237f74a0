#include "platform/core/Handle.h"

namespace Engine {

HandleTable& HandleTable::Global() {
    // The game runs on one thread; a single table lets a Ref resolve without knowing its scene.
    static HandleTable table;
    return table;
}

HandleTable::Id HandleTable::Acquire(void* owner) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].owner = owner;
    ++_live;
    return {index, _slots[index].generation};
}

void HandleTable::Release(Id id) {
    if (Resolve(id) == nullptr) return;
    Slot& slot = _slots[id.index];
    slot.owner = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    _free.push_back(id.index);
    --_live;
}

} // namespace Engine
