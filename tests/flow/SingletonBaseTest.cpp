/*
 * Checks that a singleton component registers its first instance, turns away a second one and
 * frees the place when the first is destroyed. The instance is shared through the type, while
 * duplicates are settled during creation and removed at the end of the frame.
 */
#include "flow/SingletonBase.h"
#include "flow/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

class Manager : public SingletonBase<Manager> {
public:
    void OnCreated() override {
        // The base call must come first, because it decides whether this instance is a duplicate.
        // Asking earlier would let a duplicate run its set-up.
        SingletonBase::OnCreated();
        if (IsDuplicate()) return;
        ++setUps;
    }
    int setUps = 0;
};

struct SingletonBaseTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    SingletonBaseTest() { scene.SetSettings(&settings); }
};

} // namespace

TEST_F(SingletonBaseTest, FirstInstanceRegistersAndDerivedCreationRunsAfterIt) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& first = scene.CreateObject("Managers").AddComponent<Manager>();
    scene.Start();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.setUps, 1);
}

TEST_F(SingletonBaseTest, SecondInstanceDestroysItsObjectAndWarnsWithExactText) {
    LogCapture capture;
    auto& first = scene.CreateObject("Managers").AddComponent<Manager>();
    scene.Start();
    Engine::SceneObject& extra = scene.CreateObject("ExtraManager");
    Engine::Ref<Engine::SceneObject> extraRef(extra);
    auto& second = extra.AddComponent<Manager>();

    // The scene is already running, so creation has happened by the time AddComponent returns. The
    // reference is good only until the step below destroys the object.
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_EQ(second.setUps, 0) << "a duplicate skips its own creation work";
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(capture.Count(spdlog::level::warn,
                            "An Instance Of Singleton Already Exists :: ExtraManager. Must Fix."),
              1u);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(extraRef) << "the duplicate's scene object is destroyed at the end of the frame";
    // Destroying the duplicate must not clear the registration of the first.
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(SingletonBaseTest, DestroyedInstanceReadsAsNoneAndANewOneTakesOver) {
    Engine::SceneObject& holder = scene.CreateObject("Managers");
    holder.AddComponent<Manager>();
    scene.Start();
    scene.Destroy(holder);
    // Destroy only marks the object; the step carries it out.
    scene.Step(1.0f / 60);
    EXPECT_EQ(Manager::Instance(), nullptr) << "no dangling instance after destruction";

    auto& next = scene.CreateObject("Managers2").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &next);
    EXPECT_FALSE(next.IsDuplicate());
}
