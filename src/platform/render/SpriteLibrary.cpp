#include "platform/render/SpriteLibrary.h"

#include "platform/Log.h"
#include "platform/render/GameArt.h"

#include <set>

namespace sp {

namespace {
unsigned nextId = 1;
std::set<std::string, std::less<>>& Missing() {
    static std::set<std::string, std::less<>> missing;
    return missing;
}
} // namespace

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& SpriteLibrary::Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}

const Sprite* SpriteLibrary::Get(std::string_view name) {
    auto& sprites = Sprites();
    if (auto it = sprites.find(name); it != sprites.end()) return it->second.get();
    if (Missing().contains(name)) return nullptr;
    if (auto drawn = GameArt::Draw(name)) {
        drawn->name = std::string(name);
        drawn->id = nextId++;
        auto& slot = sprites[drawn->name];
        slot = std::make_unique<Sprite>(std::move(*drawn));
        return slot.get();
    }
    Missing().insert(std::string(name));
    Log::Warning("no picture named '" + std::string(name) + "'");
    return nullptr;
}

bool SpriteLibrary::Has(std::string_view name) {
    return Sprites().contains(name) || GameArt::Knows(name);
}

const Sprite* SpriteLibrary::Add(std::string name, Bitmap bitmap, float pixelsPerUnit, const int border[4]) {
    auto s = std::make_unique<Sprite>();
    s->name = name;
    s->bitmap = std::move(bitmap);
    s->pixelsPerUnit = pixelsPerUnit;
    if (border)
        for (int i = 0; i < 4; ++i)
            s->border[i] = border[i];
    s->id = nextId++;
    Missing().erase(name);
    auto& slot = Sprites()[name];
    slot = std::move(s);
    return slot.get();
}

void SpriteLibrary::Remove(std::string_view name) {
    if (auto it = Sprites().find(name); it != Sprites().end()) Sprites().erase(it);
}

} // namespace sp
