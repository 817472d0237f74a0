/*
 * Exercises the settings store's bookkeeping without a database: typed reads with defaults, the
 * dirty state, and what a flush passes on. Tests that only read back values use MemorySettings,
 * while those about saving use RecordingSettings, whose Commit turns the changes it is handed into
 * lines of text. A setter or delete marks the store dirty, Flush passes the pending changes to
 * Commit, and a Commit that returns false leaves them pending for the next Flush. Expected lines
 * are in key order, not in the order of the calls.
 */
#include "platform/settings/SettingsStore.h"
#include "platform/settings/MemorySettings.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Kind = SettingsStore::Kind;

// A backend that writes each commit down as text and can be told to fail.
class RecordingSettings final : public SettingsStore {
public:
    // Holds one inner list per successful commit, so its size counts the flushes that wrote
    // something.
    std::vector<std::vector<std::string>> commits;
    bool fail = false;

protected:
    bool Commit(bool clearAll, std::span<const Change> changes) override {
        // Refusing before the list grows means a failed attempt leaves no entry, so the retry test
        // can expect exactly one commit.
        if (fail) return false;
        std::vector<std::string>& lines = commits.emplace_back();
        // The clear goes ahead of the changes, so a key set after DeleteAll is listed below it:
        // "clear", then "after int 2".
        if (clearAll) lines.push_back("clear");
        for (const Change& change : changes) {
            std::string line(change.key);
            // A null value marks a deletion. It has to be tested first, because get_if on a null
            // pointer yields null and the last branch would then dereference it.
            if (!change.value)
                line += " deleted";
            else if (const int* i = std::get_if<int>(change.value))
                line += " int " + std::to_string(*i);
            else if (const float* f = std::get_if<float>(change.value))
                line += " float " + std::to_string(*f);
            else
                line += " string " + std::get<std::string>(*change.value);
            lines.push_back(line);
        }
        return true;
    }
};

TEST(SettingsStore, MissingKeyReadsAsDefault) {
    MemorySettings store;
    EXPECT_EQ(store.GetInt("nothing"), 0);
    EXPECT_EQ(store.GetInt("nothing", 7), 7);
    EXPECT_EQ(store.GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("nothing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("nothing"));
    // Reading with a default must not store that default, or a mere lookup would leave something
    // to save.
    EXPECT_FALSE(store.IsDirty());
}

// Every getter of another kind than the stored one must give its default, not a conversion.
TEST(SettingsStore, ValueOfAnotherKindReadsAsDefault) {
    MemorySettings store;
    store.SetInt("int", 5);
    store.SetFloat("float", 1.5f);
    // The text looks like a number on purpose: GetInt giving -1 below shows that the store does
    // not parse strings.
    store.SetString("string", "12");

    EXPECT_EQ(store.GetInt("int", -1), 5);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");

    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetFloat("float", -1.0f), 1.5f);
    EXPECT_EQ(store.GetString("float", "d"), "d");

    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("string", "d"), "12");

    // Setting another kind replaces the value entirely.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST(SettingsStore, FlushHandsOnlyChangedKeysToTheBackendOnce) {
    RecordingSettings store;
    store.SetInt("b", 1);
    store.SetString("a", "x");
    store.SetInt("b", 2); // overwritten before the flush: one change
    EXPECT_TRUE(store.IsDirty());
    store.Flush();
    EXPECT_FALSE(store.IsDirty());

    store.SetFloat("c", 0.5f);
    store.Flush();
    store.Flush(); // clean: nothing to write

    // Three flushes give two commits, since the last one found nothing pending.
    ASSERT_EQ(store.commits.size(), 2u);
    // The key "b" was set first but is listed second, because changes arrive sorted by key.
    EXPECT_THAT(store.commits[0], ElementsAre("a string x", "b int 2"));
    EXPECT_THAT(store.commits[1], ElementsAre("c float 0.500000"));
}

