#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Morvane {

class ITextLabel;

// One marker of a tap-road finale: the gems it stands for, written on its label.
class TapRoad : public Engine::Component {
public:
    // --- editor data: the label that shows the gem amount (optional).
    void SetText(ITextLabel* text);

    // Stores the amount and writes it in decimal on the label.
    void Initialize(int gems);
    int Gems() const { return _gems; }
    // The marker's world position.
    glm::vec3 GetPosition() const;

private:
    Engine::Ref<ITextLabel> _text;
    int _gems = 0;
};

} // namespace Morvane
