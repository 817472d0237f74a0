/*
 * Builds a level's background as a template: a ground plane and props scattered at random on both
 * sides of the course. Make turns a theme into a BackgroundRecipe with its materials ready, and
 * the template's function hands that recipe to BuildBackground. There, for each prop, Along and
 * Across pick the place, a PropMaker picks the shades and MakeProp adds the parts. These steps
 * draw from one Random started from the recipe's seed, so adding, removing or reordering a draw
 * changes what comes after it.
 */
#include "data/themes/BackgroundTemplateBuilder.h"

#include "level/LevelBackgroundTheme.h"
#include "level/SceneryClearance.h"
#include "level/TextureTheme.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/MeshShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace Morvane {

namespace {
using Engine::MeshKind;

// Sizes the palette arrays and the list of factors in PaletteOf. Raising it without adding factors
// there leaves the new ones at 0, which gives black materials.
constexpr int kBackgroundShades = 3;
constexpr float kBackgroundFloor = 0.0f;

// The colours of a prop kind: its main colour (leaves, coral, stone) and its accent (trunks,
// stems, caps), each in a few shades so that a forest is not one flat green.
struct SceneryPalette {
    std::array<std::shared_ptr<Engine::Material>, kBackgroundShades> main;
    std::array<std::shared_ptr<Engine::Material>, kBackgroundShades> accent;
};

struct SceneryDefaults {
    glm::vec4 color;
    glm::vec4 accent;
};

// Colours for a kind whose theme entry names none. Which part wears the accent is up to MakeProp:
// a flower's blossoms take the main colour and its leaves the accent, while a tree's trunk takes
// the accent.
SceneryDefaults DefaultsOf(SceneryKind kind) {
    switch (kind) {
    case SceneryKind::Tree:
        return {{0.33f, 0.62f, 0.25f, 1.0f}, {0.45f, 0.3f, 0.18f, 1.0f}};
    case SceneryKind::Pine:
        return {{0.16f, 0.42f, 0.24f, 1.0f}, {0.38f, 0.25f, 0.15f, 1.0f}};
    case SceneryKind::Bush:
        return {{0.4f, 0.68f, 0.3f, 1.0f}, {0.95f, 0.45f, 0.5f, 1.0f}};
    case SceneryKind::Rock:
        return {{0.56f, 0.55f, 0.53f, 1.0f}, {0.44f, 0.43f, 0.42f, 1.0f}};
    case SceneryKind::Flower:
        return {{0.98f, 0.82f, 0.3f, 1.0f}, {0.3f, 0.6f, 0.25f, 1.0f}};
    case SceneryKind::Coral:
        return {{1.0f, 0.5f, 0.55f, 1.0f}, {1.0f, 0.7f, 0.35f, 1.0f}};
    case SceneryKind::Seaweed:
        return {{0.2f, 0.6f, 0.4f, 1.0f}, {0.3f, 0.72f, 0.45f, 1.0f}};
    case SceneryKind::Cloud:
        return {{1.0f, 1.0f, 1.0f, 1.0f}, {0.93f, 0.94f, 1.0f, 1.0f}};
    case SceneryKind::Pillar:
        return {{0.94f, 0.92f, 0.98f, 1.0f}, {0.82f, 0.78f, 0.92f, 1.0f}};
    case SceneryKind::Island:
        return {{0.93f, 0.84f, 0.6f, 1.0f}, {0.3f, 0.65f, 0.3f, 1.0f}};
    }
    // Reached only by a value outside the enum; white keeps the result defined.
    return {glm::vec4(1.0f), glm::vec4(1.0f)};
}

std::shared_ptr<Engine::Material> SceneryMaterial(const glm::vec4& color, float shade) {
    auto material = std::make_shared<Engine::Material>("Scenery");
    // Shading can push a channel past 1, so it is clamped, and alpha stays as given. A green of
    // 0.62 at 1.1 becomes 0.682, but pure white at 1.1 is still 1, so white has two distinct
    // shades, not three.
    const glm::vec3 rgb = glm::clamp(glm::vec3(color) * shade, glm::vec3(0.0f), glm::vec3(1.0f));
    material->Properties().SetColor("_BaseColor", glm::vec4(rgb, color.a));
    return material;
}

// Six materials per scenery entry, made once in Make and handed to its props by shared pointer, so
// the number of materials does not grow with the number of props.
SceneryPalette PaletteOf(const SceneryData& data) {
    const SceneryDefaults defaults = DefaultsOf(data.kind);
    // Each colour falls back on its own: a theme may set the main one and keep the default accent.
    const glm::vec4 main = data.color.value_or(defaults.color);
    const glm::vec4 accent = data.accent.value_or(defaults.accent);
    constexpr std::array<float, kBackgroundShades> shades{0.88f, 1.0f, 1.1f};
    SceneryPalette palette;
    for (int i = 0; i < kBackgroundShades; ++i) {
        palette.main[static_cast<std::size_t>(i)] =
            SceneryMaterial(main, shades[static_cast<std::size_t>(i)]);
        palette.accent[static_cast<std::size_t>(i)] =
            SceneryMaterial(accent, shades[static_cast<std::size_t>(i)]);
    }
    return palette;
}

// Builds one prop from its parts; every part is a renderer with a primitive and nothing else.
class PropMaker {
public:
    PropMaker(Engine::SceneObject& prop, const SceneryPalette& palette, Engine::Random& random)
        : _prop(prop), _random(random) {
        // One shade of each colour is picked for the whole prop, so its parts match. This takes
        // two draws before the first part is made.
        _main = Pick(palette.main);
        _accent = Pick(palette.accent);
    }

