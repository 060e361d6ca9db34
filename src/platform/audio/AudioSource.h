#pragma once

#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace sp {

// A player of one sound at a time, on a mixer channel of its own. Without a sound output it keeps
// the same state (what plays, at which pitch and volume, for how long) and stays silent.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1 (more is heard as 1)
    float pitch = 1.0f;  // speed and pitch together
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // How many times Play was called (tests and tools).
    int playCount() const { return playCount_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    int channel_ = -1;
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};

} // namespace sp
