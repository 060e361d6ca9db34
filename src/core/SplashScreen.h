#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sp {

// Holds the player in the start scene while the services everything depends on get ready,
// advancing a progress bar in sevenths, then fades out and opens the main menu.
class SplashScreen : public Component {
public:
    Ref<Image> fillProgress; // the progress bar; its fill fraction is the progress
    Ref<Text> statusText;    // shows a fatal error's reason, if one stops the boot

    static constexpr float step = 1.0f / 7.0f;
    static constexpr float stepTime = 0.3f;
    static constexpr float animStep = 0.24f;

    float progress() const { return progress_; }
    int stepReached() const { return stepReached_; }

protected:
    void OnFirstFrame() override;

private:
    FrameTask Boot();
    FrameTask FillAnimation(float targetProgress, float time);
    FrameTask WaitFor(int bootStep, const char* what, std::function<bool()> ready);
    void Advance();
    void Note(int bootStep, const std::string& text);

    float progress_ = 0;
    int stepReached_ = 0;
};

} // namespace sp
