/*
 * Builds a scene with a root canvas for UI tests and drives it by layout passes and pointer input.
 * Elements are added first, then Start lays them out; each pointer call feeds its input and runs
 * one frame before it returns.
 */
#pragma once
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

#include <string>

// A scene with one canvas at a given screen size, stepped at 1/60 s.
struct UiFixture {
    Engine::Scene scene;
    Engine::UiCanvas* canvas = nullptr;
    Engine::SceneObject* root = nullptr;

    explicit UiFixture(glm::vec2 screen = {1080.0f, 1920.0f}, glm::vec4 insets = glm::vec4(0.0f)) {
        // Screen size and insets are set before the canvas exists. The insets are left, bottom,
        // right, top in pixels.
        scene.GetInput().SetScreenSize(screen);
        scene.GetInput().SetSafeInsets(insets);
        root = &scene.CreateObject("Canvas");
        root->AddComponent<Engine::RectTransform>();
        canvas = &root->AddComponent<Engine::UiCanvas>();
    }
    Engine::RectTransform& Add(const std::string& name, Engine::SceneObject* parent = nullptr) {
        return Engine::AddElement(parent ? *parent : *root, name);
    }
    void Start() {
        if (!scene.Started()) scene.Start();
        // Laying out here lets a test read rectangles without stepping a frame first; a second
        // call only lays out again.
        canvas->Layout();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60.0f);
    }
    void Down(glm::vec2 p) {
        scene.GetInput().FeedPointerButton(0, true, p);
        Step();
    }
    void Move(glm::vec2 p) {
        scene.GetInput().FeedPointer(p);
        Step();
    }
    void Up(glm::vec2 p) {
        scene.GetInput().FeedPointerButton(0, false, p);
        Step();
    }
};
