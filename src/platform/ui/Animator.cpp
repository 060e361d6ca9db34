#include "platform/ui/Animator.h"

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace sp {

float AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const Key &a = keys[i - 1], &b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    return keys.back().value;
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::Play(const std::string& name) {
    const AnimatorState* s = Find(name);
    if (!s) return false;
    current_ = name;
    time_ = 0;
    Apply(*s, 0);
    onStateEntered.Invoke(current_);
    return true;
}

void Animator::OnShown() {
    triggers_.clear();
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnUpdate() {
    Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Step(float dt) {
    for (auto& tr : transitions) {
        if (!tr.from.empty() && tr.from != current_) continue;
        if (!triggers_.contains(tr.trigger)) continue;
        triggers_.erase(tr.trigger);
        Play(tr.to);
        return;
    }
    const AnimatorState* s = Find(current_);
    if (!s) return;
    time_ += dt * s->speed;
    if (s->loop) {
        float t = s->length > 0 ? std::fmod(time_, s->length) : 0;
        Apply(*s, t);
        return;
    }
    Apply(*s, std::min(time_, s->length));
    if (time_ >= s->length && !s->next.empty()) Play(s->next);
}

void Animator::Apply(const AnimatorState& s, float t) {
    for (auto& track : s.tracks) {
        SceneObject* target = track.path.empty() ? &object() : object().Find(track.path);
        if (!target) continue;
        float v = track.Evaluate(t);
        RectTransform& rt = target->rect();
        switch (track.property) {
        case AnimationTrack::Property::PositionX:
            rt.anchoredPosition.x = v;
            break;
        case AnimationTrack::Property::PositionY:
            rt.anchoredPosition.y = v;
            break;
        case AnimationTrack::Property::Scale:
            rt.localScale = {v, v, v};
            break;
        case AnimationTrack::Property::ScaleX:
            rt.localScale.x = v;
            break;
        case AnimationTrack::Property::ScaleY:
            rt.localScale.y = v;
            break;
        case AnimationTrack::Property::Rotation:
            rt.localEulerAngles.z = v;
            break;
        case AnimationTrack::Property::Alpha:
            if (auto* g = target->GetComponent<Graphic>()) g->color.a = v;
            break;
        case AnimationTrack::Property::FillAmount:
            if (auto* i = target->GetComponent<Image>()) i->fillAmount = v;
            break;
        case AnimationTrack::Property::Active:
            if (target != &object()) target->SetActive(v >= 0.5f);
            break;
        }
    }
}

} // namespace sp
