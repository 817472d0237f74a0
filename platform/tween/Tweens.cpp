/*
 * Runs timed changes from a pool of slots that are reused once a tween ends. Each scene tick calls
 * Advance, which adds frame time to every live slot, hands the progress to Apply and finishes the
 * slot when progress reaches 1. Callbacks may make or kill tweens at any point, so a slot is
 * checked again by index and generation after a callback has run. Serial numbers keep tweens made
 * during an advance out of that same advance.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

Tweens::Tweens(Scene& scene) {
    scene.BeforeTicks().Add(
        [this, &scene] {
            const Time& time = scene.GetTime();
            Advance(time.DeltaTime(), time.UnscaledDeltaTime());
        },
        this);
}

void Tweens::Reserve(std::size_t count) {
    while (_slots.size() < count) {
        _slots.emplace_back();
        _free.reserve(_slots.size());
        _free.push_back(static_cast<std::uint32_t>(_slots.size() - 1));
    }
}

// Takes the most recently freed slot, or grows the pool when none is free. The slot's generation
// is left alone because Free has already advanced it; fields used by one kind only are filled in
// by the caller.
TweenId Tweens::Make(Kind kind, float duration, Complete onComplete) {
    std::uint32_t index = 0;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        // Every slot can be free at once; reserving now keeps Free from allocating later.
        _free.reserve(_slots.size());
    }
    Slot& slot = _slots[index];
    slot.active = true;
    slot.serial = ++_serial;
    slot.kind = kind;
    slot.duration = duration;
    slot.elapsed = 0.0f;
    slot.ease = Ease::Linear;
    slot.ignoreTimeScale = false;
    slot.onUpdate = nullptr;
    slot.onComplete = std::move(onComplete);
    slot.linked = false;
    ++_active;
    return TweenId{index, slot.generation};
}

TweenId Tweens::Float(float from, float to, float duration, Update onUpdate, Complete onComplete, Ease ease) {
    const TweenId id = Make(Kind::Float, duration, std::move(onComplete));
    Slot& slot = _slots[id.index];
    slot.from = from;
    slot.to = to;
    slot.ease = ease;
    slot.onUpdate = std::move(onUpdate);
    return id;
}

TweenId Tweens::DelayedCall(float delay, Complete onComplete) {
    return Make(Kind::Delay, delay, std::move(onComplete));
}

TweenId Tweens::Jump(SceneObject& target, const glm::vec3& end, float jumpPower, int numJumps, float duration,
                     Complete onComplete) {
    const TweenId id = Make(Kind::Jump, duration, std::move(onComplete));
    Slot& slot = _slots[id.index];
    slot.target = &target;
    // The start is captured here, so moving the object before the first step does not change the
    // arc.
    slot.start = target.Position();
    slot.end = end;
    slot.jumpPower = jumpPower;
    slot.numJumps = std::max(numJumps, 1);
    return id;
}

Tweens::Slot* Tweens::Find(TweenId id) {
    if (!id || id.index >= _slots.size()) return nullptr;
    Slot& slot = _slots[id.index];
    return slot.active && slot.generation == id.generation ? &slot : nullptr;
}

const Tweens::Slot* Tweens::Find(TweenId id) const {
    if (!id || id.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[id.index];
    return slot.active && slot.generation == id.generation ? &slot : nullptr;
}

void Tweens::SetLink(TweenId id, Handled& link) {
    if (Slot* slot = Find(id)) {
        slot->linked = true;
        slot->link = &link;
    }
}

void Tweens::SetIgnoreTimeScale(TweenId id, bool ignore) {
    if (Slot* slot = Find(id)) slot->ignoreTimeScale = ignore;
}

bool Tweens::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

void Tweens::Free(Slot& slot, std::uint32_t index) {
    slot.active = false;
    // Advancing the generation makes every id handed out for the finished tween stale before the
    // slot is reused.
    if (++slot.generation == 0) slot.generation = 1; // 0 never names a tween
    slot.onUpdate = nullptr;
    slot.onComplete = nullptr;
    slot.linked = false;
    slot.link = nullptr;
    slot.target = nullptr;
    _free.push_back(index);
    --_active;
}

void Tweens::Finish(std::uint32_t index, bool callComplete) {
    Slot& slot = _slots[index];
    // Moved out first, because Free clears the slot's callbacks.
    Complete complete = std::move(slot.onComplete);
    Free(slot, index);
    // After the slot is free, so the completion may start a new tween in it.
    if (callComplete && complete) complete();
}

bool Tweens::Apply(std::uint32_t index, std::uint32_t generation, float t) {
    Slot& slot = _slots[index];
    switch (slot.kind) {
    case Kind::Float: {
        // Also empty while the callback is running: a tween that completes itself from its own
        // update does not call that update again.
        if (!slot.onUpdate) break;
        const float value = slot.from + (slot.to - slot.from) * Evaluate(slot.ease, t);
        // Called from a local: the callback may kill its own tween, which clears the slot.
        Update update = std::move(slot.onUpdate);
        update(value);
        Slot& after = _slots[index];
        // Restored only if the same tween still holds the slot; otherwise a later tween would
        // inherit this callback.
        if (after.active && after.generation == generation && !after.onUpdate)
            after.onUpdate = std::move(update);
        break;
    }
    case Kind::Jump: {
        SceneObject* target = slot.target.Get();
        if (!target) break;
        glm::vec3 position = slot.start + (slot.end - slot.start) * t;
        const float x = t * static_cast<float>(slot.numJumps);
        // Progress inside the current arc. With two jumps, t = 0.25 gives 0.5, the peak, where the
        // factor 4 * 0.5 * 0.5 is 1; t = 0.5 gives 0, back on the straight line.
        const float within = t >= 1.0f ? 0.0f : x - std::floor(x);
        position.y += slot.jumpPower * 4.0f * within * (1.0f - within);
        target->SetPosition(position);
        break;
    }
    case Kind::Delay:
        break;
    }
    const Slot& after = _slots[index];
    return after.active && after.generation == generation;
}

void Tweens::Kill(TweenId& id, bool complete) {
    if (Find(id)) {
        // Copied because the update run by Apply may change the caller's id before Finish needs
        // the index.
        const std::uint32_t index = id.index;
        if (!complete)
            Finish(index, false);
        else if (Apply(index, id.generation, 1.0f))
            Finish(index, true);
    }
    id = {};
}

void Tweens::KillAll() {
    for (std::uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].active) Finish(i, false);
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    const std::uint64_t started = ++_serial;
    // Slots added by callbacks lie past this count and wait for the next frame; the serial test
    // below does the same for tweens made in reused slots.
    const std::size_t count = _slots.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        Slot& slot = _slots[i];
        if (!slot.active || slot.serial > started) continue;
        // Checked before any time is added, so a tween whose target is gone gets neither an update
        // nor a completion.
        if ((slot.linked && !slot.link) || (slot.kind == Kind::Jump && !slot.target)) {
            Finish(i, false);
            continue;
        }
        slot.elapsed += slot.ignoreTimeScale ? unscaledDelta : scaledDelta;
        const float t = slot.duration > 0.0f ? std::min(slot.elapsed / slot.duration, 1.0f) : 1.0f;
        const std::uint32_t generation = slot.generation;
        // The update killed this tween, and its slot may already belong to another, so it must not
        // be finished here.
        if (!Apply(i, generation, t)) continue;
        if (t >= 1.0f) Finish(i, true);
    }
}

} // namespace Engine
