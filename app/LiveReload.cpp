/*
 * Brings edited asset files into a running game. Poll asks the watcher for edits and calls Reload,
 * which compares the folder with the fingerprint of the data in play, loads a new library and
 * either keeps its faults for Draw or passes it to Take. Take sorts the edits by folder, updates
 * what can change in place and sets _rebuildPending for the rest, which Poll retries until the
 * start screen shows. A level is followed from one library to the next by its file name, through
 * _levelNames.
 */
#include "app/LiveReload.h"

#include "app/GameScreens.h"
#include "audio/SoundBank.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/sounds/SoundTemplateBuilder.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/TapToBeginPhase.h"
#include "level/AllThemes.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "platform/core/Scene.h"
#include "platform/render/CanvasDraw.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Morvane {

namespace {
// The slash after the folder's name is required: "themes/a.json" is in "themes", but
// "themes2/a.json" is not. The size test comes first, so the index stays inside the path.
bool InFolder(const std::string& path, std::string_view folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// A sound file's name: "sounds/gem.json" -> "gem".
std::string SoundName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Cuts a fault into lines of at most `width` characters, at spaces where it can.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (text.size() - start > width) {
        // The search starts one past the width, so a word that just fits stays whole: "hello
        // world" at width 5 finds the space at 5 and gives "hello" and "world". With no space
        // after the line's start the text is cut at the width. The width must be at least 1, or
        // the loop would not advance.
        std::size_t cut = text.rfind(' ', start + width);
        if (cut == std::string::npos || cut <= start) cut = start + width;
        lines.push_back(text.substr(start, cut - start));
        start = cut < text.size() && text[cut] == ' ' ? cut + 1 : cut;
    }
    lines.push_back(text.substr(start));
    return lines;
}

const glm::vec4 kReloadPanel(0.35f, 0.05f, 0.08f, 0.88f);
const glm::vec4 kReloadTitle(1.0f, 0.85f, 0.3f, 1.0f);
const glm::vec4 kReloadText(1.0f);
const glm::vec4 kReloadTaken(0.55f, 1.0f, 0.6f, 1.0f);
} // namespace

// The folder is copied into the watcher rather than moved, because the fingerprint reads it
// afterwards.
LiveReload::LiveReload(Engine::Scene& scene, const GameScene& game, std::filesystem::path folder,
                       std::unique_ptr<AssetLibrary> library)
    : _scene(scene), _game(game), _watcher(folder), _taken(AssetFingerprint::Of(folder)),
      _library(std::move(library)) {
    if (_library) NameLevels(*_library);
}

// Defined here because the header only declares AssetLibrary, and the unique_ptr needs the full
// type to delete it.
LiveReload::~LiveReload() = default;

// Adds names and never removes them, so a level from a replaced library that is still in play can
// be traced to its file.
void LiveReload::NameLevels(const AssetLibrary& library) {
    for (const auto& entry : library.Levels())
        if (const std::shared_ptr<Level> level = library.FindLevel(entry.first))
            _levelNames[level.get()] = entry.first;
}

// A level that was never named, or a null pointer, gives an empty name.
std::string LiveReload::NameOf(const Level* level) const {
    const auto found = _levelNames.find(level);
    return found == _levelNames.end() ? std::string() : found->second;
}

void LiveReload::Say(std::string message) {
    _message = std::move(message);
    _messageSince = _scene.GetTime().RealTimeSinceStart();
}

void LiveReload::Poll() {
    const std::vector<std::string> edited = _watcher.Poll(_scene.GetTime().RealTimeSinceStart());
    if (!edited.empty()) Reload();
    // Tried on every call, not just after an edit, since the start screen may show long after the
    // edit was taken.
    if (_rebuildPending) RebuildAtStartScreen();
}

