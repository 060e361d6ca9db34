#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto options = sp::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "scratchpot: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(sp::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return sp::RunGame(*options);
}
