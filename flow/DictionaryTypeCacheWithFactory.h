#pragma once
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Morvane {

// Makes a T with its parameterless constructor.
struct ObjectFactory {
    template <typename T> static std::unique_ptr<T> Create() { return std::make_unique<T>(); }
};

// Keeps one instance per concrete type, made on first request and kept for the cache's lifetime.
// The logging facility keeps its loggers here, so each logger kind exists once.
template <typename TBase> class DictionaryTypeCacheWithFactory {
public:
    template <typename T> TBase& Get() {
        static_assert(std::is_base_of_v<TBase, T>, "the cached type must derive from the base");
        auto found = _dictionary.find(std::type_index(typeid(T)));
        if (found == _dictionary.end()) return Create<T>();
        return *found->second;
    }

    bool Contains(std::type_index type) const { return _dictionary.contains(type); }
    template <typename T> bool Contains() const { return Contains(std::type_index(typeid(T))); }

    // Makes and stores a fresh T, replacing any instance stored for T before.
    template <typename T> TBase& Create() {
        std::unique_ptr<TBase>& slot = _dictionary[std::type_index(typeid(T))];
        slot = ObjectFactory::Create<T>();
        return *slot;
    }

private:
    std::map<std::type_index, std::unique_ptr<TBase>> _dictionary;
};

} // namespace Morvane
