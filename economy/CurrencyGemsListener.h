#pragma once
#include "economy/CurrencyGems.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

// Relays the gem balance to editor-wired listeners: once before its first tick, then after every
// change the gem currency announces. It stays subscribed while disabled and lets go only when
// destroyed.
class CurrencyGemsListener : public Engine::Component {
public:
    // --- editor-wired: raised with the gem balance
    Engine::Event<int> onUpdated;

    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnGemsUpdated(CurrencyGems& gems) { onUpdated.Raise(gems.Currency()); }

    Engine::Ref<CurrencyGems> _gems;
    Engine::Subscription _subscription;
};

} // namespace Morvane
