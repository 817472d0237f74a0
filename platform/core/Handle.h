#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

// Generational handle table. Every scene object and component owns one slot; when it is freed the
// slot's generation moves on, so every Ref that still names the old generation reads as none.
class HandleTable {
public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0; // 0 never names a live slot
    };

    static HandleTable& Global();

    Id Acquire(void* owner);
    void Release(Id id);
    void* Resolve(Id id) const {
        if (id.generation == 0 || id.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.owner : nullptr;
    }
    std::size_t LiveCount() const { return _live; }

private:
    struct Slot {
        void* owner = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
};

// Base of everything a Ref can name. Not copyable: the slot belongs to this one instance.
class Handled {
public:
    Handled() : _id(HandleTable::Global().Acquire(this)) {}
    virtual ~Handled() { HandleTable::Global().Release(_id); }
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    HandleTable::Id HandleId() const { return _id; }

private:
    HandleTable::Id _id;
};

// A weak reference: reads as none once its target has been freed. Never keep a raw pointer to a
// scene object or component across frames; keep a Ref.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Assign(other.Get()); }

    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        _ptr = nullptr;
        _id = {};
        return *this;
    }

    T* Get() const { return _ptr && HandleTable::Global().Resolve(_id) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Assign(T* target) {
        _ptr = target;
        _id = {};
        if (!target) return;
        const Handled* handled;
        if constexpr (std::is_base_of_v<Handled, T>)
            handled = target;
        else
            handled = dynamic_cast<const Handled*>(target);
        if (handled)
            _id = handled->HandleId();
        else
            _ptr = nullptr;
    }

    T* _ptr = nullptr;
    HandleTable::Id _id;
};

} // namespace Engine
