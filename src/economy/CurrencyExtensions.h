#pragma once

#include "economy/Currency.h"

#include <string>
#include <vector>

namespace sp {

// The per-currency rules: whole counts or fractions, display format, icon, and the decorative
// random rewards shown on symbols that pay nothing.
class CurrencyExtensions {
public:
    // Every currency above Coin holds whole counts; dollars and coins may hold fractions.
    static bool IsInteger(Currency currency) {
        return static_cast<int>(currency) > static_cast<int>(Currency::Coin);
    }
    // "f2" for dollars, "f0" for everything else.
    static const char* GetFormat(Currency currency) { return currency == Currency::Dollar ? "f2" : "f0"; }
    // The currency's icon in the text renderer's sprite set (0 for any other value).
    static int SpriteIndex(Currency currency);
    // The currencies 0 to 12 in order.
    static const std::vector<Currency>& GetList();
    // A coin, key, spin or slot reward with a random amount, for show.
    static CurrencyValue GetRandomReward();
    // Coins: 5000 to 9500 in steps of 500; keys, spins and slots: 3 or 4; others 0.
    static double GetRandomValue(Currency currency);
};

} // namespace sp
