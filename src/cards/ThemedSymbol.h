#pragma once

#include "platform/ui/Image.h"

#include <string>

namespace sp {

// A picture showing one symbol of a theme: the symbol at indexSymbol (wrapping around the
// theme's symbols), or, with setIndexOrOther false, a random other symbol of the theme. Nothing
// shows until both the theme and the index are known.
class ThemedSymbol : public Component {
public:
    Ref<Image> icon; // its own image, found on its first frame
    std::string theme;
    int indexSymbol = -1;
    int finalIndex = -1; // the symbol shown
    bool setIndexOrOther = true;

    void SetTheme(const std::string& newTheme);
    void SetSymbol(int index, bool setThis);

protected:
    void OnFirstFrame() override;

private:
    void Refresh();
    Image* Icon();
};

} // namespace sp