    // A part of `kind` and `size`, centred at `at` in the prop's space, turned by `tilt`.
    // The first upright part is drawn by the prop's own object, one object fewer per prop: a
    // background holds hundreds, and every object costs each frame.
    void Part(MeshKind kind, const glm::vec3& size, const glm::vec3& at, bool accent = false,
              const glm::quat& tilt = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        const std::shared_ptr<Engine::Material>& material = accent ? _accent : _main;
        // An exact comparison is enough, since untilted parts pass this very default. The check on
        // the renderer allows just one part on the prop itself; a second would need its own
        // object. A tilted part cannot go there, because MeshShape is given a size and an offset
        // but no rotation.
        if (!_prop.GetComponent<Engine::Renderer>() && tilt == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            _prop.AddComponent<Engine::Renderer>(material);
            _prop.AddComponent<Engine::MeshShape>(kind, size, at);
            return;
        }
        Engine::SceneObject& part = _prop.GetScene().CreateObject("Part", &_prop);
        part.SetLocalPosition(at);
        part.SetLocalRotation(tilt);
        part.AddComponent<Engine::Renderer>(material);
        part.AddComponent<Engine::MeshShape>(kind, size);
    }

    float Range(float a, float b) { return _random.Range(a, b); }
    // Turns by up to `degrees` either way about a random horizontal axis, so a part tips over in
    // some direction but does not spin about its own upright axis.
    glm::quat Lean(float degrees) {
        const float angle = glm::radians(Range(-degrees, degrees));
        const float around = Range(0.0f, glm::two_pi<float>());
        return glm::angleAxis(angle, glm::vec3(std::cos(around), 0.0f, std::sin(around)));
    }
    // A random point in a flat disc. The square root spreads points evenly over the area: a
    // quarter of the draws, those below 0.25, land within half the radius, which is a quarter of
    // the disc. Without it they would crowd the centre.
    glm::vec3 Around(float radius) {
        const float angle = Range(0.0f, glm::two_pi<float>());
        const float r = radius * std::sqrt(Range(0.0f, 1.0f));
        return glm::vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
    }

private:
    std::shared_ptr<Engine::Material>
    Pick(const std::array<std::shared_ptr<Engine::Material>, kBackgroundShades>& shades) {
        // The index must stay below the shade count, so this relies on the integer Range leaving
        // out its upper bound, as Across does when it picks a side.
        return shades[static_cast<std::size_t>(_random.Range(0, kBackgroundShades))];
    }

