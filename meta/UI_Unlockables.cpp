/*
 * Builds the unlockables panel from named screen elements and plays each showing of it. Build adds
 * the components and links them, and Initialize then gathers the tabs and their cards from the
 * object tree, so it has to run before Begin. Begin turns input off, lets every card prepare and
 * starts a routine that goes through the tabs in order of rarity, opening those with something to
 * animate. When the routine reaches its end, input comes back and the completion callback is
 * called.
 */
#include "meta/UI_Unlockables.h"

#include "ads/UI_UnlockableAd.h"
#include "data/screens/ScreenBuilder.h"
#include "meta/MetaAssets.h"
#include "meta/UI_Unlockable.h"
#include "meta/UI_UnlockableProgress.h"
#include "meta/UI_UnlockableState.h"
#include "meta/UI_UnlockableUnlocked.h"
#include "meta/Unlockable.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/ElementSetters.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"
#include "ui/UI_NumberLabel.h"
#include "ui/UI_ToggleButton.h"

namespace Morvane {

// --- panel

void UI_Unlockables::Initialize(std::function<void()> onCompleted) {
    if (UI_Tabs* tabs = _tabs.Get())
        tabs->Initialize(std::move(onCompleted));
    else if (onCompleted)
        onCompleted(); // a panel without tabs has nothing to show: its turn ends at once
}

void UI_Unlockables::Begin() {
    SetActiveOf(_visuals.Get(), true);
    if (UI_Tabs* tabs = _tabs.Get()) tabs->Begin();
}

void UI_Unlockables::Hide() {
    SetActiveOf(_visuals.Get(), false);
}

namespace {

// Finds a named element and its component. The fault tells a missing element from one that lacks
// the component, and the null result lets the build go on and gather further faults.
template <typename T>
T* Part(BuiltScreen& screen, const std::string& name, std::vector<std::string>& faults) {
    Engine::SceneObject* object = screen.Find(name);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found)
        faults.push_back("screen " + screen.Name() + ": element \"" + name + "\" " +
                         (object ? "has not what the game binds to it" : "is missing"));
    return found;
}

Engine::SceneObject* Element(BuiltScreen& screen, const std::string& name, std::vector<std::string>& faults) {
    Engine::SceneObject* object = screen.Find(name);
    if (!object) faults.push_back("screen " + screen.Name() + ": element \"" + name + "\" is missing");
    return object;
}

// Finds the card's parts by adding suffixes to its own name: a card named "Card_A" needs
// "Card_ALocked", "Card_AUnlocked", "Card_ASlider" and "Card_ABottom".
void BuildCard(BuiltScreen& screen, Engine::SceneObject& object, std::shared_ptr<Unlockable> unlockable,
               std::vector<std::string>& faults) {
    const std::string& n = object.Name();
    UI_Unlockable& card = object.AddComponent<UI_Unlockable>();
    card._unlockable = std::move(unlockable);
    card._button = object.GetComponent<UI_ToggleButton>();
    Engine::SceneObject* lockedObject = Element(screen, n + "Locked", faults);
    Engine::SceneObject* unlockedObject = Element(screen, n + "Unlocked", faults);
    Engine::SceneObject* sliderObject = Element(screen, n + "Slider", faults);
    Engine::SceneObject* bottomObject = Element(screen, n + "Bottom", faults);
    // Tested only after all four lookups, so each missing part gets its own fault. The card then
    // stays without states.
    if (!lockedObject || !unlockedObject || !sliderObject || !bottomObject) return;

    UI_UnlockableLocked& locked = lockedObject->AddComponent<UI_UnlockableLocked>();
    locked._visuals = lockedObject;
    locked._popup = &lockedObject->AddComponent<RectTransformScalePopup>();
    // The lock swells once before the creature shows.
    locked._settings.Duration = 0.45f;
    locked._settings.From = glm::vec3(1.0f);
    locked._settings.To = glm::vec3(1.3f);

    UI_UnlockableUnlocked& unlocked = unlockedObject->AddComponent<UI_UnlockableUnlocked>();
    unlocked._visuals = unlockedObject;
    // The locked state needs this link to hand the card over when its popup completes.
    locked._unlocked = &unlocked;

    UI_SliderUnlockableProgress& slider = sliderObject->AddComponent<UI_SliderUnlockableProgress>();
    slider._visuals = sliderObject;
    slider._text = Part<TextLabel>(screen, n + "Text", faults);
    // The slider label goes on the fill image's own object, so without that image the widget shows
    // its numbers but no bar.
    if (Engine::Image* fill = Part<Engine::Image>(screen, n + "Fill", faults)) {
        UI_SliderLabel& label = fill->Object().AddComponent<UI_SliderLabel>();
        label.SetImage(fill);
        slider._label = &label;
    }
    slider._button = Part<UI_Button>(screen, n + "Video", faults);
    slider._image = Element(screen, n + "VideoIcon", faults);
    slider._unlockableAd = &sliderObject->AddComponent<UI_UnlockableAd>();

    UI_BottomUnlockableProgress& bottom = bottomObject->AddComponent<UI_BottomUnlockableProgress>();
    bottom._visuals = bottomObject;
    bottom._text = Part<TextLabel>(screen, n + "RideText", faults);
    bottom._image = Element(screen, n + "RideBadge", faults);
    if (UI_ToggleButton* ride = Part<UI_ToggleButton>(screen, n + "Ride", faults)) {
        ride->UsePointerUp = true; // pressed again and again: ride, unride, ride
        bottom._toggle = ride;
    }
    unlocked._bottom = &bottom;
    unlocked._progresses = {&slider, &bottom};
    card._states = {&locked, &unlocked};
}

} // namespace

