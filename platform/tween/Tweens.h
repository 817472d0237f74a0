#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class SceneObject;

// How a tween's progress t (0..1) is shaped before it is applied.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };
float Evaluate(Ease ease, float t);

// Names one tween; reads as inactive once that tween has finished or been killed, even when its
// slot has been reused by a later tween. 0 is none.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

// The scene's value tweens: float tweens with update and completion callbacks, delayed calls,
// and jump tweens that carry an object along arcs. Every tween advances once per frame at the
// scene's "before ticks" stage (after physics if that subscribed first), by scaled time unless it
// ignores the time scale. A tween made during an advance makes its first step on the next frame.
//
// A tween linked to an object or component (a jump tween is linked to the object it moves) dies
// quietly, without its completion, as soon as that target is gone.
//
// Slots are pooled: once the pool has grown to the number of tweens alive at once, making,
// advancing and finishing tweens allocate nothing beyond what the callbacks' own captures need
// (pointer-sized captures fit in the callback without allocating).
class Tweens : public SceneService {
public:
    using Update = std::function<void(float)>;
    using Complete = std::function<void()>;

    explicit Tweens(Scene& scene);
    static Tweens& Of(Scene& scene) { return scene.Service<Tweens>(); }

    // From `from` to `to` over `duration` seconds; onUpdate hears every value, the exact `to`
    // last, then onComplete runs. A duration of 0 or less finishes on the first step.
    TweenId Float(float from, float to, float duration, Update onUpdate, Complete onComplete = {},
                  Ease ease = Ease::Linear);
    // Runs onComplete once `delay` seconds have passed.
    TweenId DelayedCall(float delay, Complete onComplete);
    // Moves `target` in world space from where it is now to `end` over `duration` seconds, rising
    // `jumpPower` above the straight line in each of `numJumps` arcs (at least one) and landing
    // exactly on `end`.
    TweenId Jump(SceneObject& target, const glm::vec3& end, float jumpPower, int numJumps, float duration,
                 Complete onComplete = {});

    // Kills the tween quietly once `link` is gone.
    void SetLink(TweenId id, Handled& link);
    void SetIgnoreTimeScale(TweenId id, bool ignore);

    bool IsActive(TweenId id) const;
    // Stops the tween; with `complete` it first jumps to its end (last update, then completion).
    // The id is cleared.
    void Kill(TweenId& id, bool complete = false);
    void KillAll();

    std::size_t ActiveCount() const { return _active; }
    std::size_t SlotCount() const { return _slots.size(); }
    // Makes room for `count` tweens alive at once, so the pool never grows during play.
    void Reserve(std::size_t count);

    // One frame: every live tween moves on by its kind of time. The scene calls it.
    void Advance(float scaledDelta, float unscaledDelta);

private:
    enum class Kind { Float, Delay, Jump };
    struct Slot {
        std::uint32_t generation = 1;
        bool active = false;
        std::uint64_t serial = 0; // made during the advance with this serial or later: skip it
        Kind kind = Kind::Float;
        float from = 0.0f;
        float to = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::Linear;
        bool ignoreTimeScale = false;
        Update onUpdate;
        Complete onComplete;
        bool linked = false;
        Ref<Handled> link;
        Ref<SceneObject> target;
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        float jumpPower = 0.0f;
        int numJumps = 1;
    };

    TweenId Make(Kind kind, float duration, Complete onComplete);
    Slot* Find(TweenId id);
    const Slot* Find(TweenId id) const;
    // Applies the value at progress t; false when the tween died meanwhile.
    bool Apply(std::uint32_t index, std::uint32_t generation, float t);
    void Finish(std::uint32_t index, bool callComplete);
    void Free(Slot& slot, std::uint32_t index);

    std::deque<Slot> _slots; // a deque: a callback that makes a tween never moves the running one
    std::vector<std::uint32_t> _free;
    std::size_t _active = 0;
    std::uint64_t _serial = 0;
};

} // namespace Engine
