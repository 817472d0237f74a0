#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Morvane {

class Slot;

// One row of slots along a road, in hierarchy order.
class Track : public Engine::Component {
public:
    void OnCreated() override;

    // The slots found at creation, or, if there were none then, the slots below the track now.
    std::vector<Slot*> Get() const;
    // Slot number `id`, counted from 1; none outside the track.
    Slot* Get(int id) const;
    void Cleanup();

private:
    void FindSlots(std::vector<Slot*>& out) const;

    std::vector<Engine::Ref<Slot>> _slots;
};

} // namespace Morvane
