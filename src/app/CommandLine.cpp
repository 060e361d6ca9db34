#include "app/CommandLine.h"

#include "core/Invariant.h"

#include <charconv>
#include <cmath>

namespace sp {

std::string CommandLine::Usage() {
    return "usage: scratchpot [options]\n"
           "  --headless          run without a window (simulated 60 frames per second, as fast as "
           "possible)\n"
           "  --realtime          headless at wall-clock pace\n"
           "  --seconds N         quit after N seconds of game time\n"
           "  --settings FILE     settings file (default: the shipped settings, embedded backend)\n"
           "  --data-dir DIR      keep persistent data and cache under DIR\n"
           "  --pause-at S        send the app to the background at game time S\n"
           "  --resume-at S       bring it back at game time S\n"
           "  --scene NAME        start in the named scene (for example showcase)\n"
           "  --screenshot FILE   write a PNG of the screen to FILE ...\n"
           "  --at S              ... at game time S (default 0), then quit\n"
           "  --autoplay N        play N basic cards by themselves, print a summary line and quit\n"
           "  --seed N            seed the random source with N (default: a random seed, logged)\n"
           "  --help              this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    auto value = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    auto number = [&](size_t& i, const std::string& name, double& out) {
        auto v = value(i, name);
        if (!v) return false;
        auto d = Invariant::ParseDouble(*v);
        if (!d || !std::isfinite(*d) || *d < 0) {
            error = "option " + name + " needs a non-negative number, not '" + *v + "'";
            return false;
        }
        out = *d;
        return true;
    };
    auto text = [&](size_t& i, const std::string& name, std::string& out) {
        auto v = value(i, name);
        if (!v) return false;
        out = *v;
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--realtime") {
            c.realtime = true;
        } else if (a == "--seconds") {
            if (!number(i, a, c.seconds)) return std::nullopt;
        } else if (a == "--pause-at") {
            if (!number(i, a, c.pauseAt)) return std::nullopt;
        } else if (a == "--resume-at") {
            if (!number(i, a, c.resumeAt)) return std::nullopt;
        } else if (a == "--autoplay") {
            double cards = -1;
            if (!number(i, a, cards)) return std::nullopt;
            if (cards != std::floor(cards) || cards > 1000000) {
                error = "option --autoplay needs a whole number of cards, not '" + args[i] + "'";
                return std::nullopt;
            }
            c.autoplay = static_cast<int>(cards);
        } else if (a == "--seed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (v->empty() || ec != std::errc() || end != v->data() + v->size()) {
                error = "option --seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return std::nullopt;
            }
            c.seed = seed;
        } else if (a == "--at") {
            if (!number(i, a, c.screenshotAt)) return std::nullopt;
        } else if (a == "--scene") {
            if (!text(i, a, c.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!text(i, a, c.screenshot)) return std::nullopt;
        } else if (a == "--settings") {
            if (!text(i, a, c.settingsFile)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!text(i, a, c.dataDir)) return std::nullopt;
        } else {
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    if (c.screenshotAt >= 0 && c.screenshot.empty()) {
        error = "option --at needs --screenshot FILE";
        return std::nullopt;
    }
    if (!c.screenshot.empty() && c.screenshotAt < 0) c.screenshotAt = 0;
    return c;
}

} // namespace sp
