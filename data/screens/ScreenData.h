#pragma once
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

struct ScreenImageData {
    glm::vec4 color{1.0f};
    std::string sprite; // a sprite file's name, or none
    Engine::Image::Type type = Engine::Image::Type::Simple;
    Engine::Image::FillMethod fill = Engine::Image::FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1.0f;
    bool preserveAspect = false;
    float radius = 0.0f;
    bool blocks = false; // takes presses (a panel's background), so the game below does not
};

struct ScreenTextData {
    std::string text;
    Engine::UiFonts::Font font = Engine::UiFonts::Body;
    float size = 40.0f;
    glm::vec4 color{1.0f};
    Engine::Label::Align horizontal = Engine::Label::Align::Center;
    Engine::Label::Align vertical = Engine::Label::Align::Center;
    bool wrap = false;
    std::optional<glm::vec2> autoSize; // min, max
    glm::vec4 outline{0.0f};
    float outlineWidth = 0.0f;
    glm::vec4 shadow{0.0f};
    glm::vec2 shadowOffset{0.0f, -4.0f};
};

enum class ScreenButtonKind : std::uint8_t { Press, Toggle, Old };
struct ScreenButtonData {
    ScreenButtonKind kind = ScreenButtonKind::Press;
    std::string down = "buttonDown"; // animations of the press
    std::string up = "buttonUp";
};

struct ScreenScrollData {
    std::string content; // the child that moves
    bool horizontal = true;
    bool vertical = false;
    bool paged = false;
};

struct ScreenLayoutData {
    Engine::LayoutGroup::Kind kind = Engine::LayoutGroup::Kind::Horizontal;
    glm::vec4 padding{0.0f};
    glm::vec2 spacing{0.0f};
    glm::vec2 alignment{0.5f};
    bool expand = false;
    bool fill = false;
    glm::vec2 cell{100.0f};
    int columns = 0;
};

struct ScreenModelData {
    std::string model;
    bool silhouette = false;
    float turnSpeed = 40.0f;
};

// One element of a screen: its rectangle and what it is.
struct ScreenElementData {
    std::string name;
    std::string path; // where it is in its file, for faults
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;
    bool active = true;
    bool safeArea = false;
    bool ignoreLayout = false;
    glm::vec2 preferred{-1.0f};
    glm::vec2 flexible{0.0f};
    std::optional<ScreenImageData> image;
    std::optional<ScreenTextData> text;
    std::optional<ScreenButtonData> button;
    std::optional<glm::vec3> group; // alpha, interactable, blocks
    bool mask = false;
    std::optional<ScreenLayoutData> layout;
    std::optional<ScreenScrollData> scroll;
    std::optional<ScreenModelData> model;
    std::string popup; // an animation the element pops in with when shown, or none
    std::vector<ScreenElementData> children;
};

// What one of a screen's states changes, element by element (`morvane screens` draws each).
struct ScreenStateChange {
    std::string element;
    std::optional<bool> active;
    std::optional<std::string> text;
    std::optional<float> amount;
};
struct ScreenStateData {
    std::string name;
    std::vector<ScreenStateChange> changes;
};

// A screen file (screens/<name>.json): its element tree, its drawing order among screens and its
// named states.
struct ScreenData {
    std::string name;
    std::string file;
    int order = 0;
    ScreenElementData root;
    std::vector<ScreenStateData> states;
    bool readable = true;
};
using ScreenIndex = std::map<std::string, ScreenData, std::less<>>;

} // namespace Morvane
