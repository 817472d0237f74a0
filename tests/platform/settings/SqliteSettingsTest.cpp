/*
 * Runs the SQLite-backed store against real files and checks what survives closing, a kill, damage
 * and locks. The fixture gives each test its own folder and captures the log, so a test can
 * compare the store's values, the files on disk and the warnings. Most tests write through a store
 * or a raw SQLite connection, alter the file while no store has it open, then open a new store and
 * look at what it kept. Scopes matter throughout: a store's destructor saves pending changes, so
 * inner blocks decide when the file is complete.
 */
#include "platform/settings/SqliteSettings.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Kind = SettingsStore::Kind;

// Gives an empty string if the file cannot be opened, so a missing file shows up as a mismatch
// wherever content is expected. Binary mode keeps the bytes exact.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are there for the next open.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, the way another process would see it.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts rows through a separate read-only connection, so it sees only what was committed and
// never creates the file. The result stays -1 if the file cannot be opened or has no settings
// table, which keeps that apart from an empty table's 0.
int RawRowCount(const fs::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT count(*) FROM settings",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::stoi(values[0]);
                // Zero tells sqlite3_exec to go on; any other value would abort the query.
                return 0;
            },
            &count, nullptr);
    }
    // The handle is closed after a failed open too, since SQLite may hand one back even then;
    // closing null does nothing.
    sqlite3_close(db);
    return count;
}

// One fixed second for the store's clock, so a damaged file's name is known.
constexpr std::time_t kMoment = 1767323045;

// A moment as the damaged file's name shows it: local time, YYYYMMDD-HHMMSS.
std::string LocalStamp(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    // strftime returns the length without the terminator, here 15 characters, and the string takes
    // exactly that many from the buffer.
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local));
}

// Each test gets an empty folder and sees what the store wrote to the engine log.
class SqliteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name together keep test runs going on at the same time out
        // of each other's folders.
        _dir = fs::temp_directory_path() / ("morvane-settings-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _file = _dir / "settings.db";

        // The default logger is shared by the whole process, so the old one is kept here and put
        // back in TearDown.
        _previousLogger = spdlog::default_logger();
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(_log);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }

    void TearDown() override {
        // The capturing sink refers to _log, so it must stop being the default logger before the
        // fixture and its stream are destroyed.
        spdlog::set_default_logger(_previousLogger);
        // With an error code the cleanup cannot throw, so a folder that will not go away does not
        // fail the test.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // Lists only the main damaged files. Their moved logs start with the same name, so without the
    // suffix checks one incident could count as two.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(_dir)) {
            std::string name = item.path().filename().string();
            if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm") && !name.ends_with("-journal"))
                found.push_back(item.path());
        }
        return found;
    }

    // A real store file with enough rows to span many pages.
    void WriteLargeStore() {
        // There is no Flush here: the rows are written when the store is destroyed at the end of
        // the function, so the file is closed and complete on return.
        SqliteSettings store(_file);
        // The values alone come to 400 * 120 = 48,000 bytes. The letter follows the index, so row
        // 7 holds 120 times 'h', since 7 % 26 is 7.
        for (int i = 0; i < 400; ++i)
            store.SetString("Unlock_Random_Cost_" + std::to_string(i), std::string(120, char('a' + i % 26)));
    }

    // After damage: the old bytes are kept under the damaged name, the warning names both paths and a
    // fresh, working store sits at the original path.
    void ExpectMovedAsideAndFresh(const std::string& originalBytes) {
        // Call this with no store open on the file, and with originalBytes read before the damaged
        // file was first opened, because that open moves it away.
        std::vector<fs::path> damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(ReadFile(damaged[0]), originalBytes);
        EXPECT_THAT(damaged[0].filename().string(),
                    ::testing::MatchesRegex(R"(settings\.db\.damaged-[0-9]{8}-[0-9]{6})"));
        EXPECT_THAT(_log.str(), HasSubstr("warn"));
        EXPECT_THAT(_log.str(), HasSubstr(_file.string()));
        EXPECT_THAT(_log.str(), HasSubstr(damaged[0].string()));
        {
            SqliteSettings fresh(_file);
            EXPECT_TRUE(fresh.IsPersistent());
            EXPECT_TRUE(fresh.Entries().empty());
            fresh.SetInt("/Gems.currency", 5);
        }
        // Reading the value through a second store proves that it came from the file, not from the
        // first store's memory.
        SqliteSettings reopened(_file);
        EXPECT_EQ(reopened.GetInt("/Gems.currency"), 5);
        // Still one: opening the fresh file twice more must not move it aside as well.
        EXPECT_EQ(DamagedFiles().size(), 1u);
    }

    fs::path _dir;
    fs::path _file;
    // The log sink writes into this stream by reference; tests clear it between cases to tie a
    // warning to one of them.
    std::ostringstream _log;
    std::shared_ptr<spdlog::logger> _previousLogger;
};

