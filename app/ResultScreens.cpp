/*
 * Turns the built screens shown after a level into working ones, by finding their elements by name
 * and adding the components that drive them. Add runs once: it takes the HUD's gem counter, then
 * hands each screen that exists to its own binder. The binders join buttons, counters, sounds and
 * gem bursts to the phases in Game, keep weak handles to the few parts needed later, and copy the
 * screen's lookup faults into one shared list. After that OnLateUpdate works out the message lines
 * from the state of those parts on every late update. Parts that are absent mostly travel on as
 * null, so a screen can be bound in part.
 */
#include "app/ResultScreens.h"

#include "ads/RewardVideoListenerBehaviour.h"
#include "ads/RewardedVideoButton.h"
#include "app/GameScreens.h"
#include "audio/SoundBank.h"
#include "combat/DefeatPhase.h"
#include "combat/PooledSound.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/GoToChestRoomPhase.h"
#include "economy/Progress.h"
#include "economy/ReportPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_Attractor.h"
#include "economy/UI_Currency.h"
#include "economy/UI_CurrencyKeys.h"
#include "economy/UI_GemParticles.h"
#include "economy/UI_GemReward.h"
#include "economy/UI_GemRewardParticleResponse.h"
#include "economy/UI_KeyUsedProcessor.h"
#include "economy/UI_ParticleAttract.h"
#include "economy/UI_Progress.h"
#include "economy/UI_ProgressPhase.h"
#include "economy/UI_ProgressRating.h"
#include "economy/UI_Report.h"
#include "economy/UI_Rewards.h"
#include "flow/LevelSequence.h"
#include "flow/Stopwatch.h"
#include "flow/StopwatchScaleResponse.h"
#include "flow/UI_Phase.h"
#include "meta/UI_Unlockables.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "tester/TesterTools.h"
#include "ui/ElementSetters.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Button.h"
#include "ui/UI_Defeat.h"
#include "ui/UI_ScalePopupInOrder.h"

#include <cstdio>
#include <string_view>

