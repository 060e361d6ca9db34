#pragma once

#include "economy/FeaturePlayedResult.h"
#include "platform/Component.h"

#include <string>

namespace sp {

class Button;
class Engine;
class SaveObject;
class ScriptedInput;

// Plays basic cards by itself through the scripted input source, as a player would: drags across
// the top card until it finishes, confirms the victory popup, watches the rewarded video when the
// card is locked (and closes the video once it has played), taps away a refusal message, and waits
// out the refill when the cards run out. After the last card it uploads the profile, lets the
// analytics events still queued go out, prints one summary line and quits (unless told to stay,
// for a screenshot still to come).
class Autoplay : public Component {
public:
    static constexpr double ReadyLimit = 600; // game seconds to wait for the main screen and the backend
    static constexpr double EventsLimit = 15; // game seconds to wait for the last analytics events to go out

    int cardsToPlay = 0;
    ScriptedInput* input = nullptr;
    bool quitWhenDone = true;

    // A surviving object driving the game; call before the start scene loads.
    static Autoplay* Start(Engine& engine, ScriptedInput& input, int cards, bool quitWhenDone);

    int cardsPlayed() const { return played_; }
    int uploadsMade() const { return uploads_; }
    bool done() const { return done_; }
    // "autoplay: 12 cards played, coins 0 -> 105000, 3 uploads"
    std::string Summary() const;
    // What the game holds when play begins: cards left (and the refill time when none), coins.
    std::string StartLine() const;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    FrameTask Run();
    FrameTask PlayOneStep();
    FrameTask FinalUpload();
    FrameTask FinalEvents();
    void OnCardPlayed(FeaturePlayedResult result);
    // Taps the button when a touch would reach it; false when something lies on top of it.
    bool Tap(const Button* button);
    void Fail(const std::string& reason);
    TaskHandle CountedUpload(SaveObject& save);

    int played_ = 0;
    int uploads_ = 0;
    double coinsBefore_ = 0, coinsAfter_ = 0;
    double lastProgress_ = 0;
    TaskHandle lastUpload_;
    bool done_ = false;
};

} // namespace sp
