#include "sound/SoundManager.h"
#include "core/GlobalCallbacks.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundOnEnter.h"
#include "sound/SoundSetting.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f),
                                       1000);
}

struct SoundWorld {
    TestWorld w;
    SoundManager* manager = nullptr;
    SoundWorld(bool withDing = true) {
        manager = w.engine.Build([&] {
            auto* m = w.engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
            m->soundsData.list = {{SoundType::Coins, Clip("coins")},
                                  {SoundType::Scratching, Clip("scratch")},
                                  {SoundType::Intro, Clip("intro", 4)},
                                  {SoundType::Victory, Clip("victory")},
                                  {SoundType::Coins, Clip("coins-later")}};
            if (withDing) m->soundsData.list.push_back({SoundType::Ding, Clip("ding")});
            return m;
        });
        w.Frame();
    }
};

TEST(SoundManagerTest, CreatesItsPlayersAndFillsItsClips) {
    SoundWorld s;
    SoundManager* m = s.manager;
    ASSERT_EQ(m->audioSourceSFXs.size(), 63u);
    EXPECT_EQ(m->object().Find("AudioSourceSFX0")->GetComponent<AudioSource>(), m->audioSourceSFXs[0].get());
    EXPECT_EQ(m->object().Find("AudioSourceSFX62")->GetComponent<AudioSource>(),
              m->audioSourceSFXs[62].get());
    EXPECT_TRUE(m->object().Find("AudioSourceMusic"));
    EXPECT_TRUE(m->object().Find("AudioSourceScratch"));
    EXPECT_EQ(m->sounds[SoundType::Coins]->name(), "coins-later") << "a later entry replaces an earlier one";
    EXPECT_EQ(m->soundVolumes[SoundType::Ding], 1.0f);
    EXPECT_TRUE(m->SoundsLoaded());
    AudioSource* scratch = m->audioSourceScratch.get();
    EXPECT_EQ(scratch->clip->name(), "scratch");
    EXPECT_TRUE(scratch->loop);
    EXPECT_EQ(scratch->volume, 1.5f);
}

TEST(SoundManagerTest, EffectsRotateThroughThePlayers) {
    SoundWorld s;
    SoundManager* m = s.manager;
    EXPECT_EQ(m->PlaySound(SoundType::Victory, 1.6f, 0.3f), 1) << "the first effect uses player 1";
    AudioSource* p1 = m->audioSourceSFXs[1].get();
    EXPECT_EQ(p1->clip->name(), "victory");
    EXPECT_FLOAT_EQ(p1->pitch, 1.6f);
    EXPECT_FLOAT_EQ(p1->volume, 0.3f * 0.7f);
    EXPECT_TRUE(p1->isPlaying());
    EXPECT_EQ(m->PlaySound(SoundType::Coins, 1, 1), 2);
    for (int i = 3; i <= 62; ++i)
        ASSERT_EQ(m->PlaySound(SoundType::Coins, 1, 1), i);
    EXPECT_EQ(m->PlaySound(SoundType::Coins, 1, 1), 0) << "after player 62 comes player 0";
    EXPECT_EQ(m->PlaySound(SoundType::Ding, 1, 1), 1);
    EXPECT_EQ(p1->clip->name(), "ding") << "the victory on player 1 was cut off by the 63rd effect after it";
    EXPECT_EQ(p1->playCount(), 2);
    m->StopSound(1);
    EXPECT_FALSE(p1->isPlaying());
    m->StopSound(63); // out of range: nothing
    m->StopSound(-1);
    m->StopSFXSounds();
    for (auto& p : m->audioSourceSFXs)
        EXPECT_FALSE(p->isPlaying());
}

TEST(SoundManagerTest, SoundOffPlaysNothingAndUsesNoPlayer) {
    SoundWorld s;
    SoundManager* m = s.manager;
    m->PlayMusic(SoundType::Intro);
    s.w.Frame();
    ASSERT_TRUE(m->audioSourceMusic->isPlaying());
    m->SetSoundOn(false);
    EXPECT_FALSE(SoundSetting::Get());
    EXPECT_EQ(m->PlaySound(SoundType::Coins, 1, 1), -1);
    EXPECT_EQ(m->iCurrentSource, 0);
    for (auto& p : m->audioSourceSFXs)
        EXPECT_EQ(p->playCount(), 0);
    m->PlayScratchingSound();
    EXPECT_FALSE(m->scratching);
    EXPECT_TRUE(m->audioSourceMusic->isPlaying()) << "switching off does not stop what plays";
    m->SetSoundOn(true);
    EXPECT_EQ(m->PlaySound(SoundType::Coins, 1, 1), 1);
}

