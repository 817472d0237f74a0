#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// Key-value settings the game keeps between runs: ints, floats and strings by key. Reads and writes
// work on an in-memory cache; a backend persists the pending changes when Flush() is called (the
// frame loop does so at the end of every frame). Single-threaded, like the frame loop.
class SettingsStore {
public:
    struct Entry {
        enum class Kind { Int, Float, String };
        std::string key;
        Kind kind;
        std::string text; // the value as text; floats in their shortest round-trip form
    };
    using Kind = Entry::Kind;

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    virtual ~SettingsStore();

    // A key that is missing, or that holds a value of another kind, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting a value equal to the stored one (same kind, same bits) changes nothing.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Persists every pending change in one transaction; a no-op when nothing changed. If the backend
    // fails, the changes stay pending and the next Flush tries again.
    void Flush();
    bool IsDirty() const { return _dirtyCount > 0 || _clearPending; }
    // How many Flushes have written something: a front-end that must copy the store's file on
    // (the browser's IndexedDB) does so after every frame that raised it.
    std::uint64_t CommitCount() const { return _commitCount; }

    // Whether changes reach lasting storage (false for memory stores and for a file store that had to
    // fall back to memory).
    virtual bool IsPersistent() const { return false; }

    // Every key with its value as text and its kind, sorted by key.
    std::vector<Entry> Entries() const;

protected:
    using Value = std::variant<int, float, std::string>; // index matches Kind

    // One pending change handed to Commit; value is null when the key was deleted.
    struct Change {
        std::string_view key;
        const Value* value;
    };

    SettingsStore() = default;

    // Writes the pending changes atomically: when clearAll is set every stored key is removed first,
    // then the changes follow in key order. Returns false when nothing was written; the store then
    // keeps the changes pending. Must not throw.
    virtual bool Commit(bool clearAll, std::span<const Change> changes) = 0;

    // Fills the cache from storage while opening, without marking anything pending.
    void Load(std::string key, Value value);
    // Empties the cache and forgets pending changes (used when a backend starts over).
    void Reset();

private:
    struct Slot {
        Value value;
        bool dirty = false;   // differs from what storage holds
        bool deleted = false; // tombstone kept until the delete has been committed
    };
    using Map = std::map<std::string, Slot, std::less<>>;

    const Slot* Find(std::string_view key) const;
    template <typename T> void Set(std::string_view key, T value);
    void MarkDirty(Slot& slot);

    Map _slots;
    std::size_t _dirtyCount = 0;
    bool _clearPending = false;
    std::uint64_t _commitCount = 0;
    std::vector<Change> _changes; // reused by Flush so a steady flush does not allocate
};

} // namespace Engine
