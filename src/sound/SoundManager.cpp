#include "sound/SoundManager.h"

#include "core/GlobalCallbacks.h"
#include "sound/SoundSetting.h"

namespace sp {

AudioSource* SoundManager::AddPlayer(const std::string& name) {
    SceneObject* o = object().CreateChild(name);
    return o->AddComponent<AudioSource>();
}

void SoundManager::OnCreated() {
    for (int i = 0; i < nSources; ++i)
        audioSourceSFXs.push_back(AddPlayer("AudioSourceSFX" + std::to_string(i)));
    audioSourceMusic = AddPlayer("AudioSourceMusic");
    audioSourceScratch = AddPlayer("AudioSourceScratch");
    for (auto& entry : soundsData.list) {
        sounds[entry.name] = entry.clip;
        soundVolumes[entry.name] = 1.0f;
    }
    soundsLoaded = true;
    StartTask(SetUpScratchPlayer());
}

FrameTask SoundManager::SetUpScratchPlayer() {
    co_await EndOfFrame();
    if (AudioSource* s = audioSourceScratch.get()) {
        auto it = sounds.find(SoundType::Scratching);
        s->clip = it != sounds.end() ? it->second : nullptr;
        s->loop = true;
        s->volume = 1.5f;
    }
}

void SoundManager::OnShown() {
    GlobalCallbacks::CoverScratchAreaDlg.Register(this, &SoundManager::OnCoverArea);
    object().MarkSurvivesSceneLoads();
}

void SoundManager::OnHidden() {
    GlobalCallbacks::CoverScratchAreaDlg.Unregister(this, &SoundManager::OnCoverArea);
}

bool SoundManager::soundOn() const {
    return SoundSetting::Get();
}

void SoundManager::SetSoundOn(bool on) {
    SoundSetting::Set(on);
}

int SoundManager::PlaySound(SoundType type, float pitch, float volume) {
    if (!soundOn()) return -1;
    auto it = sounds.find(type);
    if (it == sounds.end() || !it->second) {
        Log::Error("Sound not found:" + SoundTypeName(type));
        return -1;
    }
    if (!soundsLoaded) return -1;
    iCurrentSource = iCurrentSource + 1 >= nSources ? 0 : iCurrentSource + 1;
    AudioSource* player = iCurrentSource < static_cast<int>(audioSourceSFXs.size())
                              ? audioSourceSFXs[iCurrentSource].get()
                              : nullptr;
    if (!player) return -1;
    player->Stop();
    player->pitch = pitch;
    player->volume = volume * 0.7f;
    player->clip = it->second;
    player->loop = false;
    player->Play();
    return iCurrentSource;
}

void SoundManager::StopSound(int iSource) {
    if (iSource < 0 || iSource >= nSources || iSource >= static_cast<int>(audioSourceSFXs.size())) return;
    if (AudioSource* s = audioSourceSFXs[iSource].get()) s->Stop();
}

void SoundManager::StopSFXSounds() {
    for (auto& s : audioSourceSFXs)
        if (s) s->Stop();
}

void SoundManager::PlayMusic(SoundType tune) {
    if (!soundOn()) return;
    musicTask.Stop();
    musicTask = StartTask(MusicTask(tune));
}

FrameTask SoundManager::MusicTask(SoundType tune) {
    co_await Until([this] { return soundsLoaded; });
    AudioSource* music = audioSourceMusic.get();
    if (music && (!music->isPlaying() || currentMusicTune != tune)) {
        auto it = sounds.find(tune);
        music->Stop();
        music->clip = it != sounds.end() ? it->second : nullptr;
        auto vol = soundVolumes.find(tune);
        music->volume = vol != soundVolumes.end() ? vol->second : 1.0f;
        music->loop = true;
        currentMusicTune = tune;
        music->Play();
    }
    musicTask = TaskHandle();
}

void SoundManager::StopMusic() {
    if (AudioSource* m = audioSourceMusic.get()) m->Stop();
    currentMusicTune = SoundType::Invalid;
}

void SoundManager::PlayScratchingSound() {
    if (areaCovered || !soundOn() || !canScratch || !soundsLoaded || scratching) return;
    scratching = true;
    if (AudioSource* s = audioSourceScratch.get()) s->Play();
}

void SoundManager::StopScratchingSound() {
    if (!scratching) return;
    if (AudioSource* s = audioSourceScratch.get()) s->Stop();
    scratching = false;
}

void SoundManager::OnCoverArea(bool covered) {
    areaCovered = covered;
    if (covered) StopScratchingSound();
}

} // namespace sp
