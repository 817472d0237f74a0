#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>
#include <utility>

namespace Engine {

// Common base of the outside service's observable values, so a store can keep values of several
// types side by side.
class ObservableValueBase : public Handled {
public:
    explicit ObservableValueBase(std::string key) : _key(std::move(key)) {}
    // The key given when the value was made (for an asset: its name).
    const std::string& Key() const { return _key; }
    // False while no value was ever set.
    virtual bool HasValue() const = 0;

private:
    std::string _key;
};

// A value of the outside service's data store: a key, get, set, try-get and a value-changed event.
// Setting raises OnValueChanged when the value changes, and also on the first set even when it
// equals the type's default, so a listener always hears the first assignment. Setting an equal
// value later raises nothing.
template <typename T> class ObservableValue : public ObservableValueBase {
public:
    explicit ObservableValue(std::string key) : ObservableValueBase(std::move(key)) {}

    // The value, or T{} while none was ever set.
    T Get() const { return _value; }
    bool TryGet(T& out) const {
        if (!_hasValue) return false;
        out = _value;
        return true;
    }
    bool HasValue() const override { return _hasValue; }

    void Set(T value) {
        if (_hasValue && _value == value) return;
        _value = value;
        _hasValue = true;
        _onValueChanged.Raise(_value);
    }

    Event<T>& OnValueChanged() { return _onValueChanged; }

private:
    T _value{};
    bool _hasValue = false;
    Event<T> _onValueChanged;
};

// The same value as a data asset with a name given in the editor; the name is also its key.
template <typename T> class ObservableValueAsset : public ObservableValue<T> {
public:
    explicit ObservableValueAsset(std::string name) : ObservableValue<T>(std::move(name)) {}
    const std::string& Name() const { return this->Key(); }
};

} // namespace Engine
