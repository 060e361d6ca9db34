#include "core/VersionLabel.h"

#include "core/GameSettings.h"
#include "platform/ui/Text.h"

namespace sp {

void VersionLabel::OnFirstFrame() {
    if (Text* text = GetComponent<Text>()) text->SetText("Version " + GameSettings::Current().app.version);
}

} // namespace sp
