/*
 * Paints the playing advertisement over the canvas and turns button clicks into calls on the
 * scene's AdService. It keeps no state of its own: each call reads the current request afresh, so
 * it has to be called every frame while the advertisement runs. The backdrop is drawn first and
 * the texts, bar and buttons over it.
 */
#include "platform/front/AdScreen.h"

#include "platform/render/CanvasDraw.h"
#include "platform/service/AdService.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

bool AdScreen::Draw(Scene& scene, CanvasDraw& canvas) {
    AdService* ads = scene.FindService<AdService>();
    const AdService::Request* ad = ads ? ads->Current() : nullptr;
    if (!ad || !ad->playing) return false;

    const glm::vec2 screen = canvas.ScreenSize();
    // The height limits the unit too, so a wide window keeps portrait proportions: 1920x1080 gives
    // min(1920, 607.5) / 20, about 30.4.
    const float unit = std::min(screen.x, screen.y * 9.0f / 16.0f) / 20.0f; // a twentieth of the width
    const bool rewarded = ad->kind == AdService::Kind::RewardedVideo;

    canvas.Image({glm::vec2(0.0f), screen}, {0.04f, 0.04f, 0.07f, 0.97f});
    const glm::vec2 middle = screen * 0.5f;
    canvas.Text({middle.x, screen.y * 0.66f}, rewarded ? "Rewarded video" : "Advertisement",
                {1.0f, 1.0f, 1.0f, 1.0f}, 1.6f * unit, CanvasAlign::Center);
    if (!ad->placement.empty())
        canvas.Text({middle.x, screen.y * 0.66f - 1.8f * unit}, ad->placement, {0.7f, 0.7f, 0.8f, 1.0f},
                    0.9f * unit, CanvasAlign::Center);

    // A fixed buffer: the countdown changes every frame and must not allocate.
    char countdown[48];
    std::snprintf(countdown, sizeof countdown, "Ends in %.1f s",
                  static_cast<double>(std::max(ad->remaining, 0.0f)));
    canvas.Text(middle, countdown, {1.0f, 0.85f, 0.3f, 1.0f}, 1.2f * unit, CanvasAlign::Center);

    const CanvasRect bar =
        CanvasRect::FromCenter({middle.x, middle.y - 1.6f * unit}, {14.0f * unit, 0.5f * unit});
    // With 7.5 s left of 30 s this is 0.75; a duration of zero counts as fully played, which
    // avoids dividing by zero.
    const float played = ad->duration > 0.0f ? 1.0f - ad->remaining / ad->duration : 1.0f;
    canvas.Image(bar, {0.25f, 0.25f, 0.3f, 1.0f});
    canvas.Image(bar, {1.0f, 0.85f, 0.3f, 1.0f}, played);

    // The centre lies 1.6 units in from both edges and half the size is 1.1, leaving a margin of
    // half a unit.
    const CanvasRect close =
        CanvasRect::FromCenter({screen.x - 1.6f * unit, screen.y - 1.6f * unit}, glm::vec2(2.2f * unit));
    if (canvas.Button(close, "X", {0.3f, 0.3f, 0.35f, 1.0f}, glm::vec4(1.0f), 1.2f * unit).clicked)
        ads->CloseCurrent();
    const glm::vec2 buttonSize(9.0f * unit, 2.2f * unit);
    const CanvasRect finish = CanvasRect::FromCenter({middle.x, screen.y * 0.3f}, buttonSize);
    if (canvas.Button(finish, "Finish now", {0.2f, 0.55f, 0.3f, 1.0f}, glm::vec4(1.0f), 0.9f * unit).clicked)
        ads->CompleteCurrent();
    // Centres 3 units apart with buttons 2.2 units high leave a gap of 0.8 between the two.
    const CanvasRect learn = CanvasRect::FromCenter({middle.x, screen.y * 0.3f - 3.0f * unit}, buttonSize);
    if (canvas.Button(learn, "Learn more", {0.2f, 0.35f, 0.6f, 1.0f}, glm::vec4(1.0f), 0.9f * unit).clicked)
        ads->ClickCurrent();
    return true;
}

} // namespace Engine
