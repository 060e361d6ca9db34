#pragma once

#include "platform/StaticState.h"
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sp {

// Every picture by name. The game's art is drawn the first time a name is asked for (GameArt);
// tests and tools add their own pictures with Add. Pictures stay in memory for the whole run.
class SpriteLibrary {
public:
    // The picture, or null (with one warning per name) when there is no such picture.
    static const Sprite* Get(std::string_view name);
    static bool Has(std::string_view name);
    static const Sprite* Add(std::string name, Bitmap bitmap, float pixelsPerUnit = 1.0f,
                             const int border[4] = nullptr);
    static void Remove(std::string_view name);

private:
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites();
    static inline StaticReset reset_{[] {
        // drawn art stays (it is the same for every run); pictures added by hand go
        std::erase_if(Sprites(), [](auto& p) { return p.second->name.rfind("test/", 0) == 0; });
    }};
};

} // namespace sp