namespace Morvane {

namespace {
// Plays the named sound of the scene's bank, when there is one.
void PlayBankSound(Engine::Scene& scene, const char* name) {
    if (const auto& sound = SoundBank::Of(scene).Find(name)) PlayPooledSound(scene, *sound);
}

constexpr float POP_IN_INTERVAL = 0.04f;
constexpr float POP_IN_SECONDS = 0.2f;

// The screen's own gem counter, which counts gems as they land on it.
UI_Currency<CurrencyGems>* BindGemCounter(BuiltScreen& screen, const char* element, CurrencyGems* gems) {
    // Both lookups run before the test, so a missing label is noted as a fault even when no gems
    // were given. The result is null if the element, its label or the currency is absent, and the
    // callers pass that null on to their bursts.
    Engine::SceneObject* object = screen.Find(element);
    TextLabel* text = screen.Get<TextLabel>(element);
    if (!object || !text || !gems) return nullptr;
    auto& label = object->AddComponent<UI_Currency<CurrencyGems>>();
    label.SetCurrency(static_cast<CurrencyBase<CurrencyGems>*>(gems));
    label.SetText(text);
    label.SetTextAtStart("");
    label.countUp = true;
    label._duration = 0.25f;
    return &label;
}

// A gem burst from the element `from` over the whole screen, in the look of the element's image.
UI_GemParticles* AddGemParticles(BuiltScreen& screen, const std::string& from, std::uint32_t seed) {
    // The burst takes its sprite from the image on the element itself, so an element without an
    // Image gets no burst and the caller must test for null.
    Engine::SceneObject* object = screen.Find(from);
    const Engine::Image* image = screen.Get<Engine::Image>(from);
    if (!object || !image) return nullptr;
    UI_GemParticles& particles = object->AddComponent<UI_GemParticles>();
    particles.SetLook(screen.Root(), image->Sprite(), screen.Canvas());
    particles._seed = seed;
    return &particles;
}

// The element's scale popup (the one its button or popup animation uses, or a new one).
RectTransformScalePopup& ScalePopupOf(Engine::SceneObject& object) {
    // An existing popup is reused because a second one on the same object would leave two
    // animations writing the same scale.
    if (RectTransformScalePopup* popup = object.GetComponent<RectTransformScalePopup>()) return *popup;
    return object.AddComponent<RectTransformScalePopup>();
}

// The screen's elements pop in one after another each time it opens; waiting ones keep their
// places in the layout.
void PopInOrder(Engine::SceneObject& host, BuiltScreen& screen, const std::vector<std::string>& names,
                Engine::Event<>& opened) {
    // The popup row lives on the host, not on the elements. It keeps the order of the names given,
    // and a name the screen lacks is left out without stopping the others.
    UI_ScalePopupInOrder& popIn = host.AddComponent<UI_ScalePopupInOrder>();
    popIn._hideByScale = true;
    popIn._duration = POP_IN_INTERVAL;
    // The easing is quick at first and gentle at the end: at half the time, t = 0.5, it gives 1 -
    // 0.5 * 0.5 = 0.75 of the way.
    popIn._settings = Vector3AnimationSettings{POP_IN_SECONDS, glm::vec3(0.0f), glm::vec3(1.0f),
                                               [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); }};
    UI_ScalePopupInOrder::Popups popups;
    for (const std::string& name : names)
        if (Engine::SceneObject* object = screen.Find(name)) popups.emplace_back(&ScalePopupOf(*object));
    popIn.SetPopups(std::move(popups));
    // The handler holds a handle and tests it on each call, because the event may still fire after
    // the popup row is gone.
    const Engine::Ref<UI_ScalePopupInOrder> ref(&popIn);
    opened.Add([ref] {
        if (UI_ScalePopupInOrder* p = ref.Get()) p->Begin();
    });
}

UI_Attractor* AddAttractor(BuiltScreen& screen, const char* element) {
    // Find is used rather than Get, so a missing icon only gives a null attractor for the burst to
    // be set up with.
    Engine::SceneObject* object = screen.Find(element);
    return object ? &object->AddComponent<UI_Attractor>() : nullptr;
}

// The built screen becomes the phase's interface: shown when the phase begins, hidden when it ends.
void MakePhaseScreen(BuiltScreen& screen, UI_Phase* ui) {
    // The animation goes on the root, so the whole screen shows and hides as one. It must be
    // handed over before HideInstantly, which then puts the screen out of view until its phase
    // begins. Without an interface for the phase nothing is added and the screen stays as it was
    // built.
    Engine::SceneObject* root = screen.Root();
    if (!root || !ui) return;
    UIAnimation& animation = root->AddComponent<UIAnimation>();
    ui->SetAnimations({&animation});
    ui->HideInstantly();
}
} // namespace

// The HUD counter has to be found before the binders run, because the chest room and progress
// binders read _hudGems while they set up their bursts. A screen that was not built is passed over
// and its binder never runs.
ResultScreens& ResultScreens::Add(Engine::SceneObject& managers, GameScreens& screens, const Game& game) {
    ResultScreens& result = managers.AddComponent<ResultScreens>();
    // The HUD's gem counter stays in view under the screens' dim: it counts the bursts as well.
    if (BuiltScreen* hud = screens.Screen("hud"))
        if (Engine::SceneObject* count = hud->Find("GemsCount"))
            result._hudGems = count->GetComponent<UI_Currency<CurrencyGems>>();
    if (BuiltScreen* screen = screens.Screen("chestRoom")) result.BindChestRoom(*screen, game);
    if (BuiltScreen* screen = screens.Screen("progress")) result.BindProgress(*screen, game);
    if (BuiltScreen* screen = screens.Screen("report")) result.BindReport(*screen, game);
    if (BuiltScreen* screen = screens.Screen("defeat")) result.BindDefeat(*screen, game);
    if (BuiltScreen* screen = screens.Screen("goToChestRoom")) result.BindGoToChestRoom(*screen, game);
    return result;
}