UI_Unlockables* UI_Unlockables::Build(BuiltScreen& screen, std::string_view prefix,
                                      const Game::Meta::MetaAssets* catalogue,
                                      std::vector<std::string>& faults) {
    const std::string p(prefix);
    Engine::SceneObject* root = screen.Find(p + "Unlockables");
    // A screen without the panel is not a fault: null is returned and nothing is recorded.
    if (!root) return nullptr;
    UI_Unlockables& panel = root->AddComponent<UI_Unlockables>();
    panel._visuals = root;
    // UI_Tabs gathers its tabs from the children of its own object, so the tab elements have to
    // lie below the root.
    UI_Tabs& tabs = root->AddComponent<UI_Tabs>();
    panel._tabs = &tabs;
    const std::string cardPrefix = p + "Card_";
    for (const RarityType rarity : UI_Tabs::ORDER) {
        const std::string name = p + "Tab" + std::string(NameOf(rarity));
        Engine::SceneObject* tabObject = Element(screen, name, faults);
        Engine::SceneObject* page = Element(screen, p + "Page" + std::string(NameOf(rarity)), faults);
        // Skips only this rarity, so the other tabs are still built and their faults collected.
        if (!tabObject || !page) continue;
        // The tab later looks for its cards below its own object, so the page has to lie beneath
        // the tab element for them to be found.
        UI_Tab& tab = tabObject->AddComponent<UI_Tab>();
        tab._type = rarity;
        tab._visuals = page;
        tab._button = Part<UI_ToggleButton>(screen, name + "Button", faults);
        if (UI_ToggleButton* button = tab._button.Get()) button->TabButtons = true;
        for (Engine::SceneObject* child : page->Children()) {
            // Takes only direct children whose name starts with the card prefix. The parts of a
            // card share that prefix, so they must not be direct children of the page or they
            // would be built as cards too.
            if (child->Name().rfind(cardPrefix, 0) != 0) continue;
            // What follows the prefix is the asset name: with the panel prefix "Home",
            // "HomeCard_A" gives "A".
            const std::string asset = child->Name().substr(cardPrefix.size());
            std::shared_ptr<Unlockable> unlockable = catalogue ? catalogue->FindAsset(asset) : nullptr;
            // An unknown asset is a fault only when there is a catalogue to search. The card is
            // built either way, without an unlockable.
            if (catalogue && !unlockable)
                faults.push_back("screen " + screen.Name() + ": element \"" + child->Name() +
                                 "\" names no unlockable of the collection");
            BuildCard(screen, *child, std::move(unlockable), faults);
            // Without the catalogue yet, the card finds its unlockable when the panel first shows.
            if (UI_Unlockable* card = child->GetComponent<UI_Unlockable>()) card->_assetName = asset;
        }
    }
    return &panel;
}

// --- tabs

void UI_Tabs::Initialize(std::function<void()> onCompleted) {
    _order = ORDER;
    // Emptied first, so a repeated Initialize does not list tabs twice.
    _tabs.clear();
    Object().GetComponentsInChildren(_tabs, true);
    for (UI_Tab* tab : _tabs)
        tab->Initialize(this);
    _onCompleted = std::move(onCompleted);
}

void UI_Tabs::Interactable(bool interactable) {
    for (UI_Tab* tab : _tabs)
        tab->Interactable(interactable);
}

// Input is off before anything moves and comes back at the end of Co_Begin. The routine of an
// earlier showing is stopped, so two never run side by side and only the new one can call the
// completion callback.
void UI_Tabs::Begin() {
    Interactable(false);
    Prepare();
    StopRoutine(_routine);
    _routine = StartRoutine(Co_Begin());
}

void UI_Tabs::Prepare() {
    // Cleared so that a rarity without a tab reads as nothing to animate.
    _dictionary = {};
    for (const RarityType rarity : _order)
        if (UI_Tab* tab = Get(rarity)) _dictionary[Index(rarity)] = tab->Prepare();
}

