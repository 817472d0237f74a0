#pragma once
#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace Engine {

// Settings kept in an SQLite file. Every row is loaded at open; Flush() writes the pending changes in
// one transaction, and the destructor flushes what is left. A file that is not a settings database
// or fails its integrity check is renamed to "<name>.damaged-<YYYYMMDD-HHMMSS>" with a warning and a
// fresh store takes its place. When no file can be used at all the store keeps working in memory
// and IsPersistent() reports false.
class SqliteSettings final : public SettingsStore {
public:
    // The moment a damaged file is stamped with; the wall clock unless a test gives its own.
    using Clock = std::function<std::time_t()>;

    explicit SqliteSettings(std::filesystem::path file, Clock clock = nullptr);
    ~SqliteSettings() override;

    bool IsPersistent() const override { return _db != nullptr; }
    const std::filesystem::path& File() const { return _file; }

protected:
    bool Commit(bool clearAll, std::span<const Change> changes) override;

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    enum Statement { Begin, End, Rollback, Clear, Upsert, Remove, StatementCount };

    OpenResult Open(std::string& problem);
    OpenResult CreateSchema(std::string& problem);
    OpenResult LoadRows(std::string& problem);
    std::optional<std::filesystem::path> MoveAside() const;
    void WarnOfLostLog(std::uintmax_t walBytes);
    void Checkpoint();
    void ResetBadRows();
    void FreeBadRows();
    bool Run(Statement statement);
    void Close();

    std::filesystem::path _file;
    Clock _clock;
    sqlite3* _db = nullptr;
    std::array<sqlite3_stmt*, StatementCount> _statements{};
    std::vector<sqlite3_value*> _badRows; // keys of rows that could not be read, removed once open
    bool _failing = false;                // a failed save was reported; stay quiet until one succeeds
};

} // namespace Engine
