#include "audio/OnDefeatSoundResponse.h"
#include "audio/OnRectTransformScalePopupSoundResponse.h"
#include "audio/OnTriggerParticleSoundPlayer.h"
#include "audio/UI_ButtonUpVolumeResponse.h"
#include "combat/DefeatPhase.h"
#include "flow/IPlayable.h"
#include "flow/Poolable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"
#include "ui/Popups.h"
#include "ui/UI_Button.h"

#include <gtest/gtest.h>
#include <string>

namespace {
using namespace Morvane;

// A sound that writes its name to a shared log when played.
class LoggedSound : public Poolable, public IPlayable {
public:
    std::string* log = nullptr;
    std::string name;
    void Play() override { *log += name; }
};

class SoundResponseTest : public ::testing::Test {
protected:
    SoundResponseTest() { scene.SetSettings(&settings); }

    // Each copy made from the template writes to the fixture's own log through a raw pointer, so
    // the template must not be used after the fixture is gone.
    std::shared_ptr<const Engine::Template> Sound(std::string name) {
        return std::make_shared<const Engine::Template>(name, [this, name](Engine::SceneObject& root) {
            auto& sound = root.AddComponent<LoggedSound>();
            sound.log = &log;
            sound.name = name;
        });
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    std::string log;
};

// The position moves on with each trigger, whichever object raised it: first plays 0, second plays
// 1, and first wraps round to 0 again, giving "010".
TEST_F(SoundResponseTest, TriggersTakeTurnsThroughOneSharedRotation) {
    const auto a = Sound("0"), b = Sound("1"), c = Sound("c");
    auto& first = scene.CreateObject("First").AddComponent<OnTriggerParticleSoundPlayer>();
    auto& second = scene.CreateObject("Second").AddComponent<OnTriggerParticleSoundPlayer>();
    auto& shorter = scene.CreateObject("Shorter").AddComponent<OnTriggerParticleSoundPlayer>();
    first.SetAudios({a, b});
    second.SetAudios({a, b});
    shorter.SetAudios({c});
    scene.Start();
    first.Trigger();
    second.Trigger();
    first.Trigger();
    EXPECT_EQ(log, "010");
    second.Trigger();
    shorter.Trigger(); // the shared position, 0 again, fits its list
    first.Trigger();
    shorter.Trigger(); // position 1 is past its list: its own first sound, and 0 next
    first.Trigger();
    EXPECT_EQ(log, "0101c0c0");
}

TEST_F(SoundResponseTest, ResponsesPlayOnTheirEventOnlyWhileEnabled) {
    Engine::SceneObject& phaseObject = scene.CreateObject("Defeat");
    DefeatPhase& defeat = phaseObject.AddComponent<DefeatPhase>();
    Engine::SceneObject& buttonObject = scene.CreateObject("Button");
    UI_Button& button = buttonObject.AddComponent<UI_Button>(glm::vec2(0.0f), glm::vec2(10.0f));
    // The click response shares its object with the button and is given no source, unlike the
    // defeat and popup responses, which are told what to follow.
    auto& click = buttonObject.AddComponent<UI_ButtonUpVolumeResponse>();
    click.SetAudio(Sound("click "));
    auto& lost = scene.CreateObject("DefeatSound").AddComponent<OnDefeatSoundResponse>();
    lost.SetDefeat(&defeat);
    lost.SetAudio(Sound("defeat "));
    Engine::SceneObject& popupObject = scene.CreateObject("Popup");
    RectTransformScalePopup& popup = popupObject.AddComponent<RectTransformScalePopup>();
    auto& pop = popupObject.AddComponent<OnRectTransformScalePopupSoundResponse>();
    pop.SetPopup(&popup);
    pop.SetAudio(Sound("pop "));
    scene.Start();

    button.PointerDown();
    button.PointerUp();
    // The event is raised directly, so no duel has to be lost to hear the sound.
    defeat.OnBegan().Raise();
    popup.Begin(Vector3AnimationSettings{});
    EXPECT_EQ(log, "click defeat pop ");

    log.clear();
    // Both ways of switching off are covered: the component alone for the click and the popup, the
    // whole object for the defeat sound.
    click.SetEnabled(false);
    lost.Object().SetActive(false);
    pop.SetEnabled(false);
    button.PointerDown();
    button.PointerUp();
    defeat.OnBegan().Raise();
    popup.Begin(Vector3AnimationSettings{});
    EXPECT_EQ(log, "") << "disabled responses play nothing";
    // The response is switched on again first, so that it is following the phase when the phase is
    // destroyed; switching it off later then has to cope with a source that no longer exists.
    lost.Object().SetActive(true);
    scene.Destroy(phaseObject);
    scene.Step(0.016f);
    lost.Object().SetActive(false); // its source is gone: nothing to leave
    EXPECT_EQ(log, "");
}

} // namespace
