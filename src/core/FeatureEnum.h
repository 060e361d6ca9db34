#pragma once

namespace sp {

enum class FeatureEnum {
    Invalid = 0,
    Raffle = 1,
    Lotto = 2,
    LuckySpin = 3,
    LuckySlots = 4,
    Payouts = 5,
    Mystery = 6,
    Basic = 7,
    SuperSpin = 8,
    SuperSlots = 9,
    Suitcase = 10,
    Missions = 11,
    Achievements = 12,
    DailyReward = 13,
    PayoutStatus = 14,
    CoinCollecter = 15,
    TokenCollecter = 16,
    AdWatcher = 17,
    MaxFeatures = 18, // a count
};

} // namespace sp
