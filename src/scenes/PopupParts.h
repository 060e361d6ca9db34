#pragma once

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LayoutParts.h"

#include <string>

namespace sp {

class BasePopup;
class Button;

// Pieces the popup templates are made of, in the game's look: a dimmed overlay, a cream panel
// with an orange ribbon for the title, a round close button, glossy buttons, dark purple text.
namespace scenes::popup_parts {

inline const Color BodyColor = Color::Hex(0x3B1878);

using parts::AddImage;
using parts::AddText;
// A glossy button with a white outlined label; labelOut receives the label.
Button* AddButton(SceneObject* parent, const char* name, const std::string& sprite, const std::string& label,
                  Vec2 pos, Vec2 size, Text** labelOut = nullptr);
// Body text of a panel: dark purple, centred, wrapping.
Text* Body(SceneObject* panel, Vec2 pos, Vec2 size);
// A turning ring of dots (a wait indicator).
void AddSpinner(SceneObject* parent, Vec2 pos);
// Gold rays turning slowly behind something.
void AddRays(SceneObject* parent, Vec2 pos, float length, Color color);

// The frame of a popup: the root filling the layer, the overlay, the panel with its ribbon and,
// when asked, the close button on the panel's corner.
struct Frame {
    SceneObject* root = nullptr;
    SceneObject* panel = nullptr;
    Button* overlay = nullptr;
    Button* close = nullptr;
    Text* title = nullptr;
    // Hands the frame's parts to the popup.
    void Apply(BasePopup* popup) const;
};
// A dark panel suits texts with bright colours in them.
Frame MakeFrame(SceneObject* parent, const char* name, Vec2 panelSize, const std::string& title,
                bool withCloseButton, bool dark = false);

} // namespace scenes::popup_parts
} // namespace sp