// Called at the end of a binder, after its last lookup, since it copies only the faults the screen
// has noted by then.
void ResultScreens::Collect(const BuiltScreen& screen) {
    _faults.insert(_faults.end(), screen.Faults().begin(), screen.Faults().end());
}

// Builds the chest room from the inside out: the chests and their bursts, the keys, the buttons,
// the key processor with its video callbacks, and last the UI_Rewards that is given all of them.
// The new components sit on the phase interface's object, or on the screen's root when the game
// has no such interface.
void ResultScreens::BindChestRoom(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.chestRoomUI);
    Engine::SceneObject* host = game.chestRoomUI ? &game.chestRoomUI->Object() : screen.Root();
    if (!host) return;
    std::vector<UI_GemReward*> chests;
    // Makes one chest out of four named elements. The best prize uses it too but passes false for
    // pressable, so it gets no button and its button is not looked up either.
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
    // One counter, one attractor and one sound serve all the chests, so they are made before the
    // loop. Each of them may be null.
    UI_Currency<CurrencyGems>* counter = BindGemCounter(screen, "ChestGemsCount", game.gems);
    UI_Attractor* attractor = AddAttractor(screen, "ChestGemsIcon");
    const auto& chime = SoundBank::Of(GetScene()).Find("gem");
    for (int i = 0; i < Rewards::COUNT; ++i) {
        // For i = 2 the names are "Chest2", "Chest2Shut", "Chest2Open", "Chest2Amount" and
        // "Chest2Gem". A missing chest leaves no gap in the list: without "Chest3", "Chest4" takes
        // index 3.
        const std::string n = "Chest" + std::to_string(i);
        UI_GemReward* chest = widget(n, n + "Shut", n + "Open", n + "Amount", true);
        if (!chest) continue;
        chests.push_back(chest);
        // An opened chest's gems burst out and fly into the room's gem counter.
        if (UI_GemParticles* particles =
                AddGemParticles(screen, n + "Gem", 41u + static_cast<std::uint32_t>(i))) {
            // The response sits on the chest while the particles sit on its gem element. The seed
            // is 41 plus the chest's number, so "Chest2" bursts with 43 and no two chests share
            // one.
            UI_GemRewardParticleResponse& burst =
                chest->Object().AddComponent<UI_GemRewardParticleResponse>();
            burst.SetParticles(particles);
            burst.SetAttractor(attractor);
            burst.SetCounter(counter, _hudGems.Get());
            burst.SetSound(chime.get());
            burst.SetReward(chest);
        }
    }
    // Kept out of the chests list and given to the room as a separate argument, so it is not
    // counted among the chests to open.
    UI_GemReward* best = widget("Best", "BestShut", "BestOpen", "BestAmount", false);

    Engine::SceneObject* keysObject = screen.Find("ChestKeys");
    if (keysObject) {
        std::vector<Engine::Image*> icons;
        // A key icon that is missing is left out of the list, and Get notes it as a fault.
        for (int i = 0; i < 3; ++i)
            if (Engine::Image* icon = screen.Get<Engine::Image>("Key" + std::to_string(i)))
                icons.push_back(icon);
        keysObject->AddComponent<UI_CurrencyKeys>().SetImages(std::move(icons));
    }
    UI_Button* next = screen.Get<UI_Button>("ChestNext");
    UI_Button* no = screen.Get<UI_Button>("ChestNo");
    // The video button is not fetched like the others: its component is added here to the plain
    // element. The Get in the else branch has an unused result and is there to note the missing
    // element as a fault.
    Engine::SceneObject* adObject = screen.Find("ChestMoreKeys");
    Ads::RewardedVideoButton* ad = nullptr;
    if (adObject)
        ad = &adObject->AddComponent<Ads::RewardedVideoButton>();
    else
        screen.Get<UI_Button>("ChestMoreKeys");
    _chestMessage = screen.Get<TextLabel>("ChestMessage");
    _moreKeysLabel = screen.Get<TextLabel>("ChestMoreKeysLabel");

    // Made after the keys and buttons because Initialize takes their objects. Each may be null
    // when the screen lacks the element.
    UI_KeyUsedProcessor& processor = host->AddComponent<UI_KeyUsedProcessor>();
    processor.SetAdButton(ad);
    processor.Initialize(keysObject, next ? &next->Object() : nullptr, no ? &no->Object() : nullptr,
                         game.rewards);
    // The reward comes from the button itself, while showing, failure and closing come through the
    // listener. All four end in the same processor, reached through a handle so that a late video
    // callback finds null instead of a destroyed component.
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
    // The room comes last because it needs the finished chests, processor and buttons. The chest
    // list is moved into it and must not be used below.
    UI_Rewards& room = host->AddComponent<UI_Rewards>();
    room.SetRewards(game.rewards);
    room.SetChests(std::move(chests), best);
    room.SetProcessor(&processor);
    room.SetKeys(keysObject);
    room.SetButtons(next, adObject, no);
    room.SetPhase(game.rewardsPhase);
    // These handles are what the binder leaves behind for later. OnLateUpdate writes the chest
    // message only while _processor is alive.
    _room = &room;
    _processor = &processor;
    // The order of the list is the order of appearance: title, gem counter, best prize, then the
    // chests by number. It starts again each time the room reports that it is prepared.
    std::vector<std::string> order = {"ChestTitle", "ChestGems", "BestPrize"};
    for (int i = 0; i < Rewards::COUNT; ++i)
        order.push_back("Chest" + std::to_string(i));
    PopInOrder(*host, screen, order, room.OnPrepared());
    _moreKeys = ad;
    Collect(screen);
}