struct StoredCase {
    // A std::string and not a C string, because one of the keys contains a null character.
    std::string key;
    std::variant<int, float, std::string> value;
};

std::vector<StoredCase> OddCases() {
    using std::string_literals::operator""s;
    // The s suffix keeps the full length of a literal: "nul\0inside"s has ten characters, while a
    // plain literal would end after "nul".
    return {
        {"/Gems.currency", 1250},
        {"LevelCompleted3", std::numeric_limits<int>::min()},
        {"Unlock_Random_Cost_0_1", std::numeric_limits<int>::max()},
        {"it's \"quoted\"", "O'Brien said \"hi\""s},
        {"'); DROP TABLE settings; --", "'); DROP TABLE settings; --"s},
        {"", ""s},
        {"  spaced key\n\t", 0.1f},
        {"ключ 鍵 🔑", "значение 値 ✓"s},
        {"nul\0inside"s, "a\0b"s},
        {"%s %d ?1 :name", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"long", std::string(100000, 'x')},
    };
}

TEST_F(SqliteSettingsTest, ValuesOfEveryKindSurviveReopen) {
    const fs::path nested = _dir / "not" / "yet" / "there" / "settings.db";
    const std::vector<StoredCase> cases = OddCases();
    {
        // None of the parent folders exist yet, so the store has to create them to be persistent.
        SqliteSettings store(nested);
        ASSERT_TRUE(store.IsPersistent());
        for (const StoredCase& c : cases) {
            if (const int* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
            if (const float* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
            if (const std::string* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
        }
    }
    SqliteSettings store(nested);
    // Equal counts show that no two odd keys were merged, for instance by trimming spaces or
    // cutting at a null character.
    EXPECT_EQ(store.Entries().size(), cases.size());
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(store.HasKey(c.key));
        if (const int* i = std::get_if<int>(&c.value)) {
            // The default 99 is not among the stored numbers, so a lost value cannot pass as a
            // correct one.
            EXPECT_EQ(store.GetInt(c.key, 99), *i);
        } else if (const float* f = std::get_if<float>(&c.value)) {
            float read = store.GetFloat(c.key, 99.0f);
            if (std::isnan(*f))
                EXPECT_TRUE(std::isnan(read));
            else
                EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f));
        } else {
            EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
        }
    }
    EXPECT_FALSE(store.IsDirty());
    // An empty log shows that no row was reset and nothing was reported as damaged.
    EXPECT_EQ(_log.str(), "");
}

TEST_F(SqliteSettingsTest, OnlyFlushAndCloseWriteTheFile) {
    {
        SqliteSettings store(_file);
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "3");
        // Zero and not -1: opening the store has already created the file and its table, while the
        // three values exist only in memory.
        EXPECT_EQ(RawRowCount(_file), 0);
        store.Flush();
        EXPECT_EQ(RawRowCount(_file), 3);

        store.SetInt("d", 4);
        EXPECT_EQ(RawRowCount(_file), 3);
    }
    EXPECT_EQ(RawRowCount(_file), 4);
    SqliteSettings reopened(_file);
    EXPECT_EQ(reopened.GetInt("d"), 4);
}

