#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <utility>
#include <vector>

namespace Morvane {

class UIAnimation;

// The screen elements that belong to one phase, shown and hidden together in list order. All of
// them start hidden.
class UI_Phase : public Engine::Component {
public:
    void SetAnimations(std::vector<Engine::Ref<UIAnimation>> animations) {
        _animations = std::move(animations);
    }

    void Show();
    void Hide();
    void ShowInstantly();
    void HideInstantly();

    void OnCreated() override { HideInstantly(); }

private:
    std::vector<Engine::Ref<UIAnimation>> _animations;
};

} // namespace Morvane
