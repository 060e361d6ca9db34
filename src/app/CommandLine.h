#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

// The game's command line; every option is optional.
struct CommandLine {
    bool help = false;
    bool headless = false;    // no window; simulated frames at 60 per game second, as fast as possible
    bool realtime = false;    // headless at wall-clock pace
    double seconds = -1;      // quit after this much game time
    std::string settingsFile; // default: the shipped settings
    std::string dataDir;      // persistent data and cache folders under it
    double pauseAt = -1;      // headless: the app goes to the background at this game time ...
    double resumeAt = -1;     // ... and comes back at this one
    std::string scene;        // start in this scene (by name) instead of the start scene
    std::string screenshot;   // write a PNG of the screen to this file ...
    double screenshotAt = -1; // ... at this game time (--at), then quit
    int autoplay = -1;        // play this many basic cards through the scripted input, then quit
    // The seed of the game's random source; absent: a random one (logged either way).
    std::optional<uint64_t> seed;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace sp
