#pragma once
#include "combat/Pickable.h"

namespace Morvane {

// Special bullets: adds super bullets to the rider's ammunition, spent before its default ones.
class PickableBullet : public Pickable {
public:
    // --- editor data
    void SetAmount(int amount) { _amount = amount; }
    int Amount() const { return _amount; }

protected:
    void Give(Character& character) override;

private:
    int _amount = 3;
};

} // namespace Morvane
