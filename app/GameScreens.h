#pragma once
#include "data/screens/ScreenBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Morvane {

class AssetLibrary;
class UI_BonusLevelOffer;
class TesterTools;
class TextLabel;
class UI_Button;
template <typename T> class UI_Currency;
class CurrencyGems;
class CurrencyKeys;

// The game's screens on the interface canvas, made from the screen files and bound to the game
// by element name:
//   hud         the level, the gem and key counters (counting up as they rise), the sound switch
//               ("Sound": its speaker shows on or off; the M key flips it too)
//   start       the start hint ("StartHint"), shown only while the start screen waits and nothing
//               covers it (the bonus-level offer, the testers' panel, the gallery)
//   bonusOffer  the bonus-level offer's "Play" (free), "PlayVideo" (its rewarded-video entry,
//               "PlayVideoLabel" saying whether a video can be shown) and "Skip"
//   (the chest room, progress, report and defeat screens are bound by ResultScreens)
//   ad          the advertisement stand-in: "Close", "FinishNow", "LearnMore", its countdown and bar
// Texts are set only when they change, in fixed buffers, so a steady frame allocates nothing.
class GameScreens : public Engine::Component {
public:
    // Builds every screen of the assets into the scene and binds those above; faults name a
    // missing or mistyped element.
    GameScreens();
    ~GameScreens() override;
    static GameScreens& Add(Engine::Scene& scene, const AssetLibrary& assets, Engine::SceneObject& managers,
                            CurrencyGems* gems, CurrencyKeys* keys);
    const std::vector<std::string>& Faults() const { return _faults; }
    BuiltScreen* Screen(const std::string& name);
    // Takes a designer's edit of the screens, sprites or animations in place (see
    // ScreenBuilder::Restyle); returns the screens whose element tree changed, which take their
    // edit at the next start.
    std::vector<std::string> Restyle(const AssetLibrary& assets);

    // The offer's video entry goes on the screen's "PlayVideo" element.
    void SetBonusOffer(UI_BonusLevelOffer* offer);
    void SetTester(TesterTools* tester);

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Bind(CurrencyGems* gems, CurrencyKeys* keys);
    void Show(const char* screen, bool shown);
    void ShowOfferButtons(const UI_BonusLevelOffer& offer);

    std::map<std::string, BuiltScreen> _screens;
    std::vector<std::string> _faults;
    Engine::Ref<UI_BonusLevelOffer> _offer;
    Engine::Ref<TesterTools> _tester;
    Engine::Ref<TextLabel> _levelLabel, _adTitle, _adPlacement, _adCountdown, _offerVideoLabel;
    Engine::Ref<Engine::SceneObject> _soundOn, _soundOff, _startHint, _offerPlay, _offerSkip;
    Engine::Ref<Engine::Image> _adBar, _offerVideoImage;
    int _shownLevel = -1;
};

} // namespace Morvane