void LiveReload::Reload() {
    // What differs from the data in play, by content: a file saved unchanged is no edit, and a
    // faulty edit put back as it was clears its faults.
    const AssetFingerprint now = AssetFingerprint::Of(_watcher.Folder());
    const std::vector<std::string> differing = now.DifferingFiles(_taken);
    if (differing.empty()) {
        _faults.clear();
        return;
    }
    AssetFaults faults;
    std::unique_ptr<AssetLibrary> library = AssetCheck::Load(_watcher.Folder(), faults);
    // The catalogue is checked only when the files themselves loaded without faults, since the
    // check needs a library to read.
    if (library && faults.Empty())
        for (std::string& fault :
             LevelManager::CatalogueFaults(library->CatalogueLevels(), library->CatalogueExtras()))
            faults.Add("catalogue.json", "", std::move(fault));
    if (!library || !faults.Empty()) {
        // The edited files' faults first: they are what the designer is looking at.
        std::vector<AssetFault> sorted = faults.All();
        // Stable, so the order within both groups is kept: with b edited, the faults a1, b1, a2,
        // b2 become b1, b2, a1, a2.
        std::stable_partition(sorted.begin(), sorted.end(), [&differing](const AssetFault& fault) {
            return std::find(differing.begin(), differing.end(), fault.file) != differing.end();
        });
        _faults.clear();
        // Forces Draw to cut the new faults. Draw's own width is at least 20, so it can't equal 0.
        _faultLinesWidth = 0;
        for (const AssetFault& fault : sorted)
            _faults.push_back(fault.file + ": " + (fault.field.empty() ? "" : fault.field + ": ") +
                              "expected " + fault.expected);
        spdlog::warn("Live reload: {} fault(s) in the assets; the game keeps the data it has",
                     _faults.size());
        return;
    }
    _faults.clear();
    // Moves on only when an edit is taken. After a faulty one the old fingerprint stays, so the
    // files still count as differing until they are mended or put back.
    _taken = now;
    Take(std::move(library), differing);
}

void LiveReload::Take(std::unique_ptr<AssetLibrary> library, const std::vector<std::string>& edited) {
    bool themes = false, course = false, riders = false, screens = false;
    SoundBank& bank = SoundBank::Of(_scene);
    for (const std::string& file : edited) {
        if (InFolder(file, "themes")) {
            themes = true;
        } else if (InFolder(file, "riders")) {
            riders = true;
        } else if (InFolder(file, "screens") || InFolder(file, "sprites") || InFolder(file, "animations")) {
            screens = true;
        } else if (InFolder(file, "sounds")) {
            const auto sound = library->Sounds().find(SoundName(file));
            // A sound missing from the new library or not readable leaves the bank as it was.
            if (sound == library->Sounds().end() || !sound->second.readable) continue;
            // A sound the bank knows has only its clip replaced; a new one is added with its whole
            // template.
            if (bank.Find(sound->first))
                bank.ReplaceClip(sound->first, SoundTemplateBuilder::Clip(sound->second));
            else
                bank.Add(sound->first, SoundTemplateBuilder::Template(sound->second));
        } else {
            course = true; // levels, placeables, weapons, models, the catalogue
        }
    }
    // The manager and the themes are set from the new library before it is moved into _library.
    // Redress and Restyle come after the move because they work from _library.
    if (LevelManager* manager = _game.Manager()) GameScene::ConfigureCatalogue(*manager, *library);
    if (AllThemes* all = AllThemes::Instance()) all->SetThemes(library->LevelThemes());
    NameLevels(*library);
    _library = std::move(library);
    if (themes) Redress();
    std::vector<std::string> screensLater;
    if (GameScreens* built = screens ? _game.Screens() : nullptr) screensLater = built->Restyle(*_library);
    if (course) _rebuildPending = true;

    // Names three files at most: five edits a to e read "Reloaded a, b, c and 2 more".
    std::string said = "Reloaded";
    for (std::size_t i = 0; i < edited.size() && i < 3; ++i)
        said += (i ? ", " : " ") + edited[i];
    if (edited.size() > 3) said += " and " + std::to_string(edited.size() - 3) + " more";
    if (course) said += "; the level is built again at the start screen";
    if (riders) said += "; riders change at the next start";
    if (!screensLater.empty()) {
        said += screensLater.size() == 1 ? "; the screen " : "; the screens ";
        for (std::size_t i = 0; i < screensLater.size(); ++i)
            said += (i ? ", " : "") + screensLater[i];
        said += screensLater.size() == 1 ? " changes at the next start" : " change at the next start";
    }
    Say(said);
    spdlog::info("Live reload: {}", said);
    if (_onTaken) _onTaken(edited);
    if (_rebuildPending) RebuildAtStartScreen();
}

