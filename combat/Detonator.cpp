#include "combat/Detonator.h"

#include "combat/Detonatable.h"

#include <algorithm>

namespace Morvane {

void Detonator::Add(Detonatable& detonatable) {
    if (std::find(_detonatables.begin(), _detonatables.end(), &detonatable) != _detonatables.end()) return;
    _detonatables.emplace_back(detonatable);
    _onUpdated.Raise(*this);
}

void Detonator::Remove(Detonatable& detonatable) {
    const auto listed = std::find(_detonatables.begin(), _detonatables.end(), &detonatable);
    if (listed == _detonatables.end()) return;
    _detonatables.erase(listed);
    _onUpdated.Raise(*this);
}

void Detonator::Detonate() {
    // An explosion can take others out of the register too (it hides what it blows up, and a
    // hidden detonatable leaves), so the position is re-checked against the shrinking list.
    std::size_t index = _detonatables.size();
    while (index > 0) {
        index = std::min(index, _detonatables.size());
        if (index == 0) break;
        --index;
        Detonatable* detonatable = _detonatables[index].Get();
        if (detonatable)
            detonatable->Detonate();
        else
            _detonatables.erase(_detonatables.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

} // namespace Morvane
