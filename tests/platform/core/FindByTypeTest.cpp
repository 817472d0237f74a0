#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Shape : Component {
    std::string name;
};
struct Round : Shape {};
struct Square : Shape {};
struct Other : Component {};
// A type that is not a component: found through the classes that also derive from it.
struct Tag {
    virtual ~Tag() = default;
    int tag = 7;
};
struct Tagged : Other, Tag {};

template <typename T> std::vector<T*> Found(const Scene& scene, bool includeInactive = false) {
    std::vector<T*> out;
    scene.FindObjectsOfType(out, includeInactive);
    return out;
}

// Each case is run with the scene asked for the type before anything exists (its registry is
// kept from the start) and only after everything was added (its registry is filled then).
struct FindByTypeTest : ::testing::TestWithParam<bool> {
    Scene scene;
    void AskEarly() {
        if (GetParam()) {
            (void)Found<Shape>(scene);
            (void)Found<Tag>(scene);
            (void)Found<Round>(scene);
        }
    }
};

TEST_P(FindByTypeTest, FindsDerivedClassesInTheOrderAddedAndFollowsTheirState) {
    AskEarly();
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    auto& round = a.AddComponent<Round>();
    b.AddComponent<Other>();
    auto& square = b.AddComponent<Square>();
    auto& tagged = a.AddComponent<Tagged>();
    scene.Start();

    EXPECT_EQ(Found<Shape>(scene), (std::vector<Shape*>{&round, &square}));
    EXPECT_EQ(Found<Round>(scene), (std::vector<Round*>{&round}));
    EXPECT_EQ(scene.FindObjectOfType<Square>(), &square);
    // A type reached by a cross cast gets the pointer adjusted to it.
    ASSERT_EQ(Found<Tag>(scene).size(), 1u);
    EXPECT_EQ(Found<Tag>(scene)[0], static_cast<Tag*>(&tagged));
    EXPECT_EQ(Found<Tag>(scene)[0]->tag, 7);

    square.SetEnabled(false);
    EXPECT_EQ(Found<Shape>(scene), (std::vector<Shape*>{&round}));
    EXPECT_EQ(Found<Shape>(scene, true), (std::vector<Shape*>{&round, &square}));
    a.SetActive(false);
    EXPECT_TRUE(Found<Shape>(scene).empty());
    EXPECT_EQ(scene.FindObjectOfType<Shape>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Shape>(true), &round);
    a.SetActive(true);
    square.SetEnabled(true);

    // One added later comes last; a destroyed component is gone at once, a destroyed object's at
    // the end of the frame.
    SceneObject& c = scene.CreateObject("c");
    auto& late = c.AddComponent<Round>();
    EXPECT_EQ(Found<Shape>(scene), (std::vector<Shape*>{&round, &square, &late}));
    scene.Destroy(square);
    EXPECT_EQ(Found<Shape>(scene, true), (std::vector<Shape*>{&round, &late}));
    scene.Destroy(a);
    scene.Step(0.01f);
    EXPECT_EQ(Found<Shape>(scene, true), (std::vector<Shape*>{&late}));
    EXPECT_TRUE(Found<Tag>(scene, true).empty());
    EXPECT_EQ(Found<Round>(scene), (std::vector<Round*>{&late}));
}

TEST_P(FindByTypeTest, ObjectsAnswerForTheirOwnComponents) {
    AskEarly();
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<Other>();
    auto& first = o.AddComponent<Square>();
    auto& second = o.AddComponent<Round>();
    EXPECT_EQ(o.GetComponent<Shape>(), &first);
    EXPECT_EQ(o.GetComponent<Round>(), &second);
    EXPECT_EQ(o.GetComponent<Tagged>(), nullptr);
    std::vector<Shape*> shapes;
    o.GetComponents(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&first, &second}));
    scene.Start();
    scene.Destroy(first);
    EXPECT_EQ(o.GetComponent<Shape>(), &second);
}

INSTANTIATE_TEST_SUITE_P(AskedBeforeOrAfter, FindByTypeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RegistryFirst" : "RegistryLast"; });

// More types than a component's set of registry bits holds still answer correctly.
template <int N> struct Numbered : Component {};
template <int... N> void AskAll(const Scene& scene, std::integer_sequence<int, N...>) {
    ((void)scene.FindObjectOfType<Numbered<N>>(true), ...);
}

TEST(FindByTypeManyTypes, RegistriesPastTheSixtyFourthStayExact) {
    Scene scene;
    AskAll(scene, std::make_integer_sequence<int, 70>{});
    SceneObject& o = scene.CreateObject("o");
    auto& first = o.AddComponent<Numbered<68>>();
    auto& second = o.AddComponent<Numbered<69>>();
    scene.Start();
    EXPECT_EQ(scene.FindObjectOfType<Numbered<68>>(), &first);
    EXPECT_EQ(scene.FindObjectOfType<Numbered<69>>(), &second);
    scene.Destroy(first);
    scene.Step(0.01f);
    EXPECT_EQ(scene.FindObjectOfType<Numbered<68>>(true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Numbered<69>>(), &second);
}

} // namespace
