#pragma once
#include "combat/Pickable.h"

namespace Morvane {

// Hit points: heals the rider, up to the health ceiling (not the rider's default).
class PickableHealth : public Pickable {
public:
    // --- editor data
    void SetAmount(int amount) { _amount = amount; }
    int Amount() const { return _amount; }

protected:
    void Give(Character& character) override;

private:
    int _amount = 10;
};

} // namespace Morvane
