#include "platform/settings/SqliteSettings.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace Engine {

namespace {

constexpr int kSchemaVersion = 1;
// Opening happens once and may wait a little for another process. A frame's save never waits: a
// locked file fails at once and the changes stay pending for a later frame. The last save, when
// the store closes, waits longest, since nothing comes after it.
constexpr int kOpenBusyTimeoutMs = 100;
constexpr int kFrameBusyTimeoutMs = 0;
constexpr int kCloseBusyTimeoutMs = 500;
// A frame of the write-ahead log: a 24-byte header and a page; the log itself begins with 32 bytes.
constexpr std::uintmax_t kWalHeaderBytes = 32;
constexpr std::uintmax_t kWalFrameHeaderBytes = 24;

// Stored kind codes; part of the file format, so never renumber them.
constexpr int kStoredInt = 0;
constexpr int kStoredFloat = 1;
constexpr int kStoredString = 2;

const char* const kStatementSql[] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "DELETE FROM settings",
    ("INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
    "DELETE FROM settings WHERE key = ?1",
};

// Owns a statement used only while opening.
struct Query {
    sqlite3_stmt* statement = nullptr;
    Query() = default;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() { sqlite3_finalize(statement); }
};

// Only these codes say the file itself is bad. Anything else (busy, out of memory, I/O, read-only)
// leaves the file alone: it may be perfectly good and merely unreachable right now.
bool IsDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::string Timestamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return std::string(buffer, length);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// A key as a log line shows it: printable ASCII as it is, any other byte as \xNN.
std::string Printable(std::string_view key) {
    std::string shown;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

const char* const kSiblings[] = {"-wal", "-shm", "-journal"};
// Opening a file with a leftover rollback journal rolls it back or deletes it; a copy taken before
// the open is what goes aside with the file if the file turns out to be damaged.
constexpr const char* kJournalCopy = "-journal.before-open";

} // namespace

SqliteSettings::SqliteSettings(std::filesystem::path file, Clock clock)
    : _file(std::move(file)), _clock(std::move(clock)) {
    std::error_code error;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
    if (error) {
        spdlog::warn("Settings: cannot create folder {} ({}); settings are kept in memory only",
                     _file.parent_path().string(), error.message());
        return;
    }

    const std::filesystem::path journal = _file.string() + "-journal";
    const std::filesystem::path journalCopy = _file.string() + kJournalCopy;
    std::filesystem::remove(journalCopy, error);
    if (SizeOf(journal) > 0) std::filesystem::copy_file(journal, journalCopy, error);

    std::string problem;
    OpenResult result = Open(problem);
    if (result != OpenResult::Damaged) std::filesystem::remove(journalCopy, error);
    if (result == OpenResult::Unavailable) {
        Close();
        spdlog::warn("Settings: cannot open {} ({}); settings are kept in memory only", _file.string(),
                     problem);
        return;
    }
    if (result == OpenResult::Ok) return;

    Close();
    Reset();
    std::optional<std::filesystem::path> aside = MoveAside();
    if (!aside) {
        spdlog::warn("Settings: {} is damaged ({}) and cannot be moved aside; settings are kept in "
                     "memory only",
                     _file.string(), problem);
        return;
    }
    spdlog::warn("Settings: {} is damaged ({}); moved it to {} and started a fresh store", _file.string(),
                 problem, aside->string());

    std::string freshProblem;
    if (Open(freshProblem) != OpenResult::Ok) {
        Close();
        Reset();
        spdlog::warn("Settings: cannot create {} ({}); settings are kept in memory only", _file.string(),
                     freshProblem);
    }
}

SqliteSettings::~SqliteSettings() {
    if (_db) sqlite3_busy_timeout(_db, kCloseBusyTimeoutMs);
    Flush();
    Close();
}

SqliteSettings::OpenResult SqliteSettings::Open(std::string& problem) {
    const bool existed = Exists(_file);
    const std::uintmax_t walBytes = SizeOf(_file.string() + "-wal");
    int code = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int failure) {
        problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(failure);
        // A file that exists but cannot be opened at all is treated like a damaged one.
        bool damaged = IsDamage(failure) || (existed && (failure & 0xff) == SQLITE_CANTOPEN);
        return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    if (code != SQLITE_OK) return failed(code);
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kOpenBusyTimeoutMs);
    // Until the file has passed the checks, closing must not fold a WAL into it (or delete the WAL):
    // a damaged file is moved aside exactly as it was found.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read: a file that is not a database fails here.
    int version = 0;
    {
        Query query;
        code = sqlite3_prepare_v2(_db, "PRAGMA user_version", -1, &query.statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(query.statement);
        if (code != SQLITE_ROW) return failed(code);
        version = sqlite3_column_int(query.statement, 0);
    }
    {
        Query query;
        // The full check: the quick one does not see keys out of order, after which lookups miss rows.
        code = sqlite3_prepare_v2(_db, "PRAGMA integrity_check(1)", -1, &query.statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(query.statement);
        if (code != SQLITE_ROW) return failed(code);
        std::string verdict = Text(query.statement, 0);
        if (verdict != "ok") {
            problem = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }

    const bool readOnly = sqlite3_db_readonly(_db, "main") == 1;
    if (version == 0) {
        if (readOnly) {
            problem = "the file is read-only";
            return OpenResult::Unavailable;
        }
        OpenResult created = CreateSchema(problem);
        if (created != OpenResult::Ok) return created;
    } else if (version != kSchemaVersion) {
        problem = "unknown schema version " + std::to_string(version);
        return OpenResult::Damaged;
    }

    OpenResult loaded = LoadRows(problem);
    if (loaded != OpenResult::Ok) return loaded;

    if (readOnly) {
        // Keep what was read, but never pretend changes are saved.
        FreeBadRows();
        sqlite3_close_v2(_db);
        _db = nullptr;
        spdlog::warn("Settings: {} is read-only; changes are kept in memory only", _file.string());
        return OpenResult::Ok;
    }

    // WAL keeps every committed transaction across a killed process without a sync per commit. A
    // size limit of 0 trims the log back to its live frames at the first commit after it restarts,
    // so a log longer than its readable frames means a save was cut short or damaged.
    code = sqlite3_exec(
        _db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 0", nullptr,
        nullptr, nullptr);
    if (code != SQLITE_OK) return failed(code);
    WarnOfLostLog(walBytes);
    Checkpoint();
    ResetBadRows();

    for (int i = 0; i < StatementCount; ++i) {
        code = sqlite3_prepare_v3(_db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &_statements[i],
                                  nullptr);
        if (code != SQLITE_OK) return failed(code);
    }
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(_db, kFrameBusyTimeoutMs);
    return OpenResult::Ok;
}

void SqliteSettings::WarnOfLostLog(std::uintmax_t walBytes) {
    if (walBytes <= kWalHeaderBytes) return;
    int frames = -1;
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr) != SQLITE_OK ||
        frames < 0)
        return;
    int pageSize = 0;
    {
        Query query;
        if (sqlite3_prepare_v2(_db, "PRAGMA page_size", -1, &query.statement, nullptr) == SQLITE_OK &&
            sqlite3_step(query.statement) == SQLITE_ROW)
            pageSize = sqlite3_column_int(query.statement, 0);
    }
    if (pageSize <= 0) return;
    const std::uintmax_t frameBytes = kWalFrameHeaderBytes + static_cast<std::uintmax_t>(pageSize);
    const std::uintmax_t written = (walBytes - kWalHeaderBytes + frameBytes - 1) / frameBytes;
    if (written <= static_cast<std::uintmax_t>(frames)) return;
    spdlog::warn("Settings: the log of {} ends in {} unreadable page(s), a save cut short or damaged; the "
                 "progress they held is lost, what was saved before them is kept",
                 _file.string(), written - static_cast<std::uintmax_t>(frames));
}

void SqliteSettings::Checkpoint() {
    // Every save goes into the main file at once and the log is emptied: a phone kills the game
    // rather than closing it, so a log left to grow would hold all progress since the first start,
    // and losing it (or finding it damaged) would lose all of that.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteSettings::ResetBadRows() {
    if (_badRows.empty()) return;
    Query query;
    // By the bytes of the key: damage may have left a key that is no text.
    if (sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE CAST(key AS BLOB) = CAST(?1 AS BLOB)", -1,
                           &query.statement, nullptr) == SQLITE_OK) {
        for (sqlite3_value* key : _badRows) {
            sqlite3_bind_value(query.statement, 1, key);
            sqlite3_step(query.statement);
            sqlite3_reset(query.statement);
        }
    }
    Checkpoint();
    FreeBadRows();
}

