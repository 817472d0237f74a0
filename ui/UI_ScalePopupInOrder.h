#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <functional>
#include <vector>

namespace Morvane {

class RectTransformScalePopup;

// Pops a list of elements in one after another: all hide, then each (that may pop) shows and pops,
// `_duration` seconds apart; the completion comes after the wait that follows the last one, so n
// elements take n x `_duration`. Screens insert elements of their own for a showing (AddAt) and
// take them out again (RemoveAdded).
class UI_ScalePopupInOrder : public Engine::Component {
public:
    using Popups = std::vector<Engine::Ref<RectTransformScalePopup>>;
    float _duration = 0.32f;
    Vector3AnimationSettings _settings;
    // Waiting elements are shrunk to nothing instead of deactivated, so a layout keeps their
    // places (a grid does not close up and open again as they pop in).
    bool _hideByScale = false;

    void SetPopups(Popups popups);
    const Popups& List() const { return _list; }
    void Begin(std::function<void()> onCompleted = {});
    void Stop();
    void AddAt(std::size_t index, const Popups& popups);
    void RemoveAdded();
    void OnCreated() override;

private:
    Engine::Routine Run(std::function<void()> done);
    Popups _popups;
    Popups _list;
    Popups _added;
    Engine::RoutineId _routine;
    bool _listMade = false;
    bool _running = false;
};

} // namespace Morvane
