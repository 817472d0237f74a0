/*
 * Gives testers keys, a corner-tapping gesture and a two-page panel for changing the running game.
 * OnUpdate drives it: it reads the keys, then watches for the gesture or draws the panel, whose
 * buttons act in the same call that draws them. Currency, steering and unlock commands share
 * methods between keys and buttons that pair the action with a trace line. The game's managers are
 * looked up at each use, and an action whose manager is absent does nothing. The hooks' button
 * labels are stored apart from the hooks and must keep the same order.
 */
#include "tester/TesterTools.h"

#include "combat/CharacterAnimator.h"
#include "combat/Characters.h"
#include "combat/Health.h"
#include "combat/Switchable.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/LevelManager.h"
#include "meta/MetaAssets.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/CanvasDraw.h"
#include "platform/service/ServiceTrace.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

namespace Morvane {

namespace {
// The corners in the order they open the panel: top left, top right, bottom right, bottom left
// (canvas coordinates: origin bottom-left).
constexpr std::array<glm::vec2, 4> kTesterCorners{glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                                  glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 0.0f)};

// The corner holds 0 or 1 per axis, so the product sets the square flush with the matching screen
// edges. With a side of 100 on an 800 by 600 screen, corner (1, 1) gives the square from (700,
// 500) to (800, 600).
bool InCorner(const glm::vec2& point, const glm::vec2& screen, const glm::vec2& corner) {
    const float side = std::min(screen.x, screen.y) * TesterTools::CORNER_SHARE;
    const glm::vec2 min = corner * (screen - glm::vec2(side));
    return Engine::CanvasRect{min, min + glm::vec2(side)}.Contains(point);
}

template <typename Currency> void ChangeCurrency(Currency* currency, int amount) {
    if (!currency) return;
    // The sum is formed in 64 bits, so adding to a balance at the top of the 32-bit range does not
    // overflow before SetAndInvoke receives it.
    currency->SetAndInvoke(std::int64_t{currency->Currency()} + amount);
    // Saving is a separate step and has to follow the new amount, or the old one would be saved.
    currency->Save();
}

const char* TesterYesNo(bool value) {
    return value ? "yes" : "no";
}

std::string_view CategoryLabel(Game::Meta::UnlockableType type) {
    switch (type) {
    case Game::Meta::UnlockableType::Land:
        return "land";
    case Game::Meta::UnlockableType::Water:
        return "water";
    case Game::Meta::UnlockableType::Sky:
        return "sky";
    }
    // Reached only by a value outside the three cases; the switch has no default.
    return "?";
}
} // namespace

// The second call rebuilds the labels for both kinds of hook, so the default set ends with three:
// two toggles, then the jump trigger.
TesterTools::TesterTools() {
    SetObjectToggles({{Engine::Key::F1, "Hud"}, {Engine::Key::F2, "Windlines"}});
    SetAnimationTriggers({{Engine::Key::F3, CURRENT_RIDER, std::string(CharacterAnimator::JUMP)}});
}

// Labels are rebuilt from both lists, toggles before triggers, because DrawCollectionPage walks
// them with one running index in that order.
void TesterTools::SetObjectToggles(std::vector<ObjectToggle> toggles) {
    _toggles = std::move(toggles);
    _hookLabels.clear();
    for (const ObjectToggle& toggle : _toggles)
        _hookLabels.push_back(toggle.object + " on/off");
    for (const AnimationTrigger& hook : _triggers)
        _hookLabels.push_back(hook.object + ": " + hook.trigger);
}

void TesterTools::SetAnimationTriggers(std::vector<AnimationTrigger> triggers) {
    _triggers = std::move(triggers);
    // Reuses the label building above. The list is moved into the by-value parameter and from
    // there back, so _toggles ends with the same contents.
    SetObjectToggles(std::move(_toggles));
}

void TesterTools::NextLevel() {
    if (LevelManager* levels = LevelManager::Instance()) levels->GoToNextLevel();
}

