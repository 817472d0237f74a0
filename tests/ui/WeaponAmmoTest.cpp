// The ammunition indicator of a rider that carries a special bullet: the endless sign while only
// the default bullet is left, the special count while special shots remain, following every
// pickup and shot.
#include "combat/Bullet.h"
#include "combat/Characters.h"
#include "combat/DefaultAmmunition.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/Monster.h"
#include "combat/Switchable.h"
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UI_FighterDisplays.h"
#include "ui/UI_NumberLabel.h"

#include <gtest/gtest.h>
#include <string>

using namespace Morvane;

namespace {

// Makes a template whose build function gives the root a WaitTime first and then the bullet
// component B, so both kinds of bullet differ in that one type.
template <typename B> Engine::Template BulletTemplate(const char* name) {
    return Engine::Template(name, [](Engine::SceneObject& root) {
        root.AddComponent<WaitTime>();
        root.AddComponent<B>();
    });
}

class WeaponAmmoTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    // Both templates are members because SetUp hands out their addresses; they have to last as
    // long as the test uses the ammunition.
    Engine::Template normal = BulletTemplate<DefaultBullet>("Bullet");
    Engine::Template special = BulletTemplate<SuperBullet>("Super bullet");
    // Plain pointers to components that live on the scene's objects; the fixture never deletes
    // them.
    DefaultAmmunition* ammunition = nullptr;
    Switchable* rider = nullptr;
    Engine::Image* infinity = nullptr;
    Engine::Image* plain = nullptr;
    Engine::Image* super = nullptr;
    TextLabel* count = nullptr;
    UI_WeaponAmmo* display = nullptr;

    // The order matters to the setup: settings go in before any object is made, the display has
    // its images and text before the scene starts, and it is tied to the rider last.
    void SetUp() override {
        scene.SetSettings(&settings);
        Engine::SceneObject& riderObject = scene.CreateObject("Rider");
        ammunition = &riderObject.AddComponent<DefaultAmmunition>();
        ammunition->SetDefault(&normal);
        ammunition->SetPriority({&special});
        // Sits on the same object as the ammunition. The display is given only this component, so
        // the rider's object is its way to the shots.
        rider = &riderObject.AddComponent<Switchable>();

        Engine::SceneObject& hud = scene.CreateObject("Ammo");
        infinity = &scene.CreateObject("Infinity", &hud).AddComponent<Engine::Image>();
        plain = &scene.CreateObject("Bullet", &hud).AddComponent<Engine::Image>();
        super = &scene.CreateObject("Super", &hud).AddComponent<Engine::Image>();
        count = &scene.CreateObject("Count", &hud).AddComponent<TextLabel>();
        display = &hud.AddComponent<UI_WeaponAmmo>();
        display->SetImages(infinity, plain, super);
        display->SetText(count);
        scene.Start();
        display->Initialize(*rider);
    }

    // The display as a player sees it: the special count, or "endless" for the default bullet.
    std::string Shown() const {
        // These are EXPECT checks, so a mismatch is reported and the text is still returned.
        // Together they demand that each picture pair switches as one and that exactly one pair is
        // on.
        EXPECT_EQ(super->Enabled(), count->Enabled());
        EXPECT_EQ(infinity->Enabled(), plain->Enabled());
        EXPECT_NE(super->Enabled(), infinity->Enabled()) << "one of the two pictures at a time";
        // The casts give the list one element type, as an Image and a TextLabel pointer would not
        // agree on one.
        for (const Engine::Component* part :
             {static_cast<const Engine::Component*>(infinity), static_cast<const Engine::Component*>(plain),
              static_cast<const Engine::Component*>(super), static_cast<const Engine::Component*>(count)})
            EXPECT_TRUE(part->Object().ActiveSelf()) << "components are switched, not their objects";
        return super->Enabled() ? count->Text() : "endless";
    }
};

TEST_F(WeaponAmmoTest, ShowsTheSpecialCountWhileSpecialShotsRemainAndTheEndlessSignOtherwise) {
    struct Step {
        const char* what;
        int pickup; // special bullets picked up
        int shots;  // then shots fired
        const char* shown;
    };
    // The rows build on each other: the special count runs 0, 3, 2, 7, 0, 0, 1, so moving a row
    // changes what later rows expect.
    const Step steps[] = {
        {"a rider with none", 0, 0, "endless"},
        {"three picked up", 3, 0, "3"},
        {"one shot spends a special one", 0, 1, "2"},
        {"more picked up add to them", 5, 0, "7"},
        {"all shot", 0, 7, "endless"},
        {"the default bullet fires on, endless", 0, 2, "endless"},
        {"picked up again", 1, 0, "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Pickups come before the shots of the same row. A row with no pickup makes no Add call at
        // all, which leaves the first row with untouched ammunition.
        if (step.pickup > 0) ammunition->Add<SuperBullet>(step.pickup);
        // Each Get stands for one shot. It must return a bullet even after the special ones are
        // spent, when the default takes over.
        for (int i = 0; i < step.shots; ++i)
            ASSERT_NE(ammunition->Get(), nullptr);
        // Read without stepping the scene, so the display must have followed the ammunition by
        // itself.
        EXPECT_EQ(Shown(), step.shown);
    }
}

} // namespace
