/*
 * Turns a model description and an asset's colours into scene objects. ModelPalette::From derives
 * the four tones, going through hue, saturation and value for the accent; ModelLook::Make picks a
 * colour and gloss for each part and creates the materials; Build then makes the child objects
 * under a parent. Make stores exactly one material entry per part, in part order, and Build relies
 * on that to pair them by index. Build changes nothing in the look, so one look can serve many
 * parents.
 */
#include "data/models/ModelBuilder.h"

#include "data/models/AssetVisuals.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/MeshShape.h"
#include "platform/render/ShadowCaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

namespace Morvane {

namespace {
struct PaletteHsv {
    float h, s, v; // hue in degrees 0..360, saturation and value 0..1
};

// Black gets saturation 0 and a grey gets hue 0, which avoids dividing by zero. For (1, 0.5, 0)
// red is largest and delta is 1, giving hue 60 * 0.5 = 30, saturation 1 and value 1.
PaletteHsv ModelToHsv(const glm::vec4& c) {
    const float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    PaletteHsv out{0.0f, maxC > 0.0f ? delta / maxC : 0.0f, maxC};
    if (delta <= 0.0f) return out;
    if (maxC == c.r)
        out.h = 60.0f * std::fmod((c.g - c.b) / delta, 6.0f);
    else if (maxC == c.g)
        out.h = 60.0f * ((c.b - c.r) / delta + 2.0f);
    else
        out.h = 60.0f * ((c.r - c.g) / delta + 4.0f);
    // Red with more blue than green lands below zero: (1, 0, 0.5) gives -30, stored as 330.
    if (out.h < 0.0f) out.h += 360.0f;
    return out;
}

glm::vec4 ModelFromHsv(PaletteHsv hsv, float alpha) {
    // The inner fmod can stay negative, so a full turn is added before the outer one: 380 becomes
    // 20 and -30 becomes 330. Dividing by 60 gives the sector the switch picks.
    const float h = std::fmod(std::fmod(hsv.h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = hsv.v * hsv.s;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    // Added to every channel, this lifts the largest one from c back up to the value.
    const float m = hsv.v - c;
    glm::vec3 rgb{0.0f};
    switch (static_cast<int>(h)) {
    case 0:
        rgb = {c, x, 0};
        break;
    case 1:
        rgb = {x, c, 0};
        break;
    case 2:
        rgb = {0, c, x};
        break;
    case 3:
        rgb = {0, x, c};
        break;
    case 4:
        rgb = {x, 0, c};
        break;
    default:
        rgb = {c, 0, x};
        break;
    }
    return {rgb.r + m, rgb.g + m, rgb.b + m, alpha};
}

// A shadow a little wider than the model's widest part, so that it shows around the feet.
constexpr float kShadowReach = 1.1f;

// Indexed by the value of ModelColorSlot, so the order must follow the enum; "colour" stands for
// Literal.
constexpr std::array<const char*, 5> kModelSlotNames{"body", "accent", "dark", "light", "colour"};
} // namespace

ModelPalette ModelPalette::From(const glm::vec4& body, const std::optional<glm::vec4>& accent) {
    ModelPalette palette;
    palette.body = body;
    if (accent) {
        palette.accent = *accent;
    } else {
        const PaletteHsv hsv = ModelToHsv(body);
        // A nearly grey body is only darkened. Otherwise the hue turns: pure red goes to hue 30 at
        // value 0.8, which is (0.8, 0.4, 0).
        if (hsv.s < 0.12f)
            palette.accent = glm::vec4(glm::vec3(body) * 0.62f, body.a);
        else
            palette.accent =
                ModelFromHsv({hsv.h + 30.0f, std::min(1.0f, hsv.s * 1.15f + 0.1f), hsv.v * 0.8f}, body.a);
    }
    palette.dark = glm::vec4(glm::vec3(body) * 0.38f, body.a);
    palette.light = glm::vec4(glm::mix(glm::vec3(body), glm::vec3(1.0f), 0.6f), body.a);
    return palette;
}

const glm::vec4& ModelPalette::Of(ModelColorSlot slot) const {
    switch (slot) {
    case ModelColorSlot::Accent:
        return accent;
    case ModelColorSlot::Dark:
        return dark;
    case ModelColorSlot::Light:
        return light;
    case ModelColorSlot::Body:
    case ModelColorSlot::Literal:
        break;
    }
    return body;
}

std::shared_ptr<const ModelLook> ModelLook::Make(const ModelData& model, const ModelPalette& palette,
                                                 std::string_view materialName) {
    auto look = std::make_shared<ModelLook>();
    look->_model = model;
    // One material per slot (and per distinct literal colour) and gloss, shared by the parts that
    // use it.
    struct Shared {
        ModelColorSlot slot;
        glm::vec4 color;
        float shine;
        std::shared_ptr<Engine::Material> material;
    };
    std::vector<Shared> made;
    const std::string prefix(materialName);
    for (const ModelPart& part : model.parts) {
        const bool literal = part.slot == ModelColorSlot::Literal;
        const glm::vec4 color = literal ? part.color : palette.Of(part.slot);
        const float shine = part.shine.value_or(model.shine);
        const auto found = std::find_if(made.begin(), made.end(), [&](const Shared& entry) {
            // The palette is fixed for the whole call, so equal slots mean equal colours and only
            // literals need comparing. The built-in horse has 13 parts but needs three materials:
            // body, accent and the eye colour.
            return entry.slot == part.slot && entry.shine == shine && (!literal || entry.color == color);
        });
        if (found != made.end()) {
            look->_materials.push_back(found->material);
            continue;
        }
        auto material =
            AssetVisuals::Tint(prefix + " " + kModelSlotNames[static_cast<std::size_t>(part.slot)], color);
        if (shine > 0.0f) material->Properties().SetFloat("_Smoothness", shine);
        made.push_back({part.slot, color, shine, material});
        look->_materials.push_back(std::move(material));
    }
    return look;
}

void ModelLook::Build(Engine::SceneObject& parent) const {
    Engine::Scene& scene = parent.GetScene();
    // A soft shadow under the model, as wide as its parts reach across and along it.
    glm::vec2 reach(0.0f);
    for (const ModelPart& part : _model.parts) {
        const float half = 0.5f * std::max({part.size.x, part.size.y, part.size.z});
        // A turned part may point its longest side anywhere, so half of that side counts in both
        // directions. The built-in horse's torso, 1.5 long and turned, counts 0.75 across; its
        // tail reaches 0.9 + 0.35 = 1.25 along, so the shadow becomes 0.825 by 1.375.
        const float across =
            std::abs(part.center.x) + (part.rotation == glm::vec3(0.0f) ? 0.5f * part.size.x : half);
        const float along =
            std::abs(part.center.z) + (part.rotation == glm::vec3(0.0f) ? 0.5f * part.size.z : half);
        reach = glm::max(reach, glm::vec2(across, along));
    }
    // A caster the parent already has is kept, and a model without parts gets none.
    if (!parent.GetComponent<Engine::ShadowCaster>() && reach.x > 0.0f && reach.y > 0.0f)
        parent.AddComponent<Engine::ShadowCaster>(reach.x * kShadowReach, reach.y * kShadowReach);
    for (std::size_t i = 0; i < _model.parts.size(); ++i) {
        const ModelPart& part = _model.parts[i];
        Engine::SceneObject& object = scene.CreateObject(part.name, &parent);
        object.SetLocalPosition(part.center);
        if (part.rotation != glm::vec3(0.0f)) {
            const glm::vec3 r = glm::radians(part.rotation);
            // About Z first, then X, then Y: the turn about the vertical comes last, so a leg tilted
            // outwards can then be swung round the body.
            object.SetLocalRotation(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                    glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
        }
        object.AddComponent<Engine::Renderer>(_materials[i]);
        object.AddComponent<Engine::MeshShape>(part.shape, part.size);
    }
}

} // namespace Morvane