void TesterTools::PreviousLevel() {
    if (LevelManager* levels = LevelManager::Instance()) {
        // Going back takes two calls: Previous, then the same Begin that RestartLevel uses on its
        // own.
        levels->Previous();
        levels->Begin();
    }
}

void TesterTools::RestartLevel() {
    if (LevelManager* levels = LevelManager::Instance()) levels->Begin();
}

void TesterTools::ChangeGems(int amount) {
    ChangeCurrency(CurrencyGems::Instance(), amount);
}

void TesterTools::ChangeKeys(int amount) {
    ChangeCurrency(CurrencyKeys::Instance(), amount);
}

// Only the Mover of the character that is current at this moment is called; with no current
// character, or no Mover on it, nothing happens.
void TesterTools::ChangeSteering(float amount) {
    const Characters* characters = Characters::Instance();
    Switchable* current = characters ? characters->Current() : nullptr;
    if (Mover* mover = current ? current->Object().GetComponent<Mover>() : nullptr)
        mover->IncreaseSideSpeed(amount);
}

void TesterTools::SetHitPointsChangeable(bool changeable) {
    // The flag is static, so one value is shared by every Health instead of being set per
    // character.
    Health::Changeable = changeable;
}

void TesterTools::SaveReplay() {
    // Without a saver the tester still gets an answer on the panel. The new time stamp restarts
    // the display period, so a second save shows its message for the full time.
    _message = _replaySaver ? _replaySaver() : "Nothing is recorded in this run";
    _messageSince = GetScene().GetTime().RealTimeSinceStart();
}

void TesterTools::UnlockAll() {
    if (Unlockables* unlockables = Unlockables::Instance()) unlockables->UnlockAll();
}

void TesterTools::LockAll() {
    if (Unlockables* unlockables = Unlockables::Instance()) unlockables->LockAll();
}

bool TesterTools::SetNextUnlockable(const Unlockable& unlockable) {
    Unlockables* unlockables = Unlockables::Instance();
    return unlockables && unlockables->SetNextUnlockable(unlockable);
}

std::shared_ptr<Unlockable> TesterTools::AdvanceNextUnlockable() {
    Unlockables* unlockables = Unlockables::Instance();
    if (!unlockables || !unlockables->GetMetaAssets() || !unlockables->GetPlayerSave()) return nullptr;
    const auto& progression = unlockables->GetMetaAssets()->UnlockableCharactersByProgression();
    const int count = static_cast<int>(progression.size());
    // The stored number is used as a position in the progression list. With 5 entries and 3
    // stored, the loop tries 4, 0, 1, 2 and at last 3 itself. An empty list skips the loop, so the
    // modulo never sees a zero count.
    const int current = unlockables->GetPlayerSave()->NextUnlockableCharacter().Get();
    // The first locked entry after the current one, wrapping once round the list.
    for (int step = 1; step <= count; ++step) {
        const auto& candidate = progression[static_cast<std::size_t>((current + step) % count)];
        if (candidate && !candidate->IsAlwaysUnlocked() && !candidate->IsUnlocked()) {
            unlockables->SetNextUnlockable(*candidate);
            return candidate;
        }
    }
    return nullptr;
}

bool TesterTools::ToggleObject(std::string_view name) {
    Engine::SceneObject* object = GetScene().FindObject(name);
    if (!object) return false;
    object->SetActive(!object->ActiveSelf());
    if (const auto* trace = GetScene().FindService<Engine::ServiceTrace>(); trace && trace->Active()) {
        nlohmann::ordered_json line;
        line["action"] = "toggle";
        line["object"] = name;
        // Read after the flip, so the trace holds the new state. A name that is not found leaves
        // no line.
        line["active"] = object->ActiveSelf();
        trace->Write("tester", line);
    }
    return true;
}

