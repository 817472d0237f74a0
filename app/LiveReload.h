#pragma once
#include "app/GameScene.h"
#include "data/AssetFingerprint.h"
#include "tools/AssetWatcher.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class CanvasDraw;
class Scene;
} // namespace Engine

namespace Morvane {

class AssetLibrary;
class Level;

// A designer's live reload in the window: the assets folder is looked at twice a second (file
// times, no threads) and an edited file is checked as `morvane validate` checks the folder. A
// faulty edit shows its faults over the game and the game keeps the data it has; a sound one is
// taken at once:
//   - a level, placeable, weapon, model or the catalogue: the catalogue takes the new levels, and
//     the level is built again in place once the start screen shows (at once when it does);
//   - a theme: the level on screen is dressed in it again, in front of the designer;
//   - a sound: every source playing it takes the new clip;
//   - a screen, sprite or animation: the screens on show take their new rectangles, looks and
//     animations in place (a screen whose element tree changed takes it at the next start).
// Riders take their edits at the next start. Headless runs never make one.
class LiveReload {
public:
    // How long the word that an edit was taken stays on screen, in seconds.
    static constexpr double MESSAGE_SECONDS = 3.0;
    // Fault lines shown at most (the rest are counted).
    static constexpr std::size_t SHOWN_FAULTS = 8;

    // `library` is what the scene was built from; the reload keeps the newest one.
    LiveReload(Engine::Scene& scene, const GameScene& game, std::filesystem::path folder,
               std::unique_ptr<AssetLibrary> library);
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    // Between frames: looks at the folder when it is time, and builds a level waiting for the
    // start screen once it shows.
    void Poll();
    // Checks the folder now and takes what differs from the data in play when it is sound.
    void Reload();

    // Called with the edited files each time a sound edit has been taken (the run then no longer
    // plays as recorded).
    void SetOnTaken(std::function<void(const std::vector<std::string>&)> taken) {
        _onTaken = std::move(taken);
    }

    // The faults of the last look, each "file: field: expected ...", the edited files' first;
    // empty once the folder is sound again.
    const std::vector<std::string>& Faults() const { return _faults; }
    const std::string& Message() const { return _message; }
    bool RebuildPending() const { return _rebuildPending; }
    const AssetLibrary& Library() const { return *_library; }

    // Draws the faults (or the word that an edit was taken) over the game.
    void Draw(Engine::CanvasDraw& canvas) const;

private:
    void Take(std::unique_ptr<AssetLibrary> library, const std::vector<std::string>& edited);
    void NameLevels(const AssetLibrary& library);
    std::string NameOf(const Level* level) const;
    void Redress();
    void RebuildAtStartScreen();
    void Say(std::string message);

    Engine::Scene& _scene;
    GameScene _game;
    AssetWatcher _watcher;
    AssetFingerprint _taken; // the files as the data in play was read from them
    std::unique_ptr<AssetLibrary> _library;
    std::map<const Level*, std::string> _levelNames; // every level asset handed out, by file name
    std::vector<std::string> _faults;
    mutable std::vector<std::string> _faultLines; // the faults cut to the screen's width
    mutable std::size_t _faultLinesWidth = 0;
    std::string _message;
    double _messageSince = 0.0;
    bool _rebuildPending = false;
    std::function<void(const std::vector<std::string>&)> _onTaken;
};

} // namespace Morvane
