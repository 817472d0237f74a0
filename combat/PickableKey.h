#pragma once
#include "combat/Pickable.h"

namespace Morvane {

// A key: adds to the key balance.
class PickableKey : public Pickable {
public:
    // --- editor data
    void SetAmount(int amount) { _amount = amount; }
    int Amount() const { return _amount; }

protected:
    void Give(Character& character) override;

private:
    int _amount = 1;
};

} // namespace Morvane
