/*
 * Keeps a label's text in step with an observable number. SetData subscribes and draws the present
 * value; a later change goes through OnValueChanged, which either draws at once or starts a tween
 * whose steps call UpdateText. All drawing passes through UpdateText, so a derived class alters
 * the number in one place, UpdateCurrentValue. The label is looked up in OnCreated, so data given
 * earlier is drawn then.
 */
#pragma once
#include "flow/ITextLabel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/service/ObservableValue.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <string>

namespace Morvane {

// A text bound to an observable stored value of the outside service: the label's own text when
// created is the format, its first "{0}" (or its end, without one) takes the value. Changes after
// the first tick count up over `animateDuration` when `animate` is set.
template <typename TValue> class DataText : public Engine::Component {
public:
    bool animate = false;
    float animateDuration = 0.5f;

    void SetData(Engine::ObservableValue<TValue>* data) {
        // Must run before _data changes, as it removes the subscription from the observable _data
        // still points to.
        StopListenValue();
        _data = data;
        if (Engine::ObservableValue<TValue>* d = _data.Get()) {
            _subscription = d->OnValueChanged().Add([this](TValue v) { OnValueChanged(v); }, this);
            UpdateText(d->Get());
        } else {
            CurrentValue = TValue{};
        }
    }
    bool HasStarted() const { return _started; }
    TValue CurrentValue{};

    void OnCreated() override {
        for (const auto& c : Object().Components())
            if (auto* text = dynamic_cast<ITextLabel*>(c.get())) {
                _text = text;
                break;
            }
        // Data set before creation had no label to write to; setting it again draws it and renews
        // the subscription.
        if (Engine::ObservableValue<TValue>* d = _data.Get()) SetData(d);
    }
    // Draws nothing itself: the new format shows at the next UpdateText.
    void SetFormat(std::string format) { _format = std::move(format); }
    void OnStart() override { _started = true; }
    void OnDestroyed() override { StopListenValue(); }

protected:
    virtual void UpdateCurrentValue(TValue v) { CurrentValue = v; }
    virtual void CreateAnimateTween(TValue start, TValue end, float duration) = 0;
    void OnValueChanged(TValue v) {
        // A count still running would go on writing its older numbers over the new value.
        Engine::Tweens::Of(GetScene()).Kill(_tween);
        if (!_started || !animate)
            UpdateText(v);
        else
            CreateAnimateTween(CurrentValue, v, animateDuration);
    }
    void UpdateText(TValue v) {
        UpdateCurrentValue(v);
        ITextLabel* text = _text.Get();
        if (!text) return;
        std::string shown = _format;
        // Taken from CurrentValue, not v, so an override counts: with offset 1, a v of 4 turns "Lv
        // {0}" into "Lv 5".
        const std::string value = std::to_string(CurrentValue);
        const auto at = shown.find("{0}");
        if (at == std::string::npos)
            shown += value;
        else
            shown.replace(at, 3, value);
        text->SetText(shown);
    }
    void StopListenValue() {
        if (Engine::ObservableValue<TValue>* d = _data.Get()) d->OnValueChanged().Remove(_subscription);
    }
    // Derived classes store their tween here so that OnValueChanged can kill it.
    Engine::TweenId _tween;

private:
    Engine::Ref<Engine::ObservableValue<TValue>> _data;
    Engine::Ref<ITextLabel> _text;
    Engine::Subscription _subscription;
    std::string _format;
    bool _started = false;
};

// The whole-number kind: `offset` is added to every value shown; counting rounds halves to even.
class IntDataText : public DataText<int> {
public:
    int offset = 0;

protected:
    void UpdateCurrentValue(int v) override { CurrentValue = v + offset; }
    void CreateAnimateTween(int start, int end, float duration) override {
        // Checked through a Ref at each step, since OnDestroyed does not kill the tween.
        const Engine::Ref<IntDataText> self(this);
        _tween = Engine::Tweens::Of(GetScene())
                     .Float(static_cast<float>(start), static_cast<float>(end), duration, [self](float v) {
                         if (IntDataText* t = self.Get()) t->UpdateText(static_cast<int>(std::nearbyint(v)));
                     });
    }
};

} // namespace Morvane
