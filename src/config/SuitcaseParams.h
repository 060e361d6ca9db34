#pragma once

namespace sp {

struct SuitcaseParams {
    int keysPerSuitcase = 0;   // keys needed to open one suitcase
    int cooldownInSeconds = 0; // wait before the next suitcase
};

} // namespace sp