    // References, so a PropMaker must not outlive the prop or the random source; BuildBackground
    // makes one per prop and drops it straight after.
    Engine::SceneObject& _prop;
    Engine::Random& _random;
    std::shared_ptr<Engine::Material> _main;
    std::shared_ptr<Engine::Material> _accent;
};

// Each kind's parts; answers the radius of the prop's footprint at scale 1.
float MakeProp(SceneryKind kind, PropMaker& m) {
    switch (kind) {
    case SceneryKind::Tree: {
        const float trunk = m.Range(2.0f, 2.8f);
        m.Part(MeshKind::Cylinder, {0.5f, trunk, 0.5f}, {0, trunk / 2, 0}, true);
        const float crown = m.Range(2.6f, 3.4f);
        // The crown's centre is only 0.3 of its size above the trunk's top, so the ball swallows
        // the end of the trunk and leaves no gap.
        m.Part(MeshKind::Sphere, {crown, crown * 0.9f, crown}, {0, trunk + crown * 0.3f, 0});
        m.Part(MeshKind::Sphere, glm::vec3(crown * 0.65f),
               {crown * 0.3f, trunk + crown * 0.65f, -crown * 0.15f});
        return crown * 0.6f;
    }
    case SceneryKind::Pine: {
        const float height = m.Range(4.5f, 6.5f);
        m.Part(MeshKind::Cylinder, {0.45f, height * 0.35f, 0.45f}, {0, height * 0.17f, 0}, true);
        for (int i = 0; i < 3; ++i) {
            // Three tiers, each narrower and higher: factors 1, 0.72 and 0.44 give widths of 2.6,
            // 1.87 and 1.14. For a height of 5 their centres are at 1.9, 2.9 and 3.9.
            const float k = 1.0f - 0.28f * static_cast<float>(i);
            m.Part(MeshKind::Sphere, {2.6f * k, 1.5f, 2.6f * k},
                   {0, height * (0.38f + 0.2f * static_cast<float>(i)), 0});
        }
        return 1.4f;
    }
    case SceneryKind::Bush: {
        // The cast rounds down, so a range ending at 3.99 gives 2 or 3 with nearly equal chance.
        // Coral, clouds and islands choose their counts the same way.
        const int blobs = static_cast<int>(m.Range(2.0f, 3.99f));
        for (int i = 0; i < blobs; ++i) {
            const float size = m.Range(1.0f, 1.7f);
            m.Part(MeshKind::Sphere, {size, size * 0.75f, size},
                   m.Around(0.6f) + glm::vec3(0, size * 0.3f, 0));
        }
        // A few blossoms on top.
        m.Part(MeshKind::Sphere, glm::vec3(0.3f), m.Around(0.5f) + glm::vec3(0, 0.95f, 0), true);
        return 1.4f;
    }
    case SceneryKind::Rock: {
        const float size = m.Range(1.4f, 2.6f);
        // Centred lower than half its height, so the stone sits partly sunk in the floor. As it
        // leans, it gets an object of its own, and the upright smaller stone after it is drawn by
        // the prop.
        m.Part(MeshKind::Sphere, {size * 1.3f, size * 0.8f, size}, {0, size * 0.2f, 0}, false, m.Lean(12.0f));
        m.Part(MeshKind::Sphere, glm::vec3(size * 0.55f), {size * 0.55f, size * 0.1f, size * 0.3f}, true);
        return size * 0.9f;
    }
    case SceneryKind::Flower: {
        // A low tuft of leaves with blossoms nodding over it.
        m.Part(MeshKind::Sphere, {1.6f, 0.35f, 1.6f}, {0, 0.1f, 0}, true);
        for (int i = 0; i < 3; ++i)
            m.Part(MeshKind::Sphere, {0.42f, 0.24f, 0.42f},
                   m.Around(0.75f) + glm::vec3(0, m.Range(0.3f, 0.55f), 0));
        return 1.1f;
    }
    case SceneryKind::Coral: {
        const int branches = static_cast<int>(m.Range(3.0f, 5.99f));
        for (int i = 0; i < branches; ++i) {
            const float length = m.Range(1.6f, 3.2f);
            // Every second branch takes the accent. The branches lean and become child objects,
            // which leaves the prop's own renderer to the upright mound added last.
            m.Part(MeshKind::Capsule, {0.5f, length, 0.5f}, m.Around(0.7f) + glm::vec3(0, length * 0.4f, 0),
                   i % 2 == 1, m.Lean(30.0f));
        }
        m.Part(MeshKind::Sphere, {1.8f, 0.6f, 1.8f}, {0, 0.05f, 0}, true);
        return 1.5f;
    }
    case SceneryKind::Seaweed: {
        for (int i = 0; i < 4; ++i) {
            const float length = m.Range(2.0f, 4.0f);
            // Each strand leans, so the strands are child objects and the prop normally draws
            // nothing itself.
            m.Part(MeshKind::Capsule, {0.25f, length, 0.25f},
                   m.Around(0.6f) + glm::vec3(0, length * 0.45f, 0), i % 2 == 1, m.Lean(15.0f));
        }
        return 0.9f;
    }
    case SceneryKind::Cloud: {
        // One height for the whole cloud, with a small shift per puff, so the puffs stay together
        // while clouds float at different levels.
        const float height = m.Range(10.0f, 42.0f);
        const int puffs = static_cast<int>(m.Range(3.0f, 5.99f));
        for (int i = 0; i < puffs; ++i) {
            const float size = m.Range(3.0f, 5.5f);
            // Centres the row on the prop with 2.6 between puffs: four of them sit at -3.9, -1.3,
            // 1.3 and 3.9.
            const float along = (static_cast<float>(i) - static_cast<float>(puffs - 1) / 2.0f) * 2.6f;
            m.Part(MeshKind::Sphere, {size, size * 0.65f, size * 0.85f},
                   {along, height + m.Range(-0.6f, 0.8f), m.Range(-0.8f, 0.8f)}, i == 0 || i == puffs - 1);
        }
        // Grows with the row, as a cloud is much longer than it is deep: 7.7 for four puffs.
        return static_cast<float>(puffs) * 1.3f + 2.5f;
    }
    case SceneryKind::Pillar: {
        const float height = m.Range(6.0f, 14.0f);
        m.Part(MeshKind::Box, {2.4f, 0.6f, 2.4f}, {0, 0.3f, 0}, true);
        // Raised by the 0.6 of the base. At a height of 10 the base spans 0 to 0.6, the shaft 0.6
        // to 10.6 and the cap 10.6 to 11.2.
        m.Part(MeshKind::Cylinder, {1.5f, height, 1.5f}, {0, height / 2 + 0.6f, 0});
        m.Part(MeshKind::Box, {2.4f, 0.6f, 2.4f}, {0, height + 0.9f, 0}, true);
        return 1.7f;
    }
    case SceneryKind::Island: {
        const float size = m.Range(5.0f, 8.0f);
        // Centred on the floor, so only the upper half of the flattened ball rises above it.
        m.Part(MeshKind::Sphere, {size, size * 0.3f, size * 0.9f}, {0, 0.0f, 0});
        const int palms = static_cast<int>(m.Range(1.0f, 2.99f));
        for (int i = 0; i < palms; ++i) {
            // Slightly below the island's top, so that the trunks start inside it: for a size of 6
            // the top is at 0.9 and the palms start at 0.72.
            const glm::vec3 at = m.Around(size * 0.2f) + glm::vec3(0, size * 0.12f, 0);
            const float trunk = m.Range(3.0f, 4.2f);
            m.Part(MeshKind::Capsule, {0.35f, trunk, 0.35f}, at + glm::vec3(0, trunk / 2, 0), false,
                   m.Lean(10.0f));
            m.Part(MeshKind::Sphere, {2.6f, 0.7f, 2.6f}, at + glm::vec3(0, trunk, 0), true);
        }
        return size * 0.5f;
    }
    }
    // Only for a value outside the enum: no parts are made and the footprint is 1.
    return 1.0f;
}

// Across the band: most props in the strip beside the course, where the camera looks, the rest
// thinning out towards the sides.
float Across(Engine::Random& random) {
    // The side is drawn first and applied to both cases, so neither side of the course is
    // favoured. No prop is centred closer than 12 to the middle line, though its parts may reach
    // further in.
    const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    constexpr float near = BackgroundTemplateBuilder::NEAR_BAND;
    if (random.Value() < 0.7f) return side * random.Range(12.0f, near);
    // A power above 1 pulls values towards the inner edge: a draw of 0.5 gives about 0.41 of the
    // way from the near band to the full spread.
    return side * (near + (BackgroundTemplateBuilder::SPREAD - near) * std::pow(random.Value(), 1.3f));
}

// Along the band: most props about the middle, where paths of a usual length run, the rest out to
// the ends that only the longest paths reach.
float Along(Engine::Random& random) {
    // The wider range includes the core as well, so the middle receives its 60 percent plus a
    // share of the remaining props.
    const float reach = random.Value() < 0.6f ? BackgroundTemplateBuilder::CORE_LENGTH
                                              : BackgroundTemplateBuilder::HALF_LENGTH;
    return random.Range(-reach, reach);
}

// What the template keeps between builds. `palettes` runs parallel to `scenery`: entry i of one
// belongs to entry i of the other, and BuildBackground relies on equal lengths.
struct BackgroundRecipe {
    std::shared_ptr<Engine::Material> ground;
    std::vector<SceneryData> scenery;
    std::vector<SceneryPalette> palettes;
    std::uint32_t seed = 1;
};

void BuildBackground(Engine::SceneObject& root, const BackgroundRecipe& recipe) {
    Engine::Scene& scene = root.GetScene();
    Engine::SceneObject& ground = scene.CreateObject("Ground", &root);
    ground.SetLocalPosition(glm::vec3(0.0f, -BackgroundTemplateBuilder::GROUND_DEPTH, 0.0f));
    ground.AddComponent<Engine::Renderer>(recipe.ground);
    ground.AddComponent<Engine::MeshShape>(
        MeshKind::Plane,
        glm::vec3(BackgroundTemplateBuilder::GROUND_SIZE, 1.0f, BackgroundTemplateBuilder::GROUND_SIZE));

    SceneryClearance& clearance = root.AddComponent<SceneryClearance>();
    Engine::SceneObject& scenery = scene.CreateObject(LevelBackgroundTheme::SCENERY_NAME, &root);
    // Started afresh from the seed in each build, so copies of one background repeat the same
    // layout. Kinds share the sequence in list order: changing the count of one leaves the kinds
    // before it alone but moves those after it.
    Engine::Random random(recipe.seed);
    for (std::size_t kind = 0; kind < recipe.scenery.size(); ++kind) {
        const SceneryData& data = recipe.scenery[kind];
        for (int i = 0; i < data.count; ++i) {
            Engine::SceneObject& prop = scene.CreateObject("Prop", &scenery);
            // Drawn in its own statement because C++ does not fix the order in which a call's
            // arguments are evaluated; z is thus always drawn before x.
            const float z = Along(random);
            prop.SetLocalPosition(glm::vec3(Across(random), kBackgroundFloor, z));
            prop.SetLocalRotation(
                glm::angleAxis(random.Range(0.0f, glm::two_pi<float>()), glm::vec3(0, 1, 0)));
            // `size` holds the smallest and largest scale, not a width and height; one factor for
            // the three axes keeps the prop's proportions.
            const float scale = random.Range(data.size.x, data.size.y);
            prop.SetLocalScale(glm::vec3(scale));
            PropMaker maker(prop, recipe.palettes[kind], random);
            // MakeProp runs before Add, so the prop already has its parts when it is registered.
            // The radius handed over is the one at scale 1; the scale itself is on the prop.
            clearance.Add(prop, MakeProp(data.kind, maker));
        }
    }
    // Last, so that it finds the ground among the renderers below it when it is created.
    root.AddComponent<TextureTheme>();
}
} // namespace

std::shared_ptr<const Engine::Template> BackgroundTemplateBuilder::Make(const ThemeData& theme) {
    auto recipe = std::make_shared<BackgroundRecipe>();
    // White, so that the ground shows the texture's own colours.
    recipe->ground = std::make_shared<Engine::Material>("Environment");
    recipe->ground->Properties().SetColor("_BaseColor", glm::vec4(1.0f));
    recipe->scenery = theme.scenery;
    // Same order as the scenery copied above, which keeps the two lists matched by index.
    for (const SceneryData& data : theme.scenery)
        recipe->palettes.push_back(PaletteOf(data));
    recipe->seed = theme.seed;
    // The function shares ownership of the recipe, which holds copies of the theme's values, so
    // the theme itself need not outlive the template.
    return std::make_shared<const Engine::Template>(
        "Background " + theme.name, [recipe](Engine::SceneObject& root) { BuildBackground(root, *recipe); });
}

} // namespace Morvane
