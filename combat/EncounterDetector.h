#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Character;

// The trigger volume ahead of an encounter (a trigger collider on the same object). The first body
// with a Character that enters it is found, once per level instance; bodies without a Character are
// ignored and do not use the detector up.
class EncounterDetector : public Engine::Component {
public:
    Character* Found() const { return _found.Get(); }
    bool Encountered() const { return _encountered; }

    Engine::Event<Character&>& OnFound() { return _onFound; }

    // Finds `character` unless something was found already.
    void Respond(Character& character);

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Character> _found;
    bool _encountered = false;
    Engine::Event<Character&> _onFound;
};

} // namespace Morvane
