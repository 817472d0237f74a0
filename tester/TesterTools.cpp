#include "tester/TesterTools.h"

#include "combat/Characters.h"
#include "combat/Health.h"
#include "combat/Switchable.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/LevelManager.h"
#include "movement/Mover.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/CanvasDraw.h"

#include <algorithm>
#include <array>

namespace Morvane {

namespace {
// The corners in the order they open the panel: top left, top right, bottom right, bottom left
// (canvas coordinates: origin bottom-left).
constexpr std::array<glm::vec2, 4> kTesterCorners{glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                                  glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 0.0f)};

bool InCorner(const glm::vec2& point, const glm::vec2& screen, const glm::vec2& corner) {
    const float side = std::min(screen.x, screen.y) * TesterTools::CORNER_SHARE;
    const glm::vec2 min = corner * (screen - glm::vec2(side));
    return Engine::CanvasRect{min, min + glm::vec2(side)}.Contains(point);
}

template <typename Currency> void ChangeCurrency(Currency* currency, int amount) {
    if (!currency) return;
    currency->SetAndInvoke(std::int64_t{currency->Currency()} + amount);
    currency->Save();
}
} // namespace

void TesterTools::NextLevel() {
    if (LevelManager* levels = LevelManager::Instance()) levels->GoToNextLevel();
}

void TesterTools::PreviousLevel() {
    if (LevelManager* levels = LevelManager::Instance()) {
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

void TesterTools::ChangeSteering(float amount) {
    const Characters* characters = Characters::Instance();
    Switchable* current = characters ? characters->Current() : nullptr;
    if (Mover* mover = current ? current->Object().GetComponent<Mover>() : nullptr)
        mover->IncreaseSideSpeed(amount);
}

void TesterTools::SetHitPointsChangeable(bool changeable) {
    Health::Changeable = changeable;
}

void TesterTools::SaveReplay() {
    _message = _replaySaver ? _replaySaver() : "Nothing is recorded in this run";
    _messageSince = GetScene().GetTime().RealTimeSinceStart();
}

void TesterTools::OnUpdate() {
    const Engine::Input& input = GetScene().GetInput();
    Engine::CanvasDraw& canvas = Engine::CanvasDraw::Of(GetScene());
    if (input.GetKeyDown(PANEL_KEY)) _open = !_open;
    if (input.GetKeyDown(ADD_KEYS_KEY)) ChangeKeys(3);
    if (input.GetKeyDown(MORE_STEERING_KEY)) ChangeSteering(STEERING_STEP);
    if (input.GetKeyDown(LESS_STEERING_KEY)) ChangeSteering(-STEERING_STEP);
    if (!_open) WatchCorners(input, canvas.ScreenSize());
    if (_open) DrawPanel(canvas);
}

void TesterTools::WatchCorners(const Engine::Input& input, const glm::vec2& screen) {
    if (!input.GetMouseButtonDown(0)) return;
    const float now = GetScene().GetTime().RealTimeSinceStart();
    if (_cornersTapped > 0 && now - _lastCornerTap > CORNER_WINDOW) _cornersTapped = 0;
    const glm::vec2 point = input.MousePosition();
    if (InCorner(point, screen, kTesterCorners[static_cast<std::size_t>(_cornersTapped)]))
        ++_cornersTapped;
    else
        _cornersTapped = InCorner(point, screen, kTesterCorners[0]) ? 1 : 0;
    _lastCornerTap = now;
    if (_cornersTapped == static_cast<int>(kTesterCorners.size())) {
        _cornersTapped = 0;
        _open = true;
    }
}

void TesterTools::DrawPanel(Engine::CanvasDraw& canvas) {
    const glm::vec2 screen = canvas.ScreenSize();
    const float unit = screen.y / 960.0f;
    const glm::vec2 size(screen.x * 0.8f, 560.0f * unit);
    const Engine::CanvasRect panel = Engine::CanvasRect::FromCenter(screen * 0.5f, size);
    canvas.Image(panel, glm::vec4(0.08f, 0.08f, 0.12f, 0.92f));
    canvas.Text({panel.Center().x, panel.max.y - 36.0f * unit}, "Tester", glm::vec4(1.0f), 30.0f * unit,
                Engine::CanvasAlign::Center);

    const glm::vec4 blue(0.25f, 0.45f, 0.8f, 1.0f), text(1.0f);
    const float gap = 12.0f * unit, rowHeight = 64.0f * unit;
    const float columnWidth = (size.x - 3.0f * gap) * 0.5f;
    float top = panel.max.y - 80.0f * unit;
    auto cell = [&](int column) {
        const float left = panel.min.x + gap + static_cast<float>(column) * (columnWidth + gap);
        return Engine::CanvasRect{{left, top - rowHeight}, {left + columnWidth, top}};
    };
    auto nextRow = [&] { top -= rowHeight + gap; };
    const float label = 24.0f * unit;

    if (canvas.Button(cell(0), "Previous level", blue, text, label).clicked) PreviousLevel();
    if (canvas.Button(cell(1), "Next level", blue, text, label).clicked) NextLevel();
    nextRow();
    if (canvas.Button(cell(0), "Restart level", blue, text, label).clicked) RestartLevel();
    if (canvas.Toggle(cell(1), "Take damage", Health::Changeable, text, text, label).clicked)
        SetHitPointsChangeable(!Health::Changeable);
    nextRow();
    if (canvas.Button(cell(0), "-100 gems", blue, text, label).clicked) ChangeGems(-GEMS_STEP);
    if (canvas.Button(cell(1), "+100 gems", blue, text, label).clicked) ChangeGems(GEMS_STEP);
    nextRow();
    if (canvas.Button(cell(0), "-1 key", blue, text, label).clicked) ChangeKeys(-1);
    if (canvas.Button(cell(1), "+1 key", blue, text, label).clicked) ChangeKeys(1);
    nextRow();
    if (canvas.Button(cell(0), "Close", glm::vec4(0.45f, 0.45f, 0.5f, 1.0f), text, label).clicked)
        _open = false;
    // The recording of the run so far, to a file named by the time: a tester's bug comes with its replay.
    if (canvas.Button(cell(1), "Save replay", blue, text, label).clicked) SaveReplay();
    if (!_message.empty() && GetScene().GetTime().RealTimeSinceStart() - _messageSince < MESSAGE_SECONDS)
        canvas.Text({panel.Center().x, panel.min.y + 40.0f * unit}, _message, text, 18.0f * unit,
                    Engine::CanvasAlign::Center);
}

} // namespace Morvane
