#pragma once
#include "platform/core/Scene.h"
#include "platform/service/RemoteVariables.h"

#include <cstdint>
#include <span>

namespace Morvane {

// The remotely tuned numbers and switches of the game. All of them are read together, each with
// its built-in default, the first time any is asked for in a scene, and stay fixed for the run: a
// changed remote value takes effect at the next start. The remote-variables file must therefore be
// loaded before the scene starts.
//
// The two amounts are read by their users as 32-bit integers, and a negative interval or amount
// makes no sense; a remote value outside its range is replaced by the default (and the same range
// is checked when the file is loaded, see Variables()).
class DVR : public Engine::SceneService {
public:
    static constexpr const char* IS_INTERVAL_NAME = "I_IS_INTERVAL";
    static constexpr const char* UNLOCK_BONUS_LEVEL_BOSS_WITH_RV_NAME = "B_UNLOCK_BONUS_LEVEL_BOSS_WITH_RV";
    static constexpr const char* ENTER_BONUS_LEVEL_WITH_RV_NAME = "B_ENTER_BONUS_LEVEL_WITH_RV";
    static constexpr const char* PROGRESSION_AMOUNT_NAME = "I_PROGRESSION_AMOUNT";
    static constexpr const char* SHOP_RV_MORE_GEMS_AMOUNT_NAME = "I_SHOP_RV_MORE_GEMS_AMOUNT";

    static constexpr std::int64_t IS_INTERVAL_DEFAULT = 20;
    static constexpr bool UNLOCK_BONUS_LEVEL_BOSS_WITH_RV_DEFAULT = true;
    static constexpr bool ENTER_BONUS_LEVEL_WITH_RV_DEFAULT = false;
    static constexpr std::int64_t PROGRESSION_AMOUNT_DEFAULT = 20;
    static constexpr std::int64_t SHOP_RV_MORE_GEMS_AMOUNT_DEFAULT = 250;

    explicit DVR(Engine::Scene& scene);
    static const DVR& Of(Engine::Scene& scene) { return scene.Service<DVR>(); }

    // Seconds between interstitials.
    const std::int64_t IS_INTERVAL;
    const bool UNLOCK_BONUS_LEVEL_BOSS_WITH_RV;
    const bool ENTER_BONUS_LEVEL_WITH_RV;
    // Progress added to the next unlockable per won level.
    const std::int64_t PROGRESSION_AMOUNT;
    // Gems the gallery's video grants by default.
    const std::int64_t SHOP_RV_MORE_GEMS_AMOUNT;

    // Every variable the game reads, with its type and range, for checking a remote-variables file
    // when it is loaded.
    static std::span<const Engine::RemoteVariables::Expectation> Variables();
};

} // namespace Morvane
