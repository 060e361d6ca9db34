#pragma once

namespace sp {

// The player's profile record: tutorial step, sound setting and play time.
struct PlayerProfileSave {
    int ts = 0;          // tutorial step reached
    bool s = true;       // the saved form of the sound setting
    int screenTime = 0;  // seconds of play
    bool soundOn = true; // the live sound setting; read back from s after loading

    int tutorialStep() const { return ts; }
    void SetTutorialStep(int step) { ts = step; }

    void OnBeforeSerialize() { s = soundOn; }
    void OnAfterDeserialize() { soundOn = s; }

    template <class S, class V> static void Fields(S& self, V& v) {
        v("ts", self.ts);
        v("s", self.s);
        v("screenTime", self.screenTime);
        v("soundOn", self.soundOn);
    }
    bool operator==(const PlayerProfileSave&) const = default;
};

} // namespace sp
