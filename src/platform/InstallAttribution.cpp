#include "platform/InstallAttribution.h"

#include "platform/LocalInstallAttribution.h"

namespace sp {

InstallAttribution& InstallAttribution::Current() {
    if (!current_) current_ = std::make_shared<LocalInstallAttribution>();
    return *current_;
}

void InstallAttribution::Install(std::shared_ptr<InstallAttribution> attribution) {
    current_ = std::move(attribution);
}

} // namespace sp
