#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/service/ObservableValue.h"

namespace Morvane {

// Copies the outside service's observable gem value into the gem balance (never back): a value
// that differs from the balance is set and announced, unsaved; an equal one changes nothing, so
// the two can never chase each other.
class CurrencyGemsProxy : public Engine::Component {
public:
    // --- editor data: the observable gem value watched from creation on
    void SetGems(Engine::ObservableValue<int>* gems) { _gemsValue = gems; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnValueChanged(int value);

    Engine::Ref<Engine::ObservableValue<int>> _gemsValue;
    Engine::Ref<Engine::ObservableValue<int>> _subscribedTo;
    Engine::Subscription _subscription;
};

} // namespace Morvane
