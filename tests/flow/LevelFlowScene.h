#pragma once
// A game scene wired the way the editor wires it: the level catalogue, the phase sequence with every
// phase the flow needs, the currencies, the touch input, the start screen's button and bonus-level
// offer, and the gallery. The level builder and the boss and defeat phases belong to other
// subsystems; small stand-ins take their places here.
#include "ads/UI_BonusLevelOffer.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_ProgressPhase.h"
#include "flow/FadeInPhase.h"
#include "flow/FadeOutPhase.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"
#include "flow/TouchInput.h"
#include "flow/UI_Phase.h"
#include "meta/CollectionFixture.h"
#include "meta/UIGallery.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Button.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Testing {

// Stands in for the level builder: 0.1 s after it begins it reloads the balances and hands over
// to the fade-out.
class TestBuilderPhase : public Phase {
protected:
    void CallBegin() override { StartRoutine(HandOver()); }
    void OnTick() override {}
    void OnEnded() override {}

private:
    Engine::Routine HandOver() {
        co_await Engine::Wait(0.1f);
        if (CurrencyKeys* keys = CurrencyKeys::Instance()) keys->Load();
        if (CurrencyGems* gems = CurrencyGems::Instance()) gems->Load();
        if (LevelSequence* sequence = _sequence.Get()) sequence->SetState<FadeOutPhase>();
    }
};

// Stands in for the boss duel: notes what its begin step sees of ReachedBoss.
class TestBossPhase : public Phase {
public:
    bool IsBossPhase() const override { return true; }
    std::vector<bool> reachedBossAtBegin;

protected:
    void CallBegin() override { reachedBossAtBegin.push_back(_sequence->ReachedBoss); }
    void OnTick() override {}
    void OnEnded() override {}
};

// Stands in for the defeat screen.
class TestDefeatPhase : public Phase {
protected:
    void CallBegin() override {}
    void OnTick() override {}
    void OnEnded() override {}
};

// A phase type the sequence does not list.
class UnlistedPhase : public Phase {
protected:
    void CallBegin() override {}
    void OnTick() override {}
    void OnEnded() override {}
};

struct LevelFlowScene {
    // Positions in the sequence's phase list.
    enum Position { FadeIn, Builder, FadeOut, TapToBegin, Main, Boss, Defeat, Rewards, Progress, Report };
    static constexpr float Frame = 0.03f;

    Engine::MemorySettings settings;
    Engine::Scene scene;

    LevelManager* manager = nullptr;
    LevelSequence* sequence = nullptr;
    TouchInput* touch = nullptr;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    Unlockables* unlockables = nullptr;
    // The collection: one unlockable, "Next", that the level progression works on until it is
    // unlocked (store "Next_Unlocked" 1 before Build for a collection with nothing left).
    CollectionFixture collection;
    std::shared_ptr<Unlockable> next = [this] {
        auto made = collection.Add("Next");
        collection.Progression({made});
        return made;
    }();
    UIGallery* gallery = nullptr;
    UI_Button* button = nullptr;
    UI_BonusLevelOffer* offer = nullptr;

    FadeInPhase* fadeIn = nullptr;
    TestBuilderPhase* builder = nullptr;
    FadeOutPhase* fadeOut = nullptr;
    TapToBeginPhase* tapToBegin = nullptr;
    MainPhase* main = nullptr;
    TestBossPhase* boss = nullptr;
    TestDefeatPhase* defeat = nullptr;
    RewardsPhase* rewards = nullptr;
    ProgressPhase* progress = nullptr;
    UI_ProgressPhase* progressScreen = nullptr;
    ReportPhase* report = nullptr;

    // The element shown by each phase interface, to see what is on screen.
    Engine::SceneObject* cover = nullptr;
    Engine::SceneObject* startScreen = nullptr;

    std::vector<std::shared_ptr<Level>> levels;
    // Names of the phases PhaseChanged announced, "none" for no phase.
    std::vector<std::string> announced;
    // "began X" / "ended X" as each phase raised OnBegan and OnEnd.
    std::vector<std::string> lifecycle;

    LevelFlowScene() {
        scene.SetSettings(&settings);
        _phaseChanged = Engine::ScopedSubscription<Phase*>(
            LevelSequence::PhaseChanged(), LevelSequence::PhaseChanged().Add([this](Phase* phase) {
                announced.push_back(phase ? phase->Object().Name() : "none");
            }));
    }

