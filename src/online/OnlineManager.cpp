#include "online/OnlineManager.h"

namespace sp {

TaskHandle OnlineManager::UploadSave(SaveObject&) {
    Log::Error("[Online] no backend client in this build; profile not uploaded");
    return {};
}

} // namespace sp
