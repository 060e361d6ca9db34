#include "effects/FrameTaskUtils.h"

#include "core/TimeUtils.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace sp {

FrameTask FrameTaskUtils::FadeAllChildren(SceneObject* parent, float time, float fromAlpha, float toAlpha,
                                          bool forceAlpha, float delay) {
    struct Item {
        Ref<Graphic> graphic;
        float alpha;
    };
    std::vector<Item> items;
    for (Graphic* g : parent->GetComponentsInChildren<Graphic>()) {
        float own = forceAlpha ? 1.0f : g->color.a;
        items.push_back({g, own});
        g->color.a = fromAlpha * own;
    }
    if (delay > 0) co_await RealSeconds(delay);
    float elapsed = 0;
    while (elapsed <= time) {
        float t = time > 0 ? elapsed / time : 1.0f;
        for (auto& it : items)
            if (it.graphic) it.graphic->color.a = Lerp(fromAlpha, toAlpha, t) * it.alpha;
        co_await EndOfFrame();
        elapsed += TimeUtils::UnscaledDeltaTime();
    }
    for (auto& it : items)
        if (it.graphic) it.graphic->color.a = toAlpha * it.alpha;
}

} // namespace sp
