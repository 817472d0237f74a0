#pragma once
#include "economy/CurrencyGems.h"
#include "economy/UI_Currency.h"

namespace Morvane {

// The gem balance label.
class UI_CurrencyGems : public UI_Currency<CurrencyGems> {};

} // namespace Morvane
