#pragma once
#include "combat/TypeMonster.h"
#include "movement/CameraState.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Morvane {

// What a placeable template is.
enum class PlaceableKind {
    Gem,       // a pickable that adds gems
    Key,       // a pickable that adds keys
    Health,    // a pickable that heals the rider
    Bullets,   // a pickable that loads special bullets
    Obstacle,  // something in the way
    Encounter, // a monster the rider fights when it reaches it
    Explosive, // a charge that goes off with every other one when a detonator is touched
    Detonator, // a pad that sets off every explosive on the course when the rider runs over it
};

// What becomes of a beaten monster.
enum class MonsterOutcome {
    Destroy, // it is destroyed and the rider rides on
    Capture, // it is caught and its icon flies to the monster bar
    Ride,    // the rider jumps onto it and rides it from then on
    Tap,     // the rider runs the tap road to the boss
    Boss,    // the rider celebrates: the level is won
};

// The sparkles of a fight with a monster the player has not unlocked yet.
struct NewEffectData {
    glm::vec4 color{1.0f, 0.88f, 0.3f, 1.0f};
    int count = 24;
};

// During the start delay a monster not yet unlocked fades from black (or from a glow) to its own
// colours.
struct DelayFlashData {
    glm::vec4 color{1.0f};
    bool black = true;
};

// Every hit pops the monster's scale from `from` back to `to` (times its own scale).
struct HitPopData {
    float from = 1.2f;
    float to = 1.0f;
    float duration = 0.15f;
};

// The monster of an encounter template and how the encounter runs.
struct EncounterData {
    std::string monster;    // the monster's display name
    int health = 100;       // hit points
    std::string weapon;     // the weapon it shoots with, weapons/<name>.json (empty: none, it never shoots)
    std::string unlockable; // the unlockable character it stands for, by name (empty: none)
    MonsterOutcome outcome = MonsterOutcome::Destroy;
    TypeMonster type = TypeMonster::Spider; // its kind, for the capture's collection animation
    bool hasType = false;
    std::string rider;       // the rider it becomes when taken over (riders/<name>.json); outcome "ride"
    float startDelay = 1.5f; // seconds from detection to the first shot
    float newDelay = 1.0f;   // extra seconds for a monster not yet unlocked
    CameraState camera = CameraState::Battle;  // the camera during the fight
    bool isCPI = false;                        // presentation mode: shown at once, 0.3 s delay, no label
    float detectorDistance = 10.0f;            // how far ahead of the monster the rider is noticed
    glm::vec3 detectorSize{20.0f, 4.0f, 1.0f}; // the trigger box there: across the road, up, along
    std::optional<NewEffectData> newEffect;    // none: no sparkles
    std::optional<DelayFlashData> delayFlash;  // none: no flash in the start delay
    std::optional<HitPopData> hitPop;          // none: hits do not pop it
};

// One placeable template as a designer wrote it; its name is the file name without ".json".
struct PlaceableData {
    std::string name;
    std::string file; // relative to the assets folder
    PlaceableKind kind = PlaceableKind::Gem;
    // The model, models/<name>.json or a built-in solid; the template's name when not given and a
    // model has it, else empty (the kind's usual solid).
    std::string model;
    glm::vec4 color{1.0f};           // the model's body colour
    std::optional<glm::vec4> accent; // the model's accent colour; derived from `color` when not given
    float scale = 1.0f;              // uniform scale of the visual
    int amount = 1; // gems (3 when not given), keys (1), hit points (10) or bullets (3) a pickup adds
    float pickupRadius = 0.75f;  // a pickup's trigger sphere
    glm::vec3 size{1.0f};        // an obstacle's or a detonator's box
    int damage = 10;             // an obstacle's hit on the rider
    float slowPercentage = 0.5f; // the share of full speed an obstacle slows the rider to
    bool destroyable = false;    // an obstacle an explosion within reach destroys
    float radius = 2.5f;         // how far an explosive's blast reaches
    EncounterData encounter;
    // False when the file could not be read as a placeable at all; its own fault says why, and
    // names that refer to it are not reported again.
    bool readable = true;

    bool IsMonster() const { return kind == PlaceableKind::Encounter; }
    bool IsPickable() const {
        return kind == PlaceableKind::Gem || kind == PlaceableKind::Key || kind == PlaceableKind::Health ||
               kind == PlaceableKind::Bullets;
    }
};

// Every placeable template by name.
using PlaceableIndex = std::map<std::string, PlaceableData, std::less<>>;

class PlaceableTemplate;
// Every placeable object template by name.
using PlaceableTemplateIndex = std::map<std::string, std::shared_ptr<const PlaceableTemplate>, std::less<>>;

} // namespace Morvane
