#include "app/ResultScreens.h"

#include "ads/RewardVideoListenerBehaviour.h"
#include "ads/RewardedVideoButton.h"
#include "app/GameScreens.h"
#include "audio/SoundBank.h"
#include "combat/DefeatPhase.h"
#include "combat/PooledSound.h"
#include "economy/CurrencyKeys.h"
#include "economy/GoToChestRoomPhase.h"
#include "economy/ReportPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_CurrencyKeys.h"
#include "economy/UI_GemReward.h"
#include "economy/UI_KeyUsedProcessor.h"
#include "economy/UI_ProgressPhase.h"
#include "economy/UI_Report.h"
#include "economy/UI_Rewards.h"
#include "flow/LevelSequence.h"
#include "flow/Stopwatch.h"
#include "flow/UI_Phase.h"
#include "meta/UI_Unlockables.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "tester/TesterTools.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Button.h"
#include "ui/UI_Defeat.h"

#include <cstdio>
#include <string_view>

namespace Morvane {

namespace {
// Plays the named sound of the scene's bank, when there is one.
void PlayBankSound(Engine::Scene& scene, const char* name) {
    if (const auto& sound = SoundBank::Of(scene).Find(name)) PlayPooledSound(scene, *sound);
}

// The built screen becomes the phase's interface: shown when the phase begins, hidden when it ends.
void MakePhaseScreen(BuiltScreen& screen, UI_Phase* ui) {
    Engine::SceneObject* root = screen.Root();
    if (!root || !ui) return;
    UIAnimation& animation = root->AddComponent<UIAnimation>();
    ui->SetAnimations({&animation});
    ui->HideInstantly();
}
} // namespace

ResultScreens& ResultScreens::Add(Engine::SceneObject& managers, GameScreens& screens, const Game& game) {
    ResultScreens& result = managers.AddComponent<ResultScreens>();
    if (BuiltScreen* screen = screens.Screen("chestRoom")) result.BindChestRoom(*screen, game);
    if (BuiltScreen* screen = screens.Screen("progress")) result.BindProgress(*screen, game);
    if (BuiltScreen* screen = screens.Screen("report")) result.BindReport(*screen, game);
    if (BuiltScreen* screen = screens.Screen("defeat")) result.BindDefeat(*screen, game);
    if (BuiltScreen* screen = screens.Screen("goToChestRoom")) result.BindGoToChestRoom(*screen, game);
    return result;
}

void ResultScreens::Collect(const BuiltScreen& screen) {
    _faults.insert(_faults.end(), screen.Faults().begin(), screen.Faults().end());
}

void ResultScreens::BindChestRoom(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.chestRoomUI);
    Engine::SceneObject* host = game.chestRoomUI ? &game.chestRoomUI->Object() : screen.Root();
    if (!host) return;
    std::vector<UI_GemReward*> chests;
    const auto widget = [&](const std::string& name, const std::string& shut, const std::string& open,
                            const std::string& amount, bool pressable) -> UI_GemReward* {
        Engine::SceneObject* object = screen.Find(name);
        if (!object) {
            screen.Get<UI_Button>(name); // notes the fault
            return nullptr;
        }
        UI_GemReward& chest = object->AddComponent<UI_GemReward>();
        chest.SetParts(pressable ? screen.Get<UI_Button>(name) : nullptr, screen.Find(shut),
                       screen.Find(open), screen.Get<TextLabel>(amount));
        // Every tap answered: the key turning, the gems shown, a tap without a key.
        Engine::Scene* scene = &GetScene();
        chest.OnUnlocked().Add([scene] { PlayBankSound(*scene, "key"); });
        chest.OnRewardDisplayed().Add([scene] { PlayBankSound(*scene, "gem"); });
        chest.OnLocked().Add([scene] { PlayBankSound(*scene, "tap"); });
        return &chest;
    };
    for (int i = 0; i < Rewards::COUNT; ++i) {
        const std::string n = "Chest" + std::to_string(i);
        if (UI_GemReward* chest = widget(n, n + "Shut", n + "Open", n + "Amount", true))
            chests.push_back(chest);
    }
    UI_GemReward* best = widget("Best", "BestShut", "BestOpen", "BestAmount", false);

