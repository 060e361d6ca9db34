#pragma once

namespace sp {

enum class SymbolType {
    None = 0,
    Cherry = 1,
    Bell = 2,
    Seven = 3,
    Money = 4,
    Star = 5,
    Dollar = 6,
    MultipleDollars = 7,
    Grape = 8,
    HorseShow = 9,
    Orange = 10,
    EndSlotSymbols = 11, // an end marker
};

} // namespace sp
