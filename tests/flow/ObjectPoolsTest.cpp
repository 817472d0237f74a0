/*
 * Checks how pooled copies of a template are made, handed out, returned, recycled at a limit and
 * dropped when destroyed. ObjectPools is looked up from the scene and holds a pool per template; a
 * copy carries its template's id, which leads it back to the right pool on Return. A pool's Count
 * covers the living copies, both available and handed out, so the tests read these figures
 * together to see whether a copy was reused or newly made.
 */
#include "flow/ObjectPools.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

// Two kinds without behaviour of their own, so that the type-based calls have something to tell
// apart.
class Shot : public Poolable {};
class Rider : public Poolable {};

struct ObjectPoolsTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::Template shot{"Shot", [](Engine::SceneObject& root) { root.AddComponent<Shot>(); }};
    Engine::Template rider{"Rider", [](Engine::SceneObject& root) { root.AddComponent<Rider>(); }};
    // The limit sits on the component inside the template, so two copies are enough to reach it.
    Engine::Template pair{"Pair", [](Engine::SceneObject& root) { root.AddComponent<Shot>().SetLimit(2); }};
    ObjectPoolsTest() {
        scene.SetSettings(&settings);
        scene.Start();
    }
    ObjectPools& pools() { return ObjectPools::Of(scene); }
};

} // namespace

TEST_F(ObjectPoolsTest, FirstGetMakesOneCopyAndHandsItOut) {
    ObjectPool& pool = pools().Get(shot);
    // Counted after the pool has been fetched, so that anything the lookup itself creates does not
    // blur the difference of one.
    const std::size_t before = scene.ObjectCount();
    Shot* copy = pool.Get<Shot>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Object().ActiveSelf());
    EXPECT_EQ(copy->GetIdentity(), shot.Id());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_FALSE(pool.Available());
    EXPECT_EQ(scene.ObjectCount(), before + 1);
}

TEST_F(ObjectPoolsTest, PrecreatedCopiesAreReusedAndHiddenUntilHandedOut) {
    ObjectPool& pool = pools().Get(shot);
    pool.Add(5);
    // Zero and negative amounts add nothing and take nothing away.
    pool.Add(0);
    pool.Add(-3);
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(pool.AvailableCount(), 5u);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(pool.Get<Shot>(), nullptr);
    EXPECT_EQ(pool.Count(), 5) << "no further copy made";
    EXPECT_EQ(pool.AvailableCount(), 2u);
    EXPECT_EQ(pool.HandedOutCount(), 3u);
}

TEST_F(ObjectPoolsTest, LastReturnedGoesOutFirstAndDoubleReturnIsHarmless) {
    ObjectPool& pool = pools().Get(shot);
    Shot* a = pool.Get<Shot>();
    Shot* b = pool.Get<Shot>();
    a->Return();
    b->Return();
    // Were b listed twice, three copies would seem available and two callers could be given the
    // same object.
    b->Return();
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_EQ(pool.AvailableCount(), 2u) << "a second return adds nothing";
    EXPECT_EQ(pool.Get<Shot>(), b);
    EXPECT_EQ(pool.Get<Shot>(), a);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ObjectPoolsTest, AtTheLimitTheNewestCopyInUseIsRecycled) {
    ObjectPool& pool = pools().Get(pair);
    Shot* a = pool.Get<Shot>();
    Shot* b = pool.Get<Shot>();
    Shot* third = pool.Get<Shot>();
    // The pool takes b back and hands it out again, so the earlier holder of b now shares it with
    // the new caller. The older copy a is left alone.
    EXPECT_EQ(third, b);
    EXPECT_TRUE(b->Object().ActiveSelf());
    EXPECT_EQ(pool.Count(), 2);
    ASSERT_EQ(pool.HandedOutCount(), 2u);
    EXPECT_EQ(pool.HandedOut()[0].Get(), a);
    EXPECT_EQ(pool.HandedOut()[1].Get(), b);
}

TEST_F(ObjectPoolsTest, DefaultLimitIs150) {
    ObjectPool& pool = pools().Get(shot);
    // The last ten requests are met by recycling, so the caller still receives copies beyond the
    // limit.
    for (int i = 0; i < 160; ++i)
        pool.Get<Shot>();
    EXPECT_EQ(pool.Count(), 150);
    EXPECT_EQ(pool.HandedOutCount(), 150u);
}