bool TesterTools::FireTrigger(std::string_view object, std::string_view trigger) {
    Engine::SceneObject* target = nullptr;
    // CURRENT_RIDER stands for whichever character is current when the trigger fires, so such a
    // hook follows a change of character; other names are looked up in the scene.
    if (object == CURRENT_RIDER) {
        const Characters* characters = Characters::Instance();
        Switchable* current = characters ? characters->Current() : nullptr;
        target = current ? &current->Object() : nullptr;
    } else {
        target = GetScene().FindObject(object);
    }
    Engine::Animator* animator = target ? target->GetComponentInChildren<Engine::Animator>() : nullptr;
    if (!animator) return false;
    animator->SetTrigger(trigger);
    if (const auto* trace = GetScene().FindService<Engine::ServiceTrace>(); trace && trace->Active()) {
        nlohmann::ordered_json line;
        line["action"] = "trigger";
        // The object's own name is traced, not the CURRENT_RIDER marker the caller may have
        // passed. The target cannot be null here, since the animator was found through it.
        line["object"] = target->Name();
        line["trigger"] = trigger;
        trace->Write("tester", line);
    }
    return true;
}

std::shared_ptr<Unlockable> TesterTools::Browsed() const {
    const Unlockables* unlockables = Unlockables::Instance();
    if (!unlockables || unlockables->UnlockablesList().empty()) return nullptr;
    const auto& list = unlockables->UnlockablesList();
    const int count = static_cast<int>(list.size());
    // Wrapped again on reading, so the index stays valid even if the list is shorter than at the
    // last Browse: 7 in a list of 5 shows entry 2.
    return list[static_cast<std::size_t>(((_browsed % count) + count) % count)];
}

void TesterTools::Browse(int step) {
    const Unlockables* unlockables = Unlockables::Instance();
    const int count = unlockables ? static_cast<int>(unlockables->UnlockablesList().size()) : 0;
    if (count == 0) return;
    // A remainder in C++ keeps the sign of its left side, so count is added before the second
    // modulo: from 0, a step of -1 in a list of 5 gives -1, then 4.
    _browsed = (((_browsed + step) % count) + count) % count;
}

std::vector<std::string> TesterTools::Describe(const Unlockable& unlockable) {
    // One buffer serves all four lines, each copied into the vector before the next overwrites it.
    // snprintf cuts a longer line at 159 characters.
    char line[160];
    std::vector<std::string> lines;
    // A string view need not end in a zero byte, so the labels are copied into temporary strings,
    // which last until the call returns.
    std::snprintf(line, sizeof line, "%s (%s)  %s %s", unlockable.Name.c_str(),
                  unlockable.AssetName().c_str(), std::string(CategoryLabel(unlockable.Type())).c_str(),
                  std::string(NameOf(unlockable.Rarity())).c_str());
    lines.emplace_back(line);
    // Being always unlocked takes precedence over the unlock mode, and the price line serves every
    // mode other than video.
    if (unlockable.IsAlwaysUnlocked())
        std::snprintf(line, sizeof line, "always unlocked");
    else if (unlockable.UnlockMode() == Game::Meta::AssetUnlockMode::RewardVideo)
        std::snprintf(line, sizeof line, "by video: %d of %d watched",
                      unlockable.WatchedRv() ? unlockable.WatchedRv()->Get() : 0,
                      unlockable.RvCountToUnlock());
    else
        std::snprintf(line, sizeof line, "price %d gems", unlockable.Price());
    lines.emplace_back(line);
    std::snprintf(line, sizeof line, "progress %d%%  unlocked %s", unlockable.GetProgression(),
                  TesterYesNo(unlockable.IsUnlocked()));
    lines.emplace_back(line);
    std::snprintf(line, sizeof line, "riding %s  video granted %s  shown %s", TesterYesNo(unlockable.Riding),
                  TesterYesNo(unlockable.WatchedAd), TesterYesNo(unlockable.WatchedUnlockedAnimation));
    lines.emplace_back(line);
    return lines;
}

// The JSON is built only when a trace service exists and is active; otherwise the call ends after
// the lookup.
void TesterTools::Trace(std::string_view action) const {
    const auto* trace = GetScene().FindService<Engine::ServiceTrace>();
    if (!trace || !trace->Active()) return;
    nlohmann::ordered_json line;
    line["action"] = action;
    trace->Write("tester", line);
}

