#include "economy/CurrencyExtensions.h"

#include "platform/Engine.h"

#include <iterator>

namespace sp {

int CurrencyExtensions::SpriteIndex(Currency currency) {
    static constexpr int indexes[] = {10, 1, 6, 7, 0, 4, 3, 0, 5, 5, 0, 0, 8};
    int i = static_cast<int>(currency);
    return i >= 0 && i < static_cast<int>(std::size(indexes)) ? indexes[i] : 0;
}

const std::vector<Currency>& CurrencyExtensions::GetList() {
    static const std::vector<Currency> list = [] {
        std::vector<Currency> l;
        for (int i = 0; i < static_cast<int>(Currency::MaxCurrencies); ++i)
            l.push_back(static_cast<Currency>(i));
        return l;
    }();
    return list;
}

CurrencyValue CurrencyExtensions::GetRandomReward() {
    Random& random = Engine::Current().random();
    for (;;) {
        auto c = static_cast<Currency>(random.Range(0, static_cast<int>(Currency::MaxCurrencies)));
        if (c == Currency::Coin || c == Currency::SuitcaseKey || c == Currency::LuckySpin ||
            c == Currency::LuckySlots)
            return CurrencyValue(c, GetRandomValue(c));
    }
}

double CurrencyExtensions::GetRandomValue(Currency currency) {
    Random& random = Engine::Current().random();
    switch (currency) {
    case Currency::Coin:
        return random.Range(5001, 10000) / 500 * 500;
    case Currency::SuitcaseKey:
    case Currency::LuckySpin:
    case Currency::LuckySlots:
        return random.Range(3, 5);
    default:
        return 0;
    }
}

} // namespace sp