// The first tab with something to animate opens at once, before the loop. If only the second tab
// in the order has something, it is already open while the first tab's routine runs. Tabs with
// nothing to animate are still waited for but not opened.
Engine::Routine UI_Tabs::Co_Begin() {
    CheckAndSwitchToFirst();
    for (const RarityType rarity : _order) {
        UI_Tab* tab = Get(rarity);
        if (!tab) continue;
        if (_dictionary[Index(rarity)]) Set(tab);
        co_await tab->Co_Begin();
    }
    Interactable(true);
    if (_onCompleted) _onCompleted();
}

void UI_Tabs::CheckAndSwitchToFirst() {
    for (const RarityType rarity : _order)
        if (_dictionary[Index(rarity)]) {
            Set(rarity);
            return;
        }
    // With nothing to animate, the second rarity in the order is the one that opens.
    Set(_order[1]);
}

// Stopping skips the end of Co_Begin, so this neither turns input back on nor calls the completion
// callback. End does the former.
void UI_Tabs::TryStop() {
    StopRoutine(_routine);
}

void UI_Tabs::End() {
    Interactable(true);
}

// Deactivates every other tab, not just the last open one, so pages that started out shown are
// hidden as well.
void UI_Tabs::Set(UI_Tab* tab) {
    if (!tab) return;
    tab->Activate();
    for (UI_Tab* other : _tabs)
        if (other != tab) other->Deactivate();
}

void UI_Tabs::Set(RarityType rarity) {
    for (UI_Tab* tab : _tabs)
        if (tab->Rarity() == rarity) Set(tab);
}

void UI_Tabs::Set(const Unlockable& unlockable) {
    Set(unlockable.Rarity());
}

UI_Tab* UI_Tabs::Get(RarityType rarity) const {
    for (UI_Tab* tab : _tabs)
        if (tab->Rarity() == rarity) return tab;
    return nullptr;
}

void UI_Tabs::SetRandom() {
    if (_tabs.empty()) return;
    Set(_tabs[static_cast<std::size_t>(GetScene().GetRandom().Range(0, static_cast<int>(_tabs.size())))]);
}

// --- tab

void UI_Tab::Initialize(UI_Tabs* tabs) {
    _unlockables.clear();
    Object().GetComponentsInChildren(_unlockables, true);
    _tabs = tabs;
    for (UI_Unlockable* card : _unlockables)
        card->Initialize(this);
    if (_enabled) OnEnabled(); // the button may have been bound after it was enabled
}

bool UI_Tab::Prepare() {
    bool any = false;
    // Prepare is called before `any` is tested, so one card's true does not keep the later cards
    // from preparing.
    for (UI_Unlockable* card : _unlockables)
        any = card->Prepare() || any;
    return any;
}

// Cards play one after another: the next starts only when the routine of the one before has ended.
Engine::Routine UI_Tab::Co_Begin() {
    for (UI_Unlockable* card : _unlockables)
        co_await card->Co_Begin();
}

void UI_Tab::Interactable(bool interactable) {
    for (UI_Unlockable* card : _unlockables)
        card->Interactable(interactable);
    if (UI_ToggleButton* button = _button.Get()) button->Interactable = interactable;
}

void UI_Tab::Activate() {
    // Pressing the open tab again must not replay its press animation.
    if (_active) return;
    Show();
    if (UI_ToggleButton* button = _button.Get()) {
        button->OnPressedAnimation().Raise();
        // Set by hand because the routine can open a tab without a press.
        if (!button->UsePointerUp) button->Pressed = true;
    }
    _active = true;
}

void UI_Tab::Deactivate() {
    // Hidden even when it was never opened: the data may place every tab's page shown.
    Hide();
    if (UI_ToggleButton* button = _button.Get()) {
        // Only a tab that was open plays its closing animation, though Pressed is cleared on all
        // of them.
        if (_active) button->OnUnpressedAnimation().Raise();
        button->Pressed = false;
    }
    _active = false;
}

void UI_Tab::Show() {
    SetActiveOf(_visuals.Get(), true);
}

void UI_Tab::Hide() {
    SetActiveOf(_visuals.Get(), false);
}

void UI_Tab::Pressed() {
    // Goes through UI_Tabs rather than Activate, so the other tabs close.
    if (UI_Tabs* tabs = _tabs.Get()) tabs->Set(this);
}

void UI_Tab::InnerActivate() {
    Pressed();
}

void UI_Tab::OnEnabled() {
    // Drops an earlier subscription, so calling this again from Initialize does not double the
    // handler. It also clears `_enabled`, which is why the flag is set after it.
    OnDisabled();
    _enabled = true;
    if (UI_ToggleButton* button = _button.Get()) {
        _pressed = button->OnPressed().Add([this] { Pressed(); });
        _subscribed = button;
    }
}

void UI_Tab::OnDisabled() {
    // Uses the remembered button, as `_button` may have been bound to another since.
    if (UI_ToggleButton* button = _subscribed.Get()) button->OnPressed().Remove(_pressed);
    _pressed = {};
    _subscribed = nullptr;
    _enabled = false;
}

} // namespace Morvane