void TesterTools::Trace(std::string_view action, std::string_view key, std::string_view value) const {
    const auto* trace = GetScene().FindService<Engine::ServiceTrace>();
    if (!trace || !trace->Active()) return;
    nlohmann::ordered_json line;
    line["action"] = action;
    line[std::string(key)] = value;
    trace->Write("tester", line);
}

// Stores the amount as a JSON number, where the overload above stores its value as text.
void TesterTools::TraceNumber(std::string_view action, double amount) const {
    const auto* trace = GetScene().FindService<Engine::ServiceTrace>();
    if (!trace || !trace->Active()) return;
    nlohmann::ordered_json line;
    line["action"] = action;
    line["amount"] = amount;
    trace->Write("tester", line);
}

// The trace line is written first, so it stands ahead of anything the action itself may trace.
void TesterTools::DoUnlockAll() {
    Trace("unlock_all");
    UnlockAll();
}

void TesterTools::DoLockAll() {
    Trace("lock_all");
    LockAll();
}

void TesterTools::DoNextUnlockable() {
    // Here the action comes first, because the line names the entry it found.
    const std::shared_ptr<Unlockable> next = AdvanceNextUnlockable();
    Trace("next_unlockable", "unlockable", next ? next->AssetName() : "");
}

void TesterTools::DoGems(int amount) {
    TraceNumber("gems", amount);
    ChangeGems(amount);
}

void TesterTools::DoKeys(int amount) {
    TraceNumber("keys", amount);
    ChangeKeys(amount);
}

void TesterTools::DoSteering(float amount) {
    TraceNumber("steering", Engine::ServiceTrace::Decimal(amount));
    ChangeSteering(amount);
}

void TesterTools::OnUpdate() {
    // Frame time in real milliseconds: smoothed, and the worst of the last two seconds.
    const float ms = GetTime().UnscaledDeltaTime() * 1000.0f;
    // Each frame moves the average 5 percent of the way to the new time: from 16 ms, one frame of
    // 36 ms gives 17. Zero means no average yet, so the first frame sets it directly.
    _frameMs = _frameMs <= 0.0f ? ms : _frameMs + (ms - _frameMs) * 0.05f;
    _worstAge += GetTime().UnscaledDeltaTime();
    // A slower or equal frame replaces the held worst at once. After more than two seconds the
    // current frame replaces it even if faster, so an old 80 ms spike gives way to a 16 ms frame.
    if (ms >= _worstFrameMs || _worstAge > 2.0f) {
        _worstFrameMs = ms;
        _worstAge = 0.0f;
    }
    const Engine::Input& input = GetScene().GetInput();
    Engine::CanvasDraw& canvas = Engine::CanvasDraw::Of(GetScene());
    // Handled first, so the tests of _open below see the new state in the same frame.
    if (input.GetKeyDown(PANEL_KEY)) {
        _open = !_open;
        Trace(_open ? "open" : "close");
    }
    if (input.GetKeyDown(ADD_KEYS_KEY)) DoKeys(3);
    if (input.GetKeyDown(MORE_STEERING_KEY)) DoSteering(STEERING_STEP);
    if (input.GetKeyDown(LESS_STEERING_KEY)) DoSteering(-STEERING_STEP);
    // The collection keys count only while the panel is open; the key and steering shortcuts above
    // and the hooks below work either way.
    if (_open && input.GetKeyDown(UNLOCK_ALL_KEY)) DoUnlockAll();
    if (_open && input.GetKeyDown(LOCK_ALL_KEY)) DoLockAll();
    if (_open && input.GetKeyDown(NEXT_UNLOCKABLE_KEY)) DoNextUnlockable();
    // Key::None marks a hook without a key, which can still be used from its button on the
    // collection page.
    for (const ObjectToggle& toggle : _toggles)
        if (toggle.key != Engine::Key::None && input.GetKeyDown(toggle.key)) ToggleObject(toggle.object);
    for (const AnimationTrigger& hook : _triggers)
        if (hook.key != Engine::Key::None && input.GetKeyDown(hook.key))
            FireTrigger(hook.object, hook.trigger);
    // The gesture is watched only while the panel is closed. It comes before the drawing test, so
    // the tap that completes it shows the panel in the same frame.
    if (!_open) WatchCorners(input, canvas.ScreenSize());
    if (_open) DrawPanel(canvas);
}

