#include "sound/SoundType.h"

namespace sp {

std::string SoundTypeName(SoundType type) {
    switch (type) {
    case SoundType::NeutralClick:
        return "NeutralClick";
    case SoundType::PositiveClick:
        return "PositiveClick";
    case SoundType::NegativeClick:
        return "NegativeClick";
    case SoundType::CloseClick:
        return "CloseClick";
    case SoundType::DoubleClick:
        return "DoubleClick";
    case SoundType::TransitionClick:
        return "TransitionClick";
    case SoundType::Purchase:
        return "Purchase";
    case SoundType::Coins:
        return "Coins";
    case SoundType::Ding:
        return "Ding";
    case SoundType::Victory:
        return "Victory";
    case SoundType::Scratching:
        return "Scratching";
    case SoundType::Intro:
        return "Intro";
    case SoundType::WinningNumber:
        return "WinningNumber";
    case SoundType::SpecialPop1:
        return "SpecialPop1";
    case SoundType::SpinningWheel1:
        return "SpinningWheel1";
    case SoundType::Slots1:
        return "Slots1";
    case SoundType::Invalid:
        return "Invalid";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace sp
