#include "platform/ui/GridLayout.h"

#include <algorithm>

namespace sp {

void GridLayout::Rebuild() {
    SceneObject& o = object();
    std::vector<SceneObject*> kids;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeSelf()) kids.push_back(o.child(i));
    if (kids.empty()) return;
    int cols = std::max(1, columns);
    int rows = static_cast<int>((kids.size() + cols - 1) / cols);
    int usedCols = std::min<int>(cols, static_cast<int>(kids.size()));
    float w = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float h = rows * cellSize.y + (rows - 1) * spacing.y;
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        RectTransform& rt = kids[i]->rect();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = cellSize;
        rt.anchoredPosition = {-w / 2 + c * (cellSize.x + spacing.x) + cellSize.x * rt.pivot.x,
                               h / 2 - r * (cellSize.y + spacing.y) - cellSize.y * (1 - rt.pivot.y)};
    }
}

} // namespace sp
