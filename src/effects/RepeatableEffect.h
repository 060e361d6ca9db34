#pragma once

#include "effects/UiEffect.h"

namespace sp {

// An effect that loops while its object is shown.
class RepeatableEffect : public UiEffect {
public:
    virtual void StopEffect() {}
};

} // namespace sp