TEST(SettingsStore, SettingTheStoredValueAgainDoesNotDirty) {
    RecordingSettings store;
    store.SetInt("int", 3);
    store.SetFloat("float", 0.25f);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("zero", 0.0f);
    store.SetString("string", "same");
    store.Flush();

    store.SetInt("int", 3);
    store.SetFloat("float", 0.25f);
    // NaN never equals itself, so a plain == comparison would see a change here and rewrite the
    // key on every set.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("string", "same");
    EXPECT_FALSE(store.IsDirty());

    // Same number, other kind or other sign bit: a real change.
    store.SetFloat("int", 3.0f);
    // The opposite trap to NaN: -0.0f == 0.0f is true, so a plain comparison would miss this
    // change.
    store.SetFloat("zero", -0.0f);
    EXPECT_TRUE(store.IsDirty());
    store.Flush();
    ASSERT_EQ(store.commits.size(), 2u);
    EXPECT_THAT(store.commits[1], ElementsAre("int float 3.000000", "zero float -0.000000"));
}

TEST(SettingsStore, FailedCommitKeepsChangesPendingUntilARetrySucceeds) {
    RecordingSettings store;
    store.SetInt("kept", 1);
    // This also drops the pending "kept", which therefore never reaches the backend: the commit
    // below has only the clear and "after".
    store.DeleteAll();
    store.SetInt("after", 2);
    store.fail = true;
    store.Flush();
    // A second failure in a row shows that a failed flush neither discards the changes nor marks
    // them as saved.
    store.Flush();
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("after"), 2);

    store.fail = false;
    store.Flush();
    EXPECT_FALSE(store.IsDirty());
    ASSERT_EQ(store.commits.size(), 1u);
    EXPECT_THAT(store.commits[0], ElementsAre("clear", "after int 2"));
}

// The browser copies the store's file to IndexedDB after every frame whose flush wrote something.
TEST(SettingsStore, CommitCountRisesOnlyWithAFlushThatWrote) {
    RecordingSettings store;
    store.Flush();
    EXPECT_EQ(store.CommitCount(), 0u);
    store.SetInt("level", 1);
    store.fail = true;
    store.Flush();
    EXPECT_EQ(store.CommitCount(), 0u);
    store.fail = false;
    store.Flush();
    EXPECT_EQ(store.CommitCount(), 1u);
    store.SetInt("level", 1); // the stored value again: nothing to write
    store.Flush();
    EXPECT_EQ(store.CommitCount(), 1u);
    store.DeleteKey("level");
    store.Flush();
    EXPECT_EQ(store.CommitCount(), 2u);
}

TEST(SettingsStore, DeletesReachTheBackend) {
    RecordingSettings store;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Flush();

    store.DeleteKey("missing"); // nothing stored, nothing to write
    EXPECT_FALSE(store.IsDirty());

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    store.Flush();

    store.DeleteKey("b");
    // The value matches the last committed one, yet the pending delete must not survive, nor may
    // the set be skipped as unchanged.
    store.SetInt("b", 2); // deleted then set back: the stored row must still be rewritten
    store.Flush();

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.IsDirty());
    store.Flush();

    ASSERT_EQ(store.commits.size(), 4u);
    EXPECT_THAT(store.commits[1], ElementsAre("a deleted"));
    EXPECT_THAT(store.commits[2], ElementsAre("b int 2"));
    // "b" was still live at DeleteAll, but the clear covers it, so no "b deleted" line follows.
    EXPECT_THAT(store.commits[3], ElementsAre("clear"));
    EXPECT_TRUE(store.Entries().empty());
}

TEST(SettingsStore, EntriesListLiveKeysSortedWithTextAndKind) {
    MemorySettings store;
    store.SetString("b", "text");
    store.SetFloat("a", 0.1f);
    store.SetInt("c", -42);
    store.SetInt("gone", 1);
    // Set and deleted without a flush in between, so the key must leave no trace in the list.
    store.DeleteKey("gone");

    std::vector<SettingsStore::Entry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, Kind::Float);
    EXPECT_EQ(entries[0].text, "0.1"); // shortest text that reads back as the same float
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].kind, Kind::String);
    EXPECT_EQ(entries[1].text, "text");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].kind, Kind::Int);
    EXPECT_EQ(entries[2].text, "-42");
}

} // namespace
} // namespace Engine
