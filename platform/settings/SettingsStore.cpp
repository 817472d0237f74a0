/*
 * Caches settings in a sorted map of slots and tracks which of them storage does not yet hold. Set
 * and DeleteKey flag a slot through MarkDirty, a deleted slot staying as a tombstone that Find
 * hides from readers. Flush hands the flagged slots to the backend's Commit and clears the flags
 * only when that succeeds. Load fills the cache with nothing flagged and belongs before any
 * change; DeleteAll leaves a pending clear for the next Flush, while Reset leaves nothing pending.
 */
#include "platform/settings/SettingsStore.h"
#include "platform/compat/BitCast.h"
#include "platform/compat/CharConv.h"

#include <charconv>
#include <cstdint>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// A different kind is never the same, so setting float 1 over int 1 is a change.
bool SameValue(const std::variant<int, float, std::string>& stored, int value) {
    const int* held = std::get_if<int>(&stored);
    return held && *held == value;
}

// Bitwise, so NaN set over NaN is unchanged while 0.0 over -0.0 is a change.
bool SameValue(const std::variant<int, float, std::string>& stored, float value) {
    const float* held = std::get_if<float>(&stored);
    return held && Compat::bit_cast<std::uint32_t>(*held) == Compat::bit_cast<std::uint32_t>(value);
}

bool SameValue(const std::variant<int, float, std::string>& stored, std::string_view value) {
    const std::string* held = std::get_if<std::string>(&stored);
    return held && *held == value;
}

void Assign(std::variant<int, float, std::string>& stored, int value) {
    stored = value;
}
void Assign(std::variant<int, float, std::string>& stored, float value) {
    stored = value;
}

// Reuses the existing string buffer when the key already holds a string.
void Assign(std::variant<int, float, std::string>& stored, std::string_view value) {
    if (std::string* held = std::get_if<std::string>(&stored))
        held->assign(value);
    else
        stored.emplace<std::string>(value);
}

} // namespace

// Nothing is flushed here, because the backend's part is already destroyed and its Commit can no
// longer be called; a backend that wants pending changes saved must flush in its own destructor.
SettingsStore::~SettingsStore() = default;

const SettingsStore::Slot* SettingsStore::Find(std::string_view key) const {
    auto it = _slots.find(key);
    if (it == _slots.end() || it->second.deleted) return nullptr;
    return &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Slot* slot = Find(key);
    const int* value = slot ? std::get_if<int>(&slot->value) : nullptr;
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Slot* slot = Find(key);
    const float* value = slot ? std::get_if<float>(&slot->value) : nullptr;
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Slot* slot = Find(key);
    const std::string* value = slot ? std::get_if<std::string>(&slot->value) : nullptr;
    return value ? *value : std::string(defaultValue);
}

template <typename T> void SettingsStore::Set(std::string_view key, T value) {
    auto it = _slots.find(key);
    if (it == _slots.end()) {
        // A new slot skips the comparison: its default value is int 0, so setting 0 on a missing
        // key would otherwise be lost.
        it = _slots.emplace(std::string(key), Slot{}).first;
    } else if (!it->second.deleted && SameValue(it->second.value, value)) {
        return;
    }
    Slot& slot = it->second;
    Assign(slot.value, value);
    // A tombstone is revived here, so a delete and then a set before a Flush end up as one write.
    slot.deleted = false;
    MarkDirty(slot);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _slots.find(key);
    if (it == _slots.end() || it->second.deleted) return;
    // Erasing the slot now would leave Commit unaware that the stored key must go.
    it->second.deleted = true;
    MarkDirty(it->second);
}

void SettingsStore::DeleteAll() {
    // No tombstones are needed, since the pending clear removes every stored key before later sets
    // are written.
    _slots.clear();
    _dirtyCount = 0;
    _clearPending = true;
}

void SettingsStore::MarkDirty(Slot& slot) {
    // Keeps _dirtyCount equal to the number of dirty slots: three sets of one key count once.
    if (slot.dirty) return;
    slot.dirty = true;
    ++_dirtyCount;
}

void SettingsStore::Flush() {
    if (!IsDirty()) return;
    _changes.clear();
    // Each change points into _slots, so the map must stay untouched until Commit returns.
    for (const auto& [key, slot] : _slots)
        if (slot.dirty) _changes.push_back({key, slot.deleted ? nullptr : &slot.value});

    bool committed = false;
    try {
        committed = Commit(_clearPending, _changes);
    } catch (const std::exception& error) {
        spdlog::warn("Settings: saving failed: {}", error.what());
    }
    _changes.clear();
    // The flags are still set, so the next Flush builds these changes again along with newer ones.
    if (!committed) return;
    ++_commitCount;

    for (auto it = _slots.begin(); it != _slots.end();) {
        if (it->second.deleted) {
            it = _slots.erase(it);
        } else {
            it->second.dirty = false;
            ++it;
        }
    }
    _dirtyCount = 0;
    _clearPending = false;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_slots.size());
    for (const auto& [key, slot] : _slots) {
        if (slot.deleted) continue;
        Entry& entry = entries.emplace_back(Entry{key, static_cast<Kind>(slot.value.index()), {}});
        if (const int* i = std::get_if<int>(&slot.value)) {
            entry.text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&slot.value)) {
            char buffer[32];
            auto result = Compat::to_chars(buffer, buffer + sizeof buffer, *f);
            entry.text.assign(buffer, result.ptr);
        } else {
            entry.text = std::get<std::string>(slot.value);
        }
    }
    return entries;
}

// A fresh Slot is not dirty. Call it only while nothing is pending: replacing a dirty slot would
// leave _dirtyCount too high.
void SettingsStore::Load(std::string key, Value value) {
    _slots.insert_or_assign(std::move(key), Slot{std::move(value)});
}

void SettingsStore::Reset() {
    _slots.clear();
    _dirtyCount = 0;
    _clearPending = false;
    _changes.clear();
}

} // namespace Engine