    // Builds the scene with `count` levels; the button covers the screen rectangle (400,400)-(600,600).
    void Build(int count = 3) {
        for (int i = 0; i < count; ++i)
            levels.push_back(std::make_shared<Level>());

        Engine::SceneObject& managers = scene.CreateObject("Managers");
        manager = &managers.AddComponent<LevelManager>();
        manager->SetLevels(levels);
        touch = &managers.AddComponent<TouchInput>();
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        unlockables = &collection.Manager(managers);

        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        gallery = &scene.CreateObject("Gallery", &canvas).AddComponent<UIGallery>();
        button = &scene.CreateObject("BeginButton", &canvas)
                      .AddComponent<UI_Button>(glm::vec2(400.0f), glm::vec2(600.0f));
        Engine::SceneObject& offerObject = scene.CreateObject("BonusLevelOffer", &canvas);
        offerObject.SetActive(false);
        offer = &offerObject.AddComponent<UI_BonusLevelOffer>();

        Engine::SceneObject& phases = scene.CreateObject("Phases");
        fadeIn = &Add<FadeInPhase>(phases, "FadeInPhase");
        fadeIn->SetBuilderPhase<TestBuilderPhase>();
        UI_Phase& coverUI =
            PhaseUI(canvas, "Cover", cover); // covered by the fade-in, uncovered by the fade-out
        fadeIn->SetPhaseUI(&coverUI);
        builder = &Add<TestBuilderPhase>(phases, "BuilderPhase");
        fadeOut = &Add<FadeOutPhase>(phases, "FadeOutPhase");
        fadeOut->SetPhaseUI(&coverUI);
        fadeOut->SetLevelManager(manager);
        tapToBegin = &Add<TapToBeginPhase>(phases, "TapToBeginPhase");
        tapToBegin->SetPhaseUI(&PhaseUI(canvas, "StartScreen", startScreen));
        tapToBegin->SetTouchInput(touch);
        tapToBegin->SetButton(button);
        tapToBegin->SetBonusLevelOffer(offer);
        main = &Add<MainPhase>(phases, "MainPhase");
        boss = &Add<TestBossPhase>(phases, "BossPhase");
        defeat = &Add<TestDefeatPhase>(phases, "DefeatPhase");
        rewards = &Add<RewardsPhase>(phases, "RewardsPhase");
        progress = &Add<ProgressPhase>(phases, "ProgressPhase");
        progressScreen = &scene.CreateObject("ProgressScreen", &canvas).AddComponent<UI_ProgressPhase>();
        progress->SetProgressScreen(progressScreen);
        progress->SetLevelManager(manager);
        report = &Add<ReportPhase>(phases, "ReportPhase");

        sequence = &managers.AddComponent<LevelSequence>();
        sequence->SetPhases(
            {fadeIn, builder, fadeOut, tapToBegin, main, boss, defeat, rewards, progress, report});
        sequence->SetLevelManager(manager);
        sequence->SetUnlockables(unlockables);
        sequence->SetResumeIndexes(Rewards, Progress, Report);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(Frame);
    }

    // Steps until the start screen is current (the builder stand-in takes 0.1 s).
    void StepToTapToBegin() {
        for (int i = 0; i < 20 && sequence->Current() != tapToBegin; ++i)
            Step();
    }

    std::string CurrentName() const {
        const Phase* current = sequence->Current();
        return current ? current->Object().Name() : "none";
    }

    int StoredPhaseIndex() const { return settings.GetInt(LevelSequence::PHASE_INDEX_NAME, -1); }

    Engine::Input& Input() { return scene.GetInput(); }

private:
    template <typename T> T& Add(Engine::SceneObject& parent, const char* name) {
        T& phase = scene.CreateObject(name, &parent).AddComponent<T>();
        Phase& base = phase;
        base.OnBegan().Add([this, name] { lifecycle.push_back(std::string("began ") + name); });
        base.OnEnd().Add([this, name] { lifecycle.push_back(std::string("ended ") + name); });
        return phase;
    }

    // A phase interface with one element, a child object shown and hidden by the plain animation.
    UI_Phase& PhaseUI(Engine::SceneObject& canvas, const char* name, Engine::SceneObject*& element) {
        Engine::SceneObject& root = scene.CreateObject(name, &canvas);
        element = &scene.CreateObject(std::string(name) + "Element", &root);
        UIAnimation& animation = element->AddComponent<UIAnimation>();
        UI_Phase& ui = root.AddComponent<UI_Phase>();
        ui.SetAnimations({&animation});
        return ui;
    }

    Engine::ScopedSubscription<Phase*> _phaseChanged;
};

} // namespace Morvane::Testing