TEST(SoundManagerTest, AMissingClipIsLoggedAndIgnored) {
    SoundWorld s(false);
    EXPECT_EQ(s.manager->PlaySound(SoundType::Ding, 1, 1), -1);
    EXPECT_TRUE(s.w.log.Has(LogLevel::Error, "Sound not found:Ding"));
    EXPECT_EQ(s.manager->iCurrentSource, 0);
    EXPECT_EQ(s.manager->PlaySound(SoundType::Coins, 1, 1), 1);
}

TEST(SoundManagerTest, MusicSwitchesTunesButDoesNotRestartOne) {
    SoundWorld s;
    SoundManager* m = s.manager;
    AudioSource* music = m->audioSourceMusic.get();
    m->PlayMusic(SoundType::Intro);
    EXPECT_EQ(m->currentMusicTune, SoundType::Intro);
    EXPECT_TRUE(music->loop);
    m->PlayMusic(SoundType::Intro);
    EXPECT_EQ(music->playCount(), 1) << "a tune already playing is not restarted";
    m->PlayMusic(SoundType::Victory);
    EXPECT_EQ(music->clip->name(), "victory");
    EXPECT_EQ(music->playCount(), 2);
    m->StopMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(m->currentMusicTune, SoundType::Invalid);
}

TEST(SoundManagerTest, ACoveredAreaStopsTheScratchLoopUntilAskedAgain) {
    SoundWorld s;
    SoundManager* m = s.manager;
    AudioSource* loop = m->audioSourceScratch.get();
    m->PlayScratchingSound();
    EXPECT_TRUE(loop->isPlaying());
    m->PlayScratchingSound();
    EXPECT_EQ(loop->playCount(), 1);
    GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(true);
    EXPECT_FALSE(m->scratching);
    EXPECT_FALSE(loop->isPlaying());
    m->PlayScratchingSound();
    EXPECT_FALSE(m->scratching) << "not while covered";
    GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(false);
    EXPECT_FALSE(loop->isPlaying()) << "uncovering does not restart it";
    m->NoLongerScratchingSound();
    m->PlayScratchingSound();
    EXPECT_FALSE(m->scratching);
    m->CanStartScratchingSound();
    m->PlayScratchingSound();
    EXPECT_TRUE(loop->isPlaying());
    m->StopScratchingSound();
    EXPECT_FALSE(loop->isPlaying());
}

TEST(SoundOnEnterTest, PlaysOnceAfterItsDelay) {
    SoundWorld s;
    auto* enter = s.w.engine.Build([&] {
        auto* e = s.w.engine.CreateObject("Popup")->AddComponent<SoundOnEnter>();
        e->soundType = SoundType::Coins;
        e->delay = 0.5f;
        return e;
    });
    (void)enter;
    s.w.RunFor(0.4);
    EXPECT_EQ(s.manager->iCurrentSource, 0);
    s.w.RunFor(0.2);
    EXPECT_EQ(s.manager->iCurrentSource, 1);
    EXPECT_EQ(s.manager->audioSourceSFXs[1]->clip->name(), "coins-later");
    s.w.RunFor(1);
    EXPECT_EQ(s.manager->iCurrentSource, 1);
}

TEST(SoundLibraryTest, EverySoundTypeHasAClip) {
    const SoundsData& d = SoundLibrary::GameSounds();
    EXPECT_EQ(d.list.size(), 16u);
    for (auto& e : d.list) {
        ASSERT_TRUE(e.clip) << SoundTypeName(e.name);
        EXPECT_GT(e.clip->length(), 0.01) << SoundTypeName(e.name);
        float peak = 0;
        for (float v : e.clip->samples())
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << SoundTypeName(e.name) << " is not silent";
        EXPECT_LE(peak, 1.0f);
    }
}

} // namespace
} // namespace sp::test

namespace sp::test {
namespace {

TEST(SoundSettingTest, ReadsAndWritesTheSaveThroughItsBinding) {
    TestWorld w;
    bool stored = true;
    int writes = 0;
    SoundSetting::Bind([&] { return stored; },
                       [&](bool on) {
                           stored = on;
                           ++writes;
                       });
    stored = false;
    EXPECT_FALSE(SoundSetting::Get()) << "read afresh on every call";
    SoundSetting::Set(true);
    EXPECT_TRUE(stored);
    EXPECT_EQ(writes, 1);
}

} // namespace
} // namespace sp::test