// Does nothing unless the scene has its full set of phases, which makes the index below valid, and
// a level has been built.
void LiveReload::Redress() {
    const std::vector<Engine::Ref<Phase>>& phases = _game.Phases();
    if (phases.size() != GameScene::PhaseCount) return;
    auto* builder = dynamic_cast<LevelBuilderPhase*>(phases[GameScene::LevelBuilder].Get());
    LevelPrefab* instance = builder ? builder->LevelInstantiated() : nullptr;
    if (!instance || !instance->Level() || instance->Level()->Repeating())
        return; // a repeat draws its own look
    // The built level still points to an asset of an earlier library, so its name is looked up to
    // find the same level in the new one.
    const std::shared_ptr<Level> fresh = _library->FindLevel(NameOf(instance->Level().get()));
    if (fresh && fresh->Theme()) instance->InitializeTheme(fresh->Theme());
}

void LiveReload::RebuildAtStartScreen() {
    const LevelSequence* sequence = _game.Sequence();
    LevelManager* manager = _game.Manager();
    if (!sequence || !manager || !dynamic_cast<const TapToBeginPhase*>(sequence->Current())) return;
    // Cleared only once the start screen is showing; the return above leaves the request standing
    // for a later Poll.
    _rebuildPending = false;
    // The level on the start screen is the catalogue's at the manager's place: it takes the level
    // read from the edited file there. (An extra level takes its edit when it is next begun.)
    const std::shared_ptr<Level> fresh = _library->FindLevel(NameOf(manager->Level().get()));
    const std::vector<std::shared_ptr<Level>> levels = _library->CatalogueLevels();
    const int index = manager->Index();
    // The level is assigned anew only if the catalogue's entry at the manager's index is the very
    // object found by name. If the index is out of range or leads to another level, the manager
    // keeps the level it has and just begins it again.
    if (fresh && index >= 0 && index < static_cast<int>(levels.size()) &&
        levels[static_cast<std::size_t>(index)] == fresh)
        manager->AssignLevelByIndex();
    manager->Begin();
}

void LiveReload::Draw(Engine::CanvasDraw& canvas) const {
    const glm::vec2 screen = canvas.ScreenSize();
    // Sizes are given for a screen 960 high and scaled to the real height.
    const float unit = screen.y / 960.0f;
    if (!_faults.empty()) {
        const float size = 15.0f * unit;
        // Takes a character as 0.52 of the text size. On a 540 by 960 screen that is (540 - 24) /
        // 7.8, so 66 characters. The floor of 20 keeps Wrapped working on a very narrow screen.
        const auto width =
            static_cast<std::size_t>(std::max(20.0f, (screen.x - 24.0f * unit) / (size * 0.52f)));
        // Cut once for a screen width, not every frame.
        if (width != _faultLinesWidth) {
            _faultLinesWidth = width;
            _faultLines.clear();
            for (std::size_t i = 0; i < _faults.size() && i < SHOWN_FAULTS; ++i)
                for (std::string& line : Wrapped(_faults[i], width))
                    _faultLines.push_back(std::move(line));
            if (_faults.size() > SHOWN_FAULTS)
                _faultLines.push_back("and " + std::to_string(_faults.size() - SHOWN_FAULTS) +
                                      " more (morvane validate lists them all)");
        }
        const std::vector<std::string>& lines = _faultLines;
        const float lineHeight = size * 1.3f;
        // Title space plus the lines: at unit 1, two lines of 19.5 make 46 + 39 = 85, so the panel
        // spans 725 to 810. Its top stays fixed and more lines extend it downward.
        const float height = 46.0f * unit + lineHeight * static_cast<float>(lines.size());
        const Engine::CanvasRect panel{{0.0f, screen.y - 150.0f * unit - height},
                                       {screen.x, screen.y - 150.0f * unit}};
        canvas.Image(panel, kReloadPanel);
        canvas.Text({12.0f * unit, panel.max.y - 20.0f * unit},
                    "Asset faults: the game keeps the data it has", kReloadTitle, 19.0f * unit);
        float y = panel.max.y - 46.0f * unit;
        for (const std::string& line : lines) {
            canvas.Text({12.0f * unit, y}, line, kReloadText, size);
            y -= lineHeight;
        }
        // Faults take the place of the message, even one that still has time left.
        return;
    }
    if (!_message.empty() && _scene.GetTime().RealTimeSinceStart() - _messageSince < MESSAGE_SECONDS)
        canvas.Text({screen.x * 0.5f, screen.y - 135.0f * unit}, _message, kReloadTaken, 16.0f * unit,
                    Engine::CanvasAlign::Center);
}

} // namespace Morvane