// The progress phase component already exists in the game, so this binder fills it with parts
// instead of adding a new one as the chest room does. Without it only the show and hide animation
// is set up.
void ResultScreens::BindProgress(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.progressUI);
    UI_ProgressPhase* progress = game.progress;
    if (!progress) return;
    UI_ProgressPhase::Parts parts;
    parts.level = screen.Get<TextLabel>("ProgressLevel");
    // Part names and element names do not line up here: the silhouette part is the whole card, and
    // the element called "ProgressSilhouette" goes in as the lock.
    parts.silhouette = screen.Find("ProgressCard");
    parts.name = screen.Get<TextLabel>("ProgressName");
    parts.percent = screen.Get<TextLabel>("ProgressPercent");
    parts.fill = screen.Get<Engine::Image>("ProgressFill");
    parts.model = screen.Get<Engine::ModelView>("ProgressModel");
    parts.lock = screen.Find("ProgressSilhouette");
    parts.earned = screen.Find("ProgressEarned");
    parts.earnedText = screen.Get<TextLabel>("ProgressEarnedCount");
    parts.ad = screen.Get<UI_Button>("ProgressVideo");
    parts.no = screen.Get<UI_Button>("ProgressNo");
    // Passed without a move, since parts.fill is read again below for the bar.
    progress->SetParts(parts);
    // The bar as a progress kit: its fill follows the shown fraction and three stars pop as it
    // passes a third, two thirds and the whole.
    if (Engine::SceneObject* bar = screen.Find("ProgressBar")) {
        // The kit holds the fraction and the star thresholds, the label draws it on the same fill
        // image the phase was given, and the phase receives both at the end. At a shown fraction
        // of 0.5 the first star's 0.33 is passed, the second's 0.66 is not.
        Progress& kit = bar->AddComponent<Progress>();
        kit._stars = {ProgressRating{0.33f}, ProgressRating{0.66f}, ProgressRating{1.0f}};
        UI_Progress& label = bar->AddComponent<UI_Progress>();
        label.SetProgress(&kit);
        label.SetImage(parts.fill.Get());
        for (int i = 0; i < 3; ++i) {
            const std::string lit = "ProgressStar" + std::to_string(i) + "Lit";
            Engine::SceneObject* star = screen.Find(lit);
            // Each star is bound by its index, so a missing one does not shift the others to a
            // different threshold.
            if (!star) {
                screen.Get<Engine::Image>(lit); // notes the fault
                continue;
            }
            star->SetActive(true); // shown or not by its scale from here on
            // The animation is added to the bar, but the popup it drives is the star's own. The
            // bar therefore ends up with several components of this type, and each rating is given
            // its own by pointer, since a lookup by type could not tell them apart.
            UIAnimationRectScalePopup& pop = bar->AddComponent<UIAnimationRectScalePopup>();
            pop._scalePopup = &ScalePopupOf(*star);
            pop._showSettings = Vector3AnimationSettings{0.25f, glm::vec3(0.0f), glm::vec3(1.0f), {}};
            pop._hideSettings = Vector3AnimationSettings{0.15f, glm::vec3(1.0f), glm::vec3(0.0f), {}};
            // The star object was just made active, so it has to be scaled away here or it would
            // be seen lit before the bar has moved. The settings and the popup must be in place
            // first.
            pop.HideInstantly();
            bar->AddComponent<UI_ProgressRating>().Set(&kit, &label, &pop, i);
        }
        progress->SetProgress(&kit, &label);
    }
    UI_Currency<CurrencyGems>* counter = BindGemCounter(screen, "ProgressGemsCount", game.gems);
    // Unlike the chests, where a response starts the burst for its reward, this burst is handed to
    // the phase, which decides when it runs. The attractor is added only if there are particles to
    // attract.
    if (UI_GemParticles* particles = AddGemParticles(screen, "ProgressEarnedGem", 53u)) {
        UI_ParticleAttract& burst = particles->Object().AddComponent<UI_ParticleAttract>();
        burst.SetParticles(particles);
        burst.SetAttractor(AddAttractor(screen, "ProgressGemsIcon"));
        burst.SetCounter(counter, _hudGems.Get());
        burst.SetSound(SoundBank::Of(GetScene()).Find("gem").get());
        progress->SetBurst(&burst);
    }
    // The host is the phase's own object and the trigger its OnShown event, so the row plays again
    // on every showing.
    PopInOrder(progress->Object(), screen, {"ProgressLevel", "ProgressGems", "ProgressCard"},
               progress->OnShown());
    _progress = progress;
    _progressMessage = screen.Get<TextLabel>("ProgressMessage");
    _videoLabel = screen.Get<TextLabel>("ProgressVideoLabel");
    Collect(screen);
}