    Engine::SceneObject* keysObject = screen.Find("ChestKeys");
    if (keysObject) {
        std::vector<Engine::Image*> icons;
        for (int i = 0; i < 3; ++i)
            if (Engine::Image* icon = screen.Get<Engine::Image>("Key" + std::to_string(i)))
                icons.push_back(icon);
        keysObject->AddComponent<UI_CurrencyKeys>().SetImages(std::move(icons));
    }
    UI_Button* next = screen.Get<UI_Button>("ChestNext");
    UI_Button* no = screen.Get<UI_Button>("ChestNo");
    Engine::SceneObject* adObject = screen.Find("ChestMoreKeys");
    Ads::RewardedVideoButton* ad = nullptr;
    if (adObject)
        ad = &adObject->AddComponent<Ads::RewardedVideoButton>();
    else
        screen.Get<UI_Button>("ChestMoreKeys");
    _chestMessage = screen.Get<TextLabel>("ChestMessage");
    _moreKeysLabel = screen.Get<TextLabel>("ChestMoreKeysLabel");

    UI_KeyUsedProcessor& processor = host->AddComponent<UI_KeyUsedProcessor>();
    processor.SetAdButton(ad);
    processor.Initialize(keysObject, next ? &next->Object() : nullptr, no ? &no->Object() : nullptr,
                         game.rewards);
    if (ad) {
        const Engine::Ref<UI_KeyUsedProcessor> handler(&processor);
        ad->OnRewardedVideoAdRewardedCallback().Add([handler] {
            if (UI_KeyUsedProcessor* p = handler.Get()) p->OnRewardedVideoAdRewardedEvent();
        });
        auto& listener = host->AddComponent<Ads::RewardVideoListenerBehaviour>();
        listener.SetButton(ad);
        listener.onShowingChanged().Add([handler](bool showing) {
            if (UI_KeyUsedProcessor* p = handler.Get()) p->OnShowRv(showing);
        });
        listener.onShowFailed().Add([handler] {
            if (UI_KeyUsedProcessor* p = handler.Get()) p->OnRvShowFailed();
        });
        listener.onClosed().Add([handler] {
            if (UI_KeyUsedProcessor* p = handler.Get()) p->OnRvClosed();
        });
    }
    UI_Rewards& room = host->AddComponent<UI_Rewards>();
    room.SetRewards(game.rewards);
    room.SetChests(std::move(chests), best);
    room.SetProcessor(&processor);
    room.SetKeys(keysObject);
    room.SetButtons(next, adObject, no);
    room.SetPhase(game.rewardsPhase);
    _room = &room;
    _processor = &processor;
    _moreKeys = ad;
    Collect(screen);
}

void ResultScreens::BindProgress(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.progressUI);
    UI_ProgressPhase* progress = game.progress;
    if (!progress) return;
    UI_ProgressPhase::Parts parts;
    parts.level = screen.Get<TextLabel>("ProgressLevel");
    parts.silhouette = screen.Find("ProgressCard");
    parts.name = screen.Get<TextLabel>("ProgressName");
    parts.percent = screen.Get<TextLabel>("ProgressPercent");
    parts.fill = screen.Get<Engine::Image>("ProgressFill");
    parts.earned = screen.Find("ProgressEarned");
    parts.earnedText = screen.Get<TextLabel>("ProgressEarnedCount");
    parts.ad = screen.Get<UI_Button>("ProgressVideo");
    parts.no = screen.Get<UI_Button>("ProgressNo");
    progress->SetParts(parts);
    _progress = progress;
    _progressMessage = screen.Get<TextLabel>("ProgressMessage");
    _videoLabel = screen.Get<TextLabel>("ProgressVideoLabel");
    Collect(screen);
}

void ResultScreens::BindReport(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.reportUI);
    Engine::SceneObject* host = game.reportUI ? &game.reportUI->Object() : screen.Root();
    if (!host || !game.report) return;
    UI_Report& report = host->AddComponent<UI_Report>();
    UI_Button* chest = screen.Get<UI_Button>("ReportChest");
    UI_Button* next = screen.Get<UI_Button>("ReportNext");
    report.SetParts(screen.Get<TextLabel>("ReportLabel"), chest, next);
    const Unlockables* collection = Unlockables::Instance();
    report.SetUnlockables(UI_Unlockables::Build(
        screen, "Report", collection ? collection->GetMetaAssets().get() : nullptr, _faults));
    game.report->SetReport(&report);
    const Engine::Ref<ReportPhase> phase(game.report);
    if (chest)
        chest->OnPressed().Add([phase] {
            if (ReportPhase* p = phase.Get()) p->Chest();
        });
    if (next)
        next->OnPressed().Add([phase] {
            if (ReportPhase* p = phase.Get()) p->Next();
        });
    Collect(screen);
}

