/*
 * Hooks the main phase's begin while enabled and plays the banner from it. Show checks the level,
 * restores the label, pops it in and leaves the fade to a timer.
 */
#include "ui/UI_BossLevelText.h"

#include "flow/ITextLabel.h"
#include "flow/MainPhase.h"
#include "flow/WaitTime.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "platform/core/SceneObject.h"
#include "ui/Popups.h"

namespace Morvane {

void UI_BossLevelText::OnCreated() {
    if (const ITextLabel* text = _text.Get()) _starting = text->Color();
}

void UI_BossLevelText::OnEnabled() {
    if (MainPhase* main = _main.Get()) _began = main->OnBegan().Add([this] { Show(); }, this);
}

void UI_BossLevelText::OnDisabled() {
    if (MainPhase* main = _main.Get()) main->OnBegan().Remove(_began);
}

void UI_BossLevelText::Show() {
    const LevelBuilderPhase* builder = _builder.Get();
    const LevelPrefab* level = builder ? builder->LevelInstantiated() : nullptr;
    Engine::SceneObject* shown = _textObject.Get();
    // With no builder or no level built yet, the banner is hidden as on an ordinary level.
    if (!level || level->LevelType() != LevelType::Legendary) {
        if (shown) shown->SetActive(false);
        return;
    }
    // An earlier fade ends at alpha 0, so the starting colour is put back before the label is
    // shown again.
    if (ITextLabel* text = _text.Get()) text->SetColor(_starting);
    if (shown) shown->SetActive(true);
    if (RectTransformScalePopup* scale = _scale.Get()) scale->Begin(_scaleSettings);
    // The fade may run after this component is gone, so it resolves a reference instead of using
    // this.
    const Engine::Ref<UI_BossLevelText> self(this);
    const auto fade = [self] {
        UI_BossLevelText* t = self.Get();
        if (!t) return;
        glm::vec4 clear = t->_starting;
        clear.a = 0.0f;
        if (TMPColorPopup* popup = t->_textPopup.Get())
            popup->BeginPopup(t->_starting, clear, t->_colorFadeDuration, t->_curve);
    };
    if (WaitTime* wait = _waitTime.Get())
        wait->Begin(_wait, fade);
    else
        fade();
}

} // namespace Morvane