// Adds the report view, gives it its label, buttons and unlockables panel, then hands it to the
// report phase. The phase must exist: without it nothing beyond the show and hide animation is
// bound.
void ResultScreens::BindReport(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.reportUI);
    Engine::SceneObject* host = game.reportUI ? &game.reportUI->Object() : screen.Root();
    if (!host || !game.report) return;
    UI_Report& report = host->AddComponent<UI_Report>();
    UI_Button* chest = screen.Get<UI_Button>("ReportChest");
    UI_Button* next = screen.Get<UI_Button>("ReportNext");
    report.SetParts(screen.Get<TextLabel>("ReportLabel"), chest, next);
    // The panel is still built when there is no collection, with null for its assets. It writes
    // its faults straight into _faults, while the screen's own come in through Collect.
    const Unlockables* collection = Unlockables::Instance();
    report.SetUnlockables(UI_Unlockables::Build(
        screen, "Report", collection ? collection->GetMetaAssets().get() : nullptr, _faults));
    game.report->SetReport(&report);
    // The buttons belong to the screen and the phase does not, so the handlers keep a handle and
    // do nothing once the phase is gone.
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

// Sets up the countdown, the two buttons and their shrinking for the defeat component the game
// already has. The stopwatch comes first because the number's pulse and the defeat screen both
// need it.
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
        // The object is not there, so this lookup cannot succeed; it is made to note the fault.
        screen.Get<Stopwatch>("DefeatCountdown");
    }
    defeat->SetStopwatch(stopwatch, countdown);
    UI_Button* revive = screen.Get<UI_Button>("Revive");
    defeat->SetButtons(revive, screen.Get<UI_Button>("Retry"));
    // The number pops each second; when the time is up the countdown and the revive shrink away.
    if (Engine::SceneObject* number = screen.Find("DefeatCountdownNumber"); number && stopwatch) {
        // A stopwatch exists only if the countdown element was found, so countdown is not null
        // here. The pulse sits beside the stopwatch but scales the number's own popup, which keeps
        // it apart from the shrinking of the whole countdown below.
        StopwatchScaleResponse& pulse = countdown->AddComponent<StopwatchScaleResponse>();
        pulse.SetWatch(stopwatch);
        pulse.SetPopup(&ScalePopupOf(*number));
    }
    // Either popup may be null. The revive button's is the one its press animation uses, if it has
    // one, so the two do not compete for the scale.
    defeat->SetShrinkPopups(countdown ? &ScalePopupOf(*countdown) : nullptr,
                            revive ? &ScalePopupOf(revive->Object()) : nullptr);
    defeat->SetPhases(game.sequence, game.defeatPhase);
    _defeat = defeat;
    _defeatMessage = screen.Get<TextLabel>("DefeatMessage");
    Collect(screen);
}

