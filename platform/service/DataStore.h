#pragma once
#include "platform/core/Scene.h"
#include "platform/service/ObservableValue.h"
#include "platform/service/ServiceRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace Engine {

// The outside service's observable data store for one scene: named values that any part of the
// game reaches by key (such as the gems collected in the current level), and the registry of
// services. Values made here live as long as the scene.
class DataStore : public SceneService {
public:
    explicit DataStore(Scene&) {}
    static DataStore& Of(Scene& scene) { return scene.Service<DataStore>(); }

    // The value of type T under `key`, made (without a value) on first request. Values of
    // different types under one key are distinct.
    template <typename T> ObservableValue<T>& Value(std::string_view key) {
        if (ObservableValue<T>* found = Find<T>(key)) return *found;
        auto made = std::make_unique<ObservableValue<T>>(std::string(key));
        ObservableValue<T>& ref = *made;
        _values.emplace(Slot{std::type_index(typeid(T)), std::string(key)}, std::move(made));
        return ref;
    }
    template <typename T> ObservableValue<T>* Find(std::string_view key) const {
        const auto found = _values.find(SlotView{std::type_index(typeid(T)), key});
        return found == _values.end() ? nullptr : static_cast<ObservableValue<T>*>(found->second.get());
    }
    // The value under `key`, or `fallback` when it does not exist or was never set.
    template <typename T> T GetOr(std::string_view key, T fallback) const {
        const ObservableValue<T>* value = Find<T>(key);
        T out{};
        return value && value->TryGet(out) ? out : fallback;
    }

    ServiceRegistry& Services() { return _services; }

private:
    struct Slot {
        std::type_index type;
        std::string key;
    };
    struct SlotView {
        std::type_index type;
        std::string_view key;
    };
    struct Less {
        using is_transparent = void;
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            if (a.type != b.type) return a.type < b.type;
            return std::string_view(a.key) < std::string_view(b.key);
        }
    };

    std::map<Slot, std::unique_ptr<ObservableValueBase>, Less> _values;
    ServiceRegistry _services;
};

} // namespace Engine