void ResultScreens::BindDefeat(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.defeatUI);
    UI_Defeat* defeat = game.defeat;
    if (!defeat) return;
    Engine::SceneObject* countdown = screen.Find("DefeatCountdown");
    Stopwatch* stopwatch = nullptr;
    if (countdown) {
        stopwatch = &countdown->AddComponent<Stopwatch>();
        stopwatch->SetLabel(screen.Get<TextLabel>("DefeatCountdownNumber"));
        if (const auto& tick = SoundBank::Of(GetScene()).Find("tap")) stopwatch->SetTickSound(tick.get());
    } else {
        screen.Get<Stopwatch>("DefeatCountdown");
    }
    defeat->SetStopwatch(stopwatch, countdown);
    defeat->SetButtons(screen.Get<UI_Button>("Revive"), screen.Get<UI_Button>("Retry"));
    defeat->SetPhases(game.sequence, game.defeatPhase);
    _defeat = defeat;
    _defeatMessage = screen.Get<TextLabel>("DefeatMessage");
    Collect(screen);
}

void ResultScreens::BindGoToChestRoom(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.goToChestRoomUI);
    if (UI_Button* next = screen.Get<UI_Button>("GoToChestRoomNext"); next && game.goToChestRoom) {
        const Engine::Ref<GoToChestRoomPhase> phase(game.goToChestRoom);
        next->OnPressed().Add([phase] {
            if (GoToChestRoomPhase* p = phase.Get()) p->GoToNextPhase();
        });
    }
    if (Engine::SceneObject* keys = screen.Find("GoToChestRoomKeys")) {
        std::vector<Engine::Image*> icons;
        for (int i = 0; i < 3; ++i)
            if (Engine::Image* icon = screen.Get<Engine::Image>("GoToChestRoomKey" + std::to_string(i)))
                icons.push_back(icon);
        keys->AddComponent<UI_CurrencyKeys>().SetImages(std::move(icons));
    }
    Collect(screen);
}

void ResultScreens::OnLateUpdate() {
    if (const UI_KeyUsedProcessor* processor = _processor.Get(); processor && _chestMessage) {
        const CurrencyKeys* keys = CurrencyKeys::Instance();
        const int held = keys ? keys->Currency() : 0;
        const Ads::RewardedVideoButton* ad = _moreKeys.Get();
        const bool offered = ad && ad->Object().ActiveSelf();
        char text[96];
        const char* line = text;
        if (offered && !ad->Interactable())
            line = "No video right now";
        else if (processor->CurrentNotice() == UI_KeyUsedProcessor::Notice::VideoFailed)
            line = "The video could not be shown";
        else if (processor->CurrentNotice() == UI_KeyUsedProcessor::Notice::VideoClosed)
            line = "The video did not finish: no keys";
        else if (offered)
            line = "No keys left: watch a video for 3 more?";
        else if (held <= 0)
            line = "All keys spent";
        else
            std::snprintf(text, sizeof text, "Tap a chest to open it: %d %s left", held,
                          held == 1 ? "key" : "keys");
        SetTextOf(_chestMessage.Get(), line);
        if (ad)
            SetTextOf(_moreKeysLabel.Get(),
                      ad->placement == UI_KeyUsedProcessor::ADD_SEEN_NAME_2 ? "+3 keys again" : "+3 keys");
    }
    if (const UI_ProgressPhase* progress = _progress.Get()) {
        const char* line = "";
        switch (progress->CurrentNotice()) {
        case UI_ProgressPhase::Notice::VideoFailed:
            line = "No video right now";
            break;
        case UI_ProgressPhase::Notice::VideoClosed:
            line = "The video did not finish";
            break;
        case UI_ProgressPhase::Notice::None:
            if (progress->CurrentStage() == UI_ProgressPhase::Stage::Doubling) line = "Gems doubled!";
            break;
        }
        SetTextOf(_progressMessage.Get(), line);
    }
    if (const UI_Defeat* defeat = _defeat.Get()) {
        const char* line = "Revive for a video, or ride the level again";
        if (!defeat->Offered())
            line = "Ride the level again";
        else if (defeat->CurrentNotice() == UI_Defeat::Notice::VideoFailed)
            line = "No video right now";
        else if (defeat->CurrentNotice() == UI_Defeat::Notice::VideoClosed)
            line = "The video did not finish";
        SetTextOf(_defeatMessage.Get(), line);
    }
}

} // namespace Morvane