void TesterTools::WatchCorners(const Engine::Input& input, const glm::vec2& screen) {
    if (!input.GetMouseButtonDown(0)) return;
    const float now = GetScene().GetTime().RealTimeSinceStart();
    if (_cornersTapped > 0 && now - _lastCornerTap > CORNER_WINDOW) _cornersTapped = 0;
    const glm::vec2 point = input.MousePosition();
    // _cornersTapped counts the corners done and so also indexes the next one expected; it stays
    // within 0 to 3 here because reaching 4 resets it below. A wrong tap drops the progress, but
    // one in the top left counts as a new start: top left, top right, top left leaves 1.
    if (InCorner(point, screen, kTesterCorners[static_cast<std::size_t>(_cornersTapped)]))
        ++_cornersTapped;
    else
        _cornersTapped = InCorner(point, screen, kTesterCorners[0]) ? 1 : 0;
    // Every click renews the time, so CORNER_WINDOW limits the pause between taps and not the
    // length of the whole gesture.
    _lastCornerTap = now;
    if (_cornersTapped == static_cast<int>(kTesterCorners.size())) {
        _cornersTapped = 0;
        _open = true;
        Trace("open");
    }
}

void TesterTools::DrawPanel(Engine::CanvasDraw& canvas) {
    const glm::vec2 screen = canvas.ScreenSize();
    // Heights are laid out for a screen 960 high and scaled: at 1920 the unit is 2 and a 64-unit
    // row is 128 high. The panel's width follows the screen's width instead.
    const float unit = screen.y / 960.0f;
    const glm::vec2 size(screen.x * 0.8f, (_collectionPage ? 560.0f : 600.0f) * unit);
    const Engine::CanvasRect panel = Engine::CanvasRect::FromCenter(screen * 0.5f, size);
    canvas.Image(panel, glm::vec4(0.08f, 0.08f, 0.12f, 0.92f));
    canvas.Text({panel.Center().x, panel.max.y - 36.0f * unit},
                _collectionPage ? "Tester: collection" : "Tester", glm::vec4(1.0f), 30.0f * unit,
                Engine::CanvasAlign::Center);
    char frame[64];
    std::snprintf(frame, sizeof frame, "%.1f ms (worst %.1f)", static_cast<double>(_frameMs),
                  static_cast<double>(_worstFrameMs));
    canvas.Text({panel.max.x - 16.0f * unit, panel.max.y - 36.0f * unit}, frame,
                glm::vec4(0.7f, 0.9f, 0.7f, 1.0f), 20.0f * unit, Engine::CanvasAlign::Right);
    // The background, title and frame time above are common to both pages; from here on each page
    // lays out its own rows.
    if (_collectionPage) {
        DrawCollectionPage(canvas);
        return;
    }

    const glm::vec4 blue(0.25f, 0.45f, 0.8f, 1.0f), text(1.0f);
    const float gap = 12.0f * unit, rowHeight = 64.0f * unit;
    // Three gaps: at the left edge, between the columns and at the right edge. A panel 800 wide at
    // unit 1 gives (800 - 36) / 2 = 382.
    const float columnWidth = (size.x - 3.0f * gap) * 0.5f;
    float top = panel.max.y - 80.0f * unit;
    // top is captured by reference, so each nextRow moves the cells asked for after it. With y
    // pointing up, moving down a row means subtracting.
    auto cell = [&](int column) {
        const float left = panel.min.x + gap + static_cast<float>(column) * (columnWidth + gap);
        return Engine::CanvasRect{{left, top - rowHeight}, {left + columnWidth, top}};
    };
    auto nextRow = [&] { top -= rowHeight + gap; };
    const float label = 24.0f * unit;

    if (canvas.Button(cell(0), "Previous level", blue, text, label).clicked) {
        Trace("previous_level");
        PreviousLevel();
    }
    if (canvas.Button(cell(1), "Next level", blue, text, label).clicked) {
        Trace("next_level");
        NextLevel();
    }
    nextRow();
    if (canvas.Button(cell(0), "Restart level", blue, text, label).clicked) {
        Trace("restart_level");
        RestartLevel();
    }
    if (canvas.Toggle(cell(1), "Take damage", Health::Changeable, text, text, label).clicked) {
        // Health::Changeable still holds the old value here, so the trace takes its opposite,
        // which is what the next line sets.
        Trace("take_damage", "on", Health::Changeable ? "no" : "yes");
        SetHitPointsChangeable(!Health::Changeable);
    }
    nextRow();
    if (canvas.Button(cell(0), "-100 gems", blue, text, label).clicked) DoGems(-GEMS_STEP);
    if (canvas.Button(cell(1), "+100 gems", blue, text, label).clicked) DoGems(GEMS_STEP);
    nextRow();
    if (canvas.Button(cell(0), "-1 key", blue, text, label).clicked) DoKeys(-1);
    if (canvas.Button(cell(1), "+1 key", blue, text, label).clicked) DoKeys(1);
    nextRow();
    // The page changes at the next frame, as this call has already chosen which one to draw.
    if (canvas.Button(cell(0), "Collection", glm::vec4(0.55f, 0.35f, 0.8f, 1.0f), text, label).clicked)
        _collectionPage = true;
    // The recording of the run so far, to a file named by the time: a tester's bug comes with its replay.
    if (canvas.Button(cell(1), "Save replay", blue, text, label).clicked) {
        Trace("save_replay");
        SaveReplay();
    }
    nextRow();
    // The sixth and last row ends 80 + 5 * 76 + 64 = 524 units below the panel's top, which leaves
    // room for the message at 560 of 600.
    if (canvas.Button(cell(1), "Close", glm::vec4(0.45f, 0.45f, 0.5f, 1.0f), text, label).clicked) {
        _open = false;
        Trace("close");
    }
    // An old message is kept but no longer drawn once MESSAGE_SECONDS have passed since SaveReplay
    // set it.
    if (!_message.empty() && GetScene().GetTime().RealTimeSinceStart() - _messageSince < MESSAGE_SECONDS)
        canvas.Text({panel.Center().x, panel.min.y + 40.0f * unit}, _message, text, 18.0f * unit,
                    Engine::CanvasAlign::Center);
}