TEST_F(ObjectPoolsTest, GetUnderParentResetsPoseAndCanStayHidden) {
    Engine::SceneObject& parent = scene.CreateObject("Parent");
    parent.SetPosition({5, 0, 0});
    ObjectPool& pool = pools().Get(shot);
    Shot* moved = pool.Get<Shot>();
    // The copy goes back with a changed pose, so the zeros and ones below can only come from a
    // reset.
    moved->Object().SetPosition({1, 2, 3});
    moved->Object().SetLocalScale({2, 2, 2});
    moved->Return();

    Shot* copy = pool.Get<Shot>(&parent, true, false);
    ASSERT_EQ(copy, moved);
    EXPECT_EQ(copy->Object().Parent(), &parent);
    // The reset is local: the copy sits at its parent, which is at x = 5 in the scene.
    EXPECT_EQ(copy->Object().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(copy->Object().LocalScale(), glm::vec3(1));
    EXPECT_FALSE(copy->Object().ActiveSelf());
    EXPECT_EQ(pool.HandedOutCount(), 1u) << "hidden, but counted as handed out";
}

TEST_F(ObjectPoolsTest, ReturnAllExceptTheRiderTypeLeavesRidersOut) {
    Rider* r = pools().Take<Rider>(rider);
    Shot* s1 = pools().Take<Shot>(shot);
    Shot* s2 = pools().Take<Shot>(shot);
    // The filter goes by component type, not by template.
    pools().ReturnAllExcept<Rider>();
    EXPECT_TRUE(r->Object().ActiveSelf());
    EXPECT_FALSE(s1->Object().ActiveSelf());
    EXPECT_FALSE(s2->Object().ActiveSelf());
    EXPECT_EQ(pools().Get(rider).HandedOutCount(), 1u);
    EXPECT_EQ(pools().Get(shot).HandedOutCount(), 0u);

    pools().ReturnAll();
    EXPECT_FALSE(r->Object().ActiveSelf());
}

TEST_F(ObjectPoolsTest, CopyMadeOutsideThePoolFindsItsTemplatesPool) {
    Engine::SceneObject& made = scene.Instantiate(shot);
    Shot* copy = made.GetComponent<Shot>();
    // No pool has been asked for this template yet. Return finds or makes it from the copy's
    // identity, and the copy then counts as one of the pool's own.
    copy->Return();
    EXPECT_FALSE(made.ActiveSelf());
    ObjectPool* pool = pools().Find(shot.Id());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pools().Take<Shot>(shot), copy) << "the adopted copy is handed out before a new one is made";
}

TEST_F(ObjectPoolsTest, WrongKindIsRefusedAndStaysInThePool) {
    ObjectPool& pool = pools().Get(shot);
    // The pool makes a copy to satisfy the request, finds no Rider on it and keeps it, so one copy
    // is available afterwards although the caller got null.
    EXPECT_EQ(pool.Get<Rider>(), nullptr);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    EXPECT_EQ(pool.AvailableCount(), 1u);
}

TEST_F(ObjectPoolsTest, CopyDestroyedWithItsParentIsForgottenAndReplaced) {
    Engine::SceneObject& level = scene.CreateObject("Level");
    ObjectPool& pool = pools().Get(pair);
    pool.Get<Shot>(&level, true, true);
    pool.Get<Shot>(&level, true, true);
    // Both copies go with the level, and the limit is 2. If they were still counted, the pool
    // would think itself full and try to recycle a dead copy instead of making a new one.
    scene.Destroy(level);
    scene.Step(1.0f / 60);

    Shot* next = pool.Get<Shot>();
    ASSERT_NE(next, nullptr) << "a dead copy is never handed out";
    EXPECT_TRUE(next->Object().ActiveSelf());
    EXPECT_EQ(pool.Count(), 1);
    pool.ReturnAll();
    // Only the living copy comes back; the destroyed two leave no entries behind.
    EXPECT_EQ(pool.AvailableCount(), 1u);
}
