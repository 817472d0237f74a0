/*
 * Reveals a list of popups one by one in a routine. SetPopups or OnCreated fills the working list,
 * AddAt and RemoveAdded alter it, and Begin stops an earlier run before starting from the top.
 */
#include "ui/UI_ScalePopupInOrder.h"

#include "platform/core/SceneObject.h"
#include "ui/Popups.h"

#include <glm/vec3.hpp>

#include <algorithm>

namespace Morvane {

void UI_ScalePopupInOrder::SetPopups(Popups popups) {
    _popups = std::move(popups);
    _list = _popups;
    _listMade = true;
}

void UI_ScalePopupInOrder::OnCreated() {
    // A list already given through SetPopups is kept.
    if (!_listMade) _list = _popups;
    _listMade = true;
}

void UI_ScalePopupInOrder::AddAt(std::size_t index, const Popups& popups) {
    for (std::size_t k = 0; k < popups.size(); ++k) {
        // Clamping turns an index past the end into an append that keeps the order: two elements
        // added at 5 to a list of 3 land at 3 and 4.
        const std::size_t at = std::min(index + k, _list.size());
        _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(at), popups[k]);
        _added.push_back(popups[k]);
    }
}

void UI_ScalePopupInOrder::RemoveAdded() {
    for (const auto& added : _added) {
        const auto it =
            std::find_if(_list.begin(), _list.end(), [&](const auto& p) { return p.Get() == added.Get(); });
        // One entry goes for each one added, so an element that is also listed in its own right
        // keeps an entry.
        if (it != _list.end()) _list.erase(it);
    }
    _added.clear();
}

void UI_ScalePopupInOrder::Begin(std::function<void()> onCompleted) {
    Stop();
    _routine = StartRoutine(Run(std::move(onCompleted)));
}

void UI_ScalePopupInOrder::Stop() {
    StopRoutine(_routine);
    // Shrunk elements that did not get their turn are shown whole rather than left invisible.
    if (_running && _hideByScale)
        for (const auto& p : _list)
            if (RectTransformScalePopup* popup = p.Get(); popup && !popup->Running()) popup->ResetTo1();
    _running = false;
}

Engine::Routine UI_ScalePopupInOrder::Run(std::function<void()> done) {
    // The routine walks a copy, because AddAt or RemoveAdded during a wait would invalidate
    // iterators into _list.
    const Popups list = _list;
    _running = true;
    for (const auto& p : list)
        if (RectTransformScalePopup* popup = p.Get()) {
            if (_hideByScale) {
                // A pop still running could write its own scale over the zero set next.
                popup->StopAnimation();
                popup->Transform().SetLocalScale(glm::vec3(0.0f));
            } else {
                popup->Object().SetActive(false);
            }
        }
    for (const auto& p : list) {
        if (RectTransformScalePopup* popup = p.Get(); popup && popup->ShouldPop) {
            if (!_hideByScale) popup->Object().SetActive(true);
            popup->Begin(_settings);
        } else if (popup && _hideByScale) {
            // An element that may not pop is restored to full size here; in the other mode it
            // stays inactive. Either way its wait is still spent.
            popup->ResetTo1();
        }
        co_await Engine::Wait(_duration);
    }
    _running = false;
    // Cleared before the callback, so that a Begin made from it does not stop the routine that is
    // calling it.
    _routine = {};
    if (done) done();
}

} // namespace Morvane
