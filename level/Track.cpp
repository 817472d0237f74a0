/*
 * Keeps weakly checked references to a track's slots and hands out those still alive, so callers
 * get plain pointers to use at once.
 */
#include "level/Track.h"

#include "level/LiveHierarchy.h"
#include "level/Slot.h"

namespace Morvane {

void Track::OnCreated() {
    std::vector<Slot*> found;
    FindSlots(found);
    _slots.assign(found.begin(), found.end());
}

void Track::FindSlots(std::vector<Slot*>& out) const {
    GetLiveComponentsInChildren(Object(), out);
}

std::vector<Slot*> Track::Get() const {
    std::vector<Slot*> slots;
    slots.reserve(_slots.size());
    for (const Engine::Ref<Slot>& slot : _slots)
        if (Slot* live = slot.Get()) slots.push_back(live);
    // Also reached when every slot found at creation has since gone.
    if (slots.empty()) FindSlots(slots);
    return slots;
}

Slot* Track::Get(int id) const {
    const std::vector<Slot*> slots = Get();
    // With 3 slots, ids 1 to 3 give indices 0 to 2; 0 and 4 give none.
    if (id < 1 || static_cast<std::size_t>(id) > slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(id) - 1];
}

void Track::Cleanup() {
    for (Slot* slot : Get())
        slot->Cleanup();
}

} // namespace Morvane