void TesterTools::DrawCollectionPage(Engine::CanvasDraw& canvas) {
    const glm::vec2 screen = canvas.ScreenSize();
    const float unit = screen.y / 960.0f;
    // Has to equal the size DrawPanel uses for this page's background, or the cells would no
    // longer line up with it.
    const glm::vec2 size(screen.x * 0.8f, 560.0f * unit);
    const Engine::CanvasRect panel = Engine::CanvasRect::FromCenter(screen * 0.5f, size);
    const glm::vec4 blue(0.25f, 0.45f, 0.8f, 1.0f), purple(0.55f, 0.35f, 0.8f, 1.0f), text(1.0f);
    const float gap = 10.0f * unit, rowHeight = 48.0f * unit;
    // Four gaps go around three columns: 800 wide at unit 1 gives (800 - 40) / 3, about 253.
    const float columnWidth = (size.x - 4.0f * gap) / 3.0f;
    float top = panel.max.y - 70.0f * unit;
    auto cell = [&](int column, int span = 1) {
        const float left = panel.min.x + gap + static_cast<float>(column) * (columnWidth + gap);
        const float width = columnWidth * static_cast<float>(span) + gap * static_cast<float>(span - 1);
        return Engine::CanvasRect{{left, top - rowHeight}, {left + width, top}};
    };
    auto nextRow = [&] { top -= rowHeight + gap; };
    const float label = 20.0f * unit;

    if (canvas.Button(cell(0), "Unlock all", blue, text, label).clicked) DoUnlockAll();
    if (canvas.Button(cell(1), "Lock all", blue, text, label).clicked) DoLockAll();
    // Handled before the next unlockable is read for the header below, so a new choice can show in
    // the same frame.
    if (canvas.Button(cell(2), "Next: following", blue, text, label).clicked) DoNextUnlockable();
    nextRow();

    // The browser: one unlockable at a time with its stored state.
    const std::shared_ptr<Unlockable> browsed = Browsed();
    const Unlockables* unlockables = Unlockables::Instance();
    const std::shared_ptr<Unlockable> next = unlockables ? unlockables->GetNextUnlockable() : nullptr;
    char header[96];
    std::snprintf(header, sizeof header, "Next of the progression: %s", next ? next->Name.c_str() : "none");
    canvas.Text({panel.min.x + gap, top - 20.0f * unit}, header, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), label,
                Engine::CanvasAlign::Left);
    top -= 36.0f * unit;
    if (browsed) {
        for (const std::string& line : Describe(*browsed)) {
            canvas.Text({panel.min.x + gap, top - 18.0f * unit}, line, text, label,
                        Engine::CanvasAlign::Left);
            top -= 30.0f * unit;
        }
    } else {
        canvas.Text({panel.min.x + gap, top - 18.0f * unit}, "No collection", text, label,
                    Engine::CanvasAlign::Left);
        // One line takes 30 units where a described entry takes four, so without a collection the
        // buttons below sit 90 units higher.
        top -= 30.0f * unit;
    }
    top -= gap;
    if (canvas.Button(cell(0), "< Previous", blue, text, label).clicked) Browse(-1);
    if (canvas.Button(cell(1), "Make next", blue, text, label).clicked && browsed) {
        // The choice is made while the arguments are worked out, so the line is written after it
        // and carries the asset name only if the choice was accepted.
        Trace("next_unlockable", "unlockable", SetNextUnlockable(*browsed) ? browsed->AssetName() : "");
    }
    if (canvas.Button(cell(2), "Next >", blue, text, label).clicked) Browse(1);
    nextRow();
    // The button is drawn even when there is no entry; the null check then makes the click do
    // nothing.
    if (canvas.Button(cell(0), "Unlock it", blue, text, label).clicked && browsed) {
        Trace("unlock", "unlockable", browsed->AssetName());
        browsed->Unlock();
    }
    if (canvas.Button(cell(1), "Ride it", blue, text, label).clicked && browsed) {
        Trace("ride", "unlockable", browsed->AssetName());
        browsed->Ride();
    }
    nextRow();

    // The hooks, by name.
    int column = 0;
    // The cell is taken before moving on, so the third hook stays in its row and the fourth starts
    // a new one.
    auto hookCell = [&] {
        const Engine::CanvasRect rect = cell(column);
        if (++column == 3) {
            column = 0;
            nextRow();
        }
        return rect;
    };
    // Runs on across both loops, matching the order in which SetObjectToggles built the labels.
    std::size_t labelIndex = 0;
    for (const ObjectToggle& toggle : _toggles)
        if (canvas.Button(hookCell(), _hookLabels[labelIndex++], purple, text, label).clicked)
            ToggleObject(toggle.object);
    for (const AnimationTrigger& hook : _triggers)
        if (canvas.Button(hookCell(), _hookLabels[labelIndex++], purple, text, label).clicked)
            FireTrigger(hook.object, hook.trigger);
    // hookCell has already left a full row, so only a part-filled one needs closing. With three
    // hooks the last row ends at 516 of the panel's 560 units, and each further row of hooks takes
    // 58 more.
    if (column != 0) nextRow();

    if (canvas.Button(cell(0), "< Tools", glm::vec4(0.45f, 0.45f, 0.5f, 1.0f), text, label).clicked)
        _collectionPage = false;
    if (canvas.Button(cell(2), "Close", glm::vec4(0.45f, 0.45f, 0.5f, 1.0f), text, label).clicked) {
        // _collectionPage stays set, so the panel comes back on this page when it is next opened.
        _open = false;
        Trace("close");
    }
}

} // namespace Morvane