void ResultScreens::BindGoToChestRoom(BuiltScreen& screen, const Game& game) {
    MakePhaseScreen(screen, game.goToChestRoomUI);
    // The button is looked up before the phase is tested, so a missing button is noted even when
    // the game gave no phase.
    if (UI_Button* next = screen.Get<UI_Button>("GoToChestRoomNext"); next && game.goToChestRoom) {
        const Engine::Ref<GoToChestRoomPhase> phase(game.goToChestRoom);
        next->OnPressed().Add([phase] {
            if (GoToChestRoomPhase* p = phase.Get()) p->GoToNextPhase();
        });
    }
    // The key row is bound only if the screen has one, with the same icon component as in the
    // chest room.
    if (Engine::SceneObject* keys = screen.Find("GoToChestRoomKeys")) {
        std::vector<Engine::Image*> icons;
        for (int i = 0; i < 3; ++i)
            if (Engine::Image* icon = screen.Get<Engine::Image>("GoToChestRoomKey" + std::to_string(i)))
                icons.push_back(icon);
        keys->AddComponent<UI_CurrencyKeys>().SetImages(std::move(icons));
    }
    Collect(screen);
}

// The lines are worked out anew from the current state instead of being set by events, so no
// message has to be cleared when a notice ends. Each block is skipped while its phase component or
// handle is gone.
void ResultScreens::OnLateUpdate() {
    if (const UI_KeyUsedProcessor* processor = _processor.Get(); processor && _chestMessage) {
        const CurrencyKeys* keys = CurrencyKeys::Instance();
        const int held = keys ? keys->Currency() : 0;
        const Ads::RewardedVideoButton* ad = _moreKeys.Get();
        // Offered means the video button's own object is switched on, whatever its parents are.
        const bool offered = ad && ad->Object().ActiveSelf();
        char text[96];
        const char* line = text;
        // The order of the tests is the priority. An unavailable video comes first, then the
        // notice about the last one, and only then the plain offer; with the offer higher up, a
        // player who closed a video early would never read why no keys came. The buffer is filled
        // in the last case alone: 1 held key gives "1 key left", 2 give "2 keys left".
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
        // The button's placement tells which offer this is: once it is the second one, the label
        // says the keys come again.
        if (ad)
            SetTextOf(_moreKeysLabel.Get(),
                      ad->placement == UI_KeyUsedProcessor::ADD_SEEN_NAME_2 ? "+3 keys again" : "+3 keys");
    }
    if (const UI_ProgressPhase* progress = _progress.Get()) {
        const char* line = "";
        // A notice outranks the stage, so "Gems doubled!" appears only while doubling with no
        // notice set. In any other stage without a notice the line stays empty.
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
        // Tested first so that a notice left from a failed or closed video does not stay on the
        // screen once the revive is no longer offered.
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
