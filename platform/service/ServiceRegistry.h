#pragma once
#include "platform/core/Handle.h"

#include <map>
#include <type_traits>
#include <typeindex>

namespace Engine {

// Marker of everything the outside service's registry can hold.
class IService {
public:
    virtual ~IService() = default;
};

// One slot per service interface. A registered service is held weakly: once it is destroyed its
// slot reads as none. Services must therefore be Handled (every component is).
class ServiceRegistry {
public:
    // Puts `service` in the slot of interface I, replacing what was there. False (and nothing
    // registered) when the service is not Handled.
    template <typename I> bool Register(I& service) {
        static_assert(std::is_base_of_v<IService, I>, "services extend IService");
        Ref<IService> ref(static_cast<IService*>(&service));
        if (!ref) return false;
        _slots[std::type_index(typeid(I))] = ref;
        return true;
    }
    // Empties the slot of I if it holds `service`.
    template <typename I> void Unregister(I& service) {
        const auto found = _slots.find(std::type_index(typeid(I)));
        if (found != _slots.end() && found->second.Get() == static_cast<IService*>(&service))
            _slots.erase(found);
    }
    template <typename I> I* Get() const {
        const auto found = _slots.find(std::type_index(typeid(I)));
        return found == _slots.end() ? nullptr : dynamic_cast<I*>(found->second.Get());
    }

private:
    std::map<std::type_index, Ref<IService>> _slots;
};

} // namespace Engine
