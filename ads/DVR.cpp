/*
 * Reads the remote variables into constant members when the service is constructed, and lists the
 * same names with their types and ranges for the check of the file. The integers pass through
 * ReadInRange, while the switches are taken as GetBool returns them.
 */
#include "ads/DVR.h"

#include <array>
#include <limits>

#include <spdlog/spdlog.h>

namespace Morvane {

namespace {
using Expectation = Engine::RemoteVariables::Expectation;
using Type = Engine::RemoteVariables::Type;

constexpr std::int64_t INT32_TOP = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t INT64_TOP = std::numeric_limits<std::int64_t>::max();

// The ranges here mirror the tops the constructor passes to ReadInRange. Change both together, or
// the file check would accept a value that is then replaced on reading.
constexpr std::array<Expectation, 5> VARIABLES{{
    {DVR::IS_INTERVAL_NAME, Type::Int64, 0, INT64_TOP},
    {DVR::UNLOCK_BONUS_LEVEL_BOSS_WITH_RV_NAME, Type::Bool},
    {DVR::ENTER_BONUS_LEVEL_WITH_RV_NAME, Type::Bool},
    {DVR::PROGRESSION_AMOUNT_NAME, Type::Int64, 0, INT32_TOP},
    {DVR::SHOP_RV_MORE_GEMS_AMOUNT_NAME, Type::Int64, 0, INT32_TOP},
}};

// Both ends of the range are accepted. With the top 2147483647, a remote -5 or 2147483648 logs a
// warning and yields the fallback; with INT64_TOP only a negative value can fail. The fallback
// itself is not checked.
std::int64_t ReadInRange(const Engine::RemoteVariables& remote, const char* name, std::int64_t fallback,
                         std::int64_t top) {
    const std::int64_t value = remote.GetInt64(name, fallback);
    if (value >= 0 && value <= top) return value;
    spdlog::warn("Remote variable {} = {} is outside 0..{}; the default {} is used.", name, value, top,
                 fallback);
    return fallback;
}
} // namespace

DVR::DVR(Engine::Scene& scene)
    : IS_INTERVAL(
          ReadInRange(Engine::RemoteVariables::Of(scene), IS_INTERVAL_NAME, IS_INTERVAL_DEFAULT, INT64_TOP)),
      UNLOCK_BONUS_LEVEL_BOSS_WITH_RV(Engine::RemoteVariables::Of(scene).GetBool(
          UNLOCK_BONUS_LEVEL_BOSS_WITH_RV_NAME, UNLOCK_BONUS_LEVEL_BOSS_WITH_RV_DEFAULT)),
      ENTER_BONUS_LEVEL_WITH_RV(Engine::RemoteVariables::Of(scene).GetBool(
          ENTER_BONUS_LEVEL_WITH_RV_NAME, ENTER_BONUS_LEVEL_WITH_RV_DEFAULT)),
      PROGRESSION_AMOUNT(ReadInRange(Engine::RemoteVariables::Of(scene), PROGRESSION_AMOUNT_NAME,
                                     PROGRESSION_AMOUNT_DEFAULT, INT32_TOP)),
      SHOP_RV_MORE_GEMS_AMOUNT(ReadInRange(Engine::RemoteVariables::Of(scene), SHOP_RV_MORE_GEMS_AMOUNT_NAME,
                                           SHOP_RV_MORE_GEMS_AMOUNT_DEFAULT, INT32_TOP)) {}

std::span<const Engine::RemoteVariables::Expectation> DVR::Variables() {
    return VARIABLES;
}

} // namespace Morvane
