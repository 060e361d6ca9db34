#include "cards/ThemedSymbol.h"

#include "cards/CardVisualHolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace sp {

void ThemedSymbol::OnFirstFrame() {
    if (!icon) icon = object().GetComponent<Image>();
}

Image* ThemedSymbol::Icon() {
    if (!icon) icon = object().GetComponent<Image>();
    return icon.get();
}

void ThemedSymbol::SetTheme(const std::string& newTheme) {
    theme = newTheme;
    Refresh();
}

void ThemedSymbol::SetSymbol(int index, bool setThis) {
    indexSymbol = index;
    setIndexOrOther = setThis;
    Refresh();
}

void ThemedSymbol::Refresh() {
    CardVisualHolder* holder = CardVisualHolder::instanceOrNull();
    const SymbolCollection* collection = holder ? holder->GetCollectionForTheme(theme) : nullptr;
    if (!collection || indexSymbol == -1 || collection->symbols.empty()) return;
    int n = static_cast<int>(collection->symbols.size());
    int i = ((indexSymbol % n) + n) % n;
    if (setIndexOrOther) {
        finalIndex = i;
    } else if (n < 2) {
        // a theme of one symbol has no other symbol to show
        Log::Warning("theme '" + theme + "' has a single symbol; it is shown for every cell");
        finalIndex = i;
    } else {
        Random& random = engine().random();
        do {
            finalIndex = random.Range(0, n);
        } while (finalIndex == i);
    }
    if (Image* image = Icon()) image->sprite = collection->symbols[static_cast<size_t>(finalIndex)];
}

} // namespace sp
