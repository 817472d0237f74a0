/*
 * Builds the game's screens from the asset library and keeps what they display in step with the
 * running game. Add gathers the model templates, builds each readable screen into a map by name,
 * and then has Bind look up the elements that change and connect the buttons. From then on
 * OnLateUpdate polls the level, the sound state, the current phase, the bonus offer and the ad
 * service, and shows or hides screens to match. Button presses act on the volume, the offer or the
 * ad service, and the next late update brings the visible result. A screen or element that was not
 * found stays null and is passed over.
 */
#include "app/GameScreens.h"

#include "ads/RewardedVideoButton.h"
#include "ads/UI_BonusLevelOffer.h"
#include "audio/Volume.h"
#include "data/AssetLibrary.h"
#include "data/screens/ScreenLoader.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/UI_Currency.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/TapToBeginPhase.h"
#include "meta/MetaAssets.h"
#include "meta/UIGallery.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/service/AdService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiModels.h"
#include "tester/TesterTools.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

#include <algorithm>
#include <cstdio>

namespace Morvane {

namespace {
// The gem and key counters: the balance alone beside its icon.
template <typename T> void BindCounter(BuiltScreen& hud, const char* element, CurrencyBase<T>* currency) {
    // Both the object and its text are needed, so a layout without this element simply gets no
    // counter and the rest of the screen still works.
    Engine::SceneObject* object = hud.Find(element);
    TextLabel* text = hud.Get<TextLabel>(element);
    if (!object || !text) return;
    auto& label = object->AddComponent<UI_Currency<T>>();
    label.SetCurrency(currency);
    label.SetText(text);
    label.SetTextAtStart("");
    label.countUp = true;
    label._duration = 0.6f;
}

} // namespace

// The order matters: the model source is registered before the screens are built, and the screens
// must be in the map before Bind searches it. The returned reference is to the component that now
// lives on the managers object.
GameScreens& GameScreens::Add(Engine::Scene& scene, const AssetLibrary& assets, Engine::SceneObject& managers,
                              CurrencyGems* gems, CurrencyKeys* keys) {
    // The models the screens and sprites picture, made now: the assets need not outlive the scene.
    auto models =
        std::make_shared<std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>>>();
    // Adds a model once, however many sprites, unlockables or screens name it. A name without a
    // recipe is not stored, so a later lookup of it yields null.
    const auto want = [&](const std::string& name) {
        if (!name.empty() && !models->count(name))
            if (auto recipe = assets.ModelTemplate(name)) models->emplace(name, std::move(recipe));
    };
    for (const auto& [name, sprite] : assets.Sprites())
        want(sprite.model);
    // The gallery's tiles turn the unlockables' models.
    if (const auto& collection = assets.Collection())
        for (const auto& unlockable : collection->Characters())
            if (unlockable) want(unlockable->Icon);
    for (const auto& [name, screen] : assets.Screens())
        ScreenLoader::ForEach(screen.root, [&](const ScreenElementData& e) {
            if (e.model) want(e.model->model);
        });
    // The lambda holds its own share of the map, which keeps the templates alive after this
    // function returns. Capturing the assets here instead would tie every later lookup to their
    // lifetime.
    Engine::UiModels::Of(scene).SetSource(
        [models](std::string_view name) -> std::shared_ptr<const Engine::Template> {
            const auto it = models->find(name);
            return it == models->end() ? nullptr : it->second;
        });
    GameScreens& screens = managers.AddComponent<GameScreens>();
    // These lambdas refer to the assets directly, which is fine because the builder is a local
    // that ends with this call.
    const ScreenBuilder builder([&assets](std::string_view name) { return assets.FindSprite(name); },
                                [&assets](std::string_view name) { return assets.FindAnimation(name); });
    // An unreadable screen gets no entry, so Screen returns null for it and Bind, Show and Restyle
    // treat it as absent.
    for (const auto& [name, data] : assets.Screens())
        if (data.readable) screens._screens.emplace(name, builder.Build(scene, data));
    screens.Bind(gems, keys);
    return screens;
}

// The pointer leads into the map itself, so it is valid only while that entry stays there. Null
// means no screen of that name was built.
BuiltScreen* GameScreens::Screen(const std::string& name) {
    const auto it = _screens.find(name);
    return it == _screens.end() ? nullptr : &it->second;
}

// Each block stands alone: a missing screen leaves its own references null without stopping the
// others from being connected.
void GameScreens::Bind(CurrencyGems* gems, CurrencyKeys* keys) {
    if (BuiltScreen* hud = Screen("hud")) {
        _levelLabel = hud->Get<TextLabel>("LevelLabel");
        BindCounter(*hud, "GemsCount", static_cast<CurrencyBase<CurrencyGems>*>(gems));
        BindCounter(*hud, "KeysCount", static_cast<CurrencyBase<CurrencyKeys>*>(keys));
        _soundOn = hud->Find("SoundOn");
        _soundOff = hud->Find("SoundOff");
        if (UI_Button* sound = hud->Get<UI_Button>("Sound"))
            sound->OnPressed().Add(
                [this] {
                    Volume& volume = Volume::Of(GetScene());
                    volume.SetMuted(!volume.Muted());
                },
                this);
    }
    if (BuiltScreen* start = Screen("start")) _startHint = start->Find("StartHint");
    if (BuiltScreen* offer = Screen("bonusOffer")) {
        _offerPlay = offer->Find("Play");
        _offerSkip = offer->Find("Skip");
        _offerVideoLabel = offer->Get<TextLabel>("PlayVideoLabel");
        _offerVideoImage = offer->Get<Engine::Image>("PlayVideo");
        if (UI_Button* play = offer->Get<UI_Button>("Play"))
            play->OnPressed().Add(
                [this] {
                    // The offer is fetched at the time of the press, since SetBonusOffer runs
                    // after Bind and may replace it. A press while no offer is showing does
                    // nothing.
                    if (UI_BonusLevelOffer* o = _offer.Get(); o && o->IsShowing()) o->OnRvEnterRewarded();
                },
                this);
        if (UI_Button* skip = offer->Get<UI_Button>("Skip"))
            skip->OnPressed().Add(
                [this] {
                    if (UI_BonusLevelOffer* o = _offer.Get(); o && o->IsShowing()) o->Skip();
                },
                this);
    }
    if (BuiltScreen* ad = Screen("ad")) {
        _adTitle = ad->Get<TextLabel>("AdTitle");
        _adPlacement = ad->Get<TextLabel>("AdPlacement");
        _adCountdown = ad->Get<TextLabel>("AdCountdown");
        _adBar = ad->Get<Engine::Image>("AdBarFill");
        // One closure serves the three ad buttons, with the service method passed as a member
        // pointer. The service is looked up on each press, so it need not exist when the screens
        // are bound.
        const auto bind = [&](const char* name, void (Engine::AdService::*act)()) {
            if (UI_Button* button = ad->Get<UI_Button>(name))
                button->OnPressed().Add(
                    [this, act] {
                        if (Engine::AdService* ads = GetScene().FindService<Engine::AdService>())
                            (ads->*act)();
                    },
                    this);
        };
        bind("Close", &Engine::AdService::CloseCurrent);
        bind("FinishNow", &Engine::AdService::CompleteCurrent);
        bind("LearnMore", &Engine::AdService::ClickCurrent);
    }
    // Gathers the faults of each built screen into one list.
    for (const auto& [name, screen] : _screens)
        _faults.insert(_faults.end(), screen.Faults().begin(), screen.Faults().end());
    // Screens show when the game says so.
    for (const char* name : {"start", "bonusOffer", "ad"})
        Show(name, false);
}

GameScreens::GameScreens() = default;
GameScreens::~GameScreens() = default;

void GameScreens::SetTester(TesterTools* tester) {
    _tester = tester;
}

// Null is accepted and leaves the screens without an offer. The video element is handed over only
// when both it and the offer exist.
void GameScreens::SetBonusOffer(UI_BonusLevelOffer* offer) {
    _offer = offer;
    const BuiltScreen* screen = Screen("bonusOffer");
    if (Engine::SceneObject* video = screen ? screen->Find("PlayVideo") : nullptr; offer && video)
        offer->AddRvButton(video);
}

void GameScreens::ShowOfferButtons(const UI_BonusLevelOffer& offer) {
    // The free entry, or the video entry (shown by the offer itself) greyed while no video can be
    // shown; no button while the video plays.
    const bool shown = offer.ButtonsShown();
    // With the buttons shown and a video needed, Play is hidden and Skip is visible; with no video
    // needed, both are visible; with the buttons not shown, both are hidden.
    const bool video = offer.EnterWithVideo();
    if (Engine::SceneObject* play = _offerPlay.Get(); play && play->ActiveSelf() != (shown && !video))
        play->SetActive(shown && !video);
    if (Engine::SceneObject* skip = _offerSkip.Get(); skip && skip->ActiveSelf() != shown)
        skip->SetActive(shown);
    const Ads::RewardedVideoButton* button = offer.RvButton();
    // The label and tint below matter only for the video entry, so the free entry leaves them as
    // they were.
    if (!video || !button) return;
    const bool available = button->Interactable();
    SetTextOf(_offerVideoLabel.Get(), available ? "Watch a video to play" : "No video right now");
    if (Engine::Image* image = _offerVideoImage.Get())
        image->SetColor(available ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
}

// Applies changed data to the screens already built and returns the names it could not update:
// those unreadable, never built, or refused by the builder. An empty result means every screen was
// restyled in place.
std::vector<std::string> GameScreens::Restyle(const AssetLibrary& assets) {
    const ScreenBuilder builder([&assets](std::string_view name) { return assets.FindSprite(name); },
                                [&assets](std::string_view name) { return assets.FindAnimation(name); });
    std::vector<std::string> later;
    for (const auto& entry : assets.Screens()) {
        const ScreenData& data = entry.second; // a plain reference: lambdas may not capture bindings
        const BuiltScreen* built = data.readable ? Screen(entry.first) : nullptr;
        if (!built || !builder.Restyle(*built, data)) later.push_back(entry.first);
    }
    return later;
}

void GameScreens::Show(const char* name, bool shown) {
    BuiltScreen* screen = Screen(name);
    Engine::SceneObject* root = screen ? screen->Root() : nullptr;
    // Acts only on a real change, because OnLateUpdate calls this every frame with mostly the same
    // answer.
    if (root && root->ActiveSelf() != shown) root->SetActive(shown);
}

void GameScreens::OnStart() {
    // Runs one full refresh at the start, so the screens match the game before the first regular
    // late update.
    OnLateUpdate();
}

void GameScreens::OnUpdate() {
    if (GetInput().GetKeyDown(Engine::Key::M)) {
        Volume& volume = Volume::Of(GetScene());
        volume.SetMuted(!volume.Muted());
    }
}

void GameScreens::OnLateUpdate() {
    char text[96];
    const LevelManager* levels = LevelManager::Instance();
    // Zero stands for no manager or no current level.
    const int level = levels && levels->Level() ? levels->Level()->LevelNumber() : 0;
    // The label is rewritten only when the number changes, which spares formatting and setting the
    // text each frame.
    if (level != _shownLevel) {
        _shownLevel = level;
        std::snprintf(text, sizeof text, "Level %d", level);
        SetTextOf(_levelLabel.Get(), text);
    }
    const bool muted = Volume::Of(GetScene()).Muted();
    // The two icons are opposites: when muted is true, an active SoundOn is switched off and an
    // inactive SoundOff is switched on.
    if (Engine::SceneObject* on = _soundOn.Get(); on && on->ActiveSelf() == muted) on->SetActive(!muted);
    if (Engine::SceneObject* off = _soundOff.Get(); off && off->ActiveSelf() != muted) off->SetActive(muted);

    const LevelSequence* sequence = LevelSequence::Instance();
    const Phase* phase = sequence ? sequence->Current() : nullptr;
    const UI_BonusLevelOffer* offer = _offer.Get();
    const bool offerShown = offer && offer->IsShowing();
    const TesterTools* tester = _tester.Get();
    const UIGallery* gallery = UIGallery::Instance();
    // The cast of a null phase is null too, so without a sequence or a current phase both the
    // start and the offer screens stay hidden.
    const bool atStart = dynamic_cast<const TapToBeginPhase*>(phase) != nullptr;
    // The hint is only for a start screen that nothing covers.
    Show("start",
         atStart && !offerShown && !(tester && tester->IsOpen()) && !(gallery && gallery->IsOpened()));
    Show("bonusOffer", atStart && offerShown);
    // offerShown already implies a non-null offer, which makes the dereference valid.
    if (offerShown) ShowOfferButtons(*offer);

    const Engine::AdService* ads = GetScene().FindService<Engine::AdService>();
    const Engine::AdService::Request* ad = ads ? ads->Current() : nullptr;
    // A current request alone is not enough; the ad screen appears only once the request is
    // playing.
    const bool playing = ad && ad->playing;
    Show("ad", playing);
    if (playing) {
        SetTextOf(_adTitle.Get(),
                  ad->kind == Engine::AdService::Kind::RewardedVideo ? "Rewarded video" : "Advertisement");
        SetTextOf(_adPlacement.Get(), ad->placement.c_str());
        // The remaining time is held at zero, so the countdown never shows a negative number.
        std::snprintf(text, sizeof text, "Ends in %.1f s",
                      static_cast<double>(std::max(ad->remaining, 0.0f)));
        SetTextOf(_adCountdown.Get(), text);
        // The bar fills as time runs out: with a duration of 30 and 7.5 remaining it stands at
        // 0.75. A duration of zero gives a full bar and avoids the division.
        if (Engine::Image* bar = _adBar.Get())
            bar->SetFillAmount(ad->duration > 0.0f ? 1.0f - ad->remaining / ad->duration : 1.0f);
    }
}

} // namespace Morvane
