#pragma once
#include "platform/core/Random.h"

#include <cstdint>

namespace Engine {
class Scene;
}

namespace Morvane {

class UIGallery;

// What the autoplay does on a start screen besides starting the ride, as a player would: now and
// then it opens the gallery, buys every tile it can afford on each page of each tab and pays for
// random unlocks while the gems last, then closes it; it takes or skips the special-ride offer, the
// bonus-level offer and a won creature on the unlock screen by a random source of its own, seeded,
// so runs replay exactly. It reads the
// game and names the element to press next; the bot presses it.
class AutoplayMeta {
public:
    struct Tuning {
        // The start screen (counted from 1) of the first gallery visit, and every how many after.
        int galleryFirstVisit = 2;
        int galleryEvery = 3;
        // Chances of taking the special ride (from the second start screen on) and of entering a
        // bonus level.
        float specialRideChance = 0.3f;
        float bonusEnterChance = 0.75f;
        // Presses in one gallery visit before it closes whatever is left.
        int galleryPresses = 60;
        // Chance of claiming a won creature for a video (else it is skipped; a free one is always
        // claimed, and a video that did not pay leads to the skip).
        float unlockVideoChance = 0.7f;
    };

    AutoplayMeta() = default;
    AutoplayMeta(const Tuning& tuning, std::uint64_t seed) : _tuning(tuning), _random(seed) {}

    // A start screen begins.
    void OnStartScreen();
    // Something on this start screen is to be done before the drag (or waited for: a video
    // playing, a roulette turning).
    bool Wants(Engine::Scene& scene);
    // The element to press now, or none while waiting.
    const char* Next(Engine::Scene& scene);
    // Whether the press Next asked for found its element.
    void Pressed(const char* name, bool landed);
    int GalleryVisits() const { return _galleryVisits; }
    // On the monster unlock screen: the button to press (drawn once for each showing), or none
    // while the screen is not up or its video is under way.
    const char* UnlockChoice(Engine::Scene& scene);

private:
    const char* GalleryStep(const UIGallery& gallery);

    Tuning _tuning;
    Engine::Random _random{0x5eed};
    int _startScreens = 0;
    int _galleryVisits = 0;
    int _galleryTries = 0;
    int _presses = 0;
    bool _wantGallery = false;
    bool _wantSpecial = false;
    bool _offerDecided = false;
    bool _enterBonus = true;
    char _tile[16] = {};
    int _unlockShowing = 0;
    bool _unlockByVideo = false;
};

} // namespace Morvane
