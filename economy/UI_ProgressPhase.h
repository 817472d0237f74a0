#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <memory>

namespace Engine {
class SceneObject;
class Image;
class ModelView;
struct AdReward;
template <typename T> class ObservableValue;
} // namespace Engine

namespace Morvane {

class TextLabel;
class UI_Button;
class UI_MonsterUnlockScreen;
class UI_ParticleAttract;
class UI_Progress;
class Progress;
class Unlockable;

// The progress screen between a won level and the next: the next unlockable's silhouette fills by
// the step a claim adds (the remote "I_PROGRESSION_AMOUNT"); a bar filled to 100 % offers the
// unlock on the monster unlock screen (free, or for a video); then the level's gems are shown with the choice
// to double them for a video ("Progress_2x_Gems_Ad") or to take them as they are. Whether it was claimed is
// kept in stored settings, so a game closed on an unclaimed screen comes back to it. Each claim adds the step
// once and leads to the next level.
class UI_ProgressPhase : public Engine::Component {
public:
    static constexpr const char* HAS_CLAIMED_PROGRESS_PHASE_NAME = "Has_Claimed_Progress_Phase";
    static constexpr const char* HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME =
        "Has_Claimed_Monster_Progress_Phase";
    static constexpr const char* REWARDED_NAME = "Progress_2x_Gems_Ad";
    static constexpr float FILL_SECONDS = 1.0f;
    static constexpr float AFTER_FILL_SECONDS = 0.5f;
    static constexpr float BUTTONS_DELAY = 0.5f; // real seconds
    static constexpr float COUNT_UP_SECONDS = 0.8f;
    static constexpr float BALANCE_SECONDS = 0.5f;
    static constexpr float BURST_ATTRACT_DELAY = 0.5f;
    static constexpr float AFTER_BURST_SECONDS = 0.6f;

    // The screen's elements; any may be missing.
    struct Parts {
        Engine::Ref<TextLabel> level;                // "LEVEL n"
        Engine::Ref<Engine::SceneObject> silhouette; // the unlockable's card
        Engine::Ref<TextLabel> name, percent;
        Engine::Ref<Engine::Image> fill;
        // The unlockable's own model, a silhouette that takes on its colour as the bar fills and
        // shows it whole at full; the lock shows for an unlockable without a model.
        Engine::Ref<Engine::ModelView> model;
        Engine::Ref<Engine::SceneObject> lock;
        Engine::Ref<Engine::SceneObject> earned; // the level's gems
        Engine::Ref<TextLabel> earnedText;
        Engine::Ref<UI_Button> ad, no;
    };
    // What the message line says about a video.
    enum class Notice { None, VideoFailed, VideoClosed };
    // Where the screen is.
    enum class Stage { Hidden, Filling, Unlock, Buttons, Doubling, Claimed };

    void SetParts(const Parts& parts);
    // The screen that offers a filled unlockable (claim or skip); without it the offer is passed.
    void SetUnlockScreen(UI_MonsterUnlockScreen* screen);
    UI_MonsterUnlockScreen* UnlockScreen() const { return _unlockScreen.Get(); }
    // The gems of the level just won (what the boss duel stored after its multiplier).
    void SetCollectedGems(Engine::ObservableValue<int>* value) { _collectedGems = value; }
    // The doubled gems burst out of the earned counter into the screen's gem counter; without it
    // the balance counts up by itself.
    void SetBurst(UI_ParticleAttract* burst);
    // The unlockable's bar as a progress out of FULL_PROGRESSION, shown by `label` (its fill and
    // stars follow the shown fraction); without one the fill image is set directly.
    void SetProgress(Progress* progress, UI_Progress* label);

    bool HasClaimed() const { return _hasClaimed; }
    bool HasClaimedMonster() const { return _hasClaimedMonster; }
    Stage CurrentStage() const { return _stage; }
    Notice CurrentNotice() const { return _notice; }
    int CollectedGems() const;
    // The number the earned counter shows.
    int ShownEarned() const { return _shownEarned; }
    // The silhouette's fill fraction shown.
    float ShownFill() const { return _shownFill; }

    // The unlockable this showing advances, or none (everything unlocked).
    const std::shared_ptr<Unlockable>& GetUnlockable() const { return _unlockable; }
    // The number of the level just won.
    int WonLevel() const { return _level; }
    // The progress a claim adds to the unlockable.
    int ProgressionAmount() const;
    // The unlockable is offered for free: a bonus level's, while the remote switch does not ask a
    // video for it.
    bool IsFreeUnlock() const;

    // The phase begins: the screen is open and not claimed, and it takes the unlockable to advance.
    void Show();
    // Raised as each showing begins (its elements pop in).
    Engine::Event<>& OnShown() { return _onShown; }
    // The claim: the step goes to the unlockable unless its unlock was skipped or it is already
    // unlocked; the unlockable and both flags are saved.
    void SetClaimed(bool skipped = false);
    void SetClaimedMonster();
    // Clears both flags and saves them.
    void Reset();
    void Save();

    // The buttons.
    void TryShowAd();
    void SimpleClaim();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine ShowRoutine();
    Engine::Routine ButtonsAfter(float seconds, std::uint64_t visit);
    Engine::Routine CountUp(int from, int to, std::uint64_t visit);
    void ShowUnlockOffer();
    void AfterUnlockMonster();
    void UnlockOver();
    void HideUnlockScreen();
    void ShowButtons();
    void HideButtons();
    void AdCompleted(const Engine::AdReward& reward);
    void DoubleGemsAndStartAnimate();
    void Claim();
    void SetFill(float fraction);
    void ShowModel();
    void SetEarned(int earned);
    void SetShown(Engine::SceneObject* object, bool shown);
    void Trace(const char* event, int gems);

    Parts _parts;
    Engine::Ref<UI_MonsterUnlockScreen> _unlockScreen;
    Engine::ObservableValue<int>* _collectedGems = nullptr;
    Engine::Ref<UI_ParticleAttract> _burst;
    Engine::Event<> _onShown;
    Engine::Ref<Progress> _progress;
    Engine::Ref<UI_Progress> _progressLabel;
    bool _hasClaimed = false;
    bool _hasClaimedMonster = false;
    bool _hasSkipped = false;
    bool _finishedWatchingAd = false;
    bool _subscribed = false;
    bool _buttonsBound = false;
    std::shared_ptr<Unlockable> _unlockable;
    int _level = 0;
    Stage _stage = Stage::Hidden;
    Notice _notice = Notice::None;
    int _shownEarned = -1;
    float _shownFill = -1.0f;
    std::uint64_t _visit = 0; // every Show is a new visit: routines of an earlier one stop
    Engine::RoutineId _routine;
    Engine::Subscription _adPressed, _noPressed, _unlockOver;
    Engine::Subscription _rewarded, _clicked, _started, _failed, _closed;
};

} // namespace Morvane
