#pragma once

#include "platform/Component.h"

#include <functional>
#include <string>

namespace sp {

class Button;
class Image;
class Text;

// The full-screen "video" of the ad stand-in: a countdown with a progress bar and a close button
// that can be tapped at any time. Its look is a template of the game's; the stand-in drives it.
class AdVideoView : public Component {
public:
    Ref<Text> countdownText; // the seconds left, then the done text
    Ref<Image> progressFill; // filled as the video plays
    Ref<Button> closeButton;
    Ref<Text> captionText;                   // what is playing ("Rewarded video", "Advertisement")
    Ref<SceneObject> doneBadge;              // shown once the video has played to the end
    std::string countdownFormat = "{0}";     // {0}: whole seconds left
    std::string doneText = "Reward earned!"; // a rewarded video played to the end
    std::string skippableText = "";          // an interstitial played to the end

    std::function<void()> onOpened;    // the first frame on screen
    std::function<void()> onCompleted; // played to the end
    std::function<void()> onCloseTapped;

    // Starts the countdown (real time; held while paused).
    void Play(double seconds, const std::string& caption, bool rewarded);
    void SetPaused(bool paused) { paused_ = paused; }
    bool completed() const { return completed_; }
    double remaining() const { return remaining_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    FrameTask Run();
    void CloseTapped();
    void ShowRemaining();

    double length_ = 0, remaining_ = 0;
    bool rewarded_ = false, completed_ = false, paused_ = false, closed_ = false;
};

} // namespace sp
