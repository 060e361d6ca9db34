#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/UiEvent.h"

#include <set>
#include <string>
#include <vector>

namespace sp {

// One animated value of an animation: a property of the animator's object or of a descendant
// (by path), keyed over time and interpolated linearly between keys.
struct AnimationTrack {
    enum class Property { PositionX, PositionY, Scale, ScaleX, ScaleY, Rotation, Alpha, FillAmount, Active };
    struct Key {
        float time;
        float value;
    };
    std::string path; // "" is the animator's own object
    Property property = Property::Scale;
    std::vector<Key> keys;

    float Evaluate(float time) const;
};

// A named state: an animation of tracks, looping or not; a state that does not loop may move on
// to another state by itself when it ends.
struct AnimatorState {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationTrack> tracks;
    std::string next; // when set and not looping: the state entered when this one ends
};

// A transition on a trigger: from a state ("" = from any state) to another.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
};

// Plays named states and moves between them on named triggers. A trigger stays set until a
// transition uses it (ResetTrigger clears it); each update takes at most one transition. When
// shown it starts over in its default state.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    bool unscaledTime = false;

    UiEvent<const std::string&> onStateEntered;

    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }
    // Enters a state at once (from its start); false when there is no such state.
    bool Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    float stateTime() const { return time_; }
    // Advances by dt seconds (the animator does it itself every frame).
    void Step(float dt);

protected:
    void OnCreated() override { SetUpdating(true); }
    void OnShown() override;
    void OnUpdate() override;

private:
    const AnimatorState* Find(const std::string& name) const;
    void Apply(const AnimatorState& s, float t);
    std::set<std::string> triggers_;
    std::string current_;
    float time_ = 0;
};

} // namespace sp
