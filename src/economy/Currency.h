#pragma once

namespace sp {

// Stored and sent as integers.
enum class Currency {
    Dollar = 0,
    Coin = 1,
    SuitcaseKey = 2,
    __Obsolete2 = 3,
    __Obsolete3 = 4,
    __Obsolete4 = 5,
    LuckySpin = 6,
    MalletFromSpins = 7,
    LuckySlots = 8,
    __Obsolete5 = 9,
    SlotsMinigameItem = 10,
    AdjoeToken = 11,
    Card = 12,
    MaxCurrencies = 13, // a count, never a real currency
};

// A currency and an amount: the unit of rewards, prices and change notifications.
struct CurrencyValue {
    Currency currency = Currency::Coin;
    double value = 0.0;

    CurrencyValue() = default;
    CurrencyValue(Currency c, double v) : currency(c), value(v) {}
    bool operator==(const CurrencyValue&) const = default;

    // Its JSON members, in order.
    template <class S, class V> static void Fields(S& s, V& v) {
        v("currency", s.currency);
        v("value", s.value);
    }
};

} // namespace sp
