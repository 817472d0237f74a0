/*
 * Checks which callbacks an event calls when its list changes, above all during a raise. A raise
 * works on the list as it stood when it began, so additions and removals show only in raises that
 * start later. Most tests log calls in a vector or counter and compare them after each raise.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::Event;
using Engine::Subscription;

TEST(EventTest, RaisingAnEmptyEventDoesNothing) {
    Event<int> e;
    e.Raise(1);
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, CallbacksRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> calls;
    e.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    e.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    e.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, ACallbackRemovedDuringARaiseIsStillCalledInIt) {
    Event<> e;
    std::vector<char> calls;
    Subscription second;
    // The id is captured by reference because second is only assigned after this callback is
    // added.
    e.Add([&] {
        calls.push_back('a');
        e.Remove(second);
    });
    second = e.Add([&] { calls.push_back('b'); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a'})) << "gone from the next raise";
}

TEST(EventTest, ACallbackAddedDuringARaiseWaitsForTheNextOne) {
    Event<> e;
    int late = 0;
    // Each raise adds one more callback, and the second raise calls only the one added by the
    // first, so late is 1.
    e.Add([&] { e.Add([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, NestedRaiseSkipsWhatWasRemovedBeforeItBegan) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription victim;
    e.Add([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only the outer raise, at depth 0, raises again; this ends the recursion.
        if (depth == 0) {
            e.Remove(victim);
            e.Raise(1);
        }
    });
    victim = e.Add([&](int depth) { calls.push_back("victim" + std::to_string(depth)); });
    e.Raise(0);
    // The inner raise began after the removal; the outer one had already fixed its list.
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "victim0"}));
}

TEST(EventTest, RemovingByOwnerAndScopedSubscription) {
    Event<> e;
    int owned = 0, scoped = 0, other = 0;
    // Only its address is used, as the owner's identity.
    int ownerTag;
    e.Add([&] { ++owned; }, &ownerTag);
    e.Add([&] { ++owned; }, &ownerTag);
    e.Add([&] { ++other; });
    {
        // Leaving the block unsubscribes, so the second raise no longer reaches this callback.
        Engine::ScopedSubscription<> s(e, e.Add([&] { ++scoped; }));
        e.Raise();
    }
    e.RemoveOwner(&ownerTag);
    e.Raise();
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(other, 2);
}
