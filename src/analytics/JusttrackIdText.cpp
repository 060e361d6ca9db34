#include "analytics/JusttrackIdText.h"

#include "analytics/TrackingManager.h"
#include "platform/Clipboard.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace sp {

void JusttrackIdText::OnCreated() {
    if (Text* text = GetComponent<Text>()) text->raycastTarget = true;
}

void JusttrackIdText::OnShown() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    TrackingManager* tracking = TrackingManager::instanceOrNull();
    text->SetText(tracking ? tracking->userId() : std::string());
}

void JusttrackIdText::OnTapped() {
    if (Text* text = GetComponent<Text>()) Clipboard::SetText(text->text);
}

} // namespace sp
