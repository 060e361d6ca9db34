#include "sound/SoundSetting.h"

#include "persistence/SaveManager.h"

namespace sp {

namespace {
SaveObject* LoadedSave() {
    SaveManager* m = SaveManager::instanceOrNull();
    return m ? m->saveObject() : nullptr;
}
} // namespace

bool SoundSetting::Get() {
    if (read_) return read_();
    if (SaveObject* save = LoadedSave()) return save->ps.soundOn;
    return local_;
}

void SoundSetting::Set(bool on) {
    if (write_) return write_(on);
    if (SaveObject* save = LoadedSave())
        save->ps.soundOn = on;
    else
        local_ = on;
}

} // namespace sp
