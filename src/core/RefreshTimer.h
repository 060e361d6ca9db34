#pragma once

#include "platform/DateTime.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace sp {

// A label that counts down to a moment: once a second it shows the format with the remaining
// time at its {0}, pulses during the last ten seconds, and at the end shows the default text
// and calls the completion callback.
class RefreshTimer : public Component {
public:
    Ref<Text> textElement;                  // the label on this object, found on the first frame
    TaskHandle timerTask;                   // the running countdown, if any
    std::function<void()> onFinishedAction; // may be empty

    // Stops a running countdown, keeps onFinished and counts down to expireDate.
    void SetTimer(std::string format, DateTime expireDate, std::function<void()> onFinished,
                  std::string defaultText);
    // The same with the date as ticks; the stored completion callback stays as it was.
    void SetTimer(std::string format, int64_t expireDateTicks, std::string defaultText);
    // Stops the countdown; the label keeps its last text.
    void StopTimer();

    static constexpr float pulseTime = 0.5f;
    static constexpr int64_t pulseBelowSeconds = 10;

protected:
    void OnFirstFrame() override;

private:
    FrameTask Countdown(std::string format, DateTime expireDate, std::string defaultText);
    Text* Label();
};

} // namespace sp
