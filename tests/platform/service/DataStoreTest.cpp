/*
 * Covers observable values, the per-scene store that hands them out by key and type, and the
 * registry of services behind that store. A value tells its listeners about real changes, and the
 * store returns the same object for the same key and type, so separate users share state. The
 * registry holds one service per interface and has to notice when that service is destroyed.
 */
#include "platform/service/DataStore.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

TEST(ObservableValueTest, FirstSetAlwaysAnnouncesLaterEqualSetsDoNot) {
    ObservableValue<int> value("Gems");
    std::vector<int> heard;
    value.OnValueChanged().Add([&](int v) { heard.push_back(v); });
    // The -1 acts as a marker: a failed read must leave the caller's variable alone, while the
    // plain getter answers 0 for an unset value.
    int out = -1;
    EXPECT_FALSE(value.TryGet(out));
    EXPECT_EQ(out, -1);
    EXPECT_EQ(value.Get(), 0);

    // An unset value and a stored 0 are different states. The first 0 is therefore announced, the
    // second is dropped as equal, and 3 is announced again.
    value.Set(0); // equal to the type's default, but the first assignment
    value.Set(0);
    value.Set(3);
    EXPECT_EQ(heard, (std::vector<int>{0, 3}));
    EXPECT_TRUE(value.TryGet(out));
    EXPECT_EQ(out, 3);
    EXPECT_EQ(value.Key(), "Gems");
}

TEST(DataStoreTest, NamedValuesAreSharedByKeyAndSeparateByType) {
    Scene scene;
    DataStore& store = DataStore::Of(scene);
    EXPECT_EQ(store.GetOr<int>("CollectedGemsInLevel", 0), 0) << "absent reads as the fallback";
    // The fallback read has not created an entry that matters here; asking for the value does, and
    // the sum 0 + 5 is stored in it.
    store.Value<int>("CollectedGemsInLevel").Set(store.GetOr<int>("CollectedGemsInLevel", 0) + 5);
    EXPECT_EQ(&store.Value<int>("CollectedGemsInLevel"), store.Find<int>("CollectedGemsInLevel"));
    EXPECT_EQ(store.GetOr<int>("CollectedGemsInLevel", 0), 5);
    // The type is part of the lookup, so an int entry is not found as a bool.
    EXPECT_EQ(store.Find<bool>("CollectedGemsInLevel"), nullptr);
    EXPECT_EQ(&DataStore::Of(scene), &store);
}

namespace {
class IVideoService : public IService {
public:
    virtual bool Ready() const = 0;
};
// Being a component as well, it belongs to a scene object and its lifetime can be followed. The
// plain variant below has the interface but no such owner.
class VideoService : public Component, public IVideoService {
public:
    bool Ready() const override { return true; }
};
class PlainService : public IVideoService {
public:
    bool Ready() const override { return false; }
};
} // namespace

TEST(ServiceRegistryTest, OneSlotPerInterfaceThatEmptiesWhenTheServiceGoesAway) {
    Scene scene;
    scene.Start();
    ServiceRegistry& registry = DataStore::Of(scene).Services();
    EXPECT_EQ(registry.Get<IVideoService>(), nullptr);

    SceneObject& ads = scene.CreateObject("Ads");
    auto& service = ads.AddComponent<VideoService>();
    EXPECT_TRUE(registry.Register<IVideoService>(service));
    EXPECT_EQ(registry.Get<IVideoService>(), &service);

    PlainService plain;
    EXPECT_FALSE(registry.Register<IVideoService>(plain)) << "a service the registry cannot track is refused";
    // The refused registration must not disturb the service already in the slot.
    EXPECT_EQ(registry.Get<IVideoService>(), &service);

    scene.Destroy(ads);
    // The slot is read after a full step, by which time the destroyed object and its component
    // must be gone; a stale pointer here would dangle.
    scene.Step(1.0f / 60);
    EXPECT_EQ(registry.Get<IVideoService>(), nullptr);
}
