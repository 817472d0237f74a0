#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string>

namespace Morvane {

class Level;
class LevelManager;

// A level number after its label text ("Level 5"), refreshed on every level update of the
// catalogue while enabled. The text is kept here until the canvas has text labels to show it.
class LevelLabel : public Engine::Component {
public:
    void SetLevelManager(LevelManager* manager);
    void SetLabel(std::string label) { _label = std::move(label); }
    const std::string& Text() const { return _text; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual int NumberFor(const Level& level) const = 0;
    // Whether the label shows the already chosen level at once when enabled.
    virtual bool ShowsAtEnable() const = 0;

private:
    void Show(const std::shared_ptr<Level>& level);

    Engine::Ref<LevelManager> _levelManager;
    std::string _label = "Level ";
    std::string _text;
    Engine::Subscription _subscription;
};

// The current level's number.
class CurrentLevelLabel : public LevelLabel {
protected:
    int NumberFor(const Level& level) const override;
    bool ShowsAtEnable() const override { return true; }
};

// The number of the level after the current one; shows nothing until the next level update.
class NextLevelLabel : public LevelLabel {
protected:
    int NumberFor(const Level& level) const override;
    bool ShowsAtEnable() const override { return false; }
};

} // namespace Morvane