void SqliteSettings::FreeBadRows() {
    for (sqlite3_value* key : _badRows)
        sqlite3_value_free(key);
    _badRows.clear();
}

SqliteSettings::OpenResult SqliteSettings::CreateSchema(std::string& problem) {
    // A version of 0 is a new, empty file; anything already in it was not written by this store.
    {
        Query query;
        int code =
            sqlite3_prepare_v2(_db, "SELECT count(*) FROM sqlite_schema", -1, &query.statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(query.statement);
        if (code != SQLITE_ROW) {
            problem = sqlite3_errmsg(_db);
            return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
        }
        if (sqlite3_column_int(query.statement, 0) != 0) {
            problem = "unknown schema (no schema version)";
            return OpenResult::Damaged;
        }
    }
    const std::string sql = "BEGIN IMMEDIATE;"
                            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "value) WITHOUT ROWID;"
                            "PRAGMA user_version = " +
                            std::to_string(kSchemaVersion) + ";COMMIT";
    int code = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

SqliteSettings::OpenResult SqliteSettings::LoadRows(std::string& problem) {
    Query query;
    int code =
        sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM settings", -1, &query.statement, nullptr);
    if (code != SQLITE_OK) {
        // A missing table or column under our schema version means the file is not what we wrote.
        problem = std::string("unreadable table: ") + sqlite3_errmsg(_db);
        return (code & 0xff) == SQLITE_ERROR || IsDamage(code) ? OpenResult::Damaged
                                                               : OpenResult::Unavailable;
    }
    while ((code = sqlite3_step(query.statement)) == SQLITE_ROW) {
        sqlite3_stmt* row = query.statement;
        const int valueType = sqlite3_column_type(row, 2);
        bool valid =
            sqlite3_column_type(row, 0) == SQLITE_TEXT && sqlite3_column_type(row, 1) == SQLITE_INTEGER;
        std::string key = Text(row, 0);
        if (valid) {
            switch (sqlite3_column_int64(row, 1)) {
            case kStoredInt: {
                sqlite3_int64 value = sqlite3_column_int64(row, 2);
                valid = valueType == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
                        value <= std::numeric_limits<int>::max();
                if (valid) Load(std::move(key), Value(std::in_place_type<int>, static_cast<int>(value)));
                break;
            }
            case kStoredFloat: {
                // SQLite stores NaN as NULL.
                double value = valueType == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                        : sqlite3_column_double(row, 2);
                valid = (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL) &&
                        !(std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max());
                if (valid) Load(std::move(key), Value(std::in_place_type<float>, static_cast<float>(value)));
                break;
            }
            case kStoredString:
                valid = valueType == SQLITE_TEXT;
                if (valid) Load(std::move(key), Value(std::in_place_type<std::string>, Text(row, 2)));
                break;
            default:
                valid = false;
            }
        }
        if (!valid) {
            // One bad value costs only its own key: it reads as its default from now on.
            spdlog::warn(
                "Settings: the stored value of '{}' in {} cannot be read; it is reset to its default",
                Printable(Text(row, 0)), _file.string());
            _badRows.push_back(sqlite3_value_dup(sqlite3_column_value(row, 0)));
        }
    }
    if (code != SQLITE_DONE) {
        problem = sqlite3_errmsg(_db);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

std::optional<std::filesystem::path> SqliteSettings::MoveAside() const {
    const std::string base = _file.string() + ".damaged-" + Timestamp(_clock ? _clock() : std::time(nullptr));
    std::string target = base;
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* suffix : kSiblings)
            if (Exists(name + suffix)) return true;
        return false;
    };
    for (int counter = 1; taken(target); ++counter)
        target = base + "-" + std::to_string(counter);

    std::error_code error;
    std::filesystem::rename(_file, target, error);
    if (error) return std::nullopt;
    // A leftover journal or WAL beside the fresh file would be replayed into it, so one with content
    // goes along with the damaged file; empty ones and the shared-memory index are only removed.
    // The journal as it was before the open touched it.
    const std::filesystem::path journalCopy = _file.string() + kJournalCopy;
    if (Exists(journalCopy)) {
        std::filesystem::rename(journalCopy, target + "-journal", error);
        if (error) return std::nullopt;
    }
    for (const char* suffix : kSiblings) {
        std::filesystem::path sibling = _file.string() + suffix;
        if (!Exists(sibling)) continue;
        const bool keep =
            std::string_view(suffix) != "-shm" && !Exists(target + suffix) && SizeOf(sibling) > 0;
        if (keep) std::filesystem::rename(sibling, target + suffix, error);
        if (!keep || error) std::filesystem::remove(sibling, error);
        if (error) return std::nullopt;
    }
    return std::filesystem::path(target);
}

bool SqliteSettings::Run(Statement statement) {
    sqlite3_stmt* prepared = _statements[statement];
    int code = sqlite3_step(prepared);
    sqlite3_reset(prepared);
    sqlite3_clear_bindings(prepared);
    return code == SQLITE_DONE;
}

bool SqliteSettings::Commit(bool clearAll, std::span<const Change> changes) {
    if (!_db) return true; // memory only: the cache is all there is

    bool ok = Run(Begin);
    if (ok && clearAll) ok = Run(Clear);
    for (std::size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& change = changes[i];
        if (!change.value) {
            sqlite3_stmt* remove = _statements[Remove];
            sqlite3_bind_text64(remove, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
            ok = Run(Remove);
            continue;
        }
        sqlite3_stmt* upsert = _statements[Upsert];
        sqlite3_bind_text64(upsert, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* i32 = std::get_if<int>(change.value)) {
            sqlite3_bind_int(upsert, 2, kStoredInt);
            sqlite3_bind_int(upsert, 3, *i32);
        } else if (const float* f32 = std::get_if<float>(change.value)) {
            sqlite3_bind_int(upsert, 2, kStoredFloat);
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f32));
        } else {
            const std::string& text = std::get<std::string>(*change.value);
            sqlite3_bind_int(upsert, 2, kStoredString);
            sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        ok = Run(Upsert);
    }
    if (ok) ok = Run(End);

    if (!ok) {
        if (!_failing) {
            if ((sqlite3_extended_errcode(_db) & 0xff) == SQLITE_BUSY)
                spdlog::warn("Settings: {} is locked by another program; saving is retried on later frames",
                             _file.string());
            else
                spdlog::warn("Settings: saving to {} failed ({}); will retry", _file.string(),
                             sqlite3_errmsg(_db));
        }
        _failing = true;
        if (!sqlite3_get_autocommit(_db)) Run(Rollback);
        return false;
    }
    Checkpoint();
    if (_failing) spdlog::info("Settings: saving to {} works again", _file.string());
    _failing = false;
    return true;
}

void SqliteSettings::Close() {
    FreeBadRows();
    for (sqlite3_stmt*& statement : _statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

} // namespace Engine
