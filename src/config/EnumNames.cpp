#include "config/EnumNames.h"

#include "config/CsvSplitter.h"

#include <array>

namespace sp {

namespace {

constexpr std::array<std::string_view, 19> featureNames = {
    "Invalid",       "Raffle",         "Lotto",        "LuckySpin",   "LuckySlots",
    "Payouts",       "Mystery",        "Basic",        "SuperSpin",   "SuperSlots",
    "Suitcase",      "Missions",       "Achievements", "DailyReward", "PayoutStatus",
    "CoinCollecter", "TokenCollecter", "AdWatcher",    "MaxFeatures"};

constexpr std::array<std::string_view, 12> symbolNames = {"None",  "Cherry",    "Bell",   "Seven",
                                                          "Money", "Star",      "Dollar", "MultipleDollars",
                                                          "Grape", "HorseShow", "Orange", "EndSlotSymbols"};

constexpr std::array<std::string_view, 14> currencyNames = {
    "Dollar",      "Coin",         "SuitcaseKey",       "__Obsolete2",
    "__Obsolete3", "__Obsolete4",  "LuckySpin",         "MalletFromSpins",
    "LuckySlots",  "__Obsolete5",  "SlotsMinigameItem", "AdjoeToken",
    "Card",        "MaxCurrencies"};

template <size_t N> std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[value] : std::string_view();
}

template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    name = CsvSplitter::Trim(name, " \t");
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::string_view EnumNames::Name(FeatureEnum value) {
    return NameAt(featureNames, static_cast<int>(value));
}
std::string_view EnumNames::Name(SymbolType value) {
    return NameAt(symbolNames, static_cast<int>(value));
}
std::string_view EnumNames::Name(Currency value) {
    return NameAt(currencyNames, static_cast<int>(value));
}

std::optional<FeatureEnum> EnumNames::ParseFeature(std::string_view name) {
    auto i = IndexOf(featureNames, name);
    if (!i) return std::nullopt;
    return static_cast<FeatureEnum>(*i);
}

std::optional<SymbolType> EnumNames::ParseSymbol(std::string_view name) {
    auto i = IndexOf(symbolNames, name);
    if (!i) return std::nullopt;
    return static_cast<SymbolType>(*i);
}

} // namespace sp
