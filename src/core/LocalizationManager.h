#pragma once

#include "core/AppSingleton.h"

namespace sp {

// Makes every number and date the game formats or parses locale-independent: "." as the
// decimal point and no grouping, whatever the player's system locale.
class LocalizationManager : public AppSingleton<LocalizationManager> {
public:
    static void UseInvariantCulture();

protected:
    void OnCreated() override { UseInvariantCulture(); }
};

} // namespace sp
