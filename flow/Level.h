#pragma once
#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

struct SideMinMax;
struct LevelTheme;
class Unlockable;

// Which of the player's equipped riders rides a level.
enum class LevelCategory { Land = 0, Water = 1, Sky = 2 };

// The kind of a built level instance, decided by the level builder.
enum class LevelType { Normal = 0, Legendary = 1, Tap = 2 };

// One level, as a designer describes it. The level catalogue writes the run-time fields
// (`LevelNumber`, `Repeating`) on the asset each time the level is begun.
class Level {
public:
    // --- designer data
    LevelCategory category = LevelCategory::Land;
    // The water-caustics rendering effect is on while this level is played.
    bool useWaterRenderer = false;
    // Offered as a bonus level at the start screen, with this character on the offer.
    bool isBonusLevel = false;
    std::shared_ptr<Unlockable> bonusLevelUnlockableCharacter;

    void SetRandomizable(bool randomizable) { _randomizable = randomizable; }
    void SetOld(bool old) { _old = old; }
    void SetPrefab(std::shared_ptr<const Engine::Template> prefab) { _prefab = std::move(prefab); }
    void SetSideMinMax(std::shared_ptr<const Morvane::SideMinMax> side) { _sideMinMax = std::move(side); }
    void SetOfferSpecial(bool offer) { _offerSpecial = offer; }
    void SetTheme(std::shared_ptr<const Morvane::LevelTheme> theme) { _theme = std::move(theme); }

    // --- read-only views
    LevelCategory Category() const { return category; }
    bool OfferSpecial() const { return _offerSpecial; }
    bool Old() const { return _old; }
    const std::shared_ptr<const Morvane::SideMinMax>& SideMinMax() const { return _sideMinMax; }
    const std::shared_ptr<const Morvane::LevelTheme>& Theme() const { return _theme; }
    const std::shared_ptr<const Engine::Template>& LevelPrefab() const { return _prefab; }
    bool Randomizable() const { return _randomizable; }
    int LevelNumber() const { return _levelNumber; }
    bool Repeating() const { return _repeating; }
    bool IsBonusLevel() const { return isBonusLevel; }
    const std::shared_ptr<Unlockable>& BonusLevelUnlockableCharacter() const {
        return bonusLevelUnlockableCharacter;
    }

    // levelNumber is the beaten-level count; the player is shown one more.
    void Initialize(int levelNumber, bool repeating) {
        _repeating = repeating;
        _levelNumber = levelNumber + 1;
    }

private:
    bool _randomizable = true;
    bool _old = false;
    std::shared_ptr<const Engine::Template> _prefab;
    std::shared_ptr<const Morvane::SideMinMax> _sideMinMax;
    bool _offerSpecial = true;
    std::shared_ptr<const Morvane::LevelTheme> _theme;

    int _levelNumber = 0;
    bool _repeating = false;
};

} // namespace Morvane
