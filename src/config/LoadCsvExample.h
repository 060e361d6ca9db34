#pragma once

#include "platform/Component.h"

#include <string>
#include <vector>

namespace sp {

// Sample component: loads the tables listed on its scene object side by side, the way the
// configuration manager does, and raises `loadingFinished` once every one has called back.
class LoadCsvExample : public Component {
public:
    std::vector<std::string> sheets; // set in the scene
    bool loadingFinished = false;

protected:
    void OnCreated() override;

private:
    FrameTask Load();
    size_t loaded_ = 0;
};

} // namespace sp
