#pragma once

#include "core/AppSingleton.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundsData.h"

#include <map>
#include <vector>

namespace sp {

// Plays every sound of the game: short effects on a pool of effect players (used in turn, so an
// effect is cut off only when nSources more have started after it), one looping music track, and
// the scratching loop while a card is scratched. Switched off by the player's sound flag, read
// afresh on every call; sounds already playing go on.
class SoundManager : public AppSingleton<SoundManager> {
public:
    SoundsData soundsData;
    int nSources = 63;

    std::vector<Ref<AudioSource>> audioSourceSFXs;
    Ref<AudioSource> audioSourceMusic;
    Ref<AudioSource> audioSourceScratch;
    std::map<SoundType, std::shared_ptr<AudioClip>> sounds;
    std::map<SoundType, float> soundVolumes;
    SoundType currentMusicTune = SoundType::Invalid;
    int iCurrentSource = 0;
    bool soundsLoaded = false;
    TaskHandle musicTask;
    bool scratching = false;
    bool canScratch = true;
    bool areaCovered = false;

    bool soundOn() const;
    void SetSoundOn(bool on);
    bool SoundsLoaded() const { return soundsLoaded; }

    // The index of the effect player used, or -1 when nothing played.
    int PlaySound(SoundType type, float pitch, float volume);
    void StopSound(int iSource);
    void StopSFXSounds();
    void PlayMusic(SoundType musicTune);
    void StopMusic();
    void PlayScratchingSound();
    void StopScratchingSound();
    void NoLongerScratchingSound() { canScratch = false; }
    void CanStartScratchingSound() { canScratch = true; }
    void OnCoverArea(bool covered);

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnHidden() override;

private:
    AudioSource* AddPlayer(const std::string& name);
    FrameTask SetUpScratchPlayer();
    FrameTask MusicTask(SoundType tune);
};

} // namespace sp
