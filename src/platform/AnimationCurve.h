#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace sp {

// One key of an animation curve: where it sits and how steeply the curve enters and leaves it
// (tangents are slopes, value units per time unit).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// A curve through keyframes: between two keys a cubic Hermite segment shaped by the left key's
// out tangent and the right key's in tangent; before the first key and after the last one the
// curve holds that key's value. An empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A constant value between t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    // Adds a key in time order (after keys at the same time); returns its index.
    int AddKey(Keyframe key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    bool operator==(const AnimationCurve&) const = default;

private:
    void SortKeys();
    std::vector<Keyframe> keys_; // in time order
};

} // namespace sp
