#pragma once
#include "platform/service/ObservableValue.h"
#include "platform/settings/SettingsStore.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Morvane {

// Binds the outside service's observable values to stored settings: a value is loaded when it is
// registered and written back on every change, for as long as it exists. The store given must
// outlive every value registered with it (the front-end's store lives for the whole run).
//
// Supported value types are int, float, bool and enumerations (stored as their integer); anything
// else does not compile. A stored bool is an integer, true only when it is exactly 1.
class SaveData {
public:
    // Under the value's own key.
    template <typename T>
    static void RegisterSavedDataAccessor(Engine::SettingsStore& store, Engine::ObservableValue<T>& data,
                                          T defaultValue) {
        Bind(store, data, data.Key(), defaultValue);
    }
    // Under the asset's name.
    template <typename T>
    static void RegisterSavedDataBank(Engine::SettingsStore& store, Engine::ObservableValueAsset<T>& data,
                                      T defaultValue) {
        Bind(store, data, data.Name(), defaultValue);
    }
    // Under `name`.
    template <typename T>
    static void RegisterSavedDataBank(Engine::SettingsStore& store, Engine::ObservableValueAsset<T>& data,
                                      std::string name, T defaultValue) {
        Bind(store, data, std::move(name), defaultValue);
    }
    // An enumeration, stored as its integer, under the asset's name.
    template <typename T>
    static void RegisterSavedDataBankEnum(Engine::SettingsStore& store, Engine::ObservableValueAsset<T>& data,
                                          T defaultValue) {
        static_assert(std::is_enum_v<T>, "RegisterSavedDataBankEnum takes an enumeration");
        Bind(store, data, data.Name(), defaultValue);
    }

    static void SetInt(Engine::SettingsStore& store, std::string_view key, int value) {
        store.SetInt(key, value);
    }
    static int GetInt(const Engine::SettingsStore& store, std::string_view key, int defaultValue) {
        return store.GetInt(key, defaultValue);
    }
    static void SetFloat(Engine::SettingsStore& store, std::string_view key, float value) {
        store.SetFloat(key, value);
    }
    static float GetFloat(const Engine::SettingsStore& store, std::string_view key, float defaultValue) {
        return store.GetFloat(key, defaultValue);
    }
    static void SetBool(Engine::SettingsStore& store, std::string_view key, bool value) {
        store.SetInt(key, value ? 1 : 0);
    }
    static bool GetBool(const Engine::SettingsStore& store, std::string_view key, bool defaultValue) {
        return store.GetInt(key, defaultValue ? 1 : 0) == 1;
    }

    template <typename T> static void Set(Engine::SettingsStore& store, std::string_view key, T value) {
        if constexpr (std::is_same_v<T, bool>)
            SetBool(store, key, value);
        else if constexpr (std::is_same_v<T, int>)
            SetInt(store, key, value);
        else if constexpr (std::is_same_v<T, float>)
            SetFloat(store, key, value);
        else if constexpr (std::is_enum_v<T>)
            SetInt(store, key, static_cast<int>(value));
        else
            static_assert(sizeof(T) == 0, "no stored form for this value type");
    }
    template <typename T>
    static T Get(const Engine::SettingsStore& store, std::string_view key, T defaultValue) {
        if constexpr (std::is_same_v<T, bool>)
            return GetBool(store, key, defaultValue);
        else if constexpr (std::is_same_v<T, int>)
            return GetInt(store, key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(store, key, defaultValue);
        else if constexpr (std::is_enum_v<T>)
            return static_cast<T>(GetInt(store, key, static_cast<int>(defaultValue)));
        else
            static_assert(sizeof(T) == 0, "no stored form for this value type");
    }

private:
    // The writer is subscribed before the load, so the loaded (or default) value is written back
    // under the same key by the assignment's change event.
    template <typename T>
    static void Bind(Engine::SettingsStore& store, Engine::ObservableValue<T>& data, std::string key,
                     T defaultValue) {
        data.OnValueChanged().Add([&store, key](T value) { Set<T>(store, key, value); });
        data.Set(Get<T>(store, key, defaultValue));
    }
};

} // namespace Morvane