TEST_F(SqliteSettingsTest, DeletesPersist) {
    {
        SqliteSettings store(_file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.Flush();
        // Left pending on purpose, so that closing the store is what has to save the delete.
        store.DeleteKey("a");
    }
    {
        SqliteSettings store(_file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // The clear and the new key go out in the same save, so the clear must be applied first or
        // "d" would be lost with the rest.
        store.DeleteAll();
        store.SetString("d", "after");
    }
    SqliteSettings store(_file);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetString("d"), "after");
}

// A kill between frames loses at most what was set since the last flush, and never the file.
TEST_F(SqliteSettingsTest, KilledProcessKeepsFlushedChanges) {
    // The block runs in a child process, which leaves this one alive to open the file afterwards.
    // SIGKILL runs no destructors, so the save at close does not happen and only the explicit
    // Flush counts.
    EXPECT_EXIT(
        {
            SqliteSettings store(_file);
            for (int i = 0; i < 200; ++i)
                store.SetInt("LevelCompleted" + std::to_string(i), i);
            store.Flush();
            store.SetInt("LevelCompleted0", -1);
            store.SetInt("unflushed", 1);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    SqliteSettings store(_file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(store.Entries().size(), 200u);
    // The flushed 0 must be back, neither the later -1 nor the default -5 that would mean a lost
    // row.
    EXPECT_EQ(store.GetInt("LevelCompleted0", -5), 0);
    EXPECT_EQ(store.GetInt("LevelCompleted199"), 199);
    EXPECT_FALSE(store.HasKey("unflushed"));
}

// A leftover log beside the fresh file would be replayed into it, so one with content goes along with
// the damaged file; an empty one, and the shared-memory index, which the next open rebuilds, are
// only removed.
TEST_F(SqliteSettingsTest, DamagedFileIsMovedAsideWithItsLeftovers) {
    const struct {
        const char* suffix;
        std::string content;
        bool keptWithTheDamagedFile;
    } cases[] = {
        {"-wal", "stale wal", true}, {"-wal", "", false},          {"-journal", "stale journal", true},
        {"-journal", "", false},     {"-shm", "stale shm", false}, {"-shm", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + (c.content.empty() ? " empty" : " with content"));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        std::string garbage(8192, '\0');
        // A fixed seed gives the same garbage on every run, so a failure can be repeated.
        std::mt19937 random(7);
        for (char& byte : garbage)
            byte = static_cast<char>(random());
        WriteFile(_file, garbage);
        WriteFile(_file.string() + c.suffix, c.content);
        {
            // The injected clock makes the damaged file's name predictable, so the moved log can
            // be looked up by its exact path.
            SqliteSettings store(_file, [] { return kMoment; });
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
        }
        const fs::path damaged = _dir / ("settings.db.damaged-" + LocalStamp(kMoment));
        EXPECT_EQ(ReadFile(damaged), garbage);
        // The suffix comes after the whole damaged name, so SQLite would still pair the moved log
        // with its database.
        const fs::path movedSibling = damaged.string() + c.suffix;
        EXPECT_EQ(fs::exists(movedSibling), c.keptWithTheDamagedFile);
        if (c.keptWithTheDamagedFile) {
            EXPECT_EQ(ReadFile(movedSibling), c.content);
        }
        const fs::path leftover = _file.string() + c.suffix;
        // The fresh store may have a file of its own at this path, so mere existence is fine; only
        // the stale bytes still being there is a failure.
        EXPECT_FALSE(fs::exists(leftover) && !c.content.empty() && ReadFile(leftover) == c.content)
            << "the stale file stayed beside the fresh store";
        ExpectMovedAsideAndFresh(garbage);
    }
}

// Real databases damaged in different ways; each must be noticed at open, not later.
TEST_F(SqliteSettingsTest, DamagedDatabaseIsMovedAside) {
    struct Damage {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // path of a closed store file.
        void (*apply)(const fs::path& file);
    };
    const Damage damages[] = {
        {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"pages overwritten",
         [](const fs::path& file) {
             std::string bytes = ReadFile(file);
             // Spoils every seventh byte from offset 8192 up to 24576, so the header stays valid
             // and a check of the first bytes alone would not notice.
             for (std::size_t i = 4096 * 2; i < bytes.size() && i < 4096 * 6; i += 7)
                 bytes[i] = static_cast<char>(0xA5);
             WriteFile(file, bytes);
         }},
        {"header overwritten",
         [](const fs::path& file) {
             std::string bytes = ReadFile(file);
             // The replacement is also 16 bytes long, the length of SQLite's opening signature, so
             // nothing after it shifts.
             bytes.replace(0, 16, "not a database!!");
             WriteFile(file, bytes);
         }},
        {"unknown schema version", [](const fs::path& file) { RawExec(file, "PRAGMA user_version = 7"); }},
        {"foreign tables without version",
         [](const fs::path& file) {
             // A new SQLite file has version 0 too, so the version alone would make this look
             // empty; the foreign table is what gives it away.
             RawExec(file, "DROP TABLE settings; PRAGMA user_version = 0; CREATE TABLE other(x)");
         }},
        {"table missing", [](const fs::path& file) { RawExec(file, "DROP TABLE settings"); }},
        // One flipped byte in a key leaves the keys out of order: lookups then miss rows.
        {"keys out of order",
         [](const fs::path& file) {
             std::string bytes = ReadFile(file);
             // Takes the last copy of the key in the file and changes only its first letter, so
             // the page stays well formed but 'Z' now stands among keys starting with 'U'.
             const auto at = bytes.rfind("Unlock_Random_Cost_150");
             ASSERT_NE(at, std::string::npos);
             bytes[at] = 'Z';
             WriteFile(file, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Without this, the warning of an earlier case could satisfy the checks of this one.
        _log.str("");
        WriteLargeStore();
        damage.apply(_file);
        // Read after the damage but before the next open, which moves the file: these are the
        // bytes the moved file must hold.
        const std::string bytes = ReadFile(_file);
        {
            SqliteSettings store(_file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
        }
        ExpectMovedAsideAndFresh(bytes);
    }
}

// Two damaged files within one second keep distinct names: the second gets a counter.
TEST_F(SqliteSettingsTest, RepeatedDamageInOneSecondKeepsEveryDamagedFile) {
    const auto clock = [] { return kMoment; };
    WriteFile(_file, "first garbage that is long enough to be a header..........................");
    { SqliteSettings store(_file, clock); }
    WriteFile(_file, "second garbage that is long enough to be a header.........................");
    { SqliteSettings store(_file, clock); }
    const std::string base = "settings.db.damaged-" + LocalStamp(kMoment);
    EXPECT_EQ(ReadFile(_dir / base),
              "first garbage that is long enough to be a header..........................");
    // The first file keeps the plain name and its content, so the second move must not overwrite
    // it.
    EXPECT_EQ(ReadFile(_dir / (base + "-1")),
              "second garbage that is long enough to be a header.........................");
    EXPECT_EQ(DamagedFiles().size(), 2u);
}

// A bad row costs only its own key: every other key stays, and the bad one reads as its default
// from then on, with a warning that names it.
TEST_F(SqliteSettingsTest, BadRowsAreResetOneByOne) {
    // Each row gives key, kind and value. The out-of-range cases are 1099511627776, which is 2 to
    // the power 40, and 1e300, far above the largest float of about 3.4e38. The blob key is shown
    // with its bytes escaped, so the warning stays readable.
    const struct {
        const char* name;
        const char* row;
        const char* shown; // the key as the warning names it
    } cases[] = {
        {"unknown kind", "('bad', 9, 1)", "bad"},
        {"int beyond 32 bits", "('bad', 0, 1099511627776)", "bad"},
        {"text in an int", "('bad', 0, 'twelve')", "bad"},
        {"text in a float", "('bad', 1, 'half')", "bad"},
        {"float beyond a float", "('bad', 1, 1e300)", "bad"},
        {"number in a string", "('bad', 2, 12)", "bad"},
        {"key that is no text", "(x'00ff', 0, 1)", "\\x00\\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _log.str("");
        WriteLargeStore();
        // Written through raw SQL, since the typed setters could not produce such rows.
        RawExec(_file, std::string("INSERT INTO settings VALUES") + c.row);
        {
            SqliteSettings store(_file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(DamagedFiles().empty());
            // Exactly the 400 good rows: the bad one is neither listed nor a reason to drop
            // others.
            EXPECT_EQ(store.Entries().size(), 400u);
            EXPECT_EQ(store.GetInt("bad", -1), -1);
            EXPECT_EQ(store.GetString("Unlock_Random_Cost_7"), std::string(120, 'h'));
        }
        EXPECT_THAT(_log.str(), HasSubstr("warn"));
        EXPECT_THAT(_log.str(), HasSubstr(std::string("'") + c.shown + "'"));
        // Cleared so that the silence checked below belongs to the second open alone.
        _log.str("");
        SqliteSettings reopened(_file);
        EXPECT_EQ(reopened.Entries().size(), 400u);
        EXPECT_EQ(_log.str(), "") << "the bad row is gone from the file";
    }
}

// A phone kills the game without warning, every time: the log then never gets folded into the main
// file at close. Losing the log (or finding it damaged) must cost at most the last save.
TEST_F(SqliteSettingsTest, ALostOrDamagedLogCostsAtMostTheLastSave) {
    const struct {
        const char* name;
        void (*apply)(const fs::path& wal);
    } damages[] = {
        {"lost", [](const fs::path& wal) { fs::remove(wal); }},
        {"zeroed", [](const fs::path& wal) { WriteFile(wal, std::string(fs::file_size(wal), '\0')); }},
        {"garbage", [](const fs::path& wal) { WriteFile(wal, std::string(40000, 'g')); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const fs::path killed = _dir / "killed.db";
        {
            SqliteSettings store(_file);
            for (int level = 0; level < 10; ++level) {
                store.SetInt("LevelCompleted" + std::to_string(level), 1);
                // One flush per level makes ten separate saves, so "the last save" is level 9
                // alone.
                store.Flush();
            }
            // What a kill leaves on the disk: the files as they are while the store is open.
            for (const char* suffix : {"", "-wal"})
                if (fs::exists(_file.string() + suffix))
                    fs::copy_file(_file.string() + suffix, killed.string() + suffix);
            // Makes sure there is a log to damage: file_size in the "zeroed" case would throw if
            // the file did not exist.
            if (!fs::exists(killed.string() + "-wal")) WriteFile(killed.string() + "-wal", "");
        }
        damage.apply(killed.string() + "-wal");
        SqliteSettings store(killed);
        EXPECT_TRUE(store.IsPersistent());
        // Stops before level 9, the last save, which is allowed to be lost. Levels 0 to 8 must
        // read 1, while a missing key would give 0.
        for (int level = 0; level < 9; ++level)
            EXPECT_EQ(store.GetInt("LevelCompleted" + std::to_string(level)), 1) << level;
    }
}

// A log that holds saves but cannot be read back has lost progress: that is said, not hidden.
TEST_F(SqliteSettingsTest, ADamagedLogIsWarnedAbout) {
    { SqliteSettings store(_file); }
    // Five saves that stay in the log, copied as a kill would leave them.
    const fs::path intactCopy = _dir / "intact.db", damagedCopy = _dir / "damaged.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the inserts stay in the log and do not reach the main file.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    // No transaction is open, so each insert commits by itself and the log holds five separate
    // saves.
    for (int level = 0; level < 5; ++level)
        sqlite3_exec(
            db, ("INSERT INTO settings VALUES('LevelCompleted" + std::to_string(level) + "', 0, 1)").c_str(),
            nullptr, nullptr, nullptr);
    // Copied while the connection is open, since closing the last one would fold the log in and
    // delete it.
    for (const fs::path& copy : {intactCopy, damagedCopy})
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(_file.string() + suffix, copy.string() + suffix);
    sqlite3_close(db);

    {
        // The control case: it shows that copying loses nothing and that reading back a good log
        // causes no warning.
        SqliteSettings intact(intactCopy);
        EXPECT_EQ(intact.Entries().size(), 5u);
        EXPECT_EQ(_log.str(), "");
    }
    std::string wal = ReadFile(damagedCopy.string() + "-wal");
    // Flips one bit in the middle of the log. Frame checksums build on the earlier ones, so replay
    // stops at the damaged frame and the saves from there on are lost.
    wal[wal.size() / 2] = static_cast<char>(wal[wal.size() / 2] ^ 0x40);
    WriteFile(damagedCopy.string() + "-wal", wal);
    SqliteSettings damaged(damagedCopy);
    EXPECT_LT(damaged.Entries().size(), 5u);
    EXPECT_THAT(_log.str(), HasSubstr("warn"));
    EXPECT_THAT(_log.str(), HasSubstr("lost"));
    EXPECT_THAT(_log.str(), HasSubstr(damagedCopy.string()));
}

TEST_F(SqliteSettingsTest, UnusableLocationKeepsWorkingInMemory) {
    WriteFile(_dir / "plainfile", "x");
    // A regular file stands where the folder should be, so neither the folder nor the database can
    // be created.
    SqliteSettings store(_dir / "plainfile" / "settings.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_THAT(_log.str(), HasSubstr("warn"));
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    store.Flush();
    // Without a file there is nothing to retry, so a flush must count as done or the store would
    // stay dirty for good.
    EXPECT_FALSE(store.IsDirty());
}

// Another writer holding the file makes a flush fail; the changes must wait, not vanish.
TEST_F(SqliteSettingsTest, FailedSaveStaysPendingAndRetries) {
    SqliteSettings store(_file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once without changing anything, so the store can still be read but
    // its save cannot start.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("a", 1);
    store.Flush();
    store.Flush();
    EXPECT_TRUE(store.IsDirty());
    EXPECT_THAT(_log.str(), HasSubstr("warn"));
    // The first and the last match are at the same place, so the word occurs once; the check above
    // rules out that both searches found nothing.
    EXPECT_EQ(_log.str().find("warn"), _log.str().rfind("warn")); // reported once, not every frame

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Flush();
    EXPECT_FALSE(store.IsDirty());
    // Counted through another connection while the store is still open, so the retry itself must
    // have committed the row.
    EXPECT_EQ(RawRowCount(_file), 1);
}

// A locked file must not cost every frame a wait: a flush that cannot get the lock gives up at once
// and the changes wait for a later frame. (A hundred waits of even 10 ms would take a second.)
TEST_F(SqliteSettingsTest, ALockedStoreDoesNotHoldUpTheFrame) {
    SqliteSettings store(_file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 100; ++frame) {
        // A new value each time keeps every flush busy: setting the same one again would leave no
        // new change to save.
        store.SetInt("frame", frame);
        store.Flush();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Half a second for 100 flushes allows 5 ms each on average, so even a short wait for the lock
    // would exceed it.
    EXPECT_LT(seconds, 0.5);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_THAT(_log.str(), HasSubstr("locked"));
    EXPECT_EQ(_log.str().find("warn"), _log.str().rfind("warn"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone, an ordinary flush is enough; a hundred failures must not make the
    // store give up saving.
    store.Flush();
    EXPECT_FALSE(store.IsDirty());
}

} // namespace
} // namespace Engine
